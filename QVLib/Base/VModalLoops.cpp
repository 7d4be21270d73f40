// The count of event loops run inside another one: scopes the program opens around its waits,
// questions and yields, and the toolkit's modal dialogs, seen through its modal dialog hook; and
// the windows whose deletion waits for the last of them to end.
#include "VModalLoops.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/list.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <algorithm>
#include <vector>

namespace
{
int g_scopes = 0;  // Scopes alive

// Windows that closed while a loop ran inside the main one. Weak: one deleted meanwhile along with
// its parent is not deleted twice.
std::vector<wxWeakRef<wxWindow>> g_heldDeletions;

// The application's idle time comes before the toolkit deletes what was scheduled for deletion
// (closed top windows): while a loop runs inside the main one, the windows are taken off that
// list; once none runs, they go back on it and are deleted in the same idle time.
void HoldOrReleaseDeletions(wxIdleEvent& event)
{
    event.Skip();
    if (!VModalLoops::IsUnderWay())
    {
        for (wxWindow* window : g_heldDeletions)
            if (window && !wxPendingDelete.Member(window))
                wxPendingDelete.Append(window);
        g_heldDeletions.clear();
        return;
    }
    for (wxList::compatibility_iterator node = wxPendingDelete.GetFirst(); node;)
    {
        wxList::compatibility_iterator next = node->GetNext();
        if (wxWindow* window = wxDynamicCast(node->GetData(), wxWindow))
        {
            g_heldDeletions.emplace_back(window);
            wxPendingDelete.Erase(node);
        }
        node = next;
    }
}

// Bound when the first loop begins: the program registers its modules before the toolkit makes
// the application object, and the first idle time inside a loop comes after its beginning.
void HoldDeletionsFromNowOn()
{
    static bool bound = false;
    wxAppConsole* app = wxAppConsole::GetInstance();  // a console program's too
    if (bound || !app)
        return;
    app->Bind(wxEVT_IDLE, &HoldOrReleaseDeletions);
    bound = true;
}

// A loop has ended: the idle time that deletes the windows held meanwhile comes, even when
// nothing else happens.
void WakeForHeldDeletions()
{
    if (!g_heldDeletions.empty())
        wxWakeUpIdle();
}
// Every modal dialog the toolkit is about to show. The hook is told of a dialog before the hooks
// registered after it (a test's answering hook among them) decide whether it shows at all; one
// they answer is never told to have ended, so a dialog counts only while it exists.
class DialogWatch : public wxModalDialogHook
{
public:
    bool AnyShown()
    {
        m_shown.erase(std::remove_if(m_shown.begin(), m_shown.end(),
                                     [](const wxWeakRef<wxDialog>& dialog) { return !dialog; }),
                      m_shown.end());
        return !m_shown.empty();
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        HoldDeletionsFromNowOn();
        m_shown.emplace_back(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        // The innermost first; a dialog destroyed in its own loop is null already, and goes with
        // the next look.
        for (auto it = m_shown.rbegin(); it != m_shown.rend(); ++it)
            if (it->get() == dialog)
            {
                m_shown.erase(std::next(it).base());
                WakeForHeldDeletions();
                return;
            }
    }

private:
    std::vector<wxWeakRef<wxDialog>> m_shown;  // innermost last
};

DialogWatch* g_watch = nullptr;  // never destroyed: dialogs may show until the process ends

}  // namespace

VModalLoops::Scope::Scope()
{
    HoldDeletionsFromNowOn();
    ++g_scopes;
}

VModalLoops::Scope::~Scope()
{
    --g_scopes;
    WakeForHeldDeletions();
}

bool VModalLoops::IsUnderWay()
{
    return g_scopes > 0 || (g_watch && g_watch->AnyShown());
}

void VModalLoops::WatchDialogs()
{
    if (g_watch)
        return;
    g_watch = new DialogWatch;
    g_watch->Register();
}

void VModalLoops::Yield()
{
    Scope loop;
    wxYield();
}
