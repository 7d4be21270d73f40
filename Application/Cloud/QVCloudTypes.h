// The tables the cloud service keeps for the brewer: each local table, its cloud copy in the main
// database and the code by which the service names it. DbOp learns the codes at start-up.
#pragma once

// The service's code of a local or cloud table id (or record type); any other id comes back
// unchanged.
int OnlineType(int id);

class QVCloudTypes
{
public:
    // A cloud table id gives its local twin's id, the record type of its items; any other id
    // comes back unchanged.
    static int CloudBaseType(int id);
    // A local table id gives the id of its cloud copy; any other id comes back unchanged.
    // Folders keep their id: the cloud folder table is reached through the cloud recipes.
    static int BaseToCloudType(int id);
    // The cloud tables in the order they are emptied on a change of user, 0-terminated.
    static const int* CloudTables();
};
