// The Mash tab's step commands on the recipe's own mash: adding, editing and deleting a step and
// moving one up or down. The steps belong to the mash's step table; the list and the tab follow
// each change.
#include "Editor/QVEditorProfiles.h"

#include "Editor/QVEditorList.h"
#include "Editor/QVRecipeEditor.h"
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Tables/QVMash.h"
#include "VListCtrl.h"
#include "VLocale.h"

namespace
{
// The steps of the recipe's mash; an invalid handle when the recipe or its mash has none.
QData MashSteps(QData& recipe)
{
    if (!recipe.IsValid())
        return QData();
    QData mash(recipe.GetDb(), recipe.GetObject(F_R_MASH));
    QData steps(recipe.GetDb(), mash.IsValid() ? mash.GetObject(F_MH_STEPS) : 0);
    return steps.IsValid() && steps.IsTable() ? steps : QData();
}

// The list (when the page has it) rebuilt with the step at `index` selected, then the tab
// brought up to date.
void ShowSteps(wxWindow& panel, QData& recipe, VListCtrl* list, QData& steps, int index)
{
    if (list)
    {
        list->UpdateList();
        if (index >= 0 && index < steps.TGetSize())
            list->SelectKey(steps.TGetItem(index), /*exclusive=*/true);
    }
    QVRecipeEditor::RefreshMashDialog(&panel, &recipe, 0);
}
// What a step command works on: the tab's list 8059, the mash's steps and the table index of the
// selected step (-1 for none). False when the page has no list or the recipe no steps.
struct StepSelection
{
    VListCtrl* list = nullptr;
    QData steps;
    int index = -1;
};

bool FindSelectedStep(wxWindow& panel, QData& recipe, StepSelection& s)
{
    s.list = QVEditorList::FindList(panel, F_R_MASH_STEPS);
    s.steps = MashSteps(recipe);
    if (!s.list || !s.steps.IsValid())
        return false;
    s.index = s.steps.TIdToIndex(s.list->GetFirstSelectedKey());
    return true;
}

// A step edited in its own form, titled with the step type's menu name; true for OK.
bool EditStepForm(wxWindow& panel, QData& step)
{
    wxString title;
    QGetRes()->GetMenuName(RT_MASH_STEP, title);
    return step.DoModalEdit(&panel, RT_MASH_STEP, title, nullptr, /*closeOnly=*/false);
}

// A new step carries what its form needs to work out its strike temperature without the mash:
// the mash's tun and grain values, the grain weight and the water already in the mash, the
// temperature it starts from, and for the first step the mash-in addition.
void PresetNewStep(QData& recipe, QData& mash, QData& steps, QData& step)
{
    QVMash::CopyMashValues(mash, step);  // grain weight, tun heat, volume, temperatures, weight
    step.SetDouble(F_MS_GRAIN_WEIGHT, recipe.GetDouble(F_R_MASH_GRAIN_WEIGHT));
    // The water in the mash before the step is the mash's water so far, as the mash form's own
    // add command has it (not the tun's volume: the strike temperature would be wrong).
    step.SetDouble(F_MS_WATER_BEFORE, recipe.GetDouble(F_R_MASH_TOTAL_WATER));
    const int count = steps.TGetSize();
    QData last(recipe.GetDb(), count > 0 ? steps.TGetItem(count - 1) : 0);
    step.SetDouble(F_MS_PREV_TEMP, last.IsValid() ? last.GetDouble(F_MS_TEMP) : 0.0);
    const double mashIn = mash.GetDouble(F_MH_MASH_IN);
    step.SetDouble(F_MS_MASH_IN, count == 0 && !IsZero(mashIn) ? mashIn : 0.0);
}
}  // namespace

bool QVEditorProfiles::AddMashStep(int, wxWindow& panel, QData& recipe)
{
    QDb* db = recipe.IsValid() ? recipe.GetDb() : nullptr;
    QData mash(db, db ? recipe.GetObject(F_R_MASH) : 0);
    QData steps(db, mash.IsValid() ? mash.GetObject(F_MH_STEPS) : 0);
    if (!steps.IsValid() || !steps.IsTable())
        return false;
    QData step(db, db->New(RT_MASH_STEP));
    PresetNewStep(recipe, mash, steps, step);
    if (!EditStepForm(panel, step))
    {
        step.Free();
        return true;
    }
    steps.TAdd(step.GetId());
    ShowSteps(panel, recipe, QVEditorList::FindList(panel, F_R_MASH_STEPS), steps,
              steps.TGetSize() - 1);
    return true;
}

bool QVEditorProfiles::DeleteMashStep(int, wxWindow& panel, QData& recipe)
{
    StepSelection s;
    if (!FindSelectedStep(panel, recipe, s))
        return false;
    if (s.index < 0)
        return true;
    s.steps.TDeleteItem(s.index);  // frees the step
    ShowSteps(panel, recipe, s.list, s.steps, s.index - 1);
    return true;
}

bool QVEditorProfiles::MashStepUpDown(int command, wxWindow& panel, QData& recipe)
{
    StepSelection s;
    if (!FindSelectedStep(panel, recipe, s))
        return false;
    const int target = command == M_MASH_STEP_UP ? s.index - 1 : s.index + 1;
    if (s.index < 0 || target < 0 || target >= s.steps.TGetSize())
        return true;  // the first step up or the last down stays
    const int key = s.steps.TGetItem(s.index);
    s.steps.TUnlinkItem(s.index);
    s.steps.TInsertAt(target, key);
    ShowSteps(panel, recipe, s.list, s.steps, target);
    return true;
}

bool QVEditorProfiles::EditMashStep(int, wxWindow& panel, QData& recipe)
{
    StepSelection s;
    if (!FindSelectedStep(panel, recipe, s))
        return false;
    if (s.index < 0)
        return true;
    QData step(recipe.GetDb(), s.steps.TGetItem(s.index));
    EditStepForm(panel, step);
    ShowSteps(panel, recipe, s.list, s.steps, s.index);  // whatever the answer
    return true;
}
