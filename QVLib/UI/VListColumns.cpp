// Column sets, their registry and "Cols.txt": the sort state of a set, header texts, and the
// comma-terminated number format of the file with its all-or-nothing reading of each record.
#include "VListColumns.h"

#include "QField.h"
#include "QOpts.h"
#include "QPrintColumns.h"
#include "QResource.h"
#include "QSchema.h"
#include "QStream.h"
#include "QVResIds.h"
#include "VFieldChooser.h"
#include "VGlobals.h"
#include "VPanel.h"

#include <wx/listctrl.h>

#include <cstdlib>

// Keeps the column layouts of lists and carries them between the list controls, the column editor,
// the table writers and a text file. A VListColumns holds one layout in parallel arrays that Add
// fills column by column; its sort keys are derived, so a change of a sort id or of the sort
// column must be followed by RefreshSortList. VListColDb maps list ids to layouts that live
// elsewhere. Saving runs from WriteFile through both Serialize methods to Write; loading runs from
// ReadFile through ReadAll to Read, which replaces a layout only once its whole record has parsed.
static VListColDb G_ColumnDb;

VListColDb* VGetColDb()
{
    return &G_ColumnDb;
}

// ---------------------------------------------------------------------------------------------
// Columns

int VListColumns::CharWidth()
{
    // Where the assertion does not stop the program, 1 is returned, so that the divisions in Read
    // and GetCurFields never divide by zero.
    QV_ASSERT(G_CharSize.GetWidth() > 0, wxT("VListColumns"));
    return G_CharSize.GetWidth() > 0 ? G_CharSize.GetWidth() : 1;
}

void VListColumns::Add(int fieldId, int widthChars, int sortId, const wchar_t* label)
{
    // An index means the same column in all five arrays, so each gets exactly one entry here. With
    // a character cell 8 pixels wide, 16 characters are kept as 128.
    m_fieldIds.Add(fieldId);
    m_sortIds.Add(sortId != 0 ? sortId : fieldId);
    m_widths.Add(widthChars * CharWidth());
    m_formats.Add(0);
    m_labels.Add(label ? wxString(label) : wxString());
    RefreshSortList();
}

bool VListColumns::Replace(int fieldId, int replacement)
{
    int index = Find(fieldId);
    if (index < 0)
        return false;
    m_fieldIds[index] = replacement;
    return true;
}

int VListColumns::Find(int fieldId) const
{
    int index = m_fieldIds.Index(fieldId);
    return index == wxNOT_FOUND ? -1 : index;
}

void VListColumns::SetWidth(int index, int pixels)
{
    if (index >= 0 && index < GetSize() && pixels > 0)
        m_widths[index] = pixels;
}

void VListColumns::GetLabel(int index, wxString& out) const
{
    bool inRange = index >= 0 && index < GetSize();
    QV_ASSERT(inRange, wxT("VListColumns"));
    if (!inRange)
        return;
    if (!m_labels[index].empty())
    {
        out = m_labels[index];
        return;
    }
    int field = m_fieldIds[index];
    wxString name = GetColName(field);
    if (!name.empty())
    {
        out = name;
        return;
    }
    // The system fields have no column names of their own in the resources.
    if (field == F_MOD)
    {
        out = wxT("Mod Date");
        return;
    }
    if (field == F_STATUS)
    {
        out = wxT("Status");
        return;
    }
    // A field without a column name of its own is headed by the label its forms show.
    if (QGetResLabel(field, out) && !out.empty())
        return;
    // The schema is known only after SetCurFields has run; until then a field that no earlier
    // source names gets an empty header.
    QField* declared = m_schema ? m_schema->FindField(field) : nullptr;
    out.clear();
    if (!declared)
        return;
    declared->GetUnitLabel(out);
    if (out.empty())
        out = declared->GetName();
}

void VListColumns::SetColumns(wxListCtrl* list) const
{
    QV_ASSERT(list != nullptr, wxT("VListColumns"));
    if (!list)
        return;
    // Starting from no columns, column i of the control is column i of the set; VListCtrl relies
    // on this when it hands back the index of a clicked or dragged column.
    list->DeleteAllColumns();
    for (int i = 0; i < GetSize(); ++i)
    {
        wxString label;
        GetLabel(i, label);
        list->InsertColumn(i, label, m_formats[i], m_widths[i]);
    }
}

wxString VListColumns::GetColName(int fieldId)
{
    wxString name;
    QResource* store = QResource::GetInstalled();
    if (!store || !store->GetColName(fieldId, name))
        name.clear();
    return name;
}

bool VListColumns::DoEditDialog(wxWindow* parent, QSchema& schema, int)
{
    static constexpr int MAX_COLUMNS = 60;
    wxArrayInt candidates;
    schema.GetUserFields(candidates);
    for (int field : m_fieldIds)
    {
        int at = candidates.Index(field);
        if (at != wxNOT_FOUND)
            candidates.RemoveAt(size_t(at));
    }
    const int firstId = GetSize() > 0 ? m_fieldIds[0] : 0;
    wxArrayInt currentIds;
    wxArrayInt currentWidths;
    GetCurFields(currentIds, currentWidths);
    const int firstWidth = GetSize() > 0 ? currentWidths[0] : 0;
    VFieldChooser chooser(parent, candidates, currentIds, MAX_COLUMNS);
    if (chooser.ShowModal() != VID_OK)
        return false;
    wxArrayInt& chosen = chooser.GetSelections();
    if (chosen.IsEmpty() && firstId)  // the editor never leaves a list without columns
    {
        // The id goes to the front of both id arrays and its width to the front of the widths, so
        // SetCurFields finds the id at index 0 and restores its former width.
        chosen.Insert(firstId, 0);
        currentIds.Insert(firstId, 0);
        currentWidths.Insert(firstWidth, 0);
    }
    SetCurFields(chosen, schema, currentIds, currentWidths);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Sort state

int VListColumns::FirstMatch() const
{
    if (m_sortCol < 0 || m_sortCol >= GetSize())
        return -1;
    int sortField = m_fieldIds[m_sortCol];
    for (int i = 0; i < GetSize(); ++i)
    {
        // The sign is dropped because a descending column stores its sort id negated. With fields
        // 10, 20, 30, sort ids 10, -20, 30 and sort column 1, the field is 20 and column 1
        // matches. A column that shows one field but sorts by another does not match itself, so
        // the result can be a different column or -1.
        if (std::abs(m_sortIds[i]) == sortField)
            return i;
    }
    return -1;
}

void VListColumns::RefreshSortList()
{
    if (m_sortCol < 0 || m_sortCol >= GetSize())
        return;
    int sortField = m_fieldIds[m_sortCol];
    // The first matching column leads, the one that ReverseSort turns and IsSortNormal reads,
    // so that a set showing a field twice still reverses on every click.
    int match = FirstMatch();
    m_sortList.Empty();
    // With fields 10, 20, 30, sort ids 10, -20, 30 and sort column 1, the list becomes -20, 10,
    // 30. Without a match the plain field id leads, which sorts ascending.
    m_sortList.Add(match >= 0 ? m_sortIds[match] : sortField);
    for (int i = 0; i < GetSize(); ++i)
    {
        if (std::abs(m_sortIds[i]) != sortField)
            m_sortList.Add(m_sortIds[i]);
    }
}

void VListColumns::ReverseSort()
{
    int match = FirstMatch();
    if (match >= 0)
        m_sortIds[match] = -m_sortIds[match];
}

bool VListColumns::IsSortNormal() const
{
    int match = FirstMatch();
    return match < 0 || m_sortIds[match] > 0;
}

// ---------------------------------------------------------------------------------------------
// The column editor's side

void VListColumns::GetCurFields(wxArrayInt& ids, wxArrayInt& widthsChars) const
{
    ids.Empty();
    for (int i = 0; i < GetSize(); ++i)
    {
        ids.Add(m_fieldIds[i]);
        // Rounded down: with a cell of 8 pixels, 130 pixels give 16 characters, while 5 pixels
        // give 0 and are raised to 1. SetCurFields takes a width of 0 as missing and would use its
        // default instead.
        int chars = m_widths[i] / CharWidth();
        widthsChars.Add(chars > 0 ? chars : 1);
    }
}

void VListColumns::SetCurFields(const wxArrayInt& ids, QSchema& schema, const wxArrayInt& oldIds,
                                const wxArrayInt& oldWidthsChars)
{
    // The first schema given stays with the set and serves GetLabel; the default widths below come
    // from the schema passed in.
    if (!m_schema)
        m_schema = &schema;
    Empty();
    for (int field : ids)
    {
        int width = 0;
        int old = oldIds.Index(field);
        if (old != wxNOT_FOUND && old < int(oldWidthsChars.GetCount()))
            width = oldWidthsChars[old];
        if (width <= 0)
        {
            QField* declared = schema.FindField(field);
            bool text = declared && (declared->GetType() == QFIELD_FIXED_TEXT ||
                                     declared->GetType() == QFIELD_TEXT);
            width = text ? 16 : 10;
        }
        Add(field, width, 0, nullptr);
    }
}

void VListColumns::Empty()
{
    m_fieldIds.Empty();
    m_sortIds.Empty();
    m_sortList.Empty();
    m_widths.Empty();
    m_formats.Empty();
    m_labels.Empty();
    m_sortCol = 0;
}

// ---------------------------------------------------------------------------------------------
// One set in "Cols.txt"

bool VListColumns::Serialize(QStream& stream, bool withSortIds)
{
    if (stream.IsWriting())
    {
        Write(stream, withSortIds);
        return true;
    }
    return Read(stream, withSortIds);
}

void VListColumns::Write(QStream& stream, bool withSortIds) const
{
    const wxString lineEnd(wxT("\n"));
    // A record is three lines. For column 10 (112 pixels, sort id 10), column 20 (70 pixels, sort
    // id -20) and sort column 1 they hold 2, then 1, then 10 112 10 20 70 -20. Nothing in the
    // record tells whether sort ids are present, so it must be read with the same withSortIds.
    // Labels and formats are not written.
    stream.WriteIntStr(GetSize());
    stream.Write(lineEnd);
    stream.WriteIntStr(m_sortCol);
    stream.Write(lineEnd);
    for (int i = 0; i < GetSize(); ++i)
    {
        stream.WriteIntStr(m_fieldIds[i]);
        stream.WriteIntStr(m_widths[i]);
        if (withSortIds)
            stream.WriteIntStr(m_sortIds[i]);
    }
    // Written for a set without columns too, since Read expects this line break after any count.
    stream.Write(lineEnd);
}

bool VListColumns::ReadLineEnd(QStream& stream)
{
    // Takes one character and accepts only the line break, so a record with surplus numbers on its
    // line is refused.
    return stream.GetChar() == wxT('\n');
}

bool VListColumns::Read(QStream& stream, bool withSortIds)
{
    const wxString separators(wxT(", \n"));
    VListColumns scratch;
    int count = 0, sortCol = 0;
    if (!stream.ReadIntStr(count, separators) || !ReadLineEnd(stream))
        return false;
    if (!stream.ReadIntStr(sortCol, separators) || !ReadLineEnd(stream))
        return false;
    for (int i = 0; i < count; ++i)
    {
        int field = 0, width = 0, sortId = 0;
        if (!stream.ReadIntStr(field, separators) || !stream.ReadIntStr(width, separators))
            return false;
        if (withSortIds && !stream.ReadIntStr(sortId, separators))
            return false;
        // Kept in whole characters, so a width comes back rounded down to the character cell.
        scratch.Add(field, width / CharWidth(), sortId, nullptr);
    }
    if (!ReadLineEnd(stream))
        return false;
    // A sort column outside the columns read, such as 5 of 4, falls back to the first one.
    scratch.m_sortCol = sortCol >= 0 && sortCol < count ? sortCol : 0;
    TakeColumns(scratch);
    return true;
}

void VListColumns::TakeColumns(VListColumns& from)
{
    m_fieldIds = from.m_fieldIds;
    m_sortIds = from.m_sortIds;
    m_widths = from.m_widths;
    m_formats = from.m_formats;
    m_labels = from.m_labels;
    m_sortCol = from.m_sortCol;
    // The sort list is not copied, because Add built it in the scratch set for sort column 0,
    // before the stored one was applied. It is emptied first, since RefreshSortList returns early
    // for a set without columns and would leave the old keys.
    m_sortList.Empty();
    RefreshSortList();
}

// ---------------------------------------------------------------------------------------------
// Registry

void VListColDb::AddListColumns(int listId, VListColumns* columns)
{
    // Null removes the entry instead of being stored, so the map holds no null pointers; Serialize
    // calls through each entry without testing it.
    if (columns)
        m_sets[listId] = columns;
    else
        m_sets.erase(listId);
}

VListColumns* VListColDb::GetListColumns(int listId) const
{
    auto found = m_sets.find(listId);
    return found == m_sets.end() ? nullptr : found->second;
}

void VListColDb::GetListIds(wxArrayInt& out) const
{
    out.Empty();
    for (const auto& set : m_sets)
        out.Add(set.first);
}

VListColumns* VListColDb::GetPrintColumns(int listId) const
{
    // There is no fallback: when the display list has no set, the ingredient table gets null even
    // if it has a set of its own.
    return GetListColumns(listId == INGREDIENT_LIST_ID ? INGREDIENT_DISPLAY_ID : listId);
}

bool VListColDb::FillPrintColumns(int listId, QPrintColumns& out)
{
    VListColumns* set = VGetColDb()->GetPrintColumns(listId);
    if (!set)
        return false;
    set->AppendPrintColumns(out);
    return true;
}

void VListColumns::AppendPrintColumns(QPrintColumns& out) const
{
    wxString label;
    for (int i = 0; i < GetSize(); ++i)
    {
        label.clear();
        GetLabel(i, label);
        out.Add(GetId(i), GetWidth(i), GetFormat(i), label);
    }
    // The columns are appended but the sort keys are replaced. They are the keys as last derived,
    // so a ReverseSort without a RefreshSortList after it does not show here.
    out.sortIds = GetSortIds();
}

void VListColDb::SetCheckListFields(int typeId, int checkField, int textField)
{
    m_checkFields[typeId] = checkField;
    m_textFields[typeId] = textField;
}

void VListColDb::GetCheckListFields(int typeId, int& checkField, int& textField) const
{
    auto check = m_checkFields.find(typeId);
    auto text = m_textFields.find(typeId);
    checkField = check == m_checkFields.end() ? 0 : check->second;
    textField = text == m_textFields.end() ? 0 : text->second;
}

bool VListColDb::Serialize(QStream& stream, bool withSortIds)
{
    if (!stream.IsWriting())
        return ReadAll(stream, withSortIds);
    // The hash map yields the sets in no fixed order, which does no harm because ReadAll finds
    // each set by its id.
    for (auto& entry : m_sets)
    {
        stream.WriteIntStr(entry.first);
        stream.Write(wxString(wxT("\n")));
        entry.second->Serialize(stream, withSortIds);
    }
    return true;
}

bool VListColDb::ReadAll(QStream& stream, bool withSortIds)
{
    const wxString separators(wxT(", \n\r"));
    int listId = 0;
    // Unlike the lines inside a record, the list id's line is not checked with ReadLineEnd; its
    // line break counts as a separator.
    while (stream.ReadIntStr(listId, separators))
    {
        VListColumns* columns = GetListColumns(listId);
        if (!columns)
        {
            VListColumns unknown;  // a list that no longer exists: read past its record
            unknown.Serialize(stream, withSortIds);
            continue;
        }
        // Sets whose records came before a bad one keep the columns just read.
        if (!columns->Serialize(stream, withSortIds))
        {
            DLog(wxT("VListColDb::Serialize: bad record of list %d"), listId);
            return false;
        }
    }
    return true;
}

wxString VListColDb::GetFilePath()
{
    // The name is appended directly, so the folder path has to end with a separator.
    return QOpts::GetAppDataDir(/*create=*/false) + wxT("Cols.txt");
}

bool VListColDb::ReadFile(const wxString& path)
{
    QStream stream;
    if (!stream.OpenFile(path, QSTREAM_READ, QSTREAM_TEXT))
        return false;
    bool ok = Serialize(stream, /*withSortIds=*/true);
    stream.Close();
    return ok;
}

bool VListColDb::WriteFile(const wxString& path)
{
    // The new file is written beside the old one, which stays whole until the replacement.
    const wxString fresh = path + wxT(".new");
    QStream stream;
    bool written = stream.OpenFile(fresh, QSTREAM_WRITE, QSTREAM_TEXT);
    if (written)
    {
        Serialize(stream, /*withSortIds=*/true);
        // Serialize returns true whenever it writes, so the result of closing the stream decides
        // whether the new file counts as written.
        written = stream.Close();
    }
    return QReplaceWithNewFile(fresh, path, written, wxT("VListColDb::WriteFile"));
}
