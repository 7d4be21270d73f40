// The recipe's dialog templates: the editor's tabs, the recipe tools and the small dialogs of the
// recipe's companion types, kept as static objects and filled when a database declares the recipe.
// Which function goes with which template and control is data here; the functions themselves
// belong to the editor and the recipe tools, which hand them over through the services below.
#pragma once

#include "QField.h"
#include "QVHook.h"
#include "VDialogTemplate.h"

#include <cstddef>

class QSchema;
class QVRecipeUndo;

// The functions the templates bind, by their names in the editor and the recipe tools.
enum class QVRecipeFn
{
    RecipeMainSizerFunc,
    RecipeSizerFunc,
    RefreshRecipeDialog,
    AddRecipeHops,
    AddRecipeGrain,
    AddRecipeMisc,
    AddRecipeYeast,
    AddRecipeWater,
    DeleteIngredient,
    CutIngredients,
    CopyIngredients,
    PasteIngredients,
    EditIngredient,
    IncRecipeAmt,
    IncRecipeTime,
    Substitute,
    Duplicate,
    UndoIng,
    SaveIngredient,
    UpdatePrices,
    OnSliderClick,
    ChooseColorIcon,
    ChooseStyle,
    ChooseEquipment,
    ChooseMash,
    EditMash,
    EditStyle,
    EditEquip,
    SaveEquipProfile,
    SaveCarbProfile,
    SaveMashProfile,
    SaveAgeProfile,
    OGRefractPopup,
    SGRunningRefractPopup,
    SGMashRefractPopup,
    SGBoilRefractPopup,
    FGRefractPopup,
    EditCustFields,
    EditCarb,
    ChooseCarb,
    EditAge,
    ChooseAge,
    IngLabelEdit,
    RecipeKeyHandler,
    UpdateIngButtons,
    MashSizerFunc,
    RefreshMashDialog,
    DoPHAdjust,
    AddMashStep,
    DeleteMashStep,
    EditMashStep,
    MashStepUpDown,
    RecipeYeastSizerFunc,
    RefreshYeastDialog,
    AddMeadNutrients,
    WaterProfileSizer,
    EditWaterIngredient,
    AddRecipeAgentMisc,
    DeleteMiscIngredient,
    EditMiscIngredient,
    MatchWaterHandler,
    TimerSizerFunc,
    RefreshTimerDialog,
    StartMashTimer,
    PauseMashTimer,
    ResetMashTimer,
    SetMashTimer,
    StartBoilTimer,
    PauseBoilTimer,
    ResetBoilTimer,
    SetBoilTimer,
    RecipeSessionSizerFunc,
    RefreshSessionDialog,
    ResetSessionData,
    ResetSessionField,
    AddAgeData,
    DeleteAgeData,
    AskClearAgeData,
    SaveAgeData,
    ImportTiltData,
    ImportAgeData,
    EditAgeData,
    NotesSizerFunc,
    RefreshNotesDialog,
    WaterTabSizerFunc,
    RecipeBitternessSizerFunc,
    RefreshBitternessDialog,
    RecipeOGSizerFunc,
    RefreshOGDialog,
    RecipeColorSizerFunc,
    RefreshColorDialog,
    RecipeScaleSizerFunc,
    RefreshScaleDialog,
    ScaleChooseEquipment,
    RecipeConvertSizerFunc,
    RefreshConvertDialog,
    ChooseBaseGrain,
    EditBaseGrain,
    RecipePHAdjustSizer,
    RefreshPHAdjust,
    WaterMatchSizer,
    ChooseTargetWater,
    TiltSizer,
    ImportTiltCSVSizer,
    BrewLogSizer,
    NewSessionSizer,
    AgeDataSizer,
    AgeDataRefresh,
    ADRefractPopup,
    ChooseColorSizer,
    RefreshColorChoice,
    ChooseColorHandler,
    GrainAdjSizerFunc,
    HopAdjSizerFunc,
    COUNT
};

// What a bound function is to its template.
enum class QVRecipeRole
{
    LAYOUT,     // builds the controls
    REFRESH,    // brings the dialog up to date after a change
    COMMAND,    // handles the command of a control (or of each control of a range)
    LIST_EDIT,  // the in-place edit of a list row
    KEY,        // the key handler
    UPDATE_UI   // enables the controls
};

// One binding: in template `templateId` the function `fn` plays `role`; commands name their
// control, and a range of controls runs from `controlId` to `lastControlId`.
struct QVRecipeBinding
{
    int templateId;
    QVRecipeRole role;
    int controlId;
    QVRecipeFn fn;
    int lastControlId = 0;  // 0: the one control
};

// What the editor and the recipe tools hand to the recipe module. Everything starts empty: an
// empty template function is not bound (the template then lays its fields out in two columns, skips
// the refresh and leaves the command to the next handler); a service or a computed column whose
// hook is unset gives the empty result (nothing, false, 0 or "") and logs once. Filled once by the
// module list before any database is declared; GUI thread only.
struct QVRecipeEditorServices
{
    struct Function
    {
        VSizerFunc layout = nullptr;
        VRefreshCalcFunc refresh = nullptr;
        VCommandFunc command = nullptr;
        VListEditFunc listEdit = nullptr;
        VKeyFunc key = nullptr;
        VUpdateFunc update = nullptr;
    };
    Function functions[size_t(QVRecipeFn::COUNT)];
    void Set(QVRecipeFn fn, VSizerFunc f) { functions[size_t(fn)].layout = f; }
    void Set(QVRecipeFn fn, VRefreshCalcFunc f) { functions[size_t(fn)].refresh = f; }
    void Set(QVRecipeFn fn, VCommandFunc f) { functions[size_t(fn)].command = f; }
    void Set(QVRecipeFn fn, VListEditFunc f) { functions[size_t(fn)].listEdit = f; }
    void Set(QVRecipeFn fn, VKeyFunc f) { functions[size_t(fn)].key = f; }
    void Set(QVRecipeFn fn, VUpdateFunc f) { functions[size_t(fn)].update = f; }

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
    static const QVRecipeBinding* Bindings(size_t& count);
    // The field ids every template of the recipe edits (zero-terminated).
    static const int* RecipeFieldIds();

    // Fills the template with its field ids and the bound functions handed over so far, and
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
