// One declared field of a record type: copying a declaration for aliases and sub-fields, and
// the default as text.
#include "QField.h"

#include "QVResIds.h"

// Plain member assignment, so a member left out keeps the destination's earlier value instead of
// being reset. Id, name and format bits are overwritten, so whatever must differ from `other` has
// to be set after the call.
void QField::Copy(const QField& other)
{
    m_id = other.m_id;
    m_type = other.m_type;
    m_tableMarker = other.m_tableMarker;
    m_name = other.m_name;
    m_dataSize = other.m_dataSize;
    // With the same offset, an alias in the same record type reads its target's own slot.
    m_offset = other.m_offset;
    m_fixedUnit = other.m_fixedUnit;
    m_nativeUnit = other.m_nativeUnit;
    m_displaySetting = other.m_displaySetting;
    m_precisionOption = other.m_precisionOption;
    m_precision = other.m_precision;
    m_unitType = other.m_unitType;
    m_subFieldObject = other.m_subFieldObject;
    m_subFieldTarget = other.m_subFieldTarget;
    m_setFlagField = other.m_setFlagField;
    m_format = other.m_format;
    m_button1 = other.m_button1;
    m_button2 = other.m_button2;
    m_defText = other.m_defText;
    m_defInt = other.m_defInt;
    m_defDouble = other.m_defDouble;
    m_defDate = other.m_defDate;
    // Only the pointer is copied: both fields then share one record type, which neither owns.
    m_objectType = other.m_objectType;
    m_defBlob = other.m_defBlob;
    m_objectOption = other.m_objectOption;
    m_unitsField = other.m_unitsField;
    m_aliasTarget = other.m_aliasTarget;
    m_choices = other.m_choices;
    m_ctrlSize = other.m_ctrlSize;
    m_unitsLabel = other.m_unitsLabel;
    m_doubleFunc = other.m_doubleFunc;
    m_doubleIdFunc = other.m_doubleIdFunc;
    m_intFunc = other.m_intFunc;
    m_textFunc = other.m_textFunc;
    m_convertFunc = other.m_convertFunc;
    m_limitsFunc = other.m_limitsFunc;
    m_lowest = other.m_lowest;
    m_highest = other.m_highest;
}

wxString QField::GetDefaultAsString() const
{
    switch (m_type)
    {
    case QFIELD_INT:
        // A list or bool gives its number, not its caption.
        return wxString::Format(wxT("%d"), m_defInt);
    case QFIELD_DOUBLE:
        // Eight decimals whatever m_precision says: 2.5 gives "2.50000000".
        return wxString::Format(wxT("%3.8f"), m_defDouble);
    case QFIELD_FIXED_TEXT:
    case QFIELD_TEXT:
        return m_defText;
    case QFIELD_DATE:
        // Raw seconds; 0 stays "0" here and is not turned into the current moment. The cast
        // matches %lld where int64_t is another type.
        return wxString::Format(wxT("%lld"), static_cast<long long>(m_defDate));
    default:
        return wxString();
    }
}
