// The program's one document: its three databases (main, default recipe, archive), the record
// types and tables it declares, the list columns and reports it registers, the dispatch of every
// command, the undo and redo stacks, the launching of views and the recipe folder tree.
// The tables, recipe, editor and tools modules lie below the shell, which calls them directly.
// Its registration points (record-type slots, command tables and hooks) are filled once at
// start-up by the program's module list (Main/QVModules.cpp); the hooks carry the work of the
// modules above it (files, cloud).
#pragma once

#include "QDocument.h"
#include "Shell/QVCommandMap.h"
#include "QVHook.h"
#include "VPanelCalendar.h"
#include "VView.h"

#include <wx/arrstr.h>
#include <wx/treebase.h>

#include <ctime>
#include <memory>
#include <unordered_map>
#include <vector>

class QStream;
class QVFrame;
class QVOptions;
class QVRecipeDragData;
class VCurlRequest;
struct VFileDialogAnswer;
class VListCtrl;
class VNotebook;
class VSizer;
class VTreeView;
class wxBitmap;
class wxDateTime;
class wxProgressDialog;
class wxDropTarget;
class wxListEvent;
class wxUpdateUIEvent;
class wxZipEntry;
class wxZipInputStream;
class wxZipOutputStream;

typedef std::unordered_map<int, wxTreeItemId> VFolderIdMap;  // folder key -> its tree item
typedef std::unordered_map<int, int> VFolderExpandedMap;     // item extra -> expanded (0 / 1)

// The days a calendar asks entries for, first through last, each held as its local noon.
struct QVCalRange
{
    QVCalRange(const wxDateTime& from, const wxDateTime& to);
    wxDateTime first, last;
};

typedef VSizer* (*QVSizerFunc)(wxWindow* parent, QData* record, int flags);
typedef void (*QVRefreshFunc)(wxWindow* panel, QData* record, int fieldId);

// The record types of the program, one slot per module, in the order the document declares them
// (a record type is declared after the types it contains). Each slot declares its types on the
// database it is given; it may be asked for several databases.
struct QVSchemaSlots
{
    QVHook<void(QDb&)> water{L"InitSchemas: water"};
    QVHook<void(QDb&)> misc{L"InitSchemas: misc"};
    QVHook<void(QDb&)> hops{L"InitSchemas: hops"};
    QVHook<void(QDb&)> yeast{L"InitSchemas: yeast"};
    QVHook<void(QDb&)> grain{L"InitSchemas: grain"};
    QVHook<void(QDb&)> carbonation{L"InitSchemas: carbonation"};
    QVHook<void(QDb&)> age{L"InitSchemas: aging"};
    QVHook<void(QDb&)> mashStep{L"InitSchemas: mash step"};
    QVHook<void(QDb&)> mash{L"InitSchemas: mash"};
    QVHook<void(QDb&)> style{L"InitSchemas: style"};
    QVHook<void(QDb&)> equipment{L"InitSchemas: equipment"};
    QVHook<void(QDb&)> notes{L"InitSchemas: notes"};
    QVHook<void(QDb&)> shop{L"InitSchemas: shopping list and inventory"};
    QVHook<void(QDb&)> folder{L"InitSchemas: folders"};
    QVHook<void(QDb&)> recipe{L"InitSchemas: recipe"};
    QVHook<void(QDb&)> tools{L"InitSchemas: brewing tools"};
    // The record types of dialogs and searches.
    QVHook<void(QDb&)> addons{L"InitDialogDataSchema: add-on packs"};
    QVHook<void(QDb&)> cloudSearch{L"InitDialogDataSchema: cloud search"};
    QVHook<void(QDb&)> localSearch{L"InitDialogDataSchema: local search"};
};

// Work of other modules that the document calls. Each hook is named as the document's member it
// stands for; the document's own member of that name calls it.
struct QVDocumentHooks
{
    // Files (opening, archive, clipboard, drag and drop, recovery).
    QVHook<void(QVDocument&, wxString& path, bool progress, bool backupTab)> openFileInTab{
        L"QVDocument::OpenFileInTab"};
    QVHook<bool(QVDocument&, VView* view, int folder, int pathButton)> navFolder{
        L"QVDocument::NavFolder"};
    QVHook<void(QVDocument&)> initArchive{L"QVDocument::InitArchive"};
    QVHook<void(QVDocument&, QData& record, int reason)> doArchiveData{
        L"QVDocument::DoArchiveData"};
    QVHook<bool(QVDocument&, VView* view, QData& item, QData& table, int mode)> editItem{
        L"QVDocument::EditItem"};
    QVHook<void(QVDocument&, QVFrame* frame, wxListEvent& event)> onListBeginLabelEdit{
        L"QVDocument::OnListBeginLabelEdit"};
    QVHook<void(QVDocument&, QVFrame* frame, wxListEvent& event)> onListEndLabelEdit{
        L"QVDocument::OnListEndLabelEdit"};
    QVHook<void(QVDocument&, QVFrame* frame, wxListEvent& event)> onBeginDrag{
        L"QVDocument::OnBeginDrag"};
    // The drop target of recipe drags over the list or the folder tree (one of them is null); it
    // owns `data` and checks each drop with QVRecipeDragData::IsOurs. Null: no drops there.
    QVHook<wxDropTarget*(QVDocument&, QVRecipeDragData* data, VListCtrl* list, VTreeView* tree)>
        newRecipeDropTarget{L"QVDocument::NewRecipeDropTarget"};
    QVHook<VSizer*(wxWindow*, QData*, int)> recoverSizer{L"QVDocument::RecoverSizer"};
    QVHook<void(wxWindow*, QData*, int)> refreshRecover{L"QVDocument::RefreshRecover"};
    QVHook<VSizer*(wxWindow*, QData*, int)> oldRecoverSizer{L"QVDocument::OldRecoverSizer"};
    // Writes items of a source table (with the folders of a folder table when asked) to a file,
    // native XML or BeerXML by `xml`; false when the file was not written.
    QVHook<bool(QVDocument&, QDb* db, wxArrayInt& items, int folderTable, int sourceTable,
                wxString& path, bool withFolders, bool xml)>
        baseSaveItems{L"QVDocument::BaseSaveItems"};
    // Offers to move the items and folders whose folder no longer exists to the top level;
    // returns how many were moved. `cloud`: the tables are the cloud recipes and folders.
    QVHook<int(QVDocument&, QData& items, QData& folders, bool cloud)> findOrphans{
        L"QVDocument::FindOrphans"};
    // The path of a folder key ("/A/B/", "/" at the top level) in the local or cloud folders.
    QVHook<void(QVDocument&, int folderKey, bool cloud, wxString& path)> folderPath{
        L"QVDocument::GetFolderPathFromId"};
    // Cloud.
    QVHook<VSizer*(wxWindow*, QData*, int)> loginDialogSizer{L"QVDocument::LoginDialogSizer"};
    QVHook<void(QVDocument&, wxEvent& event, VView* view, int modifiers)> doCloudSync{
        L"QVDocument::DoCloudSync"};
    QVHook<void(QVDocument&, VPanel* panel, QData& cloudTable)> cloudSyncDialog{
        L"QVDocument::CloudSyncDialog"};
    QVHook<void(QVDocument&, int tableId, bool cloud)> doAddons{L"QVDocument::DoAddons"};
    // Completes the cloud step of a data operation with its request's reply (GUI thread). Until
    // a module provides it the document marks the step failed, so that it can be freed.
    QVHook<bool(QDocument* document, VCurlRequest* request)> dbOpCallback{
        L"QVDocument::DbOpCallback"};
    // Logs in, asking for the user name and password until the server accepts them or the brewer
    // cancels; true when logged in.
    QVHook<bool(QVDocument&)> startLogin{L"QVDocument::StartLogin"};
    // Asks the service for news and shows them; false when the request failed.
    QVHook<bool(QVDocument&)> doGetNews{L"QVDocument::DoGetNews"};
    // `asked`: the brewer asked, so "up to date" is told too; false when the request failed.
    QVHook<bool(QVDocument&, bool asked)> doCheckUpdates{L"QVDocument::DoCheckUpdates"};
    // The server's modification time of a cloud record, asked at once; false when the request or
    // its reply failed.
    QVHook<bool(QVDocument&, QData& table, QData& record, wxDateTime& time)> getCloudMod{
        L"QVDocument::GetCloudMod"};
    // Recipe model: a new table, not owning its items, of the recipe's ingredients of one brew
    // phase named by its field id (F_R_BOTTLING_INGREDIENTS: those added after the boil, the dry
    // hops among them); 0 or less when none is made. The caller frees the table.
    QVHook<int(QData& recipe, int selection)> getSelectedIngredients{
        L"QVRecipe::GetSelectedIngredients"};
    // The cloud client's work for the item, file and table commands (see the members of the same
    // names).
    QVHook<bool(QVDocument&, QData& table, QData& item, int isPrivate)> checkSync{
        L"QVDocument::CheckSync"};
    QVHook<bool(QVDocument&, wxArrayInt& ids)> cloudDeleteCheck{L"QVDocument::CloudDeleteCheck"};
    QVHook<void(QVDocument&, QDb* db, int tableId)> syncType{L"QVDocument::SyncType"};
    QVHook<void(QVDocument&, QData& table, int itemType, int tableId, int serverType)>
        startCloudSync{L"QVDocument::StartCloudSync"};
    QVHook<bool(QDocument* document, VCurlRequest* request)> dbInsertCallback{
        L"QVDocument::DbInsertCallback"};
    QVHook<int(int id)> cloudBaseType{L"QVDocument::CloudBaseType"};
    QVHook<int(int id)> baseToCloudType{L"QVDocument::BaseToCloudType"};
    // The local copy of a cloud search hit (see the member of the same name).
    QVHook<int(QVDocument&, QData& table, QData& hit)> getCloudSearchRecipe{
        L"QVDocument::GetCloudSearchRecipe"};
    // The archive preview's save-before-close callback, which frees the recipe it shows (null:
    // nothing to free).
    VViewCloseFunc freePreviewBeforeClose = nullptr;
};

class QVDocument : public QDocument
{
public:
    // Builds both databases and every member empty, then runs Init. The option and resource
    // stores must be open and the modules registered.
    QVDocument();
    // Frees the clipboard, the undo and redo steps (through DiscardStep, so a step still waiting
    // for the cloud outlives the HTTP client's stop), the glass pictures, the editor's clipboard
    // and the options controller; then the base document goes.
    ~QVDocument() override;

    // ---- Registration points ------------------------------------------------------------------
    static QVSchemaSlots& Schemas();
    static QVDocumentHooks& Hooks();
    static QVCommandMap& EditCommands();  // item, file, clipboard, undo, cloud-item commands
    static QVCommandMap& NavCommands();   // lists, tools, calendar, folders, options, web pages

    // ---- The base document's operations, through the hooks -----------------------------------
    void CloudSyncDialog(VPanel* panel, QData& cloudTable) override;
    void DoArchiveData(QData& record, int reason) override;
    bool EditItem(VView* view, QData& item, QData& table, int flags) override;
    void OpenFileInTab(wxString& path, bool progress, bool backupTab) override;
    // Moves a list view to the folder with key `folder`, or with `folder` 0 to the folder of path
    // button `pathButton` (0 the parent), or below 0 to the top level. False without a list.
    bool NavFolder(VView* view, int folder, int pathButton);
    void DoCloudSync(wxEvent& event, VView* view, int modifiers);
    void DoAddons(int tableId, bool cloud);
    // The options dialog with the main frame as parent, opened on the page whose template id is
    // `page` (0 the first); true when the brewer confirmed it.
    bool DoOptions(int page);
    QVOptions* GetOptions() { return m_options.get(); }  // the settings controller
    void ShowPluginDialog(int tableId);  // add-on packs of one table, for the choosers
    // ---- The cloud client, through the hooks (Shell/QVDocumentCloudHooks.cpp) -----------------
    // Before an item of a cloud table is edited or opened: true when it may be (offline, the same
    // time on the service, or downloaded again); false when the login failed or the service gave
    // no time. False without a cloud module.
    bool CheckSync(QData& table, QData& item, int isPrivate);
    // False, after telling which, when any of the records is preloaded by the service; true
    // without a cloud module.
    bool CloudDeleteCheck(wxArrayInt& ids);
    // The record id of the local copy of a cloud search hit (downloaded the first time, brought
    // up to date after), or 0 when it cannot be had; `table` is not read. 0 without a cloud
    // module.
    int GetCloudSearchRecipe(QData& table, QData& hit);
    // The folder path of a folder key through the files module ("" without it).
    void FolderPath(int folderKey, bool cloud, wxString& path);
    void SyncType(QDb* db, int tableId);  // synchronises a cloud top table in the background
    void StartCloudSync(QData& table, int itemType, int tableId, int serverType);
    // The callback of a folder inserted into the cloud folder table at once (a VCurlCallback):
    // the folder takes its cloud id before its children need it.
    static bool DbInsertCallback(QDocument* document, VCurlRequest* request);
    // Cloud table id to local id (the record type of its items), and local id to cloud table id;
    // any other id comes back unchanged.
    static int CloudBaseType(int id);
    static int BaseToCloudType(int id);
    void UpdateAllFieldUnits(bool apply);
    static VSizer* RecoverSizer(wxWindow* parent, QData* record, int flags);
    static void RefreshRecover(wxWindow* panel, QData* record, int fieldId);
    static VSizer* OldRecoverSizer(wxWindow* parent, QData* record, int flags);
    static VSizer* LoginDialogSizer(wxWindow* parent, QData* record, int flags);
    bool BaseSaveItems(QDb* db, wxArrayInt& items, int folderTable, int sourceTable, wxString& path,
                       bool withFolders, bool xml);
    int FindOrphans(QData& items, QData& folders, bool cloud);
    // The completion of a data operation's cloud request (a VCurlCallback).
    static bool DbOpCallback(QDocument* document, VCurlRequest* request);
    bool StartLogin();
    bool DoGetNews();
    bool DoCheckUpdates(bool asked);
    bool GetCloudMod(QData& table, QData& record, wxDateTime& time);
    // A recipe editor whose close went through lets go of its undo list.
    void FreeRecipeUndo(VView* view);
    // The computed text of an ingredient's "PhaseString" field: the name of its brew-day phase.
    static void PhaseStringFunc(QData& record, wxString& text);

    // ---- Start-up tasks and the network poll (QVDocumentPoll.cpp) -----------------------------
    // Chooses the news and update draws: the shell's registration sets the C library's rand,
    // tests a fixed sequence; unset, rand draws.
    static QVHook<int()>& Draw();
    // Once, after the main window shows: the first start's settings, the recipe list, and the
    // cloud asked without waiting (StartCloudCheck) with news drawn on one start in four and an
    // update check on one in five.
    void OnStartup();
    // The cloud at start, none of it waited for on the GUI thread. A ping; once it answers, the
    // login with the stored credentials and the news and update checks asked for; once the login
    // is answered (or none could be sent), orphaned cloud items when logged in and the sync of
    // the cloud lists launched meanwhile. A cloud that does not answer leaves the program offline
    // without a word; the cloud lists then keep their stored items.
    void StartCloudCheck(bool news, bool updates);
    bool IsCloudCheckPending() const { return m_cloudCheckPending; }
    static bool StartupPingCallback(QDocument* document, VCurlRequest* request);
    static bool StartupLoginCallback(QDocument* document, VCurlRequest* request);
    // Every timer tick (GUI thread): opens a handed-over file, updates the status bar's network
    // texts and activity indicators, and completes at most three finished requests.
    void CheckCurlQueue();
    // A completion for trying the HTTP client out: logs the reply.
    static bool CurlTestCallback(QDocument* document, VCurlRequest* request);

    // ---- Enabled commands (QVDocumentUpdateUI.cpp) --------------------------------------------
    // Enables or greys the event's item by the current view of `frame`; with no view the item is
    // left alone.
    void OnUpdateUI(QVFrame* frame, wxUpdateUIEvent& event);
    // False for a command of the dispatch tables that nothing in this build carries out, or that
    // opens a list or tool whose record type was not declared.
    bool IsCommandAvailable(int id);

    // ---- Saving and closing views (QVDocumentSave.cpp) ----------------------------------------
    // The save command of a recipe editor. False when the change was not stored: the brewer kept
    // the newer cloud copy or declined a local copy, or the step failed.
    bool DoSaveChanges(VView* view);
    // Stores a copy of the editor's recipe under a name the brewer gives; always true.
    bool DoSaveAs(VView* view, int modifiers);
    // Close callbacks the launchers attach (false keeps the view open).
    static bool SaveRecipeData(VView* view, int command);
    static bool RecipeCanClose(VView* view, int command);
    static bool SaveToolData(VView* view, int command);         // always true
    static bool SaveFileBeforeClose(VView* view, int command);  // frees the tab's tables
    static bool CanCloseFile(VView* view, int command);
    // A view whose close went through: an editor's undo list goes, then the view.
    void DeleteClosedView(VView* view);
    // A recipe editor's working copy as it stands in its controls (read into it first) against
    // the copy the editor opened with or last stored. A new recipe, stored nowhere yet, counts as
    // changed until its first save.
    bool IsRecipeChanged(VView* view);
    void KeepRecipeState(VView* view);  // the editor's copy now counts as unchanged
    // Before the live databases are replaced: every editor, tool, file tab and backup tab closes
    // as its close button closes it (a changed recipe or tab asks first). False, with the views
    // from the refusing one on still open, when the brewer cancelled one.
    bool CloseEditingViews();
    // What a copy put on the clipboard (the tables are owned from then on; 0 for none).
    void SetClipboard(int itemsTable, int itemType, int foldersTable, int sourceFolder);

    // ---- Initialisation and databases (QVDocument.cpp) ----------------------------------------
    void Init();
    void InitDb();
    void LoadDatabase();
    void InitUnitPrecision();
    void InitDefRecipe();
    void InitCoreRecipeSchema(QDb& db);
    // The recipe becomes the default of new recipes: at once in memory, and stored through an
    // undoable edit of the default-recipe database.
    void SaveDefRecipe(QData& recipe);
    QDb* GetDefRecipeDb() { return &m_defRecipeDb; }
    QDb* GetArchiveDb() { return &m_archiveDb; }
    // The brewer's data file (main or default-recipe database) that initialisation could not read
    // as a database; empty when both were read. The program must not run on without it.
    const wxString& GetUnreadDataFile() const { return m_unreadDataFile; }
    const wxArrayString& GetReportPaths() const { return m_reportPaths; }
    bool EmptyClipboard();  // frees the clipboard's tables; always true
    int GetClipItems() const { return m_clipItems; }
    int GetClipType() const { return m_clipType; }
    int GetClipFolders() const { return m_clipFolders; }
    int GetClipSourceFolder() const { return m_clipSourceFolder; }

    // ---- Colour glass pictures (QVDocumentGlass.cpp) -----------------------------------------
    // Beer colours are SRM; a wine colour steps to the next picture every 100. The pictures are
    // shared by every document and window; the getters' bitmaps stay owned by the document.
    // Frees the glasses loaded before (at the start, and again when the colour-set option
    // changes). A glass's file is read the first time either of its sizes is asked for, once for
    // both; a file that does not load leaves no picture in its place.
    static void InitGlasses();
    static void CleanupGlasses();  // frees every glass picture
    // A new bitmap of the picture file at 1 / `divisor` of its size; null when it does not load.
    static wxBitmap* LoadGlassImage(const wxString& path, int divisor);
    static long GetGlassFilesDecoded();  // picture files read so far, for tests and benchmarks
    static wxBitmap* GetBeerGlass(double srm, bool large);  // null when it has no picture
    static wxBitmap* GetWineGlass(int colour, bool large);
    // The address of the glass picture for an HTML report: beer glasses on the cloud service's
    // web host, wine glasses as files of the installation. Both always give one and return true.
    static bool GetBeerGlassFile(double srm, wxString& reference);
    static bool GetWineGlassFile(int colour, wxString& reference);
    static int GetBeerGlassIndex(double srm);  // 0 .. 36, the SRM rounded and limited
    // The scheme and host (with its port) of the cloud service's web pages, from the cloud server
    // option; an address the HTTP client would not use gives the default server's host.
    static wxString CloudWebHost();
    static int GetWineGlassIndex(int colour);  // 0 .. 32
    // The picture file of a wine slot: "WHITE" 1-6, "RED" 1-12, then odd "NSRM" 1-29.
    static void GetWineGlassName(int index, wxString& name, int& number);

    // ---- Brewing calendar (QVDocumentCalendar.cpp) -------------------------------------------
    // The calendar's item function: appends the entries of the notes and recipes (chosen by the
    // calendar options) that touch the days `from` through `to`, one per day of that range.
    static void RefreshCalItems(QDb& db, QArrayCalItems& items, wxDateTime& from, wxDateTime& to);
    // The recipes of one recipe table, of the folder with key `folder` (-1: all of them).
    static void AddRecipeCalFolder(QDb& db, QData& table, QArrayCalItems& items, wxDateTime& from,
                                   wxDateTime& to, int folder);
    static void AddRecipeToCalItems(QArrayCalItems& items, QData& table, QData& recipe,
                                    const QVCalRange& range);
    // One entry per day from `first` through `last` within the range; only the entry of `first`
    // itself is shown as a bar. Icon 0 takes the recipe's; `extra` may be null.
    static void AddOneRecipeCalItem(QArrayCalItems& items, QData& table, QData& recipe,
                                    const wxDateTime& first, const wxDateTime& last,
                                    const QVCalRange& range, const wxString& title,
                                    const wxColour& background, const wxColour& textColour,
                                    int icon, const wchar_t* extra);
    static void AddNoteToCalItems(QArrayCalItems& items, QData& note, const QVCalRange& range);
    // The month commands of a calendar view; any other view or command does nothing.
    void ChangeCalendarMonth(int command, VView* view);

    // ---- Record types and tables (QVDocumentSchemas.cpp) --------------------------------------
    // Every module's record types (those registered in Schemas()) and the dialogs' types in `db`.
    static void InitSchemas(QDb& db);
    static void InitDialogDataSchema(QDb& db);
    void InitTables();
    static void RecoverTypeName(QData& row, wxString& out);
    // Replaces a top table of the main database by a table file and stores it; false, with
    // nothing stored, when the file cannot be read.
    bool ImportTopTable(int tableId, const wxString& path);
    // The one record of a brewing tool's table, made (not undoably) when the table is empty; 0
    // when the tool's table does not exist.
    int GetToolData(int toolId);

    // ---- Reports and list columns (QVDocumentReports.cpp) -------------------------------------
    void InitReports();
    void InitListColumns();

    // ---- Command dispatch and undo (QVDocumentCommands.cpp) -----------------------------------
    void OnCommand(QVFrame* frame, wxEvent& event, int modifiers);
    VView* GetCurView(QVFrame* frame);
    bool OnDialogCommand(wxEvent& event, int id, VView* view, int modifiers);
    bool OnEditCommand(wxEvent& event, int id, VView* view, int modifiers);
    bool OnNavCommand(QVFrame* frame, wxEvent& event, int id, VView* view, int modifiers);
    static int GetMouseMods();  // 1 Control, else 2 Shift, else 0
    void DoOpenFolder(int folderId, bool singleView);
    bool DoCloseCurTab(int command, VView* view, VNotebook* notebook, bool force);
    void UpdatePreviewSplitters(int mode);
    void OnPageChanged(QVFrame* frame, wxEvent& event) {}  // nothing to do; kept for the frame
    // Runs a new step and keeps it for undo; the redo steps are dropped. False when the step
    // failed (rolled back); the document then discards it.
    bool Do(QUndoOp* step);
    // Do on the document that holds `record`'s database, then every view is told of the change;
    // without such a document the step is deleted and false returned. For modules below the
    // shell (the tools' links).
    static bool DoInDocumentOf(QData& record, QUndoOp* step);
    void Undo();
    void Redo();
    size_t GetUndoCount() const { return m_undo.size(); }
    size_t GetRedoCount() const { return m_redo.size(); }
    // Every path that frees records of a table (a replacement from a file or the cloud, the
    // removals of a synchronisation, a closed tab, a change of user) calls this: the undo and
    // redo steps that name one of the freed `records` of table record `table` of `db`, or with
    // `records` empty any record of it, go. Undoing one would act on records that are no more,
    // or bring records of the old data back into the new.
    void ForgetStepsNaming(QDb* db, int table, const std::vector<int>& records);

    // ---- Views (QVDocumentLaunch.cpp) ---------------------------------------------------------
    VView* LaunchView(int type, QDb* db, const wxString& name, int viewId, int dataId,
                      int templateId, bool singleView, int folderTable);
    VPanel* LaunchDialogView(VView* view);
    VPanel* LaunchListView(VView* view, bool withPreview);
    VPanel* LaunchPreviewView(VView* view);
    VPanel* LaunchCalendarView(VView* view);
    VView* LaunchList(QDb* db, int tableId, bool singleView);
    VView* LaunchTool(int toolId, bool singleView);
    VView* LaunchCalendar(QDb* db, int viewId, bool singleView);
    VView* LaunchPreview(QDb* db, int previewId, int recordId, int reportId, bool singleView);
    VView* LaunchRecipe(int viewId, int recordId, bool singleView, int itemTable);
    VView* LaunchFileTab(int table, int folderTable, int viewId, const wxString& path,
                         wxString& name, bool xml);
    bool FindAndRaiseView(int viewId, int dataId);
    // The keys of the lists' commands, in order; the menus show each command's first key. A key
    // appears once: no key runs two commands.
    struct CommandKey
    {
        int flags;    // the toolkit's accelerator flags (wxACCEL_CTRL ...)
        int keyCode;  // a capital letter or a WXK_ code
        int commandId;
    };
    static const std::vector<CommandKey>& CommandKeys();
    // Gives the list the keys of CommandKeys(), so that they work in a window without menus too.
    static void SetListAccelerators(wxWindow* list);
    static bool FolderFilter(QData& item, void* view);
    // Recipe drops over a list or the folder tree (the other null), when a module provides them.
    void AttachRecipeDropTarget(VListCtrl* list, VTreeView* tree);
    void OnEditClick(QVFrame* frame, wxListEvent& event);
    void OnListChanged(QVFrame* frame);
    // The status bar's count of the list's selected rows (for a list of the main frame) and the
    // preview of its first one.
    void ShowListSelection(VView* view);
    VNotebook* GetNotebook();
    QVFrame* GetQVFrame();                      // the main frame, null before it exists
    VView* FindViewOfWindow(wxWindow* window);  // the view holding a window, or null
    bool HasView(VView* view) const;            // still one of the document's views

    // ---- Folder tree (QVDocumentTree.cpp) -----------------------------------------------------
    void UpdateTreeFolders(bool cloud, bool create);
    int AddTreeFolders(VTreeView* tree, const wxTreeItemId& parent, QData& folders, int parentId,
                       bool cloud);
    static int CountRecipesInFolder(QData& recipes, QData& folders, int folderId, int& subFolders,
                                    bool recursive);
    void SaveTreeFolderState(VTreeView* tree, VFolderExpandedMap& map, const wxTreeItemId& item,
                             bool cloud, bool clear);
    void RestoreTreeFolderState(VTreeView* tree, VFolderExpandedMap& map, const wxTreeItemId& item);
    void ClearTreeFolderState(bool cloud);
    void UpdateCurFolder();
    void UpdateTreeFolderFromOp(QUndoOp* step);
    wxTreeItemId GetRecipesItem(bool cloud) const { return cloud ? m_cloudItem : m_localItem; }
    wxTreeItemId FindFolderItem(int key) const;  // invalid when the folder is not shown

    // ---- Data files opened in tabs (Files/QVDocumentOpen.cpp) ---------------------------------
    // Carried out by the files module. A file is read into temporary tables of the main database
    // (table id 100, owning) and shown as a list in a tab of its own; nothing is merged.
    bool DoOpen();                                                        // command 7362
    void DoOpenFileInTab(wxString& path, bool progress, bool backupTab);  // OpenFileInTab's work
    // A ".qvmx" table file into two empty tables (items, folders) of the main database; the item
    // table takes the file's item type. False, with message 8184 shown, when the file cannot be
    // read; both tables are then unchanged.
    bool ReadQVMXTable(wxString& path, QData& items, QData& folders, bool progress);
    bool LoadQVMXFile(wxString& path, QData& items, QData& folders, bool progress);  // + missing
    // Turns the nested tables of a loaded recipe table into folder records under `parentKey`;
    // `loaded` ends empty.
    void ConvertQVMXFolders(QData& items, QData& folders, QData& loaded, int parentKey);
    // Nested tables take the item type of the table they sit in; a recipe table loses every item
    // that is not a recipe.
    static void SetSubTableIds(QData& table);
    // A BeerXML file into `table`, whose item type then follows the root element. A file of
    // several roots (another program's whole data file) gives each further root a new table of
    // `table`'s database, of the type its root names, appended to `moreRoots` (the caller owns
    // them); without `moreRoots` such a file is refused. False, with no further table left, when
    // the file cannot be opened or any root is cut or broken.
    bool LoadBeerXMLTable(QData& table, wxString& path, wxWindow* progress,
                          std::vector<int>* moreRoots = nullptr);
    // The tab of a file's table (and folder table, freed unless the items are recipes), titled
    // "File: " and `title`, or a backup tab; the tab owns both tables from here on (freed at once
    // when no tab can be made). A tab that is not of the whole file is never written back.
    VView* LaunchFileTableTab(QData& items, QData& folders, const wxString& path, wxString title,
                              bool xml, bool backupTab, bool wholeFile);
    // The folder the next file dialog opens in (never one that does not exist), and remembering
    // the folder a dialog closed in (only an existing one; kept in option 8242).
    static wxString SetupGDirectory();
    static void SaveGDirectory(const wxString& folder);
    // A file dialog titled with the menu name of `command`, opening in the remembered folder and
    // remembering the folder it closed in, also after Cancel; true when a file was chosen. `name`
    // is the file name offered at first, `filterIndex` the row of the wildcard shown at first.
    static bool AskFile(int command, const wxString& wildcard, bool save, wxWindow* parent,
                        VFileDialogAnswer& answer, const wxString& name = wxString(),
                        int filterIndex = 0);

    // ---- Looking into databases (Files/QVDocumentRecover*.cpp) ------------------------------
    // Carried out by the files module. A table of a database (an automatic backup, a ".sqlite"
    // file opened) is copied into temporary tables shown in a backup tab, never written back.
    bool DoRecover();  // command 9408: the automatic backups, one of them looked into
    // The backup folder's "QuillVane4-*.sqlite" entries into the file table 9410 (the running
    // backup "QuillVane4-backup.sqlite" and the main file left out); false without the table or
    // when the folder cannot be read.
    bool BuildRecoverFileList(QData& recover);
    bool RecoverOpenTab(QData& recover);  // the chosen backup (9429) through DoSqliteOpen
    // The table chooser over a database file; each ticked table opens in a backup tab. False
    // when a table could not be loaded (the tabs opened before it stay). `flag` plays no part.
    bool DoSqliteOpen(wxString& path, bool flag);
    int BuildRecoverSqliteList(QData& recover);  // the tables offered into 10628; their count
    // The tab owns both tables from here on (freed at once when no tab can be made).
    VView* LaunchBackupTab(int items, int folders, wxString& name, wxString& path, int tableId);
    // A changed backup tab asks before it goes (nothing is saved); closing frees its tables.
    static bool CanCloseBackup(VView* view, int command);
    // The same for the tab of one root of a file of several roots: it is never written back.
    static bool CanClosePartOfFile(VView* view, int command);
    // A changed tab that is never written back asks with `textId` (formatted with its title),
    // OK and Cancel; false on Cancel.
    static bool AskCloseUnwritten(VView* view, int textId);
    static bool SaveBackupBeforeClose(VView* view, int command);
    static void RegisterRecovery();  // the commands and hooks of this section
    // One table of a database file (and, for the local or cloud recipes, its folders) copied into
    // the temporary tables `items` and `folders` (null: no folders) of the main database. The
    // file is never opened itself: a private copy is loaded and deleted. False when the file
    // cannot be copied or loaded.
    bool LoadBackupTable(wxString& path, int tableId, QData* items, QData* folders);
    // Copies the records of a table, and the folders of a folder table (both ids 1 or more),
    // into tables of another database; copied recipes take the new keys of their copied folders,
    // and every copy has cloud id 0. With `writeSql` the copies are also stored in the target's
    // SQL tables.
    void CopyRemapFolders(QDb* source, int sourceItems, int sourceFolders, QDb* target,
                          int targetItems, int targetFolders, bool writeSql, bool showProgress);
    static void CloseProgress(wxProgressDialog* dialog);  // to its end and destroyed; null-safe
    wxProgressDialog* NewProgress(const wchar_t* title, int messageId);

    // ---- Export and CSV (Files/QVDocumentExport.cpp) ------------------------------------------
    // Commands 7364 (every item) and 7369 (the selection): false, doing nothing, without a list,
    // rows or (for the selection) a selected row.
    bool DoExport(VView* view, bool all);
    // The path with the format's extension (".xml" or ".qvmx") appended unless it already ends
    // with it in any case or holds it anywhere.
    static wxString ExportPath(const wxString& path, bool beerXml);
    bool SaveItems(VView* view, wxString& path, bool all, bool beerXml);
    bool DoSaveReportCSV();  // command 8836: the current list as CSV
    // BaseSaveItems' work: the records `ids` of a source table, folders with everything under
    // them (nested tables, or one flat group with `flat`), written by the path's extension.
    // False, the brewer told why, when the file was not written; the old file is then intact.
    bool DoBaseSaveItems(QDb* db, wxArrayInt& ids, int folderTableId, int sourceTableId,
                         wxString& path, bool flat);
    void ExpandFolderForExport(QData& folder, int folderTableId, int sourceTableId, QData& dest,
                               wxArrayInt& made, bool flat);
    bool SaveTableToPath(QData& table, wxString& path);
    bool SaveBeerXMLFile(QData& table, const wxString& path);
    // A record, or a table of records, as BeerXML through the template "<type name>.xml" of the
    // report folders; false when nothing could be written.
    bool SaveXMLObject(QData& recordOrTable, QStream& out, bool prolog);
    static bool ExportBeerXMLTable(QData& table, QStream& templ, QStream& out);
    // A table written into a report or export stream by the report builders.
    void ExportAnyTable(QStream& out, int captionId, QData& table);
    // The CSV text of a list's columns and rows (records of `db`) in its displayed order, every
    // cell as QStream::CSVCell writes it.
    static void SaveCSVList(QDb* db, VListCtrl* list, QStream& out);
    static bool WriteCSVFile(QDb* db, VListCtrl* list, const wxString& path);

    // ---- Recipe archive (Files/QVDocumentArchive.cpp) -----------------------------------------
    // Carried out by the files module. Each stored change of a recipe leaves a copy: a native
    // file of the one recipe in the archive folder, indexed by an entry of the archive database.
    // Declares the entry type and opens "Archive.sqlite" with its one table (InitArchive's work).
    void InitArchive();
    // DoArchiveData's work: the recipe as a change hands it over, with the kind of change.
    void ArchiveRecipe(QData& recipe, int archiveKind);
    // One entry and its file, when the option keeps any; false when the entry was refused (no
    // archive folder, no free name, the file or the row not written), leaving nothing behind.
    bool AddToArchive(QData& recipe, const wxString& action, const wchar_t* folderPath);
    // A new file of the archive folder, created empty and exclusively so that no other entry's
    // file is ever overwritten; false when the folder cannot be made or no free name was drawn.
    bool GetArchiveFileName(wxString& fullPath, wxString& relativePath);
    // "Ar-<month from 0>-<day>-<hour>_<minute>-<second>_<draw>.qvmx" of a local time.
    static wxString ArchiveFileName(time_t when, int draw);
    // The file of an entry: the archive folder and the bare name its stored path gives after
    // "Archive/"; empty for any other stored path, so nothing outside the folder is touched.
    static wxString ArchiveEntryPath(QData& entry);
    void GarbageCleanArchive();  // the oldest entries go once the archive holds too many
    // Deletes the files of the entries a bulk delete names, then runs its operations.
    void DoArchiveDelete(QUndoOp* op);
    // The recipe of an entry read into `db` (top level, local); its record id, or 0 after
    // message 8183 when the file is missing or unreadable.
    int LoadArchiveRecipe(QDb* db, QData& entry);
    void LaunchArchiveTab(VView* view, int entryId);               // a preview of a fresh copy
    bool DoRecoverRecipeArchive(VView* view);                      // command 10653
    bool DoRecoverCopy(VView* view);                               // command 10654
    static bool FreePreviewBeforeClose(VView* view, int command);  // frees the shown recipe

    // ---- Stock, shopping list and brew log (Files/QVDocumentInventory*.cpp, QVDocumentShop.cpp,
    // QVDocumentBrewLog.cpp) -------------------------------------------------------------------
    // Carried out by the files module. Each change of the inventory or the shopping list is one
    // undo step; `command` is the command id and `mods` its modifier mask.
    // Merges the new items `ids` (records of `table`'s database, owned from here on) into the
    // table as one step: an item matching one of the table (same ingredient table id, name and
    // unit kind) adds its amount and balance to it, and with `withNotes` its notes when they are
    // not in the table item's notes already; the others are inserted. Returns the number of items
    // merged or inserted; `step` gets the step run (null when it failed).
    int MergeNewItems(QData& table, wxArrayInt& ids, bool withNotes, QUndoOp** step);
    // The step that adds the new `item` (owned from here on) to the first matching item of
    // `destination`, amount and balance added, or else inserts it; the caller runs it.
    QUndoOp* AddOrInsertItem(QData& destination, QData& item, const wchar_t* caller);
    // A chooser record (RT_CHOOSE_SHOP or RT_CHOOSE_INVENTORY) in `db` whose list holds the
    // recipe's ingredients as new items of `itemType`, each ticked and noted with the recipe's
    // name, duplicates merged; `cloud` presets its cloud box. The caller frees it.
    static int NewIngredientChooser(QDb* db, int chooserType, int itemType, QData& recipe,
                                    bool cloud, int syncTable);
    // The ticked items of a chooser's list, unticked and unlinked into `ids` (the last first);
    // the others are freed.
    static void TakeTickedItems(QData& choices, wxArrayInt& ids);
    bool DoAddInventory(int command, VView* view, int mods);     // the shopping list bought
    bool DoInventoryImport(int command, VView* view, int mods);  // the stock of a file
    // The stock of the records of `source` into the table `inventory` (notes merged); records
    // without stock are left out. The third argument has no effect.
    bool ImportInventoryTable(QData& source, QData& inventory, bool flag);
    // The selected recipe's ingredients out of the inventory, after the brewer's choice; false
    // without a list.
    bool DoRemoveInventory(int command, VView* view, int mods);
    // The recipe's inventory date becomes now, as an undo step of its own.
    void UpdateInvDate(VView* view, QData& recipe);
    // An amount of the selected ingredient into the inventory; false without a list or a
    // selected row.
    bool DoAddInvFromIng(int command, VView* view);
    // The selected recipe's ingredients onto the shopping list; false without a list.
    bool DoAddToCart(int command, VView* view, int mods);
    // One ingredient chosen from its table into the shopping list or inventory the view shows.
    bool DoAddShop(int command, VView* view, int mods);
    bool DoBrewsheet(VView* view, int mods);  // the selected recipe's brew sheet; false: no list
    // The recipe open in an editor into the brew log (the brewer confirms the name); the
    // recipe's version is never changed here. False when the brewer cancelled or the copy was
    // not stored.
    bool CopyToBrewLog(QData& recipe);
    bool DoAddToBrewLog(VView* view, int mods);  // the selected recipe; false without a list
    // Inserts a copy of `recipe` (named `name` when given) into the brew-log folder of the local
    // or cloud recipes, making the folder first (a step of its own) when none has the option's
    // name; with `setVersion` the recipe in `table` takes `version` in the copy's step. True when
    // the copy was stored.
    bool AddRecipeToBrewLog(QData& table, QData& recipe, bool cloud, bool setVersion,
                            double version, wxString* name);
    static void RegisterStock();  // the commands of this section

    // ---- ZIP backup and restore (Files/QVDocumentZip*.cpp) ------------------------------------
    // Carried out by the files module. A backup is one ZIP file holding exactly the four
    // databases of ZipEntryNames, each copied whole by SQLite's online backup; the key files of
    // the stored password never go in. A restore accepts only those four bare entry names and
    // never writes outside a folder it made itself for the purpose.
    static const wxArrayString& ZipEntryNames();  // main, default recipe, options, reports
    // Command 10033 (false), or asked for before data are replaced (true). False only when a
    // chosen backup could not be written (the brewer was told); Cancel is true.
    bool DoBackupZip(bool beforeRestore);
    // Writes the backup into a file beside `zipPath` and renames it over the path once whole.
    // False after a message when it could not be written; no partial file and no working copy of
    // a database is left behind. A backup killed part-way leaves a working folder in the backup
    // folder that names its side file: the next backup, or the next start, removes both.
    // `showProgress` false: no progress dialog and no events run between steps.
    bool BackupZip(wxString& zipPath, bool showProgress = true);
    // Online copy of an open database into the new file `path`, 30 pages a step, the progress
    // dialog (may be null) drawn between steps; false (logged) when the copy was not completed.
    bool MakeBackupCopy(const wxString& path, QDb* db, wxProgressDialog* dialog);
    // Adds the file as the entry `name`; the bytes copied, or -1 (logged) when the file cannot
    // be read or the entry not written.
    long AddToZip(wxZipOutputStream& zip, const wxString& path, const wxString& name,
                  wxProgressDialog* dialog);
    bool DoZipRecover();  // command 10034
    // True for the backup of an older version: a ZIP whose first entry is not the main database.
    // A file that is no ZIP or holds no entry sets `unreadable` (message 10029 shown) and gives
    // false.
    bool IsOldBackup(const wxString& zipPath, bool& unreadable);
    // The replacing half of command 10034: the four databases of the ZIP extracted and checked,
    // then swapped in (message 10041 and the exit), or refused with a message and nothing
    // changed. `showProgress` false: no progress dialog and no events run between steps.
    bool ReplaceFromZip(const wxString& zipPath, bool showProgress);
    // Extracts the entries named in `names` into `folder` (which the caller made fresh), each
    // file created new with mode 0600 and listed in `written`; every other plain file is skipped
    // with a log line, and every entry that is not a plain file (a symbolic link, a folder...)
    // is left out with a line for the restore's report in `leftOut`. Nothing is written unless
    // the disk has room for the sizes the ZIP declares (ZipFitsOnDisk). False, `why` telling the
    // brewer why, when the file is no ZIP or too large, an accepted entry comes twice, cannot be
    // read whole or is no database of its size, or no accepted entry is found.
    bool RecoverFromZip(const wxString& zipPath, const wxString& folder, const wxArrayString& names,
                        wxArrayString& written, wxString& why, wxArrayString& leftOut,
                        bool showProgress = true);
    // RecoverFromZip's work, `dialog` (may be null) showing its progress.
    static bool ExtractZip(const wxString& zipPath, const wxString& folder,
                           const wxArrayString& names, wxArrayString& written, wxString& why,
                           wxArrayString& leftOut, wxProgressDialog* dialog);
    static bool ZipFitsOnDisk(const wxString& zipPath, const wxString& folder,
                              const wxArrayString& names, wxString& why);
    // The current entry into the new file `path`; the bytes written, -1 when the file cannot be
    // made, the entry does not read whole or its size or checksum is wrong. A `database` entry
    // whose first bytes are no SQLite header of the declared size gives NOT_A_DATABASE, with no
    // file made; an entry is never written beyond its declared size. `dialog` may be null.
    static long RecoverFileFromZip(wxZipInputStream& zip, const wxString& path,
                                   wxProgressDialog* dialog, long long size, bool database);
    static constexpr long NOT_A_DATABASE = -2;
    static void CleanUpFiles(const wxArrayString& paths);  // deletes each listed file that exists
    // Ends the idle backup and closes every SQLite connection of the document and the stores;
    // the records in memory stay. ReopenAllDatabases opens them again on the same files.
    void CloseAllDatabases();
    bool ReopenAllDatabases();
    // Puts the four restored databases of `folder` in place of the live ones: the databases are
    // closed, each live file is moved into the backup folder under a "before-restore" name and
    // the restored one renamed in, as one journalled swap (QFileSwap). Any failure puts every
    // live file back and reopens the databases: false, `why` telling the brewer why.
    bool ReplaceDatabases(const wxString& folder, wxString& why);
    // A private new folder (mode 0700) "<parent><prefix>XXXXXX/"; empty when it cannot be made.
    static wxString MakeFreshFolder(const wxString& parent, const wchar_t* prefix);
    // A bare file name: no folder part, no "..", no drive, not absolute, not too long.
    static bool IsBareEntryName(const wxString& name);
    // A file SQLite reads as a database that passes "PRAGMA integrity_check". With a progress
    // window, the window pulses (and the event loop takes its turn) while a large file is checked.
    static bool IsCompleteDatabase(const wxString& path, wxProgressDialog* dialog = nullptr);
    // An older version's backup: its ".qvmx" tables extracted into a fresh folder of Recover/,
    // imported, and deleted; the import's result.
    bool RecoverFromOldZip(const wxString& zipPath, bool openInTabs);

    // ---- An older version's data (Files/QVDocumentOldData.cpp) --------------------------------
    // Carried out by the files module. An older version kept each table in a native file of its
    // own, "<record type name>.qvmx"; its ZIP backups hold those files.
    bool DoImportOld();  // command 9903: tells how such data come in; nothing more
    // The eleven tables of an older data folder in their order, with their file names.
    void OldDataFiles(std::vector<int>& tableIds, wxArrayString& fileNames);
    // The chooser over the files found in `folder`; the ticked tables open in tabs or replace the
    // live ones. False when the brewer cancelled.
    bool DoImportOldDirectory(const wxString& folder, bool openInTabs);
    // One row per file found (recipes and equipment ticked), then the inventory row when an
    // ingredient file was found; the row count.
    int BuildRecoverQVMXList(const wxString& folder, QData& recover);
    // The inventory amounts of every ingredient file listed in the rows, ticked or not, into a new
    // inventory table in a file tab (`openInTab`) or into the live inventory. Always true.
    bool ImportInventoryFiles(QData& rows, bool openInTab);
    // Replaces a live top table by a table file: the file is read first; then the SQL table is
    // emptied and refilled in one transaction, and only when that is kept do the records in
    // memory change. False (the reader's message shown, or the database error) with the live
    // table as it was. Recipes keep the live folders and gain copies of the file's.
    bool RestoreFullQVMXTable(const wxString& path, int tableId, bool showProgress);

    // ---- Item and folder commands, clipboard, drag and drop (Files/QVDocument*.cpp) ----------
    // Carried out by the files module (its hooks and commands call them); the shell never does.
    // Item commands on the rows of a list view; `mods` 2 opens an editor in a window of its own.
    bool DoAdd(wxEvent& event, VView* view, int mods, int copyFrom);
    static int GetAddType(int command);  // the record type a "new" command adds; 0 for none
    bool DoCustomCopyEdit(VView* view, int recordId);
    bool DoEdit(VView* view, int mods);
    bool DoEditItem(VView* view, QData& item, QData& table, int mods);  // EditItem's work
    bool DoRename(VView* view, int mods);
    bool DoDelete(VView* view, int mods, bool isDelete);  // false: the cut wording
    bool SetupDelete(QUndoOp* op, QDb* db, wxArrayInt& items, wxArrayInt& folders, int itemTable,
                     int folderTable, int archiveKind);
    bool DoSelectAll(VView* view);
    // The selected records, and the selected folders with everything below them (each folder
    // after its contents with `foldersAfterChildren`); returns the two counts added.
    int GetSelectedItems(VView* view, VListCtrl* list, wxArrayInt& items, wxArrayInt& folders,
                         bool foldersAfterChildren);
    // Folders.
    bool DoNavFolder(VView* view, int folderKey, int level);  // NavFolder's work
    void GetFolderPathFromId(int folderKey, bool cloud, wxString& path);
    int GetChildrenOf(VView* view, QData& itemTable, QData& folderTable, QData& folder,
                      wxArrayInt& items, wxArrayInt& folders, bool foldersAfterChildren);
    int DoFindOrphans(QData& itemTable, QData& folderTable, bool cloud);  // FindOrphans' work
    bool DoAddFolder(VView* view, int mods);
    // The document's clipboard.
    bool DoCopy(VView* view, int mods);
    bool DoCut(VView* view, int mods);
    bool DoPaste(VView* view, int mods);
    void CopyToClipboard(QDb* db, VView* view, wxArrayInt& items, int itemType,
                         wxArrayInt& folders);
    bool SetupPasteFromClipboard(QUndoOp* op, QDb* db, QData& table, int itemType, int destFolder,
                                 int folderTable, int archiveKind);
    // Dragging recipes and folders, and renaming a row in place.
    void OnBeginDrag(QVFrame* frame, wxListEvent& event);
    // Carries out the drop that the drag record holds after a drag of `view`'s selection ended
    // with `result` (2 copy, 3 move); false when nothing changed.
    bool CompleteDrop(VView* view, int result);
    void OnListBeginLabelEdit(QVFrame* frame, wxListEvent& event);
    void OnListEndLabelEdit(QVFrame* frame, wxListEvent& event);

    // The file a second instance handed over, opened by the next timer tick.
    wxString m_pendingFile;

private:
    void RunFirstRun();
    void EndCloudCheck(bool answered);  // with an answer, syncs the cloud lists that waited
    wxString ConnectionText();
    void ShowNetworkStatus(const wxString& connection, const wxString& activity);
    void CompleteRequest(VCurlRequest* request);  // deletes it
    bool StoreRecipeView(VView* view);
    wxString RecipeViewState(VView* view);  // the working copy's stored form, read from controls
    bool InsertNewRecipe(VView* view, int table, QData& record, QData& working);
    bool EditRecipe(int table, QData& record, QData& working);
    bool OfferLocalCopy(QData& working);
    VTreeView* FolderTree();  // the main frame's, null before it exists
    VPanel* NewOuterPanel(VView* view, int windowId);
    void PlaceView(VView* view, wxWindow* outer);
    void AddSearchRow(VView* view, VPanel* outer, wxSizer* sizer);

    QDb m_defRecipeDb;
    QDb m_archiveDb;
    wxString m_unreadDataFile;  // see GetUnreadDataFile
    // Per open recipe editor, its working copy's stored form as opened or last stored.
    std::unordered_map<const VView*, wxString> m_recipeStates;
    std::vector<QUndoOp*> m_undo;  // owned; last done on top
    std::vector<QUndoOp*> m_redo;  // owned; last undone on top
    wxArrayString m_reportPaths;   // installation "Reports/" first, then the data folder's
    int m_clipItems = 0;           // record id of the clipboard's item table; 0 when empty
    int m_clipType = 0;            // table type of the copied items
    int m_clipFolders = 0;         // record id of the clipboard's folder table; 0 when empty
    int m_clipSourceFolder = 0;    // folder the items were copied from
    VFolderIdMap m_folderIds;
    VFolderExpandedMap m_localExpanded;
    VFolderExpandedMap m_cloudExpanded;
    wxTreeItemId m_cloudItem;          // the folder tree's cloud recipes item
    wxTreeItemId m_localItem;          // its local recipes item
    wxString m_shownConnection;        // status field 1 as the poll last wrote it
    wxString m_shownActivity;          // status field 0 as the poll last wrote it
    bool m_cloudCheckPending = false;  // the start's ping or login is still out
    bool m_newsAtStart = false;        // drawn by OnStartup, asked once the cloud answers
    bool m_updatesAtStart = false;
    std::unique_ptr<QVOptions> m_options;  // the settings record's controller
};
