// The ingredient list's commands: editing, deleting, selecting, the ingredient clipboard and
// duplicating. Every change is one undo record on the editor's list; a record the list does not
// take is destroyed at once, so what it holds is freed (deleted ingredients) or stays in the
// recipe (added ones).
#include "Editor/QVEditorList.h"

#include "Editor/QVRecipeEditor.h"
#include "Editor/QVRecipeUndoList.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Recipe/QVRecipeUndo.h"
#include "VListCtrl.h"
#include "VPanel.h"
#include "VSeams.h"

#include <wx/listctrl.h>

#include <algorithm>
#include <memory>

namespace
{
// The ingredient clipboard: clones of the copied ingredients, alive until the document goes.
std::unique_ptr<QVRecipeUndo>& Clipboard()
{
    static std::unique_ptr<QVRecipeUndo> clipboard;
    return clipboard;
}

QData IngredientTable(QData& recipe)
{
    return QData(recipe.GetDb(), recipe.GetObject(F_R_INGREDIENTS));
}

// Hands the record to the view's undo list; one the list does not take goes at once.
void Push(QData& recipe, wxWindow& panel, std::unique_ptr<QVRecipeUndo> record)
{
    if (QVRecipeUndoList::AddToUndoList(recipe, panel, record.get()))
        record.release();
}

void FocusList(wxWindow& panel, int listId)
{
    if (auto* page = dynamic_cast<VPanel*>(&panel))
        page->SetNextFocus(listId);
}

void RecalcYeastForm(wxWindow& panel)
{
    if (auto* page = dynamic_cast<VPanel*>(&panel))
        page->RefreshCalc(F_R_YEAST_FORM);
}

// The form an ingredient is edited in: its record type's, or the short form when option 9126 is
// on; a template named by the caller wins.
int EditFormOf(int type, int templateId)
{
    if (templateId > 0)
        return templateId;
    if (QGetOpt()->GetInt(O_SHORT_FORMS) == 0)
        return type;
    switch (type)
    {
    case RT_HOPS:
        return S_HOP_EDIT_FORM;
    case RT_GRAIN:
        return S_GRAIN_EDIT_FORM;
    case RT_MISC:
        return S_MISC_EDIT_FORM;
    case RT_WATER:
        return S_WATER_EDIT_FORM;
    case RT_YEAST:
        return S_YEAST_EDIT_FORM;
    default:
        return type;
    }
}

// An edit record: the clone of the ingredient as it was, its id and the list row.
std::unique_ptr<QVRecipeUndo> EditRecord(QData& recipe, int ingredientId, int clone, long row)
{
    auto record = std::make_unique<QVRecipeUndo>(M_R_EDIT_INGREDIENT, recipe.GetDb());
    record->m_items->TAdd(clone);
    record->m_itemId = ingredientId;
    record->m_savedRow = int(row);
    return record;
}

// An add record over `ids` (records the recipe keeps, so it does not own them).
std::unique_ptr<QVRecipeUndo> AddRecord(QData& recipe, int operation)
{
    auto record = std::make_unique<QVRecipeUndo>(operation, recipe.GetDb());
    record->m_items->TSetOwnData(false);
    return record;
}

// Appends a clone of each record to the recipe and lists it in the record; the clones' ids.
std::vector<int> AppendClones(QData& recipe, QDb* sourceDb, const std::vector<int>& sources,
                              QVRecipeUndo& record)
{
    QData ingredients = IngredientTable(recipe);
    std::vector<int> clones;
    for (int id : sources)
    {
        QData source(sourceDb, id);
        if (!source.IsValid())
            continue;
        const int clone = source.Clone(recipe.GetDb());
        ingredients.TAdd(clone);
        record.m_items->TAdd(clone);
        clones.push_back(clone);
    }
    return clones;
}

void SelectKeys(VListCtrl& list, const std::vector<int>& keys)
{
    list.DeSelectAll();
    for (int key : keys)
        list.SelectKey(key, /*exclusive=*/false);
}

std::vector<int> SelectedKeys(VListCtrl& list)
{
    wxArrayInt keys;
    list.GetSelectedItems(keys);
    return std::vector<int>(keys.begin(), keys.end());
}
}  // namespace

VListCtrl* QVEditorList::FindList(wxWindow& panel, int listId)
{
    return dynamic_cast<VListCtrl*>(panel.FindWindow(listId));
}

void QVEditorList::UpdateIngredientList(wxWindow* panel, QData& recipe)
{
    auto* page = dynamic_cast<VPanel*>(panel);
    if (!page)
    {
        // Not an editor page (a tool's dialog): the Design tab brings itself up to date.
        QVRecipeEditor::RefreshRecipeDialog(panel, &recipe, 0);
        return;
    }
    VListCtrl* list = FindList(*page, F_R_INGREDIENTS);
    if (!list)
        return;
    list->UpdateListWithSelections();
    page->RefreshCalc(0);
}

// ---- Editing
// -------------------------------------------------------------------------------------

bool QVEditorList::EditIngredient(int command, wxWindow& panel, QData& recipe)
{
    return EditIngredientInList(command, panel, recipe, F_R_INGREDIENTS, 0);
}

bool QVEditorList::EditIngredientInList(int, wxWindow& panel, QData& recipe, int listId,
                                        int templateId)
{
    VListCtrl* list = FindList(panel, listId);
    if (!list)
        return true;
    if (recipe.GetInt(F_R_LOCKED) != 0)
    {
        VPresentMessage(QGetRes()->GetString(S_RECIPE_LOCKED), wxT("Message"), wxOK);
        return true;
    }
    const int key = list->GetFirstSelectedKey();
    QData ingredient(recipe.GetDb(), key);
    if (key <= 0 || !ingredient.IsValid())
        return true;
    const long row = list->GetFirstSelectedIndex();
    const int clone = ingredient.Clone();
    const int form = EditFormOf(ingredient.GetType(), templateId);
    wxString title;
    QGetRes()->GetShortMenuName(ingredient.GetType(), title);
    if (ingredient.DoModalEdit(&panel, form, title, nullptr, /*closeOnly=*/false))
    {
        Push(recipe, panel, EditRecord(recipe, key, clone, row));
        UpdateIngredientList(&panel, recipe);
    }
    else
        QData(recipe.GetDb(), clone).Free();
    list->SelectKey(key, /*exclusive=*/true);
    if (form == S_YEAST_EDIT_FORM)
        RecalcYeastForm(panel);
    return true;
}

bool QVEditorList::IngLabelEdit(int, wxWindow& panel, QData& recipe, wxListEvent& event, bool end)
{
    if (!end || event.IsEditCancelled())
        return true;
    VListCtrl* list = FindList(panel, F_R_INGREDIENTS);
    const int key = list ? list->GetFirstSelectedKey() : 0;
    QData ingredient(recipe.GetDb(), key);
    if (key <= 0 || !ingredient.IsValid())
        return true;
    // The record goes first: the text may be anything, and the undo must find the old amount.
    Push(recipe, panel, EditRecord(recipe, key, ingredient.Clone(), list->GetFirstSelectedIndex()));
    ingredient.SetField(F_ING_AMOUNT, event.GetLabel(), 0);
    UpdateIngredientList(&panel, recipe);
    list->SelectKey(key, /*exclusive=*/true);
    return true;
}

// ---- Deleting and selecting
// ----------------------------------------------------------------------

bool QVEditorList::DeleteIngredient(int command, wxWindow& panel, QData& recipe)
{
    return DeleteIngredientFromList(command, panel, recipe, F_R_INGREDIENTS);
}

bool QVEditorList::DeleteIngredientFromList(int, wxWindow& panel, QData& recipe, int listId)
{
    VListCtrl* list = FindList(panel, listId);
    if (!list || list->GetNSelected() == 0)
        return false;
    const long first = list->GetFirstSelectedIndex();
    QData ingredients = IngredientTable(recipe);
    // The record owns what it takes out until an undo gives it back.
    auto record = std::make_unique<QVRecipeUndo>(M_R_DELETE_INGREDIENT, recipe.GetDb());
    bool yeast = false;
    for (int key : SelectedKeys(*list))
    {
        QData item(recipe.GetDb(), key);
        if (!item.IsValid() || !ingredients.TUnlinkId(key))
            continue;
        record->m_items->TAdd(key);
        yeast = yeast || item.GetType() == RT_YEAST;
    }
    Push(recipe, panel, std::move(record));
    UpdateIngredientList(&panel, recipe);
    list->UpdateList();
    const int row = std::max(int(first) - 1, 0);
    if (row < ingredients.TGetSize() && row < list->GetRowCount())
        list->SelectItem(row, /*exclusive=*/true);
    FocusList(panel, listId);
    if (yeast)
        RecalcYeastForm(panel);
    return true;
}

bool QVEditorList::SelectAllIngredients(int, wxWindow& panel, QData&)
{
    VListCtrl* list = FindList(panel, F_R_INGREDIENTS);
    if (!list)
        return false;
    list->SelectAll();
    return true;
}

// ---- The clipboard
// -------------------------------------------------------------------------------

bool QVEditorList::CopyIngredients(int, wxWindow& panel, QData& recipe)
{
    std::unique_ptr<QVRecipeUndo>& clipboard = Clipboard();
    if (!clipboard)
        clipboard = std::make_unique<QVRecipeUndo>(0, recipe.GetDb());
    VListCtrl* list = FindList(panel, F_R_INGREDIENTS);
    if (!list || list->GetNSelected() == 0)
        return false;  // the clipboard keeps what it holds
    QData& items = *clipboard->m_items;
    items.TSetOwnData(true);
    items.TEmpty(/*unlink=*/false);  // frees the clones of the last copy
    for (int key : SelectedKeys(*list))
    {
        QData ingredient(recipe.GetDb(), key);
        if (ingredient.IsValid())
            items.TAdd(ingredient.Clone(items.GetDb()));
    }
    return true;
}

bool QVEditorList::CutIngredients(int command, wxWindow& panel, QData& recipe)
{
    CopyIngredients(command, panel, recipe);
    DeleteIngredient(M_R_DELETE_INGREDIENT, panel, recipe);
    return true;
}

bool QVEditorList::PasteIngredients(int, wxWindow& panel, QData& recipe)
{
    QVRecipeUndo* clipboard = GetIngredientClipboard();
    if (!clipboard || clipboard->m_items->TGetSize() == 0)
        return true;
    std::vector<int> sources;
    clipboard->m_items->TGetItems(sources);
    auto record = AddRecord(recipe, M_R_PASTE_INGREDIENTS);
    const std::vector<int> clones =
        AppendClones(recipe, clipboard->m_items->GetDb(), sources, *record);
    Push(recipe, panel, std::move(record));
    UpdateIngredientList(&panel, recipe);
    VListCtrl* list = FindList(panel, F_R_INGREDIENTS);
    if (!list)
        return false;
    SelectKeys(*list, clones);
    FocusList(panel, F_R_INGREDIENTS);
    return true;
}

QVRecipeUndo* QVEditorList::GetIngredientClipboard()
{
    return Clipboard().get();
}

int QVEditorList::IngredientClipboardCount()
{
    const QVRecipeUndo* clipboard = GetIngredientClipboard();
    return clipboard && clipboard->m_items ? clipboard->m_items->TGetSize() : 0;
}

void QVEditorList::FreeIngredientClipboard()
{
    Clipboard().reset();
}

// ---- Duplicating
// ---------------------------------------------------------------------------------

bool QVEditorList::Duplicate(int, wxWindow& panel, QData& recipe)
{
    VListCtrl* list = FindList(panel, F_R_INGREDIENTS);
    if (!list || list->GetFirstSelectedKey() <= 0)
        return true;
    auto record = AddRecord(recipe, M_R_DUPLICATE);
    const std::vector<int> clones =
        AppendClones(recipe, recipe.GetDb(), SelectedKeys(*list), *record);
    Push(recipe, panel, std::move(record));
    UpdateIngredientList(&panel, recipe);
    SelectKeys(*list, clones);
    FocusList(panel, F_R_INGREDIENTS);
    return true;
}

bool QVEditorList::UpdatePrices(int, wxWindow&, QData&)
{
    return true;
}
