// The editor's binding of the recipe tools, standing in for it in the tools' window tests (the
// editor is a floor above them): the tools' layouts, refreshes and commands go into the recipe's
// templates at each declaration of the recipe while a world holds a RecipeToolBindings.
#pragma once

#include "QVResIds.h"
#include "Recipe/QVRecipeTemplates.h"
#include "RecipeTools/QVRecipeTools.h"

inline void BindRecipeTools(VDialogTemplate& form)
{
    using T = QVRecipeTools;
    const struct
    {
        int templateId;
        VSizerFunc layout;
        VRefreshCalcFunc refresh;
    } pages[] = {
        {M_ADJUST_GRAVITY, &T::RecipeOGSizerFunc, &T::RefreshOGDialog},
        {M_ADJUST_BITTERNESS, &T::RecipeBitternessSizerFunc, &T::RefreshBitternessDialog},
        {M_ADJUST_COLOR, &T::RecipeColorSizerFunc, &T::RefreshColorDialog},
        {M_SCALE_RECIPE, &T::RecipeScaleSizerFunc, &T::RefreshScaleDialog},
        {M_CONVERT_RECIPE, &T::RecipeConvertSizerFunc, &T::RefreshConvertDialog},
        {M_R_PH_ADJUST, &T::RecipePHAdjustSizer, &T::RefreshPHAdjust},
        {M_GRAIN_PERCENT, &T::GrainAdjSizerFunc, nullptr},
        {M_HOP_IBU, &T::HopAdjSizerFunc, nullptr},
        {S_R_FORM_WATER, &T::WaterProfileSizer, nullptr},
        {M_R_WATER_MATCH, &T::WaterMatchSizer, nullptr},
    };
    const struct
    {
        int templateId;
        int controlId;
        VCommandFunc command;
    } commands[] = {
        {S_R_FORM_MASH, M_R_PH_ADJUST, &T::DoPHAdjust},
        {S_R_FORM_MASH, M_R_PH_ADJUST_SPARGE, &T::DoPHAdjust},
        {M_CONVERT_RECIPE, F_R_BASE_GRAIN_NAME, &T::ChooseBaseGrain},
        {M_CONVERT_RECIPE, M_R_EDIT_BASE_GRAIN, &T::EditBaseGrain},
        {S_R_FORM_WATER, M_R_EDIT_INGREDIENT, &T::EditWaterIngredient},
        {S_R_FORM_WATER, F_R_INGREDIENTS, &T::EditWaterIngredient},
        {S_R_FORM_WATER, M_R_ADD_AGENT, &T::AddRecipeAgentMisc},
        {S_R_FORM_WATER, M_R_DELETE_AGENT, &T::DeleteMiscIngredient},
        {S_R_FORM_WATER, M_R_EDIT_AGENT, &T::EditMiscIngredient},
        {S_R_FORM_WATER, F_R_MISCING, &T::EditMiscIngredient},
        {S_R_FORM_WATER, M_R_WATER_MATCH, &T::MatchWaterHandler},
        {M_R_WATER_MATCH, M_R_CHOOSE_TARGET, &T::ChooseTargetWater},
    };
    for (const auto& page : pages)
        if (page.templateId == form.GetId())
        {
            form.SetSizerFunc(page.layout);
            form.SetRefreshCalcFunc(page.refresh);
        }
    for (const auto& row : commands)
        if (row.templateId == form.GetId())
            form.AddHandler(row.controlId, row.command);
}

// Holds the stand-in binding while it lives; the recipe must be declared after it is made.
struct RecipeToolBindings
{
    RecipeToolBindings() { QVRecipeTemplates::Hooks().bindFunctions.Set(&BindRecipeTools); }
    ~RecipeToolBindings() { QVRecipeTemplates::Hooks().bindFunctions.Set(nullptr); }
};
