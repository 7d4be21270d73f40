// What the real recipe editor stores survives the recipe being read back at the next start: an
// end temperature of a fermentation stage given in the editor is kept, not set to the stage's
// start temperature as the profiles of older data are.
#include "Editor/QVEditorRules.h"
#include "EditorGuiWorld.h"
#include "QData.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "VPanel.h"
#include "VView.h"

#include <gtest/gtest.h>

namespace
{
// The start and end temperature fields of a stage, in the recipe and in its aging profile.
struct Stage
{
    int recipeEnd, profileStart, profileEnd;
};
const Stage STAGES[] = {{F_R_PRIMARY_END_TEMP, F_AG_PRIMARY_TEMP, F_AG_PRIMARY_END},
                        {F_R_SECONDARY_END_TEMP, F_AG_SECONDARY_TEMP, F_AG_SECONDARY_END},
                        {F_R_TERTIARY_END_TEMP, F_AG_TERTIARY_TEMP, F_AG_TERTIARY_END}};

class QVRecipeEditorStoredTest : public ::testing::TestWithParam<Stage>
{
protected:
    EditorGuiWorld world;
};

// The end temperature is typed into the Design tab (the control's change reaches the working copy
// and the tab's refresh, as the panel does it), the recipe saved and the document started again
// from its database: the profile's end temperature is still the one typed. The recipe archive is
// off: writing an archive copy marks the profile on its own, and a brewer may turn it off.
TEST_P(QVRecipeEditorStoredTest, AnEndTemperatureGivenInTheEditorSurvivesARestart)
{
    const Stage stage = GetParam();
    world.Shell().Opts().SetInt(O_ARCHIVE_COUNT, 0);
    const int id = world.AddRecipe(wxT("Cold crashed"), QVEditorRules::ALL_GRAIN);
    QData profile(world.Document().GetDb(),
                  QData(world.Document().GetDb(), id).GetObject(F_R_AGE_PROFILE));
    ASSERT_TRUE(profile.IsValid());
    profile.SetInt(F_AG_END_TEMPS_SET, 0);  // as the seed and older recipes have it
    // 10 degrees below the stage's start: a cold crash the brewer typed in.
    const double end = profile.GetDouble(stage.profileStart) - 10;
    VView* view = world.Open(id);
    ASSERT_NE(view, nullptr);
    VPanel* design = world.Page(view, S_R_FORM_DESIGN);
    ASSERT_NE(design, nullptr);
    design->GetEditData().SetDouble(stage.recipeEnd, end);
    design->RefreshCalc(stage.recipeEnd);
    ASSERT_TRUE(world.Document().DoSaveChanges(view));
    world.Shell().EndDocument();
    QDb* db = world.Document().GetDb();
    QData recipes(db, db->GetTopTable(RT_RECIPE));
    const int stored = recipes.TFindFirstItemNamed(wxT("Cold crashed"));
    ASSERT_NE(stored, 0);
    QData reread(db, QData(db, stored).GetObject(F_R_AGE_PROFILE));
    EXPECT_DOUBLE_EQ(reread.GetDouble(stage.profileEnd), end);
}

INSTANTIATE_TEST_SUITE_P(Stages, QVRecipeEditorStoredTest, testing::ValuesIn(STAGES));
}  // namespace
