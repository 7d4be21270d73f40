// The document's network activity indicators: every view is asked to show its indicator while
// requests are under way and to hide it when they are done, through the view functions; the views
// here are stand-ins that record what they were asked, so no display is needed. (The
// user-interface tests show a real view's indicator.)
#include "QDocument.h"

#include <gtest/gtest.h>

#include <vector>

// A view of this test: only what it was asked matters.
struct QDocIndicatorView
{
    std::vector<bool> asked;

    static QDocIndicatorView* Of(VView* view) { return reinterpret_cast<QDocIndicatorView*>(view); }
    VView* AsView() { return reinterpret_cast<VView*>(this); }
};

TEST(QDocumentIndicatorTest, IndicatorsRunWhileBusyAndHideAfterwards)
{
    QViewFuncs& funcs = QDocument::ViewFuncs();
    funcs.showActivity.Set([](VView* v, bool busy)
                           { QDocIndicatorView::Of(v)->asked.push_back(busy); });
    funcs.destroy.Set([](VView*) {});
    QDocIndicatorView views[3];
    {
        QDocument doc;
        for (QDocIndicatorView& view : views)
            doc.AddView(view.AsView());
        doc.UpdateActivityIndicators(true);
        doc.UpdateActivityIndicators(false);
    }
    for (const QDocIndicatorView& view : views)
        EXPECT_EQ(view.asked, (std::vector<bool>{true, false}));

    // Without the view functions of the user-interface floor nothing is asked.
    funcs = QViewFuncs();
    QDocIndicatorView alone;
    QDocument doc;
    doc.AddView(alone.AsView());
    doc.UpdateActivityIndicators(true);
    EXPECT_TRUE(alone.asked.empty());
}
