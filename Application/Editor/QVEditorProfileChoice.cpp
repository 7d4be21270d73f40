// Choosing the recipe's style, carbonation, aging and mash profiles from their tables: the chosen
// profile is copied over the recipe's own, which keeps no link to the table.
#include "Editor/QVEditorProfiles.h"

#include "Editor/QVEditorList.h"
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Recipe/QVRecipeTemplates.h"
#include "VPanel.h"

namespace
{
constexpr int FIRST_NON_BEER = 3;                                // cider, mead, wine, seltzer
constexpr int STYLE_MEAD = 3, STYLE_CIDER = 4, STYLE_OTHER = 6;  // style kinds with a swatch

// One profile the recipe embeds: its table, the chooser's id and the recipe's field.
struct ProfileKind
{
    int type;
    int cloudTable;
    int chooser;
    int recipeField;
};

// The chosen profile's id, 0 when cancelled (the receiving record is then freed).
int ChooseProfile(const ProfileKind& kind, wxWindow& panel, QData& recipe)
{
    QDb* db = recipe.GetDb();
    QData receiving(db, db->New(kind.type));
    QData table(db, db->GetTopTable(kind.type));
    QData cloud(db, db->GetTopTable(kind.cloudTable));
    if (!receiving.IsValid() || !table.IsValid())
    {
        if (receiving.IsValid())
            receiving.Free();
        return 0;
    }
    wxString title;
    QGetRes()->GetShortMenuName(kind.chooser, title);
    return VPanel::DoChooseDialog(&panel, table, kind.type, kind.chooser, title, receiving.GetId(),
                                  0, nullptr, false, cloud.IsValid() ? &cloud : nullptr);
}

// A mead, cider or wine takes the swatch of a style of those kinds that has one; a beer keeps its
// glass by colour.
void TakeStyleSwatch(QData& recipe, QData& style)
{
    const int kind = style.GetInt(F_S_TYPE);
    const int swatch = style.GetInt(F_S_GLASS);
    if (recipe.GetInt(F_R_TYPE) >= FIRST_NON_BEER &&
        (kind == STYLE_MEAD || kind == STYLE_CIDER || kind == STYLE_OTHER) && swatch >= 0)
        recipe.SetInt(F_R_GLASS_SWATCH, swatch);
}

bool ChooseInto(const ProfileKind& kind, wxWindow& panel, QData& recipe)
{
    const int chosen = ChooseProfile(kind, panel, recipe);
    if (chosen <= 0)
        return true;
    QData choice(recipe.GetDb(), chosen);
    QData own(recipe.GetDb(), recipe.GetObject(kind.recipeField));
    own.Copy(choice);
    if (kind.type == RT_STYLE)
        TakeStyleSwatch(recipe, choice);
    choice.Free();
    QVEditorList::UpdateIngredientList(&panel, recipe);
    if (kind.type == RT_MASH)
    {
        const VRefreshCalcFunc refresh =
            QVRecipeTemplates::Services().functions[size_t(QVRecipeFn::RefreshMashDialog)].refresh;
        if (refresh)
            refresh(&panel, &recipe, 0);
    }
    if (auto* page = dynamic_cast<VPanel*>(&panel))
        page->UpdateData(false);
    return true;
}
}  // namespace

bool QVEditorProfiles::ChooseStyle(int, wxWindow& panel, QData& recipe)
{
    return ChooseInto({RT_STYLE, T_CLOUD_STYLE, M_RECIPE_CHOOSE_STYLE, F_R_STYLE}, panel, recipe);
}

bool QVEditorProfiles::ChooseCarb(int, wxWindow& panel, QData& recipe)
{
    return ChooseInto(
        {RT_CARBONATION, T_CLOUD_CARBONATION, M_CHOOSE_CARBONATION, F_R_CARBONATION_PROFILE}, panel,
        recipe);
}

bool QVEditorProfiles::ChooseAge(int, wxWindow& panel, QData& recipe)
{
    return ChooseInto({RT_AGE, T_CLOUD_AGE, M_CHOOSE_AGE, F_R_AGE_PROFILE}, panel, recipe);
}

bool QVEditorProfiles::ChooseMash(int, wxWindow& panel, QData& recipe)
{
    return ChooseInto({RT_MASH, T_CLOUD_MASH, S_MASH_CHOOSER, F_R_MASH}, panel, recipe);
}
