// The system reports over the staged installation: every row of the registry names a template
// that is installed, and every report expands for a record of its type (recipes of every type, with
// and without ingredients) with no tag or conversion left, no raw TRUE or FALSE, no heading over
// nothing, and with the record's name and principal figures in it.
#include "ReportsWorld.h"

#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QReports.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Formulas/QuillVane4.h"
#include "Recipe/QVRecipe.h"

#include <wx/filename.h>
#include <wx/regex.h>

#include <gtest/gtest.h>

#include <set>

namespace
{
const int RECIPE_TYPES = 8;  // 0 to 7: every variant row of the registry, and one past the list
const int ALL_GRAIN_TYPE = 2;

struct Row
{
    wxString name, type, file;
    int subtype;
};

std::vector<Row> SystemRows(QReports& reports)
{
    std::vector<Row> rows;
    QData table(&reports, reports.GetReportTable());
    for (int i = 0; i < table.TGetSize(); ++i)
    {
        QData row(&reports, table.TGetItem(i));
        if (row.GetInt(QReports::SYS_REPORT))
            rows.push_back({row.GetString(QReports::RPT_NAME),
                            row.GetString(QReports::RPT_SCHEMA_NAME),
                            row.GetString(QReports::RPT_FILE), row.GetInt(QReports::RPT_SUBTYPE)});
    }
    return rows;
}

// What no report may hold: a tag or a format conversion written back, a raw boolean, a heading
// with nothing under it.
void ExpectClean(const wxString& page)
{
    EXPECT_EQ(Around(page, L"\\$[A-Za-z_]"), "") << "a tag left";
    EXPECT_EQ(Around(page, L"%[-+ #0-9.]*[sdfgxX]\\M"), "") << "a conversion left";
    EXPECT_EQ(Around(page, L"\\m(TRUE|FALSE)\\M"), "") << "a raw boolean";
    EXPECT_EQ(Around(page, L"</h[1-3]>\\s*(<h[1-3]|</body>)"), "") << "a heading over nothing";
    // "$endif" takes the character after it: a closing tag written right after it loses its "<".
    EXPECT_EQ(Around(page, L"[^<]/t[dhr]>"), "") << "a tag cut short";
    EXPECT_EQ(Around(page, L"(^|[ (])-[0-9]+(\\.[0-9]+)? (gal|qt|l|L)\\M"), "")
        << "a negative volume";
}

// A field's value as a report tag shows it.
wxString Tag(QData& record, const wchar_t* name)
{
    wxString value;
    EXPECT_TRUE(record.GetTagNamed(name, value, 0)) << wxString(name).utf8_string();
    return value;
}

void ExpectRecipeFigures(QData& recipe, const wxString& page)
{
    for (const wchar_t* figure : {L"est_og", L"est_fg", L"est_abv", L"ibu", L"est_color"})
        EXPECT_TRUE(page.Contains(Tag(recipe, figure))) << wxString(figure).utf8_string();
    QDb* db = recipe.GetDb();
    for (int id : QVRecipe::IngredientIds(recipe))
    {
        const wxString name = QData(db, id).GetName();
        EXPECT_TRUE(page.Contains(name)) << name.utf8_string();
    }
    if (!QVRecipe::HasMashFunc(recipe))
        return;
    QData mash(db, recipe.GetObject(F_R_MASH));
    QData steps(db, mash.GetObject(F_MH_STEPS));
    for (int i = 0; i < steps.TGetSize(); ++i)
    {
        const wxString step = QData(db, steps.TGetItem(i)).GetName();
        EXPECT_TRUE(page.Contains(step)) << step.utf8_string();
    }
}

class QVReportTemplatesTest : public testing::Test
{
protected:
    ReportsWorld world;
    QReports& reports = *world.Document().GetReports();

    // Every report of the record's type, expanded: the record's name is in each, and each is
    // clean.
    std::vector<wxString> ExpandAll(QData& record)
    {
        wxArrayString names;
        reports.GetReports(record.GetSchema()->GetName().wc_str(), names);
        EXPECT_FALSE(names.IsEmpty());
        std::vector<wxString> pages;
        for (size_t report = 0; report < names.GetCount(); ++report)
        {
            SCOPED_TRACE(names[report].utf8_string());
            const wxString page = world.Expand(record, int(report));
            EXPECT_FALSE(page.Contains(wxT("Can't open report template")));
            EXPECT_TRUE(page.Contains(record.GetName()));
            ExpectClean(page);
            pages.push_back(page);
        }
        return pages;
    }
    // The report named `name` of the record, expanded; empty when its type has none of the name.
    wxString ExpandNamed(QData& record, const wxString& name)
    {
        wxArrayString names;
        reports.GetReports(record.GetSchema()->GetName().wc_str(), names);
        const int report = names.Index(name);
        EXPECT_NE(report, wxNOT_FOUND) << name.utf8_string();
        return report == wxNOT_FOUND ? wxString() : world.Expand(record, report);
    }
};

TEST_F(QVReportTemplatesTest, EveryRowOfTheRegistryNamesAnInstalledTemplate)
{
    const std::vector<Row> rows = SystemRows(reports);
    EXPECT_EQ(rows.size(), 45u);
    const wxString folder = QOpts::GetResourceDir() + wxT("Reports/");
    for (const Row& row : rows)
    {
        SCOPED_TRACE((row.type + wxT(" / ") + row.name).utf8_string());
        EXPECT_TRUE(wxFileName::FileExists(folder + row.file)) << row.file.utf8_string();
    }
}

TEST_F(QVReportTemplatesTest, EveryReportOfTheTablesExpandsForARecordOfItsType)
{
    std::set<wxString> types;
    for (const Row& row : SystemRows(reports))
        if (row.type != wxT("Recipe"))
            types.insert(row.type);
    QDb* db = world.Db();
    for (const wxString& type : types)
    {
        SCOPED_TRACE(type.utf8_string());
        QSchema* schema = db->GetSchema(type.wc_str());
        ASSERT_NE(schema, nullptr);
        QData record(db, db->New(*schema));
        record.SetName(wxT("Report Test ") + type);
        // A shopping item is shown with the list that holds it.
        QData list(db, db->GetTopTable(RT_SHOPPING));
        const bool shop = schema->GetSchemaId() == RT_SHOPPING;
        if (shop)
            list.TAdd(record.GetId());
        ExpandAll(record);
        if (shop)
            list.TUnlinkItem(list.TGetSize() - 1);
        record.Free();
    }
}

TEST_F(QVReportTemplatesTest, EveryRecipeReportExpandsForEachRecipeType)
{
    for (int type = 0; type < RECIPE_TYPES; ++type)
    {
        SCOPED_TRACE(testing::Message() << "recipe type " << type);
        QData recipe(world.Db(), world.RecipeOfType(type));
        for (const wxString& page : ExpandAll(recipe))
            ExpectRecipeFigures(recipe, page);
        // The same type without a single ingredient: nothing but what there is.
        QData empty(world.Db(), world.Db()->New(RT_RECIPE));
        empty.SetName(wxString::Format(wxT("Empty %d"), type));
        empty.SetInt(F_R_TYPE, type);
        ExpandAll(empty);
        empty.Free();
    }
}

TEST_F(QVReportTemplatesTest, TheFixtureRecipesShowEveryIngredientAndMashStep)
{
    for (const wchar_t* file : {L"CoffeeStout.xml", L"SimcoeIPA.xml", L"Londonpride.xml"})
    {
        SCOPED_TRACE(wxString(file).utf8_string());
        QData recipe(world.Db(), world.FixtureRecipe(file));
        ASSERT_TRUE(recipe.IsValid());
        for (const wxString& page : ExpandAll(recipe))
            ExpectRecipeFigures(recipe, page);
    }
}

// Gravities read as the gravity unit shows them, with three decimals in SG ("1.049", never
// "1.05"); a fermentation stage in whole days with its unit: "for 10 days" for the default
// profile's primary of the extract recipe; the Coffee Stout file's PRIMARY_AGE of 14400 days is
// beyond the ten years a stage can last and reads as those, 3652 days; never "for 10.00".
TEST_F(QVReportTemplatesTest, GravitiesAndStagesReadAsTheProgramShowsThem)
{
    const struct
    {
        int recipe;
        const wchar_t* stage;
    } cases[] = {{world.FixtureRecipe(wxT("CoffeeStout.xml")), L" for 3652 days "},
                 {world.ExtractRecipe(), L" for 10 days "}};
    for (const auto& c : cases)
    {
        QData recipe(world.Db(), c.recipe);
        ASSERT_TRUE(recipe.IsValid());
        SCOPED_TRACE(recipe.GetName().utf8_string());
        for (const wchar_t* gravity : {L"est_og", L"est_fg"})
            EXPECT_TRUE(
                wxRegEx(wxT("^1\\.[0-9]{3}( |$)"), wxRE_ADVANCED).Matches(Tag(recipe, gravity)))
                << Tag(recipe, gravity).utf8_string();
        EXPECT_TRUE(Tag(recipe, L"primary_step").Contains(c.stage))
            << Tag(recipe, L"primary_step").utf8_string();
        for (const wxString& page : ExpandAll(recipe))
        {
            EXPECT_EQ(Around(page, L"\\m1\\.[0-9]{2} SG"), "") << "a gravity of two decimals";
            EXPECT_EQ(Around(page, L" for [0-9]+\\.[0-9]+ *(<|$|\\n| at)"), "")
                << "days without a unit";
        }
    }
}

// A dry hop whose days in the beer are not set (the extract recipe's Citra) reads when it goes
// in and nothing of "0.0 days".
TEST_F(QVReportTemplatesTest, ADryHopWithoutItsDaysSaysNothingOfThem)
{
    QData recipe(world.Db(), world.ExtractRecipe());
    for (const wxString& page : ExpandAll(recipe))
    {
        EXPECT_EQ(Around(page, L"for 0(\\.0+)? days"), "");
        EXPECT_TRUE(page.Contains(wxT("Citra")));
    }
}

// The boil line of a recipe report ends at the post-boil volume and the gravity there, not at the
// batch into the fermenter ("to 5.50 gal at 1.055" for a boil that ends at 6.51 gal): for the
// extract, partial-mash and all-grain recipes, each of whose kettles loses wort to the trub.
TEST_F(QVReportTemplatesTest, TheBoilLineEndsAtThePostBoilVolumeAndItsGravity)
{
    for (int id : {world.ExtractRecipe(), world.RecipeOfType(0), world.RecipeOfType(1),
                   world.RecipeOfType(ALL_GRAIN_TYPE)})
    {
        QData recipe(world.Db(), id);
        SCOPED_TRACE(recipe.GetName().utf8_string());
        const wxString end = wxT(" to ") + Tag(recipe, L"display_post_boil_volume") + wxT(" at ") +
                             Tag(recipe, L"post_boil_og") + wxT("</p>");
        const wxString batch = wxT(" to ") + Tag(recipe, L"display_batch_size") + wxT(" at ");
        ASSERT_NE(Tag(recipe, L"display_post_boil_volume"), Tag(recipe, L"display_batch_size"));
        const wxString page = ExpandNamed(recipe, wxT("Recipe"));
        const int boil = page.Find(wxT("<p>Boil for "));
        ASSERT_NE(boil, wxNOT_FOUND);
        const wxString line = page.Mid(boil).BeforeFirst(wxT('\n'));
        EXPECT_TRUE(line.Contains(end)) << line.utf8_string();
        EXPECT_FALSE(line.Contains(batch)) << line.utf8_string();
    }
}

// The competition form asks still, petillant or sparkling of a cider or mead entry only: a beer's
// carbonation goes with its style, and a wine's category (sparkling wine) says it.
TEST_F(QVReportTemplatesTest, OnlyCiderAndMeadEntriesDeclareTheirCarbonation)
{
    for (int type = 0; type < RECIPE_TYPES; ++type)
    {
        SCOPED_TRACE(testing::Message() << "recipe type " << type);
        QData recipe(world.Db(), world.RecipeOfType(type));
        const wxString page = ExpandNamed(recipe, wxT("Competition"));
        ASSERT_TRUE(page.Contains(recipe.GetName()));
        const bool asked = type == 3 || type == 4;
        EXPECT_EQ(page.Contains(wxT("Petillant")), asked);
        EXPECT_EQ(page.Contains(wxT("Sparkling")), asked);
    }
}

// Nutrients and sulfite are additions of ciders, meads, wines and seltzers: every report of one
// of those gives them, no report of a beer does (a beer's nutrient and sulfite figures are worked
// out all the same). The beers' own recipe and brew-steps pages never had a place for them; the
// text reports and the classic recipe showed them for every recipe.
TEST_F(QVReportTemplatesTest, OnlyCidersMeadsWinesAndSeltzersTakeNutrientsAndSulfite)
{
    const struct
    {
        const wchar_t* report;
        bool sulfite;  // whether the report has a sulfite line at all
    } reportsOf[] = {{L"Plain Text", true},
                     {L"Brew Process TXT", false},
                     {L"Classic Recipe", true},
                     {L"Recipe", true},
                     {L"Brew Steps", true}};
    for (int type = 0; type < RECIPE_TYPES; ++type)
    {
        QData recipe(world.Db(), world.RecipeOfType(type));
        const wxString nutrients = Tag(recipe, L"nutrients");
        ASSERT_TRUE(nutrients.Contains(wxT(" g "))) << nutrients.utf8_string();
        ASSERT_GT(recipe.GetDouble(F_R_SO2_GRAMS), 0);
        const bool wine = type >= 3 && type <= 6;  // cider, mead, wine, seltzer
        for (const auto& r : reportsOf)
        {
            SCOPED_TRACE(testing::Message()
                         << "recipe type " << type << ", " << wxString(r.report).utf8_string());
            const wxString page = ExpandNamed(recipe, r.report);
            ASSERT_TRUE(page.Contains(recipe.GetName()));
            EXPECT_EQ(page.Contains(nutrients), wine);
            EXPECT_EQ(page.Contains(wxT("ppm of free SO")), wine && r.sulfite);
        }
    }
}

// A recipe with the blank style of a new recipe shows no style line and no style ranges; once
// a style is named, its name and ranges are back.
TEST_F(QVReportTemplatesTest, ARecipeWithoutAStyleShowsNoStyle)
{
    QData recipe(world.Db(), world.RecipeOfType(ALL_GRAIN_TYPE));
    ASSERT_EQ(recipe.GetInt(F_R_HAS_STYLE), 0);
    const wxString range = Tag(recipe, L"og_range");
    ASSERT_FALSE(range.empty());
    for (const wxString& page : ExpandAll(recipe))
    {
        EXPECT_EQ(Around(page, L"\\mStyle\\M"), "") << "the blank style's name";
        EXPECT_FALSE(page.Contains(range)) << range.utf8_string();
    }
    recipe.SetString(F_R_STYLE_NAME, wxT("Dry Stout"));
    bool named = false, ranged = false;
    for (const wxString& page : ExpandAll(recipe))
    {
        named = named || page.Contains(wxT("Dry Stout"));
        ranged = ranged || page.Contains(range);
    }
    EXPECT_TRUE(named);
    EXPECT_TRUE(ranged);
}

// The brew steps list the recipe's mash acids and then ask for the mash pH: the pH they expect is
// the one with those acids (the Mash tab's "Mash pH with acids"), not the estimate before them; a
// brewer who measures the planned pH must not read it as off. Without acids the two are one.
TEST_F(QVReportTemplatesTest, TheBrewStepsExpectTheMashPHWithTheRecipesAcids)
{
    QData recipe(world.Db(), world.FixtureRecipe(wxT("CoffeeStout.xml")));
    ASSERT_TRUE(QVRecipe::HasMashFunc(recipe));
    const wxString withoutAcids = Tag(recipe, L"est_mash_ph");
    ASSERT_EQ(Tag(recipe, L"adj_mash_ph"), withoutAcids);
    QData ingredients(world.Db(), recipe.GetObject(F_R_INGREDIENTS));
    wxString lactic = wxT("Lactic Acid");
    recipe.SetInt(F_R_ACID, ACID_LACTIC);
    recipe.SetDouble(F_R_ACID_CONCENTRATION, 88);
    QVRecipe::AddAcid(recipe, ingredients, lactic, 5, /*mash=*/true);
    QVRecipe::Recalculate(recipe);
    const wxString withAcids = Tag(recipe, L"adj_mash_ph");
    ASSERT_EQ(Tag(recipe, L"est_mash_ph"), withoutAcids);
    ASSERT_NE(withAcids, withoutAcids);
    for (const wchar_t* report : {L"Brew Steps", L"Brew Process TXT"})
    {
        SCOPED_TRACE(wxString(report).utf8_string());
        const wxString page = ExpandNamed(recipe, report);
        ASSERT_TRUE(page.Contains(lactic));
        EXPECT_TRUE(page.Contains(wxT("(estimated ") + withAcids + wxT(")")))
            << Around(page, L"Mash pH");
        EXPECT_FALSE(page.Contains(wxT("(estimated ") + withoutAcids + wxT(")")));
    }
}
}  // namespace
