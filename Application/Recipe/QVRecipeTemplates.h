// The recipe's dialog templates: the editor's tabs, the recipe tools and the small dialogs of the
// recipe's companion types, kept as static objects and filled when a database declares the recipe.
// Which function goes with which template and control belongs to the editor, which binds them
// through the hooks below; the recipe and the recipe tools reach the editor through them too.
#pragma once

#include "QField.h"
#include "QVHook.h"
#include "VDialogTemplate.h"

class QSchema;
class QVRecipeUndo;

// The recipe's hooks: the work of the editor and the recipe tools, above this floor, that the
// recipe and the recipe tools need. Everything starts empty: a template that nothing binds lays
// its fields out in two columns, skips the refresh and leaves the command to the next handler; any
// other unset hook gives the empty result (nothing, false, 0 or "") and logs once. Set by the
// editor's and the recipe tools' Register functions and the module list before any database is
// declared; GUI thread only.
struct QVRecipeHooks
{
    // Binds into `form` the editor's and the recipe tools' functions for it, as they are now.
    QVHook<void(VDialogTemplate& form)> bindFunctions{L"QVRecipeHooks::bindFunctions"};

    // A whole-recipe undo of operation `opId`: the editor keeps its own clone of `before`.
    QVHook<void(wxWindow& panel, QData& before, QData& recipe, int opId)> addRecipeUndo{
        L"QVRecipeHooks::addRecipeUndo"};
    // Pushes `undo` on the undo list of the panel's view; true when the list took it, otherwise
    // the caller still owns it.
    QVHook<bool(QData& recipe, wxWindow& panel, QVRecipeUndo* undo)> addToUndoList{
        L"QVRecipeHooks::addToUndoList"};
    // Recalculates the recipe and shows it again on every page of the editor.
    QVHook<void(wxWindow& panel, QData& recipe)> pushDataAllTabs{L"QVRecipeHooks::pushDataAllTabs"};
    // Redraws the glass picture for the colour in `colourField`; sets a slider to its field.
    QVHook<void(wxWindow* panel, QData* recipe, int colourField)> refreshGlassBitmap{
        L"QVRecipeHooks::refreshGlassBitmap"};
    QVHook<void(wxWindow* panel, int sliderId)> updateSlider{L"QVRecipeHooks::updateSlider"};
    // The editor's commands the recipe tools run on the recipe's pages: the colour swatch chooser
    // of beverages other than beer, and adding a miscellaneous ingredient; the Mash tab's refresh.
    QVHook<bool(int id, wxWindow& panel, QData& recipe)> chooseColorIcon{
        L"QVRecipeHooks::chooseColorIcon"};
    QVHook<bool(int id, wxWindow& panel, QData& recipe)> addRecipeMisc{
        L"QVRecipeHooks::addRecipeMisc"};
    QVHook<void(wxWindow* page, QData* recipe, int fieldId)> refreshMashDialog{
        L"QVRecipeHooks::refreshMashDialog"};
    // Edits the item selected in the list `listId` of the panel in its form (the form of
    // `templateType` when not 0); removes the items selected there, with undo.
    QVHook<bool(int id, wxWindow& panel, QData& recipe, int listId, int templateType)>
        editIngredientInList{L"QVRecipeHooks::editIngredientInList"};
    QVHook<bool(int id, wxWindow& panel, QData& recipe, int listId)> deleteIngredientFromList{
        L"QVRecipeHooks::deleteIngredientFromList"};
    // Attaches `tool` to the one record of brewing tool `toolId` in the document that holds
    // `record`; false when there is none.
    QVHook<bool(QData& record, int toolId, QData& tool)> findToolData{
        L"QVRecipeHooks::findToolData"};

    // Computed columns of the companion types: the fermentation log's texts, and the amounts and
    // totals of the grain-percentage and hop-bitterness tables.
    QVHook<void(QData&, wxString&)> ageDataGravity{L"QVRecipeHooks::ageDataGravity (GravityCol)"};
    QVHook<void(QData&, wxString&)> ageDataTemp{L"QVRecipeHooks::ageDataTemp (TempCol)"};
    QVHook<void(QData&, wxString&)> ageDataPh{L"QVRecipeHooks::ageDataPh (PHCol)"};
    QVHook<double(QData&, int fieldId)> grainAdjAmount{
        L"QVRecipeHooks::grainAdjAmount (grain amounts)"};
    QVHook<double(QData&)> totGrainAdjPct{L"QVRecipeHooks::totGrainAdjPct (grain total)"};
    QVHook<double(QData&, int fieldId)> hopAdjAmount{L"QVRecipeHooks::hopAdjAmount (hop amounts)"};
    QVHook<double(QData&)> totHopAdjIBU{L"QVRecipeHooks::totHopAdjIBU (hop total)"};
};

class QVRecipeTemplates
{
public:
    static QVRecipeHooks& Hooks();

    // The template of that id, null for none of the recipe's.
    static VDialogTemplate* Find(int templateId);
    // The field ids every template of the recipe edits (zero-terminated).
    static const int* RecipeFieldIds();

    // Fills the template with its field ids and the functions the editor binds there now, and
    // registers it with `type`.
    static void Register(QSchema& type, int templateId, const int* fieldIds);
    // The recipe's own 18 templates, in the order the editor registers them, and its icon.
    static void RegisterRecipeTemplates(QSchema& recipe);
};
