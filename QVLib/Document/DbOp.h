// One data operation: insert, delete or change one record of a table, or fetch items from the
// cloud server into it. Running it changes the table in memory, writes the row of a stored table
// at once and sends the cloud request of a mirrored table; afterwards it holds its own inverse,
// so running it again reverts it.
#pragma once

#include "QVHook.h"
#include "QVResIds.h"

#include <wx/dynarray.h>
#include <wx/string.h>

class QData;
class QDb;
class QDocument;
class QUndoOp;
class VCurl;
class VCurlRequest;
class VPostData;

typedef bool (*VCurlCallback)(QDocument* document, VCurlRequest* request);

// What an operation does when it runs next. An insert that ran has become a delete and the other
// way round; an edit stays an edit with its values swapped; fetches keep their type.
enum DbOpType
{
    DBOP_EDIT = 0,
    DBOP_INSERT = 1,
    DBOP_DELETE = 2,
    DBOP_FETCH = 4,      // into an existing record, queued
    DBOP_FETCH_NEW = 5,  // one new item
    DBOP_FETCH_NOW = 6,  // into an existing record, at once
    DBOP_FETCH_MANY = 7  // several new items
};

// The cloud request of an operation.
enum DbOpCloudState
{
    DBOP_CLOUD_FAILED = -1,
    DBOP_CLOUD_NONE = 0,
    DBOP_CLOUD_OUTSTANDING = 1,
    DBOP_CLOUD_DONE = 2
};

class DbOp
{
public:
    DbOp();
    DbOp(QDb* db, QUndoOp* step, int type, int table, int record, int target, bool atOnce);
    // Frees the record the operation holds outside any table: the record to insert (unless it is
    // lent, see SetLent), or an edit's other values. Must not run while the operation's cloud
    // request is outstanding.
    ~DbOp();
    DbOp(const DbOp&) = delete;
    DbOp& operator=(const DbOp&) = delete;

    void Init();  // every member back to the state of DbOp()

    // Factories; `table` is the table record id. A folder inserted into a cloud table is sent at
    // once, so that its cloud id is known before the step puts items into it.
    static DbOp* NewInsert(QDb* db, QUndoOp* step, int table, int record);
    static DbOp* NewDelete(QDb* db, QUndoOp* step, int table, int record);
    // `target` is changed to the values of `newValues`, which the operation owns from now on.
    static DbOp* NewEdit(QDb* db, QUndoOp* step, int table, int target, int newValues);
    static DbOp* NewCloudUpdate(QDb* db, QUndoOp* step, int table, int record, int cloudId,
                                int itemUid, bool atOnce);
    static DbOp* NewCloudInsert(QDb* db, QUndoOp* step, int table, int cloudId, int itemUid,
                                bool atOnce);
    static DbOp* NewCloudBulkInsert(QDb* db, QUndoOp* step, int table, const wxArrayInt& cloudIds,
                                    int itemUid, bool atOnce);

    void SetCloudId(int cloudId) { m_cloudId = cloudId; }
    void SetPrivate(int value) { m_private = value; }
    void SetCallback(VCurlCallback callback) { m_callback = callback; }
    // While lent, the record to insert stays its giver's: the destructor leaves it.
    void SetLent(bool lent) { m_lent = lent; }
    // The record type `type` is archived with reason `reason` (the causing command) on the next
    // run.
    void SetArchiveOp(int reason, int type);
    void ClearArchiveOp() { SetArchiveOp(0, 0); }

    QDb* GetDb() const { return m_db; }
    int GetType() const { return m_type; }
    int GetTable() const { return m_table; }
    int GetRecord() const { return m_record; }
    int GetTarget() const { return m_target; }
    QUndoOp* GetStep() const { return m_step; }
    int GetCloudId() const { return m_cloudId; }
    int GetItemUid() const { return m_itemUid; }
    const wxArrayInt& GetCloudIds() const { return m_cloudIds; }
    bool IsAtOnce() const { return m_atOnce; }
    // The completion of a cloud request stores its outcome here (GUI thread only).
    int GetCloudState() const { return m_cloudState; }
    void SetCloudState(int state) { m_cloudState = state; }
    const wxString& GetReply() const { return m_reply; }
    void SetReply(const wxString& reply) { m_reply = reply; }

    bool IsCloudOp() const;            // the table is mirrored on the cloud server
    bool IsSqlTable(int table) const;  // the database's file is open and `table` is a top table
    bool IsFolderOp() const;           // the table's items are folders
    bool IsRecipeOp() const;           // the table's items are recipes

    // Runs the operation by its type; false when it failed, with memory as before the run.
    bool Do();
    bool DoInsert();
    bool DoDelete();
    bool DoEdit();
    void StartCloudInsert();
    void StartCloudEdit();
    void StartCloudDelete();
    // Sends a fetch: queued ones are true at once; one sent at once is true when it succeeded.
    bool StartSync();
    // Applies the record `received`, built from a fetch's reply, to the table; the cloud
    // completion calls it.
    bool DoSyncInsertUpdate(int received);
    // An upload's reply on `record`, an item of this operation's table: its cloud id, its item
    // uid (when its type has one; -1 for none) and the service's time (when not empty), in memory
    // and in its stored row, the uid in its own column too, so that the next start reads it.
    void StoreUploadReply(QData& record, int cloudId, int uid, const wxString& time);

    // The cloud server's type code of a record type or cloud table id. The cloud module sets its
    // table of codes in the hook; until then a type is its own code.
    static QVHook<int(int typeOrTableId)>& OnlineTypeHook() { return s_onlineType; }
    static int OnlineType(int typeOrTableId);

    static constexpr int FOLDER_CODE = 50;  // the server's type code of folders
    static constexpr int RECIPE_CLOUD_JSON =
        F_R_CLOUD_JSON;  // a recipe's cloud summary, kept by the recipe

private:
    bool TableExists(const wchar_t* caller) const;
    void ArchiveHook(QData& record);
    VCurl* Client() const;  // the document's HTTP client; null without a document
    VPostData* NewForm(int typeCode);
    void CloudJSON(QData& record, wxString& out);
    void QueueRequest(const wchar_t* path, VPostData* form);
    bool SendNow(const wchar_t* path, VPostData* form, wxString& reply);
    void TakeFolderCloudId(const wxString& reply);

    QDb* m_db;
    int m_type;                // DbOpType
    int m_table;               // record id of the table record
    int m_record;              // insert, delete: the record; edit: the other values; fetch: target
    int m_target;              // edit: the record in the table that is changed
    QUndoOp* m_step;           // not owned
    int m_cloudId;             // fetches: "dataid"
    int m_itemUid;             // fetches: "itemuid"
    int m_private;             // fetches: "private"
    bool m_atOnce;             // send synchronously
    wxArrayInt m_cloudIds;     // bulk fetch: the ids to fetch
    wxString m_reply;          // payload or error text of the completed request
    int m_cloudState;          // DbOpCloudState
    int m_archiveReason;       // command causing the change, 0 for none
    int m_archiveType;         // record type whose records are archived
    VCurlCallback m_callback;  // completion of a request sent at once, null by default
    bool m_lent;               // the record to insert is its giver's; see SetLent

    static QVHook<int(int typeOrTableId)> s_onlineType;
};
