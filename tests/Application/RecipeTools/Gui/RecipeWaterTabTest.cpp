// Tests of the recipe's water tab and water-match dialog on real panels under Xvfb: which boxes
// and fields each kind of recipe shows, the question before a salt of a recipe whose agents are
// ignored is changed, and pictures of both for a person to look at.
#include "ControlTestSupport.h"
#include "PanelTestWorld.h"
#include "QData.h"
#include "QResource.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Recipe/QVRecipeTemplates.h"
#include "RecipeToolBindings.h"
#include "RecipeWaterWorld.h"
#include "VGlobals.h"
#include "VListColumns.h"
#include "VListCtrl.h"
#include "VMessageBox.h"
#include "VPanel.h"
#include "RecipeTools/QVRecipeTools.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// What the editor's hooks were asked: the command, the list and the template type.
struct Call
{
    int id, listId, templateType;
};
std::vector<Call> g_calls;

bool RecordEdit(int id, wxWindow&, QData&, int listId, int templateType)
{
    g_calls.push_back({id, listId, templateType});
    return true;
}

bool RecordDelete(int id, wxWindow&, QData&, int listId)
{
    g_calls.push_back({id, listId, -1});
    return true;
}

bool RecordAddMisc(int id, wxWindow&, QData&)
{
    g_calls.push_back({id, 0, -2});
    return true;
}

// The whole-recipe undo records handed to the editor: the operation and the water agents (kind,
// use, grams) of the copy kept for the undo.
struct Agent
{
    int kind, use;
    double grams;
    bool operator==(const Agent& o) const
    {
        return kind == o.kind && use == o.use && std::abs(grams - o.grams) < 1e-6;
    }
};
std::vector<Agent> AgentsOf(QData& recipe)
{
    std::vector<int> ids;
    QData(recipe.GetDb(), recipe.GetObject(F_R_INGREDIENTS)).TGetItems(ids);
    std::vector<Agent> agents;
    for (int id : ids)
    {
        QData item(recipe.GetDb(), id);
        if (item.GetType() == RT_MISC)
            agents.push_back(
                {item.GetInt(F_M_WATYPE), item.GetInt(F_M_USE), item.GetDouble(F_M_AMOUNT)});
    }
    return agents;
}
std::vector<std::pair<int, std::vector<Agent>>> g_undos;

void RecordRecipeUndo(wxWindow&, QData& before, QData&, int operation)
{
    g_undos.push_back({operation, AgentsOf(before)});
}

// What the brewer does to reach a command: a button's click, a list row's activation (double
// click or Enter), or a menu command the editor passes to the panel.
void Act(VPanel* panel, int id)
{
    wxWindow* child = panel->FindWindow(id);
    if (auto* list = dynamic_cast<wxListCtrl*>(child))
    {
        wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, id);
        activate.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(activate);
    }
    else if (child)
        EXPECT_TRUE(ClickButton(panel, id));
    else
    {
        wxCommandEvent command(wxEVT_BUTTON, id);
        command.SetEventObject(panel);
        panel->GetEventHandler()->ProcessEvent(command);
    }
}

// The default column sets of the two lists, as the document registers them.
void RegisterColumns()
{
    static VListColumns waters, agents, table;
    if (waters.GetSize() == 0)
    {
        table.Add(6989, 25, 0, nullptr);  // the Water table's chooser: the name is enough
        table.Add(6991, 10, 0, nullptr);
        const std::pair<int, int> waterColumns[] = {{7005, 11}, {6989, 25}, {6991, 10},
                                                    {6992, 10}, {6993, 10}, {6994, 10},
                                                    {6995, 10}, {6996, 10}, {9182, 10}};
        for (const auto& c : waterColumns)
            waters.Add(c.first, c.second, 0, nullptr);
        const std::pair<int, int> agentColumns[] = {{6980, 11}, {6977, 25}, {6985, 11},
                                                    {9675, 10}, {9676, 10}, {9677, 10},
                                                    {9678, 10}, {9679, 10}, {9680, 10}};
        for (const auto& c : agentColumns)
            agents.Add(c.first, c.second, 0, nullptr);
    }
    VGetColDb()->AddListColumns(9669, &waters);
    VGetColDb()->AddListColumns(9681, &agents);
    VGetColDb()->AddListColumns(RT_WATER, &table);
}

class RecipeWaterTabTest : public testing::Test
{
protected:
    RecipeWaterTabTest()
    {
        RegisterColumns();
        // The tab's functions and the editor's stand-ins go to the templates before the recipe
        // type is declared, which binds them.
        QVRecipeHooks& s = QVRecipeTemplates::Hooks();
        s.editIngredientInList.Set(&RecordEdit);
        s.deleteIngredientFromList.Set(&RecordDelete);
        s.addRecipeMisc.Set(&RecordAddMisc);
        s.addRecipeUndo.Set(&RecordRecipeUndo);
        g_calls.clear();
        g_undos.clear();
        DeclareAllRecipeTypes(db);
        recipe.Attach(&db, db.New(RT_RECIPE));
    }
    ~RecipeWaterTabTest() override
    {
        world.CloseFrame();
        recipe.Free();
        QVRecipeHooks& s = QVRecipeTemplates::Hooks();
        s.editIngredientInList.Set(nullptr);
        s.deleteIngredientFromList.Set(nullptr);
        s.addRecipeMisc.Set(nullptr);
        s.addRecipeUndo.Set(nullptr);
        VGetColDb()->AddListColumns(9669, nullptr);
        VGetColDb()->AddListColumns(9681, nullptr);
        VGetColDb()->AddListColumns(RT_WATER, nullptr);
    }

    // Recipe type and volumes: all grain with sparge water or none, or extract.
    void MakeRecipe(int type, bool sparge)
    {
        recipe.SetInt(F_R_TYPE, type);
        QData equipment(&db, recipe.GetObject(F_R_EQUIPMENT));
        equipment.SetInt(F_E_CALC_BOIL, 0);
        equipment.SetDouble(F_E_BATCH_SIZE, 640);
        // No grain and 512 fl oz of mash water: the sparge is the rest of the boil, or nothing
        // when the water under the false bottom takes it back.
        equipment.SetDouble(F_E_BOIL_SIZE, 832);
        SetMashWater(recipe, 512);
        equipment.SetDouble(F_E_LAUTER_DEADSPACE, sparge ? 0 : -832);
        equipment.SetDouble(F_E_TOP_UP_KETTLE, 0);
        ASSERT_EQ(QVRecipe::HasSparge(recipe), sparge && type == 2);
    }

    VPanel* Open(int templateId) { return world.Open(db, recipe.GetId(), templateId); }
    void Close(VPanel* panel)
    {
        panel->Destroy();
        wxTheApp->ProcessIdle();
    }

    QVPanelWorld world{wxT("water"), wxSize(1000, 900)};
    wxFrame* frame = world.frame;
    RecipeToolBindings bindings;
    QDb db;
    QData recipe;
};

// Which parts of the tab and of the match dialog a recipe shows: the mash box only for a mashed
// recipe, the sparge fields only with sparge water; the match dialog's additions for the mash
// (9733) or, without a mash, for the fermenter (11058).
TEST_F(RecipeWaterTabTest, TabAndDialogFollowTheRecipe)
{
    struct Case
    {
        int type;
        bool sparge;
        bool mashBox, spargeRow, spargeToKettle;
        int additions;         // the field of the additions shown
        bool spargeAdditions;  // 9963 and 10934
    } cases[] = {
        {0, true, false, false, false, F_R_BESTPRIMARYADDS, false},
        {2, false, true, false, false, F_R_BESTWATERADDS, false},
        {2, true, true, true, true, F_R_BESTWATERADDS, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format(wxT("type %d sparge %d"), c.type, c.sparge));
        MakeRecipe(c.type, c.sparge);
        VPanel* tab = Open(S_R_FORM_WATER);
        EXPECT_NE(tab->FindWindow(F_R_INGREDIENTS), nullptr);
        EXPECT_NE(tab->FindWindow(F_R_MISCING), nullptr);
        EXPECT_NE(tab->FindWindow(F_R_IGNORE_WATER_AGENTS), nullptr);
        EXPECT_NE(tab->FindWindow(F_R_TOTPROFILE), nullptr);
        EXPECT_EQ(tab->FindWindow(F_R_WATERPROFILE) != nullptr, c.mashBox);
        EXPECT_EQ(tab->FindWindow(F_R_RESIDUAL_ALKALINITY) != nullptr, c.mashBox);
        EXPECT_EQ(tab->FindWindow(F_R_SPARGEPROFILE) != nullptr, c.spargeRow);
        EXPECT_EQ(tab->FindWindow(F_R_SPARGE_SALTS_TO_BOIL) != nullptr, c.spargeToKettle);
        if (c.type == 2 && c.sparge)
            SaveScreenshot(GrabWindow(frame), wxT("recipe-water-tab"));
        Close(tab);

        VPanel* match = Open(M_R_WATER_MATCH);
        EXPECT_NE(match->FindWindow(c.additions), nullptr);
        const int other =
            c.additions == F_R_BESTWATERADDS ? F_R_BESTPRIMARYADDS : F_R_BESTWATERADDS;
        EXPECT_EQ(match->FindWindow(other), nullptr);
        EXPECT_EQ(match->FindWindow(F_R_BESTSPARGEADDS) != nullptr, c.spargeAdditions);
        EXPECT_EQ(match->FindWindow(F_R_FIT_MASH_WITH_SPARGE) != nullptr, c.spargeAdditions);
        EXPECT_NE(match->FindWindow(F_R_FITWATERPROFILE), nullptr);
        EXPECT_NE(match->FindWindow(M_R_CHOOSE_TARGET), nullptr);
        if (c.type == 2 && c.sparge)
            SaveScreenshot(GrabWindow(frame), wxT("recipe-water-match"));
        Close(match);
    }
}

// With the agents ignored, adding, editing or deleting one first asks whether to count them
// again: Yes clears the flag, No keeps it; the action is done either way. Without the flag
// nothing is asked.
TEST_F(RecipeWaterTabTest, AgentCommandsOfferToCountTheAgentsAgain)
{
    MakeRecipe(2, true);
    struct Case
    {
        int button;
        int answer;  // 0: the flag is clear, nothing is asked
        int listId, templateType;
    } cases[] = {
        {M_R_ADD_AGENT, wxNO, 0, -2},
        {M_R_EDIT_AGENT, wxNO, F_R_MISCING, 0},
        {M_R_DELETE_AGENT, wxNO, F_R_MISCING, -1},
        {M_R_ADD_AGENT, wxYES, 0, -2},
        {F_R_MISCING, wxYES, F_R_MISCING, 0},
        {M_R_DELETE_AGENT, wxYES, F_R_MISCING, -1},
        {M_R_DELETE_AGENT, 0, F_R_MISCING, -1},
        {M_R_EDIT_INGREDIENT, 0, F_R_INGREDIENTS, RT_WATER},
        {F_R_INGREDIENTS, wxYES, F_R_INGREDIENTS, RT_WATER},  // a water: nothing is asked
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format(wxT("button %d answer %d"), c.button, c.answer));
        const bool asks = c.answer != 0 && c.listId != F_R_INGREDIENTS;
        recipe.SetInt(F_R_IGNORE_WATER_AGENTS, c.answer != 0 ? 1 : 0);
        VPanel* tab = Open(S_R_FORM_WATER);
        QData& edited = tab->GetEditData();
        ASSERT_EQ(edited.GetInt(F_R_IGNORE_WATER_AGENTS), c.answer != 0 ? 1 : 0);
        g_calls.clear();
        {
            QVMessageRecorder messages(wxNO);
            if (asks)
                messages.Script(c.answer);
            Act(tab, c.button);
            ASSERT_EQ(messages.Messages().size(), asks ? 1u : 0u);
            if (asks)
            {
                EXPECT_TRUE(messages.Messages()[0].text.Contains(
                    VEscapeHtml(QGetRes()->GetString(S_WATER_CLEAR_IGNORE))));
            }
        }
        EXPECT_EQ(edited.GetInt(F_R_IGNORE_WATER_AGENTS), asks && c.answer == wxYES ? 0
                                                          : c.answer != 0           ? 1
                                                                                    : 0);
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0].id, c.button);
        EXPECT_EQ(g_calls[0].listId, c.listId);
        EXPECT_EQ(g_calls[0].templateType, c.templateType);
        Close(tab);
    }
}

// The match button opens the water-match dialog on a copy of the recipe. A target water chosen
// from the Water table fills the target and its name; OK writes the best salts into the recipe
// (here 1 g a gallon of gypsum: 4 g in 4 gal of mash water, 2.5 g in 2.5 gal of sparge) as one
// undo step that keeps the recipe as it was, Cancel leaves the recipe as it was. The brewer's
// Epsom salt in the mash goes (the fit has none); the one in the kettle stays there (it was
// moved into the sparge, and nothing could bring either back).
TEST_F(RecipeWaterTabTest, MatchWaterWritesTheBestSalts)
{
    MakeRecipe(2, true);
    const std::vector<Agent> brewers = {{QVMisc::EPSOM_SALT, QVMisc::USE_MASH, 3},
                                        {QVMisc::EPSOM_SALT, QVMisc::USE_BOIL, 2}};
    for (const Agent& a : brewers)
    {
        QData agent = AddIngredient(recipe, RT_MISC, F_M_NAME, wxT("Epsom Salt"));
        agent.SetInt(F_M_TYPE, QVMisc::WATER_AGENT);
        agent.SetInt(F_M_USE, a.use);
        agent.SetInt(F_M_AMOUNT_UNIT, QVMisc::UNIT_G);
        agent.SetDouble(F_M_AMOUNT, a.grams);
    }
    ASSERT_EQ(AgentsOf(recipe), brewers);
    QData tap = AddIngredient(recipe, RT_WATER, F_W_NAME, wxT("Tap"));
    tap.SetDouble(F_W_AMOUNT, 832);
    const double source[6] = {20, 5, 10, 30, 25, 40};
    for (int k = 0; k < 6; ++k)
        tap.SetDouble(F_W_CALCIUM + k, source[k]);
    db.AddTopTable(db.NewTable(RT_WATER, RT_WATER, nullptr, true, 8), RT_WATER);
    QData target(&db, db.New(RT_WATER));
    target.SetString(F_W_NAME, wxT("Tap with gypsum"));
    const double gypsum[6] = {61.478, 0, 0, 147.359, 0, 0};
    for (int k = 0; k < 6; ++k)
        target.SetDouble(F_W_CALCIUM + k, source[k] + gypsum[k]);
    QData(&db, db.GetTopTable(RT_WATER)).TAdd(target.GetId());

    for (const int answer : {VID_CANCEL, VID_OK})
    {
        SCOPED_TRACE(answer);
        VPanel* tab = Open(S_R_FORM_WATER);
        QData& edited = tab->GetEditData();
        wxTheApp->CallAfter(
            [&]
            {
                wxDialog* dialog = TopDialog();
                ASSERT_NE(dialog, nullptr);
                wxTheApp->CallAfter(
                    [&]
                    {
                        ASSERT_TRUE(
                            PumpUntil([] { return VPanel::GetOpenChooserDialog() != nullptr; }));
                        VPanel* chooser = VPanel::GetOpenChooserDialog();
                        const bool listed =
                            PumpUntil([&] { return chooser->GetChooserList() != nullptr; });
                        EXPECT_TRUE(listed);
                        if (!listed)
                        {
                            ClickButton(chooser, VID_CANCEL);
                            return;
                        }
                        chooser->GetChooserList()->SelectItem(0, /*exclusive=*/true);
                        ClickButton(chooser, VID_OK);
                    });
                ClickButton(dialog, M_R_CHOOSE_TARGET);
                EXPECT_EQ(QVRecipe::CurrentRecipe(), nullptr);
                EXPECT_EQ(ShownText(dialog, F_R_WATER_PROFILE), wxT("Tap with gypsum"));
                if (answer == VID_OK)
                {
                    PumpFor(200);
                    SaveScreenshot(GrabWindow(dialog), wxT("recipe-water-match-dialog"));
                }
                ClickButton(dialog, answer);
            });
        {
            QVAllowModal allow;
            Act(tab, M_R_WATER_MATCH);
        }
        std::vector<int> ids;
        QData(&db, edited.GetObject(F_R_INGREDIENTS)).TGetItems(ids);
        std::vector<std::pair<int, double>> salts;  // use, grams
        for (int id : ids)
        {
            QData item(&db, id);
            if (item.GetType() == RT_MISC && item.GetInt(F_M_WATYPE) == QVMisc::GYPSUM)
                salts.push_back({item.GetInt(F_M_USE), item.GetDouble(F_M_AMOUNT)});
        }
        if (answer == VID_CANCEL)
        {
            EXPECT_TRUE(salts.empty());
            EXPECT_EQ(edited.GetString(F_R_WATER_PROFILE), wxEmptyString);
            EXPECT_EQ(AgentsOf(edited), brewers);
            EXPECT_TRUE(g_undos.empty());
        }
        else
        {
            EXPECT_EQ(edited.GetString(F_R_WATER_PROFILE), wxT("Tap with gypsum"));
            EXPECT_NEAR(edited.GetDouble(F_R_TARGET_CALCIUM), 81.478, 1e-9);
            ASSERT_EQ(salts.size(), 2u);
            EXPECT_EQ(salts[0].first, QVMisc::USE_MASH);
            EXPECT_NEAR(salts[0].second, 4, 1e-6);
            EXPECT_EQ(salts[1].first, QVMisc::USE_SPARGE);
            EXPECT_NEAR(salts[1].second, 2.5, 1e-6);
            const std::vector<Agent> after = AgentsOf(edited);
            ASSERT_EQ(after.size(), 3u);
            EXPECT_EQ(after[0], brewers[1]);  // the kettle's Epsom salt, still in the kettle
            auto* agents = dynamic_cast<VListCtrl*>(tab->FindWindow(F_R_MISCING));
            ASSERT_NE(agents, nullptr);
            EXPECT_EQ(agents->GetRowCount(), 3);
            // One undo step, whose copy holds the brewer's salts as they were.
            ASSERT_EQ(g_undos.size(), 1u);
            EXPECT_EQ(g_undos[0].first, M_R_WATER_MATCH);
            EXPECT_EQ(g_undos[0].second, brewers);
        }
        Close(tab);
    }
}

// The target water chooser fills a record of its own: chosen or cancelled, none is left behind,
// and only a choice sets the recipe's target water.
TEST_F(RecipeWaterTabTest, ChoosingATargetWaterLeavesNoRecordBehind)
{
    db.AddTopTable(db.NewTable(RT_WATER, RT_WATER, nullptr, true, 8), RT_WATER);
    QData target(&db, db.New(RT_WATER));
    target.SetString(F_W_NAME, wxT("Burton"));
    target.SetDouble(F_W_CALCIUM, 295);
    QData(&db, db.GetTopTable(RT_WATER)).TAdd(target.GetId());
    for (const int answer : {VID_CANCEL, VID_OK})
    {
        SCOPED_TRACE(answer);
        recipe.SetString(F_R_WATER_PROFILE, wxT("None yet"));
        VPanel* tab = Open(S_R_FORM_WATER);
        QData& edited = tab->GetEditData();
        const int blocks = db.GetBlockCount();
        wxTheApp->CallAfter(
            [answer]
            {
                ASSERT_TRUE(PumpUntil([] { return VPanel::GetOpenChooserDialog() != nullptr; }));
                VPanel* chooser = VPanel::GetOpenChooserDialog();
                if (answer == VID_OK &&
                    PumpUntil([&] { return chooser->GetChooserList() != nullptr; }))
                    chooser->GetChooserList()->SelectItem(0, /*exclusive=*/true);
                ClickButton(chooser, answer);
            });
        {
            QVAllowModal allow;
            EXPECT_TRUE(QVRecipeTools::ChooseTargetWater(M_R_CHOOSE_TARGET, *tab, edited));
        }
        EXPECT_EQ(db.GetBlockCount(), blocks);
        EXPECT_EQ(edited.GetString(F_R_WATER_PROFILE),
                  answer == VID_OK ? wxT("Burton") : wxT("None yet"));
        if (answer == VID_OK)
        {
            EXPECT_DOUBLE_EQ(edited.GetDouble(F_R_TARGET_CALCIUM), 295);
        }
        Close(tab);
    }
}
}  // namespace
