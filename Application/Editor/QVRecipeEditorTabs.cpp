// The recipe editor's Yeast, Mash, Notes and Water Details tabs: their layouts and refreshes. The
// yeast and mash layouts follow the recipe (its yeast's form, the starter steps, a mead's method,
// whether it is mashed or boils anything); the editor's view rebuilds them when those change.
#include "Editor/QVRecipeEditor.h"

#include "QData.h"
#include "QFilter.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "Tables/QVMash.h"
#include "Tables/QVTableFrame.h"
#include "VGlobals.h"
#include "VGraph.h"
#include "VListColumns.h"
#include "VListCtrl.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"

#include <wx/listctrl.h>

#include <utility>
#include <vector>

namespace
{
// Each layout function builds its tab's whole tree of controls from the values the recipe holds at
// that moment, so a value that picks controls takes effect only when the tab is built again. The
// refreshes work on the controls already there: the Yeast and Mash ones recalculate the recipe
// first, and the Yeast one asks the panel for a later rebuild when the changed field decides the
// layout. YeastLayoutMarks restates the choices of the yeast layout, so that IsYeastLayoutCurrent
// can judge a tab built earlier by looking for a few controls. Lists and fields are found again by
// their field ids, searched from the tab's own page because several tabs use the same ids.
constexpr int BOLD = 0x40000000, STRETCH = 0x800000;
constexpr int NOTES_FLAGS = 0x808000;  // stretching, without a label: the box names it
// The sum is 8192 + 512 + 32 + 1. A virtual list stores no rows and asks for the text it draws,
// which wxWidgets supports only together with the report style.
constexpr long LIST_STYLE = wxLC_SINGLE_SEL | wxLC_VIRTUAL | wxLC_REPORT | wxLC_VRULES;  // 8737
// The yeast list's column set has the same id as the Yeast tab itself.
constexpr int YEAST_COLUMNS = S_R_FORM_YEAST, ACID_COLUMNS = 9716;
// DRY is compared with F_R_YEAST_FORM and MEAD with F_R_TYPE; both are values held in the recipe,
// so they can't be renumbered here alone.
constexpr int DRY = 1, MEAD = 4;
constexpr int GRAPH_WIDTH = 300, GRAPH_HEIGHT = 220;
// Widths in character cells of the lists that stand beside other controls: narrower than their
// columns, they scroll sideways themselves rather than widen the tab.
constexpr int YEAST_LIST_CELLS = 30, MASH_STEPS_CELLS = 30;

// A list of the recipe's ingredients that `filter` passes, with the column set `columnsId`.
VListCtrl* IngredientList(wxWindow* parent, QData& recipe, int columnsId, const wxSize& size,
                          QFilterFunc filter)
{
    // Stands in when the database has no column set for the id, so the list is still built. It is
    // static so that it outlives this call.
    static VListColumns none;
    VListColumns* columns = VGetColDb()->GetListColumns(columnsId);
    QData table(recipe.GetDb(), recipe.GetObject(F_R_INGREDIENTS));
    // The list's window id is F_R_INGREDIENTS whatever the filter, so the yeast list and the acid
    // list share it. A lookup must therefore start from the tab's page, not from the notebook.
    return new VListCtrl(table, columns ? *columns : none, parent, F_R_INGREDIENTS,
                         wxDefaultPosition, size, LIST_STYLE, new QFilter(filter, nullptr));
}

// A static box titled by a resource text, with a layout factory for the controls inside it.
struct Box
{
    Box(wxWindow* parent, QData& recipe, int titleId, int horizontal)
        : sizer(VSizer::NewStaticBoxSizer(parent, horizontal, QGetRes()->GetString(titleId))),
          inside(sizer->GetStaticBox(parent)), f(inside, recipe)
    {
    }
    // Members are initialized in the order they are declared: `inside` is taken from `sizer`, and
    // `f` creates its controls on `inside`. Reordering these three lines would use a member before
    // it is set.
    VSizer* sizer;
    wxWindow* inside;
    VSizerFactory f;
};

// ---- Yeast ------------------------------------------------------------------------------------

// Pitching by rate: a dry yeast by weight, any other (or dry by packages) by cells.
std::vector<int> PitchFields(QData& recipe)
{
    // Each list starts with its slider, and YeastLayoutMarks tells the two cases apart by that
    // first entry, so it must stay first. Form 1 with F_R_YEAST_USE_PKGS at 0 gives the weight
    // fields; form 1 with it at 1, or form 0 with either, gives the fields for cells. The last two
    // fields are common to both lists and so can't mark a layout.
    if (recipe.GetInt(F_R_YEAST_FORM) == DRY && recipe.GetInt(F_R_YEAST_USE_PKGS) != 1)
        return {F_R_DRY_PITCH_SLIDER, F_R_PITCH_RATE_DRY, F_R_DRY_PITCH_RATE, F_R_YEAST_DRY_RANGE,
                F_R_YEAST_DRY_GRAMS,  F_R_CELLS_PER_ML,   F_R_CELLS_NEEDED};
    return {F_R_PITCH_SLIDER,      F_R_PITCH_RATE_LIQUID, F_R_REC_PITCH_RATE,
            F_R_YEAST_PITCH_RANGE, F_R_CELLS_PER_ML,      F_R_CELLS_NEEDED};
}

// The controls that only some Yeast layouts hold, each with whether the recipe's layout holds it:
// the pitching by weight, the rehydration, the second starter step, a mead's block and its
// organic nutrients.
std::vector<std::pair<int, bool>> YeastLayoutMarks(QData& recipe)
{
    // These conditions must match the ones in PitchFields, RecipeYeastSizerFunc, StarterRow and
    // MeadBlock. A mark that disagrees with the layout would make the tab look outdated again
    // after each rebuild.
    const bool dry = recipe.GetInt(F_R_YEAST_FORM) == DRY;
    const bool mead = recipe.GetInt(F_R_TYPE) == MEAD;
    // F_R_TOT_FERMO needs both tests: a recipe that isn't a mead may also hold method 0, but it
    // has no mead block and so must not be expected to show the field.
    return {{F_R_DRY_PITCH_SLIDER, PitchFields(recipe).front() == F_R_DRY_PITCH_SLIDER},
            {F_R_YEAST_HYDRATE, dry},
            {F_R_REC_START2, recipe.GetInt(F_R_STARTER2_USED) != 0},
            {F_R_MEAD_METHOD, mead},
            {F_R_TOT_FERMO, mead && recipe.GetInt(F_R_MEAD_METHOD) == 0}};
}

VSizer* YeastListBox(wxWindow* page, QData& recipe)
{
    Box box(page, recipe, S_ED_YEAST_LIST, 0);
    // The starting size is 30 by 8 character cells; the list then takes the box's spare space
    // while the buttons below keep their own height.
    box.sizer->Add(IngredientList(box.inside, recipe, YEAST_COLUMNS,
                                  QVTableFrame::CharCells(YEAST_LIST_CELLS, 8),
                                  &QVRecipeEditor::FilterYeasts),
                   1, true, 1);
    box.sizer->Add(box.f.GetButtonGroup({M_RECIPE_ADD_YEAST, M_R_DELETE_INGREDIENT},
                                        VButtonLine::Row, 0, VButtonLook::Icon),
                   0, false, 1);
    return box.sizer;
}

// One starter step, or two side by side where the tab is wide enough.
VSizer* StarterRow(VSizerFactory& f, QData& recipe)
{
    VSizer* row = VSizer::NewWrapSizer(1);
    // Both layouts share the first step's size, gravity, DME and cell fields; only the recommended
    // amount changes, from F_R_RECOMMENDED_STARTER_SIZE to F_R_REC_START1. That is why the second
    // step's F_R_REC_START2 serves as the mark of this layout.
    if (recipe.GetInt(F_R_STARTER2_USED))
    {
        row->Add(f.GetLabeledGroup(S_TG_YS_STARTER,
                                   {F_R_REC_START1, F_R_STARTER_SIZE, F_R_STARTER_GRAVITY,
                                    F_R_STARTER_DME, F_R_CELLS_WITH_STARTER},
                                   nullptr, false),
                 0, false, 1);
        row->Add(f.GetLabeledGroup(S_TG_YS_SECOND,
                                   {F_R_REC_START2, F_R_STARTER2_SIZE, F_R_STARTER2_GRAVITY,
                                    F_R_STARTER2_DME, F_R_SEC_CELLS_STARTER},
                                   nullptr, false),
                 0, false, 1);
    }
    else
        row->Add(f.GetLabeledGroup(S_TG_YS_STARTER,
                                   {F_R_RECOMMENDED_STARTER_SIZE, F_R_STARTER_SIZE,
                                    F_R_STARTER_GRAVITY, F_R_STARTER_DME, F_R_CELLS_WITH_STARTER},
                                   nullptr, false),
                 0, false, 1);
    return row;
}

// A mead's method, honey, fermentable nitrogen and nutrients, with the add-nutrients button.
VSizer* MeadBlock(VSizerFactory& f, QData& recipe)
{
    VSizer* block = VSizer::NewBoxSizer(0);
    VSizer* method = VSizer::NewWrapSizer(1);
    // Flags match fields by position and are passed without a length, so the array needs one entry
    // per field. Here F_R_MEAD_METHOD is bold and F_R_YEAST_FACTOR plain.
    const int methodFlags[] = {BOLD, 0};
    method->Add(f.GetLabeledGroup(S_ED_MEAD_METHOD, {F_R_MEAD_METHOD, F_R_YEAST_FACTOR},
                                  methodFlags, false),
                0, false, 1);
    method->Add(f.GetTextGroup({S_MT_NOTE_1, S_MT_NOTE_2, S_MT_NOTE_3}, S_ED_MEAD_NOTES), 0, false,
                1);
    block->Add(method, 0, true, 1);
    VSizer* amounts = VSizer::NewWrapSizer(1);
    amounts->Add(
        f.GetLabeledGroup(S_ED_MEAD_HONEY, {F_R_PCT_HONEY, F_R_ONE_THIRD_BREAK}, nullptr, false), 0,
        false, 1);
    const int totalFlags[] = {BOLD, 0};
    // Must stay the same test as the F_R_TOT_FERMO mark in YeastLayoutMarks: method 0 shows the
    // organic pair, any other value the F_R_TOT_FERMK pair.
    const bool organic = recipe.GetInt(F_R_MEAD_METHOD) == 0;
    // The vector type is spelled out because the conditional operator can't choose between two
    // bare brace lists. Both lists have two fields, so totalFlags fits either.
    amounts->Add(f.GetLabeledGroup(S_TG_MT_NUTRIENT,
                                   organic ? std::vector<int>{F_R_TOT_FERMO, F_R_FERMO}
                                           : std::vector<int>{F_R_TOT_FERMK, F_R_FERMK},
                                   totalFlags, false),
                 0, false, 1);
    amounts->Add(f.GetLabeledGroup(S_ED_MEAD_YAN, {F_R_TOT_YAN, F_R_TOT_YAN_EQUIV}, nullptr, false),
                 0, false, 1);
    block->Add(amounts, 0, true, 1);
    block->Add(f.GetGroup({F_R_NUTRIENTS}, nullptr), 0, false, 1);
    block->Add(
        f.GetButtonGroup({M_R_ADD_MEAD_NUTRIENTS}, VButtonLine::Column, 0, VButtonLook::Icon), 0,
        false, 1);
    return block;
}

// ---- Mash -------------------------------------------------------------------------------------

VSizer* MashGraph(wxWindow* parent)
{
    // A scale below 1 is raised to 1, so the graph asks for at least 300 by 220 pixels; a scale of
    // 1.5 gives 450 by 330.
    const double scale = std::max(GetGraphicsScale(), 1.0);
    VSizer* box = VSizer::NewBoxSizer(0);
    // Created without data: RefreshMashDialog finds the graph by this id and fills it from the
    // recipe's mash.
    box->Add(new VGraph(parent, QVRecipeEditor::MASH_GRAPH_ID, wxDefaultPosition,
                        wxSize(int(GRAPH_WIDTH * scale), int(GRAPH_HEIGHT * scale))),
             1, true, 2);
    return box;
}

// The mash profile, its steps and their buttons beside the graph of the profile, the sparge steps
// below both: the two halves share the box's width, so neither may be wider than half a narrow
// tab.
VSizer* MashProfileBox(wxWindow* page, QData& recipe)
{
    Box box(page, recipe, S_ED_MASH_PROFILE, 0);
    VSizer* left = VSizer::NewBoxSizer(0);
    VSizer* name = VSizer::NewWrapSizer(1);
    name->Add(box.f.GetHorzGroup({F_R_MASH_NAME}, nullptr), 0, false, 0);
    // AddFlags is used here to centre the small buttons vertically on the line of the name field.
    name->AddFlags(box.f.GetMiniButtonGroup({M_R_EDIT_MASH, M_R_SAVE_MASH}, 1)->AsSizer(), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 1);
    name->Add(box.f.GetHorzGroup({F_R_EQUIP_ADJUST}, nullptr), 0, false, 0);
    left->Add(name, 0, true, 1);
    left->Add(box.f.GetField(F_R_MASH_STEPS, STRETCH), 1, true, 1);
    // GetField hands back a sizer item rather than the list, so the list is looked up by its id,
    // which works only once the field has been created. If the control is of another type, the
    // setup is skipped.
    if (auto* steps = dynamic_cast<VListCtrl*>(box.inside->FindWindow(F_R_MASH_STEPS)))
    {
        steps->EnableSort(false);  // the steps run in their order
        // With characters 8 pixels wide the minimum is 30 * 8 = 240 pixels; -1 sets no minimum
        // height.
        steps->SetMinSize(wxSize(MASH_STEPS_CELLS * G_CharSize.GetWidth(), -1));
    }
    left->Add(box.f.GetButtonGroup(
                  {M_MASH_ADD_STEP, M_MASH_DELETE_STEP, M_MASH_STEP_UP, M_MASH_STEP_DOWN},
                  VButtonLine::Row, 0, VButtonLook::Icon),
              0, false, 1);
    // Both halves have proportion 1 and so get equal widths. The wider minimum counts for both: at
    // scale 1 the 300-pixel graph makes the pair want about 600.
    VSizer* halves = VSizer::NewBoxSizer(1);
    halves->Add(left, 1, true, 0);
    halves->Add(MashGraph(box.inside), 1, true, 0);
    box.sizer->Add(halves, 1, true, 1);
    box.sizer->Add(box.f.GetHorzGroup({F_R_SPARGE_STEPS}, nullptr), 0, false, 1);
    return box.sizer;
}

// The grain, tun and sparge groups side by side, on as many lines as the tab's width needs.
VSizer* MashWaterRow(VSizerFactory& f)
{
    VSizer* row = VSizer::NewWrapSizer(1);
    // The fourth flag makes F_R_MASH_GRAIN_WEIGHT bold, and the same place in tunFlags marks
    // F_R_TUN_VOL_NEEDED. Moving or inserting a field means moving its flag too.
    const int grainFlags[] = {0, 0, 0, BOLD, 0};
    row->Add(f.GetLabeledGroup(S_ED_MASH_GRAIN,
                               {F_R_GRAIN_TEMP, F_R_TUN_TEMP, F_R_BOIL_TEMP, F_R_MASH_GRAIN_WEIGHT,
                                F_R_GRAIN_ABSORB},
                               grainFlags, false),
             0, false, 1);
    const int tunFlags[] = {0, 0, 0, BOLD, 0};
    row->Add(f.GetLabeledGroup(S_ED_MASH_TUN,
                               {F_R_MASH_ADDITION, F_R_TUN_DEADSPACE, F_R_ADJUST_MASH_FOR_DEADSPACE,
                                F_R_TUN_VOL_NEEDED, F_R_TUN_VOL},
                               tunFlags, false),
             0, false, 1);
    // Bold marks the first and last fields, F_R_SPARGE_VOLUME and F_R_BOIL_SIZE.
    const int spargeFlags[] = {BOLD, 0, 0, 0, BOLD};
    row->Add(f.GetLabeledGroup(S_ED_MASH_SPARGE,
                               {F_R_SPARGE_VOLUME, F_R_SPARGE_TEMP, F_R_POST_MASH_OG,
                                F_R_EST_MASH_EFFICIENCY, F_R_BOIL_SIZE},
                               spargeFlags, false),
             0, false, 1);
    return row;
}

// The mash pH, the buttons that adjust it, and the acids added to reach it.
VSizer* MashPHBox(wxWindow* page, QData& recipe)
{
    Box box(page, recipe, S_ED_MASH_PH, 1);
    // The estimated and the adjusted pH are bold, the target between them plain.
    const int phFlags[] = {BOLD, 0, BOLD};
    box.sizer->Add(box.f.GetLabeledGroup(S_ED_MASH_PH_VALUES,
                                         {F_R_EST_MASH_PH, F_R_TARGET_PH, F_R_ADJ_MASH_PH}, phFlags,
                                         false),
                   0, false, 1);
    VSizer* right = VSizer::NewBoxSizer(0);
    right->Add(box.f.GetMiniButtonGroup({M_R_PH_ADJUST, M_R_PH_ADJUST_SPARGE}, 1), 0, false, 1);
    VSizer* acids = VSizer::NewBoxSizer(1);
    // This list, too, has the id F_R_INGREDIENTS, by which RefreshMashDialog finds it.
    acids->Add(IngredientList(box.inside, recipe, ACID_COLUMNS, QVTableFrame::CharCells(20, 6),
                              &QVRecipe::FilterMashAgents),
               1, true, 1);
    acids->Add(box.f.GetButtonGroup({M_R_MASH_ADD_ACID, M_R_MASH_ADD_GRAIN, M_R_DELETE_INGREDIENT},
                                    VButtonLine::Column, 0, VButtonLook::Icon),
               0, false, 1);
    right->Add(acids, 1, true, 1);
    box.sizer->Add(right, 1, true, 1);
    return box.sizer;
}

// ---- Water Details ----------------------------------------------------------------------------

VSizer* AlignedGrid(VSizerFactory& f, int rows, const std::vector<int>& cells,
                    const std::vector<int>& flags, int titleId)
{
    // The grid being built is state of the factory, so these three calls belong together and one
    // grid must be ended before the next begins on the same factory. `cells` and `flags` each hold
    // rows * 2 entries, read row by row; a cell of 0 leaves its place empty.
    f.BeginGrid(rows, 2, /*aligned=*/true);
    f.AddFieldsToGrid(cells, &flags);
    return f.EndAlignedGrid(titleId);
}
}  // namespace

// Passed to the yeast list's filter by IngredientList. The second parameter is unused but belongs
// to the filter's signature.
bool QVRecipeEditor::FilterYeasts(QData& item, void*)
{
    return item.GetType() == RT_YEAST;
}

// The page and recipe must be valid, as neither is checked. A choice added here that depends on
// the recipe also needs a mark in YeastLayoutMarks, or a change made on another tab would leave
// the old controls standing.
VSizer* QVRecipeEditor::RecipeYeastSizerFunc(wxWindow* page, QData* recipe, int)
{
    VSizerFactory f(page, *recipe);
    const bool dry = recipe->GetInt(F_R_YEAST_FORM) == DRY;
    VSizer* column = VSizer::NewBoxSizer(0);
    VSizer* top = VSizer::NewBoxSizer(1);
    top->Add(f.GetLabeledGroup(S_TG_YS_PITCH, PitchFields(*recipe), nullptr, false), 0, false, 1);
    top->Add(YeastListBox(page, *recipe), 1, true, 1);
    column->Add(top, 0, true, 1);
    // This group is in every yeast layout and has to stay so: the view's OnActivateTab recognizes
    // the Yeast tab by its F_R_COUNT_VIABLE_CELLS control.
    column->Add(f.GetLabeledHorzGroup(S_TG_YS_VIABILITY, {F_R_COUNT_VIABLE_CELLS, F_R_DATE,
                                                          F_R_YEAST_AGE, F_R_CELLS_NO_STARTER}),
                0, false, 1);
    // Tests the form alone, unlike PitchFields: a dry yeast counted in packages is pitched by
    // cells but still gets the rehydration row.
    if (dry)
        column->Add(f.GetLabeledHorzGroup(S_ED_DRY_YEAST, {F_R_YEAST_HYDRATE, F_R_GOFERM}), 0,
                    false, 1);
    // F_R_STARTER2_USED stands outside StarterRow's two cases, so the second step can be switched
    // on and off from either layout.
    column->Add(f.GetHorzGroup({F_R_STARTER2_USED, F_R_STIR_PLATE}, nullptr), 0, false, 1);
    column->Add(StarterRow(f, *recipe), 0, true, 1);
    if (recipe->GetInt(F_R_TYPE) == MEAD)
        column->Add(MeadBlock(f, *recipe), 0, false, 1);
    return column;
}

bool QVRecipeEditor::IsYeastLayoutCurrent(wxWindow& page, QData& recipe)
{
    // A control that is present but unwanted counts as much as a missing one. If the tab was built
    // for a liquid yeast and the recipe now has a dry one by weight, F_R_DRY_PITCH_SLIDER is
    // wanted but not found, and the result is false.
    for (const auto& [id, wanted] : YeastLayoutMarks(recipe))
        if ((page.FindWindow(id) != nullptr) != wanted)
            return false;
    return true;
}

void QVRecipeEditor::RefreshYeastDialog(wxWindow* page, QData* recipe, int fieldId)
{
    if (!page || !recipe || fieldId == F_R_INGREDIENTS)
        return;  // the delete button follows the list by itself
    // Recalculating comes first so that the controls refreshed next show the new results.
    QVRecipe::Recalculate(*recipe);
    RefreshRecipeDialog(page, recipe, fieldId);
    // Each of these fields decides which controls the tab holds, so new values alone aren't
    // enough: setting F_R_STARTER2_USED, for example, has to replace one starter group with two.
    auto* panel = dynamic_cast<VPanel*>(page);
    if (panel &&
        (fieldId == F_R_YEAST_FORM || fieldId == F_R_MEAD_METHOD || fieldId == F_R_STARTER2_USED))
        panel->UpdatePanelSizerDeferred();  // after the changed control's event is over
    // A changed rate moves the slider that stands with it in the same PitchFields list. The other
    // slider belongs to the other layout.
    if (fieldId == F_R_PITCH_RATE_LIQUID)
        VPanel::UpdateSlider(page, F_R_PITCH_SLIDER);
    if (fieldId == F_R_PITCH_RATE_DRY)
        VPanel::UpdateSlider(page, F_R_DRY_PITCH_SLIDER);
}

// The profile and pH boxes share the spare height while the water groups between them keep theirs.
// This factory serves only the water groups, which sit directly on the page; the two boxes create
// their controls through factories of their own.
VSizer* QVRecipeEditor::MashSizerFunc(wxWindow* page, QData* recipe, int)
{
    VSizerFactory f(page, *recipe);
    VSizer* column = VSizer::NewBoxSizer(0);
    column->Add(MashProfileBox(page, *recipe), 1, true, 1);
    column->Add(MashWaterRow(f), 0, true, 1);
    column->Add(MashPHBox(page, *recipe), 1, true, 1);
    return column;
}

void QVRecipeEditor::RefreshMashDialog(wxWindow* page, QData* recipe, int fieldId)
{
    if (!page || !recipe || fieldId == F_R_INGREDIENTS)
        return;
    // LockAllFields takes "enable", not "lock": true unlocks the page and false locks it. It
    // returns at once if the page is already in that state, so calling it on every refresh costs
    // little. An unlocked page is enabled before the updates and a locked one disabled after them.
    const bool locked = recipe->GetInt(F_R_LOCKED) == 1;
    if (!locked)
        QVRecipeEditor::LockAllFields(page, true);
    // Must come before the lists and the graph, which show the recalculated values.
    QVRecipe::Recalculate(*recipe);
    for (int listId : {F_R_INGREDIENTS, F_R_MASH_STEPS})
        if (auto* list = dynamic_cast<VListCtrl*>(page->FindWindow(listId)))
            list->UpdateListWithSelections();
    // Read after the recalculation. Without a valid mash the graph is left as it was.
    QData mash(recipe->GetDb(), recipe->GetObject(F_R_MASH));
    auto* graph = wxDynamicCast(page->FindWindow(MASH_GRAPH_ID), VGraph);
    if (graph && mash.IsValid())
        QVMash::FillMashGraph(mash, graph);
    if (locked)
        QVRecipeEditor::LockAllFields(page, false);
}

VSizer* QVRecipeEditor::NotesSizerFunc(wxWindow* page, QData* recipe, int)
{
    VSizerFactory f(page, *recipe);
    VSizer* column = VSizer::NewBoxSizer(0);
    column->Add(
        f.GetWrapGroup({F_R_BREWER, F_R_ASST_BREWER, F_R_TASTE_RATING, F_R_BATCH_AGE}, nullptr), 0,
        true, 1);
    // The two note boxes have equal proportions and split the height left below the first row.
    column->Add(f.GetSingleLabeled(F_R_TASTE_NOTES, S_ED_TASTE_NOTES, NOTES_FLAGS, true), 1, true,
                1);
    column->Add(f.GetSingleLabeled(F_R_NOTES, S_ED_RECIPE_NOTES, NOTES_FLAGS, true), 1, true, 1);
    return column;
}

// Only the lock is applied here: F_R_LOCKED at 1 disables the controls, any other value enables
// them.
void QVRecipeEditor::RefreshNotesDialog(wxWindow* page, QData* recipe, int)
{
    if (page && recipe)
        QVRecipeEditor::LockAllFields(page, recipe->GetInt(F_R_LOCKED) != 1);
}

VSizer* QVRecipeEditor::WaterTabSizerFunc(wxWindow* page, QData* recipe, int)
{
    VSizerFactory f(page, *recipe);
    VSizer* column = VSizer::NewBoxSizer(0);
    VSizer* top = VSizer::NewBoxSizer(1);
    top->Add(f.GetHorzGroup({F_R_TOTAL_WATER, F_R_EQUIPMENT_NAME}, nullptr), 0, false, 0);
    top->AddFlags(f.GetMiniButtonGroup({M_EDIT_EQUIPMENT, M_R_SAVE_EQUIPMENT}, 1)->AsSizer(), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 1);
    column->Add(top, 0, false, 1);
    // Seven rows of two need 14 cells and 14 flags. The bold flags at indexes 0 and 10 fall on
    // F_R_MASH_GRAIN_WEIGHT and F_R_MASH_WATER_AVAILABLE, so the zeros between them count.
    if (QVRecipe::IsMashRecipe(*recipe))
        column->Add(AlignedGrid(f, 7,
                                {F_R_MASH_GRAIN_WEIGHT, F_R_GRAIN_ABSORB, F_R_MASH_ADDITION, 0,
                                 F_R_MASH_TOTAL_WATER, 0, F_R_TUN_DEADSPACE,
                                 F_R_ADJUST_MASH_FOR_DEADSPACE, F_R_TUN_VOL_NEEDED, F_R_TUN_VOL,
                                 F_R_MASH_WATER_AVAILABLE, 0, F_R_SPARGE_VOLUME, 0},
                                {BOLD, 0, 0, 0, 0, 0, 0, 0, 0, 0, BOLD, 0, 0, 0}, S_TG_WN_MASH),
                    0, false, 1);
    // Six rows, 12 cells: the flags at indexes 2 and 6 make F_R_BOIL_SIZE and F_R_POST_BOIL_VOLUME
    // bold.
    if (recipe->GetInt(F_R_HAS_BOIL_ING))
        column->Add(
            AlignedGrid(f, 6,
                        {F_R_TOP_UP_KETTLE, F_R_CALC_BOIL, F_R_BOIL_SIZE, F_R_BOIL_VOL_MEASURED,
                         F_R_BOIL_OFF, F_R_EVAP_RATE, F_R_POST_BOIL_VOLUME, 0, F_R_COOL_LOSS,
                         F_R_COOL_PCT, F_R_TRUB_LOSS, 0},
                        {0, 0, BOLD, 0, 0, 0, BOLD, 0, 0, 0, 0, 0}, S_TG_WN_BOIL),
            0, false, 1);
    // Added for every recipe, mashed or boiled or neither, so the tab is never without a grid.
    // Five rows, 10 cells, with F_R_BATCH_SIZE_SHOWN at index 2 in bold.
    column->Add(AlignedGrid(f, 5,
                            {F_R_TOP_UP, 0, F_R_BATCH_SIZE_SHOWN, F_R_MEASURED_VOLUME,
                             F_R_STARTER_SIZE, F_R_STARTER_IN_BOTTLING, F_R_FERMENTER_LOSS, 0,
                             F_R_BOTTLING_VOLUME, F_R_FINAL_VOL_MEASURED},
                            {0, 0, BOLD, 0, 0, 0, 0, 0, 0, 0}, S_ED_FERMENTER_GRID),
                0, false, 1);
    return column;
}
