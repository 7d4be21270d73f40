// The recipe editor's keyboard shortcuts and ingredient-button rules as plain decisions: a key
// press becomes an action, a button's inputs become enabled or not. The handlers of the Design
// tab and of the tabs' update-UI events ask these and then act on the windows.
#pragma once

// What a key press on the Design tab asks for; NONE passes the key on to the toolkit.
enum class QVEditorKeyAction
{
    NONE,
    DELETE_INGREDIENT,
    DUPLICATE,
    SUBSTITUTE,
    SELECT_ALL,
    COPY,
    CUT,
    PASTE,
    AMOUNT_UP,
    AMOUNT_DOWN,
    TIME_DOWN,
    TIME_UP,
    UNDO,
    ADD_HOPS,
    ADD_GRAIN,
    ADD_MISC,
    ADD_WATER,
    ADD_YEAST
};

// One key-down event as the Design tab sees it.
struct QVEditorKey
{
    int controlId;   // the control that has the key event
    int keyCode;     // the toolkit's key code
    int unicodeKey;  // the Unicode key, 0 when none
    int modifiers;   // the toolkit's modifier set (Control alone is 2, not the command mask)
};

// How an ingredient button's update-UI event is answered.
enum class QVButtonRule
{
    LEAVE,          // not an ingredient button: left as it is
    ENABLE_EVENT,   // enabled through the update-UI event
    DISABLE_EVENT,  // disabled through the update-UI event
    ENABLE_FIELD,   // enabled with its label and units
    DISABLE_FIELD   // disabled with its label and units
};

// What the ingredient buttons depend on: the recipe's lock, the selections of the editor's lists,
// the one selected ingredient and the ingredient clipboard.
struct QVButtonInputs
{
    bool locked = false;
    int ingredientsSelected = 0;  // rows selected in the page's ingredient list
    int agentsSelected = 0;       // rows selected in the water-agent list
    int readingsSelected = 0;     // rows selected in the fermentation-log list
    int stepsSelected = 0;        // rows selected in the mash-step list
    int selectedRecordType = 0;   // record type of the one selected ingredient, 0 when not one
    int selectedGrainType = -1;   // its grain type when it is a grain
    int clipboardItems = 0;       // ingredients on the clipboard
};

class QVEditorKeys
{
public:
    // The action of a key press: the list's own shortcuts on the ingredient list first, then the
    // add shortcuts on any control; NONE when nothing matches.
    static QVEditorKeyAction ActionFor(const QVEditorKey& key);
    // The control id an action is run with: the fixed button of the amount and time steps, else
    // the control that had the key.
    static int ActionControlId(QVEditorKeyAction action, int controlId);
    // How the update-UI event of control `controlId` is answered.
    static QVButtonRule ButtonRule(int controlId, const QVButtonInputs& inputs);
};
