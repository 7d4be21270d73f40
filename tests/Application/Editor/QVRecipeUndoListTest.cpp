// Tests of the editor's undo list on an editor page under Xvfb: which views keep a list, the
// whole-recipe records of the recipe tools, the amount tables, older records whose ingredients a
// whole-recipe undo replaced, and the records freed with their view.
#include "EditorListWorld.h"

#include <wx/panel.h>

#include <memory>

namespace
{
TEST_F(EditorListTest, OnlyAnEditorViewTakesRecords)
{
    // A page of a recipe-editor or new-recipe view takes the record; the list owns it.
    auto record = std::make_unique<QVRecipeUndo>(M_R_AMOUNT_UP, db);
    EXPECT_TRUE(QVRecipeUndoList::AddToUndoList(recipe, *page, record.get()));
    record.release();
    EXPECT_EQ(UndoCount(), 1u);
    VPanel* fresh = OpenPage(recipe);
    VView* newRecipe = AddView(fresh, M_NEW_RECIPE);
    auto second = std::make_unique<QVRecipeUndo>(M_R_AMOUNT_UP, db);
    EXPECT_TRUE(QVRecipeUndoList::AddToUndoList(recipe, *fresh, second.get()));
    second.release();
    CloseView(newRecipe);
    // A window no view shows, or one of another kind of view, leaves the record with the caller.
    auto* loose = new wxPanel(world.frame, wxID_ANY);
    VPanel* listed = OpenPage(recipe);
    VView* other = AddView(listed, M_R_UNDO_INGREDIENT);
    auto kept = std::make_unique<QVRecipeUndo>(M_R_AMOUNT_UP, db);
    EXPECT_FALSE(QVRecipeUndoList::AddToUndoList(recipe, *loose, kept.get()));
    EXPECT_FALSE(QVRecipeUndoList::AddToUndoList(recipe, *listed, kept.get()));
    EXPECT_EQ(other->GetCustomData(), nullptr);
    // Undo on a window without a view has nothing to do and says so by taking the command.
    EXPECT_TRUE(QVRecipeUndoList::UndoIng(M_R_UNDO_INGREDIENT, *loose, recipe));
    EXPECT_EQ(UndoCount(), 1u);
}

// What a recipe tool does: copy the recipe, rewrite it, push a whole-recipe record.
TEST_F(EditorListTest, AToolRecordRestoresEveryFieldAndTheIngredients)
{
    for (int operation : {M_ADJUST_BITTERNESS, M_ADJUST_GRAVITY, M_SCALE_RECIPE, M_CONVERT_RECIPE,
                          M_ADJUST_COLOR, M_R_WATER_MATCH})
    {
        SCOPED_TRACE(operation);
        QData hop = Add(RT_HOPS, "Cascade", 1);
        recipe.SetInt(F_R_TYPE, 2);
        QData before(db, recipe.Clone());
        hop.SetDouble(F_H_AMOUNT, 3);
        Add(RT_GRAIN, "Added by the tool", 32);
        recipe.SetInt(F_R_TYPE, 0);
        QVRecipeUndoList::AddRecipeUndo(*page, before, recipe, operation);
        before.Free();  // the caller's copy; the record keeps its own
        EXPECT_EQ(NewestOperation(), operation);
        EXPECT_TRUE(Undo());
        EXPECT_EQ(recipe.GetInt(F_R_TYPE), 2);
        EXPECT_EQ(ListedNames(), Names{"Cascade"});
        EXPECT_DOUBLE_EQ(QData(db, QVRecipe::IngredientIds(recipe)[0]).GetDouble(F_H_AMOUNT), 1);
        QData(db, recipe.GetObject(F_R_INGREDIENTS)).TEmpty(false);
    }
}

TEST_F(EditorListTest, AToolRecordRestoresARecipeEqualToTheCopy)
{
    Add(RT_GRAIN, "Pale", 160);
    Add(RT_HOPS, "Cascade", 1);
    QVRecipe::Recalculate(
        recipe);  // as the editor shows it: the undo recalculates what it puts back
    QData before(db, recipe.Clone());
    QData(db, QVRecipe::IngredientIds(recipe)[0]).SetDouble(F_G_AMOUNT, 200);
    recipe.SetString(F_R_BREWER, "Scaled");
    QVRecipeUndoList::AddRecipeUndo(*page, before, recipe, M_SCALE_RECIPE);
    EXPECT_TRUE(Undo());
    EXPECT_TRUE(recipe.IsEqual(before));
    EXPECT_DOUBLE_EQ(QData(db, QVRecipe::IngredientIds(recipe)[0]).GetDouble(F_G_AMOUNT), 160);
    before.Free();
}

// The mend: a whole-recipe undo replaces the ingredients by clones and frees the old ones, so an
// older add record names ids that are gone. Its undo drops them instead of freeing them again.
TEST_F(EditorListTest, AnAddUndoneAfterAToolUndoLeavesTheRestoredIngredients)
{
    Add(RT_GRAIN, "Pale", 160);
    Select({0});
    EXPECT_TRUE(QVEditorList::Duplicate(M_R_DUPLICATE, *page, recipe));
    const int added = QVRecipe::IngredientIds(recipe)[1];
    QVRecipe::Recalculate(
        recipe);  // as the editor shows it: the undo recalculates what it puts back
    QData before(db, recipe.Clone());
    QData(db, added).SetDouble(F_G_AMOUNT, 320);
    QVRecipeUndoList::AddRecipeUndo(*page, before, recipe, M_ADJUST_GRAVITY);
    EXPECT_TRUE(Undo());
    EXPECT_FALSE(db->IsValidKey(added));  // replaced by a clone of the copy
    EXPECT_TRUE(recipe.IsEqual(before));
    EXPECT_TRUE(Undo());  // the add's record: its id is gone, nothing is touched
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_TRUE(recipe.IsEqual(before));
    std::vector<int> ids = QVRecipe::IngredientIds(recipe);
    ASSERT_EQ(ids.size(), 2u);
    for (int id : ids)
        EXPECT_DOUBLE_EQ(QData(db, id).GetDouble(F_G_AMOUNT), 160);
    before.Free();
}

// The grain-percentage and hop-bitterness tables list their ingredients (not owned) with the
// amounts before; undo puts those back into the ingredients of the table's kind.
TEST_F(EditorListTest, AmountTablesPutTheOldAmountsBack)
{
    struct Case
    {
        int operation, type, field;
    };
    for (const Case& c :
         {Case{M_GRAIN_PERCENT, RT_GRAIN, F_G_AMOUNT}, Case{M_HOP_IBU, RT_HOPS, F_H_AMOUNT}})
    {
        SCOPED_TRACE(c.operation);
        QData first = Add(c.type, "First", 10);
        const int firstId = first.GetId();
        QData second = Add(c.type, "Second", 20);
        auto record = std::make_unique<QVRecipeUndo>(c.operation, db);
        record->m_items->TSetOwnData(false);
        for (QData* item : {&first, &second})
        {
            record->m_items->TAdd(item->GetId());
            record->m_savedValues.push_back(item->GetDouble(c.field));
            item->SetDouble(c.field, 99);
        }
        ASSERT_TRUE(QVRecipeUndoList::AddToUndoList(recipe, *page, record.release()));
        EXPECT_TRUE(Undo());
        EXPECT_DOUBLE_EQ(first.GetDouble(c.field), 10);
        EXPECT_DOUBLE_EQ(second.GetDouble(c.field), 20);
        EXPECT_TRUE(db->IsValidKey(firstId));  // not freed
        QData(db, recipe.GetObject(F_R_INGREDIENTS)).TEmpty(false);
    }
}

TEST_F(EditorListTest, ClosingTheEditorFreesTheIngredientsItsRecordsHold)
{
    const int pale = Add(RT_GRAIN, "Pale", 160).GetId();
    const int hop = Add(RT_HOPS, "Cascade", 1).GetId();
    Select({0, 1});
    EXPECT_TRUE(QVEditorList::DeleteIngredient(M_R_DELETE_INGREDIENT, *page, recipe));
    EXPECT_TRUE(db->IsValidKey(pale));  // held by the record
    CloseView(view);
    view = AddView(page, M_RECIPE_EDITOR);
    EXPECT_FALSE(db->IsValidKey(pale));
    EXPECT_FALSE(db->IsValidKey(hop));
}

TEST_F(EditorListTest, UndoOnAPageWithoutTheListChangesNothing)
{
    QData hop = Add(RT_HOPS, "Cascade", 1);
    Select({0});
    EXPECT_TRUE(QVEditorList::IncRecipeAmt(M_R_AMOUNT_UP, *page, recipe));
    auto* bare = new VPanel(world.frame, wxID_ANY);
    auto record = std::make_unique<QVRecipeUndo>(M_R_AMOUNT_UP, db);
    record->m_itemId = hop.GetId();
    EXPECT_FALSE(QVRecipeUndoList::DoUndo(*record, *bare, recipe));
    EXPECT_DOUBLE_EQ(hop.GetDouble(F_H_AMOUNT), 1.25);
    // An operation the list does not know, the clipboard's 0 among them, is not replayed.
    for (int operation : {0, M_R_SAVE_INGREDIENT})
    {
        QVRecipeUndo unknown(operation, db);
        EXPECT_FALSE(QVRecipeUndoList::DoUndo(unknown, *page, recipe));
    }
}
}  // namespace
