// Number conventions for one test, set through the program's own functions so that no installed
// locale is needed: the C conventions by default, or those of a decimal-comma locale.
#pragma once

#include "VLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <climits>

class VLocaleFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Spend the one-time read of the machine's locale first, so that it cannot overwrite a
        // test's values when the evaluator calls it.
        QInitLocale();
        QSetLocaleFromConv(nullptr);
    }
    void TearDown() override { QSetLocaleFromConv(nullptr); }

    // The conventions glibc gives for de_DE.UTF-8.
    static lconv GermanConventions()
    {
        static char comma[] = ",", point[] = ".", grouping[] = "\3\3", euro[] = "\xE2\x82\xAC";
        static char minus[] = "-", none[] = "";
        lconv c = {};
        c.decimal_point = comma;
        c.thousands_sep = point;
        c.grouping = grouping;
        c.currency_symbol = euro;
        c.int_curr_symbol = none;
        c.mon_decimal_point = comma;
        c.mon_thousands_sep = point;
        c.mon_grouping = grouping;
        c.positive_sign = none;
        c.negative_sign = minus;
        c.frac_digits = 2;
        c.int_frac_digits = 2;
        c.p_cs_precedes = 0;
        c.n_cs_precedes = 0;
        c.p_sep_by_space = 1;
        c.n_sep_by_space = 1;
        c.p_sign_posn = 1;
        c.n_sign_posn = 1;
        return c;
    }

    static void UseDecimalComma()
    {
        lconv c = GermanConventions();
        QSetLocaleFromConv(&c);
    }
};
