// Tests of the recipe record type: its frozen layout, the defaults of a new recipe, and a
// database without a style type, whose recipes then have no style fields.
#include "RecipeTestWorld.h"

#include <wx/datetime.h>

namespace
{
// Names are SQL columns, XML elements and JSON keys of recipes already written.
TEST_F(QVRecipeTest, KeepsItsFrozenLayout)
{
    ExpectFrozenLayout(db, RT_RECIPE, wxT("Recipe.txt"));
}

TEST_F(QVRecipeTest, StartsWithTheDefaultsOfANewRecipe)
{
    EXPECT_EQ(recipe.GetInt(F_R_TYPE), 2);  // all grain
    const std::pair<int, double> doubles[] = {{F_R_OG, 1.046},
                                              {F_R_FG, 1.010},
                                              {F_R_BOIL_GRAV_MEASURED, 1.050},
                                              {F_R_RUNNING_GRAVITY, 1.010},
                                              {F_R_MASH_PH, 5.2},
                                              {F_R_RUNOFF_PH, 6.0},
                                              {F_R_TASTE_RATING, 30.0},
                                              {F_R_VERSION, 1.0},
                                              {F_R_CARBONATION, 2.3},
                                              {F_R_GRAIN_STEEP_TEMP, 155.0},
                                              {F_R_PITCH_RATE_LIQUID, 0.75},
                                              {F_R_PITCH_RATE_DRY, 75.0},
                                              {F_R_MEASURED_VOLUME, 640.0}};
    for (const auto& d : doubles)
        EXPECT_DOUBLE_EQ(recipe.GetDouble(d.first), d.second) << d.first;
    EXPECT_EQ(recipe.GetInt(F_R_GRAIN_STEEP_TIME), 30);
    for (int mark :
         {F_R_MEASURED_VOLUME_MARK, F_R_FINAL_VOL_MARK, F_R_OG_MARK, F_R_FG_MARK,
          F_R_OG_PRIMARY_MARK, F_R_OG_SECONDARY_MARK, F_R_BOIL_VOL_MARK, F_R_BOIL_GRAV_MARK,
          F_R_MASH_GRAV_MARK, F_R_MASH_PH_MARK, F_R_RUNOFF_PH_MARK, F_R_RUNNING_GRAVITY_MARK})
        EXPECT_EQ(recipe.GetInt(mark), 0) << mark;
    EXPECT_EQ(recipe.GetName(), QGetRes()->GetString(S_RECIPE_DEFAULT_NAME));
    // 1 February 1992 at midnight local time marks ingredients never taken from the inventory.
    const wxDateTime never(1, wxDateTime::Feb, 1992, 0, 0, 0, 0);
    wxDateTime date;
    recipe.GetDate(F_R_INV_DATE, date);
    EXPECT_EQ(date.GetTicks(), never.GetTicks());
}

TEST_F(QVRecipeTest, ReachesIntoItsProfiles)
{
    // The recipe's batch size and boil time are the equipment's; the style range its style's.
    EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_BATCH_SIZE), 640.0);
    recipe.SetDouble(F_R_BOIL_TIME, 90);
    QData equipment(&db, recipe.GetInt(F_R_EQUIPMENT));
    EXPECT_DOUBLE_EQ(equipment.GetDouble(F_E_BOIL_TIME), 90);
    EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_OG_MIN), 1.035);
    // Literal names stand where files already use them.
    QSchema* type = db.GetSchema(RT_RECIPE);
    for (const wchar_t* name : {L"Image", L"Ingredients", L"AgeData", L"F_R_ACID",
                                L"F_R_TILT_COLOR", L"F_R_MEAD_METHOD", L"F_MT_YEAST_FACTOR"})
        EXPECT_NE(type->GetFieldNamed(name), nullptr) << name;
}

TEST(QVRecipeWithoutStyle, LeavesOutTheStyleAndEveryFieldReachingIntoIt)
{
    QDb db;
    DeclareRecipeTypes(db, false);
    QSchema* type = db.GetSchema(RT_RECIPE);
    ASSERT_NE(type, nullptr);
    EXPECT_FALSE(type->HasField(F_R_STYLE));
    const int styleFields[] = {F_R_STYLE_NAME, F_R_STYLE_DISPLAY_NUMBER, F_R_OG_RANGE, F_R_OG_MIN,
                               F_R_ABV_MAX,    F_R_STYLE_INGREDIENTS};
    for (int id : styleFields)
        EXPECT_FALSE(type->HasField(id)) << id;
    EXPECT_TRUE(type->HasField(F_R_EQUIPMENT_NAME));
    EXPECT_TRUE(type->HasField(F_R_MASH_NAME));
}

// The version setting is read as the declaration reaches the version; the field stays either way.
TEST_F(QVRecipeTest, KeepsVersionsOnlyWhileTheSettingIsOn)
{
    EXPECT_EQ(db.GetSchema(RT_RECIPE)->GetVersionField(), F_R_VERSION);
    QGetOpt()->SetInt(O_RECIPE_VERSIONS, 0);
    QDb other;
    DeclareAllRecipeTypes(other);
    QSchema* type = other.GetSchema(RT_RECIPE);
    EXPECT_EQ(type->GetVersionField(), 0);
    EXPECT_TRUE(type->HasField(F_R_VERSION));
}

// Other programs' files and the cloud find a recipe's values under these names; each must reach
// its own field, not a field that already had the name.
TEST_F(QVRecipeTest, FindsItsFieldsUnderTheirExchangeNames)
{
    QSchema* type = db.GetSchema(RT_RECIPE);
    const std::vector<std::pair<const wchar_t*, int>> names = QVRecipe::NameAliases();
    EXPECT_EQ(names.size(), 220u);
    for (const auto& n : names)
    {
        QField* f = type->GetFieldNamed(n.first);
        ASSERT_NE(f, nullptr) << n.first;
        EXPECT_EQ(f->m_id, n.second) << n.first;
    }
    // Fields with two names, names of computed fields (the total cost) and of the aliases that
    // give BeerXML its units.
    const std::pair<const wchar_t*, int> pairs[] = {
        {L"og", F_R_XML_OG},
        {L"fg", F_R_XML_FG},
        {L"carbonation", F_R_XML_CARBONATION},
        {L"price", F_R_TOTAL_COST},
        {L"total_cost", F_R_TOTAL_COST},
        {L"elevation", F_R_ALTITUDE},
        {L"altitude", F_R_ALTITUDE},
        {L"date", F_R_DATE},
        {L"primary_date", F_R_DATE},
        {L"steep_time", F_R_GRAIN_STEEP_TIME},
        {L"mash_grav_measured", F_R_MEASURED_MASH_GRAVITY},
        {L"number_fermentation_stages", F_R_STAGES},
        {L"ingredients", F_R_INGREDIENTS}};
    for (const auto& p : pairs)
    {
        QField* f = type->GetFieldNamed(p.first);
        ASSERT_NE(f, nullptr) << p.first;
        EXPECT_EQ(f->m_id, p.second) << p.first;
    }
}

// List columns and field choosers offer these fields, each once and in stored order (the
// choosers sort them by name): the recipe's name first, the final gravity in Plato last.
TEST_F(QVRecipeTest, OffersItsUserFields)
{
    wxArrayInt fields;
    db.GetSchema(RT_RECIPE)->GetUserFields(fields);
    ASSERT_EQ(fields.size(), 274u);
    EXPECT_EQ(fields[0], F_RECIPE_NAME);
    EXPECT_EQ(fields[1], F_R_BREWER);
    EXPECT_EQ(fields.back(), F_R_FG_PLATO);
}
}  // namespace
