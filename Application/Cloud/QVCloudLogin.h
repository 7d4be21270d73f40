// The brewer's cloud account: logging in (after a ping tells that the service answers), the login
// dialog, changing the cloud user with the tables of the previous one thrown away, the one report
// of every failed cloud request, and a plain synchronous download.
#pragma once

#include <wx/string.h>

class QData;
class QVDocument;
class VSizer;
class wxWindow;
struct QVCommand;

// Reports a failed cloud request: logs it and shows a box, unless the previous report (or the
// closing of its box) came less than 5 seconds before; then it is only logged. A text beginning
// "Error: Invalid user name or password" shows the refusal and logs the brewer out; the error of
// a request the brewer cancelled (VCurl::CANCELLED_ERROR) is only logged. The texts are shown as
// text, never as markup. True when a box was shown. GUI thread only.
bool NetworkError(const wxString& caller, const wxString& error);
// True when the last request the document's client performed at once failed because the brewer
// cancelled the wait for it: no failure to tell them of. Logs that, naming `caller`.
bool CancelledByBrewer(QVDocument& document, const wxString& caller);

class QVCloudLogin
{
public:
    // Pings the service, then asks for the user name and password until the service accepts
    // them (true) or the brewer cancels (false). A failed ping shows the "cannot be reached" box
    // and logs the brewer out; the service's refusal forgets the stored password and asks again.
    // A login neither accepted nor refused ends it (false) with the account, flags included, as it
    // was: no answer of the service (nothing, or a page or body in its place) shows the "cannot be
    // reached" box; its other error texts and an HTTP error are reported (NetworkError).
    // Neither request freezes the windows (VCurl::DoRequestNow); a wait the brewer cancels ends
    // the login with nothing said.
    static bool StartLogin(QVDocument& document);
    // The modal login dialog over the HTTP client's user name and password; on OK both go to
    // the client and the options (the password enciphered). True for OK.
    static bool ShowLoginDialog(QVDocument& document);
    // The dialog's layout: the explanation, user name and password, and the two web-page links.
    static VSizer* LoginDialogSizer(wxWindow* parent, QData* record, int id);
    // Command 8774: logs in again, perhaps as another user. A new name empties the cloud tables;
    // every open cloud view is synchronised. A failed change puts everything back.
    static bool DoChangeUser(QVDocument& document, const QVCommand& command);
    // Empties every cloud table in memory and in SQL.
    static void EmptyCloudTables(QVDocument& document);
    // Fetches `url` at once, without form fields or credentials; true with the body in `reply`,
    // else false with why in it (VCurl::CANCELLED_ERROR when the brewer cancelled the wait).
    static bool DownloadFromURL(QVDocument& document, const wxString& url, wxString& reply);

    // The time of the last report (or of the closing of its box), seconds since 1970; 0 at start.
    static time_t GetLastNetworkError();
    static void SetLastNetworkError(time_t when);

    static constexpr int QUIET_SECONDS = 5;  // a report this soon after the last is only logged
};
