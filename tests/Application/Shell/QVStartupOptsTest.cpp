// Tests of the first-run dialog in a real modal dialog over the main frame: its toggles mirror the
// record's storage and volume unit, pressing one twice leaves it on, a change of storage rebuilds
// both trees once, a cancel stores nothing, and the first start shows it once.
#include "../Tables/TablesFormSupport.h"
#include "ShellTestWorld.h"

#include "QOpts.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "Shell/QVOptions.h"
#include "VUnits.h"

#include <wx/tglbtn.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace
{
const int STARTUP_TOGGLES[] = {B_OPT_STARTUP_CLOUD, B_OPT_STARTUP_LOCAL, B_OPT_STARTUP_METRIC,
                               B_OPT_STARTUP_US};

class QVStartupOptsTest : public ShellFrameTest
{
protected:
    // Runs the first-run dialog while `driver` acts in it and ends it; true when confirmed.
    bool Run(const std::function<void(wxDialog*, VPanel*)>& driver)
    {
        bool shown = false;
        wxTheApp->CallAfter(
            [&]
            {
                wxDialog* dialog = TopDialog();
                VPanel* panel = dialog ? FindPanel(dialog) : nullptr;
                shown = panel != nullptr;
                if (!panel)
                {
                    ADD_FAILURE() << "no first-run dialog";
                    if (dialog)
                        dialog->EndModal(VID_CANCEL);
                    return;
                }
                PumpFor(100);
                driver(dialog, panel);
            });
        QVAllowModal allow;
        const bool confirmed = doc.GetOptions()->DoStartupOpts(&frame, &doc);
        EXPECT_TRUE(shown);
        return confirmed;
    }
    // The four toggles as shown: cloud, local, metric, US.
    static std::vector<bool> Toggles(wxWindow* dialog)
    {
        std::vector<bool> on;
        for (int id : STARTUP_TOGGLES)
        {
            auto* toggle = dynamic_cast<wxToggleButton*>(dialog->FindWindow(id));
            EXPECT_NE(toggle, nullptr) << id;
            on.push_back(toggle && toggle->GetValue());
        }
        return on;
    }
    // A press as the toolkit makes it: the button flips, then tells its panel.
    static void Press(wxWindow* dialog, int id)
    {
        auto* toggle = dynamic_cast<wxToggleButton*>(dialog->FindWindow(id));
        ASSERT_NE(toggle, nullptr) << id;
        toggle->SetValue(!toggle->GetValue());
        wxCommandEvent press(wxEVT_TOGGLEBUTTON, id);
        press.SetEventObject(toggle);
        press.SetInt(toggle->GetValue() ? 1 : 0);
        toggle->GetEventHandler()->ProcessEvent(press);
    }
    // Every option the settings record exchanges, by id.
    std::map<int, wxString> StoredSettings()
    {
        std::map<int, wxString> values;
        for (const QVOptionPair* p = QVOptions::GetPairs(); p->field; ++p)
            values[p->option] = world.Opts().GetOptValue(p->option);
        return values;
    }
    int LogCount(const wxString& line)
    {
        const wxString log = world.Log();
        int n = 0;
        for (size_t at = log.find(line); at != wxString::npos; at = log.find(line, at + 1))
            ++n;
        return n;
    }
};

// The storage toggles follow option 10529 and the unit toggles the volume unit: only litres count
// as metric, so millilitres (a metric unit chosen in the options) show the US toggle on.
TEST_F(QVStartupOptsTest, TogglesMirrorTheStorageAndTheVolumeUnit)
{
    struct Case
    {
        int cloud, volumeUnit;
        std::vector<bool> shown;  // cloud, local, metric, US
    };
    const Case cases[] = {
        {0, QU_L, {false, true, true, false}},
        {1, QU_ML, {true, false, false, true}},
        {0, QU_GAL, {false, true, false, true}},
        {1, QU_QT, {true, false, false, true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(QGetUnitLabel(c.volumeUnit));
        world.Opts().SetInt(O_CLOUD_RECIPES, c.cloud);
        world.Opts().SetInt(O_UNIT_VOLUME, c.volumeUnit);
        Run(
            [&](wxDialog* dialog, VPanel*)
            {
                EXPECT_EQ(Toggles(dialog), c.shown);
                if (c.volumeUnit == QU_L)
                    SaveScreenshot(GrabWindow(dialog), wxT("first-run-settings"));
                ClickButton(dialog, VID_CANCEL);
            });
    }
}

// Pressing metric twice leaves it on and the preset in the record; cancelling afterwards stores
// no option at all.
TEST_F(QVStartupOptsTest, MetricPressedTwiceStaysOnAndCancelStoresNothing)
{
    world.Opts().SetInt(O_UNIT_VOLUME, QU_GAL);
    world.Opts().SetInt(O_UNIT_TEMPERATURE, QU_F);
    const std::map<int, wxString> before = StoredSettings();
    const bool confirmed = Run(
        [&](wxDialog* dialog, VPanel* panel)
        {
            for (int press = 1; press <= 2; ++press)
            {
                SCOPED_TRACE(press);
                Press(dialog, B_OPT_STARTUP_METRIC);
                EXPECT_EQ(Toggles(dialog), (std::vector<bool>{false, true, true, false}));
                QData& edit = panel->GetEditData();
                EXPECT_EQ(
                    (*QSchema::GetUnitList(QUT_TEMPERATURE))[edit.GetInt(F_OPT_UNIT_TEMPERATURE)],
                    QGetUnitLabel(QU_C));
                EXPECT_DOUBLE_EQ(edit.GetDouble(F_OPT_NEW_HOP_AMOUNT), 10);
            }
            Press(dialog, B_OPT_STARTUP_CLOUD);
            ClickButton(dialog, VID_CANCEL);
        });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(StoredSettings(), before);
}

// Confirming a change of storage rebuilds the file tree and the shortcut tree once each, with the
// cloud tables first; confirming with the storage unchanged rebuilds nothing. The US preset is
// stored with it.
TEST_F(QVStartupOptsTest, AChangedStorageRebuildsBothTreesOnce)
{
    world.Opts().SetInt(O_CLOUD_RECIPES, 0);
    world.Opts().SetInt(O_UNIT_VOLUME, QU_L);
    const wxString fileTree = wxT("QVFrame::InitFileTree"),
                   shortcuts = wxT("QVFrame::InitShortcutTree");
    const int files = LogCount(fileTree), shortcutTrees = LogCount(shortcuts);
    EXPECT_TRUE(Run(
        [&](wxDialog* dialog, VPanel*)
        {
            Press(dialog, B_OPT_STARTUP_CLOUD);
            Press(dialog, B_OPT_STARTUP_US);
            EXPECT_EQ(Toggles(dialog), (std::vector<bool>{true, false, false, true}));
            ClickButton(dialog, VID_OK);
        }));
    EXPECT_EQ(world.Opts().GetInt(O_CLOUD_RECIPES), 1);
    EXPECT_EQ(world.Opts().GetInt(O_UNIT_VOLUME), QU_GAL);
    EXPECT_EQ(world.Opts().GetInt(O_UNIT_ELEVATION), QU_FT);
    EXPECT_EQ(LogCount(fileTree), files + 1);
    EXPECT_EQ(LogCount(shortcuts), shortcutTrees + 1);
    EXPECT_TRUE(Run([&](wxDialog* dialog, VPanel*) { ClickButton(dialog, VID_OK); }));
    EXPECT_EQ(LogCount(fileTree), files + 1);
    EXPECT_EQ(LogCount(shortcuts), shortcutTrees + 1);
}

// The first start shows the dialog once and marks the first start done; the quick-settings
// command shows it again.
TEST_F(QVStartupOptsTest, TheFirstStartAndTheCommandShowTheDialog)
{
    world.Opts().SetInt(O_FIRST_RUN_DONE, 0);
    int shown = 0;
    auto cancel = [&]
    {
        wxTheApp->CallAfter(
            [&]
            {
                wxDialog* dialog = TopDialog();
                ASSERT_NE(dialog, nullptr);
                ++shown;
                ClickButton(dialog, VID_CANCEL);
            });
    };
    {
        QVAllowModal allow;
        cancel();
        doc.OnStartup();
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(world.Opts().GetInt(O_FIRST_RUN_DONE), 1);
    doc.OnStartup();  // a modal dialog now would fail the test
    {
        QVAllowModal allow;
        cancel();
        ShellSendCommand(frame, M_FIRST_RUN);
    }
    EXPECT_EQ(shown, 2);
}
}  // namespace
