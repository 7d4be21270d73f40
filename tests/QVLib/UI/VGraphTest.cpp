// Tests of the graph control on real windows under Xvfb: axis ranges and ticks, the mapping of
// values to pixels, the tooltip over the readings, the drawing, and the paint throttle.
#include "VGraph.h"

#include "ControlTestSupport.h"
#include "QVTestSupport.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

namespace
{
QArrayDouble Values(std::initializer_list<double> values)
{
    QArrayDouble array;
    for (double v : values)
        array.Add(v);
    return array;
}

QArrayColor Colours(std::initializer_list<wxColour> colours)
{
    QArrayColor array;
    for (const wxColour& c : colours)
        array.Add(c);
    return array;
}

wxImage Draw(VGraph* graph, wxSize size = wxSize(400, 300))
{
    wxBitmap bitmap(size);
    {
        wxMemoryDC dc(bitmap);
        dc.SetFont(graph->GetFont());
        graph->PaintIt(dc, wxRect(size));
    }
    return bitmap.ConvertToImage();
}

// A frame holding one graph; the frame goes with the fixture.
class GraphFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, wxT("Graph"), wxPoint(20, 20), wxSize(420, 320));
        m_graph = new VGraph(m_frame, 7660);
    }
    void TearDown() override
    {
        m_frame->Hide();  // off the screen at once; the toolkit deletes it when idle
        m_frame->Destroy();
    }

    wxFrame* m_frame = nullptr;
    VGraph* m_graph = nullptr;
};

TEST(VGraphTest, RangeOfOneSeries)
{
    struct Case
    {
        QArrayDouble values;
        double min, max;
    };
    // Missing readings (below -99) are left out; no valid value gives 0 to 1; equal values v give
    // v to 1.05 v.
    const Case cases[] = {
        {Values({}), 0, 1},          {Values({-100, -100}), 0, 1},
        {Values({4, 4, 4}), 4, 4.2}, {Values({1.010, -100, 1.050}), 1.010, 1.050},
        {Values({-99, 3}), -99, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "first value count " << c.values.size());
        double min = 0, max = 0;
        VGraph::CalcMinMaxArray(c.values, min, max, /*reset=*/true);
        EXPECT_DOUBLE_EQ(min, c.min);
        EXPECT_DOUBLE_EQ(max, c.max);
    }
}

TEST_F(GraphFixture, RangesOfAllSeries)
{
    // Flat main series at 60 from day 5 to 20: X reaches down to 0; Y: 60 to 63 by the equal-value
    // rule, down to 0, and the top 1.05 x 63 = 66.15.
    m_graph->SetData(Values({5, 10, 20}), Values({60, 60, 60}), Colours({*wxRED, *wxRED}));
    EXPECT_DOUBLE_EQ(m_graph->GetXRange().min, 0);
    EXPECT_DOUBLE_EQ(m_graph->GetXRange().max, 20);
    EXPECT_DOUBLE_EQ(m_graph->GetYRange().min, 0);
    EXPECT_DOUBLE_EQ(m_graph->GetYRange().max, 66.15);

    // Gravity readings 1.010 to 1.050 with 3 Z decimals: Z from 1 to 1.055. The readings' days
    // widen X to 25; pH 4.0 to 4.4 gets 0.1 either side.
    m_graph->SetZTickInc(0.02, 3);
    m_graph->SetZData(Values({0, 12, 25}), Values({1.050, 1.030, 1.010}), Values({64, -100, 66}),
                      Values({4.4, -100, 4.0}), *wxBLACK);
    EXPECT_DOUBLE_EQ(m_graph->GetZRange().min, 1.0);
    EXPECT_DOUBLE_EQ(m_graph->GetZRange().max, 1.055);
    EXPECT_DOUBLE_EQ(m_graph->GetXRange().max, 25);
    EXPECT_DOUBLE_EQ(m_graph->GetY3Range().min, 3.9);
    EXPECT_DOUBLE_EQ(m_graph->GetY3Range().max, 4.5);
    // The temperatures widen Y to 60 to 66, so its top becomes 1.05 x 66.
    EXPECT_DOUBLE_EQ(m_graph->GetYRange().max, 69.3);
}

TEST_F(GraphFixture, NegativeReadingsStayInsideTheRange)
{
    // Lagering at -5 to -2 degrees: the Y range runs from -5 up to 0, so every value is drawn
    // inside the plot (1.05 x -2 = -2.1 would put -2 above the top).
    m_graph->SetData(Values({0, 10, 20}), Values({-5, -2, -3}), Colours({*wxBLUE, *wxBLUE}));
    EXPECT_DOUBLE_EQ(m_graph->GetYRange().min, -5);
    EXPECT_DOUBLE_EQ(m_graph->GetYRange().max, 0);
    const wxRect plot(0, 0, 100, 100);
    EXPECT_GE(m_graph->ScaleValue(10, -2, plot).y, plot.y);
}

TEST(VGraphTest, AutomaticTickSpacing)
{
    struct Case
    {
        double span, tick;
    };
    const Case cases[] = {{0.5, 0.1}, {5, 1},     {37, 10},    {99.9, 10},
                          {200, 50},  {600, 100}, {5000, 1000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.span);
        EXPECT_DOUBLE_EQ(VGraph::AutoTick(c.span), c.tick);
    }
}

TEST(VGraphTest, TickValuesLieStrictlyInsideTheRange)
{
    // 0 to 37 by 10: 0 itself is not a tick.
    EXPECT_EQ(VGraph::TickValues(0, 37, 10), (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(VGraph::TickValues(0, 30, 10), (std::vector<double>{10, 20}));
    EXPECT_EQ(VGraph::TickValues(-25, 10, 10), (std::vector<double>{-20, -10, 0}));
    // Multiples, not a running sum: the third tenth is exactly 3 x 0.1.
    std::vector<double> tenths = VGraph::TickValues(0, 1, 0.1);
    ASSERT_EQ(tenths.size(), 9u);
    EXPECT_EQ(tenths[2], 3 * 0.1);
    // No spacing or no width: no ticks, and no endless loop.
    EXPECT_TRUE(VGraph::TickValues(0, 10, 0).empty());
    EXPECT_TRUE(VGraph::TickValues(0, 10, -1).empty());
    EXPECT_TRUE(VGraph::TickValues(5, 5, 1).empty());
    EXPECT_EQ(VGraph::TickValues(0, 1e9, 1e-3).size(), 1000u);
}

TEST_F(GraphFixture, TickSpacingFollowsTheRange)
{
    // Automatic on 0 to 37: X ticks of 10; Y (0 to 1.05 x 84 = 88.2) of 10.
    m_graph->SetData(Values({0, 37}), Values({80, 80}), Colours({*wxRED}));
    EXPECT_DOUBLE_EQ(m_graph->GetXTick(), 10);
    EXPECT_DOUBLE_EQ(m_graph->GetYTick(), 10);

    // A set X spacing of 30 on 0 to 600 is doubled to 60 (at most about ten ticks).
    VGraph* mash = new VGraph(m_frame, wxID_ANY);
    mash->SetTickInc(30, 25);
    mash->SetData(Values({0, 600}), Values({150, 150}), Colours({*wxRED}));
    EXPECT_DOUBLE_EQ(mash->GetXTick(), 60);
    EXPECT_DOUBLE_EQ(mash->GetYTick(), 25);

    // A set X spacing with an automatic Y one: Y gets its own from its range (0 to 165.4: 50).
    VGraph* mixed = new VGraph(m_frame, wxID_ANY);
    mixed->SetTickInc(15, -1);
    mixed->SetData(Values({0, 60}), Values({150, 150}), Colours({*wxRED}));
    EXPECT_DOUBLE_EQ(mixed->GetXTick(), 15);
    EXPECT_DOUBLE_EQ(mixed->GetYTick(), 50);
}

TEST_F(GraphFixture, MappingToPixels)
{
    // X 0 to 100, Y 0 to 1.05 x 100 = 105, plot at (10, 20) 200 x 100, bottom row 119.
    m_graph->SetData(Values({0, 100}), Values({0, 100}), Colours({*wxRED}));
    const wxRect plot(10, 20, 200, 100);
    struct Case
    {
        double x, y;
        wxPoint pixel;
    };
    const Case cases[] = {
        {0, 0, wxPoint(10, 119)},     {100, 105, wxPoint(210, 19)},
        {50, 52.5, wxPoint(110, 69)},  // 52.5 / 105 x 100 = 50
        {25, 21, wxPoint(60, 99)},     // 21 / 105 x 100 = 20
        {0.3, 0, wxPoint(11, 119)},    // 0.6 px + 0.49 truncates to 1
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(m_graph->ScaleValue(c.x, c.y, plot), c.pixel);
    }

    // Every X value 0 (X reaches down to 0 anyway): a range without width maps to the middle
    // instead of dividing by zero.
    m_graph->SetData(Values({0, 0}), Values({10, 10}), Colours({*wxRED}));
    EXPECT_EQ(m_graph->ScaleValue(0, 0, plot).x, 110);
}

TEST(VGraphTest, TipValuesAndNumbers)
{
    QArrayDouble days = Values({1, 2, 5});
    QArrayDouble gravity = Values({1.050, -100, 1.020});
    EXPECT_DOUBLE_EQ(VGraph::GetTipVal(days, gravity, 0.5), -100);  // before the first reading
    EXPECT_DOUBLE_EQ(VGraph::GetTipVal(days, gravity, 1), 1.050);
    EXPECT_DOUBLE_EQ(VGraph::GetTipVal(days, gravity, 3), 1.050);  // the missing one is skipped
    EXPECT_DOUBLE_EQ(VGraph::GetTipVal(days, gravity, 9), 1.020);
    EXPECT_EQ(VGraph::FormatNumber(-100, 3), wxT("-"));
    EXPECT_EQ(VGraph::FormatNumber(68, 1), wxT(" 68.0"));
}

TEST_F(GraphFixture, TooltipReadsTheReadingsUnderThePointer)
{
    m_graph->SetPopupLabels(wxT("SG"), wxT("Temp"), wxT("pH"));
    m_graph->SetZTickInc(0.02, 3);
    m_graph->SetData(Values({0, 10}), Values({68, 68}), Colours({*wxRED}));
    m_graph->SetZData(Values({1, 2, 5}), Values({1.050, -100, 1.020}), Values({68, -100, 66}),
                      Values({4.2, 4.0, -100}), *wxBLACK);
    Draw(m_graph);  // lays out the plot rectangle the tooltip maps through
    const wxRect& plot = m_graph->GetPlotRect();
    ASSERT_GT(plot.width, 0);
    auto pixelOfDay = [&](double day)
    {
        return plot.x +
               static_cast<int>((day - m_graph->GetXRange().min) * plot.width /
                                (m_graph->GetXRange().max - m_graph->GetXRange().min)) +
               1;
    };
    auto moveTo = [&](double day)
    {
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(wxPoint(pixelOfDay(day), plot.y + plot.height / 2));
        m_graph->GetEventHandler()->ProcessEvent(motion);
        return m_graph->GetToolTipText();
    };
    // Day 3: between readings the earlier ones show; the missing ones of day 2 are skipped.
    EXPECT_EQ(moveTo(3.2), wxT("Day 3\nSG 1.050\nTemp  68.0\npH  4.00"));
    // Before the first reading every value is "-".
    EXPECT_EQ(moveTo(0.3), wxT("Day 0\nSG -\nTemp -\npH -"));
    EXPECT_EQ(moveTo(7.5), wxT("Day 7\nSG 1.020\nTemp  66.0\npH  4.00"));
}

TEST_F(GraphFixture, DrawsBandsAndLeavesVerticalStepsEmpty)
{
    const wxColour low(200, 60, 60), step(0, 200, 0), high(60, 60, 200);
    // The middle segment goes straight up at day 10: it has no area and draws nothing.
    m_graph->SetData(Values({0, 10, 10, 20}), Values({50, 50, 80, 80}), Colours({low, step, high}));
    wxImage image = Draw(m_graph);
    EXPECT_TRUE(ImageHas(image, low));
    EXPECT_TRUE(ImageHas(image, high));
    EXPECT_FALSE(ImageHas(image, step));
    EXPECT_FALSE(ImageHas(image, step.ChangeLightness(80)));
    // The plot's bottom-left corner lies in the first band.
    const wxRect& plot = m_graph->GetPlotRect();
    EXPECT_EQ(Pixel(image, plot.x + 5, plot.GetBottom() - 5), low);
}

// A side label is centred on its tick: the highest tick's label, however close the tick comes to
// the top of the plot, is drawn whole inside the picture's one-pixel frame. Ticks every 25 degrees
// as on the mash graph; a mash out at 168 F reaches 176.4, so 175 is a tick 2 pixels from the top.
TEST_F(GraphFixture, TheTopTickLabelIsDrawnWhole)
{
    wxMemoryDC dc;
    dc.SetFont(m_graph->GetFont());
    m_graph->SetTickInc(30, 25);
    for (double top : {168.0, 71.9, 120.0})
    {
        SCOPED_TRACE(top);
        m_graph->SetData(Values({0, 30, 60}), Values({0, top, top}), Colours({*wxRED, *wxRED}));
        Draw(m_graph);
        const VGraphRange range = m_graph->GetYRange();
        const std::vector<double> ticks =
            VGraph::TickValues(range.min, range.max, m_graph->GetYTick());
        ASSERT_FALSE(ticks.empty());
        const int half = dc.GetTextExtent(m_graph->GetYLabel(ticks.back())).y / 2;
        EXPECT_GE(m_graph->ScaleValue(0, ticks.back(), m_graph->GetPlotRect()).y - half, 1);
    }
}

TEST_F(GraphFixture, WithoutDataOnlyTheEmptyPlotShows)
{
    wxImage image = Draw(m_graph);
    const wxRect& plot = m_graph->GetPlotRect();
    for (int x = plot.x + 1; x < plot.GetRight(); x += 7)
        for (int y = plot.y + 1; y < plot.GetBottom(); y += 7)
            ASSERT_EQ(Pixel(image, x, y), wxColour(240, 240, 240)) << x << "," << y;
}

// Four paints are drawn per clock second; a later one shows the last picture again (never a
// blank window), and a change held back that way is drawn once the second is over.
TEST_F(GraphFixture, PaintThrottleNeverLeavesTheWindowBlank)
{
    QVFixedClock clock(1000);
    const wxColour first(200, 60, 60), second(60, 60, 200);
    int paints = 0;
    m_graph->Bind(wxEVT_PAINT,
                  [&paints](wxPaintEvent& event)
                  {
                      paints++;
                      event.Skip();
                  });
    m_graph->SetData(Values({0, 10}), Values({50, 50}), Colours({first}));
    m_frame->Show();
    m_frame->Raise();
    ASSERT_TRUE(PumpUntil([&] { return paints > 0; }));
    PumpFor(100);

    clock.Set(1010);  // a fresh second: draw four paints
    int start = paints;
    while (paints - start < 4)
    {
        m_graph->Refresh();
        ASSERT_TRUE(PumpUntil([&, before = paints] { return paints > before; }));
    }
    wxPoint inBand(m_graph->GetPlotRect().x + 10, m_graph->GetPlotRect().GetBottom() - 10);

    m_graph->SetData(Values({0, 10}), Values({50, 50}), Colours({second}));
    int before = paints;
    ASSERT_TRUE(PumpUntil([&] { return paints > before; }));
    // Within the held second the window shows the last picture, never a blank area; the late
    // repaint of the change is held back too while the clock stays in that second.
    PumpFor(300);
    EXPECT_EQ(Pixel(GrabWindow(m_graph), inBand.x, inBand.y), first);
    PumpFor(1000);
    EXPECT_EQ(Pixel(GrabWindow(m_graph), inBand.x, inBand.y), first);

    clock.Set(1011);
    EXPECT_TRUE(PumpUntil([&] { return Pixel(GrabWindow(m_graph), inBand.x, inBand.y) == second; }))
        << "the change is drawn after the second";
}
}  // namespace
