// The document's item commands on the rows of a list view: adding a record (or an edited copy of
// one), opening, renaming, deleting and selecting. Each stored change is one undo step run by
// QVDocument::Do; the commands refresh the views they need themselves.
#include "Files/QVItemCommands.h"

#include "DbTx.h"
#include "Files/QVArchive.h"
#include "Files/QVFolderCommands.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "VCurl.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VMessageBox.h"
#include "VSeams.h"

#include <unordered_set>

namespace
{
// Commands that add a record, with the record type they add.
const int ADD_TYPES[][2] = {{M_NEW_NOTE, RT_NOTES},
                            {M_NEW_HOP, RT_HOPS},
                            {M_NEW_GRAIN, RT_GRAIN},
                            {M_NEW_MISC, RT_MISC},
                            {M_NEW_WATER, RT_WATER},
                            {M_NEW_YEAST, RT_YEAST},
                            {M_NEW_STYLE, RT_STYLE},
                            {M_NEW_EQUIPMENT, RT_EQUIPMENT},
                            {M_NEW_MASH, RT_MASH},
                            {M_NEW_RECIPE, RT_RECIPE},
                            {M_SHOP_ADD_ITEM, RT_SHOPPING},
                            {M_NEW_FOLDER, RT_FOLDER},
                            {M_NEW_CARBONATION, RT_CARBONATION},
                            {M_NEW_AGE, RT_AGE}};

wxString ShortMenuName(int id)
{
    wxString name;
    QGetRes()->GetShortMenuName(id, name);
    return name;
}

// Why a cloud item was not brought up to date, told once. Its check fails while the brewer is
// logged out only when its login did not go through, and that login has said why itself (or the
// brewer cancelled it); a brewer who cancelled the wait for the service knows why nothing opens.
void TellNotUpToDate(const VCurl& client)
{
    if (!client.IsLoggedIn())
        DLog(wxT("QVItemCommands::DoEditItem: not opened, the login did not go through"));
    else if (client.WasCancelled())
        DLog(wxT("QVItemCommands::DoEditItem: not opened, the wait was cancelled"));
    else
        VHtmlMessageBox(QGetRes()->GetString(S_SYNC_FAILED), wxT("QuillVane"), wxOK, nullptr,
                        VTextCellSize(60, 18));
}

// The record of the first selected row of the view's list; invalid when there is none.
QData FirstSelected(VView* view)
{
    QData record;
    VListCtrl* list = view ? view->GetList() : nullptr;
    int key = list ? list->GetFirstSelectedKey() : 0;
    if (key >= 1 && view->GetDb()->IsValidKey(key))
        record.Attach(view->GetDb(), key);
    return record;
}

// What an edit acts on, named so that it can be asked for again after an event loop.
struct EditTarget
{
    QVDocument& doc;
    int viewKey;  // 0 when no view asked
    QDb* db;
    int itemId, itemType, tableId;

    // Attaches `item` and `table` anew and finds the view again. False (logged) when the view
    // that asked has closed or the item is no longer a record of its type.
    bool Refind(VView*& view, QData& item, QData& table) const
    {
        view = viewKey ? doc.FindViewByKey(viewKey) : view;
        item.Attach(db, itemId);
        table.Attach(db, tableId);
        const bool there = (!viewKey || view) && item.GetType() == itemType && table.IsValid();
        if (!there)
            DLog(wxT("QVItemCommands::DoEditItem: the list or item %d went while it waited"),
                 itemId);
        return there;
    }
};

// The table a record of the view's list belongs to: the folder table for a folder.
int TableOfRow(VView* view, QData& record)
{
    VListCtrl* list = view->GetList();
    return record.IsFolder() ? list->GetFolderTableId() : list->GetSrcTableId();
}

// Asks before a delete or a cut of archive entries or of `count` records, when the options call
// for it; true to go on.
bool ConfirmDelete(bool archive, int count, bool isDelete)
{
    wxString html;
    if (archive)
        html = QGetRes()->GetString(S_ARCHIVE_DELETE_ASK);
    else
    {
        QOpts* opts = QGetOpt();
        int limit = opts->GetInt(O_CONFIRM_COUNT);
        if (opts->GetInt(O_ALWAYS_CONFIRM_DELETE) == 0 && !(limit >= 1 && count > limit))
            return true;
        html = wxString::Format(QGetRes()->GetString(isDelete ? S_DELETE_ASK : S_CUT_ASK), count);
    }
    wxString goOn = QGetRes()->GetString(S_DELETE_GO_ON),
             cancel = QGetRes()->GetString(S_CANCEL_BUTTON);
    return VHtmlCustomMessage(html, goOn.wc_str(), cancel.wc_str()) != wxCANCEL;
}
}  // namespace

QVItemCommands::QVItemCommands(QVDocument& document) : m_doc(document) {}

int QVItemCommands::GetAddType(int command)
{
    for (const auto& row : ADD_TYPES)
        if (row[0] == command)
            return row[1];
    return 0;
}

bool QVItemCommands::DoAdd(wxEvent& event, VView* view, int mods, int copyFrom)
{
    // 1. The record type.
    QData source;
    if (copyFrom > 0 && view && view->GetDb()->IsValidKey(copyFrom))
        source.Attach(view->GetDb(), copyFrom);
    int type = copyFrom > 0 ? source.GetType() : GetAddType(event.GetId());
    if (type < 1)
        return false;
    // 2. The view's own list when it shows this type (a cloud list its local type), else the
    // main database's table of the type.
    VListCtrl* list = view ? view->GetList() : nullptr;
    bool intoList =
        list && (type == view->GetId() || type == QVDocument::CloudBaseType(view->GetId()));
    QDb* db = intoList ? view->GetDb() : m_doc.GetDb();
    int table = intoList ? list->GetSrcTableId() : m_doc.GetDb()->GetTopTable(type);
    if (!table || !db->HasSchema(type))
        return false;
    // 3. The new record: a copy of the user's own, or the type's defaults.
    QData record(db, db->New(type));
    if (source.IsValid())
    {
        record.Copy(source);
        if (record.HasField(F_CLOUD_STATE))
            record.SetInt(F_CLOUD_STATE, 0);
        record.SetInt(F_CLOUDID, 0);
    }
    else if (int defaults = db->GetSchema(type)->GetDefObject())
    {
        record.Copy(defaults);
        if (record.HasField(F_R_DATE))
            record.SetDateTime(F_R_DATE, long(QNow()));
    }
    // 4. A recipe opens in the editor, which stores it when saved and frees it when cancelled.
    if (event.GetId() == M_NEW_RECIPE || type == RT_RECIPE)
    {
        record.SetParentFolderId(view ? view->GetCurFolder() : 0);
        m_doc.LaunchRecipe(M_NEW_RECIPE, record.GetId(), mods == 2, table);
        return true;
    }
    // 5. Anything else in a modal form. The form, and the wait of a cloud item's storing, run
    // the event loop, in which the list may close: a record for a list closed meanwhile is not
    // kept, and the list is asked for again before it shows the new row.
    const int viewKey = m_doc.GetViewKey(view);
    if (!record.DoModalEdit(m_doc.GetQVFrame(), type, ShortMenuName(type), nullptr, false) ||
        (intoList && !m_doc.FindViewAgain(viewKey, L"QVItemCommands::DoAdd")))
    {
        record.Free();
        return false;
    }
    QUndoOp* op = QUndoOp::NewInsert(db, table, record.GetId());
    if (!m_doc.Do(op))
        return false;
    if (intoList && (view = m_doc.FindViewAgain(viewKey, L"QVItemCommands::DoAdd")))
    {
        view->GetList()->UpdateListWithSelections();
        view->UpdateListSelections(op);
    }
    m_doc.UpdateAllViews(-1, -1, nullptr);
    return true;
}

bool QVItemCommands::DoCustomCopyEdit(VView* view, int recordId)
{
    wxCommandEvent none(wxEVT_NULL, 0);
    return DoAdd(none, view, 0, recordId);
}

bool QVItemCommands::DoEdit(VView* view, int mods)
{
    if (!view || !view->GetList())
        return false;
    QData record = FirstSelected(view);
    if (!record.IsValid())
        return true;
    if (record.GetType() == RT_FOLDER)
        return m_doc.NavFolder(view, record.GetFolderId(), -1);
    if (record.GetType() == RT_ARCHIVE)
    {
        QVArchive(m_doc).LaunchArchiveTab(view, record.GetId());
        return true;
    }
    QData table(view->GetDb(), view->GetList()->GetSrcTableId());
    return m_doc.EditItem(view, record, table, mods);
}

bool QVItemCommands::DoEditItem(VView* view, QData& item, QData& table, int mods)
{
    // The login dialog, the boxes, the up-to-date check's wait and the form below all run the
    // event loop, in which the list may close (a close queued before) and the item go (a reply
    // completed meanwhile): after each the edit asks for them again, and ends when one is gone.
    const EditTarget target{m_doc,        m_doc.GetViewKey(view), item.GetDb(),
                            item.GetId(), item.GetType(),         table.GetId()};
    // 1. A hit of the cloud search.
    if (view && view->GetId() == RT_CLOUD_SEARCH)
    {
        if (!m_doc.GetCurl()->IsLoggedIn() && !m_doc.StartLogin())
            return false;
        if (!target.Refind(view, item, table))
            return false;
        const int copy = m_doc.GetCloudSearchRecipe(table, item);
        if (copy && target.Refind(view, item, table))
            m_doc.LaunchPreview(view->GetDb(), M_CLOUD_HIT_PREVIEW, copy, 0, mods == 2);
        return copy != 0;
    }
    wxWindow* window = view && view->GetMainWindow() ? view->GetMainWindow() : m_doc.GetQVFrame();
    // 2. A preloaded item is shown, and may be copied into the same list.
    if (item.IsPreloaded())
    {
        wxString note = QGetRes()->GetString(S_PRELOADED_NOTE);
        wxString copy = QGetRes()->GetString(S_MAKE_COPY);
        if (item.ShowHTMLView(window, ShortMenuName(item.GetType()), note.wc_str(), copy.wc_str(),
                              0) == wxOK &&
            target.Refind(view, item, table))
            DoCustomCopyEdit(view, item.GetId());
        return true;
    }
    // 3. A cloud item is brought up to date first.
    if (item.IsCloud() && !m_doc.CheckSync(table, item, 1))
    {
        TellNotUpToDate(*m_doc.GetCurl());
        return false;
    }
    if (!target.Refind(view, item, table))
        return false;
    // 4. A recipe opens in the editor.
    if (item.GetType() == RT_RECIPE)
    {
        m_doc.LaunchRecipe(M_RECIPE_EDITOR, item.GetId(), mods == 2, table.GetId());
        return true;
    }
    // 5. Anything else: a copy in a modal form, swapped in by an edit step on OK.
    QDb* db = item.GetDb();
    QData clone(db, item.Clone(db));
    const bool ok =
        clone.DoModalEdit(window, item.GetType(), ShortMenuName(item.GetType()), nullptr, false);
    if (!ok || !target.Refind(view, item, table))
    {
        clone.Free();
        return false;
    }
    m_doc.Do(QUndoOp::NewEdit(db, table.GetId(), item.GetId(), clone.GetId()));
    m_doc.UpdateAllViews(-1, -1, nullptr);
    return true;
}

bool QVItemCommands::DoRename(VView* view, int mods)
{
    if (!view || !view->GetList())
        return false;
    QData record = FirstSelected(view);
    if (!record.IsValid() || record.IsPreloaded())
        return true;
    VAskRequest ask;
    ask.kind = VAskKind::Text;
    ask.title = QGetRes()->GetString(S_PROGRAM_CAPTION);
    ask.prompt = QGetRes()->GetString(S_NAME_PROMPT);
    ask.initial = record.GetName();
    // The box runs the event loop, in which the list may close and the record go (a sync's reply
    // completed meanwhile): both are asked for again, and the rename ends when one has gone.
    const wchar_t* const caller = L"QVItemCommands::DoRename";
    const int viewKey = m_doc.GetViewKey(view), recordId = record.GetId(), type = record.GetType();
    wxString name;
    if (!VAsk(ask, name) || !(view = m_doc.FindViewAgain(viewKey, caller)) ||
        !QVDocument::FindRecordAgain(record, view->GetDb(), recordId, type, caller) ||
        name.empty() || name == record.GetName())
        return true;
    QDb* db = view->GetDb();
    QData clone(db, record.Clone(db));
    clone.SetName(name);
    m_doc.Do(QUndoOp::NewEdit(db, TableOfRow(view, record), record.GetId(), clone.GetId()));
    return true;
}

bool QVItemCommands::DoDelete(VView* view, int mods, bool isDelete)
{
    VListCtrl* list = view ? view->GetList() : nullptr;
    if (!list || list->GetNSelected() < 1)
        return false;
    wxArrayInt items, folders;
    if (AskBeforeDelete(view, isDelete, /*foldersAfterChildren=*/true, items, folders))
        DeleteFromList(view, items, folders);
    return true;
}

bool QVItemCommands::AskBeforeDelete(VView*& view, bool isDelete, bool foldersAfterChildren,
                                     wxArrayInt& items, wxArrayInt& folders)
{
    // 1. Everything below the selected folders too.
    const int count = GetSelectedItems(view, view->GetList(), items, folders, foldersAfterChildren);
    // Archive entries are records of the archive database, never cloud items: their ids mean
    // nothing to the cloud check, which looks in the main database.
    const bool archive = view->GetId() == RT_ARCHIVE;
    // 2. The delete's own questions come first: a brewer who cancels there has lost nothing,
    // not even the changes of an open editor. The boxes, and the wait of the cloud check, run the
    // event loop, in which the list may close (its tables freed with a file tab's): the list is
    // asked for again after each.
    const wchar_t* const caller = L"QVItemCommands::AskBeforeDelete";
    const int viewKey = m_doc.GetViewKey(view);
    if (count == 0 || (!archive && !m_doc.CloudDeleteCheck(items)) ||
        !ConfirmDelete(archive, count, isDelete) || !(view = m_doc.FindViewAgain(viewKey, caller)))
        return false;
    // 3. An editor left open on a record that goes could store nothing more: the editors of the
    // records close, each with its own question, only once the brewer has said go on.
    if (!m_doc.CloseRecipeEditorsOf(view->GetDb(), items) ||
        !(view = m_doc.FindViewAgain(viewKey, caller)))
        return false;
    // 4. What the questions left of the records.
    VListCtrl* list = view->GetList();
    KeepItemsOf(view->GetDb(), list->GetSrcTableId(), items);
    KeepItemsOf(view->GetDb(), list->GetFolderTableId(), folders);
    return !items.IsEmpty() || !folders.IsEmpty();
}

void QVItemCommands::DeleteFromList(VView* view, wxArrayInt& items, wxArrayInt& folders)
{
    // One step; archive entries and their files go at once, not undoably.
    VListCtrl* list = view->GetList();
    QUndoOp* op = new QUndoOp;
    SetupDelete(op, view->GetDb(), items, folders, list->GetSrcTableId(), list->GetFolderTableId(),
                M_DELETE);
    // A cloud item's delete may wait for the service, in which the list may close.
    const int viewKey = m_doc.GetViewKey(view);
    if (view->GetId() == RT_ARCHIVE)
    {
        QVArchive(m_doc).DoArchiveDelete(op);
        m_doc.DiscardStep(op);
    }
    else
        m_doc.Do(op);
    if (!(view = m_doc.FindViewAgain(viewKey, L"QVItemCommands::DeleteFromList")))
        return;
    view->GetList()->UpdateListWithSelections();
    // The rows are gone without a selection event: the preview would keep the deleted record.
    m_doc.ShowListSelection(view);
}

void QVItemCommands::KeepItemsOf(QDb* db, int tableId, wxArrayInt& ids)
{
    QData table(db, tableId);
    for (size_t i = ids.GetCount(); i-- > 0;)
        if (!table.IsTable() || table.TIdToIndex(ids[i]) < 0)
            ids.RemoveAt(i);
}

bool QVItemCommands::SetupDelete(QUndoOp* op, QDb* db, wxArrayInt& items, wxArrayInt& folders,
                                 int itemTable, int folderTable, int archiveKind)
{
    if (!items.IsEmpty())
    {
        op->Add(DbTx::NewBulkDelete(db, op, itemTable, items));
        if (archiveKind != 0)
            op->SetArchiveOp(archiveKind, RT_RECIPE);
    }
    if (!folders.IsEmpty())
        op->Add(DbTx::NewBulkDelete(db, op, folderTable, folders));
    return true;
}

bool QVItemCommands::DoSelectAll(VView* view)
{
    VListCtrl* list = view ? view->GetList() : nullptr;
    if (!list)
        return false;
    list->SelectAll();
    return true;
}

int QVItemCommands::GetSelectedItems(VView* view, VListCtrl* list, wxArrayInt& items,
                                     wxArrayInt& folders, bool foldersAfterChildren)
{
    // 1. The selected rows, in row order.
    folders.Clear();
    list->GetSelectedItems(items);
    // 2. From the last to the first, a folder is replaced by itself and everything below it; a
    // folder met twice (a damaged chain that loops) is walked once.
    QDb* db = view->GetDb();
    QData itemTable(db, list->GetSrcTableId());
    QData folderTable(db, list->GetFolderTableId());
    std::unordered_set<int> seen;
    for (size_t i = items.GetCount(); i-- > 0;)
    {
        QData folder(db, items[i]);
        if (!folder.IsValid() || !folder.IsFolder())
            continue;
        items.RemoveAt(i);
        if (!seen.insert(folder.GetId()).second)
            continue;
        if (!foldersAfterChildren)
            folders.Add(folder.GetId());
        QVFolderCommands(m_doc).GetChildrenOf(view, itemTable, folderTable, folder, items, folders,
                                              foldersAfterChildren);
        if (foldersAfterChildren)
            folders.Add(folder.GetId());
    }
    return int(items.GetCount() + folders.GetCount());
}
