// Tests of the yeast table: its stored layout, cells by counting and form, age and viability
// (read without changing the record), the import hook's rules, the BeerXML mapping with the
// fixtures' yeasts, costs with and without packages, the long name and the card.
#include "QVResIds.h"
#include "Tables/QVYeast.h"
#include "TablesTestWorld.h"
#include "VSeams.h"
#include "VUnits.h"

#include <wx/datetime.h>

namespace
{
class QVYeastTest : public OneRecordTest<RT_YEAST, &QVYeast::InitYeastSchema>
{
protected:
    QData& yeast = record;

    // A production date `days` (and an hour) before now.
    void MadeDaysAgo(double days)
    {
        wxDateTime made(time_t(QNow() - time_t(days * 86400) - 3600));
        yeast.SetDate(F_Y_PROD_DATE, &made);
    }

    void Import(const wxString& tag, const wxString& value)
    {
        wxString t = tag, v = value;
        EXPECT_TRUE(QVYeast::YeastImportXMLFunc(yeast, t, v)) << tag;
    }
};

TEST_F(QVYeastTest, KeepsItsFrozenLayout)
{
    ExpectFrozenLayout(db, RT_YEAST, wxT("Yeast.txt"));
}

// 3.5273 packages of 100 billion cells: 352.73 billion, also after the viability was read (the
// read neither fills in the age rate nor rewrites the amount to the one package counted).
TEST_F(QVYeastTest, CountsTheCellsOfTheDefaultRecordWithoutChangingIt)
{
    EXPECT_NEAR(yeast.GetDouble(F_Y_TOTAL_CELLS), 352.73, 1e-9);
    EXPECT_GT(yeast.GetDouble(F_Y_VIABILITY), 0);
    EXPECT_NEAR(yeast.GetDouble(F_Y_TOTAL_CELLS), 352.73, 1e-9);
    EXPECT_DOUBLE_EQ(yeast.GetDouble(F_Y_AMOUNT), 3.5273);
    EXPECT_DOUBLE_EQ(yeast.GetDouble(F_Y_AGE_RATE), -1);
    EXPECT_DOUBLE_EQ(yeast.GetDouble(F_Y_TOLERANCE), 10);
}

// 100 ml (3.3814 fl oz at 29.5735 ml each) at 1 billion a ml: 100; 11 g of dry yeast at 10
// billion a gram: 110.
TEST_F(QVYeastTest, CountsCellsByForm)
{
    yeast.SetInt(F_Y_PACKAGES, 0);
    yeast.SetDouble(F_Y_AMOUNT, QConvertUnits(100, QU_ML, QU_FL_OZ));
    yeast.SetDouble(F_Y_CELLS_PER_ML, 1);
    EXPECT_NEAR(yeast.GetDouble(F_Y_TOTAL_CELLS), 100, 1e-9);
    yeast.SetInt(F_Y_FORM, QVYeast::DRY);
    yeast.SetDouble(F_Y_AMOUNT, QConvertUnits(11, QU_G, QU_OZ));
    EXPECT_NEAR(yeast.GetDouble(F_Y_TOTAL_CELLS), 110, 1e-9);
    EXPECT_EQ(QVYeast::YeastAmountUnitsFunc(yeast, F_Y_AMOUNT), QU_OZ);
    yeast.SetInt(F_Y_FORM, 7);  // no form of the list
    EXPECT_DOUBLE_EQ(yeast.GetDouble(F_Y_TOTAL_CELLS), 0);
}

// From 100 % losing 10 % a month: 0.9^2 after 60 days is 81 %; after 900 days 0.9^30 = 4.24,
// held at 5; a yeast made in the future is as good as new.
TEST_F(QVYeastTest, LosesViabilityWithAge)
{
    EXPECT_NEAR(QVYeast::Viability(100, 10, 60), 81, 1e-9);
    EXPECT_DOUBLE_EQ(QVYeast::Viability(100, 10, 900), 5);
    EXPECT_DOUBLE_EQ(QVYeast::Viability(100, 10, -3), 100);
    opts.SetDouble(O_VIABILITY_LIQUID, 100);
    yeast.SetDouble(F_Y_AGE_RATE, 10);
    MadeDaysAgo(60);
    EXPECT_DOUBLE_EQ(yeast.GetDouble(F_Y_AGE), 60);
    EXPECT_NEAR(yeast.GetDouble(F_Y_VIABILITY), 81, 1e-9);
    MadeDaysAgo(900);
    EXPECT_DOUBLE_EQ(yeast.GetDouble(F_Y_VIABILITY), 5);
    MadeDaysAgo(-10);
    EXPECT_LT(yeast.GetDouble(F_Y_AGE), 0);
    EXPECT_DOUBLE_EQ(yeast.GetDouble(F_Y_VIABILITY), 100);
    // A yeast of a recipe ages to the brew day.
    wxDateTime brewDay(time_t(QNow() - 10 * 86400));
    MadeDaysAgo(70);
    yeast.SetInt(F_Y_IN_RECIPE, 1);
    yeast.SetDate(F_Y_USE_DATE, &brewDay);
    EXPECT_DOUBLE_EQ(yeast.GetDouble(F_Y_AGE), 60);
    // Without a rate of its own a liquid yeast of another laboratory loses 10 % a month.
    yeast.SetDouble(F_Y_AGE_RATE, -1);
    EXPECT_NEAR(yeast.GetDouble(F_Y_VIABILITY), 81, 1e-9);
    EXPECT_DOUBLE_EQ(yeast.GetDouble(F_Y_AGE_RATE), -1);
}

// The hook fills in a missing rate by form and laboratory (case counts), raises the default
// tolerance of wine and champagne yeasts, and counts the packages as the amount.
TEST_F(QVYeastTest, ImportHookFillsInItsRules)
{
    struct Case
    {
        int form;
        const wchar_t* lab;
        double rate;
    };
    const Case cases[] = {{QVYeast::DRY, L"", 1.66},
                          {QVYeast::LIQUID, L"White Labs", 5},
                          {QVYeast::LIQUID, L"white labs", 10},
                          {QVYeast::SLANT, L"White Labs", 5},
                          {QVYeast::CULTURE, L"", 25}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lab);
        yeast.SetInt(F_Y_FORM, c.form);
        yeast.SetString(F_Y_LAB, c.lab);
        yeast.SetDouble(F_Y_AGE_RATE, -1);
        QVYeast::YeastImportHook(yeast);
        EXPECT_DOUBLE_EQ(yeast.GetDouble(F_Y_AGE_RATE), c.rate);
    }
    const std::tuple<int, double, double> tolerances[] = {{QVYeast::WINE, 10, 15},
                                                          {QVYeast::WINE, 12, 12},
                                                          {QVYeast::CHAMPAGNE, 10, 18},
                                                          {QVYeast::ALE, 10, 10}};
    for (const auto& t : tolerances)
    {
        yeast.SetInt(F_Y_TYPE, std::get<0>(t));
        yeast.SetDouble(F_Y_TOLERANCE, std::get<1>(t));
        QVYeast::YeastImportHook(yeast);
        EXPECT_DOUBLE_EQ(yeast.GetDouble(F_Y_TOLERANCE), std::get<2>(t)) << std::get<0>(t);
    }
    // Two packages: the amount becomes 2 and the cost twice the price of one.
    yeast.SetDouble(F_Y_PKG_COUNT, 2);
    yeast.SetDouble(F_Y_AMOUNT, 1);
    yeast.SetDouble(F_Y_PRICE, 7);
    QVYeast::YeastImportHook(yeast);
    EXPECT_DOUBLE_EQ(yeast.GetDouble(F_Y_AMOUNT), 2);
    EXPECT_DOUBLE_EQ(yeast.GetDouble(F_COST), 14);
}

// Without packages the price is per package size; a size of 0 takes the amount (200 ml for 7);
// no amount in no package costs 0, not NaN.
TEST_F(QVYeastTest, CostsItsAmount)
{
    yeast.SetInt(F_Y_PACKAGES, 0);
    yeast.SetDouble(F_Y_PRICE, 7);
    yeast.SetDouble(F_Y_PKG_SIZE, 0);
    yeast.SetDouble(F_Y_AMOUNT, QConvertUnits(200, QU_ML, QU_FL_OZ));
    EXPECT_DOUBLE_EQ(yeast.GetDouble(F_COST), 7);
    EXPECT_NEAR(QConvertUnits(yeast.GetDouble(F_Y_PKG_SIZE), QU_FL_OZ, QU_ML), 200, 1e-9);
    yeast.SetDouble(F_Y_AMOUNT, QConvertUnits(100, QU_ML, QU_FL_OZ));
    EXPECT_DOUBLE_EQ(yeast.GetDouble(F_COST), 3.5);
    yeast.SetDouble(F_Y_AMOUNT, 0);
    yeast.SetDouble(F_Y_PKG_SIZE, 0);
    EXPECT_DOUBLE_EQ(yeast.GetDouble(F_COST), 0);
}

// BeerXML: ATTENUATION a gives a-2 and a+2; AMOUNT is kilograms or litres, which meet through
// water, kept as ounces for a dry yeast (0.1 kg = 3.5274 oz); temperatures are degrees C; words
// outside a list leave the field.
TEST_F(QVYeastTest, ReadsBeerXmlTags)
{
    yeast.SetInt(F_Y_FORM, QVYeast::DRY);
    Import(wxT("ATTENUATION"), wxT("75"));
    EXPECT_DOUBLE_EQ(yeast.GetDouble(F_Y_MIN_ATTEN), 73);
    EXPECT_DOUBLE_EQ(yeast.GetDouble(F_Y_MAX_ATTEN), 77);
    Import(wxT("AMOUNT"), wxT("0.1"));
    EXPECT_NEAR(yeast.GetDouble(F_Y_AMOUNT), 3.5274, 1e-4);
    Import(wxT("MIN_TEMPERATURE"), wxT("20"));
    EXPECT_NEAR(yeast.GetDouble(F_Y_MIN_TEMP), 68, 1e-9);
    Import(wxT("FORM"), wxT("Powder"));
    EXPECT_EQ(yeast.GetInt(F_Y_FORM), QVYeast::DRY);
    Import(wxT("FORM"), wxT("culture"));
    EXPECT_EQ(yeast.GetInt(F_Y_FORM), QVYeast::CULTURE);
    Import(wxT("TYPE"), wxT("Champagne"));
    EXPECT_EQ(yeast.GetInt(F_Y_TYPE), QVYeast::CHAMPAGNE);
    Import(wxT("FLOCCULATION"), wxT("very high"));
    EXPECT_EQ(yeast.GetInt(F_Y_FLOCCULATION), 3);
    Import(wxT("ADD_TO_SECONDARY"), wxT("TRUE"));
    EXPECT_EQ(yeast.GetInt(F_Y_SECONDARY), 1);
    EXPECT_EQ(yeast.GetInt(F_PHASE), 8000);
    wxString tag = wxT("LABORATORY"), value = wxT("Lab");
    EXPECT_FALSE(QVYeast::YeastImportXMLFunc(yeast, tag, value));
    EXPECT_EQ(tag, wxT("laboratory"));
}

// BeerXML's DISPLAY_AMOUNT says how a yeast is counted and AMOUNT (kilograms or litres) gives a
// weight or volume, in whatever order the elements come; a count of packages is the one shown,
// to the decimals the amount keeps where the two agree (this program writes an ounce, 0.0283495
// kg, a package). Without a unit shown, a yeast counts one package as before.
TEST_F(QVYeastTest, ReadsHowABeerXmlYeastIsCounted)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* elements;
        int packages;
        int unit;  // the unit `amount` is in: packages, grams or millilitres
        double amount;
    } cases[] = {
        {L"dry yeast weighed",
         L"<FORM>Dry</FORM><AMOUNT>0.0115000</AMOUNT>"
         L"<AMOUNT_IS_WEIGHT>TRUE</AMOUNT_IS_WEIGHT><DISPLAY_AMOUNT>11.5 g</DISPLAY_AMOUNT>",
         0, QU_G, 11.5},
        {L"weighed, shown in ounces",
         L"<FORM>Dry</FORM><AMOUNT>0.0115000</AMOUNT>"
         L"<DISPLAY_AMOUNT>0.4 oz</DISPLAY_AMOUNT>",
         0, QU_G, 11.5},
        {L"weighed, the form last",
         L"<DISPLAY_AMOUNT>11.5 g</DISPLAY_AMOUNT>"
         L"<AMOUNT>0.0115</AMOUNT><FORM>Dry</FORM>",
         0, QU_G, 11.5},
        {L"liquid yeast measured",
         L"<FORM>Liquid</FORM><AMOUNT>0.1000000</AMOUNT>"
         L"<AMOUNT_IS_WEIGHT>FALSE</AMOUNT_IS_WEIGHT><DISPLAY_AMOUNT>100.0 ml</DISPLAY_AMOUNT>",
         0, QU_ML, 100},
        {L"measured, shown in fluid ounces",
         L"<FORM>Liquid</FORM><AMOUNT>0.1</AMOUNT>"
         L"<DISPLAY_AMOUNT>3.4 fl oz</DISPLAY_AMOUNT>",
         0, QU_ML, 100},
        {L"packages",
         L"<FORM>Dry</FORM><AMOUNT>0.0566991</AMOUNT>"
         L"<AMOUNT_IS_WEIGHT>FALSE</AMOUNT_IS_WEIGHT><DISPLAY_AMOUNT>2.0 pkg</DISPLAY_AMOUNT>",
         1, QU_PKG, 2},
        {L"packages shown with a decimal comma",
         L"<AMOUNT>0.0425243</AMOUNT>"
         L"<DISPLAY_AMOUNT>1,5 pkg</DISPLAY_AMOUNT>",
         1, QU_PKG, 1.5},
        // 1.25 x 0.0283495 = 0.0354369, shown to one decimal.
        {L"a count finer than shown",
         L"<AMOUNT>0.0354369</AMOUNT>"
         L"<DISPLAY_AMOUNT>1.3 pkg</DISPLAY_AMOUNT>",
         1, QU_PKG, 1.25},
        {L"the count before the amount",
         L"<DISPLAY_AMOUNT>2.0 pkg</DISPLAY_AMOUNT>"
         L"<AMOUNT>0.0566991</AMOUNT>",
         1, QU_PKG, 2},
        {L"a count beside a package's volume",
         L"<FORM>Liquid</FORM><AMOUNT>0.125</AMOUNT>"
         L"<DISPLAY_AMOUNT>1 pkg</DISPLAY_AMOUNT>",
         1, QU_PKG, 1},
        {L"no amount shown", L"<FORM>Liquid</FORM><AMOUNT>0.125</AMOUNT>", 1, QU_PKG, 1},
        {L"no unit shown", L"<AMOUNT>0.125</AMOUNT><DISPLAY_AMOUNT>1 each</DISPLAY_AMOUNT>", 1,
         QU_PKG, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadOneElement(db, RT_YEAST, wxT("YEAST"), wxT("Ale"), c.elements,
                                 [&](QData& y)
                                 {
                                     EXPECT_EQ(y.GetInt(F_Y_PACKAGES), c.packages);
                                     const double amount = y.GetDouble(F_Y_AMOUNT);
                                     const double shown =
                                         c.unit == QU_G    ? QConvertUnits(amount, QU_OZ, QU_G)
                                         : c.unit == QU_ML ? QConvertUnits(amount, QU_FL_OZ, QU_ML)
                                                           : amount;
                                     // The unit rules' factors round to about a ten-millionth.
                                     EXPECT_NEAR(shown, c.amount, 1e-6 * c.amount);
                                     if (c.packages)
                                     {
                                         EXPECT_DOUBLE_EQ(y.GetDouble(F_Y_PKG_COUNT), c.amount);
                                     }
                                 }),
                  1);
    }
}

// Every YEAST of the shared fixtures, each counted in one package (none shows its amount);
// London Pride's WLP002 of White Labs at 66.5 % gets 64.5 to 68.5 % and loses 5 % a month.
TEST_F(QVYeastTest, ReadsTheYeastsOfEveryFixture)
{
    bool wlp002 = false;
    const int read = ReadFixtures(db, RT_YEAST, wxT("YEAST"),
                                  [&](QData& y)
                                  {
                                      EXPECT_FALSE(y.GetName().empty());
                                      EXPECT_GE(y.GetDouble(F_Y_AGE_RATE), 0);
                                      EXPECT_EQ(y.GetInt(F_Y_PACKAGES), 1);
                                      EXPECT_DOUBLE_EQ(y.GetDouble(F_Y_AMOUNT), 1);
                                      if (y.GetString(F_Y_PRODUCT_ID) != wxT("WLP002"))
                                          return;
                                      wlp002 = true;
                                      EXPECT_EQ(y.GetString(F_Y_LAB), wxT("White Labs"));
                                      EXPECT_DOUBLE_EQ(y.GetDouble(F_Y_MIN_ATTEN), 64.5);
                                      EXPECT_DOUBLE_EQ(y.GetDouble(F_Y_MAX_ATTEN), 68.5);
                                      EXPECT_DOUBLE_EQ(y.GetDouble(F_Y_AGE_RATE), 5);
                                      EXPECT_EQ(y.GetInt(F_Y_FLOCCULATION), 3);
                                      EXPECT_NEAR(y.GetDouble(F_Y_MAX_TEMP), 68, 1e-9);
                                  });
    EXPECT_EQ(read, 5);  // one in each fixture
    EXPECT_TRUE(wlp002);
}

TEST_F(QVYeastTest, WritesItsLongNameAndTip)
{
    yeast.SetString(F_Y_NAME, wxT("English Ale"));
    yeast.SetString(F_Y_LAB, wxT("White Labs"));
    yeast.SetString(F_Y_PRODUCT_ID, wxT("WLP002"));
    wxString text;
    QVYeast::YeastLongNameFunc(yeast, text);
    EXPECT_EQ(text, wxT("English Ale (White Labs #WLP002)"));
    yeast.SetDouble(F_Y_VOLUME, QConvertUnits(1000, QU_ML, QU_FL_OZ));
    yeast.SetInt(F_Y_SECONDARY, 1);
    QVYeast::YeastLongNameFunc(yeast, text);
    EXPECT_TRUE(text.StartsWith(wxT("English Ale (White Labs #WLP002) [1000"))) << text;
    EXPECT_TRUE(text.EndsWith(wxT("] ") + QGetRes()->GetString(S_YEAST_SECONDARY))) << text;
    QVYeast::TipFunc(yeast, text);
    EXPECT_EQ(text, wxT("English Ale (WLP002)\n"));
    EXPECT_EQ(yeast.GetString(F_Y_AMOUNT_IS_WEIGHT), wxT("FALSE"));
}

TEST_F(QVYeastTest, ShowsItsNameAsTextInTheCard)
{
    yeast.SetString(F_Y_NAME, wxT("<b>x</b>"));
    const wxString card = QVYeast::HtmlView(&yeast, 0);
    EXPECT_NE(card.Find(wxT("<h4>&lt;b&gt;x&lt;/b&gt;</h4>")), wxNOT_FOUND) << card;
    EXPECT_NE(card.Find(QGetRes()->GetString(S_YEAST_TITLE_CULTURE)), wxNOT_FOUND) << card;
    for (bool html : {true, false})
    {
        const wxString text =
            ExpandReport(yeast, html ? wxT("Yeast.htm") : wxT("yeasttxt.txt"), html);
        EXPECT_EQ(text.Find(wxT('$')), wxNOT_FOUND) << text;
        EXPECT_NE(text.Find(html ? wxT("&lt;b&gt;x") : wxT("<b>x")), wxNOT_FOUND) << text;
    }
}
}  // namespace
