// Tests of the fermentation-log imports: generic and Tilt CSV files (columns by name, units,
// thinning to the minimum interval, the colour filter, missing values, lines too short for the
// header, files that hold no reading or are no text at all), the spreadsheet's values reply (day
// numbers in local time, thinning, plausible values, replies of the wrong shape), the sheet link,
// the spreadsheet route against a stand-in service, and the check of the dates.
#include "BrewDayTimes.h"
#include "Editor/QVFermImport.h"
#include "Editor/QVFermLog.h"
#include "RecipeTestWorld.h"

#include "QStream.h"
#include "QVFakeCloud.h"
#include "QVTestSupport.h"
#include "VSeams.h"
#include "VUnits.h"

#include <wx/ffile.h>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr long long SHEET_NOON = 1678881600;  // day number 45000.5: 15 March 2023, 12:00 UTC

using Result = QVImportResult;

class QVFermImportTest : public QVRecipeTest
{
protected:
    QVTimeZone utc{"UTC"};
    QVFixedClock clock{BREWED + 3 * DAY};
    QVTempDir folder;

    void SetUp() override
    {
        QVRecipeTest::SetUp();
        recipe.SetDateTime(F_R_DATE, BREWED);
    }
    QData Log() { return QData(&db, recipe.GetObject(F_R_AGE_DATA)); }
    QData Row(int index) { return QData(&db, Log().TGetItem(index)); }
    wxString Write(const std::string& bytes, const char* name = "log.csv")
    {
        const wxString path = folder.File(wxString::FromUTF8(name));
        wxFFile file(path, wxT("wb"));
        file.Write(bytes.data(), bytes.size());
        return path;
    }
    Result ImportText(const std::string& text, int mode)
    {
        return QVFermImport::ImportCSVAgeData(Write(text), recipe, mode);
    }
    // Seconds of every reading, in log order.
    std::vector<long long> Times()
    {
        std::vector<long long> times;
        for (int i = 0; i < Log().TGetSize(); ++i)
        {
            wxDateTime when;
            Row(i).GetDate(F_AD_TIME, when);
            times.push_back(when.GetTicks());
        }
        return times;
    }
    // One reading already in the log, which an import that reads nothing must leave.
    void KeepOneReading()
    {
        QData row(&db, db.New(RT_AGE_DATA));
        row.SetDateTime(F_AD_TIME, BREWED);
        row.SetDouble(F_AD_GRAVITY, 1.033);
        QVFermLog::Append(recipe, row);
    }
    void ExpectTheKeptReading()
    {
        ASSERT_EQ(Log().TGetSize(), 1);
        EXPECT_DOUBLE_EQ(Row(0).GetDouble(F_AD_GRAVITY), 1.033);
    }
    // Every reading in the log holds plausible values or none.
    void ExpectPlausibleLog()
    {
        for (int i = 0; i < Log().TGetSize(); ++i)
        {
            QData row = Row(i);
            const double gravity = row.GetDouble(F_AD_GRAVITY);
            const double temperature = row.GetDouble(F_AD_TEMP);
            EXPECT_TRUE(!row.GetInt(F_AD_GRAVITY_VALID) || (gravity >= 0.05 && gravity <= 1.4));
            EXPECT_TRUE(!row.GetInt(F_AD_TEMP_VALID) || (temperature >= -25 && temperature <= 212));
        }
    }
};

std::string Clock(int minutes)  // 1 June 2026 from 12:00, as a log writes it
{
    return wxDateTime(time_t(BREWED + minutes * 60)).Format(wxT("%Y-%m-%d %H:%M:%S")).ToStdString();
}

// ---- CSV files -------------------------------------------------------------------------------

TEST_F(QVFermImportTest, GenericCsvFindsItsColumnsByName)
{
    // Columns in another order, a column we do not know, a later "SG" replacing "Gravity".
    const std::string text = "Note,pH,Gravity,Date,Temperature,SG\n"
                             "a,4.4,9,\"" +
                             Clock(0) + "\",68,1.048\n" + "b,0,9," + Clock(120) + ",-,1.030\n";
    EXPECT_EQ(ImportText(text, QVFermImport::GENERIC_CSV), Result::REPLACED);
    ASSERT_EQ(Log().TGetSize(), 2);
    QData first = Row(0), second = Row(1);
    EXPECT_EQ(Times(), (std::vector<long long>{BREWED, BREWED + 7200}));
    EXPECT_DOUBLE_EQ(first.GetDouble(F_AD_GRAVITY), 1.048);
    EXPECT_DOUBLE_EQ(first.GetDouble(F_AD_TEMP), 68);
    EXPECT_DOUBLE_EQ(first.GetDouble(F_AD_PH), 4.4);
    EXPECT_EQ(first.GetInt(F_AD_PH_VALID), 1);
    EXPECT_EQ(first.GetInt(F_AD_TYPE), 0);
    EXPECT_EQ(first.GetInt(F_AD_OLD_FORMAT), 0);
    // "-" keeps the reading with its temperature not read; a pH of 0 is no pH.
    EXPECT_EQ(second.GetInt(F_AD_TEMP_VALID), 0);
    EXPECT_EQ(second.GetInt(F_AD_TYPE), 2);
    EXPECT_DOUBLE_EQ(second.GetDouble(F_AD_TEMP), -100);
    EXPECT_EQ(second.GetInt(F_AD_PH_VALID), 0);
    EXPECT_DOUBLE_EQ(second.GetDouble(F_AD_PH), 4.5);
}

TEST_F(QVFermImportTest, GenericCsvReadsTheUnitsTheProgramShows)
{
    // 20 °C is 68 °F; 12.5 °P is 1 + 12.5 / (258.6 - 12.5 / 258.2 x 227.1) = 1.05048.
    opts.SetInt(O_UNIT_TEMPERATURE, QU_C);
    opts.SetInt(O_UNIT_GRAVITY, QU_PLATO);
    EXPECT_EQ(ImportText("Time,Temp,SG,x\n" + Clock(0) + ",20,12.5,x\n", QVFermImport::GENERIC_CSV),
              Result::REPLACED);
    opts.SetInt(O_UNIT_TEMPERATURE, QU_F);
    opts.SetInt(O_UNIT_GRAVITY, QU_SG);
    ASSERT_EQ(Log().TGetSize(), 1);
    EXPECT_NEAR(Row(0).GetDouble(F_AD_TEMP), 68, 1e-9);
    EXPECT_NEAR(Row(0).GetDouble(F_AD_GRAVITY), 1.05048, 1e-5);
}

TEST_F(QVFermImportTest, GenericCsvKeepsOneReadingAMinute)
{
    std::string text = "Time,Temp,SG,x\n";
    for (int seconds : {0, 30, 59, 60, 100, 119, 125})
        text +=
            wxDateTime(time_t(BREWED + seconds)).Format(wxT("%Y-%m-%d %H:%M:%S")).ToStdString() +
            ",68,1.040,x\n";
    ImportText(text, QVFermImport::GENERIC_CSV);
    EXPECT_EQ(Times(), (std::vector<long long>{BREWED, BREWED + 60, BREWED + 125}));
}

TEST_F(QVFermImportTest, TiltCsvThinsToTheIntervalAndFiltersTheColour)
{
    recipe.SetInt(F_R_TILT_INTERVAL, 60);
    std::string every15 = "Time,Temp,SG,Color,Beer\n";
    for (int m = 0; m <= 180; m += 15)
        every15 += Clock(m) + ",68,1.040,RED,Ale\n";
    ImportText(every15, QVFermImport::TILT_CSV);
    EXPECT_EQ(Times(),
              (std::vector<long long>{BREWED, BREWED + 3600, BREWED + 7200, BREWED + 10800}));

    // Red only (choice 1). The black reading at 12:00 is not kept but still starts the hour, so
    // the red one at 12:15 is too close; without that it would be kept.
    recipe.SetInt(F_R_TILT_COLOR, 1);
    wxString red;
    recipe.GetListText(F_R_TILT_COLOR, 1, red);
    const std::string r = red.ToStdString();
    ImportText("Time,Temp,SG,Color,Beer\n" + Clock(0) + ",68,1.040,Black,x\n" + Clock(15) +
                   ",68,1.040," + r + ",x\n" + Clock(60) + ",68,1.040," + r + ",x\n" + Clock(120) +
                   ",68,1.040,Black,x\n" + Clock(180) + ",68,1.040," + r + ",x\n",
               QVFermImport::TILT_CSV);
    EXPECT_EQ(Times(), (std::vector<long long>{BREWED + 3600, BREWED + 10800}));
}

TEST_F(QVFermImportTest, TiltCsvIntervalBelowZeroActsAsTwoHoursAndCelsiusIsConverted)
{
    recipe.SetInt(F_R_TILT_INTERVAL, -5);
    recipe.SetInt(F_R_TILT_CELSIUS, 1);
    std::string text = "Time,Temp,SG,Color\n";
    for (int m = 0; m <= 180; m += 60)
        text += Clock(m) + ",20,1.040,RED\n";
    ImportText(text, QVFermImport::TILT_CSV);
    EXPECT_EQ(Times(), (std::vector<long long>{BREWED, BREWED + 7200}));
    EXPECT_NEAR(Row(0).GetDouble(F_AD_TEMP), 68, 1e-9);
}

TEST_F(QVFermImportTest, ImplausibleReadingsAndUnreadableTimesAreSkipped)
{
    const std::string text = "Time,Temp,SG,x\n" + Clock(0) + ",68,1.5,x\n" + Clock(10) +
                             ",213,1.040,x\n" + Clock(20) + ",-26,1.040,x\n" +
                             "yesterday-ish,68,1.040,x\n" + Clock(30) + ",212,0.05,x\n";
    EXPECT_EQ(ImportText(text, QVFermImport::GENERIC_CSV), Result::REPLACED);
    EXPECT_EQ(Times(), (std::vector<long long>{BREWED + 1800}));
}

TEST_F(QVFermImportTest, AnImportWithoutReadingsLeavesTheLogAndSaysSo)
{
    const std::pair<const char*, std::string> cases[] = {
        {"three cells a line", "Time,Temp,SG\n" + Clock(0) + ",68,1.040\n"},
        {"a header only", "Time,Temp,SG,Color\n"},
        {"every line rejected", "Time,Temp,SG,Color\n" + Clock(0) + ",68,9,RED\n"},
        {"an empty file", ""},
    };
    KeepOneReading();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        QVMessageRecorder messages;
        EXPECT_EQ(ImportText(c.second, QVFermImport::TILT_CSV), Result::NOTHING);
        ExpectTheKeptReading();
        ASSERT_EQ(messages.Messages().size(), 1u);
        wxString text;
        QGetResString(S_AD_NOTHING_IMPORTED, text);
        EXPECT_EQ(messages.Messages()[0].text, text);
    }
    // A file that cannot be opened ends silently.
    QVMessageRecorder messages;
    EXPECT_EQ(QVFermImport::ImportCSVAgeData(folder.File(wxT("none.csv")), recipe, 0),
              Result::FAILED);
    ExpectTheKeptReading();
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(QVFermImportTest, LinesShorterThanTheHeadersColumnsAreSkipped)
{
    // The colour sits in the sixth column: four-cell lines have nothing there and were read out
    // of range; a line that reaches it is read.
    recipe.SetInt(F_R_TILT_COLOR, 1);
    wxString red;
    recipe.GetListText(F_R_TILT_COLOR, 1, red);
    const std::string text = "Time,Temp,SG,Beer,Comment,Color\n" + Clock(0) + ",68,1.040,x\n" +
                             Clock(5) + ",68,1.040,x,y\n" + Clock(130) + ",68,1.030,x,y," +
                             red.ToStdString() + "\n";
    EXPECT_EQ(ImportText(text, QVFermImport::TILT_CSV), Result::REPLACED);
    EXPECT_EQ(Times(), (std::vector<long long>{BREWED + 130 * 60}));
    // The same with the generic reader's pH column far out.
    EXPECT_EQ(ImportText("Time,Temp,SG,a,b,c,d,pH\n" + Clock(0) + ",68,1.040,x\n",
                         QVFermImport::GENERIC_CSV),
              Result::NOTHING);
}

TEST_F(QVFermImportTest, FilesThatAreNoUsableTextNeverCrash)
{
    const std::string csv = "Time,Temp,SG,Color\n" + Clock(0) + ",68,1.040,RED\n";
    // Latin-1: "Température" and "Bière" in single bytes.
    const std::string latin1 = "Time,Temp\xe9rature,SG,Bi\xe8re\n" + Clock(0) + ",68,1.040,\xe9\n";
    // UTF-16 with its byte-order mark: every second byte is 0.
    std::string utf16 = "\xff\xfe";
    for (char c : csv)
        utf16 += std::string(1, c) + std::string(1, '\0');
    std::vector<std::string> inputs = {latin1, utf16, std::string(5000, ','),
                                       std::string(3, '\n') + std::string(70000, 'x') + "\n"};
    std::mt19937 random(46);
    for (int i = 0; i < 30; ++i)
    {
        std::string noise(1 + random() % 4000, '\0');
        for (char& c : noise)
            c = static_cast<char>(random() % 256);
        if (i % 3 == 0)  // noise that starts as a log does
            noise = csv + noise;
        inputs.push_back(noise);
    }
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        SCOPED_TRACE(i);
        QVMessageRecorder messages;
        for (int mode : {QVFermImport::GENERIC_CSV, QVFermImport::TILT_CSV})
        {
            const Result result = ImportText(inputs[i], mode);
            EXPECT_NE(result, Result::FAILED);
            ExpectPlausibleLog();
        }
    }
}

// ---- The spreadsheet's reply -----------------------------------------------------------------

TEST_F(QVFermImportTest, SheetDayNumbersAreLocalTime)
{
    // Day 45000.5 is 15 March 2023 at noon. In UTC that is 1678881600; New York's present offset
    // (-5 h in January, -4 h in July) puts it 5 or 4 hours later.
    EXPECT_EQ(QVFermImport::SheetDaySeconds(45000.5), SHEET_NOON);
    EXPECT_EQ(QVFermImport::SheetDaySeconds(25569), 0);
    QVTimeZone newYork("America/New_York");
    clock.Set(1767225600);  // 1 January 2026
    EXPECT_EQ(QVFermImport::SheetDaySeconds(45000.5), SHEET_NOON + 5 * 3600);
    clock.Set(1782864000);  // 1 July 2026
    EXPECT_EQ(QVFermImport::SheetDaySeconds(45000.5), SHEET_NOON + 4 * 3600);
    EXPECT_LT(QVFermImport::SheetDaySeconds(NAN), -1e15);
    EXPECT_LT(QVFermImport::SheetDaySeconds(1e300), -1e15);
}

// A values reply: the header row, then [n, day, gravity, temperature] rows as written.
std::string Values(const std::vector<std::string>& rows)
{
    std::string json =
        "{\"range\":\"Data!A1:D9\",\"values\":[[\"Timepoint\",\"Time\",\"SG\",\"Temp\"]";
    for (const std::string& row : rows)
        json += "," + row;
    return json + "]}";
}

// Reading k of a Tilt logging every 15 minutes and 5 seconds from day 45000.5 on.
std::string Every15(int k, const char* gravity)
{
    return wxString::Format(wxT("[%d,%.9f,%s,68.0]"), k, 45000.5 + 905.0 * k / 86400, gravity)
        .ToStdString();
}

TEST_F(QVFermImportTest, SheetReadingsAreThinnedAndAnImplausibleOneStillMovesTheInterval)
{
    recipe.SetInt(F_R_TILT_INTERVAL, 60);
    std::vector<std::string> rows;
    for (int k = 0; k <= 8; ++k)
        rows.push_back(Every15(k, "1.045"));
    EXPECT_EQ(QVFermImport::ImportTiltJSON(wxString::FromUTF8(Values(rows)), recipe),
              Result::REPLACED);
    // 0, 3620 and 7240 s: one an hour (each time within a second, the day number being binary).
    std::vector<long long> times = Times();
    ASSERT_EQ(times.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(double(times[i]), double(SHEET_NOON + 3620 * i), 1.0);
    QData first = Row(0);
    EXPECT_EQ(first.GetInt(F_AD_TYPE), 0);
    EXPECT_EQ(first.GetInt(F_AD_PH_VALID), 0);
    EXPECT_DOUBLE_EQ(first.GetDouble(F_AD_TEMP), 68);
    EXPECT_DOUBLE_EQ(first.GetDouble(F_AD_GRAVITY), 1.045);

    // Reading 4 reads 1.5: skipped, but the hour starts there, so reading 5 (4525 s from the
    // first) is not kept and reading 8 is.
    rows[4] = Every15(4, "1.5");
    QVFermImport::ImportTiltJSON(wxString::FromUTF8(Values(rows)), recipe);
    times = Times();
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(double(times[1]), double(SHEET_NOON + 7240), 1.0);
}

TEST_F(QVFermImportTest, SheetRowsOfTheWrongShapeAreSkipped)
{
    recipe.SetInt(F_R_TILT_INTERVAL, 0);
    const std::vector<std::string> rows = {
        "[1,45000.5,1,68]",          // a gravity of integer 1: not a floating-point number
        "[2,45001.5,1.0,68]",        // written as 1.0 it counts
        "[3,45002.5,1.010]",         // three elements
        "[4,45003.5,1.010,68,5]",    // five
        "[5,\"45004.5\",1.010,68]",  // a text
        "[6,45005.5,1.010,\"68\"]",  // a text temperature
        "7",                         // no row at all
        "[8,45006.5,1.010,70]",      // an integer temperature is any number
    };
    EXPECT_EQ(QVFermImport::ImportTiltJSON(wxString::FromUTF8(Values(rows)), recipe),
              Result::REPLACED);
    ASSERT_EQ(Log().TGetSize(), 2);
    EXPECT_DOUBLE_EQ(Row(0).GetDouble(F_AD_GRAVITY), 1.0);
    EXPECT_DOUBLE_EQ(Row(1).GetDouble(F_AD_TEMP), 70);
}

TEST_F(QVFermImportTest, RepliesOfTheWrongShapeLeaveTheLog)
{
    struct Case
    {
        const char* reply;
        Result result;
    };
    const Case cases[] = {
        {"[", Result::FAILED},
        {"", Result::FAILED},
        {"[1,2]", Result::FAILED},
        {"{\"range\":\"x\"}", Result::FAILED},
        {"{\"values\":5}", Result::NOTHING},
        {"{\"values\":[[\"Timepoint\",\"Time\",\"SG\",\"Temp\"]]}", Result::NOTHING},
        {"<html>quota</html>", Result::FAILED},
    };
    KeepOneReading();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reply);
        QVMessageRecorder messages;
        EXPECT_EQ(QVFermImport::ImportTiltJSON(wxString::FromUTF8(c.reply), recipe), c.result);
        ExpectTheKeptReading();
        EXPECT_EQ(messages.Messages().size(), c.result == Result::NOTHING ? 1u : 0u);
    }
    // Nesting deep enough to exhaust a recursive parser.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_EQ(QVFermImport::ImportTiltJSON(wxString::FromUTF8(deep), recipe), Result::FAILED);
    ExpectTheKeptReading();
}

// ---- The sheet link and the route ------------------------------------------------------------

const char* const SHEET = "1AbCdEfGhIjKlMnOpQrStUvWxYz0123456789_-ab";

TEST(QVFermImportLink, TheFirstStretchThatIsASheetIdIsTaken)
{
    const wxString id = wxString::FromUTF8(SHEET);
    struct Case
    {
        wxString link;
        wxString id;  // empty: none
    };
    const Case cases[] = {
        {id, id},
        {wxT("https://docs.google.com/spreadsheets/d/") + id + wxT("/edit?usp=sharing"), id},
        {wxT("docs.google.com/spreadsheets/d/") + id, id},
        {wxT("https://docs.google.com/spreadsheets/d/") + id + wxT("#gid=0"), wxEmptyString},
        {wxT("https://docs.google.com/spreadsheets/d/") + id + wxT("?x=1"), wxEmptyString},
        {wxT("https://docs.google.com/spreadsheets/d/") + id + wxT("&x=1/edit"), wxEmptyString},
        {id + wxT(" "), wxEmptyString},
        {wxT("12345678901234567890123"), wxT("12345678901234567890123")},  // 23 characters
        {wxT("1234567890123456789012"), wxEmptyString},                    // 22 are too few
        {wxT("https:/"), wxEmptyString},
        {wxT("////////////"), wxEmptyString},
        {wxT("https://a/b/c/"), wxEmptyString},
        {wxString::FromUTF8("https://x/\xc3\xa9") + id, wxEmptyString},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.link.utf8_str().data());
        wxString found;
        EXPECT_EQ(QVFermImport::ParseTiltLink(c.link, found), !c.id.empty());
        EXPECT_EQ(found, c.id);
    }
}

// The download through the program's HTTP seam, as the cloud client's download does it.
bool Download(QData&, const wxString& url, wxString& reply)
{
    VHttpExchange exchange;
    exchange.url = url.ToStdString();
    exchange.totalTimeout = 2;
    if (!VHttpPerform(exchange) || exchange.status != 200)
        return false;
    reply = wxString::FromUTF8(exchange.reply);
    return true;
}

class QVFermSheetTest : public QVFermImportTest
{
protected:
    QVFakeCloud sheets;
    QVFermImport::Links saved = QVFermImport::GetLinks();

    void SetUp() override
    {
        QVFermImportTest::SetUp();
        QVFermImport::GetLinks().downloadFromURL.Set(&Download);
        opts.SetString(O_SHEETS_SERVER, sheets.BaseAddress() + wxT("/"));
        opts.SetString(O_SHEETS_KEY, wxT("k y&z/+"));
        recipe.SetString(F_R_TILT_LINK, wxT("https://docs.google.com/spreadsheets/d/") +
                                            wxString::FromUTF8(SHEET) + wxT("/edit?usp=sharing"));
        recipe.SetInt(F_R_TILT_INTERVAL, 0);
        KeepOneReading();
    }
    void TearDown() override
    {
        QVFermImport::GetLinks() = saved;
        QVFermImportTest::TearDown();
    }
    wxString Text(int id)
    {
        wxString text;
        QGetResString(id, text);
        return text;
    }
};

TEST_F(QVFermSheetTest, TheValuesQueryOfTheSheetWithTheKeyEscaped)
{
    sheets.SetFallback(QVFakeCloud::Reply(Values({"[1,45000.5,1.050,68.0]"})));
    QVMessageRecorder messages;
    EXPECT_EQ(QVFermImport::ImportFromSheet(recipe), Result::REPLACED);
    ASSERT_EQ(sheets.RequestCount(), 1u);
    const QVFakeCloud::Request request = sheets.Requests()[0];
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.Route(), std::string("/v4/spreadsheets/") + SHEET + "/values/Data!A:D");
    EXPECT_EQ(request.Query("key"), "k y&z/+");
    EXPECT_EQ(request.Query("valueRenderOption"), "UNFORMATTED_VALUE");
    EXPECT_NE(request.path.find("key=k%20y%26z%2F%2B&"), std::string::npos);
    ASSERT_EQ(Log().TGetSize(), 1);
    EXPECT_DOUBLE_EQ(Row(0).GetDouble(F_AD_GRAVITY), 1.050);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(QVFermSheetTest, NoKeyOrNoSheetIdSendsNothing)
{
    {
        opts.SetString(O_SHEETS_KEY, wxEmptyString);
        QVMessageRecorder messages;
        EXPECT_EQ(QVFermImport::ImportFromSheet(recipe), Result::FAILED);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, Text(S_AD_NO_SHEET_KEY));
        opts.SetString(O_SHEETS_KEY, wxT("key"));
    }
    for (const wchar_t* tail : {L"?usp=sharing", L"&x=1", L"#gid=0"})
    {
        SCOPED_TRACE(tail);
        recipe.SetString(F_R_TILT_LINK, wxT("https://docs.google.com/spreadsheets/d/") +
                                            wxString::FromUTF8(SHEET) + tail);
        QVMessageRecorder messages;
        EXPECT_EQ(QVFermImport::ImportFromSheet(recipe), Result::FAILED);
        EXPECT_TRUE(messages.Messages().empty());
    }
    EXPECT_EQ(sheets.RequestCount(), 0u);
    ExpectTheKeptReading();
}

TEST_F(QVFermSheetTest, AFailedFetchOrAWrongReplyLeavesTheLog)
{
    struct Case
    {
        const char* what;
        QVFakeCloud::Answer answer;
        Result result;
        int textId;
    };
    const Case cases[] = {
        {"a hang", QVFakeCloud::Hang(), Result::FAILED, S_AD_IMPORT_FAILED},
        {"a drop", QVFakeCloud::Drop(), Result::FAILED, S_AD_IMPORT_FAILED},
        {"not found", QVFakeCloud::Reply("{\"error\":{}}", 404), Result::FAILED,
         S_AD_IMPORT_FAILED},
        {"cut JSON", QVFakeCloud::Reply("["), Result::FAILED, S_AD_IMPORT_FAILED},
        {"values not a list", QVFakeCloud::Reply("{\"values\":5}"), Result::NOTHING,
         S_AD_NOTHING_IMPORTED},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        sheets.Script(c.answer);
        QVMessageRecorder messages;
        EXPECT_EQ(QVFermImport::ImportFromSheet(recipe), c.result);
        ExpectTheKeptReading();
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, Text(c.textId));
    }
}

// ---- The readings against the brew date ------------------------------------------------------

TEST_F(QVFermImportTest, TheFirstReadingMustLieNearTheBrewDate)
{
    constexpr long FEB1 = 1769947200;  // 1 February 2026, 12:00 UTC
    struct Case
    {
        long brewed;
        long offsetDays;  // of the earliest reading
        bool passes;
    };
    const Case cases[] = {
        {FEB1, -11, false},                                     // 11 days before
        {FEB1, -10, true},  {FEB1, 0, true}, {FEB1, 30, true},  // 3 March: 1 month 2 days = 32
        {FEB1, 59, true},                                       // 1 April: 2 months = 60
        {FEB1, 61, false},                                      // 3 April: 2 months 2 days = 62
        {BREWED, 61, true},  // 31 July from 1 June: 1 month 30 days = 60, months count 30 days
    };
    EXPECT_TRUE(QVFermImport::CheckAgeDates(recipe));  // an empty log passes
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.brewed << " " << c.offsetDays);
        recipe.SetDateTime(F_R_DATE, c.brewed);
        QVFermLog::ClearLog(recipe);
        for (long extra : {40L, 0L, 3L})  // the earliest is found wherever it stands
        {
            QData row(&db, db.New(RT_AGE_DATA));
            row.SetDateTime(F_AD_TIME, c.brewed + (c.offsetDays + extra) * DAY + 3600);
            QVFermLog::Append(recipe, row);
        }
        QVMessageRecorder messages;
        EXPECT_EQ(QVFermImport::CheckAgeDates(recipe), c.passes);
        EXPECT_EQ(messages.Messages().size(), c.passes ? 0u : 1u);
    }
}

// A pH beyond the scale's end (14) is no pH reading; a Tilt interval that no clock counts in
// seconds (INT_MAX minutes) is held to ten years, where it used to wrap to a negative interval
// that kept every reading: a reading a year after the first is then too close to be kept.
TEST_F(QVFermImportTest, PhBeyondTheScaleAndIntervalsBeyondTheClockAreHeld)
{
    ImportText("Time,Temp,SG,pH\n" + Clock(0) + ",68,1.040,14\n" + Clock(60) + ",68,1.040,14.1\n" +
                   Clock(120) + ",68,1.040,1e300\n",
               QVFermImport::GENERIC_CSV);
    const struct
    {
        int valid;
        double ph;
    } cases[] = {{1, 14}, {0, 4.5}, {0, 4.5}};  // 4.5: what a reading without pH holds
    ASSERT_EQ(Log().TGetSize(), 3);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Row(i).GetInt(F_AD_PH_VALID), cases[i].valid);
        EXPECT_DOUBLE_EQ(Row(i).GetDouble(F_AD_PH), cases[i].ph);
    }

    recipe.SetInt(F_R_TILT_INTERVAL, INT_MAX);
    ImportText("Time,Temp,SG,Color\n" + Clock(0) + ",68,1.040,RED\n" + Clock(60 * 24 * 365) +
                   ",68,1.040,RED\n",
               QVFermImport::TILT_CSV);
    EXPECT_EQ(Times(), (std::vector<long long>{BREWED}));
}
}  // namespace
