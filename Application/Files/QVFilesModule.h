// The files module's registration: the folder record type, the item, folder and clipboard
// commands, and the document's hooks for folders, editing, orphans, drag and drop and in-place
// rename.
#pragma once

class QVFilesModule
{
public:
    // Fills the folder slot, the commands and the hooks; called once from the module list.
    static void Register();
};
