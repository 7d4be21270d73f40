// The view object: refreshing a view by kind after a change, selecting the records a change
// touched, titles of the title bar and the notebook tab, the list/preview splitter and the
// close callbacks.
#include "VView.h"

#include "VBusySpinner.h"
#include "QData.h"
#include "DbOp.h"
#include "DbTx.h"
#include "QDb.h"
#include "QDocument.h"
#include "QUndoOp.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VPanelCalendar.h"
#include "VPanelPreview.h"

#include <wx/splitter.h>

// Carries each change of the document to the windows one view is made of. The document calls
// through the functions that InstallDocumentFuncs registers; Update drops calls meant for other
// views, then branches on the view's type, and for a list goes on to the rows, the selection and
// the preview in that order. The windows are set from outside and may be missing, so the methods
// test for them first. UpdateSplitter and OnFirstInit share the pending sash and split mode, and
// UpdateSplitter has to run first.
VView::VView(QDocument* document, QDb* db, int viewId, int type, int reserved)
    : m_document(document), m_db(db), m_type(type), m_reserved(reserved), m_viewId(viewId)
{
}

// The lambdas use the view pointer unchecked, so callers pass a live view; after `destroy` that
// pointer is dead.
void VView::InstallDocumentFuncs()
{
    QViewFuncs& funcs = QDocument::ViewFuncs();
    funcs.update.Set([](VView* view, int viewId, int dataId, QUndoOp* step)
                     { view->Update(viewId, dataId, step); });
    funcs.getId.Set([](VView* view) { return view->GetId(); });
    funcs.getDataId.Set([](VView* view) { return view->GetDataId(); });
    funcs.isBackupTab.Set([](VView* view) { return view->IsBackupTab(); });
    funcs.getMainWindow.Set([](VView* view) { return view->GetMainWindow(); });
    funcs.showActivity.Set([](VView* view, bool busy) { view->ShowActivity(busy); });
    funcs.destroy.Set([](VView* view) { delete view; });
}

void VView::ShowActivity(bool busy)
{
    VBusySpinner* indicator = m_activityIndicator;
    if (!indicator)
        return;
    // Comparing with the shown state makes repeated calls harmless: a second busy call neither
    // restarts the spinner nor repaints.
    bool shown = indicator->IsShown();
    if (busy && !shown)
    {
        indicator->Show();
        indicator->Start();
    }
    else if (!busy && shown)
    {
        indicator->Stop();
        indicator->Hide();
    }
    // Painted at once, without running the event loop: the document calls this in a loop over
    // its views, and an event run here (a queued close) could delete a view the loop still holds.
    if (busy != shown && indicator->GetParent())
    {
        wxWindow* parent = indicator->GetParent();
        parent->Layout();
        // Refresh only marks the area as dirty; Update is what paints it before returning.
        parent->Refresh();
        parent->Update();
    }
}

void VView::Update(int viewId, int dataId, QUndoOp* step)
{
    // Both filters must pass: for view 3 showing data 12, (0, 12) refreshes, while (3, 7) returns
    // here.
    if ((viewId > 0 && viewId != m_viewId) || (dataId >= 1 && dataId != m_dataId))
        return;
    switch (m_type)
    {
    case TYPE_DIALOG:
        if (m_dialog)
            m_dialog->RefreshCalc(0);
        break;
    case TYPE_LIST:
        if (!m_list)
            break;
        // The preview comes last because it reads the selection that the two calls before it
        // settle.
        RefreshList();
        UpdateListSelections(step);
        ShowSelectionInPreview(/*force=*/true);
        if (m_searchDialog)
            m_searchDialog->RefreshCalc(0);
        break;
    case TYPE_LIST_EDIT:
        if (m_list)
        {
            RefreshList();
            UpdateListSelections(step);
        }
        if (m_dialog)
            m_dialog->RefreshCalc(0);
        break;
    case TYPE_CALENDAR:
        if (m_calendar && m_db)
            m_calendar->UpdatePane(*m_db);
        break;
    default:
        break;
    }
}

void VView::ShowSelectionInPreview(bool force)
{
    if (!m_preview || !m_list)
        return;
    // With no selected key, or one the database no longer holds, `record` stays invalid and the
    // preview gets null.
    const int key = m_list->GetFirstSelectedKey();
    QData record;
    if (key > 0 && m_db && m_db->IsValidKey(key))
        record.Attach(m_db, key);
    m_preview->SetPreview(record.IsValid() ? &record : nullptr, -1, force);
}

void VView::RefreshList()
{
    // No null test here: Update checks m_list before calling.
    m_list->UpdateListWithSelections();
}

void VView::UpdateListSelections(QUndoOp* step)
{
    if (!step || !m_list || step->GetTxCount() != 1)
        return;
    // Runs before the operations are looked at, so a single transaction that touches only other
    // tables still clears the selection.
    m_list->DeSelectAll();
    DbTx* tx = step->GetTx(0);
    for (size_t i = 0; i < tx->GetCount(); i++)
    {
        // A step that has run holds its own inverse: a done insert is now a delete.
        DbOp* op = tx->GetOp(i);
        if (op->GetTable() != m_list->GetSrcTableId())
            continue;
        // An edit names its record through GetTarget, a delete through GetRecord; other operation
        // types select nothing.
        if (op->GetType() == DBOP_EDIT)
            m_list->SelectKey(op->GetTarget(), /*exclusive=*/false);
        else if (op->GetType() == DBOP_DELETE)
            m_list->SelectKey(op->GetRecord(), /*exclusive=*/false);
    }
}

bool VView::IsCloudView() const
{
    // IsList is true for TYPE_LIST alone, so a TYPE_LIST_EDIT view answers false even with a list.
    return IsList() && m_list && m_db && m_db->IsCloudTable(m_list->GetSrcTableId());
}

int VView::GetListDataType() const
{
    if (!IsList() || !m_list || !m_db)
        return 0;
    QData table(m_db, m_list->GetSrcTableId());
    return table.IsValid() && table.IsTable() ? table.TGetType() : 0;
}

void VView::SetTitle(const wxString& title)
{
    // Kept even without a title bar, when GetTitle returns an empty string.
    m_title = title;
    if (m_titleBar && m_titleBar->HasTitle())
        m_titleBar->SetTitle(title);
}

wxString VView::GetTitle() const
{
    return m_titleBar && m_titleBar->HasTitle() ? m_titleBar->GetTitle() : wxString();
}

wxString VView::TabTitle(const wxString& title)
{
    // A title of 15 characters stays whole; one of 20 becomes its first 13 and three dots.
    return title.length() > size_t(TAB_TITLE_MAX) ? title.Left(TAB_TITLE_MAX - 2) + wxT("...")
                                                  : title;
}

void VView::SetTabTitle(wxString title)
{
    if (!m_notebook || !m_mainWindow)
        return;
    int page = m_notebook->GetPageIndex(m_mainWindow);
    if (page != wxNOT_FOUND)
        m_notebook->SetPageText(page, TabTitle(title));
}

void VView::UpdateFieldUnits(bool apply)
{
    if (IsDialog())
    {
        if (m_dialog)
            m_dialog->UpdateFieldUnits(apply);
        return;
    }
    // Zero ids pass Update's filter, and the null step leaves the list's selection alone.
    Update(0, 0, nullptr);
}

void VView::UpdateSplitter(int mode, int sash)
{
    // Stored before the guard, so the value is kept even when there is nothing to split yet.
    m_pendingSash = sash;
    if (!m_splitter || !m_mainSplitPanel || !m_preview)
        return;
    m_splitMode = SPLIT_NONE;
    // A splitter that is already split refuses another split, so the old one is undone before the
    // direction can change.
    if (m_splitter->IsSplit())
        m_splitter->Unsplit(m_preview);
    m_preview->Hide();
    if (mode == SPLIT_NONE)
        return;
    m_splitMode = mode;
    // Sash position 0 means the middle; OnFirstInit moves it to the pending position.
    if (mode == SPLIT_VERTICAL)
        m_splitter->SplitVertically(m_mainSplitPanel, m_preview, 0);
    else
        m_splitter->SplitHorizontally(m_mainSplitPanel, m_preview, 0);
    m_preview->Show();
}

void VView::OnFirstInit()
{
    if (!m_splitter || m_pendingSash <= 0 || m_splitMode <= 0)
        return;
    m_splitter->SetSashPosition(SashPixels(m_pendingSash, SashExtent()), /*redraw=*/true);
    // Cleared so that a later call does not move the sash back after the user has dragged it.
    m_pendingSash = 0;
}

int VView::SashPixels(int thousandths, int extent)
{
    // Adding 500 rounds to the nearest: 333 of 640 pixels gives 213620 / 1000 = 213.
    return extent > 0 ? (thousandths * extent + 500) / 1000 : 0;
}

int VView::SashThousandths(int pixels, int extent)
{
    // Half the extent does the rounding: pixel 213 of 640 gives 213320 / 640 = 333, which
    // SashPixels turns back into 213.
    return extent > 0 ? (pixels * 1000 + extent / 2) / extent : 0;
}

int VView::SashExtent() const
{
    if (!m_splitter)
        return 0;
    const wxSize client = m_splitter->GetClientSize();
    return m_splitMode == SPLIT_HORIZONTAL ? client.GetHeight() : client.GetWidth();
}

bool VView::OnSavePreview()
{
    if (!m_preview)
        return false;
    m_preview->OnSave();
    // True means a preview was told to save, not that the save succeeded.
    return true;
}

bool VView::CanClose(int command)
{
    // A queued discard is not considered here, so this callback can still keep the view open.
    return m_canCloseFunc ? m_canCloseFunc(this, command) : true;
}

bool VView::SaveBeforeClose(int command)
{
    if (m_discardQueued)
    {
        DLog(wxT("VView::SaveBeforeClose: view %d closes without saving, as the brewer chose"),
             m_viewId);
        return true;
    }
    return m_saveBeforeCloseFunc ? m_saveBeforeCloseFunc(this, command) : true;
}
