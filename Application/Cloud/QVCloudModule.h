// The cloud client's registration: the document's hooks and commands it carries out, and the
// service's type codes for the data operations.
#pragma once

class QVCloudModule
{
public:
    // Fills the shell's cloud hooks (news, updates and add-on packs among them), the add-on record
    // types' slot, the change-of-user and update-check commands; installs OnlineType in DbOp.
    static void Register();
};
