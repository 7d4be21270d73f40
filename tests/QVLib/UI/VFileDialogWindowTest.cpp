// The real file dialog of the file-dialog seam, on a real window under Xvfb: the file type it opens
// on, the file type it reports after Cancel, and the window under it painted again before the
// caller goes on.
#include "QVTestSupport.h"
#include "VSeams.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

namespace
{
// Counts its paint events.
class PaintCounter : public wxPanel
{
public:
    explicit PaintCounter(wxWindow* parent) : wxPanel(parent)
    {
        Bind(wxEVT_PAINT,
             [this](wxPaintEvent&)
             {
                 wxPaintDC dc(this);
                 ++paints;
             });
    }
    int paints = 0;
};

// Once the modal loop runs: notes the open file dialog's file type and cancels it.
void CancelOpenDialog(int& shownIndex)
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxFileDialog*>(window))
            if (dialog->IsModal())
            {
                shownIndex = dialog->GetFilterIndex();
                dialog->EndModal(wxID_CANCEL);
                return;
            }
    ADD_FAILURE() << "no file dialog open";
}
}  // namespace

TEST(VFileDialogWindowTest, OpensOnTheAskedFileTypeAndRepaintsTheWindowUnderIt)
{
    wxFrame* frame =
        new wxFrame(nullptr, wxID_ANY, wxT("Main"), wxDefaultPosition, wxSize(600, 400));
    PaintCounter* panel = new PaintCounter(frame);
    frame->Show();
    frame->Update();
    struct Case
    {
        int asked;
        int shown;  // a row the wildcard does not have falls back to the first
    };
    const Case cases[] = {{0, 0}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.asked);
        VFileDialogRequest request;
        request.title = wxT("Open");
        request.wildcard = wxT("Native (*.qvmx)|*.qvmx|Databases (*.sqlite)|*.sqlite|")
            wxT("BeerXML (*.xml)|*.xml|All files (*)|*");
        request.folder = wxGetHomeDir();
        request.parent = frame;
        request.filterIndex = c.asked;
        int shown = -1;
        QVAllowModal allow;
        wxTheApp->CallAfter([&shown] { CancelOpenDialog(shown); });
        panel->paints = 0;
        VFileDialogAnswer answer;
        EXPECT_FALSE(VAskFile(request, answer));
        // Painted before the caller's own work, without the event loop running in between.
        EXPECT_GT(panel->paints, 0);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(answer.filterIndex, c.shown);
        EXPECT_TRUE(answer.path.empty());
    }
    frame->Destroy();
}
