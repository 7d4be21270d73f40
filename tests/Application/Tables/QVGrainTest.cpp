// Tests of the fermentables table: its fields in the stored order, gravity points, default uses,
// phases, acid malts, juices kept by volume, the BeerXML mapping with the shared fixtures, the
// code lists of a second database and the HTML card.
#include "QData.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "Tables/QVGrain.h"
#include "TablesTestWorld.h"
#include "VEquation.h"
#include "VLocale.h"
#include "VUnits.h"

#include "QVTestSupport.h"

#include <wx/filefn.h>

namespace
{
class QVGrainTest : public TablesTest
{
protected:
    QDb db;
    QData grain;

    void SetUp() override
    {
        QVGrain::InitGrainSchema(db);
        grain.Attach(&db, db.New(RT_GRAIN));
    }
    void TearDown() override { grain.Free(); }

    QData Make(int type, int use, double amount, double yield)
    {
        grain.SetInt(F_G_TYPE, type);
        grain.SetInt(F_G_USE, use);
        grain.SetDouble(F_G_AMOUNT, amount);
        grain.SetDouble(F_G_YIELD, yield);
        return grain;
    }
};

// The order of the fields is the order of the SQL columns and XML elements of stored files.
TEST_F(QVGrainTest, DeclaresItsFieldsInTheStoredOrder)
{
    const std::vector<int> expected = {6873, 6874, 6880, 6875, 9506, 9518,  9726, 6976,  6889, 6876,
                                       6878, 6877, 7173, 7241, 8987, 10187, 3510, 10337, 9723, 8410,
                                       8543, 8179, 8409, 6891, 9481, 9505,  6882, 6883,  6884, 6885,
                                       6888, 6879, 6887, 6886, 6881, 7671,  6890, 8175,  9488, 8544,
                                       6892, 7238, 7240, 8990, 8992, 7033,  7034, 7037,  7035};
    EXPECT_EQ(DeclaredIds(db, RT_GRAIN), expected);
    QSchema* type = db.GetSchema(RT_GRAIN);
    // Literal names, and names that stored files find the fields by.
    const std::pair<int, const wchar_t*> names[] = {{F_TIP_TEXT, L"TipText"},
                                                    {F_PHASE, L"Phase"},
                                                    {F_CLOUD_STATE, L"_CLOUD_STATE_"},
                                                    {F_G_IS_ACID_MALT, L"IsAcidMalt"},
                                                    {F_G_COLOR_SRM, L"color_srm"},
                                                    {F_CUR_INVENTORY, L"F_CUR_INVENTORY"},
                                                    {F_G_INV_AMT, L"F_G_INV_AMT"},
                                                    {F_ING_LONG_NAME, L"Long Name"},
                                                    {F_PHASE_STRING, L"PhaseString"},
                                                    {F_G_AMOUNT_KG, L"amount"},
                                                    {F_G_DISPLAY_AMOUNT, L"display_amount"},
                                                    {F_G_DISPLAY_INVENTORY, L"inventory"},
                                                    {F_G_DISPLAY_COLOR, L"display_color"},
                                                    {F_G_NAME, L"Name"}};
    for (const auto& n : names)
    {
        SCOPED_TRACE(n.first);
        ASSERT_NE(type->FindField(n.first), nullptr);
        EXPECT_EQ(type->FindField(n.first)->GetName(), wxString(n.second));
    }
    for (const wchar_t* alias : {L"name", L"yield", L"color", L"coarse_fine_diff",
                                 L"diastatic_power", L"ibu_gal_per_lb", L"convert_grain"})
        EXPECT_NE(type->GetFieldNamed(alias), nullptr) << wxString(alias);
}

// Points: 1 lb at 75 % gives 34.5 points a pound; mashed at 72 % efficiency 16 × 34.5 × 72 / 1600
// = 24.84; steeped it takes the steeping efficiency (option 7536, shipped 15: 5.175); a pound of
// sugar at 100 % gives 46 whatever the efficiency.
TEST_F(QVGrainTest, GivesGravityPointsByTypeAndUse)
{
    struct Case
    {
        int type, use;
        double amount, yield, points;
    };
    const Case cases[] = {{QVGrain::GRAIN, QVGrain::USE_MASH, 16, 75, 24.84},
                          {QVGrain::GRAIN, QVGrain::USE_SPARGE, 16, 75, 24.84},
                          {QVGrain::GRAIN, QVGrain::USE_STEEP, 16, 75, 16 * 34.5 * 15 / 1600},
                          {QVGrain::ADJUNCT, QVGrain::USE_BOIL, 32, 75, 32 * 34.5 * 15 / 1600},
                          {QVGrain::SUGAR, QVGrain::USE_BOIL, 16, 100, 46},
                          {QVGrain::EXTRACT, QVGrain::USE_MASH, 8, 75, 17.25},
                          {QVGrain::HONEY, QVGrain::USE_PRIMARY, 48, 80, 3 * 36.8}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " use " << c.use);
        Make(c.type, c.use, c.amount, c.yield);
        EXPECT_NEAR(QVGrain::GetOGPoints(grain, 72), c.points, 1e-9);
    }
}

// Final gravity: sugar keeps −0.231 of its points (46 × −0.231 = −10.626), fruit −0.05, the rest
// what the yeast leaves; an item marked not fermentable keeps them all.
TEST_F(QVGrainTest, LeavesFinalGravityPointsByType)
{
    Make(QVGrain::SUGAR, QVGrain::USE_BOIL, 16, 100);
    EXPECT_NEAR(QVGrain::GetFGPoints(grain, 72, 75), -10.626, 1e-9);
    grain.SetInt(F_G_NOT_FERMENTABLE, 1);
    EXPECT_NEAR(QVGrain::GetFGPoints(grain, 72, 75), 46, 1e-9);
    grain.SetInt(F_G_NOT_FERMENTABLE, 0);
    Make(QVGrain::FRUIT, QVGrain::USE_PRIMARY, 16, 100);
    EXPECT_NEAR(QVGrain::GetFGPoints(grain, 72, 75), -2.3, 1e-9);
    Make(QVGrain::GRAIN, QVGrain::USE_MASH, 16, 75);
    EXPECT_NEAR(QVGrain::GetFGPoints(grain, 72, 75), 24.84 * 0.25, 1e-9);
}

TEST_F(QVGrainTest, GivesEachUseItsPhase)
{
    const int phases[] = {3000, 3500, 5000, 6000, 7000, 8000, 9000, 10000, 3750};
    for (int use = 0; use <= QVGrain::USE_SPARGE; ++use)
    {
        Make(QVGrain::GRAIN, use, 16, 75);
        EXPECT_EQ(grain.GetInt(F_PHASE), phases[use]) << "use " << use;
    }
    Make(QVGrain::GRAIN, 12, 16, 75);
    EXPECT_EQ(grain.GetInt(F_PHASE), 3000);
    // A timed extract or sugar in the boil: later additions sort after longer boils.
    const std::pair<double, int> boils[] = {{1000, 5001}, {999, 5001}, {998, 5001},
                                            {15, 5984},   {0.5, 5999}, {0, 5000}};
    for (const auto& b : boils)
    {
        Make(QVGrain::EXTRACT, QVGrain::USE_BOIL, 16, 75);
        grain.SetDouble(F_G_BOIL_TIME, b.first);
        EXPECT_EQ(grain.GetInt(F_PHASE), b.second) << "boil " << b.first;
    }
    grain.SetInt(F_G_TYPE, QVGrain::GRAIN);
    grain.SetDouble(F_G_BOIL_TIME, 15);
    EXPECT_EQ(grain.GetInt(F_PHASE), 5000);  // only extracts and sugars are timed
}

TEST_F(QVGrainTest, TakesTheDefaultUseOfTheRecipeType)
{
    struct Case
    {
        int type;
        bool late;
        int recipeType, use;
    };
    const Case cases[] = {{QVGrain::GRAIN, false, 0, QVGrain::USE_STEEP},
                          {QVGrain::GRAIN, false, 2, QVGrain::USE_MASH},
                          {QVGrain::ADJUNCT, false, 4, QVGrain::USE_STEEP},
                          {QVGrain::ADJUNCT, false, 1, QVGrain::USE_MASH},
                          {QVGrain::EXTRACT, false, 4, QVGrain::USE_BOIL},
                          {QVGrain::DRY_EXTRACT, true, 0, QVGrain::USE_PRIMARY},
                          {QVGrain::SUGAR, false, 2, QVGrain::USE_BOIL},
                          {QVGrain::SUGAR, false, 3, QVGrain::USE_PRIMARY},
                          {QVGrain::SUGAR, true, 2, QVGrain::USE_PRIMARY},
                          {QVGrain::FRUIT, false, 2, QVGrain::USE_SECONDARY},
                          {QVGrain::HONEY, false, 4, QVGrain::USE_PRIMARY},
                          {QVGrain::JUICE, true, 0, QVGrain::USE_PRIMARY},
                          {9, false, 2, QVGrain::USE_BOTTLING}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " recipe " << c.recipeType);
        Make(c.type, QVGrain::USE_BOTTLING, 16, 75);
        grain.SetInt(F_G_ADD_AFTER_BOIL, c.late);
        grain.SetInt(F_G_USE_SET, 0);
        QVGrain::SetDefaultUse(grain, c.recipeType);
        EXPECT_EQ(grain.GetInt(F_G_USE), c.use);
        EXPECT_EQ(grain.GetInt(F_G_USE_SET), 1);
    }
}

TEST_F(QVGrainTest, KnowsAcidMaltsByName)
{
    const std::pair<const wchar_t*, int> names[] = {{L"Acidulated Malt", 1},
                                                    {L"Weyermann Acid Malt", 1},
                                                    {L"Sauermalz", 1},
                                                    {L"acidulated malt", 0},
                                                    {L"Pale Malt", 0}};
    for (const auto& n : names)
    {
        grain.SetString(F_G_NAME, n.first);
        grain.SetInt(F_G_TYPE, QVGrain::GRAIN);
        EXPECT_EQ(QVGrain::IsAcidMalt(grain), n.second) << wxString(n.first);
        grain.SetInt(F_G_TYPE, QVGrain::ADJUNCT);
        EXPECT_EQ(QVGrain::IsAcidMalt(grain), 0) << wxString(n.first);
    }
}

// A juice is kept in fluid ounces: 128 fl oz shown in gallons is 1; its volume is its amount; its
// price counts per fluid ounce of water's weight. 1 kg of a 12 °Plato juice (SG 1.0484) is
// 1 / 1.0484 litres.
TEST_F(QVGrainTest, KeepsJuicesByVolume)
{
    Make(QVGrain::JUICE, QVGrain::USE_PRIMARY, 128, 12);
    EXPECT_EQ(QVGrain::GrainAmountUnitsFunc(grain, F_G_AMOUNT), QU_FL_OZ);
    EXPECT_NE(QVGrain::GrainUnitsFunc(grain), 0);
    EXPECT_DOUBLE_EQ(QVGrain::GrainVolFunc(grain), 128);
    grain.SetDouble(F_G_PRICE, 0.1);
    EXPECT_NEAR(QVGrain::GrainCostFunc(grain), 12.8 * 1.043175556, 1e-9);
    const double sg = ToSG(12);
    EXPECT_NEAR(QVGrain::GrainConvertAmount(grain, F_G_AMOUNT, 1, QU_KG, QU_L), 1 / sg, 1e-9);
    EXPECT_NEAR(QVGrain::GrainConvertAmount(grain, F_G_AMOUNT, 1, QU_L, QU_KG), sg, 1e-9);
    grain.SetInt(F_G_TYPE, QVGrain::GRAIN);
    EXPECT_EQ(QVGrain::GrainAmountUnitsFunc(grain, F_G_AMOUNT), QU_OZ);
    EXPECT_EQ(QVGrain::GrainUnitsFunc(grain), 0);
    EXPECT_DOUBLE_EQ(QVGrain::GrainCostFunc(grain), 12.8);
}

// BeerXML through the data model's reader: the import function's own elements, the elements left
// to the reader by their lower-cased names, and the hook.
TEST_F(QVGrainTest, ReadsBeerXmlFermentables)
{
    const wxString xml = wxT(
        "<FERMENTABLES><FERMENTABLE><NAME>Light DME</NAME><VERSION>1</VERSION>"
        "<TYPE>Dry Extract</TYPE><AMOUNT>0.45359237</AMOUNT><YIELD>95</YIELD><COLOR>3.5</COLOR>"
        "<ADD_AFTER_BOIL>TRUE</ADD_AFTER_BOIL><ORIGIN>US</ORIGIN></FERMENTABLE>"
        "<FERMENTABLE><NAME>Acidulated Malt</NAME><TYPE>Grain</TYPE><AMOUNT>0.1</AMOUNT>"
        "<RECOMMEND_MASH>true</RECOMMEND_MASH><DIASTATIC_POWER>0</DIASTATIC_POWER></FERMENTABLE>"
        "<FERMENTABLE><NAME>Corn Sugar</NAME><TYPE>Syrup</TYPE></FERMENTABLE>"
        "</FERMENTABLES>");
    std::vector<std::function<void(QData&)>> checks = {
        [](QData& g)
        {
            EXPECT_EQ(g.GetString(F_G_NAME), wxT("Light DME"));
            EXPECT_EQ(g.GetInt(F_G_TYPE), QVGrain::DRY_EXTRACT);
            EXPECT_NEAR(g.GetDouble(F_G_AMOUNT), 16, 1e-4);  // 1 lb in kg, as BeerXML writes it
            EXPECT_DOUBLE_EQ(g.GetDouble(F_G_YIELD), 95);
            EXPECT_DOUBLE_EQ(g.GetDouble(F_G_COLOR), 3.5);
            EXPECT_EQ(g.GetString(F_G_ORIGIN), wxT("US"));
            EXPECT_EQ(g.GetInt(F_G_ADD_AFTER_BOIL), 1);
            EXPECT_EQ(g.GetInt(F_G_USE), QVGrain::USE_PRIMARY);
        },
        [](QData& g)
        {
            EXPECT_EQ(g.GetInt(F_G_RECOMMEND_MASH), 1);
            EXPECT_DOUBLE_EQ(g.GetDouble(F_G_DIASTATIC_POWER), 0);
            EXPECT_DOUBLE_EQ(g.GetDouble(F_G_ACID), 2);
            EXPECT_EQ(g.GetInt(F_G_USE), QVGrain::USE_MASH);
        },
        [](QData& g)
        {
            EXPECT_EQ(g.GetInt(F_G_TYPE), QVGrain::GRAIN);  // "Syrup" is no word of the list
            EXPECT_EQ(g.GetInt(F_G_USE_SET), 1);
        }};
    size_t i = 0;
    EXPECT_EQ(ReadText(db, RT_GRAIN, xml, wxT("FERMENTABLE"),
                       [&](QData& g)
                       {
                           SCOPED_TRACE(i);
                           ASSERT_LT(i, checks.size());
                           checks[i++](g);
                       }),
              3);
}

// BeerXML's AMOUNT is a weight in kilograms, also for a juice, which the program keeps by volume
// through the gravity of its yield read as degrees Plato, whatever the order of the amount, the
// type and the yield. The type is one of BeerXML's words or the program's own for a fruit, a
// juice or a honey, which its files carry. 1 gal (3.785411784 L) of a 12 degrees Plato juice
// (SG 1 + 12 / (258.6 - 12 / 258.6 x 227.1) = 1.0483751) weighs 3.9685313 kg; 2.75 lb are
// 1.2473790 kg.
TEST_F(QVGrainTest, ReadsAJuiceAsTheVolumeOfItsWeightAndTheProgramsOwnKinds)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* elements;
        int type;
        int unit;  // the unit `amount` is in
        double amount;
    } cases[] = {
        {L"juice, as the program writes it",
         L"<TYPE>Juice</TYPE><AMOUNT>3.9685313</AMOUNT><YIELD>12</YIELD>", QVGrain::JUICE, QU_GAL,
         1},
        {L"juice, the yield first and the type last",
         L"<YIELD>12.0000000</YIELD><AMOUNT>3.9685313</AMOUNT><TYPE>juice</TYPE>", QVGrain::JUICE,
         QU_GAL, 1},
        {L"juice, the amount last",
         L"<TYPE>Juice</TYPE><YIELD>12</YIELD><AMOUNT>3.9685313</AMOUNT>", QVGrain::JUICE, QU_GAL,
         1},
        {L"fruit", L"<TYPE>Fruit</TYPE><AMOUNT>0.4535924</AMOUNT><YIELD>12</YIELD>", QVGrain::FRUIT,
         QU_LB, 1},
        {L"honey", L"<AMOUNT>1.2473790</AMOUNT><TYPE>Honey</TYPE><YIELD>75</YIELD>", QVGrain::HONEY,
         QU_LB, 2.75},
        {L"a grain, its amount first", L"<AMOUNT>1.2473790</AMOUNT><TYPE>Grain</TYPE>",
         QVGrain::GRAIN, QU_LB, 2.75},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadOneElement(db, RT_GRAIN, wxT("FERMENTABLE"), wxT("Cider"), c.elements,
                                 [&](QData& g)
                                 {
                                     EXPECT_EQ(g.GetInt(F_G_TYPE), c.type);
                                     const int kept = c.type == QVGrain::JUICE ? QU_FL_OZ : QU_OZ;
                                     // Seven decimals of a kilogram in the file.
                                     EXPECT_NEAR(
                                         QConvertUnits(g.GetDouble(F_G_AMOUNT), kept, c.unit),
                                         c.amount, 1e-6 * c.amount);
                                 }),
                  1);
    }
}

// BeerXML's AMOUNT of a juice is its weight through the gravity of its yield (as above), and
// DISPLAY_AMOUNT shows the volume the brewer reads, in the unit of volumes, where both took the
// fluid ounces kept for ounces of weight (1 gal was written as 3.6287392 kg, shown "8 lbs").
TEST_F(QVGrainTest, WritesAJuiceToBeerXmlAsItsWeight)
{
    struct Case
    {
        const wchar_t* name;
        int type;
        double kept;  // fl oz for a juice, else oz
        double kg;
        double shown;
        int shownUnit;
    } cases[] = {
        {L"juice of 1 gal", QVGrain::JUICE, 128, 3.9685313, 1, QU_GAL},
        {L"grain of 10 lb", QVGrain::GRAIN, 160, 4.5359237, 10, QU_LB},
        {L"honey of 2.75 lb", QVGrain::HONEY, 44, 1.2473790, 2.75, QU_LB},
    };
    StagedOptions options;
    options.opts.SetInt(O_UNIT_VOLUME, QU_GAL);
    options.opts.SetInt(O_UNIT_WEIGHT, QU_LB);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Make(c.type, QVGrain::USE_PRIMARY, c.kept, 12);
        wxString amount, shown;
        ASSERT_TRUE(grain.GetTagNamed(wxT("amount"), amount, QV_TEXT_XML_LIST));
        ASSERT_TRUE(grain.GetTagNamed(wxT("display_amount"), shown, QV_TEXT_XML_LIST));
        EXPECT_NEAR(QStringToDouble(amount, QV_TEXT_STORAGE), c.kg, 5e-7) << amount;
        int unit = 0;
        EXPECT_NEAR(QCalcUnitString(shown, unit), c.shown, 0.005) << shown;
        EXPECT_EQ(unit, c.shownUnit) << shown;
    }
}

// Every fermentable of the other programs' files reads without fault and keeps a name and a
// yield of its own.
TEST_F(QVGrainTest, ReadsTheFermentablesOfEveryFixture)
{
    const int read = ReadFixtures(db, RT_GRAIN, wxT("FERMENTABLE"),
                                  [](QData& record)
                                  {
                                      EXPECT_FALSE(record.GetString(F_G_NAME).empty());
                                      EXPECT_GT(record.GetDouble(F_G_YIELD), 0);
                                      EXPECT_EQ(record.GetInt(F_G_USE_SET), 1);
                                  });
    // Every fixture is a recipe with fermentables.
    EXPECT_GE(read, 5);
}

// Every database that declares the type gets the code lists' choices once each.
TEST_F(QVGrainTest, GivesASecondDatabaseEachChoiceOnce)
{
    QDb second;
    QVGrain::InitGrainSchema(second);
    QVGrain::InitGrainSchema(second);  // asked twice: declared once
    for (QDb* d : {&db, &second})
    {
        const QField* type = d->GetSchema(RT_GRAIN)->FindField(F_G_TYPE);
        const QField* use = d->GetSchema(RT_GRAIN)->FindField(F_G_USE);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->m_choices.size(), 8u);
        EXPECT_EQ(use->m_choices.size(), 9u);
        EXPECT_EQ(type->m_choices[7], QGetRes()->GetString(S_GRAIN_TYPE_HONEY));
    }
}

// The name comes from other people's files: markup in it shows as text in the card.
TEST_F(QVGrainTest, ShowsItsNameAsTextInTheCard)
{
    grain.SetString(F_G_NAME, wxT("<script>x</script>"));
    grain.SetString(F_G_NOTES, wxT("a < b"));
    const wxString card = QVGrain::HtmlView(&grain, 0);
    EXPECT_EQ(card.Find(wxT("<script>")), wxNOT_FOUND);
    EXPECT_NE(card.Find(wxT("<h4>&lt;script&gt;x&lt;/script&gt;</h4>")), wxNOT_FOUND);
    EXPECT_TRUE(card.StartsWith(wxT("<div style='font: 0.8em sans-serif;'>")));
    EXPECT_TRUE(card.EndsWith(wxT("</div><p />")));
}

TEST_F(QVGrainTest, WritesItsLongNameAndTip)
{
    Make(QVGrain::EXTRACT, QVGrain::USE_BOIL, 16, 75);
    grain.SetString(F_G_NAME, wxT("Light LME"));
    grain.SetDouble(F_G_BOIL_TIME, 15);
    wxString text;
    QVGrain::GrainLongNameFunc(grain, text);
    EXPECT_TRUE(text.StartsWith(wxT("Light LME [")));
    EXPECT_NE(text.Find(QGetRes()->GetString(S_GRAIN_BOIL_WORD) + wxT(" 15")), wxNOT_FOUND);
    EXPECT_TRUE(text.EndsWith(wxT(")")));
    grain.SetString(F_G_NOTES, wxString(wxT('w'), 300));
    QVGrain::TipFunc(grain, text);
    EXPECT_TRUE(text.StartsWith(wxT("Light LME (")));
    EXPECT_LE(text.Freq(wxT('\n')), 5);
}
}  // namespace

namespace
{
// The report templates name only tags the record has (an unknown tag is written back with its
// "$"), and the HTML one links the style sheet with the tag the preview puts the sheet in for.
TEST_F(QVGrainTest, FillsItsReportTemplates)
{
    grain.SetString(F_G_NAME, wxT("Crystal & Co"));
    grain.SetString(F_G_NOTES, wxT("Sweet"));
    for (bool html : {true, false})
    {
        const wxString text =
            ExpandReport(grain, html ? wxT("Grain.htm") : wxT("graintxt.txt"), html);
        SCOPED_TRACE(text.utf8_str().data());
        EXPECT_EQ(text.Find(wxT('$')), wxNOT_FOUND);
        EXPECT_NE(text.Find(html ? wxT("Crystal &amp; Co") : wxT("Crystal & Co")), wxNOT_FOUND);
        EXPECT_NE(text.Find(wxT("Sweet")), wxNOT_FOUND);
        if (html)
        {
            EXPECT_NE(
                text.Find(wxT("<link rel=\"stylesheet\" href=\"style.css\" type=\"text/css\">")),
                wxNOT_FOUND);
        }
    }
}

// The seed database of the installation holds the generic fermentables, made by the seed tool
// from resources/seed/grain.txt; the import hook gave each its use.
TEST_F(QVGrainTest, ComesWithASeedTable)
{
    QVTempDir data;
    QDb seeded;
    QVGrain::InitGrainSchema(seeded);
    QData table = LoadSeed(seeded, data, RT_GRAIN);
    ASSERT_TRUE(table.IsValid());
    EXPECT_GE(table.TGetSize(), 50);
    int found = 0;
    for (int i = 0; i < table.TGetSize(); ++i)
    {
        QData item(&seeded, table.TGetItem(i));
        EXPECT_EQ(item.GetInt(F_CLOUD_STATE), 0);  // came with the program
        EXPECT_EQ(item.GetInt(F_G_USE_SET), 1);
        const wxString name = item.GetName();
        if (name == wxT("Pale Malt (2 Row)"))
        {
            ++found;
            EXPECT_DOUBLE_EQ(item.GetDouble(F_G_COLOR), 1.8);
            EXPECT_DOUBLE_EQ(item.GetDouble(F_G_YIELD), 79);
            EXPECT_EQ(item.GetInt(F_G_RECOMMEND_MASH), 1);
        }
        else if (name == wxT("Acid Malt"))
        {
            ++found;
            EXPECT_DOUBLE_EQ(item.GetDouble(F_G_ACID), 2);
        }
        else if (name == wxT("Lactose (Milk Sugar)"))
        {
            ++found;
            EXPECT_EQ(item.GetInt(F_G_TYPE), QVGrain::SUGAR);
            EXPECT_EQ(item.GetInt(F_G_NOT_FERMENTABLE), 1);
            EXPECT_EQ(item.GetInt(F_G_USE), QVGrain::USE_BOIL);
        }
    }
    EXPECT_EQ(found, 3);
}
}  // namespace
