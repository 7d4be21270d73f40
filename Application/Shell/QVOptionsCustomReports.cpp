// The Reports page's add, edit and delete buttons and the form of one custom report, whose
// template file is copied into the user report folder by its choose button and out of it by its
// export button. The record keeps only the file's bare name.
#include "Shell/QVOptions.h"

#include "QData.h"
#include "QDb.h"
#include "QField.h"
#include "QOpts.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "VDialogTemplate.h"
#include "VFiles.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VSeams.h"
#include "VSizer.h"
#include "VSizerFactory.h"

#include <wx/filename.h>

namespace
{
const int ReportFieldIds[] = {F_CUSTOM_RPT_NAME, F_CUSTOM_RPT_KIND, F_CUSTOM_RPT_FILE, 0};

VDialogTemplate ReportEditTemplate(RT_REPORTS);

wxString ResString(int id)
{
    wxString text;
    QGetResString(id, text);
    return text;
}

// The form's title: the menu name of the report record type.
wxString FormTitle()
{
    wxString text;
    QGetResMenuName(RT_REPORTS, text);
    return text;
}

VListCtrl* ReportList(wxWindow& page)
{
    return dynamic_cast<VListCtrl*>(page.FindWindow(F_OPT_REPORTS));
}

// The record id of the list's first selected report; 0 without a list or a selection.
int SelectedReport(wxWindow& page)
{
    VListCtrl* list = ReportList(page);
    return list ? list->GetFirstSelectedKey() : 0;
}

// Edits `report` in its form until its file is in the report folder, at most twice; a second
// failure shows the message again. True when confirmed with a file that is there.
bool EditUntilFileFound(wxWindow& page, QData& report)
{
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        if (!report.DoModalEdit(&page, RT_REPORTS, FormTitle(), nullptr, false))
            return false;
        wxString name = report.GetString(F_CUSTOM_RPT_FILE);
        if (QVOptions::CheckForFile(name))
            return true;
        QVOptions::ShowFileMessage(page, S_RPT_MISSING_FILE, wxT("Message"));
    }
    return false;
}

// The list shows the table again with `key` selected alone.
void ShowSelected(wxWindow& page, int key)
{
    if (VListCtrl* list = ReportList(page))
    {
        list->UpdateList();
        list->SelectKey(key, /*exclusive=*/true);
    }
}

// A file question of the report form over `page`, starting in the user's documents folder.
bool AskTemplateFile(wxWindow& page, VAskKind kind, const wxString& name, wxString& answer)
{
    VAskRequest request;
    request.kind = kind;
    request.title = ResString(S_RPT_FILE_TITLE);
    request.wildcard = ResString(S_RPT_FILE_WILDCARD);
    request.initial = wxFileName(QOpts::GetUserDocumentDir(), name).GetFullPath();
    request.parent = &page;
    return VAsk(request, answer);
}
}  // namespace

void QVOptions::ShowFileMessage(wxWindow& page, int textId, const wxString& title)
{
    VMessageRequest request;
    request.html = ResString(textId);
    request.title = title;
    request.parent = &page;
    VPresentMessage(request);
}

bool QVOptions::CopyChosenFile(wxWindow& page, const wxString& from, const wxString& to)
{
    // Written beside the old file and renamed over it once whole: a copy cut short by a full disk
    // leaves the old template, as the message says.
    if (VCopyFileBeside(from, to, wxT("QVOptions::CopyChosenFile")))
        return true;
    DLog(wxT("QVOptions: \"%s\" was not copied to \"%s\""), from, to);
    ShowFileMessage(page, S_FILE_NOT_COPIED, wxT("Message"));
    return false;
}

void QVOptions::RegisterReportForm(QSchema& reports)
{
    ReportEditTemplate.SetFieldIds(ReportFieldIds);
    ReportEditTemplate.SetSizerFunc(ReportEditSizerFunc);
    ReportEditTemplate.AddHandler(B_RPT_CHOOSE_FILE, ChooseReportFunc);
    ReportEditTemplate.AddHandler(B_RPT_EXPORT_FILE, ExportReportFunc);
    reports.AddDialogTemplate(&ReportEditTemplate);
    VDialogTemplate* page = GetPageTemplate(T_OPT_REPORTS);
    page->AddHandler(B_OPT_ADD_REPORT, AddReport);
    page->AddHandler(B_OPT_EDIT_REPORT, EditReport);
    page->AddHandler(B_OPT_DELETE_REPORT, DeleteReport);
}

bool QVOptions::IsBareFileName(const wxString& name)
{
    return !name.empty() && name.Find(wxT('/')) == wxNOT_FOUND &&
           name.Find(wxT("..")) == wxNOT_FOUND;
}

bool QVOptions::CheckForFile(wxString& name)
{
    return IsBareFileName(name) && wxFileName::FileExists(QOpts::GetReportDir() + name);
}

VSizer* QVOptions::ReportEditSizerFunc(wxWindow* parent, QData* record, int)
{
    VSizerFactory factory(parent, *record);
    VSizer* box = VSizer::NewBoxSizer(0);
    // The file name is set only by the choose button.
    const int flags[] = {0, 0, QFMT_READONLY};
    box->Add(factory.GetLabeledGroup(S_RPT_FORM_GROUP,
                                     {F_CUSTOM_RPT_NAME, F_CUSTOM_RPT_KIND, F_CUSTOM_RPT_FILE},
                                     flags, false),
             0, true, 2);
    box->Add(factory.GetTextGroup({S_RPT_FORM_HELP}, 0), 0, true, 2);
    box->Add(factory.GetButtonGroup({B_RPT_CHOOSE_FILE}, VButtonLine::Column, 0, VButtonLook::Icon),
             0, false, 2);
    if (!record->GetString(F_CUSTOM_RPT_FILE).empty())
        box->Add(
            factory.GetButtonGroup({B_RPT_EXPORT_FILE}, VButtonLine::Column, 0, VButtonLook::Icon),
            0, false, 2);
    return box;
}

bool QVOptions::AddReport(int, wxWindow& page, QData& record)
{
    QDb* db = record.GetDb();
    QData table(db, record.GetObject(F_OPT_REPORTS));
    if (!table.IsValid() || !table.IsTable())
        return false;
    QData report(db, db->New(RT_REPORTS));
    if (!report.IsValid())
        return false;
    if (!EditUntilFileFound(page, report))
    {
        report.Free();
        return true;
    }
    table.TAdd(report.GetId());
    ShowSelected(page, report.GetId());
    return true;
}

bool QVOptions::EditReport(int, wxWindow& page, QData& record)
{
    const int key = SelectedReport(page);
    if (key == 0)
        return true;
    QDb* db = record.GetDb();
    QData report(db, key);
    QData clone(db, report.Clone());
    if (!clone.IsValid())
        return true;
    if (EditUntilFileFound(page, clone))
    {
        report.Copy(clone);
        ShowSelected(page, key);
    }
    clone.Free();
    return true;
}

bool QVOptions::DeleteReport(int, wxWindow& page, QData& record)
{
    const int key = SelectedReport(page);
    if (key == 0)
        return true;
    QData table(record.GetDb(), record.GetObject(F_OPT_REPORTS));
    if (!table.IsValid() || !table.IsTable())
        return false;
    table.TDeleteId(key);
    ReportList(page)->UpdateList();
    return true;
}

bool QVOptions::ChooseReportFunc(int, wxWindow& page, QData& report)
{
    wxString chosen;
    if (!AskTemplateFile(page, VAskKind::OpenFile, report.GetString(F_CUSTOM_RPT_FILE), chosen))
        return true;
    const wxString name = wxFileName(chosen).GetFullName();
    const wxString target = QOpts::GetReportDir() + name;
    if (wxFileName::FileExists(target))
    {
        VMessageRequest request;
        request.html = ResString(S_RPT_REPLACE_FILE);
        request.title = FormTitle();
        request.parent = &page;
        request.customButtons = true;
        request.first = ResString(S_RPT_REPLACE);
        request.second = ResString(S_CANCEL_BUTTON);
        if (VPresentMessage(request) != wxOK)
            return true;
    }
    if (!CopyChosenFile(page, chosen, target))
        return true;
    report.SetString(F_CUSTOM_RPT_FILE, name);
    report.PutDlgField(&page, F_CUSTOM_RPT_FILE);
    return true;
}

bool QVOptions::ExportReportFunc(int, wxWindow& page, QData& report)
{
    wxString name = report.GetString(F_CUSTOM_RPT_FILE);
    if (!CheckForFile(name))
        return true;  // never a path outside the report folder, nor a file not there
    wxString target;
    if (AskTemplateFile(page, VAskKind::SaveFile, name, target))
        CopyChosenFile(page, QOpts::GetReportDir() + name, target);
    return true;
}
