// The unit converters: temperature, gravity, pressure, weight, volume, colour, carbonation level
// and hop rate. Each stores one base value in its native unit; every other unit of its kind is an
// alias of it fixed to that unit, so typing into any field converts and re-shows all the others.
#include "Tools/QVTools.h"

#include "QData.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tools/QVToolFrame.h"
#include "VGlobals.h"
#include "VUnits.h"

#include <vector>

namespace
{
// One more field of a converter, showing the base value in a fixed unit. DeclareConverter takes
// its label from the resource name of `id`, so a row holds no text for it.
struct QVConverterAlias
{
    int id;
    int unit;  // the fixed display unit
};

// One row holds what DeclareConverter needs to build a tool, apart from the template's field list
// and the layout, which are passed in separately. A unit added to `aliases` must therefore also be
// added to the matching g_...Ids list. The rows are filled by position, so the order of the
// members here is the order of the values in the table.
struct QVConverter
{
    int toolId;
    const wchar_t* name;
    int baseId;
    // The starting value of the base field, in `nativeUnit`: 70 in the temperature row means 70
    // degrees Fahrenheit.
    double def;
    int unitType;
    int nativeUnit;
    int display;  // 0: shown in the native unit; above 60 the option holding the unit
    std::vector<QVConverterAlias> aliases;
};

// The enumerators index the table in Converter() by position. A new converter must go in at the
// same place in both, or each tool after it gets its neighbour's row.
enum QVConverterIndex
{
    TEMPERATURE,
    GRAVITY,
    PRESSURE,
    WEIGHT,
    VOLUME,
    COLOR,
    CARBONATION,
    HOP_RATE
};

// The table is a function-local static: it is built on the first call and lives until the program
// ends, so the returned reference stays valid.
const QVConverter& Converter(QVConverterIndex index)
{
    static const QVConverter converters[] = {
        {RT_TOOL_TEMPERATURE,
         L"ToolTemperature",
         F_TT_F,
         70,
         QUT_TEMPERATURE,
         QU_F,
         0,
         {{F_TT_C, QU_C}, {F_TT_K, QU_K}}},
        {RT_TOOL_GRAVITY,
         L"ToolSpecGrav",
         F_TSG_SG,
         1.04,
         QUT_GRAVITY,
         QU_SG,
         0,
         {{F_TSG_PLATO, QU_PLATO}}},
        {RT_TOOL_PRESSURE,
         L"ToolPressure",
         F_TP_PSI,
         12,
         QUT_PRESSURE,
         QU_PSI,
         0,
         {{F_TP_KPA, QU_KPA}, {F_TP_BAR, QU_BAR}, {F_TP_ATM, QU_ATM}}},
        {RT_TOOL_WEIGHT,
         L"ToolWeight",
         F_TW_OZ,
         10,
         QUT_WEIGHT,
         QU_OZ,
         0,
         {{F_TW_LB, QU_LB}, {F_TW_G, QU_G}, {F_TW_KG, QU_KG}}},
        {RT_TOOL_VOLUME,
         L"ToolVol",
         F_TV_FL_OZ,
         32,
         QUT_VOLUME,
         QU_FL_OZ,
         0,
         {{F_TV_CUP, QU_CUP},
          {F_TV_12OZ, QU_12OZ},
          {F_TV_PT, QU_PT},
          {F_TV_22OZ, QU_22OZ},
          {F_TV_QT, QU_QT},
          {F_TV_GAL, QU_GAL},
          {F_TV_BARREL, QU_BARREL},
          {F_TV_ML, QU_ML},
          {F_TV_L, QU_L},
          {F_TV_KEG_5GAL, QU_KEG_5GAL},
          {F_TV_KEG_SIXTH, QU_KEG_SIXTH},
          {F_TV_KEG_QTR, QU_KEG_QTR},
          {F_TV_KEG_HALF, QU_KEG_HALF},
          {F_TV_TSP, QU_TSP},
          {F_TV_TBSP, QU_TBSP},
          {F_TV_375ML, QU_375ML},
          {F_TV_750ML, QU_750ML},
          {F_TV_IMP_OZ, QU_IMP_OZ},
          {F_TV_IMP_PT, QU_IMP_PT},
          {F_TV_IMP_QT, QU_IMP_QT},
          {F_TV_IMP_GAL, QU_IMP_GAL},
          {F_TV_IMP_BARREL, QU_IMP_BARREL}}},
        {RT_TOOL_COLOR,
         L"ToolColor",
         F_TC_LOV,
         30,
         QUT_COLOR,
         QU_LOV,
         0,
         {{F_TC_SRM, QU_SRM}, {F_TC_EBC, QU_EBC}}},
        {RT_TOOL_CARB_UNITS,
         L"ToolCarbUnits",
         F_TCU_VOLS,
         2,
         QUT_CARBONATION,
         QU_VOLS,
         O_UNIT_CARBONATION,
         {{F_TCU_GL, QU_CO2_GL}}},
        {RT_TOOL_HOP_RATE,
         L"HopRateUnits",
         F_THR_GL,
         4,
         QUT_HOP_RATE,
         QU_HOP_GL,
         QU_HOP_GL,
         {{F_THR_LB_BBL, QU_LB_BBL}, {F_THR_OZ_GAL, QU_OZ_GAL}}},
    };
    return converters[index];
}

// The fields each converter's template moves to and from its record.
const int g_temperatureIds[] = {F_TT_F, F_TT_C, F_TT_K, 0};
// Like the other lists here it ends with 0, which OneGroup needs to find the end. Its order is
// also the order in which the group gets its fields.
const int g_gravityIds[] = {F_TSG_SG, F_TSG_PLATO, 0};
const int g_pressureIds[] = {F_TP_PSI, F_TP_KPA, F_TP_BAR, F_TP_ATM, 0};
const int g_weightIds[] = {F_TW_OZ, F_TW_LB, F_TW_G, F_TW_KG, 0};
// The base and its 22 aliases. VolumeSizerFunc names its fields itself and doesn't read this list,
// so the order here has no effect on the columns.
const int g_volumeIds[] = {
    F_TV_FL_OZ,  F_TV_CUP,      F_TV_12OZ,       F_TV_PT,      F_TV_22OZ,     F_TV_QT,
    F_TV_GAL,    F_TV_BARREL,   F_TV_ML,         F_TV_L,       F_TV_IMP_OZ,   F_TV_IMP_PT,
    F_TV_IMP_QT, F_TV_IMP_GAL,  F_TV_IMP_BARREL, F_TV_TSP,     F_TV_TBSP,     F_TV_375ML,
    F_TV_750ML,  F_TV_KEG_5GAL, F_TV_KEG_SIXTH,  F_TV_KEG_QTR, F_TV_KEG_HALF, 0};
const int g_colorIds[] = {F_TC_SRM, F_TC_LOV, F_TC_EBC, 0};
const int g_carbonationIds[] = {F_TCU_VOLS, F_TCU_GL, 0};
const int g_hopRateIds[] = {F_THR_GL, F_THR_LB_BBL, F_THR_OZ_GAL, 0};

// Builds one converter from its table row: the stored base field first, then the aliases that
// refer to it by id, then the template. `fieldIds` and `sizer` must belong to the same converter
// as `index`; nothing here compares them.
void DeclareConverter(QDb& db, QVConverterIndex index, const int* fieldIds, VSizerFunc sizer)
{
    const QVConverter& c = Converter(index);
    QSchema* tool = QVToolFrame::NewTool(db, c.toolId, c.name);
    if (!tool)
        return;
    // This is the one value the converter declares as a number of its own; the loop below adds
    // just views of it.
    tool->AddDouble(c.baseId, c.def, 0);
    tool->SetUnits(c.baseId, c.unitType, c.nativeUnit, c.display, 0);
    for (const QVConverterAlias& alias : c.aliases)
    {
        // wc_str() points into `name`, which lives for a single pass of the loop.
        wxString name;
        QGetResName(alias.id, name);
        tool->AddAlias(alias.id, name.wc_str(), c.baseId, 0, alias.unit);
    }
    // No refresh function is given, as the fields differ only in unit and none has to be enabled,
    // hidden or filled in by code.
    QVToolFrame::RegisterTemplate(*tool, fieldIds, sizer, nullptr);
}

// The one group of a converter, titled `title`, holding its template's fields.
VSizer* OneGroup(wxWindow* parent, QData* record, int title, const int* fieldIds)
{
    // Copies the ids up to the closing 0, which is left out: the hop rate list of four entries
    // gives three fields.
    std::vector<int> fields;
    for (const int* id = fieldIds; *id; ++id)
        fields.push_back(*id);
    return QVToolFrame::Groups(parent, record, {{title, fields}});
}
}  // namespace

void QVTools::InitTemperatureSchema(QDb& db)
{
    DeclareConverter(db, TEMPERATURE, g_temperatureIds, &TemperatureSizerFunc);
}

void QVTools::InitSGSchema(QDb& db)
{
    DeclareConverter(db, GRAVITY, g_gravityIds, &SGSizerFunc);
}

void QVTools::InitPressureSchema(QDb& db)
{
    DeclareConverter(db, PRESSURE, g_pressureIds, &PressureSizerFunc);
}

void QVTools::InitWeightSchema(QDb& db)
{
    DeclareConverter(db, WEIGHT, g_weightIds, &WeightSizerFunc);
}

void QVTools::InitVolumeSchema(QDb& db)
{
    // A new volume unit needs three edits: an alias in the table, an entry in g_volumeIds and a
    // place in a column of VolumeSizerFunc.
    DeclareConverter(db, VOLUME, g_volumeIds, &VolumeSizerFunc);
}

void QVTools::InitColorSchema(QDb& db)
{
    DeclareConverter(db, COLOR, g_colorIds, &ColorSizerFunc);
}

void QVTools::InitCarbSchema(QDb& db)
{
    DeclareConverter(db, CARBONATION, g_carbonationIds, &CarbSizerFunc);
}

void QVTools::InitHopRateSchema(QDb& db)
{
    DeclareConverter(db, HOP_RATE, g_hopRateIds, &HopRateSizerFunc);
}

VSizer* QVTools::TemperatureSizerFunc(wxWindow* parent, QData* record, int)
{
    return OneGroup(parent, record, S_TG_TEMPERATURE, g_temperatureIds);
}

VSizer* QVTools::SGSizerFunc(wxWindow* parent, QData* record, int)
{
    return OneGroup(parent, record, S_TG_GRAVITY, g_gravityIds);
}

VSizer* QVTools::PressureSizerFunc(wxWindow* parent, QData* record, int)
{
    return OneGroup(parent, record, S_TG_PRESSURE, g_pressureIds);
}

VSizer* QVTools::WeightSizerFunc(wxWindow* parent, QData* record, int)
{
    return OneGroup(parent, record, S_TG_WEIGHT, g_weightIds);
}

VSizer* QVTools::ColorSizerFunc(wxWindow* parent, QData* record, int)
{
    // SRM first, the Lovibond base in the middle, EBC last.
    return OneGroup(parent, record, S_TG_COLOR, g_colorIds);
}

VSizer* QVTools::CarbSizerFunc(wxWindow* parent, QData* record, int)
{
    return OneGroup(parent, record, S_TG_CARBONATION, g_carbonationIds);
}

VSizer* QVTools::HopRateSizerFunc(wxWindow* parent, QData* record, int)
{
    return OneGroup(parent, record, S_TG_HOP_RATE, g_hopRateIds);
}

// The only converter not laid out by OneGroup, as 23 fields are too many for one group. The
// columns take 8, 7 and 8 of them, which together are the ids of g_volumeIds; an id put only in
// that list would belong to the template but have no place in this layout.
VSizer* QVTools::VolumeSizerFunc(wxWindow* parent, QData* record, int)
{
    // Three columns: US measures; metric above imperial; bottles above kegs.
    return QVToolFrame::Columns(
        {QVToolFrame::Column(parent, record,
                             {{S_TG_US,
                               {F_TV_TSP, F_TV_TBSP, F_TV_FL_OZ, F_TV_CUP, F_TV_PT, F_TV_QT,
                                F_TV_GAL, F_TV_BARREL}}}),
         QVToolFrame::Column(
             parent, record,
             {{S_TG_METRIC, {F_TV_ML, F_TV_L}},
              {S_TG_IMPERIAL,
               {F_TV_IMP_OZ, F_TV_IMP_PT, F_TV_IMP_QT, F_TV_IMP_GAL, F_TV_IMP_BARREL}}}),
         QVToolFrame::Column(
             parent, record,
             {{S_TG_BOTTLES, {F_TV_12OZ, F_TV_22OZ, F_TV_375ML, F_TV_750ML}},
              {S_TG_KEGS, {F_TV_KEG_5GAL, F_TV_KEG_SIXTH, F_TV_KEG_QTR, F_TV_KEG_HALF}}})});
}
