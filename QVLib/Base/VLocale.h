// Numbers between texts and doubles: the user's decimal mark, thousands separator and currency
// conventions, read once from the locale at start-up; number, money and pound-and-ounce texts; the
// desktop's short date form, shown and read; and the display decimals of units and of unit options.
// Stored and exchanged texts always use "." and their own date forms.
// GUI thread only: the globals below are plain values without locks.
#pragma once

#include <wx/string.h>

struct lconv;
class wxDateTime;

// The user's number conventions. They hold the C conventions ("." and "$") until QInitLocale
// runs; the application shell may overwrite the first five afterwards from its currency options.
extern int QDecimal;          // decimal mark shown to the user, a character
extern wxString QCurrency;    // currency symbol
extern int QCurPrecision;     // decimals of money amounts
extern bool QP_CS_Precedes;   // the symbol stands before a non-negative amount
extern bool QN_CS_Precedes;   // the symbol stands before a negative amount
extern int QThousandsSep;     // a character; never a blank
extern int QNegativeSign;     // a character; 0 for none
extern int QPositiveSign;     // a character; 0 for none (kept, not shown)
extern int QGroupSize;        // digits per thousands group
extern bool QP_Sep_By_Space;  // a blank between symbol and a non-negative amount
extern bool QN_Sep_By_Space;  // a blank between symbol and a negative amount
extern int QP_Sign_Posn;      // 0 parentheses, 1 sign first, 2 sign last,
extern int QN_Sign_Posn;      // 3 sign just before the symbol, 4 sign just after it

// Reads the user's locale (through a toolkit locale that lives only during the call) into the
// globals above, and takes the desktop's dates (QUseDesktopDates). Only the first call does
// anything.
void QInitLocale();
// Takes the conventions from a run-time library record; null gives the C conventions. Texts are
// decoded as UTF-8 or else in the current locale's encoding, and the first character of each
// mark is kept; a blank or no-break-space thousands separator becomes "," or ".".
void QSetLocaleFromConv(const lconv* conventions);

int QGetDecimalChar();
wxString QGetCurrencySymbol();
int QGetCurrencyPrecision();

// Flags of the field texts (QData::GetField, QData::SetField). QV_TEXT_STORAGE and
// QV_TEXT_XML_LIST also ask for the storage form of a number ("." as decimal mark).
constexpr int QV_TEXT_UNITS = 1;                // a blank and the unit label after numbers
constexpr int QV_TEXT_STORAGE = 2;              // native unit, 7 decimals, integers, ISO dates
constexpr int QV_TEXT_NO_UNITS = 0x80;          // cancels QV_TEXT_UNITS for doubles
constexpr int QV_TEXT_NO_CONVERSION = 0x10000;  // typed doubles stay in the display unit
constexpr int QV_TEXT_XML_LIST = 0x1000000;     // lists as XML texts, doubles with 7 decimals
constexpr int QV_TEXT_WITH_TIME = 0x40000000;   // dates with the time of day

// Writes x with `decimals` decimals (clamped to 0..16, no thousands separators) into `out`: with
// QV_TEXT_STORAGE or QV_TEXT_XML_LIST in `flags` the decimal mark is ".", else QDecimal. A value
// that rounds to zero at those decimals is written without a minus sign.
void QStringFromDouble(double x, wxString& out, int decimals, int flags);
// A figure for a person: x with `decimals` decimals and QDecimal, as QStringFromDouble writes it,
// with blanks in front up to `width` characters, as printf's "%*.*f" lines figures up. Every
// figure a text shows goes through here or QStringFromDouble, never through a printf format, whose
// decimal mark is the run-time library's and not the one the brewer chose.
wxString QFormatDouble(double x, int decimals, int width = 0);
// Reads a number typed or stored as text. With QV_TEXT_STORAGE the text is a stored one: its "."
// is first turned into QDecimal in place. Then QToDouble.
double QStringToDouble(wxString& text, int flags);
// Reads a number written with QDecimal: the first QDecimal of `text` is replaced in place by the
// run-time library's mark when they differ. A text that does not begin with a number gives 0; a
// number followed by other characters gives the number; one too large for a double an infinity.
double QToDouble(wxString& text);

// A money amount with the currency symbol and the locale's sign rules ('-$12.50' under C).
// Amounts that IsZero counts as zero are non-negative.
void QCurrencyFromDouble(double amount, wxString& out);
// Inserts QThousandsSep before every group of QGroupSize characters, counted from the right.
wxString FormatThousands(const wxString& digits);

bool IsZero(double x);  // |x| < 0.0001: the program's test for an empty or unchanged double

// A weight in pounds as "2 lbs 8.0 oz", "2 lbs" or "4.0 oz"; a negative weight gets a leading "-".
wxString DoubleToLbsOz(double pounds);
bool QShowLbsOz();  // weights in pounds are shown as pounds and ounces; true at start
void QSetShowLbsOz(bool show);

// Display decimals of unit options. The map ties a display-unit option to the option that holds
// the decimals of that quantity.
void QSetPrecisionOpt(int unitOption, int precisionOption);
int QGetPrecisionOpt(int unitOption);  // 0 when there is no entry
// The decimals for a display-unit setting: up to 60 a unit id (its own decimals); above, an
// option id: the value of its mapped precision option, else the decimals of the unit the option
// holds. Options are read through QReadIntOption, so without an option store the unit's own
// decimals apply.
int QGetPrecisionFromOpt(int id);

// Integer options as the option store gives them: the reader returns the option's value, or
// `fallback` when it has none. The option store installs its reader at start-up; until then (and
// after passing null) every read gives the fallback. Returns the reader it replaces.
typedef int (*QIntOptionReader)(int optionId, int fallback);
QIntOptionReader QSetIntOptionReader(QIntOptionReader reader);
int QReadIntOption(int optionId, int fallback);

// ---- Dates in the desktop's form (VLocaleDates.cpp) ---------------------------------------------

// Takes the desktop's date conventions (the environment's LC_ALL, LC_TIME or LANG) for the
// toolkit's date pickers and QGetDateFormat. The run-time library's own locale is left as it was:
// its numbers, times of day and month names keep the C conventions that files and the program's
// number handling rely on. A desktop whose locale the system lacks gives the C form. Each call
// reads the environment again.
void QUseDesktopDates();
// The desktop's short date form as a toolkit date format: "%d.%m.%Y" on a German desktop,
// "%d/%m/%y" on a British one, "%m/%d/%y" under C (the form until QUseDesktopDates runs). It is the
// form the date pickers show and read.
const wxString& QGetDateFormat();
// A day in the desktop's short form ("24.12.2026" on a German desktop).
wxString QFormatDate(const wxDateTime& date);
// Reads a day typed the desktop's way: day, month and year as numbers in the order of its form,
// between any of ". / -" and blanks; a year of two digits as the run-time library reads one (69 to
// 99 in the 1900s, else in the 2000s) or of four. A form that names its months is read as the
// toolkit reads that form. True and the day at midnight in `date`; false, `date` unchanged, for any
// other text, for a day its month lacks and for a day outside the toolkit's seconds (1970 to 2038),
// which a record would store as the present moment.
bool QReadDate(const wxString& text, wxDateTime& date);
