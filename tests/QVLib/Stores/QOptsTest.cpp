// Tests of the data folders and the settings file: where each folder is, when the data folder is
// made, the write test, the key=value file with its entities and limits, and the search for an
// older version's data folder.
#include "QOpts.h"
#include "QVTestSupport.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace
{
int FolderMode(const wxString& path)
{
    struct stat st = {};
    return stat(path.fn_str(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

void WriteText(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, wxT("wb"));
    ASSERT_TRUE(file.IsOpened()) << path;
    file.Write(bytes.data(), bytes.size());
}

// Each test gets a fresh data folder and leaves the class-wide state empty behind it.
class QOptsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QOpts opts;  // names the settings file
        QOpts::SetAppDataDir(m_dir.Path() + wxT("/"));
    }
    void TearDown() override
    {
        QVTempDir empty;
        QOpts::SetAppDataDir(empty.Path() + wxT("/"));
        QOpts::LoadSaveAppData(/*save=*/false);  // no file there: empties the entries
        QOpts::SetAppDataDir(wxEmptyString);
    }
    wxString SettingsPath() const { return m_dir.File(wxT("QuillVane4.txt")); }

    QVTempDir m_dir;
};

TEST_F(QOptsTest, FoldersOfTheDataFolder)
{
    const wxString data = m_dir.Path() + wxT("/");
    EXPECT_EQ(QOpts::GetAppDataDir(true), data);
    EXPECT_EQ(QOpts::GetReportDir(), data + wxT("Reports/"));
    EXPECT_EQ(QOpts::GetBackupDir(), data + wxT("Backups/"));
    EXPECT_EQ(QOpts::GetArchiveDir(), data + wxT("Archive/"));
    EXPECT_FALSE(wxDirExists(data + wxT("Reports")));  // only named
    EXPECT_EQ(QOpts::GetRecoverDir(), data + wxT("Recover/"));
    EXPECT_TRUE(wxDirExists(data + wxT("Recover")));
    EXPECT_EQ(QOpts::GetTempDir(), data);  // the data folder itself, no sub-folder

    QOpts::SetAppDataDir(m_dir.File(wxT("gone/")));
    EXPECT_EQ(QOpts::GetTempDir(), wxStandardPaths::Get().GetTempDir());
    EXPECT_EQ(QOpts::GetUserDocumentDir(), wxStandardPaths::Get().GetDocumentsDir());
}

TEST_F(QOptsTest, InstallationFolderFollowsTheOverride)
{
    wxString staged;
    ASSERT_TRUE(wxGetEnv(wxT("QV_INSTALL_DIR"), &staged));
    EXPECT_EQ(QOpts::GetExecutableDir(), staged);
    EXPECT_TRUE(QOpts::GetResourceDir().EndsWith(wxT("/")));
    EXPECT_TRUE(wxFileExists(QOpts::GetResourceDir() + wxT("Resources.sqlite")));
}

TEST_F(QOptsTest, DataFolderIsFilledOnce)
{
    // Set before the first call, the given folder is used as it is and nothing is made.
    QOpts::SetAppDataDir(m_dir.File(wxT("chosen")));
    EXPECT_EQ(QOpts::GetAppDataDir(true), m_dir.File(wxT("chosen")));
    EXPECT_FALSE(wxDirExists(m_dir.File(wxT("chosen"))));

    // An empty text falls back to the toolkit's per-user folder; only the first call may make it.
    const wxString user = wxStandardPaths::Get().GetUserDataDir();
    ASSERT_FALSE(wxDirExists(user));
    QOpts::SetAppDataDir(wxEmptyString);
    EXPECT_EQ(QOpts::GetAppDataDir(false), user + wxT("/"));
    EXPECT_EQ(QOpts::GetAppDataDir(true), user + wxT("/"));
    EXPECT_FALSE(wxDirExists(user));
    QOpts::SetAppDataDir(wxEmptyString);
    EXPECT_EQ(QOpts::GetAppDataDir(true), user + wxT("/"));
    EXPECT_TRUE(wxDirExists(user));
    wxFileName::Rmdir(user);
}

TEST_F(QOptsTest, TestWritePerms)
{
    EXPECT_TRUE(QOpts::TestWritePerms(m_dir.Path(), wxT("test.txt")));
    EXPECT_FALSE(wxFileExists(m_dir.File(wxT("test.txt"))));
    EXPECT_FALSE(QOpts::TestWritePerms(m_dir.File(wxT("missing")), wxT("test.txt")));
    EXPECT_FALSE(QOpts::TestWritePerms(wxEmptyString, wxT("test.txt")));
    // A folder that is a file's name cannot hold the test file.
    WriteText(m_dir.File(wxT("plain")), "x");
    EXPECT_FALSE(QOpts::TestWritePerms(m_dir.File(wxT("plain")), wxT("test.txt")));

    // A file of the user's under that name is neither emptied nor removed.
    WriteText(m_dir.File(wxT("test.txt")), "keep me");
    EXPECT_TRUE(QOpts::TestWritePerms(m_dir.Path() + wxT("/"), wxT("test.txt")));
    EXPECT_EQ(QVReadFileBytes(m_dir.File(wxT("test.txt"))), "keep me");
    EXPECT_FALSE(wxFileExists(m_dir.File(wxT("test.txt.1"))));
}

TEST_F(QOptsTest, SettingsRoundTrip)
{
    QOpts::SetAppData(L"Directory", m_dir.Path() + wxT("/"));
    QOpts::SetAppData(L"Odd", wxT("a=b=c \u00E9&<\u03A9"));
    QOpts::SetAppData(L"Lines", wxT("one\ntwo\r\nFake=entry"));
    QOpts::SetAppData(L"Empty", wxEmptyString);
    QOpts::SetAppData(L"Odd", wxT("x=1 \u00E9&<"));  // the first entry of a key is replaced
    QOpts::SetAppData(L"Bad=Key", wxT("refused"));
    QOpts::SetAppData(L"", wxT("refused"));
    ASSERT_TRUE(QOpts::LoadSaveAppData(/*save=*/true));

    // Markup and characters above 159 as entities; line ends inside a value too.
    EXPECT_EQ(QVReadFileBytes(SettingsPath()),
              (wxT("Directory=") + m_dir.Path() +
               wxT("/\nOdd=x=1 &eacute;&amp;&lt;\nLines=one&#10;two&#13;&#10;Fake=entry\n")
                   wxT("Empty=\n"))
                  .utf8_string());
    EXPECT_FALSE(wxFileExists(SettingsPath() + wxT(".new")));

    QOpts::SetAppData(L"Odd", wxT("changed in memory"));
    ASSERT_TRUE(QOpts::LoadSaveAppData(/*save=*/false));
    const struct
    {
        const wchar_t* key;
        const wchar_t* value;
    } expected[] = {
        {L"Odd", L"x=1 \u00E9&<"},
        {L"Lines", L"one\ntwo\r\nFake=entry"},
        {L"Empty", L""},
    };
    for (const auto& e : expected)
    {
        SCOPED_TRACE(wxString(e.key).utf8_string());
        wxString value = wxT("stale");
        EXPECT_TRUE(QOpts::GetAppData(e.key, value));
        EXPECT_EQ(value, wxString(e.value));
    }
    wxString value = wxT("stale");
    EXPECT_FALSE(QOpts::GetAppData(L"Fake", value));
    EXPECT_TRUE(value.empty());
    EXPECT_FALSE(QOpts::GetAppData(L"Bad=Key", value));
}

TEST_F(QOptsTest, SettingsFileLines)
{
    // Blank lines are skipped (the entries after them stay), lines without a key are skipped,
    // every line counts toward the 100 that are read, and the first entry of a key wins.
    std::string file = "First=1\n\nAfterBlank=2\n=no key\nno equals\nDup=a\nDup=b\r\n";
    int lines = 7;
    for (; lines < 100; ++lines)
        file += "Filler" + std::to_string(lines) + "=x\n";
    file += "Line101=lost\n";
    WriteText(SettingsPath(), file);
    ASSERT_TRUE(QOpts::LoadSaveAppData(/*save=*/false));
    wxString value;
    EXPECT_TRUE(QOpts::GetAppData(L"First", value));
    EXPECT_TRUE(QOpts::GetAppData(L"AfterBlank", value));
    EXPECT_EQ(value, wxT("2"));
    EXPECT_TRUE(QOpts::GetAppData(L"Dup", value));
    EXPECT_EQ(value, wxT("a"));
    EXPECT_TRUE(QOpts::GetAppData(L"Filler99", value));
    EXPECT_FALSE(QOpts::GetAppData(L"Line101", value));
    EXPECT_FALSE(QOpts::GetAppData(L"", value));

    // The file is gone: loading fails and leaves no entries.
    wxRemoveFile(SettingsPath());
    EXPECT_FALSE(QOpts::LoadSaveAppData(/*save=*/false));
    EXPECT_FALSE(QOpts::GetAppData(L"First", value));
}

TEST_F(QOptsTest, FailedSaveKeepsTheOldFile)
{
    WriteText(SettingsPath(), "Directory=/old/\n");
    wxMkdir(SettingsPath() + wxT(".new"));  // where the new file would be written
    QOpts::SetAppData(L"Directory", wxT("/new/"));
    EXPECT_FALSE(QOpts::LoadSaveAppData(/*save=*/true));
    EXPECT_EQ(QVReadFileBytes(SettingsPath()), "Directory=/old/\n");
    wxRmdir(SettingsPath() + wxT(".new"));
}

TEST_F(QOptsTest, DirectoryFromAnotherSettingsFile)
{
    const wxString good = m_dir.File(wxT("good/"));
    wxMkdir(good);
    WriteText(good + wxT("Recipe.qvmx"), "<Recipe/>");
    const wxString path = m_dir.File(wxT("QuillVane3.txt"));
    WriteText(path, ("Installed=1\nDirectory=" + m_dir.File(wxT("empty/")).utf8_string() +
                     "\nDirectory=" + good.utf8_string() + "\n"));
    wxString folder = wxT("unchanged");
    EXPECT_TRUE(QOpts::GetDirectoryFromAppDataFile(path, folder));
    EXPECT_EQ(folder, good);  // the first "Directory" holds no recipes: the next one is taken

    folder = wxT("unchanged");
    WriteText(path, "Directory=/nowhere/\n");
    EXPECT_FALSE(QOpts::GetDirectoryFromAppDataFile(path, folder));
    EXPECT_FALSE(QOpts::GetDirectoryFromAppDataFile(m_dir.File(wxT("missing.txt")), folder));
    EXPECT_EQ(folder, wxT("unchanged"));
}

TEST_F(QOptsTest, OlderVersionFolders)
{
    // The places, in the order they are searched: a settings file of QuillVane3 beside our data
    // folder, QuillVane3's data folder itself, then QuillVane3 and QuillVane2 among the
    // documents.
    wxFileName user(wxStandardPaths::Get().GetUserDataDir());
    wxString dot = user.GetFullName().StartsWith(wxT(".")) ? wxT(".") : wxT("");
    const wxString beside = user.GetPath() + wxT("/") + dot + wxT("QuillVane3/");
    const wxString docs3 = QOpts::GetUserDocumentDir() + wxT("/QuillVane3/");
    const wxString docs2 = QOpts::GetUserDocumentDir() + wxT("/QuillVane2/");
    const wxString named = m_dir.File(wxT("named/"));
    for (const wxString& folder : {beside, docs3, docs2, named})
    {
        ASSERT_TRUE(wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL)) << folder;
        WriteText(folder + wxT("Recipe.qvmx"), "<Recipe/>");
    }
    WriteText(beside + wxT("QuillVane3.txt"), "Directory=" + named.utf8_string() + "\n");

    const struct
    {
        wxString folder;
        int version;
        wxString removeAfter;  // the recipes file that hides this place from the next round
    } rounds[] = {
        {named, 3, beside + wxT("QuillVane3.txt")},
        {beside, 3, beside + wxT("Recipe.qvmx")},
        {docs3, 3, docs3 + wxT("Recipe.qvmx")},
        {docs2, 2, docs2 + wxT("Recipe.qvmx")},
    };
    for (const auto& r : rounds)
    {
        SCOPED_TRACE(r.folder.utf8_string());
        wxString folder;
        int version = 0;
        EXPECT_TRUE(QOpts::GetOldQuillVaneDir(folder, version));
        EXPECT_EQ(folder, r.folder);
        EXPECT_EQ(version, r.version);
        wxRemoveFile(r.removeAfter);
    }
    wxString folder;
    int version = 0;
    EXPECT_FALSE(QOpts::GetOldQuillVaneDir(folder, version));
    EXPECT_EQ(folder, docs2);
    EXPECT_EQ(version, 3);
    for (const wxString& made : {beside, docs3, docs2})
        wxFileName::Rmdir(made, wxPATH_RMDIR_RECURSIVE);
}

TEST_F(QOptsTest, KeysHoldingAnEncodedLineBreakAreRefusedOnReading)
{
    // "Bad&#10;Key" decoded to a key with a line break, which the next save split into a line
    // "Bad" and an entry "Key=1" of its own.
    WriteText(SettingsPath(), "Bad&#10;Key=1\nCr&#13;=2\nGood=3\n");
    ASSERT_TRUE(QOpts::LoadSaveAppData(/*save=*/false));
    wxString value;
    EXPECT_FALSE(QOpts::GetAppData(L"Bad\nKey", value));
    EXPECT_FALSE(QOpts::GetAppData(L"Cr\r", value));
    EXPECT_TRUE(QOpts::GetAppData(L"Good", value));
    ASSERT_TRUE(QOpts::LoadSaveAppData(/*save=*/true));
    EXPECT_EQ(QVReadFileBytes(SettingsPath()), "Good=3\n");
}

TEST_F(QOptsTest, RandomKeysAndValuesOfTheWholeUnicodeRangeSurviveTheSettingsFile)
{
    std::mt19937 random(23);
    std::vector<std::pair<wxString, wxString>> entries;
    while (entries.size() < 90)
    {
        wxString key = QVRandomText(random, /*carriageReturns=*/false);
        key.Replace(wxT("="), wxT(""));
        key.Replace(wxT("\n"), wxT(""));
        wxString value;
        if (key.empty() || QOpts::GetAppData(key.wc_str(), value))
            continue;
        value = QVRandomText(random, /*carriageReturns=*/true);
        QOpts::SetAppData(key.wc_str(), value);
        entries.emplace_back(key, value);
    }
    ASSERT_TRUE(QOpts::LoadSaveAppData(/*save=*/true));
    for (auto& entry : entries)
        QOpts::SetAppData(entry.first.wc_str(), wxT("changed in memory"));
    ASSERT_TRUE(QOpts::LoadSaveAppData(/*save=*/false));
    for (const auto& entry : entries)
    {
        wxString value;
        EXPECT_TRUE(QOpts::GetAppData(entry.first.wc_str(), value)) << entry.first.utf8_string();
        EXPECT_EQ(value, entry.second) << entry.first.utf8_string();
    }
}

TEST_F(QOptsTest, SettingsSaveOnAFullDiskKeepsTheOldFile)
{
    WriteText(SettingsPath(), "Directory=/old/\n");
    QOpts::SetAppData(L"Directory", wxT("/new/"));
    QOpts::SetAppData(L"Notes", wxString(wxT('n'), 70000));  // past one buffer of the stream
    for (long long room : {0LL, 5LL, 65536LL, 70005LL})
    {
        SCOPED_TRACE(room);
        QVFullDisk disk(m_dir.Path(), room);
        EXPECT_FALSE(QOpts::LoadSaveAppData(/*save=*/true));
        EXPECT_EQ(QVReadFileBytes(SettingsPath()), "Directory=/old/\n");
        EXPECT_FALSE(wxFileExists(SettingsPath() + wxT(".new")));
    }
    // A save that succeeds was synced to disk under its temporary name, before the rename.
    QVFullDisk disk(m_dir.Path(), 1LL << 30);
    EXPECT_TRUE(QOpts::LoadSaveAppData(/*save=*/true));
    ASSERT_EQ(disk.Synced().size(), 1u);
    EXPECT_EQ(disk.Synced()[0], SettingsPath() + wxT(".new"));
}

TEST_F(QOptsTest, FoldersTheProgramMakesAreForItsOwnerOnly)
{
    // The data folder holds the password's key file and the settings.
    wxFileName made(wxStandardPaths::Get().GetUserDataDir(), wxEmptyString);
    wxFileName::Rmdir(made.GetPath(), wxPATH_RMDIR_RECURSIVE);
    QOpts::SetAppDataDir(wxEmptyString);
    const wxString data = QOpts::GetAppDataDir(/*create=*/true);
    EXPECT_EQ(FolderMode(data), 0700);
    QOpts::SetAppDataDir(m_dir.Path() + wxT("/"));
    EXPECT_EQ(FolderMode(QOpts::GetRecoverDir()), 0700);
}

TEST_F(QOptsTest, NulCharactersAreDroppedOnReadingAsOnWriting)
{
    // A key of NULs alone was saved as no key at all (the fuzz target of the settings file found
    // it): the reader drops NUL as the writer does.
    WriteText(SettingsPath(), std::string("\0\0=3\nA\0B=x\0y\n", 14));
    ASSERT_TRUE(QOpts::LoadSaveAppData(/*save=*/false));
    wxString value;
    EXPECT_TRUE(QOpts::GetAppData(L"AB", value));
    EXPECT_EQ(value, wxT("xy"));
    ASSERT_TRUE(QOpts::LoadSaveAppData(/*save=*/true));
    EXPECT_EQ(QVReadFileBytes(SettingsPath()), "AB=xy\n");
}
}  // namespace
