// The ingredient tables in the running shell: a fresh data folder gets the seed rows of the
// installation, the Grain list opens with its preview (a picture is saved), and, as a disabled
// benchmark, "pale" typed into the search box of a Grain list of 20,000 fermentables.
#include "ControlTestSupport.h"
#include "ShellTestWorld.h"
#include "Shell/QVFrame.h"
#include "Tables/QVMisc.h"
#include "Tables/QVShop.h"
#include "Tables/QVTableFrame.h"
#include "VListColumns.h"
#include "VListCtrl.h"
#include "VPanelPreview.h"
#include "VSearchCtrl.h"
#include "VView.h"

#include <wx/app.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace
{
int TableSize(QVDocument& doc, int tableId)
{
    return QData(doc.GetDb(), doc.GetDb()->GetTopTable(tableId)).TGetSize();
}

VSearchCtrl* FindSearchBox(wxWindow* window)
{
    if (auto* box = dynamic_cast<VSearchCtrl*>(window))
        return box;
    for (wxWindow* child : window->GetChildren())
        if (VSearchCtrl* box = FindSearchBox(child))
            return box;
    return nullptr;
}

bool HasItemNamed(QVDocument& doc, int tableId, const wxString& name)
{
    QData table(doc.GetDb(), doc.GetDb()->GetTopTable(tableId));
    for (int i = 0; i < table.TGetSize(); ++i)
        if (QData(doc.GetDb(), table.TGetItem(i)).GetName() == name)
            return true;
    return false;
}
}  // namespace

TEST(QVTableModulesTest, AFreshDataFolderGetsTheSeedRows)
{
    ShellWorld world(/*withTypes=*/false);  // the real table modules
    QVDocument& doc = world.Document();
    EXPECT_GE(TableSize(doc, RT_GRAIN), 50);
    EXPECT_GE(TableSize(doc, RT_HOPS), 20);
    EXPECT_GE(TableSize(doc, RT_MISC), 20);
    EXPECT_TRUE(HasItemNamed(doc, RT_GRAIN, wxT("Maris Otter Pale Malt")));
    EXPECT_TRUE(HasItemNamed(doc, RT_HOPS, wxT("Cascade")));
    // The mash profiles come with their steps.
    EXPECT_EQ(TableSize(doc, RT_MASH), 14);
    QData mashes(doc.GetDb(), doc.GetDb()->GetTopTable(RT_MASH));
    for (int i = 0; i < mashes.TGetSize(); ++i)
        EXPECT_GE(QData(doc.GetDb(), mashes.TGetItem(i)).GetInt(F_MH_NUM_STEPS), 2);
    // The ten water agents under names the table knows.
    QData misc(doc.GetDb(), doc.GetDb()->GetTopTable(RT_MISC));
    std::vector<int> kinds;
    for (int i = 0; i < misc.TGetSize(); ++i)
    {
        QData item(doc.GetDb(), misc.TGetItem(i));
        if (int kind = QVMisc::WaterAgentType(item))
            kinds.push_back(kind);
    }
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11}));
}

// The notes, the shopping list and the inventory load as tables of the document; a stored stock
// item shows in the hop's inventory column, and the choosers' check list knows the items' fields.
TEST(QVTableModulesTest, TheNotesShoppingListAndInventoryLoad)
{
    ShellWorld world(/*withTypes=*/false);  // the real table modules
    QVDocument& doc = world.Document();
    QDb* db = doc.GetDb();
    for (int table : {RT_NOTES, RT_SHOPPING, RT_INVENTORY})
        EXPECT_NE(db->GetTopTable(table), 0) << table;
    QData stock(db, db->New(RT_INVENTORY));
    stock.SetString(F_SHOP_NAME, wxT("Cascade"));
    stock.SetInt(F_INV_ING_TYPE, RT_HOPS);
    stock.SetDouble(F_SHOP_AMOUNT, 4);
    ASSERT_TRUE(db->InsertNow(db->GetTopTable(RT_INVENTORY), stock.GetId()));
    QData hops(db, db->GetTopTable(RT_HOPS));
    QData cascade(db, hops.TFindFirstItemNamed(wxT("Cascade")));
    ASSERT_TRUE(cascade.IsValid());
    wxString text;
    cascade.GetField(F_CUR_INVENTORY, text, 0);
    EXPECT_EQ(text, wxT("4.00 oz"));
    int checkField = 0, textField = 0;
    VGetColDb()->GetCheckListFields(RT_INVENTORY, checkField, textField);
    EXPECT_EQ(checkField, F_SHOP_SELECTED);
    EXPECT_EQ(textField, F_SHOP_LIST_NAME);
}

TEST(QVTableModulesTest, TheGrainListShowsItsPreview)
{
    ShellWorld world(/*withTypes=*/false);  // the real table modules
    QVDocument& doc = world.Document();
    QVFrame& frame = world.Frame();
    VView* grain = doc.LaunchList(doc.GetDb(), RT_GRAIN, false);
    ASSERT_NE(grain, nullptr);
    ASSERT_NE(grain->GetList(), nullptr);
    ASSERT_GE(grain->GetList()->GetItemCount(), 50);
    grain->GetList()->SelectItem(0, /*exclusive=*/true);
    PumpFor(1500);  // the preview's web view renders the card
    ASSERT_NE(grain->GetPreview(), nullptr);
    const wxImage picture = GrabFrame(&frame);
    EXPECT_TRUE(HasDarkPixel(picture));
    SaveScreenshot(picture, wxT("grain-list-preview"));
}

// Figures, not a timed test: run with --gtest_also_run_disabled_tests
// --gtest_filter='*Benchmark*' from an optimised build under Xvfb. Types "pale" key by key into
// the search box of the real Grain list over 20,000 fermentables and prints the milliseconds of
// each key until the list has been redrawn (min / median / max of seven rounds).
TEST(QVTableModulesBenchmark, DISABLED_TypingPaleIntoTheGrainListOfTwentyThousand)
{
    const int records = 20000, rounds = 7;
    ShellWorld world(/*withTypes=*/false);  // the real table modules
    QVDocument& doc = world.Document();
    QVFrame& frame = world.Frame();
    QDb* db = doc.GetDb();
    QData table(db, db->GetTopTable(RT_GRAIN));
    const int seeded = table.TGetSize();  // kept in memory only: the figures are of the list
    const wchar_t* const kinds[] = {L"Pale Malt",  L"Munich Malt",   L"Crystal",
                                    L"Wheat Malt", L"Pale Ale Malt", L"Chocolate Malt"};
    for (int i = 0; i < records; ++i)
    {
        QData grain(db, db->New(RT_GRAIN));
        grain.SetString(F_G_NAME,
                        wxString::Format(wxT("%s %05d"), kinds[i % 6], (i * 7919) % records));
        grain.SetDouble(F_G_COLOR, 1 + i % 300);
        table.TAdd(grain.GetId());
    }
    VView* view = doc.LaunchList(db, RT_GRAIN, false);
    ASSERT_NE(view, nullptr);
    VSearchCtrl* box = FindSearchBox(&frame);
    ASSERT_NE(box, nullptr);
    PumpFor(200);
    auto timed = [&](const std::function<void()>& key)
    {
        auto start = std::chrono::steady_clock::now();
        key();
        wxTheApp->ProcessIdle();
        frame.Update();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    };
    const wxString typed = wxT("pale");
    std::vector<std::vector<double>> keys(typed.length());
    for (int round = 0; round < rounds; ++round)
    {
        for (size_t k = 0; k < typed.length(); ++k)
            keys[k].push_back(timed([&] { box->AppendText(typed.Mid(k, 1)); }));
        // Pale malts and pale ale malts, and a few of the seed rows.
        EXPECT_GE(view->GetList()->GetItemCount(), 2 * records / 6);
        EXPECT_LT(view->GetList()->GetItemCount(), 2 * records / 6 + seeded);
        box->ChangeValue(wxEmptyString);
        box->AppendText(wxT(" "));
        box->ChangeValue(wxEmptyString);
        wxTheApp->ProcessIdle();
    }
    std::printf("Grain list of %d fermentables, ms until redrawn (min / median / max of %d):",
                records, rounds);
    for (size_t k = 0; k < typed.length(); ++k)
    {
        std::sort(keys[k].begin(), keys[k].end());
        std::printf(" \"%s\" %.1f / %.1f / %.1f,", typed.Left(k + 1).utf8_str().data(),
                    keys[k].front(), keys[k][rounds / 2], keys[k].back());
    }
    std::printf("\n");
}
