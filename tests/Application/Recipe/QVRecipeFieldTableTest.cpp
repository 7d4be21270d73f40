// Tests of the recipe's field table: the stored order names every field once, and each list
// derived from it (the forms', the list columns', the custom block's) holds as many fields as it
// did when it was typed out, each once and in stored order.
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "Recipe/QVRecipeFieldTable.h"
#include "Recipe/QVRecipeTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace
{
using T = QVRecipeFieldTable;

std::vector<int> ZeroEnded(const int* ids)
{
    std::vector<int> out;
    for (; ids && *ids; ++ids)
        out.push_back(*ids);
    return out;
}

TEST(QVRecipeFieldTableTest, EachListHoldsItsFieldsOnceInStoredOrder)
{
    std::map<int, size_t> place;
    for (int id : T::StoredOrder())
        EXPECT_TRUE(place.emplace(id, place.size()).second) << "twice in the stored order: " << id;
    // The counts are those of the lists as they were typed out, but for the list columns': that
    // one named the viable-cells flag twice, so the column chooser offered it twice.
    const struct
    {
        const char* what;
        std::vector<int> ids;
        size_t count;
        std::vector<int> members;  // fields it holds
        int outsider;              // a field it does not hold
    } cases[] = {
        {"every field",
         ZeroEnded(T::WithRole(T::STORED)),
         454,
         {F_RECIPE_NAME, F_R_FIRST_WORT_HOPS, F_R_MEASURED_VOLUME_MARK},
         F_Y_NAME},
        {"the forms'",
         ZeroEnded(QVRecipeTemplates::RecipeFieldIds()),
         361,
         {F_RECIPE_NAME, F_R_COLOR_SLIDER_MAX, F_R_EQUIPMENT},
         F_R_COUNT_VIABLE_CELLS},
        {"the list columns'",
         ZeroEnded(QVRecipe::UserFieldIds()),
         274,
         {F_RECIPE_NAME, F_R_TOTAL_HOP_RATE, F_R_COUNT_VIABLE_CELLS},
         F_R_SEARCH_FOLDER},
        {"the custom block's",
         ZeroEnded(T::WithRole(T::CUSTOM)),
         219,
         {F_R_SHORTDATE, F_R_EFFICIENCY, F_R_FG_RANGE},
         F_RECIPE_NAME},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.ids.size(), c.count);
        for (size_t i = 0; i < c.ids.size(); ++i)
        {
            ASSERT_EQ(place.count(c.ids[i]), 1u) << "not a stored field: " << c.ids[i];
            if (i > 0)
            {
                EXPECT_LT(place[c.ids[i - 1]], place[c.ids[i]]) << "out of order or twice: " << i;
            }
        }
        for (int id : c.members)
            EXPECT_NE(std::find(c.ids.begin(), c.ids.end(), id), c.ids.end()) << id;
        EXPECT_EQ(std::find(c.ids.begin(), c.ids.end(), c.outsider), c.ids.end());
    }
    EXPECT_EQ(ZeroEnded(T::WithRole(T::STORED)), T::StoredOrder());
}
}  // namespace
