// Tests of the water profile and yeast starter tools on real panels under Xvfb: the water grid's
// columns and rows, no chalk and no lime, the calculated additions and the clear command, the
// yeast starter's re-layouts by form and stages and its date switch, and pictures of both tools.
// The water table's chooser and saving a water need the document and are tried in ShellTests.
#include "ToolsPanelTest.h"

#include "QVResIds.h"
#include "VDialogTestTypes.h"
#include "VUnits.h"

namespace
{
typedef ToolsPanelTest ToolsWaterYeastTest;

// Where a control stands on the screen.
int Left(VPanel* panel, int id)
{
    wxWindow* window = panel->FindWindow(id);
    EXPECT_NE(window, nullptr) << id;
    return window ? window->GetScreenPosition().x : -1;
}

int Top(VPanel* panel, int id)
{
    wxWindow* window = panel->FindWindow(id);
    EXPECT_NE(window, nullptr) << id;
    return window ? window->GetScreenPosition().y : -1;
}

double Ounces(double grams)
{
    return QConvertWeight(grams, QU_G, QU_OZ);
}

TEST_F(ToolsWaterYeastTest, TheWaterGridPutsEveryIonInItsColumn)
{
    VPanel* panel = Open(RT_TOOL_WATER_PROFILE);
    for (int button : {M_WP_BASE, M_WP_SECOND, M_WP_TARGET, M_WP_CALC, M_WP_CLEAR, M_WP_SAVE})
        EXPECT_NE(panel->FindWindow(button), nullptr) << button;
    // Columns: what a salt adds stands under the ion it adds to, as do totals, target and
    // differences.
    const int columns[][6] = {
        {F_WP_BASE_CA, F_WP_GYPSUM_CA, F_WP_CACL_CA, F_WP_CHALK_CA, F_WP_LIME_CA, F_WP_DIFF_CA},
        {F_WP_BASE_MG, F_WP_EPSOM_MG, F_WP_MGCL_MG, F_WP_SECOND_MG, F_WP_TOTAL_MG, F_WP_TARGET_MG},
        {F_WP_BASE_NA, F_WP_SALT_NA, F_WP_SODA_NA, F_WP_SECOND_NA, F_WP_TOTAL_NA, F_WP_DIFF_NA},
        {F_WP_BASE_SO4, F_WP_GYPSUM_SO4, F_WP_EPSOM_SO4, F_WP_TOTAL_SO4, F_WP_TARGET_SO4,
         F_WP_DIFF_SO4},
        {F_WP_BASE_CL, F_WP_SALT_CL, F_WP_CACL_CL, F_WP_MGCL_CL, F_WP_TOTAL_CL, F_WP_TARGET_CL},
        {F_WP_BASE_HCO3, F_WP_SODA_HCO3, F_WP_CHALK_HCO3, F_WP_LIME_HCO3, F_WP_TOTAL_HCO3,
         F_WP_DIFF_HCO3}};
    for (const auto& column : columns)
        for (int id : column)
            EXPECT_EQ(Left(panel, id), Left(panel, column[0])) << id;
    EXPECT_LT(Left(panel, F_WP_BASE_VOLUME), Left(panel, F_WP_BASE_NAME));
    EXPECT_LT(Left(panel, F_WP_BASE_NAME), Left(panel, F_WP_BASE_CA));
    for (int salt : {F_WP_GYPSUM, F_WP_LIME})  // salts in the third column
    {
        EXPECT_GT(Left(panel, salt), Left(panel, F_WP_BASE_VOLUME)) << salt;
        EXPECT_LT(Left(panel, salt), Left(panel, F_WP_BASE_CA)) << salt;
    }
    // Rows, top to bottom: base, the eight salts, second water, totals, target, differences.
    const int rows[] = {F_WP_BASE_CA, F_WP_GYPSUM,    F_WP_TABLE_SALT, F_WP_EPSOM,
                        F_WP_CACL,    F_WP_SODA,      F_WP_CHALK,      F_WP_MGCL,
                        F_WP_LIME,    F_WP_SECOND_CA, F_WP_TOTAL_CA,   F_WP_TARGET_CA,
                        F_WP_DIFF_CA, F_WP_ALKALINITY};
    for (size_t i = 1; i < sizeof(rows) / sizeof(rows[0]); ++i)
        EXPECT_LT(Top(panel, rows[i - 1]), Top(panel, rows[i])) << rows[i];
    // The flags share their salts' rows (centred on them, a few pixels apart).
    EXPECT_NEAR(Top(panel, F_WP_NO_CHALK), Top(panel, F_WP_CHALK), 8);
    EXPECT_NEAR(Top(panel, F_WP_NO_LIME), Top(panel, F_WP_LIME), 8);
    EXPECT_LT(Top(panel, F_WP_DIFF_CA), Top(panel, M_WP_CALC));
    EXPECT_LT(Top(panel, M_WP_CALC), Top(panel, F_WP_ALKALINITY));
    EXPECT_EQ(Top(panel, F_WP_ALKALINITY), Top(panel, F_WP_RATIO));
    EXPECT_LT(Top(panel, F_WP_ALKALINITY), Top(panel, F_WP_HARDNESS));
    // A worked water for the picture: 50 Ca, 10 Mg, 100 HCO3 and 1 g of gypsum a gallon.
    QData& edit = panel->GetEditData();
    edit.SetDouble(F_WP_BASE_CA, 50);
    edit.SetDouble(F_WP_BASE_MG, 10);
    edit.SetDouble(F_WP_BASE_HCO3, 100);
    edit.SetDouble(F_WP_GYPSUM, Ounces(5));
    edit.SetString(F_WP_BASE_NAME, wxT("Tap water"));
    panel->UpdateData(/*save=*/false);
    EXPECT_EQ(ShownText(panel, F_WP_TOTAL_CA), wxT("111.5"));  // 50 + 61.478
    Picture(panel, wxT("tool-water-profile"));
}

TEST_F(ToolsWaterYeastTest, NoChalkZeroesAndDisablesChalkUntilTakenBack)
{
    VPanel* panel = Open(RT_TOOL_WATER_PROFILE);
    QData& edit = panel->GetEditData();
    const struct
    {
        int flag, salt;
    } cases[] = {{F_WP_NO_CHALK, F_WP_CHALK}, {F_WP_NO_LIME, F_WP_LIME}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.flag);
        TypeInto(panel, c.salt, wxT("2"));
        EXPECT_GT(edit.GetDouble(c.salt), 0);
        EXPECT_TRUE(panel->FindWindow(c.salt)->IsEnabled());
        Choose(panel, c.flag, 1);
        EXPECT_DOUBLE_EQ(edit.GetDouble(c.salt), 0);
        EXPECT_EQ(ShownText(panel, c.salt), wxT("0.0"));
        EXPECT_FALSE(panel->FindWindow(c.salt)->IsEnabled());
        Choose(panel, c.flag, 0);
        EXPECT_TRUE(panel->FindWindow(c.salt)->IsEnabled());
        EXPECT_FALSE(panel->IsRebuildPending());
    }
}

TEST_F(ToolsWaterYeastTest, CalculatedAdditionsReachAReachableTarget)
{
    VPanel* panel = Open(RT_TOOL_WATER_PROFILE);
    QData& edit = panel->GetEditData();
    // 1 g of gypsum a gallon gives 61.478 Ca and 147.359 SO4. The salts are dissolved in the
    // base water and dosed for the whole mix: 5 gal of pure water take 5 g; with 5 gal of a
    // second pure water, 10 g, and with 2.5 gal of it, 7.5 g, so that the mix reaches the target
    // (the additions were dosed for the base water alone: 5 g, and the mix had half the target).
    // A second water already at the target, 5 gal of each: the unsalted mix holds half the
    // target, so its deficit is 30.739 Ca and 73.680 SO4 ppm, 0.5 g a gallon for 10 gal: 5 g.
    edit.SetDouble(F_WP_TARGET_CA, 61.478);
    edit.SetDouble(F_WP_TARGET_SO4, 147.359);
    const struct
    {
        double second, secondCa, secondSO4, gypsum;
    } cases[] = {{0, 0, 0, 5}, {640, 0, 0, 10}, {320, 0, 0, 7.5}, {640, 61.478, 147.359, 5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.second << " fl oz of second water");
        edit.SetDouble(F_WP_SECOND_VOLUME, c.second);
        edit.SetDouble(F_WP_SECOND_CA, c.secondCa);
        edit.SetDouble(F_WP_SECOND_SO4, c.secondSO4);
        panel->UpdateData(false);
        ASSERT_TRUE(ClickButton(panel, M_WP_CALC));
        EXPECT_NEAR(QConvertWeight(edit.GetDouble(F_WP_GYPSUM), QU_OZ, QU_G), c.gypsum, 1e-6);
        for (int salt :
             {F_WP_TABLE_SALT, F_WP_EPSOM, F_WP_CACL, F_WP_SODA, F_WP_CHALK, F_WP_MGCL, F_WP_LIME})
            EXPECT_NEAR(edit.GetDouble(salt), 0, 1e-9) << salt;
        EXPECT_NEAR(edit.GetDouble(F_WP_TOTAL_CA), 61.478, 1e-6);
        for (int diff : {F_WP_DIFF_CA, F_WP_DIFF_SO4, F_WP_DIFF_CL})
            EXPECT_NEAR(edit.GetDouble(diff), 0, 1e-6) << diff;
        EXPECT_EQ(ShownText(panel, F_WP_TOTAL_SO4), wxT("147.4"));
    }
    // No water at all: nothing to work out, nothing changes.
    edit.SetDouble(F_WP_BASE_VOLUME, 0);
    edit.SetDouble(F_WP_SECOND_VOLUME, 0);
    const double before = edit.GetDouble(F_WP_GYPSUM);
    ASSERT_TRUE(ClickButton(panel, M_WP_CALC));
    EXPECT_DOUBLE_EQ(edit.GetDouble(F_WP_GYPSUM), before);
}

TEST_F(ToolsWaterYeastTest, NoChalkKeepsChalkOutOfTheAdditions)
{
    // A target of exactly 1 g of chalk a gallon; with chalk left out the fit takes other salts.
    const struct
    {
        bool noChalk, noLime;
    } cases[] = {{false, false}, {true, false}, {true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.noChalk << c.noLime);
        VPanel* panel = Open(RT_TOOL_WATER_PROFILE);
        QData& edit = panel->GetEditData();
        edit.SetDouble(F_WP_TARGET_CA, 105.754);
        edit.SetDouble(F_WP_TARGET_HCO3, 322.016);
        edit.SetInt(F_WP_NO_CHALK, c.noChalk);
        edit.SetInt(F_WP_NO_LIME, c.noLime);
        panel->UpdateData(false);
        ASSERT_TRUE(ClickButton(panel, M_WP_CALC));
        const double chalk = QConvertWeight(edit.GetDouble(F_WP_CHALK), QU_OZ, QU_G);
        if (c.noChalk)
        {
            EXPECT_DOUBLE_EQ(chalk, 0);
        }
        else
        {
            EXPECT_NEAR(chalk, 5, 1e-6);
        }
        if (c.noLime)
        {
            EXPECT_DOUBLE_EQ(edit.GetDouble(F_WP_LIME), 0);
        }
        if (c.noChalk && !c.noLime)
        {
            EXPECT_GT(edit.GetDouble(F_WP_LIME), 0);  // the next best source of the two ions
        }                                             // the next best source of the two ions
        panel->Destroy();
    }
}

TEST_F(ToolsWaterYeastTest, ClearPutsEveryFieldBack)
{
    VPanel* panel = Open(RT_TOOL_WATER_PROFILE);
    QData& edit = panel->GetEditData();
    edit.SetDouble(F_WP_BASE_VOLUME, 300);
    edit.SetDouble(F_WP_SECOND_VOLUME, 200);
    edit.SetString(F_WP_TARGET_NAME, wxT("Pilsen"));
    edit.SetString(F_WP_BASE_NAME, wxT("Tap"));
    edit.SetDouble(F_WP_BASE_CA, 30);
    edit.SetDouble(F_WP_TARGET_SO4, 300);
    edit.SetDouble(F_WP_SECOND_CL, 12);
    edit.SetDouble(F_WP_GYPSUM, 0.2);
    edit.SetDouble(F_WP_LIME, 0.1);
    edit.SetInt(F_WP_NO_CHALK, 1);
    panel->UpdateData(false);
    ASSERT_TRUE(ClickButton(panel, M_WP_CLEAR));
    EXPECT_DOUBLE_EQ(edit.GetDouble(F_WP_BASE_VOLUME), 640);
    EXPECT_DOUBLE_EQ(edit.GetDouble(F_WP_SECOND_VOLUME), 0);
    EXPECT_EQ(edit.GetString(F_WP_TARGET_NAME), wxEmptyString);
    EXPECT_EQ(edit.GetString(F_WP_BASE_NAME), wxEmptyString);
    for (int id : {F_WP_BASE_CA, F_WP_TARGET_SO4, F_WP_SECOND_CL, F_WP_GYPSUM, F_WP_LIME})
        EXPECT_DOUBLE_EQ(edit.GetDouble(id), 0) << id;
    EXPECT_EQ(edit.GetInt(F_WP_NO_CHALK), 0);
    EXPECT_EQ(ShownText(panel, F_WP_BASE_NAME), wxEmptyString);
    EXPECT_EQ(ShownText(panel, F_WP_TOTAL_CA), wxT("0.0"));
}

TEST_F(ToolsWaterYeastTest, WithoutAWaterTableTheChoosersAndSaveDoNothing)
{
    // This database holds the tools only: no dialog opens (one would fail the test).
    VPanel* panel = Open(RT_TOOL_WATER_PROFILE);
    for (int command : {M_WP_BASE, M_WP_SECOND, M_WP_TARGET, M_WP_SAVE})
        EXPECT_TRUE(ClickButton(panel, command)) << command;
    EXPECT_EQ(panel->GetEditData().GetString(F_WP_BASE_NAME), wxEmptyString);
}

TEST_F(ToolsWaterYeastTest, TheYeastFormAndStagesReLayTheStarterTool)
{
    VPanel* panel = Open(RT_TOOL_YEAST_STARTER);
    QData& edit = panel->GetEditData();
    EXPECT_NE(panel->FindWindow(F_YS_LIQUID_AMOUNT), nullptr);
    EXPECT_NE(panel->FindWindow(F_YS_RATE_SLIDER), nullptr);
    EXPECT_EQ(panel->FindWindow(F_YS_DRY_AMOUNT), nullptr);
    EXPECT_EQ(panel->FindWindow(F_YS_VOLUME2), nullptr);
    EXPECT_NE(panel->FindWindow(F_YS_REC_SIZE), nullptr);
    TypeInto(panel, F_YS_OG, wxT("1.060"));
    EXPECT_FALSE(panel->IsRebuildPending());
    Choose(panel, F_YS_TWO_STAGE, 1);
    Relaid(panel);
    EXPECT_NE(panel->FindWindow(F_YS_VOLUME2), nullptr);
    EXPECT_NE(panel->FindWindow(F_YS_REC_STAGE1), nullptr);
    EXPECT_EQ(panel->FindWindow(F_YS_REC_SIZE), nullptr);
    Picture(panel, wxT("tool-yeast-starter"));
    Choose(panel, F_YS_FORM, 1);
    Relaid(panel);
    EXPECT_NE(panel->FindWindow(F_YS_DRY_AMOUNT), nullptr);
    EXPECT_NE(panel->FindWindow(F_YS_DRY_SLIDER), nullptr);
    EXPECT_EQ(panel->FindWindow(F_YS_LIQUID_AMOUNT), nullptr);
    EXPECT_EQ(panel->FindWindow(F_YS_RATE_SLIDER), nullptr);
    EXPECT_DOUBLE_EQ(edit.GetDouble(F_YS_LOSS), 1.66);  // dry yeast's monthly loss (7676)
    Choose(panel, F_YS_TYPE, 1);
    Relaid(panel);
    Picture(panel, wxT("tool-yeast-starter-dry"));
}

TEST_F(ToolsWaterYeastTest, TheYeastDateCountsOnlyWhenAskedTo)
{
    VPanel* panel = Open(RT_TOOL_YEAST_STARTER);
    EXPECT_TRUE(panel->FindWindow(F_YS_DATE)->IsEnabled());
    EXPECT_TRUE(panel->FindWindow(F_YS_VIABILITY)->IsEnabled());
    EXPECT_EQ(ShownText(panel, F_YS_VIABILITY), wxT("96.0"));  // made today: the fresh 96 %
    Choose(panel, F_YS_USE_DATE, 0);
    EXPECT_FALSE(panel->FindWindow(F_YS_DATE)->IsEnabled());
    EXPECT_FALSE(panel->FindWindow(F_YS_VIABILITY)->IsEnabled());
    EXPECT_EQ(ShownText(panel, F_YS_VIABILITY), wxT("100.0"));
    EXPECT_FALSE(panel->IsRebuildPending());
}
}  // namespace
