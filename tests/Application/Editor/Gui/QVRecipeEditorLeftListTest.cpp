// A recipe open in the editor with a change while it leaves the Recipes list. Cut or deleted from
// the list, the cut's or delete's own question comes first, then its editor closes with its
// question about the change: Yes stores it and the cut or delete goes on, No drops it and goes on;
// several editors are all asked before any closes. Cancel at any question keeps the recipe, the
// clipboard and every editor still open with its change. An editor whose recipe left by another way
// (its adding undone) tells so in plain words when it saves, closes or the program exits, and
// offers Save as, after which it edits the copy it stored; no database error is ever shown, and
// each ends as the brewer chose.
#include "ControlTestSupport.h"
#include "EditedRecipeTest.h"
#include "Editor/QVEditorRules.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QResource.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "VPanel.h"
#include "VStopWatch.h"
#include "VView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
const int SAVE_AS = FIRST_BUTTON;  // of the box that says the recipe has gone

const int GO_ON = FIRST_BUTTON;  // of the cut's or delete's own question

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
    const int editorKey = OpenEditor(recipeId);
    ASSERT_NE(editorKey, 0);
    VView* editor = Doc().FindViewByKey(editorKey);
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

// ---- Cut or deleted with the question on
// ---------------------------------------------------------

struct AskedCase
{
    const char* name;
    int command;  // M_CUT or M_DELETE, from the Recipes list
    bool folder;  // a folder of two open recipes is selected, else one open recipe
    // The brew timer runs in the editor opened first, which is asked second (the editors are
    // asked last first), and the brewer answers No to its question.
    bool timer;
    int confirm;               // the answer to the cut's or delete's own question: GO_ON or CANCEL
    std::vector<int> answers;  // to the editors' questions (a running timer's, a change's) in turn
    size_t editorsAsked;       // editor questions after the cut's or delete's own
    size_t typedStored;        // recipes that end with the typed brewer stored, once a paste or an
                               // undo brought back those that went; the others keep STORED_BREWER
};

// The brewer means No to the editors (the recipes are going anyway) and then thinks better of
// the cut or delete: Cancel at its question. Or goes on, then answers the editors; Cancel (or No
// to a running timer) at the second editor keeps both open, the first one's Yes stored and its
// No not carried out.
const AskedCase ASKED_CASES[] = {
    {"DeleteNoThenCancel", M_DELETE, false, false, CANCEL, {wxNO}, 0, 0},
    {"DeleteItsFolderNoThenCancel", M_DELETE, true, false, CANCEL, {wxNO, wxNO}, 0, 0},
    {"CutNoThenCancel", M_CUT, false, false, CANCEL, {wxNO}, 0, 0},
    {"CutItsFolderNoThenCancel", M_CUT, true, false, CANCEL, {wxNO, wxNO}, 0, 0},
    {"DeleteGoOnThenCancel", M_DELETE, false, false, GO_ON, {wxCANCEL}, 1, 0},
    {"CutItsFolderGoOnThenCancel", M_CUT, true, false, GO_ON, {wxCANCEL}, 1, 0},
    {"CutItsFolderGoOnThenYes", M_CUT, true, false, GO_ON, {wxYES, wxYES}, 2, 2},
    {"DeleteItsFolderGoOnThenNo", M_DELETE, true, false, GO_ON, {wxNO, wxNO}, 2, 0},
    {"DeleteItsFolderGoOnNoThenCancel", M_DELETE, true, false, GO_ON, {wxNO, wxCANCEL}, 2, 0},
    {"CutItsFolderGoOnNoThenCancel", M_CUT, true, false, GO_ON, {wxNO, wxCANCEL}, 2, 0},
    {"DeleteItsFolderGoOnYesThenCancel", M_DELETE, true, false, GO_ON, {wxYES, wxCANCEL}, 2, 1},
    {"CutItsFolderGoOnYesThenCancel", M_CUT, true, false, GO_ON, {wxYES, wxCANCEL}, 2, 1},
    {"CutItsFolderGoOnYesThenTimerNo", M_CUT, true, true, GO_ON, {wxYES, wxNO}, 2, 1},
};

class QVRecipeEditorCutWithTheQuestionOnTest : public RecipeLeavingItsList,
                                               public testing::TestWithParam<AskedCase>
{
protected:
    // The question about a running brew timer, before its editor closes.
    static bool IsTimerQuestion(const QVMessageRecorder::Message& m)
    {
        return m.text.StartsWith(QGetRes()->GetString(S_TIMER_RUNNING));
    }
    static bool IsEditorQuestion(const QVMessageRecorder::Message& m)
    {
        return IsSaveQuestion(m) || IsTimerQuestion(m);
    }

    // Answers every box by what it asks, in whatever order the boxes come: the cut's or delete's
    // own question with `confirm`, the n-th editor question with `answers[n]` (Cancel past the
    // last).
    static void AnswerByKind(QVMessageRecorder& messages, int confirm,
                             const std::vector<int>& answers)
    {
        messages.BeforeAnswer(
            [&messages, confirm, answers]
            {
                // The box being answered is the last one shown.
                const std::vector<QVMessageRecorder::Message>& shown = messages.Messages();
                const size_t asked = std::count_if(shown.begin(), shown.end(), IsEditorQuestion);
                if (!IsEditorQuestion(shown.back()))
                    messages.Script(confirm);
                else
                    messages.Script(asked <= answers.size() ? answers[asked - 1] : CANCEL);
                AnswerByKind(messages, confirm, answers);
            });
    }

    // The editor's Timers tab, shown; null when it has none.
    VPanel* TimersTab(VView* editor)
    {
        return editor && world.ShowTab(editor, S_R_FORM_TIMERS)
                   ? world.Page(editor, S_R_FORM_TIMERS)
                   : nullptr;
    }

    // The brew timer of the editor's Timers tab; null when it has none.
    VStopWatch* Timer(VView* editor)
    {
        VPanel* timers = TimersTab(editor);
        return timers ? dynamic_cast<VStopWatch*>(timers->FindWindow(F_R_STOPWATCH)) : nullptr;
    }

    // Starts the editor's brew timer as the Start button of its Timers tab does; true once it
    // runs.
    bool StartTimer(VView* editor)
    {
        VStopWatch* watch = Timer(editor);
        return watch && ClickButton(TimersTab(editor), M_R_MASH_TIMER_START) && watch->IsRunning();
    }

    // A recipe named RECIPE stored with STORED_BREWER in the folder of key `folderKey`.
    int AddStoredRecipe(int folderKey)
    {
        QData recipe(Db(), world.AddRecipe(RECIPE, QVEditorRules::ALL_GRAIN));
        QData values(Db(), recipe.Clone(Db()));
        values.SetString(F_R_BREWER, STORED_BREWER);
        values.SetParentFolderId(folderKey);
        QUndoOp* edit = QUndoOp::NewEdit(Db(), Recipes().GetId(), recipe.GetId(), values.GetId());
        EXPECT_TRUE(edit->Do());
        Doc().DiscardStep(edit);
        return recipe.GetId();
    }

    // The names of the records the clipboard holds.
    std::vector<wxString> ClipboardNames()
    {
        std::vector<wxString> names;
        QData items(Db(), Doc().GetClipItems());
        for (int i = 0; items.IsTable() && i < items.TGetSize(); ++i)
            names.push_back(QData(Db(), items.TGetItem(i)).GetString(F_RECIPE_NAME));
        return names;
    }

    // The recipe the clipboard holds, copied before the cut or delete.
    static const wchar_t* const COPIED;
};

const wchar_t* const QVRecipeEditorCutWithTheQuestionOnTest::COPIED = L"Copied Mild";

// "Always ask before deleting" on. The cut's or delete's own question comes before any editor's:
// cancelled there, or at an editor's question, every editor keeps its change, nothing is deleted
// or stored and the clipboard holds what it held. Gone on, the editors close with their
// questions and the cut copies what the brewer kept.
TEST_P(QVRecipeEditorCutWithTheQuestionOnTest, ItsOwnQuestionComesFirst)
{
    const AskedCase c = GetParam();
    world.Shell().Opts().SetInt(O_ALWAYS_CONFIRM_DELETE, 1);
    const int copied = world.AddRecipe(COPIED, QVEditorRules::ALL_GRAIN);
    const int selectedFolder =
        c.folder ? world.Shell().AddRecord(RT_FOLDER, F_F_NAME, wxT("Pale ales")) : 0;
    const int folderKey = c.folder ? QData(Db(), selectedFolder).GetFolderId() : 0;
    std::vector<int> recipes = {AddStoredRecipe(folderKey)};
    if (c.folder)
        recipes.push_back(AddStoredRecipe(folderKey));
    const int selected = c.folder ? selectedFolder : recipes[0];
    std::vector<int> editors;
    for (int id : recipes)
    {
        editors.push_back(OpenEditor(id));
        ASSERT_NE(editors.back(), 0);
        TypeBrewer(Doc().FindViewByKey(editors.back()), TYPED_BREWER);
    }
    if (c.timer)
    {
        ASSERT_TRUE(StartTimer(Doc().FindViewByKey(editors[0])));
    }
    const int listKey = OpenRecipeList();
    ASSERT_NE(listKey, 0);
    SelectOnly(listKey, copied);
    Command(M_COPY, listKey);
    ASSERT_EQ(ClipboardNames(), std::vector<wxString>{COPIED});
    SelectOnly(listKey, selected);
    const bool goesOn =
        c.confirm == GO_ON && !c.timer &&
        std::find(c.answers.begin(), c.answers.end(), int(wxCANCEL)) == c.answers.end();
    {
        QVMessageRecorder messages(/*fallback=*/CANCEL);
        AnswerByKind(messages, c.confirm, c.answers);
        Command(c.command, listKey);
        // The cut's or delete's own question first, then the editors'.
        EXPECT_EQ(messages.Messages().size(), 1 + c.editorsAsked);
        const wxString own =
            wxString::Format(QGetRes()->GetString(c.command == M_CUT ? S_CUT_ASK : S_DELETE_ASK),
                             int(recipes.size()) + (c.folder ? 1 : 0));
        ASSERT_FALSE(messages.Messages().empty());
        EXPECT_EQ(messages.Messages()[0].text, own);
        for (size_t i = 1; i < messages.Messages().size(); ++i)
        {
            const bool timerAsks = c.timer && i == messages.Messages().size() - 1;
            EXPECT_EQ(IsTimerQuestion(messages.Messages()[i]), timerAsks) << i;
            EXPECT_TRUE(IsEditorQuestion(messages.Messages()[i])) << messages.Messages()[i].text;
        }
        for (int id : recipes)
            EXPECT_EQ(Recipes().TIdToIndex(id) < 0, goesOn) << id;
        if (c.folder)
        {
            QData folders(Db(), Db()->GetTopTable(RT_FOLDER));
            EXPECT_EQ(folders.TIdToIndex(selected) < 0, goesOn);
        }
        for (int key : editors)
        {
            VView* editor = Doc().FindViewByKey(key);
            EXPECT_EQ(editor == nullptr, goesOn) << key;
            if (editor)
            {
                ASSERT_NE(BrewerField(editor), nullptr) << key;
                EXPECT_EQ(BrewerField(editor)->GetValue(), TYPED_BREWER) << key;
            }
        }
        const std::vector<wxString> clipboard = c.command == M_CUT && goesOn
                                                    ? std::vector<wxString>(recipes.size(), RECIPE)
                                                    : std::vector<wxString>{COPIED};
        EXPECT_EQ(ClipboardNames(), clipboard);
        if (goesOn)
            Command(c.command == M_CUT ? M_PASTE : M_UNDO, listKey);
        ExpectNoDatabaseError(messages);
    }
    if (c.timer)
    {
        VStopWatch* timer = Timer(Doc().FindViewByKey(editors[0]));
        ASSERT_NE(timer, nullptr);
        EXPECT_TRUE(timer->IsRunning());
        timer->Pause();
    }
    std::vector<wxString> stored = StoredBrewers();
    std::sort(stored.begin(), stored.end());
    std::vector<wxString> expected(recipes.size() - c.typedStored, STORED_BREWER);
    expected.resize(recipes.size(), TYPED_BREWER);  // "Quill" sorts before "Quilly"
    EXPECT_EQ(stored, expected);
}

INSTANTIATE_TEST_SUITE_P(Answers, QVRecipeEditorCutWithTheQuestionOnTest,
                         testing::ValuesIn(ASKED_CASES),
                         [](const testing::TestParamInfo<AskedCase>& info)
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

// The box about the gone recipe names it; Save as asks for the copy's name and stores the change
// as a new recipe.
TEST_P(QVRecipeEditorOfAGoneRecipeTest, SaveCloseAndExitEndAsChosen)
{
    const GoneCase c = GetParam();
    const int editorKey = EditorOfAGoneRecipe();
    ASSERT_NE(editorKey, 0);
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

class QVRecipeEditorSavedAsACopyTest : public RecipeLeavingItsList, public testing::Test
{
};

// After Save as in the box about the gone recipe, the editor edits the copy it stored, under the
// copy's name: a later change and Save update that copy, with no box and no name asked, and no
// further copy is made.
TEST_F(QVRecipeEditorSavedAsACopyTest, ALaterSaveUpdatesTheCopy)
{
    const wxString copyName = wxString(RECIPE) + wxT(" Copy");
    const wchar_t* const LATER_BREWER = L"Quillest";  // typed after the copy was stored
    const int editorKey = EditorOfAGoneRecipe();
    ASSERT_NE(editorKey, 0);
    {
        QVMessageRecorder messages(/*fallback=*/CANCEL);
        messages.Script(SAVE_AS);
        QVAskScript names;
        names.Answer(copyName);
        Command(M_SAVE, editorKey);
        ASSERT_EQ(messages.Messages().size(), 1u);
        ASSERT_EQ(names.Requests().size(), 1u);
        const int copy = Recipes().TFindFirstItemNamed(copyName);
        ASSERT_NE(copy, 0);
        VView* editor = Doc().FindViewByKey(editorKey);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->GetDataId(), copy);
        EXPECT_EQ(editor->GetTitle(), copyName);
        EXPECT_EQ(editor->GetDialog()->GetEditData().GetString(F_RECIPE_NAME), copyName);
        TypeBrewer(editor, LATER_BREWER);
        Command(M_SAVE, editorKey);
        EXPECT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(names.Requests().size(), 1u);
        ExpectNoDatabaseError(messages);
    }
    EXPECT_EQ(StoredBrewers(copyName), std::vector<wxString>{LATER_BREWER});
}
}  // namespace
