// Tests of the completion of data operations' cloud requests: uploads take their cloud id, uid
// and time once every reply of their step is in, downloads become or refresh records, and a reply
// that outlives its record changes nothing.
#include "CloudTestWorld.h"

#include "Cloud/QVCloudComplete.h"
#include "Cloud/QVCloudLogin.h"
#include "Cloud/QVCloudSync.h"
#include "DbOp.h"
#include "DbTx.h"
#include "QData.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "VCurl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
class CloudCompleteTest : public testing::Test
{
protected:
    CloudCompleteTest()
    {
        QVCloudLogin::SetLastNetworkError(0);
        world.LogIn();
    }

    // A new hop, not yet in any table.
    int NewHop(const wxString& name)
    {
        QData hop(world.Db(), world.Db()->New(RT_HOPS));
        hop.SetString(HOP_NAME, name);
        return hop.GetId();
    }
    // Runs a step and gives it to the document, as the undo stack would when it drops it.
    void Run(QUndoOp* step)
    {
        ASSERT_TRUE(step->Do());
        world.Doc().DiscardStep(step);
    }

    CloudWorld world;
    QVMessageRecorder boxes;
    QData hops = world.Table(T_CLOUD_HOPS);
};

TEST_F(CloudCompleteTest, ThreeQueuedUploadsCompleteOnceInAnyReplyOrder)
{
    wxArrayInt records;
    for (const wchar_t* name : {L"Cascade", L"Saaz", L"Fuggle"})
        records.Add(NewHop(name));
    // The first reply comes last: the fake answers each request after its own delay.
    world.cloud.Script(QVFakeCloud::Slow("Success\n501\n7\n2026-12-02 09:00:00", 600));
    world.cloud.Script(QVFakeCloud::Slow("Success\n502\n7\n2026-12-02 09:00:01", 300));
    world.cloud.Script(QVFakeCloud::Reply("Success\n503\n7\n2026-12-02 09:00:02"));
    Run(QUndoOp::NewBulkInsert(world.Db(), hops.GetId(), records));
    ASSERT_TRUE(world.PollIdle());
    EXPECT_EQ(world.LogCount(wxT("CloudComplete: calling individual")), 1);
    EXPECT_EQ(world.Doc().GetParkedStepCount(), 0u);
    std::vector<int> ids;
    for (int record : records)
        ids.push_back(QData(world.Db(), record).GetInt(F_CLOUDID));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{501, 502, 503}));
}

TEST_F(CloudCompleteTest, AnUploadReplySetsCloudIdUidAndDateOnAnInsertAndOnlyTheDateOnAnEdit)
{
    const int hop = NewHop(wxT("Cascade"));
    world.cloud.Script(QVFakeCloud::Reply("Success\n1234\n56\n2026-12-05 08:00:00"));
    Run(QUndoOp::NewInsert(world.Db(), hops.GetId(), hop));
    ASSERT_TRUE(world.PollIdle());
    QData record(world.Db(), hop);
    EXPECT_EQ(record.GetInt(F_CLOUDID), 1234);
    EXPECT_EQ(record.GetInt(F_CLOUD_STATE), 56);
    wxDateTime modified;
    record.GetDate(F_MOD, modified);
    EXPECT_EQ(modified.Format(wxT("%Y-%m-%d %H:%M")), wxT("2026-12-05 08:00"));
    EXPECT_EQ(world.SqlText(T_CLOUD_HOPS, record.GetPermId(), "_CLOUDID_"), wxT("1234"));
    EXPECT_EQ(world.SqlText(T_CLOUD_HOPS, record.GetPermId(), "_CLOUD_STATE_"), wxT("56"));
    EXPECT_EQ(world.SqlText(T_CLOUD_HOPS, record.GetPermId(), "_MOD_"),
              wxString::Format(wxT("%lld"), static_cast<long long>(modified.GetTicks())));

    // An edit's reply changes the time only, whatever ids it names.
    QData values(world.Db(), record.Clone());
    values.SetString(HOP_NAME, wxT("Cascade 2027"));
    world.cloud.Script(QVFakeCloud::Reply("Success\n9999\n99\n2026-12-06 08:00:00"));
    Run(QUndoOp::NewEdit(world.Db(), hops.GetId(), hop, values.GetId()));
    ASSERT_TRUE(world.PollIdle());
    EXPECT_EQ(record.GetInt(F_CLOUDID), 1234);
    EXPECT_EQ(record.GetInt(F_CLOUD_STATE), 56);
    record.GetDate(F_MOD, modified);
    EXPECT_EQ(modified.Format(wxT("%Y-%m-%d %H:%M")), wxT("2026-12-06 08:00"));
}

TEST_F(CloudCompleteTest, AnUploadReplyWithoutItsDateLeavesTheCloudIdAtZero)
{
    const int hop = NewHop(wxT("Cascade"));
    world.cloud.Script(QVFakeCloud::Reply("Success\n1234\n56"));
    Run(QUndoOp::NewInsert(world.Db(), hops.GetId(), hop));
    ASSERT_TRUE(world.PollIdle());
    EXPECT_EQ(QData(world.Db(), hop).GetInt(F_CLOUDID), 0);
    EXPECT_EQ(world.LogCount(wxT("no date in the reply")), 1);
}

TEST_F(CloudCompleteTest, AFailedUploadIsReportedAndTheRecordStaysLocal)
{
    const int hop = NewHop(wxT("Cascade"));
    world.cloud.Script(QVFakeCloud::Reply("Error: quota exceeded"));
    Run(QUndoOp::NewInsert(world.Db(), hops.GetId(), hop));
    ASSERT_TRUE(world.PollIdle());
    EXPECT_EQ(QData(world.Db(), hop).GetInt(F_CLOUDID), 0);
    ASSERT_EQ(boxes.Messages().size(), 1u);  // the second report, within 5 s, is only logged
    EXPECT_NE(boxes.Messages()[0].text.Find(wxT("quota exceeded")), wxNOT_FOUND);
    EXPECT_EQ(world.LogCount(wxT("caller= CloudComplete:Has_Error")), 1);
    EXPECT_EQ(world.Doc().GetParkedStepCount(), 0u);
}

TEST_F(CloudCompleteTest, ADownloadIntoARecordReportsAnEmptyArrayAndChangesNothing)
{
    const int hop = world.AddCloudItem(T_CLOUD_HOPS, HOP_NAME, wxT("Cascade"), 11, 7,
                                       wxT("2026-12-01 10:00:00"));
    world.cloud.Script(QVFakeCloud::Reply("Success\n[]"));
    QUndoOp* block = new QUndoOp;
    DbTx* tx = new DbTx(world.Db(), block);
    block->Add(tx);
    tx->Add(DbOp::NewCloudUpdate(world.Db(), block, hops.GetId(), hop, 11, 7, /*atOnce=*/false));
    Run(block);
    ASSERT_TRUE(world.PollIdle());
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_NE(boxes.Messages()[0].text.Find(wxT("Problem parsing downloaded item")), wxNOT_FOUND);
    EXPECT_EQ(QData(world.Db(), hop).GetString(HOP_NAME), wxT("Cascade"));
    EXPECT_EQ(world.Doc().GetParkedStepCount(), 0u);  // a block without one good download goes
}

TEST_F(CloudCompleteTest, AReplyForARecordThatIsGoneChangesNothing)
{
    const int hop = NewHop(wxT("Cascade"));
    world.cloud.Script(QVFakeCloud::Slow("Success\n1234\n56\n2026-12-05 08:00:00", 300));
    Run(QUndoOp::NewInsert(world.Db(), hops.GetId(), hop));
    // A synchronisation takes the record away before the reply arrives; a new record may take
    // its id.
    ASSERT_TRUE(hops.TDeleteId(hop));
    QData other(world.Db(), world.Db()->New(RT_GRAIN));
    ASSERT_TRUE(world.PollIdle());
    EXPECT_EQ(other.GetInt(F_CLOUDID), 0);
    for (int i = 0; i < hops.TGetSize(); ++i)
        EXPECT_EQ(QData(world.Db(), hops.TGetItem(i)).GetInt(F_CLOUDID), 0);
    other.Free();
}

// A folder uploaded without a completion of its own (undoing its delete puts it back that way)
// takes its cloud id at once, in memory and in its stored row: after a restart it is still the
// uploaded folder, found by that id.
TEST_F(CloudCompleteTest, AFolderSentAtOnceKeepsItsCloudIdAfterARestart)
{
    QDb* db = world.Db();
    QData folders = world.Table(RT_CLOUD_FOLDER);
    QData folder(db, db->New(RT_FOLDER));
    folder.SetString(FOLDER_NAME, wxT("Ales"));
    world.cloud.Script(QVFakeCloud::Reply("Success\n777\n7\n2026-12-05 08:00:00"));
    Run(QUndoOp::NewInsert(db, folders.GetId(), folder.GetId()));
    EXPECT_EQ(folder.GetInt(F_CLOUDID), 777);
    EXPECT_EQ(world.SqlText(RT_CLOUD_FOLDER, folder.GetPermId(), "_CLOUDID_"), wxT("777"));
    world.shell.EndDocument();
    EXPECT_NE(world.FindByCloudId(RT_CLOUD_FOLDER, 777), 0);
}
}  // namespace
