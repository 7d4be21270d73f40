// The month calendar: five weeks of seven day cells, each with a header holding the day's number
// and a badge counting its entries, and below it the entries that begin that day as coloured
// bars. Entries come from an item function of the application; a double click opens an entry,
// a click on a day header or a right click in a day lists the day's entries in a menu.
#pragma once

#include "VPanel.h"

#include <wx/colour.h>
#include <wx/datetime.h>
#include <wx/dynarray.h>

class QDb;
class QData;
class VView;
class wxMenu;

// One entry of one day.
class VCalItem
{
public:
    VCalItem();

    wxDateTime m_date;      // the day the entry belongs to
    wxColour m_background;  // fill of the bar
    wxColour m_textColour;  // colour of the bar's title
    int m_tableId = 0;      // record id of the table (folder) holding the entry's record
    int m_recordId = 0;     // the entry's record
    int m_iconId = 0;       // resource id of its icon in the day menu
    wxString m_title;       // bar, menu entry and tool tip
    wxString m_extra;       // second line of the tool tip; empty for none
    int m_cell = -1;        // set by the panel: grid cell 0 .. 34, else outside the grid
    int m_row = -1;         // set by the panel: row among the cell's bars; -1 when not shown
    bool m_shown =
        true;  // drawn as a bar; false: only counted and listed (later days of a stretch)
};

WX_DEFINE_ARRAY_PTR(VCalItem*, QArrayCalItems);

// Appends new entries for the days `from` through `to`; the panel owns them.
typedef void (*VCalItemsFunc)(QDb& db, QArrayCalItems& items, wxDateTime& from, wxDateTime& to);

class VPanelCalendar : public VPanel
{
public:
    static constexpr int CELLS = 35;  // five weeks
    static constexpr int COUNT_SLOTS = 40;
    static constexpr int MENU_FIRST_ID = 3605;
    static constexpr int MENU_ITEMS = 20;  // ids 3605 .. 3624
    static constexpr int EDIT_COMMAND = 5030;

    VPanelCalendar();
    VPanelCalendar(wxWindow* parent, VView* view, QDb& db, VCalItemsFunc itemFunc);
    ~VPanelCalendar() override;

    void Init();  // today's month (the clock seam's today)
    // Moves the shown month by `months` calendar months; 0 returns to the present month.
    void MoveMonth(int months);
    void UpdatePane(QDb& db);                 // reloads the entries of the grid and repaints
    int GetMonth() const { return m_month; }  // 0 for January
    int GetYear() const { return m_year; }
    const QArrayCalItems& GetItems() const { return m_items; }
    int GetDayCount(int cell) const;  // entries dated in the cell; 0 outside the grid
    int GetShownCount(int cell) const;

    void OnDraw(wxDC& dc) override;
    void DoPaint(wxDC& dc, const wxRect& rect);  // the month into any rectangle

    // Geometry inside the bounds given in `rect`; each replaces `rect` by its result.
    void GetDayRect(wxRect& rect, int cell) const;
    void GetHeaderRect(wxRect& rect, int cell) const;
    void GetItemRect(wxRect& rect, int cell, int row, bool& fits) const;
    wxDateTime GetItemDate(int cell) const;            // at 12:00 local time
    int IndexFromDate(const wxDateTime& date) const;   // the cell of a date; outside 0 .. 34 too
    static wxString DayLabel(const wxDateTime& date);  // "1  March" on a 1st, else "17"

    int DayHitTest(wxPoint point, bool headerOnly) const;  // -1 for none
    VCalItem* ItemHitTest(wxPoint point) const;            // null for none
    // The cell whose menu a mouse event pops up (a left release on a header, a right press
    // anywhere in a day, of a day with entries); -1 for none.
    int MenuCellFor(const wxMouseEvent& event) const;

    void CalcItemPositions();
    void FreeItems();
    void BuildMenu(wxMenu& menu, int cell);
    VCalItem* GetMenuEntry(int index) const;  // of the last menu; null outside it
    void SendCommand(int command, VCalItem* item);

    void OnDoubleClick(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMenuSelected(wxCommandEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

private:
    wxRect ClientBounds() const;
    int RowHeight(int cellHeight) const;
    wxDateTime FirstOfMonth() const;
    wxDateTime GridStart() const;
    void PaintHeader(wxDC& dc, const wxRect& bounds, int cell);
    void PaintBadge(wxDC& dc, const wxRect& header, int count);
    void PaintItem(wxDC& dc, const wxRect& bounds, const VCalItem& item);
    void TakeMonth(const wxDateTime& date);

    VView* m_view = nullptr;  // not owned
    QArrayCalItems m_items;   // owned
    VCalItemsFunc m_itemFunc = nullptr;
    QDb* m_db = nullptr;  // not owned
    int m_month = 0;      // 0 for January
    int m_year = 2000;
    int m_dayCounts[COUNT_SLOTS] = {};
    int m_shownCounts[COUNT_SLOTS] = {};
    VCalItem* m_menuEntries[MENU_ITEMS] = {};  // valid while their menu is open

    static int s_lastCell;  // under the pointer at the previous motion
    static int s_lastRow;

    wxDECLARE_DYNAMIC_CLASS(VPanelCalendar);
    wxDECLARE_EVENT_TABLE();
};
