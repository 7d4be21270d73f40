// The colour tool's model: how far single fermentables can move a recipe's colour, one step of
// rebalancing the grist towards a target colour at the same gravity, the repeated adjustment with
// the bitterness put back, and the range of colours the tool can reach.
#include "Recipe/QVRecipe.h"

#include "QData.h"
#include "QDb.h"
#include "QVResIds.h"
#include "Recipe/QVRecipeAdjustCopy.h"
#include "Tables/QVGrain.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr int MAX_ITERATIONS = 40;
constexpr double CLOSE_ENOUGH = 0.049;  // SRM: the target counts as reached
constexpr double NO_PROGRESS = 0.005;   // SRM: an iteration that moves less ends the search
constexpr double DARKEST_TARGET = 150, PALEST_TARGET = 1;

// Colour units (pound-degrees for the batch) of an SRM colour in `volume` fl oz: Morey's colour
// 1.4922 x MCU^0.6859 turned round.
double ColourUnits(double srm, double volume)
{
    return std::pow(srm * 0.67015, 1.45794) * volume / 128;
}

// What `ounces` of a fermentable add to the gravity, in the tool's own measure: full yield for
// extracts, sugars, fruit, juice and honey; grain and adjuncts at the recipe's efficiency, or at
// a fixed 15 % for steeping in an extract recipe.
double GravityOf(QData& recipe, QData& grain, double ounces)
{
    const double yield = grain.GetDouble(F_G_YIELD);
    const int type = grain.GetInt(F_G_TYPE);
    if (type != QVGrain::GRAIN && type != QVGrain::ADJUNCT)
        return yield / 100 * ounces / 16;
    if (recipe.GetInt(F_R_TYPE) != QVRecipe::EXTRACT_RECIPE)
        return recipe.GetDouble(F_R_EFFICIENCY) * yield / 100 * ounces / 1600;
    return yield / 100 * ounces * 15 / 1600;
}

// The most a fermentable may weigh after a step: its maximum share plus 15 points of the total;
// in a partial mash a grain may always take a quarter.
double AmountLimit(QData& recipe, QData& grain, double total)
{
    double limit = (grain.GetDouble(F_G_MAX_IN_BATCH) + 15) * total / 100;
    if (recipe.GetInt(F_R_TYPE) == QVRecipe::PARTIAL_MASH &&
        grain.GetInt(F_G_TYPE) == QVGrain::GRAIN)
        limit = std::max(limit, 0.25 * total);
    return limit;
}

double WithinLimit(double amount, double limit)
{
    return std::min(std::max(amount, 0.0), limit);
}

// A temporary table of the recipe's fermentables in list order that does not own them.
class GrainsSort
{
public:
    explicit GrainsSort(QData& recipe)
        : m_table(recipe.GetDb(),
                  recipe.GetDb()->NewTable(RT_GRAIN, RT_GRAIN, L"GrainsSort", /*ownData=*/false,
                                           /*growth=*/32))
    {
        std::vector<QData> items;
        if (QVRecipe::ListedIngredients(recipe, items))
            for (QData& item : items)
                if (item.GetType() == RT_GRAIN)
                    m_table.TAdd(item.GetId());
    }
    ~GrainsSort() { m_table.Free(); }
    GrainsSort(const GrainsSort&) = delete;
    GrainsSort& operator=(const GrainsSort&) = delete;

    QData& Table() { return m_table; }
    std::vector<QData> Items()
    {
        std::vector<int> ids;
        m_table.TGetItems(ids);
        std::vector<QData> items;
        for (int id : ids)
            items.emplace_back(m_table.GetDb(), id);
        return items;
    }

private:
    QData m_table;
};

}  // namespace

double QVRecipe::GetTotalGrainWeight(QData& table)
{
    std::vector<int> ids;
    table.TGetItems(ids);
    double total = 0;
    for (int id : ids)
    {
        QData item(table.GetDb(), id);
        if (item.IsValid() && item.GetType() == RT_GRAIN)
            total += item.GetDouble(F_G_AMOUNT);
    }
    return total;
}

bool QVRecipe::GetColorFlexibility(QData& recipe, double& lowest, double& highest, double target)
{
    const double colour = recipe.GetDouble(F_R_EST_COLOR);
    const double weight = recipe.GetDouble(F_R_GRAIN_WEIGHT);
    const double batch = recipe.GetDouble(F_R_BATCH_SIZE_SHOWN);
    lowest = highest = colour;
    if (weight <= 0 || batch <= 0)
        return false;
    lowest = 1000;
    std::vector<QData> items;
    ListedIngredients(recipe, items);
    for (QData& grain : items)
    {
        if (grain.GetType() != RT_GRAIN)
            continue;
        const double amount = grain.GetDouble(F_G_AMOUNT);
        const double lovibond = grain.GetDouble(F_G_COLOR);
        const double maxShare = grain.GetDouble(F_G_MAX_IN_BATCH);
        // A dark fermentable already at its share cannot darken further; an absent one cannot
        // make the beer paler.
        if (target > colour && lovibond >= target && amount / weight >= (maxShare + 5) / 100)
            continue;
        if (amount <= 0 && colour > target && lovibond > target)
            continue;
        // Doubling this fermentable's share, at most to the whole grist.
        const double f = std::min(2 * amount / weight, 1.0);
        const double mcu = ((1 - f) * colour * weight + lovibond * f * weight) / 16 / (batch / 128);
        const double estimate = 1.4922 * std::pow(mcu, 0.6859);
        highest = std::max(highest, estimate);
        lowest = std::min(lowest, estimate);
    }
    if (lowest > highest)
    {
        lowest = highest = 0;
        return false;
    }
    return lowest != highest;
}

double QVRecipe::IterateColor(QData& recipe, double target)
{
    // 1. Where the recipe stands and how far single fermentables reach.
    const double gravity = recipe.GetDouble(F_R_EST_OG);
    const double colour = recipe.GetDouble(F_R_EST_COLOR);
    double lowest = 0, highest = 0;
    GetColorFlexibility(recipe, lowest, highest, target);
    GrainsSort sorted(recipe);
    std::vector<QData> grains = sorted.Items();
    if (grains.empty())
        return colour;
    // 2. The colour units to add (or take away) over the batch and trub loss.
    const double volume = recipe.GetDouble(F_R_BATCH_SIZE_SHOWN) + recipe.GetDouble(F_R_TRUB_LOSS);
    const double targetUnits = ColourUnits(target, volume);
    double units = ColourUnits(colour, volume);
    if (units == 0)
        units = 0.1;
    const double change = targetUnits - units;
    const double total = GetTotalGrainWeight(sorted.Table());
    // 3. Fermentables that move the colour towards the target scale by the ratio of colour
    // units; the gravity this moves is counted in `moved`, the weight of the others in `idle`.
    double moved = 0, idle = 0;
    for (QData& grain : grains)
    {
        const double amount = grain.GetDouble(F_G_AMOUNT);
        const double lovibond = grain.GetDouble(F_G_COLOR);
        if (lovibond < highest && (lovibond < target || lovibond <= lowest))
        {
            idle += amount;
            continue;
        }
        double next = amount;
        if (lovibond > 0)
        {
            const double contribution = amount * lovibond / 16;
            next = ((contribution / units) * change + contribution) * 16 / lovibond;
        }
        next = WithinLimit(next, AmountLimit(recipe, grain, total));
        if (next != amount)
            moved += GravityOf(recipe, grain, next - amount);
        grain.SetDouble(F_G_AMOUNT, next);
    }
    // 4. The fermentables left alone give back (or take up) that gravity by their weight.
    if (idle > 0 && moved != 0)
    {
        for (QData& grain : grains)
        {
            const double amount = grain.GetDouble(F_G_AMOUNT);
            const double lovibond = grain.GetDouble(F_G_COLOR);
            if (lovibond >= highest || (lovibond > target && lovibond > lowest) ||
                grain.GetDouble(F_G_YIELD) == 0)
                continue;
            const double own = GravityOf(recipe, grain, amount);
            const double next = own > moved ? (1 - amount * (moved / own) / idle) * amount : 0;
            grain.SetDouble(F_G_AMOUNT, WithinLimit(next, AmountLimit(recipe, grain, total)));
        }
    }
    // 5. The whole grist back to the gravity it had.
    ScaleGravity(recipe, gravity);
    return recipe.GetDouble(F_R_EST_COLOR);
}

bool QVRecipe::AdjustColor(QData& recipe, double target, int)
{
    // A grist that cannot move stays as it is; it has reached a target it already meets.
    double lowest = 0, highest = 0;
    if (!GetColorFlexibility(recipe, lowest, highest, target))
        return std::fabs(recipe.GetDouble(F_R_EST_COLOR) - target) < CLOSE_ENOUGH;
    const double bitterness = recipe.GetDouble(F_R_IBU);
    QVRecipeAdjustCopy work(recipe), trial(recipe);
    for (int i = 0; i < MAX_ITERATIONS; ++i)
    {
        if (!GetColorFlexibility(*work, lowest, highest, target))
        {
            recipe.Copy(*work);
            break;
        }
        const double before = (*work).GetDouble(F_R_EST_COLOR);
        (*trial).Copy(*work);
        const double after = IterateColor(*trial, target);
        if (std::fabs(after - before) < NO_PROGRESS || std::fabs(after - target) < CLOSE_ENOUGH)
        {
            recipe.Copy(*trial);
            break;
        }
        (*work).Copy(*trial);
    }
    ScaleBitterness(recipe, bitterness);
    return std::fabs(recipe.GetDouble(F_R_EST_COLOR) - target) < CLOSE_ENOUGH;
}

bool QVRecipe::GetColorAdjRange(QData& recipe, double& lowest, double& highest)
{
    QVRecipeAdjustCopy copy(recipe);
    AdjustColor(*copy, PALEST_TARGET, 0);
    lowest = (*copy).GetDouble(F_R_EST_COLOR);
    (*copy).Copy(recipe);
    AdjustColor(*copy, DARKEST_TARGET, 0);
    highest = (*copy).GetDouble(F_R_EST_COLOR);
    return lowest != highest;
}
