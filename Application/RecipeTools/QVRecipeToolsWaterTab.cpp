// The recipe editor's water tab and the water-match dialog: their layouts, the commands of the
// tab's lists of waters and salts, and the match that writes the best-fit salts into the recipe.
// What the editor itself does with an ingredient (choose, edit, delete) comes through the
// recipe's hooks.
#include "RecipeTools/QVRecipeTools.h"

#include "Recipe/QVRecipe.h"
#include "QData.h"
#include "QDb.h"
#include "QFilter.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Recipe/QVRecipeAdjustCopy.h"
#include "Recipe/QVRecipeTemplates.h"
#include "Tables/QVTableFrame.h"
#include "VListColumns.h"
#include "VListCtrl.h"
#include "VMessageBox.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"

#include <wx/listctrl.h>

namespace
{
constexpr int STRETCH = 0x800000, BOLD = 0x40000000;
constexpr long LIST_STYLE = wxLC_SINGLE_SEL | wxLC_VIRTUAL | wxLC_REPORT | wxLC_VRULES;  // 0x2221
constexpr int WATER_COLUMNS = 9669, AGENT_COLUMNS = 9681;
constexpr int LIST_WIDTH_CHARS = 40;      // the lists scroll sideways rather than widen the tab
constexpr int MISC_CHOOSER_VOLUME = 640;  // only misc tables read it

// A list over the recipe's ingredients through `filter`, with the column set of `columnsId`.
VListCtrl* IngredientList(wxWindow* parent, QData& recipe, int id, int columnsId, int lines,
                          QFilterFunc filter)
{
    static VListColumns none;
    VListColumns* columns = VGetColDb()->GetListColumns(columnsId);
    QData table(recipe.GetDb(), recipe.GetObject(F_R_INGREDIENTS));
    return new VListCtrl(table, columns ? *columns : none, parent, id, wxDefaultPosition,
                         QVTableFrame::CharCells(LIST_WIDTH_CHARS, lines), LIST_STYLE,
                         new QFilter(filter, nullptr));
}

// A list that takes the free width, with two buttons one above the other beside it.
VSizer* ListWithButtons(VSizerFactory& f, VListCtrl* list, int first, int second)
{
    VSizer* row = VSizer::NewBoxSizer(1);
    row->Add(list, 1, true, 1);
    row->Add(f.GetButtonGroup({first, second}, VButtonLine::Column, 0, VButtonLook::Icon), 0, false,
             1);
    return row;
}

// The controls of one titled box are children of its static box.
struct TitledBox
{
    TitledBox(wxWindow* parent, QData& recipe, int titleId)
        : sizer(VSizer::NewStaticBoxSizer(parent, 0, QGetRes()->GetString(titleId))),
          window(sizer->GetStaticBox(parent)), f(window, recipe)
    {
    }
    VSizer* sizer;
    wxWindow* window;
    VSizerFactory f;
};

VSizer* SourceWaterBox(wxWindow* parent, QData& recipe)
{
    TitledBox box(parent, recipe, S_WATER_SOURCE_BOX);
    VListCtrl* list = IngredientList(box.window, recipe, F_R_INGREDIENTS, WATER_COLUMNS, 5,
                                     &QVRecipe::FilterWaters);
    box.sizer->Add(ListWithButtons(box.f, list, M_RECIPE_ADD_WATER, M_R_DELETE_INGREDIENT), 1, true,
                   1);
    const std::vector<int> flags = {0, STRETCH};
    box.sizer->Add(box.f.GetWrapGroup({F_R_WATER_ING_VOL, F_R_BASEWATERPROFILE}, &flags), 0, true,
                   1);
    return box.sizer;
}

VSizer* AgentBox(wxWindow* parent, QData& recipe)
{
    TitledBox box(parent, recipe, S_WATER_AGENTS_BOX);
    VSizer* row = VSizer::NewWrapSizer(1);
    row->Add(box.f.GetButtonGroup({M_R_WATER_MATCH}, VButtonLine::Row, 0, VButtonLook::Icon), 0,
             false, 1);
    std::vector<int> fields = {F_R_WATER_PROFILE, F_R_IGNORE_WATER_AGENTS};
    std::vector<int> flags = {BOLD, 0};
    if (QVRecipe::HasSparge(recipe))
    {
        fields.push_back(F_R_SPARGE_SALTS_TO_BOIL);
        flags.push_back(0);
    }
    box.f.FillFieldRow(row, fields, &flags);
    box.sizer->Add(row, 0, true, 1);
    VListCtrl* list = IngredientList(box.window, recipe, F_R_MISCING, AGENT_COLUMNS, 9,
                                     &QVRecipe::FilterWaterAgents);
    box.sizer->Add(ListWithButtons(box.f, list, M_R_ADD_AGENT, M_R_DELETE_AGENT), 1, true, 1);
    return box.sizer;
}

VSizer* MashWaterBox(wxWindow* parent, QData& recipe)
{
    TitledBox box(parent, recipe, S_WATER_MASH_BOX);
    box.sizer->Add(box.f.GetHorzGroup({F_R_MASH_TOTAL_WATER}, nullptr), 0, false, 1);
    box.sizer->Add(box.f.GetGroup({F_R_WATERPROFILE}, nullptr), 1, true, 1);
    box.f.BeginGrid(3, 2, /*aligned=*/true);  // 3 rows of 2 columns
    box.f.AddFieldsToGrid({F_R_ALKALINITY, F_R_RESIDUAL_ALKALINITY, F_R_HARDNESS,
                           F_R_SULFATE_CHLORIDE, F_R_WATER_SULFATE_BAL, F_R_WATER_COLOR_RANGE},
                          nullptr);
    box.sizer->Add(box.f.EndAlignedGrid(S_WATER_MASH_VALUES), 0, false, 1);
    if (QVRecipe::HasSparge(recipe))
        box.sizer->Add(box.f.GetWrapGroup({F_R_SPARGE_VOLUME, F_R_SPARGEPROFILE}, nullptr), 0, true,
                       1);
    return box.sizer;
}

VSizer* KettleWaterBox(wxWindow* parent, QData& recipe)
{
    TitledBox box(parent, recipe, S_WATER_KETTLE_BOX);
    box.sizer->Add(box.f.GetWrapGroup({F_R_BOIL_SIZE, F_R_PBPROFILE}, nullptr), 0, true, 1);
    const std::vector<int> flags = {QFMT_READONLY, 0};
    box.sizer->Add(box.f.GetWrapGroup({F_R_BATCH_SIZE_SHOWN, F_R_TOTPROFILE}, &flags), 0, true, 1);
    return box.sizer;
}

// The agents are ignored: asks whether to count them again before one is changed. The action
// goes on whatever the answer.
void OfferToCountAgents(wxWindow& panel, QData& recipe)
{
    if (recipe.GetInt(F_R_IGNORE_WATER_AGENTS) == 0)
        return;
    if (VMessageBox(QGetRes()->GetString(S_WATER_CLEAR_IGNORE),
                    QGetRes()->GetString(S_PROGRAM_CAPTION), wxYES_NO, &panel) != wxYES)
        return;
    recipe.SetInt(F_R_IGNORE_WATER_AGENTS, 0);
    recipe.PutDlgField(&panel, F_R_IGNORE_WATER_AGENTS);
}

bool EditInList(int id, wxWindow& panel, QData& recipe, int listId, int templateType)
{
    return QVRecipeTemplates::Hooks().editIngredientInList(id, panel, recipe, listId, templateType);
}
}  // namespace

// ---- Layouts ------------------------------------------------------------------------------------

VSizer* QVRecipeTools::WaterProfileSizer(wxWindow* parent, QData* recipe, int)
{
    VSizerFactory f(parent, *recipe);
    VSizer* column = VSizer::NewBoxSizer(0);
    VSizer* top = VSizer::NewBoxSizer(1);
    top->Add(f.GetHorzGroup({F_R_TOTAL_WATER}, nullptr), 0, false, 1);
    top->AsSizer()->AddSpacer(13);
    top->Add(f.GetTextGroup({S_WATER_TAB_NOTE}, 0), 0, false, 1);
    column->Add(top, 0, false, 1);
    column->Add(SourceWaterBox(parent, *recipe), 1, true, 1);
    column->Add(AgentBox(parent, *recipe), 1, true, 1);
    if (QVRecipe::IsMashRecipe(*recipe))
        column->Add(MashWaterBox(parent, *recipe), 1, true, 1);
    column->Add(KettleWaterBox(parent, *recipe), 1, true, 1);
    return column;
}

VSizer* QVRecipeTools::WaterMatchSizer(wxWindow* parent, QData* recipe, int)
{
    VSizerFactory f(parent, *recipe);
    const bool sparge = QVRecipe::HasSparge(*recipe);
    VSizer* column = VSizer::NewBoxSizer(0);
    f.BeginGrid(3, 3, /*aligned=*/true);
    f.AddButtonsToGrid({-M_R_CHOOSE_TARGET});
    f.AddFieldToGrid(F_R_WATER_PROFILE, 0);
    f.AddFieldToGrid(0, 0);
    f.AddFieldsToGrid({F_R_TARGET_CALCIUM, F_R_TARGET_CALCIUM + 1, F_R_TARGET_CALCIUM + 2,
                       F_R_TARGET_CALCIUM + 3, F_R_TARGET_CALCIUM + 4, F_R_TARGET_CALCIUM + 5},
                      nullptr);
    column->Add(f.EndAlignedGrid(S_WATER_TARGET_BOX), 0, true, 1);
    const int stretch = STRETCH;
    column->Add(f.GetLabeledGroup(S_WATER_FIT_PROFILE, {F_R_FITWATERPROFILE}, &stretch, true), 0,
                true, 1);
    std::vector<int> choices = {F_R_FIT_NO_CHALK, F_R_FIT_NO_LIME};
    if (sparge)
        choices.push_back(F_R_FIT_MASH_WITH_SPARGE);
    column->Add(f.GetHorzGroup(choices, nullptr), 0, false, 1);
    // The mash's and the sparge's salts one under the other: side by side, their long texts made
    // the dialog wider than a laptop's screen.
    f.BeginGrid(sparge ? 3 : 2, 1, /*aligned=*/false);
    f.AddFieldToGrid(QVRecipe::IsMashRecipe(*recipe) ? F_R_BESTWATERADDS : F_R_BESTPRIMARYADDS, 0);
    if (sparge)
        f.AddFieldToGrid(F_R_BESTSPARGEADDS, 0);
    f.AddTextToGrid({S_WATER_BEST_ADDS_NOTE});
    column->Add(f.EndGrid(S_WATER_BEST_ADDS_BOX), 0, true, 1);
    return column;
}

// ---- Commands of the tab ------------------------------------------------------------------------

bool QVRecipeTools::EditWaterIngredient(int id, wxWindow& panel, QData& recipe)
{
    return EditInList(id, panel, recipe, F_R_INGREDIENTS, RT_WATER);
}

bool QVRecipeTools::EditMiscIngredient(int id, wxWindow& panel, QData& recipe)
{
    OfferToCountAgents(panel, recipe);
    return EditInList(id, panel, recipe, F_R_MISCING, 0);
}

bool QVRecipeTools::DeleteMiscIngredient(int id, wxWindow& panel, QData& recipe)
{
    OfferToCountAgents(panel, recipe);
    return QVRecipeTemplates::Hooks().deleteIngredientFromList(id, panel, recipe, F_R_MISCING);
}

bool QVRecipeTools::AddRecipeAgentMisc(int id, wxWindow& panel, QData& recipe)
{
    OfferToCountAgents(panel, recipe);
    const bool added = QVRecipeTemplates::Hooks().addRecipeMisc(id, panel, recipe);
    if (VListCtrl* list = dynamic_cast<VListCtrl*>(panel.FindWindow(F_R_MISCING)))
        list->UpdateListWithSelections();
    return added;
}

bool QVRecipeTools::MatchWaterHandler(int, wxWindow& panel, QData& recipe)
{
    // The match replaces agents the brewer may have set by hand: one undo step restores the
    // recipe as it was before the dialog.
    QVRecipeAdjustCopy before(recipe);
    if (!recipe.DoModalEdit(&panel, M_R_WATER_MATCH, QGetRes()->GetString(S_WATER_MATCH_TITLE),
                            nullptr, false))
        return true;
    QVRecipe::UpdateWaterSalts(recipe);
    QVRecipe::Recalculate(recipe);  // the new agents take their volumes
    QVRecipeTemplates::Hooks().addRecipeUndo(panel, *before, recipe, M_R_WATER_MATCH);
    if (VListCtrl* list = dynamic_cast<VListCtrl*>(panel.FindWindow(F_R_MISCING)))
    {
        list->UpdateList();
        if (VPanel* vpanel = dynamic_cast<VPanel*>(&panel))
            vpanel->UpdateData(false);
    }
    return true;
}

bool QVRecipeTools::ChooseTargetWater(int, wxWindow& panel, QData& recipe)
{
    wxString title;
    QGetRes()->GetShortMenuName(M_RECIPE_ADD_WATER, title);
    QDb* db = recipe.GetDb();
    QData chosen(db, db->New(RT_WATER));
    chosen.SetDouble(F_W_AMOUNT, recipe.GetDouble(F_R_MASH_TOTAL_WATER));
    QData waters(db, db->GetTopTable(RT_WATER));
    QData cloudWaters(db, db->GetTopTable(T_CLOUD_WATER));
    QVRecipe::SetCurrentRecipe(&recipe, &panel);
    const int result = VPanel::DoChooseDialog(&panel, waters, RT_WATER, S_WATER_TARGET_CHOOSER,
                                              title, chosen.GetId(), MISC_CHOOSER_VOLUME, nullptr,
                                              true, cloudWaters.IsValid() ? &cloudWaters : nullptr);
    QVRecipe::SetCurrentRecipe(nullptr, nullptr);
    // The chooser frees the record itself when nothing is chosen; a choice is this one's to free.
    if (result != 0 && result == chosen.GetId())
    {
        for (int k = 0; k < 6; ++k)
            recipe.SetDouble(F_R_TARGET_CALCIUM + k, chosen.GetDouble(F_W_CALCIUM + k));
        recipe.SetString(F_R_WATER_PROFILE, chosen.GetString(F_W_NAME));
        if (VPanel* vpanel = dynamic_cast<VPanel*>(&panel))
            vpanel->UpdateData(false);
        chosen.Free();
    }
    return true;
}
