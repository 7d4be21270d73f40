// Field values as text: the display and storage texts of every field kind (GetField, SetField),
// the units a double field is shown in with their decimals and labels, list choices by text and
// the record's name. Stored values stay in the native unit; only these texts convert.
#include "QData.h"

#include "QDb.h"
#include "QField.h"
#include "QSchema.h"
#include "VEquation.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VSeams.h"
#include "VUnits.h"

#include <climits>
#include <cstdlib>
#include <string>

// The unit rules of double field `f`, asked for as `fieldId` (an alias's id names its target's
// entry). The unit functions of QData find the entry and call these; a field's text (DoubleText)
// has the entry already and works its display unit out once rather than at every step.
static int QUnitOfSetting(int setting)
{
    return setting > QV_MAX_UNIT_SETTING ? QReadIntOption(setting, 0) : setting;
}

static int QFieldNativeUnits(QData& record, const QField* f, int fieldId)
{
    return f->m_nativeUnitsFunc ? f->m_nativeUnitsFunc(record, fieldId) : f->m_nativeUnit;
}

static int QFieldDisplayUnits(QData& record, const QField* f, int fieldId)
{
    if (f->m_unitsFunc)
    {
        int unit = f->m_unitsFunc(record);
        if (unit > 0)
            return unit;
    }
    if (f->m_displaySetting != 0)
        return QUnitOfSetting(f->m_displaySetting);
    if (f->m_fixedUnit > 0)
        return f->m_fixedUnit;
    return QFieldNativeUnits(record, f, fieldId);
}

// `display` is the field's display unit when the caller has it, else -1.
static int QFieldPrecision(QData& record, const QField* f, int fieldId, int display)
{
    if (f->m_precisionOption != 0)
        return QReadIntOption(f->m_precisionOption, f->m_precision);
    if (f->m_unitType == QUT_PRICE || f->m_unitType == QUT_CURRENCY)
        return QGetCurrencyPrecision();
    if (f->m_displaySetting != 0)
        return QGetPrecisionFromOpt(f->m_displaySetting);
    if (display < 0)
        display = QFieldDisplayUnits(record, f, fieldId);
    return display != 0 ? QGetUnitPrecision(display) : f->m_precision;
}

static double QFieldConvert(QData& record, const QField* f, int fieldId, double value, int fromUnit,
                            int toUnit)
{
    if (f->m_unitConvertFunc)
        return f->m_unitConvertFunc(record, fieldId, value, fromUnit, toUnit);
    return QConvertUnits(value, fromUnit, toUnit);
}

// `value` carried between the native unit and `display`, the field's display unit.
static double QFieldToDisplay(QData& record, const QField* f, int fieldId, double value,
                              int display, bool toDisplay)
{
    if (display == 0)
        return value;
    int native = QFieldNativeUnits(record, f, fieldId);
    // A price is per unit: 1.00 per ounce is 16.00 per pound, the inverse of the amount's way.
    if (toDisplay != (f->m_unitType == QUT_PRICE))
        return QFieldConvert(record, f, fieldId, value, native, display);
    return QFieldConvert(record, f, fieldId, value, display, native);
}

// ---- Texts of fields ----------------------------------------------------------------------------

bool QData::GetField(int fieldId, wxString& out, int flags)
{
    out.clear();
    if (!IsValid())
        return false;
    const QField* f = DeclaredField(fieldId);
    if (!f)
        return true;
    switch (f->GetType())
    {
    case QFIELD_INT:
        IntText(f, out, flags);
        return true;
    case QFIELD_DOUBLE:
        DoubleText(f, out, flags);
        return true;
    case QFIELD_FIXED_TEXT:
    case QFIELD_TEXT:
        GetString(fieldId, out);
        return true;
    case QFIELD_DATE:
        DateText(f, out, flags);
        return true;
    case QFIELD_BLOB:
        return true;
    default:
        return false;  // objects and tables have no text
    }
}

void QData::IntText(const QField* f, wxString& out, int flags)
{
    int field = f->GetFieldId();
    int value = GetInt(field);
    bool storage = (flags & QV_TEXT_STORAGE) != 0;
    if ((f->GetFormat() & QFMT_BOOL) && !storage)
    {
        if (f->m_choices.size() == 2)
            out = f->m_choices[value != 0 ? 1 : 0];
        else
            out = value != 0 ? wxT("TRUE") : wxT("FALSE");
    }
    else if ((f->GetFormat() & QFMT_LIST) && !storage)
    {
        if (flags & QV_TEXT_XML_LIST)
            GetXMLListText(field, value, out);
        else
            GetListText(field, value, out);
    }
    else
    {
        out = std::to_wstring(value);  // as "%d" writes it, without parsing a format
        wxString label;
        if (flags & QV_TEXT_UNITS)
            GetFieldUnitLabel(field, label);
        if (!label.empty())
            out << wxT(' ') << label;
    }
}

void QData::DoubleText(const QField* f, wxString& out, int flags)
{
    int field = f->GetFieldId();
    if (flags & QV_TEXT_STORAGE)
    {
        QStringFromDouble(GetDouble(field), out, 7, flags);
        return;
    }
    const int display = QFieldDisplayUnits(*this, f, field);
    double value = QFieldToDisplay(*this, f, field, GetDouble(field), display, /*toDisplay=*/true);
    if ((flags & QV_TEXT_XML_LIST) && !(flags & QV_TEXT_UNITS))
    {
        QStringFromDouble(value, out, 7, flags);
        return;
    }
    if (ShownAsWords(f, out))
        return;
    // Shown to the user: the locale's decimal mark whatever else the flags ask.
    QStringFromDouble(value, out, QFieldPrecision(*this, f, field, display), 0);
    if (!(flags & QV_TEXT_UNITS) || (flags & QV_TEXT_NO_UNITS))
        return;
    if (f->m_unitType == QUT_CURRENCY)
        QCurrencyFromDouble(value, out);
    else if (f->m_unitType != QUT_PRICE && display == QU_LB && QShowLbsOz())
        out = DoubleToLbsOz(value);
    else
    {
        wxString label;
        GetFieldUnitLabel(field, label);
        if (!label.empty())
            out << wxT(' ') << label;
    }
}

bool QData::ShownAsWords(const QField* f, wxString& out)
{
    return f->m_shownTextFunc && f->m_shownTextFunc(*this, out);
}

void QData::DateText(const QField* f, wxString& out, int flags)
{
    wxDateTime date;
    GetDate(f->GetFieldId(), date);
    if (!date.IsValid() || date.GetTicks() == time_t(-1))
        date = wxDateTime(QNow());
    bool withTime = ((flags | f->GetFormat()) & QV_TEXT_WITH_TIME) != 0;
    if (flags & QV_TEXT_STORAGE)
    {
        out = withTime ? date.FormatISOCombined(' ') : date.FormatISODate();
        return;
    }
    if (flags & QV_TEXT_XML_LIST)
    {
        // Other programs' XML (BeerXML) takes the day as month/day/year, whatever the brewer
        // reads dates in, and our own reader of those files reads it back.
        out = date.Format(wxT("%m/%d/%Y"));
        return;
    }
    switch (m_db->GetDateFmt())
    {
    case 1:
        out = date.Format(wxT("%m/%d/%y"));
        break;
    case 2:
        out = date.Format(wxT("%d/%m/%y"));
        break;
    case 3:
        out = date.FormatISODate();
        break;
    default:
        // The desktop's own form, the one the date pickers show, so that a window shows one.
        out = QFormatDate(date);
        break;
    }
    if (withTime)
        out << wxT(' ') << date.FormatTime();
}

bool QData::SetField(int fieldId, const wxString& text, int flags)
{
    if (!IsValid())
        return false;
    const QField* f = DeclaredField(fieldId);
    if (!f)
        return false;
    if (f->IsConv())
    {
        wxString value(text);
        if (f->m_convertFunc)
            f->m_convertFunc(*this, value, /*toText=*/false);
        return true;
    }
    if (f->IsFunc() && !f->IsVirtualEdit())
        return false;
    switch (f->GetType())
    {
    case QFIELD_INT:
        SetIntText(f, text, flags);
        return true;
    case QFIELD_DOUBLE:
        SetDoubleText(f, text, flags);
        return true;
    case QFIELD_FIXED_TEXT:
    case QFIELD_TEXT:
        SetString(fieldId, text);
        return true;
    case QFIELD_DATE:
        SetDateText(f, text, flags);
        return true;
    case QFIELD_OBJECT:
    {
        // A table's storage text is its cloud JSON form; an empty text leaves the sub-table as it
        // is.
        if (!f->IsTable() || !(flags & QV_TEXT_STORAGE))
            return false;
        if (text.empty())
            return true;
        QData table(m_db, GetInt(fieldId));
        return table.IsTable() && JSONParseTable(table, text, f->m_defInt);
    }
    default:
        return false;
    }
}

int QData::CheckReadNumbers()
{
    if (!IsValid())
        return 0;
    int refused = 0;
    for (int i = 0; i < m_schema->GetNFields(); ++i)
    {
        const QField* f = m_schema->GetFieldNum(i);
        if (f->IsVirtual())
            continue;
        if (f->IsObject() && !f->IsTable())
        {
            QData sub(m_db, GetInt(f->m_id));
            refused += sub.CheckReadNumbers();
            continue;
        }
        if (!KeepReadNumber(*f))
            ++refused;
    }
    return refused;
}

bool QData::KeepReadNumber(const QField& f)
{
    if (f.GetType() == QFIELD_DOUBLE)
    {
        const double value = GetDouble(f.m_id);
        if (QIsPhysicalValue(value, GetFieldNativeUnits(f.m_id)))
            return true;
        DLog(wxT("QData::CheckReadNumbers: %s %s of %g refused, %g kept"), m_schema->GetName(),
             f.m_name, value, f.m_defDouble);
        SetDouble(f.m_id, f.m_defDouble);
        return false;
    }
    if (f.GetType() != QFIELD_INT)
        return true;
    const int value = GetInt(f.m_id);
    if (f.HoldsWholeNumber(value))
        return true;
    DLog(wxT("QData::CheckReadNumbers: %s %s of %d refused, %d kept"), m_schema->GetName(),
         f.m_name, value, f.m_defInt);
    SetInt(f.m_id, f.m_defInt);
    return false;
}

void QData::SetIntText(const QField* f, const wxString& text, int flags)
{
    int field = f->GetFieldId();
    if (f->GetFormat() & QFMT_BOOL)
    {
        wxString lower = text.Lower();
        if (lower.empty() || lower[0] == wxT('f'))
        {
            SetInt(field, 0);
            return;
        }
        if (lower[0] == wxT('t'))
        {
            SetInt(field, 1);
            return;
        }
    }
    if ((f->GetFormat() & QFMT_LIST) && !(flags & QV_TEXT_STORAGE))
    {
        SetListText(field, text);
        return;
    }
    for (wxUniChar c : text)
    {
        if (!wxIsdigit(c) && c != wxT('-'))
        {
            SetListText(field, text);  // stores nothing unless the field is a list
            return;
        }
    }
    // As atoi reads it ('' and '-' are 0, '5-3' is 5), but held within int: atoi itself is
    // undefined for numbers too long for an int.
    long value = strtol(text.utf8_str(), nullptr, 10);
    if (value > INT_MAX)
        value = INT_MAX;
    else if (value < INT_MIN)
        value = INT_MIN;
    SetInt(field, int(value));
}

void QData::SetDoubleText(const QField* f, const wxString& text, int flags)
{
    int field = f->GetFieldId();
    if (flags & QV_TEXT_STORAGE)
    {
        wxString stored(text);
        SetDouble(field, QStringToDouble(stored, QV_TEXT_STORAGE));
        return;
    }
    // Confirming the text on display must keep the full precision of the stored value.
    wxString current;
    GetField(field, current, 0);
    if (text == current)
        return;
    double value = QGetEqnString(text, GetFieldDisplayUnits(field));
    if (!(flags & QV_TEXT_NO_CONVERSION))
        value = ToDisplayUnits(field, value, /*toDisplay=*/false);
    SetDouble(field, value);
}

void QData::SetDateText(const QField* f, const wxString& text, int flags)
{
    // Whatever does not parse stores the current moment.
    wxDateTime date(QNow());
    long seconds = 0;
    if ((flags & QV_TEXT_STORAGE) && text.ToLong(&seconds))
    {
        if (IsDateInRange(seconds))
            date = wxDateTime(time_t(seconds));
    }
    else
    {
        if (ReadStorageMoment(text, date))
        {
            SetDate(f->GetFieldId(), &date);
            return;
        }
        wxString value(text);
        if (value.find(wxT('T'), 1) != wxString::npos)
            value.Replace(wxT("T"), wxT(" "));
        wxDateTime parsed;
        wxString::const_iterator end;
        // A date written with its time is read with it even into a field shown without time,
        // so that storage texts of either form come back as the moment they were.
        bool ok =
            value.length() > 10 ? parsed.ParseDateTime(value, &end) : parsed.ParseISODate(value);
        if (ok && parsed.IsValid())
            date = parsed;
    }
    SetDate(f->GetFieldId(), &date);
}

bool QData::ReadStorageMoment(const wxString& text, wxDateTime& out)
{
    // "YYYY-MM-DD hh:mm:ss", or with 'T' for the space: the form SQLite's CURRENT_TIMESTAMP and
    // our storage texts take; or the bare day, which the ISO date reader takes as its midnight.
    // Read by hand because the toolkit's general reader costs tens of thousands of instructions a
    // text, and every row of a store written by SQLite carries one.
    static const char FORM[] = "dddd-dd-dd dd:dd:dd";
    static const size_t DAY_LENGTH = 10;  // "dddd-dd-dd"
    if (text.length() != sizeof(FORM) - 1 && text.length() != DAY_LENGTH)
        return false;
    int parts[6] = {}, part = 0;
    for (size_t i = 0; i < text.length(); ++i)
    {
        const wxUniChar c = text[i];
        if (FORM[i] == 'd')
        {
            if (c < wxT('0') || c > wxT('9'))
                return false;
            parts[part] = parts[part] * 10 + int(c.GetValue() - wxT('0'));
        }
        else if (c == FORM[i] || (i == 10 && c == wxT('T')))
            ++part;
        else
            return false;
    }
    const int year = parts[0], month = parts[1], day = parts[2];
    if (year < 1 || month < 1 || month > 12 || day < 1 ||
        day > wxDateTime::GetNumberOfDays(wxDateTime::Month(month - 1), year) || parts[3] > 23 ||
        parts[4] > 59 || parts[5] > 59)
        return false;  // the general reader decides what such a text means
    const wxDateTime moment(wxDateTime::wxDateTime_t(day), wxDateTime::Month(month - 1), year,
                            wxDateTime::wxDateTime_t(parts[3]), wxDateTime::wxDateTime_t(parts[4]),
                            wxDateTime::wxDateTime_t(parts[5]));
    if (!moment.IsValid())
        return false;
    out = moment;
    return true;
}

// ---- Lists and the name -------------------------------------------------------------------------

void QData::GetXMLListText(int field, int index, wxString& text)
{
    const QField* f = DeclaredField(field);
    if (!f || f->m_xmlChoices.empty())
    {
        GetListText(field, index, text);
        return;
    }
    text.clear();
    if (index >= 0 && size_t(index) < f->m_xmlChoices.size())
        text = f->m_xmlChoices[size_t(index)];
}

void QData::SetListText(int field, const wxString& text)
{
    const QField* f = DeclaredField(field);
    if (!f || f->GetType() != QFIELD_INT || !(f->GetFormat() & QFMT_LIST))
        return;
    int index = f->m_choices.Index(text, /*bCase=*/true);
    long number = 0;
    if (index == wxNOT_FOUND)
        index = text.ToLong(&number) && number >= 0 && size_t(number) < f->m_choices.size()
                    ? int(number)
                    : 0;
    SetInt(field, index);
}

wxString QData::GetName()
{
    wxString text;
    if (IsValid())
        GetField(GetNameFieldId(), text, 0);
    return text;
}

void QData::SetName(const wxString& text)
{
    if (IsValid())
        SetField(GetNameFieldId(), text, 0);
}

int QData::TFindFirstItemNamed(const wxString& name)
{
    if (!IsTable())
        return 0;
    for (int i = 0; i < TItemCount(); ++i)
    {
        QData item(m_db, TGetItem(i));
        if (item.IsValid() && item.GetName() == name)
            return item.GetId();
    }
    return 0;
}

// ---- Metadata -----------------------------------------------------------------------------------

bool QData::HasFieldNamed(const wchar_t* name) const
{
    return GetFieldNamed(name) != nullptr;
}

QField* QData::GetFieldNamed(const wchar_t* name) const
{
    QV_ASSERT(m_schema && m_block, wxT("QData"));
    return m_schema && m_block && name ? m_schema->GetFieldNamed(name) : nullptr;
}

void QData::GetFieldName(int field, wxString& name) const
{
    if (QField* f = DeclaredField(field))
        name = f->GetName();
}

void QData::GetFieldLabel(int field, wxString& label) const
{
    if (!QGetResLabel(field, label) || label.empty())
        GetFieldName(field, label);
}

wxSize QData::GetFieldSize(int field) const
{
    const QField* f = DeclaredField(field);
    return f ? f->m_ctrlSize : wxDefaultSize;
}

bool QData::GetTipText(wxString& text)
{
    text.clear();
    int tip = IsValid() ? m_schema->GetTipField() : 0;
    if (tip == 0)
        return false;
    GetField(tip, text, 0);
    return true;
}

int QData::GetIconResId()
{
    if (!IsValid())
        return -1;
    QIntFunc icon = m_schema->GetIconFunc();
    return icon ? icon(*this) : m_schema->GetIconId();
}

int QData::GetIconIndex()
{
    // The store that answers the library's lookups: the program's own once it has started.
    int id = GetIconResId();
    return id < 0 ? -1 : QGetResIconIndex(id);
}

bool QData::IsFunc(int field) const
{
    const QField* f = DeclaredField(field);
    return f && f->IsFunc();
}

bool QData::IsConv(int field) const
{
    const QField* f = DeclaredField(field);
    return f && f->IsConv();
}

bool QData::IsVirtualEdit(int field) const
{
    const QField* f = DeclaredField(field);
    return f && f->IsVirtualEdit();
}

// ---- Units
// ----------------------------------------------------------------------------------------

int QData::UnitOfSetting(int setting)
{
    return QUnitOfSetting(setting);
}

int QData::GetFieldDisplayUnits(int fieldId)
{
    const QField* f = DeclaredField(fieldId);
    bool ok = f && f->GetType() == QFIELD_DOUBLE;
    QV_ASSERT(ok, wxT("QData"));
    return ok ? QFieldDisplayUnits(*this, f, fieldId) : 0;
}

int QData::GetFieldNativeUnits(int fieldId)
{
    const QField* f = DeclaredField(fieldId);
    bool ok = f && f->GetType() == QFIELD_DOUBLE;
    QV_ASSERT(ok, wxT("QData"));
    return ok ? QFieldNativeUnits(*this, f, fieldId) : 0;
}

int QData::GetFieldPrecision(int fieldId)
{
    const QField* f = DeclaredField(fieldId);
    bool ok = f && f->GetType() == QFIELD_DOUBLE;
    QV_ASSERT(ok, wxT("QData"));
    return ok ? QFieldPrecision(*this, f, fieldId, /*display=*/-1) : 0;
}

int QData::GetUnitPrecision(int unitId)
{
    return QGetUnitPrecision(unitId);
}

double QData::ConvertFieldUnits(double value, int fieldId, int fromUnit, int toUnit)
{
    const QField* f = DeclaredField(fieldId);
    return f ? QFieldConvert(*this, f, fieldId, value, fromUnit, toUnit)
             : QConvertUnits(value, fromUnit, toUnit);
}

double QData::ToDisplayUnits(int fieldId, double value, bool toDisplay)
{
    const QField* f = DeclaredField(fieldId);
    bool ok = f && f->GetType() == QFIELD_DOUBLE;
    QV_ASSERT(ok, wxT("QData"));
    if (!ok)
        return value;
    return QFieldToDisplay(*this, f, fieldId, value, QFieldDisplayUnits(*this, f, fieldId),
                           toDisplay);
}

double QData::GetDisplayDouble(int fieldId)
{
    return ToDisplayUnits(fieldId, GetDouble(fieldId), /*toDisplay=*/true);
}

bool QData::IsPriceField(int fieldId) const
{
    const QField* f = DeclaredField(fieldId);
    return f && f->m_unitType == QUT_PRICE;
}

bool QData::IsCurrencyField(int fieldId) const
{
    const QField* f = DeclaredField(fieldId);
    return f && f->m_unitType == QUT_CURRENCY;
}

void QData::GetFieldUnitLabel(int fieldId, wxString& label)
{
    label.clear();
    const QField* f = DeclaredField(fieldId);
    if (!f)
        return;
    if (f->IsVirtualEdit() && f->m_virtualUnitLabelFunc)
        f->m_virtualUnitLabelFunc(*this, label);
    else if (f->m_unitType == QUT_CURRENCY)
        label = QGetCurrencySymbol();
    else if (f->m_unitType == QUT_PRICE)
        label = QGetCurrencySymbol() + wxT("/") + PriceUnitLabel(f);
    else if (f->GetType() == QFIELD_DOUBLE && GetFieldDisplayUnits(fieldId) > 0)
        label = QGetUnitLabel(GetFieldDisplayUnits(fieldId));
    else
    {
        if (!QGetResUnits(fieldId, label) || label.empty())
            label = f->m_unitsLabel;
        if (f->m_unitsField != 0 && f->m_unitsField != fieldId)
            GetField(f->m_unitsField, label, 0);
    }
}

wxString QData::PriceUnitLabel(const QField* f)
{
    // The first of these that names a unit.
    wxString label;
    if (f->m_unitsFunc && f->m_unitsFunc(*this) > 0)
        label = QGetUnitLabel(f->m_unitsFunc(*this));
    if (label.empty() && f->m_displaySetting != 0)
        label = QGetUnitLabel(UnitOfSetting(f->m_displaySetting));
    if (label.empty())
        label = f->m_unitsLabel;
    if (label.empty() && f->m_unitsField != 0 && f->m_unitsField != f->GetFieldId())
    {
        GetFieldUnitLabel(f->m_unitsField, label);
        if (label.empty())
            GetField(f->m_unitsField, label, 0);
    }
    return label;
}
