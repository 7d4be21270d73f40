// Tests of the virtual list on real windows: rows through filters and folders, cells, header-click
// sorting, selection by row and key across rebuilds, menus, tooltips, the wheel inside a scrolled
// panel and dropped files; a timing of 20,000 records and a picture of a sorted list.
#include "VListCtrl.h"

#include "ControlTestSupport.h"
#include "ListTestTable.h"
#include "QDocument.h"
#include "QFilter.h"
#include "QVResIds.h"
#include "QVResourceFiles.h"
#include "VResImages.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/stopwatch.h>
#include <wx/tooltip.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

class VListCtrlTest : public ::testing::Test
{
protected:
    ListTestTable t;
    wxFrame* frame =
        new wxFrame(nullptr, wxID_ANY, wxT("List"), wxDefaultPosition, wxSize(700, 400));

    ~VListCtrlTest() override
    {
        frame->DestroyChildren();  // now, while the database still stands
        frame->Destroy();
    }

    VListCtrl* MakeList(QFilter* filter = nullptr)
    {
        return new VListCtrl(t.table, t.columns, frame, 98, wxDefaultPosition, wxSize(600, 300),
                             wxLC_REPORT | wxLC_VIRTUAL, filter);
    }

    static std::vector<wxString> Names(VListCtrl* list)
    {
        std::vector<wxString> names;
        for (int row = 0; row < list->GetItemCount(); ++row)
            names.push_back(list->GetItemText(row, 0));
        return names;
    }

    static void ClickHeader(VListCtrl* list, int column)
    {
        wxListEvent click(wxEVT_LIST_COL_CLICK, list->GetId());
        click.SetEventObject(list);
        click.m_col = column;
        list->GetEventHandler()->ProcessEvent(click);
    }

    // The column whose header shows the sort: its arrow picture, or the header's own sort mark
    // when no pictures were loaded (an earlier test of the program may have loaded them).
    static int SortMarkColumn(VListCtrl* list)
    {
        for (int column = 0; column < list->GetColumnCount(); ++column)
        {
            wxListItem header;
            header.SetMask(wxLIST_MASK_IMAGE);
            if (list->GetColumn(column, header) && header.GetImage() >= 0)
                return column;
        }
        return list->GetSortIndicator();
    }

    void AddBeers()
    {
        t.Add(wxT("Stout"), wxT("Irish Dry Stout"), 1.042);
        t.Add(wxT("Pale Ale"), wxT("English Bitter"), 1.048);
        t.Add(wxT("Bock"), wxT("German Bock"), 1.066);
        t.Add(wxT("Amber"), wxT("American Pale"), 1.055);
    }
};

static bool ListTestRejectsBock(QData& record, void*)
{
    return record.GetString(BEER_NAME) != wxT("Bock");
}

TEST_F(VListCtrlTest, RowsAreSortedKeysOfTheTable)
{
    AddBeers();
    VListCtrl* list = MakeList();
    EXPECT_EQ(Names(list),
              (std::vector<wxString>{wxT("Amber"), wxT("Bock"), wxT("Pale Ale"), wxT("Stout")}));
    EXPECT_EQ(list->GetItemText(0, 1), wxT("American Pale"));
    EXPECT_EQ(list->GetItemText(0, 2), wxT("1.055"));  // three decimals, no unit
    EXPECT_EQ(list->GetColumnCount(), 3);
    EXPECT_EQ(list->GetColumnWidth(0), 160);  // 20 characters of 8 pixels
    EXPECT_EQ(t.table.TGetSize(), 4);         // the source is never reordered

    list->EnableSort(false);  // source order
    EXPECT_EQ(Names(list),
              (std::vector<wxString>{wxT("Stout"), wxT("Pale Ale"), wxT("Bock"), wxT("Amber")}));
}

TEST_F(VListCtrlTest, FiltersAndFolders)
{
    AddBeers();
    VListCtrl* list = MakeList(new QFilter(ListTestRejectsBock, nullptr));
    EXPECT_EQ(list->GetItemCount(), 3);

    // The folder table's records follow the source's; sorted, folders come first.
    QData folders(&t.db, t.db.NewTable(FOLDER_TABLE, QData::FOLDER_TYPE, wxT("Folders"),
                                       /*ownData=*/true, 8));
    for (const wchar_t* name : {wxT("Lagers"), wxT("Ales")})
    {
        QData folder(t.db, *t.folder);
        folder.SetString(F_TNAME, name);
        folders.TAdd(folder.GetId());
    }
    list->SetFolderTableId(folders.GetId());
    EXPECT_EQ(list->GetItemCount(), 3);  // setting it does not rebuild
    list->UpdateList();
    ASSERT_EQ(list->GetItemCount(), 5);
    EXPECT_EQ(QData(&t.db, list->GetRowKey(0)).GetString(F_TNAME), wxT("Ales"));
    EXPECT_EQ(QData(&t.db, list->GetRowKey(1)).GetString(F_TNAME), wxT("Lagers"));
    list->EnableSort(false);
    EXPECT_EQ(QData(&t.db, list->GetRowKey(3)).GetString(F_TNAME), wxT("Lagers"));

    // PopFilter hands the head back; with no filter every record is listed.
    QFilter* head = list->PopFilter(/*update=*/false);
    EXPECT_EQ(head, nullptr);  // the new head: none
    list->UpdateList();
    EXPECT_EQ(list->GetItemCount(), 6);

    // An empty source with a folder table lists only the folders.
    t.table.TEmpty(/*unlink=*/false);
    list->EnableSort(true);
    EXPECT_EQ(list->GetItemCount(), 2);
    list->SetFolderTableId(0);
    folders.Free();
    list->UpdateList();
    EXPECT_EQ(list->GetItemCount(), 0);
}

TEST_F(VListCtrlTest, ASourceTableThatIsGoneLeavesTheRows)
{
    AddBeers();
    QData other(&t.db, t.db.NewTable(BEER_TABLE + 1, BEER_TYPE, wxT("Other"), true, 8));
    QData beer(&t.db, t.Add(wxT("Porter"), wxT("Porter"), 1.050));
    t.table.TUnlinkId(beer.GetId());
    other.TAdd(beer.GetId());
    VListCtrl* list = new VListCtrl(other, t.columns, frame, 99);
    EXPECT_EQ(list->GetItemCount(), 1);
    other.Free();
    list->UpdateList();
    EXPECT_EQ(list->GetItemCount(), 1);           // as it was
    EXPECT_EQ(list->GetItemText(0, 0), wxT(""));  // but the record is gone: empty cells
    list->SelectItem(0, true);
    wxArrayInt keys;
    EXPECT_FALSE(list->GetSelectedItems(keys));
    EXPECT_NE(list->GetFirstSelectedKey(), 0);
}

TEST_F(VListCtrlTest, HeaderClicksSortAndReverse)
{
    AddBeers();
    VListCtrl* list = MakeList();
    ClickHeader(list, 2);  // by gravity, ascending
    EXPECT_EQ(Names(list),
              (std::vector<wxString>{wxT("Stout"), wxT("Pale Ale"), wxT("Amber"), wxT("Bock")}));
    EXPECT_EQ(SortMarkColumn(list), 2);
    ClickHeader(list, 2);  // reversed
    EXPECT_EQ(list->GetItemText(0, 0), wxT("Bock"));
    EXPECT_FALSE(t.columns.IsSortNormal());
    ClickHeader(list, 2);  // twice restores the first direction
    EXPECT_EQ(list->GetItemText(0, 0), wxT("Stout"));
    EXPECT_TRUE(t.columns.IsSortNormal());

    ClickHeader(list, 0);
    ClickHeader(list, 0);  // name descending
    ClickHeader(list, 1);  // style keeps its own (ascending) direction
    EXPECT_EQ(list->GetItemText(0, 1), wxT("American Pale"));
    ClickHeader(list, 0);  // and the name its stored descending one
    EXPECT_EQ(list->GetItemText(0, 0), wxT("Stout"));
    ClickHeader(list, 7);  // outside the set: nothing
    EXPECT_EQ(t.columns.m_sortCol, 0);

    list->EnableSort(false);
    ClickHeader(list, 1);
    EXPECT_EQ(t.columns.m_sortCol, 0);
}

TEST_F(VListCtrlTest, SelectionByRowAndKey)
{
    AddBeers();
    VListCtrl* list = MakeList();
    EXPECT_EQ(list->GetFirstSelectedKey(), 0);
    EXPECT_EQ(list->GetFirstSelectedIndex(), -1);
    const struct
    {
        int row;
        long selected;  // expected first selected row
    } cases[] = {{-1, 0}, {2, 2}, {4, 3}, {99, 3}, {0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row);
        list->SelectItem(c.row, /*exclusive=*/true);
        EXPECT_EQ(list->GetFirstSelectedIndex(), c.selected);
        EXPECT_EQ(list->GetNSelected(), 1);
    }
    list->SelectItem(2, /*exclusive=*/false);
    EXPECT_EQ(list->GetNSelected(), 2);
    EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), 2);  // focus on last

    int bock = list->GetRowKey(1);
    list->SelectKey(4242, /*exclusive=*/false);  // not listed: nothing changes
    EXPECT_EQ(list->GetNSelected(), 2);
    list->SelectKey(bock, /*exclusive=*/true);
    EXPECT_EQ(list->GetFirstSelectedKey(), bock);
    EXPECT_EQ(list->GetNSelected(), 1);
    list->SelectKey(4242, /*exclusive=*/true);  // not listed: clears the selection
    EXPECT_EQ(list->GetNSelected(), 0);

    list->SelectAll();
    wxArrayInt keys;
    EXPECT_TRUE(list->GetSelectedItems(keys));
    EXPECT_EQ(keys.GetCount(), 4u);
    QData chosen(&t.db, t.db.NewTable(7, BEER_TYPE, wxT("Chosen"), /*ownData=*/false, 8));
    EXPECT_TRUE(list->GetSelectedItems(chosen));
    EXPECT_EQ(chosen.TGetSize(), 4);
    list->DeSelectAll();
    EXPECT_FALSE(list->GetSelectedItems(chosen));
    EXPECT_EQ(chosen.TGetSize(), 0);
    chosen.Free();
    EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), -1);
}

// Selecting every row tells the window above it, as a click on a row does: the frame counts the
// selection in its status bar from that event ("1 item selected" stayed after Ctrl+A).
TEST_F(VListCtrlTest, SelectingAllRowsIsReportedOnce)
{
    AddBeers();
    VListCtrl* list = MakeList();
    std::vector<long> reported;  // the row of each selection event that reached the frame
    frame->Bind(wxEVT_LIST_ITEM_SELECTED,
                [&](wxListEvent& e) { reported.push_back(e.GetIndex()); });
    list->SelectAll();
    EXPECT_EQ(list->GetNSelected(), 4);
    EXPECT_EQ(reported, std::vector<long>{0});  // no row had the focus: the first
    list->SelectItem(2, /*exclusive=*/true);    // the focus on the third row
    reported.clear();
    list->SelectAll();
    EXPECT_EQ(reported, std::vector<long>{2});
    // An empty list has nothing to select and nothing to report.
    t.table.TEmpty(/*unlink=*/false);
    list->UpdateList();
    reported.clear();
    list->SelectAll();
    EXPECT_TRUE(reported.empty());
}

TEST_F(VListCtrlTest, RebuildKeepsSelectionOfRecordsStillListed)
{
    AddBeers();
    VListCtrl* list = MakeList();
    int bock = list->GetRowKey(1), stout = list->GetRowKey(3);
    list->SelectKey(bock, /*exclusive=*/false);
    list->SelectKey(stout, /*exclusive=*/false);
    list->PushFilter(new QFilter(ListTestRejectsBock, nullptr));  // rebuilds without selections
    list->SelectKey(stout, /*exclusive=*/true);
    list->SelectKey(list->GetRowKey(0), /*exclusive=*/false);
    QData(&t.db, stout).SetString(BEER_NAME, wxT("Bock"));  // the filter now rejects it
    list->UpdateListWithSelections();
    wxArrayInt keys;
    list->GetSelectedItems(keys);
    ASSERT_EQ(keys.GetCount(), 1u);
    EXPECT_EQ(QData(&t.db, keys[0]).GetString(BEER_NAME), wxT("Amber"));
    EXPECT_EQ(list->GetItemCount(), 2);
}

// A filter over the list's kept texts (the list is its data), as a search box filters: the rows
// whose shown texts hold a "t".
static bool ListTestShowsAT(QData& record, void* list)
{
    return static_cast<VListCtrl*>(list)->ShownTextHolds(record, wxT("t"));
}

// Records leave the source (as a search's results narrow) and the list drops them from its kept
// order: rows, their order (ties of the sort in the source's order) and the selected records
// still listed are those of a list built anew over the same table. A source that gained or
// reordered records is built anew.
TEST_F(VListCtrlTest, RowsAfterRemovalsAreAFreshListsRows)
{
    const int dry = t.Add(wxT("Stout"), wxT("Irish Dry Stout"), 1.042);
    const int pale = t.Add(wxT("Pale Ale"), wxT("English Bitter"), 1.048);
    const int milk = t.Add(wxT("Stout"), wxT("Milk Stout"), 1.050);
    t.Add(wxT("Bock"), wxT("German Bock"), 1.066);
    t.Add(wxT("Stout"), wxT("Oatmeal Stout"), 1.048);
    const int amber = t.Add(wxT("Amber"), wxT("American Pale"), 1.055);
    t.Add(wxT("Altbier"), wxT("Dusseldorf Alt"), 1.048);
    auto makeList = [&]
    {
        VListCtrl* list = MakeList();
        list->KeepSearchTexts(true);
        list->PushFilter(new QFilter(ListTestShowsAT, list));
        return list;
    };
    auto rows = [](VListCtrl* list)
    {
        std::vector<int> keys;
        for (int row = 0; row < list->GetItemCount(); ++row)
            keys.push_back(list->GetRowKey(row));
        return keys;
    };
    VListCtrl* list = makeList();
    // Shown with a "t": the three stouts in the source's order, Pale Ale (Bitter), Altbier.
    ASSERT_EQ(list->GetItemCount(), 5);
    const struct
    {
        const char* change;
        std::function<void()> make;
    } steps[] = {
        {"two leave, one of the stouts",
         [&]
         {
             t.table.TUnlinkId(milk);
             t.table.TUnlinkId(pale);
         }},
        {"none leaves", {}},
        {"one comes", [&] { t.table.TAdd(milk); }},
        {"two alike change places",
         [&]
         {
             t.table.TUnlinkId(dry);
             t.table.TAdd(dry);
         }},
        {"a row the filter hid leaves", [&] { t.table.TUnlinkId(amber); }},
        {"the first row leaves", [&] { t.table.TUnlinkId(list->GetRowKey(0)); }},
        {"all leave", [&] { t.table.TEmpty(/*unlink=*/true); }},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.change);
        // Every other row selected; those still listed stay selected.
        list->DeSelectAll();
        for (int row = 0; row < list->GetItemCount(); row += 2)
            list->SelectItem(row, /*exclusive=*/false);
        wxArrayInt selected;
        list->GetSelectedItems(selected);
        if (step.make)
            step.make();
        list->UpdateListAfterRemovals();
        VListCtrl* fresh = makeList();
        EXPECT_EQ(rows(list), rows(fresh));
        std::vector<int> stillSelected;
        for (int key : selected)
            if (t.table.TIdToIndex(key) >= 0)
                stillSelected.push_back(key);
        wxArrayInt now;
        list->GetSelectedItems(now);
        std::vector<int> nowSelected(now.begin(), now.end());
        std::sort(stillSelected.begin(), stillSelected.end());
        std::sort(nowSelected.begin(), nowSelected.end());
        EXPECT_EQ(nowSelected, stillSelected);
        fresh->Destroy();
    }
}

// A list over a part of a wider table (a search's results among all recipes) cuts that table's
// order, sorted once on an idle turn, to the records its source lists: the rows after each change
// are those a list built anew shows, ties in the source's order, also when the source lists
// records out of the wider table's order or a value changed before the next UpdateList.
TEST_F(VListCtrlTest, RowsWithinTheOrderTableAreAFreshListsRows)
{
    const int dry = t.Add(wxT("Stout"), wxT("Irish Dry Stout"), 1.042);
    const int pale = t.Add(wxT("Pale Ale"), wxT("English Bitter"), 1.048);
    const int milk = t.Add(wxT("Stout"), wxT("Milk Stout"), 1.050);
    const int bock = t.Add(wxT("Bock"), wxT("German Bock"), 1.066);
    const int oat = t.Add(wxT("Stout"), wxT("Oatmeal Stout"), 1.048);
    const int amber = t.Add(wxT("Amber"), wxT("American Pale"), 1.055);
    QData shown(&t.db,
                t.db.NewTable(BEER_TABLE + 1, BEER_TYPE, wxT("Shown"), /*ownData=*/false, 16));
    VListCtrl* list = new VListCtrl(shown, t.columns, frame, 98);
    list->SetOrderTableId(t.table.GetId());
    PumpFor(20);  // the idle turn that sorts the wider table
    auto rows = [](VListCtrl* of)
    {
        std::vector<int> keys;
        for (int row = 0; row < of->GetItemCount(); ++row)
            keys.push_back(of->GetRowKey(row));
        return keys;
    };
    const struct
    {
        const char* change;
        std::vector<int> listed;
        std::function<void()> before;  // a change before the source is filled; may be empty
    } steps[] = {
        {"all", {dry, pale, milk, bock, oat, amber}, {}},
        {"the stouts, alike by name", {dry, milk, oat}, {}},
        {"none", {}, {}},
        {"some", {pale, bock, amber}, {}},
        {"out of the wider table's order", {oat, dry, milk}, {}},
        {"after a rename and its rebuild",
         {dry, pale, bock, amber},
         [&]
         {
             QData(&t.db, bock).SetString(BEER_NAME, wxT("Zwickel"));
             list->UpdateList();
             PumpFor(20);
         }},
        {"a record the wider table lacks", {dry, shown.GetDb()->New(BEER_TYPE)}, {}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.change);
        if (step.before)
            step.before();
        shown.TEmpty(/*unlink=*/true);
        for (int key : step.listed)
            shown.TAdd(key);
        list->UpdateListWithinOrderTable();
        VListCtrl* fresh = new VListCtrl(shown, t.columns, frame, 99);
        EXPECT_EQ(rows(list), rows(fresh));
        EXPECT_EQ(rows(list).size(), step.listed.size());
        fresh->Destroy();
    }
    shown.TEmpty(/*unlink=*/true);
    shown.Free();
}

TEST_F(VListCtrlTest, ColumnWidthsFollowDraggedEdges)
{
    VListCtrl* list = MakeList();
    const struct
    {
        int width, stored;
    } cases[] = {{120, 120}, {0, 120}};  // a column dragged to nothing keeps its width
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        list->SetColumnWidth(1, c.width);
        wxListEvent drag(wxEVT_LIST_COL_END_DRAG, list->GetId());
        drag.SetEventObject(list);
        drag.m_col = 1;
        list->GetEventHandler()->ProcessEvent(drag);
        EXPECT_EQ(t.columns.GetWidth(1), c.stored);
    }
}

TEST_F(VListCtrlTest, RightClickOnEmptySpaceClearsTheSelection)
{
    AddBeers();
    VListCtrl* list = MakeList();
    frame->Show();
    wxYield();
    list->SelectItem(1, true);
    wxMouseEvent below(wxEVT_RIGHT_DOWN);
    below.SetPosition(wxPoint(5, 280));  // under the last row
    below.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(below);
    EXPECT_EQ(list->GetNSelected(), 1);  // item menus off: nothing happens
    list->EnableRightMenu(true);
    list->GetEventHandler()->ProcessEvent(below);  // no menu to show, but the selection goes
    EXPECT_EQ(list->GetNSelected(), 0);
}

TEST_F(VListCtrlTest, RowTooltipsFollowTheMouse)
{
    t.Add(wxT("Stout"), wxT("Irish Dry Stout"), 1.042, wxT("Roasty and dry"));
    VListCtrl* list = MakeList();
    frame->Show();
    wxYield();
    int flags = 0, y = 0;
    while (y < 100 && list->HitTest(wxPoint(10, y), flags) != 0)
        ++y;
    ASSERT_LT(y, 100) << "no point on the first row";
    auto move = [list](int x, int yy)
    {
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(wxPoint(x, yy));
        motion.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(motion);
    };
    move(10, y);
    ASSERT_NE(list->GetToolTip(), nullptr);
    EXPECT_EQ(list->GetToolTipText(), wxT("Roasty and dry"));
    move(10, 250);  // off the row: the tip goes
    EXPECT_EQ(list->GetToolTip(), nullptr);
    VListCtrl::_pop_list = false;
    move(10, 250);
    move(10, y);
    EXPECT_EQ(list->GetToolTip(), nullptr);
    VListCtrl::_pop_list = true;
}

TEST_F(VListCtrlTest, WheelAtTheEndScrollsTheEnclosingPanel)
{
    AddBeers();
    wxScrolledWindow* panel = new wxScrolledWindow(frame);
    VListCtrl* list =
        new VListCtrl(t.table, t.columns, panel, 98, wxDefaultPosition, wxSize(600, 300));
    int reached = 0;
    panel->Bind(wxEVT_MOUSEWHEEL, [&reached](wxMouseEvent&) { ++reached; });
    auto turn = [list](int rotation)
    {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_wheelRotation = rotation;
        wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        wheel.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(wheel);
    };
    turn(120);  // up, at the top already
    EXPECT_EQ(reached, 1);
    turn(-120);  // down, but every row fits
    EXPECT_EQ(reached, 2);
    turn(0);  // no turn: stays in the list
    EXPECT_EQ(reached, 2);
}

namespace
{
// The application's document opens a dropped file in a tab; this one notes what it is asked.
class ListTestDocument : public QDocument
{
public:
    void OpenFileInTab(wxString& path, bool progress, bool backupTab) override
    {
        m_opened.push_back(path);
        EXPECT_TRUE(progress);
        EXPECT_FALSE(backupTab);
    }
    std::vector<wxString> m_opened;
};
}  // namespace

TEST_F(VListCtrlTest, DroppedFilesGoToTheDocument)
{
    VListCtrl* list = MakeList();
    wxString files[] = {wxT("/tmp/a.qvmx"), wxT("/tmp/b.xml")};
    wxDropFilesEvent drop(wxEVT_DROP_FILES, 2, new wxString[2]{files[0], files[1]});
    list->GetEventHandler()->ProcessEvent(drop);  // the database has no document: ignored
    ListTestDocument document;
    t.db.SetDocument(&document);
    list->GetEventHandler()->ProcessEvent(drop);
    EXPECT_EQ(document.m_opened, (std::vector<wxString>{files[0], files[1]}));
    t.db.SetDocument(nullptr);
}

TEST_F(VListCtrlTest, MenusAreOwned)
{
    int blocks = t.db.GetBlockCount();
    VListCtrl* list = MakeList();
    list->SetPopupMenu(new wxMenu);  // deleted with the list (the sanitizer watches)
    VListCtrl::SetGlobalPopupMenu(new wxMenu);
    VListCtrl::SetGlobalColMenu(new wxMenu);
    VListCtrl::FreeGlobalMenus();
    VListCtrl::FreeGlobalMenus();  // a second call finds nothing to free
    list->Destroy();
    EXPECT_EQ(t.db.GetBlockCount(), blocks);  // the rows table went with the list
}

TEST_F(VListCtrlTest, IconsAndArrowsFromTheResources)
{
    // A store whose pictures are, in load order, 0 the "Up" arrow, 1 the "Down" arrow and 2 the
    // beer's icon.
    QVInstalledResources resources({{"Menu", M_UP, "M_UP", "Up", "Up"},
                                    {"Menu", M_DOWN, "M_DOWN", "Down", "Down"},
                                    {"Menu", 500, "M_BEER", "Beer", "Recipes"}});
    ASSERT_TRUE(resources.IsOk());
    ASSERT_EQ(VResImages::GetIconBundles().size(), 3u);
    AddBeers();
    t.beer->SetIconId(500);
    VListCtrl* list = MakeList();
    wxListItem row;
    row.SetId(0);
    row.SetMask(wxLIST_MASK_IMAGE);
    ASSERT_TRUE(list->GetItem(row));
    EXPECT_EQ(row.GetImage(), 2);  // the record type's icon

    wxListItem header;
    header.SetMask(wxLIST_MASK_IMAGE | wxLIST_MASK_TEXT);
    list->GetColumn(0, header);
    EXPECT_EQ(header.GetImage(), 0);  // sorted ascending: the up arrow
    ClickHeader(list, 0);
    list->GetColumn(0, header);
    EXPECT_EQ(header.GetImage(), 1);  // descending: the down arrow
    ClickHeader(list, 1);
    list->GetColumn(0, header);
    EXPECT_EQ(header.GetImage(), -1);  // no longer the sort column
}

// ---------------------------------------------------------------------------------------------
// Many records

namespace
{
const wchar_t* const listTestStyles[] = {wxT("American Pale"), wxT("Irish Stout"),
                                         wxT("German Pils"),   wxT("Belgian Dubbel"),
                                         wxT("English IPA"),   wxT("Czech Lager")};

void ListTestFill(ListTestTable& t, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // A spread of names and gravities that is neither sorted nor reversed.
        int mixed = (i * 7919) % count;
        t.Add(wxString::Format(wxT("Beer %05d"), mixed).wc_str(), listTestStyles[i % 6],
              1.030 + (mixed % 70) / 1000.0);
    }
}
}  // namespace

TEST_F(VListCtrlTest, TwentyThousandRecordsFillSortAndRefillWithEverythingSelected)
{
    ListTestFill(t, 20000);
    wxStopWatch watch;
    VListCtrl* list = MakeList();
    long fill = watch.Time();
    ASSERT_EQ(list->GetItemCount(), 20000);
    EXPECT_EQ(list->GetItemText(0, 0), wxT("Beer 00000"));

    watch.Start();
    ClickHeader(list, 2);  // by gravity
    long sortGravity = watch.Time();
    watch.Start();
    ClickHeader(list, 1);  // by style, ties by name
    long sortStyle = watch.Time();
    EXPECT_EQ(list->GetItemText(0, 1), wxT("American Pale"));

    watch.Start();
    list->UpdateListWithSelections();
    long refill = watch.Time();

    list->SelectAll();
    watch.Start();
    list->UpdateListWithSelections();
    long refillSelected = watch.Time();
    EXPECT_EQ(list->GetNSelected(), 20000);

    // Times are printed for a reader of the log, never asserted: a shared or slow machine must
    // not fail the test. The disabled benchmarks measure speed in an optimised build.
    printf("[ timing   ] 20000 records: fill %ld ms, sort by gravity %ld ms, by style %ld ms, "
           "refill %ld ms, refill with all selected %ld ms\n",
           fill, sortGravity, sortStyle, refill, refillSelected);
}

TEST_F(VListCtrlTest, PictureOfASortedList)
{
    ListTestFill(t, 3000);
    VListCtrl* list = nullptr;
    {
        // Header names as the resource store gives them.
        QVInstalledResources resources(
            {{"Field", BEER_NAME, "F_NAME", "", "", 0, "Name"},
             {"Field", BEER_STYLE, "F_STYLE", "", "", 0, "Style"},
             {"Field", BEER_GRAVITY, "F_GRAVITY", "", "", 0, "Gravity"}});
        ASSERT_TRUE(resources.IsOk());
        list = MakeList();
    }
    wxListItem header;
    header.SetMask(wxLIST_MASK_TEXT);
    ASSERT_TRUE(list->GetColumn(1, header));
    EXPECT_EQ(header.GetText(), wxT("Style"));
    list->SetSize(frame->GetClientSize());
    ClickHeader(list, 2);
    ClickHeader(list, 2);  // gravity, heaviest first
    list->SelectItem(2, true);
    frame->Show();
    frame->Raise();
    EXPECT_EQ(list->GetItemText(0, 2), wxT("1.099"));
    wxImage picture = GrabWhenDrawn(frame, HasDarkPixel);
    EXPECT_TRUE(HasDarkPixel(picture));  // the rows' text was drawn
    EXPECT_TRUE(wxFileExists(SaveScreenshot(picture, wxT("list-sorted-by-gravity"))));
}
