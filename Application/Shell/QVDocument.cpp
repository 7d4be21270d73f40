// The document's life: its registration points, the initialisation of its databases (the main
// database's top tables, the default recipe, the archive), the unit precisions, the cloud
// credentials, the base document's operations forwarded to the modules, and the destructor.
#include "Shell/QVDocument.h"

#include "DbOp.h"
#include "Editor/QVEditorList.h"
#include "Editor/QVRecipeUndoList.h"
#include "QData.h"
#include "QDataFolder.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "Shell/QVFrame.h"
#include "Shell/QVOptions.h"
#include "Tables/QVPhase.h"
#include "VCurl.h"
#include "VFiles.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VLocale.h"
#include "VMessageBox.h"
#include "VPanel.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <utility>

namespace
{
// The main database's top tables in load order, with the record type of their items (0: the
// table id itself).
const int TOP_TABLES[][2] = {
    // Ingredient and profile tables, then their cloud copies.
    {RT_WATER, 0},
    {RT_MISC, 0},
    {RT_HOPS, 0},
    {RT_YEAST, 0},
    {RT_GRAIN, 0},
    {RT_CARBONATION, 0},
    {RT_AGE, 0},
    {RT_MASH, 0},
    {RT_STYLE, 0},
    {RT_EQUIPMENT, 0},
    {RT_RECIPE, 0},
    {T_CLOUD_WATER, RT_WATER},
    {T_CLOUD_MISC, RT_MISC},
    {T_CLOUD_HOPS, RT_HOPS},
    {T_CLOUD_YEAST, RT_YEAST},
    {T_CLOUD_GRAIN, RT_GRAIN},
    {T_CLOUD_CARBONATION, RT_CARBONATION},
    {T_CLOUD_AGE, RT_AGE},
    {T_CLOUD_MASH, RT_MASH},
    {T_CLOUD_STYLE, RT_STYLE},
    {T_CLOUD_EQUIPMENT, RT_EQUIPMENT},
    // The brewing tools' one-record tables.
    {RT_TOOL_TEMPERATURE, 0},
    {RT_TOOL_VOLUME, 0},
    {RT_TOOL_WEIGHT, 0},
    {RT_TOOL_PRESSURE, 0},
    {RT_TOOL_GRAVITY, 0},
    {RT_TOOL_INFUSION, 0},
    {RT_TOOL_COLOR, 0},
    {RT_TOOL_CARB_UNITS, 0},
    {RT_TOOL_HYDROMETER, 0},
    {RT_TOOL_CARBONATION, 0},
    {RT_TOOL_WEIGHT_VOLUME, 0},
    {RT_TOOL_DILUTION, 0},
    {RT_TOOL_BOIL_OFF, 0},
    {RT_TOOL_SULFITE, 0},
    {RT_TOOL_BACKSWEETEN, 0},
    {RT_TOOL_MEAD, 0},
    {RT_TOOL_GRAVITY_ADJUST, 0},
    {RT_TOOL_WATER_NEEDED, 0},
    {RT_TOOL_HOP_AGE, 0},
    {RT_TOOL_ATTENUATION, 0},
    {RT_TOOL_REFRACTOMETER, 0},
    {RT_TOOL_MASH_ADJUST, 0},
    {RT_TOOL_MASH_PH, 0},
    {RT_TOOL_DECOCTION, 0},
    {RT_TOOL_WATER_PROFILE, 0},
    {RT_TOOL_BITTERNESS, 0},
    // Custom fields, folders, shopping list, inventory and their cloud copies.
    {RT_CUSTOM_FIELDS, 0},
    {RT_FOLDER, 0},
    {RT_SHOPPING, 0},
    {RT_INVENTORY, 0},
    {RT_CLOUD_FOLDER, RT_FOLDER},
    {T_CLOUD_RECIPES, RT_RECIPE},
    {T_CLOUD_SHOPPING, RT_SHOPPING},
    {T_CLOUD_INVENTORY, RT_INVENTORY},
    // Notes, the yeast starter, the search settings and hits, parti-gyle and hop rate.
    {RT_NOTES, 0},
    {RT_TOOL_YEAST_STARTER, 0},
    {RT_CLOUD_SEARCH_SETTINGS, 0},
    {T_CLOUD_SEARCH_HITS, RT_RECIPE},
    {RT_SEARCH_SETTINGS, 0},
    {RT_TOOL_PARTI_GYLE, 0},
    {RT_TOOL_HOP_RATE, 0}};

const int CLOUD_TABLES[] = {T_CLOUD_WATER,    T_CLOUD_MISC,        T_CLOUD_HOPS,    T_CLOUD_YEAST,
                            T_CLOUD_GRAIN,    T_CLOUD_CARBONATION, T_CLOUD_AGE,     T_CLOUD_MASH,
                            T_CLOUD_STYLE,    T_CLOUD_EQUIPMENT,   RT_CLOUD_FOLDER, T_CLOUD_RECIPES,
                            T_CLOUD_SHOPPING, T_CLOUD_INVENTORY};

// Display-unit option -> the option holding its decimals.
const int PRECISION_PAIRS[][2] = {{O_UNIT_VOLUME, O_DEC_VOLUME},
                                  {O_UNIT_WEIGHT, O_DEC_WEIGHT},
                                  {O_UNIT_SMALL_WEIGHT, O_DEC_SMALL_WEIGHT},
                                  {O_UNIT_SMALL_VOLUME, O_DEC_SMALL_VOLUME},
                                  {O_UNIT_YEAST_WEIGHT, O_DEC_YEAST_WEIGHT},
                                  {O_UNIT_EXTRA_VOLUME, O_DEC_EXTRA_VOLUME},
                                  {O_UNIT_MASH_VOLUME, O_DEC_MASH_VOLUME},
                                  {O_UNIT_TEMPERATURE, O_DEC_TEMPERATURE},
                                  {O_UNIT_PRESSURE, O_DEC_PRESSURE},
                                  {O_UNIT_GRAVITY, O_DEC_GRAVITY},
                                  {O_UNIT_COLOR, O_DEC_COLOR},
                                  {O_UNIT_REFRACT, O_DEC_REFRACT},
                                  {O_UNIT_CARBONATION, O_DEC_CARBONATION},
                                  {O_UNIT_HOP_RATE, O_DEC_HOP_RATE}};

// The data folder has held the program's data before: its default recipe or archive, or copies
// in the backup folder.
bool DataFolderUsedBefore()
{
    const wxString data = QOpts::GetAppDataDir(false);
    wxLogNull quiet;
    wxDir backups(QOpts::GetBackupDir());
    wxString copy;
    return wxFileName::FileExists(data + wxT("DefRecipe.sqlite")) ||
           wxFileName::FileExists(data + wxT("Archive.sqlite")) ||
           (backups.IsOpened() &&
            backups.GetFirst(&copy, wxT("QuillVane4-*.sqlite"), wxDIR_FILES | wxDIR_HIDDEN));
}

// Copies the installation's seed of a database into the data folder when the data folder has none.
void SeedFromInstallation(const wxString& name)
{
    wxString path = QOpts::GetAppDataDir(false) + name;
    wxString seed = QOpts::GetResourceDir() + name;
    // Copied whole or not at all, and as private as the folder it lands in.
    if (!wxFileName::FileExists(path) && wxFileName::FileExists(seed) &&
        !VCopyFileBeside(seed, path, wxT("SeedFromInstallation")))
        DLog(wxT("SeedFromInstallation: could not copy %s"), seed);
}
}  // namespace

// ---- Registration points ------------------------------------------------------------------------

QVSchemaSlots& QVDocument::Schemas()
{
    static QVSchemaSlots slots;
    return slots;
}

QVDocumentHooks& QVDocument::Hooks()
{
    static QVDocumentHooks hooks;
    return hooks;
}

// ---- Life ---------------------------------------------------------------------------------------

QVDocument::QVDocument(std::function<void(QDb&)> standIns) : m_standIns(std::move(standIns))
{
    Init();
}

QVDocument::~QVDocument()
{
    EmptyClipboard();
    // Editors still open at the end let go of their undo lists; the base document deletes them.
    for (size_t i = 0; i < GetNViews(); ++i)
        FreeRecipeUndo(GetView(int(i)));
    // Steps go through DiscardStep: one whose cloud request is still out is parked until the base
    // document has stopped the HTTP client.
    for (auto it = m_redo.rbegin(); it != m_redo.rend(); ++it)
        DiscardStep(*it);
    m_redo.clear();
    for (auto it = m_undo.rbegin(); it != m_undo.rend(); ++it)
        DiscardStep(*it);
    m_undo.clear();
    CleanupGlasses();
    QVEditorList::FreeIngredientClipboard();
    m_options.reset();
}

void QVDocument::Init()
{
    m_clipItems = m_clipType = m_clipFolders = m_clipSourceFolder = 0;
    QOpts* opts = QGetOpt();
    QData::_pop_checkbox = opts->GetInt(O_TIPS_CHECKBOX) != 0;
    VListCtrl::_pop_list = opts->GetInt(O_TIPS_LIST) != 0;
    QData::_pop_combo = opts->GetInt(O_TIPS_CHOICE) != 0;
    QData::_pop_text = opts->GetInt(O_TIPS_TEXT) != 0;
    InitDb();
    Hooks().initArchive(*this);
    InitDefRecipe();
    InitGlasses();
    m_options = std::make_unique<QVOptions>(GetDb());
    GetCurl()->SetDocument(this);
    wxString user = opts->GetString(O_CLOUD_USER), password;
    opts->GetPassword(QOpts::CLOUD_KEY_OPTION, O_CLOUD_PASSWORD, password);
    GetCurl()->SetLogin(user, password);
    // Report templates: the installation's first, then the brewer's own.
    m_reportPaths.Add(QOpts::GetResourceDir() + wxT("Reports/"));
    wxString reports = QOpts::GetAppDataDir(false) + wxT("Reports/");
    if (!VMakePrivateFolder(reports))
        VMessageBox(QTrans(wxT("QVDocument::Init Can't create QuillVane/Reports directory")),
                    wxT("Message"), wxOK);
    m_reportPaths.Add(reports);
    // The cloud is asked once the main window shows (OnStartup), never before: a server that
    // does not answer must not keep the window from appearing.
    DLog(wxT("QVDocument::Init - Complete"));
}

void QVDocument::InitDb()
{
    GetDb()->SetDocument(this);
    InitUnitPrecision();
    DeclareTypes(*GetDb());
    InitListColumns();
    InitTables();
    InitReports();
    DLog(wxT("QVDocument::Loading Databases"));
    LoadDatabase();
    DLog(wxT("QVDocument::Done Loading Databases"));
}

void QVDocument::LoadDatabase()
{
    // A brewer's data are never replaced by the sample data without a word: a main database
    // missing from a folder used before is told.
    const wxString data = QOpts::GetAppDataDir(false);
    if (!wxFileName::FileExists(QDataFolder::MainDatabase()) && DataFolderUsedBefore())
    {
        DLog(wxT("LoadDatabase: QuillVane.sqlite is missing from %s, used before"), data);
        VHtmlMessageBox(wxString::Format(QGetRes()->GetString(S_MAIN_DB_SEEDED), VEscapeHtml(data)),
                        wxT("QuillVane"), wxOK, nullptr, VTextCellSize(60, 18));
    }
    SeedFromInstallation(wxT("QuillVane.sqlite"));
    // A table whose record type no module declares is left out: its SQL table is neither read
    // nor touched, so its rows wait for a build that knows them.
    std::vector<int> tables, types;
    for (const auto& row : TOP_TABLES)
    {
        int type = row[1] ? row[1] : row[0];
        if (GetDb()->HasSchema(type))
        {
            tables.push_back(row[0]);
            types.push_back(row[1]);
        }
        else
            DLog(wxT("LoadDatabase: record type %d is not declared - table %d skipped"), type,
                 row[0]);
    }
    tables.push_back(-1);
    types.push_back(-1);
    const wxString path = QDataFolder::MainDatabase();
    QSqlDb::FileCheck found = QSqlDb::FILE_SOUND;
    if (!GetDb()->OpenAndLoadSql(path, tables.data(), types.data(), nullptr, &found))
    {
        KeepUnreadDataFile(path, found);
        return;
    }
    WatchForOtherPrograms(*GetDb(), path);
    for (int id : tables)
        if (int table = id > 0 ? GetDb()->GetTopTable(id) : 0)
            DLog(wxT("LoadDatabase: table %d holds %d items"), id,
                 QData(GetDb(), table).TGetSize());
    std::vector<int> cloud;
    for (int id : CLOUD_TABLES)
        if (GetDb()->GetTopTable(id))
            cloud.push_back(id);
    cloud.push_back(-1);
    GetDb()->SetCloudTables(cloud.data());
}

void QVDocument::KeepUnreadDataFile(const wxString& path, QSqlDb::FileCheck found)
{
    if (!m_unreadDataFile.empty())
        return;
    m_unreadDataFile = path;
    m_unreadDataInUse = found == QSqlDb::FILE_IN_USE;
}

void QVDocument::InitUnitPrecision()
{
    QOpts* opts = QGetOpt();
    GetDb()->SetDateFmt(opts->GetInt(O_DATE_FORMAT));
    for (const auto& pair : PRECISION_PAIRS)
        QSetPrecisionOpt(pair[0], pair[1]);
    QSetShowLbsOz(opts->GetInt(O_LBS_OZ) != 0);
}

void QVDocument::InitCoreRecipeSchema(QDb& db)
{
    db.SetDocument(this);
    if (!db.HasSchema(RT_TABLE))
        QData::TAddTableSchema(db);
    if (m_standIns)
        m_standIns(db);
    QVRecipe::InitRecipeWithItsTypes(db);
}

void QVDocument::InitDefRecipe()
{
    InitCoreRecipeSchema(m_defRecipeDb);
    SeedFromInstallation(wxT("DefRecipe.sqlite"));
    if (!m_defRecipeDb.HasSchema(RT_RECIPE))
    {
        DLog(wxT("InitDefRecipe: no recipe record type - no default recipe"));
        return;
    }
    const int tables[] = {RT_RECIPE, -1}, types[] = {0, -1};
    const wxString path = QOpts::GetAppDataDir(false) + wxT("DefRecipe.sqlite");
    QSqlDb::FileCheck found = QSqlDb::FILE_SOUND;
    if (!m_defRecipeDb.OpenAndLoadSql(path, tables, types, nullptr, &found))
    {
        // No default recipe is made over the brewer's file, which stays as it is.
        KeepUnreadDataFile(path, found);
        return;
    }
    WatchForOtherPrograms(m_defRecipeDb, path);
    QData table(&m_defRecipeDb, m_defRecipeDb.GetTopTable(RT_RECIPE));
    if (!table.IsValid())
        return;
    if (table.TGetSize() == 0)
    {
        // Made by the program, not by the brewer: stored at once and never undoable.
        QUndoOp* insert =
            QUndoOp::NewInsert(&m_defRecipeDb, table.GetId(), m_defRecipeDb.New(RT_RECIPE));
        insert->Do();
        DiscardStep(insert);
    }
    QSchema* recipe = GetDb()->GetSchema(RT_RECIPE);
    QData first(&m_defRecipeDb, table.TGetItem(0));
    if (recipe && first.IsValid())
        recipe->SetDefObject(first);
}

void QVDocument::SaveDefRecipe(QData& recipe)
{
    QData table(&m_defRecipeDb, m_defRecipeDb.GetTopTable(RT_RECIPE));
    if (table.IsValid() && table.TGetSize() >= 1)
    {
        QData stored(&m_defRecipeDb, table.TGetItem(0));
        QData values(&m_defRecipeDb, stored.Clone(nullptr));
        values.Copy(recipe);
        // New recipes start from what the file keeps, not from a default it refused.
        if (!Do(QUndoOp::NewEdit(&m_defRecipeDb, table.GetId(), stored.GetId(), values.GetId())))
            return;
    }
    if (QSchema* type = GetDb()->GetSchema(RT_RECIPE))
        type->SetDefObject(recipe);
}

bool QVDocument::EmptyClipboard()
{
    for (int* table : {&m_clipItems, &m_clipFolders})
    {
        QData clip(GetDb(), *table);
        if (*table && clip.IsValid())
            clip.Free();
        *table = 0;
    }
    m_clipType = m_clipSourceFolder = 0;
    return true;
}

void QVDocument::SetClipboard(int itemsTable, int itemType, int foldersTable, int sourceFolder)
{
    m_clipItems = itemsTable;
    m_clipType = itemType;
    m_clipFolders = foldersTable;
    m_clipSourceFolder = sourceFolder;
}

// ---- The base document's operations and the modules' work ---------------------------------------

void QVDocument::CloudSyncDialog(VPanel* panel, QData& cloudTable)
{
    Hooks().cloudSyncDialog(*this, panel, cloudTable);
}

void QVDocument::DoArchiveData(QData& record, int reason)
{
    Hooks().doArchiveData(*this, record, reason);
}

bool QVDocument::EditItem(VView* view, QData& item, QData& table, int flags)
{
    return Hooks().editItem(*this, view, item, table, flags);
}

void QVDocument::OpenFileInTab(wxString& path, bool progress, bool backupTab)
{
    Hooks().openFileInTab(*this, path, progress, backupTab);
}

bool QVDocument::NavFolder(VView* view, int folder, int pathButton)
{
    return Hooks().navFolder(*this, view, folder, pathButton);
}

void QVDocument::DoCloudSync(wxEvent& event, VView* view, int modifiers)
{
    Hooks().doCloudSync(*this, event, view, modifiers);
}

void QVDocument::DoAddons(int tableId, bool cloud)
{
    Hooks().doAddons(*this, tableId, cloud);
}

bool QVDocument::DoOptions(int page)
{
    return m_options->DoOptions(GetQVFrame(), this, page);
}

void QVDocument::ShowPluginDialog(int tableId)
{
    DoAddons(tableId, /*cloud=*/false);
}

void QVDocument::UpdateAllFieldUnits(bool apply)
{
    for (size_t i = 0; i < GetNViews(); ++i)
        GetView(int(i))->UpdateFieldUnits(apply);
}

VSizer* QVDocument::RecoverSizer(wxWindow* parent, QData* record, int flags)
{
    return Hooks().recoverSizer(parent, record, flags);
}

void QVDocument::RefreshRecover(wxWindow* panel, QData* record, int fieldId)
{
    Hooks().refreshRecover(panel, record, fieldId);
}

VSizer* QVDocument::OldRecoverSizer(wxWindow* parent, QData* record, int flags)
{
    return Hooks().oldRecoverSizer(parent, record, flags);
}

VSizer* QVDocument::LoginDialogSizer(wxWindow* parent, QData* record, int flags)
{
    return Hooks().loginDialogSizer(parent, record, flags);
}

bool QVDocument::BaseSaveItems(QDb* db, wxArrayInt& items, int folderTable, int sourceTable,
                               wxString& path, bool withFolders, bool xml)
{
    return Hooks().baseSaveItems(*this, db, items, folderTable, sourceTable, path, withFolders,
                                 xml);
}

int QVDocument::FindOrphans(QData& items, QData& folders, bool cloud)
{
    return Hooks().findOrphans(*this, items, folders, cloud);
}

bool QVDocument::DbOpCallback(QDocument* document, VCurlRequest* request)
{
    if (Hooks().dbOpCallback.IsSet())
        return Hooks().dbOpCallback(document, request);
    // Nothing can read the reply in this build: the operation's request counts as failed, so the
    // step that waits for it can be freed.
    DbOp* op = request ? static_cast<DbOp*>(request->GetUserData()) : nullptr;
    DLog(wxT("DbOpCallback: no cloud completion in this build - request %d marked failed"),
         request ? request->GetNumber() : 0);
    if (op && op->GetCloudState() == DBOP_CLOUD_OUTSTANDING)
        op->SetCloudState(DBOP_CLOUD_FAILED);
    if (document)
        document->ReleaseParkedSteps();
    return false;
}

bool QVDocument::StartLogin()
{
    return Hooks().startLogin(*this);
}

bool QVDocument::DoGetNews()
{
    return Hooks().doGetNews(*this);
}

bool QVDocument::DoCheckUpdates(bool asked)
{
    return Hooks().doCheckUpdates(*this, asked);
}

bool QVDocument::GetCloudMod(QData& table, QData& record, wxDateTime& time)
{
    return Hooks().getCloudMod(*this, table, record, time);
}

void QVDocument::FreeRecipeUndo(VView* view)
{
    bool editor = view && (view->GetId() == M_RECIPE_EDITOR || view->GetId() == M_NEW_RECIPE);
    if (!editor || !view->GetCustomData())
        return;
    QVRecipeUndoList::FreeUndoList(view->GetCustomData());
    view->SetCustomData(nullptr);
}

void QVDocument::PhaseStringFunc(QData& record, wxString& text)
{
    QVPhase::PhaseStringFunc(record, text);
}
