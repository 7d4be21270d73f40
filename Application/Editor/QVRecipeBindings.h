// Which function of the editor and the recipe tools each of the recipe's dialog templates binds to
// which control, and the functions themselves. The recipe declares its templates below this floor
// and reaches the binding through its one hook (QVRecipeTemplates::Hooks().bindFunctions).
#pragma once

#include "VDialogTemplate.h"

#include <cstddef>

// The functions the recipe's templates bind, by their names in the editor and the recipe tools.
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

// The function of each name, one pointer per role it can play. Empty until Register fills it; an
// empty function is not bound (the template then lays its fields out in two columns, skips the
// refresh and leaves the command to the next handler). GUI thread only.
struct QVRecipeFunctions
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
};

class QVRecipeBindings
{
public:
    // The functions bound at the next declaration of the recipe; a test may stand in one.
    static QVRecipeFunctions& Functions();
    static const QVRecipeBinding* Table(size_t& count);
    // True when the function `binding` names has a pointer for the role it plays there.
    static bool IsFilled(const QVRecipeBinding& binding);

    // Binds into `form` the functions of its rows as they are now: a function filled since the
    // last declaration is bound, one emptied is unbound, so that every database gets the same.
    // A template that no row names keeps what it has.
    static void Bind(VDialogTemplate& form);
    // Fills every function with the editor's and the recipe tools' own; once, before a database
    // is declared.
    static void Register();
};
