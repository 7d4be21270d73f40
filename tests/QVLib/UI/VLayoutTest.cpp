// Tests of the layout pieces under Xvfb: the command button, dialog templates, the sizer makers,
// the layout factory's groups and grid queue, and the controls that AddDlgField makes for each kind
// of field (window ids, nesting of sizers, what PutDlgField and GetDlgField move).
#include "QData.h"
#include "VButton.h"
#include "VDialogTemplate.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"
#include "VSlider.h"
#include "VStopWatch.h"
#include "VDialogTestTypes.h"
#include "ControlTestSupport.h"

#include <wx/app.h>
#include <wx/bmpbndl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/timectrl.h>
#include <wx/tglbtn.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
class LayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        recordId = types.NewBrew();
        record.Attach(&types.db, recordId);
        frame = new wxFrame(nullptr, wxID_ANY, wxT("layout"), wxDefaultPosition, wxSize(600, 500));
        panel = new VPanel(frame, wxID_ANY);
    }
    void TearDown() override
    {
        // Destroyed now, while the database that the panels' edit copies live in still exists.
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    // The windows a sizer holds directly, by id, in order (spacers give 0, sizers -1).
    static std::vector<int> ItemIds(wxSizer* sizer)
    {
        std::vector<int> ids;
        for (wxSizerItem* item : sizer->GetChildren())
            ids.push_back(item->IsWindow() ? item->GetWindow()->GetId()
                                           : (item->IsSizer() ? -1 : 0));
        return ids;
    }

    BrewTestDb types;
    int recordId = 0;
    QData record;
    wxFrame* frame = nullptr;
    VPanel* panel = nullptr;
};

TEST_F(LayoutTest, CommandButtonTakesNameTipAndIconOfItsCommand)
{
    QVInstalledResources resources({BrewIconCommandRow()});
    ASSERT_TRUE(resources.IsOk());
    VButton named(panel, BREW_ICON_COMMAND, /*withIcon=*/true, /*iconOnly=*/false);
    // "Weigh & see": the ampersand is shown, not taken as a mnemonic.
    EXPECT_EQ(named.GetLabel(), wxT("Weigh && see"));
    EXPECT_EQ(named.GetLabelText(), wxT("Weigh & see"));
    EXPECT_EQ(named.GetToolTipText(), wxT("Weigh it"));
    EXPECT_TRUE(named.GetBitmap().IsOk());

    VButton iconOnly(panel, BREW_ICON_COMMAND, true, true);
    EXPECT_TRUE(iconOnly.GetBitmap().IsOk());
    EXPECT_GE(iconOnly.GetMinClientSize().GetWidth(), 24);

    // A command without name, tip or icon: empty label (not "Button"), no tip, no picture.
    VButton bare(panel, 21099, true, true);
    EXPECT_FALSE(bare.GetBitmap().IsOk());
    EXPECT_EQ(bare.GetToolTip(), nullptr);
    VButton unnamed(panel, 21099, false, false);
    EXPECT_EQ(unnamed.GetLabel(), wxT(""));
    EXPECT_EQ(unnamed.GetName(), wxT("Button"));
}

int g_handled = 0;
bool FirstHandler(int, wxWindow&, QData&)
{
    g_handled = 1;
    return true;
}
bool SecondHandler(int, wxWindow&, QData&)
{
    g_handled = 2;
    return false;
}

TEST_F(LayoutTest, TemplateHandlersAndDefaultLayout)
{
    VDialogTemplate dialogTemplate(21001);
    EXPECT_FALSE(dialogTemplate.CallHandler(7, *panel, record));
    dialogTemplate.AddHandler(7, FirstHandler);
    dialogTemplate.AddHandler(7, SecondHandler);  // the second replaces the first
    g_handled = 0;
    EXPECT_FALSE(dialogTemplate.CallHandler(7, *panel, record));
    EXPECT_EQ(g_handled, 2);
    EXPECT_TRUE(dialogTemplate.HasHandler(7));
    EXPECT_FALSE(dialogTemplate.HasUIHandler(7));

    // One field and the terminating 0: a vertical box holding a grid of one label and one control.
    const int ids[] = {BREW_NAME, 0};
    dialogTemplate.SetFieldIds(ids);
    VSizer* layout = dialogTemplate.OnInitSizer(panel, &record, 0);
    wxBoxSizer* box = dynamic_cast<wxBoxSizer*>(layout->AsSizer());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetOrientation(), wxVERTICAL);
    ASSERT_EQ(box->GetItemCount(), 1u);
    wxFlexGridSizer* grid = dynamic_cast<wxFlexGridSizer*>(box->GetItem(size_t(0))->GetSizer());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetCols(), 2);
    EXPECT_EQ(ItemIds(grid), (std::vector<int>{BREW_NAME + 5000, BREW_NAME}));
    panel->SetSizer(layout->AsSizer());
}

TEST_F(LayoutTest, RefreshOutsideAPanelRewritesOnlyComputedFields)
{
    wxPanel* plain = new wxPanel(frame);
    const int ids[] = {BREW_WEIGHT, BREW_DOUBLE, 0};
    types.fieldsTemplate.SetFieldIds(ids);
    plain->SetSizer(types.fieldsTemplate.OnInitSizer(plain, &record, 0)->AsSizer());
    wxStaticText* computed = dynamic_cast<wxStaticText*>(plain->FindWindow(BREW_DOUBLE));
    wxTextCtrl* stored = dynamic_cast<wxTextCtrl*>(plain->FindWindow(BREW_WEIGHT));
    ASSERT_NE(computed, nullptr);
    ASSERT_NE(stored, nullptr);
    types.fieldsTemplate.RefreshCalc(plain, &record, 0);
    EXPECT_EQ(stored->GetValue(), wxT(""));  // stored fields are not touched
    wxString expected;
    record.GetField(BREW_DOUBLE, expected, 0);
    EXPECT_EQ(computed->GetLabel(), expected);
    EXPECT_FALSE(expected.empty());
}

TEST_F(LayoutTest, UnalignedGridsReadTheirCounts)
{
    struct Case
    {
        int countA, countB, title, cells;
        int rows, cols;  // of the flex grid
        bool titled;
    };
    // BeginGrid(3, 5) untitled: count A is the columns and count B the rows; titled: count B the
    // columns (rows follow from the cells).
    const Case cases[] = {
        {3, 5, 0, 15, 5, 3, false},
        {3, 5, 21050, 15, 0, 5, true},
        {0, 4, 0, 8, 0, 4, false},
        {3, 5, 0, 0, 5, 3, false},  // an empty queue gives an empty grid
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.countA << " x " << c.countB << " title " << c.title);
        VSizerFactory factory(panel, record);
        factory.BeginGrid(c.countA, c.countB, false);
        for (int i = 0; i < c.cells; ++i)
            factory.AddFieldToGrid(i % 2 ? BREW_COUNT : 0, 0);
        VSizer* result = factory.EndGrid(c.title);
        wxSizer* sizer = result->AsSizer();
        wxFlexGridSizer* grid = dynamic_cast<wxFlexGridSizer*>(sizer);
        EXPECT_EQ(dynamic_cast<wxStaticBoxSizer*>(sizer) != nullptr, c.titled);
        if (c.titled)
            grid = dynamic_cast<wxFlexGridSizer*>(sizer->GetItem(size_t(0))->GetSizer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetRows(), c.rows);
        EXPECT_EQ(grid->GetCols(), c.cols);
        EXPECT_EQ(int(grid->GetItemCount()), c.cells);
        delete sizer;
        panel->DestroyChildren();
    }
}

TEST_F(LayoutTest, AlignedGridPlacesAtMostCountACountBCells)
{
    VSizerFactory factory(panel, record);
    factory.BeginGrid(2, 2, true);
    factory.AddFieldsToGrid({BREW_NAME, BREW_COUNT, BREW_RATIO, BREW_FORM, BREW_NOTES}, nullptr);
    wxSizer* box = factory.EndGrid(0)->AsSizer();  // aligned: EndGrid answers as EndAlignedGrid
    ASSERT_NE(dynamic_cast<wxStaticBoxSizer*>(box), nullptr);
    wxFlexGridSizer* grid = dynamic_cast<wxFlexGridSizer*>(box->GetItem(size_t(0))->GetSizer());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetCols(), 4);  // two label-control pairs per row
    EXPECT_NE(panel->FindWindow(BREW_FORM), nullptr);
    EXPECT_EQ(panel->FindWindow(BREW_NOTES), nullptr);  // the fifth cell is not made
    delete box;
}

TEST_F(LayoutTest, GridGroupSplitsIdsIntoColumns)
{
    VSizerFactory factory(panel, record);
    std::vector<int> ids = {BREW_NAME, BREW_COUNT, BREW_RATIO,  BREW_FORM,
                            BREW_LOW,  BREW_HIGH,  BREW_GRAVITY};
    wxSizer* box = factory.GetGridGroup(ids, 3, 21050)->AsSizer();
    wxSizer* row = box->GetItem(size_t(0))->GetSizer();
    ASSERT_NE(row, nullptr);
    std::vector<size_t> fieldsPerGrid;
    for (wxSizerItem* item : row->GetChildren())
        fieldsPerGrid.push_back(item->GetSizer()->GetItemCount() / 2);  // label and control
    EXPECT_EQ(fieldsPerGrid, (std::vector<size_t>{3, 3, 1}));
    delete box;
}

TEST_F(LayoutTest, ButtonGroupsAndTextsKeepTheirIds)
{
    VSizerFactory factory(panel, record);
    wxSizer* row =
        factory
            .GetButtonGroup({BREW_ICON_COMMAND, 0, 21098}, VButtonLine::Row, 0, VButtonLook::Text)
            ->AsSizer();
    EXPECT_EQ(dynamic_cast<wxStaticBoxSizer*>(row), nullptr);  // no title, no box
    ASSERT_EQ(row->GetItemCount(), 3u);
    EXPECT_NE(dynamic_cast<VButton*>(row->GetItem(size_t(0))->GetWindow()), nullptr);
    EXPECT_NE(dynamic_cast<wxStaticLine*>(row->GetItem(size_t(1))->GetWindow()), nullptr);
    factory.BeginGrid(2, 1, false);
    factory.AddButtonsToGrid({-BREW_ICON_COMMAND});
    factory.AddTextToGrid({21097});
    wxSizer* grid = factory.EndGrid(0)->AsSizer();
    EXPECT_EQ(ItemIds(grid), (std::vector<int>{BREW_ICON_COMMAND, 21097}));
    delete row;
    delete grid;
}

// Each line and look of a button group gives its sizer's direction and its buttons' kind: a
// toggle button for Toggle, else a command button whose picture shows only for Icon.
TEST_F(LayoutTest, ButtonGroupLineAndLookChooseDirectionAndButtonKind)
{
    struct Case
    {
        VButtonLine line;
        VButtonLook look;
        int orientation;  // of the group's sizer
        bool toggle;      // a wxToggleButton rather than a VButton
        bool picture;     // the command's icon is shown
    };
    const Case cases[] = {
        {VButtonLine::Row, VButtonLook::Text, wxHORIZONTAL, false, false},
        {VButtonLine::Column, VButtonLook::Text, wxVERTICAL, false, false},
        {VButtonLine::Row, VButtonLook::Icon, wxHORIZONTAL, false, true},
        {VButtonLine::Column, VButtonLook::Icon, wxVERTICAL, false, true},
        {VButtonLine::Row, VButtonLook::Toggle, wxHORIZONTAL, true, false},
        {VButtonLine::Column, VButtonLook::Toggle, wxVERTICAL, true, false},
    };
    QVInstalledResources resources({BrewIconCommandRow()});
    ASSERT_TRUE(resources.IsOk());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "line " << int(c.line) << ", look " << int(c.look));
        VSizerFactory factory(panel, record);
        VSizer* group = factory.GetButtonGroup({BREW_ICON_COMMAND}, c.line, 0, c.look);
        auto* box = dynamic_cast<wxBoxSizer*>(group->AsSizer());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetOrientation(), c.orientation);
        ASSERT_EQ(box->GetItemCount(), 1u);
        wxWindow* button = box->GetItem(size_t(0))->GetWindow();
        EXPECT_EQ(button->GetId(), BREW_ICON_COMMAND);
        EXPECT_EQ(dynamic_cast<wxToggleButton*>(button) != nullptr, c.toggle);
        if (auto* command = dynamic_cast<VButton*>(button))
            EXPECT_EQ(command->GetBitmap().IsOk(), c.picture);
        else
            EXPECT_TRUE(c.toggle);
        delete box;  // the sizer only: the button stays the panel's
    }
}

TEST_F(LayoutTest, DoubleWithUnitsSpinAndIconInAGridCell)
{
    VSizer* grid = VSizer::NewFlexGridSizer(2);
    EXPECT_EQ(record.AddDlgField(*panel, BREW_WEIGHT, 0, grid), grid);
    ASSERT_EQ(grid->AsSizer()->GetItemCount(), 2u);
    EXPECT_EQ(grid->AsSizer()->GetItem(size_t(0))->GetWindow()->GetId(), BREW_WEIGHT + 5000);
    wxSizer* cell = grid->AsSizer()->GetItem(size_t(1))->GetSizer();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(ItemIds(cell), (std::vector<int>{BREW_WEIGHT, BREW_WEIGHT + 20000,
                                               BREW_WEIGHT + 10000, BREW_ICON_COMMAND}));
    EXPECT_EQ(panel->GetFieldSizer(BREW_WEIGHT)->AsSizer(), cell);
    EXPECT_EQ(dynamic_cast<wxStaticText*>(panel->FindWindow(BREW_WEIGHT + 10000))->GetLabel(),
              wxT("lb"));
    delete grid->AsSizer();

    // Without a sizer everything goes into one new horizontal box.
    panel->DestroyChildren();
    VSizer* box = record.AddDlgField(*panel, BREW_WEIGHT, 0, nullptr);
    EXPECT_EQ(ItemIds(box->AsSizer()),
              (std::vector<int>{BREW_WEIGHT + 5000, BREW_WEIGHT, BREW_WEIGHT + 20000,
                                BREW_WEIGHT + 10000, BREW_ICON_COMMAND}));
    delete box->AsSizer();
}

TEST_F(LayoutTest, ControlKindsOfFields)
{
    VSizer* grid = VSizer::NewFlexGridSizer(2);
    for (int id : {BREW_READONLY, BREW_FORM, BREW_ACTIVE, BREW_BREWED, BREW_GRAVITY_SLIDER})
        record.AddDlgField(*panel, id, 0, grid);
    panel->SetSizer(grid->AsSizer());

    // A read-only double: bordered, right-aligned static text; the record is not read back.
    wxStaticText* readOnly = dynamic_cast<wxStaticText*>(panel->FindWindow(BREW_READONLY));
    ASSERT_NE(readOnly, nullptr);
    EXPECT_TRUE(readOnly->HasFlag(wxBORDER_STATIC));
    EXPECT_TRUE(readOnly->HasFlag(wxALIGN_RIGHT));
    EXPECT_TRUE(record.PutDlgField(panel, BREW_READONLY));
    EXPECT_EQ(readOnly->GetLabel(), wxT("0.25"));
    readOnly->SetLabel(wxT("9"));
    EXPECT_TRUE(record.GetDlgField(panel, BREW_READONLY));
    EXPECT_DOUBLE_EQ(record.GetDouble(BREW_READONLY), 0.25);

    // A list is a choice whose selection is stored as the index.
    wxChoice* choice = dynamic_cast<wxChoice*>(panel->FindWindow(BREW_FORM));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetCount(), 3u);
    choice->SetSelection(2);
    EXPECT_TRUE(record.GetDlgField(panel, BREW_FORM));
    EXPECT_EQ(record.GetInt(BREW_FORM), 2);
    record.SetInt(BREW_FORM, 7);  // outside the three choices: shown as no selection
    EXPECT_TRUE(record.PutDlgField(panel, BREW_FORM));
    EXPECT_EQ(choice->GetSelection(), wxNOT_FOUND);

    // A bool carries its label on the check box; a 2-pixel spacer takes the label cell.
    wxCheckBox* check = dynamic_cast<wxCheckBox*>(panel->FindWindow(BREW_ACTIVE));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->GetLabel(), wxT("Active"));
    wxSizerItem* spacer =
        grid->AsSizer()->GetItem(check)->IsWindow() ? grid->AsSizer()->GetItem(size_t(4)) : nullptr;
    ASSERT_NE(spacer, nullptr);
    EXPECT_TRUE(spacer->IsSpacer());
    EXPECT_EQ(spacer->GetSize().GetWidth(), 2);

    // A date with time: the date picker and the time picker, combined when read back.
    auto* date = dynamic_cast<wxDatePickerCtrl*>(panel->FindWindow(BREW_BREWED));
    auto* time = dynamic_cast<wxTimePickerCtrl*>(panel->FindWindow(BREW_BREWED + 10000));
    ASSERT_NE(date, nullptr);
    ASSERT_NE(time, nullptr);
    date->SetValue(wxDateTime(1, wxDateTime::May, 2024));
    time->SetTime(10, 30, 15);
    EXPECT_TRUE(record.GetDlgField(panel, BREW_BREWED));
    wxDateTime stored;
    record.GetDate(BREW_BREWED, stored);
    EXPECT_EQ(stored, wxDateTime(1, wxDateTime::May, 2024, 10, 30, 15));

    // A toolkit slider stands at the value times 1000 between the limit fields.
    wxSlider* slider = dynamic_cast<wxSlider*>(panel->FindWindow(BREW_GRAVITY_SLIDER));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetValue(), 1050);
    EXPECT_EQ(slider->GetMin(), 1040);
    EXPECT_EQ(slider->GetMax(), 1060);
    EXPECT_EQ(panel->FindWindow(BREW_GRAVITY_SLIDER + 10000), nullptr);
}

TEST_F(LayoutTest, UnchangedDisplayTextKeepsFullPrecision)
{
    record.SetDouble(BREW_RATIO, 1.23456);
    record.AddDlgField(*panel, BREW_RATIO, 0, nullptr)->AsSizer();
    ASSERT_TRUE(record.PutDlgField(panel, BREW_RATIO));
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(panel->FindWindow(BREW_RATIO))->GetValue(), wxT("1.23"));
    EXPECT_TRUE(record.GetDlgField(panel, BREW_RATIO));
    EXPECT_DOUBLE_EQ(record.GetDouble(BREW_RATIO), 1.23456);
    EXPECT_FALSE(record.PutDlgField(panel, BREW_NOTES));  // no control
    EXPECT_FALSE(record.GetDlgField(panel, BREW_NOTES));
}

TEST_F(LayoutTest, PaintedSliderAndStopwatchFields)
{
    VSizer* grid = VSizer::NewFlexGridSizer(2);
    record.AddDlgField(*panel, BREW_GRAVITY_BAR, 0, grid);
    record.AddDlgField(*panel, BREW_TIMER, 0, grid);
    panel->SetSizer(grid->AsSizer());
    VSlider* slider = dynamic_cast<VSlider*>(panel->FindWindow(BREW_GRAVITY_BAR));
    ASSERT_NE(slider, nullptr);
    EXPECT_DOUBLE_EQ(slider->GetLow(), 1.040);
    EXPECT_DOUBLE_EQ(slider->GetHigh(), 1.060);
    EXPECT_DOUBLE_EQ(slider->GetValue(), 1.050);
    EXPECT_EQ(panel->FindWindow(BREW_GRAVITY_BAR + 10000), nullptr);  // a slider has no units
    // The panel's slider refresh re-reads a value changed in code.
    record.SetDouble(BREW_GRAVITY, 1.100);
    VPanel::UpdateSlider(panel, BREW_GRAVITY_BAR);
    EXPECT_DOUBLE_EQ(slider->GetValue(), 1.100);

    VStopWatch* watch = dynamic_cast<VStopWatch*>(panel->FindWindow(BREW_TIMER));
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(watch->GetSize().GetWidth(), 180);
    wxString shown = watch->GetLabel();
    EXPECT_TRUE(record.PutDlgField(panel, BREW_TIMER));  // the stopwatch keeps its own text
    EXPECT_EQ(watch->GetLabel(), shown);
    EXPECT_TRUE(record.GetDlgField(panel, BREW_TIMER));
}

// A brewer's text shows in a label as typed: in a form's read-only field (read back as shown), in
// a title bar, made with it or given it later, and in a link to the address it holds. The toolkit
// takes an "&" in a label for a mnemonic mark: it showed "Black  Tan", "BlackTan/x" and
// "Fish & Chips".
TEST_F(LayoutTest, ALabelShowsABrewersTextWithAnAmpersandAsTyped)
{
    VSizer* grid = VSizer::NewFlexGridSizer(2);
    record.AddDlgField(*panel, BREW_NAME, QFMT_READONLY, grid);
    panel->SetSizer(grid->AsSizer());
    auto* field = dynamic_cast<wxStaticText*>(panel->FindWindow(BREW_NAME));
    ASSERT_NE(field, nullptr);
    VSizerFactory factory(panel, record);
    VPanel* renamed = factory.GetTitleBar(0, BREW_TITLE_STRING);
    for (const wxString name : {wxT("Black & Tan"), wxT("Black&Tan/x"), wxT("Fish && Chips")})
    {
        SCOPED_TRACE(name);
        record.SetString(BREW_NAME, name);
        EXPECT_TRUE(record.PutDlgField(panel, BREW_NAME));
        EXPECT_EQ(ShownLabel(field).utf8_string(), name.utf8_string());
        record.SetString(BREW_NAME, wxT("Pale"));
        EXPECT_TRUE(record.GetDlgField(panel, BREW_NAME));
        EXPECT_EQ(record.GetString(BREW_NAME), name);

        VPanel* made = factory.GetTitleBar(BREW_NAME, 0);
        renamed->SetTitle(name);
        for (VPanel* bar : {made, renamed})
        {
            EXPECT_EQ(ShownLabel(bar->GetTitleWindow()).utf8_string(), name.utf8_string());
            EXPECT_EQ(bar->GetTitle(), name);
        }
        wxHyperlinkCtrl* link = factory.GetHyperLink(BREW_NAME, nullptr);
        EXPECT_EQ(link->GetLabelText().utf8_string(), name.utf8_string());
        EXPECT_EQ(link->GetURL(), name);
    }
}

TEST_F(LayoutTest, TitleBarsAndHyperlinks)
{
    VSizerFactory factory(panel, record);
    VPanel* titled = factory.GetTitleBar(0, BREW_TITLE_STRING);
    ASSERT_TRUE(titled->HasTitle());
    EXPECT_EQ(titled->GetTitle(), wxT("Brew day"));
    EXPECT_EQ(factory.GetTitleBar(0, 0)->GetTitle(), wxT(""));
    EXPECT_EQ(factory.GetTitleBar(BREW_NAME, BREW_TITLE_STRING)->GetTitle(), wxT("Pale"));

    // Without an address a link goes to the field's own text, shown as its label.
    record.SetString(BREW_NAME, wxT("https://example.org/pale"));
    wxHyperlinkCtrl* link = factory.GetHyperLink(BREW_NAME, nullptr);
    EXPECT_EQ(link->GetId(), BREW_NAME);
    EXPECT_EQ(link->GetURL(), wxT("https://example.org/pale"));
    EXPECT_EQ(link->GetLabel(), wxT("https://example.org/pale"));
}
}  // namespace
