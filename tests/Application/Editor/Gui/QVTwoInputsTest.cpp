// Two inputs a brewer gives in quick succession, which a busy machine reads in one turn of the
// event loop: a close, a save or the exit first, then a key, a click or a close that may open a
// dialog, a menu or a question, for an edited recipe in an editor tab and in a window of its own,
// on the least screen the program is made for. Every input goes through the display, both before
// the loop reads either; a click that follows a click comes once the program has read the first
// one's release, before it has done what the first asked for later. For every pair the program
// goes on or ends whole, what the brewer discarded is never stored nor asked about, and what the
// brewer saved is stored. A close queued while the toolkit's own menus are up waits for them.
#include "ControlTestSupport.h"
#include "Editor/QVEditorRules.h"
#include "EditorGuiWorld.h"
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "VListCtrl.h"
#include "VModalLoops.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VSeams.h"
#include "VToolbar.h"
#include "VView.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace
{
// Where the edited recipe stands: a tab of the main window, or a window of its own.
enum class Place
{
    TAB,
    OWN_WINDOW
};

// The recipe the brewer edits in its editor, and what the inputs aim at.
struct Editing
{
    EditorGuiWorld& world;
    Place place;
    int recipeId = 0;
    int viewKey = 0;
    VView* view = nullptr;  // valid until the inputs are read
    wxString storedBrewer;
    wxString editedBrewer;  // what the editor holds once the brewer has typed, if at all
    int storedIngredients = 0;

    QVDocument& Doc() { return world.Document(); }
    wxWindow* Page() { return EditorGuiWorld::Page(view, S_R_FORM_DESIGN); }
    wxWindow* Field(int id) { return Page() ? Page()->FindWindow(id) : nullptr; }
    wxWindow* Window() { return place == Place::TAB ? ShellMainWindow() : view->GetFrame(); }
};

// ---- The inputs ---------------------------------------------------------------------------------

// A tool of a tool bar among the windows below `within`, found by its id; null when none has it.
VToolbar* BarWithTool(wxWindow* within, int toolId)
{
    if (auto* bar = dynamic_cast<VToolbar*>(within); bar && bar->FindTool(toolId))
        return bar;
    for (wxWindow* child : within->GetChildren())
        if (VToolbar* bar = BarWithTool(child, toolId))
            return bar;
    return nullptr;
}

wxPoint Centre(wxWindow* window, const wxRect& rect)
{
    return window->ClientToScreen(rect.GetPosition() + rect.GetSize() / 2);
}

bool ClickTool(wxWindow* within, int toolId)
{
    VToolbar* bar = within ? BarWithTool(within, toolId) : nullptr;
    EXPECT_NE(bar, nullptr) << "no tool " << toolId;
    if (!bar)
        return false;
    EXPECT_TRUE(bar->GetToolFitsByIndex(bar->GetToolIndex(toolId))) << "tool " << toolId;
    return ClickAt(Centre(bar, bar->GetToolRect(toolId)));
}

bool Discard(Editing& e)
{
    return ClickTool(e.view->GetMainWindow(), M_CLOSE_NO_SAVE);
}

bool Close(Editing& e)
{
    return ClickTool(e.view->GetMainWindow(), M_CLOSE_SAVE);
}

bool Save(Editing& e)
{
    return ClickTool(e.view->GetMainWindow(), M_SAVE);
}

// The row of tabs of the main window that holds the editor's tab, and the tab's place in it; null,
// with a failure, when none does.
wxAuiTabCtrl* EditorTabs(Editing& e, int& index)
{
    VNotebook* notebook = ShellMainNotebook();
    wxAuiTabCtrl* tabs = nullptr;
    if (notebook && notebook->wxAuiNotebook::FindTab(e.view->GetMainWindow(), &tabs, &index))
        return tabs;
    ADD_FAILURE() << "no tab holds the editor";
    return nullptr;
}

// The close button on the editor's tab, where the tabs' art draws it.
bool TabCloseBox(Editing& e)
{
    int index = -1;
    wxAuiTabCtrl* tabs = EditorTabs(e, index);
    if (!tabs)
        return false;
    wxBitmap room(1, 1);
    wxMemoryDC dc(room);
    wxAuiNotebookPage& page = tabs->GetPage(size_t(index));
    wxRect tab, button;
    int extent = 0;
    tabs->GetArtProvider()->DrawTab(dc, tabs, page, page.rect, wxAUI_BUTTON_STATE_NORMAL, &tab,
                                    &button, &extent);
    EXPECT_FALSE(button.IsEmpty()) << "the tab has no close button";
    return !button.IsEmpty() && ClickAt(Centre(tabs, button));
}

bool ExitKey(Editing&)
{
    return TypeKey('q', /*control=*/true);
}

bool WindowClose(Editing& e)
{
    return CloseThroughDisplay(e.Window());
}

template <int letter> bool ControlKey(Editing&)
{
    return TypeKey(letter, /*control=*/true);
}

bool TypedLetter(Editing&)
{
    return TypeKey('z');
}

bool DoubleClickRow(Editing& e)
{
    auto* list = dynamic_cast<VListCtrl*>(e.Field(F_R_INGREDIENTS));
    wxRect row;
    if (!list || !list->GetItemRect(0, row))
    {
        ADD_FAILURE() << "no ingredient row to click";
        return false;
    }
    return DoubleClickAt(Centre(list, row));
}

bool ScaleTool(Editing& e)
{
    return ClickTool(e.Page(), M_SCALE_RECIPE);
}

// The overflow button of the Design tab's tool bar: in the main window on this screen the bar
// hides tools behind it, which it lists in a menu; a window of its own has room for every tool,
// and the button there drops nothing.
bool OverflowButton(Editing& e)
{
    VToolbar* bar = BarWithTool(e.Page(), M_SCALE_RECIPE);
    if (!bar || !bar->HasOverflowButton())
    {
        ADD_FAILURE() << "the Design tab's tool bar has no overflow button";
        return false;
    }
    EXPECT_TRUE(e.place == Place::OWN_WINDOW || !bar->GetToolBarFits())
        << "the Design tab's tool bar has room for every tool: its overflow button drops no menu";
    return ClickOverflowButton(bar);
}

// The button at the end of the row of tabs that drops the list of the open windows, where the
// tabs were last drawn; null while they have not been drawn with it.
wxAuiTabContainerButton* WindowListButtonOf(wxAuiTabCtrl* tabs)
{
    const int middle = tabs->GetClientSize().y / 2;
    wxAuiTabContainerButton* button = nullptr;
    for (int x = tabs->GetClientSize().x - 1; x >= 0; --x)
        if (tabs->ButtonHitTest(x, middle, &button) && button->id == wxAUI_BUTTON_WINDOWLIST)
            return button;
    return nullptr;
}

bool WindowListButton(Editing& e)
{
    int index = -1;
    wxAuiTabCtrl* tabs = EditorTabs(e, index);
    wxAuiTabContainerButton* button = tabs ? WindowListButtonOf(tabs) : nullptr;
    EXPECT_NE(button, nullptr) << "the tabs have no window list button";
    return button && ClickAt(Centre(tabs, button->rect));
}

// What an input does, as far as the outcome of a pair goes.
enum class Effect
{
    NONE,      // it opens something or types, and the editor stays
    DISCARDS,  // the editor closes without saving
    CLOSES,    // the editor closes; its edit is stored (every question is answered Yes)
    SAVES,     // the edit is stored and the editor stays
    ENDS,      // the program ends; the edit is stored
};

// Where the keyboard is when the inputs come: in a text field of the Design tab, or on the first
// row of its ingredient list.
enum class Focus
{
    FIELD,
    ROW
};

struct Input
{
    const char* name;
    bool (*send)(Editing& e);
    Effect inTab, inOwnWindow;
    bool existsInOwnWindow;
    bool click;  // the mouse's; else a key or the window manager's close
    Focus focus;
    bool edited;  // a first input: the brewer has typed into the recipe before it
};

// The inputs the table and the test of the toolkit's menus share.
const Input DISCARD = {"Close without saving", Discard,        Effect::DISCARDS,
                       Effect::DISCARDS,       true,           true,
                       Focus::FIELD,           /*edited=*/true};
const Input OVERFLOW_MENU = {"the Design tab's overflow menu",
                             OverflowButton,
                             Effect::NONE,
                             Effect::NONE,
                             true,
                             true,
                             Focus::FIELD,
                             /*edited=*/false};

// The first inputs: what the brewer does to the edited recipe. The exit and the window's close
// come once more for a recipe only looked at, which they close without a question: the window
// goes at once, and the second input comes to a window on its way out.
const Input FIRSTS[] = {
    DISCARD,
    {"Close", Close, Effect::CLOSES, Effect::CLOSES, true, true, Focus::FIELD, true},
    {"Save", Save, Effect::SAVES, Effect::SAVES, true, true, Focus::FIELD, true},
    {"the tab's close box", TabCloseBox, Effect::CLOSES, Effect::NONE, false, true, Focus::FIELD,
     true},
    // The program's commands are the main window's keys; a window of its own takes the editor's.
    {"Control-Q", ExitKey, Effect::ENDS, Effect::NONE, true, false, Focus::FIELD, true},
    {"the window's close", WindowClose, Effect::ENDS, Effect::CLOSES, true, false, Focus::FIELD,
     true},
    {"Control-Q, nothing typed", ExitKey, Effect::ENDS, Effect::NONE, true, false, Focus::FIELD,
     false},
    {"the window's close, nothing typed", WindowClose, Effect::ENDS, Effect::CLOSES, true, false,
     Focus::FIELD, false},
};

// The second inputs: what the brewer does next, before the program has read the first.
const Input SECONDS[] = {
    {"Control-H", ControlKey<'h'>, Effect::NONE, Effect::NONE, true, false, Focus::FIELD},
    {"Control-G", ControlKey<'g'>, Effect::NONE, Effect::NONE, true, false, Focus::FIELD},
    {"Control-M", ControlKey<'m'>, Effect::NONE, Effect::NONE, true, false, Focus::FIELD},
    {"Control-W", ControlKey<'w'>, Effect::NONE, Effect::NONE, true, false, Focus::FIELD},
    {"Control-Y", ControlKey<'y'>, Effect::NONE, Effect::NONE, true, false, Focus::FIELD},
    {"Control-S on an ingredient row", ControlKey<'s'>, Effect::NONE, Effect::NONE, true, false,
     Focus::ROW},
    {"a double click on an ingredient row", DoubleClickRow, Effect::NONE, Effect::NONE, true, true,
     Focus::ROW},
    {"the Design tab's Scale tool", ScaleTool, Effect::NONE, Effect::NONE, true, true,
     Focus::FIELD},
    OVERFLOW_MENU,
    {"Control-Q", ExitKey, Effect::ENDS, Effect::NONE, true, false, Focus::FIELD},
    {"the window's close", WindowClose, Effect::ENDS, Effect::CLOSES, true, false, Focus::FIELD},
    {"a letter typed in a field", TypedLetter, Effect::NONE, Effect::NONE, true, false,
     Focus::FIELD},
};

// The menus of the toolkit's own (not the program's), which count among the loops run inside the
// main one: dropped while a close is queued, they hold it until they have gone.
const Input TOOLKIT_MENUS[] = {
    OVERFLOW_MENU,
    {"the tabs' window list", WindowListButton, Effect::NONE, Effect::NONE, false, true,
     Focus::FIELD},
};

// Pairs that cannot meet: the tab's close box is not there in a window of its own.
bool CanMeet(Place place, const Input& first, const Input& second)
{
    return place == Place::TAB || (first.existsInOwnWindow && second.existsInOwnWindow);
}

Effect EffectIn(const Input& input, Place place)
{
    return place == Place::TAB ? input.inTab : input.inOwnWindow;
}

// ---- The brewer at whatever the inputs open
// ------------------------------------------------------

// The texts of the boxes and questions shown, each shown as the program shows it.
std::vector<wxString> g_shown;
VMessagePresenter g_realPresenter = nullptr;

int RecordAndShow(const VMessageRequest& request)
{
    g_shown.push_back(request.html);
    return g_realPresenter(request);
}

// Answers what opens as a brewer would, once it is up and the loop it runs has been idle (where the
// toolkit deletes the windows that closed): a chooser with its first item, a question with Yes,
// any other dialog with Cancel, a menu the toolkit pops up with Escape (its watch runs
// `atMenuClose` as each menu closes).
class Brewer : public wxTimer
{
public:
    explicit Brewer(std::function<void()> atMenuClose) : m_menus(std::move(atMenuClose))
    {
        Start(15);
    }
    ~Brewer() override { Stop(); }

    void Notify() override
    {
        wxDialog* dialog = TopDialog();
        if (!dialog)
        {
            m_seenAt = -1;
            return;
        }
        if (m_seenAt < 0)
            m_seenAt = m_menus.IdleTimes();
        if (m_menus.IdleTimes() < m_seenAt + 2)
            return;
        if (VPanel* chooser = VPanel::GetOpenChooserDialog())
        {
            const bool any = chooser->GetChooserList() && chooser->GetChooserList()->GetItemCount();
            if (any)
                chooser->GetChooserList()->SelectItem(0, true);
            ClickButton(chooser, any ? VID_OK : VID_CANCEL);
        }
        else if (dialog->FindWindow(wxID_YES))
        {
            ClickButton(dialog, wxID_YES);
        }
        else
        {
            dialog->EndModal(wxID_CANCEL);
        }
        m_seenAt = -1;
    }
    bool MenuUp() const { return m_menus.MenuUp(); }
    const ToolkitMenuWatch& Menus() const { return m_menus; }

private:
    ToolkitMenuWatch m_menus;  // which also counts the application's idle times
    int m_seenAt = -1;         // the idle times when a dialog was first seen; -1: none is up
};

// Sends a click that follows a click once the program has read the release of the first, as a
// brewer's second click comes after the first one's release: at the first event the toolkit
// dispatches from that release on while no window holds the mouse. Until then the tool bar or the
// tabs that took the first press hold it, and a click would go to them wherever it is.
class AfterTheRelease : public wxEventFilter
{
public:
    AfterTheRelease(Editing& e, const Input& click) : m_e(e), m_click(click)
    {
        wxEvtHandler::AddFilter(this);
    }
    ~AfterTheRelease() override { wxEvtHandler::RemoveFilter(this); }
    bool Tried() const { return m_tried; }
    bool Sent() const { return m_sent; }

    int FilterEvent(wxEvent& event) override
    {
        m_released = m_released || event.GetEventType() == wxEVT_LEFT_UP;
        if (m_released && !m_tried && !wxWindow::GetCapture())
        {
            m_tried = true;
            m_sent = m_click.send(m_e);
            m_e.view = nullptr;
        }
        return Event_Skip;
    }

private:
    Editing& m_e;
    const Input& m_click;
    bool m_released = false;
    bool m_tried = false;
    bool m_sent = false;
};

// ---- One pair ----------------------------------------------------------------------------------

class QVTwoInputsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_shown.clear();
        g_realPresenter = VSetMessagePresenter(&RecordAndShow);
        QDb* db = world.Document().GetDb();
        // Something to choose in every chooser.
        for (int type : {RT_HOPS, RT_GRAIN, RT_MISC, RT_WATER, RT_YEAST})
        {
            QData table(db, db->GetTopTable(type));
            if (table.IsValid() && table.TGetSize() == 0)
            {
                QData item(db, db->New(type));
                item.SetString(F_ING_NAME, wxT("Chosen"));
                table.TAdd(item.GetId());
            }
        }
    }
    void TearDown() override { VSetMessagePresenter(g_realPresenter); }

    // A stored recipe opened and, when `edited`, edited as the brewer does: a letter typed at the
    // end of its brewer. False when the editor is not there to type in.
    bool OpenAndEdit(Editing& e, Focus focus, bool edited)
    {
        QDb* db = world.Document().GetDb();
        e.recipeId = world.AddRecipe(wxT("Two inputs"), QVEditorRules::ALL_GRAIN);
        QData recipe(db, e.recipeId);
        recipe.SetString(F_R_BREWER, wxT("Quill"));
        QData ingredients(db, recipe.GetObject(F_R_INGREDIENTS));
        for (int type : {RT_GRAIN, RT_HOPS})
        {
            QData ingredient(db, db->New(type));
            ingredient.SetString(F_ING_NAME, wxT("Stored"));
            ingredients.TAdd(ingredient.GetId());
        }
        e.storedBrewer = wxT("Quill");
        e.editedBrewer = edited ? wxT("Quilly") : e.storedBrewer;
        e.storedIngredients = QData(db, recipe.GetObject(F_R_INGREDIENTS)).TGetSize();
        world.Shell().Frame();
        e.view = world.Document().LaunchRecipe(M_RECIPE_EDITOR, e.recipeId,
                                               /*singleView=*/e.place == Place::OWN_WINDOW, 0);
        if (!e.view)
            return false;
        e.viewKey = world.Document().GetViewKey(e.view);
        EXPECT_TRUE(RunLoopUntil([&] { return e.Window() && e.Window()->IsShownOnScreen(); }));
        EXPECT_TRUE(world.ShowTab(e.view, S_R_FORM_DESIGN));
        auto* brewer = dynamic_cast<wxTextCtrl*>(e.Field(F_R_BREWER));
        if (!brewer || !FocusForTyping(brewer))
            return false;
        brewer->SetFocus();
        if (!RunLoopUntil([&] { return HoldsTheFocus(brewer); }))
            return false;
        brewer->SetInsertionPointEnd();
        if (edited &&
            (!TypeKey('y') || !RunLoopUntil([&] { return brewer->GetValue() == e.editedBrewer; })))
            return false;
        if (focus == Focus::FIELD)
            return ReadyForInputs(e, brewer);
        auto* list = dynamic_cast<VListCtrl*>(e.Field(F_R_INGREDIENTS));
        if (!list || list->GetItemCount() == 0)
            return false;
        list->SelectItem(0, true);
        list->SetFocus();
        return RunLoopUntil([&] { return HoldsTheFocus(list); }) && ReadyForInputs(e, list);
    }

    // GTK has laid out the tool bars and the ingredient list where the program put them.
    static bool LaidOut(Editing& e)
    {
        wxWindow* windows[] = {BarWithTool(e.Page(), M_SCALE_RECIPE),
                               BarWithTool(e.view->GetMainWindow(), M_CLOSE_NO_SAVE),
                               e.Field(F_R_INGREDIENTS)};
        return std::all_of(std::begin(windows), std::end(windows),
                           [](wxWindow* window) { return window && PlacedByTheToolkit(window); });
    }

    // The brewer acts on the window as it is drawn: once GTK has laid it out and given the keys
    // to the control the program focused. Until then a click aimed at a tool meets the window
    // behind it, and a key another control.
    static bool ReadyForInputs(Editing& e, wxWindow* focused)
    {
        const bool ready = RunLoopUntil([&] { return LaidOut(e) && ToolkitFocusIn(focused); });
        EXPECT_TRUE(ready) << "laid out: " << LaidOut(e) << ", the keys go to "
                           << (ToolkitFocusIn(focused) ? "the focused control" : "another window")
                           << " (" << FindToolkitFocus(focused) << ")";
        return ready;
    }

    // Runs the pair and checks what the brewer's inputs left.
    void RunPair(Place place, const Input& first, const Input& second)
    {
        Editing e{world, place};
        ASSERT_TRUE(OpenAndEdit(e, second.focus, first.edited));
        MenusSeen menus;
        SendPair(e, first, second, menus);
        CheckOutcome(e, first.edited, EffectIn(first, place), EffectIn(second, place));
        CloseWhatIsLeft(e);
    }

    // What the toolkit's menus did while a pair was read: the labels of the items of each one
    // that dropped, and whether the editor was still open as each went.
    struct MenusSeen
    {
        std::vector<std::vector<wxString>> opened;
        bool editorOpenAtEveryClose = true;
    };

    // Sends the pair, and waits until the program has read both and done what they asked.
    void SendPair(Editing& e, const Input& first, const Input& second, MenusSeen& menus)
    {
        g_shown.clear();
        QVAllowModal allow;
        const int viewKey = e.viewKey;
        Brewer brewer(
            [&]
            {
                menus.editorOpenAtEveryClose =
                    menus.editorOpenAtEveryClose && world.Document().FindViewByKey(viewKey);
            });
        // Both through the display before the loop reads either; a click after a click once the
        // program has read the first one's release.
        ASSERT_TRUE(first.send(e));
        std::unique_ptr<AfterTheRelease> later;
        if (first.click && second.click)
        {
            later = std::make_unique<AfterTheRelease>(e, second);
        }
        else
        {
            ASSERT_TRUE(second.send(e));
            e.view = nullptr;
        }
        const Effect effect = EffectIn(first, e.place);
        EXPECT_TRUE(RunLoopUntil([&] { return Settled(e, effect) && (!later || later->Tried()); }))
            << "the first input never took effect";
        EXPECT_TRUE(!later || later->Sent()) << "the second click was not sent";
        // Both inputs read, and what the second opened meanwhile answered: nothing stays up.
        EXPECT_TRUE(PumpUntil(DisplayEventsTaken));
        EXPECT_TRUE(RunLoopUntil([&] { return !TopDialog() && !brewer.MenuUp(); }));
        EXPECT_FALSE(VModalLoops::IsUnderWay());
        // An exit either input asked for has ended the program by now, or was refused.
        EXPECT_TRUE(RunLoopUntil([] { return !ShellMainWindow() || ShellTakesInput(); }));
        menus.opened = brewer.Menus().Opened();
    }

    // The first input's effect has come about: it is read before anything else.
    bool Settled(Editing& e, Effect effect)
    {
        const bool ended = !ShellMainWindow();
        const bool open = !ended && world.Document().FindViewByKey(e.viewKey);
        switch (effect)
        {
        case Effect::ENDS:
            return ended;
        case Effect::DISCARDS:
        case Effect::CLOSES:
            return !open;
        case Effect::SAVES:
            return StoredBrewer(e).StartsWith(e.editedBrewer);
        case Effect::NONE:
            return true;
        }
        return true;
    }

    wxString StoredBrewer(Editing& e)
    {
        return QData(world.Document().GetDb(), e.recipeId).GetString(F_R_BREWER);
    }

    void CheckOutcome(Editing& e, bool edited, Effect first, Effect second)
    {
        const bool ended = !ShellMainWindow();
        // Ends whole, no window of it left behind, or goes on taking input.
        if (ended)
            EXPECT_FALSE(ShellAnyFrameLeft()) << "a window outlived the end";
        else
            EXPECT_TRUE(ShellTakesInput());
        const bool open = !ended && world.Document().FindViewByKey(e.viewKey);
        QDb* db = world.Document().GetDb();
        QData recipe(db, e.recipeId);
        const wxString saveQuestion = QGetRes()->GetString(S_SAVE_RECIPE_QUESTION);
        int saveQuestions = 0;
        for (const wxString& shown : g_shown)
            saveQuestions += shown.Contains(saveQuestion) ? 1 : 0;
        if (first == Effect::DISCARDS)
        {
            EXPECT_FALSE(open);
            EXPECT_EQ(recipe.GetString(F_R_BREWER), e.storedBrewer);
            EXPECT_EQ(QData(db, recipe.GetObject(F_R_INGREDIENTS)).TGetSize(), e.storedIngredients);
            EXPECT_EQ(saveQuestions, 0);
            return;
        }
        // Stored with the edit; a letter the second input typed meanwhile may follow it.
        if (first == Effect::SAVES || (!open && first != Effect::NONE) ||
            (!open && second != Effect::NONE))
            EXPECT_TRUE(recipe.GetString(F_R_BREWER).StartsWith(e.editedBrewer))
                << recipe.GetString(F_R_BREWER);
        EXPECT_LE(saveQuestions, edited ? 1 : 0);
    }

    // The next pair starts with the program as it was: a program that ended starts again with
    // its document read anew, and an editor left open is closed without saving.
    void CloseWhatIsLeft(Editing& e)
    {
        if (!ShellMainWindow())
        {
            world.Shell().EndDocument();
            return;
        }
        if (VView* view = world.Document().FindViewByKey(e.viewKey))
            world.Document().DoCloseCurTab(M_CLOSE_NO_SAVE, view, world.Document().GetNotebook(),
                                           /*force=*/false);
        EXPECT_TRUE(RunLoopUntil([&] { return !world.Document().FindViewByKey(e.viewKey); }));
    }

    void RunAllPairs(Place place)
    {
        for (const Input& first : FIRSTS)
            for (const Input& second : SECONDS)
            {
                if (!CanMeet(place, first, second))
                    continue;
                SCOPED_TRACE(testing::Message() << first.name << ", then " << second.name);
                RunPair(place, first, second);
                if (HasFatalFailure())
                    return;
            }
    }

    ScreenOfTheTest screen{wxRect(0, 0, 1024, 600)};  // before the world, whose windows it sizes
    EditorGuiWorld world;
};

// A suite each, so that the two run in test processes side by side.
class QVTwoInputsInATabTest : public QVTwoInputsTest
{
};
class QVTwoInputsInAWindowOfItsOwnTest : public QVTwoInputsTest
{
};

TEST_F(QVTwoInputsInATabTest, EveryPairLeavesTheProgramWhole)
{
    RunAllPairs(Place::TAB);
}

TEST_F(QVTwoInputsInAWindowOfItsOwnTest, EveryPairLeavesTheProgramWhole)
{
    RunAllPairs(Place::OWN_WINDOW);
}

// Close without saving, then a click that drops a menu of the toolkit's own while the close is
// queued: the menu lists what it is for, and the editor stays until the menu has gone; then the
// close comes, and discards the edit.
TEST_F(QVTwoInputsInATabTest, AQueuedCloseWaitsUntilTheToolkitsMenuHasGone)
{
    for (const Input& menu : TOOLKIT_MENUS)
    {
        SCOPED_TRACE(menu.name);
        Editing e{world, Place::TAB};
        ASSERT_TRUE(OpenAndEdit(e, menu.focus, DISCARD.edited));
        // The tabs' buttons have a place once the tabs have been drawn.
        int index = -1;
        wxAuiTabCtrl* tabs = EditorTabs(e, index);
        ASSERT_TRUE(tabs && RunLoopUntil([&] { return WindowListButtonOf(tabs) != nullptr; }));
        MenusSeen menus;
        SendPair(e, DISCARD, menu, menus);
        ASSERT_EQ(menus.opened.size(), 1u) << "no menu dropped";
        EXPECT_FALSE(menus.opened[0].empty()) << "the menu lists nothing";
        EXPECT_TRUE(menus.editorOpenAtEveryClose) << "the editor closed while the menu was up";
        CheckOutcome(e, DISCARD.edited, Effect::DISCARDS, Effect::NONE);
        CloseWhatIsLeft(e);
        if (HasFatalFailure())
            return;
    }
}
}  // namespace
