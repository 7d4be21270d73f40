// The data folder at start-up: tested for writing, asked for again when it cannot be used,
// recorded in the settings file, and given its sub-folders.
#include "Shell/QVApp.h"

#include "QOpts.h"
#include "QResource.h"
#include "QVResIds.h"
#include "VFiles.h"
#include "VGlobals.h"
#include "VMessageBox.h"

#include <wx/filefn.h>
#include <wx/filename.h>

namespace
{
const wchar_t* const TEST_FILE = L"test.txt";

bool Usable(const wxString& folder)
{
    return wxFileName::DirExists(folder) && QOpts::TestWritePerms(folder, TEST_FILE);
}

bool HoldsFile(const wxString& folder, const wchar_t* name)
{
    return wxFileName::FileExists(folder + name);
}

// An HTML box of 60 x 18 character cells titled "QuillVane" with one OK button.
void ShowFolderMessage(int textId)
{
    VHtmlMessageBox(QGetRes()->GetString(textId), wxT("QuillVane"), wxOK, nullptr,
                    wxSize(60 * G_CharSize.GetWidth(), 18 * G_CharSize.GetHeight()));
}

// The two-button question: true for the first button.
bool AskFirst(int textId, const wxString& folder, int firstId, int secondId)
{
    wxString text = QGetRes()->GetString(textId);
    if (text.Contains(wxT("%s")))
        text.Replace(wxT("%s"), folder, /*replaceAll=*/false);
    wxString first = QGetRes()->GetString(firstId), second = QGetRes()->GetString(secondId);
    return VHtmlCustomMessage(text, first.wc_str(), second.wc_str()) == wxOK;
}
}  // namespace

bool QVApp::InitDirectories()
{
    // 1-3. The folder for application data, then for documents: on this system both are the data
    // folder as it stands at each check.
    wxString firstFolder = QOpts::GetAppDataDir(/*create=*/true);
    bool firstOk = Usable(firstFolder);
    if (!firstOk)
        DLog(wxT("QVApp::InitDirectories: No permissions to access AppDir '%s'"), firstFolder);
    else
        QOpts::LoadSaveAppData(/*save=*/false);
    wxString secondFolder = QOpts::GetAppDataDir(false);
    bool secondOk = Usable(secondFolder);
    if (!secondOk)
        DLog(wxT("QVApp::InitDirectories: No permissions to access Docdir '%s'"), secondFolder);
    wxString unused;
    bool installed = QOpts::GetAppData(wxT("Installed"), unused);
    bool dataMissing = false;
    if (installed &&
        (!HoldsFile(secondFolder, wxT("opts.xml")) || !HoldsFile(secondFolder, wxT("Recipe.qvmx"))))
    {
        DLog(wxT("QVApp::InitDirectories: Data directory has either opts.xml or Recipe.qvmx "
                 "missing"));
        dataMissing = true;
    }
    // 4-7. What to do about a folder that cannot be used.
    if (!firstOk && !secondOk)
    {
        ShowFolderMessage(S_NO_DATA_FOLDER);
        return false;
    }
    if (!firstOk)
    {
        DLog(wxT("QVApp::InitDirectories - AppData is bad, so I'm storing AppData in my documents "
                 "directory"));
        QOpts::SetAppDataDir(secondFolder);
    }
    else if (!secondOk)
    {
        if (!AskForDataFolder(installed, secondFolder))
            return false;
    }
    else if (installed && dataMissing && !CheckInstalledData(firstFolder))
        return false;
    // 8-9. Record the folder, then make its sub-folders.
    wxString folder = QOpts::GetAppDataDir(false);
    QOpts::SetAppData(wxT("Directory"), folder);
    QOpts::LoadSaveAppData(/*save=*/true);
    const wxString subFolders[] = {QOpts::GetTempDir(), folder + wxT("Archive"),
                                   QOpts::GetReportDir(), QOpts::GetBackupDir(),
                                   QOpts::GetRecoverDir()};
    for (const wxString& sub : subFolders)
        if (!MakeSubDir(sub))
            return false;
    return true;
}

// The documents check failed: the brewer chooses another folder or quits.
bool QVApp::AskForDataFolder(bool installed, const wxString& folder)
{
    bool choose = false;
    if (installed && !Usable(folder))
        choose = AskFirst(S_FOLDER_NOT_WRITABLE, folder, S_CHOOSE_FOLDER, S_QUIT);
    else if (!installed)
        choose = AskFirst(S_NO_WRITE_DIR, folder, S_CHOOSE_FOLDER, S_QUIT);
    else
        return true;  // writable after all
    wxString chosen = folder;
    if (!choose || !ChooseAndTestNewDir(QGetOpt(), chosen))
        return false;
    QOpts::SetAppDataDir(chosen.EndsWith(wxT("/")) ? chosen : chosen + wxT("/"));
    return true;
}

// An installed program whose data folder lacks its files: older data under another name, or
// the brewer points at the data.
bool QVApp::CheckInstalledData(const wxString& firstFolder)
{
    wxString folder = QOpts::GetAppDataDir(false);
    if (!HoldsFile(folder, wxT("Recipe.qvmx")) && HoldsFile(firstFolder, wxT("Recipe1.qvmx")))
    {
        ShowFolderMessage(S_OLD_RECIPES_NAMED);
        return true;
    }
    if (!AskFirst(S_NO_WRITE_DIR, folder, S_FIND_DATA, S_QUIT))
        return false;
    wxString chosen = folder;
    if (!ChooseAndTestNewDir(QGetOpt(), chosen))
        return false;
    QOpts::SetAppDataDir(chosen.EndsWith(wxT("/")) ? chosen : chosen + wxT("/"));
    if ((!HoldsFile(chosen + wxT("/"), wxT("opts.xml")) ||
         !HoldsFile(chosen + wxT("/"), wxT("Recipe.qvmx"))) &&
        !AskFirst(S_DATA_MISSING, chosen, S_USE_ANYWAY, S_QUIT))
        return false;
    return true;
}

bool QVApp::MakeSubDir(const wxString& path)
{
    // The program's folders are its owner's only, wherever the data folder is.
    if (VMakePrivateFolder(path))
        return true;
    VMessageBox(QTrans(wxT("Cannot create directory: ")) + path, wxT("QuillVane"), wxOK);
    return false;
}

bool QVApp::ChooseAndTestNewDir(QOpts* opts, wxString& path)
{
    wxString prompt = QGetRes()->GetString(S_CHOOSE_FOLDER_TEXT);
    wxString title = QGetRes()->GetString(S_CHOOSE_FOLDER_TITLE);
    wxString label = QGetRes()->GetString(S_CHOOSE_FOLDER_LABEL);
    if (!VDirectoryChooser(nullptr, prompt.wc_str(), title.wc_str(), label.wc_str(), path))
        return false;
    // The chosen folder, new or not, becomes the brewer's alone; one that cannot be made or
    // written is told below.
    VMakePrivateFolder(path);
    if (!QOpts::TestWritePerms(path, TEST_FILE))
    {
        ShowFolderMessage(S_CHOSEN_NOT_WRITABLE);
        return false;
    }
    return true;
}
