// A gallery of the custom controls on screen under Xvfb: a fermentation graph, a slider and a
// running brew timer in one window, saved as PNG pictures in build/test/screenshots for a person
// to look at, and checked for what must show.
#include "VGraph.h"
#include "VSlider.h"
#include "VStopWatch.h"

#include "ControlTestSupport.h"
#include "QVTestSupport.h"

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <gtest/gtest.h>

namespace
{
// A mash-like profile as bands, with gravity, temperature and pH readings over it.
void FillGraph(VGraph* graph)
{
    const double days[] = {0, 3, 3, 10, 10, 14};
    const double temps[] = {66, 66, 68, 68, 40, 40};
    QArrayDouble x, y;
    for (int i = 0; i < 6; i++)
    {
        x.Add(days[i]);
        y.Add(temps[i]);
    }
    QArrayColor colours;
    colours.Add(wxColour(242, 180, 90));
    colours.Add(wxColour(242, 180, 90));
    colours.Add(wxColour(230, 140, 60));
    colours.Add(wxColour(120, 170, 230));
    colours.Add(wxColour(120, 170, 230));

    const double readDays[] = {1, 2, 4, 6, 9, 12};
    const double gravity[] = {1.052, 1.040, 1.022, -100, 1.012, 1.010};
    const double readTemps[] = {65, 67, -100, 68, 66, 41};
    const double ph[] = {4.6, 4.4, 4.3, 4.2, -100, 4.2};
    QArrayDouble x2, z, y2, y3;
    for (int i = 0; i < 6; i++)
    {
        x2.Add(readDays[i]);
        z.Add(gravity[i]);
        y2.Add(readTemps[i]);
        y3.Add(ph[i]);
    }
    graph->SetTitle(wxT("Fermentation"));
    graph->SetUnits(wxT("d"), wxT("F"));
    graph->SetPopupLabels(wxT("SG"), wxT("Temp"), wxT("pH"));
    graph->SetTickInc(2, 10);
    graph->SetZTickInc(0.01, 3);
    graph->SetToday(8);
    graph->SetData(x, y, colours);
    graph->SetZData(x2, z, y2, y3, *wxBLACK);
}
}  // namespace

TEST(ControlGalleryTest, GraphSliderAndTimerOnScreen)
{
    QVFixedClock clock(1700000000);
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("Controls"), wxPoint(10, 10));
    wxPanel* panel = new wxPanel(frame);
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);

    VGraph* graph = new VGraph(panel, 7660, wxDefaultPosition, wxSize(520, 300));
    graph->SetMinSize(wxSize(520, 300));
    FillGraph(graph);
    column->Add(graph, 0, wxALL, 6);

    VSlider* slider = new VSlider(panel, 7021, wxDefaultPosition, wxSize(220, 24));
    slider->SetSliderValues(1.040, 1.060, 1.052, wxT("1.040 - 1.060"));
    column->Add(slider, 0, wxALL, 6);

    VStopWatch* watch = new VStopWatch(panel, nullptr, 10770, wxDefaultPosition, wxSize(180, 28),
                                       wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    wxStaticText* countdown = new wxStaticText(panel, wxID_ANY, wxT("0:00"));
    wxArrayInt times;
    times.Add(0);
    times.Add(3600);
    watch->SetTimes(times);
    watch->SetCountdownWin(countdown);
    wxBoxSizer* timerRow = new wxBoxSizer(wxHORIZONTAL);
    timerRow->Add(watch, 0, wxALL, 4);
    timerRow->Add(countdown, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 4);
    column->Add(timerRow, 0, wxALL, 6);

    panel->SetSizer(column);
    column->SetSizeHints(frame);
    frame->Show();
    watch->Resume();
    clock.Set(1700000000 + 83);  // 1:23 into the brew; the real timer picks it up
    ASSERT_TRUE(PumpUntil([&] { return watch->GetLabel() == wxT("  1:23  "); }));
    PumpFor(300);
    EXPECT_EQ(countdown->GetLabel(), wxT("  58:37  "));

    wxImage graphShot = GrabWindow(graph);
    wxImage sliderShot = GrabWindow(slider);
    wxImage timerShot = GrabWindow(watch);
    SaveScreenshot(graphShot, wxT("graph"));
    SaveScreenshot(sliderShot, wxT("slider"));
    SaveScreenshot(timerShot, wxT("stopwatch"));
    SaveScreenshot(GrabWindow(panel), wxT("controls"));

    EXPECT_TRUE(ImageHas(graphShot, wxColour(242, 180, 90)));   // the first band
    EXPECT_TRUE(ImageHas(graphShot, wxColour(240, 240, 240)));  // the plot background
    EXPECT_TRUE(ImageHas(sliderShot, wxColour(0, 221, 0)));     // the green zone
    EXPECT_TRUE(ImageHas(sliderShot, *wxBLACK));                // the thumb
    EXPECT_TRUE(HasDarkPixel(timerShot));                       // its digits
    frame->Hide();  // off the screen at once; the toolkit deletes it when idle
    frame->Destroy();
}
