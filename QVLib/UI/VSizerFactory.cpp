// The layout factory: fields, groups, button bars, title bars and the grid queue.
#include "VSizerFactory.h"

#include "QData.h"
#include "VButton.h"
#include "VGlobals.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSlider.h"

#include <algorithm>
#include <cstdlib>

#include <wx/control.h>
#include <wx/hyperlink.h>
#include <wx/settings.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

// Turns lists of field, string and command ids into sizers full of controls, which the caller
// places in its own layout. GetField has the record make the controls of one field; the field
// groups loop over their ids and call it, either with a grid that label and control enter directly
// or without one, adding the returned sizer themselves. The grid queue works in two steps:
// BeginGrid and the Add...ToGrid calls only record cells, and EndGrid or EndAlignedGrid then
// creates the controls in that order. The line height is shared by all factories and stays 0 until
// a field has been laid out.
int VSizerFactory::s_lineHeight = 0;

// Both are kept as pointers and used by later calls, so the window and the record must outlive the
// factory.
VSizerFactory::VSizerFactory(wxWindow* parent, QData& record) : m_parent(parent), m_record(&record)
{
}

VSizerFactory::~VSizerFactory()
{
    // A sizer that was queued but not placed by an end call still belongs to the queue and is
    // freed here.
    EmptyGridVars();
}

wxString VSizerFactory::ResString(int id)
{
    wxString text;
    QGetResString(id, text);
    return text;
}

int VSizerFactory::FlagAt(const std::vector<int>* flags, size_t index)
{
    // A missing list, or one shorter than the ids, gives 0: with ids {7, 8, 9} and flags {4},
    // field 7 gets 4 and the other two get 0.
    return flags && index < flags->size() ? (*flags)[index] : 0;
}

// A grid sizer fills its cells in the order of adding, so an empty cell needs a real item; without
// one the following cells would move up a place.
void VSizerFactory::AddEmptyText(VSizer* sizer, wxWindow* window)
{
    sizer->Add(new wxStaticText(window, wxID_ANY, wxEmptyString), 0, false, 1);
}

VSizer* VSizerFactory::GetField(int fieldId, int flags, wxWindow* window, VSizer* sizer)
{
    if (!window)
        window = m_parent;
    if (fieldId == 0)
        return AddBlankLine(sizer);
    VSizer* result = m_record->AddDlgField(*window, fieldId, flags, sizer);
    // The value is static, so the first field with a height fixes the blank line for every
    // factory. A field without a control leaves it at 0 for the next one to set.
    if (s_lineHeight == 0 && result)
        s_lineHeight = result->AsSizer()->GetMinSize().GetHeight();
    return result;
}

// Only the direct children of the field's sizer are searched, and the height of -1 leaves the
// least height to the control.
VSizer* VSizerFactory::GetNarrowList(int fieldId, int flags, int minWidth)
{
    VSizer* field = GetField(fieldId, flags);
    if (!field)
        return nullptr;
    // The list is looked for in its own sizer: while a page is laid out again, the list of the
    // layout it replaces is still among the page's windows under the same id, until the new
    // layout is built.
    for (wxSizerItem* item : field->AsSizer()->GetChildren())
        if (wxWindow* list = item->GetWindow(); list && list->GetId() == fieldId)
            list->SetMinSize(wxSize(minWidth, -1));
    return field;
}

// The gap follows the direction of the sizer: a horizontal box gets width, and so does a
// horizontal wrap row, which the toolkit derives from the box. Without a sizer there is nothing to
// space and null comes back. Before a field has set the line height the gap is 0 pixels.
VSizer* VSizerFactory::AddBlankLine(VSizer* sizer)
{
    if (!sizer)
        return sizer;
    wxSizer* target = sizer->AsSizer();
    wxFlexGridSizer* grid = dynamic_cast<wxFlexGridSizer*>(target);
    wxBoxSizer* box = dynamic_cast<wxBoxSizer*>(target);
    if (grid)
    {
        // A label cell and a control cell, so the grid's columns stay in step.
        target->Add(s_lineHeight, s_lineHeight);
        target->Add(s_lineHeight, s_lineHeight);
    }
    else if (box && box->GetOrientation() == wxHORIZONTAL)
        target->Add(s_lineHeight, 0);
    else
        target->Add(0, s_lineHeight);
    return sizer;
}

VPanel* VSizerFactory::GetTitleBar(int fieldId, int titleId)
{
    wxString title;
    // The field wins over titleId; with fieldId 0 and titleId 0 or less the bar has no text.
    if (fieldId != 0)
        m_record->GetField(fieldId, title, 0);
    else if (titleId > 0)
        title = ResString(titleId);
    VPanel* panel = new VPanel(m_parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    // Escaping doubles the ampersand, so a title such as A & B is shown as written instead of
    // having the sign taken as a mnemonic mark.
    wxStaticText* text = new wxStaticText(panel, wxID_ANY, wxControl::EscapeMnemonics(title),
                                          wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_END);
    text->SetFont(text->GetFont().Larger());
    text->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    text->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    panel->SetTitleWindow(text);
    wxBoxSizer* box = new wxBoxSizer(wxVERTICAL);
    box->Add(text, 0, wxEXPAND | wxALL, 2);  // a vertical box would ignore vertical centring
    box->Add(new wxStaticLine(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL),
             1, wxEXPAND | wxALL, 2);
    // The panel owns the sizer from here on, so the caller has only the panel to place.
    panel->SetSizer(box);
    return panel;
}

// The result may or may not have a static box, so callers ask GetStaticBox for the parent of their
// controls; for the plain box it gives back m_parent.
VSizer* VSizerFactory::NewTitledBox(int titleId, int horizontal)
{
    if (titleId >= 1)
        return VSizer::NewStaticBoxSizer(m_parent, horizontal, ResString(titleId));
    return VSizer::NewBoxSizer(horizontal);
}

VSizer* VSizerFactory::GetButtonGroup(const std::vector<int>& commandIds, VButtonLine line,
                                      int titleId, VButtonLook look)
{
    const bool horizontal = line == VButtonLine::Row;
    VSizer* group = NewTitledBox(titleId, horizontal);
    wxWindow* window = group->GetStaticBox(m_parent);
    for (int id : commandIds)
    {
        if (id == 0)
        {
            group->Add(new wxStaticLine(window, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxLI_HORIZONTAL),
                       0, false, 1);
            continue;
        }
        wxWindow* button = nullptr;
        if (look == VButtonLook::Toggle)
        {
            wxString label;
            // The toggle button is a plain toolkit control and gets its label here from the
            // command's menu name, while VButton is handed only the command id.
            QGetResMenuName(id, label);
            button = new wxToggleButton(window, id, label);
        }
        else
            button = new VButton(window, id, look == VButtonLook::Icon, /*iconOnly=*/false);
        // A column of buttons shares its height and width; a row keeps each button's own size.
        if (horizontal)
            group->Add(button, 0, false, 1);
        else
            group->Add(button, 1, true, 1);
    }
    return group;
}

VSizer* VSizerFactory::GetMiniButtonGroup(const std::vector<int>& commandIds, int horizontal,
                                          wxWindow* window)
{
    if (!window)
        window = m_parent;
    VSizer* group = VSizer::NewBoxSizer(horizontal);
    for (int id : commandIds)
    {
        // The separator runs across the direction of the group, a vertical line in a row and a
        // horizontal one in a column, and is added with expand so that it stretches over the
        // group's breadth.
        if (id == 0)
            group->Add(new wxStaticLine(window, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        horizontal ? wxLI_VERTICAL : wxLI_HORIZONTAL),
                       0, true, 1);
        else
            group->Add(new VButton(window, id, true, true), 0, false, 0);
    }
    return group;
}

// The result of GetField is dropped because label and control enter the grid directly; adding it
// again would place them twice.
void VSizerFactory::FillFieldGrid(VSizer* grid, wxWindow* window, const std::vector<int>& fieldIds,
                                  const std::vector<int>* flags)
{
    for (size_t i = 0; i < fieldIds.size(); ++i)
        GetField(fieldIds[i], FlagAt(flags, i), window, grid);
}

VSizer* VSizerFactory::GetGroup(const std::vector<int>& fieldIds, const std::vector<int>* flags)
{
    VSizer* grid = VSizer::NewFlexGridSizer(2);
    FillFieldGrid(grid, m_parent, fieldIds, flags);
    return grid;
}

// GetField gets no sizer here, so each field comes back as one item and its label and control stay
// together where a wrap row breaks.
VSizer* VSizerFactory::FillFieldRow(VSizer* row, const std::vector<int>& fieldIds,
                                    const std::vector<int>* flags)
{
    for (size_t i = 0; i < fieldIds.size(); ++i)
        row->Add(GetField(fieldIds[i], FlagAt(flags, i)), 0, false, 1);
    return row;
}

VSizer* VSizerFactory::GetHorzGroup(const std::vector<int>& fieldIds, const std::vector<int>* flags)
{
    return FillFieldRow(VSizer::NewBoxSizer(1), fieldIds, flags);
}

VSizer* VSizerFactory::GetWrapGroup(const std::vector<int>& fieldIds, const std::vector<int>* flags)
{
    return FillFieldRow(VSizer::NewWrapSizer(1), fieldIds, flags);
}

VSizer* VSizerFactory::GetSingleLabeled(int fieldId, int titleId, int flags, bool stretch)
{
    VSizer* box = VSizer::NewStaticBoxSizer(m_parent, 0, ResString(titleId));
    // The control is made as a child of the static box. With stretch it takes the spare height and
    // the full width of the vertical box; otherwise it keeps its own size.
    box->Add(GetField(fieldId, flags, box->GetStaticBox(m_parent)), stretch ? 1 : 0, stretch, 1);
    return box;
}

wxHyperlinkCtrl* VSizerFactory::GetHyperLink(int fieldId, const wchar_t* url)
{
    wxString label;
    wxString target;
    if (url)
    {
        QGetResLabel(fieldId, label);
        target = url;
    }
    else
    {
        // Only the label is escaped: a field holding a&b gives the label a&&b but the target a&b,
        // so the link opens the text as stored.
        m_record->GetField(fieldId, target, 0);
        label = wxControl::EscapeMnemonics(target);  // the address as typed, its "&" too
    }
    return new wxHyperlinkCtrl(m_parent, fieldId, label, target, wxDefaultPosition, wxDefaultSize,
                               wxHL_ALIGN_LEFT | wxNO_BORDER | wxHL_CONTEXTMENU);
}

// `flags` is a plain array without a length, so unlike the lists read through FlagAt it must hold
// an entry for every id.
VSizer* VSizerFactory::GetLabeledGroup(int titleId, const std::vector<int>& fieldIds,
                                       const int* flags, bool stretch)
{
    VSizer* box = VSizer::NewStaticBoxSizer(m_parent, 0, ResString(titleId));
    VSizer* grid = VSizer::NewFlexGridSizer(2);
    wxWindow* window = box->GetStaticBox(m_parent);
    for (size_t i = 0; i < fieldIds.size(); ++i)
        GetField(fieldIds[i], flags ? flags[i] : 0, window, grid);
    box->Add(grid, stretch ? 1 : 0, stretch, 1);
    return box;
}

VSizer* VSizerFactory::GetLabeledHorzGroup(int titleId, const std::vector<int>& fieldIds)
{
    // The fields side by side, on as many lines as the panel's width needs.
    VSizer* box = VSizer::NewStaticBoxSizer(m_parent, 0, ResString(titleId));
    VSizer* row = VSizer::NewWrapSizer(1);
    wxWindow* window = box->GetStaticBox(m_parent);
    for (int id : fieldIds)
        row->Add(GetField(id, 0, window), 0, false, 1);
    // Expand gives the row the full width of the box, which the wrap sizer needs to decide where
    // its lines break.
    box->Add(row, 0, true, 0);
    return box;
}

VSizer* VSizerFactory::GetTextGroup(const std::vector<int>& stringIds, int titleId)
{
    VSizer* group = NewTitledBox(titleId, 0);
    wxWindow* window = group->GetStaticBox(m_parent);
    // The string id is also the window id, so a text can be found later by the id of its resource.
    for (int id : stringIds)
        group->Add(new wxStaticText(window, id, ResString(id)), 0, false, 1);
    return group;
}

// Cuts the ids into columns: seven fields with perColumn 3 give three grids side by side, holding
// fields 0 to 2, 3 to 5 and 6. Being separate grids, they do not share column widths.
VSizer* VSizerFactory::GetGridGroup(const std::vector<int>& fieldIds, int perColumn, int titleId)
{
    VSizer* box = VSizer::NewStaticBoxSizer(m_parent, 0, ResString(titleId));
    VSizer* row = VSizer::NewBoxSizer(1);
    wxWindow* window = box->GetStaticBox(m_parent);
    // With a step of 0 the loop below would never move on from its first column.
    if (perColumn < 1)
        perColumn = 1;
    for (size_t start = 0; start < fieldIds.size(); start += size_t(perColumn))
    {
        VSizer* grid = VSizer::NewFlexGridSizer(2);
        size_t end = std::min(fieldIds.size(), start + size_t(perColumn));
        for (size_t i = start; i < end; ++i)
            GetField(fieldIds[i], 0, window, grid);
        row->Add(grid, 0, false, 1);
    }
    box->Add(row, 0, false, 1);
    return box;
}

VSizer* VSizerFactory::GetSlider(int id, int width, int valueField, int lowField, int highField)
{
    VSizer* box = VSizer::NewBoxSizer(0);
    // Multiplying before the integer division keeps the half: a character height of 15 gives 45 /
    // 2 = 22 pixels.
    VSlider* slider = new VSlider(m_parent, id, wxDefaultPosition,
                                  wxSize(width, G_CharSize.GetHeight() * 3 / 2), wxBORDER_NONE);
    slider->SetSliderData(*m_record, valueField, lowField, highField);
    box->Add(slider, 0, false, 1);
    return box;
}

void VSizerFactory::BeginGrid(int countA, int countB, bool aligned)
{
    // Must come before the assignments, since it also resets the counts and the aligned flag.
    EmptyGridVars();
    m_countA = countA;
    m_countB = countB;
    m_aligned = aligned;
}

// The five lists run in parallel, one index describing one cell in all of them, so they grow only
// here and are cleared together. `buttons` and `sizer` belong to the queue from this call on.
void VSizerFactory::AddCell(int id, int kind, int flags, std::vector<int>* buttons, VSizer* sizer)
{
    m_cellIds.push_back(id);
    m_cellKinds.push_back(kind);
    m_cellFlags.push_back(flags);
    m_miniButtons.push_back(buttons);
    m_sizers.push_back(sizer);
}

void VSizerFactory::AddFieldToGrid(int fieldId, int flags)
{
    AddCell(fieldId, CELL_FIELD, flags, nullptr, nullptr);
}

void VSizerFactory::AddFieldsToGrid(const std::vector<int>& fieldIds, const std::vector<int>* flags)
{
    for (size_t i = 0; i < fieldIds.size(); ++i)
        AddFieldToGrid(fieldIds[i], FlagAt(flags, i));
}

void VSizerFactory::AddTextToGrid(const std::vector<int>& stringIds)
{
    for (int id : stringIds)
        AddCell(id, CELL_TEXT, 0, nullptr, nullptr);
}

void VSizerFactory::AddButtonsToGrid(const std::vector<int>& commandIds)
{
    for (int id : commandIds)
        AddCell(id, CELL_BUTTON, 0, nullptr, nullptr);
}

void VSizerFactory::AddMiniButtonsToGrid(const std::vector<int>& commandIds)
{
    // The ids are copied, so the caller's list may be gone by the time the end call makes the
    // buttons.
    AddCell(0, CELL_MINI_BUTTONS, 0, new std::vector<int>(commandIds), nullptr);
}

// The caller must not delete the sizer afterwards or queue it twice, since EmptyGridVars deletes
// each one still held.
void VSizerFactory::AddSizerToGrid(VSizer* sizer)
{
    AddCell(0, CELL_SIZER, 0, nullptr, sizer);
}

VSizer* VSizerFactory::EndGrid(int titleId)
{
    if (m_aligned)
        return EndAlignedGrid(titleId);
    VSizer* outer = nullptr;
    VSizer* grid = nullptr;
    // The counts are read differently by title: with A = 3 and B = 2 a titled grid has 2 columns,
    // an untitled one 3 columns and 2 rows.
    if (titleId >= 1)
    {
        outer = VSizer::NewStaticBoxSizer(m_parent, 0, ResString(titleId));
        grid = VSizer::NewFlexGridSizer(m_countB);
        outer->Add(grid, 0, false, 1);
    }
    else
    {
        // An untitled grid reads count A as its columns (count B rows) when A is at least 1.
        grid = m_countA < 1 ? VSizer::NewFlexGridSizer(m_countB)
                            : VSizer::NewFlexGridSizer(m_countB, m_countA);
        outer = grid;
    }
    wxWindow* window = outer->GetStaticBox(m_parent);
    for (size_t cell = 0; cell < m_cellIds.size(); ++cell)
        PlaceUnalignedCell(grid, window, cell);
    return outer;
}

// Both callers deal with field cells themselves, so the switch has no case for them.
void VSizerFactory::PlaceOtherCell(VSizer* grid, wxWindow* window, size_t cell)
{
    int id = m_cellIds[cell];
    switch (m_cellKinds[cell])
    {
    case CELL_TEXT:
        if (id == 0)
            AddEmptyText(grid, window);
        else
            grid->Add(new wxStaticText(window, id, ResString(id)), 0, false, 1);
        break;
    case CELL_BUTTON:
        // The sign only selects the icon: -120 makes a button for command 120 with its icon, 120
        // one without.
        grid->Add(new VButton(window, std::abs(id), id < 0, false), 0, false, 1);
        break;
    case CELL_MINI_BUTTONS:
        if (m_miniButtons[cell])
            grid->Add(GetMiniButtonGroup(*m_miniButtons[cell], 1, window), 0, false, 1);
        else
            AddEmptyText(grid, window);
        break;
    case CELL_SIZER:
        // A slot that was already placed is null, so ending the same queue again does not put one
        // sizer into two layouts.
        if (m_sizers[cell])
        {
            grid->Add(m_sizers[cell], 0, false, 1);
            m_sizers[cell] = nullptr;  // the grid owns it now
        }
        break;
    }
}

// A field takes a single grid cell here, its label and control together, because GetField is not
// given the grid.
void VSizerFactory::PlaceUnalignedCell(VSizer* grid, wxWindow* window, size_t cell)
{
    int id = m_cellIds[cell];
    if (m_cellKinds[cell] != CELL_FIELD)
        PlaceOtherCell(grid, window, cell);
    else if (id == 0)
        AddEmptyText(grid, window);
    else
        grid->Add(GetField(id, m_cellFlags[cell], window), 0, false, 1);
}

VSizer* VSizerFactory::EndAlignedGrid(int titleId)
{
    VSizer* box =
        VSizer::NewStaticBoxSizer(m_parent, 1, titleId >= 1 ? ResString(titleId) : wxString());
    // Without a title the controls become children of m_parent, siblings of the unlabelled box
    // around them.
    wxWindow* window = titleId >= 1 ? box->GetStaticBox(m_parent) : m_parent;
    // Each queued cell is a label column and a control column, so B = 2 makes 4 grid columns; the
    // grid keeps at least 2 even when B is 0.
    VSizer* grid = VSizer::NewFlexGridSizer(2 * std::max(m_countB, 1));
    // Cells past A times B are not placed: with A = 3 and B = 2 a seventh cell is left out, and if
    // it is a sizer the queue still owns and later deletes it.
    size_t limit = size_t(std::max(m_countA, 0)) * size_t(std::max(m_countB, 0));
    for (size_t cell = 0; cell < m_cellIds.size() && cell < limit; ++cell)
        PlaceAlignedCell(grid, window, cell);
    box->Add(grid, 0, false, 1);
    return box;
}

// Text and button cells are paired with an empty text so that they fill two grid columns as a
// field does; otherwise later labels would land in control columns.
void VSizerFactory::PlaceAlignedCell(VSizer* grid, wxWindow* window, size_t cell)
{
    int id = m_cellIds[cell];
    switch (m_cellKinds[cell])
    {
    case CELL_FIELD:
        if (id != 0)
        {
            GetField(id, m_cellFlags[cell], window, grid);  // label cell and control cell
            return;
        }
        AddEmptyText(grid, window);
        AddEmptyText(grid, window);
        break;
    case CELL_TEXT:
    case CELL_SIZER:  // no layout places one here: it takes the control column
        AddEmptyText(grid, window);
        PlaceOtherCell(grid, window, cell);
        break;
    default:  // buttons fill the label column
        PlaceOtherCell(grid, window, cell);
        AddEmptyText(grid, window);
        break;
    }
}

void VSizerFactory::EmptyGridVars()
{
    // Placed sizers have left a null in their slot, and deleting null does nothing, so they stay
    // with their grid.
    for (VSizer* sizer : m_sizers)
        delete sizer;
    for (std::vector<int>* list : m_miniButtons)
        delete list;
    m_cellIds.clear();
    m_cellKinds.clear();
    m_cellFlags.clear();
    m_miniButtons.clear();
    m_sizers.clear();
    // The counts drop to 0, not to the 1 of a new factory, so an aligned grid ended before the
    // next BeginGrid has a limit of 0 cells.
    m_countA = 0;
    m_countB = 0;
    m_aligned = false;
}
