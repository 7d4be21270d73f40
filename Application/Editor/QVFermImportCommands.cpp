// The import commands of the Brew Session tab and the layouts of the two Tilt dialogs: the brewer
// confirms, picks the file or the sheet, and a replaced log is shown and its dates checked.
#include "Editor/QVFermImport.h"

#include "Editor/QVFermLog.h"
#include "QData.h"
#include "QResource.h"
#include "QVResIds.h"
#include "VGlobals.h"
#include "VMessageBox.h"
#include "VSeams.h"
#include "VSizer.h"
#include "VSizerFactory.h"

#include <wx/window.h>

namespace
{
wxString Res(int id)
{
    wxString text;
    QGetResString(id, text);
    return text;
}

// A replaced log on the page: the tab refreshed (which rebuilds the list), the dates checked.
void ShowImported(wxWindow& page, QData& recipe, QVImportResult result)
{
    if (result != QVImportResult::REPLACED || !page.FindWindow(F_R_AGE_DATA))
        return;
    QVFermLog::RefreshSessionTab(page, recipe);
    QVFermImport::CheckAgeDates(recipe);
}

// The CSV file to read, in the file dialogs' remembered folder; false when none was chosen.
bool AskCSVFile(wxWindow& page, wxString& path)
{
    VFileDialogAnswer answer;
    if (!QVFermImport::GetLinks().askFile(M_OPEN, Res(S_CSV_WILDCARD), /*save=*/false, &page,
                                          answer, wxString()))
        return false;
    path = answer.path;
    return true;
}

// The recipe's import settings edited in dialog `templateId`, titled by the Tilt command.
bool EditSettings(wxWindow& page, QData& recipe, int templateId)
{
    wxString title;
    QGetRes()->GetShortMenuName(M_R_IMPORT_TILT, title);
    return recipe.DoModalEdit(&page, templateId, title, nullptr, /*closeOnly=*/false);
}
}  // namespace

bool QVFermImport::ImportAgeData(int, wxWindow& page, QData& recipe)
{
    const wxString replace = Res(S_RPT_REPLACE), cancel = Res(S_CANCEL_BUTTON);
    if (VHtmlCustomMessage(Res(S_AD_IMPORT_ASK), replace.wc_str(), cancel.wc_str()) != wxOK)
        return true;
    wxString path;
    if (AskCSVFile(page, path))
        ShowImported(page, recipe, ImportCSVAgeData(path, recipe, GENERIC_CSV));
    return true;
}

bool QVFermImport::ImportTiltData(int, wxWindow& page, QData& recipe)
{
    // Both routes are actions: Cancel, Escape and the box's close button import nothing.
    const wxString sheet = Res(S_TILT_FROM_SHEET), file = Res(S_TILT_FROM_FILE),
                   cancel = Res(S_CANCEL_BUTTON);
    const int route =
        VHtmlChoiceMessage(Res(S_TILT_ASK), sheet.wc_str(), file.wc_str(), cancel.wc_str());
    if (route == wxOK)
    {
        if (EditSettings(page, recipe, M_R_IMPORT_TILT))
            ShowImported(page, recipe, ImportFromSheet(recipe));
        return true;
    }
    if (route != wxNO)
        return true;
    // A file the Tilt app saved.
    wxString path;
    if (EditSettings(page, recipe, S_R_FORM_TILT_CSV) && AskCSVFile(page, path))
        ShowImported(page, recipe, ImportCSVAgeData(path, recipe, TILT_CSV));
    return true;
}

VSizer* QVFermImport::TiltSizer(wxWindow* parent, QData* recipe, int)
{
    VSizerFactory f(parent, *recipe);
    VSizer* column = VSizer::NewBoxSizer(0);
    column->Add(f.GetTextGroup({S_TILT_SHEET_HELP, S_TILT_SHEET_SHARE}, 0), 0, true, 1);
    column->Add(f.GetLabeledGroup(S_TILT_LINK_BOX, {F_R_TILT_LINK}, nullptr, true), 0, true, 1);
    column->Add(f.GetLabeledGroup(S_TILT_INTERVAL_BOX, {F_R_TILT_INTERVAL}, nullptr, false), 0,
                true, 1);
    column->Add(f.GetTextGroup({S_TILT_INTERVAL_HELP, S_TILT_REPLACES}, 0), 0, true, 1);
    return column;
}

VSizer* QVFermImport::ImportTiltCSVSizer(wxWindow* parent, QData* recipe, int)
{
    VSizerFactory f(parent, *recipe);
    VSizer* column = VSizer::NewBoxSizer(0);
    column->Add(f.GetLabeledGroup(S_TILT_COLOR_BOX, {F_R_TILT_COLOR}, nullptr, false), 0, true, 1);
    column->Add(f.GetLabeledGroup(S_TILT_INTERVAL_BOX, {F_R_TILT_INTERVAL}, nullptr, false), 0,
                true, 1);
    column->Add(f.GetTextGroup({S_TILT_INTERVAL_HELP}, 0), 0, true, 1);
    column->Add(f.GetLabeledGroup(S_TILT_UNITS_BOX, {F_R_TILT_CELSIUS}, nullptr, false), 0, true,
                1);
    column->Add(f.GetTextGroup({S_TILT_UNITS_HELP, S_TILT_REPLACES}, 0), 0, true, 1);
    return column;
}
