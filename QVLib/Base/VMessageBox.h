// Message boxes of the program: HTML shown in a web view with standard or custom buttons, the plain
// text box, the library's error report and the modal folder chooser. Every box goes through the
// message presenter of VSeams.h, whose default is the real box built here.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxCommandEvent;
class wxDialog;
class wxWebViewEvent;
class wxWindow;
struct VAskRequest;
struct VMessageRequest;

// Modal HTML box; `size` is the web view's size in pixels. Returns 2 Yes, 4 OK, 8 No or 16 Cancel.
int VHtmlMessageBox(const wxString& html, const wxString& caption, long style,
                    wxWindow* parent = nullptr, wxSize size = wxDefaultSize);
// Plain text, escaped for HTML, in a box of 60 x 18 character cells. `x` and `y` are not used.
int VMessageBox(const wxString& text, const wxString& caption, long style,
                wxWindow* parent = nullptr, int x = -1, int y = -1);
// Box titled "QuillVane" with buttons of the caller's wording: `first` ("Ok" when null) answers 4,
// `second` (not shown when null) answers 16, as does any other end of the dialog.
int VHtmlCustomMessage(const wxString& html, const wchar_t* first, const wchar_t* second);
// The modeless form: shown and returned at once; its buttons close and destroy it.
wxDialog* VHtmlModalessBox(const wxString& html, const wxString& caption, long style,
                           wxWindow* parent = nullptr);
// Logs the text (and, when not null, a blank line and the detail) and shows it titled
// "Error Message".
void VLibError(const wchar_t* text, const wchar_t* detail);

// Modal folder chooser: true and the chosen folder in `folder` on OK; false, `folder` unchanged,
// otherwise.
bool VDirectoryChooser(wxWindow* parent, const wchar_t* prompt, const wchar_t* title,
                       const wchar_t* label, wxString& folder);

// The real dialogs behind the presenter and the folder question of VSeams.h.
int VShowHtmlBox(const VMessageRequest& request);
bool VShowDirectoryChooser(const VAskRequest& request, wxString& answer);

// Parts of the boxes, for the boxes themselves and their tests.
wxString VEscapeHtml(const wxString& text);  // "&", "<", ">" as entities
wxString VHtmlBoxPage(const wxString& html, bool allowScrolling);
int VMessageResultFromId(int windowId);  // 5103 -> 2, 5104 -> 8, 5100 -> 4, else 16
void VHtmlButtonClicked(wxCommandEvent& event);
void VHtmlLinkHandler(wxWebViewEvent& event);
void VChooseDirectoryEvent(wxCommandEvent& event);
