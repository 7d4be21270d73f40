// The recipe's dialog templates as static objects, which function each binds to which control, and
// the services by which the editor and the recipe tools hand those functions over.
#include "Recipe/QVRecipeTemplates.h"

#include "QData.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "Recipe/QVRecipeFieldTable.h"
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
    return QVRecipeFieldTable::WithRole(QVRecipeFieldTable::FORMS);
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
    const int* fieldIds = RecipeFieldIds();
    for (int id : RecipeTemplateOrder)
        Register(recipe, id, fieldIds);
}

void QVRecipeTemplates::AddRecipeUndo(wxWindow& panel, QData& before, QData& recipe, int opId)
{
    Services().addRecipeUndo(panel, before, recipe, opId);
}

bool QVRecipeTemplates::AddToUndoList(QData& recipe, wxWindow& panel, QVRecipeUndo* undo)
{
    return Services().addToUndoList(recipe, panel, undo);
}

void QVRecipeTemplates::PushDataAllTabs(wxWindow& panel, QData& recipe)
{
    Services().pushDataAllTabs(panel, recipe);
}

void QVRecipeTemplates::RefreshGlassBitmap(wxWindow* panel, QData* recipe, int colourField)
{
    Services().refreshGlassBitmap(panel, recipe, colourField);
}

void QVRecipeTemplates::UpdateSlider(wxWindow* panel, int sliderId)
{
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
