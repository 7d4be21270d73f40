// The message presenter's real boxes: an HTML page in an embedded web view with standard or custom
// buttons, the modeless form, and the modal folder chooser. Pages load with the base address
// "content"; any navigation away from it goes to the desktop's browser, so a link never replaces
// the message.
#include "VHtmlBox.h"

#include "VFiles.h"
#include "VGlobals.h"
#include "VMessageBox.h"
#include "VSeams.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filename.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/webview.h>

namespace
{
const wchar_t* const BOX_BASE_ADDRESS = L"content";
const size_t SCROLL_THRESHOLD = 300;  // shorter messages fit without scroll bars

wxString g_chosenFolder;  // the folder chooser's current folder, kept between calls
wxString g_chooserPrompt;

enum class VBoxScroll
{
    ByLength,
    Never,
    Always
};

wxWindow* BoxParent(wxWindow* parent)
{
    if (parent)
        return parent;
    wxApp* app = dynamic_cast<wxApp*>(wxAppConsole::GetInstance());
    return app ? app->GetTopWindow() : nullptr;
}

wxString RgbText(const wxColour& colour)
{
    return wxString::Format(wxT("rgb(%d, %d, %d)"), colour.Red(), colour.Green(), colour.Blue());
}

wxSize BoxSize(const VMessageRequest& request)
{
    return request.size.IsFullySpecified() ? request.size : VTextCellSize(60, 18);
}

// Steps 1 to 4 of every box: dialog, page, web view, buttons, handlers. The caller shows it.
void FillHtmlBox(wxDialog& dialog, const VMessageRequest& request, VBoxScroll scroll)
{
    wxSize size = BoxSize(request);
    bool scrolling = scroll == VBoxScroll::Always ||
                     (scroll == VBoxScroll::ByLength && request.html.length() >= SCROLL_THRESHOLD);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    wxWebView* view =
        wxWebView::New(&dialog, wxID_ANY, wxWebViewDefaultURLStr, wxDefaultPosition, size);
    sizer->Add(view, 1, wxEXPAND | wxALL, 2);
    if (request.customButtons)
    {
        wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
        row->AddStretchSpacer();
        wxButton* first = new wxButton(&dialog, wxID_OK,
                                       request.first.empty() ? wxString(wxT("Ok")) : request.first);
        first->SetDefault();
        row->Add(first, 0, wxALL, 6);
        if (!request.other.empty())
        {
            // The dialog ends only its affirmative and escape buttons by itself.
            row->Add(new wxButton(&dialog, wxID_NO, request.other), 0, wxALL, 6);
            dialog.Bind(
                wxEVT_BUTTON, [&dialog](wxCommandEvent&) { dialog.EndModal(wxID_NO); }, wxID_NO);
        }
        if (!request.second.empty())
            row->Add(new wxButton(&dialog, wxID_CANCEL, request.second), 0, wxALL, 6);
        sizer->Add(row, 0, wxEXPAND);
    }
    else
    {
        long buttons = request.style & (wxYES | wxNO | wxOK | wxCANCEL);
        if (wxSizer* row = dialog.CreateSeparatedButtonSizer(buttons ? buttons : wxOK))
            sizer->Add(row, 0, wxEXPAND | wxALL, 2);
        dialog.Bind(wxEVT_BUTTON, &VHtmlButtonClicked);
    }
    dialog.Bind(wxEVT_WEBVIEW_NAVIGATING, &VHtmlLinkHandler);
    dialog.SetSizer(sizer);
    dialog.SetSize(size.x, size.y + 60);
    dialog.CentreOnParent(wxBOTH);
    view->SetPage(VHtmlBoxPage(request.html, scrolling), BOX_BASE_ADDRESS);
}

void ShowChosenFolder(wxWindow* chooser)
{
    if (wxWindow* text = chooser ? chooser->FindWindow(wxT("chosenFolder")) : nullptr)
    {
        text->SetLabel(g_chosenFolder);
        chooser->Layout();
    }
}
}  // namespace

wxString VHtmlBoxPage(const wxString& html, bool allowScrolling)
{
    wxString overflow = allowScrolling ? wxString() : wxString(wxT("overflow:hidden;"));
    wxString body;
    if (IsDarkMode())
        body = wxString::Format(
            wxT("<body style='background: %s; color: %s; font: 1em sans-serif;%s'>"),
            RgbText(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)),
            RgbText(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)), overflow);
    else
        body = wxT("<body style='font: 1em sans-serif;") + overflow + wxT("'>");
    return body + html + wxT("</body>");
}

int VMessageResultFromId(int windowId)
{
    switch (windowId)
    {
    case wxID_YES:
        return wxYES;
    case wxID_NO:
        return wxNO;
    case wxID_OK:
        return wxOK;
    default:
        return wxCANCEL;
    }
}

void VHtmlButtonClicked(wxCommandEvent& event)
{
    int id = event.GetId();
    if (id != wxID_YES && id != wxID_NO && id != wxID_OK && id != wxID_CANCEL)
    {
        event.Skip();
        return;
    }
    wxWindow* button = dynamic_cast<wxWindow*>(event.GetEventObject());
    wxDialog* dialog = button ? dynamic_cast<wxDialog*>(button->GetParent()) : nullptr;
    if (!dialog)
    {
        event.Skip();
        return;
    }
    if (dialog->IsModal())
        dialog->EndModal(VMessageResultFromId(id));
    else
        dialog->Destroy();
}

void VHtmlLinkHandler(wxWebViewEvent& event)
{
    wxString url = event.GetURL();
    if (url == BOX_BASE_ADDRESS || url == wxWebViewDefaultURLStr || url.StartsWith(wxT("data:")))
        return;
    event.Veto();
    VOpenInBrowser(url);
}

int VShowHtmlBox(const VMessageRequest& request)
{
    wxDialog dialog(BoxParent(request.parent), wxID_ANY, request.title, wxDefaultPosition,
                    wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    FillHtmlBox(dialog, request, request.customButtons ? VBoxScroll::Always : VBoxScroll::ByLength);
    int result = dialog.ShowModal();
    if (result == wxYES || result == wxNO || result == wxOK || result == wxCANCEL)
        return result;  // ended by a standard button's handler
    return VMessageResultFromId(result);
}

wxDialog* VHtmlModalessBox(const wxString& html, const wxString& caption, long style,
                           wxWindow* parent)
{
    VMessageRequest request;
    request.html = html;
    request.title = caption;
    request.style = style;
    request.parent = parent;
    request.size = VTextCellSize(100, 22);
    wxDialog* dialog = new wxDialog(BoxParent(parent), wxID_ANY, caption, wxDefaultPosition,
                                    wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    FillHtmlBox(*dialog, request, VBoxScroll::Never);
    dialog->Show();
    return dialog;
}

bool VShowDirectoryChooser(const VAskRequest& request, wxString& answer)
{
    g_chosenFolder = request.initial;
    g_chooserPrompt = request.prompt;
    wxDialog dialog(BoxParent(request.parent), wxID_ANY, request.title, wxDefaultPosition,
                    wxSize(85 * G_CharSize.GetWidth(), -1),
                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(&dialog, wxID_ANY, request.prompt), 0, wxALL, 6);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxStaticText* current =
        new wxStaticText(&dialog, wxID_ANY, g_chosenFolder, wxDefaultPosition, wxSize(450, -1),
                         wxST_ELLIPSIZE_MIDDLE, wxT("chosenFolder"));
    current->SetFont(current->GetFont().Bold());
    row->Add(current, 0, wxALL | wxALIGN_CENTER_VERTICAL, 6);
    wxButton* browse = new wxButton(&dialog, 3540, request.buttonLabel);
    row->Add(browse, 0, wxALL, 6);
    sizer->Add(row, 0, wxEXPAND);
    if (wxSizer* buttons = dialog.CreateSeparatedButtonSizer(wxOK | wxCANCEL))
        sizer->Add(buttons, 0, wxEXPAND | wxALL, 6);

    // The folder dialog starts beside the current folder.
    wxFileName start(g_chosenFolder);
    if (start.GetDirCount() > 0)
    {
        start.RemoveLastDir();
        wxSetWorkingDirectory(start.GetPath());
    }
    browse->Bind(wxEVT_BUTTON, &VChooseDirectoryEvent);
    dialog.SetSizerAndFit(sizer);
    dialog.CentreOnParent(wxBOTH);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    answer = g_chosenFolder;
    return true;
}

void VChooseDirectoryEvent(wxCommandEvent& event)
{
    wxWindow* button = dynamic_cast<wxWindow*>(event.GetEventObject());
    wxWindow* chooser = button ? button->GetParent() : nullptr;
    wxDirDialog dialog(chooser, g_chooserPrompt, g_chosenFolder,
                       wxDD_DEFAULT_STYLE | wxRESIZE_BORDER | wxDD_CHANGE_DIR);
    if (dialog.ShowModal() != wxID_OK)
        return;
    g_chosenFolder = dialog.GetPath();
    // The folder chosen is where the program's data will live: its owner's only.
    VMakePrivateFolder(g_chosenFolder);
    ShowChosenFolder(chooser);
}
