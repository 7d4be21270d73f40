// Tests of dates in the desktop's short form: the form each desktop writes (what `date +%x` prints
// there), and days typed the desktop's way read back or refused, under desktops of three orders.
#include "VLocale.h"

#include "QVTestSupport.h"

#include <wx/datetime.h>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace
{
// The desktops of the tests: month first (C), day first with points (German), day first with
// slashes and a two-digit year (British).
const char* const C_DESKTOP = "C";
const char* const GERMAN = "de_DE.UTF-8";
const char* const BRITISH = "en_GB.UTF-8";

wxString Iso(const wxDateTime& date)
{
    return date.IsValid() ? date.FormatISOCombined(' ') : wxString(wxT("(none)"));
}
}  // namespace

// glibc's short date forms: C "%m/%d/%y", de_DE "%d.%m.%Y", en_GB "%d/%m/%y". Neither the run-time
// library's locale nor its numbers change with the desktop.
TEST(VLocaleDatesTest, EachDesktopWritesDaysInItsOwnForm)
{
    const struct
    {
        const char* desktop;
        const wchar_t* christmasEve;
    } cases[] = {{C_DESKTOP, L"12/24/26"}, {GERMAN, L"24.12.2026"}, {BRITISH, L"24/12/26"}};
    const std::string libraryLocale = std::setlocale(LC_ALL, nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.desktop);
        QVDesktopLocale desktop(c.desktop);
        ASSERT_TRUE(desktop.Made());
        EXPECT_EQ(QFormatDate(wxDateTime(24, wxDateTime::Dec, 2026)), c.christmasEve);
        EXPECT_EQ(std::setlocale(LC_ALL, nullptr), libraryLocale);
        EXPECT_EQ(wxString::Format(wxT("%.1f"), 2.5), wxT("2.5"));
    }
}

// A day typed as each desktop writes it is read, with a year of two or four digits and any of the
// usual marks between the numbers; everything else is refused, and the day given stays as it was.
TEST(VLocaleDatesTest, DaysTypedTheDesktopsWayAreReadAndOthersRefused)
{
    // The days at the edge of what a record holds are those of UTC: east of it the local
    // midnight of 1 January 1970 comes before the epoch, and that day is rightly refused.
    QVTimeZone utc("UTC");
    const wxDateTime untouched(1, wxDateTime::Jan, 2001, 7, 30);
    const struct
    {
        const char* desktop;
        const wchar_t* typed;
        const wchar_t* read;  // the ISO day and time read; null when the text is refused
    } cases[] = {
        {GERMAN, L"24.12.2026", L"2026-12-24 00:00:00"},
        {GERMAN, L"19.12.26", L"2026-12-19 00:00:00"},  // two digits: this century
        {GERMAN, L"1.2.2027", L"2027-02-01 00:00:00"},
        {GERMAN, L" 24. 12. 2026 ", L"2026-12-24 00:00:00"},
        {GERMAN, L"24/12/2026", L"2026-12-24 00:00:00"},
        {GERMAN, L"24-12-26", L"2026-12-24 00:00:00"},
        {GERMAN, L"29.02.2028", L"2028-02-29 00:00:00"},  // a leap year
        {GERMAN, L"1.1.70", L"1970-01-01 00:00:00"},      // 69 to 99 are the 1900s
        {GERMAN, L"29.02.2027", nullptr},
        {GERMAN, L"31.11.2026", nullptr},
        {GERMAN, L"32.12.2026", nullptr},
        {GERMAN, L"12/24/26", nullptr},  // month first: there is no month 24
        {GERMAN, L"24.12.", nullptr},
        {GERMAN, L"24.12.2", nullptr},    // a year still being typed
        {GERMAN, L"24.12.202", nullptr},  // as this one
        {GERMAN, L"24.12.20266", nullptr},
        {GERMAN, L"24.12.2026 10:00", nullptr},
        {GERMAN, L"24..12.2026x", nullptr},
        {GERMAN, L"Heiligabend", nullptr},
        {GERMAN, L"", nullptr},
        {GERMAN, L"31.12.1969", nullptr},  // before the seconds a record counts
        {GERMAN, L"1.1.2040", nullptr},    // beyond them
        {BRITISH, L"24/12/26", L"2026-12-24 00:00:00"},
        {BRITISH, L"24/12/2026", L"2026-12-24 00:00:00"},
        {BRITISH, L"12/24/26", nullptr},
        {C_DESKTOP, L"12/24/26", L"2026-12-24 00:00:00"},
        {C_DESKTOP, L"12/24/2026", L"2026-12-24 00:00:00"},
        {C_DESKTOP, L"24.12.2026", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.desktop) + " \"" + std::string(wxString(c.typed).utf8_str()) +
                     "\"");
        QVDesktopLocale desktop(c.desktop);
        ASSERT_TRUE(desktop.Made());
        wxDateTime date = untouched;
        EXPECT_EQ(QReadDate(c.typed, date), c.read != nullptr);
        EXPECT_EQ(Iso(date), c.read ? c.read : Iso(untouched).wc_str());
    }
}

// What each desktop writes reads back as the same day.
TEST(VLocaleDatesTest, WhatADesktopWritesReadsBack)
{
    QVTimeZone utc("UTC");  // so that the midnight of 1 January 1970 is not before the epoch
    for (const char* name : {C_DESKTOP, GERMAN, BRITISH})
    {
        SCOPED_TRACE(name);
        QVDesktopLocale desktop(name);
        ASSERT_TRUE(desktop.Made());
        for (const wxDateTime& day :
             {wxDateTime(1, wxDateTime::Jan, 1970), wxDateTime(9, wxDateTime::Mar, 2026),
              wxDateTime(31, wxDateTime::Dec, 2037)})
        {
            wxDateTime read;
            EXPECT_TRUE(QReadDate(QFormatDate(day), read)) << QFormatDate(day);
            EXPECT_EQ(Iso(read), Iso(day));
        }
    }
}
