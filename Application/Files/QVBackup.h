// ZIP backup and restore. A backup is one ZIP file holding exactly the four databases of
// ZipEntryNames, each copied whole by SQLite's online backup; the key files of the stored password
// never go in. A restore accepts only those four bare entry names and never writes outside a
// folder it made itself for the purpose.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>

class QDb;
class QVDocument;
class wxProgressDialog;
class wxZipInputStream;
class wxZipOutputStream;

class QVBackup
{
public:
    static constexpr size_t CHUNK_BYTES = 16384;  // read and written at a time, archive to file
    static constexpr int PROGRESS_STEPS = 1000;   // the progress window's range
    explicit QVBackup(QVDocument& document);

    // Main, default recipe, options, reports (QDataFolder::DatabaseNames), in a backup's order.
    static const wxArrayString& ZipEntryNames();
    // Command 10033 (false), or asked for before data are replaced (true). False only when a
    // chosen backup could not be written (the brewer was told); Cancel is true.
    bool DoBackupZip(bool beforeRestore);
    // Writes the backup into a file beside `zipPath` and renames it over the path once whole.
    // False after a message when it could not be written; no partial file and no working copy of
    // a database is left behind. A backup killed part-way leaves a working folder in the backup
    // folder that names its side file: the next backup, or the next start, removes both.
    // `showProgress` false: no progress dialog and no events run between steps.
    bool BackupZip(wxString& zipPath, bool showProgress = true);
    // Online copy of an open database into the new file `path`, 30 pages a step, the progress
    // dialog (may be null) drawn between steps; false (logged) when the copy was not completed.
    bool MakeBackupCopy(const wxString& path, QDb* db, wxProgressDialog* dialog);
    // Adds the file as the entry `name`; the bytes copied, or -1 (logged) when the file cannot
    // be read or the entry not written.
    long AddToZip(wxZipOutputStream& zip, const wxString& path, const wxString& name,
                  wxProgressDialog* dialog);
    bool DoZipRecover();  // command 10034
    // What follows the save question of a changed recipe closed before a restore replaces the
    // data (an older version's tables when `old`): where a change saved then ends up.
    wxString SavingNote(bool old);
    // True for the backup of an older version: a ZIP whose first entry is not the main database.
    // A file that is no ZIP or holds no entry sets `unreadable` (message 10029 shown) and gives
    // false.
    bool IsOldBackup(const wxString& zipPath, bool& unreadable);
    // The replacing half of command 10034: the four databases of the ZIP extracted and checked,
    // then swapped in (message 10041 and the exit), or refused with a message and nothing
    // changed. `showProgress` false: no progress dialog and no events run between steps.
    bool ReplaceFromZip(const wxString& zipPath, bool showProgress);
    // Extracts the entries named in `names` into `folder` (which the caller made fresh), each
    // file created new with mode 0600 and listed in `written`; every other plain file is skipped
    // with a log line, and every entry that is not a plain file (a symbolic link, a folder...)
    // is left out with a line for the restore's report in `leftOut`. Nothing is written unless
    // the disk has room for the sizes the ZIP declares (ZipFitsOnDisk). False, `why` telling the
    // brewer why, when the file is no ZIP or too large, an accepted entry comes twice, cannot be
    // read whole or is no database of its size, or no accepted entry is found.
    bool RecoverFromZip(const wxString& zipPath, const wxString& folder, const wxArrayString& names,
                        wxArrayString& written, wxString& why, wxArrayString& leftOut,
                        bool showProgress = true);
    // RecoverFromZip's work, `dialog` (may be null) showing its progress.
    static bool ExtractZip(const wxString& zipPath, const wxString& folder,
                           const wxArrayString& names, wxArrayString& written, wxString& why,
                           wxArrayString& leftOut, wxProgressDialog* dialog);
    static bool ZipFitsOnDisk(const wxString& zipPath, const wxString& folder,
                              const wxArrayString& names, wxString& why);
    // The current entry into the new file `path`; the bytes written, -1 when the file cannot be
    // made, the entry does not read whole or its size or checksum is wrong. A `database` entry
    // whose first bytes are no SQLite header of the declared size gives NOT_A_DATABASE, with no
    // file made; an entry is never written beyond its declared size. `dialog` may be null.
    static long RecoverFileFromZip(wxZipInputStream& zip, const wxString& path,
                                   wxProgressDialog* dialog, long long size, bool database);
    static constexpr long NOT_A_DATABASE = -2;
    static void CleanUpFiles(const wxArrayString& paths);  // deletes each listed file that exists
    // Ends the idle backup and closes every SQLite connection of the document and the stores;
    // the records in memory stay. ReopenAllDatabases opens them again on the same files.
    void CloseAllDatabases();
    bool ReopenAllDatabases();
    // Puts the four restored databases of `folder` in place of the live ones: the databases are
    // closed, each live file is moved into the backup folder under a "before-restore" name (see
    // KeptPath) and the restored one renamed in, as one journalled swap (QFileSwap). Any failure
    // puts every live file back and reopens the databases: false, `why` telling the brewer why.
    bool ReplaceDatabases(const wxString& folder, wxString& why);
    // Where a restore that replaces the data keeps the live database `name` (one of
    // ZipEntryNames): the backup folder, under a name holding "before-restore" and the time this
    // restore began (taken at the first call, so that the brewer is told the name it gets).
    wxString KeptPath(const wxString& name);
    // A private new folder (mode 0700) "<parent><prefix>XXXXXX/"; empty when it cannot be made.
    static wxString MakeFreshFolder(const wxString& parent, const wchar_t* prefix);
    // A bare file name: no folder part, no "..", no drive, not absolute, not too long.
    static bool IsBareEntryName(const wxString& name);
    // A file SQLite reads as a database that passes "PRAGMA integrity_check". With a progress
    // window, the window pulses (and the event loop takes its turn) while a large file is checked.
    static bool IsCompleteDatabase(const wxString& path, wxProgressDialog* dialog = nullptr);
    // An older version's backup: its ".qvmx" tables extracted into a fresh folder of Recover/,
    // imported, and deleted; the import's result.
    bool RecoverFromOldZip(const wxString& zipPath, bool openInTabs);

private:
    QVDocument& m_doc;
    wxString m_keptStamp;  // "YYYYMMDD-HHMMSS" of the kept databases' names; empty until needed
};
