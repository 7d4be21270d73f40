// Table files followed by a log of changes: loading a table file, reading its "Tx" entries,
// giving the items permanent ids, and replaying each logged add, delete, edit, rename and new
// folder against the table.
#include "QData.h"

#include "QDb.h"
#include "QField.h"
#include "QSchema.h"
#include "QStream.h"
#include "VGlobals.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <algorithm>
#include <climits>

// ---- Loading ----------------------------------------------------------------------------------

bool QData::LoadTable(const wxString& path, wxWindow* window, bool flag, QXMLFault* fault)
{
    // LoadTable works in three stages: BaseLoadTable reads the items and their log, the replay
    // applies the log, and the clean-up drops all that served only the replay. If the read fails,
    // nothing after it runs.
    if (!BaseLoadTable(path, window, flag, fault))
        return false;
    QData log(m_db, GetInt(F_TXTABLE));
    const int entries = log.IsTable() ? log.TGetSize() : 0;
    // A log found in the file is replayed even when logging is off for this table.
    const bool replay = THasTxLogging() || entries > 0;
    if (replay)
    {
        // A counter below the number of items, such as 0 for 40 items, cannot have given each item
        // its own id, so ids are assigned afresh. Otherwise the stored ids are kept and mapped.
        // Either must come before the replay, which finds its items by permanent id.
        if (TGetPermCount() < TGetSize())
            TAssignPermIds(this);
        else
            TMapPermIds(this);
        TDoAllTransactions();
        TEnableTxLogging(false);
    }
    FreeTxLog();
    // Comes after the replay, which still needs the ids. They are cleared only if this load used
    // them.
    if (replay)
        TEmptyPermIds();
    m_db->ReleasePermIds(GetId());
    return true;
}

// Reads into a scratch table and hands over the result only when both the table and the log behind
// it were read whole. Until TakeTable runs, a failure leaves this table's items and fields alone.
bool QData::BaseLoadTable(const wxString& path, wxWindow* window, bool flag, QXMLFault* fault)
{
    DLog(wxT("Loading Table: %s"), path);
    QV_ASSERT(IsTable(), wxT("QData"));
    QStream stream;
    if (!IsTable() || !wxFileExists(path))
        return false;
    const wxULongLong size = wxFileName::GetSize(path);
    if (size == wxInvalidSize || size == 0 || !stream.OpenFile(path, QSTREAM_READ, QSTREAM_XML))
        return false;
    stream.SetProgressGauge(window, flag);
    QData scratch = NewScratchTable();
    if (THasTxLogging())
        scratch.SetString(F_TXPATH, path);
    wxString rootName;
    if (!scratch.ReadTableRoot(stream, rootName) || !scratch.ReadTxData(stream))
    {
        if (fault)
            *fault = stream.GetFault();
        // The log goes first: its entries hold the logged records only as ids, and the scratch
        // table's F_TXTABLE is the way to reach them.
        scratch.FreeTxLog();
        scratch.Free();
        return false;
    }
    TakeTable(scratch);
    return true;
}

// Gathers the entries that follow the table's root element, creating the log table on first need.
// The end of the input is the normal end here, so only a stream that reports itself truncated
// makes it a failure.
bool QData::ReadTxData(QStream& stream)
{
    TAddTxSchema(*m_db);
    if (GetInt(F_TXTABLE) < 1)
        SetInt(F_TXTABLE, m_db->NewTable(F_TXTABLE, RT_TX, wxT("TxSchema"), /*ownData=*/true, 32));
    QData log(m_db, GetInt(F_TXTABLE));
    int mode = 0;
    wxString tag, text;
    for (;;)
    {
        int token = stream.ReadXMLToken(tag, text, mode);
        if (token == QXML_EOF)
            return !stream.IsTruncated();
        if (token == QXML_END)
            return true;
        if (token == QXML_START && tag == wxT("Tx") && !ReadTxEntry(stream, log))
            return false;
    }
}

// Reads one entry and, where its kind needs one, the record written after it. Returning false
// stops the whole load, while an entry of an unknown record type is dropped and the result stays
// true.
bool QData::ReadTxEntry(QStream& stream, QData& log)
{
    QData tx(m_db, m_db->New(RT_TX));
    if (!tx.ReadNativeXML(stream, wxT("Tx")))
    {
        tx.Free();
        return false;
    }
    const int kind = tx.GetInt(F_TX_TYPE);
    if (kind == TX_DELETE || kind == TX_RENAME || kind == TX_ADD_FOLDER)
    {
        // These kinds carry no record. An id left here would be taken by FreeTxLog for a record of
        // the log's own and freed.
        tx.SetInt(F_TX_OBJECT, 0);
        log.BaseTAdd(tx.GetId());
        return true;
    }
    // The entry is followed by the element of the record with the new values.
    int mode = 0;
    wxString tag, text;
    const int objType = tx.GetInt(F_TX_OBJTYPE);
    bool ok = stream.ReadXMLToken(tag, text, mode) == QXML_START;
    // NewItem gives 0 for a type that is not registered, which leaves the object invalid and leads
    // to the skip below.
    const int objectId = ok ? m_db->NewItem(objType) : 0;
    QData object(m_db, objectId);
    if (ok && object.IsValid())
    {
        ok = object.ReadNativeXML(stream, NameFromXML(tag));
        if (ok)
            object.GetSchema()->RunImportHook(object);
    }
    else if (ok)
        ok = SkipXMLElement(stream);  // an unknown record type: the entry is dropped
    if (ok && object.IsValid())
    {
        // From here the log owns the record, through this id, until the replay takes it over or
        // FreeTxLog frees it.
        tx.SetInt(F_TX_OBJECT, objectId);
        log.BaseTAdd(tx.GetId());
        return true;
    }
    if (object.IsValid())
        object.Free();
    tx.Free();
    return ok;
}

// Expects the start tag to have been read already, so the depth begins at 1. With one nested
// element it goes 1, 2, 1, 0 and stops just behind the outer end tag. Input that ends earlier is a
// failure.
bool QData::SkipXMLElement(QStream& stream)
{
    int depth = 1, mode = 0;
    wxString tag, text;
    while (depth > 0)
    {
        int token = stream.ReadXMLToken(tag, text, mode);
        if (token == QXML_EOF)
            return false;
        depth += token == QXML_START ? 1 : token == QXML_END ? -1 : 0;
    }
    return true;
}

// Frees the log and the records it still owns. The replay sets F_TX_OBJECT to 0 for a record it
// has placed in the table or freed itself, so such a record is not freed here a second time.
void QData::FreeTxLog()
{
    QData log(m_db, GetInt(F_TXTABLE));
    if (log.IsTable())
    {
        // Records of entries that were never replayed belong to nobody else.
        for (int i = 0; i < log.TItemCount(); ++i)
        {
            QData tx(m_db, log.TGetItem(i));
            QData object(m_db, tx.GetInt(F_TX_OBJECT));
            if (object.IsValid())
                object.Free();
        }
        log.Free();
    }
    if (IsTable())
        SetInt(F_TXTABLE, 0);
}

// ---- Replaying --------------------------------------------------------------------------------

int QData::TDoAllTransactions()
{
    QData log(m_db, GetInt(F_TXTABLE));
    if (!log.IsTable())
        return 0;
    const int count = log.TItemCount();
    // Entries run in the order they were logged, as a later one may address an item or folder that
    // an earlier one added. One that cannot be applied does not stop the rest, and the result
    // counts entries, not successes.
    for (int i = 0; i < count; ++i)
        TDoTransaction(log.TGetItem(i));
    return count;
}

bool QData::TDoTransaction(int txRecordId)
{
    QData tx(m_db, txRecordId);
    if (!IsTable() || tx.GetType() != RT_TX)
        return false;
    const int permId = tx.GetInt(F_TX_PERMID);
    const wxString name = tx.GetString(F_TX_NAME);
    // Gives an invalid item if the id is unknown, as it is for an entry that adds one. The other
    // kinds check for that before they touch the item.
    QData item(m_db, m_db->FindPermId(GetId(), permId));
    switch (tx.GetInt(F_TX_TYPE))
    {
    case TX_ADD:
        return TxAdd(tx, tx.GetInt(F_TX_OBJECT));
    case TX_DELETE:
    {
        QData folder = TxFolder(tx);
        if (!item.IsValid() || !folder.IsTable())
            return false;
        // Once the id is out of the map, later entries for it find no item and return false.
        m_db->DeletePermId(GetId(), permId);
        folder.BaseTDeleteId(item.GetId());
        DLog(wxT("TDoTransaction: Performing DELETE transaction on %s permid=%d"), name, permId);
        return true;
    }
    case TX_EDIT:
    {
        QData object(m_db, tx.GetInt(F_TX_OBJECT));
        wxString objectName;
        if (object.IsValid())
            objectName = object.GetString(object.GetNameFieldId());
        DLog(wxT("TDoTransaction: Performing EDIT transaction on %s, permid=%d"), objectName,
             permId);
        bool found = item.IsValid() && object.IsValid();
        // A folder takes over only the name, so its items stay as they are. Other records take the
        // logged values through Copy.
        if (found && item.IsTable() && object.IsTable())
            item.Rename(objectName);
        else if (found)
            item.Copy(object);
        if (object.IsValid())
            object.Free();
        // The record was freed just above, so the entry must forget its id before FreeTxLog runs.
        tx.SetInt(F_TX_OBJECT, 0);
        return found;
    }
    case TX_RENAME:
        if (!item.IsValid())
            return false;
        DLog(wxT("TDoTransaction: Performing RENAME transaction on %s, permid=%d newname=%s"),
             item.GetString(item.GetNameFieldId()), permId, name);
        item.Rename(name);
        return true;
    case TX_ADD_FOLDER:
    {
        QData folder(m_db, m_db->NewItem(RT_TABLE));
        folder.Rename(name);
        return TxAdd(tx, folder.GetId());
    }
    default:
        return true;
    }
}

// Finds the table an entry applies to: this one for subfolder 0, else the folder with that
// permanent id. An unknown id, or one that is not a table, gives an empty QData, so callers test
// IsTable.
QData QData::TxFolder(QData& tx)
{
    const int subFolder = tx.GetInt(F_TX_SUBFOLDER);
    if (subFolder == 0)
        return *this;
    QData folder(m_db, m_db->FindPermId(GetId(), subFolder));
    return folder.IsTable() ? folder : QData();
}

bool QData::TxAdd(QData& tx, int objectId)
{
    QData object(m_db, objectId);
    QData folder = TxFolder(tx);
    if (!object.IsValid() || !folder.IsTable())
        return false;  // the log still holds the record and frees it
    const int permId = tx.GetInt(F_TX_PERMID);
    // Called only to move the counter on by one; the item gets the id from its entry. With the
    // counter at 40 and an entry for id 41, both end at 41.
    TAllocPermId();
    object.SetPermId(permId);
    m_db->AddPermId(GetId(), permId, objectId);
    folder.BaseTAdd(objectId);
    // The folder holds the record now. If the id stayed here, FreeTxLog would free an item that is
    // in the table.
    tx.SetInt(F_TX_OBJECT, 0);
    DLog(wxT("TDoTransaction: Performing ADD transaction on %s permid=%d"),
         object.GetString(object.GetNameFieldId()), permId);
    return true;
}

// ---- Permanent ids ----------------------------------------------------------------------------

void QData::TEnableTxLogging(bool on)
{
    SetTableInt(F_TXLOG, on ? 1 : 0);
}

// Hands out the next id of this table's counter. Ids start at 1, so 0 can stand for "no id" and
// for failure: a counter of -5 gives 1, one of 7 gives 8.
int QData::TAllocPermId()
{
    if (!IsTable())
        return 0;
    // The counter is read from files: a negative one starts again from 0, and one at the end of
    // the int range gives no more ids.
    const int count = std::max(0, GetInt(F_TPERMCOUNT));
    if (count == INT_MAX)
    {
        DLog(wxT("QData::TAllocPermId: the row counter of %s is used up"), TGetName());
        return 0;
    }
    SetInt(F_TPERMCOUNT, count + 1);
    return count + 1;
}

int QData::TGetPermCount()
{
    return TableInt(F_TPERMCOUNT);
}

// Registers the items at all depths under the top table, which is passed down as root and is null
// in the outermost call. The ids therefore come from one counter and one map. Items with ids 5, 0
// and 7 and a counter of 7 end as 5, 8 and 7. Of two items with the same id, the later one stays
// in the map.
int QData::TMapPermIds(QData* root)
{
    QData& top = root ? *root : *this;
    const int count = TItemCount();
    for (int i = 0; i < count; ++i)
    {
        QData item(m_db, TGetItem(i));
        if (!item.IsValid())
            continue;
        if (item.GetPermId() == 0)
            item.SetPermId(top.TAllocPermId());
        m_db->AddPermId(top.GetId(), item.GetPermId(), item.GetId());
        if (item.IsTable())
            item.TMapPermIds(&top);
    }
    return TGetPermCount();
}

// Clears the ids of the items in all nested folders too, but leaves the counter as it is.
void QData::TEmptyPermIds()
{
    const int count = TItemCount();
    for (int i = 0; i < count; ++i)
    {
        QData item(m_db, TGetItem(i));
        item.SetPermId(0);
        if (item.IsTable())
            item.TEmptyPermIds();
    }
}

// Checks that each id lies between 1 and the top table's counter, in nested folders too. With a
// counter of 7, both 0 and 8 fail.
bool QData::TValidatePermIds(QData* root)
{
    if (!IsTable())
        return false;
    QData& top = root ? *root : *this;
    const int count = TItemCount();
    for (int i = 0; i < count; ++i)
    {
        QData item(m_db, TGetItem(i));
        const int permId = item.GetPermId();
        if (permId < 1 || permId > top.TGetPermCount())
            return false;
        if (item.IsTable() && !item.TValidatePermIds(&top))
            return false;
    }
    return true;
}

// Writes to whichever field the record's type names as its name field, so it serves folders and
// other records alike.
bool QData::Rename(const wxString& name)
{
    return IsValid() && SetField(GetNameFieldId(), name, 0);
}
