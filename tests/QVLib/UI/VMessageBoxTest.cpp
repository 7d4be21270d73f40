// Tests of the message boxes: what reaches the presenter, and the real boxes in a web view under
// Xvfb (escaping, scroll rule, buttons, links going to the browser).
#include "VMessageBox.h"
#include "VGlobals.h"
#include "VHtmlBox.h"
#include "ControlTestSupport.h"
#include "QVTestSupport.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include <gtest/gtest.h>

#include <functional>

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

// Once the box is up and its page loaded, runs `drive` on it; `drive` must end the dialog.
void DriveNextModal(std::function<void(wxDialog*, wxWebView*)> drive)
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

TEST(VMessageBoxTest, RealBoxShowsTextVerbatimAndAnswersYesNo)
{
    QVAllowModal allow;
    DriveNextModal(
        [](wxDialog* dialog, wxWebView* view)
        {
            EXPECT_TRUE(PageShows(view, wxT("a < b & c")));
            EXPECT_EQ(Script(view, wxT("getComputedStyle(document.body).overflow")), wxT("hidden"));
            EXPECT_EQ(dialog->FindWindow(wxID_OK), nullptr);
            Press(dialog, wxID_NO);
        });
    EXPECT_EQ(VMessageBox(wxT("a < b & c"), wxT("Delete"), wxYES_NO), wxNO);
}

TEST(VMessageBoxTest, LongMessagesMayScroll)
{
    QVAllowModal allow;
    const struct
    {
        size_t length;
        const wchar_t* overflow;
    } cases[] = {{299, L"hidden"}, {300, L"visible"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.length);
        wxString overflow;
        DriveNextModal(
            [&overflow](wxDialog* dialog, wxWebView* view)
            {
                overflow = Script(view, wxT("getComputedStyle(document.body).overflow"));
                Press(dialog, wxID_OK);
            });
        EXPECT_EQ(VHtmlMessageBox(wxString(wxT('x'), c.length), wxT("Long"), wxOK), wxOK);
        EXPECT_EQ(overflow, wxString(c.overflow));
    }
}

TEST(VMessageBoxTest, CustomBoxWithOneButton)
{
    QVAllowModal allow;
    DriveNextModal(
        [](wxDialog* dialog, wxWebView*)
        {
            wxButton* first = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK));
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->GetLabel(), wxT("Go"));
            EXPECT_EQ(dialog->FindWindow(wxID_CANCEL), nullptr);
            Press(dialog, wxID_OK);
        });
    EXPECT_EQ(VHtmlCustomMessage(wxT("<p>Brew day?</p>"), L"Go", nullptr), wxOK);

    DriveNextModal([](wxDialog* dialog, wxWebView*) { dialog->EndModal(wxID_CLOSE); });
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
            [&c](wxDialog* dialog, wxWebView*)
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

TEST(VMessageBoxTest, LinksGoToTheBrowserAndTheBoxStays)
{
    QVAllowModal allow;
    g_openedLinks.clear();
    VBrowserOpener previous = VSetBrowserOpener(&RecordLink);
    DriveNextModal(
        [](wxDialog* dialog, wxWebView* view)
        {
            Script(view, wxT("document.getElementById('a').click(); 'clicked'"));
            EXPECT_TRUE(PumpUntil([] { return !g_openedLinks.empty(); }));
            wxMilliSleep(100);
            wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL);
            EXPECT_TRUE(PageShows(view, wxT("See the guide")));
            Press(dialog, wxID_OK);
        });
    VHtmlMessageBox(wxT("<a id='a' href='https://quillvane.example/guide'>See the guide</a>"),
                    wxT("Help"), wxOK);
    VSetBrowserOpener(previous);
    ASSERT_EQ(g_openedLinks.size(), 1u);
    EXPECT_EQ(g_openedLinks[0], wxT("https://quillvane.example/guide"));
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
