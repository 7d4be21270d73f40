// Tests of the recipe's colour: Morey's colour over batch and trub, the shade of the beer, the
// colour text in the brewer's unit or the wine swatch's name, the number the cloud keeps, and
// the colour tool's range text with its stored copy.
#include "RecipeRecalcWorld.h"

#include "VUnits.h"

#include <cmath>

namespace
{
class QVRecipeColorTest : public QVRecipeRecalcTest
{
protected:
    void SetUp() override
    {
        QVRecipeRecalcTest::SetUp();
        SetSizes(640, 832);  // 5 gal batch
    }
    QData AddColoredGrain(int use, double ounces, double srm)
    {
        QData grain = AddGrain(wxT("Malt"), QVGrain::GRAIN, use, ounces);
        grain.SetDouble(F_G_COLOR, srm);
        return grain;
    }
    wxString Text(int field)
    {
        wxString text;
        recipe.GetField(field, text, 0);
        return text;
    }
};

// Morey: colour = 1.4922 x MCU^0.6859, MCU = colour x pounds / gallons of batch and trub loss.
TEST_F(QVRecipeColorTest, MoreyColourOfEveryFermentableOverBatchAndTrub)
{
    struct Grain
    {
        int use;
        double ounces, srm;
    };
    struct Case
    {
        const char* what;
        std::vector<Grain> grains;
        double batch, trub;  // fl oz
        double srm;
    } cases[] = {
        // 10 lb of 3 SRM in 5 gal: MCU 6, 1.4922 x 6^0.6859 = 5.0999.
        {"pale malt", {{QVGrain::USE_MASH, 160, 3}}, 640, 0, 5.09989},
        // 5 lb of 10 SRM mashed and 1 lb of 40 SRM in the secondary, 4.5 gal batch + 0.5 gal
        // trub: MCU (50 + 40) / 5 = 18, 1.4922 x 18^0.6859 = 10.8347.
        {"every use, trub counted",
         {{QVGrain::USE_MASH, 80, 10}, {QVGrain::USE_SECONDARY, 16, 40}},
         576,
         64,
         10.83474},
        // London pride: 9 kg (19.842 lb) at 2.5 and 0.6 kg (1.323 lb) at 76 SRM in 40 L
        // (10.567 gal): MCU 14.208, colour 9.2119 (the file says 9.21).
        {"London pride",
         {{QVGrain::USE_MASH, 9 * 35.27396195, 2.5}, {QVGrain::USE_MASH, 0.6 * 35.27396195, 76}},
         40 * 33.8140227,
         0,
         9.21193},
        {"no volume", {{QVGrain::USE_MASH, 160, 3}}, 0, 0, 0},
        {"no fermentables", {}, 640, 0, 0},
        // A colour typed below 0 gives no colour, not the power of a negative number.
        {"negative colour", {{QVGrain::USE_MASH, 160, -3}}, 640, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (int id : QVRecipe::IngredientIds(recipe))
            QData(&db, recipe.GetObject(F_R_INGREDIENTS)).TDeleteId(id);
        for (const Grain& g : c.grains)
            AddColoredGrain(g.use, g.ounces, g.srm);
        SetSizes(c.batch, 832);
        Equipment().SetDouble(F_E_TRUB_LOSS, c.trub);
        EXPECT_NEAR(recipe.GetDouble(F_R_EST_COLOR), c.srm, 0.0001);
    }
}

// The shade table by SRM rounded half up, held to its 36 rows.
TEST_F(QVRecipeColorTest, ShadeOfTheBeer)
{
    const struct
    {
        double srm;
        int index;
    } cases[] = {{-3, 0},    {0, 0},   {0.49, 0},  {2.49, 2}, {2.5, 3},  {34.49, 34},
                 {34.5, 35}, {35, 35}, {35.2, 35}, {40, 35},  {500, 35}, {std::nan(""), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(QVRecipe::ShadeIndex(c.srm), c.index) << c.srm;

    // 10 lb of 3 SRM in 5 gal is 5.10 SRM: row 5; no volume: colour 0, row 0; 40 lb of 40 SRM
    // is far past 35: the last row.
    AddColoredGrain(QVGrain::USE_MASH, 160, 3);
    EXPECT_EQ(Text(F_R_RGB_COLOR), wxT("#E0D050"));
    SetSizes(0, 832);
    EXPECT_EQ(Text(F_R_RGB_COLOR), wxT("#F8FAF5"));
    SetSizes(640, 832);
    AddColoredGrain(QVGrain::USE_MASH, 640, 40);
    EXPECT_EQ(Text(F_R_RGB_COLOR), wxT("#080707"));
}

// The colour text: the beer's colour in the colour unit setting, or the name of the wine swatch
// (code = swatch index x 100: whites to 5, reds to 17, beer colours of 2 x index - 35 SRM above).
TEST_F(QVRecipeColorTest, ColourTextOrWineSwatch)
{
    AddColoredGrain(QVGrain::USE_MASH, 160, 3);  // 5.0999 SRM
    const struct
    {
        int swatch;
        int unit;
        const wchar_t* text;
        double cloud;
    } cases[] = {
        {-1, QU_SRM, L"  5.1 SRM", 5.09989},
        {-1, QU_EBC, L" 10.0 EBC", 5.09989},  // 5.0999 x 1.97 = 10.047
        {0, QU_SRM, L"White0", 1000},
        {300, QU_SRM, L"White3", 1300},
        {599, QU_SRM, L"White5", 1599},
        {600, QU_SRM, L"Red1", 1600},
        {800, QU_SRM, L"Red3", 1800},
        {1799, QU_SRM, L"Red12", 2799},
        {1800, QU_SRM, L"  1.0 SRM", 2800},  // 2 x 18 - 35
        {2000, QU_SRM, L"  5.0 SRM", 3000},
        {2200, QU_EBC, L" 17.7 EBC", 3200},  // 9 SRM x 1.97 = 17.73
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.swatch);
        recipe.SetInt(F_R_GLASS_SWATCH, c.swatch);
        QGetOpt()->SetInt(O_UNIT_COLOR, c.unit);
        EXPECT_EQ(Text(F_R_DISPCOLOR), c.text);
        EXPECT_NEAR(recipe.GetDouble(F_R_CLOUD_COLOR), c.cloud, 0.0001);
    }
}

// The colour tool's range: worked out once by the colour tool's own adjustment, in the colour
// unit with the range decimals, and kept until the tool empties the copy.
TEST_F(QVRecipeColorTest, RangeTextWorkedOutOnceAndKept)
{
    AddColoredGrain(QVGrain::USE_MASH, 144, 3);
    AddColoredGrain(QVGrain::USE_MASH, 16, 60);
    Recalculate();
    double lowest = 0, highest = 0;
    ASSERT_TRUE(QVRecipe::GetColorAdjRange(recipe, lowest, highest));
    const wxString first = wxString::Format(wxT("%.2f SRM - %.2f SRM"), lowest, highest);
    EXPECT_EQ(Text(F_R_COLOR_ADJ_RANGE), first);  // 2 decimals shipped
    EXPECT_EQ(recipe.GetString(F_R_COLOR_REACH), first);

    // A darker grain bill reaches further, but the text is kept until the tool empties it.
    AddColoredGrain(QVGrain::USE_MASH, 32, 500);
    Recalculate();
    double darkLowest = 0, darkHighest = 0;
    ASSERT_TRUE(QVRecipe::GetColorAdjRange(recipe, darkLowest, darkHighest));
    ASSERT_NE(wxString::Format(wxT("%.2f SRM - %.2f SRM"), darkLowest, darkHighest), first);
    EXPECT_EQ(Text(F_R_COLOR_ADJ_RANGE), first);

    // The tool empties the copy when it opens: EBC (SRM x 1.97) with one decimal.
    QGetOpt()->SetInt(O_UNIT_COLOR, QU_EBC);
    QGetOpt()->SetInt(O_DEC_COLOR, 1);
    recipe.SetString(F_R_COLOR_REACH, wxT(""));
    EXPECT_EQ(Text(F_R_COLOR_ADJ_RANGE),
              wxString::Format(wxT("%.1f EBC - %.1f EBC"), darkLowest * 1.97, darkHighest * 1.97));
}
}  // namespace
