// The class-wide folder functions of the option class and its settings file: the installation,
// data, report, backup, archive, recovery, temporary and documents folders, the key=value
// settings file, and the search for an older version's data folder.
#include "QOpts.h"

#include "QStream.h"
#include "VGlobals.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <algorithm>

wxString QOpts::m_appDataDir;
wxString QOpts::m_name;
wxArrayString QOpts::m_appdata_names;
wxArrayString QOpts::m_appdata_values;

namespace
{
const int QOPTS_MAX_SETTINGS_LINES = 100;  // lines of a settings file that are read at most
const wchar_t* const QOPTS_RECIPE_FILE = L"Recipe.qvmx";  // marks an older version's data folder
}  // namespace

wxString QOpts::WithSeparator(const wxString& folder)
{
    return folder.EndsWith(wxT("/")) ? folder : folder + wxT("/");
}

bool QOpts::MakeFolder(const wxString& folder)
{
    // The toolkit would show its own error box; a folder that cannot be made is the caller's
    // to handle (the shell tests the data folder and falls back to another one).
    // The data folder holds the key of the stored password and the settings: its owner's only.
    wxLogNull quiet;
    return wxMkdir(folder, 0700);
}

wxString QOpts::GetAppDataDir(bool create)
{
    if (m_appDataDir.empty())
    {
        m_appDataDir = wxStandardPaths::Get().GetUserDataDir();
        if (create && !wxDirExists(m_appDataDir))
            MakeFolder(m_appDataDir);
        m_appDataDir = WithSeparator(m_appDataDir);
    }
    return m_appDataDir;
}

void QOpts::SetAppDataDir(const wxString& folder)
{
    m_appDataDir = folder;
}

wxString QOpts::GetExecutableDir()
{
    wxString folder;
    QGetExecutableDir(folder);
    return folder;
}

wxString QOpts::GetResourceDir()
{
    wxString folder;
    QGetResourceDir(folder);
    return folder;
}

wxString QOpts::GetReportDir()
{
    return GetAppDataDir(false) + wxT("Reports/");
}

wxString QOpts::GetBackupDir()
{
    return GetAppDataDir(false) + wxT("Backups/");
}

wxString QOpts::GetArchiveDir()
{
    return GetAppDataDir(false) + wxT("Archive/");
}

wxString QOpts::GetRecoverDir()
{
    wxString folder = GetAppDataDir(false) + wxT("Recover/");
    if (!wxDirExists(folder))
        MakeFolder(folder);
    return folder;
}

wxString QOpts::GetTempDir()
{
    wxString folder = GetAppDataDir(false);
    return wxDirExists(folder) ? folder : wxStandardPaths::Get().GetTempDir();
}

wxString QOpts::GetUserDocumentDir()
{
    return wxStandardPaths::Get().GetDocumentsDir();
}

bool QOpts::TestWritePerms(const wxString& folder, const wxString& file)
{
    if (folder.empty() || !wxDirExists(folder))
        return false;
    const wxString base = WithSeparator(folder) + file;
    wxString path = base;
    // Writing would empty a file the user keeps under that name: take a free name instead.
    for (int n = 1; wxFileExists(path) && n <= 100; ++n)
        path = wxString::Format(wxT("%s.%d"), base, n);
    if (wxFileExists(path))
        return false;
    QStream stream;
    if (!stream.OpenFile(path, QSTREAM_WRITE, QSTREAM_TEXT))
        return false;
    stream.Write(wxString(wxT("Locked")));
    stream.Close();
    if (!wxFileExists(path))
        return false;
    wxLogNull quiet;
    wxRemoveFile(path);
    return true;
}

void QOpts::SetAppData(const wchar_t* key, const wxString& value)
{
    const wxString name(key ? key : L"");
    bool usable = !name.empty() && name.find_first_of(wxT("=\r\n")) == wxString::npos;
    QV_ASSERT(usable, wxT("QOpts"));
    if (!usable)
        return;
    int index = m_appdata_names.Index(name, /*bCase=*/true);
    if (index != wxNOT_FOUND)
        m_appdata_values[size_t(index)] = value;
    else
    {
        m_appdata_names.Add(name);
        m_appdata_values.Add(value);
    }
}

bool QOpts::GetAppData(const wchar_t* key, wxString& value)
{
    int index = key ? m_appdata_names.Index(wxString(key), /*bCase=*/true) : wxNOT_FOUND;
    if (index == wxNOT_FOUND)
    {
        value.clear();
        return false;
    }
    value = m_appdata_values[size_t(index)];
    return true;
}

bool QOpts::ReadSettingsFile(const wxString& path, wxArrayString& names, wxArrayString& values)
{
    names.Empty();
    values.Empty();
    QStream stream;
    if (!stream.OpenFile(path, QSTREAM_READ, QSTREAM_TEXT))
        return false;
    // An empty line is skipped rather than ending the file, so that an entry after a blank
    // line written by hand is not lost at the next save; it still counts as one of the lines.
    wxString line;
    for (int count = 0; count < QOPTS_MAX_SETTINGS_LINES; ++count)
    {
        if (!stream.GetLine(line, /*decodeEntities=*/true))
        {
            if (stream.AtEnd())
                break;
            continue;
        }
        // NUL is no character of a settings file, and the writer drops it: so does the reader, or
        // a key of NULs alone would be saved as no key at all.
        line.erase(std::remove(line.begin(), line.end(), wxUniChar(0)), line.end());
        int equals = line.Find('=');
        if (equals < 1)
            continue;
        // A key with an encoded line break would be split by the next save, as writing refuses.
        const wxString name = line.Left(size_t(equals));
        if (name.find_first_of(wxT("\r\n")) != wxString::npos)
            continue;
        names.Add(name);
        values.Add(line.Mid(size_t(equals) + 1));
    }
    stream.Close();
    return true;
}

bool QOpts::SaveSettingsFile(const wxString& path)
{
    QStream stream;
    if (!stream.OpenFile(path, QSTREAM_WRITE, QSTREAM_XML))
        return false;
    bool written = true;
    for (size_t i = 0; i < m_appdata_names.GetCount(); ++i)
    {
        stream.WriteTrans(m_appdata_names[i] + wxT("="));
        // Line ends inside a value are written as character entities, so that a value can
        // neither cut its line nor make up an entry of its own.
        wxString piece;
        for (wxUniChar c : m_appdata_values[i])
        {
            if (c != '\n' && c != '\r')
            {
                piece += c;
                continue;
            }
            stream.WriteTrans(piece);
            piece.clear();
            const wchar_t* entity = c == '\n' ? wxT("&#10;") : wxT("&#13;");
            written = stream.Write(wxString(entity)) > 0 && written;
        }
        stream.WriteTrans(piece);
        written = stream.Write(wxString(wxT("\n"))) > 0 && written;
    }
    return stream.Close(/*syncToDisk=*/true) && written;
}

bool QOpts::LoadSaveAppData(bool save)
{
    QV_ASSERT(!m_name.empty(), wxT("QOpts"));
    if (m_name.empty())
        return false;
    const wxString path = GetAppDataDir(save) + m_name + wxT(".txt");
    if (!save)
        return ReadSettingsFile(path, m_appdata_names, m_appdata_values);
    // Written beside the file and then moved over it, so that a full disk keeps the old file.
    const wxString fresh = path + wxT(".new");
    return QReplaceWithNewFile(fresh, path, SaveSettingsFile(fresh), wxT("QOpts::LoadSaveAppData"));
}

bool QOpts::GetDirectoryFromAppDataFile(const wxString& path, wxString& folder)
{
    wxArrayString names, values;
    if (!ReadSettingsFile(path, names, values))
        return false;
    for (size_t i = 0; i < names.GetCount(); ++i)
    {
        if (names[i] == wxT("Directory") && wxFileExists(values[i] + QOPTS_RECIPE_FILE))
        {
            folder = values[i];
            return true;
        }
    }
    return false;
}

bool QOpts::HoldsRecipes(const wxString& folder)
{
    return wxDirExists(folder) && wxFileExists(folder + QOPTS_RECIPE_FILE);
}

bool QOpts::GetOldQuillVaneDir(wxString& folder, int& version)
{
    // QuillVane3 kept its data in the folder that the toolkit names for it, beside ours: the
    // same parent and the same leading dot (if any), with the older program's name.
    wxFileName ours(wxStandardPaths::Get().GetUserDataDir());
    wxString dot = ours.GetFullName().StartsWith(wxT(".")) ? wxT(".") : wxT("");
    version = 3;
    folder = WithSeparator(ours.GetPath()) + dot + wxT("QuillVane3/");
    wxString named;
    if (GetDirectoryFromAppDataFile(folder + wxT("QuillVane3.txt"), named))
    {
        folder = named;
        return true;
    }
    if (HoldsRecipes(folder))
        return true;
    folder = GetUserDocumentDir() + wxT("/QuillVane3/");
    if (HoldsRecipes(folder))
        return true;
    folder = GetUserDocumentDir() + wxT("/QuillVane2/");
    if (HoldsRecipes(folder))
    {
        version = 2;
        return true;
    }
    return false;
}
