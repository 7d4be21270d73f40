// The focus of the main notebook's pages: kept when the brewer leaves a page, given back when the
// page comes to the front again.
#include "Shell/QVPageFocus.h"

#include <wx/aui/auibook.h>

#include <algorithm>

void QVPageFocus::OnChildFocus()
{
    wxWindow* focus = wxWindow::FindFocus();
    wxWindow* page = focus && !m_changing ? PageOf(focus) : nullptr;
    if (!page)
        return;
    // Pages closed since are forgotten on the way.
    m_kept.erase(std::remove_if(m_kept.begin(), m_kept.end(),
                                [page](const auto& kept)
                                { return !kept.first || kept.first == page; }),
                 m_kept.end());
    m_kept.emplace_back(page, focus);
}

void QVPageFocus::OnPageShown(wxWindow* page, wxWindow* fallback)
{
    wxWindow* target = page ? KeptFor(page) : nullptr;
    if (page && !target)
        target = fallback;
    // A page seen before whose window has gone keeps the focus the notebook gave it, if it gave
    // any: it gives none when the focus was on its tabs, where the close of the tab in front
    // leaves it. A new page gives the focus to its first field itself.
    if (page && !target && WasSeen(page) && PageOf(wxWindow::FindFocus()) != page)
        target = page;
    // The toolkit is not done with the change yet: hiding the page left and destroying a closed
    // one move the focus again, and the page shown may not be on screen yet. The focus is given
    // when the change is over, and until then nothing is kept.
    m_pending = target;
    m_changing = target != nullptr;
}

void QVPageFocus::OnIdle()
{
    wxWindow* target = m_pending;
    wxWindow* page = target ? PageOf(target) : nullptr;
    // Waiting for its page to be drawn; a window hidden inside a page on screen never shows.
    if (target && page && !target->IsShownOnScreen() && !page->IsShownOnScreen())
        return;
    m_pending = nullptr;
    m_changing = false;
    if (target && target->IsShownOnScreen() && page == m_notebook->GetCurrentPage())
        target->SetFocus();
}

wxWindow* QVPageFocus::PageOf(wxWindow* window) const
{
    for (wxWindow* w = window; w; w = w->GetParent())
        if (w->GetParent() == m_notebook)
            return m_notebook->GetPageIndex(w) != wxNOT_FOUND ? w : nullptr;
    return nullptr;
}

bool QVPageFocus::WasSeen(wxWindow* page) const
{
    return std::any_of(m_kept.begin(), m_kept.end(),
                       [page](const auto& kept) { return kept.first == page; });
}

wxWindow* QVPageFocus::KeptFor(wxWindow* page) const
{
    for (const auto& kept : m_kept)
        if (kept.first == page)
        {
            wxWindow* focus = kept.second;
            return focus && focus->IsEnabled() && PageOf(focus) == page ? focus : nullptr;
        }
    return nullptr;
}
