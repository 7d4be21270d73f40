// The in-memory database's side of its SQLite file: opening it and loading or creating the SQL
// table of every listed top table.
#include "QDb.h"

#include "QData.h"
#include "VGlobals.h"

#include <wx/filename.h>

bool QDb::OpenAndLoadSql(const wxString& path, const int* tableIds, const int* typeIds,
                         const wchar_t* sqlName)
{
    bool existed = wxFileName::FileExists(path);
    if (!m_sql.Open(path))
    {
        m_sql.DbError(QTrans(wxT("Can't open database file")).wc_str(), path.wc_str());
        return false;
    }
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
    return true;
}
