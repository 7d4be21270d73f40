// The record type of recipe folders (7455 "Folder"), held by the local folder table and the cloud
// folder table alike, and the small lookups that folder walks share: a folder by its key, and
// the parent chain of a folder.
#pragma once

class QData;
class QDb;

class QVFolder
{
public:
    QVFolder() = default;

    // Declares record type 7455: name, parent folder key and the private flag, with the name
    // aliases the files, SQL columns and cloud keys use. Nothing when it is declared already.
    static void InitFolderSchema(QDb& db);

    // The record id of the folder of `folderTable` with key `key`: matched on its cloud id in a
    // cloud folder table, on its permanent id otherwise. 0 when none (and for key 0).
    static int FindFolder(QData& folderTable, int key);
    // True when the parent chain of `folder` ends at the top level; false when it reaches a
    // folder that is not in the table or comes back to a folder it passed (a loop).
    static bool ReachesTopLevel(QData& folderTable, QData& folder);
};
