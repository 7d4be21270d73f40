// Tests of the recipe's companion record types and templates: their frozen layouts, the grain and
// hop tables, a new fermentation reading, the search columns, the templates the recipe registers
// and hands to the editor's binding, the recipe's hooks while empty, and the list icon.
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "Recipe/QVRecipeTemplates.h"
#include "Tables/QVAge.h"
#include "Tables/QVCarb.h"
#include "Tables/QVEquip.h"
#include "Tables/QVGrain.h"
#include "Tables/QVHops.h"
#include "Tables/QVMash.h"
#include "Tables/QVMisc.h"
#include "Tables/QVStyle.h"
#include "Tables/QVWater.h"
#include "Tables/QVYeast.h"
#include "TablesTestWorld.h"

#include <sqlite3.h>

#include <set>

namespace
{
// Every type a recipe holds, in the document's order, then the recipe with its companions.
void DeclareWithRecipe(QDb& db)
{
    // The recipe comes last because its declaration looks at the types already in the database:
    // without a style type, for example, it leaves out its style fields. Keep InitRecipeSchema at
    // the end when adding a type.
    void (*const inits[])(QDb&) = {
        &QVWater::InitWaterSchema, &QVMisc::InitMiscSchema,     &QVHops::InitHopsSchema,
        &QVYeast::InitYeastSchema, &QVGrain::InitGrainSchema,   &QVCarb::InitCarbSchema,
        &QVAge::InitAgeSchema,     &QVMash::InitMashStepSchema, &QVMash::InitMashSchema,
        &QVStyle::InitStyleSchema, &QVEquip::InitEquipSchema,   &QVRecipe::InitRecipeSchema};
    for (auto init : inits)
        init(db);
}

// The hooks start empty in every test and are emptied again after it.
class QVRecipeTypesTest : public TablesOptionsTest
{
protected:
    QDb db;
    // The hooks are one object shared by the whole program, not part of db. A function left over
    // from another test would fill columns that EmptyComputedColumnsLogOnce expects to find empty.
    void SetUp() override { QVRecipeTemplates::Hooks() = QVRecipeHooks(); }
    void TearDown() override { QVRecipeTemplates::Hooks() = QVRecipeHooks(); }

    // Goes through the template registry, not through a schema. An unknown id gives null, which
    // Ids turns into an empty list, so a missing template shows up as a failed comparison and not
    // as a crash.
    const int* TemplateFields(int templateId)
    {
        VDialogTemplate* form = QVRecipeTemplates::Find(templateId);
        return form ? form->GetFieldIds() : nullptr;
    }
};

// Copies a zero-terminated id list without its terminator: {3700, 3701, 0} gives two ids. Null
// gives an empty vector, so two missing lists compare equal; callers check a size or compare with
// known ids as well.
std::vector<int> Ids(const int* list)
{
    std::vector<int> ids;
    for (; list && *list; ++list)
        ids.push_back(*list);
    return ids;
}

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
size_t Occurrences(const wxString& text, const wxString& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Names are the columns of stored fermentation logs and custom fields.
TEST_F(QVRecipeTypesTest, KeepTheirFrozenLayouts)
{
    QVRecipe::DeclareCompanionTypes(db);
    const std::pair<int, const wchar_t*> types[] = {
        {RT_INGRED_FIELDS, L"IngredFields.txt"}, {M_ADD_BREWLOG, L"BrewLogDialog.txt"},
        {M_NEW_SESSION, L"SessionDialog.txt"},   {RT_AGE_DATA, L"AgeData.txt"},
        {RT_CUSTOM_FIELDS, L"CustField.txt"},    {RT_RECIPE_SEARCH, L"Search.txt"},
        {M_GRAIN_PERCENT, L"GrainAdj.txt"},      {M_HOP_IBU, L"HopAdj.txt"}};
    for (const auto& t : types)
    {
        // Names the layout file in each failure reported from inside ExpectFrozenLayout. The trace
        // keeps its own copy of the text, so the temporary UTF-8 buffer need not outlive this
        // statement.
        SCOPED_TRACE(wxString(t.second).utf8_str().data());
        ASSERT_NE(db.GetSchema(t.first), nullptr);
        ExpectFrozenLayout(db, t.first, t.second);
    }
}

TEST_F(QVRecipeTypesTest, DeclareTheGrainAndHopTablesRowByRow)
{
    QVRecipe::DeclareCompanionTypes(db);
    // 40 rows of three from 3700: the last row is 3817, 3818, 3819 (3700 + 3 x 39).
    const std::vector<int> grain = Ids(TemplateFields(M_GRAIN_PERCENT));
    // 40 rows x 3 columns + 2 totals = 122. This is an ASSERT because the iterator arithmetic
    // below needs at least five elements.
    ASSERT_EQ(grain.size(), 122u);
    EXPECT_EQ(grain.front(), 3700);
    EXPECT_EQ(std::vector<int>(grain.end() - 5, grain.end()),
              (std::vector<int>{3817, 3818, 3819, F_GA_TOTAL_PCT, F_GA_TOTAL_WEIGHT}));
    const std::vector<int> hops = Ids(TemplateFields(M_HOP_IBU));
    // The same 120 row ids, 3700 to 3819, and then a single total: 121.
    ASSERT_EQ(hops.size(), 121u);
    EXPECT_EQ(std::vector<int>(hops.end() - 2, hops.end()),
              (std::vector<int>{3819, F_HA_TOTAL_IBU}));
    // The hop table declares the total weight but does not edit it.
    EXPECT_TRUE(db.GetSchema(M_HOP_IBU)->HasField(F_GA_TOTAL_WEIGHT));

    // The column follows from (id - 3700) % 3, and the id itself ends the name, which keeps the
    // names of different rows apart. For 3818 that is 118 % 3 = 1, the second column, hence "Pct";
    // for 3819 it is 2, hence "Amt". Both tables use the same ids under different prefixes, so
    // each name is looked up in its own type.
    const struct
    {
        int type;
        int id;
        const wchar_t* name;
    } names[] = {{M_GRAIN_PERCENT, 3700, L"Ing3700"}, {M_GRAIN_PERCENT, 3818, L"Pct3818"},
                 {M_GRAIN_PERCENT, 3819, L"Amt3819"}, {M_HOP_IBU, 3700, L"Hop3700"},
                 {M_HOP_IBU, 3701, L"Ibu3701"},       {M_HOP_IBU, 3702, L"Amt3702"}};
    for (const auto& n : names)
    {
        QField* f = db.GetSchema(n.type)->GetFieldNamed(n.name);
        ASSERT_NE(f, nullptr) << wxString(n.name);
        EXPECT_EQ(f->m_id, n.id);
    }
    // A new table starts with one row that makes up the whole: 3701, the second column of the
    // first row, is 1.0, and so is the total weight.
    QData table(&db, db.New(M_GRAIN_PERCENT));
    EXPECT_DOUBLE_EQ(table.GetDouble(3701), 1.0);
    EXPECT_EQ(table.GetInt(F_GA_ROWS), 1);
    EXPECT_DOUBLE_EQ(table.GetDouble(F_GA_TOTAL_WEIGHT), 1.0);
    table.Free();
}

TEST_F(QVRecipeTypesTest, StartAFermentationReadingAt60FAnd1015)
{
    QVRecipe::DeclareCompanionTypes(db);
    QData reading(&db, db.New(RT_AGE_DATA));
    EXPECT_DOUBLE_EQ(reading.GetDouble(F_AD_TEMP), 60.0);
    EXPECT_DOUBLE_EQ(reading.GetDouble(F_AD_GRAVITY), 1.015);
    EXPECT_DOUBLE_EQ(reading.GetDouble(F_AD_PH), 4.0);
    EXPECT_EQ(reading.GetInt(F_AD_TYPE), 0);
    for (int flag : {F_AD_TEMP_VALID, F_AD_GRAVITY_VALID, F_AD_PH_VALID, F_AD_OLD_FORMAT})
        EXPECT_EQ(reading.GetInt(flag), 1) << flag;
    // Its gravity opens the refractometer, its type offers the three kinds of reading.
    QSchema* type = db.GetSchema(RT_AGE_DATA);
    EXPECT_EQ(type->GetFieldById(F_AD_GRAVITY)->m_button1, M_R_REFRACT_READING);
    EXPECT_EQ(type->GetFieldById(F_AD_TYPE)->m_choices.size(), 3u);
    reading.Free();
}

TEST_F(QVRecipeTypesTest, OfferTheRecipeColumnsAndTheFolderForSearchResults)
{
    QVRecipe::DeclareCompanionTypes(db);
    wxArrayInt search;
    db.GetSchema(RT_RECIPE_SEARCH)->GetUserFields(search);
    const std::vector<int> recipe = Ids(QVRecipe::UserFieldIds());
    // Each field once (the viable-cells flag was offered twice before).
    ASSERT_EQ(recipe.size(), 274u);
    // 274 recipe fields plus the folder make 275. Both sizes are asserted before the loop because
    // it indexes search by the positions of recipe.
    ASSERT_EQ(search.size(), 275u);
    for (size_t i = 0; i < recipe.size(); ++i)
        EXPECT_EQ(search[i], recipe[i]) << i;
    EXPECT_EQ(search.back(), F_R_SEARCH_FOLDER);
}

// A second database declares the same types again: the lists keep each caption once.
TEST_F(QVRecipeTypesTest, OfferSevenRecipeTypesInEveryDatabase)
{
    QDb second;
    DeclareWithRecipe(db);
    DeclareWithRecipe(second);
    // Both databases are checked only after both are declared. If the second declaration added its
    // captions again to a list the two share, the first database would show them too, with 14
    // recipe types and 6 kinds of reading.
    for (QDb* d : {&db, &second})
    {
        EXPECT_EQ(d->GetSchema(RT_RECIPE)->GetFieldById(F_R_TYPE)->m_choices.size(), 7u);
        EXPECT_EQ(d->GetSchema(RT_AGE_DATA)->GetFieldById(F_AD_TYPE)->m_choices.size(), 3u);
        EXPECT_NE(d->GetSchema(RT_AGE_DATA), nullptr);
    }
}

TEST_F(QVRecipeTypesTest, RegisterEachTemplateWithTheTypeItEdits)
{
    DeclareWithRecipe(db);
    const int recipeForms[] = {RT_RECIPE,         S_R_FORM_DESIGN,        S_R_FORM_MASH,
                               S_R_FORM_TIMERS,   S_R_FORM_WATER_DETAILS, M_R_IMPORT_TILT,
                               S_R_FORM_TILT_CSV, S_R_FORM_WATER,         S_R_FORM_NOTES,
                               S_R_FORM_SESSION,  S_R_FORM_YEAST,         M_ADJUST_BITTERNESS,
                               M_ADJUST_COLOR,    M_SCALE_RECIPE,         M_R_PH_ADJUST,
                               M_ADJUST_GRAVITY,  M_R_WATER_MATCH,        M_CONVERT_RECIPE};
    QSchema* recipe = db.GetSchema(RT_RECIPE);
    const std::vector<int> recipeFields = Ids(QVRecipeTemplates::RecipeFieldIds());
    // The fixed count gives the comparisons below their worth: if the field list were null, Ids
    // would return an empty vector for both sides and every form would match.
    EXPECT_EQ(recipeFields.size(), 361u);
    for (int id : recipeForms)
    {
        ASSERT_NE(recipe->GetDlgTemplate(id), nullptr) << id;
        // Compares the ids and their order, not the pointers, so a form may hold its own copy of
        // the list.
        EXPECT_EQ(Ids(recipe->GetDlgTemplate(id)->GetFieldIds()), recipeFields) << id;
    }
    // Pairs of owning type and template id. The fermentation reading owns two templates, its own
    // and the colour chooser. The loop also checks that the recipe type does not hold any of
    // these.
    const std::pair<int, int> others[] = {
        {M_ADD_BREWLOG, M_ADD_BREWLOG},     {M_NEW_SESSION, M_NEW_SESSION},
        {RT_AGE_DATA, RT_AGE_DATA},         {RT_AGE_DATA, M_R_CHOOSE_COLOR},
        {M_GRAIN_PERCENT, M_GRAIN_PERCENT}, {M_HOP_IBU, M_HOP_IBU}};
    for (const auto& o : others)
    {
        EXPECT_NE(db.GetSchema(o.first)->GetDlgTemplate(o.second), nullptr) << o.second;
        EXPECT_EQ(recipe->GetDlgTemplate(o.second), nullptr) << o.second;
    }
    // The order counts here, as vectors are compared element by element. The list ends with
    // F_R_VERSION, a field id that the recipe type uses as well.
    EXPECT_EQ(Ids(TemplateFields(M_NEW_SESSION)),
              (std::vector<int>{F_NS_COPY_TO_LOG, F_NS_DATE_NOW, F_NS_RESET_MEASURED,
                                F_NS_CLEAR_LOG, F_NEW_VERSION, F_R_VERSION}));
    EXPECT_EQ(recipe->GetIconId(), RT_RECIPE);
    EXPECT_EQ(recipe->GetIconFunc(), &QVRecipe::RecipeIconFunc);
}

// Each template goes to the editor's binding once its field ids are set, every time a database
// declares the recipe: the recipe's own, those of the fermentation log and colour chooser, and
// the tools' small dialogs.
std::vector<int> g_bound;
// Has the signature the binding hook calls and leaves its results in g_bound, as it has no state
// of its own. The null check runs during the declaration, at the moment of binding, so it catches
// a template handed over before its field ids are set.
void RecordBinding(VDialogTemplate& form)
{
    EXPECT_NE(form.GetFieldIds(), nullptr) << form.GetId();
    g_bound.push_back(form.GetId());
}

TEST_F(QVRecipeTypesTest, HandEachTemplateToTheEditorsBinding)
{
    // g_bound outlives a single test run, so ids from an earlier run in the same process would be
    // counted again.
    g_bound.clear();
    // Must be set before the declaration, because the templates are handed over while the types
    // are being declared.
    QVRecipeTemplates::Hooks().bindFunctions.Set(&RecordBinding);
    DeclareWithRecipe(db);
    // A multiset ignores the order of binding but counts repeats, so a template bound twice in one
    // declaration fails. The 24 ids are the recipe's 18 forms and 6 of the companion types.
    const std::multiset<int> all = {RT_RECIPE,         S_R_FORM_DESIGN,        S_R_FORM_MASH,
                                    S_R_FORM_TIMERS,   S_R_FORM_WATER_DETAILS, M_R_IMPORT_TILT,
                                    S_R_FORM_TILT_CSV, S_R_FORM_WATER,         S_R_FORM_NOTES,
                                    S_R_FORM_SESSION,  S_R_FORM_YEAST,         M_ADJUST_BITTERNESS,
                                    M_ADJUST_COLOR,    M_SCALE_RECIPE,         M_R_PH_ADJUST,
                                    M_ADJUST_GRAVITY,  M_R_WATER_MATCH,        M_CONVERT_RECIPE,
                                    M_ADD_BREWLOG,     M_NEW_SESSION,          RT_AGE_DATA,
                                    M_R_CHOOSE_COLOR,  M_GRAIN_PERCENT,        M_HOP_IBU};
    EXPECT_EQ(std::multiset<int>(g_bound.begin(), g_bound.end()), all);
    QDb second;
    DeclareWithRecipe(second);
    // 24 bindings for each database make 48. Binding only the first time in a program run would
    // leave 24.
    EXPECT_EQ(g_bound.size(), 2 * all.size());
}

TEST_F(QVRecipeTypesTest, ComputeTheirColumnsWithTheFunctionsHandedOver)
{
    QVRecipe::DeclareCompanionTypes(db);
    QData reading(&db, db.New(RT_AGE_DATA));
    // Set after the types are declared and the reading exists: a column has to look up its
    // function when it is read, not when it is declared.
    QVRecipeTemplates::Hooks().ageDataGravity.Set(
        [](QData& r, wxString& text)
        { text = wxString::Format(wxT("%.3f"), r.GetDouble(F_AD_GRAVITY)); });
    // Dividing by 10.0 keeps the fraction, so the result identifies the id passed in: 3705 gives
    // 370.5, where integer division would give 370 for 3700 to 3709 alike.
    QVRecipeTemplates::Hooks().grainAdjAmount.Set([](QData&, int id) { return id / 10.0; });
    wxString text;
    reading.GetField(F_AD_GRAVITY_COL, text, 0);
    EXPECT_EQ(text, wxT("1.015"));
    QData table(&db, db.New(M_GRAIN_PERCENT));
    EXPECT_DOUBLE_EQ(table.GetDouble(3705), 370.5);  // the second row's amount gets its id
    table.Free();
    reading.Free();
}

// Each empty computed column reads 0 or "" and says so once in the log, however often it is read.
TEST_F(QVRecipeTypesTest, EmptyComputedColumnsLogOnce)
{
    QVTempDir dir;
    const wxString log = dir.File(wxT("debug_log.txt"));
    // The log is redirected before the declaration and the first read, so that no message of these
    // columns is missed.
    DSetLogFile(log);
    QVRecipe::DeclareCompanionTypes(db);
    QData reading(&db, db.New(RT_AGE_DATA));
    QData grain(&db, db.New(M_GRAIN_PERCENT));
    QData hops(&db, db.New(M_HOP_IBU));
    // The second pass is what tests "once": a message for each read would appear at least twice in
    // the file.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (int id : {F_AD_GRAVITY_COL, F_AD_TEMP_COL, F_AD_PH_COL})
        {
            // Starts with a text that is not empty, so the check proves that the read clears it
            // and does not merely leave it alone.
            wxString text = wxT("x");
            reading.GetField(id, text, 0);
            EXPECT_EQ(text, wxT("")) << id;
        }
        EXPECT_EQ(grain.GetDouble(3702), 0.0);
        EXPECT_EQ(grain.GetDouble(F_GA_TOTAL_PCT), 0.0);
        EXPECT_EQ(hops.GetDouble(3705), 0.0);
        EXPECT_EQ(hops.GetDouble(F_HA_TOTAL_IBU), 0.0);
    }
    DSetLogFile(wxEmptyString);
    wxString text;
    QStream in;
    ASSERT_TRUE(in.OpenFile(log, QSTREAM_READ, QSTREAM_TEXT) && in.ReadAll(text));
    // The three reading columns log under their own names, while the row amounts and the total of
    // each table have one message each.
    for (const wchar_t* column : {L"GravityCol", L"TempCol", L"PHCol", L"grain amounts",
                                  L"grain total", L"hop amounts", L"hop total"})
        EXPECT_EQ(Occurrences(text, column), 1u) << wxString(column);
    hops.Free();
    grain.Free();
    reading.Free();
}

// Worked from the icon rules: two SRM per icon from 9770, 30 SRM and darker share 9785.
TEST_F(QVRecipeTypesTest, ShowTheRecipeIconOfItsColourSwatchOrLock)
{
    // Half the SRM, rounded down and kept within 0 to 15, is added to 9770: 7.9 gives 3 and 9773,
    // 29.9 gives 14 and 9784, 45 would give 22 but stops at 15 and 9785. A negative colour counts
    // as 0.
    const std::pair<double, int> colours[] = {{0.0, 9770},  {7.9, 9773},  {29.9, 9784},
                                              {30.0, 9785}, {45.0, 9785}, {-3.0, 9770}};
    for (const auto& c : colours)
        EXPECT_EQ(QVRecipe::ColourIconId(c.first), c.second) << c.first;

    DeclareWithRecipe(db);
    QData recipe(&db, db.New(RT_RECIPE));
    recipe.SetInt(F_R_GLASS_SWATCH, 1700);  // swatch 17
    EXPECT_EQ(QVRecipe::RecipeIconFunc(recipe), 9769);
    // Swatch 0 is a real choice with its own icon, not a sign that no swatch is set.
    recipe.SetInt(F_R_GLASS_SWATCH, 0);
    EXPECT_EQ(QVRecipe::RecipeIconFunc(recipe), I_STYLE_SWATCH0);
    // The swatch from the step above is still set, so this also shows that the lock takes
    // precedence over it.
    recipe.SetInt(F_R_LOCKED, 1);
    EXPECT_EQ(QVRecipe::RecipeIconFunc(recipe), I_RECIPE_LOCKED);
    recipe.Free();
}

// A translation renames labels and column titles, never the stored name of a reading's time, even
// when its row gives the id another symbolic name.
TEST_F(QVRecipeTypesTest, KeepTheStoredNamesUnderATranslation)
{
    QVTempDir dir;
    const wxString language = dir.File(wxT("Language.sqlite"));
    // Only the first row changes the symbolic name as well as the label; the other two keep theirs
    // and translate the label alone.
    ASSERT_TRUE(QVWriteResourceFile(language,
                                    {{"Field", F_AD_TIME, "F_AD_ZEITPUNKT", "Zeitpunkt", ""},
                                     {"Field", F_AD_TYPE, "F_AD_TYPE", "Messung", ""},
                                     {"Field", F_GA_TOTAL_PCT, "F_GA_TOTAL_PCT", "Summe %", ""}}));
    {
        // Gives the rows translated column titles too, by copying the labels. The connection is
        // closed before the resource loader opens the same file.
        sqlite3* sql = nullptr;
        ASSERT_EQ(sqlite3_open(language.utf8_str(), &sql), SQLITE_OK);
        EXPECT_EQ(
            sqlite3_exec(sql, "UPDATE Field SET Column_Name = Label", nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(sql);
    }
    wxString folder;
    QGetResourceDir(folder);
    QResource translated;
    // The base resources are loaded first and the translation is laid over them; only then does
    // InstallLookups make this object answer the global lookups.
    ASSERT_TRUE(translated.LoadSqlResources(folder + wxT("Resources.sqlite")));
    translated.LoadForeignResources(wxEmptyString, language.wc_str(), /*store=*/false);
    translated.InstallLookups();
    wxString label;
    // Without this check the test could pass with the translation never applied, since the names
    // would then be unchanged anyway.
    QGetResLabel(F_AD_TIME, label);
    EXPECT_EQ(label, wxT("Zeitpunkt"));  // the translation is in force
    // The types must be declared while the translated lookups are installed, as that is when a
    // field gets its name.
    QDb translatedDb;
    QVRecipe::DeclareCompanionTypes(translatedDb);
    // Puts the shared resources back before translated goes out of scope, so that later lookups
    // and tests do not depend on it. Use only EXPECT between the two InstallLookups calls: a
    // failing ASSERT would leave the test before this line.
    QGetRes()->InstallLookups();

    const std::pair<int, const wchar_t*> names[] = {{RT_AGE_DATA, L"F_AD_TIME"},
                                                    {RT_AGE_DATA, L"F_AD_TYPE"},
                                                    {M_GRAIN_PERCENT, L"F_GA_TOTAL_PCT"}};
    for (const auto& n : names)
        EXPECT_NE(translatedDb.GetSchema(n.first)->GetFieldNamed(n.second), nullptr)
            << wxString(n.second);
}
}  // namespace
