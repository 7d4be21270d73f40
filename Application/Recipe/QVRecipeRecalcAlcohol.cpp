// The recipe's alcohol, attenuation and calories: estimated from the virtual OG and estimated FG,
// measured from the gravities taken on brew day, and the alcohol figure for UK duty.
#include "Recipe/QVRecipe.h"

#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QVResIds.h"

#include <algorithm>
#include <cmath>

namespace
{
struct Gravities
{
    double og, fg;
};

Gravities Estimated(QData& recipe)
{
    return {recipe.GetDouble(F_R_VIRTUAL_OG), recipe.GetDouble(F_R_EST_FG)};
}

// A figure of the gravities the brewer measured; 0 until both were entered, so that no figure
// comes from the fields' defaults.
template <typename Figure> double OfMeasured(QData& recipe, Figure figure)
{
    if (!QVRecipe::MeasuredGravities(recipe))
        return 0;
    return figure(Gravities{recipe.GetDouble(F_R_OG), recipe.GetDouble(F_R_FG)});
}

// Alcohol by volume, or by weight, of the three-argument formula.
double Alcohol(const Gravities& g, bool byWeight)
{
    double abw = 0;
    const double abv = CalcABV(g.og, g.fg, abw);
    return byWeight ? abw : abv;
}

// Calories never count an OG below the FG.
double AlcoholCalories(const Gravities& g)
{
    return alc_calories_per_12_oz(std::max(g.og, g.fg), g.fg);
}

double ExtractCalories(const Gravities& g)
{
    return ext_calories_per_12_oz(std::max(g.og, g.fg), g.fg);
}
}  // namespace

double QVRecipe::RecipeABVFunc(QData& recipe)
{
    return Alcohol(Estimated(recipe), false);
}

double QVRecipe::RecipeABWFunc(QData& recipe)
{
    return Alcohol(Estimated(recipe), true);
}

bool QVRecipe::MeasuredGravities(QData& recipe)
{
    return recipe.IsMarkedSet(F_R_OG) && recipe.IsMarkedSet(F_R_FG);
}

double QVRecipe::RecipeABVMeasuredFunc(QData& recipe)
{
    return OfMeasured(recipe, [](const Gravities& g) { return Alcohol(g, false); });
}

double QVRecipe::RecipeABWMeasuredFunc(QData& recipe)
{
    return OfMeasured(recipe, [](const Gravities& g) { return Alcohol(g, true); });
}

double QVRecipe::UKTaxABVFunc(QData& recipe)
{
    // The duty table: the alcohol per point of drop, in thousandths, of the first band the drop
    // is above.
    static const struct
    {
        double above;
        int perMille;
    } bands[] = {{89.75, 135}, {78.85, 134}, {67.95, 133},    {57.15, 132},
                 {46.55, 131}, {36.05, 130}, {26.15, 129},    {17.25, 128},
                 {10.45, 127}, {6.95, 126},  {-HUGE_VAL, 125}};
    return OfMeasured(recipe,
                      [](const Gravities& g)
                      {
                          // Rounded to a millionth of a point: 1.00695 - 1 is 6.950000000000012
                          // in binary, which would fall into the band above its own.
                          const double drop = std::round((g.og - g.fg) * 1e9) / 1e6;
                          for (const auto& band : bands)
                              if (drop > band.above)
                                  return band.perMille * drop / 1000;
                          return 0.0;  // a drop of NaN
                      });
}

double QVRecipe::RecipeCaloriesEstFunc(QData& recipe)
{
    const Gravities g = Estimated(recipe);
    return AlcoholCalories(g) + ExtractCalories(g);
}

double QVRecipe::RecipeCaloriesEstAlcohol(QData& recipe)
{
    return AlcoholCalories(Estimated(recipe));
}

double QVRecipe::RecipeCaloriesEstCarbs(QData& recipe)
{
    return ExtractCalories(Estimated(recipe));
}

double QVRecipe::RecipeCarbohydratesEst(QData& recipe)
{
    return recipe.GetDouble(F_R_EST_CALORIES_CARBS) / 4;  // 4 kcal a gram
}

double QVRecipe::RecipeCaloriesMeasuredFunc(QData& recipe)
{
    return OfMeasured(recipe,
                      [](const Gravities& g) { return AlcoholCalories(g) + ExtractCalories(g); });
}

double QVRecipe::RealExtractFunc(QData& recipe)
{
    return OfMeasured(recipe, [](const Gravities& g) { return RealExtract(g.og, g.fg); });
}

double QVRecipe::ApparentAttenFunc(QData& recipe)
{
    return OfMeasured(recipe, [](const Gravities& g) { return ApparentAttenuation(g.og, g.fg); });
}

double QVRecipe::EstApparentAttenFunc(QData& recipe)
{
    const Gravities g = Estimated(recipe);
    return ApparentAttenuation(g.og, g.fg);
}

double QVRecipe::RealAttenFunc(QData& recipe)
{
    return OfMeasured(recipe, [](const Gravities& g) { return RealAttenuation(g.og, g.fg); });
}
