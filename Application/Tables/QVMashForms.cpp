// The forms of the mash profiles: the step form (its strike temperature follows every change),
// the mash form with its temperature profile and step list, the step commands (add, delete,
// edit, up, down) and the mash chooser.
#include "Tables/QVMash.h"

#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VGraph.h"
#include "VListCtrl.h"
#include "VLocale.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"

#include <wx/sizer.h>

#include <functional>

namespace
{
// The style that makes a field's control fill its cell (multi-line notes).
const int MASH_FILL_CELL = 0x800000;

VListCtrl* StepList(wxWindow& panel)
{
    return wxDynamicCast(panel.FindWindow(F_MH_STEPS), VListCtrl);
}

// A step edited in its own form, titled with the step type's menu name; true for OK.
bool EditStep(wxWindow& panel, QData& step)
{
    wxString title;
    QGetRes()->GetMenuName(RT_MASH_STEP, title);
    return step.DoModalEdit(&panel, RT_MASH_STEP, title, nullptr, /*closeOnly=*/false);
}

// The list rebuilt with `row` selected (none when negative), then the form worked out again.
void ShowSteps(wxWindow& panel, QData& mash, VListCtrl& list, int row, int command)
{
    list.UpdateList();
    if (row >= 0)
        list.SelectItem(row, /*exclusive=*/true);
    else
        list.DeSelectAll();
    QVMash::RefreshMashDialog(&panel, &mash, command);
}

// Runs `work` on the selected row of the step list; `work` gives the row to select afterwards
// (-1 for none), then the list is rebuilt and the form worked out again. False when the form
// has no step list or the mash no step table; true, doing nothing, when no row is selected.
bool OnSelectedStep(wxWindow& panel, QData& mash, int command,
                    const std::function<int(QData& steps, int row)>& work)
{
    VListCtrl* list = StepList(panel);
    if (!list || !mash.IsValid())
        return false;
    QData steps(mash.GetDb(), mash.GetObject(F_MH_STEPS));
    if (!steps.IsTable())
        return false;
    const int row = int(list->GetFirstSelectedIndex());
    if (row < 0)
        return true;
    ShowSteps(panel, mash, *list, work(steps, row), command);
    return true;
}
}  // namespace

// ---- Layouts ------------------------------------------------------------------------------------

VSizer* QVMash::MashStepSizerFunc(wxWindow* parent, QData* step, int)
{
    VSizerFactory f(parent, *step);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(f.GetLabeledGroup(S_MASH_TITLE_STEP, {F_MS_NAME, F_MS_TYPE}, nullptr, false), 0, false,
             1);
    VSizer* row = VSizer::NewBoxSizer(1);
    row->Add(
        f.GetLabeledGroup(S_MASH_TITLE_REST, {F_MS_TEMP, F_MS_TIME, F_MS_RAMP}, nullptr, false), 0,
        false, 1);
    std::vector<int> water = {F_MS_INFUSION, F_MS_WATER_GRAIN, F_MS_STRIKE_TEMP};
    if (step->GetDouble(F_MS_MASH_IN) != 0)
        water.push_back(F_MS_MASH_IN);
    row->Add(f.GetLabeledGroup(S_MASH_TITLE_WATER, water, nullptr, false), 0, false, 1);
    box->Add(row, 0, false, 1);
    box->Add(f.GetGroup({F_MS_ERROR}, nullptr), 0, false, 1);
    return box;
}

VSizer* QVMash::MashSizerFunc(wxWindow* parent, QData* mash, int)
{
    VSizerFactory f(parent, *mash);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(f.GetGroup({F_MH_NAME}, nullptr), 0, false, 1);
    VSizer* row = VSizer::NewBoxSizer(1);
    VSizer* column = VSizer::NewBoxSizer(0);
    column->Add(f.GetLabeledGroup(S_MASH_TITLE_TEMPS,
                                  {F_MH_GRAIN_TEMP, F_MH_TUN_TEMP, F_MH_SPARGE_TEMP}, nullptr,
                                  false),
                0, false, 1);
    column->Add(
        f.GetLabeledGroup(S_MASH_TITLE_MASH, {F_MH_GRAIN_WEIGHT, F_MH_BOIL_TEMP}, nullptr, false),
        0, false, 1);
    row->Add(column, 0, false, 1);
    row->Add(new VGraph(parent, GRAPH_WINDOW, wxDefaultPosition, wxSize(350, 250)), 1, true, 2);
    box->Add(row, 0, true, 1);
    box->Add(mash->AddDlgField(*parent, F_MH_STEPS, 0, nullptr), 0, true, 2);
    if (VListCtrl* list = StepList(*parent))
        list->EnableSort(false);  // the steps run in their order
    box->Add(f.GetButtonGroup({M_MASH_ADD_STEP, M_MASH_EDIT_STEP, M_MASH_DELETE_STEP,
                               M_MASH_STEP_UP, M_MASH_STEP_DOWN},
                              VButtonLine::Row, 0, VButtonLook::Icon),
             0, false, 1);
    f.BeginGrid(2, 2, /*aligned=*/true);
    f.AddFieldsToGrid({F_MH_BATCH_SPARGE, F_MH_EVEN_BATCH, F_MH_BATCH_SHARE, F_MH_DRAIN_FIRST},
                      nullptr);
    box->Add(f.EndAlignedGrid(S_MASH_TITLE_SPARGE), 0, false, 1);
    box->Add(f.GetLabeledHorzGroup(S_MASH_TITLE_FULL, {F_MH_FULL_VOLUME, F_MH_FULL_WATER}), 0,
             false, 1);
    box->Add(f.GetField(F_MH_NOTES, MASH_FILL_CELL), 1, true, 1);
    return box;
}

VSizer* QVMash::MashChooserFunc(wxWindow* parent, QData* mash, int)
{
    VSizerFactory f(parent, *mash);
    VSizer* box = VSizer::NewBoxSizer(1);
    box->AsSizer()->AddStretchSpacer(1);
    box->Add(f.GetButtonGroup({M_CHOOSER_NEW_MASH}, VButtonLine::Column, 0, VButtonLook::Icon), 0,
             false, 1);
    return box;
}

// ---- Refresh ------------------------------------------------------------------------------------

void QVMash::RefreshMashStepDialog(wxWindow* panel, QData* step, int changedFieldId)
{
    if (!step || !panel)
        return;
    step->EnableDlgField(panel, F_MS_STRIKE_TEMP, true);
    // The ratio and the infusion are two views of one amount of water.
    if (changedFieldId == F_MS_WATER_GRAIN)
        step->PutDlgField(panel, F_MS_INFUSION);
    if (changedFieldId == F_MS_INFUSION)
        step->PutDlgField(panel, F_MS_WATER_GRAIN);
    step->UpdateFieldUnits(*panel, F_MS_WATER_GRAIN);
    const int type = step->GetInt(F_MS_TYPE);
    step->SetFieldReadOnly(panel, F_MS_INFUSION, type == DECOCTION);  // a decoction adds none
    UpdateInfusionTemp(*step);
    step->EnableDlgField(panel, F_MS_STRIKE_TEMP, type == INFUSION);
    step->PutDlgField(panel, F_MS_STRIKE_TEMP);
}

void QVMash::RefreshMashDialog(wxWindow* panel, QData* mash, int)
{
    if (!mash || !panel)
        return;
    VListCtrl* list = StepList(*panel);
    wxWindow* remove = panel->FindWindow(M_MASH_DELETE_STEP);
    wxWindow* edit = panel->FindWindow(M_MASH_EDIT_STEP);
    if (list && remove && edit)
    {
        const bool selected = list->GetFirstSelectedIndex() >= 0;
        remove->Enable(selected);
        edit->Enable(selected);
        remove->Refresh();
        edit->Refresh();
    }
    // A full-volume mash is not sparged in batches; a batch-sparged one is not full volume.
    const bool full = mash->GetInt(F_MH_FULL_VOLUME) != 0;
    for (int id : {F_MH_BATCH_SPARGE, F_MH_BATCH_SHARE, F_MH_EVEN_BATCH, F_MH_DRAIN_FIRST})
        mash->EnableDlgField(panel, id, !full);
    const bool batch = mash->GetInt(F_MH_BATCH_SPARGE) != 0;
    for (int id : {F_MH_FULL_VOLUME, F_MH_FULL_WATER})
        mash->EnableDlgField(panel, id, full || !batch);
    QVMash::Recalculate(*mash);
    FillMashGraph(*mash, wxDynamicCast(panel->FindWindow(GRAPH_WINDOW), VGraph));
    if (list)
        list->Refresh();
}

void QVMash::RefreshMashChooser(wxWindow* panel, QData* mash, int changedFieldId)
{
    if (!mash || !panel || changedFieldId != VID_CHOOSER_LIST)
        return;
    // The chosen profile whole: nothing of the one shown before stays.
    if (VPanel* chooser = QVTableFrame::TakeChosen(panel, *mash, {}))
        chooser->UpdateData(/*save=*/false);
}

// ---- Step commands ------------------------------------------------------------------------------

bool QVMash::AddMashStep(int command, wxWindow& panel, QData& mash)
{
    QDb* db = mash.GetDb();
    QData steps(db, mash.GetObject(F_MH_STEPS));
    if (!db || !steps.IsTable())
        return false;
    QData step(db, db->New(RT_MASH_STEP));
    CopyMashValues(mash, step);
    step.SetDouble(F_MS_WATER_BEFORE, mash.GetDouble(F_MH_TOTAL_WATER));
    const int count = steps.TGetSize();
    const double last = count > 0 ? QData(db, steps.TGetItem(count - 1)).GetDouble(F_MS_TEMP) : 0.0;
    step.SetDouble(F_MS_PREV_TEMP, last);
    const double mashIn = mash.GetDouble(F_MH_MASH_IN);
    step.SetDouble(F_MS_MASH_IN, count == 0 && !IsZero(mashIn) ? mashIn : 0.0);
    if (count == 0 && mash.GetInt(F_MH_FULL_VOLUME))
        step.SetDouble(F_MS_INFUSION, mash.GetDouble(F_MH_FULL_WATER));
    if (!EditStep(panel, step))
    {
        step.Free();
        return true;
    }
    steps.TAdd(step.GetId());
    if (VListCtrl* list = StepList(panel))
        ShowSteps(panel, mash, *list, steps.TGetSize() - 1, command);
    else
        RefreshMashDialog(&panel, &mash, command);
    return true;
}

bool QVMash::DeleteMashStep(int command, wxWindow& panel, QData& mash)
{
    return OnSelectedStep(panel, mash, command,
                          [](QData& steps, int row)
                          {
                              steps.TDeleteItem(row);
                              return row > 0 ? row - 1 : -1;
                          });
}

bool QVMash::EditMashStep(int command, wxWindow& panel, QData& mash)
{
    return OnSelectedStep(panel, mash, command,
                          [&](QData& steps, int row)
                          {
                              QVMash::Recalculate(mash);  // the step starts from the mash
                              QData step(mash.GetDb(), steps.TGetItem(row));
                              if (step.IsValid())
                                  EditStep(panel, step);
                              return row;
                          });
}

bool QVMash::MashStepUpDown(int command, wxWindow& panel, QData& mash)
{
    const bool up = command == M_MASH_STEP_UP;
    return OnSelectedStep(panel, mash, command,
                          [up](QData& steps, int row)
                          {
                              // The first step cannot go up, nor the last down.
                              if ((up && row == 0) || (!up && row >= steps.TGetSize() - 1))
                                  return row;
                              const int id = steps.TGetItem(row);
                              const int to = up ? row - 1 : row + 1;
                              steps.TUnlinkItem(row);
                              steps.TInsertAt(to, id);
                              return to;
                          });
}

bool QVMash::ChooserCreateMash(int, wxWindow& panel, QData& mash)
{
    return QVTableFrame::ChooserCreate(RT_MASH, panel, mash);
}

bool QVMash::ChooserPlugin(int command, wxWindow& panel, QData& mash)
{
    return QVTableFrame::ChooserPlugin(command, panel, mash);
}
