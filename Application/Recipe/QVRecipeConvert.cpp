// Converting a recipe between extract, partial mash and all grain: base malts become extract of
// equal gravity going down, extracts become base malt (with wheat or colour grain) going up, and
// the recipe then moves onto the new equipment and is rebalanced to its gravity, colour and
// bitterness.
#include "Recipe/QVRecipe.h"

#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Tables/QVGrain.h"
#include "VMessageBox.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int TEMP_TABLE = 7222;
constexpr double BASE_COLOUR_LIMIT = 10;    // SRM: a base malt is paler
constexpr double PARTIAL_MASH_BASE = 0.11;  // of the fermentable weight, mashed in a partial mash
constexpr double NO_YIELD = 75;             // per cent, for a base extract without a yield
constexpr double LEAST_YIELD = 0.01, LEAST_EFFICIENT_YIELD = 0.0001;
constexpr double WHEAT_BASE_SHARE = 0.6;

// What a conversion brings back at its end.
struct Figures
{
    double og, colour, ibu;
};

Figures ReadFigures(QData& recipe)
{
    return {recipe.GetDouble(F_R_EST_OG), recipe.GetDouble(F_R_EST_COLOR),
            recipe.GetDouble(F_R_IBU)};
}

void Rebalance(QData& recipe, const Figures& before)
{
    QVRecipe::Rebalance(recipe, before.og, before.colour, before.ibu);
}

// More than a quarter of the grist and paler than 10 SRM, both strictly.
bool IsBaseMalt(QData& item, double totalWeight)
{
    return item.GetInt(F_G_TYPE) == QVGrain::GRAIN &&
           item.GetDouble(F_G_AMOUNT) * 4 > totalWeight &&
           item.GetDouble(F_G_COLOR) < BASE_COLOUR_LIMIT;
}

bool NamesWheat(QData& grain)
{
    return grain.GetString(F_G_NAME).Lower().Contains(wxT("wheat"));
}

bool IsExtract(QData& grain)
{
    const int type = grain.GetInt(F_G_TYPE);
    return type == QVGrain::EXTRACT || type == QVGrain::DRY_EXTRACT;
}

// Appends a copy of `record` of `ounces` to the ingredient list.
void AppendCopy(QData& ingredients, QData& record, double ounces)
{
    QData copy(record.GetDb(), record.Clone(record.GetDb()));
    copy.SetDouble(F_G_AMOUNT, ounces);
    ingredients.TAdd(copy.GetId());
}

// Yield times efficiency as a fraction, held above zero so that an empty yield or efficiency
// gives a large amount rather than a division by zero.
double EfficientYield(QData& grain, double efficiency)
{
    const double value = grain.GetDouble(F_G_YIELD) * efficiency / 100;
    return value > 0 ? value : LEAST_EFFICIENT_YIELD;
}

// The last steps of both directions: merge, rebalance, drop what is negligible.
void Tidy(QData& recipe, const Figures& before, bool dropSmall)
{
    QVRecipe::Recalculate(recipe);
    QVRecipe::CombineGrains(recipe);
    Rebalance(recipe, before);
    if (!dropSmall)
        return;
    QVRecipe::DeleteUnusedGrains(recipe);
    Rebalance(recipe, before);
}
}  // namespace

bool QVRecipe::ConvertRecipe(QData& recipe, int target, QData& equipment, QData& base,
                             double efficiency)
{
    const int type = recipe.GetInt(F_R_TYPE);
    if (target < EXTRACT_RECIPE || target > ALL_GRAIN || type < EXTRACT_RECIPE ||
        type > ALL_GRAIN || target == type)
        return false;
    if (target == EXTRACT_RECIPE)
        efficiency = recipe.GetDouble(F_R_EFFICIENCY);
    const double colour = recipe.GetDouble(F_R_EST_COLOR);
    QData own(recipe.GetDb(), recipe.GetObject(F_R_EQUIPMENT));
    const bool downward = target < type;
    if (downward)
        BaseMaltsToExtract(recipe, target, base);
    else
        ExtractToMalt(recipe, target, base);
    equipment.SetDouble(F_E_EFFICIENCY, efficiency);
    ScaleRecipe(recipe, equipment, false);
    if (downward)
        AdjustColor(recipe, colour, 0);
    own.Copy(equipment);
    if (!downward)
        AdjustColor(recipe, colour, 0);
    return true;
}

void QVRecipe::BaseMaltsToExtract(QData& recipe, int target, QData& base)
{
    const double total = recipe.GetDouble(F_R_GRAIN_WEIGHT);
    const Figures before = ReadFigures(recipe);
    std::vector<QData> grains = ListedFermentables(recipe);
    double others = 0;
    for (QData& grain : grains)
        if (grain.GetInt(F_G_TYPE) == QVGrain::GRAIN && !IsBaseMalt(grain, total))
            others += grain.GetDouble(F_G_AMOUNT);
    QData ingredients = IngredientTable(recipe);
    for (size_t i = grains.size(); i-- > 0;)
    {
        QData& grain = grains[i];
        if (!IsBaseMalt(grain, total))
            continue;
        if (target == PARTIAL_MASH)
        {
            // A quarter stays in the mash; the rest becomes extract.
            const double amount = grain.GetDouble(F_G_AMOUNT);
            QData part(recipe.GetDb(), grain.Clone(recipe.GetDb()));
            part.SetDouble(F_G_AMOUNT, amount * 0.75);
            grain.SetDouble(F_G_AMOUNT, amount * 0.25);
            ConvertGrainToExtract(recipe, part, base, total, others);
            part.Free();
            continue;
        }
        ingredients.TUnlinkId(grain.GetId());
        ConvertGrainToExtract(recipe, grain, base, total, others);
        grain.Free();
    }
    if (target == EXTRACT_RECIPE)
        ConvertNonMashables(recipe);
    recipe.SetInt(F_R_TYPE, target);
    Tidy(recipe, before, true);
}

void QVRecipe::ConvertGrainToExtract(QData& recipe, QData& grain, QData& base, double totalWeight,
                                     double otherGrainWeight)
{
    // A wheat malt makes wheat extract the base for itself and every malt after it.
    if (NamesWheat(grain))
        if (const int wheat = FindExactGrain(recipe, L"Wheat Liquid Extract"))
            base.Copy(wheat);
    const double points = grain.GetDouble(F_G_YIELD) * grain.GetDouble(F_G_AMOUNT) *
                          recipe.GetDouble(F_R_EFFICIENCY) / 100;
    // The extract also makes up for the specialty grains that will now only be steeped.
    const double factor = totalWeight > 0 ? 1 + otherGrainWeight / totalWeight : 1;
    const double yield = base.GetDouble(F_G_YIELD);
    QData ingredients = IngredientTable(recipe);
    AppendCopy(ingredients, base, factor * points / (yield == 0 ? NO_YIELD : yield));
}

void QVRecipe::ExtractToMalt(QData& recipe, int target, QData& base)
{
    const double total = recipe.GetDouble(F_R_GRAIN_WEIGHT);
    const Figures before = ReadFigures(recipe);
    double lowest = 0, highest = 0;
    GetColorFlexibility(recipe, lowest, highest, before.colour);
    QData ingredients = IngredientTable(recipe);
    if (target == PARTIAL_MASH)
    {
        AppendCopy(ingredients, base, total * PARTIAL_MASH_BASE);
        recipe.SetInt(F_R_TYPE, target);
        DefaultMashProfile(recipe);
        Tidy(recipe, before, true);
        return;
    }
    // The extracts leave the list for a table that does not own them, last first.
    QDb* db = recipe.GetDb();
    QData extracts(db, db->NewTable(TEMP_TABLE, RT_GRAIN, L"Temp_Late_Items", /*ownData=*/false,
                                    /*growth=*/16));
    std::vector<QData> grains = ListedFermentables(recipe);
    for (size_t i = grains.size(); i-- > 0;)
        if (IsExtract(grains[i]))
        {
            ingredients.TUnlinkId(grains[i].GetId());
            extracts.TAdd(grains[i].GetId());
        }
    std::vector<int> ids;
    extracts.TGetItems(ids);
    for (int id : ids)
    {
        QData extract(db, id);
        // An extract that cannot become grain stays in the recipe rather than being lost.
        if (ConvertExtract(recipe, extract, base, ingredients,
                           extract.GetDouble(F_G_COLOR) == highest))
            extract.Free();
        else
            ingredients.TAdd(id);
    }
    extracts.Free();
    recipe.SetInt(F_R_TYPE, target);
    grains = ListedFermentables(recipe);
    for (size_t i = grains.size(); i-- > 0;)
    {
        const int type = grains[i].GetInt(F_G_TYPE);
        if ((type == QVGrain::GRAIN || type == QVGrain::ADJUNCT) &&
            grains[i].GetInt(F_G_USE) == QVGrain::USE_STEEP)
            grains[i].SetInt(F_G_USE, QVGrain::USE_MASH);
    }
    DefaultMashProfile(recipe);
    Tidy(recipe, before, false);
}

bool QVRecipe::ConvertExtract(QData& recipe, QData& extract, QData& base, QData& ingredients,
                              bool colourMatch)
{
    QDb* db = recipe.GetDb();
    QData colourGrain(db, FindColorGrain(recipe, extract, base));
    if (!colourGrain.IsValid())
    {
        VMessageBox(QGetRes()->GetString(S_CONVERT_NO_COLOUR_GRAIN), wxT("Message"), wxOK);
        return false;
    }
    const double potential = extract.GetDouble(F_G_YIELD) * extract.GetDouble(F_G_AMOUNT);
    const double efficiency = recipe.GetDouble(F_R_EFFICIENCY);
    const bool wheatExtract = NamesWheat(extract);
    QData wheatMalt(db, wheatExtract ? FindExactGrain(recipe, L"Wheat Malt, Ger") : 0);
    if (wheatMalt.IsValid())
    {
        AppendCopy(ingredients, base,
                   WHEAT_BASE_SHARE * potential / EfficientYield(base, efficiency));
        AppendCopy(ingredients, wheatMalt,
                   (1 - WHEAT_BASE_SHARE) * potential / EfficientYield(wheatMalt, efficiency));
    }
    else if (!wheatExtract && !colourMatch)
        AppendCopy(ingredients, base, potential / std::max(base.GetDouble(F_G_YIELD), LEAST_YIELD));
    else
    {
        // Split between colour grain and base so that the mix has the extract's colour; a colour
        // grain no darker than the base adds nothing.
        const double extractColour = extract.GetDouble(F_G_COLOR);
        const double baseColour = base.GetDouble(F_G_COLOR);
        const double span = colourGrain.GetDouble(F_G_COLOR) - baseColour;
        const double share =
            extractColour != baseColour && span != 0 ? (extractColour - baseColour) / span : 0;
        const double grainAmount = share * potential / EfficientYield(colourGrain, efficiency);
        const double baseAmount = (1 - share) * potential / EfficientYield(base, efficiency);
        if (grainAmount >= 0)
            AppendCopy(ingredients, colourGrain, grainAmount);
        if (baseAmount >= 0)
            AppendCopy(ingredients, base, baseAmount);
    }
    colourGrain.Free();
    return true;
}
