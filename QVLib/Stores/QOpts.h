// The option store: every setting by option id, kept in "Opts.sqlite" of the data folder, with
// the cloud password enciphered under a key kept in a file of its own. The class also answers
// where the program's files live: the installation folder, the per-user data folder and its
// sub-folders, the settings file of key=value lines, and an older version's data folder.
#pragma once

#include "QData.h"
#include "QDb.h"
#include "QVResIds.h"

#include <wx/arrstr.h>
#include <wx/string.h>

class QOpts;
class QResource;
class wxDateTime;

// The option store, set once by the shell after the resource store has loaded; null before and
// after VLibCleanup, which deletes it. A store being destroyed clears it when it is the one set.
extern QOpts* G_Opts;
void SetOpts(QOpts* opts);
QOpts* QGetOpt();
// Deletes the option store and lets go of the resource store's icons while the toolkit still runs.
void VLibCleanup();

class QOpts : public QDb
{
public:
    // Record type and table id of "sysopts", and the fields of its rows.
    enum Ids
    {
        OPTS_TYPE = RT_SYSOPTS,
        OLD_OPTS_TYPE = RT_OLD_OPTS,
        R_RID = F_RES_RID,           // the option id
        R_NAME = F_RES_NAME,         // the option's symbolic resource name ("O_...")
        R_VALUE = F_RES_VALUE_TEXT,  // the value as text
        R_OPTNAME = F_RES_OPTNAME,   // the option's name
        R_TYPE = F_RES_TYPE,         // 0 text, 1 integer, 2 double, 3 date
    };
    // The cloud account: the user name, the enciphered password and the option whose id names
    // the password's key file.
    // The key option has no row of its own: the key lives in its file "Opts-<id>.key".
    static constexpr int CLOUD_USER_OPTION = O_CLOUD_USER;
    static constexpr int CLOUD_PASSWORD_OPTION = O_CLOUD_PASSWORD;
    static constexpr int CLOUD_KEY_OPTION = 10528;
    static constexpr int CLOUD_SERVER_OPTION = O_CLOUD_SERVER;  // the cloud service's base address

    // Declares "sysopts" and names the settings file, which may be loaded and saved once an
    // object has been constructed. The store is empty until LoadOpts.
    QOpts();
    ~QOpts() override;
    void Init();
    void InitOptsSchema();

    // Opens "Opts.sqlite" in the data folder, readable by its owner only, and loads it: a new
    // file gets one row per option of the resource store (`resources`, or the installed store
    // when null) with its default, an older one the rows of options added since. A file that is
    // no database, or whose pages are damaged, is kept aside (QDataFolder::KeepDamaged) and a new
    // one made, after one box saying where it is kept (its texts from the same resource store).
    // A file another program holds locked is waited for (BUSY_WAIT_MS) while it is checked and
    // loaded; a write after the load that meets such a lock fails at once (see SetOptValue). A
    // file its owner may not write is loaded to be read only: every write of the run is refused,
    // said once (see SetOptValue).
    // Installs the store's option readers of the floors below. False, after one box, when the
    // file cannot be opened, stays in use, cannot be read for another reason (an I/O error), or
    // is no database and cannot be moved aside; the file then stays as it is, and the store
    // empty.
    bool LoadOpts(QResource* resources = nullptr);
    // How long the options file may be held by another program (a sync tool copying it) before
    // the start gives up on it.
    static constexpr int BUSY_WAIT_MS = 3000;
    void MapOpts();
    void UpgradeOpts(QResource* resources = nullptr);
    void LoadDefaultOpts(QData& resourceOptions);  // fills the empty table, then stores it
    void InstallReaders();  // option readers of units, precision and reports; the cloud address

    // Reading by option id: empty text, 0 or now for an option without a row.
    int FindOpt(int id) const;  // record id of its row, 0 when none
    wxString GetOptValue(int id);
    wxString GetString(int id) { return GetOptValue(id); }
    void GetString(int id, wxString& out) { out = GetOptValue(id); }
    int GetInt(int id);        // 0 also for a text that is no number
    double GetDouble(int id);  // "." or the locale's mark
    void GetDate(int id, wxDateTime& date);

    // Writing: each write goes to the file at once and is not undoable. None creates an option;
    // SetOptValue is false for an option without a row, and for a write that failed, the value
    // in memory then as it was. A write another program's lock or a read-only file refuses is
    // said once, in one box of the program's own, rather than in a database error box each time;
    // the typed setters keep such a value in memory for the run all the same. SetInt and SetString
    // write only a changed value, SetDouble only a change of at least 0.0001; SetDate always
    // writes.
    bool SetOptValue(int id, const wxString& text);
    void SetInt(int id, int value);
    void SetString(int id, const wxString& text);
    void SetDouble(int id, double value);
    void SetDate(int id, const wxDateTime& date);

    // The password pair. SetPassword enciphers the password (cut to 256 characters in the
    // caller's text) under a fresh random key, writes the enciphered text to `valueOption` and
    // the key to the key file of `keyOption` in the data folder (mode 0600, never in a backup,
    // never in "Opts.sqlite"); an empty password empties both. False, the old password and key
    // staying as they were, when no key can be made or either cannot be written. GetPassword
    // gives the empty text when either is missing, as after a backup restored on another machine.
    // A change interrupted by a crash is finished or dropped by the next reading or writing of
    // the pair (FinishPasswordChange), so that the pair read is always the old or the new one;
    // while such a change cannot be finished (its key still only in the journal), SetPassword
    // answers false and leaves it be.
    bool SetPassword(int keyOption, int valueOption, wxString& password);
    void GetPassword(int keyOption, int valueOption, wxString& out);
    static wxString GetKeyFilePath(int keyOption);
    // The journal of a change of the pair, beside the key file: the new key and the new text.
    static wxString GetPasswordJournalPath(int keyOption);
    void FinishPasswordChange(int keyOption, int valueOption);

    // Record type 3603 of the options of older versions: one field per option row, with the
    // option's default, and one record of it held by the store.
    void InitOldOptsSchema(QData& resourceOptions);
    QData& GetOldOpts() { return m_oldOpts; }

    // Folders. Every folder ends with "/" except the documents and the toolkit's temporary one.
    // The data folder is filled by the first GetAppDataDir (creating it when `create` is set)
    // or by SetAppDataDir, and is never recomputed; an empty text makes the next call fill it.
    static wxString GetAppDataDir(bool create);
    static void SetAppDataDir(const wxString& folder);  // taken as given, with its "/"
    static wxString GetExecutableDir();                 // the installation folder
    static wxString GetResourceDir();
    static wxString GetReportDir();
    static wxString GetBackupDir();
    static wxString GetArchiveDir();
    static wxString GetRecoverDir();  // created when missing
    static wxString GetTempDir();     // the data folder while it exists
    static wxString GetUserDocumentDir();

    // True when a file of that name can be written in the folder and removed again. An existing
    // file of that name is left alone: the test then writes a free name next to it.
    static bool TestWritePerms(const wxString& folder, const wxString& file);

    // The settings file: entries in file order, the first of a key being the one found. Keys
    // are not empty and hold no "=", line feed or carriage return; SetAppData refuses others.
    static void SetAppData(const wchar_t* key, const wxString& value);  // in memory only
    static bool GetAppData(const wchar_t* key, wxString& value);  // false and empty when absent
    // Loads (false) or saves (true) the file "QuillVane4.txt" in the data folder. False when it
    // cannot be opened, written or replaced; a failed save leaves the old file as it was.
    static bool LoadSaveAppData(bool save);
    // Reads another settings file and fills `folder` with its "Directory" when that folder holds
    // "Recipe.qvmx". False when the file cannot be read or names no such folder.
    static bool GetDirectoryFromAppDataFile(const wxString& path, wxString& folder);
    // The data folder of QuillVane3 (or QuillVane2), with its major version; false when none of
    // the places such a folder was kept holds "Recipe.qvmx".
    static bool GetOldQuillVaneDir(wxString& folder, int& version);

private:
    // Opens the file at `path`; one that `existed` but is no database is kept aside first and a
    // new one opened in its place, `existed` then false. False after a box (its text from
    // `texts`), the connection closed and the file as it was, when neither can be, or when the
    // file is in use or unread.
    bool OpenOptsFile(const wxString& path, bool& existed, QResource& texts);
    // The program's box of the text `textId` of `texts`, its one %s the path `path`.
    static void ShowOptsFileBox(QResource& texts, int textId, const wxString& path);
    // The program's box of `html` under `caption`, at the size the store's boxes share.
    static void ShowOptsBox(const wxString& html, const wxString& caption);
    // True when the file's owner may not write it: the brewer made it read-only. SQLite opens
    // such a file to be read only for its owner, but not for the superuser, who may write any
    // file; the store opens it so itself, so that a run as root leaves it as it is too.
    static bool IsReadOnlyForItsOwner(const wxString& path);
    // From the open on: the first write the file refuses, because another program holds it or
    // because it may only be read, shows the box that the settings of `path` cannot be stored,
    // saying why (its texts taken from `texts` now); later refusals show nothing.
    void SayRefusedWritesOnce(QResource& texts, const wxString& path);
    // SetOptValue of a typed setter: a value the file refused, while another program held it or
    // because it may only be read, holds in memory all the same.
    void SetSetting(int id, const wxString& text);
    QData NewOptRow(QData& resourceRow);  // a "sysopts" record with the resource row's values
    // Writes `path` for its owner only and syncs it to disk; false (the file may be cut) on
    // failure.
    static bool WriteKeyFile(const wxString& path, const wxString& key);
    static bool ReadKeyFile(const wxString& path, wxString& key);

    QData m_oldOpts;          // detached unless InitOldOptsSchema ran
    QMapInt m_optMap;         // option id -> record id of its row
    int m_refusedWrites = 0;  // writes refused since the open: another program's lock, read-only

    static bool ReadSettingsFile(const wxString& path, wxArrayString& names, wxArrayString& values);
    static bool SaveSettingsFile(const wxString& path);
    static bool HoldsRecipes(const wxString& folder);
    static bool MakeFolder(const wxString& folder);
    static wxString WithSeparator(const wxString& folder);

    static wxString m_appDataDir;
    static wxString m_name;  // base name of the settings file; empty until constructed
    static wxArrayString m_appdata_names;
    static wxArrayString m_appdata_values;
};
