// Private and whole files: new-file modes, side files, copies that replace a file only when whole,
// private folders and folder syncs.
#include "VFiles.h"

#include "VGlobals.h"
#include "VSeams.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <vector>

// Replaces files so that a reader finds either the old content or the complete new one, and
// narrows files and folders to their owner. A copy runs through the other functions: VNewSideFile
// opens a file with the mode VNewFileMode chose, the bytes are written, synced and closed, and
// QReplaceWithNewFile renames or removes it. The tests for plain files and private folders use
// lstat, so a link is judged as a link.
int VNewFileMode(const wxString& path)
{
    struct stat folder;
    const wxString parent = wxFileName(path).GetPath();
    const bool privateFolder =
        stat((parent.empty() ? wxString(wxT(".")) : parent).fn_str(), &folder) == 0 &&
        (folder.st_mode & (S_IRWXG | S_IRWXO)) == 0;
    return privateFolder ? S_IRUSR | S_IWUSR : 0666;
}

int VNewSideFile(const wxString& path, wxString& side)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    std::mt19937 random(device());
    const int mode = VNewFileMode(path);
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        wxString name = path + wxT(".part-");
        for (int i = 0; i < 6; ++i)
            name += wxUniChar(letters[random() % (sizeof letters - 1)]);
        // O_EXCL makes the open fail when the name is taken, even by a link, so no existing entry
        // is opened. Only that clash leads to another name; other errors end the attempts.
        const int fd =
            open(name.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0)
        {
            side = name;
            return fd;
        }
        if (errno != EEXIST)
            break;
    }
    side.clear();
    return -1;
}

bool VCopyFileBeside(const wxString& from, const wxString& to, const wchar_t* caller)
{
    const int in = open(from.fn_str(), O_RDONLY | O_CLOEXEC);
    wxString side;
    const int out = in < 0 ? -1 : VNewSideFile(to, side);
    bool whole = in >= 0 && out >= 0;
    std::vector<char> buffer(65536);
    while (whole)
    {
        const ssize_t got = read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        // Zero is the end of the input and leaves the copy whole; a negative count here is a real
        // read error and makes it a failure.
        if (got <= 0)
        {
            whole = got == 0;
            break;
        }
        whole = VWriteFileBytes(out, buffer.data(), size_t(got));
    }
    if (in >= 0)
        close(in);
    if (out < 0)
    {
        DLog(wxT("%s: cannot copy %s beside %s"), caller, from, to);
        return false;
    }
    // The calls stand left of && so that they run even after a failed copy; otherwise the
    // descriptor would stay open. The sync comes before the rename so that the new name does not
    // reach the disk ahead of its data.
    whole = VSyncFile(out) == 0 && whole;
    whole = close(out) == 0 && whole;
    wxLogNull quiet;  // a rename that fails is the caller's to tell, not the toolkit's error box
    return QReplaceWithNewFile(side, to, whole, caller);
}

bool VMakePrivateFolder(const wxString& folder)
{
    {
        wxLogNull quiet;  // the caller tells of a folder that cannot be made
        if (!wxFileName::DirExists(folder) &&
            !wxFileName::Mkdir(folder, S_IRWXU, wxPATH_MKDIR_FULL))
            return false;
    }
    struct stat info;
    // DirExists accepts a link to a folder; lstat sees the link itself and refuses it.
    return lstat(folder.fn_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == geteuid() && VMakePrivate(folder);
}

bool VIsPlainFile(const wxString& path)
{
    struct stat info;
    return lstat(path.fn_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool VMakePrivate(const wxString& path)
{
    struct stat info;
    if (lstat(path.fn_str(), &info) != 0 || info.st_uid != geteuid() ||
        !(S_ISDIR(info.st_mode) || S_ISREG(info.st_mode)))
        return false;
    // Only the group's and others' bits go: 0755 becomes 0700, 0644 becomes 0600.
    const mode_t wanted = info.st_mode & 07700;
    if ((info.st_mode & 07777) == wanted || chmod(path.fn_str(), wanted) == 0)
        return true;
    DLog(wxT("VMakePrivate: cannot restrict %s"), path);
    return false;
}

int VSyncFolder(const wxString& folder)
{
    const int fd = open(folder.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const int rc = VSyncFile(fd);
    close(fd);
    return rc;
}
