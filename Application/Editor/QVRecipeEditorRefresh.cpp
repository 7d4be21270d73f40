// The refresh of the recipe editor's Design, Water and Water Details pages after a change, and
// the fields and tools that follow the recipe's type and lock.
#include "Editor/QVEditorRules.h"
#include "Editor/QVRecipeEditor.h"
#include "Editor/QVRecipeUndoList.h"

#include "QData.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "VListCtrl.h"
#include "VToolbar.h"

#include <algorithm>
#include <iterator>

namespace
{
// The fields a recipe without a mash cannot use.
const int MashFields[] = {
    F_R_MASH_NAME,           F_R_EFFICIENCY,           M_R_EDIT_MASH,       F_R_EQUIP_ADJUST,
    F_R_DUP_MASH_EFFICIENCY, F_R_EST_MASH_EFFICIENCY,  F_R_MASH_EFFICIENCY, F_R_TUN_VOL,
    F_R_MASH_GRAIN_WEIGHT,   F_R_MASH_WATER_AVAILABLE, F_R_SPARGE_VOLUME,   F_R_TUN_VOL_NEEDED,
    F_R_TUN_DEADSPACE,       F_R_MASH_ADDITION,        F_R_GRAIN_ABSORB,    F_R_MASH_TOTAL_WATER};
const int SecondaryFields[] = {F_R_OG_SECONDARY, F_R_SECONDARY_AGE, F_R_SECONDARY_TEMP,
                               F_R_SECONDARY_END_TEMP};
const int TertiaryFields[] = {F_R_TERTIARY_AGE, F_R_TERTIARY_TEMP, F_R_TERTIARY_END_TEMP};
// The end temperatures that reading older data sets to the start temperatures unless the aging
// profile is marked as having its own.
const int AgeEndTemperatures[] = {F_R_PRIMARY_END_TEMP, F_R_SECONDARY_END_TEMP,
                                  F_R_TERTIARY_END_TEMP};
const int Sliders[] = {F_R_OG_SLIDER, F_R_IBU_SLIDER, F_R_COLOR_SLIDER, F_R_ABV_SLIDER};
// The tools that only a beer has: conversion between all grain and extract, and bitterness.
const int BeerTools[] = {M_CONVERT_RECIPE, M_ADJUST_BITTERNESS};

bool IsLocked(QData& recipe)
{
    return recipe.GetInt(F_R_LOCKED) == 1;
}

// Enables the field's control, label and units where the page holds the control.
template <size_t N> void EnableFields(wxWindow& page, QData& recipe, const int (&ids)[N], bool on)
{
    for (int id : ids)
        if (page.FindWindow(id))
            recipe.EnableDlgField(&page, id, on);
}

void RedisplayList(wxWindow& page, int listId)
{
    if (VListCtrl* list = dynamic_cast<VListCtrl*>(page.FindWindow(listId)))
        list->UpdateListWithSelections();
}

// The boil size is typed unless the equipment calculates it; then the control shows the result.
// Never enabled on a locked recipe: the page's lock is applied once and would not take it back.
void ApplyBoilSize(wxWindow& page, QData& recipe)
{
    if (!page.FindWindow(F_R_BOIL_SIZE))
        return;
    const bool calculated = recipe.GetInt(F_R_CALC_BOIL) != 0;
    recipe.EnableDlgField(&page, F_R_BOIL_SIZE, !calculated && !IsLocked(recipe));
    if (calculated)
        recipe.PutDlgField(&page, F_R_BOIL_SIZE);
}

// A beverage other than beer keeps or takes a wine-glass swatch; a beer goes back to its colour.
void ApplyTypeSwatch(QData& recipe)
{
    QData style(recipe.GetDb(), recipe.GetObject(F_R_STYLE));
    const bool styled = style.IsValid();
    recipe.SetInt(F_R_GLASS_SWATCH,
                  QVEditorRules::SwatchAfterTypeChange(
                      recipe.GetInt(F_R_TYPE), recipe.GetInt(F_R_GLASS_SWATCH),
                      styled ? style.GetInt(F_S_TYPE) : 0, styled ? style.GetInt(F_S_GLASS) : -1));
}

// An end temperature the brewer gave marks the recipe's aging profile as having its own end
// temperatures, as the aging form does: else reading the recipe back (its stored row, a file, the
// cloud) would set them to the start temperatures.
void MarkAgeEndTemperatures(QData& recipe, int fieldId)
{
    if (std::find(std::begin(AgeEndTemperatures), std::end(AgeEndTemperatures), fieldId) ==
        std::end(AgeEndTemperatures))
        return;
    QData profile(recipe.GetDb(), recipe.GetObject(F_R_AGE_PROFILE));
    if (profile.IsValid() && profile.HasField(F_AG_END_TEMPS_SET))
        profile.SetInt(F_AG_END_TEMPS_SET, 1);
}

void EnableUndoButton(wxWindow& page, QData& recipe)
{
    wxWindow* undo = page.FindWindow(M_R_UNDO_INGREDIENT);
    if (!undo)
        return;
    undo->Enable(!IsLocked(recipe) && QVRecipeUndoList::HasUndo(page, recipe));
}
}  // namespace

void QVRecipeEditor::RefreshRecipeDialog(wxWindow* window, QData* record, int fieldId)
{
    if (!window || !record || !record->IsValid())
        return;
    wxWindow& page = *window;
    QData& recipe = *record;
    MarkAgeEndTemperatures(recipe, fieldId);
    if (fieldId == F_R_INGREDIENTS)
    {
        UpdateRecipeFields(page, recipe);
        return;
    }
    if (fieldId == F_R_SPARGE_SALTS_TO_BOIL)
    {
        QVRecipe::UpdateSpargeSalts(&recipe, recipe.GetInt(F_R_SPARGE_SALTS_TO_BOIL) > 0);
        RedisplayList(page, F_R_MISCING);
    }
    if (fieldId == F_R_TYPE)
    {
        ApplyTypeSwatch(recipe);
        UpdateTabSizers(&page);
    }
    const bool locked = IsLocked(recipe);
    if (!locked)
        LockAllFields(&page, true);
    QVRecipe::Recalculate(recipe);
    if (!page.FindWindow(F_R_INGREDIENTS))
    {
        // The Water Details page: volumes only.
        ApplyBoilSize(page, recipe);
        if (locked)
            LockAllFields(&page, false);
        return;
    }
    RedisplayList(page, F_R_INGREDIENTS);
    ApplyBoilSize(page, recipe);
    EnableMashTab(&page, QVEditorRules::IsMashed(recipe.GetInt(F_R_TYPE)));
    RefreshGlassBitmap(&page, &recipe, F_R_EST_COLOR);
    EnableUndoButton(page, recipe);
    if (locked)
        LockAllFields(&page, false);
    UpdateRecipeFields(page, recipe);
}

bool QVRecipeEditor::UpdateRecipeFields(wxWindow& page, QData& recipe)
{
    const int type = recipe.GetInt(F_R_TYPE);
    const bool locked = IsLocked(recipe);
    EnableFields(page, recipe, MashFields, QVEditorRules::MashFieldsEnabled(type, locked));
    if (VToolbar* tools = dynamic_cast<VToolbar*>(page.FindWindow(TOOLBAR_ID)))
    {
        for (int id : BeerTools)
            tools->EnableTool(id, QVEditorRules::IsBeer(type));
        tools->Refresh();
    }
    const QVStageFields stages = QVEditorRules::StageFields(recipe.GetInt(F_R_STAGES), locked);
    EnableFields(page, recipe, SecondaryFields, stages.secondary);
    EnableFields(page, recipe, TertiaryFields, stages.tertiary);
    for (int id : Sliders)
        UpdateSlider(&page, id);
    return true;
}
