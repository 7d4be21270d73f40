// Tests of the custom reports of the options: the bare-name check of a template file, the form's
// choose and export buttons on real files in the data folder, and the add button's form shown
// once more when its file is missing. File and message questions are answered by scripts.
#include "OptionsTestSupport.h"
#include "ShellTestWorld.h"

#include "ControlTestSupport.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Shell/QVOptions.h"
#include "VSeams.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Drives the choose, export and add handlers of QVOptions directly, without the options dialog
// around them. The fixture holds one report record and a source file with the text "new" in a
// folder apart from the report folder. A handler test sets the stored file name and the files on
// disk, queues the scripted answers, makes the call, and then reads back folder, record and
// messages. Table-driven tests share one fixture across their rows, so a row that depends on
// missing files has to clear what an earlier row left.
class QVOptionsCustomReportsTest : public testing::Test
{
protected:
    QVOptionsCustomReportsTest()
    {
        // The fixture does not ask the world for its document, which would make this folder, so it
        // is made here.
        if (!wxDirExists(QOpts::GetReportDir()))
            wxMkdir(QOpts::GetReportDir());
        options = new QVOptions(&db);
        frame = new wxFrame(nullptr, wxID_ANY, wxT("Reports"), wxDefaultPosition, wxSize(600, 400));
        frame->Show();
        report = db.New(RT_REPORTS);
        WriteAll(outside.File(wxT("brew-day.html")), wxT("new"));
    }
    ~QVOptionsCustomReportsTest() override
    {
        // The record is freed and the options deleted while db, which both use, still exists;
        // members go only after this body. Destroy() merely queues the frame, and the idle pass
        // then deletes it.
        QData(&db, report).Free();
        delete options;
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    // Gives a fresh handle on the same stored record, so a test reads what reached the database
    // and not what its own handle may hold.
    QData Report() { return QData(&db, report); }
    // The folder name ends in a slash, so a bare file name can be appended as it is.
    wxString ReportFile(const wxString& name) { return QOpts::GetReportDir() + name; }

    // Members are built in this order and destroyed in reverse, so the world outlives both the
    // outside folder and the database.
    ShellWorld world{/*withTypes=*/false};
    QVTempDir outside;  // the brewer's own folder
    QDb db;
    QVOptions* options = nullptr;
    wxFrame* frame = nullptr;
    int report = 0;
};

TEST_F(QVOptionsCustomReportsTest, OnlyBareNamesOfFilesInTheReportFolderPass)
{
    WriteAll(ReportFile(wxT("label.txt")), wxT("x"));
    wxMkdir(ReportFile(wxT("sub")));
    WriteAll(ReportFile(wxT("sub/inner.txt")), wxT("x"));
    struct Case
    {
        const wchar_t* name;
        bool passes;
    };
    const Case cases[] = {
        {L"label.txt", true},
        {L"missing.txt", false},
        {L"", false},                // the report folder itself is no file
        {L"../Opts.sqlite", false},  // a file outside the folder (the option store is there)
        {L"sub/inner.txt", false},   // a path, even inside the folder
        {L"..", false},
    };
    // Without this file the "../Opts.sqlite" row would be refused merely as missing and would
    // prove nothing about leaving the folder.
    ASSERT_TRUE(wxFileExists(world.DataFile(wxT("Opts.sqlite"))));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxString name = c.name;
        EXPECT_EQ(QVOptions::CheckForFile(name), c.passes);
    }
}

TEST_F(QVOptionsCustomReportsTest, ChosenFileIsCopiedUnlessTheBrewerKeepsTheOldOne)
{
    struct Case
    {
        bool nameTaken;
        int answer;  // of the replace question: wxOK the first button, wxCANCEL the second
        const wchar_t* fileAfter;
        const wchar_t* fieldAfter;
    };
    // In the second row the old file exists and the second button is pressed, so the file stays
    // "old" and the field stays "kept.html". The third row differs only in the answer, and both
    // change.
    const Case cases[] = {
        {false, 0, L"new", L"brew-day.html"},
        {true, wxCANCEL, L"old", L"kept.html"},
        {true, wxOK, L"new", L"brew-day.html"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nameTaken << " " << c.answer);
        // The first row leaves a copy behind, which would otherwise bring up the replace question
        // or pass for a new copy.
        if (wxFileExists(ReportFile(wxT("brew-day.html"))))
            wxRemoveFile(ReportFile(wxT("brew-day.html")));
        if (c.nameTaken)
            WriteAll(ReportFile(wxT("brew-day.html")), wxT("old"));
        // A name other than the chosen one, so an untouched field can be told from a rewritten
        // one.
        Report().SetString(F_CUSTOM_RPT_FILE, wxT("kept.html"));
        QVAskScript ask;
        ask.Answer(outside.File(wxT("brew-day.html")));
        QVMessageRecorder messages(c.answer);
        QData edited = Report();
        // The result is true even when the old file is kept, so it does not tell whether a copy
        // was made.
        EXPECT_TRUE(QVOptions::ChooseReportFunc(B_RPT_CHOOSE_FILE, *frame, edited));
        EXPECT_EQ(ReadAll(ReportFile(wxT("brew-day.html"))), c.fileAfter);
        EXPECT_EQ(Report().GetString(F_CUSTOM_RPT_FILE), c.fieldAfter);
        ASSERT_EQ(messages.Messages().size(), c.nameTaken ? 1u : 0u);
        if (c.nameTaken)
        {
            EXPECT_TRUE(messages.Messages()[0].customButtons);
        }
        ASSERT_EQ(ask.Requests().size(), 1u);
        EXPECT_EQ(ask.Requests()[0].kind, VAskKind::OpenFile);
    }
}

// Each way below fails for every user, root included (a read-only folder would not stop root).
TEST_F(QVOptionsCustomReportsTest, FailedCopyIsToldAndChangesNothing)
{
    struct Case
    {
        const char* name;
        const wchar_t* chosen;  // in the brewer's folder
        std::function<void()> prepare;
    };
    const wxString copy = ReportFile(wxT("brew-day.html"));
    const wxString reportFolder = QOpts::GetReportDir();
    const Case cases[] = {
        {"a folder in the copy's place", L"brew-day.html", [&] { wxMkdir(copy); }},
        {"the report folder is a file", L"brew-day.html",
         [&]
         {
             // wxRmdir removes only an empty folder, so this relies on the cleanup at the end of
             // the previous row. The trailing slash is cut off to let a plain file take the
             // folder's name.
             wxRmdir(reportFolder);
             WriteAll(reportFolder.BeforeLast(wxT('/')), wxT("not a folder"));
         }},
        {"the chosen file has gone", L"gone.html", [] {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.prepare();
        Report().SetString(F_CUSTOM_RPT_FILE, wxT("kept.html"));
        QVAskScript ask;
        ask.Answer(outside.File(c.chosen));
        QVMessageRecorder messages;
        QData edited = Report();
        EXPECT_TRUE(QVOptions::ChooseReportFunc(B_RPT_CHOOSE_FILE, *frame, edited));
        EXPECT_EQ(Report().GetString(F_CUSTOM_RPT_FILE), wxT("kept.html"));
        // wxFileExists is false for a folder, so this also holds in the first row, where a folder
        // has that name.
        EXPECT_FALSE(wxFileExists(copy));
        // Exactly one message also shows that no replace question came first, not even for the
        // folder in the copy's place.
        ASSERT_EQ(messages.Messages().size(), 1u);
        wxString told;
        QGetResString(S_FILE_NOT_COPIED, told);
        EXPECT_EQ(messages.Messages()[0].text, told);
        // Back to an empty report folder for the next case.
        if (wxDirExists(copy))
            wxRmdir(copy);
        // The file must go before the folder is made again, as both have the same name.
        if (wxFileExists(reportFolder.BeforeLast(wxT('/'))))
            wxRemoveFile(reportFolder.BeforeLast(wxT('/')));
        if (!wxDirExists(reportFolder))
            wxMkdir(reportFolder);
    }
}

// Replacing a template on a disk that fills part-way: the copy goes beside the old file, so the
// old template is there whole afterwards, as the message says, and no part of the copy is left.
TEST_F(QVOptionsCustomReportsTest, AReplacementCutShortByAFullDiskKeepsTheOldTemplate)
{
    const wxString copy = ReportFile(wxT("brew-day.html"));
    WriteAll(copy, wxT("old"));
    WriteAll(outside.File(wxT("brew-day.html")), wxString(wxT('n'), 100000));
    Report().SetString(F_CUSTOM_RPT_FILE, wxT("kept.html"));
    QVAskScript ask;
    ask.Answer(outside.File(wxT("brew-day.html")));
    QVMessageRecorder messages(wxOK);  // replace
    {
        // The limit of 4096 is far below the 100000 characters to copy. The inner block ends it
        // before the folder is examined.
        QVFullDisk disk(QOpts::GetReportDir().BeforeLast(wxT('/')), 4096);
        QData edited = Report();
        EXPECT_TRUE(QVOptions::ChooseReportFunc(B_RPT_CHOOSE_FILE, *frame, edited));
    }
    EXPECT_EQ(ReadAll(copy), wxT("old"));
    EXPECT_EQ(Report().GetString(F_CUSTOM_RPT_FILE), wxT("kept.html"));
    wxArrayString left;
    // Hidden files are listed too, so a leftover part of the copy is counted even under a hidden
    // name. The one file expected is the old template.
    wxDir::GetAllFiles(QOpts::GetReportDir(), &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(left.size(), 1u);
    ASSERT_EQ(messages.Messages().size(), 2u);  // the replace question, then the failure
    wxString told;
    QGetResString(S_FILE_NOT_COPIED, told);
    EXPECT_EQ(messages.Messages()[1].text, told);
}

TEST_F(QVOptionsCustomReportsTest, ExportCopiesOnlyAFileOfTheReportFolder)
{
    WriteAll(ReportFile(wxT("label.txt")), wxT("label"));
    struct Case
    {
        const wchar_t* stored;
        bool asked;
    };
    const Case cases[] = {
        {L"label.txt", true},
        {L"../Opts.sqlite", false},
        {L"missing.txt", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        const wxString target = outside.File(wxT("exported.txt"));
        // An export left by an earlier row would make a refused one look as if it had written the
        // file.
        if (wxFileExists(target))
            wxRemoveFile(target);
        Report().SetString(F_CUSTOM_RPT_FILE, c.stored);
        QVAskScript ask;
        ask.Answer(target);
        QData edited = Report();
        EXPECT_TRUE(QVOptions::ExportReportFunc(B_RPT_EXPORT_FILE, *frame, edited));
        // For a refused name the count is 0: the stored name is checked before the user is asked
        // for a target, and the queued answer stays unused.
        EXPECT_EQ(ask.Requests().size(), c.asked ? 1u : 0u);
        EXPECT_EQ(wxFileExists(target), c.asked);
        if (c.asked)
        {
            EXPECT_EQ(ReadAll(target), wxT("label"));
            EXPECT_EQ(ask.Requests()[0].kind, VAskKind::SaveFile);
        }
    }
}

TEST_F(QVOptionsCustomReportsTest, AddedReportNeedsItsFileInTheReportFolder)
{
    QData& settings = options->GetRecord();
    QData table(&db, settings.GetObject(F_OPT_REPORTS));
    ASSERT_TRUE(table.IsTable());
    const auto chooseAndConfirm = [&](wxDialog* form)
    {
        ClickButton(form, B_RPT_CHOOSE_FILE);
        ClickButton(form, VID_OK);
    };
    const auto confirm = [](wxDialog* form) { ClickButton(form, VID_OK); };
    const auto cancel = [](wxDialog* form) { ClickButton(form, VID_CANCEL); };
    struct Case
    {
        const char* name;
        // One step for each time the form is shown, in order.
        std::vector<std::function<void(wxDialog*)>> steps;
        size_t messages;  // of the missing file
        bool added;
    };
    // In "chosen the second time" the first confirmation has no file, which gives one message and
    // the form again; the second step chooses a file and the report is added. In "never chosen"
    // the second failure gives a second message and ends the attempt without a third form.
    const Case cases[] = {
        {"chosen at once", {chooseAndConfirm}, 0, true},
        {"chosen the second time", {confirm, chooseAndConfirm}, 1, true},
        {"never chosen", {confirm, confirm}, 2, false},
        {"cancelled", {cancel}, 0, false},
        {"cancelled the second time", {confirm, cancel}, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // With the copy gone no replace question comes up, which would add to the message count.
        if (wxFileExists(ReportFile(wxT("brew-day.html"))))
            wxRemoveFile(ReportFile(wxT("brew-day.html")));
        // Reports added by earlier rows stay in the table, so sizes are compared with this one. It
        // is also the index of the next item added.
        const int before = table.TGetSize();
        QVAskScript ask;
        ask.Answer(outside.File(wxT("brew-day.html")));
        QVMessageRecorder messages;
        // Set up before the call, because AddReport returns only after its modal forms have
        // closed.
        FormSteps steps(c.steps);
        {
            QVAllowModal allow;
            EXPECT_TRUE(QVOptions::AddReport(B_OPT_ADD_REPORT, *frame, settings));
        }
        // Fewer steps done would mean that the form was not shown again when it should have been.
        EXPECT_EQ(steps.Done(), c.steps.size());
        EXPECT_EQ(messages.Messages().size(), c.messages);
        wxString missing;
        QGetResString(S_RPT_MISSING_FILE, missing);
        for (const QVMessageRecorder::Message& told : messages.Messages())
        {
            EXPECT_EQ(told.text, missing);
            EXPECT_EQ(told.title, wxT("Message"));
        }
        ASSERT_EQ(table.TGetSize(), before + (c.added ? 1 : 0));
        if (c.added)
        {
            QData added(&db, table.TGetItem(before));
            EXPECT_EQ(added.GetString(F_CUSTOM_RPT_FILE), wxT("brew-day.html"));
            // No step enters a schema, so this value comes with the new report itself.
            EXPECT_EQ(added.GetString(F_CUSTOM_RPT_SCHEMA), wxT("Recipe"));
        }
    }
}
}  // namespace
