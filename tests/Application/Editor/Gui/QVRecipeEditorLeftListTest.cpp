// A recipe open in the editor with a change while it leaves the Recipes list. Cut or deleted from
// the list, its editor closes first with its question about the change: Yes stores it and the cut
// or delete goes on, No drops it and goes on, Cancel keeps both. An editor whose recipe left by
// another way (its adding undone) tells so in plain words when it saves, closes or the program
// exits, and offers Save as; no database error is ever shown, and each ends as the brewer chose.
#include "ControlTestSupport.h"
#include "EditedRecipeTest.h"
#include "Editor/QVEditorRules.h"
#include "QData.h"
#include "QResource.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "VView.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const int SAVE_AS = FIRST_BUTTON;  // of the box that says the recipe has gone

using RecipeLeavingItsList = EditedRecipeTest;
const wchar_t* const STORED_BREWER = EditedRecipeTest::STORED_BREWER;
const wchar_t* const TYPED_BREWER = EditedRecipeTest::TYPED_BREWER;

// ---- Cut or deleted from the list ---------------------------------------------------------------

struct ListCase
{
    const char* name;
    int command;           // M_CUT or M_DELETE, from the Recipes list
    int answer;            // to the editor's question about its change
    bool folder;           // the folder that holds the recipe is selected, not the recipe
    bool goesOn;           // the cut or delete goes on, the editor closed
    const wchar_t* after;  // the brewer stored, once a paste or an undo brought the recipe back
};

const ListCase LIST_CASES[] = {
    {"CutYes", M_CUT, wxYES, false, true, TYPED_BREWER},
    {"CutNo", M_CUT, wxNO, false, true, STORED_BREWER},
    {"CutCancel", M_CUT, wxCANCEL, false, false, TYPED_BREWER},
    {"DeleteYes", M_DELETE, wxYES, false, true, TYPED_BREWER},
    {"DeleteNo", M_DELETE, wxNO, false, true, STORED_BREWER},
    {"DeleteCancel", M_DELETE, wxCANCEL, false, false, TYPED_BREWER},
    {"CutItsFolderYes", M_CUT, wxYES, true, true, TYPED_BREWER},
    {"DeleteItsFolderNo", M_DELETE, wxNO, true, true, STORED_BREWER},
    {"DeleteItsFolderCancel", M_DELETE, wxCANCEL, true, false, TYPED_BREWER},
};

class QVRecipeEditorCutFromListTest : public RecipeLeavingItsList,
                                      public testing::TestWithParam<ListCase>
{
};

// The editor closes first and asks once. Where the cut or delete went on, the recipe comes back
// from the clipboard by a paste or by an undo of the delete, as the brewer kept it; where the
// brewer cancelled, the recipe is still in its list and its editor saves the change as usual.
TEST_P(QVRecipeEditorCutFromListTest, TheEditorClosesFirstWithItsQuestion)
{
    const ListCase c = GetParam();
    const int recipeId = world.AddRecipe(RECIPE, QVEditorRules::ALL_GRAIN);
    QData recipe(Db(), recipeId);
    recipe.SetString(F_R_BREWER, STORED_BREWER);
    int selected = recipeId;
    if (c.folder)
    {
        selected = world.Shell().AddRecord(RT_FOLDER, F_F_NAME, wxT("Pale ales"));
        recipe.SetParentFolderId(QData(Db(), selected).GetFolderId());
    }
    VView* editor = world.Open(recipeId);
    ASSERT_NE(editor, nullptr);
    const int editorKey = Doc().GetViewKey(editor);
    TypeBrewer(editor, TYPED_BREWER);
    const int listKey = OpenRecipeList();
    ASSERT_NE(listKey, 0);
    SelectOnly(listKey, selected);
    {
        QVMessageRecorder messages(/*fallback=*/CANCEL);
        messages.Script(c.answer);
        Command(c.command, listKey);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_TRUE(IsSaveQuestion(messages.Messages()[0])) << messages.Messages()[0].text;
        EXPECT_EQ(Doc().FindViewByKey(editorKey) == nullptr, c.goesOn);
        EXPECT_EQ(Recipes().TIdToIndex(recipeId) < 0, c.goesOn);
        if (c.goesOn)
        {
            Command(c.command == M_CUT ? M_PASTE : M_UNDO, listKey);
        }
        else
        {
            EXPECT_EQ(Doc().GetClipItems(), 0);  // nothing was copied for the cut
            editor = Doc().FindViewByKey(editorKey);
            ASSERT_NE(editor, nullptr);
            EXPECT_TRUE(Doc().DoSaveChanges(editor));
        }
        EXPECT_EQ(messages.Messages().size(), 1u);
        ExpectNoDatabaseError(messages);
    }
    EXPECT_EQ(StoredBrewers(), std::vector<wxString>{c.after});
}

INSTANTIATE_TEST_SUITE_P(Answers, QVRecipeEditorCutFromListTest, testing::ValuesIn(LIST_CASES),
                         [](const testing::TestParamInfo<ListCase>& info)
                         { return std::string(info.param.name); });

// ---- Gone by another way ------------------------------------------------------------------------

struct GoneCase
{
    const char* name;
    Ending ending;
    std::vector<int> answers;  // to the boxes, in order
    bool editorCloses;         // while the program goes on
    bool programEnds;
    size_t stored;  // recipes named RECIPE with the typed brewer at the next start
};

const GoneCase GONE_CASES[] = {
    {"SaveThenSaveAs", Ending::SAVE, {SAVE_AS}, false, false, 1},
    {"SaveThenCancel", Ending::SAVE, {CANCEL}, false, false, 0},
    {"CloseYesThenSaveAs", Ending::CLOSE, {wxYES, SAVE_AS}, true, false, 1},
    {"CloseYesThenCancel", Ending::CLOSE, {wxYES, CANCEL}, false, false, 0},
    {"CloseNo", Ending::CLOSE, {wxNO}, true, false, 0},
    {"ExitYesThenSaveAs", Ending::EXIT, {wxYES, SAVE_AS}, true, true, 1},
    {"ExitYesThenCancel", Ending::EXIT, {wxYES, CANCEL}, false, false, 0},
    {"ExitNo", Ending::EXIT, {wxNO}, true, true, 0},
};

class QVRecipeEditorOfAGoneRecipeTest : public RecipeLeavingItsList,
                                        public testing::TestWithParam<GoneCase>
{
};

// A new recipe saved from its editor, its adding then undone from the list (Ctrl+Z) while the
// editor stays open with a further change. The box about the gone recipe names it; Save as asks
// for the copy's name and stores the change as a new recipe.
TEST_P(QVRecipeEditorOfAGoneRecipeTest, SaveCloseAndExitEndAsChosen)
{
    const GoneCase c = GetParam();
    world.Shell().FrameWindow();  // the main window, shown before the list opens
    const int listKey = OpenRecipeList();
    ASSERT_NE(listKey, 0);
    const int editorKey = OpenNewRecipe(listKey);
    ASSERT_NE(editorKey, 0);
    VView* editor = Doc().FindViewByKey(editorKey);
    TypeBrewer(editor, STORED_BREWER);
    {
        QVMessageRecorder quiet(/*fallback=*/CANCEL);
        Command(M_SAVE, editorKey);
        Command(M_UNDO, listKey);
        EXPECT_TRUE(quiet.Messages().empty());
    }
    ASSERT_TRUE(Recipes().IsTable());
    ASSERT_EQ(Recipes().TFindFirstItemNamed(RECIPE), 0);  // the adding was undone
    editor = Doc().FindViewByKey(editorKey);
    ASSERT_NE(editor, nullptr);
    TypeBrewer(editor, TYPED_BREWER);
    {
        QVMessageRecorder messages(/*fallback=*/CANCEL);
        for (int answer : c.answers)
            messages.Script(answer);
        QVAskScript names;
        names.Answer(RECIPE);
        EndEditor(c.ending, editorKey, c.editorCloses, c.programEnds);
        ASSERT_EQ(messages.Messages().size(), c.answers.size());
        if (c.ending != Ending::SAVE)
        {
            EXPECT_TRUE(IsSaveQuestion(messages.Messages()[0])) << messages.Messages()[0].text;
        }
        if (c.answers.back() != wxNO)
        {
            const QVMessageRecorder::Message& gone = messages.Messages().back();
            EXPECT_TRUE(gone.text.StartsWith(QGetRes()->GetString(S_RECIPE_GONE))) << gone.text;
            EXPECT_NE(gone.text.Find(RECIPE), wxNOT_FOUND) << gone.text;
        }
        ExpectNoDatabaseError(messages);
        EXPECT_EQ(names.Requests().size(), c.answers.back() == SAVE_AS ? 1u : 0u);
    }
    EXPECT_EQ(StoredBrewers(), std::vector<wxString>(c.stored, TYPED_BREWER));
}

INSTANTIATE_TEST_SUITE_P(Endings, QVRecipeEditorOfAGoneRecipeTest, testing::ValuesIn(GONE_CASES),
                         [](const testing::TestParamInfo<GoneCase>& info)
                         { return std::string(info.param.name); });
}  // namespace
