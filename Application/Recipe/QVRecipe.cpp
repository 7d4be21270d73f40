// The recipe module: the recipe being edited, its named recalculation and the declaration of
// record type "Recipe" with its record settings; the fields themselves are declared from the
// tables of QVRecipeFields.cpp.
#include "Recipe/QVRecipe.h"

#include "QComputedCache.h"
#include "QData.h"
#include "QDb.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Recipe/QVRecipeFieldTable.h"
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
                                   ScoreRecipeWeights, RECIPE_SCORE_THRESHOLD, UserFieldIds()});
    s->SetSubTypeField(F_R_TYPE);
    DeclareFields(*s);
    QVRecipeTemplates::RegisterRecipeTemplates(*s);
    DeclareNameAliases(*s);
    DeclareReportFlags(*s);
    DeclareReportFigures(*s);
    // Native XML files name the profiles by these elements.
    s->AddXMLName(F_R_EQUIPMENT, L"equipment");
    s->AddXMLName(F_R_STYLE, L"style");
    s->AddXMLName(F_R_MASH, L"mash");
    DeclareImport(*s);
    // Its figures come from its records, the options and the clock alone: a list of recipes and
    // the figures built on others read each of them once until something changes.
    QComputedCache::KeepValuesOf(RT_RECIPE);
    // The ion profiles of its waters are texts of such figures, built from several each; the
    // water's name and the sparge steps walk the ingredients and the mash water each time.
    for (int field : {F_R_BASEWATERPROFILE, F_R_WATERPROFILE, F_R_SPARGEPROFILE, F_R_PBPROFILE,
                      F_R_TOTPROFILE, F_R_WATERNAME, F_R_SPARGE_STEPS})
        QComputedCache::KeepTextOf(RT_RECIPE, field);
}

const int* QVRecipe::UserFieldIds()
{
    return QVRecipeFieldTable::WithRole(QVRecipeFieldTable::COLUMNS);
}
