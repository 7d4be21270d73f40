// The Theme page's language and alarm buttons: the chosen file is copied into the data folder
// under the fixed name the resource store and the brew timer look for, and its own name is shown
// on the page and kept in an option at once, whatever becomes of the dialog.
#include "Shell/QVOptions.h"

#include "QData.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "VDialogTemplate.h"
#include "VGlobals.h"
#include "VSeams.h"

#include <sqlite3.h>

#include <wx/filefn.h>
#include <wx/filename.h>

namespace
{
const wchar_t* const LANGUAGE_COPY = L"Language.sqlite";
const wchar_t* const ALARM_COPY = L"cust_alarm.wav";
const wchar_t* const ALARM_WILDCARD = L"WAV Sound File (*.wav)|*.wav";

wxString ResString(int id)
{
    wxString text;
    QGetResString(id, text);
    return text;
}

wxString DataFile(const wchar_t* name)
{
    return QOpts::GetAppDataDir(false) + name;
}

// Asks for an existing file over `page`, starting in the user's documents folder.
bool AskFile(wxWindow& page, const wxString& title, const wxString& wildcard, wxString& chosen)
{
    VAskRequest request;
    request.kind = VAskKind::OpenFile;
    request.title = title;
    request.wildcard = wildcard;
    request.initial = QOpts::GetUserDocumentDir();
    request.parent = &page;
    return VAsk(request, chosen);
}

// Shows `name` in the page's field and keeps it in the option at once.
void ShowAndStore(wxWindow& page, QData& record, int fieldId, int optionId, const wxString& name)
{
    record.SetString(fieldId, name);
    record.PutDlgField(&page, fieldId);
    if (QOpts* opts = QGetOpt())
        opts->SetString(optionId, name);
}

void RemoveCopy(const wchar_t* name)
{
    const wxString path = DataFile(name);
    if (wxFileName::FileExists(path) && !wxRemoveFile(path))
        DLog(wxT("QVOptions: \"%s\" was not removed"), path);
}

void ShowRestartMessage(wxWindow& page)
{
    VMessageRequest request;
    request.html = ResString(S_LANG_RESTART);
    request.title = ResString(S_PROGRAM_CAPTION);
    request.parent = &page;
    VPresentMessage(request);
}
}  // namespace

void QVOptions::RegisterThemeButtons()
{
    VDialogTemplate* page = GetPageTemplate(T_OPT_THEME);
    page->AddHandler(B_OPT_ADD_LANGUAGE, AddLangFile);
    page->AddHandler(B_OPT_DELETE_LANGUAGE, DeleteLangFile);
    page->AddHandler(B_OPT_CHOOSE_ALARM, ChooseAlarmFile);
    page->AddHandler(B_OPT_CLEAR_ALARM, ClearAlarmFile);
}

bool QVOptions::IsResourceDatabase(const wxString& path)
{
    sqlite3* db = nullptr;
    bool found = false;
    if (sqlite3_open_v2(path.utf8_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1;",
                               -1, &query, nullptr) == SQLITE_OK)
        {
            sqlite3_bind_text(query, 1, "String", -1, SQLITE_STATIC);
            found = sqlite3_step(query) == SQLITE_ROW;
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return found;
}

bool QVOptions::AddLangFile(int, wxWindow& page, QData& record)
{
    wxString chosen;
    if (!AskFile(page, ResString(S_LANG_FILE_TITLE), ResString(S_LANG_FILE_WILDCARD), chosen))
        return true;
    // Copied, a file that is no resource database would greet every later start with an error.
    if (!IsResourceDatabase(chosen))
    {
        ShowFileMessage(page, S_LANG_NOT_RESOURCES, ResString(S_PROGRAM_CAPTION));
        return true;
    }
    if (!CopyChosenFile(page, chosen, DataFile(LANGUAGE_COPY)))
        return true;
    ShowAndStore(page, record, F_OPT_LANG_FILE, O_LANGUAGE_FILE, wxFileName(chosen).GetFullName());
    ShowRestartMessage(page);
    return true;
}

bool QVOptions::DeleteLangFile(int, wxWindow& page, QData& record)
{
    RemoveCopy(LANGUAGE_COPY);
    // The option follows when the dialog is confirmed.
    record.SetString(F_OPT_LANG_FILE, wxString());
    record.PutDlgField(&page, F_OPT_LANG_FILE);
    ShowRestartMessage(page);
    return true;
}

bool QVOptions::ChooseAlarmFile(int, wxWindow& page, QData& record)
{
    wxString chosen;
    if (!AskFile(page, ResString(S_ALARM_FILE_TITLE), ALARM_WILDCARD, chosen))
        return true;
    if (CopyChosenFile(page, chosen, DataFile(ALARM_COPY)))
        ShowAndStore(page, record, F_OPT_ALARM_FILE, O_CUSTOM_ALARM,
                     wxFileName(chosen).GetFullName());
    return true;
}

bool QVOptions::ClearAlarmFile(int, wxWindow& page, QData& record)
{
    RemoveCopy(ALARM_COPY);
    ShowAndStore(page, record, F_OPT_ALARM_FILE, O_CUSTOM_ALARM, wxString());
    return true;
}
