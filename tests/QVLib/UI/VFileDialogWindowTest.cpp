// The real file dialog of the file-dialog seam, on a real window under Xvfb: the file type it opens
// on, the file type it reports after Cancel, the folder it reports after Cancel and after a file
// is chosen, and the window under it painted again before the caller goes on.
#include "QVFileChooser.h"
#include "QVTestSupport.h"
#include "VSeams.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <vector>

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

// The folder the next dialog should open in, as the dialog reports it: after Cancel the folder
// browsed to, not the one it opened in (the toolkit's own answer); after a file is chosen that
// file's folder, also when a typed path put it elsewhere than the folder shown.
TEST(VFileDialogWindowTest, TellsTheFolderBrowsedToAndTheChosenFilesFolder)
{
    QVTempDir dir;
    const wxString opened = dir.File(wxT("opened")), browsed = dir.File(wxT("browsed")),
                   typed = dir.File(wxT("typed"));
    for (const wxString& folder : {opened, browsed, typed})
        ASSERT_TRUE(wxMkdir(folder));
    const wxString existing = browsed + wxT("/Brew.qvmx");
    ASSERT_TRUE(wxFFile(existing, wxT("w")).Close());
    struct Case
    {
        const char* what;
        bool save;
        QVFileChooser::Step step;
        wxString path;  // the file chosen; empty: Cancel
        wxString folder;
    };
    const wxString none;
    const Case cases[] = {
        {"Cancel where it opened", false, {none, none, false}, none, opened},
        {"Cancel after browsing", false, {browsed, none, false}, none, browsed},
        {"Cancel of a save dialog after browsing", true, {browsed, none, false}, none, browsed},
        {"a file opened", false, {browsed, existing, true}, existing, browsed},
        {"a name typed",
         true,
         {browsed, wxT("Backup.zip"), true},
         browsed + wxT("/Backup.zip"),
         browsed},
        {"a whole path typed",
         true,
         {browsed, typed + wxT("/Backup.zip"), true},
         typed + wxT("/Backup.zip"),
         typed},
    };
    wxFrame* frame =
        new wxFrame(nullptr, wxID_ANY, wxT("Main"), wxDefaultPosition, wxSize(600, 400));
    frame->Show();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VFileDialogRequest request;
        request.save = c.save;
        request.title = wxT("Files");
        request.wildcard = wxT("All files (*)|*");
        request.folder = opened;
        request.parent = frame;
        QVFileChooser chooser;
        chooser.Add(c.step);
        VFileDialogAnswer answer;
        EXPECT_EQ(VAskFile(request, answer), !c.path.empty());
        ASSERT_EQ(chooser.OpenedIn().size(), 1u);
        EXPECT_EQ(chooser.OpenedIn()[0].utf8_string(), opened.utf8_string());
        EXPECT_EQ(answer.path.utf8_string(), c.path.utf8_string());
        EXPECT_EQ(answer.folder.utf8_string(), c.folder.utf8_string());
    }
    frame->Destroy();
}
