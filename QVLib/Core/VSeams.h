// The program's links to the world outside it: the person at the screen (message boxes, file and
// folder choosers, text prompts), the network (one HTTP transfer) and the clock. Each link is one
// replaceable function with a working default; the user-interface library installs its HTML
// message box at start-up, and tests install functions that answer without a person, a network or
// a wait. Setters return the function they replace; passing null restores the default.
#pragma once

#include <wx/string.h>

#include <ctime>
#include <string>
#include <vector>

// Message boxes. `text` is HTML, `style` the toolkit's flags (wxOK, wxYES_NO, wxCANCEL,
// wxICON_...). The answer is the toolkit's: wxYES 2, wxOK 4, wxNO 8, wxCANCEL 16.
typedef int (*VMessagePresenter)(const wxString& text, const wxString& title, long style);
VMessagePresenter VSetMessagePresenter(VMessagePresenter presenter);
int VPresentMessage(const wxString& text, const wxString& title, long style);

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
    wxString title;     // the prompt
    wxString initial;   // the starting folder, file name or text
    wxString wildcard;  // file choosers: "BeerXML files (*.xml)|*.xml"
};

// Fills `answer` and returns true when the person answered; false when cancelled.
typedef bool (*VAskAnswerer)(const VAskRequest& request, wxString& answer);
VAskAnswerer VSetAskAnswerer(VAskAnswerer answerer);
bool VAsk(const VAskRequest& request, wxString& answer);

// One blocking HTTP POST (or GET when `postFields` is empty). The default transfer is libcurl's
// easy interface with content and transfer decoding. Returns true when a reply arrived (whatever
// its HTTP status); on false `error` says why. Safe to call from any thread.
struct VHttpExchange
{
    std::string url;
    std::string postFields;            // form body, already URL-encoded
    std::vector<std::string> headers;  // "Name: value"
    std::string reply;                 // filled by the transfer
    std::string error;                 // filled on failure
    long status = 0;                   // HTTP status of the reply
};
typedef bool (*VHttpTransfer)(VHttpExchange& exchange);
VHttpTransfer VSetHttpTransfer(VHttpTransfer transfer);
bool VHttpPerform(VHttpExchange& exchange);

// The current time in seconds since 1970. Everything that stamps or compares times asks QNow.
typedef time_t (*VClock)();
VClock VSetClock(VClock clock);
time_t QNow();
