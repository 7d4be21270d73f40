// Restoring from a ZIP backup. The backup's entries are read only into a folder made fresh for the
// purpose, only under the bare names a backup holds, only plain files, and only when the disk
// has room for the sizes they declare; nothing else of the file is ever written. Replacing the
// live databases happens only once all four restored files are complete databases, as one
// journalled swap: a failure, or a kill at any point, leaves the live files or the restored ones.
#include "Files/QVBackup.h"

#include "Files/QVFileTabs.h"
#include "Files/QVOldData.h"
#include "Files/QVRecovery.h"
#include "QDataFolder.h"
#include "QDb.h"
#include "QFileSwap.h"
#include "QOpts.h"
#include "QReports.h"
#include "QResource.h"
#include "QSqlDb.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "VFiles.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VMessageBox.h"
#include "VModalLoops.h"
#include "VSeams.h"

#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/progdlg.h>
#include <wx/wfstream.h>
#include <wx/utils.h>
#include <wx/zipstrm.h>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
const long long WRITE_BEHIND_BYTES = 4 << 20;  // written since the last hand-over to the disk
const size_t MAX_ENTRY_NAME = 255;             // characters; a longer name is no file of a backup

wxString RestoreText(int id)
{
    return QGetRes()->GetString(id);
}

void ShowHtml(int textId, const wxString& detail = wxString())
{
    const wxString text = detail.empty()
                              ? RestoreText(textId)
                              : wxString::Format(RestoreText(textId), VEscapeHtml(detail));
    VHtmlMessageBox(text, wxT("QuillVane"), wxOK, nullptr, VTextCellSize(60, 18));
}

void ShowUnreadableZip()
{
    VMessageBox(RestoreText(S_ZIP_UNREADABLE), wxT("Message"), wxOK);
}

bool Exists(const wxString& path)
{
    return wxFileName::Exists(path, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW);
}

// The Unix file types of a ZIP's entries, in the order of its central directory, read from its
// raw records: the toolkit's reader turns every Unix mode into a plain file's or a folder's, so
// a symbolic link would read as a plain file holding the path it points to. A directory that
// cannot be read (none found, ZIP64, too large) gives no types; its entries then count as the
// toolkit tells them.
class ZipEntryTypes
{
public:
    explicit ZipEntryTypes(const wxString& zipPath)
    {
        wxFFile file(zipPath, wxT("rb"));
        const wxFileOffset length = file.IsOpened() ? file.Length() : 0;
        // The end record: 22 bytes and a comment of at most 65535, at the end of the file.
        const size_t tail = size_t(std::min<wxFileOffset>(length, 22 + 65535));
        std::string end(tail, '\0');
        if (tail < 22 || !file.Seek(length - wxFileOffset(tail)) ||
            file.Read(&end[0], tail) != tail)
            return;
        const size_t at = end.rfind(std::string("PK\5\6", 4));
        if (at == std::string::npos || at + 22 > end.size())
            return;
        const unsigned long size = Number(end, at + 12, 4), offset = Number(end, at + 16, 4);
        if (size == 0xFFFFFFFFul || offset == 0xFFFFFFFFul || size > MAX_DIRECTORY ||
            wxFileOffset(offset + size) > length)
            return;
        std::string records(size, '\0');
        if (!file.Seek(wxFileOffset(offset)) || file.Read(&records[0], size) != size)
            return;
        // Each record: its mark, the system that made it (byte 5), the external attributes
        // (bytes 38 to 41, the Unix mode in the upper half) and three lengths of what follows.
        for (size_t record = 0; record + 46 <= records.size() &&
                                records.compare(record, 4, std::string("PK\1\2", 4)) == 0;
             record += 46 + Number(records, record + 28, 2) + Number(records, record + 30, 2) +
                       Number(records, record + 32, 2))
            m_types.push_back(unsigned(Number(records, record + 38, 4) >> 16) & S_IFMT);
    }
    unsigned Type(size_t index) const { return index < m_types.size() ? m_types[index] : 0; }

private:
    static unsigned long Number(const std::string& bytes, size_t at, size_t count)
    {
        unsigned long value = 0;
        for (size_t i = count; i-- > 0;)  // little-endian
            value = (value << 8) | (unsigned char)bytes[at + i];
        return value;
    }
    static constexpr unsigned long MAX_DIRECTORY = 64ul << 20;
    std::vector<unsigned> m_types;
};

// The line a restore's report gives an entry that is not a plain file: a symbolic link, a
// folder, a device...; 0 for a plain file. `type` is its Unix file type, 0 when it has none.
int NotAPlainFile(const wxZipEntry& entry, unsigned type)
{
    if (type == S_IFLNK)
        return S_ZIP_ENTRY_LINK;
    if (entry.IsDir() || (type != 0 && type != S_IFREG))
        return S_ZIP_ENTRY_NOT_FILE;
    return 0;
}

// An entry the restore takes: a plain file under one of `names`.
bool IsWanted(const wxZipEntry& entry, unsigned type, const wxArrayString& names)
{
    const wxString name = entry.GetInternalName();
    return NotAPlainFile(entry, type) == 0 && QVBackup::IsBareEntryName(name) &&
           names.Index(name) != wxNOT_FOUND;
}

wxString Megabytes(long long bytes)
{
    return QFormatDouble(double(bytes) / (1 << 20), 1) + wxT(" MB");
}

// The first bytes of a database the size the ZIP declares for it: SQLite's header, a page size
// the declared size is a whole number of, and, where the header records the page count, exactly
// that many pages. Checked before anything is written.
bool IsDatabaseOfSize(const char* bytes, size_t got, long long size)
{
    static const char header[16] = "SQLite format 3";  // with its closing zero byte
    if (got < 100 || !std::equal(header, header + 16, bytes))
        return false;
    auto number = [bytes](size_t at, size_t n)
    {
        unsigned long long value = 0;
        for (size_t i = 0; i < n; ++i)
            value = (value << 8) | (unsigned char)bytes[at + i];
        return value;
    };
    const unsigned long long pageSize = number(16, 2) == 1 ? 65536 : number(16, 2);
    const unsigned long long pages = number(28, 4);
    const bool counted = pages != 0 && number(24, 4) == number(92, 4);
    return pageSize >= 512 && (pageSize & (pageSize - 1)) == 0 && size > 0 &&
           (unsigned long long)size % pageSize == 0 &&
           (!counted || (unsigned long long)size == pages * pageSize);
}

// Bytes the disk of `folder` may still take, keeping some room for the program's own work.
long long RoomFor(const wxString& folder)
{
    const long long reserve = 16LL << 20;
    struct statvfs disk;
    if (statvfs(folder.fn_str(), &disk) != 0)
        return 0;
    const long long room = (long long)disk.f_bavail * (long long)disk.f_frsize;
    return room > reserve ? room - reserve : 0;
}

// Removes the files a restore wrote into its fresh folder, with any SQLite left beside them,
// then the folder.
void RemoveRestoreFolder(const wxString& folder, const wxArrayString& written)
{
    for (const wxString& path : written)
        for (const wchar_t* suffix : {L"-journal", L"-wal", L"-shm"})
            if (Exists(path + suffix))
                wxRemoveFile(path + suffix);
    QVBackup::CleanUpFiles(written);
    if (!folder.empty() && !wxRmdir(folder))
        DLog(wxT("RemoveRestoreFolder: %s not removed"), folder);
}

// Every one of the four databases is in the folder and complete; else `why` says which is not.
bool AllFourComplete(const wxString& folder, wxString& why)
{
    for (const wxString& name : QVBackup::ZipEntryNames())
    {
        if (!wxFileExists(folder + name))
            why = wxString::Format(QTrans(wxT("The backup holds no %s.")), name);
        else if (!QVBackup::IsCompleteDatabase(folder + name))
            why =
                wxString::Format(QTrans(wxT("%s in the backup is not a complete database.")), name);
        else
            continue;
        return false;
    }
    return true;
}

// RecoverFromZip with its report: the entries left out for not being plain files are shown in a
// box of their own when the rest was read, or told after `why` when it was not.
bool ReadBackup(QVDocument& doc, const wxString& zip, const wxString& folder,
                const wxArrayString& names, wxArrayString& written, wxString& why,
                bool showProgress = true)
{
    wxArrayString leftOut;
    const bool read = !folder.empty() && QVBackup(doc).RecoverFromZip(zip, folder, names, written,
                                                                      why, leftOut, showProgress);
    if (!read)
    {
        for (const wxString& line : leftOut)
            why += wxT(" ") + line;
        return false;
    }
    if (leftOut.empty())
        return true;
    wxString lines;
    for (const wxString& line : leftOut)
        lines += (lines.empty() ? wxT("") : wxT("<br>")) + VEscapeHtml(line);
    VHtmlMessageBox(wxString::Format(RestoreText(S_ZIP_LEFT_OUT), lines), wxT("QuillVane"), wxOK,
                    nullptr, VTextCellSize(60, 18));
    return true;
}
}  // namespace

bool QVBackup::DoZipRecover()
{
    // 1. The file, readable as a ZIP with at least one entry, before anything is asked.
    VFileDialogAnswer answer;
    // Titled by the restore's own menu name, as the backup's dialog is by the backup's: the Open
    // command's name ("Open a data file") told of a file the backup is not.
    if (!QVFileTabs::AskFile(M_RESTORE_ZIP, RestoreText(S_ZIP_WILDCARD), /*save=*/false,
                             m_doc.GetQVFrame(), answer))
        return true;
    const wxString path = answer.path;
    bool unreadable = false;
    const bool old = IsOldBackup(path, unreadable);
    if (unreadable)
        return false;
    // 2-3. Tabs, replace or cancel; closing either question changes nothing.
    const int how = VHtmlChoiceMessage(
        RestoreText(S_ASK_RESTORE_HOW), RestoreText(S_OPEN_IN_TABS).wc_str(),
        RestoreText(S_REPLACE_DATA).wc_str(), RestoreText(S_CANCEL_BUTTON).wc_str());
    if (how != wxOK && how != wxNO)
        return true;
    const bool openInTabs = how == wxOK;
    // Nothing may write into the restored data or keep the program running on it at exit: every
    // editor and tab closes first, asking about real changes and telling where a change saved
    // then ends up; a Cancel stops the restore here.
    if (!openInTabs && !m_doc.CloseEditingViews(SavingNote(old)))
        return true;
    if (!openInTabs)
    {
        const int first = VHtmlChoiceMessage(
            RestoreText(S_ASK_BACKUP_FIRST), RestoreText(S_BACKUP_FIRST).wc_str(),
            RestoreText(S_NO_BACKUP).wc_str(), RestoreText(S_CANCEL_BUTTON).wc_str());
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
        const wxString folder = MakeFreshFolder(QOpts::GetRecoverDir(), QDataFolder::TABS_WORK);
        bool read = ReadBackup(m_doc, path, folder, names, written, why);
        const wxString main = folder + names[0];
        wxProgressDialog* checking =
            read ? QVFileTabs(m_doc).NewProgress(RestoreText(S_RESTORING_ZIP).wc_str(),
                                                 S_RESTORING_ZIP)
                 : nullptr;
        const bool complete = read && IsCompleteDatabase(main, checking);
        QVFileTabs::CloseProgress(checking);
        if (read && !complete)
        {
            why = wxString::Format(QTrans(wxT("%s in the backup is not a complete database.")),
                                   names[0]);
            read = false;
        }
        if (read)
        {
            wxString opened = main;
            QVRecovery(m_doc).DoSqliteOpen(opened, false);
        }
        else
            ShowHtml(S_NOT_A_BACKUP, why);
        RemoveRestoreFolder(folder, written);
        return read;
    }
    return ReplaceFromZip(path, /*showProgress=*/true);
}

wxString QVBackup::SavingNote(bool old)
{
    if (old)
        return RestoreText(S_SAVE_BEFORE_TABLES_REPLACED);
    return wxString::Format(RestoreText(S_SAVE_BEFORE_DATA_REPLACED),
                            VEscapeHtml(KeptPath(ZipEntryNames()[0])));
}

wxString QVBackup::KeptPath(const wxString& name)
{
    if (m_keptStamp.empty())
        m_keptStamp = wxDateTime(QNow()).Format(wxT("%Y%m%d-%H%M%S"));
    return QOpts::GetBackupDir() + QDataFolder::KeptName(name, m_keptStamp);
}

bool QVBackup::ReplaceFromZip(const wxString& path, bool showProgress)
{
    // 6. Replace: the four extracted and checked before any live file is touched.
    const wxString folder = MakeFreshFolder(QOpts::GetAppDataDir(false), QDataFolder::RESTORE_WORK);
    wxArrayString written;
    wxString why;
    if (!ReadBackup(m_doc, path, folder, ZipEntryNames(), written, why, showProgress) ||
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
    if (QVFrame* frame = m_doc.GetQVFrame())
        wxQueueEvent(frame->GetEventHandler(), new wxCommandEvent(wxEVT_MENU, M_EXIT));
    return true;
}

bool QVBackup::IsOldBackup(const wxString& zipPath, bool& unreadable)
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

// The sizes the ZIP's directory gives the entries a restore would write, against the room of
// the disk: nothing is written when they cannot all be written.
bool QVBackup::ZipFitsOnDisk(const wxString& zipPath, const wxString& folder,
                             const wxArrayString& names, wxString& why)
{
    wxFFileInputStream in(zipPath, wxT("rb"));
    wxZipInputStream zip(in, wxConvUTF8);
    const ZipEntryTypes types(zipPath);
    long long total = 0;
    size_t index = 0;
    for (std::unique_ptr<wxZipEntry> entry(in.IsOk() ? zip.GetNextEntry() : nullptr); entry;
         entry.reset(zip.GetNextEntry()))
    {
        if (!IsWanted(*entry, types.Type(index++), names))
            continue;
        if (entry->GetSize() < 0)
        {
            why = wxString::Format(RestoreText(S_ZIP_SIZE_UNKNOWN), entry->GetInternalName());
            return false;
        }
        total += entry->GetSize();
    }
    const long long room = RoomFor(folder);
    if (total <= room)
        return true;
    why = wxString::Format(RestoreText(S_ZIP_NO_ROOM), Megabytes(total), Megabytes(room));
    return false;
}

bool QVBackup::RecoverFromZip(const wxString& zipPath, const wxString& folder,
                              const wxArrayString& names, wxArrayString& written, wxString& why,
                              wxArrayString& leftOut, bool showProgress)
{
    wxProgressDialog* dialog =
        showProgress
            ? QVFileTabs(m_doc).NewProgress(RestoreText(S_RESTORING_ZIP).wc_str(), S_RESTORING_ZIP)
            : nullptr;
    const bool whole = ExtractZip(zipPath, folder, names, written, why, leftOut, dialog);
    QVFileTabs::CloseProgress(dialog);
    return whole;
}

bool QVBackup::ExtractZip(const wxString& zipPath, const wxString& folder,
                          const wxArrayString& names, wxArrayString& written, wxString& why,
                          wxArrayString& leftOut, wxProgressDialog* dialog)
{
    wxLogNull quiet;
    wxFFileInputStream in(zipPath, wxT("rb"));
    if (!in.IsOk())
    {
        why = QTrans(wxT("The file could not be opened."));
        return false;
    }
    if (!ZipFitsOnDisk(zipPath, folder, names, why))
        return false;
    wxZipInputStream zip(in, wxConvUTF8);
    const ZipEntryTypes types(zipPath);
    std::set<wxString> seen;
    bool whole = true;
    size_t index = 0;
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); whole && entry;
         entry.reset(zip.GetNextEntry()))
    {
        const wxString name = entry->GetInternalName();
        const unsigned type = types.Type(index++);
        if (const int line = NotAPlainFile(*entry, type))
        {
            leftOut.Add(wxString::Format(RestoreText(line), name.Left(MAX_ENTRY_NAME)));
            continue;
        }
        if (!IsWanted(*entry, type, names))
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
        const bool database = name.EndsWith(wxT(".sqlite"));
        const long long got = RecoverFileFromZip(zip, target, dialog, entry->GetSize(), database);
        if (Exists(target))
            written.Add(target);
        if (got == NOT_A_DATABASE)
        {
            why = wxString::Format(RestoreText(S_ZIP_NOT_DATABASE_OF_SIZE), name);
            whole = false;
        }
        else if (got < 0)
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
    return whole;
}

long QVBackup::RecoverFileFromZip(wxZipInputStream& zip, const wxString& path,
                                  wxProgressDialog* dialog, long long size, bool database)
{
    // The first chunk is read before the file exists: an entry that is no database of the size
    // the ZIP gives it (a header claiming another size, or anything that is no database) is
    // refused with nothing written.
    std::vector<char> buffer(QVBackup::CHUNK_BYTES);
    size_t got = zip.Read(buffer.data(), buffer.size()).LastRead();
    if (database && !IsDatabaseOfSize(buffer.data(), got, size))
    {
        DLog(wxT("RecoverFileFromZip: %s is no database of %lld bytes"), path, size);
        return NOT_A_DATABASE;
    }
    const int fd = open(path.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        S_IRUSR | S_IWUSR);
    if (fd < 0)
    {
        DLog(wxT("RecoverFileFromZip: cannot create %s"), path);
        return -1;
    }
    long long total = 0, handedToDisk = 0;
    bool whole = true;
    for (; got > 0; got = zip.Read(buffer.data(), buffer.size()).LastRead())
    {
        total += got;
        // An entry longer than it says it is would fill the disk: it is refused.
        if ((size >= 0 && total > size) || !VWriteFileBytes(fd, buffer.data(), got))
        {
            whole = false;
            break;
        }
        // The disk starts writing as the entry comes, so that the closing flush finds little
        // left: a 50 MB entry's flush alone kept the window still for about 100 ms.
        if (total - handedToDisk >= WRITE_BEHIND_BYTES)
        {
            sync_file_range(fd, handedToDisk, total - handedToDisk, SYNC_FILE_RANGE_WRITE);
            handedToDisk = total;
        }
        if (dialog)
        {
            dialog->Update(size > 0
                               ? int(std::min<long long>(total * QVBackup::PROGRESS_STEPS / size,
                                                         QVBackup::PROGRESS_STEPS - 1))
                               : 0,
                           wxEmptyString);
            VModalLoops::Yield();
        }
    }
    // The reader ends a whole entry with EOF; a cut or altered one (checksum) with an error.
    whole = whole && zip.GetLastError() == wxSTREAM_EOF && (size < 0 || total == size);
    whole = VSyncFile(fd) == 0 && whole;
    whole = close(fd) == 0 && whole;
    if (!whole)
        DLog(wxT("RecoverFileFromZip: %s not read whole (%lld bytes)"), path, total);
    return whole ? long(total) : -1;
}

void QVBackup::CleanUpFiles(const wxArrayString& paths)
{
    for (const wxString& path : paths)
        if (Exists(path))
            wxRemoveFile(path);
}

bool QVBackup::IsBareEntryName(const wxString& name)
{
    return !name.empty() && name.length() <= MAX_ENTRY_NAME && name != wxT(".") &&
           name != wxT("..") && name.find_first_of(wxT("/\\:")) == wxString::npos &&
           !name.Contains(wxT(".."));
}

namespace
{
const long CHECK_TURN_MS = 30;  // between pulses of the window while a check runs

// SQLite's integrity check of the file at `path` (UTF-8), read only; true when it says "ok".
// Touches nothing but its own connection, so any thread may run it.
bool PassesIntegrityCheck(const std::string& path)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW,
                              nullptr) == SQLITE_OK;
    sqlite3_stmt* check = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &check, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_step(check) == SQLITE_ROW &&
         std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    sqlite3_close(db);
    return ok;
}
}  // namespace

bool QVBackup::IsCompleteDatabase(const wxString& path, wxProgressDialog* dialog)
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
    // SQLite checks a table in one step that calls no progress handler (a 50 MB table kept the
    // window still for 100 ms): with a window to keep alive, the check runs on a thread of its
    // own while the window pulses.
    const std::string file(path.utf8_str().data());
    bool ok = false;
    if (!dialog)
        ok = PassesIntegrityCheck(file);
    else
    {
        std::atomic<bool> done{false};
        std::thread checking(
            [&]
            {
                ok = PassesIntegrityCheck(file);
                done = true;
            });
        while (!done)
        {
            dialog->Pulse();
            wxMilliSleep(CHECK_TURN_MS);
        }
        checking.join();
    }
    if (!ok)
        DLog(wxT("IsCompleteDatabase: %s fails its check"), path);
    return ok;
}

void QVBackup::CloseAllDatabases()
{
    if (QVFrame* frame = m_doc.GetQVFrame())
        frame->CloseBackup(/*success=*/false);
    for (QDb* db :
         {m_doc.GetDb(), static_cast<QDb*>(QGetOpt()), static_cast<QDb*>(m_doc.GetReports()),
          m_doc.GetDefRecipeDb(), m_doc.GetArchiveDb()})
        if (db)
            db->GetSql()->Close();
}

bool QVBackup::ReopenAllDatabases()
{
    const wxString data = QOpts::GetAppDataDir(false);
    const std::pair<QDb*, const wchar_t*> files[] = {{m_doc.GetDb(), L"QuillVane.sqlite"},
                                                     {QGetOpt(), L"Opts.sqlite"},
                                                     {m_doc.GetReports(), L"Reports.sqlite"},
                                                     {m_doc.GetDefRecipeDb(), L"DefRecipe.sqlite"},
                                                     {m_doc.GetArchiveDb(), L"Archive.sqlite"}};
    bool all = true;
    for (const auto& file : files)
        if (file.first && !file.first->GetSql()->IsOpen() && wxFileExists(data + file.second))
            all = file.first->GetSql()->Open(data + file.second) && all;
    return all;
}

bool QVBackup::ReplaceDatabases(const wxString& folder, wxString& why)
{
    const wxString data = QOpts::GetAppDataDir(false);
    const wxString backups = QOpts::GetBackupDir();
    VMakePrivateFolder(backups);
    std::vector<QFileMove> moves;
    for (const wxString& name : ZipEntryNames())
        moves.push_back({data + name, folder + name, KeptPath(name)});
    CloseAllDatabases();
    // A journal left beside a closed database belongs to it: the swap would part them.
    for (const QFileMove& move : moves)
        for (const wchar_t* suffix : {L"-journal", L"-wal"})
            if (Exists(move.live + suffix))
                why = wxString::Format(QTrans(wxT("%s is still in use.")), move.live + suffix);
    // One change for all four, journalled: a start after a kill in the middle finds the old set.
    size_t failed = 0;
    bool movingOut = false;
    if (why.empty() && QFileSwap::Swap(QDataFolder::SwapJournal(), moves, failed, movingOut))
    {
        DLog(wxT("ReplaceDatabases: the restored databases are in place"));
        return true;
    }
    if (why.empty() && movingOut)
        why = wxString::Format(QTrans(wxT("%s could not be moved into %s.")), moves[failed].live,
                               backups);
    else if (why.empty())
        why = wxString::Format(QTrans(wxT("%s could not be put in place.")), moves[failed].live);
    if (!ReopenAllDatabases())
        DLog(wxT("ReplaceDatabases: a database could not be opened again"));
    DLog(wxT("ReplaceDatabases: rolled back - %s"), why);
    return false;
}

bool QVBackup::RecoverFromOldZip(const wxString& zipPath, bool openInTabs)
{
    std::vector<int> tableIds;
    wxArrayString names;
    QVOldData(m_doc).OldDataFiles(tableIds, names);
    const wxString folder = MakeFreshFolder(QOpts::GetRecoverDir(), QDataFolder::OLD_DATA_WORK);
    wxArrayString written;
    wxString why = QTrans(wxT("No folder could be made to read it into."));
    const bool read = ReadBackup(m_doc, zipPath, folder, names, written, why);
    if (!read)
        ShowHtml(S_NOT_A_BACKUP, why);
    const bool imported = read && QVOldData(m_doc).DoImportOldDirectory(folder, openInTabs);
    RemoveRestoreFolder(folder, written);
    return imported;
}
