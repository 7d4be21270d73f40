// Tests of the start-up steps that the application object runs: the data folder and its
// sub-folders, the log of a second instance, the locale's number formats stored once, the files
// named on the command line, and an exception before the main frame exists.
#include "ShellTestWorld.h"

#include "QOpts.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Shell/QVApp.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VLocaleFixture.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace
{
std::vector<wxString> g_opened;
void RecordOpen(QVDocument&, wxString& path, bool progress, bool backupTab)
{
    EXPECT_TRUE(progress);
    EXPECT_FALSE(backupTab);
    g_opened.push_back(path);
}

// The data folder of a test, set for the run and put back afterwards.
class DataFolder
{
public:
    explicit DataFolder(const wxString& folder) : m_previous(QOpts::GetAppDataDir(false))
    {
        QOpts::SetAppDataDir(folder);
    }
    ~DataFolder()
    {
        QOpts::SetAppDataDir(m_previous);
        DSetLogFile(wxEmptyString);
    }

private:
    wxString m_previous;
};
}  // namespace

class QVAppLocaleTest : public VLocaleFixture
{
};

TEST_F(QVAppLocaleTest, TheFirstStartStoresTheLocaleAndLaterStartsKeepIt)
{
    ShellWorld world(/*withTypes=*/false);
    QOpts& opts = world.Opts();
    ASSERT_EQ(opts.GetInt(O_LOCALE_STORED), 0);
    QVApp::ApplyLocaleOptions(opts);  // the C conventions of the test machine
    EXPECT_EQ(opts.GetInt(O_LOCALE_STORED), 1);
    EXPECT_EQ(opts.GetString(O_CURRENCY_SYMBOL), QCurrency);
    EXPECT_EQ(opts.GetInt(O_DECIMAL_COMMA), 0);
    EXPECT_EQ(opts.GetInt(O_CURRENCY_FIRST), QP_CS_Precedes ? 1 : 0);
    EXPECT_EQ(opts.GetInt(O_CURRENCY_DECIMALS), QCurPrecision);
    const wxString symbol = QCurrency;
    const int decimals = QCurPrecision;

    // A later start on a decimal-comma locale.
    lconv german = GermanConventions();
    QSetLocaleFromConv(&german);
    ASSERT_EQ(QDecimal, ',');
    QVApp::ApplyLocaleOptions(opts);
    EXPECT_EQ(QDecimal, '.');
    EXPECT_EQ(QCurrency, symbol.empty() ? wxString(wxT("\u20AC")) : symbol);
    EXPECT_EQ(QCurPrecision, decimals);
    EXPECT_EQ(opts.GetInt(O_DECIMAL_COMMA), 0);
    EXPECT_EQ(opts.GetString(O_CURRENCY_SYMBOL), symbol);
    EXPECT_EQ(opts.GetInt(O_CURRENCY_DECIMALS), decimals);
}

TEST(QVAppTest, OnlyArgumentsHoldingQvmxAreOpened)
{
    ShellWorld world(/*withTypes=*/false);
    QVDocument::Hooks().openFileInTab.Set(RecordOpen);
    g_opened.clear();
    wxArrayString arguments;
    for (const wchar_t* a : {L"QuillVane4", L"/home/brewer/a.qvmx.bak", L"/home/brewer/A.QVMX",
                             L"notes.txt", L"b.qvmx"})
        arguments.Add(a);
    QVApp::OpenCommandLineFiles(world.Document(), arguments);
    EXPECT_EQ(g_opened, (std::vector<wxString>{wxT("/home/brewer/a.qvmx.bak"), wxT("b.qvmx")}));
}

TEST(QVAppTest, AnExceptionBeforeTheMainFrameEndsTheProgram)
{
    ShellWorld world(/*withTypes=*/false);
    QVMessageRecorder messages;
    auto throws = []() -> bool { throw std::runtime_error("no database"); };
    EXPECT_FALSE(QVApp::GuardStartup(throws, [] { return false; }));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.Find(wxT("Unhandled exception")), wxNOT_FOUND);
    EXPECT_EQ(messages.Messages()[0].title, wxT("Message"));
    EXPECT_NE(world.Log().Find(wxT("Unhandled Exception")), wxNOT_FOUND);
    // With the main frame there, the program goes on into its main loop.
    EXPECT_TRUE(QVApp::GuardStartup(throws, [] { return true; }));
    EXPECT_FALSE(QVApp::GuardStartup([] { return false; }, [] { return true; }));
    EXPECT_EQ(messages.Messages().size(), 2u);
}

TEST(QVAppTest, ASecondInstanceLogsIntoTheDataFolderOrNowhere)
{
    QVTempDir temp;
    {
        DataFolder data(temp.Path() + wxT("/missing/"));
        QVApp::InitLogFile(L"debug_second_instance.txt");
        EXPECT_TRUE(DGetLogFile().empty());
        EXPECT_FALSE(wxFileName::DirExists(temp.File(wxT("missing"))));  // no folder is made
    }
    {
        DataFolder data(temp.Path() + wxT("/"));
        QVApp::InitLogFile(L"debug_second_instance.txt");
        EXPECT_EQ(DGetLogFile(), temp.File(wxT("debug_second_instance.txt")));
        EXPECT_TRUE(ShellReadText(temp.File(wxT("debug_second_instance.txt")))
                        .StartsWith(wxT("QVApp::Log File Initialized: Version: Version 4.0.20")));
        QVApp::InitLogFile(nullptr);
        EXPECT_EQ(DGetLogFile(), temp.File(wxT("debug_log.txt")));
    }
}

TEST(QVAppTest, AWritableDataFolderGetsItsSubFoldersAndIsRecorded)
{
    ShellWorld world(/*withTypes=*/false);  // the option store names the settings file
    QVTempDir temp;
    DataFolder data(temp.Path() + wxT("/"));
    ASSERT_TRUE(QVApp::InitDirectories());
    for (const wchar_t* folder : {L"Archive", L"Reports", L"Backups", L"Recover"})
        EXPECT_TRUE(wxFileName::DirExists(temp.File(folder))) << folder;
    EXPECT_NE(ShellReadText(temp.File(wxT("QuillVane4.txt")))
                  .Find(wxT("Directory=") + temp.Path() + wxT("/")),
              wxNOT_FOUND);
    EXPECT_FALSE(wxFileName::FileExists(temp.File(wxT("test.txt"))));  // the write test is gone
}

TEST(QVAppTest, AMissingDataFolderOrSubFolderIsReportedAndEndsStartUp)
{
    ShellWorld world(/*withTypes=*/false);
    QVTempDir temp;
    QVMessageRecorder messages;
    {
        DataFolder data(temp.Path() + wxT("/no/such/"));
        EXPECT_FALSE(QVApp::InitDirectories());
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, QGetRes()->GetString(S_NO_DATA_FOLDER));
    }
    {
        // A file where the backup folder should be: the folder cannot be made.
        wxFFile blocker(temp.File(wxT("Backups")), wxT("w"));
        blocker.Close();
        DataFolder data(temp.Path() + wxT("/"));
        EXPECT_FALSE(QVApp::InitDirectories());
        ASSERT_EQ(messages.Messages().size(), 2u);
        EXPECT_NE(messages.Messages()[1].text.Find(wxT("Cannot create directory: ")), wxNOT_FOUND);
    }
}
