// The pH adjust tool of the recipe editor's mash page: a dialog on the recipe itself in which the
// brewer sets the target pH and the acid, after which the acid items of the ingredient list are
// replaced (from the estimated pH) or added to (from a measured pH). No undo record is made.
#include "RecipeTools/QVRecipeTools.h"

#include "Recipe/QVRecipe.h"
#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Recipe/QVRecipeTemplates.h"
#include "VLocale.h"
#include "VMessageBox.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"
#include "VUnits.h"

namespace
{
// From a measured pH the new acids go on top of those listed: the brewer confirms first.
bool ConfirmAddingToAcids(wxWindow& panel)
{
    return VHtmlMessageBox(QGetRes()->GetString(S_PH_ADD_TO_ACIDS), wxT("QuillVane"), wxYES_NO,
                           &panel, VTextCellSize(60, 18)) == wxYES;
}

// The acid items that bring the mash (and the sparge water, when there is one) to the target.
void AddPHAcids(QData& recipe, bool replace)
{
    QData ingredients(recipe.GetDb(), recipe.GetObject(F_R_INGREDIENTS));
    if (replace)
        QVRecipe::RemoveAcids(recipe, ingredients);
    if (recipe.GetInt(F_R_ACID) == ACID_MALT)
    {
        const double grams = QVRecipe::PhAcidMaltAmt(recipe);
        QVRecipe::AddAcidMalt(recipe, ingredients, QConvertUnits(grams, QU_G, QU_OZ));
        return;
    }
    const double sparge = recipe.GetDouble(F_R_SPARGE_VOLUME);
    wxString name;
    recipe.GetField(F_R_ACID, name, 0);
    QVRecipe::AddAcid(recipe, ingredients, name, QVRecipe::PHAcidAmount(recipe, false, false),
                      true);
    if (sparge > 0 && !IsZero(sparge))
        QVRecipe::AddAcid(recipe, ingredients, name, QVRecipe::PHAcidAmount(recipe, true, false),
                          false);
}
}  // namespace

bool QVRecipeTools::DoPHAdjust(int command, wxWindow& panel, QData& recipe)
{
    const bool estimated = command == M_R_PH_ADJUST;
    const double mashPH = recipe.GetDouble(F_R_MASH_PH);
    const int marker = recipe.GetInt(F_R_GRAIN_USES_SET);
    if (estimated)
        recipe.SetDouble(F_R_MASH_PH, recipe.GetDouble(F_R_EST_MASH_PH));
    // The dialog's layout learns the mode from the borrowed marker.
    recipe.SetInt(F_R_GRAIN_USES_SET, command);
    if (recipe.DoModalEdit(&panel, M_R_PH_ADJUST, QGetRes()->GetString(S_PH_ADJUST_TITLE), nullptr,
                           false) &&
        (estimated || ConfirmAddingToAcids(panel)))
    {
        AddPHAcids(recipe, estimated);
        recipe.PutDlgField(&panel, F_R_TARGET_PH);
    }
    if (estimated)
        recipe.SetDouble(F_R_MASH_PH, mashPH);
    recipe.SetInt(F_R_GRAIN_USES_SET, marker);
    QVRecipeTemplates::Hooks().refreshMashDialog(&panel, &recipe, 0);
    if (VPanel* vpanel = dynamic_cast<VPanel*>(&panel))
        vpanel->UpdateData(false);
    return true;
}

VSizer* QVRecipeTools::RecipePHAdjustSizer(wxWindow* parent, QData* recipe, int)
{
    VSizerFactory f(parent, *recipe);
    const int start =
        recipe->GetInt(F_R_GRAIN_USES_SET) == M_R_PH_ADJUST ? F_R_EST_MASH_PH : F_R_MASH_PH;
    VSizer* column = VSizer::NewBoxSizer(0);
    column->Add(f.GetLabeledGroup(S_PH_START_BOX, {start, F_R_TARGET_PH}, nullptr, false), 0, true,
                1);
    column->Add(f.GetLabeledGroup(S_PH_ACID_BOX, {F_R_ACID, F_R_ACID_CONCENTRATION, F_R_ACID_MODEL},
                                  nullptr, false),
                0, true, 1);
    column->Add(
        f.GetLabeledGroup(S_PH_AMOUNTS_BOX, {F_R_MASH_ACID, F_R_SPARGE_ACID}, nullptr, false), 0,
        true, 1);
    column->Add(f.GetTextGroup({S_PH_ADJUST_NOTE}, 0), 0, true, 1);
    return column;
}

void QVRecipeTools::RefreshPHAdjust(wxWindow* panel, QData* recipe, int field)
{
    if (field != F_R_ACID)
        return;
    const double concentration = UsualAcidStrength(recipe->GetInt(F_R_ACID));
    if (concentration <= 0)
        return;
    recipe->SetDouble(F_R_ACID_CONCENTRATION, concentration);
    recipe->PutDlgField(panel, F_R_ACID_CONCENTRATION);
}
