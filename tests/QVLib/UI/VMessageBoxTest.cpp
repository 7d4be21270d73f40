// Tests of the message boxes: what reaches the presenter, and the real boxes under Xvfb (escaping,
// the text shown at once in a box as large as it, buttons, links going to the browser, the web
// view for pictures).
#include "VMessageBox.h"
#include "ControlTestSupport.h"
#include "PanelTestWorld.h"
#include "QResource.h"
#include "QVResIds.h"
#include "VGlobals.h"
#include "VHtmlBox.h"
#include "VScreen.h"
#include "VSeams.h"
#include "QVTestSupport.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/evtloop.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace
{
wxDialog* FindModalDialog()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (wxDialog* d = dynamic_cast<wxDialog*>(w))
            if (d->IsModal())
                return d;
    return nullptr;
}

template <typename T> T* FindChild(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren())
        if (T* found = dynamic_cast<T*>(child))
            return found;
    return nullptr;
}

wxString Script(wxWebView* view, const wxString& js)
{
    wxString out;
    view->RunScript(js, &out);
    return out;
}

bool PageShows(wxWebView* view, const wxString& text)
{
    return Script(view, wxT("document.body ? document.body.innerText : ''")) == text;
}

// Once the box is up, runs `drive` on it and its text window; `drive` must end the dialog. The
// text is there from the first moment the box is shown: nothing is waited for.
void DriveNextModal(std::function<void(wxDialog*, wxHtmlWindow*)> drive)
{
    wxTheApp->CallAfter(
        [drive]
        {
            wxDialog* dialog = FindModalDialog();
            ASSERT_NE(dialog, nullptr);
            wxHtmlWindow* text = FindChild<wxHtmlWindow>(dialog);
            ASSERT_NE(text, nullptr);
            drive(dialog, text);
        });
}

// The same for a box with pictures, once its web view has loaded the page.
void DriveNextWebBox(std::function<void(wxDialog*, wxWebView*)> drive)
{
    wxTheApp->CallAfter(
        [drive]
        {
            wxDialog* dialog = nullptr;
            ASSERT_TRUE(PumpUntil([&] { return (dialog = FindModalDialog()) != nullptr; }));
            wxWebView* view = FindChild<wxWebView>(dialog);
            ASSERT_NE(view, nullptr);
            ASSERT_TRUE(PumpUntil(
                [&]
                {
                    return !view->IsBusy() &&
                           !Script(view, wxT("document.body ? document.body.innerHTML : ''"))
                                .empty();
                }));
            drive(dialog, view);
        });
}

void Press(wxDialog* dialog, int id)
{
    wxButton* button = dynamic_cast<wxButton*>(dialog->FindWindow(id));
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// The rightmost pixel of the page's words, in the text window's page coordinates.
int RightmostWordEdge(wxHtmlWindow* text)
{
    const wxHtmlContainerCell* page = text->GetInternalRepresentation();
    int right = 0;
    for (wxHtmlTerminalCellsInterator cell(page->GetFirstTerminal(), page->GetLastTerminal()); cell;
         ++cell)
        right = std::max(right, cell->GetAbsPos().x + cell->GetWidth());
    return right;
}

// The sizes of a message box: the box, its text window, and the page in that window (taller than
// the window where the text scrolls).
struct Shown
{
    wxSize box, text, page;
};

// The sizes of the box that `present` shows, closed with OK, which `present` must answer.
Shown MeasureBox(const std::function<int()>& present)
{
    Shown shown;
    DriveNextModal(
        [&shown](wxDialog* dialog, wxHtmlWindow* text)
        {
            shown = {dialog->GetSize(), text->GetClientSize(),
                     wxSize(text->GetInternalRepresentation()->GetWidth(),
                            text->GetInternalRepresentation()->GetHeight())};
            Press(dialog, wxID_OK);
        });
    EXPECT_EQ(present(), wxOK);
    return shown;
}

std::vector<wxString> g_openedLinks;
bool RecordLink(const wxString& url)
{
    g_openedLinks.push_back(url);
    return true;
}
}  // namespace

TEST(VMessageBoxTest, PresenterReceivesEscapedTextAndButtons)
{
    QVMessageRecorder recorder;
    recorder.Script(wxOK);
    EXPECT_EQ(VMessageBox(wxT("a < b & c"), wxT("Note"), wxOK), wxOK);
    VLibError(L"Cannot open file", nullptr);
    VLibError(L"Cannot open file", L"/tmp/x.qvmx");
    VHtmlCustomMessage(wxT("<b>Go?</b>"), L"Go", nullptr);
    VHtmlCustomMessage(wxT("Sure?"), nullptr, L"Back");

    const auto& m = recorder.Messages();
    ASSERT_EQ(m.size(), 5u);
    EXPECT_EQ(m[0].text, wxT("a &lt; b &amp; c"));
    EXPECT_EQ(m[1].title, wxT("Error Message"));
    EXPECT_EQ(m[1].text, wxT("Cannot open file"));
    EXPECT_EQ(m[2].text, wxT("Cannot open file\n\n/tmp/x.qvmx"));
    EXPECT_TRUE(m[3].customButtons);
    EXPECT_EQ(m[3].title, wxT("QuillVane"));
    EXPECT_EQ(m[3].first, wxT("Go"));
    EXPECT_TRUE(m[3].second.empty());
    EXPECT_EQ(m[4].first, wxT("Ok"));
    EXPECT_EQ(m[4].second, wxT("Back"));
}

TEST(VMessageBoxTest, PageAndResultMapping)
{
    EXPECT_EQ(VEscapeHtml(wxT("&lt; <b>")), wxT("&amp;lt; &lt;b&gt;"));
    EXPECT_EQ(VHtmlBoxPage(wxT("x"), false),
              wxT("<body style='font: 1em sans-serif;overflow:hidden;'>x</body>"));
    EXPECT_EQ(VHtmlBoxPage(wxT("x"), true), wxT("<body style='font: 1em sans-serif;'>x</body>"));
    EXPECT_EQ(VHtmlTextPage(wxT("x")), wxT("<body>x</body>"));
    struct
    {
        int id, result;
    } cases[] = {{wxID_YES, wxYES},
                 {wxID_NO, wxNO},
                 {wxID_OK, wxOK},
                 {wxID_CANCEL, wxCANCEL},
                 {wxID_CLOSE, wxCANCEL}};
    for (const auto& c : cases)
        EXPECT_EQ(VMessageResultFromId(c.id), c.result) << c.id;
}

// The HTML window's page marks with <wbr> where a word of more than 24 characters may break: after
// each "/", "\", "-" or "_" (after the last of several in a row, never after a leading one), and
// after every 16 characters of a stretch without one. An entity counts as one character and is
// never split; tags and shorter words stay as they are.
TEST(VMessageBoxTest, TheTextPageMarksWhereALongWordMayBreak)
{
    const struct
    {
        const wchar_t* html;
        const wchar_t* page;
    } cases[] = {
        {L"A pre-boil gravity of 1.048 and/or more.", L"A pre-boil gravity of 1.048 and/or more."},
        {L"<a title='1 > 0' href='https://quillvane.example/a/long/address/of/the/guide'>Guide</a>",
         L"<a title='1 > 0' "
         L"href='https://quillvane.example/a/long/address/of/the/guide'>Guide</a>"},
        {L"in <b>/home/brewer/Hops&amp;Malts/Backups/x.sqlite</b>.",
         L"in <b>/home/<wbr>brewer/<wbr>Hops&amp;Malts/<wbr>Backups/<wbr>x.sqlite</b>."},
        {L"C:\\Brew\\QuillVane4_before_restore.sqlite",
         L"C:\\<wbr>Brew\\<wbr>QuillVane4_<wbr>before_<wbr>restore.sqlite"},
        {L"https://brew.example/abcdefghijklmnopqrstuvwxyz",
         L"https://<wbr>brew.example/<wbr>abcdefghijklmnop<wbr>qrstuvwxyz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VHtmlTextPage(c.html).utf8_string(),
                  (wxString(wxT("<body>")) + c.page + wxT("</body>")).utf8_string());
}

TEST(VMessageBoxTest, RealBoxShowsTextVerbatimAtOnceAndAnswersYesNo)
{
    QVAllowModal allow;
    DriveNextModal(
        [](wxDialog* dialog, wxHtmlWindow* text)
        {
            EXPECT_EQ(text->ToText(), wxT("a < b & c"));
            EXPECT_EQ(dialog->FindWindow(wxID_OK), nullptr);
            Press(dialog, wxID_NO);
        });
    EXPECT_EQ(VMessageBox(wxT("a < b & c"), wxT("Delete"), wxYES_NO), wxNO);
}

// A box is as large as its text: a one-line message gets a narrow box without scroll bars, a
// longer line a wider one, a long message the requested room (60 x 18 cells) and a scroll bar.
TEST(VMessageBoxTest, TheBoxFitsItsText)
{
    QVAllowModal allow;
    const wxSize room = VTextCellSize(60, 18);
    auto show = [](const wxString& message)
    { return MeasureBox([&] { return VMessageBox(message, wxT("Note"), wxOK); }); };
    const Shown saved = show(wxT("Saved."));
    const Shown line =
        show(wxT("The recipe was saved under a name of its own, beside the old one."));
    wxString storyText;
    // About 5600 characters: several times the 60 x 18 cells of the room in any font.
    for (int sentence = 0; sentence < 200; ++sentence)
        storyText += wxT("A long story of a brew day. ");
    const Shown story = show(storyText);
    // The old boxes were the whole room wide (720 to 960 pixels) whatever the text.
    EXPECT_LT(saved.box.x, room.x / 2);
    EXPECT_GT(line.box.x, saved.box.x);
    EXPECT_LT(line.box.x, room.x);
    for (const Shown& whole : {saved, line})
        EXPECT_LE(whole.page.y, whole.text.y);  // all of it shows: nothing to scroll to
    EXPECT_LE(story.text.y, room.y);
    // On a screen smaller than the room the long message still scrolls inside a box, buttons and
    // all, that the screen holds.
    const wxRect small(0, 0, room.x * 3 / 4, room.y * 3 / 4);
    const wxRect previous = VSetScreenArea(small);
    const Shown squeezed = show(storyText);
    VSetScreenArea(previous);
    EXPECT_LE(squeezed.box.x, small.width);
    EXPECT_LE(squeezed.box.y, small.height);
    EXPECT_GT(squeezed.page.y, squeezed.text.y);
    EXPECT_GT(story.page.y, story.text.y);  // it scrolls
    DriveNextModal(
        [](wxDialog* dialog, wxHtmlWindow*)
        {
            PumpFor(200);
            SaveScreenshot(GrabFrame(dialog), wxT("fit-message-box"));
            Press(dialog, wxID_OK);
        });
    VMessageBox(wxT("The recipe was saved under a name of its own, beside the old one."),
                wxT("Saved"), wxOK);
}

// A box asked for with its text, title and buttons alone (a locked recipe, a cloud reply) gets the
// usual room: it showed an empty strip with its text in a window of no size.
TEST(VMessageBoxTest, ABoxAskedForWithoutItsRoomShowsItsText)
{
    QVAllowModal allow;
    const Shown shown = MeasureBox(
        [] {
            return VPresentMessage(wxT("This recipe is open in another window."), wxT("Message"),
                                   wxOK);
        });
    EXPECT_GT(shown.page.y, 0);
    EXPECT_LE(shown.page.x, shown.text.x);  // all of it shows: nothing to scroll to
    EXPECT_LE(shown.page.y, shown.text.y);
}

// A path has no spaces, and spaces are where the toolkit's HTML window alone breaks a line: the
// boxes that say where data are kept showed a long path cut at the right edge ("...-moved-aside.sc"
// for one of 104 characters). Each path shows whole, on the test display and on a narrow screen:
// its text is all in the window, no word reaches past the window's right edge, and nothing is
// left to scroll to sideways (downwards the box may scroll).
TEST(VMessageBoxTest, ABoxThatNamesAPathShowsItWhole)
{
    QVPanelWorld world(wxT("Paths"), wxSize(400, 300));  // the installed texts and character size
    QVAllowModal allow;
    wxString deepFolder;  // one folder name longer than any box is wide
    while (deepFolder.length() < 190)
        deepFolder += wxT("OldMillHouseBrewery");
    const wxString paths[] = {
        wxT("/home/brewer/.QuillVane4/Backups/Opts-damaged.sqlite"),
        // 104 characters, an "&" among them
        wxT("/home/brewer/Hops&Malts/.QuillVane4/Backups/QuillVane4-before-restore-20261215-043000-"
            "moved-aside.sqlite"),
        wxT("/home/brewer/") + deepFolder +
            wxT("/.QuillVane4/Backups/QuillVane-moved-aside.sqlite"),
    };
    const int texts[] = {S_DATA_KEPT_ASIDE, S_OPTS_KEPT_ASIDE};
    const wxRect screens[] = {wxRect(), wxRect(0, 0, 420, 700)};  // empty: the test display's
    for (const wxRect& screen : screens)
        for (int textId : texts)
            for (const wxString& path : paths)
            {
                SCOPED_TRACE(wxString::Format(wxT("screen %d wide, text %d, path of %zu: %s"),
                                              screen.width, textId, path.length(), path));
                const wxRect previous = VSetScreenArea(screen);
                DriveNextModal(
                    [&](wxDialog* dialog, wxHtmlWindow* text)
                    {
                        const wxSize client = text->GetClientSize();
                        EXPECT_TRUE(text->ToText().Contains(path)) << text->ToText();
                        EXPECT_LE(RightmostWordEdge(text), client.x);
                        EXPECT_LE(text->GetVirtualSize().x, client.x) << "it scrolls sideways";
                        EXPECT_LE(dialog->GetSize().x, VScreenArea(dialog).width);
                        // Drawn once the page's background and its text show.
                        const wxColour page = text->GetHTMLBackgroundColour();
                        if (screen.width > 0 && textId == S_DATA_KEPT_ASIDE)
                            SaveScreenshot(GrabWhenDrawn(dialog,
                                                         [&page](const wxImage& shown) {
                                                             return ImageHas(shown, page) &&
                                                                    HasDarkPixel(shown);
                                                         }),
                                           wxString::Format(wxT("path-box-%zu"), path.length()));
                        Press(dialog, wxID_OK);
                    });
                VHtmlMessageBox(wxString::Format(QGetRes()->GetString(textId), VEscapeHtml(path)),
                                wxT("QuillVane"), wxOK, nullptr, VTextCellSize(60, 18));
                VSetScreenArea(previous);
            }
}

TEST(VMessageBoxTest, CustomBoxWithOneButton)
{
    QVAllowModal allow;
    DriveNextModal(
        [](wxDialog* dialog, wxHtmlWindow*)
        {
            wxButton* first = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK));
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->GetLabel(), wxT("Go"));
            EXPECT_EQ(dialog->FindWindow(wxID_CANCEL), nullptr);
            Press(dialog, wxID_OK);
        });
    EXPECT_EQ(VHtmlCustomMessage(wxT("<p>Brew day?</p>"), L"Go", nullptr), wxOK);

    DriveNextModal([](wxDialog* dialog, wxHtmlWindow*) { dialog->EndModal(wxID_CLOSE); });
    EXPECT_EQ(VHtmlCustomMessage(wxT("<p>Closed</p>"), L"Go", L"Stay"), wxCANCEL);
}

// Three choices: each button answers its own code, in the order first, other, cancel; closing the
// box answers as cancel does.
TEST(VMessageBoxTest, ChoiceBoxAnswersEachButtonAndCloseCancels)
{
    QVAllowModal allow;
    struct Case
    {
        int button;  // pressed; wxID_CLOSE ends the dialog as its close box would
        int answer;
    };
    const Case cases[] = {
        {wxID_OK, wxOK}, {wxID_NO, wxNO}, {wxID_CANCEL, wxCANCEL}, {wxID_CLOSE, wxCANCEL}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        DriveNextModal(
            [&c](wxDialog* dialog, wxHtmlWindow*)
            {
                const int ids[] = {wxID_OK, wxID_NO, wxID_CANCEL};
                const wchar_t* labels[] = {L"Tabs", L"Replace", L"Cancel"};
                int lastX = -1;
                for (int i = 0; i < 3; ++i)
                {
                    wxButton* button = dynamic_cast<wxButton*>(dialog->FindWindow(ids[i]));
                    ASSERT_NE(button, nullptr);
                    EXPECT_EQ(button->GetLabel(), labels[i]);
                    EXPECT_GT(button->GetPosition().x, lastX);  // left to right
                    lastX = button->GetPosition().x;
                }
                if (c.button == wxID_CLOSE)
                    dialog->EndModal(wxID_CLOSE);
                else
                    Press(dialog, c.button);
            });
        EXPECT_EQ(VHtmlChoiceMessage(wxT("<p>Restore?</p>"), L"Tabs", L"Replace", L"Cancel"),
                  c.answer);
    }
    QVMessageRecorder recorder;
    VHtmlChoiceMessage(wxT("x"), L"Tabs", L"Replace", nullptr);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].other, wxT("Replace"));
    EXPECT_EQ(recorder.Messages()[0].second, wxT("Cancel"));
}

// Escape, and the title bar's close button, through the display, back out of a box: for each set
// of buttons the program asks with, the answer is Cancel where the box has one, else No where it
// has one, else its only answer; a box of the caller's own actions without a Cancel answers Cancel,
// pressing none of them. The toolkit's own fallback, the affirmative button, took them for Yes in
// every Yes/No question, and a box of two actions answered its second one.
TEST(VMessageBoxTest, EscapeAndTheCloseButtonBackOutOfEveryBox)
{
    QVAllowModal allow;
    struct Case
    {
        const char* what;
        long style;                             // standard buttons; 0 for the caller's own
        const wchar_t *first, *other, *second;  // the caller's own buttons
        int answer;
    };
    const Case cases[] = {
        {"Ok", wxOK, nullptr, nullptr, nullptr, wxOK},
        {"Ok, Cancel", wxOK | wxCANCEL, nullptr, nullptr, nullptr, wxCANCEL},
        {"Yes, No", wxYES_NO, nullptr, nullptr, nullptr, wxNO},
        {"Yes, No, Cancel", wxYES_NO | wxCANCEL, nullptr, nullptr, nullptr, wxCANCEL},
        {"Go", 0, L"Go", L"", L"", wxOK},
        {"Go, Stay", 0, L"Go", L"", L"Stay", wxCANCEL},
        {"Tabs, Replace", 0, L"Tabs", L"Replace", L"", wxCANCEL},
        {"Tabs, Replace, Cancel", 0, L"Tabs", L"Replace", L"Cancel", wxCANCEL},
    };
    for (const BackOutWay& way : BackOutWays())
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(way.name) + " in " + c.what);
            VMessageRequest request;
            request.html = wxT("<p>Go on?</p>");
            request.title = wxT("QuillVane");
            request.style = c.style;
            request.customButtons = c.style == 0;
            request.first = c.first ? c.first : L"";
            request.other = c.other ? c.other : L"";
            request.second = c.second ? c.second : L"";
            // A box that stayed is ended by the guard of QVAllowModal, with a failure.
            IntoNextDialog brewer(way.act);
            EXPECT_EQ(VShowHtmlBox(request), c.answer);
            EXPECT_TRUE(brewer.Done());
        }
}

TEST(VMessageBoxTest, LinksGoToTheBrowserAndTheBoxStays)
{
    QVAllowModal allow;
    g_openedLinks.clear();
    VBrowserOpener previous = VSetBrowserOpener(&RecordLink);
    DriveNextModal(
        [](wxDialog* dialog, wxHtmlWindow* text)
        {
            text->OnLinkClicked(wxHtmlLinkInfo(wxT("https://quillvane.example/guide")));
            wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL);
            EXPECT_EQ(text->ToText(), wxT("See the guide"));
            Press(dialog, wxID_OK);
        });
    VHtmlMessageBox(wxT("<a id='a' href='https://quillvane.example/guide'>See the guide</a>"),
                    wxT("Help"), wxOK);
    VSetBrowserOpener(previous);
    ASSERT_EQ(g_openedLinks.size(), 1u);
    EXPECT_EQ(g_openedLinks[0], wxT("https://quillvane.example/guide"));
}

// Pictures come from the network, which only the web view reaches: a message with one is shown
// there, at the requested size, and its links still go to the browser.
TEST(VMessageBoxTest, AMessageWithPicturesShowsInTheWebView)
{
    QVAllowModal allow;
    g_openedLinks.clear();
    VBrowserOpener previous = VSetBrowserOpener(&RecordLink);
    DriveNextWebBox(
        [](wxDialog* dialog, wxWebView* view)
        {
            EXPECT_EQ(FindChild<wxHtmlWindow>(dialog), nullptr);
            EXPECT_TRUE(PageShows(view, wxT("News")));
            EXPECT_EQ(Script(view, wxT("getComputedStyle(document.body).overflow")), wxT("hidden"));
            Script(view, wxT("document.getElementById('a').click(); 'clicked'"));
            EXPECT_TRUE(PumpUntil([] { return !g_openedLinks.empty(); }));
            wxMilliSleep(100);
            wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL);
            EXPECT_TRUE(PageShows(view, wxT("News")));
            Press(dialog, wxID_OK);
        });
    VHtmlMessageBox(wxT("<img src='data:image/gif;base64,R0lGODlhAQABAAAAACw='>"
                        "<a id='a' href='https://quillvane.example/news'>News</a>"),
                    wxT("News"), wxOK, nullptr, VTextCellSize(60, 18));
    VSetBrowserOpener(previous);
    ASSERT_EQ(g_openedLinks.size(), 1u);
    EXPECT_EQ(g_openedLinks[0], wxT("https://quillvane.example/news"));
}

TEST(VMessageBoxTest, DirectoryChooserCancelLeavesFolder)
{
    QVAskScript script;  // no answer scripted: the chooser is cancelled
    wxString folder = wxT("/home/brewer/QuillVane");
    EXPECT_FALSE(VDirectoryChooser(nullptr, L"Choose the data folder", L"Data Folder", L"Browse...",
                                   folder));
    EXPECT_EQ(folder, wxT("/home/brewer/QuillVane"));
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].kind, VAskKind::Folder);
    EXPECT_EQ(script.Requests()[0].buttonLabel, wxT("Browse..."));

    script.Answer(wxT("/tmp/brew"));
    EXPECT_TRUE(VDirectoryChooser(nullptr, L"p", L"t", L"l", folder));
    EXPECT_EQ(folder, wxT("/tmp/brew"));
}

// The chooser shows the chosen folder's path whole, an "&" in a folder's name too: the toolkit
// took it for a mnemonic mark in the label.
TEST(VMessageBoxTest, TheFolderChooserShowsAPathWithAnAmpersandWhole)
{
    QVAllowModal allow;
    QVTempDir dir;
    wxString folder = dir.Path() + wxT("/Hops & Malts");
    wxString shown;
    wxTheApp->CallAfter(
        [&shown]
        {
            wxDialog* dialog = nullptr;
            ASSERT_TRUE(PumpUntil([&] { return (dialog = FindModalDialog()) != nullptr; }));
            auto* path = dynamic_cast<wxStaticText*>(dialog->FindWindow(wxT("chosenFolder")));
            if (path)
                shown = ShownLabel(path);
            dialog->EndModal(wxID_CANCEL);
        });
    EXPECT_FALSE(VDirectoryChooser(nullptr, L"Choose", L"Data Folder", L"Browse...", folder));
    EXPECT_EQ(shown.utf8_string(), folder.utf8_string());
}

TEST(VMessageBoxTest, RealDirectoryChooserOkAndCancel)
{
    QVAllowModal allow;
    QVTempDir dir;
    wxString folder = dir.Path();
    wxTheApp->CallAfter(
        []
        {
            wxDialog* dialog = nullptr;
            ASSERT_TRUE(PumpUntil([&] { return (dialog = FindModalDialog()) != nullptr; }));
            EXPECT_NE(dialog->FindWindow(3540), nullptr);
            dialog->EndModal(wxID_OK);
        });
    EXPECT_TRUE(VDirectoryChooser(nullptr, L"Choose", L"Data Folder", L"Browse...", folder));
    EXPECT_EQ(folder, dir.Path());

    wxTheApp->CallAfter(
        []
        {
            wxDialog* dialog = nullptr;
            ASSERT_TRUE(PumpUntil([&] { return (dialog = FindModalDialog()) != nullptr; }));
            dialog->EndModal(wxID_CANCEL);
        });
    folder = wxT("unchanged");
    EXPECT_FALSE(VDirectoryChooser(nullptr, L"Choose", L"Data Folder", L"Browse...", folder));
    EXPECT_EQ(folder, wxT("unchanged"));
}
