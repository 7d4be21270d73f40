// Tests of the fermentation log's model: new readings preset from the recipe or the last reading,
// the list texts, the points drawn over the aging profile (which days are drawn, x in days with
// minute resolution, missing values, the today marker, the gravity ticks) and the CSV text.
#include "BrewDayTimes.h"
#include "Editor/QVFermLog.h"
#include "Editor/QVRecipeEditor.h"
#include "RecipeTestWorld.h"

#include "QStream.h"
#include "QVTestSupport.h"
#include "VListColumns.h"
#include "VLocale.h"
#include "VUnits.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class QVFermLogTest : public QVRecipeTest
{
protected:
    QVTimeZone utc{"UTC"};
    QVFixedClock clock{BREWED + 3 * DAY};

    void SetUp() override
    {
        QVRecipeTest::SetUp();
        QVRecipeEditor::Register();
        recipe.SetDateTime(F_R_DATE, BREWED);
    }
    QData Log() { return QData(&db, recipe.GetObject(F_R_AGE_DATA)); }
    QData Profile() { return QData(&db, recipe.GetObject(F_R_AGE_PROFILE)); }
    // A reading at `when` appended to the log: 68 °F, 1.050, pH 4.2, all read.
    QData AddReading(long when, double gravity = 1.050)
    {
        QData row(&db, db.New(RT_AGE_DATA));
        row.SetDateTime(F_AD_TIME, when);
        row.SetDouble(F_AD_TEMP, 68);
        row.SetDouble(F_AD_GRAVITY, gravity);
        row.SetDouble(F_AD_PH, 4.2);
        row.SetInt(F_AD_OLD_FORMAT, 0);
        QVFermLog::Append(recipe, row);
        return row;
    }
    wxString Text(QTextFunc f, QData& row)
    {
        wxString text;
        f(row, text);
        return text;
    }
};

TEST_F(QVFermLogTest, TheFirstReadingComesFromTheRecipeLaterOnesRepeatTheLast)
{
    recipe.SetDouble(F_R_OG, 1.052);
    g_ad_start_og = 9;
    QData first(&db, QVFermLog::NewReading(recipe));
    EXPECT_DOUBLE_EQ(first.GetDouble(F_AD_TEMP), recipe.GetDouble(F_R_PRIMARY_TEMP));
    EXPECT_DOUBLE_EQ(first.GetDouble(F_AD_GRAVITY), 1.052);
    EXPECT_DOUBLE_EQ(first.GetDouble(F_AD_PH), 4.5);
    EXPECT_EQ(first.GetInt(F_AD_OLD_FORMAT), 0);
    EXPECT_EQ(g_ad_start_og, 0);     // a wort reading: no alcohol correction
    EXPECT_EQ(Log().TGetSize(), 0);  // not in the log until appended
    first.SetInt(F_AD_TEMP_VALID, 0);
    first.SetDouble(F_AD_GRAVITY, 1.020);
    first.SetDouble(F_AD_PH, 4.1);
    QVFermLog::Append(recipe, first);
    EXPECT_EQ(first.GetInt(F_AD_TYPE), 2);  // gravity only: temperature not read

    QData second(&db, QVFermLog::NewReading(recipe));
    EXPECT_EQ(second.GetInt(F_AD_TEMP_VALID), 0);
    EXPECT_EQ(second.GetInt(F_AD_GRAVITY_VALID), 1);
    EXPECT_DOUBLE_EQ(second.GetDouble(F_AD_GRAVITY), 1.020);
    EXPECT_DOUBLE_EQ(second.GetDouble(F_AD_PH), 4.1);
    EXPECT_DOUBLE_EQ(g_ad_start_og, 1.052);  // later readings are converted as beer
    second.Free();
    g_ad_start_og = 0;
}

TEST_F(QVFermLogTest, TheKindFollowsTheValidFlags)
{
    struct Case
    {
        int temp, gravity, kind;
    };
    const Case cases[] = {{1, 1, 0}, {1, 0, 1}, {0, 1, 2}, {0, 0, 2}};
    QData row(&db, db.New(RT_AGE_DATA));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        row.SetInt(F_AD_TEMP_VALID, c.temp);
        row.SetInt(F_AD_GRAVITY_VALID, c.gravity);
        QVFermLog::SetKindFromValid(row);
        EXPECT_EQ(row.GetInt(F_AD_TYPE), c.kind);
    }
    row.Free();
}

TEST_F(QVFermLogTest, ListTextsShowADashForAValueNotRead)
{
    QData row = AddReading(BREWED);
    // The shipped options show °F and specific gravity.
    EXPECT_EQ(Text(&QVFermLog::GravityText, row), wxT("1.050 SG"));
    EXPECT_EQ(Text(&QVFermLog::PhText, row), wxT("4.20"));
    row.SetInt(F_AD_TEMP_VALID, 0);
    row.SetInt(F_AD_PH_VALID, 0);
    EXPECT_EQ(Text(&QVFermLog::TempText, row), wxT("-"));
    EXPECT_EQ(Text(&QVFermLog::PhText, row), wxT("-"));
    // The record type's computed columns reach the same texts.
    wxString column;
    row.GetField(F_AD_TEMP_COL, column, 0);
    EXPECT_EQ(column, wxT("-"));
    row.GetField(F_AD_GRAVITY_COL, column, 0);
    EXPECT_EQ(column, wxT("1.050 SG"));
}

TEST_F(QVFermLogTest, GraphPointsCoverTheBrewDayToTheProfilesLastDay)
{
    // One stage of 7 days and no aging: the profile ends on 8 June at 12:00.
    QData profile = Profile();
    profile.SetInt(F_AG_TYPE, 0);
    profile.SetDouble(F_AG_PRIMARY_DAYS, 7);
    profile.SetDouble(F_AG_SECONDARY_DAYS, 5);  // not counted with one stage
    profile.SetDouble(F_AG_AGE_DAYS, 0);
    AddReading(BREWED + 7 * DAY + 8 * HOUR, 1.012);   // 8 June 20:00: the last day, drawn
    AddReading(BREWED - 13 * HOUR, 1.060);            // 31 May 23:00: the day before, not drawn
    AddReading(BREWED - 4 * HOUR, 1.055);             // 1 June 08:00: the brew day, drawn
    AddReading(BREWED + 7 * DAY + 13 * HOUR, 1.011);  // 9 June 01:00: after the end
    QData noTemp = AddReading(BREWED + 2 * DAY + 30, 1.030);  // 30 s: whole minutes count
    noTemp.SetInt(F_AD_TEMP_VALID, 0);

    const QVFermPoints p = QVFermLog::GraphPoints(recipe, profile);
    // -240 minutes / 1440; 2 days exactly; 7 days and 480 minutes.
    const std::vector<double> x = {-240.0 / 1440, 2.0, 7 + 480.0 / 1440};
    const std::vector<double> gravity = {1.055, 1.030, 1.012};
    const std::vector<double> temperature = {68, -100, 68};
    ASSERT_EQ(p.x.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(p.x[i], x[i], 1e-12);
        EXPECT_NEAR(p.gravity[i], gravity[i], 1e-9);
        EXPECT_NEAR(p.temperature[i], temperature[i], 1e-9);
        EXPECT_NEAR(p.ph[i], 4.2, 1e-9);
    }
    EXPECT_EQ(p.gravityUnit, wxT("SG"));
    EXPECT_DOUBLE_EQ(p.gravityTick, 0.02);
    EXPECT_EQ(p.gravityDecimals, 3);
    EXPECT_DOUBLE_EQ(p.today, 3.0);  // the clock stands 3 days after brewing
    // The log itself is now in date order.
    QData log = Log();
    QData first(&db, log.TGetItem(0));
    EXPECT_DOUBLE_EQ(first.GetDouble(F_AD_GRAVITY), 1.060);

    // Two stages count the secondary's 5 days: 9 June 01:00 is drawn now, and the clock outside
    // the span has no today marker.
    profile.SetInt(F_AG_TYPE, 1);
    clock.Set(BREWED + 20 * DAY);
    const QVFermPoints longer = QVFermLog::GraphPoints(recipe, profile);
    EXPECT_EQ(longer.x.size(), 4u);
    EXPECT_EQ(longer.today, -1);
}

TEST_F(QVFermLogTest, GravityTicksFollowTheGravityUnit)
{
    opts.SetInt(O_UNIT_GRAVITY, QU_PLATO);
    QData profile = Profile();
    QVFermPoints p = QVFermLog::GraphPoints(recipe, profile);
    EXPECT_DOUBLE_EQ(p.gravityTick, 5);
    EXPECT_EQ(p.gravityDecimals, 1);
    opts.SetInt(O_UNIT_GRAVITY, QU_SG);
}

TEST_F(QVFermLogTest, OldFormatReadingsAreConvertedBeforeTheyAreDrawn)
{
    // A reading from before the valid flags: kind 1 held temperature only.
    QData row = AddReading(BREWED + DAY);
    row.SetInt(F_AD_OLD_FORMAT, 1);
    row.SetInt(F_AD_TYPE, 1);
    QData profile = Profile();
    const QVFermPoints p = QVFermLog::GraphPoints(recipe, profile);
    ASSERT_EQ(p.gravity.size(), 1u);
    EXPECT_EQ(p.gravity[0], -100);
    EXPECT_EQ(p.ph[0], -100);
    EXPECT_EQ(row.GetInt(F_AD_OLD_FORMAT), 0);
}

TEST_F(QVFermLogTest, CsvHasTheColumnsLabelsThenOneQuotedLinePerRow)
{
    // The headers as the program's resource store (installed by the fixture) names the columns.
    VListColumns columns;
    for (int id : {F_AD_TIME, F_AD_TEMP_COL, F_AD_GRAVITY_COL, F_AD_PH_COL, F_AD_DAYS})
        columns.Add(id, 10, 0, nullptr);
    columns.Add(F_AD_DAYS, 10, 0, L"Say \"days\", please");  // a label with a quote and a comma

    auto csv = [&](const std::vector<int>& rows)
    {
        wxString text;
        QStream out;
        out.OpenOutputString(wxString(), QSTREAM_TEXT);
        QVFermLog::SaveAgeDataCSV(&db, columns, rows, out);
        out.GetOutputString(text);
        return text;
    };
    const wxString header =
        wxT("\"Time\",\"Temp\",\"Gravity\",\"pH\",\"Days\",\"Say \"\"days\"\", please\",\n");
    EXPECT_EQ(csv({}), header);  // an empty log: the header alone

    QData full = AddReading(BREWED);
    QData noTemp = AddReading(BREWED + DAY, 1.0406);
    noTemp.SetInt(F_AD_TEMP_VALID, 0);
    QVFermLog::SetKindFromValid(noTemp);
    noTemp.SetInt(F_AD_PH_VALID, 0);
    noTemp.SetDouble(F_AD_DAYS, 1);
    // A decimal comma on screen still writes "." into the file.
    const int decimal = QDecimal;
    QDecimal = ',';
    const wxString text = csv({noTemp.GetId(), full.GetId()});
    QDecimal = decimal;
    EXPECT_EQ(QDecimal, decimal);

    wxString time0, time1;
    full.GetField(F_AD_TIME, time0, 0);
    noTemp.GetField(F_AD_TIME, time1, 0);
    // Temperature and gravity without their unit labels; the gravity has 3 decimals.
    EXPECT_EQ(text, header + wxT("\"") + time1 +
                        wxT("\",\"-\",\"1.041\",\"-\",\"1.0\",\"1.0\",\n") + wxT("\"") + time0 +
                        wxT("\",\"68.0\",\"1.050\",\"4.20\",\"0.0\",\"0.0\",\n"));
}
}  // namespace
