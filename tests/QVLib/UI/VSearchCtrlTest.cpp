// Tests of the search box over a real list: matching any shown column ignoring case, the first row
// selected after each change, Escape and the cancel button, the arrow keys, colours, and a box
// that goes before its list.
#include "VSearchCtrl.h"

#include "ControlTestSupport.h"
#include "ListTestTable.h"
#include "QFilter.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/settings.h>

#include <gtest/gtest.h>

#include <set>
#include <vector>

class VSearchCtrlTest : public ::testing::Test
{
protected:
    ListTestTable t;
    wxFrame* frame =
        new wxFrame(nullptr, wxID_ANY, wxT("Search"), wxDefaultPosition, wxSize(700, 400));
    VSearchCtrl* box = new VSearchCtrl(frame, 3558);
    VListCtrl* list = nullptr;

    VSearchCtrlTest()
    {
        t.Add(wxT("Pale Ale"), wxT("English Bitter"), 1.048);
        t.Add(wxT("Amber"), wxT("American Pale"), 1.055);
        t.Add(wxT("Stout"), wxT("Irish Dry Stout"), 1.042, wxT("pale chocolate malt"));
        t.Add(wxT("Bock"), wxT("German Bock"), 1.066);
        list = new VListCtrl(t.table, t.columns, frame, 3540, wxPoint(0, 40), wxSize(600, 300));
        box->SetupSearchFilter(list);
    }
    ~VSearchCtrlTest() override
    {
        frame->DestroyChildren();  // now, while the database still stands
        frame->Destroy();
    }

    std::set<wxString> Shown() const
    {
        std::set<wxString> names;
        for (int row = 0; row < list->GetItemCount(); ++row)
            names.insert(list->GetItemText(row, 0));
        return names;
    }

    void Press(int keyCode)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = keyCode;
        key.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(key);
    }
};

TEST_F(VSearchCtrlTest, TypedTextMatchesAnyShownColumnIgnoringCase)
{
    const struct
    {
        const wchar_t* typed;
        std::set<wxString> shown;
    } cases[] = {
        {wxT("pale"), {wxT("Pale Ale"), wxT("Amber")}},  // the name, and the style column
        {wxT("PALE"), {wxT("Pale Ale"), wxT("Amber")}},
        {wxT("chocolate"), {}},           // only in the notes, not a column
        {wxT("1.066"), {wxT("Bock")}},    // the gravity as shown
        {wxT("e a"), {wxT("Pale Ale")}},  // blanks are part of the text
        {wxT(""), {wxT("Pale Ale"), wxT("Amber"), wxT("Stout"), wxT("Bock")}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        box->SetValue(c.typed);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(list->GetFirstSelectedIndex(), c.shown.empty() ? -1 : 0);  // first row chosen
    }
}

TEST_F(VSearchCtrlTest, EscapeAndCancelRestoreEveryRow)
{
    box->SetValue(wxT("stout"));
    EXPECT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(box->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
    Press(WXK_ESCAPE);
    EXPECT_EQ(box->GetValue(), wxT(""));
    EXPECT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(box->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));

    box->SetValue(wxT("bock"));
    wxCommandEvent cancel(wxEVT_SEARCH_CANCEL, box->GetId());
    cancel.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(cancel);
    EXPECT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(box->GetForegroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
}

TEST_F(VSearchCtrlTest, ArrowKeysMoveTheListSelection)
{
    frame->Show();
    wxYield();
    list->DeSelectAll();
    box->SetFocus();
    Press(WXK_UP);  // nothing selected: nothing to go up to, but the focus moves
    EXPECT_EQ(list->GetNSelected(), 0);
    Press(WXK_DOWN);  // with no selection: the first row
    EXPECT_EQ(list->GetFirstSelectedIndex(), 0);
    Press(WXK_NUMPAD_DOWN);
    EXPECT_EQ(list->GetFirstSelectedIndex(), 1);
    EXPECT_EQ(list->GetNSelected(), 1);
    Press(WXK_DOWN);
    Press(WXK_DOWN);
    Press(WXK_DOWN);  // past the end: stays on the last row
    EXPECT_EQ(list->GetFirstSelectedIndex(), 3);
    Press(WXK_NUMPAD_UP);
    EXPECT_EQ(list->GetFirstSelectedIndex(), 2);
    wxYield();
    wxWindow* focus = wxWindow::FindFocus();
    EXPECT_TRUE(focus == list || (focus && focus->GetParent() == list));

    Press('a');  // other keys go into the text as usual
    EXPECT_EQ(list->GetFirstSelectedIndex(), 2);
}

TEST_F(VSearchCtrlTest, ABoxGoneBeforeItsListTakesItsFilterAlong)
{
    box->SetValue(wxT("stout"));
    EXPECT_EQ(list->GetItemCount(), 1);
    box->Destroy();
    list->UpdateList();  // the filter would read the box
    EXPECT_EQ(list->GetItemCount(), 4);
}

TEST_F(VSearchCtrlTest, AnUnattachedBoxFiltersNothing)
{
    VSearchCtrl* loose = new VSearchCtrl(frame, wxID_ANY);
    loose->SetValue(wxT("zzz"));
    EXPECT_EQ(list->GetItemCount(), 4);
    loose->SetValue(wxT("stout"));
    QData record(&t.db, list->GetRowKey(0));
    EXPECT_TRUE(VSearchCtrl::SearchListFilter(record, loose));
    Press(WXK_ESCAPE);  // the attached box, still empty
    EXPECT_EQ(list->GetItemCount(), 4);
}

TEST_F(VSearchCtrlTest, TypingOverTwentyThousandRecords)
{
    for (int i = 0; i < 20000; ++i)
        t.Add(wxString::Format(wxT("Brew %05d"), (i * 7919) % 20000).wc_str(),
              i % 3 ? wxT("Porter") : wxT("Pale Mild"), 1.040);
    // Its speed is VListFilterBenchmark's to measure.
    box->SetValue(wxT("pale"));
    EXPECT_EQ(list->GetItemCount(), 2 + 6667);  // the two pale beers and every third brew
    Press(WXK_ESCAPE);
    EXPECT_EQ(list->GetItemCount(), 20004);
}

// 3,000 names of 1,200 characters: their kept texts take far longer than one slice to make (the
// restore benchmark's 40,000 such names took 4.8 s at once), so a rebuild leaves most of them to
// idle turns. A search before those turns finishes them; after them it finds them made. Either
// way it finds every record.
TEST_F(VSearchCtrlTest, LongTextsAreKeptInSlicesAndEverySearchSeesThemAll)
{
    const wxString tail(wxT('x'), 1200);
    for (int i = 0; i < 3000; ++i)
        t.Add((wxString::Format(wxT("Long %04d "), i) + tail).wc_str(),
              i % 2 ? wxT("Porter") : wxT("Mild"), 1.040);
    const struct
    {
        const char* what;
        bool idle;  // idle turns before the search
    } cases[] = {{"searched at once", false}, {"searched after idle turns", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        list->UpdateList();
        EXPECT_EQ(list->GetItemCount(), 3004);
        EXPECT_FALSE(list->AreSearchTextsMade());
        if (c.idle)
        {
            ASSERT_TRUE(PumpUntil([this] { return list->AreSearchTextsMade(); }));
        }
        box->SetValue(wxT("long 29"));  // "Long 2900" to "Long 2999"
        EXPECT_TRUE(list->AreSearchTextsMade());
        EXPECT_EQ(list->GetItemCount(), 100);
        box->SetValue(wxT("mild"));  // the even ones; no style of the first four holds it
        EXPECT_EQ(list->GetItemCount(), 1500);
        box->SetValue(wxT("x long"));  // across the name's end: never found
        EXPECT_EQ(list->GetItemCount(), 0);
        Press(WXK_ESCAPE);
        EXPECT_EQ(list->GetItemCount(), 3004);
    }
}

// A box attached to a filled list filters the order the list keeps: attaching sorts nothing
// again (a 40,000-record list took a third of a second a sort), only a rebuild does. A record
// renamed without a rebuild shows where it stood.
TEST_F(VSearchCtrlTest, ABoxAttachedToAFilledListFiltersItsKeptOrder)
{
    VListCtrl* other =
        new VListCtrl(t.table, t.columns, frame, 3541, wxPoint(0, 40), wxSize(600, 300));
    const int amber = other->GetRowKey(0);  // by name: Amber, Bock, Pale Ale, Stout
    ASSERT_EQ(QData(&t.db, amber).GetString(BEER_NAME), wxT("Amber"));
    QData(&t.db, amber).SetString(BEER_NAME, wxT("Zwickel"));
    VSearchCtrl* second = new VSearchCtrl(frame, wxID_ANY);
    second->SetupSearchFilter(other);
    EXPECT_EQ(other->GetRowKey(0), amber);
    // "e": Zwickel and Pale Ale by name, Bock by its style (German Bock); the box reads the
    // texts as they are now.
    second->SetValue(wxT("e"));
    ASSERT_EQ(other->GetItemCount(), 3);
    EXPECT_EQ(other->GetRowKey(0), amber);
    other->UpdateList();
    EXPECT_EQ(other->GetRowKey(2), amber);  // now sorted after Pale Ale
}

// A cell is given its text up to the character that passes its column's width and one more: the
// toolkit still finds it too wide and draws its ellipsis, measuring a few characters instead of a
// thousand. A text that fits is given whole. Widths are the list font's own: a run of narrow "i"
// goes further into the 160 px name column than one of wide "W".
TEST_F(VSearchCtrlTest, ACellIsGivenNoMoreTextThanItsColumnCouldShow)
{
    const struct
    {
        wxString name;
        bool whole;  // fits the column
    } cases[] = {{wxT("A ") + wxString(wxT('x'), 1200), false},
                 {wxT("B ") + wxString(wxT('i'), 1200), false},
                 {wxT("C ") + wxString(wxT('W'), 1200), false},
                 {wxT("D\n") + wxString(wxT('m'), 300), false},
                 {wxT("E"), true},
                 {wxT("Fit Ale"), true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name.Left(1));
        const int key = t.Add(c.name.wc_str(), wxT("Long"), 1.040);
        list->UpdateList();
        const int width = list->GetColumnWidth(0);
        ASSERT_EQ(width, 160);
        int row = 0;
        while (row < list->GetItemCount() && list->GetRowKey(row) != key)
            ++row;
        ASSERT_LT(row, list->GetItemCount());
        const wxString given = list->GetItemText(row, 0);
        if (c.whole)
            EXPECT_EQ(given, c.name);
        else
        {
            ASSERT_TRUE(c.name.StartsWith(given)) << given;
            ASSERT_GE(given.length(), 3u);
            // Without its last character the text still passes the column: the toolkit cuts it.
            wxString drawn = given.Left(given.length() - 1);
            drawn.Replace(wxT("\n"), wxT(" "));  // as the toolkit draws a line break
            EXPECT_GT(list->GetTextExtent(drawn).GetWidth(), width) << given;
            // Without one more it fits: nothing the column could not show is given.
            drawn.RemoveLast();
            EXPECT_LE(list->GetTextExtent(drawn).GetWidth(), width) << given;
        }
        t.table.TUnlinkId(key);
        QData(&t.db, key).Free();
    }
}

// Counts the records a list's filtering looks at (a filter in front of the search's, passing all).
static bool VSearchCountsLooks(QData&, void* looks)
{
    ++*static_cast<int*>(looks);
    return true;
}

// Counts the records it looks at, as VSearchCountsLooks, and refuses Bock.
static bool VSearchCountsLooksButBock(QData& record, void* looks)
{
    return VSearchCountsLooks(record, looks) && record.GetString(BEER_NAME) != wxT("Bock");
}

TEST_F(VSearchCtrlTest, AGrowingTextLooksOnlyAtTheRowsKeptAndAnyOtherChangeAtEveryRecord)
{
    t.Add(wxT("Brown Ale"), wxT("Southern Brown"), 1.050);
    t.Add(wxT("Robust Porter"), wxT("Porter"), 1.060);
    int looks = 0;
    list->PushFilter(new QFilter(VSearchCountsLooks, &looks));
    // Six records; each text after the first is typed over the one before it. A text that holds
    // the former one looks at the former rows only; any other looks at all six again.
    const struct
    {
        const wchar_t* typed;
        std::set<wxString> shown;
        int looked;
    } cases[] = {
        {wxT("p"), {wxT("Pale Ale"), wxT("Amber"), wxT("Robust Porter")}, 6},
        {wxT("pa"), {wxT("Pale Ale"), wxT("Amber")}, 3},
        {wxT("PAL"), {wxT("Pale Ale"), wxT("Amber")}, 2},
        {wxT("pale a"), {wxT("Pale Ale")}, 2},
        {wxT("ale"), {wxT("Pale Ale"), wxT("Amber"), wxT("Brown Ale")}, 6},  // not grown: all
        {wxT("ale"), {wxT("Pale Ale"), wxT("Amber"), wxT("Brown Ale")}, 0},  // the same: none
        {wxT("po"), {wxT("Robust Porter")}, 6},                              // changed: all again
        {wxT("r po"), {}, 1},                      // holds "po": its one row
        {wxT("t po"), {wxT("Robust Porter")}, 6},  // does not hold "r po"
        {wxT(""),
         {wxT("Pale Ale"), wxT("Amber"), wxT("Stout"), wxT("Bock"), wxT("Brown Ale"),
          wxT("Robust Porter")},
         6},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        looks = 0;
        box->SetValue(c.typed);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(looks, c.looked);
    }
}

// A list made with its folder table and a filter in place, as a tab opens, looks at each record
// once; attaching an empty box looks at none again (it passes every record), a box that already
// holds text filters the rows once more. The counting filter stands behind the box's, so it sees
// only the records the box passes.
TEST_F(VSearchCtrlTest, AListMadeWithItsFoldersAndABoxLooksAtEachRecordOnce)
{
    QData folders(&t.db, t.db.NewTable(FOLDER_TABLE, QData::FOLDER_TYPE, wxT("Folders"),
                                       /*ownData=*/true, 8));
    std::vector<int> folderKeys;  // Ales, Lagers: by name, before the beers
    for (const wchar_t* name : {wxT("Lagers"), wxT("Ales")})
    {
        QData folder(t.db, *t.folder);
        folder.SetString(F_TNAME, name);
        folders.TAdd(folder.GetId());
        folderKeys.insert(folderKeys.begin(), folder.GetId());
    }
    const int pale = list->GetRowKey(2), amber = list->GetRowKey(0);  // Amber, Bock, Pale Ale
    const int stout = list->GetRowKey(3);
    ASSERT_EQ(QData(&t.db, pale).GetString(BEER_NAME), wxT("Pale Ale"));
    const struct
    {
        const wchar_t* typed;  // in the box before it is attached
        int looked;            // by the counting filter while the box is attached
        std::vector<int> rows;
    } cases[] = {
        {wxT(""), 0, {folderKeys[0], folderKeys[1], amber, pale, stout}},
        {wxT("pale"), 2, {amber, pale}},  // American Pale and Pale Ale pass the box
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        int looks = 0;
        VListCtrl* made = new VListCtrl(t.table, t.columns, frame, wxID_ANY, wxDefaultPosition,
                                        wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL,
                                        new QFilter(VSearchCountsLooksButBock, &looks),
                                        wxDefaultValidator, wxListCtrlNameStr, folders.GetId());
        EXPECT_EQ(looks, 6);  // four beers and two folders, once
        VSearchCtrl* attached = new VSearchCtrl(frame, wxID_ANY, c.typed);
        looks = 0;
        attached->SetupSearchFilter(made);
        EXPECT_EQ(looks, c.looked);
        std::vector<int> rows;
        for (int row = 0; row < made->GetItemCount(); ++row)
            rows.push_back(made->GetRowKey(row));
        EXPECT_EQ(rows, c.rows);
        attached->Destroy();  // takes its filter out of the list first
        made->Destroy();
    }
    folders.Free();
}

TEST_F(VSearchCtrlTest, AKeyThatKeepsTheRowsRedrawsAndSelectsNothingNew)
{
    int selections = 0;
    list->Bind(wxEVT_LIST_ITEM_SELECTED, [&](wxListEvent&) { ++selections; });
    box->SetValue(wxT("p"));  // "Pale Ale" and "Amber" (American Pale): the first chosen
    ASSERT_TRUE(list->IsFirstRowSelectedAlone());
    // The rows of "p" are those of "pa", of "pal" and "pale": no rows to make, nothing to
    // select; but a selection the brewer moved goes back to the first row as on any key.
    const struct
    {
        const wchar_t* typed;
        int moveTo;    // the row selected before the key
        int selected;  // selection events of the key
    } cases[] = {
        {wxT("pa"), 0, 0},
        {wxT("pal"), 1, 1},
        {wxT("pale"), 0, 0},
        {wxT("pale a"), 0, 1},  // fewer rows: the first chosen again
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        list->SelectItem(c.moveTo, /*exclusive=*/true);
        selections = 0;
        EXPECT_EQ(list->UpdateFilteredList(), false);  // nothing changed since the last key
        box->SetValue(c.typed);
        EXPECT_EQ(selections, c.selected);
        EXPECT_TRUE(list->IsFirstRowSelectedAlone());
    }
}

TEST_F(VSearchCtrlTest, ARecordFreedWhileListedIsNeverReadAgain)
{
    box->SetValue(wxT("a"));
    ASSERT_EQ(Shown(), (std::set<wxString>{wxT("Pale Ale"), wxT("Amber"), wxT("Bock")}));
    // Freed but still on the table: its block is gone, and with it any handle kept on it.
    const int amber = list->GetRowKey(0);  // sorted by name
    ASSERT_EQ(QData(&t.db, amber).GetString(BEER_NAME), wxT("Amber"));
    QData(&t.db, amber).Free();
    box->SetValue(wxT("al"));  // grown: only the rows kept
    EXPECT_EQ(Shown(), (std::set<wxString>{wxT("Pale Ale")}));
    box->SetValue(wxT("e"));  // every record again
    EXPECT_EQ(Shown(), (std::set<wxString>{wxT("Pale Ale"), wxT("Bock")}));
    t.table.TUnlinkId(amber);
}
