// The month calendar panel: the grid's dates and geometry, loading the entries of the shown
// weeks, painting headers, badges and bars into any rectangle (the screen or a printed page),
// hit tests, the day menu, tool tips and opening entries.
#include "VPanelCalendar.h"

#include "QData.h"
#include "QDb.h"
#include "QDocument.h"
#include "VGlobals.h"
#include "VModalLoops.h"
#include "VResImages.h"
#include "VSeams.h"
#include "VView.h"

#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/settings.h>

int VPanelCalendar::s_lastCell = -1;
int VPanelCalendar::s_lastRow = -1;

wxIMPLEMENT_DYNAMIC_CLASS(VPanelCalendar, VPanel);

wxBEGIN_EVENT_TABLE(VPanelCalendar, VPanel) EVT_ERASE_BACKGROUND(VPanelCalendar::OnEraseBackground)
    EVT_SIZE(VPanelCalendar::OnSize) EVT_LEFT_DCLICK(VPanelCalendar::OnDoubleClick)
        EVT_LEFT_UP(VPanelCalendar::OnLeftUp) EVT_RIGHT_DOWN(VPanelCalendar::OnLeftUp)
            EVT_MENU_RANGE(VPanelCalendar::MENU_FIRST_ID,
                           VPanelCalendar::MENU_FIRST_ID + VPanelCalendar::MENU_ITEMS - 1,
                           VPanelCalendar::OnMenuSelected) EVT_MOTION(VPanelCalendar::OnMouseMove)
                wxEND_EVENT_TABLE()

                    VCalItem::VCalItem()
    : m_background(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)),
      m_textColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT))
{
}

VPanelCalendar::VPanelCalendar() = default;

VPanelCalendar::VPanelCalendar(wxWindow* parent, VView* view, QDb& db, VCalItemsFunc itemFunc)
    : VPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxT("panel")),
      m_view(view), m_itemFunc(itemFunc), m_db(&db)
{
    Init();
}

VPanelCalendar::~VPanelCalendar()
{
    FreeItems();
}

void VPanelCalendar::Init()
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    TakeMonth(wxDateTime(QNow()));
    if (m_db)
        UpdatePane(*m_db);
}

void VPanelCalendar::TakeMonth(const wxDateTime& date)
{
    m_month = date.GetMonth();
    m_year = date.GetYear();
}

int VPanelCalendar::GetDayCount(int cell) const
{
    return cell >= 0 && cell < CELLS ? m_dayCounts[cell] : 0;
}

int VPanelCalendar::GetShownCount(int cell) const
{
    return cell >= 0 && cell < CELLS ? m_shownCounts[cell] : 0;
}

// ---- Dates ------------------------------------------------------------------------------------

wxDateTime VPanelCalendar::FirstOfMonth() const
{
    return wxDateTime(1, wxDateTime::Month(m_month), m_year, 12);
}

wxDateTime VPanelCalendar::GridStart() const
{
    wxDateTime first = FirstOfMonth();
    wxDateTime sunday = first;
    sunday.SetToWeekDayInSameWeek(wxDateTime::Sun, wxDateTime::Monday_First);
    if (sunday.IsLaterThan(first))
        sunday -= wxDateSpan::Week();
    return sunday;
}

wxDateTime VPanelCalendar::GetItemDate(int cell) const
{
    return GridStart() + wxDateSpan::Days(cell);
}

int VPanelCalendar::IndexFromDate(const wxDateTime& date) const
{
    if (!date.IsValid())
        return -1;
    wxDateTime noon(date.GetDay(), date.GetMonth(), date.GetYear(), 12);
    wxTimeSpan difference = noon - GridStart();
    int days = difference.GetDays();
    // A day shortened by the change to summer time still counts as a whole day.
    if (difference.GetHours() / 24.0 + 0.23 > days + 1)
        days++;
    return days;
}

wxString VPanelCalendar::DayLabel(const wxDateTime& date)
{
    wxString label = wxString::Format(wxT("%d"), date.GetDay());
    if (date.GetDay() == 1)
        label += wxT("  ") + wxDateTime::GetMonthName(date.GetMonth(), wxDateTime::Name_Full);
    return label;
}

// ---- Entries ----------------------------------------------------------------------------------

void VPanelCalendar::FreeItems()
{
    for (VCalItem* item : m_items)
        delete item;
    m_items.Empty();
    std::fill(std::begin(m_dayCounts), std::end(m_dayCounts), 0);
    std::fill(std::begin(m_shownCounts), std::end(m_shownCounts), 0);
    std::fill(std::begin(m_menuEntries), std::end(m_menuEntries), nullptr);
}

void VPanelCalendar::UpdatePane(QDb& db)
{
    FreeItems();
    wxDateTime from = GetItemDate(0) - wxDateSpan::Day();
    wxDateTime to = GetItemDate(CELLS - 1) + wxDateSpan::Day();
    if (m_itemFunc)
        m_itemFunc(db, m_items, from, to);
    if (m_view)
        m_view->SetTitle(FirstOfMonth().Format(wxT("%B %Y")));
    CalcItemPositions();
    Refresh();
}

void VPanelCalendar::CalcItemPositions()
{
    for (VCalItem* item : m_items)
    {
        item->m_row = -1;
        item->m_cell = IndexFromDate(item->m_date);
        if (item->m_cell < 0 || item->m_cell >= CELLS)
            continue;
        if (item->m_shown)
            item->m_row = m_shownCounts[item->m_cell]++;
        m_dayCounts[item->m_cell]++;
    }
}

void VPanelCalendar::MoveMonth(int months)
{
    wxDateTime date = months ? FirstOfMonth() + wxDateSpan::Months(months) : wxDateTime(QNow());
    TakeMonth(date);
    if (m_db)
        UpdatePane(*m_db);
}

// ---- Geometry ---------------------------------------------------------------------------------

int VPanelCalendar::RowHeight(int cellHeight) const
{
    return G_CharSize.GetHeight() < cellHeight / 5 ? cellHeight / 5 : G_CharSize.GetHeight();
}

void VPanelCalendar::GetDayRect(wxRect& rect, int cell) const
{
    int w = rect.width / 7;
    int h = rect.height / 5;
    rect = wxRect(rect.x + w * (cell % 7), rect.y + h * (cell / 7), w, h);
}

void VPanelCalendar::GetHeaderRect(wxRect& rect, int cell) const
{
    GetDayRect(rect, cell);
    rect.height = RowHeight(rect.height);
}

void VPanelCalendar::GetItemRect(wxRect& rect, int cell, int row, bool& fits) const
{
    GetDayRect(rect, cell);
    int bottom = rect.GetBottom();
    int r = RowHeight(rect.height);
    rect.y += (row + 1) * r;
    rect.height = r;
    fits = rect.GetBottom() <= bottom;
}

wxRect VPanelCalendar::ClientBounds() const
{
    return wxRect(wxPoint(0, 0), GetClientSize());
}

int VPanelCalendar::DayHitTest(wxPoint point, bool headerOnly) const
{
    wxRect bounds = ClientBounds();
    if (!bounds.Contains(point))
        return -1;
    for (int cell = 0; cell < CELLS; cell++)
    {
        wxRect rect = bounds;
        if (headerOnly)
            GetHeaderRect(rect, cell);
        else
            GetDayRect(rect, cell);
        if (rect.Contains(point))
            return cell;
    }
    return -1;
}

VCalItem* VPanelCalendar::ItemHitTest(wxPoint point) const
{
    for (VCalItem* item : m_items)
    {
        if (!item->m_shown || item->m_cell < 0 || item->m_cell >= CELLS || item->m_row < 0)
            continue;
        wxRect rect = ClientBounds();
        bool fits = false;
        GetItemRect(rect, item->m_cell, item->m_row, fits);
        if (fits && rect.Contains(point))
            return item;
    }
    return nullptr;
}

// ---- Painting ---------------------------------------------------------------------------------

void VPanelCalendar::OnDraw(wxDC& dc)
{
    DoPaint(dc, ClientBounds());
}

void VPanelCalendar::DoPaint(wxDC& dc, const wxRect& rect)
{
    wxBrush previous = dc.GetBrush();
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.DrawRectangle(rect);
    dc.SetBrush(previous);

    // Light grey outlines everything drawn from here on.
    dc.SetPen(*wxLIGHT_GREY_PEN);
    wxRect first = rect;
    GetDayRect(first, 0);
    for (int j = 0; j <= 5; j++)
    {
        int x = first.GetRight() + j * first.width;
        dc.DrawLine(x, rect.GetTop(), x, rect.GetBottom());
    }
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    for (int cell = 0; cell < CELLS; cell++)
        PaintHeader(dc, rect, cell);
    for (VCalItem* item : m_items)
        if (item->m_cell >= 0 && item->m_cell < CELLS && item->m_row >= 0)
            PaintItem(dc, rect, *item);
}

void VPanelCalendar::PaintHeader(wxDC& dc, const wxRect& bounds, int cell)
{
    wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    wxDateTime date = GetItemDate(cell);
    if (date.GetMonth() != m_month)
    {
        wxRect day = bounds;
        GetDayRect(day, cell);
        dc.SetBrush(wxBrush(face));
        dc.DrawRectangle(day);
    }
    wxRect header = bounds;
    GetHeaderRect(header, cell);
    dc.SetBrush(wxBrush(face));
    dc.DrawRoundedRectangle(header, header.height / 5);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    wxRect inner = header.Deflate(4, 2);
    dc.DrawLabel(DayLabel(date), inner, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    if (m_dayCounts[cell] > 0)
        PaintBadge(dc, inner, m_dayCounts[cell]);
}

void VPanelCalendar::PaintBadge(wxDC& dc, const wxRect& header, int count)
{
    int side = header.height;
    wxRect square(header.GetRight() + 1 - side, header.y, side, side);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
    dc.DrawCircle(square.x + side / 2, square.y + side / 2, side / 2);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    dc.DrawLabel(wxString::Format(wxT("%d"), count), square, wxALIGN_CENTER);
}

void VPanelCalendar::PaintItem(wxDC& dc, const wxRect& bounds, const VCalItem& item)
{
    wxRect rect = bounds;
    bool fits = false;
    GetItemRect(rect, item.m_cell, item.m_row, fits);
    if (!fits)
        return;
    dc.SetBrush(wxBrush(item.m_background));
    dc.DrawRoundedRectangle(rect, rect.height / 5);
    dc.SetTextForeground(item.m_textColour);
    wxRect title(rect.x + 5, rect.y, rect.width - 11, rect.height);
    dc.SetClippingRegion(title);
    dc.DrawLabel(item.m_title, title, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    dc.DestroyClippingRegion();
}

// ---- Mouse and menu
// -------------------------------------------------------------------------------

void VPanelCalendar::OnSize(wxSizeEvent& event)
{
    Refresh();
    event.Skip();
}

void VPanelCalendar::OnEraseBackground(wxEraseEvent&)
{
    // Every pixel is painted by OnDraw.
}

void VPanelCalendar::OnDoubleClick(wxMouseEvent& event)
{
    if (VCalItem* item = ItemHitTest(event.GetPosition()))
        SendCommand(EDIT_COMMAND, item);
}

int VPanelCalendar::MenuCellFor(const wxMouseEvent& event) const
{
    int cell = DayHitTest(event.GetPosition(), /*headerOnly=*/!event.RightDown());
    return cell >= 0 && m_dayCounts[cell] > 0 ? cell : -1;
}

void VPanelCalendar::OnLeftUp(wxMouseEvent& event)
{
    int cell = MenuCellFor(event);
    if (cell < 0)
        return;
    wxMenu menu;
    BuildMenu(menu, cell);
    VModalLoops::Scope loop;  // what would close the calendar waits for the menu's loop
    PopupMenu(&menu, event.GetPosition());
}

void VPanelCalendar::BuildMenu(wxMenu& menu, int cell)
{
    std::fill(std::begin(m_menuEntries), std::end(m_menuEntries), nullptr);
    int count = 0;
    for (VCalItem* item : m_items)
    {
        if (count >= MENU_ITEMS)
            break;
        if (item->m_cell != cell)
            continue;
        // The title as typed: the menu would take an "&" in a recipe's name for a mnemonic mark.
        wxMenuItem* entry =
            new wxMenuItem(&menu, MENU_FIRST_ID + count, wxControl::EscapeMnemonics(item->m_title),
                           wxEmptyString, wxITEM_NORMAL);
        int icon = item->m_iconId ? VResImages::GetIconIndex(item->m_iconId) : -1;
        if (icon >= 0 && icon < int(VResImages::GetIconBundles().size()))
            entry->SetBitmap(VResImages::GetIconBundles()[icon]);
        menu.Append(entry);
        m_menuEntries[count++] = item;
    }
}

VCalItem* VPanelCalendar::GetMenuEntry(int index) const
{
    return index >= 0 && index < MENU_ITEMS ? m_menuEntries[index] : nullptr;
}

void VPanelCalendar::OnMenuSelected(wxCommandEvent& event)
{
    if (VCalItem* item = GetMenuEntry(event.GetId() - MENU_FIRST_ID))
        SendCommand(EDIT_COMMAND, item);
    else
        event.Skip();
}

void VPanelCalendar::SendCommand(int, VCalItem* item)
{
    if (!item || !item->m_tableId || !item->m_recordId || !m_view || !m_view->GetDb() ||
        !m_view->GetDoc())
    {
        QV_ASSERT(false, wxT("VPanelCalendar"));
        return;
    }
    QData table(m_view->GetDb(), item->m_tableId);
    QData record(m_view->GetDb(), item->m_recordId);
    m_view->GetDoc()->EditItem(m_view, record, table, /*flags=*/0);
}

void VPanelCalendar::OnMouseMove(wxMouseEvent& event)
{
    wxPoint point = event.GetPosition();
    int cell = DayHitTest(point, /*headerOnly=*/false);
    if (cell != s_lastCell && cell >= 0)
        s_lastRow = -1;
    int row = -1;
    if (cell >= 0 && m_shownCounts[cell] > 0)
    {
        wxRect day = ClientBounds();
        GetDayRect(day, cell);
        row = (point.y - day.y) / RowHeight(day.height) - 1;
        if (row >= 0 && row != s_lastRow && row < m_shownCounts[cell])
        {
            VCalItem* item = ItemHitTest(point);
            if (item)
                SetToolTip(item->m_extra.empty() ? item->m_title
                                                 : item->m_title + wxT("\n") + item->m_extra);
            else
                row = -1;
        }
    }
    if (cell < 0 || row < 0)
        SetToolTip(wxEmptyString);
    s_lastCell = cell;
    s_lastRow = row;
}
