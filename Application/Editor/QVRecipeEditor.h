// The recipe editor: the handlers its tabs bind through the recipe's templates. The actions they
// run belong to the editor's other parts and arrive through the recipe's editor services; an
// action not handed over yet logs a line when asked for.
#pragma once

#include "Recipe/QVRecipeTemplates.h"

class QData;
class QDb;
class VNotebook;
class VPanel;
class VSizer;
class VView;
class wxEvent;
class wxKeyEvent;
class wxMenu;
class wxWindow;

class QVRecipeEditor
{
public:
    // What the editor needs that no recipe template binds: selecting every ingredient of the
    // Design tab's list. Empty until the list's commands are built.
    struct Links
    {
        VCommandFunc selectAllIngredients = nullptr;
        // The main frame's pop-up menu of command ids (0 a separator, the list ends with -1); the
        // caller owns it. Empty: the ingredient list has no pop-up menu.
        wxMenu* (*buildPopupMenu)(const int* ids) = nullptr;
        // Opens the brew sheet of a recipe of `db` in a preview view; empty: the command logs.
        void (*launchBrewSheet)(QDb* db, int recipeId) = nullptr;
        // True when the editor's undo list of the view holding `page` has a step to take back;
        // empty: nothing to undo, the undo button stays disabled.
        bool (*hasEditorUndo)(wxWindow& page) = nullptr;
        // View commands whose functions come from other parts of the editor and the recipe
        // tools; an empty one logs when its command arrives.
        VCommandFunc scaleRecipe = nullptr;
        VCommandFunc convertRecipe = nullptr;
        VCommandFunc setDefaultRecipe = nullptr;
        VCommandFunc newSession = nullptr;
        VCommandFunc checkRecipe = nullptr;
    };
    static Links& GetLinks();

    // Window ids of the editor's own windows.
    static constexpr int NOTEBOOK_ID = 8029;  // the notebook of the eight tabs
    static constexpr int TOOLBAR_ID = 10829;  // the Design tab's tool bar

    // Hands the editor's handlers to the recipe's templates; once, before a database is declared.
    static void InstallEditorFunctions();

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
    // True when the template of a tab has a layout in this build.
    static bool HasLayout(int templateId);

    // ---- Refreshes (QVRecipeEditorRefresh.cpp) ---------------------------------------------
    // The refresh of the Design, Water and Water Details pages after field `fieldId` changed (0:
    // the whole page).
    static void RefreshRecipeDialog(wxWindow* page, QData* recipe, int fieldId);
    // Enables the fields and tools that depend on the type and the lock; redraws the sliders.
    static bool UpdateRecipeFields(wxWindow& page, QData& recipe);

    // ---- View commands (QVRecipeEditorCommands.cpp) ----------------------------------------
    // The command function of recipe views: runs a menu, tool-bar or pop-up command on the
    // view's working copy; false for a command that is not the editor's.
    static bool RecipeCommandFunc(wxEvent& event, int command, VView* view, int modifiers);

    // The Design tab's keys: runs the shortcut's action with its control id and answers true;
    // false passes a key that is no shortcut on to the toolkit.
    static bool RecipeKeyHandler(int id, wxWindow& page, QData& recipe, wxKeyEvent& event);

private:
    static void InstallViewFunctions();
};
