// The desktop's short date form: taken from the environment for the toolkit's date pickers, days
// written in it, and days typed in it read back. The run-time library's own locale is not changed
// here: files, numbers and the toolkit's general date reader keep the C conventions.
#include "VLocale.h"

#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/uilocale.h>

#include <clocale>
#include <string>

// The form in force and the reading of typed days, which no other module touches.
class VLocaleDates
{
public:
    // Which part of a day each number of a typed text is, in the order they come.
    enum Part
    {
        DAY,
        MONTH,
        YEAR
    };

    static wxString& Form()
    {
        static wxString form = wxT("%m/%d/%y");  // the C form, until the desktop's is taken
        return form;
    }

    // The order of day, month and year in a form; false for a form that names its months (or
    // holds any other part), which the numbers alone cannot read.
    static bool NumberOrder(const wxString& form, Part order[3])
    {
        int count = 0;
        bool seen[3] = {false, false, false};
        auto add = [&](Part part)
        {
            if (count == 3 || seen[part])
                return false;
            seen[part] = true;
            order[count++] = part;
            return true;
        };
        for (size_t i = 0; i < form.length(); ++i)
        {
            if (form[i] != wxT('%'))
                continue;
            ++i;
            // The run-time library's padding flags and alternative forms change no order.
            while (i < form.length() && wxString(wxT("-_0^#EO")).Find(form[i]) != wxNOT_FOUND)
                ++i;
            if (i == form.length())
                return false;
            bool known = true;
            switch (wxChar(form[i]))
            {
            case wxT('d'):
            case wxT('e'):
                known = add(DAY);
                break;
            case wxT('m'):
                known = add(MONTH);
                break;
            case wxT('y'):
            case wxT('Y'):
                known = add(YEAR);
                break;
            case wxT('D'):  // %m/%d/%y
                known = add(MONTH) && add(DAY) && add(YEAR);
                break;
            case wxT('F'):  // %Y-%m-%d
                known = add(YEAR) && add(MONTH) && add(DAY);
                break;
            case wxT('%'):
                break;
            default:
                known = false;
                break;
            }
            if (!known)
                return false;
        }
        return count == 3;
    }

    // The three numbers of a text and their counts of digits: each of one to four digits, the
    // numbers apart by any of ". / -" and blanks. False for anything else.
    static bool ThreeNumbers(const wxString& text, long numbers[3], int digits[3])
    {
        int count = 0;
        bool inNumber = false;
        for (wxUniChar c : text.Strip(wxString::both))
        {
            if (c >= wxT('0') && c <= wxT('9'))
            {
                if (!inNumber)
                {
                    if (count == 3)
                        return false;
                    numbers[count] = 0;
                    digits[count++] = 0;
                    inNumber = true;
                }
                if (++digits[count - 1] > 4)
                    return false;
                numbers[count - 1] = numbers[count - 1] * 10 + long(c.GetValue() - wxT('0'));
            }
            else if (count > 0 && wxString(wxT("./- \t")).Find(c) != wxNOT_FOUND)
                inNumber = false;
            else
                return false;
        }
        return count == 3 && inNumber;
    }

    // The day of a form that names its months, as the toolkit reads that form: the whole text.
    static bool ReadNamedForm(const wxString& text, wxDateTime& date)
    {
        wxDateTime parsed;
        wxString::const_iterator end;
        if (!parsed.ParseFormat(text, Form(), wxDefaultDateTime, &end) || end != text.end())
            return false;
        return Held(parsed.GetDateOnly(), date);
    }

    // A day the toolkit counts in seconds: one beyond them would be stored as the present moment.
    static bool Held(const wxDateTime& day, wxDateTime& date)
    {
        if (!day.IsValid() || day.GetTicks() == time_t(-1))
            return false;
        date = day;
        return true;
    }
};

void QUseDesktopDates()
{
    // The toolkit's desktop locale also sets the whole of the run-time library's; only the
    // toolkit's record of the desktop is wanted, so the library's categories are put back.
    const std::string kept = std::setlocale(LC_ALL, nullptr);
    {
        wxLogNull quiet;  // a desktop the system has no locale for gives the C form
        wxUILocale::UseDefault();
    }
    wxSetlocale(LC_ALL, kept.c_str());
    const wxString form = wxUILocale::GetCurrent().GetInfo(wxLOCALE_SHORT_DATE_FMT);
    VLocaleDates::Form() = form.empty() ? wxString(wxT("%m/%d/%y")) : form;
}

const wxString& QGetDateFormat()
{
    return VLocaleDates::Form();
}

wxString QFormatDate(const wxDateTime& date)
{
    return date.Format(VLocaleDates::Form());
}

bool QReadDate(const wxString& text, wxDateTime& date)
{
    VLocaleDates::Part order[3];
    if (!VLocaleDates::NumberOrder(VLocaleDates::Form(), order))
        return VLocaleDates::ReadNamedForm(text, date);
    long numbers[3];
    int digits[3];
    if (!VLocaleDates::ThreeNumbers(text, numbers, digits))
        return false;
    long day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i)
    {
        const bool fits =
            order[i] == VLocaleDates::YEAR ? digits[i] == 2 || digits[i] == 4 : digits[i] <= 2;
        if (!fits)
            return false;
        if (order[i] == VLocaleDates::DAY)
            day = numbers[i];
        else if (order[i] == VLocaleDates::MONTH)
            month = numbers[i];
        else
            year = digits[i] == 2 ? numbers[i] + (numbers[i] < 69 ? 2000 : 1900) : numbers[i];
    }
    if (month < 1 || month > 12 || day < 1 ||
        day > wxDateTime::GetNumberOfDays(wxDateTime::Month(month - 1), int(year)))
        return false;
    return VLocaleDates::Held(
        wxDateTime(wxDateTime::wxDateTime_t(day), wxDateTime::Month(month - 1), int(year)), date);
}
