// The world of the shell's tests: the installed resource store, an option store in a fresh data
// folder (also the folder of the debug log), the cloud address at a closed loopback port, small
// record types of the tests' own declared under the program's real ids, and on demand the
// document and its main frame. Everything the world changes in the shell's registration points
// is put back when it goes.
#pragma once

#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Shell/QVDocument.h"

#include <wx/eventfilter.h>
#include <wx/string.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class QOpts;
class QVFrame;
class VNotebook;
class VView;
class wxWindow;

// Fields of the test types, under the ids the program's own types use for them.
enum ShellTestField
{
    HOP_NAME = 6859,
    HOP_ALPHA = F_H_ALPHA,
    GRAIN_NAME = 6873,
    MISC_NAME = 6977,
    FOLDER_NAME = 10481,
    FOLDER_PARENT = F_F_PARENT,
    RECIPE_PARENT = F_FOLDER_ID,
    TOOL_TEMPERATURE = 6800,
};

// The test types' declarations, for tests that choose their stand-ins themselves. Each leaves a
// type the database has already as it is.
struct ShellTestTypes
{
    static void Hops(QDb& db);
    static void Grain(QDb& db);
    static void Misc(QDb& db);
    static void Folders(QDb& db);
    static void Recipes(QDb& db);
    static void Tools(QDb& db);
    // The world's stand-ins: hops, grain, misc, recipes and the temperature tool.
    static void All(QDb& db);
    static void AllButTools(QDb& db);  // for a world of the program's brewing tools
};

class ShellWorld
{
public:
    // `withTypes`: the document declares the test types (ShellTestTypes::All) before the
    // program's, and the folder slot holds the test folders.
    explicit ShellWorld(bool withTypes = true);
    ~ShellWorld();
    ShellWorld(const ShellWorld&) = delete;
    ShellWorld& operator=(const ShellWorld&) = delete;

    QVDocument& Document();  // made on first use, with StandIns()
    // The types of the test's own that the document declares before the program's, under the
    // program's ids (see the QVDocument constructor); changed before the document is made.
    std::function<void(QDb&)>& StandIns() { return m_standIns; }
    // The main frame, shown; made on first use. Made with `ownTicks` false, it has had its first
    // idle event and its own 250 ms timer never reaches it: for tests that tick or step the
    // window themselves, with no tick of the window's in between however slow the machine.
    QVFrame& Frame(bool ownTicks = true);
    // The same as a window, for the tests of the floors below the shell, which see the world but
    // not the frame's class.
    wxWindow& FrameWindow();
    // Destroys the main frame now (as its close would), so the document outlives it.
    void DestroyFrame();
    // Deletes the document (and the frame first), as the program does at exit; after an exit the
    // world may make them again, as the program's next start does.
    void EndDocument();
    // Ends the document and reads the options anew from their file, as the next run does; the
    // document and the frame are made again on their next use.
    void Restart();

    QOpts& Opts() { return *m_opts; }
    wxString DataFolder() const { return m_data.Path() + wxT("/"); }
    wxString DataFile(const wxString& name) const { return m_data.File(name); }
    wxString Log() const;                      // the debug log so far
    int LogCount(const wxString& text) const;  // how often `text` stands in the debug log

    // A record of a test type in the main database's top table `tableId`, stored (not undoable).
    int AddRecord(int tableId, int nameField, const wxString& name);

private:
    QVTempDir m_data;
    QOpts* m_opts = nullptr;
    QVSchemaSlots m_savedSlots;
    std::function<void(QDb&)> m_standIns;
    QVDocumentHooks m_savedHooks;
    std::unique_ptr<QVDocument> m_document;
    QVFrame* m_frame = nullptr;
    wxString m_savedBase;
};

// A test with the world, its document and its main frame made before it runs.
class ShellFrameTest : public testing::Test
{
protected:
    ShellWorld world;
    QVDocument& doc = world.Document();
    QVFrame& frame = world.Frame();
};

// A test whose main frame gets no tick of its own timer: the test ticks or steps it itself.
class ShellTickedFrameTest : public testing::Test
{
protected:
    ShellWorld world;
    QVDocument& doc = world.Document();
    QVFrame& frame = world.Frame(/*ownTicks=*/false);
};

// A new record type of that id and name on `db`, which owns it; null when `db` has the type.
QSchema* NewTestType(QDb& db, int id, const wchar_t* name);
// Points the installation folder elsewhere while it lives.
class InstallFolder
{
public:
    explicit InstallFolder(const wxString& folder)
    {
        m_had = wxGetEnv(wxT("QV_INSTALL_DIR"), &m_saved);
        wxSetEnv(wxT("QV_INSTALL_DIR"), folder);
    }
    ~InstallFolder()
    {
        if (m_had)
            wxSetEnv(wxT("QV_INSTALL_DIR"), m_saved);
        else
            wxUnsetEnv(wxT("QV_INSTALL_DIR"));
    }

private:
    bool m_had;
    wxString m_saved;
};

// The program's main window; null once it has gone (its close went through).
wxWindow* ShellMainWindow();
// The main window's notebook of views; null without a main window.
VNotebook* ShellMainNotebook();
// The program takes the brewer's input: its main window is there, no close of it decided and no
// exit under way.
bool ShellTakesInput();
// A window of the program's own kind (the main window or a single view's) is still there.
bool ShellAnyFrameLeft();
// A port of the loopback interface that nothing listens on.
int ShellClosedPort();
// The text of a file (UTF-8); empty when it cannot be read.
wxString ShellReadText(const wxString& path);
// Sends a menu command to the window as a menu, tool or tree item would, then lets queued events
// run.
void ShellSendCommand(wxWindow& window, int id);
// Runs the frame's poll once, as its timer would.
void ShellTickFrame(QVFrame& frame);
// What the notebook does when the brewer clicks the close button of the tab of page `page`.
void ShellClickCloseButton(VNotebook* notebook, int page);
// The recipe open in its editor with its name changed to `name`, as typed and not stored; null
// when no editor opened.
VView* ShellOpenChangedRecipe(QVDocument& doc, int recipe, const wxString& name);
// A view with something to keep, open in the world's main frame, and the close its own tool
// queues: a recipe editor named `name` with an edit not stored ("<name>, new"; its Discard,
// M_CLOSE_NO_SAVE), or a changed file tab titled with `name` (its Close, M_CLOSE).
struct ShellViewToClose
{
    VView* view;  // null when it could not be opened
    int viewKey;  // QDocument::GetViewKey: still names it, or nothing, once it has closed
    int tool;
    int recipe;  // the editor's stored recipe; 0 for the file tab
};
ShellViewToClose ShellOpenViewToClose(ShellWorld& world, bool fileTab, const wchar_t* name);
// Sends that view's own close tool to the frame, as its click would with the view in front: the
// close is queued, and runs when the event loop next runs what was queued (a box's loop too).
void ShellQueueClose(QVFrame& frame, const ShellViewToClose& open);
// The Files module's writing of a file tab back to its file, played by the test: from now on
// each write succeeds and is counted (the world puts the hook back when it goes).
void ShellCountFileWrites();
int ShellFileWrites();  // how many since ShellCountFileWrites
// While it lives, counts the closes queued for views (M_CLOSE_TAB_DEFERRED) as they reach their
// window, before any handler there sees them: a close held and queued again counts each time.
class ShellQueuedCloseCounter : public wxEventFilter
{
public:
    ShellQueuedCloseCounter() { wxEvtHandler::AddFilter(this); }
    ~ShellQueuedCloseCounter() override { wxEvtHandler::RemoveFilter(this); }
    ShellQueuedCloseCounter(const ShellQueuedCloseCounter&) = delete;
    ShellQueuedCloseCounter& operator=(const ShellQueuedCloseCounter&) = delete;
    int FilterEvent(wxEvent& event) override;
    int Arrivals() const { return m_arrivals; }

private:
    int m_arrivals = 0;
};
// A click on the title of the tab of `page`, as the brewer's mouse gives it, through the display;
// false (with a test failure) when the tab was not found or did not come to the front in time.
// The title of the tab already in front gives its click's focus to the tabs.
bool ShellClickTabTitle(VNotebook* notebook, wxWindow* page);
// Four undoable steps of a brewer on the hops of table record `table` (items of RT_HOPS named by
// HOP_NAME): `edited` renamed, `deleted` deleted, a new hop inserted, and one more inserted and
// undone, so that it waits on the redo stack. False when one did not run.
bool ShellHopSteps(QVDocument& doc, int table, int edited, int deleted);
// Undoes and redoes as a brewer might after a path freed records: more undos than there are
// steps, a redo and an undo again.
void ShellUndoAndRedoAll(QVDocument& doc);
