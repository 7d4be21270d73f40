// The recipe editor's Brew Session tab: the brew day's measurements beside the recipe's estimates
// in titled groups that follow the recipe's type, the fermentation log with its buttons, and the
// fermentation graph of the aging profile with the log's readings.
#include "Editor/QVRecipeEditor.h"

#include "Editor/QVEditorRules.h"
#include "Editor/QVFermLog.h"
#include "QData.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "VGlobals.h"
#include "VGraph.h"
#include "VLocale.h"
#include "VSizer.h"
#include "VSizerFactory.h"

#include <wx/sizer.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{
constexpr int SESSION_BOLD = 0x40000000;
constexpr int LOG_LIST_FLAGS = 0xa00000;  // stretching, several rows selectable
constexpr int SESSION_GRAPH_WIDTH = 240, SESSION_GRAPH_HEIGHT = 120;
constexpr int LOG_MIN_WIDTH = 200;

// When a group of measurements is shown.
enum class Shown
{
    ALWAYS,
    MASHED,       // partial mash and all grain
    NOT_MASHED,   // every other type
    EXTRACT,      // extract only
    BOILED,       // something is boiled
    NOT_BEER,     // cider, mead, wine, seltzer
    SECOND_FERM,  // not a beer, with fermentables added in the secondary
};

// A titled group: its fields and, among them, those shown in bold (the estimates and results the
// measurements are held against). A mead also shows `meadField` at the end.
struct SessionGroup
{
    int titleId;
    Shown shown;
    std::vector<int> fields;
    std::vector<int> bold;
    int meadField = 0;
};

// clang-format off
const SessionGroup MeasuredRow[] = {
    {S_SESSION_MASH_PH, Shown::MASHED,
     {F_R_ADJ_MASH_PH, F_R_MASH_PH, F_R_RUNOFF_PH, F_R_RUNNING_GRAVITY}, {F_R_ADJ_MASH_PH}},
    {S_SESSION_MASH_GRAVITY, Shown::MASHED,
     {F_R_POST_MASH_OG, F_R_MEASURED_MASH_GRAVITY, F_R_EST_MASH_EFFICIENCY, F_R_MASH_EFFICIENCY},
     {}},
    {S_SESSION_STEEP, Shown::EXTRACT,
     {F_R_STEEP_GRAIN_WT, F_R_STEEP_VOL, F_R_GRAIN_STEEP_TIME, F_R_GRAIN_STEEP_TEMP}, {}},
    {S_SESSION_BOIL_FERM, Shown::EXTRACT,
     {F_R_BOIL_FERM_WT, F_R_BOIL_FERM_VOL, F_R_BOIL_WATER_ADD}, {}},
    {S_SESSION_BOIL, Shown::BOILED,
     {F_R_BOIL_SIZE, F_R_BOIL_VOL_MEASURED, F_R_PRE_BOIL_OG, F_R_BOIL_GRAV_MEASURED},
     {F_R_BOIL_SIZE}},
    {S_PHASE_PRIMARY, Shown::NOT_BEER,
     {F_R_PRIMARY_FERM_WT, F_R_PRIMARY_FERM_VOL, F_R_PRIMARY_WATER_ADD}, {F_R_PRIMARY_FERM_WT},
     F_R_PCT_HONEY},
    {S_SESSION_FERMENTER, Shown::ALWAYS,
     {F_R_BATCH_SIZE_SHOWN, F_R_MEASURED_VOLUME, F_R_EST_OG, F_R_OG},
     {F_R_BATCH_SIZE_SHOWN, F_R_EST_OG}},
    {S_PHASE_SECONDARY, Shown::SECOND_FERM,
     {F_R_SECONDARY_FERM_WT, F_R_SECONDARY_FERM_VOL}, {}},
    {S_TG_WS_WINE, Shown::NOT_BEER, {F_R_FINAL_PH, F_R_RECOMMEND_SO2}, {F_R_RECOMMEND_SO2}},
    {S_TG_WS_SULFITE, Shown::NOT_BEER,
     {F_R_FREE_SO2, F_R_SO2_TARGET, F_R_SO2_GRAMS, F_R_SORBATE}, {F_R_SO2_TARGET, F_R_SO2_GRAMS}},
};

const SessionGroup ResultRow[] = {
    {S_SESSION_EFFICIENCY, Shown::MASHED,
     {F_R_EFFICIENCY, F_R_ACTUAL_EFFICIENCY, F_R_EST_CALORIES, F_R_CALORIES}, {F_R_EST_CALORIES}},
    {S_SESSION_FINAL, Shown::ALWAYS,
     {F_R_EST_FG, F_R_FG, F_R_BOTTLING_VOLUME, F_R_FINAL_VOL_MEASURED},
     {F_R_EST_FG, F_R_BOTTLING_VOLUME}},
    {S_SESSION_ALCOHOL, Shown::ALWAYS,
     {F_R_EST_ABV, F_R_ABV, F_R_EST_APPARENT_ATTENUATION, F_R_APPARENT_ATTENUATION}, {F_R_EST_ABV}},
    {S_SESSION_BREAKS, Shown::NOT_MASHED,
     {F_R_ONE_THIRD_BREAK, F_R_TWO_THIRD_BREAK, F_R_EST_CALORIES, F_R_CALORIES},
     {F_R_ONE_THIRD_BREAK, F_R_EST_CALORIES}},
    {S_TG_CARB_BEER, Shown::ALWAYS,
     {F_R_CARBNAMEEDIT, F_R_CARBONATION, F_R_CARBONATION_USED, F_R_CARBONATION_ACTUAL},
     {F_R_CARBONATION, F_R_CARBONATION_USED}},
};
// clang-format on

// The fields the tab enables for mashed recipes only.
const int SessionMashFields[] = {
    F_R_EFFICIENCY,      F_R_ACTUAL_EFFICIENCY,     F_R_EST_MASH_PH,  F_R_MASH_PH,
    F_R_RUNOFF_PH,       F_R_MEASURED_MASH_GRAVITY, F_R_POST_MASH_OG, F_R_EST_MASH_EFFICIENCY,
    F_R_MASH_EFFICIENCY, F_R_RUNNING_GRAVITY};

bool IsShown(Shown shown, QData& recipe)
{
    const int type = recipe.GetInt(F_R_TYPE);
    switch (shown)
    {
    case Shown::ALWAYS:
        return true;
    case Shown::MASHED:
        return QVEditorRules::IsMashed(type);
    case Shown::NOT_MASHED:
        return !QVEditorRules::IsMashed(type);
    case Shown::EXTRACT:
        return type == QVEditorRules::EXTRACT;
    case Shown::BOILED:
        return QVRecipe::HasBoilIngredients(recipe) != 0;
    case Shown::NOT_BEER:
        return !QVEditorRules::IsBeer(type);
    case Shown::SECOND_FERM:
        return !QVEditorRules::IsBeer(type) && !IsZero(recipe.GetDouble(F_R_SECONDARY_FERM_WT));
    }
    return false;
}

// The groups side by side, on as many lines as the tab's width needs.
VSizer* GroupRow(VSizerFactory& f, QData& recipe, const SessionGroup* groups, size_t count)
{
    VSizer* row = VSizer::NewWrapSizer(1);
    const bool mead = recipe.GetInt(F_R_TYPE) == QVEditorRules::MEAD;
    for (size_t g = 0; g < count; ++g)
    {
        const SessionGroup& group = groups[g];
        if (!IsShown(group.shown, recipe))
            continue;
        std::vector<int> fields = group.fields;
        if (mead && group.meadField)
            fields.push_back(group.meadField);
        std::vector<int> flags;
        for (int id : fields)
            flags.push_back(std::count(group.bold.begin(), group.bold.end(), id) ? SESSION_BOLD
                                                                                 : 0);
        row->Add(f.GetLabeledGroup(group.titleId, fields, flags.data(), false), 0, false, 1);
    }
    return row;
}

// The brew date and version, and the tab's tool bar in the rest of the row, or of the next line
// where the tab is narrow.
VSizer* HeaderRow(VSizerFactory& f, wxWindow* page)
{
    VSizer* row = VSizer::NewWrapSizer(1);
    row->Add(f.GetHorzGroup({F_R_DATE}, nullptr), 0, false, 1);
    row->Add(f.GetHorzGroup({F_R_VERSION}, nullptr), 0, false, 1);
    // At the width of its tools: the row puts the bar on a line of its own rather than narrow it.
    row->Add(QVRecipeEditor::TabToolbarRow(page, S_R_FORM_SESSION, wxID_ANY, 0), 1, true, 0);
    return row;
}

// The fermentation log above its buttons. The list scrolls sideways rather than widen the tab.
VSizer* LogColumn(VSizerFactory& f)
{
    VSizer* column = VSizer::NewBoxSizer(0);
    column->Add(f.GetNarrowList(F_R_AGE_DATA, LOG_LIST_FLAGS, LOG_MIN_WIDTH), 1, true, 1);
    VSizer* buttons = VSizer::NewWrapSizer(1);  // under the log, half a narrow tab wide
    buttons->Add(f.GetButtonGroup({M_R_ADD_AGE_DATA, M_R_DELETE_AGE_DATA, M_R_CLEAR_AGE_DATA},
                                  VButtonLine::Row, 0, VButtonLook::Icon),
                 0, false, 1);
    buttons->Add(f.GetButtonGroup({M_R_IMPORT_TILT, M_R_SAVE_AGE_DATA, M_R_IMPORT_AGE_DATA},
                                  VButtonLine::Row, 0, VButtonLook::Icon),
                 0, false, 1);
    column->Add(buttons, 0, true, 1);
    return column;
}

// The fermentation graph of the aging profile with the log's readings.
VGraph* FermentationGraph(wxWindow* page)
{
    const double scale = std::max(GetGraphicsScale(), 1.0);
    return new VGraph(page, S_AGE_GRAPH, wxDefaultPosition,
                      wxSize(int(SESSION_GRAPH_WIDTH * scale), int(SESSION_GRAPH_HEIGHT * scale)));
}
}  // namespace

VSizer* QVRecipeEditor::RecipeSessionSizerFunc(wxWindow* page, QData* recipe, int)
{
    VSizerFactory f(page, *recipe);
    VSizer* column = VSizer::NewBoxSizer(0);
    column->Add(HeaderRow(f, page), 0, true, 0);
    column->Add(GroupRow(f, *recipe, MeasuredRow, std::size(MeasuredRow)), 0, true, 1);
    column->Add(GroupRow(f, *recipe, ResultRow, std::size(ResultRow)), 0, true, 1);
    // The aging profile and the batch's age, the log beside the graph, the fermenter's gravities.
    const std::vector<int> ageFlags = {0, SESSION_BOLD};
    column->Add(f.GetWrapGroup({F_R_AGEEDIT, F_R_BATCH_AGE}, &ageFlags), 0, true, 1);
    VSizer* bottom = VSizer::NewBoxSizer(1);
    bottom->Add(LogColumn(f), 1, true, 1);
    bottom->Add(FermentationGraph(page), 1, true, 1);
    column->Add(bottom, 1, true, 1);
    column->Add(f.GetWrapGroup({F_R_FERMENTER, F_R_OG_PRIMARY, F_R_OG_SECONDARY}, nullptr), 0, true,
                1);
    return column;
}

void QVRecipeEditor::RefreshSessionDialog(wxWindow* page, QData* recipe, int fieldId)
{
    DLog(wxT("RefreshSessionDialog: called"));
    if (!page || !recipe || fieldId == F_R_AGE_DATA)
        return;  // a change of the log redraws the log itself
    const bool locked = recipe->GetInt(F_R_LOCKED) == 1;
    if (!locked)
        LockAllFields(page, true);
    QVRecipe::Recalculate(*recipe);
    // A locked page keeps every field disabled: the type and stage rules enable none.
    const int type = recipe->GetInt(F_R_TYPE);
    const bool mashFields = QVEditorRules::MashFieldsEnabled(type, locked);
    for (int id : SessionMashFields)
        recipe->EnableDlgField(page, id, mashFields);
    recipe->EnableDlgField(
        page, F_R_OG_SECONDARY,
        QVEditorRules::StageFields(recipe->GetInt(F_R_STAGES), locked).secondary);
    // The readings' days count from the brew date, which the change may have moved: the log's
    // list shows them again with the graph.
    QVFermLog::ShowLogChange(*page, *recipe);
    if (locked)
        LockAllFields(page, false);
}
