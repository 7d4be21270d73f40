// The editor's conversion command: the target type, equipment, efficiency and base fermentable
// are chosen on a copy of the recipe; OK converts the recipe itself as one whole-recipe undo and
// remembers the base for the next conversion. Also the dialog's layout, refresh and handlers.
#include "RecipeTools/QVRecipeTools.h"

#include "Recipe/QVRecipe.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Recipe/QVRecipeAdjustCopy.h"
#include "Recipe/QVRecipeTemplates.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"

namespace
{
constexpr double CHOOSER_VOLUME = 640;  // fl oz: the batch the chooser shows amounts for

// The option that remembers the base fermentable of conversions to `target`.
int BaseOption(int target)
{
    return target == QVRecipe::ALL_GRAIN ? O_CONVERT_BASE_GRAIN : O_CONVERT_BASE_EXTRACT;
}

// Going down from all grain, or up from extract or partial mash, with the base last used that
// way when the Grain table still has it; other beverages keep their type and base.
void PresetTarget(QData& recipe, QData& dialog)
{
    const int type = recipe.GetInt(F_R_TYPE);
    if (type < QVRecipe::EXTRACT_RECIPE || type > QVRecipe::ALL_GRAIN)
        return;
    const int target = type == QVRecipe::ALL_GRAIN ? QVRecipe::EXTRACT_RECIPE : QVRecipe::ALL_GRAIN;
    dialog.SetInt(F_R_TYPE, target);
    const wxString name = QGetOpt() ? QGetOpt()->GetString(BaseOption(target)) : wxString();
    if (name.empty())
        return;
    if (const int found = QVRecipe::FindExactGrain(recipe, name.wc_str()))
        QData(dialog.GetDb(), dialog.GetObject(F_R_BASE_GRAIN)).Copy(found);
}

void ShowAgain(wxWindow& panel)
{
    if (VPanel* vpanel = dynamic_cast<VPanel*>(&panel))
        vpanel->UpdateData(false);
}
}  // namespace

bool QVRecipeTools::DoConvertRecipe(int command, wxWindow& panel, QData& recipe)
{
    wxString title;
    QGetRes()->GetShortMenuName(command, title);
    QVRecipeAdjustCopy dialog(recipe);
    (*dialog).SetDouble(F_R_NEW_EFFICIENCY, recipe.GetDouble(F_R_EFFICIENCY));
    (*dialog).SetInt(F_R_TYPE_BEFORE, recipe.GetInt(F_R_TYPE));
    PresetTarget(recipe, *dialog);
    QVRecipeAdjustCopy before(recipe);
    if (!(*dialog).DoModalEdit(&panel, command, title, nullptr, false))
        return true;
    QDb* db = recipe.GetDb();
    QData equipment(db, (*dialog).GetObject(F_R_EQUIPMENT));
    QData base(db, (*dialog).GetObject(F_R_BASE_GRAIN));
    const int target = (*dialog).GetInt(F_R_TYPE);
    QVRecipe::ConvertRecipe(recipe, target, equipment, base, (*dialog).GetDouble(F_R_EFFICIENCY));
    // The conversion may have made the wheat extract the base; that is the one remembered.
    if (QGetOpt())
        QGetOpt()->SetString(BaseOption(target), base.GetString(F_G_NAME));
    QVRecipeTemplates::Hooks().addRecipeUndo(panel, *before, recipe, command);
    QVRecipeTemplates::Hooks().pushDataAllTabs(panel, recipe);
    return true;
}

VSizer* QVRecipeTools::RecipeConvertSizerFunc(wxWindow* parent, QData* recipe, int)
{
    VSizerFactory f(parent, *recipe);
    VSizer* column = VSizer::NewBoxSizer(0);
    f.BeginGrid(4, 1, /*aligned=*/true);  // four rows of label and control
    // The type list offers the three beer types only.
    const std::vector<int> targetFlags = {QFMT_SPIN, 0, 0, 0};
    f.AddFieldsToGrid({F_R_TYPE, F_R_EQUIPMENT_NAME, F_R_BASE_GRAIN_NAME, F_R_EFFICIENCY},
                      &targetFlags);
    column->Add(f.EndGrid(S_CONVERT_TARGET_BOX), 0, true, 1);
    f.BeginGrid(2, 1, /*aligned=*/true);
    const std::vector<int> beforeFlags = {QFMT_READONLY, QFMT_READONLY};
    f.AddFieldsToGrid({F_R_TYPE_BEFORE, F_R_NEW_EFFICIENCY}, &beforeFlags);
    column->Add(f.EndGrid(S_CONVERT_BEFORE_BOX), 1, true, 1);
    return column;
}

void QVRecipeTools::RefreshConvertDialog(wxWindow*, QData* recipe, int)
{
    QVRecipe::Recalculate(*recipe);
}

bool QVRecipeTools::ChooseBaseGrain(int, wxWindow& panel, QData& record)
{
    QDb* db = record.GetDb();
    QData grains(db, db->GetTopTable(RT_GRAIN));
    if (!grains.IsValid())
        return true;  // nothing to choose from
    QData cloudGrains(db, db->GetTopTable(T_CLOUD_GRAIN));
    const int receiving = db->New(RT_GRAIN);
    // The chooser frees the receiving record unless a fermentable was chosen.
    if (VPanel::DoChooseDialog(&panel, grains, RT_GRAIN, S_GRAIN_BASE_CHOOSER,
                               QGetRes()->GetString(S_GRAIN_BASE_CHOOSER), receiving,
                               CHOOSER_VOLUME, /*filter=*/nullptr, /*inventoryFilter=*/true,
                               cloudGrains.IsValid() ? &cloudGrains : nullptr) != receiving)
        return true;
    QData chosen(db, receiving);
    QData(db, record.GetObject(F_R_BASE_GRAIN)).Copy(chosen);
    chosen.Free();
    ShowAgain(panel);
    return true;
}

bool QVRecipeTools::EditBaseGrain(int, wxWindow& panel, QData& record)
{
    QData base(record.GetDb(), record.GetObject(F_R_BASE_GRAIN));
    if (!base.IsValid())
        return false;
    wxString title;
    QGetRes()->GetShortMenuName(RT_GRAIN, title);
    if (base.DoModalEdit(&panel, RT_GRAIN, title, nullptr, false))
        ShowAgain(panel);
    return true;
}
