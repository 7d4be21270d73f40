// Tests of the recipe's fermentation schedule: stage dates from the aging profile, step texts,
// the batch's age under a held clock, and the conversion of old fermentation-log readings.
#include "RecipeRecalcWorld.h"

#include "VGlobals.h"
#include "VLocale.h"
#include "VSeams.h"

#include <gtest/gtest.h>

#include <wx/datetime.h>

#include <cmath>
#include <vector>

namespace
{
const wxDateTime BREWED(1, wxDateTime::Mar, 2026, 9, 30);

class QVRecipeFermentTest : public QVRecipeRecalcTest
{
protected:
    void SetUp() override
    {
        QVRecipeRecalcTest::SetUp();
        wxDateTime brewed = BREWED;
        recipe.SetDate(F_R_DATE, &brewed);
    }
    ~QVRecipeFermentTest() override { VSetClock(previousClock); }
    QData Profile() { return QData(&db, recipe.GetObject(F_R_AGE_PROFILE)); }
    // A profile of `stages` stages (1 to 4) with the given days.
    void Schedule(int stages, double primary, double secondary, double tertiary, double fourth,
                  double aging)
    {
        QData profile = Profile();
        profile.SetInt(F_AG_TYPE, stages - 1);
        profile.SetDouble(F_AG_PRIMARY_DAYS, primary);
        profile.SetDouble(F_AG_SECONDARY_DAYS, secondary);
        profile.SetDouble(F_AG_TERTIARY_DAYS, tertiary);
        profile.SetDouble(F_AG_FOURTH_DAYS, fourth);
        profile.SetDouble(F_AG_AGE_DAYS, aging);
    }
    int DayOf(int field)
    {
        wxDateTime date;
        recipe.GetDate(field, date);
        EXPECT_EQ(date.GetHour(), 9) << field;  // the time of day is kept
        // Whole calendar days, whatever a change of summer time did to the hours between.
        return static_cast<int>(std::lround((date - BREWED).GetSeconds().ToDouble() / 86400));
    }
    wxString Text(int field)
    {
        wxString text;
        recipe.GetField(field, text, 0);
        return text;
    }
    static time_t s_now;
    VClock previousClock = VSetClock([] { return s_now; });
};
time_t QVRecipeFermentTest::s_now = 0;

TEST_F(QVRecipeFermentTest, StageDatesFollowTheProfile)
{
    const struct
    {
        int stages;
        double primary, secondary, tertiary, fourth;
        int secondaryDay, tertiaryDay, bulkDay, bottlingDay;
    } cases[] = {
        {1, 7, 14, 21, 10, 7, 7, 7, 7},     // every later date is brew + primary
        {2, 7, 14, 21, 10, 7, 21, 21, 21},  // bottling after the secondary
        {3, 7, 14, 21, 10, 7, 21, 42, 42},  // tertiary day 21, bottling day 42
        {4, 7, 14, 21, 10, 7, 21, 42, 52},  // bottling after the fourth stage
        {1, 6.95, 0, 0, 0, 7, 7, 7, 7},     // 6.95 days count as 7
        {1, 6.85, 0, 0, 0, 6, 6, 6, 6},     // 6.85 days as 6
        {3, 10.5, 3.95, 0.05, 0, 10, 14, 14, 14},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.stages << " stages, primary " << c.primary);
        Schedule(c.stages, c.primary, c.secondary, c.tertiary, c.fourth, 30);
        EXPECT_EQ(recipe.GetInt(F_R_STAGES), c.stages);
        EXPECT_EQ(DayOf(F_R_SECONDARY_DATE), c.secondaryDay);
        EXPECT_EQ(DayOf(F_R_TERTIARY_DATE), c.tertiaryDay);
        EXPECT_EQ(DayOf(F_R_BULK_AGE_DATE), c.bulkDay);
        EXPECT_EQ(DayOf(F_R_BOTTLING_DATE), c.bottlingDay);
        EXPECT_EQ(DayOf(F_R_END_DATE), c.bottlingDay + 30);
    }
}

// Stage lengths no stage has, stored before files were checked: held to ten years (3652.5 days)
// either way, and no number counts as 0 days. The toolkit's date arithmetic asserted (a dialog
// each time in the program) for the days an int cannot count.
TEST_F(QVRecipeFermentTest, StageLengthsNoStageHasAreHeldToTenYears)
{
    static int asserts = 0;
    asserts = 0;
    const wxAssertHandler_t previous = wxSetAssertHandler(
        [](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++asserts; });
    const struct
    {
        double primary;
        int secondaryDay;
    } cases[] = {{std::nan(""), 0}, {1e9, 3652}, {-1e300, -3652}, {HUGE_VAL, 3652}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "primary " << c.primary);
        Schedule(2, c.primary, 14, 0, 0, 30);
        EXPECT_EQ(DayOf(F_R_SECONDARY_DATE), c.secondaryDay);
        EXPECT_EQ(DayOf(F_R_TERTIARY_DATE), c.secondaryDay + 14);
    }
    wxSetAssertHandler(previous);
    EXPECT_EQ(asserts, 0);
}

TEST_F(QVRecipeFermentTest, StepTextsOfTheStagesTheProfileHas)
{
    const int steps[] = {F_R_PRIMARY_STEP, F_R_SECONDARY_STEP, F_R_TERTIARY_STEP,
                         F_R_BULK_AGE_STEP};
    const int formats[] = {S_STEP_PRIMARY, S_STEP_SECONDARY, S_STEP_TERTIARY, S_STEP_BULK_AGE};
    // The primary stage starts on the brew day: the brew date without its time of day.
    const int fields[][4] = {
        {F_R_SHORTDATE, F_R_PRIMARY_AGE, F_R_PRIMARY_TEMP, F_R_PRIMARY_END_TEMP},
        {F_R_SECONDARY_DATE, F_R_SECONDARY_AGE, F_R_SECONDARY_TEMP, F_R_SECONDARY_END_TEMP},
        {F_R_TERTIARY_DATE, F_R_TERTIARY_AGE, F_R_TERTIARY_TEMP, F_R_TERTIARY_END_TEMP},
        {F_R_BULK_AGE_DATE, F_R_BULK_AGE, F_R_BULK_TEMP, F_R_BULK_END_TEMP}};
    const wchar_t* const dayTexts[] = {L"7 days", L"14 days", L"21 days", L"10 days"};
    for (int stages = 1; stages <= 4; ++stages)
    {
        SCOPED_TRACE(testing::Message() << stages << " stages");
        Schedule(stages, 7, 14, 21, 10, 30);
        for (int s = 0; s < 4; ++s)
        {
            wxString expected;
            if (s < stages)
            {
                wxString format, a[4];
                QGetResString(formats[s], format);
                for (int i = 0; i < 4; ++i)
                    recipe.GetField(fields[s][i], a[i], 1);
                // The length in the whole days the calendar counts, with the unit of days.
                a[1] = dayTexts[s];
                expected = wxString::Format(format, a[0], a[1], a[2], a[3]);
                EXPECT_FALSE(a[0].empty());
            }
            EXPECT_EQ(Text(steps[s]), expected) << s;
        }
    }
}

// Every stage starts on a day, written as the brewer reads dates, without the time of day that
// the brew date keeps ("Primary from 12/16/26 11:06:32" once).
TEST_F(QVRecipeFermentTest, AStageStartsOnADayWithoutATimeOfDay)
{
    db.SetDateFmt(3);  // ISO dates
    Schedule(4, 7, 14, 21, 10, 30);
    const struct
    {
        int step;
        const wchar_t* day;
    } cases[] = {
        {F_R_PRIMARY_STEP, L"Primary from 2026-03-01 for 7 days"},       // the brew day
        {F_R_SECONDARY_STEP, L"Secondary from 2026-03-08 for 14 days"},  // + 7 days
        {F_R_TERTIARY_STEP, L"Tertiary from 2026-03-22 for 21 days"},    // + 7 + 14
        {F_R_BULK_AGE_STEP, L"Bulk aging from 2026-04-12 for 10 days"},  // + 7 + 14 + 21
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.step);
        const wxString text = Text(c.step);
        EXPECT_TRUE(text.StartsWith(c.day)) << text.utf8_string();
        EXPECT_EQ(text.Find(wxT(':')), wxNOT_FOUND) << text.utf8_string();  // no 09:30:00
    }
}

// A stage reads its length as the calendar counts it: 6.95 days are 7 days, 6.85 days 6, and
// never "6.95" or "10.00" without a unit.
TEST_F(QVRecipeFermentTest, AStageReadsItsLengthInWholeDays)
{
    const struct
    {
        double primary;
        const wchar_t* shown;
    } cases[] = {{10, L" for 10 days "}, {6.95, L" for 7 days "}, {6.85, L" for 6 days "}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.primary);
        Schedule(1, c.primary, 0, 0, 0, 30);
        EXPECT_TRUE(Text(F_R_PRIMARY_STEP).Contains(c.shown))
            << Text(F_R_PRIMARY_STEP).utf8_string();
    }
}

TEST_F(QVRecipeFermentTest, BatchAgeInWholeDays)
{
    const struct
    {
        double hoursAfterBrewing;
        int days;
    } cases[] = {{-48, 0}, {-1, 0}, {0, 0}, {23.9, 0}, {24, 1}, {36, 1}, {24 * 40 + 5, 40}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.hoursAfterBrewing << " h");
        s_now = BREWED.GetTicks() + static_cast<time_t>(c.hoursAfterBrewing * 3600);
        EXPECT_EQ(recipe.GetInt(F_R_BATCH_AGE), c.days);
    }
}

// The batch's age is in days and the yeast's in months (of 30 days): each is read with its unit,
// where "Batch age 0" and "Age of the yeast 0.0" once left the brewer to guess.
TEST_F(QVRecipeFermentTest, AgesAreReadWithTheirUnits)
{
    s_now = BREWED.GetTicks() + 40 * 86400;  // 40 days after brewing
    const struct
    {
        int field;
        const wchar_t* unit;
        const wchar_t* shown;
    } cases[] = {
        {F_R_BATCH_AGE, L"days", L"40 days"},
        {F_R_YEAST_AGE, L"months", L"0.0 months"},  // no yeast in the recipe
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.field);
        wxString unit, text;
        recipe.GetFieldUnitLabel(c.field, unit);  // the form's label beside the number
        EXPECT_EQ(unit, wxString(c.unit));
        recipe.GetField(c.field, text, QV_TEXT_UNITS);
        EXPECT_EQ(text, wxString(c.shown));
    }
}

TEST_F(QVRecipeFermentTest, LogReadingAges)
{
    // 36 hours after brewing is 1.5 days; a reading before brewing is 0 days old.
    QData log(&db, recipe.GetObject(F_R_AGE_DATA));
    ASSERT_TRUE(log.IsTable());
    const double hours[] = {36, -12, 0, 24 * 7};
    const double days[] = {1.5, 0, 0, 7};
    std::vector<int> rows;
    for (double h : hours)
    {
        QData row(&db, db.New(RT_AGE_DATA));
        wxDateTime taken = BREWED + wxTimeSpan::Minutes(static_cast<long>(h * 60));
        row.SetDate(F_AD_TIME, &taken);
        log.TAdd(row.GetId());
        rows.push_back(row.GetId());
    }
    QVRecipe::UpdateAgeDays(recipe);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_DOUBLE_EQ(QData(&db, rows[i]).GetDouble(F_AD_DAYS), days[i]) << hours[i];
}

TEST_F(QVRecipeFermentTest, OldReadingsAreConvertedOnce)
{
    const struct
    {
        int kind;
        int temperature, gravity;  // valid flags after the conversion
    } cases[] = {{0, 1, 1}, {1, 1, 0}, {2, 0, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        QData row(&db, db.New(RT_AGE_DATA));
        EXPECT_EQ(row.GetInt(F_AD_OLD_FORMAT), 1);  // rows of older files carry the default
        row.SetInt(F_AD_TYPE, c.kind);
        QVRecipe::ConvertLegacyAgeType(row);
        const int after[] = {row.GetInt(F_AD_OLD_FORMAT), row.GetInt(F_AD_PH_VALID),
                             row.GetInt(F_AD_TEMP_VALID), row.GetInt(F_AD_GRAVITY_VALID)};
        EXPECT_EQ(after[0], 0);
        EXPECT_EQ(after[1], 0);
        EXPECT_EQ(after[2], c.temperature);
        EXPECT_EQ(after[3], c.gravity);
        // A second conversion changes nothing, even once the brewer set the flags again.
        row.SetInt(F_AD_PH_VALID, 1);
        row.SetInt(F_AD_TEMP_VALID, 1);
        row.SetInt(F_AD_GRAVITY_VALID, 1);
        QVRecipe::ConvertLegacyAgeType(row);
        EXPECT_EQ(row.GetInt(F_AD_PH_VALID), 1);
        EXPECT_EQ(row.GetInt(F_AD_TEMP_VALID), 1);
        EXPECT_EQ(row.GetInt(F_AD_GRAVITY_VALID), 1);
        row.Free();
    }
}
}  // namespace
