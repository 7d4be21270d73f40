// Message boxes of the program: HTML or plain text with standard or custom buttons, the library's
// error report and the folder question. Every box goes through the message presenter of VSeams.h;
// its real box, an HTML page as large as its text, belongs to the user-interface floor
// (VHtmlBox.h).
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

// Modal HTML box; `size` is the most room its text takes, in pixels. Returns 2 Yes, 4 OK, 8 No or
// 16 Cancel.
int VHtmlMessageBox(const wxString& html, const wxString& caption, long style,
                    wxWindow* parent = nullptr, wxSize size = wxDefaultSize);
// Plain text, escaped for HTML, in a box of at most 60 x 18 character cells. `x` and `y` are not
// used.
int VMessageBox(const wxString& text, const wxString& caption, long style,
                wxWindow* parent = nullptr, int x = -1, int y = -1);
// Box titled "QuillVane" with buttons of the caller's wording: `first` ("Ok" when null) answers 4,
// `second` (not shown when null) answers 16, as do Escape and the close button; in a box of
// `first` alone they answer 4, its only answer. So `second` is the choice that changes nothing, a
// Cancel: a question of two actions asks with VHtmlChoiceMessage.
int VHtmlCustomMessage(const wxString& html, const wchar_t* first, const wchar_t* second);
// The same box with three choices: `first` answers 4, `other` 8, `cancel` 16, as do Escape and
// closing the box, so that a box closed without a choice never picks an action.
int VHtmlChoiceMessage(const wxString& html, const wchar_t* first, const wchar_t* other,
                       const wchar_t* cancel);
// Logs the text (and, when not null, a blank line and the detail) and shows it titled
// "Error Message".
void VLibError(const wchar_t* text, const wchar_t* detail);

// Modal folder chooser: true and the chosen folder in `folder` on OK; false, `folder` unchanged,
// otherwise.
bool VDirectoryChooser(wxWindow* parent, const wchar_t* prompt, const wchar_t* title,
                       const wchar_t* label, wxString& folder);

wxString VEscapeHtml(const wxString& text);   // "&", "<", ">" as entities
wxSize VTextCellSize(int columns, int rows);  // pixels of that many cells of the text "M"
