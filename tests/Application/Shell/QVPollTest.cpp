// Tests of the completion of network requests on the GUI thread: the document's fallback
// completion of a data operation's cloud request, which lets the step waiting for it go.
#include "ShellTestWorld.h"

#include "DbOp.h"
#include "DbTx.h"
#include "QData.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "VCurl.h"

#include <gtest/gtest.h>

namespace
{
bool g_completed = false;
bool RecordCompletion(QDocument*, VCurlRequest*)
{
    g_completed = true;
    return true;
}
}  // namespace

TEST(QVPollTest, WithoutACloudCompletionAReplyFailsItsStepSoTheStepIsFreed)
{
    ShellWorld world;
    QVDocument& doc = world.Document();
    QDb* db = doc.GetDb();
    QData hops(db, db->GetTopTable(RT_HOPS));
    // A step whose operation waits for its cloud request: the document parks it.
    QUndoOp* step = QUndoOp::NewInsert(db, hops.GetId(), db->New(RT_HOPS));
    DbOp* op = step->GetTx(0)->GetOp(0);
    op->SetCloudState(DBOP_CLOUD_OUTSTANDING);
    doc.DiscardStep(step);
    ASSERT_EQ(doc.GetParkedStepCount(), 1u);

    VPostData* form = new VPostData;
    form->SetType(1);
    VCurlRequest request(doc.GetCurl(), wxT("http://127.0.0.1/DNewPutData.php"), form, op);
    EXPECT_FALSE(QVDocument::DbOpCallback(&doc, &request));
    EXPECT_EQ(doc.GetParkedStepCount(), 0u);
    EXPECT_NE(world.Log().Find(wxT("DbOpCallback: no cloud completion in this build")),
              wxNOT_FOUND);

    // The cloud module's completion, once provided, is the one that runs.
    QVDocument::Hooks().dbOpCallback.Set(RecordCompletion);
    g_completed = false;
    EXPECT_TRUE(QVDocument::DbOpCallback(&doc, &request));
    EXPECT_TRUE(g_completed);
}
