// Scaling a recipe onto other equipment: every amount follows the batch size, mashed grains also
// follow the change of efficiency, counted items stay whole, waters follow the water the brew
// needs, and on request gravity, colour and bitterness are brought back to where they were.
#include "Recipe/QVRecipe.h"

#include "QData.h"
#include "QVResIds.h"
#include "Tables/QVGrain.h"
#include "Tables/QVMisc.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr double NO_BATCH = 0.001;     // fl oz: an empty batch size, so the ratio stays finite
constexpr double NO_EFFICIENCY = 0.1;  // per cent, likewise

double OrFloor(double value, double floor)
{
    return value == 0 ? floor : value;
}

// Grain and adjuncts of a recipe with a mash take the efficiency's change as well, whether they
// are mashed or steeped.
bool FollowsEfficiency(QData& recipe, QData& item)
{
    const int recipeType = recipe.GetInt(F_R_TYPE);
    if (recipeType != QVRecipe::PARTIAL_MASH && recipeType != QVRecipe::ALL_GRAIN)
        return false;
    if (item.GetType() != RT_GRAIN)
        return false;
    const int type = item.GetInt(F_G_TYPE);
    return type == QVGrain::GRAIN || type == QVGrain::ADJUNCT;
}

// An item counted in whole pieces (a tablet, a package of yeast), which no brewer adds a
// fraction of.
bool IsCounted(QData& item)
{
    if (item.GetType() == RT_YEAST)
        return item.GetInt(F_Y_PACKAGES) != 0;
    return item.GetType() == RT_MISC && item.GetInt(F_M_AMOUNT_UNIT) == QVMisc::UNIT_ITEMS;
}

// A count times `ratio`, rounded to whole pieces; an item that was there stays, one at least.
double ScaledCount(double count, double ratio)
{
    const double scaled = std::round(count * ratio);
    return count > 0 ? std::max(scaled, 1.0) : scaled;
}

// The waters keep their share of the water the recipe needs. That water does not follow the batch
// size (the grain's absorption, the deadspace and the boil-off do not grow with it), so waters
// scaled by the batch ratio would disagree with it; `waterBefore` is the need they were listed
// for, and `ratio` stands in when either need is none.
void KeepWaterShare(QData& recipe, std::vector<QData>& items, double waterBefore, double ratio)
{
    const double waterNow = recipe.GetDouble(F_R_TOTAL_WATER);
    if (waterBefore > 0 && waterNow > 0)
        ratio = waterNow / waterBefore;
    for (QData& item : items)
        if (item.GetType() == RT_WATER)
            item.SetDouble(F_W_AMOUNT, item.GetDouble(F_W_AMOUNT) * ratio);
}
}  // namespace

void QVRecipe::OldScaleRecipe(QData& recipe, QData& equipment)
{
    const double newBatch = equipment.GetDouble(F_E_BATCH_SIZE);
    const double newBoil = equipment.GetDouble(F_E_BOIL_SIZE);
    const double newEfficiency = equipment.GetDouble(F_E_EFFICIENCY);
    const double batch = OrFloor(recipe.GetDouble(F_R_BATCH_SIZE_SHOWN), NO_BATCH);
    QData own(recipe.GetDb(), recipe.GetObject(F_R_EQUIPMENT));
    // The same sizes and efficiency: the profile changes, the amounts do not.
    if (newBatch == batch && recipe.GetDouble(F_R_BOIL_SIZE) == newBoil &&
        recipe.GetDouble(F_R_EFFICIENCY) == newEfficiency)
    {
        own.Copy(equipment);
        return;
    }
    const double batchRatio = newBatch / batch;
    const double efficiencyRatio = OrFloor(recipe.GetDouble(F_R_EFFICIENCY), NO_EFFICIENCY) /
                                   OrFloor(newEfficiency, NO_EFFICIENCY);
    const double waterBefore = recipe.GetDouble(F_R_TOTAL_WATER);
    std::vector<QData> items;
    ListedIngredients(recipe, items);
    for (QData& item : items)
    {
        if (item.GetType() == RT_WATER)
            continue;  // once the new need is known
        if (FollowsEfficiency(recipe, item))
            item.SetDouble(F_G_AMOUNT, item.GetDouble(F_G_AMOUNT) * batchRatio * efficiencyRatio);
        else if (IsCounted(item))
            item.SetDouble(F_ING_AMOUNT, ScaledCount(item.GetDouble(F_ING_AMOUNT), batchRatio));
        else
            item.SetDouble(F_ING_AMOUNT, item.GetDouble(F_ING_AMOUNT) * batchRatio);
    }
    own.Copy(equipment);
    QVRecipe::Recalculate(recipe);
    KeepWaterShare(recipe, items, waterBefore, batchRatio);
    QVRecipe::Recalculate(recipe);
}

void QVRecipe::ScaleRecipe(QData& recipe, QData& equipment, bool rebalance)
{
    const double ibu = recipe.GetDouble(F_R_IBU);
    const double og = recipe.GetDouble(F_R_EST_OG);
    const double colour = recipe.GetDouble(F_R_EST_COLOR);
    OldScaleRecipe(recipe, equipment);
    if (!rebalance)
        return;
    // The rebalanced grist takes up another amount of water.
    const double waterBefore = recipe.GetDouble(F_R_TOTAL_WATER);
    Rebalance(recipe, og, colour, ibu);
    QVRecipe::Recalculate(recipe);
    std::vector<QData> items;
    ListedIngredients(recipe, items);
    KeepWaterShare(recipe, items, waterBefore, 1);
    QVRecipe::Recalculate(recipe);
}

void QVRecipe::Rebalance(QData& recipe, double og, double colour, double ibu)
{
    // Colour first, so that the gravity is scaled on the new grist; the gravity step moves the
    // colour again, and the bitterness comes last as both moved the boil.
    AdjustColor(recipe, colour, 0);
    ScaleGravity(recipe, og);
    AdjustColor(recipe, colour, 0);
    ScaleBitterness(recipe, ibu);
}
