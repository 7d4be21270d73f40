// Tests of the hops table: its fields in the stored order, the time and phase of additions,
// extracts kept by volume, the long name, the BeerXML mapping with the shared fixtures and the
// HTML card.
#include "QVResIds.h"
#include "Tables/QVHops.h"
#include "TablesTestWorld.h"
#include "VLocale.h"
#include "VUnits.h"

namespace
{
class QVHopsTest : public TablesTest
{
protected:
    QDb db;
    QData hop;

    void SetUp() override
    {
        QVHops::InitHopsSchema(db);
        hop.Attach(&db, db.New(RT_HOPS));
    }
    void TearDown() override { hop.Free(); }

    void Use(int use, double boil)
    {
        hop.SetInt(F_H_USE, use);
        hop.SetDouble(F_H_TIME, boil);
    }
};

TEST_F(QVHopsTest, DeclaresItsFieldsInTheStoredOrder)
{
    const std::vector<int> expected = {
        6859, 6860, 6861,  6862,  6863,  6864, 7253, 6865, 8545, 6869, 6867, 6870, 6872, 6868,
        9586, 3510, 10331, 10109, 10110, 7172, 8410, 8409, 6871, 6975, 6866, 8175, 8178, 9515,
        8994, 7238, 7237,  8992,  9337,  8543, 7029, 7030, 7031, 7032, 7036, 8179};
    EXPECT_EQ(DeclaredIds(db, RT_HOPS), expected);
    QSchema* type = db.GetSchema(RT_HOPS);
    const std::pair<int, const wchar_t*> names[] = {
        {F_H_AMOUNT_KG, L"amount"},   {F_H_DISPLAY_INVENTORY, L"inventory"},
        {F_H_ADD_TIME, L"time"},      {F_H_DISPLAY_TIME, L"display_time"},
        {F_ING_TYPE, L"Ing Type"},    {F_H_ALPHA_NOTE, L"AlphaNote"},
        {F_H_INV_AMT, L"F_H_INV_AMT"}};
    for (const auto& n : names)
        EXPECT_EQ(type->FindField(n.first)->GetName(), wxString(n.second)) << n.first;
    EXPECT_EQ(hop.GetName(), QGetRes()->GetString(S_HOP_DEFAULT_NAME));
}

// Phases: a boil of t minutes gives 5999 − t (60 → 5939), from 998 minutes on 5001; a whirlpool
// 6999 − t; dry hops count days from the start of their stage, or down to packaging for stage 0.
TEST_F(QVHopsTest, GivesEachAdditionItsPhase)
{
    struct Case
    {
        int use;
        double boil;
        int dryPhase;
        double dryStart;
        int phase;
    };
    const Case cases[] = {
        {QVHops::USE_BOIL, 60, 0, 0, 5939},      {QVHops::USE_BOIL, 0, 0, 0, 5999},
        {QVHops::USE_BOIL, -5, 0, 0, 5999},      {QVHops::USE_BOIL, 1000, 0, 0, 5001},
        {QVHops::USE_WHIRLPOOL, 20, 0, 0, 6979}, {QVHops::USE_WHIRLPOOL, 998, 0, 0, 6001},
        {QVHops::USE_MASH, 60, 0, 0, 3000},      {QVHops::USE_FIRST_WORT, 60, 0, 0, 4000},
        {QVHops::USE_DRY, 0, 0, 3, 9997},        {QVHops::USE_DRY, 0, 1, 3, 7003},
        {QVHops::USE_DRY, 0, 2, 3.6, 8004},      {QVHops::USE_DRY, 0, 3, 1, 9001},
        {QVHops::USE_DRY, 0, 4, 2, 11002},       {QVHops::USE_DRY, 0, 9, 2, 9998}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "use " << c.use << " boil " << c.boil << " stage " << c.dryPhase);
        Use(c.use, c.boil);
        hop.SetInt(F_H_DRY_PHASE, c.dryPhase);
        hop.SetDouble(F_H_DRY_START, c.dryStart);
        EXPECT_EQ(hop.GetInt(F_PHASE), c.phase);
    }
}

// Time in minutes: 2.5 days of dry hopping are 2.5 × 1440 = 3600; a negative boil counts as 0.
TEST_F(QVHopsTest, GivesTheTimeInMinutes)
{
    Use(QVHops::USE_DRY, 60);
    hop.SetDouble(F_H_DRY_TIME, 2.5);
    EXPECT_DOUBLE_EQ(hop.GetDouble(F_H_ADD_TIME), 3600);
    Use(QVHops::USE_BOIL, -5);
    EXPECT_DOUBLE_EQ(hop.GetDouble(F_H_ADD_TIME), 0);
    Use(QVHops::USE_WHIRLPOOL, 20);
    EXPECT_DOUBLE_EQ(hop.GetDouble(F_H_ADD_TIME), 20);
}

// Extracts are kept in fluid ounces and shown in millilitres (1 fl oz = 29.57 ml); pellets in
// ounces in the small-weight unit.
TEST_F(QVHopsTest, KeepsExtractsByVolume)
{
    hop.SetDouble(F_H_AMOUNT, 1);
    for (int form : {QVHops::CO2_EXTRACT, QVHops::ISO_EXTRACT})
    {
        hop.SetInt(F_H_FORM, form);
        EXPECT_EQ(QVHops::HopNativeUnitsFunc(hop, F_H_AMOUNT), QU_FL_OZ);
        EXPECT_EQ(QVHops::HopUnitsFunc(hop), QU_ML);
        wxString shown;
        hop.GetField(F_H_AMOUNT, shown, QV_TEXT_UNITS);
        EXPECT_TRUE(shown.StartsWith(wxT("29.6")) || shown.StartsWith(wxT("30"))) << shown;
        EXPECT_NE(shown.Find(QGetUnitLabel(QU_ML)), wxNOT_FOUND) << shown;
        EXPECT_DOUBLE_EQ(hop.GetDouble(F_H_AMOUNT), 1);
    }
    hop.SetInt(F_H_FORM, QVHops::PELLET);
    EXPECT_EQ(QVHops::HopNativeUnitsFunc(hop, F_H_AMOUNT), QU_OZ);
    EXPECT_EQ(QVHops::HopUnitsFunc(hop), 0);
}

TEST_F(QVHopsTest, CostsItsAmountAndStock)
{
    hop.SetDouble(F_H_PRICE, 2.5);
    hop.SetDouble(F_H_AMOUNT, 2);
    hop.SetDouble(F_H_INVENTORY, 8);
    EXPECT_DOUBLE_EQ(hop.GetDouble(F_COST), 5);
    EXPECT_DOUBLE_EQ(hop.GetDouble(F_INV_COST), 20);
}

TEST_F(QVHopsTest, WritesItsLongNameTipAndNotes)
{
    hop.SetString(F_H_NAME, wxT("Cascade"));
    hop.SetDouble(F_H_ALPHA, 5.5);
    Use(QVHops::USE_WHIRLPOOL, 20);
    wxString text, use;
    QVHops::HopLongNameFunc(hop, text);
    hop.GetField(F_H_USE, use, 0);
    EXPECT_TRUE(text.StartsWith(wxT("Cascade [5.5"))) << text;
    EXPECT_NE(text.Find(wxT("] - ") + use + wxT("  20")), wxNOT_FOUND) << text;
    hop.SetInt(F_H_FORM, QVHops::CO2_EXTRACT);
    QVHops::HopLongNameFunc(hop, text);
    EXPECT_NE(text.Find(QGetRes()->GetString(S_HOP_LONG_CO2)), wxNOT_FOUND) << text;
    QVHops::HopAlphaNote(hop, text);
    EXPECT_EQ(text, QGetRes()->GetString(S_HOP_NOTE_CO2));
    Use(QVHops::USE_DRY, 0);
    hop.SetDouble(F_H_DRY_TIME, 4);
    QVHops::HopLongNameFunc(hop, text);
    EXPECT_NE(text.Find(QGetRes()->GetString(S_HOP_DRY_FOR) + wxT(" 4")), wxNOT_FOUND) << text;
    QVHops::HopTipFunc(hop, text);
    EXPECT_TRUE(text.StartsWith(wxT("Cascade (5.5"))) << text;
}

// BeerXML: TIME feeds both the boil minutes and the dry-hop days (4320 min = 3 days); AMOUNT is
// kilograms (0.0283495 kg = 1 oz); FORM and USE are read in any order, TYPE only sets the type.
TEST_F(QVHopsTest, ReadsBeerXmlHops)
{
    const wxString xml =
        wxT("<HOPS><HOP><USE>Dry Hop</USE><NAME>Simcoe</NAME><FORM>Leaf</FORM><VERSION>1</VERSION>"
            "<TIME>4320</TIME><AMOUNT>0.0283495</AMOUNT><ALPHA>13</ALPHA><BETA>4.5</BETA>"
            "<HSI>25</HSI><ORIGIN>US</ORIGIN><MYRCENE>60</MYRCENE><TYPE>Both</TYPE></HOP>"
            "<HOP><NAME>Hallertau</NAME><TYPE>Aroma</TYPE><FORM>CO2Extract</FORM>"
            "<USE>Steep</USE></HOP></HOPS>");
    int i = 0;
    EXPECT_EQ(ReadText(db, RT_HOPS, xml, wxT("HOP"),
                       [&](QData& h)
                       {
                           if (i++ == 0)
                           {
                               EXPECT_EQ(h.GetInt(F_H_USE), QVHops::USE_DRY);
                               EXPECT_EQ(h.GetInt(F_H_FORM), QVHops::LEAF);
                               EXPECT_EQ(h.GetInt(F_H_TYPE), 2);
                               EXPECT_DOUBLE_EQ(h.GetDouble(F_H_TIME), 4320);
                               EXPECT_DOUBLE_EQ(h.GetDouble(F_H_DRY_TIME), 3);
                               EXPECT_NEAR(h.GetDouble(F_H_AMOUNT), 1, 1e-4);
                               EXPECT_DOUBLE_EQ(h.GetDouble(F_H_ALPHA), 13);
                               EXPECT_DOUBLE_EQ(h.GetDouble(F_H_BETA), 4.5);
                               EXPECT_DOUBLE_EQ(h.GetDouble(F_H_HSI), 25);
                               EXPECT_EQ(h.GetString(F_H_ORIGIN), wxT("US"));
                               return;
                           }
                           // "Aroma" is a type here; an extract and a use BeerXML does not
                           // have leave form and use alone.
                           EXPECT_EQ(h.GetInt(F_H_TYPE), 1);
                           EXPECT_EQ(h.GetInt(F_H_USE), QVHops::USE_BOIL);
                           EXPECT_EQ(h.GetInt(F_H_FORM), QVHops::PELLET);
                       }),
              2);
}

TEST_F(QVHopsTest, ReadsTheHopsOfEveryFixture)
{
    const int read = ReadFixtures(db, RT_HOPS, wxT("HOP"),
                                  [](QData& record)
                                  {
                                      EXPECT_FALSE(record.GetString(F_H_NAME).empty());
                                      EXPECT_GT(record.GetDouble(F_H_ALPHA), 0);
                                      EXPECT_GT(record.GetDouble(F_H_AMOUNT), 0);
                                  });
    // Every fixture is a recipe with hops.
    EXPECT_GE(read, 5);
}

TEST_F(QVHopsTest, ShowsItsNameAsTextInTheCard)
{
    hop.SetString(F_H_NAME, wxT("<b>Saaz</b>"));
    const wxString card = QVHops::HtmlView(&hop, 0);
    EXPECT_NE(card.Find(wxT("<h4>&lt;b&gt;Saaz&lt;/b&gt;</h4>")), wxNOT_FOUND) << card;
    for (bool html : {true, false})
    {
        const wxString text = ExpandReport(hop, html ? wxT("Hops.htm") : wxT("hoptxt.txt"), html);
        EXPECT_EQ(text.Find(wxT('$')), wxNOT_FOUND) << text;
        EXPECT_NE(text.Find(wxT("Saaz")), wxNOT_FOUND) << text;
    }
}
}  // namespace
