// The commands on the ingredients already in a recipe: editing, deleting, selecting, the
// ingredient clipboard, duplicating, and stepping amounts and times. Each change pushes one record
// on the editor's undo list; nothing is stored until the editor saves.
#pragma once

class QData;
class QVRecipeUndo;
class VListCtrl;
class wxListEvent;
class wxWindow;

// Which field a time step changes and by how much; field 0: the ingredient has no time to step.
struct QVTimeStep
{
    int field = 0;
    double step = 0;
};

class QVEditorList
{
public:
    // The list `listId` on the page, null when the page has none.
    static VListCtrl* FindList(wxWindow& panel, int listId);
    // Rebuilds list 7182 of an editor page, keeping its selection, and recalculates the page; a
    // window that is no page runs the Design tab's refresh instead.
    static void UpdateIngredientList(wxWindow* panel, QData& recipe);

    // 7451 and the activation of list 7182: the selected ingredient in its form.
    static bool EditIngredient(int command, wxWindow& panel, QData& recipe);
    // The same for any list over the ingredients, with the form of `templateId` when above 0.
    static bool EditIngredientInList(int command, wxWindow& panel, QData& recipe, int listId,
                                     int templateId);
    // The end of an in-place edit of a row: the row's text becomes the ingredient's amount.
    static bool IngLabelEdit(int command, wxWindow& panel, QData& recipe, wxListEvent& event,
                             bool end);
    // 7450: takes the selected ingredients out of the recipe (kept by the undo record).
    static bool DeleteIngredient(int command, wxWindow& panel, QData& recipe);
    static bool DeleteIngredientFromList(int command, wxWindow& panel, QData& recipe, int listId);
    static bool SelectAllIngredients(int command, wxWindow& panel, QData& recipe);

    // 9314, 9313, 9311: the process-wide ingredient clipboard holds clones, so it outlives the
    // recipe copied from.
    static bool CopyIngredients(int command, wxWindow& panel, QData& recipe);
    static bool CutIngredients(int command, wxWindow& panel, QData& recipe);
    static bool PasteIngredients(int command, wxWindow& panel, QData& recipe);
    // The clipboard record (null before the first copy) and its end with the document.
    static QVRecipeUndo* GetIngredientClipboard();
    static int IngredientClipboardCount();  // ingredients on the clipboard (paste's state)
    static void FreeIngredientClipboard();

    // 9120: clones of the selected ingredients, appended to the recipe.
    static bool Duplicate(int command, wxWindow& panel, QData& recipe);
    // 7453 up, 7454 down: the amount by the step option of the ingredient's kind.
    static bool IncRecipeAmt(int command, wxWindow& panel, QData& recipe);
    // 8465 up, 8466 down: the time the ingredient's kind and use name.
    static bool IncRecipeTime(int command, wxWindow& panel, QData& recipe);
    // 8308: accepted; changes nothing.
    static bool UpdatePrices(int command, wxWindow& panel, QData& recipe);

    // The rules of the steps: the amount step of a record type (from its option, 1 for other
    // types); an amount or time after a step (below zero or nearly zero gives 0); the time a step
    // changes for an ingredient; the field a step command (7453, 7454, 8465, 8466) changes on an
    // ingredient, 0 when it has no time to step.
    static double AmountStep(int recordType);
    static double Stepped(double value, double step, int direction);
    static QVTimeStep TimeStepOf(QData& ingredient);
    static int StepField(int command, QData& ingredient);
};
