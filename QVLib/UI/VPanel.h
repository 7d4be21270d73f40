// The data-bound panel: a scrolled window showing one record through an edit copy, laid out by one
// of the record type's dialog templates, with one control per field whose window id is the field
// id. Changes in controls reach the edit copy and run the template's recalculation.
#pragma once

#include "QData.h"

#include <wx/scrolwin.h>

#include <unordered_map>
#include <vector>

class QDb;
class QFilter;
class VDialogTemplate;
class VListCtrl;
class VSearchCtrl;
class VSizer;
class wxBookCtrlBase;
class wxCheckBox;
class wxDC;
class wxDateEvent;
class wxFont;
class wxDialog;
class wxHyperlinkEvent;
class wxListEvent;
class wxSpinEvent;
class wxStaticText;

typedef std::unordered_map<int, VSizer*> SizerHashMap;

// Dialog result and button ids.
enum VDialogButtonId
{
    VID_CLOSE = 5001,
    VID_HELP = 5009,
    VID_OK = 5100,
    VID_CANCEL = 5101
};

// Window and command ids of a chooser.
enum VChooserId
{
    VID_CHOOSER_LIST = 3540,
    VID_CHOOSER_SEARCH = 3558,
    VID_CHOOSER_INVENTORY = 3568,
    VID_CHOOSER_CLOUD = 3569,
    VID_CHOOSER_REFRESH = 3576
};

class VPanel : public wxScrolledWindow
{
public:
    VPanel() = default;
    VPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
           const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
           const wxString& name = wxT("panel"));
    ~VPanel() override;  // frees an edit copy that the panel cloned

    // Binds the panel to record `sourceId` of `db` for use in a view: the edit copy is record
    // `givenId` when above 0 (never freed by the panel), else a clone of the source. False, with
    // an assertion, when the source is not a valid record.
    bool InitDialogMode(QDb* db, int sourceId, int templateId, bool inDialog, int givenId,
                        bool focusFirst, bool deferLayout);

    // Dialog mode: a template id and a valid edit copy. Most handlers do nothing outside it.
    virtual bool IsDialog();
    VDialogTemplate* GetDlgTemplate();  // the edit copy's template, null outside dialog mode
    QData& GetEditData() { return m_editData; }
    QData& GetSourceData() { return m_sourceData; }
    int GetTemplateId() const { return m_templateId; }
    void SetNotebook(wxBookCtrlBase* notebook) { m_notebook = notebook; }
    void SetLocked(bool locked) { m_locked = locked; }
    bool IsLocked() const { return m_locked; }
    void SetCloseOnly(bool closeOnly) { m_closeOnly = closeOnly; }
    void SetModal(bool modal) { m_modal = modal; }  // while it sits in a modal edit's dialog
    int GetLastFocusId() const { return m_lastFocusId; }
    // Child window `id` takes the focus at the first idle time at which it is shown on screen;
    // a window the panel does not hold is dropped then.
    void SetNextFocus(int id) { m_nextFocusId = id; }
    // The same, at once when the window is shown on screen now.
    void FocusWhenShown(int id);
    // Moved into a shown window, the panel is out of sight until the toolkit shows it at the next
    // idle time (it is laid out unseen meanwhile): until then it is not shown on screen, neither
    // it nor its children take the focus, and the focus asked of it is given once it is shown.
    bool Reparent(wxWindowBase* newParent) override;
    bool IsShownOnScreen() const override;
    bool CanBeFocused() const override;
    void SetFocus() override;
    wxStaticText* GetTitleWindow() const { return m_titleWindow; }
    void SetTitleWindow(wxStaticText* title) { m_titleWindow = title; }
    bool HasTitle() const { return m_titleWindow != nullptr; }
    wxString GetTitle() const;
    void SetTitle(const wxString& text);
    void ScaleTitle();
    // The smallest point size, not below `font`'s own, at which a text with letters above and
    // below the line ("MgMq") is at least `height` less TITLE_MARGIN_PX px high on `dc`. `font`
    // and `dc` are left at that size, which is returned.
    static int FitTitleFont(wxDC& dc, wxFont& font, int height);
    static constexpr int TITLE_MARGIN_PX = 6;      // room above and below the title's text
    static constexpr int TITLE_MOST_POINTS = 400;  // no title font grows beyond

    // ---- Layout -------------------------------------------------------------------------------
    void RefreshSizer();  // builds or rebuilds the template's layout
    // A row of dialog buttons for wxHELP, wxOK, wxCANCEL and wxCLOSE; with a line above it when
    // withLine. The caller owns the sizer.
    static wxSizer* CreateDlgButtons(wxWindow* parent, long buttons, bool withLine);
    void SetSizerForScroll(wxSizer* sizer);
    void AddFieldSizer(int fieldId, VSizer* sizer);
    VSizer* GetFieldSizer(int fieldId) const;
    const std::vector<int>& GetFieldIds() const { return m_fieldIds; }
    void CaptureDialogEvents();
    void UpdatePanelSizer(bool save);     // rebuild now (not nested)
    void UpdateSizerOnDemand(bool save);  // rebuild now when InitDialogMode deferred it
    void UpdatePanelSizerDeferred() { m_rebuildAtIdle = true; }  // rebuild at the next idle time
    bool IsRebuildPending() const { return m_rebuildAtIdle; }
    // A built layout is rebuilt by the next UpdateSizerOnDemand, as a deferred one is built.
    void DeferLayout() { m_layoutDeferred = true; }
    bool IsLayoutDeferred() const { return m_layoutDeferred; }
    wxWindow* FindChildWindow(int id);
    wxWindow* GetFrame();
    wxSize GetPreferredSize();
    // Fits the rectangle to a display's client area; true when it had to be made smaller.
    static bool FitOnDisplay(wxWindow* window, wxPoint& position, wxSize& size, bool centre);

    // ---- Modal dialogs and choosers (VPanelModal.cpp) ----------------------------------------
    // The title of a dialog the panel is lent to, given the label it is opened with: callers
    // pass the label of the menu entry or button that opens it, whose trailing ellipsis ("Options
    // ...", which says that a dialog follows) is no part of the dialog's own name.
    static wxString DialogTitle(const wxString& label);
    // Edits record `sourceId` of `db` (0: the source already attached) in a modal dialog over
    // `parent` laid out by template `templateId`. OK copies the working clone into `out` when
    // given, else into the source. Returns VID_OK when confirmed, VID_CANCEL otherwise (also for
    // an invalid source, with an assertion and no dialog). The clone is freed before returning.
    int DoModal(wxWindow* parent, QDb* db, int sourceId, int templateId, const wxString& title,
                QData* out, bool closeOnly);
    // A chooser: `chooserTable` listed (searchable) above the template's controls; a selected row
    // is copied into the source and the template's refresh (field VID_CHOOSER_LIST) brings it into
    // the edit copy; OK copies the edit copy into the source. `filter` (may be null) restricts
    // the list and is owned by the panel from the call on. `cloudTable` (may be null) is what the
    // cloud check box switches to. VID_CANCEL without a dialog for an invalid source or template 0.
    int DoChooseModal(wxWindow* parent, QDb* db, int sourceId, int templateId,
                      const wxString& title, QData* chooserTable, bool closeOnly, QFilter* filter,
                      QData* cloudTable);
    // The program's chooser of a table's items: the chooser of `table` (items of `tableType`) into
    // record `recordId`, which receives the choice. Returns recordId after OK; otherwise frees the
    // record and returns 0, as also when `parent` went while the chooser was up (what the caller
    // would add the choice to went with it). `batchVolume` reaches a miscellaneous ingredient's
    // field first.
    static int DoChooseDialog(wxWindow* parent, QData& table, int tableType, int templateId,
                              const wxString& title, int recordId, double batchVolume,
                              QFilter* filter, bool inventoryFilter, QData* cloudTable);
    void SetSizeOpts(int widthOptId, int heightOptId);
    // Sizes the dialog the panel was lent to, centred on the window that opened it (its parent's
    // top window; the screen when that is not shown) or left where it is, and moved no further
    // than onto the screen: its whole layout, or `wanted` (client pixels, the brewer's size) where
    // that is larger, and no larger than the screen. A dialog the screen holds whole and that the
    // brewer did not size loses its resizable border; a larger one keeps it and the panel scrolls,
    // while the dialog holds the row of buttons below it, in view.
    void FitDialog(wxDialog& dialog, const wxSize& wanted = wxDefaultSize, bool centre = true);
    // FitDialog before the modal dialog shows, and once more when it is on screen unless its size
    // was changed in between.
    void FitShownDialog(wxDialog& dialog, const wxSize& wanted);
    void SetCloudToggle(int labelId, int optionId);
    void SetInventoryFilter(int inventoryTableId, int labelId, int optionId, int inventoryFieldId);
    // Passes every record unless the panel's inventory box is checked: then only records whose
    // record type and exact name match an item of the inventory table.
    static bool InventoryFilterFunc(QData& record, void* panel);
    static VPanel* GetOpenChooserDialog() { return s_openChooser; }  // null when none is open
    VListCtrl* GetChooserList() const { return m_chooserList; }

    void OnOkCancel(wxCommandEvent& event);
    void ChooseItemSelected(wxListEvent& event);
    void ChooseItemActivated(wxListEvent& event);
    void OnInventoryToggle(wxCommandEvent& event);
    void OnCloudToggle(wxCommandEvent& event);
    void OnChooseRefresh(wxCommandEvent& event);

    // ---- Drawing for printing (VPanelPrint.cpp) ----------------------------------------------
    // Draws the shown children of `window` with their values onto `dc` as boxes, lines and text,
    // in the window's pixel coordinates moved to the rectangle's top-left corner. `font` is made
    // one point smaller than the window's font and used for every text. Always true.
    static bool DrawDialog(wxWindow* window, wxDC& dc, const wxRect& origin, wxFont& font);
    // How far DrawDialog draws from the origin: to the right and bottom edges of the window's
    // farthest shown children. A sizer can place them beyond the window's best size.
    static wxSize DrawnSize(wxWindow* window);
    // The text broken into lines no wider than `width` pixels in the window's font, joined by
    // line feeds.
    static wxString WrapText(wxWindow* window, const wxString& text, int width);

    // ---- Values -------------------------------------------------------------------------------
    virtual bool UpdateData(bool save);  // all fields; true whatever single fields report
    bool UpdateFieldData(int fieldId, bool save);
    virtual void RefreshCalc(int fieldId);  // 0 = everything
    void UpdateCalculatedFields(QData& record, int fieldId);
    void UpdateFieldUnits(bool apply);
    virtual void OnInitDialog();
    static bool IsUpdating() { return s_updating; }

    // ---- Events (VPanelEvents.cpp) ------------------------------------------------------------
    virtual void OnKillFocus(wxFocusEvent& event);
    virtual void OnTextFieldUpdated(wxCommandEvent& event);
    virtual void OnChoiceUpdated(wxCommandEvent& event);
    virtual void OnCheckUpdated(wxCommandEvent& event);
    virtual void OnDateUpdated(wxDateEvent& event);
    virtual void OnDialogCommand(wxCommandEvent& event);
    virtual void OnListCommand(wxListEvent& event);
    virtual void OnListItemActivated(wxListEvent& event);
    virtual void OnHyperlink(wxHyperlinkEvent& event);
    virtual void RefreshCalcEvent(wxCommandEvent& event);
    void OnSliderChanged(wxCommandEvent& event);
    void OnSpinUp(wxSpinEvent& event);
    void OnSpinDown(wxSpinEvent& event);
    void OnBeginListEditEvent(wxListEvent& event);
    void OnEndListEditEvent(wxListEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void IncField(int fieldId, bool up);
    static void UpdateSlider(wxWindow* window, int fieldId);
    // Positions of a toolkit slider per unit of its field's value: 10000 for a fine one, else 1000.
    static double SliderScale(QData& record, int sliderField);

    // ---- Focus
    // ------------------------------------------------------------------------------------
    int SaveFocus();
    void RestoreFocus();
    void SetFirstFocus();
    int FindFirstField();
    static int FindFirstFieldWindow(wxWindow* window);

    // Lays the panel out; when rows that wrap came out taller or shorter than the room the panel
    // scrolls over, the room follows and the panel is laid out once more.
    bool Layout() override;

protected:
    wxSize DoGetBestSize() const override;

private:
    void Init();
    // Destroys the windows of the layout a rebuild replaces: the old sizer's, and the children of
    // `oldChildren` that no sizer held. The title window stays.
    void DestroyOldLayout(wxSizer* oldSizer, const wxWindowList& oldChildren);
    void AddChooserHeader(wxSizer* mainSizer);
    // A check box of the chooser's header row, labelled and checked from its resource and option.
    static wxCheckBox* AddChooserBox(wxWindow* parent, wxSizer* row, int id, int labelId,
                                     int optionId);
    void EndDialog(int code);
    // The row of dialog buttons, with its line, below the layout of the panel (inDialog false) or
    // below the panel in the dialog it is lent to (true), the row's windows moved with it.
    void PlaceButtonRow(wxDialog& dialog, bool inDialog);
    // A row the dialog holds is destroyed; one in the panel goes with the panel's layout.
    void DestroyButtonRowInDialog();
    wxDialog* LendToDialog(wxWindow* parent, const wxString& title);
    void TakeBackFromDialog();
    void FinishConfirmed(QData* out);
    static void FreeReceiving(QDb* db, int recordId);  // the generic chooser's record, when live
    void StartCloudSync();   // the document synchronises the cloud table in the background
    void UpdateChooserOk();  // OK only while a row of the chooser's list is selected
    static void DrawChildren(wxWindow* window, wxDC& dc, const wxPoint& origin);
    static void DrawChild(wxWindow* child, wxDC& dc, const wxRect& rect);
    // Where the window's children are placed from: its client area's offset from its top-left
    // corner (a group's title band and border), none while the window is not on screen.
    static wxPoint ClientOffset(wxWindow* window);
    static void DrawCheckBox(wxWindow* child, wxDC& dc, const wxRect& rect);
    static void DrawList(VListCtrl* list, wxDC& dc, const wxRect& rect);
    // Integer options of the program's option store; 0 and nothing while none is open.
    static int GetOpt(int optionId);
    static void SetOpt(int optionId, int value);
    void OnInitDialogCmd(wxInitDialogEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnShow(wxShowEvent& event);
    void TakeNextFocus();  // gives m_nextFocusId the focus once it is shown on screen
    void BindPanelEvents();
    bool EndParentDialog();                 // Enter in a field of a dialog: save and end it with OK
    void RefreshCalcUpdating(int fieldId);  // RefreshCalc with the updating flag set
    // Whether the control `source` (an event's object) shows this panel's record rather than
    // that of a data panel within it; true for an event of no window.
    bool ShowsControl(wxObject* source);
    void RetitleView(const wxString& name);  // the view this panel edits shows the new name
    static void TypeNewline(wxWindow* window);
    static double NumericValue(QData& record, int fieldId);

    SizerHashMap m_fieldSizers;        // by field id; the sizers belong to the layout
    std::vector<int> m_fieldIds;       // fields of the current layout, in registration order
    bool m_modal = false;              // sits in the dialog of a modal edit
    bool m_dialogScrolls = false;      // its dialog is smaller than its layout: the panel scrolls
    QData m_sourceData;                // the record the panel edits
    QData m_editData;                  // the working copy the controls read and write
    bool m_closeOnly = false;          // button row with Close instead of OK and Cancel
    int m_templateId = 0;              // 0 = no template
    bool m_inDialog = false;           // button row below the template's controls
    wxSizer* m_buttonRow = nullptr;    // that row with its line; null without one
    bool m_buttonRowInDialog = false;  // the row sits in the dialog, below the panel that scrolls
    int m_lastFocusId = 0;
    int m_prevFocusId = 0;
    int m_nextFocusId = 0;           // focused once shown on screen; 0 = none
    bool m_hiddenUntilIdle = false;  // moved into a shown window: the toolkit shows it at idle
    bool m_focusWhenShown = false;   // SetFocus waits for the toolkit to show the panel
    wxStaticText* m_titleWindow = nullptr;  // not owned
    bool m_rebuildAtIdle = false;
    bool m_layoutDeferred = false;
    bool m_locked = false;  // kept for the recipe editor; a new layout's controls are unlocked
    wxBookCtrlBase* m_notebook = nullptr;  // not owned
    bool m_givenEdit = false;              // the edit copy was handed in: never freed here
    bool m_panelEventsBound = false;       // the handlers on the panel itself are bound once
    bool m_listEditBound = false;
    bool m_fittingRoom = false;  // Layout is setting the room it scrolls over

    // Choosers.
    QData m_chooserTable;                // the listed table; invalid for a plain dialog
    QData m_cloudTable;                  // the cloud copy the cloud box switches to
    VListCtrl* m_chooserList = nullptr;  // owned by the layout
    QFilter* m_chooserFilter = nullptr;  // the caller's filter until the list takes it
    wxWindow* m_lentFrom = nullptr;      // the parent the panel goes back to after a dialog
    int m_widthOptId = 0;
    int m_heightOptId = 0;
    int m_inventoryTableId = 0;
    int m_inventoryLabelId = 0;
    int m_inventoryOptId = 0;
    int m_inventoryFieldId = 0;
    int m_cloudLabelId = 0;
    int m_cloudOptId = 0;

    static VPanel* s_openChooser;
    static constexpr int SCROLL_RATE = 10;  // pixels a scrolling panel moves per step

    static bool s_updating;    // change events from controls are ignored while set
    static bool s_layoutBusy;  // UpdatePanelSizer is running
    static int s_titlePointSize;

    friend class VPanelUpdating;
    wxDECLARE_DYNAMIC_CLASS(VPanel);
    wxDECLARE_EVENT_TABLE();
};

// Sets the panels' updating flag for its lifetime and restores the previous value after.
class VPanelUpdating
{
public:
    VPanelUpdating() : m_previous(VPanel::s_updating) { VPanel::s_updating = true; }
    ~VPanelUpdating() { VPanel::s_updating = m_previous; }

private:
    bool m_previous;
};
