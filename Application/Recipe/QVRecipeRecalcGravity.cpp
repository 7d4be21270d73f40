// The recipe's gravities and efficiencies: estimated original gravity by brew phase, the final
// gravity with its yeast, mash-temperature and alcohol-tolerance rules, the mash and brewhouse
// efficiencies, and the widened style limits of the adjust tools.
#include "Recipe/QVRecipe.h"

#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QVResIds.h"
#include "Tables/QVGrain.h"
#include "Tables/QVTableFrame.h"
#include "VGlobals.h"

#include <cmath>
#include <vector>

namespace
{
// Without a primary yeast: the attenuation and alcohol tolerance of an average ale yeast.
constexpr double DEFAULT_ATTENUATION = 73, DEFAULT_TOLERANCE = 10;
// Mash-temperature attenuation: only steps this close to the reference count, and the chosen
// temperature is held to the range where the rule was measured (F).
constexpr double STEP_SEARCH_DISTANCE = 40, LOW_SACCHARIFICATION = 139;
constexpr double MASH_TEMP_MIN = 144, MASH_TEMP_MAX = 160;
// A pound of sugar at 100 % yield gives 46 points in a gallon.
constexpr double POINTS_PER_POUND = 46;

// The valid fermentables of the ingredient list; `valid` false (with an assertion line) when the
// recipe has no valid list.
std::vector<QData> Fermentables(QData& recipe, bool& valid)
{
    std::vector<QData> items, grains;
    valid = QVRecipe::ListedIngredients(recipe, items);
    for (QData& item : items)
        if (item.GetType() == RT_GRAIN)
            grains.push_back(item);
    return grains;
}

std::vector<QData> Fermentables(QData& recipe)
{
    bool valid = false;
    return Fermentables(recipe, valid);
}

// Points over a volume in fl oz as a gravity; no volume gives water.
double GravityOf(double points, double volume)
{
    if (volume <= 0)
        return 1;
    return 1 + points / (volume / 128) / 1000;
}

// Extract recipes collect batch plus trub loss in the fermenter; others the batch.
double FermenterVolume(QData& recipe)
{
    if (recipe.GetInt(F_R_TYPE) == QVRecipe::EXTRACT_RECIPE)
    {
        QData equipment(recipe.GetDb(), recipe.GetObject(F_R_EQUIPMENT));
        return equipment.IsValid() ? equipment.GetDouble(F_E_PRE_TRUB_VOLUME) : 0;
    }
    return recipe.GetDouble(F_R_BATCH_SIZE_SHOWN);
}

// The attenuation and tolerance of the first primary yeast; later yeasts are not looked at.
void PrimaryYeast(QData& recipe, double& attenuation, double& tolerance)
{
    attenuation = DEFAULT_ATTENUATION;
    tolerance = DEFAULT_TOLERANCE;
    QData yeast(recipe.GetDb(), QVRecipe::GetFirstYeast(recipe));
    if (!yeast.IsValid())
        return;
    attenuation = (yeast.GetDouble(F_Y_MAX_ATTEN) + yeast.GetDouble(F_Y_MIN_ATTEN)) / 2;
    tolerance = yeast.GetDouble(F_Y_TOLERANCE);
}

// The temperature of the main rest: the step nearest the reference, except that once a rest at
// or above 139 F below the reference is chosen, a later step above the reference does not replace
// it (a beta rest followed by a mash-out-like step keeps the beta rest).
double MainRestTemperature(QData& recipe, double reference)
{
    double chosen = reference, best = STEP_SEARCH_DISTANCE, last = 0;
    QData mash(recipe.GetDb(), recipe.GetObject(F_R_MASH));
    if (!mash.IsValid())
        return chosen;
    QData steps(recipe.GetDb(), mash.GetObject(F_MH_STEPS));
    if (!steps.IsValid() || !steps.IsTable())
        return chosen;
    for (int index = 0; index < steps.TGetSize(); ++index)
    {
        QData step(recipe.GetDb(), steps.TGetItem(index));
        if (!step.IsValid())
            continue;
        const double temp = step.GetDouble(F_MS_TEMP);
        const double distance = std::fabs(temp - reference);
        if (distance >= best)
            continue;
        if (reference > last && last >= LOW_SACCHARIFICATION && temp > reference)
            continue;
        chosen = temp;
        best = distance;
        last = temp;
    }
    return chosen;
}

double MashAdjustedAttenuation(QData& recipe, double attenuation)
{
    const double reference = QVTableFrame::GetOption(O_MASH_REF_TEMP, O_MASH_REF_TEMP_DEFAULT);
    double temp = MainRestTemperature(recipe, reference);
    if (QVTableFrame::GetOption(O_ATTEN_FOLLOWS_MASH, O_ATTEN_FOLLOWS_MASH_DEFAULT) == 0)
        return attenuation;
    temp = std::min(std::max(temp, MASH_TEMP_MIN), MASH_TEMP_MAX);
    return attenuation +
           QVTableFrame::GetOption(O_ATTEN_SLOPE, O_ATTEN_SLOPE_DEFAULT) * (temp - reference);
}

bool IsFixedYield(int type)
{
    return type != QVGrain::GRAIN && type != QVGrain::ADJUNCT;
}

bool CountsForEfficiency(int use, bool mashOnly)
{
    if (use == QVGrain::USE_SPARGE)
        return true;
    return mashOnly ? use >= QVGrain::USE_MASH && use <= QVGrain::USE_STEEP
                    : use >= QVGrain::USE_MASH && use <= QVGrain::USE_PRIMARY;
}
}  // namespace

double FGFromTolerance(double og, double fg, double tolerance)
{
    double lo = fg, hi = 1.18, mid = fg;
    for (int halving = 0; halving < 50; ++halving)
    {
        mid = (lo + hi) / 2;
        const double alcohol = CalcABV(og, mid);
        if (std::fabs(alcohol - tolerance) < 0.04)
            break;
        if (tolerance < alcohol)
            lo = mid;
        else
            hi = mid;
    }
    return mid;
}

double QVRecipe::OGPointsPhase(QData& recipe, int phase)
{
    const double efficiency = recipe.GetDouble(F_R_EFFICIENCY);
    double points = 0;
    for (QData& grain : Fermentables(recipe))
    {
        const int use = grain.GetInt(F_G_USE);
        if (use <= phase || use == QVGrain::USE_SPARGE)
            points += QVGrain::GetOGPoints(grain, efficiency);
    }
    return points;
}

double QVRecipe::EstimateOG(QData& recipe, double volume, int phase)
{
    return GravityOf(OGPointsPhase(recipe, phase), volume);
}

double QVRecipe::RecipeOGFunc(QData& recipe)
{
    return EstimateOG(recipe, FermenterVolume(recipe), QVGrain::USE_PRIMARY);
}

double QVRecipe::RecipeVirtualOGFunc(QData& recipe)
{
    return EstimateOG(recipe, FermenterVolume(recipe), QVGrain::USE_LATER);
}

double QVRecipe::GetEstPostMashOG(QData& recipe)
{
    const double batch = recipe.GetDouble(F_R_BATCH_SIZE_SHOWN);
    double points = (EstimateOG(recipe, batch, QVGrain::USE_MASH) - 1) * 1000;
    const double boil = recipe.GetDouble(F_R_BOIL_SIZE);
    // The mash's sugar is diluted in the boil size instead of the batch and trub.
    if (boil > 0)
        points = points * (recipe.GetDouble(F_R_TRUB_LOSS) + batch) / boil;
    return 1 + points / 1000;
}

double QVRecipe::GetTotFGPoints(QData& recipe, double attenuation)
{
    const double efficiency = recipe.GetDouble(F_R_EFFICIENCY);
    double points = 0;
    for (QData& grain : Fermentables(recipe))
        points += QVGrain::GetFGPoints(grain, efficiency, attenuation);
    return points;
}

double QVRecipe::FGPoints(QData& recipe, double attenuation)
{
    return GetTotFGPoints(recipe, attenuation);
}

double QVRecipe::RecipeFGFunc(QData& recipe)
{
    bool valid = false;
    Fermentables(recipe, valid);
    if (!valid)
        return 0;
    double attenuation = 0, tolerance = 0;
    PrimaryYeast(recipe, attenuation, tolerance);
    if (recipe.GetInt(F_R_TYPE) == ALL_GRAIN)
        attenuation = MashAdjustedAttenuation(recipe, attenuation);
    const double fg = GravityOf(GetTotFGPoints(recipe, attenuation), FermenterVolume(recipe));
    const double og = recipe.GetDouble(F_R_EST_OG);
    if (tolerance > 0 && CalcABV(og, fg) > tolerance)
        return FGFromTolerance(og, fg, tolerance);
    return fg;
}

double QVRecipe::GetEfficiency(QData& recipe, double gravity, double volume, bool mashOnly)
{
    if (volume <= 0)
        volume = 0.01;
    if (gravity <= 0)
        gravity = recipe.GetDouble(F_R_EST_OG);
    const int type = recipe.GetInt(F_R_TYPE);
    if (type != PARTIAL_MASH && type != ALL_GRAIN)
        return 0;
    double mashed = 0, fixed = 0;
    for (QData& grain : Fermentables(recipe))
    {
        if (!CountsForEfficiency(grain.GetInt(F_G_USE), mashOnly))
            continue;
        const double points =
            grain.GetDouble(F_G_AMOUNT) / 16 * grain.GetDouble(F_G_YIELD) * POINTS_PER_POUND / 100;
        (IsFixedYield(grain.GetInt(F_G_TYPE)) ? fixed : mashed) += points;
    }
    const double gallons = volume / 128;
    const double mashedPerGallon = mashed / gallons;
    double measured = 1000 * (gravity - 1);
    // Sugars and extracts in the kettle raise the gravity without the mash's help.
    if (!mashOnly)
        measured -= fixed / gallons;
    if (measured < 0 || mashedPerGallon <= 0)
        return 0;
    return measured / mashedPerGallon * 100;
}

double QVRecipe::RecipeEstMashEfficiency(QData& recipe)
{
    return GetEfficiency(recipe, recipe.GetDouble(F_R_POST_MASH_OG),
                         recipe.GetDouble(F_R_BOIL_SIZE), true);
}

bool QVRecipe::MeasuredMash(QData& recipe)
{
    return recipe.IsMarkedSet(F_R_MEASURED_MASH_GRAVITY) &&
           recipe.IsMarkedSet(F_R_BOIL_VOL_MEASURED);
}

bool QVRecipe::MeasuredBrewhouse(QData& recipe)
{
    return recipe.IsMarkedSet(F_R_OG) && recipe.IsMarkedSet(F_R_MEASURED_VOLUME);
}

// Measured efficiencies come only from what the brewer entered, never from the fields' defaults.
double QVRecipe::RecipeActMashEfficiency(QData& recipe)
{
    if (!MeasuredMash(recipe))
        return 0;
    return GetEfficiency(recipe, recipe.GetDouble(F_R_MEASURED_MASH_GRAVITY),
                         recipe.GetDouble(F_R_BOIL_VOL_MEASURED), true);
}

double QVRecipe::RecipeActualEfficiency(QData& recipe)
{
    if (!MeasuredBrewhouse(recipe))
        return 0;
    return GetEfficiency(recipe, recipe.GetDouble(F_R_OG), recipe.GetDouble(F_R_MEASURED_VOLUME),
                         false);
}

// The adjust tools let a value go a quarter beyond the style's limits.
double QVRecipe::AdjOGMinFunc(QData& recipe)
{
    return 1 + (recipe.GetDouble(F_R_OG_MIN) - 1) * 0.75;
}

double QVRecipe::AdjOGMaxFunc(QData& recipe)
{
    return 1 + (recipe.GetDouble(F_R_OG_MAX) - 1) * 1.25;
}

double QVRecipe::AdjIBUMinFunc(QData& recipe)
{
    return recipe.GetDouble(F_R_IBU_MIN) * 0.75;
}

double QVRecipe::AdjIBUMaxFunc(QData& recipe)
{
    return recipe.GetDouble(F_R_IBU_MAX) * 1.25;
}

double QVRecipe::AdjColorMinFunc(QData& recipe)
{
    return recipe.GetDouble(F_R_COLOR_MIN) * 0.75;
}

double QVRecipe::AdjColorMaxFunc(QData& recipe)
{
    return recipe.GetDouble(F_R_COLOR_MAX) * 1.25;
}
