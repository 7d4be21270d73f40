// The free formulas of carbonation and fermentation additions: priming sugar and keg pressure from
// the CO2 solubility fit brewers use, the mead pitch rate, the nitrogen that yeast nutrients bring
// and the sulfite a wine takes. The recipe and the brewing tools share them, so both give the same
// answers.
#include "Formulas/QuillVane4.h"

#include "VUnits.h"

#include <algorithm>

namespace
{
// The fits hold from freezing upwards; colder beer is taken as 32 F.
double QVCarbTemperature(double degreesF)
{
    return std::max(degreesF, 32.0);
}

double QVNutrientFactor(int kind)
{
    switch (kind)
    {
    case 0:
        return 40;  // Fermaid O
    case 2:
        return 212.3;  // diammonium phosphate
    default:
        return 100;  // Fermaid K and any other kind
    }
}
}  // namespace

double ResidualCO2(double degreesF)
{
    const double t = QVCarbTemperature(degreesF);
    return 3.0378 - 0.050062 * t + 0.00026555 * t * t;
}

bool PrimingNeeded(double volumes, double degreesF)
{
    return volumes > ResidualCO2(degreesF);
}

double SugarNeeded(double volumes, double degreesF, double gallons, bool dme)
{
    // Volumes wanted less the CO2 the beer still holds, in grams of corn sugar per gallon. Beer
    // that holds the level already takes none: sugar cannot take CO2 out.
    const double toAdd = std::max(volumes - ResidualCO2(degreesF), 0.0);
    double grams = toAdd * (gallons * 15.195);
    if (dme)
        grams *= 1.538;
    return QConvertWeight(grams, QU_G, QU_OZ);
}

double CO2_pressure(double volumes, double degreesF)
{
    const double t = QVCarbTemperature(degreesF);
    const double v = volumes;
    const double psi = -16.6999 - 0.0101059 * t + 0.00116512 * t * t + 0.173354 * t * v +
                       4.24267 * v - 0.0684226 * v * v;
    return std::max(psi, 0.0);
}

double MeadPitchRate(double sg)
{
    const double plato = ToPlato(sg);
    if (plato <= 24)
        return 0.25;
    if (plato >= 28)
        return 0.5;
    return 0.25 + (plato - 24) * 0.0625;
}

double YAN(int kind, double grams, double litres)
{
    const double factor = QVNutrientFactor(kind);
    return litres == 0 ? factor : factor * grams / litres;
}

double YANEquivalent(int kind, double grams, double litres)
{
    return kind == 0 ? 4 * YAN(kind, grams, litres) : YAN(kind, grams, litres);
}

double NutrientNeeded(double ppm, int kind, double litres)
{
    return ppm * litres / QVNutrientFactor(kind);
}

double MetabisulfiteGrams(double gallons, double wanted, double present)
{
    // A wine above its target needs no sulfite: none can be taken out by adding some.
    return std::max(gallons * 3.785 * (wanted - present) / (1000 * 0.576), 0.0);
}

double DMEStarter(double volume, double sg)
{
    const double points = 1000 * (sg - 1);
    return points * volume / 128 / 45 * 16;
}
