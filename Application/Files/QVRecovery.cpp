// Looking into a database file: one table of it, with the folders of a recipe table, copied into
// temporary tables of the main database. Loading a database creates the tables it lacks and
// brings its columns up to date, so the file itself is never opened: a private copy (readable by
// the user alone) in the data folder's "Recover/" is loaded and deleted afterwards.
#include "Files/QVRecovery.h"

#include "Files/QVFileTabs.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QSqlDb.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "VGlobals.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/progdlg.h>
#include <wx/stopwatch.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace
{
bool IsRecipeTable(int tableId)
{
    return tableId == RT_RECIPE || tableId == T_CLOUD_RECIPES;
}

int FolderTableOf(int tableId)
{
    return tableId == T_CLOUD_RECIPES ? RT_CLOUD_FOLDER : RT_FOLDER;
}

// SQLite's loader reports a file that is no database in a box but still counts it as loaded;
// such a file is refused before it is copied, by the header every database file begins with.
bool IsDatabaseFile(const wxString& path)
{
    static const char header[16] = "SQLite format 3";  // with its closing zero byte
    char bytes[16] = {};
    wxFFile file(path, wxT("rb"));
    return file.IsOpened() && file.Read(bytes, sizeof bytes) == sizeof bytes &&
           std::equal(bytes, bytes + 16, header);
}

// The progress window of one table being looked into, shared by its phases: the copy of the
// file, the load of its rows and the copy of its records. The window is updated, which gives the
// event loop its turn, whenever TURN_MS have passed, so that the window never freezes for long;
// between turns the work goes on undisturbed. Null-safe: without a window nothing is shown.
class TableProgress
{
public:
    static constexpr long TURN_MS = 30;

    explicit TableProgress(wxProgressDialog* dialog) : m_dialog(dialog) {}
    // `done` of `total` of a phase that fills the window's range from `from` to `to` (of 1000).
    void Report(int from, int to, long long done, long long total)
    {
        if (!Due())
            return;
        const long long part = total > 0 ? (to - from) * std::min(done, total) / total : 0;
        m_dialog->Update(from + int(part));
    }
    // A phase of unknown length: the window shows that work goes on.
    void Pulse()
    {
        if (Due())
            m_dialog->Pulse();
    }
    // The window at `at` now, however short the time since the last turn: the end of a phase
    // that would otherwise run on into the next one's work without the event loop.
    void Turn(int at)
    {
        if (!m_dialog)
            return;
        m_dialog->Update(at);
        m_clock.Start();
    }
    wxProgressDialog* Dialog() const { return m_dialog; }

private:
    bool Due()
    {
        if (!m_dialog || m_clock.Time() < TURN_MS)
            return false;
        m_clock.Start();
        return true;
    }

    wxProgressDialog* m_dialog;  // not owned
    wxStopWatch m_clock;
};

// The window's range by phase: the copy of the file, the load of its rows (of unknown count),
// the copy of the records and the freeing of the loaded ones.
constexpr int COPIED_FILE = 100;
constexpr int LOADED_ROWS = 400;
constexpr int COPIED_RECORDS = 900;
constexpr int PROGRESS_END = 1000;

// Copies `path` into a new file of "Recover/" created exclusively with mode 0600; its path, or
// an empty text when it cannot be made whole.
wxString PrivateCopy(const wxString& path, TableProgress& progress)
{
    const wxString folder = QOpts::GetAppDataDir(true) + wxT("Recover/");
    if (!wxDirExists(folder) && !wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL))
        return wxString();
    std::string name((folder + wxT("look-XXXXXX")).utf8_str().data());
    const int fd = mkstemp(&name[0]);  // 0600, a name no other file has
    if (fd < 0)
        return wxString();
    const wxString copy = wxString::FromUTF8(name.c_str());
    wxFFile in(path, wxT("rb"));
    bool whole = in.IsOpened();
    const long long size = whole ? (long long)in.Length() : 0;
    long long copied = 0;
    char buffer[65536];
    while (whole && !in.Eof())
    {
        const size_t got = in.Read(buffer, sizeof buffer);
        whole = !in.Error() && write(fd, buffer, got) == ssize_t(got);
        copied += (long long)got;
        progress.Report(0, COPIED_FILE, copied, size);
    }
    whole = close(fd) == 0 && whole;
    if (!whole)
    {
        wxRemoveFile(copy);
        return wxString();
    }
    return copy;
}

// The copy and the files SQLite may have left beside it.
void RemoveCopy(const wxString& copy)
{
    for (const wchar_t* suffix : {L"", L"-journal", L"-wal", L"-shm"})
        if (wxFileExists(copy + suffix))
            wxRemoveFile(copy + suffix);
}

// A new record of the source's type in `target` holding the source's fields, cloud id 0; with
// `sqlTable` it is inserted into that table's SQL table (which gives it its permanent id), else
// its permanent id is its record id.
QData CopyRecord(QData& source, QDb* target, int sqlTable)
{
    QData copy(target, target->New(source.GetType()));
    copy.Copy(source);
    copy.SetInt(F_CLOUDID, 0);
    if (sqlTable)
    {
        QData table(target, sqlTable);
        target->GetSql()->Insert(table, copy);
    }
    else
        copy.SetPermId(copy.GetId());
    return copy;
}

// The records of `sourceItems` (and folders of `sourceFolders`) copied into the target's
// tables (see CopyRemapFolders), reported as the part of the progress from `from` to `to`.
void CopyRemap(QDb* source, int sourceItems, int sourceFolders, QDb* target, int targetItems,
               int targetFolders, bool writeSql, TableProgress& progress, int from, int to)
{
    QData folderTable(target, targetFolders);
    std::vector<std::pair<int, int>> keys;  // old folder key, new folder key
    std::vector<int> folders;
    if (sourceFolders > 0 && targetFolders > 0)
        QData(source, sourceFolders).TGetItems(folders);
    std::vector<int> copiedFolders;
    for (int id : folders)
    {
        QData folder(source, id);
        QData copy = CopyRecord(folder, target, writeSql ? targetFolders : 0);
        keys.emplace_back(folder.GetFolderId(), copy.GetFolderId());
        folderTable.BaseTAdd(copy.GetId());
        copiedFolders.push_back(copy.GetId());
    }
    // Parents are put right once every folder has its new key; a parent not copied stays.
    auto remap = [&](QData& record, int sqlTable)
    {
        const int parent = record.GetParentFolderId();
        for (const auto& key : keys)
        {
            if (parent == 0 || key.first != parent)
                continue;
            record.SetParentFolderId(key.second);
            if (sqlTable)
            {
                QData table(target, sqlTable);
                target->GetSql()->Update(table, record);
            }
            break;
        }
    };
    for (int id : copiedFolders)
    {
        QData copy(target, id);
        remap(copy, writeSql ? targetFolders : 0);
    }
    std::vector<int> items;
    QData(source, sourceItems).TGetItems(items);
    QData itemTable(target, targetItems);
    for (size_t i = 0; i < items.size(); ++i)
    {
        QData item(source, items[i]);
        QData copy = CopyRecord(item, target, writeSql ? targetItems : 0);
        if (copy.GetType() == RT_RECIPE && !keys.empty())
            remap(copy, writeSql ? targetItems : 0);
        progress.Report(from, to, (long long)i, (long long)items.size());
        itemTable.BaseTAdd(copy.GetId());
    }
}

// Frees the records of the loaded table `tableRecord`, last first, giving the window its turns:
// the database would free them in one go as it goes, with the window still all the while.
void FreeLoadedRecords(QDb* source, int tableRecord, TableProgress& progress)
{
    QData table(source, tableRecord);
    const int count = table.TGetSize();
    for (int i = count - 1; i >= 0; --i)
    {
        table.BaseTDeleteItem(i);
        progress.Report(COPIED_RECORDS, PROGRESS_END, count - i, count);
    }
}
}  // namespace

QVRecovery::QVRecovery(QVDocument& document) : m_doc(document) {}

bool QVRecovery::LoadBackupTable(wxString& path, int tableId, QData* items, QData* folders)
{
    const bool recipes = IsRecipeTable(tableId);
    const int folderTable = FolderTableOf(tableId);
    if (!IsDatabaseFile(path))
    {
        DLog(wxT("LoadBackupTable: %s is no database"), path);
        return false;
    }
    // 1. A private copy, 2. its table loaded, 3. the records copied out, 4. the loaded ones
    // freed: each phase gives the event loop its turns through one progress window.
    wxProgressDialog* dialog = QVFileTabs(m_doc).NewProgress(L"Restoring", S_RESTORING_TABLE);
    TableProgress progress(dialog);
    const wxString copy = PrivateCopy(path, progress);
    if (copy.empty())
    {
        QVFileTabs::CloseProgress(dialog);
        DLog(wxT("LoadBackupTable: no private copy of %s"), path);
        return false;
    }
    bool loaded;
    {
        QDb source;
        m_doc.DeclareTypes(source);
        const int tables[] = {tableId, recipes ? folderTable : -1, -1};
        const int types[] = {QVDocument::CloudBaseType(tableId), recipes ? int(RT_FOLDER) : -1, -1};
        source.GetSql()->SetLoadSlice([&progress](long) { progress.Pulse(); });
        loaded = source.OpenAndLoadSql(copy, tables, types, nullptr);
        if (loaded)
            CopyRemap(&source, source.GetTopTable(tableId),
                      recipes ? source.GetTopTable(folderTable) : 0, m_doc.GetDb(), items->GetId(),
                      folders ? folders->GetId() : 0, /*writeSql=*/false, progress, LOADED_ROWS,
                      COPIED_RECORDS);
        FreeLoadedRecords(&source, source.GetTopTable(tableId), progress);
        source.GetSql()->SetLoadSlice(nullptr);
        source.GetSql()->Close();
    }
    // Removing a copy of many megabytes takes the disk a while: a turn of its own, apart from
    // the building of the tab that follows.
    RemoveCopy(copy);
    progress.Turn(PROGRESS_END);
    QVFileTabs::CloseProgress(dialog);
    return loaded;
}

void QVRecovery::CopyRemapFolders(QDb* source, int sourceItems, int sourceFolders, QDb* target,
                                  int targetItems, int targetFolders, bool writeSql,
                                  bool showProgress)
{
    wxProgressDialog* dialog =
        showProgress ? QVFileTabs(m_doc).NewProgress(L"Restoring", S_RESTORING_TABLE) : nullptr;
    TableProgress progress(dialog);
    CopyRemap(source, sourceItems, sourceFolders, target, targetItems, targetFolders, writeSql,
              progress, /*from=*/0, /*to=*/PROGRESS_END);
    QVFileTabs::CloseProgress(dialog);
}
