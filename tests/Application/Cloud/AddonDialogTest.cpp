// Tests of the two add-on dialogs in real windows under Xvfb, answered by a script: the choice of
// the table type, the catalogue's check list with its order and ticks, and what OK carries out for
// a cloud and a local table. Pictures of both dialogs are saved for a person to look at.
#include "AddonTestWorld.h"

#include "ControlTestSupport.h"
#include "QData.h"
#include "QOpts.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "VCurl.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace
{
// Each time a modal dialog holding the control of the next step's field opens, the step runs on
// it; the step ends the dialog. Real modal dialogs are allowed while it lives.
class AddonDialogScript : public wxTimer
{
public:
    typedef std::function<void(wxDialog&)> Step;
    AddonDialogScript() { Start(20); }
    ~AddonDialogScript() override { Stop(); }
    void Add(int fieldId, const Step& step) { m_steps.push_back({fieldId, step}); }
    size_t Left() const { return m_steps.size(); }

private:
    void Notify() override
    {
        if (m_steps.empty())
            return;
        for (wxWindow* window : wxTopLevelWindows)
        {
            wxDialog* dialog = dynamic_cast<wxDialog*>(window);
            if (dialog && dialog->IsModal() && dialog->FindWindow(m_steps.front().first))
            {
                const Step step = m_steps.front().second;
                m_steps.pop_front();
                step(*dialog);
                return;
            }
        }
    }

    QVAllowModal m_allow{30};
    std::deque<std::pair<int, Step>> m_steps;
};

void End(wxDialog& dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    wxWindow* button = dialog.FindWindow(id);
    click.SetEventObject(button);
    if (button)
        button->GetEventHandler()->ProcessEvent(click);
    if (dialog.IsModal())
        dialog.EndModal(id);
}

void Picture(wxDialog& dialog, const wxString& name)
{
    PumpFor(300);
    const wxImage picture = GrabWindow(&dialog);
    EXPECT_TRUE(HasDarkPixel(picture));
    SaveScreenshot(picture, name);
}

// The texts and ticks of the check list, in its order.
std::vector<std::pair<wxString, bool>> Rows(wxCheckListBox* list)
{
    std::vector<std::pair<wxString, bool>> rows;
    for (unsigned i = 0; list && i < list->GetCount(); ++i)
        rows.push_back({list->GetString(i), list->IsChecked(i)});
    return rows;
}

class AddonDialogTest : public testing::Test
{
protected:
    size_t GroupDownloads()
    {
        size_t count = 0;
        for (const QVFakeCloud::Request& request : world.cloud.Requests())
            count += request.path == "/DGetData.php" && !request.Field("group").empty();
        return count;
    }

    AddonWorld world;
    QVFrame& frame = world.shell.Frame();
    QVMessageRecorder boxes;
};

TEST_F(AddonDialogTest, TheAddOnCommandAsksForTheTableAndWorksOnTheCloudGrain)
{
    world.shell.Opts().SetInt(O_CLOUD_RECIPES, 0);
    world.service->PutAddonGroup(2, {21, "Zeta Malts", "EN", 0, {}});
    world.service->PutAddonGroup(2, {22, "Alpha Malts", "DE", 0, {}});
    world.service->PutAddonGroup(2, {23, "Default Malts", "EN", 1, {}});
    world.service->PutAddonGroup(2, {24, "Best Default", "EN", 1, {}});
    AddonDialogScript script;
    bool cloudBoxWasClear = false;
    script.Add(F_ADDON_FILTER,
               [&](wxDialog& dialog)
               {
                   wxChoice* type = dynamic_cast<wxChoice*>(dialog.FindWindow(F_ADDON_FILTER));
                   wxCheckBox* cloud = dynamic_cast<wxCheckBox*>(dialog.FindWindow(F_ADDON_CLOUD));
                   ASSERT_TRUE(type && cloud);
                   cloudBoxWasClear = !cloud->GetValue();
                   type->SetSelection(1);  // grain
                   cloud->SetValue(true);
                   Picture(dialog, wxT("addon-type"));
                   End(dialog, VID_OK);
               });
    std::vector<std::pair<wxString, bool>> shown;
    script.Add(F_ADDON_LIST,
               [&](wxDialog& dialog)
               {
                   wxCheckListBox* list =
                       dynamic_cast<wxCheckListBox*>(dialog.FindWindow(F_ADDON_LIST));
                   ASSERT_NE(list, nullptr);
                   shown = Rows(list);
                   list->Check(2, true);  // Alpha Malts
                   Picture(dialog, wxT("addon-list"));
                   End(dialog, VID_OK);
               });
    wxCommandEvent event(wxEVT_MENU, M_ADDONS);
    EXPECT_TRUE(world.Doc().OnNavCommand(&frame, event, M_ADDONS, nullptr, /*modifiers=*/0));
    EXPECT_EQ(script.Left(), 0u);
    EXPECT_TRUE(cloudBoxWasClear);
    // The cloud grain table's catalogue still asks for the grain's server type.
    bool askedForGrain = false;
    for (const QVFakeCloud::Request& request : world.cloud.Requests())
        askedForGrain |= request.path == "/DGetData.php" && request.Field("type") == "20" &&
                         request.Field("filter") == "2";
    EXPECT_TRUE(askedForGrain);
    // Default groups first, then by name; the service kept no list, so the defaults are ticked.
    const std::vector<std::pair<wxString, bool>> expected = {
        {wxT("Best Default (0 items) "), true},
        {wxT("Default Malts (0 items) "), true},
        {wxT("Alpha Malts (0 items) DE"), false},
        {wxT("Zeta Malts (0 items) "), false}};
    EXPECT_EQ(shown, expected);
    // Every ticked group stored in list order, then the cloud grain synchronised.
    EXPECT_EQ(world.service->AddonGroupList(2), "24,23,22");
    EXPECT_TRUE(world.PollIdle());
    EXPECT_GE(world.RequestsTo("/DSync.php") + world.RequestsTo("/DGetData.php"), 2u);
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST_F(AddonDialogTest, ALocalTableTakesTheTickedGroupsAndDropsTheUnticked)
{
    world.service->PutAddonGroup(1, {11, "Qv Noble", "DE", 0, {HopJson("Qv Hallertau", 1)}});
    world.service->PutAddonGroup(1, {12, "Qv New World", "EN", 0, {HopJson("Qv Citra", 1)}});
    world.shell.Opts().SetString(O_ADDONS_HOPS, wxT("11"));
    const int hallertau = world.AddHop(wxT("Qv Hallertau"), 1);
    QData hops = world.Table(RT_HOPS);

    // OK without a change sends nothing and leaves the option alone.
    {
        AddonDialogScript script;
        script.Add(F_ADDON_LIST, [](wxDialog& dialog) { End(dialog, VID_OK); });
        world.Doc().ShowPluginDialog(RT_HOPS);
        EXPECT_EQ(script.Left(), 0u);
    }
    EXPECT_EQ(GroupDownloads(), 0u);
    EXPECT_EQ(world.shell.Opts().GetString(O_ADDONS_HOPS), wxT("11"));

    AddonDialogScript script;
    std::vector<std::pair<wxString, bool>> shown;
    script.Add(F_ADDON_LIST,
               [&](wxDialog& dialog)
               {
                   wxCheckListBox* list =
                       dynamic_cast<wxCheckListBox*>(dialog.FindWindow(F_ADDON_LIST));
                   ASSERT_NE(list, nullptr);
                   shown = Rows(list);
                   list->Check(0, true);   // Qv New World
                   list->Check(1, false);  // Qv Noble
                   End(dialog, VID_OK);
               });
    world.Doc().ShowPluginDialog(RT_HOPS);
    EXPECT_EQ(script.Left(), 0u);
    const std::vector<std::pair<wxString, bool>> expected = {
        {wxT("Qv New World (1 items) "), false}, {wxT("Qv Noble (1 items) DE"), true}};
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(world.Db()->IsValidKey(hallertau));
    EXPECT_NE(hops.TFindFirstItemNamed(wxT("Qv Citra")), 0);
    EXPECT_EQ(world.shell.Opts().GetString(O_ADDONS_HOPS), wxT("12"));
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST_F(AddonDialogTest, ACatalogueThatDoesNotReadOpensNoList)
{
    world.service->SetFault("/DGetData.php", QVFakeCloud::Reply("Success\nno line feed here"));
    // No modal dialog is allowed here: a list that opened would fail the test.
    world.Doc().DoAddons(RT_HOPS, /*cloud=*/false);
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].text, QGetRes()->GetString(S_ADDON_LIST_FAILED));
}
}  // namespace
