// The document's network activity indicators on screen: every view that has one shows it running
// while requests are under way and hides it when they are done; views without one are left alone.
#include "QDocument.h"

#include <wx/activityindicator.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

// A view of this test: only its indicator matters (null for a view without one).
struct QDocIndicatorView
{
    wxActivityIndicator* indicator = nullptr;

    static QDocIndicatorView* Of(VView* view) { return reinterpret_cast<QDocIndicatorView*>(view); }
    VView* AsView() { return reinterpret_cast<VView*>(this); }
};

TEST(QDocumentIndicatorTest, IndicatorsRunWhileBusyAndHideAfterwards)
{
    QViewFuncs funcs;
    funcs.getActivityIndicator = [](VView* v) { return QDocIndicatorView::Of(v)->indicator; };
    funcs.destroy = [](VView*) {};
    QDocument::SetViewFuncs(funcs);
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("Indicators"));
    QDocIndicatorView views[3];
    for (int i : {0, 2})
    {
        views[i].indicator = new wxActivityIndicator(frame, wxID_ANY);
        views[i].indicator->Hide();
    }
    frame->Show();
    {
        QDocument doc;
        for (QDocIndicatorView& view : views)
            doc.AddView(view.AsView());
        doc.UpdateActivityIndicators(true);
        for (int i : {0, 2})
        {
            SCOPED_TRACE(i);
            EXPECT_TRUE(views[i].indicator->IsShown());
            EXPECT_TRUE(views[i].indicator->IsRunning());
        }
        doc.UpdateActivityIndicators(true);  // already shown: stays so
        EXPECT_TRUE(views[0].indicator->IsRunning());
        doc.UpdateActivityIndicators(false);
        for (int i : {0, 2})
        {
            SCOPED_TRACE(i);
            EXPECT_FALSE(views[i].indicator->IsShown());
            EXPECT_FALSE(views[i].indicator->IsRunning());
        }
    }
    frame->Destroy();
    QDocument::SetViewFuncs(QViewFuncs());
}
