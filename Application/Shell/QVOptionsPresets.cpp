// The unit presets of the options and first-run dialogs: metric, US and imperial display units
// with the amounts new hops and grain get. Decimals, amount steps and the units of starters,
// the further volume, dry yeast, calories and hop rates are left as the brewer set them.
#include "Shell/QVOptions.h"

#include "QData.h"
#include "QVResIds.h"
#include "VPanel.h"
#include "VUnits.h"

namespace
{
// The unit of one field under each preset; 0 leaves the field as it is.
struct PresetUnit
{
    int field;
    int metric, us, imperial;
};
const PresetUnit PresetUnits[] = {
    {F_OPT_UNIT_VOLUME, QU_L, QU_GAL, QU_IMP_GAL},
    {F_OPT_UNIT_WEIGHT, QU_KG, QU_LB, QU_LB},
    {F_OPT_UNIT_SMALL_WEIGHT, QU_G, QU_OZ, QU_OZ},
    {F_OPT_UNIT_SMALL_VOLUME, QU_ML, QU_ML, QU_ML},
    {F_OPT_UNIT_MASH_VOLUME, QU_L, QU_QT, QU_IMP_QT},
    {F_OPT_UNIT_TEMPERATURE, QU_C, QU_F, QU_F},
    {F_OPT_UNIT_PRESSURE, QU_KPA, QU_PSI, QU_PSI},
    {F_OPT_UNIT_GRAVITY, QU_SG, QU_SG, QU_SG},
    {F_OPT_UNIT_COLOR, QU_EBC, QU_SRM, QU_SRM},
    {F_OPT_UNIT_LENGTH, QU_M, QU_FT, 0},
    {F_OPT_UNIT_REFRACT, QU_BRIX, QU_BRIX, QU_BRIX},
    {F_OPT_UNIT_CARBONATION, QU_CO2_GL, QU_VOLS, QU_VOLS},
    {F_OPT_UNIT_WATER_GRAIN, QU_L_KG, 0, QU_QT_LB},
};

// The rest of a preset: new hops in the hop unit, new grain in the grain unit, and whether hop
// prices are per the price unit option.
struct PresetAmounts
{
    double newHop, newGrain;
    int hopPriceUnit;
};
constexpr PresetAmounts MetricAmounts{10, 0.5, 1};
constexpr PresetAmounts PoundAmounts{1, 1, 0};

enum Preset
{
    NO_PRESET,
    METRIC,
    US,
    IMPERIAL
};

Preset PresetOf(int commandId)
{
    switch (commandId)
    {
    case B_OPT_METRIC:
    case B_OPT_STARTUP_METRIC:
        return METRIC;
    case B_OPT_US:
    case B_OPT_STARTUP_US:
        return US;
    case B_OPT_IMPERIAL:
        return IMPERIAL;
    default:
        return NO_PRESET;
    }
}

void ApplyPreset(QData& record, Preset preset)
{
    for (const PresetUnit& u : PresetUnits)
    {
        const int unit = preset == METRIC ? u.metric : preset == US ? u.us : u.imperial;
        if (unit)
            QVOptions::SetUnits(record, u.field, unit);
    }
    const PresetAmounts& amounts = preset == METRIC ? MetricAmounts : PoundAmounts;
    record.SetDouble(F_OPT_NEW_HOP_AMOUNT, amounts.newHop);
    record.SetDouble(F_OPT_NEW_GRAIN_AMOUNT, amounts.newGrain);
    record.SetInt(F_OPT_HOP_PRICE_UNIT, amounts.hopPriceUnit);
}
}  // namespace

bool QVOptions::OnSetUnits(int commandId, wxWindow& page, QData& record)
{
    VPanel* panel = dynamic_cast<VPanel*>(&page);
    // Texts typed on the page reach the record only when it is saved: they would be lost when the
    // page shows the record again.
    if (panel)
        panel->UpdateData(true);
    const Preset preset = PresetOf(commandId);
    if (preset != NO_PRESET)
        ApplyPreset(record, preset);
    // Showing the record again also runs the page's refresh (the first-run dialog's toggles).
    if (panel)
        panel->UpdateData(false);
    return true;
}
