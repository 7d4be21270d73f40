// The editor's undo list: pushing records on the list of the view that shows a page, and taking
// the newest back. A whole-recipe undo replaces the ingredient list by clones, so older records
// may name ids that are gone; a replay touches only ids still listed in the recipe.
#include "Editor/QVRecipeUndoList.h"

#include "Editor/QVEditorChoosers.h"
#include "Editor/QVEditorList.h"
#include "Editor/QVEditorProfiles.h"
#include "Editor/QVRecipeEditor.h"
#include "QData.h"
#include "QDb.h"
#include "QDocument.h"
#include "QVResIds.h"
#include "VListCtrl.h"
#include "VPanel.h"
#include "VView.h"

#include <algorithm>

namespace
{
QData IngredientTable(QData& recipe)
{
    return QData(recipe.GetDb(), recipe.GetObject(F_R_INGREDIENTS));
}

// Whether `id` is an ingredient the recipe lists now: ids an undo record keeps may have been
// freed since (keys are never reissued, so a live listed id is the same ingredient).
bool IsListed(QData& ingredients, int id)
{
    return id > 0 && ingredients.GetDb()->IsValidKey(id) && ingredients.TIdToIndex(id) >= 0;
}

// Takes out of the record's item table every item the recipe no longer lists, from the last to
// the first, without freeing it: the recipe or an earlier undo freed it already.
void DropUnlisted(QData& items, QData& ingredients)
{
    for (int i = items.TGetSize() - 1; i >= 0; --i)
        if (!IsListed(ingredients, items.TGetItem(i)))
            items.TUnlinkItem(i);
}

void FocusList(wxWindow& panel)
{
    if (auto* page = dynamic_cast<VPanel*>(&panel))
        page->SetNextFocus(F_R_INGREDIENTS);
}

// Selects row `row` alone: below 0 the first row, past the end the last.
void SelectRowClamped(VListCtrl& list, int row)
{
    const int rows = list.GetRowCount();
    if (rows == 0)
        return;
    list.SelectItem(row < 0 ? 0 : std::min(row, rows - 1), /*exclusive=*/true);
}

bool UndoDelete(QVRecipeUndo& record, wxWindow& panel, QData& recipe, VListCtrl& list)
{
    QData ingredients = IngredientTable(recipe);
    QData& items = *record.m_items;
    list.DeSelectAll();
    for (int i = items.TGetSize() - 1; i >= 0; --i)
        if (recipe.GetDb()->IsValidKey(items.TGetItem(i)))
            ingredients.TAdd(items.TGetItem(i));
    QVEditorList::UpdateIngredientList(&panel, recipe);
    for (int i = items.TGetSize() - 1; i >= 0; --i)
    {
        list.SelectKey(items.TGetItem(i), /*exclusive=*/false);
        items.TUnlinkItem(i);  // the recipe owns it again
    }
    FocusList(panel);
    return true;
}

bool UndoEdit(QVRecipeUndo& record, wxWindow& panel, QData& recipe, VListCtrl& list)
{
    QData ingredients = IngredientTable(recipe);
    if (!IsListed(ingredients, record.m_itemId) || record.m_items->TGetSize() == 0)
        return false;
    QData ingredient(recipe.GetDb(), record.m_itemId);
    ingredient.Copy(record.m_items->TGetItem(0));
    QVEditorList::UpdateIngredientList(&panel, recipe);
    list.SelectKey(record.m_itemId, /*exclusive=*/true);
    return true;
}

// An amount or time step taken back to the value the record kept from before it. The opposite
// step would not give it back after a step cut at zero (0.1 oz less 0.25 oz is 0; 0 and 0.25 oz
// is 0.25 oz).
bool UndoStep(QVRecipeUndo& record, wxWindow& panel, QData& recipe, VListCtrl& list)
{
    QData ingredients = IngredientTable(recipe);
    if (!IsListed(ingredients, record.m_itemId))
        return false;
    QData ingredient(recipe.GetDb(), record.m_itemId);
    const int field = QVEditorList::StepField(record.m_operation, ingredient);
    if (field != 0 && !record.m_savedValues.empty())
        ingredient.SetDouble(field, record.m_savedValues.front());
    QVEditorList::UpdateIngredientList(&panel, recipe);
    list.SelectKey(record.m_itemId, /*exclusive=*/true);
    FocusList(panel);
    return true;
}

bool UndoWholeRecipe(QVRecipeUndo& record, wxWindow& panel, QData& recipe)
{
    if (record.m_cloneId > 0 && record.m_cloneDb)
    {
        QData clone(record.m_cloneDb, record.m_cloneId);
        if (clone.IsValid())
        {
            recipe.Copy(clone);
            wxWindow* outer = panel.GetParent() ? panel.GetParent() : &panel;
            QVRecipeEditor::PushDataAllTabs(*outer, recipe);
        }
    }
    return true;
}

// The amounts a percentage or bitterness table changed, put back into the ingredients of `type`.
bool UndoAmounts(QVRecipeUndo& record, wxWindow& panel, QData& recipe, int type, int field)
{
    QData ingredients = IngredientTable(recipe);
    QData& items = *record.m_items;
    const int count = std::min<int>(items.TGetSize(), int(record.m_savedValues.size()));
    for (int i = 0; i < count; ++i)
    {
        QData item(recipe.GetDb(), items.TGetItem(i));
        if (IsListed(ingredients, item.GetId()) && item.GetType() == type)
            item.SetDouble(field, record.m_savedValues[size_t(i)]);
    }
    QVEditorList::UpdateIngredientList(&panel, recipe);
    return true;
}

// An add, a duplicate or a paste: the added records leave the recipe and are freed with the
// record; the row selected before an add is selected again (a paste's record keeps row 0).
bool UndoAdd(QVRecipeUndo& record, wxWindow& panel, QData& recipe, VListCtrl& list)
{
    QData ingredients = IngredientTable(recipe);
    QData& items = *record.m_items;
    list.DeSelectAll();
    DropUnlisted(items, ingredients);
    for (int i = items.TGetSize() - 1; i >= 0; --i)
        ingredients.TUnlinkId(items.TGetItem(i));
    items.TSetOwnData(true);
    QVEditorList::UpdateIngredientList(&panel, recipe);
    SelectRowClamped(list, record.m_savedRow);
    FocusList(panel);
    return true;
}
}  // namespace

VView* QVRecipeUndoList::GetCurrentView(wxWindow* window, QData& recipe)
{
    QDocument* document = recipe.GetDb() ? recipe.GetDb()->GetDocument() : nullptr;
    if (!document)
        return nullptr;
    for (wxWindow* w = window; w; w = w->GetParent())
        if (VView* view = document->FindView(w))
            return view;
    return nullptr;
}

namespace
{
// The views whose close frees their list (QVDocument::FreeRecipeUndo): only they may hold one.
VView* EditorViewOf(wxWindow& window, QData& recipe)
{
    VView* view = QVRecipeUndoList::GetCurrentView(&window, recipe);
    if (!view || (view->GetId() != M_RECIPE_EDITOR && view->GetId() != M_NEW_RECIPE))
        return nullptr;
    return view;
}
}  // namespace

QVRecipeUndoArray* QVRecipeUndoList::ListOf(wxWindow& window, QData& recipe)
{
    VView* view = EditorViewOf(window, recipe);
    return view ? static_cast<QVRecipeUndoArray*>(view->GetCustomData()) : nullptr;
}

bool QVRecipeUndoList::HasUndo(wxWindow& window, QData& recipe)
{
    QVRecipeUndoArray* list = ListOf(window, recipe);
    return list && !list->empty();
}

bool QVRecipeUndoList::AddToUndoList(QData& recipe, wxWindow& window, QVRecipeUndo* record)
{
    VView* view = EditorViewOf(window, recipe);
    if (!view || !record)
        return false;
    auto* list = static_cast<QVRecipeUndoArray*>(view->GetCustomData());
    if (!list)
    {
        list = new QVRecipeUndoArray;
        view->SetCustomData(list);
    }
    list->emplace_back(record);
    return true;
}

void QVRecipeUndoList::AddRecipeUndo(wxWindow& window, QData& before, QData& recipe, int operation)
{
    auto record = std::make_unique<QVRecipeUndo>(operation, recipe.GetDb());
    record->m_cloneDb = before.GetDb();
    record->m_cloneId = before.Clone(before.GetDb());
    if (AddToUndoList(recipe, window, record.get()))
        record.release();  // otherwise destroyed here, clone and all
}

bool QVRecipeUndoList::DoUndo(QVRecipeUndo& record, wxWindow& panel, QData& recipe)
{
    VListCtrl* list = QVEditorList::FindList(panel, F_R_INGREDIENTS);
    if (!list || !IngredientTable(recipe).IsValid())
        return false;
    switch (record.m_operation)
    {
    case M_R_DELETE_INGREDIENT:
        return UndoDelete(record, panel, recipe, *list);
    case M_R_EDIT_INGREDIENT:
        return UndoEdit(record, panel, recipe, *list);
    case M_R_AMOUNT_UP:
    case M_R_AMOUNT_DOWN:
    case M_R_TIME_UP:
    case M_R_TIME_DOWN:
        return UndoStep(record, panel, recipe, *list);
    case M_ADJUST_BITTERNESS:
    case M_ADJUST_GRAVITY:
    case M_SCALE_RECIPE:
    case M_CONVERT_RECIPE:
    case M_ADJUST_COLOR:
    case M_R_WATER_MATCH:
        return UndoWholeRecipe(record, panel, recipe);
    case M_GRAIN_PERCENT:
        return UndoAmounts(record, panel, recipe, RT_GRAIN, F_G_AMOUNT);
    case M_HOP_IBU:
        return UndoAmounts(record, panel, recipe, RT_HOPS, F_H_AMOUNT);
    case M_R_DUPLICATE:
    case M_R_PASTE_INGREDIENTS:
        return UndoAdd(record, panel, recipe, *list);
    default:
        return false;
    }
}

bool QVRecipeUndoList::UndoIng(int, wxWindow& panel, QData& recipe)
{
    if (!EditorViewOf(panel, recipe))
        return true;
    QVRecipeUndoArray* list = ListOf(panel, recipe);
    if (!list || list->empty())
        return false;
    std::unique_ptr<QVRecipeUndo> newest = std::move(list->back());
    list->pop_back();
    DoUndo(*newest, panel, recipe);
    return true;  // the record goes whatever the replay answered
}

void QVRecipeUndoList::FreeUndoList(void* list)
{
    delete static_cast<QVRecipeUndoArray*>(list);
}
