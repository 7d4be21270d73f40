// Tests of the Design tab's shortcuts and the ingredient buttons' rules, without windows: every
// case gives the control, the key and its modifiers, or the lock, selections and clipboard, and
// the answer the editor must give.
#include "Editor/QVEditorKeys.h"
#include "QVResIds.h"
#include "Tables/QVGrain.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The toolkit's modifier bits: Alt 1, Control 2, Shift 4 (wxMOD_ALT, wxMOD_CONTROL, wxMOD_SHIFT).
constexpr int ALT = 1;
// The bits combine with OR, so CTRL | SHIFT is 6 and CTRL | ALT is 3. A row can thus show that an
// extra modifier turns a shortcut off.
constexpr int CTRL = 2;
constexpr int SHIFT = 4;
constexpr int LIST = F_R_INGREDIENTS;
constexpr int OTHER = 7196;  // the efficiency field, any control of the Design tab but the list
using A = QVEditorKeyAction;

// One row of the key table: a key press and both answers expected for it, the action and the
// control id that action is run with.
struct KeyCase
{
    const char* what;
    // Filled by position: the control the key was pressed in, the key code, the Unicode character
    // and the modifier bits.
    QVEditorKey key;
    QVEditorKeyAction action;
    // The amount and time steps expect the id of their own command, since up and down are told
    // apart by it. The other rows, NONE included, expect the id of the control the key came from.
    int runWith;  // the control id the action receives
};
}  // namespace

// Each key passes through two calls, as the action found by ActionFor decides which id
// ActionControlId gives back.
TEST(QVEditorKeysTest, KeysGiveTheirActionsInOrder)
{
    // With Control held, a letter may arrive as itself or as its place in the alphabet: D is 4, V
    // is 22, W is 23. Hence Ctrl+H and Ctrl+Backspace share code 8, and Ctrl+M and Ctrl+Return
    // share 13. Control must therefore be tested before a plain Backspace on the list is taken as
    // a delete, or {LIST, 8, 0, CTRL} would remove ingredients instead of adding hops. The adding
    // shortcuts work from any control, while the list's own commands need LIST, which leaves
    // Ctrl+V and Backspace to a text field.
    const KeyCase cases[] = {
        {"Ctrl+D on the list duplicates", {LIST, 'D', 0, CTRL}, A::DUPLICATE, LIST},
        {"Ctrl+D as its control code", {LIST, 4, 0, CTRL}, A::DUPLICATE, LIST},
        {"Ctrl+Shift+D does nothing", {LIST, 'D', 0, CTRL | SHIFT}, A::NONE, LIST},
        {"Ctrl+D away from the list does nothing", {OTHER, 'D', 0, CTRL}, A::NONE, OTHER},
        {"plus raises the amount", {LIST, '+', 0, 0}, A::AMOUNT_UP, M_R_AMOUNT_UP},
        {"Shift+plus raises it too", {LIST, '+', 0, SHIFT}, A::AMOUNT_UP, M_R_AMOUNT_UP},
        {"equals raises it", {LIST, '=', 0, 0}, A::AMOUNT_UP, M_R_AMOUNT_UP},
        {"minus lowers the amount", {LIST, '-', 0, 0}, A::AMOUNT_DOWN, M_R_AMOUNT_DOWN},
        {"Shift+minus does nothing", {LIST, '-', 0, SHIFT}, A::NONE, LIST},
        {"Ctrl+minus does nothing", {LIST, '-', 0, CTRL}, A::NONE, LIST},
        {"plus away from the list does nothing", {OTHER, '+', 0, 0}, A::NONE, OTHER},
        {"[ lowers the time", {LIST, '[', 0, 0}, A::TIME_DOWN, M_R_TIME_DOWN},
        {"] raises the time", {LIST, ']', 0, 0}, A::TIME_UP, M_R_TIME_UP},
        {"Backspace on the list deletes", {LIST, 8, 0, 0}, A::DELETE_INGREDIENT, LIST},
        {"Delete on the list deletes", {LIST, 127, 0, 0}, A::DELETE_INGREDIENT, LIST},
        {"Shift+Delete does not delete", {LIST, 127, 0, SHIFT}, A::NONE, LIST},
        {"Backspace elsewhere is the field's own", {OTHER, 8, 0, 0}, A::NONE, OTHER},
        {"Ctrl+Backspace on the list adds hops", {LIST, 8, 0, CTRL}, A::ADD_HOPS, LIST},
        {"Ctrl+Backspace elsewhere adds hops", {OTHER, 8, 0, CTRL}, A::ADD_HOPS, OTHER},
        {"Ctrl+H adds hops", {OTHER, 'H', 0, CTRL}, A::ADD_HOPS, OTHER},
        {"Ctrl with a Unicode 8 adds hops", {OTHER, 0, 8, CTRL}, A::ADD_HOPS, OTHER},
        {"Unicode 8 without Control is passed on", {OTHER, 0, 8, 0}, A::NONE, OTHER},
        {"Ctrl+M adds a misc", {OTHER, 'M', 0, CTRL}, A::ADD_MISC, OTHER},
        {"Ctrl+Return adds a misc", {OTHER, 13, 0, CTRL}, A::ADD_MISC, OTHER},
        {"Ctrl+G adds grain", {LIST, 'G', 0, CTRL}, A::ADD_GRAIN, LIST},
        {"Ctrl+W adds water", {OTHER, 23, 0, CTRL}, A::ADD_WATER, OTHER},
        {"Ctrl+Y adds yeast", {OTHER, 'Y', 0, CTRL}, A::ADD_YEAST, OTHER},
        {"Alt+H is passed on", {OTHER, 'H', 0, ALT}, A::NONE, OTHER},
        {"Ctrl+Alt+H is passed on", {OTHER, 'H', 0, CTRL | ALT}, A::NONE, OTHER},
        {"Ctrl+S substitutes", {LIST, 'S', 0, CTRL}, A::SUBSTITUTE, LIST},
        {"Ctrl+A selects all", {LIST, 1, 0, CTRL}, A::SELECT_ALL, LIST},
        {"Ctrl+C copies", {LIST, 'C', 0, CTRL}, A::COPY, LIST},
        {"Ctrl+X cuts", {LIST, 'X', 0, CTRL}, A::CUT, LIST},
        {"Ctrl+V pastes", {LIST, 22, 0, CTRL}, A::PASTE, LIST},
        {"Ctrl+Z undoes", {LIST, 'Z', 0, CTRL}, A::UNDO, LIST},
        {"Ctrl+V elsewhere is the field's paste", {OTHER, 'V', 0, CTRL}, A::NONE, OTHER},
        {"a lower-case d is no shortcut", {LIST, 'd', 0, CTRL}, A::NONE, LIST},
        {"a plain letter is passed on", {LIST, 'Q', 0, 0}, A::NONE, LIST},
    };
    for (const KeyCase& c : cases)
    {
        // Names the row in a failure message, since all rows share the same two checks.
        SCOPED_TRACE(c.what);
        const QVEditorKeyAction action = QVEditorKeys::ActionFor(c.key);
        EXPECT_EQ(static_cast<int>(c.action), static_cast<int>(action));
        // Takes the action just returned, not the expected one, so a wrong action can fail here as
        // well.
        EXPECT_EQ(c.runWith, QVEditorKeys::ActionControlId(action, c.key.controlId));
    }
}

namespace
{
using R = QVButtonRule;

// One row of the button table: a button, the state of the editor and the rule expected for them.
struct ButtonCase
{
    const char* what;
    int controlId;
    QVButtonInputs inputs;
    // The rule holds both the state and the way it is applied, through the event or the field, so
    // the right state by the wrong way still fails.
    QVButtonRule rule;
};

// One unlocked selected ingredient of record type `type` (and grain type `grainType`).
QVButtonInputs One(int type, int grainType = -1)
{
    // What is not set here keeps the default of QVButtonInputs. The rows expecting an enabled
    // button rely on that default being unlocked.
    QVButtonInputs inputs;
    inputs.ingredientsSelected = 1;
    inputs.selectedRecordType = type;
    // Matters for RT_GRAIN, where it separates extracts, which have a time to step, from malts and
    // sugars. The other record types pass -1.
    inputs.selectedGrainType = grainType;
    return inputs;
}

// Works on its own copy, so the caller's inputs stay unlocked and can be used again.
QVButtonInputs Locked(QVButtonInputs inputs)
{
    inputs.locked = true;
    return inputs;
}

// Sets the four selection counts but no record type, so it suits the rules that only count rows.
// The time buttons need One, because they also look at the kind.
QVButtonInputs Selected(int ingredients, int agents, int readings, int steps)
{
    QVButtonInputs inputs;
    inputs.ingredientsSelected = ingredients;
    inputs.agentsSelected = agents;
    inputs.readingsSelected = readings;
    inputs.stepsSelected = steps;
    return inputs;
}

// The two paste rows differ in this count alone, 1 against 0.
QVButtonInputs Clipboard(int items)
{
    QVButtonInputs inputs;
    inputs.clipboardItems = items;
    return inputs;
}
}  // namespace

// Editing and the time steps want exactly one ingredient, whereas cut also accepts two. Each
// delete button looks at its own list only: its disabled row has a selection in the three other
// lists, so counting the wrong list would fail.
TEST(QVEditorKeysTest, ButtonsFollowTheLockTheSelectionAndTheClipboard)
{
    const QVButtonInputs hop = One(RT_HOPS);
    const QVButtonInputs two = Selected(2, 0, 0, 0);
    const ButtonCase cases[] = {
        {"time up for a hop", M_R_TIME_UP, hop, R::ENABLE_EVENT},
        {"time down for a misc", M_R_TIME_DOWN, One(RT_MISC), R::ENABLE_EVENT},
        {"time for an extract", M_R_TIME_UP, One(RT_GRAIN, QVGrain::EXTRACT), R::ENABLE_EVENT},
        {"time for a dry extract", M_R_TIME_DOWN, One(RT_GRAIN, QVGrain::DRY_EXTRACT),
         R::ENABLE_EVENT},
        {"no time for a malt", M_R_TIME_UP, One(RT_GRAIN, QVGrain::GRAIN), R::DISABLE_EVENT},
        {"no time for a sugar", M_R_TIME_UP, One(RT_GRAIN, QVGrain::SUGAR), R::DISABLE_EVENT},
        {"no time for a yeast", M_R_TIME_UP, One(RT_YEAST), R::DISABLE_EVENT},
        {"no time for a water", M_R_TIME_DOWN, One(RT_WATER), R::DISABLE_EVENT},
        {"no time for two hops", M_R_TIME_UP,
         []
         {
             // Starts from a hop, which alone would enable the button, so that the count of 2 is
             // the only reason left for the disabled answer. Selected(2, 0, 0, 0) would not show
             // this, as it names no record type.
             QVButtonInputs i = One(RT_HOPS);
             i.ingredientsSelected = 2;
             return i;
         }(),
         R::DISABLE_EVENT},
        {"edit for one", M_R_EDIT_INGREDIENT, One(RT_YEAST), R::ENABLE_EVENT},
        {"no edit for two", M_R_EDIT_INGREDIENT, two, R::DISABLE_EVENT},
        {"amount up for one", M_R_AMOUNT_UP, hop, R::ENABLE_EVENT},
        {"amount down not for none", M_R_AMOUNT_DOWN, Selected(0, 0, 0, 0), R::DISABLE_EVENT},
        {"substitute for one", M_R_SUBSTITUTE, hop, R::ENABLE_EVENT},
        {"save for one", M_R_SAVE_INGREDIENT, hop, R::ENABLE_EVENT},
        {"cut for two", M_R_CUT_INGREDIENTS, two, R::ENABLE_EVENT},
        {"copy for one", M_R_COPY_INGREDIENTS, hop, R::ENABLE_EVENT},
        {"duplicate not for none", M_R_DUPLICATE, Selected(0, 1, 1, 1), R::DISABLE_EVENT},
        {"paste with a full clipboard", M_R_PASTE_INGREDIENTS, Clipboard(1), R::ENABLE_EVENT},
        {"no paste with an empty one", M_R_PASTE_INGREDIENTS, Clipboard(0), R::DISABLE_EVENT},
        {"delete ingredient follows 7182", M_R_DELETE_INGREDIENT, Selected(1, 0, 0, 0),
         R::ENABLE_FIELD},
        {"delete ingredient, 7182 empty", M_R_DELETE_INGREDIENT, Selected(0, 1, 1, 1),
         R::DISABLE_FIELD},
        {"delete agent follows 9712", M_R_DELETE_AGENT, Selected(0, 1, 0, 0), R::ENABLE_FIELD},
        {"delete agent, 9712 empty", M_R_DELETE_AGENT, Selected(1, 0, 1, 1), R::DISABLE_FIELD},
        {"delete reading follows 9357", M_R_DELETE_AGE_DATA, Selected(0, 0, 1, 0), R::ENABLE_FIELD},
        {"delete reading, 9357 empty", M_R_DELETE_AGE_DATA, Selected(1, 1, 0, 1), R::DISABLE_FIELD},
        {"delete step follows 8059", M_MASH_DELETE_STEP, Selected(0, 0, 0, 1), R::ENABLE_FIELD},
        {"delete step, 8059 empty", M_MASH_DELETE_STEP, Selected(1, 1, 1, 0), R::DISABLE_FIELD},
        {"another control is left alone", F_R_LOCKED, hop, R::LEAVE},
    };
    for (const ButtonCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(static_cast<int>(c.rule),
                  static_cast<int>(QVEditorKeys::ButtonRule(c.controlId, c.inputs)));
    }
}

// Checks every button twice with the same inputs, first unlocked and then locked, so the lock is
// the only difference between the two answers.
TEST(QVEditorKeysTest, LockedDisablesEveryIngredientButtonWhateverIsSelected)
{
    // The most a brewer can have ready: one hop selected in every list and a full clipboard.
    QVButtonInputs ready = One(RT_HOPS);
    // One row in each list satisfies the edit and time buttons, which refuse two, as well as all
    // four delete buttons.
    ready.agentsSelected = ready.readingsSelected = ready.stepsSelected = 1;
    ready.clipboardItems = 3;
    // Each button with its answer when ready and when locked: the delete buttons through their
    // field (label and units too), the others through the event.
    struct Button
    {
        int id;
        QVButtonRule ready;
        QVButtonRule locked;
    };
    // Patterns for the two groups below. Their id of 0 is never used, only the pair of answers is
    // copied.
    const Button event = {0, R::ENABLE_EVENT, R::DISABLE_EVENT};
    const Button field = {0, R::ENABLE_FIELD, R::DISABLE_FIELD};
    std::vector<Button> buttons;
    // Copy is in this group too: the lock disables it although copying leaves the recipe as it is.
    for (int id : {M_R_CUT_INGREDIENTS, M_R_COPY_INGREDIENTS, M_R_DUPLICATE, M_R_EDIT_INGREDIENT,
                   M_R_AMOUNT_UP, M_R_AMOUNT_DOWN, M_R_SUBSTITUTE, M_R_SAVE_INGREDIENT, M_R_TIME_UP,
                   M_R_TIME_DOWN, M_R_PASTE_INGREDIENTS})
        buttons.push_back({id, event.ready, event.locked});
    for (int id :
         {M_R_DELETE_INGREDIENT, M_R_DELETE_AGENT, M_R_DELETE_AGE_DATA, M_MASH_DELETE_STEP})
        buttons.push_back({id, field.ready, field.locked});
    for (const Button& b : buttons)
    {
        SCOPED_TRACE(b.id);
        // Without this check a button that is disabled in every state would pass the locked check
        // unnoticed.
        EXPECT_EQ(static_cast<int>(b.ready),
                  static_cast<int>(QVEditorKeys::ButtonRule(b.id, ready)));
        EXPECT_EQ(static_cast<int>(b.locked),
                  static_cast<int>(QVEditorKeys::ButtonRule(b.id, Locked(ready))));
    }
}
