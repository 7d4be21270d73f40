// Tests of the brewing calendar's entries: a recipe's stages and dry hops day by day, notes over
// one day or a span, which recipes the calendar options let through, ranges far longer than the
// month shown, and the month commands of a calendar view. The recipe, hop and note types are the
// tests' own, with the fields the calendar reads under the program's ids.
#include "ShellTestWorld.h"

#include "ControlTestSupport.h"
#include "QData.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "Tables/QVHops.h"
#include "Tables/QVMisc.h"
#include "VGlobals.h"
#include "VPanelCalendar.h"
#include "VView.h"

#include <wx/settings.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace
{
const int NOTE_NAME = 6853;  // the name of the tests' notes: their first field

void CalendarRecipes(QDb& db)
{
    if (db.HasSchema(RT_RECIPE))
        return;
    QSchema* recipe = new QSchema(db, RT_RECIPE, L"Recipe");
    recipe->AddVText(F_RECIPE_NAME, L"name", L"");
    recipe->AddVText(F_R_BREWER, L"brewer", L"");
    recipe->AddInt(F_FOLDER_ID, L"FolderId", 0, 0);
    recipe->AddInt(F_R_STAGES, L"fermentation_stages", 1, 0);
    for (int field : {F_R_DATE, F_R_SECONDARY_DATE, F_R_TERTIARY_DATE, F_R_BULK_AGE_DATE,
                      F_R_BOTTLING_DATE, F_R_END_DATE})
        recipe->AddDate(field);
}

void CalendarNotes(QDb& db)
{
    if (db.HasSchema(RT_NOTES))
        return;
    QSchema* note = new QSchema(db, RT_NOTES, L"Notes");
    note->AddVText(NOTE_NAME, L"name", L"");
    note->AddInt(F_NOTE_TYPE, L"type", 0, 0);
    note->AddDate(F_NOTE_START);
    note->AddDate(F_NOTE_END);
}

void CalendarHops(QDb& db)
{
    if (db.HasSchema(RT_HOPS))
        return;
    QSchema* hop = new QSchema(db, RT_HOPS, L"Hops");
    hop->AddVText(HOP_NAME, L"Name", L"");
    hop->AddVText(F_ING_LONG_NAME, L"Long Name", L"");
    hop->AddInt(F_H_USE, L"Use", 0, 0);
    hop->AddDouble(F_H_DRY_START, L"DryStart", 3.0, 0);
    hop->AddDouble(F_H_DRY_TIME, L"DryTime", 0.0, 0);
    hop->AddInt(F_H_DRY_PHASE, L"DryPhase", 0, 0);
}

wxDateTime Day(int day, wxDateTime::Month month = wxDateTime::Mar, int year = 2026)
{
    return wxDateTime(wxDateTime::wxDateTime_t(day), month, year, 12);
}

struct Entry
{
    wxString day;  // ISO date
    wxString title;
    bool shown;
    int table, record, icon;
    wxString extra;
    wxColour background;
};

// The calendar's entries of the days `from` through `to`.
std::vector<Entry> CalendarEntries(QDb& db, const wxDateTime& from, const wxDateTime& to)
{
    QArrayCalItems items;
    wxDateTime first = from, last = to;
    QVDocument::RefreshCalItems(db, items, first, last);
    std::vector<Entry> entries;
    for (VCalItem* item : items)
        entries.push_back({item->m_date.FormatISODate(), item->m_title, item->m_shown,
                           item->m_tableId, item->m_recordId, item->m_iconId, item->m_extra,
                           item->m_background});
    WX_CLEAR_ARRAY(items);
    return entries;
}

// March 2026 and the days around it that a month grid shows.
wxDateTime MarchFrom()
{
    return Day(22, wxDateTime::Feb);
}

wxDateTime MarchTo()
{
    return Day(5, wxDateTime::Apr);
}

// The dates of a recipe as days of March 2026.
struct Dates
{
    int brewed, secondary, tertiary, bulk, bottled, ready;
};

class CalendarItemsTest : public testing::Test
{
protected:
    CalendarItemsTest()
    {
        world.StandIns() = [](QDb& db)
        {
            CalendarRecipes(db);
            CalendarNotes(db);
            CalendarHops(db);
            ShellTestTypes::All(db);
        };
        db = world.Document().GetDb();
    }

    int AddRecipe(const wxString& name, const Dates& d, int stages, int table = RT_RECIPE)
    {
        int id = world.AddRecord(table, F_RECIPE_NAME, name);
        QData recipe(db, id);
        recipe.SetInt(F_R_STAGES, stages);
        const std::pair<int, int> dates[] = {{F_R_DATE, d.brewed},
                                             {F_R_SECONDARY_DATE, d.secondary},
                                             {F_R_TERTIARY_DATE, d.tertiary},
                                             {F_R_BULK_AGE_DATE, d.bulk},
                                             {F_R_BOTTLING_DATE, d.bottled},
                                             {F_R_END_DATE, d.ready}};
        for (const auto& date : dates)
        {
            wxDateTime day = Day(date.second);
            recipe.SetDate(date.first, &day);
        }
        return id;
    }

    int AddNote(const wxString& name, int type, const wxDateTime& start, const wxDateTime& end)
    {
        int id = world.AddRecord(RT_NOTES, NOTE_NAME, name);
        QData note(db, id);
        note.SetInt(F_NOTE_TYPE, type);
        wxDateTime first = start, last = end;
        note.SetDate(F_NOTE_START, &first);
        note.SetDate(F_NOTE_END, &last);
        return id;
    }

    // A folder of the local or cloud folder table; its key.
    int AddFolder(int table, const wxString& name)
    {
        QData folder(db, world.AddRecord(table, FOLDER_NAME, name));
        return folder.GetFolderId();
    }

    std::vector<Entry> Entries(const wxDateTime& from, const wxDateTime& to)
    {
        return CalendarEntries(*db, from, to);
    }

    std::vector<Entry> March() { return CalendarEntries(*db, MarchFrom(), MarchTo()); }

    ShellWorld world;
    QDb* db = nullptr;
};

wxString Text(int id)
{
    return QGetRes()->GetString(id);
}

// The days of the entries titled `title`, and those of them shown as bars.
struct Stretch
{
    std::vector<wxString> days, shown;
};

std::map<wxString, Stretch> ByTitle(const std::vector<Entry>& entries)
{
    std::map<wxString, Stretch> stretches;
    for (const Entry& e : entries)
    {
        stretches[e.title].days.push_back(e.day);
        if (e.shown)
            stretches[e.title].shown.push_back(e.day);
    }
    return stretches;
}

// Every day from `first` through `last` of March 2026, as ISO dates.
std::vector<wxString> MarchDays(int first, int last)
{
    std::vector<wxString> days;
    for (int d = first; d <= last; ++d)
        days.push_back(Day(d).FormatISODate());
    return days;
}

void ExpectStretch(const std::map<wxString, Stretch>& stretches, const wxString& title, int first,
                   int last)
{
    SCOPED_TRACE(title);
    auto it = stretches.find(title);
    ASSERT_NE(it, stretches.end());
    EXPECT_EQ(it->second.days, MarchDays(first, last));
    EXPECT_EQ(it->second.shown, MarchDays(first, first));  // a bar on the first day only
}

// The program's own recipe, hop and misc types, whose dates follow from the brew day and the
// stages' lengths and whose selection of what goes in after the boil is the recipe model's.
class CalendarDryHopTest : public testing::Test
{
protected:
    CalendarDryHopTest()
    {
        world.StandIns() = &ShellTestTypes::Tools;
        db = world.Document().GetDb();
    }

    // A recipe brewed on day `d.brewed` of March 2026 whose stages last until the next of its
    // days: with four stages every day of `d` is the recipe's own.
    int AddRecipe(const wxString& name, const Dates& d, int stages)
    {
        QData recipe(db, world.AddRecord(RT_RECIPE, F_RECIPE_NAME, name));
        wxDateTime brewed = Day(d.brewed);
        recipe.SetDate(F_R_DATE, &brewed);
        recipe.SetInt(F_R_FERMENTATION_TYPE, stages - 1);  // the stages after the first
        const std::pair<int, int> lengths[] = {{F_R_PRIMARY_AGE, d.secondary - d.brewed},
                                               {F_R_SECONDARY_AGE, d.tertiary - d.secondary},
                                               {F_R_TERTIARY_AGE, d.bulk - d.tertiary},
                                               {F_R_BULK_AGE, d.bottled - d.bulk},
                                               {F_R_AGE, d.ready - d.bottled}};
        for (const auto& length : lengths)
            recipe.SetDouble(length.first, length.second);
        return recipe.GetId();
    }

    // An ingredient of the recipe of type `type`, added at `use`; its id.
    int AddIngredient(int recipe, int type, int useField, int use, const wxString& name)
    {
        QData item(db, db->New(type));
        item.SetName(name);
        item.SetInt(useField, use);
        QData(db, QData(db, recipe).GetObject(F_R_INGREDIENTS)).TAdd(item.GetId());
        return item.GetId();
    }

    // A dry hop of the recipe: in stage `phase`, `start` days into it, for `days` days; the
    // title the calendar gives it, its long name.
    wxString AddDryHop(int recipe, const wxString& name, int phase, double start, double days)
    {
        QData hop(db, AddIngredient(recipe, RT_HOPS, F_H_USE, QVHops::USE_DRY, name));
        hop.SetInt(F_H_DRY_PHASE, phase);
        hop.SetDouble(F_H_DRY_START, start);
        hop.SetDouble(F_H_DRY_TIME, days);
        wxString title;
        hop.GetField(F_ING_LONG_NAME, title, 0);
        return title;
    }

    std::vector<Entry> March() { return CalendarEntries(*db, MarchFrom(), MarchTo()); }

    ShellWorld world;
    QDb* db = nullptr;
};

// One stage: brew day, primary up to the day before the secondary date, bottling, conditioning
// and ready; the stages after primary are left out.
TEST_F(CalendarItemsTest, OneStageRecipe)
{
    int id = AddRecipe(wxT("Mild"), {1, 8, 15, 18, 20, 30}, 1);
    std::vector<Entry> entries = March();
    std::map<wxString, Stretch> stretches = ByTitle(entries);
    EXPECT_TRUE(Text(S_CAL_BREW_DAY).EndsWith(wxT(" ")));  // the name stands apart from it
    EXPECT_EQ(stretches.size(), 5u);
    ExpectStretch(stretches, Text(S_CAL_BREW_DAY) + wxT("Mild"), 1, 1);
    ExpectStretch(stretches, Text(S_CAL_PRIMARY) + wxT("Mild"), 2, 7);
    ExpectStretch(stretches, Text(S_CAL_BOTTLING) + wxT("Mild"), 20, 20);
    ExpectStretch(stretches, Text(S_CAL_CONDITIONING) + wxT("Mild"), 21, 29);
    ExpectStretch(stretches, Text(S_CAL_DUE) + wxT("Mild"), 30, 30);
    QData recipe(db, id);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    for (const Entry& e : entries)
    {
        SCOPED_TRACE(e.title + wxT(" ") + e.day);
        EXPECT_EQ(e.table, db->GetTopTable(RT_RECIPE));
        EXPECT_EQ(e.record, id);
        EXPECT_EQ(e.icon, recipe.GetIconResId());
        EXPECT_EQ(e.background, face);
        EXPECT_TRUE(e.extra.empty());
    }
}

// Four stages follow each other without a gap: every day from brewing to ready has one entry.
TEST_F(CalendarItemsTest, FourStageRecipeHasNoGap)
{
    AddRecipe(wxT("Barleywine"), {1, 8, 15, 18, 20, 30}, 4);
    std::map<wxString, Stretch> stretches = ByTitle(March());
    ExpectStretch(stretches, Text(S_CAL_SECONDARY) + wxT("Barleywine"), 8, 14);
    ExpectStretch(stretches, Text(S_CAL_TERTIARY) + wxT("Barleywine"), 15, 17);
    ExpectStretch(stretches, Text(S_CAL_BULK_AGING) + wxT("Barleywine"), 18, 19);
    std::vector<wxString> days;
    for (const auto& stretch : stretches)
        days.insert(days.end(), stretch.second.days.begin(), stretch.second.days.end());
    std::sort(days.begin(), days.end());
    EXPECT_EQ(days, MarchDays(1, 30));
}

// The later stages appear one by one with the number of stages.
TEST_F(CalendarItemsTest, StagesShownByTheirCount)
{
    QData recipe(db, AddRecipe(wxT("Ale"), {1, 8, 15, 18, 20, 30}, 1));
    const struct
    {
        int stages;
        size_t titles;  // brew day, primary, bottling, conditioning, ready, then one a stage
    } cases[] = {{0, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}, {9, 8}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stages);
        recipe.SetInt(F_R_STAGES, c.stages);
        EXPECT_EQ(ByTitle(March()).size(), c.titles);
    }
}

// Dry hops by their stage, start and length: phase 1 counts from the day after brewing, 2 to 4
// from the stage's first day, any other back from bottling; starts round at .5 down, above up.
TEST_F(CalendarDryHopTest, DryHopsByStageStartAndLength)
{
    int id = AddRecipe(wxT("IPA"), {1, 8, 15, 18, 20, 30}, 4);
    const struct
    {
        const wchar_t* name;
        int phase;
        double start, days;
        int first, last;  // days of March 2026
    } cases[] = {
        {L"Citra primary", 1, 3, 5, 5, 10},            // brewed on the 1st: from 1 + 3 + 1
        {L"Mosaic bottling", 0, 2, 5, 18, 23},         // bottled on the 20th: from 20 - 2
        {L"Simcoe secondary", 2, 2.5, 0, 10, 10},      // 2.5 counts as 2: the 8th + 2
        {L"Amarillo secondary", 2, 2.6, 0.4, 11, 11},  // 2.6 as 3; 0.4 days as none
        {L"Galaxy tertiary", 3, 1, 1, 16, 17},
        {L"Nelson bulk", 4, 0, 1.5, 18, 19},  // 1.5 days as 1
        {L"Other phase", 7, 1, 0, 19, 19},
    };
    std::vector<wxString> titles;
    for (const auto& c : cases)
        titles.push_back(AddDryHop(id, c.name, c.phase, c.start, c.days));
    // Something else added after the boil is no dry hop.
    AddIngredient(id, RT_MISC, F_M_USE, QVMisc::USE_BOTTLING, wxT("Priming sugar"));
    std::vector<Entry> entries = March();
    std::map<wxString, Stretch> stretches = ByTitle(entries);
    for (size_t i = 0; i < titles.size(); ++i)
        ExpectStretch(stretches, titles[i], cases[i].first, cases[i].last);
    const wxColour tip = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK);
    for (const Entry& e : entries)
        if (e.icon == RT_HOPS)
        {
            SCOPED_TRACE(e.title);
            EXPECT_EQ(e.extra, wxT("IPA"));
            EXPECT_EQ(e.background, tip);
            EXPECT_EQ(e.record, id);
            EXPECT_EQ(e.table, db->GetTopTable(RT_RECIPE));
        }
    EXPECT_EQ(stretches.size(), 8u + 7u);  // the recipe's stages and the seven dry hops
}

// No selection (the recipe holds nothing that goes in after the boil): no dry-hop entries, the
// stages stay.
TEST_F(CalendarDryHopTest, NoSelectionNoDryHops)
{
    int id = AddRecipe(wxT("IPA"), {1, 8, 15, 18, 20, 30}, 1);
    EXPECT_EQ(ByTitle(March()).size(), 5u);  // no ingredients at all
    QData citra(db, AddIngredient(id, RT_HOPS, F_H_USE, QVHops::USE_BOIL, wxT("Citra")));
    citra.SetInt(F_H_DRY_PHASE, 1);
    citra.SetDouble(F_H_DRY_START, 3);
    citra.SetDouble(F_H_DRY_TIME, 5);
    EXPECT_EQ(ByTitle(March()).size(), 5u);  // a boil hop, not one of the selection
    citra.SetInt(F_H_USE, QVHops::USE_DRY);
    EXPECT_EQ(ByTitle(March()).size(), 6u);
}

// A note over three days: a bar with text 6825 on its first day, a hidden entry between, a bar
// with text 6824 on its last; a note of another type once on its end day; type 0 never.
TEST_F(CalendarItemsTest, NotesOverADayOrASpan)
{
    int span = AddNote(wxT("Holiday"), 1, Day(3), Day(5));
    int once = AddNote(wxT("Order yeast"), 2, Day(1), Day(10));
    AddNote(wxT("Hidden"), 0, Day(1), Day(10));
    AddNote(wxT("Last year"), 1, Day(3, wxDateTime::Mar, 2025), Day(5, wxDateTime::Mar, 2025));
    std::vector<Entry> entries = March();
    ASSERT_EQ(entries.size(), 4u);
    const struct
    {
        int day;
        wxString title;
        bool shown;
        int record;
    } expected[] = {{3, Text(S_CAL_STARTS) + wxT("Holiday"), true, span},
                    {4, wxT("Holiday"), false, span},
                    {5, Text(S_CAL_DUE) + wxT("Holiday"), true, span},
                    {10, Text(S_CAL_DUE) + wxT("Order yeast"), true, once}};
    const wxColour tip = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK);
    for (size_t i = 0; i < entries.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].day, Day(expected[i].day).FormatISODate());
        EXPECT_EQ(entries[i].title, expected[i].title);
        EXPECT_EQ(entries[i].shown, expected[i].shown);
        EXPECT_EQ(entries[i].record, expected[i].record);
        EXPECT_EQ(entries[i].table, db->GetTopTable(RT_NOTES));
        EXPECT_EQ(entries[i].icon, QData(db, expected[i].record).GetIconResId());
        EXPECT_EQ(entries[i].background, tip);
    }
}

// Which recipes the options let through: all, the brew-log folder's, the top level's; the cloud's
// by the same rule when asked; and the default recipe's brewer alone.
TEST_F(CalendarItemsTest, OptionsChooseTheRecipes)
{
    int brewLog = AddFolder(RT_FOLDER, wxT("Brew Log"));
    int other = AddFolder(RT_FOLDER, wxT("Other"));
    int cloudLog = AddFolder(RT_CLOUD_FOLDER, wxT("Brew Log"));
    const struct
    {
        const wchar_t* name;
        int table, folder;
        const wchar_t* brewer;
    } recipes[] = {{L"Logged", RT_RECIPE, brewLog, L"Ann"},
                   {L"Top", RT_RECIPE, 0, L"Bob"},
                   {L"Filed", RT_RECIPE, other, L"Ann"},
                   {L"CloudLogged", T_CLOUD_RECIPES, cloudLog, L"Ann"},
                   {L"CloudTop", T_CLOUD_RECIPES, 0, L"Bob"}};
    for (const auto& r : recipes)
    {
        QData recipe(db, AddRecipe(r.name, {1, 8, 15, 18, 20, 30}, 1, r.table));
        recipe.SetParentFolderId(r.folder);
        recipe.SetString(F_R_BREWER, r.brewer);
    }
    auto brewDays = [this]()
    {
        wxString names;
        for (const Entry& e : March())
            if (e.title.StartsWith(Text(S_CAL_BREW_DAY)))
                names += e.title.Mid(Text(S_CAL_BREW_DAY).length()) + wxT(" ");
        return names.Trim();
    };
    const struct
    {
        int which, cloud, brewerOnly;
        const wchar_t* folderName;
        const wchar_t* shown;
    } cases[] = {{0, 1, 0, L"Brew Log", L"Logged Top Filed CloudLogged CloudTop"},
                 {0, 0, 0, L"Brew Log", L"Logged Top Filed"},
                 {2, 1, 0, L"Brew Log", L"Top CloudTop"},
                 {1, 1, 0, L"Brew Log", L"Logged CloudLogged"},
                 {1, 0, 0, L"Brew Log", L"Logged"},
                 {1, 1, 0, L"Other", L"Filed"},  // no cloud folder of that name: no cloud recipe
                 {1, 1, 0, L"Missing", L""},     // no local folder: nothing at all
                 {0, 1, 1, L"Brew Log", L"Logged Filed CloudLogged"}};
    QData ann(db, db->New(RT_RECIPE));
    ann.SetString(F_R_BREWER, wxT("Ann"));
    db->GetSchema(RT_RECIPE)->SetDefObject(ann);
    ann.Free();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString::Format(wxT("8502=%d 10661=%d 8503=%d %s"), c.which, c.cloud,
                                      c.brewerOnly, c.folderName));
        world.Opts().SetInt(O_CAL_RECIPES, c.which);
        world.Opts().SetInt(O_CAL_CLOUD, c.cloud);
        world.Opts().SetInt(O_CAL_BREWER, c.brewerOnly);
        world.Opts().SetString(O_BREW_LOG_FOLDER, c.folderName);
        EXPECT_EQ(brewDays(), c.shown);
    }
}

// Recipes and notes outside the range give nothing; one touching it by a day gives that day.
TEST_F(CalendarItemsTest, RangeLeavesOutWhatDoesNotTouchIt)
{
    AddRecipe(wxT("Early"), {1, 3, 4, 5, 6, 9}, 1);
    std::vector<Entry> entries = Entries(Day(9), Day(20));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].title, Text(S_CAL_DUE) + wxT("Early"));
    EXPECT_TRUE(Entries(Day(10), Day(20)).empty());
    EXPECT_TRUE(Entries(Day(1, wxDateTime::Jan), Day(28, wxDateTime::Feb)).empty());
}

// A ready date decades ahead (a typing slip) gives at most one entry per stage and day of the
// range asked for, not one for every day up to it; a stage begun before the range shows no bar.
TEST_F(CalendarItemsTest, FarEndDateStaysWithinTheRange)
{
    int id = AddRecipe(wxT("Slip"), {10, 20, 21, 22, 25, 1}, 1);
    QData recipe(db, id);
    wxDateTime brewed = Day(10, wxDateTime::Feb), secondary = Day(20, wxDateTime::Feb),
               bottled = Day(25, wxDateTime::Feb), ready = Day(1, wxDateTime::Jan, 2090);
    recipe.SetDate(F_R_DATE, &brewed);
    recipe.SetDate(F_R_SECONDARY_DATE, &secondary);
    recipe.SetDate(F_R_BOTTLING_DATE, &bottled);
    recipe.SetDate(F_R_END_DATE, &ready);
    std::vector<Entry> entries = Entries(Day(1), Day(31));
    ASSERT_EQ(entries.size(), 31u);  // conditioning on each day of March, nothing else
    std::map<wxString, Stretch> stretches = ByTitle(entries);
    EXPECT_EQ(stretches[Text(S_CAL_CONDITIONING) + wxT("Slip")].days, MarchDays(1, 31));
    EXPECT_TRUE(stretches[Text(S_CAL_CONDITIONING) + wxT("Slip")].shown.empty());
    // A note spanning a century is held to the range the same way.
    AddNote(wxT("Century"), 1, Day(1, wxDateTime::Jan, 2000), Day(1, wxDateTime::Jan, 2100));
    EXPECT_EQ(Entries(Day(1), Day(31)).size(), 62u);
}

// The month commands move a calendar view; other views and commands leave it alone.
TEST(CalendarMonthTest, CommandsMoveTheMonth)
{
    ShellWorld world;
    QVDocument& doc = world.Document();
    QVFrame& frame = world.Frame();
    VView* view = doc.LaunchCalendar(doc.GetDb(), M_CALENDAR, /*singleView=*/false);
    ASSERT_TRUE(view && view->GetCalendar());
    ASSERT_EQ(frame.GetCurView(), view);
    VPanelCalendar* calendar = view->GetCalendar();
    auto showMonth = [calendar](int month, int year)
    {
        int months = (year - calendar->GetYear()) * 12 + month - calendar->GetMonth();
        if (months != 0)  // a move by 0 goes back to the present month
            calendar->MoveMonth(months);
    };
    const struct
    {
        int month, year;  // shown before the command; month 0 for January
        int command;
        int afterMonth, afterYear;
    } cases[] = {{2, 2026, M_CAL_PREV_YEAR, 2, 2025},
                 {11, 2025, M_CAL_NEXT_MONTH, 0, 2026},
                 {0, 2026, M_CAL_PREV_MONTH, 11, 2025},
                 {5, 2026, M_CAL_NEXT_YEAR, 5, 2027}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.command);
        showMonth(c.month, c.year);
        ShellSendCommand(frame, c.command);
        EXPECT_EQ(calendar->GetMonth(), c.afterMonth);
        EXPECT_EQ(calendar->GetYear(), c.afterYear);
    }
    showMonth(2, 2026);
    ShellSendCommand(frame, M_CAL_THIS_MONTH);
    wxDateTime today(QNow());
    EXPECT_EQ(calendar->GetMonth(), int(today.GetMonth()));
    EXPECT_EQ(calendar->GetYear(), today.GetYear());
    doc.ChangeCalendarMonth(M_CALENDAR, view);  // no month command
    doc.ChangeCalendarMonth(M_CAL_NEXT_MONTH, nullptr);
    VView* list = doc.LaunchList(doc.GetDb(), RT_HOPS, false);
    ASSERT_NE(list, nullptr);
    doc.ChangeCalendarMonth(M_CAL_NEXT_MONTH, list);
    EXPECT_EQ(calendar->GetMonth(), int(today.GetMonth()));
}

// March 2026 with a brew day, its stages, a dry hop and a note, as the calendar view shows it.
TEST(CalendarMonthTest, ScreenshotOfAMonth)
{
    ShellWorld world;
    world.StandIns() = [](QDb& db)
    {
        CalendarNotes(db);
        ShellTestTypes::Tools(db);
    };
    QVDocument& doc = world.Document();
    QDb* db = doc.GetDb();
    // Brewed on the 7th, two weeks of primary and secondary, bottled on the 21st, ready a week
    // later.
    QData recipe(db, world.AddRecord(RT_RECIPE, F_RECIPE_NAME, wxT("Pale Ale")));
    wxDateTime brewed = Day(7);
    recipe.SetDate(F_R_DATE, &brewed);
    recipe.SetInt(F_R_FERMENTATION_TYPE, 1);  // two stages
    for (int length : {F_R_PRIMARY_AGE, F_R_SECONDARY_AGE, F_R_AGE})
        recipe.SetDouble(length, 7);
    QData hop(db, db->New(RT_HOPS));
    hop.SetName(wxT("Cascade"));
    hop.SetInt(F_H_USE, QVHops::USE_DRY);
    hop.SetInt(F_H_DRY_PHASE, 2);
    hop.SetDouble(F_H_DRY_START, 2);
    hop.SetDouble(F_H_DRY_TIME, 3);
    QData(db, recipe.GetObject(F_R_INGREDIENTS)).TAdd(hop.GetId());
    QData note(db, world.AddRecord(RT_NOTES, NOTE_NAME, wxT("Club meeting")));
    note.SetInt(F_NOTE_TYPE, 1);
    wxDateTime start = Day(17), end = Day(19);
    note.SetDate(F_NOTE_START, &start);
    note.SetDate(F_NOTE_END, &end);
    QVFrame& frame = world.Frame();
    frame.SetSize(1200, 860);
    VView* view = doc.LaunchCalendar(db, M_CALENDAR, false);
    ASSERT_TRUE(view && view->GetCalendar());
    VPanelCalendar* calendar = view->GetCalendar();
    calendar->MoveMonth((2026 - calendar->GetYear()) * 12 + 2 - calendar->GetMonth());
    PumpFor(300);
    EXPECT_EQ(calendar->GetShownCount(calendar->IndexFromDate(Day(7))), 1);   // brew day
    EXPECT_EQ(calendar->GetShownCount(calendar->IndexFromDate(Day(16))), 1);  // the dry hop
    EXPECT_EQ(calendar->GetDayCount(calendar->IndexFromDate(Day(18))), 3);  // secondary, hop, note
    EXPECT_EQ(calendar->GetShownCount(calendar->IndexFromDate(Day(18))), 0);
    SaveScreenshot(GrabFrame(&frame), wxT("calendar-items"));
}
}  // namespace
