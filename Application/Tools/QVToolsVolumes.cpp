// The tools that balance volumes and gravities: dilution and blending, boil-off, the fermentable or
// water that brings wort to a target gravity, and the water needed for a brew day.
#include "Tools/QVTools.h"

#include "QData.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tools/QVToolFrame.h"
#include "VGlobals.h"
#include "VSizer.h"
#include "VSizerFactory.h"

#include <algorithm>
#include <vector>

namespace
{
typedef QVToolKind K;
typedef QVToolUnits U;

// The list goes to RegisterTemplate without a count and closes with 0, so a new field id belongs
// before that 0. The same holds for the three lists below.
const int g_dilutionIds[] = {F_DIL_VOLUME,   F_DIL_GRAVITY, F_DIL_TYPE,  F_DIL_ADDED,
                             F_DIL_ADDED_SG, F_DIL_TOTAL,   F_DIL_FINAL, 0};
const int g_boilOffIds[] = {F_BO_VOLUME,
                            F_BO_GRAVITY,
                            F_BO_RATE,
                            F_BO_TIME,
                            F_BO_PER_HOUR,
                            F_BO_EVAPORATED,
                            F_BO_SHRINKAGE,
                            F_BO_COOL_LOSS,
                            F_BO_END_VOLUME,
                            F_BO_END_GRAVITY,
                            0};
const int g_gravityAdjIds[] = {
    F_GA_PRESENT, F_GA_VOLUME, F_GA_TARGET, F_GA_TYPE, F_GA_FERMENTABLE, F_GA_WATER, 0};
const int g_waterNeededIds[] = {F_WN_BREW_TYPE,
                                F_WN_MASH,
                                F_WN_GRAIN,
                                F_WN_ABSORBED,
                                F_WN_TUN_LOSS,
                                F_WN_OTHER,
                                F_WN_SPARGE,
                                F_WN_BOIL_VOLUME,
                                F_WN_BOIL_OFF,
                                F_WN_KETTLE_LOSS,
                                F_WN_COOL_LOSS,
                                F_WN_TOP_UP,
                                F_WN_FERMENTER,
                                F_WN_FERM_LOSS,
                                F_WN_BOTTLING,
                                F_WN_TOTAL,
                                F_WN_SHRINKAGE,
                                F_WN_BOIL_SHARE,
                                0};

// Type 1 is the blend; any other type counts as an addition without gravity points. The layout,
// the enabling of the added gravity and the final gravity all use this test, so a change here
// reaches all three.
bool IsBlend(QData& record)
{
    return record.GetInt(F_DIL_TYPE) == 1;
}

// Volume in the fermenter that came through the kettle (the top-up water did not).
double WortInFermenter(QData& record)
{
    return record.GetDouble(F_WN_FERMENTER) - record.GetDouble(F_WN_TOP_UP);
}

// Cooling shrinkage as a fraction; a full 100 % would leave nothing to cool, so it counts 99.9 %.
double ShrinkFraction(QData& record)
{
    // Only exactly 100 is replaced: it keeps the divisor 1 - p in WNCoolLoss at 0.001 instead of
    // zero. An ordinary 4 gives 0.04.
    const double percent = record.GetDouble(F_WN_SHRINKAGE);
    return percent == 100 ? 0.999 : percent / 100;
}
}  // namespace

// ---- Dilution and blending ----------------------------------------------------------------------

void QVTools::InitDilutionSchema(QDb& db)
{
    // Volumes are held in fluid ounces, 128 to the gallon, so 640 is 5 gallons. Gravities are held
    // as specific gravity, which is why the formulas subtract 1 before they weigh them.
    static const QVToolField fields[] = {
        {F_DIL_TYPE, K::List, U::Plain, 0, nullptr, 0, L"Types", QVToolList::Dilution},
        {F_DIL_VOLUME, K::Input, U::Volume, 640},
        {F_DIL_GRAVITY, K::Input, U::Gravity, 1.012},
        {F_DIL_ADDED, K::Input, U::Volume, 256},
        {F_DIL_ADDED_SG, K::Input, U::Gravity, 1.008},
        {F_DIL_TOTAL, K::Calc, U::Volume, 0, &DilutionTotVolFunc, QVToolFrame::RESULT},
        {F_DIL_FINAL, K::Calc, U::Gravity, 0, &DilutionFinalGravityFunc, QVToolFrame::RESULT},
    };
    if (QSchema* tool = QVToolFrame::NewTool(db, RT_TOOL_DILUTION, L"ToolDilution"))
    {
        QVToolFrame::DeclareFields(*tool, fields);
        QVToolFrame::RegisterTemplate(*tool, g_dilutionIds, &DilutionSizerFunc,
                                      &RefreshDilutionCalc);
    }
}

// The gravity of the added liquid gets a place only for a blend, so the layout depends on the type
// at the moment it is built. RefreshDilutionCalc has to ask for a new one when the type changes.
VSizer* QVTools::DilutionSizerFunc(wxWindow* parent, QData* record, int)
{
    std::vector<int> addition = {F_DIL_TYPE, F_DIL_ADDED};
    if (record && record->IsValid() && IsBlend(*record))
        addition.push_back(F_DIL_ADDED_SG);
    return QVToolFrame::Groups(parent, record,
                               {{S_TG_DIL_START, {F_DIL_VOLUME, F_DIL_GRAVITY}},
                                {S_TG_DIL_ADD, addition},
                                {S_TG_DIL_RESULT, {F_DIL_TOTAL, F_DIL_FINAL}}});
}

// The enabled state is set on each call with a valid record, while the costlier relayout is kept
// for a change of type, the one field that decides which controls DilutionSizerFunc places.
void QVTools::RefreshDilutionCalc(wxWindow* panel, QData* record, int changedFieldId)
{
    if (!record || !record->IsValid())
        return;
    EnableChild(panel, F_DIL_ADDED_SG, IsBlend(*record));
    if (changedFieldId == F_DIL_TYPE)
        QVToolFrame::Relayout(panel);
}

double QVTools::DilutionTotVolFunc(QData& record)
{
    return QVToolFrame::Finite(record.GetDouble(F_DIL_VOLUME) + record.GetDouble(F_DIL_ADDED));
}

// The gravity points of each part are weighted by its share of the total volume. 640 at 1.012 with
// 256 of water gives 640 / 896 * 0.012 = 0.00857, so about 1.0086.
double QVTools::DilutionFinalGravityFunc(QData& record)
{
    const double start = record.GetDouble(F_DIL_VOLUME);
    const double added = record.GetDouble(F_DIL_ADDED);
    const double startGravity = record.GetDouble(F_DIL_GRAVITY);
    if (added < 0)
        return startGravity;  // nothing can be taken out by adding
    // With both volumes zero the 0.01 serves only as a divisor: the points come out as 0 and the
    // result as 1.000, where 0 / 0 would give no number.
    double total = start + added;
    if (total == 0)
        total = 0.01;
    double points = start / total * (startGravity - 1);
    // A blend brings points of its own: 256 at 1.008 adds 256 / 896 * 0.008 = 0.0023 to the
    // example above, which makes about 1.0109.
    if (IsBlend(record))
        points += added / total * (record.GetDouble(F_DIL_ADDED_SG) - 1);
    return QVToolFrame::Finite(1 + points);
}

// ---- Boil-off -----------------------------------------------------------------------------------

void QVTools::InitBoilOffSchema(QDb& db)
{
    // With these starting values 76.8 boils away in the hour, 691.2 is left hot, cooling takes 4 %
    // of that (27.65), and 663.55 remains at a gravity of about 1.058.
    static const QVToolField fields[] = {
        {F_BO_VOLUME, K::Input, U::Volume, 768},
        {F_BO_GRAVITY, K::Input, U::Gravity, 1.05},
        {F_BO_RATE, K::Input, U::Percent1, 10},
        {F_BO_TIME, K::Input, U::Minutes, 60},
        {F_BO_SHRINKAGE, K::Input, U::Percent1, 4},
        {F_BO_PER_HOUR, K::Calc, U::Volume, 0, &BoilOffVolRateFunc},
        {F_BO_EVAPORATED, K::Calc, U::Volume, 0, &BoilOffFunc},
        {F_BO_COOL_LOSS, K::Calc, U::Volume, 0, &BoilCoolLossFunc},
        {F_BO_END_VOLUME, K::Calc, U::Volume, 0, &BoilEndVolFunc, QVToolFrame::RESULT},
        {F_BO_END_GRAVITY, K::Calc, U::Gravity, 0, &BoilEndGravityFunc, QVToolFrame::RESULT},
    };
    if (QSchema* tool = QVToolFrame::NewTool(db, RT_TOOL_BOIL_OFF, L"ToolBoilOff"))
    {
        QVToolFrame::DeclareFields(*tool, fields);
        // No refresh function is needed, because the layout does not depend on the value of any
        // field.
        QVToolFrame::RegisterTemplate(*tool, g_boilOffIds, &BoilOffSizerFunc, nullptr);
    }
}

VSizer* QVTools::BoilOffSizerFunc(wxWindow* parent, QData* record, int)
{
    return QVToolFrame::Columns(
        {QVToolFrame::Column(
             parent, record,
             {{S_TG_BO_BOIL,
               {F_BO_VOLUME, F_BO_GRAVITY, F_BO_RATE, F_BO_PER_HOUR, F_BO_TIME, F_BO_EVAPORATED}}}),
         QVToolFrame::Column(parent, record,
                             {{S_TG_BO_COOLING, {F_BO_SHRINKAGE, F_BO_COOL_LOSS}},
                              {S_TG_BO_RESULT, {F_BO_END_VOLUME, F_BO_END_GRAVITY}}})});
}

double QVTools::BoilOffVolRateFunc(QData& record)
{
    return QVToolFrame::Finite(record.GetDouble(F_BO_VOLUME) * record.GetDouble(F_BO_RATE) / 100);
}

// The rate stays tied to the starting volume and does not compound: two hours at 10 % take 20 % of
// it, not 19 %. The divisor 6000 is 60 minutes times 100 percent.
double QVTools::BoilOffFunc(QData& record)
{
    // Percent per hour of the starting volume, over the boil's minutes.
    return QVToolFrame::Finite(record.GetDouble(F_BO_RATE) * record.GetDouble(F_BO_VOLUME) *
                               record.GetDouble(F_BO_TIME) / 6000);
}

// Shrinkage applies to the hot wort left after the boil, not to the starting volume. The
// evaporated volume is worked out afresh through BoilOffFunc, not read from its field, so both
// follow the same inputs.
double QVTools::BoilCoolLossFunc(QData& record)
{
    return QVToolFrame::Finite(record.GetDouble(F_BO_SHRINKAGE) / 100 *
                               (record.GetDouble(F_BO_VOLUME) - BoilOffFunc(record)));
}

double QVTools::BoilEndVolFunc(QData& record)
{
    return QVToolFrame::Finite(record.GetDouble(F_BO_VOLUME) - BoilOffFunc(record) -
                               BoilCoolLossFunc(record));
}

// Evaporation and cooling remove volume but no gravity points, so the points rise by start / end:
// 768 / 663.55 * 0.05 = 0.0579.
double QVTools::BoilEndGravityFunc(QData& record)
{
    const double end = BoilEndVolFunc(record);
    // Nothing is left when, for example, a rate of 100 % runs for 60 minutes; 1 is returned to
    // avoid dividing by zero.
    if (end == 0)
        return 1;
    return QVToolFrame::Finite(1 + record.GetDouble(F_BO_VOLUME) / end *
                                       (record.GetDouble(F_BO_GRAVITY) - 1));
}

// ---- Gravity adjustment -------------------------------------------------------------------------

void QVTools::InitGravityAdjSchema(QDb& db)
{
    // The two results answer opposite cases. For a target above 1.000, fermentable is needed when
    // the wort is below the target and water when it is above, so at least one of them shows 0.
    static const QVToolField fields[] = {
        {F_GA_PRESENT, K::Input, U::Gravity, 1.04},
        {F_GA_VOLUME, K::Input, U::Volume, 640},
        {F_GA_TARGET, K::Input, U::Gravity, 1.05},
        {F_GA_TYPE, K::List, U::Plain, 0, nullptr, 0, L"Type", QVToolList::GravityAdj},
        {F_GA_FERMENTABLE, K::Calc, U::Weight, 0, &GravityAdjustFunc, QVToolFrame::RESULT},
        {F_GA_WATER, K::Calc, U::Volume, 0, &GravityAdjWaterVol, QVToolFrame::RESULT},
    };
    if (QSchema* tool = QVToolFrame::NewTool(db, RT_TOOL_GRAVITY_ADJUST, L"ToolGravAdj"))
    {
        QVToolFrame::DeclareFields(*tool, fields);
        QVToolFrame::RegisterTemplate(*tool, g_gravityAdjIds, &GravityAdjSizerFunc, nullptr);
    }
}

VSizer* QVTools::GravityAdjSizerFunc(wxWindow* parent, QData* record, int)
{
    return QVToolFrame::Groups(parent, record,
                               {{S_TG_GA_WORT, {F_GA_PRESENT, F_GA_VOLUME, F_GA_TARGET, F_GA_TYPE}},
                                {S_TG_GA_RESULT, {F_GA_FERMENTABLE, F_GA_WATER}}});
}

// The missing points times the gallons, divided by the yield of a pound, give pounds, and 16 turns
// them into ounces. From 1.040 to 1.050 in 5 gallons takes 10 * 5 * 16 / 44 = 18.2 ounces of dry
// extract, or 22.2 of liquid.
double QVTools::GravityAdjustFunc(QData& record)
{
    const double points = 1000 * (record.GetDouble(F_GA_TARGET) - record.GetDouble(F_GA_PRESENT));
    // Written as a negated comparison so that a value that is not a number also ends here, along
    // with wort already at or above the target.
    if (!(points > 0))
        return 0;
    // The floor of 0.01 applies to the stored ounces, before the division into gallons, so an
    // empty or negative volume yields a tiny positive amount.
    const double gallons = std::max(record.GetDouble(F_GA_VOLUME), 0.01) / 128;
    // Gravity points one pound gives in one gallon: dry extract 44, liquid extract 36.
    const double yield = record.GetInt(F_GA_TYPE) == 0 ? 44 : 36;
    return QVToolFrame::Finite(points * gallons * 16 / yield);
}

// Adding water leaves points times volume unchanged, so the diluted volume is present points *
// volume / target points, and the water is what exceeds the present volume. 640 at 1.060 brought
// to 1.050 becomes 768, which takes 128 of water.
double QVTools::GravityAdjWaterVol(QData& record)
{
    const double volume = record.GetDouble(F_GA_VOLUME);
    const double targetPoints = 1000 * (record.GetDouble(F_GA_TARGET) - 1);
    if (targetPoints == 0)
        return 0;  // no water brings wort down to 1.000
    const double water =
        1000 * (record.GetDouble(F_GA_PRESENT) - 1) * volume / targetPoints - volume;
    // A negative amount means that wort would have to lose water to reach the target, which this
    // tool shows as 0.
    return water < 0 ? 0 : QVToolFrame::Finite(water);
}

// ---- Water needed -------------------------------------------------------------------------------

void QVTools::InitWaterNeededSchema(QDb& db)
{
    // The calculation runs backwards from the fermenter: the volume wanted there fixes the boil
    // volume, which fixes the sparge water and the total. A change to an early step such as
    // WNCoolLoss therefore carries through to the later ones.
    static const QVToolField fields[] = {
        {F_WN_MASH, K::Input, U::Volume, 384},
        {F_WN_TUN_LOSS, K::Input, U::Volume, 32},
        {F_WN_OTHER, K::Input, U::Volume, 0},
        {F_WN_BOIL_OFF, K::Input, U::Volume, 96},
        {F_WN_KETTLE_LOSS, K::Input, U::Volume, 64},
        {F_WN_TOP_UP, K::Input, U::Volume, 0},
        {F_WN_FERMENTER, K::Input, U::Volume, 640},
        {F_WN_FERM_LOSS, K::Input, U::Volume, 64},
        {F_WN_GRAIN, K::Input, U::Weight, 128},
        {F_WN_BREW_TYPE, K::List, U::Plain, 0, nullptr, 0, L"F_WN_BREW_TYPE",
         QVToolList::BrewTypes},
        {F_WN_SHRINKAGE, K::Input, U::Percent, 4},
        {F_WN_ABSORBED, K::Calc, U::Volume, 0, &WNGrainAbsorb},
        {F_WN_SPARGE, K::Calc, U::Volume, 0, &WNSpargeWater},
        {F_WN_BOIL_VOLUME, K::Calc, U::Volume, 0, &WNBoilVol},
        {F_WN_COOL_LOSS, K::Calc, U::Volume, 0, &WNCoolLoss},
        {F_WN_BOTTLING, K::Calc, U::Volume, 0, &WNBottleVol},
        {F_WN_TOTAL, K::Calc, U::Volume, 0, &WNTotalWaterVol, QVToolFrame::RESULT},
        {F_WN_BOIL_SHARE, K::Calc, U::Percent, 0, &WNBoilPct},
    };
    if (QSchema* tool = QVToolFrame::NewTool(db, RT_TOOL_WATER_NEEDED, L"ToolWatNeed"))
    {
        QVToolFrame::DeclareFields(*tool, fields);
        QVToolFrame::RegisterTemplate(*tool, g_waterNeededIds, &WaterNeededSizerFunc,
                                      &RefreshWaterNeeded);
    }
}

VSizer* QVTools::WaterNeededSizerFunc(wxWindow* parent, QData* record, int)
{
    VSizer* box =
        QVToolFrame::Groups(parent, record, {{S_TG_WN_RESULT, {F_WN_BREW_TYPE, F_WN_TOTAL}}});
    // The groups below are added to this box, so without it there is nothing to build on.
    if (!box)
        return nullptr;
    // Two columns per grid; 0 leaves a cell blank so that each result sits beside its inputs.
    VSizerFactory factory(parent, *record);
    // Brew type 0 has no mash, so its fields are left out, just as WNTotalWaterVol leaves them out
    // of the sum. The cell count has to match the rows: 8 cells for 4 rows here, 14 for 7 below,
    // blanks included.
    if (record->GetInt(F_WN_BREW_TYPE) != 0)
        box->Add(factory.GetGridGroup({F_WN_MASH, F_WN_GRAIN, F_WN_TUN_LOSS, F_WN_OTHER, 0,
                                       F_WN_ABSORBED, 0, F_WN_SPARGE},
                                      4, S_TG_WN_MASH),
                 0, true, 4);
    box->Add(factory.GetGridGroup({F_WN_BOIL_VOLUME, F_WN_BOIL_OFF, F_WN_KETTLE_LOSS,
                                   F_WN_SHRINKAGE, F_WN_TOP_UP, F_WN_FERMENTER, F_WN_FERM_LOSS, 0,
                                   F_WN_BOIL_SHARE, 0, F_WN_COOL_LOSS, 0, 0, F_WN_BOTTLING},
                                  7, S_TG_WN_BOIL),
             0, true, 4);
    return box;
}

// The brew type decides whether the mash group exists, so only a change to it calls for a new
// layout.
void QVTools::RefreshWaterNeeded(wxWindow* panel, QData* record, int changedFieldId)
{
    if (record && record->IsValid() && changedFieldId == F_WN_BREW_TYPE)
        QVToolFrame::Relayout(panel);
}

// The volume held back per unit of grain weight is a program option, not a field of the record, so
// the same record can give another sparge volume after the option changes.
double QVTools::WNGrainAbsorb(QData& record)
{
    return QVToolFrame::Finite(record.GetDouble(F_WN_GRAIN) *
                               QVToolFrame::Option(O_GRAIN_ABSORPTION, O_GRAIN_ABSORPTION_DEFAULT));
}

double QVTools::WNCoolLoss(QData& record)
{
    // The wort shrinks by p on cooling: the hot volume is the cooled one / (1 - p).
    const double p = ShrinkFraction(record);
    // 640 at 4 % loses 640 * 0.04 / 0.96 = 26.67, not 25.6: it takes 666.67 of hot wort to leave
    // 640. BoilCoolLossFunc starts from the hot volume instead and so multiplies by the percentage
    // directly.
    return QVToolFrame::Finite(WortInFermenter(record) * p / (1 - p));
}

// What reaches the fermenter from the kettle, plus each loss on the way, is what must be in the
// kettle at the start. The starting values give 640 + 64 + 26.67 + 96 = 826.67. Top-up water is
// excluded.
double QVTools::WNBoilVol(QData& record)
{
    return QVToolFrame::Finite(WortInFermenter(record) + record.GetDouble(F_WN_KETTLE_LOSS) +
                               WNCoolLoss(record) + record.GetDouble(F_WN_BOIL_OFF));
}

// Sparge water is the remainder: the kettle volume plus what grain and tun hold back, less the
// mash water and other water already supplied.
double QVTools::WNSpargeWater(QData& record)
{
    return QVToolFrame::Finite(WNBoilVol(record) + WNGrainAbsorb(record) -
                               record.GetDouble(F_WN_OTHER) + record.GetDouble(F_WN_TUN_LOSS) -
                               record.GetDouble(F_WN_MASH));
}

double QVTools::WNBottleVol(QData& record)
{
    return QVToolFrame::Finite(record.GetDouble(F_WN_FERMENTER) - record.GetDouble(F_WN_FERM_LOSS));
}

// For a mashed brew the mash and other water cancel against WNSpargeWater, so the total is boil
// volume + absorption + tun loss however the water is divided between mash and sparge.
double QVTools::WNTotalWaterVol(QData& record)
{
    const double brewed =
        record.GetInt(F_WN_BREW_TYPE) == 0
            ? WNBoilVol(record)
            : WNSpargeWater(record) + record.GetDouble(F_WN_MASH) + record.GetDouble(F_WN_OTHER);
    // The top-up water goes in here because WortInFermenter took it out of the boil volume; it
    // still has to be supplied.
    return QVToolFrame::Finite(record.GetDouble(F_WN_TOP_UP) + brewed);
}

// The share is taken of the volume before the boil: 96 of 826.67 is about 11.6 %. An empty kettle
// gives 0 instead of a division by zero.
double QVTools::WNBoilPct(QData& record)
{
    const double boil = WNBoilVol(record);
    return boil == 0 ? 0 : QVToolFrame::Finite(record.GetDouble(F_WN_BOIL_OFF) * 100 / boil);
}
