// The search box above a list: what is typed narrows the attached list to the records in which
// any shown column holds the text, ignoring case. Its colours tell whether a search is active;
// the cancel button and Escape clear it; the arrow keys move the list's selection.
#pragma once

#include "VListCtrl.h"

#include <wx/srchctrl.h>
#include <wx/weakref.h>

class QData;
class QFilter;

class VSearchCtrl : public wxSearchCtrl
{
public:
    VSearchCtrl(wxWindow* parent, int id, const wxString& value = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0, const wxValidator& validator = wxDefaultValidator,
                const wxString& name = wxSearchCtrlNameStr);
    // Takes the search filter out of a list that outlives the box.
    ~VSearchCtrl() override;

    // Attaches the box to `list`: its filter goes in front of the list's chain (the list owns it)
    // and, when the box holds text, the rows are filtered again; an empty box passes every
    // record, so the rows the list holds stand. Called once, right after the list is made.
    void SetupSearchFilter(VListCtrl* list);
    // The filter's predicate: true when the box is empty or unattached, or when the display text
    // of any column of the list holds the box's text, ignoring case. `box` is the VSearchCtrl.
    // The text is the one of the box's last change event (typed, SetValue or cleared).
    static bool SearchListFilter(QData& record, void* box);

    void DoCancelButton(wxCommandEvent& event);
    // Filters the list again when the text changed other than in case: only the rows it kept when
    // the new text holds the former one, else its whole kept order (VListCtrl::UpdateFilteredList);
    // then selects its first row, unless the rows stayed the same with the first selected alone.
    void DoValueChanged(wxCommandEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void UpdateColor();  // highlight colours while a search is active

private:
    VListCtrl* FindList() const;  // the attached list, else the window of its id; may be null
    void ClearSearch();
    void MoveSelection(int step);

    int m_listId = 0;
    wxString m_sought;            // the text sought, lower-cased; empty: every record passes
    QFilter* m_filter = nullptr;  // owned by the list once pushed
    wxWeakRef<VListCtrl> m_list;  // null until attached, and again once the list is gone
    bool m_highlighted = false;   // the box shows the colours of an active search
};
