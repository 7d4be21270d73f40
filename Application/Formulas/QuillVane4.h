// The free brewing formulas of the application: alcohol, attenuation and calories, hop utilisation
// and bitterness by the Tinseth, Rager and Garetz models, hop storage loss, the heat balances of
// mash infusions and decoctions, and the acid and mash-pH chemistry. Every function is a plain
// function of numbers that keeps no state; like their callers they run on the GUI thread (a few
// read the brewer's settings through the option reader below). Arguments and results are in the
// units each group states.
#pragma once

#include "QVHook.h"
#include "QVResIds.h"

// The brewer's formula settings are options of the option store, which the formulas never open:
// they read each setting as a number through one hook. The module list sets it to a reader of the
// option store (Tables/QVFormulaOptions.h), tests to values of their own; unset, each setting is
// the option's shipped default.
enum class QVFormulaOpt : int
{
    GrainVolume = O_GRAIN_VOLUME,      // litres of mash volume per kg of grain
    GrainHeat = O_GRAIN_HEAT,          // specific heat of grain relative to water
    HopFirstWort = O_HOP_FIRST_WORT,   // first-wort hop utilisation change, percent
    HopMash = O_HOP_MASH,              // mash hop utilisation change, percent
    HopLeaf = O_HOP_LEAF,              // leaf hop utilisation change, percent
    HopPlug = O_HOP_PLUG,              // plug hop utilisation change, percent
    HopFormsOn = O_HOP_FORMS_ON,       // 1 when the leaf, plug and pellet changes apply
    HopModel = O_HOP_MODEL,            // bitterness model: 0 Tinseth, 1 Rager, 2 Garetz
    HopPellet = O_HOP_PELLET,          // pellet hop utilisation change, percent
    StarterGrowth = O_STARTER_GROWTH,  // largest growth one starter step gives a pack
    StirGrowth = O_STIR_GROWTH,        // extra growth on a stir plate, percent
};
typedef QVHook<double(int optionId)> QVFormulaOptionReader;
QVFormulaOptionReader& FormulaOptionReader();
double FormulaOption(QVFormulaOpt option);
// The shipped default of formula option `optionId` (the option row's default); 0, after an
// assertion, for an id that names no formula option.
double FormulaOptionDefault(int optionId);

// ---- Alcohol, attenuation and calories ----
// og and fg are specific gravities; extracts in degrees Plato; attenuation and alcohol in percent.
// The forms of two arguments count an FG above the OG as no fermentation (0).

double RealExtract(double og, double fg);
double RealAttenuation(double og, double fg);
double ApparentAttenuation(double og, double fg);
double CalcABW(double og, double fg);
double CalcABV(double og, double fg);
// The same without raising the OG to the FG (an FG above the OG gives negative values); the
// alcohol by weight goes to `abw`.
double CalcABV(double og, double fg, double& abw);
// kcal per 12 US fl oz from the alcohol and from the extract left.
double alc_calories_per_12_oz(double og, double fg);
double ext_calories_per_12_oz(double og, double fg);
// The final gravity of a beer of original gravity `og` whose refractometer reads `brix` above its
// reading of water (a cubic fit of gravity to original extract and reading), and its inverse:
// the reading that gives `fg` (the fit rises with the reading, so there is exactly one).
double RefractFinalGravity(double og, double brix);
double RefractFinalReading(double og, double fg);

// ---- Hop bitterness ----
// Hop amounts in ounces, alpha acid in percent, times in minutes, volumes in US gallons, gravities
// as specific gravity. A formula that would divide by zero (no volume, no utilisation, no alpha
// acid) gives 0.

// Milligrams per litre of alpha acid that 1 oz of 1 % alpha gives in one US gallon (100 / 1.34).
const double HOP_IBU_K = 74.62686567164178;

// The hop forms and uses of a hop record.
enum QVHopForm
{
    HOP_FORM_PELLET = 0,
    HOP_FORM_PLUG = 1,
    HOP_FORM_LEAF = 2,
    HOP_FORM_CO2_EXTRACT = 3,
    HOP_FORM_ISO_EXTRACT = 4
};
enum QVHopUse
{
    HOP_USE_BOIL = 0,
    HOP_USE_DRY_HOP = 1,
    HOP_USE_MASH = 2,
    HOP_USE_FIRST_WORT = 3,
    HOP_USE_WHIRLPOOL = 4  // aroma or whirlpool
};

// The values of one hop addition (a hop record's form, use, alpha, amount, time and whirlpool
// temperature) that the per-hop formulas read.
struct HopAddition
{
    int form = HOP_FORM_PELLET;        // QVHopForm
    int use = HOP_USE_BOIL;            // QVHopUse
    double alpha = 5;                  // percent
    double amount = 0;                 // oz
    double time = 60;                  // minutes
    double whirlpoolTemp = 194.44064;  // degrees F
};

double tinseth_hop_gravity_adjustment(double gravity);
double tinseth_hop_boil_time_factor(double minutes);
double tinseth_hop_utilization(double gravity, double minutes);
double tinseth_hop_ibu_from_weight(double util, double alpha, double oz, double gallons,
                                   double adjustment, double k);
double tinseth_hop_weight_from_ibu(double util, double alpha, double ibu, double gallons,
                                   double adjustment, double k);
// 0 when minutes <= 0, oz <= 0 or alpha < 0.
double tinseth_hop_ibu(double oz, double alpha, double minutes, double gravity, double gallons);
double tinseth_hop_weight(double ibu, double alpha, double minutes, double gravity, double gallons);

double rager_hop_gravity_adjustment(double gravity);
double rager_hop_util(int minutes);  // Rager's table by whole minutes
double rager_hop_ibu_from_weight(double util, double alpha, double oz, double gallons,
                                 double adjustment, double k);
double rager_hop_weight_from_ibu(double util, double alpha, double ibu, double gallons,
                                 double adjustment, double k);
// 0 when minutes <= 0, oz <= 0 or alpha < 0.
double rager_hop_ibu(double oz, double alpha, double minutes, double gravity, double gallons);
double rager_hop_weight(double ibu, double alpha, double minutes, double gravity, double gallons);

// Garetz's model, whose utilisation depends on the bitterness itself: solved by iteration.
// 0 when minutes <= 0, oz <= 0, alpha < 0 or the final volume is 0.
double Garetz_hop_ibu(double oz, double alpha, double minutes, double gravity, double finalGallons,
                      double boilGallons);
// The ounces that give `ibu` by Garetz (found by bisection up to 1,000,000 oz); 0 when the IBU is
// 0 or less or when no weight up to that bound reaches it.
double Garetz_hop_weight(double ibu, double alpha, double minutes, double gravity, double gallons);

// Hops held in wort at `degreesC` (below boiling they isomerise more slowly).
double whirlpool_hop_util(double minutes, double gravity, double degreesC);
double whirlpool_hop_ibu(double oz, double alpha, double minutes, double gravity, double gallons,
                         double degreesC);

double TinsethUtil(double gravity, double minutes);
double RagerUtil(double gravity, double minutes);
double GaretzUtilization(double gravity, double minutes);
// Utilisation gained after flame-out by a hop boiled `hopMinutes` while the wort stands and cools
// for `postBoilMinutes`.
double PostBoilUtil(double gravity, double hopMinutes, double postBoilMinutes);

// Utilisation of a hop addition by `model` (0 Tinseth, 1 Rager, 2 Garetz; any other value means the
// model of the options), times the slower isomerisation of wort at `degreesF` below boiling; with
// `whirlpool` Tinseth's utilisation at that temperature.
double HopUtil(double gravity, double minutes, int model, bool whirlpool, double degreesF);

// The utilisation multiplier of a hop addition: `percent` / 100 times the changes the options set
// for its form and, unless `skipUse`, for first-wort and mash hops; 1 for iso extract, 0 for dry
// hops.
double HopAdjustments(const HopAddition& hop, double percent, bool skipUse);
// IBU of one hop addition in `volume` fl oz of wort by `model` (as for HopUtil), whirlpool hops by
// their temperature, times HopAdjustments. Iso extract counts at full utilisation; no amount, a
// dry hop or no volume gives 0.
double CalcIBU(const HopAddition& hop, double gravity, double volume, double percent, bool skipUse,
               int model);
// Alpha-acid units: amount x alpha for boil and first-wort hops of 15 minutes or more, else 0.
double CalcAAU(const HopAddition& hop);

// Alpha acid left after `days` of storage at `degreesF`, for a hop whose storage index is the
// percent lost in 180 days at 68 F, scaled by `storageFactor` (1 open, 0.75 sealed, 0.5 cold and
// sealed in the hop ageing calculator).
double HopAlpha(double alpha, double storageIndex, double degreesF, double days,
                double storageFactor);

// ---- Mash infusions and decoctions ----
// Heat balances of the mash in native units: temperatures in degrees F, volumes in fl oz, weights
// in oz; tun specific heat relative to water. A tun weight of 0 leaves the tun out. Only the share
// of a tun that the mash fills takes up heat: when 80 % of the tun volume exceeds the mash, the
// tun's mass is scaled by mash volume / (0.8 x tun volume).

// Strike water temperature of the first infusion; the step temperature for no infusion.
double MashInTemp(double infusion, double stepTemp, double grainWeight, double grainTemp,
                  double tunWeight, double tunSpecificHeat, double tunVolume, double tunTemp);
// Water temperature of a later infusion that raises the mash from `prevStepTemp` to `stepTemp`;
// the step temperature for an infusion of 0 or less.
double InfuseTemp(double infusion, double stepTemp, double waterInMash, double prevStepTemp,
                  double grainWeight, double tunWeight, double tunSpecificHeat, double tunVolume);
// Volume of water at `waterTemp` that brings the mash from `currentTemp` to `targetTemp`; 0 when
// no change is wanted or water at that temperature cannot cause it.
double InfuseAmount(double waterTemp, double targetTemp, double waterInMash, double currentTemp,
                    double grainWeight, double tunWeight, double tunSpecificHeat, double tunVolume);
// Volume of mash to draw, boil and return to reach `stepTemp`, never more than the whole mash;
// 0 when the step is not above the previous temperature, when the mash is already at `boilTemp`
// or when there is neither grain nor water.
double DecoctVol(double stepTemp, double waterInMash, double prevStepTemp, double grainWeight,
                 double tunWeight, double tunSpecificHeat, double tunVolume, double boilTemp);
// Volume the grain takes up in the mash.
double GrainVol(double grainWeight);
// Boiling point of water at an altitude in feet.
double BoilTemp(double feet);

// ---- Acids and mash pH ----
// Acid codes: 0 none, 1 lactic acid, 2 phosphoric acid, 3 acid malt; 4 to 8 (citric, acetic,
// hydrochloric, sulfuric, tartaric) only have dissociation constants. pH model 1 counts
// dissociation; every other model is the simple one. Thickness in litres of water per kg of grain,
// bicarbonate in ppm, concentrations in percent by weight, results per litre of water.
enum QVAcid
{
    ACID_NONE = 0,
    ACID_LACTIC = 1,
    ACID_PHOSPHORIC = 2,
    ACID_MALT = 3
};

// The strength an acid is usually sold in, in percent (acid malt: its lactic acid); 0 for no acid.
double UsualAcidStrength(int acid);
// pK1, pK2 and pK3 of the acid; 20 stands for a proton that is never given up.
void GetAcidPKs(int acid, double& pk1, double& pk2, double& pk3);
// The mean number of protons one molecule of the acid has given up at `pH`.
double AcidFraction(int acid, double pH);
// The change of mash pH per milliequivalent per litre of residual alkalinity.
double MashRASlope(int model, double thickness);
// Millilitres of acid solution (grams of acid malt for ACID_MALT) per litre of mash water that
// neutralise `mEq` milliequivalents; 0 for no acid or a concentration of 0.
double PHAcidPerLiter(double mEq, int acid, double concentration, int model);
// Moles of acid per litre of sparge water that bring water of `bicarbonate` ppm from `waterPH` to
// `targetPH` (model 1); negative when the target lies above the water's pH.
double BNWSpargeAcidification(double bicarbonate, double waterPH, double targetPH, int acid);
// Equivalents (moles of protons) per litre for the same change by the simple model.
double SpargeAcidConcentration(double bicarbonate, double waterPH, double targetPH);

// ---- Carbonation, yeast pitching and nutrients ----
// Temperatures in degrees F (below 32 F taken as 32 F), volumes of CO2, US gallons.

// Volumes of CO2 that fermented beer at `degreesF` still holds.
double ResidualCO2(double degreesF);
// True when beer at `degreesF` holds less than `volumes` of CO2, so that priming adds some.
bool PrimingNeeded(double volumes, double degreesF);
// Ounces of priming sugar that carbonate `gallons` of beer at `degreesF` to `volumes` of CO2:
// corn sugar, or dry malt extract (1.538 times as much) with `dme`. 0 when the beer holds that
// level already (!PrimingNeeded), never negative.
double SugarNeeded(double volumes, double degreesF, double gallons, bool dme);
// Keg pressure in psi that holds `volumes` of CO2 in beer at `degreesF`; never negative.
double CO2_pressure(double volumes, double degreesF);
// Pitch rate of a mead or wine must of gravity `sg`, in million cells per ml per degree Plato:
// 0.25 up to 24 Plato, 0.5 from 28 Plato, a straight line between.
double MeadPitchRate(double sg);
// Yeast assimilable nitrogen in ppm that `grams` of nutrient of `kind` (0 Fermaid O, 1 Fermaid K,
// 2 diammonium phosphate, others as 1) give in `litres`; the bare factor when litres is exactly 0.
double YAN(int kind, double grams, double litres);
// The same as inorganic nitrogen: Fermaid O's organic nitrogen counts four times.
double YANEquivalent(int kind, double grams, double litres);
// Grams of nutrient of `kind` that give `ppm` of nitrogen in `litres`.
double NutrientNeeded(double ppm, int kind, double litres);
// Grams of potassium metabisulfite (57.6 % sulphur dioxide) that raise the free sulphur dioxide of
// `gallons` of wine from `present` to `wanted` ppm; 0 when it holds that much already.
double MetabisulfiteGrams(double gallons, double wanted, double present);
// Ounces of dry malt extract that make `volume` fl oz of starter wort of gravity `sg` (45 gravity
// points per pound per gallon).
double DMEStarter(double volume, double sg);

// ---- Yeast growth and starters ----
// Cell counts in billions; pitch rates in million cells per ml per degree Plato; inoculation
// rates in million cells per ml (billions per litre); growth as cells after over cells before;
// starter and wort volumes in fl oz. The recipe's yeast fields and the yeast starter tool share
// these, so both give one answer. The stir-plate boost (option 10958) and the growth one starter
// gives a pack (option 7681) are read through FormulaOption.

// The inoculation rate at which a starter multiplies its cells by `growth`. The fit is least
// squares of ln rate on ln growth through (200, 1.12), (125, 1.38), (100, 1.52), (67, 1.81),
// (50, 2.05), (25, 2.76), (13, 4.0) and (5, 6.0); YeastGrowthRate is its exact inverse.
double InnocRate(double growth);
// The growth a starter inoculated at `rate` gives, boosted on a stir plate, held to 1 to 6.
double YeastGrowthRate(double rate, bool stirred);
// Half the width of the pitch-rate range around a recommended rate, by kind of yeast: 1 lager
// 0.25, 2 hybrid 0.4, 3 wine, mead or cider 0.25, 0 ale and any other kind 0.3.
double PitchRateSpread(int kind);
constexpr int PITCH_KIND_WINE = 3;  // the kind of every yeast of a beverage that is no beer
// Cells a wort of `volume` fl oz and gravity `og` needs at `rate`.
double YeastCellsNeeded(double rate, double volume, double og);
// Whole packs of `perPack` cells that one starter step each brings to `needed` (at least 1).
double CalcYeastPacksNeeded(double needed, double perPack, bool stirred);
// The starter that grows `packs` of `perPack` cells by `growth`; 0 for no growth or no cells.
double CalcYeastStarterSize(double growth, double perPack, double packs);
// The starter for `needed` cells from packs of `perPack`, with the packs it takes written to
// `packs`; 0, and one pack, when one pack is enough.
double CalcYeastStarterNeeded(double needed, double perPack, bool stirred, double& packs);
// The same with the number of packs given.
double CalcYeastStarter(double needed, double perPack, bool stirred, double packs);
// One starter that grows `available` cells to `needed`; 0 when they are enough or when there
// are no cells to grow.
double NewCalcYeastStarter(double needed, double available, bool stirred);
// The two-stage starter that grows `available` cells (taken as 0.1 when fewer) to `needed`: both
// stages grow the cells by the same factor, and by no more than one starter step gives (option
// O_STARTER_GROWTH, 1.2 when not positive); on a stir plate each stage grows by its boost besides.
// Returns the first stage's volume and writes the second's to `stage2`; both 0 when the cells
// are already enough. The recipe and the yeast starter tool both size their two stages here.
double TwoStageYeastStarter(double needed, double available, bool stirred, double& stage2);
