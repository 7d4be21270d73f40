// A recipe open in the editor with a change while another program holds its data file locked (a
// database browser with a change of its own begun, or a query open; a backup tool holding the
// whole file). Its Save, its tab's close and the program's exit say so in plain words, naming the
// file, with no database error; the change stays in the editor, nothing of it in the recipes or
// on the undo list, and the brewer may still close or leave without saving. Once the other
// program lets go, a Save stores the change. Make default and an undo meet the same in their
// file, and the undo may be tried again.
#include "EditedRecipeTest.h"
#include "Editor/QVEditorRules.h"
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVDiskFaults.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "VMessageBox.h"
#include "VView.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const int CLOSE_WITHOUT_SAVING = FIRST_BUTTON;  // of the box that says the file is held

// The other program's statements: each leaves a lock that a write of the program cannot pass.
const char* const CHANGE_BEGUN = "BEGIN IMMEDIATE;";  // others may read, not write
const char* const LOCKED_WHOLE = "BEGIN EXCLUSIVE;";  // others may not even read
const char* const QUERY_OPEN = "BEGIN; SELECT count(*) FROM sqlite_master;";  // no commit

struct HeldCase
{
    const char* name;
    bool newRecipe;    // the editor's recipe is a new one, stored nowhere yet
    const char* lock;  // the other program's, on QuillVane.sqlite
    Ending ending;
    std::vector<int> answers;  // to the boxes, in order
    bool editorCloses;         // while the program goes on
    bool programEnds;
};

const HeldCase HELD_CASES[] = {
    {"SaveWhileAChangeIsBegun", false, CHANGE_BEGUN, Ending::SAVE, {wxOK}, false, false},
    {"SaveWhileLockedWhole", false, LOCKED_WHOLE, Ending::SAVE, {wxOK}, false, false},
    {"SaveWhileAQueryIsOpen", false, QUERY_OPEN, Ending::SAVE, {wxOK}, false, false},
    {"CloseYesThenCloseWithoutSaving",
     false,
     CHANGE_BEGUN,
     Ending::CLOSE,
     {wxYES, CLOSE_WITHOUT_SAVING},
     true,
     false},
    {"CloseYesThenCancel", false, QUERY_OPEN, Ending::CLOSE, {wxYES, CANCEL}, false, false},
    {"ExitYesThenCloseWithoutSaving",
     false,
     QUERY_OPEN,
     Ending::EXIT,
     {wxYES, CLOSE_WITHOUT_SAVING},
     true,
     true},
    {"ExitYesThenCancel", false, LOCKED_WHOLE, Ending::EXIT, {wxYES, CANCEL}, false, false},
    {"NewRecipeSaveWhileAChangeIsBegun", true, CHANGE_BEGUN, Ending::SAVE, {wxOK}, false, false},
    {"NewRecipeExitYesThenCloseWithoutSaving",
     true,
     LOCKED_WHOLE,
     Ending::EXIT,
     {wxYES, CLOSE_WITHOUT_SAVING},
     true,
     true},
};

class QVRecipeEditorHeldFileTest : public EditedRecipeTest, public testing::TestWithParam<HeldCase>
{
protected:
    wxString MainDatabase() { return world.Shell().DataFile(wxT("QuillVane.sqlite")); }
    static wxString Text(int id) { return QGetRes()->GetString(id); }
    // The editor of the case's recipe: a stored one or a new one; its view key.
    int OpenRecipe(bool newRecipe)
    {
        if (newRecipe)
            return OpenNewRecipe(OpenRecipeList());
        return OpenEditor(world.AddRecipe(RECIPE, QVEditorRules::ALL_GRAIN));
    }
};

TEST_P(QVRecipeEditorHeldFileTest, TheChangeStaysInTheEditorAndTheBrewerMayLeave)
{
    const HeldCase c = GetParam();
    world.Shell().FrameWindow();
    const int editorKey = OpenRecipe(c.newRecipe);
    ASSERT_NE(editorKey, 0);
    const std::vector<wxString> before = RecipeBrewers();
    ASSERT_EQ(before.size(), c.newRecipe ? 0u : 1u);
    TypeBrewer(Doc().FindViewByKey(editorKey), TYPED_BREWER);
    const size_t steps = Doc().GetUndoCount();
    {
        QVOtherProgramLock other(MainDatabase(), c.lock);
        QVMessageRecorder messages(/*fallback=*/CANCEL);
        for (int answer : c.answers)
            messages.Script(answer);
        EndEditor(c.ending, editorKey, c.editorCloses, c.programEnds);
        ASSERT_EQ(messages.Messages().size(), c.answers.size());
        if (c.ending != Ending::SAVE)
        {
            EXPECT_TRUE(IsSaveQuestion(messages.Messages()[0])) << messages.Messages()[0].text;
        }
        // The box names the recipe and the file, and for a close offers to go on without saving.
        const QVMessageRecorder::Message& held = messages.Messages().back();
        const int told = c.ending == Ending::SAVE ? S_RECIPE_NOT_SAVED_HELD : S_RECIPE_CLOSE_HELD;
        EXPECT_EQ(held.text.ToStdString(),
                  wxString::Format(Text(told), VEscapeHtml(RECIPE), VEscapeHtml(MainDatabase()))
                      .ToStdString());
        if (c.ending != Ending::SAVE)
        {
            wxString closeWithoutSaving;
            QGetRes()->GetMenuName(M_CLOSE_NO_SAVE, closeWithoutSaving);
            EXPECT_TRUE(held.customButtons);
            EXPECT_EQ(held.first, closeWithoutSaving);
            EXPECT_EQ(held.second, Text(S_CANCEL_BUTTON));
        }
        ExpectNoDatabaseError(messages);
        // Nothing of the change in the recipes, nor a step to undo that stored nothing.
        EXPECT_EQ(RecipeBrewers(), before);
        EXPECT_EQ(Doc().GetUndoCount(), steps);
    }
    const std::vector<wxString> typed = {TYPED_BREWER};
    if (!c.editorCloses)
    {
        VView* editor = Doc().FindViewByKey(editorKey);
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(Doc().IsRecipeChanged(editor));
        QVMessageRecorder quiet(/*fallback=*/CANCEL);
        Command(M_SAVE, editorKey);
        EXPECT_TRUE(quiet.Messages().empty());
        EXPECT_EQ(RecipeBrewers(), typed);
        EXPECT_EQ(Doc().GetUndoCount(), steps + 1);
    }
    // Once the other program has let go, the editor's Save above stored the change; an editor
    // closed without saving left the file as it was.
    EXPECT_EQ(StoredBrewers(), c.editorCloses ? before : typed);
}

INSTANTIATE_TEST_SUITE_P(Endings, QVRecipeEditorHeldFileTest, testing::ValuesIn(HELD_CASES),
                         [](const testing::TestParamInfo<HeldCase>& info)
                         { return std::string(info.param.name); });

class QVHeldDataFileTest : public EditedRecipeTest, public testing::Test
{
protected:
    QData DefaultOfNewRecipes() { return QData(Db(), Db()->GetSchema(RT_RECIPE)->GetDefObject()); }
    QData StoredDefault()
    {
        QDb* defaults = Doc().GetDefRecipeDb();
        return QData(defaults, QData(defaults, defaults->GetTopTable(RT_RECIPE)).TGetItem(0));
    }
    // The one box of a change the file refused: the program's own, naming the file.
    static void ExpectHeldBox(const QVMessageRecorder::Message& box, const wxString& path)
    {
        EXPECT_EQ(box.title, QGetRes()->GetString(S_PROGRAM_CAPTION));
        EXPECT_EQ(box.text, wxString::Format(QGetRes()->GetString(S_DATA_HELD_NOT_STORED),
                                             VEscapeHtml(path)));
    }
};

// Make default (Yes to its question) while another program holds the default recipe's file: the
// default of new recipes stays as it was, in memory and in the file, and nothing is put on the
// undo list; once the other program lets go, Make default stores it. An undo of that while the
// file is held again is refused the same way and stays on the undo list, to be tried again.
TEST_F(QVHeldDataFileTest, MakeDefaultAndItsUndoWaitForTheDefaultRecipesFile)
{
    const wxString path = world.Shell().DataFile(wxT("DefRecipe.sqlite"));
    VView* editor =
        Doc().FindViewByKey(OpenEditor(world.AddRecipe(RECIPE, QVEditorRules::ALL_GRAIN)));
    ASSERT_NE(editor, nullptr);
    TypeBrewer(editor, TYPED_BREWER);
    const wxString before = StoredDefault().GetString(F_R_BREWER);
    ASSERT_NE(before, TYPED_BREWER);
    const size_t steps = Doc().GetUndoCount();
    {
        QVOtherProgramLock other(path, CHANGE_BEGUN);
        QVMessageRecorder messages(/*fallback=*/CANCEL);
        messages.Script(wxYES);
        messages.Script(wxOK);
        ShellSendCommand(world.Shell().FrameWindow(), M_DEFAULT_RECIPE);
        ASSERT_EQ(messages.Messages().size(), 2u);
        ExpectHeldBox(messages.Messages()[1], path);
        ExpectNoDatabaseError(messages);
        EXPECT_EQ(DefaultOfNewRecipes().GetString(F_R_BREWER), before);
        EXPECT_EQ(StoredDefault().GetString(F_R_BREWER), before);
        EXPECT_EQ(Doc().GetUndoCount(), steps);
    }
    {
        QVMessageRecorder messages(/*fallback=*/wxYES);
        ShellSendCommand(world.Shell().FrameWindow(), M_DEFAULT_RECIPE);
        EXPECT_EQ(messages.Messages().size(), 1u);  // the question alone
        EXPECT_EQ(DefaultOfNewRecipes().GetString(F_R_BREWER), TYPED_BREWER);
        EXPECT_EQ(StoredDefault().GetString(F_R_BREWER), TYPED_BREWER);
        ASSERT_EQ(Doc().GetUndoCount(), steps + 1);
    }
    {
        QVOtherProgramLock other(path, LOCKED_WHOLE);
        QVMessageRecorder messages(/*fallback=*/wxOK);
        Doc().Undo();
        ASSERT_EQ(messages.Messages().size(), 1u);
        ExpectHeldBox(messages.Messages()[0], path);
        ExpectNoDatabaseError(messages);
        EXPECT_EQ(StoredDefault().GetString(F_R_BREWER), TYPED_BREWER);
        EXPECT_EQ(Doc().GetUndoCount(), steps + 1);
        EXPECT_EQ(Doc().GetRedoCount(), 0u);
    }
    QVMessageRecorder quiet(/*fallback=*/CANCEL);
    Doc().Undo();
    EXPECT_TRUE(quiet.Messages().empty());
    EXPECT_EQ(StoredDefault().GetString(F_R_BREWER), before);
    EXPECT_EQ(Doc().GetUndoCount(), steps);
    world.Shell().EndDocument();
    EXPECT_EQ(StoredDefault().GetString(F_R_BREWER), before);
}
}  // namespace
