// The record handle's HTML and printed output: the fragments of a record's read-only view, the box
// that shows that view, tables written through print columns as HTML or padded text, and the
// entry points of the report template language (the expansion itself is QTemplate's).
#include "QData.h"

#include "QField.h"
#include "QPrintColumns.h"
#include "QSchema.h"
#include "QStream.h"
#include "QTemplate.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VMessageBox.h"
#include "QVResIds.h"

#include <algorithm>

// Values shown in a record's view come from other people's files, shared recipes and add-on
// packs: they are translated as an HTML stream translates them, so markup in them is only text.
static wxString QHtmlValueText(const wxString& value)
{
    QStream html;
    html.OpenOutputString(wxEmptyString, QSTREAM_HTML);
    return html.Trans(value);
}

// The colour of titles and table headers on the desktop's appearance.
static const wchar_t* QHtmlHeadingColour()
{
    return IsDarkMode() ? L"#A0D2EB" : L"blue";
}

// The bold title line of a block; nothing for title id 0.
static void QAppendHtmlTitle(int titleId, wxString& out)
{
    if (titleId <= 0)
        return;
    wxString title;
    QGetResString(titleId, title);
    out += wxString::Format(wxT("<b><span style='color:%s; font-size: 1.1em; margin: 1em 0;'>%s")
                                wxT("</span></b><br/ >"),
                            QHtmlHeadingColour(), title);
}

void QData::GetHtmlField(int fieldId, wxString& out)
{
    out = wxT("<span style='font-size: 1em; margin: 0.1em 0.5em;'>");
    wxString label;
    GetFieldLabel(fieldId, label);
    if (!label.empty())
    {
        out += wxString::Format(IsDarkMode() ? wxT("<span style='color:#A0D2EB;'>%s: </span>")
                                             : wxT("<span style='color:darkblue;'>%s: </span>"),
                                label);
    }
    wxString value;
    GetField(fieldId, value, QV_TEXT_UNITS);
    out += QHtmlValueText(value) + wxT("</span>");
}

// The blocks of GetHtmlCol and GetHtmlRow differ only in what follows each field.
static void QHtmlFieldBlock(QData& record, const std::vector<int>& fieldIds, wxString& out,
                            int titleId, const wchar_t* style, const wchar_t* separator)
{
    out = wxT("<div style='") + wxString(style ? style : L"") + wxT("'>");
    QAppendHtmlTitle(titleId, out);
    wxString field;
    for (int fieldId : fieldIds)
    {
        record.GetHtmlField(fieldId, field);
        out += field + separator;
    }
    out += wxT("</div>");
}

void QData::GetHtmlCol(const std::vector<int>& fieldIds, wxString& out, int titleId,
                       const wchar_t* style)
{
    QHtmlFieldBlock(*this, fieldIds, out, titleId, style, L"<br />");
}

void QData::GetHtmlRow(const std::vector<int>& fieldIds, wxString& out, int titleId,
                       const wchar_t* style)
{
    QHtmlFieldBlock(*this, fieldIds, out, titleId, style, L"&nbsp;&nbsp;&nbsp;");
}

void QData::GetHtmlNotes(int fieldId, wxString& out, int titleId)
{
    out = wxT("<div style='clear:both; margin: 0.2em 1em;'>");
    QAppendHtmlTitle(titleId, out);
    wxString value;
    GetField(fieldId, value, 0);
    out +=
        wxT("<span style='margin: 0.1em 0.5em;'>") + QHtmlValueText(value) + wxT("</span></div>");
}

void QData::GetHtmlTable(QData& table, wxString& out)
{
    out += wxString::Format(wxT("<style>table, td, th { font-size: 1em; font-style:sans-serif; } ")
                                wxT("th {color:%s; } </style><div>"),
                            QHtmlHeadingColour());
    QStream html;
    html.OpenOutputString(wxEmptyString, QSTREAM_HTML);
    if (WriteTableByType(html, table, wxEmptyString))
    {
        wxString text;
        html.GetOutputString(text);
        out += text;
    }
    out += wxT("</div>");
}

int QData::ShowHTMLView(wxWindow* window, const wxString& text, const wchar_t* note,
                        const wchar_t* otherButton, int viewArg)
{
    QHtmlFunc htmlFunc = m_schema ? m_schema->GetHtmlFunc() : nullptr;
    if (!IsValid() || !htmlFunc)
        return 0;
    wxString html = htmlFunc(this, viewArg);
    if (note)
    {
        const wchar_t* frame = L"<div style='padding: 0.3em; margin: 1em; text-align: center; "
                               L"%s border: 1px solid grey; border-radius: 5px; "
                               L"font: 0.8em sans-serif;'>%s</div>";
        html += wxString::Format(
            frame, IsDarkMode() ? wxT("background:rgb(32,32,32);") : wxT("background: lightgrey;"),
            note);
    }
    return VHtmlCustomMessage(html, otherButton, wxT("Ok"));
}

// The width a column counts with in the HTML header's percentages: one narrower than 5 pixels
// counts as 4, so that none vanishes and the total is never 0.
static int QHeaderPixels(const QPrintColumn& column)
{
    return column.width < 5 ? 4 : column.width;
}

// The characters of a column in a text table: its pixels in global character cells, plus 5.
static int QTextColumnChars(const QPrintColumn& column)
{
    return std::max(column.width / std::max(G_CharSize.GetWidth(), 1) + 5, 4);
}

static void QWriteTableHeader(QStream& stream, const QPrintColumns& columns)
{
    int total = 0;
    for (const QPrintColumn& column : columns.columns)
        total += QHeaderPixels(column);
    stream.StartRow();
    for (const QPrintColumn& column : columns.columns)
    {
        if (!stream.IsHTML())
        {
            stream.WriteTableCell(column.label, QTextColumnChars(column), column.format);
            continue;
        }
        stream.Write(wxString::Format(wxT("<th width=\"%d%%\" align=\"%s\"><b>\n"),
                                      QHeaderPixels(column) * 100 / total,
                                      column.format == 1 ? wxT("right") : wxT("left")));
        stream.WriteTrans(column.label);
        stream.Write(wxT("</b></th>\n"));
    }
    stream.EndRow();
}

bool QData::WriteTable(QStream& stream, QData& table, const wxString& caption,
                       const QPrintColumns& columns, bool sort)
{
    QV_ASSERT(table.IsTable(), wxT("QData"));
    if (!table.IsTable())
        return false;
    if (!stream.IsHTML() && !stream.IsText())
        return true;
    stream.StartTable(caption);
    if (sort)
        table.TSort(columns.sortIds);
    QWriteTableHeader(stream, columns);
    wxString value;
    const int size = table.TGetSize();
    for (int i = 0; i < size; ++i)
    {
        QData item(table.GetDb(), table.TGetItem(i));
        stream.StartRow();
        for (const QPrintColumn& column : columns.columns)
        {
            item.GetField(column.fieldId, value, QV_TEXT_UNITS);
            stream.WriteTableCell(value, stream.IsHTML() ? -1 : QTextColumnChars(column),
                                  column.format);
        }
        stream.EndRow();
    }
    stream.EndTable();
    return true;
}

bool QData::WriteTableByType(QStream& stream, QData& table, const wxString& caption)
{
    QPrintColumns columns;
    int itemType = table.TGetType();
    if (!QPrintColumns::Find(itemType, columns))
        return false;
    return WriteTable(stream, table, caption, columns, itemType != MASH_STEP_TYPE);
}

// Exchange files want TRUE and FALSE; a printout says yes or no, as a ticked box does on a form,
// unless the field names its own two captions.
static void QReportBoolText(const QField& f, int value, int flags, wxString& text)
{
    if (flags & QV_TEXT_XML_LIST)
        text.MakeUpper();
    else if (f.m_choices.size() != 2)
        QGetResString(value != 0 ? S_REPORT_YES : S_REPORT_NO, text);
}

bool QData::WriteTemplate(QStream& templ, QStream& out, bool allowTables)
{
    bool ready = templ.IsOpened() && templ.IsReading() && out.IsOpened() && out.IsWriting();
    QV_ASSERT(ready, wxT("QData"));
    if (!ready)
        return false;
    QTemplate(*this, templ, out, allowTables).Expand();
    return true;
}

bool QData::GetTagNamed(const wxString& name, wxString& value, int flags)
{
    value.clear();
    QV_ASSERT(IsValid(), wxT("QData"));
    if (!IsValid())
        return false;
    if (name == wxT("version"))
    {
        value = wxT("1");
        return true;
    }
    if (name == wxT("print_scale"))
    {
        value = wxString::Format(
            wxT("%d"), QReadIntOption(QTemplate::PRINT_SCALE_OPTION, O_PRINT_SCALE_DEFAULT));
        return true;
    }
    size_t dot = name.find(wxT('.'));
    if (dot != wxString::npos && dot > 0)
    {
        int objectField = QTemplate::ObjectField(name.Left(dot));
        QData sub(m_db, objectField && HasField(objectField) ? GetObject(objectField) : 0);
        return sub.IsValid() ? sub.GetTagNamed(name.Mid(dot + 1), value, flags) : true;
    }
    QField* f = m_schema->GetFieldNamedAnyCase(name);
    if (!f || f->IsTable() || f->IsObject())
        return false;
    GetField(f->GetFieldId(), value, f->GetFormat() | flags);
    if (f->GetFormat() & QFMT_BOOL)
        QReportBoolText(*f, GetInt(f->GetFieldId()), flags, value);
    return true;
}

int QData::GetSubTypeField() const
{
    return m_schema ? m_schema->GetSubTypeField() : 0;
}
