// The editor's scaling command: the brewer picks or edits the new equipment in a small dialog on
// the recipe; OK moves the recipe onto it (rebalanced on request) as one whole-recipe undo. Also
// its layout and refresh.
#include "RecipeTools/QVRecipeTools.h"

#include "Recipe/QVRecipe.h"
#include "QData.h"
#include "QOpts.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Recipe/QVRecipeAdjustCopy.h"
#include "Recipe/QVRecipeTemplates.h"
#include "Tables/QVEquip.h"
#include "VLocale.h"
#include "VMessageBox.h"
#include "VSizer.h"
#include "VSizerFactory.h"

namespace
{
constexpr int FIRST_UNBALANCED_TYPE = 3;  // cider, mead, wine and seltzer are never rebalanced
constexpr int ANSWER_NO = 8;              // of a Yes/No box

bool IsBeer(QData& recipe)
{
    const int type = recipe.GetInt(F_R_TYPE);
    return type >= 0 && type < FIRST_UNBALANCED_TYPE;
}

bool IsMashed(QData& recipe)
{
    const int type = recipe.GetInt(F_R_TYPE);
    return type == QVRecipe::PARTIAL_MASH || type == QVRecipe::ALL_GRAIN;
}

// The rebalance box shows the brewer's last choice for beer and is off for everything else.
void PresetRebalance(QData& recipe)
{
    const bool stored = QGetOpt() && QGetOpt()->GetInt(O_SCALE_REBALANCE) != 0;
    recipe.SetInt(F_R_REBALANCE, IsBeer(recipe) && stored ? 1 : 0);
}

// Only the batch and boil sizes of the same profile changed: the old profile with the new sizes,
// recalculated, equals the new one.
bool OnlySizesChanged(QData& own, QData& old)
{
    if (own.GetString(F_E_NAME) != old.GetString(F_E_NAME))
        return false;
    QVRecipeAdjustCopy resized(old);
    (*resized).SetDouble(F_E_BATCH_SIZE, own.GetDouble(F_E_BATCH_SIZE));
    (*resized).SetDouble(F_E_BOIL_SIZE, own.GetDouble(F_E_BOIL_SIZE));
    QVEquip::Recalculate(*resized);
    return own.IsEqual(*resized);
}

// The recipe on the new equipment: scaled from its old sizes, rebalanced when asked, one undo.
void ScaleOnto(wxWindow& panel, QData& recipe, QData& own, QData& old, int command)
{
    QVRecipeAdjustCopy target(own);
    own.Copy(old);
    QVRecipeAdjustCopy before(recipe);
    const bool rebalance = recipe.GetInt(F_R_REBALANCE) != 0;
    // The box is shown for beer only; another beverage leaves the brewer's choice as it was.
    if (IsBeer(recipe) && QGetOpt())
        QGetOpt()->SetInt(O_SCALE_REBALANCE, rebalance ? 1 : 0);
    QVRecipe::ScaleRecipe(recipe, *target, rebalance);
    QVRecipeTemplates::Hooks().addRecipeUndo(panel, *before, recipe, command);
}

// A boil that no longer gives the batch is said at once: the brewer chose the sizes just now.
void WarnOfAShortBoil(QData& recipe)
{
    if (IsZero(QVRecipe::BoilShortfall(recipe)))
        return;
    wxString postBoil, batch;
    recipe.GetField(F_R_POST_BOIL_VOLUME, postBoil, QV_TEXT_UNITS);
    recipe.GetField(F_R_BATCH_SIZE_SHOWN, batch, QV_TEXT_UNITS);
    VHtmlMessageBox(wxString::Format(QGetRes()->GetString(S_SCALE_SHORT_BOIL), postBoil, batch),
                    wxT("QuillVane"), wxOK, nullptr, VTextCellSize(60, 18));
}
}  // namespace

bool QVRecipeTools::DoScaleRecipe(int command, wxWindow& panel, QData& recipe)
{
    wxString title;
    QGetRes()->GetShortMenuName(command, title);
    recipe.SetDouble(F_R_NEW_BATCH_SIZE, recipe.GetDouble(F_R_BATCH_SIZE_SHOWN));
    recipe.SetDouble(F_R_NEW_EFFICIENCY, recipe.GetDouble(F_R_EFFICIENCY));
    recipe.SetDouble(F_R_NEW_BOIL_SIZE, recipe.GetDouble(F_R_BOIL_SIZE));
    QData own(recipe.GetDb(), recipe.GetObject(F_R_EQUIPMENT));
    QVRecipeAdjustCopy old(own);
    PresetRebalance(recipe);
    if (!recipe.DoModalEdit(&panel, command, title, nullptr, false))
        return true;
    QVEquip::Recalculate(own);  // a boil size worked out from the batch size follows the new one
    if (own.IsEqual(*old))
    {
        QVRecipeTemplates::Hooks().pushDataAllTabs(panel, recipe);
        return true;
    }
    if (OnlySizesChanged(own, *old) &&
        VHtmlMessageBox(QGetRes()->GetString(S_SCALE_SIZES_ONLY), wxT("QuillVane"), wxYES | wxNO,
                        nullptr, VTextCellSize(60, 18)) == ANSWER_NO)
    {
        own.Copy(*old);
        QVRecipeTemplates::Hooks().pushDataAllTabs(panel, recipe);
        return true;
    }
    ScaleOnto(panel, recipe, own, *old, command);
    QVRecipeTemplates::Hooks().pushDataAllTabs(panel, recipe);
    WarnOfAShortBoil(recipe);
    return true;
}

VSizer* QVRecipeTools::RecipeScaleSizerFunc(wxWindow* parent, QData* recipe, int)
{
    VSizerFactory f(parent, *recipe);
    VSizer* column = VSizer::NewBoxSizer(0);
    VSizer* settings = VSizer::NewStaticBoxSizer(parent, 0, QGetRes()->GetString(S_SCALE_NEW_BOX));
    wxWindow* box = settings->GetStaticBox(parent);
    VSizer* equipment = VSizer::NewBoxSizer(1);
    equipment->Add(f.GetField(F_R_EQUIPMENT_NAME, 0, box), 0, false, 1);
    equipment->Add(f.GetMiniButtonGroup({M_EDIT_EQUIPMENT}, 1, box), 0, false, 1);
    settings->Add(equipment, 0, false, 1);
    settings->Add(f.GetField(F_R_BATCH_SIZE, 0, box), 0, false, 1);
    // A boil size the equipment does not work out from the batch size is the brewer's to set.
    if (recipe->GetInt(F_R_CALC_BOIL) == 0)
        settings->Add(f.GetField(F_R_BOIL_SIZE, 0, box), 0, false, 1);
    if (IsMashed(*recipe))
        settings->Add(f.GetField(F_R_EFFICIENCY, 0, box), 0, false, 1);
    // The box was preset before the dialog opened; a later layout (after a new equipment) keeps
    // what the brewer set.
    if (IsBeer(*recipe))
        settings->Add(f.GetField(F_R_REBALANCE, 0, box), 0, false, 1);
    column->Add(settings, 0, true, 1);
    VSizer* was = VSizer::NewStaticBoxSizer(parent, 0, QGetRes()->GetString(S_SCALE_BEFORE_BOX));
    box = was->GetStaticBox(parent);
    was->Add(f.GetField(F_R_NEW_BATCH_SIZE, QFMT_READONLY, box), 0, false, 1);
    if (IsMashed(*recipe))
        was->Add(f.GetField(F_R_NEW_EFFICIENCY, QFMT_READONLY, box), 0, false, 1);
    column->Add(was, 0, true, 1);
    return column;
}

void QVRecipeTools::RefreshScaleDialog(wxWindow*, QData* recipe, int)
{
    QVRecipe::Recalculate(*recipe);
}
