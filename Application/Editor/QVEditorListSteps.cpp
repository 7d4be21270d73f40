// The amount and time steps of the selected ingredient: the step options by ingredient kind, the
// times by use, and the field each step changes, whose value before it the undo record keeps.
#include "Editor/QVEditorList.h"

#include "Editor/QVRecipeUndoList.h"
#include "QData.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "Recipe/QVRecipeUndo.h"
#include "Tables/QVGrain.h"
#include "Tables/QVHops.h"
#include "Tables/QVMisc.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VPanel.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// Cutoff below which a stepped amount counts as none, because repeated fractional steps in
// floating point can leave a tiny remainder instead of 0.
constexpr double NEARLY_ZERO = 0.0001;
constexpr double HOP_BOIL_STEP = 5, DRY_HOP_STEP = 1, EXTRACT_BOIL_STEP = 5;
constexpr double MISC_LONG_STEP = 5, MISC_SHORT_STEP = 1;

// The selected ingredient of list 7182 that a step changes, after its undo record went on the
// list with the value before the step, which the undo puts back; an invalid handle when none is
// selected.
QData StepTarget(int command, wxWindow& panel, QData& recipe, VListCtrl*& list)
{
    list = QVEditorList::FindList(panel, F_R_INGREDIENTS);
    // A missing list and a list with no selection both end as key 0, so callers need only test the
    // returned handle.
    const int key = list ? list->GetFirstSelectedKey() : 0;
    QData ingredient = key > 0 ? QData(recipe.GetDb(), key) : QData();
    if (!ingredient.IsValid())
        return ingredient;
    // The record is filled before the caller writes to the ingredient; once the step is applied,
    // the old value could no longer be read here.
    auto record = std::make_unique<QVRecipeUndo>(command, recipe.GetDb());
    record->m_itemId = key;
    record->m_savedRow = int(list->GetFirstSelectedIndex());
    const int field = QVEditorList::StepField(command, ingredient);
    // For an ingredient without a time to step the record is still added, but with m_savedValues
    // empty.
    if (field != 0)
        record->m_savedValues.push_back(ingredient.GetDouble(field));
    // Ownership passes to the undo list only when it accepts the record; otherwise the unique_ptr
    // deletes it here, and the step itself still goes ahead.
    if (QVRecipeUndoList::AddToUndoList(recipe, panel, record.get()))
        record.release();
    return ingredient;
}

void ShowStepped(wxWindow& panel, QData& recipe, VListCtrl& list, int ingredientId)
{
    QVEditorList::UpdateIngredientList(&panel, recipe);
    // Selected after the rebuild and exclusively: with several rows selected, only the first was
    // stepped, and only that one stays selected.
    list.SelectKey(ingredientId, /*exclusive=*/true);
    if (auto* page = dynamic_cast<VPanel*>(&panel))
        page->SetNextFocus(F_R_INGREDIENTS);
}
}  // namespace

double QVEditorList::AmountStep(int recordType)
{
    int option = 0;
    switch (recordType)
    {
    case RT_HOPS:
        option = O_STEP_HOPS;
        break;
    case RT_GRAIN:
        option = O_STEP_GRAIN;
        break;
    case RT_MISC:
        option = O_STEP_MISC;
        break;
    case RT_WATER:
        option = O_STEP_WATER;
        break;
    case RT_YEAST:
        option = O_STEP_YEAST;
        break;
    default:
        return 1;
    }
    // Without an options object the step falls back to 1, as for other record types.
    return QGetOpt() ? QGetOpt()->GetDouble(option) : 1;
}

double QVEditorList::Stepped(double value, double step, int direction)
{
    const double stepped = value + step * direction;
    // Going down from 2 by 5 gives -3 and so 0; from 0.10001 by 0.1 it leaves about 0.00001, which
    // also becomes 0.
    return stepped < 0 || std::fabs(stepped) < NEARLY_ZERO ? 0 : stepped;
}

QVTimeStep QVEditorList::TimeStepOf(QData& ingredient)
{
    switch (ingredient.GetType())
    {
    case RT_HOPS:
        if (ingredient.GetInt(F_H_USE) == QVHops::USE_DRY)
            return {F_H_DRY_TIME, DRY_HOP_STEP};
        return {F_H_TIME, HOP_BOIL_STEP};
    case RT_GRAIN:
    {
        const int type = ingredient.GetInt(F_G_TYPE);
        if (type == QVGrain::EXTRACT || type == QVGrain::DRY_EXTRACT)
            return {F_G_BOIL_TIME, EXTRACT_BOIL_STEP};
        // Other grain types return field 0, which callers must test before reading or writing a
        // time.
        return {};
    }
    case RT_MISC:
    {
        const int use = ingredient.GetInt(F_M_USE);
        const bool long_ =
            use == QVMisc::USE_BOIL || use == QVMisc::USE_MASH || use == QVMisc::USE_WHIRLPOOL;
        return {F_M_TIME, long_ ? MISC_LONG_STEP : MISC_SHORT_STEP};
    }
    default:
        return {};
    }
}

// Must name the same field that IncRecipeAmt and IncRecipeTime write, since StepTarget saves the
// old value through it; a mismatch would make undo restore the wrong field.
int QVEditorList::StepField(int command, QData& ingredient)
{
    if (command == M_R_AMOUNT_UP || command == M_R_AMOUNT_DOWN)
        return F_ING_AMOUNT;
    return TimeStepOf(ingredient).field;
}

bool QVEditorList::IncRecipeAmt(int command, wxWindow& panel, QData& recipe)
{
    VListCtrl* list = nullptr;
    QData ingredient = StepTarget(command, panel, recipe, list);
    if (!ingredient.IsValid())
        return false;
    // Any command other than the up command counts as down.
    const int direction = command == M_R_AMOUNT_UP ? 1 : -1;
    ingredient.SetDouble(F_ING_AMOUNT, Stepped(ingredient.GetDouble(F_ING_AMOUNT),
                                               AmountStep(ingredient.GetType()), direction));
    ShowStepped(panel, recipe, *list, ingredient.GetId());
    return true;
}

bool QVEditorList::IncRecipeTime(int command, wxWindow& panel, QData& recipe)
{
    VListCtrl* list = nullptr;
    QData ingredient = StepTarget(command, panel, recipe, list);
    if (!ingredient.IsValid())
        return false;
    const QVTimeStep time = TimeStepOf(ingredient);
    // A grain without a boil time passes this test and still gets the refresh below, with no value
    // changed.
    if (time.field == 0 && ingredient.GetType() != RT_GRAIN)
        return true;  // waters and yeasts have no time to step
    if (time.field != 0)
    {
        const int direction = command == M_R_TIME_UP ? 1 : -1;
        const double value = ingredient.GetDouble(time.field) + time.step * direction;
        // A time of 3 stepped down by 5 stops at 0, so stepping up again gives 5, not 3.
        ingredient.SetDouble(time.field, std::max(value, 0.0));
    }
    ShowStepped(panel, recipe, *list, ingredient.GetId());
    return true;
}
