// Tests of the equipment table: its fields in the stored order, the volumes of the boil and its
// losses worked out by hand, the calculated boil size, which recipes each type suits, the
// boil-off conversion of read profiles, BeerXML with the shared fixtures, the match weights, the
// card by type, the report templates and the seed rows.
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Tables/QVEquip.h"
#include "TablesTestWorld.h"
#include "VUnits.h"

namespace
{
// Litres and kilograms in the native fluid ounces and ounces.
const double FL_OZ_PER_L = 33.8140227;
const double OZ_PER_KG = 35.2739619;

class QVEquipTest : public TablesTest
{
protected:
    QDb db;
    QData e;

    void SetUp() override
    {
        QVEquip::InitEquipSchema(db);
        e.Attach(&db, db.New(RT_EQUIPMENT));
    }
    void TearDown() override { e.Free(); }
};

// The order of the fields is the order of the SQL columns and XML elements of stored files.
TEST_F(QVEquipTest, DeclaresItsFieldsInTheStoredOrder)
{
    const std::vector<int> expected = {7086,  9821, 9825, 7087, 7088,  8575, 7089, 7090, 9297, 8430,
                                       7093,  7092, 7095, 7094, 10019, 8580, 7096, 7097, 7098, 7113,
                                       7100,  7101, 7091, 7103, 7104,  7105, 9798, 9325, 9326, 3510,
                                       10362, 8191, 8576, 7099, 7102,  8403, 8986, 7170, 8543};
    std::vector<int> declared = DeclaredIds(db, RT_EQUIPMENT);
    ASSERT_GE(declared.size(), expected.size());
    declared.resize(expected.size());  // the computed keys and aliases follow
    EXPECT_EQ(declared, expected);
    QSchema* type = db.GetSchema(RT_EQUIPMENT);
    EXPECT_EQ(type->FindField(F_E_ACID_MODEL)->GetName(), wxT("F_E_ACID_MODEL"));
    EXPECT_EQ(type->FindField(F_TIP_TEXT)->GetName(), wxT("TipText"));
    for (const wchar_t* alias : {L"name",
                                 L"acid_model",
                                 L"tun_specific_heat",
                                 L"evap_rate",
                                 L"boil_time",
                                 L"calc_boil_volume",
                                 L"hop_utilization",
                                 L"notes",
                                 L"adj_tun_deadspace",
                                 L"fermenter_loss",
                                 L"final_vol",
                                 L"brewhouse_efficiency",
                                 L"cooling_loss_pct",
                                 L"cool_loss",
                                 L"boil_off",
                                 L"type",
                                 L"boil_size",
                                 L"tun_weight",
                                 L"display_boil_size",
                                 L"Ing Type",
                                 L"Percent",
                                 L"IBU",
                                 L"Price"})
        EXPECT_NE(type->GetFieldNamed(alias), nullptr) << wxString(alias);
}

// The defaults: batch 640 fl oz (5 gal), boil size 768, boil-off 64 an hour over 60 minutes,
// 4 % shrinkage, tun 640 fl oz and 160 oz, type 0, acid model 1, elevation 0 ft.
TEST_F(QVEquipTest, StartsWithTheDefaults)
{
    EXPECT_EQ(e.GetName(), QGetRes()->GetString(S_EQUIP_DEFAULT_NAME));
    const std::pair<int, double> doubles[] = {
        {F_E_BATCH_SIZE, 640},  {F_E_BOIL_SIZE, 768},  {F_E_BOIL_OFF, 64},    {F_E_BOIL_TIME, 60},
        {F_E_COOL_LOSS_PCT, 4}, {F_E_TUN_VOLUME, 640}, {F_E_TUN_WEIGHT, 160}, {F_E_TUN_HEAT, 0.3},
        {F_E_EVAP_PERCENT, 10}, {F_E_EFFICIENCY, 72},  {F_E_HOP_UTIL, 100},   {F_E_ELEVATION, 0}};
    for (const auto& d : doubles)
        EXPECT_DOUBLE_EQ(e.GetDouble(d.first), d.second) << d.first;
    const std::pair<int, int> ints[] = {{F_E_TYPE, 0},           {F_E_ACID_MODEL, 1},
                                        {F_E_CALC_BOIL, 1},      {F_E_BOIL_OFF_HOURLY, 1},
                                        {F_E_BOIL_OFF_STATE, 0}, {F_E_POST_BOIL_TIME, 0}};
    for (const auto& i : ints)
        EXPECT_EQ(e.GetInt(i.first), i.second) << i.first;
    // The elevation is kept in feet and shown in the unit of its option with its decimals.
    StagedOptions options;
    EXPECT_EQ(e.GetFieldDisplayUnits(F_E_ELEVATION), QU_FT);
    EXPECT_EQ(e.GetFieldPrecision(F_E_ELEVATION), 0);
}

// The computed volumes, each worked out by hand in its row.
TEST_F(QVEquipTest, WorksOutTheVolumesOfTheBoil)
{
    struct Case
    {
        const char* what;
        int hourly;
        double boilOff, minutes, boilSize, batch, fermenterLoss, trub;
        double total, evapRate, postBoil, coolLoss, final, preTrub;
    };
    const Case cases[] = {
        // 64 × 60/60 = 64; 64 × 100 / (768 × 1) = 8.333; 768 − 64 = 704; 704 × 4 % = 28.16.
        {"defaults", 1, 64, 60, 768, 640, 0, 0, 64, 100.0 * 64 / 768, 704, 28.16, 640, 640},
        // 64 an hour for 90 minutes: 96; 96 × 100 / (768 × 1.5) = 8.333; 672; 26.88.
        {"long boil", 1, 64, 90, 768, 640, 32, 48, 96, 100.0 * 96 / 1152, 672, 26.88, 608, 688},
        // 96 for the whole boil: the same.
        {"whole boil", 0, 96, 90, 768, 640, 0, 0, 96, 100.0 * 96 / 1152, 672, 26.88, 640, 640},
        // No boil size and no boil time: both divide by 1, 50 × 100 / (1 × 1) = 5000.
        {"no boil", 0, 50, 0, 0, 640, 0, 0, 50, 5000, -50, -2, 640, 640},
        // A negative boil size also divides by 1.
        {"negative size", 0, 10, 60, -5, 640, 0, 0, 10, 1000, -15, -0.6, 640, 640}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        e.SetInt(F_E_BOIL_OFF_HOURLY, c.hourly);
        e.SetDouble(F_E_BOIL_OFF, c.boilOff);
        e.SetDouble(F_E_BOIL_TIME, c.minutes);
        e.SetDouble(F_E_BOIL_SIZE, c.boilSize);
        e.SetDouble(F_E_BATCH_SIZE, c.batch);
        e.SetDouble(F_E_FERMENTER_LOSS, c.fermenterLoss);
        e.SetDouble(F_E_TRUB_LOSS, c.trub);
        EXPECT_NEAR(e.GetDouble(F_E_TOTAL_BOIL_OFF), c.total, 1e-9);
        EXPECT_NEAR(e.GetDouble(F_E_EVAP_RATE), c.evapRate, 1e-9);
        EXPECT_NEAR(e.GetDouble(F_E_POST_BOIL_VOLUME), c.postBoil, 1e-9);
        EXPECT_NEAR(e.GetDouble(F_E_COOL_LOSS), c.coolLoss, 1e-9);
        EXPECT_NEAR(e.GetDouble(F_E_FINAL_VOLUME), c.final, 1e-9);
        EXPECT_NEAR(e.GetDouble(F_E_PRE_TRUB_VOLUME), c.preTrub, 1e-9);
    }
}

// Reading 7170 stores the boil size the batch calls for, with the shrinkage at most 99 %.
TEST_F(QVEquipTest, CalculatesTheBoilSizeWhenItsFieldIsRead)
{
    struct Case
    {
        const char* what;
        double batch, topUp, trub, cooling, boilOff, boilSize;
    };
    const Case cases[] = {// The defaults: 640 / 0.96 + 64 = 730.67 fl oz.
                          {"defaults", 640, 0, 0, 4, 64, 640 / 0.96 + 64},
                          // (640 − 64 + 32) / 0.9 + 48 = 675.56 + 48 = 723.56.
                          {"top-up and trub", 640, 64, 32, 10, 48, 608 / 0.9 + 48},
                          // 100 % acts as 99 %: 640 / 0.01 + 64 = 64064; so does anything above.
                          {"all shrinks", 640, 0, 0, 100, 64, 64064},
                          {"more than all", 640, 0, 0, 150, 64, 64064},
                          // No shrinkage at all: 640 + 64.
                          {"no shrinkage", 640, 0, 0, 0, 64, 704}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        e.SetDouble(F_E_BATCH_SIZE, c.batch);
        e.SetDouble(F_E_TOP_UP_WATER, c.topUp);
        e.SetDouble(F_E_TRUB_LOSS, c.trub);
        e.SetDouble(F_E_COOL_LOSS_PCT, c.cooling);
        e.SetDouble(F_E_BOIL_OFF, c.boilOff);
        EXPECT_DOUBLE_EQ(e.GetDouble(F_RECALC), 0);
        EXPECT_NEAR(e.GetDouble(F_E_BOIL_SIZE), c.boilSize, 1e-9);
    }
    // Without the flag the typed boil size stays.
    e.SetInt(F_E_CALC_BOIL, 0);
    e.SetDouble(F_E_BOIL_SIZE, 800);
    e.GetDouble(F_RECALC);
    EXPECT_DOUBLE_EQ(e.GetDouble(F_E_BOIL_SIZE), 800);
}

TEST_F(QVEquipTest, SuitsTheRecipesOfItsType)
{
    // Recipe types: 0 extract, 1 partial mash, 2 all grain, 3 cider, 4 mead, 5 wine, 6 seltzer.
    const bool suits[7][7] = {{true, true, true, true, true, true, true},        // any recipe
                              {true, false, false, false, false, false, false},  // extract
                              {false, true, false, false, false, false, false},  // partial mash
                              {false, false, true, false, false, false, false},  // all grain
                              {false, false, false, true, true, true, true},     // cider
                              {false, false, false, true, true, true, true},     // mead
                              {false, false, false, true, true, true, true}};    // wine and seltzer
    for (int equipment = 0; equipment < 7; ++equipment)
        for (int recipe = 0; recipe < 7; ++recipe)
            EXPECT_EQ(QVEquip::EquipmentCompatible(equipment, recipe), suits[equipment][recipe])
                << equipment << " " << recipe;
    EXPECT_TRUE(QVEquip::EquipmentCompatible(0, 6));
    EXPECT_TRUE(QVEquip::EquipmentCompatible(5, 3));
    EXPECT_FALSE(QVEquip::EquipmentCompatible(3, 1));
    EXPECT_FALSE(QVEquip::EquipmentCompatible(4, 2));
}

// Profiles read from older files kept the boil-off for the whole boil; BeerXML gives a rate in
// per cent of the boil size. The hook turns both into a boil-off per hour, once.
TEST_F(QVEquipTest, ConvertsTheBoilOffOfReadProfilesOnce)
{
    struct Case
    {
        const char* what;
        int state, hourly;
        double boilOff, minutes, boilSize, evapPercent, expected;
    };
    const Case cases[] = {// 96 in 90 minutes: 96 × 60 / 90 = 64 an hour.
                          {"older total", 0, 0, 96, 90, 768, 10, 64},
                          // A zero boil time leaves the boil-off as it is.
                          {"no boil time", 0, 0, 96, 0, 768, 10, 96},
                          // 10 % of 768 an hour: 76.8.
                          {"BeerXML rate", -1, 0, 64, 60, 768, 10, 76.8},
                          // Already converted: untouched.
                          {"converted", 1, 0, 96, 90, 768, 10, 96}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        e.SetInt(F_E_BOIL_OFF_STATE, c.state);
        e.SetInt(F_E_BOIL_OFF_HOURLY, c.hourly);
        e.SetDouble(F_E_BOIL_OFF, c.boilOff);
        e.SetDouble(F_E_BOIL_TIME, c.minutes);
        e.SetDouble(F_E_BOIL_SIZE, c.boilSize);
        e.SetDouble(F_E_EVAP_PERCENT, c.evapPercent);
        for (int pass = 0; pass < 2; ++pass)  // a second read changes nothing
        {
            QVEquip::EquipImportHook(e);
            EXPECT_NEAR(e.GetDouble(F_E_BOIL_OFF), c.expected, 1e-9);
            EXPECT_EQ(e.GetInt(F_E_BOIL_OFF_STATE), 1);
            EXPECT_EQ(e.GetInt(F_E_BOIL_OFF_HOURLY), c.state == 1 ? c.hourly : 1);
        }
    }
}

// A profile the program writes is marked converted, so that it reads back as it was written: a
// boil-off of 64 an hour over 90 minutes would otherwise become 42.67.
TEST_F(QVEquipTest, ReadsAnExportedProfileBackUnchanged)
{
    QVTempDir dir;
    e.SetString(F_E_NAME, wxT("Ninety-minute boil"));
    e.SetDouble(F_E_BOIL_TIME, 90);
    e.SetDouble(F_E_BOIL_OFF, 64);
    ASSERT_EQ(e.GetInt(F_E_BOIL_OFF_STATE), 0);
    ASSERT_TRUE(e.WriteOneItem(dir.File(wxT("equipment.qvmx")), wxT("Equipment")));
    EXPECT_EQ(e.GetInt(F_E_BOIL_OFF_STATE), 1);
    QData back(&db, db.New(RT_EQUIPMENT));
    ASSERT_TRUE(back.ReadOneItem(dir.File(wxT("equipment.qvmx")), wxT("Equipment")));
    back.GetSchema()->RunImportHook(back);
    EXPECT_EQ(back.GetName(), wxT("Ninety-minute boil"));
    EXPECT_DOUBLE_EQ(back.GetDouble(F_E_BOIL_OFF), 64);
    EXPECT_DOUBLE_EQ(back.GetDouble(F_E_BOIL_TIME), 90);
    back.Free();
}

// BeerXML through the data model's reader: litres and kilograms converted, the evaporation rate
// made a boil-off per hour by the hook, elements left to the reader stored by name.
TEST_F(QVEquipTest, ReadsBeerXmlEquipment)
{
    const wxString xml =
        wxT("<EQUIPMENTS><EQUIPMENT><NAME>Pot &amp; Cooler</NAME><VERSION>1</VERSION>"
            "<BOIL_SIZE>25</BOIL_SIZE><BATCH_SIZE>20</BATCH_SIZE><TUN_VOLUME>40</TUN_VOLUME>"
            "<TUN_WEIGHT>2</TUN_WEIGHT><TUN_SPECIFIC_HEAT>0.12</TUN_SPECIFIC_HEAT>"
            "<TOP_UP_WATER>1</TOP_UP_WATER><TRUB_CHILLER_LOSS>1.5</TRUB_CHILLER_LOSS>"
            "<EVAP_RATE>10</EVAP_RATE><BOIL_TIME>75</BOIL_TIME><CALC_BOIL_VOLUME>TRUE"
            "</CALC_BOIL_VOLUME><LAUTER_DEADSPACE>0.5</LAUTER_DEADSPACE><TOP_UP_KETTLE>2"
            "</TOP_UP_KETTLE><HOP_UTILIZATION>90</HOP_UTILIZATION><NOTES>Keggle</NOTES>"
            "<BOILING_POINT>100</BOILING_POINT></EQUIPMENT>"
            "<EQUIPMENT><NAME>Small</NAME><CALC_BOIL_VOLUME>false</CALC_BOIL_VOLUME>"
            "<BOIL_TIME>90</BOIL_TIME></EQUIPMENT></EQUIPMENTS>");
    int read = 0;
    EXPECT_EQ(ReadText(db, RT_EQUIPMENT, xml, wxT("EQUIPMENT"),
                       [&](QData& r)
                       {
                           if (read++ == 1)
                           {
                               // No rate given: the default 64 for the whole 90 minutes becomes
                               // 64 × 60 / 90 = 42.67 an hour, as for older files.
                               EXPECT_EQ(r.GetInt(F_E_CALC_BOIL), 0);
                               EXPECT_NEAR(r.GetDouble(F_E_BOIL_OFF), 64.0 * 60 / 90, 1e-9);
                               return;
                           }
                           EXPECT_EQ(r.GetName(), wxT("Pot & Cooler"));
                           EXPECT_NEAR(r.GetDouble(F_E_BOIL_SIZE), 25 * FL_OZ_PER_L, 1e-4);
                           EXPECT_NEAR(r.GetDouble(F_E_BATCH_SIZE), 20 * FL_OZ_PER_L, 1e-4);
                           EXPECT_NEAR(r.GetDouble(F_E_TUN_VOLUME), 40 * FL_OZ_PER_L, 1e-4);
                           EXPECT_NEAR(r.GetDouble(F_E_TUN_WEIGHT), 2 * OZ_PER_KG, 1e-4);
                           EXPECT_NEAR(r.GetDouble(F_E_TOP_UP_WATER), FL_OZ_PER_L, 1e-4);
                           EXPECT_NEAR(r.GetDouble(F_E_TRUB_LOSS), 1.5 * FL_OZ_PER_L, 1e-4);
                           EXPECT_NEAR(r.GetDouble(F_E_LAUTER_DEADSPACE), 0.5 * FL_OZ_PER_L, 1e-4);
                           EXPECT_NEAR(r.GetDouble(F_E_TOP_UP_KETTLE), 2 * FL_OZ_PER_L, 1e-4);
                           EXPECT_DOUBLE_EQ(r.GetDouble(F_E_TUN_HEAT), 0.12);
                           EXPECT_DOUBLE_EQ(r.GetDouble(F_E_BOIL_TIME), 75);
                           EXPECT_DOUBLE_EQ(r.GetDouble(F_E_HOP_UTIL), 90);
                           EXPECT_EQ(r.GetString(F_E_NOTES), wxT("Keggle"));
                           EXPECT_EQ(r.GetInt(F_E_CALC_BOIL), 1);
                           // A tenth of the boil size an hour: 84.535 fl oz, a rate per hour.
                           EXPECT_DOUBLE_EQ(r.GetDouble(F_E_EVAP_PERCENT), 10);
                           EXPECT_NEAR(r.GetDouble(F_E_BOIL_OFF), 2.5 * FL_OZ_PER_L, 1e-4);
                           EXPECT_EQ(r.GetInt(F_E_BOIL_OFF_HOURLY), 1);
                           EXPECT_EQ(r.GetInt(F_E_BOIL_OFF_STATE), 1);
                           // 84.535 an hour for 75 minutes of a 845.35 boil: 12.5 % an hour.
                           EXPECT_NEAR(r.GetDouble(F_E_EVAP_RATE), 10, 1e-9);
                       }),
              2);
}

// The one equipment profile of the shared fixtures (a recipe's, in CoffeeStout.xml).
TEST_F(QVEquipTest, ReadsTheEquipmentOfTheFixtures)
{
    int read = ReadFixtures(
        db, RT_EQUIPMENT, wxT("EQUIPMENT"),
        [](QData& r)
        {
            EXPECT_EQ(r.GetName(), wxT("5.5 gal - All Grain - 10 gal Igloo Cooler"));
            EXPECT_NEAR(r.GetDouble(F_E_BOIL_SIZE), 25.552 * FL_OZ_PER_L, 1e-4);
            EXPECT_NEAR(r.GetDouble(F_E_TUN_WEIGHT), 4.082 * OZ_PER_KG, 1e-4);
            // 13.636 % of the boil size an hour.
            EXPECT_NEAR(r.GetDouble(F_E_BOIL_OFF), 25.552 * FL_OZ_PER_L * 0.1363592699, 1e-4);
            EXPECT_NEAR(r.GetDouble(F_E_EVAP_RATE), 13.63592699, 1e-6);
            EXPECT_EQ(r.GetInt(F_E_CALC_BOIL), 1);
            EXPECT_EQ(r.GetString(F_E_NOTES), wxT("Equipment notes"));
        });
    EXPECT_EQ(read, 1);
}

// Match weights: name 256000, final volume 128000, boil size 64000 ... the threshold 496000.
TEST_F(QVEquipTest, ScoresProfilesByTheirWeights)
{
    QData other(&db, e.Clone());
    QSchema* type = db.GetSchema(RT_EQUIPMENT);
    wxArrayInt fields, weights;
    int threshold = 0;
    type->GetFieldScores(fields, weights, threshold);
    ASSERT_EQ(fields.size(), weights.size());
    EXPECT_EQ(fields.size(), 25u);
    EXPECT_EQ(threshold, 496000);
    // 256000 + 128000 + 64000 + 32000 + 16000 + 17 × 8000 + 3 × 1000 = 635000 when all agree.
    EXPECT_EQ(e.ScoreMatch(other, fields, weights), 635000);
    other.SetString(F_E_NOTES, wxT("other notes"));  // the notes weigh 1000
    EXPECT_EQ(e.ScoreMatch(other, fields, weights), 634000);
    other.SetString(F_E_NAME, wxT("Other"));
    EXPECT_EQ(e.ScoreMatch(other, fields, weights), 378000);
    EXPECT_LT(e.ScoreMatch(other, fields, weights), threshold);
    other.Free();
}

TEST_F(QVEquipTest, GivesASecondDatabaseEachChoiceOnce)
{
    QDb second;
    QVEquip::InitEquipSchema(second);
    QVEquip::InitEquipSchema(second);
    for (QDb* d : {&db, &second})
    {
        EXPECT_EQ(d->GetSchema(RT_EQUIPMENT)->FindField(F_E_TYPE)->m_choices.size(), 7u);
        EXPECT_EQ(d->GetSchema(RT_EQUIPMENT)->FindField(F_E_ACID_MODEL)->m_choices.size(), 2u);
    }
}

// The card shows the groups of the type: an extract kettle no mash, cider equipment without a
// boil only what it is and its batch.
TEST_F(QVEquipTest, ShowsTheGroupsOfItsTypeInTheCard)
{
    struct Case
    {
        int type, boil;
        bool mash, boilGroups;
    };
    const Case cases[] = {{QVEquip::ALL_GRAIN, 0, true, true},
                          {QVEquip::EXTRACT, 0, false, true},
                          {QVEquip::MEAD, 0, false, false},
                          {QVEquip::MEAD, 1, false, true}};
    const wxString tun = QGetRes()->GetString(S_EQUIP_TITLE_TUN);
    const wxString boil = QGetRes()->GetString(S_EQUIP_TITLE_BOIL);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " boil " << c.boil);
        e.SetInt(F_E_TYPE, c.type);
        e.SetInt(F_E_HAS_BOIL, c.boil);
        e.SetString(F_E_NAME, wxT("<b>Kettle</b>"));
        const wxString card = QVEquip::HtmlView(&e, 0);
        EXPECT_NE(card.Find(wxT("<h4>&lt;b&gt;Kettle&lt;/b&gt;</h4>")), wxNOT_FOUND);
        EXPECT_NE(card.Find(QGetRes()->GetString(S_EQUIP_TITLE_BATCH)), wxNOT_FOUND);
        EXPECT_EQ(card.Find(tun) != wxNOT_FOUND, c.mash);
        EXPECT_EQ(card.Find(boil + wxT("<")) != wxNOT_FOUND ||
                      card.Find(boil + wxT(":")) != wxNOT_FOUND,
                  c.boilGroups);
        EXPECT_TRUE(card.EndsWith(wxT("</div><p />")));
    }
}

// The tooltip: the name, then the notes at most four lines of 50 characters; no key value.
TEST_F(QVEquipTest, WritesItsTip)
{
    e.SetString(F_E_NAME, wxT("Kettle"));
    e.SetString(F_E_NOTES, wxString(wxT('w'), 300));
    wxString text;
    QVEquip::TipFunc(e, text);
    EXPECT_TRUE(text.StartsWith(wxT("Kettle\n")));
    EXPECT_LE(text.Freq(wxT('\n')), 4);
    QVEquip::EquipIngTypeFunc(e, text);
    EXPECT_EQ(text, QGetRes()->GetString(S_EQUIP_ING_TYPE));
}

TEST_F(QVEquipTest, FillsItsReportTemplates)
{
    StagedOptions options;
    e.SetString(F_E_NAME, wxT("Pot & Cooler"));
    e.SetString(F_E_NOTES, wxT("Keggle"));
    for (bool html : {true, false})
    {
        const wxString text =
            ExpandReport(e, html ? wxT("Equipment.htm") : wxT("equiptxt.txt"), html);
        SCOPED_TRACE(text.utf8_str().data());
        EXPECT_EQ(text.Find(wxT('$')), wxNOT_FOUND);
        EXPECT_NE(text.Find(html ? wxT("Pot &amp; Cooler") : wxT("Pot & Cooler")), wxNOT_FOUND);
        EXPECT_NE(text.Find(wxT("Keggle")), wxNOT_FOUND);
        // A value with its unit label, as the report alias gives it.
        wxString withUnit;
        e.GetField(F_E_DISPLAY_BATCH_SIZE, withUnit, QFMT_CONV_UNITS);
        EXPECT_NE(withUnit.Find(wxT(' ')), wxNOT_FOUND);
        EXPECT_NE(text.Find(withUnit), wxNOT_FOUND);
    }
}

// The seed database holds the fifteen profiles of resources/seed/equipment.txt.
TEST_F(QVEquipTest, ComesWithASeedTable)
{
    QVTempDir data;
    QDb seeded;
    QVEquip::InitEquipSchema(seeded);
    QData table = LoadSeed(seeded, data, RT_EQUIPMENT);
    ASSERT_TRUE(table.IsValid());
    EXPECT_EQ(table.TGetSize(), 15);
    int types = 0;
    for (int i = 0; i < table.TGetSize(); ++i)
    {
        QData item(&seeded, table.TGetItem(i));
        EXPECT_EQ(item.GetInt(F_CLOUD_STATE), 0);
        EXPECT_EQ(item.GetInt(F_E_BOIL_OFF_STATE), 1);
        types |= 1 << item.GetInt(F_E_TYPE);
        if (item.GetName() == wxT("5 gal Cooler Mash Tun"))
        {
            EXPECT_NEAR(item.GetDouble(F_E_BOIL_OFF), 160, 1e-9);  // 1.25 gal = 160 fl oz
            // (704 + 64) / 0.96 + 160 = 960 fl oz, 7.5 gal.
            item.GetDouble(F_RECALC);
            EXPECT_NEAR(item.GetDouble(F_E_BOIL_SIZE), 960, 1e-9);
        }
    }
    // All grain, partial mash, extract, cider, mead and wine equipment.
    EXPECT_EQ(types, (1 << QVEquip::ALL_GRAIN) | (1 << QVEquip::PARTIAL_MASH) |
                         (1 << QVEquip::EXTRACT) | (1 << QVEquip::CIDER) | (1 << QVEquip::MEAD) |
                         (1 << QVEquip::WINE));
}
}  // namespace
