// SQLite's online backup of an open connection: the copy's file is opened and the backup started
// here, for the idle backup of the main window and the copies packed into a ZIP backup.
#include "QSqlDb.h"

#include "VFiles.h"
#include "VGlobals.h"

#include <sqlite3.h>

sqlite3_backup* QSqlDb::StartBackupTo(const wxString& path, int openFlags, sqlite3*& target)
{
    target = nullptr;
    if (!m_db)
    {
        DLog(wxT("QSqlDb::StartBackupTo: the database is not open (copy %s)"), path);
        return nullptr;
    }
    if (sqlite3_open_v2(path.utf8_str(), &target,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | openFlags,
                        nullptr) != SQLITE_OK)
    {
        DLog(wxT("QSqlDb::StartBackupTo: Could not open backup database path=%s"), path);
        sqlite3_close(target);  // SQLite hands out a connection even when the open fails
        target = nullptr;
        return nullptr;
    }
    VMakePrivate(path);  // a copy of the brewer's data, like the database itself
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", m_db, "main");
    if (!backup)
    {
        DLog(wxT("QSqlDb::StartBackupTo: sqlite3_backup_init failed: %s"),
             wxString::FromUTF8(sqlite3_errmsg(target)));
        sqlite3_close(target);
        target = nullptr;
    }
    return backup;
}
