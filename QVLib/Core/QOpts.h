// Where the program's files live: the installation folder, the per-user data folder and its
// sub-folders, the temporary and documents folders; the settings file of key=value lines in the
// data folder; and the search for the data folder of an older version.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class QOpts
{
public:
    // Names the settings file: it may be loaded and saved once an object has been constructed.
    QOpts();

    // Folders. Every folder ends with "/" except the documents and the toolkit's temporary one.
    // The data folder is filled by the first GetAppDataDir (creating it when `create` is set)
    // or by SetAppDataDir, and is never recomputed; an empty text makes the next call fill it.
    static wxString GetAppDataDir(bool create);
    static void SetAppDataDir(const wxString& folder);  // taken as given, with its "/"
    static wxString GetExecutableDir();  // the installation folder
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
    static bool ReadSettingsFile(const wxString& path, wxArrayString& names,
                                 wxArrayString& values);
    static bool SaveSettingsFile(const wxString& path);
    static bool HoldsRecipes(const wxString& folder);
    static bool MakeFolder(const wxString& folder);
    static wxString WithSeparator(const wxString& folder);

    static wxString m_appDataDir;
    static wxString m_name;  // base name of the settings file; empty until constructed
    static wxArrayString m_appdata_names;
    static wxArrayString m_appdata_values;
};
