// The tabbed notebook of the library: pages named by resource ids, whose captions and icons come
// from the resources, that can be found, hidden and shown again by their tab id, with a callback
// for the page left and the page entered on every page change.
#pragma once

#include <wx/aui/auibook.h>
#include <wx/weakref.h>

#include <unordered_map>

class VNotebook;
class VPanel;

// Called on a page change, first for the page left (activated false), then for the page entered.
typedef void (*VTabChangedFunc)(VNotebook* notebook, wxWindow* page, int index, bool activated);

// The page recorded for each tab id. Not owning: the pages belong to the notebook as the toolkit's
// pages do, and a page destroyed elsewhere reads as none.
typedef std::unordered_map<int, wxWeakRef<wxWindow>> VNotebookTabMap;  // VPanel pages

class VNotebook : public wxAuiNotebook
{
public:
    VNotebook() = default;
    VNotebook(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxAUI_NB_DEFAULT_STYLE);
    ~VNotebook() override = default;

    // Stores the callback; the page-changed event is bound on the first call and consumed here.
    void SetTabChangedFunc(VTabChangedFunc func);
    // Appends the panel as a page captioned by the tab id's short menu name, with its icon; the
    // first page is selected and brings the notebook its images. A panel recorded before under
    // the id is replaced in the record.
    void AddPanel(VPanel* panel, int tabId);
    // Inserts the panel at a 0-based position without selecting it; recorded only when the tab id
    // has no panel yet.
    void InsertPanel(int position, VPanel* panel, int tabId);
    VPanel* FindTab(int tabId) const;  // null when none
    // Removes the tab's page without destroying it (hide) or puts it back at `position`. False
    // when no panel is recorded for the id; hiding a hidden tab or showing a shown one changes
    // nothing and answers true.
    bool HideTab(int tabId, bool hide, int position);
    void OnChangeTab(wxAuiNotebookEvent& event);

private:
    // Reparents the panel and finds its caption and image; false for no panel.
    bool PreparePage(VPanel* panel, int tabId, wxString& caption, int& image);

    VNotebookTabMap m_tabs;
    VTabChangedFunc m_tabChanged = nullptr;
};
