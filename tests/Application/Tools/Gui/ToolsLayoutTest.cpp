// Tests of the brewing tools' layouts under Xvfb: every tool lays out on a real panel, a typed unit
// re-shows the converter's other units, the fields that decide which rows are shown re-lay the tool
// out (and no other field does), the hop ageing tool's button to take a hop, and pictures of the
// volume converter, water needed, mead, infusion, hop ageing and carbonation tools for a person to
// look at.
#include "ControlTestSupport.h"
#include "PanelTestWorld.h"
#include "ToolsPanelTest.h"
#include "QData.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Tools/QVTools.h"
#include "VDialogTestTypes.h"
#include "VGlobals.h"
#include "VPanel.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
const int TOOL_IDS[] = {RT_TOOL_TEMPERATURE,  RT_TOOL_GRAVITY,     RT_TOOL_PRESSURE,
                        RT_TOOL_WEIGHT,       RT_TOOL_VOLUME,      RT_TOOL_COLOR,
                        RT_TOOL_CARB_UNITS,   RT_TOOL_HOP_RATE,    RT_TOOL_HYDROMETER,
                        RT_TOOL_INFUSION,     RT_TOOL_CARBONATION, RT_TOOL_WEIGHT_VOLUME,
                        RT_TOOL_DILUTION,     RT_TOOL_BOIL_OFF,    RT_TOOL_SULFITE,
                        RT_TOOL_BACKSWEETEN,  RT_TOOL_MEAD,        RT_TOOL_GRAVITY_ADJUST,
                        RT_TOOL_WATER_NEEDED, RT_TOOL_HOP_AGE,     RT_TOOL_PARTI_GYLE};

typedef ToolsPanelTest ToolsLayoutTest;

TEST_F(ToolsLayoutTest, EveryToolLaysOutTheFieldsOfItsTemplate)
{
    for (int toolId : TOOL_IDS)
    {
        SCOPED_TRACE(testing::Message() << "tool " << toolId);
        VPanel* panel = Open(toolId);
        ASSERT_NE(panel->GetSizer(), nullptr);
        int shown = 0;
        for (const int* id = QVTools::GetTemplate(toolId).GetFieldIds(); *id; ++id)
            shown += panel->FindWindow(*id) != nullptr;
        EXPECT_GE(shown, 2);
        panel->Destroy();
    }
}

TEST_F(ToolsLayoutTest, TypingIntoOneUnitReshowsTheOthers)
{
    VPanel* panel = Open(RT_TOOL_TEMPERATURE);
    EXPECT_EQ(ShownText(panel, F_TT_K), wxT("294.26"));
    TypeInto(panel, F_TT_C, wxT("0"));
    EXPECT_DOUBLE_EQ(panel->GetEditData().GetDouble(F_TT_F), 32);
    EXPECT_EQ(ShownText(panel, F_TT_F), wxT("32.0"));
    EXPECT_EQ(ShownText(panel, F_TT_K), wxT("273.15"));
    EXPECT_FALSE(panel->IsRebuildPending());
}

TEST_F(ToolsLayoutTest, TheInfusionKindShowsAndEnablesTheWaterInTheMash)
{
    VPanel* panel = Open(RT_TOOL_INFUSION);
    EXPECT_EQ(panel->FindWindow(F_INF_MASH_WATER), nullptr);
    TypeInto(panel, F_INF_TARGET, wxT("154"));
    EXPECT_FALSE(panel->IsRebuildPending());  // only the kind decides the rows
    Choose(panel, F_INF_CALC, 1);
    Relaid(panel);
    wxWindow* water = panel->FindWindow(F_INF_MASH_WATER);
    ASSERT_NE(water, nullptr);
    EXPECT_TRUE(water->IsEnabled());
    Picture(panel, wxT("tool-infusion-later"));
    Choose(panel, F_INF_CALC, 0);
    Relaid(panel);
    EXPECT_EQ(panel->FindWindow(F_INF_MASH_WATER), nullptr);
}

TEST_F(ToolsLayoutTest, BlendingShowsTheGravityOfTheAddedWort)
{
    VPanel* panel = Open(RT_TOOL_DILUTION);
    EXPECT_EQ(panel->FindWindow(F_DIL_ADDED_SG), nullptr);
    TypeInto(panel, F_DIL_ADDED, wxT("300"));
    EXPECT_FALSE(panel->IsRebuildPending());
    Choose(panel, F_DIL_TYPE, 1);
    Relaid(panel);
    ASSERT_NE(panel->FindWindow(F_DIL_ADDED_SG), nullptr);
    EXPECT_TRUE(panel->FindWindow(F_DIL_ADDED_SG)->IsEnabled());
}

TEST_F(ToolsLayoutTest, TheBrewTypeShowsTheMashGroup)
{
    VPanel* panel = Open(RT_TOOL_WATER_NEEDED);
    EXPECT_EQ(panel->FindWindow(F_WN_MASH), nullptr);  // extract: no mash
    TypeInto(panel, F_WN_FERMENTER, wxT("5 gal"));
    EXPECT_FALSE(panel->IsRebuildPending());
    Choose(panel, F_WN_BREW_TYPE, 2);
    Relaid(panel);
    EXPECT_NE(panel->FindWindow(F_WN_MASH), nullptr);
    EXPECT_NE(panel->FindWindow(F_WN_SPARGE), nullptr);
    Picture(panel, wxT("tool-water-needed"));
    Choose(panel, F_WN_BREW_TYPE, 0);
    Relaid(panel);
    EXPECT_EQ(panel->FindWindow(F_WN_MASH), nullptr);
}

TEST_F(ToolsLayoutTest, TheMeadMethodSwapsItsNutrientFields)
{
    VPanel* panel = Open(RT_TOOL_MEAD);
    EXPECT_NE(panel->FindWindow(F_MT_TOTAL_O), nullptr);
    EXPECT_EQ(panel->FindWindow(F_MT_TOTAL_K), nullptr);
    EXPECT_EQ(panel->FindWindow(F_MT_NUTRIENT_TEXT), nullptr);  // a field, not laid out
    EXPECT_TRUE(ShownText(panel, F_MT_HYDRATE_TEXT).Contains(wxT("50 ml")));
    Picture(panel, wxT("tool-mead"));
    Choose(panel, F_MT_YEAST_FACTOR, 1);
    EXPECT_FALSE(panel->IsRebuildPending());
    Choose(panel, F_MT_METHOD, 1);
    Relaid(panel);
    EXPECT_EQ(panel->FindWindow(F_MT_TOTAL_O), nullptr);
    EXPECT_NE(panel->FindWindow(F_MT_TOTAL_K), nullptr);
    EXPECT_NE(panel->FindWindow(F_MT_EACH_K), nullptr);
}

// Typed into the tools as a brewer would: beer at 50 F holds about 1.2 volumes of CO2, so 1.0
// volume takes no sugar of any kind, and wine holding 40 ppm of free SO2 needs none to reach 30.
// Each result says so, whole in its field (even in bold); other inputs show weights again.
TEST_F(ToolsLayoutTest, ResultsSayWhenNoneIsNeededInWordsThatFit)
{
    struct Typed
    {
        int field;
        const wchar_t* text;
    };
    const struct
    {
        int tool;
        int words;
        std::vector<Typed> typed;
        std::vector<int> results;
        Typed needed;  // an input that brings the weights back
        const wchar_t* picture;
    } cases[] = {
        {RT_TOOL_CARBONATION,
         S_PRIMING_NONE_NEEDED,
         {{F_CARB_TEMP, L"50"}, {F_CARB_LEVEL, L"1.0"}},
         {F_CARB_KEG_SUGAR, F_CARB_CORN, F_CARB_DME, F_CARB_TABLE},
         {F_CARB_LEVEL, L"2.5"},
         L"tool-carbonation-cold"},
        {RT_TOOL_SULFITE,
         S_SULFITE_NONE_NEEDED,
         {{F_WS_PRESENT, L"40"}},
         {F_WS_SULFITE},
         {F_WS_PRESENT, L"20"},
         nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool);
        wxString none;
        QGetResString(c.words, none);
        VPanel* panel = Open(c.tool);
        for (const Typed& typed : c.typed)
            TypeInto(panel, typed.field, typed.text);
        for (int result : c.results)
        {
            EXPECT_EQ(ShownText(panel, result), none) << result;
            wxWindow* shown = panel->FindWindow(result);
            EXPECT_LE(shown->GetTextExtent(none).x, shown->GetClientSize().x) << result;
        }
        if (c.picture)
        {
            panel->Refresh();
            panel->Update();  // the picture shows the typed values, not the defaults drawn before
            Picture(panel, c.picture);
        }
        TypeInto(panel, c.needed.field, c.needed.text);
        for (int result : c.results)
        {
            EXPECT_NE(ShownText(panel, result), none) << result;
            EXPECT_GT(panel->GetEditData().GetDouble(result), 0) << result;
        }
        panel->Destroy();
    }
}

TEST_F(ToolsLayoutTest, ASweetenerBringsItsSugarContentAndRows)
{
    VPanel* panel = Open(RT_TOOL_BACKSWEETEN);
    QData& edit = panel->GetEditData();
    TypeInto(panel, F_BT_SUGAR, wxT("80"));
    EXPECT_FALSE(panel->IsRebuildPending());
    EXPECT_DOUBLE_EQ(edit.GetDouble(F_BT_SUGAR), 80);  // typed: kept until the sweetener changes
    const struct
    {
        int agent;
        double brix;
        bool volumeRow, weightRow;
    } cases[] = {{1, 70, true, true},  {2, 15, true, false}, {3, 75, false, true},
                 {4, 98, false, true}, {5, 15, true, true},  {0, 82.5, true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.agent);
        Choose(panel, F_BT_AGENT, c.agent);
        EXPECT_DOUBLE_EQ(edit.GetDouble(F_BT_SUGAR), c.brix);
        EXPECT_EQ(ShownText(panel, F_BT_SUGAR).BeforeFirst('.'),
                  wxString::Format(wxT("%d"), int(c.brix)));
        Relaid(panel);
        EXPECT_EQ(panel->FindWindow(F_BT_AGENT_VOL) != nullptr, c.volumeRow);
        EXPECT_EQ(panel->FindWindow(F_BT_AGENT_WT) != nullptr, c.weightRow);
    }
}

TEST_F(ToolsLayoutTest, PicturesOfTheVolumeConverter)
{
    VPanel* panel = Open(RT_TOOL_VOLUME);
    EXPECT_EQ(ShownText(panel, F_TV_ML), wxT("946.4"));
    Picture(panel, wxT("tool-volume"));
}
// The hop ageing tool's button to take a hop sits between the hop and the storage groups, with its
// icon; on a database without a hop table it has nothing to offer and opens no dialog (one would
// fail the test).
TEST_F(ToolsLayoutTest, TheHopAgeingToolOffersToTakeAHop)
{
    VPanel* panel = Open(RT_TOOL_HOP_AGE);
    wxButton* button = dynamic_cast<wxButton*>(panel->FindWindow(M_ADD_HOP_TO_AGE));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->GetBitmap().IsOk());
    const int y = button->GetScreenPosition().y;
    EXPECT_GT(y, panel->FindWindow(F_HA_INDEX)->GetScreenPosition().y);
    EXPECT_LT(y, panel->FindWindow(F_HA_MONTHS)->GetScreenPosition().y);
    ASSERT_TRUE(ClickButton(panel, M_ADD_HOP_TO_AGE));
    EXPECT_EQ(panel->GetEditData().GetString(F_HA_NAME), wxT("Hops"));
    EXPECT_EQ(ShownText(panel, F_HA_NAME), wxT("Hops"));
    Picture(panel, wxT("tool-hop-age"));
}
}  // namespace
