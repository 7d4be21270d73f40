// The editor's adjust commands for gravity, bitterness and colour: each edits its target in a
// small dialog on the recipe, changes the amounts on OK, records one whole-recipe undo and shows
// every page again. Also their layouts and refreshes, and the recipe tools' registration.
#include "RecipeTools/QVRecipeTools.h"

#include "Recipe/QVRecipe.h"
#include "QData.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Recipe/QVRecipeAdjustCopy.h"
#include "Recipe/QVRecipeTemplates.h"
#include "Tables/QVTableFrame.h"
#include "VGlobals.h"
#include "VMessageBox.h"
#include "VSizer.h"
#include "VSizerFactory.h"

#include <wx/bmpbuttn.h>

#include <cmath>
#include <memory>

namespace
{
constexpr int FIRST_NON_BEER_TYPE = 3;  // cider, mead, wine and seltzer pick a swatch instead
// Tolerance on the absolute difference between target and estimate: 8.00005 against 8 counts as
// unchanged, 8.001 does not.
constexpr double SAME_COLOUR = 0.0001;

wxString ShortMenuName(int command)
{
    wxString title;
    QGetRes()->GetShortMenuName(command, title);
    return title;
}

// The target with its slider in a titled row, then the estimate, its slider and the style's
// range in a titled two-column grid.
VSizer* TargetAndEstimate(wxWindow* parent, QData& recipe, int targetBox, std::vector<int> target,
                          int estimateBox, std::vector<int> estimate)
{
    VSizerFactory f(parent, recipe);
    VSizer* column = VSizer::NewBoxSizer(0);
    // The slider sits beside its target and needs no label of its own.
    VSizer* row = VSizer::NewStaticBoxSizer(parent, 1, QGetRes()->GetString(targetBox));
    // Both fields are handed the static box as their window, so they belong to the frame they are
    // drawn in and not directly to the dialog.
    wxWindow* box = row->GetStaticBox(parent);
    row->Add(f.GetField(target[0], 0, box), 0, false, 1);
    row->Add(f.GetField(target[1], QFMT_NO_LABEL, box), 1, true, 1);
    column->Add(row, 0, true, 1);
    f.BeginGrid(0, 2, /*aligned=*/false);
    f.AddFieldsToGrid(estimate, nullptr);
    column->Add(f.EndGrid(estimateBox), 0, true, 1);
    return column;
}

// May return null, which the colour layout takes as having no glass to show.
wxBitmap* TargetGlass(QData& recipe)
{
    return QVTableFrame::GetLinks().getBeerGlass(recipe.GetDouble(F_R_TARGET_COLOR), true);
}
}  // namespace

// ---- Commands ----------------------------------------------------------------------------------

bool QVRecipeTools::DoAdjustGravity(int command, wxWindow& panel, QData& recipe)
{
    // The target starts at the current estimate, so OK without an edit finds the two equal below
    // and scales nothing.
    recipe.SetDouble(F_R_TARGET_OG, recipe.GetDouble(F_R_EST_OG));
    if (!recipe.DoModalEdit(&panel, command, ShortMenuName(command), nullptr, false))
        return true;
    // Taken after the dialog closes but before any scaling: this is the state the undo record
    // holds as the old recipe.
    QVRecipeAdjustCopy before(recipe);
    const double target = recipe.GetDouble(F_R_TARGET_OG);
    // With an estimate of 1.050, a target of 1.060 scales and records an undo; a target of 1.050
    // does neither, though the pages are still shown again.
    if ((*before).GetDouble(F_R_EST_OG) != target)
    {
        QVRecipe::ScaleGravity(recipe, target);
        QVRecipeTemplates::Hooks().addRecipeUndo(panel, *before, recipe, command);
    }
    QVRecipeTemplates::Hooks().pushDataAllTabs(panel, recipe);
    return true;
}

bool QVRecipeTools::DoAdjustBitterness(int command, wxWindow& panel, QData& recipe)
{
    const wxString noBitterness = QGetRes()->GetString(S_ADJ_IBU_NONE);
    const double bitterness = recipe.GetDouble(F_R_IBU);
    // Without any bitterness there is nothing to scale up or down, so the command ends before the
    // target is set or the dialog opens. This is its one exit that returns false.
    if (bitterness <= 0)
    {
        VMessageBox(noBitterness, wxT("Message"), wxOK);
        return false;
    }
    recipe.SetDouble(F_R_TARGET_IBU, bitterness);
    if (!recipe.DoModalEdit(&panel, command, ShortMenuName(command), nullptr, false))
        return true;
    QVRecipeAdjustCopy before(recipe);
    // The target is not compared with the old value here; the result of the scaling itself decides
    // between an undo record and the message.
    if (QVRecipe::ScaleBitterness(recipe, recipe.GetDouble(F_R_TARGET_IBU)))
        QVRecipeTemplates::Hooks().addRecipeUndo(panel, *before, recipe, command);
    else
        VMessageBox(noBitterness, wxT("Message"), wxOK);
    QVRecipeTemplates::Hooks().pushDataAllTabs(panel, recipe);
    return true;
}

bool QVRecipeTools::DoAdjustColor(int command, wxWindow& panel, QData& recipe)
{
    // Types 0 to 2 go on to the dialog; from 3 up the hook takes over and the target fields stay
    // untouched.
    if (recipe.GetInt(F_R_TYPE) >= FIRST_NON_BEER_TYPE)
    {
        QVRecipeTemplates::Hooks().chooseColorIcon(command, panel, recipe);
        return true;
    }
    recipe.SetDouble(F_R_TARGET_COLOR, recipe.GetDouble(F_R_EST_COLOR));
    // Cleared so that the dialog does not open with text left from an earlier adjustment.
    recipe.SetString(F_R_COLOR_REACH, wxEmptyString);
    if (!recipe.DoModalEdit(&panel, command, ShortMenuName(command), nullptr, false))
        return true;
    const double target = recipe.GetDouble(F_R_TARGET_COLOR);
    // Tested before the range, so confirming the present colour is accepted quietly even when it
    // lies outside what the adjustment can reach.
    if (std::fabs(target - recipe.GetDouble(F_R_EST_COLOR)) < SAME_COLOUR)
    {
        QVRecipeTemplates::Hooks().pushDataAllTabs(panel, recipe);
        return true;
    }
    double lowest = 0, highest = 0;
    QVRecipe::GetColorAdjRange(recipe, lowest, highest);
    // Both limits are themselves allowed: with a range of 4 to 20, targets of 4 and 20 pass and
    // 3.9 is refused. A refusal changes no amounts and records no undo.
    if (target < lowest || target > highest)
    {
        QVRecipeTemplates::Hooks().pushDataAllTabs(panel, recipe);
        VMessageBox(QGetRes()->GetString(S_ADJ_COLOR_OUT_OF_REACH), wxT("QuillVane"), wxOK);
        return true;
    }
    // The copy must come before the adjustment, or the undo record would hold the new amounts on
    // both sides.
    QVRecipeAdjustCopy before(recipe);
    QVRecipe::AdjustColor(recipe, target, 0);
    QVRecipeTemplates::Hooks().addRecipeUndo(panel, *before, recipe, command);
    QVRecipeTemplates::Hooks().pushDataAllTabs(panel, recipe);
    return true;
}

// ---- Layouts and refreshes ---------------------------------------------------------------------

VSizer* QVRecipeTools::RecipeOGSizerFunc(wxWindow* parent, QData* recipe, int)
{
    return TargetAndEstimate(parent, *recipe, S_ADJ_OG_TARGET_BOX,
                             {F_R_TARGET_OG, F_R_DES_OG_SLIDER}, S_ADJ_OG_ESTIMATE_BOX,
                             {F_R_EST_OG, F_R_OG_SLIDER, F_R_OG_RANGE_SHOWN});
}

VSizer* QVRecipeTools::RecipeBitternessSizerFunc(wxWindow* parent, QData* recipe, int)
{
    return TargetAndEstimate(parent, *recipe, S_ADJ_IBU_TARGET_BOX,
                             {F_R_TARGET_IBU, F_R_DES_IBU_SLIDER}, S_ADJ_IBU_ESTIMATE_BOX,
                             {F_R_IBU, F_R_IBU_SLIDER, F_R_IBU_RANGE_SHOWN});
}

// Built apart from the shared layout because the target has a third field, the reachable range,
// and a note stands between the two grids. The glass goes to the right of the whole column.
VSizer* QVRecipeTools::RecipeColorSizerFunc(wxWindow* parent, QData* recipe, int)
{
    VSizerFactory f(parent, *recipe);
    VSizer* column = VSizer::NewBoxSizer(0);
    f.BeginGrid(0, 2, /*aligned=*/false);
    // Flags match the field ids by position, so the two lists must keep the same order; the middle
    // one drops the slider's label.
    const std::vector<int> targetFlags = {0, QFMT_NO_LABEL, 0};
    f.AddFieldsToGrid({F_R_TARGET_COLOR, F_R_DES_COLOR_SLIDER, F_R_COLOR_ADJ_RANGE}, &targetFlags);
    column->Add(f.EndGrid(S_ADJ_COLOR_TARGET_BOX), 0, true, 1);
    column->Add(f.GetTextGroup({S_ADJ_COLOR_NOTE}, 0), 0, true, 1);
    f.BeginGrid(0, 2, /*aligned=*/false);
    f.AddFieldsToGrid({F_R_EST_COLOR, F_R_COLOR_SLIDER, F_R_COLOR_RANGE_SHOWN}, nullptr);
    column->Add(f.EndGrid(S_ADJ_COLOR_EST_BOX), 0, true, 1);
    VSizer* row = VSizer::NewBoxSizer(1);
    row->Add(column, 0, true, 1);
    // The parent window owns the button and destroys it with the dialog.
    if (wxBitmap* glass = TargetGlass(*recipe))
        row->Add(new wxBitmapButton(parent, F_R_IMAGE, *glass), 0, false, 1);
    return row;
}

void QVRecipeTools::RefreshOGDialog(wxWindow* panel, QData*, int field)
{
    if (field == F_R_TARGET_OG)
        QVRecipeTemplates::Hooks().updateSlider(panel, F_R_DES_OG_SLIDER);
}

void QVRecipeTools::RefreshBitternessDialog(wxWindow* panel, QData*, int field)
{
    if (field == F_R_TARGET_IBU)
        QVRecipeTemplates::Hooks().updateSlider(panel, F_R_DES_IBU_SLIDER);
}

void QVRecipeTools::RefreshColorDialog(wxWindow* panel, QData* recipe, int field)
{
    if (field == F_R_TARGET_COLOR)
        QVRecipeTemplates::Hooks().updateSlider(panel, F_R_DES_COLOR_SLIDER);
    // Outside the test above, so the glass is redrawn whichever field changed.
    QVRecipeTemplates::Hooks().refreshGlassBitmap(panel, recipe, F_R_TARGET_COLOR);
}

void QVRecipeTools::Register()
{
    QVRecipeHooks& s = QVRecipeTemplates::Hooks();
    // The amount is the total weight times the share in the field just before it, divided by the
    // summed shares: two shares of 60 sum to 120, so a weight of 10 gives 5 each.
    s.grainAdjAmount.Set(&GrainAdjAmount);
    s.totGrainAdjPct.Set(&TotGrainAdjPct);
    // Uses the amount per IBU stored when the table was filled: 2 for 20 IBU gives 0.1, so 30 IBU
    // asks for 3.
    s.hopAdjAmount.Set(&HopAdjAmount);
    s.totHopAdjIBU.Set(&TotHopAdjIBU);
}
