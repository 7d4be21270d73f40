// The user's number and currency conventions, the texts of numbers, money and weights, and the
// display decimals of unit options. The user's locale is read once; the run-time library's own
// decimal mark can differ from it and is found separately, once, on first use.
#include "VLocale.h"

#include "VUnits.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <charconv>
#include <clocale>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <langinfo.h>
#include <unordered_map>

int QDecimal = '.';
wxString QCurrency = wxT("$");
int QCurPrecision = 2;
bool QP_CS_Precedes = true;
bool QN_CS_Precedes = true;
int QThousandsSep = ',';
int QNegativeSign = '-';
int QPositiveSign = 0;
int QGroupSize = 3;
bool QP_Sep_By_Space = false;
bool QN_Sep_By_Space = false;
int QP_Sign_Posn = 1;
int QN_Sign_Posn = 1;

// State and helpers of the number formatting that no other module touches.
class VLocaleState
{
public:
    static bool s_initialised;
    static bool s_showLbsOz;
    static QIntOptionReader s_readIntOption;

    static std::unordered_map<int, int>& PrecisionOptMap()
    {
        static std::unordered_map<int, int> map;  // display-unit option -> precision option
        return map;
    }

    static int NoOptionStore(int, int fallback) { return fallback; }

    // The run-time library's decimal mark as its formatting writes it and as its parsing reads
    // it; the two are asked separately because either may be what differs from the user's.
    static int LibraryFormatMark()
    {
        static const int mark =
            wxString::Format(wxT("%.*f"), 3, 3.14).Find('.') != wxNOT_FOUND ? '.' : ',';
        return mark;
    }
    static int LibraryParseMark()
    {
        static const int mark = ParsesWithPoint() ? '.' : ',';
        return mark;
    }
    static bool ParsesWithPoint()
    {
        double value = 0;
        wxString("2.2").ToDouble(&value);
        return std::fabs(value - 2.2) < 0.001;
    }

    static void SetDefaults()
    {
        QDecimal = '.';
        QThousandsSep = ',';
        QCurrency = wxT("$");
        QNegativeSign = '-';
        QPositiveSign = 0;
        QGroupSize = 3;
        QCurPrecision = 2;
        QP_CS_Precedes = QN_CS_Precedes = true;
        QP_Sep_By_Space = QN_Sep_By_Space = false;
        QP_Sign_Posn = QN_Sign_Posn = 1;
    }

    // Locale texts are UTF-8 on every current system; older locales use their own encoding.
    static wxString Decode(const char* text)
    {
        if (!text || !*text)
            return wxString();
        wxString decoded = wxString::FromUTF8(text);
        return decoded.empty() ? wxString(text, wxConvLibc) : decoded;
    }
    static int FirstChar(const char* text, int fallback)
    {
        wxString decoded = Decode(text);
        return decoded.empty() ? fallback : int(decoded[0].GetValue());
    }
    static bool IsBlankMark(int c) { return c == ' ' || c == 0xA0 || c == 0x202F || c == 0x2009; }
    // The run-time library marks a value the locale does not give with CHAR_MAX.
    static bool Given(char value) { return value != CHAR_MAX; }
    static int SignPosition(char value) { return value >= 0 && value <= 4 ? value : 1; }

    static void ReplaceFirst(wxString& text, int from, int to)
    {
        text.Replace(wxString(wxUniChar(from)), wxString(wxUniChar(to)), /*replaceAll=*/false);
    }
};

bool VLocaleState::s_initialised = false;
bool VLocaleState::s_showLbsOz = true;
QIntOptionReader VLocaleState::s_readIntOption = VLocaleState::NoOptionStore;

void QInitLocale()
{
    if (VLocaleState::s_initialised)
        return;
    VLocaleState::s_initialised = true;
    // A language the system has no locale for is no error here: the C conventions then apply.
    wxLogNull quiet;
    {
        wxLocale userLocale;
        userLocale.Init(wxLANGUAGE_DEFAULT, wxLOCALE_LOAD_DEFAULT);
        QSetLocaleFromConv(localeconv());
    }
    QUseDesktopDates();
}

void QSetLocaleFromConv(const lconv* conventions)
{
    VLocaleState::SetDefaults();
    if (!conventions)
        return;
    const lconv& c = *conventions;
    QDecimal = VLocaleState::FirstChar(c.decimal_point, '.');
    QThousandsSep = VLocaleState::FirstChar(c.thousands_sep, ',');
    if (VLocaleState::IsBlankMark(QThousandsSep))
        QThousandsSep = QDecimal == '.' ? ',' : '.';
    wxString symbol = VLocaleState::Decode(c.currency_symbol);
    QCurrency = symbol.empty() ? wxString(wxT("$")) : symbol;
    QNegativeSign = VLocaleState::FirstChar(c.negative_sign, '-');
    QPositiveSign = VLocaleState::FirstChar(c.positive_sign, 0);
    unsigned char group = c.grouping ? static_cast<unsigned char>(c.grouping[0]) : 0;
    QGroupSize = group >= 1 && group <= 126 ? group : 3;
    unsigned char fraction = static_cast<unsigned char>(c.frac_digits);
    QCurPrecision = fraction > 25 ? 2 : fraction;
    // A "precedes" value the locale does not give counts as true; a "separated" one as false.
    QP_CS_Precedes = c.p_cs_precedes != 0;
    QN_CS_Precedes = c.n_cs_precedes != 0;
    QP_Sep_By_Space = c.p_sep_by_space != 0 && VLocaleState::Given(c.p_sep_by_space);
    QN_Sep_By_Space = c.n_sep_by_space != 0 && VLocaleState::Given(c.n_sep_by_space);
    QP_Sign_Posn = VLocaleState::SignPosition(c.p_sign_posn);
    QN_Sign_Posn = VLocaleState::SignPosition(c.n_sign_posn);
}

int QGetDecimalChar()
{
    return QDecimal;
}

wxString QGetCurrencySymbol()
{
    return QCurrency;
}

int QGetCurrencyPrecision()
{
    return QCurPrecision;
}

// The run-time library's "%.*f" of a finite x as the library's formatting writes it, into
// `buffer`; its length. std::to_chars writes the same digits (it is defined as printf's "%.*f"
// in the C locale) without the wide-stream machinery of swprintf, which lists paid for in every
// number; only the decimal mark differs, and it is put back as the library's current one.
static int LibraryFixedText(double x, int decimals, wchar_t* buffer, int size)
{
    const char* radix = nl_langinfo(RADIXCHAR);
    const bool plainMark = radix && radix[0] > 0 && radix[0] < 0x7f && radix[1] == 0;
    if (!std::isfinite(x) || !plainMark)
        return std::swprintf(buffer, size_t(size), L"%.*f", decimals, x);
    char narrow[400];
    const std::to_chars_result written =
        std::to_chars(narrow, narrow + sizeof narrow, x, std::chars_format::fixed, decimals);
    if (written.ec != std::errc() || written.ptr - narrow >= size)
        return std::swprintf(buffer, size_t(size), L"%.*f", decimals, x);
    const int length = int(written.ptr - narrow);
    for (int i = 0; i < length; ++i)
        buffer[i] = narrow[i] == '.' ? wchar_t(radix[0]) : wchar_t(narrow[i]);
    buffer[length] = 0;
    return length;
}

void QStringFromDouble(double x, wxString& out, int decimals, int flags)
{
    int libraryMark = VLocaleState::LibraryFormatMark();
    decimals = decimals < 0 ? 0 : (decimals > 16 ? 16 : decimals);
    if (std::fabs(x) < 0.000001)
        x = 0;  // also turns -0.0 into 0, so nothing prints as "-0.00"
    // Straight into a buffer on the stack: lists read thousands of numbers while a brewer types.
    // The largest double takes 309 digits, a sign, a mark and 16 decimals.
    wchar_t buffer[400];
    int length = LibraryFixedText(x, decimals, buffer, int(sizeof buffer / sizeof buffer[0]));
    if (length < 0)
        length = 0;
    wchar_t* text = buffer;
    // A value that rounds to zero at these decimals (-0.0004 with 2) prints as "-0.00": drop the
    // sign, a zero is never negative.
    if (text[0] == L'-' && std::wcspbrk(text, L"123456789") == nullptr)
    {
        ++text;
        --length;
    }
    auto replaceFirst = [&](wchar_t from, wchar_t to)
    {
        if (wchar_t* at = std::wcschr(text, from))
            *at = to;
    };
    if (flags & (QV_TEXT_STORAGE | QV_TEXT_XML_LIST))
        replaceFirst(L',', L'.');
    else if (libraryMark != QDecimal)
        replaceFirst(wchar_t(libraryMark), wchar_t(QDecimal));
    out.assign(text, size_t(length));
}

wxString QFormatDouble(double x, int decimals, int width)
{
    wxString text;
    QStringFromDouble(x, text, decimals, /*flags=*/0);
    if (int(text.length()) < width)
        text.Pad(size_t(width) - text.length(), wxT(' '), /*fromRight=*/false);
    return text;
}

double QStringToDouble(wxString& text, int flags)
{
    if ((flags & QV_TEXT_STORAGE) && QDecimal != '.')
        VLocaleState::ReplaceFirst(text, '.', QDecimal);
    return QToDouble(text);
}

double QToDouble(wxString& text)
{
    int libraryMark = VLocaleState::LibraryParseMark();
    if (QDecimal != libraryMark)
        VLocaleState::ReplaceFirst(text, QDecimal, libraryMark);
    // The toolkit refuses trailing characters but still gives the number in front of them. A
    // number beyond the range of doubles it leaves unread: the run-time library reads it as an
    // infinity, which the readers of files and replies then refuse, rather than as 0.
    double value = 0;
    if (!text.ToDouble(&value) && value == 0)
        value = std::strtod(text.utf8_str(), nullptr);
    return value;
}

void QCurrencyFromDouble(double amount, wxString& out)
{
    wxString number;
    QStringFromDouble(std::fabs(amount), number, QCurPrecision, 0);
    bool nonNegative = amount >= 0 || IsZero(amount);
    bool precedes = nonNegative ? QP_CS_Precedes : QN_CS_Precedes;
    bool spaced = nonNegative ? QP_Sep_By_Space : QN_Sep_By_Space;
    int position = nonNegative ? QP_Sign_Posn : QN_Sign_Posn;
    wxString sign;
    if (!nonNegative && QNegativeSign != 0)
        sign = wxUniChar(QNegativeSign);

    wxString symbol = QCurrency;
    if (position == 3)
        symbol = sign + symbol;
    else if (position == 4)
        symbol += sign;
    wxString gap = spaced ? wxT(" ") : wxT("");
    wxString core = precedes ? symbol + gap + number : number + gap + symbol;
    switch (position)
    {
    case 0:
        out = wxT("(") + core + wxT(")");
        break;
    case 2:
        out = core + sign;
        break;
    case 3:
    case 4:
        out = core;
        break;
    default:
        out = sign + core;
        break;
    }
}

wxString FormatThousands(const wxString& digits)
{
    if (QGroupSize <= 0)
        return digits;
    wxString out;
    size_t count = digits.length();
    for (size_t i = 0; i < count; ++i)
    {
        if (i > 0 && (count - i) % QGroupSize == 0)
            out += wxUniChar(QThousandsSep);
        out += digits[i];
    }
    return out;
}

bool IsZero(double x)
{
    return std::fabs(x) < 0.0001;
}

wxString DoubleToLbsOz(double pounds)
{
    // Split the magnitude: cutting a negative weight toward zero would give wrong ounces.
    if (pounds < 0)
        return wxT("-") + DoubleToLbsOz(-pounds);
    double whole = std::trunc(pounds + 0.005);  // 1.999 lb shows as 2 lbs, not 1 lbs 16.0 oz
    double ounces = 16 * (pounds - whole);
    wxString poundText, ounceText;
    QStringFromDouble(whole, poundText, 0, 0);
    QStringFromDouble(ounces, ounceText, 1, 0);
    if (whole > 0 && ounces > 0.005)
        return wxString::Format(wxT("%s lbs %s oz"), poundText, ounceText);
    if (whole > 0)
        return wxString::Format(wxT("%s lbs"), poundText);
    return wxString::Format(wxT("%s oz"), ounceText);
}

bool QShowLbsOz()
{
    return VLocaleState::s_showLbsOz;
}

void QSetShowLbsOz(bool show)
{
    VLocaleState::s_showLbsOz = show;
}

void QSetPrecisionOpt(int unitOption, int precisionOption)
{
    VLocaleState::PrecisionOptMap()[unitOption] = precisionOption;
}

int QGetPrecisionOpt(int unitOption)
{
    const std::unordered_map<int, int>& map = VLocaleState::PrecisionOptMap();
    std::unordered_map<int, int>::const_iterator it = map.find(unitOption);
    return it == map.end() ? 0 : it->second;
}

int QGetPrecisionFromOpt(int id)
{
    if (id <= QV_MAX_UNIT_SETTING)
        return QGetUnitPrecision(id);
    int unitDecimals = QGetUnitPrecision(QReadIntOption(id, QU_NONE));
    int precisionOption = QGetPrecisionOpt(id);
    return precisionOption ? QReadIntOption(precisionOption, unitDecimals) : unitDecimals;
}

QIntOptionReader QSetIntOptionReader(QIntOptionReader reader)
{
    QIntOptionReader previous = VLocaleState::s_readIntOption;
    VLocaleState::s_readIntOption = reader ? reader : VLocaleState::NoOptionStore;
    return previous;
}

int QReadIntOption(int optionId, int fallback)
{
    return VLocaleState::s_readIntOption(optionId, fallback);
}
