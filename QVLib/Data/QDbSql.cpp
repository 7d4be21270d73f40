// The in-memory database's side of its SQLite file: opening it and loading or creating the SQL
// table of every listed top table, and writing one record's change at once.
#include "QDb.h"

#include "QData.h"
#include "QVResIds.h"
#include "VGlobals.h"

#include <wx/filename.h>

bool QDb::OpenAndLoadSql(const wxString& path, const int* tableIds, const int* typeIds,
                         const wchar_t* sqlName, QSqlDb::FileCheck* found)
{
    bool existed = wxFileName::FileExists(path);
    // A file that is no database opens all the same; it must not count as loaded, with its
    // tables empty and every later write failing. Nor may one that another program has begun to
    // change: it lets the file be read, but every write would fail until it lets go.
    QSqlDb::FileCheck check = QSqlDb::FILE_UNREAD;
    if (m_sql.Open(path))
        check =
            existed ? m_sql.CheckFile(/*everyPage=*/false, /*forWrites=*/true) : QSqlDb::FILE_SOUND;
    if (found)
        *found = check;
    if (check != QSqlDb::FILE_SOUND)
    {
        m_sql.Close();
        if (!found || check != QSqlDb::FILE_IN_USE)
            m_sql.DbError(QTrans(wxT("Can't open database file")).wc_str(), path.wc_str());
        return false;
    }
    // The tables a file lacks are made in one transaction: each commit syncs the file to the
    // disk, and a new data folder lacks dozens.
    m_sql.BeginWrites();
    for (int i = 0; tableIds && tableIds[i] >= 0; ++i)
    {
        int tableId = tableIds[i];
        int itemType = typeIds && typeIds[i] != 0 ? typeIds[i] : tableId;
        wxString name;
        if (sqlName)
            name = sqlName;
        else
            QGetResName(tableId, name);
        QV_ASSERT(!name.empty(), wxT("QDb"));
        if (name.empty())
            continue;
        if (!GetTopTable(tableId))
            AddTopTable(NewTable(tableId, itemType, name.wc_str(), /*ownData=*/true, 32), tableId);
        if (existed)
            m_sql.CreateLoadTopTable(this, tableId, itemType);
        else
            m_sql.CreateTable(this, itemType, &name);
    }
    m_sql.EndWrites(/*keep=*/true);
    return true;
}

bool QDb::InsertStored(QData& table, QData& record)
{
    if (IsStoredTable(table.GetId()) && !m_sql.Insert(table, record))
        return false;
    table.TAdd(record.GetId());
    return true;
}

bool QDb::UpdateStored(QData& table, QData& target, QData& values)
{
    if (IsStoredTable(table.GetId()))
    {
        values.SetPermId(target.GetPermId());
        if (!m_sql.Update(table, values))
            return false;
    }
    QData old(this, target.Clone());
    target.Copy(values);
    values.Copy(old);
    old.Free();
    return true;
}

bool QDb::InsertNow(int table, int record)
{
    QData items(this, table);
    QData item(this, record);
    item.Touch();
    item.SetInt(F_CLOUDID, 0);
    if (items.IsTable() && InsertStored(items, item))
    {
        items.TSetDirty(true);
        return true;
    }
    item.Free();
    return false;
}

bool QDb::EditNow(int table, int target, int newValues)
{
    QData items(this, table);
    QData item(this, target);
    QData values(this, newValues);
    values.SetInt(F_CLOUDID, 0);
    values.Touch();
    bool written = items.IsTable() && item.IsValid() && UpdateStored(items, item, values);
    if (written)
        items.TSetDirty(true);
    values.Free();
    return written;
}
