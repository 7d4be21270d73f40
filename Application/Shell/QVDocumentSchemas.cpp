// Record types and tables of the document: every module's record types in their fixed order, the
// types of the document's own dialogs, the two search tables kept only in memory, a brewing
// tool's one record and the import of a whole top table.
#include "Shell/QVDocument.h"

#include "QData.h"
#include "QResource.h"
#include "QSchema.h"
#include "QSqlDb.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "Tables/QVNotes.h"
#include "Tables/QVShop.h"
#include "Tools/QVTools.h"
#include "VDialogTemplate.h"
#include "VGlobals.h"

namespace
{
const int g_loginFields[] = {F_LOGIN_USER, F_LOGIN_PASSWORD, 0};
const int g_recoverFields[] = {F_REC_TABLE, F_REC_FILES, F_REC_TEXT, F_REC_CHOSEN, F_REC_TABLES, 0};

VDialogTemplate& LoginTemplate()
{
    static VDialogTemplate t(S_LOGIN_DIALOG);
    return t;
}

VDialogTemplate& RecTemplate()
{
    static VDialogTemplate t(M_RECOVER);
    return t;
}

VDialogTemplate& OldRecTemplate()
{
    static VDialogTemplate t(S_OLD_RECOVER_DIALOG);
    return t;
}

// The tables the recover dialog offers, in the order of its choice list.
const int REC_TYPES[] = {RT_RECIPE,
                         RT_HOPS,
                         RT_GRAIN,
                         RT_YEAST,
                         RT_MISC,
                         RT_WATER,
                         RT_STYLE,
                         RT_EQUIPMENT,
                         RT_MASH,
                         RT_CARBONATION,
                         RT_AGE,
                         T_CLOUD_RECIPES,
                         T_CLOUD_HOPS,
                         T_CLOUD_GRAIN,
                         T_CLOUD_YEAST,
                         T_CLOUD_MISC,
                         T_CLOUD_WATER,
                         T_CLOUD_STYLE,
                         T_CLOUD_EQUIPMENT,
                         T_CLOUD_MASH,
                         T_CLOUD_CARBONATION,
                         T_CLOUD_AGE,
                         0};

// Their short menu names, filled when the "Recover" type is declared.
wxArrayString& RecTypeList()
{
    static wxArrayString list;
    return list;
}

wxSize CharCells(int width, int height)
{
    return wxSize(width * G_CharSize.GetWidth(),
                  height > 0 ? height * G_CharSize.GetHeight() : wxDefaultCoord);
}

void DeclareCloudSync(QDb& db)
{
    QSchema* sync = new QSchema(db, M_CLOUD_SYNC, L"CloudSync");
    sync->AddInt(F_CLOUD_STATE, L"_CLOUD_STATE_", 0, 0);
    sync->AddInt(F_SYNC, L"sync", 0, 0);
}

void DeclareLoginData(QDb& db)
{
    QSchema* login = new QSchema(db, RT_DLG_DATA, L"DlgData");
    login->AddVText(F_LOGIN_USER, L"");
    login->SetFieldCtrlSize(F_LOGIN_USER, CharCells(30, 0));
    login->AddVText(F_LOGIN_PASSWORD, L"");
    login->SetFieldCtrlSize(F_LOGIN_PASSWORD, CharCells(30, 0));
    login->SetFieldFmt(F_LOGIN_PASSWORD, QFMT_PASSWORD);
    LoginTemplate().SetFieldIds(g_loginFields);
    LoginTemplate().SetSizerFunc(&QVDocument::LoginDialogSizer);
    login->AddDialogTemplate(&LoginTemplate());
}

void DeclareRecoverRows(QDb& db)
{
    QSchema* row = new QSchema(db, RT_REC_FILE, L"RecFile");
    row->AddVText(F_REC_FOLDER, L"");
    row->AddVText(F_REC_NAME, L"");
    row->AddInt(F_REC_TICKED, 0);
    row->AddInt(F_REC_TABLE, 0);
    row->AddTextFunc(F_REC_TITLE, L"Name", &QVDocument::RecoverTypeName, 0);
    row->AddDate(F_REC_DATE, L"FileDate", 0, QFMT_WITH_TIME);
}

void DeclareRecover(QDb& db)
{
    RecTypeList().Clear();
    for (const int* id = REC_TYPES; *id; ++id)
    {
        wxString name;
        QGetRes()->GetShortMenuName(*id, name);
        RecTypeList().Add(name);
    }
    QSchema* recover = new QSchema(db, M_RECOVER, L"Recover");
    recover->AddList(F_REC_TABLE, L"BackupFiles", RecTypeList(), 0);
    recover->AddTable(F_REC_FILES, L"Files", RT_REC_FILE);
    recover->SetFieldCtrlSize(F_REC_FILES, CharCells(60, 10));
    recover->AddTable(F_REC_TABLES, L"Tables", RT_REC_FILE);
    recover->SetFieldCtrlSize(F_REC_TABLES, CharCells(60, 15));
    recover->SetFieldFmt(F_REC_TABLES, QFMT_CHECK_LIST);
    recover->AddInt(F_REC_CHOSEN, 0);
    recover->AddVText(F_REC_TEXT, L"");
    recover->SetFieldCtrlSize(F_REC_TEXT, CharCells(22, 0));
    RecTemplate().SetFieldIds(g_recoverFields);
    RecTemplate().SetSizerFunc(&QVDocument::RecoverSizer);
    RecTemplate().SetRefreshCalcFunc(&QVDocument::RefreshRecover);
    recover->AddDialogTemplate(&RecTemplate());
    OldRecTemplate().SetFieldIds(g_recoverFields);
    OldRecTemplate().SetSizerFunc(&QVDocument::OldRecoverSizer);
    recover->AddDialogTemplate(&OldRecTemplate());
}
}  // namespace

void QVDocument::InitSchemas(QDb& db)
{
    // 1-2. Tables, which answer to the common name field like a record.
    if (!db.HasSchema(RT_TABLE))
        QData::TAddTableSchema(db);
    QSchema* table = db.GetSchema(RT_TABLE);
    if (!table->HasField(F_RECIPE_NAME))
    {
        table->AddAlias(F_RECIPE_NAME, L"Folder_Name", F_TNAME, 0, 0);
        table->SetIconId(RT_FOLDER);
    }
    // 3-7. The program's record types, each after the types it holds: the tables a recipe
    // holds, the notes and stock lists, the folders (a module above), the recipe, the tools.
    if (!db.HasSchema(M_CLOUD_SYNC))
        DeclareCloudSync(db);
    QVRecipe::InitContainedTypes(db);
    QVNotes::InitNotesSchema(db);
    QVShop::InitShopSchema(db);
    Schemas().folder(db);
    QVRecipe::InitRecipeSchema(db);
    QVTools::InitAllSchemas(db);
    InitDialogDataSchema(db);
}

void QVDocument::DeclareTypes(QDb& db)
{
    if (m_standIns)
        m_standIns(db);
    InitSchemas(db);
}

void QVDocument::InitDialogDataSchema(QDb& db)
{
    QVSchemaSlots& slots = Schemas();
    for (auto* slot : {&slots.addons, &slots.cloudSearch, &slots.localSearch})
        (*slot)(db);
    if (!db.HasSchema(RT_DLG_DATA))
        DeclareLoginData(db);
    if (!db.HasSchema(RT_REC_FILE))
        DeclareRecoverRows(db);
    if (!db.HasSchema(M_RECOVER))
        DeclareRecover(db);
}

void QVDocument::InitTables()
{
    QDb* db = GetDb();
    if (db->HasSchema(RT_CLOUD_SEARCH))
        db->AddTopTable(db->NewTable(RT_CLOUD_SEARCH, RT_CLOUD_SEARCH, L"CloudSearch", true, 32),
                        RT_CLOUD_SEARCH);
    if (db->HasSchema(RT_RECIPE_SEARCH))
    {
        int search = db->NewTable(RT_RECIPE_SEARCH, RT_RECIPE_SEARCH, L"Search", true, 32);
        db->AddTopTable(search, RT_RECIPE_SEARCH);
        QData(db, search).TSetOwnData(false);  // it lists records of other tables
    }
}

void QVDocument::RecoverTypeName(QData& row, wxString& out)
{
    int table = row.GetInt(F_REC_TABLE);
    out.clear();
    if (table)
        QGetRes()->GetShortMenuName(table, out);
    else
        out = row.GetString(F_REC_NAME);
}

bool QVDocument::ImportTopTable(int tableId, const wxString& path)
{
    QData table(GetDb(), GetDb()->GetTopTable(tableId));
    if (!table.IsValid())
        return false;
    wxString name = table.TGetName();
    // The file's items come in beside the old ones, which then go: a file that cannot be read
    // leaves the table as it was.
    wxArrayInt old;
    for (int i = 0; i < table.TGetSize(); ++i)
        old.Add(table.TGetItem(i));
    if (!table.LoadTable(path, nullptr, false))
        return false;
    for (int id : old)
        table.TDeleteId(id);
    ForgetStepsNaming(GetDb(), table.GetId(), {});
    table.TSetName(name);
    return GetDb()->GetSql()->InsertTopTable(GetDb(), tableId, /*emptyFirst=*/true);
}

int QVDocument::GetToolData(int toolId)
{
    QData table(GetDb(), GetDb()->GetTopTable(toolId));
    if (!table.IsValid())
    {
        DLog(wxT("GetToolData: no table for tool %d"), toolId);
        return 0;
    }
    if (table.TGetSize() == 0)
    {
        // The program's own record, not the brewer's change: stored at once, never undoable.
        QUndoOp* insert = QUndoOp::NewInsert(GetDb(), table.GetId(), GetDb()->New(toolId));
        insert->Do();
        DiscardStep(insert);
    }
    return table.TGetItem(0);
}
