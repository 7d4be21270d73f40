// Completion of data operations whose cloud requests have been answered.
#include "Cloud/QVCloudComplete.h"

#include "Cloud/QVCloudJson.h"
#include "Cloud/QVCloudLogin.h"
#include "DbOp.h"
#include "DbTx.h"
#include "QData.h"
#include "QDb.h"
#include "QDocument.h"
#include "QSqlDb.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "VCurl.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VPanel.h"

#include <rapidjson/document.h>

#include <wx/event.h>
#include <wx/tokenzr.h>

CloudLineReply::CloudLineReply(const wxString& payload)
{
    const wxArrayString lines = wxSplit(payload, wxT('\n'), /*escape=*/0);
    long number = 0;
    if (lines.GetCount() > 0 && lines[0].Strip(wxString::both).ToLong(&number))
        cloudId = int(number);
    number = 0;
    if (lines.GetCount() > 1 && lines[1].Strip(wxString::both).ToLong(&number))
        uid = int(number);
    if (lines.GetCount() > 2)
        date = lines[2].Strip(wxString::both);
}

namespace
{
// A reply can outlive its record (a synchronisation, an undo or a change of user freed it, and
// its id may since name another record): it touches a record only while the id names a live
// item of the step's table.
bool IsLiveItem(QDb* db, int table, int record)
{
    if (!db || record <= 0 || !db->IsValidKey(record) || !db->IsValidKey(table))
        return false;
    QData tableRecord(db, table);
    return tableRecord.IsTable() && tableRecord.TIdToIndex(record) >= 0;
}

bool IsLiveTable(QDb* db, int table)
{
    return db && table > 0 && db->IsValidKey(table) && QData(db, table).IsTable();
}

void CompleteEdit(DbOp* step)
{
    const wxArrayString lines = wxSplit(step->GetReply(), wxT('\n'), /*escape=*/0);
    const wxString date = lines.GetCount() > 2 ? lines[2].Strip(wxString::both) : wxString();
    QData target(step->GetDb(), step->GetTarget());
    if (date.empty())
    {
        DLog(wxT("DbOpComplete: DB_EDIT: Problem with touch date after edit"));
    }
    else if (IsLiveItem(step->GetDb(), step->GetTable(), step->GetTarget()))
    {
        target.SetField(F_MOD, date, QV_TEXT_STORAGE);
        if (step->IsSqlTable(step->GetTable()))
        {
            QData table(step->GetDb(), step->GetTable());
            step->GetDb()->GetSql()->UpdateTouchDate(table, target.GetPermId(), date, -1, -1);
        }
    }
    DLog(wxT("DbOpComplete EDIT: type=%d did=%d cloudid=%d"), step->GetType(), step->GetTarget(),
         target.IsValid() ? target.GetInt(F_CLOUDID) : 0);
}

void CompleteInsert(DbOp* step)
{
    const CloudLineReply reply(step->GetReply());
    DLog(wxT("DbOpComplete: Insert Setting cloud id for item %d = %ld for uid=%ld"),
         step->GetRecord(), long(reply.cloudId), long(reply.uid));
    if (reply.date.empty())
    {
        DLog(wxT("DbOpComplete: INSERT: no date in the reply, nothing stored"));
    }
    else if (IsLiveItem(step->GetDb(), step->GetTable(), step->GetRecord()))
    {
        QData record(step->GetDb(), step->GetRecord());
        step->StoreUploadReply(record, reply.cloudId, reply.uid, reply.date);
    }
    DLog(wxT("DbOpComplete INSERT: type=%d did=%d cloudid=%d"), step->GetType(), step->GetRecord(),
         reply.cloudId);
}

void ReportBadDownload(const wchar_t* check, const wxString& data)
{
    DLog(wxT("DbOpComplete:DB_SYNC:%s data=%s"), check, data);
    NetworkError(wxString(wxT("DbOpComplete:DB_SYNC:")) + check,
                 wxT("Problem Parsing Data Received"));
}

// Downloads: a bulk reply becomes new items of the table, any other its first item, copied into
// the existing record (types 4 and 6) or added as a new one (type 5).
void CompleteDownload(DbOp* step)
{
    DLog(wxT("DbOpComplete SYNC"));
    if (step->GetReply().empty())
        return;
    QDb* db = step->GetDb();
    const bool intoRecord = step->GetType() == DBOP_FETCH || step->GetType() == DBOP_FETCH_NOW;
    if (!IsLiveTable(db, step->GetTable()) ||
        (intoRecord && !IsLiveItem(db, step->GetTable(), step->GetRecord())))
    {
        DLog(wxT("DbOpComplete SYNC: the table or record %d is gone; reply dropped"),
             step->GetRecord());
        return;
    }
    rapidjson::Document document;
    if (!QVCloudJson::Parse(step->GetReply(), document))
    {
        ReportBadDownload(L"HasParseError", step->GetReply());
        return;
    }
    if (!document.IsArray())
    {
        ReportBadDownload(L"!IsArray", step->GetReply());
        return;
    }
    const int itemType = QData(db, step->GetTable()).TGetType();
    if (step->GetType() == DBOP_FETCH_MANY)
    {
        QData downloaded(db, QVCloudJson::JSONParseArray(document, db, itemType));
        if (downloaded.GetId() <= 0)
        {
            NetworkError(wxT("DbOpComplete:JSONParseArray"),
                         wxT("Problem parsing downloaded bulk update items"));
            return;
        }
        for (int i = 0; i < downloaded.TGetSize(); ++i)
            step->DoSyncInsertUpdate(downloaded.TGetItem(i));
        downloaded.TSetOwnData(false);
        downloaded.Free();
        return;
    }
    const int record = QVCloudJson::JSONParseItemFromArray(document, db, itemType);
    if (record <= 0)
    {
        NetworkError(wxT("DbOpComplete:JSONParseItemFromArray"),
                     wxT("Problem parsing downloaded item"));
        return;
    }
    step->DoSyncInsertUpdate(record);
    DLog(wxT("DbOpComplete: Calling DoSyncInsertUpdate with id=%d"), record);
}

// The chooser that started a synchronisation redraws its list, later, from its own queue.
void RefreshChooser(VPanel* dialog)
{
    if (!dialog || dialog != VPanel::GetOpenChooserDialog())
        return;
    wxWindow* top = wxGetTopLevelParent(dialog);
    if (!top || !top->IsShown() || !dialog->FindWindow(VID_CHOOSER_LIST))
        return;
    wxCommandEvent refresh(wxEVT_MENU, VID_CHOOSER_REFRESH);
    wxPostEvent(dialog, refresh);
}
// Stores a request's outcome in its step: the payload and state 2, or the error text and state
// -1 after reporting it under `caller`. False for a failed request.
bool TakeReply(DbOp* step, VCurlRequest* request, const wchar_t* caller)
{
    wxString text;
    const bool ok = VCurl::ProcessSuccess(request, text) == 0;
    if (!ok)
        NetworkError(caller, text);
    step->SetCloudState(ok ? DBOP_CLOUD_DONE : DBOP_CLOUD_FAILED);
    step->SetReply(text);
    return ok;
}
}  // namespace

bool QVCloudComplete::DbOpCallback(QDocument* document, VCurlRequest* request)
{
    DbOp* step = request ? static_cast<DbOp*>(request->GetUserData()) : nullptr;
    if (!step)
        return true;
    TakeReply(step, request, L"DbOpCallback:ProcessSuccess");
    QUndoOp* op = step->GetStep();
    if (op && op->IsCloudComplete())
        CloudComplete(document, op);
    // Steps given up by their owners (sync blocks, steps off the undo stack) go once answered.
    if (document)
        document->ReleaseParkedSteps();
    return true;
}

bool QVCloudComplete::DbInsertCallback(QDocument* /*document*/, VCurlRequest* request)
{
    DbOp* step = request ? static_cast<DbOp*>(request->GetUserData()) : nullptr;
    if (!step)
        return false;
    if (!TakeReply(step, request, L"DbInsertCallback"))
        return false;
    const CloudLineReply reply(step->GetReply());
    DLog(wxT("DbInsertCallback: Setting cloud id for item %d = %ld for uid=%ld"), step->GetRecord(),
         long(reply.cloudId), long(reply.uid));
    QData record(step->GetDb(), step->GetRecord());
    if (IsLiveItem(step->GetDb(), step->GetTable(), step->GetRecord()))
        step->StoreUploadReply(record, reply.cloudId, reply.uid, reply.date);
    return true;
}

void QVCloudComplete::CloudComplete(QDocument* document, QUndoOp* op)
{
    DLog(wxT("CloudComplete: calling individual DbObComplete ops"));
    VPanel* dialog = op->GetDialog();
    wxString error;
    bool freeOperation = false, hasError = false, touchedFolders = false;
    for (size_t t = 0; t < op->GetTxCount(); ++t)
    {
        DbTx* tx = op->GetTx(t);
        for (size_t i = 0; i < tx->GetCount(); ++i)
            DBOpComplete(document, tx->GetOp(i), error, freeOperation, hasError, touchedFolders);
    }
    if (hasError)
    {
        DLog(wxT("CloudComplete: has_error is true: Error: %s"), error);
        NetworkError(wxT("CloudComplete:Has_Error"), error);
    }
    QVDocument* app = dynamic_cast<QVDocument*>(document);
    if (touchedFolders && app)
        app->UpdateTreeFolderFromOp(op);
    RefreshChooser(dialog);
    // A synchronisation's block has no owner but the document's parked steps: DbOpCallback lets
    // it go once this returns, as it does a block none of whose downloads came through.
    if (freeOperation)
        DLog(wxT("CloudComplete: Refreshing all views after sync"));
    if (document)
        document->UpdateAllViews(-1, -1, nullptr);
}

void QVCloudComplete::DBOpComplete(QDocument* document, DbOp* step, wxString& error,
                                   bool& freeOperation, bool& hasError, bool& touchedFolders)
{
    (void)document;
    const int state = step->GetCloudState();
    if (state == DBOP_CLOUD_NONE)
        return;
    if (state == DBOP_CLOUD_FAILED)
    {
        hasError = true;
        error = step->GetReply();
        return;
    }
    if (step->IsFolderOp())
        touchedFolders = true;
    if (step->IsAtOnce() && step->GetType() == DBOP_DELETE)
        return;  // an insert sent at once: its own callback stored the reply
    switch (step->GetType())
    {
    case DBOP_EDIT:
        CompleteEdit(step);
        break;
    case DBOP_INSERT:
        DLog(wxT("DbOpComplete DELETE: type=%d did=%d cloudid=%d"), step->GetType(),
             step->GetRecord(), step->GetCloudId());
        break;
    case DBOP_DELETE:
        CompleteInsert(step);
        break;
    case DBOP_FETCH:
    case DBOP_FETCH_NEW:
    case DBOP_FETCH_MANY:
        freeOperation = true;
        CompleteDownload(step);
        break;
    case DBOP_FETCH_NOW:
        CompleteDownload(step);
        break;
    default:
        break;
    }
}
