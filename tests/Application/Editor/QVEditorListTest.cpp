// Tests of the ingredient list's commands on an editor page under Xvfb: deleting and what stays
// selected, the amount and time steps by kind, the ingredient clipboard, duplicating, and the
// in-place amount edit, each with the undo record it leaves and what undoing it gives back.
#include "EditorListWorld.h"
#include "Editor/QVRecipeEditor.h"
#include "QResource.h"
#include "QVTestSupport.h"
#include "Tables/QVGrain.h"
#include "Tables/QVHops.h"
#include "Tables/QVMisc.h"

#include <wx/listctrl.h>

#include <cmath>

namespace
{
struct DeleteCase
{
    std::initializer_list<int> rows;
    Names left, selected, afterUndo, selectedAfterUndo;
};

// Deleted rows leave the recipe; the row above the first deleted one (or the new first row) is
// selected while any are left. Undo appends them again, last first, and selects them.
TEST_F(EditorListTest, DeleteSelectsTheRowAboveAndUndoAppendsTheRowsSelected)
{
    const DeleteCase cases[] = {
        {{0}, {"B", "C"}, {"B"}, {"B", "C", "A"}, {"A"}},
        {{1}, {"A", "C"}, {"A"}, {"A", "C", "B"}, {"B"}},
        {{2}, {"A", "B"}, {"B"}, {"A", "B", "C"}, {"C"}},
        {{0, 2}, {"B"}, {"B"}, {"B", "C", "A"}, {"C", "A"}},
        {{0, 1, 2}, {}, {}, {"C", "B", "A"}, {"C", "B", "A"}},
    };
    for (const DeleteCase& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(c.rows)));
        for (const char* name : {"A", "B", "C"})
            Add(RT_HOPS, name, 1);
        Select(c.rows);
        EXPECT_TRUE(QVEditorList::DeleteIngredient(M_R_DELETE_INGREDIENT, *page, recipe));
        EXPECT_EQ(ListedNames(), c.left);
        EXPECT_EQ(SelectedNames(), c.selected);
        ASSERT_EQ(UndoCount(), 1u);
        EXPECT_EQ(NewestOperation(), M_R_DELETE_INGREDIENT);
        EXPECT_TRUE(Undo());
        EXPECT_EQ(ListedNames(), c.afterUndo);
        EXPECT_EQ(SelectedNames(), c.selectedAfterUndo);
        EXPECT_EQ(UndoCount(), 0u);
        QData(db, recipe.GetObject(F_R_INGREDIENTS)).TEmpty(false);
        List().UpdateList();
    }
}

// Ctrl+A on the Design tab's list selects every ingredient: the key runs the list's own command.
TEST_F(EditorListTest, ControlASelectsEveryIngredient)
{
    for (const char* name : {"A", "B", "C"})
        Add(RT_HOPS, name, 1);
    Select({1});
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = 'A';
    event.m_uniChar = 'A';
    event.SetControlDown(true);
    EXPECT_TRUE(QVRecipeEditor::RecipeKeyHandler(F_R_INGREDIENTS, *page, recipe, event));
    EXPECT_EQ(SelectedNames(), (Names{"A", "B", "C"}));
}

TEST_F(EditorListTest, CommandsWithoutASelectionDoNothing)
{
    Add(RT_GRAIN, "Pale", 160);
    Select({});
    EXPECT_FALSE(QVEditorList::DeleteIngredient(M_R_DELETE_INGREDIENT, *page, recipe));
    EXPECT_FALSE(QVEditorList::IncRecipeAmt(M_R_AMOUNT_UP, *page, recipe));
    EXPECT_FALSE(QVEditorList::IncRecipeTime(M_R_TIME_UP, *page, recipe));
    EXPECT_TRUE(QVEditorList::Duplicate(M_R_DUPLICATE, *page, recipe));
    EXPECT_EQ(ListedNames(), Names{"Pale"});
    EXPECT_EQ(UndoCount(), 0u);
    // An empty list answers false, so that the key may go on.
    EXPECT_FALSE(Undo());
}

// The step of each kind is its option as shipped (optsrecord.res, editorundo.res), in the
// stored unit; other record types step by 1.
TEST_F(EditorListTest, AmountStepsByTheOptionOfTheKind)
{
    const std::pair<int, double> steps[] = {{RT_HOPS, 0.25},      {RT_GRAIN, 4},
                                            {RT_MISC, 0.5},       {RT_WATER, 66.7637},
                                            {RT_YEAST, 0.035274}, {RT_STYLE, 1}};
    for (const auto& [type, step] : steps)
    {
        SCOPED_TRACE(type);
        EXPECT_DOUBLE_EQ(QVEditorList::AmountStep(type), step);
    }
    const std::pair<int, double> ingredients[] = {
        {RT_HOPS, 0.25}, {RT_GRAIN, 4}, {RT_MISC, 0.5}, {RT_WATER, 66.7637}, {RT_YEAST, 0.035274}};
    for (const auto& [type, step] : ingredients)
    {
        SCOPED_TRACE(type);
        QData item = Add(type, "Item", 100);
        List().UpdateList();
        List().SelectKey(item.GetId(), true);
        EXPECT_TRUE(QVEditorList::IncRecipeAmt(M_R_AMOUNT_UP, *page, recipe));
        EXPECT_DOUBLE_EQ(item.GetDouble(F_ING_AMOUNT), 100 + step);
        EXPECT_TRUE(QVEditorList::IncRecipeAmt(M_R_AMOUNT_DOWN, *page, recipe));
        EXPECT_TRUE(QVEditorList::IncRecipeAmt(M_R_AMOUNT_DOWN, *page, recipe));
        EXPECT_DOUBLE_EQ(item.GetDouble(F_ING_AMOUNT), 100 - step);
        EXPECT_EQ(SelectedNames(), Names{"Item"});
    }
    EXPECT_EQ(UndoCount(), 15u);
}

struct StepUndoCase
{
    const char* what;
    int type, command;
    int field;  // the amount or time the step changes
    double before, after;
};

// Undo gives back exactly the value before a step, also one the step cut at zero: 0.1 oz of hops
// less the 0.25 oz step is 0, and the opposite step would make it 0.25 oz; a 3-minute boil hop
// less 5 minutes is 0, and the opposite step would make it 5. The same step taken again, as a
// redo, gives the value after it once more.
TEST_F(EditorListTest, UndoOfAStepGivesBackTheValueBeforeIt)
{
    const StepUndoCase cases[] = {
        {"hops cut at zero", RT_HOPS, M_R_AMOUNT_DOWN, F_H_AMOUNT, 0.1, 0},
        {"boil time cut at zero", RT_HOPS, M_R_TIME_DOWN, F_H_TIME, 3, 0},
        {"dry-hop days cut at zero", RT_HOPS, M_R_TIME_DOWN, F_H_DRY_TIME, 0.5, 0},
        {"an ordinary amount step", RT_HOPS, M_R_AMOUNT_UP, F_H_AMOUNT, 1, 1.25},
        {"an ordinary time step", RT_HOPS, M_R_TIME_DOWN, F_H_TIME, 60, 55},
        {"an ordinary grain step", RT_GRAIN, M_R_AMOUNT_DOWN, F_G_AMOUNT, 160, 156},
    };
    for (const StepUndoCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        QData item = Add(c.type, c.what, 1);
        if (c.type == RT_HOPS)
            item.SetInt(F_H_USE, c.field == F_H_DRY_TIME ? QVHops::USE_DRY : QVHops::USE_BOIL);
        item.SetDouble(c.field, c.before);
        List().UpdateList();
        List().SelectKey(item.GetId(), true);
        auto step = c.command == M_R_AMOUNT_UP || c.command == M_R_AMOUNT_DOWN
                        ? QVEditorList::IncRecipeAmt
                        : QVEditorList::IncRecipeTime;
        EXPECT_TRUE(step(c.command, *page, recipe));
        EXPECT_DOUBLE_EQ(item.GetDouble(c.field), c.after);
        EXPECT_EQ(NewestOperation(), c.command);
        EXPECT_TRUE(Undo());
        EXPECT_EQ(item.GetDouble(c.field), c.before);
        EXPECT_EQ(SelectedNames(), Names{c.what});
        EXPECT_EQ(UndoCount(), 0u);  // the undo pushed nothing
        EXPECT_TRUE(step(c.command, *page, recipe));
        EXPECT_DOUBLE_EQ(item.GetDouble(c.field), c.after);
        EXPECT_TRUE(Undo());
        QData(db, recipe.GetObject(F_R_INGREDIENTS)).TEmpty(false);
    }
    // Two steps down from 0.1 oz, both at 0, come back in turn: 0, then 0.1 oz.
    QData hop = Add(RT_HOPS, "Saaz", 0.1);
    Select({0});
    for (int k = 0; k < 2; ++k)
        EXPECT_TRUE(QVEditorList::IncRecipeAmt(M_R_AMOUNT_DOWN, *page, recipe));
    EXPECT_TRUE(Undo());
    EXPECT_EQ(hop.GetDouble(F_H_AMOUNT), 0.0);
    EXPECT_TRUE(Undo());
    EXPECT_EQ(hop.GetDouble(F_H_AMOUNT), 0.1);
    // Nearly zero counts as zero: 0.25005 - 0.25 = 0.00005 < 0.0001.
    EXPECT_EQ(QVEditorList::Stepped(0.25005, 0.25, -1), 0.0);
    EXPECT_NEAR(QVEditorList::Stepped(0.2502, 0.25, -1), 0.0002, 1e-12);
}

struct TimeCase
{
    const char* what;
    int type;
    int kindField, kind;  // the field that chooses the time (use or grain type) and its value
    int timeField;
    double before, afterUp;
};

TEST_F(EditorListTest, TimeStepsByKindAndUse)
{
    // Dry hops step a day, boil hops 5 minutes, extracts 5, boil/mash/whirlpool misc 5, other
    // misc 1; grains other than extracts, waters and yeasts keep their times.
    const TimeCase cases[] = {
        {"dry hop", RT_HOPS, F_H_USE, QVHops::USE_DRY, F_H_DRY_TIME, 3, 4},
        {"boil hop", RT_HOPS, F_H_USE, QVHops::USE_BOIL, F_H_TIME, 60, 65},
        {"extract", RT_GRAIN, F_G_TYPE, QVGrain::EXTRACT, F_G_BOIL_TIME, 15, 20},
        {"dry extract", RT_GRAIN, F_G_TYPE, QVGrain::DRY_EXTRACT, F_G_BOIL_TIME, 15, 20},
        {"grain", RT_GRAIN, F_G_TYPE, QVGrain::GRAIN, F_G_BOIL_TIME, 15, 15},
        {"mash misc", RT_MISC, F_M_USE, QVMisc::USE_MASH, F_M_TIME, 10, 15},
        {"whirlpool misc", RT_MISC, F_M_USE, QVMisc::USE_WHIRLPOOL, F_M_TIME, 10, 15},
        {"bottling misc", RT_MISC, F_M_USE, QVMisc::USE_BOTTLING, F_M_TIME, 2, 3},
        {"primary misc", RT_MISC, F_M_USE, QVMisc::USE_PRIMARY, F_M_TIME, 2, 3},
    };
    for (const TimeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        QData item = Add(c.type, c.what, 1);
        item.SetInt(c.kindField, c.kind);
        item.SetDouble(c.timeField, c.before);
        List().UpdateList();
        List().SelectKey(item.GetId(), true);
        EXPECT_TRUE(QVEditorList::IncRecipeTime(M_R_TIME_UP, *page, recipe));
        EXPECT_DOUBLE_EQ(item.GetDouble(c.timeField), c.afterUp);
        EXPECT_EQ(NewestOperation(), M_R_TIME_UP);
        EXPECT_TRUE(Undo());
        EXPECT_DOUBLE_EQ(item.GetDouble(c.timeField), c.before);
    }
    // A water or a yeast: nothing changes, the command is still taken and recorded.
    for (int type : {RT_WATER, RT_YEAST})
    {
        SCOPED_TRACE(type);
        QData item = Add(type, "Plain", 1);
        QData before(db, item.Clone());
        List().UpdateList();
        List().SelectKey(item.GetId(), true);
        EXPECT_TRUE(QVEditorList::IncRecipeTime(M_R_TIME_DOWN, *page, recipe));
        EXPECT_TRUE(item.IsEqual(before));
        EXPECT_EQ(NewestOperation(), M_R_TIME_DOWN);
        before.Free();
    }
    // Below zero gives 0: a 3-minute boil hop stepped down.
    QData late = Add(RT_HOPS, "Late", 1);
    late.SetDouble(F_H_TIME, 3);
    List().UpdateList();
    List().SelectKey(late.GetId(), true);
    EXPECT_TRUE(QVEditorList::IncRecipeTime(M_R_TIME_DOWN, *page, recipe));
    EXPECT_EQ(late.GetDouble(F_H_TIME), 0.0);
}

// ---- Clipboard and duplicates ------------------------------------------------------------------

TEST_F(EditorListTest, PastingTwiceAddsTwoSetsAndOneUndoRemovesTheSecond)
{
    Add(RT_GRAIN, "Pale", 160);
    Add(RT_HOPS, "Cascade", 1);
    Add(RT_YEAST, "Ale", 1);
    Select({0, 1});
    EXPECT_TRUE(QVEditorList::CopyIngredients(M_R_COPY_INGREDIENTS, *page, recipe));
    EXPECT_EQ(UndoCount(), 0u);  // a copy changes nothing
    for (int k = 0; k < 2; ++k)
        EXPECT_TRUE(QVEditorList::PasteIngredients(M_R_PASTE_INGREDIENTS, *page, recipe));
    EXPECT_EQ(ListedNames(),
              (Names{"Pale", "Cascade", "Ale", "Pale", "Cascade", "Pale", "Cascade"}));
    EXPECT_EQ(SelectedNames(), (Names{"Pale", "Cascade"}));
    // Every pasted ingredient is a record of its own.
    std::vector<int> ids = QVRecipe::IngredientIds(recipe);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(NewestOperation(), M_R_PASTE_INGREDIENTS);
    const int secondPale = QVRecipe::IngredientIds(recipe)[5];
    EXPECT_TRUE(Undo());
    EXPECT_EQ(ListedNames(), (Names{"Pale", "Cascade", "Ale", "Pale", "Cascade"}));
    EXPECT_FALSE(db->IsValidKey(secondPale));   // freed with the undo
    EXPECT_EQ(SelectedNames(), Names{"Pale"});  // the first row
}

TEST_F(EditorListTest, CopyingNothingKeepsTheClipboard)
{
    Add(RT_HOPS, "Cascade", 1);
    Add(RT_HOPS, "Saaz", 1);
    Select({1});
    EXPECT_TRUE(QVEditorList::CopyIngredients(M_R_COPY_INGREDIENTS, *page, recipe));
    Select({});
    EXPECT_FALSE(QVEditorList::CopyIngredients(M_R_COPY_INGREDIENTS, *page, recipe));
    EXPECT_TRUE(QVEditorList::PasteIngredients(M_R_PASTE_INGREDIENTS, *page, recipe));
    EXPECT_EQ(ListedNames(), (Names{"Cascade", "Saaz", "Saaz"}));
}

TEST_F(EditorListTest, CutThenUndoRestoresAndTheClipboardStillPastes)
{
    Add(RT_HOPS, "Cascade", 1);
    QData saaz = Add(RT_HOPS, "Saaz", 2);
    Select({1});
    EXPECT_TRUE(QVEditorList::CutIngredients(M_R_CUT_INGREDIENTS, *page, recipe));
    EXPECT_EQ(ListedNames(), Names{"Cascade"});
    EXPECT_EQ(NewestOperation(), M_R_DELETE_INGREDIENT);
    EXPECT_TRUE(Undo());
    EXPECT_EQ(ListedNames(), (Names{"Cascade", "Saaz"}));
    EXPECT_EQ(QVRecipe::IngredientIds(recipe)[1], saaz.GetId());  // the same record came back
    EXPECT_TRUE(QVEditorList::PasteIngredients(M_R_PASTE_INGREDIENTS, *page, recipe));
    EXPECT_EQ(ListedNames(), (Names{"Cascade", "Saaz", "Saaz"}));
    EXPECT_DOUBLE_EQ(QData(db, QVRecipe::IngredientIds(recipe)[2]).GetDouble(F_H_AMOUNT), 2);
}

TEST_F(EditorListTest, TheClipboardOutlivesItsRecipe)
{
    QData other(db, db->New(RT_RECIPE));
    AddIngredient(other, RT_GRAIN, F_G_NAME, "Munich");
    VPanel* otherPage = OpenPage(other);
    VView* otherView = AddView(otherPage, M_RECIPE_EDITOR);
    auto* rows = QVEditorList::FindList(*otherPage, F_R_INGREDIENTS);
    rows->SelectItem(0, true);
    EXPECT_TRUE(QVEditorList::CopyIngredients(M_R_COPY_INGREDIENTS, *otherPage, other));
    // The other recipe's editor closes and the recipe goes.
    CloseView(otherView);
    otherPage->Destroy();
    other.Free();
    EXPECT_TRUE(QVEditorList::PasteIngredients(M_R_PASTE_INGREDIENTS, *page, recipe));
    EXPECT_EQ(ListedNames(), Names{"Munich"});
}

TEST_F(EditorListTest, DuplicateAppendsSelectedClonesAndUndoRemovesThem)
{
    Add(RT_GRAIN, "Pale", 160);
    Add(RT_HOPS, "Cascade", 1);
    Select({1});
    EXPECT_TRUE(QVEditorList::Duplicate(M_R_DUPLICATE, *page, recipe));
    EXPECT_EQ(ListedNames(), (Names{"Pale", "Cascade", "Cascade"}));
    EXPECT_EQ(SelectedNames(), Names{"Cascade"});
    EXPECT_EQ(List().GetFirstSelectedIndex(), 2);  // the clone's row
    EXPECT_EQ(NewestOperation(), M_R_DUPLICATE);
    EXPECT_EQ(Undos()->back()->m_savedRow, 0);
    const int clone = QVRecipe::IngredientIds(recipe)[2];
    EXPECT_TRUE(Undo());
    EXPECT_EQ(ListedNames(), (Names{"Pale", "Cascade"}));
    EXPECT_FALSE(db->IsValidKey(clone));
    EXPECT_EQ(SelectedNames(), Names{"Pale"});
}

TEST_F(EditorListTest, SelectAllSelectsEveryRow)
{
    for (const char* name : {"A", "B", "C"})
        Add(RT_MISC, name, 1);
    Select({1});
    EXPECT_TRUE(QVEditorList::SelectAllIngredients(0, *page, recipe));
    EXPECT_EQ(SelectedNames(), (Names{"A", "B", "C"}));
}

// ---- Editing the amount in the row
// ---------------------------------------------------------------

wxListEvent EndEdit(const wxString& text, bool cancelled)
{
    wxListEvent event(wxEVT_LIST_END_LABEL_EDIT, F_R_INGREDIENTS);
    wxListItem item;
    item.SetText(text);
    event.SetItem(item);
    event.SetEditCanceled(cancelled);
    return event;
}

TEST_F(EditorListTest, AnEditedRowSetsTheAmountAndAnAddThenAnEditUndoInTurn)
{
    Add(RT_GRAIN, "Pale", 160);
    Select({0});
    EXPECT_TRUE(QVEditorList::Duplicate(M_R_DUPLICATE, *page, recipe));
    const int cloneId = QVRecipe::IngredientIds(recipe)[1];
    QData clone(db, cloneId);
    // A cancelled edit changes nothing and pushes nothing.
    wxListEvent cancelled = EndEdit("1", true);
    EXPECT_TRUE(QVEditorList::IngLabelEdit(0, *page, recipe, cancelled, true));
    EXPECT_EQ(UndoCount(), 1u);
    // The text is read as typed into the amount: 12 lb are 192 oz, the stored unit.
    wxListEvent accepted = EndEdit("12 lb", false);
    EXPECT_TRUE(QVEditorList::IngLabelEdit(0, *page, recipe, accepted, true));
    EXPECT_DOUBLE_EQ(clone.GetDouble(F_G_AMOUNT), 192);
    EXPECT_EQ(NewestOperation(), M_R_EDIT_INGREDIENT);
    EXPECT_EQ(SelectedNames(), Names{"Pale"});
    // Undo: first the edit, then the add.
    EXPECT_TRUE(Undo());
    EXPECT_DOUBLE_EQ(clone.GetDouble(F_G_AMOUNT), 160);
    EXPECT_EQ(ListedNames(), (Names{"Pale", "Pale"}));
    EXPECT_TRUE(Undo());
    EXPECT_EQ(ListedNames(), Names{"Pale"});
    EXPECT_FALSE(db->IsValidKey(cloneId));
}

// The edit command opens the ingredient's own form: OK keeps what was typed and leaves one undo
// record that brings the old value back; Cancel changes nothing and leaves none. A locked recipe
// opens no form and says why.
TEST_F(EditorListTest, AnIngredientEditedInItsFormIsOneUndoStep)
{
    QData hop = Add(RT_HOPS, "Cascade", 1);
    hop.SetDouble(F_H_ALPHA, 5.5);
    Add(RT_HOPS, "Saaz", 1);
    struct Case
    {
        int button;
        double alpha;  // what the hop holds after the form, per cent
        size_t undos;
    };
    const Case cases[] = {{VID_CANCEL, 5.5, 0}, {VID_OK, 7.25, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        Select({0});
        TypeAndClose(F_H_ALPHA, wxT("7.25"), c.button);
        {
            QVAllowModal allow;
            EXPECT_TRUE(QVEditorList::EditIngredient(M_R_EDIT_INGREDIENT, *page, recipe));
        }
        EXPECT_DOUBLE_EQ(hop.GetDouble(F_H_ALPHA), c.alpha);
        EXPECT_EQ(UndoCount(), c.undos);
        EXPECT_EQ(SelectedNames(), Names{"Cascade"});
    }
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(NewestOperation(), M_R_EDIT_INGREDIENT);
    EXPECT_TRUE(Undo());
    EXPECT_DOUBLE_EQ(hop.GetDouble(F_H_ALPHA), 5.5);
    EXPECT_EQ(ListedNames(), (Names{"Cascade", "Saaz"}));
    EXPECT_EQ(QVRecipe::IngredientIds(recipe)[0], hop.GetId());  // the same record, put back
    EXPECT_EQ(UndoCount(), 0u);

    recipe.SetInt(F_R_LOCKED, 1);
    Select({0});
    QVMessageRecorder messages;
    EXPECT_TRUE(QVEditorList::EditIngredient(M_R_EDIT_INGREDIENT, *page, recipe));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, QGetRes()->GetString(S_RECIPE_LOCKED));
    EXPECT_EQ(UndoCount(), 0u);
}
}  // namespace
