// The real message boxes behind the message presenter and the folder question of VSeams.h: an
// HTML page with standard or custom buttons, its modeless form, and the modal folder chooser.
// VInstallUILookups makes them the presenter's windows.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxCommandEvent;
class wxDialog;
class wxHtmlLinkEvent;
class wxHtmlWindow;
class wxWebViewEvent;
class wxWindow;
struct VAskRequest;
struct VMessageRequest;

// The modeless form: shown and returned at once; its buttons close and destroy it.
wxDialog* VHtmlModalessBox(const wxString& html, const wxString& caption, long style,
                           wxWindow* parent = nullptr);

// The real dialogs behind the presenter and the folder question.
int VShowHtmlBox(const VMessageRequest& request);
bool VShowDirectoryChooser(const VAskRequest& request, wxString& answer);

// Parts of the boxes, for the boxes themselves and their tests. A message shows in the toolkit's
// HTML window, fitted to its text; only a message with pictures, which come from the network,
// shows in a web view of the requested size.
wxString VHtmlBoxPage(const wxString& html, bool allowScrolling);  // the web view's page
// The HTML window's page: the message, its words too long for a narrow box's line (paths) marked
// with <wbr> where a line may break (a tag the HTML window learns from VHtmlBox.cpp).
wxString VHtmlTextPage(const wxString& html);
// The size of the HTML window that shows its page whole within `limit`, but no narrower than a
// short line of text; a taller page gets the limit's height and room for a scroll bar.
wxSize VHtmlTextSize(wxHtmlWindow& text, const wxSize& limit);
void VHtmlTextLinkClicked(wxHtmlLinkEvent& event);
int VMessageResultFromId(int windowId);  // 5103 -> 2, 5104 -> 8, 5100 -> 4, else 16
void VHtmlButtonClicked(wxCommandEvent& event);
void VHtmlLinkHandler(wxWebViewEvent& event);
void VChooseDirectoryEvent(wxCommandEvent& event);
