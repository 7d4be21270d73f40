// The focus of the main notebook's pages: kept when the brewer leaves a page, given back when the
// page comes to the front again.
#include "Shell/QVPageFocus.h"

#include "VPanel.h"

#include <wx/aui/auibook.h>
#include <wx/textentry.h>

#include <algorithm>

QVPageFocus::QVPageFocus(wxAuiNotebook* notebook) : m_notebook(notebook)
{
    wxEvtHandler::AddFilter(this);
}

QVPageFocus::~QVPageFocus()
{
    wxEvtHandler::RemoveFilter(this);
}

void QVPageFocus::OnChildFocus()
{
    wxWindow* focus = wxWindow::FindFocus();
    wxWindow* page = focus ? PageOf(focus) : nullptr;
    // The brewer's click in the page shown moved the focus: it stays where the click put it.
    if (m_changing && m_clicked && page && page == m_pendingPage)
        EndChange();
    if (!page || m_changing)
        return;
    // Pages closed since are forgotten on the way.
    m_kept.erase(std::remove_if(m_kept.begin(), m_kept.end(),
                                [page](const Kept& kept)
                                { return !kept.page || kept.page == page; }),
                 m_kept.end());
    m_kept.push_back({page, focus, FormOf(focus), focus->GetId()});
}

void QVPageFocus::OnPageShown(wxWindow* page, wxWindow* list)
{
    wxWindow* target = page ? FocusFor(page, list) : nullptr;
    EndChange();
    // The toolkit is not done with the change yet: hiding the page left and destroying a closed
    // one move the focus again, and the page shown may not be on screen yet. The focus is given
    // when the change is over, and until then nothing is kept.
    if (!target)
        return;
    m_pendingPage = page;
    m_pendingList = list;
    m_pending = target;
    m_changing = true;
}

void QVPageFocus::OnIdle()
{
    wxWindow* page = m_pendingPage;
    // Waiting for its page to be drawn.
    if (m_changing && page && !page->IsShownOnScreen())
        return;
    wxWindow* target = m_pending;
    // A window hidden or deleted since the change falls back as one gone before it.
    if (page && !CanTakeFocus(target, page))
        target = FocusFor(page, m_pendingList);
    EndChange();
    if (target && target->IsShownOnScreen() && page == m_notebook->GetCurrentPage())
        GiveFocus(target);
}

int QVPageFocus::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type != wxEVT_LEFT_DOWN && type != wxEVT_MIDDLE_DOWN && type != wxEVT_RIGHT_DOWN)
        return Event_Skip;
    wxWindow* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (m_changing && m_pendingPage && window && PageOf(window) == m_pendingPage)
        m_clicked = true;
    return Event_Skip;
}

wxWindow* QVPageFocus::PageOf(wxWindow* window) const
{
    for (wxWindow* w = window; w; w = w->GetParent())
        if (w->GetParent() == m_notebook)
            return m_notebook->GetPageIndex(w) != wxNOT_FOUND ? w : nullptr;
    return nullptr;
}

const QVPageFocus::Kept* QVPageFocus::KeptFor(wxWindow* page) const
{
    for (const Kept& kept : m_kept)
        if (kept.page == page)
            return &kept;
    return nullptr;
}

wxWindow* QVPageFocus::FocusFor(wxWindow* page, wxWindow* list) const
{
    const Kept* kept = KeptFor(page);
    if (kept && CanTakeFocus(kept->focus, page))
        return kept->focus;
    if (CanTakeFocus(list, page))
        return list;
    // A new page gives the focus to its first field itself.
    if (!kept)
        return nullptr;
    wxWindow* field =
        kept->form && kept->focusId > 0 ? kept->form->FindWindow(kept->focusId) : nullptr;
    if (CanTakeFocus(field, page))
        return field;
    // A page seen before whose window has gone keeps the focus the notebook gave it, if it gave
    // any: it gives none when the focus was on its tabs, where the close of the tab in front
    // leaves it.
    return PageOf(wxWindow::FindFocus()) != page ? page : nullptr;
}

bool QVPageFocus::CanTakeFocus(wxWindow* window, wxWindow* page) const
{
    if (!window || !window->IsEnabled() || PageOf(window) != page)
        return false;
    // Hidden in its page (a preview turned off, a tab of a form not in front): it never shows.
    for (wxWindow* w = window; w != page; w = w->GetParent())
        if (!w->IsShown())
            return false;
    return true;
}

wxWindow* QVPageFocus::FormOf(wxWindow* window)
{
    for (wxWindow* w = window ? window->GetParent() : nullptr; w; w = w->GetParent())
    {
        VPanel* panel = dynamic_cast<VPanel*>(w);
        if (panel && panel->IsDialog())
            return panel;
    }
    return nullptr;
}

void QVPageFocus::GiveFocus(wxWindow* window)
{
    // GTK selects the whole text of a field it gives the focus, and the brewer's next key would
    // replace it: the field's caret and selection are put back as they were.
    wxTextEntry* text = dynamic_cast<wxTextEntry*>(window);
    long from = 0, to = 0;
    if (text)
        text->GetSelection(&from, &to);
    const long caret = text ? text->GetInsertionPoint() : 0;
    window->SetFocus();
    if (!text)
        return;
    if (from == to)
        text->SetInsertionPoint(caret);
    else  // the caret goes to the first position given, at either end of the selection
        text->SetSelection(caret, caret == from ? to : from);
}

void QVPageFocus::EndChange()
{
    m_pendingPage = m_pendingList = m_pending = nullptr;
    m_changing = m_clicked = false;
}
