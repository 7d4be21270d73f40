// Tests of launching the brewing tools from the shell with the tools' own record types: the first
// launch stores the tool's record with its defaults off the undo stack, a tool already open is
// raised, Shift opens a second view on the same record, every tool opens from its command, a
// close keeps the inputs (the view closed last decides), and the hop ageing tool takes a hop.
#include "ShellTestWorld.h"

#include "ControlTestSupport.h"
#include "QData.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "VListCtrl.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VView.h"

#include <wx/app.h>
#include <wx/textctrl.h>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
class QVToolLaunchTest : public testing::Test
{
protected:
    ShellWorld world;
    // The real tools and hops in place of the world's test types, before the document declares
    // its types.
    bool registered = [this]
    {
        world.StandIns() = [](QDb& db)
        {
            ShellTestTypes::Grain(db);
            ShellTestTypes::Misc(db);
            ShellTestTypes::Recipes(db);
        };
        return true;
    }();
    QVDocument& doc = world.Document();
    QVFrame& frame = world.Frame();

    // Types `text` into the field's box; the panel has not read it yet.
    static void Type(VPanel* panel, int fieldId, const wxString& text)
    {
        wxTextCtrl* box = dynamic_cast<wxTextCtrl*>(panel->FindWindow(fieldId));
        ASSERT_NE(box, nullptr) << fieldId;
        box->ChangeValue(text);
    }
    bool Close(VView* view)
    {
        return doc.DoCloseCurTab(M_CLOSE, view, doc.GetNotebook(), /*force=*/false);
    }

    // What a hop chooser showed: its title, and whether it offered the cloud and the inventory.
    struct ChooserSeen
    {
        wxString title;
        bool bothSources = false;
    };
    // Clicks `command` on the panel while the hop chooser it opens answers `answer` with `hopId`
    // selected.
    static ChooserSeen ChooseHopThrough(VPanel* panel, int command, int hopId, int answer)
    {
        ChooserSeen seen;
        wxTheApp->CallAfter(
            [&seen, hopId, answer]
            {
                VPanel* chooser = VPanel::GetOpenChooserDialog();
                ASSERT_NE(chooser, nullptr);
                seen.title = wxGetTopLevelParent(chooser)->GetLabel();
                seen.bothSources = chooser->FindWindow(VID_CHOOSER_CLOUD) &&
                                   chooser->FindWindow(VID_CHOOSER_INVENTORY);
                if (chooser->GetChooserList())
                    chooser->GetChooserList()->SelectKey(hopId, /*exclusive=*/true);
                ClickButton(chooser, answer);
            });
        QVAllowModal allow;
        EXPECT_TRUE(ClickButton(panel, command));
        return seen;
    }
};

TEST_F(QVToolLaunchTest, TheFirstLaunchStoresTheDefaultsOffTheUndoStack)
{
    QData table(doc.GetDb(), doc.GetDb()->GetTopTable(RT_TOOL_INFUSION));
    ASSERT_TRUE(table.IsValid());
    EXPECT_EQ(table.TGetSize(), 0);
    VView* view = doc.LaunchTool(RT_TOOL_INFUSION, false);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(table.TGetSize(), 1);
    QData record(doc.GetDb(), table.TGetItem(0));
    EXPECT_EQ(view->GetDataId(), record.GetId());
    EXPECT_DOUBLE_EQ(record.GetDouble(F_INF_WATER), 320);
    EXPECT_DOUBLE_EQ(record.GetDouble(F_INF_TARGET), 152);
    EXPECT_EQ(record.GetInt(F_INF_CALC), 0);
    EXPECT_EQ(doc.GetUndoCount(), 0u);
    ASSERT_NE(view->GetDialog(), nullptr);
    EXPECT_DOUBLE_EQ(view->GetDialog()->GetEditData().GetDouble(F_INF_WATER), 320);
}

TEST_F(QVToolLaunchTest, AnOpenToolIsRaisedAndShiftOpensASecondView)
{
    VView* first = doc.LaunchTool(RT_TOOL_MEAD, false);
    ASSERT_NE(first, nullptr);
    doc.LaunchTool(RT_TOOL_DILUTION, false);
    EXPECT_EQ(doc.LaunchTool(RT_TOOL_MEAD, false), first);
    EXPECT_EQ(doc.GetNViews(), 2u);
    VView* second = doc.LaunchTool(RT_TOOL_MEAD, true);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->IsSingleView());
    EXPECT_EQ(second->GetDataId(), first->GetDataId());  // both edit the one stored record
    QData table(doc.GetDb(), doc.GetDb()->GetTopTable(RT_TOOL_MEAD));
    EXPECT_EQ(table.TGetSize(), 1);
    EXPECT_EQ(doc.GetUndoCount(), 0u);
}

TEST_F(QVToolLaunchTest, EveryToolOpensFromItsCommand)
{
    const int tools[] = {
        RT_TOOL_TEMPERATURE, RT_TOOL_GRAVITY,        RT_TOOL_PRESSURE,     RT_TOOL_WEIGHT,
        RT_TOOL_VOLUME,      RT_TOOL_COLOR,          RT_TOOL_CARB_UNITS,   RT_TOOL_HOP_RATE,
        RT_TOOL_HYDROMETER,  RT_TOOL_INFUSION,       RT_TOOL_CARBONATION,  RT_TOOL_WEIGHT_VOLUME,
        RT_TOOL_DILUTION,    RT_TOOL_BOIL_OFF,       RT_TOOL_SULFITE,      RT_TOOL_BACKSWEETEN,
        RT_TOOL_MEAD,        RT_TOOL_GRAVITY_ADJUST, RT_TOOL_WATER_NEEDED, RT_TOOL_HOP_AGE,
        RT_TOOL_ATTENUATION, RT_TOOL_REFRACTOMETER,  RT_TOOL_MASH_ADJUST,  RT_TOOL_MASH_PH,
        RT_TOOL_DECOCTION,   RT_TOOL_BITTERNESS,     RT_TOOL_PARTI_GYLE};
    for (int tool : tools)
    {
        SCOPED_TRACE(tool);
        ShellSendCommand(frame, tool);
        VView* view = doc.FindView(tool, 0);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetDialog(), nullptr);
        EXPECT_NE(view->GetDialog()->GetSizer(), nullptr);
    }
    EXPECT_EQ(frame.GetNotebook()->GetPageCount(), sizeof(tools) / sizeof(tools[0]));
    EXPECT_EQ(doc.GetUndoCount(), 0u);
}

TEST_F(QVToolLaunchTest, ASecondLaunchAfterACloseShowsTheInputsLeftAtTheClose)
{
    VView* view = doc.LaunchTool(RT_TOOL_HOP_AGE, false);
    ASSERT_NE(view, nullptr);
    const int record = view->GetDataId();
    // Typed and not yet read by the panel: the close reads the controls.
    Type(view->GetDialog(), F_HA_NAME, wxT("Saaz"));
    Type(view->GetDialog(), F_HA_MONTHS, wxT("9.5"));
    ASSERT_TRUE(Close(view));
    EXPECT_EQ(doc.GetNViews(), 0u);
    QData stored(doc.GetDb(), record);
    EXPECT_EQ(stored.GetString(F_HA_NAME), wxT("Saaz"));
    EXPECT_DOUBLE_EQ(stored.GetDouble(F_HA_MONTHS), 9.5);
    VView* again = doc.LaunchTool(RT_TOOL_HOP_AGE, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetDataId(), record);
    EXPECT_EQ(ShownText(again->GetDialog(), F_HA_NAME), wxT("Saaz"));
    EXPECT_EQ(ShownText(again->GetDialog(), F_HA_MONTHS), wxT("9.5"));
    EXPECT_EQ(ShownText(again->GetDialog(), F_HA_INDEX), wxT("25.0"));  // the default, untouched
    EXPECT_EQ(doc.GetUndoCount(), 0u);
}

// Two views edit one record through working copies of their own: each close stores its copy, so
// the values of the view closed last are the ones kept.
TEST_F(QVToolLaunchTest, WithTwoViewsOfOneToolTheViewClosedLastDecides)
{
    for (bool tabLast : {true, false})
    {
        SCOPED_TRACE(tabLast ? "the tab closed last" : "the own window closed last");
        VView* tab = doc.LaunchTool(RT_TOOL_HOP_AGE, /*singleView=*/false);
        VView* own = doc.LaunchTool(RT_TOOL_HOP_AGE, /*singleView=*/true);
        ASSERT_TRUE(tab && own && tab != own);
        const int record = tab->GetDataId();
        Type(tab->GetDialog(), F_HA_MONTHS, wxT("3"));
        Type(own->GetDialog(), F_HA_MONTHS, wxT("12"));
        ASSERT_TRUE(Close(tabLast ? own : tab));
        PumpFor(50);  // an own window goes at idle time
        ASSERT_TRUE(Close(tabLast ? tab : own));
        PumpFor(50);
        EXPECT_EQ(doc.GetNViews(), 0u);
        EXPECT_DOUBLE_EQ(QData(doc.GetDb(), record).GetDouble(F_HA_MONTHS), tabLast ? 3 : 12);
        QData table(doc.GetDb(), doc.GetDb()->GetTopTable(RT_TOOL_HOP_AGE));
        EXPECT_EQ(table.TGetSize(), 1);
    }
    EXPECT_EQ(doc.GetUndoCount(), 0u);
}

// The hop ageing tool takes a hop of the hop table through the hops chooser (with the cloud hops
// and the inventory check offered): a cancelled choice changes nothing, a chosen hop brings only
// its name, alpha acid and storage index into the working copy, and the chooser leaves no record
// behind.
TEST_F(QVToolLaunchTest, TakingAHopCopiesItsNameAlphaAndStorageIndexOnly)
{
    QDb* db = doc.GetDb();
    const int hopId = world.AddRecord(RT_HOPS, F_H_NAME, wxT("Northern Brewer"));
    QData hop(db, hopId);
    hop.SetDouble(F_H_ALPHA, 9.5);
    hop.SetDouble(F_H_HSI, 35);
    hop.SetDouble(F_H_BETA, 4);
    VView* view = doc.LaunchTool(RT_TOOL_HOP_AGE, false);
    ASSERT_NE(view, nullptr);
    VPanel* panel = view->GetDialog();
    QData& edit = panel->GetEditData();
    // Three months sealed at 40 F: kept whatever hop is taken.
    edit.SetDouble(F_HA_MONTHS, 3);
    edit.SetDouble(F_HA_TEMP, 40);
    edit.SetInt(F_HA_STORAGE, 1);
    panel->UpdateData(/*save=*/false);
    wxString title;
    QGetRes()->GetShortMenuName(M_RECIPE_ADD_HOPS, title);
    const int blocks = db->GetBlockCount();
    for (int answer : {VID_CANCEL, VID_OK})
    {
        SCOPED_TRACE(answer);
        const ChooserSeen seen = ChooseHopThrough(panel, M_ADD_HOP_TO_AGE, hopId, answer);
        EXPECT_EQ(seen.title, title);
        EXPECT_TRUE(seen.bothSources);
        EXPECT_EQ(db->GetBlockCount(), blocks);  // the receiving hop and the copies are freed
        const bool taken = answer == VID_OK;
        EXPECT_EQ(edit.GetString(F_HA_NAME), taken ? wxT("Northern Brewer") : wxT("Hops"));
        EXPECT_DOUBLE_EQ(edit.GetDouble(F_HA_ALPHA), taken ? 9.5 : 6);
        EXPECT_DOUBLE_EQ(edit.GetDouble(F_HA_INDEX), taken ? 35 : 25);
        EXPECT_DOUBLE_EQ(edit.GetDouble(F_HA_MONTHS), 3);
        EXPECT_DOUBLE_EQ(edit.GetDouble(F_HA_TEMP), 40);
        EXPECT_EQ(edit.GetInt(F_HA_STORAGE), 1);
        EXPECT_EQ(ShownText(panel, F_HA_NAME), taken ? wxT("Northern Brewer") : wxT("Hops"));
        // alpha x exp(ln(1 - index/100) / 180 x 0.5^((68 - 40) / 27) x 90 days x 0.75 sealed):
        // 9.5 x exp(ln 0.65 / 180 x 0.48724 x 67.5) = 8.78; the defaults 6 and 25 give 5.69.
        EXPECT_EQ(ShownText(panel, F_HA_ALPHA_NOW), taken ? wxT("8.78") : wxT("5.69"));
    }
    // Only the working copy changed; the close stores it, off the undo stack.
    QData stored(db, view->GetDataId());
    EXPECT_EQ(stored.GetString(F_HA_NAME), wxT("Hops"));
    ASSERT_TRUE(Close(view));
    EXPECT_EQ(stored.GetString(F_HA_NAME), wxT("Northern Brewer"));
    EXPECT_DOUBLE_EQ(stored.GetDouble(F_HA_INDEX), 35);
    EXPECT_EQ(hop.GetString(F_H_NAME), wxT("Northern Brewer"));  // the hop itself is untouched
    EXPECT_EQ(doc.GetUndoCount(), 0u);
}

// The text of column `column` of every row of the SQL table whose declaration names `marker`.
std::string StoredColumn(const wxString& path, const std::string& marker, const std::string& column)
{
    std::string found;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open(path.utf8_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND sql LIKE ?",
                           -1, &stmt, nullptr) == SQLITE_OK)
    {
        const std::string pattern = "%" + marker + "%";
        sqlite3_bind_text(stmt, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
        std::string table;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            table = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        stmt = nullptr;
        const std::string sql = "SELECT \"" + column + "\" FROM \"" + table + "\"";
        if (!table.empty() && sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                if (const unsigned char* text = sqlite3_column_text(stmt, 0))
                    found += reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return found;
}

TEST_F(QVToolLaunchTest, TheBitterToolsHopsAreStoredWithItsRecord)
{
    VView* view = doc.LaunchTool(RT_TOOL_BITTERNESS, false);
    ASSERT_NE(view, nullptr);
    const int record = view->GetDataId();
    // A hop put in the working copy's list, as the chooser would.
    QData& working = view->GetDialog()->GetEditData();
    QData hop(doc.GetDb(), doc.GetDb()->New(RT_HOPS));
    hop.SetString(F_H_NAME, wxT("Northdown"));
    hop.SetDouble(F_H_AMOUNT, 1.5);
    QData(doc.GetDb(), working.GetObject(F_HB_HOPS)).TAdd(hop.GetId());
    ASSERT_TRUE(Close(view));
    QData stored(doc.GetDb(), record);
    QData hops(doc.GetDb(), stored.GetObject(F_HB_HOPS));
    ASSERT_EQ(hops.TGetSize(), 1);
    EXPECT_EQ(QData(doc.GetDb(), hops.TGetItem(0)).GetString(F_H_NAME), wxT("Northdown"));
    EXPECT_GT(stored.GetDouble(F_HB_IBU), 0);
    // Written to the data file with the tool's record.
    EXPECT_NE(StoredColumn(world.DataFile(wxT("QuillVane.sqlite")), "F_HB_FORMULA", "Hops")
                  .find("Northdown"),
              std::string::npos);
    EXPECT_EQ(doc.GetUndoCount(), 0u);
}

// The hop bitterness tool's add button: the hop chooser with both sources; a cancelled choice
// leaves the list and no record behind, a chosen hop is a new row of the working copy, selected.
TEST_F(QVToolLaunchTest, AddingAHopToTheBitternessToolAppendsTheChosenHop)
{
    QDb* db = doc.GetDb();
    const int hopId = world.AddRecord(RT_HOPS, F_H_NAME, wxT("Challenger"));
    VView* view = doc.LaunchTool(RT_TOOL_BITTERNESS, false);
    ASSERT_NE(view, nullptr);
    VPanel* panel = view->GetDialog();
    QData& edit = panel->GetEditData();
    QData hops(db, edit.GetObject(F_HB_HOPS));
    auto* list = dynamic_cast<VListCtrl*>(panel->FindWindow(F_HB_HOPS));
    ASSERT_NE(list, nullptr);
    wxString title;
    QGetRes()->GetShortMenuName(M_HB_ADD_HOP, title);
    const int blocks = db->GetBlockCount();
    for (int answer : {VID_CANCEL, VID_OK})
    {
        SCOPED_TRACE(answer);
        const ChooserSeen seen = ChooseHopThrough(panel, M_HB_ADD_HOP, hopId, answer);
        EXPECT_EQ(seen.title, title);
        EXPECT_TRUE(seen.bothSources);
        const bool taken = answer == VID_OK;
        ASSERT_EQ(hops.TGetSize(), taken ? 1 : 0);
        EXPECT_EQ(list->GetItemCount(), taken ? 1 : 0);
        if (!taken)
        {
            EXPECT_EQ(db->GetBlockCount(), blocks);  // the receiving record is freed
            continue;
        }
        QData added(db, hops.TGetItem(0));
        EXPECT_NE(added.GetId(), hopId);  // a copy, owned by the tool's list
        EXPECT_EQ(added.GetString(F_H_NAME), wxT("Challenger"));
        EXPECT_EQ(list->GetFirstSelectedKey(), added.GetId());
        wxWindow* remove = panel->FindWindow(M_HB_DELETE_HOP);
        ASSERT_NE(remove, nullptr);
        EXPECT_TRUE(remove->IsEnabled());
    }
    EXPECT_EQ(doc.GetUndoCount(), 0u);
}
}  // namespace
