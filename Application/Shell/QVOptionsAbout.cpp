// The about box (the settings record shown with a title bar over a web page of the program's
// version, its data folder and the notices of the libraries it ships with) and the Help menu's
// pages on the program's web site, opened in the desktop's browser.
#include "Shell/QVOptions.h"

#include "QData.h"
#include "QOpts.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "VCurl.h"
#include "VDialogTemplate.h"
#include "VGlobals.h"
#include "VMessageBox.h"
#include "VPanel.h"
#include "VSeams.h"
#include "VSizer.h"
#include "VWebView.h"

#include <wx/uri.h>
#include <wx/webview.h>

wxString QVOptions::AboutTitle;

namespace
{
VDialogTemplate AboutOptTemplate(M_ABOUT);

// The web view's size in characters of the global character size.
constexpr int ABOUT_COLUMNS = 80;
constexpr int ABOUT_LINES = 16;

const wchar_t* const DARK_BODY =
    L"<body style='font-family: Arial,sans-serif; background: #211F20; color:#E6EAF3;'>";
const wchar_t* const LIGHT_BODY = L"<body style='font: 1em sans-serif;'>";
const wchar_t* const HEADING = L"<h4 style='margin-bottom: 0.2em;'>%s</h4>";

// Our own words for the style data a new data folder starts with and the libraries the program
// is built with.
const wchar_t* const NOTICES =
    L"<p>The ranges of the beer, cider and mead styles are the published figures of the BJCP "
    L"2015 Style Guidelines (Beer Judge Certification Program); the style notes are ours.</p>"
    L"<p>The windows are made with wxWidgets (wxWindows Library Licence).</p>"
    L"<p>Recipes and settings are kept with SQLite, which is in the public domain.</p>"
    L"<p>The cloud service is reached with libcurl (curl licence, MIT-style).</p>"
    L"<p>JSON is read and written with RapidJSON (MIT licence).</p>";

// The scheme, host and port of the web site option; the default site when the option holds no
// address the program may open.
wxString WebSiteHost()
{
    QOpts* opts = QGetOpt();
    wxURI site(opts ? opts->GetString(O_WEB_SITE) : wxString(O_WEB_SITE_DEFAULT));
    wxString host = site.GetScheme() + wxT("://") + site.GetServer();
    if (site.HasPort())
        host += wxT(":") + site.GetPort();
    if (site.HasScheme() && site.HasServer() && VCurl::IsAllowedAddress(host.utf8_string()))
        return host;
    DLog(wxT("QVOptions: web site %s refused, using the default"), site.BuildURI());
    return O_WEB_SITE_DEFAULT;
}

bool OpenWebPage(const wchar_t* path)
{
    return VOpenInBrowser(WebSiteHost() + path);
}
}  // namespace

void QVOptions::RegisterAboutTemplate(QSchema& s)
{
    AboutOptTemplate.SetSizerFunc(AboutSizerFunc);
    s.AddDialogTemplate(&AboutOptTemplate);
}

wxString QVOptions::AboutHtml(bool dark, const wxString& dataFolder)
{
    wxString html = dark ? DARK_BODY : LIGHT_BODY;
    html += wxString::Format(HEADING, wxT("QuillVane Brewing Software"));
    html += wxT("<p>Version 4.0.20</p>");
    html += wxString::Format(HEADING, wxT("Data Directory"));
    html += wxT("<p>") + VEscapeHtml(dataFolder) + wxT("</p>");
    html += wxString::Format(HEADING, wxT("Additional Notices"));
    html += NOTICES;
    html += wxT("</body>");
    return html;
}

bool QVOptions::DoAbout(wxWindow* parent)
{
    AboutTitle = wxT("QuillVane 4");
    return m_record->DoModalEdit(parent, M_ABOUT, AboutTitle, nullptr, /*closeOnly=*/true);
}

VSizer* QVOptions::AboutSizerFunc(wxWindow* parent, QData*, int)
{
    VSizer* box = VSizer::NewBoxSizer(0);
    if (QVFrame* frame = QVFrame::GetMainFrame())
        box->Add(frame->CreateTitleWindow(parent, AboutTitle, 0, nullptr, false, false, M_ABOUT), 0,
                 true, 0);
    const wxSize size(ABOUT_COLUMNS * G_CharSize.GetWidth(), ABOUT_LINES * G_CharSize.GetHeight());
    const VWebViewLinks* engine = VWebViewModule();
    wxWebView* page =
        engine ? engine->make(parent, ABOUT_PAGE, engine->blankAddress, wxDefaultPosition, size)
               : nullptr;
    if (!page)
        return box;  // the title alone: the module's absence is in the log
    box->Add(page, 1, true, 0);
    page->SetPage(AboutHtml(IsDarkMode(), QOpts::GetAppDataDir(false)), wxT("content"));
    return box;
}

bool QVOptions::DoForum()
{
    return OpenWebPage(L"/forum");
}

bool QVOptions::DoSupport()
{
    return OpenWebPage(L"/support");
}

bool QVOptions::DoVideo()
{
    return OpenWebPage(L"/video");
}
