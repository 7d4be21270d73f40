// The layout factory: a short-lived builder over one parent window and one record that makes the
// controls of the record's fields and arranges fields, resource texts and command buttons in
// labelled groups, button bars, title bars and grids (a queue of cells placed by EndGrid).
#pragma once

#include "QObject.h"

#include <cstddef>
#include <vector>

class wxString;

class QData;
class VPanel;
class VSizer;
class wxHyperlinkCtrl;
class wxWindow;

// How GetButtonGroup places its buttons: one under the other, or side by side.
enum class VButtonLine
{
    Column,
    Row
};
// How GetButtonGroup draws its buttons: text labels, the command's icon with its label, or
// toggle buttons that stay pressed.
enum class VButtonLook
{
    Text,
    Icon,
    Toggle
};

class VSizerFactory : public QObject
{
public:
    VSizerFactory(wxWindow* parent, QData& record);
    ~VSizerFactory() override;
    VSizerFactory(const VSizerFactory&) = delete;
    VSizerFactory& operator=(const VSizerFactory&) = delete;

    // The controls of one field (QData::AddDlgField) in `window` (null: the parent); field id 0
    // is a blank line in `sizer`. Null for a field without a control.
    VSizer* GetField(int fieldId, int flags, wxWindow* window = nullptr, VSizer* sizer = nullptr);
    // The list of a table field, whose least width is `minWidth` pixels: narrower than its
    // columns, it scrolls sideways itself rather than widen the layout. Null as GetField.
    VSizer* GetNarrowList(int fieldId, int flags, int minWidth);
    VSizer* AddBlankLine(VSizer* sizer);  // one line of space; two cells in a flex grid
    // A title-bar panel showing the field's text (fieldId != 0) or the resource string titleId.
    VPanel* GetTitleBar(int fieldId, int titleId);
    // Command buttons in a box titled by the resource string titleId (0: no title); command
    // id 0 is a separating line.
    VSizer* GetButtonGroup(const std::vector<int>& commandIds, VButtonLine line, int titleId,
                           VButtonLook look);
    VSizer* GetMiniButtonGroup(const std::vector<int>& commandIds, int horizontal,
                               wxWindow* window = nullptr);
    // Groups of fields; `flags`, when given, is indexed like the ids (null: 0 for every field).
    VSizer* GetGroup(const std::vector<int>& fieldIds, const std::vector<int>* flags);
    VSizer* GetHorzGroup(const std::vector<int>& fieldIds, const std::vector<int>* flags);
    // A row of fields that wraps onto further lines where the panel is narrower than the row.
    VSizer* GetWrapGroup(const std::vector<int>& fieldIds, const std::vector<int>* flags);
    // Adds the fields to a row of the caller's, each with its label; returns the row.
    VSizer* FillFieldRow(VSizer* row, const std::vector<int>& fieldIds,
                         const std::vector<int>* flags);
    VSizer* GetSingleLabeled(int fieldId, int titleId, int flags, bool stretch);
    wxHyperlinkCtrl* GetHyperLink(int fieldId, const wchar_t* url);  // not added to a sizer
    VSizer* GetLabeledGroup(int titleId, const std::vector<int>& fieldIds, const int* flags,
                            bool stretch);
    VSizer* GetLabeledHorzGroup(int titleId, const std::vector<int>& fieldIds);  // wraps
    VSizer* GetTextGroup(const std::vector<int>& stringIds, int titleId);
    VSizer* GetGridGroup(const std::vector<int>& fieldIds, int perColumn, int titleId);

    // A vertical box holding a slider bound to three fields of the record: `width` pixels wide
    // and one and a half character heights high.
    VSizer* GetSlider(int id, int width, int valueField, int lowField, int highField);

    // The grid queue: BeginGrid, the cells in order, then EndGrid or EndAlignedGrid. The end
    // calls leave the queue as it is; the next BeginGrid or the destructor empties it.
    void BeginGrid(int countA, int countB, bool aligned);
    void AddFieldToGrid(int fieldId, int flags);
    void AddFieldsToGrid(const std::vector<int>& fieldIds, const std::vector<int>* flags);
    void AddTextToGrid(const std::vector<int>& stringIds);
    void AddButtonsToGrid(const std::vector<int>& commandIds);  // negative: with the icon
    void AddMiniButtonsToGrid(const std::vector<int>& commandIds);
    void AddSizerToGrid(VSizer* sizer);  // owned by the factory until placed
    VSizer* EndGrid(int titleId);
    VSizer* EndAlignedGrid(int titleId);
    void EmptyGridVars();

    static int GetLineHeight() { return s_lineHeight; }

    enum CellKind
    {
        CELL_FIELD = 0,
        CELL_TEXT = 1,
        CELL_BUTTON = 2,
        CELL_SIZER = 3,
        CELL_MINI_BUTTONS = 4
    };

private:
    void AddCell(int id, int kind, int flags, std::vector<int>* buttons, VSizer* sizer);
    // A static box sizer titled with the resource string when titleId >= 1, else a plain box.
    VSizer* NewTitledBox(int titleId, int horizontal);
    void FillFieldGrid(VSizer* grid, wxWindow* window, const std::vector<int>& fieldIds,
                       const std::vector<int>* flags);
    static int FlagAt(const std::vector<int>* flags, std::size_t index);
    // The control part of a queued cell other than a field: text, button, mini-buttons, sizer.
    void PlaceOtherCell(VSizer* grid, wxWindow* window, std::size_t cell);
    void PlaceUnalignedCell(VSizer* grid, wxWindow* window, std::size_t cell);
    void PlaceAlignedCell(VSizer* grid, wxWindow* window, std::size_t cell);
    static void AddEmptyText(VSizer* sizer, wxWindow* window);
    static wxString ResString(int id);

    wxWindow* m_parent;                            // not owned
    QData* m_record;                               // not owned
    std::vector<int> m_cellIds;                    // field, string or command id, or 0
    std::vector<int> m_cellKinds;                  // CellKind
    std::vector<int> m_cellFlags;                  // control flags of a field cell
    std::vector<std::vector<int>*> m_miniButtons;  // owned; kind 4 cells only
    std::vector<VSizer*> m_sizers;                 // owned until placed; kind 3 cells only
    int m_countA = 1;
    int m_countB = 1;
    bool m_aligned = false;

    static int s_lineHeight;  // height of a blank line, set by the first field laid out
};
