// The cloud search against the stateful fake service: the form of a request, pages of 40 rows
// and the more flag in the open search panel, replies that fail, a view closed before its reply,
// the rating and colour texts of a row, and opening hits into the local copies table.
#include "Cloud/CloudSearch.h"
#include "Cloud/QVCloudLogin.h"
#include "CloudTestWorld.h"
#include "ControlTestSupport.h"
#include "FilesWork.h"
#include "QData.h"
#include "QOpts.h"
#include "QResource.h"
#include "QVResIds.h"
#include "QStream.h"
#include "Shell/QVFrame.h"
#include "VCurl.h"
#include "VListCtrl.h"
#include "VPanel.h"
#include "VUnits.h"
#include "VView.h"

#include <wx/button.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// The members of a search row as the service sends it.
std::string Row(int id, const std::string& name, const std::string& rating = "Unrated")
{
    // Gives the members without the enclosing braces, so a test can append more members or wrap
    // them itself. The name goes in unescaped and must hold no quote or backslash. Row(901,
    // "Rated", "4.5") has the user "brewer901".
    return "\"id\":" + std::to_string(id) + ",\"name\":\"" + name +
           "\",\"stylename\":\"Stout\",\"type\":2,\"user\":\"brewer" + std::to_string(id) +
           "\",\"rating\":\"" + rating + "\",\"commentcount\":3,\"color\":35";
}

// Each test gets its own world with the search view open, sets the search fields through
// Settings(), and runs a search with Start(). It then compares the local results table, the flag
// and page in the settings, and the requests the fake service recorded.
class CloudSearchTest : public testing::Test
{
protected:
    CloudSearchTest()
    {
        QVDocument::Hooks().editItem.Set(&FilesEditItem);
        world.shell.Frame();
        view = world.Doc().LaunchList(world.Db(), RT_CLOUD_SEARCH, /*singleView=*/false);
        // Stays null when the view did not open. The tests therefore assert the panel first, since
        // Settings() and ButtonLabel() use it unchecked.
        panel = view ? view->GetSearchDialog() : nullptr;
    }

    // Ids count up from 5000 on each call, so a second call in the same test would send the same
    // ids again.
    void PutRows(int count)
    {
        for (int i = 0; i < count; ++i)
            world.service->PutSearchRow(Row(5000 + i, "Recipe " + std::to_string(i)));
    }

    // A reference to the panel's own edit data, not to the stored record; it must not be used once
    // the view is closed.
    QData& Settings() { return panel->GetEditData(); }

    // Presses the search button and waits until the reply is completed.
    bool Start()
    {
        // Counted before the start, so requests of earlier searches cannot satisfy the wait. The
        // request must first reach the service and only then is the client polled for idle. The
        // result says nothing about whether the reply was a good one, which lets the failure cases
        // use Start() too.
        const size_t before = world.RequestsTo("/DNewSearch.php");
        CloudSearch::CloudSearchStart(M_CLOUD_SEARCH_GO, *panel, Settings());
        return world.Poll([&] { return world.RequestsTo("/DNewSearch.php") > before; }) &&
               world.PollIdle();
    }

    // Counts the records of the local table, which works even when no view is open.
    int Results() { return world.Table(RT_CLOUD_SEARCH).TGetSize(); }

    wxString LastPageSent()
    {
        // Each matching request overwrites the one before, so the latest search wins; empty when
        // none was sent.
        wxString page;
        for (const QVFakeCloud::Request& request : world.cloud.Requests())
            if (request.path == "/DNewSearch.php")
                page = wxString::FromUTF8(request.Field("page"));
        return page;
    }

    wxString ButtonLabel()
    {
        wxButton* button = dynamic_cast<wxButton*>(panel->FindWindow(M_CLOUD_SEARCH_GO));
        // A missing button gives a text that fails the comparison readably instead of a null
        // access.
        return button ? button->GetLabel() : wxString(wxT("(no button)"));
    }

    CloudWorld world;
    // The fixture never deletes the view or the panel; a test that closes the view sets both to
    // null.
    VView* view = nullptr;
    VPanel* panel = nullptr;
};

TEST_F(CloudSearchTest, TheRequestSendsTermTypeSortAndPageWithoutCredentials)
{
    ASSERT_NE(panel, nullptr);
    world.LogIn();  // even logged in, the search names no user
    Settings().SetString(F_CS_TERM, wxT("oat stout"));
    Settings().SetInt(F_CS_TYPE, 3);
    Settings().SetInt(F_CS_SORT, 5);
    Settings().SetInt(F_CS_PAGE, 2);
    ASSERT_TRUE(CloudSearch::DoCloudSearch(Settings()));
    ASSERT_TRUE(world.PollIdle());
    // Kept in a local because sent points into it and is read after the loop.
    const std::vector<QVFakeCloud::Request> requests = world.cloud.Requests();
    const QVFakeCloud::Request* sent = nullptr;
    for (const QVFakeCloud::Request& request : requests)
        if (request.path == "/DNewSearch.php")
            sent = &request;
    ASSERT_NE(sent, nullptr);
    // The exact count is what proves that no user or password field goes along, and it guards the
    // indexing below.
    ASSERT_EQ(sent->fields.size(), 4u);
    const char* names[] = {"term", "type", "sort", "page"};
    const char* values[] = {"oat stout", "3", "5", "2"};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(sent->fields[i].first, names[i]);
        EXPECT_EQ(sent->fields[i].second, values[i]);
    }
}

// A reply holds all rows up to and including the asked page, so page n is full at 40 x (n + 1)
// rows. Here 40 and 80 are full and move the page on, while 100 falls short of the 120 for page 2.
TEST_F(CloudSearchTest, FullPagesSetTheMoreFlagAndMoveThePageOn)
{
    ASSERT_NE(panel, nullptr);
    PutRows(100);
    wxString buttonText;
    QGetRes()->GetShortMenuName(M_CLOUD_SEARCH_GO, buttonText);
    EXPECT_EQ(ButtonLabel(), buttonText);
    // Page 0: 40 of 100 rows, full.
    ASSERT_TRUE(Start());
    EXPECT_EQ(Results(), 40);
    EXPECT_EQ(Settings().GetInt(F_CS_MORE), 1);
    EXPECT_EQ(Settings().GetInt(F_CS_PAGE), 1);
    EXPECT_EQ(ButtonLabel(), QGetRes()->GetString(S_CS_MORE));
    // Page 1: the first 80 rows, full again.
    ASSERT_TRUE(Start());
    EXPECT_EQ(LastPageSent(), wxT("1"));
    EXPECT_EQ(Results(), 80);
    EXPECT_EQ(Settings().GetInt(F_CS_MORE), 1);
    EXPECT_EQ(Settings().GetInt(F_CS_PAGE), 2);
    // Page 2: all 100, not full: the flag goes, the page stays.
    ASSERT_TRUE(Start());
    EXPECT_EQ(LastPageSent(), wxT("2"));
    EXPECT_EQ(Results(), 100);
    EXPECT_EQ(Settings().GetInt(F_CS_MORE), 0);
    EXPECT_EQ(Settings().GetInt(F_CS_PAGE), 2);
    EXPECT_EQ(ButtonLabel(), buttonText);
    // The stored settings follow at the next start.
    QData stored(world.Db(), world.Table(RT_CLOUD_SEARCH_SETTINGS).TGetItem(0));
    EXPECT_EQ(stored.GetInt(F_CS_PAGE), 2);
}

TEST_F(CloudSearchTest, ARowShortOfAPageClearsTheFlagAndKeepsThePage)
{
    ASSERT_NE(panel, nullptr);
    // One row under a full page, the closest count that must not offer more.
    PutRows(39);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Results(), 39);
    EXPECT_EQ(Settings().GetInt(F_CS_MORE), 0);
    EXPECT_EQ(Settings().GetInt(F_CS_PAGE), 0);
}

TEST_F(CloudSearchTest, ANewTermTypeOrOrderStartsAgainAtTheFirstPage)
{
    ASSERT_NE(panel, nullptr);
    PutRows(45);
    for (int field : {F_CS_SORT, F_CS_TYPE, F_CS_TERM})
    {
        SCOPED_TRACE(field);
        // The previous round ended on page 1. Asking for that page would bring 45 rows of a
        // possible 80, which is not full, and the flag expected below would be 0.
        Settings().SetInt(F_CS_PAGE, 0);
        ASSERT_TRUE(Start());
        ASSERT_EQ(Settings().GetInt(F_CS_MORE), 1);
        ASSERT_EQ(Settings().GetInt(F_CS_PAGE), 1);
        // Plays the panel's report that this field changed; the value itself stays the same, so
        // the reset depends on the field id alone.
        CloudSearch::RefreshCloudSearch(panel, &Settings(), field);
        EXPECT_EQ(Settings().GetInt(F_CS_MORE), 0);
        EXPECT_EQ(Settings().GetInt(F_CS_PAGE), 0);
        ASSERT_TRUE(Start());
        EXPECT_EQ(LastPageSent(), wxT("0"));
    }
    // A change of another field keeps both.
    ASSERT_TRUE(Start());
    // The search just before asked for page 1 and got 45 of 80 rows, so the page stayed at 1; a
    // reset would show as 0.
    CloudSearch::RefreshCloudSearch(panel, &Settings(), F_CS_NOTE);
    EXPECT_EQ(Settings().GetInt(F_CS_PAGE), 1);
}

TEST_F(CloudSearchTest, AnEmptyArrayClearsTheListAndTheFlag)
{
    ASSERT_NE(panel, nullptr);
    PutRows(40);
    ASSERT_TRUE(Start());
    ASSERT_EQ(Results(), 40);
    // An empty array is a valid answer, so it empties the table, unlike the failures in the next
    // test. This request is for page 1, and with no rows the page does not move.
    world.service->SetFault("/DNewSearch.php", QVFakeCloud::Reply("Success\n[]"));
    ASSERT_TRUE(Start());
    EXPECT_EQ(Results(), 0);
    EXPECT_EQ(Settings().GetInt(F_CS_MORE), 0);
    EXPECT_EQ(Settings().GetInt(F_CS_PAGE), 1);
}

TEST_F(CloudSearchTest, AFailedReplyLeavesResultsFlagAndPage)
{
    ASSERT_NE(panel, nullptr);
    // Records the message boxes that the failures below raise.
    QVMessageRecorder boxes;
    PutRows(40);
    ASSERT_TRUE(Start());
    ASSERT_EQ(Results(), 40);
    struct Case
    {
        const char* what;
        QVFakeCloud::Answer answer;
    } cases[] = {
        {"dropped", QVFakeCloud::Drop()},
        {"hanging", QVFakeCloud::Hang()},
        {"not JSON", QVFakeCloud::Reply("Success\n[{\"id\":1,")},
        {"not an array", QVFakeCloud::Reply("Success\n{\"id\":1}")},
        {"an error", QVFakeCloud::Reply("Error: search is down")},
    };
    // Every round asks for page 1 again, because a failure moves nothing. The 40 rows, flag 1 and
    // page 1 are what the one good search left, so the user could simply press the button again.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        world.service->SetFault("/DNewSearch.php", c.answer);
        ASSERT_TRUE(Start());
        EXPECT_EQ(Results(), 40);
        EXPECT_EQ(Settings().GetInt(F_CS_MORE), 1);
        EXPECT_EQ(Settings().GetInt(F_CS_PAGE), 1);
        // Repeated errors within 5 seconds are only logged: each case starts afresh.
        QVCloudLogin::SetLastNetworkError(0);
    }
    // Asks for at least one message over all the cases, not one for each.
    EXPECT_FALSE(boxes.Messages().empty());
}

TEST_F(CloudSearchTest, AViewClosedBeforeItsReplyLeavesOnlyTheResults)
{
    ASSERT_NE(panel, nullptr);
    PutRows(40);
    world.service->SetFault("/DNewSearch.php",
                            QVFakeCloud::Slow("Success\n[{" + Row(77, "Late") + "}]", 600));
    // Called directly, since Start() would wait for the reply. The 600 ms delay leaves time to
    // close the view while the request is still under way.
    CloudSearch::CloudSearchStart(M_CLOUD_SEARCH_GO, *panel, Settings());
    ASSERT_TRUE(world.Doc().DoCloseCurTab(M_CLOSE_NO_SAVE, view, world.Doc().GetNotebook(), true));
    view = nullptr;
    panel = nullptr;
    PumpFor(20);
    ASSERT_TRUE(world.PollIdle());
    // The reply took the results; the settings it would have moved are gone with the panel.
    EXPECT_EQ(Results(), 1);
    QData stored(world.Db(), world.Table(RT_CLOUD_SEARCH_SETTINGS).TGetItem(0));
    EXPECT_EQ(stored.GetInt(F_CS_MORE), 0);
    // A new view searches as before.
    world.service->ClearFault("/DNewSearch.php");
    view = world.Doc().LaunchList(world.Db(), RT_CLOUD_SEARCH, false);
    ASSERT_NE(view, nullptr);
    panel = view->GetSearchDialog();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Results(), 40);
    EXPECT_EQ(Settings().GetInt(F_CS_MORE), 1);
}

TEST_F(CloudSearchTest, RowsTakeTheirCloudIdAndTheRatingText)
{
    ASSERT_NE(panel, nullptr);
    world.service->PutSearchRow(Row(901, "Rated", "4.5"));
    world.service->PutSearchRow(Row(902, "Unrated one"));
    ASSERT_TRUE(Start());
    // Both rows must be there before they are read by position; they are expected in the order in
    // which the service was given them.
    ASSERT_EQ(Results(), 2);
    QData results = world.Table(RT_CLOUD_SEARCH);
    QData first(world.Db(), results.TGetItem(0));
    QData second(world.Db(), results.TGetItem(1));
    EXPECT_EQ(first.GetInt(F_CLOUDID), 901);
    EXPECT_EQ(first.GetString(F_RECIPE_NAME), wxT("Rated"));
    EXPECT_EQ(first.GetString(F_CS_USER), wxT("brewer901"));
    EXPECT_EQ(first.GetInt(F_R_COMMENTCOUNT), 3);
    EXPECT_EQ(first.GetString(F_R_RATING), wxT("  4.5 ") + QGetRes()->GetString(S_CS_STARS));
    EXPECT_EQ(second.GetInt(F_CLOUDID), 902);
    EXPECT_EQ(second.GetString(F_R_RATING), QGetRes()->GetString(S_CS_UNRATED));
}

TEST_F(CloudSearchTest, TheSearchViewShowsItsPanelAndAPageOfHits)
{
    ASSERT_NE(panel, nullptr);
    // Forty rows make exactly one full page, so the button must offer more. Every third row, from
    // the first on, is unrated, and the colours run from 3 to 42, which gives the screenshot a mix
    // of texts and swatches.
    for (int i = 0; i < 40; ++i)
        world.service->PutSearchRow(
            Row(6000 + i, "Shared " + std::to_string(i), i % 3 ? "4.5" : "Unrated") +
            ",\"batchsize\":640,\"color\":" + std::to_string(3 + i));
    Settings().SetString(F_CS_TERM, wxT("shared"));
    panel->UpdateData(/*save=*/false);
    ASSERT_TRUE(Start());
    // Lets the list and the panel handle their pending events before they are checked and
    // captured.
    PumpFor(50);
    EXPECT_EQ(view->GetList()->GetItemCount(), 40);
    EXPECT_NE(panel->FindWindow(F_CS_TERM), nullptr);
    EXPECT_NE(panel->FindWindow(F_CS_TYPE), nullptr);
    EXPECT_NE(panel->FindWindow(F_CS_SORT), nullptr);
    EXPECT_EQ(ButtonLabel(), QGetRes()->GetString(S_CS_MORE));
    SaveScreenshot(GrabFrame(&world.shell.Frame()), wxT("cloud-search"));
}

// Zero, negative, empty and non-numeric texts count as unrated. The test is on the value and not
// on its rounded text: 0.04 is above zero and so gets stars, although it prints as 0.0.
TEST(CloudSearchTexts, RatingsReadAsStarsOrUnrated)
{
    CloudWorld world;
    world.Db();
    const wxString unrated = QGetRes()->GetString(S_CS_UNRATED);
    const wxString stars = QGetRes()->GetString(S_CS_STARS);
    struct Case
    {
        const wchar_t* in;
        wxString out;
    } cases[] = {
        {L"0", unrated},
        {L"-1", unrated},
        {L"Unrated", unrated},
        {L"", unrated},
        {L"4.5", wxT("  4.5 ") + stars},  // "%5.1f ": width 5, one decimal, a blank
        {L"3", wxT("  3.0 ") + stars},
        {L"0.04", wxT("  0.0 ") + stars},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.in);
        // Starts with a text that no case expects, so a conversion that leaves its output
        // untouched fails.
        wxString out = wxT("old");
        CloudSearch::ConvertRating(c.in, out);
        EXPECT_EQ(out, c.out);
    }
}

// Values of 1300 and up in the table carry a code, value / 100 - 10: 1800 gives 8. The icon is
// then 9752 plus the code, so 9760, and codes stop at 32, which gives 9784. Plain SRM values take
// 9770 plus half the value, capped at 30 SRM: 45 gives 9785.
TEST(CloudSearchTexts, ColourCodesNameShadesOrOddSrmValues)
{
    CloudWorld world;
    QDb* db = world.Db();
    // Set before any text is made, because the colour texts depend on the chosen unit.
    QGetOpt()->SetInt(O_UNIT_COLOR, QU_EBC);
    QData row(db, db->New(RT_CLOUD_SEARCH));
    // 9.5 SRM in EBC is 9.5 x 1.97 = 18.7; the field's own text with its label.
    row.SetDouble(F_R_EST_COLOR, 9.5);
    wxString beer;
    row.GetField(F_R_EST_COLOR, beer, 1);
    struct Case
    {
        double colour;
        wxString text;
        int icon;
    } cases[] = {
        {9.5, beer, I_STYLE_SRM8},      // 9770 + 9.5 / 2
        {45.0, wxEmptyString, 9785},    // beyond 30 SRM: the last beer swatch
        {1300.0, wxT("White3"), 9755},  // code 3
        {1800.0, wxT("Red3"), 9760},    // code 8: red shade 3
        {2000.0, wxT("Red5"), 9762},    // code 10: red shade 5
        {3000.0, wxEmptyString, 9772},  // code 20: SRM 2 x (20 - 18) + 1 = 5
        // A reply's colour beyond every swatch is the last one, code 32 (its code overflowed
        // the icon id); one that is no number is the palest beer.
        {2.1e11, wxEmptyString, 9784},
        {std::nan(""), wxEmptyString, I_STYLE_SRM0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.colour);
        row.SetDouble(F_R_EST_COLOR, c.colour);
        wxString text;
        CloudSearch::DisplayColorFunc(row, text);
        // An empty text in the table means that only the icon is checked for that case, not that
        // the text must be empty.
        if (!c.text.empty())
        {
            EXPECT_EQ(text, c.text);
        }
        EXPECT_EQ(CloudSearch::CloudSearchIconFunc(row), c.icon);
    }
    // SRM 5 in EBC (x 1.97 = 9.85) written without decimals, with the unit's label.
    row.SetDouble(F_R_EST_COLOR, 3000.0);
    wxString odd;
    CloudSearch::DisplayColorFunc(row, odd);
    // 9.85 rounds to 10 without decimals.
    EXPECT_EQ(odd, wxT("10 ") + QGetUnitLabel(QU_EBC));
    // An empty text here would have made the loop skip the text check of the 9.5 case, so it is
    // ruled out. The label shows that the EBC option was really in force.
    EXPECT_FALSE(beer.empty());
    EXPECT_NE(beer.Find(QGetUnitLabel(QU_EBC)), wxNOT_FOUND);
    row.Free();
}
}  // namespace
