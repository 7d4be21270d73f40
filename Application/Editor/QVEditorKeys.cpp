// The Design tab's shortcuts and the ingredient buttons' enabling, as tables looked up in order.
// A letter shortcut takes the letter's key code or its control code, so Control with Backspace
// (8) is Control-H and Control with Return (13) is Control-M.
#include "Editor/QVEditorKeys.h"

#include "QVResIds.h"
#include "Tables/QVGrain.h"

#include <cstddef>

namespace
{
constexpr int MOD_NONE = 0;
constexpr int MOD_CONTROL = 2;  // the toolkit's Control key alone
constexpr int MOD_ANY = -1;

// One shortcut: either of two key codes (0 when only one) under a modifier set.
struct Shortcut
{
    int key;
    int otherKey;
    int modifiers;
    QVEditorKeyAction action;
};

// A letter and its control code.
constexpr Shortcut Letter(char letter, QVEditorKeyAction action)
{
    return {letter, letter - 64, MOD_CONTROL, action};
}

// The shortcuts of the ingredient list, tried first and in this order.
const Shortcut LIST_SHORTCUTS[] = {
    {127, 8, MOD_NONE, QVEditorKeyAction::DELETE_INGREDIENT},
    Letter('D', QVEditorKeyAction::DUPLICATE),
    Letter('S', QVEditorKeyAction::SUBSTITUTE),
    Letter('A', QVEditorKeyAction::SELECT_ALL),
    Letter('C', QVEditorKeyAction::COPY),
    Letter('X', QVEditorKeyAction::CUT),
    Letter('V', QVEditorKeyAction::PASTE),
    {'+', '=', MOD_ANY, QVEditorKeyAction::AMOUNT_UP},
    {'-', 0, MOD_NONE, QVEditorKeyAction::AMOUNT_DOWN},
    {'[', 0, MOD_NONE, QVEditorKeyAction::TIME_DOWN},
    {']', 0, MOD_NONE, QVEditorKeyAction::TIME_UP},
    Letter('Z', QVEditorKeyAction::UNDO),
};

// The add shortcuts of every control of the Design tab.
const Shortcut ADD_SHORTCUTS[] = {
    Letter('H', QVEditorKeyAction::ADD_HOPS),  Letter('G', QVEditorKeyAction::ADD_GRAIN),
    Letter('M', QVEditorKeyAction::ADD_MISC),  Letter('W', QVEditorKeyAction::ADD_WATER),
    Letter('Y', QVEditorKeyAction::ADD_YEAST),
};

bool Matches(const Shortcut& shortcut, const QVEditorKey& key)
{
    if (shortcut.modifiers != MOD_ANY && shortcut.modifiers != key.modifiers)
        return false;
    if (key.keyCode == shortcut.key || (shortcut.otherKey != 0 && key.keyCode == shortcut.otherKey))
        return true;
    // Control-H also arrives as a Unicode Backspace with no key code of its own.
    return shortcut.action == QVEditorKeyAction::ADD_HOPS && key.unicodeKey == 8;
}

template <std::size_t N>
QVEditorKeyAction FirstMatch(const Shortcut (&table)[N], const QVEditorKey& key)
{
    for (const Shortcut& shortcut : table)
        if (Matches(shortcut, key))
            return shortcut.action;
    return QVEditorKeyAction::NONE;
}

// Enabled or disabled through the event.
QVButtonRule ByEvent(bool enabled)
{
    return enabled ? QVButtonRule::ENABLE_EVENT : QVButtonRule::DISABLE_EVENT;
}

// A delete button follows its own list, with its label and units.
QVButtonRule ByField(int selected, bool locked)
{
    return selected > 0 && !locked ? QVButtonRule::ENABLE_FIELD : QVButtonRule::DISABLE_FIELD;
}

// The time steps apply to hops, miscs and the two extracts, whose times the brewer sets.
bool HasTime(const QVButtonInputs& inputs)
{
    if (inputs.selectedRecordType == RT_HOPS || inputs.selectedRecordType == RT_MISC)
        return true;
    return inputs.selectedRecordType == RT_GRAIN &&
           (inputs.selectedGrainType == QVGrain::EXTRACT ||
            inputs.selectedGrainType == QVGrain::DRY_EXTRACT);
}
}  // namespace

QVEditorKeyAction QVEditorKeys::ActionFor(const QVEditorKey& key)
{
    if (key.controlId == F_R_INGREDIENTS)
    {
        QVEditorKeyAction action = FirstMatch(LIST_SHORTCUTS, key);
        if (action != QVEditorKeyAction::NONE)
            return action;
    }
    return FirstMatch(ADD_SHORTCUTS, key);
}

int QVEditorKeys::ActionControlId(QVEditorKeyAction action, int controlId)
{
    switch (action)
    {
    case QVEditorKeyAction::AMOUNT_UP:
        return M_R_AMOUNT_UP;
    case QVEditorKeyAction::AMOUNT_DOWN:
        return M_R_AMOUNT_DOWN;
    case QVEditorKeyAction::TIME_DOWN:
        return M_R_TIME_DOWN;
    case QVEditorKeyAction::TIME_UP:
        return M_R_TIME_UP;
    default:
        return controlId;
    }
}

QVButtonRule QVEditorKeys::ButtonRule(int controlId, const QVButtonInputs& inputs)
{
    const bool some = inputs.ingredientsSelected > 0 && !inputs.locked;
    const bool one = inputs.ingredientsSelected == 1 && !inputs.locked;
    switch (controlId)
    {
    case M_R_DELETE_AGENT:
        return ByField(inputs.agentsSelected, inputs.locked);
    case M_R_DELETE_AGE_DATA:
        return ByField(inputs.readingsSelected, inputs.locked);
    case M_MASH_DELETE_STEP:
        return ByField(inputs.stepsSelected, inputs.locked);
    case M_R_DELETE_INGREDIENT:
        return ByField(inputs.ingredientsSelected, inputs.locked);
    case M_R_CUT_INGREDIENTS:
    case M_R_COPY_INGREDIENTS:
    case M_R_DUPLICATE:
        return ByEvent(some);
    case M_R_EDIT_INGREDIENT:
    case M_R_AMOUNT_UP:
    case M_R_AMOUNT_DOWN:
    case M_R_SUBSTITUTE:
    case M_R_SAVE_INGREDIENT:
        return ByEvent(one);
    case M_R_TIME_UP:
    case M_R_TIME_DOWN:
        return ByEvent(one && HasTime(inputs));
    case M_R_PASTE_INGREDIENTS:
        return ByEvent(inputs.clipboardItems > 0 && !inputs.locked);
    default:
        return QVButtonRule::LEAVE;
    }
}
