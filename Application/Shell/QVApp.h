// The application object: start-up (single instance, data folder, log, splash, stores, locale,
// document, main frame), the exceptions that escape start-up or the main loop, and what it frees
// at exit. The entry point and the module list that fills the shell's registration points are in
// Main/, above every module.
#pragma once

#include <wx/app.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

#include <functional>

class QOpts;
class QVApp;
class QVDocument;
class QVFrame;
class QVServer;
class wxArrayString;
class wxSingleInstanceChecker;
class wxSplashScreen;

// While its splash shows, the application watches the modal dialogs of the start (Enter).
class QVApp : public wxApp, private wxModalDialogHook
{
public:
    static constexpr const wchar_t* VERSION = L"Version 4.0.20";
    static constexpr const wchar_t* SPLASH_FILE = L"SplashScreenQV4.png";

    QVApp();
    // Deletes the document, then frees the library's globals, then the instance checker.
    ~QVApp() override;

    bool OnInit() override;
    bool OnExceptionInMainLoop() override;

    // Applies option 8428's rule to the number formats read from the locale: at the first start
    // they are stored as options; later starts take the stored ones over the locale's.
    static void ApplyLocaleOptions(QOpts& opts);
    // Opens in tabs the arguments (after the program's name) whose text contains ".qvmx".
    static void OpenCommandLineFiles(QVDocument& document, const wxArrayString& arguments);
    // Runs the start-up steps; an exception is logged and shown as "Unhandled exception". The
    // main loop then runs only when the main frame exists: a process without a window would
    // hold the instance lock and turn every later start into a second instance.
    static bool GuardStartup(const std::function<bool()>& steps,
                             const std::function<bool()>& hasMainFrame);

    void InitGlobalSettings();
    void InitResources();
    // Chooses the data folder, records it in the settings file and makes its sub-folders; false
    // (after telling why) when no usable folder was found or chosen.
    static bool InitDirectories();
    // Starts the log afresh: "debug_log.txt" in the data folder, or, for a name, that file in the
    // data folder when the folder exists (no file otherwise: a second instance makes no folder).
    static void InitLogFile(const wchar_t* name);
    void InitDocument();
    static bool MakeSubDir(const wxString& path);
    static bool ChooseAndTestNewDir(QOpts* opts, wxString& path);
    // A second start hands its file (absolute; empty: only raise the running window) to the
    // running instance; true when it was sent.
    static bool OpenServerFile(const wxString& path);
    // The running instance listens for hand-overs; false, logged, when it cannot.
    bool StartServer();

private:
    bool RunStartup();
    void ShowSplash();
    // Takes the splash away when it is still there, and ends the watch over the start's dialogs.
    void DestroySplash();
    // A box or dialog shown while the splash is up takes the splash away first: the splash stays
    // on top of every window, and it closes itself on any key or click, one meant for the box
    // too, to be deleted at an idle time of the box's own loop.
    int Enter(wxDialog* dialog) override;
    bool HandOverToRunningInstance();
    static bool AskForDataFolder(bool installed, const wxString& folder);
    static bool CheckInstalledData(const wxString& firstFolder);
    bool EndBeforeWindows(const wxString& text);
    // One box, when the start's tidy moved databases in use aside (`keptAside`, where each is
    // now kept, QDataFolder::Tidy): the brewer learns where the data used until now are.
    static void TellDataKeptAside(const wxArrayString& keptAside);

    QVDocument* m_document = nullptr;              // owned
    QVFrame* m_mainFrame = nullptr;                // the toolkit owns it as a top-level window
    wxSingleInstanceChecker* m_checker = nullptr;  // owned
    // Shown while start-up runs; null once gone, by DestroySplash or by a key or click on it.
    wxWeakRef<wxSplashScreen> m_splash;
    bool m_watchingDialogs = false;  // registered: Enter runs before any modal dialog shows
    QVServer* m_server = nullptr;    // owned; null until started
};
