// One declared field of a record type: its id, type and slot in the record block, its display
// format, default, units and list choices, and the functions that compute or convert it. Record
// types (QSchema) create, own and delete their fields.
#pragma once

#include "QObject.h"

#include "QVResIds.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <algorithm>
#include <climits>
#include <cstdint>

class QData;
class QSchema;
class QStream;

// Field types; the comment gives the size of the field's slot in the record block.
enum QFieldType
{
    QFIELD_NONE = 0,        // never declared: the field is invalid
    QFIELD_INT = 1,         // 4 bytes; bools and lists are ints
    QFIELD_DOUBLE = 2,      // 8 bytes, in the field's native unit
    QFIELD_FIXED_TEXT = 3,  // declared as 4 bytes per character; the slot holds a text pointer
    QFIELD_DATE = 4,        // 8 bytes: signed seconds since 1970 UTC
    QFIELD_BLOB = 5,        // 8 bytes: pool key of the blob's block, then its size
    QFIELD_OBJECT = 6,      // 4 bytes: record id of the sub-record or sub-table
    QFIELD_TEXT = 7         // 8 bytes: a text pointer
};

// Format flag bits. Bit 0x2 and the bits from 0x4000 up (but 0x40000, 0x80000 and the date
// meaning of 0x40000000) only shape the field's dialog control.
enum QFieldFormat
{
    QFMT_CONV_UNITS = 0x1,  // conversion field: text followed by its unit label
    QFMT_INT_SLIDER = 0x2,  // slider: the toolkit's integer slider
    QFMT_LIST = 0x100,      // int indexing the choices
    QFMT_FUNC = 0x200,      // computed on every read; nothing stored
    QFMT_ALIAS = 0x400,     // another id and name for a declared field
    QFMT_READONLY = 0x800,
    QFMT_BOOL = 0x1000,         // int shown as a check box
    QFMT_ALIASED = 0x2000,      // at least one alias stands for this field
    QFMT_UNITS_LABEL = 0x4000,  // shows a units label instead of its units field's control
    QFMT_NO_LABEL = 0x8000,
    QFMT_BUTTON = 0x10000,
    QFMT_SLIDER = 0x20000,     // between the fields named by the two buttons
    QFMT_CONV = 0x40000,       // text converted from and to other fields; counts as computed
    QFMT_UNIT_LIST = 0x80000,  // list of the unit labels of one unit type
    QFMT_CENTRED = 0x100000,
    QFMT_FINE = 0x200000,  // fine slider, toggle button, multiple selection
    QFMT_SPIN = 0x400000,
    QFMT_CHECK_LIST = 0x800000,  // table field shown as a check-list box
    QFMT_PASSWORD = 0x2000000,
    QFMT_STOPWATCH = 0x4000000,
    QFMT_HTML = 0x8000000,
    QFMT_SEARCH = 0x10000000,
    QFMT_GAP = 0x20000000,       // 10 pixels before the field's row
    QFMT_WITH_TIME = 0x40000000  // a date with time of day; a button with a bold caption
};

// Computed-value and conversion callbacks of a field (plain function pointers).
typedef double (*QDoubleFunc)(QData&);
typedef double (*QDoubleIdFunc)(QData&, int fieldId);
typedef int (*QIntFunc)(QData&);
typedef wxDateTime (*QDateFunc)(QData&);
typedef void (*QTextFunc)(QData&, wxString& out);
typedef void (*QConvertFunc)(QData&, wxString& text, bool toText);
typedef void (*QSpecialFunc)(QStream&, QData&, int fieldId);
typedef int (*QUnitsFunc)(QData&);
typedef double (*QUnitConvertFunc)(QData&, int fieldId, double value, int fromUnit, int toUnit);
typedef int (*QNativeUnitsFunc)(QData&, int fieldId);
typedef void (*QVirtualEditFunc)(QData&, wxString& text, bool store);
typedef int (*QLimitsFunc)(QData&, int fieldId, int& limit);
// A text shown instead of a number (not measured, none needed): true when it wrote one.
typedef bool (*QShownTextFunc)(QData&, wxString& out);

class QField : public QObject
{
public:
    QField() = default;
    QField(const QField& other) = default;
    QField& operator=(const QField& other) = default;
    ~QField() override = default;
    bool IsValid() override { return m_type != QFIELD_NONE; }

    void Init() { *this = QField(); }  // every member back to its undeclared state
    // Copies the declaration an alias or sub-field takes over from its target: everything but the
    // XML choices, the default blob size, the date function, the special output, units, unit
    // conversion and native units functions, the limited choices count, the virtual-field
    // functions and the shown-text function.
    void Copy(const QField& other);

    int GetFieldId() const { return m_id; }
    int GetType() const { return m_type; }
    wxString& GetName() { return m_name; }
    int GetDataSize() const { return m_dataSize; }  // as declared
    // Bytes of the field's slot in the record block: the declared size, but a bounded text holds
    // only the pointer to its text, whatever its length (one declared shorter has no room for it).
    int GetSlotSize() const
    {
        return m_type == QFIELD_FIXED_TEXT ? std::min(m_dataSize, int(sizeof(void*))) : m_dataSize;
    }
    int GetOffset() const { return m_offset; }
    int GetFormat() const { return m_format; }
    int GetMaxStringSize() const { return m_dataSize / 4 - 1; }  // bounded texts: length - 1
    void GetUnitLabel(wxString& out) const { out = m_unitsLabel; }
    wxString GetDefaultAsString() const;
    void SetUnitsFunc(QUnitsFunc func) { m_unitsFunc = func; }

    bool IsAlias() const { return (m_format & QFMT_ALIAS) != 0; }
    bool IsConv() const { return (m_format & QFMT_CONV) != 0; }
    bool IsFunc() const { return (m_format & QFMT_FUNC) != 0 || IsConv(); }
    bool IsSystem() const  // "_ID_", "_Schema_", "_CLOUDID_", "_PERMID_", "_Extra_"
    {
        return m_id == F_ID || m_id == F_SCHEMA || m_id == F_CLOUDID || m_id == F_PERMID ||
               m_id == F_EXTRA;
    }
    bool IsTable() const { return m_tableMarker == TABLE_MARKER; }
    bool IsObject() const { return m_type == QFIELD_OBJECT; }
    bool IsSubField() const { return m_subFieldObject != 0; }
    bool IsSpecialObject() const { return m_specialFunc != nullptr; }
    bool HasUnitConvertFunc() const { return m_unitConvertFunc != nullptr; }
    bool HasLimits() const { return m_limitsFunc != nullptr; }
    // No stored value of its own: record-wide loops (allocation, defaults, freeing, copying,
    // comparing, writing) skip it.
    bool IsVirtual() const { return IsAlias() || IsFunc() || IsSystem() || IsSubField(); }
    bool IsVirtualEdit() const { return IsFunc() && m_virtualEditFunc != nullptr; }
    // Whether a whole number read from outside may stand in this int field: a list's value names
    // one of its choices (when it has them), any other lies in the declared range.
    bool HoldsWholeNumber(int value) const
    {
        if ((m_format & QFMT_LIST) && !m_choices.empty())
            return value >= 0 && size_t(value) < m_choices.size();
        return value >= m_lowest && value <= m_highest;
    }

    static constexpr int TABLE_MARKER = RT_TABLE;  // the "Table" record type id

    // The declaration, in member order. QSchema's declaration calls fill these; readers of the
    // record model read them directly.
    int m_id = 0;
    int m_type = QFIELD_NONE;   // QFieldType
    int m_tableMarker = 0;      // 3530 for a table field, else 0
    wxString m_name;            // XML element, SQL column and name-lookup key
    int m_dataSize = 1;         // bytes of the slot; 1 before a declaration sets it
    int m_offset = 0;           // byte position of the slot in the record block
    int m_fixedUnit = 0;        // display unit when no display-unit setting applies
    int m_nativeUnit = 0;       // unit the value is stored in
    int m_displaySetting = 0;   // unit id, or above 60 the option holding the unit id
    int m_precisionOption = 0;  // option holding the decimals, or 0
    int m_precision = 2;        // decimals; 2 until set
    int m_unitType = 0;         // unit type bits, 256 price per unit, 512 currency
    int m_subFieldObject = 0;   // sub-field: object field holding the sub-record
    int m_subFieldTarget = 0;   // sub-field: field id inside the sub-record's type
    int m_setFlagField = 0;     // bool field marking the value as measured, or 0
    int m_format = 0;           // QFieldFormat bits
    int m_button1 = 0;          // command id of a small button; slider: minimum field
    int m_button2 = 0;          // slider: maximum field
    wxString m_defText;
    int m_defInt = 0;  // table field: the item record type
    double m_defDouble = 0;
    int m_defBlobSize = 0;
    int64_t m_defDate = 0;              // seconds; 0 = the moment the default is applied
    QSchema* m_objectType = nullptr;    // record type of the sub-record; not owned
    const char* m_defBlob = nullptr;    // default blob bytes or null; not owned
    int m_objectOption = 0;             // kept with the field, not consulted
    int m_unitsField = 0;               // field whose unit names this field's unit, or 0
    int m_aliasTarget = 0;              // alias: the field it stands for
    wxArrayString m_choices;            // list choices; a bool's false and true captions
    wxArrayString m_xmlChoices;         // texts of the choices in XML files
    wxSize m_ctrlSize = wxDefaultSize;  // dialog control size in pixels
    wxString m_unitsLabel;              // fixed unit label text ("%")
    QDoubleFunc m_doubleFunc = nullptr;
    QDoubleIdFunc m_doubleIdFunc = nullptr;
    QIntFunc m_intFunc = nullptr;
    QDateFunc m_dateFunc = nullptr;
    QTextFunc m_textFunc = nullptr;
    QConvertFunc m_convertFunc = nullptr;
    QSpecialFunc m_specialFunc = nullptr;
    QUnitsFunc m_unitsFunc = nullptr;
    QUnitConvertFunc m_unitConvertFunc = nullptr;
    QNativeUnitsFunc m_nativeUnitsFunc = nullptr;
    int m_limitedChoices = 0;  // choices offered by a limited list control; 0 = all
    QVirtualEditFunc m_virtualEditFunc = nullptr;
    QTextFunc m_virtualUnitLabelFunc = nullptr;
    QLimitsFunc m_limitsFunc = nullptr;
    QShownTextFunc m_shownTextFunc = nullptr;  // display texts only; stored texts keep the number
    int m_lowest = INT_MIN;                    // int: the range a value read from outside keeps
    int m_highest = INT_MAX;
};
