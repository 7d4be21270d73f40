// Column sets of lists: which fields a list shows, in which order, how wide and how it sorts; the
// one registry of the sets by list id; and the file "Cols.txt" in the data folder that keeps the
// user's layouts between runs.
#pragma once

#include "QObject.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include <unordered_map>

class QPrintColumns;
class QSchema;
class QStream;
class wxListCtrl;
class wxWindow;

class VListColumns : public QObject
{
public:
    VListColumns() = default;
    ~VListColumns() override = default;

    // Appends a column of `fieldId`, `widthChars` characters wide (kept in pixels of the current
    // character cell), sorting by `sortId` (0: the field itself; negative: descending) and headed
    // by `label` (null or empty: the header comes from the resources). Rebuilds the sort list.
    void Add(int fieldId, int widthChars, int sortId, const wchar_t* label);
    // The first column showing `fieldId` shows `replacement` instead, keeping its sort id, width
    // and label; false when no column shows `fieldId`.
    bool Replace(int fieldId, int replacement);
    int Find(int fieldId) const;  // index of the first column showing the field, -1 when none

    // Per-column values; the caller keeps the index within 0 .. GetSize() - 1.
    int GetSize() const { return int(m_fieldIds.GetCount()); }
    int GetId(int index) const { return m_fieldIds[index]; }
    int GetWidth(int index) const { return m_widths[index]; }  // pixels
    int GetFormat(int index) const { return m_formats[index]; }
    int GetSortId(int index) const { return m_sortIds[index]; }
    void SetWidth(int index, int pixels);  // ignored for a bad index or a width <= 0
    // The header text of a column: its label, the resource column name, "Mod Date" or "Status"
    // for those system fields, the schema's unit label or field name, else empty. A bad index
    // asserts and leaves `out` alone.
    void GetLabel(int index, wxString& out) const;
    // Replaces every column of the control by the set's columns, headers and widths.
    void SetColumns(wxListCtrl* list) const;

    // Sort state. The sort column (a public member callers set directly before RefreshSortList)
    // names field F; a column "matches" when the magnitude of its sort id is F.
    // The keys handed to the table sort: the matching column's signed sort id (F when none
    // matches), then the sort ids of the other columns in column order.
    const wxArrayInt& GetSortIds() const { return m_sortList; }
    void RefreshSortList();
    void ReverseSort();         // negates the matching sort id; the caller refreshes the list
    bool IsSortNormal() const;  // ascending, or nothing to reverse

    // Field ids in column order and widths in characters (at least 1); `ids` is emptied first.
    void GetCurFields(wxArrayInt& ids, wxArrayInt& widthsChars) const;
    // Rebuilds the set from `ids`: each keeps its former width in characters from `oldIds` /
    // `oldWidthsChars`, new ones get 16 characters for a text field of `schema`, else 10. Sort ids
    // become the field ids, labels empty, the sort column 0.
    void SetCurFields(const wxArrayInt& ids, QSchema& schema, const wxArrayInt& oldIds,
                      const wxArrayInt& oldWidthsChars);
    void Empty();  // no columns, sort column 0; the schema stays
    // Appends the columns as the table writers print them, and sets their sort keys.
    void AppendPrintColumns(QPrintColumns& out) const;

    // Writes the set to a writing stream, or reads one record of it from a reading stream. A read
    // replaces the columns only when the whole record parsed; false leaves the set unchanged.
    bool Serialize(QStream& stream, bool withSortIds);

    QSchema* GetSchema() const { return m_schema; }
    // The column name of the installed resource store; empty when it has none or no store is
    // installed (headers then fall back to the field names).
    static wxString GetColName(int fieldId);

    // The column editor: the field chooser over the record type's user fields not shown yet and
    // the columns shown now, at most 60. True after OK, with the set rebuilt from the choice
    // (never left without a column); false after Cancel, the set unchanged.
    bool DoEditDialog(wxWindow* parent, QSchema& schema, int unused);

    int m_sortCol = 0;  // index of the column the list sorts by

private:
    bool Read(QStream& stream, bool withSortIds);
    void Write(QStream& stream, bool withSortIds) const;
    void TakeColumns(VListColumns& from);
    int FirstMatch() const;  // index of the first column matching the sort column, -1 when none
    static bool ReadLineEnd(QStream& stream);
    static int CharWidth();  // pixels of one character, at least 1

    wxArrayInt m_fieldIds;
    wxArrayInt m_sortIds;   // signed: negative sorts descending
    wxArrayInt m_sortList;  // derived by RefreshSortList
    wxArrayInt m_widths;    // pixels
    wxArrayInt m_formats;   // the toolkit's column alignment; always left
    wxArrayString m_labels;
    QSchema* m_schema = nullptr;  // not owned; set by SetCurFields
};

typedef std::unordered_map<int, VListColumns*> QColMap;

// The registry of column sets by list id. There is one, reached through VGetColDb(); the sets are
// static objects of their modules and are not owned here.
class VListColDb
{
public:
    static constexpr int INGREDIENT_LIST_ID = 7405;  // the recipe's ingredient table
    static constexpr int INGREDIENT_DISPLAY_ID = 8518;

    void AddListColumns(int listId, VListColumns* columns);  // replaces an earlier set; null: none
    VListColumns* GetListColumns(int listId) const;          // null when none
    void GetListIds(wxArrayInt& out) const;                  // every list with a set, any order
    // The set that prints, exports or templates a list: the ingredient table takes the set of
    // the ingredient display list, every other list its own.
    VListColumns* GetPrintColumns(int listId) const;
    // The table writers' view of GetPrintColumns for the registry of VGetColDb(): field, width,
    // alignment and header text of each column, and the sort list. False when no set is
    // registered. The module list makes it the lookup of QPrintColumns::Find.
    static bool FillPrintColumns(int listId, QPrintColumns& out);

    // Check-list fields of a record type: the int field holding the check mark and the field
    // whose text labels an item; both 0 when nothing is registered.
    void SetCheckListFields(int typeId, int checkField, int textField);
    void GetCheckListFields(int typeId, int& checkField, int& textField) const;

    // Writes every set (list id line, then its record), or reads records over the registered
    // sets until the input ends. Ids without a set are skipped; the first record of a registered
    // set that does not parse stops the read with false, leaving that set and later ones as they
    // were. The caller opens and closes the stream (8-bit text).
    bool Serialize(QStream& stream, bool withSortIds);
    // The file itself. Reading: false when it cannot be opened or does not parse. Writing goes
    // to a new file that then replaces the old one, so a crash or a full disk never leaves a cut
    // file behind; false when it could not be written or moved.
    bool ReadFile(const wxString& path);
    bool WriteFile(const wxString& path);
    static wxString GetFilePath();  // "Cols.txt" in the data folder

private:
    bool ReadAll(QStream& stream, bool withSortIds);

    QColMap m_sets;
    std::unordered_map<int, int> m_checkFields;  // record type -> check field
    std::unordered_map<int, int> m_textFields;   // record type -> text field
};

VListColDb* VGetColDb();
