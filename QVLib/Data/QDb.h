// One in-memory database: the pool of its record blocks, the registry of its record types and of
// its top tables (by id, name and alias), the tables mirrored on the cloud server, the
// permanent-id maps of logged tables, the whole-database XML reader, its link to the owning
// document and its SQLite file.
#pragma once

#include "QPool.h"
#include "QSqlDb.h"

#include <wx/dynarray.h>
#include <wx/string.h>

#include <unordered_map>
#include <vector>

class QDocument;
class QSchema;
class QStream;

typedef std::unordered_map<int, QSchema*> QSchemaMap;
typedef std::unordered_map<int, int> QMapInt;
typedef std::unordered_map<wxString, int> QMapStringInt;
typedef std::unordered_map<wxString, QSchema*> QSchemaNameMap;

class QDb : public QPool
{
public:
    QDb();
    // Frees the default records and the top tables, returns every other block to the heap and
    // deletes the record types.
    ~QDb() override;
    QDb(const QDb&) = delete;
    QDb& operator=(const QDb&) = delete;

    // Returns every block to the heap without running the records' clean-up (texts held by the
    // records are released with them).
    void Empty();
    void FreeTables();   // frees every top table in registration order, with owned items
    void EmptyTables();  // deletes the items of every top table; the tables stay

    // Records and record types. A record type is made with new and belongs to the database it
    // registers itself in.
    int New(QSchema& type);  // a record with the type's defaults; its id
    int New(int typeId);     // 0 when the type is unknown
    // A record made to be read into a table as one of its items: of the "Table" type, a nested
    // table (a folder) that owns the items read into it, so that freeing it frees them; 0 when
    // the type is unknown.
    int NewItem(int typeId);
    void AddSchema(int id, QSchema& type);  // nothing when the id is registered already
    void AddSchemaAlias(QSchema& type, const wxString& name);
    QSchema* GetSchema(const wchar_t* name) const;  // by name or alias; null when unknown
    // Null when unknown. Every record handle asks it as it attaches, mostly for the type asked
    // last: that one answer is kept (types are never replaced nor removed once registered).
    QSchema* GetSchema(int id) const;
    bool HasSchema(int id) const { return m_schemas.count(id) != 0; }
    std::vector<int> GetSchemaIds() const;  // every registered type id, ascending

    // Tables. NewTable makes a table record (0 for table id 0); a null name takes the item type's
    // short menu name. AddTopTable registers it under its "_XName" and `tableId` (0: its item
    // type); a name already registered, or a record that is not a table, is refused.
    int NewTable(int tableId, int itemType, const wchar_t* name, bool ownData, int growth);
    void AddTopTable(int tableRecordId, int tableId, bool unused = false);
    int GetTopTable(int tableId) const;  // its record id, 0 when none
    bool HasTopTable(int tableId) const;
    bool IsTopTable(int tableRecordId) const { return m_topTableIds.count(tableRecordId) != 0; }
    void AddTableAlias(const wxString& name, int tableId);
    bool HasTableNamed(const wchar_t* name) const;
    int GetTableNamed(const wchar_t* name) const;  // 0 (and an assertion) when unknown
    const wxArrayInt& GetTableList() const { return m_tableList; }  // registration order

    // Cloud tables: table ids up to the first negative entry.
    void SetCloudTables(const int* tableIds);
    bool IsCloudTable(int tableRecordId) const { return m_cloudTables.count(tableRecordId) != 0; }

    // Permanent ids of logged tables: one map per table while its log is replayed, released
    // when the load ends. AddPermId refuses table 0 and permanent id 0 (no id).
    bool HasPermIds(int tableRecordId) const;
    bool AddPermId(int tableRecordId, int permId, int recordId);
    bool DeletePermId(int tableRecordId, int permId);     // false when the table has no map
    int FindPermId(int tableRecordId, int permId) const;  // 0 when unknown
    void ReleasePermIds(int tableRecordId);

    // A "Tx" record of a table's change log, holding a clone of `recordId`; 0 for table 0.
    int NewTx(int tableRecordId, int kind, int permId, int recordId, int subFolder,
              const wxString& name);

    // Whole-database XML files (root "Database", one element per top table by its name with
    // blanks as "-", and an optional "_BaseKey" with the next record key). False for a file that
    // cannot be opened, has no "Database" element or ends inside it; tables read before a
    // failure keep what was read.
    bool ReadDb(const wchar_t* path);
    bool ReadDb(QStream& stream);
    bool ReadNativeXML(QStream& stream, const wxString& endName);  // the content of one element

    // ---- SQLite storage (QDbSql.cpp) ------------------------------------------------------------
    // Opens the SQLite file at `path` and, for every table id up to the first negative entry,
    // registers a top table (item type: the parallel entry of `typeIds` when given and not 0,
    // else the table id; SQL name: `sqlName` when given, else the table id's resource name) and
    // loads it, adding the columns its type has gained; a new file gets one empty SQL table per
    // table. The tables and columns a file lacks are made in one transaction. False, after the
    // "Can't open database file" box and with the connection closed, when the file cannot be
    // opened or is no database (nothing registered or loaded then); a table that fails is
    // reported by the SQL layer and the others still load. `found`, when given, gets what the
    // file's check found (QSqlDb::CheckFile with its write lock; FILE_UNREAD when it cannot be
    // opened), and a file another program holds locked, or has begun to change, is then the
    // caller's to name: no box shows for it.
    bool OpenAndLoadSql(const wxString& path, const int* tableIds, const int* typeIds,
                        const wchar_t* sqlName, QSqlDb::FileCheck* found = nullptr);
    QSqlDb* GetSql() { return &m_sql; }

    // Writing one record of a table at once: a stored table (the file open and the table a top
    // table) gets its row written first, and memory changes only when the write succeeded (a
    // failed write is reported by the SQL layer). The data operations of undo steps build on the
    // first two; the stores, whose changes are never undone, use the last two.
    bool IsStoredTable(int tableRecordId)
    {
        return m_sql.IsOpen() && !m_writesHeld && IsTopTable(tableRecordId);
    }
    // While held, changes of records stay in memory and no row is written: for bringing memory
    // back to what the file holds after the file refused a step's writes at their commit.
    void HoldWrites(bool hold) { m_writesHeld = hold; }
    // Adds `record` to `table`; false when the row could not be written.
    bool InsertStored(QData& table, QData& record);
    // Changes `target` of `table` to the values of `values`, written under the target's
    // permanent id; `values` then holds the old values. False, nothing changed, when the row
    // could not be written.
    bool UpdateStored(QData& table, QData& target, QData& values);
    // The same for a table that is not mirrored on the cloud, with the change date set and the
    // table marked changed. InsertNow takes the record and frees it when the write fails;
    // EditNow frees `newValues` either way.
    bool InsertNow(int table, int record);
    bool EditNow(int table, int target, int newValues);

    void SetDocument(QDocument* document) { m_document = document; }
    QDocument* GetDocument() const { return m_document; }
    void SetDateFmt(int format) { m_dateFmt = format; }
    int GetDateFmt() const { return m_dateFmt; }

private:
    void FreeDefaultObjects();

    QSqlDb m_sql;                                 // closed until OpenAndLoadSql
    bool m_writesHeld = false;                    // HoldWrites
    QSchemaMap m_schemas;                         // by id
    mutable int m_lastSchemaId = 0;               // the id GetSchema found last, 0: none
    mutable QSchema* m_lastSchema = nullptr;      // its type
    std::vector<QSchema*> m_ownedSchemas;         // every type made in this database, owned
    QMapInt m_topTables;                          // table id -> table record id
    QMapInt m_topTableIds;                        // table record id -> table id
    QMapInt m_cloudTables;                        // table record id -> table id
    wxArrayInt m_tableList;                       // top tables in registration order
    QMapStringInt m_tableNames;                   // "_XName" -> table record id
    QMapStringInt m_tableAliases;                 // further names -> table record id
    int m_dateFmt = 0;                            // date display format code
    QDocument* m_document = nullptr;              // not owned
    QSchemaNameMap m_schemaNames;                 // names and aliases -> record type
    std::unordered_map<int, QMapInt> m_permMaps;  // table record id -> (permanent id -> record)
};
