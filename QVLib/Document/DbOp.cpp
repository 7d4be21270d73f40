// One data operation: insert, delete and edit with their SQL writes and archive hook, the cloud
// uploads, deletes and fetches they send, and the applying of fetched records.
#include "DbOp.h"

#include "QData.h"
#include "QDb.h"
#include "QDocument.h"
#include "QSqlDb.h"
#include "VCurl.h"
#include "VGlobals.h"
#include "VLocale.h"

// Runs one reversible change to a table, or one fetch from the cloud. Do() picks the method by
// m_type; an insert or delete changes memory and the stored row first, sends its cloud request
// only when that worked, then flips m_type so that the next Do() reverts it. An edit keeps its
// type and relies on UpdateStored to leave the former values in m_record. Requests start in
// NewForm, which marks them outstanding, and leave through QueueRequest or SendNow. Records
// fetched by StartSync come back through DoSyncInsertUpdate. The object must stay alive until
// m_cloudState has left DBOP_CLOUD_OUTSTANDING.
QVHook<int(int typeOrTableId)> DbOp::s_onlineType{L"DbOp::onlineType"};

DbOp::DbOp()
{
    Init();
}

DbOp::DbOp(QDb* db, QUndoOp* step, int type, int table, int record, int target, bool atOnce)
{
    Init();
    m_db = db;
    m_step = step;
    m_type = type;
    m_table = table;
    m_record = record;
    m_target = target;
    m_atOnce = atOnce;
}

DbOp::~DbOp()
{
    QV_ASSERT(m_cloudState != DBOP_CLOUD_OUTSTANDING, wxT("DbOp"));
    // Ownership follows m_type, which flips on each successful insert or delete. An insert that
    // ran is now DBOP_DELETE and its record belongs to the table; a delete that ran is now
    // DBOP_INSERT, so its unlinked record is freed here. For fetches m_record is the table's own
    // record, or 0, and stays.
    bool holdsRecord = (m_type == DBOP_INSERT && !m_lent) || m_type == DBOP_EDIT;
    if (holdsRecord && m_db && m_table && m_record && m_db->IsValidKey(m_record))
        QData(m_db, m_record).Free();
}

void DbOp::Init()
{
    m_db = nullptr;
    m_type = DBOP_EDIT;
    m_table = 0;
    m_record = 0;
    m_target = 0;
    m_step = nullptr;
    m_cloudId = 0;
    m_itemUid = 0;
    m_private = 1;
    m_atOnce = false;
    m_cloudIds.Clear();
    m_reply.clear();
    m_cloudState = DBOP_CLOUD_NONE;
    m_archiveReason = 0;
    m_archiveType = 0;
    m_callback = nullptr;
    m_lent = false;
}

// ---- Factories --------------------------------------------------------------------------------

DbOp* DbOp::NewInsert(QDb* db, QUndoOp* step, int table, int record)
{
    bool atOnce = QData(db, record).IsFolder() && db->IsCloudTable(table);
    return new DbOp(db, step, DBOP_INSERT, table, record, 0, atOnce);
}

DbOp* DbOp::NewDelete(QDb* db, QUndoOp* step, int table, int record)
{
    return new DbOp(db, step, DBOP_DELETE, table, record, 0, /*atOnce=*/false);
}

DbOp* DbOp::NewEdit(QDb* db, QUndoOp* step, int table, int target, int newValues)
{
    return new DbOp(db, step, DBOP_EDIT, table, newValues, target, /*atOnce=*/false);
}

DbOp* DbOp::NewCloudUpdate(QDb* db, QUndoOp* step, int table, int record, int cloudId, int itemUid,
                           bool atOnce)
{
    // The choice of type outlives the sending: DoSyncInsertUpdate looks at DBOP_FETCH_NOW again to
    // decide whether the stored row is written.
    DbOp* op = new DbOp(db, step, atOnce ? DBOP_FETCH_NOW : DBOP_FETCH, table, record, 0, atOnce);
    op->m_cloudId = cloudId;
    op->m_itemUid = itemUid;
    return op;
}

DbOp* DbOp::NewCloudInsert(QDb* db, QUndoOp* step, int table, int cloudId, int itemUid, bool atOnce)
{
    DbOp* op = new DbOp(db, step, DBOP_FETCH_NEW, table, 0, 0, atOnce);
    op->m_cloudId = cloudId;
    op->m_itemUid = itemUid;
    return op;
}

DbOp* DbOp::NewCloudBulkInsert(QDb* db, QUndoOp* step, int table, const wxArrayInt& cloudIds,
                               int itemUid, bool atOnce)
{
    // m_cloudId stays 0 for a bulk fetch; StartSync builds "dataid" from the copied list instead.
    DbOp* op = new DbOp(db, step, DBOP_FETCH_MANY, table, 0, 0, atOnce);
    op->m_cloudIds = cloudIds;
    op->m_itemUid = itemUid;
    return op;
}

void DbOp::SetArchiveOp(int reason, int type)
{
    m_archiveReason = reason;
    m_archiveType = type;
}

int DbOp::OnlineType(int typeOrTableId)
{
    // While no module maps types, a type is its own online code.
    return s_onlineType.IsSet() ? s_onlineType(typeOrTableId) : typeOrTableId;
}

// ---- Queries ----------------------------------------------------------------------------------

bool DbOp::IsCloudOp() const
{
    return m_db && m_db->IsCloudTable(m_table);
}

bool DbOp::IsSqlTable(int table) const
{
    return m_db && m_db->IsStoredTable(table);
}

bool DbOp::IsFolderOp() const
{
    if (!m_db || !m_db->IsValidKey(m_table))
        return false;
    // The type asked for is that of the items the table holds, not of the table record itself.
    int type = QData(m_db, m_table).TGetType();
    return type == QData::FOLDER_TYPE || type == QData::CLOUD_FOLDER_TYPE;
}

bool DbOp::IsRecipeOp() const
{
    return m_db && m_db->IsValidKey(m_table) &&
           QData(m_db, m_table).TGetType() == QData::RECIPE_TYPE;
}

// ---- Running ----------------------------------------------------------------------------------

bool DbOp::Do()
{
    switch (m_type)
    {
    case DBOP_EDIT:
        return DoEdit();
    case DBOP_INSERT:
        return DoInsert();
    case DBOP_DELETE:
        return DoDelete();
    case DBOP_FETCH:
    case DBOP_FETCH_NEW:
    case DBOP_FETCH_NOW:
    case DBOP_FETCH_MANY:
        return StartSync();
    default:
        return false;
    }
}

// An operation can outlive its table, for example in an undo step kept after the table was closed.
// The false result counts as a failure in DbTx::Run, which then reverts the operations that
// already ran.
bool DbOp::TableExists(const wchar_t* caller) const
{
    if (m_db && m_db->IsValidKey(m_table) && QData(m_db, m_table).IsTable())
        return true;
    DLog(wxT("DbOp:%s(): Invalid table_id - table likely closed - ignoring op"), caller);
    return false;
}

// The archive hook runs once per operation, before the SQL write, and not again on undo or redo.
void DbOp::ArchiveHook(QData& record)
{
    // A record of another type leaves the request set, so only a matching record uses it up.
    if (m_archiveReason < 1 || record.GetType() != m_archiveType)
        return;
    if (QDocument* document = m_db->GetDocument())
        document->DoArchiveData(record, m_archiveReason);
    ClearArchiveOp();
}

bool DbOp::DoInsert()
{
    if (!TableExists(wxT("DoInsert")))
        return false;
    bool cloud = IsCloudOp();
    QData table(m_db, m_table);
    QData record(m_db, m_record);
    if (!record.IsValid())
        return false;
    // Touched before the write, so that the stored row gets the new modification time as well.
    record.Touch();
    // A record may arrive with a cloud id from a mirrored table; in a local table it would point
    // to an item this record does not mirror.
    if (!cloud)
        record.SetInt(F_CLOUDID, 0);
    ArchiveHook(record);
    if (!m_db->InsertStored(table, record))
        return false;
    // The upload does not decide the result: the record is already in the table and stored, so a
    // failed request shows only in m_cloudState.
    if (cloud)
        StartCloudInsert();
    // Flipped only after success, and after the upload: while a request sent at once is running,
    // GetType() still reports an insert.
    m_type = DBOP_DELETE;
    table.TSetDirty(true);
    return true;
}

bool DbOp::DoDelete()
{
    if (!TableExists(wxT("DoDelete")))
        return false;
    QData table(m_db, m_table);
    QData record(m_db, m_record);
    // Unlinking takes the record out of the table without freeing it. The archive hook, the SQL
    // delete and the cloud request below still read it, and a later undo inserts the same record
    // again.
    if (!record.IsValid() || !table.TUnlinkId(m_record))
        return false;
    ArchiveHook(record);
    if (IsSqlTable(m_table) && !m_db->GetSql()->Delete(table, record))
    {
        // The row could not be deleted, so the record goes back into the table; m_type is
        // unchanged and no cloud request has been sent.
        table.BaseTAdd(m_record);
        return false;
    }
    if (IsCloudOp())
        StartCloudDelete();
    m_type = DBOP_INSERT;
    table.TSetDirty(true);
    return true;
}

bool DbOp::DoEdit()
{
    if (!TableExists(wxT("DoEdit")))
        return false;
    bool cloud = IsCloudOp();
    QData table(m_db, m_table);
    QData target(m_db, m_target);
    QData values(m_db, m_record);
    if (!target.IsValid() || !values.IsValid())
        return false;
    // The cloud id belongs to the item, not to one version of its values. It is put on the new
    // values before the update and on the target after it, so that neither an edit nor its undo
    // can replace it. A local table gets 0.
    int cloudId = cloud ? target.GetInt(F_CLOUDID) : 0;
    values.SetInt(F_CLOUDID, cloudId);
    values.Touch();
    // The hook receives the new values, already touched and with their cloud id, while the target
    // still has its old content.
    ArchiveHook(values);
    if (!m_db->UpdateStored(table, target, values))
        return false;
    target.SetInt(F_CLOUDID, cloudId);
    // Must follow the update, since StartCloudEdit encodes the target, which holds the new values
    // only now.
    if (cloud)
        StartCloudEdit();
    table.TSetDirty(true);
    return true;
}

// ---- Cloud requests ---------------------------------------------------------------------------

VCurl* DbOp::Client() const
{
    QDocument* document = m_db ? m_db->GetDocument() : nullptr;
    QV_ASSERT(document != nullptr, wxT("DbOp"));
    return document ? document->GetCurl() : nullptr;
}

// Each form made here must go on to QueueRequest or SendNow. The state is outstanding from this
// point, and the destructor asserts that it no longer is.
VPostData* DbOp::NewForm(int typeCode)
{
    VPostData* form = new VPostData();
    form->AddPostData(wxT("type"), QIntToString(typeCode));
    form->SetType(1);
    m_cloudState = DBOP_CLOUD_OUTSTANDING;
    return form;
}

// A recipe sends the summary text it already keeps in a field; other types are encoded from their
// fields at this moment.
void DbOp::CloudJSON(QData& record, wxString& out)
{
    if (record.GetType() == QData::RECIPE_TYPE)
        record.GetString(RECIPE_CLOUD_JSON, out);
    else
        record.JSONEncodeData(m_db, out, /*escapeText=*/true);
}

// Memory is updated for each table, the database only for a stored one. A type without
// F_CLOUD_STATE turns uid into -1, which also skips the full row write at the end. An empty time
// leaves F_MOD as it is.
void DbOp::StoreUploadReply(QData& record, int cloudId, int uid, const wxString& time)
{
    record.SetInt(F_CLOUDID, cloudId);
    if (record.HasField(F_CLOUD_STATE))
        record.SetInt(F_CLOUD_STATE, uid);
    else
        uid = -1;
    if (!time.empty())
        record.SetField(F_MOD, time, QV_TEXT_STORAGE);
    if (!IsSqlTable(m_table))
        return;
    QData table(m_db, m_table);
    QSqlDb* sql = m_db->GetSql();
    sql->UpdateTouchDate(table, record.GetPermId(), time, cloudId, uid);
    // The touch date keeps the uid in "_EXTRA_"; the item's own uid column is what the next
    // start reads, so the row is written whole too (else the item reads as preloaded then).
    if (uid >= 0)
        sql->Update(table, record);
}

void DbOp::QueueRequest(const wchar_t* path, VPostData* form)
{
    VCurl* client = Client();
    if (!client)
    {
        // Without a client nobody takes over the form, so it is deleted here, and the state is
        // settled because no completion will come.
        delete form;
        m_cloudState = DBOP_CLOUD_FAILED;
        return;
    }
    // The client gets this operation's address for the completion, so the operation may not be
    // deleted before the reply has been handled.
    client->StartRequest(VCurl::CloudAddress(path), form, nullptr, /*authenticated=*/true, this);
}

// Sends at once; the operation's callback, when it has one, handles the reply. True when a reply
// beginning with "Success" arrived. The state is settled here unless the callback did so.
bool DbOp::SendNow(const wchar_t* path, VPostData* form, wxString& reply)
{
    VCurl* client = Client();
    // Stays -1 without a client, so the request counts as failed below.
    int rc = -1;
    if (client)
        rc = client->DoRequestNow(VCurl::CloudAddress(path), form, reply, /*authenticated=*/true,
                                  /*checkSuccess=*/false, this, m_callback);
    else
        delete form;
    bool ok = rc == 0 && reply.StartsWith(wxT("Success"));
    // A callback may have settled the state already, and its verdict is kept. The return value
    // still goes by the reply alone, so the two can differ.
    if (m_cloudState == DBOP_CLOUD_OUTSTANDING)
        m_cloudState = ok ? DBOP_CLOUD_DONE : DBOP_CLOUD_FAILED;
    return ok;
}

void DbOp::StartCloudInsert()
{
    QData record(m_db, m_record);
    int code = OnlineType(record.GetType());
    // Both tests are needed, because the hook can map types to codes freely. m_atOnce stays set,
    // so a later run of this operation also sends at once.
    if (code == FOLDER_CODE || record.IsFolder())
        m_atOnce = true;
    DLog(wxT("StartCloudInsert: type=%d did=%d dataid=%d do_now=%d"), code, m_record, 0,
         m_atOnce ? 1 : 0);
    VPostData* form = NewForm(code);
    // Inserts and edits share one path: an insert sends 0 where an edit sends the cloud id. That
    // holds too when undoing a delete inserts a record that still carries its former id.
    form->AddPostData(wxT("dataid"), wxT("0"));
    wxString json;
    CloudJSON(record, json);
    form->AddPostData(wxT("json"), json);
    if (!m_atOnce)
    {
        QueueRequest(wxT("/DNewPutData.php"), form);
        return;
    }
    wxString reply;
    bool ok = SendNow(wxT("/DNewPutData.php"), form, reply);
    // A callback handles the reply itself. Without one, the folder's id is read here, before Do()
    // returns, so that DbTx::Run can pass the new folder id on to the records that follow.
    if (!m_callback && record.IsFolder())
    {
        if (ok)
            TakeFolderCloudId(reply);
        else
            DLog(wxT("StartCloudInsert: folder %d not uploaded: %s"), m_record, reply);
    }
}

// A folder's upload reply: "Success", then the cloud id, the item uid and the server's time.
void DbOp::TakeFolderCloudId(const wxString& reply)
{
    // The reply "Success\n812\n5" gives cloud id 812 and uid 5; with no fourth line the time is
    // empty and the modification date is left alone. The 0 turns off escape handling, so a
    // backslash in the reply is plain text.
    wxArrayString lines = wxSplit(reply, wxT('\n'), /*escape=*/0);
    if (lines.GetCount() < 3 || lines[0].Strip(wxString::both) != wxT("Success"))
    {
        // SendNow accepts any reply that begins with "Success" and has set DBOP_CLOUD_DONE by now.
        // A reply too short to hold both ids is turned into a failure here.
        m_cloudState = DBOP_CLOUD_FAILED;
        return;
    }
    QData record(m_db, m_record);
    long cloudId = 0;
    long uid = -1;
    lines[1].Strip(wxString::both).ToLong(&cloudId);
    lines[2].Strip(wxString::both).ToLong(&uid);
    const wxString time = lines.GetCount() > 3 ? lines[3].Strip(wxString::both) : wxString();
    StoreUploadReply(record, int(cloudId), int(uid), time);
    DLog(wxT("StartCloudInsert: Insert Setting cloud id for item %d = %ld"), m_record, cloudId);
    m_cloudState = DBOP_CLOUD_DONE;
}

void DbOp::StartCloudEdit()
{
    QData target(m_db, m_target);
    int code = OnlineType(target.GetType());
    int cloudId = target.GetInt(F_CLOUDID);
    DLog(wxT("StartCloudEdit: type=%d cloud=%d"), code, cloudId);
    VPostData* form = NewForm(code);
    form->AddPostData(wxT("dataid"), QIntToString(cloudId));
    wxString json;
    CloudJSON(target, json);
    DLog(wxT("val=%s"), json);
    form->AddPostData(wxT("json"), json);
    // Edits are queued whatever m_atOnce says, as deletes are: no later operation waits for a new
    // id from them.
    QueueRequest(wxT("/DNewPutData.php"), form);
}

void DbOp::StartCloudDelete()
{
    QData record(m_db, m_record);
    int code = OnlineType(record.GetType());
    int cloudId = record.GetInt(F_CLOUDID);
    DLog(wxT("StartCloudDelete: type=%d did=%d dataid=%d"), code, m_record, cloudId);
    VPostData* form = NewForm(code);
    form->AddPostData(wxT("dataid"), QIntToString(cloudId));
    QueueRequest(wxT("/DNewDeleteData.php"), form);
}

bool DbOp::StartSync()
{
    if (!TableExists(wxT("StartSync")))
        return false;
    // The code comes from the table's item type, because a fetch of new items has no record to ask
    // yet.
    int code = OnlineType(QData(m_db, m_table).TGetType());
    wxString dataId = QIntToString(m_cloudId);
    if (m_type == DBOP_FETCH_MANY)
    {
        wxArrayString ids;
        for (int id : m_cloudIds)
            ids.Add(QIntToString(id));
        // The ids 4, 9 and 15 become "4,9,15"; an empty list gives an empty "dataid".
        dataId = wxJoin(ids, wxT(','), /*escape=*/0);
    }
    DLog(wxT("StartSync: type=%d dataid=%d item_uid=%d private=%d"), code, m_cloudId, m_itemUid,
         m_private);
    VPostData* form = NewForm(code);
    form->AddPostData(wxT("dataid"), dataId);
    form->AddPostData(wxT("itemuid"), QIntToString(m_itemUid));
    form->AddPostData(wxT("private"), QIntToString(m_private));
    const wchar_t* path =
        m_type == DBOP_FETCH_MANY ? wxT("/DNewGetItems.php") : wxT("/DNewGetItem.php");
    if (!m_atOnce)
    {
        QueueRequest(path, form);
        return true;
    }
    // The text is used only for the success test and then dropped. Fetched data reaches the table
    // when the completion calls DoSyncInsertUpdate.
    wxString reply;
    return SendNow(path, form, reply);
}

// Decides who owns `received` afterwards: a new item becomes the table's own record, while an item
// fetched for an existing record is copied into it and then freed. The caller must not use it
// after the second case.
bool DbOp::DoSyncInsertUpdate(int received)
{
    QData item(m_db, received);
    QData table(m_db, m_table);
    bool sql = IsSqlTable(m_table);
    switch (m_type)
    {
    case DBOP_FETCH_NEW:
    case DBOP_FETCH_MANY:
        table.TAdd(received);
        return !sql || m_db->GetSql()->Insert(table, item) != 0;
    case DBOP_FETCH:
    case DBOP_FETCH_NOW:
    {
        QData record(m_db, m_record);
        record.Copy(item);
        // Cloud state, cloud id and modification date are set explicitly after Copy, so that the
        // record ends with the server's values whatever Copy does with these fields.
        if (record.HasField(F_CLOUD_STATE))
            record.SetInt(F_CLOUD_STATE, item.GetInt(F_CLOUD_STATE));
        record.SetInt(F_CLOUDID, item.GetInt(F_CLOUDID));
        wxDateTime modified;
        item.GetDate(F_MOD, modified);
        record.SetDate(F_MOD, &modified);
        // A fetch at once with m_private 0 changes the record in memory only and leaves its stored
        // row as it was.
        if (sql && !(m_type == DBOP_FETCH_NOW && m_private == 0))
            m_db->GetSql()->Update(table, record);
        item.Free();
        return true;
    }
    default:
        return true;
    }
}
