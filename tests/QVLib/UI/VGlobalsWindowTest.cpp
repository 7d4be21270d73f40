// Tests of the window helpers and graphics measures, on real windows under Xvfb.
#include "VGlobals.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <gtest/gtest.h>

// Small window trees are built by hand, passed to the helpers, and checked through return values
// or window state. Each test destroys its own top-level windows, which takes their children along.
// Two tests reach beyond their windows: one compares the global G_CharSize after QInit, the other
// sets the application's top window and clears it again.
TEST(VGlobalsWindowTest, GetParentFrame)
{
    EXPECT_EQ(GetParentFrame(nullptr), nullptr);
    wxDialog* dialog = new wxDialog(nullptr, wxID_ANY, wxT("Hop"));
    wxPanel* panel = new wxPanel(dialog);
    wxButton* button = new wxButton(panel, wxID_OK, wxT("OK"));
    EXPECT_EQ(GetParentFrame(button), dialog);  // a parentless dialog ends the walk

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("Main"));
    wxPanel* inFrame = new wxPanel(frame);
    EXPECT_EQ(GetParentFrame(inFrame), frame);
    EXPECT_EQ(GetParentFrame(frame), frame);
    dialog->Destroy();
    frame->Destroy();
}

TEST(VGlobalsWindowTest, EnableChildAndMinSize)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("Main"));
    wxPanel* panel = new wxPanel(frame);
    wxButton* button = new wxButton(panel, 7404, wxT("Alpha"));
    EnableChild(frame, 7404, false);
    EXPECT_FALSE(button->IsEnabled());
    EnableChild(frame, 7404, true);
    EXPECT_TRUE(button->IsEnabled());
    EnableChild(frame, 9999, false);  // no such window: no effect
    // A null parent is accepted too; the button, enabled just before, shows that neither call
    // reached it.
    EnableChild(nullptr, 7404, false);
    EXPECT_TRUE(button->IsEnabled());
    frame->Destroy();

    wxSize size(30, 60);
    // Each dimension is raised separately: 30 becomes 40, while 60 is already large enough and
    // stays.
    QSetMinSize(size, 40);
    EXPECT_EQ(size, wxSize(40, 60));
}

TEST(VGlobalsWindowTest, InitGraphicsMeasuresTheFont)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("Splash"));
    QInit(frame);
    wxSize m = frame->GetTextExtent(wxT("M"));
    EXPECT_EQ(G_CharSize, m);
    // A 24-pixel-high "M" would give a scale of 1.5.
    EXPECT_DOUBLE_EQ(GetGraphicsScale(), m.GetHeight() / 16.0);
    frame->Destroy();
}

TEST(VGlobalsWindowTest, CenterDialogOnTopWindow)
{
    wxFrame* top = new wxFrame(nullptr, wxID_ANY, wxT("Main"), wxPoint(100, 100), wxSize(600, 400));
    // The dialog has no parent, so this window is what it gets centred on.
    wxTheApp->SetTopWindow(top);
    top->Show();
    wxDialog* dialog =
        new wxDialog(nullptr, wxID_ANY, wxT("Tool"), wxDefaultPosition, wxSize(20, 30));
    CenterDialog(dialog);
    wxRect rect = top->GetScreenRect();
    wxPoint centre(rect.x + rect.width / 2, rect.y + rect.height / 2);
    // The dialog is raised to at least 40 x 40 and its centre put on the top window's centre.
    wxRect placed = dialog->GetRect();
    EXPECT_GE(placed.width, 40);
    EXPECT_GE(placed.height, 40);
    // Integer halving can lose half a pixel, hence the tolerance of 1.
    EXPECT_NEAR(placed.x + placed.width / 2, centre.x, 1);
    EXPECT_NEAR(placed.y + placed.height / 2, centre.y, 1);
    dialog->Destroy();
    // Destroy() defers deletion of a top-level window, so the application's pointer is cleared
    // first.
    wxTheApp->SetTopWindow(nullptr);
    top->Destroy();
}
