// The record handle: attaching, creating records with their defaults, raw typed access to the
// record block, blobs, and freeing a record with everything it owns. Copies, comparisons and the
// table operations are in QDataTable.cpp, the values of text fields in QDataText.cpp.
#include "QData.h"

#include "QChangeCount.h"
#include "QComputedCache.h"
#include "QDb.h"
#include "QField.h"
#include "QSchema.h"
#include "VGlobals.h"
#include "VSeams.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// ---- Life of a handle -------------------------------------------------------------------------

QData::QData(QDb* db, int id)
{
    // Attach may refuse the id, so a handle built here can come out empty; reads through it then
    // give 0 and writes do nothing.
    Attach(db, id);
}

QData::QData(QDb& db, QSchema& type) : m_db(&db), m_schema(&type)
{
    // The order matters. Allocate makes the block and zeroes the slots that own something,
    // InitBlobs clears the blob slots among the system fields too, and only then may EmptyFields
    // run, because it frees whatever key a blob slot holds. If Allocate gets no block, the later
    // steps find nothing to write to.
    Allocate();
    InitBlobs();
    EmptyFields();
    PokeInt(m_schema->GetFieldById(F_SCHEMA), m_schema->GetSchemaId());
}

// Ending the use of a block (QPool::ReleaseMem) costs nothing in this pool, so handles neither
// call it when they go nor keep any state to release.
QData::~QData() = default;

// Points the handle at the record `id`, or leaves it empty when the id is 0, lies in the blob
// range, has no block or has an unknown type. The members are set only after all these tests, so a
// refused id never leaves a half-filled handle.
void QData::Attach(QDb* db, int id)
{
    if (IsValid())
        Detach();
    m_db = nullptr;
    m_schema = nullptr;
    m_block = nullptr;
    // Blob blocks share the pool but are no records: their bytes must never be read as one.
    if (!db || !db->IsValid() || id == 0 || id >= QPool::BLOB_KEY_BASE)
        return;
    char* block = static_cast<char*>(db->GetMem(id));
    if (!block)
        return;
    // The type id fills the first four bytes of a record block, and the schema it leads to says
    // how the rest is laid out.
    int typeId;
    memcpy(&typeId, block, sizeof typeId);
    QSchema* type = db->GetSchema(typeId);
    if (!type)
        return;
    m_db = db;
    m_schema = type;
    m_block = block;
}

// Only forgets the record, which stays in the database; Free is what removes it.
void QData::Detach()
{
    m_db = nullptr;
    m_schema = nullptr;
    m_block = nullptr;
}

int QData::GetId()
{
    // "_ID_" sits at byte 4 of every block: the system fields open every record type.
    int id = 0;
    if (IsValid())
        memcpy(&id, m_block + ID_OFFSET, sizeof id);
    return id;
}

int QData::GetPermId()
{
    return GetInt(F_PERMID);
}

void QData::SetPermId(int id)
{
    SetInt(F_PERMID, id);
}

int QData::GetType() const
{
    return m_schema && m_block ? m_schema->GetSchemaId() : 0;
}

// The first field after the system fields is taken as the record's name, so the order in which a
// schema declares its fields matters. The schema alone is enough here; no block is needed.
int QData::GetNameFieldId() const
{
    return m_schema ? m_schema->GetFieldNum(QSchema::FIRST_FIELD_INDEX)->GetFieldId() : 0;
}

// ---- Raw slots --------------------------------------------------------------------------------

bool QData::SlotFits(const QField* f, int bytes) const
{
    // The access must fit both the field's own slot and the record's block. Reading the size of a
    // blob, 4 bytes at byte 4 of the slot, asks for 8 bytes: a slot of 4 bytes refuses it. A
    // negative offset means no place in the block.
    return m_block && f->GetSlotSize() >= bytes && f->GetOffset() >= 0 &&
           f->GetOffset() + bytes <= m_schema->GetDataSize();
}

// Writes `size` bytes into a slot; false, writing nothing, when it already holds them: a
// recalculation that sets each figure to what it was, as when nothing changed, counts no write
// and so keeps the kept figures.
static bool QWriteSlot(char* slot, const void* bytes, size_t size)
{
    if (memcmp(slot, bytes, size) == 0)
        return false;
    memcpy(slot, bytes, size);
    return true;
}

// `at` is a byte offset within the slot, not an index: a blob slot holds its key at 0 and its size
// at 4. A slot that does not fit reads as 0.
int QData::PeekInt(const QField* f, int at) const
{
    int value = 0;
    if (SlotFits(f, at + 4))
        memcpy(&value, m_block + f->GetOffset() + at, sizeof value);
    return value;
}

void QData::PokeInt(const QField* f, int value, int at)
{
    // The write is counted only when the bytes changed. The count is what makes kept computed
    // values old, so a write into the block that went round this would leave stale figures in the
    // cache.
    if (SlotFits(f, at + 4) && QWriteSlot(m_block + f->GetOffset() + at, &value, sizeof value))
        QChangeCount::NoteWrite(GetType());
}

double QData::PeekDouble(const QField* f) const
{
    double value = 0;
    if (SlotFits(f, 8))
        memcpy(&value, m_block + f->GetOffset(), sizeof value);
    return value;
}

void QData::PokeDouble(const QField* f, double value)
{
    // The comparison is of bytes, not of numbers: 0.0 over -0.0 counts as a change, while a NaN
    // over the same NaN does not.
    if (SlotFits(f, 8) && QWriteSlot(m_block + f->GetOffset(), &value, sizeof value))
        QChangeCount::NoteWrite(GetType());
}

// Gives the stored seconds as they are, including a -1, which GetDate turns into the present time.
int64_t QData::PeekDate(const QField* f) const
{
    int64_t value = 0;
    if (SlotFits(f, 8))
        memcpy(&value, m_block + f->GetOffset(), sizeof value);
    return value;
}

void QData::PokeDate(const QField* f, int64_t seconds)
{
    if (SlotFits(f, 8) && QWriteSlot(m_block + f->GetOffset(), &seconds, sizeof seconds))
        QChangeCount::NoteWrite(GetType());
}

// Null for an empty handle or a field the type does not have. The typed getters and setters lean
// on this to give 0 or do nothing, so callers may ask for a field without knowing the type.
QField* QData::DeclaredField(int field) const
{
    return m_schema && m_block ? m_schema->FindField(field) : nullptr;
}

// A sub-field's value lives in another record, whose id is the value of the field
// m_subFieldObject. When that id is 0 the handle comes back empty, so reading through it gives 0
// and writing is lost silently.
QData QData::SubRecord(const QField* f)
{
    return QData(m_db, GetInt(f->m_subFieldObject));
}

// ---- Creating, resetting and deleting ---------------------------------------------------------

void QData::Allocate()
{
    if (!m_db || !m_schema)
        return;
    int size = m_schema->GetDataSize();
    int key = m_db->Alloc(size, m_schema->GetSchemaId());
    m_block = static_cast<char*>(m_db->GetMem(key));
    if (!m_block)
        return;
    m_schema->NoteRecordMade();
    // The system fields and every slot through which the record owns something start empty, so
    // that a record freed before its defaults were applied frees nothing it does not own.
    int type = m_schema->GetSchemaId();
    // The smaller of the two sizes keeps the clearing inside the block when a type is shorter than
    // the system fields.
    memset(m_block, 0, size_t(std::min(size, SYSTEM_BYTES)));
    // Type and id go in directly, after the clearing that would wipe them. Attach finds the schema
    // by the one and GetId reads the other, so both must stand before the block is used as a
    // record.
    memcpy(m_block + TYPE_OFFSET, &type, sizeof type);
    memcpy(m_block + ID_OFFSET, &key, sizeof key);
    // Int, double and date slots are passed over here; they get their values when EmptyFields
    // applies the defaults.
    for (int i = QSchema::FIRST_FIELD_INDEX; i < m_schema->GetNFields(); ++i)
    {
        const QField* f = m_schema->GetFieldNum(i);
        if (f->IsVirtual())
            continue;
        if (f->GetType() == QFIELD_FIXED_TEXT || f->GetType() == QFIELD_TEXT)
            ClearTextSlot(f);
        else if (f->GetType() == QFIELD_BLOB)
            ClearBlobSlot(f);
        else if (f->IsObject())
            PokeInt(f, NewSubRecord(f));
    }
    // A null date stands for now, so a new record starts with its creation time as its
    // modification time.
    SetDate(F_MOD, nullptr);
}

// Makes the record an object field owns and returns its id for the slot: a table that owns its
// items, or a record of the field's object type. A field with no object type gets 0, which reads
// as no sub-record.
int QData::NewSubRecord(const QField* f)
{
    if (f->IsTable())
        return m_db->NewTable(f->GetFieldId(), f->m_defInt, f->m_name.wc_str(),
                              /*ownData=*/true, /*growth=*/32);
    return f->m_objectType ? m_db->New(*f->m_objectType) : 0;
}

// Forgets key and size without freeing the block, so it suits only a slot that owns nothing yet or
// whose block has just been freed; elsewhere the block would be lost.
void QData::ClearBlobSlot(const QField* f)
{
    PokeInt(f, 0, 0);
    PokeInt(f, 0, 4);
}

void QData::FreeBlobSlot(const QField* f)
{
    if (int key = PeekInt(f, 0))
        m_db->QPool::Free(key);
    ClearBlobSlot(f);
}

void QData::InitBlobs()
{
    if (!IsValid())
        return;
    // Starts at 0, not at the first ordinary field, so that a blob among the system fields is
    // cleared as well; FreeBlobs walks the same range.
    for (int i = 0; i < m_schema->GetNFields(); ++i)
    {
        const QField* f = m_schema->GetFieldNum(i);
        if (f->GetType() == QFIELD_BLOB && !f->IsAlias() && !f->IsSubField())
            ClearBlobSlot(f);
    }
}

void QData::EmptyFields()
{
    if (!IsValid())
        return;
    for (int i = QSchema::FIRST_FIELD_INDEX; i < m_schema->GetNFields(); ++i)
    {
        const QField* f = m_schema->GetFieldNum(i);
        if (!f->IsVirtual())
            DefaultFieldRec(f);
    }
}

void QData::Empty()
{
    if (!IsValid())
        return;
    // A table is emptied of its items and keeps its own fields; another record gets its defaults
    // back. In both cases the record and its id live on.
    if (IsTable())
        TEmpty(/*unlink=*/false);
    else
        EmptyFields();
}

void QData::DefaultField(int field)
{
    if (const QField* f = DeclaredField(field))
        DefaultFieldRec(f);
}

void QData::DefaultFieldRec(const QField* f)
{
    int field = f->GetFieldId();
    // Type, id and permanent id say which record this is. Empty also runs on records in use, and
    // resetting these would cut them off from whatever refers to them.
    if (field == F_SCHEMA || field == F_ID || field == F_PERMID || field == 0)
        return;
    if (field == F_MOD_TEXT)
    {
        SetString(field, wxDateTime(QNow()).FormatISOCombined(' '));
        return;
    }
    if (f->IsSubField() || f->IsFunc())
        return;
    if (f->IsAlias())
    {
        // An alias has no default of its own and resets its target instead. The test stops an
        // alias that names itself from calling this without end.
        if (f->m_aliasTarget != field)
            DefaultField(f->m_aliasTarget);
        return;
    }
    switch (f->GetType())
    {
    case QFIELD_INT:
        PokeInt(f, f->m_defInt);
        break;
    case QFIELD_DOUBLE:
        PokeDouble(f, f->m_defDouble);
        break;
    case QFIELD_FIXED_TEXT:
    case QFIELD_TEXT:
        StoreText(f, f->m_defText.wc_str(), f->m_defText.length());
        break;
    case QFIELD_DATE:
        // A default date of 0 means the moment of the reset, not 1970.
        PokeDate(f, f->m_defDate != 0 ? f->m_defDate : int64_t(QNow()));
        break;
    case QFIELD_BLOB:
        // Both ways deal with the blob already in the slot, so it must hold either 0 or a key this
        // record owns.
        if (f->m_defBlob)
            SetBlob(field, f->m_defBlob, f->m_defBlobSize);
        else
            EmptyBlob(field);
        break;
    case QFIELD_OBJECT:
        // The sub-record is emptied in place rather than replaced, so its id and handles on it
        // stay good.
        if (int sub = PeekInt(f))
        {
            QData record(m_db, sub);
            record.Empty();
        }
        break;
    default:
        break;
    }
}

void QData::Free()
{
    if (!IsValid())
        return;
    // "_ID_" is an ordinary int slot: free the block only when it still names this block. The
    // block leaves the pool before what the record owns is freed, so that a record reaching this
    // one again (an item or a change log naming it) finds nothing and frees nothing twice.
    const int key = GetId();
    QV_ASSERT(m_db->GetMem(key) == m_block, wxT("QData"));
    // Unlink takes the block out of the pool but leaves its memory in place: the steps below still
    // read slots through m_block, which is why SysFree comes last.
    void* owned = m_db->GetMem(key) == m_block ? m_db->Unlink(key) : nullptr;
    // Needs the schema, so it comes before the members are cleared. A cache comparing Writes() -
    // WritesTo(type) sees no change: 10 - 4 becomes 11 - 5.
    if (owned)
        QChangeCount::NoteReleaseOf(GetType());
    if (IsTable())
    {
        TEmpty(/*unlink=*/false);
        // The table's change log is itself a table and goes after the items, through the same
        // Free.
        if (int log = GetInt(F_TXTABLE))
        {
            QData logTable(m_db, log);
            logTable.Free();
        }
    }
    FreeObjects();
    FreeBlobs();
    FreeStrings();
    QPool::SysFree(owned);
    m_db = nullptr;
    m_schema = nullptr;
    m_block = nullptr;
}

void QData::FreeObjects()
{
    QV_ASSERT(IsValid(), wxT("QData"));
    if (!IsValid())
        return;
    for (int i = QSchema::FIRST_FIELD_INDEX; i < m_schema->GetNFields(); ++i)
    {
        const QField* f = m_schema->GetFieldNum(i);
        if (f->IsVirtual() || !f->IsObject())
            continue;
        int sub = PeekInt(f);
        // A field holding this record's own id is passed over, as the record is already being
        // freed.
        if (sub == 0 || sub == GetId())
            continue;
        QData record(m_db, sub);
        record.Free();  // a sub-table is emptied with its items first
        // With the slot at 0, a second pass over this block finds nothing to free.
        PokeInt(f, 0);
    }
}

void QData::FreeBlobs()
{
    if (!IsValid())
        return;
    for (int i = 0; i < m_schema->GetNFields(); ++i)
    {
        const QField* f = m_schema->GetFieldNum(i);
        if (f->GetType() == QFIELD_BLOB && !f->IsVirtual())
            FreeBlobSlot(f);
    }
}

// ---- Typed access -----------------------------------------------------------------------------

void QData::SetInt(int field, int value, int extra)
{
    const QField* f = DeclaredField(field);
    // An object field is accepted because its slot holds an int, the id of the sub-record. Setting
    // it only changes that id: the record named before is not freed.
    if (!f || (f->GetType() != QFIELD_INT && f->GetType() != QFIELD_OBJECT))
        return;
    if (f->IsSubField())
        SubRecord(f).SetInt(f->m_subFieldTarget, value, extra);
    else if (!f->IsFunc())
        PokeInt(f, value);
}

// A computed field's value as `compute` works it out. For a type whose values are kept: the one
// kept since nothing changed, else worked out and kept unless working it out wrote anything (a
// recalculation).
template <typename Compute> static double QDataKeptValue(QData& record, int field, Compute compute)
{
    // Types not registered with KeepValuesOf are worked out on each read.
    if (!QComputedCache::KeepsValuesOf(record.GetType()))
        return compute();
    const int key = record.GetId();
    double value = 0;
    if (QComputedCache::Find(record.GetDb(), key, field, value))
        return value;
    // The mark must be taken before the work starts. Keep compares it with the counts afterwards;
    // a mark taken later would miss a write made by `compute` and let an outdated value be kept.
    const QComputedCache::Mark before = QComputedCache::Before();
    value = compute();
    QComputedCache::Keep(record.GetDb(), key, field, value, before);
    return value;
}

// A computed int or double field's value, kept as above.
static double QDataComputedValue(QData& record, const QField* f, int field, bool whole)
{
    // Int results share the table of doubles, which is exact: a double holds each 32-bit int
    // without loss. GetInt and GetDouble check that the field has a function before they come
    // here.
    return QDataKeptValue(record, field,
                          [&]() -> double
                          {
                              if (whole)
                                  return f->m_intFunc(record);
                              return f->m_doubleFunc ? f->m_doubleFunc(record)
                                                     : f->m_doubleIdFunc(record, field);
                          });
}

int QData::GetInt(int field, int extra)
{
    if (!IsValid())
        return 0;
    const QField* f = m_schema->GetFieldById(field);
    if (f->GetType() != QFIELD_INT && f->GetType() != QFIELD_OBJECT)
        return 0;
    // Sub-fields go first: the value belongs to the other record, which then applies its own
    // rules, computed fields and kept values included.
    if (f->IsSubField())
        return SubRecord(f).GetInt(f->m_subFieldTarget, extra);
    if (f->IsFunc())
        return f->m_intFunc ? int(QDataComputedValue(*this, f, field, /*whole=*/true)) : 0;
    return PeekInt(f);
}

void QData::SetDouble(int field, double value, int extra)
{
    const QField* f = DeclaredField(field);
    // A computed field has no value to set, so the call is ignored.
    if (!f || f->GetType() != QFIELD_DOUBLE || f->IsFunc())
        return;
    if (f->IsSubField())
        SubRecord(f).SetDouble(f->m_subFieldTarget, value, extra);
    else
        PokeDouble(f, value);  // an alias shares its target's slot
}

double QData::GetDouble(int field, int flags)
{
    const QField* f = DeclaredField(field);
    if (!f || f->GetType() != QFIELD_DOUBLE)
        return 0;
    if (f->IsSubField())
        return SubRecord(f).GetDouble(f->m_subFieldTarget, flags);
    // Reading through the target, rather than the slot, lets an alias stand for a computed field
    // or a sub-field too. The test keeps a field that is its own alias from recursing for ever.
    if (f->IsAlias() && f->m_aliasTarget != field)
        return GetDouble(f->m_aliasTarget, flags);
    if (f->IsFunc())
        return f->m_doubleFunc || f->m_doubleIdFunc
                   ? QDataComputedValue(*this, f, field, /*whole=*/false)
                   : 0;
    return PeekDouble(f);
}

// Reads a field of the record an object field names; 0 when there is no such record or it lacks
// the field.
double QData::GetSubFieldDouble(int objectField, int field)
{
    QData record(m_db, GetInt(objectField));
    return record.GetDouble(field);
}

void QData::SetDate(int field, wxDateTime* date)
{
    const QField* f = DeclaredField(field);
    if (!f || f->GetType() != QFIELD_DATE || f->IsFunc())
        return;
    if (f->IsSubField())
    {
        SubRecord(f).SetDate(f->m_subFieldTarget, date);
        return;
    }
    // Null, an invalid date and one whose ticks come out as -1 all end up as the present time.
    int64_t seconds = date && date->IsValid() ? int64_t(date->GetTicks()) : -1;
    PokeDate(f, seconds == -1 ? int64_t(QNow()) : seconds);
}

void QData::LoadDate(const QField* f, int64_t seconds)
{
    // The toolkit's time of a date before 1970 or beyond 2038 reads as none, which SetDate
    // stores as now: such seconds keep that way.
    if (seconds < 0 || seconds >= INT32_MAX)
    {
        wxDateTime date{time_t(seconds)};
        SetDate(f->GetFieldId(), &date);
        return;
    }
    // Seconds from 0 up to INT32_MAX - 1 are stored unchanged. A 0 stays 1970 here, whereas
    // SetDateTime takes 0 as now.
    PokeDate(f, seconds);
}

void QData::SetDateTime(int field, long seconds)
{
    if (seconds == 0)
    {
        SetDate(field, nullptr);
        return;
    }
    // Seconds outside the calendar leave the field as it was, unlike 0, which stamps it with the
    // present.
    if (!IsDateInRange(seconds))
        return;
    wxDateTime date{time_t(seconds)};
    if (date.IsValid())
        SetDate(field, &date);
}

void QData::GetDate(int field, wxDateTime& date)
{
    const QField* f = DeclaredField(field);
    QV_ASSERT(f != nullptr, wxT("QData"));
    // `date` is left untouched for a missing field or one of another type, so the caller should
    // give it a value first.
    if (!f || f->GetType() != QFIELD_DATE)
        return;
    if (f->IsSubField())
    {
        SubRecord(f).GetDate(f->m_subFieldTarget, date);
        return;
    }
    if (f->IsFunc())
    {
        // Kept as its milliseconds, which a double holds exactly: working a date out adds
        // calendar days in local time, and each addition reads the time zone again.
        const double ms = QDataKeptValue(*this, field,
                                         [&]
                                         {
                                             // A date field without a function reads as now. That
                                             // asks the clock, so the kept value holds only within
                                             // its second.
                                             const wxDateTime worked = f->m_dateFunc
                                                                           ? f->m_dateFunc(*this)
                                                                           : wxDateTime(QNow());
                                             return worked.GetValue().ToDouble();
                                         });
        date = wxDateTime(wxLongLong(static_cast<wxLongLong_t>(ms)));
        return;
    }
    int64_t seconds = PeekDate(f);
    date = wxDateTime(time_t(seconds == -1 ? int64_t(QNow()) : seconds));
}

void QData::GetListText(int field, int index, wxString& text)
{
    text.clear();
    const QField* f = DeclaredField(field);
    // With three choices the indexes 0 to 2 give a text; -1 or 3 gives an empty one.
    if (f && index >= 0 && size_t(index) < f->m_choices.size())
        text = f->m_choices[size_t(index)];
}

// ---- Blobs ------------------------------------------------------------------------------------

int QData::GetBlobKey(int field)
{
    const QField* f = DeclaredField(field);
    return f && f->GetType() == QFIELD_BLOB && !f->IsVirtual() ? PeekInt(f, 0) : 0;
}

int QData::GetBlobSize(int field)
{
    const QField* f = DeclaredField(field);
    return f && f->GetType() == QFIELD_BLOB && !f->IsVirtual() ? PeekInt(f, 4) : 0;
}

char* QData::GetBlob(int field)
{
    // The pointer leads into the blob's own block. It must not be kept over a SetBlob of another
    // length, a GrowBlob or an EmptyBlob, which free that block.
    if (GetBlobSize(field) <= 0)
        return nullptr;
    return static_cast<char*>(m_db->GetMem(GetBlobKey(field)));
}

void QData::ReleaseBlob(int field)
{
    if (IsValid())
        m_db->ReleaseMem(GetBlobKey(field));
}

void QData::EmptyBlob(int field)
{
    const QField* f = DeclaredField(field);
    if (!f || f->GetType() != QFIELD_BLOB || f->IsVirtual())
        return;
    FreeBlobSlot(f);
}

void QData::SetBlob(int field, const char* bytes, int length)
{
    const QField* f = DeclaredField(field);
    if (!f || f->GetType() != QFIELD_BLOB || f->IsVirtual())
        return;
    QV_ASSERT(length >= 0 && (bytes || length == 0), wxT("QData"));
    if (length < 0 || (!bytes && length > 0))
        return;
    int key = PeekInt(f, 0), size = PeekInt(f, 4);
    // Emptying an empty blob changes nothing and so counts no write.
    if (length == 0 && size == 0)
        return;
    if (key != 0)
    {
        // For a blob of 10 bytes, 10 new ones are written over the old under the same key; 12 free
        // the block and take a new key; 0 frees it and leaves key and size 0.
        if (length == size)
        {
            if (m_db->GetMem(key) != bytes)  // copying a blob onto itself changes nothing
                m_db->SetMem(key, bytes, length);
            return;
        }
        // The old block goes before the new one is filled, so with a changed length `bytes` must
        // not point into this blob.
        FreeBlobSlot(f);
        if (length == 0)
            return;
    }
    key = m_db->Alloc(length, QPool::BLOB_KIND);
    PokeInt(f, key, 0);
    PokeInt(f, length, 4);
    m_db->SetMem(key, bytes, length);
}

void QData::GrowBlob(int field, int newSize, bool keep)
{
    const QField* f = DeclaredField(field);
    if (!f || f->GetType() != QFIELD_BLOB || f->IsVirtual())
        return;
    QV_ASSERT(newSize >= 0, wxT("QData"));
    if (newSize < 0)
        return;
    int oldKey = PeekInt(f, 0), oldSize = PeekInt(f, 4);
    // Shrinks as well as grows. From 100 bytes to 160 with `keep`, the first 100 are copied and
    // the other 60 are for the caller to fill; from 100 to 60, the first 60 survive.
    int kept = std::min(oldSize, newSize);
    int key = m_db->Alloc(newSize, QPool::BLOB_KIND);
    const char* old = static_cast<const char*>(m_db->GetMem(oldKey));
    if (keep && kept > 0 && old)
        memcpy(m_db->GetMem(key), old, size_t(kept));
    if (oldKey != 0 && oldSize > 0)
        m_db->QPool::Free(oldKey);
    PokeInt(f, key, 0);
    PokeInt(f, newSize, 4);
}

// ---- Marks and metadata -----------------------------------------------------------------------

bool QData::IsBookkeepingField(int recordType, int field)
{
    if (field == F_SCHEMA || field == F_ID)
        return true;
    // Apart from type and id, the answer depends on the record type: the same field id in another
    // type is ordinary content.
    switch (recordType)
    {
    case RT_TABLE:
        return field == F_TID || field == F_TSIZE || field == F_TDATA || field == F_TALLOCINC ||
               field == F_TOWNDATA || field == F_TDIRTY || field == F_TXLOG || field == F_TXCOUNT ||
               field == F_TXTABLE || field == F_TXPATH;
    case RT_TX:
        return field == F_TX_OBJECT;
    default:
        return false;
    }
}

bool QData::IsDateInRange(long long seconds)
{
    // 0001-01-01 to 9999-12-31 UTC: the calendar the toolkit converts without overflow.
    return seconds >= -62135596800LL && seconds <= 253402300799LL;
}

int QData::GetSetField(int field)
{
    const QField* f = DeclaredField(field);
    // The id of the int field that records whether this one was set; 0 when there is none. Without
    // one, IsMarkedSet answers false and MarkSet does nothing.
    return f ? f->m_setFlagField : 0;
}

bool QData::IsMarkedSet(int field)
{
    int flag = GetSetField(field);
    return flag != 0 && GetInt(flag) != 0;
}

void QData::MarkSet(int field, bool set)
{
    if (int flag = GetSetField(field))
        SetInt(flag, set ? 1 : 0);
}

QField* QData::GetFieldRec(int field) const
{
    return m_schema ? m_schema->GetFieldById(field) : nullptr;
}

bool QData::HasField(int field) const
{
    return DeclaredField(field) != nullptr;
}

int QData::GetFieldType(int field) const
{
    const QField* f = DeclaredField(field);
    // A missing field has type QFIELD_NONE and format 0, so the questions below answer false for
    // it.
    return f ? f->GetType() : QFIELD_NONE;
}

int QData::GetFieldFormat(int field) const
{
    const QField* f = DeclaredField(field);
    return f ? f->GetFormat() : 0;
}

int QData::GetNFields() const
{
    QV_ASSERT(m_schema && m_block, wxT("QData"));
    return m_schema && m_block ? m_schema->GetNFields() : 0;
}

int QData::GetNFirstField() const
{
    QV_ASSERT(m_schema && m_block, wxT("QData"));
    // The start of a walk over the ordinary fields, with GetNFields as its end. Both are 0 on an
    // empty handle, so such a walk does nothing.
    return m_schema && m_block ? QSchema::FIRST_FIELD_INDEX : 0;
}

int QData::GetFieldId(int index) const
{
    QV_ASSERT(m_schema != nullptr, wxT("QData"));
    // `index` is a position in the schema, not a field id, and is not checked here; it should lie
    // below GetNFields.
    return m_schema ? m_schema->GetFieldNum(index)->GetFieldId() : 0;
}

bool QData::IsInt(int field) const
{
    return GetFieldType(field) == QFIELD_INT;
}

bool QData::IsDouble(int field) const
{
    return GetFieldType(field) == QFIELD_DOUBLE;
}

bool QData::IsText(int field) const
{
    int type = GetFieldType(field);
    return type == QFIELD_FIXED_TEXT || type == QFIELD_TEXT;
}

bool QData::IsDate(int field) const
{
    return GetFieldType(field) == QFIELD_DATE;
}

bool QData::IsObject(int field) const
{
    return GetFieldType(field) == QFIELD_OBJECT;
}

bool QData::IsBool(int field) const
{
    // A bool is stored as an int with a format flag, so IsInt is true for it as well: test IsBool
    // first where the two differ.
    return IsInt(field) && (GetFieldFormat(field) & QFMT_BOOL) != 0;
}

bool QData::IsList(int field) const
{
    return (GetFieldFormat(field) & QFMT_LIST) != 0;
}

bool QData::HasAlias(int field) const
{
    return (GetFieldFormat(field) & QFMT_ALIASED) != 0;
}

bool QData::IsReadOnly(int field) const
{
    return (GetFieldFormat(field) & QFMT_READONLY) != 0;
}

void QData::Touch()
{
    // Dates are kept in whole seconds, so a second touch within the same second finds equal bytes
    // in this slot and counts no write for it.
    SetDate(F_MOD, nullptr);
    if (HasField(F_MOD_TEXT))
        SetString(F_MOD_TEXT, wxDateTime(QNow()).FormatISOCombined(' '));
}

void QData::CloudCustomField(QData& record, wxString& text)
{
    // The cloud id decides first: with id 0 the answer is "Local" whatever the state. With id 7,
    // state 0 gives "Addon", and another state, or a type without the state field, gives "Cloud".
    if (record.GetInt(F_CLOUDID) == 0)
        text = QTrans(wxT("Local"));
    else if (record.HasField(F_CLOUD_STATE) && record.GetInt(F_CLOUD_STATE) == 0)
        text = QTrans(wxT("Addon"));
    else
        text = QTrans(wxT("Cloud"));
}
