// An older version's data: one native table file per table in one folder (extracted from its ZIP
// backup). The brewer ticks the tables found and opens them in tabs or lets them replace the live
// tables; a replacement reads the file first and changes the SQL table in one transaction.
#include "Files/QVOldData.h"

#include "Files/QVBackup.h"
#include "Files/QVFileTabs.h"
#include "Files/QVRecovery.h"
#include "Files/QVStock.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QSqlDb.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "VGlobals.h"
#include "VMessageBox.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <vector>

namespace
{
constexpr int REPLACEMENT_TABLE_ID = 1000;                     // temporary tables of a replacement
constexpr int INVENTORY_IMPORT_TABLE_ID = M_INVENTORY_IMPORT;  // the inventory read into a tab

// The tables an older version kept in files, in the order the chooser lists them.
const int OLD_TABLES[] = {RT_RECIPE, RT_GRAIN, RT_HOPS,  RT_YEAST,     RT_WATER,      RT_MISC,
                          RT_AGE,    RT_MASH,  RT_STYLE, RT_EQUIPMENT, RT_CARBONATION};

bool IsIngredientTable(int tableId)
{
    return tableId == RT_GRAIN || tableId == RT_HOPS || tableId == RT_YEAST ||
           tableId == RT_WATER || tableId == RT_MISC;
}

void ShowHtml(int textId)
{
    VHtmlMessageBox(QGetRes()->GetString(textId), wxT("QuillVane"), wxOK, nullptr,
                    VTextCellSize(60, 18));
}

int NewReplacementTable(QDb* db, int itemType, const wxString& name)
{
    return db->NewTable(REPLACEMENT_TABLE_ID, itemType, name.wc_str(), /*ownData=*/true, 32);
}

// Every item (and folder) copied by a write to SQL has its row id; 0 tells of a failed insert.
bool AllStored(QData& table)
{
    for (int i = 0; i < table.TGetSize(); ++i)
        if (QData(table.GetDb(), table.TGetItem(i)).GetPermId() <= 0)
            return false;
    return true;
}

// Appends every item of `from` to `to` in order; `from` ends empty without freeing them.
void MoveItems(QData& from, QData& to)
{
    for (int i = 0; i < from.TGetSize(); ++i)
        to.BaseTAdd(from.TGetItem(i));
    from.TEmpty(/*unlink=*/true);
}
}  // namespace

QVOldData::QVOldData(QVDocument& document) : m_doc(document) {}

bool QVOldData::DoImportOld()
{
    VHtmlMessageBox(QGetRes()->GetString(S_OLD_DATA_INFO), QGetRes()->GetString(S_PROGRAM_CAPTION),
                    wxOK, nullptr, VTextCellSize(60, 18));
    return true;
}

void QVOldData::OldDataFiles(std::vector<int>& tableIds, wxArrayString& fileNames)
{
    QDb* db = m_doc.GetDb();
    for (int id : OLD_TABLES)
    {
        QData table(db, db->GetTopTable(id));
        if (!table.IsValid())
            continue;
        const int type = table.TGetType();
        const wxString name =
            db->HasSchema(type) ? db->GetSchema(type)->GetName() : wxString(table.TGetName());
        if (!QVBackup::IsBareEntryName(name + wxT(".qvmx")))
            continue;
        tableIds.push_back(id);
        fileNames.Add(name + wxT(".qvmx"));
    }
}

int QVOldData::BuildRecoverQVMXList(const wxString& folder, QData& recover)
{
    QDb* db = recover.GetDb();
    QData rows(db, recover.HasField(F_REC_TABLES) ? recover.GetObject(F_REC_TABLES) : 0);
    if (!rows.IsValid() || !rows.IsTable())
        return 0;
    rows.TSetOwnData(true);
    rows.TEmpty(/*unlink=*/false);
    rows.TSetType(RT_REC_FILE);
    std::vector<int> ids;
    wxArrayString names;
    OldDataFiles(ids, names);
    bool ingredients = false;
    auto addRow = [&](const wxString& path, const wxString& name, int tableId, bool ticked)
    {
        QData row(db, db->New(RT_REC_FILE));
        row.SetString(F_REC_FOLDER, path);
        row.SetString(F_REC_NAME, name);
        row.SetInt(F_REC_TABLE, tableId);
        row.SetInt(F_REC_TICKED, ticked ? 1 : 0);
        rows.TAdd(row.GetId());
    };
    for (size_t i = 0; i < ids.size(); ++i)
    {
        if (!wxFileExists(folder + names[i]))
            continue;
        addRow(folder + names[i], names[i].BeforeLast(wxT('.')), ids[i],
               ids[i] == RT_RECIPE || ids[i] == RT_EQUIPMENT);
        ingredients = ingredients || IsIngredientTable(ids[i]);
    }
    if (ingredients)
    {
        wxString name;
        if (db->HasSchema(RT_INVENTORY))
            name = db->GetSchema(RT_INVENTORY)->GetName();
        else
            QGetRes()->GetShortMenuName(RT_INVENTORY, name);
        addRow(wxString(), name, RT_INVENTORY, false);
    }
    return rows.TGetSize();
}

bool QVOldData::DoImportOldDirectory(const wxString& folder, bool openInTabs)
{
    // 1-2. The chooser over the files found.
    QDb* db = m_doc.GetDb();
    QData recover(db, db->New(M_RECOVER));
    BuildRecoverQVMXList(folder, recover);
    QData rows(db, recover.GetObject(F_REC_TABLES));
    const bool chosen =
        recover.DoModalEdit(m_doc.GetQVFrame(), S_OLD_RECOVER_DIALOG,
                            QGetRes()->GetString(S_OLD_RECOVER_DIALOG), nullptr, false);
    // 3. The ticked rows in order.
    int opened = 0, replaced = 0;
    std::vector<int> ids;
    if (chosen)
        rows.TGetItems(ids);
    for (int id : ids)
    {
        QData row(db, id);
        if (!row.GetInt(F_REC_TICKED))
            continue;
        const int tableId = row.GetInt(F_REC_TABLE);
        wxString path = row.GetString(F_REC_FOLDER);
        if (tableId == RT_INVENTORY)
            ImportInventoryFiles(rows, openInTabs);
        else if (openInTabs)
            m_doc.OpenFileInTab(path, /*progress=*/true, /*backupTab=*/true);
        else if (!RestoreFullQVMXTable(path, tableId, /*showProgress=*/true))
            continue;
        ++(openInTabs ? opened : replaced);
    }
    // 4. Views, then what was done.
    m_doc.UpdateAllViews(-1, -1, nullptr);
    rows.TSetOwnData(true);
    recover.Free();
    if (replaced)
        ShowHtml(S_TABLES_REPLACED);
    if (opened)
        ShowHtml(S_OLD_TABS_OPENED);
    return chosen;
}

bool QVOldData::RestoreFullQVMXTable(const wxString& path, int tableId, bool showProgress)
{
    // 1-3. The file into temporary tables; a file that does not read changes nothing.
    QDb* db = m_doc.GetDb();
    QData live(db, db->GetTopTable(tableId));
    QData liveFolders(db, db->GetTopTable(RT_FOLDER));
    if (!live.IsValid())
        return false;
    QData items(db, NewReplacementTable(db, live.TGetType(), live.TGetName()));
    QData folders(db, NewReplacementTable(db, RT_FOLDER, wxT("Folder")));
    wxString file = path;
    bool replaced = QVFileTabs(m_doc).ReadQVMXTable(file, items, folders, showProgress);
    if (replaced && items.TGetType() != live.TGetType())
    {
        DLog(wxT("RestoreFullQVMXTable: %s holds items of type %d, not %d"), path, items.TGetType(),
             live.TGetType());
        VMessageBox(QGetRes()->GetString(S_FILE_UNREADABLE), wxT("Message"), wxOK);
        replaced = false;
    }
    QSqlDb* sql = db->GetSql();
    if (replaced && tableId == RT_RECIPE && liveFolders.IsValid())
    {
        // 4-5. Recipes: the SQL rows go and the file's recipes and folders come in, one
        // transaction; copies of the file's folders join the live ones.
        QData newItems(db, NewReplacementTable(db, RT_RECIPE, live.TGetName()));
        QData newFolders(db, NewReplacementTable(db, RT_FOLDER, liveFolders.TGetName()));
        replaced = sql->BeginWrites() && sql->EmptyTable(live.TGetName());
        if (replaced)
            QVRecovery(m_doc).CopyRemapFolders(db, items.GetId(), folders.GetId(), db,
                                               newItems.GetId(), newFolders.GetId(),
                                               /*writeSql=*/true, showProgress);
        replaced = replaced && AllStored(newItems) && AllStored(newFolders);
        replaced = sql->EndWrites(/*keep=*/replaced) && replaced;
        if (replaced)
        {
            live.TEmpty(/*unlink=*/false);
            MoveItems(newItems, live);
            MoveItems(newFolders, liveFolders);
        }
        newItems.Free();
        newFolders.Free();
    }
    else if (replaced)
    {
        // 4-5. Any other table: emptied and refilled in one transaction, then in memory.
        replaced = sql->InsertTable(items, /*emptyFirst=*/true);
        if (replaced)
            live.TMoveTable(items);
    }
    items.Free();
    folders.Free();
    if (replaced)
    {
        m_doc.ForgetStepsNaming(db, live.GetId(), {});
        DLog(wxT("RestoreFullQVMXTable: table %d replaced from %s"), tableId, path);
    }
    return replaced;
}

bool QVOldData::ImportInventoryFiles(QData& rows, bool openInTab)
{
    // 1. The target: a new table of its own for a tab, else the live inventory.
    QDb* db = m_doc.GetDb();
    QData target(db, openInTab ? db->NewTable(INVENTORY_IMPORT_TABLE_ID, RT_INVENTORY, L"InvImport",
                                              /*ownData=*/true, 32)
                               : db->GetTopTable(RT_INVENTORY));
    if (!target.IsValid())
    {
        DLog(wxT("ImportInventoryFiles: no inventory table"));
        return true;
    }
    // 2. Every ingredient file of the rows, ticked or not.
    std::vector<int> ids;
    rows.TGetItems(ids);
    for (int id : ids)
    {
        QData row(db, id);
        if (!IsIngredientTable(row.GetInt(F_REC_TABLE)))
            continue;
        wxString path = row.GetString(F_REC_FOLDER);
        QData items(db, NewReplacementTable(db, row.GetInt(F_REC_TABLE), wxT("Items")));
        QData folders(db, NewReplacementTable(db, RT_FOLDER, wxT("Folder")));
        const bool read = QVFileTabs(m_doc).LoadQVMXFile(path, items, folders, /*progress=*/true);
        folders.Free();
        if (read && items.TGetSize() > 0 && QData(db, items.TGetItem(0)).HasField(F_INV_AMOUNT))
            QVStock(m_doc).ImportInventoryTable(items, target, /*flag=*/false);
        items.Free();
    }
    // 3. The tab over the new table, or the inventory's own views.
    if (openInTab)
    {
        wxString name;
        QGetRes()->GetShortMenuName(RT_INVENTORY, name);
        const wxString path =
            wxFileName(QOpts::GetUserDocumentDir(), wxT("Inventory.qvmx")).GetFullPath();
        if (!m_doc.LaunchFileTab(target.GetId(), 0, RT_INVENTORY, path, name, /*xml=*/false))
            target.Free();
    }
    else
        m_doc.UpdateAllViews(RT_INVENTORY, -1, nullptr);
    return true;
}
