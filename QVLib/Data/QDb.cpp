// One in-memory database: registries of record types and top tables, cloud marks, permanent-id
// maps, records and tables made by type, and the order in which it is torn down.
#include "QDb.h"

#include "QChangeCount.h"
#include "QData.h"
#include "QSchema.h"
#include "VGlobals.h"

#include "QVResIds.h"

#include <algorithm>
#include <climits>

// Keeps records as blocks in a pool and hands them out as integer ids, with 0 meaning none; a
// QData opened on an id does the work on the record. A record can be made only once its type is
// registered, so the functions that make tables and log entries register those types first. Top
// tables are entered by number and by name, and aliases and cloud marks are resolved through that
// registry when they are set, so the tables must be there before them. Permanent ids have a
// separate map for each table record.
QDb::QDb() = default;

// The order matters: default records and tables are freed as records while their blocks exist,
// Empty then clears what is left, and the types go last because opening a record needs its type.
QDb::~QDb()
{
    FreeDefaultObjects();
    FreeTables();
    Empty();
    for (QSchema* type : m_ownedSchemas)
        delete type;
}

void QDb::FreeDefaultObjects()
{
    for (QSchema* type : m_ownedSchemas)
    {
        if (int id = type->GetDefObject())
        {
            QData record(this, id);
            record.Free();
            // The type outlives the record for a while, so it must not keep the id of a freed one.
            type->ClearDefObject();
        }
    }
}

void QDb::Empty()
{
    // The texts of a record live outside its block: release them before the blocks go, without
    // following sub-records (their blocks are in the pool too and are met on their own).
    ForEachBlock(
        [this](int key, void*)
        {
            // Keys from BLOB_KEY_BASE up are not record ids, so these blocks are not opened as
            // records.
            if (key >= BLOB_KEY_BASE)
                return;
            QData record(this, key);
            if (record.IsValid() && record.GetId() == key)
                record.FreeStrings();
        });
    FreeAllBlocks();
    QChangeCount::NoteRelease();
}

void QDb::FreeTables()
{
    for (int id : m_tableList)
    {
        QData table(this, id);
        table.Free();
    }
}

// Unlike FreeTables, this keeps the table records themselves, so the ids in the registries go on
// working.
void QDb::EmptyTables()
{
    for (int id : m_tableList)
    {
        QData table(this, id);
        table.TEmpty(/*unlink=*/false);
    }
}

// ---- Records and record types -----------------------------------------------------------------

int QDb::New(QSchema& type)
{
    // This constructor makes the record, and the QData is only a handle to it: the record stays in
    // the pool when the handle goes out of scope.
    QData record(*this, type);
    return record.GetId();
}

int QDb::New(int typeId)
{
    QSchema* type = GetSchema(typeId);
    return type ? New(*type) : 0;
}

// A table needs the fields that NewTable fills in, so it is not made by New alone. It owns its
// data, so a folder made here is responsible for the items put into it. An unknown type gives 0.
int QDb::NewItem(int typeId)
{
    if (typeId == RT_TABLE)
        return NewTable(1, 1, wxT("Table"), /*ownData=*/true, 32);
    return New(typeId);
}

// Takes ownership of the type even if its id is already in use; the first type registered for an
// id stays, and the later one's name is not entered either.
void QDb::AddSchema(int id, QSchema& type)
{
    // A type registered under two ids is listed once, or the destructor would delete it twice.
    if (std::find(m_ownedSchemas.begin(), m_ownedSchemas.end(), &type) == m_ownedSchemas.end())
        m_ownedSchemas.push_back(&type);
    if (HasSchema(id))
        return;
    m_schemas[id] = &type;
    m_schemaNames[type.GetName()] = &type;
}

void QDb::AddSchemaAlias(QSchema& type, const wxString& name)
{
    m_schemaNames[name] = &type;
}

QSchema* QDb::GetSchema(const wchar_t* name) const
{
    auto it = name ? m_schemaNames.find(name) : m_schemaNames.end();
    return it != m_schemaNames.end() ? it->second : nullptr;
}

QSchema* QDb::GetSchema(int id) const
{
    // Repeated look-ups of one type skip the map. The remembered pair stays right because
    // AddSchema does not give a used id to another type. Misses are not remembered, so a type
    // added later is found.
    if (id == m_lastSchemaId && m_lastSchema)
        return m_lastSchema;
    auto it = m_schemas.find(id);
    if (it == m_schemas.end())
        return nullptr;
    m_lastSchemaId = id;
    m_lastSchema = it->second;
    return it->second;
}

std::vector<int> QDb::GetSchemaIds() const
{
    std::vector<int> ids;
    for (const auto& entry : m_schemas)
        ids.push_back(entry.first);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// ---- Tables -----------------------------------------------------------------------------------

int QDb::NewTable(int tableId, int itemType, const wchar_t* name, bool ownData, int growth)
{
    if (tableId == 0)
        return 0;
    // Must come before New(RT_TABLE), which returns 0 while the type is unknown.
    QData::TAddTableSchema(*this);
    wxString tableName(name ? name : wxT(""));
    // Only a null name is looked up; an empty one is kept as given. If the look-up fails, item
    // type 12 gives the name "12".
    if (!name && (!QGetResShortMenuName(itemType, tableName) || tableName.empty()))
        tableName = wxString::Format(wxT("%d"), itemType);  // until the resource store is open
    QData table(this, New(RT_TABLE));
    table.SetInt(F_TID, tableId);
    table.SetInt(F_TTYPE, itemType);
    table.SetInt(F_TSIZE, 0);
    table.SetInt(F_TALLOCINC, growth);
    table.SetString(F_TNAME, tableName);
    table.SetInt(F_TOWNDATA, ownData ? 1 : 0);
    table.SetString(F_TXNAME, tableName);
    table.SetInt(F_TEXTRA, 0);
    return table.GetId();
}

// Registers a table under its number and its XML name; a number of 0 means the table's own type.
// The name must be new among both tables and aliases, otherwise nothing is registered.
void QDb::AddTopTable(int tableRecordId, int tableId, bool unused)
{
    QData table(this, tableRecordId);
    QV_ASSERT(table.IsTable(), wxT("QDb"));
    if (!table.IsTable())
        return;
    if (tableId == 0)
        tableId = table.TGetType();
    wxString name = table.TGetXMLName();
    bool taken = m_tableNames.count(name) != 0 || m_tableAliases.count(name) != 0;
    QV_ASSERT(!taken, wxT("QDb"));
    if (taken)
        return;
    m_topTables[tableId] = tableRecordId;
    m_topTableIds[tableRecordId] = tableId;
    m_tableNames[name] = tableRecordId;
    // One entry for each record, so that FreeTables does not free a table twice.
    if (m_tableList.Index(tableRecordId) == wxNOT_FOUND)
        m_tableList.Add(tableRecordId);
}

int QDb::GetTopTable(int tableId) const
{
    auto it = m_topTables.find(tableId);
    return it != m_topTables.end() ? it->second : 0;
}

bool QDb::HasTopTable(int tableId) const
{
    int id = GetTopTable(tableId);
    return id != 0 && IsTopTable(id);
}

void QDb::AddTableAlias(const wxString& name, int tableId)
{
    // Stores the record id found now, not the table number, so the table must be registered first;
    // otherwise the alias leads to 0.
    m_tableAliases[name] = GetTopTable(tableId);
}

bool QDb::HasTableNamed(const wchar_t* name) const
{
    return name && (m_tableNames.count(name) != 0 || m_tableAliases.count(name) != 0);
}

// Table names are tried before aliases. An unknown or null name trips the assertion, so a caller
// that is unsure asks HasTableNamed first.
int QDb::GetTableNamed(const wchar_t* name) const
{
    if (name)
    {
        auto it = m_tableNames.find(name);
        if (it != m_tableNames.end())
            return it->second;
        it = m_tableAliases.find(name);
        if (it != m_tableAliases.end())
            return it->second;
    }
    QV_ASSERT(false, wxT("QDb"));
    return 0;
}

// The list ends at the first negative number: 3, 7, -1 marks two tables. Marks are kept by record
// id, so the tables must be registered by then. A null list marks nothing.
void QDb::SetCloudTables(const int* tableIds)
{
    for (const int* id = tableIds; id && *id >= 0; ++id)
        m_cloudTables[GetTopTable(*id)] = *id;
}

// ---- Permanent ids ----------------------------------------------------------------------------

bool QDb::HasPermIds(int tableRecordId) const
{
    return m_permMaps.count(tableRecordId) != 0;
}

// Makes the table's map on first use, and a repeated permanent id replaces the earlier record.
// Zero is refused because it means "no id".
bool QDb::AddPermId(int tableRecordId, int permId, int recordId)
{
    if (tableRecordId == 0 || permId == 0)
        return false;
    m_permMaps[tableRecordId][permId] = recordId;
    return true;
}

bool QDb::DeletePermId(int tableRecordId, int permId)
{
    auto table = m_permMaps.find(tableRecordId);
    if (table == m_permMaps.end())
        return false;
    table->second.erase(permId);
    // True says that the table has a map, not that the id was in it.
    return true;
}

int QDb::FindPermId(int tableRecordId, int permId) const
{
    auto table = m_permMaps.find(tableRecordId);
    if (table == m_permMaps.end())
        return 0;
    auto it = table->second.find(permId);
    return it != table->second.end() ? it->second : 0;
}

// Drops only the map; ids stored in the records themselves stay.
void QDb::ReleasePermIds(int tableRecordId)
{
    m_permMaps.erase(tableRecordId);
}

// Makes a log entry and returns its id; adding it to a log is left to the caller.
int QDb::NewTx(int tableRecordId, int kind, int permId, int recordId, int subFolder,
               const wxString& name)
{
    if (tableRecordId == 0)
        return 0;
    QData::TAddTxSchema(*this);
    QData tx(this, New(RT_TX));
    QData record(this, recordId);
    tx.SetInt(F_TX_TYPE, kind);
    tx.SetInt(F_TX_PERMID, permId);
    tx.SetInt(F_TX_SUBFOLDER, subFolder);
    // The entry holds a clone, so later changes to the record do not alter what was logged.
    tx.SetInt(F_TX_OBJECT, record.Clone());
    tx.SetInt(F_TX_OBJTYPE, record.GetType());
    tx.SetString(F_TX_NAME, name);
    // Entries are numbered from 1; a counter at the end of the int range starts again.
    QData table(this, tableRecordId);
    const int count = table.GetInt(F_TXCOUNT);
    // A count of 7 becomes 8, while -3 or INT_MAX becomes 1.
    table.SetInt(F_TXCOUNT, count >= 0 && count < INT_MAX ? count + 1 : 1);
    tx.SetInt(F_TX_ID, table.GetInt(F_TXCOUNT));
    return tx.GetId();
}
