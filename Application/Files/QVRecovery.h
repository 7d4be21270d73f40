// Looking into databases: a table of a database (an automatic backup, a ".sqlite" file opened)
// is copied into temporary tables shown in a backup tab, never written back.
#pragma once

#include <wx/string.h>

class QData;
class QDb;
class QVDocument;
class VView;

class QVRecovery
{
public:
    explicit QVRecovery(QVDocument& document);

    bool DoRecover();  // command 9408: the automatic backups, one of them looked into
    // The backup folder's "QuillVane4-*.sqlite" entries into the file table 9410 (the running
    // backup "QuillVane4-backup.sqlite" and the main file left out); false without the table or
    // when the folder cannot be read.
    bool BuildRecoverFileList(QData& recover);
    bool RecoverOpenTab(QData& recover);  // the chosen backup (9429) through DoSqliteOpen
    // The table chooser over a database file; each ticked table opens in a backup tab. False
    // when a table could not be loaded (the tabs opened before it stay). `flag` plays no part.
    bool DoSqliteOpen(wxString& path, bool flag);
    int BuildRecoverSqliteList(QData& recover);  // the tables offered into 10628; their count
    // The tab owns both tables from here on (freed at once when no tab can be made).
    VView* LaunchBackupTab(int items, int folders, wxString& name, wxString& path, int tableId);
    // A changed backup tab asks before it goes (nothing is saved); closing frees its tables.
    static bool CanCloseBackup(VView* view, int command);
    // The same for the tab of one kind of item of a file of several roots: it is never written
    // back.
    static bool CanClosePartOfFile(VView* view, int command);
    // A changed tab that is never written back asks with `textId` (formatted with its title),
    // OK and Cancel; false on Cancel.
    static bool AskCloseUnwritten(VView* view, int textId);
    static bool SaveBackupBeforeClose(VView* view, int command);
    static void RegisterRecovery();  // the recovery commands and the recovery dialogs' hooks
    // One table of a database file (and, for the local or cloud recipes, its folders) copied into
    // the temporary tables `items` and `folders` (null: no folders) of the main database. The
    // file is never opened itself: a private copy is loaded and deleted. False when the file
    // cannot be copied or loaded.
    bool LoadBackupTable(wxString& path, int tableId, QData* items, QData* folders);
    // Copies the records of a table, and the folders of a folder table (both ids 1 or more),
    // into tables of another database; copied recipes take the new keys of their copied folders,
    // and every copy has cloud id 0. With `writeSql` the copies are also stored in the target's
    // SQL tables.
    void CopyRemapFolders(QDb* source, int sourceItems, int sourceFolders, QDb* target,
                          int targetItems, int targetFolders, bool writeSql, bool showProgress);

private:
    QVDocument& m_doc;
};
