// Restoring from a ZIP backup. The backup's entries are read only into a folder made fresh for the
// purpose, and only under the bare names a backup holds; nothing else of the file is ever
// written. Replacing the live databases happens only once all four restored files are complete
// databases, and any failure of the swap puts the live files back.
#include "Shell/QVDocument.h"

#include "QDb.h"
#include "QOpts.h"
#include "QReports.h"
#include "QResource.h"
#include "QSqlDb.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "VGlobals.h"
#include "VMessageBox.h"
#include "VSeams.h"

#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/progdlg.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace
{
const size_t CHUNK_BYTES = 16384;
const int PROGRESS_STEPS = 1000;
const size_t MAX_ENTRY_NAME = 255;  // characters; a longer name is no file of a backup

wxString Res(int id)
{
    return QGetRes()->GetString(id);
}

void ShowHtml(int textId, const wxString& detail = wxString())
{
    const wxString text =
        detail.empty() ? Res(textId) : wxString::Format(Res(textId), VEscapeHtml(detail));
    VHtmlMessageBox(text, wxT("QuillVane"), wxOK, nullptr, VTextCellSize(60, 18));
}

void ShowUnreadableZip()
{
    VMessageBox(Res(S_ZIP_UNREADABLE), wxT("Message"), wxOK);
}

bool Exists(const wxString& path)
{
    return wxFileName::Exists(path, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW);
}

// Renames without ever replacing a file that is there already.
bool MoveFile(const wxString& from, const wxString& to)
{
    if (Exists(to))
    {
        DLog(wxT("ReplaceDatabases: %s is in the way"), to);
        return false;
    }
    if (rename(from.fn_str(), to.fn_str()) != 0)
    {
        DLog(wxT("ReplaceDatabases: cannot move %s to %s"), from, to);
        return false;
    }
    return true;
}

// The name a live database keeps in the backup folder after a restore replaced it. The main
// database is named like the automatic backups, so the recovery command offers it.
wxString KeptName(const wxString& name, const wxString& stamp)
{
    const wxString stem =
        name == wxT("QuillVane.sqlite") ? wxString(wxT("QuillVane4")) : name.BeforeLast(wxT('.'));
    return stem + wxT("-before-restore-") + stamp + wxT(".sqlite");
}

// A symbolic link stored by a Unix zipper: its "content" is the path it points to.
bool IsLinkEntry(const wxZipEntry& entry)
{
    return entry.IsMadeByUnix() && S_ISLNK(entry.GetExternalAttributes() >> 16);
}

// Removes the files a restore wrote into its fresh folder, with any SQLite left beside them,
// then the folder.
void RemoveRestoreFolder(const wxString& folder, const wxArrayString& written)
{
    for (const wxString& path : written)
        for (const wchar_t* suffix : {L"-journal", L"-wal", L"-shm"})
            if (Exists(path + suffix))
                wxRemoveFile(path + suffix);
    QVDocument::CleanUpFiles(written);
    if (!folder.empty() && !wxRmdir(folder))
        DLog(wxT("RemoveRestoreFolder: %s not removed"), folder);
}

// Every one of the four databases is in the folder and complete; else `why` says which is not.
bool AllFourComplete(const wxString& folder, wxString& why)
{
    for (const wxString& name : QVDocument::ZipEntryNames())
    {
        if (!wxFileExists(folder + name))
            why = wxString::Format(QTrans(wxT("The backup holds no %s.")), name);
        else if (!QVDocument::IsCompleteDatabase(folder + name))
            why =
                wxString::Format(QTrans(wxT("%s in the backup is not a complete database.")), name);
        else
            continue;
        return false;
    }
    return true;
}
}  // namespace

bool QVDocument::DoZipRecover()
{
    // 1. The file, readable as a ZIP with at least one entry, before anything is asked.
    VFileDialogAnswer answer;
    if (!AskFile(M_OPEN, Res(S_ZIP_WILDCARD), /*save=*/false, GetQVFrame(), answer))
        return true;
    const wxString path = answer.path;
    bool unreadable = false;
    const bool old = IsOldBackup(path, unreadable);
    if (unreadable)
        return false;
    // 2-3. Tabs, replace or cancel; closing either question changes nothing.
    const int how = VHtmlChoiceMessage(Res(S_ASK_RESTORE_HOW), Res(S_OPEN_IN_TABS).wc_str(),
                                       Res(S_REPLACE_DATA).wc_str(), Res(S_CANCEL_BUTTON).wc_str());
    if (how != wxOK && how != wxNO)
        return true;
    const bool openInTabs = how == wxOK;
    if (!openInTabs)
    {
        const int first =
            VHtmlChoiceMessage(Res(S_ASK_BACKUP_FIRST), Res(S_BACKUP_FIRST).wc_str(),
                               Res(S_NO_BACKUP).wc_str(), Res(S_CANCEL_BUTTON).wc_str());
        if (first != wxOK && first != wxNO)
            return true;
        // A backup asked for and not written stops the restore (its failure has been shown).
        if (first == wxOK && !DoBackupZip(/*beforeRestore=*/true))
            return false;
    }
    // 4. An older version's tables go to their own import.
    if (old)
        return RecoverFromOldZip(path, openInTabs);
    const wxArrayString& names = ZipEntryNames();
    wxArrayString written;
    wxString why;
    if (openInTabs)
    {
        // 5. The main database's tables in backup tabs; the extracted files go afterwards.
        const wxString folder = MakeFreshFolder(QOpts::GetRecoverDir(), L"zip-");
        bool read = !folder.empty() && RecoverFromZip(path, folder, names, written, why);
        const wxString main = folder + names[0];
        if (read && !IsCompleteDatabase(main))
        {
            why = wxString::Format(QTrans(wxT("%s in the backup is not a complete database.")),
                                   names[0]);
            read = false;
        }
        if (read)
        {
            wxString opened = main;
            DoSqliteOpen(opened, false);
        }
        else
            ShowHtml(S_NOT_A_BACKUP, why);
        RemoveRestoreFolder(folder, written);
        return read;
    }
    // 6. Replace: the four extracted and checked before any live file is touched.
    const wxString folder = MakeFreshFolder(QOpts::GetAppDataDir(false), L"restore-");
    if (folder.empty() || !RecoverFromZip(path, folder, names, written, why) ||
        !AllFourComplete(folder, why))
    {
        ShowHtml(S_NOT_A_BACKUP, why);
        RemoveRestoreFolder(folder, written);
        return false;
    }
    if (!ReplaceDatabases(folder, why))
    {
        ShowHtml(S_RESTORE_FAILED, why);
        RemoveRestoreFolder(folder, written);
        return false;
    }
    RemoveRestoreFolder(folder, wxArrayString());
    ShowHtml(S_RESTORE_DONE);
    // The restored files take effect at the next start: the program closes once this returns.
    if (QVFrame* frame = GetQVFrame())
        wxQueueEvent(frame->GetEventHandler(), new wxCommandEvent(wxEVT_MENU, M_EXIT));
    return true;
}

bool QVDocument::IsOldBackup(const wxString& zipPath, bool& unreadable)
{
    wxLogNull quiet;  // the toolkit's reader would queue error boxes of its own
    unreadable = false;
    std::unique_ptr<wxZipEntry> first;
    if (wxFileExists(zipPath))
    {
        wxFFileInputStream in(zipPath, wxT("rb"));
        if (in.IsOk())
        {
            wxZipInputStream zip(in, wxConvUTF8);
            first.reset(zip.GetNextEntry());
        }
    }
    if (!first)
    {
        DLog(wxT("IsOldBackup: %s holds no ZIP entry"), zipPath);
        unreadable = true;
        ShowUnreadableZip();
        return false;
    }
    return first->GetInternalName() != ZipEntryNames()[0];
}

bool QVDocument::RecoverFromZip(const wxString& zipPath, const wxString& folder,
                                const wxArrayString& names, wxArrayString& written, wxString& why)
{
    wxLogNull quiet;
    wxFFileInputStream in(zipPath, wxT("rb"));
    if (!in.IsOk())
    {
        why = QTrans(wxT("The file could not be opened."));
        return false;
    }
    wxZipInputStream zip(in, wxConvUTF8);
    wxProgressDialog* dialog = NewProgress(Res(S_RESTORING_ZIP).wc_str(), S_RESTORING_ZIP);
    std::set<wxString> seen;
    bool whole = true;
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); whole && entry;
         entry.reset(zip.GetNextEntry()))
    {
        const wxString name = entry->GetInternalName();
        if (!IsRestoredEntry(*entry, names))
        {
            DLog(wxT("RecoverFromZip: entry %s skipped"), name.Left(MAX_ENTRY_NAME));
            continue;
        }
        if (!seen.insert(name).second)
        {
            why = wxString::Format(QTrans(wxT("The ZIP file holds %s twice.")), name);
            whole = false;
            break;
        }
        const wxString target = folder + name;
        const long long got = RecoverFileFromZip(zip, target, dialog, entry->GetSize());
        if (Exists(target))
            written.Add(target);
        if (got < 0)
        {
            why = wxString::Format(QTrans(wxT("%s could not be read whole from the ZIP file, or "
                                              "not written; the file may be damaged or the disk "
                                              "full.")),
                                   name);
            whole = false;
        }
    }
    if (whole && zip.GetLastError() == wxSTREAM_READ_ERROR)
    {
        why = QTrans(wxT("The ZIP file is damaged."));
        whole = false;
    }
    if (whole && seen.empty())
    {
        why = QTrans(wxT("The ZIP file holds no file of a backup of this program."));
        whole = false;
    }
    CloseProgress(dialog);
    return whole;
}

bool QVDocument::IsRestoredEntry(const wxZipEntry& entry, const wxArrayString& names)
{
    const wxString name = entry.GetInternalName();
    return IsBareEntryName(name) && names.Index(name) != wxNOT_FOUND && !entry.IsDir() &&
           !IsLinkEntry(entry);
}

long QVDocument::RecoverFileFromZip(wxZipInputStream& zip, const wxString& path,
                                    wxProgressDialog* dialog, long long size)
{
    const int fd = open(path.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        S_IRUSR | S_IWUSR);
    if (fd < 0)
    {
        DLog(wxT("RecoverFileFromZip: cannot create %s"), path);
        return -1;
    }
    std::vector<char> buffer(CHUNK_BYTES);
    long long total = 0;
    bool whole = true;
    for (;;)
    {
        const size_t got = zip.Read(buffer.data(), buffer.size()).LastRead();
        if (got == 0)
            break;
        total += got;
        // An entry longer than it says it is would fill the disk: it is refused.
        if ((size >= 0 && total > size) || !VWriteFileBytes(fd, buffer.data(), got))
        {
            whole = false;
            break;
        }
        if (dialog)
            dialog->Update(size > 0 ? int(std::min<long long>(total * PROGRESS_STEPS / size,
                                                              PROGRESS_STEPS - 1))
                                    : 0,
                           wxEmptyString);
        wxYield();
    }
    // The reader ends a whole entry with EOF; a cut or altered one (checksum) with an error.
    whole = whole && zip.GetLastError() == wxSTREAM_EOF && (size < 0 || total == size);
    whole = VSyncFile(fd) == 0 && whole;
    whole = close(fd) == 0 && whole;
    if (!whole)
        DLog(wxT("RecoverFileFromZip: %s not read whole (%lld bytes)"), path, total);
    return whole ? long(total) : -1;
}

void QVDocument::CleanUpFiles(const wxArrayString& paths)
{
    for (const wxString& path : paths)
        if (Exists(path))
            wxRemoveFile(path);
}

bool QVDocument::IsBareEntryName(const wxString& name)
{
    return !name.empty() && name.length() <= MAX_ENTRY_NAME && name != wxT(".") &&
           name != wxT("..") && name.find_first_of(wxT("/\\:")) == wxString::npos &&
           !name.Contains(wxT(".."));
}

bool QVDocument::IsCompleteDatabase(const wxString& path)
{
    // The header first, so that SQLite is never asked about a file that is no database.
    static const char header[16] = "SQLite format 3";  // with its closing zero byte
    char bytes[16] = {};
    {
        wxFFile file(path, wxT("rb"));
        if (!file.IsOpened() || file.Read(bytes, sizeof bytes) != sizeof bytes ||
            !std::equal(bytes, bytes + 16, header))
            return false;
    }
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.utf8_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW,
                              nullptr) == SQLITE_OK;
    sqlite3_stmt* check = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &check, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_step(check) == SQLITE_ROW &&
         wxString::FromUTF8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) ==
             wxT("ok");
    sqlite3_finalize(check);
    sqlite3_close(db);
    if (!ok)
        DLog(wxT("IsCompleteDatabase: %s fails its check"), path);
    return ok;
}

void QVDocument::CloseAllDatabases()
{
    if (QVFrame* frame = GetQVFrame())
        frame->CloseBackup(/*success=*/false);
    for (QDb* db : {GetDb(), static_cast<QDb*>(QGetOpt()), static_cast<QDb*>(GetReports()),
                    GetDefRecipeDb(), GetArchiveDb()})
        if (db)
            db->GetSql()->Close();
}

bool QVDocument::ReopenAllDatabases()
{
    const wxString data = QOpts::GetAppDataDir(false);
    const std::pair<QDb*, const wchar_t*> files[] = {{GetDb(), L"QuillVane.sqlite"},
                                                     {QGetOpt(), L"Opts.sqlite"},
                                                     {GetReports(), L"Reports.sqlite"},
                                                     {GetDefRecipeDb(), L"DefRecipe.sqlite"},
                                                     {GetArchiveDb(), L"Archive.sqlite"}};
    bool all = true;
    for (const auto& file : files)
        if (file.first && !file.first->GetSql()->IsOpen() && wxFileExists(data + file.second))
            all = file.first->GetSql()->Open(data + file.second) && all;
    return all;
}

bool QVDocument::ReplaceDatabases(const wxString& folder, wxString& why)
{
    struct Swap
    {
        wxString live, restored, kept;
        bool movedOut = false, movedIn = false;
    };
    const wxString data = QOpts::GetAppDataDir(false);
    const wxString backups = QOpts::GetBackupDir();
    if (!wxDirExists(backups))
        wxFileName::Mkdir(backups, 0700, wxPATH_MKDIR_FULL);
    const wxString stamp = wxDateTime(QNow()).Format(wxT("%Y%m%d-%H%M%S"));
    std::vector<Swap> swaps;
    for (const wxString& name : ZipEntryNames())
        swaps.push_back({data + name, folder + name, backups + KeptName(name, stamp)});
    CloseAllDatabases();
    // A journal left beside a closed database belongs to it: the swap would part them.
    for (const Swap& swap : swaps)
        for (const wchar_t* suffix : {L"-journal", L"-wal"})
            if (Exists(swap.live + suffix))
                why = wxString::Format(QTrans(wxT("%s is still in use.")), swap.live + suffix);
    for (size_t i = 0; why.empty() && i < swaps.size(); ++i)
    {
        Swap& swap = swaps[i];
        swap.movedOut = Exists(swap.live) && MoveFile(swap.live, swap.kept);
        if (Exists(swap.live))
            why =
                wxString::Format(QTrans(wxT("%s could not be moved into %s.")), swap.live, backups);
        else if (!(swap.movedIn = MoveFile(swap.restored, swap.live)))
            why = wxString::Format(QTrans(wxT("%s could not be put in place.")), swap.live);
    }
    if (why.empty())
    {
        DLog(wxT("ReplaceDatabases: the restored databases are in place"));
        return true;
    }
    // Everything back as it was, newest step first.
    for (auto swap = swaps.rbegin(); swap != swaps.rend(); ++swap)
    {
        if (swap->movedIn && !MoveFile(swap->live, swap->restored))
            wxRemoveFile(swap->live);
        if (swap->movedOut && !MoveFile(swap->kept, swap->live))
            DLog(wxT("ReplaceDatabases: %s could not be put back from %s"), swap->live, swap->kept);
    }
    if (!ReopenAllDatabases())
        DLog(wxT("ReplaceDatabases: a database could not be opened again"));
    DLog(wxT("ReplaceDatabases: rolled back - %s"), why);
    return false;
}

bool QVDocument::RecoverFromOldZip(const wxString& zipPath, bool openInTabs)
{
    std::vector<int> tableIds;
    wxArrayString names;
    OldDataFiles(tableIds, names);
    const wxString folder = MakeFreshFolder(QOpts::GetRecoverDir(), L"old-");
    wxArrayString written;
    wxString why = QTrans(wxT("No folder could be made to read it into."));
    const bool read = !folder.empty() && RecoverFromZip(zipPath, folder, names, written, why);
    if (!read)
        ShowHtml(S_NOT_A_BACKUP, why);
    const bool imported = read && DoImportOldDirectory(folder, openInTabs);
    RemoveRestoreFolder(folder, written);
    return imported;
}
