// Tests of field texts: display and storage texts of bools, lists, ints, doubles with their units,
// prices and money, dates with and without time, bounded texts, computed, conversion and virtual
// fields, and the record's name.
#include "QChangeCount.h"
#include "QField.h"
#include "QVTestSupport.h"
#include "RecordTestTypes.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VUnits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <string>

namespace
{
enum FieldTestIds
{
    BREW_TYPE = 9501,
    BREW_NAME = 9601,     // bounded text of 8
    BREW_DONE = 9602,     // bool shown "Yes"/"No"
    BREW_FLAG = 9603,     // bool without captions
    BREW_FORM = 9604,     // list with XML texts
    BREW_COUNT = 9605,    // int with the label "pcs"
    BREW_RATIO = 9606,    // double, 2 decimals, no unit
    BREW_WEIGHT = 9607,   // ounces shown in pounds
    BREW_PRICE = 9608,    // price per ounce shown per pound
    BREW_COST = 9609,     // money amount
    BREW_BY_OPT = 9610,   // ounces shown in the unit option 7001 holds
    BREW_PREC = 9611,     // ounces shown in pounds, decimals from option 7002
    BREW_DAY = 9612,      // date
    BREW_WHEN = 9613,     // date with time
    BREW_NOTES = 9614,    // text of any length
    BREW_TWICE = 9615,    // computed: twice the ratio
    BREW_CONV = 9616,     // conversion field over the count, with its unit label
    BREW_VIRT = 9617,     // virtual edit field over the notes
    BREW_STEPS = 9618,    // table of steps
    BREW_DATA = 9619,     // blob
    BREW_BY_FUNC = 9620,  // ounces shown in the unit of a callback
    BREW_SUB = 9621,      // sub-record of type hop
    BREW_SUB_ALPHA = 9622,
    BREW_ALIAS = 9623,  // alias of the weight shown in grams
    BREW_LATER = 9624,  // date holding -1: now whenever read

    UNIT_OPTION = 7001,
    PRECISION_OPTION = 7002
};

std::map<int, int> fieldTestOptions;

int FieldTestOptionReader(int optionId, int fallback)
{
    auto it = fieldTestOptions.find(optionId);
    return it == fieldTestOptions.end() ? fallback : it->second;
}

double FieldTestTwice(QData& record)
{
    return 2 * record.GetDouble(BREW_RATIO);
}

void FieldTestConvert(QData& record, wxString& text, bool toText)
{
    if (toText)
        text.Printf(wxT("%d"), record.GetInt(BREW_COUNT));
    else
        record.SetInt(BREW_COUNT, wxAtoi(text));
}

void FieldTestVirtual(QData& record, wxString& text, bool store)
{
    if (store)
        record.SetString(BREW_NOTES, text.Upper());
    else
        text = record.GetString(BREW_NOTES);
}

void FieldTestVirtualLabel(QData&, wxString& label)
{
    label = wxT("caps");
}

int FieldTestUnits(QData&)
{
    return QU_G;
}

// "none" instead of a ratio of 0 or less.
bool FieldTestShown(QData& record, wxString& text)
{
    if (record.GetDouble(BREW_RATIO) > 0)
        return false;
    text = wxT("none");
    return true;
}
}  // namespace

class QDataFieldTest : public ::testing::Test
{
protected:
    QDataFieldTest()
    {
        QSchema* brew = new QSchema(t.db, BREW_TYPE, wxT("Brew"));
        brew->AddFixedText(BREW_NAME, wxT("Name"), 8, wxT(""));
        brew->AddInt(BREW_DONE, wxT("Done"), 0, QFMT_BOOL);
        brew->SetBoolValues(BREW_DONE, wxT("Yes"), wxT("No"));
        brew->AddInt(BREW_FLAG, wxT("Flag"), 0, QFMT_BOOL);
        wxArrayString forms, xmlForms;
        for (const wchar_t* s : {wxT("Pellet"), wxT("Leaf"), wxT("Plug")})
            forms.Add(s);
        for (const wchar_t* s : {wxT("pellet"), wxT("leaf"), wxT("plug")})
            xmlForms.Add(s);
        brew->AddList(BREW_FORM, wxT("Form"), forms, 0);
        brew->SetXMLList(BREW_FORM, xmlForms);
        brew->AddInt(BREW_COUNT, wxT("Count"), 0, 0);
        brew->SetUnits(BREW_COUNT, wxT("pcs"), 0);
        brew->AddDouble(BREW_RATIO, wxT("Ratio"), 0, 0);
        brew->AddWeight(BREW_WEIGHT, 0, QU_LB);
        brew->AddDouble(BREW_PRICE, wxT("Price"), 0, 0);
        brew->SetUnits(BREW_PRICE, QUT_PRICE, QU_OZ, QU_LB, 0);
        brew->AddDouble(BREW_COST, wxT("Cost"), 0, 0);
        brew->SetUnits(BREW_COST, QUT_CURRENCY, 0, 0, 0);
        brew->AddWeight(BREW_BY_OPT, 0, UNIT_OPTION);
        brew->AddDouble(BREW_PREC, wxT("Prec"), 0, 0);
        brew->SetUnits(BREW_PREC, QUT_WEIGHT, QU_OZ, QU_LB, PRECISION_OPTION);
        brew->AddDate(BREW_DAY, wxT("Day"), 0, 0);
        brew->AddDate(BREW_WHEN, wxT("When"), 0, QFMT_WITH_TIME);
        brew->AddDate(BREW_LATER, wxT("Later"), -1, 0);
        brew->AddVText(BREW_NOTES, wxT("Notes"), wxT(""));
        brew->AddDoubleFunc(BREW_TWICE, wxT("Twice"), FieldTestTwice, 0);
        brew->AddConvertFunc(BREW_CONV, wxT("Conv"), FieldTestConvert, QFMT_CONV_UNITS);
        brew->SetUnits(BREW_CONV, wxT("items"), 0);
        brew->AddVirtualField(BREW_VIRT, wxT("Virt"), FieldTestVirtual, FieldTestVirtualLabel);
        brew->AddTable(BREW_STEPS, wxT("Steps"), STEP_TYPE);
        brew->AddBlob(BREW_DATA, wxT("Data"), 0, nullptr);
        brew->AddWeight(BREW_BY_FUNC, 0, QU_LB);
        brew->SetUnitsFunc(BREW_BY_FUNC, FieldTestUnits);
        brew->AddObject(BREW_SUB, *t.hop, 0);
        brew->AddSubField(BREW_SUB_ALPHA, BREW_SUB, HOP_ALPHA);
        brew->AddAlias(BREW_ALIAS, wxT("Grams"), BREW_WEIGHT, 0, QU_G);
        record = QData(t.db, *brew);
        previousReader = QSetIntOptionReader(FieldTestOptionReader);
        fieldTestOptions.clear();
    }

    ~QDataFieldTest() override
    {
        record.Free();
        QSetIntOptionReader(previousReader);
        QSetShowLbsOz(true);
    }

    wxString Text(int field, int flags)
    {
        wxString text;
        record.GetField(field, text, flags);
        return text;
    }

    QVFixedClock clock{1750000000};  // 2025-06-15 15:06:40 UTC
    RecordTestDb t;
    QData record;
    QIntOptionReader previousReader = nullptr;
};

TEST_F(QDataFieldTest, BoolsShowCaptionsAndReadTrueAndFalseWords)
{
    const struct
    {
        int field, value, flags;
        const wchar_t* expected;
    } shown[] = {{BREW_DONE, 1, 0, wxT("Yes")},  {BREW_DONE, 0, 0, wxT("No")},
                 {BREW_FLAG, 1, 0, wxT("TRUE")}, {BREW_FLAG, 0, 0, wxT("FALSE")},
                 {BREW_DONE, 1, 2, wxT("1")},    {BREW_FLAG, 0, 2, wxT("0")},
                 {BREW_FLAG, 7, 0, wxT("TRUE")}};  // any value but 0 is true
    for (const auto& c : shown)
    {
        SCOPED_TRACE(c.expected);
        record.SetInt(c.field, c.value);
        EXPECT_EQ(Text(c.field, c.flags), c.expected);
    }

    const struct
    {
        const wchar_t* text;
        int before, expected;
    } typed[] = {{wxT("false"), 1, 0}, {wxT("F"), 1, 0},   {wxT(""), 1, 0},   {wxT("True"), 0, 1},
                 {wxT("1"), 0, 1},     {wxT("yes"), 0, 0}, {wxT("yes"), 1, 1}};
    for (const auto& c : typed)
    {
        SCOPED_TRACE(c.text);
        record.SetInt(BREW_DONE, c.before);
        EXPECT_TRUE(record.SetField(BREW_DONE, c.text, 0));
        EXPECT_EQ(record.GetInt(BREW_DONE), c.expected);
    }
}

TEST_F(QDataFieldTest, ListsAndIntsFromText)
{
    record.SetInt(BREW_FORM, 1);
    EXPECT_EQ(Text(BREW_FORM, 0), wxT("Leaf"));
    EXPECT_EQ(Text(BREW_FORM, QV_TEXT_XML_LIST), wxT("leaf"));
    EXPECT_EQ(Text(BREW_FORM, QV_TEXT_STORAGE), wxT("1"));
    record.SetInt(BREW_COUNT, 3);
    EXPECT_EQ(Text(BREW_COUNT, 0), wxT("3"));
    EXPECT_EQ(Text(BREW_COUNT, QV_TEXT_UNITS), wxT("3 pcs"));

    const struct
    {
        int field;
        const wchar_t* text;
        int flags, before, expected;
    } cases[] = {
        {BREW_FORM, wxT("Plug"), 0, 0, 2},
        {BREW_FORM, wxT("plug"), 0, 1, 0},  // choices match with their case
        {BREW_FORM, wxT("2"), 0, 0, 2},     // a whole number within the three choices
        {BREW_FORM, wxT("3"), 0, 2, 0},
        {BREW_FORM, wxT("abc"), 0, 2, 0},
        {BREW_FORM, wxT("2"), QV_TEXT_STORAGE, 0, 2},
        {BREW_COUNT, wxT("12a"), 0, 4, 4},  // taken, nothing stored
        {BREW_COUNT, wxT("-5"), 0, 4, -5},
        {BREW_COUNT, wxT(""), 0, 4, 0},
        {BREW_COUNT, wxT("5-3"), 0, 4, 5},  // as atoi reads it
        {BREW_COUNT, wxT("99999999999999"), 0, 4, 2147483647},
        {BREW_COUNT, wxT("-99999999999999"), 0, 4, -2147483647 - 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        record.SetInt(c.field, c.before);
        EXPECT_TRUE(record.SetField(c.field, c.text, c.flags));
        EXPECT_EQ(record.GetInt(c.field), c.expected);
    }
}

TEST_F(QDataFieldTest, UnchangedDisplayTextKeepsFullPrecision)
{
    record.SetDouble(BREW_RATIO, 1.23456);
    EXPECT_EQ(Text(BREW_RATIO, 0), wxT("1.23"));  // declared precision 2
    EXPECT_EQ(Text(BREW_RATIO, QV_TEXT_STORAGE), wxT("1.2345600"));
    EXPECT_TRUE(record.SetField(BREW_RATIO, wxT("1.23"), 0));
    EXPECT_DOUBLE_EQ(record.GetDouble(BREW_RATIO), 1.23456);
    EXPECT_TRUE(record.SetField(BREW_RATIO, wxT("1.24"), 0));
    EXPECT_DOUBLE_EQ(record.GetDouble(BREW_RATIO), 1.24);
    EXPECT_TRUE(record.SetField(BREW_RATIO, wxT("(1+2)*3"), 0));
    EXPECT_DOUBLE_EQ(record.GetDouble(BREW_RATIO), 9.0);
    EXPECT_TRUE(record.SetField(BREW_RATIO, wxT("2.125"), QV_TEXT_STORAGE));
    EXPECT_DOUBLE_EQ(record.GetDouble(BREW_RATIO), 2.125);
}

TEST_F(QDataFieldTest, StorageTextsUseADotInAnyLocale)
{
    int decimal = QDecimal;
    QDecimal = ',';
    record.SetDouble(BREW_WEIGHT, 40);
    EXPECT_EQ(Text(BREW_WEIGHT, 0), wxT("2,50"));
    EXPECT_EQ(Text(BREW_WEIGHT, QV_TEXT_STORAGE), wxT("40.0000000"));
    EXPECT_EQ(Text(BREW_WEIGHT, QV_TEXT_XML_LIST), wxT("2.5000000"));
    EXPECT_EQ(Text(BREW_WEIGHT, QV_TEXT_XML_LIST | QV_TEXT_UNITS | QV_TEXT_NO_UNITS), wxT("2,50"));
    EXPECT_TRUE(record.SetField(BREW_WEIGHT, wxT("12.5"), QV_TEXT_STORAGE));
    EXPECT_DOUBLE_EQ(record.GetDouble(BREW_WEIGHT), 12.5);
    QDecimal = decimal;
}

TEST_F(QDataFieldTest, WeightInOuncesShownInPounds)
{
    record.SetDouble(BREW_WEIGHT, 40);  // 40 oz = 2.5 lb
    EXPECT_EQ(Text(BREW_WEIGHT, 0), wxT("2.50"));
    EXPECT_EQ(Text(BREW_WEIGHT, QV_TEXT_STORAGE), wxT("40.0000000"));
    EXPECT_EQ(Text(BREW_WEIGHT, QV_TEXT_UNITS), wxT("2 lbs 8.0 oz"));
    EXPECT_EQ(Text(BREW_WEIGHT, QV_TEXT_UNITS | QV_TEXT_NO_UNITS), wxT("2.50"));
    QSetShowLbsOz(false);
    EXPECT_EQ(Text(BREW_WEIGHT, QV_TEXT_UNITS), wxT("2.50 lb"));
    EXPECT_EQ(Text(BREW_ALIAS, QV_TEXT_UNITS), wxT("1134.0 g"));  // 2.5 lb x 453.6 g/lb

    const struct
    {
        const wchar_t* text;
        int flags;
        double ounces;
    } typed[] = {{wxT("3"), 0, 48},                     // 3 lb
                 {wxT("2 lb 4 oz"), 0, 36},             // 2.25 lb
                 {wxT("3"), QV_TEXT_NO_CONVERSION, 3},  // evaluated, left in pounds
                 {wxT("2.50"), 0, 40}};                 // from 3 oz: a changed text
    for (const auto& c : typed)
    {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(record.SetField(BREW_WEIGHT, c.text, c.flags));
        EXPECT_NEAR(record.GetDouble(BREW_WEIGHT), c.ounces, 1e-9);
    }
}

TEST_F(QDataFieldTest, PricesConvertTheOtherWayAndMoneyShowsItsSymbol)
{
    record.SetDouble(BREW_PRICE, 1.00);  // per ounce
    EXPECT_EQ(Text(BREW_PRICE, 0), wxT("16.00"));
    EXPECT_DOUBLE_EQ(record.GetDisplayDouble(BREW_PRICE), 16.0);
    wxString label;
    record.GetFieldUnitLabel(BREW_PRICE, label);
    EXPECT_EQ(label, QGetCurrencySymbol() + wxT("/lb"));
    EXPECT_EQ(Text(BREW_PRICE, QV_TEXT_STORAGE), wxT("1.0000000"));
    record.SetDouble(BREW_PRICE, 2.00);
    EXPECT_TRUE(record.SetField(BREW_PRICE, wxT("16"), 0));
    EXPECT_NEAR(record.GetDouble(BREW_PRICE), 1.00, 1e-12);

    record.SetDouble(BREW_COST, 12.5);
    wxString money;
    QCurrencyFromDouble(12.5, money);
    EXPECT_EQ(Text(BREW_COST, QV_TEXT_UNITS), money);
    EXPECT_EQ(Text(BREW_COST, 0), wxT("12.50"));  // the currency decimals
    EXPECT_TRUE(record.IsCurrencyField(BREW_COST));
    EXPECT_FALSE(record.IsPriceField(BREW_COST));
}

TEST_F(QDataFieldTest, DisplayUnitAndDecimalsInTheirOrder)
{
    record.SetDouble(BREW_BY_OPT, 40);
    fieldTestOptions[UNIT_OPTION] = QU_KG;
    EXPECT_EQ(record.GetFieldDisplayUnits(BREW_BY_OPT), QU_KG);
    EXPECT_EQ(Text(BREW_BY_OPT, QV_TEXT_UNITS), wxT("1.13 kg"));  // 2.5 lb = 1.134 kg
    fieldTestOptions[UNIT_OPTION] = 0;                            // no unit: shown as stored
    EXPECT_EQ(record.GetFieldDisplayUnits(BREW_BY_OPT), 0);
    EXPECT_EQ(Text(BREW_BY_OPT, 0), wxT("40"));  // and the decimals of no unit

    record.SetDouble(BREW_PREC, 40);
    EXPECT_EQ(Text(BREW_PREC, 0), wxT("2.50"));  // no option value: the declared 2
    fieldTestOptions[PRECISION_OPTION] = 3;
    EXPECT_EQ(Text(BREW_PREC, 0), wxT("2.500"));

    // The callback's grams win over the pounds setting, whose decimals still apply.
    record.SetDouble(BREW_BY_FUNC, 1);
    EXPECT_EQ(record.GetFieldDisplayUnits(BREW_BY_FUNC), QU_G);
    EXPECT_EQ(Text(BREW_BY_FUNC, QV_TEXT_UNITS), wxT("28.35 g"));  // 1 oz = 28.35 g
    EXPECT_EQ(record.GetFieldDisplayUnits(BREW_ALIAS), QU_G);      // the alias's fixed unit
    EXPECT_EQ(record.GetFieldNativeUnits(BREW_ALIAS), QU_OZ);
    EXPECT_EQ(record.GetFieldDisplayUnits(BREW_RATIO), 0);
    EXPECT_EQ(record.GetFieldPrecision(BREW_RATIO), 2);
    EXPECT_EQ(QData::GetFieldUnitId(BREW_RATIO), BREW_RATIO + 10000);
}

TEST_F(QDataFieldTest, DatesAsStoredAndShownTexts)
{
    wxDateTime moment(time_t(1714559400));  // 2024-05-01 10:30:00 UTC
    record.SetDate(BREW_DAY, &moment);
    record.SetDate(BREW_WHEN, &moment);
    EXPECT_EQ(Text(BREW_DAY, QV_TEXT_STORAGE), moment.FormatISODate());
    EXPECT_EQ(Text(BREW_WHEN, QV_TEXT_STORAGE), moment.FormatISOCombined(' '));
    EXPECT_EQ(Text(BREW_DAY, QV_TEXT_STORAGE | QV_TEXT_WITH_TIME), moment.FormatISOCombined(' '));

    const struct
    {
        int format;
        const wchar_t* pattern;
    } formats[] = {{1, wxT("%m/%d/%y")}, {2, wxT("%d/%m/%y")}, {3, wxT("%Y-%m-%d")}};
    for (const auto& c : formats)
    {
        SCOPED_TRACE(c.format);
        t.db.SetDateFmt(c.format);
        EXPECT_EQ(Text(BREW_DAY, 0), moment.Format(c.pattern));
        EXPECT_EQ(Text(BREW_WHEN, 0), moment.Format(c.pattern) + wxT(" ") + moment.FormatTime());
    }
    {
        // The default is the desktop's form, as in the date pickers: glibc's de_DE "%d.%m.%Y",
        // which no fixed format above writes.
        QVDesktopLocale german("de_DE.UTF-8");
        ASSERT_TRUE(german.Made());
        t.db.SetDateFmt(0);
        const wxString day = moment.Format(wxT("%d.%m.%Y"));
        EXPECT_EQ(Text(BREW_DAY, 0), day);
        EXPECT_EQ(Text(BREW_WHEN, 0), day + wxT(" ") + moment.FormatTime());
    }

    clock.Set(1760000000);  // a stored -1 reads as now
    EXPECT_EQ(Text(BREW_LATER, QV_TEXT_STORAGE), wxDateTime(time_t(1760000000)).FormatISODate());

    const struct
    {
        int field;
        const wchar_t* text;
        int flags;
        long seconds;
    } typed[] = {{BREW_DAY, wxT("1700000000"), QV_TEXT_STORAGE, 1700000000},
                 {BREW_DAY, wxT("no date"), 0, 1760000000},  // now
                 {BREW_WHEN, wxT("no date at all"), QV_TEXT_STORAGE, 1760000000}};
    for (const auto& c : typed)
    {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(record.SetField(c.field, c.text, c.flags));
        wxDateTime stored;
        record.GetDate(c.field, stored);
        EXPECT_EQ(long(stored.GetTicks()), c.seconds);
    }
    // Storage texts come back as the moment they were written, also a plain date.
    for (int field : {BREW_DAY, BREW_WHEN})
    {
        record.SetDate(field, &moment);
        wxString text = Text(field, QV_TEXT_STORAGE | QV_TEXT_WITH_TIME);
        record.SetDateTime(field, 1);
        EXPECT_TRUE(record.SetField(field, text, QV_TEXT_STORAGE));
        wxDateTime stored;
        record.GetDate(field, stored);
        EXPECT_EQ(long(stored.GetTicks()), 1714559400L) << text;
    }
}

TEST_F(QDataFieldTest, IsoDateAndTimeIsTheLocalMomentInEveryZone)
{
    const struct
    {
        const char* zone;
        long seconds;
    } zones[] = {{"UTC0", 1714559400L},     // 2024-05-01 10:30:00 UTC
                 {"EST5EDT", 1714573800L},  // the same wall time at UTC-4 (summer)
                 {"JST-9", 1714527000L}};   // at UTC+9
    for (const auto& c : zones)
    {
        SCOPED_TRACE(c.zone);
        QVTimeZone zone(c.zone);
        EXPECT_TRUE(record.SetField(BREW_WHEN, wxT("2024-05-01T10:30:00"), QV_TEXT_STORAGE));
        wxDateTime stored;
        record.GetDate(BREW_WHEN, stored);
        EXPECT_EQ(long(stored.GetTicks()), c.seconds);
        EXPECT_EQ(Text(BREW_WHEN, QV_TEXT_STORAGE), wxT("2024-05-01 10:30:00"));
    }
}

// Stored moments in the form SQLite writes its timestamps are read as the local moment they name
// (seconds worked out with `TZ=UTC date -d '<text>' +%s`).
TEST_F(QDataFieldTest, SqliteTimestampsAreReadAsTheirLocalMoment)
{
    const struct
    {
        const char* zone;
        const wchar_t* text;
        long seconds;
    } cases[] = {{"UTC0", wxT("2024-02-29 23:59:59"), 1709251199L},  // a leap day
                 {"UTC0", wxT("2024-02-29T23:59:59"), 1709251199L},
                 {"UTC0", wxT("1999-12-31 23:59:59"), 946684799L},
                 {"UTC0", wxT("2026-12-15 20:37:46"), 1797367066L},
                 {"JST-9", wxT("2026-12-15 20:37:46"), 1797367066L - 9 * 3600},
                 {"EST5EDT", wxT("2024-05-01 10:30:00"), 1714573800L}};  // UTC-4 in summer
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(c.zone);
        QVTimeZone zone(c.zone);
        record.SetDateTime(BREW_WHEN, 1);
        EXPECT_TRUE(record.SetField(BREW_WHEN, c.text, QV_TEXT_STORAGE));
        wxDateTime stored;
        record.GetDate(BREW_WHEN, stored);
        EXPECT_EQ(long(stored.GetTicks()), c.seconds);
    }
}

// Texts near that form, days and times that do not exist, and the hours a change of clocks
// doubles or skips come out as the toolkit's general date reader makes them, or as now where it
// reads nothing.
TEST_F(QDataFieldTest, TimestampLikeTextsAreReadAsTheGeneralReaderReadsThem)
{
    const wchar_t* texts[] = {
        wxT("2024-11-03 01:30:00"),  // twice in New York that night
        wxT("2024-03-10 02:30:00"),  // never in New York
        wxT("2023-02-29 10:00:00"), wxT("2024-04-31 10:00:00"),  wxT("2024-13-01 10:00:00"),
        wxT("2024-05-01 24:00:00"), wxT("2024-05-01 10:60:00"),  wxT("2024-05-01 10:30:60"),
        wxT("2024-05-01x10:30:00"), wxT("2024-05-01 10:30:00 "), wxT("2024-5-01 10:30:00"),
        wxT("0000-01-01 00:00:00"), wxT("1969-12-31 23:59:59"),  wxT("2024-05-01 10:30"),
        wxT("2024-05-01t10:30:00")};
    QVTimeZone zone("EST5EDT");
    for (const wchar_t* text : texts)
    {
        SCOPED_TRACE(text);
        wxString general(text);
        if (general.find(wxT('T'), 1) != wxString::npos)
            general.Replace(wxT("T"), wxT(" "));
        // What it does not read, or reads as a moment the toolkit's time cannot hold, is stored
        // as the fixed clock's now.
        long expected = 1750000000L;
        wxDateTime parsed;
        wxString::const_iterator end;
        if (parsed.ParseDateTime(general, &end) && parsed.IsValid() && parsed.GetTicks() != -1)
            expected = long(parsed.GetTicks());
        record.SetDateTime(BREW_WHEN, 1);
        EXPECT_TRUE(record.SetField(BREW_WHEN, text, QV_TEXT_STORAGE));
        wxDateTime stored;
        record.GetDate(BREW_WHEN, stored);
        EXPECT_EQ(long(stored.GetTicks()), expected);
    }
}

// A bare day "YYYY-MM-DD" (the stored form of a date field shown without its time) is read as
// the toolkit's ISO date reader reads it: its local midnight, also where the clocks skip midnight
// (Brazil's summer time of 2018 began at 00:00 on 4 November) or a zone lies far from UTC; texts
// that are no day come out as that reader makes them, or as now where it reads nothing.
TEST_F(QDataFieldTest, BareDaysAreReadAsTheIsoDateReaderReadsThem)
{
    const wchar_t* days[] = {wxT("2024-05-01"), wxT("2024-02-29"),
                             wxT("2000-02-29"), wxT("1970-01-01"),
                             wxT("1999-12-31"), wxT("2038-01-19"),
                             wxT("2038-01-20"), wxT("2099-12-31"),
                             wxT("2018-11-04"),  // no midnight in the Brazilian zone below
                             wxT("2019-02-17"), wxT("2024-03-10"),
                             wxT("2024-11-03"),  // clocks change in New York
                             wxT("1969-12-31"), wxT("0001-01-01"),
                             wxT("0000-01-01"),  // before the toolkit's seconds
                             wxT("2023-02-29"), wxT("2024-04-31"),
                             wxT("2024-13-01"), wxT("2024-00-10"),
                             wxT("2024-05-00"), wxT("2024/05/01"),
                             wxT("2024-5-01x"), wxT("2024-05-1 "),
                             wxT("-024-05-01"), wxT("")};
    const char* zones[] = {"UTC0", "EST5EDT", "JST-9", "<-03>3<-02>,M11.1.0/0,M2.3.0/0"};
    for (const char* name : zones)
    {
        SCOPED_TRACE(name);
        QVTimeZone zone(name);
        for (const wchar_t* day : days)
        {
            SCOPED_TRACE(day);
            // What it does not read, or reads as a moment the toolkit's time cannot hold, is
            // stored as the fixed clock's now.
            long expected = 1750000000L;
            wxDateTime parsed;
            if (parsed.ParseISODate(day) && parsed.IsValid() && parsed.GetTicks() != -1)
                expected = long(parsed.GetTicks());
            for (int field : {BREW_DAY, BREW_WHEN})
            {
                record.SetDateTime(field, 1);
                EXPECT_TRUE(record.SetField(field, day, QV_TEXT_STORAGE));
                wxDateTime stored;
                record.GetDate(field, stored);
                EXPECT_EQ(long(stored.GetTicks()), expected) << field;
            }
        }
    }
}

TEST_F(QDataFieldTest, TextsObjectsBlobsAndMissingFields)
{
    EXPECT_TRUE(record.SetField(BREW_NAME, wxT("0123456789"), 0));
    EXPECT_EQ(Text(BREW_NAME, 0), wxT("0123456"));  // declared 8: at most 7 characters
    EXPECT_TRUE(record.SetField(BREW_NOTES, wxT("Long notes"), QV_TEXT_STORAGE));
    EXPECT_EQ(Text(BREW_NOTES, QV_TEXT_STORAGE), wxT("Long notes"));

    wxString text = wxT("stale");
    EXPECT_FALSE(record.GetField(BREW_STEPS, text, 0));
    EXPECT_TRUE(text.empty());
    text = wxT("stale");
    EXPECT_FALSE(record.GetField(BREW_SUB, text, 0));
    EXPECT_TRUE(text.empty());
    text = wxT("stale");
    EXPECT_TRUE(record.GetField(BREW_DATA, text, 0));
    EXPECT_TRUE(text.empty());
    text = wxT("stale");
    EXPECT_TRUE(record.GetField(HOP_NAME, text, 0));  // not declared here
    EXPECT_TRUE(text.empty());

    EXPECT_FALSE(record.SetField(HOP_NAME, wxT("x"), 0));
    EXPECT_FALSE(record.SetField(BREW_DATA, wxT("x"), 0));
    EXPECT_FALSE(record.SetField(BREW_SUB, wxT("x"), QV_TEXT_STORAGE));
    EXPECT_FALSE(record.SetField(BREW_STEPS, wxT("x"), 0));
    EXPECT_TRUE(record.SetField(BREW_STEPS, wxT(""), QV_TEXT_STORAGE));

    QData invalid;
    text = wxT("stale");
    EXPECT_FALSE(invalid.GetField(BREW_NAME, text, 0));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(invalid.SetField(BREW_NAME, wxT("x"), 0));
    EXPECT_EQ(invalid.GetName(), wxT(""));
}

// A value written over the same value leaves the record as it was, so the caches that follow
// the write count (kept computed figures, list handles) stay good; another value counts.
TEST_F(QDataFieldTest, WritingTheValueAlreadyHeldCountsNoWrite)
{
    const struct
    {
        const char* kind;
        int field;
        std::function<void(int)> set;  // writes value 1 or 2 of its kind
    } cases[] = {
        {"int", BREW_COUNT, [&](int v) { record.SetInt(BREW_COUNT, v); }},
        {"double", BREW_RATIO, [&](int v) { record.SetDouble(BREW_RATIO, v / 3.0); }},
        {"date", BREW_DAY, [&](int v) { record.SetDateTime(BREW_DAY, 1750000000L + v * 86400); }},
        {"bounded text", BREW_NAME,
         [&](int v) { record.SetString(BREW_NAME, v == 1 ? L"Ale" : L"Mild"); }},
        {"text", BREW_NOTES,
         [&](int v) { record.SetString(BREW_NOTES, v == 1 ? L"Dry hop" : L"Cold crash"); }},
        {"empty text", BREW_NOTES,
         [&](int v) { record.SetString(BREW_NOTES, v == 1 ? L"" : L"x"); }},
        {"sub-record's field", BREW_SUB_ALPHA, [&](int v) { record.SetDouble(BREW_SUB_ALPHA, v); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        c.set(1);
        const wxString first = Text(c.field, QV_TEXT_STORAGE);
        const uint64_t writes = QChangeCount::Writes();
        c.set(1);
        EXPECT_EQ(QChangeCount::Writes(), writes);
        EXPECT_EQ(Text(c.field, QV_TEXT_STORAGE), first);  // the kept block still reads
        c.set(2);
        EXPECT_GT(QChangeCount::Writes(), writes);
        EXPECT_NE(Text(c.field, QV_TEXT_STORAGE), first);
    }
}

TEST_F(QDataFieldTest, ComputedConversionVirtualSubFieldAndAlias)
{
    record.SetDouble(BREW_RATIO, 1.5);
    EXPECT_EQ(Text(BREW_TWICE, 0), wxT("3.00"));
    EXPECT_FALSE(record.SetField(BREW_TWICE, wxT("7"), 0));
    EXPECT_DOUBLE_EQ(record.GetDouble(BREW_RATIO), 1.5);

    EXPECT_TRUE(record.SetField(BREW_CONV, wxT("42"), 0));
    EXPECT_EQ(record.GetInt(BREW_COUNT), 42);
    EXPECT_EQ(Text(BREW_CONV, 0), wxT("42 items"));  // the unit label follows
    wxString label;
    record.GetFieldUnitLabel(BREW_CONV, label);
    EXPECT_EQ(label, wxT("items"));

    EXPECT_TRUE(record.SetField(BREW_VIRT, wxT("quiet"), 0));
    EXPECT_EQ(record.GetString(BREW_NOTES), wxT("QUIET"));
    EXPECT_EQ(Text(BREW_VIRT, 0), wxT("QUIET"));
    record.GetFieldUnitLabel(BREW_VIRT, label);
    EXPECT_EQ(label, wxT("caps"));

    EXPECT_TRUE(record.SetField(BREW_SUB_ALPHA, wxT("6.25"), QV_TEXT_STORAGE));
    QData hop(&t.db, record.GetObject(BREW_SUB));
    EXPECT_DOUBLE_EQ(hop.GetDouble(HOP_ALPHA), 6.25);
    EXPECT_EQ(Text(BREW_SUB_ALPHA, 0), wxT("6.25"));

    EXPECT_TRUE(record.SetField(BREW_ALIAS, wxT("453.6"), 0));  // grams into the ounce slot
    EXPECT_NEAR(record.GetDouble(BREW_WEIGHT), 16.0, 0.001);
}

TEST_F(QDataFieldTest, AShownTextStandsForTheNumberOnlyWhereTheBrewerReadsIt)
{
    record.GetSchema()->SetShownTextFunc(BREW_TWICE, FieldTestShown);
    struct Case
    {
        double ratio;
        int flags;
        const wchar_t* expected;
    } cases[] = {
        {1.5, 0, L"3.00"},  // the function gives no text: the number
        {0, 0, L"none"},
        {-1, QV_TEXT_UNITS, L"none"},           // shown with units: the word alone
        {-1, QV_TEXT_STORAGE, L"-2.0000000"},   // stored texts keep the number
        {-1, QV_TEXT_XML_LIST, L"-2.0000000"},  // and so do exchanged ones
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        record.SetDouble(BREW_RATIO, c.ratio);
        EXPECT_EQ(Text(BREW_TWICE, c.flags), c.expected);
    }
    record.GetSchema()->SetShownTextFunc(BREW_TWICE, nullptr);
    EXPECT_EQ(Text(BREW_TWICE, 0), wxT("-2.00"));
}

TEST_F(QDataFieldTest, NameIsTheFirstUserFieldAndFindsTableItems)
{
    record.SetName(wxT("Stout"));
    EXPECT_EQ(record.GetName(), wxT("Stout"));
    QData steps(&t.db, record.GetObject(BREW_STEPS));
    int ids[3];
    int n = 0;
    for (const wchar_t* name : {wxT("Mash"), wxT("Boil"), wxT("Boil")})
    {
        QData step(t.db, *t.step);
        step.SetName(name);
        ids[n++] = steps.TAdd(step.GetId());
    }
    EXPECT_EQ(steps.TFindFirstItemNamed(wxT("Boil")), ids[1]);
    EXPECT_EQ(steps.TFindFirstItemNamed(wxT("boil")), 0);    // case-sensitive
    EXPECT_EQ(record.TFindFirstItemNamed(wxT("Stout")), 0);  // not a table
}

TEST_F(QDataFieldTest, MetadataByNameTipIconAndCloudState)
{
    EXPECT_TRUE(record.HasFieldNamed(wxT("Ratio")));
    EXPECT_FALSE(record.HasFieldNamed(wxT("ratio")));  // names match with their case
    ASSERT_NE(record.GetFieldNamed(wxT("Grams")), nullptr);
    EXPECT_EQ(record.GetFieldNamed(wxT("Grams"))->GetFieldId(), BREW_ALIAS);
    wxString name = wxT("kept");
    record.GetFieldName(HOP_NAME, name);  // not declared here
    EXPECT_EQ(name, wxT("kept"));
    record.GetFieldName(BREW_NOTES, name);
    EXPECT_EQ(name, wxT("Notes"));
    EXPECT_EQ(QData::GetFieldLabelId(BREW_NOTES), BREW_NOTES + 5000);
    EXPECT_EQ(record.GetFieldSize(HOP_NAME), wxDefaultSize);

    wxString tip = wxT("stale");
    EXPECT_FALSE(record.GetTipText(tip));
    EXPECT_TRUE(tip.empty());
    record.GetSchema()->SetTipField(BREW_DONE);
    record.SetInt(BREW_DONE, 1);
    EXPECT_TRUE(record.GetTipText(tip));
    EXPECT_EQ(tip, wxT("Yes"));

    EXPECT_EQ(record.GetIconResId(), -1);  // never set
    record.GetSchema()->SetIconId(7406);
    EXPECT_EQ(record.GetIconResId(), 7406);
    record.GetSchema()->SetIconFunc([](QData& r) { return r.GetInt(BREW_COUNT) + 1; });
    record.SetInt(BREW_COUNT, 41);
    EXPECT_EQ(record.GetIconResId(), 42);
    EXPECT_EQ(QData().GetIconResId(), -1);

    EXPECT_FALSE(record.IsPreloaded());  // no cloud id
    record.SetInt(F_CLOUDID, 77);
    EXPECT_FALSE(record.IsPreloaded());  // the type has no "_CLOUD_STATE_"
}

namespace
{
// Stands in for the resource store's answer: the units text of the count field only.
bool FieldTestUnitsLookup(int id, QResTextKind kind, wxString& out)
{
    if (kind != QRES_UNITS || id != BREW_COUNT)
        return false;
    out = wxT("bottles");
    return true;
}
}  // namespace

TEST_F(QDataFieldTest, UnitLabelPrefersTheResourceUnitsText)
{
    record.SetInt(BREW_COUNT, 3);
    QResTextLookup previous = QSetResTextLookup(&FieldTestUnitsLookup);
    EXPECT_EQ(Text(BREW_COUNT, QV_TEXT_UNITS), wxT("3 bottles"));
    QSetResTextLookup(previous);
    EXPECT_EQ(Text(BREW_COUNT, QV_TEXT_UNITS), wxT("3 pcs"));  // none: the declared label
}
