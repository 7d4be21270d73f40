// Figures a brewer reads off the sample all-grain recipe, "Cascade Pale Ale" (10 lb pale malt at
// 79 %, 8 oz Munich at 78 %, 12 oz crystal at 74 %, 75 % efficiency; 5.5 gal into the fermenter
// from the "10 gal Kettle System": 0.75 gal trub loss, 4 % cooling shrinkage, 1.5 gal boiled off in
// the hour, 0.5 gal lauter deadspace), each worked out by hand: the end of the boil, what nobody
// priced, and the recipe scaled to 10 gal.
#include "QVResIds.h"
#include "SeedRecipesWorld.h"
#include "Tables/QVEquip.h"
#include "Tables/QVMisc.h"
#include "VLocale.h"

#include <gtest/gtest.h>

namespace
{
constexpr double GALLON = 128;  // fl oz

// Points x gallons of the grist at 75 %: amount (oz) x yield x 0.46 x 75 / 1600 =
// 160 x 36.34 x 0.046875 + 8 x 35.88 x 0.046875 + 12 x 34.04 x 0.046875
// = 272.55 + 13.455 + 19.1475 = 305.1525, so the OG is 1 + 305.1525 / 5.5 / 1000 = 1.05548.
constexpr double POINTS = 305.1525;
// Boil size (5.5 + 0.75) / 0.96 + 1.5 = 8.010417 gal; post-boil volume 8.010417 - 1.5 = 6.510417.
constexpr double BOIL_SIZE = 6.25 / 0.96 + 1.5;
constexpr double POST_BOIL = 6.25 / 0.96;

class QVSeedRecipeFiguresTest : public SeedRecipesTest
{
protected:
    QData Sample()
    {
        for (QData& recipe : Recipes())
            if (recipe.GetName() == wxT("Cascade Pale Ale"))
                return recipe;
        ADD_FAILURE() << "no Cascade Pale Ale";
        return QData();
    }
    static QData Item(QData& recipe, int type, const wxString& name)
    {
        std::vector<QData> items;
        QVRecipe::ListedIngredients(recipe, items);
        for (QData& item : items)
            if (item.GetType() == type && item.GetName() == name)
                return item;
        ADD_FAILURE() << name.utf8_str().data();
        return QData();
    }
    // The text a report tag of the recipe reads.
    static wxString Tag(QData& recipe, const wchar_t* name)
    {
        wxString value;
        EXPECT_TRUE(recipe.GetTagNamed(name, value, 0)) << wxString(name).utf8_str().data();
        return value;
    }
};

// The boil ends at its post-boil volume, 6.51 gal hot, not at the 5.50 gal of the batch: the
// kettle holds the batch's points and the trub's, 305.1525 x 6.25 / 5.5 = 346.764 points x
// gallons, which are 346.764 / 8.010417 = 43.29 points at the start (1.043) and 346.764 /
// 6.510417 = 53.26 at the end (1.053); cooled to 6.25 gal they are the OG's 55.48.
TEST_F(QVSeedRecipeFiguresTest, TheBoilEndsAtItsPostBoilVolumeAndGravity)
{
    QData recipe = Sample();
    ASSERT_TRUE(recipe.IsValid());
    const double kettlePoints = POINTS * 6.25 / 5.5;
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_OG), 1 + POINTS / 5.5 / 1000, 1e-6);
    EXPECT_NEAR(recipe.GetDouble(F_R_BOIL_SIZE), BOIL_SIZE * GALLON, 1e-3);
    EXPECT_NEAR(recipe.GetDouble(F_R_POST_BOIL_VOLUME), POST_BOIL * GALLON, 1e-3);
    EXPECT_NEAR(recipe.GetDouble(F_R_PRE_BOIL_OG), 1 + kettlePoints / BOIL_SIZE / 1000, 1e-6);
    EXPECT_NEAR(recipe.GetDouble(F_R_POST_BOIL_OG), 1 + kettlePoints / POST_BOIL / 1000, 1e-6);
    // As the recipe report's boil line shows them.
    EXPECT_EQ(Tag(recipe, L"display_boil_size"), wxT("8.01 gal"));
    EXPECT_EQ(Tag(recipe, L"pre_boil_og"), wxT("1.043 SG"));
    EXPECT_EQ(Tag(recipe, L"display_post_boil_volume"), wxT("6.51 gal"));
    EXPECT_EQ(Tag(recipe, L"post_boil_og"), wxT("1.053 SG"));
    EXPECT_EQ(Tag(recipe, L"display_batch_size"), wxT("5.50 gal"));
    EXPECT_EQ(Tag(recipe, L"est_og"), wxT("1.055 SG"));
}

// The tap water, the gypsum, the lactic acid and the Whirlfloc tablet have no price: each costs
// nothing (they came to 9.85 + 4 + 4.22 + 1 = 19.07 at 1.00 a gallon, gram, millilitre or item),
// and nor does any water or misc item of any sample or of the tables they came from.
TEST_F(QVSeedRecipeFiguresTest, NothingNobodyPricedAddsToACost)
{
    for (QData& recipe : Recipes())
    {
        SCOPED_TRACE(recipe.GetName().utf8_str().data());
        std::vector<QData> items;
        QVRecipe::ListedIngredients(recipe, items);
        for (QData& item : items)
            if (item.GetType() == RT_WATER || item.GetType() == RT_MISC)
                EXPECT_EQ(item.GetDouble(F_COST), 0) << item.GetName().utf8_str().data();
    }
    for (int table : {RT_WATER, RT_MISC})
    {
        QData rows(&seed, seed.GetTopTable(table));
        ASSERT_TRUE(rows.IsValid());
        for (int i = 0; i < rows.TGetSize(); ++i)
        {
            QData row(&seed, rows.TGetItem(i));
            EXPECT_EQ(row.GetDouble(F_ING_PRICE), 0) << row.GetName().utf8_str().data();
        }
    }
}

// Scaled to 10 gal on its own kettle system (boil size (10 + 0.75) / 0.96 + 1.5 = 12.6979 gal,
// ratio 10 / 5.5 = 1.8182): the grist is 11.25 lb x 1.8182 = 20.4545 lb, which keeps 0.96 fl oz a
// ounce, 327.27 x 0.96 = 314.18 fl oz = 2.4545 gal. The water the brew needs is the boil size, the
// grain's water and the deadspace: 12.6979 + 2.4545 + 0.5 = 15.6524 gal, and the tap water, which
// covered the 8.0104 + 1.35 + 0.5 = 9.8604 gal before, covers that (it read 9.85 x 1.8182 =
// 17.91 gal). The rebalance moves the grist a little (it brings the colour back), and the water
// with it. The Whirlfloc tablet is 2 tablets (it read 1.82), the package of yeast 2 packages
// (1.8), the gypsum 4 g x 1.8182 = 7.27 g.
TEST_F(QVSeedRecipeFiguresTest, ScaledTo10GallonsTheWaterAndTheTabletsAgree)
{
    const double absorbed = 0.96 / GALLON;  // gal of water per oz of grain
    for (bool rebalance : {false, true})
    {
        SCOPED_TRACE(rebalance);
        QData recipe(&seed, Sample().Clone(&seed));
        ASSERT_TRUE(recipe.IsValid());
        EXPECT_NEAR(recipe.GetDouble(F_R_TOTAL_WATER), 9.8604167 * GALLON, 0.01);
        EXPECT_NEAR(
            Item(recipe, RT_WATER, wxT("Moderate Tap Water (Typical)")).GetDouble(F_W_AMOUNT),
            9.8604167 * GALLON, 0.01);
        QData equipment(&seed, QData(&seed, recipe.GetObject(F_R_EQUIPMENT)).Clone(&seed));
        equipment.SetDouble(F_E_BATCH_SIZE, 10 * GALLON);
        QVEquip::Recalculate(equipment);
        ASSERT_NEAR(equipment.GetDouble(F_E_BOIL_SIZE), 12.6979167 * GALLON, 1e-3);
        QVRecipe::ScaleRecipe(recipe, equipment, rebalance);
        const double grist = recipe.GetDouble(F_R_GRAIN_WEIGHT);  // oz
        if (!rebalance)
            EXPECT_NEAR(grist, 11.25 * 10 / 5.5 * 16, 1e-6);
        EXPECT_NEAR(grist, 327.27, 0.5);
        const double water = 12.6979167 + grist * absorbed + 0.5;  // gal
        EXPECT_NEAR(recipe.GetDouble(F_R_TOTAL_WATER), water * GALLON, 1e-3);
        QData tap = Item(recipe, RT_WATER, wxT("Moderate Tap Water (Typical)"));
        EXPECT_NEAR(tap.GetDouble(F_W_AMOUNT), water * GALLON, 0.01);
        EXPECT_EQ(Tag(recipe, L"total_water"), wxT("15.65 gal"));
        wxString shown;
        tap.GetField(F_W_AMOUNT, shown, QV_TEXT_UNITS);
        EXPECT_EQ(shown, wxT("15.65 gal"));
        EXPECT_EQ(Item(recipe, RT_MISC, wxT("Whirlfloc Tablet")).GetDouble(F_M_AMOUNT), 2);
        EXPECT_EQ(Item(recipe, RT_YEAST, wxT("American Ale")).GetDouble(F_Y_AMOUNT), 2);
        EXPECT_NEAR(Item(recipe, RT_MISC, wxT("Calcium Sulfate")).GetDouble(F_M_AMOUNT),
                    4 * 10 / 5.5, 1e-9);
        equipment.Free();
        recipe.Free();
    }
}
}  // namespace
