// The count of event loops run inside another one: scopes the program opens around its waits,
// questions and yields, and the toolkit's modal dialogs, seen through its modal dialog hook.
#include "VModalLoops.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

#include <algorithm>
#include <vector>

namespace
{
int g_scopes = 0;  // Scopes alive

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
    ++g_scopes;
}

VModalLoops::Scope::~Scope()
{
    --g_scopes;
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
