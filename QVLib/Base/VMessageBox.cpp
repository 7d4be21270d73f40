// Message boxes of the program by the message presenter, the library's error report and the
// folder question. The presenter's real box, an HTML page as large as its text, is a window of the
// user-interface floor (VHtmlBox.h), installed at start-up.
#include "VMessageBox.h"

#include "VGlobals.h"
#include "VSeams.h"

#include <wx/log.h>

wxSize VTextCellSize(int columns, int rows)
{
    return wxSize(columns * G_CharSize.GetWidth(), rows * G_CharSize.GetHeight());
}

wxString VEscapeHtml(const wxString& text)
{
    wxString out = text;
    out.Replace(wxT("&"), wxT("&amp;"));  // first, so the entities below stay intact
    out.Replace(wxT("<"), wxT("&lt;"));
    out.Replace(wxT(">"), wxT("&gt;"));
    return out;
}

int VHtmlMessageBox(const wxString& html, const wxString& caption, long style, wxWindow* parent,
                    wxSize size)
{
    VMessageRequest request;
    request.html = html;
    request.title = caption;
    request.style = style;
    request.parent = parent;
    request.size = size;
    return VPresentMessage(request);
}

int VMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent, int x,
                int y)
{
    return VHtmlMessageBox(VEscapeHtml(text), caption, style, parent, VTextCellSize(60, 18));
}

namespace
{
// A box titled "QuillVane" with buttons of the caller's wording (see VHtmlCustomMessage).
VMessageRequest CustomRequest(const wxString& html, const wchar_t* first, const wchar_t* second)
{
    VMessageRequest request;
    request.html = html;
    request.title = wxT("QuillVane");
    request.size = VTextCellSize(80, 20);
    request.customButtons = true;
    request.first = first ? first : wxT("Ok");
    request.second = second ? second : wxT("");
    return request;
}
}  // namespace

int VHtmlCustomMessage(const wxString& html, const wchar_t* first, const wchar_t* second)
{
    return VPresentMessage(CustomRequest(html, first, second));
}

int VHtmlChoiceMessage(const wxString& html, const wchar_t* first, const wchar_t* other,
                       const wchar_t* cancel)
{
    VMessageRequest request = CustomRequest(html, first, cancel ? cancel : L"Cancel");
    request.other = other ? other : wxT("");
    return VPresentMessage(request);
}

void VLibError(const wchar_t* text, const wchar_t* detail)
{
    wxString message = text ? text : wxT("");
    if (detail)
        message << wxT("\n\n") << detail;
    DLogLine(message);
    VMessageBox(message, wxT("Error Message"), wxOK);
}

bool VDirectoryChooser(wxWindow* parent, const wchar_t* prompt, const wchar_t* title,
                       const wchar_t* label, wxString& folder)
{
    VAskRequest request;
    request.kind = VAskKind::Folder;
    request.parent = parent;
    request.prompt = prompt ? prompt : wxT("");
    request.title = title ? title : wxT("");
    request.buttonLabel = label ? label : wxT("");
    request.initial = folder;
    wxString answer;
    if (!VAsk(request, answer))
        return false;
    folder = answer;
    return true;
}
