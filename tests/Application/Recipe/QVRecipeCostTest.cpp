// Tests of what a recipe costs with the prices new ingredients start at: each price is per the
// unit a brewer buys in, an ingredient nobody priced costs nothing, and every ingredient's cost
// follows its amount in the recipe.
#include "RecipeRecalcWorld.h"

#include "Formulas/QuillVane4.h"
#include "QOpts.h"
#include "VLocale.h"
#include "VUnits.h"

#include <gtest/gtest.h>

namespace
{
class QVRecipeCostTest : public QVRecipeRecalcTest
{
protected:
    // The price a field shows beside its unit, in the unit shown.
    double ShownPrice(QData& item, int field)
    {
        wxString text;
        item.GetField(field, text, 0);
        return QToDouble(text);
    }
};

TEST_F(QVRecipeCostTest, DefaultPricesPerTheUnitABrewerBuysIn)
{
    // Weights shown in pounds and ounces: malt at 1.50 a pound, hops at 2.00 an ounce, yeast at
    // 7 a package; a misc item and a water have no price until the brewer gives one (they cost
    // 1.00 a unit of their amount and 1.00 a gallon, which nobody had entered).
    QGetOpt()->SetInt(O_UNIT_WEIGHT, QU_LB);
    QGetOpt()->SetInt(O_UNIT_SMALL_WEIGHT, QU_OZ);
    QData malt = AddGrain(wxT("Pale malt"), QVGrain::GRAIN, QVGrain::USE_MASH, 172);  // 10.75 lb
    QData hop = AddHop(HOP_USE_BOIL, 1);
    QData yeast = AddYeast(QVYeast::ALE, false);
    yeast.SetInt(F_Y_PACKAGES, 1);
    yeast.SetDouble(F_Y_AMOUNT, 1.8);  // the pitch needs 1.8 packages; one is on the record
    ASSERT_EQ(yeast.GetDouble(F_Y_PKG_COUNT), 1);
    QData misc = AddIngredient(recipe, RT_MISC, F_M_NAME, wxT("Irish moss"));
    misc.SetDouble(F_M_AMOUNT, 2);
    QData water = AddIngredient(recipe, RT_WATER, F_W_NAME, wxT("Tap water"));
    water.SetDouble(F_W_AMOUNT, 1152);  // 9 gal
    struct Case
    {
        const char* name;
        QData item;
        int priceField;
        double shownPrice, cost;
    } cases[] = {
        // 10.75 lb x 1.50 = 16.125 (it cost 172 oz x 1.50 = 258 when 1.50 was an ounce's price).
        {"malt", malt, F_G_PRICE, 1.5, 16.125},
        {"hop", hop, F_H_PRICE, 2, 2},
        // 1.8 packages x 7 = 12.60 (it counted the record's one package: 7).
        {"yeast", yeast, F_Y_PRICE, 7, 12.6},
        {"misc", misc, F_M_PRICE, 0, 0},
        {"water", water, F_W_PRICE, 0, 0},
    };
    double total = 0;
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ShownPrice(c.item, c.priceField), c.shownPrice, 1e-9);
        EXPECT_NEAR(c.item.GetDouble(F_COST), c.cost, 1e-9);
        total += c.cost;
    }
    // 16.125 + 2 + 12.60 + 0 + 0 = 30.725
    EXPECT_NEAR(total, 30.725, 1e-9);
    EXPECT_NEAR(recipe.GetDouble(F_R_TOTAL_COST), 30.725, 1e-9);
    // Doubling every amount doubles the cost.
    malt.SetDouble(F_G_AMOUNT, 344);
    hop.SetDouble(F_H_AMOUNT, 2);
    yeast.SetDouble(F_Y_AMOUNT, 3.6);
    misc.SetDouble(F_M_AMOUNT, 4);
    water.SetDouble(F_W_AMOUNT, 2304);
    EXPECT_NEAR(recipe.GetDouble(F_R_TOTAL_COST), 61.45, 1e-9);
    // A price the brewer gives counts: 0.25 a unit of Irish moss, 4 units.
    misc.SetDouble(F_M_PRICE, 0.25);
    EXPECT_NEAR(recipe.GetDouble(F_R_TOTAL_COST), 62.45, 1e-9);
}
}  // namespace
