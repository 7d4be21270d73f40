// The cloud client's registration: the document's hooks and commands it carries out, and the
// service's type codes for the data operations.
#pragma once

class QVCloudModule
{
public:
    // Fills the shell's cloud hooks and the change-of-user command; installs OnlineType in DbOp.
    static void Register();
};
