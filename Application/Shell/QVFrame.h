// The program's windows: the main frame (menus, status bar with its tool bar, the notebook of
// views, the folder and shortcut trees, the 250 ms timer) and the frames that hold a single view.
// The frame builds the title bars and tool bars of views, hands every command to the document and
// runs the orderly close of views at exit.
#pragma once

#include "QVResIds.h"
#include "VFrame.h"

#include <wx/dnd.h>

#include <memory>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_backup;
class QSqlDb;
class QVDocument;
class QVFrame;
class QVPageFocus;
class VNotebook;
class VPanel;
class VToolbar;
class VTreeView;
class VView;
class wxAuiNotebookEvent;
class wxChildFocusEvent;
class wxListEvent;
class wxSizer;
class wxSplitterEvent;
class wxSplitterWindow;
class wxStatusBar;
class wxTimer;
class wxTimerEvent;
class wxTreeItemId;

typedef std::unordered_map<int, const int*> VToolsMap;  // view id -> static tool-bar id list

// Files dropped on the main frame or on any view open as file tabs of the main frame's document.
class QVFileDropTarget : public wxFileDropTarget
{
public:
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;
};

class QVFrame : public VFrame
{
public:
    // Window ids of the main frame's parts.
    static constexpr int ID_MAIN_FRAME = 3499, ID_NOTEBOOK = 3574, ID_SHORTCUT_TREE = 501,
                         ID_FOLDER_TREE = 502, ID_MAIN_SPLITTER = 8525, ID_TREE_SPLITTER = 8526,
                         ID_TIMER = 2999, ID_LIST = 98;
    // The list/preview splitter of a list view takes the id of the option of its layout.
    static constexpr int ID_PREVIEW_SPLITTER = O_PREVIEW_MODE;
    static constexpr int TIMER_MS = 250;
    // Numbered copies of the main database the backup folder can keep.
    static constexpr int MAX_BACKUP_SLOTS = 24;
    // The status bar's fields: network activity, online state and user, the list's selection.
    static constexpr int STATUS_NETWORK = 0, STATUS_ONLINE = 1, STATUS_SELECTION = 2,
                         STATUS_TOOLBAR = 4;

    QVFrame();  // for the toolkit's class registry; Init only
    // The main frame (no panel) or a frame around the panel of a single view.
    QVFrame(wxWindow* parent, QVDocument* document, VPanel* panel);
    ~QVFrame() override;

    static QVFrame* GetMainFrame() { return g_MainFrame; }
    // While set, timer, idle and update-UI work stop: exit has begun.
    static bool m_shutting_down;

    bool IsSingleView() const { return m_panel != nullptr; }
    VNotebook* GetNotebook() const { return m_notebook; }
    QVDocument* GetDoc() const { return m_document; }
    VTreeView* GetFolderTree() const { return m_folderTree; }
    VTreeView* GetShortcutTree() const { return m_shortcutTree; }
    VToolbar* GetStatusToolbar() const { return m_statusToolbar; }
    wxTimer* GetTimer() const { return m_timer; }
    void SetCurView(VView* view) { m_curView = view; }
    VView* GetCurView();
    // True while the window's close asks its questions.
    bool IsClosing() const { return m_closing; }
    // The window goes: its close went through, or its view's close let it go (the close that
    // follows then goes without a question). From now on the window takes no input, and its
    // timer, idle and command work stop: a key or click read in the same turn as the close
    // would otherwise reach a window about to be deleted, or open a dialog on it.
    void DecideClose();
    bool IsCloseDecided() const { return m_closeDecided; }
    // A request of the document's waits for its answer, its window up: the closes are refused.
    bool IsWaitingForNetwork() const;
    // Set once this run's backup has completed, failed or been cancelled.
    bool IsBackupFinished() const { return m_backupFinished; }
    // Set once the main window's first drawing is over: its first list was drawn (the panes
    // beside it in the same pass), or the page shown at its first idle event had no list.
    bool IsFirstDrawn() const { return m_firstDrawn; }
    // Set once this run's backup has begun (its file named).
    bool HasBackupStarted() const { return !m_backupPath.empty(); }
    void SetStatus(const wxString& text, int field);
    // Fits a rectangle on the display of the main frame (in-out); see QVFrame.cpp.
    void FitOnDisplay(wxPoint& pos, wxSize& size, bool centre);
    // Puts a frame not shown yet at `pos` with the outer size `size` (title bar and borders as
    // the toolkit last knew them), so that Show shows it there at once; see QVFrame.cpp.
    void PlaceBeforeShowing(const wxPoint& pos, const wxSize& size);
    // The main window's size on a screen whose usable area is `screenArea`, before the brewer
    // ever sized it: that part of the area in each direction, but no less than the least window
    // the tabs and tool bars are laid out for (a small laptop's screen) as far as the area goes.
    static constexpr int FIRST_SIZE_PERCENT = 90;
    static constexpr int LEAST_FIRST_WIDTH = 1024, LEAST_FIRST_HEIGHT = 600;
    static wxSize FirstSize(const wxRect& screenArea);
    VPanel* CreateTitleWindow(wxWindow* parent, const wxString& title, int toolbarViewId,
                              VView* view, bool withButtons, bool withActivity,
                              int iconId) override;

    // ---- Menus and tool bars (QVFrameMenus.cpp) -----------------------------------------------
    void InitMenu();
    void AddMenu(int titleId, const int* ids);
    static wxMenu* BuildPopupMenu(const int* ids);  // the caller owns it
    void InitToolbar();
    void AddToolbar(int viewId, const int* ids);
    const int* GetToolbarIds(int viewId) const;  // null when the view id has no entry
    static VToolbar* StartToolbar(wxWindow* parent, int viewId, bool withText, int windowId);
    wxSizer* GenToolbar(wxWindow* parent, int viewId, int windowId);
    static wxSizer* GenPreviewToolbar(wxWindow* parent);
    static VToolbar* CreateStatusToolbar(wxStatusBar* bar, const wxPoint& pos, const wxSize& size);
    // Every command id the frames show: menus, pop-up menus, tool bars, the status tool bar and
    // the groups and items of the shortcut tree. Each needs a short name, a tip and an icon.
    static std::vector<int> GetShownCommandIds();

    // ---- Idle backup of the main database (QVFrameBackup.cpp) --------------------------------
    // One step of this run's copy: starts it once the main database is open and the window's
    // first drawing is over (or after DRAWING_WAIT_TICKS steps without it: a window started
    // minimised), then copies a few pages; the finished copy is rotated into the numbered slots.
    // Nothing after it finished.
    void OnIdleBackup();
    static constexpr int DRAWING_WAIT_TICKS = 20;
    // Ends the copy: rotates it when `success`, deletes the partial file otherwise. Nothing when
    // the backup has finished already; it stays finished for the run.
    void CloseBackup(bool success);
    // Slot 0 is this run's copy "QuillVane4-backup.sqlite"; slot n "QuillVane4-backup<n>.sqlite".
    static wxString GetBackupPath(const wxString& folder, int slot);
    // Moves each copy one slot older when that slot is empty or its copy is old enough for the
    // slot's threshold, from slot `count` down to 1. Moves that fail are skipped; always true.
    static bool RollBackups(const wxString& folder, int count);
    // Moves or copies a file over any target, keeping its times; false when nothing was at
    // `from` or nothing arrived at `to`.
    static bool RenameFileKeepModTime(const wxString& from, const wxString& to, bool copy);
    // Option 7527 held to 0 .. MAX_BACKUP_SLOTS.
    static int GetBackupSlotCount();

    // ---- Trees (QVFrameTrees.cpp) -------------------------------------------------------------
    void InitShortcutTree();
    void InitFileTree();
    static void AppendTreeIds(std::vector<int>& ids);

    // ---- Events, closing and exit (QVFrameEvents.cpp) ----------------------------------------
    void OnClose(wxCloseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnDropFiles(wxDropFilesEvent& event);
    // A sash moved: the tree column's width or a preview's share is kept when the brewer dragged
    // it there (OnSashDragging saw the drag); the toolkit moves sashes by itself too.
    void OnSashDragging(wxSplitterEvent& event);
    void OnSashPosition(wxSplitterEvent& event);
    void OnPreviewSashPosition(wxSplitterEvent& event);
    // Puts the tree column back at its width whenever the window's size changes, so that the
    // sizes a window passes through while it opens or is maximised do not move it.
    void OnMainSplitterSize(wxSizeEvent& event);
    // The same for a list's preview: the splitter of a list view keeps the share of its width
    // (or height) the options hold. Bound by the list launcher.
    static void OnPreviewSplitterSize(wxSizeEvent& event);
    int GetTreeWidth() const { return m_treeWidth; }
    // Not maximised, full screen or iconised: the window's place and size are the ones to keep.
    bool HasNormalGeometry() const;
    void OnColorChanged(wxSysColourChangedEvent& event);
    void OnCommand(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnEditClick(wxListEvent& event);
    void OnListChanged(wxListEvent& event);
    void OnListBeginLabelEdit(wxListEvent& event);
    void OnListEndLabelEdit(wxListEvent& event);
    void OnBeginDrag(wxListEvent& event);
    void OnTabClosing(wxAuiNotebookEvent& event);
    void OnTabClosed(wxAuiNotebookEvent& event);
    void OnTabChanged(wxAuiNotebookEvent& event);
    void OnTabChanging(wxAuiNotebookEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    void OnStatusSize(wxSizeEvent& event);
    static void OnActivatePage(VNotebook* notebook, wxWindow* page, int index, bool activated);
    void OnFirstInit();
    // The first list drawn in the main window (VEVT_LIST_DRAWN): the panes are on screen.
    void OnListDrawn(wxCommandEvent& event);
    void DoCurlEvent();
    void OnExit(wxCommandEvent& event);
    bool CloseOtherFrames(bool force);
    void DoCloseMainWindow(wxCloseEvent& event);
    bool DoCloseAllViews();
    bool CanCloseAllViews();
    void SaveMainWindowState();
    // Writes the column layouts of every list to "Cols.txt"; logged when it cannot.
    static void SaveListColumns();
    bool IsFirstIdleDone() const { return m_firstIdleDone; }

    // Notebook index of the page being closed by the user, -1 when none.
    static int ClosingPageIndex;

private:
    void Init();
    void PositionFrame();
    void InitStatusBar();
    void InitWindows();
    void InitSplitters();
    void InitHandlers();
    static int TreeWidth();  // pixels of the tree column when the window is first shown
    static void AddTool(VToolbar* bar, int id, const wchar_t* caller);
    bool StartBackup(QSqlDb& main);
    void StoreViewsUnasked();
    // Asks the view of a tab whose close button was clicked, and removes it when it agrees; false
    // keeps the tab (a refusal, or a view that closed otherwise while it was asked).
    bool AskTabToClose(VView* view);

    VPanel* m_panel = nullptr;  // the single view's panel; null for the main frame
    wxMenuBar* m_menuBar = nullptr;
    VNotebook* m_notebook = nullptr;
    wxStatusBar* m_statusBar = nullptr;
    VToolbar* m_statusToolbar = nullptr;
    bool m_firstIdleDone = false;
    bool m_firstDrawn = false;  // see IsFirstDrawn
    bool m_listDrawn = false;   // the window's first list has been drawn
    int m_undrawnSteps = 0;     // backup steps skipped waiting for the first drawing
    VView* m_curView = nullptr;
    VTreeView* m_shortcutTree = nullptr;
    VTreeView* m_folderTree = nullptr;
    VToolsMap m_tools;
    bool m_closing = false;       // see IsClosing
    bool m_closeDecided = false;  // see DecideClose
    bool m_backupFinished = false;
    sqlite3_backup* m_backup = nullptr;  // owned; the copy under way
    sqlite3* m_backupDb = nullptr;       // owned; the copy's connection
    wxString m_backupPath;               // the copy's file; empty until it starts
    wxSplitterWindow* m_mainSplitter = nullptr;
    wxSplitterWindow* m_treeSplitter = nullptr;
    int m_treeWidth = 0;                            // pixels of the tree column the brewer chose
    wxSplitterWindow* m_draggedSplitter = nullptr;  // whose sash is being dragged; not owned
    wxTimer* m_timer = nullptr;                     // owned; made by the first idle event
    QVDocument* m_document = nullptr;
    bool m_listChanged = false;
    VView* m_selectionShown = nullptr;  // the view whose selection the status bar shows; not owned
    std::unique_ptr<QVPageFocus> m_pageFocus;  // the main frame's; null for a single view's

    static QVFrame* g_MainFrame;  // the first frame made; never changed afterwards

    wxDECLARE_DYNAMIC_CLASS(QVFrame);
    wxDECLARE_EVENT_TABLE();
};
