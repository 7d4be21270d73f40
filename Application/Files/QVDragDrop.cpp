// Dragging recipes and folders of a recipe list onto a folder, as a copy or a move, and renaming
// a row in place. A drop is carried out when the drag loop has returned: a copy through the
// clipboard into the destination, and for a move a delete of the dragged records in the same
// undo step (so moved records get new ids, and moved cloud recipes new cloud ids).
#include "Files/QVDragDrop.h"

#include "Files/MyDropTarget.h"
#include "Files/QVClipboard.h"
#include "Files/QVItemCommands.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QResource.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "Shell/QVRecipeDrag.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VMessageBox.h"
#include "VModalLoops.h"

#include <wx/listctrl.h>

namespace
{
// The record of the first selected row of the frame's current list; invalid when none.
QData FirstSelectedOf(QVDocument& doc, QVFrame* frame, VView*& view)
{
    QData record;
    view = doc.GetCurView(frame);
    VListCtrl* list = view ? view->GetList() : nullptr;
    int key = list ? list->GetFirstSelectedKey() : 0;
    if (key != 0 && view->GetDb()->IsValidKey(key))
        record.Attach(view->GetDb(), key);
    return record;
}

// A drop of dragged folders into one of them (or into one below them) would go nowhere.
bool DropsIntoItself(const MyDropData& drop)
{
    if (drop.m_destDb != drop.m_srcDb || drop.m_destFolderTable != drop.m_srcFolderTable)
        return false;
    for (int id : drop.m_folders)
        if (drop.m_srcDb->IsValidKey(id) &&
            QData(drop.m_srcDb, id).GetFolderId() == drop.m_destFolder)
            return true;
    return false;
}
}  // namespace

QVDragDrop::QVDragDrop(QVDocument& document) : m_doc(document) {}

void QVDragDrop::OnBeginDrag(QVFrame* frame, wxListEvent& event)
{
    // 1-3. The selection of a recipe list becomes the drag record.
    VView* view = m_doc.GetCurView(frame);
    MyDropData& drop = g_DropData;
    if (!drop.Begin(m_doc, view))
        return;
    // 4. The toolkit's drag loop; the drop targets write the destination meanwhile.
    QVRecipeDragData data(/*withToken=*/true);
    wxDropSource source(data, frame ? static_cast<wxWindow*>(frame) : view->GetList());
    const int viewKey = m_doc.GetViewKey(view);
    drop.m_dragging = true;
    wxDragResult result;
    {
        VModalLoops::Scope loop;
        result = source.DoDragDrop(wxDrag_AllowMove);
    }
    drop.m_dragging = false;
    DLog(wxT("QVDragDrop::OnBeginDrag"));
    // 5-13. The drop, once the loop is over, from the list dragged from if it is still open.
    if ((view = m_doc.FindViewAgain(viewKey, L"QVDragDrop::OnBeginDrag")))
        CompleteDrop(view, int(result));
}

bool QVDragDrop::CompleteDrop(VView* view, int result)
{
    MyDropData& drop = g_DropData;
    // 5-7. Only a copy or a move to somewhere else.
    if ((result != wxDragCopy && result != wxDragMove) || !drop.HasDestination() || !drop.m_srcDb)
        return false;
    if (drop.m_destFolder == drop.m_srcFolder && drop.m_destTable == drop.m_srcTable)
        return false;
    if (DropsIntoItself(drop))
    {
        DLog(wxT("OnBeginDrag:: Can't drop folder onto itself: Canceling"));
        return false;
    }
    // 8. A large move asks first.
    bool move = result == wxDragMove;
    int count = int(drop.m_items.GetCount() + drop.m_folders.GetCount());
    int limit = QGetOpt()->GetInt(O_CONFIRM_COUNT);
    if (move && limit > 0 && count > limit)
    {
        // The question runs the event loop, in which the list dragged from may close: it is
        // asked for again, and a drop from a list closed meanwhile is not carried out.
        const int viewKey = m_doc.GetViewKey(view);
        wxString html = wxString::Format(QGetRes()->GetString(S_MOVE_ASK), count);
        wxString goOn = QGetRes()->GetString(S_MOVE_GO_ON),
                 cancel = QGetRes()->GetString(S_CANCEL_BUTTON);
        if (VHtmlCustomMessage(html, goOn.wc_str(), cancel.wc_str()) == wxCANCEL ||
            !(view = m_doc.FindViewAgain(viewKey, L"QVDragDrop::CompleteDrop")))
            return false;
    }
    // 9. A move gives the records new ids, and an editor left open on one could store nothing
    // more: the editors close first, as before a cut, and the move carries what the brewer kept.
    if (move && !CloseEditorsOfMove(view))
        return false;
    DLog(wxT("QVDragDrop::OnBeginDrag: Items dropped: src_folder = %d, dest_folder=%d ")
             wxT("src_table=%d dest_table=%d"),
         drop.m_srcFolder, drop.m_destFolder, drop.m_srcTable, drop.m_destTable);
    // 10-12. A copy through the clipboard, and for a move the dragged records go, sub-folders
    // before their parents.
    QVClipboard(m_doc).CopyToClipboard(drop.m_srcDb, view, drop.m_items, RT_RECIPE, drop.m_folders);
    QUndoOp* op = new QUndoOp;
    QData destTable(drop.m_destDb, drop.m_destTable);
    QVClipboard(m_doc).SetupPasteFromClipboard(op, drop.m_destDb, destTable, RT_RECIPE,
                                               drop.m_destFolder, drop.m_destFolderTable,
                                               move ? S_DRAG_MOVE : M_COPY);
    if (move)
    {
        wxArrayInt folders;
        for (size_t i = drop.m_folders.GetCount(); i-- > 0;)
            folders.Add(drop.m_folders[i]);
        QVItemCommands(m_doc).SetupDelete(op, drop.m_srcDb, drop.m_items, folders, drop.m_srcTable,
                                          drop.m_srcFolderTable, 0);
    }
    // 13.
    bool done = m_doc.Do(op);
    m_doc.UpdateAllViews(-1, -1, nullptr);
    return done;
}

bool QVDragDrop::CloseEditorsOfMove(VView*& view)
{
    MyDropData& drop = g_DropData;
    const int viewKey = m_doc.GetViewKey(view);
    if (!m_doc.CloseRecipeEditorsOf(drop.m_srcDb, drop.m_items) ||
        !(view = m_doc.FindViewAgain(viewKey, L"QVDragDrop::CloseEditorsOfMove")))
        return false;
    QVItemCommands::KeepItemsOf(drop.m_srcDb, drop.m_srcTable, drop.m_items);
    QVItemCommands::KeepItemsOf(drop.m_srcDb, drop.m_srcFolderTable, drop.m_folders);
    return QData(drop.m_destDb, drop.m_destTable).IsTable() &&
           (!drop.m_items.IsEmpty() || !drop.m_folders.IsEmpty());
}

void QVDragDrop::OnListBeginLabelEdit(QVFrame* frame, wxListEvent& event)
{
    wxWindow* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (window && !window->IsEnabled())
    {
        event.Veto();
        return;
    }
    VView* view = nullptr;
    QData record = FirstSelectedOf(m_doc, frame, view);
    if (record.IsValid() && record.IsPreloaded())
        event.Veto();
}

void QVDragDrop::OnListEndLabelEdit(QVFrame* frame, wxListEvent& event)
{
    VView* view = nullptr;
    QData record = FirstSelectedOf(m_doc, frame, view);
    if (!record.IsValid() || record.IsPreloaded())
        return;
    wxString label = event.GetLabel();
    if (label == record.GetName())
        return;
    QDb* db = view->GetDb();
    QData clone(db, record.Clone(db));
    clone.SetName(label);
    int table =
        record.IsFolder() ? view->GetList()->GetFolderTableId() : view->GetList()->GetSrcTableId();
    m_doc.Do(QUndoOp::NewEdit(db, table, record.GetId(), clone.GetId()));
}
