// Looking into a database file: one table of it, with the folders of a recipe table, copied into
// temporary tables of the main database. Loading a database creates the tables it lacks and
// brings its columns up to date, so the file itself is never opened: a private copy (readable by
// the user alone) in the data folder's "Recover/" is loaded and deleted afterwards.
#include "Shell/QVDocument.h"

#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QSqlDb.h"
#include "QVResIds.h"
#include "VGlobals.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/progdlg.h>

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

// Copies `path` into a new file of "Recover/" created exclusively with mode 0600; its path, or
// an empty text when it cannot be made whole.
wxString PrivateCopy(const wxString& path)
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
    char buffer[65536];
    while (whole && !in.Eof())
    {
        const size_t got = in.Read(buffer, sizeof buffer);
        whole = !in.Error() && write(fd, buffer, got) == ssize_t(got);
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
}  // namespace

bool QVDocument::LoadBackupTable(wxString& path, int tableId, QData* items, QData* folders)
{
    const bool recipes = IsRecipeTable(tableId);
    const int folderTable = FolderTableOf(tableId);
    const wxString copy = IsDatabaseFile(path) ? PrivateCopy(path) : wxString();
    if (copy.empty())
    {
        DLog(wxT("LoadBackupTable: no private copy of %s"), path);
        return false;
    }
    bool loaded;
    {
        QDb source;
        InitSchemas(source);
        const int tables[] = {tableId, recipes ? folderTable : -1, -1};
        const int types[] = {CloudBaseType(tableId), recipes ? int(RT_FOLDER) : -1, -1};
        loaded = source.OpenAndLoadSql(copy, tables, types, nullptr);
        if (loaded)
            CopyRemapFolders(&source, source.GetTopTable(tableId),
                             recipes ? source.GetTopTable(folderTable) : 0, GetDb(), items->GetId(),
                             folders ? folders->GetId() : 0,
                             /*writeSql=*/false, /*showProgress=*/true);
        source.GetSql()->Close();
    }
    RemoveCopy(copy);
    return loaded;
}

void QVDocument::CopyRemapFolders(QDb* source, int sourceItems, int sourceFolders, QDb* target,
                                  int targetItems, int targetFolders, bool writeSql,
                                  bool showProgress)
{
    wxProgressDialog* dialog =
        showProgress ? NewProgress(L"Restoring", S_RESTORING_TABLE) : nullptr;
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
        if (dialog)
            dialog->Update(int(1000 * i / items.size()));
        itemTable.BaseTAdd(copy.GetId());
    }
    CloseProgress(dialog);
}
