// Records against records and the tables that hold them: deep copies and field-by-field
// comparison of records, the table record with its item list, sorting, filtering and searching
// the items, and finding the table that holds a nested table.
#include "QData.h"

#include "QChangeCount.h"
#include "QDb.h"
#include "QField.h"
#include "QFilter.h"
#include "QSchema.h"
#include "QText.h"
#include "VGlobals.h"
#include "VLocale.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

// Works on records through short-lived QData views, each a database plus a record id, and treats a
// table as a record whose blob lists other ids. Copying goes field by field, and for a table
// through clones of its items, so Copy, Clone and TCopyTable call each other down the nesting.
// Comparing runs from Compare or IsEqual through CompareField to CompareStored, and sorting and
// best-match search rest on that same path. Changes to the item list end in BaseTAdd, TSetAt or
// TRemoveItem; the names without "Base" also call Touch.
QDb* QData::s_sortDb = nullptr;
// Points at the caller's own array, not a copy, so it holds good while the TSort call that set it
// is running. qsort passes its callback nothing but two elements, hence the statics.
const wxArrayInt* QData::s_sortIds = nullptr;

// ---- Copying ----------------------------------------------------------------------------------

int QData::New()
{
    QV_ASSERT(IsValid(), wxT("QData"));
    return IsValid() ? m_db->New(*m_schema) : 0;
}

// Makes a new record of the same type in the target database and fills it through Copy. A null db
// means this record's own database; an invalid record gives 0, which TCopyTable takes as "nothing
// to add".
int QData::Clone(QDb* db)
{
    if (!IsValid())
        return 0;
    QDb* target = db ? db : m_db;
    QData copy(target, target->New(GetType()));
    copy.Copy(*this);
    return copy.GetId();
}

void QData::Copy(QData& source)
{
    // The two may live in different databases but must be of one type. Two views of the same block
    // are left alone: a table copied onto itself would otherwise be emptied before its items were
    // read.
    if (!IsValid() || !source.IsValid() || GetType() != source.GetType() ||
        m_block == source.m_block)
        return;
    // A table can't go through the field loop: its blob holds record ids, and copying those bytes
    // would leave two tables listing the same items instead of each having its own.
    if (IsTable())
    {
        TCopyTable(source);
        return;
    }
    for (int i = QSchema::FIRST_FIELD_INDEX; i < m_schema->GetNFields(); ++i)
    {
        const QField* f = m_schema->GetFieldNum(i);
        if (!f->IsVirtual())
            CopyField(source, f->GetFieldId());
    }
    // Written last, so that the copy ends with the source's F_MOD whatever the setters above did
    // to it.
    PokeDate(m_schema->GetFieldById(F_MOD), source.PeekDate(source.m_schema->GetFieldById(F_MOD)));
}

void QData::Copy(int sourceId)
{
    bool ok = IsValid() && m_db->IsValidKey(sourceId);
    QV_ASSERT(ok, wxT("QData"));
    if (!ok)
        return;
    QData source(m_db, sourceId);
    Copy(source);
}

// The field is looked up in this record's schema and read from the source by id, so the source's
// own declaration decides how its value is fetched. Virtual fields have no value of their own to
// copy.
void QData::CopyField(QData& source, int field)
{
    const QField* f = DeclaredField(field);
    QV_ASSERT(f != nullptr, wxT("QData"));
    if (!f || f->IsVirtual() || !source.IsValid())
        return;
    switch (f->GetType())
    {
    case QFIELD_INT:
        SetInt(field, source.GetInt(field));
        break;
    case QFIELD_DOUBLE:
        SetDouble(field, source.GetDouble(field));
        break;
    case QFIELD_FIXED_TEXT:
    case QFIELD_TEXT:
        SetString(field, source.GetString(field));
        break;
    case QFIELD_DATE:
    {
        wxDateTime date;
        source.GetDate(field, date);
        SetDate(field, &date);
        break;
    }
    case QFIELD_BLOB:
        SetBlob(field, source.GetBlob(field), source.GetBlobSize(field));
        break;
    case QFIELD_OBJECT:
    {
        // A table field's sub-table is copied with its items; a sub-record field by value.
        QData mine(m_db, PeekInt(f)), theirs(source.m_db, source.GetInt(field));
        // Fills the sub-record this field already points to, so the id in the slot stays the same.
        // If either side has no valid record, or their types differ, Copy leaves it as it was.
        mine.Copy(theirs);
        break;
    }
    default:
        break;
    }
}

// ---- Comparing --------------------------------------------------------------------------------

void QData::CompareText(QData& record, const QField* f, wxString& text)
{
    // A number gets here when its field has the list format; it is then compared by the text shown
    // for it, not by its value.
    if (f->GetType() == QFIELD_INT)
        record.GetListText(f->GetFieldId(), record.GetInt(f->GetFieldId()), text);
    else
        record.GetString(f->GetFieldId(), text);
}

static int QClampDifference(long long difference, int sign)
{
    // Differences of ints or sizes, kept within int so that no caller sees an overflow.
    difference = std::max<long long>(std::min<long long>(difference, INT_MAX), -INT_MAX);
    // The lower bound is -INT_MAX rather than INT_MIN because INT_MIN times -1 would not fit an
    // int.
    return int(difference) * sign;
}

// Cuts off the fraction: 3.7 gives 3, -2.7 gives -2, and 0.9 and -0.9 both give 0.
static int QTruncate(double value)
{
    // Toward zero, within int: a huge value or NaN must not make the conversion undefined.
    if (!(value == value))
        return 0;
    return int(std::max(std::min(value, double(INT_MAX)), -double(INT_MAX)));
}

// The sign of the field id carries the direction: 12 compares upwards by field 12, -12 downwards
// by the same field. The result is below, at or above zero as this record goes before, with or
// after the other; an invalid record on either side ties.
int QData::CompareField(QData& other, int field)
{
    int sign = field > 0 ? 1 : (field < 0 ? -1 : 0);
    field = std::abs(field);
    if (!IsValid() || !other.IsValid())
        return 0;
    bool mineGroup = IsTableOrFolder(), theirGroup = other.IsTableOrFolder();
    // Tables and folders compare by their names, whichever field holds it for their type.
    if (mineGroup && theirGroup)
        return GetName().CompareTo(other.GetName()) * sign;
    // With an upward field a table or folder gives -1 against a plain record and so comes first;
    // with a downward field it comes last.
    if (mineGroup != theirGroup)
        return mineGroup ? -sign : sign;
    const QField* mine = DeclaredField(field);
    const QField* theirs = other.DeclaredField(field);
    // A field that one of the two types does not declare gives a tie, so Compare moves on to the
    // next field in its list.
    if (!mine || !theirs)
        return 0;
    return CompareStored(other, mine, theirs, sign);
}

// The cases are tried in order, from plain texts to mixed types, and the switch at the end can
// count on both types being the same. Both fields must be declared, since neither pointer is
// checked here; CompareField sees to that.
int QData::CompareStored(QData& other, const QField* mine, const QField* theirs, int sign)
{
    int field = mine->GetFieldId();
    int a = mine->GetType(), b = theirs->GetType();
    bool aText = a == QFIELD_FIXED_TEXT || a == QFIELD_TEXT;
    bool bText = b == QFIELD_FIXED_TEXT || b == QFIELD_TEXT;
    bool aList = a == QFIELD_INT && (mine->GetFormat() & QFMT_LIST);
    bool bList = b == QFIELD_INT && (theirs->GetFormat() & QFMT_LIST);
    // Two texts kept as they are compare without being made wide: UTF-8 sorts as the characters.
    if (aText && bText && IsPlainText(mine) && IsPlainText(theirs))
        return QTextCompare(PeekText(mine), other.PeekText(theirs)) * sign;
    // Takes list numbers against texts or each other, and pairs of texts where at least one is
    // computed or read through a sub-record. A number without the list format against a text does
    // not qualify and ends as a tie below.
    if ((aList && (bText || bList)) || (aText && bList) || (aText && bText))
    {
        wxString x, y;
        CompareText(*this, mine, x);
        CompareText(other, theirs, y);
        return x.CompareTo(y) * sign;
    }
    // One table may hold records of several types (a recipe's ingredients: hops, grains, yeasts)
    // that declare one field id as a text in one type and as a number in another. A text has no
    // number to sort by, so it counts as 0: the numbers still sort around the texts instead of
    // the comparison giving up, and the difference is cut toward zero like an int difference (a
    // number within 1 of 0 ties with a text), which is the order such lists have always shown.
    if (aText && b == QFIELD_DOUBLE)
        return QTruncate((0 - other.GetDouble(field)) * sign);
    // With an upward field, 3.7 against a text gives 3, so the number goes after it; -2.5 gives -2
    // and goes before it; 0.5 gives 0 and ties.
    if (a == QFIELD_DOUBLE && bText)
        return QTruncate(GetDouble(field) * sign);
    if (a != b)
        return 0;
    switch (a)
    {
    case QFIELD_INT:
        // The subtraction is done in long long because two ints of opposite sign can differ by
        // more than an int holds.
        return QClampDifference((long long)GetInt(field) - other.GetInt(field), sign);
    case QFIELD_DOUBLE:
    {
        double x = GetDouble(field), d = x - other.GetDouble(field);
        // The gap is measured against x, so that rounding noise in large values does not count as
        // a difference: 200 against 150 gives 50 / 200 = 0.25. With x at zero there is nothing to
        // divide by, and the plain gap is used.
        double relative = IsZero(x) ? d : d / x;
        if (IsZero(relative))
            return 0;
        // The direction comes from d, not from the relative gap, whose sign flips when x is
        // negative: -2 against -3 gives d = 1 but a relative gap of -0.5.
        return d > 0 ? sign : -sign;
    }
    case QFIELD_DATE:
    {
        wxDateTime x, y;
        GetDate(field, x);
        other.GetDate(field, y);
        return x.IsLaterThan(y) ? sign : (x.IsEqualTo(y) ? 0 : -sign);
    }
    case QFIELD_BLOB:
    {
        int x = GetBlobSize(field), y = other.GetBlobSize(field);
        // The shorter blob goes first. Once past this test the sizes are equal, so comparing x
        // bytes stays inside both blobs.
        if (x != y)
            return QClampDifference((long long)x - y, sign);
        return x == 0 ? 0 : memcmp(GetBlob(field), other.GetBlob(field), size_t(x)) * sign;
    }
    case QFIELD_OBJECT:
    {
        QData mineSub(m_db, GetInt(field)), theirSub(other.m_db, other.GetInt(field));
        // Sub-records are told apart but not ordered: 0 means equal, 1 means different, whichever
        // way the field is sorted. A missing record on either side counts as different.
        if (!mine->IsTable())
            return mineSub.IsValid() && theirSub.IsValid() && mineSub.IsEqual(theirSub) ? 0 : 1;
        int x = mineSub.TItemCount(), y = theirSub.TItemCount();
        if (x != y)
            return QClampDifference((long long)x - y, sign);
        // Items are paired by position, so the same items in another order make the two lists
        // different.
        for (int i = 0; i < x; ++i)
        {
            QData p(m_db, mineSub.TGetItem(i)), q(other.m_db, theirSub.TGetItem(i));
            if (!p.IsValid() || !q.IsValid() || !p.IsEqual(q))
                return 1;
        }
        return 0;
    }
    default:
        return 0;
    }
}

// The other record is looked up in this record's database. The id is stripped of its sign for the
// check because a negative one just means downwards.
int QData::CompareField(int otherId, int field)
{
    QData other(m_db, otherId);
    bool ok = IsValid() && other.IsValid() && HasField(std::abs(field));
    QV_ASSERT(ok, wxT("QData"));
    return ok ? CompareField(other, field) : 0;
}

// Packs the first 16 bytes of a text into two numbers, earliest byte highest, so that comparing
// first and then second as unsigned numbers follows byte order. Equal keys don't prove equal
// texts, as these may differ after byte 16. The sign of the field is not in the key, so the
// direction is up to the caller. False means that the field can't be ordered this way.
bool QData::GetTextSortKey(int field, TextKey& key) const
{
    key = TextKey();
    const QField* f = m_db && m_schema && m_block ? DeclaredField(std::abs(field)) : nullptr;
    // What CompareStored orders by strcmp: a stored text of a record that is no group.
    if (!f || IsTableOrFolder() || !IsPlainText(f))
        return false;
    const char* text = PeekText(f);
    unsigned char bytes[16] = {};
    // Stops at the end of the text and leaves the rest zero, which puts "ab" before "abc" just as
    // strcmp does. A null text gives the same key as an empty one.
    for (size_t i = 0; text && i < sizeof bytes && text[i]; ++i)
        bytes[i] = static_cast<unsigned char>(text[i]);
    for (size_t i = 0; i < 8; ++i)
    {
        // For "ab" the first number ends as 0x6162000000000000 and the second as 0.
        key.first = key.first << 8 | bytes[i];
        key.second = key.second << 8 | bytes[8 + i];
    }
    return true;
}

// The first field that differs decides, so the order of the ids is the order of importance. An
// empty list makes any two records tie.
int QData::Compare(QData& other, const wxArrayInt& fields)
{
    for (int field : fields)
        if (int result = CompareField(other, field))
            return result;
    return 0;
}

int QData::Compare(int otherId, const wxArrayInt& fields)
{
    QData other(m_db, otherId);
    QV_ASSERT(IsValid() && other.IsValid(), wxT("QData"));
    return IsValid() && other.IsValid() ? Compare(other, fields) : 0;
}

// Needs the same type and a tie in each field that is not virtual. For two tables or folders
// CompareField looks at the names alone, so two of one type with the same name are equal whatever
// they hold.
bool QData::IsEqual(QData& other)
{
    QV_ASSERT(IsValid() && other.IsValid(), wxT("QData"));
    if (!IsValid() || !other.IsValid() || GetType() != other.GetType())
        return false;
    for (int i = QSchema::FIRST_FIELD_INDEX; i < m_schema->GetNFields(); ++i)
    {
        const QField* f = m_schema->GetFieldNum(i);
        if (!f->IsVirtual() && CompareField(other, f->GetFieldId()) != 0)
            return false;
    }
    return true;
}

// ---- Tables -----------------------------------------------------------------------------------
// A table is a record of type 3530 whose "Data" blob lists its items' record ids, 4 bytes each.

void QData::TAddTableSchema(QDb& db)
{
    if (db.HasSchema(RT_TABLE))
        return;
    QSchema* type = new QSchema(db, RT_TABLE, wxT("Table"));
    type->AddFixedText(F_TNAME, wxT("Name"), 256, wxT(""));
    type->AddInt(F_TTYPE, wxT("Type"), 0, 0);
    type->AddInt(F_TDIRTY, wxT("Dirty"), 0, 0);
    type->AddInt(F_TOWNDATA, wxT("Owndata"), 0, 0);
    type->AddInt(F_TID, wxT("TID"), 0, 0);
    type->AddInt(F_TSIZE, wxT("Size"), 0, 0);
    type->AddFixedText(F_TXNAME, wxT("_XName"), 64, wxT(""));
    type->AddInt(F_TALLOCINC, wxT("Allocinc"), 16, 0);
    type->AddBlob(F_TDATA, wxT("Data"), 0, nullptr);
    type->AddInt(F_TEXPANDED, wxT("_TExpanded"), 1, 0);
    type->AddInt(F_TEXTRA, wxT("TExtra"), 0, 0);
    type->AddInt(F_TXLOG, wxT("TxLog"), 0, 0);
    type->AddInt(F_TPERMCOUNT, wxT("PermCount"), 0, 0);
    type->AddInt(F_TXCOUNT, wxT("TxCount"), 0, 0);
    type->AddInt(F_TXTABLE, wxT("TxTable"), 0, 0);
    type->AddVText(F_TXPATH, wxT("TxPath"), wxT(""));
}

void QData::TAddTxSchema(QDb& db)
{
    if (db.HasSchema(RT_TX))
        return;
    QSchema* type = new QSchema(db, RT_TX, wxT("Tx"));
    type->AddInt(F_TX_TYPE, wxT("Type"), 0, 0);
    type->AddInt(F_TX_PERMID, wxT("PermId"), 0, 0);
    type->AddInt(F_TX_ID, wxT("ID"), 0, 0);
    type->AddInt(F_TX_OBJECT, wxT("Object"), 0, 0);
    type->AddInt(F_TX_OBJTYPE, wxT("ObjType"), 0, 0);
    type->AddInt(F_TX_SUBFOLDER, wxT("SubFolder"), 0, 0);
    type->AddVText(F_TX_NAME, wxT("Name"), wxT(""));
}

// False for a record without schema or block, so the table methods can use it as their one check
// before they touch a table field.
bool QData::IsTable() const
{
    return m_schema && m_block && m_schema->GetSchemaId() == RT_TABLE;
}

bool QData::IsFolder() const
{
    int type = GetType();
    return type == FOLDER_TYPE || type == CLOUD_FOLDER_TYPE;
}

int QData::TableInt(int field)
{
    return IsTable() ? GetInt(field) : 0;
}

void QData::SetTableInt(int field, int value)
{
    if (IsTable())
        SetInt(field, value);
}

// Gives the stored number as it is, without the limit that TItemCount applies; loops over the list
// should go by TItemCount.
int QData::TGetSize()
{
    return GetInt(F_TSIZE);
}

int QData::TItemCount()
{
    // Never beyond the list's capacity, whatever "Size" says.
    return IsTable() ? std::max(0, std::min(GetInt(F_TSIZE), TCapacity())) : 0;
}

int QData::TCapacity()
{
    return GetBlobSize(F_TDATA) / 4;
}

wxString QData::TGetName()
{
    return IsTable() ? GetString(F_TNAME) : wxString();
}

void QData::TSetName(const wxString& name)
{
    if (IsTable())
        SetString(F_TNAME, name);
}

wxString QData::TGetXMLName()
{
    return IsTable() ? GetString(F_TXNAME) : wxString();
}

// An index outside the list gives 0, the same value the searches here use for "no record".
int QData::TGetItem(int index)
{
    if (index < 0 || index >= TItemCount())
        return 0;
    int id;
    // Copied bytewise because the blob is plain char data, which need not be aligned for an int.
    memcpy(&id, GetBlob(F_TDATA) + 4 * size_t(index), sizeof id);
    return id;
}

// Appends to what the vector already holds and does not clear it first.
void QData::TGetItems(std::vector<int>& items)
{
    int size = TItemCount();
    const char* data = size > 0 ? GetBlob(F_TDATA) : nullptr;
    if (!data)
        return;
    size_t first = items.size();
    items.resize(first + size_t(size));
    memcpy(items.data() + first, data, 4 * size_t(size));
}

// The limit is the capacity, not the item count, and "Size" is left alone: a slot past the last
// item can be written but stays out of the list until "Size" covers it.
void QData::TSetAt(int index, int id)
{
    if (!IsTable() || index < 0 || index >= TCapacity())
        return;
    memcpy(GetBlob(F_TDATA) + 4 * size_t(index), &id, sizeof id);
    SetInt(F_TDIRTY, 1);
}

// Gives back the id it was passed, whereas BaseTAdd gives the position in the list.
int QData::TAdd(int id)
{
    if (IsTable())
    {
        Touch();
        BaseTAdd(id);
    }
    return id;
}

// Returns the new item's index, or -1 when the list can grow no more. A record that is no table
// gives 0, which is also the index of a first item.
int QData::BaseTAdd(int id)
{
    if (!IsTable())
        return 0;
    int size = TItemCount();
    if (TCapacity() < size + 1)
    {
        // The growth step is the table's own setting, held to a sane range, and at least half
        // the list: a list grown by a fixed step is copied once per step (40,000 items in steps
        // of 32: 1,250 copies, 100 MB), one grown by half itself a few dozen times at most. The
        // list is held to the bytes an int counts, the last growths by the step alone.
        const int step = std::min(std::max(2, GetInt(F_TALLOCINC)), MAX_GROWTH_STEP);
        // With a step of 16, an empty list grows to 16 ids or 64 bytes, and one of 100 ids by
        // max(16, 50) to 150 ids or 600 bytes. Counting in long long lets the limit be tested
        // before anything is narrowed to int.
        long long bytes = 4LL * (TCapacity() + std::max(step, TCapacity() / 2));
        if (bytes > INT_MAX)
            bytes = 4LL * (TCapacity() + step);
        if (bytes > INT_MAX)
        {
            DLog(wxT("QData::BaseTAdd: the item list of %s is full"), TGetName());
            return -1;
        }
        GrowBlob(F_TDATA, int(bytes), /*keep=*/true);
    }
    SetInt(F_TSIZE, size + 1);
    TSetAt(size, id);
    return size;
}

// Makes room without growing the blob first: the last item is set aside, the ones from index on
// move up over it, and BaseTAdd puts it back at the end. Inserting x at 1 in a b c d gives a b b
// c, then a x b c, then a x b c d. The result is what BaseTAdd returns for the moved item, not the
// place of the new one. A negative index means the front, one past the end appends.
int QData::TInsertAt(int index, int id)
{
    int size = TItemCount();
    if (size == 0 || index >= size)
        return BaseTAdd(id);
    index = std::max(index, 0);
    int last = TGetItem(size - 1);
    char* items = GetBlob(F_TDATA);
    memmove(items + 4 * size_t(index + 1), items + 4 * size_t(index), 4 * size_t(size - 1 - index));
    TSetAt(index, id);
    return BaseTAdd(last);
}

// Finds the first place of an id that is listed more than once, and gives -1 when it is not
// listed.
int QData::TIdToIndex(int id)
{
    QV_ASSERT(id != 0 && IsTable(), wxT("QData"));
    if (id == 0 || !IsTable())
        return -1;
    // A plain scan of the item list: deleting by id calls this for every item it deletes.
    int size = TItemCount();
    const char* items = GetBlob(F_TDATA);
    for (int i = 0; i < size; ++i)
    {
        int item;
        memcpy(&item, items + 4 * size_t(i), sizeof item);
        if (item == id)
            return i;
    }
    return -1;
}

// All the delete and unlink methods end here; they differ in the two flags alone. An index outside
// the list changes nothing and gives false.
bool QData::TRemoveItem(int index, bool freeItem, bool touch)
{
    int size = TItemCount();
    if (index < 0 || index >= size)
        return false;
    int item = TGetItem(index);
    // The item leaves the list before it is freed, so that the list is whole while it goes.
    char* items = GetBlob(F_TDATA);
    // Closes the gap within the blob, whose capacity stays as it is. The old last slot keeps its
    // bytes but falls outside the list once "Size" is lowered.
    memmove(items + 4 * size_t(index), items + 4 * size_t(index + 1), 4 * size_t(size - 1 - index));
    SetInt(F_TSIZE, size - 1);
    SetInt(F_TDIRTY, 1);
    // The record itself goes only when the table owns its items; otherwise just the entry is
    // dropped. A table that lists itself is not freed in the middle of its own call.
    if (freeItem && GetInt(F_TOWNDATA) != 0 && item != GetId())
    {
        QData record(m_db, item);
        record.Free();
    }
    if (touch)
        Touch();
    return true;
}

bool QData::TDeleteItem(int index)
{
    return TRemoveItem(index, /*freeItem=*/true, /*touch=*/true);
}

bool QData::BaseTDeleteItem(int index)
{
    return TRemoveItem(index, /*freeItem=*/true, /*touch=*/false);
}

// Removes one entry, the first found; further entries of the same id stay.
bool QData::TDeleteId(int id)
{
    int index = TIdToIndex(id);
    return index >= 0 && TDeleteItem(index);
}

bool QData::BaseTDeleteId(int id)
{
    int index = TIdToIndex(id);
    return index >= 0 && BaseTDeleteItem(index);
}

bool QData::TUnlinkItem(int index)
{
    return TRemoveItem(index, /*freeItem=*/false, /*touch=*/true);
}

bool QData::BaseTUnlinkItem(int index)
{
    return TRemoveItem(index, /*freeItem=*/false, /*touch=*/false);
}

bool QData::TUnlinkId(int id)
{
    int index = TIdToIndex(id);
    return index >= 0 && TUnlinkItem(index);
}

void QData::TEmpty(bool unlink)
{
    // Runs from the end so that removing an item shifts no others and the indexes still to come
    // stay right.
    for (int i = TItemCount() - 1; i >= 0; --i)
    {
        if (unlink)
            TUnlinkItem(i);
        else
            TDeleteItem(i);
    }
}

// Overwrites the target's contents and keeps its id, so tables that list the target need no
// change.
bool QData::TEdit(int target, int source)
{
    QData record(m_db, target);
    record.Copy(source);
    return true;
}

// Replaces the items with clones made in this table's database, where nested tables are cloned in
// turn. Fields not named here, such as F_TXNAME and F_TALLOCINC, keep this table's own values.
void QData::TCopyTable(QData& source)
{
    // Must come before F_TOWNDATA is copied: whether the old items are freed depends on this
    // table's own setting, not on the source's.
    TEmpty(/*unlink=*/false);
    SetString(F_TNAME, source.GetString(F_TNAME));
    for (int field : {F_TTYPE, F_TEXPANDED, F_TOWNDATA, F_TID})
        SetInt(field, source.GetInt(field));
    int size = source.TItemCount();
    for (int i = 0; i < size; ++i)
    {
        QData item(source.m_db, source.TGetItem(i));
        if (int clone = item.Clone(m_db))
            BaseTAdd(clone);
    }
}

// ---- Ordering, filtering and searching --------------------------------------------------------

int QSortFunc(const void* a, const void* b)
{
    int first, second;
    memcpy(&first, a, sizeof first);
    memcpy(&second, b, sizeof second);
    QData x(QData::s_sortDb, first), y(QData::s_sortDb, second);
    QV_ASSERT(x.IsValid() && y.IsValid(), wxT("QData"));
    if (!x.IsValid() || !y.IsValid())
        return 0;
    return x.Compare(y, *QData::s_sortIds);
}

// Sorts the id list in place; the records don't move. The statics are shared by the whole program,
// so two sorts must not run at once on different threads. They are saved and put back so that a
// sort started while comparing leaves the outer one its own settings.
void QData::TSort(const wxArrayInt& fields)
{
    QV_ASSERT(IsTable(), wxT("QData"));
    if (!IsTable())
        return;
    int size = TItemCount();
    if (size < 2)
        return;
    QDb* savedDb = s_sortDb;
    const wxArrayInt* savedIds = s_sortIds;
    s_sortDb = m_db;
    s_sortIds = &fields;
    // qsort promises no order among items that tie, so add a further field where that order
    // matters. It also writes the blob directly, past the setters, which is why the change is
    // counted by hand below.
    qsort(GetBlob(F_TDATA), size_t(size), 4, QSortFunc);
    QChangeCount::NoteWrite();  // the items in another order
    s_sortDb = savedDb;
    s_sortIds = savedIds;
}

// Adds the ids of the matching items, not clones, so both tables then list the same records; that
// is why they must share a database. A null filter lets each valid item through. The result counts
// the whole list, including what was there before when empty is false.
int QData::TFilter(QData& source, QFilter* filter, void* data, bool empty)
{
    bool ok = IsTable() && source.IsValid() && source.m_db == m_db;
    QV_ASSERT(ok, wxT("QData"));
    if (!ok)
        return 0;
    if (empty)
        TEmpty(/*unlink=*/false);
    int size = source.TItemCount();
    for (int i = 0; i < size; ++i)
    {
        QData item(m_db, source.TGetItem(i));
        if (item.IsValid() && (!filter || filter->IsOk(item, data)))
            BaseTAdd(item.GetId());
    }
    return TItemCount();
}

// Gives the record id of the first match, or 0. HasField is asked first because items of one table
// may be of different types.
int QData::TFindInt(int field, int value)
{
    int size = TItemCount();
    for (int i = 0; i < size; ++i)
    {
        QData item(m_db, TGetItem(i));
        if (item.HasField(field) && item.GetInt(field) == value)
            return item.GetId();
    }
    return 0;
}

int QData::TFindBestMatch(QData& model, const wxArrayInt& fields, const wxArrayInt& weights,
                          int minimum)
{
    QV_ASSERT(IsTable(), wxT("QData"));
    int bestScore = minimum - 1, best = 0;
    int size = TItemCount();
    for (int i = 0; i < size; ++i)
    {
        QData item(m_db, TGetItem(i));
        if (!item.IsValid() || item.GetType() != model.GetType())
            continue;
        int score = model.ScoreMatch(item, fields, weights);
        // A score equal to the best so far goes on and replaces it, so among equal scores the
        // later item wins. An item equal to the model in full ends the search at once.
        if (score < bestScore)
            continue;
        if (model.IsEqual(item))
            return item.GetId();
        best = item.GetId();
        bestScore = score;
    }
    return best;
}

// Adds up the weights of the fields that tie: with weights 5, 3 and 1, a match on the first and
// last gives 6. The two arrays go by position and must be equally long.
int QData::ScoreMatch(QData& other, const wxArrayInt& fields, const wxArrayInt& weights)
{
    QV_ASSERT(fields.size() == weights.size(), wxT("QData"));
    if (fields.size() != weights.size())
        return 0;
    int score = 0;
    for (size_t i = 0; i < fields.size(); ++i)
        if (CompareField(other, fields[i]) == 0)
            score += weights[i];
    return score;
}

// ---- Nesting ----------------------------------------------------------------------------------

int QData::TGetParent(QDb* db, int table, int item)
{
    // Searches depth first and returns the innermost table that lists the item, not the one the
    // search began with. It relies on tables not holding each other in a circle, since it keeps no
    // note of where it has been.
    QData parent(db, table);
    if (!parent.IsTable())
        return 0;
    int size = parent.TItemCount();
    for (int i = 0; i < size; ++i)
    {
        int id = parent.TGetItem(i);
        if (id == item)
            return table;
        QData child(db, id);
        if (child.IsTable())
            if (int found = TGetParent(db, id, item); found >= 1)
                return found;
    }
    return 0;
}

int QData::TGetTopTable(int table)
{
    QData candidate(m_db, table);
    if (!candidate.IsTable() || candidate.TGetType() != RECIPE_TYPE)
        return 0;
    int top = m_db->GetTopTable(RECIPE_TYPE);
    // The top table is not listed in itself, so asking for the top table's own id gives 0.
    return top != 0 && TGetParent(m_db, top, table) != 0 ? top : 0;
}
