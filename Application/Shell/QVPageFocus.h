// Where the keyboard acts in the pages of the main window's notebook: each page keeps the window
// that had the focus when the brewer left it, and a page brought to the front (chosen again, or
// in front after a tab closed) gives the focus back to that window, or to its list.
#pragma once

#include <wx/window.h>

#include <wx/weakref.h>  // after the window's header, which brings what its checks use

#include <utility>
#include <vector>

class wxAuiNotebook;

class QVPageFocus
{
public:
    explicit QVPageFocus(wxAuiNotebook* notebook) : m_notebook(notebook) {}  // not null or owned

    // The focus moved: the window that has it is kept for the page that holds it. A page change
    // under way moves it on its own (to the first window of the page shown): that is not kept.
    void OnChildFocus();
    void OnPageChanging() { m_changing = true; }
    // `page` is in front now: the window it kept is to take the focus, else `fallback` (a list
    // view's list), else, for a page that kept one before, the page itself (its first window)
    // when the focus is outside it.
    void OnPageShown(wxWindow* page, wxWindow* fallback);
    // Gives the focus asked for by OnPageShown once the page change is over and the window is on
    // screen (GTK gives a hidden window the focus all the same, and a key typed then reaches no
    // window), while its page is still in front. Also ends a page change the notebook refused.
    void OnIdle();

private:
    wxWindow* PageOf(wxWindow* window) const;  // the notebook's page that holds it; null for none
    wxWindow* KeptFor(wxWindow* page) const;   // null when none, or when it has gone
    bool WasSeen(wxWindow* page) const;        // it kept a window once

    wxAuiNotebook* m_notebook;
    std::vector<std::pair<wxWeakRef<wxWindow>, wxWeakRef<wxWindow>>> m_kept;  // page, its focus
    wxWeakRef<wxWindow> m_pending;  // to take the focus once the change is over
    bool m_changing = false;        // from a page change's start until its focus is given
};
