// The real file dialog of the file-dialog seam, on a real window under Xvfb: the file type it opens
// on, the file type it reports after Cancel, and the window under it painted again before the
// caller goes on.
#include "QVTestSupport.h"
#include "VSeams.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>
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

// While it lives: notes the file type each file dialog opens on, and cancels the dialog once its
// modal loop runs.
class CancelFileDialogs : public wxModalDialogHook
{
public:
    CancelFileDialogs() { Register(); }
    ~CancelFileDialogs() override { Unregister(); }
    int shownIndex = -1;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* files = dynamic_cast<wxFileDialogBase*>(dialog);
        if (!files)
            return wxID_NONE;
        shownIndex = files->GetFilterIndex();
        wxWeakRef<wxDialog> weak(dialog);
        wxTheApp->CallAfter(
            [weak]
            {
                if (weak && weak->IsModal())
                    weak->EndModal(wxID_CANCEL);
            });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};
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
        QVAllowModal allow;
        CancelFileDialogs cancel;
        panel->paints = 0;
        VFileDialogAnswer answer;
        EXPECT_FALSE(VAskFile(request, answer));
        // Painted before the caller's own work, without the event loop running in between.
        EXPECT_GT(panel->paints, 0);
        EXPECT_EQ(cancel.shownIndex, c.shown);
        EXPECT_EQ(answer.filterIndex, c.shown);
        EXPECT_TRUE(answer.path.empty());
    }
    frame->Destroy();
}
