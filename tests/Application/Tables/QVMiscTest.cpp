// Tests of the miscellaneous ingredients table: its fields in the stored order, water agents by
// name and the ions they add, amounts as grams and fluid ounces, phases, the conversion texts,
// the BeerXML mapping with its hook and the shared fixtures, and the HTML card.
#include "QVResIds.h"
#include "Tables/QVMisc.h"
#include "TablesTestWorld.h"
#include "VLocale.h"
#include "VUnits.h"

namespace
{
class QVMiscTest : public TablesTest
{
protected:
    QDb db;
    QData item;

    void SetUp() override
    {
        QVMisc::InitMiscSchema(db);
        item.Attach(&db, db.New(RT_MISC));
    }
    void TearDown() override { item.Free(); }

    void Agent(const wchar_t* name, double amount, int unit, double batchVolume)
    {
        item.SetInt(F_M_TYPE, QVMisc::WATER_AGENT);
        item.SetString(F_M_NAME, name);
        item.SetDouble(F_M_AMOUNT, amount);
        item.SetInt(F_M_AMOUNT_UNIT, unit);
        item.SetDouble(F_M_BATCH_VOLUME, batchVolume);
    }
};

TEST_F(QVMiscTest, DeclaresItsFieldsInTheStoredOrder)
{
    const std::vector<int> expected = {6977, 6978,  6979, 7254, 6981, 6980, 6982, 6983, 8546, 8179,
                                       3510, 10320, 6984, 8175, 8178, 8543, 9671, 6985, 6987, 6986,
                                       6988, 9725,  9675, 9676, 9677, 9678, 9679, 9680, 8611, 8612,
                                       8410, 8409,  9515, 7239, 7240, 8994, 8990, 8993, 7238, 7633,
                                       8992, 7038,  7039, 7040, 7634, 7670, 7637, 7638};
    EXPECT_EQ(DeclaredIds(db, RT_MISC), expected);
    QSchema* type = db.GetSchema(RT_MISC);
    const std::pair<int, const wchar_t*> names[] = {
        {F_M_WATYPE, L"WAType"},      {F_M_AMOUNT_IS_WEIGHT_XML, L"amount_is_weight"},
        {F_ING_TIME, L"boil_time"},   {F_M_AMOUNT_XML, L"amount"},
        {F_M_TIME_XML, L"time"},      {F_M_DISPLAY_BATCH, L"batch_size"},
        {F_M_INV_AMT, L"F_M_INV_AMT"}};
    for (const auto& n : names)
        EXPECT_EQ(type->FindField(n.first)->GetName(), wxString(n.second)) << n.first;
    // The units are the unit table's labels, then "Items".
    const QField* units = type->FindField(F_M_AMOUNT_UNIT);
    ASSERT_EQ(units->m_choices.size(), 14u);
    EXPECT_EQ(units->m_choices[6], QGetUnitLabel(QU_TSP));
    EXPECT_EQ(units->m_choices[13], wxT("Items"));
}

// Names are compared whole, but the acids are known by a part; only water agents have a kind.
TEST_F(QVMiscTest, KnowsWaterAgentsByName)
{
    const std::pair<const wchar_t*, int> names[] = {
        {L"Gypsum", QVMisc::GYPSUM},
        {L"Gypsum (Calcium Sulfate)", QVMisc::GYPSUM},
        {L"Calcium Sulfate", QVMisc::GYPSUM},
        {L"Gypsum Powder", 0},
        {L"gypsum", 0},
        {L"NaCl", QVMisc::TABLE_SALT},
        {L"Epsom Salt", QVMisc::EPSOM_SALT},
        {L"CaCl", QVMisc::CALCIUM_CHLORIDE},
        {L"Baking Soda", QVMisc::BAKING_SODA},
        {L"Chalk", QVMisc::CHALK},
        {L"MgCl2", QVMisc::MAGNESIUM_CHLORIDE},
        {L"Pickling Lime", QVMisc::PICKLING_LIME},
        {L"Lactic Acid 88%", QVMisc::LACTIC_ACID},
        {L"Food-grade Phosphoric Acid", QVMisc::PHOSPHORIC_ACID}};
    for (const auto& n : names)
    {
        Agent(n.first, 1, QVMisc::UNIT_G, 640);
        EXPECT_EQ(QVMisc::WaterAgentType(item), n.second) << wxString(n.first);
        EXPECT_EQ(item.GetInt(F_M_WATYPE), n.second);
    }
    item.SetInt(F_M_TYPE, QVMisc::FINING);
    item.SetString(F_M_NAME, wxT("Gypsum"));
    EXPECT_EQ(QVMisc::WaterAgentType(item), 0);
}

// 1 g of gypsum in 5 gallons: 61.478 / 5 = 12.2956 ppm calcium, 147.359 / 5 = 29.4718 sulfate;
// a teaspoon of a salt counts 0.8 × 4.93 = 3.944 g; a cup counts as 1; no water gives 0.
TEST_F(QVMiscTest, GivesTheIonsAnAgentAdds)
{
    Agent(L"Gypsum", 1, QVMisc::UNIT_G, 640);
    EXPECT_NEAR(item.GetDouble(F_M_CALCIUM), 12.2956, 1e-9);
    EXPECT_NEAR(item.GetDouble(F_M_SULFATE), 29.4718, 1e-9);
    EXPECT_DOUBLE_EQ(item.GetDouble(F_M_CHLORIDE), 0);
    Agent(L"Table Salt", 1, QVMisc::UNIT_TSP, 128);
    EXPECT_NEAR(QVMisc::ToGrams(item), 3.944, 1e-12);
    EXPECT_NEAR(item.GetDouble(F_M_SODIUM), 3.944 * 103.891, 1e-9);
    EXPECT_NEAR(item.GetDouble(F_M_CHLORIDE), 3.944 * 160.212, 1e-9);
    Agent(L"Chalk", 1, QVMisc::UNIT_CUP, 128);
    EXPECT_DOUBLE_EQ(QVMisc::ToGrams(item), 1);
    EXPECT_NEAR(item.GetDouble(F_M_BICARBONATE), 322.016, 1e-9);
    Agent(L"Gypsum", 1, QVMisc::UNIT_G, 0);
    for (int ion :
         {F_M_CALCIUM, F_M_MAGNESIUM, F_M_SODIUM, F_M_SULFATE, F_M_CHLORIDE, F_M_BICARBONATE})
        EXPECT_DOUBLE_EQ(item.GetDouble(ion), 0) << ion;
}

// Grams and fluid ounces by unit (1 oz = 28.3495 g; 1 fl oz = 29.5735 ml; 1 cup = 8 fl oz).
TEST_F(QVMiscTest, GivesTheAmountAsGramsAndFluidOunces)
{
    struct Case
    {
        int unit;
        double amount, grams, flOz;
    };
    const Case cases[] = {{QVMisc::UNIT_MG, 500, 0.5, 0.5 / 29.5735},
                          {QVMisc::UNIT_G, 10, 10, 10 / 29.5735},
                          {QVMisc::UNIT_OZ, 1, 28.3495, 1},
                          {QVMisc::UNIT_KG, 0.5, 500, 500 / 29.5735},
                          {QVMisc::UNIT_ML, 30, 30, 30 / 29.5735},
                          {QVMisc::UNIT_TSP, 2, 2 * 3.944, 2 * 4.93 / 29.5735},
                          {QVMisc::UNIT_TBSP, 1, 0.8 * 14.78, 14.78 / 29.5735},
                          {QVMisc::UNIT_CUP, 1, 1, 8},
                          {QVMisc::UNIT_ITEMS, 3, 3, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.unit);
        item.SetInt(F_M_AMOUNT_UNIT, c.unit);
        item.SetDouble(F_M_AMOUNT, c.amount);
        EXPECT_NEAR(QVMisc::ToGrams(item), c.grams, 1e-3);
        EXPECT_NEAR(QVMisc::ToFluidOz(item), c.flOz, 1e-3);
    }
}

TEST_F(QVMiscTest, GivesEachUseItsPhase)
{
    struct Case
    {
        int type, use;
        double time;
        int phase;
    };
    const Case cases[] = {{QVMisc::SPICE, QVMisc::USE_BOIL, 15, 5984},
                          {QVMisc::SPICE, QVMisc::USE_BOIL, -3, 5999},
                          {QVMisc::SPICE, QVMisc::USE_BOIL, 2000, 5001},
                          {QVMisc::SPICE, 9, 15, 5984},
                          {QVMisc::HERB, QVMisc::USE_PRIMARY, 3, 7003},
                          {QVMisc::HERB, QVMisc::USE_PRIMARY, -1, 7000},
                          {QVMisc::HERB, QVMisc::USE_SECONDARY, 7, 8007},
                          {QVMisc::FINING, QVMisc::USE_WHIRLPOOL, 10, 6989},
                          {QVMisc::FINING, QVMisc::USE_MASH, 0, 3000},
                          {QVMisc::WATER_AGENT, QVMisc::USE_MASH, 0, 2000},
                          {QVMisc::WATER_AGENT, QVMisc::USE_SPARGE, 0, 3750},
                          {QVMisc::OTHER, QVMisc::USE_BOTTLING, 0, 10000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "use " << c.use << " time " << c.time);
        item.SetInt(F_M_TYPE, c.type);
        item.SetInt(F_M_USE, c.use);
        item.SetDouble(F_M_TIME, c.time);
        EXPECT_EQ(item.GetInt(F_PHASE), c.phase);
    }
}

// The conversion texts give BeerXML's kilograms, litres and minutes, and read them back.
TEST_F(QVMiscTest, ConvertsAmountsAndTimesForFiles)
{
    item.SetInt(F_M_AMOUNT_UNIT, QVMisc::UNIT_G);
    item.SetDouble(F_M_AMOUNT, 5);
    wxString text;
    item.GetField(F_M_AMOUNT_XML, text, 0);
    EXPECT_EQ(text, wxT("0.005000"));
    EXPECT_EQ(item.GetInt(F_M_AMOUNT_IS_WEIGHT_XML), 1);
    item.SetInt(F_M_AMOUNT_UNIT, QVMisc::UNIT_ML);
    item.SetField(F_M_AMOUNT_XML, wxT("0.25"), 0);
    EXPECT_NEAR(item.GetDouble(F_M_AMOUNT), 250, 1e-9);
    EXPECT_EQ(item.GetInt(F_M_AMOUNT_IS_WEIGHT_XML), 0);
    item.SetInt(F_M_AMOUNT_UNIT, QVMisc::UNIT_ITEMS);
    item.SetField(F_M_AMOUNT_XML, wxT("2"), 0);
    EXPECT_DOUBLE_EQ(item.GetDouble(F_M_AMOUNT), 2);
    item.SetInt(F_M_TIME_UNIT, 2);  // days
    item.SetDouble(F_M_TIME, 2);
    item.GetField(F_M_TIME_XML, text, 0);
    EXPECT_EQ(text, wxT("2880.00"));
    item.SetField(F_M_TIME_XML, wxT("720"), 0);
    EXPECT_DOUBLE_EQ(item.GetDouble(F_M_TIME), 0.5);
}

// BeerXML: 0.005 of a volume (litres) shown as "1 tsp" ends as 5 ml in teaspoons (5 / 4.929 =
// 1.01); 2880 minutes are 2 days, 60 stay minutes; lactic acid gets 88 % and the mash.
TEST_F(QVMiscTest, ReadsBeerXmlMiscellaneousItems)
{
    const wxString xml =
        wxT("<MISCS><MISC><NAME>Irish Moss</NAME><VERSION>1</VERSION><TYPE>Fining</TYPE>"
            "<USE>Boil</USE><TIME>60</TIME><AMOUNT>0.005</AMOUNT><AMOUNT_IS_WEIGHT>FALSE"
            "</AMOUNT_IS_WEIGHT><DISPLAY_AMOUNT>1 tsp</DISPLAY_AMOUNT><USE_FOR>Clarity</USE_FOR>"
            "</MISC><MISC><NAME>Lactic Acid</NAME><TYPE>Water Agent</TYPE><USE>Boil</USE>"
            "<TIME>2880</TIME><AMOUNT>0.002</AMOUNT><AMOUNT_IS_WEIGHT>TRUE</AMOUNT_IS_WEIGHT>"
            "</MISC></MISCS>");
    int i = 0;
    EXPECT_EQ(ReadText(db, RT_MISC, xml, wxT("MISC"),
                       [&](QData& m)
                       {
                           if (i++ == 0)
                           {
                               EXPECT_EQ(m.GetInt(F_M_AMOUNT_UNIT), QVMisc::UNIT_TSP);
                               EXPECT_NEAR(m.GetDouble(F_M_AMOUNT), 1.01, 0.005);
                               EXPECT_EQ(m.GetInt(F_M_AMOUNT_IS_WEIGHT), 1);
                               EXPECT_EQ(m.GetInt(F_M_IMPORT_UNIT), 0);
                               EXPECT_DOUBLE_EQ(m.GetDouble(F_M_TIME), 60);
                               EXPECT_EQ(m.GetInt(F_M_TIME_UNIT), 0);
                               EXPECT_EQ(m.GetInt(F_M_TYPE), QVMisc::FINING);
                               EXPECT_EQ(m.GetString(F_M_USE_FOR), wxT("Clarity"));
                               return;
                           }
                           EXPECT_DOUBLE_EQ(m.GetDouble(F_M_TIME), 2);
                           EXPECT_EQ(m.GetInt(F_M_TIME_UNIT), 2);
                           EXPECT_DOUBLE_EQ(m.GetDouble(F_M_ACID_CONC), 88);
                           EXPECT_EQ(m.GetInt(F_M_USE), QVMisc::USE_MASH);
                           EXPECT_EQ(m.GetInt(F_M_AMOUNT_UNIT), QVMisc::UNIT_OZ);
                           EXPECT_NEAR(m.GetDouble(F_M_AMOUNT), 0.0705479, 1e-6);
                       }),
              2);
}

// An amount read from BeerXML is written back as what it is. A liquid: 10 ml (AMOUNT 0.010
// litres, AMOUNT_IS_WEIGHT FALSE) with no DISPLAY_AMOUNT was kept as 0.338 fl oz under the weight
// unit "oz" and written back as 0.338 oz = 0.0096 kg with AMOUNT_IS_WEIGHT TRUE ("9.6 g"). A
// count of items, which BeerXML's AMOUNT cannot hold, is written as the number itself beside
// "Items" shown; it was read as litres (one item, 1000 ml).
TEST_F(QVMiscTest, AnAmountReadFromBeerXmlIsWrittenBackAsWhatItIs)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* elements;  // the amount's elements of the file
        int unit;                 // the item's unit after reading
        double amount;            // in that unit
        const wchar_t* written;   // AMOUNT written back (litres or kilograms)
        int isWeight;             // AMOUNT_IS_WEIGHT written back
    } cases[] = {
        {L"liquid, no display unit",
         L"<AMOUNT>0.010</AMOUNT><AMOUNT_IS_WEIGHT>FALSE</AMOUNT_IS_WEIGHT>", QVMisc::UNIT_ML, 10,
         L"0.010000", 0},
        // 1 tsp is 4.929 ml: 5 ml / 4.929 = 1.0144 tsp.
        {L"liquid in teaspoons",
         L"<AMOUNT>0.005</AMOUNT><AMOUNT_IS_WEIGHT>FALSE</AMOUNT_IS_WEIGHT>"
         L"<DISPLAY_AMOUNT>1 tsp</DISPLAY_AMOUNT>",
         QVMisc::UNIT_TSP, 1.0144, L"0.005000", 0},
        // 0.002 kg = 0.0705 oz, a weight in and out.
        {L"weight", L"<AMOUNT>0.002</AMOUNT><AMOUNT_IS_WEIGHT>TRUE</AMOUNT_IS_WEIGHT>",
         QVMisc::UNIT_OZ, 0.0705479, L"0.002000", 1},
        {L"items",
         L"<AMOUNT>1.000000</AMOUNT><AMOUNT_IS_WEIGHT>FALSE</AMOUNT_IS_WEIGHT>"
         L"<DISPLAY_AMOUNT>1.00 Items</DISPLAY_AMOUNT>",
         QVMisc::UNIT_ITEMS, 1, L"1.000000", 0},
        {L"items shown first, in small letters",
         L"<DISPLAY_AMOUNT>5 items</DISPLAY_AMOUNT><AMOUNT>5</AMOUNT>"
         L"<AMOUNT_IS_WEIGHT>FALSE</AMOUNT_IS_WEIGHT>",
         QVMisc::UNIT_ITEMS, 5, L"5.000000", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadOneElement(db, RT_MISC, wxT("MISC"), wxT("Finings"), c.elements,
                                 [&](QData& m)
                                 {
                                     EXPECT_EQ(m.GetInt(F_M_AMOUNT_UNIT), c.unit);
                                     EXPECT_NEAR(m.GetDouble(F_M_AMOUNT), c.amount, 0.0001);
                                     wxString amount;
                                     m.GetField(F_M_AMOUNT_XML, amount, 0);
                                     EXPECT_EQ(amount, c.written);
                                     EXPECT_EQ(m.GetInt(F_M_AMOUNT_IS_WEIGHT_XML), c.isWeight);
                                 }),
                  1);
    }
}

TEST_F(QVMiscTest, ReadsTheMiscellaneousItemsOfEveryFixture)
{
    const int read = ReadFixtures(db, RT_MISC, wxT("MISC"),
                                  [](QData& record)
                                  {
                                      EXPECT_FALSE(record.GetString(F_M_NAME).empty());
                                      EXPECT_EQ(record.GetInt(F_M_AMOUNT_IS_WEIGHT), 1);
                                      EXPECT_EQ(record.GetInt(F_M_IMPORT_UNIT), 0);
                                  });
    EXPECT_GE(read, 1);
}

TEST_F(QVMiscTest, WritesItsTextsAndCard)
{
    item.SetString(F_M_NAME, wxT("Coriander & <i>Orange</i>"));
    item.SetInt(F_M_USE, QVMisc::USE_BOIL);
    item.SetDouble(F_M_TIME, 5);
    wxString text, use;
    item.GetField(F_M_USE, use, 0);
    QVMisc::MiscLongNameFunc(item, text);
    EXPECT_TRUE(text.StartsWith(wxT("Coriander & <i>Orange</i> (") + use + wxT(" 5"))) << text;
    EXPECT_TRUE(text.EndsWith(wxT(")")));
    const wxString card = QVMisc::HtmlView(&item, 0);
    EXPECT_NE(card.Find(wxT("<h4>Coriander &amp; &lt;i&gt;Orange&lt;/i&gt;</h4>")), wxNOT_FOUND)
        << card;
    item.SetDouble(F_M_PRICE, 0.5);
    item.SetDouble(F_M_AMOUNT, 4);
    item.SetDouble(F_M_INVENTORY, 10);
    EXPECT_DOUBLE_EQ(item.GetDouble(F_COST), 2);
    EXPECT_DOUBLE_EQ(item.GetDouble(F_INV_COST), 5);
    for (bool html : {true, false})
    {
        text = ExpandReport(item, html ? wxT("Misc.htm") : wxT("misctxt.txt"), html);
        EXPECT_EQ(text.Find(wxT('$')), wxNOT_FOUND) << text;
        EXPECT_NE(text.Find(wxT("Coriander")), wxNOT_FOUND) << text;
    }
}

// A new item has no price until the brewer gives one, whatever unit it is measured in: it costs
// nothing (at 1.00 a unit, 4 g of gypsum cost 4.00 and 4.22 ml of lactic acid 4.22).
TEST_F(QVMiscTest, ANewItemCostsNothingUntilPriced)
{
    for (int unit : {QVMisc::UNIT_G, QVMisc::UNIT_ML, QVMisc::UNIT_ITEMS, QVMisc::UNIT_TSP})
    {
        SCOPED_TRACE(unit);
        QData fresh(&db, db.New(RT_MISC));
        fresh.SetInt(F_M_AMOUNT_UNIT, unit);
        fresh.SetDouble(F_M_AMOUNT, 4);
        EXPECT_EQ(fresh.GetDouble(F_M_PRICE), 0);
        EXPECT_EQ(fresh.GetDouble(F_COST), 0);
        fresh.Free();
    }
}

// The price is per the item's own unit: its label is the currency over the unit the amount is
// given in, never the amount's figure (the form and the list once showed "1.00 1.00").
TEST_F(QVMiscTest, LabelsThePricePerTheAmountsUnit)
{
    const std::pair<int, wxString> cases[] = {{QVMisc::UNIT_MG, QGetUnitLabel(QU_MG)},
                                              {QVMisc::UNIT_G, QGetUnitLabel(QU_G)},
                                              {QVMisc::UNIT_TSP, QGetUnitLabel(QU_TSP)},
                                              {QVMisc::UNIT_ITEMS, wxT("Items")}};
    item.SetDouble(F_M_AMOUNT, 4);
    item.SetDouble(F_M_PRICE, 0.5);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.second);
        item.SetInt(F_M_AMOUNT_UNIT, c.first);
        const wxString perUnit = QGetCurrencySymbol() + wxT("/") + c.second;
        wxString label, text;
        item.GetFieldUnitLabel(F_M_PRICE, label);
        EXPECT_EQ(label, perUnit);
        item.GetField(F_M_PRICE, text, QV_TEXT_UNITS);
        EXPECT_EQ(text, wxT("0.50 ") + perUnit);
        // The stock keeps the bare unit.
        item.GetFieldUnitLabel(F_M_INVENTORY, label);
        EXPECT_EQ(label, c.second);
    }
}

// The seed rows give their batch sizes in gallons: stored in fluid ounces, 5 gal = 640 fl oz and
// 1 gal = 128 fl oz (the seed tool converts the unit it is given; it once stored the bare 5).
TEST_F(QVMiscTest, KeepsTheSeedBatchSizesInFluidOunces)
{
    QVTempDir data;
    QDb seeded;
    QVMisc::InitMiscSchema(seeded);
    QData table = LoadSeed(seeded, data, RT_MISC);
    ASSERT_TRUE(table.IsValid());
    ASSERT_GE(table.TGetSize(), 1);
    for (int i = 0; i < table.TGetSize(); ++i)
    {
        QData seed(&seeded, table.TGetItem(i));
        const double batch = seed.GetDouble(F_M_BATCH_SIZE);
        EXPECT_TRUE(batch == 640 || batch == 128) << seed.GetName() << " " << batch;
    }
}
}  // namespace
