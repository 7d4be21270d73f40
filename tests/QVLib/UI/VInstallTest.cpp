// Tests of what the user-interface floor's installer (run by the test main, as by the program's
// start-up) gives the floors below: the edit forms of the resource store's record types, the
// progress windows of streams and the activity indicators of a document's views.
#include "VInstall.h"

#include "ControlTestSupport.h"
#include "QDocument.h"
#include "QResource.h"
#include "QSchema.h"
#include "QStream.h"
#include "VBusySpinner.h"
#include "VDialogTemplate.h"
#include "VView.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/progdlg.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(QResourceFormTest, EachTableHasItsEditForm)
{
    QResource res;
    struct Case
    {
        int type;
        std::vector<int> fields;
    } cases[] = {
        {QResource::RES_STRING, {3520, 3521, 3522, 3565}},
        {QResource::RES_FIELD, {3520, 3524, 3526, 3525, 3522, 3527, 3565}},
        {QResource::RES_MENU, {3520, 3529, 3519, 3523, 3528, 3522, 3527, 3565}},
        {QResource::RES_OPTION, {3520, 3516, 3518, 3517, 3522, 3565}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        VDialogTemplate* form = res.GetSchema(c.type)->GetDlgTemplate(c.type);
        ASSERT_NE(form, nullptr);
        std::vector<int> fields;
        for (const int* id = form->GetFieldIds(); id && *id; ++id)
            fields.push_back(*id);
        EXPECT_EQ(fields, c.fields);
    }
}

TEST(VInstallProgressTest, ADialogMovesToTheStreamsPercentAndAGaugeIsPulsed)
{
    wxProgressDialog dialog(wxT("Reading"), wxT("Readings"), 1000);
    QStream stream;
    stream.OpenInputString(wxT("x"), QSTREAM_TEXT);
    stream.SetProgressGauge(&dialog, true);
    stream.UpdateProgress(50, 100);
    EXPECT_EQ(dialog.GetValue(), 500);  // the dialog's range is 1000
    stream.UpdateProgress(300, 100);
    EXPECT_EQ(dialog.GetValue(), 1000);

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("Main"));
    wxGauge* gauge = new wxGauge(frame, wxID_ANY, 100);
    gauge->SetValue(40);
    stream.SetProgressGauge(gauge, true);
    stream.UpdateProgress(10, 100);
    EXPECT_EQ(gauge->GetValue(), 40);  // pulsed: the gauge shows activity, not a value
    frame->Destroy();
}

// A stream is read in a loop over records: its progress is painted at once and runs nothing else,
// so a deferred call (a queued close, a reply's refresh) waits until the read is over.
TEST(VInstallProgressTest, ShowingAStreamsProgressRunsNoDeferredCall)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("Main"));
    wxGauge* gauge = new wxGauge(frame, wxID_ANY, 100);
    frame->Show();
    wxProgressDialog dialog(wxT("Reading"), wxT("Readings"), 1000);
    const struct
    {
        const char* kind;
        wxWindow* window;
    } cases[] = {{"gauge", gauge}, {"progress dialog", &dialog}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        QStream stream;
        stream.OpenInputString(wxT("x"), QSTREAM_TEXT);
        stream.SetProgressGauge(c.window, true);
        bool ran = false;
        wxTheApp->CallAfter([&ran] { ran = true; });
        stream.UpdateProgress(30, 100);
        stream.UpdateProgress(60, 100);
        EXPECT_FALSE(ran);
        EXPECT_TRUE(PumpUntil([&ran] { return ran; }));  // deferred, not dropped
    }
    frame->Destroy();
}

TEST(VInstallActivityTest, TheDocumentRunsItsViewsIndicatorsWhileBusy)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("Indicators"));
    frame->Show();
    {
        QDocument doc;
        VView* views[3];
        for (VView*& view : views)
        {
            view = new VView(&doc, nullptr, 0, VView::TYPE_DIALOG, 0);
            doc.AddView(view);
        }
        for (int i : {0, 2})
        {
            views[i]->SetActivityIndicator(new VBusySpinner(frame));
            views[i]->GetActivityIndicator()->Hide();
        }
        doc.UpdateActivityIndicators(true);
        for (int i : {0, 2})
        {
            SCOPED_TRACE(i);
            EXPECT_TRUE(views[i]->GetActivityIndicator()->IsShown());
            EXPECT_TRUE(views[i]->GetActivityIndicator()->IsRunning());
        }
        doc.UpdateActivityIndicators(true);  // already shown: stays so
        EXPECT_TRUE(views[0]->GetActivityIndicator()->IsRunning());
        doc.UpdateActivityIndicators(false);
        for (int i : {0, 2})
        {
            SCOPED_TRACE(i);
            EXPECT_FALSE(views[i]->GetActivityIndicator()->IsShown());
            EXPECT_FALSE(views[i]->GetActivityIndicator()->IsRunning());
        }
    }
    frame->Destroy();
}

}  // namespace
