// The SQLite file of one in-memory database: one SQL table per stored table, created from its
// record type and given the columns the type has gained since; rows loaded into records; single
// records inserted, updated and deleted at once, and whole tables written in one transaction.
// Every value is a bound parameter and every table or column name a quoted identifier.
#pragma once

#include "QVResIds.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_backup;
struct sqlite3_stmt;
struct sqlite3_value;
class QData;
class QTextArena;
class QDb;
class QField;
class QSchema;

class QSqlDb
{
public:
    QSqlDb();   // closed; registers the SQLite log callback once per process
    ~QSqlDb();  // closes
    QSqlDb(const QSqlDb&) = delete;
    QSqlDb& operator=(const QSqlDb&) = delete;

    // Registers sqlLogCallback with SQLite, once per process; later calls do nothing. SQLite takes
    // it only before its first connection opens, so the first database made should come first.
    static void Init();
    static void sqlLogCallback(void* unused, int code, const char* message);

    // Opens or creates the file. A file made by this call gets UTF-8 encoding and incremental
    // auto-vacuum. With `readOnly` an existing file is opened to be read only: its writes then
    // fail as SQLITE_READONLY. False, the connection staying closed, when SQLite cannot open it or
    // when the connection is open already.
    bool Open(const wxString& path, bool readOnly = false);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    // What CheckFile found. Only FILE_DAMAGED says anything of the file's bytes: a file another
    // program holds, or one the disk or folder fails to give, may be sound.
    enum FileCheck
    {
        FILE_SOUND = 0,    // reads as a database
        FILE_DAMAGED = 1,  // other bytes (SQLITE_NOTADB) or a damaged page (SQLITE_CORRUPT, or the
                           // page check answering other than "ok")
        FILE_IN_USE = 2,   // another connection's lock outlasted the busy wait (SQLITE_BUSY,
                           // SQLITE_LOCKED)
        FILE_UNREAD = 3,   // any other failure (an I/O error, a lock the folder refuses) or a
                           // closed connection
    };
    // SQLite opens any file and meets one that is no database only at its first statement: this
    // reads the open file's schema and, with `everyPage`, checks every page of it (SQLite's quick
    // check, which reads the whole file: for small files). With `forWrites` it also takes and
    // gives back the lock a write needs, so that a file another program is changing is in use
    // too; a file this connection may only read is not. Each failure is logged.
    FileCheck CheckFile(bool everyPage = false, bool forWrites = false);
    // CheckFile without the write lock: true only for a sound file.
    bool ReadsAsDatabase(bool everyPage = false);
    // Every statement of this connection waits up to `milliseconds` for a lock another
    // connection holds before it fails busy, rather than failing at once (SQLite's default, 0,
    // which also ends an earlier wait). The wait ends with the connection.
    void SetBusyWait(int milliseconds);
    // While set, a statement that fails because another connection holds the file (SQLite's busy
    // or locked) calls `inUse`, after it is logged and kept as the last error, in place of the
    // "Database Error" box: the owner says so in its own words. It may show a box, and must not
    // use this connection. None by default; an empty function removes it.
    void SetOnInUse(std::function<void()> inUse) { m_onInUse = std::move(inUse); }
    // The same for a statement that fails because the file may only be read (SQLite's
    // read-only: a file without write permission, or one opened to be read only).
    void SetOnReadOnly(std::function<void()> readOnly) { m_onReadOnly = std::move(readOnly); }
    // The open connection, for SQLite's online backup; null while closed. Not owned.
    sqlite3* GetConnection() const { return m_db; }
    // Opens (or creates) the file at `path` as `target` and starts SQLite's online backup of this
    // connection into it; the caller steps, finishes and closes both. Null, logged, with `target`
    // closed and null, when the file cannot be opened or the backup cannot start. `openFlags` are
    // added to read-write and create.
    sqlite3_backup* StartBackupTo(const wxString& path, int openFlags, sqlite3*& target);
    bool Commit();  // "COMMIT;"
    // Groups writes: what runs between BeginWrites and EndWrites reaches the file together, or
    // (killed, or ended without `keep`) not at all. Groups nest; the outermost is a transaction.
    // EndWrites is true when the writes were kept. The outermost commits, which is where a disk
    // that fills while SQLite keeps the pages in memory is found: such a failed commit is shown
    // in the "Database Error" box, the transaction is rolled back (none of the group's writes is
    // in the file) and later writes are stored again.
    bool BeginWrites();
    bool EndWrites(bool keep);
    const wxString& GetLastError() const { return m_lastError; }

    // Every operation below does nothing and returns false (or 0) while the connection is closed.

    // Runs statements without values, logging them; on failure keeps SQLite's message as the last
    // error and shows the "Database Error" box.
    bool Exec(const wxString& statement);
    // Runs a query; `out` gets the last row's columns joined without separator (NULL as empty).
    // Failures as Exec, without logging the query.
    bool QueryOne(const wxString& query, wxString& out);
    bool TableExists(const wxString& name);
    long GetCount(const wxString& name);  // rows of a table; 0 (and the error box) on failure
    bool GetColumnNames(const wxString& name, wxArrayString& columns);  // appended in order
    // Logs the statement and the error as one line and shows them in the "Database Error" box
    // through the message presenter; returns when the box is closed.
    void DbError(const wchar_t* statement, const wchar_t* error);

    // Identifiers: the name between double quotes, inner double quotes doubled. A quoted name is
    // the same name to SQLite, so files stay readable by older versions.
    static wxString QuoteName(const wxString& name);
    // Text between single quotes, inner single quotes doubled: for the declared defaults of added
    // columns, which SQLite cannot take as parameters.
    static wxString QuoteText(const wxString& text);

    // Tables and columns. CreateTable makes the table of a record type under `name` (null: the
    // type's name); false without a statement when the table exists or the type has a stored blob.
    bool CreateTable(QSchema& type, const wxString* name);
    bool CreateTable(QDb* db, int typeId, const wxString* name);  // false for an unknown type
    bool AddColumn(const wxString& table, const wxString& column, int fieldType,
                   const wxString& defaultText, QField& field);
    bool DeleteColumn(const wxString& table, const wxString& column);
    // Creates the table, or adds the system columns and a column for every stored field it lacks
    // (exact names); columns no field names are kept. Stops, false, at the first column that
    // cannot be added.
    bool CreateUpdateTableSchema(QSchema& type, const wxString* name);
    bool EmptyTable(const wxString& name);
    bool EmptyTable(QData& table);  // the SQL table, then on success the table in memory

    // Loading. Each row becomes a new record of the table's item type appended to the table; a
    // column whose name matches no field exactly is ignored. Rows read before a failure stay.
    bool LoadTable(QData& table, bool emptyFirst);
    // Called with the rows read so far after every LOAD_SLICE_ROWS rows a load reads, so that a
    // caller that keeps a window alive (a restore) can give it a turn between slices; it must not
    // use this connection. None by default; an empty function removes it.
    void SetLoadSlice(std::function<void(long rows)> slice) { m_loadSlice = std::move(slice); }
    static constexpr long LOAD_SLICE_ROWS = 256;
    bool LoadTopTable(QDb* db, int tableId, bool emptyFirst);
    bool CreateLoadTopTable(QDb* db, int tableId, int itemTypeId);

    // Writing. The field list of a record type: "_MOD_", "_CLOUDID_", "_Extra_", then every stored
    // field in declaration order. Every write that fails shows the "Database Error" box, a
    // statement the file refuses to prepare (a table or column gone) as much as a failed step.
    int GetAllFieldNames(QData& record, wxString& out);   // joined by ", "; the count
    int AddNameValuePairs(QData& record, wxString& out);  // name = ? pairs
    static wxString GetParamPlaceholders(int count);
    // Binds one value by field type (-1: the field's own); false for a blob, nothing bound.
    bool BindParam(sqlite3_stmt* statement, int param, QData& record, int fieldId, int fieldType);
    int BindAllFields(sqlite3_stmt* statement, QData& record);  // parameters 1, 2, ...; the count
    // Inserts the record into the table's SQL table; the new row id becomes its "_PERMID_" and is
    // returned. 0 on failure, shown in the "Database Error" box.
    int Insert(QData& table, QData& record);
    // Writes every stored field of the record to its row, found by "_PERMID_". False on failure;
    // a statement that ran and failed, or found no row, shows "Database Update failed", one that
    // cannot be prepared SQLite's message.
    bool Update(QData& table, QData& record);
    bool DeleteId(const wxString& table, int rowId);
    bool Delete(QData& table, QData& record);
    // Sets a row's "_MOD_" from an ISO date or date-and-time text (now when the text is empty or
    // no date) and, when not negative, its "_CLOUDID_" and "_EXTRA_".
    bool UpdateTouchDate(QData& table, int rowId, const wxString& dateText, int cloudId, int extra);
    // Writes every item of the table in one transaction, after emptying the SQL table when asked.
    // On any failure the transaction is rolled back: the stored rows are those from before the
    // call and the items' "_PERMID_" are unchanged. An empty table is true at once (after the
    // emptying).
    bool InsertTable(QData& table, bool emptyFirst);
    bool InsertTopTable(QDb* db, int tableId, bool emptyFirst);

    static constexpr int MASH_TYPE = RT_MASH;  // its steps table is stored in its own quoted form

private:
    static void StoredFields(QSchema& type, std::vector<QField*>& out);
    static void ColumnNames(QData& record, wxArrayString& out);  // the field list, quoted
    static bool HasStoredBlob(QSchema& type);
    static wxString ColumnDeclaration(QField& field);
    static wxString AddedColumnDeclaration(QField& field, const wxString& defaultText);
    // The local JSON of a sub-record or sub-table field; false when there is none to write.
    static bool JSONText(QData& record, QField& field, wxString& out);
    // Reads a sub-record or sub-table column (local JSON, `length` bytes as stored) into the
    // record.
    static void ParseJSONColumn(QData& record, QField& field, const char* text, size_t length);
    // Prepares `sql`; null (logged) on failure.
    sqlite3_stmt* Prepare(const wxString& sql, const wchar_t* caller);
    // Prepares a statement that changes the file; a failure is kept and shown in the box as a
    // failed step is, so that no write fails without a word.
    sqlite3_stmt* PrepareWrite(const wxString& sql, const wchar_t* caller);
    wxString ErrorText() const;  // SQLite's message of the last failure on this connection
    // What a check's failed statement (`rc`, SQLite's code) says of the file; logged.
    FileCheck FailedCheck(int rc, const wchar_t* step) const;
    static wxString ColumnText(sqlite3_stmt* statement, int column);  // NULL as empty
    // Shows a failed statement (`rc`, SQLite's code) in the "Database Error" box, or passes a
    // failure for another connection's lock to the SetOnInUse function, and one for a file only
    // to be read to the SetOnReadOnly function, when there is one.
    void ReportFailure(int rc, const wxString& statement, const wxString& error);
    // Finalizes a statement whose last step gave `rc`; unless that is SQLITE_DONE, keeps the
    // error and reports it with `shownError` (null: SQLite's message). True for DONE.
    bool Finish(sqlite3_stmt* statement, int rc, const wxString& sql, const wchar_t* shownError);
    // Runs a query, calling `row` for every result row; failures as Finish.
    bool ForEachRow(const wxString& query, const std::function<void(sqlite3_stmt*)>& row);
    static bool TopTable(QDb* db, int tableId, QData& table);  // false when none is registered
    bool AddSystemColumns(const wxString& table, const wxArrayString& columns);
    bool AddRowIdColumn(const wxString& table);  // moves the rows into a table that has it
    bool ExecQuiet(const char* sql);             // transaction control: neither logged nor shown
    // "INSERT INTO" the table's SQL table with the record's field list; `count` gets its length.
    wxString InsertStatement(QData& table, QData& record, int* count);
    bool InsertItems(QData& table, std::vector<int>& rowIds);
    // How a loaded column reaches its field, worked out once per table rather than per cell.
    enum LoadKind
    {
        LOAD_SKIPPED = 0,  // no field of that name, or a bookkeeping field
        LOAD_INT = 1,      // plain stored number fields, straight into the slot
        LOAD_DOUBLE = 2,
        LOAD_DATE = 3,
        LOAD_TEXT = 4,   // a stored text: plain ASCII straight into the slot
        LOAD_OTHER = 5,  // through the field's text form
    };
    struct LoadColumn
    {
        QField* field;  // null when skipped
        LoadKind kind;
    };
    static LoadColumn PlanColumn(QSchema* itemType, const char* name);
    // Each takes the cell as the statement's own value (sqlite3_column_value): one call into
    // SQLite per cell, read on the connection's one thread (it is opened without a mutex).
    static bool LoadNumber(sqlite3_value* cell, QData& record, const LoadColumn& plan);
    static bool LoadAsciiText(sqlite3_value* cell, QData& record, QField& field, QTextArena& texts);
    // A date stored as the decimal text of its seconds (as "_MOD_" is): false for any other text,
    // which goes the general way.
    static bool LoadDateDigits(sqlite3_value* cell, QData& record, QField& field);
    // One row into a new record of the item type; `defaults` lists the fields no column sets
    // whole (QData::DefaultsLeft).
    // The row's plain texts are cut from `texts`, the arena of the whole load.
    void LoadRow(sqlite3_stmt* statement, QData& table, QSchema& itemType,
                 const std::vector<LoadColumn>& columns, const std::vector<const QField*>& defaults,
                 QTextArena& texts);

    sqlite3* m_db = nullptr;  // owned; null while closed
    wxString m_lastError;     // SQLite's message of the last failed statement
    int m_writeGroups = 0;    // BeginWrites not yet ended; the outermost is the transaction
    std::function<void(long rows)> m_loadSlice;  // see SetLoadSlice
    std::function<void()> m_onInUse;             // see SetOnInUse
    std::function<void()> m_onReadOnly;          // see SetOnReadOnly
};
