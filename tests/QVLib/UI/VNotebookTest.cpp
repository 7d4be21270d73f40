// Tests of the notebook: captions from the resources, the first page selected, hiding and showing
// tabs by id, and the callbacks of a page change.
#include "VNotebook.h"

#include "VGlobals.h"
#include "VPanel.h"

#include <wx/frame.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Short menu names of three tabs, as the resource store will give them.
bool NotebookTestNames(int id, QResTextKind kind, wxString& out)
{
    out.clear();
    if (kind == QRES_SHORT_MENU_NAME && id >= 21201 && id <= 21203)
        out = wxString::Format(wxT("Tab %d"), id - 21200);
    return !out.empty();
}

struct NotebookTestCall
{
    wxWindow* page;
    int index;
    bool activated;
    bool operator==(const NotebookTestCall& o) const
    {
        return page == o.page && index == o.index && activated == o.activated;
    }
};
std::vector<NotebookTestCall> notebookTestCalls;

void NotebookTestChanged(VNotebook*, wxWindow* page, int index, bool activated)
{
    notebookTestCalls.push_back({page, index, activated});
}
}  // namespace

class VNotebookTest : public ::testing::Test
{
protected:
    QResTextLookup saved = QSetResTextLookup(NotebookTestNames);
    wxFrame* frame =
        new wxFrame(nullptr, wxID_ANY, wxT("Tabs"), wxDefaultPosition, wxSize(500, 300));
    VNotebook* book = new VNotebook(frame, 3574);
    VPanel* pages[3];

    VNotebookTest()
    {
        for (int i = 0; i < 3; ++i)
        {
            pages[i] = new VPanel(frame, wxID_ANY);  // reparented into the notebook
            book->AddPanel(pages[i], 21201 + i);
        }
        notebookTestCalls.clear();
    }
    ~VNotebookTest() override
    {
        frame->Destroy();
        QSetResTextLookup(saved);
    }
};

TEST_F(VNotebookTest, PagesTakeTheirCaptionsAndOnlyTheFirstIsSelected)
{
    ASSERT_EQ(book->GetPageCount(), 3u);
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_EQ(book->GetPageText(2), wxT("Tab 3"));
    EXPECT_EQ(pages[1]->GetParent(), book);
    EXPECT_EQ(book->FindTab(21202), pages[1]);
    EXPECT_EQ(book->FindTab(4), nullptr);
}

TEST_F(VNotebookTest, HidingAndShowingTabs)
{
    EXPECT_FALSE(book->HideTab(4, true, 0));  // nothing recorded under the id
    EXPECT_TRUE(book->HideTab(21203, true, 0));
    EXPECT_EQ(book->GetPageCount(), 2u);
    EXPECT_TRUE(book->HideTab(21203, true, 0));  // hidden already: nothing changes
    EXPECT_EQ(book->GetPageCount(), 2u);
    EXPECT_EQ(book->FindTab(21203), pages[2]);  // kept, not destroyed

    EXPECT_TRUE(book->HideTab(21203, false, 0));
    ASSERT_EQ(book->GetPageCount(), 3u);
    EXPECT_EQ(book->GetPage(0), pages[2]);  // first, with its caption, not selected
    EXPECT_EQ(book->GetPageText(0), wxT("Tab 3"));
    EXPECT_NE(book->GetSelection(), 0);
    EXPECT_TRUE(book->HideTab(21203, false, 1));  // shown already: nothing changes
    EXPECT_EQ(book->GetPageIndex(pages[2]), 0);

    book->DeletePage(size_t(book->GetPageIndex(pages[1])));  // closed and destroyed elsewhere
    EXPECT_EQ(book->FindTab(21202), nullptr);
    EXPECT_FALSE(book->HideTab(21202, true, 0));
}

TEST_F(VNotebookTest, PageChangesCallBackForTheOldAndTheNewPage)
{
    book->SetSelection(1);  // no callback yet
    EXPECT_TRUE(notebookTestCalls.empty());
    book->SetTabChangedFunc(NotebookTestChanged);
    book->SetTabChangedFunc(NotebookTestChanged);  // bound once all the same
    book->SetSelection(2);
    EXPECT_EQ(notebookTestCalls,
              (std::vector<NotebookTestCall>{{pages[1], 1, false}, {pages[2], 2, true}}));

    notebookTestCalls.clear();
    wxAuiNotebookEvent first(wxEVT_AUINOTEBOOK_PAGE_CHANGED, book->GetId());
    first.SetEventObject(book);
    first.SetOldSelection(-1);  // nothing was selected before
    first.SetSelection(0);
    book->GetEventHandler()->ProcessEvent(first);
    EXPECT_EQ(notebookTestCalls, (std::vector<NotebookTestCall>{{pages[0], 0, true}}));
}
