// A large table with every stored field kind written to SQLite and loaded back: each record reads
// back equal to the one written, whatever the loader does to go fast.
#include "SqlTestTypes.h"

#include <gtest/gtest.h>

namespace
{
enum RoundTripIds
{
    ORIGIN_TYPE = 20960,  // a sub-record: a place with a text, a double and a date
    ORIGIN_PLACE = 20961,
    ORIGIN_ALTITUDE = 20962,
    ORIGIN_SINCE = 20963,
    TRIP_STEP_TYPE = 20964,  // the items of a sub-table
    TRIP_STEP_NAME = 20965,
    TRIP_STEP_MINUTES = 20966,
    TRIP_TYPE = 20970,
    TRIP_NAME = 20971,      // text
    TRIP_CODE = 20972,      // bounded text of 12 characters
    TRIP_BATCH = 20973,     // int
    TRIP_FILTERED = 20974,  // bool
    TRIP_KIND = 20975,      // list
    TRIP_GRAVITY = 20976,   // double
    TRIP_BREWED = 20977,    // date
    TRIP_NOTES = 20978,     // text
    TRIP_ORIGIN = 20979,    // sub-record
    TRIP_STEPS = 20980,     // sub-table
    TRIP_TABLE = 20981,
};

void RoundTripDeclare(QDb& db)
{
    QSchema* origin = new QSchema(db, ORIGIN_TYPE, wxT("Origin"));
    origin->AddVText(ORIGIN_PLACE, wxT("Place"), wxT("Home"));
    origin->AddDouble(ORIGIN_ALTITUDE, wxT("Altitude"), 100, 0);
    origin->AddDate(ORIGIN_SINCE, wxT("Since"), 1600000000L, 0);
    QSchema* step = new QSchema(db, TRIP_STEP_TYPE, wxT("Step"));
    step->AddVText(TRIP_STEP_NAME, wxT("Name"), wxT(""));
    step->AddInt(TRIP_STEP_MINUTES, wxT("Minutes"), 60, 0);
    QSchema* brew = new QSchema(db, TRIP_TYPE, wxT("Brew"));
    brew->AddVText(TRIP_NAME, wxT("Name"), wxT("Unnamed"));
    brew->AddFixedText(TRIP_CODE, wxT("Code"), 12, wxT("none"));
    brew->AddInt(TRIP_BATCH, wxT("Batch"), 1, 0);
    brew->AddInt(TRIP_FILTERED, wxT("Filtered"), 1, QFMT_BOOL);
    wxArrayString kinds;
    for (const wchar_t* kind : {wxT("Ale"), wxT("Lager"), wxT("Mixed")})
        kinds.Add(kind);
    brew->AddList(TRIP_KIND, wxT("Kind"), kinds, 1);
    brew->AddDouble(TRIP_GRAVITY, wxT("Gravity"), 1.050, 0);
    brew->AddDate(TRIP_BREWED, wxT("Brewed"), 1700000000L, 0);
    brew->AddVText(TRIP_NOTES, wxT("Notes"), wxT("Some notes"));
    brew->AddObject(TRIP_ORIGIN, *origin, 0);
    brew->AddTable(TRIP_STEPS, wxT("Steps"), TRIP_STEP_TYPE);
}

bool RoundTripOpen(QDb& db, const wxString& path)
{
    static const int tables[] = {TRIP_TABLE, -1};
    static const int types[] = {TRIP_TYPE};
    return db.OpenAndLoadSql(path, tables, types, wxT("Brew"));
}

// Texts beyond ASCII (Latin, Czech, Japanese, a character outside the basic plane), the empty
// text, quotes, line breaks and tabs, and texts longer than the bounded field takes.
const wchar_t* const roundTripTexts[] = {
    wxT("Märzen"),
    wxT("Bière de Garde"),
    wxT("Šťastné pivo z Plzně"),
    wxT("日本のビール"),
    wxT("\U0001F37A Stout"),
    wxT(""),
    wxT("It's \"the\" one;\nsecond line\tand a tab"),
    wxT("A plain ASCII name that is longer than twelve characters"),
    wxT("Ölfass — 100 % Gerste, ½ Weizen"),
};
const size_t roundTripTextCount = sizeof roundTripTexts / sizeof roundTripTexts[0];

// Record n of the table: every value follows from n, so the values vary from record to record.
void RoundTripFill(QDb& db, QData& brew, int n)
{
    brew.SetString(TRIP_NAME,
                   wxString::Format(wxT("%s %d"), roundTripTexts[n % roundTripTextCount], n));
    brew.SetString(TRIP_CODE, roundTripTexts[(n / 3) % roundTripTextCount]);
    brew.SetInt(TRIP_BATCH, n - 50000);
    brew.SetInt(TRIP_FILTERED, n % 2);
    brew.SetInt(TRIP_KIND, n % 3);
    brew.SetDouble(TRIP_GRAVITY, 1.000 + (n % 997) / 7919.0);
    brew.SetDateTime(TRIP_BREWED, 1500000000L + 3607L * n);
    if (n % 5 != 0)  // every fifth record keeps the default notes
        brew.SetString(TRIP_NOTES, roundTripTexts[(n + 4) % roundTripTextCount]);
    QData origin(&db, brew.GetObject(TRIP_ORIGIN));
    origin.SetString(ORIGIN_PLACE, roundTripTexts[(n + 2) % roundTripTextCount]);
    origin.SetDouble(ORIGIN_ALTITUDE, n * 0.25);
    // A sub-record keeps its dates as days (its stored form is a date text), so whole days.
    wxDateTime since = wxDateTime(1, wxDateTime::Jan, 1990).Add(wxDateSpan::Days(n % 10000));
    origin.SetDate(ORIGIN_SINCE, &since);
    QData steps(&db, brew.GetObject(TRIP_STEPS));
    for (int i = 0; i < n % 3; ++i)  // none, one or two items
    {
        QData step(&db, db.New(TRIP_STEP_TYPE));
        step.SetString(TRIP_STEP_NAME, roundTripTexts[(n + i) % roundTripTextCount]);
        step.SetInt(TRIP_STEP_MINUTES, i * 15 + n % 60);
        steps.TAdd(step.GetId());
    }
}
}  // namespace

TEST(QSqlRoundTripTest, AHundredThousandRecordsOfEveryFieldKindReadBackEqual)
{
    const int records = 100000;
    QVTempDir dir;
    wxString path = dir.File(wxT("Brews.sqlite"));
    QDb written;
    RoundTripDeclare(written);
    ASSERT_TRUE(RoundTripOpen(written, path));
    QData writtenTable(&written, written.GetTopTable(TRIP_TABLE));
    for (int n = 0; n < records; ++n)
    {
        QData brew(&written, written.New(TRIP_TYPE));
        RoundTripFill(written, brew, n);
        writtenTable.BaseTAdd(brew.GetId());
    }
    ASSERT_TRUE(written.GetSql()->InsertTable(writtenTable, /*emptyFirst=*/true));

    QDb loaded;
    RoundTripDeclare(loaded);
    ASSERT_TRUE(RoundTripOpen(loaded, path));
    QData loadedTable(&loaded, loaded.GetTopTable(TRIP_TABLE));
    ASSERT_EQ(loadedTable.TGetSize(), records);
    int unequal = 0;
    for (int n = 0; n < records; ++n)
    {
        QData mine(&written, writtenTable.TGetItem(n)), theirs(&loaded, loadedTable.TGetItem(n));
        if (mine.IsEqual(theirs) && mine.GetPermId() == theirs.GetPermId())
            continue;
        if (++unequal <= 5)
            ADD_FAILURE() << "record " << n << " reads back different";
    }
    EXPECT_EQ(unequal, 0);
    // Spot checks that the comparison looks at real values: the bounded text is cut to its 11
    // characters, the character outside the basic plane survives, the default notes stay.
    QData first(&loaded, loadedTable.TGetItem(7));
    EXPECT_EQ(first.GetString(TRIP_NAME),
              wxT("A plain ASCII name that is longer than twelve characters 7"));
    EXPECT_EQ(QData(&loaded, loadedTable.TGetItem(12)).GetString(TRIP_CODE),
              wxT("\U0001F37A Stout"));
    EXPECT_EQ(QData(&loaded, loadedTable.TGetItem(21)).GetString(TRIP_CODE), wxT("A plain ASC"));
    EXPECT_EQ(QData(&loaded, loadedTable.TGetItem(10)).GetString(TRIP_NOTES), wxT("Some notes"));
    QData steps(&loaded, first.GetObject(TRIP_STEPS));
    ASSERT_EQ(steps.TGetSize(), 1);  // 7 % 3
    EXPECT_EQ(QData(&loaded, steps.TGetItem(0)).GetString(TRIP_STEP_NAME),
              wxT("A plain ASCII name that is longer than twelve characters"));
}
