// Tests of the news and update notices against the stand-in service: what is sent, when a notice
// is shown (once the reply is back: nobody waits for it), the news count, and that a failed or
// hanging request shows nothing.
#include "CloudTestWorld.h"

#include "Cloud/QVCloudNews.h"
#include "QOpts.h"
#include "QResource.h"
#include "QVResIds.h"
#include "VCurl.h"

#include <gtest/gtest.h>

namespace
{
// Drives the document's news and update requests against a fake service and checks the fields
// sent, the message boxes shown and the stored news count. The two helpers that start a request
// also poll until the client is idle, so boxes and options can be read as soon as they return.
// Requests and boxes pile up over a whole test, so later checks take the latest request of a path
// or compare with a count taken before.
class CloudNewsTest : public testing::Test
{
protected:
    QVFakeCloud::Request LastTo(const std::string& path)
    {
        // Overwritten at each match, so the latest request to the path wins. A path that was not
        // asked gives a default-built Request, not a failure.
        QVFakeCloud::Request last;
        for (const QVFakeCloud::Request& request : world.cloud.Requests())
            if (request.path == path)
                last = request;
        return last;
    }
    // Keeps the order of the fields, so comparing the result with a list checks order and
    // completeness at once: an extra or missing name fails.
    static std::vector<std::string> Names(const QVFakeCloud::Request& request)
    {
        std::vector<std::string> names;
        for (const auto& field : request.fields)
            names.push_back(field.first);
        return names;
    }

    // Queued, then completed through the document's poll.
    bool GetNews()
    {
        // Tells whether a request went out, not whether news was shown: the reply "ok" still gives
        // true.
        const bool sent = world.Doc().DoGetNews();
        EXPECT_TRUE(world.PollIdle());
        return sent;
    }
    bool CheckUpdates(bool asked)
    {
        const bool sent = world.Doc().DoCheckUpdates(asked);
        EXPECT_TRUE(world.PollIdle());
        return sent;
    }

    // Must stay above client, whose initialiser calls world.Doc().
    CloudWorld world;
    QVMessageRecorder boxes;
    VCurl* client = world.Doc().GetCurl();
};

TEST_F(CloudNewsTest, NewsOfTwoCharactersOrFewerShowNothingAndLongerNewsCount)
{
    // Starting at 3 instead of 0 lets a reset show as well as an increment.
    world.shell.Opts().SetInt(O_NEWS_COUNT, 3);
    // Lengths 0, 2 and 2, so two of the replies sit right on the limit.
    for (const char* nothing : {"", "\r\n", "ok"})
    {
        SCOPED_TRACE(nothing);
        world.service->SetNews(nothing);
        EXPECT_TRUE(GetNews());
        EXPECT_TRUE(boxes.Messages().empty());
        EXPECT_EQ(world.shell.Opts().GetInt(O_NEWS_COUNT), 3);
    }
    const QVFakeCloud::Request first = LastTo("/DGetNews.php");
    EXPECT_EQ(Names(first), (std::vector<std::string>{"newscount", "date", "computer", "version"}));
    EXPECT_EQ(first.Field("newscount"), "3");
    EXPECT_EQ(first.Field("date"), "");  // option 8085 never set
    EXPECT_EQ(first.Field("computer"), "Ubuntu");
    EXPECT_EQ(first.Field("version"), "4_00_020");

    world.service->SetNews("<p>Brew day <b>on Saturday</b></p><script>x()</script>");
    EXPECT_TRUE(GetNews());
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].title, wxT("QuillVane News"));
    // The script element goes together with its content, while the p and b tags stay.
    EXPECT_EQ(boxes.Messages()[0].text, wxT("<p>Brew day <b>on Saturday</b></p>"));
    EXPECT_EQ(world.shell.Opts().GetInt(O_NEWS_COUNT), 4);
    EXPECT_TRUE(GetNews());
    // The count is sent as it stood before the reply: the first shown news made it 4, this request
    // carries 4, and its own reply makes it 5.
    EXPECT_EQ(LastTo("/DGetNews.php").Field("newscount"), "4");
    EXPECT_EQ(world.shell.Opts().GetInt(O_NEWS_COUNT), 5);
}

TEST_F(CloudNewsTest, OfflineNoNewsIsShownAndTheCountStays)
{
    world.service->SetNews("<p>Big news</p>");
    // The ping must fail too, or a good answer to it could put the client back online.
    world.service->SetFault("/ping.php", QVFakeCloud::Reply("Error: down for maintenance"));
    client->SetConnected(false);
    EXPECT_FALSE(GetNews());
    EXPECT_FALSE(CheckUpdates(/*asked=*/true));
    EXPECT_TRUE(boxes.Messages().empty());
    EXPECT_EQ(world.shell.Opts().GetInt(O_NEWS_COUNT), 0);
    EXPECT_EQ(world.RequestsTo("/DGetNews.php"), 0u);
    EXPECT_EQ(world.RequestsTo("/DCheckUpdate.php"), 0u);
}

TEST_F(CloudNewsTest, OnlyExactlyOkIsUpToDateAndItIsToldOnlyWhenAsked)
{
    struct UpdateCase
    {
        const char* reply;
        bool asked;
        const wchar_t* title;  // null: nothing shown
        const wchar_t* text;
    };
    // Kept in a variable because the first case stores a pointer into its text, which must outlive
    // the table.
    const wxString upToDate = QGetRes()->GetString(S_UP_TO_DATE);
    const UpdateCase cases[] = {
        {"Ok", true, L"QuillVane", upToDate.wc_str()},
        {"Ok", false, nullptr, nullptr},
        {"ok", false, L"QuillVane Updates", L"ok"},
        {"Ok\n", true, L"QuillVane Updates", L"Ok\n"},
        {"<h3>Version 4.1</h3><a href=\"https://get.example/\" onclick=\"x()\">Get it</a>", false,
         L"QuillVane Updates", L"<h3>Version 4.1</h3><a href=\"https://get.example/\">Get it</a>"},
    };
    for (const UpdateCase& c : cases)
    {
        SCOPED_TRACE(c.reply);
        const size_t before = boxes.Messages().size();
        world.service->SetUpdate(c.reply);
        EXPECT_TRUE(CheckUpdates(c.asked));
        if (!c.title)
        {
            EXPECT_EQ(boxes.Messages().size(), before);
            // Leaves before the null title and text are turned into strings.
            continue;
        }
        ASSERT_EQ(boxes.Messages().size(), before + 1);
        EXPECT_EQ(boxes.Messages().back().title, wxString(c.title));
        // The plain box escapes its text; the notice is shown as the allow-list left it.
        EXPECT_NE(boxes.Messages().back().text.Find(wxString(c.text)), wxNOT_FOUND);
    }
    const QVFakeCloud::Request last = LastTo("/DCheckUpdate.php");
    EXPECT_EQ(Names(last), (std::vector<std::string>{"date", "computer", "version"}));
    // A field that was not sent reads as an empty string.
    EXPECT_EQ(last.Field("uname"), "");
}

TEST_F(CloudNewsTest, AHangingUpdateCheckKeepsNothingWaitingAndShowsNothing)
{
    client->SetConnected(true);
    world.service->SetFault("/DCheckUpdate.php", QVFakeCloud::Hang());
    const size_t before = world.cloud.RequestCount();
    EXPECT_TRUE(world.Doc().DoCheckUpdates(/*asked=*/true));
    // Back at once, the request still out.
    ASSERT_TRUE(world.cloud.WaitForRequests(before + 1));
    // The service has the request but nothing has finished, so the true above cannot come from a
    // reply.
    EXPECT_FALSE(client->PeekFinished());
    EXPECT_TRUE(world.PollIdle());  // the world's 2 s stall limit ends it
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST_F(CloudNewsTest, TheCheckForUpdatesCommandTellsUpToDate)
{
    wxCommandEvent event(wxEVT_MENU, M_CHECK_UPDATES);
    // No update reply is set here, so the test relies on the fake's default one. The menu command
    // counts as asking, hence a box even when up to date.
    EXPECT_TRUE(
        world.Doc().OnNavCommand(nullptr, event, M_CHECK_UPDATES, nullptr, /*modifiers=*/0));
    EXPECT_TRUE(world.PollIdle());
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_NE(boxes.Messages()[0].text.Find(wxT("up to date")), wxNOT_FOUND);
}
}  // namespace
