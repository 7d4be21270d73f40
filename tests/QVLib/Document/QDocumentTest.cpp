// Tests of the base document and of the cloud requests of data operations, against the loopback
// stand-in of the cloud service: the document of these tests completes finished requests the way
// the application's document does, records what its archive hook is given, and keeps views of
// its own through the view functions.
#include "DbOp.h"
#include "DbTx.h"
#include "QDocument.h"
#include "QReports.h"
#include "QUndoOp.h"
#include "QVFakeCloud.h"
#include "SqlTestTypes.h"
#include "VCurl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

class QDocTestDocument : public QDocument
{
public:
    std::vector<std::pair<wxString, int>> archived;  // record name, reason

    void DoArchiveData(QData& record, int reason) override
    {
        archived.emplace_back(record.GetString(record.GetNameFieldId()), reason);
    }

    // What the application's completion of data operations starts with: each finished request's
    // reply goes to its operation, and parked steps that are now complete are let go.
    int CompleteFinished(size_t expected)
    {
        auto end =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(QV_TEST_PATIENCE_MS);
        size_t done = 0;
        while (done < expected && std::chrono::steady_clock::now() < end)
        {
            if (!GetCurl()->PeekFinished())
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            VCurlRequest* request = GetCurl()->GetFinished();
            DbOp* op = static_cast<DbOp*>(request->GetUserData());
            wxString text;
            int rc = VCurl::ProcessSuccess(request, text);
            op->SetCloudState(rc == 0 ? DBOP_CLOUD_DONE : DBOP_CLOUD_FAILED);
            op->SetReply(text);
            delete request;
            ++done;
        }
        return ReleaseParkedSteps();
    }
};

class QDocumentCloudTest : public testing::Test
{
protected:
    QVFakeCloud m_cloud;
    wxString m_previousBase;
    QVTempDir m_dir;
    std::unique_ptr<QDocTestDocument> m_doc;

    void SetUp() override
    {
        ASSERT_TRUE(m_cloud.IsListening());
        m_previousBase = VCurl::GetBaseAddress();
        VCurl::SetBaseAddress(m_cloud.BaseAddress());
        m_doc.reset(new QDocTestDocument());
        m_doc->GetCurl()->SetLogin(wxT("brewer"), wxT("secret"));
        m_doc->GetCurl()->SetConnected(true);
        QDb& db = *m_doc->GetDb();
        SqlTestGrainType(db, /*later=*/false);
        SqlTestFolderTypes(db);
        static const int tables[] = {CLOUD_GRAIN_TABLE, FOLDER_TABLE, GRAIN_TABLE, -1};
        static const int types[] = {GRAIN_TYPE, FOLDER_TYPE, GRAIN_TYPE};
        QResTextLookup previous = QSetResTextLookup(&TableName);
        ASSERT_TRUE(db.OpenAndLoadSql(m_dir.File(wxT("Cloud.sqlite")), tables, types, nullptr));
        QSetResTextLookup(previous);
        static const int cloud[] = {CLOUD_GRAIN_TABLE, FOLDER_TABLE, -1};
        db.SetCloudTables(cloud);
    }
    void TearDown() override
    {
        m_doc.reset();
        VCurl::SetBaseAddress(m_previousBase);
    }
    static bool TableName(int id, QResTextKind kind, wxString& out)
    {
        out = id == CLOUD_GRAIN_TABLE ? wxT("CloudGrain")
              : id == FOLDER_TABLE    ? wxT("Folder")
              : id == GRAIN_TABLE     ? wxT("Grain")
                                      : wxT("");
        return !out.empty();
    }
    QDb* Db() { return m_doc->GetDb(); }
    int Table(int tableId) { return Db()->GetTopTable(tableId); }
    int NewGrain(const wxString& name)
    {
        QData grain(*Db(), *Db()->GetSchema(GRAIN_TYPE));
        grain.SetString(GRAIN_NAME, name);
        grain.SetDouble(GRAIN_AMOUNT, 5.5);
        return grain.GetId();
    }
    QVFakeCloud::Request LastRequest(size_t count)
    {
        EXPECT_TRUE(m_cloud.WaitForRequests(count));
        std::vector<QVFakeCloud::Request> requests = m_cloud.Requests();
        return requests.empty() ? QVFakeCloud::Request() : requests.back();
    }
};

TEST_F(QDocumentCloudTest, InsertDeleteAndUndoSendTheirRequests)
{
    int id = NewGrain(wxT("Cascade & Co"));
    std::unique_ptr<QUndoOp> step(QUndoOp::NewInsert(Db(), Table(CLOUD_GRAIN_TABLE), id));
    ASSERT_TRUE(step->Do());
    DbOp* op = step->GetTx(0)->GetOp(0);
    EXPECT_EQ(op->GetCloudState(), DBOP_CLOUD_OUTSTANDING);
    EXPECT_FALSE(step->IsCloudComplete());
    QVFakeCloud::Request put = LastRequest(1);
    EXPECT_EQ(put.path, "/DNewPutData.php");
    EXPECT_EQ(put.Field("type"), std::to_string(GRAIN_TYPE));  // no table of codes installed
    EXPECT_EQ(put.Field("dataid"), "0");
    EXPECT_NE(put.Field("json").find("Cascade &amp; Co"), std::string::npos);
    EXPECT_EQ(put.Field("uname"), "brewer");
    m_doc->CompleteFinished(1);
    EXPECT_TRUE(step->IsCloudComplete());

    // The record got its cloud id from the completion; deleting it sends that id.
    QData(Db(), id).SetInt(F_CLOUDID, 4242);
    std::unique_ptr<QUndoOp> del(QUndoOp::NewDelete(Db(), Table(CLOUD_GRAIN_TABLE), id));
    ASSERT_TRUE(del->Do());
    QVFakeCloud::Request gone = LastRequest(2);
    EXPECT_EQ(gone.path, "/DNewDeleteData.php");
    EXPECT_EQ(gone.Field("dataid"), "4242");
    m_doc->CompleteFinished(1);

    // Undoing the delete uploads the record again as a new item.
    ASSERT_TRUE(del->Undo());
    QVFakeCloud::Request back = LastRequest(3);
    EXPECT_EQ(back.path, "/DNewPutData.php");
    EXPECT_EQ(back.Field("dataid"), "0");
    m_doc->CompleteFinished(1);
}

TEST_F(QDocumentCloudTest, LocalTablesSendNothing)
{
    int id = NewGrain(wxT("Local"));
    QData(Db(), id).SetInt(F_CLOUDID, 99);
    std::unique_ptr<QUndoOp> step(QUndoOp::NewInsert(Db(), Table(GRAIN_TABLE), id));
    ASSERT_TRUE(step->Do());
    EXPECT_EQ(QData(Db(), id).GetInt(F_CLOUDID), 0);
    EXPECT_EQ(step->GetTx(0)->GetOp(0)->GetCloudState(), DBOP_CLOUD_NONE);
    EXPECT_TRUE(step->IsCloudComplete());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(m_cloud.RequestCount(), 0u);
}

TEST_F(QDocumentCloudTest, EditUploadsTheNewValuesUnderTheCloudId)
{
    int id = NewGrain(wxT("Saaz"));
    std::unique_ptr<QUndoOp> insert(QUndoOp::NewInsert(Db(), Table(CLOUD_GRAIN_TABLE), id));
    ASSERT_TRUE(insert->Do());
    m_doc->CompleteFinished(1);
    QData(Db(), id).SetInt(F_CLOUDID, 777);
    QData values(Db(), QData(Db(), id).Clone());
    values.SetString(GRAIN_NAME, wxT("Saaz 2024"));
    std::unique_ptr<QUndoOp> edit(
        QUndoOp::NewEdit(Db(), Table(CLOUD_GRAIN_TABLE), id, values.GetId()));
    ASSERT_TRUE(edit->Do());
    QVFakeCloud::Request put = LastRequest(2);
    EXPECT_EQ(put.path, "/DNewPutData.php");
    EXPECT_EQ(put.Field("dataid"), "777");
    EXPECT_NE(put.Field("json").find("Saaz 2024"), std::string::npos);
    EXPECT_EQ(QData(Db(), id).GetInt(F_CLOUDID), 777);
    m_doc->CompleteFinished(1);
}

TEST_F(QDocumentCloudTest, FetchesNameTheirItems)
{
    wxArrayInt ids;
    for (int id : {12, 15, 20})
        ids.Add(id);
    std::unique_ptr<QUndoOp> step(new QUndoOp());
    DbTx* tx = new DbTx(Db(), step.get());
    tx->Add(DbOp::NewCloudBulkInsert(Db(), step.get(), Table(CLOUD_GRAIN_TABLE), ids, 3,
                                     /*atOnce=*/false));
    step->Add(tx);
    ASSERT_TRUE(step->Do());
    QVFakeCloud::Request many = LastRequest(1);
    EXPECT_EQ(many.path, "/DNewGetItems.php");
    EXPECT_EQ(many.Field("dataid"), "12,15,20");
    EXPECT_EQ(many.Field("itemuid"), "3");
    EXPECT_EQ(many.Field("private"), "1");
    m_doc->CompleteFinished(1);

    // Fetched at once: Do follows the reply.
    m_cloud.Script(QVFakeCloud::Reply("Error: no such item"));
    std::unique_ptr<QUndoOp> now(new QUndoOp());
    DbTx* one = new DbTx(Db(), now.get());
    int target = NewGrain(wxT("Target"));
    one->Add(DbOp::NewCloudUpdate(Db(), now.get(), Table(CLOUD_GRAIN_TABLE), target, 31, 4,
                                  /*atOnce=*/true));
    now->Add(one);
    EXPECT_FALSE(now->Do());
    EXPECT_EQ(LastRequest(2).path, "/DNewGetItem.php");
    EXPECT_EQ(one->GetOp(0)->GetCloudState(), DBOP_CLOUD_FAILED);
    QData(Db(), target).Free();
}

TEST_F(QDocumentCloudTest, AFolderHasItsCloudIdBeforeDoReturns)
{
    m_cloud.SetResponder(
        [](const QVFakeCloud::Request& request)
        {
            return request.path == "/DNewPutData.php"
                       ? QVFakeCloud::Reply("Success\n5000\n77\n2024-05-01T10:30:00\n")
                       : QVFakeCloud::Reply("Success");
        });
    QData folder(*Db(), *Db()->GetSchema(FOLDER_TYPE));
    folder.SetString(FOLDER_NAME, wxT("Lagers"));
    std::unique_ptr<QUndoOp> step(QUndoOp::NewInsert(Db(), Table(FOLDER_TABLE), folder.GetId()));
    EXPECT_TRUE(step->GetTx(0)->GetOp(0)->IsAtOnce());
    ASSERT_TRUE(step->Do());
    EXPECT_EQ(m_cloud.RequestCount(), 1u);
    EXPECT_EQ(folder.GetInt(F_CLOUDID), 5000);
    EXPECT_EQ(folder.GetFolderId(), 5000);
    EXPECT_TRUE(step->IsCloudComplete());
    wxDateTime expected(1, wxDateTime::May, 2024, 10, 30, 0);
    wxDateTime modified;
    folder.GetDate(F_MOD, modified);
    EXPECT_EQ(modified.GetTicks(), expected.GetTicks());
    SqlPeek peek(m_dir.File(wxT("Cloud.sqlite")));
    EXPECT_EQ(peek.One("SELECT _CLOUDID_, _EXTRA_, _MOD_ FROM Folder;"),
              "5000|0|" + std::to_string(expected.GetTicks()));  // folders have no uid field
}

// A folder type whose items carry the service's uid, as items do: an upload at once stores the
// cloud id and the uid in their own columns as an item's reply does, so that the folder reads back
// as the uploaded one at the next start, not as one the service never gave a uid.
TEST_F(QDocumentCloudTest, AFolderSentAtOnceStoresItsIdsAsItemsDo)
{
    m_cloud.Script(QVFakeCloud::Reply("Success\n5000\n77\n2024-05-01T10:30:00\n"));
    QDb& db = *Db();
    const int tableId = 20925;
    wxString name = wxT("SharedFolder");
    QSchema* type = new QSchema(db, QData::CLOUD_FOLDER_TYPE, name.wc_str());
    type->AddVText(FOLDER_NAME, wxT("Name"), wxT(""));
    type->AddInt(F_CLOUD_STATE, wxT("_CLOUD_STATE_"), 0, 0);
    db.AddTopTable(db.NewTable(tableId, QData::CLOUD_FOLDER_TYPE, name.wc_str(), true, 8), tableId);
    ASSERT_TRUE(db.GetSql()->CreateTable(*type, &name));
    static const int cloud[] = {CLOUD_GRAIN_TABLE, FOLDER_TABLE, tableId, -1};
    db.SetCloudTables(cloud);
    QData folder(db, *type);
    folder.SetString(FOLDER_NAME, wxT("Shared lagers"));
    std::unique_ptr<QUndoOp> step(QUndoOp::NewInsert(Db(), Table(tableId), folder.GetId()));
    ASSERT_TRUE(step->Do());
    EXPECT_EQ(folder.GetInt(F_CLOUDID), 5000);
    EXPECT_EQ(folder.GetInt(F_CLOUD_STATE), 77);
    SqlPeek peek(m_dir.File(wxT("Cloud.sqlite")));
    EXPECT_EQ(peek.One("SELECT _CLOUDID_, _CLOUD_STATE_ FROM SharedFolder;"), "5000|77");
}

TEST_F(QDocumentCloudTest, AStepWithAnOutstandingRequestOutlivesItsOwner)
{
    m_cloud.Script(QVFakeCloud::Slow("Success\n12\n0\n", 300));
    int id = NewGrain(wxT("Slow"));
    QUndoOp* step = QUndoOp::NewInsert(Db(), Table(CLOUD_GRAIN_TABLE), id);
    ASSERT_TRUE(step->Do());
    ASSERT_TRUE(step->Undo());  // the row goes; its delete is a second outstanding request
    EXPECT_FALSE(step->IsCloudComplete());

    // The owner drops the step (as clearing the redo stack does): it is parked, not freed, and
    // the replies still reach its operations.
    m_doc->DiscardStep(step);
    EXPECT_EQ(m_doc->GetParkedStepCount(), 1u);
    EXPECT_EQ(m_doc->ReleaseParkedSteps(), 0);
    EXPECT_EQ(m_doc->CompleteFinished(2), 1);
    EXPECT_EQ(m_doc->GetParkedStepCount(), 0u);

    // A step still waiting when the document goes is deleted after the HTTP client has stopped.
    m_cloud.Script(QVFakeCloud::Slow("Success", 2000));
    QUndoOp* late = QUndoOp::NewInsert(Db(), Table(CLOUD_GRAIN_TABLE), NewGrain(wxT("Late")));
    ASSERT_TRUE(late->Do());
    m_doc->DiscardStep(late);
    EXPECT_EQ(m_doc->GetParkedStepCount(), 1u);
    m_doc.reset();
}

TEST_F(QDocumentCloudTest, TheArchiveHookRunsOnceBeforeTheWrite)
{
    int id = NewGrain(wxT("Archived"));
    std::unique_ptr<QUndoOp> step(QUndoOp::NewInsert(Db(), Table(GRAIN_TABLE), id));
    step->SetArchiveOp(/*reason=*/20950, GRAIN_TYPE);
    ASSERT_TRUE(step->Do());
    ASSERT_TRUE(step->Undo());
    ASSERT_TRUE(step->Do());
    ASSERT_EQ(m_doc->archived.size(), 1u);
    EXPECT_EQ(m_doc->archived[0].first, wxT("Archived"));
    EXPECT_EQ(m_doc->archived[0].second, 20950);
    // Records of another type are not archived.
    std::unique_ptr<QUndoOp> other(QUndoOp::NewDelete(Db(), Table(GRAIN_TABLE), id));
    other->SetArchiveOp(20950, FOLDER_TYPE);
    ASSERT_TRUE(other->Do());
    EXPECT_EQ(m_doc->archived.size(), 1u);
}

// ---- Views ------------------------------------------------------------------------------------

// The views of these tests: an id, a record, a backup flag and the updates they were told of.
struct QDocTestView
{
    int id = 0, dataId = 0;
    bool backup = false;
    std::vector<std::pair<int, int>> updates;  // view id, record id
    static std::vector<QDocTestView*> deleted;

    static QDocTestView* Of(VView* view) { return reinterpret_cast<QDocTestView*>(view); }
    VView* AsView() { return reinterpret_cast<VView*>(this); }
    static void Install()
    {
        QViewFuncs& funcs = QDocument::ViewFuncs();
        funcs.update.Set([](VView* v, int viewId, int dataId, QUndoOp*)
                         { Of(v)->updates.emplace_back(viewId, dataId); });
        funcs.getId.Set([](VView* v) { return Of(v)->id; });
        funcs.getDataId.Set([](VView* v) { return Of(v)->dataId; });
        funcs.isBackupTab.Set([](VView* v) { return Of(v)->backup; });
        funcs.destroy.Set([](VView* v) { deleted.push_back(Of(v)); });
    }
};
std::vector<QDocTestView*> QDocTestView::deleted;

TEST(QDocumentTest, ViewsAreFoundUpdatedAndDeletedInListOrder)
{
    QDocTestView::Install();
    QDocTestView::deleted.clear();
    QDocTestView views[4];
    const int ids[] = {7, 8, 7, 7};
    const int records[] = {101, 0, 102, 101};
    views[0].backup = true;
    {
        QDocument doc;
        EXPECT_EQ(doc.GetDb()->GetDocument(), &doc);
        EXPECT_EQ(doc.GetNViews(), 0u);
        doc.UpdateAllViews(-1, -1, nullptr);
        doc.UpdateActivityIndicators(true);
        for (int i = 0; i < 4; ++i)
        {
            views[i].id = ids[i];
            views[i].dataId = records[i];
            doc.AddView(views[i].AsView());
        }
        EXPECT_EQ(doc.GetView(3), views[3].AsView());
        EXPECT_EQ(doc.GetView(4), nullptr);
        EXPECT_EQ(doc.GetView(-1), nullptr);
        // The backup tab is never found; record 0 stands for any.
        EXPECT_EQ(doc.FindView(7, 0), views[2].AsView());
        EXPECT_EQ(doc.FindView(7, 101), views[3].AsView());
        EXPECT_EQ(doc.FindView(8, 5), nullptr);
        EXPECT_EQ(doc.FindView(9, 0), nullptr);

        doc.UpdateAllViews(-1, -1, nullptr);
        for (QDocTestView& view : views)
            EXPECT_EQ(view.updates, (std::vector<std::pair<int, int>>{{-1, -1}}));

        doc.DeleteView(views[1].AsView());
        EXPECT_EQ(QDocTestView::deleted, std::vector<QDocTestView*>{&views[1]});
        EXPECT_EQ(doc.GetNViews(), 3u);
        EXPECT_EQ(doc.GetView(1), views[2].AsView());
        EXPECT_EQ(doc.GetView(2), views[3].AsView());

        QData item, table;
        EXPECT_TRUE(doc.EditItem(nullptr, item, table, 0));
    }
    // The document deletes the views it still holds.
    EXPECT_EQ(QDocTestView::deleted.size(), 4u);
    QDocument::ViewFuncs() = QViewFuncs();
}

// The views of the next test, on the heap as real views are: each visit is noted, and the first
// visit to `closer` closes `closed` (as a box's event loop might run a queued close).
struct QDocClosingViews
{
    QDocument* doc = nullptr;
    VView* closer = nullptr;
    VView* closed = nullptr;
    std::vector<VView*> visited;
    static QDocClosingViews* current;

    static void Visit(VView* view)
    {
        current->visited.push_back(view);
        if (view != current->closer || !current->closed)
            return;
        VView* closing = current->closed;
        current->closed = nullptr;
        current->doc->DeleteView(closing);
    }
};
QDocClosingViews* QDocClosingViews::current = nullptr;

// A view closed while the document goes over its views, by a view visited before it, is passed
// over (it is deleted by then), and every other view is still visited once, in list order.
TEST(QDocumentTest, AViewClosedWhileTheViewsAreWalkedIsPassedOver)
{
    QViewFuncs& funcs = QDocument::ViewFuncs();
    funcs.update.Set([](VView* v, int, int, QUndoOp*) { QDocClosingViews::Visit(v); });
    funcs.showActivity.Set([](VView* v, bool) { QDocClosingViews::Visit(v); });
    funcs.destroy.Set([](VView* v) { delete QDocTestView::Of(v); });
    const struct
    {
        const char* loop;
        void (*walk)(QDocument& doc);
    } cases[] = {
        {"UpdateAllViews", [](QDocument& doc) { doc.UpdateAllViews(-1, -1, nullptr); }},
        {"UpdateActivityIndicators", [](QDocument& doc) { doc.UpdateActivityIndicators(true); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.loop);
        QDocument doc;
        VView* views[4];
        for (VView*& view : views)
        {
            view = (new QDocTestView)->AsView();
            doc.AddView(view);
        }
        QDocClosingViews walk;
        walk.doc = &doc;
        walk.closer = views[0];
        walk.closed = views[2];
        QDocClosingViews::current = &walk;
        c.walk(doc);
        EXPECT_EQ(walk.visited, (std::vector<VView*>{views[0], views[1], views[3]}));
        EXPECT_FALSE(doc.HasView(views[2]));
        EXPECT_EQ(doc.GetNViews(), 3u);
        QDocClosingViews::current = nullptr;
    }
    QDocument::ViewFuncs() = QViewFuncs();
}

// ---- Report registry --------------------------------------------------------------------------

TEST(QDocumentTest, EachDocumentOwnsAnEmptyReportRegistryOfItsOwn)
{
    QDocument doc;
    QReports* reports = doc.GetReports();
    ASSERT_NE(reports, nullptr);
    EXPECT_EQ(doc.GetReports(), reports);  // one registry for the document's whole life
    QData table(reports, reports->GetReportTable());
    ASSERT_TRUE(table.IsValid());
    EXPECT_EQ(table.TGetSize(), 0);
    // Definitions live in the registry, not in the document's database.
    EXPECT_NE(static_cast<QDb*>(reports), doc.GetDb());
    reports->AddReport(wxT("Card"), wxT("Recipe"), 1, wxT("recipe.htm"), /*system=*/true, 0);
    wxArrayString names;
    doc.GetReports()->GetReports(wxT("Recipe"), names);
    ASSERT_EQ(names.GetCount(), 1u);
    EXPECT_EQ(names[0], wxT("Card"));

    QDocument other;
    ASSERT_NE(other.GetReports(), reports);
    QData otherTable(other.GetReports(), other.GetReports()->GetReportTable());
    EXPECT_EQ(otherTable.TGetSize(), 0);
}
