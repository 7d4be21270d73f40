// Tests of the replaceable links to the outside world: setters swap and restore, and the console
// defaults answer without a person.
#include "VSeams.h"
#include "QVTestSupport.h"

#include <wx/defs.h>

#include <gtest/gtest.h>

#include <cstdlib>

TEST(VSeamsTest, RecorderAnswersFromScriptThenFallback)
{
    QVMessageRecorder recorder(wxNO);
    recorder.Script(wxYES);
    EXPECT_EQ(VPresentMessage(wxT("Delete <b>Pale Ale</b>?"), wxT("Delete"), wxYES_NO), wxYES);
    EXPECT_EQ(VPresentMessage(wxT("Again?"), wxT("Delete"), wxYES_NO), wxNO);
    ASSERT_EQ(recorder.Messages().size(), 2u);
    EXPECT_EQ(recorder.Messages()[0].text, wxT("Delete <b>Pale Ale</b>?"));
    EXPECT_EQ(recorder.Messages()[1].style, long(wxYES_NO));
}

TEST(VSeamsTest, ConsoleDefaultsNeverWaitForAPerson)
{
    // No GUI application here: questions get their negative answer, choosers are cancelled.
    EXPECT_EQ(VPresentMessage(wxT("Save?"), wxT("t"), wxYES_NO), wxNO);
    EXPECT_EQ(VPresentMessage(wxT("Go on?"), wxT("t"), wxOK | wxCANCEL), wxCANCEL);
    EXPECT_EQ(VPresentMessage(wxT("Done"), wxT("t"), wxOK), wxOK);
    // The caller's own buttons: the way back, and none of two actions without one.
    VMessageRequest custom;
    custom.customButtons = true;
    custom.first = wxT("Go on");
    custom.second = wxT("Cancel");
    EXPECT_EQ(VPresentMessage(custom), wxCANCEL);
    custom.first = wxT("Shared spreadsheet");
    custom.other = wxT("CSV file");
    custom.second.clear();
    EXPECT_EQ(VPresentMessage(custom), wxCANCEL);
    wxString answer = wxT("kept");
    EXPECT_FALSE(VAsk(VAskRequest(), answer));
    EXPECT_EQ(answer, wxT("kept"));
}

namespace
{
bool ChooseBeerXml(const VFileDialogRequest& request, VFileDialogAnswer& answer)
{
    answer.path = request.folder + wxT("/Brew");
    answer.filterIndex = 1;
    answer.folder = request.folder;
    return true;
}
}  // namespace

// Without a GUI application the file dialog is cancelled and tells the folder it was given, so
// that the program's remembered folder stays; a replacement answers until null restores that.
TEST(VSeamsTest, FileDialogsAnswerThroughTheirSeam)
{
    VFileDialogRequest request;
    request.folder = wxT("/home/brewer/Recipes");
    VFileDialogAnswer answer;
    answer.path = wxT("stale");
    answer.filterIndex = 3;
    EXPECT_FALSE(VAskFile(request, answer));
    EXPECT_EQ(answer.path, wxT(""));
    EXPECT_EQ(answer.filterIndex, 0);
    EXPECT_EQ(answer.folder, wxT("/home/brewer/Recipes"));
    VFileDialogAnswerer previous = VSetFileDialogAnswerer(&ChooseBeerXml);
    EXPECT_TRUE(VAskFile(request, answer));
    EXPECT_EQ(answer.path, wxT("/home/brewer/Recipes/Brew"));
    EXPECT_EQ(answer.filterIndex, 1);
    EXPECT_EQ(VSetFileDialogAnswerer(previous), &ChooseBeerXml);
    VSetFileDialogAnswerer(nullptr);
    EXPECT_FALSE(VAskFile(request, answer));
}

TEST(VSeamsTest, AskScriptAnswersThenCancels)
{
    QVAskScript script;
    script.Answer(wxT("/tmp/recipes.xml"));
    VAskRequest request;
    request.kind = VAskKind::OpenFile;
    request.wildcard = wxT("BeerXML (*.xml)|*.xml");
    wxString answer;
    EXPECT_TRUE(VAsk(request, answer));
    EXPECT_EQ(answer, wxT("/tmp/recipes.xml"));
    EXPECT_FALSE(VAsk(request, answer));
    ASSERT_EQ(script.Requests().size(), 2u);
    EXPECT_EQ(script.Requests()[0].kind, VAskKind::OpenFile);
}

TEST(VSeamsTest, FixedClockAndRestore)
{
    time_t before = QNow();
    {
        QVFixedClock clock(1772668800);  // 2026-03-05 00:00 UTC
        EXPECT_EQ(QNow(), 1772668800);
        clock.Set(1772668860);
        EXPECT_EQ(QNow(), 1772668860);
    }
    EXPECT_GE(QNow(), before);
}

namespace
{
bool FakeTransfer(VHttpExchange& exchange)
{
    exchange.reply = "Success\n" + exchange.postFields;
    exchange.status = 200;
    return true;
}
}  // namespace

TEST(VSeamsTest, HttpTransferCanBeReplacedAndRestored)
{
    VHttpTransfer previous = VSetHttpTransfer(&FakeTransfer);
    VHttpExchange exchange;
    exchange.url = "https://cloud.invalid/ping.php";
    exchange.postFields = "a=1";
    exchange.reply = "stale";
    EXPECT_TRUE(VHttpPerform(exchange));
    EXPECT_EQ(exchange.reply, "Success\na=1");
    VSetHttpTransfer(previous);

    // The real transfer fails cleanly on an address nobody answers (loopback, closed port).
    VHttpExchange refused;
    refused.url = "http://127.0.0.1:9/nothing";
    EXPECT_FALSE(VHttpPerform(refused));
    EXPECT_FALSE(refused.error.empty());
}

namespace
{
int SeamsTestDraw()
{
    return 7;
}
}  // namespace

// Draws come from the installed function; an empty one puts the C library's rand back, so the same
// seed gives the same draws as rand itself.
TEST(VSeamsTest, DrawsCanBeFixedAndRestored)
{
    VDraw previous = VSetDraw(&SeamsTestDraw);
    EXPECT_EQ(VNextDraw(), 7);
    VSetDraw(nullptr);
    std::srand(42);
    const int first = std::rand();
    const int second = std::rand();
    std::srand(42);
    EXPECT_EQ(VNextDraw(), first);
    EXPECT_EQ(VNextDraw(), second);
    VSetDraw(previous);
}
