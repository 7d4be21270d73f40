// Tests of converting a recipe between extract, partial mash and all grain: which malts count
// as base malts, the extract that replaces a base malt, the grains that replace an extract, and
// whole conversions that come back to their gravity, colour and bitterness.
#include "Formulas/QuillVane4.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Recipe/QVRecipe.h"
#include "RecipeConvertWorld.h"
#include "Tables/QVGrain.h"

#include <deque>
#include <vector>

// Converts recipes between type 0 (extract), 1 (partial mash) and 2 (all grain), both through
// ConvertRecipe and through the steps it is built from. The fixture fixes volumes, efficiency and
// the substitute option, and Base fills the recipe's own base fermentable, which the conversions
// take as their replacement. Whole conversions follow one order: add the fermentables, note the
// figures with HoppedFigures, convert, then compare with ExpectFiguresBack. Items are looked up
// again by name after a conversion, because older handles may no longer belong to the recipe.
class QVRecipeConvertTest : public QVRecipeConvertTestBase
{
protected:
    void SetUp() override
    {
        // The base class goes first, since the lines after it change the recipe and equipment it
        // sets up. Volumes are in fluid ounces, 128 to the gallon: 640 / 128 = 5 and 768 / 128 =
        // 6.
        QVRecipeConvertTestBase::SetUp();
        // 5 gallons into the fermenter, 6 in the kettle, 75 % efficiency.
        SetSizes(640, 768);
        Equipment().SetDouble(F_E_EFFICIENCY, 75);
        // With this option on, must-mash grains are replaced by a stocked substitute where there
        // is one, and not merely listed in a message.
        QGetOpt()->SetInt(O_CONVERT_SUBSTITUTES, 1);
    }
    void TearDown() override
    {
        // The equipment copies are freed before the base class cleans up, while the database they
        // live in is still there.
        for (QData& item : equipment)
            item.Free();
        QVRecipeConvertTestBase::TearDown();
    }
    // The recipe's base fermentable set to a stocked record.
    QData Base(const wxString& name, int type, double srm, double yield)
    {
        // This is a handle to the recipe's one base record, not a new record. A later call
        // describes the same record anew, so handles from earlier calls show the new values too.
        QData base(&db, recipe.GetObject(F_R_BASE_GRAIN));
        Describe(base, name, type, srm, yield);
        return base;
    }
    // A copy of the recipe's equipment, freed by the fixture.
    QData* NewEquipment()
    {
        // The caller gets a pointer into this container. A deque leaves its elements in place when
        // one is added at the end, so earlier pointers stay good; a vector could move them.
        equipment.emplace_back(&db, Equipment().Clone(&db));
        return &equipment.back();
    }
    QData Bittering(double ounces)
    {
        QData hop = AddHop(HOP_USE_BOIL, ounces);
        // Form, alpha acid and boiling time are set here so that the bitterness compared before
        // and after a conversion rests on known values.
        hop.SetInt(F_H_FORM, HOP_FORM_PELLET);
        hop.SetDouble(F_H_ALPHA, 6);
        hop.SetDouble(F_H_TIME, 60);
        return hop;
    }
    // The listed fermentables named `name`. The colour adjustment may put the whole recipe back
    // from a copy, so handles to items do not outlive a conversion.
    std::vector<QData> Named(const wxString& name)
    {
        std::vector<QData> found;
        // The returned list lives until the loop ends, and the matches are copied out of it, so
        // the result doesn't depend on it afterwards.
        for (QData& item : QVRecipe::ListedFermentables(recipe))
            if (item.GetString(F_G_NAME) == name)
                found.push_back(item);
        return found;
    }
    // Hops added and the figures the conversion must come back to.
    struct Figures
    {
        double og, colour, ibu;
    };
    Figures HoppedFigures()
    {
        // The hop goes in before the figures are calculated, as bitterness is one of them. Call
        // this once the fermentables are in place and before converting, because it records the
        // recipe as it stands.
        Bittering(1.5);
        Recalculate();
        return {recipe.GetDouble(F_R_EST_OG), recipe.GetDouble(F_R_EST_COLOR),
                recipe.GetDouble(F_R_IBU)};
    }
    void ExpectFiguresBack(const Figures& before)
    {
        // The estimates are stored fields, so they are calculated afresh before being compared.
        // The tolerances are 0.001 in gravity, 0.05 in colour and 0.1 in bitterness.
        Recalculate();
        EXPECT_NEAR(recipe.GetDouble(F_R_EST_OG), before.og, 0.001);
        EXPECT_NEAR(recipe.GetDouble(F_R_EST_COLOR), before.colour, 0.05);
        EXPECT_NEAR(recipe.GetDouble(F_R_IBU), before.ibu, 0.1);
    }
    // The use of the one listed fermentable named `name`; -1 when there is not exactly one.
    int UseOf(const wxString& name)
    {
        std::vector<QData> found = Named(name);
        // Requiring exactly one match means a check on the use also fails if the item is missing
        // or was split in two.
        return found.size() == 1 ? found[0].GetInt(F_G_USE) : -1;
    }
    std::deque<QData> equipment;
};

// ---- Going down ---------------------------------------------------------------------------------

TEST_F(QVRecipeConvertTest, BaseMaltsArePaleAndMoreThanAQuarter)
{
    // The malt under test at `ounces` of a 100 oz grist; the rest is crystal, never a base malt.
    const struct
    {
        // Both limits are strict. 26 oz of 100 at 9.9 SRM is converted; at exactly 10 SRM it is
        // not, and neither is a 2 SRM malt at exactly 25 oz.
        double srm, ounces;
        bool converted;
    } cases[] = {{9.9, 26, true}, {10, 26, false}, {2, 25, false}, {2, 80, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.srm << " SRM, " << c.ounces << " %");
        // The items of the previous case must go, or the grist would weigh more than 100 oz and
        // the malt's share would no longer equal its ounces.
        QVRecipe::IngredientTable(recipe).TEmpty(false);
        recipe.SetInt(F_R_TYPE, 2);
        AddRecipeGrain(wxT("Malt"), QVGrain::GRAIN, c.ounces, c.srm, 80, false);
        AddRecipeGrain(wxT("Crystal"), QVGrain::GRAIN, 100 - c.ounces, 60, 74, false);
        Recalculate();
        QVMessageRecorder messages;
        QData base = Base(wxT("Pale Liquid Extract"), QVGrain::EXTRACT, 3, 78);
        QVRecipe::BaseMaltsToExtract(recipe, 0, base);
        EXPECT_EQ(Named(wxT("Malt")).empty(), c.converted);
        EXPECT_EQ(Named(wxT("Pale Liquid Extract")).empty(), !c.converted);
        // The recipe takes the target type even in the cases where no malt counted as a base malt.
        EXPECT_EQ(recipe.GetInt(F_R_TYPE), 0);
    }
}

TEST_F(QVRecipeConvertTest, ExtractOfABaseMaltMakesUpForTheSteepedGrains)
{
    recipe.SetDouble(F_R_EFFICIENCY, 75);
    QData pale = AddRecipeGrain(wxT("Pale"), QVGrain::GRAIN, 160, 2, 80, true);
    // (1 + S / W) x yield x amount x efficiency / 100 / extract yield, S the other grain.
    const struct
    {
        // With 200 oz in all and 40 oz of other grains the factor is 1 + 40 / 200 = 1.2, so the
        // 9600 points of the malt become 11520. Divided by 78 that is about 147.7 oz of extract,
        // or 153.6 oz with the fallback yield of 75.
        double total, others, extractYield, expected;
    } cases[] = {{200, 40, 78, 1.2 * 80 * 160 * 0.75 / 78},
                 {200, 0, 78, 80 * 160 * 0.75 / 78},
                 {0, 40, 78, 80 * 160 * 0.75 / 78},          // no weight: factor 1
                 {200, 40, 0, 1.2 * 80 * 160 * 0.75 / 75}};  // no yield: 75 %
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.total << " " << c.others << " " << c.extractYield);
        QData base = Base(wxT("Pale Liquid Extract"), QVGrain::EXTRACT, 3, c.extractYield);
        // The list grows from case to case, so each is measured against its own starting size. One
        // more item means the extract was appended and the malt left in the list; taking the malt
        // out is not part of this step.
        const size_t before = QVRecipe::ListedFermentables(recipe).size();
        QVRecipe::ConvertGrainToExtract(recipe, pale, base, c.total, c.others);
        std::vector<QData> grains = QVRecipe::ListedFermentables(recipe);
        ASSERT_EQ(grains.size(), before + 1);
        EXPECT_EQ(grains.back().GetString(F_G_NAME), wxT("Pale Liquid Extract"));
        // The recipe gets a copy, so the base record stays free to be copied again for the next
        // malt.
        EXPECT_NE(grains.back().GetId(), base.GetId());
        EXPECT_NEAR(grains.back().GetDouble(F_G_AMOUNT), c.expected, 1e-9);
    }
}

TEST_F(QVRecipeConvertTest, WheatMaltMakesWheatExtractTheBase)
{
    AddStock(wxT("Wheat Liquid Extract"), QVGrain::EXTRACT, 4, 80);
    QData base = Base(wxT("Pale Liquid Extract"), QVGrain::EXTRACT, 3, 78);
    QData wheat = AddRecipeGrain(wxT("Wheat Malt, Bel"), QVGrain::GRAIN, 100, 2, 80, true);
    QData pale = AddRecipeGrain(wxT("Pale"), QVGrain::GRAIN, 100, 2, 80, true);
    // The name of the malt triggers the switch, and the new description is written into the base
    // record passed in. That makes the order matter: a malt converted before the wheat would still
    // have taken the pale extract.
    QVRecipe::ConvertGrainToExtract(recipe, wheat, base, 200, 0);
    EXPECT_EQ(base.GetString(F_G_NAME), wxT("Wheat Liquid Extract"));
    // Every malt after it takes the wheat extract too.
    QVRecipe::ConvertGrainToExtract(recipe, pale, base, 200, 0);
    // Two items of the same extract are expected, since this step adds one for each malt and
    // doesn't merge them.
    EXPECT_EQ(Named(wxT("Wheat Liquid Extract")).size(), 2u);
    EXPECT_TRUE(Named(wxT("Pale Liquid Extract")).empty());
}

TEST_F(QVRecipeConvertTest, AllGrainToExtractComesBackToItsFigures)
{
    recipe.SetInt(F_R_TYPE, 2);
    AddStock(wxT("Pale Liquid Extract"), QVGrain::EXTRACT, 3, 78);
    AddRecipeGrain(wxT("Pale Malt (2 Row) US"), QVGrain::GRAIN, 160, 2, 80, true);
    AddRecipeGrain(wxT("Crystal"), QVGrain::GRAIN, 40, 60, 74, false);
    const Figures before = HoppedFigures();
    QData base = Base(wxT("Pale Liquid Extract"), QVGrain::EXTRACT, 3, 78);

    QVMessageRecorder messages;
    // The efficiency of 60 passed here must have no effect, as the check for 75 below shows. The
    // pale malt is 160 of 200 oz, well over a quarter, so it is replaced, while the 60 SRM crystal
    // is too dark to count and is steeped.
    EXPECT_TRUE(QVRecipe::ConvertRecipe(recipe, 0, *NewEquipment(), base, 60));
    EXPECT_EQ(recipe.GetInt(F_R_TYPE), 0);
    EXPECT_TRUE(Named(wxT("Pale Malt (2 Row) US")).empty());
    ASSERT_EQ(Named(wxT("Pale Liquid Extract")).size(), 1u);
    EXPECT_EQ(UseOf(wxT("Crystal")), QVGrain::USE_STEEP);
    // Extract keeps the recipe's own efficiency.
    EXPECT_EQ(recipe.GetDouble(F_R_EFFICIENCY), 75);
    ExpectFiguresBack(before);
    // There is nothing to report: the one must-mash malt was replaced, and the crystal can be
    // steeped.
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(QVRecipeConvertTest, AllGrainToPartialMashKeepsAQuarterMashed)
{
    recipe.SetInt(F_R_TYPE, 2);
    AddRecipeGrain(wxT("Pale"), QVGrain::GRAIN, 160, 2, 80, true);
    AddRecipeGrain(wxT("Crystal"), QVGrain::GRAIN, 40, 60, 74, false);
    const Figures before = HoppedFigures();
    QData base = Base(wxT("Pale Liquid Extract"), QVGrain::EXTRACT, 3, 78);
    // The grist has 160 oz of pale malt in 200 oz, so it can be split: one part stays as mashed
    // grain and the rest becomes extract, both in the same recipe.
    EXPECT_TRUE(QVRecipe::ConvertRecipe(recipe, 1, *NewEquipment(), base, 75));
    EXPECT_EQ(recipe.GetInt(F_R_TYPE), 1);
    // The kept quarter is still mashed grain, the rest extract.
    EXPECT_EQ(UseOf(wxT("Pale")), QVGrain::USE_MASH);
    EXPECT_EQ(Named(wxT("Pale Liquid Extract")).size(), 1u);
    ExpectFiguresBack(before);
}

TEST_F(QVRecipeConvertTest, SameTypeAndOtherBeveragesChangeNothing)
{
    const struct
    {
        // The first three cases ask for the type the recipe already has, the next three start from
        // types above 2, and the last has such a type as its target.
        int type, target;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 2}, {6, 1}, {2, 3}};
    QData pale = AddRecipeGrain(wxT("Pale"), QVGrain::GRAIN, 160, 2, 80, true);
    QData dme = AddRecipeGrain(wxT("DME"), QVGrain::DRY_EXTRACT, 32, 4, 95, false);
    QData base = Base(wxT("Pale Liquid Extract"), QVGrain::EXTRACT, 3, 78);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << " to " << c.target);
        recipe.SetInt(F_R_TYPE, c.type);
        // An efficiency of 60 is offered on purpose: the recipe must still have 75 afterwards, so
        // a refused conversion may not even store the new efficiency. As nothing changes, the same
        // two items serve for all the cases.
        EXPECT_FALSE(QVRecipe::ConvertRecipe(recipe, c.target, *NewEquipment(), base, 60));
        EXPECT_EQ(recipe.GetInt(F_R_TYPE), c.type);
        EXPECT_EQ(QVRecipe::ListedFermentables(recipe).size(), 2u);
        EXPECT_EQ(pale.GetDouble(F_G_AMOUNT), 160);
        EXPECT_EQ(dme.GetDouble(F_G_AMOUNT), 32);
        EXPECT_EQ(recipe.GetDouble(F_R_EFFICIENCY), 75);
    }
}

// ---- Going up -----------------------------------------------------------------------------------

TEST_F(QVRecipeConvertTest, ExtractBecomesBaseGrainOrWheatOrAColourSplit)
{
    recipe.SetDouble(F_R_EFFICIENCY, 75);
    AddStock(wxT("Caramel/Crystal Malt - 60L"), QVGrain::GRAIN, 60, 74);
    AddStock(wxT("Wheat Malt, Ger"), QVGrain::GRAIN, 2, 84);
    QData base = Base(wxT("Pale Malt"), QVGrain::GRAIN, 2, 80);
    // 100 oz of extract at 78 %: P = 7800. E = 75.
    const double p = 7800;
    const struct
    {
        const wchar_t* extract;
        double srm;
        bool colourMatch;
        // The amounts, worked out: wheat gives 0.6 x 7800 / 60 = 78 oz of base and 0.4 x 7800 /
        // 63, about 49.5 oz, of wheat malt. The amber extract gives about 19.4 oz of caramel and
        // 112.1 oz of base. In the last case no pale malt is stocked, so a new one, also called
        // Pale Malt, is listed with 0 oz ahead of 130 oz of the base.
        std::vector<std::pair<const wchar_t*, double>> expected;
    } cases[] = {
        // Plain: P / base yield.
        {L"Light Liquid Extract", 4, false, {{L"Pale Malt", p / 80}}},
        // Wheat: 60 % base, 40 % wheat malt, each at its yield x efficiency.
        {L"Wheat Liquid Extract",
         4,
         false,
         {{L"Pale Malt", 0.6 * p / 60}, {L"Wheat Malt, Ger", 0.4 * p / (84 * 0.75)}}},
        // Colour match, 10 SRM over 2: target 30 takes the 60L; share (10 - 2) / (60 - 2).
        {L"Amber Liquid Extract",
         10,
         true,
         {{L"Caramel/Crystal Malt - 60L", 8.0 / 58 * p / (74 * 0.75)},
          {L"Pale Malt", 50.0 / 58 * p / 60}}},
        // As pale as the base: all base.
        {L"Pale Liquid Extract", 2, true, {{L"Pale Malt", 0.0}, {L"Pale Malt", p / 60}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.extract);
        // The list is cleared and the extract itself is kept out of it, so what is listed after
        // the call is just what the conversion added.
        QVRecipe::IngredientTable(recipe).TEmpty(false);
        QData extract = Loose(QVGrain::EXTRACT, c.srm);
        extract.SetString(F_G_NAME, c.extract);
        extract.SetDouble(F_G_YIELD, 78);
        extract.SetDouble(F_G_AMOUNT, 100);
        QData ingredients = QVRecipe::IngredientTable(recipe);
        EXPECT_TRUE(QVRecipe::ConvertExtract(recipe, extract, base, ingredients, c.colourMatch));
        std::vector<QData> added = QVRecipe::ListedFermentables(recipe);
        // The counts must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(added.size(), c.expected.size());
        for (size_t i = 0; i < added.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(added[i].GetString(F_G_NAME), c.expected[i].first);
            EXPECT_NEAR(added[i].GetDouble(F_G_AMOUNT), c.expected[i].second, 1e-9);
        }
    }
}

TEST_F(QVRecipeConvertTest, ExtractWithoutEfficiencyOrColourSpanStaysFinite)
{
    // An efficiency of 0 would make yield x efficiency 0 and the weights a division by zero. The
    // lower limit gives huge but finite amounts, such as 0.6 x 7800 / 0.0001 = 46,800,000 oz.
    recipe.SetDouble(F_R_EFFICIENCY, 0);
    AddStock(wxT("Wheat Malt, Ger"), QVGrain::GRAIN, 2, 84);
    AddStock(wxT("Caramel/Crystal Malt - 40L"), QVGrain::GRAIN, 40, 74);
    // No pale malt in stock: a paler extract gets a new one of 3 SRM, the base's own colour, so
    // there is no span to share by.
    QData base = Base(wxT("House base"), QVGrain::GRAIN, 3, 80);
    const struct
    {
        const wchar_t* name;
        double srm;
        std::vector<double> expected;
    } cases[] = {
        // Efficiency 0: yield x efficiency is held at 0.0001.
        {L"Wheat Liquid Extract", 4, {0.6 * 7800 / 0.0001, 0.4 * 7800 / 0.0001}},
        // A 2 SRM extract: share 0, everything from the base.
        {L"Amber Liquid Extract", 2, {0, 7800 / 0.0001}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        QVRecipe::IngredientTable(recipe).TEmpty(false);
        QData extract = Loose(QVGrain::EXTRACT, c.srm);
        extract.SetString(F_G_NAME, c.name);
        extract.SetDouble(F_G_YIELD, 78);
        extract.SetDouble(F_G_AMOUNT, 100);
        QData ingredients = QVRecipe::IngredientTable(recipe);
        // Colour matching is on for both cases, yet the wheat extract is still split 60 to 40: its
        // name is looked at before its colour.
        ASSERT_TRUE(QVRecipe::ConvertExtract(recipe, extract, base, ingredients, true));
        std::vector<QData> added = QVRecipe::ListedFermentables(recipe);
        ASSERT_EQ(added.size(), c.expected.size());
        // The tolerance is wider than in the test before because the amounts run to tens of
        // millions, where rounding leaves fewer decimals.
        for (size_t i = 0; i < added.size(); ++i)
            EXPECT_NEAR(added[i].GetDouble(F_G_AMOUNT), c.expected[i], 1e-3) << i;
    }
}

TEST_F(QVRecipeConvertTest, ExtractToAllGrainMashesEverythingAndComesBack)
{
    recipe.SetInt(F_R_TYPE, 0);
    AddStock(wxT("Pale Malt (2 Row) US"), QVGrain::GRAIN, 2, 80);
    // For a 4 SRM extract over the 2 SRM base the colour target is 3 x 4 = 12, so this 20 SRM
    // caramel is dark enough to be used.
    AddStock(wxT("Caramel/Crystal Malt - 20L"), QVGrain::GRAIN, 20, 75);
    AddRecipeGrain(wxT("Light Liquid Extract"), QVGrain::EXTRACT, 96, 4, 78, false);
    AddRecipeGrain(wxT("Light DME"), QVGrain::DRY_EXTRACT, 16, 4, 95, false);
    QData crystal = AddRecipeGrain(wxT("Crystal"), QVGrain::GRAIN, 12, 60, 74, false);
    // The crystal starts out steeped, so finding it mashed afterwards shows that the conversion
    // changed its use. The sugar starts as a boil addition and must stay one.
    crystal.SetInt(F_G_USE, QVGrain::USE_STEEP);
    QData sugar = AddRecipeGrain(wxT("Sugar"), QVGrain::SUGAR, 8, 0, 100, false);
    sugar.SetInt(F_G_USE, QVGrain::USE_BOIL);
    const Figures before = HoppedFigures();
    QData base = Base(wxT("Pale Malt (2 Row) US"), QVGrain::GRAIN, 2, 80);

    QVMessageRecorder messages;
    EXPECT_TRUE(QVRecipe::ConvertRecipe(recipe, 2, *NewEquipment(), base, 70));
    EXPECT_EQ(recipe.GetInt(F_R_TYPE), 2);
    EXPECT_TRUE(Named(wxT("Light Liquid Extract")).empty());
    EXPECT_TRUE(Named(wxT("Light DME")).empty());
    // The number of base malt items is left open; what matters is that the base is there and both
    // extracts are gone.
    EXPECT_FALSE(Named(wxT("Pale Malt (2 Row) US")).empty());
    EXPECT_EQ(UseOf(wxT("Crystal")), QVGrain::USE_MASH);
    EXPECT_EQ(UseOf(wxT("Sugar")), QVGrain::USE_BOIL);
    // Going up to all grain stores the efficiency passed in, unlike the conversion to extract,
    // which keeps the recipe's own.
    EXPECT_EQ(recipe.GetDouble(F_R_EFFICIENCY), 70);
    ExpectFiguresBack(before);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(QVRecipeConvertTest, ExtractToPartialMashAddsBaseAndKeepsTheExtracts)
{
    recipe.SetInt(F_R_TYPE, 0);
    AddRecipeGrain(wxT("Light DME"), QVGrain::DRY_EXTRACT, 100, 4, 95, false);
    const Figures before = HoppedFigures();
    QData base = Base(wxT("Pale Malt"), QVGrain::GRAIN, 2, 80);
    // No Grain table is stocked here. A partial mash needs just the base fermentable, which comes
    // from the recipe's own record, so the conversion works without one.
    EXPECT_TRUE(QVRecipe::ConvertRecipe(recipe, 1, *NewEquipment(), base, 65));
    EXPECT_EQ(recipe.GetInt(F_R_TYPE), 1);
    EXPECT_EQ(Named(wxT("Light DME")).size(), 1u);
    EXPECT_EQ(Named(wxT("Pale Malt")).size(), 1u);
    ExpectFiguresBack(before);
}

TEST_F(QVRecipeConvertTest, ExtractWithoutAGrainTableIsKept)
{
    recipe.SetInt(F_R_TYPE, 0);
    AddRecipeGrain(wxT("Light DME"), QVGrain::DRY_EXTRACT, 100, 4, 95, false);
    QData base = Base(wxT("Pale Malt"), QVGrain::GRAIN, 2, 80);
    QVMessageRecorder messages;
    // The step is called directly with all grain as its target. Without a Grain table
    // FindColorGrain returns 0, so the extract can't be replaced; it must then stay in the list
    // with its full 100 oz, and one message is shown.
    QVRecipe::ExtractToMalt(recipe, 2, base);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(Named(wxT("Light DME")).size(), 1u);
    EXPECT_EQ(Named(wxT("Light DME"))[0].GetDouble(F_G_AMOUNT), 100);
}
