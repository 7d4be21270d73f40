// Tests of the slider control on real windows under Xvfb: where the thumb stands, what the gauge
// paints, its tooltip, and its click passed on as a button command.
#include "VSlider.h"

#include "ControlTestSupport.h"
#include "QData.h"
#include "QDb.h"
#include "QSchema.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <gtest/gtest.h>

namespace
{
class SliderFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, wxT("Slider"));
        m_panel = new wxPanel(m_frame);
        m_slider = new VSlider(m_panel, 7021, wxDefaultPosition, wxSize(200, 20));
    }
    void TearDown() override { m_frame->Destroy(); }

    wxImage Paint(const wxRect& rect)
    {
        wxBitmap bitmap(rect.GetRight() + 1, rect.GetBottom() + 1);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            m_slider->DoPainting(dc, rect);
        }
        return bitmap.ConvertToImage();
    }

    wxFrame* m_frame = nullptr;
    wxPanel* m_panel = nullptr;
    VSlider* m_slider = nullptr;
};

TEST_F(SliderFixture, ThumbPosition)
{
    // A gauge 200 x 20: half = 10, so the bar runs from x 10, 180 wide; the limits fall on its
    // quarters (x 55 and 145) and the bar spans half a range beyond each.
    const wxRect bar = VSlider::GetBar(wxRect(0, 0, 200, 20));
    ASSERT_EQ(bar, wxRect(10, 5, 180, 10));
    struct Case
    {
        double low, high, value;
        int minX, maxX;
    };
    const Case cases[] = {
        {1.040, 1.060, 1.050, 100, 100},  // mid-range: the middle of the bar
        {1.040, 1.060, 1.060, 144, 145},  // the high limit: the green zone's right edge
        {1.040, 1.060, 1.040, 54, 55},    // the low limit: its left edge
        {1.040, 1.060, 1.100, 190, 190},  // far above: the bar's right end
        {1.040, 1.060, 0.900, 10, 10},    // far below: its left end
        // Equal limits give no scale: the limit in the middle, other values at an end.
        {1.050, 1.050, 1.050, 100, 100},
        {1.050, 1.050, 1.040, 10, 10},
        {1.050, 1.050, 1.060, 190, 190},
        {0, 0, 0, 100, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.low << " " << c.high << " " << c.value);
        m_slider->SetSliderValues(c.low, c.high, c.value, wxEmptyString);
        int x = m_slider->GetThumbX(bar);
        EXPECT_GE(x, c.minX);
        EXPECT_LE(x, c.maxX);
    }
}

TEST_F(SliderFixture, UnboundShowsTheMiddleWithoutTooltip)
{
    EXPECT_DOUBLE_EQ(m_slider->GetLow(), 0);
    EXPECT_DOUBLE_EQ(m_slider->GetHigh(), 10);
    EXPECT_DOUBLE_EQ(m_slider->GetValue(), 5);
    EXPECT_EQ(m_slider->GetToolTip(), nullptr);
    EXPECT_EQ(m_slider->GetThumbX(wxRect(10, 5, 180, 10)), 100);

    m_slider->SetSliderValues(1.040, 1.060, 1.050, wxT("1.040 SG - 1.060 SG"));
    EXPECT_EQ(m_slider->GetToolTipText(), wxT("1.040 SG - 1.060 SG"));
    m_slider->SetSliderValues(1.040, 1.060, 1.050, wxEmptyString);
    EXPECT_EQ(m_slider->GetToolTip(), nullptr);
}

// The slider reads its record's fields; the tooltip shows the limits' texts with their units.
TEST_F(SliderFixture, BoundToARecord)
{
    const int type = 9602, og = 7021, low = 7022, high = 7023;
    QDb db;
    QSchema* schema = new QSchema(db, type, wxT("Gravity"));  // the database owns it
    schema->AddDouble(og, wxT("OG"), 1.050, 0);
    schema->AddDouble(low, wxT("Low"), 1.040, 0);
    schema->AddDouble(high, wxT("High"), 1.060, 0);
    schema->SetUnits(low, wxT("SG"), 3);
    schema->SetUnits(high, wxT("SG"), 3);
    QData record(&db, db.New(*schema));

    m_slider->SetSliderData(record, og, low, high);
    EXPECT_DOUBLE_EQ(m_slider->GetLow(), 1.040);
    EXPECT_DOUBLE_EQ(m_slider->GetHigh(), 1.060);
    EXPECT_DOUBLE_EQ(m_slider->GetValue(), 1.050);
    EXPECT_EQ(m_slider->GetToolTipText(), wxT("1.040 SG - 1.060 SG"));

    // It does not follow the record by itself; RefreshTab reads it again.
    record.SetDouble(og, 1.100);
    EXPECT_DOUBLE_EQ(m_slider->GetValue(), 1.050);
    m_slider->RefreshTab();
    EXPECT_DOUBLE_EQ(m_slider->GetValue(), 1.100);

    // A record that is not valid shows the defaults without a tooltip.
    QData gone;
    m_slider->SetSliderData(gone, og, low, high);
    EXPECT_DOUBLE_EQ(m_slider->GetValue(), 5);
    EXPECT_EQ(m_slider->GetToolTip(), nullptr);
}

TEST_F(SliderFixture, PaintsZonesAndThumb)
{
    const wxRect rect(0, 0, 200, 20);
    m_slider->SetSliderValues(1.040, 1.060, 1.045, wxEmptyString);
    wxImage image = Paint(rect);
    // Bar rows 5..14; zones: red 10..44, yellow 44..54, green 55..144, yellow 144..155, red on.
    const int row = 12;
    EXPECT_EQ(Pixel(image, 20, row), wxColour(221, 0, 0));
    EXPECT_EQ(Pixel(image, 50, row), wxColour(221, 221, 0));
    EXPECT_EQ(Pixel(image, 120, row), wxColour(0, 221, 0));
    EXPECT_EQ(Pixel(image, 150, row), wxColour(221, 221, 0));
    EXPECT_EQ(Pixel(image, 180, row), wxColour(221, 0, 0));
    // Thumb at 1.045: 180 x (1.045 - 1.030) / 0.040 + 10 = 77.5 -> 77: a black line on the bar.
    EXPECT_EQ(Pixel(image, 77, row), *wxBLACK);
    EXPECT_EQ(Pixel(image, 77, 1), *wxBLACK);  // the marker above the bar

    // Equal limits paint too, the thumb in the middle.
    m_slider->SetSliderValues(1.050, 1.050, 1.050, wxEmptyString);
    image = Paint(rect);
    EXPECT_EQ(Pixel(image, 100, row), *wxBLACK);
}

TEST_F(SliderFixture, ClickIsAButtonCommandToTheParent)
{
    std::vector<int> commands;
    m_panel->Bind(wxEVT_BUTTON,
                  [&commands](wxCommandEvent& event) { commands.push_back(event.GetId()); });
    wxMouseEvent release(wxEVT_LEFT_UP);
    m_slider->GetEventHandler()->ProcessEvent(release);
    // Synchronous: the command has arrived when the click returns.
    EXPECT_EQ(commands, std::vector<int>{7021});
    EXPECT_FALSE(m_slider->AcceptsFocus());
    EXPECT_FALSE(m_slider->AcceptsFocusFromKeyboard());
}

TEST_F(SliderFixture, BestSizeIsTheSizeGiven)
{
    EXPECT_EQ(m_slider->GetBestSize(), wxSize(200, 20));
    EXPECT_EQ(m_slider->GetEffectiveMinSize(), wxSize(200, 20));
    m_slider->SetInitialSize(wxSize(160, 24));
    EXPECT_EQ(m_slider->GetBestSize(), wxSize(160, 24));
}
}  // namespace
