// Tests of the sample recipes of the installation's seed database: one or more of every recipe
// type, each complete with its profiles and ingredients, and each inside the ranges of its own
// style as the recipe's recalculation works the figures out with the shipped options.
#include "QVResIds.h"
#include "SeedRecipesWorld.h"
#include "Tables/QVGrain.h"

#include <set>
#include <vector>

namespace
{
constexpr int RECIPE_TYPES = 7;  // extract, partial mash, all grain, cider, mead, wine, seltzer
constexpr int PARTIAL_MASH = 1, ALL_GRAIN = 2, CIDER = 3, WINE = 5;

class QVSeedRecipesTest : public SeedRecipesTest
{
protected:
    // How many items of the recipe's list are of record type `type`.
    static int CountOf(QData& recipe, int type)
    {
        std::vector<QData> items;
        QVRecipe::ListedIngredients(recipe, items);
        int count = 0;
        for (QData& item : items)
            count += item.GetType() == type ? 1 : 0;
        return count;
    }
};

struct Range
{
    const char* what;
    int value;     // recipe field
    int min, max;  // style fields
};

TEST_F(QVSeedRecipesTest, EveryRecipeTypeHasASampleUnderItsOwnName)
{
    std::set<int> types;
    std::set<wxString> names;
    for (QData& recipe : Recipes())
    {
        types.insert(recipe.GetInt(F_R_TYPE));
        EXPECT_TRUE(names.insert(recipe.GetName()).second) << recipe.GetName();
    }
    EXPECT_EQ(int(types.size()), RECIPE_TYPES);
}

// Each sample is complete: its equipment suits it, its style, carbonation and fermentation
// schedule are filled in, it has fermentables and a yeast, a mash with steps when the type mashes,
// water unless it is made from juice alone, and the glass of its style when it is no beer.
TEST_F(QVSeedRecipesTest, EverySampleIsComplete)
{
    for (QData& recipe : Recipes())
    {
        SCOPED_TRACE(recipe.GetName().utf8_str().data());
        const int type = recipe.GetInt(F_R_TYPE);
        QData equipment(&seed, recipe.GetObject(F_R_EQUIPMENT));
        EXPECT_FALSE(equipment.GetName().empty());
        EXPECT_TRUE(QVEquip::EquipmentCompatible(equipment.GetInt(F_E_TYPE), type));
        for (int profile : {F_R_STYLE, F_R_CARBONATION_PROFILE, F_R_AGE_PROFILE})
            EXPECT_FALSE(QData(&seed, recipe.GetObject(profile)).GetName().empty()) << profile;
        EXPECT_GT(QData(&seed, recipe.GetObject(F_R_AGE_PROFILE)).GetDouble(F_AG_PRIMARY_DAYS), 0);
        EXPECT_GE(CountOf(recipe, RT_GRAIN), 1);
        EXPECT_EQ(CountOf(recipe, RT_YEAST), 1);
        if (type == PARTIAL_MASH || type == ALL_GRAIN)
        {
            QData mash(&seed, recipe.GetObject(F_R_MASH));
            EXPECT_GE(mash.GetInt(F_MH_NUM_STEPS), 2);
            EXPECT_GE(CountOf(recipe, RT_HOPS), 1);
        }
        if (type != CIDER && type != WINE)
        {
            EXPECT_GE(CountOf(recipe, RT_WATER), 1);
        }
        // A cider, mead, wine or seltzer shows its style's glass, as the editor's style choice
        // gives it.
        if (type >= CIDER)
        {
            QData style(&seed, recipe.GetObject(F_R_STYLE));
            EXPECT_EQ(recipe.GetInt(F_R_GLASS_SWATCH), style.GetInt(F_S_GLASS));
        }
    }
}

// The figures the recipe editor compares with the style, worked out by the recalculation.
TEST_F(QVSeedRecipesTest, EverySampleIsInsideItsStyle)
{
    const Range ranges[] = {{"OG", F_R_EST_OG, F_S_OG_MIN, F_S_OG_MAX},
                            {"FG", F_R_EST_FG, F_S_FG_MIN, F_S_FG_MAX},
                            {"IBU", F_R_IBU, F_S_IBU_MIN, F_S_IBU_MAX},
                            {"colour", F_R_EST_COLOR, F_S_COLOR_MIN, F_S_COLOR_MAX},
                            {"ABV", F_R_EST_ABV, F_S_ABV_MIN, F_S_ABV_MAX}};
    for (QData& recipe : Recipes())
    {
        SCOPED_TRACE(recipe.GetName().utf8_str().data());
        EXPECT_EQ(recipe.GetDouble(F_RECALC), 0);
        QData style(&seed, recipe.GetObject(F_R_STYLE));
        for (const Range& r : ranges)
        {
            SCOPED_TRACE(r.what);
            const double value = recipe.GetDouble(r.value);
            EXPECT_GE(value, style.GetDouble(r.min));
            EXPECT_LE(value, style.GetDouble(r.max));
        }
    }
}
}  // namespace

// Every record the installation ships (the tables the samples were made from and the samples)
// passes the check of numbers read from outside: a shipped record is never changed by it.
TEST_F(QVSeedRecipesTest, EveryShippedRecordPassesTheCheckOfNumbersRead)
{
    int records = 0;
    for (int tableId : seed.GetTableList())
    {
        QData table(&seed, tableId);
        for (int i = 0; i < table.TGetSize(); ++i, ++records)
        {
            QData item(&seed, table.TGetItem(i));
            EXPECT_EQ(item.CheckReadNumbers(), 0) << table.TGetName() << ": " << item.GetName();
        }
    }
    EXPECT_GT(records, 100);  // the shipped hops, grains, yeasts, styles, waters...
}
