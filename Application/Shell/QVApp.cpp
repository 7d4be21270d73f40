// Start-up and shutdown of the program: the single-instance check, the stores, the log, the
// splash picture, the locale's number formats, the document and the main frame, and the handling
// of exceptions that escape start-up or the main loop.
#include "Shell/QVApp.h"

#include "QDataFolder.h"
#include "QOpts.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "Shell/QVServer.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VMessageBox.h"
#include "VSeams.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/html/htmprint.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/snglinst.h>
#include <wx/splash.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <ctime>
#include <exception>

namespace
{
wxString g_argv;  // the first command-line argument; empty when there is none
}

QVApp::QVApp()
{
    SetAppName(wxT("QuillVane4"));
}

QVApp::~QVApp()
{
    delete m_server;
    m_server = nullptr;
    // The document goes first: its modules may still read the option store while they let go.
    delete m_document;
    m_document = nullptr;
    VLibCleanup();
    delete m_checker;
    m_checker = nullptr;
}

bool QVApp::OnInit()
{
    std::srand(unsigned(std::time(nullptr)));
    return GuardStartup([this] { return RunStartup(); }, [this] { return m_mainFrame != nullptr; });
}

bool QVApp::GuardStartup(const std::function<bool()>& steps,
                         const std::function<bool()>& hasMainFrame)
{
    try
    {
        return steps();
    }
    catch (...)
    {
        DLog(wxT("Unhandled Exception"));
        VMessageBox(QTrans(wxT("Unhandled exception")), wxT("Message"), wxOK);
        return hasMainFrame();
    }
}

// The steps of OnInit, in order; false ends the program before its main loop.
bool QVApp::RunStartup()
{
    if (argc > 1)
        g_argv = argv[1];
    if (HandOverToRunningInstance())
        return false;
    InitGlobalSettings();
    InitResources();
    SetOpts(new QOpts);
    if (!InitDirectories())
        return EndBeforeWindows(QTrans(wxT("InitDirectories failed")));
    InitLogFile(nullptr);
    // Before any database opens: an interrupted restore put back, leftovers removed, the data
    // made private. What the put-back moved aside is told once the brewer's language is loaded.
    const wxArrayString keptAside = QDataFolder::Tidy();
    ShowSplash();
    wxYield();
    DLog(wxT("Icon Path: %s"), QOpts::GetResourceDir() + wxT("icons/") + SPLASH_FILE);
    DLog(wxT("QVApp::OnInit - Loading opts file"));
    QGetRes()->LoadForeignResources(QOpts::GetAppDataDir(false), nullptr, /*store=*/false);
    if (!QGetOpt()->LoadOpts())
    {
        DLog(wxT("LoadOpts failed - exiting"));
        return false;
    }
    QInitLocale();
    ApplyLocaleOptions(*QGetOpt());
    TellDataKeptAside(keptAside);
    DLog(wxT("QVApp::OnInit - Calling InitDocument"));
    InitDocument();
    // Running on tables that store nothing would lose every change the brewer makes. A file
    // another program holds is no damage: no restore is advised for it.
    const wxString unread = m_document->GetUnreadDataFile();
    if (!unread.empty())
    {
        DestroySplash();
        if (!m_document->IsUnreadDataFileInUse())
            return EndBeforeWindows(
                wxString::Format(QGetRes()->GetString(S_DATA_NOT_OPENED), unread));
        // Told as the settings file in use is told: the program's own box.
        VHtmlMessageBox(wxString::Format(QGetRes()->GetString(S_DATA_IN_USE), VEscapeHtml(unread)),
                        QGetRes()->GetString(S_PROGRAM_CAPTION), wxOK, nullptr,
                        VTextCellSize(60, 18));
        return false;
    }
    DLog(wxT("QVApp::OnInit - Launching Main Frame"));
    m_mainFrame = new QVFrame(nullptr, m_document, nullptr);
    m_document->SetMainFrame(m_mainFrame);
    m_document->GetEasyPrinting()->SetParentWindow(m_mainFrame);
    DLog(wxT("Server: Starting server returned %d"), StartServer() ? 1 : 0);
    DestroySplash();
    wxUpdateUIEvent::SetUpdateInterval(300);
    DLog(wxT("QVApp::OnInit - Showing main frame"));
    SetTopWindow(m_mainFrame);
    m_mainFrame->Show();
    DLog(wxT("QVApp::OnInit - Calling main document OnStartup()"));
    m_document->OnStartup();
    OpenCommandLineFiles(*m_document, argv.GetArguments());
    DLog(wxT("QVApp::OnInit - Complete"));
    return true;
}

void QVApp::DestroySplash()
{
    if (m_splash)
    {
        // Destroy hides it only beside another window shown, which a box about to show is not.
        m_splash->Hide();
        m_splash->Destroy();
    }
    m_splash = nullptr;
    if (m_watchingDialogs)
        Unregister();
    m_watchingDialogs = false;
}

int QVApp::Enter(wxDialog*)
{
    if (m_splash)
        DLog(wxT("QVApp::Enter - the splash goes before a dialog of the start shows"));
    DestroySplash();
    return wxID_NONE;  // the dialog shows
}

void QVApp::TellDataKeptAside(const wxArrayString& keptAside)
{
    if (keptAside.empty())
        return;
    wxString places;
    for (const wxString& path : keptAside)
        places += (places.empty() ? wxString() : wxString(wxT("<br>"))) + VEscapeHtml(path);
    VHtmlMessageBox(wxString::Format(QGetRes()->GetString(S_DATA_KEPT_ASIDE), places),
                    QGetRes()->GetString(S_PROGRAM_CAPTION), wxOK, nullptr, VTextCellSize(60, 18));
}

bool QVApp::EndBeforeWindows(const wxString& text)
{
    VMessageBox(text, wxT("Message"), wxOK);
    return false;
}

bool QVApp::HandOverToRunningInstance()
{
    m_checker = new wxSingleInstanceChecker;
    if (!m_checker->IsAnotherRunning())
        return false;
    InitLogFile(wxT("debug_second_instance.txt"));
    DLog(wxT("wxSingleInstanceChecker: Another Copy Is Running. file=%s"), g_argv);
    if (!g_argv.empty())
    {
        wxFileName file(g_argv);
        file.MakeAbsolute();
        DLog(wxT("wxApp: Calling OpenServerFile with file name"));
        OpenServerFile(file.GetFullPath());
    }
    else
    {
        DLog(wxT("wxApp: Calling OpenServerFile with no file to bring main instance forward"));
        OpenServerFile(wxEmptyString);
    }
    delete m_checker;
    m_checker = nullptr;
    DLog(wxT("wxApp: Closing second instance"));
    return true;
}

bool QVApp::OpenServerFile(const wxString& path)
{
    QVClient client;
    if (!client.Execute(path))
        return false;
    client.Disconnect();
    return true;
}

bool QVApp::StartServer()
{
    m_server = new QVServer;
    if (m_server->Start())
        return true;
    delete m_server;
    m_server = nullptr;
    return false;
}

bool QVApp::OnExceptionInMainLoop()
{
    wxString what = wxT("Unknown error");
    try
    {
        throw;
    }
    catch (const std::exception& e)
    {
        what = wxString::FromUTF8(e.what());
    }
    catch (...)
    {
    }
    wxString text = wxString::Format(
        QTrans(wxT("Unexpected exception has occurred: %s, the program will terminate.")), what);
    DLogLine(text);
    VMessageBox(text, wxT("Message"), wxOK);
    return false;
}

void QVApp::InitGlobalSettings()
{
    wxSizerFlags::DisableConsistencyChecks();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    DInstallToolkitLog();
}

void QVApp::InitResources()
{
    wxString folder;
    QGetResourceDir(folder);
    DLog(wxT("Resource folder: %s"), folder);
    QGetRes()->InitResources(folder);
}

void QVApp::InitLogFile(const wchar_t* name)
{
    wxString folder = QOpts::GetAppDataDir(/*create=*/false);
    wxString path;
    if (!name)
        path = folder + wxT("debug_log.txt");
    else if (wxFileName::DirExists(folder))
        path = folder + name;  // a second instance writes into no folder that does not exist
    DSetLogFile(path);
    DLog(wxT("QVApp::Log File Initialized: Version: %s"), VERSION);
}

void QVApp::InitDocument()
{
    m_document = new QVDocument;
}

// Shows the splash picture when it loads and measures the library's character size on it; the
// library's 8 x 16 defaults stay when it does not.
void QVApp::ShowSplash()
{
    wxImage picture;
    wxString path = QOpts::GetResourceDir() + wxT("icons/") + SPLASH_FILE;
    if (!wxFileName::FileExists(path) || !picture.LoadFile(path, wxBITMAP_TYPE_PNG))
        return;
    m_splash = new wxSplashScreen(
        wxBitmap(picture), wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_NO_TIMEOUT, 0, nullptr, wxID_ANY,
        wxDefaultPosition, wxDefaultSize, wxSIMPLE_BORDER | wxSTAY_ON_TOP);
    wxString notice =
        wxString::Format(QGetRes()->GetString(S_SPLASH_NOTICE), wxDateTime::Now().GetYear());
    wxStaticText* text = new wxStaticText(m_splash->GetSplashWindow(), wxID_ANY, notice,
                                          wxPoint(23, 105), wxSize(300, 32));
    text->SetForegroundColour(*wxBLACK);
    text->SetBackgroundColour(wxColour(209, 211, 212));
    text->Refresh();
    text->Update();
    m_splash->Refresh();
    m_splash->Update();
    wxYield();
    DLog(wxT("QVApp::OnInit - Calling QInit for globals"));
    QInit(m_splash);
    Register();
    m_watchingDialogs = true;
}

void QVApp::OpenCommandLineFiles(QVDocument& document, const wxArrayString& arguments)
{
    for (size_t i = 1; i < arguments.size(); ++i)
    {
        wxString argument = arguments[i];
        if (!argument.Contains(wxT(".qvmx")))
            continue;
        DLog(wxT("wxApp:Opening command line file '%s'"), argument);
        document.OpenFileInTab(argument, /*progress=*/true, /*backupTab=*/false);
    }
}

void QVApp::ApplyLocaleOptions(QOpts& opts)
{
    if (opts.GetInt(O_LOCALE_STORED) == 0)
    {
        opts.SetInt(O_LOCALE_STORED, 1);
        opts.SetString(O_CURRENCY_SYMBOL, QCurrency);
        opts.SetInt(O_DECIMAL_COMMA, QDecimal != '.' ? 1 : 0);
        opts.SetInt(O_CURRENCY_FIRST, QP_CS_Precedes ? 1 : 0);
        opts.SetInt(O_CURRENCY_DECIMALS, QCurPrecision);
        return;
    }
    wxString symbol = opts.GetString(O_CURRENCY_SYMBOL);
    if (!symbol.empty())
        QCurrency = symbol;
    QDecimal = opts.GetInt(O_DECIMAL_COMMA) ? ',' : '.';
    QP_CS_Precedes = QN_CS_Precedes = opts.GetInt(O_CURRENCY_FIRST) != 0;
    QCurPrecision = opts.GetInt(O_CURRENCY_DECIMALS);
}
