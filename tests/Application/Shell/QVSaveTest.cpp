// Tests of storing what views edit: saving a new and an existing recipe, save-as, a cloud recipe
// whose server cannot be asked, the questions on closing a recipe editor, a tool's inputs kept on
// close, and file tabs that are unchanged, dropped, kept or written back.
#include "ShellTestWorld.h"

#include "Editor/QVRecipeUndoList.h"
#include "QData.h"
#include "QOpts.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VView.h"

#include <wx/filename.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
int g_writes = 0;
bool g_writeResult = false;

bool RecordWrite(QVDocument&, QDb*, wxArrayInt& items, int, int, wxString& path, bool, bool)
{
    ++g_writes;
    return g_writeResult;
}

class QVSaveTest : public ShellFrameTest
{
protected:
    void SetUp() override
    {
        g_writes = 0;
        QVDocument::Hooks().baseSaveItems.Set(RecordWrite);
    }
    QDb* Db() { return doc.GetDb(); }
    QData Table(int id) { return QData(Db(), Db()->GetTopTable(id)); }
    // Types a new name into the editor's working copy and shows it in its controls.
    static void Rename(VView* view, const wxString& name)
    {
        view->GetDialog()->GetEditData().SetString(F_RECIPE_NAME, name);
        view->GetDialog()->UpdateData(/*save=*/false);
    }
    bool Close(VView* view, int command)
    {
        return doc.DoCloseCurTab(command, view, doc.GetNotebook(), /*force=*/false);
    }
    // A recipe of the cloud table, known to the server by cloud id 5, in folder 7.
    VView* OpenCloudRecipe()
    {
        int id = Db()->New(RT_RECIPE);
        QData recipe(Db(), id);
        recipe.SetString(F_RECIPE_NAME, L"Cloud Porter");
        recipe.SetInt(F_CLOUDID, 5);
        recipe.SetParentFolderId(7);
        Table(T_CLOUD_RECIPES).TAdd(id);
        return doc.LaunchRecipe(M_RECIPE_EDITOR, id, false, Table(T_CLOUD_RECIPES).GetId());
    }
};

TEST_F(QVSaveTest, ANewRecipeIsInsertedOnceThenEdited)
{
    VView* view = doc.LaunchRecipe(M_NEW_RECIPE, Db()->New(RT_RECIPE), false, 0);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->GetDeleteOnCancel());
    Rename(view, wxT("Porter"));
    int before = Table(RT_RECIPE).TGetSize();
    EXPECT_TRUE(doc.DoSaveChanges(view));
    EXPECT_EQ(Table(RT_RECIPE).TGetSize(), before + 1);
    EXPECT_FALSE(view->GetDeleteOnCancel());
    EXPECT_EQ(doc.GetUndoCount(), 1u);
    Rename(view, wxT("Robust Porter"));
    EXPECT_TRUE(doc.DoSaveChanges(view));
    EXPECT_EQ(Table(RT_RECIPE).TGetSize(), before + 1);
    EXPECT_EQ(doc.GetUndoCount(), 2u);
    EXPECT_EQ(QData(Db(), view->GetDataId()).GetString(F_RECIPE_NAME), wxT("Robust Porter"));
    wxString log = world.Log();
    EXPECT_NE(log.Find(wxT("DoSaveChanges: ADD: Calling Do() to insert new data")), wxNOT_FOUND);
    EXPECT_NE(log.Find(wxT("DoSaveChanges: EDIT: Calling Do() to update data")), wxNOT_FOUND);
}

TEST_F(QVSaveTest, SaveAsOffersTheNameWithCopyAndCancelStoresNothing)
{
    int id = world.AddRecord(RT_RECIPE, F_RECIPE_NAME, wxT("Porter"));
    VView* view = doc.LaunchRecipe(M_RECIPE_EDITOR, id, false, 0);
    ASSERT_NE(view, nullptr);
    int before = Table(RT_RECIPE).TGetSize();
    {
        QVAskScript ask;  // answers nothing: the box is cancelled
        EXPECT_TRUE(doc.DoSaveAs(view, 0));
        ASSERT_EQ(ask.Requests().size(), 1u);
        EXPECT_EQ(ask.Requests()[0].initial, wxT("Porter Copy"));
        EXPECT_EQ(ask.Requests()[0].prompt, QGetRes()->GetString(S_SAVE_AS_PROMPT));
    }
    EXPECT_EQ(Table(RT_RECIPE).TGetSize(), before);
    QVAskScript ask;
    ask.Answer(wxT("Porter II"));
    EXPECT_TRUE(doc.DoSaveAs(view, 0));
    QData recipes = Table(RT_RECIPE);
    ASSERT_EQ(recipes.TGetSize(), before + 1);
    EXPECT_EQ(QData(Db(), recipes.TGetItem(before)).GetString(F_RECIPE_NAME), wxT("Porter II"));
    EXPECT_EQ(doc.GetUndoCount(), 1u);
}

// The name box of Save As runs the event loop, in which the editor may close (here as a forced
// close of it without saving would): no copy is made, nothing of the editor that went is read,
// and the recipe stays as it was stored.
TEST_F(QVSaveTest, AnEditorClosedWhileSaveAsAsksForTheNameMakesNoCopy)
{
    int id = world.AddRecord(RT_RECIPE, F_RECIPE_NAME, wxT("Porter"));
    VView* view = doc.LaunchRecipe(M_RECIPE_EDITOR, id, false, 0);
    ASSERT_NE(view, nullptr);
    Rename(view, wxT("Porter, more hops"));
    const int viewKey = doc.GetViewKey(view);
    const int before = Table(RT_RECIPE).TGetSize();
    QVAskScript ask;
    ask.Answer(wxT("Porter II"));
    ask.BeforeAnswer(
        [&]
        {
            ASSERT_TRUE(doc.DoCloseCurTab(M_CLOSE_NO_SAVE, view, doc.GetNotebook(),
                                          /*force=*/true));
        });
    EXPECT_TRUE(doc.DoSaveAs(view, 0));
    EXPECT_EQ(ask.Requests().size(), 1u);
    EXPECT_EQ(doc.FindViewByKey(viewKey), nullptr);
    EXPECT_EQ(Table(RT_RECIPE).TGetSize(), before);
    EXPECT_EQ(QData(Db(), id).GetString(F_RECIPE_NAME), wxT("Porter"));
    EXPECT_EQ(doc.GetUndoCount(), 0u);
}

TEST_F(QVSaveTest, AnUnreachableServerOffersALocalCopyOrKeepsTheEditor)
{
    VView* view = OpenCloudRecipe();
    ASSERT_NE(view, nullptr);
    Rename(view, wxT("Cloud Porter, more hops"));
    int before = Table(RT_RECIPE).TGetSize();
    {
        // The second button: nothing stored, the editor stays open with its edits.
        QVMessageRecorder messages;
        messages.Script(16);
        EXPECT_FALSE(doc.DoSaveChanges(view));
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_TRUE(messages.Messages()[0].customButtons);
        EXPECT_EQ(messages.Messages()[0].first, QGetRes()->GetString(S_STORE_LOCAL_COPY));
    }
    EXPECT_EQ(Table(RT_RECIPE).TGetSize(), before);
    EXPECT_EQ(QData(Db(), view->GetDataId()).GetString(F_RECIPE_NAME), wxT("Cloud Porter"));
    EXPECT_EQ(view->GetDialog()->GetEditData().GetString(F_RECIPE_NAME),
              wxT("Cloud Porter, more hops"));
    // The first button: a local recipe at the top level, and a notice.
    QVMessageRecorder messages;
    messages.Script(4);
    messages.Script(4);
    EXPECT_TRUE(doc.DoSaveChanges(view));
    ASSERT_EQ(Table(RT_RECIPE).TGetSize(), before + 1);
    QData copy(Db(), Table(RT_RECIPE).TGetItem(before));
    EXPECT_EQ(copy.GetString(F_RECIPE_NAME), wxT("Cloud Porter, more hops"));
    EXPECT_EQ(copy.GetInt(F_CLOUDID), 0);
    EXPECT_EQ(copy.GetInt(F_FOLDER_ID), 0);
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_NE(messages.Messages()[1].text.Find(QGetRes()->GetString(S_LOCAL_COPY_STORED)),
              wxNOT_FOUND);
    EXPECT_EQ(QData(Db(), view->GetDataId()).GetString(F_RECIPE_NAME), wxT("Cloud Porter"));
}

TEST_F(QVSaveTest, TheCloseButtonAsksBeforeSavingAndCancelKeepsTheUndoList)
{
    int id = world.AddRecord(RT_RECIPE, F_RECIPE_NAME, wxT("Porter"));
    VView* view = doc.LaunchRecipe(M_RECIPE_EDITOR, id, false, 0);
    ASSERT_NE(view, nullptr);
    // The editor's undo list with one record, whose item table goes with the list.
    auto* undoList = new QVRecipeUndoArray;
    undoList->push_back(std::make_unique<QVRecipeUndo>(/*operation=*/0, Db()));
    const int undoTable = undoList->back()->m_items->GetId();
    view->SetCustomData(undoList);
    Rename(view, wxT("Porter, darker"));
    {
        QVMessageRecorder messages;
        messages.Script(wxCANCEL);
        EXPECT_FALSE(Close(view, 0));
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].title, wxT("Porter, darker"));
    }
    ASSERT_TRUE(doc.HasView(view));
    EXPECT_EQ(view->GetCustomData(), undoList);
    EXPECT_TRUE(Db()->IsValidKey(undoTable));
    // A close command that names itself stores without a question.
    QVMessageRecorder none(/*fallback=*/wxCANCEL);
    EXPECT_TRUE(Close(view, M_CLOSE));
    EXPECT_TRUE(none.Messages().empty());
    EXPECT_EQ(QData(Db(), id).GetString(F_RECIPE_NAME), wxT("Porter, darker"));
    EXPECT_FALSE(Db()->IsValidKey(undoTable));
}

TEST_F(QVSaveTest, WithTheQuestionOffTheCloseButtonStoresSilently)
{
    world.Opts().SetInt(O_ASK_SAVE_RECIPE, 0);
    int id = world.AddRecord(RT_RECIPE, F_RECIPE_NAME, wxT("Porter"));
    VView* view = doc.LaunchRecipe(M_RECIPE_EDITOR, id, false, 0);
    Rename(view, wxT("Porter, stronger"));
    QVMessageRecorder none(/*fallback=*/wxCANCEL);
    EXPECT_TRUE(Close(view, 0));
    EXPECT_TRUE(none.Messages().empty());
    EXPECT_EQ(QData(Db(), id).GetString(F_RECIPE_NAME), wxT("Porter, stronger"));
}

// The close button asks only about a real change, and nothing unchanged is stored again: not a
// recipe opened and left alone (asked or not), not one right after its save, not one whose change
// was typed back by hand. A change still asks.
TEST_F(QVSaveTest, ClosingAsksOnlyAboutARealChange)
{
    struct Case
    {
        const wchar_t* name;
        std::vector<const wchar_t*> renames;  // typed in turn
        bool saveFirst, askOption, asks;
    };
    const Case cases[] = {
        {L"opened", {}, false, true, false},
        {L"opened, the question off", {}, false, false, false},
        {L"saved", {L"Porter, darker"}, true, true, false},
        {L"typed back", {L"Porter, darker", L"Porter"}, false, true, false},
        {L"changed", {L"Porter, darker"}, false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        world.Opts().SetInt(O_ASK_SAVE_RECIPE, c.askOption ? 1 : 0);
        int id = world.AddRecord(RT_RECIPE, F_RECIPE_NAME, wxT("Porter"));
        VView* view = doc.LaunchRecipe(M_RECIPE_EDITOR, id, false, 0);
        ASSERT_NE(view, nullptr);
        for (const wchar_t* name : c.renames)
            Rename(view, name);
        if (c.saveFirst)
        {
            ASSERT_TRUE(doc.DoSaveChanges(view));
        }
        const size_t steps = doc.GetUndoCount();
        QVMessageRecorder messages(/*fallback=*/wxNO);  // a question is answered "don't save"
        EXPECT_TRUE(Close(view, 0));
        EXPECT_EQ(messages.Messages().size(), c.asks ? 1u : 0u);
        EXPECT_EQ(doc.GetUndoCount(), steps);
        EXPECT_FALSE(doc.HasView(view));
    }
}

TEST_F(QVSaveTest, AToolsInputsAreKeptOnCloseOffTheUndoStack)
{
    VView* tool = doc.LaunchTool(RT_TOOL_TEMPERATURE, false);
    ASSERT_NE(tool, nullptr);
    int record = tool->GetDataId();
    tool->GetDialog()->GetEditData().SetDouble(TOOL_TEMPERATURE, 168.0);
    tool->GetDialog()->UpdateData(/*save=*/false);
    EXPECT_TRUE(Close(tool, M_CLOSE));
    EXPECT_DOUBLE_EQ(QData(Db(), record).GetDouble(TOOL_TEMPERATURE), 168.0);
    EXPECT_EQ(doc.GetUndoCount(), 0u);
    EXPECT_EQ(doc.GetNViews(), 0u);
}

TEST_F(QVSaveTest, FileTabsCloseByTheirChangesAndTheBrewersAnswer)
{
    wxString path = world.DataFile(wxT("hops.qvmx"));
    int tableId = 100;
    auto open = [&](const wchar_t* name, bool changed, int& table)
    {
        table = Db()->NewTable(++tableId, RT_HOPS, name, true, 4);
        QData(Db(), table).TSetDirty(changed);
        wxString title = name;
        return doc.LaunchFileTab(table, 0, RT_HOPS, path, title, true);
    };
    int table = 0;
    // Unchanged: no question, its table freed.
    QVMessageRecorder messages(/*fallback=*/wxCANCEL);
    VView* tab = open(L"Same", false, table);
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(Close(tab, 0));
    EXPECT_FALSE(QData(Db(), table).IsValid());
    EXPECT_TRUE(messages.Messages().empty());
    // Changed, Cancel: kept with its table.
    tab = open(L"Changed", true, table);
    EXPECT_FALSE(Close(tab, 0));
    EXPECT_TRUE(doc.HasView(tab));
    EXPECT_TRUE(QData(Db(), table).IsValid());
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.Find(wxT("File: Changed")), wxNOT_FOUND);
    // Yes, but the file cannot be written: kept with its edits.
    messages.Script(wxYES);
    g_writeResult = false;
    EXPECT_FALSE(Close(tab, 0));
    EXPECT_EQ(g_writes, 1);
    EXPECT_TRUE(doc.HasView(tab));
    EXPECT_TRUE(QData(Db(), table).TIsDirty());
    // No: freed without writing.
    messages.Script(wxNO);
    EXPECT_TRUE(Close(tab, 0));
    EXPECT_EQ(g_writes, 1);
    EXPECT_FALSE(QData(Db(), table).IsValid());
    EXPECT_FALSE(wxFileName::FileExists(path));
    // Yes, written: closes.
    tab = open(L"Written", true, table);
    messages.Script(wxYES);
    g_writeResult = true;
    EXPECT_TRUE(Close(tab, 0));
    EXPECT_EQ(g_writes, 2);
    EXPECT_FALSE(QData(Db(), table).IsValid());
}

TEST_F(QVSaveTest, EmptyingAnEmptyClipboardFreesNothing)
{
    EXPECT_TRUE(doc.EmptyClipboard());
    int items = Db()->NewTable(100, RT_HOPS, L"Clip", true, 4);
    doc.SetClipboard(items, RT_HOPS, 0, 0);
    EXPECT_TRUE(doc.EmptyClipboard());
    EXPECT_FALSE(QData(Db(), items).IsValid());
}

TEST_F(QVSaveTest, AChangeThatCannotBeStoredKeepsTheEditorAndItsRecord)
{
    int existing = world.AddRecord(RT_RECIPE, F_RECIPE_NAME, wxT("Porter"));
    // From now on the recipe table's SQL table refuses every write, as a full disk would.
    wxString table = Table(RT_RECIPE).TGetName();
    for (const wchar_t* when : {L"INSERT", L"UPDATE"})
        ASSERT_TRUE(Db()->GetSql()->Exec(wxString::Format(
            wxT("CREATE TRIGGER \"refuse%s\" BEFORE %s ON \"%s\" BEGIN SELECT RAISE(ABORT, ")
                wxT("'disk full'); END;"),
            when, when, table)));
    QVMessageRecorder messages;  // the database's error boxes
    // A new recipe stays new: the view still owns it and closing without saving frees it.
    int record = Db()->New(RT_RECIPE);
    VView* fresh = doc.LaunchRecipe(M_NEW_RECIPE, record, false, 0);
    ASSERT_NE(fresh, nullptr);
    Rename(fresh, wxT("Stout"));
    EXPECT_FALSE(doc.DoSaveChanges(fresh));
    EXPECT_TRUE(fresh->GetDeleteOnCancel());
    EXPECT_FALSE(Close(fresh, M_CLOSE));  // a close that stores keeps it open
    EXPECT_TRUE(doc.HasView(fresh));
    EXPECT_TRUE(Close(fresh, M_CLOSE_NO_SAVE));
    EXPECT_FALSE(QData(Db(), record).IsValid());
    // An edit that cannot be stored keeps the editor open with its edits.
    VView* editor = doc.LaunchRecipe(M_RECIPE_EDITOR, existing, false, 0);
    ASSERT_NE(editor, nullptr);
    Rename(editor, wxT("Porter, darker"));
    EXPECT_FALSE(Close(editor, M_CLOSE));
    EXPECT_TRUE(doc.HasView(editor));
    EXPECT_EQ(editor->GetDialog()->GetEditData().GetString(F_RECIPE_NAME), wxT("Porter, darker"));
    EXPECT_EQ(doc.GetUndoCount(), 0u);
}

// A view's close question runs the event loop, in which the view may close otherwise (here as a
// forced close of it would). The close that asked ends once the answer is in: nothing of the view
// is read again, nothing is stored or written for it, and no second question comes.
TEST_F(QVSaveTest, AViewClosedWhileItsCloseQuestionIsUpIsNotReadAgain)
{
    g_writeResult = true;
    const struct
    {
        const char* name;
        bool fileTab;
        bool closeButton;  // else the close command that asks (the tab's, or the exit's)
        int answer;
    } cases[] = {
        {"an editor, No", false, false, wxNO},
        {"an editor, Yes", false, false, wxYES},
        {"an editor by its tab's close button, Yes", false, true, wxYES},
        {"a file tab, Yes", true, false, wxYES},
        {"a file tab by its tab's close button, Yes", true, true, wxYES},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int writes = g_writes;
        const ShellViewToClose open = ShellOpenViewToClose(world, c.fileTab, L"Porter");
        ASSERT_NE(open.view, nullptr);
        QVMessageRecorder messages(/*fallback=*/c.answer);
        messages.BeforeAnswer(
            [&]
            {
                ASSERT_TRUE(doc.DoCloseCurTab(open.tool, open.view, doc.GetNotebook(),
                                              /*force=*/true));
            });
        if (c.closeButton)
        {
            ShellClickCloseButton(doc.GetNotebook(),
                                  doc.GetNotebook()->GetPageIndex(open.view->GetMainWindow()));
        }
        else
        {
            EXPECT_TRUE(Close(open.view, 0));
        }
        EXPECT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(doc.FindViewByKey(open.viewKey), nullptr);
        EXPECT_EQ(doc.GetNotebook()->GetPageCount(), 0u);
        if (open.recipe)
        {
            EXPECT_EQ(QData(Db(), open.recipe).GetString(F_RECIPE_NAME), wxT("Porter"));
        }
        EXPECT_EQ(g_writes, writes);
    }
}

TEST_F(QVSaveTest, ANewRecipeNotKeptOnCloseIsFreed)
{
    int record = Db()->New(RT_RECIPE);
    VView* fresh = doc.LaunchRecipe(M_NEW_RECIPE, record, false, 0);
    ASSERT_NE(fresh, nullptr);
    QVMessageRecorder messages;
    messages.Script(wxNO);
    int before = Table(RT_RECIPE).TGetSize();
    EXPECT_TRUE(Close(fresh, 0));
    EXPECT_FALSE(QData(Db(), record).IsValid());
    EXPECT_EQ(Table(RT_RECIPE).TGetSize(), before);
}
}  // namespace
