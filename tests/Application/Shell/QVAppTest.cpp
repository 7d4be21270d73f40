// Tests of the start-up steps that the application object runs: the data folder and its
// sub-folders, the log of a second instance, the locale's number formats stored once, the files
// named on the command line, an exception before the main frame exists, and the data kept private
// wherever the brewer puts it.
#include "ShellTestWorld.h"

#include "QDataFolder.h"
#include "QOpts.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Shell/QVApp.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VLocaleFixture.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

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

namespace
{
int PermissionsOf(const wxString& path)
{
    struct stat info;
    return lstat(path.fn_str(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// Every folder and file below `folder` (itself included) whose group or others may reach it.
std::vector<wxString> NotPrivate(const wxString& folder)
{
    std::vector<wxString> open;
    if (PermissionsOf(folder) & 077)
        open.push_back(folder);
    wxArrayString all;
    wxDir::GetAllFiles(folder, &all, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    for (const wxString& path : all)
    {
        for (wxString part = wxFileName(path).GetPath(); part.StartsWith(folder + wxT("/"));
             part = wxFileName(part).GetPath())
            if (PermissionsOf(part) & 077)
                open.push_back(part);
        if (PermissionsOf(path) & 077)
            open.push_back(path);
    }
    return open;
}
}  // namespace

// A data folder the brewer chooses, new or made by an older version with the usual modes (0755
// folders, 0644 files: databases, backups, archive, log), is its owner's alone once the program
// has started on it, and what the document then makes there (its databases) too.
TEST(QVAppTest, TheDataFolderAndEverythingInItArePrivateWhereverTheyAre)
{
    ShellWorld world(/*withTypes=*/false);
    QVTempDir temp;
    QVMessageRecorder messages;
    const wxString chosen = temp.File(wxT("Brewing"));
    {
        QVAskScript ask;
        ask.Answer(chosen);
        wxString path = temp.Path();
        ASSERT_TRUE(QVApp::ChooseAndTestNewDir(&world.Opts(), path));
        EXPECT_EQ(path, chosen);
        EXPECT_EQ(PermissionsOf(chosen), 0700);
    }
    // An older version's folder, then the start-up's steps on it.
    chmod(chosen.fn_str(), 0755);
    for (const wchar_t* folder : {L"/Reports", L"/Backups", L"/Archive", L"/Archive/2026"})
        wxMkdir(chosen + folder, 0755);
    for (const wchar_t* file :
         {L"/QuillVane.sqlite", L"/debug_log.txt", L"/Backups/QuillVane4-backup1.sqlite",
          L"/Archive/2026/Bitter.qvmx", L"/Reports/label.html"})
    {
        wxFFile(chosen + file, wxT("w")).Close();
        chmod((chosen + file).fn_str(), 0644);
    }
    DataFolder data(chosen + wxT("/"));
    ASSERT_TRUE(QVApp::InitDirectories());
    QVApp::InitLogFile(nullptr);
    QDataFolder::Tidy();
    DLog(wxT("a line of the new log"));
    EXPECT_EQ(NotPrivate(chosen), std::vector<wxString>());
    EXPECT_EQ(PermissionsOf(chosen + wxT("/Backups")), 0700);
    EXPECT_EQ(PermissionsOf(chosen + wxT("/QuillVane.sqlite")), 0600);
    // The document's own databases, made new in the folder.
    wxRemoveFile(chosen + wxT("/QuillVane.sqlite"));
    world.Document();
    for (const wchar_t* made : {L"/QuillVane.sqlite", L"/DefRecipe.sqlite", L"/Reports.sqlite"})
        EXPECT_EQ(PermissionsOf(chosen + made), 0600) << made;
    EXPECT_EQ(NotPrivate(chosen), std::vector<wxString>());
    world.EndDocument();
}
