// Tests of the recipe editor's fields when the editor's tab in the main window is chosen again:
// the field the brewer left takes the keys with its caret and selection as they were. Keys are
// typed and tabs clicked through the display's test extension, as a keyboard and a mouse would.
#include "ControlTestSupport.h"
#include "Editor/QVEditorRules.h"
#include "EditorGuiWorld.h"
#include "QVResIds.h"
#include "VListCtrl.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VView.h"

#include <wx/eventfilter.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class QVRecipeEditorTabFocusTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const int recipe = world.AddRecipe(wxT("Focus Amber"), QVEditorRules::ALL_GRAIN);
        QVDocument& doc = world.Document();
        wxWindow& frame = world.Shell().FrameWindow();
        recipes = doc.LaunchList(doc.GetDb(), RT_RECIPE, /*singleView=*/false);
        ASSERT_NE(recipes, nullptr);
        editor = world.Open(recipe);
        ASSERT_NE(editor, nullptr);
        notebook = editor->GetNotebook();  // the main window's
        ASSERT_NE(notebook, nullptr);
        ASSERT_TRUE(FocusForTyping(&frame));
    }

    // The field of the editor's tab `tab`, shown on screen with that tab in front; null (with a
    // test failure) when it is not.
    wxTextCtrl* ShownField(int tab, int field)
    {
        EXPECT_TRUE(EditorGuiWorld::ShowTab(editor, tab));
        wxTextCtrl* text = nullptr;
        EXPECT_TRUE(RunLoopUntil(
            [&]
            {
                VPanel* page = EditorGuiWorld::Page(editor, tab);
                text = page ? dynamic_cast<wxTextCtrl*>(page->FindWindow(field)) : nullptr;
                return text && text->IsShownOnScreen();
            }));
        return text;
    }

    // The field takes the focus, with its text selected from `caret` to `otherEnd` (the caret
    // alone when they are equal; -1: the end of the text), and the recipe list is chosen by its
    // title.
    void LeaveTheEditorFrom(wxTextCtrl* field, long caret = -1, long otherEnd = -1)
    {
        field->SetFocus();
        ASSERT_TRUE(RunLoopUntil([&] { return HoldsTheFocus(field); }));
        const long end = field->GetLastPosition();
        // The caret goes to the first position given.
        field->SetSelection(caret < 0 ? end : caret, otherEnd < 0 ? end : otherEnd);
        ASSERT_TRUE(ShellClickTabTitle(notebook, recipes->GetMainWindow()));
        ASSERT_TRUE(RunLoopUntil([&] { return HoldsTheFocus(recipes->GetList()); }))
            << "the focus is on " << FocusName();
    }

    EditorGuiWorld world;
    VNotebook* notebook = nullptr;
    VView* recipes = nullptr;
    VView* editor = nullptr;
};

// A field left with its caret, or a part of its text selected, the recipe list chosen, then the
// editor chosen again by its title: the key typed goes where the caret was, so the value gains
// the key (or the part selected alone is replaced) instead of losing its whole text.
TEST_F(QVRecipeEditorTabFocusTest, AFieldGivenTheFocusBackKeepsItsCaretAndSelection)
{
    const struct
    {
        const char* name;
        int tab;
        int field;
        const wchar_t* text;
        long caret, otherEnd;  // the selection left, from the caret; equal: none
        unsigned long key;     // X's key symbol: a Latin-1 character's code
        const wchar_t* expected;
    } cases[] = {
        {"Brewer, the caret at the end", S_R_FORM_DESIGN, F_R_BREWER, L"QuillVaneY", 10, 10, 'q',
         L"QuillVaneYq"},
        {"Brewer, Vane selected from its end", S_R_FORM_DESIGN, F_R_BREWER, L"QuillVaneY", 5, 9,
         'x', L"QuillxY"},
        {"Brewer, Vane selected from its start", S_R_FORM_DESIGN, F_R_BREWER, L"QuillVaneY", 9, 5,
         'x', L"QuillxY"},
        // In the field's own format (two decimals), which leaving the field shows again.
        {"Trub and chiller loss, the caret at the end", S_R_FORM_WATER_DETAILS, F_R_TRUB_LOSS,
         L"0.25", 4, 4, '9', L"0.259"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxTextCtrl* field = ShownField(c.tab, c.field);
        ASSERT_NE(field, nullptr);
        field->SetValue(c.text);
        LeaveTheEditorFrom(field, c.caret, c.otherEnd);
        ASSERT_TRUE(ShellClickTabTitle(notebook, editor->GetMainWindow()));
        ASSERT_TRUE(RunLoopUntil([&] { return HoldsTheFocus(field); }))
            << "the focus is on " << FocusName();
        long from = -1, to = -1;
        field->GetSelection(&from, &to);
        EXPECT_EQ(from, std::min(c.caret, c.otherEnd));
        EXPECT_EQ(to, std::max(c.caret, c.otherEnd));
        EXPECT_EQ(field->GetInsertionPoint(), c.caret);
        ASSERT_TRUE(TypeKey(c.key));
        EXPECT_TRUE(RunLoopUntil([&] { return field->GetValue() == c.expected; }))
            << "the field shows " << field->GetValue();
    }
}

// The Water details tab laid out anew while the recipe list is in front, its fields made again:
// the editor chosen again gives the focus to the new field of the one the brewer left.
TEST_F(QVRecipeEditorTabFocusTest, AFormLaidOutAnewMeanwhileGivesTheFocusToTheSameField)
{
    wxTextCtrl* left = ShownField(S_R_FORM_WATER_DETAILS, F_R_TRUB_LOSS);
    ASSERT_NE(left, nullptr);
    LeaveTheEditorFrom(left);
    wxWeakRef<wxWindow> old = left;
    VPanel* page = EditorGuiWorld::Page(editor, S_R_FORM_WATER_DETAILS);
    page->UpdatePanelSizer(/*save=*/true);
    ASSERT_FALSE(old) << "the field was not made anew";
    ASSERT_TRUE(HoldsTheFocus(recipes->GetList())) << "the focus is on " << FocusName();
    ASSERT_TRUE(ShellClickTabTitle(notebook, editor->GetMainWindow()));
    wxWindow* field = page->FindWindow(F_R_TRUB_LOSS);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(RunLoopUntil([&] { return HoldsTheFocus(field); }))
        << "the focus is on " << FocusName();
}

// Counts, while it lives, the idle times the main window has had with a window on screen since a
// mouse button went down in another: the first of them is where the focus a page change asked for
// is given, or given up for the click.
class IdleWatch : public wxEventFilter
{
public:
    IdleWatch(wxWindow* frame, wxWindow* shown, wxWindow* clicked)
        : m_frame(frame), m_shown(shown), m_clicked(clicked)
    {
        wxEvtHandler::AddFilter(this);
    }
    ~IdleWatch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_LEFT_DOWN && event.GetEventObject() == m_clicked)
            m_pressed = true;
        else if (type == wxEVT_IDLE && m_pressed && event.GetEventObject() == m_frame &&
                 m_shown->IsShownOnScreen())
            ++m_idles;
        return Event_Skip;
    }
    int IdlesAfterTheClick() const { return m_idles; }

private:
    wxWindow* m_frame;
    wxWindow* m_shown;
    wxWindow* m_clicked;
    bool m_pressed = false;
    int m_idles = 0;
};

// The trub loss left with its caret, the editor's tab brought to the front as a click on its title
// does, and in the same turn a click into the kettle's top-up (the brewer's quick click, handled
// before the next idle time on a busy machine): the field clicked keeps the focus, and the key
// typed then goes into it. The tab is not clicked here: the tabs hold the pointer from a click on
// a title until the program has handled its release, so a click sent at once goes to the tabs.
TEST_F(QVRecipeEditorTabFocusTest, AClickRightAfterTheTabIsChosenKeepsTheFocusItGave)
{
    wxTextCtrl* left = ShownField(S_R_FORM_WATER_DETAILS, F_R_TRUB_LOSS);
    ASSERT_NE(left, nullptr);
    wxTextCtrl* clicked = ShownField(S_R_FORM_WATER_DETAILS, F_R_TOP_UP_KETTLE);
    ASSERT_NE(clicked, nullptr);
    const wxString leftText = left->GetValue(), clickedText = clicked->GetValue();
    const wxRect place = clicked->GetScreenRect();
    const wxPoint into(place.GetLeft() + place.GetWidth() / 2, place.GetTop() + place.height / 2);
    LeaveTheEditorFrom(left);
    IdleWatch idles(&world.Shell().FrameWindow(), editor->GetMainWindow(), clicked);
    notebook->SetSelection(size_t(notebook->GetPageIndex(editor->GetMainWindow())));
    ASSERT_TRUE(ClickAt(into));
    ASSERT_TRUE(RunLoopUntil([&] { return idles.IdlesAfterTheClick() >= 1; }));
    EXPECT_TRUE(HoldsTheFocus(clicked)) << "the focus is on " << FocusName();
    ASSERT_TRUE(TypeKey('9'));
    EXPECT_TRUE(RunLoopUntil([&] { return clicked->GetValue() != clickedText; }));
    EXPECT_EQ(left->GetValue(), leftText);
}
}  // namespace
