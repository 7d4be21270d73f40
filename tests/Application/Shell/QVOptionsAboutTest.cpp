// Tests of the about box and the web site's pages: the about page in both looks with the data
// folder as text, the pages opened on the web site option's host through the browser seam, and
// the about box itself in a real dialog, its page seen on the screen, and the keys that close it.
#include "OptionsTestSupport.h"
#include "ShellTestWorld.h"

#include "ControlTestSupport.h"
#include "QDb.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Shell/QVCommandMap.h"
#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "Shell/QVOptions.h"
#include "VPanel.h"
#include "VGlobals.h"
#include "VSeams.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/webview.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

TEST(QVOptionsAboutTest, PageHoldsVersionAndDataFolderAsText)
{
    struct Case
    {
        bool dark;
        const wchar_t* folder;
        const wchar_t* body;
        const wchar_t* folderShown;
    };
    const Case cases[] = {
        {true, L"/home/brewer/.quillvane/",
         L"<body style='font-family: Arial,sans-serif; background: #211F20; color:#E6EAF3;'>",
         L"<p>/home/brewer/.quillvane/</p>"},
        {false, L"/data/a<b&c/", L"<body style='font: 1em sans-serif;'>",
         L"<p>/data/a&lt;b&amp;c/</p>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.folder);
        const wxString html = QVOptions::AboutHtml(c.dark, c.folder);
        EXPECT_TRUE(html.StartsWith(c.body)) << html;
        EXPECT_TRUE(html.EndsWith(wxT("</body>")));
        // In the order the page shows them.
        size_t at = 0;
        for (const wchar_t* part :
             {L"<h4 style='margin-bottom: 0.2em;'>QuillVane Brewing Software</h4>",
              L"Version 4.0.20", L"<h4 style='margin-bottom: 0.2em;'>Data Directory</h4>",
              c.folderShown, L"<h4 style='margin-bottom: 0.2em;'>Additional Notices</h4>",
              L"BJCP 2015 Style Guidelines", L"wxWidgets", L"SQLite", L"libcurl", L"RapidJSON"})
        {
            const size_t found = html.find(part, at);
            ASSERT_NE(found, wxString::npos) << part;
            at = found;
        }
    }
}

TEST(QVOptionsAboutTest, WebPagesOpenOnTheWebSitesHost)
{
    ShellWorld world{/*withTypes=*/false};
    VBrowserOpener previous = VSetBrowserOpener(RecordBrowser);
    struct Case
    {
        const wchar_t* site;
        const wchar_t* host;  // of the opened pages
    };
    const Case cases[] = {
        {L"http://127.0.0.1:8089/ignored/path", L"http://127.0.0.1:8089"},
        {L"https://brew.example", L"https://brew.example"},
        // Neither https nor this machine: the default site.
        {L"http://brew.example", L"https://www.quillvane.example"},
        {L"not an address", L"https://www.quillvane.example"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.site);
        world.Opts().SetString(O_WEB_SITE, c.site);
        g_browsed.clear();
        EXPECT_TRUE(QVOptions::DoForum());
        EXPECT_TRUE(QVOptions::DoSupport());
        EXPECT_TRUE(QVOptions::DoVideo());
        const wxString host = c.host;
        EXPECT_EQ(g_browsed, (std::vector<wxString>{host + wxT("/forum"), host + wxT("/support"),
                                                    host + wxT("/video")}));
    }
    VSetBrowserOpener(previous);
}

TEST(QVOptionsAboutTest, HelpCommandsReachTheWebPages)
{
    ShellWorld world{/*withTypes=*/false};
    world.Opts().SetString(O_WEB_SITE, wxT("http://127.0.0.1:8089"));
    VBrowserOpener previous = VSetBrowserOpener(RecordBrowser);
    g_browsed.clear();
    QVDocument& doc = world.Document();
    for (int id : {M_FORUM, M_SUPPORT, M_VIDEO})
    {
        wxCommandEvent event(wxEVT_MENU, id);
        QVCommand command{nullptr, event, id, nullptr, 0};
        EXPECT_TRUE(QVDocument::NavCommands().Run(doc, command)) << id;
    }
    EXPECT_EQ(g_browsed, (std::vector<wxString>{wxT("http://127.0.0.1:8089/forum"),
                                                wxT("http://127.0.0.1:8089/support"),
                                                wxT("http://127.0.0.1:8089/video")}));
    VSetBrowserOpener(previous);
}

namespace
{
// The text the web view's page shows; empty before it has loaded.
wxString ShownPageText(wxWebView* web)
{
    wxString text;
    web->RunScript(wxT("document.body ? document.body.innerText : ''"), &text);
    return text;
}

// The colour most pixels of the picture have: the page's background.
wxColour MostFrequentColour(const wxImage& image)
{
    std::map<unsigned long, int> counts;
    for (int y = 0; y < image.GetHeight(); y++)
        for (int x = 0; x < image.GetWidth(); x++)
            ++counts[Pixel(image, x, y).GetRGB()];
    unsigned long most = 0;
    int best = -1;
    for (const auto& [rgb, count] : counts)
        if (count > best)
        {
            most = rgb;
            best = count;
        }
    wxColour colour;
    colour.SetRGB(wxUint32(most));
    return colour;
}

// The page's letters: exactly the dark look's text colour, or any dark pixel on the light page.
bool ShowsLetters(const wxImage& page, bool dark)
{
    return dark ? ImageHas(page, wxColour(0xE6, 0xEA, 0xF3)) : HasDarkPixel(page);
}
}  // namespace

// The about box shows its page for real: the version and the data folder in use (one chosen for
// this run, whose name holds markup characters) as text, and the desktop's look. The test program
// runs a second time under GTK_THEME=Adwaita:dark (see tests/CMakeLists.txt), where the page must
// be dark. Screenshots about-box.png and about-box-dark.png.
TEST(QVOptionsAboutTest, AboutBoxShowsThePageInTheDesktopsLook)
{
    ShellWorld world{/*withTypes=*/false};
    const char* theme = getenv("GTK_THEME");
    const bool dark = theme && std::strstr(theme, ":dark");
    ASSERT_EQ(IsDarkMode(), dark) << (theme ? theme : "no GTK_THEME");
    // The toolkit's default page is white with black text.
    const wxColour background = dark ? wxColour(0x21, 0x1F, 0x20) : *wxWHITE;
    QVTempDir chosen;
    const wxString folder = chosen.File(wxT("a<b&c/"));
    ASSERT_TRUE(wxMkdir(folder));
    QOpts::SetAppDataDir(folder);
    QDb db;
    QVOptions options(&db);
    QVFrame& frame = world.Frame();
    bool closeOnly = false;
    bool loaded = false;
    wxString text;
    wxImage page;
    wxTheApp->CallAfter(
        [&]
        {
            wxDialog* dialog = TopDialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->GetTitle(), wxT("QuillVane 4"));
            closeOnly = dialog->FindWindow(VID_CANCEL) == nullptr;
            auto* web = dynamic_cast<wxWebView*>(dialog->FindWindow(ABOUT_PAGE));
            if (web)
            {
                loaded = PumpUntil([&] { return ShownPageText(web).Contains(wxT("Notices")); });
                text = ShownPageText(web);
                // The web view paints the page a while after its text is there, the background
                // before the letters.
                page = GrabWhenDrawn(web,
                                     [&](const wxImage& shown) {
                                         return MostFrequentColour(shown) == background &&
                                                ShowsLetters(shown, dark);
                                     });
                SaveScreenshot(GrabWindow(dialog), dark ? wxT("about-box-dark") : wxT("about-box"));
            }
            dialog->EndModal(VID_OK);
        });
    {
        QVAllowModal allow(60);
        options.DoAbout(&frame);
    }
    QOpts::SetAppDataDir(world.DataFolder());
    EXPECT_TRUE(closeOnly);
    ASSERT_TRUE(loaded) << text;
    for (const wxString& line :
         {wxString(wxT("QuillVane Brewing Software")), wxString(wxT("Version 4.0.20")), folder})
        EXPECT_TRUE(text.Contains(line)) << line << " in " << text;
    ASSERT_TRUE(page.IsOk());
    EXPECT_EQ(MostFrequentColour(page), background);
    EXPECT_TRUE(ShowsLetters(page, dark));
}

// The about box, which has Close alone, closes on Escape and on Return typed into it, as Close
// does (the box reports it was closed, not cancelled).
TEST(QVOptionsAboutTest, EscapeAndReturnCloseTheAboutBox)
{
    ShellWorld world{/*withTypes=*/false};
    QDb db;
    QVOptions options(&db);
    QVFrame& frame = world.Frame();
    struct Case
    {
        const char* name;
        unsigned long key;
    };
    const Case cases[] = {{"Escape", X_KEY_ESCAPE}, {"Return", X_KEY_RETURN}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool closedByKey = false;
        wxTheApp->CallAfter(
            [&]
            {
                wxDialog* dialog = TopDialog();
                ASSERT_NE(dialog, nullptr);
                EXPECT_TRUE(FocusForTyping(dialog));
                TypeKey(c.key);
                closedByKey = PumpUntil([dialog] { return !dialog->IsModal(); });
                if (!closedByKey)
                    dialog->EndModal(VID_CANCEL);
            });
        bool closed = false;
        {
            QVAllowModal allow(2 * QV_TEST_PATIENCE_MS / 1000);  // outlasts the wait for the key
            closed = options.DoAbout(&frame);
        }
        EXPECT_TRUE(closedByKey);
        EXPECT_TRUE(closed);
    }
}
