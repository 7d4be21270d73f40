// Tests of the session resets on a real recipe: a measured value goes back to its estimate or to
// its declared default, its mark is cleared, and a field that is not measured is left alone.
#include "Editor/QVBrewSession.h"
#include "Editor/QVFermLog.h"
#include "RecipeTestWorld.h"

#include "QVTestSupport.h"

#include <gtest/gtest.h>

TEST_F(QVRecipeTest, SessionResetOfOneFieldFollowsItsEstimate)
{
    // The measured OG goes back to the estimated OG; the notes are no measured field.
    recipe.SetDouble(F_R_OG, 1.099);
    recipe.MarkSet(F_R_OG, true);
    recipe.SetString(F_R_NOTES, wxT("keep me"));
    EXPECT_TRUE(QVBrewSession::ResetOne(recipe, F_R_OG));
    EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_OG), recipe.GetDouble(F_R_EST_OG));
    // Were the estimate itself 1.099, the comparison before this would pass without any reset.
    EXPECT_NE(recipe.GetDouble(F_R_OG), 1.099);
    EXPECT_FALSE(recipe.IsMarkedSet(F_R_OG));
    // The return value tells whether the field is a measured one; false comes with the field left
    // as it was.
    EXPECT_FALSE(QVBrewSession::ResetOne(recipe, F_R_NOTES));
    EXPECT_EQ(recipe.GetString(F_R_NOTES), wxT("keep me"));
}

TEST_F(QVRecipeTest, SessionResetOfEveryFieldGivesEstimatesAndDefaults)
{
    int count = 0;
    const QVBrewSession::Measured* measured = QVBrewSession::MeasuredFields(count);
    // The count is asserted before the loops index the table with it, so a field added to the
    // measured ones needs this number changed too.
    ASSERT_EQ(count, 12);
    // 7.5 differs from the declared defaults checked below, so finding it gone from a field
    // afterwards shows that the reset wrote to that field.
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

namespace
{
int g_copies = 0;
bool g_copyAnswer = true;
// Takes the place of the copy to the brew log: it counts the call and returns g_copyAnswer, where
// false plays a cancelled or failed copy.
bool CountCopy(wxWindow*, QData& recipe)
{
    EXPECT_EQ(recipe.GetType(), RT_RECIPE);
    ++g_copies;
    return g_copyAnswer;
}

class QVNewSessionTest : public QVRecipeTest
{
protected:
    QVFixedClock clock{1781258400};  // 12 June 2026
    // Taken while the fixture is constructed, before SetUp puts CountCopy in, so TearDown can give
    // back the links as they were.
    QVBrewSession::Links saved = QVBrewSession::GetLinks();
    QData choices;

    void SetUp() override
    {
        QVRecipeTest::SetUp();
        QVBrewSession::GetLinks().copyToBrewLog.Set(&CountCopy);
        // The globals outlive a test, and one test leaves the answer at false, so both are set
        // anew each time.
        g_copies = 0;
        g_copyAnswer = true;
        recipe.SetDouble(F_R_VERSION, 1.0);
        recipe.SetDateTime(F_R_DATE, 1780315200);  // 1 June
        // A measured, marked gravity and one log row give the session something to clear; a
        // stopped session must leave both.
        recipe.SetDouble(F_R_FG, 1.002);
        recipe.MarkSet(F_R_FG, true);
        QData row(&db, db.New(RT_AGE_DATA));
        QVFermLog::Append(recipe, row);
        choices.Attach(&db, db.New(M_NEW_SESSION));  // every choice ticked by default
        choices.SetDouble(F_R_VERSION, 1.1);
    }
    void TearDown() override
    {
        // Freed before the base class takes down its world, since the object was made in that
        // world's db.
        choices.Free();
        QVBrewSession::GetLinks() = saved;
        QVRecipeTest::TearDown();
    }
    // Looks the log up in the recipe on each call, so a check after the session sees the list the
    // recipe holds then.
    QData Log() { return QData(&db, recipe.GetObject(F_R_AGE_DATA)); }
};

TEST_F(QVNewSessionTest, EveryChoiceGivesTheNextBrew)
{
    EXPECT_TRUE(QVBrewSession::StartNewSession(recipe, choices, nullptr));
    EXPECT_EQ(g_copies, 1);
    EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_VERSION), 1.1);
    wxDateTime brewed;
    recipe.GetDate(F_R_DATE, brewed);
    // The new brew date is the fixed clock's time, not the 1 June from SetUp.
    EXPECT_EQ(brewed.GetTicks(), 1781258400);
    EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_FG), recipe.GetDouble(F_R_EST_FG));
    EXPECT_FALSE(recipe.IsMarkedSet(F_R_FG));
    EXPECT_EQ(Log().TGetSize(), 0);
}

TEST_F(QVNewSessionTest, ACancelledOrFailedCopyStopsTheWholeSession)
{
    g_copyAnswer = false;
    EXPECT_FALSE(QVBrewSession::StartNewSession(recipe, choices, nullptr));
    EXPECT_EQ(g_copies, 1);
    // Version, date, gravity and log all keep their SetUp values, so the copy has to be answered
    // before anything in the recipe changes.
    EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_VERSION), 1.0);
    wxDateTime brewed;
    recipe.GetDate(F_R_DATE, brewed);
    EXPECT_EQ(brewed.GetTicks(), 1780315200);
    EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_FG), 1.002);
    EXPECT_EQ(Log().TGetSize(), 1);
    // Without the copy asked for, nothing is copied and the rest goes on.
    choices.SetInt(F_NS_COPY_TO_LOG, 0);
    // With this choice off the version stays 1.0, although the choices still carry 1.1.
    choices.SetInt(F_NEW_VERSION, 0);
    EXPECT_TRUE(QVBrewSession::StartNewSession(recipe, choices, nullptr));
    // g_copyAnswer is still false here, so a copy asked for by mistake would stop the session as
    // well as raise the count to 2.
    EXPECT_EQ(g_copies, 1);
    EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_VERSION), 1.0);
    EXPECT_EQ(Log().TGetSize(), 0);
}
}  // namespace
