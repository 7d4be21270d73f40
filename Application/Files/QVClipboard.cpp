// The document's clipboard: copy, cut and paste of records and folders between the lists of one
// item type. The clipboard is a pair of tables of clones in the main database (records, and
// folders with their structure), never the desktop's clipboard; a paste inserts fresh clones of
// them into the current folder of a list as one undo step.
#include "Files/QVClipboard.h"

#include "DbTx.h"
#include "Files/QVArchive.h"
#include "Files/QVItemCommands.h"
#include "QData.h"
#include "QDb.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "VGlobals.h"
#include "VListCtrl.h"

namespace
{
// The new key at the position of the first old key equal to `key`; `key` when none is.
int MatchingKey(const wxArrayInt& oldKeys, const wxArrayInt& newKeys, int key)
{
    int at = oldKeys.Index(key);
    return at == wxNOT_FOUND ? key : newKeys[size_t(at)];
}

// A clone of `source` in `db` whose record id is not `avoid`. A folder inserted by a step is
// named by its record id until it is stored, and the step then renames every later parent equal
// to that id: a new folder whose id happened to equal the destination folder's key would take
// the pasted records of the top level into itself.
int CloneAvoiding(QData& source, QDb* db, int avoid)
{
    int clone = source.Clone(db);
    if (clone != avoid)
        return clone;
    int other = source.Clone(db);
    QData(db, clone).Free();
    return other;
}
}  // namespace

QVClipboard::QVClipboard(QVDocument& document) : m_doc(document) {}

bool QVClipboard::DoCopy(VView* view, int mods)
{
    VListCtrl* list = view ? view->GetList() : nullptr;
    if (!list || list->GetNSelected() < 1)
        return false;
    wxArrayInt items, folders;
    QVItemCommands(m_doc).GetSelectedItems(view, list, items, folders,
                                           /*foldersAfterChildren=*/false);
    return CopyRecords(view, items, folders);
}

bool QVClipboard::CopyRecords(VView* view, wxArrayInt& items, wxArrayInt& folders)
{
    int itemType = view->GetListDataType();
    if (itemType != RT_ARCHIVE)
    {
        CopyToClipboard(view->GetDb(), view, items, itemType, folders);
        return true;
    }
    // Archive entries: their recipes, read into the main database for the copy only.
    wxArrayInt recipes;
    for (int entryId : items)
    {
        QData entry(view->GetDb(), entryId);
        int recipe = QVArchive(m_doc).LoadArchiveRecipe(m_doc.GetDb(), entry);
        if (!recipe)
            break;
        recipes.Add(recipe);
    }
    bool copied = recipes.size() == items.size();
    if (copied)
        CopyToClipboard(m_doc.GetDb(), view, recipes, RT_RECIPE, folders);
    for (int recipe : recipes)
        QData(m_doc.GetDb(), recipe).Free();
    return copied;
}

bool QVClipboard::DoCut(VView* view, int mods)
{
    VListCtrl* list = view ? view->GetList() : nullptr;
    if (!list || list->GetNSelected() < 1)
        return false;
    // The cut asks what a delete asks before anything changes, and copies only once the brewer
    // has said go on and the open editors of the records have closed: the copy takes what the
    // brewer kept of their changes, and a cut cancelled at any question leaves the clipboard.
    QVItemCommands commands(m_doc);
    wxArrayInt items, folders;
    if (!commands.AskBeforeDelete(view, /*isDelete=*/false, /*foldersAfterChildren=*/false, items,
                                  folders))
        return true;
    if (!CopyRecords(view, items, folders))
        return false;
    // The same records go, sub-folders before their parents.
    wxArrayInt childrenFirst;
    for (size_t i = folders.GetCount(); i-- > 0;)
        childrenFirst.Add(folders[i]);
    commands.DeleteFromList(view, items, childrenFirst);
    return true;
}

bool QVClipboard::DoPaste(VView* view, int mods)
{
    VListCtrl* list = view ? view->GetList() : nullptr;
    if (!list)
        return false;
    int destFolder = view->GetCurFolder();
    DLog(wxT("DoPaste: destFolder=%d"), destFolder);
    int itemType = view->GetListDataType();
    if (itemType == 0)
        return false;
    QUndoOp* op = new QUndoOp;
    QData table(view->GetDb(), list->GetSrcTableId());
    if (!SetupPasteFromClipboard(op, view->GetDb(), table, itemType, destFolder,
                                 list->GetFolderTableId(), M_PASTE))
    {
        delete op;  // never run: nothing outstanding
        return false;
    }
    // Storing cloud items may wait for the service's ping, in which the list may close.
    const int viewKey = m_doc.GetViewKey(view);
    m_doc.Do(op);
    if ((view = m_doc.FindViewAgain(viewKey, L"QVClipboard::DoPaste")))
        view->GetList()->UpdateListWithSelections();
    return true;
}

void QVClipboard::CopyToClipboard(QDb* db, VView* view, wxArrayInt& items, int itemType,
                                  wxArrayInt& folders)
{
    // 1. The clipboard starts afresh, remembering the folder copied from.
    m_doc.EmptyClipboard();
    int sourceFolder = view ? view->GetCurFolder() : 0;
    DLog(wxT("CopyToClipboard: curFolder=%d"), sourceFolder);
    // 2. Folders, parents before children: clones whose parents become the clones' keys.
    wxArrayInt oldKeys, newKeys;
    int folderTable = 0;
    if (!folders.IsEmpty())
    {
        folderTable = db->NewTable(RT_FOLDER, itemType, L"clipboard", /*ownData=*/true, 32);
        QData clipFolders(db, folderTable);
        for (int id : folders)
        {
            if (!db->IsValidKey(id))
                continue;  // gone since it was selected
            QData folder(db, id);
            oldKeys.Add(folder.GetFolderId());
            QData clone(db, folder.Clone(db));
            if (clone.GetParentFolderId() == sourceFolder)
                clone.SetParentFolderId(0);
            clone.SetInt(F_CLOUDID, 0);
            clipFolders.BaseTAdd(clone.GetId());
            newKeys.Add(clone.GetFolderId());
        }
        for (int i = 0; i < clipFolders.TGetSize(); ++i)
        {
            QData clone(db, clipFolders.TGetItem(i));
            if (int parent = clone.GetParentFolderId(); parent != 0)
                clone.SetParentFolderId(MatchingKey(oldKeys, newKeys, parent));
        }
    }
    // 3. Records: a recipe follows its folder into the clipboard's structure.
    int itemTable = db->NewTable(M_COPY, itemType, L"clipboard", /*ownData=*/true, 32);
    QData clipItems(db, itemTable);
    for (int id : items)
    {
        if (!db->IsValidKey(id))
            continue;
        QData clone(db, QData(db, id).Clone(db));
        clone.SetInt(F_CLOUDID, 0);
        if (clone.GetType() == RT_RECIPE)
        {
            int parent = clone.GetParentFolderId();
            clone.SetParentFolderId(parent == sourceFolder ? 0
                                    : folderTable          ? MatchingKey(oldKeys, newKeys, parent)
                                                           : parent);
        }
        clipItems.BaseTAdd(clone.GetId());
    }
    // 4. What the clipboard holds now.
    m_doc.SetClipboard(itemTable, itemType, folderTable, sourceFolder);
}

bool QVClipboard::SetupPasteFromClipboard(QUndoOp* op, QDb* db, QData& table, int itemType,
                                          int destFolder, int folderTable, int archiveKind)
{
    if (itemType != m_doc.GetClipType())
        return false;
    // 2. Folders: parents before children, so each child finds its parent's new key.
    QDb* main = m_doc.GetDb();
    wxArrayInt oldKeys, newKeys, folderClones, recordClones;
    QData clipFolders(main, m_doc.GetClipFolders());
    for (int i = 0; m_doc.GetClipFolders() && i < clipFolders.TGetSize(); ++i)
    {
        QData folder(main, clipFolders.TGetItem(i));
        QData clone(db, CloneAvoiding(folder, db, destFolder));
        int parent = clone.GetParentFolderId();
        clone.SetParentFolderId(parent == 0 ? destFolder : MatchingKey(oldKeys, newKeys, parent));
        oldKeys.Add(folder.GetFolderId());
        newKeys.Add(clone.GetFolderId());
        folderClones.Add(clone.GetId());
    }
    // 3. Records.
    QData clipItems(main, m_doc.GetClipItems());
    for (int i = 0; m_doc.GetClipItems() && i < clipItems.TGetSize(); ++i)
    {
        QData clone(db, QData(main, clipItems.TGetItem(i)).Clone(db));
        int parent = clone.GetParentFolderId();
        if (clone.GetType() == RT_RECIPE && parent == 0)
            clone.SetParentFolderId(destFolder);
        else if (oldKeys.Index(parent) != wxNOT_FOUND)
            clone.SetParentFolderId(MatchingKey(oldKeys, newKeys, parent));
        recordClones.Add(clone.GetId());
    }
    // 4-5. Folders are stored first; as each is stored, the step renames the keys naming it.
    if (!folderClones.IsEmpty() && folderTable > 0)
        op->Add(
            DbTx::NewBulkInsert(db, op, folderTable, folderClones, &QVDocument::DbInsertCallback));
    else
        for (int id : folderClones)
            QData(db, id).Free();
    if (!recordClones.IsEmpty())
    {
        op->Add(DbTx::NewBulkInsert(db, op, table.GetId(), recordClones, nullptr));
        if (archiveKind != 0)
            op->SetArchiveOp(archiveKind, RT_RECIPE);
    }
    return true;
}
