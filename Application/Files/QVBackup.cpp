// ZIP backups of the databases: each of the four is copied whole by SQLite's online backup into a
// private working folder, added to the ZIP and deleted. The ZIP is written beside its target and
// renamed over it only when whole, so a failed backup never leaves a file that looks like one,
// and a killed one leaves only what the next backup or start removes.
#include "Files/QVBackup.h"

#include "Files/QVFileTabs.h"
#include "QDataFolder.h"
#include "QDb.h"
#include "QOpts.h"
#include "QReports.h"
#include "QResource.h"
#include "QSqlDb.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "VFiles.h"
#include "VGlobals.h"
#include "VMessageBox.h"
#include "VModalLoops.h"
#include "VSeams.h"

#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/progdlg.h>
#include <wx/stream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <sqlite3.h>
#include <unistd.h>

#include <vector>

namespace
{
// Pages of the online backup per step: each step is short, so the progress dialog stays drawn.
const int PAGES_PER_STEP = 30;
// Steps in a row that may find the source busy before the copy is given up.
const int MAX_BUSY_STEPS = 1000;

// The program's file writes go through one seam (a full disk can be put in by tests); the ZIP
// writer reaches the file through it too. Not seekable: entries carry their sizes after the data.
class SeamOutputStream : public wxOutputStream
{
public:
    explicit SeamOutputStream(int fd) : m_fd(fd) {}

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        if (VWriteFileBytes(m_fd, buffer, size))
            return size;
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }

private:
    int m_fd;
};

wxString Res(int id)
{
    return QGetRes()->GetString(id);
}

void ShowProgress(wxProgressDialog* dialog, long long done, long long total)
{
    if (!dialog)
        return;
    const long long scaled = total > 0 ? done * QVBackup::PROGRESS_STEPS / total : 0;
    dialog->Update(int(scaled < QVBackup::PROGRESS_STEPS ? scaled : QVBackup::PROGRESS_STEPS - 1),
                   wxEmptyString);
}

// The database behind each entry of ZipEntryNames, in the same order.
std::vector<QDb*> BackedUpDatabases(QVDocument& doc)
{
    return {doc.GetDb(), doc.GetDefRecipeDb(), QGetOpt(), doc.GetReports()};
}

void ShowBackupFailed(const wxString& why)
{
    VHtmlMessageBox(wxString::Format(Res(S_BACKUP_FAILED), VEscapeHtml(why)), wxT("QuillVane"),
                    wxOK, nullptr, VTextCellSize(60, 18));
}

// The working copy and the files SQLite may leave beside a database.
void RemoveWorkingCopy(const wxString& path)
{
    for (const wchar_t* suffix : {L"", L"-journal", L"-wal", L"-shm"})
        if (wxFileName::Exists(path + suffix, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW))
            wxRemoveFile(path + suffix);
}
}  // namespace

QVBackup::QVBackup(QVDocument& document) : m_doc(document) {}

const wxArrayString& QVBackup::ZipEntryNames()
{
    return QDataFolder::DatabaseNames();
}

bool QVBackup::DoBackupZip(bool beforeRestore)
{
    VFileDialogAnswer answer;
    if (!QVFileTabs::AskFile(M_BACKUP_ZIP, Res(S_ZIP_WILDCARD), /*save=*/true, m_doc.GetQVFrame(),
                             answer, beforeRestore ? wxString() : Res(S_BACKUP_FILE_NAME)))
        return true;
    wxString path = answer.path;
    if (!BackupZip(path))
        return false;
    VHtmlMessageBox(Res(beforeRestore ? S_BACKUP_BEFORE_DONE : S_BACKUP_SAVED), wxT("QuillVane"),
                    wxOK, nullptr, VTextCellSize(60, 18));
    return true;
}

bool QVBackup::BackupZip(wxString& zipPath, bool showProgress)
{
    // 1. A working folder in the backup folder; it notes the side file beside the target that
    // the ZIP is written into, so that what a killed backup leaves is removed by the next backup
    // or start (any such leftovers go now). The target is touched only at the end.
    const wxString backups = QOpts::GetBackupDir();
    VMakePrivateFolder(backups);
    QDataFolder::RemoveWorkFolders(backups, QDataFolder::BACKUP_WORK);
    const wxString work = QDataFolder::MakeWorkFolder(backups, QDataFolder::BACKUP_WORK, zipPath);
    const wxString side = QDataFolder::SideFileOf(work);
    const int fd = QDataFolder::CreateSideFile(work);
    if (fd < 0)
    {
        DLog(wxT("BackupZip: cannot create a file beside %s"), zipPath);
        if (!work.empty())
            QDataFolder::RemoveWorkFolder(work);
        VMessageBox(Res(S_ZIP_UNREADABLE), wxT("Message"), wxOK);
        return false;
    }
    // 2. The idle copy shares the main database's connection; it does not run again this run.
    if (QVFrame* frame = m_doc.GetQVFrame())
        frame->CloseBackup(/*success=*/false);
    wxString why;
    bool whole = true;
    // 3-4. Each database: copied, added, its working copy deleted. The toolkit's writer would
    // queue error boxes of its own; the failure is told once, below.
    wxLogNull quiet;
    wxProgressDialog* dialog =
        showProgress ? QVFileTabs(m_doc).NewProgress(L"Saving", S_SAVING_FILE) : nullptr;
    {
        SeamOutputStream out(fd);
        wxZipOutputStream zip(out, -1, wxConvUTF8);
        const std::vector<QDb*> databases = BackedUpDatabases(m_doc);
        const wxArrayString& names = ZipEntryNames();
        for (size_t i = 0; whole && i < names.size(); ++i)
        {
            const wxString copy = work + names[i];
            if (!MakeBackupCopy(copy, databases[i], dialog))
            {
                why = wxString::Format(QTrans(wxT("%s could not be copied.")), names[i]);
                whole = false;
            }
            else if (AddToZip(zip, copy, names[i], dialog) < 0)
            {
                why = wxString::Format(
                    QTrans(wxT("%s could not be added to the ZIP file; the disk may be full.")),
                    names[i]);
                whole = false;
            }
            RemoveWorkingCopy(copy);
        }
        // 5. The ZIP's directory, then the file on disk, before it takes the target's name.
        if (!zip.Close() || !out.IsOk())
        {
            if (whole)
                why = QTrans(wxT("The ZIP file could not be finished; the disk may be full."));
            whole = false;
        }
    }
    whole = VSyncFile(fd) == 0 && whole;
    whole = close(fd) == 0 && whole;
    QVFileTabs::CloseProgress(dialog);
    if (whole && rename(side.fn_str(), zipPath.fn_str()) != 0)
    {
        why = QTrans(wxT("The ZIP file could not be given its name."));
        whole = false;
    }
    // The side file, when it was not renamed, goes with the working folder.
    QDataFolder::RemoveWorkFolder(work);
    if (!whole)
    {
        DLog(wxT("BackupZip: failed - %s"), why);
        ShowBackupFailed(why);
    }
    return whole;
}

bool QVBackup::MakeBackupCopy(const wxString& path, QDb* db, wxProgressDialog* dialog)
{
    QSqlDb* sql = db ? db->GetSql() : nullptr;
    if (!sql || !sql->IsOpen())
    {
        DLog(wxT("QVFrame::MakeBackupCopy: the database of %s is not open"), path);
        return false;
    }
    // The target is a new file in the private working folder.
    sqlite3* target = nullptr;
    sqlite3_backup* backup = sql->StartBackupTo(path, SQLITE_OPEN_NOFOLLOW, target);
    if (!backup)
        return false;
    // A few pages a step, the dialog drawn and events run between steps.
    bool done = false;
    for (int busy = 0; busy < MAX_BUSY_STEPS;)
    {
        const int rc = sqlite3_backup_step(backup, PAGES_PER_STEP);
        if (rc == SQLITE_DONE)
        {
            DLog(wxT("MakeBackupCopy: Completed backup of %s"), path);
            done = true;
            break;
        }
        if (rc != SQLITE_OK && rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
        {
            DLog(wxT("MakeBackupCopy: Backup sqlite_backup_step failed with error code %d"), rc);
            break;
        }
        busy = rc == SQLITE_OK ? 0 : busy + 1;
        const int pages = sqlite3_backup_pagecount(backup);
        ShowProgress(dialog, pages - sqlite3_backup_remaining(backup), pages);
        if (dialog)
            VModalLoops::Yield();
    }
    done = sqlite3_backup_finish(backup) == SQLITE_OK && done;
    done = sqlite3_close(target) == SQLITE_OK && done;
    return done;
}

long QVBackup::AddToZip(wxZipOutputStream& zip, const wxString& path, const wxString& name,
                        wxProgressDialog* dialog)
{
    wxFFileInputStream in(path, wxT("rb"));
    if (!in.IsOk())
    {
        DLog(wxT("AddToZip: File %s not found - skipping"), path);
        return -1;
    }
    const long long length = in.GetLength();
    if (!zip.PutNextEntry(name, wxDateTime(QNow())))
        return -1;
    std::vector<char> buffer(QVBackup::CHUNK_BYTES);
    long total = 0;
    for (;;)
    {
        const size_t got = in.Read(buffer.data(), buffer.size()).LastRead();
        if (got == 0)
            break;
        if (!zip.Write(buffer.data(), got).IsOk())
        {
            DLog(wxT("AddToZip: writing %s failed"), name);
            return -1;
        }
        total += long(got);
        ShowProgress(dialog, total, length);
    }
    if (in.GetLastError() != wxSTREAM_EOF || !zip.CloseEntry())
    {
        DLog(wxT("AddToZip: %s not copied whole"), name);
        return -1;
    }
    return total;
}

wxString QVBackup::MakeFreshFolder(const wxString& parent, const wchar_t* prefix)
{
    return QDataFolder::MakeWorkFolder(parent, prefix);
}
