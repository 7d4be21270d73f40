// The field chooser: a modal dialog in which the user picks which fields to show and in which
// order, from the fields still available (searchable by name: the column name, else the label) into
// the chosen list, with buttons to add, remove and reorder. It works on field ids only.
#pragma once

#include <wx/dialog.h>
#include <wx/dynarray.h>
#include <wx/string.h>

class wxListBox;

class VFieldChooser : public wxDialog
{
public:
    enum
    {
        ID_ADD = 4501,
        ID_REMOVE = 4502,
        ID_MOVE_UP = 4503,
        ID_MOVE_DOWN = 4504,
        ID_AVAILABLE = 4505,
        ID_CHOSEN = 4506,
        ID_SEARCH = 4507
    };

    VFieldChooser() = default;  // for two-step creation
    // Copies both lists; chosen ids are not offered again; the offer is sorted by name without
    // regard to case. At most `maximum` fields may be chosen.
    VFieldChooser(wxWindow* parent, const wxArrayInt& available, const wxArrayInt& chosen,
                  int maximum);
    ~VFieldChooser() override = default;

    void InitDialog() override;                       // fills both lists
    wxArrayInt& GetSelections() { return m_chosen; }  // the result after OK, in order
    const wxArrayInt& GetAvailable() const { return m_available; }

    // Command handlers (public so that tests and owners can drive them).
    void DoAdd(wxCommandEvent& event);
    void DoDelete(wxCommandEvent& event);
    void DoMoveUp(wxCommandEvent& event);
    void DoMoveDown(wxCommandEvent& event);
    void OnSearchChanged(wxCommandEvent& event);
    void OnSearchCleared(wxCommandEvent& event);

private:
    void InitSizer();
    void UpdateSearchList();
    void MoveChosen(int by);

    wxArrayInt m_chosen;                   // the chosen ids in display order
    wxArrayInt m_available;                // the ids that can be added, in offer order
    wxListBox* m_availableList = nullptr;  // names of the available ids matching the search
    wxListBox* m_chosenList = nullptr;     // names of the chosen ids, one row per id
    int m_maximum = 0;
    wxString m_searchText;

    wxDECLARE_EVENT_TABLE();
};

// Orders two field ids by their names in the lists (column name, else label) without regard to
// case, for sorting.
int FieldCompareFunc(int* a, int* b);
