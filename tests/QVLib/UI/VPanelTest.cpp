// Tests of the data-bound panel under Xvfb: binding a record through an edit copy, the road of a
// typed value into the record and the recalculation, spin buttons, commands, keys in a modal
// dialog, deferred rebuilds, fitting on the display, the place of a form shown as a dialog, title
// fonts, and a screenshot of a sample edit form.
#include "VPanel.h"

#include "QData.h"
#include "VButton.h"
#include "VDialogTemplate.h"
#include "VDialogTestTypes.h"
#include "VScreen.h"
#include "VSizer.h"
#include "VSizerFactory.h"
#include "QVTestSupport.h"
#include "ControlTestSupport.h"

#include <wx/app.h>
#include <wx/bmpbndl.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wrapsizer.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace
{
class PanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sourceId = types.NewBrew();
        frame = new wxFrame(nullptr, wxID_ANY, wxT("panel"), wxDefaultPosition, wxSize(700, 600));
        panel = new VPanel(frame, wxID_ANY);
    }
    void TearDown() override
    {
        // Destroyed now, while the database that the panels' edit copies live in still exists.
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    void Bind(int templateId = BREW_TEMPLATE)
    {
        ASSERT_TRUE(panel->InitDialogMode(&types.db, sourceId, templateId, false, 0, false, false));
        panel->OnInitDialog();
        BrewCount() = BrewCounters();
    }

    wxTextCtrl* Text(int id) { return dynamic_cast<wxTextCtrl*>(panel->FindWindow(id)); }

    static void Key(wxWindow* control, int key) { SendCharKey(control, key); }

    BrewTestDb types;
    int sourceId = 0;
    wxFrame* frame = nullptr;
    VPanel* panel = nullptr;
};

TEST_F(PanelTest, BindsAnEditCopyAndLaysOutTheTemplate)
{
    Bind();
    QData& edit = panel->GetEditData();
    EXPECT_TRUE(panel->IsDialog());
    EXPECT_NE(edit.GetId(), sourceId);  // a clone, not the source
    EXPECT_EQ(panel->GetDlgTemplate(), &types.layoutTemplate);
    ASSERT_NE(Text(BREW_NAME), nullptr);
    EXPECT_EQ(Text(BREW_NAME)->GetValue(), wxT("Pale"));
    EXPECT_NE(panel->GetFieldSizer(BREW_WEIGHT), nullptr);
    EXPECT_EQ(panel->GetFieldIds().front(), BREW_NAME);

    // A template id the record type does not have gives no layout.
    VPanel* other = new VPanel(frame, wxID_ANY);
    EXPECT_TRUE(other->InitDialogMode(&types.db, sourceId, 21099, false, 0, false, false));
    EXPECT_EQ(other->GetSizer(), nullptr);
    // An invalid source fails.
    VPanel* invalid = new VPanel(frame, wxID_ANY);
    EXPECT_FALSE(invalid->InitDialogMode(&types.db, 999999, BREW_TEMPLATE, false, 0, false, false));
}

TEST_F(PanelTest, TypedWeightIsEvaluatedConvertedAndRecalculatedOnce)
{
    Bind();
    QData& edit = panel->GetEditData();
    TypeInto(panel, BREW_WEIGHT, wxT("2 lb 4 oz"));
    EXPECT_NEAR(edit.GetDouble(BREW_WEIGHT), 36.0, 1e-9);  // 2.25 lb = 36 oz
    EXPECT_EQ(BrewCount().refreshes, 1);
    EXPECT_EQ(BrewCount().lastChanged, BREW_WEIGHT);
    // The refresh wrote the count into its control; that change event did not count as typing.
    EXPECT_EQ(edit.GetInt(BREW_COUNT), 4);
    // The computed field follows: twice 36 oz.
    wxString shown;
    edit.GetField(BREW_DOUBLE, shown, 0);
    EXPECT_EQ(dynamic_cast<wxStaticText*>(panel->FindWindow(BREW_DOUBLE))->GetLabel(), shown);
    EXPECT_NEAR(edit.GetDouble(BREW_DOUBLE), 72.0, 1e-9);
    QData source(&types.db, sourceId);
    EXPECT_DOUBLE_EQ(source.GetDouble(BREW_WEIGHT), 32.0);  // the source waits for a save

    // 2.250001 lb is 36.000016 oz: within 0.0001 of the stored value, so no recalculation.
    TypeInto(panel, BREW_WEIGHT, wxT("2.250001"));
    EXPECT_EQ(BrewCount().refreshes, 1);

    // Plain text reaches the record only when the controls are saved.
    TypeInto(panel, BREW_NOTES, wxT("hazy"));
    EXPECT_EQ(edit.GetString(BREW_NOTES), wxT(""));
    panel->UpdateData(true);
    EXPECT_EQ(edit.GetString(BREW_NOTES), wxT("hazy"));
}

TEST_F(PanelTest, LeavingAFieldShowsTheTypedExpressionAsItsValue)
{
    Bind();
    TypeInto(panel, BREW_WEIGHT, wxT("2 lb 4 oz"));
    wxFocusEvent lost(wxEVT_KILL_FOCUS, BREW_WEIGHT);
    lost.SetEventObject(Text(BREW_WEIGHT));
    Text(BREW_WEIGHT)->GetEventHandler()->ProcessEvent(lost);
    wxString shown;
    panel->GetEditData().GetField(BREW_WEIGHT, shown, 0);
    EXPECT_EQ(Text(BREW_WEIGHT)->GetValue(), shown);
    EXPECT_NE(shown, wxT("2 lb 4 oz"));
    EXPECT_NEAR(panel->GetEditData().GetDouble(BREW_WEIGHT), 36.0, 1e-9);
}

TEST_F(PanelTest, SpinButtonsStepByTheDisplayedDecimals)
{
    Bind();
    QData& edit = panel->GetEditData();
    wxSpinEvent up(wxEVT_SPIN_UP, BREW_RATIO + 20000);
    up.SetEventObject(panel->FindWindow(BREW_RATIO + 20000));
    panel->GetEventHandler()->ProcessEvent(up);
    EXPECT_NEAR(edit.GetDouble(BREW_RATIO), 1.51, 1e-9);  // 1.50 + 0.01 (2 decimals)
    wxSpinEvent down(wxEVT_SPIN_DOWN, BREW_RATIO + 20000);
    panel->GetEventHandler()->ProcessEvent(down);
    panel->GetEventHandler()->ProcessEvent(down);
    EXPECT_NEAR(edit.GetDouble(BREW_RATIO), 1.49, 1e-9);
    EXPECT_EQ(Text(BREW_RATIO)->GetValue().Right(2), wxT("49"));
    EXPECT_EQ(BrewCount().lastChanged, 0);  // a spin recalculates everything
}

TEST_F(PanelTest, ChoiceAndCheckBoxWriteAtOnce)
{
    Bind();
    QData& edit = panel->GetEditData();
    wxChoice* choice = dynamic_cast<wxChoice*>(panel->FindWindow(BREW_FORM));
    choice->SetSelection(1);
    wxCommandEvent chosen(wxEVT_CHOICE, BREW_FORM);
    chosen.SetEventObject(choice);
    choice->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(edit.GetInt(BREW_FORM), 1);
    EXPECT_EQ(BrewCount().lastChanged, BREW_FORM);

    wxCommandEvent unchecked(wxEVT_CHECKBOX, BREW_ACTIVE);
    unchecked.SetInt(0);
    panel->GetEventHandler()->ProcessEvent(unchecked);
    EXPECT_EQ(edit.GetInt(BREW_ACTIVE), 0);
    EXPECT_EQ(BrewCount().refreshes, 2);
    panel->GetEventHandler()->ProcessEvent(unchecked);  // no change, no recalculation
    EXPECT_EQ(BrewCount().refreshes, 2);

    // A slider stands for its alias's target: position 1055 of 1000 per unit stores 1.055.
    wxSlider* slider = dynamic_cast<wxSlider*>(panel->FindWindow(BREW_GRAVITY_SLIDER));
    ASSERT_NE(slider, nullptr);
    wxCommandEvent moved(wxEVT_SLIDER, BREW_GRAVITY_SLIDER);
    panel->GetEventHandler()->ProcessEvent(moved);  // at the value's position: nothing
    EXPECT_EQ(BrewCount().refreshes, 2);
    slider->SetValue(1055);
    panel->GetEventHandler()->ProcessEvent(moved);
    EXPECT_NEAR(edit.GetDouble(BREW_GRAVITY), 1.055, 1e-9);
    EXPECT_EQ(BrewCount().lastChanged, BREW_GRAVITY);
}

// A form of two pages, each a panel over the form's edit copy laying out the brew's date, as a
// recipe's tabs each show its brew date: a day picked on the second page is the record's, however
// the form round the pages hears of it too, and however the first page still shows the old day.
TEST_F(PanelTest, ADayPickedOnOnePageOfAFormStaysWhereAnotherPageShowsTheField)
{
    Bind(BREW_FIELDS_TEMPLATE);
    QData& edit = panel->GetEditData();
    VPanel* pages[2] = {};
    for (VPanel*& page : pages)
    {
        page = new VPanel(panel, wxID_ANY);
        ASSERT_TRUE(page->InitDialogMode(&types.db, sourceId, BREW_TEMPLATE, false, edit.GetId(),
                                         false, false));
        page->OnInitDialog();
    }
    auto* second = dynamic_cast<wxDatePickerCtrl*>(pages[1]->FindWindow(BREW_BREWED));
    ASSERT_NE(second, nullptr);
    ASSERT_NE(panel->FindWindow(BREW_BREWED), second);  // the first page's is found first
    second->SetValue(wxDateTime(24, wxDateTime::Dec, 2026));
    wxDateEvent picked(second, second->GetValue(), wxEVT_DATE_CHANGED);
    second->GetEventHandler()->ProcessEvent(picked);
    wxDateTime day;
    edit.GetDate(BREW_BREWED, day);
    EXPECT_EQ(day.FormatISODate(), wxT("2026-12-24"));
}

wxString g_nameSeen;
bool WeighCommand(int, wxWindow&, QData& record)
{
    g_nameSeen = record.GetString(BREW_NAME);
    return true;
}

TEST_F(PanelTest, CommandSavesTheControlsBeforeItsHandler)
{
    types.layoutTemplate.AddHandler(BREW_ICON_COMMAND, WeighCommand);
    Bind();
    TypeInto(panel, BREW_NAME, wxT("Amber"));
    g_nameSeen.clear();
    wxCommandEvent click(wxEVT_BUTTON, BREW_ICON_COMMAND);
    click.SetEventObject(panel->FindWindow(BREW_ICON_COMMAND));
    panel->FindWindow(BREW_ICON_COMMAND)->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(g_nameSeen, wxT("Amber"));
}

TEST_F(PanelTest, TwoDeferredRebuildsInOneEventCauseOne)
{
    Bind();
    TypeInto(panel, BREW_NAME, wxT("Amber"));
    panel->UpdatePanelSizerDeferred();
    panel->UpdatePanelSizerDeferred();
    EXPECT_EQ(BrewCount().layouts, 0);
    wxTheApp->ProcessIdle();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(BrewCount().layouts, 1);
    EXPECT_FALSE(panel->IsRebuildPending());
    EXPECT_EQ(Text(BREW_NAME)->GetValue(), wxT("Amber"));  // what was typed survives
}

// A layout of labelled groups (static boxes holding the controls) rebuilt twice: the old boxes go
// once each with their sizers (they were freed twice before), and no old control is left behind.
VSizer* BoxedBrewSizer(wxWindow* parent, QData* record, int)
{
    VSizer* box = VSizer::NewBoxSizer(0);
    VSizerFactory factory(parent, *record);
    box->Add(factory.GetLabeledGroup(0, {BREW_NAME, BREW_WEIGHT}, nullptr, false), 0, true, 1);
    return box;
}

int CountWindows(wxWindow* parent, int id)
{
    int count = parent->GetId() == id ? 1 : 0;
    for (wxWindow* child : parent->GetChildren())
        count += CountWindows(child, id);
    return count;
}

TEST_F(PanelTest, ARebuiltLayoutOfLabelledGroupsLeavesOneSetOfControls)
{
    const int boxedTemplateId = 21012;
    VDialogTemplate boxed(boxedTemplateId);
    boxed.SetSizerFunc(BoxedBrewSizer);
    types.brew->AddDialogTemplate(&boxed);
    ASSERT_TRUE(
        panel->InitDialogMode(&types.db, sourceId, boxedTemplateId, false, 0, false, false));
    panel->OnInitDialog();
    TypeInto(panel, BREW_NAME, wxT("Amber"));
    for (int rebuild = 0; rebuild < 2; ++rebuild)
    {
        panel->UpdatePanelSizerDeferred();
        wxTheApp->ProcessIdle();
        EXPECT_FALSE(panel->IsRebuildPending());
        EXPECT_EQ(CountWindows(panel, BREW_NAME), 1);
        EXPECT_EQ(CountWindows(panel, BREW_WEIGHT), 1);
    }
    EXPECT_EQ(Text(BREW_NAME)->GetValue(), wxT("Amber"));
    frame->Destroy();  // before the template on this stack goes
    wxTheApp->ProcessIdle();
    frame = new wxFrame(nullptr, wxID_ANY, wxT("panel"));
}

TEST_F(PanelTest, KeysInAModalDialog)
{
    struct Case
    {
        int field;
        int key;
        int expected;
    };
    // Enter in a single-line field ends with OK; Escape posts Cancel to the dialog, which a modal
    // edit ends with.
    const Case cases[] = {{BREW_NAME, WXK_RETURN, VID_OK}, {BREW_NAME, WXK_ESCAPE, VID_CANCEL}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        wxDialog dialog(nullptr, wxID_ANY, wxT("Brew"));
        VPanel* modal = new VPanel(&dialog, wxID_ANY);
        ASSERT_TRUE(
            modal->InitDialogMode(&types.db, sourceId, BREW_TEMPLATE, true, 0, false, false));
        dialog.Bind(
            wxEVT_MENU, [&dialog](wxCommandEvent& e) { dialog.EndModal(e.GetId()); }, VID_CANCEL);
        wxTextCtrl* notes = dynamic_cast<wxTextCtrl*>(modal->FindWindow(BREW_NOTES));
        wxWindow* field = modal->FindWindow(c.field);
        wxTheApp->CallAfter(
            [=]
            {
                Key(notes, WXK_RETURN);  // a multi-line field takes a line feed and stays open
                EXPECT_EQ(notes->GetValue(), wxT("\n"));
                dynamic_cast<wxTextCtrl*>(field)->ChangeValue(wxT("Stout"));
                Key(field, c.key);
            });
        QVAllowModal allow;
        EXPECT_EQ(dialog.ShowModal(), c.expected);
        if (c.expected == VID_OK)  // OK saved the controls into the edit copy
        {
            EXPECT_EQ(modal->GetEditData().GetString(BREW_NAME), wxT("Stout"));
        }
    }
}

// A form shown as a dialog opens centred on the window that opened it, wherever that window is on
// the screen, and no part of it beyond the screen's edge. The dialog's place is taken once it is
// on the screen, after the panel has fitted it again there.
TEST_F(PanelTest, AFormShownAsADialogOpensCentredOnTheWindowThatOpenedIt)
{
    const wxRect area = VScreenArea(frame);
    const wxSize openerSize = frame->GetSize();
    struct Case
    {
        const char* where;
        wxPoint opener;   // the frame's top-left corner
        bool keptInside;  // centred, the dialog would reach beyond the screen's bottom right
    };
    const Case cases[] = {
        {"top left", area.GetTopLeft(), false},
        {"bottom right", area.GetBottomRight() - openerSize + wxSize(1, 1), false},
        {"half off the screen", area.GetBottomRight() - wxSize(200, 150), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        frame->SetPosition(c.opener);
        frame->Show();
        VPanel* lent = new VPanel(frame, wxID_ANY);
        lent->Hide();
        wxRect placed;
        // Read from the dialog's own loop, queued there behind the fitting the panel queued for
        // the dialog once shown.
        auto readPlace = [&]
        {
            wxDialog* dialog = TopDialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(PumpUntil([dialog] { return dialog->IsShownOnScreen(); }));
            placed = dialog->GetScreenRect();
            dialog->EndModal(VID_CANCEL);
        };
        wxTheApp->CallAfter([&] { wxTheApp->CallAfter(readPlace); });
        {
            QVAllowModal allow;
            lent->DoModal(frame, &types.db, sourceId, BREW_TEMPLATE, wxT("Brew"), nullptr, false);
        }
        lent->Destroy();
        ASSERT_FALSE(placed.IsEmpty());
        EXPECT_TRUE(area.Contains(placed)) << placed.x << "," << placed.y;
        if (c.keptInside)
        {
            EXPECT_EQ(placed.GetRight(), area.GetRight());  // moved left by the overhang
            EXPECT_EQ(placed.GetBottom(), area.GetBottom());
            continue;
        }
        // The middles agree to the pixel that halving an odd width or height leaves over.
        const wxRect opener = frame->GetScreenRect();
        const wxPoint middle = opener.GetPosition() + opener.GetSize() / 2;
        const wxPoint dialogMiddle = placed.GetPosition() + placed.GetSize() / 2;
        EXPECT_LE(std::abs(dialogMiddle.x - middle.x), 1) << dialogMiddle.x << " " << middle.x;
        EXPECT_LE(std::abs(dialogMiddle.y - middle.y), 1) << dialogMiddle.y << " " << middle.y;
    }
}

// A form taller than the screen scrolls its fields while the dialog keeps its Ok and Cancel below
// them, in view, also after the form is laid out anew; a form the screen holds keeps them in its
// own layout, as it always has. Ok on either confirms what was typed.
TEST_F(PanelTest, AFormTallerThanTheScreenKeepsItsButtonsInView)
{
    frame->Show();
    struct Case
    {
        const char* screen;
        wxRect area;  // empty: the display's own
        bool scrolls;
    };
    const Case cases[] = {
        {"the display's", wxRect(), false},
        {"lower than the form", wxRect(0, 0, 800, 160), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.screen);
        const wxRect previous = VSetScreenArea(c.area);
        VPanel* lent = new VPanel(frame, wxID_ANY);
        lent->Hide();
        wxString faults = wxT("no dialog was shown");
        int okButtons = 0;
        bool rowInPanel = false;
        // Read from the dialog's own loop, queued there behind the fitting the panel queued for
        // the dialog once shown.
        auto read = [&]
        {
            wxDialog* dialog = TopDialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(PumpUntil([dialog] { return dialog->IsShownOnScreen(); }));
            const bool scrolls = lent->GetVirtualSize().y > lent->GetClientSize().y;
            EXPECT_EQ(scrolls, c.scrolls)
                << lent->GetVirtualSize().y << " in " << lent->GetClientSize().y;
            rowInPanel = lent->FindWindow(VID_OK) != nullptr;
            if (c.scrolls)
                lent->UpdatePanelSizer(/*save=*/true);  // a new layout, its row placed anew
            faults =
                OutOfView(dialog->FindWindow(VID_OK)) + OutOfView(dialog->FindWindow(VID_CANCEL));
            for (wxWindow* child : dialog->GetChildren())
                okButtons += child->GetId() == VID_OK;
            for (wxWindow* child : lent->GetChildren())
                okButtons += child->GetId() == VID_OK;
            TypeInto(lent, BREW_NAME, wxT("Stout"));
            ClickButton(dialog, VID_OK);
        };
        wxTheApp->CallAfter([&] { wxTheApp->CallAfter(read); });
        QData source(&types.db, sourceId);
        source.SetString(BREW_NAME, wxT("Pale"));
        int result = 0;
        {
            QVAllowModal allow;
            result = lent->DoModal(frame, &types.db, sourceId, BREW_TEMPLATE, wxT("Brew"), nullptr,
                                   false);
        }
        lent->Destroy();
        VSetScreenArea(previous);
        EXPECT_EQ(faults.utf8_string(), "");
        EXPECT_EQ(okButtons, 1);
        EXPECT_EQ(rowInPanel, !c.scrolls);
        EXPECT_EQ(result, VID_OK);
        EXPECT_EQ(source.GetString(BREW_NAME), wxT("Stout"));
    }
}

TEST_F(PanelTest, TypingIntoAFieldWithAMeasuredMarkSetsItOnce)
{
    Bind();
    QData& edit = panel->GetEditData();
    wxTextCtrl* og = Text(BREW_OG);
    ASSERT_NE(og, nullptr);
    wxString tip;
    edit.GetSetFieldTip(BREW_OG, tip);  // no resource store: the built-in English text
    EXPECT_EQ(tip, wxT("This field is set to its default value and a measurement has not been "
                       "entered yet"));
    Key(og, WXK_TAB);  // Tab leaves the mark alone
    EXPECT_FALSE(edit.IsMarkedSet(BREW_OG));
    // A default value stands out in the highlight colour until a value is measured.
    EXPECT_EQ(og->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
    Key(og, '1');
    EXPECT_TRUE(edit.IsMarkedSet(BREW_OG));
    EXPECT_EQ(og->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    edit.GetSetFieldTip(BREW_OG, tip);
    EXPECT_EQ(tip, wxT("You have entered a measured value here"));
}

TEST_F(PanelTest, TypingIntoAnAliasReshowsItsTargetAndTheOtherAliases)
{
    VDialogTemplate aliases(21012);
    const int ids[] = {BREW_GRAVITY, BREW_GRAVITY_TEXT, BREW_GRAVITY_BAR, 0};
    aliases.SetFieldIds(ids);
    aliases.SetRefreshCalcFunc(BrewTestDb::RefreshBrewDialog);
    types.brew->AddDialogTemplate(&aliases);
    Bind(21012);
    QData& edit = panel->GetEditData();
    TypeInto(panel, BREW_GRAVITY_TEXT, wxT("1.055"));
    EXPECT_NEAR(edit.GetDouble(BREW_GRAVITY), 1.055, 1e-9);
    wxString shown;
    edit.GetField(BREW_GRAVITY, shown, 0);
    EXPECT_EQ(Text(BREW_GRAVITY)->GetValue(), shown);  // the target follows at once
    EXPECT_EQ(BrewCount().refreshes, 1);
    EXPECT_EQ(BrewCount().lastChanged, BREW_GRAVITY_TEXT);

    // Re-showing the aliases of a field except the field itself leaves its own control alone.
    Text(BREW_GRAVITY)->ChangeValue(wxT("typed"));
    Text(BREW_GRAVITY_TEXT)->ChangeValue(wxT("typed"));
    EXPECT_TRUE(edit.UpdateAliases(panel, BREW_GRAVITY, BREW_GRAVITY));
    EXPECT_EQ(Text(BREW_GRAVITY)->GetValue(), wxT("typed"));
    EXPECT_EQ(Text(BREW_GRAVITY_TEXT)->GetValue(), shown);
    EXPECT_FALSE(edit.UpdateAliases(panel, BREW_NAME, 0));  // a field without aliases
}

TEST_F(PanelTest, DialogButtonRows)
{
    wxSizer* row = VPanel::CreateDlgButtons(panel, wxHELP | wxOK | wxCANCEL, false);
    std::vector<int> ids;
    for (wxSizerItem* item : row->GetChildren())
        ids.push_back(item->IsWindow() ? item->GetWindow()->GetId() : 0);
    EXPECT_EQ(ids, (std::vector<int>{VID_HELP, 0, VID_OK, VID_CANCEL}));  // 0: the stretch
    EXPECT_EQ(frame->GetDefaultItem(), panel->FindWindow(VID_OK));
    wxSizer* withLine = VPanel::CreateDlgButtons(panel, wxCLOSE, true);
    ASSERT_EQ(withLine->GetItemCount(), 2u);
    EXPECT_NE(dynamic_cast<wxStaticLine*>(withLine->GetItem(size_t(0))->GetWindow()), nullptr);
    EXPECT_NE(panel->FindWindow(VID_CLOSE), nullptr);
    delete row;
    delete withLine;
}

TEST_F(PanelTest, NextFocusIsTakenAtIdleTime)
{
    Bind();
    frame->Show();
    PumpFor(200);
    panel->SetNextFocus(BREW_RATIO);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(wxWindow::FindFocus(), Text(BREW_RATIO));
    long from = 0, to = 0;
    Text(BREW_RATIO)->GetSelection(&from, &to);
    EXPECT_EQ(to - from, long(Text(BREW_RATIO)->GetValue().length()));  // all text selected
    panel->SetNextFocus(21099);  // no such window: simply dropped
    wxTheApp->ProcessIdle();
    EXPECT_EQ(wxWindow::FindFocus(), Text(BREW_RATIO));
}

// A window out of sight takes no focus: GTK would give it all the same, and a key typed then
// would reach no window. The focus waits for the first idle time at which the window is shown.
TEST_F(PanelTest, NextFocusWaitsUntilTheWindowIsShownOnScreen)
{
    Bind();
    frame->Show();
    PumpFor(200);
    struct Case
    {
        const char* hidden;
        std::function<void(bool shown)> show;
    };
    const Case cases[] = {
        {"the control", [this](bool shown) { Text(BREW_RATIO)->Show(shown); }},
        {"the panel", [this](bool shown) { panel->Show(shown); }},
        {"the window", [this](bool shown) { frame->Show(shown); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.hidden);
        Text(BREW_NAME)->SetFocus();
        c.show(false);
        panel->SetNextFocus(BREW_RATIO);
        wxTheApp->ProcessIdle();
        wxTheApp->ProcessIdle();
        EXPECT_NE(wxWindow::FindFocus(), Text(BREW_RATIO));
        c.show(true);
        wxTheApp->ProcessIdle();
        EXPECT_EQ(wxWindow::FindFocus(), Text(BREW_RATIO));
    }
}

// A panel moved into a shown window is out of sight until GTK shows it at the next idle time,
// though it says all along that it is shown: until then it is not shown on screen, and the focus
// asked of a field or of the panel itself waits for it, where GTK would have given the keyboard to
// a window it does not show.
TEST_F(PanelTest, APanelMovedIntoAShownWindowTakesTheFocusOnceTheToolkitShowsIt)
{
    Bind();
    const wxSize size(600, 500);  // more than one child: the frame lays none out
    panel->SetSize(size);
    wxTextCtrl* outside = new wxTextCtrl(frame, wxID_ANY, wxEmptyString, wxPoint(0, 520));
    frame->Show();
    PumpFor(200);
    struct Case
    {
        const char* asked;
        std::function<void()> ask;
        std::function<bool(wxWindow* focus)> taken;
    };
    const Case cases[] = {
        {"a field", [this] { panel->FocusWhenShown(BREW_RATIO); },
         [this](wxWindow* focus) { return focus == Text(BREW_RATIO); }},
        {"the panel", [this] { panel->SetFocus(); },
         [this](wxWindow* focus) { return focus && panel->IsDescendant(focus); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.asked);
        outside->SetFocus();
        panel->Reparent(new wxPanel(frame, wxID_ANY, wxDefaultPosition, size));
        EXPECT_FALSE(panel->IsShownOnScreen());
        EXPECT_FALSE(Text(BREW_RATIO)->IsShownOnScreen());
        c.ask();
        EXPECT_NE(FindToolkitFocus(frame), ToolkitFocus::HIDDEN);
        wxTheApp->ProcessIdle();
        EXPECT_TRUE(Text(BREW_RATIO)->IsShownOnScreen());
        EXPECT_TRUE(c.taken(wxWindow::FindFocus()));
        EXPECT_EQ(FindToolkitFocus(frame), ToolkitFocus::SHOWN);
    }
}

// A bar's row that wraps (the report bar above a narrow preview) wraps at the width the bar shows,
// whatever widths the bar had before: what does not fit goes whole to the next line, never past
// the bar's right edge.
TEST_F(PanelTest, ABarsWrappingRowStaysInsideTheBarWhateverItsEarlierWidths)
{
    VPanel* bar = new VPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    wxWrapSizer* row = new wxWrapSizer(wxHORIZONTAL, 0);
    row->Add(new wxStaticText(bar, wxID_ANY, wxT("Porter"), wxDefaultPosition, wxSize(40, 32)), 1,
             wxALL, 2);
    std::vector<wxWindow*> items;
    for (int width : {150, 80, 175})  // a report choice, a scale choice, the tools
    {
        items.push_back(new wxWindow(bar, wxID_ANY, wxDefaultPosition, wxSize(width, 31)));
        items.back()->SetMinSize(wxSize(width, 31));
        row->Add(items.back(), 0, wxALL, 4);
    }
    bar->SetSizer(row);
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(bar, 0, wxEXPAND);
    column->Add(panel, 1, wxEXPAND);
    frame->SetSizer(column);
    frame->Show();
    for (int width : {900, 610, 382, 494, 382, 300, 700})
    {
        SCOPED_TRACE(width);
        column->SetDimension(wxPoint(0, 0), wxSize(width, 500));
        EXPECT_EQ(bar->GetSize().x, width);
        for (wxWindow* item : items)
            EXPECT_LE(item->GetRect().GetRight(), bar->GetClientSize().x);
    }
}

TEST_F(PanelTest, FitOnDisplayShrinksTooLargeRectangles)
{
    wxRect area = wxDisplay(0u).GetClientArea();
    wxPoint position(0, 0);
    wxSize size(area.GetWidth() + 300, area.GetHeight() + 300);
    EXPECT_TRUE(VPanel::FitOnDisplay(frame, position, size, false));
    EXPECT_EQ(size, area.GetSize());
    EXPECT_EQ(position, area.GetTopLeft());

    position = wxPoint(area.GetRight() - 50, area.GetBottom() - 50);
    size = wxSize(200, 100);
    EXPECT_FALSE(VPanel::FitOnDisplay(frame, position, size, false));
    EXPECT_EQ(position.x + size.x - 1, area.GetRight());  // moved left by the overhang
    EXPECT_EQ(position.y + size.y - 1, area.GetBottom());
}

// A title's font grows to the smallest size at which "MgMq" with its margin fills the title's
// height, measured here one size at a time; it never shrinks below its own size.
TEST_F(PanelTest, ATitleFontGrowsToTheSmallestSizeThatFillsItsHeight)
{
    wxClientDC dc(frame);
    const wxFont base = frame->GetFont();
    auto filled = [&](int points, int height)
    {
        wxFont font = base;
        font.SetPointSize(points);
        dc.SetFont(font);
        return dc.GetTextExtent(wxT("MgMq")).GetHeight() + VPanel::TITLE_MARGIN_PX >= height;
    };
    const struct
    {
        int points;  // the font's own size
        int height;  // px of the title
    } cases[] = {{9, 12}, {9, 30}, {9, 47}, {9, 80}, {12, 61}, {20, 40}, {6, 200}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString::Format(wxT("%d pt, %d px"), c.points, c.height));
        wxFont font = base;
        font.SetPointSize(c.points);
        const int fitted = VPanel::FitTitleFont(dc, font, c.height);
        EXPECT_EQ(font.GetPointSize(), fitted);
        EXPECT_GE(fitted, c.points);
        EXPECT_TRUE(filled(fitted, c.height));
        if (fitted > c.points)
        {
            EXPECT_FALSE(filled(fitted - 1, c.height));
        }
    }
}

// A button showing only its picture is at least as large as the theme's button round that picture:
// smaller, GTK cut the picture down to a sliver.
TEST_F(PanelTest, AnIconOnlyButtonShowsItsWholePicture)
{
    QVInstalledResources resources({BrewIconCommandRow()});
    ASSERT_TRUE(resources.IsOk());
    VButton* button = new VButton(frame, BREW_ICON_COMMAND, /*withIcon=*/true, /*iconOnly=*/true);
    wxButton* plain = new wxButton(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxBU_EXACTFIT | wxBU_NOTEXT);
    wxBitmapBundle picture;
    ASSERT_TRUE(VButton::GetIconBundle(BREW_ICON_COMMAND, picture));
    plain->SetBitmap(picture, wxLEFT);
    const wxSize least = button->GetEffectiveMinSize();
    const wxSize whole = plain->GetBestSize();
    EXPECT_GE(least.x, whole.x);
    EXPECT_GE(least.y, whole.y);
    EXPECT_GE(least.x, 24);  // never smaller than a square of 24 pixels
    EXPECT_GE(least.y, 24);
}

TEST_F(PanelTest, GalleryOfASampleEditForm)
{
    QVInstalledResources resources({BrewIconCommandRow()});
    ASSERT_TRUE(resources.IsOk());
    Bind();
    frame->SetClientSize(panel->GetPreferredSize() + wxSize(20, 20));
    frame->Show();
    TypeInto(panel, BREW_WEIGHT, wxT("2 lb 4 oz"));
    TypeInto(panel, BREW_NOTES, wxT("Dry hopped\nfor three days"));
    wxImage shot = GrabWhenDrawn(panel, HasDarkPixel);
    SaveScreenshot(shot, wxT("edit-form"));
    EXPECT_TRUE(HasDarkPixel(shot));  // the labels and values were drawn
}
}  // namespace
