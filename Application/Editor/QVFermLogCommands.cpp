// The fermentation log's commands on the Brew Session tab: adding, editing, deleting and clearing
// readings through the log list, the entry dialog's refresh and saving the list as CSV.
#include "Editor/QVFermLog.h"

#include "Editor/QVFermImport.h"
#include "Editor/QVRecipeEditor.h"
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "Tables/QVAge.h"
#include "VGlobals.h"
#include "VGraph.h"
#include "VListCtrl.h"
#include "VMessageBox.h"
#include "VSeams.h"
#include "VSizer.h"
#include "VSizerFactory.h"

#include <wx/window.h>

namespace
{
// The field id of the log table is also the window id of its list. The result is null when the
// page has no such control or it is of another type.
VListCtrl* LogList(wxWindow& page)
{
    return dynamic_cast<VListCtrl*>(page.FindWindow(F_R_AGE_DATA));
}

// The reading's entry dialog, titled by the short menu name of the reading's type.
bool EditReading(wxWindow& page, QData& row, QData* target)
{
    wxString title;
    QGetRes()->GetShortMenuName(RT_AGE_DATA, title);
    return row.DoModalEdit(&page, RT_AGE_DATA, title, target, /*closeOnly=*/false);
}
}  // namespace

void QVFermLog::RefreshSessionTab(wxWindow& page, QData& recipe)
{
    // The editor's refresh takes pointers and a field id; 0 is passed because no single field
    // caused the change.
    QVRecipeEditor::RefreshSessionDialog(&page, &recipe, 0);
}

void QVFermLog::ShowLogChange(wxWindow& page, QData& recipe)
{
    // A page without the list still gets its graph redrawn.
    if (VListCtrl* list = LogList(page))
        list->UpdateListWithSelections();
    RedrawGraph(page, recipe);
}

void QVFermLog::RedrawGraph(wxWindow& page, QData& recipe)
{
    // Looked up on every call rather than kept, so a page that lacks the graph is simply skipped.
    VGraph* graph = dynamic_cast<VGraph*>(page.FindWindow(S_AGE_GRAPH));
    QData profile(recipe.GetDb(), recipe.GetObject(F_R_AGE_PROFILE));
    if (!graph || !profile.IsValid())
        return;
    // The profile goes in first and the readings are laid over it. FillAgeDataGraph takes its time
    // span from this same profile, so both parts share one x axis.
    QVAge::FillAgeGraph(profile, graph);
    FillAgeDataGraph(recipe, profile, graph);
    // Refresh only marks the window as dirty; Update then paints it at once instead of waiting for
    // the next paint event.
    graph->Refresh();
    graph->Update();
}

bool QVFermLog::AddAgeData(int, wxWindow& page, QData& recipe)
{
    VListCtrl* list = LogList(page);
    // Checked before NewReading, so that no record is created for a page that cannot show it.
    if (!list)
        return true;
    QData row(recipe.GetDb(), NewReading(recipe));
    if (!EditReading(page, row, nullptr))
    {
        // The record exists in the database from NewReading on but belongs to no log yet, so
        // cancelling must free it here.
        row.Free();
        return true;
    }
    Append(recipe, row);
    RefreshSessionTab(page, recipe);  // shows the list again, with the new reading
    // Selecting has to follow the refresh, since before it the list has no row with this key.
    // `list` is the pointer found above, so the refresh must leave the control itself in place.
    list->SelectKey(row.GetId(), /*exclusive=*/true);
    return true;
}

bool QVFermLog::EditAgeData(int, wxWindow& page, QData& recipe)
{
    VListCtrl* list = LogList(page);
    QData log(recipe.GetDb(), recipe.GetObject(F_R_AGE_DATA));
    // Without a list the key becomes 0, so one test below covers both a missing list and an empty
    // selection.
    const int key = list ? list->GetFirstSelectedKey() : 0;
    // The index lookup confirms that the key really is a reading of this recipe's log before a
    // record is opened with it.
    if (key <= 0 || !log.IsTable() || log.TIdToIndex(key) < 0)
        return true;
    QData row(recipe.GetDb(), key);
    // The dialog writes into the clone, so cancelling leaves the reading untouched. It also means
    // the old-format conversion reaches the log only when OK is pressed.
    QData clone(recipe.GetDb(), row.Clone());
    QVRecipe::ConvertLegacyAgeType(clone);
    if (EditReading(page, clone, nullptr))
    {
        // The brewer may have changed the check boxes, so the kind is worked out again before the
        // copy carries it into the log's record.
        SetKindFromValid(clone);
        row.Copy(clone);
        RefreshSessionTab(page, recipe);  // shows the list again, keeping the selection
    }
    // Reached after both OK and cancel: the clone is a record of its own and is never added to the
    // log.
    clone.Free();
    return true;
}

bool QVFermLog::DeleteAgeData(int, wxWindow& page, QData& recipe)
{
    VListCtrl* list = LogList(page);
    QData log(recipe.GetDb(), recipe.GetObject(F_R_AGE_DATA));
    wxArrayInt keys;
    // The tests run left to right, and the last one also fills `keys`, so past this point there is
    // a list, a table and a selection.
    if (!list || !log.IsTable() || !list->GetSelectedItems(keys))
        return true;
    DeleteReadings(recipe, std::vector<int>(keys.begin(), keys.end()));
    ShowLogChange(page, recipe);
    return true;
}

bool QVFermLog::AskClearAgeData(int, wxWindow& page, QData& recipe)
{
    wxString text, title;
    QGetResString(S_AD_CLEAR_ASK, text);
    QGetResString(S_PROGRAM_CAPTION, title);
    // Any answer but Yes, including closing the box, leaves the log as it is.
    if (VHtmlMessageBox(text, title, wxYES_NO, &page) != wxYES)
        return true;
    ClearLog(recipe);
    ShowLogChange(page, recipe);
    return true;
}

bool QVFermLog::SaveAgeData(int, wxWindow& page, QData& recipe)
{
    VListCtrl* list = LogList(page);
    VFileDialogAnswer answer;
    // The list is tested first, so the file dialog does not open on a page that has nothing to
    // export. A false answer from the dialog ends the command without writing.
    if (!list ||
        !QVFermImport::GetLinks().askFile(M_EXPORT_ALL, QGetRes()->GetString(S_CSV_WILDCARD),
                                          /*save=*/true, &page, answer, wxString()))
        return true;
    // The result is not needed here because WriteAgeDataCSV tells the brewer about a failure
    // itself.
    WriteAgeDataCSV(recipe.GetDb(), list, answer.path);
    return true;
}

void QVFermLog::AgeDataRefresh(wxWindow* dialog, QData* row, int)
{
    if (!dialog || !row)
        return;
    // Only the controls change. A value whose box is cleared stays in the row and comes back when
    // the box is set again.
    row->EnableDlgField(dialog, F_AD_TEMP, row->GetInt(F_AD_TEMP_VALID) != 0);
    row->EnableDlgField(dialog, F_AD_GRAVITY, row->GetInt(F_AD_GRAVITY_VALID) != 0);
    row->EnableDlgField(dialog, F_AD_PH, row->GetInt(F_AD_PH_VALID) != 0);
}

VSizer* QVFermLog::AgeDataSizer(wxWindow* parent, QData* row, int)
{
    // The factory takes the row by reference, so `row` must not be null here, unlike in
    // AgeDataRefresh.
    VSizerFactory f(parent, *row);
    VSizer* column = VSizer::NewBoxSizer(0);
    column->Add(f.GetGroup({F_AD_TIME}, nullptr), 0, true, 1);
    // Each reading after the check box that says it was read.
    f.BeginGrid(3, 2, /*aligned=*/true);
    // The six fields fill the grid's three rows of two from left to right, so every flag must
    // stand directly before its value.
    f.AddFieldsToGrid(
        {F_AD_TEMP_VALID, F_AD_TEMP, F_AD_GRAVITY_VALID, F_AD_GRAVITY, F_AD_PH_VALID, F_AD_PH},
        nullptr);
    column->Add(f.EndAlignedGrid(S_AD_READINGS_BOX), 0, true, 1);
    return column;
}
