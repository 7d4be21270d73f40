// Tests of the water table: its stored layout, a new profile, the values computed from the ions
// (alkalinity, hardness, residual alkalinity, the balance bands of the sulfate-to-chloride ratio,
// the colour range), salts present, costs, the fixtures' waters and the card.
#include "QVResIds.h"
#include "Tables/QVWater.h"
#include "TablesTestWorld.h"
#include "VLocale.h"
#include "VUnits.h"

namespace
{
class QVWaterTest : public OneRecordTest<RT_WATER, &QVWater::InitWaterSchema>
{
protected:
    QData& water = record;
};

TEST_F(QVWaterTest, KeepsItsFrozenLayout)
{
    ExpectFrozenLayout(db, RT_WATER, wxT("Water.txt"));
}

// pH 7, no price until the brewer gives one (it was one currency unit a gallon, which tap water
// put on every shopping list), no ions: RA 0, no chloride and so no ratio and no balance, and a
// range of 5.2 to 122.4/12.2 = 10.03 SRM shown without decimals.
TEST_F(QVWaterTest, StartsAsANeutralProfile)
{
    EXPECT_DOUBLE_EQ(water.GetDouble(F_W_PH), 7);
    EXPECT_DOUBLE_EQ(water.GetDouble(F_W_PRICE), 0);
    water.SetDouble(F_W_AMOUNT, 1152);  // 9 gallons
    EXPECT_DOUBLE_EQ(water.GetDouble(F_COST), 0);
    EXPECT_EQ(water.GetName(), QGetRes()->GetString(S_WATER_DEFAULT_NAME));
    EXPECT_DOUBLE_EQ(water.GetDouble(F_W_RA), 0);
    EXPECT_DOUBLE_EQ(water.GetDouble(F_W_RATIO), 0);
    EXPECT_EQ(Text(F_W_RATIO), wxT("no chloride"));
    EXPECT_EQ(Text(F_W_BALANCE), wxT(""));
    EXPECT_EQ(Text(F_W_COLOR_RANGE), wxT("5-10 SRM"));
    EXPECT_EQ(water.GetInt(F_W_HAS_ADDITIONS), 0);
}

// Bicarbonate 61 ppm is 50 ppm as CaCO3; Ca 14/1.4 + Mg 17/1.7 = 20; RA = 50 - 20 = 30.
TEST_F(QVWaterTest, WorksOutAlkalinityHardnessAndRa)
{
    water.SetDouble(F_W_BICARBONATE, 61);
    EXPECT_DOUBLE_EQ(water.GetDouble(F_W_ALKALINITY), 50);
    water.SetDouble(F_W_CALCIUM, 14);
    water.SetDouble(F_W_MAGNESIUM, 17);
    EXPECT_DOUBLE_EQ(water.GetDouble(F_W_HARDNESS), 20);
    EXPECT_DOUBLE_EQ(water.GetDouble(F_W_RA), 30);
    // RA -200: 5.2 - 16.4 and (122.4 - 200) / 12.2 are both below 0.
    water.SetDouble(F_W_BICARBONATE, 0);
    water.SetDouble(F_W_CALCIUM, 280);
    water.SetDouble(F_W_MAGNESIUM, 0);
    EXPECT_DOUBLE_EQ(water.GetDouble(F_W_RA), -200);
    EXPECT_EQ(Text(F_W_COLOR_RANGE), wxT("0-0 SRM"));
}

// The lower end of a band belongs to it: 0.4, 2.01 and 6.01 open the next band; 18 is the last
// in range, 18.0001 out of it. Without chloride there is no ratio: it shows "no chloride" and no
// balance where it showed 100 / 0.01 = 10000.0 and "Out of range"; stored texts keep the number.
TEST_F(QVWaterTest, NamesTheBalanceOfTheRatio)
{
    struct Case
    {
        double sulfate, chloride;
        int text;
    };
    const Case cases[] = {{0.4, 1, S_WATER_BAL_VERY_MALTY},
                          {0.39, 1, S_WATER_BAL_TOO_MALTY},
                          {0.7, 1, S_WATER_BAL_MALTY},
                          {1, 1, S_WATER_BAL_BALANCED},
                          {2, 1, S_WATER_BAL_LITTLE_BITTER},
                          {2.01, 1, S_WATER_BAL_BITTER},
                          {6.01, 1, S_WATER_BAL_VERY_BITTER},
                          {8.01, 1, S_WATER_BAL_TOO_BITTER},
                          {18, 1, S_WATER_BAL_TOO_BITTER},
                          {18.0001, 1, S_WATER_BAL_OUT},
                          {-1, 1, S_WATER_BAL_OUT}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.sulfate << "/" << c.chloride);
        water.SetDouble(F_W_SULFATE, c.sulfate);
        water.SetDouble(F_W_CHLORIDE, c.chloride);
        EXPECT_EQ(Text(F_W_BALANCE), QGetRes()->GetString(c.text));
    }
    const struct
    {
        double sulfate, chloride;
        const wchar_t* ratio;  // as shown
        const wchar_t* balance;
    } none[] = {{100, 0, L"no chloride", L""},
                {0, 0, L"no chloride", L""},
                {100, 0.00005, L"no chloride", L""},  // below the program's zero
                {100, 10, L"10.0", L"Too bitter"}};
    for (const auto& c : none)
    {
        SCOPED_TRACE(testing::Message() << c.sulfate << "/" << c.chloride);
        water.SetDouble(F_W_SULFATE, c.sulfate);
        water.SetDouble(F_W_CHLORIDE, c.chloride);
        EXPECT_EQ(Text(F_W_RATIO), c.ratio);
        EXPECT_EQ(Text(F_W_BALANCE), c.balance);
    }
    water.SetDouble(F_W_CHLORIDE, 0);
    EXPECT_DOUBLE_EQ(water.GetDouble(F_W_RATIO), 0);
    wxString stored;
    water.GetField(F_W_RATIO, stored, QV_TEXT_STORAGE);
    EXPECT_EQ(QToDouble(stored), 0);
}

// Salts under 0.0001 oz count as none; costs are the price times the amount or the stock.
TEST_F(QVWaterTest, TellsSaltsAndCosts)
{
    for (int salt : {F_W_GYPSUM, F_W_SALT, F_W_EPSOM, F_W_CACL, F_W_SODA, F_W_CHALK})
        water.SetDouble(salt, 0.00009);
    EXPECT_EQ(water.GetInt(F_W_HAS_ADDITIONS), 0);
    water.SetDouble(F_W_CHALK, 0.0001);
    EXPECT_EQ(water.GetInt(F_W_HAS_ADDITIONS), 1);
    water.SetDouble(F_W_AMOUNT, 640);  // 5 gallons
    water.SetDouble(F_W_INVENTORY, 1280);
    EXPECT_DOUBLE_EQ(water.GetDouble(F_COST), 0);  // not priced
    water.SetDouble(F_W_PRICE, 1.0 / 128);         // one currency unit a gallon
    EXPECT_DOUBLE_EQ(water.GetDouble(F_COST), 5);
    EXPECT_DOUBLE_EQ(water.GetDouble(F_INV_COST), 10);
    EXPECT_EQ(water.GetInt(F_PHASE), 2000);
}

// The one WATER of the fixtures (SimcoeIPA.xml) keeps its name and its amount of 18.81 litres.
TEST_F(QVWaterTest, ReadsTheWatersOfEveryFixture)
{
    int read = ReadFixtures(db, RT_WATER, wxT("WATER"),
                            [](QData& w)
                            {
                                EXPECT_EQ(w.GetName(), wxT("Water"));
                                EXPECT_NEAR(QConvertUnits(w.GetDouble(F_W_AMOUNT), QU_FL_OZ, QU_L),
                                            18.8134965466, 1e-6);
                            });
    EXPECT_EQ(read, 1);
    const wxString xml =
        wxT("<WATERS><WATER><NAME>Burton</NAME><CALCIUM>295</CALCIUM><BICARBONATE>300"
            "</BICARBONATE><SULFATE>725</SULFATE><CHLORIDE>25</CHLORIDE><SODIUM>55</SODIUM>"
            "<MAGNESIUM>45</MAGNESIUM><PH>8</PH><NOTES>Hard</NOTES></WATER></WATERS>");
    read = ReadText(db, RT_WATER, xml, wxT("WATER"),
                    [](QData& w)
                    {
                        EXPECT_DOUBLE_EQ(w.GetDouble(F_W_CALCIUM), 295);
                        EXPECT_DOUBLE_EQ(w.GetDouble(F_W_BICARBONATE), 300);
                        EXPECT_DOUBLE_EQ(w.GetDouble(F_W_SULFATE), 725);
                        EXPECT_DOUBLE_EQ(w.GetDouble(F_W_MAGNESIUM), 45);
                        EXPECT_DOUBLE_EQ(w.GetDouble(F_W_PH), 8);
                        EXPECT_EQ(w.GetString(F_W_NOTES), wxT("Hard"));
                    });
    EXPECT_EQ(read, 1);
}

TEST_F(QVWaterTest, ShowsItsNameAsTextInTheCard)
{
    water.SetString(F_W_NAME, wxT("<b>x</b>"));
    const wxString card = QVWater::HtmlView(&water, 0);
    EXPECT_NE(card.Find(wxT("<h4>&lt;b&gt;x&lt;/b&gt;</h4>")), wxNOT_FOUND) << card;
    EXPECT_NE(card.Find(QGetRes()->GetString(S_WATER_TITLE_IONS)), wxNOT_FOUND) << card;
    for (bool html : {true, false})
    {
        const wxString text =
            ExpandReport(water, html ? wxT("Water.htm") : wxT("watertxt.txt"), html);
        EXPECT_EQ(text.Find(wxT('$')), wxNOT_FOUND) << text;
        EXPECT_NE(text.Find(html ? wxT("&lt;b&gt;x") : wxT("<b>x")), wxNOT_FOUND) << text;
    }
}
}  // namespace
