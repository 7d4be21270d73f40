// Default implementations of the program's links to the outside world, and their setters.
#include "VSeams.h"

#include "VClockReads.h"
#include "VGlobals.h"
#include "VModalLoops.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/toplevel.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include <curl/curl.h>

#include <dlfcn.h>
#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace
{
bool HasGuiApp()
{
    wxAppConsole* app = wxAppConsole::GetInstance();
    return app && app->IsGUI();
}

// The windows of the user-interface floor, once installed.
std::atomic<VMessagePresenter> g_htmlBox{nullptr};
std::atomic<VAskAnswerer> g_folderChooser{nullptr};

// Without a GUI application, or without the box of the user-interface floor, nobody can answer:
// questions take their negative answer.
int DefaultPresenter(const VMessageRequest& request)
{
    DLog(wxT("VPresentMessage: %s: %s"), request.title, request.html);
    VMessagePresenter box = g_htmlBox.load();
    if (!HasGuiApp() || !box)
    {
        if (request.customButtons)
            return request.second.empty() && request.other.empty() ? wxOK : wxCANCEL;
        long style = request.style;
        return (style & wxYES_NO) ? wxNO : (style & wxCANCEL) ? wxCANCEL : wxOK;
    }
    return box(request);
}

bool DefaultBrowser(const wxString& url)
{
    return wxLaunchDefaultBrowser(url);
}

bool DefaultAsk(const VAskRequest& request, wxString& answer)
{
    if (!HasGuiApp())
        return false;
    wxString result;
    switch (request.kind)
    {
    case VAskKind::OpenFile:
        result = wxFileSelector(request.title, wxEmptyString, request.initial, wxEmptyString,
                                request.wildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST, request.parent);
        break;
    case VAskKind::SaveFile:
        result =
            wxFileSelector(request.title, wxEmptyString, request.initial, wxEmptyString,
                           request.wildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT, request.parent);
        break;
    case VAskKind::Folder:
    {
        VAskAnswerer chooser = g_folderChooser.load();
        return chooser && chooser(request, answer);
    }
    case VAskKind::Text:
    {
        wxString prompt = request.prompt.empty() ? request.title : request.prompt;
        wxTextEntryDialog dialog(request.parent, prompt, request.title, request.initial);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        answer = dialog.GetValue();
        return true;
    }
    }
    if (result.empty())
        return false;
    answer = result;
    return true;
}

// Receives the decoded reply; taking fewer bytes than offered makes libcurl fail the transfer
// (CURLE_WRITE_ERROR), which is how a reply beyond its cap ends: a small compressed body can
// decode to any size.
size_t AppendReply(char* data, size_t size, size_t count, void* target)
{
    VHttpExchange* exchange = static_cast<VHttpExchange*>(target);
    const size_t n = size * count;
    if (exchange->maxReply > 0 && exchange->reply.size() + n > exchange->maxReply)
    {
        exchange->error =
            "the reply is larger than " + std::to_string(exchange->maxReply) + " bytes";
        return 0;
    }
    exchange->reply.append(data, n);
    return n;
}

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Progress callback: a non-zero answer makes libcurl abort the transfer.
int CancelTransfer(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

// A stalled server must not hold the caller for ever: the GUI thread waits on synchronous requests
// and shutdown waits on the workers' transfers.
void SetTransferLimits(CURL* curl, const VHttpExchange& exchange)
{
    if (exchange.connectTimeout > 0)
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, exchange.connectTimeout);
    if (exchange.totalTimeout > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, exchange.totalTimeout);
    if (exchange.maxReply > 0)
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(exchange.maxReply));
    if (exchange.stallTimeout > 0)
    {
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, exchange.stallTimeout);
    }
    if (exchange.cancel)
    {
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CancelTransfer);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA,
                         const_cast<std::atomic<bool>*>(exchange.cancel));
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    }
}

bool CurlTransfer(VHttpExchange& exchange)
{
    InitCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl)
    {
        exchange.error = "curl_easy_init failed";
        exchange.code = CURLE_FAILED_INIT;
        return false;
    }
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    for (const std::string& h : exchange.headers)
        headers = curl_slist_append(headers, h.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, exchange.url.c_str());
    if (!exchange.postFields.empty())
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, exchange.postFields.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendReply);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &exchange);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_TRANSFER_ENCODING, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads must not take signals
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    SetTransferLimits(curl, exchange);
    CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &exchange.status);
    exchange.code = rc;
    if (rc != CURLE_OK && exchange.error.empty())
        exchange.error = errorText[0] ? errorText : curl_easy_strerror(rc);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return rc == CURLE_OK;
}

time_t SystemClock()
{
    return time(nullptr);
}

// The number of rows of a wildcard "text|pattern|text|pattern"; 0 for an empty one.
int WildcardRows(const wxString& wildcard)
{
    return wildcard.empty() ? 0 : int(wildcard.Freq(wxT('|')) + 1) / 2;
}

// The window that lay under a closed dialog would keep the dialog's grey rectangle until the
// event loop next runs, and a caller reading a large file keeps it from running: paint it now.
void RepaintUnder(wxWindow* parent)
{
    wxWindow* under = parent ? wxGetTopLevelParent(parent) : wxTheApp->GetTopWindow();
    if (!under || !under->IsShown())
        return;
    under->Refresh();
    under->Update();
}

// The folder a GTK file chooser shows; empty while it shows none (its recent files) or without
// GTK. The toolkit's dialog reads the chooser's folder only when a file is chosen and tells the
// folder it opened in after Cancel, so GTK is asked itself, through the process's own symbols
// as the toolkit loaded them: the program is built without GTK's development headers.
wxString ChooserFolder(wxFileDialog& dialog)
{
    typedef char* (*GetFolder)(void* chooser);
    typedef void (*FreeText)(void* text);
    static const GetFolder getFolder =
        reinterpret_cast<GetFolder>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_current_folder"));
    static const FreeText freeText = reinterpret_cast<FreeText>(dlsym(RTLD_DEFAULT, "g_free"));
    if (!getFolder || !freeText || !dialog.GetHandle())
        return wxString();
    char* folder = getFolder(dialog.GetHandle());
    const wxString text = folder ? wxString::FromUTF8(folder) : wxString();
    freeText(folder);
    return text;
}

// The folder the next dialog should open in: that of the chosen file, which a typed path may put
// elsewhere than the folder shown; after Cancel the folder browsed to, else the one it opened in.
wxString ClosingFolder(wxFileDialog& dialog, bool chosen, const wxString& openedIn)
{
    if (chosen)
        return wxPathOnly(dialog.GetPath());
    const wxString shown = ChooserFolder(dialog);
    return shown.empty() ? openedIn : shown;
}

bool DefaultFileDialog(const VFileDialogRequest& request, VFileDialogAnswer& answer)
{
    answer = VFileDialogAnswer();
    answer.folder = request.folder;
    answer.filterIndex = request.filterIndex;
    if (!HasGuiApp())
        return false;
    const long style = request.save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN;
    bool chosen = false;
    {
        wxFileDialog dialog(request.parent, request.title, request.folder, request.name,
                            request.wildcard, style);
        // A remembered row the wildcard no longer has falls back to the first.
        if (request.filterIndex > 0 && request.filterIndex < WildcardRows(request.wildcard))
            dialog.SetFilterIndex(request.filterIndex);
        chosen = dialog.ShowModal() == wxID_OK;
        answer.folder = ClosingFolder(dialog, chosen, request.folder);
        answer.filterIndex = dialog.GetFilterIndex();
        if (chosen)
            answer.path = dialog.GetPath();
    }
    RepaintUnder(request.parent);
    return chosen;
}

std::atomic<VMessagePresenter> g_presenter{DefaultPresenter};
std::atomic<VFileDialogAnswerer> g_fileDialog{DefaultFileDialog};
std::atomic<VBrowserOpener> g_browser{DefaultBrowser};
std::atomic<VAskAnswerer> g_answerer{DefaultAsk};
long PlainWrite(int fd, const void* bytes, size_t n)
{
    return long(write(fd, bytes, n));
}

int PlainSync(int fd)
{
    return fsync(fd);
}

bool KernelRandom(unsigned char* bytes, size_t n)
{
    while (n > 0)
    {
        ssize_t got = getrandom(bytes, n, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        n -= size_t(got);
    }
    return true;
}

std::atomic<VHttpTransfer> g_transfer{CurlTransfer};
std::atomic<VRandomSource> g_random{KernelRandom};
std::atomic<VDraw> g_draw{std::rand};
std::atomic<VFileWriter> g_fileWriter{PlainWrite};
std::atomic<VFileSyncer> g_fileSyncer{PlainSync};
std::atomic<VClock> g_clock{SystemClock};
std::atomic<uint64_t> g_clockReads{0};

template <typename F> F Swap(std::atomic<F>& slot, F replacement, F fallback)
{
    return slot.exchange(replacement ? replacement : fallback);
}
}  // namespace

void VSetMessageWindows(VMessagePresenter htmlBox, VAskAnswerer folderChooser)
{
    g_htmlBox = htmlBox;
    g_folderChooser = folderChooser;
}

VMessagePresenter VSetMessagePresenter(VMessagePresenter presenter)
{
    return Swap(g_presenter, presenter, &DefaultPresenter);
}

// A question runs an event loop (the person answers in it) whoever answers it.
int VPresentMessage(const VMessageRequest& request)
{
    VModalLoops::Scope loop;
    return g_presenter.load()(request);
}

int VPresentMessage(const wxString& html, const wxString& title, long style)
{
    VMessageRequest request;
    request.html = html;
    request.title = title;
    request.style = style;
    return VPresentMessage(request);
}

VBrowserOpener VSetBrowserOpener(VBrowserOpener opener)
{
    return Swap(g_browser, opener, &DefaultBrowser);
}

bool VOpenInBrowser(const wxString& url)
{
    return g_browser.load()(url);
}

VAskAnswerer VSetAskAnswerer(VAskAnswerer answerer)
{
    return Swap(g_answerer, answerer, &DefaultAsk);
}

bool VAsk(const VAskRequest& request, wxString& answer)
{
    VModalLoops::Scope loop;
    return g_answerer.load()(request, answer);
}

VFileDialogAnswerer VSetFileDialogAnswerer(VFileDialogAnswerer answerer)
{
    return Swap(g_fileDialog, answerer, &DefaultFileDialog);
}

bool VAskFile(const VFileDialogRequest& request, VFileDialogAnswer& answer)
{
    VModalLoops::Scope loop;
    return g_fileDialog.load()(request, answer);
}

VHttpTransfer VSetHttpTransfer(VHttpTransfer transfer)
{
    return Swap(g_transfer, transfer, &CurlTransfer);
}

bool VHttpPerform(VHttpExchange& exchange)
{
    exchange.reply.clear();
    exchange.error.clear();
    exchange.status = 0;
    exchange.code = 0;
    bool arrived = g_transfer.load()(exchange);
    // A replacement transfer may report failure without a code; callers test the code alone.
    if (arrived)
        exchange.code = CURLE_OK;
    else if (exchange.code == CURLE_OK)
        exchange.code = CURLE_RECV_ERROR;
    return arrived;
}

VClock VSetClock(VClock clock)
{
    return Swap(g_clock, clock, &SystemClock);
}

time_t QNow()
{
    g_clockReads.fetch_add(1, std::memory_order_relaxed);
    return QPeekNow();
}

uint64_t QClockReads()
{
    return g_clockReads.load(std::memory_order_relaxed);
}

time_t QPeekNow()
{
    return g_clock.load()();
}

namespace
{
long DefaultProgramStarter(const std::vector<wxString>& argv)
{
    if (argv.empty())
        return 0;
    std::vector<std::wstring> texts;
    for (const wxString& arg : argv)
        texts.push_back(arg.ToStdWstring());
    std::vector<const wchar_t*> args;
    for (const std::wstring& text : texts)
        args.push_back(text.c_str());
    args.push_back(nullptr);
    long pid = wxExecute(args.data(), wxEXEC_ASYNC);
    if (pid <= 0)
        DLog(wxT("VStartProgram: could not start %s"), argv[0]);
    return pid > 0 ? pid : 0;
}

std::atomic<VProgramStarter> g_programStarter{DefaultProgramStarter};
}  // namespace

VProgramStarter VSetProgramStarter(VProgramStarter starter)
{
    return Swap(g_programStarter, starter, &DefaultProgramStarter);
}

long VStartProgram(const std::vector<wxString>& argv)
{
    return g_programStarter.load()(argv);
}

VFileWriter VSetFileWriter(VFileWriter writer)
{
    return Swap(g_fileWriter, writer, &PlainWrite);
}

VFileSyncer VSetFileSyncer(VFileSyncer syncer)
{
    return Swap(g_fileSyncer, syncer, &PlainSync);
}

bool VWriteFileBytes(int fd, const void* bytes, size_t n)
{
    const char* next = static_cast<const char*>(bytes);
    while (n > 0)
    {
        long written = g_fileWriter.load()(fd, next, n);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
        {
            if (written == 0)
                errno = ENOSPC;  // a writer that takes nothing would loop for ever
            return false;
        }
        next += written;
        n -= size_t(written);
    }
    return true;
}

int VSyncFile(int fd)
{
    return g_fileSyncer.load()(fd);
}

VDraw VSetDraw(VDraw draw)
{
    return Swap<VDraw>(g_draw, draw, &std::rand);
}

int VNextDraw()
{
    return g_draw.load()();
}

VRandomSource VSetRandomSource(VRandomSource source)
{
    return Swap(g_random, source, &KernelRandom);
}

bool VRandomBytes(unsigned char* bytes, size_t n)
{
    return g_random.load()(bytes, n);
}
