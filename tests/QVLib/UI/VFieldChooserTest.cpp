// Tests of the field chooser under Xvfb: the offer sorted by column name and searchable, adding at
// the chosen place, removing to the end of the offer, reordering, the limit of fields, and the
// column editor of a list built on it.
#include "VFieldChooser.h"

#include "ListTestTable.h"
#include "QVResourceFiles.h"
#include "QVTestSupport.h"
#include "VListColumns.h"
#include "VPanel.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listbox.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
enum FieldChooserIds
{
    CHOOSER_HOP_NAME = 1,
    CHOOSER_WHIRLPOOL = 2,
    CHOOSER_GRAIN = 3,
    CHOOSER_ALPHA = 4,
    CHOOSER_BOIL = 5
};

wxArrayInt Ids(std::initializer_list<int> ids)
{
    wxArrayInt out;
    for (int id : ids)
        out.Add(id);
    return out;
}

std::vector<int> Vec(const wxArrayInt& ids)
{
    return std::vector<int>(ids.begin(), ids.end());
}

std::vector<wxString> Rows(VFieldChooser& chooser, int id)
{
    wxListBox* list = dynamic_cast<wxListBox*>(chooser.FindWindow(id));
    std::vector<wxString> rows;
    for (unsigned i = 0; list && i < list->GetCount(); ++i)
        rows.push_back(list->GetString(i));
    return rows;
}

class FieldChooserTest : public ::testing::Test
{
protected:
    FieldChooserTest() { frame = new wxFrame(nullptr, wxID_ANY, wxT("fields")); }
    ~FieldChooserTest() override
    {
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    static void Search(VFieldChooser& chooser, const wxString& text)
    {
        wxCommandEvent event(wxEVT_TEXT, VFieldChooser::ID_SEARCH);
        event.SetString(text);
        chooser.OnSearchChanged(event);
    }
    static wxListBox* List(VFieldChooser& chooser, int id)
    {
        return dynamic_cast<wxListBox*>(chooser.FindWindow(id));
    }

    // The column names of the resource store, which the offer is sorted and searched by.
    QVInstalledResources resources{
        {{"Field", CHOOSER_HOP_NAME, "F_HOP", "", "", 0, "Hop Name"},
         {"Field", CHOOSER_WHIRLPOOL, "F_WP", "", "", 0, "Whirlpool Hops"},
         {"Field", CHOOSER_GRAIN, "F_GRAIN", "", "", 0, "Grain"},
         {"Field", CHOOSER_ALPHA, "F_ALPHA", "", "", 0, "alpha"},
         {"Field", CHOOSER_BOIL, "F_BOIL", "", "", 0, "Boil Time"}}};
    wxFrame* frame;
    wxCommandEvent none;
};

TEST_F(FieldChooserTest, OfferIsSortedSearchableAndWithoutChosenFields)
{
    // CHOOSER_BOIL is chosen and offered: it is not offered again. 99 is chosen only: it stays
    // chosen.
    VFieldChooser chooser(
        frame,
        Ids({CHOOSER_HOP_NAME, CHOOSER_WHIRLPOOL, CHOOSER_GRAIN, CHOOSER_ALPHA, CHOOSER_BOIL}),
        Ids({CHOOSER_BOIL, 99}), 60);
    chooser.InitDialog();
    // Without regard to case: alpha before Grain.
    EXPECT_EQ(Vec(chooser.GetAvailable()), (std::vector<int>{CHOOSER_ALPHA, CHOOSER_GRAIN,
                                                             CHOOSER_HOP_NAME, CHOOSER_WHIRLPOOL}));
    EXPECT_EQ(Vec(chooser.GetSelections()), (std::vector<int>{CHOOSER_BOIL, 99}));
    Search(chooser, wxT("hop"));
    EXPECT_EQ(Rows(chooser, VFieldChooser::ID_AVAILABLE),
              (std::vector<wxString>{wxT("Hop Name"), wxT("Whirlpool Hops")}));
    EXPECT_EQ(List(chooser, VFieldChooser::ID_AVAILABLE)->GetSelection(), 0);
    chooser.OnSearchCleared(none);
    EXPECT_EQ(Rows(chooser, VFieldChooser::ID_AVAILABLE).size(), 4u);
}

TEST_F(FieldChooserTest, AddRemoveAndMove)
{
    VFieldChooser chooser(frame,
                          Ids({CHOOSER_HOP_NAME, CHOOSER_WHIRLPOOL, CHOOSER_GRAIN, CHOOSER_ALPHA}),
                          Ids({CHOOSER_BOIL, 99}), 60);
    chooser.InitDialog();
    wxListBox* available = List(chooser, VFieldChooser::ID_AVAILABLE);
    wxListBox* chosen = List(chooser, VFieldChooser::ID_CHOSEN);

    available->SetSelection(0);  // alpha; nothing chosen selected: appended
    chooser.DoAdd(none);
    EXPECT_EQ(Vec(chooser.GetSelections()), (std::vector<int>{CHOOSER_BOIL, 99, CHOOSER_ALPHA}));
    EXPECT_EQ(chosen->GetSelection(), 2);
    EXPECT_EQ(available->GetSelection(), 0);  // the first row was removed: the first again

    chosen->SetSelection(0);  // with the first chosen row selected: inserted second
    Search(chooser, wxT("HOPS"));
    chooser.DoAdd(none);  // the search shows Whirlpool Hops alone
    EXPECT_EQ(Vec(chooser.GetSelections()),
              (std::vector<int>{CHOOSER_BOIL, CHOOSER_WHIRLPOOL, 99, CHOOSER_ALPHA}));
    EXPECT_EQ(Vec(chooser.GetAvailable()), (std::vector<int>{CHOOSER_GRAIN, CHOOSER_HOP_NAME}));
    chooser.OnSearchCleared(none);

    chosen->SetSelection(0);  // Boil Time goes to the end of the offer, not in sorted place
    chooser.DoDelete(none);
    EXPECT_EQ(Vec(chooser.GetAvailable()),
              (std::vector<int>{CHOOSER_GRAIN, CHOOSER_HOP_NAME, CHOOSER_BOIL}));
    EXPECT_EQ(chosen->GetSelection(), 0);

    chosen->SetSelection(0);  // Move Up on the first and Move Down on the last change nothing
    chooser.DoMoveUp(none);
    chosen->SetSelection(2);
    chooser.DoMoveDown(none);
    EXPECT_EQ(Vec(chooser.GetSelections()),
              (std::vector<int>{CHOOSER_WHIRLPOOL, 99, CHOOSER_ALPHA}));
    chooser.DoMoveUp(none);
    EXPECT_EQ(Vec(chooser.GetSelections()),
              (std::vector<int>{CHOOSER_WHIRLPOOL, CHOOSER_ALPHA, 99}));
    EXPECT_EQ(chosen->GetSelection(), 1);
    EXPECT_EQ(Rows(chooser, VFieldChooser::ID_CHOSEN),
              (std::vector<wxString>{wxT("Whirlpool Hops"), wxT("alpha"), wxT("")}));
}

TEST_F(FieldChooserTest, RefusesAFieldPastTheLimit)
{
    wxArrayInt full;
    for (int id = 100; id < 160; ++id)
        full.Add(id);
    VFieldChooser chooser(frame, Ids({CHOOSER_HOP_NAME}), full, 60);
    chooser.InitDialog();
    List(chooser, VFieldChooser::ID_AVAILABLE)->SetSelection(0);
    QVMessageRecorder messages;
    chooser.DoAdd(none);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.Find(wxT("Can't add more than 60 fields")), wxNOT_FOUND);
    EXPECT_EQ(messages.Messages()[0].title, wxT("Limited Number of Fields"));
    EXPECT_EQ(chooser.GetSelections().GetCount(), 60u);
    EXPECT_EQ(Vec(chooser.GetAvailable()), (std::vector<int>{CHOOSER_HOP_NAME}));
}

TEST_F(FieldChooserTest, ColumnEditorRebuildsTheSetFromTheChoice)
{
    ListTestTable beers;  // columns name, style, gravity; notes is the one user field left
    struct Case
    {
        const char* what;
        int answer;
        bool removeAll;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"cancel", VID_CANCEL, false, {BEER_NAME, BEER_STYLE, BEER_GRAVITY}},
        {"add notes", VID_OK, false, {BEER_NAME, BEER_STYLE, BEER_GRAVITY, BEER_NOTES}},
        {"remove all", VID_OK, true, {BEER_NAME}},  // never left without a column
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxTheApp->CallAfter(
            [&]
            {
                wxWindow* list = wxWindow::FindWindowById(VFieldChooser::ID_CHOSEN);
                ASSERT_NE(list, nullptr);
                auto chooser = dynamic_cast<VFieldChooser*>(list->GetParent());
                ASSERT_NE(chooser, nullptr);
                wxCommandEvent none;
                if (c.removeAll)
                    while (!chooser->GetSelections().IsEmpty())
                    {
                        List(*chooser, VFieldChooser::ID_CHOSEN)->SetSelection(0);
                        chooser->DoDelete(none);
                    }
                else
                {
                    List(*chooser, VFieldChooser::ID_AVAILABLE)->SetSelection(0);
                    chooser->DoAdd(none);
                }
                chooser->EndModal(c.answer);
            });
        QVAllowModal allow;
        EXPECT_EQ(beers.columns.DoEditDialog(frame, *beers.beer, 0), c.answer == VID_OK);
        std::vector<int> ids;
        for (int i = 0; i < beers.columns.GetSize(); ++i)
            ids.push_back(beers.columns.GetId(i));
        EXPECT_EQ(ids, c.expected);
    }
    // The first column kept its width of 20 characters; notes was new: 16 for a text.
    EXPECT_EQ(beers.columns.GetWidth(0), 20 * G_CharSize.GetWidth());
}
}  // namespace
