// Tests of drawing a form for printing under Xvfb: a form of text boxes, a check box, labels and a
// list drawn onto a memory bitmap (hidden controls left out, the cross of a checked box, the
// smaller font, wrapped multi-line text, a group's controls below its title, frames after a
// slider, a list cut at its edge), with pictures of the results.
#include "VPanel.h"

#include "ControlTestSupport.h"
#include "ListTestTable.h"
#include "QVTestSupport.h"
#include "VListCtrl.h"
#include "VSlider.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{
class PrintTest : public ::testing::Test
{
protected:
    PrintTest()
    {
        beers.Add(wxT("Pale Ale"), wxT("American Pale"), 1.052);
        beers.Add(wxT("Stout"), wxT("Dry Stout"), 1.045);
        frame = new wxFrame(nullptr, wxID_ANY, wxT("print"), wxDefaultPosition, wxSize(600, 500));
        panel = new VPanel(frame, wxID_ANY);
        frame->Show();
    }
    ~PrintTest() override
    {
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    // Draws the panel onto a white picture of its size, shifted by `shift`.
    wxImage Draw(wxFont& font, const wxPoint& shift = wxPoint(0, 0))
    {
        wxBitmap bitmap(panel->GetSize() + wxSize(shift.x, shift.y));
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        EXPECT_TRUE(VPanel::DrawDialog(panel, dc, wxRect(shift, wxSize(1, 1)), font));
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }

    static bool AnyDark(const wxImage& image, const wxRect& rect)
    {
        return HasDarkPixel(image.GetSubImage(rect));
    }

    ListTestTable beers;
    wxFrame* frame = nullptr;
    VPanel* panel = nullptr;
};

TEST_F(PrintTest, DrawsShownControlsWithTheirValues)
{
    auto name = new wxTextCtrl(panel, wxID_ANY, wxT("Pale Ale"), wxPoint(10, 10), wxSize(150, 28));
    auto hidden =
        new wxStaticText(panel, wxID_ANY, wxT("secret"), wxPoint(200, 10), wxSize(100, 28));
    hidden->Hide();
    auto checked = new wxCheckBox(panel, wxID_ANY, wxT("Active"), wxPoint(10, 50), wxSize(100, 24));
    checked->SetValue(true);
    auto unchecked =
        new wxCheckBox(panel, wxID_ANY, wxT("Done"), wxPoint(150, 50), wxSize(100, 24));
    new VListCtrl(beers.table, beers.columns, panel, 21501, wxPoint(10, 90), wxSize(400, 120));
    wxFont font = panel->GetFont();
    const int windowPoints = wxClientDC(panel).GetFont().GetPointSize();
    const wxPoint shift(30, 20);
    wxImage image = Draw(font, shift);
    EXPECT_EQ(font.GetPointSize(), windowPoints - 1);

    // The text box's frame and value, moved by the origin.
    EXPECT_TRUE(AnyDark(image, wxRect(wxPoint(10, 10) + shift, wxSize(150, 1))));
    EXPECT_TRUE(AnyDark(image, wxRect(wxPoint(16, 12) + shift, wxSize(100, 24))));
    EXPECT_FALSE(AnyDark(image, wxRect(wxPoint(0, 0), wxSize(shift.x, shift.y))));
    EXPECT_FALSE(AnyDark(image, wxRect(wxPoint(200, 10) + shift, wxSize(100, 28))));  // hidden
    // A checked box has a cross through its square (24 high: a square of 20 from 2, 2), an
    // unchecked one an empty square.
    const wxPoint centre = wxPoint(12, 12);
    EXPECT_TRUE(AnyDark(image, wxRect(checked->GetPosition() + shift + centre, wxSize(1, 1))));
    EXPECT_FALSE(AnyDark(image, wxRect(unchecked->GetPosition() + shift + centre, wxSize(1, 1))));
    // The list: its rows' texts below the header line.
    const int line = wxClientDC(panel).GetTextExtent(wxT("X")).GetHeight();
    EXPECT_TRUE(AnyDark(image, wxRect(wxPoint(14, 90 + line + 6) + shift, wxSize(150, line))));
    EXPECT_EQ(name->GetValue(), wxT("Pale Ale"));  // drawing changes nothing

    SaveScreenshot(image, wxT("dialog-printed"));
}

// A group's controls are drawn where they stand on screen, below the group's title: the toolkit
// places them inside the box under its title band, not at the box's top edge, so a first row at
// the top of the group would otherwise be drawn over the title.
TEST_F(PrintTest, GroupedControlsKeepTheirPlaceBelowTheTitle)
{
    struct Case
    {
        const wchar_t* title;
        wxPoint box;  // the group within the panel
        int row;      // the label's top within the group's controls
    };
    const Case cases[] = {{wxT("Starter"), wxPoint(10, 10), 0},
                          {wxT("Pitching"), wxPoint(40, 60), 0},
                          {wxT("Wort"), wxPoint(10, 30), 24}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        panel->DestroyChildren();
        auto box = new wxStaticBox(panel, wxID_ANY, c.title, c.box, wxSize(300, 120));
        // The label stands right of the title, so that only the label can mark its columns.
        auto label = new wxStaticText(box, wxID_ANY, wxT("Recommended starter"),
                                      wxPoint(120, c.row), wxSize(150, 20));
        wxTheApp->ProcessIdle();
        PumpFor(20);
        // Where a person sees the label within the panel.
        const wxRect seen(label->GetScreenPosition() - panel->GetScreenPosition(),
                          label->GetSize());
        wxFont font = panel->GetFont();
        wxImage image = Draw(font);
        // The label's columns inside the box (below its top edge, above its bottom edge) are
        // marked only within the rows where the label is seen.
        const wxRect inside(seen.x, c.box.y + 1, seen.width, 120 - 2);
        for (int y = inside.GetTop(); y <= inside.GetBottom(); ++y)
        {
            const bool marked = AnyDark(image, wxRect(inside.x, y, inside.width, 1));
            if (marked && (y < seen.GetTop() || y > seen.GetBottom()))
            {
                ADD_FAILURE() << "label drawn at row " << y << ", seen from " << seen.GetTop()
                              << " to " << seen.GetBottom();
                break;
            }
        }
        EXPECT_TRUE(AnyDark(image, seen));  // and it is drawn there
        if (&c == &cases[0])
            SaveScreenshot(image, wxT("group-printed"));
    }
}

// A slider paints itself in its own colours and leaves the drawing with no pen: the controls
// drawn after it still get their black frames.
TEST_F(PrintTest, ControlsAfterASliderKeepTheirFrames)
{
    struct Case
    {
        const char* name;
        std::function<wxWindow*(wxWindow*)> make;  // the control after the slider
        wxRect frameTop;                           // a stretch of its frame's top line
    };
    const Case cases[] = {
        {"text box",
         [](wxWindow* parent)
         { return new wxTextCtrl(parent, wxID_ANY, wxT(""), wxPoint(10, 60), wxSize(150, 28)); },
         wxRect(20, 60, 130, 1)},
        {"check box",
         [](wxWindow* parent)
         { return new wxCheckBox(parent, wxID_ANY, wxT(""), wxPoint(10, 60), wxSize(100, 24)); },
         wxRect(13, 62, 18, 1)},
        {"group",
         [](wxWindow* parent)
         { return new wxStaticBox(parent, wxID_ANY, wxT(""), wxPoint(10, 60), wxSize(200, 80)); },
         wxRect(20, 60, 180, 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        panel->DestroyChildren();
        auto slider = new VSlider(panel, wxID_ANY, wxPoint(10, 10), wxSize(200, 24));
        slider->SetSliderValues(1.040, 1.060, 1.052, wxEmptyString);
        c.make(panel);
        wxFont font = panel->GetFont();
        wxImage image = Draw(font);
        EXPECT_TRUE(AnyDark(image, c.frameTop));
    }
}

// A list narrower than its columns is printed as on screen, cut at its right edge: its last
// columns' titles, lines and cells do not run over the controls beside it. The rows below it
// keep the one line that the header pushes down.
TEST_F(PrintTest, ListIsCutAtItsRightEdge)
{
    const int widths[] = {60, 150, 250};  // narrower than the columns' width together
    for (int width : widths)
    {
        SCOPED_TRACE(width);
        panel->DestroyChildren();
        auto list = new VListCtrl(beers.table, beers.columns, panel, 21501, wxPoint(10, 20),
                                  wxSize(width, 80));
        int columnsWidth = 0;
        for (int c = 0; c < beers.columns.GetSize(); ++c)
            columnsWidth += beers.columns.GetWidth(c);
        ASSERT_GT(columnsWidth, width);  // else nothing would reach past the edge
        wxFont font = panel->GetFont();
        wxImage image = Draw(font);
        const wxRect drawn = list->GetRect();
        EXPECT_TRUE(AnyDark(image, wxRect(drawn.x, drawn.y, drawn.width, 1)));  // its frame
        const wxRect beside(drawn.GetRight() + 1, 0, image.GetWidth() - drawn.GetRight() - 1,
                            image.GetHeight());
        EXPECT_FALSE(AnyDark(image, beside));
    }
}

TEST_F(PrintTest, MultiLineTextIsWrappedToItsBox)
{
    wxClientDC dc(panel);
    const int wordWidth = dc.GetTextExtent(wxT("Mash")).GetWidth();
    struct Case
    {
        const wchar_t* text;
        int width;
        const wchar_t* expected;
    };
    // Each line holds as many words as fit the width: one word here, or all of them.
    const Case cases[] = {{wxT("Mash Boil Chill"), wordWidth + 4, wxT("Mash\nBoil\nChill")},
                          {wxT("Mash Boil Chill"), 20 * wordWidth, wxT("Mash Boil Chill")},
                          {wxT("Mash\nBoil"), 20 * wordWidth, wxT("Mash\nBoil")}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VPanel::WrapText(panel, c.text, c.width), c.expected);
    }
}
}  // namespace
