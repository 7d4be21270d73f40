// The recipe's dialog templates as static objects, which function each binds to which control, and
// the services by which the editor and the recipe tools hand those functions over.
#include "Recipe/QVRecipeTemplates.h"

#include "QData.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "VGlobals.h"

#include <algorithm>
#include <iterator>

namespace
{
using R = QVRecipeRole;
using F = QVRecipeFn;

// Made empty at start-up, in this order, and destroyed in the reverse order at exit.
VDialogTemplate RecipeMainTemplate(RT_RECIPE);
VDialogTemplate RecipeTemplate(S_R_FORM_DESIGN);
VDialogTemplate RecipeBitternessTemplate(M_ADJUST_BITTERNESS);
VDialogTemplate RecipeColorTemplate(M_ADJUST_COLOR);
VDialogTemplate RecipeOGTemplate(M_ADJUST_GRAVITY);
VDialogTemplate RecipeScaleTemplate(M_SCALE_RECIPE);
VDialogTemplate RecipeConvertTemplate(M_CONVERT_RECIPE);
VDialogTemplate RecipeMashTemplate(S_R_FORM_MASH);
VDialogTemplate RecipeYeastTemplate(S_R_FORM_YEAST);
VDialogTemplate RecipeNotesTemplate(S_R_FORM_NOTES);
VDialogTemplate GrainAdjTemplate(M_GRAIN_PERCENT);
VDialogTemplate HopAdjTemplate(M_HOP_IBU);
VDialogTemplate RecipeWaterTemplate(S_R_FORM_WATER);
VDialogTemplate TimerTemplate(S_R_FORM_TIMERS);
VDialogTemplate RecipeSessionTemplate(S_R_FORM_SESSION);
VDialogTemplate RecipeWaterMatchTemplate(M_R_WATER_MATCH);
VDialogTemplate RecipeWaterDetails(S_R_FORM_WATER_DETAILS);
VDialogTemplate TiltTemplate(M_R_IMPORT_TILT);
VDialogTemplate TiltCSVTemplate(S_R_FORM_TILT_CSV);
VDialogTemplate RecipePHTemplate(M_R_PH_ADJUST);
VDialogTemplate CopyBrewLogTemplate(M_ADD_BREWLOG);
VDialogTemplate NewSessionTemplate(M_NEW_SESSION);
VDialogTemplate AgeDataTemplate(RT_AGE_DATA);
VDialogTemplate ColorChooserTemplate(M_R_CHOOSE_COLOR);

VDialogTemplate* const Templates[] = {
    &RecipeMainTemplate,       &RecipeTemplate,     &RecipeBitternessTemplate,
    &RecipeColorTemplate,      &RecipeOGTemplate,   &RecipeScaleTemplate,
    &RecipeConvertTemplate,    &RecipeMashTemplate, &RecipeYeastTemplate,
    &RecipeNotesTemplate,      &GrainAdjTemplate,   &HopAdjTemplate,
    &RecipeWaterTemplate,      &TimerTemplate,      &RecipeSessionTemplate,
    &RecipeWaterMatchTemplate, &RecipeWaterDetails, &TiltTemplate,
    &TiltCSVTemplate,          &RecipePHTemplate,   &CopyBrewLogTemplate,
    &NewSessionTemplate,       &AgeDataTemplate,    &ColorChooserTemplate};

// The recipe's own templates in the order the editor registers them: main, the tabs, the tools.
const int RecipeTemplateOrder[] = {
    RT_RECIPE,        S_R_FORM_DESIGN,     S_R_FORM_MASH,   S_R_FORM_TIMERS, S_R_FORM_WATER_DETAILS,
    M_R_IMPORT_TILT,  S_R_FORM_TILT_CSV,   S_R_FORM_WATER,  S_R_FORM_NOTES,  S_R_FORM_SESSION,
    S_R_FORM_YEAST,   M_ADJUST_BITTERNESS, M_ADJUST_COLOR,  M_SCALE_RECIPE,  M_R_PH_ADJUST,
    M_ADJUST_GRAVITY, M_R_WATER_MATCH,     M_CONVERT_RECIPE};

// The fields every recipe template edits: the default layout, the computed fields a refresh
// shows again and the fields whose units change with the settings.
int RecipeFieldIdList[] = {F_R_EQUIPMENT,
                           F_R_EQUIPMENT_NAME,
                           F_R_ACID_MODEL,
                           F_R_BATCH_SIZE_SHOWN,
                           F_R_MASH,
                           F_R_STYLE,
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
                           F_R_ABV_MIN,
                           F_R_ABV_MAX,
                           F_R_IBU_RANGE_SHOWN,
                           F_R_OG_RANGE_SHOWN,
                           F_R_COLOR_RANGE_SHOWN,
                           F_RECIPE_NAME,
                           F_R_BREWER,
                           F_R_ASST_BREWER,
                           F_R_EST_COLOR,
                           F_R_DATE,
                           F_R_EST_OG,
                           F_R_EST_FG,
                           F_R_MISCING,
                           F_R_VIRTUAL_OG,
                           F_R_INGREDIENTS,
                           F_R_LOCKED,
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
                           F_R_TARGET_COLOR,
                           F_R_COLOR_ADJ_RANGE,
                           F_R_TARGET_OG,
                           F_R_NEW_BATCH_SIZE,
                           F_R_NEW_BOIL_SIZE,
                           F_R_NEW_EFFICIENCY,
                           F_R_TYPE_BEFORE,
                           F_R_BASE_GRAIN_NAME,
                           F_R_MEASURED_VOLUME,
                           F_R_ACTUAL_EFFICIENCY,
                           F_R_CARB_NAME,
                           F_R_CARBONATION_PROFILE,
                           F_R_CARB_AMOUNT,
                           F_R_CARB_ACTUAL_AMT,
                           F_R_FINAL_VOL_MEASURED,
                           F_R_INV_DATE,
                           F_R_VERSION,
                           F_R_EST_OG_PLATO,
                           F_R_EST_FG_PLATO,
                           F_R_OG_PLATO,
                           F_R_FG_PLATO,
                           F_R_IBU_GARETZ,
                           F_R_IBU_TINSETH,
                           F_R_IBU_RAGER,
                           F_R_GLASS_SWATCH,
                           F_R_CLOUD_COLOR,
                           F_R_DISPCOLOR,
                           F_R_ONE_THIRD_BREAK,
                           F_R_TWO_THIRD_BREAK,
                           F_R_HALF_BREAK,
                           F_R_ALTITUDE,
                           F_R_TARGET_PH,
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
                           F_R_DUP_MASH_EFFICIENCY,
                           F_R_STARTER_IN_BOTTLING,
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
                           F_R_TILT_LINK,
                           F_R_TILT_INTERVAL,
                           F_R_TILT_COLOR,
                           F_R_TILT_CELSIUS,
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
                           F_R_DISPLAY_PRIMARY_TEMP,
                           F_R_DISPLAY_SECONDARY_TEMP,
                           F_R_DISPLAY_TERTIARY_TEMP,
                           F_R_DISPLAY_AGE_TEMP,
                           F_R_DISPLAY_CARB_TEMP,
                           F_R_SECONDARY_DATE,
                           F_R_TERTIARY_DATE,
                           F_R_BOTTLING_DATE,
                           F_R_END_DATE,
                           F_R_REBALANCE,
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
                           F_R_TOTAL_WATER,
                           F_R_MASH_WATER_AVAILABLE,
                           F_R_POST_BOIL_VOLUME,
                           F_R_EST_MASH_PH,
                           F_R_ADJ_MASH_PH,
                           F_R_WATER_PH,
                           F_R_WATER_ING_VOL,
                           F_R_MASH_CALCIUM,
                           F_R_MASH_MAGNESIUM,
                           F_R_MASH_SODIUM,
                           F_R_MASH_SULFATE,
                           F_R_MASH_CHLORIDE,
                           F_R_MASH_BICARBONATE,
                           F_R_BASEWATERPROFILE,
                           F_R_WATERPROFILE,
                           F_R_SPARGEPROFILE,
                           F_R_IGNORE_WATER_AGENTS,
                           F_R_SPARGE_SALTS_TO_BOIL,
                           F_R_WATER_PROFILE,
                           F_R_BASE_CALCIUM,
                           F_R_BASE_MAGNESIUM,
                           F_R_BASE_SODIUM,
                           F_R_BASE_SULFATE,
                           F_R_BASE_CHLORIDE,
                           F_R_BASE_BICARBONATE,
                           F_R_ALKALINITY,
                           F_R_HARDNESS,
                           F_R_SULFATE_CHLORIDE,
                           F_R_WATER_COLOR_RANGE,
                           F_R_WATER_SULFATE_BAL,
                           F_R_IGNORE_AGENTS_SET,
                           F_R_PRIMARY_STEP,
                           F_R_SECONDARY_STEP,
                           F_R_TERTIARY_STEP,
                           F_R_BULK_AGE_STEP,
                           F_R_TARGET_CALCIUM,
                           F_R_TARGET_MAGNESIUM,
                           F_R_TARGET_SODIUM,
                           F_R_TARGET_SULFATE,
                           F_R_TARGET_CHLORIDE,
                           F_R_TARGET_BICARBONATE,
                           F_R_BESTWATERADDS,
                           F_R_BESTPRIMARYADDS,
                           F_R_BESTSPARGEADDS,
                           F_R_FITWATERPROFILE,
                           F_R_FIT_NO_CHALK,
                           F_R_CELLS_NEEDED,
                           F_R_CELLS_NO_STARTER,
                           F_R_CELLS_WITH_STARTER,
                           F_R_STARTER_SIZE,
                           F_R_STIR_PLATE,
                           F_R_YEAST_FORM,
                           F_R_YEAST_USE_PKGS,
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
                           F_R_BIAB_MASH_VOL,
                           F_R_SPARGE_STEPS,
                           F_R_BATCH_SPARGE,
                           F_R_REAL_EXTRACT,
                           F_R_APPARENT_ATTENUATION,
                           F_R_EST_APPARENT_ATTENUATION,
                           F_R_REAL_ATTENUATION,
                           F_R_ADJUST_MASH_FOR_DEADSPACE,
                           F_R_STYLE_DISPLAY_NUMBER,
                           F_R_STYLE_GUIDE,
                           F_TIP_TEXT,
                           F_R_STARTER_GRAVITY,
                           F_R_STARTER_DME,
                           F_R_SHORTDATE,
                           F_R_BOIL_STOPWATCH,
                           F_R_STOPWATCH,
                           F_R_MASH_STEPS_HTML,
                           F_R_BOIL_STEPS_HTML,
                           F_R_WHIRLPOOL_STEPS_HTML,
                           F_R_GRAIN_STEEP_TEMP,
                           F_R_GRAIN_STEEP_TIME,
                           F_R_SEARCH_FOLDER,
                           F_R_HOP_LBS_BBL,
                           F_R_GRIST_PH,
                           F_R_RESIDUAL_ALKALINITY,
                           F_R_MASH_THICKNESS,
                           F_R_WATERNAME,
                           F_R_ACID,
                           F_R_ACID_CONCENTRATION,
                           F_R_MASH_ACID,
                           F_R_SPARGE_ACID,
                           F_R_MASH_ACID_TEXT,
                           F_R_SPARGE_ACID_TEXT,
                           F_R_FERMENTER,
                           F_R_PRINT_SCALE,
                           F_R_BATCH_AGE,
                           F_R_GRAIN_USES_SET,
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
                           F_R_DIASTATIC_POWER,
                           F_R_UK_ABV,
                           F_R_OG_SLIDER,
                           F_R_IBU_SLIDER,
                           F_R_COLOR_SLIDER,
                           F_R_ABV_SLIDER,
                           F_R_PBPROFILE,
                           F_R_TOTPROFILE,
                           F_R_YEAST_PITCH_RANGE,
                           F_R_PITCH_SLIDER_MIN,
                           F_R_PITCH_SLIDER_MAX,
                           F_R_PITCH_RATE_LIQUID,
                           F_R_CELLS_PER_ML,
                           F_R_YEAST_AGE,
                           F_R_REC_PITCH_RATE,
                           F_R_YEAST_CELLS_ML,
                           F_R_DRY_PITCH_RATE,
                           F_R_DRY_PITCH_SLIDER,
                           F_R_PITCH_RATE_DRY,
                           F_R_DRY_PITCH_SLIDER_MIN,
                           F_R_YEAST_DRY_RANGE,
                           F_FOLDER_ID,
                           F_R_POST_BOIL_TIME,
                           F_R_FIT_NO_LIME,
                           F_R_AUTO_MATCH_WATER,
                           F_R_SPARE_FLAG,
                           F_R_FIT_MASH_WITH_SPARGE,
                           F_R_CLOUD_JSON,
                           F_R_RATING,
                           F_R_PRIVATE,
                           F_R_ISFOLDER,
                           F_R_COMMENTCOUNT,
                           F_R_F_C_LINK,
                           F_R_F_C_SHARE_STATE,
                           F_R_BOIL_HOP_RATE,
                           F_R_DRY_HOP_RATE,
                           F_R_WHIRLPOOL_HOP_RATE,
                           F_R_MASH_HOP_RATE,
                           F_R_TOTAL_HOP_RATE,
                           F_R_OG_SLIDER_MIN,
                           F_R_OG_SLIDER_MAX,
                           F_R_IBU_SLIDER_MIN,
                           F_R_IBU_SLIDER_MAX,
                           F_R_COLOR_SLIDER_MIN,
                           F_R_COLOR_SLIDER_MAX,
                           0};

// The colour chooser's 33 swatch buttons run from the first wine swatch to the beer colour of 28
// SRM, one handler for all.
const QVRecipeBinding Bindings[] = {
    {RT_RECIPE, R::LAYOUT, 0, F::RecipeMainSizerFunc},
    {S_R_FORM_DESIGN, R::LAYOUT, 0, F::RecipeSizerFunc},
    {S_R_FORM_DESIGN, R::REFRESH, 0, F::RefreshRecipeDialog},
    {S_R_FORM_DESIGN, R::COMMAND, M_RECIPE_ADD_HOPS, F::AddRecipeHops},
    {S_R_FORM_DESIGN, R::COMMAND, M_RECIPE_ADD_GRAIN, F::AddRecipeGrain},
    {S_R_FORM_DESIGN, R::COMMAND, M_RECIPE_ADD_MISC, F::AddRecipeMisc},
    {S_R_FORM_DESIGN, R::COMMAND, M_RECIPE_ADD_YEAST, F::AddRecipeYeast},
    {S_R_FORM_DESIGN, R::COMMAND, M_RECIPE_ADD_WATER, F::AddRecipeWater},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_DELETE_INGREDIENT, F::DeleteIngredient},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_CUT_INGREDIENTS, F::CutIngredients},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_COPY_INGREDIENTS, F::CopyIngredients},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_PASTE_INGREDIENTS, F::PasteIngredients},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_EDIT_INGREDIENT, F::EditIngredient},
    {S_R_FORM_DESIGN, R::COMMAND, F_R_INGREDIENTS, F::EditIngredient},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_AMOUNT_UP, F::IncRecipeAmt},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_AMOUNT_DOWN, F::IncRecipeAmt},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_TIME_UP, F::IncRecipeTime},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_TIME_DOWN, F::IncRecipeTime},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_SUBSTITUTE, F::Substitute},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_DUPLICATE, F::Duplicate},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_UNDO_INGREDIENT, F::UndoIng},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_SAVE_INGREDIENT, F::SaveIngredient},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_UPDATE_PRICES, F::UpdatePrices},
    {S_R_FORM_DESIGN, R::COMMAND, F_R_OG_SLIDER, F::OnSliderClick},
    {S_R_FORM_DESIGN, R::COMMAND, F_R_IBU_SLIDER, F::OnSliderClick},
    {S_R_FORM_DESIGN, R::COMMAND, F_R_COLOR_SLIDER, F::OnSliderClick},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_CHOOSE_COLOR, F::ChooseColorIcon},
    {S_R_FORM_DESIGN, R::COMMAND, F_R_IMAGE, F::OnSliderClick},
    {S_R_FORM_DESIGN, R::COMMAND, F_R_STYLE_NAME, F::ChooseStyle},
    {S_R_FORM_DESIGN, R::COMMAND, F_R_EQUIPMENT_NAME, F::ChooseEquipment},
    {S_R_FORM_DESIGN, R::COMMAND, F_R_MASH_NAME, F::ChooseMash},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_EDIT_MASH, F::EditMash},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_EDIT_STYLE, F::EditStyle},
    {S_R_FORM_DESIGN, R::COMMAND, M_EDIT_EQUIPMENT, F::EditEquip},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_SAVE_EQUIPMENT, F::SaveEquipProfile},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_SAVE_CARB, F::SaveCarbProfile},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_SAVE_MASH, F::SaveMashProfile},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_SAVE_AGE, F::SaveAgeProfile},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_REFRACT_OG, F::OGRefractPopup},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_REFRACT_RUNNING, F::SGRunningRefractPopup},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_REFRACT_MASH, F::SGMashRefractPopup},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_REFRACT_BOIL, F::SGBoilRefractPopup},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_REFRACT_FG, F::FGRefractPopup},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_CUSTOM_FIELDS, F::EditCustFields},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_EDIT_CARB, F::EditCarb},
    {S_R_FORM_DESIGN, R::COMMAND, F_R_CARB_NAME, F::ChooseCarb},
    {S_R_FORM_DESIGN, R::COMMAND, M_R_EDIT_AGE, F::EditAge},
    {S_R_FORM_DESIGN, R::COMMAND, F_R_AGE_NAME, F::ChooseAge},
    {S_R_FORM_DESIGN, R::LIST_EDIT, 0, F::IngLabelEdit},
    {S_R_FORM_DESIGN, R::KEY, 0, F::RecipeKeyHandler},
    {S_R_FORM_DESIGN, R::UPDATE_UI, 0, F::UpdateIngButtons},
    {S_R_FORM_MASH, R::LAYOUT, 0, F::MashSizerFunc},
    {S_R_FORM_MASH, R::REFRESH, 0, F::RefreshMashDialog},
    {S_R_FORM_MASH, R::COMMAND, M_R_SAVE_MASH, F::SaveMashProfile},
    {S_R_FORM_MASH, R::COMMAND, M_R_PH_ADJUST, F::DoPHAdjust},
    {S_R_FORM_MASH, R::COMMAND, M_R_PH_ADJUST_SPARGE, F::DoPHAdjust},
    {S_R_FORM_MASH, R::COMMAND, F_R_MASH_NAME, F::ChooseMash},
    {S_R_FORM_MASH, R::COMMAND, M_R_EDIT_MASH, F::EditMash},
    {S_R_FORM_MASH, R::COMMAND, M_MASH_ADD_STEP, F::AddMashStep},
    {S_R_FORM_MASH, R::COMMAND, M_MASH_DELETE_STEP, F::DeleteMashStep},
    {S_R_FORM_MASH, R::COMMAND, M_MASH_EDIT_STEP, F::EditMashStep},
    {S_R_FORM_MASH, R::COMMAND, F_R_MASH_STEPS, F::EditMashStep},
    {S_R_FORM_MASH, R::COMMAND, M_MASH_STEP_UP, F::MashStepUpDown},
    {S_R_FORM_MASH, R::COMMAND, M_MASH_STEP_DOWN, F::MashStepUpDown},
    {S_R_FORM_MASH, R::COMMAND, M_R_MASH_ADD_GRAIN, F::AddRecipeGrain},
    {S_R_FORM_MASH, R::COMMAND, M_R_MASH_ADD_ACID, F::AddRecipeMisc},
    {S_R_FORM_MASH, R::COMMAND, M_R_EDIT_INGREDIENT, F::EditIngredient},
    {S_R_FORM_MASH, R::COMMAND, M_R_DELETE_INGREDIENT, F::DeleteIngredient},
    {S_R_FORM_MASH, R::COMMAND, F_R_INGREDIENTS, F::EditIngredient},
    {S_R_FORM_MASH, R::UPDATE_UI, 0, F::UpdateIngButtons},
    {S_R_FORM_YEAST, R::LAYOUT, 0, F::RecipeYeastSizerFunc},
    {S_R_FORM_YEAST, R::REFRESH, 0, F::RefreshYeastDialog},
    {S_R_FORM_YEAST, R::COMMAND, M_RECIPE_ADD_YEAST, F::AddRecipeYeast},
    {S_R_FORM_YEAST, R::COMMAND, M_R_DELETE_INGREDIENT, F::DeleteIngredient},
    {S_R_FORM_YEAST, R::COMMAND, M_R_EDIT_INGREDIENT, F::EditIngredient},
    {S_R_FORM_YEAST, R::COMMAND, F_R_INGREDIENTS, F::EditIngredient},
    {S_R_FORM_YEAST, R::COMMAND, M_R_ADD_MEAD_NUTRIENTS, F::AddMeadNutrients},
    {S_R_FORM_YEAST, R::UPDATE_UI, 0, F::UpdateIngButtons},
    {S_R_FORM_WATER, R::LAYOUT, 0, F::WaterProfileSizer},
    {S_R_FORM_WATER, R::REFRESH, 0, F::RefreshRecipeDialog},
    {S_R_FORM_WATER, R::COMMAND, M_RECIPE_ADD_WATER, F::AddRecipeWater},
    {S_R_FORM_WATER, R::COMMAND, M_R_DELETE_INGREDIENT, F::DeleteIngredient},
    {S_R_FORM_WATER, R::COMMAND, M_R_EDIT_INGREDIENT, F::EditWaterIngredient},
    {S_R_FORM_WATER, R::COMMAND, F_R_INGREDIENTS, F::EditWaterIngredient},
    {S_R_FORM_WATER, R::COMMAND, M_R_ADD_AGENT, F::AddRecipeAgentMisc},
    {S_R_FORM_WATER, R::COMMAND, M_R_DELETE_AGENT, F::DeleteMiscIngredient},
    {S_R_FORM_WATER, R::COMMAND, M_R_EDIT_AGENT, F::EditMiscIngredient},
    {S_R_FORM_WATER, R::COMMAND, F_R_MISCING, F::EditMiscIngredient},
    {S_R_FORM_WATER, R::COMMAND, M_R_WATER_MATCH, F::MatchWaterHandler},
    {S_R_FORM_WATER, R::UPDATE_UI, 0, F::UpdateIngButtons},
    {S_R_FORM_TIMERS, R::LAYOUT, 0, F::TimerSizerFunc},
    {S_R_FORM_TIMERS, R::REFRESH, 0, F::RefreshTimerDialog},
    {S_R_FORM_TIMERS, R::COMMAND, M_R_MASH_TIMER_START, F::StartMashTimer},
    {S_R_FORM_TIMERS, R::COMMAND, M_R_MASH_TIMER_PAUSE, F::PauseMashTimer},
    {S_R_FORM_TIMERS, R::COMMAND, M_R_MASH_TIMER_RESET, F::ResetMashTimer},
    {S_R_FORM_TIMERS, R::COMMAND, M_R_MASH_TIMER_SET, F::SetMashTimer},
    {S_R_FORM_TIMERS, R::COMMAND, M_R_BOIL_TIMER_START, F::StartBoilTimer},
    {S_R_FORM_TIMERS, R::COMMAND, M_R_BOIL_TIMER_PAUSE, F::PauseBoilTimer},
    {S_R_FORM_TIMERS, R::COMMAND, M_R_BOIL_TIMER_RESET, F::ResetBoilTimer},
    {S_R_FORM_TIMERS, R::COMMAND, M_R_BOIL_TIMER_SET, F::SetBoilTimer},
    {S_R_FORM_SESSION, R::LAYOUT, 0, F::RecipeSessionSizerFunc},
    {S_R_FORM_SESSION, R::REFRESH, 0, F::RefreshSessionDialog},
    {S_R_FORM_SESSION, R::COMMAND, M_R_REFRACT_OG, F::OGRefractPopup},
    {S_R_FORM_SESSION, R::COMMAND, M_R_REFRACT_RUNNING, F::SGRunningRefractPopup},
    {S_R_FORM_SESSION, R::COMMAND, M_R_REFRACT_MASH, F::SGMashRefractPopup},
    {S_R_FORM_SESSION, R::COMMAND, M_R_REFRACT_BOIL, F::SGBoilRefractPopup},
    {S_R_FORM_SESSION, R::COMMAND, M_R_REFRACT_FG, F::FGRefractPopup},
    {S_R_FORM_SESSION, R::COMMAND, M_RESET_SESSION, F::ResetSessionData},
    {S_R_FORM_SESSION, R::COMMAND, M_RESET_SESSION_FIELD, F::ResetSessionField},
    {S_R_FORM_SESSION, R::COMMAND, M_R_ADD_AGE_DATA, F::AddAgeData},
    {S_R_FORM_SESSION, R::COMMAND, M_R_DELETE_AGE_DATA, F::DeleteAgeData},
    {S_R_FORM_SESSION, R::COMMAND, M_R_CLEAR_AGE_DATA, F::AskClearAgeData},
    {S_R_FORM_SESSION, R::COMMAND, M_R_SAVE_AGE_DATA, F::SaveAgeData},
    {S_R_FORM_SESSION, R::COMMAND, M_R_IMPORT_TILT, F::ImportTiltData},
    {S_R_FORM_SESSION, R::COMMAND, M_R_IMPORT_AGE_DATA, F::ImportAgeData},
    {S_R_FORM_SESSION, R::COMMAND, F_R_AGE_DATA, F::EditAgeData},
    {S_R_FORM_SESSION, R::COMMAND, M_R_EDIT_AGE, F::EditAge},
    {S_R_FORM_SESSION, R::COMMAND, F_R_AGEEDIT, F::ChooseAge},
    {S_R_FORM_SESSION, R::COMMAND, M_R_SAVE_AGE, F::SaveAgeProfile},
    {S_R_FORM_SESSION, R::COMMAND, M_R_EDIT_CARB, F::EditCarb},
    {S_R_FORM_SESSION, R::COMMAND, F_R_CARBNAMEEDIT, F::ChooseCarb},
    {S_R_FORM_SESSION, R::UPDATE_UI, 0, F::UpdateIngButtons},
    {S_R_FORM_NOTES, R::LAYOUT, 0, F::NotesSizerFunc},
    {S_R_FORM_NOTES, R::REFRESH, 0, F::RefreshNotesDialog},
    {S_R_FORM_WATER_DETAILS, R::LAYOUT, 0, F::WaterTabSizerFunc},
    {S_R_FORM_WATER_DETAILS, R::REFRESH, 0, F::RefreshRecipeDialog},
    {S_R_FORM_WATER_DETAILS, R::COMMAND, F_R_EQUIPMENT_NAME, F::ChooseEquipment},
    {S_R_FORM_WATER_DETAILS, R::COMMAND, M_R_SAVE_EQUIPMENT, F::SaveEquipProfile},
    {S_R_FORM_WATER_DETAILS, R::COMMAND, M_EDIT_EQUIPMENT, F::EditEquip},
    {M_ADJUST_BITTERNESS, R::LAYOUT, 0, F::RecipeBitternessSizerFunc},
    {M_ADJUST_BITTERNESS, R::REFRESH, 0, F::RefreshBitternessDialog},
    {M_ADJUST_GRAVITY, R::LAYOUT, 0, F::RecipeOGSizerFunc},
    {M_ADJUST_GRAVITY, R::REFRESH, 0, F::RefreshOGDialog},
    {M_ADJUST_COLOR, R::LAYOUT, 0, F::RecipeColorSizerFunc},
    {M_ADJUST_COLOR, R::REFRESH, 0, F::RefreshColorDialog},
    {M_SCALE_RECIPE, R::LAYOUT, 0, F::RecipeScaleSizerFunc},
    {M_SCALE_RECIPE, R::REFRESH, 0, F::RefreshScaleDialog},
    {M_SCALE_RECIPE, R::COMMAND, F_R_EQUIPMENT_NAME, F::ScaleChooseEquipment},
    {M_SCALE_RECIPE, R::COMMAND, M_EDIT_EQUIPMENT, F::EditEquip},
    {M_CONVERT_RECIPE, R::LAYOUT, 0, F::RecipeConvertSizerFunc},
    {M_CONVERT_RECIPE, R::REFRESH, 0, F::RefreshConvertDialog},
    {M_CONVERT_RECIPE, R::COMMAND, F_R_EQUIPMENT_NAME, F::ScaleChooseEquipment},
    {M_CONVERT_RECIPE, R::COMMAND, M_EDIT_EQUIPMENT, F::EditEquip},
    {M_CONVERT_RECIPE, R::COMMAND, F_R_BASE_GRAIN_NAME, F::ChooseBaseGrain},
    {M_CONVERT_RECIPE, R::COMMAND, M_R_EDIT_BASE_GRAIN, F::EditBaseGrain},
    {M_R_PH_ADJUST, R::LAYOUT, 0, F::RecipePHAdjustSizer},
    {M_R_PH_ADJUST, R::REFRESH, 0, F::RefreshPHAdjust},
    {M_R_WATER_MATCH, R::LAYOUT, 0, F::WaterMatchSizer},
    {M_R_WATER_MATCH, R::COMMAND, M_R_CHOOSE_TARGET, F::ChooseTargetWater},
    {M_R_IMPORT_TILT, R::LAYOUT, 0, F::TiltSizer},
    {S_R_FORM_TILT_CSV, R::LAYOUT, 0, F::ImportTiltCSVSizer},
    {M_ADD_BREWLOG, R::LAYOUT, 0, F::BrewLogSizer},
    {M_NEW_SESSION, R::LAYOUT, 0, F::NewSessionSizer},
    {RT_AGE_DATA, R::LAYOUT, 0, F::AgeDataSizer},
    {RT_AGE_DATA, R::REFRESH, 0, F::AgeDataRefresh},
    {RT_AGE_DATA, R::COMMAND, M_R_REFRACT_READING, F::ADRefractPopup},
    {M_R_CHOOSE_COLOR, R::LAYOUT, 0, F::ChooseColorSizer},
    {M_R_CHOOSE_COLOR, R::REFRESH, 0, F::RefreshColorChoice},
    {M_R_CHOOSE_COLOR, R::COMMAND, I_STYLE_SWATCH0, F::ChooseColorHandler, I_STYLE_SRM28},
    {M_GRAIN_PERCENT, R::LAYOUT, 0, F::GrainAdjSizerFunc},
    {M_HOP_IBU, R::LAYOUT, 0, F::HopAdjSizerFunc},
};
}  // namespace

QVRecipeEditorServices& QVRecipeTemplates::Services()
{
    static QVRecipeEditorServices services;
    return services;
}

VDialogTemplate* QVRecipeTemplates::Find(int templateId)
{
    for (VDialogTemplate* form : Templates)
        if (form->GetId() == templateId)
            return form;
    return nullptr;
}

const QVRecipeBinding* QVRecipeTemplates::Bindings(size_t& count)
{
    count = std::size(::Bindings);
    return ::Bindings;
}

const int* QVRecipeTemplates::RecipeFieldIds()
{
    return RecipeFieldIdList;
}

namespace
{
// One binding made with what the services hold now: a function handed over since the last
// declaration is bound, one taken back is unbound, so that every database gets the same.
void Bind(VDialogTemplate& form, const QVRecipeBinding& b)
{
    const QVRecipeEditorServices::Function& f =
        QVRecipeTemplates::Services().functions[size_t(b.fn)];
    switch (b.role)
    {
    case R::LAYOUT:
        form.SetSizerFunc(f.layout);
        break;
    case R::REFRESH:
        form.SetRefreshCalcFunc(f.refresh);
        break;
    case R::COMMAND:
        for (int id = b.controlId; id <= std::max(b.controlId, b.lastControlId); ++id)
        {
            if (f.command)
                form.AddHandler(id, f.command);
            else
                form.RemoveHandler(id);
        }
        break;
    case R::LIST_EDIT:
        form.AddListEditHandler(f.listEdit);
        break;
    case R::KEY:
        form.AddKeyHandler(f.key);
        break;
    case R::UPDATE_UI:
        form.AddUpdateHandler(f.update);
        break;
    }
}
}  // namespace

void QVRecipeTemplates::Register(QSchema& type, int templateId, const int* fieldIds)
{
    VDialogTemplate* form = Find(templateId);
    QV_ASSERT(form != nullptr, wxT("QVRecipe"));
    if (!form)
        return;
    form->SetFieldIds(fieldIds);
    for (const QVRecipeBinding& b : ::Bindings)
        if (b.templateId == templateId)
            Bind(*form, b);
    type.AddDialogTemplate(form);
}

void QVRecipeTemplates::RegisterRecipeTemplates(QSchema& recipe)
{
    recipe.SetIconId(RT_RECIPE);
    for (int id : RecipeTemplateOrder)
        Register(recipe, id, RecipeFieldIdList);
}

void QVRecipeTemplates::AddRecipeUndo(wxWindow& panel, QData& before, QData& recipe, int opId)
{
    if (Services().addRecipeUndo)
        Services().addRecipeUndo(panel, before, recipe, opId);
}

bool QVRecipeTemplates::AddToUndoList(QData& recipe, wxWindow& panel, QVRecipeUndo* undo)
{
    return Services().addToUndoList && Services().addToUndoList(recipe, panel, undo);
}

void QVRecipeTemplates::PushDataAllTabs(wxWindow& panel, QData& recipe)
{
    if (Services().pushDataAllTabs)
        Services().pushDataAllTabs(panel, recipe);
}

void QVRecipeTemplates::RefreshGlassBitmap(wxWindow* panel, QData* recipe, int colourField)
{
    if (Services().refreshGlassBitmap)
        Services().refreshGlassBitmap(panel, recipe, colourField);
}

void QVRecipeTemplates::UpdateSlider(wxWindow* panel, int sliderId)
{
    if (Services().updateSlider)
        Services().updateSlider(panel, sliderId);
}

// ---- The list icon ------------------------------------------------------------------------------

int QVRecipe::ColourIconId(double srm)
{
    // One beer-colour icon per two SRM from 0; 30 SRM and darker share the last.
    return I_STYLE_SRM0 + int(std::min(std::max(srm, 0.0), 30.0) / 2);
}

int QVRecipe::RecipeIconFunc(QData& recipe)
{
    if (recipe.GetInt(F_R_LOCKED))
        return I_RECIPE_LOCKED;
    const int swatch = recipe.GetInt(F_R_GLASS_SWATCH);
    if (swatch >= 0)
        return I_STYLE_SWATCH0 + swatch / 100;
    return ColourIconId(recipe.GetDouble(F_R_EST_COLOR));
}
