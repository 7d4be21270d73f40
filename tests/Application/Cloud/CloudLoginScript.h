// Answers the cloud login dialog in tests: each time the dialog opens, the next answer of the
// script types the user name and password and presses OK (or Cancel); with the script used up the
// dialog is cancelled. Real modal dialogs are allowed while it lives.
#pragma once

#include "QVTestSupport.h"

#include <wx/string.h>
#include <wx/timer.h>

#include <deque>
#include <functional>
#include <vector>

class CloudLoginScript : public wxTimer
{
public:
    struct Answer
    {
        wxString user, password;
        bool ok;
    };
    CloudLoginScript();
    ~CloudLoginScript() override;
    void Add(const wxString& user, const wxString& password, bool ok = true)
    {
        m_answers.push_back({user, password, ok});
    }
    // What the dialog showed each time it opened, before it was answered.
    const std::vector<Answer>& Shown() const { return m_shown; }
    // Something that happens in the dialog's event loop, once, before the next answer is given:
    // what a queued close or a completed reply would do there.
    void BeforeAnswer(std::function<void()> act) { m_beforeAnswer = std::move(act); }

private:
    void Notify() override;

    QVAllowModal m_allow{20};
    std::deque<Answer> m_answers;
    std::vector<Answer> m_shown;
    std::function<void()> m_beforeAnswer;
};
