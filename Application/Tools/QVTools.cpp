// The brewing tools' module: the order in which the tools are declared, their dialog templates and
// their choice lists. The tools themselves are in the companion files QVToolsConverters.cpp,
// QVToolsGravity.cpp, QVToolsVolumes.cpp, QVToolsWine.cpp, QVToolsPartiGyle.cpp,
// QVToolsWaterProfile.cpp and QVToolsYeastStarter.cpp.
#include "Tools/QVTools.h"

#include "QDb.h"
#include "QVResIds.h"
#include "Tables/QVMash.h"
#include "Tools/QVToolFrame.h"
#include "VDialogTemplate.h"
#include "VGlobals.h"
#include "VUnits.h"

#include <wx/arrstr.h>

#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
// Walks a table of initialisers over a database and holds what the tools share: the links to the
// document, one dialog template per tool id and one string array per choice list. Each shared
// object is a function-local static handed out by reference, so one instance serves all databases.
// An initialiser declares its record type on the given database and can reach its template through
// GetTemplate, as the refractometer does to add a command handler.
typedef void (*QVToolInit)(QDb&);

// The tools in their fixed order of declaration.
const QVToolInit TOOL_INITS[] = {
    &QVTools::InitTemperatureSchema, &QVTools::InitSGSchema,
    &QVTools::InitPressureSchema,    &QVTools::InitWeightSchema,
    &QVTools::InitVolumeSchema,      &QVTools::InitColorSchema,
    &QVTools::InitCarbSchema,        &QVTools::InitHopRateSchema,
    &QVTools::InitHydrometerSchema,  &QVTools::InitInfusionSchema,
    &QVTools::InitCarbonationSchema, &QVTools::InitWeightVolSchema,
    &QVTools::InitDilutionSchema,    &QVTools::InitBoilOffSchema,
    &QVTools::InitWineTool,          &QVTools::InitBacksweetenTool,
    &QVTools::InitMeadToolSchema,    &QVTools::InitGravityAdjSchema,
    &QVTools::InitWaterNeededSchema, &QVTools::InitHopAgeSchema,
    &QVTools::InitAttenuationSchema, &QVTools::InitRefractometerSchema,
    &QVTools::InitMashAdjustSchema,  &QVTools::InitMashPhSchema,
    &QVTools::InitDecoctionSchema,   &QVTools::InitWaterProfileSchema,
    &QVTools::InitHBSchema,          &QVTools::InitYeastStarter,
    &QVTools::InitPartiSchema,
};

// The string resources of each choice list, indexed by QVToolList.
const std::vector<int>& ChoiceIds(QVToolList list)
{
    // Rows follow the enumerators of QVToolList, and a position within a row is the value records
    // store. Refractometer is enumerator 8, so its row is the ninth, and S_RF_FINAL at index 1
    // must match FINAL = 1 in QVToolsAttenuation.cpp. Reordering entries changes the meaning of
    // stored records.
    static const std::vector<int> ids[] = {
        {S_INF_FIRST, S_INF_LATER},
        {S_DIL_WATER, S_DIL_WORT},
        {S_BT_HONEY, S_BT_MAPLE, S_BT_JUICE, S_BT_CORN_SUGAR, S_BT_TABLE_SUGAR, S_BT_OTHER},
        {S_MT_FERMAID_O, S_MT_FERMAID_K},
        {S_MT_NEED_LOW, S_MT_NEED_MEDIUM, S_MT_NEED_HIGH},
        {S_GA_DME, S_GA_LME},
        {S_WN_EXTRACT, S_WN_PARTIAL, S_WN_ALL_GRAIN},
        {S_HA_OPEN, S_HA_SEALED, S_HA_VACUUM},
        {S_RF_WORT, S_RF_FINAL, S_RF_ORIGINAL},
        {S_ACID_NONE, S_ACID_LACTIC, S_ACID_PHOSPHORIC, S_ACID_MALT},
        {S_EQUIP_ACID_SIMPLE, S_EQUIP_ACID_DISSOCIATION},
        {S_OPT_FORMULA_TINSETH, S_OPT_FORMULA_RAGER, S_OPT_FORMULA_GARETZ},
        {S_YS_ALE, S_YS_LAGER, S_YS_HYBRID, S_YS_WINE},
        {S_YS_LIQUID, S_YS_DRY, S_YS_SLURRY},
    };
    // Compares only the number of rows; keeping their order in step with the enum is up to whoever
    // edits either.
    static_assert(sizeof(ids) / sizeof(ids[0]) == size_t(QVToolList::Count),
                  "one row per choice list");
    // The index is not checked here, as GetChoiceList has already brought it into range.
    return ids[size_t(list)];
}
}  // namespace

QVToolLinks& QVTools::GetLinks()
{
    static QVToolLinks links;
    return links;
}

void QVTools::InitAllSchemas(QDb& db)
{
    for (QVToolInit init : TOOL_INITS)
        init(db);
}

VDialogTemplate& QVTools::GetTemplate(int toolId)
{
    // Map nodes stay put on insertion, so references returned earlier remain valid as further
    // tools are added.
    static std::map<int, VDialogTemplate> templates;
    auto it = templates.find(toolId);
    if (it == templates.end())
        it = templates
                 .emplace(std::piecewise_construct, std::forward_as_tuple(toolId),
                          std::forward_as_tuple(toolId))
                 .first;
    return it->second;
}

const wxArrayString& QVTools::GetChoiceList(QVToolList list)
{
    static wxArrayString lists[size_t(QVToolList::Count)];
    QV_ASSERT(list < QVToolList::Count, wxT("QVTools"));
    // If execution passes the assertion, Count or anything above it falls back to the first list,
    // keeping the index inside the array.
    if (list >= QVToolList::Count)
        list = QVToolList::Infusion;
    wxArrayString& choices = lists[size_t(list)];
    // Empty means not loaded yet; every row has at least two entries, so a filled list is not
    // loaded again.
    if (choices.IsEmpty())
    {
        for (int id : ChoiceIds(list))
        {
            wxString text;
            QGetResString(id, text);
            choices.Add(text);
        }
    }
    return choices;
}

double QVTools::ScaleWaterGrain(double ratio, wxString& label, int& precision)
{
    precision = int(QVToolFrame::Option(O_DEC_WATER_GRAIN, O_DEC_WATER_GRAIN_DEFAULT));
    const int unit = int(QVToolFrame::Option(O_UNIT_MASH_VOLUME, O_UNIT_MASH_VOLUME_DEFAULT));
    // The volume option alone decides, so gallons also give qt/lb.
    if (unit == QU_ML || unit == QU_L)
    {
        label = wxT("l/kg");
        return ratio * QVMash::LITRES_PER_KG;
    }
    label = wxT("qt/lb");
    // With 32 fl oz to the quart and 16 oz to the pound the ratio halves: 2.5 becomes 1.25 qt/lb.
    return ratio * QConvertVolume(1, QU_FL_OZ, QU_QT) / QConvertWeight(1, QU_OZ, QU_LB);
}
