// Tests of the title bar's busy spinner: its animation repaints its own window and no other, and
// it shows the colour of the windows around it under its arc.
#include "ControlTestSupport.h"
#include "VBusySpinner.h"
#include "VNotebook.h"

#include <wx/activityindicator.h>
#include <wx/aui/dockart.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{
// A frame as the program's main window holds a list's title bar: a notebook page, and on it a
// bar with a label and the spinner.
class VBusySpinnerTest : public testing::Test
{
protected:
    VBusySpinnerTest()
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxT("Spinner"), wxDefaultPosition, wxSize(500, 300));
        notebook = new VNotebook(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
        wxPanel* page = new wxPanel(notebook);
        notebook->AddPage(page, wxT("Recipes"));
        bar = new wxPanel(page);
        wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(bar, wxID_ANY, wxT("Recipes")), 1, wxALL, 2);
        spinner = new VBusySpinner(bar);
        row->Add(spinner, 0, wxEXPAND | wxALL, 1);
        bar->SetSizer(row);
        wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
        column->Add(bar, 0, wxEXPAND);
        page->SetSizer(column);
        frame->Show();
        spinner->Show();
        spinner->Start();
        bar->Layout();
        PumpFor(50);
    }
    ~VBusySpinnerTest() override { frame->Destroy(); }

    // The paint events of every window of the frame, by window, and the part of the screen they
    // painted; shared with the windows' handlers, which may outlive the test by a paint.
    struct Paints
    {
        std::map<wxWindow*, int> count;
        wxRect box;
    };
    void WatchPaints(wxWindow* window)
    {
        std::shared_ptr<Paints> shared = paints;
        window->Bind(wxEVT_PAINT,
                     [shared, window](wxPaintEvent& event)
                     {
                         ++shared->count[window];
                         wxRect box = window->GetUpdateRegion().GetBox();
                         box.SetPosition(window->ClientToScreen(box.GetPosition()));
                         shared->box.Union(box);
                         event.Skip();
                     });
        for (wxWindow* child : window->GetChildren())
            WatchPaints(child);
    }

    wxFrame* frame;
    VNotebook* notebook;
    wxPanel* bar;
    VBusySpinner* spinner;
    std::shared_ptr<Paints> paints = std::make_shared<Paints>();
};

// Each frame of the animation (60 a second) repainted the notebook, the page, the bar and the
// frame around the spinner: at start-up, while the cloud did not answer, a tenth of a core.
TEST_F(VBusySpinnerTest, ItsAnimationRepaintsItsOwnWindowAndNoOther)
{
    EXPECT_TRUE(spinner->IsRunning());
    EXPECT_TRUE(spinner->HasOwnNativeWindow());
    // Once the first drawing of the frame is over, only the animation draws.
    WatchPaints(frame);
    ASSERT_TRUE(PumpUntil([this] { return paints->count[spinner] >= 3; }));
    *paints = Paints();
    ASSERT_TRUE(PumpUntil([this] { return paints->count[spinner] >= 10; }));
    for (const auto& window : paints->count)
        if (window.first != spinner)
            ADD_FAILURE() << window.second << " paints of a " << window.first->GetName();
    const wxRect& box = paints->box;
    EXPECT_TRUE(spinner->GetScreenRect().Contains(box))
        << box.x << "," << box.y << " " << box.width << "x" << box.height;
    spinner->Stop();
    EXPECT_FALSE(spinner->IsRunning());
    EXPECT_FALSE(spinner->GetIndicator()->IsRunning());
}

// Its own window shows nothing of what lies behind it: it paints the colour there under the arc,
// so no square of another grey stands around the spinner. The pixel one in from its corner, which
// the arc never covers, is the bar's beside it.
TEST_F(VBusySpinnerTest, UnderItsArcItShowsTheColourAroundIt)
{
    EXPECT_EQ(spinner->BehindColour(), notebook->GetAuiManager().GetArtProvider()->GetColour(
                                           wxAUI_DOCKART_BACKGROUND_COLOUR));
    const wxPoint corner = spinner->GetPosition() + wxPoint(1, 1);
    const wxPoint beside = spinner->GetPosition() + wxPoint(-2, 1);
    wxImage shown = GrabWhenDrawn(
        bar, [&](const wxImage& image)
        { return Pixel(image, corner.x, corner.y) == Pixel(image, beside.x, beside.y); });
    EXPECT_EQ(Pixel(shown, corner.x, corner.y), Pixel(shown, beside.x, beside.y));
    // Outside a notebook the frame's colour is the one around it; a window of its own colour
    // gives that.
    wxPanel* coloured = new wxPanel(frame);
    coloured->SetBackgroundColour(wxColour(0x30, 0x60, 0x90));
    EXPECT_EQ(VBusySpinner(coloured).BehindColour(), wxColour(0x30, 0x60, 0x90));
    wxFrame* plain = new wxFrame(nullptr, wxID_ANY, wxT("Plain"));
    EXPECT_EQ(VBusySpinner(new wxPanel(plain)).BehindColour(), plain->GetBackgroundColour());
    plain->Destroy();
}
}  // namespace
