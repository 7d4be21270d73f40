// Dragging recipes and folders: where a drop is offered, where it lands, copies and moves as one
// undo step, the question before a large move, and the refusal of data that is not this
// program's own drag. The toolkit's drag loop is not run: the tests call what it would call.
#include "FilesTestWorld.h"

#include "ControlTestSupport.h"
#include "Files/MyDropTarget.h"
#include "Files/QVClipboard.h"
#include "Files/QVDragDrop.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "Shell/QVRecipeDrag.h"
#include "VListCtrl.h"
#include "VPanel.h"
#include "VTreeView.h"
#include "VView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace
{
class QVDragDropTest : public testing::Test
{
protected:
    ~QVDragDropTest() override { g_DropData.Clear(); }

    // A drop target over the view's list, as the launcher installs it, and one over the tree.
    MyDropTarget* ListTarget(VView* view)
    {
        return dynamic_cast<MyDropTarget*>(view->GetList()->GetDropTarget());
    }
    MyDropTarget* TreeTarget()
    {
        return dynamic_cast<MyDropTarget*>(world.Frame().GetFolderTree()->GetDropTarget());
    }

    // A point on the row of a record in the view's list, in the coordinates the list's drop
    // target gets (those of the list's rows window, below the header, as its hit test takes).
    wxPoint RowPoint(VView* view, int record)
    {
        VListCtrl* list = view->GetList();
        list->UpdateList();
        for (int y = 0; y < list->GetClientSize().y; ++y)
        {
            int flags = 0;
            long row = list->HitTest(wxPoint(10, y), flags);
            if (row != wxNOT_FOUND && (flags & wxLIST_HITTEST_ONITEM) &&
                list->GetRowKey(int(row)) == record)
                return wxPoint(10, y + 4);
        }
        ADD_FAILURE() << "no row of " << record;
        return wxPoint(-1, -1);
    }

    // The middle of the label of a folder's item in the folder tree.
    wxPoint TreePoint(int key)
    {
        VTreeView* tree = world.Frame().GetFolderTree();
        wxTreeItemId item = doc.FindFolderItem(key);
        EXPECT_TRUE(item.IsOk()) << key;
        tree->EnsureVisible(item);
        wxRect rect;
        tree->GetBoundingRect(item, rect, /*textOnly=*/true);
        return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
    }

    // Drags the view's selection and drops it at the point of a target, as the drag loop would
    // with this process's own data; the drop's result is `result`.
    bool Drop(VView* view, const std::vector<int>& selected, MyDropTarget* target,
              const wxPoint& at, wxDragResult result)
    {
        world.Select(view, selected);
        EXPECT_TRUE(g_DropData.Begin(doc, view));
        Own(target);
        g_DropData.m_dragging = true;
        EXPECT_EQ(target->TakeData(at.x, at.y, result), result);
        g_DropData.m_dragging = false;
        return QVDragDrop(doc).CompleteDrop(view, result);
    }

    // The recipe open in its editor, as the recipe list opens it, with its name changed there to
    // `name` and not saved; the editor's view key, 0 when it did not open.
    int OpenWithChangedName(int recipe, const wxString& name)
    {
        world.Frame();
        VView* editor = ShellOpenChangedRecipe(doc, recipe, name);
        return editor ? doc.GetViewKey(editor) : 0;
    }

    // The target's data object holds this process's token, as after a drop of our own drag.
    static void Own(MyDropTarget* target)
    {
        QVRecipeDragData ours(/*withToken=*/true);
        static_cast<QVRecipeDragData*>(target->GetDataObject())
            ->SetData(ours.GetSize(), ours.GetData());
    }

    FilesWorld world;
    QVDocument& doc = world.Doc();
};

// Over a dragged folder or one below it nothing is offered, over another folder row the drop is
// offered and the row highlighted; over a recipe row nothing is offered.
TEST_F(QVDragDropTest, NoDropIsOfferedOntoADraggedFolderOrBelowIt)
{
    int ales = world.AddFolder(RT_FOLDER, wxT("Ales"), 0);
    int pale = world.AddFolder(RT_FOLDER, wxT("Pale"), world.Key(ales));
    int stouts = world.AddFolder(RT_FOLDER, wxT("Stouts"), 0);
    int mild = world.AddRecipe(RT_RECIPE, wxT("Mild"), 0);
    VView* list = world.OpenList(RT_RECIPE);
    doc.UpdateTreeFolders(false, false);
    world.Select(list, {ales});
    ASSERT_TRUE(g_DropData.Begin(doc, list));
    EXPECT_EQ(std::vector<int>(g_DropData.m_folders.begin(), g_DropData.m_folders.end()),
              (std::vector<int>{ales, pale}));
    MyDropTarget* target = ListTarget(list);
    ASSERT_NE(target, nullptr);
    wxPoint onAles = RowPoint(list, ales), onStouts = RowPoint(list, stouts);
    wxPoint onMild = RowPoint(list, mild);
    EXPECT_EQ(target->OnDragOver(onStouts.x, onStouts.y, wxDragCopy), wxDragNone);  // not ours
    g_DropData.m_dragging = true;
    EXPECT_EQ(target->OnDragOver(onAles.x, onAles.y, wxDragCopy), wxDragNone);
    EXPECT_EQ(target->OnDragOver(onMild.x, onMild.y, wxDragCopy), wxDragNone);
    EXPECT_EQ(target->OnDragOver(onStouts.x, onStouts.y, wxDragMove), wxDragMove);
    EXPECT_EQ(g_DropData.m_highlighted, list->GetList());
    EXPECT_EQ(list->GetList()->GetRowKey(g_DropData.m_highlightedRow), stouts);
    EXPECT_EQ(target->OnDragOver(onStouts.x, onStouts.y, wxDragCancel), wxDragCancel);
    // The same over the folder tree.
    MyDropTarget* tree = TreeTarget();
    ASSERT_NE(tree, nullptr);
    for (int folder : {ales, pale})
    {
        wxPoint at = TreePoint(world.Key(folder));
        EXPECT_EQ(tree->OnDragOver(at.x, at.y, wxDragCopy), wxDragNone) << folder;
    }
    wxPoint at = TreePoint(world.Key(stouts));
    EXPECT_EQ(tree->OnDragOver(at.x, at.y, wxDragCopy), wxDragCopy);
    EXPECT_FALSE(world.Frame().GetFolderTree()->IsRefreshing());
    QData paleFolder(world.Db(), pale), stoutFolder(world.Db(), stouts);
    EXPECT_FALSE(g_DropData.CanDropOnto(0, paleFolder));
    EXPECT_TRUE(g_DropData.CanDropOnto(0, stoutFolder));
    // A drop that got through onto a folder below the dragged one is cancelled.
    Own(tree);
    wxPoint below = TreePoint(world.Key(pale));
    EXPECT_EQ(tree->TakeData(below.x, below.y, wxDragMove), wxDragMove);
    g_DropData.m_dragging = false;
    EXPECT_EQ(g_DropData.m_destFolder, world.Key(pale));
    EXPECT_FALSE(QVDragDrop(doc).CompleteDrop(list, wxDragMove));
    EXPECT_NE(world.shell.Log().find(wxT("Can't drop folder onto itself")), wxString::npos);
    EXPECT_EQ(doc.GetUndoCount(), 0u);
}

// Dropping onto the folder the records came from changes nothing; a copy into another folder
// is one step, and a later paste inserts the dragged records again.
TEST_F(QVDragDropTest, ADropOntoItsOwnFolderChangesNothingAndADragFillsTheClipboard)
{
    int ales = world.AddFolder(RT_FOLDER, wxT("Ales"), 0);
    int mild = world.AddRecipe(RT_RECIPE, wxT("Mild"), 0);
    VView* list = world.OpenList(RT_RECIPE);
    doc.UpdateTreeFolders(false, false);
    wxTreeItemId localItem = doc.GetRecipesItem(false);
    wxRect rect;
    world.Frame().GetFolderTree()->GetBoundingRect(localItem, rect, true);
    wxPoint topLevel = rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
    EXPECT_FALSE(Drop(list, {mild}, TreeTarget(), topLevel, wxDragMove));
    EXPECT_EQ(doc.GetUndoCount(), 0u);
    EXPECT_TRUE(Drop(list, {mild}, ListTarget(list), RowPoint(list, ales), wxDragCopy));
    EXPECT_EQ(world.NamesIn(RT_RECIPE, world.Key(ales)), std::vector<wxString>{wxT("Mild")});
    EXPECT_EQ(world.NamesIn(RT_RECIPE, 0), std::vector<wxString>{wxT("Mild")});
    EXPECT_EQ(doc.GetUndoCount(), 1u);
    EXPECT_TRUE(QVClipboard(doc).DoPaste(list, 0));
    EXPECT_EQ(world.NamesIn(RT_RECIPE, 0), (std::vector<wxString>{wxT("Mild"), wxT("Mild")}));
}

// Option 10487 at 3: moving four asks, moving three does not, a copy never asks.
TEST_F(QVDragDropTest, OnlyALargeMoveAsks)
{
    world.shell.Opts().SetInt(O_CONFIRM_COUNT, 3);
    world.shell.Opts().SetInt(O_ALWAYS_CONFIRM_DELETE, 1);  // deletes only
    int target = world.AddFolder(RT_FOLDER, wxT("Target"), 0);
    struct Case
    {
        int count;
        wxDragResult result;
        bool asks;
    };
    for (const Case& c :
         {Case{3, wxDragMove, false}, Case{4, wxDragMove, true}, Case{4, wxDragCopy, false}})
    {
        SCOPED_TRACE(testing::Message() << c.count << " " << int(c.result));
        std::vector<int> ids;
        for (int i = 0; i < c.count; ++i)
            ids.push_back(world.AddRecipe(RT_RECIPE, wxString::Format(wxT("R%d"), i), 0));
        VView* list = world.OpenList(RT_RECIPE);
        const int before = world.Table(RT_RECIPE).TGetSize();
        QVMessageRecorder messages(wxCANCEL);
        bool done = Drop(list, ids, ListTarget(list), RowPoint(list, target), c.result);
        EXPECT_EQ(messages.Messages().size(), c.asks ? 1u : 0u);
        if (c.asks && !messages.Messages().empty())
        {
            EXPECT_EQ(messages.Messages()[0].text,
                      wxString::Format(QGetRes()->GetString(S_MOVE_ASK), c.count));
        }
        EXPECT_EQ(done, !c.asks);
        const int added = c.asks ? 0 : c.result == wxDragCopy ? c.count : 0;
        EXPECT_EQ(world.Table(RT_RECIPE).TGetSize(), before + added);
    }
}

// A large move's question runs the event loop, where the list dragged from may close (here as a
// forced close would): the drop asks for it again and is not carried out, so nothing moves and
// nothing of the list is read again.
TEST_F(QVDragDropTest, AListClosedWhileALargeMoveAsksMovesNothing)
{
    world.shell.Opts().SetInt(O_CONFIRM_COUNT, 1);
    const int target = world.AddFolder(RT_FOLDER, wxT("Target"), 0);
    const std::vector<int> ids = {world.AddRecipe(RT_RECIPE, wxT("Mild"), 0),
                                  world.AddRecipe(RT_RECIPE, wxT("Stout"), 0)};
    VView* list = world.OpenList(RT_RECIPE);
    ASSERT_NE(list, nullptr);
    const int viewKey = doc.GetViewKey(list);
    QVMessageRecorder messages(wxOK);  // the first button: go on
    messages.BeforeAnswer([&] { world.ForceClose(viewKey); });
    EXPECT_FALSE(Drop(list, ids, ListTarget(list), RowPoint(list, target), wxDragMove));
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(doc.FindViewByKey(viewKey), nullptr);
    EXPECT_TRUE(world.NamesIn(RT_RECIPE, world.Key(target)).empty());
    EXPECT_EQ(world.NamesIn(RT_RECIPE, 0), (std::vector<wxString>{wxT("Mild"), wxT("Stout")}));
    EXPECT_EQ(doc.GetUndoCount(), 0u);
}

// Two recipes of the local top level moved onto a cloud folder of the tree: one undo step,
// and one undo brings them back and takes the cloud copies away.
TEST_F(QVDragDropTest, AMoveIntoTheCloudIsOneUndoStep)
{
    world.LogIn();
    VView* cloud = world.OpenList(T_CLOUD_RECIPES);
    world.PollIdle();
    world.service->PutItem(50, {800, 7, "2026-12-01 10:00:00", "\"name\":\"Shared\",\"parent\":0"});
    int shared = world.AddFolder(RT_CLOUD_FOLDER, wxT("Shared"), 0, 800);
    int mild = world.AddRecipe(RT_RECIPE, wxT("Mild"), 0);
    int bitter = world.AddRecipe(RT_RECIPE, wxT("Bitter"), 0);
    VView* local = world.OpenList(RT_RECIPE);
    doc.UpdateTreeFolders(true, false);
    ASSERT_TRUE(Drop(local, {mild, bitter}, TreeTarget(), TreePoint(-800), wxDragMove));
    EXPECT_EQ(g_DropData.m_destTable, world.Table(T_CLOUD_RECIPES).GetId());
    EXPECT_EQ(world.Table(RT_RECIPE).TGetSize(), 0);
    EXPECT_EQ(world.NamesIn(T_CLOUD_RECIPES, 800),
              (std::vector<wxString>{wxT("Bitter"), wxT("Mild")}));
    EXPECT_EQ(doc.GetUndoCount(), 1u);
    ASSERT_TRUE(world.PollIdle());
    EXPECT_EQ(world.service->ItemCount(40), 2u);
    doc.Undo();
    EXPECT_EQ(world.NamesIn(RT_RECIPE, 0), (std::vector<wxString>{wxT("Bitter"), wxT("Mild")}));
    EXPECT_EQ(world.Table(T_CLOUD_RECIPES).TGetSize(), 0);
    ASSERT_TRUE(world.PollIdle());
    EXPECT_EQ(world.service->ItemCount(40), 0u);
    EXPECT_TRUE(QData(world.Db(), shared).IsValid());
    (void)cloud;
}

struct OpenRecipeMove
{
    const char* name;
    int answer;            // to the editor's question about its change
    const wchar_t* moved;  // the recipe in the folder dropped onto; null when nothing moved
};

const wchar_t* const CHANGED = L"Bitter, hoppier";  // the name typed in the editor, not saved

const OpenRecipeMove OPEN_RECIPE_MOVES[] = {
    {"Yes", wxYES, CHANGED},
    {"No", wxNO, L"Bitter"},
    {"Cancel", wxCANCEL, nullptr},
};

class QVDragDropOfAnOpenRecipeTest : public QVDragDropTest,
                                     public testing::WithParamInterface<OpenRecipeMove>
{
};

// A recipe open in its editor with a change not saved, moved (Shift+drag) onto a folder: the
// move stores it under a new id, so its editor closes first with its question about the change,
// as before a cut. Yes moves the recipe with the change, No without it; Cancel moves nothing and
// keeps the editor with its change, whose Save then stores it in the recipe where it is. No box
// ever says the recipe has gone.
TEST_P(QVDragDropOfAnOpenRecipeTest, ItsEditorClosesFirstWithItsQuestion)
{
    const OpenRecipeMove c = GetParam();
    const int ales = world.AddFolder(RT_FOLDER, wxT("Ales"), 0);
    const int bitter = world.AddRecipe(RT_RECIPE, wxT("Bitter"), 0);
    const int editorKey = OpenWithChangedName(bitter, CHANGED);
    ASSERT_NE(editorKey, 0);
    VView* list = world.OpenList(RT_RECIPE);
    ASSERT_NE(list, nullptr);
    QVMessageRecorder messages(/*fallback=*/wxCANCEL);
    messages.Script(c.answer);
    EXPECT_EQ(Drop(list, {bitter}, ListTarget(list), RowPoint(list, ales), wxDragMove),
              c.moved != nullptr);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(
        messages.Messages()[0].text.StartsWith(QGetRes()->GetString(S_SAVE_RECIPE_QUESTION)))
        << messages.Messages()[0].text;
    VView* editor = doc.FindViewByKey(editorKey);
    EXPECT_EQ(editor == nullptr, c.moved != nullptr);
    if (c.moved)
    {
        EXPECT_EQ(world.NamesIn(RT_RECIPE, world.Key(ales)), std::vector<wxString>{c.moved});
        EXPECT_TRUE(world.NamesIn(RT_RECIPE, 0).empty());
        return;
    }
    EXPECT_TRUE(world.NamesIn(RT_RECIPE, world.Key(ales)).empty());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetDialog()->GetEditData().GetString(F_RECIPE_NAME), CHANGED);
    EXPECT_TRUE(doc.DoSaveChanges(editor));
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(world.NamesIn(RT_RECIPE, 0), std::vector<wxString>{CHANGED});
}

INSTANTIATE_TEST_SUITE_P(Answers, QVDragDropOfAnOpenRecipeTest,
                         testing::ValuesIn(OPEN_RECIPE_MOVES),
                         [](const testing::TestParamInfo<OpenRecipeMove>& info)
                         { return std::string(info.param.name); });

struct OpenFolderMove
{
    const char* name;
    std::vector<int> answers;  // to the two editors' questions about their changes, in turn
    int changedStored;         // recipes stored with the name typed in their editor
};

const wchar_t* const HOPPIER = L", hoppier";  // typed after each recipe's name, not saved

const OpenFolderMove OPEN_FOLDER_MOVES[] = {
    {"NoThenCancel", {wxNO, wxCANCEL}, 0},
    {"YesThenCancel", {wxYES, wxCANCEL}, 1},
};

class QVDragDropOfAFolderOfOpenRecipesTest : public QVDragDropTest,
                                             public testing::WithParamInterface<OpenFolderMove>
{
};

// A folder of two recipes, each open in its editor with a change not saved, moved onto a folder:
// both editors are asked before either closes. Cancel at the second moves nothing and keeps both
// open with their changes; a Yes of the first has stored its change, which stays stored.
TEST_P(QVDragDropOfAFolderOfOpenRecipesTest, CancelAtTheSecondEditorKeepsBothOpen)
{
    const OpenFolderMove c = GetParam();
    const int ales = world.AddFolder(RT_FOLDER, wxT("Ales"), 0);
    const int bitters = world.AddFolder(RT_FOLDER, wxT("Bitters"), 0);
    std::vector<int> editors;
    for (const wchar_t* name : {L"Bitter", L"Best bitter"})
    {
        const int recipe = world.AddRecipe(RT_RECIPE, name, world.Key(bitters));
        editors.push_back(OpenWithChangedName(recipe, name + wxString(HOPPIER)));
        ASSERT_NE(editors.back(), 0);
    }
    VView* list = world.OpenList(RT_RECIPE);
    ASSERT_NE(list, nullptr);
    QVMessageRecorder messages(/*fallback=*/wxCANCEL);
    for (int answer : c.answers)
        messages.Script(answer);
    EXPECT_FALSE(Drop(list, {bitters}, ListTarget(list), RowPoint(list, ales), wxDragMove));
    ASSERT_EQ(messages.Messages().size(), c.answers.size());
    for (const QVMessageRecorder::Message& m : messages.Messages())
        EXPECT_TRUE(m.text.StartsWith(QGetRes()->GetString(S_SAVE_RECIPE_QUESTION))) << m.text;
    EXPECT_TRUE(world.NamesIn(RT_FOLDER, world.Key(ales)).empty());
    for (int key : editors)
    {
        VView* editor = doc.FindViewByKey(key);
        ASSERT_NE(editor, nullptr) << key;
        EXPECT_TRUE(editor->GetDialog()->GetEditData().GetString(F_RECIPE_NAME).EndsWith(HOPPIER));
    }
    const std::vector<wxString> stored = world.NamesIn(RT_RECIPE, world.Key(bitters));
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(std::count_if(stored.begin(), stored.end(),
                            [](const wxString& name) { return name.EndsWith(HOPPIER); }),
              c.changedStored);
}

INSTANTIATE_TEST_SUITE_P(Answers, QVDragDropOfAFolderOfOpenRecipesTest,
                         testing::ValuesIn(OPEN_FOLDER_MOVES),
                         [](const testing::TestParamInfo<OpenFolderMove>& info)
                         { return std::string(info.param.name); });

// Data of the private format from anywhere else (random bytes, bytes that look like an address,
// this process's token while no drag of its own is under way) is refused, and the drag record
// is left as it was.
TEST_F(QVDragDropTest, DataNotFromOurOwnDragIsRefused)
{
    int ales = world.AddFolder(RT_FOLDER, wxT("Ales"), 0);
    VView* list = world.OpenList(RT_RECIPE);
    MyDropTarget* target = ListTarget(list);
    ASSERT_NE(target, nullptr);
    wxPoint at = RowPoint(list, ales);
    auto* data = static_cast<QVRecipeDragData*>(target->GetDataObject());
    std::mt19937 random(42);
    std::vector<unsigned char> noise(QVRecipeDragData::TOKEN_SIZE);
    for (unsigned char& byte : noise)
        byte = static_cast<unsigned char>(random());
    int* freed = new int(7);
    delete freed;  // an address of nothing: it must never be read
    const void* address = freed;
    struct Case
    {
        const char* what;
        const void* bytes;
        size_t size;
        bool dragging;
    };
    QVRecipeDragData ours(/*withToken=*/true);
    const Case cases[] = {{"random bytes", noise.data(), noise.size(), true},
                          {"an address", &address, sizeof address, true},
                          {"nothing", "", 0, true},
                          {"our token, no drag", ours.GetData(), ours.GetSize(), false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        g_DropData.Clear();
        g_DropData.m_dragging = c.dragging;
        data->SetData(c.size, c.bytes);
        EXPECT_EQ(target->TakeData(at.x, at.y, wxDragCopy), wxDragCancel);
        EXPECT_FALSE(g_DropData.HasDestination());
    }
    g_DropData.m_dragging = true;
    data->SetData(ours.GetSize(), ours.GetData());
    EXPECT_EQ(target->TakeData(at.x, at.y, wxDragCopy), wxDragCopy);
    EXPECT_EQ(g_DropData.m_destFolder, world.Key(ales));
}
}  // namespace
