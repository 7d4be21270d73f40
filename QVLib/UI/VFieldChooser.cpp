// The field chooser dialog: its layout, the search over the available fields, and the commands
// that add, remove and reorder the chosen fields.
#include "VFieldChooser.h"

#include "VButton.h"
#include "VGlobals.h"
#include "VListColumns.h"
#include "VMessageBox.h"
#include "VPanel.h"

#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>

namespace
{
// A field's name in the lists: its column name, else its label, as many fields that can be chosen
// (a recipe's custom fields among them) never head a column and have no column name.
wxString ShownName(int fieldId)
{
    wxString name = VListColumns::GetColName(fieldId);
    if (name.empty())
        QGetResLabel(fieldId, name);
    return name;
}
}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(VFieldChooser, wxDialog)
    EVT_BUTTON(VFieldChooser::ID_ADD, VFieldChooser::DoAdd)
    EVT_BUTTON(VFieldChooser::ID_REMOVE, VFieldChooser::DoDelete)
    EVT_BUTTON(VFieldChooser::ID_MOVE_UP, VFieldChooser::DoMoveUp)
    EVT_BUTTON(VFieldChooser::ID_MOVE_DOWN, VFieldChooser::DoMoveDown)
    EVT_SEARCH(VFieldChooser::ID_SEARCH, VFieldChooser::OnSearchChanged)
    EVT_TEXT(VFieldChooser::ID_SEARCH, VFieldChooser::OnSearchChanged)
    EVT_SEARCH_CANCEL(VFieldChooser::ID_SEARCH, VFieldChooser::OnSearchCleared)
wxEND_EVENT_TABLE()
    // clang-format on

    int FieldCompareFunc(int* a, int* b)
{
    // Two fields with the same shown name compare as equal, so their order among themselves is not
    // fixed.
    return ShownName(*a).CmpNoCase(ShownName(*b));
}

VFieldChooser::VFieldChooser(wxWindow* parent, const wxArrayInt& available,
                             const wxArrayInt& chosen, int maximum)
    : wxDialog(parent, wxID_ANY, QTrans(wxT("Choose Fields")), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      m_chosen(chosen), m_available(available), m_maximum(maximum)
{
    // Available 5, 3, 9 with 3 chosen leaves 5, 9 on offer. A chosen id that was never available
    // simply stays chosen.
    for (int id : m_chosen)
    {
        int at = m_available.Index(id);
        if (at != wxNOT_FOUND)
            m_available.RemoveAt(size_t(at));
    }
    m_available.Sort(FieldCompareFunc);
    // Creates the controls with empty lists; the names arrive in InitDialog.
    InitSizer();
}

void VFieldChooser::InitSizer()
{
    const int cx = G_CharSize.GetWidth();
    const int cy = G_CharSize.GetHeight();
    const int flags = wxEXPAND | wxALL;
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, QTrans(wxT("Available Fields"))), 0, flags, 2);
    left->Add(
        new wxSearchCtrl(this, ID_SEARCH, wxEmptyString, wxDefaultPosition, wxSize(25 * cx, -1)), 0,
        flags, 2);
    m_availableList = new wxListBox(this, ID_AVAILABLE, wxDefaultPosition, wxSize(25 * cx, 22 * cy),
                                    0, nullptr, wxLB_SINGLE);
    left->Add(m_availableList, 1, flags, 2);

    wxBoxSizer* middle = new wxBoxSizer(wxVERTICAL);
    middle->AddSpacer(30);
    const struct
    {
        int id;
        const wchar_t* label;
    } buttons[] = {{ID_ADD, wxT("Add -->")},
                   {ID_REMOVE, wxT("<-- Remove")},
                   {ID_MOVE_UP, wxT("Move Up")},
                   {ID_MOVE_DOWN, wxT("Move Down")}};
    for (const auto& button : buttons)
        middle->Add(new VButton(this, button.id, QTrans(button.label), wxDefaultPosition,
                                wxDefaultSize, wxBU_LEFT),
                    0, flags, 2);

    wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, wxID_ANY, QTrans(wxT("Displayed Columns (in order)"))), 0,
               flags, 2);
    m_chosenList = new wxListBox(this, ID_CHOSEN, wxDefaultPosition, wxSize(25 * cx, 23 * cy), 0,
                                 nullptr, wxLB_SINGLE);
    right->Add(m_chosenList, 1, flags, 2);

    wxBoxSizer* columns = new wxBoxSizer(wxHORIZONTAL);
    // The two list columns share any spare width equally, while the buttons keep their own.
    columns->Add(left, 1, flags, 2);
    columns->Add(middle, 0, flags, 2);
    columns->Add(right, 1, flags, 2);
    wxBoxSizer* main = new wxBoxSizer(wxVERTICAL);
    main->Add(columns, 1, flags, 2);
    main->Add(VPanel::CreateDlgButtons(this, wxOK | wxCANCEL, /*withLine=*/true), 0, flags, 2);
    // The dialog takes over this sizer and, through it, the nested ones, so nothing here is
    // deleted by hand.
    SetSizerAndFit(main);
}

// Does not call the base class, so the toolkit's init-dialog event is not sent from here.
void VFieldChooser::InitDialog()
{
    m_availableList->Clear();
    // Rows are appended in the order of the ids, because DoAdd and DoDelete use a row number as an
    // index into these arrays.
    for (int id : m_available)
        m_availableList->Append(ShownName(id));
    m_chosenList->Clear();
    for (int id : m_chosen)
        m_chosenList->Append(ShownName(id));
}

// Rebuilds the offered names from the ids. While a search is set, row numbers no longer match
// positions in m_available.
void VFieldChooser::UpdateSearchList()
{
    m_availableList->Clear();
    const wxString search = m_searchText.Lower();
    for (int id : m_available)
    {
        wxString name = ShownName(id);
        // Matches anywhere in the name: "alt" finds "Malt".
        if (search.empty() || name.Lower().Find(search) != wxNOT_FOUND)
            m_availableList->Append(name);
    }
    // The first match is selected at once, so Add works straight after a search.
    if (m_availableList->GetCount() > 0)
        m_availableList->SetSelection(0);
}

void VFieldChooser::OnSearchChanged(wxCommandEvent& event)
{
    // Typing and the search command both arrive here, possibly with the same text; rebuilding
    // again would throw the user's selection back to the first row.
    if (event.GetString() == m_searchText)
        return;
    m_searchText = event.GetString();
    UpdateSearchList();
}

void VFieldChooser::OnSearchCleared(wxCommandEvent& event)
{
    // Emptied before the rebuild so that the full offer returns; a text event that then reports an
    // empty box finds nothing changed.
    m_searchText.clear();
    UpdateSearchList();
}

void VFieldChooser::DoAdd(wxCommandEvent& event)
{
    // Tested before the selection, so a full list is reported even when no row is selected. With a
    // maximum of 3, the fourth field is refused.
    if (int(m_chosen.GetCount()) >= m_maximum)
    {
        VMessageBox(wxString::Format(QTrans(wxT("Can't add more than %d fields")), m_maximum),
                    QTrans(wxT("Limited Number of Fields")), wxOK, this);
        return;
    }
    const int row = m_availableList->GetSelection();
    if (row == wxNOT_FOUND)
        return;
    // A search shows a subset: the row's name finds the id; otherwise rows and ids line up.
    int index = row;
    if (!m_searchText.empty())
    {
        const wxString name = m_availableList->GetString(unsigned(row));
        // Serves both as the loop's signal to go on and as the result when no name matches.
        index = wxNOT_FOUND;
        for (size_t i = 0; i < m_available.GetCount() && index == wxNOT_FOUND; ++i)
            if (ShownName(m_available[i]) == name)
                index = int(i);
        if (index == wxNOT_FOUND)
            return;
    }
    // The id and the chosen row are read before anything is removed; from here on, each array and
    // its list box must change together.
    const int id = m_available[size_t(index)];
    const int chosenRow = m_chosenList->GetSelection();
    m_available.RemoveAt(size_t(index));
    m_availableList->Delete(unsigned(row));
    // Selects the row above the removed one, or the new first row: after row 4 goes, row 3 is
    // selected.
    if (m_availableList->GetCount() > 0)
        m_availableList->SetSelection(row > 0 ? row - 1 : 0);
    // With no chosen row selected the field goes to the end and becomes the selection, so the next
    // one added follows it.
    if (chosenRow == wxNOT_FOUND)
    {
        m_chosen.Add(id);
        m_chosenList->Append(ShownName(id));
        m_chosenList->SetSelection(int(m_chosenList->GetCount()) - 1);
        return;
    }
    // Goes in below the selected row and takes the selection: with row 1 selected, the new field
    // becomes row 2 and the next one row 3. Repeated adds thus keep their order.
    m_chosen.Insert(id, size_t(chosenRow + 1));
    m_chosenList->Insert(ShownName(id), unsigned(chosenRow + 1));
    m_chosenList->SetSelection(chosenRow + 1);
}

// Gives the selected field back to the offer, where it can be added again.
void VFieldChooser::DoDelete(wxCommandEvent& event)
{
    const int row = m_chosenList->GetSelection();
    if (row == wxNOT_FOUND)
        return;
    const int id = m_chosen[size_t(row)];
    m_chosen.RemoveAt(size_t(row));
    m_chosenList->Delete(unsigned(row));
    m_available.Add(id);  // at the end, not in sorted place
    m_availableList->Append(ShownName(id));
    const int count = int(m_chosenList->GetCount());
    // The row that moved up takes the selection, or the new last row: of three rows, removing row
    // 1 selects 1, removing row 2 also selects 1.
    if (count > 0)
        m_chosenList->SetSelection(row < count ? row : count - 1);
    // Applies the search to the returned field too, so that its name is not shown when it does not
    // match.
    UpdateSearchList();
}

// Swaps the selected field with its neighbour, in the ids as well as in the rows, since
// GetSelections gives the order of the ids.
void VFieldChooser::MoveChosen(int by)
{
    const int row = m_chosenList->GetSelection();
    const int to = row + by;
    // A missing selection needs its own test: wxNOT_FOUND is -1, and moving down from it would
    // give row 0, which is in range.
    if (row == wxNOT_FOUND || to < 0 || to >= int(m_chosen.GetCount()))
        return;
    const int id = m_chosen[size_t(row)];
    m_chosen[size_t(row)] = m_chosen[size_t(to)];
    m_chosen[size_t(to)] = id;
    const wxString name = m_chosenList->GetString(unsigned(row));
    m_chosenList->SetString(unsigned(row), m_chosenList->GetString(unsigned(to)));
    m_chosenList->SetString(unsigned(to), name);
    // The selection follows the field, so pressing the button again moves the same one further.
    m_chosenList->SetSelection(to);
}

void VFieldChooser::DoMoveUp(wxCommandEvent& event)
{
    MoveChosen(-1);
}

void VFieldChooser::DoMoveDown(wxCommandEvent& event)
{
    MoveChosen(+1);
}
