// The shell tests' world: stores, data folder, closed cloud port, test types, document, frame.
#include "ShellTestWorld.h"

#include "ControlTestSupport.h"
#include "QData.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Shell/QVApp.h"
#include "Shell/QVFrame.h"
#include "Shell/QVShellModule.h"
#include "VCurl.h"
#include "VDialogTemplate.h"
#include "VGlobals.h"
#include "VInstall.h"
#include "VListCtrl.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VView.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace
{
// Sets up the surroundings a shell test runs in and plays the user's part in them. ShellWorld's
// constructor copies the document's static slots and hooks, then opens options in a temporary
// folder and points the cloud address at a closed port. Document and frame come later, on first
// use, and the frame is built on the document. Teardown runs the other way: frames, document,
// options, then the saved slots and hooks. The free functions drive the frame and its notebook
// with events or direct calls, and step the document's undo stack to build up state.
const int g_toolFields[] = {TOOL_TEMPERATURE, 0};
const int g_recipeFields[] = {F_RECIPE_NAME, 0};
}  // namespace

void ShellTestTypes::Hops(QDb& db)
{
    // NewTestType gives null when the database has this id already, so the block is skipped and no
    // field is added twice.
    if (QSchema* hops = NewTestType(db, RT_HOPS, L"Hops"))
    {
        hops->AddVText(HOP_NAME, L"Name", L"");
        hops->AddDouble(HOP_ALPHA, L"Alpha", 5.0, 0);
    }
}

void ShellTestTypes::Grain(QDb& db)
{
    if (QSchema* grain = NewTestType(db, RT_GRAIN, L"Grain"))
        grain->AddVText(GRAIN_NAME, L"Name", L"");
}

void ShellTestTypes::Misc(QDb& db)
{
    if (QSchema* misc = NewTestType(db, RT_MISC, L"Misc"))
        misc->AddVText(MISC_NAME, L"Name", L"");
}

void ShellTestTypes::Folders(QDb& db)
{
    if (QSchema* folder = NewTestType(db, RT_FOLDER, L"Folder"))
    {
        folder->AddVText(FOLDER_NAME, L"Name", L"");
        folder->AddInt(FOLDER_PARENT, L"ParentFolder", 0, 0);
    }
}

void ShellTestTypes::Recipes(QDb& db)
{
    // The schema is handed this object's address, so it needs static storage to outlive the call.
    // One object serves each database declared in the process, and its field ids are set again
    // each time.
    static VDialogTemplate editor(RT_RECIPE);  // the editor's form, here just the name
    if (QSchema* recipe = NewTestType(db, RT_RECIPE, L"Recipe"))
    {
        recipe->AddVText(F_RECIPE_NAME, L"name", L"");
        recipe->AddInt(RECIPE_PARENT, L"FolderId", 0, 0);
        editor.SetFieldIds(g_recipeFields);
        recipe->AddDialogTemplate(&editor);
    }
}

void ShellTestTypes::Tools(QDb& db)
{
    static VDialogTemplate temperature(RT_TOOL_TEMPERATURE);
    if (QSchema* tool = NewTestType(db, RT_TOOL_TEMPERATURE, L"ToolTemperature"))
    {
        tool->AddDouble(TOOL_TEMPERATURE, L"Temperature", 152.0, 0);
        temperature.SetFieldIds(g_toolFields);
        tool->AddDialogTemplate(&temperature);
    }
}

// Folders are not declared here: the world's constructor puts them in the document's folder slot
// instead.
void ShellTestTypes::All(QDb& db)
{
    AllButTools(db);
    Tools(db);
}

void ShellTestTypes::AllButTools(QDb& db)
{
    Hops(db);
    Grain(db);
    Misc(db);
    Recipes(db);
}

wxWindow* ShellMainWindow()
{
    return QVFrame::GetMainFrame();
}

VNotebook* ShellMainNotebook()
{
    return QVFrame::GetMainFrame() ? QVFrame::GetMainFrame()->GetNotebook() : nullptr;
}

// The frame pointer is tested first, since IsCloseDecided needs a live frame. The shutdown flag is
// static and can be set whether or not a frame exists.
bool ShellTakesInput()
{
    QVFrame* frame = QVFrame::GetMainFrame();
    return frame && !frame->IsCloseDecided() && !QVFrame::m_shutting_down;
}

// A window that was told to Destroy() stays in wxTopLevelWindows until idle processing deletes it,
// so it still counts here.
bool ShellAnyFrameLeft()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<QVFrame*>(window))
            return true;
    return false;
}

int ShellClosedPort()
{
    int s = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing leaves sin_port at 0, which makes bind pick a free port; getsockname then reads back
    // which one. If either call fails, the result stays 0.
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(s);  // never listened: connections are refused
    return port;
}

ShellWorld::ShellWorld(bool withTypes)
    : m_savedSlots(QVDocument::Schemas()), m_savedHooks(QVDocument::Hooks())
{
    static bool resourcesLoaded = false;
    if (!resourcesLoaded)
    {
        // The flag takes the result of the load, so a load that fails is tried again by the next
        // world in the process.
        wxString folder;
        QGetResourceDir(folder);
        resourcesLoaded = QGetRes()->InitResources(folder);
        VInstallUILookups();  // as the module list does
        QVShellModule::Register();
    }
    // The data folder is set before the option store is made and loaded, so that the store works
    // in this world's temporary folder.
    QOpts::SetAppDataDir(DataFolder());
    DSetLogFile(DataFile(wxT("debug_log.txt")));
    m_opts = new QOpts;
    EXPECT_TRUE(m_opts->LoadOpts());
    SetOpts(m_opts);
    m_savedBase = VCurl::GetBaseAddress();
    wxString closed = wxString::Format(wxT("http://127.0.0.1:%d"), ShellClosedPort());
    m_opts->SetString(QOpts::CLOUD_SERVER_OPTION, closed);
    VCurl::SetBaseAddress(closed);
    if (!withTypes)
        return;
    // The test types are not the installation's: their data folder starts with an empty main
    // database instead of a copy of the installation's seed rows.
    wxFFile(DataFile(wxT("QuillVane.sqlite")), wxT("w")).Close();
    m_standIns = &ShellTestTypes::All;
    QVDocument::Schemas().folder.Set(&ShellTestTypes::Folders);
}

ShellWorld::~ShellWorld()
{
    // Document and frame go while the options still exist. After that the global options pointer
    // is cleared before the store is deleted, so it is not left pointing at freed memory.
    EndDocument();
    VListCtrl::FreeGlobalMenus();
    QVFrame::m_shutting_down = false;
    SetOpts(nullptr);
    delete m_opts;
    VCurl::SetBaseAddress(m_savedBase);
    QVDocument::Schemas() = m_savedSlots;
    QVDocument::Hooks() = m_savedHooks;
    DSetLogFile(wxEmptyString);
}

QVDocument& ShellWorld::Document()
{
    if (!m_document)
        m_document.reset(new QVDocument(m_standIns));
    return *m_document;
}

wxWindow& ShellWorld::FrameWindow()
{
    return Frame();
}

// `ownTicks` counts only in the call that makes the frame. Once a frame exists, including one made
// through FrameWindow, it is returned as it is, whatever the argument.
QVFrame& ShellWorld::Frame(bool ownTicks)
{
    if (!m_frame)
    {
        m_frame = new QVFrame(nullptr, &Document(), nullptr);
        // Bound before the first idle event starts the timer: a tick that comes before the timer
        // is stopped (a slow machine) ends here.
        if (!ownTicks)
            m_frame->Bind(
                wxEVT_TIMER, [](wxTimerEvent&) {}, QVFrame::ID_TIMER);
        m_frame->Show();
        PumpFor(50);
        if (!ownTicks)
        {
            // The first idle event starts the timer, so the stop has to wait for it: a stop made
            // earlier would find nothing running.
            EXPECT_TRUE(PumpUntil([this] { return m_frame->IsFirstIdleDone(); }));
            if (m_frame->GetTimer())
                m_frame->GetTimer()->Stop();
        }
    }
    return *m_frame;
}

void ShellWorld::DestroyFrame()
{
    // Every frame goes, the windows of single views too: their panels edit records of the
    // document, which must outlive them.
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<QVFrame*>(window))
            window->Destroy();
    // The toolkit deletes the window itself, so the pointer is just dropped, and the next Frame()
    // makes a new one.
    m_frame = nullptr;
    // Destroy() only marks a top-level window for deletion; idle processing does the deleting. The
    // limit of 100 rounds turns a window that will not go into a test failure instead of a hang.
    for (int i = 0; i < 100 && ShellAnyFrameLeft(); ++i)
        wxTheApp->ProcessIdle();
    EXPECT_FALSE(ShellAnyFrameLeft());
    EXPECT_EQ(QVFrame::GetMainFrame(), nullptr);
}

void ShellWorld::EndDocument()
{
    DestroyFrame();
    m_document.reset();
    // The flag is static and would otherwise carry over to the next frame, for which
    // ShellTakesInput would then answer false.
    QVFrame::m_shutting_down = false;
}

// The data folder stays the same, so the new store reads what the old one left on disk. References
// got from Opts(), Document() or Frame() before the call are no longer valid. VCurl keeps the
// closed address.
void ShellWorld::Restart()
{
    EndDocument();
    SetOpts(nullptr);
    delete m_opts;
    m_opts = new QOpts;
    EXPECT_TRUE(m_opts->LoadOpts());
    SetOpts(m_opts);
}

wxString ShellWorld::Log() const
{
    return ShellReadText(DataFile(wxT("debug_log.txt")));
}

int ShellWorld::LogCount(const wxString& text) const
{
    const wxString log = Log();
    int count = 0;
    // The search goes on one character after each hit, so overlapping hits count: "aa" stands
    // twice in "aaa".
    for (size_t at = log.find(text); at != wxString::npos; at = log.find(text, at + 1))
        ++count;
    return count;
}

QSchema* NewTestType(QDb& db, int id, const wchar_t* name)
{
    return db.HasSchema(id) ? nullptr : new QSchema(db, id, name);
}

wxString ShellReadText(const wxString& path)
{
    // A plain stream rather than the toolkit's file: the program under test may still be writing
    // its log, and the toolkit asserts when a file grows while it is read.
    std::ifstream in(path.fn_str(), std::ios::binary);
    // The extra parentheses round the first iterator keep the line from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

void ShellSendCommand(wxWindow& window, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    window.GetEventHandler()->ProcessEvent(command);
    PumpFor(50);
}

void ShellTickFrame(QVFrame& frame)
{
    // The timer is never started; it is there because a wxTimerEvent needs one. OnTimer is called
    // directly, so the tick also gets through on a frame whose timer events are swallowed by the
    // handler bound in ShellWorld::Frame.
    wxTimer timer;
    wxTimerEvent tick(timer);
    frame.OnTimer(tick);
}

void ShellClickCloseButton(VNotebook* notebook, int page)
{
    // DeletePage alone sends neither the close nor the closed event, so both are sent by hand
    // around it. A handler that vetoes the first keeps the page, and the second is not sent.
    wxAuiNotebookEvent closing(wxEVT_AUINOTEBOOK_PAGE_CLOSE, notebook->GetId());
    closing.SetSelection(page);
    closing.SetEventObject(notebook);
    notebook->GetEventHandler()->ProcessEvent(closing);
    if (!closing.IsAllowed())
        return;
    notebook->DeletePage(size_t(page));
    wxAuiNotebookEvent closed(wxEVT_AUINOTEBOOK_PAGE_CLOSED, notebook->GetId());
    closed.SetSelection(page);
    closed.SetEventObject(notebook);
    notebook->GetEventHandler()->ProcessEvent(closed);
}

ShellViewToClose ShellOpenViewToClose(ShellWorld& world, bool fileTab, const wchar_t* name)
{
    QVDocument& doc = world.Document();
    QDb* db = doc.GetDb();
    if (fileTab)
    {
        const int table = db->NewTable(100, RT_HOPS, name, true, 4);
        // The dirty mark is what gives the tab something to keep when it is closed.
        QData(db, table).TSetDirty(true);
        wxString title = name;
        VView* tab = doc.LaunchFileTab(table, 0, RT_HOPS, world.DataFile(wxT("hops.qvmx")), title,
                                       /*xml=*/false);
        return {tab, doc.GetViewKey(tab), M_CLOSE, 0};
    }
    const int recipe = world.AddRecord(RT_RECIPE, F_RECIPE_NAME, name);
    // For the name "Ale" the stored record says "Ale" while the open editor shows "Ale, new".
    VView* editor = ShellOpenChangedRecipe(doc, recipe, wxString(name) + wxT(", new"));
    return {editor, doc.GetViewKey(editor), M_CLOSE_NO_SAVE, recipe};
}

VView* ShellOpenChangedRecipe(QVDocument& doc, int recipe, const wxString& name)
{
    VView* editor = doc.LaunchRecipe(M_RECIPE_EDITOR, recipe, false, 0);
    if (editor)
    {
        editor->GetDialog()->GetEditData().SetString(F_RECIPE_NAME, name);
        editor->GetDialog()->UpdateData(/*save=*/false);
    }
    return editor;
}

void ShellQueueClose(QVFrame& frame, const ShellViewToClose& open)
{
    VNotebook* notebook = frame.GetNotebook();
    // Without a notebook, or when the view is not one of its pages, no tab is selected and the
    // command goes to the frame all the same. Unlike ShellSendCommand, nothing is pumped
    // afterwards, so the queued close is still waiting on return.
    const int page = notebook ? notebook->GetPageIndex(open.view->GetMainWindow()) : wxNOT_FOUND;
    if (page != wxNOT_FOUND)
        notebook->SetSelection(size_t(page));
    wxCommandEvent tool(wxEVT_MENU, open.tool);
    frame.GetEventHandler()->ProcessEvent(tool);
}

int ShellQueuedCloseCounter::FilterEvent(wxEvent& event)
{
    if (event.GetEventType() == wxEVT_MENU && event.GetId() == M_CLOSE_TAB_DEFERRED)
        ++m_arrivals;
    // Event_Skip lets the event go on to its normal handlers; the filter just counts.
    return Event_Skip;
}

namespace
{
int g_shellFileWrites = 0;

bool CountedFileWrite(QVDocument&, QDb*, wxArrayInt&, int, int, wxString&, bool, bool)
{
    ++g_shellFileWrites;
    return true;
}
}  // namespace

// Call this once the world exists: its constructor copies the hooks, and a hook set earlier would
// be part of what it restores.
void ShellCountFileWrites()
{
    g_shellFileWrites = 0;
    QVDocument::Hooks().baseSaveItems.Set(CountedFileWrite);
}

int ShellFileWrites()
{
    return g_shellFileWrites;
}

bool ShellClickTabTitle(VNotebook* notebook, wxWindow* page)
{
    wxAuiTabCtrl* tabs = nullptr;
    int index = -1;
    if (!notebook->wxAuiNotebook::FindTab(page, &tabs, &index))
    {
        ADD_FAILURE() << "no tab holds the page";
        return false;
    }
    // The pointer is moved there until the tabs show it over that tab: on a busy machine the
    // window may not know its place on the screen yet, nor the tabs theirs.
    wxUIActionSimulator mouse;
    const bool over = RunLoopUntil(
        [&]
        {
            // The rectangle is read anew on each try, as the tabs may have been laid out again
            // since. For a title 24 pixels high the pointer goes 8 to the right of its left edge
            // and 12 down.
            const wxRect title = tabs->GetPage(size_t(index)).rect;
            mouse.MouseMove(
                tabs->ClientToScreen(title.GetLeftTop() + wxPoint(8, title.height / 2)));
            return tabs->GetPage(size_t(index)).hover;
        });
    EXPECT_TRUE(over) << "the pointer never showed over the tab";
    // Without the pointer over the tab no click is made, since it would land on something else.
    if (!over)
        return false;
    mouse.MouseClick();
    const bool inFront = RunLoopUntil([&] { return notebook->GetCurrentPage() == page; });
    EXPECT_TRUE(inFront) << "the tab did not come to the front";
    return inFront;
}

bool ShellHopSteps(QVDocument& doc, int table, int edited, int deleted)
{
    QDb* db = doc.GetDb();
    auto newHop = [db](const wchar_t* name)
    {
        QData hop(*db, *db->GetSchema(RT_HOPS));
        hop.SetString(HOP_NAME, name);
        return hop.GetId();
    };
    // The new values go into a clone, so the edited record keeps its old name until the step runs:
    // "Fuggle" becomes "Fuggle, fresh" in the clone first.
    QData values(db, QData(db, edited).Clone());
    values.SetString(HOP_NAME, QData(db, edited).GetString(HOP_NAME) + wxT(", fresh"));
    // The chain stops at the first step that fails, and the hops for later inserts are then not
    // even created. When all four run, the undo below leaves three steps to undo and one to redo.
    const bool done = doc.Do(QUndoOp::NewEdit(db, table, edited, values.GetId())) &&
                      doc.Do(QUndoOp::NewDelete(db, table, deleted)) &&
                      doc.Do(QUndoOp::NewInsert(db, table, newHop(L"Added"))) &&
                      doc.Do(QUndoOp::NewInsert(db, table, newHop(L"Undone")));
    doc.Undo();
    return done;
}

void ShellUndoAndRedoAll(QVDocument& doc)
{
    // After ShellHopSteps three steps can be undone, so the other five calls meet an empty stack.
    // The redo then brings back the oldest step, the rename, and the last undo takes it away
    // again.
    for (int i = 0; i < 8; ++i)
        doc.Undo();
    doc.Redo();
    doc.Undo();
}

int ShellWorld::AddRecord(int tableId, int nameField, const wxString& name)
{
    QDb* db = Document().GetDb();
    QData table(db, db->GetTopTable(tableId));
    QData record(db, db->New(table.TGetType()));
    record.SetString(nameField, name.wc_str());
    QUndoOp* insert = QUndoOp::NewInsert(db, table.GetId(), record.GetId());
    // The step is run directly instead of through the document's Do, so it does not reach the undo
    // stack; it is discarded once the record is in the table.
    EXPECT_TRUE(insert->Do());
    Document().DiscardStep(insert);
    return record.GetId();
}
