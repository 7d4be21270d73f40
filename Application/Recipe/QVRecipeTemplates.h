// The recipe's dialog templates: the editor's tabs, the recipe tools and the small dialogs of the
// recipe's companion types, kept as static objects and filled when a database declares the recipe.
// Which function goes with which template and control belongs to the editor, which binds them
// through the services below; the recipe tools reach the editor through them too.
#pragma once

#include "QField.h"
#include "QVHook.h"
#include "VDialogTemplate.h"

class QSchema;
class QVRecipeUndo;

// What the editor and the recipe tools hand to the recipe module. Everything starts empty: a
// template that nothing binds lays its fields out in two columns, skips the refresh and leaves the
// command to the next handler; a service or a computed column whose hook is unset gives the empty
// result (nothing, false, 0 or "") and logs once. Filled once by the module list before any
// database is declared; GUI thread only.
struct QVRecipeEditorServices
{
    // Binds into `form` the editor's and the recipe tools' functions for it, as they are now.
    QVHook<void(VDialogTemplate& form)> bindFunctions{L"QVRecipeTemplates::bindFunctions"};

    // A whole-recipe undo of operation `opId`: the editor keeps its own clone of `before`.
    QVHook<void(wxWindow& panel, QData& before, QData& recipe, int opId)> addRecipeUndo{
        L"QVRecipeTemplates::addRecipeUndo"};
    // Pushes `undo` on the undo list of the panel's view; true when the list took it, otherwise
    // the caller still owns it.
    QVHook<bool(QData& recipe, wxWindow& panel, QVRecipeUndo* undo)> addToUndoList{
        L"QVRecipeTemplates::addToUndoList"};
    // Recalculates the recipe and shows it again on every page of the editor.
    QVHook<void(wxWindow& panel, QData& recipe)> pushDataAllTabs{
        L"QVRecipeTemplates::pushDataAllTabs"};
    // Redraws the glass picture for the colour in `colourField`; sets a slider to its field.
    QVHook<void(wxWindow* panel, QData* recipe, int colourField)> refreshGlassBitmap{
        L"QVRecipeTemplates::refreshGlassBitmap"};
    QVHook<void(wxWindow* panel, int sliderId)> updateSlider{L"QVRecipeTemplates::updateSlider"};
    // The editor's commands the recipe tools run on the recipe's pages: the colour swatch chooser
    // of beverages other than beer, and adding a miscellaneous ingredient; the Mash tab's refresh.
    QVHook<bool(int id, wxWindow& panel, QData& recipe)> chooseColorIcon{
        L"QVRecipeTemplates::chooseColorIcon"};
    QVHook<bool(int id, wxWindow& panel, QData& recipe)> addRecipeMisc{
        L"QVRecipeTemplates::addRecipeMisc"};
    QVHook<void(wxWindow* page, QData* recipe, int fieldId)> refreshMashDialog{
        L"QVRecipeTemplates::refreshMashDialog"};
    // Edits the item selected in the list `listId` of the panel in its form (the form of
    // `templateType` when not 0); removes the items selected there, with undo.
    QVHook<bool(int id, wxWindow& panel, QData& recipe, int listId, int templateType)>
        editIngredientInList{L"QVRecipeTemplates::editIngredientInList"};
    QVHook<bool(int id, wxWindow& panel, QData& recipe, int listId)> deleteIngredientFromList{
        L"QVRecipeTemplates::deleteIngredientFromList"};
    // Attaches `tool` to the one record of brewing tool `toolId` in the document that holds
    // `record`; false when there is none.
    QVHook<bool(QData& record, int toolId, QData& tool)> findToolData{
        L"QVRecipeTemplates::findToolData"};

    // Computed columns of the companion types: the fermentation log's texts, and the amounts and
    // totals of the grain-percentage and hop-bitterness tables.
    QVHook<void(QData&, wxString&)> ageDataGravity{
        L"QVRecipeTemplates::ageDataGravity (GravityCol)"};
    QVHook<void(QData&, wxString&)> ageDataTemp{L"QVRecipeTemplates::ageDataTemp (TempCol)"};
    QVHook<void(QData&, wxString&)> ageDataPh{L"QVRecipeTemplates::ageDataPh (PHCol)"};
    QVHook<double(QData&, int fieldId)> grainAdjAmount{
        L"QVRecipeTemplates::grainAdjAmount (grain amounts)"};
    QVHook<double(QData&)> totGrainAdjPct{L"QVRecipeTemplates::totGrainAdjPct (grain total)"};
    QVHook<double(QData&, int fieldId)> hopAdjAmount{
        L"QVRecipeTemplates::hopAdjAmount (hop amounts)"};
    QVHook<double(QData&)> totHopAdjIBU{L"QVRecipeTemplates::totHopAdjIBU (hop total)"};
};

class QVRecipeTemplates
{
public:
    static QVRecipeEditorServices& Services();

    // The template of that id, null for none of the recipe's.
    static VDialogTemplate* Find(int templateId);
    // The field ids every template of the recipe edits (zero-terminated).
    static const int* RecipeFieldIds();

    // Fills the template with its field ids and the functions the editor binds there now, and
    // registers it with `type`.
    static void Register(QSchema& type, int templateId, const int* fieldIds);
    // The recipe's own 18 templates, in the order the editor registers them, and its icon.
    static void RegisterRecipeTemplates(QSchema& recipe);

    // Calls of the services for the recipe tools; nothing (false) while a service is unset.
    static void AddRecipeUndo(wxWindow& panel, QData& before, QData& recipe, int opId);
    static bool AddToUndoList(QData& recipe, wxWindow& panel, QVRecipeUndo* undo);
    static void PushDataAllTabs(wxWindow& panel, QData& recipe);
    static void RefreshGlassBitmap(wxWindow* panel, QData* recipe, int colourField);
    static void UpdateSlider(wxWindow* panel, int sliderId);
};
