// Choosing the recipe's style, equipment, carbonation, aging and mash profiles from their tables
// (the chosen profile is copied over the recipe's own, which keeps no link to the table), and
// editing the recipe's own profiles in place.
#include "Editor/QVEditorProfiles.h"

#include "Editor/QVEditorList.h"
#include "Editor/QVRecipeEditor.h"
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Tables/QVEquip.h"
#include "VMessageBox.h"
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

// The chosen profile's id (made in the record's database), 0 when cancelled (the receiving record
// is then freed).
int ChooseProfile(const ProfileKind& kind, wxWindow& panel, QData& record)
{
    QDb* db = record.GetDb();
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

// After a profile changed: the ingredient list, the Mash tab for a mash, every control.
void ShowProfileChange(int type, wxWindow& panel, QData& recipe)
{
    QVEditorList::UpdateIngredientList(&panel, recipe);
    if (type == RT_MASH)
        QVRecipeEditor::RefreshMashDialog(&panel, &recipe, 0);
    if (auto* page = dynamic_cast<VPanel*>(&panel))
        page->UpdateData(false);
}

// The chosen profile copied over the record's own; false when nothing was chosen.
bool TakeChoice(const ProfileKind& kind, wxWindow& panel, QData& record)
{
    const int chosen = ChooseProfile(kind, panel, record);
    if (chosen <= 0)
        return false;
    QData choice(record.GetDb(), chosen);
    QData own(record.GetDb(), record.GetObject(kind.recipeField));
    own.Copy(choice);
    if (kind.type == RT_STYLE)
        TakeStyleSwatch(record, choice);
    choice.Free();
    return true;
}

bool ChooseInto(const ProfileKind& kind, wxWindow& panel, QData& recipe)
{
    if (TakeChoice(kind, panel, recipe))
        ShowProfileChange(kind.type, panel, recipe);
    return true;
}

const ProfileKind EQUIPMENT = {RT_EQUIPMENT, T_CLOUD_EQUIPMENT, M_CHOOSE_EQUIPMENT, F_R_EQUIPMENT};

// Equipment made for another kind of recipe is kept, with a word to the brewer. The equipment
// decides which fields the pages show, so they are laid out again either way.
void JudgeEquipment(wxWindow& panel, QData& record)
{
    QData equipment(record.GetDb(), record.GetObject(F_R_EQUIPMENT));
    if (!QVEquip::EquipmentCompatible(equipment.GetInt(F_E_TYPE), record.GetInt(F_R_TYPE)))
        VHtmlMessageBox(QGetRes()->GetString(S_EQUIP_UNSUITED), wxT("QuillVane"), wxOK, nullptr,
                        VTextCellSize(60, 18));
    if (auto* page = dynamic_cast<VPanel*>(&panel))
        page->UpdatePanelSizerDeferred();
}

// The recipe's field that holds the profile an edit command edits; 0 for other commands.
int ProfileFieldOf(int command)
{
    switch (command)
    {
    case M_R_EDIT_STYLE:
        return F_R_STYLE;
    case M_EDIT_EQUIPMENT:
        return F_R_EQUIPMENT;
    case M_R_EDIT_MASH:
        return F_R_MASH;
    case M_R_EDIT_CARB:
        return F_R_CARBONATION_PROFILE;
    case M_R_EDIT_AGE:
        return F_R_AGE_PROFILE;
    default:
        return 0;
    }
}
}  // namespace

bool QVEditorProfiles::EditProfile(int command, wxWindow& panel, QData& recipe)
{
    const int field = ProfileFieldOf(command);
    QData profile(recipe.GetDb(), field ? recipe.GetObject(field) : 0);
    if (!profile.IsValid())
        return false;
    wxString title;
    QGetRes()->GetShortMenuName(profile.GetType(), title);
    if (!profile.DoModalEdit(&panel, profile.GetType(), title, nullptr, /*closeOnly=*/false))
        return true;
    ShowProfileChange(profile.GetType(), panel, recipe);
    // The equipment decides which fields the pages show.
    if (profile.GetType() == RT_EQUIPMENT)
        if (auto* page = dynamic_cast<VPanel*>(&panel))
            page->UpdatePanelSizerDeferred();
    return true;
}

bool QVEditorProfiles::ChooseStyle(int, wxWindow& panel, QData& recipe)
{
    return ChooseInto({RT_STYLE, T_CLOUD_STYLE, M_RECIPE_CHOOSE_STYLE, F_R_STYLE}, panel, recipe);
}

bool QVEditorProfiles::ChooseEquipment(int, wxWindow& panel, QData& recipe)
{
    if (!TakeChoice(EQUIPMENT, panel, recipe))
        return true;
    ShowProfileChange(RT_EQUIPMENT, panel, recipe);
    JudgeEquipment(panel, recipe);
    return true;
}

bool QVEditorProfiles::ScaleChooseEquipment(int, wxWindow& dialog, QData& record)
{
    // The dialog's fields (the conversion's target type) count as shown, also when the handler is
    // called other than through the panel's own command road, which saves them first as well.
    auto* page = dynamic_cast<VPanel*>(&dialog);
    if (page)
        page->UpdateData(true);
    if (!TakeChoice(EQUIPMENT, dialog, record))
        return true;
    if (page)
        page->UpdateData(false);
    JudgeEquipment(dialog, record);
    return true;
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
