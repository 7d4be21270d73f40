// The program's one document: its three databases (main, default recipe, archive), the record
// types and tables it declares, the list columns and reports it registers, the dispatch of every
// command, the undo and redo stacks, the launching of views and the recipe folder tree.
// The tables, recipe, editor and tools modules lie below the shell, which calls them directly,
// their record types too. Its registration points (the record-type slots of the modules above it,
// command tables and hooks) are filled once at start-up by the program's module list
// (Main/QVModules.cpp); the slots and hooks carry the work of the modules above it (files, cloud).
#pragma once

#include "QDocument.h"
#include "Shell/QVCommandMap.h"
#include "QVHook.h"
#include "VPanelCalendar.h"
#include "VView.h"

#include <wx/arrstr.h>
#include <wx/treebase.h>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QVFrame;
class QVOptions;
class QVRecipeDragData;
class VCurlRequest;
class VListCtrl;
class VNotebook;
class VSizer;
class VTreeView;
class wxBitmap;
class wxDateTime;
class wxDropTarget;
class wxListEvent;
class wxUpdateUIEvent;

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

// The record types of the modules above the shell, one slot per module. Each slot declares its
// types on the database it is given; it may be asked for several databases.
struct QVSchemaSlots
{
    // Called after the tables' types and before the recipe's.
    QVHook<void(QDb&)> folder{L"InitSchemas: folders"};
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
        L"QVDocument::FolderPath"};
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
    // Frees the recipe an archive preview shows as the preview closes; false keeps it open.
    // Unset, there is nothing to free and the preview closes (see the member of the same name).
    QVHook<bool(VView* view, int command)> freePreviewBeforeClose{
        L"QVDocument::FreePreviewBeforeClose"};
};

class QVDocument : public QDocument
{
public:
    // Builds both databases and every member empty, then runs Init. The option and resource
    // stores must be open and the modules registered. `standIns`, when given, declares types of
    // a test's own on each database the document declares types on, before the program's types,
    // which leave an id declared already as it is.
    explicit QVDocument(std::function<void(QDb&)> standIns = nullptr);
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
    // An archive preview's: the hook of the same name, true (close) while it is unset.
    static bool FreePreviewBeforeClose(VView* view, int command);
    static bool CanCloseFile(VView* view, int command);
    // A view whose close went through: an editor's undo list goes, then the view.
    void DeleteClosedView(VView* view);
    // A recipe editor's working copy as it stands in its controls (read into it first) against
    // the copy the editor opened with or last stored. A new recipe, stored nowhere yet, counts as
    // changed until its first save.
    bool IsRecipeChanged(VView* view);
    void KeepRecipeState(VView* view);  // the editor's copy now counts as unchanged
    // Before the live databases are replaced: every editor, tool, file tab and backup tab closes
    // as its close button closes it (a changed recipe or tab asks first). `savingNote`, when
    // given, follows the save question of each changed recipe: where a change saved now ends up.
    // False, with the views from the refusing one on still open, when the brewer cancelled one.
    bool CloseEditingViews(const wxString& savingNote = wxString());
    // Before records of `db` leave their list (a cut, a delete, a move): every recipe editor open
    // on one of `records` asks what its close button's close asks (a running brew timer, then a
    // changed recipe: Yes stores the change into the recipe, No drops it), all of them before any
    // closes; then they all close. False, with every editor still open, when the brewer cancelled
    // at any question or a change could not be stored (a change already stored stays stored).
    bool CloseRecipeEditorsOf(QDb* db, const wxArrayInt& records);
    // A recipe editor's view (of a stored recipe or a new one), open as a tab or a window.
    static bool IsRecipeEditor(const VView* view);
    // What a copy put on the clipboard (the tables are owned from then on; 0 for none).
    void SetClipboard(int itemsTable, int itemType, int foldersTable, int sourceFolder);

    // ---- Initialisation and databases (QVDocument.cpp) ----------------------------------------
    void Init();
    void InitDb();
    void LoadDatabase();
    void InitUnitPrecision();
    void InitDefRecipe();
    void InitCoreRecipeSchema(QDb& db);
    // The recipe becomes the default of new recipes: stored through an undoable edit of the
    // default-recipe database, then in memory. A change the file refuses (told by Do) changes
    // neither.
    void SaveDefRecipe(QData& recipe);
    QDb* GetDefRecipeDb() { return &m_defRecipeDb; }
    QDb* GetArchiveDb() { return &m_archiveDb; }
    // The brewer's data file (main or default-recipe database) that initialisation could not read
    // as a database; empty when both were read. The program must not run on without it.
    const wxString& GetUnreadDataFile() const { return m_unreadDataFile; }
    // True when that file was not read because another program held it locked: it may be sound.
    bool IsUnreadDataFileInUse() const { return m_unreadDataInUse; }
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
    // Every module's record types in their fixed order (a type after the types it holds; the
    // slots of Schemas() for the modules above the shell) and the dialogs' types in `db`.
    static void InitSchemas(QDb& db);
    // The types of this document's databases in `db`, one of its own or another it reads (a
    // backup's): the stand-ins it was made with, then InitSchemas.
    void DeclareTypes(QDb& db);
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
    // Drops the view's edits, which it then closes without storing, when the brewer chose so:
    // with this close (`command` M_CLOSE_NO_SAVE) or with a close without saving queued for it
    // and not yet run. A new recipe never stored is freed. Nothing otherwise.
    void DiscardIfChosen(VView* view, int command);
    void UpdatePreviewSplitters(int mode);
    void OnPageChanged(QVFrame* frame, wxEvent& event) {}  // nothing to do; kept for the frame
    // Runs a new step and keeps it for undo; the redo steps are dropped. False when the step
    // failed (rolled back); the document then discards it. A step that another program's lock
    // on a data file refused is said so, once the step has ended, in the program's own box.
    bool Do(QUndoOp* step);
    // Do for a caller that says in its own words why such a step failed: `heldFile` gets the
    // path of the data file another program held (empty for any other end), and no box shows.
    bool DoNamingHeldFile(QUndoOp* step, wxString& heldFile);
    // Do on the document that holds `record`'s database, then every view is told of the change;
    // without such a document the step is deleted and false returned. For modules below the
    // shell (the tools' links).
    static bool DoInDocumentOf(QData& record, QUndoOp* step);
    // The top step runs back (or forwards again) and moves to the other stack. One that failed
    // is discarded, but one that another program's lock refused, told as Do tells it, stays
    // where it was: it is as it was before the try, and may be tried again.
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
    // Gives a recipe editor's window of its own, which has no menus, the keys of the Edit menu's
    // undo, cut, copy and paste: the editor answers them wherever its focus is.
    static void SetEditorAccelerators(wxWindow* window);
    static bool FolderFilter(QData& item, void* view);
    // Recipe drops over a list or the folder tree (the other null), when a module provides them.
    void AttachRecipeDropTarget(VListCtrl* list, VTreeView* tree);
    void OnEditClick(QVFrame* frame, wxListEvent& event);
    // The selection of the frame's current view, as ShowListSelection shows it; a main frame whose
    // current page has no list (an editor, a tool, the calendar, or no page) shows no count.
    void OnListChanged(QVFrame* frame);
    // The status bar's count of the list's selected rows (for a list of the main frame) and the
    // preview of its first one.
    void ShowListSelection(VView* view);
    VNotebook* GetNotebook();
    QVFrame* GetQVFrame();                      // the main frame, null before it exists
    VView* FindViewOfWindow(wxWindow* window);  // the view holding a window, or null
    // The view of `viewKey` (QDocument::GetViewKey) again after a box, a dialog or a wait, whose
    // event loop may have closed it: null, logged with `caller`, once it has.
    VView* FindViewAgain(int viewKey, const wchar_t* caller);
    // Attaches `record` anew to record `recordId` of `db` after a box, a dialog or a wait, whose
    // event loop may have freed it (a sync's reply, a closed file tab): false, logged with
    // `caller`, once it is no longer a record of `type`.
    static bool FindRecordAgain(QData& record, QDb* db, int recordId, int type,
                                const wchar_t* caller);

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

    // The file a second instance handed over, opened by the next timer tick.
    wxString m_pendingFile;

private:
    // Names the first data file that could not be read, with what its check `found`: a file
    // that another program holds (QSqlDb::FILE_IN_USE) is told apart from one that is damaged.
    void KeepUnreadDataFile(const wxString& path, QSqlDb::FileCheck found);
    // From now on a write to `db`, the brewer's data file `path`, that another program's lock
    // refuses is named to the step under way (RunNamingHeldFile), or else told at once in the
    // program's own box (TellDataFileHeld), in place of the database error box.
    void WatchForOtherPrograms(QDb& db, const wxString& path);
    // Runs `run` (a step's Do or Undo); `heldFile` gets the first data file another program's
    // lock refused a write of (empty when none), which is not told.
    bool RunNamingHeldFile(const std::function<bool()>& run, wxString& heldFile);
    void TellDataFileHeld(const wxString& path);
    // Runs the top step of `from` back (`undo`) or forwards again and moves it onto `to`; see
    // Undo.
    void RunTopStep(std::vector<QUndoOp*>& from, std::vector<QUndoOp*>& to, bool undo);
    void RunFirstRun();
    void EndCloudCheck(bool answered);  // with an answer, syncs the cloud lists that waited
    wxString ConnectionText();
    void ShowNetworkStatus(const wxString& connection, const wxString& activity);
    void CompleteRequest(VCurlRequest* request);  // deletes it
    // `heldFile` gets the data file another program's lock kept the change from (empty when
    // none); it is the caller's to tell.
    bool StoreRecipeView(VView* view, wxString& heldFile);
    // The text `textId` about the editor's recipe, whose change the data file `heldFile` refused:
    // the recipe's name, then the file's path.
    wxString HeldRecipeText(int viewKey, int textId, const wxString& heldFile);
    // A close whose save the data file `heldFile` refused asks whether to close without saving:
    // true when the brewer chose so (a new recipe never stored is freed), false (Cancel) keeps
    // the editor with its changes. A close nobody can be asked about (`command` wxID_EXIT, the
    // desktop ending) goes on, logged.
    bool CloseWithoutSavingIfChosen(int viewKey, const wxString& heldFile, int command);
    // A new recipe's editor closing without it: the recipe, stored nowhere, belongs to nobody.
    static void FreeUnsavedNewRecipe(VView* view);
    // The table a recipe editor stores into: the one it was opened from while that is still a
    // table (a file tab's goes with its tab), else the main database's recipes.
    int RecipeTableOf(VView* view);
    // The editor's recipe is no longer an item of `table`: deleted, cut or moved away, or its
    // adding undone, while the editor was open.
    bool IsRecipeGone(VView* view, int table);
    bool OfferCopyOfGoneRecipe(int viewKey);
    // Save As's work: the record id of the copy stored, with the table it went into in `table`;
    // 0 when none was stored.
    int StoreCopyAs(VView* view, int& table);
    // The editor goes on with the copy of its recipe that Save As stored, as its own record.
    void FollowCopy(VView* view, int copyId, int table);
    // The question about a closing recipe editor's changes (the save-before-close's): wxYES to
    // store them (the brewer's Yes, or the close `command` or the options store without asking),
    // wxNO to drop them (the brewer's No, or nothing changed), wxCANCEL to keep the editor open.
    // The box runs the event loop: `view` is found again, null once the editor has closed.
    int AskAboutRecipeChanges(VView*& view, int command);
    // Asks the recipe editor of `viewKey` what its close would ask, without closing it; a Yes
    // stores its changes at once. True when it may close storing nothing more (or has closed
    // meanwhile); false when the brewer kept it open or its changes could not be stored.
    bool AnswerRecipeClose(int viewKey);
    // Closes, last first, the views `closes` picks, each as its close button closes it; false,
    // the rest left open, at the first that refused.
    bool CloseViewsWhere(const std::function<bool(VView*)>& closes);
    wxString RecipeViewState(VView* view);  // the working copy's stored form, read from controls
    // The steps of StoreRecipeView name the editor by its view key: its working copy is asked
    // for again after every wait or box (EditorCopy: null, logged, once the editor has closed).
    bool InsertNewRecipe(int viewKey, int table, QData& record, QData& working, wxString& heldFile);
    bool EditRecipe(int viewKey, int table, QData& record, wxString& heldFile);
    bool OfferLocalCopy(int viewKey);
    QData* EditorCopy(int viewKey);
    VTreeView* FolderTree();  // the main frame's, null before it exists
    VPanel* NewOuterPanel(VView* view, int windowId);
    void PlaceView(VView* view, wxWindow* outer);
    void AddSearchRow(VView* view, VPanel* outer, wxSizer* sizer);

    QDb m_defRecipeDb;
    QDb m_archiveDb;
    wxString m_unreadDataFile;       // see GetUnreadDataFile
    bool m_unreadDataInUse = false;  // see IsUnreadDataFileInUse
    wxString m_savingNote;           // HTML after a recipe's save question; see CloseEditingViews
    wxString* m_heldFile = nullptr;  // the step under way's; see RunNamingHeldFile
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
    std::function<void(QDb&)> m_standIns;  // a test's own types; empty in the program
};
