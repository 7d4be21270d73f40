// The recipe module: the recipe being edited, its named recalculation and the declaration of
// record type "Recipe" with its record settings; the fields themselves are declared from the
// tables of QVRecipeFields.cpp.
#include "Recipe/QVRecipe.h"

#include "QComputedCache.h"
#include "QData.h"
#include "QDb.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Recipe/QVRecipeTemplates.h"
#include "Tables/QVTableFrame.h"

namespace
{
QData* s_currentRecipe = nullptr;           // the recipe a chooser of the editor adds to
wxWindow* s_currentRecipeWindow = nullptr;  // its editor's window
}  // namespace

namespace
{
// Recipes are matched on name, type, equipment and batch size first; the brewer stands twice,
// as recipes of other programs were matched with.
const int ScoreRecipeFieldIds[] = {F_RECIPE_NAME,
                                   F_R_TYPE,
                                   F_R_BATCH_SIZE_SHOWN,
                                   F_R_BOIL_SIZE,
                                   F_R_EQUIPMENT_NAME,
                                   F_R_MASH_NAME,
                                   F_R_BOIL_TIME,
                                   F_R_CARB_NAME,
                                   F_R_BREWER,
                                   F_R_CALC_BOIL,
                                   F_R_BREWER,
                                   F_R_EST_COLOR,
                                   F_R_NOTES,
                                   F_R_OG,
                                   F_R_FG,
                                   F_R_BOIL_VOL_MEASURED,
                                   0};
const int ScoreRecipeWeights[] = {256000, 128000, 64000, 32000, 16000, 8000, 2000, 1000, 1000,
                                  1000,   1000,   1000,  1000,  1000,  1000, 1000, 0};
const int RECIPE_SCORE_THRESHOLD = 504000;

// The fields offered for list columns and field choosers, in the order the chooser shows them.
const int RecipeUserFieldIds[] = {F_R_EQUIPMENT_NAME,
                                  F_R_ACID_MODEL,
                                  F_R_BATCH_SIZE_SHOWN,
                                  F_R_STYLE_NAME,
                                  F_R_MASH_NAME,
                                  F_R_EFFICIENCY,
                                  F_R_BOIL_SIZE,
                                  F_R_CALC_BOIL,
                                  F_R_ABV_RANGE,
                                  F_R_BOIL_TIME,
                                  F_R_OG_RANGE,
                                  F_R_FG_RANGE,
                                  F_R_COLOR_RANGE,
                                  F_R_CARB_RANGE,
                                  F_R_IBU_RANGE,
                                  F_RECIPE_NAME,
                                  F_R_BREWER,
                                  F_R_ASST_BREWER,
                                  F_R_DISPCOLOR,
                                  F_R_DATE,
                                  F_R_EST_OG,
                                  F_R_EST_FG,
                                  F_R_VIRTUAL_OG,
                                  F_R_OG,
                                  F_R_FG,
                                  F_R_PRE_BOIL_OG,
                                  F_R_POST_MASH_OG,
                                  F_R_MEASURED_MASH_GRAVITY,
                                  F_R_OG_PRIMARY,
                                  F_R_OG_SECONDARY,
                                  F_R_BOIL_VOL_MEASURED,
                                  F_R_BOIL_GRAV_MEASURED,
                                  F_R_NOTES,
                                  F_R_TASTE_RATING,
                                  F_R_TASTE_NOTES,
                                  F_R_TYPE,
                                  F_R_CARBONATION,
                                  F_R_TARGET_IBU,
                                  F_R_MEASURED_VOLUME,
                                  F_R_ACTUAL_EFFICIENCY,
                                  F_R_CARB_NAME,
                                  F_R_CARBONATION_PROFILE,
                                  F_R_CARB_AMOUNT,
                                  F_R_CARB_ACTUAL_AMT,
                                  F_R_FINAL_VOL_MEASURED,
                                  F_R_EST_OG_PLATO,
                                  F_R_EST_FG_PLATO,
                                  F_R_OG_PLATO,
                                  F_R_FG_PLATO,
                                  F_R_IBU_GARETZ,
                                  F_R_IBU_TINSETH,
                                  F_R_IBU_RAGER,
                                  F_R_VERSION,
                                  F_R_ONE_THIRD_BREAK,
                                  F_R_TWO_THIRD_BREAK,
                                  F_R_HALF_BREAK,
                                  F_R_ALTITUDE,
                                  F_R_COUNT_VIABLE_CELLS,
                                  F_R_SHORTDATE,
                                  F_R_GRAIN_WEIGHT,
                                  F_R_TOTAL_HOPS,
                                  F_R_TOTAL_COST,
                                  F_R_MASH_GRAIN_WEIGHT,
                                  F_R_MASH_TOTAL_WATER,
                                  F_R_IBU,
                                  F_R_CALORIES,
                                  F_R_STYLE_DESCRIPTION,
                                  F_R_STYLE_INGREDIENTS,
                                  F_R_EST_CALORIES,
                                  F_R_EST_CALORIES_ALCOHOL,
                                  F_R_EST_CALORIES_CARBS,
                                  F_R_EST_CARBOHYDRATES,
                                  F_R_EST_ABV,
                                  F_R_ABV,
                                  F_R_BITTERNESS_RATIO,
                                  F_R_EST_ABW,
                                  F_R_ABW,
                                  F_R_OG_MIN,
                                  F_R_OG_MAX,
                                  F_R_IBU_MIN,
                                  F_R_IBU_MAX,
                                  F_R_COLOR_MIN,
                                  F_R_COLOR_MAX,
                                  F_R_ABV_MIN,
                                  F_R_ABV_MAX,
                                  F_R_AAU,
                                  F_R_SPARGE_VOLUME,
                                  F_R_MASH_PH,
                                  F_R_RUNOFF_PH,
                                  F_R_TUN_DEADSPACE,
                                  F_R_TOP_UP_KETTLE,
                                  F_R_TOP_UP,
                                  F_R_BOTTLING_VOLUME,
                                  F_R_DISPLAY_CARB,
                                  F_R_MASH_NOTES,
                                  F_R_MASH_ADDITION,
                                  F_R_BOIL_OFF,
                                  F_R_EVAP_RATE,
                                  F_R_COOL_PCT,
                                  F_R_COOL_LOSS,
                                  F_R_TRUB_LOSS,
                                  F_R_FERMENTER_LOSS,
                                  F_R_MASH_EFFICIENCY,
                                  F_R_EST_MASH_EFFICIENCY,
                                  F_R_AGE_NAME,
                                  F_R_PRIMARY_AGE,
                                  F_R_SECONDARY_AGE,
                                  F_R_BULK_AGE,
                                  F_R_TERTIARY_AGE,
                                  F_R_PRIMARY_TEMP,
                                  F_R_SECONDARY_TEMP,
                                  F_R_TERTIARY_TEMP,
                                  F_R_AGE,
                                  F_R_AGE_TEMP,
                                  F_R_BULK_TEMP,
                                  F_R_BULK_END_TEMP,
                                  F_R_PRIMARY_END_TEMP,
                                  F_R_SECONDARY_END_TEMP,
                                  F_R_TERTIARY_END_TEMP,
                                  F_R_FERMENTATION_TYPE,
                                  F_R_STAGES,
                                  F_R_AGE_NOTES,
                                  F_R_CARB_TEMP,
                                  F_R_CARBONATION_TYPE,
                                  F_R_CARB_RATE,
                                  F_R_CARB_NOTES,
                                  F_R_PRIMING_SUGAR_NAME,
                                  F_R_PRIMING_SUGAR_EQUIV,
                                  F_R_KEG_PRIMING_FACTOR,
                                  F_R_FORCED_CARBONATION,
                                  F_R_CARBONATION_USED,
                                  F_R_CARBONATION_ACTUAL,
                                  F_R_SECONDARY_DATE,
                                  F_R_TERTIARY_DATE,
                                  F_R_BOTTLING_DATE,
                                  F_R_END_DATE,
                                  F_R_BULK_AGE_DATE,
                                  F_R_GRAIN_TEMP,
                                  F_R_TUN_TEMP,
                                  F_R_EQUIP_ADJUST,
                                  F_R_SPARGE_TEMP,
                                  F_R_TUN_VOL_NEEDED,
                                  F_R_TUN_VOL,
                                  F_R_BOIL_TEMP,
                                  F_R_RUNNING_GRAVITY,
                                  F_R_TUN_MASS,
                                  F_R_TUN_HC,
                                  F_R_STARTER_IN_BOTTLING,
                                  F_R_EST_MASH_PH,
                                  F_R_ADJ_MASH_PH,
                                  F_R_WATER_PH,
                                  F_R_BASEWATERPROFILE,
                                  F_R_WATERPROFILE,
                                  F_R_SPARGEPROFILE,
                                  F_R_IGNORE_WATER_AGENTS,
                                  F_R_SPARGE_SALTS_TO_BOIL,
                                  F_R_WATER_PROFILE,
                                  F_R_MASH_CALCIUM,
                                  F_R_MASH_MAGNESIUM,
                                  F_R_MASH_SODIUM,
                                  F_R_MASH_SULFATE,
                                  F_R_MASH_CHLORIDE,
                                  F_R_MASH_BICARBONATE,
                                  F_R_ALKALINITY,
                                  F_R_HARDNESS,
                                  F_R_SULFATE_CHLORIDE,
                                  F_R_WATER_COLOR_RANGE,
                                  F_R_WATER_SULFATE_BAL,
                                  F_R_TOTAL_WATER,
                                  F_R_MASH_WATER_AVAILABLE,
                                  F_R_POST_BOIL_VOLUME,
                                  F_R_HOP_LBS_BBL,
                                  F_R_WATERNAME,
                                  F_R_INV_DATE,
                                  F_R_WATER_ING_VOL,
                                  F_R_CELLS_NEEDED,
                                  F_R_CELLS_NO_STARTER,
                                  F_R_CELLS_WITH_STARTER,
                                  F_R_STARTER_SIZE,
                                  F_R_STIR_PLATE,
                                  F_R_STARTER2_USED,
                                  F_R_STARTER2_SIZE,
                                  F_R_STARTER2_DME,
                                  F_R_STARTER2_GRAVITY,
                                  F_R_SEC_CELLS_STARTER,
                                  F_R_SEC_YEAST_INNOCULATION,
                                  F_R_REC_START1,
                                  F_R_REC_START2,
                                  F_R_PACKS_NO_STARTER,
                                  F_R_PACKS_STARTER,
                                  F_R_RECOMMENDED_STARTER_SIZE,
                                  F_R_DRY_YEAST_PACKS,
                                  F_R_YEAST_HYDRATE,
                                  F_R_YEAST_DRY_GRAMS,
                                  F_R_YEAST_STARTER,
                                  F_R_YEAST_INNOCULATION,
                                  F_R_GOFERM,
                                  F_R_DRY_YEAST_5,
                                  F_R_MEAD_METHOD,
                                  F_R_YEAST_FACTOR,
                                  F_R_TOT_FERMO,
                                  F_R_TOT_FERMK,
                                  F_R_FERMO,
                                  F_R_FERMK,
                                  F_R_NUTRIENTS,
                                  F_R_PCT_HONEY,
                                  F_R_FINAL_PH,
                                  F_R_RECOMMEND_SO2,
                                  F_R_FREE_SO2,
                                  F_R_SO2_TARGET,
                                  F_R_SO2_GRAMS,
                                  F_R_SORBATE,
                                  F_R_TOT_YAN,
                                  F_R_TOT_YAN_EQUIV,
                                  F_R_BIAB,
                                  F_R_GRAIN_ABSORB,
                                  F_R_SPARGE_STEPS,
                                  F_R_BATCH_SPARGE,
                                  F_R_REAL_EXTRACT,
                                  F_R_APPARENT_ATTENUATION,
                                  F_R_EST_APPARENT_ATTENUATION,
                                  F_R_REAL_ATTENUATION,
                                  F_R_ADJUST_MASH_FOR_DEADSPACE,
                                  F_R_STYLE_DISPLAY_NUMBER,
                                  F_R_STYLE_GUIDE,
                                  F_R_GRAIN_STEEP_TEMP,
                                  F_R_GRAIN_STEEP_TIME,
                                  F_R_STARTER_GRAVITY,
                                  F_R_STARTER_DME,
                                  F_R_MASH_THICKNESS,
                                  F_R_TARGET_PH,
                                  F_R_ACID,
                                  F_R_ACID_CONCENTRATION,
                                  F_R_MASH_ACID,
                                  F_R_SPARGE_ACID,
                                  F_R_MASH_ACID_TEXT,
                                  F_R_SPARGE_ACID_TEXT,
                                  F_R_FERMENTER,
                                  F_R_BATCH_AGE,
                                  F_R_STEEP_GRAIN_WT,
                                  F_R_STEEP_GRAIN_VOL,
                                  F_R_BOIL_FERM_WT,
                                  F_R_BOIL_FERM_VOL,
                                  F_R_BOIL_WATER_ADD,
                                  F_R_STEEP_VOL,
                                  F_R_PRIMARY_FERM_WT,
                                  F_R_PRIMARY_FERM_VOL,
                                  F_R_PRIMARY_WATER_ADD,
                                  F_R_SECONDARY_FERM_VOL,
                                  F_R_SECONDARY_FERM_WT,
                                  F_R_GLASS_SWATCH,
                                  F_R_DIASTATIC_POWER,
                                  F_R_UK_ABV,
                                  F_R_PBPROFILE,
                                  F_R_TOTPROFILE,
                                  F_R_YEAST_PITCH_RANGE,
                                  F_R_PITCH_SLIDER_MIN,
                                  F_R_PITCH_SLIDER_MAX,
                                  F_R_PITCH_RATE_LIQUID,
                                  F_R_CELLS_PER_ML,
                                  F_R_COUNT_VIABLE_CELLS,
                                  F_R_REC_PITCH_RATE,
                                  F_R_YEAST_AGE,
                                  F_R_YEAST_CELLS_ML,
                                  F_R_DRY_PITCH_RATE,
                                  F_R_PITCH_RATE_DRY,
                                  F_R_DRY_PITCH_SLIDER_MIN,
                                  F_R_YEAST_DRY_RANGE,
                                  F_R_POST_BOIL_TIME,
                                  F_R_F_C_SHARE_STATE,
                                  F_R_BOIL_HOP_RATE,
                                  F_R_DRY_HOP_RATE,
                                  F_R_WHIRLPOOL_HOP_RATE,
                                  F_R_MASH_HOP_RATE,
                                  F_R_TOTAL_HOP_RATE,
                                  0};
}  // namespace

QData* QVRecipe::CurrentRecipe()
{
    return s_currentRecipe;
}

wxWindow* QVRecipe::CurrentRecipeWindow()
{
    return s_currentRecipeWindow;
}

void QVRecipe::SetCurrentRecipe(QData* recipe, wxWindow* window)
{
    s_currentRecipe = recipe;
    s_currentRecipeWindow = window;
}

void QVRecipe::Recalculate(QData& recipe)
{
    recipe.GetDouble(F_RECALC);
}

void QVRecipe::InitRecipeSchema(QDb& db)
{
    if (QVTableFrame::IsDeclared(db, RT_RECIPE))
        return;
    SetCurrentRecipe(nullptr, nullptr);
    DeclareCompanionTypes(db);
    QSchema* s =
        QVTableFrame::NewType(db, {RT_RECIPE, L"Recipe", L"RECIPE", nullptr, ScoreRecipeFieldIds,
                                   ScoreRecipeWeights, RECIPE_SCORE_THRESHOLD, RecipeUserFieldIds});
    s->SetSubTypeField(F_R_TYPE);
    DeclareFields(*s);
    QVRecipeTemplates::RegisterRecipeTemplates(*s);
    DeclareNameAliases(*s);
    DeclareReportFlags(*s);
    // Native XML files name the profiles by these elements.
    s->AddXMLName(F_R_EQUIPMENT, L"equipment");
    s->AddXMLName(F_R_STYLE, L"style");
    s->AddXMLName(F_R_MASH, L"mash");
    DeclareImport(*s);
    // Its figures come from its records, the options and the clock alone: a list of recipes and
    // the figures built on others read each of them once until something changes.
    QComputedCache::KeepValuesOf(RT_RECIPE);
}

const int* QVRecipe::UserFieldIds()
{
    return RecipeUserFieldIds;
}
