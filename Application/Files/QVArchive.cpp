// The recipe archive: every stored change of a recipe, when the archive is on, leaves the recipe
// as a native file of its own in the archive folder, indexed by an entry of "Archive.sqlite".
// Entries are previewed, copied and put back from their files; the oldest go in batches.
#include "Files/QVArchive.h"

#include "DbOp.h"
#include "DbTx.h"
#include "Files/QVClipboard.h"
#include "Files/QVFolderCommands.h"
#include "QData.h"
#include "QDb.h"
#include "QField.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "VFiles.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VMessageBox.h"
#include "VSeams.h"

#include <wx/filename.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace
{
const wchar_t* const ARCHIVE_PREFIX = L"Archive/";
const int NAME_DRAWS = 20;  // names drawn for one entry before it is refused

// The short menu name of an archive kind; a kind that is a text of its own (a move by dragging)
// gives that text.
wxString ArchiveAction(int kind)
{
    wxString action;
    if (!QGetRes()->GetShortMenuName(kind, action) || action.empty())
        action = QGetRes()->GetString(kind);
    return action;
}

// A temporary table of `db` holding only `recipe` (not owning it), as the archive's files hold
// one recipe.
int OneRecipeTable(QDb* db)
{
    return db->NewTable(RT_RECIPE, RT_RECIPE, L"Recipes", /*ownData=*/false, 32);
}

void TellUnreadable()
{
    VMessageBox(QGetRes()->GetString(S_ARCHIVE_UNREADABLE), wxT("QuillVane"), wxOK);
}

// The archive folder, made with its parents when missing; empty when it cannot be made.
wxString ArchiveFolder()
{
    wxString folder = QOpts::GetArchiveDir();
    return VMakePrivateFolder(folder) ? folder : wxString();
}
}  // namespace

QVArchive::QVArchive(QVDocument& document) : m_doc(document), m_archiveDb(*document.GetArchiveDb())
{
}

void QVArchive::InitArchive()
{
    QDb& db = m_archiveDb;
    db.SetDocument(&m_doc);
    if (!db.HasSchema(RT_TABLE))
        QData::TAddTableSchema(db);
    if (!db.HasSchema(RT_ARCHIVE))
    {
        QSchema* entry = new QSchema(db, RT_ARCHIVE, L"Archive");
        // The recipe's name is the first user field, so that the entry is named by it.
        entry->AddVText(F_AR_NAME, L"Name", L"");
        entry->AddDate(F_AR_DATE, L"Date", 0, QFMT_WITH_TIME);  // the time the entry is made
        entry->AddFixedText(F_AR_ACTION, L"Action", 80, L"");
        entry->AddVText(F_AR_FOLDER, L"Folder", L"");
        entry->AddVText(F_AR_FILE, L"File", L"");
        entry->SetIconId(RT_ARCHIVE);
    }
    const int tables[] = {RT_ARCHIVE, -1};
    db.OpenAndLoadSql(QOpts::GetAppDataDir(false) + wxT("Archive.sqlite"), tables, nullptr,
                      nullptr);
}

void QVArchive::ArchiveRecipe(QData& recipe, int archiveKind)
{
    wxString folderPath;
    QVFolderCommands(m_doc).GetFolderPathFromId(recipe.GetParentFolderId(),
                                                recipe.GetInt(F_CLOUDID) > 0, folderPath);
    AddToArchive(recipe, ArchiveAction(archiveKind), folderPath.wc_str());
}

bool QVArchive::AddToArchive(QData& recipe, const wxString& action, const wchar_t* folderPath)
{
    if (QGetOpt()->GetInt(O_ARCHIVE_COUNT) < 1)
        return false;
    QData entries(&m_archiveDb, m_archiveDb.GetTopTable(RT_ARCHIVE));
    wxString full, relative;
    if (!entries.IsValid() || !GetArchiveFileName(full, relative))
    {
        DLog(wxT("AddToArchive: no archive table or file name - \"%s\" not archived"),
             recipe.GetName());
        return false;
    }
    // The file first, so that no entry ever names a file that was not written.
    QDb* db = recipe.GetDb();
    QData table(db, OneRecipeTable(db));
    table.BaseTAdd(recipe.GetId());
    bool written = table.WriteOneItem(full, wxT("Recipe"));
    table.Free();
    QData entry(&m_archiveDb, m_archiveDb.New(RT_ARCHIVE));
    entry.SetString(F_AR_NAME, recipe.GetString(F_RECIPE_NAME));
    entry.SetString(F_AR_ACTION, action);
    entry.SetString(F_AR_FOLDER, folderPath ? folderPath : L"");
    entry.SetString(F_AR_FILE, relative);
    // Stored at once and never undoable: the step is run here and deleted.
    QUndoOp* insert =
        written ? QUndoOp::NewInsert(&m_archiveDb, entries.GetId(), entry.GetId()) : nullptr;
    bool stored = insert && insert->Do();
    if (insert)
        m_doc.DiscardStep(insert);  // a failed insert still holds the entry and frees it
    if (!written)
        entry.Free();
    if (!stored)
    {
        DLog(wxT("AddToArchive: \"%s\" not archived - its file or entry was not written"),
             recipe.GetName());
        wxRemoveFile(full);
        return false;
    }
    GarbageCleanArchive();
    m_doc.UpdateAllViews(RT_ARCHIVE, -1, nullptr);
    return true;
}

wxString QVArchive::ArchiveFileName(time_t when, int draw)
{
    struct tm local = {};
    localtime_r(&when, &local);
    return wxString::Format(wxT("Ar-%d-%d-%d_%d-%d_%d.qvmx"), local.tm_mon, local.tm_mday,
                            local.tm_hour, local.tm_min, local.tm_sec, draw);
}

bool QVArchive::GetArchiveFileName(wxString& fullPath, wxString& relativePath)
{
    wxString folder = ArchiveFolder();
    if (folder.empty())
    {
        DLog(wxT("GetArchiveFileName: the archive folder %s cannot be made"),
             QOpts::GetArchiveDir());
        return false;
    }
    const time_t now = QNow();
    for (int draw = 0; draw < NAME_DRAWS; ++draw)
    {
        wxString name = ArchiveFileName(now, std::rand() % 49999);
        wxString full = folder + name;
        // Made here, empty, and only when no file has the name: the recipe's writer then
        // replaces it whole.
        int fd = open(full.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
        {
            close(fd);
            fullPath = full;
            relativePath = ARCHIVE_PREFIX + name;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    DLog(wxT("GetArchiveFileName: no new file could be made in %s"), folder);
    return false;
}

wxString QVArchive::ArchiveEntryPath(QData& entry)
{
    wxString name;
    if (!entry.GetString(F_AR_FILE).StartsWith(ARCHIVE_PREFIX, &name))
        return wxString();
    if (name.empty() || name == wxT(".") || name == wxT("..") ||
        name.find_first_of(wxT("/\\")) != wxString::npos)
        return wxString();
    return QOpts::GetArchiveDir() + name;
}

void QVArchive::GarbageCleanArchive()
{
    const int kept = QGetOpt()->GetInt(O_ARCHIVE_COUNT);
    QData entries(&m_archiveDb, m_archiveDb.GetTopTable(RT_ARCHIVE));
    if (kept < 1 || !entries.IsValid())
        return;
    const int count = entries.TGetSize();
    if (int64_t(count) <= int64_t(kept) * 115 / 100)
        return;
    // Oldest first; entries of one second in the order they were stored.
    wxArrayInt order;
    order.Add(F_AR_DATE);
    order.Add(F_PERMID);
    entries.TSort(order);
    wxArrayInt oldest;
    for (int i = 0; i < count - kept; ++i)
        oldest.Add(entries.TGetItem(i));
    QUndoOp* op = QUndoOp::NewBulkDelete(&m_archiveDb, entries.GetId(), oldest, 0, nullptr);
    DoArchiveDelete(op);
    delete op;  // never undoable
}

void QVArchive::DoArchiveDelete(QUndoOp* op)
{
    for (size_t t = 0; t < op->GetTxCount(); ++t)
    {
        DbTx* tx = op->GetTx(t);
        for (size_t i = 0; i < tx->GetCount(); ++i)
        {
            DbOp* step = tx->GetOp(i);
            QData entry(step->GetDb(), step->GetRecord());
            wxString path = entry.IsValid() ? ArchiveEntryPath(entry) : wxString();
            if (!path.empty() && wxFileName::FileExists(path))
                wxRemoveFile(path);
            step->Do();
        }
    }
}

int QVArchive::LoadArchiveRecipe(QDb* db, QData& entry)
{
    wxString path = ArchiveEntryPath(entry);
    int recipeId = 0;
    if (!path.empty() && wxFileName::FileExists(path))
    {
        QData table(db, OneRecipeTable(db));
        if (table.ReadOneItem(path, wxT("Recipe")))
        {
            // The first recipe is taken; anything else a damaged file held goes.
            for (int i = 0; i < table.TGetSize(); ++i)
            {
                QData item(db, table.TGetItem(i));
                if (!recipeId && item.GetType() == RT_RECIPE)
                    recipeId = item.GetId();
                else
                    item.Free();
            }
        }
        table.Free();
    }
    if (!recipeId)
    {
        TellUnreadable();
        return 0;
    }
    QData recipe(db, recipeId);
    recipe.SetParentFolderId(0);
    recipe.SetInt(F_CLOUDID, 0);
    return recipeId;
}

void QVArchive::LaunchArchiveTab(VView* view, int entryId)
{
    QData entry(&m_archiveDb, entryId);
    QV_ASSERT(entry.IsValid() && entry.GetType() == RT_ARCHIVE, wxT("QVDocument"));
    if (!entry.IsValid() || entry.GetType() != RT_ARCHIVE)
        return;
    if (int recipe = LoadArchiveRecipe(m_doc.GetDb(), entry))
        m_doc.LaunchPreview(m_doc.GetDb(), M_ARCHIVE_PREVIEW, recipe, 0, /*singleView=*/false);
}

bool QVArchive::DoRecoverRecipeArchive(VView* view)
{
    if (!view)
        return false;
    QData recipes(m_doc.GetDb(), m_doc.GetDb()->GetTopTable(RT_RECIPE));
    if (!recipes.IsValid())
        return false;
    if (view->GetId() == RT_ARCHIVE)
    {
        VListCtrl* list = view->GetList();
        if (!list || list->GetNSelected() < 1)
            return false;
        wxArrayInt selected, loaded;
        list->GetSelectedItems(selected);
        for (int id : selected)
        {
            QData entry(&m_archiveDb, id);
            int recipe = entry.IsValid() ? LoadArchiveRecipe(m_doc.GetDb(), entry) : 0;
            if (!recipe)
            {
                for (int done : loaded)
                    QData(m_doc.GetDb(), done).Free();
                return false;
            }
            loaded.Add(recipe);
        }
        m_doc.Do(QUndoOp::NewBulkInsert(m_doc.GetDb(), recipes.GetId(), loaded));
    }
    else
    {
        QData shown(view->GetDb(), view->GetDataId());
        QV_ASSERT(shown.IsValid() && shown.GetType() == RT_RECIPE, wxT("QVDocument"));
        if (!shown.IsValid() || shown.GetType() != RT_RECIPE)
            return false;
        m_doc.Do(QUndoOp::NewInsert(m_doc.GetDb(), recipes.GetId(), shown.Clone(m_doc.GetDb())));
    }
    m_doc.UpdateAllViews(-1, -1, nullptr);
    VHtmlMessageBox(QGetRes()->GetString(S_ARCHIVE_RESTORED), wxT("QuillVane"), wxOK, nullptr,
                    VTextCellSize(60, 18));
    return true;
}

bool QVArchive::DoRecoverCopy(VView* view)
{
    QData shown = view ? QData(view->GetDb(), view->GetDataId()) : QData();
    QV_ASSERT(shown.IsValid() && shown.GetType() == RT_RECIPE, wxT("QVDocument"));
    if (!shown.IsValid() || shown.GetType() != RT_RECIPE)
        return false;
    wxArrayInt items, folders;
    items.Add(shown.GetId());
    QVClipboard(m_doc).CopyToClipboard(view->GetDb(), view, items, RT_RECIPE, folders);
    return true;
}

bool QVArchive::FreePreviewBeforeClose(VView* view, int)
{
    QData shown(view->GetDb(), view->GetDataId());
    QV_ASSERT(shown.IsValid() && shown.GetType() == RT_RECIPE, wxT("QVDocument"));
    if (shown.IsValid() && shown.GetType() == RT_RECIPE)
        shown.Free();
    return true;
}
