// The program's links to the world outside it: the person at the screen (message boxes, file and
// folder choosers, text prompts), the network (one HTTP transfer) and the clock. Each link is one
// replaceable function with a working default, and tests install functions that answer without a
// person, a network or a wait. Setters return the function they replace; passing null restores the
// default. The windows of the default message box and folder chooser belong to the user-interface
// floor, which installs them at start-up (VSetMessageWindows).
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <atomic>
#include <ctime>
#include <string>
#include <vector>

class wxWindow;

// Message boxes. The HTML is shown, in a box as large as its text, with standard buttons
// (`style`: the toolkit's wxOK, wxYES_NO, wxCANCEL flags) or with two buttons of the caller's own
// wording. The answer is the toolkit's flag value: wxYES 2, wxOK 4, wxNO 8, wxCANCEL 16.
struct VMessageRequest
{
    wxString html;
    wxString title;
    long style = 4;              // wxOK
    wxWindow* parent = nullptr;  // null: the application's top window
    wxSize size;                 // the text's most room in pixels; default: 60 x 18 character cells
    bool customButtons = false;  // buttons `first` and `second` instead of the style's
    wxString first;              // custom: the default button, answers wxOK
    wxString second;             // custom: shown when not empty, answers wxCANCEL: the way back
    wxString other;              // custom: shown between the two when not empty, answers wxNO
};
typedef int (*VMessagePresenter)(const VMessageRequest& request);
VMessagePresenter VSetMessagePresenter(VMessagePresenter presenter);
int VPresentMessage(const VMessageRequest& request);
int VPresentMessage(const wxString& html, const wxString& title, long style);

// Opens an address in the desktop's default browser; links in message boxes and previews go here.
typedef bool (*VBrowserOpener)(const wxString& url);
VBrowserOpener VSetBrowserOpener(VBrowserOpener opener);
bool VOpenInBrowser(const wxString& url);

// Questions answered by a path or a text: open or save a file, choose a folder, type a text.
enum class VAskKind
{
    OpenFile,
    SaveFile,
    Folder,
    Text
};

struct VAskRequest
{
    VAskKind kind = VAskKind::Text;
    wxString title;              // the dialog's title
    wxString prompt;             // the question; the title when empty
    wxString initial;            // the starting folder, file name or text
    wxString wildcard;           // file choosers: "BeerXML files (*.xml)|*.xml"
    wxString buttonLabel;        // folder chooser: the browse button's label
    wxWindow* parent = nullptr;  // null: the application's top window
};

// Fills `answer` and returns true when the person answered; false when cancelled.
typedef bool (*VAskAnswerer)(const VAskRequest& request, wxString& answer);
VAskAnswerer VSetAskAnswerer(VAskAnswerer answerer);
bool VAsk(const VAskRequest& request, wxString& answer);

// File dialogs that tell more than the path: which row of the wildcard was chosen, and the folder
// the dialog was in when it closed, also after Cancel (the program opens the next dialog there).
struct VFileDialogRequest
{
    bool save = false;           // save: asks before overwriting a file; open: one file to read
    wxString title;              // the dialog's title
    wxString folder;             // the folder it opens in
    wxString wildcard;           // "BeerXML files (*.xml)|*.xml|..."
    wxWindow* parent = nullptr;  // null: the application's top window
    wxString name;               // the file name offered at first; empty for none
    int filterIndex = 0;         // the row of the wildcard shown at first, from 0
};

struct VFileDialogAnswer
{
    wxString path;        // the chosen file; empty when cancelled
    int filterIndex = 0;  // the chosen row of the wildcard, from 0
    wxString folder;      // the chosen file's folder; after Cancel the folder browsed to
};

// Fills `answer` (its folder and file type also on Cancel) and returns true when a file was
// chosen. Without a GUI application nobody can choose: false, with the request's folder. The real
// dialog repaints the window under it before it returns, as the caller's work comes first.
typedef bool (*VFileDialogAnswerer)(const VFileDialogRequest& request, VFileDialogAnswer& answer);
VFileDialogAnswerer VSetFileDialogAnswerer(VFileDialogAnswerer answerer);
bool VAskFile(const VFileDialogRequest& request, VFileDialogAnswer& answer);

// The windows the default presenter and the default folder question show: the user-interface
// floor's HTML box and folder chooser (VInstallUILookups). Until they are installed, as without a
// GUI application, the default presenter gives the negative answer (No, Cancel, or OK for a box
// with only OK) and the folder question is cancelled. Null uninstalls.
void VSetMessageWindows(VMessagePresenter htmlBox, VAskAnswerer folderChooser);

// One blocking HTTP POST (or GET when `postFields` is empty). The default transfer is libcurl's
// easy interface; it offers and decodes every content encoding libcurl supports, keeps libcurl's
// TLS verification and speaks http and https only. Returns true when a reply arrived (whatever
// its HTTP status); on false `error` says why and `code` is non-zero (28 past the time limit, 23
// for a reply beyond its cap). Safe to call from any thread.
struct VHttpExchange
{
    std::string url;
    std::string postFields;            // form body, already URL-encoded
    std::vector<std::string> headers;  // "Name: value"
    long connectTimeout = 0;           // seconds to connect; 0 keeps libcurl's default
    long stallTimeout = 0;             // seconds under 1 byte/s before giving up; 0 waits forever
    long totalTimeout = 0;             // seconds the whole transfer may take; 0 has no limit
    size_t maxReply = 0;               // bytes of the decoded reply at most; 0 has no limit
    const std::atomic<bool>* cancel = nullptr;  // not owned; true stops the transfer within ~1 s
    std::string reply;                          // filled by the transfer
    std::string error;                          // filled on failure
    long status = 0;                            // HTTP status of the reply
    int code = 0;                               // libcurl's result code, 0 when a reply arrived
};
typedef bool (*VHttpTransfer)(VHttpExchange& exchange);
VHttpTransfer VSetHttpTransfer(VHttpTransfer transfer);
bool VHttpPerform(VHttpExchange& exchange);

// The current time in seconds since 1970. Everything that stamps or compares times asks QNow.
typedef time_t (*VClock)();
VClock VSetClock(VClock clock);
time_t QNow();

// Files written by the program's own writers (streams, key files): every byte goes out through
// one write function and every finished file is flushed to disk through one sync function, with
// the contracts of write(2) and fsync(2): -1 with errno on failure, a write may take fewer bytes
// than offered. Tests install functions that run out of room at a chosen byte. Any thread.
typedef long (*VFileWriter)(int fd, const void* bytes, size_t n);
typedef int (*VFileSyncer)(int fd);
VFileWriter VSetFileWriter(VFileWriter writer);
VFileSyncer VSetFileSyncer(VFileSyncer syncer);
// Writes all n bytes through the writer, again after short writes and interruptions; false (errno
// set) when the writer fails.
bool VWriteFileBytes(int fd, const void* bytes, size_t n);
int VSyncFile(int fd);

// Secure random bytes (keys of the stored password). The default is the kernel's source
// (getrandom); false when it cannot give all n bytes, and then the bytes are not to be used.
typedef bool (*VRandomSource)(unsigned char* bytes, size_t n);
VRandomSource VSetRandomSource(VRandomSource source);
bool VRandomBytes(unsigned char* bytes, size_t n);

// Plain draws, as the C library's rand gives them (the default): which starts fetch the news and
// look for updates. Tests install a fixed draw. Not for keys: see VRandomBytes. Any thread.
typedef int (*VDraw)();
VDraw VSetDraw(VDraw draw);
int VNextDraw();

// Starts an outside program and returns at once, without a shell: argv[0] is the program (looked
// up on the PATH) and every further element reaches it as one argument, blanks and all. Returns
// the process id, 0 when nothing could be started. The default is the toolkit's wxExecute.
typedef long (*VProgramStarter)(const std::vector<wxString>& argv);
VProgramStarter VSetProgramStarter(VProgramStarter starter);
long VStartProgram(const std::vector<wxString>& argv);
