// Synchronisation of the cloud tables with the service: whole reloads, item-by-item merges in
// blocks of downloads, the check of one item before it is edited, and preloaded items.
#include "Cloud/QVCloudSync.h"

#include "Cloud/QVCloudComplete.h"
#include "Cloud/QVCloudJson.h"
#include "Cloud/QVCloudLogin.h"
#include "Cloud/QVCloudService.h"
#include "Cloud/QVCloudTypes.h"
#include "DbOp.h"
#include "DbTx.h"
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QSqlDb.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "VCurl.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VMessageBox.h"
#include "VPanel.h"
#include "VView.h"

#include <rapidjson/document.h>

#include <wx/datetime.h>

#include <vector>

namespace
{
void UnreachableBox()
{
    VHtmlMessageBox(QGetRes()->GetString(S_CLOUD_UNREACHABLE), QGetRes()->GetString(S_CLOUD_TITLE),
                    wxOK, nullptr, VTextCellSize(60, 18));
}

int ItemUid(QData& record)
{
    return record.HasField(F_CLOUD_STATE) ? record.GetInt(F_CLOUD_STATE) : -1;
}

time_t ModTime(QData& record)
{
    wxDateTime date;
    record.GetDate(F_MOD, date);
    return date.IsValid() ? date.GetTicks() : 0;
}

// A block of at most BLOCK_SIZE downloads on the cloud table's database. Its owner is the
// document: once run it is handed to DiscardStep, which keeps it until its replies are in.
class SyncBlocks
{
public:
    SyncBlocks(QDocument& document, QDb* db, VPanel* dialog)
        : m_document(document), m_db(db), m_dialog(dialog)
    {
        Begin();
    }
    ~SyncBlocks() { delete m_block; }

    void Add(DbOp* op, const wchar_t* fullLog)
    {
        m_tx->Add(op);
        if (int(m_tx->GetCount()) > QVCloudSync::BLOCK_SIZE - 1)
        {
            DLog(fullLog, int(m_tx->GetCount()));
            Run();
            Begin();
        }
    }
    QUndoOp* Block() const { return m_block; }
    void Finish()
    {
        DLog(wxT("SmartSync: Finalize: Executing remaining %d items"), int(m_tx->GetCount()));
        if (m_tx->GetCount() > 0)
            Run();
    }

private:
    void Begin()
    {
        m_block = new QUndoOp;
        m_block->SetDialog(m_dialog);
        m_tx = new DbTx(m_db, m_block);
        m_block->Add(m_tx);
    }
    void Run()
    {
        QUndoOp* block = m_block;
        m_block = nullptr;
        block->Do();
        m_document.DiscardStep(block);
    }

    QDocument& m_document;
    QDb* m_db;
    VPanel* m_dialog;
    QUndoOp* m_block = nullptr;
    DbTx* m_tx = nullptr;
};

// The table a reply was asked for, while it still is that table: a change of user or a closed
// file tab may have freed it, and its id may name another record since.
bool IsLiveTable(QDb* db, int table, int itemType)
{
    return table > 0 && db->IsValidKey(table) && QData(db, table).IsTable() &&
           QData(db, table).TGetType() == itemType;
}

// Items a reply freed can no longer be undone or redone (the program's document keeps the steps).
void ForgetStepsNaming(QDocument& document, QDb* db, int table, const std::vector<int>& removed)
{
    if (QVDocument* app = dynamic_cast<QVDocument*>(&document))
        if (!removed.empty())
            app->ForgetStepsNaming(db, table, removed);
}

// The payload of a good reply parsed as a JSON array; false after reporting why not.
bool ParseReplyArray(VCurlRequest* request, const wchar_t* caller, rapidjson::Document& document,
                     bool& failedTransfer)
{
    wxString text;
    failedTransfer = false;
    if (VCurl::ProcessSuccess(request, text) != 0)
    {
        failedTransfer = true;
        NetworkError(wxString(caller) + wxT(":ProcessSuccess"), text);
        return false;
    }
    if (!QVCloudJson::Parse(text, document))
    {
        DLog(wxT("%s:HasParseError data=%s"), caller, text);
        NetworkError(wxString(caller) + wxT(":HasParseError"),
                     wxT("Problem Parsing Data Received"));
        return false;
    }
    if (!document.IsArray())
    {
        DLog(wxT("%s:!IsArray data=%s"), caller, text);
        NetworkError(wxString(caller) + wxT(":!IsArray"), wxT("Problem Parsing Data Received"));
        return false;
    }
    return true;
}
}  // namespace

void QVCloudSync::DoCloudSync(QVDocument& document, wxEvent& event, VView* view, int modifiers)
{
    (void)event;
    (void)modifiers;
    if (!view || !view->IsCloudView() || !view->GetList())
        return;
    // The ping's wait and the login dialog run the event loop, in which the list may close (a
    // close queued before the sync): the view is asked for again after them.
    const int viewKey = document.GetViewKey(view);
    VCurl* client = document.GetCurl();
    if (!client->IsConnected() &&
        !client->Ping(VCurl::CloudAddress(QVCloudService::PING), /*setConnected=*/true))
    {
        if (!client->WasCancelled())
            UnreachableBox();
        return;
    }
    if (!client->IsLoggedIn() && !QVCloudLogin::StartLogin(document))
        return;
    view = document.FindViewByKey(viewKey);
    if (!view || !view->GetList())
    {
        DLog(wxT("QVDocument::DoCloudSync - the list closed before its sync began"));
        return;
    }
    // Everything the sync needs is read now: queuing a request may wait again (the ping that
    // goes first while the server is taken to be offline).
    const int viewId = view->GetId();
    QDb* db = view->GetDb();
    QData table(db, view->GetList()->GetSrcTableId());
    QData folders(db, view->GetList()->GetFolderTableId());
    const int itemType = table.TGetType();
    DLog(wxT("QVDocument::DoCloudSync - Starting Cloud Sync - View type=%d"), viewId);
    if (viewId == T_CLOUD_RECIPES)
    {
        if (folders.IsTable())
            StartCloudSync(document, folders, RT_FOLDER, T_CLOUD_RECIPES, OnlineType(RT_FOLDER));
        if (!client->IsConnected())
            return;
    }
    StartCloudSync(document, table, itemType, viewId, OnlineType(itemType));
}

void QVCloudSync::SyncType(QVDocument& document, QDb* db, int tableId)
{
    if (!db || !db->GetTopTable(tableId))
        return;
    QData table(db, db->GetTopTable(tableId));
    StartCloudSync(document, table, table.TGetType(), tableId, OnlineType(tableId));
}

void QVCloudSync::StartCloudSync(QVDocument& document, QData& table, int itemType, int tableId,
                                 int serverType)
{
    const bool alwaysMerged =
        itemType == RT_RECIPE || tableId == T_CLOUD_SHOPPING || tableId == T_CLOUD_INVENTORY;
    if (!alwaysMerged && table.TGetSize() <= WHOLE_RELOAD_MAX)
    {
        RefreshFullCloudView(document, table, itemType, tableId, serverType);
        return;
    }
    QVCloudService::Sync(serverType)
        .Extras(tableId, itemType, table.GetId())
        .Queue(*document.GetCurl(), &QVCloudSync::CloudSyncCallback);
}

void QVCloudSync::CloudSyncDialog(QVDocument& document, VPanel* panel, QData& table)
{
    const int itemType = table.TGetType();
    if (!document.GetCurl()->IsLoggedIn() && !QVCloudLogin::StartLogin(document))
        return;
    QVCloudService::Sync(OnlineType(itemType))
        .Extras(itemType, itemType, table.GetId(), panel)
        .Queue(*document.GetCurl(), &QVCloudSync::CloudSyncCallback);
}

bool QVCloudSync::CloudSyncCallback(QDocument* document, VCurlRequest* request)
{
    rapidjson::Document json;
    bool failedTransfer = false;
    if (!document || !ParseReplyArray(request, L"CloudSyncCallback", json, failedTransfer))
        return failedTransfer;
    const VPostData* form = request->GetPostData();
    QDb* db = document->GetDb();
    if (!IsLiveTable(db, form->GetExtra3(), form->GetExtra2()))
    {
        DLog(wxT("CloudSyncCallback: table %d is gone; list dropped"), form->GetExtra3());
        return true;
    }
    // The chooser that asked is refreshed only while it is still the open one.
    VPanel* dialog = form->GetExtraDialog();
    if (dialog != VPanel::GetOpenChooserDialog())
        dialog = nullptr;
    QData serverList(db, QVCloudJson::JSONParseArray(json, db, M_CLOUD_SYNC));
    QData table(db, form->GetExtra3());
    SmartSync(*document, serverList, table, dialog);
    QVDocument* app = dynamic_cast<QVDocument*>(document);
    if (app && form->GetExtra() == T_CLOUD_RECIPES && form->GetExtra2() == RT_FOLDER)
        app->UpdateTreeFolders(/*cloud=*/true, /*create=*/false);
    serverList.Free();
    return true;
}

void QVCloudSync::SmartSync(QDocument& document, QData& serverList, QData& table, VPanel* dialog)
{
    QDb* db = table.GetDb();
    const bool stored = db->IsStoredTable(table.GetId());
    SyncBlocks blocks(document, db, dialog);
    std::vector<int> removed;
    // 1. Local items from the last: matched ones are downloaded when their times differ; items
    //    whose cloud id the service no longer has (or whose uid differs) go. Items without a cloud
    //    id are uploads still queued or failed: they stay.
    for (int i = table.TGetSize() - 1; i >= 0; --i)
    {
        QData item(db, table.TGetItem(i));
        const int cloudId = item.GetInt(F_CLOUDID);
        const int uid = ItemUid(item);
        if (cloudId <= 0)
        {
            DLog(wxT("SmartSync KEEP LOCAL: id = %d has no cloud id yet"), item.GetId());
            continue;
        }
        const int match = FindCloudMatch(serverList, cloudId, uid);
        if (!match)
        {
            DLog(wxT("SmartSync DELETE LOCAL: id = %d cloudid=%d"), item.GetId(), cloudId);
            if (stored)
                db->GetSql()->Delete(table, item);
            removed.push_back(item.GetId());
            table.TDeleteItem(i);
            continue;
        }
        QData entry(db, match);
        entry.SetInt(F_SYNC, 1);
        if (ModTime(entry) == ModTime(item))
            continue;
        DLog(wxT("SmartSync UPDATE: cloudid = %d, syncid=%d state=%d"), cloudId, match, uid);
        blocks.Add(DbOp::NewCloudUpdate(db, blocks.Block(), table.GetId(), item.GetId(), cloudId,
                                        uid, /*atOnce=*/false),
                   wxT("SmartSync: UPDATE Executing block of %d items, and starting another"));
    }
    // 2. Entries no local item matched are downloaded as new items.
    for (int i = 0; i < serverList.TGetSize(); ++i)
    {
        QData entry(db, serverList.TGetItem(i));
        if (entry.GetInt(F_SYNC) == 1)
            continue;
        DLog(wxT("SmartSync: Adding BULK sync request: bulk_ids count=%d"), 0);
        blocks.Add(DbOp::NewCloudInsert(db, blocks.Block(), table.GetId(), entry.GetInt(F_CLOUDID),
                                        entry.GetInt(F_CLOUD_STATE), /*atOnce=*/false),
                   wxT("SmartSync: NEW: Executing block of %d items, and starting another"));
    }
    blocks.Finish();
    ForgetStepsNaming(document, db, table.GetId(), removed);
    document.UpdateAllViews(-1, -1, nullptr);
}

int QVCloudSync::FindCloudMatch(QData& serverList, int cloudId, int uid)
{
    QDb* db = serverList.GetDb();
    for (int i = 0; i < serverList.TGetSize(); ++i)
    {
        QData entry(db, serverList.TGetItem(i));
        if (entry.GetInt(F_CLOUDID) != cloudId)
            continue;
        if (uid >= 0 && entry.HasField(F_CLOUD_STATE) && entry.GetInt(F_CLOUD_STATE) != uid)
            continue;
        return entry.GetId();
    }
    return 0;
}

void QVCloudSync::RefreshFullCloudView(QVDocument& document, QData& table, int itemType,
                                       int tableId, int serverType)
{
    DLog(wxT("RefreshFullCloudView: Full refresh of base_type=%d online_type=%d"), itemType,
         serverType);
    QVCloudService::GetData(serverType)
        .Extras(itemType, tableId, table.GetId())
        .Queue(*document.GetCurl(), &QVCloudSync::FullCloudViewCallback);
}

bool QVCloudSync::FullCloudViewCallback(QDocument* document, VCurlRequest* request)
{
    rapidjson::Document json;
    bool failedTransfer = false;
    if (!document || !ParseReplyArray(request, L"FullCloudViewCallback", json, failedTransfer))
        return false;
    const VPostData* form = request->GetPostData();
    QDb* db = document->GetDb();
    const int itemType = form->GetExtra();
    if (!IsLiveTable(db, form->GetExtra3(), itemType))
    {
        DLog(wxT("FullCloudViewCallback: table %d is gone; items dropped"), form->GetExtra3());
        return false;
    }
    DLog(wxT("FullCloudViewCallback: Parsing data into temp table: base_type=%d view_type=%d "
             "table_id=%d"),
         itemType, form->GetExtra2(), form->GetExtra3());
    QData downloaded(db, QVCloudJson::JSONParseArray(json, db, itemType));
    QData table(db, form->GetExtra3());
    DLog(wxT("FullCloudViewCallback: Copying %d items over to table"), downloaded.TGetSize());
    // Items without a cloud id are uploads still on their way (or failed): they stay, after the
    // server's items.
    std::vector<int> keep, removed;
    for (int i = 0; i < table.TGetSize(); ++i)
        if (QData(db, table.TGetItem(i)).GetInt(F_CLOUDID) <= 0)
            keep.push_back(table.TGetItem(i));
    for (int i = table.TGetSize() - 1; i >= 0; --i)
        if (QData(db, table.TGetItem(i)).GetInt(F_CLOUDID) > 0)
        {
            removed.push_back(table.TGetItem(i));
            table.BaseTDeleteItem(i);
        }
        else
            table.BaseTUnlinkItem(i);
    ForgetStepsNaming(*document, db, table.GetId(), removed);
    for (int i = 0; i < downloaded.TGetSize(); ++i)
    {
        QData source(db, downloaded.TGetItem(i));
        QData copy(db, source.Clone());
        copy.SetInt(F_CLOUDID, source.GetInt(F_CLOUDID));
        table.BaseTAdd(copy.GetId());
    }
    for (int id : keep)
        table.BaseTAdd(id);
    if (db->IsStoredTable(table.GetId()))
        db->GetSql()->InsertTable(table, /*emptyFirst=*/true);
    QVDocument* app = dynamic_cast<QVDocument*>(document);
    if (app && itemType == RT_FOLDER && form->GetExtra2() == T_CLOUD_RECIPES)
        app->UpdateTreeFolders(/*cloud=*/true, /*create=*/false);
    document->UpdateAllViews(form->GetExtra2(), -1, nullptr);
    downloaded.Free();
    return true;
}

bool QVCloudSync::GetCloudMod(QVDocument& document, QData& table, QData& item, wxDateTime& date)
{
    (void)table;
    // Read before the wait, whose event loop may take the item away: the callers ask for it
    // again after it.
    const int itemId = item.GetId(), cloudId = item.GetInt(F_CLOUDID);
    wxString payload;
    const int rc = QVCloudService::GetMod(OnlineType(item.GetType()), cloudId)
                       .SendNow(*document.GetCurl(), payload, /*checkSuccess=*/true);
    if (rc != 0)
        return false;
    DLog(wxT("GetCloudMod(did=%d cloudid=%d): returned %s"), itemId, cloudId, payload);
    rapidjson::Document json;
    if (!QVCloudJson::Parse(payload, json) || !json.IsArray())
    {
        DLog(wxT("GetCloudMod:HasParseError data=%s"), payload);
        NetworkError(wxT("GetCloudMod:HasParseError"), wxT("Problem Parsing Data Received"));
        return false;  // no time to be had: the caller treats it as a reply without one
    }
    for (const rapidjson::Value& element : json.GetArray())
    {
        if (!element.IsObject())
            continue;
        for (auto member = element.MemberBegin(); member != element.MemberEnd(); ++member)
        {
            if (wxString::FromUTF8(member->name.GetString()) != wxT("mtime"))
                continue;
            wxString text;
            if (!QVCloudJson::ValueText(member->value, /*integral=*/false, text))
                return false;
            wxString::const_iterator end;
            return date.ParseDateTime(text, &end) && date.IsValid();
        }
    }
    return false;
}

bool QVCloudSync::CheckSync(QVDocument& document, QData& table, QData& item, int isPrivate)
{
    VCurl* client = document.GetCurl();
    if (!client->IsConnected())
        return true;
    // The login dialog, and the boxes and waits below, run the event loop, in which a reply may
    // complete and take the item away: after each the item and its table are asked for again
    // (the handles attached anew), and the check of an item that has gone ends there.
    QDb* db = table.GetDb();
    const int tableId = table.GetId(), itemId = item.GetId(), itemType = item.GetType();
    auto gone = [&]
    {
        table.Attach(db, tableId);
        const bool itemThere =
            QVDocument::FindRecordAgain(item, db, itemId, itemType, L"QVCloudSync::CheckSync");
        return !itemThere || !table.IsValid();
    };
    if (!client->IsLoggedIn() && !QVCloudLogin::StartLogin(document))
        return false;
    if (gone())
        return true;
    wxDateTime serverDate;
    // A wait the brewer cancelled opens nothing.
    if (!GetCloudMod(document, table, item, serverDate))
    {
        if (client->WasCancelled())
            return false;
        client->Ping(VCurl::CloudAddress(QVCloudService::PING), /*setConnected=*/true);
        return !client->WasCancelled() && !client->IsConnected();
    }
    if (gone())
        return true;
    if (ModTime(item) == serverDate.GetTicks())
        return true;
    DLog(wxT("CheckSync: Item mtime has changed!!"));
    UpdateCloudItemNow(document, table, item, isPrivate);
    return true;
}

bool QVCloudSync::UpdateCloudItemNow(QVDocument& document, QData& table, QData& item, int isPrivate)
{
    QDb* db = table.GetDb();
    QUndoOp* op = new QUndoOp;
    DbTx* tx = new DbTx(db, op);
    op->Add(tx);
    DbOp* step = DbOp::NewCloudUpdate(db, op, table.GetId(), item.GetId(), item.GetInt(F_CLOUDID),
                                      ItemUid(item), /*atOnce=*/true);
    step->SetPrivate(isPrivate);
    step->SetCallback(&QVCloudComplete::DbOpCallback);
    tx->Add(step);
    const bool ok = op->Do();
    document.DiscardStep(op);
    return ok;
}

bool QVCloudSync::CloudDeleteCheck(QVDocument& document, wxArrayInt& ids)
{
    QDb* db = document.GetDb();
    wxArrayString names;
    for (int id : ids)
    {
        if (!db->IsValidKey(id))
            continue;
        QData record(db, id);
        if (record.IsValid() && record.IsPreloaded())
            names.Add(VEscapeHtml(record.GetName()));
    }
    if (names.IsEmpty())
        return true;
    wxString list;
    for (size_t i = 0; i < names.GetCount(); ++i)
        list += (i ? wxT(", ") : wxT("")) + names[i];
    VHtmlMessageBox(QGetRes()->GetString(S_PRELOADED_NO_DELETE) + list, wxT("QuillVane"), wxOK,
                    nullptr, VTextCellSize(60, 18));
    return false;
}
