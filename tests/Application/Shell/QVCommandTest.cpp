// Tests of the registration points and of the command dispatch: hooks and command tables that
// log once when nothing fills them, the order in which a command is offered, the tables holding
// every command the menus show, and the undo and redo stacks (with a step whose cloud request is
// still out).
#include "ShellTestWorld.h"

#include "QData.h"
#include "QOpts.h"
#include "QUndoOp.h"
#include "QVFakeCloud.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "VCurl.h"
#include "VView.h"

#include <wx/accel.h>
#include <wx/event.h>
#include <wx/menu.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace
{

std::vector<int> g_handled;
bool RecordCommand(QVDocument&, const QVCommand& command)
{
    g_handled.push_back(command.id);
    return true;
}

bool g_dialogAnswer = false;
bool RecordDialogCommand(wxEvent&, int command, VView*, int)
{
    g_handled.push_back(-command);
    return g_dialogAnswer;
}

void Dispatch(QVDocument& doc, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    doc.OnCommand(nullptr, event, 0);
}
}  // namespace

TEST(QVHookTest, AnEmptyHookLogsOnceAndGivesTheEmptyResult)
{
    ShellWorld world(/*withTypes=*/false);
    QVHook<int(int)> hook(L"QVTest::Twice");
    EXPECT_FALSE(hook.IsSet());
    EXPECT_EQ(hook(21), 0);
    EXPECT_EQ(hook(21), 0);
    EXPECT_EQ(world.LogCount(wxT("QVTest::Twice: not provided by any module")), 1);
    hook.Set([](int n) { return 2 * n; });
    EXPECT_EQ(hook(21), 42);
}

TEST(QVCommandMapTest, OnlyTheTablesIdsTakeHandlers)
{
    ShellWorld world(/*withTypes=*/false);
    QVCommandMap map(L"QVTestTable");
    map.Declare(100);
    map.DeclareRange(200, 202);
    EXPECT_TRUE(map.Answers(201));
    EXPECT_FALSE(map.Answers(203));
    EXPECT_FALSE(map.Set(203, RecordCommand));  // not one of the table's: refused
    EXPECT_FALSE(map.Answers(203));
    EXPECT_TRUE(map.Set(200, RecordCommand));
    EXPECT_TRUE(map.IsHandled(200));
    EXPECT_FALSE(map.IsHandled(100));

    QVDocument& doc = world.Document();
    wxCommandEvent event;
    g_handled.clear();
    EXPECT_TRUE(map.Run(doc, QVCommand{nullptr, event, 200, nullptr, 0}));
    EXPECT_EQ(g_handled, std::vector<int>{200});
    // An answered id without a handler counts as handled and logs once; others are not handled.
    EXPECT_TRUE(map.Run(doc, QVCommand{nullptr, event, 100, nullptr, 0}));
    EXPECT_TRUE(map.Run(doc, QVCommand{nullptr, event, 100, nullptr, 0}));
    EXPECT_FALSE(map.Run(doc, QVCommand{nullptr, event, 999, nullptr, 0}));
    EXPECT_EQ(world.LogCount(wxT("QVTestTable: no module handles command 100")), 1);
}

// The menu items show the keys the lists bind, as the toolkit's own accelerators, and no key of
// the menus or the lists runs two commands.
TEST(QVCommandTest, MenuItemsShowTheKeysTheProgramBinds)
{
    ShellWorld world(/*withTypes=*/false);
    wxMenuBar* bar = world.Frame().GetMenuBar();
    ASSERT_NE(bar, nullptr);
    struct Case
    {
        int commandId;
        int flags;
        int keyCode;
        const wchar_t* shown;  // the text after the item's tab, as the toolkit writes it
    };
    const Case cases[] = {
        {M_UNDO, wxACCEL_CTRL, 'Z', L"Ctrl+Z"},
        {M_CUT, wxACCEL_CTRL, 'X', L"Ctrl+X"},
        {M_COPY, wxACCEL_CTRL, 'C', L"Ctrl+C"},
        {M_PASTE, wxACCEL_CTRL, 'V', L"Ctrl+V"},
        {M_DELETE, wxACCEL_NORMAL, WXK_DELETE, L"Delete"},
        {M_SELECT_ALL, wxACCEL_CTRL, 'A', L"Ctrl+A"},
        {M_PRINT, wxACCEL_CTRL, 'P', L"Ctrl+P"},
        {M_EXIT, wxACCEL_CTRL, 'Q', L"Ctrl+Q"},  // the menu's own key, from its label
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.commandId);
        wxMenuItem* item = bar->FindItem(c.commandId);
        ASSERT_NE(item, nullptr);
        std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        ASSERT_NE(accel, nullptr);
        EXPECT_EQ(accel->GetFlags(), c.flags);
        EXPECT_EQ(accel->GetKeyCode(), c.keyCode);
        EXPECT_EQ(item->GetItemLabel().AfterFirst(wxT('\t')), c.shown);
    }
    // Every command the lists bind a key to has it in its menu item.
    for (const QVDocument::CommandKey& key : QVDocument::CommandKeys())
    {
        SCOPED_TRACE(key.commandId);
        wxMenuItem* item = bar->FindItem(key.commandId);
        ASSERT_NE(item, nullptr);
        EXPECT_NE(item->GetItemLabel().Find(wxT('\t')), wxNOT_FOUND);
    }
    // One command per key, over the menus and the lists together.
    std::map<std::pair<int, int>, int> commandOfKey;
    auto bind = [&commandOfKey](int flags, int keyCode, int commandId)
    {
        auto added = commandOfKey.emplace(std::make_pair(flags, keyCode), commandId);
        EXPECT_EQ(added.first->second, commandId) << "key " << keyCode << " flags " << flags;
    };
    for (size_t m = 0; m < bar->GetMenuCount(); ++m)
        for (wxMenuItem* item : bar->GetMenu(m)->GetMenuItems())
            if (std::unique_ptr<wxAcceleratorEntry> accel{item->GetAccel()})
                bind(accel->GetFlags(), accel->GetKeyCode(), item->GetId());
    for (const QVDocument::CommandKey& key : QVDocument::CommandKeys())
        bind(key.flags, key.keyCode, key.commandId);
}

TEST(QVCommandTest, EveryCommandOfTheMenusReachesATable)
{
    ShellWorld world(/*withTypes=*/false);
    QVFrame& frame = world.Frame();
    wxMenuBar* bar = frame.GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetMenuCount(), 8u);
    for (size_t m = 0; m < bar->GetMenuCount(); ++m)
        for (wxMenuItem* item : bar->GetMenu(m)->GetMenuItems())
        {
            int id = item->GetId();
            if (item->IsSeparator() || id == M_EXIT)  // the frame ends the program itself
                continue;
            SCOPED_TRACE(id);
            EXPECT_TRUE(QVDocument::EditCommands().Answers(id) ||
                        QVDocument::NavCommands().Answers(id));
        }
    // The shell carries out its own; the modules' wait for them.
    for (int id : {M_UNDO, M_REDO, M_PRINT, M_COLUMNS, M_PREVIEW_OFF, M_FOLDER_PATH_LAST})
        EXPECT_TRUE(QVDocument::EditCommands().IsHandled(id)) << id;
    for (int id : {RT_HOPS, RT_ARCHIVE, RT_FOLDER, M_CALENDAR, RT_TOOL_HOP_RATE, M_CLOSE,
                   M_CLOSE_TAB_DEFERRED, M_ADDONS, M_ADDONS_AGE, M_ABOUT, M_FORUM})
        EXPECT_TRUE(QVDocument::NavCommands().IsHandled(id)) << id;
    for (int id : {M_CUT, M_OPEN, M_NEW_HOP, M_CLOUD_SHARE})
        EXPECT_FALSE(QVDocument::EditCommands().IsHandled(id)) << id;
    EXPECT_FALSE(QVDocument::NavCommands().IsHandled(M_CHECK_UPDATES));
}

TEST(QVCommandTest, ACommandGoesToTheViewThenTheEditThenTheNavigationTable)
{
    ShellWorld world;
    QVDocument& doc = world.Document();
    world.Frame();
    VView* tool = doc.LaunchTool(RT_TOOL_TEMPERATURE, false);
    ASSERT_NE(tool, nullptr);
    tool->m_dialogCommandFunc = RecordDialogCommand;
    QVCommandMap saved = QVDocument::EditCommands();
    QVDocument::EditCommands().Set(M_CUT, RecordCommand);

    g_handled.clear();
    g_dialogAnswer = true;
    Dispatch(doc, M_CUT);
    EXPECT_EQ(g_handled, std::vector<int>{-M_CUT});  // the view took it
    g_handled.clear();
    g_dialogAnswer = false;
    Dispatch(doc, M_CUT);
    EXPECT_EQ(g_handled, (std::vector<int>{-M_CUT, M_CUT}));  // then the edit table
    g_handled.clear();
    Dispatch(doc, RT_HOPS);  // the navigation table opens the hops list
    EXPECT_EQ(g_handled, std::vector<int>{-RT_HOPS});
    EXPECT_NE(doc.FindView(RT_HOPS, 0), nullptr);
    QVDocument::EditCommands() = saved;
}

TEST(QVCommandTest, ShiftOpensAListInAWindowOfItsOwnAndControlDoesNot)
{
    ShellWorld world;
    QVDocument& doc = world.Document();
    world.Frame();
    for (int modifiers : {1, 2})
    {
        SCOPED_TRACE(modifiers);
        wxCommandEvent event(wxEVT_MENU, RT_GRAIN);
        doc.OnCommand(nullptr, event, modifiers);
    }
    ASSERT_EQ(doc.GetNViews(), 2u);
    EXPECT_FALSE(doc.GetView(0)->IsSingleView());  // Control: a tab
    EXPECT_TRUE(doc.GetView(1)->IsSingleView());   // Shift: a window of its own
}

TEST(QVCommandTest, PreviewCommandsSetEveryListAndTheOption)
{
    ShellWorld world;
    QVDocument& doc = world.Document();
    world.Frame();
    VView* hops = doc.LaunchList(doc.GetDb(), RT_HOPS, false);
    ASSERT_NE(hops, nullptr);
    struct Case
    {
        int command, mode;
    };
    for (const Case& c :
         {Case{M_PREVIEW_OFF, VView::SPLIT_NONE}, Case{M_PREVIEW_BELOW, VView::SPLIT_HORIZONTAL},
          Case{M_PREVIEW_BESIDE, VView::SPLIT_VERTICAL}})
    {
        SCOPED_TRACE(c.command);
        Dispatch(doc, c.command);
        EXPECT_EQ(world.Opts().GetInt(O_PREVIEW_MODE), c.mode);
        EXPECT_EQ(hops->GetSplitMode(), c.mode);
    }
}

TEST(QVUndoTest, AHundredEditsUndoInReverseAndRedoForwards)
{
    ShellWorld world;
    QVDocument& doc = world.Document();
    QDb* db = doc.GetDb();
    int table = db->GetTopTable(RT_HOPS);
    int hop = world.AddRecord(RT_HOPS, HOP_NAME, wxT("v0"));
    for (int i = 1; i <= 100; ++i)
    {
        QData values(db, QData(db, hop).Clone());
        values.SetString(HOP_NAME, wxString::Format(wxT("v%d"), i).wc_str());
        ASSERT_TRUE(doc.Do(QUndoOp::NewEdit(db, table, hop, values.GetId())));
    }
    EXPECT_EQ(doc.GetUndoCount(), 100u);
    for (int i = 99; i >= 0; --i)
    {
        doc.Undo();
        ASSERT_EQ(QData(db, hop).GetString(HOP_NAME), wxString::Format(wxT("v%d"), i));
    }
    doc.Undo();  // nothing left: nothing changes
    EXPECT_EQ(doc.GetRedoCount(), 100u);
    doc.Redo();
    doc.Redo();
    EXPECT_EQ(QData(db, hop).GetString(HOP_NAME), wxT("v2"));
    // A new change drops what could have been redone.
    QData values(db, QData(db, hop).Clone());
    values.SetString(HOP_NAME, L"fresh");
    ASSERT_TRUE(doc.Do(QUndoOp::NewEdit(db, table, hop, values.GetId())));
    EXPECT_EQ(doc.GetRedoCount(), 0u);
    doc.Redo();
    EXPECT_EQ(QData(db, hop).GetString(HOP_NAME), wxT("fresh"));
}

TEST(QVUndoTest, ADroppedRedoStepWaitsForItsCloudRequest)
{
    QVFakeCloud cloud;
    ASSERT_TRUE(cloud.IsListening());
    cloud.SetFallback(QVFakeCloud::Hang());  // no reply: the requests stay out
    ShellWorld world;
    QVDocument& doc = world.Document();
    VCurl::SetBaseAddress(cloud.BaseAddress());
    doc.GetCurl()->SetLogin(wxT("brewer"), wxT("secret"));
    doc.GetCurl()->SetConnected(true);
    QDb* db = doc.GetDb();
    ASSERT_TRUE(db->IsCloudTable(db->GetTopTable(T_CLOUD_HOPS)));

    QData hop(*db, *db->GetSchema(RT_HOPS));
    hop.SetString(HOP_NAME, L"Nelson Sauvin");
    ASSERT_TRUE(doc.Do(QUndoOp::NewInsert(db, db->GetTopTable(T_CLOUD_HOPS), hop.GetId())));
    doc.Undo();
    ASSERT_EQ(doc.GetRedoCount(), 1u);
    EXPECT_TRUE(cloud.WaitForRequests(2));  // the upload and its undoing
    EXPECT_EQ(doc.GetParkedStepCount(), 0u);
    world.AddRecord(RT_HOPS, HOP_NAME, wxT("Saaz"));
    QData other(*db, *db->GetSchema(RT_HOPS));
    ASSERT_TRUE(doc.Do(QUndoOp::NewInsert(db, db->GetTopTable(RT_HOPS), other.GetId())));
    EXPECT_EQ(doc.GetRedoCount(), 0u);
    EXPECT_EQ(doc.GetParkedStepCount(), 1u);  // kept until its requests are done
    world.EndDocument();                      // the client stops first; then the parked step goes
}
