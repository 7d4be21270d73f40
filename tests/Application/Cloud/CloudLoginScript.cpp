// The script that answers the cloud login dialog.
#include "CloudLoginScript.h"

#include "QVResIds.h"
#include "VPanel.h"

#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <functional>

namespace
{
// The login dialog is known by being modal and holding the F_LOGIN_USER field, so other open
// dialogs are left alone; null when none matches.
wxDialog* OpenLoginDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
    {
        wxDialog* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->IsModal() && dialog->FindWindow(F_LOGIN_USER))
            return dialog;
    }
    return nullptr;
}

wxTextCtrl* Text(wxDialog* dialog, int id)
{
    return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
}
}  // namespace

CloudLoginScript::CloudLoginScript()
{
    // Ticks every 20 ms; timer events also arrive inside a modal dialog's own event loop, so the
    // script can answer while the code that opened the dialog is still blocked.
    Start(20);
}

CloudLoginScript::~CloudLoginScript()
{
    Stop();
}

void CloudLoginScript::Notify()
{
    wxDialog* dialog = OpenLoginDialog();
    if (!dialog)
        return;
    wxTextCtrl* user = Text(dialog, F_LOGIN_USER);
    wxTextCtrl* password = Text(dialog, F_LOGIN_PASSWORD);
    if (!user || !password)
        return;
    m_shown.push_back({user->GetValue(), password->GetValue(), true});
    if (m_beforeAnswer)
    {
        std::function<void()> act;
        // Emptied before the call, so a tick that comes while the action pumps events cannot run
        // it a second time.
        act.swap(m_beforeAnswer);
        act();
    }
    Answer answer{wxEmptyString, wxEmptyString, false};
    if (!m_answers.empty())
    {
        answer = m_answers.front();
        m_answers.pop_front();
    }
    user->ChangeValue(answer.user);
    password->ChangeValue(answer.password);
    const int id = answer.ok ? VID_OK : VID_CANCEL;
    wxCommandEvent click(wxEVT_BUTTON, id);
    wxWindow* button = dialog->FindWindow(id);
    click.SetEventObject(button);
    // When the button is missing, or its click leaves the dialog modal, the dialog is ended
    // directly; otherwise the next tick would answer it again.
    if (!button || !button->GetEventHandler()->ProcessEvent(click) || dialog->IsModal())
        if (dialog->IsModal())
            dialog->EndModal(id);
}
