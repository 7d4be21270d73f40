// Tests of the water profile and yeast starter tools in the running document: both open from
// their commands; the water tool chooses its base, second and target waters from the water table
// (Cancel changes nothing, OK copies ions, volume and name) and saves the salted water as a new
// water, one step on the undo stack that Undo takes back.
#include "ShellTestWorld.h"

#include "ControlTestSupport.h"
#include "QData.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "Tools/QVTools.h"
#include "VListCtrl.h"
#include "VPanel.h"
#include "VUnits.h"
#include "VView.h"

#include <wx/app.h>
#include <wx/dialog.h>

#include <gtest/gtest.h>

namespace
{
class QVToolWaterProfileTest : public testing::Test
{
protected:
    ShellWorld world;
    // The real tools and waters in place of the world's test tool, and the undo stack the tool
    // saves through, before the document declares its types.
    bool registered = [this]
    {
        world.StandIns() = &ShellTestTypes::AllButTools;
        QVTools::GetLinks().doUndoable.Set(&QVDocument::DoInDocumentOf);
        return true;
    }();
    QVDocument& doc = world.Document();
    QVFrame& frame = world.Frame();

    ~QVToolWaterProfileTest() override { QVTools::GetLinks().doUndoable.Set(nullptr); }

    VPanel* OpenTool()
    {
        VView* view = doc.LaunchTool(RT_TOOL_WATER_PROFILE, false);
        EXPECT_NE(view, nullptr);
        return view ? view->GetDialog() : nullptr;
    }
    int WaterCount() { return QData(doc.GetDb(), doc.GetDb()->GetTopTable(RT_WATER)).TGetSize(); }
};

TEST_F(QVToolWaterProfileTest, TheWaterAndStarterToolsOpenFromTheirCommands)
{
    for (int tool : {RT_TOOL_WATER_PROFILE, RT_TOOL_YEAST_STARTER})
    {
        SCOPED_TRACE(tool);
        ShellSendCommand(frame, tool);
        VView* view = doc.FindView(tool, 0);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetDialog(), nullptr);
        EXPECT_NE(view->GetDialog()->GetSizer(), nullptr);
        // The stored record starts with the defaults.
        QData stored(doc.GetDb(), view->GetDataId());
        EXPECT_DOUBLE_EQ(
            stored.GetDouble(tool == RT_TOOL_WATER_PROFILE ? F_WP_BASE_VOLUME : F_YS_VOLUME), 640);
    }
    EXPECT_EQ(doc.GetUndoCount(), 0u);
}

TEST_F(QVToolWaterProfileTest, AChosenWaterBringsItsIonsVolumeAndName)
{
    QDb* db = doc.GetDb();
    QData water(db, world.AddRecord(RT_WATER, F_W_NAME, wxT("Burton")));
    const int ions[] = {F_W_CALCIUM, F_W_MAGNESIUM, F_W_SODIUM,
                        F_W_SULFATE, F_W_CHLORIDE,  F_W_BICARBONATE};
    const double ppm[] = {295, 45, 55, 725, 25, 300};
    for (int i = 0; i < 6; ++i)
        water.SetDouble(ions[i], ppm[i]);
    water.SetDouble(F_W_AMOUNT, 384);
    VPanel* panel = OpenTool();
    ASSERT_NE(panel, nullptr);
    QData& edit = panel->GetEditData();
    const int blocks = db->GetBlockCount();
    const struct
    {
        int command;
        int ions[6];
        int volume, name;
    } slots[] = {
        {M_WP_BASE,
         {F_WP_BASE_CA, F_WP_BASE_MG, F_WP_BASE_NA, F_WP_BASE_SO4, F_WP_BASE_CL, F_WP_BASE_HCO3},
         F_WP_BASE_VOLUME,
         F_WP_BASE_NAME},
        {M_WP_SECOND,
         {F_WP_SECOND_CA, F_WP_SECOND_MG, F_WP_SECOND_NA, F_WP_SECOND_SO4, F_WP_SECOND_CL,
          F_WP_SECOND_HCO3},
         F_WP_SECOND_VOLUME,
         F_WP_SECOND_NAME},
        {M_WP_TARGET,
         {F_WP_TARGET_CA, F_WP_TARGET_MG, F_WP_TARGET_NA, F_WP_TARGET_SO4, F_WP_TARGET_CL,
          F_WP_TARGET_HCO3},
         0,
         F_WP_TARGET_NAME}};
    for (const auto& slot : slots)
        for (int answer : {VID_CANCEL, VID_OK})
        {
            SCOPED_TRACE(testing::Message() << slot.command << " " << answer);
            wxString shownTitle;
            double presetVolume = -1;
            const double volumeBefore = slot.volume ? edit.GetDouble(slot.volume) : 0;
            const double preset = edit.GetDouble(
                slot.volume == F_WP_BASE_VOLUME ? F_WP_BASE_VOLUME : F_WP_SECOND_VOLUME);
            wxTheApp->CallAfter(
                [&, answer]
                {
                    VPanel* chooser = VPanel::GetOpenChooserDialog();
                    ASSERT_NE(chooser, nullptr);
                    shownTitle = wxGetTopLevelParent(chooser)->GetLabel();
                    if (chooser->GetChooserList())
                        chooser->GetChooserList()->SelectKey(water.GetId(), /*exclusive=*/true);
                    // The chooser starts from the tool's volume; the brewer types another.
                    presetVolume = chooser->GetEditData().GetDouble(F_W_AMOUNT);
                    chooser->GetEditData().SetDouble(F_W_AMOUNT, 384);
                    chooser->GetEditData().PutDlgField(chooser, F_W_AMOUNT);
                    ClickButton(chooser, answer);
                });
            {
                QVAllowModal allow;
                ASSERT_TRUE(ClickButton(panel, slot.command));
            }
            wxString title;
            QGetRes()->GetShortMenuName(slot.command, title);
            EXPECT_EQ(shownTitle, title);
            EXPECT_EQ(db->GetBlockCount(), blocks);  // the receiving water is freed
            const bool taken = answer == VID_OK;
            for (int i = 0; i < 6; ++i)
                EXPECT_DOUBLE_EQ(edit.GetDouble(slot.ions[i]), taken ? ppm[i] : 0) << i;
            EXPECT_EQ(edit.GetString(slot.name), taken ? wxT("Burton") : wxT(""));
            EXPECT_EQ(ShownText(panel, slot.name), taken ? wxT("Burton") : wxT(""));
            // The base water's chooser starts from the base volume, the others from the second.
            EXPECT_DOUBLE_EQ(presetVolume, preset);
            if (slot.volume)
            {
                EXPECT_DOUBLE_EQ(edit.GetDouble(slot.volume), taken ? 384 : volumeBefore);
            }
        }
    EXPECT_DOUBLE_EQ(edit.GetDouble(F_WP_TOTAL_CA), 295);  // two Burton waters mixed
    EXPECT_EQ(WaterCount(), 1);
    EXPECT_EQ(doc.GetUndoCount(), 0u);
}

TEST_F(QVToolWaterProfileTest, SavingTheTotalsAddsOneUndoableWater)
{
    VPanel* panel = OpenTool();
    ASSERT_NE(panel, nullptr);
    QData& edit = panel->GetEditData();
    edit.SetDouble(F_WP_BASE_VOLUME, 128);  // one gallon
    edit.SetDouble(F_WP_BASE_CA, 20);
    edit.SetDouble(F_WP_GYPSUM, QConvertWeight(1, QU_G, QU_OZ));
    edit.SetDouble(F_WP_LIME, 0.05);  // the water table has no place for lime
    panel->UpdateData(false);
    for (int answer : {VID_CANCEL, VID_OK})
    {
        SCOPED_TRACE(answer);
        const wxString shownTitle =
            AnswerDialog([panel] { ASSERT_TRUE(ClickButton(panel, M_WP_SAVE)); }, answer);
        wxString title;
        QGetRes()->GetShortMenuName(M_WP_SAVE, title);
        EXPECT_EQ(shownTitle, title);
        EXPECT_EQ(WaterCount(), answer == VID_OK ? 1 : 0);
        EXPECT_EQ(doc.GetUndoCount(), answer == VID_OK ? 1u : 0u);
    }
    QDb* db = doc.GetDb();
    QData table(db, db->GetTopTable(RT_WATER));
    QData saved(db, table.TGetItem(0));
    // 20 + 61.478 Ca and 147.359 SO4 a gram of gypsum in a gallon, and 142.856 Ca a gram of
    // lime; the salts and their volume.
    EXPECT_NEAR(saved.GetDouble(F_W_CALCIUM),
                20 + 61.478 + 142.856 * QConvertWeight(0.05, QU_OZ, QU_G), 1e-9);
    EXPECT_NEAR(saved.GetDouble(F_W_SULFATE), 147.359, 1e-9);
    EXPECT_NEAR(saved.GetDouble(F_W_GYPSUM), QConvertWeight(1, QU_G, QU_OZ), 1e-12);
    EXPECT_DOUBLE_EQ(saved.GetDouble(F_W_CHALK), 0);
    EXPECT_DOUBLE_EQ(saved.GetDouble(F_W_SALT_VOLUME), 128);
    doc.Undo();
    EXPECT_EQ(WaterCount(), 0);
    EXPECT_EQ(doc.GetRedoCount(), 1u);
}

// The weight boxes of the salts, in their rows from top to bottom.
const int SALT_BOXES[] = {F_WP_GYPSUM, F_WP_TABLE_SALT, F_WP_EPSOM, F_WP_CACL,
                          F_WP_SODA,   F_WP_CHALK,      F_WP_MGCL,  F_WP_LIME};

// The salt boxes stand in one column, each under the one before, whatever the length of the
// salt's name to their left.
TEST_F(QVToolWaterProfileTest, TheSaltBoxesLineUp)
{
    VPanel* tool = OpenTool();
    ASSERT_NE(tool, nullptr);
    PumpFor(100);
    wxWindow* first = tool->FindWindow(SALT_BOXES[0]);
    ASSERT_NE(first, nullptr);
    int top = first->GetScreenPosition().y;
    for (int id : SALT_BOXES)
    {
        SCOPED_TRACE(id);
        wxWindow* box = tool->FindWindow(id);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetScreenPosition().x, first->GetScreenPosition().x);
        EXPECT_GE(box->GetScreenPosition().y, top);
        top = box->GetScreenPosition().y;
        // The salt's name stands left of its box.
        wxWindow* label = tool->FindWindow(id + QData::LABEL_ID_OFFSET);
        ASSERT_NE(label, nullptr);
        EXPECT_LE(label->GetScreenPosition().x + label->GetSize().x, box->GetScreenPosition().x);
    }
    PumpFor(300);
    SaveScreenshot(GrabWindow(tool), wxT("tool-water-profile"));
}
}  // namespace
