// BeerXML recipes: the recipe-level tags in metric units taken into the recipe and its
// equipment, aging and carbonation profiles, and the hook that gives a read recipe what older
// files and other programs do not say (fermentable uses, the water-agent choice).
#include "QData.h"
#include "QField.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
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
#include "VLocale.h"
#include "VSeams.h"
#include "VUnits.h"

#include <wx/datetime.h>

namespace
{
enum class Conversion
{
    TEXT,         // the text as it is
    NUMBER,       // a number in the field's own unit
    LITRES,       // litres to fluid ounces
    CELSIUS,      // degrees C to F
    RECIPE_TYPE,  // "extract", "partial mash", "all grain"; other words leave the type
    STAGES,       // number of fermentation stages to the aging profile's type
    DATE,         // "%m/%d/%Y"; now when it does not read
    TRUE_FALSE,   // "true" in any case is 1, anything else 0
    GRAVITY,      // specific gravity, also as points or with a unit after it
    SUGAR_EQUIV   // a primer's amount relative to corn sugar, kept as its strength
};
struct RecipeTag
{
    const wchar_t* tag;
    int field;  // 0: accepted and ignored
    Conversion conversion;
};
const RecipeTag RecipeTags[] = {
    {L"name", F_RECIPE_NAME, Conversion::TEXT},
    {L"version", 0, Conversion::TEXT},
    {L"type", F_R_TYPE, Conversion::RECIPE_TYPE},
    {L"batch_size", F_R_BATCH_SIZE_SHOWN, Conversion::LITRES},
    {L"boil_size", F_R_BOIL_SIZE, Conversion::LITRES},
    {L"fermentation_stages", F_R_FERMENTATION_TYPE, Conversion::STAGES},
    {L"primary_temp", F_R_PRIMARY_TEMP, Conversion::CELSIUS},
    {L"secondary_temp", F_R_SECONDARY_TEMP, Conversion::CELSIUS},
    {L"tertiary_temp", F_R_TERTIARY_TEMP, Conversion::CELSIUS},
    {L"age_temp", F_R_AGE_TEMP, Conversion::CELSIUS},
    {L"date", F_R_DATE, Conversion::DATE},
    {L"forced_carbonation", F_R_CARBONATION_TYPE, Conversion::TRUE_FALSE},
    {L"carbonation", F_R_CARBONATION, Conversion::NUMBER},  // volumes of CO2
    {L"carbonation_temp", F_R_CARB_TEMP, Conversion::CELSIUS},
    {L"priming_sugar_equiv", F_R_CARB_RATE, Conversion::SUGAR_EQUIV},
    // Measured gravities: some programs write points ("1053.0") or add the unit ("1.049 sg").
    {L"og", F_R_OG, Conversion::GRAVITY},
    {L"fg", F_R_FG, Conversion::GRAVITY},
};

const wchar_t* const RecipeTypeWords[] = {L"extract", L"partial mash", L"all grain"};

// A gravity above this is written in points (53 or 1053 for 1.053).
constexpr double HIGHEST_SG = 2.0;

double Number(const wxString& value)
{
    wxString text = value;
    text.Trim(false).Trim();
    return QStringToDouble(text, QV_TEXT_STORAGE);
}

void SetRecipeType(QData& recipe, const wxString& value)
{
    const wxString word = value.Lower();
    for (int code = 0; code < int(WXSIZEOF(RecipeTypeWords)); ++code)
        if (word == RecipeTypeWords[code])
            recipe.SetInt(F_R_TYPE, code);
}

// BeerXML counts the stages with primary (1 to 3); the aging profile's type counts those after
// it.
void SetStages(QData& recipe, const wxString& value)
{
    int stages = int(Number(value) + 0.1);
    stages = stages < 1 ? 1 : stages > 3 ? 3 : stages;
    recipe.SetInt(F_R_FERMENTATION_TYPE, stages - 1);
}

// Month, day and year; the parts the text does not give (the time of day) are now's, as the
// program's clock tells it.
void SetDate(QData& recipe, const wxString& value)
{
    const wxDateTime now(QNow());
    wxDateTime date;
    if (!date.ParseFormat(value, wxT("%m/%d/%Y"), now))
        date = now;
    recipe.SetDate(F_R_DATE, &date);
}

void SetConverted(QData& recipe, const RecipeTag& t, const wxString& value)
{
    switch (t.conversion)
    {
    case Conversion::TEXT:
        recipe.SetString(t.field, value);
        break;
    case Conversion::NUMBER:
        recipe.SetDouble(t.field, Number(value));
        break;
    case Conversion::LITRES:
        recipe.SetDouble(t.field, QConvertUnits(Number(value), QU_L, QU_FL_OZ));
        break;
    case Conversion::CELSIUS:
        recipe.SetDouble(t.field, QConvertUnits(Number(value), QU_C, QU_F));
        break;
    case Conversion::RECIPE_TYPE:
        SetRecipeType(recipe, value);
        break;
    case Conversion::STAGES:
        SetStages(recipe, value);
        break;
    case Conversion::DATE:
        SetDate(recipe, value);
        break;
    case Conversion::TRUE_FALSE:
        recipe.SetInt(t.field, value.Lower() == wxT("true") ? 1 : 0);
        break;
    case Conversion::GRAVITY:
        recipe.SetDouble(t.field, QVRecipe::ImportedGravity(value));
        break;
    case Conversion::SUGAR_EQUIV:
    {
        // DME at 1.4 times the corn sugar is a primer of 71 % strength; the recipe shows the
        // strength back as 100 / rate under the same name.
        const double equiv = Number(value);
        if (equiv > 0)
            recipe.SetDouble(t.field, 100 / equiv);
        break;
    }
    }
}

// Other recipe-level tags that name a value of the recipe's profiles (boil time, efficiency,
// stage lengths, the priming sugar's name) are read as stored texts into those profiles: the
// reader does not set sub-fields, and these need no conversion. Measured values and lists are
// left out: they would need units or words this cannot know.
bool SetProfileValue(QData& recipe, const wxString& tag, const wxString& value)
{
    const QField* f = recipe.GetSchema()->GetFieldNamed(tag);
    const int measured = QUT_WEIGHT | QUT_VOLUME | QUT_TEMPERATURE | QUT_GRAVITY | QUT_COLOR;
    if (!f || !f->IsSubField() || f->IsObject() || f->IsFunc() ||
        (f->GetFormat() & (QFMT_LIST | QFMT_BOOL)) || (f->m_unitType & measured))
        return false;
    return recipe.SetField(f->GetFieldId(), value, QV_TEXT_STORAGE);
}
}  // namespace

void QVRecipe::InitContainedTypes(QDb& db)
{
    for (void (*init)(QDb&) :
         {&QVWater::InitWaterSchema, &QVMisc::InitMiscSchema, &QVHops::InitHopsSchema,
          &QVYeast::InitYeastSchema, &QVGrain::InitGrainSchema, &QVCarb::InitCarbSchema,
          &QVAge::InitAgeSchema, &QVMash::InitMashStepSchema, &QVMash::InitMashSchema,
          &QVStyle::InitStyleSchema, &QVEquip::InitEquipSchema})
        init(db);
}

void QVRecipe::InitRecipeWithItsTypes(QDb& db)
{
    InitContainedTypes(db);
    InitRecipeSchema(db);
}

void QVRecipe::DeclareImport(QSchema& recipe)
{
    recipe.SetXMLImportFunc(RecipeImportXMLFunc);
    recipe.SetImportHook(RecipeImportHook);
    // Read as the list itself: the alias fields of these names are for reports, and the reader
    // reads no sub-table through an alias.
    for (const wchar_t* list : {L"fermentables", L"hops", L"miscs", L"yeasts", L"waters"})
        recipe.AddXMLName(F_R_INGREDIENTS, list);
}

double QVRecipe::ImportedGravity(const wxString& value)
{
    const double gravity = Number(value);
    if (gravity <= HIGHEST_SG)
        return gravity;
    // "1053" is the gravity times 1000; "53" counts the points above water.
    return gravity >= 1000 ? gravity / 1000 : 1 + gravity / 1000;
}

bool QVRecipe::RecipeImportXMLFunc(QData& recipe, wxString& tag, wxString& value)
{
    tag.MakeLower();
    for (const RecipeTag& t : RecipeTags)
    {
        if (tag != t.tag)
            continue;
        if (t.field)
            SetConverted(recipe, t, value);
        return true;
    }
    return SetProfileValue(recipe, tag, value);
}

void QVRecipe::RecipeImportHook(QData& recipe)
{
    if (recipe.GetInt(F_R_GRAIN_USES_SET) == 0)
    {
        const int type = recipe.GetInt(F_R_TYPE);
        for (int id : IngredientIds(recipe))
        {
            QData item(recipe.GetDb(), id);
            if (item.IsValid() && item.GetType() == RT_GRAIN)
                QVGrain::SetDefaultUse(item, type);
        }
        QData mash(recipe.GetDb(), recipe.GetObject(F_R_MASH));
        if (mash.IsValid())
            mash.SetDouble(F_MH_GRAIN_WEIGHT, MashedGrainWeight(recipe));
        recipe.SetInt(F_R_GRAIN_USES_SET, 1);
    }
    if (recipe.GetInt(F_R_IGNORE_AGENTS_SET) == 0)
    {
        DefaultIgnoreWaterAgents(recipe);
        recipe.SetInt(F_R_IGNORE_AGENTS_SET, 1);
    }
    // A file or a download brings the ingredients without the values worked out from them (each
    // fermentable's share, each ingredient's place in the list): a report of the recipe before
    // the editor ever recalculated it showed 0 % and place 0 for every one.
    Recalculate(recipe);
}
