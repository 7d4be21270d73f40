// Tests of the conversion's grain searches: the fixed substitutes, exact-name lookups in the
// Grain table, the colour grain of an extract, equal-gravity substitutes of must-mash grains, and
// the merging and dropping of fermentables.
#include "Formulas/QuillVane4.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Recipe/QVRecipe.h"
#include "RecipeConvertWorld.h"
#include "Tables/QVGrain.h"

#include <vector>

// Calls the static searches and clean-up steps of QVRecipe one at a time, mostly on fermentables
// made by hand, and checks the records they return or change. AddStock fills the Grain table that
// the searches read, Loose makes records outside any list, and AddRecipeGrain puts items into the
// recipe itself. A search hands back a record id, with 0 for nothing found. New records and copies
// belong to the caller, so the tests put their ids into loose for the fixture to free. Expected
// weights follow from gravity points, which depend on the efficiency passed in or set on the
// recipe beforehand.
class QVRecipeConvertGrainsTest : public QVRecipeConvertTestBase
{
};

// ---- The fixed substitutes ----------------------------------------------------------------------

TEST_F(QVRecipeConvertGrainsTest, SubstituteTableHoldsItsPairsInOrderAndEndsEmpty)
{
    // The table carries no length: an entry whose grain name starts with a zero character ends it.
    // With 79 pairs at indexes 0 to 78, the loop stops at index 79, and the check after it shows
    // that the end entry has no substitute either.
    int count = 0;
    while (QVRecipe::MashSubstitutes[count].grain[0] != 0)
        ++count;
    EXPECT_EQ(count, 79);
    EXPECT_EQ(QVRecipe::MashSubstitutes[count].substitute[0], 0);
    // A sample from the start, the middle and the end of the published list (its numbers 1, 17,
    // 50, 73 and 79, counted from 1).
    const struct
    {
        int index;
        const wchar_t *grain, *substitute;
    } samples[] = {{0, L"Acid Malt", L"Pale Liquid Extract"},
                   {16, L"Munich Malt", L"Amber Liquid Extract"},
                   {49, L"Melanoidin (Weyermann)", L"Carared"},
                   {72, L"Munich, Organic (Rhoen)", L"Pilsner Liquid Extract"},
                   {78, L"Wheat Malt, Malt Craft (Joe White)", L"Wheat Liquid Extract"}};
    for (const auto& s : samples)
    {
        SCOPED_TRACE(s.index);
        // Wrapping the table's text in a wxString makes the comparison one of characters; two
        // plain wide strings would be compared by address.
        EXPECT_EQ(wxString(QVRecipe::MashSubstitutes[s.index].grain), s.grain);
        EXPECT_EQ(wxString(QVRecipe::MashSubstitutes[s.index].substitute), s.substitute);
    }
}

// ---- Exact lookups ------------------------------------------------------------------------------

// The installation's Grain table holds every fermentable the conversion looks up by name, and
// each substitute can be steeped.
TEST_F(QVRecipeConvertGrainsTest, SeedHoldsEveryNameTheConversionLooksFor)
{
    // The seed goes into a database of its own, so the fixture's stock can't supply a name that
    // the installed table lacks. The record types have to be declared before the seed is loaded
    // and before a recipe is created in it.
    QVTempDir data;
    QDb seeded;
    DeclareAllRecipeTypes(seeded);
    ASSERT_TRUE(LoadSeed(seeded, data, RT_GRAIN).IsValid());
    // FindExactGrain gets its table through the database of the recipe it is given, so an
    // otherwise blank recipe in the seeded database is enough to search the seed.
    QData brew(&seeded, seeded.New(RT_RECIPE));
    std::vector<const wchar_t*> substitutes = {L"Pale Liquid Extract", L"Wheat Liquid Extract",
                                               L"Amber Liquid Extract", L"Pilsner Liquid Extract"};
    // The substitutes are added straight from the fixed table, so a pair added there later is
    // checked here without changing the test. Names that occur more than once are just looked up
    // again.
    for (int i = 0; QVRecipe::MashSubstitutes[i].grain[0] != 0; ++i)
        substitutes.push_back(QVRecipe::MashSubstitutes[i].substitute);
    for (const wchar_t* name : substitutes)
    {
        SCOPED_TRACE(wxString(name).ToStdString());
        const int found = QVRecipe::FindExactGrain(brew, name);
        // This must stop the test on failure, because the next line opens the record by the id
        // found, and 0 is no record.
        ASSERT_NE(found, 0);
        EXPECT_EQ(QData(&seeded, found).GetInt(F_G_RECOMMEND_MASH), 0);
    }
    // The wheat malt of an extract's wheat share, and the acid malt the table replaces.
    for (const wchar_t* name : {L"Wheat Malt, Ger", L"Acid Malt"})
    {
        SCOPED_TRACE(wxString(name).ToStdString());
        const int found = QVRecipe::FindExactGrain(brew, name);
        ASSERT_NE(found, 0);
        EXPECT_EQ(QData(&seeded, found).GetInt(F_G_TYPE), QVGrain::GRAIN);
    }
    // This recipe was made outside the fixture, so the test frees it itself.
    brew.Free();
}

TEST_F(QVRecipeConvertGrainsTest, FindExactGrainMatchesEveryCharacter)
{
    EXPECT_EQ(QVRecipe::FindExactGrain(recipe, L"Munich Malt"), 0);  // no Grain table yet
    // The near misses are stocked ahead of the exact name. A search that ignored case or squeezed
    // spaces would meet one of them first and return the wrong id.
    const int lower = AddStock(wxT("munich malt"), QVGrain::GRAIN, 9, 80).GetId();
    const int spaced = AddStock(wxT("Munich  Malt"), QVGrain::GRAIN, 9, 80).GetId();
    const int first = AddStock(wxT("Munich Malt"), QVGrain::GRAIN, 9, 80).GetId();
    // A second record with the same name but another colour: the expected id is that of the
    // earlier one, so among duplicates the first in the table wins.
    AddStock(wxT("Munich Malt"), QVGrain::GRAIN, 10, 80);
    // Besides the three stocked spellings, a trailing space, capitals and a mere beginning of the
    // name must each find nothing.
    const struct
    {
        const wchar_t* name;
        int expected;
    } cases[] = {{L"Munich Malt", first}, {L"munich malt", lower}, {L"Munich  Malt", spaced},
                 {L"Munich Malt ", 0},    {L"MUNICH MALT", 0},     {L"Munich", 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QVRecipe::FindExactGrain(recipe, c.name), c.expected);
    }
}

// ---- Colour grains ------------------------------------------------------------------------------

TEST_F(QVRecipeConvertGrainsTest, DarkExtractTakesTheFirstCaramelAboveThreeTimesItsColour)
{
    // The 60L is also above the target of 3 x 10 = 30 and is stocked ahead of the 40L, yet the 40L
    // is expected. The candidates are therefore taken in order of colour, not in the order they
    // were stocked.
    AddStock(wxT("Caramel/Crystal Malt - 60L"), QVGrain::GRAIN, 60, 74);
    AddStock(wxT("Caramel/Crystal Malt - 30L"), QVGrain::GRAIN, 30, 75);  // not above 30
    const int forty = AddStock(wxT("Caramel/Crystal Malt - 40L"), QVGrain::GRAIN, 40, 74).GetId();
    AddStock(wxT("Pale Malt (2 Row) US"), QVGrain::GRAIN, 2, 79);
    QData extract = Loose(QVGrain::EXTRACT, 10), base = Loose(QVGrain::GRAIN, 2);
    // The size is noted before the search so that the checks at the end can show the copy was not
    // added to the Grain table.
    const int size = Stock().TGetSize();

    QData found(&db, QVRecipe::FindColorGrain(recipe, extract, base));
    ASSERT_TRUE(found.IsValid());
    loose.push_back(found.GetId());
    EXPECT_NE(found.GetId(), forty);  // a copy the caller owns, not the table's record
    EXPECT_EQ(found.GetString(F_G_NAME), wxT("Caramel/Crystal Malt - 40L"));
    EXPECT_EQ(found.GetDouble(F_G_COLOR), 40);
    EXPECT_EQ(Stock().TGetSize(), size);
    EXPECT_EQ(Stock().TIdToIndex(found.GetId()), -1);
}

TEST_F(QVRecipeConvertGrainsTest, WithoutADarkEnoughCaramelANewOneIsMade)
{
    // Dark enough, but neither named as a caramel malt.
    AddStock(wxT("Chocolate Malt"), QVGrain::GRAIN, 350, 60);
    // A pale malt of 400 SRM is far above each target below, so a search going by colour alone
    // would return it in place of making a caramel.
    AddStock(wxT("Pale Malt (2 Row) US"), QVGrain::GRAIN, 400, 79);
    // Target 3 x extract colour; a new caramel is 10 SRM below a target of 10, else the next
    // step of 20 above the target.
    const struct
    {
        // The extract is darker than the base in each case, which is what leads to a caramel.
        // Extract 10 gives target 30 and so 40; a target of exactly 40 moves on to 60, because the
        // caramel must be darker than the target; extract 3 gives 9 and so 10; extract 25 gives 75
        // and so 80.
        double extract, base, colour;
        const wchar_t* name;
    } cases[] = {{10, 2, 40, L"Caramel/Crystal - 40L"},
                 {40.0 / 3, 2, 60, L"Caramel/Crystal - 60L"},  // target 40 exactly
                 {3, 2, 10, L"Caramel/Crystal - 10L"},         // target 9
                 {25, 20, 80, L"Caramel/Crystal - 80L"}};      // target 75
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        QData extract = Loose(QVGrain::EXTRACT, c.extract), base = Loose(QVGrain::GRAIN, c.base);
        QData made(&db, QVRecipe::FindColorGrain(recipe, extract, base));
        ASSERT_TRUE(made.IsValid());
        loose.push_back(made.GetId());
        EXPECT_EQ(made.GetString(F_G_NAME), c.name);
        EXPECT_EQ(made.GetDouble(F_G_COLOR), c.colour);
        EXPECT_EQ(made.GetDouble(F_G_YIELD), 75);
        EXPECT_EQ(made.GetInt(F_G_TYPE), QVGrain::GRAIN);
        EXPECT_EQ(made.GetInt(F_G_RECOMMEND_MASH), 0);
        EXPECT_EQ(made.GetDouble(F_G_MAX_IN_BATCH), 20);
        EXPECT_EQ(made.GetDouble(F_G_PROTEIN), 13);
        EXPECT_EQ(made.GetInt(F_G_IN_RECIPE), 1);
        // The new grain comes without a weight. Sharing out the extract's gravity is left to the
        // caller, which must set the amount.
        EXPECT_EQ(made.GetDouble(F_G_AMOUNT), 0);
    }
}

TEST_F(QVRecipeConvertGrainsTest, PaleExtractTakesThePalestPaleMaltOrANewOne)
{
    // Extract and base have the same colour. The caramel search needs an extract darker than the
    // base, so an equal colour already takes the pale malt route.
    QData extract = Loose(QVGrain::EXTRACT, 2), base = Loose(QVGrain::GRAIN, 2);
    // Only caramels: a new pale malt.
    AddStock(wxT("Caramel/Crystal Malt - 10L"), QVGrain::GRAIN, 10, 75);
    // A stocked caramel doesn't count as a pale malt, even as the table's only record, so the
    // result is a new record with the default values checked below.
    QData made(&db, QVRecipe::FindColorGrain(recipe, extract, base));
    ASSERT_TRUE(made.IsValid());
    loose.push_back(made.GetId());
    EXPECT_EQ(made.GetString(F_G_NAME), wxT("Pale Malt"));
    EXPECT_EQ(made.GetDouble(F_G_COLOR), 3);
    EXPECT_EQ(made.GetDouble(F_G_YIELD), 79);
    EXPECT_EQ(made.GetDouble(F_G_DIASTATIC_POWER), 140);
    EXPECT_EQ(made.GetInt(F_G_RECOMMEND_MASH), 1);
    EXPECT_EQ(made.GetDouble(F_G_MAX_IN_BATCH), 100);

    // Sorted by colour, then name: "(" comes before ",".
    AddStock(wxT("Pale Malt (2 Row) UK"), QVGrain::GRAIN, 3, 78);
    // This malt ties with the US one at 2 SRM and is stocked before it, so the table's order would
    // choose it. Its yield of 82 against 79 also lets the check below tell which record was
    // copied.
    AddStock(wxT("Pale Malt, Maris Otter"), QVGrain::GRAIN, 2, 82);
    AddStock(wxT("Pale Malt (2 Row) US"), QVGrain::GRAIN, 2, 79);
    QData found(&db, QVRecipe::FindColorGrain(recipe, extract, base));
    ASSERT_TRUE(found.IsValid());
    loose.push_back(found.GetId());
    EXPECT_EQ(found.GetString(F_G_NAME), wxT("Pale Malt (2 Row) US"));
    EXPECT_EQ(found.GetDouble(F_G_YIELD), 79);
    // The Grain table keeps its own order.
    EXPECT_EQ(QData(&db, Stock().TGetItem(1)).GetString(F_G_NAME), wxT("Pale Malt (2 Row) UK"));
}

TEST_F(QVRecipeConvertGrainsTest, NoGrainTableGivesNoColourGrain)
{
    QData extract = Loose(QVGrain::EXTRACT, 10), base = Loose(QVGrain::GRAIN, 2);
    // Without a table even the new caramel is not made: the result is 0, and a caller has to be
    // ready for that.
    EXPECT_EQ(QVRecipe::FindColorGrain(recipe, extract, base), 0);
    // A Grain table without pale or caramel malts still gives one.
    AddStock(wxT("Chocolate Malt"), QVGrain::GRAIN, 350, 60);
    // The table's existence is what matters, not a fitting malt in it. The chocolate malt is
    // passed over, and the target of 30 leads to a new caramel as in the tests above.
    QData made(&db, QVRecipe::FindColorGrain(recipe, extract, base));
    loose.push_back(made.GetId());
    EXPECT_TRUE(made.IsValid());
}

// ---- Equal gravity ------------------------------------------------------------------------------

TEST_F(QVRecipeConvertGrainsTest, EquivalentWeightGivesTheSameGravity)
{
    // Gravity points (yield x amount, times efficiency / 100 for grain and adjunct), worked by
    // hand: 160 oz of 80 % 2-row at 75 % give 9600; 16 oz of sugar at 100 % give 1600.
    const struct
    {
        // The divisor is the substitute's yield, times efficiency / 100 if it is a grain or
        // adjunct. Sugar to adjunct gives 1600 / (80 x 0.5) = 40 oz, while honey ignores the
        // efficiency and gives 1600 / 80 = 20 oz. When either side has no gravity points to work
        // with, the original weight is carried over unchanged: 160 oz stays 160 oz.
        const char* what;
        int grainType;
        double ounces, grainYield;
        int substituteType;
        double substituteYield, efficiency, expected;
    } cases[] = {
        {"grain to extract", QVGrain::GRAIN, 160, 80, QVGrain::EXTRACT, 78, 75, 9600 / 78.0},
        {"grain to grain", QVGrain::GRAIN, 160, 80, QVGrain::GRAIN, 75, 75, 9600 / 56.25},
        {"sugar to extract", QVGrain::SUGAR, 16, 100, QVGrain::EXTRACT, 78, 75, 1600 / 78.0},
        {"sugar to adjunct", QVGrain::SUGAR, 16, 100, QVGrain::ADJUNCT, 80, 50, 1600 / 40.0},
        {"sugar to honey, no efficiency", QVGrain::SUGAR, 16, 100, QVGrain::HONEY, 80, 0, 20},
        {"substitute without yield", QVGrain::GRAIN, 160, 80, QVGrain::EXTRACT, 0, 75, 160},
        {"grain, no efficiency", QVGrain::GRAIN, 160, 80, QVGrain::EXTRACT, 78, 0, 160},
        {"to grain, no efficiency", QVGrain::SUGAR, 16, 100, QVGrain::GRAIN, 75, 0, 16},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        QData grain = Loose(c.grainType, 2);
        grain.SetDouble(F_G_AMOUNT, c.ounces);
        grain.SetDouble(F_G_YIELD, c.grainYield);
        QData substitute = Loose(c.substituteType, 2);
        substitute.SetDouble(F_G_YIELD, c.substituteYield);
        // An unlikely starting weight shows that the amount gets overwritten in the fallback cases
        // too, and isn't merely left as it was.
        substitute.SetDouble(F_G_AMOUNT, 999);
        // The substitute comes first and is the record changed; the grain comes last and gives the
        // gravity to match.
        QVRecipe::SetEquivWeight(substitute, c.efficiency, grain);
        EXPECT_NEAR(substitute.GetDouble(F_G_AMOUNT), c.expected, 1e-9);
        // Both mashed: the recipe's own gravity sum agrees wherever a yield and efficiency exist.
        if (c.substituteYield > 0 && c.efficiency > 0)
        {
            EXPECT_NEAR(QVGrain::GetOGPoints(substitute, c.efficiency),
                        QVGrain::GetOGPoints(grain, c.efficiency), 1e-9);
        }
    }
}

// ---- Substitutes of must-mash grains ------------------------------------------------------------

TEST_F(QVRecipeConvertGrainsTest, SubstituteComesFromTheGrainsOwnNameThenTheTable)
{
    // The efficiency is read from the recipe here, not passed as an argument, so it must be set
    // before the conversion for the 9600 points to come out.
    recipe.SetDouble(F_R_EFFICIENCY, 75);
    const int amber = AddStock(wxT("Amber Liquid Extract"), QVGrain::EXTRACT, 10, 78).GetId();
    AddStock(wxT("Pale Liquid Extract"), QVGrain::EXTRACT, 3, 78);
    const struct
    {
        const wchar_t* name;
        int type;
        bool mustMash;
        const wchar_t* own;
        const wchar_t* expected;  // empty: no substitute
    } cases[] = {
        {L"Munich Malt", QVGrain::GRAIN, true, L"", L"Amber Liquid Extract"},
        {L"Munich Malt", QVGrain::GRAIN, true, L"Pale Liquid Extract", L"Pale Liquid Extract"},
        // An own name missing from the Grain table falls back to the fixed table.
        {L"Munich Malt", QVGrain::GRAIN, true, L"Missing Extract", L"Amber Liquid Extract"},
        {L"House Malt", QVGrain::GRAIN, true, L"Pale Liquid Extract", L"Pale Liquid Extract"},
        {L"munich malt", QVGrain::GRAIN, true, L"", L""},    // lookups are exact
        {L"Munich Malt", QVGrain::GRAIN, false, L"", L""},   // steeps as it is
        {L"Munich Malt", QVGrain::ADJUNCT, true, L"", L""},  // only grains
        {L"Lager Malt", QVGrain::GRAIN, true, L"", L""},     // Pilsner extract not stocked
        {L"House Malt", QVGrain::GRAIN, true, L"", L""},     // in neither
    };
    for (const auto& c : cases)
    {
        // Several cases share a grain name, so the trace adds the grain's own substitute name to
        // tell them apart.
        SCOPED_TRACE(wxString(c.name) + wxT(" / ") + c.own);
        QData grain = Loose(c.type, 9);
        grain.SetString(F_G_NAME, c.name);
        grain.SetInt(F_G_RECOMMEND_MASH, c.mustMash ? 1 : 0);
        grain.SetString(F_G_EXTRACT_SUBSTITUTE, c.own);
        grain.SetDouble(F_G_YIELD, 80);
        grain.SetDouble(F_G_AMOUNT, 160);
        // No substitute comes back as id 0, and a QData on that id is not valid, which the next
        // check relies on.
        QData made(&db, QVRecipe::ConvertNonMashGrain(recipe, grain));
        if (!*c.expected)
        {
            EXPECT_FALSE(made.IsValid());
            continue;
        }
        ASSERT_TRUE(made.IsValid());
        loose.push_back(made.GetId());
        EXPECT_NE(made.GetId(), amber);
        EXPECT_EQ(made.GetString(F_G_NAME), c.expected);
        EXPECT_EQ(made.GetInt(F_G_TYPE), QVGrain::EXTRACT);
        // The copy is marked as not yet in a recipe, unlike a newly made colour grain, which
        // carries 1 in this field.
        EXPECT_EQ(made.GetInt(F_G_IN_RECIPE), 0);
        // 160 oz x 80 % x 75 % = 9600 points, from an extract of 78 %.
        EXPECT_NEAR(made.GetDouble(F_G_AMOUNT), 9600 / 78.0, 1e-9);
    }
}

TEST_F(QVRecipeConvertGrainsTest, ConvertingSteepsEverythingAndReplacesOrListsMustMashGrains)
{
    AddStock(wxT("Amber Liquid Extract"), QVGrain::EXTRACT, 10, 78);
    // With the option at 1 a must-mash grain is replaced where a substitute is stocked; with 0 it
    // stays and is listed in the message. Both rounds use the same four items, so the option alone
    // explains the difference.
    for (int option : {1, 0})
    {
        SCOPED_TRACE(option);
        QGetOpt()->SetInt(O_CONVERT_SUBSTITUTES, option);
        recipe.SetDouble(F_R_EFFICIENCY, 75);
        // The four items cover the outcomes: Munich Malt has a stocked substitute, Crystal 60 can
        // be steeped as it is, Mystery Malt must be mashed but has no substitute, and the sugar is
        // boiled and must keep that use.
        QData munich = AddRecipeGrain(wxT("Munich Malt"), QVGrain::GRAIN, 160, 9, 80, true);
        QData crystal = AddRecipeGrain(wxT("Crystal 60"), QVGrain::GRAIN, 16, 60, 74, false);
        QData mystery = AddRecipeGrain(wxT("Mystery Malt"), QVGrain::GRAIN, 32, 4, 80, true);
        QData boiled = AddRecipeGrain(wxT("Corn sugar"), QVGrain::SUGAR, 8, 0, 100, false);
        boiled.SetInt(F_G_USE, QVGrain::USE_BOIL);

        // The recorder has to exist before the conversion runs in order to catch the message.
        QVMessageRecorder messages;
        EXPECT_TRUE(QVRecipe::ConvertNonMashables(recipe));
        EXPECT_EQ(crystal.GetInt(F_G_USE), QVGrain::USE_STEEP);
        EXPECT_EQ(mystery.GetInt(F_G_USE), QVGrain::USE_STEEP);
        EXPECT_EQ(munich.GetInt(F_G_USE), QVGrain::USE_STEEP);
        EXPECT_EQ(boiled.GetInt(F_G_USE), QVGrain::USE_BOIL);
        // Both unconverted malts share a single message when the option is 0. The check must stop
        // the test on failure, because the text of the first message is read next.
        ASSERT_EQ(messages.Messages().size(), 1u);
        const wxString report = messages.Messages()[0].text;
        EXPECT_TRUE(report.Contains(wxT("Mystery Malt")));
        EXPECT_FALSE(report.Contains(wxT("Crystal 60")));
        if (option)
        {
            // The same item, now the extract, giving the grain's 9600 points.
            EXPECT_EQ(munich.GetString(F_G_NAME), wxT("Amber Liquid Extract"));
            EXPECT_NEAR(munich.GetDouble(F_G_AMOUNT), 9600 / 78.0, 1e-9);
            EXPECT_FALSE(report.Contains(wxT("Munich Malt")));
        }
        else
        {
            EXPECT_EQ(munich.GetString(F_G_NAME), wxT("Munich Malt"));
            EXPECT_EQ(munich.GetDouble(F_G_AMOUNT), 160);
            EXPECT_TRUE(report.Contains(wxT("Munich Malt")));
        }
        // A fresh list for the next round; the unlinked items are freed at the end.
        QData(&db, recipe.GetObject(F_R_INGREDIENTS)).TEmpty(true);
        // Emptying the list has left these four records without an owner, so their ids go to the
        // fixture. The Munich item is covered in both rounds, since the replacement is written
        // into the same record.
        for (QData item : {munich, crystal, mystery, boiled})
            loose.push_back(item.GetId());
    }
}

TEST_F(QVRecipeConvertGrainsTest, NothingToListShowsNoMessage)
{
    AddRecipeGrain(wxT("Crystal 60"), QVGrain::GRAIN, 16, 60, 74, false);
    QVMessageRecorder messages;
    // The result is true with nothing to report, just as it is in the test above with grains
    // listed, so it doesn't tell whether a grain stayed unconverted.
    EXPECT_TRUE(QVRecipe::ConvertNonMashables(recipe));
    EXPECT_TRUE(messages.Messages().empty());
}

// ---- Tidying after a conversion -----------------------------------------------------------------

TEST_F(QVRecipeConvertGrainsTest, CombineMergesSameNameColourAndTypeIntoTheFirst)
{
    // Three of the Pale items agree in name, colour and type and add up to 10 + 5 + 1 = 16 oz in
    // this first record. They need not be neighbours: other grains and a hop lie between them.
    QData first = AddRecipeGrain(wxT("Pale"), QVGrain::GRAIN, 10, 2, 80, true);
    AddRecipeGrain(wxT("Crystal"), QVGrain::GRAIN, 4, 60, 74, false);
    AddRecipeGrain(wxT("Pale"), QVGrain::GRAIN, 5, 2, 80, true);
    AddHop(HOP_USE_BOIL, 1);
    AddRecipeGrain(wxT("Pale"), QVGrain::GRAIN, 3, 2.0001, 80, true);  // other colour
    AddRecipeGrain(wxT("Pale"), QVGrain::ADJUNCT, 2, 2, 80, true);     // other type
    AddRecipeGrain(wxT("pale"), QVGrain::GRAIN, 7, 2, 80, true);       // other name
    AddRecipeGrain(wxT("Crystal"), QVGrain::GRAIN, 6, 60, 74, false);
    AddRecipeGrain(wxT("Pale"), QVGrain::GRAIN, 1, 2, 80, true);

    QVRecipe::CombineGrains(recipe);
    const std::vector<wxString> expected = {wxT("Pale"), wxT("Crystal"), wxT("Pale"), wxT("Pale"),
                                            wxT("pale")};
    EXPECT_EQ(FermentableNames(), expected);
    EXPECT_EQ(first.GetDouble(F_G_AMOUNT), 16);
    std::vector<QData> items;
    QVRecipe::ListedIngredients(recipe, items);
    ASSERT_EQ(items.size(), 6u);  // the hop stays
    // The two Crystal items, 4 and 6 oz, become 10 oz at the place of the earlier one, still ahead
    // of the hop.
    EXPECT_EQ(items[1].GetDouble(F_G_AMOUNT), 10);
    EXPECT_EQ(items[2].GetType(), RT_HOPS);
}

TEST_F(QVRecipeConvertGrainsTest, DeleteUnusedDropsWhatIsBelowATwoHundredthOfTheGrist)
{
    // 1000 oz in all: 2 oz is 0.2 % and stays, 1.9 oz (0.19 %) and nothing go.
    AddRecipeGrain(wxT("Base"), QVGrain::GRAIN, 796.1, 2, 80, true);
    AddRecipeGrain(wxT("Tiny"), QVGrain::GRAIN, 1.9, 300, 60, false);
    AddRecipeGrain(wxT("Just"), QVGrain::GRAIN, 2, 500, 60, false);
    AddHop(HOP_USE_BOIL, 0.01);
    AddRecipeGrain(wxT("None"), QVGrain::SUGAR, 0, 0, 100, false);
    // Sugar counts towards the total. Without its 200 oz the grist would weigh 800 oz, a
    // two-hundredth... of a percent share aside, and the 1.9 oz item would be 0.24 % and stay.
    AddRecipeGrain(wxT("Sugar"), QVGrain::SUGAR, 200, 0, 100, false);
    QVRecipe::DeleteUnusedGrains(recipe);
    const std::vector<wxString> expected = {wxT("Base"), wxT("Just"), wxT("Sugar")};
    EXPECT_EQ(FermentableNames(), expected);
    std::vector<QData> items;
    QVRecipe::ListedIngredients(recipe, items);
    EXPECT_EQ(items.size(), 4u);  // the hop stays
}

TEST_F(QVRecipeConvertGrainsTest, DeleteUnusedKeepsAGristWithoutWeight)
{
    // With a total of 0 there is no share to measure, so weightless items are kept here, although
    // the test above drops one from a grist that has weight.
    AddRecipeGrain(wxT("A"), QVGrain::GRAIN, 0, 2, 80, true);
    AddRecipeGrain(wxT("B"), QVGrain::GRAIN, 0, 2, 80, true);
    QVRecipe::DeleteUnusedGrains(recipe);
    EXPECT_EQ(FermentableNames().size(), 2u);
}
