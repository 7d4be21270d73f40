// The data folder's upkeep at start-up, damaged databases kept aside, and the working folders of
// backups and restores.
#include "QDataFolder.h"

#include "QFileSwap.h"
#include "QOpts.h"
#include "VFiles.h"
#include "VGlobals.h"
#include "VSeams.h"

#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wxcrt.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The notes of a working folder: the path its side file follows, and which file the side file
// is once it has been made (Identity).
const wchar_t* const SIDE_NOTE = L"side-of";
const wchar_t* const SIDE_MADE = L"side-made";
const size_t RANDOM_CHARS = 6;
const size_t STAMP_CHARS = 15;  // of a kept database's name: "YYYYMMDD-HHMMSS"
const wchar_t* const DATABASE_END = L".sqlite";
const int MAX_DEPTH = 8;  // of the program's sub-folders walked by MakePrivate

// Which file an entry is, by device and inode: the same under any of its names, and no other
// file's while it exists.
wxString Identity(const struct stat& info)
{
    return wxString::Format(wxT("%llu %llu"), (unsigned long long)info.st_dev,
                            (unsigned long long)info.st_ino);
}

// A new file holding `text`, on the disk before this returns; false (no file left) when it
// cannot be.
bool WriteNote(const wxString& path, const wxString& text)
{
    const int fd = open(path.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const wxScopedCharBuffer bytes = text.utf8_str();
    bool noted = fd >= 0 && VWriteFileBytes(fd, bytes.data(), bytes.length()) && VSyncFile(fd) == 0;
    noted = fd >= 0 && close(fd) == 0 && noted;
    if (!noted && fd >= 0)
        unlink(path.fn_str());
    return noted;
}

// The text of a note; empty when it is not a plain file or cannot be read.
wxString ReadNote(const wxString& path)
{
    wxString text;
    if (!VIsPlainFile(path))
        return text;
    wxFFile file(path, wxT("rb"));
    if (!file.IsOpened() || !file.ReadAll(&text, wxConvUTF8))
        text.clear();
    return text;
}

// A name MakeWorkFolder gives: the prefix and six characters.
bool IsWorkFolderName(const wxString& name, const wchar_t* prefix)
{
    return name.StartsWith(prefix) && name.length() == wxString(prefix).length() + RANDOM_CHARS;
}

// "YYYYMMDD-HHMMSS", in digits.
bool IsStamp(const wxString& text)
{
    if (text.length() != STAMP_CHARS)
        return false;
    for (size_t i = 0; i < STAMP_CHARS; ++i)
        if (i == 8 ? text[i] != wxT('-') : !wxIsdigit(text[i]))
            return false;
    return true;
}

// The names of the entries of a folder that pass `flags` (files or folders, hidden ones too).
wxArrayString Entries(const wxString& folder, int flags, const wxString& pattern = wxString())
{
    wxArrayString names;
    wxLogNull quiet;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.IsOpened() && dir.GetFirst(&name, pattern, flags | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
        names.Add(name);
    return names;
}
}  // namespace

const wxArrayString& QDataFolder::DatabaseNames()
{
    static const wxArrayString names = []
    {
        wxArrayString list;
        for (const wchar_t* name :
             {L"QuillVane.sqlite", L"DefRecipe.sqlite", L"Opts.sqlite", L"Reports.sqlite"})
            list.Add(name);
        return list;
    }();
    return names;
}

wxString QDataFolder::SwapJournal()
{
    return QOpts::GetAppDataDir(false) + wxT("swap.journal");
}

wxString QDataFolder::MainDatabase()
{
    return QOpts::GetAppDataDir(false) + DatabaseNames()[0];
}

// The main database is named like the automatic backups, so the recovery command offers it.
wxString QDataFolder::KeptName(const wxString& name, const wxString& stamp)
{
    const wxString stem =
        name == DatabaseNames()[0] ? wxString(wxT("QuillVane4")) : name.BeforeLast(wxT('.'));
    return stem + wxT("-before-restore-") + stamp + DATABASE_END;
}

wxString QDataFolder::KeepDamaged(const wxString& path)
{
    const wxFileName file(path);
    const wxString stem = file.GetPathWithSep() + file.GetName() + wxT("-damaged-") +
                          wxDateTime(QNow()).Format(wxT("%Y%m%d-%H%M%S"));
    const wxString kept = QFileSwap::MoveToFreeName(path, stem, DATABASE_END, DAMAGED_KEPT_MOST);
    if (kept.empty())
        DLog(wxT("QDataFolder::KeepDamaged: %s cannot be moved aside; it stays"), path);
    else
        DLog(wxT("QDataFolder::KeepDamaged: %s is kept as %s"), path, kept);
    return kept;
}

// A database's journal, write-ahead log or shared memory is never a restore's: it belongs to its
// database, which reads it when it next opens (a hot journal rolls an unfinished transaction
// back). The paths are the data folder's entries with their folders' links resolved, so a
// restore's folder that is a link leads elsewhere and is none.
bool QDataFolder::IsRestoreMove(const QFileMove& move)
{
    const wxString& name = move.live;
    const wxString restore = move.incoming.BeforeFirst(wxT('/'));
    const wxString stamp =
        move.kept.Right(STAMP_CHARS + wxString(DATABASE_END).length()).Left(STAMP_CHARS);
    return DatabaseNames().Index(name) != wxNOT_FOUND && IsWorkFolderName(restore, RESTORE_WORK) &&
           move.incoming == restore + wxT("/") + name && IsStamp(stamp) &&
           QOpts::GetAppDataDir(false) + move.kept == QOpts::GetBackupDir() + KeptName(name, stamp);
}

wxArrayString QDataFolder::Tidy()
{
    const wxString data = QOpts::GetAppDataDir(false);
    wxArrayString keptAside;
    if (QFileSwap::Recover(SwapJournal(), MainDatabase(), IsRestoreMove, &keptAside))
    {
        RemoveWorkFolders(QOpts::GetBackupDir(), BACKUP_WORK);
        RemoveWorkFolders(data, RESTORE_WORK);
        RemoveWorkFolders(data + wxT("Recover/"), TABS_WORK);
        RemoveWorkFolders(data + wxT("Recover/"), OLD_DATA_WORK);
    }
    else
        DLog(wxT("QDataFolder::Tidy: the swap journal was not put back; no working folder is ")
                 wxT("removed"));
    MakePrivate();
    return keptAside;
}

void QDataFolder::MakePrivate()
{
    const wxString data = QOpts::GetAppDataDir(false);
    if (!wxFileName::DirExists(data))
        return;
    VMakePrivate(data);
    for (const wxString& name : Entries(data, wxDIR_FILES))
        VMakePrivate(data + name);
    for (const wxString& sub : {QOpts::GetReportDir(), QOpts::GetBackupDir(),
                                QOpts::GetArchiveDir(), data + wxT("Recover/")})
        if (wxFileName::DirExists(sub))
            MakeTreePrivate(sub, MAX_DEPTH);
}

void QDataFolder::MakeTreePrivate(const wxString& folder, int depth)
{
    VMakePrivate(folder);
    const wxString base = folder.EndsWith(wxT("/")) ? folder : folder + wxT("/");
    for (const wxString& name : Entries(base, wxDIR_FILES))
        VMakePrivate(base + name);
    if (depth <= 0)
        return;
    for (const wxString& name : Entries(base, wxDIR_DIRS))
    {
        struct stat info;
        if (lstat((base + name).fn_str(), &info) == 0 && S_ISDIR(info.st_mode))
            MakeTreePrivate(base + name, depth - 1);
    }
}

wxString QDataFolder::MakeWorkFolder(const wxString& parent, const wchar_t* prefix,
                                     const wxString& sideOf)
{
    std::string name((parent + prefix + wxString(wxT('X'), RANDOM_CHARS)).fn_str().data());
    if (!mkdtemp(&name[0]))  // mode 0700, a name no other file has
    {
        DLog(wxT("QDataFolder::MakeWorkFolder: cannot make a folder in %s"), parent);
        return wxString();
    }
    const wxString folder = wxString(name.c_str(), *wxConvFileName) + wxT("/");
    // The note reaches the disk before the side file exists.
    if (!sideOf.empty() && !WriteNote(folder + SIDE_NOTE, sideOf))
    {
        RemoveWorkFolder(folder);
        return wxString();
    }
    return folder;
}

wxString QDataFolder::SideFileOf(const wxString& workFolder)
{
    const wxString sideOf = ReadNote(workFolder + SIDE_NOTE);
    if (sideOf.empty())
        return wxString();
    const wxString name = workFolder.BeforeLast(wxT('/')).AfterLast(wxT('/'));
    return sideOf + wxT(".part-") + name.Right(RANDOM_CHARS);
}

int QDataFolder::CreateSideFile(const wxString& workFolder)
{
    const wxString side = workFolder.EndsWith(wxT("/")) ? SideFileOf(workFolder) : wxString();
    const int fd = side.empty() ? -1
                                : open(side.fn_str(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Which file it is reaches the disk before a byte goes into it: a side file that a power cut
    // leaves unnoted is empty.
    struct stat info;
    if (fd >= 0 && fstat(fd, &info) == 0 && WriteNote(workFolder + SIDE_MADE, Identity(info)))
        return fd;
    DLog(wxT("QDataFolder::CreateSideFile: cannot make the side file of %s"), workFolder);
    if (fd >= 0)
    {
        close(fd);
        unlink(side.fn_str());
    }
    return -1;
}

bool QDataFolder::IsItsSideFile(const wxString& folder, const wxString& sideFile)
{
    const wxString made = ReadNote(folder + SIDE_MADE);
    struct stat info;
    return !made.empty() && lstat(sideFile.fn_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           Identity(info) == made;
}

void QDataFolder::RemoveWorkFolder(const wxString& folder)
{
    if (!folder.EndsWith(wxT("/")) || !wxFileName::DirExists(folder))
        return;       // never the current folder for an empty name
    wxLogNull quiet;  // logged below
    const wxString side = SideFileOf(folder);
    if (HoldsMainDatabase(folder, side))
    {
        DLog(wxT("QDataFolder::RemoveWorkFolder: %s holds the main database; it stays"), folder);
        return;
    }
    // The note may name any path: only the file the backup made under it goes.
    if (!side.empty() && VIsPlainFile(side))
    {
        if (!IsItsSideFile(folder, side))
            DLog(wxT("QDataFolder::RemoveWorkFolder: %s is no file its backup made; it stays"),
                 side);
        else if (!wxRemoveFile(side))
            DLog(wxT("QDataFolder::RemoveWorkFolder: %s not removed"), side);
    }
    for (const wxString& name : Entries(folder, wxDIR_FILES))
        wxRemoveFile(folder + name);
    if (!wxRmdir(folder))
        DLog(wxT("QDataFolder::RemoveWorkFolder: %s not removed"), folder);
}

// By device and inode: the main database's place may be a link, and a file is the same file
// under any of its names.
bool QDataFolder::HoldsMainDatabase(const wxString& folder, const wxString& sideFile)
{
    struct stat main;
    if (stat(MainDatabase().fn_str(), &main) != 0)
        return false;
    wxArrayString paths;
    for (const wxString& name : Entries(folder, wxDIR_FILES))
        paths.Add(folder + name);
    if (!sideFile.empty())
        paths.Add(sideFile);
    for (const wxString& path : paths)
    {
        struct stat info;
        if (lstat(path.fn_str(), &info) == 0 && info.st_dev == main.st_dev &&
            info.st_ino == main.st_ino)
            return true;
    }
    return false;
}

void QDataFolder::RemoveWorkFolders(const wxString& parent, const wchar_t* prefix)
{
    const wxString base = parent.EndsWith(wxT("/")) ? parent : parent + wxT("/");
    for (const wxString& name : Entries(base, wxDIR_DIRS, wxString(prefix) + wxT("*")))
    {
        struct stat info;
        if (!IsWorkFolderName(name, prefix) || lstat((base + name).fn_str(), &info) != 0 ||
            !S_ISDIR(info.st_mode))
            continue;
        DLog(wxT("QDataFolder: removing %s, left by a backup or restore that did not finish"),
             base + name);
        RemoveWorkFolder(base + name + wxT("/"));
    }
}
