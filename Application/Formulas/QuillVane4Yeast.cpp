// How yeast grows in a starter and how big a starter must be: the growth fit and its inverse, the
// cells a wort needs, and the pack and starter sizes. The recipe's yeast fields and the yeast
// starter tool both call these, so the brewer gets one answer from either.
#include "Formulas/QuillVane4.h"

#include "VGlobals.h"
#include "VUnits.h"

#include <algorithm>
#include <cmath>

namespace
{
const double GROWTH_SLOPE = -2.1791038;   // ln rate per ln growth
const double GROWTH_ICEPT = 5.512221;     // ln rate at a growth of 1
const double FALLBACK_STEP_GROWTH = 1.2;  // a starter step's growth for an option not above 0
const double FEWEST_STARTER_CELLS = 0.1;  // billions: a two-stage starter grows at least these

// A stir plate keeps the yeast in suspension and aerated: growth rises by option 10958 percent.
double QVStirBoost(bool stirred)
{
    return stirred ? 1 + FormulaOption(QVFormulaOpt::StirGrowth) / 100 : 1;
}

double YeastLitresToFlOz(double litres)
{
    return QConvertVolume(litres, QU_L, QU_FL_OZ);
}

// The most one starter step multiplies the cells by: the brewer's option, when it is positive.
double QVStepGrowthLimit()
{
    const double limit = FormulaOption(QVFormulaOpt::StarterGrowth);
    return limit > 0 ? limit : FALLBACK_STEP_GROWTH;
}
}  // namespace

double PitchRateSpread(int kind)
{
    switch (kind)
    {
    case 1:
    case PITCH_KIND_WINE:
        return 0.25;
    case 2:
        return 0.4;
    default:
        return 0.3;
    }
}

double InnocRate(double growth)
{
    return exp(GROWTH_SLOPE * log(growth) + GROWTH_ICEPT);
}

double YeastGrowthRate(double rate, bool stirred)
{
    double growth = exp((log(rate) - GROWTH_ICEPT) / GROWTH_SLOPE) * QVStirBoost(stirred);
    // The fit holds between 1 and 6: a starter never loses cells, nor grows more than six-fold.
    if (!(growth < 6))
        growth = 6;
    if (growth <= 1)
        growth = 1;
    return growth;
}

double YeastCellsNeeded(double rate, double volume, double og)
{
    // Wort without extract needs no cells: the Plato fit gives 1.000 as -0.003 degrees.
    return rate * QConvertVolume(volume, QU_FL_OZ, QU_L) * std::max(ToPlato(og), 0.0);
}

double CalcYeastPacksNeeded(double needed, double perPack, bool stirred)
{
    if (perPack > needed)
        return 1;
    double limit = FormulaOption(QVFormulaOpt::StarterGrowth) / QVStirBoost(stirred);
    if (perPack <= 0)
        perPack = 1;
    if (limit <= 0)
        limit = FALLBACK_STEP_GROWTH;
    return floor(0.99 + needed / (limit * perPack));
}

double CalcYeastStarterSize(double growth, double perPack, double packs)
{
    // No cells to grow need no starter (a starter for none would divide by zero further on).
    if (growth <= 1 || perPack <= 0 || packs <= 0)
        return 0;
    return YeastLitresToFlOz(perPack * packs / InnocRate(growth));
}

double CalcYeastStarter(double needed, double perPack, bool stirred, double packs)
{
    if (perPack > needed || perPack <= 0 || packs <= 0)
        return 0;
    const double growth = needed / (packs * perPack) / QVStirBoost(stirred);
    DLog(wxT("CalcYeastStarter: growth_no_stir = %3.2f"), growth);
    return CalcYeastStarterSize(growth, perPack, packs);
}

double CalcYeastStarterNeeded(double needed, double perPack, bool stirred, double& packs)
{
    if (perPack > needed)
    {
        packs = 1;
        return 0;
    }
    packs = CalcYeastPacksNeeded(needed, perPack, stirred);
    if (perPack <= 0)
        return 0;
    const double growth = needed / (packs * perPack) / QVStirBoost(stirred);
    return CalcYeastStarterSize(growth, perPack, packs);
}

double NewCalcYeastStarter(double needed, double available, bool stirred)
{
    // Without cells there is nothing to grow: 0, where needed / 0 cells gave no number at all.
    if (available >= needed || available <= 0)
        return 0;
    const double growth = needed / available / QVStirBoost(stirred);
    if (growth <= 1)
        return 0;
    return YeastLitresToFlOz(available / InnocRate(growth));
}

double TwoStageYeastStarter(double needed, double available, bool stirred, double& stage2)
{
    stage2 = 0;
    if (!(available > FEWEST_STARTER_CELLS))
        available = FEWEST_STARTER_CELLS;
    if (available >= needed)
        return 0;
    // Two equal steps of growth: the stir plate's boost applies in each, so it comes off twice;
    // the cells that leave the first stage, boosted, go into the second.
    const double boost = QVStirBoost(stirred);
    const double growth = needed / available / (boost * boost);
    const double step = std::min(std::sqrt(growth), QVStepGrowthLimit());
    const double rate = InnocRate(step);
    stage2 = YeastLitresToFlOz(available * step * boost / rate);
    return YeastLitresToFlOz(available / rate);
}
