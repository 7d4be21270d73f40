// Tests of private and whole files: the mode of a new file by its folder (the debug log's too),
// copies that replace a file only when whole, and files and folders made private.
#include "VFiles.h"

#include "QVTestSupport.h"
#include "VGlobals.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>

namespace
{
int ModeOf(const wxString& path)
{
    struct stat info;
    return lstat(path.fn_str(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

void Write(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, wxT("wb"));
    file.Write(bytes.data(), bytes.size());
}

// The process's umask, read without changing it for longer than the call.
int Umask()
{
    const mode_t mask = umask(022);
    umask(mask);
    return int(mask);
}
}  // namespace

// A new file is private in a private folder (the data folder, made 0700) and follows the umask
// elsewhere (a folder the brewer exports into); the debug log follows the same rule.
TEST(VFilesTest, ANewFileIsPrivateInAPrivateFolder)
{
    QVTempDir temp;  // 0700
    const wxString open = temp.File(wxT("open"));
    ASSERT_TRUE(wxMkdir(open, 0755));
    chmod(open.fn_str(), 0755);
    struct Case
    {
        wxString path;
        int mode;
    } cases[] = {{temp.File(wxT("a.txt")), 0600}, {open + wxT("/b.txt"), 0666}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(VNewFileMode(c.path), c.mode);
        DSetLogFile(c.path);
        DLog(wxT("a line"));
        DSetLogFile(wxEmptyString);
        EXPECT_EQ(ModeOf(c.path), c.mode & ~Umask());
    }
}

// A copy over an existing file goes through a side file: whole, it takes the file's place; cut
// short by a full disk, or from a file that is not there, the old file stays whole and no side
// file is left.
TEST(VFilesTest, ACopyReplacesTheFileOnlyWhenWhole)
{
    QVTempDir source, target;
    const std::string fresh(100000, 'n');
    Write(source.File(wxT("new.html")), fresh);
    struct Case
    {
        const char* what;
        const wchar_t* from;
        long long room;  // bytes the target's disk takes; -1: no limit
        bool copied;
    } cases[] = {{"a disk that fills", L"new.html", 4096, false},
                 {"a file that is not there", L"gone.html", -1, false},
                 {"room enough", L"new.html", -1, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString to = target.File(wxT("report.html"));
        Write(to, "old");
        bool copied = false;
        {
            std::unique_ptr<QVFullDisk> disk(c.room >= 0 ? new QVFullDisk(target.Path(), c.room)
                                                         : nullptr);
            copied = VCopyFileBeside(source.File(c.from), to, wxT("VFilesTest"));
        }
        EXPECT_EQ(copied, c.copied);
        EXPECT_TRUE(QVReadFileBytes(to) == (c.copied ? fresh : std::string("old")));
        wxArrayString files;
        wxDir::GetAllFiles(target.Path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
        EXPECT_EQ(files.size(), 1u);
        EXPECT_EQ(ModeOf(to), c.copied ? 0600 : 0666 & ~Umask());
        wxRemoveFile(to);
    }
}

// Files and folders lose the group's and others' access; links are left alone.
TEST(VFilesTest, FilesAndFoldersAreMadePrivate)
{
    QVTempDir temp;
    const wxString folder = temp.File(wxT("Backups")), file = temp.File(wxT("QuillVane.sqlite"));
    const wxString link = temp.File(wxT("link"));
    ASSERT_TRUE(wxMkdir(folder, 0755));
    Write(file, "x");
    ASSERT_EQ(symlink("/etc/hostname", link.fn_str()), 0);
    chmod(folder.fn_str(), 0755);
    chmod(file.fn_str(), 0644);
    EXPECT_TRUE(VMakePrivate(folder));
    EXPECT_TRUE(VMakePrivate(file));
    EXPECT_FALSE(VMakePrivate(link));
    EXPECT_EQ(ModeOf(folder), 0700);
    EXPECT_EQ(ModeOf(file), 0600);
    const wxString made = temp.File(wxT("Brewing/Reports"));
    EXPECT_TRUE(VMakePrivateFolder(made));
    EXPECT_EQ(ModeOf(made), 0700);
    EXPECT_EQ(ModeOf(temp.File(wxT("Brewing"))), 0700);
    EXPECT_FALSE(VMakePrivateFolder(file));  // a file in the folder's place
}
