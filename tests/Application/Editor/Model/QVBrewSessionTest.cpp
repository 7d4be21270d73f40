// Tests of the session resets on a real recipe: a measured value goes back to its estimate or to
// its declared default, its mark is cleared, and a field that is not measured is left alone.
#include "Editor/QVBrewSession.h"
#include "RecipeTestWorld.h"

#include <gtest/gtest.h>

TEST_F(QVRecipeTest, SessionResetOfOneFieldFollowsItsEstimate)
{
    // The measured OG goes back to the estimated OG; the notes are no measured field.
    recipe.SetDouble(F_R_OG, 1.099);
    recipe.MarkSet(F_R_OG, true);
    recipe.SetString(F_R_NOTES, wxT("keep me"));
    EXPECT_TRUE(QVBrewSession::ResetOne(recipe, F_R_OG));
    EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_OG), recipe.GetDouble(F_R_EST_OG));
    EXPECT_NE(recipe.GetDouble(F_R_OG), 1.099);
    EXPECT_FALSE(recipe.IsMarkedSet(F_R_OG));
    EXPECT_FALSE(QVBrewSession::ResetOne(recipe, F_R_NOTES));
    EXPECT_EQ(recipe.GetString(F_R_NOTES), wxT("keep me"));
}

TEST_F(QVRecipeTest, SessionResetOfEveryFieldGivesEstimatesAndDefaults)
{
    int count = 0;
    const QVBrewSession::Measured* measured = QVBrewSession::MeasuredFields(count);
    ASSERT_EQ(count, 12);
    for (int i = 0; i < count; ++i)
        recipe.SetDouble(measured[i].field, 7.5);
    QVBrewSession::ResetMeasured(recipe);
    // The declared defaults: running gravity 1.010, primary 1.018, secondary 1.011, runoff pH 6.
    EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_RUNNING_GRAVITY), 1.010);
    EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_OG_PRIMARY), 1.018);
    EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_OG_SECONDARY), 1.011);
    EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_RUNOFF_PH), 6);
    EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_FG), recipe.GetDouble(F_R_EST_FG));
    EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_MASH_PH), recipe.GetDouble(F_R_ADJ_MASH_PH));
    EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_MEASURED_VOLUME), recipe.GetDouble(F_R_BATCH_SIZE_SHOWN));
    for (int i = 0; i < count; ++i)
    {
        SCOPED_TRACE(measured[i].field);
        EXPECT_FALSE(recipe.IsMarkedSet(measured[i].field));
        EXPECT_NE(recipe.GetDouble(measured[i].field), 7.5);
    }
}
