// The report template language. A template is copied to the output with every "$" tag replaced by
// a value of one record: a field by name, a sub-record's field as "object.field", an "$if_" block
// up to "$endif", a sub-table, or a field's special output; unknown tags are written back.
#pragma once

#include "QVResIds.h"

#include <wx/string.h>

class QData;
class QField;
class QStream;

class QTemplate
{
public:
    // The record and the two streams are not owned; the template must be open for reading and
    // the output for writing (QData::WriteTemplate checks both).
    QTemplate(QData& record, QStream& input, QStream& output, bool allowTables);
    QTemplate(const QTemplate&) = delete;
    QTemplate& operator=(const QTemplate&) = delete;

    // Expands the whole template and flushes the output.
    void Expand();

    // True for the characters that end a tag name (letters, digits, ".", "_", "-", ":", "=" and
    // every character not listed here belong to names).
    static bool IsDelimiter(wchar_t c);
    // The field of the recipe's sub-record named by the object part of an "object.field" tag
    // ("style", "equipment", "age" or "fermentation", "mash", "carbonation"); 0 for other names.
    static int ObjectField(const wxString& object);

    static constexpr int PRINT_SCALE_OPTION = O_PRINT_SCALE;  // the report scale, in percent

private:
    // After "$": the tag name, lower-cased; returns the delimiter that ended it.
    wchar_t ReadName(wxString& name);
    // Each handler returns true when the tag's delimiter is to be written. An "$if_" block that
    // is skipped replaces `delimiter` with the one after its "$endif".
    bool HandleTag(const wxString& name, wchar_t& delimiter);
    bool HandleNamed(const wxString& name);
    wchar_t SkipToEndif(wchar_t c);                  // returns the delimiter after the "$endif"
    QField* FieldNamed(const wxString& name) const;  // null when the record has no such field
    void WriteSubTable(const QField& field);
    void WriteHtmlValue(const wxString& html);  // a field of HTML format
    void CopyChar(wchar_t c);
    void CopyText(const wxString& text);
    static bool IsEnd(wchar_t c);

    QData& m_record;
    QStream& m_input;
    QStream& m_output;
    bool m_allowTables;
};
