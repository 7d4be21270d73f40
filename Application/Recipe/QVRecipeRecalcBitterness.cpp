// The recipe's bitterness: the boil in segments of rising gravity as late extracts and sugars go
// in, each hop's utilisation over the segments it spends in the kettle and after flame-out, the
// IBU of the recipe by any model, hopped extracts, alpha-acid units and the bitterness ratio.
#include "Recipe/QVRecipe.h"

#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QVResIds.h"
#include "Tables/QVGrain.h"
#include "Tables/QVHops.h"

#include <wx/string.h>

#include <algorithm>
#include <cmath>

namespace
{
// A pound of sugar at 100 % yield gives 46 points in a gallon.
constexpr double POINTS_PER_POUND = 46;
// Late additions this close (minutes) go in together.
constexpr double SAME_MARK = 0.1;
// The smallest boil volume (fl oz), volume for hops (fl oz) and gallons for hopped extracts, so
// that an empty recipe divides by something.
constexpr double MIN_BOIL_VOLUME = 0.1, MIN_HOP_VOLUME = 0.01, MIN_EXTRACT_GALLONS = 0.0001;
// An equipment hop utilisation of 100 % when the recipe has no equipment.
constexpr double FULL_UTILISATION = 100;

bool IsLateType(int type)
{
    return type == QVGrain::EXTRACT || type == QVGrain::SUGAR || type == QVGrain::DRY_EXTRACT ||
           type == QVGrain::FRUIT || type == QVGrain::JUICE || type == QVGrain::HONEY;
}

bool IsKettleUse(int use)
{
    return use == QVGrain::USE_MASH || use == QVGrain::USE_STEEP || use == QVGrain::USE_SPARGE ||
           use == QVGrain::USE_BOIL;
}

// The valid items of one record type in the ingredient list; `valid` false (with an assertion
// line) when the recipe has no list.
std::vector<QData> ItemsOfType(QData& recipe, int type, bool& valid)
{
    std::vector<QData> items, chosen;
    valid = QVRecipe::ListedIngredients(recipe, items);
    for (QData& item : items)
        if (item.GetType() == type)
            chosen.push_back(item);
    return chosen;
}

std::vector<QData> ItemsOfType(QData& recipe, int type)
{
    bool valid = false;
    return ItemsOfType(recipe, type, valid);
}

double Gravity(double points, double gravityPerPoint)
{
    return 1 + points * gravityPerPoint / 1000;
}

// The part one stretch of boiling adds: utilisation from `from` to `to` minutes before the end.
double BoilPart(double gravity, double from, double to, int model, double boilTempF)
{
    return HopUtil(gravity, from, model, false, boilTempF) -
           HopUtil(gravity, to, model, false, boilTempF);
}

// Each part isomerises a share of the alpha acid still left.
double CombineParts(const std::vector<double>& parts)
{
    double total = 0, remaining = 1;
    for (double part : parts)
    {
        total += part * remaining;
        remaining *= 1 - part;
    }
    return total;
}

// A model outside the three stands for the one the brewer chose in the options.
bool IsBrewersModel(int model)
{
    return model < 0 || model > 2;
}

int ModelOrOption(int model)
{
    if (IsBrewersModel(model))
        model = static_cast<int>(FormulaOption(QVFormulaOpt::HopModel));
    return model;
}

QData EquipmentOf(QData& recipe)
{
    return QData(recipe.GetDb(), recipe.GetObject(F_R_EQUIPMENT));
}

// Batch plus trub loss, the volume the hops bitter (fl oz).
double BitteredVolume(QData& recipe)
{
    return recipe.GetDouble(F_R_BATCH_SIZE_SHOWN) + recipe.GetDouble(F_R_TRUB_LOSS);
}
}  // namespace

BoilSegments SplitBoil(double boilTime, double gravityPerPoint, double boilPoints,
                       std::vector<LateAddition> late, double whirlpoolPoints)
{
    BoilSegments s;
    double points = boilPoints;
    s.gravities.push_back(Gravity(points, gravityPerPoint));
    s.marks.push_back(boilTime);
    // Latest first; additions at one time all go into one segment, so their order among
    // themselves changes nothing.
    std::stable_sort(late.begin(), late.end(),
                     [](const LateAddition& a, const LateAddition& b)
                     { return a.minutes > b.minutes; });
    for (const LateAddition& addition : late)
    {
        points += addition.points;
        const double mark = std::min(addition.minutes, boilTime);
        if (std::fabs(s.marks.back() - mark) < SAME_MARK)
        {
            s.gravities.back() = Gravity(points, gravityPerPoint);
            continue;
        }
        s.gravities.push_back(Gravity(points, gravityPerPoint));
        s.marks.push_back(mark);
    }
    points += whirlpoolPoints;
    s.gravities.push_back(points > 0 ? Gravity(points, gravityPerPoint) : 1);
    s.marks.push_back(0);
    return s;
}

double HopTotalUtil(const HopAddition& hop, const BoilSegments& segments, int model,
                    double boilTempF, double postBoilMinutes)
{
    if (hop.form == HOP_FORM_ISO_EXTRACT)
        return 1;
    if (hop.amount <= 0 || hop.use == HOP_USE_DRY_HOP || segments.marks.empty())
        return 0;
    const std::vector<double>& g = segments.gravities;
    const std::vector<double>& m = segments.marks;
    const size_t last = m.size() - 1;
    const double t = hop.time;
    if (hop.use == HOP_USE_WHIRLPOOL)
        return HopUtil(g[last], t, model, true, hop.whirlpoolTemp);
    std::vector<double> parts;
    // A first-wort or mash hop in longer than the boil starts at the first segment's gravity.
    if (m[0] < t)
        parts.push_back(BoilPart(g[0], t, m[0], model, boilTempF));
    for (size_t i = 0; i < last; ++i)
        if (m[i + 1] <= t)
            parts.push_back(BoilPart(g[i], std::min(t, m[i]), m[i + 1], model, boilTempF));
    if (postBoilMinutes > 0)
        parts.push_back(PostBoilUtil(g[last], t, postBoilMinutes));
    return CombineParts(parts);
}

BoilSegments QVRecipe::GetLateExtractSGs(QData& recipe, double boilVolume)
{
    const double boilSize = recipe.GetDouble(F_R_BOIL_SIZE);
    if (boilVolume <= 0)
        boilVolume = boilSize > MIN_BOIL_VOLUME ? boilSize : MIN_BOIL_VOLUME;
    const double batch = recipe.GetDouble(F_R_BATCH_SIZE_SHOWN);
    // The points are counted for batch plus trub; in the kettle they sit in the boil volume.
    const double gravityPerPoint =
        batch > 0 ? BitteredVolume(recipe) / boilVolume / (batch / 128) : 0;
    const double efficiency = recipe.GetDouble(F_R_EFFICIENCY);
    double boilPoints = 0, whirlpoolPoints = 0;
    std::vector<LateAddition> late;
    for (QData& grain : ItemsOfType(recipe, RT_GRAIN))
    {
        const int use = grain.GetInt(F_G_USE);
        if (use == QVGrain::USE_WHIRLPOOL)
            whirlpoolPoints += QVGrain::GetOGPoints(grain, efficiency);
        if (!IsKettleUse(use))
            continue;
        const double lateTime = grain.GetDouble(F_G_BOIL_TIME);
        if (IsLateType(grain.GetInt(F_G_TYPE)) && lateTime > 0)
        {
            const double points = grain.GetDouble(F_G_AMOUNT) / 16 * grain.GetDouble(F_G_YIELD) *
                                  POINTS_PER_POUND / 100;
            late.push_back({lateTime, points});
        }
        else
            boilPoints += QVGrain::GetOGPoints(grain, efficiency);
    }
    return SplitBoil(recipe.GetDouble(F_R_BOIL_TIME), gravityPerPoint, boilPoints, late,
                     whirlpoolPoints);
}

double QVRecipe::RecipeOGBoilFunc(QData& recipe)
{
    return GetLateExtractSGs(recipe, recipe.GetDouble(F_R_BOIL_SIZE)).gravities.front();
}

double QVRecipe::RecipeOGPostBoilFunc(QData& recipe)
{
    // The same kettle points as the boil's start, in what is left of the boil: the last entry.
    const double postBoil = recipe.GetDouble(F_R_POST_BOIL_VOLUME);
    if (postBoil <= 0)
        return 1;
    return GetLateExtractSGs(recipe, postBoil).gravities.back();
}

double QVRecipe::HopTotalUtil(QData& hop, QData& recipe, const BoilSegments& segments, int model)
{
    HopAddition values;
    if (!QVHops::HopAdditionFromRecord(hop, values))
        return 0;
    const double boilTemp = BoilTemp(recipe.GetDouble(F_R_ALTITUDE));
    QData equipment = EquipmentOf(recipe);
    const bool postBoil = equipment.IsValid() && equipment.GetInt(F_E_POST_BOIL_UTIL) != 0;
    const double postBoilMinutes = postBoil ? equipment.GetInt(F_E_POST_BOIL_TIME) : 0;
    return ::HopTotalUtil(values, segments, ModelOrOption(model), boilTemp, postBoilMinutes);
}

double QVRecipe::NewHopIBU(QData& hop, QData& recipe, const BoilSegments& segments, int model)
{
    const double util = HopTotalUtil(hop, recipe, segments, model);
    double volume = BitteredVolume(recipe);
    if (volume <= 0)
        volume = MIN_HOP_VOLUME;
    QData equipment = EquipmentOf(recipe);
    const double percent =
        equipment.IsValid() ? equipment.GetDouble(F_E_HOP_UTIL) : FULL_UTILISATION;
    // Extract brewers do not mash, and their first-wort hops go in with the extract.
    const double m =
        QVHops::HopAdjustments(hop, percent, recipe.GetInt(F_R_TYPE) == EXTRACT_RECIPE);
    return m * hop.GetDouble(F_H_AMOUNT) * util * hop.GetDouble(F_H_ALPHA) * 100 * 128 /
           (1.34 * volume);
}

double QVRecipe::NewGetEstIBU(QData& recipe, int model)
{
    bool valid = false;
    const std::vector<QData> hops = ItemsOfType(recipe, RT_HOPS, valid);
    if (!valid)
        return 0;
    const BoilSegments segments = GetLateExtractSGs(recipe, recipe.GetDouble(F_R_BOIL_SIZE));
    const double totalHops = recipe.GetDouble(F_R_TOTAL_HOPS);
    // Each hop shows its share by the brewer's own model: the models side by side leave the hops'
    // figures as they are.
    const bool brewersModel = IsBrewersModel(model);
    double ibu = 0;
    for (QData hop : hops)
    {
        const double hopIbu = NewHopIBU(hop, recipe, segments, model);
        ibu += hopIbu;
        if (!brewersModel)
            continue;
        hop.SetDouble(F_H_IBU, hopIbu);
        // No hop weight at all: every hop has a share of nothing.
        hop.SetDouble(F_H_PERCENT, totalHops > 0 ? hop.GetDouble(F_H_AMOUNT) * 100 / totalHops : 0);
    }
    // Hopped extracts are rated in IBU per pound in a gallon.
    const double gallons = std::max(BitteredVolume(recipe) / 128, MIN_EXTRACT_GALLONS);
    for (QData& grain : ItemsOfType(recipe, RT_GRAIN))
    {
        const double rating = grain.GetDouble(F_G_IBU_GAL_LB);
        if (grain.GetInt(F_G_TYPE) == QVGrain::EXTRACT && rating > 0)
            ibu += grain.GetDouble(F_G_AMOUNT) * rating / 16 / gallons;
    }
    return ibu;
}

double QVRecipe::RecipeIBUFunc(QData& recipe)
{
    return NewGetEstIBU(recipe, -1);
}

// The three models side by side each compute with their own model: the option the brewer chose
// stays as it is, in memory and in the option store.
double QVRecipe::RecipeIBUTinseth(QData& recipe)
{
    return NewGetEstIBU(recipe, 0);
}

double QVRecipe::RecipeIBURager(QData& recipe)
{
    return NewGetEstIBU(recipe, 1);
}

double QVRecipe::RecipeIBUGaretz(QData& recipe)
{
    return NewGetEstIBU(recipe, 2);
}

double QVRecipe::RecipeAAUFunc(QData& recipe)
{
    double aau = 0;
    for (QData& hop : ItemsOfType(recipe, RT_HOPS))
        aau += QVHops::CalcAAU(hop);
    return aau;
}

double QVRecipe::RecipeBitternessRatioFunc(QData& recipe)
{
    double points = 1000 * (recipe.GetDouble(F_R_EST_OG) - 1);
    if (points <= 0)
        points = 0.1;
    return NewGetEstIBU(recipe, -1) / points;
}

void QVRecipe::HopEquationUsed(QData&, wxString& text)
{
    switch (static_cast<int>(FormulaOption(QVFormulaOpt::HopModel)))
    {
    case 1:
        text = wxT("Rager");
        break;
    case 2:
        text = wxT("Garetz");
        break;
    default:
        text = wxT("Tinseth");
        break;
    }
}
