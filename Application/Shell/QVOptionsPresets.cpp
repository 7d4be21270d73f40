// The unit presets of the options and first-run dialogs: the display units of metric, US and
// imperial brewing, with the amounts new hops and grain start at and the hop price switch. The
// units of starters, the further volume, dry yeast, calories and hop rates and the decimals stay
// as the brewer set them; the amount steps keep their amounts in the new units.
#include "QData.h"
#include "QVResIds.h"
#include "Shell/QVOptions.h"
#include "VPanel.h"
#include "VUnits.h"

#include <map>

namespace
{
enum PresetColumn
{
    METRIC,
    US,
    IMPERIAL,
    NONE
};

PresetColumn ColumnOf(int commandId)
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
        return NONE;
    }
}

// The unit a preset gives each field; 0 leaves the field alone. Every quantity a brewer reads in
// the units of one system is here, so that a starter's volume, its malt extract and the yeast
// come in one system.
struct PresetRow
{
    int field;
    int unit[3];  // metric, US, imperial
};
const PresetRow PresetRows[] = {
    {F_OPT_UNIT_VOLUME, {QU_L, QU_GAL, QU_IMP_GAL}},
    {F_OPT_UNIT_WEIGHT, {QU_KG, QU_LB, QU_LB}},
    {F_OPT_UNIT_SMALL_WEIGHT, {QU_G, QU_OZ, QU_OZ}},
    {F_OPT_UNIT_SMALL_VOLUME, {QU_ML, QU_FL_OZ, QU_IMP_OZ}},
    {F_OPT_UNIT_STARTER, {QU_L, QU_QT, QU_IMP_QT}},
    {F_OPT_UNIT_YEAST_WEIGHT, {QU_G, QU_OZ, QU_OZ}},
    {F_OPT_UNIT_HOP_RATE, {QU_HOP_GL, QU_OZ_GAL, 0}},
    {F_OPT_UNIT_CALORIES, {QU_KCAL_500ML, QU_KCAL_12OZ, 0}},
    {F_OPT_UNIT_MASH_VOLUME, {QU_L, QU_QT, QU_IMP_QT}},
    {F_OPT_UNIT_TEMPERATURE, {QU_C, QU_F, QU_F}},
    {F_OPT_UNIT_PRESSURE, {QU_KPA, QU_PSI, QU_PSI}},
    {F_OPT_UNIT_GRAVITY, {QU_SG, QU_SG, QU_SG}},
    {F_OPT_UNIT_COLOR, {QU_EBC, QU_SRM, QU_SRM}},
    {F_OPT_UNIT_LENGTH, {QU_M, QU_FT, 0}},
    {F_OPT_UNIT_REFRACT, {QU_BRIX, QU_BRIX, QU_BRIX}},
    {F_OPT_UNIT_CARBONATION, {QU_CO2_GL, QU_VOLS, QU_VOLS}},
    {F_OPT_UNIT_WATER_GRAIN, {QU_L_KG, 0, QU_QT_LB}},
};

// New hops (in the hop unit) and new grain (in the grain unit), and the hop price switch.
struct PresetAmounts
{
    double hop, grain;
    int pricePerUnit;
};
const PresetAmounts Amounts[3] = {{10, 0.5, 1}, {1, 1, 0}, {1, 1, 0}};

// The unit each unit list's amounts are written in, by unit-list field.
std::map<int, int> g_amountUnits;

void ApplyPreset(QData& record, PresetColumn column)
{
    for (const PresetRow& row : PresetRows)
        if (row.unit[column])
            QVOptions::SetUnits(record, row.field, row.unit[column]);
    QVOptions::ConvertAmounts(record);
    record.SetDouble(F_OPT_NEW_HOP_AMOUNT, Amounts[column].hop);
    record.SetDouble(F_OPT_NEW_GRAIN_AMOUNT, Amounts[column].grain);
    record.SetInt(F_OPT_HOP_PRICE_UNIT, Amounts[column].pricePerUnit);
}
}  // namespace

bool QVOptions::OnSetUnits(int commandId, wxWindow& page, QData& record)
{
    const PresetColumn column = ColumnOf(commandId);
    if (column != NONE)
        ApplyPreset(record, column);
    if (commandId == B_OPT_STARTUP_METRIC || commandId == B_OPT_STARTUP_US)
        RefreshStartup(&page, &record, commandId);
    // The panel has stored its controls before calling: showing the record loses nothing.
    if (VPanel* panel = dynamic_cast<VPanel*>(&page))
        panel->UpdateData(/*save=*/false);
    return true;
}

void QVOptions::NoteAmountUnits(QData& record)
{
    g_amountUnits.clear();
    for (const QVOptionPair* pair = GetPairs(); pair->field; ++pair)
        if (pair->kind == QVOptionPair::UNITS && !AmountsShownIn(pair->field).empty())
            g_amountUnits[pair->field] = UnitShown(record, pair->field);
}

void QVOptions::ConvertAmounts(QData& record)
{
    for (auto& [field, unit] : g_amountUnits)
    {
        const int shown = UnitShown(record, field);
        if (shown == unit || shown == 0 || unit == 0)
        {
            unit = shown;
            continue;
        }
        for (int amount : AmountsShownIn(field))
            record.SetDouble(amount, QConvertUnits(record.GetDouble(amount), unit, shown));
        unit = shown;
    }
}

void QVOptions::RefreshUnitOpts(wxWindow* page, QData* record, int fieldId)
{
    if (!record || g_amountUnits.count(fieldId) == 0)
        return;
    ConvertAmounts(*record);
    if (page)
        for (int amount : AmountsShownIn(fieldId))
            record->PutDlgField(page, amount);
}
