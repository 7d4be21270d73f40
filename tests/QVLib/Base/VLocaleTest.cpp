// Tests of number and money texts under the C conventions and under a decimal-comma locale set
// through the program's own functions, of the reading of the run-time library's conventions, and
// of the display decimals of unit options.
#include "VLocale.h"
#include "VLocaleFixture.h"
#include "VUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <limits>
#include <map>
#include <random>

class VLocaleTest : public VLocaleFixture
{
};

TEST_F(VLocaleTest, StringFromDouble)
{
    struct Case
    {
        bool comma;
        double value;
        int decimals, flags;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {false, 1.5, 2, 0, L"1.50"},
        {false, 0.0000004, 2, 0, L"0.00"},  // tiny values never print a minus sign
        {false, -0.0000004, 2, 0, L"0.00"},
        {false, -0.0, 1, 0, L"0.0"},
        // A small negative value that rounds to zero at the decimals shown: no "-0.00" (an
        // empty recipe's -0.0005 g of nutrient, -0.004 cells per ml).
        {false, -0.0005, 2, 0, L"0.00"},
        {false, -0.004, 2, 0, L"0.00"},
        {false, -0.4, 0, 0, L"0"},
        {false, -0.005001, 2, 0, L"-0.01"},  // rounds away from zero: keeps its sign
        {true, -0.0004, 3, 0, L"0,000"},
        {false, 2.5, 20, 0, L"2.5000000000000000"},  // clamped to 16 decimals
        {false, 2.4, -3, 0, L"2"},
        {false, 1234567.25, 1, 0, L"1234567.2"},  // no thousands separators
        {false, -3.75, 1, 0, L"-3.8"},
        // Shown numbers take the user's mark; stored and XML list texts keep ".".
        {true, 1.5, 2, 0, L"1,50"},
        {true, 1.5, 2, QV_TEXT_STORAGE, L"1.50"},
        {true, 1.5, 2, QV_TEXT_XML_LIST, L"1.50"},
        {true, -1234.5, 3, 0, L"-1234,500"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        QSetLocaleFromConv(nullptr);
        if (c.comma)
            UseDecimalComma();
        wxString out = wxT("stale");
        QStringFromDouble(c.value, out, c.decimals, c.flags);
        EXPECT_EQ(out, c.expected);
    }
}

// A figure for a person is QStringFromDouble's text, lined up on the left with blanks as printf's
// "%5.1f" lines it up; the mark is the brewer's.
TEST_F(VLocaleTest, FormatDoubleWritesAFigureInTheUsersMark)
{
    struct Case
    {
        bool comma;
        double value;
        int decimals, width;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {false, 4.5, 1, 5, L"  4.5"},  // "%5.1f"
        {true, 4.5, 1, 5, L"  4,5"},     {true, 16.43, 1, 0, L"16,4"},
        {true, 1234.5, 1, 4, L"1234,5"},  // wider than asked: nothing cut
        {true, -0.0004, 1, 5, L"  0,0"},  // a zero is never negative
        {true, 152, 0, 0, L"152"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        QSetLocaleFromConv(nullptr);
        if (c.comma)
            UseDecimalComma();
        EXPECT_EQ(QFormatDouble(c.value, c.decimals, c.width), c.expected);
    }
}

// The text the run-time library's "%.*f" gives for x, with the rules QStringFromDouble adds (tiny
// values and values rounding to zero without a sign, the mark of `flags`): what the number texts
// were when every one went through swprintf, the reference the faster writer must equal.
static wxString LibraryReference(double x, int decimals, int flags)
{
    decimals = std::clamp(decimals, 0, 16);
    if (std::fabs(x) < 0.000001)
        x = 0;
    wchar_t buffer[400];
    int length = std::swprintf(buffer, 400, L"%.*f", decimals, x);
    wxString text(buffer, size_t(std::max(length, 0)));
    if (text.StartsWith(wxT("-")) && text.find_first_of(wxT("123456789")) == wxString::npos)
        text.erase(0, 1);
    const bool point = (flags & (QV_TEXT_STORAGE | QV_TEXT_XML_LIST)) != 0;
    text.Replace(wxT("."), wxString(wxUniChar(point ? '.' : QGetDecimalChar())), false);
    return text;
}

TEST_F(VLocaleTest, StringFromDoubleWritesTheLibrarysDigits)
{
    // Values where a faster writer could round or spell differently from the library: exact
    // binary halves (0.125 is exact and rounds to even, 2.675 is 2.67499999... in binary), the
    // last digits of large and tiny values, negatives near zero, and the non-finite values.
    const double values[] = {0,
                             0.5,
                             1.5,
                             2.5,
                             -2.5,
                             0.125,
                             0.375,
                             -0.125,
                             2.675,
                             1.005,
                             0.045,
                             1e-6,
                             -1e-6,
                             9.9999e-7,
                             0.00049999,
                             -0.00049999,
                             0.0005,
                             -0.0005,
                             123456789.987654321,
                             -98765.4321,
                             4503599627370495.5,
                             9007199254740993.0,
                             1e21,
                             -1e22,
                             1.7976931348623157e308,
                             -1.7976931348623157e308,
                             4.9406564584124654e-324,
                             2.2250738585072014e-308,
                             1.0 / 3,
                             2.0 / 3,
                             1.050,
                             6.02214076e23,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::quiet_NaN()};
    const int decimalsTried[] = {-1, 0, 1, 2, 3, 4, 7, 8, 12, 16, 17};
    const int flagsTried[] = {0, QV_TEXT_STORAGE, QV_TEXT_XML_LIST};
    for (bool comma : {false, true})
    {
        QSetLocaleFromConv(nullptr);
        if (comma)
            UseDecimalComma();
        for (double value : values)
            for (int decimals : decimalsTried)
                for (int flags : flagsTried)
                {
                    SCOPED_TRACE(testing::Message()
                                 << value << " with " << decimals << " decimals, flags " << flags
                                 << (comma ? ", decimal comma" : ""));
                    wxString out;
                    QStringFromDouble(value, out, decimals, flags);
                    EXPECT_EQ(out, LibraryReference(value, decimals, flags));
                }
    }
    // Hand-checked spellings, so the reference itself is pinned: round half to even on exact
    // binary halves, the binary value below 2.675, the non-finite values as the library spells
    // them (a negative infinity loses its sign with the other digitless negatives).
    const struct
    {
        double value;
        int decimals;
        const wchar_t* expected;
    } spelled[] = {
        {0.125, 2, L"0.12"},
        {0.375, 2, L"0.38"},
        {2.5, 0, L"2"},
        {3.5, 0, L"4"},
        {2.675, 2, L"2.67"},
        {1e21, 0, L"1000000000000000000000"},
        {std::numeric_limits<double>::infinity(), 2, L"inf"},
        {-std::numeric_limits<double>::infinity(), 2, L"inf"},
        {std::numeric_limits<double>::quiet_NaN(), 2, L"nan"},
    };
    QSetLocaleFromConv(nullptr);
    for (const auto& c : spelled)
    {
        SCOPED_TRACE(c.expected);
        wxString out;
        QStringFromDouble(c.value, out, c.decimals, 0);
        EXPECT_EQ(out, c.expected);
    }
    // Many more values from a fixed seed: random bit patterns cover every exponent, random
    // prices and amounts the figures a brewer sees.
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> amounts(-5000, 5000);
    for (int i = 0; i < 20000; ++i)
    {
        uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (i % 2)
            value = amounts(random);
        const int decimals = int(random() % 17);
        wxString out;
        QStringFromDouble(value, out, decimals, 0);
        if (out != LibraryReference(value, decimals, 0))
        {
            ADD_FAILURE() << std::hexfloat << value << " with " << decimals << " decimals: " << out
                          << " against " << LibraryReference(value, decimals, 0);
            break;
        }
    }
}

TEST_F(VLocaleTest, ToDouble)
{
    struct Case
    {
        bool comma;
        const wchar_t* text;
        int flags;
        double expected;
        const wchar_t* textAfter;  // what the caller's text holds afterwards
    };
    const Case cases[] = {
        {false, L"1.50", 0, 1.5, L"1.50"},
        {false, L"1,50", 0, 1, L"1,50"},  // under "." a comma ends the number
        {false, L"12abc", 0, 12, L"12abc"},
        {false, L"abc", 0, 0, L"abc"},
        {false, L"", 0, 0, L""},
        {false, L"-2.25", QV_TEXT_STORAGE, -2.25, L"-2.25"},
        // Under "," the user's mark is turned into the library's in the caller's text.
        {true, L"1,50", 0, 1.5, L"1.50"},
        {true, L"3.25", QV_TEXT_STORAGE, 3.25, L"3.25"},
        {true, L"1,5 kg", 0, 1.5, L"1.5 kg"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        QSetLocaleFromConv(nullptr);
        if (c.comma)
            UseDecimalComma();
        wxString text = c.text;
        EXPECT_DOUBLE_EQ(QStringToDouble(text, c.flags), c.expected);
        EXPECT_EQ(text, c.textAfter);
    }
}

TEST_F(VLocaleTest, StoredTextSurvivesTheCommaLocale)
{
    // A value written for storage and read back as storage is the same number, whatever the
    // user's mark.
    UseDecimalComma();
    wxString stored;
    QStringFromDouble(1.0345, stored, 7, QV_TEXT_STORAGE);
    EXPECT_EQ(stored, wxT("1.0345000"));
    EXPECT_DOUBLE_EQ(QStringToDouble(stored, QV_TEXT_STORAGE), 1.0345);
}

TEST_F(VLocaleTest, ConventionsFromTheRunTimeLibrary)
{
    UseDecimalComma();
    EXPECT_EQ(QGetDecimalChar(), ',');
    EXPECT_EQ(QThousandsSep, '.');
    EXPECT_EQ(QGetCurrencySymbol(), wxString::FromUTF8("\xE2\x82\xAC"));
    EXPECT_EQ(QGetCurrencyPrecision(), 2);
    EXPECT_FALSE(QP_CS_Precedes);
    EXPECT_TRUE(QN_Sep_By_Space);
    EXPECT_EQ(QGroupSize, 3);

    // fr_FR separates thousands with a narrow no-break space: it becomes "." beside ",".
    static char narrowSpace[] = "\xE2\x80\xAF";
    lconv french = GermanConventions();
    french.thousands_sep = narrowSpace;
    QSetLocaleFromConv(&french);
    EXPECT_EQ(QThousandsSep, '.');

    // Values the locale does not give (CHAR_MAX) and empty texts fall back to the C conventions.
    static char empty[] = "";
    lconv bare = GermanConventions();
    bare.decimal_point = bare.thousands_sep = bare.currency_symbol = empty;
    bare.negative_sign = bare.grouping = empty;
    bare.frac_digits = CHAR_MAX;
    bare.p_cs_precedes = bare.n_cs_precedes = CHAR_MAX;
    bare.p_sep_by_space = bare.n_sep_by_space = CHAR_MAX;
    bare.p_sign_posn = bare.n_sign_posn = CHAR_MAX;
    QSetLocaleFromConv(&bare);
    EXPECT_EQ(QDecimal, '.');
    EXPECT_EQ(QThousandsSep, ',');
    EXPECT_EQ(QCurrency, wxT("$"));
    EXPECT_EQ(QNegativeSign, '-');
    EXPECT_EQ(QGroupSize, 3);
    EXPECT_EQ(QCurPrecision, 2);
    EXPECT_TRUE(QP_CS_Precedes);  // not given counts as "precedes"
    EXPECT_FALSE(QP_Sep_By_Space);
    EXPECT_EQ(QN_Sign_Posn, 1);
}

TEST_F(VLocaleTest, InitLocaleReadsOnlyOnce)
{
    QDecimal = ',';
    QInitLocale();
    EXPECT_EQ(QDecimal, ',');
}

TEST_F(VLocaleTest, CurrencyFromDouble)
{
    struct Case
    {
        double amount;
        bool precedes, spaced;
        int signPosition;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {-12.5, true, false, 1, L"-$12.50"},  // the C conventions
        {12.5, true, false, 1, L"$12.50"},
        {-0.00005, true, false, 1, L"$0.00"},  // counts as zero, so non-negative
        {-12.5, true, false, 0, L"($12.50)"},
        {-12.5, true, false, 2, L"$12.50-"},
        {-12.5, true, false, 3, L"-$12.50"},
        {-12.5, true, false, 4, L"$-12.50"},
        {-12.5, false, true, 3, L"12.50 -$"},
        {-12.5, false, true, 4, L"12.50 $-"},
        {12.5, false, true, 0, L"(12.50 $)"},
        {12.5, false, true, 2, L"12.50 $"},  // a non-negative amount has no sign at all
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        QP_CS_Precedes = QN_CS_Precedes = c.precedes;
        QP_Sep_By_Space = QN_Sep_By_Space = c.spaced;
        QP_Sign_Posn = QN_Sign_Posn = c.signPosition;
        wxString out;
        QCurrencyFromDouble(c.amount, out);
        EXPECT_EQ(out, c.expected);
    }
}

TEST_F(VLocaleTest, CurrencyUnderDecimalComma)
{
    UseDecimalComma();
    wxString euro = wxString::FromUTF8("\xE2\x82\xAC");
    wxString out;
    QCurrencyFromDouble(-12.5, out);
    EXPECT_EQ(out, wxT("-12,50 ") + euro);
    QCurrencyFromDouble(1234.5, out);
    EXPECT_EQ(out, wxT("1234,50 ") + euro);
}

TEST_F(VLocaleTest, FormatThousands)
{
    EXPECT_EQ(FormatThousands(wxT("1234567")), wxT("1,234,567"));
    EXPECT_EQ(FormatThousands(wxT("123456")), wxT("123,456"));
    EXPECT_EQ(FormatThousands(wxT("123")), wxT("123"));
    EXPECT_EQ(FormatThousands(wxT("")), wxT(""));
    UseDecimalComma();
    EXPECT_EQ(FormatThousands(wxT("1234567")), wxT("1.234.567"));
    QGroupSize = 0;
    EXPECT_EQ(FormatThousands(wxT("1234567")), wxT("1234567"));
}

TEST_F(VLocaleTest, IsZero)
{
    EXPECT_FALSE(IsZero(0.0001));
    EXPECT_TRUE(IsZero(-0.00009));
    EXPECT_TRUE(IsZero(0));
    EXPECT_FALSE(IsZero(-0.00011));
}

TEST_F(VLocaleTest, PoundsAndOunces)
{
    struct Case
    {
        bool comma;
        double pounds;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {false, 2.5, L"2 lbs 8.0 oz"},
        {false, 1.999, L"2 lbs"},  // within 0.005 lb of a whole pound
        {false, 0.25, L"4.0 oz"},
        {false, 0, L"0.0 oz"},
        {false, 3.0625, L"3 lbs 1.0 oz"},
        {false, -1.5, L"-1 lbs 8.0 oz"},  // the magnitude, not -8 oz
        {false, 1e12, L"1000000000000 lbs"},
        {true, 2.5, L"2 lbs 8,0 oz"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        QSetLocaleFromConv(nullptr);
        if (c.comma)
            UseDecimalComma();
        EXPECT_EQ(DoubleToLbsOz(c.pounds), c.expected);
    }
    bool before = QShowLbsOz();
    QSetShowLbsOz(!before);
    EXPECT_EQ(QShowLbsOz(), !before);
    QSetShowLbsOz(before);
}

namespace
{
// An option store of four options: the volume display unit and its decimals, a weight display
// unit without a decimals option of its own, and a display unit holding hop rate in oz/gal.
std::map<int, int>& FakeOptions()
{
    static std::map<int, int> options = {{7519, 16}, {7906, 3}, {7517, 8}, {7600, 61}};
    return options;
}

int ReadFakeOption(int optionId, int fallback)
{
    std::map<int, int>::const_iterator it = FakeOptions().find(optionId);
    return it == FakeOptions().end() ? fallback : it->second;
}
}  // namespace

TEST_F(VLocaleTest, PrecisionFromUnitsAndOptions)
{
    QSetPrecisionOpt(7519, 7906);
    QSetPrecisionOpt(7600, 7601);  // its decimals option is missing from the store
    EXPECT_EQ(QGetPrecisionOpt(7519), 7906);
    EXPECT_EQ(QGetPrecisionOpt(7517), 0);

    // Without an option store a unit option has no unit, so no decimals.
    EXPECT_EQ(QGetPrecisionFromOpt(7519), 0);

    QIntOptionReader previous = QSetIntOptionReader(ReadFakeOption);
    struct Case
    {
        int id, decimals;
    };
    const Case cases[] = {
        {3, 3},                // a unit id: the SG decimals
        {60, 2},               // the last unit id that stands for itself
        {-1, 0},   {7519, 3},  // the mapped decimals option, not the 2 of "L"
        {7517, 2},             // no map entry: the decimals of lb, the unit the option holds
        {7600, 2},             // the decimals option is missing: the decimals of oz/gal
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(QGetPrecisionFromOpt(c.id), c.decimals);
    }
    QSetIntOptionReader(previous);
}
