// The Mash tab's step commands on the recipe's own mash: editing and deleting a step and moving
// one up or down. The steps belong to the mash's step table; the list and the tab follow each
// change.
#include "Editor/QVEditorProfiles.h"

#include "Editor/QVEditorList.h"
#include "QData.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Recipe/QVRecipeTemplates.h"
#include "VListCtrl.h"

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

// The list rebuilt with the step at `index` selected, then the tab brought up to date.
void ShowSteps(wxWindow& panel, QData& recipe, VListCtrl& list, QData& steps, int index)
{
    list.UpdateList();
    if (index >= 0 && index < steps.TGetSize())
        list.SelectKey(steps.TGetItem(index), /*exclusive=*/true);
    const VRefreshCalcFunc refresh =
        QVRecipeTemplates::Services().functions[size_t(QVRecipeFn::RefreshMashDialog)].refresh;
    if (refresh)
        refresh(&panel, &recipe, 0);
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
}  // namespace

bool QVEditorProfiles::DeleteMashStep(int, wxWindow& panel, QData& recipe)
{
    StepSelection s;
    if (!FindSelectedStep(panel, recipe, s))
        return false;
    if (s.index < 0)
        return true;
    s.steps.TDeleteItem(s.index);  // frees the step
    ShowSteps(panel, recipe, *s.list, s.steps, s.index - 1);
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
    ShowSteps(panel, recipe, *s.list, s.steps, target);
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
    wxString title;
    QGetRes()->GetMenuName(RT_MASH_STEP, title);
    step.DoModalEdit(&panel, RT_MASH_STEP, title, nullptr, /*closeOnly=*/false);
    ShowSteps(panel, recipe, *s.list, s.steps, s.index);  // whatever the answer
    return true;
}
