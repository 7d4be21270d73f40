// Tests of the in-memory database: records by type, table records and the top-table registry,
// cloud marks, permanent-id maps, change-log records and tearing the database down.
#include "QVTestSupport.h"
#include "RecordTestTypes.h"
#include "VGlobals.h"

#include <wx/ffile.h>

#include <gtest/gtest.h>

TEST(QDbTest, NewByTypeId)
{
    RecordTestDb t;
    EXPECT_EQ(t.db.New(4242), 0);
    EXPECT_EQ(t.db.GetBlockCount(), 0);
    int id = t.db.New(STEP_TYPE);
    QData step(&t.db, id);
    EXPECT_EQ(step.GetId(), id);
    EXPECT_EQ(step.GetType(), STEP_TYPE);
    EXPECT_EQ(t.db.GetSchema(wxT("Hop")), t.hop);
    t.db.AddSchemaAlias(*t.hop, wxT("HOPS"));
    EXPECT_EQ(t.db.GetSchema(wxT("HOPS")), t.hop);
    EXPECT_EQ(t.db.GetSchema(wxT("hop")), nullptr);
    step.Free();
}

TEST(QDbTest, NewTableNamesAndSettings)
{
    QDb db;
    EXPECT_EQ(db.NewTable(0, 7403, wxT("Hops"), true, 16), 0);
    EXPECT_FALSE(db.HasSchema(3530));

    QData named(&db, db.NewTable(7403, 7403, wxT("Hops"), true, 16));
    EXPECT_TRUE(named.IsTable());
    EXPECT_EQ(named.GetInt(3533), 7403);
    EXPECT_EQ(named.TGetType(), 7403);
    EXPECT_EQ(named.GetInt(3537), 16);
    EXPECT_EQ(named.GetInt(3538), 1);
    EXPECT_EQ(named.TGetXMLName(), wxT("Hops"));
    EXPECT_EQ(named.GetInt(3541), 1);  // expanded by default

    // Without a name: the item type's short menu name from the resource store, or its id.
    QData byId(&db, db.NewTable(1, 7406, nullptr, false, 16));
    EXPECT_EQ(byId.TGetName(), wxT("7406"));
    QResTextLookup previous = QSetResTextLookup(
        [](int id, QResTextKind kind, wxString& out)
        {
            out = kind == QRES_SHORT_MENU_NAME && id == 7406 ? wxT("Grain") : wxT("");
            return !out.empty();
        });
    QData byName(&db, db.NewTable(1, 7406, nullptr, false, 16));
    QSetResTextLookup(previous);
    EXPECT_EQ(byName.TGetName(), wxT("Grain"));
    EXPECT_EQ(byName.TGetXMLName(), wxT("Grain"));
    for (QData* t : {&named, &byId, &byName})
        t->Free();
}

TEST(QDbTest, TopTablesAreRegisteredOncePerName)
{
    QDb db;
    int hops = db.NewTable(7403, 7403, wxT("Hops"), true, 16);
    int other = db.NewTable(7404, 7403, wxT("Hops"), true, 16);
    int grain = db.NewTable(7406, 7406, wxT("Grain"), true, 16);
    db.AddTopTable(hops, 0);                // table id 0: its item type
    db.AddTopTable(other, 7404);            // the same name: refused
    db.AddTableAlias(wxT("Grains"), 7406);  // no top table yet: the alias names record 0
    db.AddTopTable(grain, 7406);            // taken as an alias name? no: "Grain" is free
    EXPECT_EQ(db.GetTopTable(7403), hops);
    EXPECT_EQ(db.GetTopTable(7404), 0);
    EXPECT_FALSE(db.HasTopTable(7404));
    EXPECT_TRUE(db.IsTopTable(hops));
    EXPECT_FALSE(db.IsTopTable(other));
    EXPECT_EQ(db.GetTableNamed(wxT("Hops")), hops);
    EXPECT_EQ(db.GetTableNamed(wxT("hops")), 0);
    EXPECT_EQ(db.GetTableNamed(wxT("Grains")), 0);
    db.AddTableAlias(wxT("Hop list"), 7403);
    EXPECT_TRUE(db.HasTableNamed(wxT("Hop list")));
    EXPECT_EQ(db.GetTableNamed(wxT("Hop list")), hops);
    int third = db.NewTable(7405, 7403, wxT("Hop list"), true, 16);
    db.AddTopTable(third, 7405);  // the name is an alias already: refused
    EXPECT_FALSE(db.HasTopTable(7405));
    db.AddTopTable(4242, 7407);  // not a table: refused
    EXPECT_FALSE(db.HasTopTable(7407));
    EXPECT_EQ(db.GetTableList().size(), 2u);

    int cloudIds[] = {7403, 4242, -1, 7406};
    db.SetCloudTables(cloudIds);
    EXPECT_TRUE(db.IsCloudTable(hops));
    EXPECT_TRUE(db.IsCloudTable(0));       // a table id without a top table marks record 0
    EXPECT_FALSE(db.IsCloudTable(grain));  // after the end mark
    QData(&db, other).Free();
    QData(&db, third).Free();
}

TEST(QDbTest, EmptyAndFreeTopTables)
{
    RecordTestDb t;
    int hops = t.db.NewTable(7000, HOP_TYPE, wxT("Hops"), true, 16);
    int steps = t.db.NewTable(7001, STEP_TYPE, wxT("Steps"), true, 16);
    t.db.AddTopTable(hops, 7000);
    t.db.AddTopTable(steps, 7001);
    int hop = QData(&t.db, hops).TAdd(t.db.New(HOP_TYPE));
    QData(&t.db, steps).TAdd(t.db.New(STEP_TYPE));
    t.db.EmptyTables();
    EXPECT_FALSE(t.db.IsValidKey(hop));
    EXPECT_EQ(QData(&t.db, hops).TGetSize(), 0);
    EXPECT_EQ(t.db.GetTopTable(7000), hops);
    QData(&t.db, steps).TAdd(t.db.New(STEP_TYPE));
    t.db.FreeTables();
    EXPECT_EQ(t.db.GetBlockCount(), 0);
}

TEST(QDbTest, PermanentIdMapsForAnyNumberOfTablesUntilReleased)
{
    // A fixed count of 128 maps left the loads after the 128th without their change logs.
    QDb db;
    EXPECT_FALSE(db.HasPermIds(500));
    EXPECT_FALSE(db.DeletePermId(500, 1));
    EXPECT_EQ(db.FindPermId(500, 1), 0);
    for (int table = 0; table < 1000; ++table)
        ASSERT_TRUE(db.AddPermId(1000 + table, 7, 2000 + table));
    EXPECT_FALSE(db.AddPermId(0, 7, 1));
    EXPECT_FALSE(db.AddPermId(5000, 0, 1));
    EXPECT_FALSE(db.HasPermIds(5000));
    EXPECT_TRUE(db.AddPermId(1000, 7, 3000));  // a table with a map keeps it
    EXPECT_EQ(db.FindPermId(1000, 7), 3000);
    EXPECT_EQ(db.FindPermId(1999, 7), 2999);
    EXPECT_EQ(db.FindPermId(1000, 8), 0);
    EXPECT_TRUE(db.DeletePermId(1000, 7));
    EXPECT_EQ(db.FindPermId(1000, 7), 0);
    db.ReleasePermIds(1999);
    EXPECT_FALSE(db.HasPermIds(1999));
    EXPECT_EQ(db.FindPermId(1999, 7), 0);
}

TEST(QDbTest, ChangeLogRecordsCarryAClone)
{
    RecordTestDb t;
    int table = t.db.NewTable(7000, HOP_TYPE, wxT("Hops"), true, 16);
    t.db.AddTopTable(table, 7000);
    QData hop(t.db, *t.hop);
    hop.SetString(HOP_NAME, wxT("Saaz"));
    EXPECT_EQ(t.db.NewTx(0, 1, 7, hop.GetId(), 0, wxT("Saaz")), 0);
    QData first(&t.db, t.db.NewTx(table, 1, 7, hop.GetId(), 3, wxT("Saaz")));
    QData second(&t.db, t.db.NewTx(table, 2, 8, 0, 0, wxT("Gone")));
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(first.GetType(), 3580);
    EXPECT_EQ(first.GetInt(3583), 1);
    EXPECT_EQ(first.GetInt(3582), 7);
    EXPECT_EQ(first.GetInt(3586), 3);
    EXPECT_EQ(first.GetInt(3585), HOP_TYPE);
    EXPECT_EQ(first.GetString(3587), wxT("Saaz"));
    EXPECT_EQ(first.GetInt(3581), 1);
    EXPECT_EQ(second.GetInt(3581), 2);
    EXPECT_EQ(second.GetInt(3584), 0);
    QData clone(&t.db, first.GetInt(3584));
    EXPECT_NE(clone.GetId(), hop.GetId());
    EXPECT_TRUE(clone.IsEqual(hop));
    EXPECT_EQ(QData(&t.db, table).GetInt(3546), 2);
    for (QData* h : {&first, &second, &clone, &hop})
        h->Free();
}

TEST(QDbTest, TeardownFreesEverythingWithoutReportingLeaks)
{
    // Records in top tables, default records and loose records with texts all go with the
    // database, so the pool's leak report stays silent. (Run on its own, outside CTest, the test
    // program also has AddressSanitizer check that no text of a record leaks.)
    QVTempDir dir;
    wxString path = dir.File(wxT("log.txt"));
    DSetLogFile(path);
    {
        RecordTestDb t;
        int table = t.db.NewTable(7000, HOP_TYPE, wxT("Hops"), true, 16);
        t.db.AddTopTable(table, 7000);
        QData hop(t.db, *t.hop);
        hop.SetString(HOP_NOTES, wxT("kept in the table"));
        QData(&t.db, table).TAdd(hop.GetId());
        QData loose(t.db, *t.mash);
        loose.SetString(MASH_NAME, wxT("never freed"));
        t.hop->SetDefObject(hop);
        int first = t.hop->GetDefObject();
        EXPECT_EQ(QData(&t.db, first).GetString(HOP_NOTES), wxT("kept in the table"));
        t.hop->SetDefObject(loose);  // another type: a record with defaults replaces the first
        EXPECT_FALSE(t.db.IsValidKey(first));
        EXPECT_EQ(QData(&t.db, t.hop->GetDefObject()).GetString(HOP_NOTES), wxT("none"));
    }
    DSetLogFile(wxEmptyString);
    EXPECT_FALSE(wxFileExists(path));
}

// Record handles ask for the type of every record they attach to, mostly the type asked last:
// each database answers with its own types, and an id unknown at first is found once registered.
TEST(QDbTest, TypeLookupsAnswerForTheirOwnDatabaseAndLaterTypes)
{
    RecordTestDb a, b;
    ASSERT_NE(a.hop, b.hop);
    struct Case
    {
        RecordTestDb* t;
        int typeId;
        QSchema* expected;
    };
    const Case cases[] = {
        {&a, HOP_TYPE, a.hop},   {&a, HOP_TYPE, a.hop},   {&b, HOP_TYPE, b.hop},
        {&a, HOP_TYPE, a.hop},   {&a, STEP_TYPE, a.step}, {&a, 4242, nullptr},
        {&a, STEP_TYPE, a.step}, {&b, MASH_TYPE, b.mash}, {&b, HOP_TYPE, b.hop},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typeId);
        EXPECT_EQ(c.t->db.GetSchema(c.typeId), c.expected);
        const int id = c.t->db.New(c.typeId);
        QData record(&c.t->db, id);
        EXPECT_EQ(record.GetSchema(), c.expected);
        record.Free();
    }
    EXPECT_EQ(a.db.GetSchema(4242), nullptr);
    QSchema* late = new QSchema(a.db, 4242, wxT("Late"));
    EXPECT_EQ(a.db.GetSchema(4242), late);
    EXPECT_EQ(b.db.GetSchema(4242), nullptr);
    EXPECT_EQ(a.db.GetSchema(HOP_TYPE), a.hop);
}
