// One open view of the document: a page of the main notebook or the content of a frame of its
// own. It records what the view shows, the windows that make it up and its close callbacks, and
// refreshes itself by kind when the document reports a change.
#pragma once

#include <wx/dynarray.h>
#include <wx/string.h>

class QDb;
class QDocument;
class QUndoOp;
class VListCtrl;
class VNotebook;
class VPanel;
class VPanelCalendar;
class VPanelPreview;
class VSizer;
class VBusySpinner;
class wxEvent;
class wxSplitterWindow;
class wxWindow;

class VView;
typedef bool (*VViewCloseFunc)(VView* view, int command);  // false keeps the view open
// A dialog view's own commands: true when it handled `command`. The document also hands it the
// update-UI events of the frame's items (modifiers 0): it then sets the item's state, runs
// nothing, and answers true for an item whose state it decided.
typedef bool (*VDialogCommandFunc)(wxEvent& event, int command, VView* view, int modifiers);
class VView
{
public:
    // View types.
    static constexpr int TYPE_DIALOG = 1, TYPE_LIST = 2, TYPE_LIST_EDIT = 4, TYPE_PREVIEW = 8,
                         TYPE_CALENDAR = 16;
    // Split modes of a list with its preview.
    static constexpr int SPLIT_NONE = 0, SPLIT_HORIZONTAL = 1, SPLIT_VERTICAL = 2;
    static constexpr int TAB_TITLE_MAX = 15;  // longer tab titles are cut to 13 and "..."

    VView(QDocument* document, QDb* db, int viewId, int type, int reserved);
    VView(const VView&) = delete;
    VView& operator=(const VView&) = delete;

    // Lets the document refresh, find and delete views (QDocument::ViewFuncs); the user-interface
    // floor's registration calls it.
    static void InstallDocumentFuncs();

    // Refreshes the view after a change; a view id or data id of 0 or below stands for any.
    void Update(int viewId, int dataId, QUndoOp* step);
    // Selects in the list the records that the step's one transaction edited or inserted in the
    // list's table; a step of other than one transaction leaves the selection alone.
    void UpdateListSelections(QUndoOp* step);
    // Shows the first selected row of a list view in its preview, or the page of no selection
    // when no row is selected: the preview never shows a record the list does not select.
    // `force` renders the record again when it is the one already shown.
    void ShowSelectionInPreview(bool force);
    bool IsCloudView() const;
    int GetListDataType() const;  // the item type of a list view's table; 0 otherwise
    void SetTitle(const wxString& title);
    wxString GetTitle() const;  // the title bar's text; empty without one
    const wxString& GetGivenTitle() const { return m_title; }  // as SetTitle last gave it
    void SetTabTitle(wxString title);
    static wxString TabTitle(const wxString& title);  // the text a tab shows for a title
    void UpdateFieldUnits(bool apply);
    void UpdateSplitter(int mode, int sash);
    void OnFirstInit();
    // A sash kept in thousandths of its splitter's extent, to pixels and back, each rounded to
    // the nearest: a sash stored from a splitter and applied to one of the same extent (up to
    // 1000 pixels) lands on the pixel it was stored from. An extent of 0 or less gives 0.
    static int SashPixels(int thousandths, int extent);
    static int SashThousandths(int pixels, int extent);
    // The extent the split mode measures a sash in: the splitter's client height below, its
    // width beside; 0 without a splitter.
    int SashExtent() const;
    bool OnSavePreview();
    bool CanClose(int command);
    bool SaveBeforeClose(int command);
    // Printing (VPrintout.cpp): the preview's report, a dialog or the calendar as one page in
    // a print preview, or a list's rows as an HTML table.
    bool OnPrint();
    bool PrintTableReport();

    // ---- What the view shows ----------------------------------------------------------------
    QDocument* GetDoc() const { return m_document; }
    QDb* GetDb() const { return m_db; }
    int GetType() const { return m_type; }
    bool IsDialog() const { return m_type == TYPE_DIALOG; }
    bool IsList() const { return m_type == TYPE_LIST; }
    bool IsCalendar() const { return m_type == TYPE_CALENDAR; }
    bool IsSingleView() const { return m_singleView; }
    void SetSingleView(bool single) { m_singleView = single; }
    int GetId() const { return m_viewId; }
    int GetDataId() const { return m_dataId; }
    void SetDataId(int id) { m_dataId = id; }
    int GetDialogTemplateId() const { return m_templateId; }
    void SetDialogTemplateId(int id) { m_templateId = id; }
    bool GetSaveOnClose() const { return m_saveOnClose; }
    void SetSaveOnClose(bool save) { m_saveOnClose = save; }
    // The brewer's close without saving is on its way to the view (queued until the command that
    // asked for it has finished): meanwhile any other close of the view discards its edits too,
    // and SaveBeforeClose stores nothing and asks nothing.
    bool IsDiscardQueued() const { return m_discardQueued; }
    void SetDiscardQueued(bool queued) { m_discardQueued = queued; }
    bool GetDeleteOnCancel() const { return m_deleteOnCancel; }
    void SetDeleteOnCancel(bool remove) { m_deleteOnCancel = remove; }
    void* GetCustomData() const { return m_customData; }
    void SetCustomData(void* data) { m_customData = data; }
    int GetItemTable() const { return m_itemTable; }
    void SetItemTable(int id) { m_itemTable = id; }
    int GetCurFolder() const { return m_curFolder; }
    void SetCurFolder(int folder) { m_curFolder = folder; }
    int GetFolderTableId() const { return m_folderTable; }
    void SetFolderTable(int id) { m_folderTable = id; }
    bool IsXml() const { return m_xml; }
    void SetXML(bool xml) { m_xml = xml; }
    bool IsBackupTab() const { return m_backupTab; }
    void SetBackupTab(bool backup) { m_backupTab = backup; }
    int GetPendingSash() const { return m_pendingSash; }
    int GetSplitMode() const { return m_splitMode; }
    const wxString& GetPath() const { return m_path; }
    void SetPath(const wxString& path) { m_path = path; }

    // ---- Its windows (children of the frame or notebook, not owned) ---------------------------
    wxWindow* GetFrame() const { return m_frame; }
    void SetFrame(wxWindow* frame) { m_frame = frame; }
    wxWindow* GetMainWindow() const { return m_mainWindow; }
    void SetMainWindow(wxWindow* window) { m_mainWindow = window; }
    VListCtrl* GetList() const { return m_list; }
    void SetList(VListCtrl* list) { m_list = list; }
    void SetMainSplitPanel(wxWindow* window) { m_mainSplitPanel = window; }
    VPanelPreview* GetPreview() const { return m_preview; }
    void SetPreview(VPanelPreview* preview) { m_preview = preview; }
    VPanel* GetDialog() const { return m_dialog; }
    void SetDialog(VPanel* dialog) { m_dialog = dialog; }
    VPanel* GetTitlebar() const { return m_titleBar; }
    void SetTitlebar(VPanel* titleBar) { m_titleBar = titleBar; }
    VSizer* GetTitleButtonSizer() const { return m_titleButtonSizer; }
    void SetTitleButtonSizer(VSizer* sizer) { m_titleButtonSizer = sizer; }
    wxWindow* GetToolbar() const { return m_toolbar; }
    VNotebook* GetNotebook() const { return m_notebook; }
    void SetNotebook(VNotebook* notebook) { m_notebook = notebook; }
    wxSplitterWindow* GetSplitter() const { return m_splitter; }
    void SetSplitter(wxSplitterWindow* splitter) { m_splitter = splitter; }
    VBusySpinner* GetActivityIndicator() const { return m_activityIndicator; }
    void SetActivityIndicator(VBusySpinner* indicator) { m_activityIndicator = indicator; }
    // Shows and starts the activity indicator while the document is busy on the network, stops
    // and hides it afterwards; nothing for a view without one.
    void ShowActivity(bool busy);
    VPanelCalendar* GetCalendar() const { return m_calendar; }
    void SetCalendar(VPanelCalendar* calendar) { m_calendar = calendar; }
    VPanel* GetSearchDialog() const { return m_searchDialog; }
    void SetSearchDialog(VPanel* panel) { m_searchDialog = panel; }

    // ---- Close callbacks ---------------------------------------------------------------------
    void SetCanCloseFunc(VViewCloseFunc func) { m_canCloseFunc = func; }
    void SetSaveBeforeCloseFunc(VViewCloseFunc func) { m_saveBeforeCloseFunc = func; }
    bool HasDialogCommandFunc() const { return IsDialog() && m_dialogCommandFunc; }

    VDialogCommandFunc m_dialogCommandFunc = nullptr;  // set directly by the recipe launcher

private:
    void RefreshList();

    QDocument* m_document;  // owns the view
    QDb* m_db;              // not owned
    int m_type;
    bool m_singleView = false;
    int m_reserved;  // always 0, never read
    int m_viewId;
    int m_dataId = 0;  // table record, edited record or previewed record
    int m_templateId = 0;
    bool m_saveOnClose = true;
    bool m_discardQueued = false;  // see IsDiscardQueued
    bool m_deleteOnCancel = false;
    void* m_customData = nullptr;  // not owned
    int m_itemTable = 0;
    int m_curFolder = 0;  // 0 is the top level
    int m_folderTable = 0;
    bool m_xml = false;
    bool m_backupTab = false;
    int m_pendingSash = 0;  // thousandths of the splitter; 0 for none
    wxString m_path;
    wxWindow* m_frame = nullptr;
    wxWindow* m_mainWindow = nullptr;
    VListCtrl* m_list = nullptr;
    wxWindow* m_mainSplitPanel = nullptr;
    VPanelPreview* m_preview = nullptr;
    VPanel* m_dialog = nullptr;
    VPanel* m_titleBar = nullptr;
    VSizer* m_titleButtonSizer = nullptr;
    wxWindow* m_toolbar = nullptr;    // never set
    VNotebook* m_notebook = nullptr;  // null for a single view
    wxSplitterWindow* m_splitter = nullptr;
    VBusySpinner* m_activityIndicator = nullptr;
    VPanelCalendar* m_calendar = nullptr;
    wxString m_title;
    int m_splitMode = SPLIT_NONE;
    VPanel* m_searchDialog = nullptr;
    VViewCloseFunc m_canCloseFunc = nullptr;
    VViewCloseFunc m_saveBeforeCloseFunc = nullptr;
};
