// The notebook whose data-panel pages hand the record on to each other at every page change.
#include "VStandardNotebook.h"

#include "VPanel.h"

// Ties the notebook to its own page-changed event, which arrives once the selection has moved, so
// the handler finds both pages by index.
VStandardNotebook::VStandardNotebook(wxWindow* parent, int id, const wxPoint& pos,
                                     const wxSize& size, long style, const wxString& name)
    : wxNotebook(parent, id, pos, size, style, name)
{
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &VStandardNotebook::OnActivateTab, this);
}

void VStandardNotebook::OnActivateTab(wxBookCtrlEvent& event)
{
    event.Skip();
    const int oldIndex = event.GetOldSelection();
    const int newIndex = event.GetSelection();
    // An old selection of -1 means no page was selected before; the cast skips pages that are not
    // a VPanel.
    if (oldIndex >= 0 && size_t(oldIndex) < GetPageCount())
        if (VPanel* left = dynamic_cast<VPanel*>(GetPage(oldIndex)))
            left->UpdateData(true);
    // Runs second, because loading first would show the record without the edits of the page just
    // left.
    if (newIndex >= 0 && size_t(newIndex) < GetPageCount())
        if (VPanel* entered = dynamic_cast<VPanel*>(GetPage(newIndex)))
            entered->UpdateData(false);
}
