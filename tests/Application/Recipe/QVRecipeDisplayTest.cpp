// The recipe fields that are only shown: contact data and report scale from the settings, the
// list tooltip, the glass picture, the bitterness formula's name and the cloud share state.
#include "QOpts.h"
#include "QResource.h"
#include "RecipeTestWorld.h"

#include <gtest/gtest.h>

namespace
{
class QVRecipeDisplayTest : public QVRecipeTest
{
protected:
    void TearDown() override
    {
        QVRecipe::BeerGlassFileHook.Set(nullptr);
        QVRecipe::WineGlassFileHook.Set(nullptr);
        QVRecipeTest::TearDown();
    }
};

// A picture reference that says what it was asked for.
bool BeerGlass(double srm, wxString& reference)
{
    reference = wxString::Format(wxT("beer %.1f"), srm);
    return true;
}

bool WineGlass(int swatch, wxString& reference)
{
    reference = wxString::Format(wxT("wine %d"), swatch);
    return true;
}

TEST_F(QVRecipeDisplayTest, ContactFieldsAndScaleComeFromTheSettings)
{
    const std::pair<int, int> texts[] = {{F_OPT_CLUB, O_BREWER_CLUB},
                                         {F_OPT_ADDRESS, O_BREWER_ADDRESS},
                                         {F_OPT_PHONE, O_BREWER_PHONE},
                                         {F_OPT_EMAIL, O_BREWER_EMAIL}};
    for (const auto& t : texts)
    {
        EXPECT_EQ(Text(t.first), wxString()) << t.first;
        const wxString value = wxString::Format(wxT("value of %d"), t.second);
        opts.SetString(t.second, value);
        EXPECT_EQ(Text(t.first), value) << t.first;
    }
    EXPECT_EQ(recipe.GetInt(F_R_PRINT_SCALE), 100);  // the shipped default
    opts.SetInt(O_PRINT_SCALE, 85);
    EXPECT_EQ(recipe.GetInt(F_R_PRINT_SCALE), 85);
}

// The formula's name: 1 Rager, 2 Garetz, every other setting Tinseth.
TEST_F(QVRecipeDisplayTest, NamesTheBitternessFormula)
{
    const std::pair<int, const wchar_t*> cases[] = {
        {0, L"Tinseth"}, {1, L"Rager"}, {2, L"Garetz"}, {5, L"Tinseth"}, {-1, L"Tinseth"}};
    for (const auto& c : cases)
    {
        opts.SetInt(O_HOP_MODEL, c.first);
        EXPECT_EQ(Text(F_R_IBU_METHOD), c.second) << c.first;
    }
}

// The first line names the recipe and its type; taste notes follow, wrapped at 50 characters
// and cut after four line breaks.
TEST_F(QVRecipeDisplayTest, TooltipNamesTheRecipeAndItsNotes)
{
    recipe.SetString(F_RECIPE_NAME, wxT("Porch Pale"));
    recipe.SetInt(F_R_TYPE, 2);
    wxString type;
    recipe.GetField(F_R_TYPE, type, 0);
    ASSERT_FALSE(type.empty());
    EXPECT_EQ(Text(F_TIP_TEXT), wxT("Porch Pale (") + type + wxT(")\n"));

    const wxString word = wxT("biscuit ");  // 8 characters: six to a line
    wxString notes;
    for (int i = 0; i < 40; ++i)
        notes += word;
    recipe.SetString(F_R_TASTE_NOTES, notes);
    const wxString tip = Text(F_TIP_TEXT);
    EXPECT_TRUE(tip.StartsWith(wxT("Porch Pale (") + type + wxT(")\n"))) << tip;
    const wxArrayString lines = wxSplit(tip, '\n');
    // The title, four wrapped lines and the fragment the wrapping leaves after its fourth break.
    ASSERT_EQ(lines.size(), 6u) << tip;
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_LE(lines[i].length(), 50u) << lines[i];
    EXPECT_LT(tip.length(), notes.length());
}

// Beer glasses by colour; a chosen swatch (wines, meads) picks its own; nothing while the
// document's pictures are not there.
TEST_F(QVRecipeDisplayTest, GlassPictureOfColourOrSwatch)
{
    EXPECT_EQ(Text(F_R_GLASS), wxString());
    QVRecipe::BeerGlassFileHook.Set(&BeerGlass);
    QVRecipe::WineGlassFileHook.Set(&WineGlass);
    recipe.SetInt(F_R_GLASS_SWATCH, -1);
    EXPECT_EQ(Text(F_R_GLASS), wxString::Format(wxT("beer %.1f"), recipe.GetDouble(F_R_EST_COLOR)));
    recipe.SetInt(F_R_GLASS_SWATCH, 1700);
    EXPECT_EQ(Text(F_R_GLASS), wxT("wine 1700"));
    recipe.SetInt(F_R_GLASS_SWATCH, 0);
    EXPECT_EQ(Text(F_R_GLASS), wxT("wine 0"));
}

// A recipe only kept here is private whatever its sharing flags say.
TEST_F(QVRecipeDisplayTest, ShareStateOfALocalRecipeIsPrivate)
{
    const int cases[][4] = {// cloud id, private, shared by link, text
                            {0, 0, 0, S_SHARE_PRIVATE}, {0, 0, 1, S_SHARE_PRIVATE},
                            {0, 1, 1, S_SHARE_PRIVATE}, {7, 0, 1, S_SHARE_PUBLIC},
                            {7, 1, 1, S_SHARE_SHARED},  {7, 1, 0, S_SHARE_PRIVATE}};
    for (const auto& c : cases)
    {
        recipe.SetInt(F_CLOUDID, c[0]);
        recipe.SetInt(F_R_PRIVATE, c[1]);
        recipe.SetInt(F_R_ISFOLDER, c[2]);
        EXPECT_EQ(Text(F_R_F_C_SHARE_STATE), QGetRes()->GetString(c[3]))
            << c[0] << " " << c[1] << " " << c[2];
    }
}

// The report flags follow the recipe type: the mash of partial mash and all grain, the strength
// of a mead, the sweetness of cider, mead and wine, the carbonation (still, petillant or
// sparkling) of cider and mead only (a beer's follows from its style, a wine's from its category).
TEST_F(QVRecipeDisplayTest, ReportFlagsFollowTheRecipeType)
{
    const struct
    {
        int type;
        int mash, mead, sweetness, carbonation;
    } cases[] = {{0, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {2, 1, 0, 0, 0}, {3, 0, 0, 1, 1},
                 {4, 0, 1, 1, 1}, {5, 0, 0, 1, 0}, {6, 0, 0, 0, 0}, {7, 0, 0, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        recipe.SetInt(F_R_TYPE, c.type);
        EXPECT_EQ(recipe.GetInt(F_R_HAS_MASH), c.mash);
        EXPECT_EQ(recipe.GetInt(F_R_IS_MEAD), c.mead);
        EXPECT_EQ(recipe.GetInt(F_R_HAS_SWEETNESS), c.sweetness);
        EXPECT_EQ(recipe.GetInt(F_R_HAS_CARB_LEVEL), c.carbonation);
    }
}

// A flag is 1 when its field holds something: a text of more than blanks, a number not 0.
TEST_F(QVRecipeDisplayTest, ReportFlagsSayWhetherAValueIsThere)
{
    const struct
    {
        const wchar_t* brewer;
        double boilMinutes;
        int brewerFlag, boilFlag;
    } cases[] = {{L"", 0, 0, 0}, {L"   ", 0.00001, 0, 0}, {L"Ann", 60, 1, 1}, {L" x ", 0.5, 1, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString(c.brewer).utf8_string());
        recipe.SetString(F_R_BREWER, c.brewer);
        recipe.SetDouble(F_R_BOIL_TIME, c.boilMinutes);
        EXPECT_EQ(recipe.GetInt(F_R_HAS_BREWER), c.brewerFlag);
        EXPECT_EQ(recipe.GetInt(F_R_HAS_BOIL), c.boilFlag);
    }
    // Stages of the aging profile: the type counts the stages after the first.
    const int stages[][3] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 1}};
    for (const auto& s : stages)
    {
        SCOPED_TRACE(s[0]);
        recipe.SetInt(F_R_FERMENTATION_TYPE, s[0]);
        EXPECT_EQ(recipe.GetInt(F_R_HAS_TERTIARY), s[1]);
        EXPECT_EQ(recipe.GetInt(F_R_HAS_BULK_AGE), s[2]);
    }
    EXPECT_EQ(recipe.GetInt(F_R_HAS_INGREDIENTS), 0);
    AddIngredient(recipe, RT_HOPS, F_H_NAME, wxT("Saaz"));
    EXPECT_EQ(recipe.GetInt(F_R_HAS_INGREDIENTS), 1);
}

// A recipe has a style once its style is named: the blank style of a new recipe, under the
// default name "Style", is none.
TEST_F(QVRecipeDisplayTest, TheBlankStyleOfANewRecipeIsNoStyle)
{
    const struct
    {
        const wchar_t* name;
        int flag;
    } cases[] = {{L"Style", 0}, {L"", 0}, {L"  ", 0}, {L"Dry Stout", 1}, {L"Style Ale", 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString(c.name).utf8_string());
        recipe.SetString(F_R_STYLE_NAME, c.name);
        EXPECT_EQ(recipe.GetInt(F_R_HAS_STYLE), c.flag);
    }
}
}  // namespace
