// The report preview panel: choosing a record's report, expanding its template into HTML or text,
// inlining the style sheet, the static pages, temporary files, printing, saving and the text
// preview, and the HTML page of a table.
#include "VPanelPreview.h"

#include "QData.h"
#include "QDb.h"
#include "QDocument.h"
#include "QPrintColumns.h"
#include "QReports.h"
#include "QSchema.h"
#include "QStream.h"
#include "VGlobals.h"
#include "VListColumns.h"
#include "VLocale.h"
#include "VMessageBox.h"
#include "VModalLoops.h"
#include "QOpts.h"
#include "VPanel.h"
#include "VSeams.h"
#include "VView.h"
#include "VWebView.h"

#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/html/htmprint.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/webview.h>

#include <fcntl.h>
#include <random>
#include <unistd.h>

VPreviewServices VPanelPreview::s_services;
VPagePrinter VPanelPreview::s_pagePrinter = &VPanelPreview::PrintInDialog;
wxString VPanelPreview::s_saveFolder;

wxIMPLEMENT_DYNAMIC_CLASS(VPanelPreview, wxWindow);

// Base address of every page set as text.
static const wchar_t* const PREVIEW_BASE_ADDRESS = L"content";
static const wchar_t* const STYLE_LINK_TAG =
    L"<link rel=\"stylesheet\" href=\"style.css\" type=\"text/css\">";

VPanelPreview::VPanelPreview() = default;

VPanelPreview::VPanelPreview(QDocument* document, VView* view, wxWindow* parent,
                             const wxString& reportFolder, bool withReportBar)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0), m_document(document),
      m_view(view), m_reportFolder(reportFolder)
{
    if (!m_reportFolder.empty() && !m_reportFolder.EndsWith(wxT("/")) &&
        !m_reportFolder.EndsWith(wxT("\\")))
        m_reportFolder += wxT("/");
    m_withReportBar = withReportBar;
    SetSizer(new wxBoxSizer(wxVERTICAL));
    Bind(wxEVT_MENU, &VPanelPreview::OnCommand, this);
    Bind(wxEVT_UPDATE_UI, &VPanelPreview::OnUpdateUI, this);
    Bind(wxEVT_IDLE, &VPanelPreview::OnIdle, this);
    // A preview view shows its report at once. A list's preview is not looked at before the
    // list it stands beside: its report bar and stand-in wait for the loop's next turn, so that
    // a new list tab opens without them (whatever asks for them sooner builds them then).
    m_isPreviewView = m_view && m_view->GetType() == VView::TYPE_PREVIEW;
    if (m_isPreviewView)
        BuildChildren();
    else
        CallAfter(&VPanelPreview::BuildChildrenLater);
}

void VPanelPreview::BuildChildrenLater()
{
    // A window on its way out may have outlived its view already: nothing is built for it.
    wxWindow* top = wxGetTopLevelParent(this);
    if (IsBeingDeleted() || (top && wxPendingDelete.Member(top)))
        return;
    BuildChildren();
}

void VPanelPreview::BuildChildren()
{
    if (m_childrenBuilt || !GetSizer())
        return;  // built, or made by the default constructor with no window
    m_childrenBuilt = true;
    if (m_withReportBar)
        BuildReportBar();
    if (m_titleBar)
        GetSizer()->Insert(0, m_titleBar, 0, wxEXPAND, 0);
    // A list's preview waits for a selection, and until then a plain window says so without
    // starting the web engine and its processes.
    if (!m_webView && (!m_isPreviewView || !StartWebView(/*showsPageNow=*/false)))
        ShowPlaceholder();
    Layout();
}

VPanel* VPanelPreview::GetTitleBar()
{
    BuildChildren();
    return m_titleBar;
}

wxChoice* VPanelPreview::GetReportChoiceControl()
{
    BuildChildren();
    return m_reportChoice;
}

wxChoice* VPanelPreview::GetScaleChoiceControl()
{
    BuildChildren();
    return m_scaleChoice;
}

bool VPanelPreview::StartWebView(bool showsPageNow)
{
    BuildChildren();
    if (m_webView)
        return true;
    // Without the web engine the placeholder stays, and pages are not shown.
    m_webView = VNewWebView(this, ID_WEBVIEW, wxEmptyString, wxDefaultPosition, wxDefaultSize);
    if (!m_webView)
        return false;
    m_pagePending = false;
    if (m_placeholder)
    {
        m_placeholder->Destroy();
        m_placeholder = nullptr;
    }
    Bind(wxEventTypeTag<wxWebViewEvent>(VWebViewModule()->loadedEvent), &VPanelPreview::OnLoaded,
         this, ID_WEBVIEW);
    // Made to show a page, it has nothing to wait for: its first "loaded" event is that page's.
    m_loadedOnce = showsPageNow;
    GetSizer()->Add(m_webView, 1, wxEXPAND, 0);
    Layout();
    return true;
}

void VPanelPreview::ShowPlaceholder()
{
    BuildChildren();
    const bool dark = IsDarkMode();
    m_lastPage = NoSelectionPage(dark);
    if (!m_placeholder)
    {
        m_placeholder = new wxPanel(this, wxID_ANY);
        wxStaticText* text =
            new wxStaticText(m_placeholder, wxID_ANY, QTrans(L"No items are currently selected"));
        text->SetFont(text->GetFont().Bold().Larger());
        wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
        column->Add(text, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 2 * text->GetCharHeight());
        m_placeholder->SetSizer(column);
        m_placeholder->Bind(wxEVT_PAINT, &VPanelPreview::OnPlaceholderPaint, this);
        GetSizer()->Add(m_placeholder, 1, wxEXPAND, 0);
    }
    // The colours of the page it stands for.
    const wxColour back = dark ? wxColour(0x21, 0x1F, 0x20) : *wxWHITE;
    const wxColour fore = dark ? wxColour(0xE6, 0xEA, 0xF3) : *wxBLACK;
    m_placeholder->SetBackgroundColour(back);
    for (wxWindow* child : m_placeholder->GetChildren())
        child->SetForegroundColour(fore);
    ShowPlaceholderText(/*shown=*/true);
}

void VPanelPreview::ShowPlaceholderText(bool shown)
{
    m_pagePending = !shown;
    if (!m_placeholder)
    {
        QV_ASSERT(false, wxT("VPanelPreview: no placeholder without a web view"));
        return;
    }
    for (wxWindow* child : m_placeholder->GetChildren())
        child->Show(shown);
    m_placeholder->Refresh();
}

void VPanelPreview::OnPlaceholderPaint(wxPaintEvent& event)
{
    event.Skip();  // the panel still paints its background
    m_placeholderPainted = true;
    // Painted, the preview is on screen: the page waiting for it shows once this paint is done.
    if (m_pagePending)
        CallAfter(&VPanelPreview::ShowWaitingPage);
}

void VPanelPreview::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // Shown again after its stand-in was painted, the preview may get no paint of the stand-in
    // at all (the toolkit still had it), or the paint came while it was out of sight: the page
    // waiting shows on the idle turn after the showing, whatever came before.
    if (m_pagePending)
        ShowWaitingPage();
}

void VPanelPreview::ShowWaitingPage()
{
    if (!m_pagePending || m_webView || !m_placeholderPainted || !IsShownOnScreen())
        return;
    // Without the web engine the placeholder says what it always said.
    if (!SetStaticPage(m_lastPage))
        ShowPlaceholderText(/*shown=*/true);
}

VPanelPreview::~VPanelPreview()
{
    ForgetTempFile(/*remove=*/true);
}

VPagePrinter VPanelPreview::SetPagePrinter(VPagePrinter printer)
{
    VPagePrinter previous = s_pagePrinter;
    s_pagePrinter = printer ? printer : &PrintInDialog;
    return previous;
}

void VPanelPreview::PrintInDialog(wxWebView& view)
{
    view.Print();
}

QReports* VPanelPreview::GetReports() const
{
    return m_document ? m_document->GetReports() : nullptr;
}

void VPanelPreview::BuildReportBar()
{
    m_titleBar = s_services.createReportBar(this, ID_TEXT_PREVIEW, m_view);
    if (!m_titleBar)
        return;
    m_reportChoice = wxDynamicCast(m_titleBar->FindWindow(ID_REPORT_CHOICE), wxChoice);
    m_scaleChoice = wxDynamicCast(m_titleBar->FindWindow(ID_SCALE_CHOICE), wxChoice);
    if (m_reportChoice)
        m_reportChoice->Bind(wxEVT_CHOICE, &VPanelPreview::ReportChanged, this);
    if (m_scaleChoice)
        m_scaleChoice->Bind(wxEVT_CHOICE, &VPanelPreview::ScaleChanged, this);
}

// ---- Pages ----------------------------------------------------------------------------------

wxString VPanelPreview::NoSelectionPage(bool dark)
{
    const wchar_t* page =
        dark ? L"<html><body style='font-family: Arial,sans-serif; background: #211F20; "
               L"color:#E6EAF3; '><center><h3>%s</h3></center></body></html>"
             : L"<html><body style='font-family: Arial,sans-serif;'><center><h3>%s</h3>"
               L"</center></body></html>";
    return wxString::Format(page, QTrans(L"No items are currently selected"));
}

wxString VPanelPreview::FolderPage(const wxString& name, bool dark)
{
    wxString escaped;
    QStream::UnicodeToHTML(name, escaped);
    wxString body = wxString::Format(QTrans(L"<h2>%s</h2><h3>Folder</h3>"), escaped);
    const wchar_t* page =
        dark ? L"<html><style type='text/css'>body{font-family: Arial,sans-serif; "
               L"background: #211F20; color:#E6EAF3;font-size=%d%%;}h2{font-size=2.5em;}"
               L"h3{font-size=1.8em;}</style><body>%s</body></html>"
             : L"<html><style type='text/css'>body{font-family: Arial,sans-serif;font-size=%d%%;}"
               L"h2{font-size=2.5em;}h3{font-size=1.8em;}</style><body>%s</body></html>";
    return wxString::Format(page, QReadIntOption(SCALE_OPTION, O_PRINT_SCALE_DEFAULT), body);
}

bool VPanelPreview::SetStaticPage(const wxString& html)
{
    m_lastPage = html;
    // A page nobody can see yet waits until the preview is painted: a list whose preview is
    // turned off, or in a window not shown yet, starts neither the web engine's processes nor
    // the graphics driver the engine loads into this process (some 100 MB together). In a window
    // just shown it waits for the first paint too: loading the engine takes half a second, and
    // the list and the tree beside the preview are painted first.
    if (!m_webView && m_placeholder && (!IsShownOnScreen() || !m_placeholderPainted))
    {
        ShowPlaceholderText(/*shown=*/false);
        return true;
    }
    if (!StartWebView(/*showsPageNow=*/true))
        return false;
    m_webView->SetPage(html, PREVIEW_BASE_ADDRESS);
    return true;
}

wxString VPanelPreview::FileAddress(const wxString& path)
{
    wxString address;
    FileNameEncode(wxT("file://") + path, address);
    return address;
}

wxString VPanelPreview::AbsolutePath(const wxString& path)
{
    wxFileName name(path);
    name.MakeAbsolute();
    return name.GetFullPath();
}

void VPanelPreview::NavigateToFile(const wxString& path)
{
    if (StartWebView(/*showsPageNow=*/true))
        m_webView->LoadURL(FileAddress(path));
}

// ---- Choosing what to show --------------------------------------------------------------------

void VPanelPreview::SetPreview(QData* record, int report, bool force)
{
    BuildChildren();
    if (!record)
    {
        m_recordId = 0;
        m_db = nullptr;
        m_subType = 0;
        m_typeName.clear();
        if (m_titleBar)
            m_titleBar->SetTitle(wxEmptyString);
        if (m_webView)
            SetStaticPage(NoSelectionPage(IsDarkMode()));
        else
            ShowPlaceholder();
        return;
    }
    m_subType = record->GetSubTypeField();
    if (m_subType > 0)
        m_subType = record->GetInt(m_subType);
    if (!force && record->GetId() == m_recordId && record->GetDb() == m_db)
        return;
    if (m_titleBar)
        m_titleBar->SetTitle(record->GetName());
    if (record->IsFolder())
    {
        SetStaticPage(FolderPage(record->GetName(), IsDarkMode()));
        m_recordId = record->GetId();
        m_db = record->GetDb();
        return;
    }
    m_typeName = record->GetSchema() ? record->GetSchema()->GetName() : wxString();
    QReports* reports = GetReports();
    wxArrayString names;
    if (reports)
        reports->GetReports(m_typeName.wc_str(), names);
    if (report >= 0)
        m_currentReport = report;
    else if (m_currentReport < 0)
        m_currentReport = reports ? reports->GetCurReport(m_typeName.wc_str()) : 0;
    if (m_view && m_view->IsList())
        SetToolbarChoice(ID_REPORT_CHOICE, names, m_currentReport);
    TakeReportFile();
    if (m_view)
        EnableScaleChoice();
    m_recordId = record->GetId();
    m_db = record->GetDb();
    RefreshHtml(/*toFile=*/false);
}

void VPanelPreview::TakeReportFile()
{
    QReports* reports = GetReports();
    int kind = KIND_TEXT;
    wxString file =
        reports ? reports->GetReportFileName(m_typeName.wc_str(), m_currentReport, m_subType, kind)
                : wxString(wxT("File Not Found"));
    m_reportKind = kind == KIND_HTML || kind == KIND_XML ? kind : KIND_TEXT;
    if (!m_reportFolders || !SearchPaths(*m_reportFolders, file, m_templatePath))
        m_templatePath = file;
}

void VPanelPreview::EnableScaleChoice()
{
    if (m_scaleChoice)
        m_scaleChoice->Enable(m_reportKind == KIND_HTML);
}

void VPanelPreview::SetToolbarChoice(int, const wxArrayString& names, int selection)
{
    BuildChildren();
    if (!m_reportChoice)
        return;
    m_reportChoice->Set(names);
    if (selection >= 0 && selection < int(names.GetCount()))
        m_reportChoice->SetSelection(selection);
    // The choice is as wide as its longest name, and the bar's row wraps by the widths of its
    // items: another width lays the row out anew, so that nothing in it is cut or overlapped.
    if (m_reportChoice->GetSize().x != m_reportChoice->GetBestSize().x)
        Layout();
}

bool VPanelPreview::HasValidRecord()
{
    return m_db && m_recordId && m_db->IsValidKey(m_recordId);
}

void VPanelPreview::RefreshView()
{
    if (HasValidRecord())
    {
        QData record(m_db, m_recordId);
        SetPreview(&record, m_currentReport, /*force=*/true);
        return;
    }
    SetPreview(nullptr, -1, /*force=*/false);
}

// ---- Rendering --------------------------------------------------------------------------------

void VPanelPreview::RefreshHtml(bool toFile)
{
    if (!m_db || !m_recordId)
        return;
    QData record(m_db, m_recordId);
    if (!record.IsValid())
    {
        QV_ASSERT(false, wxT("VPanelPreview"));
        return;
    }
    if (record.IsFolder())
    {
        SetStaticPage(FolderPage(record.GetName(), /*dark=*/false));
        return;
    }
    wxString styleSheet;
    CopyStyleSheet(toFile, styleSheet);
    wxString out;
    if (!ExpandTemplate(record, toFile, out))
        return;
    ExpandStyleSheet(out, styleSheet);
    if (!toFile)
    {
        SetStaticPage(out);
        return;
    }
    wxString extension = wxFileName(m_templatePath).GetExt();
    WriteTempFile(out, extension.empty() ? wxString() : wxT(".") + extension);
}

void VPanelPreview::CopyStyleSheet(bool toFile, wxString& copyTarget)
{
    copyTarget.clear();
    wxString name = !toFile && IsDarkMode() ? wxT("styledark.css") : wxT("style.css");
    wxString found;
    if (!m_reportFolders || !SearchPaths(*m_reportFolders, name, found))
        return;
    if (m_reportFolder.empty())
    {
        // No folder of our own to copy into: inline the installed sheet itself.
        copyTarget = found;
        return;
    }
    copyTarget = m_reportFolder + name;
    if (wxFileExists(copyTarget) &&
        wxFileName(copyTarget).GetModificationTime() == wxFileName(found).GetModificationTime())
        return;
    if (!wxCopyFile(found, copyTarget, /*overwrite=*/true))
        DLog(wxT("VPanelPreview::CopyStyleSheet: cannot copy %s"), found);
}

// Text written while the stream writes UTF-8 arrives as one character per byte.
static wxString PreviewTextFromUTF8Bytes(const wxString& bytes)
{
    std::string raw;
    raw.reserve(bytes.length());
    for (wxUniChar c : bytes)
        raw += char(c.GetValue() & 0xFF);
    wxString text = wxString::FromUTF8(raw);
    return text.empty() && !raw.empty() ? bytes : text;
}

bool VPanelPreview::ExpandTemplate(QData& record, bool toFile, wxString& out)
{
    QStream templ;
    if (!templ.OpenFile(m_templatePath, QSTREAM_READ, m_reportKind))
    {
        SetStaticPage(wxString::Format(wxT("<html><body><h3>%s</h3></body></html>"),
                                       QTrans(L"Can't open report template to preview this item")));
        return false;
    }
    bool text = m_reportKind == KIND_TEXT;
    QStream output;
    output.OpenOutputString(wxEmptyString, m_reportKind);
    if (text)
    {
        output.WriteUTF8(true);
        if (!toFile)
            output.Write(IsDarkMode()
                             ? wxT("<html><body style='background: #211F20; color:#E6EAF3;'><pre>")
                             : wxT("<html><body><pre>"));
    }
    if (!record.WriteTemplate(templ, output, /*allowTables=*/true))
        return false;
    if (text && !toFile)
        output.Write(wxT("</pre></body></html>"));
    output.Flush();
    output.GetOutputString(out);
    output.Close();
    if (text)
        out = PreviewTextFromUTF8Bytes(out);
    return true;
}

void VPanelPreview::ExpandStyleSheet(wxString& html, const wxString& path)
{
    if (path.empty())
        return;
    QStream sheet;
    wxString content;
    if (!sheet.OpenFile(path, QSTREAM_READ, QSTREAM_TEXT) || !sheet.ReadAll(content))
        return;
    html.Replace(STYLE_LINK_TAG, wxString::Format(wxT("<style>%s</style>"), content));
}

wxString VPanelPreview::CreateTempFile(const wxString& folder, const wxString& prefix,
                                       const wxString& extension)
{
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<unsigned> number(1, 999999999);
    // A fresh name created exclusively and readable by us alone: nobody can have put a file or
    // a link there first, and nobody else can read the report.
    for (int attempt = 0; attempt < 100; attempt++)
    {
        wxString path =
            wxString::Format(wxT("%s%s%u%s"), folder, prefix, number(generator), extension);
        int fd = open(path.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0)
        {
            close(fd);
            return path;
        }
        if (errno != EEXIST)
            break;
    }
    DLog(wxT("VPanelPreview::CreateTempFile: cannot create a file in %s"), folder);
    return wxString();
}

void VPanelPreview::WriteTempFile(const wxString& text, const wxString& extension)
{
    wxString path = CreateTempFile(m_reportFolder, wxT("qvxtmp_"), extension);
    QStream file;
    bool written = !path.empty() && file.OpenFile(path, QSTREAM_WRITE, m_reportKind) &&
                   file.Write(text) == int(text.length()) && file.Close();
    if (!written)
    {
        if (!path.empty())
            wxRemoveFile(path);
        SetStaticPage(QTrans(L"<html><body><center><h3>Can't open temporary file to preview "
                             L"this item!</h3></center></body></html>"));
        return;
    }
    ForgetTempFile(/*remove=*/true);
    m_tempFile = path;
    NavigateToFile(m_tempFile);
}

void VPanelPreview::ForgetTempFile(bool remove)
{
    if (remove && !m_tempFile.empty() && wxFileExists(m_tempFile))
        wxRemoveFile(m_tempFile);
    m_tempFile.clear();
}

// ---- Choices ------------------------------------------------------------------------------------

void VPanelPreview::ReportChanged(wxCommandEvent&)
{
    if (!m_reportChoice)
        return;
    m_currentReport = m_reportChoice->GetSelection();
    TakeReportFile();
    EnableScaleChoice();
    RefreshHtml(/*toFile=*/false);
}

void VPanelPreview::ScaleChanged(wxCommandEvent&)
{
    if (!m_scaleChoice)
        return;
    GetScaleValue(m_scaleChoice);
    if (m_reportKind == KIND_HTML)
        RefreshView();
}

void VPanelPreview::GetScaleValue(wxChoice* scaleChoice)
{
    if (!scaleChoice || scaleChoice->GetSelection() == wxNOT_FOUND)
        return;
    wxString text = scaleChoice->GetStringSelection();
    long percent = 0;
    QOpts* opts = QGetOpt();  // none in a run without an option store: the scale is not kept
    if (opts && !text.empty() && text.Left(text.length() - 1).ToLong(&percent))
        opts->SetInt(m_scaleOptionId, int(percent));
}

// ---- Commands -----------------------------------------------------------------------------------

void VPanelPreview::OnCommand(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case ID_PRINT:
        OnPrint();
        return;
    case ID_TEXT_PREVIEW:
        OnPrintPreview();
        return;
    case ID_SAVE:
        OnSave();
        return;
    default:
        break;
    }
    PassToParent(event);
}

void VPanelPreview::PassToParent(wxEvent& event)
{
    wxWindow* parent = GetParent();
    if (!parent || !parent->ProcessWindowEvent(event))
        event.Skip();
}

void VPanelPreview::OnUpdateUI(wxUpdateUIEvent& event)
{
    int id = event.GetId();
    if (id != ID_PRINT && id != ID_TEXT_PREVIEW && id != ID_REPORT_CHOICE && id != ID_SAVE)
    {
        PassToParent(event);
        return;
    }
    if (!m_recordId || !m_db)
    {
        event.Enable(!m_tempFile.empty());
        return;
    }
    if (!m_db->IsValidKey(m_recordId))
    {
        event.Enable(false);
        return;
    }
    QData record(m_db, m_recordId);
    event.Enable(record.IsValid() && !record.IsTable());
}

void VPanelPreview::OnLoaded(wxWebViewEvent& event)
{
    if (!m_webView)
        return;
    if (m_printPending && IsTempFileAddress(event.GetURL()))
    {
        m_printPending = false;
        // After the load has finished: the print dialog runs a loop of its own.
        CallAfter(
            [this]
            {
                // The web engine's print dialog is no dialog of the toolkit's: counted here.
                VModalLoops::Scope loop;
                if (m_webView)
                    s_pagePrinter(*m_webView);
            });
    }
    if (m_loadedOnce)
        return;
    m_loadedOnce = true;
    SetPreview(nullptr, -1, /*force=*/false);
    ShowViewRecord();
}

void VPanelPreview::ShowViewRecord()
{
    if (!m_view)
        return;
    if (m_view->IsList())
    {
        // The list may have selected its first row before the web view was ready.
        m_view->ShowSelectionInPreview(/*force=*/false);
        return;
    }
    if (m_view->GetType() == VView::TYPE_PREVIEW && m_view->GetDb())
    {
        QData record(m_view->GetDb(), m_view->GetDataId());
        SetPreview(&record, m_currentReport, /*force=*/false);
    }
}

bool VPanelPreview::IsTempFileAddress(const wxString& url) const
{
    return !m_tempFile.empty() && url.StartsWith(wxT("file://")) &&
           url.AfterLast(wxT('/')) == wxFileName(m_tempFile).GetFullName();
}

void VPanelPreview::OnPrint()
{
    RefreshHtml(/*toFile=*/true);
    if (m_tempFile.empty())
        return;
    if (QReadIntOption(PRINT_IN_BROWSER_OPTION, O_PRINT_IN_BROWSER_DEFAULT))
    {
        // The browser reads the file after we return, so it stays on disk.
        VOpenInBrowser(FileAddress(m_tempFile));
        ForgetTempFile(/*remove=*/false);
        RefreshHtml(/*toFile=*/false);
        return;
    }
    if (m_reportKind == KIND_TEXT)
    {
        // An argument list, never a shell: the path reaches lp as one argument, whatever it
        // holds, and as an absolute path it cannot pass for an option.
        VStartProgram({wxT("lp"), wxT("-o"), wxT("cpi=17"), wxT("-o"), wxT("page-left=25"),
                       wxT("-o"), wxT("page-right=25"), wxT("-o"), wxT("page-top=25"), wxT("-o"),
                       wxT("page-bottom=25"), AbsolutePath(m_tempFile)});
        VMessageBox(QTrans(L"Printing text file to default printer"), QTrans(L"Message"), 4);
        return;
    }
    if (m_webView)
        m_printPending = true;  // OnLoaded prints once the file is in the web view
    else if (m_document)
        m_document->GetEasyPrinting()->PrintFile(m_tempFile);
}

void VPanelPreview::OnPrintPreview()
{
    if (m_reportKind == KIND_TEXT && !m_tempFile.empty())
        VStartProgram({wxT("gedit"), AbsolutePath(m_tempFile)});
}

void VPanelPreview::OnSave()
{
    bool html = m_reportKind == KIND_HTML;
    wxString extension = html ? wxT(".html") : wxT(".txt");
    if (s_saveFolder.empty())
        s_saveFolder = QOpts::GetUserDocumentDir();
    BuildChildren();
    wxString name = m_titleBar ? m_titleBar->GetTitle() : wxString(wxT("savefile"));
    VAskRequest request;
    request.kind = VAskKind::SaveFile;
    request.title = QTrans(L"Save");
    request.initial = wxFileName(s_saveFolder, name + extension).GetFullPath();
    request.wildcard = html ? wxT("HTML (*.html)|*.html") : wxT("Text (*.txt)|*.txt");
    request.parent = this;
    wxString path;
    if (!VAsk(request, path))
        return;
    RefreshHtml(/*toFile=*/true);
    if (m_tempFile.empty() || !wxCopyFile(m_tempFile, path, /*overwrite=*/true))
        DLog(wxT("VPanelPreview::OnSave: cannot save the report to %s"), path);
}

// ---- Tables -----------------------------------------------------------------------------------

bool VPanelPreview::TableToHTML(const wxString& path, QData& table, VListColumns& columns,
                                const wxString& title)
{
    QStream stream;
    if (!stream.OpenFile(path, QSTREAM_WRITE, QSTREAM_HTML))
    {
        DLog(wxT("VPanelPreview::TableToHTML: cannot write %s"), path);
        return false;
    }
    QPrintColumns printColumns;
    columns.AppendPrintColumns(printColumns);
    stream.Write(wxT("<html>\n<head>\n<title>"));
    stream.WriteTrans(title);
    stream.Write(wxT("</title>\n</head>\n<body>\n<center><h1>"));
    stream.WriteTrans(title);
    stream.Write(wxT("</h1>\n"));
    QData::WriteTable(stream, table, wxEmptyString, printColumns,
                      /*sort=*/table.TGetType() != QData::MASH_STEP_TYPE);
    stream.Write(wxT("</center></body>\n</html>"));
    return stream.Close();
}
