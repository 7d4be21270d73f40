// Expansion of report templates: the copy of text outside tags, the reading of tag names and the
// tag rules, tried in order: "$if_" blocks, "$endif", special outputs, sub-tables, named values,
// and unknown tags written back.
#include "QTemplate.h"

#include "QData.h"
#include "QField.h"
#include "QSchema.h"
#include "QStream.h"
#include "QVResIds.h"
#include "VGlobals.h"
#include "VLocale.h"

QTemplate::QTemplate(QData& record, QStream& input, QStream& output, bool allowTables)
    : m_record(record), m_input(input), m_output(output), m_allowTables(allowTables)
{
}

bool QTemplate::IsDelimiter(wchar_t c)
{
    static const wchar_t delimiters[] = L"\t\r\n \"@<>'()[]!#%^&$*~`/,;";
    for (const wchar_t* d = delimiters; *d; ++d)
    {
        if (c == *d)
            return true;
    }
    return false;
}

int QTemplate::ObjectField(const wxString& object)
{
    static const struct
    {
        const wchar_t* name;
        int field;
    } objects[] = {
        {L"style", F_R_STYLE},     {L"equipment", F_R_EQUIPMENT},
        {L"age", F_R_AGE_PROFILE}, {L"fermentation", F_R_AGE_PROFILE},
        {L"mash", F_R_MASH},       {L"carbonation", F_R_CARBONATION_PROFILE},
    };
    for (const auto& entry : objects)
    {
        if (object == entry.name)
            return entry.field;
    }
    return 0;
}

bool QTemplate::IsEnd(wchar_t c)
{
    return c == QStream::END_CHAR;
}

void QTemplate::Expand()
{
    wchar_t c = m_input.GetChar();
    while (!IsEnd(c))
    {
        if (c != '$')
        {
            CopyChar(c);
            c = m_input.GetChar();
            continue;
        }
        wxString name;
        wchar_t delimiter = ReadName(name);
        bool keepDelimiter = HandleTag(name, delimiter);
        // A "$" that ends a name starts the next tag, whatever the rule did with its delimiter.
        if (delimiter == '$' || IsEnd(delimiter))
        {
            c = delimiter;
            continue;
        }
        if (keepDelimiter)
            CopyChar(delimiter);
        c = m_input.GetChar();
    }
    m_output.Flush();
}

wchar_t QTemplate::ReadName(wxString& name)
{
    name.clear();
    wchar_t c = m_input.GetChar();
    while (!IsEnd(c) && !IsDelimiter(c))
    {
        // Only ASCII letters are lowered: field names are ASCII, and a name written back must
        // keep the bytes of any other character it holds.
        name += (c >= 'A' && c <= 'Z') ? wchar_t(c - 'A' + 'a') : c;
        c = m_input.GetChar();
    }
    return c;
}

bool QTemplate::HandleTag(const wxString& name, wchar_t& delimiter)
{
    wxString rest;
    if (name.StartsWith(wxT("if_"), &rest))
    {
        QField* f = FieldNamed(rest);
        if (!f || f->GetType() != QFIELD_INT)
            return HandleNamed(rest);
        if (m_record.GetInt(f->GetFieldId()) == 0)
            delimiter = SkipToEndif(delimiter);
        return false;
    }
    if (name == wxT("endif"))
        return false;
    return HandleNamed(name);
}

bool QTemplate::HandleNamed(const wxString& name)
{
    QField* f = FieldNamed(name);
    if (f && f->IsSpecialObject())
    {
        f->m_specialFunc(m_output, m_record, f->GetFieldId());
        return true;
    }
    if (f && f->IsTable())
    {
        if (!m_allowTables)
            return false;
        WriteSubTable(*f);
        return true;
    }
    wxString value;
    if (!m_record.GetTagNamed(name, value, m_output.IsXML() ? QV_TEXT_XML_LIST : 0))
        CopyText(wxT("$") + name);
    else if (f && (f->GetFormat() & QFMT_HTML))
        WriteHtmlValue(value);
    else
        m_output.WriteTrans(value);
    return true;
}

void QTemplate::WriteHtmlValue(const wxString& html)
{
    // The field's function made the HTML and escaped the record texts in it: an HTML report takes
    // it as it is, any other output its text without the markup.
    if (m_output.IsHTML())
        m_output.Write(html);
    else
        m_output.WriteTrans(QStream::HTMLToPlainText(html));
}

wchar_t QTemplate::SkipToEndif(wchar_t c)
{
    // Blocks do not nest: the first "$endif" ends the skip. A name's delimiter may itself be the
    // "$" of the next tag, so it is looked at again rather than read past.
    while (!IsEnd(c))
    {
        if (c != '$')
        {
            c = m_input.GetChar();
            continue;
        }
        wxString name;
        c = ReadName(name);
        if (name == wxT("endif"))
            return c;
    }
    return c;
}

QField* QTemplate::FieldNamed(const wxString& name) const
{
    QSchema* schema = m_record.GetSchema();
    return schema ? schema->GetFieldNamedAnyCase(name) : nullptr;
}

void QTemplate::WriteSubTable(const QField& field)
{
    QData table(m_record.GetDb(), m_record.GetObject(field.GetFieldId()));
    if (!table.IsTable())
        return;
    wxString caption;
    QGetResLabel(field.GetFieldId(), caption);
    QData::WriteTableByType(m_output, table, caption);
}

void QTemplate::CopyChar(wchar_t c)
{
    // The template stream decodes UTF-8 (except in the raw-bytes kind), so a character above
    // ASCII goes out as text again: a file gets the bytes it came from, a string the character.
    if (c < 0x80 || m_input.IsRawBytes())
    {
        char byte = char(c & 0xFF);
        m_output.Write(&byte, 1);
    }
    else
        m_output.Write(wxString(wxUniChar(wxUint32(c))));
}

void QTemplate::CopyText(const wxString& text)
{
    for (wxUniChar c : text)
        CopyChar(wchar_t(c.GetValue()));
}
