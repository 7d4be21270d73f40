// The real message boxes behind the message presenter and the folder question of VSeams.h: an
// HTML page in a web view with standard or custom buttons, its modeless form, and the modal folder
// chooser. VInstallUILookups makes them the presenter's windows.
#pragma once

#include <wx/string.h>

class wxCommandEvent;
class wxDialog;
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

// Parts of the boxes, for the boxes themselves and their tests.
wxString VHtmlBoxPage(const wxString& html, bool allowScrolling);
int VMessageResultFromId(int windowId);  // 5103 -> 2, 5104 -> 8, 5100 -> 4, else 16
void VHtmlButtonClicked(wxCommandEvent& event);
void VHtmlLinkHandler(wxWebViewEvent& event);
void VChooseDirectoryEvent(wxCommandEvent& event);
