// The brewing tools' test world: stores, a database with the tools and their records.
#include "ToolsTestWorld.h"

#include "QData.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tables/QVFormulaOptions.h"
#include "Tools/QVTools.h"
#include "VGlobals.h"

// Builds and takes down the surroundings each brewing-tool test runs in. The constructor installs
// the option store and the formulas' option reader program-wide before the tool schemas are
// declared; the destructor puts the earlier reader back and clears the store. Tool() notes the id
// of each record it makes, and the destructor frees them from that list.
const std::vector<int> TOOL_IDS = {
    RT_TOOL_TEMPERATURE, RT_TOOL_GRAVITY,        RT_TOOL_PRESSURE,     RT_TOOL_WEIGHT,
    RT_TOOL_VOLUME,      RT_TOOL_COLOR,          RT_TOOL_CARB_UNITS,   RT_TOOL_HOP_RATE,
    RT_TOOL_HYDROMETER,  RT_TOOL_INFUSION,       RT_TOOL_CARBONATION,  RT_TOOL_WEIGHT_VOLUME,
    RT_TOOL_DILUTION,    RT_TOOL_BOIL_OFF,       RT_TOOL_SULFITE,      RT_TOOL_BACKSWEETEN,
    RT_TOOL_MEAD,        RT_TOOL_GRAVITY_ADJUST, RT_TOOL_WATER_NEEDED, RT_TOOL_HOP_AGE,
    RT_TOOL_ATTENUATION, RT_TOOL_REFRACTOMETER,  RT_TOOL_MASH_ADJUST,  RT_TOOL_MASH_PH,
    RT_TOOL_DECOCTION,   RT_TOOL_WATER_PROFILE,  RT_TOOL_BITTERNESS,   RT_TOOL_YEAST_STARTER,
    RT_TOOL_PARTI_GYLE};

ToolsTest::ToolsTest()
{
    static bool resourcesLoaded = false;
    // The flag outlives a single test, so resources load once per process; after a failed load it
    // stays false and the next test tries again.
    if (!resourcesLoaded)
    {
        wxString folder;
        QGetResourceDir(folder);
        resourcesLoaded = QGetRes()->InitResources(folder);
    }
    QOpts::SetAppDataDir(m_data.Path() + wxT("/"));
    m_opts = new QOpts;
    EXPECT_TRUE(m_opts->LoadOpts());
    SetOpts(m_opts);
    m_formulaReader = FormulaOptionReader().Get();
    FormulaOptionReader().Set(&QVStoredFormulaOption);
    QVTools::InitAllSchemas(db);
}

ToolsTest::~ToolsTest()
{
    // The records go while the database, options and reader are all still in place.
    for (int id : m_records)
        QData(&db, id).Free();
    FormulaOptionReader().Set(m_formulaReader);
    SetOpts(nullptr);
    delete m_opts;
    QOpts::SetAppDataDir(wxEmptyString);
}

QData ToolsTest::Tool(int toolId)
{
    QSchema* type = db.GetSchema(toolId);
    EXPECT_NE(type, nullptr) << toolId;
    // EXPECT_NE records a failure but does not return, so this check keeps the null schema from
    // being dereferenced below.
    if (!type)
        return QData(&db, 0);
    QData record(db, *type);
    m_records.push_back(record.GetId());
    return record;
}

wxString ToolsTest::Shown(QData& record, int fieldId)
{
    wxString text;
    record.GetField(fieldId, text, 0);
    return text;
}
