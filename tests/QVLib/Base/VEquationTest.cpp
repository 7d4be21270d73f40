// Tests of the typed-quantity evaluator: one table of typed texts with their values in a field's
// unit, one of arithmetic texts, and one of hostile inputs that must come back with a value and
// without touching memory outside the evaluator's buffers (the sanitizers watch).
#include "VEquation.h"
#include "VLocaleFixture.h"
#include "VUnits.h"

#include <wx/string.h>

#include <gtest/gtest.h>

#include <cmath>

class VEquationTest : public VLocaleFixture
{
protected:
    struct TypedCase
    {
        const wchar_t* text;
        int unit;
        double expected;
    };
};

TEST_F(VEquationTest, TypedQuantities)
{
    const TypedCase cases[] = {
        {L"2 lb", QU_OZ, 32},
        {L"2 lb 4 oz", QU_OZ, 36},  // 2.25 lb
        {L"1 lb + 1 lb", QU_OZ, 32},
        {L"2 lb + 8 oz", QU_OZ, 40},
        {L"2 lb 4 oz 3 g", QU_OZ, 6.1058219},  // 2 + 4 as they stand, then 3 g in oz
        {L"5 gal + 2 qt", QU_GAL, 5.5},
        {L"10 L", QU_GAL, 2.6417205},  // 10000 / 29.57352956 / 128
        {L"1 can", QU_FL_OZ, 12},
        {L"3 + 4 * 2", QU_NONE, 11},
        {L"(3 + 4) * 2", QU_NONE, 14},
        {L"10 - 2 - 3", QU_NONE, 5},
        {L"-5 + 2", QU_NONE, -3},
        {L"-5", QU_C, -5},
        {L"1+5/0", QU_NONE, 1},
        {L"5 / 0", QU_NONE, 0},
        {L"5+", QU_NONE, 5},
        {L"2 * ", QU_NONE, 2},  // a blank operand is a missing one
        {L"abc", QU_NONE, 0},
        {L"", QU_LB, 0},
        {L"$12 + $3", QU_NONE, 15},
        {L"2^3", QU_NONE, 23},   // typed text knows no powers: the "^" is skipped
        {L"1050", QU_SG, 1050},  // thousandths become SG when the field converts, not here
        {L"12 P", QU_SG, 1.048375},
        // A minus in front of a quantity in another unit belongs to it: -5 C is 23 F.
        {L"-5 C", QU_F, 23},
        {L"3 - -40 C", QU_F, 43},
        {L"(-10 C)", QU_F, 14},
        {L"50 F - 5 C", QU_F, 9},  // a subtraction converts each side on its own
    };
    for (const TypedCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(QGetEqnString(c.text, c.unit), c.expected, 1e-6);
    }
}

TEST_F(VEquationTest, TypedQuantitiesUnderDecimalComma)
{
    UseDecimalComma();
    const TypedCase cases[] = {
        {L"1,5", QU_NONE, 1.5},        {L"1,5 + 1", QU_NONE, 2.5},    {L"2,5 lb", QU_OZ, 40},
        {L"0,5 gal + 1 qt", QU_QT, 3}, {L"-1,25 * 2", QU_NONE, -2.5},
    };
    for (const TypedCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(QGetEqnString(c.text, c.unit), c.expected, 1e-9);
    }
}

TEST_F(VEquationTest, UnitString)
{
    struct Case
    {
        const wchar_t* text;
        double value;
        int unit;
    };
    const Case cases[] = {
        {L"2 lb", 2, QU_LB},    {L"2 lb 4 oz", 2.25, QU_LB},
        {L"1 tsp", 1, QU_TSP},  {L"7", 7, QU_NONE},
        {L"3 xyz", 3, QU_NONE}, {L"1 2", 12, QU_NONE},  // digits split by blanks join
        {L"lb", 0, QU_LB},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        int unit = -1;
        EXPECT_NEAR(QCalcUnitString(c.text, unit), c.value, 1e-12);
        EXPECT_EQ(unit, c.unit);
    }
}

TEST_F(VEquationTest, CalcIt)
{
    struct Case
    {
        const wchar_t* text;
        double expected;
    };
    const Case cases[] = {
        {L"2^3^2", 64},  // left-associative: (2^3)^2
        {L"$5+$3", 8},    {L"2-3*4", -10}, {L"8/2/2", 2},
        {L"2*(3+4)", 14}, {L"((1+2)", 3},  // unmatched parentheses are ignored
        {L"1+2)", 3},     {L"-2*-3", 6},   {L"", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(QCalcIt(c.text), c.expected, 1e-12);
    }
}

TEST_F(VEquationTest, AnExpressionWithoutAFiniteValueIsZero)
{
    // Powers overflowed to infinity or gave NaN, which then reached the caller (the first text
    // was found by the fuzz target of typed quantities).
    for (const wchar_t* text : {L"1.^+-*-^+-2", L"0^-2", L"(0-8)^0.5", L"10^400", L"10^400-10^400"})
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(QCalcIt(text), 0.0);
    }
}

TEST_F(VEquationTest, PostFixText)
{
    struct Case
    {
        bool comma;
        const wchar_t* infix;
        const wchar_t* postfix;
    };
    const Case cases[] = {
        {false, L"2+3*4", L" 2 3 4*+"},   {false, L"-5+2", L" m5 2+"},
        {false, L"(1+2)*3", L" 1 2+ 3*"}, {false, L"2^3^2", L" 2 3^ 2^"},
        {true, L"1,5+1", L" 1,5 1+"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.infix);
        QSetLocaleFromConv(nullptr);
        if (c.comma)
            UseDecimalComma();
        wxString out = wxT("stale");
        QToPostFix(out, c.infix);
        EXPECT_EQ(out, c.postfix);
    }
}

TEST_F(VEquationTest, HostileInputsGiveAValue)
{
    struct Case
    {
        wxString text;
        double expected;
    };
    wxString nested;
    for (int i = 0; i < 300; ++i)
        nested += wxT("(1+");
    const Case cases[] = {
        {wxString('7', 2000), 0},  // too large for a double: no infinity reaches a field
        {wxT("1") + wxString('+', 1999), 1},
        {wxString('-', 2000), 0},
        {wxString('(', 2000) + wxT("4"), 4},
        {wxString(')', 2000) + wxT("4"), 4},
        {wxString('^', 2000), 0},
        {wxString(wxT('\x00e9'), 2000), 0},
        // Deeper than the stacks: 31 of the 300 additions fit on the operator stack, so the last
        // 32 ones that fit on the number stack are added up.
        {nested + wxT("1"), 32},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.Left(12));
        EXPECT_NEAR(QGetEqnString(c.text, QU_NONE), c.expected, 1e-9);
    }
    wxString manyOperands;
    for (int i = 0; i < 1000; ++i)
        manyOperands += wxT("1 lb + ");
    EXPECT_NEAR(QGetEqnString(manyOperands, QU_OZ), 16000, 1e-6);
    wxString manyOperators;
    for (int i = 0; i < 500; ++i)
        manyOperators += wxT("+-*/^()");
    EXPECT_TRUE(std::isfinite(QCalcIt(manyOperators)));
}

TEST(VEquationStackTest, StacksIgnoreOverflowAndMarkEmptiness)
{
    OpStack ops;
    ops.m_count = 0;
    EXPECT_EQ(pop_op(&ops, 1), QV_NO_OP);
    for (int i = 0; i < QV_EQN_STACK_SIZE + 5; ++i)
        push_op(&ops, '+');
    EXPECT_EQ(ops.m_count, QV_EQN_STACK_SIZE);
    push_op(&ops, '*');  // full: ignored
    EXPECT_EQ(pop_op(&ops, 0), '+');
    push_op(&ops, QV_NO_OP);
    EXPECT_EQ(ops.m_count, 0);

    NumStack numbers;
    numbers.m_count = 0;
    EXPECT_EQ(pop_num(&numbers, 1), QV_NO_VALUE);
    push_num(&numbers, 2);
    push_num(&numbers, 3);
    EXPECT_EQ(pop_num(&numbers, 0), 3);
    EXPECT_EQ(pop_num(&numbers, 1), 3);
    EXPECT_EQ(numbers.m_count, 1);
    push_num(&numbers, QV_NO_VALUE);
    EXPECT_EQ(numbers.m_count, 0);

    const char ops4[] = {'^', '*', '/', '+', '-', '(', ')', 'x', '\0'};
    const int precedence[] = {4, 3, 3, 2, 2, 1, 1, 0, 0};
    for (size_t i = 0; i < sizeof(ops4); ++i)
    {
        SCOPED_TRACE(ops4[i]);
        EXPECT_EQ(OpPrecedence(ops4[i]), precedence[i]);
    }
}
