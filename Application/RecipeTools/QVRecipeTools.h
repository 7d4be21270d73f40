// The recipe's tools: the dialogs that adjust, scale and convert a recipe, the grain-percentage
// and hop-bitterness tables, the water tab and its water-match dialog, the mash pH tool and the
// refractometer buttons. They work on the recipe model below them; the editor binds their layouts,
// refreshes and commands into the recipe's templates and calls their commands directly.
#pragma once

#include <vector>

class QData;
class VSizer;
class wxWindow;

class QVRecipeTools
{
public:
    // Hands the recipe the colour range text and the grain and hop tables' computed columns;
    // once, before any database is declared. The editor binds the layouts, refreshes and
    // commands below into the recipe's templates.
    static void Register();

    // ---- Scaling and conversion (QVRecipeToolsScaleDialog.cpp, QVRecipeToolsConvertDialog.cpp)
    // Command 7470: the new equipment chosen in a dialog on the recipe; OK scales (and on
    // request rebalances) with one whole-recipe undo. An unchanged equipment scales nothing; a
    // change of the sizes alone asks first. Returns true.
    static bool DoScaleRecipe(int command, wxWindow& panel, QData& recipe);
    static VSizer* RecipeScaleSizerFunc(wxWindow* parent, QData* recipe, int);
    static void RefreshScaleDialog(wxWindow* panel, QData* recipe, int field);
    // Command 7471: target type, equipment, efficiency and base fermentable chosen on a copy of
    // the recipe; OK converts with one whole-recipe undo, whatever the conversion did, and
    // remembers the base. Returns true.
    static bool DoConvertRecipe(int command, wxWindow& panel, QData& recipe);
    static VSizer* RecipeConvertSizerFunc(wxWindow* parent, QData* recipe, int);
    static void RefreshConvertDialog(wxWindow* panel, QData* recipe, int field);
    // Handlers of the conversion dialog: the base fermentable chosen from the Grain table (true),
    // or edited in the fermentable form (false without one).
    static bool ChooseBaseGrain(int id, wxWindow& panel, QData& record);
    static bool EditBaseGrain(int id, wxWindow& panel, QData& record);
    // ---- Adjust tools: commands and dialogs (QVRecipeToolsAdjustDialogs.cpp) ------------------
    // Commands 7469, 7468 and 7472 of the editor: a dialog on the recipe, the amounts changed on
    // OK with one whole-recipe undo, every page shown again. Messages go through the presenter.
    static bool DoAdjustGravity(int command, wxWindow& panel, QData& recipe);
    static bool DoAdjustBitterness(int command, wxWindow& panel, QData& recipe);
    static bool DoAdjustColor(int command, wxWindow& panel, QData& recipe);
    static VSizer* RecipeOGSizerFunc(wxWindow* parent, QData* recipe, int);
    static VSizer* RecipeBitternessSizerFunc(wxWindow* parent, QData* recipe, int);
    static VSizer* RecipeColorSizerFunc(wxWindow* parent, QData* recipe, int);
    static void RefreshOGDialog(wxWindow* panel, QData* recipe, int field);
    static void RefreshBitternessDialog(wxWindow* panel, QData* recipe, int field);
    static void RefreshColorDialog(wxWindow* panel, QData* recipe, int field);
    // ---- Adjust tools: grain-percentage and hop-IBU tables (QVRecipeToolsAdjustTables.cpp) -----
    // Commands 8071 and 9392: the fermentables by share of the grist, the bittering hops by IBU;
    // OK writes the amounts with one undo record. Return true.
    static bool GrainPercentAdjust(int command, wxWindow& panel, QData& recipe);
    static bool HopIBUAdjust(int command, wxWindow& panel, QData& recipe);
    // Computed columns of the tables: the totals of the rows in use, and a row's amount from its
    // share (normalised to the total share when that is above 1) or its IBU.
    static double TotGrainAdjPct(QData& table);
    static double TotHopAdjIBU(QData& table);
    static double GrainAdjAmount(QData& table, int fieldId);
    static double HopAdjAmount(QData& table, int fieldId);
    static VSizer* GrainAdjSizerFunc(wxWindow* parent, QData* table, int);
    static VSizer* HopAdjSizerFunc(wxWindow* parent, QData* table, int);
    // Ounces per IBU of each row of the open hop table, filled when the table opens.
    static std::vector<double>& HopIBUFactors();

    // ---- The water tab and the water-match dialog (QVRecipeToolsWaterTab.cpp) -----------------
    // "Has a sparge" is decided when a layout is built.
    static VSizer* WaterProfileSizer(wxWindow* parent, QData* recipe, int);
    static VSizer* WaterMatchSizer(wxWindow* parent, QData* recipe, int);
    // Commands of the tab; the recipe is the panel's edit copy. The agent commands first offer
    // to count the agents again when they are ignored.
    static bool EditWaterIngredient(int id, wxWindow& panel, QData& recipe);
    static bool EditMiscIngredient(int id, wxWindow& panel, QData& recipe);
    static bool DeleteMiscIngredient(int id, wxWindow& panel, QData& recipe);
    static bool AddRecipeAgentMisc(int id, wxWindow& panel, QData& recipe);
    // Opens the water-match dialog; on OK writes the best salts into the ingredient list.
    static bool MatchWaterHandler(int id, wxWindow& panel, QData& recipe);
    // In the water-match dialog: a water of the Water table becomes the target.
    static bool ChooseTargetWater(int id, wxWindow& panel, QData& recipe);

    // ---- The pH adjust tool (QVRecipeToolsMashPH.cpp) ----------------------------------------
    // Buttons 10422 (from the estimated pH) and 10423 (from the measured pH) of the mash page.
    static bool DoPHAdjust(int command, wxWindow& panel, QData& recipe);
    static VSizer* RecipePHAdjustSizer(wxWindow* parent, QData* recipe, int id);
    // A new acid presets its usual concentration.
    static void RefreshPHAdjust(wxWindow* panel, QData* recipe, int field);

    // ---- Refractometer pop-ups (QVRecipeToolsRefract.cpp) ------------------------------------
    // Opens the refractometer calculator (tool 7420) filled from `record`: the original gravity
    // from `ogField` (`og` when 0), the reading from `field` (inverted through the wort
    // correction unless `alcohol`); on OK its gravity goes into `field` as a measured value.
    // Returns true (the command is handled).
    static bool ShowRefractPopup(wxWindow& panel, QData& record, int ogField, int field,
                                 bool alcohol, double og);
    // Its two halves: filling the calculator's record, and writing a result that is not 0 back
    // (false, nothing changed, for 0); `panel` may be null.
    static void RefractPrefill(QData& record, QData& tool, int ogField, int field, bool alcohol,
                               double og);
    static bool RefractWriteBack(QData& tool, QData& record, int field, wxWindow* panel);
    // The buttons 9495 to 9499 of the design and brew-session pages, and 9500 of a fermentation
    // reading (wort while `g_ad_start_og` is 0, else alcohol at that OG).
    static bool OGRefractPopup(int id, wxWindow& panel, QData& record);
    static bool SGRunningRefractPopup(int id, wxWindow& panel, QData& record);
    static bool SGMashRefractPopup(int id, wxWindow& panel, QData& record);
    static bool SGBoilRefractPopup(int id, wxWindow& panel, QData& record);
    static bool FGRefractPopup(int id, wxWindow& panel, QData& record);
    static bool ADRefractPopup(int id, wxWindow& panel, QData& record);
};
