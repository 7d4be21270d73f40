// The typed-quantity evaluator: operands with unit words are read and converted into the field's
// unit, written back as plain numbers, and the arithmetic is evaluated by a shunting-yard
// translation to postfix over two small fixed stacks. Working texts grow as needed, so no typed
// text can run past a buffer.
#include "VEquation.h"

#include "VLocale.h"
#include "VUnits.h"

#include <wx/string.h>

#include <cctype>
#include <cmath>

// Character classes and steps of the evaluator.
class VEquationParser
{
public:
    // The run-time library's classes are defined up to code 255; higher codes are neither
    // letters nor blanks.
    static bool IsLetter(wxUniChar c)
    {
        return c.GetValue() <= 255 && std::isalpha(int(c.GetValue()));
    }
    static bool IsBlank(wxUniChar c)
    {
        return c.GetValue() <= 255 && std::isspace(int(c.GetValue()));
    }
    static bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }
    static bool IsDecimal(wxUniChar c) { return c == wxUniChar(QDecimal); }
    static bool IsNegativeSign(wxUniChar c)
    {
        return c == '-' || (QNegativeSign != 0 && c == wxUniChar(QNegativeSign));
    }
    static bool IsNumberChar(wxUniChar c)
    {
        return IsDigit(c) || IsDecimal(c) || c == wxUniChar(QThousandsSep);
    }
    static bool IsBinaryOperator(wxUniChar c)
    {
        return c == '+' || c == '-' || c == '*' || c == '/' || c == '^';
    }
    // The characters that split typed text into operands; "^" is not one of them.
    static bool IsSplitChar(wxUniChar c)
    {
        return c == '-' || c == '+' || c == '/' || c == '(' || c == '*' || c == ')';
    }
    static bool IsBlankText(const wxString& text)
    {
        for (wxUniChar c : text)
        {
            if (!IsBlank(c))
                return false;
        }
        return true;
    }

    // A "-" with nothing or another operator before it (but not ")") is a sign, not a subtraction.
    static bool EndsWithUnaryMinus(const wxString& expression)
    {
        size_t length = expression.length();
        if (length == 0 || expression[length - 1] != '-')
            return false;
        return length == 1 ||
               (IsSplitChar(expression[length - 2]) && expression[length - 2] != ')');
    }

    // Reads one typed operand into `expression` as a plain number in the target unit. A minus in
    // front of an operand that needs converting is taken into it first, so that affine units
    // (temperatures) convert the negative value rather than negate the converted one.
    static void AppendOperand(wxString& operand, int targetUnit, wxString& expression)
    {
        if (IsBlankText(operand))
        {
            operand.clear();
            return;
        }
        int unit = QU_NONE;
        double value = QCalcUnitString(operand, unit);
        operand.clear();
        if (unit != QU_NONE && unit != targetUnit)
        {
            if (EndsWithUnaryMinus(expression))
            {
                expression.RemoveLast();
                value = -value;
            }
            value = QConvertUnits(value, unit, targetUnit);
        }
        wxString number;
        QStringFromDouble(value, number, 8, 0);
        expression += number;
    }

    // Copies the number starting at `i` (digits and decimal marks) to `out` and moves past it.
    static void CopyNumber(const wxString& in, size_t& i, wxString& out)
    {
        while (i < in.length() && (IsDigit(in[i]) || IsDecimal(in[i])))
            out += in[i++];
    }

    // The two stacks: pushing the empty mark empties the stack, a full stack ignores pushes,
    // and an empty one gives the empty mark.
    template <typename T> static void PushItem(T* items, int& count, T value, T emptyMark)
    {
        if (value == emptyMark)
            count = 0;
        else if (count < QV_EQN_STACK_SIZE)
            items[count++] = value;
    }
    template <typename T> static T PopItem(const T* items, int& count, int remove, T emptyMark)
    {
        if (count <= 0)
            return emptyMark;
        return remove ? items[--count] : items[count - 1];
    }

    // Hundreds of typed digits overflow to infinity; a field never stores that.
    static double StorableValue(double value) { return std::isfinite(value) ? value : 0; }

    static void ApplyOperator(NumStack& numbers, wxUniChar op)
    {
        if (numbers.m_count == 0)
            return;
        double b = pop_num(&numbers, 1);
        if (numbers.m_count == 0)
        {
            push_num(&numbers, b);  // a missing operand leaves the other one standing
            return;
        }
        double a = pop_num(&numbers, 1);
        switch (op.GetValue())
        {
        case '*':
            push_num(&numbers, a * b);
            break;
        case '+':
            push_num(&numbers, a + b);
            break;
        case '-':
            push_num(&numbers, a - b);
            break;
        case '/':
            if (b != 0)
                push_num(&numbers, a / b);
            break;
        case '^':
            push_num(&numbers, std::pow(a, b));
            break;
        default:
            break;
        }
    }
};

double QGetEqnString(const wxString& text, int targetUnit)
{
    QInitLocale();  // the operands are read with the same marks the arithmetic uses
    if (text.find_first_of(wxT("-+*/")) == wxString::npos)
    {
        int unit = QU_NONE;
        double value = QCalcUnitString(text, unit);
        if (unit != QU_NONE && unit != targetUnit)
            value = QConvertUnits(value, unit, targetUnit);
        return VEquationParser::StorableValue(value);
    }
    wxString expression, operand;
    for (wxUniChar c : text)
    {
        if (!VEquationParser::IsSplitChar(c))
        {
            operand += c;
            continue;
        }
        VEquationParser::AppendOperand(operand, targetUnit, expression);
        expression += c;
    }
    VEquationParser::AppendOperand(operand, targetUnit, expression);
    return VEquationParser::StorableValue(QCalcIt(expression));
}

double QCalcUnitString(const wxString& text, int& unit)
{
    unit = QU_NONE;
    double total = 0;
    wxString number, word;
    for (wxUniChar c : text)
    {
        if (VEquationParser::IsNumberChar(c))
        {
            // A number after a word closes the pair before it: the word names its unit.
            if (!word.empty())
            {
                unit = QGetUnitIndex(word);
                word.clear();
                if (!number.empty())
                    total += QToDouble(number);
                number.clear();
            }
            number += c;
        }
        else if (VEquationParser::IsLetter(c))
            word += c;
    }
    double last = number.empty() ? 0 : QToDouble(number);
    if (unit != QU_NONE && !word.empty())
    {
        int lastUnit = QGetUnitIndex(word);
        return total + (lastUnit != QU_NONE ? QConvertUnits(last, lastUnit, unit) : last);
    }
    if (!word.empty())
        unit = QGetUnitIndex(word);
    return total + last;
}

double QCalcIt(const wxString& expression)
{
    QInitLocale();
    wxString cleaned;
    wxUniChar symbol = QCurrency.empty() ? wxUniChar(0) : QCurrency[0];
    for (wxUniChar c : expression)
    {
        if (symbol == 0 || c != symbol)
            cleaned += c;
    }
    wxString postfix;
    QToPostFix(postfix, cleaned);
    return VEquationParser::StorableValue(QEvalPost(postfix));
}

void QToPostFix(wxString& out, const wxString& in)
{
    OpStack ops;
    ops.m_count = 0;
    push_op(&ops, '\0');  // the bottom mark, below every operator
    out.clear();
    size_t i = 0;
    bool expectOperand = true;
    while (ops.m_count > 0)
    {
        while (i < in.length() && VEquationParser::IsBlank(in[i]))
            ++i;
        bool atEnd = i >= in.length();
        wxUniChar c = atEnd ? wxUniChar(0) : in[i];
        if (expectOperand)
        {
            if (atEnd)
                expectOperand = false;
            else if (VEquationParser::IsDigit(c) || VEquationParser::IsDecimal(c) ||
                     VEquationParser::IsNegativeSign(c))
            {
                out += ' ';
                out += VEquationParser::IsNegativeSign(c) ? wxUniChar('m') : c;
                ++i;
                VEquationParser::CopyNumber(in, i, out);
                expectOperand = false;
            }
            else
            {
                if (c == '(')
                    push_op(&ops, '(');
                ++i;
            }
            continue;
        }
        if (atEnd)
        {
            while (ops.m_count > 0)
            {
                char op = pop_op(&ops, 1);
                if (op != '(' && op != '\0')
                    out += op;
            }
        }
        else if (VEquationParser::IsBinaryOperator(c))
        {
            char op = char(c.GetValue());
            if (OpPrecedence(pop_op(&ops, 0)) < OpPrecedence(op))
            {
                push_op(&ops, op);
                ++i;
                expectOperand = true;
            }
            else
                out += pop_op(&ops, 1);
        }
        else if (c == ')')
        {
            char top = pop_op(&ops, 0);
            if (top == '(')
            {
                pop_op(&ops, 1);
                ++i;
            }
            else if (OpPrecedence(top) <= 1)
                ++i;  // an unmatched ")"
            else
                out += pop_op(&ops, 1);
        }
        else
            ++i;
    }
}

double QEvalPost(const wxString& postfix)
{
    QInitLocale();
    NumStack numbers;
    numbers.m_count = 0;
    size_t i = 0;
    while (i < postfix.length())
    {
        wxUniChar c = postfix[i];
        if (VEquationParser::IsBlank(c))
        {
            ++i;
            continue;
        }
        if (VEquationParser::IsDigit(c) || VEquationParser::IsDecimal(c) || c == 'm')
        {
            wxString number;
            if (c == 'm')
            {
                number = wxT("-");
                ++i;
            }
            VEquationParser::CopyNumber(postfix, i, number);
            push_num(&numbers, QToDouble(number));
            continue;
        }
        VEquationParser::ApplyOperator(numbers, c);
        ++i;
    }
    return numbers.m_count > 0 ? pop_num(&numbers, 0) : 0;
}

void push_op(OpStack* stack, char op)
{
    VEquationParser::PushItem(stack->m_ops, stack->m_count, op, QV_NO_OP);
}

char pop_op(OpStack* stack, int remove)
{
    return VEquationParser::PopItem(stack->m_ops, stack->m_count, remove, QV_NO_OP);
}

void push_num(NumStack* stack, double value)
{
    VEquationParser::PushItem(stack->m_values, stack->m_count, value, QV_NO_VALUE);
}

double pop_num(NumStack* stack, int remove)
{
    return VEquationParser::PopItem(stack->m_values, stack->m_count, remove, QV_NO_VALUE);
}

int OpPrecedence(char op)
{
    switch (op)
    {
    case '^':
        return 4;
    case '*':
    case '/':
        return 3;
    case '+':
    case '-':
        return 2;
    case '(':
    case ')':
        return 1;
    default:
        return 0;
    }
}
