// The recipe's companion record types, declared before the recipe: the column choice of the
// ingredient list, the records of the brew-log copy and new-session dialogs, one fermentation-log
// reading, the custom-field choice, the search results, and the grain-percentage and
// hop-bitterness tables.
#include "Recipe/QVRecipe.h"

#include "QData.h"
#include "QDb.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Recipe/QVRecipeTemplates.h"
#include "Tables/QVTableFrame.h"
#include "VGlobals.h"
#include "VUnits.h"

namespace
{
// The columns offered for a recipe's ingredient list: the keys every ingredient kind answers.
const int IngredientUserFields[] = {
    F_ING_LONG_NAME, F_ING_TYPE,   F_CUR_INVENTORY, F_ING_PRICE,   F_COST,
    F_ING_ALPHA,     F_ING_ORIGIN, F_ING_COLOR,     F_ING_SUBTYPE, F_ING_ORDER,
    F_ING_PERCENT,   F_ING_IBU,    F_PHASE_STRING,  F_ING_VOLUME,  0};

const int BrewLogFields[] = {F_BL_NAME,   F_BL_FIRST_OPTION,  F_NEW_VERSION,
                             F_R_VERSION, F_BL_SECOND_OPTION, 0};
const int NewSessionFields[] = {F_NS_COPY_TO_LOG,
                                F_NS_DATE_NOW,
                                F_NS_RESET_MEASURED,
                                F_NS_CLEAR_LOG,
                                F_NEW_VERSION,
                                F_R_VERSION,
                                0};
const int AgeDataUserFields[] = {F_AD_TIME,     F_AD_TEMP,        F_AD_GRAVITY,       F_AD_PH,
                                 F_AD_TYPE,     F_AD_TEMP_VALID,  F_AD_GRAVITY_VALID, F_AD_PH_VALID,
                                 F_AD_TEMP_COL, F_AD_GRAVITY_COL, F_AD_DAYS,          0};

// The grain and hop tables: 40 rows of three fields each, ids from 3700 on, then the totals.
constexpr int ADJ_ROWS = 40;
constexpr int ADJ_FIRST_ID = 3700;
int GrainAdjFields[3 * ADJ_ROWS + 3];
int HopAdjFields[3 * ADJ_ROWS + 2];

// The recipe's user fields and the folder path of a search result.
constexpr size_t SEARCH_FIELDS_SIZE = 1200;
int RecipeSearchFieldIds[SEARCH_FIELDS_SIZE];

QVCodeList AgeDataTypes({S_AD_TEMP_GRAVITY, S_AD_TEMP_ONLY, S_AD_GRAVITY_ONLY}, {});

// ---- Computed columns handed over by the editor and the recipe tools -------------------------

void AgeDataGravity(QData& reading, wxString& text)
{
    text.clear();
    QVRecipeTemplates::Hooks().ageDataGravity(reading, text);
}

void AgeDataTemp(QData& reading, wxString& text)
{
    text.clear();
    QVRecipeTemplates::Hooks().ageDataTemp(reading, text);
}

void AgeDataPh(QData& reading, wxString& text)
{
    text.clear();
    QVRecipeTemplates::Hooks().ageDataPh(reading, text);
}

// The table columns reach the tools through the recipe's hooks; "Served" keeps these apart from the
// tools' own QVRecipe functions of the same names, which the recipe's members would find first.
double ServedGrainAdjAmount(QData& table, int fieldId)
{
    return QVRecipeTemplates::Hooks().grainAdjAmount(table, fieldId);
}

double ServedTotGrainAdjPct(QData& table)
{
    return QVRecipeTemplates::Hooks().totGrainAdjPct(table);
}

double ServedHopAdjAmount(QData& table, int fieldId)
{
    return QVRecipeTemplates::Hooks().hopAdjAmount(table, fieldId);
}

double ServedTotHopAdjIBU(QData& table)
{
    return QVRecipeTemplates::Hooks().totHopAdjIBU(table);
}

// ---- Declarations ------------------------------------------------------------------------------

// A new type unless the database has it already (its template is then registered already too).
QSchema* NewType(QDb& db, int id, const wchar_t* name)
{
    return db.HasSchema(id) ? nullptr : new QSchema(db, id, name);
}

void AddBools(QSchema& s, std::initializer_list<std::pair<int, int>> idsAndDefaults)
{
    for (const auto& b : idsAndDefaults)
        s.AddBool(b.first, b.second);
}

// The version a copied recipe or a new session gives the recipe, in a spin control.
void AddVersion(QSchema& s)
{
    s.AddDouble(F_R_VERSION, 1.0, QFMT_SPIN);
    s.SetPrecision(F_R_VERSION, 1);
}

void DeclareBrewLogDialog(QDb& db)
{
    QSchema* s = NewType(db, M_ADD_BREWLOG, L"BrewLogDialog");
    if (!s)
        return;
    s->SetUserFields(BrewLogFields);
    s->AddVText(F_BL_NAME, L"");
    s->SetFieldCtrlSize(F_BL_NAME, QVTableFrame::CharCells(50));
    AddBools(*s, {{F_BL_FIRST_OPTION, 0}, {F_NEW_VERSION, 1}, {F_BL_SECOND_OPTION, 1}});
    AddVersion(*s);
    QVRecipeTemplates::Register(*s, M_ADD_BREWLOG, BrewLogFields);
}

void DeclareSessionDialog(QDb& db)
{
    QSchema* s = NewType(db, M_NEW_SESSION, L"SessionDialog");
    if (!s)
        return;
    s->SetUserFields(NewSessionFields);
    AddBools(*s, {{F_NS_COPY_TO_LOG, 1},
                  {F_NS_RESET_MEASURED, 1},
                  {F_NS_CLEAR_LOG, 1},
                  {F_NS_DATE_NOW, 1},
                  {F_NEW_VERSION, 1}});
    AddVersion(*s);
    QVRecipeTemplates::Register(*s, M_NEW_SESSION, NewSessionFields);
}

// Stored in recipes' fermentation logs: every field not named in code takes the untranslated
// symbolic name of its id, never a translatable column title, so that a translation cannot rename
// a column that recipes already hold.
void DeclareAgeData(QDb& db)
{
    QSchema* s = NewType(db, RT_AGE_DATA, L"AgeData");
    if (!s)
        return;
    s->SetUserFields(AgeDataUserFields);
    s->AddDate(F_AD_TIME);  // now
    s->SetFieldFmt(F_AD_TIME, QFMT_WITH_TIME);
    s->AddTemperature(F_AD_TEMP, 60.0, O_UNIT_TEMPERATURE);
    s->AddDouble(F_AD_PH, 4.0, 0);
    s->SetPrecision(F_AD_PH, 2);
    AddBools(
        *s,
        {{F_AD_PH_VALID, 1}, {F_AD_TEMP_VALID, 1}, {F_AD_GRAVITY_VALID, 1}, {F_AD_OLD_FORMAT, 1}});
    s->AddSG(F_AD_GRAVITY, 1.015, O_UNIT_GRAVITY);
    s->SetIconButton(F_AD_GRAVITY, M_R_REFRACT_READING);
    AgeDataTypes.Declare(*s, F_AD_TYPE, 0);
    s->AddDouble(F_AD_DAYS, 0.0, 0);
    s->SetPrecision(F_AD_DAYS, 1);
    s->AddTextFunc(F_AD_GRAVITY_COL, L"GravityCol", &AgeDataGravity, 0);
    s->AddTextFunc(F_AD_TEMP_COL, L"TempCol", &AgeDataTemp, 0);
    s->AddTextFunc(F_AD_PH_COL, L"PHCol", &AgeDataPh, 0);
    QVRecipeTemplates::Register(*s, RT_AGE_DATA, AgeDataUserFields);
    QVRecipeTemplates::Register(*s, M_R_CHOOSE_COLOR, AgeDataUserFields);
}

void DeclareSearch(QDb& db)
{
    QSchema* s = NewType(db, RT_RECIPE_SEARCH, L"Search");
    if (!s)
        return;
    size_t n = 0;
    for (const int* id = QVRecipe::UserFieldIds(); *id && n + 2 < SEARCH_FIELDS_SIZE; ++id)
        RecipeSearchFieldIds[n++] = *id;
    RecipeSearchFieldIds[n++] = F_R_SEARCH_FOLDER;
    RecipeSearchFieldIds[n] = 0;
    s->SetUserFields(RecipeSearchFieldIds);
}

// What differs between the grain and the hop table.
struct AdjTable
{
    int typeId;
    const wchar_t* typeName;
    const wchar_t* nameFormat;  // the row's ingredient name, its value and its amount
    const wchar_t* valueFormat;
    int nameWidth;
    const wchar_t* valueLabel;
    QDoubleIdFunc amount;
    int amountUnitOption;
    int rowCountId;
    int totalId;
    QDoubleFunc total;
};

// Rows b, b + 1, b + 2 for b = 3700 + 3i, written to the template's list in the same order.
void DeclareAdjRows(QSchema& s, const AdjTable& t, int* fieldIds)
{
    for (int i = 0; i < ADJ_ROWS; ++i)
    {
        const int b = ADJ_FIRST_ID + 3 * i;
        s.AddVText(b, wxString::Format(t.nameFormat, b).wc_str(), L"");
        s.SetFieldCtrlSize(b, QVTableFrame::CharCells(t.nameWidth));
        s.AddDouble(b + 1, wxString::Format(t.valueFormat, b + 1).wc_str(), 1.0, 0);
        s.SetUnits(b + 1, t.valueLabel, 2);
        s.AddDoubleIdFunc(b + 2, t.amount, QFMT_READONLY,
                          wxString::Format(wxT("Amt%d"), b + 2).wc_str());
        s.SetUnits(b + 2, QUT_WEIGHT, QU_OZ, t.amountUnitOption, 0);
        fieldIds[3 * i] = b;
        fieldIds[3 * i + 1] = b + 1;
        fieldIds[3 * i + 2] = b + 2;
    }
    s.AddInt(t.rowCountId, 1);
    s.AddDoubleFunc(t.totalId, t.total, QFMT_READONLY);
    // The hop table declares the total weight too, though it never shows it.
    s.AddWeight(F_GA_TOTAL_WEIGHT, 1.0, O_UNIT_WEIGHT);
}

void DeclareAdjTable(QDb& db, const AdjTable& t, int* fieldIds, std::initializer_list<int> tail)
{
    QSchema* s = NewType(db, t.typeId, t.typeName);
    if (!s)
        return;
    DeclareAdjRows(*s, t, fieldIds);
    int* end = fieldIds + 3 * ADJ_ROWS;
    for (int id : tail)
        *end++ = id;
    *end = 0;
    QVRecipeTemplates::Register(*s, t.typeId, fieldIds);
}
}  // namespace

void QVRecipe::DeclareCompanionTypes(QDb& db)
{
    if (QSchema* s = NewType(db, RT_INGRED_FIELDS, L"IngredFields"))
        s->SetUserFields(IngredientUserFields);
    DeclareBrewLogDialog(db);
    DeclareSessionDialog(db);
    DeclareAgeData(db);
    if (QSchema* s = NewType(db, RT_CUSTOM_FIELDS, L"CustField"))
        s->AddInt(F_CF_FIELD_ID, 0);
    DeclareSearch(db);
    DeclareAdjTable(db,
                    {M_GRAIN_PERCENT, L"GrainAdj", wxT("Ing%d"), wxT("Pct%d"), 30, L"%",
                     &ServedGrainAdjAmount, O_UNIT_WEIGHT, F_GA_ROWS, F_GA_TOTAL_PCT,
                     &ServedTotGrainAdjPct},
                    GrainAdjFields, {F_GA_TOTAL_PCT, F_GA_TOTAL_WEIGHT});
    DeclareAdjTable(db,
                    {M_HOP_IBU, L"HopAdj", wxT("Hop%d"), wxT("Ibu%d"), 40, L"IBUs",
                     &ServedHopAdjAmount, O_UNIT_SMALL_WEIGHT, F_HA_ROWS, F_HA_TOTAL_IBU,
                     &ServedTotHopAdjIBU},
                    HopAdjFields, {F_HA_TOTAL_IBU});
}
