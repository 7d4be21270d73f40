// Tests of the report preview: the no-selection and folder pages, reports chosen through the
// document's registry, HTML and text reports with the style sheet inlined, rendering only when
// asked, report and scale choices, temporary files (private, removed, kept for the browser),
// printing and the text preview through argument lists, saving, and the HTML page of a table.
#include "VPanelPreview.h"

#include "ControlTestSupport.h"
#include "ListTestTable.h"
#include "QDocument.h"
#include "QOpts.h"
#include "QReports.h"
#include "QResource.h"
#include "QVResourceFiles.h"
#include "QVProcessMemory.h"
#include "QVTestSupport.h"
#include "VLocale.h"
#include "VPanel.h"
#include "VView.h"
#include "VWebView.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/webview.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
std::vector<std::vector<wxString>> g_previewPrograms;
std::vector<wxString> g_previewLinks;

// Reads the test's option store as the program's reader does, without the rest of what the store
// installs at start-up.
int PreviewReadOption(int id, int fallback)
{
    QOpts* opts = QGetOpt();
    return opts && opts->FindOpt(id) ? opts->GetInt(id) : fallback;
}
long PreviewStartProgram(const std::vector<wxString>& argv)
{
    g_previewPrograms.push_back(argv);
    return 4242;
}
bool PreviewOpenLink(const wxString& url)
{
    g_previewLinks.push_back(url);
    return true;
}

// The report bar as the main frame builds it: a title and the two choices.
VPanel* PreviewReportBar(wxWindow* parent, int, VView*)
{
    VPanel* bar = new VPanel(parent, wxID_ANY);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxStaticText* title = new wxStaticText(bar, wxID_ANY, wxT(""));
    bar->SetTitleWindow(title);
    row->Add(title, 1);
    row->Add(new wxChoice(bar, VPanelPreview::ID_REPORT_CHOICE));
    wxChoice* scale = new wxChoice(bar, VPanelPreview::ID_SCALE_CHOICE);
    scale->Append(wxT("50%"));
    scale->Append(wxT("100%"));
    row->Add(scale);
    bar->SetSizer(row);
    return bar;
}

wxString ReadWhole(const wxString& path)
{
    wxFFile file(path, wxT("rb"));
    wxString text;
    if (file.IsOpened())
        file.ReadAll(&text, wxConvUTF8);
    return text;
}

void WriteWhole(const wxString& path, const wxString& text)
{
    wxFFile file(path, wxT("wb"));
    file.Write(text, wxConvUTF8);
}

const wchar_t* const PREVIEW_LINK =
    L"<link rel=\"stylesheet\" href=\"style.css\" type=\"text/css\">";

// The background of the stand-in, that of the no-selection page it stands for.
wxColour StandInBackground()
{
    return IsDarkMode() ? wxColour(0x21, 0x1F, 0x20) : *wxWHITE;
}

// Whether the picture's top row is all of the colour: the stand-in's top row is its background
// alone, which neither the bare display's pattern nor the frame round it matches.
bool TopRowIs(const wxImage& picture, const wxColour& colour)
{
    if (!picture.IsOk() || picture.GetWidth() == 0)
        return false;
    for (int x = 0; x < picture.GetWidth(); x++)
        if (Pixel(picture, x, 0) != colour)
            return false;
    return true;
}

// Runs the event loop until the preview's stand-in is on the screen, as a brewer's window is
// before it is hidden: drawn on the display, and every event the display has sent taken. The
// display's notice that the window was mapped, taken only after a Hide, is a showing to the
// toolkit, which then takes the next Show for one already done and leaves the window off the
// screen; a loop turned for a fixed time may not have taken it yet on a busy machine.
bool StandInOnScreen(VPanelPreview& preview)
{
    return PumpUntil(
        [&]
        {
            wxWindow* text =
                wxWindow::FindWindowByLabel(wxT("No items are currently selected"), &preview);
            return text && TopRowIs(GrabWindow(text->GetParent()), StandInBackground()) &&
                   DisplayEventsTaken();
        });
}
}  // namespace

class VPanelPreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_previewPrograms.clear();
        g_previewLinks.clear();
        VPreviewServices& services = VPanelPreview::Services();
        m_previousServices = services;
        services.createReportBar.Set(PreviewReportBar);
        services.printSettings.Set(nullptr);
        m_previousOpts = QGetOpt();
        ASSERT_TRUE(QVOpenStagedOptions(m_dir.Path() + wxT("/"), m_resources, m_opts));
        SetOpts(&m_opts);
        m_previousReader = QSetIntOptionReader(PreviewReadOption);
        m_previousStarter = VSetProgramStarter(PreviewStartProgram);
        m_previousOpener = VSetBrowserOpener(PreviewOpenLink);
        // Two reports for beers, as the shell registers them: a card in HTML and a text sheet.
        m_doc.GetReports()->AddReport(wxT("Card"), wxT("Beer"), VPanelPreview::KIND_HTML,
                                      wxT("beer.htm"), /*system=*/true, 0);
        m_doc.GetReports()->AddReport(wxT("Sheet"), wxT("Beer"), VPanelPreview::KIND_TEXT,
                                      wxT("beertxt.txt"), /*system=*/true, 0);

        m_templates = m_dir.File(wxT("templates"));
        wxMkdir(m_templates);
        WriteWhole(m_templates + wxT("/beer.htm"),
                   wxString(wxT("<html><head>")) + PREVIEW_LINK +
                       wxT("</head><body><h1>$name</h1></body></html>"));
        WriteWhole(m_templates + wxT("/beertxt.txt"), wxT("Beer: $name\n"));
        WriteWhole(m_templates + wxT("/style.css"), wxT("h1{color:red}"));
        WriteWhole(m_templates + wxT("/styledark.css"), wxT("h1{color:white}"));
        m_folders.Add(m_templates);
        // A report folder whose name a shell would run; it must reach programs untouched.
        m_reports = m_dir.File(wxT("Rep\"$(touch PWNED)`id`"));
        wxMkdir(m_reports);

        m_data.beer->AddNameAlias(wxT("name"), BEER_NAME);  // template tags are lower case
        m_beer = m_data.Add(wxT("Porter"), wxT("Porter"), 1.060);
        m_frame =
            new wxFrame(nullptr, wxID_ANY, wxT("Preview"), wxDefaultPosition, wxSize(900, 600));
        m_view = new VView(nullptr, &m_data.db, 9500, VView::TYPE_LIST, 0);
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->Destroy();
        PumpFor(10);
        delete m_view;
        VPanelPreview::Services() = m_previousServices;
        QSetIntOptionReader(m_previousReader);
        SetOpts(m_previousOpts);
        QOpts::SetAppDataDir(wxEmptyString);
        VSetProgramStarter(m_previousStarter);
        VSetBrowserOpener(m_previousOpener);
    }
    VPanelPreview* MakePreview(bool withBar = true, bool withDocument = true)
    {
        m_preview =
            new VPanelPreview(withDocument ? &m_doc : nullptr, m_view, m_frame, m_reports, withBar);
        m_preview->SetReportFolders(&m_folders);
        m_view->SetPreview(m_preview);
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_preview, 1, wxEXPAND);
        m_frame->SetSizer(sizer);
        m_frame->Show();
        m_frame->Layout();
        return m_preview;
    }
    void ShowBeer(int report)
    {
        QData beer(&m_data.db, m_beer);
        m_preview->SetPreview(&beer, report, /*force=*/false);
    }
    wxString Sheet() const { return IsDarkMode() ? wxT("h1{color:white}") : wxT("h1{color:red}"); }
    wxArrayString TempFiles() const
    {
        wxArrayString files;
        wxDir::GetAllFiles(m_reports, &files, wxT("qvxtmp_*"), wxDIR_FILES);
        return files;
    }

    QVTempDir m_dir;
    QResource m_resources;
    QOpts m_opts;  // the option store of these tests, in m_dir
    QOpts* m_previousOpts = nullptr;
    QDocument m_doc;  // its registry holds the reports of these tests
    wxString m_templates, m_reports;
    wxArrayString m_folders;
    ListTestTable m_data;
    int m_beer = 0;
    wxFrame* m_frame = nullptr;
    VView* m_view = nullptr;
    VPanelPreview* m_preview = nullptr;
    VPreviewServices m_previousServices;
    QIntOptionReader m_previousReader = nullptr;
    VProgramStarter m_previousStarter = nullptr;
    VBrowserOpener m_previousOpener = nullptr;
};

// A list's preview says that nothing is selected in a plain window: the web view, with the web
// engine's processes, starts with the first report and then shows the page itself.
TEST_F(VPanelPreviewTest, NoSelectionPageFollowsTheAppearanceAndNeedsNoWebView)
{
    MakePreview();
    m_preview->SetPreview(nullptr, -1, false);
    EXPECT_EQ(m_preview->GetLastPage(), VPanelPreview::NoSelectionPage(IsDarkMode()));
    EXPECT_NE(VPanelPreview::NoSelectionPage(true).Find(wxT("background: #211F20")), wxNOT_FOUND);
    EXPECT_EQ(VPanelPreview::NoSelectionPage(false).Find(wxT("#211F20")), wxNOT_FOUND);
    EXPECT_NE(
        VPanelPreview::NoSelectionPage(false).Find(wxT("<h3>No items are currently selected</h3>")),
        wxNOT_FOUND);
    EXPECT_EQ(m_preview->GetWebView(), nullptr);
    ASSERT_TRUE(StandInOnScreen(*m_preview));
    wxImage standIn = GrabWindow(m_preview);
    EXPECT_TRUE(ImageHas(standIn, StandInBackground()));
    wxWindow* text = wxWindow::FindWindowByLabel(wxT("No items are currently selected"), m_preview);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->IsShownOnScreen());
    SaveScreenshot(standIn, wxT("preview_no_selection"));

    ShowBeer(-1);
    wxWebView* web = m_preview->GetWebView();
    ASSERT_NE(web, nullptr);
    auto bodyText = [&]
    {
        wxString text;
        web->RunScript(wxT("document.body ? document.body.innerText : ''"), &text);
        return text.Trim();
    };
    // Made to show the report, the web view shows it, not the page of its first "loaded" event.
    ASSERT_TRUE(PumpUntil([&] { return bodyText() == wxT("Porter"); }));
    PumpFor(200);
    EXPECT_EQ(bodyText(), wxT("Porter"));
    m_preview->SetPreview(nullptr, -1, false);
    EXPECT_EQ(m_preview->GetWebView(), web);
    ASSERT_TRUE(PumpUntil([&] { return bodyText() == wxT("No items are currently selected"); }));
}

// Where a report cannot be seen yet: the preview turned off in its list, or its window not shown.
struct OutOfSight
{
    const char* name;
    // May fail fatally (a window to hide that never came on screen), which ends only `hide`
    // itself: callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void (*hide)(wxFrame& frame, VPanelPreview& preview);
    void (*show)(wxFrame& frame, VPanelPreview& preview);
};

void PrintTo(const OutOfSight& place, std::ostream* out)
{
    *out << place.name;
}

class VPanelPreviewOutOfSightTest : public VPanelPreviewTest,
                                    public ::testing::WithParamInterface<OutOfSight>
{
};

// A report out of sight starts no web engine (nor its processes); it shows as soon as the
// preview is on screen, and until then the stand-in does not claim that nothing is selected.
TEST_P(VPanelPreviewOutOfSightTest, AReportShowsOnceThePreviewIsSeen)
{
    MakePreview();
    ASSERT_NO_FATAL_FAILURE(GetParam().hide(*m_frame, *m_preview));
    ShowBeer(-1);
    EXPECT_NE(m_preview->GetLastPage().Find(wxT("<h1>Porter</h1>")), wxNOT_FOUND);
    PumpFor(200);
    EXPECT_EQ(m_preview->GetWebView(), nullptr);
    wxWindow* text = wxWindow::FindWindowByLabel(wxT("No items are currently selected"), m_preview);
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->IsShown());

    GetParam().show(*m_frame, *m_preview);
    ASSERT_TRUE(PumpUntil([&] { return m_preview->GetWebView() != nullptr; }));
    wxWebView* web = m_preview->GetWebView();
    auto bodyText = [&]
    {
        wxString text;
        web->RunScript(wxT("document.body ? document.body.innerText : ''"), &text);
        return text.Trim();
    };
    EXPECT_TRUE(PumpUntil([&] { return bodyText() == wxT("Porter"); }));
    EXPECT_TRUE(m_preview->HasLoaded());
}

// Shown again once its stand-in has been painted, the preview may get no paint of the stand-in
// before the loop's idle turn (the toolkit kept its picture, or a busy machine painted it while it
// was out of sight): that idle turn shows the report that waited.
TEST_P(VPanelPreviewOutOfSightTest, AReportShowsOnTheIdleTurnAfterTheShowingWithoutAPaint)
{
    MakePreview();
    m_preview->GetTitleBar();  // the stand-in built now
    wxWindow* text = wxWindow::FindWindowByLabel(wxT("No items are currently selected"), m_preview);
    ASSERT_NE(text, nullptr);
    auto painted = std::make_shared<bool>(false);
    text->GetParent()->Bind(wxEVT_PAINT,
                            [painted](wxPaintEvent& event)
                            {
                                *painted = true;
                                event.Skip();
                            });
    ASSERT_TRUE(PumpUntil([&] { return *painted; }));
    ASSERT_NO_FATAL_FAILURE(GetParam().hide(*m_frame, *m_preview));
    ShowBeer(-1);
    ASSERT_EQ(m_preview->GetWebView(), nullptr);

    GetParam().show(*m_frame, *m_preview);
    wxTheApp->ProcessIdle();  // the idle turn, with no paint before it
    wxWebView* web = m_preview->GetWebView();
    ASSERT_NE(web, nullptr);
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            wxString body;
            web->RunScript(wxT("document.body ? document.body.innerText : ''"), &body);
            return body.Trim() == wxT("Porter");
        }));
}

const OutOfSight OUT_OF_SIGHT[] = {
    {"PreviewTurnedOff", [](wxFrame&, VPanelPreview& preview) { preview.Hide(); },
     [](wxFrame& frame, VPanelPreview& preview)
     {
         preview.Show();
         frame.Layout();
     }},
    {"WindowHidden",
     [](wxFrame& frame, VPanelPreview& preview)
     {
         ASSERT_TRUE(StandInOnScreen(preview));
         frame.Hide();
     },
     [](wxFrame& frame, VPanelPreview&) { frame.Show(); }},
};
INSTANTIATE_TEST_SUITE_P(Cases, VPanelPreviewOutOfSightTest, ::testing::ValuesIn(OUT_OF_SIGHT),
                         [](const ::testing::TestParamInfo<OutOfSight>& info)
                         { return std::string(info.param.name); });

// A list's preview, built with the tab, adds its report bar and stand-in a turn later: the bar
// above the stand-in once the loop has turned; above the report at once when a record is shown
// before that turn, its title and choices the record's, and never a second bar.
TEST_F(VPanelPreviewTest, AListsPreviewBuildsItsBarOnTheNextTurnOrWhenShowingARecord)
{
    MakePreview();
    EXPECT_TRUE(m_preview->GetChildren().empty());
    PumpFor(100);
    ASSERT_EQ(m_preview->GetChildren().size(), 2u);
    wxWindow* bar = m_preview->GetChildren()[0];
    wxWindow* text = wxWindow::FindWindowByLabel(wxT("No items are currently selected"), m_preview);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(bar, m_preview->GetTitleBar());
    EXPECT_TRUE(bar->IsShownOnScreen());
    EXPECT_TRUE(text->IsShownOnScreen());
    EXPECT_LT(bar->GetScreenPosition().y, text->GetScreenPosition().y);
    m_frame->Destroy();

    m_frame = new wxFrame(nullptr, wxID_ANY, wxT("Preview"), wxDefaultPosition, wxSize(900, 600));
    MakePreview();
    ShowBeer(-1);
    PumpFor(100);
    ASSERT_EQ(m_preview->GetChildren().size(), 2u);  // the bar and the web view
    EXPECT_EQ(m_preview->GetChildren()[0], m_preview->GetTitleBar());
    EXPECT_EQ(m_preview->GetChildren()[1], m_preview->GetWebView());
    EXPECT_EQ(m_preview->GetTitleBar()->GetTitle(), wxT("Porter"));
    EXPECT_EQ(m_preview->GetReportChoiceControl()->GetCount(), 2u);
    EXPECT_NE(m_preview->GetLastPage().Find(wxT("<h1>Porter</h1>")), wxNOT_FOUND);
    EXPECT_LT(m_preview->GetTitleBar()->GetScreenPosition().y,
              m_preview->GetWebView()->GetScreenPosition().y);
}

TEST_F(VPanelPreviewTest, ReportFolderGetsOneSeparator)
{
    struct Case
    {
        const wchar_t* given;
        const wchar_t* kept;
    };
    const Case cases[] = {
        {L"/tmp/r", L"/tmp/r/"}, {L"/tmp/r/", L"/tmp/r/"}, {L"C:\\r\\", L"C:\\r\\"}, {L"", L""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.given);
        VPanelPreview preview(nullptr, nullptr, m_frame, c.given, /*withReportBar=*/false);
        EXPECT_EQ(preview.GetReportFolder(), wxString(c.kept));
    }
}

TEST_F(VPanelPreviewTest, HtmlReportGetsTheStyleSheetInlineAndRendersWhenAsked)
{
    MakePreview();
    ShowBeer(-1);
    wxString page = m_preview->GetLastPage();
    EXPECT_NE(page.Find(wxT("<h1>Porter</h1>")), wxNOT_FOUND) << page;
    EXPECT_NE(page.Find(wxT("<style>") + Sheet() + wxT("</style>")), wxNOT_FOUND) << page;
    EXPECT_EQ(page.Find(PREVIEW_LINK), wxNOT_FOUND);
    EXPECT_TRUE(
        wxFileExists(m_reports + (IsDarkMode() ? wxT("/styledark.css") : wxT("/style.css"))));
    EXPECT_EQ(m_preview->GetReportChoiceControl()->GetCount(), 2u);
    EXPECT_EQ(m_preview->GetReportChoiceControl()->GetSelection(), 0);
    EXPECT_TRUE(m_preview->GetScaleChoiceControl()->IsEnabled());
    EXPECT_EQ(m_preview->GetTitleBar()->GetTitle(), wxT("Porter"));

    // The same record again renders nothing; RefreshView renders it anew.
    m_preview->SetStaticPage(wxT("<p>marker</p>"));
    ShowBeer(-1);
    EXPECT_EQ(m_preview->GetLastPage(), wxT("<p>marker</p>"));
    m_preview->RefreshView();
    EXPECT_EQ(m_preview->GetLastPage(), page);

    // A record that went away leaves the no-selection page.
    QData beer(&m_data.db, m_beer);
    m_data.table.TDeleteItem(0);
    m_preview->RefreshView();
    EXPECT_EQ(m_preview->GetLastPage(), VPanelPreview::NoSelectionPage(IsDarkMode()));
}

TEST_F(VPanelPreviewTest, TheRememberedChoiceOfTheRegistryPicksTheFirstReport)
{
    MakePreview();
    EXPECT_EQ(m_preview->GetReports(), m_doc.GetReports());
    m_doc.GetReports()->SetCurReport(wxT("Beer"), 1);  // "Sheet", the second beer report
    ShowBeer(-1);
    EXPECT_EQ(m_preview->GetCurrentReport(), 1);
    EXPECT_EQ(m_preview->GetReportChoiceControl()->GetSelection(), 1);
    EXPECT_EQ(m_preview->GetReportKind(), VPanelPreview::KIND_TEXT);
    EXPECT_EQ(m_preview->GetTemplatePath(), m_templates + wxT("/beertxt.txt"));
    EXPECT_NE(m_preview->GetLastPage().Find(wxT("Beer: Porter")), wxNOT_FOUND);
}

TEST_F(VPanelPreviewTest, TheRecordsSubTypePicksTheVariantOfASystemReport)
{
    enum
    {
        CIDER_TYPE = 9600,
        CIDER_NAME = 9601,
        CIDER_KIND = 9602
    };
    QSchema* cider = new QSchema(m_data.db, CIDER_TYPE, wxT("Cider"));
    cider->AddVText(CIDER_NAME, wxT("Name"), wxT(""));
    cider->AddInt(CIDER_KIND, wxT("Kind"), 0, 0);
    cider->SetSubTypeField(CIDER_KIND);
    cider->AddNameAlias(wxT("name"), CIDER_NAME);
    WriteWhole(m_templates + wxT("/cider.htm"), wxT("<h1>$name</h1>"));
    WriteWhole(m_templates + wxT("/cidersweet.htm"), wxT("<h1>Sweet $name</h1>"));
    QReports* reports = m_doc.GetReports();
    reports->AddReport(wxT("Cider card"), wxT("Cider"), 1, wxT("cider.htm"), /*system=*/true, 0);
    reports->AddReport(wxT("Cider card"), wxT("Cider"), 1, wxT("cidersweet.htm"), true, 2);
    MakePreview();
    QData record(m_data.db, *cider);
    record.SetString(CIDER_NAME, wxT("Perry"));
    struct Case
    {
        int kind;
        const wchar_t* page;
    };
    // Kind 3 has no variant of its own and falls back to the main definition.
    const Case cases[] = {
        {0, L"<h1>Perry</h1>"}, {2, L"<h1>Sweet Perry</h1>"}, {3, L"<h1>Perry</h1>"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        record.SetInt(CIDER_KIND, c.kind);
        m_preview->SetPreview(&record, 0, /*force=*/true);
        EXPECT_EQ(m_preview->GetReportChoiceControl()->GetCount(), 1u);  // variants not listed
        EXPECT_EQ(m_preview->GetLastPage(), wxString(c.page));
    }
    record.Free();
}

TEST_F(VPanelPreviewTest, WithoutADocumentThereAreNoReports)
{
    MakePreview(/*withBar=*/true, /*withDocument=*/false);
    EXPECT_EQ(m_preview->GetReports(), nullptr);
    ShowBeer(-1);
    EXPECT_EQ(m_preview->GetReportChoiceControl()->GetCount(), 0u);
    EXPECT_EQ(m_preview->GetLastPage(),
              wxT("<html><body><h3>Can't open report template to preview this item</h3></body>"
                  "</html>"));
}

TEST_F(VPanelPreviewTest, TextReportIsWrappedOnScreenAndWrittenPlainToAPrivateFile)
{
    MakePreview();
    ShowBeer(-1);
    wxChoice* reports = m_preview->GetReportChoiceControl();
    reports->SetSelection(1);
    wxCommandEvent choose(wxEVT_CHOICE, VPanelPreview::ID_REPORT_CHOICE);
    choose.SetEventObject(reports);
    reports->GetEventHandler()->ProcessEvent(choose);
    EXPECT_EQ(m_preview->GetReportKind(), VPanelPreview::KIND_TEXT);
    EXPECT_FALSE(m_preview->GetScaleChoiceControl()->IsEnabled());
    wxString prefix = IsDarkMode()
                          ? wxT("<html><body style='background: #211F20; color:#E6EAF3;'><pre>")
                          : wxT("<html><body><pre>");
    EXPECT_EQ(m_preview->GetLastPage(), prefix + wxT("Beer: Porter\n</pre></body></html>"));
    QData(&m_data.db, m_beer).SetString(BEER_NAME, wxT("M\u00e4rzen \u20ac"));
    m_preview->RefreshView();  // characters beyond ASCII survive the UTF-8 text stream
    EXPECT_EQ(m_preview->GetLastPage(),
              prefix + wxT("Beer: M\u00e4rzen \u20ac\n</pre></body></html>"));
    QData(&m_data.db, m_beer).SetString(BEER_NAME, wxT("Porter"));

    m_preview->RefreshHtml(/*toFile=*/true);
    wxString first = m_preview->GetTempFile();
    wxFileName name(first);
    EXPECT_EQ(name.GetPath(), m_reports);
    EXPECT_TRUE(name.GetName().StartsWith(wxT("qvxtmp_")));
    EXPECT_TRUE(name.GetName().Mid(7).IsNumber()) << name.GetName();
    EXPECT_EQ(name.GetExt(), wxT("txt"));
    EXPECT_EQ(ReadWhole(first), wxT("Beer: Porter\n"));
    struct stat info;
    ASSERT_EQ(stat(first.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);  // nobody else may read or replace it

    m_preview->RefreshHtml(/*toFile=*/true);
    EXPECT_NE(m_preview->GetTempFile(), first);
    EXPECT_FALSE(wxFileExists(first));  // one temporary file at a time
    EXPECT_EQ(TempFiles().size(), 1u);
    m_frame->Destroy();
    m_frame = nullptr;
    PumpFor(20);
    EXPECT_TRUE(TempFiles().empty());  // the panel's last file goes with it
}

TEST_F(VPanelPreviewTest, TextPrintingAndPreviewGetThePathAsOneArgument)
{
    QVMessageRecorder messages;
    MakePreview();
    ShowBeer(1);
    m_preview->OnPrint();
    wxString path = m_preview->GetTempFile();
    ASSERT_FALSE(path.empty());
    const std::vector<wxString> lp = {
        wxT("lp"),           wxT("-o"), wxT("cpi=17"),         wxT("-o"),
        wxT("page-left=25"), wxT("-o"), wxT("page-right=25"),  wxT("-o"),
        wxT("page-top=25"),  wxT("-o"), wxT("page-bottom=25"), path};
    ASSERT_EQ(g_previewPrograms.size(), 1u);
    EXPECT_EQ(g_previewPrograms[0], lp);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.Find(wxT("Printing text file to default printer")),
              wxNOT_FOUND);
    EXPECT_EQ(messages.Messages()[0].title, wxT("Message"));

    m_preview->OnPrintPreview();
    ASSERT_EQ(g_previewPrograms.size(), 2u);
    EXPECT_EQ(g_previewPrograms[1], (std::vector<wxString>{wxT("gedit"), path}));
    EXPECT_FALSE(wxFileExists(m_dir.File(wxT("PWNED"))));
}

TEST_F(VPanelPreviewTest, PrintingThroughTheBrowserHandsTheFileOver)
{
    m_opts.SetInt(VPanelPreview::PRINT_IN_BROWSER_OPTION, 1);
    MakePreview();
    ShowBeer(0);
    m_preview->OnPrint();
    ASSERT_EQ(g_previewLinks.size(), 1u);
    EXPECT_TRUE(g_previewLinks[0].StartsWith(wxT("file://")));
    EXPECT_NE(g_previewLinks[0].Find(wxT("qvxtmp_")), wxNOT_FOUND);
    EXPECT_TRUE(m_preview->GetTempFile().empty());
    EXPECT_TRUE(g_previewPrograms.empty());
    m_frame->Destroy();
    m_frame = nullptr;
    PumpFor(20);
    ASSERT_EQ(TempFiles().size(), 1u);  // the browser still needs it
    EXPECT_NE(ReadWhole(TempFiles()[0]).Find(wxT("<h1>Porter</h1>")), wxNOT_FOUND);
    // Printed, the light sheet is inlined whatever the appearance.
    EXPECT_NE(ReadWhole(TempFiles()[0]).Find(wxT("<style>h1{color:red}</style>")), wxNOT_FOUND);
}

// An HTML report is printed from the file written for printing once the web view has loaded it:
// printed at once, the page would be the one shown before.
TEST_F(VPanelPreviewTest, AnHtmlReportIsPrintedOnceItsFileIsLoaded)
{
    static std::vector<wxString> printed;  // the address the web view held at each print
    printed.clear();
    VPagePrinter previous = VPanelPreview::SetPagePrinter(
        [](wxWebView& view) { printed.push_back(view.GetCurrentURL()); });
    MakePreview();
    // The first report starts the web view once the preview's plain page is drawn; the print is
    // asked for before anything has loaded.
    ShowBeer(0);
    ASSERT_TRUE(PumpUntil([this] { return m_preview->GetWebView() != nullptr; }));
    ASSERT_TRUE(m_preview->HasLoaded());
    m_preview->OnPrint();
    const wxString file = wxFileName(m_preview->GetTempFile()).GetFullName();
    ASSERT_TRUE(file.StartsWith(wxT("qvxtmp_")));
    EXPECT_TRUE(PumpUntil([&] { return !printed.empty(); }));
    PumpFor(100);
    VPanelPreview::SetPagePrinter(previous);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(printed[0].StartsWith(wxT("file://")));
    EXPECT_TRUE(printed[0].EndsWith(file)) << printed[0];
    EXPECT_TRUE(g_previewPrograms.empty());  // nothing went to lp
}

TEST_F(VPanelPreviewTest, SaveWritesTheReportUnderTheChosenName)
{
    QVAskScript ask;
    wxString target = m_dir.File(wxT("saved.txt"));
    ask.Answer(target);
    MakePreview();
    ShowBeer(1);
    m_preview->OnSave();
    ASSERT_EQ(ask.Requests().size(), 1u);
    EXPECT_TRUE(ask.Requests()[0].initial.EndsWith(wxT("/Porter.txt")));
    EXPECT_EQ(ask.Requests()[0].wildcard, wxT("Text (*.txt)|*.txt"));
    EXPECT_EQ(ReadWhole(target), wxT("Beer: Porter\n"));
    m_preview->OnSave();  // cancelled: nothing more is written
    EXPECT_EQ(ask.Requests().size(), 2u);
}

TEST_F(VPanelPreviewTest, ScaleIsStoredAndReRendersOnlyHtml)
{
    MakePreview();
    ShowBeer(1);
    m_preview->SetStaticPage(wxT("<p>marker</p>"));
    wxChoice* scale = m_preview->GetScaleChoiceControl();
    scale->SetSelection(0);
    wxCommandEvent pick(wxEVT_CHOICE, VPanelPreview::ID_SCALE_CHOICE);
    scale->GetEventHandler()->ProcessEvent(pick);
    EXPECT_EQ(m_opts.GetInt(VPanelPreview::SCALE_OPTION), 50);
    EXPECT_EQ(m_preview->GetLastPage(), wxT("<p>marker</p>"));

    ShowBeer(0);  // same record: the report index alone does not re-render
    QData beer(&m_data.db, m_beer);
    m_preview->SetPreview(&beer, 0, /*force=*/true);
    m_preview->SetStaticPage(wxT("<p>marker</p>"));
    scale->SetSelection(1);
    scale->GetEventHandler()->ProcessEvent(pick);
    EXPECT_EQ(m_opts.GetInt(VPanelPreview::SCALE_OPTION), 100);
    EXPECT_NE(m_preview->GetLastPage().Find(wxT("<h1>Porter</h1>")), wxNOT_FOUND);
}

TEST_F(VPanelPreviewTest, FoldersAndMissingTemplatesShowTheirPages)
{
    m_opts.SetInt(VPanelPreview::SCALE_OPTION, 120);
    MakePreview();
    QData folder(m_data.db, *m_data.folder);
    folder.SetString(F_TNAME, wxT("Stouts <&> Porters"));
    m_preview->SetPreview(&folder, -1, false);
    wxString page = m_preview->GetLastPage();
    EXPECT_NE(page.Find(wxT("<h2>Stouts &lt;&amp;&gt; Porters</h2><h3>Folder</h3>")), wxNOT_FOUND)
        << page;
    EXPECT_NE(page.Find(wxT("font-size=120%;")), wxNOT_FOUND);
    folder.Free();

    ShowBeer(5);  // no such report
    EXPECT_EQ(m_preview->GetLastPage(),
              wxT("<html><body><h3>Can't open report template to preview this item</h3></body>"
                  "</html>"));
}

TEST_F(VPanelPreviewTest, StyleSheetReplacesOnlyTheExactLinkTag)
{
    wxString sheet = m_dir.File(wxT("s.css"));
    WriteWhole(sheet, wxT("p{margin:0}"));
    wxString html = wxString(wxT("<head>")) + PREVIEW_LINK +
                    wxT("<link rel='stylesheet' href='style.css'></head>");
    VPanelPreview::ExpandStyleSheet(html, sheet);
    EXPECT_EQ(html, wxT("<head><style>p{margin:0}</style><link rel='stylesheet' "
                        "href='style.css'></head>"));
    wxString untouched = PREVIEW_LINK;
    VPanelPreview::ExpandStyleSheet(untouched, m_dir.File(wxT("missing.css")));
    EXPECT_EQ(untouched, wxString(PREVIEW_LINK));
}

TEST_F(VPanelPreviewTest, TableToHtmlWritesATitledSortedPage)
{
    m_data.Add(wxT("Amber"), wxT("Ale"), 1.050);
    m_data.columns.RefreshSortList();
    wxString path = m_dir.File(wxT("table.html"));
    ASSERT_TRUE(VPanelPreview::TableToHTML(path, m_data.table, m_data.columns, wxT("Beers & Co")));
    wxString page = ReadWhole(path);
    EXPECT_TRUE(page.StartsWith(wxT("<html>\n<head>\n<title>Beers &amp; Co</title>\n</head>\n"
                                    "<body>\n<center><h1>Beers &amp; Co</h1>\n")))
        << page;
    EXPECT_TRUE(page.EndsWith(wxT("</center></body>\n</html>")));
    EXPECT_LT(page.Find(wxT("Amber")), page.Find(wxT("Porter")));  // sorted by name
    EXPECT_FALSE(VPanelPreview::TableToHTML(m_dir.File(wxT("no/such/folder/t.html")), m_data.table,
                                            m_data.columns, wxT("x")));
}

TEST_F(VPanelPreviewTest, PreviewViewShowsItsRecordOnceTheWebViewIsReady)
{
    delete m_view;
    m_view = new VView(nullptr, &m_data.db, 8217, VView::TYPE_PREVIEW, 0);
    m_view->SetDataId(m_beer);
    MakePreview(/*withBar=*/false);
    EXPECT_TRUE(
        PumpUntil([&] { return m_preview->GetLastPage().Contains(wxT("<h1>Porter</h1>")); }));
}

TEST_F(VPanelPreviewTest, CommandsAreEnabledForARecordOrAHeldFile)
{
    MakePreview();
    auto enabled = [&](int id)
    {
        wxUpdateUIEvent event(id);
        m_preview->OnUpdateUI(event);
        return event.GetEnabled();
    };
    m_preview->SetPreview(nullptr, -1, false);
    EXPECT_FALSE(enabled(VPanelPreview::ID_PRINT));  // nothing shown, no file held
    ShowBeer(1);
    EXPECT_TRUE(enabled(VPanelPreview::ID_SAVE));
    wxCommandEvent print(wxEVT_MENU, VPanelPreview::ID_PRINT);
    QVMessageRecorder messages;
    m_preview->GetEventHandler()->ProcessEvent(print);  // the text report goes to lp
    EXPECT_EQ(g_previewPrograms.size(), 1u);
    m_preview->SetPreview(nullptr, -1, false);
    EXPECT_TRUE(enabled(VPanelPreview::ID_TEXT_PREVIEW));  // the printed file is still held
    QData table(&m_data.db, m_data.table.GetId());
    m_preview->SetPreview(&table, -1, false);
    EXPECT_FALSE(enabled(VPanelPreview::ID_PRINT));  // a table has no report
}

// Figures, not a timed test: run alone (its web view must be the process's first) with
// --gtest_also_run_disabled_tests --gtest_filter='*Benchmark*' from an optimised build under Xvfb,
// with GDK_GL=disable as the program starts the toolkit (else this process loads an OpenGL driver).
// Forty beers' cards are shown one after another in a preview, each until the page shows its name;
// once the first has shown and once the fortieth has, after 3 s of idle, it prints the memory of
// this process and of each web engine process it started, and how many other web engine processes
// run on the machine: they map the engine's libraries too and so lower the PSS of ours.
TEST_F(VPanelPreviewTest, DISABLED_WebEngineMemoryAfterFortyCardsBenchmark)
{
    VKeepWebEngineOffSoftwareGl("/dev/dri");  // the web engine as the program starts it
    std::vector<std::pair<int, wxString>> beers = {{m_beer, wxT("Porter")}};
    for (int i = 1; i < 40; ++i)
    {
        const wxString name = wxString::Format(wxT("Beer %02d"), i);
        beers.push_back({m_data.Add(name.wc_str(), wxT("Ale"), 1.040 + i / 1000.0), name});
    }
    MakePreview();
    for (size_t shown = 0; shown < beers.size(); ++shown)
    {
        QData beer(&m_data.db, beers[shown].first);
        m_preview->SetPreview(&beer, 0, /*force=*/false);
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                wxWebView* web = m_preview->GetWebView();
                wxString text;
                return web &&
                       web->RunScript(wxT("document.body ? document.body.innerText : ''"), &text) &&
                       text.Trim() == beers[shown].second;
            }));
        if (shown != 0 && shown + 1 != beers.size())
            continue;
        PumpFor(3000);
        const std::vector<QVProcessFigures> processes = QVProcessTree(getpid());
        ASSERT_GE(processes.size(), 2u) << "no web engine process was started";
        std::printf("After %d card(s), %d other web engine processes on the machine:\n%s",
                    int(shown + 1), QVOtherWebEngineProcesses(processes),
                    QVDescribeProcesses(processes, "  ").c_str());
    }
}

// Without a render node the web engine is told there is no GPU, so that it paints without loading
// a software OpenGL driver; with a render node it looks for itself, and what the environment
// already names is kept.
TEST(VWebEngineDeviceTest, OnlyAMachineWithoutARenderNodeIsToldItHasNoGpu)
{
    static const char* const VARIABLES[] = {"WEBKIT_WEB_RENDER_DEVICE_FILE",
                                            "WEBKIT_DISABLE_DMABUF_RENDERER"};
    std::vector<std::pair<bool, std::string>> before;
    for (const char* variable : VARIABLES)
    {
        const char* value = getenv(variable);
        before.push_back({value != nullptr, value ? value : ""});
    }
    struct Case
    {
        const char* what;
        const char* file;         // made in the folder; null: none
        const char* named;        // the device the environment names; null: unset
        const char* device;       // the device afterwards; null: unset
        const char* noDmaBuffer;  // the buffer setting afterwards; null: unset
    };
    const Case cases[] = {
        {"no render node", "card0", nullptr, "/dev/null", "1"},
        {"an empty folder", nullptr, nullptr, "/dev/null", "1"},
        {"a render node", "renderD128", nullptr, nullptr, nullptr},
        {"the environment's device", "card0", "/dev/dri/renderD129", "/dev/dri/renderD129", "1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        QVTempDir folder;
        if (c.file)
        {
            ASSERT_TRUE(wxFFile(folder.File(wxString::FromUTF8(c.file)), wxT("w")).IsOpened());
        }
        unsetenv(VARIABLES[0]);
        unsetenv(VARIABLES[1]);
        if (c.named)
            setenv(VARIABLES[0], c.named, 1);
        VKeepWebEngineOffSoftwareGl(folder.Path().utf8_str());
        const char* expected[] = {c.device, c.noDmaBuffer};
        for (int i = 0; i < 2; ++i)
            if (expected[i])
                EXPECT_STREQ(getenv(VARIABLES[i]), expected[i]) << VARIABLES[i];
            else
                EXPECT_EQ(getenv(VARIABLES[i]), nullptr) << VARIABLES[i];
    }
    unsetenv(VARIABLES[0]);
    VKeepWebEngineOffSoftwareGl("/nonexistent-folder-of-render-nodes");  // unreadable: no node
    EXPECT_STREQ(getenv(VARIABLES[0]), "/dev/null");
    for (int i = 0; i < 2; ++i)
        if (before[i].first)
            setenv(VARIABLES[i], before[i].second.c_str(), 1);
        else
            unsetenv(VARIABLES[i]);
}
