// Drives the toolkit's real file dialogs through GTK's own file-chooser functions, looked up in
// the libraries the toolkit has loaded (the program is built without GTK's development headers).
// GTK changes a chooser's folder and selection asynchronously, so each step waits until the
// chooser reports it done before the next.
#include "QVFileChooser.h"

#include "QVTestSupport.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// GTK's functions; plain pointers stand for its object types.
struct ChooserFunctions
{
    char* (*getFolder)(void* chooser) = nullptr;
    int (*setFolder)(void* chooser, const char* folder) = nullptr;
    char* (*getFile)(void* chooser) = nullptr;
    int (*selectFile)(void* chooser, const char* path) = nullptr;
    void (*setName)(void* chooser, const char* name) = nullptr;
    void (*respond)(void* dialog, int response) = nullptr;
    void (*freeText)(void* text) = nullptr;

    bool Load()
    {
        return QVFindLoadedFunction(getFolder, "gtk_file_chooser_get_current_folder") &&
               QVFindLoadedFunction(setFolder, "gtk_file_chooser_set_current_folder") &&
               QVFindLoadedFunction(getFile, "gtk_file_chooser_get_filename") &&
               QVFindLoadedFunction(selectFile, "gtk_file_chooser_select_filename") &&
               QVFindLoadedFunction(setName, "gtk_file_chooser_set_current_name") &&
               QVFindLoadedFunction(respond, "gtk_dialog_response") &&
               QVFindLoadedFunction(freeText, "g_free");
    }
    // A text GTK gives away, as a string; empty for none.
    wxString Take(char* text) const
    {
        const wxString taken = text ? wxString::FromUTF8(text) : wxString();
        freeText(text);
        return taken;
    }
};

const ChooserFunctions* Functions()
{
    static ChooserFunctions functions;
    static const bool loaded = functions.Load();
    return loaded ? &functions : nullptr;
}

constexpr int GTK_RESPONSE_CANCEL = -6;
constexpr int TICK_MS = 20;
constexpr int PATIENCE_TICKS = 250;  // five seconds for each step
}  // namespace

// Carries out one step on one dialog, a stage a tick, once GTK has finished the stage before.
class QVFileChooser::Driver : public wxTimer
{
public:
    Driver(QVFileChooser& owner, wxDialog* dialog, const Step& step)
        : m_owner(owner), m_dialog(dialog), m_step(step)
    {
        auto* files = dynamic_cast<wxFileDialogBase*>(dialog);
        m_save = files && files->HasFdFlag(wxFD_SAVE);
        Start(TICK_MS);
    }

    bool Drives(wxDialog* dialog) const { return IsRunning() && m_dialog == dialog; }

    void Notify() override
    {
        const ChooserFunctions* gtk = Functions();
        if (!m_dialog)
        {
            Stop();
            return;
        }
        // Showing the window may run the event loop before the dialog's own loop starts.
        if (!m_dialog->IsModal())
            return;
        void* chooser = m_dialog->GetHandle();
        if (!gtk || ++m_ticks > PATIENCE_TICKS)
        {
            ADD_FAILURE() << "the file chooser did not reach stage " << m_stage;
            Respond(GTK_RESPONSE_CANCEL);
            return;
        }
        const wxString shown = gtk->Take(gtk->getFolder(chooser));
        switch (m_stage)
        {
        case OPENING:
            if (shown.empty())
                return;
            m_owner.m_openedIn.push_back(shown);
            if (!m_step.browseTo.empty())
                gtk->setFolder(chooser, m_step.browseTo.utf8_str());
            Next(BROWSING);
            return;
        case BROWSING:
            if (!m_step.browseTo.empty() && shown != m_step.browseTo)
                return;
            if (!m_step.file.empty() && m_save)
                gtk->setName(chooser, m_step.file.utf8_str());
            else if (!m_step.file.empty())
                gtk->selectFile(chooser, m_step.file.utf8_str());
            Next(CHOOSING);
            return;
        case CHOOSING:
            if (!m_step.file.empty() && gtk->Take(gtk->getFile(chooser)) != InFolder(shown))
                return;
            if (m_step.ok)
                PressOk();
            else
                Respond(GTK_RESPONSE_CANCEL);
            return;
        }
    }

private:
    enum Stage
    {
        OPENING,   // waits for the folder it opens in
        BROWSING,  // waits for the folder browsed to
        CHOOSING,  // waits for the file chosen or typed
    };

    // The file of the step, a name typed alone standing in the folder shown.
    wxString InFolder(const wxString& shown) const
    {
        wxFileName file(m_step.file);
        file.MakeAbsolute(shown);
        return file.GetFullPath();
    }

    void Next(Stage stage)
    {
        m_stage = stage;
        m_ticks = 0;
    }

    // As the dialog's button does; a chooser that GTK cannot be asked of is ended by the toolkit.
    void Respond(int response)
    {
        Stop();
        const ChooserFunctions* gtk = Functions();
        if (gtk)
            gtk->respond(m_dialog->GetHandle(), response);
        else
            m_dialog->EndModal(wxID_CANCEL);
    }

    // As the toolkit does once GTK accepts the file. GTK's own acceptance of a save dialog's
    // typed name is asynchronous and at times never answers a response sent from outside.
    void PressOk()
    {
        Stop();
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(m_dialog);
        m_dialog->ProcessWindowEvent(ok);
    }

    QVFileChooser& m_owner;
    wxWeakRef<wxDialog> m_dialog;
    Step m_step;
    bool m_save = false;
    Stage m_stage = OPENING;
    int m_ticks = 0;
};

QVFileChooser::QVFileChooser() : m_allow(new QVAllowModal())
{
    Register();
}

QVFileChooser::~QVFileChooser()
{
    Unregister();
}

int QVFileChooser::Enter(wxDialog* dialog)
{
    if (!dynamic_cast<wxFileDialogBase*>(dialog))
        return wxID_NONE;
    // The toolkit's file dialog tells of its showing twice: its own and its base class's.
    for (const std::unique_ptr<Driver>& driver : m_drivers)
        if (driver->Drives(dialog))
            return wxID_NONE;
    Step step;
    if (!m_steps.empty())
    {
        step = m_steps.front();
        m_steps.pop_front();
    }
    m_drivers.emplace_back(new Driver(*this, dialog, step));
    return wxID_NONE;
}
