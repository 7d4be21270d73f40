// The recipe's dialog templates as static objects, and the hooks by which the editor binds its
// functions into them and the recipe and the recipe tools reach the editor.
#include "Recipe/QVRecipeTemplates.h"

#include "QData.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "Recipe/QVRecipeFieldTable.h"
#include "VGlobals.h"

#include <algorithm>

namespace
{
// Made empty at start-up, in this order, and destroyed in the reverse order at exit.
VDialogTemplate RecipeMainTemplate(RT_RECIPE);
// The id passed to each constructor is the key that Find compares with GetId, so no two of these
// objects may share one.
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

// Find sees just the templates listed here. One that is defined above but left out would come back
// as null, and Register would then skip it. The order has no effect on the result while the ids
// differ.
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
}  // namespace

QVRecipeHooks& QVRecipeTemplates::Hooks()
{
    // Built on the first call, so code that sets a hook during static initialisation still finds a
    // constructed object. Setters and callers share this one instance by reference.
    static QVRecipeHooks hooks;
    return hooks;
}

VDialogTemplate* QVRecipeTemplates::Find(int templateId)
{
    for (VDialogTemplate* form : Templates)
        if (form->GetId() == templateId)
            return form;
    return nullptr;
}

const int* QVRecipeTemplates::RecipeFieldIds()
{
    return QVRecipeFieldTable::WithRole(QVRecipeFieldTable::FORMS);
}

// The template is a static object, so registering the same id again, for instance for another
// database, sets the field ids on that same object and binds it again.
void QVRecipeTemplates::Register(QSchema& type, int templateId, const int* fieldIds)
{
    VDialogTemplate* form = Find(templateId);
    QV_ASSERT(form != nullptr, wxT("QVRecipe"));
    // An unknown id must stop here even if the assertion lets the program go on, as the lines
    // below dereference the pointer.
    if (!form)
        return;
    form->SetFieldIds(fieldIds);
    // Runs at each registration with the hook set at that moment; a function bound later reaches
    // this template only when it is registered again. With the hook unset the template is still
    // added below.
    Hooks().bindFunctions(*form);
    type.AddDialogTemplate(form);
}

void QVRecipeTemplates::RegisterRecipeTemplates(QSchema& recipe)
{
    recipe.SetIconId(RT_RECIPE);
    // All 18 templates share this one list. The other six in Templates belong to companion types,
    // which register them with field lists of their own.
    const int* fieldIds = RecipeFieldIds();
    for (int id : RecipeTemplateOrder)
        Register(recipe, id, fieldIds);
}

// ---- The list icon ------------------------------------------------------------------------------

int QVRecipe::ColourIconId(double srm)
{
    // One beer-colour icon per two SRM from 0; 30 SRM and darker share the last.
    return I_STYLE_SRM0 + int(std::min(std::max(srm, 0.0), 30.0) / 2);
}

// The first match wins: a locked recipe hides its swatch, and a swatch hides the estimated colour.
int QVRecipe::RecipeIconFunc(QData& recipe)
{
    if (recipe.GetInt(F_R_LOCKED))
        return I_RECIPE_LOCKED;
    const int swatch = recipe.GetInt(F_R_GLASS_SWATCH);
    // A negative value means no swatch was chosen. Integer division picks the icon: 0 to 99 give
    // the first, 250 gives 250 / 100 = 2, the third, so the swatch icon ids must be consecutive.
    if (swatch >= 0)
        return I_STYLE_SWATCH0 + swatch / 100;
    return ColourIconId(recipe.GetDouble(F_R_EST_COLOR));
}
