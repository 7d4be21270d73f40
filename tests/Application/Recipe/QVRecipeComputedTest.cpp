// Tests of the recipe's computed and alias fields: every field in its place, the computed fields
// still without a function, the number of fermentation stages, aliases in fixed units, sliders
// and buttons, the report tables, and names that stay when a translation is laid over.
#include "RecipeTestWorld.h"

#include "Tables/QVTableFrame.h"
#include "VUnits.h"

#include <sqlite3.h>
#include <wx/datetime.h>

#include <map>
#include <set>

namespace
{
bool IsComputed(const QField& f)
{
    return f.IsFunc() && !f.IsAlias() && !f.IsSubField();
}

// 481 fields after the seven system fields: 214 computed (22 of them the report flags) and 70
// aliases among them. Each is found again by its own name: a literal name taken twice would send
// one of them to the other field.
TEST_F(QVRecipeTest, DeclaresEveryFieldOnceUnderItsOwnName)
{
    QSchema* type = db.GetSchema(RT_RECIPE);
    ASSERT_EQ(type->GetNFields(), 488);
    int computed = 0, aliases = 0;
    for (int i = QSchema::FIRST_FIELD_INDEX; i < type->GetNFields(); ++i)
    {
        QField* f = type->GetFieldNum(i);
        computed += IsComputed(*f) ? 1 : 0;
        aliases += f->IsAlias() ? 1 : 0;
        EXPECT_EQ(type->GetFieldNamed(f->GetName().wc_str()), f) << f->m_id;
    }
    EXPECT_EQ(computed, 214);
    EXPECT_EQ(aliases, 70);
}

// The computed fields whose calculation is written. A calculation that puts its function in the
// table adds its fields here; the rest must be exactly the fields listed as without a function.
TEST_F(QVRecipeTest, ListsTheComputedFieldsStillWithoutAFunction)
{
    const std::set<int> bound = {
        F_R_STAGES, F_R_QVMX, F_R_CLOUD_JSON, F_R_YEAST_NAME,
        // the recalculation and the totals over the ingredients
        F_RECALC, F_R_GRAIN_WEIGHT, F_R_TOTAL_HOPS, F_R_TOTAL_COST, F_R_BOIL_HOP_RATE,
        F_R_DRY_HOP_RATE, F_R_WHIRLPOOL_HOP_RATE, F_R_MASH_HOP_RATE, F_R_TOTAL_HOP_RATE,
        F_R_HOP_LBS_BBL, F_R_DIASTATIC_POWER, F_R_BEER_TYPE, F_R_HAS_BOIL_ING, F_R_HAS_STEEP_ING,
        F_R_STEEP_GRAIN_WT, F_R_BOIL_FERM_WT, F_R_PRIMARY_FERM_WT, F_R_SECONDARY_FERM_WT,
        F_R_STEEP_GRAIN_VOL, F_R_BOIL_FERM_VOL, F_R_PRIMARY_FERM_VOL, F_R_SECONDARY_FERM_VOL,
        // gravities and efficiencies
        F_R_EST_OG, F_R_VIRTUAL_OG, F_R_POST_MASH_OG, F_R_EST_FG, F_R_EST_MASH_EFFICIENCY,
        F_R_MASH_EFFICIENCY, F_R_ACTUAL_EFFICIENCY, F_R_OG_SLIDER_MIN, F_R_OG_SLIDER_MAX,
        F_R_IBU_SLIDER_MIN, F_R_IBU_SLIDER_MAX, F_R_COLOR_SLIDER_MIN, F_R_COLOR_SLIDER_MAX,
        // bitterness and the gravity at the start of the boil
        F_R_IBU, F_R_IBU_TINSETH, F_R_IBU_RAGER, F_R_IBU_GARETZ, F_R_AAU, F_R_BITTERNESS_RATIO,
        F_R_IBU_METHOD, F_R_PRE_BOIL_OG, F_R_POST_BOIL_OG,
        // volumes and water
        F_R_GRAIN_ABSORB, F_R_SPARGE_ABSORB, F_R_SPARGE_VOLUME, F_R_BIAB_MASH_VOL,
        F_R_POST_BOIL_VOLUME, F_R_MASH_WATER_AVAILABLE, F_R_TUN_VOL_NEEDED, F_R_TOTAL_WATER,
        F_R_BOTTLING_VOLUME, F_R_PRIMARY_WATER_ADD, F_R_SPARGE_STEPS,
        // alcohol, attenuation and calories
        F_R_EST_ABV, F_R_EST_ABW, F_R_ABV, F_R_ABW, F_R_UK_ABV, F_R_EST_CALORIES,
        F_R_EST_CALORIES_ALCOHOL, F_R_EST_CALORIES_CARBS, F_R_EST_CARBOHYDRATES, F_R_CALORIES,
        F_R_REAL_EXTRACT, F_R_APPARENT_ATTENUATION, F_R_EST_APPARENT_ATTENUATION,
        F_R_REAL_ATTENUATION,
        // colour
        F_R_EST_COLOR, F_R_DISPCOLOR, F_R_RGB_COLOR, F_R_CLOUD_COLOR, F_R_COLOR_ADJ_RANGE,
        // steeping and kettle water
        F_R_STEEP_VOL, F_R_BOIL_WATER_ADD,
        // water: ions, mash water values, profiles and the best-fit salts
        F_R_BASE_CALCIUM, F_R_BASE_MAGNESIUM, F_R_BASE_SODIUM, F_R_BASE_SULFATE, F_R_BASE_CHLORIDE,
        F_R_BASE_BICARBONATE, F_R_MASH_CALCIUM, F_R_MASH_MAGNESIUM, F_R_MASH_SODIUM,
        F_R_MASH_SULFATE, F_R_MASH_CHLORIDE, F_R_MASH_BICARBONATE, F_R_WATER_ING_VOL, F_R_WATER_PH,
        F_R_WATERNAME, F_R_ALKALINITY, F_R_HARDNESS, F_R_RESIDUAL_ALKALINITY, F_R_SULFATE_CHLORIDE,
        F_R_WATER_SULFATE_BAL, F_R_WATER_COLOR_RANGE, F_R_BASEWATERPROFILE, F_R_WATERPROFILE,
        F_R_SPARGEPROFILE, F_R_PBPROFILE, F_R_TOTPROFILE, F_R_BESTWATERADDS, F_R_BESTPRIMARYADDS,
        F_R_BESTSPARGEADDS, F_R_FITWATERPROFILE,
        // the cloud share state and link
        F_R_F_C_SHARE_STATE, F_R_F_C_LINK,
        // display fields and the brew-day steps
        F_R_PRINT_SCALE, F_OPT_CLUB, F_OPT_ADDRESS, F_OPT_PHONE, F_OPT_EMAIL, F_TIP_TEXT, F_R_GLASS,
        F_R_MASH_STEPS_HTML, F_R_BOIL_STEPS_HTML, F_R_WHIRLPOOL_STEPS_HTML,
        // yeast pitching and starters
        F_R_REC_PITCH_RATE, F_R_PITCH_SLIDER_MIN, F_R_PITCH_SLIDER_MAX, F_R_YEAST_PITCH_RANGE,
        F_R_DRY_PITCH_SLIDER_MIN, F_R_DRY_PITCH_SLIDER_MAX, F_R_YEAST_DRY_RANGE, F_R_YEAST_FORM,
        F_R_YEAST_USE_PKGS, F_R_DRY_PITCH_RATE, F_R_YEAST_CELLS_ML, F_R_CELLS_NEEDED,
        F_R_CELLS_PER_ML, F_R_CELLS_NO_STARTER, F_R_YEAST_AGE, F_R_YEAST_INNOCULATION,
        F_R_SEC_YEAST_INNOCULATION, F_R_CELLS_WITH_STARTER, F_R_SEC_CELLS_STARTER,
        F_R_RECOMMENDED_STARTER_SIZE, F_R_REC_START1, F_R_REC_START2, F_R_STARTER_DME,
        F_R_STARTER2_DME, F_R_PACKS_NO_STARTER, F_R_PACKS_STARTER, F_R_YEAST_DRY_GRAMS,
        F_R_DRY_YEAST_PACKS, F_R_DRY_YEAST_5, F_R_YEAST_HYDRATE, F_R_GOFERM, F_R_YEAST_STARTER,
        // carbonation
        F_R_CARB_AMOUNT, F_R_CARB_ACTUAL_AMT, F_R_CARBONATION_USED, F_R_CARBONATION_ACTUAL,
        F_R_FORCED_CARBONATION, F_R_PRIMING_SUGAR_EQUIV, F_R_KEG_PRIMING_FACTOR,
        // fermentation stages and dates
        F_R_SECONDARY_DATE, F_R_TERTIARY_DATE, F_R_BULK_AGE_DATE, F_R_BOTTLING_DATE, F_R_END_DATE,
        F_R_PRIMARY_STEP, F_R_SECONDARY_STEP, F_R_TERTIARY_STEP, F_R_BULK_AGE_STEP, F_R_BATCH_AGE,
        // mead and wine additions
        F_R_TOT_FERMO, F_R_TOT_FERMK, F_R_FERMO, F_R_FERMK, F_R_TOT_YAN, F_R_TOT_YAN_EQUIV,
        F_R_NUTRIENTS, F_R_PCT_HONEY, F_R_RECOMMEND_SO2, F_R_SO2_GRAMS, F_R_SORBATE,
        F_R_ONE_THIRD_BREAK, F_R_TWO_THIRD_BREAK, F_R_HALF_BREAK,
        // mash pH and the acid additions
        F_R_GRIST_PH, F_R_EST_MASH_PH, F_R_ADJ_MASH_PH, F_R_MASH_ACID, F_R_SPARGE_ACID,
        F_R_MASH_ACID_TEXT, F_R_SPARGE_ACID_TEXT,
        // the flags of the reports
        F_R_HAS_MASH, F_R_HAS_BREWER, F_R_HAS_ASST_BREWER, F_R_HAS_NOTES, F_R_HAS_TASTE_NOTES,
        F_R_HAS_BOIL, F_R_HAS_WHIRLPOOL, F_R_HAS_TERTIARY, F_R_HAS_BULK_AGE, F_R_HAS_HONEY,
        F_R_HAS_NUTRIENTS, F_R_HAS_SULFITE, F_R_HAS_SORBATE, F_R_HAS_STYLE_NUMBER, F_R_HAS_WATER,
        F_R_HAS_MASH_ACID, F_R_HAS_SPARGE_ACID, F_R_IS_MEAD, F_R_HAS_SWEETNESS, F_R_HAS_INGREDIENTS,
        F_R_HAS_STYLE, F_R_HAS_CARB_LEVEL};
    std::vector<int> expected;
    QSchema* type = db.GetSchema(RT_RECIPE);
    for (int i = QSchema::FIRST_FIELD_INDEX; i < type->GetNFields(); ++i)
    {
        QField* f = type->GetFieldNum(i);
        if (IsComputed(*f) && bound.count(f->m_id) == 0)
            expected.push_back(f->m_id);
    }
    EXPECT_EQ(QVRecipe::ComputedFieldsWithoutFunction(), expected);
}

// The display of computed values: the setting or unit they are shown in, their decimals, labels
// and controls.
TEST_F(QVRecipeTest, ComputedFieldsShowInTheirUnits)
{
    struct Case
    {
        int id;
        int display;  // display-unit setting: an option, or a unit id
        int precision;
        const wchar_t* label;
        int format;      // bits the field must have
        int widthChars;  // control width in characters, 0 for the declaration's own
    } cases[] = {
        {F_R_BOTTLING_VOLUME, O_UNIT_VOLUME, 2, L"", QFMT_READONLY | QFMT_CONV_UNITS, 0},
        {F_R_YEAST_HYDRATE, O_UNIT_SMALL_VOLUME, 1, L"", QFMT_READONLY, 0},
        {F_R_RECOMMENDED_STARTER_SIZE, O_UNIT_STARTER, 2, L"", QFMT_READONLY, 0},
        {F_R_YEAST_DRY_GRAMS, QU_G, 1, L"", QFMT_READONLY, 0},
        {F_R_GOFERM, QU_G, 1, L"", QFMT_READONLY, 0},  // the Yeast tab's nutrient, in grams
        {F_R_EST_CALORIES, O_UNIT_CALORIES, 2, L"", QFMT_READONLY, 0},
        {F_R_TOTAL_HOP_RATE, O_UNIT_HOP_RATE, 2, L"", QFMT_READONLY, 0},
        {F_R_EST_ABV, 0, 1, L"%", QFMT_READONLY, 0},
        {F_R_BASE_SULFATE, 0, 1, L"", QFMT_READONLY, 0},
        {F_R_CELLS_NEEDED, 0, 1, L"", QFMT_READONLY | QFMT_WITH_TIME, 0},
        {F_R_MASH_STEPS_HTML, 0, 2, L"", QFMT_HTML | QFMT_FUNC, 90},
        // The water texts wrap onto a few lines rather than widen a narrow tab.
        {F_R_BASEWATERPROFILE, 0, 2, L"", QFMT_CHECK_LIST | QFMT_FUNC, 55},
    };
    QSchema* type = db.GetSchema(RT_RECIPE);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        const QField* f = type->GetFieldById(c.id);
        EXPECT_EQ(f->m_displaySetting, c.display);
        EXPECT_EQ(f->m_precision, c.precision);
        EXPECT_EQ(f->m_unitsLabel, c.label);
        EXPECT_EQ(f->m_format & c.format, c.format);
        if (c.widthChars)
        {
            EXPECT_EQ(f->m_ctrlSize.x, QVTableFrame::CharCells(c.widthChars).x);
        }
    }
    EXPECT_EQ(type->GetFieldById(F_R_TOTAL_COST)->m_unitType, int(QUT_CURRENCY));
}

// Every computed field has the function of its form: a row without one would leave its field
// undeclared.
TEST_F(QVRecipeTest, EveryComputedFieldHasItsFunction)
{
    EXPECT_EQ(QVRecipe::ComputedFieldsWithoutFunction(), std::vector<int>());
}

// One stage for aging type 0 (primary only) up to four for type 3; the stored index is followed
// without bounds. Changing the type shows at the next read.
TEST_F(QVRecipeTest, CountsFermentationStagesFromTheAgingType)
{
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {7, 8}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        recipe.SetInt(F_R_FERMENTATION_TYPE, c.first);
        EXPECT_EQ(recipe.GetInt(F_R_STAGES), c.second);
        EXPECT_EQ(recipe.GetInt(F_R_STAGES), c.second);
    }
    EXPECT_EQ(db.GetSchema(RT_RECIPE)->GetFieldById(F_R_STAGES)->GetName(),
              wxT("fermentation_stages"));
}

// The primer relative to corn sugar is 100 over the stored strength, the reader's own rule read
// backwards: dry malt extract at 1.4 is stored as 71.4286 %; corn sugar itself is 1; a strength
// below 1 % counts as 1 % rather than dividing by zero.
TEST_F(QVRecipeTest, PrimingSugarEquivalentIsTheStrengthInverted)
{
    const std::pair<double, double> cases[] = {{100.0 / 1.4, 1.4}, {100.0, 1.0}, {0.0, 100.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        recipe.SetDouble(F_R_CARB_RATE, c.first);
        EXPECT_NEAR(recipe.GetDouble(F_R_PRIMING_SUGAR_EQUIV), c.second, 1e-9);
    }
}

// Fixed-unit aliases show their target in one unit whatever the brewer's unit settings: exchange
// files read litres, Plato and degrees Celsius.
TEST_F(QVRecipeTest, AliasesInFixedUnitsIgnoreTheUnitSettings)
{
    recipe.SetDouble(F_R_OG, 1.050);
    recipe.SetDouble(F_R_PRIMARY_TEMP, 65.0);
    struct Case
    {
        int option;
        int unit;  // gallons, litres, quarts; SG, Plato, Brix; F, C
    } settings[] = {{O_UNIT_VOLUME, QU_GAL},    {O_UNIT_VOLUME, QU_L},
                    {O_UNIT_VOLUME, QU_QT},     {O_UNIT_GRAVITY, QU_SG},
                    {O_UNIT_GRAVITY, QU_PLATO}, {O_UNIT_GRAVITY, QU_BRIX},
                    {O_UNIT_TEMPERATURE, QU_F}, {O_UNIT_TEMPERATURE, QU_C}};
    for (const Case& c : settings)
    {
        SCOPED_TRACE(wxString::Format(wxT("option %d unit %d"), c.option, c.unit));
        QGetOpt()->SetInt(c.option, c.unit);
        // 640 US fl oz x 29.5735 ml = 18.927 l.
        EXPECT_NEAR(recipe.GetDisplayDouble(F_R_BATCH_SIZE_METRIC), 18.927, 0.001);
        wxString text;
        recipe.GetField(F_R_BATCH_SIZE_METRIC, text, 0);
        EXPECT_EQ(text, wxT("18.93"));
        // Plato of 1.050 by 135.997 sg^3 - 630.272 sg^2 + 1111.14 sg - 616.868 = 12.388.
        EXPECT_NEAR(recipe.GetDisplayDouble(F_R_OG_PLATO), 12.388, 0.001);
        // (65 - 32) x 5 / 9 = 18.33 C.
        EXPECT_NEAR(recipe.GetDisplayDouble(F_R_PRIMARY_TEMP_METRIC), 18.333, 0.001);
    }
}

// An alias reads and writes its target: the brew date without its time is the same value, and
// a value typed through the labelled form lands in the measured gravity.
TEST_F(QVRecipeTest, AliasesReadAndWriteTheirTarget)
{
    wxDateTime brewed(3, wxDateTime::Mar, 2026, 14, 30, 0), shortDate, full;
    recipe.SetDate(F_R_DATE, &brewed);
    recipe.GetDate(F_R_SHORTDATE, shortDate);
    recipe.GetDate(F_R_DATE, full);
    EXPECT_EQ(shortDate.GetTicks(), full.GetTicks());
    recipe.SetDouble(F_R_DISPLAY_OG, 1.062);
    EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_OG), 1.062);
    QSchema* type = db.GetSchema(RT_RECIPE);
    EXPECT_EQ(type->GetFieldById(F_R_OG)->m_format & QFMT_ALIASED, QFMT_ALIASED);
    EXPECT_EQ(type->GetFieldById(F_R_DISPLAY_OG)->m_aliasTarget, F_R_OG);
}

// Sliders run between the fields named by their two buttons; the profile chooser buttons carry
// their edit command.
TEST_F(QVRecipeTest, SlidersAndChooserButtonsNameTheirFields)
{
    struct Case
    {
        int alias;
        int target;
        int bits;  // format bits the control needs
        int button;
        int button2;
    } cases[] = {
        {F_R_OG_SLIDER, F_R_EST_OG, QFMT_SLIDER | QFMT_NO_LABEL, F_R_OG_MIN, F_R_OG_MAX},
        {F_R_DES_OG_SLIDER, F_R_TARGET_OG, QFMT_SLIDER | QFMT_FINE | QFMT_INT_SLIDER,
         F_R_OG_SLIDER_MIN, F_R_OG_SLIDER_MAX},
        {F_R_DRY_PITCH_SLIDER, F_R_PITCH_RATE_DRY, QFMT_SLIDER | QFMT_INT_SLIDER,
         F_R_DRY_PITCH_SLIDER_MIN, F_R_DRY_PITCH_SLIDER_MAX},
        {F_R_CARBNAMEEDIT, F_R_CARB_NAME, QFMT_BUTTON, M_R_EDIT_CARB, 0},
        {F_R_AGEEDIT, F_R_AGE_NAME, QFMT_BUTTON, M_R_EDIT_AGE, 0},
        {F_R_DUP_MASH_EFFICIENCY, F_R_EST_MASH_EFFICIENCY, QFMT_READONLY | QFMT_CONV_UNITS, 0, 0},
    };
    QSchema* type = db.GetSchema(RT_RECIPE);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.alias);
        const QField* f = type->GetFieldById(c.alias);
        EXPECT_EQ(f->m_aliasTarget, c.target);
        EXPECT_EQ(f->m_format & (c.bits | QFMT_ALIAS), c.bits | QFMT_ALIAS);
        EXPECT_EQ(f->m_button1, c.button);
        EXPECT_EQ(f->m_button2, c.button2);
    }
}

// The report tags that stand for whole tables are written by the recipe's own writers: the
// lists by kind, the profiles and the colour swatch by the table writer, one point of the brew
// day by the ingredient writer. Every other field writes its plain value: of the ten table tags
// and eleven brew-day tags in the alias table, no more fields have a writer.
TEST_F(QVRecipeTest, ReportTablesComeFromTheRecipesOwnWriters)
{
    const QSpecialFunc tables = &QVRecipe::SpecialTableFunc;
    const QSpecialFunc ingredients = &QVRecipe::SpecialIngredientFunc;
    const struct
    {
        int field;
        QSpecialFunc writer;
    } cases[] = {
        {F_R_HOPS, tables},
        {F_R_FERMENTABLES, tables},
        {F_R_YEASTS, tables},
        {F_R_REPORT_EQUIPMENT, tables},
        {F_R_REPORT_STYLE, tables},
        {F_R_REPORT_MASH_STEPS, tables},
        {F_R_COLOR_SWATCH, tables},
        {F_R_MASH_INGREDIENTS, ingredients},
        {F_R_BOIL_INGREDIENTS, ingredients},
        {F_R_BOTTLING_INGREDIENTS, ingredients},
        {F_R_WATER_PREP, ingredients},
        {F_R_FIRST_WORT_HOPS, ingredients},
        {F_R_BATCH_SIZE_METRIC, nullptr},
        {F_R_COLOR_SRM, nullptr},
        {F_R_INGREDIENTS, nullptr},
    };
    QSchema* type = db.GetSchema(RT_RECIPE);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(type->GetFieldById(c.field)->m_specialFunc, c.writer);
    }
    int written = 0;
    for (int i = QSchema::FIRST_FIELD_INDEX; i < type->GetNFields(); ++i)
        written += type->GetFieldNum(i)->m_specialFunc ? 1 : 0;
    EXPECT_EQ(written, 21);
}

// The rows of a translation: every field named by a resource row gets another label and column
// name, its symbolic name kept as translation files keep it.
wxString WriteTranslation(const wxString& folder,
                          const std::vector<std::pair<int, const char*>>& rows)
{
    std::vector<QVResRow> fields;
    for (const auto& row : rows)
        fields.push_back({"Field", row.first, row.second, "Übersetzt", ""});
    const wxString path = folder + wxT("Language.sqlite");
    EXPECT_TRUE(QVWriteResourceFile(path, fields));
    sqlite3* file = nullptr;
    EXPECT_EQ(sqlite3_open(path.utf8_str(), &file), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(file, "UPDATE Field SET Column_Name = 'Übersetzt ' || RID", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(file);
    return path;
}

// Names are the elements and report tags that find the fields: a language laid over the texts
// must not change them. The fields named by a resource row take its symbolic name, never its
// translated label or column name; the mead nutrients take the mead tool's row.
TEST_F(QVRecipeTest, NamesStayWhenATranslationIsLaidOver)
{
    const std::vector<std::pair<int, const char*>> rows = {
        {F_R_MASH_ACID, "F_R_MASH_ACID"},
        {F_R_SPARGE_ACID, "F_R_SPARGE_ACID"},
        {F_R_SPARGE_ACID_TEXT, "F_R_SPARGE_ACID_TEXT"},
        {F_R_MASH_ACID_TEXT, "F_R_MASH_ACID_TEXT"},
        {F_R_WATER_SULFATE_BAL, "F_R_WATER_SULFATE_BAL"},
        {F_R_WATER_COLOR_RANGE, "F_R_WATER_COLOR_RANGE"},
        {F_MT_NUTRIENT_TEXT, "F_MT_NUTRIENT_TEXT"},
        {F_R_CLOUD_COLOR, "F_R_CLOUD_COLOR"}};
    QVTempDir dir;
    wxString folder;
    QGetResourceDir(folder);
    QResource translated;
    ASSERT_TRUE(translated.LoadSqlResources(folder + wxT("Resources.sqlite")));
    translated.LoadForeignResources(wxEmptyString,
                                    WriteTranslation(dir.Path() + wxT("/"), rows).wc_str(), false);
    translated.InstallLookups();
    wxString label;
    QGetResLabel(F_R_MASH_ACID, label);
    QDb other;
    DeclareAllRecipeTypes(other);
    QGetRes()->InstallLookups();
    EXPECT_EQ(label, wxT("Übersetzt"));  // the translation was in force

    const std::pair<int, const wchar_t*> names[] = {
        {F_R_MASH_ACID, L"F_R_MASH_ACID"},
        {F_R_SPARGE_ACID, L"F_R_SPARGE_ACID"},
        {F_R_SPARGE_ACID_TEXT, L"F_R_SPARGE_ACID_TEXT"},
        {F_R_MASH_ACID_TEXT, L"F_R_MASH_ACID_TEXT"},
        {F_R_WATER_SULFATE_BAL, L"F_R_WATER_SULFATE_BAL"},
        {F_R_WATER_COLOR_RANGE, L"F_R_WATER_COLOR_RANGE"},
        {F_R_NUTRIENTS, L"F_MT_NUTRIENT_TEXT"},
        {F_R_CLOUD_COLOR, L"F_R_CLOUD_COLOR"}};
    QSchema* plain = db.GetSchema(RT_RECIPE);
    QSchema* laidOver = other.GetSchema(RT_RECIPE);
    for (const auto& n : names)
    {
        SCOPED_TRACE(n.first);
        EXPECT_EQ(plain->GetFieldById(n.first)->GetName(), n.second);
        EXPECT_EQ(laidOver->GetFieldById(n.first)->GetName(), n.second);
    }
}
}  // namespace
