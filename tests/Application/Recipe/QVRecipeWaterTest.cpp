// Tests of a recipe's water: the mix of its waters, the salts counted in the mash, sparge,
// kettle and finished water, the mash water's balance and colour range, and the texts.
#include "RecipeWaterWorld.h"

#include "QResource.h"
#include "VLocale.h"
#include "VUnits.h"

namespace
{
const int MASH_IONS[] = {F_R_MASH_CALCIUM, F_R_MASH_MAGNESIUM, F_R_MASH_SODIUM,
                         F_R_MASH_SULFATE, F_R_MASH_CHLORIDE,  F_R_MASH_BICARBONATE};

wxString Res(int id)
{
    return QGetRes()->GetString(id);
}
}  // namespace

// 4 gal at 40 ppm and 12 gal at 80 ppm calcium mix to (4 x 40 + 12 x 80) / 16 = 70 ppm; the pH is
// weighted the same way; waters with no amount give no ions and pH 7.
TEST_F(QVRecipeWaterTest, WatersMixByTheirAmounts)
{
    struct Case
    {
        double amountA, amountB;
        double calcium, ph;
    } cases[] = {
        {512, 1536, 70, (512 * 6.0 + 1536 * 8.0) / 2048},
        {0, 0, 0, 7.0},
        {512, 0, 40, 6.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.amountA);
        ClearIngredients();
        QData a = AddWater(wxT("Soft"), c.amountA, {40, 2, 10, 30, 20, 50});
        QData b = AddWater(wxT("Hard"), c.amountB, {80, 6, 30, 90, 60, 150});
        a.SetDouble(F_W_PH, 6.0);
        b.SetDouble(F_W_PH, 8.0);
        EXPECT_NEAR(recipe.GetDouble(F_R_BASE_CALCIUM), c.calcium, 1e-9);
        EXPECT_NEAR(recipe.GetDouble(F_R_WATER_PH), c.ph, 1e-9);
        EXPECT_NEAR(QVRecipe::TotalWaterIon(recipe, F_W_CALCIUM), c.calcium, 1e-9);
    }
    // No water at all: ions 0, pH 7, bicarbonate 0.
    ClearIngredients();
    EXPECT_EQ(recipe.GetDouble(F_R_BASE_BICARBONATE), 0);
    EXPECT_EQ(recipe.GetDouble(F_R_WATER_PH), 7.0);
    EXPECT_EQ(QVRecipe::WaterBicarbPPM(recipe), 0);
}

TEST_F(QVRecipeWaterTest, WaterNameAndAmount)
{
    SetSizes(640, 832);
    const double totalWater = recipe.GetDouble(F_R_TOTAL_WATER);
    ASSERT_GT(totalWater, 0);
    EXPECT_EQ(recipe.GetString(F_R_WATERNAME), Res(S_WATER_NAME_NONE));
    EXPECT_EQ(recipe.GetDouble(F_R_WATER_ING_VOL), totalWater);
    AddWater(wxT("Burton"), 300, {});
    EXPECT_EQ(recipe.GetString(F_R_WATERNAME), wxT("Burton"));
    EXPECT_EQ(recipe.GetDouble(F_R_WATER_ING_VOL), 300);
    AddWater(wxT("Distilled"), 200, {});
    EXPECT_EQ(recipe.GetString(F_R_WATERNAME), Res(S_WATER_NAME_MIXED));
    EXPECT_EQ(recipe.GetDouble(F_R_WATER_ING_VOL), 500);
    EXPECT_EQ(QVRecipe::RawTotWaterIng(recipe), 500);
    EXPECT_NE(Res(S_WATER_NAME_NONE), Res(S_WATER_NAME_MIXED));
}

// Which salt counts in which water. The worked recipe: mash 640 fl oz (5 gal), sparge 384 (3 gal),
// no top-up, post-boil volume equal to the boil size; each salt adds its ppm per g/gal over its
// water. One gram of gypsum in 5 gal of mash water adds 61.478 / 5 ppm calcium.
TEST_F(QVRecipeWaterTest, SaltsCountInTheWaterOfTheirUse)
{
    AllGrain(640, 384);
    AddWater(wxT("Tap"), 1024, {20, 0, 0, 0, 0, 0});
    const double base = 20;
    struct Case
    {
        int use;
        int kind;  // 1 gypsum, 10 lactic acid
        bool mash, sparge, kettle, finished;
    } cases[] = {
        {QVMisc::USE_MASH, QVMisc::GYPSUM, true, false, true, true},
        {QVMisc::USE_SPARGE, QVMisc::GYPSUM, false, true, true, true},
        {QVMisc::USE_BOIL, QVMisc::GYPSUM, false, false, true, true},
        {QVMisc::USE_PRIMARY, QVMisc::GYPSUM, false, false, false, true},
        {QVMisc::USE_SECONDARY, QVMisc::GYPSUM, false, false, false, false},
        {QVMisc::USE_BOTTLING, QVMisc::GYPSUM, false, false, false, false},
        {QVMisc::USE_WHIRLPOOL, QVMisc::GYPSUM, false, false, false, false},
        {QVMisc::USE_MASH, QVMisc::LACTIC_ACID, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format(wxT("use %d kind %d"), c.use, c.kind));
        QData agent =
            AddAgent(c.kind == QVMisc::GYPSUM ? wxT("Gypsum") : wxT("Lactic Acid"), c.use, 1, 640);
        const double mash = recipe.GetDouble(F_R_MASH_CALCIUM);
        const double sparge =
            QVRecipe::WaterIonAdjusted(recipe, F_R_MASH_CALCIUM, QVMisc::USE_SPARGE, true);
        const double kettle = QVRecipe::GetTotalBoilIon(recipe, F_R_MASH_CALCIUM);
        const double finished = QVRecipe::GetBeerWaterIon(recipe, F_R_MASH_CALCIUM);
        EXPECT_EQ(mash > base + 1e-9, c.mash);
        EXPECT_EQ(sparge > base + 1e-9, c.sparge);
        EXPECT_EQ(kettle > base + 1e-9, c.kettle);
        EXPECT_EQ(finished > base + 1e-9, c.finished);
        // The ignore flag takes every agent out: each water is the source water again.
        recipe.SetInt(F_R_IGNORE_WATER_AGENTS, 1);
        EXPECT_NEAR(recipe.GetDouble(F_R_MASH_CALCIUM), base, 1e-9);
        EXPECT_NEAR(QVRecipe::GetTotalBoilIon(recipe, F_R_MASH_CALCIUM), base, 1e-9);
        EXPECT_NEAR(QVRecipe::GetBeerWaterIon(recipe, F_R_MASH_CALCIUM), base, 1e-9);
        recipe.SetInt(F_R_IGNORE_WATER_AGENTS, 0);
        RemoveIngredient(agent);
    }
}

// A mash recipe without sparge water: the total water is the mash water, whatever the sparge
// salts.
TEST_F(QVRecipeWaterTest, NoSpargeMeansTheMashWaterIsAll)
{
    AllGrain(640, 0);
    ASSERT_NEAR(recipe.GetDouble(F_R_SPARGE_VOLUME), 0, 1e-9);
    AddWater(wxT("Tap"), 640, {20, 5, 10, 40, 30, 100});
    AddAgent(wxT("Gypsum"), QVMisc::USE_MASH, 2, 640);
    AddAgent(wxT("Calcium Chloride"), QVMisc::USE_SPARGE, 2, 640);
    for (int ion : MASH_IONS)
    {
        SCOPED_TRACE(ion);
        EXPECT_NEAR(QVRecipe::GetTotalWaterIon(recipe, ion), recipe.GetDouble(ion), 1e-9);
    }
}

// The ratio of sulfate to chloride in the mash water and the word for it: 2.005 is still
// "slightly bitter", 2.01 "bitter"; above 18 is out of range.
TEST_F(QVRecipeWaterTest, SulfateToChlorideBalance)
{
    struct Case
    {
        double sulfate, chloride;
        double ratio;
        int text;
    } cases[] = {
        {2000, 100, 20, S_WATER_BAL_OUT},        {200.5, 100, 2.005, S_WATER_BAL_LITTLE_BITTER},
        {201, 100, 2.01, S_WATER_BAL_BITTER},    {30, 100, 0.3, S_WATER_BAL_TOO_MALTY},
        {100, 100, 1, S_WATER_BAL_BALANCED},     {700, 100, 7, S_WATER_BAL_VERY_BITTER},
        {1000, 100, 10, S_WATER_BAL_TOO_BITTER},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ratio);
        ClearIngredients();
        AddWater(wxT("Tap"), 640, {0, 0, 0, c.sulfate, c.chloride, 0});
        EXPECT_NEAR(recipe.GetDouble(F_R_SULFATE_CHLORIDE), c.ratio, 1e-9);
        EXPECT_EQ(recipe.GetString(F_R_WATER_SULFATE_BAL), Res(c.text));
    }
}

// Mash water without chloride has no sulfate-to-chloride ratio: the ratio reads "no chloride"
// where the brewer sees it (it read 50 / 0.01 = 5000.0, "Out of range"), the balance nothing;
// a trace of chloride gives the ratio back.
TEST_F(QVRecipeWaterTest, NoChlorideGivesNoRatio)
{
    const struct
    {
        double sulfate, chloride;
        const wchar_t* ratio;  // as shown
        int balance;           // 0: none
    } cases[] = {
        {50, 0, L"no chloride", 0},
        {0, 0, L"no chloride", 0},                 // distilled water
        {50, 5, L"10.0", S_WATER_BAL_TOO_BITTER},  // 50 / 5 = 10
        {0, 20, L"0.0", S_WATER_BAL_TOO_MALTY},    // a ratio of 0 is still a ratio
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.sulfate << " / " << c.chloride);
        ClearIngredients();
        AddWater(wxT("Tap"), 640, {0, 0, 0, c.sulfate, c.chloride, 0});
        wxString shown;
        recipe.GetField(F_R_SULFATE_CHLORIDE, shown, 0);
        EXPECT_EQ(shown, c.ratio);
        EXPECT_EQ(recipe.GetString(F_R_WATER_SULFATE_BAL), c.balance ? Res(c.balance) : wxString());
    }
}

// Alkalinity, hardness and residual alkalinity of the mash water, and the beer colours it suits:
// Ca 140 gives hardness 100 and RA -100, so low 5.2 - 8.2 = -3 is raised to 0 and high
// 22.4 / 12.2 = 1.84 shows as 2; RA 0 gives 5.2 and 10.03, "5-10".
TEST_F(QVRecipeWaterTest, ResidualAlkalinityAndColourRange)
{
    const wxString srm = wxT(" ") + QGetUnitLabel(QU_SRM);
    struct Case
    {
        double calcium, magnesium, bicarbonate;
        double alkalinity, hardness, ra;
        const wchar_t* range;
    } cases[] = {
        {140, 0, 0, 0, 100, -100, L"0-2"},
        {0, 0, 0, 0, 0, 0, L"5-10"},
        {14, 17, 122, 100, 20, 80, L"12-17"},  // (122.4 + 80) / 12.2 = 16.6, 5.2 + 6.56 = 11.76
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ra);
        ClearIngredients();
        AddWater(wxT("Tap"), 640, {c.calcium, c.magnesium, 0, 0, 0, c.bicarbonate});
        EXPECT_NEAR(recipe.GetDouble(F_R_ALKALINITY), c.alkalinity, 1e-9);
        EXPECT_NEAR(recipe.GetDouble(F_R_HARDNESS), c.hardness, 1e-9);
        EXPECT_NEAR(recipe.GetDouble(F_R_RESIDUAL_ALKALINITY), c.ra, 1e-9);
        EXPECT_EQ(recipe.GetString(F_R_WATER_COLOR_RANGE), wxString(c.range) + srm);
    }
}

// The worked recipe, all grain: mash 4 gal (512 fl oz) with 2 g gypsum, sparge 3 gal (384), 0.5
// gal (64) topped up in the kettle with 1 g table salt in the boil, 6.5 gal (832) boiled to 5.6
// gal (716.8), no cooling loss, 0.5 gal (64) of trub, 0.5 gal (64) topped up in the fermenter
// with 1 g Epsom salt in primary in the 5 gal (640) batch. Source water Ca 50, Mg 10, Na 20,
// sulfate 40, Cl 30, HCO3 100. By hand, ion by ion:
//   mash    = source + 2 g / 4 gal x factor;   sparge = source
//   total   = (384 x sparge + 512 x mash) / 896
//   kettle  = total x D / (D + 64) + 1 g / 6.5 gal x salt factor, D = mash available + sparge
//             = 384 + 384 (128 fl oz stay under the false bottom)
//   scale   = (832 / 716.8 x 652.8 + 64) / (652.8 + 64), finished = scale x kettle + 1 g / 5 gal
TEST_F(QVRecipeWaterTest, KettleAndFinishedWaterOfAWorkedRecipe)
{
    AllGrain(512, 384, 832, 64);
    Equipment().SetDouble(F_E_TRUB_LOSS, 64);
    Equipment().SetDouble(F_E_TOP_UP_WATER, 64);
    SetBoilOff(832 - 716.8);
    ASSERT_NEAR(recipe.GetDouble(F_R_POST_BOIL_VOLUME), 716.8, 1e-9);
    ASSERT_NEAR(recipe.GetDouble(F_R_COOL_LOSS), 0, 1e-9);
    // No grain keeps water; 128 fl oz stay under the false bottom, which the sparge makes up.
    ASSERT_NEAR(recipe.GetDouble(F_R_MASH_WATER_AVAILABLE), 512 - 128, 1e-9);
    AddWater(wxT("Tap"), 1024, {50, 10, 20, 40, 30, 100});
    AddAgent(wxT("Gypsum"), QVMisc::USE_MASH, 2, 512);
    AddAgent(wxT("Salt"), QVMisc::USE_BOIL, 1, 832);
    AddAgent(wxT("Epsom Salt"), QVMisc::USE_PRIMARY, 1, 640);

    const double source[6] = {50, 10, 20, 40, 30, 100};
    const double gypsum[6] = {61.478, 0, 0, 147.359, 0, 0};
    const double salt[6] = {0, 0, 103.891, 0, 160.212, 0};
    const double epsom[6] = {0, 26.043, 0, 102.933, 0, 0};
    const double d = 384 + 384;
    const double scale = (832 / 716.8 * 652.8 + 64) / (652.8 + 64);
    EXPECT_NEAR(QVRecipe::BoilIonScaleFactor(recipe), scale, 1e-12);
    for (int k = 0; k < 6; ++k)
    {
        SCOPED_TRACE(k);
        const double mash = source[k] + 2 / 4.0 * gypsum[k];
        const double total = (384 * source[k] + 512 * mash) / 896;
        const double kettle = total * d / (d + 64) + 1 / 6.5 * salt[k];
        const double finished = scale * kettle + 1 / 5.0 * epsom[k];
        EXPECT_NEAR(recipe.GetDouble(MASH_IONS[k]), mash, 1e-9);
        EXPECT_NEAR(QVRecipe::GetTotalWaterIon(recipe, MASH_IONS[k]), total, 1e-9);
        EXPECT_NEAR(QVRecipe::GetTotalBoilIon(recipe, MASH_IONS[k]), kettle, 1e-9);
        EXPECT_NEAR(QVRecipe::GetBeerWaterIon(recipe, MASH_IONS[k]), finished, 1e-9);
    }
    // Each text shows the six figures of its own water, one decimal, each ion by its symbol; the
    // label beside it names that water.
    using IonValue = double (*)(QData&, int);
    struct Text
    {
        int field;
        IonValue ion;
        const wchar_t* label;
    } texts[] = {
        {F_R_BASEWATERPROFILE, &QVRecipe::GetBaseWaterIon, L"Base water"},
        {F_R_WATERPROFILE, &QVRecipe::WaterIon, L"Mash water"},
        {F_R_SPARGEPROFILE,
         [](QData& r, int ion)
         { return QVRecipe::WaterIonAdjusted(r, ion, QVMisc::USE_SPARGE, true); },
         L"Sparge water"},
        {F_R_PBPROFILE, &QVRecipe::GetTotalBoilIon, L"Pre-boil water"},
        {F_R_TOTPROFILE, &QVRecipe::GetBeerWaterIon, L"Finished beer water"},
    };
    for (const Text& t : texts)
    {
        SCOPED_TRACE(t.label);
        double ppm[6];
        for (int k = 0; k < 6; ++k)
            ppm[k] = t.ion(recipe, MASH_IONS[k]);
        const wxString expected =
            wxString::Format(wxT("Ca %.1f, Mg %.1f, Na %.1f, SO4 %.1f, Cl %.1f, HCO3 %.1f ppm"),
                             ppm[0], ppm[1], ppm[2], ppm[3], ppm[4], ppm[5]);
        EXPECT_EQ(recipe.GetString(t.field), expected);
        wxString label;
        recipe.GetFieldLabel(t.field, label);
        EXPECT_EQ(label, t.label);
    }
    // The sparge water has the source's calcium (no gypsum); the kettle's the worked figure.
    EXPECT_TRUE(recipe.GetString(F_R_SPARGEPROFILE).StartsWith(wxT("Ca 50.0, Mg 10.0, ")));
    EXPECT_TRUE(recipe.GetString(F_R_PBPROFILE)
                    .StartsWith(wxString::Format(wxT("Ca %.1f, "),
                                                 (384 * 50 + 512 * (50 + 2 / 4.0 * 61.478)) / 896 *
                                                     d / (d + 64))));
}

// The concentration of the boil is a number whatever the volumes: nothing left after cooling, or
// nothing going into the fermenter, leaves the kettle water as it is (1) instead of dividing by 0
// or giving a negative strength.
TEST_F(QVRecipeWaterTest, BoilScaleWithVolumesThatLeaveNothing)
{
    AllGrain(512, 384, 832, 0);
    SetBoilOff(132);  // post-boil 700
    struct Case
    {
        double coolLoss, trub, topUp;
        double factor;
    } cases[] = {
        {0, 0, 0, 832 / 700.0},
        {700, 0, 0, 1},   // P = 0
        {800, 0, 0, 1},   // P < 0
        {0, 700, 0, 1},   // F + T = 0
        {0, 750, 20, 1},  // F + T < 0
        {0, 100, 100, (832 / 700.0 * 600 + 100) / 700},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format(wxT("%g %g %g"), c.coolLoss, c.trub, c.topUp));
        SetCoolLoss(c.coolLoss, 700);
        Equipment().SetDouble(F_E_TRUB_LOSS, c.trub);
        Equipment().SetDouble(F_E_TOP_UP_WATER, c.topUp);
        ASSERT_NEAR(recipe.GetDouble(F_R_COOL_LOSS), c.coolLoss, 1e-9);
        EXPECT_NEAR(QVRecipe::BoilIonScaleFactor(recipe), c.factor, 1e-12);
    }
}

// The lists of the water tab and the mash page pick their items.
TEST_F(QVRecipeWaterTest, ListFilters)
{
    QData water = AddWater(wxT("Tap"), 640, {});
    QData gypsum = AddAgent(wxT("Gypsum"), QVMisc::USE_SPARGE, 1, 0);
    QData whirlpool = AddAgent(wxT("Gypsum"), QVMisc::USE_WHIRLPOOL, 1, 0);
    QData lactic = AddAgent(wxT("Lactic Acid"), QVMisc::USE_MASH, 1, 0);
    QData spice = AddIngredient(recipe, RT_MISC, F_M_NAME, wxT("Gypsum"));  // not type 5
    QData acidMalt = AddIngredient(recipe, RT_GRAIN, F_G_NAME, wxT("Acid Malt"));
    acidMalt.SetInt(F_G_IS_ACID_MALT, 1);
    QData pale = AddIngredient(recipe, RT_GRAIN, F_G_NAME, wxT("Pale"));
    struct Case
    {
        QData* item;
        bool water, agent, mashAgent;
    } cases[] = {
        {&water, true, false, false},      {&gypsum, false, true, false},
        {&whirlpool, false, false, false}, {&lactic, false, false, true},
        {&spice, false, false, false},     {&acidMalt, false, false, true},
        {&pale, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.item->GetName());
        EXPECT_EQ(QVRecipe::FilterWaters(*c.item, nullptr), c.water);
        EXPECT_EQ(QVRecipe::FilterWaterAgents(*c.item, nullptr), c.agent);
        EXPECT_EQ(QVRecipe::FilterMashAgents(*c.item, nullptr), c.mashAgent);
    }
}
