// The editor's commands on the recipe's own profiles (choose, edit, save as a new table profile)
// and mash steps, those that swap an ingredient for another of its table, keep an ingredient of
// the recipe in its table, add a mead's nutrient schedule and choose the Design tab's custom
// fields. The substitute and the nutrients are undo records of the editor; saved ingredients and
// profiles go through the document's undo.
#pragma once

class QData;
class wxArrayInt;
class wxWindow;

class QVEditorProfiles
{
public:
    // 7218, 7302/10396, 7319/10395, 7220: a profile chosen from its table copied over the
    // recipe's own (a mead, cider or wine takes the glass swatch of a mead, cider or seltzer
    // style that has one).
    static bool ChooseStyle(int command, wxWindow& panel, QData& recipe);
    static bool ChooseCarb(int command, wxWindow& panel, QData& recipe);
    static bool ChooseAge(int command, wxWindow& panel, QData& recipe);
    static bool ChooseMash(int command, wxWindow& panel, QData& recipe);
    // 7219 on the Design and Water Details tabs: an equipment profile chosen into the recipe;
    // one made for another kind of recipe is kept after a warning. The pages are laid out again.
    static bool ChooseEquipment(int command, wxWindow& panel, QData& recipe);
    // 7219 in the scaling and conversion dialogs: the same choice into the dialog's record, judged
    // on the type the dialog holds (what is typed there is taken first).
    static bool ScaleChooseEquipment(int command, wxWindow& dialog, QData& record);

    // 7461 style, 7462 equipment, 7463 mash, 7481 carbonation, 7484 aging: the recipe's own
    // profile edited in place in its form; false when the recipe has none.
    static bool EditProfile(int command, wxWindow& panel, QData& recipe);

    // 8973 equipment, 8974 mash, 8975 carbonation, 8976 aging: a copy of the recipe's own profile
    // stored in its table as a new profile, through the document's undo (a name the table holds
    // already is not asked about).
    static bool SaveProfile(int command, wxWindow& panel, QData& recipe);

    // 7460: the selected ingredient replaced by one chosen from its table (every stored value).
    static bool Substitute(int command, wxWindow& panel, QData& recipe);
    // 8305: a copy of the selected ingredient, out of stock and not in a recipe, stored in its
    // table; a name the table holds already is asked about first.
    static bool SaveIngredient(int command, wxWindow& panel, QData& recipe);
    // 7433: a new step, preset from the recipe's mash, edited in its form and appended on OK (the
    // last row then selected); false when the mash has no step table.
    static bool AddMashStep(int command, wxWindow& panel, QData& recipe);
    // 7437: the selected step of the Mash tab's list 8059 deleted; 7438 up, 7439 down: moved one
    // place. No undo records: the mash's step table owns its steps.
    static bool DeleteMashStep(int command, wxWindow& panel, QData& recipe);
    static bool MashStepUpDown(int command, wxWindow& panel, QData& recipe);
    // 7436 and the activation of list 8059: the selected step edited in place in its form.
    static bool EditMashStep(int command, wxWindow& panel, QData& recipe);
    // 9993: "Fermaid O" or "Fermaid K" by the recipe's method on days 1, 2, 3 and 7.
    static bool AddMeadNutrients(int command, wxWindow& panel, QData& recipe);

    // 8033: the recipe fields shown in the Design tab's custom block (table 8031 of the recipe's
    // database, at most 26) chosen in the field chooser. The choice is stored at once, not undone.
    static bool EditCustFields(int command, wxWindow& panel, QData& recipe);
    // Table 8031 made to hold `fieldIds` in order: the stored rows are replaced in one transaction
    // and the table in memory only when it was kept. False, the old rows staying in the file and
    // in memory, when the table is not stored or a write failed (shown by the SQL layer).
    static bool StoreCustomFields(QData& table, const wxArrayInt& fieldIds);
    // The panel's layout rebuilt at the next idle time, so that the block shows the new fields.
    static void RefreshCustomFieldSizer(wxWindow* panel, QData& table, QData& recipe);
};
