// The idle backup of the main database: SQLite's online backup copies it into the backup folder
// a few pages per timer tick, once per run, and the finished copy pushes the numbered older copies
// along so that the folder keeps copies of increasing age.
#include "Shell/QVFrame.h"

#include "QDb.h"
#include "QOpts.h"
#include "QSqlDb.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "VGlobals.h"

#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <sqlite3.h>

namespace
{
// Pages copied per tick: each step stays short, so the program never waits for the copy.
const int PAGES_PER_STEP = 30;

// The least age in days between slot n - 1 and slot n for slot n - 1 to replace slot n, by n - 1.
const int BACKUP_DAYS[QVFrame::MAX_BACKUP_SLOTS] = {
    1, 3, 10, 30, 45, 90, 100, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30};

bool Exists(const wxString& path)
{
    return wxFileName::Exists(path, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW);
}

// Whole days from the modification time of `older` to that of `newer`, truncated.
long DaysBetween(const wxString& older, const wxString& newer)
{
    wxDateTime olderTime = wxFileName(older).GetModificationTime();
    wxDateTime newerTime = wxFileName(newer).GetModificationTime();
    if (!olderTime.IsValid() || !newerTime.IsValid())
        return 0;
    return (newerTime - olderTime).GetDays();
}
}  // namespace

int QVFrame::GetBackupSlotCount()
{
    int count = QGetOpt() ? QGetOpt()->GetInt(O_BACKUP_COUNT) : 0;
    return count < 0 ? 0 : count > MAX_BACKUP_SLOTS ? MAX_BACKUP_SLOTS : count;
}

void QVFrame::OnIdleBackup()
{
    // A start shows the panes before anything else: the copy waits for the window's first
    // drawing, or a few seconds for a window that is not drawn.
    if (!m_backupFinished && !m_firstDrawn && ++m_undrawnSteps < DRAWING_WAIT_TICKS)
        return;
    QSqlDb* main = m_document ? m_document->GetDb()->GetSql() : nullptr;
    if (m_backupFinished || !main || !main->GetConnection())
        return;
    if (!m_backup && !StartBackup(*main))
        return;
    int rc = sqlite3_backup_step(m_backup, PAGES_PER_STEP);
    if (rc == SQLITE_DONE)
        CloseBackup(/*success=*/true);
    else if (rc != SQLITE_OK && rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
    {
        DLog(wxT("OnIdleBackup: Backup sqlite_backup_step failed with error code %d"), rc);
        CloseBackup(/*success=*/false);
    }
}

bool QVFrame::StartBackup(QSqlDb& main)
{
    m_backupPath = GetBackupPath(QOpts::GetBackupDir(), 0);
    m_backup = main.StartBackupTo(m_backupPath, 0, m_backupDb);
    m_backupFinished = !m_backup;
    return m_backup != nullptr;
}

void QVFrame::CloseBackup(bool success)
{
    if (m_backupFinished)
        return;
    if (m_backup)
        sqlite3_backup_finish(m_backup);
    m_backup = nullptr;
    if (m_backupDb)
        sqlite3_close(m_backupDb);
    m_backupDb = nullptr;
    m_backupFinished = true;
    if (success)
    {
        DLog(wxT("OnIdleBackup: Backup completed successfully"));
        wxString folder = QOpts::GetBackupDir();
        RollBackups(folder, GetBackupSlotCount());
        return;
    }
    if (!m_backupPath.empty())
        wxRemoveFile(m_backupPath);
    DLog(wxT("OnIdleBackup: Backup - backup canceled and deleted"));
}

wxString QVFrame::GetBackupPath(const wxString& folder, int slot)
{
    wxString path = folder;
    if (path.length() >= 2 && !path.EndsWith(wxT("/")))
        path += wxT("/");
    if (slot < 1)
        return path + wxT("QuillVane4-backup.sqlite");
    return path + wxString::Format(wxT("QuillVane4-backup%d.sqlite"), slot);
}

bool QVFrame::RollBackups(const wxString& folder, int count)
{
    // From the oldest slot down: a move empties the newer slot, so one pass can shift several
    // copies by one slot.
    for (int n = count; n >= 1; --n)
    {
        wxString older = GetBackupPath(folder, n), newer = GetBackupPath(folder, n - 1);
        if (!Exists(older))
        {
            if (!wxFileName::FileExists(newer))
                continue;
            DLog(wxT("RollBackups: Filling empty slot: %s with %s"), older, newer);
            RenameFileKeepModTime(newer, older, /*copy=*/false);
        }
        else if (Exists(newer) && DaysBetween(older, newer) >= BACKUP_DAYS[n - 1])
        {
            DLog(wxT("RollBackups: Rolling over %s to %s"), newer, older);
            RenameFileKeepModTime(newer, older, /*copy=*/false);
        }
    }
    return true;
}

bool QVFrame::RenameFileKeepModTime(const wxString& from, const wxString& to, bool copy)
{
    wxFileName source(from);
    wxDateTime accessed, modified, created;
    if (!Exists(from) || !source.GetTimes(&accessed, &modified, &created))
        return false;
    bool moved = copy ? wxCopyFile(from, to, /*overwrite=*/true)
                      : wxRenameFile(from, to, /*overwrite=*/true);
    if (!Exists(to))
        return false;
    wxFileName(to).SetTimes(&accessed, &modified, &created);
    return moved;
}
