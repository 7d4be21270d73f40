// Tests of synchronising cloud tables with the stand-in service: whole reloads of small tables,
// item-by-item merges in blocks of downloads, the check of one item before an edit, preloaded
// items, and the service's faults (dropped, malformed and hanging replies).
#include "CloudTestWorld.h"

#include "Cloud/QVCloudLogin.h"
#include "Cloud/QVCloudSync.h"
#include "Cloud/QVCloudTypes.h"
#include "QData.h"
#include "QResource.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "VCurl.h"

#include <wx/stopwatch.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
// Runs cloud synchronisation against a fake service and checks which requests go out and what is
// left in the local tables, in memory and in SQL. A typical test fills both sides, starts a sync
// and polls the document until the replies and the parked steps are done; only then do its checks
// hold. Items are paired by cloud id, and their time and uid decide whether one is downloaded
// again. The last suite repeats one undo check for three paths that free items. Items given this
// time on both sides count as unchanged.
const char* const kTime = "2026-12-01 10:00:00";

class CloudSyncTest : public testing::Test
{
protected:
    CloudSyncTest()
    {
        // This error is static state and would carry over from an earlier test, so each test
        // starts from 0.
        QVCloudLogin::SetLastNetworkError(0);
        world.LogIn();
    }

    // `count` hops on the service and, with `local`, the same items stored locally.
    void Hops(int count, bool local)
    {
        for (int i = 0; i < count; ++i)
        {
            // Hop i has cloud id 100 + i, so twelve hops cover 100 to 111. Tests below pick single
            // items by these ids.
            const int id = 100 + i;
            const std::string name = "Hop " + std::to_string(i);
            // Id, uid 7 and time equal those of the local copy, so a pair is in step until a test
            // changes one side.
            world.service->PutItem(1, {id, 7, kTime, "\"Name\":\"" + name + "\""});
            if (local)
                world.AddCloudItem(T_CLOUD_HOPS, HOP_NAME, wxString::FromUTF8(name), id, 7,
                                   wxString::FromUTF8(kTime));
        }
    }
    void Sync(int tableId)
    {
        QData table = world.Table(tableId);
        // This only starts the sync. Callers must poll before they look at the tables.
        QVCloudSync::StartCloudSync(world.Doc(), table, table.TGetType(), tableId,
                                    OnlineType(tableId));
    }

    CloudWorld world;
    QVMessageRecorder boxes;
    // A handle on the live table, not a snapshot: its size is read again after each sync.
    QData hops = world.Table(T_CLOUD_HOPS);
};

TEST_F(CloudSyncTest, TenHopsAreReloadedWholeAndElevenMerged)
{
    // Ten items are still few enough for a whole reload; the eleventh, added below, tips the
    // choice to a merge.
    Hops(10, /*local=*/true);
    Sync(T_CLOUD_HOPS);
    ASSERT_TRUE(world.PollIdle());
    EXPECT_EQ(world.RequestsTo("/DGetData.php"), 1u);
    EXPECT_EQ(world.RequestsTo("/DSync.php"), 0u);
    EXPECT_EQ(hops.TGetSize(), 10);
    EXPECT_EQ(world.SqlRows(T_CLOUD_HOPS), 10);

    // Only the service gets these: the first ten are already stored locally and would be doubled.
    Hops(11, /*local=*/false);
    world.AddCloudItem(T_CLOUD_HOPS, HOP_NAME, wxT("Hop 10"), 110, 7, wxT("2026-12-01 10:00:00"));
    Sync(T_CLOUD_HOPS);
    ASSERT_TRUE(world.PollIdle());
    EXPECT_EQ(world.RequestsTo("/DSync.php"), 1u);
    EXPECT_EQ(world.cloud.Requests().back().path, "/DSync.php");  // equal times: no download
    EXPECT_EQ(world.RequestsTo("/DNewGetItem.php"), 0u);
}

TEST_F(CloudSyncTest, RecipesShoppingListAndInventoryAreAlwaysMerged)
{
    // Their tables are small, yet each asks for the list of ids, never for the whole table.
    QData recipes = world.Table(T_CLOUD_RECIPES);
    QVCloudSync::StartCloudSync(world.Doc(), recipes, RT_RECIPE, T_CLOUD_RECIPES, 40);
    // The hops table is passed for the shopping list and the inventory as well, so the ids given
    // beside it must be what selects the merge.
    QVCloudSync::StartCloudSync(world.Doc(), hops, RT_HOPS, T_CLOUD_SHOPPING, 31);
    QVCloudSync::StartCloudSync(world.Doc(), hops, RT_HOPS, T_CLOUD_INVENTORY, 30);
    ASSERT_TRUE(world.PollIdle());
    EXPECT_EQ(world.RequestsTo("/DSync.php"), 3u);
    EXPECT_EQ(world.RequestsTo("/DGetData.php"), 0u);
}

TEST_F(CloudSyncTest, TwentyThreeNewEntriesAreDownloadedInBlocksOfTenTenAndThree)
{
    Hops(23, /*local=*/false);
    QData list(world.Db(), world.Db()->NewTable(M_CLOUD_SYNC, M_CLOUD_SYNC, nullptr, true, 32));
    for (int i = 0; i < 23; ++i)
    {
        QData entry(world.Db(), world.Db()->New(M_CLOUD_SYNC));
        entry.SetInt(F_CLOUDID, 100 + i);
        // This field holds the item's uid, the 7 that Hops gives each item.
        entry.SetInt(F_CLOUD_STATE, 7);
        list.BaseTAdd(entry.GetId());
    }
    QVCloudSync::SmartSync(world.Doc(), list, hops, nullptr);
    // The list can go at once, while downloads are still out: the parked blocks do not need it.
    list.Free();
    // 23 entries make two full blocks and a rest of 3. Both kinds are logged before any poll, so
    // SmartSync itself sends them all.
    EXPECT_EQ(world.LogCount(wxT("NEW: Executing block of 10 items")), 2);
    EXPECT_EQ(world.LogCount(wxT("Finalize: Executing remaining 3 items")), 1);
    // Both conditions are needed, as the last item may be stored before its block's step has gone.
    ASSERT_TRUE(
        world.Poll([&] { return hops.TGetSize() == 23 && !world.Doc().GetParkedStepCount(); }));
    // Blocks only group the downloads; each item still has its own request.
    EXPECT_EQ(world.RequestsTo("/DNewGetItem.php"), 23u);
    EXPECT_EQ(world.SqlRows(T_CLOUD_HOPS), 23);
    // Id 122 is 100 + 22, the last item of the last, short block.
    EXPECT_EQ(QData(world.Db(), world.FindByCloudId(T_CLOUD_HOPS, 122)).GetString(HOP_NAME),
              wxT("Hop 22"));
}

TEST_F(CloudSyncTest, AnEmptyServerListRemovesTheCloudItemsAndKeepsTheOneWithoutACloudId)
{
    // More than ten, so the sync merges and does not reload the table whole.
    Hops(12, /*local=*/true);
    // Cloud id 0 marks an item that the service has not seen yet, so its absence from the list is
    // no reason to remove it.
    const int pending = world.AddCloudItem(T_CLOUD_HOPS, HOP_NAME, wxT("Not uploaded yet"), 0, 0,
                                           wxT("2026-12-01 10:00:00"));
    for (int i = 0; i < 12; ++i)
        world.service->RemoveItem(1, 100 + i);
    const size_t before = world.cloud.RequestCount();
    Sync(T_CLOUD_HOPS);
    ASSERT_TRUE(world.PollIdle());
    EXPECT_EQ(world.cloud.RequestCount(), before + 1);  // the list, and no download
    ASSERT_EQ(hops.TGetSize(), 1);
    EXPECT_EQ(hops.TGetItem(0), pending);
    EXPECT_EQ(world.SqlRows(T_CLOUD_HOPS), 1);
}

TEST_F(CloudSyncTest, ChangedTimesAndAnotherUidAreDownloadedAgain)
{
    Hops(12, /*local=*/true);
    // Same uid but a later time: this one is updated in place.
    world.service->PutItem(1, {103, 7, "2026-12-03 11:00:00", "\"Name\":\"Hop 3 changed\""});
    // Same cloud id, another uid: the local item goes and the service's comes as a new one.
    world.service->PutItem(1, {104, 8, kTime, "\"Name\":\"Hop 4 of another\""});
    // The key is taken before the sync; reading the new name through it afterwards shows that the
    // record was kept, not replaced.
    const int changed = world.FindByCloudId(T_CLOUD_HOPS, 103);
    Sync(T_CLOUD_HOPS);
    ASSERT_TRUE(world.Poll(
        [&] {
            // Two downloads, for 103 and 104; the other ten items have equal times and uids.
            return world.RequestsTo("/DNewGetItem.php") == 2 && !world.Doc().GetParkedStepCount();
        }));
    ASSERT_TRUE(world.PollIdle());
    EXPECT_EQ(QData(world.Db(), changed).GetString(HOP_NAME), wxT("Hop 3 changed"));
    const int replaced = world.FindByCloudId(T_CLOUD_HOPS, 104);
    ASSERT_NE(replaced, 0);
    EXPECT_EQ(QData(world.Db(), replaced).GetInt(F_CLOUD_STATE), 8);
    // One item removed and one added leaves twelve.
    EXPECT_EQ(hops.TGetSize(), 12);
}

TEST_F(CloudSyncTest, ADroppedOrMalformedListIsReportedAndTheTableStaysAsItWas)
{
    Hops(12, /*local=*/true);
    const struct
    {
        const char* what;
        QVFakeCloud::Answer answer;
    } faults[] = {{"dropped", QVFakeCloud::Drop()},
                  {"malformed", QVFakeCloud::Reply("Success\n[{\"id\":1,")},
                  {"no array", QVFakeCloud::Reply("Success\n{\"id\":1}")}};
    for (const auto& fault : faults)
    {
        SCOPED_TRACE(fault.what);
        // Cleared in each round because each fault has to show a box of its own.
        QVCloudLogin::SetLastNetworkError(0);
        const size_t shown = boxes.Messages().size();
        world.service->SetFault("/DSync.php", fault.answer);
        Sync(T_CLOUD_HOPS);
        ASSERT_TRUE(world.PollIdle());
        EXPECT_EQ(boxes.Messages().size(), shown + 1);
        // An unreadable list must not pass for an empty one, which would have removed all twelve
        // items.
        EXPECT_EQ(hops.TGetSize(), 12);
        EXPECT_EQ(world.SqlRows(T_CLOUD_HOPS), 12);
    }
    EXPECT_EQ(world.RequestsTo("/DNewGetItem.php"), 0u);
}

TEST_F(CloudSyncTest, AHangingSyncNeverStallsThePollAndFailsAtTheStallLimit)
{
    Hops(12, /*local=*/true);
    world.service->SetFault("/DSync.php", QVFakeCloud::Hang());
    Sync(T_CLOUD_HOPS);
    // Another table is reloaded meanwhile: its reply is completed while the list still hangs.
    world.service->PutItem(2, {900, 7, kTime, "\"Name\":\"Maris Otter\""});
    QData grain = world.Table(T_CLOUD_GRAIN);
    // The local grain table is empty, so it is reloaded whole through another path that the fault
    // does not touch.
    QVCloudSync::StartCloudSync(world.Doc(), grain, RT_GRAIN, T_CLOUD_GRAIN, 2);
    ASSERT_TRUE(world.Poll([&] { return grain.TGetSize() == 1; }));
    // No box yet, so the hops sync is still waiting when the grain arrives.
    EXPECT_EQ(boxes.Messages().size(), 0u);
    // The longer limit leaves room for the client's own stall limit to end the hanging request.
    ASSERT_TRUE(world.PollIdle(15000));
    EXPECT_EQ(boxes.Messages().size(), 1u);
    EXPECT_NE(world.shell.Log().Find(wxT("caller= CloudSyncCallback:ProcessSuccess")), wxNOT_FOUND);
    EXPECT_EQ(hops.TGetSize(), 12);
}

TEST_F(CloudSyncTest, CheckSyncAsksForTheTimeAndDownloadsOnlyAChangedItem)
{
    Hops(1, /*local=*/true);
    QData item(world.Db(), world.FindByCloudId(T_CLOUD_HOPS, 100));
    size_t before = world.cloud.RequestCount();
    // CheckSync waits for the answer itself, so no poll stands between the call and the checks.
    EXPECT_TRUE(QVCloudSync::CheckSync(world.Doc(), hops, item, 1));
    EXPECT_EQ(world.cloud.RequestCount(), before + 1);  // /DGetMod.php; equal time
    EXPECT_EQ(world.cloud.Requests().back().path, "/DGetMod.php");

    world.service->PutItem(1, {100, 7, "2026-12-04 12:00:00", "\"Name\":\"Hop 0 new\""});
    EXPECT_TRUE(QVCloudSync::CheckSync(world.Doc(), hops, item, 1));
    // The same handle shows the new name, so the record was updated in place.
    EXPECT_EQ(item.GetString(HOP_NAME), wxT("Hop 0 new"));  // downloaded at once
    EXPECT_EQ(world.Doc().GetParkedStepCount(), 0u);

    // Offline: true at once, nothing asked.
    world.Doc().GetCurl()->SetConnected(false);
    before = world.cloud.RequestCount();
    EXPECT_TRUE(QVCloudSync::CheckSync(world.Doc(), hops, item, 1));
    EXPECT_EQ(world.cloud.RequestCount(), before);
}

TEST_F(CloudSyncTest, GetCloudModIsFalseForAHangingOrUnparsableReply)
{
    Hops(1, /*local=*/true);
    QData item(world.Db(), world.FindByCloudId(T_CLOUD_HOPS, 100));
    wxDateTime date;
    EXPECT_TRUE(QVCloudSync::GetCloudMod(world.Doc(), hops, item, date));
    EXPECT_EQ(date.Format(wxT("%Y-%m-%d %H:%M:%S")), wxString::FromUTF8(kTime));
    // The reply starts with "Success" but its JSON breaks off, so the failure comes from parsing
    // and not from the status line.
    world.service->SetFault("/DGetMod.php", QVFakeCloud::Reply("Success\n[{\"mtime\":"));
    EXPECT_FALSE(QVCloudSync::GetCloudMod(world.Doc(), hops, item, date));
    EXPECT_EQ(boxes.Messages().size(), 1u);
    world.service->SetFault("/DGetMod.php", QVFakeCloud::Hang());
    EXPECT_FALSE(QVCloudSync::GetCloudMod(world.Doc(), hops, item, date));
}

TEST_F(CloudSyncTest, PreloadedItemsAreNotDeletedAndTheirNamesShowAsText)
{
    // A uid of 0 marks a preloaded item; the one called Own has uid 7 and may be deleted.
    const int a = world.AddCloudItem(T_CLOUD_HOPS, HOP_NAME, wxT("A"), 1, 0, wxT("2026-12-01"));
    const int b =
        world.AddCloudItem(T_CLOUD_HOPS, HOP_NAME, wxT("<b>B</b>"), 2, 0, wxT("2026-12-01"));
    const int own = world.AddCloudItem(T_CLOUD_HOPS, HOP_NAME, wxT("Own"), 3, 7, wxT("2026-12-01"));
    wxArrayInt ids;
    ids.Add(own);
    EXPECT_TRUE(QVCloudSync::CloudDeleteCheck(world.Doc(), ids));
    EXPECT_TRUE(boxes.Messages().empty());
    ids.Add(a);
    ids.Add(b);
    // One preloaded item would be enough to refuse the whole list. The box names just the
    // preloaded ones, so Own is missing from it.
    EXPECT_FALSE(QVCloudSync::CloudDeleteCheck(world.Doc(), ids));
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].text,
              QGetRes()->GetString(S_PRELOADED_NO_DELETE) + wxT("A, &lt;b&gt;B&lt;/b&gt;"));
}

TEST_F(CloudSyncTest, ClosingWithBlocksOutstandingLeavesNothingBehind)
{
    Hops(15, /*local=*/false);
    world.service->SetFault("/DNewGetItem.php", QVFakeCloud::Hang());
    QData list(world.Db(), world.Db()->NewTable(M_CLOUD_SYNC, M_CLOUD_SYNC, nullptr, true, 32));
    for (int i = 0; i < 15; ++i)
    {
        QData entry(world.Db(), world.Db()->New(M_CLOUD_SYNC));
        entry.SetInt(F_CLOUDID, 100 + i);
        list.BaseTAdd(entry.GetId());
    }
    QVCloudSync::SmartSync(world.Doc(), list, hops, nullptr);
    list.Free();
    EXPECT_EQ(world.Doc().GetParkedStepCount(), 2u);  // blocks of 10 and 5, waiting
    // All 15 requests must have reached the service before closing, or nothing would be
    // outstanding.
    ASSERT_TRUE(world.cloud.WaitForRequests(15));
    world.shell.EndDocument();  // the client stops first, then the parked blocks go
}

// The DISABLED_ prefix makes GoogleTest skip this unless disabled tests are asked for.
TEST_F(CloudSyncTest, DISABLED_BenchmarkMergeOfAThousandHops)
{
    // 1,000 cloud hops, 500 changed on the service and 100 new ones.
    Hops(1000, /*local=*/true);
    // Touches every second id, 100, 102 and so on up to 1098, so changed and unchanged items
    // alternate.
    for (int i = 0; i < 500; ++i)
        world.service->PutItem(1, {100 + 2 * i, 7, "2026-12-09 10:00:00", "\"Name\":\"Changed\""});
    // Ids from 5000 lie beyond the local range of 100 to 1099, so all of these are new.
    for (int i = 0; i < 100; ++i)
        world.service->PutItem(1, {5000 + i, 7, kTime, "\"Name\":\"New\""});
    const size_t before = world.cloud.RequestCount();
    wxStopWatch watch;
    Sync(T_CLOUD_HOPS);
    ASSERT_TRUE(world.Poll(
        [&] { return hops.TGetSize() == 1100 && !world.Doc().GetParkedStepCount(); }, 600000));
    const long ms = watch.Time();
    std::printf("Merge of 1000 hops (500 changed, 100 new): %ld ms to the last completion, %zu "
                "requests\n",
                ms, world.cloud.RequestCount() - before);
}

// The paths that free items of a cloud table under the undo steps.
enum class FreeingPath
{
    MERGE,       // the service no longer has the item
    WHOLE_LOAD,  // a small table is reloaded: every item with a cloud id is replaced
    NEW_USER     // a change of user empties the cloud tables
};

// Adds only the parameter to the sync fixture, so the test body below runs once for each path with
// a fresh world.
class CloudFreedItemsTest : public CloudSyncTest, public testing::WithParamInterface<FreeingPath>
{
};

// An edit of a hop is one undo step; once a path of the cloud client has freed that hop, the step
// is gone: undo touches no freed record and sends nothing.
TEST_P(CloudFreedItemsTest, StepsOnFreedItemsAreForgotten)
{
    const FreeingPath path = GetParam();
    // Twelve hops are merged and three reloaded whole, so the count alone steers the sync onto the
    // wanted path.
    Hops(path == FreeingPath::MERGE ? 12 : 3, /*local=*/true);
    QVDocument& doc = world.Doc();
    QDb* db = world.Db();
    const int hop = world.FindByCloudId(T_CLOUD_HOPS, 100);
    ASSERT_NE(hop, 0);
    // The edit is made on a clone, so the undo step has separate records for before and after.
    QData edited(db, QData(db, hop).Clone());
    edited.SetString(HOP_NAME, wxT("Hop 0, fresher"));
    ASSERT_TRUE(doc.Do(QUndoOp::NewEdit(db, hops.GetId(), hop, edited.GetId())));
    // Lets requests caused by the edit end first, so they cannot disturb the request count taken
    // later.
    ASSERT_TRUE(world.PollIdle());
    ASSERT_EQ(doc.GetUndoCount(), 1u);
    if (path == FreeingPath::NEW_USER)
        QVCloudLogin::EmptyCloudTables(doc);
    else
    {
        // The whole reload needs no removal: the service still has the hop, but the local record
        // is replaced by a new one.
        if (path == FreeingPath::MERGE)
            world.service->RemoveItem(1, 100);
        Sync(T_CLOUD_HOPS);
        ASSERT_TRUE(world.PollIdle());
    }
    // Without this the test would prove nothing, as the step may only vanish because its record is
    // gone.
    ASSERT_FALSE(db->IsValidKey(hop));
    EXPECT_EQ(doc.GetUndoCount(), 0u);
    const size_t requests = world.cloud.RequestCount();
    const int items = hops.TGetSize();
    // With no step left, undo must change neither the number of requests nor the size of the
    // table.
    doc.Undo();
    ASSERT_TRUE(world.PollIdle());
    EXPECT_EQ(world.cloud.RequestCount(), requests);
    EXPECT_EQ(hops.TGetSize(), items);
}

INSTANTIATE_TEST_SUITE_P(Paths, CloudFreedItemsTest,
                         testing::Values(FreeingPath::MERGE, FreeingPath::WHOLE_LOAD,
                                         FreeingPath::NEW_USER));
}  // namespace
