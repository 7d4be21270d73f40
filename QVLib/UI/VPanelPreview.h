// The report preview: a record's report template expanded into HTML or text and shown in a web
// view, with the pages shown for no selection and for folders; printing, saving and the text
// preview of a report; and the HTML page of a whole table for table printing.
#pragma once

#include "QVHook.h"
#include "QVResIds.h"

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/window.h>

class QData;
class QDb;
class QDocument;
class QReports;
class VListColumns;
class VPanel;
class VView;
class wxChoice;
class wxCommandEvent;
class wxEvent;
class wxHtmlEasyPrinting;
class wxIdleEvent;
class wxPaintEvent;
class wxUpdateUIEvent;
class wxWebView;
class wxWebViewEvent;

// What the preview needs of the main frame and its document, set by the module list; until then
// (and for any hook left unset) the preview has no report bar, and printouts keep their settings
// for the run only.
struct VPreviewServices
{
    // The report bar above the web view, holding the choices 3564 and 3572; owned by `parent`.
    QVHook<VPanel*(wxWindow* parent, int toolbarId, VView* view)> createReportBar{
        L"VPanelPreview::createReportBar"};
    // The option store's HTML printing object: its printer and page set-up data are the stored
    // print settings of every printout.
    QVHook<wxHtmlEasyPrinting*()> printSettings{L"VPanelPreview::printSettings"};
};

// Prints the page a web view shows. The default asks the desktop's print dialog of the web view;
// tests install one that prints to a file.
typedef void (*VPagePrinter)(wxWebView& view);

class VPanelPreview : public wxWindow
{
public:
    // Window and command ids.
    static constexpr int ID_WEBVIEW = 3999;
    static constexpr int ID_TEXT_PREVIEW = M_REPORT_BAR;  // also the report bar's tool-bar row
    static constexpr int ID_PRINT = 3562;
    static constexpr int ID_REPORT_CHOICE = 3564;
    static constexpr int ID_SAVE = 3567;
    static constexpr int ID_SCALE_CHOICE = 3572;
    // Options.
    static constexpr int SCALE_OPTION = O_PRINT_SCALE;  // report scale in percent
    static constexpr int PRINT_IN_BROWSER_OPTION = O_PRINT_IN_BROWSER;
    // Report kinds.
    static constexpr int KIND_TEXT = 0, KIND_HTML = 1, KIND_XML = 2;

    VPanelPreview();
    // The reports come from the document's registry; without a document the preview has none
    // ("File Not Found" as the template). `reportFolder` receives the temporary files and the
    // copied style sheet; "/" is appended unless it is empty or ends in a separator. The report
    // bar is asked of the installed services when `withReportBar` is set.
    VPanelPreview(QDocument* document, VView* view, wxWindow* parent, const wxString& reportFolder,
                  bool withReportBar);
    ~VPanelPreview() override;  // deletes the temporary file it still holds

    static VPreviewServices& Services() { return s_services; }
    static VPagePrinter SetPagePrinter(VPagePrinter printer);  // returns the old; null: default

    // Shows the record's report; null shows the no-selection page. A report below 0 keeps the
    // current one. Without `force` the record already shown is not rendered again.
    void SetPreview(QData* record, int report, bool force);
    // Expands the current report of the record shown, on screen or into a new temporary file
    // that the web view then opens.
    void RefreshHtml(bool toFile);
    void RefreshView();  // the record again, forced; the no-selection page once it is gone
    // An HTML report is printed once the web view has loaded the file written for printing, so
    // that the page printed is that report and not the one shown before.
    void OnPrint();
    void OnPrintPreview();  // a text report's last temporary file in a text editor
    void OnSave();
    void ReportChanged(wxCommandEvent& event);
    void ScaleChanged(wxCommandEvent& event);
    void GetScaleValue(wxChoice* scaleChoice);  // stores the chosen scale in the option
    void OnCommand(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnLoaded(wxWebViewEvent& event);
    void SetToolbarChoice(int id, const wxArrayString& names, int selection);

    // The report bar and its choices (null without one), built first if they are still waiting.
    wxChoice* GetReportChoiceControl();
    wxChoice* GetScaleChoiceControl();
    VPanel* GetTitleBar();
    // Null until the first page other than the no-selection page (a list's preview) or from
    // the start (a preview view's).
    wxWebView* GetWebView() const { return m_webView; }
    QReports* GetReports() const;  // the document's report registry; null without a document
    // The folders searched for templates and style sheets, in order; not owned.
    void SetReportFolders(const wxArrayString* folders) { m_reportFolders = folders; }
    const wxString& GetReportFolder() const { return m_reportFolder; }
    const wxString& GetTemplatePath() const { return m_templatePath; }
    const wxString& GetTempFile() const { return m_tempFile; }
    int GetReportKind() const { return m_reportKind; }
    int GetCurrentReport() const { return m_currentReport; }
    int GetRecordId() const { return m_recordId; }
    // The last page set as text, as the web view was given it.
    const wxString& GetLastPage() const { return m_lastPage; }
    bool HasLoaded() const { return m_loadedOnce; }  // the web view reported its first page

    // Replaces every exact link tag of "style.css" in `html` by the sheet at `path`, inline.
    static void ExpandStyleSheet(wxString& html, const wxString& path);
    // Shows `html` in the web view, made now if need be; while the preview has no web view yet
    // and is not on screen, or its placeholder has never been painted (a window just shown), the
    // page waits, with no web engine started, and shows on the loop's turn once both hold: after
    // that paint, or on the idle turn after the preview is shown again.
    // False, the page kept as the last one, without the web engine.
    bool SetStaticPage(const wxString& html);
    void NavigateToFile(const wxString& path);

    // Writes the table through the column set as an HTML page titled `title`; false when the
    // file cannot be written.
    static bool TableToHTML(const wxString& path, QData& table, VListColumns& columns,
                            const wxString& title);
    // Creates a new empty file "<folder><prefix><number><extension>" that no other user can read
    // or have placed there; its path, or an empty text when none could be made.
    static wxString CreateTempFile(const wxString& folder, const wxString& prefix,
                                   const wxString& extension);

    // The pages shown without a report.
    static wxString NoSelectionPage(bool dark);
    static wxString FolderPage(const wxString& name, bool dark);

private:
    // The report bar and the stand-in (or, for a preview view, the web view), once; before the
    // loop's next turn only when something needs them.
    void BuildChildren();
    void BuildChildrenLater();  // the deferred call of the constructor
    void BuildReportBar();
    // Makes the web view in the place of the stand-in; `showsPageNow` when a page is set at
    // once, so that its first "loaded" event changes nothing. False, nothing changed, without
    // the web engine.
    bool StartWebView(bool showsPageNow);
    void ShowPlaceholder();  // the no-selection text in a plain window, while there is no web view
    // The placeholder's text shown, or hidden while a page waits for the preview to be seen.
    void ShowPlaceholderText(bool shown);
    void OnPlaceholderPaint(wxPaintEvent& event);
    void OnIdle(wxIdleEvent& event);
    // The page that waited, once the preview is on screen and its stand-in has been painted.
    void ShowWaitingPage();
    void TakeReportFile();  // template path and kind of the current report
    void EnableScaleChoice();
    bool ExpandTemplate(QData& record, bool toFile, wxString& out);
    void CopyStyleSheet(bool toFile, wxString& copyTarget);
    void WriteTempFile(const wxString& text, const wxString& extension);
    void ForgetTempFile(bool remove);
    bool HasValidRecord();
    void PassToParent(wxEvent& event);  // or skips it so that it travels on
    void ShowViewRecord();              // what the view shows, once the web view is ready
    bool IsTempFileAddress(const wxString& url) const;
    static void PrintInDialog(wxWebView& view);
    static wxString FileAddress(const wxString& path);
    static wxString AbsolutePath(const wxString& path);

    VPanel* m_titleBar = nullptr;       // the report bar; null without one
    wxWebView* m_webView = nullptr;     // child window 3999; null until needed
    wxWindow* m_placeholder = nullptr;  // stands in for it until then
    bool m_pagePending = false;         // m_lastPage waits for the preview to be on screen
    bool m_placeholderPainted = false;  // the placeholder has been on screen
    bool m_loadedOnce = false;
    bool m_withReportBar = false;  // asked of the services once the children are built
    bool m_childrenBuilt = false;
    bool m_isPreviewView = false;     // of a preview view, which shows its report at once
    QDocument* m_document = nullptr;  // not owned
    VView* m_view = nullptr;          // not owned
    int m_recordId = 0;               // 0: none shown
    QDb* m_db = nullptr;              // of the record shown
    wxString m_reportFolder;          // ends in a separator unless empty
    wxString m_typeName;              // the registry's key of the record's reports
    int m_subType = 0;
    int m_scaleOptionId = SCALE_OPTION;
    wxChoice* m_reportChoice = nullptr;  // in the report bar
    wxChoice* m_scaleChoice = nullptr;   // in the report bar
    wxString m_templatePath;
    int m_reportKind = KIND_HTML;
    wxString m_tempFile;  // the last temporary file written; owned on disk
    const wxArrayString* m_reportFolders = nullptr;  // not owned
    int m_currentReport = -1;
    wxString m_lastPage;
    bool m_printPending = false;  // print the temporary file once the web view has it

    static VPreviewServices s_services;
    static VPagePrinter s_pagePrinter;
    static wxString s_saveFolder;  // fixed at the first save of the run

    wxDECLARE_DYNAMIC_CLASS(VPanelPreview);
};
