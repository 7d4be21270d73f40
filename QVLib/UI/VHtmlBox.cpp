// The message presenter's real boxes: an HTML page with standard or custom buttons, the modeless
// form, and the modal folder chooser. A message shows in the toolkit's HTML window, in a box as
// large as its text, its long words (paths) breakable; one with pictures needs the web view, whose
// page loads with the base address "content". Links go to the desktop's browser, so a link never
// replaces the message.
#include "VHtmlBox.h"

#include "VFiles.h"
#include "VGlobals.h"
#include "VMessageBox.h"
#include "VScreen.h"
#include "VSeams.h"
#include "VWebView.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/control.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/event.h>
#include <wx/filename.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/html/winpars.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splash.h>
#include <wx/stattext.h>
#include <wx/webview.h>

#include <algorithm>
#include <vector>

namespace
{
const wchar_t* const BOX_BASE_ADDRESS = L"content";
const size_t SCROLL_THRESHOLD = 300;        // shorter messages fit without scroll bars
const int TEXT_MARGIN = 10;                 // pixels around a message in its text box
const int MIN_TEXT_COLUMNS = 24;            // the narrowest box holds this many character cells
const int SCREEN_PERCENT = 80;              // a box takes at most this part of the screen each way
const size_t LONG_WORD = MIN_TEXT_COLUMNS;  // characters; a longer word may not fit a box's line
const int BREAK_STRETCH = 16;  // characters of a long word between places to break, at most

wxString g_chosenFolder;  // the folder chooser's current folder, kept between calls
wxString g_chooserPrompt;

enum class VBoxScroll
{
    ByLength,
    Never,
    Always
};

// The caller's window, else the application's top window; but never a splash picture (the first
// top window while the program starts): it closes itself on any key or click and deletes its
// children with it, a box on the stack among them.
wxWindow* BoxParent(wxWindow* parent)
{
    if (parent)
        return parent;
    wxApp* app = dynamic_cast<wxApp*>(wxAppConsole::GetInstance());
    wxWindow* top = app ? app->GetTopWindow() : nullptr;
    return dynamic_cast<wxSplashScreen*>(top) ? nullptr : top;
}

wxString RgbText(const wxColour& colour)
{
    return wxString::Format(wxT("rgb(%d, %d, %d)"), colour.Red(), colour.Green(), colour.Blue());
}

wxSize BoxSize(const VMessageRequest& request)
{
    // A request that names no room has the toolkit's empty size (0 x 0), not the default one.
    const bool given = request.size.x > 0 && request.size.y > 0;
    return given ? request.size : VTextCellSize(60, 18);
}

// Pictures in a message come from the network, which only the web view reaches; every other
// message shows in the toolkit's own HTML window, which has its text on screen at once.
bool ShowsPictures(const wxString& html)
{
    return html.Lower().Contains(wxT("<img"));
}

// The room of a message: the request's size, and no more than a part of the screen less
// `around`, what the box takes beside its text (buttons, borders, title bar).
wxSize TextLimit(const VMessageRequest& request, wxWindow* parent, const wxSize& around)
{
    const wxSize size = BoxSize(request);
    const wxRect area = VScreenArea(parent);
    return wxSize(std::min(size.x, area.width * SCREEN_PERCENT / 100 - around.x),
                  std::min(size.y, area.height * SCREEN_PERCENT / 100 - around.y));
}

// Step 3 for a page with pictures: the web view at the request's size, links to the browser.
wxWindow* AddWebPage(wxDialog& dialog, const VMessageRequest& request, VBoxScroll scroll)
{
    bool scrolling = scroll == VBoxScroll::Always ||
                     (scroll == VBoxScroll::ByLength && request.html.length() >= SCROLL_THRESHOLD);
    const VWebViewLinks* engine = VWebViewModule();
    wxWebView* view = engine ? engine->make(&dialog, wxID_ANY, engine->blankAddress,
                                            wxDefaultPosition, BoxSize(request))
                             : nullptr;
    if (!view)
        return nullptr;
    dialog.Bind(wxEventTypeTag<wxWebViewEvent>(engine->navigatingEvent), &VHtmlLinkHandler);
    view->SetPage(VHtmlBoxPage(request.html, scrolling), BOX_BASE_ADDRESS);
    return view;
}

// Step 3 for any other page: the HTML window, as large as its text within the limit.
wxWindow* AddTextPage(wxDialog& dialog, const VMessageRequest& request)
{
    wxHtmlWindow* text = new wxHtmlWindow(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxHW_SCROLLBAR_AUTO, wxT("messageText"));
    text->SetBorders(TEXT_MARGIN);
    text->SetStandardFonts();
    text->SetPage(VHtmlTextPage(request.html));
    text->SetMinSize(VHtmlTextSize(*text, TextLimit(request, dialog.GetParent(), wxSize())));
    text->Bind(wxEVT_HTML_LINK_CLICKED, &VHtmlTextLinkClicked);
    return text;
}

// Escape and the title bar's close button press the dialog's Cancel button, and without one its
// affirmative button: in a box that asks Yes or No without Cancel, that would be Yes. They answer
// No there, as backing out of a question does.
void EscapeAnswersNo(wxDialog& dialog, bool hasNo, bool hasCancel)
{
    if (hasNo && !hasCancel)
        dialog.SetEscapeId(wxID_NO);
}

// A box of the caller's own buttons whose second one, the way back, is left out but which offers
// two actions has no button that Escape or the close button may press: both end it with Cancel,
// which no caller takes for an action. (The toolkit would press its first action.)
void EscapeAnswersCancel(wxDialog& dialog)
{
    dialog.SetEscapeId(wxID_NONE);  // the close button then ends the dialog with Cancel
    dialog.Bind(wxEVT_CHAR_HOOK,
                [&dialog](wxKeyEvent& event)
                {
                    if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE)
                        dialog.EndModal(wxID_CANCEL);
                    else
                        event.Skip();
                });
}

// The buttons below the page: the caller's own words, or the standard ones of the style.
void AddButtons(wxDialog& dialog, wxSizer* sizer, const VMessageRequest& request)
{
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
        else if (!request.other.empty())
            EscapeAnswersCancel(dialog);
        sizer->Add(row, 0, wxEXPAND);
        return;
    }
    long buttons = request.style & (wxYES | wxNO | wxOK | wxCANCEL);
    if (wxSizer* row = dialog.CreateSeparatedButtonSizer(buttons ? buttons : wxOK))
        sizer->Add(row, 0, wxEXPAND | wxALL, 2);
    EscapeAnswersNo(dialog, (buttons & wxNO) != 0, (buttons & wxCANCEL) != 0);
    dialog.Bind(wxEVT_BUTTON, &VHtmlButtonClicked);
}

// Steps 1 to 4 of every box: dialog, page, buttons, handlers. The caller shows it.
void FillHtmlBox(wxDialog& dialog, const VMessageRequest& request, VBoxScroll scroll)
{
    const bool pictures = ShowsPictures(request.html);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    // Without the web engine the page is shown as text, its pictures left out.
    wxWindow* page = pictures ? AddWebPage(dialog, request, scroll) : nullptr;
    if (!page)
        page = AddTextPage(dialog, request);
    sizer->Add(page, 1, wxEXPAND | wxALL, 2);
    AddButtons(dialog, sizer, request);
    if (pictures)
    {
        // The web view lays its page out only once shown: the box takes the request's size.
        dialog.SetSizer(sizer);
        dialog.SetSize(BoxSize(request).x, BoxSize(request).y + 60);
    }
    else
    {
        dialog.SetSizerAndFit(sizer);
        // Sized again now that the buttons' room is known, so that the whole box fits the screen.
        const wxSize around = dialog.GetSize() - page->GetMinSize();
        auto* text = static_cast<wxHtmlWindow*>(page);
        text->SetMinSize(VHtmlTextSize(*text, TextLimit(request, dialog.GetParent(), around)));
        dialog.Fit();
    }
    dialog.CentreOnParent(wxBOTH);
}

void ShowChosenFolder(wxWindow* chooser)
{
    if (auto* text =
            chooser ? dynamic_cast<wxControl*>(chooser->FindWindow(wxT("chosenFolder"))) : nullptr)
    {
        text->SetLabelText(g_chosenFolder);  // the path whole, an "&" in a folder's name too
        chooser->Layout();
    }
}

wxString HexColour(const wxColour& colour)
{
    return colour.GetAsString(wxC2S_HTML_SYNTAX);
}

bool IsHtmlSpace(wxUniChar c)
{
    return c == wxT(' ') || c == wxT('\t') || c == wxT('\n') || c == wxT('\r');
}

bool IsPathSeparator(const wxString& character)
{
    return character == wxT("/") || character == wxT("\\") || character == wxT("-") ||
           character == wxT("_");
}

// The characters of the word starting at `at` (up to a space or a tag), an entity ("&amp;") as
// one; `at` ends after it.
std::vector<wxString> WordAt(const wxString& html, size_t& at)
{
    std::vector<wxString> word;
    while (at < html.length() && !IsHtmlSpace(html[at]) && html[at] != wxT('<'))
    {
        size_t end = at + 1;
        if (html[at] == wxT('&'))
        {
            size_t semicolon = html.find(wxT(';'), at);
            if (semicolon != wxString::npos && semicolon - at <= 10 &&
                html.find_first_of(wxT(" \t\n\r<&"), at + 1) > semicolon)
                end = semicolon + 1;
        }
        word.push_back(html.Mid(at, end - at));
        at = end;
    }
    return word;
}

// The toolkit's HTML window breaks a line only at a space, so a word without one (a path) wider
// than the box runs past its right edge, cut off. A word too long for a narrow box's line gets a
// <wbr> after each separator in it ("/", "\", "-", "_"; of several in a row, after the last) and,
// in a stretch without one, after every BREAK_STRETCH characters. Shorter words and tags stay as
// they are.
wxString MarkLongWords(const wxString& html)
{
    wxString out;
    size_t at = 0;
    while (at < html.length())
    {
        if (html[at] == wxT('<'))
        {
            // The tag whole, a ">" in a quoted value of it included.
            wxUniChar quote = 0;
            do
            {
                const wxUniChar c = html[at++];
                out += c;
                if (quote == 0 && (c == wxT('"') || c == wxT('\'')))
                    quote = c;
                else if (c == quote)
                    quote = 0;
                else if (quote == 0 && c == wxT('>'))
                    break;
            } while (at < html.length());
            continue;
        }
        if (IsHtmlSpace(html[at]))
        {
            out += html[at++];
            continue;
        }
        const std::vector<wxString> word = WordAt(html, at);
        int stretch = 0;  // characters since the last place to break
        for (size_t i = 0; i < word.size(); ++i)
        {
            out += word[i];
            ++stretch;
            if (word.size() <= LONG_WORD || i + 1 == word.size() || IsPathSeparator(word[i + 1]))
                continue;
            if ((IsPathSeparator(word[i]) && i > 0) || stretch >= BREAK_STRETCH)
            {
                out += wxT("<wbr>");
                stretch = 0;
            }
        }
    }
    return out;
}

// A place where a line may break, of no size. The toolkit takes a cell of no size for a change of
// font or colour, before which no line breaks; this one says otherwise.
class VLineBreakCell : public wxHtmlCell
{
public:
    bool IsLinebreakAllowed() const override { return true; }
};

// <wbr>, which the toolkit's HTML window does not know by itself.
class VLineBreakTag : public wxHtmlWinTagHandler
{
public:
    wxString GetSupportedTags() override { return wxT("WBR"); }
    bool HandleTag(const wxHtmlTag&) override
    {
        m_WParser->GetContainer()->InsertCell(new VLineBreakCell);
        return false;  // an empty tag: nothing inside to parse
    }
};

// Gives the parser of every HTML window the <wbr> tag; the toolkit starts the module with itself.
class VLineBreakModule : public wxHtmlTagsModule
{
public:
    void FillHandlersTable(wxHtmlWinParser* parser) override
    {
        parser->AddTagHandler(new VLineBreakTag);  // the parser owns it
    }

private:
    wxDECLARE_DYNAMIC_CLASS(VLineBreakModule);
};
wxIMPLEMENT_DYNAMIC_CLASS(VLineBreakModule, wxHtmlTagsModule);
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

wxString VHtmlTextPage(const wxString& html)
{
    const wxString text = MarkLongWords(html);
    if (!IsDarkMode())
        return wxT("<body>") + text + wxT("</body>");
    return wxString::Format(wxT("<body bgcolor=\"%s\" text=\"%s\" link=\"#A0D2EB\">"),
                            HexColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)),
                            HexColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT))) +
           text + wxT("</body>");
}

wxSize VHtmlTextSize(wxHtmlWindow& text, const wxSize& limit)
{
    wxHtmlContainerCell* cell = text.GetInternalRepresentation();
    if (!cell)
        return limit;
    // 1. Laid out in the whole room, the widest line tells the width the text needs.
    const int margins = 2 * TEXT_MARGIN;
    cell->Layout(limit.x - margins);
    const int narrowest = std::min(limit.x, MIN_TEXT_COLUMNS * G_CharSize.GetWidth());
    int width = std::min(limit.x, std::max(narrowest, cell->GetMaxTotalWidth() + margins));
    // 2. At that width, its height; above the room it scrolls, beside a scroll bar.
    cell->Layout(width - margins);
    int height = cell->GetHeight() + margins;
    if (height > limit.y)
    {
        height = limit.y;
        width += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &text);
    }
    return wxSize(width, height);
}

void VHtmlTextLinkClicked(wxHtmlLinkEvent& event)
{
    // Not passed on: the box keeps its message and the browser shows the page.
    VOpenInBrowser(event.GetLinkInfo().GetHref());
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
    const VWebViewLinks* engine = VWebViewModule();
    if (url == BOX_BASE_ADDRESS || (engine && url == engine->blankAddress) ||
        url.StartsWith(wxT("data:")))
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
    wxStaticText* current = new wxStaticText(
        &dialog, wxID_ANY, wxControl::EscapeMnemonics(g_chosenFolder), wxDefaultPosition,
        wxSize(450, -1), wxST_ELLIPSIZE_MIDDLE, wxT("chosenFolder"));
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
