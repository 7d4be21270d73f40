// The free brewing formulas: alcohol and calories, hop utilisation and bitterness, hop storage
// loss, mash heat balances, and acid and mash-pH chemistry. Constants are those of the published
// models (Balling, Tinseth, Rager, Garetz, the carbonate system) as this program has always used
// them; stored recipes depend on them. The formulas work in degrees C, litres and kilograms inside.
#include "Formulas/QuillVane4.h"

#include "QVResIds.h"

#include "VGlobals.h"
#include "VUnits.h"

#include <algorithm>
#include <cmath>

namespace
{
QVFormulaOptionReader g_formulaOptionReader{L"FormulaOptionReader"};

// num / den, or 0 where the denominator is 0: an amount that cannot be computed is no amount,
// and an infinity must never reach a recipe.
double QVFormulaRatio(double num, double den)
{
    return den == 0 ? 0 : num / den;
}

// Rate of isomerisation at a temperature below boiling relative to the rate at boiling
// (Arrhenius, with the activation energy of alpha-acid isomerisation).
double QVHopIsomerisationFactorK(double kelvin)
{
    return kelvin <= 0 ? 0 : 2.39e11 * exp(-9773 / kelvin);
}

double QVHopTemperatureFactor(double degreesC)
{
    return degreesC >= 100 ? 1 : QVHopIsomerisationFactorK(degreesC + 273.15);
}

// Garetz's utilisation in percent by 5-minute band of boil time.
const double GaretzUtil[15] = {0, 0, 2, 5, 8, 11, 14, 16, 18, 19, 20, 21, 22, 23, 23};

// Rager's table is read at the nearest whole minute. Times beyond its last band are cut short
// before the conversion, which could not hold them.
int QVRagerMinutes(double minutes)
{
    return static_cast<int>(std::clamp(minutes, -1000.0, 1000.0) + 0.5);
}

// A hop model outside 0 to 2 means the one the brewer chose in the options.
int QVHopModelOrOption(int model)
{
    if (model >= 0 && model <= 2)
        return model;
    return static_cast<int>(FormulaOption(QVFormulaOpt::HopModel));
}

// The multiplier (100 + change percent) / 100 of one utilisation option.
double QVHopChange(QVFormulaOpt option)
{
    return (FormulaOption(option) + 100) / 100;
}

double QVFahrenheitToC(double degreesF)
{
    return QConvertTemperature(degreesF, QU_F, QU_C);
}

double QVCelsiusToF(double degreesC)
{
    return QConvertTemperature(degreesC, QU_C, QU_F);
}

double QVFlOzToLitres(double flOz)
{
    return QConvertVolume(flOz, QU_FL_OZ, QU_L);
}

double QVLitresToFlOz(double litres)
{
    return QConvertVolume(litres, QU_L, QU_FL_OZ);
}

double QVOzToKg(double oz)
{
    return QConvertWeight(oz, QU_OZ, QU_KG);
}

// Litres that `kg` of grain take up in the mash.
double QVGrainLitres(double kg)
{
    return FormulaOption(QVFormulaOpt::GrainVolume) * kg;
}

// The tun's mass that takes up heat: only the share the mash fills when 80 % of the tun holds
// more than the mash (the rest of the tun stays dry and cool).
double QVTunMassInUse(double tunKg, double tunLitres, double mashLitres)
{
    const double usable = 0.8 * tunLitres;
    return usable > 0 && usable > mashLitres ? tunKg * mashLitres / usable : tunKg;
}
}  // namespace

QVFormulaOptionReader& FormulaOptionReader()
{
    return g_formulaOptionReader;
}

double FormulaOption(QVFormulaOpt option)
{
    const int id = static_cast<int>(option);
    return g_formulaOptionReader.IsSet() ? g_formulaOptionReader(id) : FormulaOptionDefault(id);
}

double FormulaOptionDefault(int optionId)
{
    switch (static_cast<QVFormulaOpt>(optionId))
    {
    case QVFormulaOpt::GrainVolume:
        return O_GRAIN_VOLUME_DEFAULT;
    case QVFormulaOpt::GrainHeat:
        return O_GRAIN_HEAT_DEFAULT;
    case QVFormulaOpt::HopFirstWort:
        return O_HOP_FIRST_WORT_DEFAULT;
    case QVFormulaOpt::HopMash:
        return O_HOP_MASH_DEFAULT;
    case QVFormulaOpt::HopLeaf:
        return O_HOP_LEAF_DEFAULT;
    case QVFormulaOpt::HopPlug:
        return O_HOP_PLUG_DEFAULT;
    case QVFormulaOpt::HopFormsOn:
        return O_HOP_FORMS_ON_DEFAULT;
    case QVFormulaOpt::HopModel:
        return O_HOP_MODEL_DEFAULT;
    case QVFormulaOpt::HopPellet:
        return O_HOP_PELLET_DEFAULT;
    case QVFormulaOpt::StarterGrowth:
        return O_STARTER_GROWTH_DEFAULT;
    case QVFormulaOpt::StirGrowth:
        return O_STIR_GROWTH_DEFAULT;
    }
    QV_ASSERT(false, wxT("QuillVane4"));
    return 0;
}

// ---- Alcohol, attenuation and calories ----
// Balling's relations: real extract RE = 0.1808 OE + 0.8192 AE, and alcohol by weight
// (OE - RE) / (2.0665 - 0.010665 OE), with OE and AE the original and apparent extracts in Plato.

namespace
{
// The original extract, never below the apparent one (an FG above the OG counts as no
// fermentation).
double QVOriginalExtract(double og, double fg)
{
    return std::max(ToPlato(og), ToPlato(fg));
}

double QVRealExtractOf(double oe, double ae)
{
    return 0.8192 * ae + 0.1808 * oe;
}

double QVBallingABW(double oe, double ae)
{
    return QVFormulaRatio(oe - QVRealExtractOf(oe, ae), 2.0665 - 0.010665 * oe);
}

// The original extract as a divisor: exactly 0 Plato is taken as 0.0001.
double QVExtractDivisor(double og, double fg)
{
    const double oe = QVOriginalExtract(og, fg);
    return oe == 0 ? 0.0001 : oe;
}

// Alcohol by volume from alcohol by weight: the beer's density over that of alcohol.
double QVABVFromABW(double fg, double abw)
{
    return fg / 0.79661 * abw;
}
}  // namespace

double RealExtract(double og, double fg)
{
    return QVRealExtractOf(QVOriginalExtract(og, fg), ToPlato(fg));
}

double RealAttenuation(double og, double fg)
{
    const double oe = QVExtractDivisor(og, fg);
    return 100 * (1 - QVRealExtractOf(oe, ToPlato(fg)) / oe);
}

double ApparentAttenuation(double og, double fg)
{
    const double oe = QVExtractDivisor(og, fg);
    return (oe - ToPlato(fg)) / oe * 100;
}

double CalcABW(double og, double fg)
{
    return QVBallingABW(QVOriginalExtract(og, fg), ToPlato(fg));
}

double CalcABV(double og, double fg)
{
    return QVABVFromABW(fg, CalcABW(og, fg));
}

double CalcABV(double og, double fg, double& abw)
{
    abw = QVBallingABW(ToPlato(og), ToPlato(fg));
    return QVABVFromABW(fg, abw);
}

double alc_calories_per_12_oz(double og, double fg)
{
    return QVFormulaRatio(1881.22 * fg * (og - fg), 1.775 - og);
}

double ext_calories_per_12_oz(double og, double fg)
{
    return 3550 * fg * (0.1808 * og + 0.8192 * fg - 1.0004);
}

double RefractFinalGravity(double og, double brix)
{
    const double ob = QConvertHydrometer(og, QU_SG, QU_PLATO);
    return 1.001843 - 0.002318474 * ob - 0.000007775 * ob * ob - 0.000000034 * ob * ob * ob +
           0.00574 * brix + 0.00003344 * brix * brix + 0.000000086 * brix * brix * brix;
}

double RefractFinalReading(double og, double fg)
{
    // Halving an interval far wider than any reading: 64 halvings leave it below 1e-16 Brix.
    double low = -200, high = 200;
    for (int i = 0; i < 64; ++i)
    {
        const double mid = (low + high) / 2;
        (RefractFinalGravity(og, mid) < fg ? low : high) = mid;
    }
    return (low + high) / 2;
}

// ---- Hop bitterness ----

double tinseth_hop_gravity_adjustment(double gravity)
{
    return 1.65 * pow(0.000125, gravity - 1);
}

double tinseth_hop_boil_time_factor(double minutes)
{
    return (1 - exp(-0.04 * minutes)) / 4.15;
}

double tinseth_hop_utilization(double gravity, double minutes)
{
    return tinseth_hop_gravity_adjustment(gravity) * tinseth_hop_boil_time_factor(minutes);
}

double tinseth_hop_ibu_from_weight(double util, double alpha, double oz, double gallons,
                                   double adjustment, double k)
{
    return QVFormulaRatio(util * alpha * oz * k, gallons);
}

double tinseth_hop_weight_from_ibu(double util, double alpha, double ibu, double gallons,
                                   double adjustment, double k)
{
    return QVFormulaRatio(gallons * ibu, util * alpha * k);
}

double tinseth_hop_ibu(double oz, double alpha, double minutes, double gravity, double gallons)
{
    if (minutes <= 0 || oz <= 0 || alpha < 0)
        return 0;
    return tinseth_hop_ibu_from_weight(tinseth_hop_utilization(gravity, minutes), alpha, oz,
                                       gallons, 0, HOP_IBU_K);
}

double tinseth_hop_weight(double ibu, double alpha, double minutes, double gravity, double gallons)
{
    return tinseth_hop_weight_from_ibu(tinseth_hop_utilization(gravity, minutes), alpha, ibu,
                                       gallons, 0, HOP_IBU_K);
}

double rager_hop_gravity_adjustment(double gravity)
{
    return gravity <= 1.05 ? 0 : (gravity - 1.05) / 0.2;
}

double rager_hop_util(int minutes)
{
    static const struct
    {
        int upTo;
        double util;
    } bands[] = {{5, 0.05},   {10, 0.06},  {15, 0.08},  {20, 0.101}, {25, 0.121}, {30, 0.153},
                 {35, 0.188}, {40, 0.228}, {45, 0.269}, {50, 0.281}, {55, 0.291}};
    if (minutes == 0)
        return 0;
    for (const auto& band : bands)
    {
        if (minutes <= band.upTo)
            return band.util;
    }
    return 0.3;
}

double rager_hop_ibu_from_weight(double util, double alpha, double oz, double gallons,
                                 double adjustment, double k)
{
    return QVFormulaRatio(util * alpha * oz * k, (1 + adjustment) * gallons);
}

double rager_hop_weight_from_ibu(double util, double alpha, double ibu, double gallons,
                                 double adjustment, double k)
{
    return QVFormulaRatio((1 + adjustment) * gallons * ibu, util * alpha * k);
}

double rager_hop_ibu(double oz, double alpha, double minutes, double gravity, double gallons)
{
    if (minutes <= 0 || oz <= 0 || alpha < 0)
        return 0;
    return rager_hop_ibu_from_weight(rager_hop_util(QVRagerMinutes(minutes)), alpha, oz, gallons,
                                     rager_hop_gravity_adjustment(gravity), HOP_IBU_K);
}

double rager_hop_weight(double ibu, double alpha, double minutes, double gravity, double gallons)
{
    return rager_hop_weight_from_ibu(rager_hop_util(QVRagerMinutes(minutes)), alpha, ibu, gallons,
                                     rager_hop_gravity_adjustment(gravity), HOP_IBU_K);
}

double Garetz_hop_ibu(double oz, double alpha, double minutes, double gravity, double finalGallons,
                      double boilGallons)
{
    if (minutes <= 0 || oz <= 0 || alpha < 0 || finalGallons == 0)
        return 0;
    if (boilGallons == 0)
        boilGallons = 0.01;
    // Every time from 71 minutes on reads the last band; the cut keeps the conversion in range.
    const int band = (static_cast<int>(std::min(minutes, 100.0)) - 1) / 5;
    const double util = GaretzUtil[std::min(14, band)];
    const double concentration = finalGallons / boilGallons;
    const double gravityFactor = 1 + ((1 + (gravity - 1) * concentration) - 1.05) * 5;

    // The hop-rate factor depends on the bitterness being computed: iterate to a fixed point.
    // Sensible inputs settle within a few rounds; the round limit only stops absurd ones (a
    // negative gravity factor) from looping for ever.
    const int maxRounds = 10000;
    double ibu = 50;
    for (int round = 0; round < maxRounds; ++round)
    {
        double combined = gravityFactor * (1 + concentration * ibu / 260) * 1.02;
        if (combined == 0)
            combined = 0.0001;
        const double next = util * alpha * oz * 0.749 / (finalGallons * combined);
        if (fabs(next - ibu) <= 0.05)
            return next;
        ibu = next;
    }
    DLog(wxT("Garetz_hop_ibu: no fixed point for gravity %g, minutes %g"), gravity, minutes);
    return 0;
}

double Garetz_hop_weight(double ibu, double alpha, double minutes, double gravity, double gallons)
{
    if (ibu <= 0)
        return 0;
    const double ceiling = 1000000;
    const double tolerance = 0.05;
    // Without this the search would end at its ceiling and offer a million ounces for a
    // bitterness that no weight gives (a boil of 10 minutes or less, no alpha acid).
    if (Garetz_hop_ibu(ceiling, alpha, minutes, gravity, gallons, gallons) < ibu - tolerance)
        return 0;
    double low = 0;
    double high = ceiling;
    double weight = 500;
    while (low < high)
    {
        const double got = Garetz_hop_ibu(weight, alpha, minutes, gravity, gallons, gallons);
        if (fabs(got - ibu) <= tolerance)
            break;
        if (got > ibu)
            high = weight;
        else
            low = weight;
        const double middle = (low + high) / 2;
        if (middle == weight)
            break;  // the interval has shrunk to one value
        weight = middle;
    }
    return weight;
}

double whirlpool_hop_util(double minutes, double gravity, double degreesC)
{
    return tinseth_hop_utilization(gravity, minutes) * QVHopTemperatureFactor(degreesC);
}

double whirlpool_hop_ibu(double oz, double alpha, double minutes, double gravity, double gallons,
                         double degreesC)
{
    return QVFormulaRatio(whirlpool_hop_util(minutes, gravity, degreesC) * alpha * oz * HOP_IBU_K,
                          gallons);
}

double TinsethUtil(double gravity, double minutes)
{
    return tinseth_hop_utilization(gravity, minutes);
}

double RagerUtil(double gravity, double minutes)
{
    return rager_hop_util(QVRagerMinutes(minutes)) / (1 + rager_hop_gravity_adjustment(gravity));
}

double GaretzUtilization(double gravity, double minutes)
{
    return Garetz_hop_ibu(1, 1, minutes, gravity, 1, 1) / 74.9;
}

double PostBoilUtil(double gravity, double hopMinutes, double postBoilMinutes)
{
    // Tinseth's rate of utilisation, summed in steps of 0.1 minute while the wort cools from
    // 210.64 F at flame-out by 1.344 F a minute; below 5 minutes in hot wort the hop still counts
    // at the boiling rate.
    const double step = 0.1;
    const double gravityAdjustment = tinseth_hop_gravity_adjustment(gravity);
    const double end = hopMinutes + postBoilMinutes;
    double util = 0;
    for (int i = 0;; ++i)
    {
        const double d = hopMinutes + i * step;
        if (!(d < end))
            break;
        double factor = 1;
        if (d >= 5)
        {
            const double kelvin = (210.64 - 1.344 * (d - hopMinutes) + 459.67) * 5 / 9;
            if (kelvin <= 0)
                break;  // the linear cooling has run out: nothing more isomerises
            factor = QVHopIsomerisationFactorK(kelvin);
        }
        util += gravityAdjustment * 0.04 * exp(-0.04 * d) / 4.15 * factor * step;
    }
    return util;
}

double HopUtil(double gravity, double minutes, int model, bool whirlpool, double degreesF)
{
    const double degreesC = QVFahrenheitToC(degreesF);
    if (whirlpool)
        return whirlpool_hop_util(minutes, gravity, degreesC);
    double util = 0;
    switch (QVHopModelOrOption(model))
    {
    case 1:
        util = RagerUtil(gravity, minutes);
        break;
    case 2:
        util = GaretzUtilization(gravity, minutes);
        break;
    default:
        util = TinsethUtil(gravity, minutes);
        break;
    }
    return util * QVHopTemperatureFactor(degreesC);
}

double HopAdjustments(const HopAddition& hop, double percent, bool skipUse)
{
    if (hop.form == HOP_FORM_ISO_EXTRACT)
        return 1;
    if (hop.use == HOP_USE_DRY_HOP)
        return 0;
    double m = 1;
    if (!skipUse && hop.use == HOP_USE_FIRST_WORT)
        m = QVHopChange(QVFormulaOpt::HopFirstWort);
    if (FormulaOption(QVFormulaOpt::HopFormsOn) != 0)
    {
        if (hop.form == HOP_FORM_LEAF)
            m *= QVHopChange(QVFormulaOpt::HopLeaf);
        else if (hop.form == HOP_FORM_PLUG)
            m *= QVHopChange(QVFormulaOpt::HopPlug);
        else if (hop.form == HOP_FORM_PELLET)
            m *= QVHopChange(QVFormulaOpt::HopPellet);
    }
    if (!skipUse && hop.use == HOP_USE_MASH)
        m *= QVHopChange(QVFormulaOpt::HopMash);
    return percent / 100 * m;
}

double CalcIBU(const HopAddition& hop, double gravity, double volume, double percent, bool skipUse,
               int model)
{
    if (volume <= 0)
        return 0;
    if (hop.form == HOP_FORM_ISO_EXTRACT)
        return hop.amount * hop.alpha * 100 * 128 / (1.34 * volume);  // already isomerised
    if (hop.amount <= 0 || hop.use == HOP_USE_DRY_HOP)
        return 0;
    const double gallons = volume / 128;
    double ibu = 0;
    if (hop.use == HOP_USE_WHIRLPOOL)
    {
        ibu = whirlpool_hop_ibu(hop.amount, hop.alpha, hop.time, gravity, gallons,
                                QVFahrenheitToC(hop.whirlpoolTemp));
    }
    else
    {
        switch (QVHopModelOrOption(model))
        {
        case 1:
            ibu = rager_hop_ibu(hop.amount, hop.alpha, hop.time, gravity, gallons);
            break;
        case 2:
            ibu = Garetz_hop_ibu(hop.amount, hop.alpha, hop.time, gravity, gallons, gallons);
            break;
        default:
            ibu = tinseth_hop_ibu(hop.amount, hop.alpha, hop.time, gravity, gallons);
            break;
        }
    }
    return ibu * HopAdjustments(hop, percent, skipUse);
}

double CalcAAU(const HopAddition& hop)
{
    const bool bittering = hop.use == HOP_USE_BOIL || hop.use == HOP_USE_FIRST_WORT;
    return bittering && hop.time >= 15 ? hop.amount * hop.alpha : 0;
}

double HopAlpha(double alpha, double storageIndex, double degreesF, double days,
                double storageFactor)
{
    const double rate = -log(1 - std::min(storageIndex, 99.0) / 100) / 180;
    const double temperatureFactor = pow(0.5, (68 - degreesF) / 27);  // halves every 27 F cooler
    return alpha * exp(-rate * temperatureFactor * days * storageFactor);
}

// ---- Mash infusions and decoctions ----
// Heat balances with water at 1 kg per litre and specific heat 1; the grain's specific heat and
// volume come from the options.

double MashInTemp(double infusion, double stepTemp, double grainWeight, double grainTemp,
                  double tunWeight, double tunSpecificHeat, double tunVolume, double tunTemp)
{
    if (infusion == 0)
        return stepTemp;
    const double water = QVFlOzToLitres(infusion);
    const double step = QVFahrenheitToC(stepTemp);
    const double grainKg = QVOzToKg(grainWeight);
    const double tunKg = QVTunMassInUse(QVOzToKg(tunWeight), QVFlOzToLitres(tunVolume),
                                        QVGrainLitres(grainKg) + water);
    const double grainHeat = FormulaOption(QVFormulaOpt::GrainHeat);
    const double strike = step + ((step - QVFahrenheitToC(tunTemp)) * tunSpecificHeat * tunKg +
                                  grainHeat * grainKg * (step - QVFahrenheitToC(grainTemp))) /
                                     water;
    return QVCelsiusToF(strike);
}

namespace
{
// The heat capacity of a mash (tun share, grain and water) in litres of water.
double QVMashHeatCapacity(double grainKg, double tunKg, double tunSpecificHeat, double water)
{
    return tunSpecificHeat * tunKg + FormulaOption(QVFormulaOpt::GrainHeat) * grainKg + water;
}
}  // namespace

double InfuseTemp(double infusion, double stepTemp, double waterInMash, double prevStepTemp,
                  double grainWeight, double tunWeight, double tunSpecificHeat, double tunVolume)
{
    if (infusion <= 0)
        return stepTemp;
    const double added = QVFlOzToLitres(infusion);
    const double water = QVFlOzToLitres(waterInMash);
    const double step = QVFahrenheitToC(stepTemp);
    const double grainKg = QVOzToKg(grainWeight);
    const double tunKg = QVTunMassInUse(QVOzToKg(tunWeight), QVFlOzToLitres(tunVolume),
                                        QVGrainLitres(grainKg) + added + water);
    const double rise = step - QVFahrenheitToC(prevStepTemp);
    return QVCelsiusToF(step +
                        rise * QVMashHeatCapacity(grainKg, tunKg, tunSpecificHeat, water) / added);
}

double InfuseAmount(double waterTemp, double targetTemp, double waterInMash, double currentTemp,
                    double grainWeight, double tunWeight, double tunSpecificHeat, double tunVolume)
{
    const double hot = QVFahrenheitToC(waterTemp);
    const double target = QVFahrenheitToC(targetTemp);
    const double current = QVFahrenheitToC(currentTemp);
    // No change wanted, or water that cannot move the mash towards the target. This also keeps
    // water at the target temperature from dividing by 0 below.
    if ((hot >= target && target <= current) || (hot <= target && target >= current))
        return 0;
    const double water = QVFlOzToLitres(waterInMash);
    const double grainKg = QVOzToKg(grainWeight);
    const double tunKg = QVTunMassInUse(QVOzToKg(tunWeight), QVFlOzToLitres(tunVolume),
                                        QVGrainLitres(grainKg) + water);
    const double litres = (target - current) *
                          QVMashHeatCapacity(grainKg, tunKg, tunSpecificHeat, water) /
                          (hot - target);
    return QVLitresToFlOz(litres);
}

double DecoctVol(double stepTemp, double waterInMash, double prevStepTemp, double grainWeight,
                 double tunWeight, double tunSpecificHeat, double tunVolume, double boilTemp)
{
    const double step = QVFahrenheitToC(stepTemp);
    const double previous = QVFahrenheitToC(prevStepTemp);
    const double boil = QVFahrenheitToC(boilTemp);
    if (previous >= boil || (grainWeight == 0 && waterInMash == 0))
        return 0;
    const double water = QVFlOzToLitres(waterInMash);
    const double grainKg = QVOzToKg(grainWeight);
    const double mash = QVGrainLitres(grainKg) + water;
    const double tunKg = QVTunMassInUse(QVOzToKg(tunWeight), QVFlOzToLitres(tunVolume), mash);
    // The boiled share carries the heat that the whole mash and the tun need. Boiled mash only
    // warms the rest: a step no warmer than the one before needs none.
    const double heatRatio =
        QVFormulaRatio(QVMashHeatCapacity(grainKg, tunKg, tunSpecificHeat, water),
                       FormulaOption(QVFormulaOpt::GrainHeat) * grainKg + water);
    const double share = (step - previous) * heatRatio / (boil - previous);
    return QVLitresToFlOz(mash * std::clamp(share, 0.0, 1.0));
}

double GrainVol(double grainWeight)
{
    return QVLitresToFlOz(QVGrainLitres(QVOzToKg(grainWeight)));
}

double BoilTemp(double feet)
{
    return QVCelsiusToF(100 - feet * 0.3048 * 0.00324);  // 3.24 mC lower per metre of height
}

// ---- Acids and mash pH ----

void GetAcidPKs(int acid, double& pk1, double& pk2, double& pk3)
{
    pk1 = pk2 = pk3 = 20;
    switch (acid)
    {
    case ACID_PHOSPHORIC:
        pk1 = 2.12;
        pk2 = 7.2;
        pk3 = 12.44;
        break;
    case 4:  // citric
        pk1 = 3.14;
        pk2 = 4.77;
        pk3 = 6.39;
        break;
    case 5:  // acetic
        pk1 = 4.75;
        break;
    case 6:  // hydrochloric
        pk1 = -7;
        break;
    case 7:  // sulfuric
        pk1 = -1;
        pk2 = 1.92;
        break;
    case 8:  // tartaric
        pk1 = 2.98;
        pk2 = 4.34;
        break;
    default:  // lactic, also for acid malt, no acid and unknown codes
        pk1 = 3.86;
        break;
    }
}

double AcidFraction(int acid, double pH)
{
    double pk1 = 0;
    double pk2 = 0;
    double pk3 = 0;
    GetAcidPKs(acid, pk1, pk2, pk3);
    const double r1 = pow(10, pH - pk1);
    const double r2 = pow(10, pH - pk2);
    const double r3 = pow(10, pH - pk3);
    const double undissociated = 1 / (1 + r1 + r1 * r2 + r1 * r2 * r3);
    return r1 * undissociated + 2 * r1 * r2 * undissociated + 3 * r1 * r2 * r3 * undissociated;
}

double MashRASlope(int model, double thickness)
{
    if (model == 1)
        return 0.47930613 * thickness * 0.17 / 1.5;  // 0.47930613 turns l/kg into qt/lb
    return 0.037 + 0.014 * thickness;
}

double UsualAcidStrength(int acid)
{
    switch (acid)
    {
    case ACID_LACTIC:
        return 88;
    case ACID_PHOSPHORIC:
        return 10;
    case ACID_MALT:
        return 2;
    default:
        return 0;
    }
}

double PHAcidPerLiter(double mEq, int acid, double concentration, int model)
{
    if (acid == ACID_NONE)
        return 0;
    const bool lactic = acid == ACID_LACTIC || acid == ACID_MALT;
    const double c = concentration / 100;
    const double molarMass = lactic ? 90.09 : 98;
    double density = lactic ? 1 + 0.237 * c : 1 + 0.49 * c + 0.375 * c * c;
    if (acid == ACID_MALT)
        density = 1;  // acid malt is weighed, not measured out
    const double protons = model == 1 ? AcidFraction(acid, 5.4) : 1;
    return QVFormulaRatio(mEq * 100 * molarMass, concentration * protons * density * 1000);
}

namespace
{
// Fractions of the carbonate system at pH x with pK 6.38 and 10.373: carbonic acid (f0) and
// carbonate (f2).
struct QVCarbonateFractions
{
    double f0, f2;
    explicit QVCarbonateFractions(double x)
    {
        const double h = pow(10, x - 6.38);
        const double l = pow(10, x - 10.373);
        const double d = 1 + h + h * l;
        f0 = 1 / d;
        f2 = h * l / d;
    }
};
}  // namespace

double BNWSpargeAcidification(double bicarbonate, double waterPH, double targetPH, int acid)
{
    const double alkalinity = bicarbonate * 50 / 61 / 50;  // mEq/l
    const QVCarbonateFractions water(waterPH);
    const QVCarbonateFractions endPoint(4.3);  // end point of the alkalinity titration
    const QVCarbonateFractions target(targetPH);
    const double carbonate =
        QVFormulaRatio(alkalinity, (endPoint.f0 - water.f0) + (water.f2 - endPoint.f2));
    const double needed = carbonate * ((target.f0 - water.f0) + (water.f2 - target.f2));
    return QVFormulaRatio(needed, AcidFraction(acid, targetPH)) / 1000;
}

double SpargeAcidConcentration(double bicarbonate, double waterPH, double targetPH)
{
    const double k1 = 4.4435e-7;
    const double k2 = 4.667e-11;
    const double k1k2 = 2.07378145e-17;
    const double p = waterPH;
    const double q = targetPH;
    const double c = bicarbonate / 61016;  // mol/l of HCO3
    const double total =
        QVFormulaRatio(c * (1 + k1 * pow(10, p) + k1k2 * pow(10, 2 * p)), k1 * pow(10, p));
    const double alkalinityAtWater = c + 2 * c * k2 * pow(10, p) + pow(10, p - 14) - pow(10, -p);
    const double alkalinityAtTarget = total * (k1 * pow(10, q) + 2 * k1k2 * pow(10, 2 * q)) /
                                          (1 + k1 * pow(10, q) + k1k2 * pow(10, 2 * q)) +
                                      pow(10, q - 14) - pow(10, -q);
    return alkalinityAtWater - alkalinityAtTarget;
}
