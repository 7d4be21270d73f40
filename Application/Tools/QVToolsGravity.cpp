// The hydrometer temperature correction, the strike and infusion water calculator, the carbonation
// calculator (keg pressure and priming sugar) and the weight-to-volume calculator.
#include "Tools/QVTools.h"

#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "Tools/QVToolFrame.h"
#include "VGlobals.h"
#include "VUnits.h"

#include <vector>

namespace
{
typedef QVToolKind K;
typedef QVToolUnits U;

const int g_hydroIds[] = {F_HYD_READING, F_HYD_TEMP, F_HYD_CORRECTED, F_HYD_CALIBRATION, 0};
const int g_infusionIds[] = {F_INF_CALC,       F_INF_TARGET,     F_INF_WATER, F_INF_MASH_WATER,
                             F_INF_GRAIN,      F_INF_GRAIN_TEMP, F_INF_TUN,   F_INF_TUN_HEAT,
                             F_INF_WATER_TEMP, F_INF_MASH_VOL,   F_INF_RATIO, 0};
const int g_carbIds[] = {F_CARB_LEVEL,    F_CARB_TEMP,      F_CARB_VOLUME,
                         F_CARB_PRESSURE, F_CARB_KEG_SUGAR, F_CARB_CORN,
                         F_CARB_DME,      F_CARB_TABLE,     0};
const int g_weightVolIds[] = {F_WV_GROSS, F_WV_TARE, F_WV_GRAVITY, F_WV_VOLUME, 0};

// Choice 0 is the first infusion, where water meets dry grain; another value means water added to
// an existing mash. The field starts at 0, so a new record opens as a first infusion.
bool IsLaterInfusion(QData& record)
{
    return record.GetInt(F_INF_CALC) != 0;
}

// The water of this infusion, with the water already in the mash for a later one.
double InfusionWater(QData& record)
{
    // F_INF_MASH_WATER may still hold a figure from an earlier choice, so it counts only for a
    // later infusion. With 128 fl oz added and 320 in the mash, a later infusion gives 448 and a
    // first one 128.
    return record.GetDouble(F_INF_WATER) +
           (IsLaterInfusion(record) ? record.GetDouble(F_INF_MASH_WATER) : 0);
}

// The volume is kept in US fluid ounces, 128 to the gallon: the default 640 gives 5 gallons.
double CarbGallons(QData& record)
{
    return record.GetDouble(F_CARB_VOLUME) / 128;
}

// Shared by the keg, corn sugar and table sugar answers, so these three can't drift apart. The
// result is raw; each caller passes it through Finite itself.
double CornSugar(QData& record)
{
    return SugarNeeded(record.GetDouble(F_CARB_LEVEL), record.GetDouble(F_CARB_TEMP),
                       CarbGallons(record), /*dme=*/false);
}
}  // namespace

// ---- Hydrometer correction ----------------------------------------------------------------------

void QVTools::InitHydrometerSchema(QDb& db)
{
    // The temperatures are in degrees Fahrenheit, as HydroAdjustFunc converts them from that unit.
    static const QVToolField fields[] = {
        {F_HYD_READING, K::Input, U::Gravity, 1.04},
        {F_HYD_TEMP, K::Input, U::Temperature, 150},
        {F_HYD_CORRECTED, K::Calc, U::Gravity, 0, &HydroAdjustFunc, QVToolFrame::RESULT},
        {F_HYD_CALIBRATION, K::Input, U::Temperature, 60},
    };
    if (QSchema* tool = QVToolFrame::NewTool(db, RT_TOOL_HYDROMETER, L"ToolHydro"))
    {
        QVToolFrame::DeclareFields(*tool, fields);
        QVToolFrame::RegisterTemplate(*tool, g_hydroIds, &HydrometerSizerFunc, nullptr);
    }
}

VSizer* QVTools::HydrometerSizerFunc(wxWindow* parent, QData* record, int)
{
    return QVToolFrame::Groups(parent, record,
                               {{S_TG_HYD_READING, {F_HYD_READING, F_HYD_TEMP}},
                                {S_TG_HYD_RESULT, {F_HYD_CORRECTED}},
                                {S_TG_HYD_METER, {F_HYD_CALIBRATION}}});
}

// Corrects the reading by a factor built from the sample and calibration temperatures. Equal
// temperatures make each difference zero and return the reading unchanged.
double QVTools::HydroAdjustFunc(QData& record)
{
    // The density of water between the two temperatures, by the cubic fit in degrees C.
    const double ts = QConvertTemperature(record.GetDouble(F_HYD_TEMP), QU_F, QU_C);
    const double tc = QConvertTemperature(record.GetDouble(F_HYD_CALIBRATION), QU_F, QU_C);
    const double g = record.GetDouble(F_HYD_READING);
    // Each difference is calibration minus sample, so swapping the two would turn the correction
    // round. With the defaults, 150 F is 65.56 C and 60 F is 15.56 C; the bracket comes to about
    // 0.01865, and a reading of 1.040 becomes about 1.059.
    return QVToolFrame::Finite(g + g * (1.62860587e-5 * (tc - ts) -
                                        5.84994855e-6 * (tc * tc - ts * ts) +
                                        1.53243635e-8 * (tc * tc * tc - ts * ts * ts)));
}

// ---- Strike and infusion water ------------------------------------------------------------------

void QVTools::InitInfusionSchema(QDb& db)
{
    // The calculated fields may be evaluated in any order, because their functions work from the
    // input fields and call each other rather than read a stored result.
    static const QVToolField fields[] = {
        {F_INF_CALC, K::List, U::Plain, 0, nullptr, 0, L"Calc", QVToolList::Infusion},
        {F_INF_TARGET, K::Input, U::Temperature, 152},
        {F_INF_WATER, K::Input, U::MashVolume, 320},
        {F_INF_MASH_WATER, K::Input, U::MashVolume, 0},
        {F_INF_GRAIN, K::Input, U::Weight, 144},
        {F_INF_GRAIN_TEMP, K::Input, U::Temperature, 112},
        {F_INF_TUN, K::Input, U::Weight, 144},
        {F_INF_TUN_HEAT, K::Input, U::Plain, 0.3},
        {F_INF_MASH_VOL, K::Calc, U::MashVolume, 0, &InfusionMashVolFunc},
        {F_INF_WATER_TEMP, K::Calc, U::Temperature, 0, &InfusionTempFunc, QVToolFrame::RESULT},
        {F_INF_RATIO, K::Calc, U::WaterGrain, 0, &InfusionWaterGrainFunc},
    };
    if (QSchema* tool = QVToolFrame::NewTool(db, RT_TOOL_INFUSION, L"ToolInfusion"))
    {
        QVToolFrame::DeclareFields(*tool, fields);
        QVToolFrame::RegisterTemplate(*tool, g_infusionIds, &InfusionSizerFunc,
                                      &RefreshInfusionCalc);
    }
}

// The layout depends on the record: the water already in the mash gets a field only for a later
// infusion. A change of F_INF_CALC therefore needs a new layout, which RefreshInfusionCalc asks
// for.
VSizer* QVTools::InfusionSizerFunc(wxWindow* parent, QData* record, int)
{
    std::vector<int> mash = {F_INF_GRAIN_TEMP, F_INF_GRAIN, F_INF_TUN, F_INF_TUN_HEAT};
    // Without a valid record the layout is that of a first infusion. The extra field goes in front
    // of the grain's.
    if (record && record->IsValid() && IsLaterInfusion(*record))
        mash.insert(mash.begin(), F_INF_MASH_WATER);
    return QVToolFrame::Groups(
        parent, record,
        {{S_TG_INF_WATER, {F_INF_CALC, F_INF_TARGET, F_INF_WATER}},
         {S_TG_INF_MASH, mash},
         {S_TG_INF_RESULT, {F_INF_WATER_TEMP, F_INF_MASH_VOL, F_INF_RATIO}}});
}

// Only a change of F_INF_CALC alters which fields are laid out, so other changes skip the
// relayout.
void QVTools::RefreshInfusionCalc(wxWindow* panel, QData* record, int changedFieldId)
{
    if (!record || !record->IsValid())
        return;
    if (changedFieldId == F_INF_CALC)
        QVToolFrame::Relayout(panel);
    // Done on each call with a valid record, whichever field changed, so the field's state follows
    // the stored choice.
    EnableChild(panel, F_INF_MASH_WATER, IsLaterInfusion(*record));
}

// The mash takes up the water plus the room the grain needs. InfusionTempFunc uses this same
// figure for the mash volume.
double QVTools::InfusionMashVolFunc(QData& record)
{
    return QVToolFrame::Finite(InfusionWater(record) + GrainVol(record.GetDouble(F_INF_GRAIN)));
}

// Finds how hot the water must be to reach the target, by one formula for water on dry grain and
// another for water added to a mash.
double QVTools::InfusionTempFunc(QData& record)
{
    const double water = record.GetDouble(F_INF_WATER);
    const double target = record.GetDouble(F_INF_TARGET);
    const double grain = record.GetDouble(F_INF_GRAIN);
    // One field with two meanings: the temperature of the dry grain for a first infusion, that of
    // the mash for a later one.
    const double grainOrMashTemp = record.GetDouble(F_INF_GRAIN_TEMP);
    const double tun = record.GetDouble(F_INF_TUN);
    const double tunHeat = record.GetDouble(F_INF_TUN_HEAT);
    // Worked out afresh from the inputs, so the answer doesn't depend on F_INF_MASH_VOL having
    // been evaluated before.
    const double mashVolume = InfusionMashVolFunc(record);
    // For a first infusion the tun is taken to be as warm as the grain, since the tool has no
    // field for its temperature.
    if (!IsLaterInfusion(record))
        return QVToolFrame::Finite(MashInTemp(water, target, grain, grainOrMashTemp, tun, tunHeat,
                                              mashVolume, /*tunTemp=*/grainOrMashTemp));
    return QVToolFrame::Finite(InfuseTemp(water, target, record.GetDouble(F_INF_MASH_WATER),
                                          grainOrMashTemp, grain, tun, tunHeat, mashVolume));
}

double QVTools::InfusionWaterGrainFunc(QData& record)
{
    // fl oz per oz, halved, is qt per lb.
    const double grain = record.GetDouble(F_INF_GRAIN);
    // A quart is 32 fl oz and a pound 16 oz, hence the division by 2: 320 fl oz on 144 oz is about
    // 1.11 quarts per pound. No grain gives 0 instead of a division by zero.
    return grain == 0 ? 0 : QVToolFrame::Finite(InfusionWater(record) / grain / 2);
}

// ---- Carbonation --------------------------------------------------------------------------------

void QVTools::InitCarbonationSchema(QDb& db)
{
    // F_CARB_KEG_SUGAR and F_CARB_CORN both come from CornSugar and hold the same amount; they
    // differ in the group that shows them.
    static const QVToolField fields[] = {
        {F_CARB_LEVEL, K::Input, U::Carbonation, 2.3},
        {F_CARB_TEMP, K::Input, U::Temperature, 68},
        {F_CARB_VOLUME, K::Input, U::Volume, 640},
        {F_CARB_PRESSURE, K::Calc, U::Pressure, 0, &CarbPressureFunc, QVToolFrame::RESULT},
        {F_CARB_KEG_SUGAR, K::Calc, U::SmallWeight, 0, &CarbKegCornFunc},
        {F_CARB_DME, K::Calc, U::SmallWeight, 0, &CarbDMEFunc},
        {F_CARB_CORN, K::Calc, U::SmallWeight, 0, &CarbCornSugarFunc, QVToolFrame::RESULT},
        {F_CARB_TABLE, K::Calc, U::SmallWeight, 0, &CarbTableSugarFunc},
    };
    if (QSchema* tool = QVToolFrame::NewTool(db, RT_TOOL_CARBONATION, L"ToolCarb"))
    {
        QVToolFrame::DeclareFields(*tool, fields);
        // Wide enough for the words they show when the beer needs no sugar.
        for (int sugar : {F_CARB_KEG_SUGAR, F_CARB_DME, F_CARB_CORN, F_CARB_TABLE})
        {
            // One function serves the four sugars, as it looks only at the carbonation level and
            // temperature and not at the amount of a particular sugar.
            tool->SetShownTextFunc(sugar, &PrimingShownText);
            tool->SetFieldCtrlSize(sugar, QVTableFrame::CharCells(12));
        }
        QVToolFrame::RegisterTemplate(*tool, g_carbIds, &CarbonationSizerFunc, nullptr);
    }
}

VSizer* QVTools::CarbonationSizerFunc(wxWindow* parent, QData* record, int)
{
    return QVToolFrame::Groups(parent, record,
                               {{S_TG_CARB_BEER, {F_CARB_LEVEL, F_CARB_TEMP, F_CARB_VOLUME}},
                                {S_TG_CARB_KEG, {F_CARB_PRESSURE, F_CARB_KEG_SUGAR}},
                                {S_TG_CARB_BOTTLE, {F_CARB_CORN, F_CARB_DME, F_CARB_TABLE}}});
}

// Depends on level and temperature alone; the volume of beer matters only to the sugars.
double QVTools::CarbPressureFunc(QData& record)
{
    return QVToolFrame::Finite(
        CO2_pressure(record.GetDouble(F_CARB_LEVEL), record.GetDouble(F_CARB_TEMP)));
}

double QVTools::CarbKegCornFunc(QData& record)
{
    return QVToolFrame::Finite(CornSugar(record));
}

// Malt extract has its own run of SugarNeeded with the flag set, unlike table sugar, which is
// scaled from the corn sugar.
double QVTools::CarbDMEFunc(QData& record)
{
    return QVToolFrame::Finite(SugarNeeded(record.GetDouble(F_CARB_LEVEL),
                                           record.GetDouble(F_CARB_TEMP), CarbGallons(record),
                                           /*dme=*/true));
}

double QVTools::CarbCornSugarFunc(QData& record)
{
    return QVToolFrame::Finite(CornSugar(record));
}

// Returns false and leaves `text` alone when priming is needed. Otherwise it fills in the "none
// needed" words and returns whether the resource string was found.
bool QVTools::PrimingShownText(QData& record, wxString& text)
{
    if (PrimingNeeded(record.GetDouble(F_CARB_LEVEL), record.GetDouble(F_CARB_TEMP)))
        return false;
    return QGetResString(S_PRIMING_NONE_NEEDED, text);
}

// Dividing by the ratio gives the smaller weight that yields the same gas: 4.396 oz of corn sugar
// becomes 4 oz of table sugar.
double QVTools::CarbTableSugarFunc(QData& record)
{
    // Sucrose gives about 1.099 times the CO2 of the same weight of corn sugar.
    return QVToolFrame::Finite(CornSugar(record) / 1.099);
}

// ---- Weight to volume ---------------------------------------------------------------------------

void QVTools::InitWeightVolSchema(QDb& db)
{
    // Gross and tare start equal, so the net weight is 0 and the volume stays 0 until one of them
    // is changed.
    static const QVToolField fields[] = {
        {F_WV_GROSS, K::Input, U::Weight, 112},
        {F_WV_TARE, K::Input, U::Weight, 112},
        {F_WV_GRAVITY, K::Input, U::Gravity, 1},
        {F_WV_VOLUME, K::Calc, U::Volume, 0, &WeightVolFunc, QVToolFrame::RESULT},
    };
    if (QSchema* tool = QVToolFrame::NewTool(db, RT_TOOL_WEIGHT_VOLUME, L"ToolWtVol"))
    {
        QVToolFrame::DeclareFields(*tool, fields);
        QVToolFrame::RegisterTemplate(*tool, g_weightVolIds, &WeightVolSizerFunc, nullptr);
    }
}

VSizer* QVTools::WeightVolSizerFunc(wxWindow* parent, QData* record, int)
{
    return QVToolFrame::Groups(parent, record,
                               {{S_TG_WV_WEIGHTS, {F_WV_GROSS, F_WV_TARE, F_WV_GRAVITY}},
                                {S_TG_WV_RESULT, {F_WV_VOLUME}}});
}

double QVTools::WeightVolFunc(QData& record)
{
    const double net = record.GetDouble(F_WV_GROSS) - record.GetDouble(F_WV_TARE);
    // Written as a negated comparison so that a net weight that is not a number also ends here,
    // along with an empty or over-heavy tare.
    if (!(net > 0))
        return 0;
    // Kilograms divided by specific gravity give litres, with water at 1 kg per litre. A net 160
    // oz is about 4.536 kg; at 1.050 that is 4.32 litres, or about 146 fl oz.
    const double kg = QConvertWeight(net, QU_OZ, QU_KG);
    const double gravity = record.GetDouble(F_WV_GRAVITY);
    const double litres = gravity > 0 ? kg / gravity : kg;  // no density given: as water
    return QVToolFrame::Finite(QConvertVolume(litres, QU_L, QU_FL_OZ));
}
