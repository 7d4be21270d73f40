// Where the keyboard acts in the pages of the main window's notebook: each page keeps the window
// that had the focus when the brewer left it, and a page brought to the front (chosen again, or
// in front after a tab closed) gives the focus back to that window, or to its list.
#pragma once

#include <wx/eventfilter.h>
#include <wx/window.h>

#include <wx/weakref.h>  // after the window's header, which brings what its checks use

#include <vector>

class wxAuiNotebook;

class QVPageFocus : public wxEventFilter
{
public:
    // `notebook` is not null or owned. Watches the mouse buttons of the whole program while it
    // lives (see FilterEvent).
    explicit QVPageFocus(wxAuiNotebook* notebook);
    ~QVPageFocus() override;
    QVPageFocus(const QVPageFocus&) = delete;
    QVPageFocus& operator=(const QVPageFocus&) = delete;

    // The focus moved: the window that has it is kept for the page that holds it. A page change
    // under way moves it on its own (to the first window of the page shown): that is not kept,
    // unless the brewer's click in the page shown moved it.
    void OnChildFocus();
    void OnPageChanging() { m_changing = true; }
    // `page` is in front now: the window it kept is to take the focus; when that window has gone
    // or is hidden, `list` (a list view's list), else the field of the same id in the form that
    // held it (a form laid out anew), else, for a page that kept one before, the page itself (its
    // first window) when the focus is outside it.
    void OnPageShown(wxWindow* page, wxWindow* list);
    // Gives the focus asked for by OnPageShown once the page change is over and the page is on
    // screen (GTK gives a hidden window the focus all the same, and a key typed then reaches no
    // window), while its page is still in front. A text field keeps its caret and selection.
    // Also ends a page change the notebook refused.
    void OnIdle();
    // A mouse button pressed in the page shown while its focus waits for the next idle time: the
    // focus the brewer's click gives is kept, and the one asked for is given up.
    int FilterEvent(wxEvent& event) override;

private:
    struct Kept
    {
        wxWeakRef<wxWindow> page;
        wxWeakRef<wxWindow> focus;
        wxWeakRef<wxWindow> form;  // the form (a panel with a record) that holds it; may be null
        int focusId;               // its window id, which the form gives it again when rebuilt
    };

    wxWindow* PageOf(wxWindow* window) const;   // the notebook's page that holds it; null for none
    const Kept* KeptFor(wxWindow* page) const;  // null when it kept none
    // Where the focus of `page` goes back to; null for nowhere (see OnPageShown).
    wxWindow* FocusFor(wxWindow* page, wxWindow* list) const;
    bool CanTakeFocus(wxWindow* window, wxWindow* page) const;  // enabled and shown in the page
    static wxWindow* FormOf(wxWindow* window);                  // its nearest form; null for none
    static void GiveFocus(wxWindow* window);
    void EndChange();

    wxAuiNotebook* m_notebook;
    std::vector<Kept> m_kept;
    wxWeakRef<wxWindow> m_pendingPage;  // the page shown, whose focus waits for the next idle time
    wxWeakRef<wxWindow> m_pendingList;  // its list, when it is a list view's
    wxWeakRef<wxWindow> m_pending;      // to take the focus once the change is over
    bool m_changing = false;            // from a page change's start until its focus is given
    bool m_clicked = false;             // a mouse button pressed in the page shown meanwhile
};
