// The texts of a list's cells: a record's field as the cell shows it, given to the toolkit only
// as far as its column can show, with the width of each character of the list's font measured
// once.
#include "VListCtrl.h"

#include "VListColumns.h"
#include "VLocale.h"

// Characters measured in a run of this many, so that a width rounded to whole pixels by the
// toolkit is a tenth of a pixel off per character rather than half of one.
static constexpr int VLIST_CHAR_RUN = 10;

wxString VListCtrl::GetCellText(long row, long column) const
{
    wxString text;
    if (column < 0 || column >= m_columns->GetSize())
        return text;
    QData record = RowRecord(row);
    record.GetField(m_columns->GetId(int(column)), text, QV_TEXT_UNITS);
    return text;
}

wxString VListCtrl::OnGetItemText(long row, long column) const
{
    return CellText(GetCellText(row, column), GetColumnWidth(int(column)));
}

wxString VListCtrl::CellText(const wxString& text, int width) const
{
    double passed = 0;  // px of the characters so far
    size_t count = 0;
    for (wxString::const_iterator c = text.begin(); c != text.end(); ++c)
    {
        ++count;
        passed += CharWidth(*c);
        if (passed > width)
            return text.Left(count + 1);
    }
    return text;
}

double VListCtrl::CharWidth(wxUniChar c) const
{
    const auto kept = m_charWidths.find(c.GetValue());
    if (kept != m_charWidths.end())
        return kept->second;
    // The toolkit draws a line break as a space.
    const wxUniChar drawn = c == wxUniChar('\n') ? wxUniChar(' ') : c;
    int width = 0, height = 0;
    GetTextExtent(wxString(drawn, VLIST_CHAR_RUN), &width, &height);
    const double each = double(width) / VLIST_CHAR_RUN;
    m_charWidths.emplace(c.GetValue(), each);
    return each;
}

bool VListCtrl::SetFont(const wxFont& font)
{
    m_charWidths.clear();
    return wxListCtrl::SetFont(font);
}
