// Tests of the month calendar: the days the grid shows, the cell of a date across summer time,
// headers, badges and bars, hit tests, the day menu, its limit and its titles as the display shows
// them, opening entries, the view's title, month moves, and a screenshot of a month with entries.
#include "VPanelCalendar.h"

#include "ControlTestSupport.h"
#include "ListTestTable.h"
#include "QVTestSupport.h"
#include "QDocument.h"
#include "VView.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

namespace
{
// What the item function hands out: copies of these, for every date in the asked range.
struct CalTestEntry
{
    int day, month, year;  // month 0 for January
    const wchar_t* title;
    bool shown;
    int recordId;
};
std::vector<CalTestEntry> g_calEntries;
int g_calFuncCalls = 0;
int g_calTableId = 0;  // record id of the table holding the entries

void CalTestItems(QDb&, QArrayCalItems& items, wxDateTime& from, wxDateTime& to)
{
    g_calFuncCalls++;
    for (const CalTestEntry& e : g_calEntries)
    {
        wxDateTime date(e.day, wxDateTime::Month(e.month), e.year, 12);
        if (date.IsEarlierThan(from) || date.IsLaterThan(to))
            continue;
        VCalItem* item = new VCalItem;
        item->m_date = date;
        item->m_title = e.title;
        item->m_extra = wxT("Brew day");
        item->m_shown = e.shown;
        item->m_tableId = g_calTableId;
        item->m_recordId = e.recordId;
        item->m_background = wxColour(90, 140, 210);
        item->m_textColour = *wxWHITE;
        items.Add(item);
    }
}

struct CalTestEdit
{
    int tableId, recordId, mode;
};

// The application's document answers EditItem by opening an editor; this one notes the request.
class CalTestDocument : public QDocument
{
public:
    bool EditItem(VView*, QData& item, QData& table, int flags) override
    {
        m_edits.push_back({table.GetId(), item.GetId(), flags});
        return true;
    }
    std::vector<CalTestEdit> m_edits;
};

time_t CalTestNoon(int day, int month, int year)
{
    return wxDateTime(day, wxDateTime::Month(month), year, 12).GetTicks();
}

class VPanelCalendarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_calEntries.clear();
        g_calFuncCalls = 0;
        g_calTableId = m_data.table.GetId();
        m_frame =
            new wxFrame(nullptr, wxID_ANY, wxT("Calendar"), wxDefaultPosition, wxSize(980, 720));
        m_view = new VView(&m_document, &m_data.db, 7501, VView::TYPE_CALENDAR, 0);
        m_titleBar = new VPanel(m_frame, wxID_ANY);
        m_titleBar->SetTitleWindow(new wxStaticText(m_titleBar, wxID_ANY, wxT("")));
        m_view->SetTitlebar(m_titleBar);
    }
    void TearDown() override
    {
        m_frame->Destroy();
        PumpFor(10);
        delete m_view;
    }
    // A calendar of the month holding `today` (month from 0), entries as set before.
    VPanelCalendar* MakeCalendar(int day, int month, int year)
    {
        QVFixedClock clock(CalTestNoon(day, month, year));
        m_calendar = new VPanelCalendar(m_frame, m_view, m_data.db, CalTestItems);
        m_view->SetCalendar(m_calendar);
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_titleBar, 0, wxEXPAND);
        sizer->Add(m_calendar, 1, wxEXPAND);
        m_frame->SetSizer(sizer);
        m_frame->Show();
        m_frame->Layout();
        PumpFor(50);
        return m_calendar;
    }
    wxPoint CentreOf(const wxRect& rect)
    {
        return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
    }
    wxRect Client() { return wxRect(wxPoint(0, 0), m_calendar->GetClientSize()); }

    ListTestTable m_data;
    wxFrame* m_frame = nullptr;
    VView* m_view = nullptr;
    VPanel* m_titleBar = nullptr;
    VPanelCalendar* m_calendar = nullptr;
    CalTestDocument m_document;
};

TEST_F(VPanelCalendarTest, GridShowsFiveWeeksFromTheSundayOnOrBeforeTheFirst)
{
    struct Case
    {
        const char* name;
        int month, year;           // the shown month, from 0
        int firstDay, firstMonth;  // date of cell 0
        int lastDay, lastMonth;    // date of cell 34
    };
    // Weekdays from a 2026 calendar: 1 March a Sunday, 1 May a Friday, 1 August a Saturday.
    const Case cases[] = {
        {"starts on a Sunday", 2, 2026, 1, 2, 4, 3},
        {"31 days from a Friday: the 31st is cut", 4, 2026, 26, 3, 30, 4},
        {"31 days from a Saturday: the 30th and 31st are cut", 7, 2026, 26, 6, 29, 7},
    };
    MakeCalendar(1, 2, 2026);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int months = (c.year - m_calendar->GetYear()) * 12 + c.month - m_calendar->GetMonth();
        if (months != 0)  // 0 would return to the present month
            m_calendar->MoveMonth(months);
        wxDateTime first = m_calendar->GetItemDate(0);
        wxDateTime last = m_calendar->GetItemDate(VPanelCalendar::CELLS - 1);
        EXPECT_EQ(first.GetWeekDay(), wxDateTime::Sun);
        EXPECT_EQ(first.GetDay(), c.firstDay);
        EXPECT_EQ(first.GetMonth(), c.firstMonth);
        EXPECT_EQ(last.GetDay(), c.lastDay);
        EXPECT_EQ(last.GetMonth(), c.lastMonth);
        EXPECT_EQ(first.GetHour(), 12);
    }
}

TEST_F(VPanelCalendarTest, DayIndexHoldsAcrossSummerTimeChanges)
{
    QVTimeZone zone("Europe/Berlin");
    MakeCalendar(10, 2, 2026);  // March 2026: the grid starts on Sunday 1 March
    struct Case
    {
        const char* name;
        int day, month, hour;
        int cell;
    };
    const Case cases[] = {
        {"before the change", 28, 2, 12, 27},
        {"the day of the change (23 hours long)", 29, 2, 3, 28},
        {"the day after: a whole day though an hour short", 30, 2, 12, 29},
        {"late evening keeps its day", 30, 2, 23, 29},
        {"after the grid", 5, 3, 12, 35},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            m_calendar->IndexFromDate(wxDateTime(c.day, wxDateTime::Month(c.month), 2026, c.hour)),
            c.cell);
    }
    // October 2026 begins on a Thursday: the grid starts on 27 September; the clocks go back on
    // 25 October, so the 26th is 29 days and one hour after the grid's start.
    m_calendar->MoveMonth(7);
    EXPECT_EQ(m_calendar->IndexFromDate(wxDateTime(26, wxDateTime::Oct, 2026, 12)), 29);
    EXPECT_EQ(m_calendar->IndexFromDate(wxDateTime(25, wxDateTime::Oct, 2026, 12)), 28);
}

TEST_F(VPanelCalendarTest, EntriesAreCountedPlacedAndTitledByMonth)
{
    const int beer = m_data.Add(wxT("Porter"), wxT("Porter"), 1.060);
    g_calEntries = {
        {3, 2, 2026, L"Porter", true, beer},
        {3, 2, 2026, L"Kolsch", true, beer},
        {4, 2, 2026, L"Porter (day 2)", false, beer},
        {12, 3, 2026, L"Outside", true, beer},
        {28, 1, 2026, L"Day before the grid", true, beer},
    };
    MakeCalendar(10, 2, 2026);
    EXPECT_EQ(g_calFuncCalls, 1);
    EXPECT_EQ(m_view->GetTitle(), wxT("March 2026"));  // "%B %Y" in the C locale of the tests
    EXPECT_EQ(m_calendar->GetDayCount(2), 2);
    EXPECT_EQ(m_calendar->GetShownCount(2), 2);
    EXPECT_EQ(m_calendar->GetDayCount(3), 1);  // counted in the badge, not drawn
    EXPECT_EQ(m_calendar->GetShownCount(3), 0);
    ASSERT_EQ(m_calendar->GetItems().size(), 4u);  // 12 April lies outside from .. to
    EXPECT_EQ(m_calendar->GetItems()[1]->m_row, 1);
    EXPECT_EQ(m_calendar->GetItems()[2]->m_row, -1);
    EXPECT_EQ(m_calendar->GetItems()[3]->m_cell, -1);  // 28 February: asked for, not in a cell

    EXPECT_EQ(VPanelCalendar::DayLabel(wxDateTime(1, wxDateTime::Apr, 2026)), wxT("1  April"));
    EXPECT_EQ(VPanelCalendar::DayLabel(wxDateTime(17, wxDateTime::Apr, 2026)), wxT("17"));

    m_calendar->MoveMonth(12);
    EXPECT_EQ(m_calendar->GetMonth(), 2);
    EXPECT_EQ(m_calendar->GetYear(), 2027);
    EXPECT_EQ(m_view->GetTitle(), wxT("March 2027"));
    {
        QVFixedClock clock(CalTestNoon(20, 10, 2026));
        m_calendar->MoveMonth(0);
    }
    EXPECT_EQ(m_calendar->GetMonth(), 10);
    EXPECT_EQ(m_calendar->GetYear(), 2026);
    EXPECT_EQ(g_calFuncCalls, 3);
}

TEST_F(VPanelCalendarTest, HitsMenusAndOpeningEntries)
{
    const int beer = m_data.Add(wxT("Porter"), wxT("Porter"), 1.060);
    g_calEntries = {{3, 2, 2026, L"Porter", true, beer}, {4, 2, 2026, L"Porter", false, beer}};
    for (int i = 0; i < 23; i++)
        g_calEntries.push_back({10, 2, 2026, L"Crowded", true, beer});
    MakeCalendar(10, 2, 2026);

    wxRect header = Client();
    m_calendar->GetHeaderRect(header, 2);
    wxRect bar = Client();
    bool fits = false;
    m_calendar->GetItemRect(bar, 2, 0, fits);
    ASSERT_TRUE(fits);
    EXPECT_EQ(m_calendar->DayHitTest(CentreOf(header), /*headerOnly=*/true), 2);
    EXPECT_EQ(m_calendar->DayHitTest(CentreOf(bar), /*headerOnly=*/true), -1);
    EXPECT_EQ(m_calendar->DayHitTest(CentreOf(bar), /*headerOnly=*/false), 2);
    EXPECT_EQ(m_calendar->DayHitTest(wxPoint(-1, 5), false), -1);
    ASSERT_NE(m_calendar->ItemHitTest(CentreOf(bar)), nullptr);
    EXPECT_EQ(m_calendar->ItemHitTest(CentreOf(header)), nullptr);

    // Which clicks pop up a day menu: a left release on a header, a right press anywhere.
    struct Click
    {
        const char* name;
        wxEventType type;
        wxPoint where;
        int cell;
    };
    wxRect emptyHeader = Client();
    m_calendar->GetHeaderRect(emptyHeader, 20);
    const Click clicks[] = {
        {"left on the header", wxEVT_LEFT_UP, CentreOf(header), 2},
        {"left on the body", wxEVT_LEFT_UP, CentreOf(bar), -1},
        {"right on the body", wxEVT_RIGHT_DOWN, CentreOf(bar), 2},
        {"a day without entries", wxEVT_LEFT_UP, CentreOf(emptyHeader), -1},
    };
    for (const Click& c : clicks)
    {
        SCOPED_TRACE(c.name);
        wxMouseEvent event(c.type);
        event.SetPosition(c.where);
        if (c.type == wxEVT_RIGHT_DOWN)
            event.SetRightDown(true);
        EXPECT_EQ(m_calendar->MenuCellFor(event), c.cell);
    }

    // The later day of a stretch lists its entry; a crowded day lists 20 of its 23.
    wxMenu stretch;
    m_calendar->BuildMenu(stretch, 3);
    EXPECT_EQ(stretch.GetMenuItemCount(), 1u);
    wxMenu crowded;
    m_calendar->BuildMenu(crowded, 9);
    EXPECT_EQ(crowded.GetMenuItemCount(), size_t(VPanelCalendar::MENU_ITEMS));
    EXPECT_NE(crowded.FindItem(3624), nullptr);
    EXPECT_EQ(crowded.FindItem(3625), nullptr);

    wxCommandEvent pick(wxEVT_MENU, 3605 + 19);
    m_calendar->GetEventHandler()->ProcessEvent(pick);
    wxMouseEvent twice(wxEVT_LEFT_DCLICK);
    twice.SetPosition(CentreOf(bar));
    m_calendar->GetEventHandler()->ProcessEvent(twice);
    ASSERT_EQ(m_document.m_edits.size(), 2u);
    EXPECT_EQ(m_document.m_edits[0].recordId, beer);
    EXPECT_EQ(m_document.m_edits[0].tableId, m_data.table.GetId());
    EXPECT_EQ(m_document.m_edits[1].mode, 0);

    // An entry without a record cannot be opened.
    VCalItem orphan;
    m_calendar->SendCommand(VPanelCalendar::EDIT_COMMAND, &orphan);
    EXPECT_EQ(m_document.m_edits.size(), 2u);
}

// A day's menu, dropped by a click on the day's header through the display, lists each entry's
// title as typed, in the words GTK's menu shows a person: it took an "&" in a recipe's name for a
// mnemonic mark, so that "Black & Tan" read "Black  Tan".
TEST_F(VPanelCalendarTest, TheDayMenuShowsEachTitleAsTyped)
{
    const int beer = m_data.Add(wxT("Porter"), wxT("Porter"), 1.060);
    const wchar_t* const titles[] = {L"Black & Tan", L"R&&D Stout&", L"Pale_Ale 5%"};
    for (const wchar_t* title : titles)
        g_calEntries.push_back({3, 2, 2026, title, true, beer});
    MakeCalendar(10, 2, 2026);
    wxRect header = Client();
    m_calendar->GetHeaderRect(header, 2);
    ASSERT_TRUE(PumpUntil([&] { return PlacedByTheToolkit(m_calendar); }));
    ASSERT_TRUE(FocusForTyping(m_calendar));

    ToolkitMenuWatch menus;  // which dismisses the menu with Escape
    ASSERT_TRUE(ClickAt(m_calendar->ClientToScreen(CentreOf(header))));
    EXPECT_TRUE(RunLoopUntil([&] { return !menus.Opened().empty(); }));
    EXPECT_TRUE(RunLoopUntil([&] { return !menus.MenuUp() && DisplayEventsTaken(); }));
    ASSERT_EQ(menus.Opened().size(), 1u);
    const std::vector<wxString>& listed = menus.Opened()[0];
    ASSERT_EQ(listed.size(), 3u);
    for (size_t i = 0; i < listed.size(); ++i)
        EXPECT_EQ(listed[i].utf8_string(), wxString(titles[i]).utf8_string());
}

TEST_F(VPanelCalendarTest, MonthOnScreenShowsBarsAndBadges)
{
    const int beer = m_data.Add(wxT("Porter"), wxT("Porter"), 1.060);
    g_calEntries = {{3, 2, 2026, L"Robust Porter", true, beer},
                    {3, 2, 2026, L"Kolsch", true, beer}};
    for (int day = 12; day < 19; day++)
        g_calEntries.push_back({day, 2, 2026, L"Lager ferment", day == 12, beer});
    MakeCalendar(10, 2, 2026);
    m_calendar->Refresh();
    m_calendar->Update();
    wxImage picture = GrabWhenDrawn(m_calendar, [](const wxImage& shown)
                                    { return ImageHas(shown, wxColour(90, 140, 210)); });
    SaveScreenshot(picture, wxT("calendar_month"));
    EXPECT_TRUE(ImageHas(picture, wxColour(90, 140, 210)));  // the bars' fill
    EXPECT_TRUE(HasDarkPixel(picture));                      // day numbers

    wxRect bar = Client();
    bool fits = false;
    m_calendar->GetItemRect(bar, 2, 0, fits);
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(CentreOf(bar));
    m_calendar->GetEventHandler()->ProcessEvent(move);
    ASSERT_NE(m_calendar->GetToolTip(), nullptr);
    EXPECT_EQ(m_calendar->GetToolTipText(), wxT("Robust Porter\nBrew day"));
    wxRect header = Client();
    m_calendar->GetHeaderRect(header, 2);
    move.SetPosition(CentreOf(header));
    m_calendar->GetEventHandler()->ProcessEvent(move);
    EXPECT_EQ(m_calendar->GetToolTipText(), wxT(""));
}
}  // namespace
