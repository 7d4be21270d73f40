// The recipe's binding table: which function each of its templates binds to which control, and
// which function of the editor and the recipe tools stands behind each name.
#include "Editor/QVRecipeBindings.h"

#include "Editor/QVBrewSession.h"
#include "Editor/QVBrewTimer.h"
#include "Editor/QVEditorChoosers.h"
#include "Editor/QVEditorList.h"
#include "Editor/QVEditorProfiles.h"
#include "Editor/QVFermImport.h"
#include "Editor/QVFermLog.h"
#include "Editor/QVRecipeEditor.h"
#include "Editor/QVRecipeUndoList.h"
#include "QVResIds.h"
#include "RecipeTools/QVRecipeTools.h"

#include <algorithm>
#include <iterator>

namespace
{
using R = QVRecipeRole;
using F = QVRecipeFn;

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

// The functions behind the names, by role. The boil's own timer buttons are never laid out (one
// stopwatch serves every step), so their names stay empty.
using Editor = QVRecipeEditor;
using Tools = QVRecipeTools;

// Pairs each layout name with the function that builds the form's contents. The pointer has its
// own type here, so a function with the wrong signature fails to compile in this table instead of
// misbehaving when a form opens. Register copies the pairs into the shared function set; until
// then the table has no effect. Order does not matter, but a name listed twice would keep the
// later function.
const struct
{
    F fn;
    // The parameters are the parent window, the record shown and an int of flags, as in
    // QVFermLog::AgeDataSizer, and the result is the sizer for the form.
    VSizerFunc layout;
} Layouts[] = {
    {F::RecipeMainSizerFunc, &Editor::RecipeMainSizerFunc},
    {F::RecipeSizerFunc, &Editor::RecipeSizerFunc},
    {F::MashSizerFunc, &Editor::MashSizerFunc},
    {F::RecipeYeastSizerFunc, &Editor::RecipeYeastSizerFunc},
    {F::NotesSizerFunc, &Editor::NotesSizerFunc},
    {F::WaterTabSizerFunc, &Editor::WaterTabSizerFunc},
    {F::TimerSizerFunc, &Editor::TimerSizerFunc},
    {F::RecipeSessionSizerFunc, &Editor::RecipeSessionSizerFunc},
    {F::ChooseColorSizer, &Editor::ChooseColorSizer},
    {F::AgeDataSizer, &QVFermLog::AgeDataSizer},
    {F::TiltSizer, &QVFermImport::TiltSizer},
    {F::ImportTiltCSVSizer, &QVFermImport::ImportTiltCSVSizer},
    {F::NewSessionSizer, &QVBrewSession::NewSessionSizer},
    {F::BrewLogSizer, &QVBrewSession::BrewLogSizer},
    {F::RecipeOGSizerFunc, &Tools::RecipeOGSizerFunc},
    {F::RecipeBitternessSizerFunc, &Tools::RecipeBitternessSizerFunc},
    {F::RecipeColorSizerFunc, &Tools::RecipeColorSizerFunc},
    {F::GrainAdjSizerFunc, &Tools::GrainAdjSizerFunc},
    {F::HopAdjSizerFunc, &Tools::HopAdjSizerFunc},
    {F::RecipeScaleSizerFunc, &Tools::RecipeScaleSizerFunc},
    {F::RecipeConvertSizerFunc, &Tools::RecipeConvertSizerFunc},
    {F::RecipePHAdjustSizer, &Tools::RecipePHAdjustSizer},
    {F::WaterProfileSizer, &Tools::WaterProfileSizer},
    {F::WaterMatchSizer, &Tools::WaterMatchSizer},
};

// The refresh functions, kept apart from the layouts because their pointer type differs. One name
// can serve several templates: RefreshRecipeDialog stands here once, while Bindings uses it for
// the design, water and water details forms. Templates such as M_GRAIN_PERCENT and M_HOP_IBU bind
// a layout without any refresh.
const struct
{
    F fn;
    // Called with the dialog, its record and the id of a field, as in QVFermLog::AgeDataRefresh,
    // which ignores the last one.
    VRefreshCalcFunc refresh;
} Refreshes[] = {
    {F::RefreshRecipeDialog, &Editor::RefreshRecipeDialog},
    {F::RefreshYeastDialog, &Editor::RefreshYeastDialog},
    {F::RefreshMashDialog, &Editor::RefreshMashDialog},
    {F::RefreshNotesDialog, &Editor::RefreshNotesDialog},
    {F::RefreshTimerDialog, &Editor::RefreshTimerDialog},
    {F::RefreshSessionDialog, &Editor::RefreshSessionDialog},
    {F::RefreshColorChoice, &Editor::RefreshColorChoice},
    {F::AgeDataRefresh, &QVFermLog::AgeDataRefresh},
    {F::RefreshOGDialog, &Tools::RefreshOGDialog},
    {F::RefreshBitternessDialog, &Tools::RefreshBitternessDialog},
    {F::RefreshColorDialog, &Tools::RefreshColorDialog},
    {F::RefreshScaleDialog, &Tools::RefreshScaleDialog},
    {F::RefreshConvertDialog, &Tools::RefreshConvertDialog},
    {F::RefreshPHAdjust, &Tools::RefreshPHAdjust},
};

// The command functions. Several names may share one function: the five Edit names for style,
// equipment, mash, carbonation and age all lead to EditProfile, and the four Save names for
// profiles lead to SaveProfile. StartBoilTimer, PauseBoilTimer, ResetBoilTimer and SetBoilTimer
// have no row, so BindRow removes the handlers of their controls. A new command needs a name in
// QVRecipeFn, a row in Bindings for each form that offers it and a row here; without the last one
// its control ends up with no handler.
const struct
{
    F fn;
    // A command receives the id, the page and the recipe, as in QVFermLog::AddAgeData. The id is
    // what lets one function serve several controls, such as IncRecipeAmt for both the up and the
    // down command.
    VCommandFunc command;
} Commands[] = {
    {F::AddRecipeHops, &QVEditorChoosers::AddRecipeHops},
    {F::AddRecipeGrain, &QVEditorChoosers::AddRecipeGrain},
    {F::AddRecipeMisc, &QVEditorChoosers::AddRecipeMisc},
    {F::AddRecipeYeast, &QVEditorChoosers::AddRecipeYeast},
    {F::AddRecipeWater, &QVEditorChoosers::AddRecipeWater},
    {F::EditIngredient, &QVEditorList::EditIngredient},
    {F::DeleteIngredient, &QVEditorList::DeleteIngredient},
    {F::CopyIngredients, &QVEditorList::CopyIngredients},
    {F::CutIngredients, &QVEditorList::CutIngredients},
    {F::PasteIngredients, &QVEditorList::PasteIngredients},
    {F::Duplicate, &QVEditorList::Duplicate},
    {F::IncRecipeAmt, &QVEditorList::IncRecipeAmt},
    {F::IncRecipeTime, &QVEditorList::IncRecipeTime},
    {F::UpdatePrices, &QVEditorList::UpdatePrices},
    {F::UndoIng, &QVRecipeUndoList::UndoIng},
    {F::Substitute, &QVEditorProfiles::Substitute},
    {F::SaveIngredient, &QVEditorProfiles::SaveIngredient},
    {F::AddMeadNutrients, &QVEditorProfiles::AddMeadNutrients},
    {F::AddMashStep, &QVEditorProfiles::AddMashStep},
    {F::DeleteMashStep, &QVEditorProfiles::DeleteMashStep},
    {F::EditMashStep, &QVEditorProfiles::EditMashStep},
    {F::MashStepUpDown, &QVEditorProfiles::MashStepUpDown},
    {F::ChooseStyle, &QVEditorProfiles::ChooseStyle},
    {F::ChooseCarb, &QVEditorProfiles::ChooseCarb},
    {F::ChooseAge, &QVEditorProfiles::ChooseAge},
    {F::ChooseMash, &QVEditorProfiles::ChooseMash},
    {F::ChooseEquipment, &QVEditorProfiles::ChooseEquipment},
    {F::ScaleChooseEquipment, &QVEditorProfiles::ScaleChooseEquipment},
    {F::EditStyle, &QVEditorProfiles::EditProfile},
    {F::EditEquip, &QVEditorProfiles::EditProfile},
    {F::EditMash, &QVEditorProfiles::EditProfile},
    {F::EditCarb, &QVEditorProfiles::EditProfile},
    {F::EditAge, &QVEditorProfiles::EditProfile},
    {F::SaveEquipProfile, &QVEditorProfiles::SaveProfile},
    {F::SaveMashProfile, &QVEditorProfiles::SaveProfile},
    {F::SaveCarbProfile, &QVEditorProfiles::SaveProfile},
    {F::SaveAgeProfile, &QVEditorProfiles::SaveProfile},
    {F::EditCustFields, &QVEditorProfiles::EditCustFields},
    {F::OnSliderClick, &Editor::OnSliderClick},
    {F::ChooseColorIcon, &Editor::ChooseColorIcon},
    {F::ChooseColorHandler, &Editor::ChooseColorHandler},
    {F::AddAgeData, &QVFermLog::AddAgeData},
    {F::EditAgeData, &QVFermLog::EditAgeData},
    {F::DeleteAgeData, &QVFermLog::DeleteAgeData},
    {F::AskClearAgeData, &QVFermLog::AskClearAgeData},
    {F::SaveAgeData, &QVFermLog::SaveAgeData},
    {F::ImportAgeData, &QVFermImport::ImportAgeData},
    {F::ImportTiltData, &QVFermImport::ImportTiltData},
    {F::ResetSessionData, &QVBrewSession::ResetSessionData},
    {F::ResetSessionField, &QVBrewSession::ResetSessionField},
    {F::StartMashTimer, &QVBrewTimer::StartMashTimer},
    {F::PauseMashTimer, &QVBrewTimer::PauseMashTimer},
    {F::ResetMashTimer, &QVBrewTimer::ResetMashTimer},
    {F::SetMashTimer, &QVBrewTimer::SetMashTimer},
    {F::DoPHAdjust, &Tools::DoPHAdjust},
    {F::ChooseBaseGrain, &Tools::ChooseBaseGrain},
    {F::EditBaseGrain, &Tools::EditBaseGrain},
    {F::EditWaterIngredient, &Tools::EditWaterIngredient},
    {F::EditMiscIngredient, &Tools::EditMiscIngredient},
    {F::DeleteMiscIngredient, &Tools::DeleteMiscIngredient},
    {F::AddRecipeAgentMisc, &Tools::AddRecipeAgentMisc},
    {F::MatchWaterHandler, &Tools::MatchWaterHandler},
    {F::ChooseTargetWater, &Tools::ChooseTargetWater},
    {F::OGRefractPopup, &Tools::OGRefractPopup},
    {F::SGRunningRefractPopup, &Tools::SGRunningRefractPopup},
    {F::SGMashRefractPopup, &Tools::SGMashRefractPopup},
    {F::SGBoilRefractPopup, &Tools::SGBoilRefractPopup},
    {F::FGRefractPopup, &Tools::FGRefractPopup},
    {F::ADRefractPopup, &Tools::ADRefractPopup},
};
}  // namespace

// The one function set that Register fills and that IsFilled and BindRow read. It is returned by
// reference because the callers have to share the same object; a copy made by Register would leave
// the binding with nothing to find.
QVRecipeFunctions& QVRecipeBindings::Functions()
{
    // Built on the first call, so it is ready whenever it is asked for, without depending on the
    // order in which the program's globals are initialised.
    static QVRecipeFunctions functions;
    return functions;
}

// Hands out the static table itself, not a copy. The pointer stays valid for the whole run, the
// rows are read-only, and the caller must stay below `count`, since the table has no end marker.
const QVRecipeBinding* QVRecipeBindings::Table(size_t& count)
{
    // Counted by the compiler from the array, so adding or removing a row needs no change here.
    count = std::size(Bindings);
    return Bindings;
}

// Tells whether the function behind a row has been set for the role the row uses. The role matters
// as well as the name: a name that has only a command function counts as empty in a LAYOUT row.
// Before Register has run, the names it fills are still reported as empty. Afterwards the boil
// timer rows remain the empty ones among the commands.
bool QVRecipeBindings::IsFilled(const QVRecipeBinding& binding)
{
    // The enum value is used directly as an index, so the function array must have an entry for
    // every QVRecipeFn value.
    const QVRecipeFunctions::Function& f = Functions().functions[size_t(binding.fn)];
    // Each role reads its own pointer, because the function types differ and cannot share one
    // slot. A new role needs a case here and another in BindRow.
    switch (binding.role)
    {
    case R::LAYOUT:
        return f.layout != nullptr;
    case R::REFRESH:
        return f.refresh != nullptr;
    case R::COMMAND:
        return f.command != nullptr;
    case R::LIST_EDIT:
        return f.listEdit != nullptr;
    case R::KEY:
        return f.key != nullptr;
    case R::UPDATE_UI:
        return f.update != nullptr;
    }
    // Reached only for a role value outside the cases above; such a row counts as empty.
    return false;
}

namespace
{
// Puts one row's function on the form. Bind has already matched the template id, so it is not
// tested again. The function is looked up at this moment, which means Register has to come before
// Bind: with an unfilled set, command controls would lose their handlers and the other roles would
// pass on empty functions.
void BindRow(VDialogTemplate& form, const QVRecipeBinding& b)
{
    // A reference, so the entry is not copied for each row.
    const QVRecipeFunctions::Function& f = QVRecipeBindings::Functions().functions[size_t(b.fn)];
    switch (b.role)
    {
    // A form has a single layout and a single refresh. Both are set rather than added, so for a
    // template with two LAYOUT rows the later one in the table would take effect.
    case R::LAYOUT:
        form.SetSizerFunc(f.layout);
        break;
    case R::REFRESH:
        form.SetRefreshCalcFunc(f.refresh);
        break;
    // Commands are the only role that uses the control ids; in the other roles' rows controlId is
    // 0.
    case R::COMMAND:
        // Most rows name a single control and leave lastControlId out, which makes it smaller than
        // controlId; max then turns the range into that one id and the body runs once. The swatch
        // row gives both ends, so its handler is set on every id from I_STYLE_SWATCH0 to
        // I_STYLE_SRM28, 33 in all. This needs those ids to be consecutive and in ascending order,
        // with no other control's id among them.
        for (int id = b.controlId; id <= std::max(b.controlId, b.lastControlId); ++id)
        {
            // An empty name takes the handler away instead of storing an empty one, so a handler
            // the form already had for that id does not stay active. This is the path of
            // M_R_BOIL_TIMER_START and the other three boil timer commands.
            if (f.command)
                form.AddHandler(id, f.command);
            else
                form.RemoveHandler(id);
        }
        break;
    // The last three roles attach to the form as a whole. In the table only the design form has a
    // list edit and a key handler, while the update handler is shared by the design, mash, yeast,
    // water and session forms.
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

// Applies the rows of one template, in table order, and leaves a form whose id has no row
// untouched. The same control id can mean different things on different forms, which is why the
// template id selects the rows: M_R_EDIT_INGREDIENT runs EditIngredient on the design form but
// EditWaterIngredient on the water form.
void QVRecipeBindings::Bind(VDialogTemplate& form)
{
    // The whole table is scanned for each form. Rows of one template are grouped only for the
    // reader; they would be found wherever they stood.
    for (const QVRecipeBinding& b : Bindings)
        if (b.templateId == form.GetId())
            BindRow(form, b);
}

// Fills the shared function set from the three tables and the single entries below. It must run
// before Bind is called for a form, as BindRow reads the set at that point and does not go back to
// it. Running it again sets the same functions once more, so a repeat changes nothing.
void QVRecipeBindings::Register()
{
    QVRecipeFunctions& functions = Functions();
    // Set is overloaded on the type of the function, so the type of the struct's second member
    // decides which slot of the name is filled. That is why the loops look alike but cannot be
    // merged over one mixed table.
    for (const auto& row : Layouts)
        functions.Set(row.fn, row.layout);
    for (const auto& row : Refreshes)
        functions.Set(row.fn, row.refresh);
    // Names without a row in Commands are not touched by this loop, so the boil timer names keep
    // the state they had before.
    for (const auto& row : Commands)
        functions.Set(row.fn, row.command);
    // The list edit, key and update roles have one function each, so they are set directly instead
    // of through tables of a single row.
    functions.Set(F::IngLabelEdit, &QVEditorList::IngLabelEdit);
    functions.Set(F::RecipeKeyHandler, &Editor::RecipeKeyHandler);
    // Set once here, yet it serves every form with an UPDATE_UI row, since those rows all use this
    // name.
    functions.Set(F::UpdateIngButtons, &Editor::UpdateIngButtons);
}
