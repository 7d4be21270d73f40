// The SQLite file of one in-memory database: connection and log callback, statements and the
// database error box, table layout and column upgrades, loading rows into records, and writing
// single records and whole tables with bound parameters.
#include "QSqlDb.h"

#include "QData.h"
#include "QDb.h"
#include "QField.h"
#include "QSchema.h"
#include "QText.h"
#include "VFiles.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VMessageBox.h"
#include "VSeams.h"

#include <wx/datetime.h>
#include <wx/filename.h>

#include <sqlite3.h>

#include <algorithm>
#include <climits>

QSqlDb::QSqlDb()
{
    Init();
}

QSqlDb::~QSqlDb()
{
    Close();
}

void QSqlDb::Init()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    int rc = sqlite3_config(SQLITE_CONFIG_LOG, &QSqlDb::sqlLogCallback, nullptr);
    if (rc != SQLITE_OK)
        DLog(wxT("QSqlDb::Init: log callback not taken, rc=%d"), rc);
}

void QSqlDb::sqlLogCallback(void* unused, int code, const char* message)
{
    DLog(wxT("SQLite (%d): %s"), code, wxString::FromUTF8(message ? message : ""));
}

// ---- Connection -------------------------------------------------------------------------------

bool QSqlDb::Open(const wxString& path, bool readOnly)
{
    QV_ASSERT(!IsOpen(), wxT("QSqlDb"));
    if (IsOpen())
        return false;
    bool existed = wxFileName::FileExists(path);
    sqlite3* db = nullptr;
    // One connection per database, used on the GUI thread only: it needs no mutex of its own.
    const int mode = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(path.utf8_str(), &db, mode | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
    {
        DLog(wxT("QSqlDb::Open: rc=%d %s"), rc, path);
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    if (!existed)
    {
        // The program's databases are its owner's only; SQLite gives its journals the same mode.
        VMakePrivate(path);
        Exec(wxT("PRAGMA encoding = \"UTF-8\"; PRAGMA auto_vacuum = INCREMENTAL;"));
    }
    return true;
}

QSqlDb::FileCheck QSqlDb::CheckFile(bool everyPage, bool forWrites)
{
    if (!IsOpen())
        return FILE_UNREAD;
    int rc = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return FailedCheck(rc, wxT("reading its schema"));
    if (everyPage)
    {
        // The check answers one row "ok" for a sound file, else a row for each fault it found;
        // a fault it cannot go past fails the step itself.
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare_v2(m_db, "PRAGMA quick_check;", -1, &statement, nullptr);
        wxString answer;
        if (rc == SQLITE_OK)
            rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW)
            answer = ColumnText(statement, 0);
        sqlite3_finalize(statement);
        if (rc != SQLITE_ROW)
            return FailedCheck(rc, wxT("checking its pages"));
        if (answer != wxT("ok"))
        {
            DLog(wxT("QSqlDb::CheckFile: the pages of the file are damaged: %s"), answer);
            return FILE_DAMAGED;
        }
    }
    if (!forWrites)
        return FILE_SOUND;
    rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        ExecQuiet("ROLLBACK;");
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return FailedCheck(rc, wxT("taking its write lock"));
    // A file only to be read (SQLITE_READONLY) reads as before; its writes fail as they come.
    if (rc != SQLITE_OK)
        DLog(wxT("QSqlDb::CheckFile: no write lock, rc=%d %s"), rc, ErrorText());
    return FILE_SOUND;
}

QSqlDb::FileCheck QSqlDb::FailedCheck(int rc, const wchar_t* step) const
{
    DLog(wxT("QSqlDb::CheckFile: %s failed, rc=%d %s"), step, rc, ErrorText());
    switch (rc & 0xff)  // the primary code of an extended one
    {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return FILE_DAMAGED;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return FILE_IN_USE;
    default:
        return FILE_UNREAD;
    }
}

bool QSqlDb::ReadsAsDatabase(bool everyPage)
{
    return CheckFile(everyPage) == FILE_SOUND;
}

void QSqlDb::SetBusyWait(int milliseconds)
{
    if (IsOpen())
        sqlite3_busy_timeout(m_db, milliseconds);
}

void QSqlDb::Close()
{
    if (!IsOpen())
        return;
    sqlite3_close(m_db);
    m_db = nullptr;
    m_writeGroups = 0;
}

bool QSqlDb::Commit()
{
    return IsOpen() && ExecQuiet("COMMIT;");
}

bool QSqlDb::BeginWrites()
{
    if (!IsOpen() || !ExecQuiet("SAVEPOINT qv_writes;"))
        return false;
    ++m_writeGroups;
    return true;
}

bool QSqlDb::EndWrites(bool keep)
{
    if (!IsOpen() || m_writeGroups <= 0)  // closed, or its BeginWrites failed
        return false;
    --m_writeGroups;
    if (!keep)
        ExecQuiet("ROLLBACK TO qv_writes;");
    if (ExecQuiet("RELEASE qv_writes;"))
        return keep;
    // When SQLite rolled the transaction back itself (a full disk may), there is nothing left to
    // release: that is no success either.
    const int rc = sqlite3_errcode(m_db);
    m_lastError = ErrorText();
    DLog(wxT("QSqlDb::EndWrites: %s"), m_lastError);
    if (m_writeGroups > 0)
        return false;
    // The outermost group's commit failed. SQLite has taken the writes out of the file but keeps
    // the transaction open: every later write would join it and be lost when the file closes.
    if (!sqlite3_get_autocommit(m_db))
        ExecQuiet("ROLLBACK;");
    if (keep)
        ReportFailure(rc, wxT("COMMIT"), m_lastError);
    return false;
}

// ---- Statements -------------------------------------------------------------------------------

wxString QSqlDb::ErrorText() const
{
    return wxString::FromUTF8(sqlite3_errmsg(m_db));
}

wxString QSqlDb::ColumnText(sqlite3_stmt* statement, int column)
{
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // Other programs and damaged files may store bytes that are no UTF-8: keep what can be read.
    wxString out;
    if (text)
        QTextFromUTF8(text, size_t(sqlite3_column_bytes(statement, column)), out);
    return out;
}

bool QSqlDb::ExecQuiet(const char* sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool QSqlDb::Exec(const wxString& statement)
{
    if (!IsOpen())
        return false;
    DLogLine(statement);
    char* message = nullptr;
    int rc = sqlite3_exec(m_db, statement.utf8_str(), nullptr, nullptr, &message);
    if (rc == SQLITE_OK)
        return true;
    m_lastError = wxString::FromUTF8(message ? message : "");
    sqlite3_free(message);
    ReportFailure(rc, statement, m_lastError);
    return false;
}

sqlite3_stmt* QSqlDb::Prepare(const wxString& sql, const wchar_t* caller)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.utf8_str(), -1, &statement, nullptr) != SQLITE_OK)
    {
        DLog(wxT("QSqlDb::%s: cannot prepare: %s"), caller, ErrorText());
        DLogLine(sql);
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

sqlite3_stmt* QSqlDb::PrepareWrite(const wxString& sql, const wchar_t* caller)
{
    sqlite3_stmt* statement = Prepare(sql, caller);
    if (!statement)
    {
        m_lastError = ErrorText();
        ReportFailure(sqlite3_errcode(m_db), sql, m_lastError);
    }
    return statement;
}

bool QSqlDb::Finish(sqlite3_stmt* statement, int rc, const wxString& sql, const wchar_t* shownError)
{
    bool ok = rc == SQLITE_DONE;
    if (!ok)
        m_lastError = ErrorText();
    sqlite3_finalize(statement);
    if (!ok)
        ReportFailure(rc, sql, shownError ? wxString(shownError) : m_lastError);
    return ok;
}

void QSqlDb::ReportFailure(int rc, const wxString& statement, const wxString& error)
{
    const int primary = rc & 0xff;  // of an extended code
    if (m_onInUse && (primary == SQLITE_BUSY || primary == SQLITE_LOCKED))
    {
        DLog(wxT("QSqlDb: another connection holds the file: %s: %s"), statement, m_lastError);
        m_onInUse();
        return;
    }
    if (m_onReadOnly && primary == SQLITE_READONLY)
    {
        DLog(wxT("QSqlDb: the file may only be read: %s: %s"), statement, m_lastError);
        m_onReadOnly();
        return;
    }
    DbError(statement.wc_str(), error.wc_str());
}

bool QSqlDb::ForEachRow(const wxString& query, const std::function<void(sqlite3_stmt*)>& row)
{
    if (!IsOpen())
        return false;
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(m_db, query.utf8_str(), -1, &statement, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW)
    {
        row(statement);
        rc = SQLITE_OK;
    }
    return Finish(statement, rc, query, nullptr);
}

bool QSqlDb::QueryOne(const wxString& query, wxString& out)
{
    return ForEachRow(query,
                      [&out](sqlite3_stmt* statement)
                      {
                          out.clear();
                          for (int i = 0; i < sqlite3_column_count(statement); ++i)
                              out += ColumnText(statement, i);
                      });
}

bool QSqlDb::TableExists(const wxString& name)
{
    if (!IsOpen())
        return false;
    sqlite3_stmt* statement =
        Prepare(wxT("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?;"),
                wxT("TableExists"));
    if (!statement)
        return false;
    wxScopedCharBuffer utf8 = name.utf8_str();
    sqlite3_bind_text(statement, 1, utf8.data(), int(utf8.length()), SQLITE_TRANSIENT);
    bool exists = sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) != 0;
    sqlite3_finalize(statement);
    return exists;
}

long QSqlDb::GetCount(const wxString& name)
{
    wxString count;
    if (!QueryOne(wxT("SELECT COUNT(_PERMID_) FROM ") + QuoteName(name) + wxT(";"), count))
        return 0;
    long value = 0;
    return count.ToLong(&value) ? value : 0;
}

bool QSqlDb::GetColumnNames(const wxString& name, wxArrayString& columns)
{
    return ForEachRow(wxT("PRAGMA table_info(") + QuoteName(name) + wxT(");"),
                      [&columns](sqlite3_stmt* statement)
                      { columns.Add(ColumnText(statement, 1)); });
}

void QSqlDb::DbError(const wchar_t* statement, const wchar_t* error)
{
    // Both texts may hold markup characters (a name, a quoted value): escape them for the box.
    wxString html = wxT("<h2>Database Error</h2><p>Sql='") + VEscapeHtml(statement) +
                    wxT("'<p>Error='") + VEscapeHtml(error) + wxT("'");
    DLogLine(html);
    VHtmlMessageBox(html, wxT("QuillVane4"), /*wxOK=*/4, nullptr,
                    wxSize(60 * G_CharSize.x, 18 * G_CharSize.y));
}

wxString QSqlDb::QuoteName(const wxString& name)
{
    wxString quoted = name;
    quoted.Replace(wxT("\""), wxT("\"\""));
    return wxT("\"") + quoted + wxT("\"");
}

wxString QSqlDb::QuoteText(const wxString& text)
{
    wxString quoted = text;
    quoted.Replace(wxT("'"), wxT("''"));
    return wxT("'") + quoted + wxT("'");
}

// ---- Tables and columns -----------------------------------------------------------------------

void QSqlDb::StoredFields(QSchema& type, std::vector<QField*>& out)
{
    for (int i = type.GetFirstFieldIndex(); i < type.GetNFields(); ++i)
    {
        QField* f = type.GetFieldNum(i);
        if (!f->IsVirtual())
            out.push_back(f);
    }
}

bool QSqlDb::HasStoredBlob(QSchema& type)
{
    std::vector<QField*> fields;
    StoredFields(type, fields);
    for (QField* f : fields)
        if (f->GetType() == QFIELD_BLOB)
            return true;
    return false;
}

wxString QSqlDb::ColumnDeclaration(QField& field)
{
    switch (field.GetType())
    {
    case QFIELD_INT:
        return wxT(" INT DEFAULT 0");
    case QFIELD_DOUBLE:
        return wxT(" REAL DEFAULT 0.0");
    case QFIELD_DATE:
        return wxT(" INT DEFAULT '0'");
    case QFIELD_FIXED_TEXT:
    case QFIELD_TEXT:
    case QFIELD_OBJECT:
        return wxT(" TEXT DEFAULT ''");
    default:
        return wxString();
    }
}

// A column added later declares the field's own default; a date column so added is TEXT. Both
// hold the same values, since every value is bound by the field's type and read back as text.
wxString QSqlDb::AddedColumnDeclaration(QField& field, const wxString& defaultText)
{
    switch (field.GetType())
    {
    case QFIELD_INT:
        return wxT(" INT DEFAULT ") + QuoteText(defaultText) + wxT(" ");
    case QFIELD_DOUBLE:
        return wxT(" REAL DEFAULT ") + QuoteText(defaultText) + wxT(" ");
    case QFIELD_FIXED_TEXT:
    case QFIELD_TEXT:
    case QFIELD_DATE:
        return wxT(" TEXT DEFAULT ") + QuoteText(defaultText) + wxT(" ");
    case QFIELD_OBJECT:
        return wxT(" TEXT DEFAULT ''");
    default:
        return wxString();
    }
}

bool QSqlDb::CreateTable(QSchema& type, const wxString* name)
{
    wxString table = name ? *name : type.GetName();
    if (!IsOpen() || TableExists(table) || HasStoredBlob(type))
        return false;
    wxString sql = wxT("CREATE TABLE ") + QuoteName(table) +
                   wxT("(_PERMID_ INTEGER PRIMARY KEY, _MOD_ TEXT DEFAULT CURRENT_TIMESTAMP, ")
                       wxT("_CLOUDID_ INT DEFAULT 0, _EXTRA_ INT DEFAULT 0");
    std::vector<QField*> fields;
    StoredFields(type, fields);
    for (QField* f : fields)
        sql += wxT(", ") + QuoteName(f->GetName()) + ColumnDeclaration(*f);
    sql += wxT(");");
    return Exec(sql);
}

bool QSqlDb::CreateTable(QDb* db, int typeId, const wxString* name)
{
    QSchema* type = db ? db->GetSchema(typeId) : nullptr;
    return type && CreateTable(*type, name);
}

bool QSqlDb::AddColumn(const wxString& table, const wxString& column, int fieldType,
                       const wxString& defaultText, QField& field)
{
    if (!IsOpen() || fieldType == QFIELD_BLOB)
        return false;
    return Exec(wxT("ALTER TABLE ") + QuoteName(table) + wxT(" ADD COLUMN ") + QuoteName(column) +
                AddedColumnDeclaration(field, defaultText) + wxT(";"));
}

bool QSqlDb::DeleteColumn(const wxString& table, const wxString& column)
{
    return Exec(wxT("ALTER TABLE ") + QuoteName(table) + wxT(" DROP COLUMN ") + QuoteName(column) +
                wxT(";"));
}

bool QSqlDb::CreateUpdateTableSchema(QSchema& type, const wxString* name)
{
    if (!IsOpen())
        return false;
    wxString table = name ? *name : type.GetName();
    if (!TableExists(table))
        return CreateTable(type, &table);
    wxArrayString columns;
    if (!GetColumnNames(table, columns))
    {
        DbError(wxT("DbError: GetColumnNames - cant get columns for table: "), table.wc_str());
        return false;
    }
    std::vector<QField*> fields;
    StoredFields(type, fields);
    for (QField* f : fields)
    {
        if (columns.Index(f->GetName(), /*bCase=*/true) != wxNOT_FOUND)
            continue;
        if (!AddColumn(table, f->GetName(), f->GetType(), f->GetDefaultAsString(), *f))
            return false;
    }
    return AddSystemColumns(table, columns);
}

// A table made by another program or by hand may lack the system columns: its rows load, but
// no insert or update could find its columns. They are added as user columns are; the row id
// column can only come with a new table, into which the rows move with their row ids.
bool QSqlDb::AddSystemColumns(const wxString& table, const wxArrayString& columns)
{
    auto has = [&columns](const wchar_t* name)
    {
        for (const wxString& column : columns)
            if (column.IsSameAs(name, /*caseSensitive=*/false))  // as SQLite compares them
                return true;
        return false;
    };
    if (!has(wxT("_PERMID_")) && !AddRowIdColumn(table))
        return false;
    static const wchar_t* const added[][2] = {
        {wxT("_MOD_"), wxT(" TEXT DEFAULT ''")},
        {wxT("_CLOUDID_"), wxT(" INT DEFAULT 0")},
        {wxT("_EXTRA_"), wxT(" INT DEFAULT 0")},
    };
    for (const auto& column : added)
    {
        if (!has(column[0]) && !Exec(wxT("ALTER TABLE ") + QuoteName(table) + wxT(" ADD COLUMN ") +
                                     column[0] + column[1] + wxT(";")))
            return false;
    }
    return true;
}

bool QSqlDb::AddRowIdColumn(const wxString& table)
{
    // 1. The old table steps aside; 2. a new one takes its name with "_PERMID_" first and every
    // old column as it was declared; 3. the rows move over keeping their row ids; all or nothing.
    wxString declared, names;
    bool listed = ForEachRow(wxT("PRAGMA table_info(") + QuoteName(table) + wxT(");"),
                             [&declared, &names](sqlite3_stmt* statement)
                             {
                                 wxString name = QuoteName(ColumnText(statement, 1));
                                 wxString type = ColumnText(statement, 2);
                                 wxString value = ColumnText(statement, 4);
                                 declared += wxT(", ") + name + wxT(" ") + type;
                                 if (sqlite3_column_type(statement, 4) != SQLITE_NULL)
                                     declared += wxT(" DEFAULT ") + value;
                                 names += wxT(", ") + name;
                             });
    if (!listed || names.empty())
        return false;
    const wxString old = QuoteName(table + wxT(" (before row ids)"));
    const wxString quoted = QuoteName(table);
    if (!BeginWrites())
        return false;
    bool moved = Exec(wxT("ALTER TABLE ") + quoted + wxT(" RENAME TO ") + old + wxT(";")) &&
                 Exec(wxT("CREATE TABLE ") + quoted + wxT("(_PERMID_ INTEGER PRIMARY KEY") +
                      declared + wxT(");")) &&
                 Exec(wxT("INSERT INTO ") + quoted + wxT(" (_PERMID_") + names +
                      wxT(") SELECT rowid") + names + wxT(" FROM ") + old + wxT(";")) &&
                 Exec(wxT("DROP TABLE ") + old + wxT(";"));
    return EndWrites(/*keep=*/moved);
}

bool QSqlDb::EmptyTable(const wxString& name)
{
    return Exec(wxT("DELETE FROM ") + QuoteName(name) + wxT(";"));
}

bool QSqlDb::EmptyTable(QData& table)
{
    if (!EmptyTable(table.TGetName()))
        return false;
    table.TEmpty(/*unlink=*/false);
    return true;
}

// ---- Loading ----------------------------------------------------------------------------------

bool QSqlDb::LoadTable(QData& table, bool emptyFirst)
{
    if (!IsOpen() || !table.IsTable())
        return false;
    if (emptyFirst)
        table.Empty();
    wxString sql = wxT("SELECT * from ") + QuoteName(table.TGetName()) + wxT(";");
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(m_db, sql.utf8_str(), -1, &statement, nullptr);
    QSchema* itemType = table.GetDb()->GetSchema(table.TGetType());
    // Columns are matched to fields once, by exact name; bookkeeping fields are never read.
    std::vector<LoadColumn> columns;
    for (int i = 0; rc == SQLITE_OK && i < sqlite3_column_count(statement); ++i)
        columns.push_back(PlanColumn(itemType, sqlite3_column_name(statement, i)));
    // Fields the rows fill get no defaults first; a number or date that comes as text gets its
    // default just before it is read (LoadRow).
    std::vector<bool> filled(itemType ? size_t(itemType->GetNFields()) : 0);
    for (int i = 0; itemType && i < itemType->GetNFields(); ++i)
        filled[size_t(i)] =
            std::any_of(columns.begin(), columns.end(),
                        [&](const LoadColumn& c) { return c.field == itemType->GetFieldNum(i); });
    const std::vector<const QField*> defaults =
        itemType ? QData::DefaultsLeft(*itemType, filled) : std::vector<const QField*>();
    // The item list grows by the table's step: while loading it doubles instead, so that the
    // rows are not counted in a pass of their own first.
    const int growth = table.GetInt(F_TALLOCINC);
    int reserved = table.TGetSize();
    long rowsRead = 0;
    QTextArena texts;
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW)
    {
        if (table.TGetSize() >= reserved)
        {
            reserved = std::max(2 * reserved, 64);
            table.SetInt(F_TALLOCINC, std::max(growth, reserved - table.TGetSize()));
        }
        if (itemType)
            LoadRow(statement, table, *itemType, columns, defaults, texts);
        rc = SQLITE_OK;
        if (m_loadSlice && ++rowsRead % LOAD_SLICE_ROWS == 0)
            m_loadSlice(rowsRead);
    }
    table.SetInt(F_TALLOCINC, growth);
    return Finish(statement, rc, sql, nullptr);
}

QSqlDb::LoadColumn QSqlDb::PlanColumn(QSchema* itemType, const char* name)
{
    QField* f = itemType ? itemType->GetFieldNamed(wxString::FromUTF8(name)) : nullptr;
    if (!f || QData::IsBookkeepingField(itemType->GetSchemaId(), f->GetFieldId()))
        return {nullptr, LOAD_SKIPPED};
    if (QData::IsStoredText(f))
        return {f, LOAD_TEXT};
    // Aliases, sub-record fields and computed fields keep their own ways of taking a value.
    if (f->IsAlias() || f->IsFunc() || f->IsSubField())
        return {f, LOAD_OTHER};
    switch (f->GetType())
    {
    case QFIELD_INT:
        return {f, LOAD_INT};
    case QFIELD_DOUBLE:
        return {f, LOAD_DOUBLE};
    case QFIELD_DATE:
        return {f, LOAD_DATE};
    default:
        return {f, LOAD_OTHER};
    }
}

void QSqlDb::LoadRow(sqlite3_stmt* statement, QData& table, QSchema& itemType,
                     const std::vector<LoadColumn>& columns,
                     const std::vector<const QField*>& defaults, QTextArena& texts)
{
    QData record(*table.GetDb(), itemType, defaults);
    for (size_t i = 0; i < columns.size(); ++i)
    {
        const LoadColumn& column = columns[i];
        if (column.kind == LOAD_SKIPPED)
            continue;
        sqlite3_value* cell = sqlite3_column_value(statement, int(i));
        if (column.kind == LOAD_TEXT && LoadAsciiText(cell, record, *column.field, texts))
            continue;
        if (column.kind != LOAD_TEXT && LoadNumber(cell, record, column))
            continue;
        QField* f = column.field;
        if (f->GetType() == QFIELD_OBJECT)
        {
            ParseJSONColumn(record, *f, reinterpret_cast<const char*>(sqlite3_value_text(cell)),
                            size_t(sqlite3_value_bytes(cell)));
            continue;
        }
        wxString text = ColumnText(statement, int(i));
        // A number or date in text form is read over the field's default, as into any new
        // record: text that does not parse may leave the value as it was.
        bool isText = f->GetType() == QFIELD_TEXT || f->GetType() == QFIELD_FIXED_TEXT;
        if (QData::IsLoadedWhole(f) && !isText)
            record.DefaultField(f->GetFieldId());
        record.SetField(f->GetFieldId(), text, QV_TEXT_STORAGE);
    }
    table.BaseTAdd(record.GetId());
}

// Plain ASCII goes straight into a text field: no decoding, and no wide text on the way.
bool QSqlDb::LoadAsciiText(sqlite3_value* cell, QData& record, QField& f, QTextArena& texts)
{
    const unsigned char* text = sqlite3_value_text(cell);
    return record.LoadAsciiText(&f, reinterpret_cast<const char*>(text),
                                size_t(sqlite3_value_bytes(cell)), &texts);
}

// Numbers stored as numbers go straight into plain int, double and date fields: the same values
// the storage text gives, without printing and parsing them (doubles keep every bit).
bool QSqlDb::LoadNumber(sqlite3_value* cell, QData& record, const LoadColumn& plan)
{
    if (plan.kind != LOAD_INT && plan.kind != LOAD_DOUBLE && plan.kind != LOAD_DATE)
        return false;
    int kind = sqlite3_value_type(cell);
    if (kind == SQLITE_TEXT && plan.kind == LOAD_DATE)
        return LoadDateDigits(cell, record, *plan.field);
    if (kind != SQLITE_INTEGER && kind != SQLITE_FLOAT)
        return false;
    switch (plan.kind)
    {
    case LOAD_INT:
    {
        // A number beyond an int goes the way of text, which holds it in range.
        const sqlite3_int64 value = sqlite3_value_int64(cell);
        if (kind != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX)
            return false;
        record.LoadInt(plan.field, int(value));
        return true;
    }
    case LOAD_DOUBLE:
        record.LoadDouble(plan.field, sqlite3_value_double(cell));
        return true;
    default:
    {
        // Seconds beyond the calendar go the way of text, which reads them as not parsed.
        const sqlite3_int64 seconds = sqlite3_value_int64(cell);
        if (kind != SQLITE_INTEGER || !QData::IsDateInRange(seconds))
            return false;
        record.LoadDate(plan.field, seconds);
        return true;
    }
    }
}

bool QSqlDb::LoadDateDigits(sqlite3_value* cell, QData& record, QField& f)
{
    // An optional minus and up to 15 digits: the calendar's seconds need 12, so every value that
    // fits is exact and one out of range is left to the general way's rule.
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
    const int length = sqlite3_value_bytes(cell);
    const bool negative = length > 0 && text[0] == '-';
    const int digits = length - (negative ? 1 : 0);
    if (digits < 1 || digits > 15)
        return false;
    long long seconds = 0;
    for (int i = length - digits; i < length; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return false;
        seconds = seconds * 10 + (text[i] - '0');
    }
    seconds = negative ? -seconds : seconds;
    if (!QData::IsDateInRange(seconds))
        return false;
    record.LoadDate(&f, seconds);
    return true;
}

bool QSqlDb::TopTable(QDb* db, int tableId, QData& table)
{
    int id = db ? db->GetTopTable(tableId) : 0;
    if (id)
        table.Attach(db, id);
    return id != 0;
}

bool QSqlDb::LoadTopTable(QDb* db, int tableId, bool emptyFirst)
{
    QData table;
    return TopTable(db, tableId, table) && LoadTable(table, emptyFirst);
}

bool QSqlDb::CreateLoadTopTable(QDb* db, int tableId, int itemTypeId)
{
    QData table;
    QSchema* type = db ? db->GetSchema(itemTypeId) : nullptr;
    if (!type || !TopTable(db, tableId, table))
        return false;
    wxString name = table.TGetName();
    return CreateUpdateTableSchema(*type, &name) && LoadTable(table, /*emptyFirst=*/true);
}

// ---- Writing ----------------------------------------------------------------------------------

// The system fields written with every row: "_MOD_", "_CLOUDID_" and "_Extra_" (SQLite matches
// column names without case, so "_Extra_" is the "_EXTRA_" column).
static const int QSQL_SYSTEM_COLUMNS[] = {F_MOD, F_CLOUDID, F_EXTRA};

void QSqlDb::ColumnNames(QData& record, wxArrayString& out)
{
    QSchema* type = record.GetSchema();
    if (!type)
        return;
    for (int id : QSQL_SYSTEM_COLUMNS)
        out.Add(type->GetFieldById(id)->GetName());
    std::vector<QField*> fields;
    StoredFields(*type, fields);
    for (QField* f : fields)
        out.Add(QuoteName(f->GetName()));
}

int QSqlDb::GetAllFieldNames(QData& record, wxString& out)
{
    wxArrayString names;
    ColumnNames(record, names);
    for (size_t i = 0; i < names.GetCount(); ++i)
        out += (i ? wxT(", ") : wxT("")) + names[i];
    return int(names.GetCount());
}

int QSqlDb::AddNameValuePairs(QData& record, wxString& out)
{
    wxArrayString names;
    ColumnNames(record, names);
    for (size_t i = 0; i < names.GetCount(); ++i)
        out += (i ? wxT(", ") : wxT("")) + names[i] + wxT(" = ?");
    return int(names.GetCount());
}

wxString QSqlDb::GetParamPlaceholders(int count)
{
    wxString out;
    for (int i = 0; i < count; ++i)
        out += i ? wxT(", ?") : wxT("?");
    return out;
}

bool QSqlDb::BindParam(sqlite3_stmt* statement, int param, QData& record, int fieldId,
                       int fieldType)
{
    QField* f = record.GetFieldRec(fieldId);
    int type = fieldType < 0 ? f->GetType() : fieldType;
    wxString text;
    switch (type)
    {
    case QFIELD_INT:
        return sqlite3_bind_int(statement, param, record.GetInt(fieldId)) == SQLITE_OK;
    case QFIELD_DOUBLE:
        return sqlite3_bind_double(statement, param, record.GetDouble(fieldId)) == SQLITE_OK;
    case QFIELD_DATE:
    {
        wxDateTime date;
        record.GetDate(fieldId, date);
        text = wxString::Format(wxT("%lld"), static_cast<long long>(date.GetTicks()));
        break;
    }
    case QFIELD_FIXED_TEXT:
    case QFIELD_TEXT:
        record.GetString(fieldId, text);
        break;
    case QFIELD_OBJECT:
        if (!JSONText(record, *f, text))
            return false;
        break;
    default:
        return false;
    }
    wxScopedCharBuffer utf8 = text.utf8_str();
    return sqlite3_bind_text(statement, param, utf8.data(), int(utf8.length()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

bool QSqlDb::JSONText(QData& record, QField& field, wxString& out)
{
    QData object(record.GetDb(), record.GetObject(field.GetFieldId()));
    if (!object.IsValid())
        return false;
    return field.IsTable() ? object.JSONEncodeLocalTable(out, 0)
                           : object.JSONEncodeLocalData(out, 0);
}

// An empty column (one added after the row was written) leaves the record's own sub-record or
// sub-table as made: there is nothing to read, and no error to show.
void QSqlDb::ParseJSONColumn(QData& record, QField& field, const char* text, size_t length)
{
    QData object(record.GetDb(), record.GetObject(field.GetFieldId()));
    if (!text || length == 0 || !object.IsValid())
        return;
    // Well-formed UTF-8 is read where it lies; other bytes are read as ColumnText reads them,
    // each damaged sequence one U+FFFD. The UTF-8 of a text lives in the text's own buffer: the
    // repaired text is kept until the bytes have been read.
    wxString repaired;
    wxScopedCharBuffer repairedBytes;
    if (!QIsUTF8(text, length))
    {
        repaired = QFromUTF8Lossy(text, length);
        repairedBytes = repaired.utf8_str();
        text = repairedBytes.data();
        length = repairedBytes.length();
    }
    if (field.IsTable())
        QData::JSONParseLocalTable(object, text, length, object.TGetType());
    else if (object.GetType() == MASH_TYPE)
        QData::ParseMashObject(object, text, length);
    else
        QData::JSONParseLocalObject(object, text, length);
}

int QSqlDb::BindAllFields(sqlite3_stmt* statement, QData& record)
{
    QSchema* type = record.GetSchema();
    if (!type)
        return 0;
    int param = 0;
    for (int id : QSQL_SYSTEM_COLUMNS)
        BindParam(statement, ++param, record, id, -1);
    std::vector<QField*> fields;
    StoredFields(*type, fields);
    for (QField* f : fields)
        BindParam(statement, ++param, record, f->GetFieldId(), -1);
    return param;
}

wxString QSqlDb::InsertStatement(QData& table, QData& record, int* count)
{
    wxString names;
    int n = GetAllFieldNames(record, names);
    if (count)
        *count = n;
    return wxT("INSERT INTO ") + QuoteName(table.TGetName()) + wxT(" (") + names +
           wxT(") VALUES (") + GetParamPlaceholders(n) + wxT(");");
}

int QSqlDb::Insert(QData& table, QData& record)
{
    if (!IsOpen() || !record.IsValid())
        return 0;
    sqlite3_stmt* statement = PrepareWrite(InsertStatement(table, record, nullptr), wxT("Insert"));
    if (!statement)
        return 0;
    BindAllFields(statement, record);
    int rc = sqlite3_step(statement);
    int rowId = rc == SQLITE_DONE ? int(sqlite3_last_insert_rowid(m_db)) : 0;
    if (!Finish(statement, rc, wxT("INSERT INTO ") + QuoteName(table.TGetName()), nullptr))
        return 0;
    record.SetPermId(rowId);
    return rowId;
}

bool QSqlDb::Update(QData& table, QData& record)
{
    if (!IsOpen() || !record.IsValid())
        return false;
    wxString pairs;
    int count = AddNameValuePairs(record, pairs);
    wxString sql = wxT("UPDATE ") + QuoteName(table.TGetName()) + wxT(" SET ") + pairs +
                   wxT(" WHERE _PERMID_ = ?;");
    sqlite3_stmt* statement = PrepareWrite(sql, wxT("Update"));
    if (!statement)
        return false;
    BindAllFields(statement, record);
    sqlite3_bind_int(statement, count + 1, record.GetPermId());
    // A record without its row would lose the change at the next start: that is a failure too.
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE && sqlite3_changes(m_db) != 1)
    {
        DLog(wxT("QSqlDb::Update: no row %d in %s"), record.GetPermId(), table.TGetName());
        rc = SQLITE_NOTFOUND;
    }
    return Finish(statement, rc, sql, wxT("Database Update failed"));
}

bool QSqlDb::DeleteId(const wxString& table, int rowId)
{
    if (!IsOpen())
        return false;
    wxString sql = wxT("DELETE from ") + QuoteName(table) + wxT(" WHERE _PERMID_ = ?;");
    DLog(wxT("%s [%d]"), sql, rowId);
    sqlite3_stmt* statement = PrepareWrite(sql, wxT("DeleteId"));
    if (!statement)
        return false;
    sqlite3_bind_int(statement, 1, rowId);
    return Finish(statement, sqlite3_step(statement), sql, nullptr);
}

bool QSqlDb::Delete(QData& table, QData& record)
{
    return DeleteId(table.TGetName(), record.GetPermId());
}

bool QSqlDb::UpdateTouchDate(QData& table, int rowId, const wxString& dateText, int cloudId,
                             int extra)
{
    if (!IsOpen())
        return false;
    wxString text = dateText;
    if (text.Find(wxT('T')) > 0)
        text.Replace(wxT("T"), wxT(" "));
    wxDateTime date;
    bool parsed = text.length() < 11 ? date.ParseISODate(text) : date.ParseDateTime(text);
    long long seconds = parsed && date.IsValid() ? date.GetTicks() : static_cast<long long>(QNow());
    wxString sql = wxT("UPDATE ") + QuoteName(table.TGetName()) + wxT(" SET _MOD_ = ?");
    if (cloudId >= 0)
        sql += wxT(", _CLOUDID_ = ?");
    if (extra >= 0)
        sql += wxT(", _EXTRA_ = ?");
    sql += wxT(" WHERE _PERMID_ = ?;");
    sqlite3_stmt* statement = PrepareWrite(sql, wxT("UpdateTouchDate"));
    if (!statement)
        return false;
    int param = 0;
    wxString secondsText = wxString::Format(wxT("%lld"), seconds);
    wxScopedCharBuffer utf8 = secondsText.utf8_str();
    sqlite3_bind_text(statement, ++param, utf8.data(), int(utf8.length()), SQLITE_TRANSIENT);
    if (cloudId >= 0)
        sqlite3_bind_int(statement, ++param, cloudId);
    if (extra >= 0)
        sqlite3_bind_int(statement, ++param, extra);
    sqlite3_bind_int(statement, ++param, rowId);
    return Finish(statement, sqlite3_step(statement), sql, nullptr);
}

bool QSqlDb::InsertItems(QData& table, std::vector<int>& rowIds)
{
    QData first(table.GetDb(), table.TGetItem(0));
    int count = 0;
    const wxString sql = InsertStatement(table, first, &count);
    sqlite3_stmt* statement = PrepareWrite(sql, wxT("InsertTable"));
    if (!statement)
        return false;
    bool ok = true;
    for (int i = 0; ok && i < table.TGetSize(); ++i)
    {
        QData item(table.GetDb(), table.TGetItem(i));
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        ok = item.GetType() == first.GetType() && BindAllFields(statement, item) == count &&
             sqlite3_step(statement) == SQLITE_DONE;
        if (ok)
            rowIds.push_back(int(sqlite3_last_insert_rowid(m_db)));
        else
        {
            // Shown like any failed insert; the caller rolls the whole table back.
            const int rc = sqlite3_errcode(m_db);
            m_lastError = ErrorText();
            DLog(wxT("QSqlDb::InsertTable: item %d: %s"), i, m_lastError);
            ReportFailure(rc, sql, m_lastError);
        }
    }
    sqlite3_finalize(statement);
    return ok;
}

bool QSqlDb::InsertTable(QData& table, bool emptyFirst)
{
    if (!IsOpen() || !table.IsTable())
        return false;
    // The emptying and the inserts are one transaction (a savepoint, so that it may also be
    // part of a larger one): a failure leaves the old rows.
    if (!BeginWrites())
        return false;
    std::vector<int> rowIds;
    bool ok = (!emptyFirst || EmptyTable(table.TGetName())) &&
              (table.TGetSize() == 0 || InsertItems(table, rowIds));
    if (!EndWrites(/*keep=*/ok) || !ok)
        return false;
    for (size_t i = 0; i < rowIds.size(); ++i)
        QData(table.GetDb(), table.TGetItem(int(i))).SetPermId(rowIds[i]);
    return true;
}

bool QSqlDb::InsertTopTable(QDb* db, int tableId, bool emptyFirst)
{
    QData table;
    return TopTable(db, tableId, table) && InsertTable(table, emptyFirst);
}
