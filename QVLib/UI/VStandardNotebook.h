// The toolkit's plain notebook for pages that edit one record together: on every page change the
// page left stores its controls into the record and the page entered shows the record again, so
// each page shows what the others changed.
#pragma once

#include <wx/notebook.h>

class VStandardNotebook : public wxNotebook
{
public:
    VStandardNotebook(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0,
                      const wxString& name = wxNotebookNameStr);
    ~VStandardNotebook() override = default;

    // The page at the old selection (when there is one) saves its controls, then the page at the
    // new selection shows the record. Pages that are no data panels are left alone.
    void OnActivateTab(wxBookCtrlEvent& event);
};
