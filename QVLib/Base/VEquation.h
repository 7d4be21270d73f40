// The evaluator of quantities typed into numeric fields: operands with unit words ('2 lb 4 oz'),
// each converted into the field's display unit, joined by + - * / and parentheses. Nothing typed
// is refused and nothing fails: unreadable characters are skipped and a text without numbers is 0.
// Texts of any length are safe; the operator and number stacks are fixed and ignore overflow.
#pragma once

class wxString;

// The value of a typed text in `targetUnit`. An operand without a unit word counts as being in
// the target unit already. A minus right in front of an operand with another unit belongs to that
// operand ('-5 C' into F is 23).
double QGetEqnString(const wxString& text, int targetUnit);

// Reads one operand of numbers and unit words: '2 lb' gives 2 and unit 8; '2 lb 4 oz' gives 2.25
// and unit 8 (the last pair is converted into the unit of the pair before it). Signs and other
// symbols are skipped. `unit` becomes the unit of the operand, 0 when it has no unit word.
double QCalcUnitString(const wxString& text, int& unit);

// Evaluates an arithmetic text written with the user's decimal mark: + - * / ^ and parentheses,
// all left-associative ('2^3^2' is 64); currency symbols are dropped ('$5+$3' is 8). A missing
// operand leaves the other one standing ('5+' is 5) and a division by zero drops both operands.
// A result that is no finite number ('0^-2', '10^400') is 0.
double QCalcIt(const wxString& expression);

// Infix to postfix: each number follows a blank, a negative one starts with "m"; operators follow
// their operands ('2+3*4' gives " 2 3 4*+").
void QToPostFix(wxString& out, const wxString& in);
double QEvalPost(const wxString& postfix);  // 0 when nothing is left on the stack

// The evaluator's fixed stacks. Pushing onto a full stack does nothing. QV_NO_OP and QV_NO_VALUE
// are what popping an empty stack gives; pushing them empties the stack instead.
constexpr int QV_EQN_STACK_SIZE = 64;
constexpr char QV_NO_OP = 127;
constexpr double QV_NO_VALUE = 1.4e25;

struct OpStack
{
    char m_ops[QV_EQN_STACK_SIZE];
    int m_count;  // 0..QV_EQN_STACK_SIZE
};

struct NumStack
{
    double m_values[QV_EQN_STACK_SIZE];
    int m_count;  // 0..QV_EQN_STACK_SIZE
};

void push_op(OpStack* stack, char op);
char pop_op(OpStack* stack, int remove);  // with remove 0 it only looks at the top
void push_num(NumStack* stack, double value);
double pop_num(NumStack* stack, int remove);
// "^" 4, "*" and "/" 3, "+" and "-" 2, "(" and ")" 1, anything else 0.
int OpPrecedence(char op);
