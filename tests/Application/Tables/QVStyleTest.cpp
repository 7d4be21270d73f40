// Tests of the style table: its stored layout, a new style's ranges, the range texts, the number
// with its letter, the icon by colour or swatch, the BeerXML mapping with its hook, the fixtures'
// styles and the card.
#include "QVResIds.h"
#include "Tables/QVStyle.h"
#include "TablesTestWorld.h"
#include "VLocale.h"

namespace
{
class QVStyleTest : public OneRecordTest<RT_STYLE, &QVStyle::InitStyleSchema>
{
protected:
    QData& style = record;
};

TEST_F(QVStyleTest, KeepsItsFrozenLayout)
{
    ExpectFrozenLayout(db, RT_STYLE, wxT("Style.txt"));
}

// The defaults the style form starts from.
TEST_F(QVStyleTest, StartsWithTheDefaultRanges)
{
    const std::pair<int, double> defaults[] = {
        {F_S_OG_MIN, 1.035}, {F_S_OG_MAX, 1.055}, {F_S_FG_MIN, 1.008}, {F_S_FG_MAX, 1.015},
        {F_S_IBU_MIN, 10},   {F_S_IBU_MAX, 30},   {F_S_CARB_MIN, 2.2}, {F_S_CARB_MAX, 2.8},
        {F_S_COLOR_MIN, 2},  {F_S_COLOR_MAX, 10}, {F_S_ABV_MIN, 2},    {F_S_ABV_MAX, 5}};
    for (const auto& d : defaults)
        EXPECT_DOUBLE_EQ(style.GetDouble(d.first), d.second) << d.first;
    EXPECT_EQ(style.GetInt(F_S_TYPE), 0);
    EXPECT_EQ(style.GetInt(F_S_LETTER), 0);
    EXPECT_EQ(style.GetInt(F_S_GLASS), -1);
    EXPECT_EQ(style.GetName(), QGetRes()->GetString(S_STYLE_DEFAULT_NAME));
    // Ranges in display units, the label of the minimum's unit after them.
    EXPECT_EQ(Text(F_S_OG_RANGE), wxT("1.035-1.055 SG"));
    EXPECT_EQ(Text(F_S_IBU_RANGE), wxT("10.0-30.0 "));
    EXPECT_EQ(Text(F_S_ABV_RANGE), wxT("2.00-5.00 %"));
    // A gravity typed with its unit is kept as it is.
    EXPECT_TRUE(style.SetField(F_S_OG_MIN, wxT("1.028 SG"), 0));
    EXPECT_NEAR(style.GetDouble(F_S_OG_MIN), 1.028, 1e-9);
}

// Number 5 with letter B: " 5B"; 10 with the letter "1": "10.1"; 4 with the blank letter.
TEST_F(QVStyleTest, WritesTheNumberWithItsLetter)
{
    struct Case
    {
        const wchar_t* number;
        int letter;
        const wchar_t* text;
    };
    const Case cases[] = {{L"5", 2, L" 5B"},
                          {L"10", 28, L"10.1"},
                          {L"4", 0, L" 4 "},
                          {L"12", 30, L"12.3"},
                          {L"", 1, L"A"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        style.SetString(F_S_CAT_NUMBER, c.number);
        style.SetInt(F_S_LETTER, c.letter);
        EXPECT_EQ(Text(F_S_DISPLAY_CAT_NUM), wxString(c.text));
    }
}

// The icon of a beer is 9770 plus half its mean colour (capped at 30); of a wine its swatch.
TEST_F(QVStyleTest, ChoosesItsIcon)
{
    struct Case
    {
        double low, high;
        int glass, icon;
    };
    const Case cases[] = {{30, 40, -1, 9785}, {2, 10, -1, 9773},    {0, 0, -1, 9770},
                          {-5, -3, -1, 9770}, {10, 10, 1700, 9769}, {10, 10, 0, 9752},
                          {10, 10, 250, 9754}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.low << "-" << c.high << " glass " << c.glass);
        style.SetDouble(F_S_COLOR_MIN, c.low);
        style.SetDouble(F_S_COLOR_MAX, c.high);
        style.SetInt(F_S_GLASS, c.glass);
        EXPECT_EQ(QVStyle::StyleIconFunc(style), c.icon);
    }
}

// TYPE in any case sets the type; a word of no style type leaves it. The hook takes 26 off the
// letter of the three BJCP guides that wrote digits past Z.
TEST_F(QVStyleTest, ReadsTypesAndMendsOldLetters)
{
    const wxString xml =
        wxT("<STYLES><STYLE><NAME>Helles</NAME><TYPE>LAGER</TYPE><VERSION>1</VERSION>"
            "<STYLE_GUIDE>BJCP 2004</STYLE_GUIDE><STYLE_LETTER>1</STYLE_LETTER></STYLE>"
            "<STYLE><NAME>Port</NAME><TYPE>Wine</TYPE><STYLE_GUIDE>Own</STYLE_GUIDE>"
            "<STYLE_LETTER>1</STYLE_LETTER></STYLE></STYLES>");
    int i = 0;
    EXPECT_EQ(ReadText(db, RT_STYLE, xml, wxT("STYLE"),
                       [&](QData& s)
                       {
                           if (i++ == 0)
                           {
                               EXPECT_EQ(s.GetName(), wxT("Helles"));
                               EXPECT_EQ(s.GetInt(F_S_TYPE), QVStyle::LAGER);
                               EXPECT_EQ(s.GetInt(F_S_LETTER), 2);  // 28 ("1") less 26: B
                               return;
                           }
                           EXPECT_EQ(s.GetInt(F_S_TYPE), QVStyle::ALE);
                           EXPECT_EQ(s.GetInt(F_S_LETTER), 28);
                       }),
              2);
    for (const wchar_t* guide : {L"BJCP 2008", L"BJCP 1999", L"BJCP 2004", L"BJCP 2015"})
    {
        style.SetString(F_S_GUIDE, guide);
        style.SetInt(F_S_LETTER, 28);
        QVStyle::ImportStyleHook(style);
        EXPECT_EQ(style.GetInt(F_S_LETTER), wxString(guide) == wxT("BJCP 2015") ? 28 : 2) << guide;
    }
}

// Every STYLE of the shared fixtures; London Pride's is Best Bitter, 11 B, 1.040 to 1.048.
TEST_F(QVStyleTest, ReadsTheStylesOfEveryFixture)
{
    bool bitter = false;
    const int read = ReadFixtures(db, RT_STYLE, wxT("STYLE"),
                                  [&](QData& s)
                                  {
                                      EXPECT_FALSE(s.GetName().empty());
                                      if (s.GetName() != wxT("Best Bitter"))
                                          return;
                                      bitter = true;
                                      EXPECT_EQ(s.GetString(F_S_CAT_NUMBER), wxT("11"));
                                      EXPECT_EQ(s.GetInt(F_S_LETTER), 2);
                                      EXPECT_EQ(s.GetString(F_S_CATEGORY), wxT("British Bitter"));
                                      EXPECT_EQ(s.GetString(F_S_GUIDE), wxT("BJCP"));
                                      EXPECT_DOUBLE_EQ(s.GetDouble(F_S_OG_MIN), 1.04);
                                      EXPECT_DOUBLE_EQ(s.GetDouble(F_S_OG_MAX), 1.048);
                                      EXPECT_DOUBLE_EQ(s.GetDouble(F_S_IBU_MAX), 40);
                                      EXPECT_DOUBLE_EQ(s.GetDouble(F_S_COLOR_MAX), 16);
                                      EXPECT_DOUBLE_EQ(s.GetDouble(F_S_ABV_MIN), 3.8);
                                  });
    // Four of the five fixtures hold a style (CoffeeStout, Londonpride, OatmealStout, SimcoeIPA).
    EXPECT_EQ(read, 4);
    EXPECT_TRUE(bitter);
}

TEST_F(QVStyleTest, ShowsItsNameAsTextInTheCard)
{
    style.SetString(F_S_NAME, wxT("<b>x</b>"));
    style.SetString(F_S_EXAMPLES, wxT("Fuller's"));
    const wxString card = QVStyle::HtmlView(&style, 0);
    EXPECT_NE(card.Find(wxT("<h4>&lt;b&gt;x&lt;/b&gt;</h4>")), wxNOT_FOUND) << card;
    EXPECT_NE(card.Find(QGetRes()->GetString(S_STYLE_TITLE_EXAMPLES)), wxNOT_FOUND) << card;
    EXPECT_TRUE(card.EndsWith(wxT("</div><p />"))) << card;
    for (bool html : {true, false})
    {
        const wxString text =
            ExpandReport(style, html ? wxT("Style.htm") : wxT("styletxt.txt"), html);
        EXPECT_EQ(text.Find(wxT('$')), wxNOT_FOUND) << text;
        EXPECT_NE(text.Find(html ? wxT("&lt;b&gt;x") : wxT("<b>x")), wxNOT_FOUND) << text;
    }
}
}  // namespace
