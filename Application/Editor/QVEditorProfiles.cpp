// Substituting, saving an ingredient into its table, and the mead nutrient schedule. Every
// record made here is freed on the paths that do not keep it.
#include "Editor/QVEditorProfiles.h"

#include "Editor/QVEditorChoosers.h"
#include "Editor/QVEditorList.h"
#include "Editor/QVRecipeUndoList.h"
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "Recipe/QVRecipeUndo.h"
#include "VListCtrl.h"
#include "VMessageBox.h"
#include "VPanel.h"
#include "VSeams.h"

#include <algorithm>
#include <memory>

namespace
{
constexpr int NUTRIENT_DAYS[] = {1, 2, 3, 7};
constexpr int IN_RECIPE_FLAGS[] = {F_H_IN_RECIPE, F_G_IN_RECIPE, F_W_IN_RECIPE, F_Y_IN_RECIPE};

// The add command whose chooser a substitute of this record type opens.
int AddCommandOf(int type)
{
    switch (type)
    {
    case RT_HOPS:
        return M_RECIPE_ADD_HOPS;
    case RT_GRAIN:
        return M_RECIPE_ADD_GRAIN;
    case RT_MISC:
        return M_RECIPE_ADD_MISC;
    case RT_WATER:
        return M_RECIPE_ADD_WATER;
    case RT_YEAST:
        return M_RECIPE_ADD_YEAST;
    default:
        return 0;
    }
}

// The selected ingredient of list 7182; an invalid handle when there is none.
QData SelectedIngredient(wxWindow& panel, QData& recipe, VListCtrl*& list)
{
    list = QVEditorList::FindList(panel, F_R_INGREDIENTS);
    const int key = list ? list->GetFirstSelectedKey() : 0;
    return key > 0 ? QData(recipe.GetDb(), key) : QData();
}

void FocusList(wxWindow& panel)
{
    if (auto* page = dynamic_cast<VPanel*>(&panel))
        page->SetNextFocus(F_R_INGREDIENTS);
}
}  // namespace

bool QVEditorProfiles::Substitute(int, wxWindow& panel, QData& recipe)
{
    VListCtrl* list = nullptr;
    QData ingredient = SelectedIngredient(panel, recipe, list);
    const int command = AddCommandOf(ingredient.GetType());
    if (!ingredient.IsValid() || !command)
        return true;
    QDb* db = recipe.GetDb();
    const long row = list->GetFirstSelectedIndex();
    const int before = ingredient.Clone();
    QData receiving(db, db->New(ingredient.GetType()));
    receiving.Copy(ingredient);
    // No chooser context: the chooser's add-to-recipe button stays away.
    const int chosen =
        QVEditorChoosers::RunChooser(command, panel, recipe, receiving.GetId(), /*named=*/false);
    if (chosen <= 0)
    {
        QData(db, before).Free();
        return true;
    }
    QData choice(db, chosen);
    ingredient.Copy(choice);
    choice.Free();
    auto record = std::make_unique<QVRecipeUndo>(M_R_EDIT_INGREDIENT, db);
    record->m_items->TAdd(before);
    record->m_itemId = ingredient.GetId();
    record->m_savedRow = int(row);
    if (QVRecipeUndoList::AddToUndoList(recipe, panel, record.get()))
        record.release();
    QVEditorList::UpdateIngredientList(&panel, recipe);
    list->SelectKey(ingredient.GetId(), /*exclusive=*/true);
    FocusList(panel);
    return true;
}

bool QVEditorProfiles::SaveIngredient(int, wxWindow& panel, QData& recipe)
{
    VListCtrl* list = nullptr;
    QData ingredient = SelectedIngredient(panel, recipe, list);
    QDb* db = recipe.GetDb();
    QData table(db, ingredient.IsValid() ? db->GetTopTable(ingredient.GetType()) : 0);
    if (!ingredient.IsValid() || !table.IsValid())
        return true;
    QData copy(db, ingredient.Clone());
    copy.SetDouble(F_INV_AMOUNT, 0);
    for (int flag : IN_RECIPE_FLAGS)
        if (copy.HasField(flag))
            copy.SetInt(flag, 0);
    const wxString name = copy.GetName();
    // Plain text boxes: a name is the brewer's text, never markup.
    if (table.TFindFirstItemNamed(name) &&
        VMessageBox(wxString::Format(QGetRes()->GetString(S_ING_NAME_EXISTS), name), wxT("Message"),
                    wxYES_NO) != wxYES)
    {
        copy.Free();
        FocusList(panel);
        return true;
    }
    // Stored through the document's undo, so that it is kept, synchronised and can be taken back.
    const auto& doUndoable = QVEditorChoosers::GetLinks().doUndoable;
    const int copyId = copy.GetId();
    if (!doUndoable.IsSet())
        copy.Free();
    else if (doUndoable(copy, QUndoOp::NewInsert(db, table.GetId(), copyId)))
        VMessageBox(wxString::Format(QGetRes()->GetString(S_ING_SAVED), name), wxT("Message"),
                    wxOK);
    FocusList(panel);
    return true;
}

bool QVEditorProfiles::AddMeadNutrients(int, wxWindow& panel, QData& recipe)
{
    const int kind = recipe.GetInt(F_R_MEAD_METHOD);
    // A must of no sugar reads a hair below 0 degrees Plato: no nutrient, never a negative one.
    const double grams = std::max(0.0, recipe.GetDouble(kind == 0 ? F_R_FERMO : F_R_FERMK));
    auto record = std::make_unique<QVRecipeUndo>(M_R_DUPLICATE, recipe.GetDb());
    record->m_items->TSetOwnData(false);  // the additions stay in the recipe
    for (int day : NUTRIENT_DAYS)
        QVRecipe::AddMeadNutrient(recipe, grams, day, kind, record.get());
    if (QVRecipeUndoList::AddToUndoList(recipe, panel, record.get()))
        record.release();
    VPresentMessage(QGetRes()->GetString(S_MEAD_NUTRIENTS_ADDED),
                    QGetRes()->GetString(S_PROGRAM_CAPTION), wxOK);
    return true;
}
