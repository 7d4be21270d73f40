// The tools of wine, cider and mead makers: the sulfite and sorbate doses of a wine, the sweetener
// that brings a finished batch to a target gravity, and the yeast, rehydration nutrient and
// staggered nutrient additions of a mead.
#include "Tools/QVTools.h"

#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "Tools/QVToolFrame.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VSizer.h"
#include "VSizerFactory.h"
#include "VUnits.h"

#include <cmath>
#include <vector>

namespace
{
typedef QVToolKind K;
typedef QVToolUnits U;

// Each id list ends in 0 and names every field its tool declares. A field added to a tool's table
// belongs in its list too.
const int g_sulfiteIds[] = {F_WS_PH,      F_WS_VOLUME,      F_WS_PRESENT, F_WS_WANTED,
                            F_WS_SULFITE, F_WS_RECOMMENDED, F_WS_SORBATE, 0};
const int g_backsweetenIds[] = {F_BT_VOLUME, F_BT_PRESENT,   F_BT_TARGET,   F_BT_AGENT,
                                F_BT_SUGAR,  F_BT_AGENT_VOL, F_BT_AGENT_WT, 0};
// Besides the table's rows, this list holds the two instruction texts that InitMeadToolSchema
// declares through AddTextAnswers.
const int g_meadIds[] = {
    F_MT_METHOD,       F_MT_YEAST_NEEDED,  F_MT_YEAST,   F_MT_GOFERM,  F_MT_OG,        F_MT_VOLUME,
    F_MT_YEAST_FACTOR, F_MT_HYDRATE_WATER, F_MT_TOTAL_O, F_MT_TOTAL_K, F_MT_EACH_O,    F_MT_EACH_K,
    F_MT_HYDRATE_TEXT, F_MT_NUTRIENT_TEXT, F_MT_DOSE,    F_MT_YAN,     F_MT_YAN_EQUIV, 0};

// Sweeteners measured by weight only, and by volume only.
enum QVBackAgent
{
    // These values are positions in the sweetener list and also indexes into the table of
    // BackAgentBrix, so the three must keep the same order. Positions 0 and 1 need no name here
    // because they get both result fields.
    AGENT_JUICE = 2,
    AGENT_CORN_SUGAR = 3,
    AGENT_TABLE_SUGAR = 4
};

double WineGallons(QData& record)
{
    // The volume is held in US fluid ounces, 128 to the gallon: the starting 640 is 5 gallons.
    return record.GetDouble(F_WS_VOLUME) / 128;
}

// The specific gravity of the sweetener.
double AgentGravity(QData& record)
{
    return QConvertUnits(record.GetDouble(F_BT_SUGAR), QU_BRIX, QU_SG);
}

double MeadLitres(QData& record)
{
    return QConvertVolume(record.GetDouble(F_MT_VOLUME), QU_FL_OZ, QU_L);
}

bool IsFermaidK(QData& record)
{
    // Any value other than 0 counts as Fermaid K, so a third method in the list would be treated
    // as K throughout the tool.
    return record.GetInt(F_MT_METHOD) != 0;
}

// Millilitres of rehydration water for the dry yeast used.
double HydrateMl(QData& record)
{
    // The option is millilitres per gram of yeast. The amount comes from the yeast the user
    // entered, not from the amount MeadYeastGrams calculates.
    return QVToolFrame::Option(O_REHYDRATE_WATER, O_REHYDRATE_WATER_DEFAULT) *
           record.GetDouble(F_MT_YEAST);
}

// The nutrient dose of the method that `divisor` stands for (50 Fermaid O, 100 Fermaid K): ten
// grams per degree Plato and 100 gallons, times the share of the dose and the yeast's need.
double NutrientTotal(QData& record, double divisor)
{
    int need = record.GetInt(F_MT_YEAST_FACTOR);
    // Yeast need 1 gives 0.9 and 2 gives 1.25; 0, the starting choice, and anything else give
    // 0.75. With 21.6 degrees Plato, a 100 percent dose, need 0, 640 fl oz and divisor 50, the
    // total is 21.6 x 10 x 1 x 0.75 x 5 / 50 = 16.2 grams. Divisor 100 halves that to 8.1.
    const double factor = need == 1 ? 0.9 : need == 2 ? 1.25 : 0.75;
    return ToPlato(record.GetDouble(F_MT_OG)) * 10 * (record.GetDouble(F_MT_DOSE) / 100) * factor *
           (record.GetDouble(F_MT_VOLUME) / 128) / divisor;
}

// The grams of nutrient of the chosen method, in total.
double MethodTotal(QData& record)
{
    // The total of the method not chosen is 0, so the test here has to agree with the ones inside
    // the two functions.
    return IsFermaidK(record) ? QVTools::MeadTotFermK(record) : QVTools::MeadTotFermO(record);
}

// The format text of the resources that the mead tool fills with numbers; false when missing.
bool MeadFormat(int id, wxString& format)
{
    return QGetResString(id, format) && !format.empty();
}
}  // namespace

// ---- Wine sulfite -------------------------------------------------------------------------------

void QVTools::InitWineTool(QDb& db)
{
    // A row gives the field, its kind, its units and its starting value; calculated rows add the
    // function that works out the answer, and optional flags.
    static const QVToolField fields[] = {
        {F_WS_VOLUME, K::Input, U::Volume, 640},
        {F_WS_PH, K::Input, U::Decimals1, 3.4},
        {F_WS_PRESENT, K::Input, U::Decimals1, 0},
        {F_WS_WANTED, K::Input, U::Decimals1, 30},
        {F_WS_SULFITE, K::Calc, U::Decimals1, 0, &WineSulfiteNeeded, QVToolFrame::RESULT},
        {F_WS_SORBATE, K::Calc, U::Decimals1, 0, &WineSorbateNeeded},
        {F_WS_RECOMMENDED, K::Calc, U::Decimals1, 0, &WineSulfiteRecommended, QVToolFrame::RESULT},
    };
    if (QSchema* tool = QVToolFrame::NewTool(db, RT_TOOL_SULFITE, L"ToolSulfite"))
    {
        QVToolFrame::DeclareFields(*tool, fields);
        tool->SetShownTextFunc(F_WS_SULFITE, &SulfiteShownText);
        // Wide enough for the words it shows when the wine needs no sulfite.
        tool->SetFieldCtrlSize(F_WS_SULFITE, QVTableFrame::CharCells(12));
        // No refresh function is needed, since the layout of this tool is the same for every
        // input.
        QVToolFrame::RegisterTemplate(*tool, g_sulfiteIds, &WineToolSizerFunc, nullptr);
    }
}

VSizer* QVTools::WineToolSizerFunc(wxWindow* parent, QData* record, int)
{
    return QVToolFrame::Groups(
        parent, record,
        {{S_TG_WS_WINE, {F_WS_VOLUME, F_WS_PH, F_WS_RECOMMENDED}},
         {S_TG_WS_SULFITE, {F_WS_PRESENT, F_WS_WANTED, F_WS_SULFITE, F_WS_SORBATE}}});
}

double QVTools::WineSulfiteRecommended(QData& record)
{
    // The free SO2 that holds 0.8 ppm as molecular SO2 at the wine's pH.
    return QVToolFrame::Finite(exp(2.21828 * record.GetDouble(F_WS_PH) - 4.27809));
}

double QVTools::WineSulfiteNeeded(QData& record)
{
    // The wanted level goes before the present one; swapping them would turn the sign of the
    // difference around.
    return QVToolFrame::Finite(MetabisulfiteGrams(
        WineGallons(record), record.GetDouble(F_WS_WANTED), record.GetDouble(F_WS_PRESENT)));
}

bool QVTools::SulfiteShownText(QData& record, wxString& text)
{
    // False leaves the text untouched while sulfite is still to be added. When the present level
    // equals the wanted one, the words are used, as they are when it is above.
    if (record.GetDouble(F_WS_PRESENT) < record.GetDouble(F_WS_WANTED))
        return false;
    return QGetResString(S_SULFITE_NONE_NEEDED, text);
}

double QVTools::WineSorbateNeeded(QData& record)
{
    // The dose depends on volume alone, not on pH or sulfite: 5 gallons give 6.25.
    return QVToolFrame::Finite(1.25 * WineGallons(record));
}

// ---- Back-sweetening ----------------------------------------------------------------------------

void QVTools::InitBacksweetenTool(QDb& db)
{
    // The starting 82.5 Brix equals the BackAgentBrix value of sweetener 0, the starting choice.
    // RefreshBacksweeten runs its update only on a change of sweetener, so the two numbers should
    // be kept equal.
    static const QVToolField fields[] = {
        {F_BT_VOLUME, K::Input, U::Volume, 640},
        {F_BT_PRESENT, K::Input, U::Gravity, 1.015},
        {F_BT_TARGET, K::Input, U::Gravity, 1.025},
        {F_BT_SUGAR, K::Input, U::Brix, 82.5},
        {F_BT_AGENT, K::List, U::Plain, 0, nullptr, 0, L"F_BT_AGENT", QVToolList::BackAgents},
        {F_BT_AGENT_VOL, K::Calc, U::Volume, 0, &BackAgentVol, QVToolFrame::RESULT, L"AgentVol"},
        {F_BT_AGENT_WT, K::Calc, U::Weight, 0, &BackAgentWeight, QVToolFrame::RESULT, L"AgentWt"},
    };
    if (QSchema* tool = QVToolFrame::NewTool(db, RT_TOOL_BACKSWEETEN, L"ToolBacksweet"))
    {
        QVToolFrame::DeclareFields(*tool, fields);
        QVToolFrame::RegisterTemplate(*tool, g_backsweetenIds, &BacksweetenSizerFunc,
                                      &RefreshBacksweeten);
    }
}

VSizer* QVTools::BacksweetenSizerFunc(wxWindow* parent, QData* record, int)
{
    // Without a valid record the agent is taken as 0, which shows both the volume and the weight.
    const int agent = record && record->IsValid() ? record->GetInt(F_BT_AGENT) : 0;
    std::vector<int> result;
    // The two sugars are shown by weight only and juice by weight never, so at least one result
    // field is always present.
    if (agent != AGENT_CORN_SUGAR && agent != AGENT_TABLE_SUGAR)
        result.push_back(F_BT_AGENT_VOL);
    if (agent != AGENT_JUICE)
        result.push_back(F_BT_AGENT_WT);
    return QVToolFrame::Groups(parent, record,
                               {{S_TG_BT_BATCH, {F_BT_VOLUME, F_BT_PRESENT}},
                                {S_TG_BT_AGENT, {F_BT_TARGET, F_BT_AGENT, F_BT_SUGAR}},
                                {S_TG_BT_RESULT, result}});
}

double QVTools::BackAgentBrix(int agent)
{
    // Honey, maple syrup, fruit juice, corn sugar, table sugar; anything else as juice.
    static const double brix[] = {82.5, 70, 15, 75, 98};
    // The range test keeps an unexpected list value from reading outside the table. The bound 5
    // must follow the number of entries.
    return agent >= 0 && agent < 5 ? brix[agent] : 15;
}

void QVTools::RefreshBacksweeten(wxWindow* panel, QData* record, int changedFieldId)
{
    if (!record || !record->IsValid() || changedFieldId != F_BT_AGENT)
        return;
    // Choosing a sweetener replaces a sugar content typed by hand; changes to other fields leave
    // it alone. The record is set first, because PutDlgField is given no value of its own. The new
    // layout is needed because BacksweetenSizerFunc picks the result fields by sweetener.
    record->SetDouble(F_BT_SUGAR, BackAgentBrix(record->GetInt(F_BT_AGENT)));
    record->PutDlgField(panel, F_BT_SUGAR);
    QVToolFrame::Relayout(panel);
}

double QVTools::BackAgentVol(QData& record)
{
    const double agent = AgentGravity(record);
    const double target = record.GetDouble(F_BT_TARGET);
    if (target == agent)
        return 0;  // the sweetener itself is at the target: no amount of it reaches it
    // Gravity points balance: batch x (target - present) = agent x (agent gravity - target).
    const double litres = QConvertVolume(record.GetDouble(F_BT_VOLUME), QU_FL_OZ, QU_L);
    // Numerator and divisor are both the negatives of the terms in the balance, so their signs
    // cancel. For 640 fl oz going from 1.015 to 1.025 with a sweetener of gravity 1.425, this is
    // -0.010 x 18.93 / -0.400, about 0.473 litres or 16 fl oz.
    const double agentLitres =
        (record.GetDouble(F_BT_PRESENT) - target) * litres / (target - agent);
    return QVToolFrame::Finite(QConvertVolume(agentLitres, QU_L, QU_FL_OZ));
}

double QVTools::BackAgentWeight(QData& record)
{
    // Specific gravity serves as kilograms per litre: 0.473 litres at 1.425 is about 0.674 kg, or
    // 23.8 oz. A volume of 0 gives a weight of 0.
    const double litres = QConvertVolume(BackAgentVol(record), QU_FL_OZ, QU_L);
    return QVToolFrame::Finite(QConvertWeight(litres * AgentGravity(record), QU_KG, QU_OZ));
}

// ---- Mead nutrients -----------------------------------------------------------------------------

void QVTools::InitMeadToolSchema(QDb& db)
{
    // F_MT_YEAST_NEEDED is only a suggestion shown beside the input F_MT_YEAST. The rehydration
    // answers use the input, so they do not move when gravity or volume changes.
    static const QVToolField fields[] = {
        {F_MT_OG, K::Input, U::Gravity, 1.09},
        {F_MT_VOLUME, K::Input, U::Volume, 640},
        {F_MT_METHOD, K::List, U::Plain, 0, nullptr, 0, L"F_MT_METHOD", QVToolList::MeadCalcs},
        {F_MT_YEAST_FACTOR, K::List, U::Plain, 0, nullptr, 0, L"F_MT_YEAST_FACTOR",
         QVToolList::YeastFactors},
        {F_MT_YEAST, K::Input, U::Grams1, 5},
        {F_MT_YEAST_NEEDED, K::Calc, U::Grams1, 0, &MeadYeastGrams},
        {F_MT_GOFERM, K::Calc, U::Grams1, 0, &MeadGoferm},
        {F_MT_HYDRATE_WATER, K::Calc, U::SmallVolume, 0, &MeadHydrate, QFMT_CONV_UNITS},
        {F_MT_TOTAL_O, K::Calc, U::Grams1, 0, &MeadTotFermO, QVToolFrame::RESULT},
        {F_MT_TOTAL_K, K::Calc, U::Grams1, 0, &MeadTotFermK, QVToolFrame::RESULT},
        {F_MT_EACH_K, K::Calc, U::Grams1, 0, &MeadFermK, QVToolFrame::RESULT},
        {F_MT_EACH_O, K::Calc, U::Grams1, 0, &MeadFermO, QVToolFrame::RESULT},
        {F_MT_DOSE, K::Input, U::Percent, 100},
        {F_MT_YAN, K::Calc, U::Decimals1, 0, &MeadYANAdded},
        {F_MT_YAN_EQUIV, K::Calc, U::Decimals1, 0, &MeadYANEquivalent},
    };
    QSchema* tool = QVToolFrame::NewTool(db, RT_TOOL_MEAD, L"ToolMead");
    if (!tool)
        return;
    QVToolFrame::DeclareFields(*tool, fields);
    // The two instructions read as one wide line each.
    QVToolFrame::AddTextAnswers(
        *tool, {{F_MT_HYDRATE_TEXT, &MeadHydrate1}, {F_MT_NUTRIENT_TEXT, &MeadNutrients}}, 90);
    QVToolFrame::RegisterTemplate(*tool, g_meadIds, &MeadToolSizerFunc, &RefreshMeadTool);
}

VSizer* QVTools::MeadToolSizerFunc(wxWindow* parent, QData* record, int)
{
    VSizer* box = QVToolFrame::Groups(parent, record,
                                      {{S_TG_MT_MUST,
                                        {F_MT_METHOD, F_MT_OG, F_MT_DOSE, F_MT_VOLUME,
                                         F_MT_YEAST_NEEDED, F_MT_YEAST, F_MT_YEAST_FACTOR}}});
    // The remaining groups are added to this box, so there is nothing to build without it.
    if (!box)
        return nullptr;
    VSizerFactory factory(parent, *record);
    box->Add(factory.GetTextGroup({S_MT_NOTE_1, S_MT_NOTE_2, S_MT_NOTE_3}, S_TG_MT_NOTE), 0, true,
             4);
    box->Add(
        factory.GetLabeledGroup(S_TG_MT_HYDRATE, {F_MT_GOFERM, F_MT_HYDRATE_WATER}, nullptr, false),
        0, true, 4);
    box->Add(factory.GetLabeledGroup(0, {F_MT_HYDRATE_TEXT}, nullptr, false), 0, true, 4);
    // Only the chosen method's total and single addition are shown; the other pair would read 0.
    const std::vector<int> nutrients =
        IsFermaidK(*record) ? std::vector<int>{F_MT_TOTAL_K, F_MT_EACH_K, F_MT_YAN, F_MT_YAN_EQUIV}
                            : std::vector<int>{F_MT_TOTAL_O, F_MT_EACH_O, F_MT_YAN, F_MT_YAN_EQUIV};
    box->Add(factory.GetLabeledGroup(S_TG_MT_NUTRIENT, nutrients, nullptr, false), 0, true, 4);
    return box;
}

void QVTools::RefreshMeadTool(wxWindow* panel, QData* record, int changedFieldId)
{
    // The method decides which nutrient fields MeadToolSizerFunc places, so a change needs a new
    // layout. Other inputs change only the numbers.
    if (record && record->IsValid() && changedFieldId == F_MT_METHOD)
        QVToolFrame::Relayout(panel);
}

double QVTools::MeadYeastGrams(QData& record)
{
    // The pitch rate depends on the original gravity and is applied per litre, hence the volume in
    // litres rather than gallons.
    return QVToolFrame::Finite(MeadPitchRate(record.GetDouble(F_MT_OG)) * MeadLitres(record));
}

double QVTools::MeadGoferm(QData& record)
{
    // The nutrient follows the water: the option is grams per millilitre, so doubling the yeast
    // doubles both.
    return QVToolFrame::Finite(
        HydrateMl(record) *
        QVToolFrame::Option(O_REHYDRATE_NUTRIENT, O_REHYDRATE_NUTRIENT_DEFAULT));
}

double QVTools::MeadHydrate(QData& record)
{
    // This field holds fluid ounces, while the instruction text of MeadHydrate1 states the same
    // water in millilitres.
    return QVToolFrame::Finite(QConvertVolume(HydrateMl(record), QU_ML, QU_FL_OZ));
}

double QVTools::MeadTotFermO(QData& record)
{
    // Returning 0 under the other method keeps the two totals exclusive, and MeadFermO inherits
    // that 0.
    return IsFermaidK(record) ? 0 : QVToolFrame::Finite(NutrientTotal(record, 50));
}

double QVTools::MeadTotFermK(QData& record)
{
    return IsFermaidK(record) ? QVToolFrame::Finite(NutrientTotal(record, 100)) : 0;
}

double QVTools::MeadFermK(QData& record)
{
    return MeadTotFermK(record) / 4;  // four staggered additions
}

double QVTools::MeadFermO(QData& record)
{
    return MeadTotFermO(record) / 4;
}

double QVTools::MeadYANAdded(QData& record)
{
    // The whole total is passed, not a single addition, so the figure covers all four.
    return QVToolFrame::Finite(
        YAN(record.GetInt(F_MT_METHOD), MethodTotal(record), MeadLitres(record)));
}

double QVTools::MeadYANEquivalent(QData& record)
{
    return QVToolFrame::Finite(
        YANEquivalent(record.GetInt(F_MT_METHOD), MethodTotal(record), MeadLitres(record)));
}

void QVTools::MeadHydrate1(QData& record, wxString& out)
{
    // The format takes the grams of rehydration nutrient, then the millilitres of water.
    wxString format;
    // Clearing first leaves the text empty, not stale, when the format is missing.
    out.clear();
    if (MeadFormat(S_MT_HYDRATE_FMT, format))
        out = wxString::Format(format, QFormatDouble(MeadGoferm(record), 1),
                               QFormatDouble(QVToolFrame::Finite(HydrateMl(record)), 0));
}

void QVTools::MeadNutrients(QData& record, wxString& out)
{
    // The format takes the grams of each addition.
    wxString format;
    out.clear();
    if (MeadFormat(S_MT_NUTRIENT_FMT, format))
        out = wxString::Format(
            format, QFormatDouble(IsFermaidK(record) ? MeadFermK(record) : MeadFermO(record), 1));
}
