// The aging table: the declaration of record type "Age" with its stage types, aliases and forms,
// the import hook that gives older data its end temperatures, the temperature curve of a
// schedule, the tooltip and the HTML card.
#include "Tables/QVAge.h"

#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VDialogTemplate.h"
#include "VGlobals.h"
#include "VGraph.h"
#include "VUnits.h"

namespace
{
// The module's globals, shared by every database that declares the type.
QVCodeList AgeTypes({S_AGE_TYPE_SINGLE, S_AGE_TYPE_TWO, S_AGE_TYPE_THREE, S_AGE_TYPE_FOUR}, {});

// A list closed by 0, given to both the edit form and the chooser. It holds two fields that
// AgeUserFieldIds leaves out: the end-temperature flag and the tip text.
const int AgeFieldIds[] = {F_AG_NAME,           F_AG_TYPE,
                           F_AG_PRIMARY_DAYS,   F_AG_PRIMARY_TEMP,
                           F_AG_SECONDARY_DAYS, F_AG_SECONDARY_TEMP,
                           F_AG_TERTIARY_DAYS,  F_AG_TERTIARY_TEMP,
                           F_AG_AGE_DAYS,       F_AG_AGE_TEMP,
                           F_AG_AGE_END,        F_AG_PRIMARY_END,
                           F_AG_SECONDARY_END,  F_AG_TERTIARY_END,
                           F_AG_END_TEMPS_SET,  F_TIP_TEXT,
                           F_AG_NOTES,          F_AG_FOURTH_DAYS,
                           F_AG_FOURTH_TEMP,    F_AG_FOURTH_END,
                           F_AG_STATUS,         0};
// The end-temperature flag is missing here because the hooks and the edit form set it, and the tip
// text because TipFunc makes it. A new field that the user edits belongs in this list and in
// AgeFieldIds.
const int AgeUserFieldIds[] = {
    F_AG_NAME,           F_AG_TYPE,           F_AG_PRIMARY_DAYS,  F_AG_PRIMARY_TEMP,
    F_AG_SECONDARY_DAYS, F_AG_SECONDARY_TEMP, F_AG_TERTIARY_DAYS, F_AG_TERTIARY_TEMP,
    F_AG_AGE_DAYS,       F_AG_AGE_TEMP,       F_AG_AGE_END,       F_AG_PRIMARY_END,
    F_AG_SECONDARY_END,  F_AG_TERTIARY_END,   F_AG_NOTES,         F_AG_FOURTH_DAYS,
    F_AG_FOURTH_TEMP,    F_AG_FOURTH_END,     F_AG_STATUS,        0};
// Fields are paired with ScoreAgeWeights by position, so the order matters. Notes and status carry
// no weight and are left out.
const int ScoreAgeFieldIds[] = {F_AG_NAME,          F_AG_TYPE,           F_AG_PRIMARY_DAYS,
                                F_AG_PRIMARY_TEMP,  F_AG_SECONDARY_DAYS, F_AG_SECONDARY_TEMP,
                                F_AG_TERTIARY_DAYS, F_AG_TERTIARY_TEMP,  F_AG_AGE_DAYS,
                                F_AG_AGE_TEMP,      F_AG_AGE_END,        F_AG_PRIMARY_END,
                                F_AG_SECONDARY_END, F_AG_TERTIARY_END,   F_AG_FOURTH_DAYS,
                                F_AG_FOURTH_TEMP,   F_AG_FOURTH_END,     0};
// The name weighs 256000, the type 128000, the primary days 64000 and the primary temperature
// 32000, which is 480000 together. The other thirteen fields add 36000 more, for a full sum of
// 516000.
const int ScoreAgeWeights[] = {256000, 128000, 64000, 32000, 16000, 8000, 2000, 1000, 1000,
                               1000,   1000,   1000,  1000,  1000,  1000, 1000, 1000, 0};
// Both arrays hold int, so equal byte sizes mean equal counts, here 18 with the closing 0. It
// catches a missing entry but not two entries in the wrong order.
static_assert(sizeof(ScoreAgeFieldIds) == sizeof(ScoreAgeWeights),
              "one weight for each match field");
// Measured against the weights, a sum without the name (260000), the type (388000) or the primary
// days (452000) stays below this value. One that lacks only the primary temperature, 484000, still
// exceeds it.
const int AGE_SCORE_THRESHOLD = 480000;

// Stages in schedule order, each with the type from which it shows; aging always does.
struct StageRow
{
    // The lowest type code that shows the stage. The codes rise with the number of stages, so one
    // comparison is enough.
    int fromType;
    int days, start, end;
};
// The order carries meaning: Stages() copies it, its callers take the last entry as aging, and
// ImportAgeHook picks the first three rows by index. A further fermentation stage has to go before
// the aging row.
const StageRow STAGES[] = {
    {QVAge::PRIMARY_ONLY, F_AG_PRIMARY_DAYS, F_AG_PRIMARY_TEMP, F_AG_PRIMARY_END},
    {QVAge::TWO_STAGES, F_AG_SECONDARY_DAYS, F_AG_SECONDARY_TEMP, F_AG_SECONDARY_END},
    {QVAge::THREE_STAGES, F_AG_TERTIARY_DAYS, F_AG_TERTIARY_TEMP, F_AG_TERTIARY_END},
    {QVAge::FOUR_STAGES, F_AG_FOURTH_DAYS, F_AG_FOURTH_TEMP, F_AG_FOURTH_END},
    {QVAge::PRIMARY_ONLY, F_AG_AGE_DAYS, F_AG_AGE_TEMP, F_AG_AGE_END}};

VDialogTemplate AgeTemplate(RT_AGE);
VDialogTemplate AgeChooserTemplate(M_CHOOSE_AGE);
}  // namespace

// ---- Declaration --------------------------------------------------------------------------------

void QVAge::InitAgeSchema(QDb& db)
{
    // Keeps a repeated call from adding the fields, aliases and handlers to the same database
    // again.
    if (QVTableFrame::IsDeclared(db, RT_AGE))
        return;
    QSchema* s = QVTableFrame::NewType(db, {RT_AGE, L"Age", nullptr, nullptr, ScoreAgeFieldIds,
                                            ScoreAgeWeights, AGE_SCORE_THRESHOLD, AgeUserFieldIds});
    // An add-on pack finds the fermentation schedules it brought by number of stages and name.
    QVTableFrame::SetMatchKeys(RT_AGE, {F_AG_TYPE, QVTableFrame::MATCH_NAME});
    // The two hooks work through one flag: export sets it to 1, and import leaves a profile alone
    // when it finds 1. Changing one of them means checking the other.
    s->SetImportHook(ImportAgeHook);
    s->SetExportHook(AgeExportHook);
    DeclareFields(*s);
    s->SetIconId(RT_AGE);
    QVTableFrame::AddTemplate(*s, AgeTemplate, AgeFieldIds, AgeSizerFunc, RefreshAgeDialog);
    // The chooser has the same field list as the full form and differs in its layout and refresh
    // functions.
    QVTableFrame::AddTemplate(*s, AgeChooserTemplate, AgeFieldIds, AgeChooserSizerFunc,
                              RefreshAgeChooser);
    // The command id must be the one AgeChooserSizerFunc hands to its row, or the new-item button
    // would not reach this handler.
    AgeChooserTemplate.AddHandler(M_CHOOSER_NEW_AGE, ChooserCreateAge);
    AgeChooserTemplate.AddHandler(M_ADDONS_AGE, QVTableFrame::ChooserPlugin);
    DeclareAliases(*s);
    s->SetHtmlFunc(HtmlView);
}

void QVAge::DeclareFields(QSchema& s)
{
    s.AddVText(F_AG_NAME, QGetRes()->GetString(S_AGE_DEFAULT_NAME).wc_str());
    s.SetFieldCtrlSize(F_AG_NAME, QVTableFrame::CharCells(35));
    // Start and end temperatures share the default of 65, so the curve of a new profile is a flat
    // line until one of them is edited.
    for (int id : {F_AG_PRIMARY_TEMP, F_AG_PRIMARY_END, F_AG_SECONDARY_TEMP, F_AG_SECONDARY_END,
                   F_AG_TERTIARY_TEMP, F_AG_AGE_TEMP, F_AG_TERTIARY_END, F_AG_AGE_END,
                   F_AG_FOURTH_TEMP, F_AG_FOURTH_END})
        s.AddTemperature(id, 65, O_UNIT_TEMPERATURE);
    // The value 0 means that the end temperatures are not known to be set, which is what
    // ImportAgeHook looks for. A default of 1 would make it pass over data that never had them.
    s.AddBool(F_AG_END_TEMPS_SET, 0);
    // With the default type these give 10 + 10 + 7 = 27 days including aging. With four
    // fermentation stages they give 10 + 10 + 7 + 30 + 7 = 64.
    const std::pair<int, double> days[] = {{F_AG_PRIMARY_DAYS, 10},
                                           {F_AG_SECONDARY_DAYS, 10},
                                           {F_AG_TERTIARY_DAYS, 7},
                                           {F_AG_FOURTH_DAYS, 30},
                                           {F_AG_AGE_DAYS, 7}};
    for (const auto& d : days)
        s.AddDouble(d.first, d.second, 0);
    AgeTypes.Declare(s, F_AG_TYPE, TWO_STAGES);
    s.AddVText(F_AG_NOTES, L"");
    s.SetFieldCtrlSize(F_AG_NOTES, QVTableFrame::CharCells(50, 4));
    QVTableFrame::AddTipText(s, TipFunc);
    QVTableFrame::AddCloudState(s);
    QVTableFrame::AddStatus(s, F_AG_STATUS);
}

void QVAge::DeclareAliases(QSchema& s)
{
    // A schedule has a single name, so the general short and long ingredient names both lead to
    // it.
    QVTableFrame::AddKeyAliases(s, {{F_ING_NAME, F_AG_NAME}, {F_ING_LONG_NAME, F_AG_NAME}});
    // In these names "age" stands for a number of days: "primary_age" is the length of the primary
    // stage, and plain "age" is the length of the aging stage.
    QVTableFrame::AddNameAliases(s, {{L"name", F_AG_NAME},
                                     {L"type", F_AG_TYPE},
                                     {L"primary_age", F_AG_PRIMARY_DAYS},
                                     {L"primary_temp", F_AG_PRIMARY_TEMP},
                                     {L"primary_end_temp", F_AG_PRIMARY_END},
                                     {L"secondary_age", F_AG_SECONDARY_DAYS},
                                     {L"secondary_temp", F_AG_SECONDARY_TEMP},
                                     {L"secondary_end_temp", F_AG_SECONDARY_END},
                                     {L"tertiary_age", F_AG_TERTIARY_DAYS},
                                     {L"tertiary_temp", F_AG_TERTIARY_TEMP},
                                     {L"tertiary_end_temp", F_AG_TERTIARY_END},
                                     {L"age", F_AG_AGE_DAYS},
                                     {L"age_start_temp", F_AG_AGE_TEMP},
                                     {L"age_end_temp", F_AG_AGE_END},
                                     {L"notes", F_AG_NOTES}});
    // Paired by index with `targets` below: entry 3, the primary end for display, belongs to the
    // primary end temperature at index 3 there. Both arrays need the same length and order, which
    // the compiler does not check.
    const std::pair<int, const wchar_t*> temperatures[] = {
        {F_AG_DISPLAY_PRIMARY_TEMP, L"display_primary_temp"},
        {F_AG_DISPLAY_SECONDARY_TEMP, L"display_secondary_temp"},
        {F_AG_DISPLAY_TERTIARY_TEMP, L"display_tertiary_temp"},
        {F_AG_DISPLAY_PRIMARY_END, L"display_primary_end_temp"},
        {F_AG_DISPLAY_SECONDARY_END, L"display_secondary_end_temp"},
        {F_AG_DISPLAY_TERTIARY_END, L"display_tertiary_end_temp"},
        {F_AG_DISPLAY_AGE_TEMP, L"display_age_start_temp"},
        {F_AG_DISPLAY_AGE_END, L"display_age_end_temp"}};
    const int targets[] = {F_AG_PRIMARY_TEMP, F_AG_SECONDARY_TEMP, F_AG_TERTIARY_TEMP,
                           F_AG_PRIMARY_END,  F_AG_SECONDARY_END,  F_AG_TERTIARY_END,
                           F_AG_AGE_TEMP,     F_AG_AGE_END};
    // The aliases refer to the stored temperatures and ask for unit conversion, so no second value
    // has to be kept in step.
    for (size_t i = 0; i < sizeof(targets) / sizeof(targets[0]); ++i)
        s.AddAlias(temperatures[i].first, temperatures[i].second, targets[i], QFMT_CONV_UNITS, 0);
}

// ---- Stages, older data and the curve -----------------------------------------------------------

std::vector<QVAge::Stage> QVAge::Stages(QData& profile)
{
    const int type = profile.GetInt(F_AG_TYPE);
    std::vector<Stage> stages;
    // Type 2 passes the rows with codes 0, 1 and 2 and skips the fourth stage. The test for
    // PRIMARY_ONLY lets the primary and aging rows through even for a negative code, so the result
    // has at least two entries and ends with aging.
    for (const StageRow& row : STAGES)
        if (row.fromType == PRIMARY_ONLY || type >= row.fromType)
            stages.push_back({row.days, row.start, row.end});
    return stages;
}

// Changes the profile in place. A schema without the flag field is left untouched, as is a profile
// whose flag is already set.
void QVAge::ImportAgeHook(QData& profile)
{
    // Data older than the end temperatures held each stage at its start temperature.
    if (!profile.GetSchema()->HasField(F_AG_END_TEMPS_SET) || profile.GetInt(F_AG_END_TEMPS_SET))
        return;
    // Once this is set, a second run returns early and cannot overwrite end temperatures edited in
    // the meantime.
    profile.SetInt(F_AG_END_TEMPS_SET, 1);
    // Rows 0 to 2 are the primary, secondary and tertiary stages, filled whatever the type is, so
    // a stage shown later by a change of type has its value too. A primary start of 68 gives a
    // primary end of 68 in place of the default 65.
    for (const StageRow& row : {STAGES[0], STAGES[1], STAGES[2]})
        profile.SetDouble(row.end, profile.GetDouble(row.start));
}

// Sets the flag on the profile itself, not on a copy. Left at 0, a primary stage from 65 to 70
// would come back from import as 65 to 65.
void QVAge::AgeExportHook(QData& profile)
{
    // What the program writes has its end temperatures: reading it back must keep them.
    profile.SetInt(F_AG_END_TEMPS_SET, 1);
}

// Each stage starts on the day the one before it ended. The defaults for two stages give points at
// days 0, 10, 10, 20, 20 and 27. Where a stage ends at another temperature than the next one
// starts, the two points on the shared day make a vertical step.
std::vector<QVAge::Point> QVAge::GetAgeCurve(QData& profile)
{
    std::vector<Point> points;
    double day = 0;
    for (const Stage& stage : Stages(profile))
    {
        points.push_back({day, profile.GetDisplayDouble(stage.start)});
        // The day moves on between the two points, so a stage of 0 days puts both on the same day.
        day += profile.GetDouble(stage.days);
        points.push_back({day, profile.GetDisplayDouble(stage.end)});
    }
    return points;
}

void QVAge::FillAgeGraph(QData& profile, VGraph* graph)
{
    // On an invalid profile the graph keeps what it showed before.
    if (!graph || !profile.IsValid())
        return;
    wxString dayUnits, temperatureUnits;
    // The primary stage's labels serve the whole graph, since all stages use the same kinds of
    // field.
    profile.GetFieldUnitLabel(F_AG_PRIMARY_DAYS, dayUnits);
    profile.GetFieldUnitLabel(F_AG_PRIMARY_TEMP, temperatureUnits);
    graph->SetUnits(dayUnits, temperatureUnits);
    const bool fahrenheit = QVTableFrame::GetOption(O_UNIT_TEMPERATURE, QU_F) == QU_F;
    // A range in Celsius spans fewer degrees than in Fahrenheit, 50 °F being about 27.8 °C, so its
    // temperature ticks are closer together.
    graph->SetTickInc(15, fahrenheit ? 25 : 10);
    graph->SetTitle(QGetRes()->GetString(S_AGE_GRAPH_TITLE));
    const wxColour colour = IsDarkMode() ? wxColour(80, 112, 130) : wxColour(201, 244, 255);
    QArrayDouble days, temperatures;
    QArrayColor colours;
    for (const Point& p : GetAgeCurve(profile))
    {
        // The three arrays grow together, one entry for each point, so that equal indexes belong
        // to the same point.
        days.Add(p.day);
        temperatures.Add(p.temperature);
        colours.Add(colour);
    }
    graph->SetData(days, temperatures, colours);
}

// ---- Texts --------------------------------------------------------------------------------------

void QVAge::TipFunc(QData& profile, wxString& text)
{
    QVTableFrame::TipText(profile, F_AG_TYPE, F_AG_NOTES, text);
}

wxString QVAge::HtmlView(QData* profile, int)
{
    if (!profile || !profile->IsValid())
        return wxEmptyString;
    const QVHtmlBlock rowEnd = {QVHtmlBlock::CLEAR, 0, {}};
    std::vector<QVHtmlBlock> blocks = {{QVHtmlBlock::ROW, 0, {F_AG_TYPE}},
                                       {QVHtmlBlock::ROW, S_AGE_TITLE_STAGES, {}}};
    const std::vector<Stage> stages = Stages(*profile);
    // Leaves out the last entry, aging, which gets its own row below. Writing the bound as i + 1
    // avoids subtracting from an unsigned size.
    for (size_t i = 0; i + 1 < stages.size(); ++i)
    {
        blocks.push_back(
            {QVHtmlBlock::COLUMN, 0, {stages[i].days, stages[i].start, stages[i].end}});
        // With four fermentation stages the first row holds primary and secondary, the second
        // holds tertiary and fourth, and aging follows alone.
        if (i == 1)
            blocks.push_back(rowEnd);  // two fermentation stages a row
    }
    blocks.push_back(rowEnd);
    const Stage& aging = stages.back();
    blocks.push_back({QVHtmlBlock::COLUMN, 0, {aging.days, aging.start, aging.end}});
    return QVTableFrame::HtmlCard(*profile, blocks, F_AG_NOTES);
}
