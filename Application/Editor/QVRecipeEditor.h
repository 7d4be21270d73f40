// The recipe editor: the handlers its tabs bind through the recipe's templates, and its
// registration. The actions they run belong to the editor's other parts and the recipe tools,
// which they call directly; the recipe's binding table (QVRecipeBindings) says only which
// function each template binds.
#pragma once

#include "QVHook.h"
#include "Recipe/QVRecipeTemplates.h"

enum class QVEditorKeyAction;
class QData;
class QDb;
class VNotebook;
class VPanel;
class VSizer;
class VView;
class wxBitmap;
class wxEvent;
class wxKeyEvent;
class wxMenu;
class wxSizer;
class wxUpdateUIEvent;
class wxWindow;

class QVRecipeEditor
{
public:
    // What the editor needs from the frame and the document above it. Set by the module list.
    struct Links
    {
        // The tool bar of view `viewId` with window id `windowId`, made by the program's frame
        // for `parent`; null while unset or without a frame: the Design tab then has none.
        QVHook<wxSizer*(wxWindow* parent, int viewId, int windowId)> genToolbar{
            L"QVRecipeEditor::genToolbar"};
        // Hands `command` as a menu command to the frame that holds `window`; nothing while
        // unset or when that frame is not one of the program's.
        QVHook<void(wxWindow& window, int command)> sendFrameCommand{
            L"QVRecipeEditor::sendFrameCommand"};
        // The main frame's pop-up menu of command ids (0 a separator, the list ends with -1); the
        // caller owns it. Empty: the ingredient list has no pop-up menu.
        QVHook<wxMenu*(const int* ids)> buildPopupMenu{L"QVRecipeEditor::buildPopupMenu"};
        // Opens the brew sheet of a recipe of `db` in a preview view; empty: the command logs.
        QVHook<void(QDb* db, int recipeId)> launchBrewSheet{L"QVRecipeEditor::launchBrewSheet"};
    };
    static Links& GetLinks();

    // Window ids of the editor's own windows.
    static constexpr int NOTEBOOK_ID = 8029;    // the notebook of the eight tabs
    static constexpr int TOOLBAR_ID = 10829;    // the Design tab's tool bar
    static constexpr int MASH_GRAPH_ID = 8053;  // the Mash tab's graph of the mash profile

    // Hands the editor's work to the floors below it: binds its and the recipe tools' functions
    // into the recipe's templates and sets the hooks through which the recipe, the recipe tools,
    // the tables' choosers and the stopwatch reach it. Once, before a database is declared.
    static void Register();

    // ---- The view and its tabs (QVRecipeEditorView.cpp) -------------------------------------
    // The layout of the view's edit panel: the notebook of the eight tabs, each a panel on the
    // edit panel's working copy.
    static VSizer* RecipeMainSizerFunc(wxWindow* parent, QData* recipe, int templateId);
    // The notebook's callback for the page left (activated false) and the page shown.
    static void OnActivateTab(VNotebook* notebook, wxWindow* page, int index, bool activated);
    // Recalculates the working copy and shows it again on every page of the editor's notebook
    // found in `window` or below it (or above it, for a tab); nothing without one.
    static void PushDataAllTabs(wxWindow& window, QData& recipe);
    // Lays the pages out again after a change of their layouts (the type): the selected page at
    // the next idle time, so that the control whose event caused it outlives its event; the
    // others when next shown. The Timers page keeps its layout. Nothing outside a notebook.
    static void UpdateTabSizers(wxWindow* window);
    // Shows or hides the Mash tab (shown again it is the fourth); false outside a notebook.
    static bool EnableMashTab(wxWindow* window, bool show);
    // Enables or disables every direct child of the page but the lock box and the ingredient
    // list, when the page is not in that state already.
    static void LockAllFields(wxWindow* page, bool enable);
    static void UpdateSlider(wxWindow* page, int fieldId);

    // ---- Refreshes (QVRecipeEditorRefresh.cpp) ---------------------------------------------
    // The refresh of the Design, Water and Water Details pages after field `fieldId` changed (0:
    // the whole page).
    static void RefreshRecipeDialog(wxWindow* page, QData* recipe, int fieldId);
    // Enables the fields and tools that depend on the type and the lock; redraws the sliders.
    static bool UpdateRecipeFields(wxWindow& page, QData& recipe);

    // ---- View commands (QVRecipeEditorCommands.cpp) ----------------------------------------
    // The command function of recipe views: runs a menu, tool-bar or pop-up command on the
    // view's working copy; false for a command that is not the editor's. The Edit menu's undo,
    // redo, cut, copy and paste are always the editor's: undo takes back the typing in the focused
    // text field that the working copy has not taken yet, else the editor's newest change; cut,
    // copy and paste go to the focused text field or ingredient list. Given an update-UI event,
    // it sets the state of those five items and answers true, and answers false for any other.
    static bool RecipeCommandFunc(wxEvent& event, int command, VView* view, int modifiers);
    // True when `command` is the editor's: one of its view commands, or the brew sheet while the
    // frame can open one.
    static bool HandlesCommand(int command);

    // The Design tab's keys: runs the shortcut's action with its control id and answers true;
    // false passes a key that is no shortcut on to the toolkit.
    static bool RecipeKeyHandler(int id, wxWindow& page, QData& recipe, wxKeyEvent& event);
    // The command a shortcut's action runs; null for NONE.
    static VCommandFunc KeyCommand(QVEditorKeyAction action);

    // ---- The tabs' layouts (QVRecipeEditorDesign.cpp, QVRecipeEditorTabs.cpp, ...) ----------
    // The Design tab: tool bar, glass and identity, ingredients with their buttons, the style's
    // sliders, the profiles and the custom fields.
    static VSizer* RecipeSizerFunc(wxWindow* page, QData* recipe, int);
    // The frame's tool bars of tab `viewId` (the first with window id `windowId`) in a row, each
    // as wide as its tools. With `narrowestCells` above 0 the widest bar takes the rest of the
    // row and narrows down to that many character cells where the tab is narrower: the tools
    // that find no room are listed under its overflow button instead of widening the tab. An
    // empty row, logged, without a tool bar.
    static VSizer* TabToolbarRow(wxWindow* page, int viewId, int windowId, int narrowestCells);
    // Redraws the glass button 7257 of a page: the wine glass of a chosen swatch (9749), else the
    // beer glass of `colourField` (large for a target colour 7260).
    static void RefreshGlassBitmap(wxWindow* page, QData* recipe, int colourField);
    // That picture; null when there is none (or no pictures are loaded).
    static wxBitmap* GlassPicture(QData& recipe, int colourField);
    // Enables the ingredient buttons from the lock, the lists' selections and the clipboard.
    static bool UpdateIngButtons(wxWindow& page, QData& recipe, wxUpdateUIEvent& event);
    // A click on a slider or the glass: the adjust command it stands for, sent to the frame.
    static bool OnSliderClick(int id, wxWindow& page, QData& recipe);

    // The colour chooser of beverages other than beer (QVRecipeEditorColour.cpp).
    static bool ChooseColorIcon(int id, wxWindow& page, QData& recipe);
    // Asks for a swatch code starting from `swatch` (a negative one starts at the first); true
    // with the chosen code in `swatch`, false when cancelled.
    static bool ChooseWineSwatch(wxWindow& parent, int& swatch);
    static VSizer* ChooseColorSizer(wxWindow* panel, QData* choice, int);
    static void RefreshColorChoice(wxWindow* panel, QData* choice, int);
    static bool ChooseColorHandler(int id, wxWindow& panel, QData& choice);

    // The Yeast, Mash, Notes and Water Details tabs (QVRecipeEditorTabs.cpp).
    static VSizer* RecipeYeastSizerFunc(wxWindow* page, QData* recipe, int);
    // True while the page shows the Yeast layout that the recipe calls for: its yeast's form and
    // pitching, the second starter step and a mead's method are as when it was laid out.
    static bool IsYeastLayoutCurrent(wxWindow& page, QData& recipe);
    static void RefreshYeastDialog(wxWindow* page, QData* recipe, int fieldId);
    static VSizer* MashSizerFunc(wxWindow* page, QData* recipe, int);
    static void RefreshMashDialog(wxWindow* page, QData* recipe, int fieldId);
    static VSizer* NotesSizerFunc(wxWindow* page, QData* recipe, int);
    static void RefreshNotesDialog(wxWindow* page, QData* recipe, int fieldId);
    static VSizer* WaterTabSizerFunc(wxWindow* page, QData* recipe, int);
    static bool FilterYeasts(QData& item, void*);  // yeasts (record type 7426) only

    // The Timers tab (QVRecipeEditorTimers.cpp): the stopwatch 8806 with its countdown and
    // buttons above the inner notebook 10768 of the mash, boil and whirlpool steps.
    static VSizer* TimerSizerFunc(wxWindow* page, QData* recipe, int);
    // Gives the stopwatch its countdown and the shown phase's alarm times; shows that phase's
    // steps.
    static void RefreshTimerDialog(wxWindow* page, QData* recipe, int fieldId);
    // The inner notebook's callback: the page left zeroes and pauses the stopwatch, the page
    // shown becomes its timer page and loads its alarms and steps.
    static void OnActivateTimerTab(VNotebook* pages, wxWindow* page, int index, bool activated);
    // The stopwatch asks the panel that holds it to recalculate as each second passes.
    static void RecalcStopWatchPanel(wxWindow* parent);

    // The Brew Session tab (QVRecipeEditorSession.cpp): measurements in groups that follow the
    // recipe's type, the fermentation log and its graph 8135.
    static VSizer* RecipeSessionSizerFunc(wxWindow* page, QData* recipe, int);
    // Enables the fields of mashed recipes and of a second stage, redraws the graph, applies the
    // lock; nothing for a change of the log (9357).
    static void RefreshSessionDialog(wxWindow* page, QData* recipe, int fieldId);
};
