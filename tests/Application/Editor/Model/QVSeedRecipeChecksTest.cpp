// The brewing checks over the installation's sample recipes, each on the day it is set to be
// brewed: nothing to put right, nothing worth a second look but what a recipe of its kind always
// gets (no water for a cider or wine made of juice alone), and no departure from the style.
#include "BrewFindingIds.h"
#include "Editor/QVBrewChecks.h"
#include "Editor/QVEditorRules.h"
#include "SeedRecipesWorld.h"

#include "QVTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class QVSeedRecipeChecksTest : public SeedRecipesTest
{
};

TEST_F(QVSeedRecipeChecksTest, EverySampleIsReadyToBrew)
{
    for (QData& recipe : Recipes())
    {
        SCOPED_TRACE(recipe.GetName().utf8_str().data());
        wxDateTime brewDay;
        recipe.GetDate(F_R_DATE, brewDay);
        QVFixedClock clock(brewDay.GetTicks());
        EXPECT_EQ(recipe.GetDouble(F_RECALC), 0);
        const QVBrewFindings found = QVBrewChecks::Run(QVBrewChecks::ReadValues(recipe));
        const int type = recipe.GetInt(F_R_TYPE);
        const bool juice = type == QVEditorRules::CIDER || type == QVEditorRules::WINE;
        EXPECT_EQ(IdsOf(found.fix), Ids{});
        EXPECT_EQ(IdsOf(found.warn), juice ? Ids{S_CHECK_NO_WATER} : Ids{});
        EXPECT_EQ(IdsOf(found.note), type == QVEditorRules::MEAD ? Ids{S_CHECK_MEAD} : Ids{});
    }
}
}  // namespace
