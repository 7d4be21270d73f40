// GUI test programs only: drives the toolkit's real file dialogs (GTK's file chooser) as a person
// would, browsing to a folder, choosing or typing a file and pressing a button, and notes the
// folder each dialog opened in.
#pragma once

#include <wx/modalhook.h>
#include <wx/string.h>

#include <deque>
#include <memory>
#include <vector>

class QVAllowModal;
class wxDialog;

// While it lives, every file dialog shown takes the next step of its script; a dialog with no
// step left is cancelled where it opened. Other dialogs are left to other hooks. Modal dialogs
// are allowed meanwhile (QVAllowModal). A step that GTK does not carry out within five seconds
// fails the test and cancels the dialog.
class QVFileChooser : public wxModalDialogHook
{
public:
    struct Step
    {
        wxString browseTo;  // the folder browsed to first; empty: stays where it opened
        // Chosen in an open dialog; typed into a save dialog's name field (a whole path puts the
        // file elsewhere than the folder shown). Empty: none.
        wxString file;
        bool ok = false;  // Open or Save pressed; else Cancel
    };

    QVFileChooser();
    ~QVFileChooser() override;
    void Add(const Step& step) { m_steps.push_back(step); }
    // The folder each dialog showed when it opened, in order.
    const std::vector<wxString>& OpenedIn() const { return m_openedIn; }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    class Driver;
    std::unique_ptr<QVAllowModal> m_allow;
    std::deque<Step> m_steps;
    std::vector<wxString> m_openedIn;
    std::vector<std::unique_ptr<Driver>> m_drivers;  // one for each dialog shown
};
