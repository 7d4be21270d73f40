// What happens to a frame after it is built: the 250 ms timer, the first idle event, commands and
// update-UI events handed to the document behind re-entry guards, list and notebook events,
// dropped files, the preview sash, window geometry, and the orderly close of single-view frames
// and of the main window at exit.
#include "Shell/QVFrame.h"

#include "QData.h"
#include "QIconFiles.h"
#include "QOpts.h"
#include "QSqlDb.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "Shell/QVPageFocus.h"
#include "VCurl.h"
#include "VGlobals.h"
#include "VListColumns.h"
#include "VListCtrl.h"
#include "VModalLoops.h"
#include "VNotebook.h"
#include "VToolbar.h"
#include "VView.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/listctrl.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <memory>
#include <vector>

// clang-format off
wxBEGIN_EVENT_TABLE(QVFrame, VFrame)
    EVT_CLOSE(QVFrame::OnClose)
    EVT_SIZE(QVFrame::OnSize)
    EVT_IDLE(QVFrame::OnIdle)
    EVT_MOVE(QVFrame::OnMove)
    EVT_TIMER(QVFrame::ID_TIMER, QVFrame::OnTimer)
    EVT_DROP_FILES(QVFrame::OnDropFiles)
    EVT_SPLITTER_SASH_POS_CHANGING(wxID_ANY, QVFrame::OnSashDragging)
    EVT_SPLITTER_SASH_POS_CHANGED(wxID_ANY, QVFrame::OnSashPosition)
wxEND_EVENT_TABLE()
    // clang-format on

    void QVFrame::InitHandlers()
{
    Bind(wxEVT_MENU, &QVFrame::OnCommand, this);
    Bind(wxEVT_BUTTON, &QVFrame::OnCommand, this);
    Bind(wxEVT_UPDATE_UI, &QVFrame::OnUpdateUI, this);
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &QVFrame::OnEditClick, this, ID_LIST);
    Bind(wxEVT_LIST_ITEM_SELECTED, &QVFrame::OnListChanged, this, ID_LIST);
    Bind(wxEVT_LIST_ITEM_DESELECTED, &QVFrame::OnListChanged, this, ID_LIST);
    Bind(wxEVT_LIST_BEGIN_LABEL_EDIT, &QVFrame::OnListBeginLabelEdit, this, ID_LIST);
    Bind(wxEVT_LIST_END_LABEL_EDIT, &QVFrame::OnListEndLabelEdit, this, ID_LIST);
    Bind(wxEVT_LIST_BEGIN_DRAG, &QVFrame::OnBeginDrag, this, ID_LIST);
    Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &QVFrame::OnTabClosing, this, ID_NOTEBOOK);
    Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSED, &QVFrame::OnTabClosed, this, ID_NOTEBOOK);
    Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &QVFrame::OnTabChanged, this, ID_NOTEBOOK);
    Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGING, &QVFrame::OnTabChanging, this, ID_NOTEBOOK);
    Bind(wxEVT_CHILD_FOCUS, &QVFrame::OnChildFocus, this);
    if (m_mainSplitter)
        m_mainSplitter->Bind(wxEVT_SIZE, &QVFrame::OnMainSplitterSize, this);
    Bind(VEVT_LIST_DRAWN, &QVFrame::OnListDrawn, this);
}

namespace
{
// Closes wait while any event loop runs inside the main one (VModalLoops: a dialog, a box or
// question, a network wait, a menu, whatever opened it) and while a command is under way: run
// there, a close would take a view or a window from under the code that waits for the loop (and
// free a dialog its panel owns), or ask about a view a second time. Three kinds wait: a close
// queued for a view (the editor's close tools, a list's Close), which also waits while the exit
// asks its questions and while the window it was queued on asks its own close question; the exit;
// and a window's own close (its close button). Each names its window, so it runs just as well
// once they have ended; those the exit holds end with the program.
class QueuedCloseGate
{
public:
    static bool commandUnderWay;  // another command arriving meanwhile is not dispatched

    // True, with a copy of `close` kept, when the close queued for a view must wait: `frame` is
    // the window it was queued on.
    static bool HoldViewClose(QVFrame* frame, const wxCommandEvent& close)
    {
        if (!IsBusy() && !QVFrame::m_shutting_down && !frame->IsClosing())
            return false;
        DLog(wxT("QVFrame::OnCommand: the close queued for view %d waits for the questions "
                 "under way"),
             close.GetInt());
        HeldCloses().push_back({frame, std::unique_ptr<wxEvent>(close.Clone())});
        return true;
    }

    // True, with the close kept, when the exit (`exit`, its command) or the window's own close
    // (`exit` null) of `frame` must wait.
    static bool HoldFrameClose(QVFrame* frame, const wxCommandEvent* exit)
    {
        if (!IsBusy())
            return false;
        DLog(wxT("QVFrame: %s waits for the questions under way"),
             exit ? wxT("the exit") : wxT("the window's close"));
        HeldCloses().push_back({frame, std::unique_ptr<wxEvent>(exit ? exit->Clone() : nullptr)});
        return true;
    }

    // Queues the closes held again, each on its window if that is still there, once nothing
    // holds them: at the end of what held them, or on the frame's next idle turn. A close whose
    // window still asks its own close question stays held, untouched, until that question's end
    // releases it.
    static void Release()
    {
        if (IsBusy() || QVFrame::m_shutting_down)
            return;
        std::vector<Held> held;
        held.swap(HeldCloses());
        for (Held& close : held)
        {
            QVFrame* frame = close.frame;
            if (frame && frame->IsClosing())
                HeldCloses().push_back(std::move(close));
            else if (frame && close.event)
                frame->GetEventHandler()->QueueEvent(close.event.release());
            else if (frame)
                frame->CallAfter([frame] { frame->Close(/*force=*/false); });
        }
    }

private:
    struct Held
    {
        wxWeakRef<QVFrame> frame;
        std::unique_ptr<wxEvent> event;  // the command to queue again; null for a window's close
    };
    static bool IsBusy() { return VModalLoops::IsUnderWay() || commandUnderWay; }
    static std::vector<Held>& HeldCloses()
    {
        // Never destroyed: closes still held when the program ends go with it.
        static std::vector<Held>* held = new std::vector<Held>;
        return *held;
    }
};

bool QueuedCloseGate::commandUnderWay = false;
}  // namespace

// ---- Timer, idle and geometry -------------------------------------------------------------------

void QVFrame::OnTimer(wxTimerEvent& event)
{
    // A tick that arrives from the event loop of a box or progress dialog the last tick opened
    // waits for the next one.
    static bool ticking = false;
    if (m_closing || m_closeDecided || m_shutting_down || ticking)
        return;
    ticking = true;
    if (!IsSingleView())
    {
        // A reply's callback may show a box whose event loop closes and deletes this frame (a
        // quit typed meanwhile): nothing of it is touched after that.
        wxWeakRef<QVFrame> self(this);
        DoCurlEvent();
        if (!self || m_closing || m_closeDecided || m_shutting_down)
        {
            ticking = false;
            return;
        }
        OnIdleBackup();
    }
    ticking = false;
    wxWakeUpIdle();
}

void QVFrame::DoCurlEvent()
{
    if (m_document)
        m_document->CheckCurlQueue();
}

void QVFrame::OnIdle(wxIdleEvent& event)
{
    if (m_closing || m_closeDecided || m_shutting_down)
        return;
    // A close held while a loop ran inside this one (a key's chooser, a timer's box) runs once
    // that loop has ended.
    QueuedCloseGate::Release();
    if (!m_firstIdleDone)
    {
        m_firstIdleDone = true;
        DLog(wxT("QVFrame::OnIdle - first idle"));
        // Pictures are read when first shown: what the start has read tells how many it showed.
        DLog(wxT("QVFrame::OnIdle: %ld icon files and %ld glass pictures read"),
             QIconFiles::GetDecodedCount(), QVDocument::GetGlassFilesDecoded());
        OnFirstInit();
        // The status tool bar takes its place once the status bar has its real size.
        if (m_statusBar)
            m_statusBar->SendSizeEvent();
        if (m_statusToolbar)
            m_statusToolbar->SendSizeEvent();
    }
    // The selection text belongs to the page shown: whatever made another page current (a tab
    // clicked, a view raised or opened, a tab closed), the text of the page left goes.
    if (m_document && !IsSingleView() && GetCurView() != m_selectionShown)
        m_listChanged = true;
    if (m_listChanged && m_document)
    {
        m_selectionShown = GetCurView();
        m_document->OnListChanged(this);
        m_listChanged = false;
    }
    if (m_pageFocus)
        m_pageFocus->OnIdle();
    event.Skip();
}

void QVFrame::OnListDrawn(wxCommandEvent& event)
{
    event.Skip();
    if (m_listDrawn || IsSingleView())
        return;
    // The tree and the preview beside the list are drawn in the same pass; what waits for the
    // window's first drawing (the backup) starts on a later tick. The line logged marks the
    // moment for the start-up benchmark (on a first start, after the settings dialog).
    m_listDrawn = m_firstDrawn = true;
    DLog(wxT("QVFrame::OnListDrawn - the list is drawn"));
}

void QVFrame::OnFirstInit()
{
    if (IsSingleView())
    {
        Raise();
        SetFocus();
        return;
    }
    DLog(wxT("QVFrame::OnFirstInit: Dark mode=%d"), IsDarkMode() ? 1 : 0);
    // A page without a list has no drawing to wait for.
    VView* view = GetCurView();
    if (!view || !view->GetList())
        m_firstDrawn = true;
    // The splitter had no size of its own when it was split; now the window has its real size.
    if (m_mainSplitter && m_mainSplitter->IsSplit())
        m_mainSplitter->SetSashPosition(m_treeWidth);
    m_timer = new wxTimer(this, ID_TIMER);
    m_timer->Start(TIMER_MS);
}

namespace
{
const int HELD_SIZE_OPTIONS[] = {O_WINDOW_WIDTH, O_WINDOW_HEIGHT};

// An option's value changed in the store only; SaveMainWindowState writes it to the file.
void HoldOption(QOpts* opts, int id, int value)
{
    if (const int row = opts->FindOpt(id))
        QData(opts, row).SetString(QOpts::R_VALUE, QIntToString(value));
}
}  // namespace

bool QVFrame::HasNormalGeometry() const
{
    return !IsMaximized() && !IsFullScreen() && !IsIconized();
}

void QVFrame::OnSize(wxSizeEvent& event)
{
    // The size is held, not written: each write is a commit that waits for the disk (50-75 ms
    // while a restore writes 50 MB), and a drag or a new tab's layout sends many size events.
    // What is held is the inside of the window as it is when not maximised (PositionFrame); a
    // maximised window keeps the size it returns to.
    const wxSize size = GetClientSize();
    if (m_firstIdleDone && !IsSingleView() && HasNormalGeometry() && size.x > 60 && size.y > 60 &&
        QGetOpt())
    {
        HoldOption(QGetOpt(), O_WINDOW_WIDTH, size.x);
        HoldOption(QGetOpt(), O_WINDOW_HEIGHT, size.y);
    }
    event.Skip();
}

void QVFrame::OnMove(wxMoveEvent& event)
{
    if (m_firstIdleDone && HasNormalGeometry() && QGetOpt())
    {
        wxPoint pos = GetPosition();
        QGetOpt()->SetInt(O_WINDOW_LEFT, pos.x);
        QGetOpt()->SetInt(O_WINDOW_TOP, pos.y);
    }
    event.Skip();
}

void QVFrame::OnStatusSize(wxSizeEvent& event)
{
    wxRect field;
    if (m_statusBar && m_statusToolbar && m_statusBar->GetFieldRect(STATUS_TOOLBAR, field) &&
        field.height > 1)
        m_statusToolbar->SetSize(field);
    event.Skip();
}

void QVFrame::OnColorChanged(wxSysColourChangedEvent& event)
{
    DLog(wxT("QVFrame::OnSysColorChanged: System Color Changed Called"));
}

// ---- Commands -----------------------------------------------------------------------------------

void QVFrame::OnCommand(wxCommandEvent& event)
{
    if (m_closeDecided)
        return;
    int id = event.GetId();
    if (id == M_POLL_NETWORK)
    {
        DoCurlEvent();
        return;
    }
    if (id == M_EXIT || id == wxID_EXIT)
    {
        OnExit(event);
        return;
    }
    if (id == M_CLOSE_TAB_DEFERRED && QueuedCloseGate::HoldViewClose(this, event))
        return;
    // A command arriving from the event loop of a dialog that a command opened is not
    // dispatched a second time.
    if (QueuedCloseGate::commandUnderWay || !m_document)
    {
        event.Skip();
        return;
    }
    int modifiers = QVDocument::GetMouseMods();
    QueuedCloseGate::commandUnderWay = true;
    m_document->OnCommand(this, event, modifiers);
    QueuedCloseGate::commandUnderWay = false;
    QueuedCloseGate::Release();
}

void QVFrame::OnUpdateUI(wxUpdateUIEvent& event)
{
    static bool updating = false;
    if (m_closing || m_closeDecided || m_shutting_down)
        return;
    if (updating || !m_document)
    {
        event.Skip();
        return;
    }
    updating = true;
    m_document->OnUpdateUI(this, event);
    updating = false;
}

// ---- Lists, notebook and drops ------------------------------------------------------------------

void QVFrame::OnEditClick(wxListEvent& event)
{
    if (m_document)
        m_document->OnEditClick(this, event);
}

void QVFrame::OnListChanged(wxListEvent& event)
{
    m_listChanged = true;  // the work waits for the next idle event
}

void QVFrame::OnListBeginLabelEdit(wxListEvent& event)
{
    if (m_document)
        QVDocument::Hooks().onListBeginLabelEdit(*m_document, this, event);
}

void QVFrame::OnListEndLabelEdit(wxListEvent& event)
{
    if (m_document && !event.IsEditCancelled())
        QVDocument::Hooks().onListEndLabelEdit(*m_document, this, event);
}

void QVFrame::OnBeginDrag(wxListEvent& event)
{
    if (m_document)
        QVDocument::Hooks().onBeginDrag(*m_document, this, event);
}

void QVFrame::OnTabChanged(wxAuiNotebookEvent& event)
{
    GetCurView();
    if (m_document)
        m_document->OnPageChanged(this, event);
    event.Skip();
}

void QVFrame::OnTabChanging(wxAuiNotebookEvent& event)
{
    if (m_pageFocus)
        m_pageFocus->OnPageChanging();
    event.Skip();
}

void QVFrame::OnChildFocus(wxChildFocusEvent& event)
{
    if (m_pageFocus)
        m_pageFocus->OnChildFocus();
    event.Skip();
}

void QVFrame::OnActivatePage(VNotebook* notebook, wxWindow* page, int index, bool activated)
{
    if (!activated || !page)
        return;
    page->Refresh(/*eraseBackground=*/true);
    page->Update();
    // The keyboard acts where the brewer works in the page now in front: a list's list.
    QVFrame* frame = wxDynamicCast(wxGetTopLevelParent(notebook), QVFrame);
    if (!frame || !frame->m_pageFocus)
        return;
    VView* view = frame->m_document ? frame->m_document->FindView(page) : nullptr;
    frame->m_pageFocus->OnPageShown(page, view ? view->GetList() : nullptr);
}

void QVFrame::OnTabClosing(wxAuiNotebookEvent& event)
{
    wxWindow* page = m_notebook ? m_notebook->GetPage(size_t(event.GetSelection())) : nullptr;
    VView* view = m_document && page ? m_document->FindView(page) : nullptr;
    if (view)
    {
        if (!AskTabToClose(view))
            event.Veto();
        QueuedCloseGate::Release();
    }
    event.Skip();
}

bool QVFrame::AskTabToClose(VView* view)
{
    // The view's questions run the event loop, in which it may close otherwise: after each it is
    // asked for again. One gone meanwhile took its page along, so the notebook has none to close.
    const wchar_t* const caller = L"QVFrame::OnTabClosing";
    const int viewKey = m_document->GetViewKey(view);
    if (!view->CanClose(0) || !(view = m_document->FindViewAgain(viewKey, caller)))
        return false;
    m_document->DiscardIfChosen(view, 0);
    if (view->GetSaveOnClose() && !view->SaveBeforeClose(0))
        return false;
    if (!(view = m_document->FindViewAgain(viewKey, caller)))
        return false;
    ClosingPageIndex = m_notebook->GetPageIndex(view->GetMainWindow());
    m_document->DeleteClosedView(view);
    return true;
}

void QVFrame::OnTabClosed(wxAuiNotebookEvent& event)
{
    int closed = ClosingPageIndex;
    ClosingPageIndex = -1;
    if (closed != -1 && m_notebook && m_notebook->GetPageCount() > 0)
        m_notebook->SetSelection(size_t(closed > 0 ? closed - 1 : 0));
    event.Skip();
}

void QVFrame::OnDropFiles(wxDropFilesEvent& event)
{
    QVDocument* document = g_MainFrame ? g_MainFrame->GetDoc() : nullptr;
    for (int i = 0; document && i < event.GetNumberOfFiles(); ++i)
    {
        wxString path = event.GetFiles()[i];
        document->OpenFileInTab(path, /*progress=*/true, /*backupTab=*/false);
    }
}

void QVFrame::OnSashDragging(wxSplitterEvent& event)
{
    event.Skip();
    m_draggedSplitter = wxDynamicCast(event.GetEventObject(), wxSplitterWindow);
}

void QVFrame::OnSashPosition(wxSplitterEvent& event)
{
    event.Skip();
    // The toolkit also moves a sash by itself (a window passing through small sizes as it opens
    // or is maximised squeezes its panes): only a sash the brewer dragged there is kept.
    wxSplitterWindow* splitter = wxDynamicCast(event.GetEventObject(), wxSplitterWindow);
    const bool dragged = splitter && splitter == m_draggedSplitter;
    m_draggedSplitter = nullptr;
    if (!dragged)
        return;
    if (splitter->GetId() == ID_MAIN_SPLITTER)
        m_treeWidth = event.GetSashPosition();
    else if (splitter->GetId() == ID_PREVIEW_SPLITTER)
        OnPreviewSashPosition(event);
}

void QVFrame::OnMainSplitterSize(wxSizeEvent& event)
{
    // Before the splitter's own handler lays the panes out; with no sash gravity it moves the
    // sash only where the panes do not fit.
    event.Skip();
    if (m_mainSplitter && m_mainSplitter->IsSplit() && m_treeWidth > 0)
        m_mainSplitter->SetSashPosition(m_treeWidth, /*redraw=*/false);
}

void QVFrame::OnPreviewSplitterSize(wxSizeEvent& event)
{
    event.Skip();
    wxSplitterWindow* splitter = wxDynamicCast(event.GetEventObject(), wxSplitterWindow);
    QVDocument* document = g_MainFrame ? g_MainFrame->GetDoc() : nullptr;
    VView* view = splitter && document ? document->FindViewOfWindow(splitter) : nullptr;
    if (!view || view->GetSplitter() != splitter || view->GetSplitMode() == VView::SPLIT_NONE ||
        !splitter->IsSplit() || !QGetOpt())
        return;
    const int share =
        QGetOpt()->GetInt(view->GetSplitMode() == VView::SPLIT_HORIZONTAL ? O_PREVIEW_SASH_BELOW
                                                                          : O_PREVIEW_SASH_BESIDE);
    splitter->SetSashPosition(VView::SashPixels(share, view->SashExtent()), /*redraw=*/false);
}

void QVFrame::OnPreviewSashPosition(wxSplitterEvent& event)
{
    wxSplitterWindow* splitter = wxDynamicCast(event.GetEventObject(), wxSplitterWindow);
    if (!splitter || !QGetOpt())
        return;
    int pixels = event.GetSashPosition(), mode = QGetOpt()->GetInt(O_PREVIEW_MODE);
    // A sash the view is still placing is not the brewer's choice.
    VView* view = m_document ? m_document->FindViewOfWindow(splitter) : nullptr;
    if (view && view->GetSplitter() && view->GetPendingSash() > 0)
        return;
    wxSize client = splitter->GetClientSize();
    if (mode == VView::SPLIT_NONE || pixels <= 9 || client.x <= 29 || client.y <= 29)
        return;
    DLog(wxT("OnPreviewSashPosition: cur_pixels=%d width=%d height=%d"), pixels, client.x,
         client.y);
    bool below = mode == VView::SPLIT_HORIZONTAL;
    int thousandths = VView::SashThousandths(pixels, below ? client.y : client.x);
    QGetOpt()->SetInt(below ? O_PREVIEW_SASH_BELOW : O_PREVIEW_SASH_BESIDE, thousandths);
    DLog(wxT("OnPreviewSashPosition: Setting new percent: %d"), thousandths);
}

// ---- Closing and exit ---------------------------------------------------------------------------

void QVFrame::OnExit(wxCommandEvent& event)
{
    // An exit under way decides: one asked for again meanwhile (read in the loop of one of its
    // questions) adds nothing. One that comes while the program waits for the network is not
    // held for later: the windows refuse it until the answer is in (OnClose).
    if (m_shutting_down ||
        (!IsWaitingForNetwork() && QueuedCloseGate::HoldFrameClose(this, &event)))
        return;
    DLog(wxT("QVFrame::OnExit called - shutting down"));
    m_shutting_down = true;
    // The windows of single views are asked without force: the toolkit lets no forced close be
    // refused, and a view that refuses must keep the program running.
    if (!CloseOtherFrames(/*force=*/false))
    {
        m_shutting_down = false;
        QueuedCloseGate::Release();
        return;
    }
    // A refused close (a view kept its window, or the window waits for the network) leaves the
    // program running: its timer and idle work go on, and so do the closes queued meanwhile.
    if (!Close(/*force=*/false))
    {
        m_shutting_down = false;
        QueuedCloseGate::Release();
    }
}

bool QVFrame::CloseOtherFrames(bool force)
{
    if (IsSingleView())
        return g_MainFrame ? g_MainFrame->CloseOtherFrames(force) : Close(force);
    if (this != g_MainFrame)
        return false;
    if (!m_document)
        return true;
    // A view's question on closing runs the event loop, in which another window may go.
    std::vector<wxWeakRef<wxWindow>> frames;
    for (size_t i = 0; i < m_document->GetNViews(); ++i)
    {
        VView* view = m_document->GetView(int(i));
        if (view->IsSingleView() && view->GetFrame())
            frames.emplace_back(view->GetFrame());
    }
    for (wxWindow* frame : frames)
        if (frame && !frame->Close(force))
            return false;
    return true;
}

bool QVFrame::IsWaitingForNetwork() const
{
    return m_document && m_document->GetCurl()->IsWaiting();
}

void QVFrame::DecideClose()
{
    m_closeDecided = true;
    Disable();
}

void QVFrame::OnClose(wxCloseEvent& event)
{
    // 1. Its close went through, or its view's close let it go: the window goes.
    if (m_closeDecided)
    {
        event.Skip();
        return;
    }
    // The work waiting for the network still needs its windows: the window manager's close
    // button, which reaches the window while it waits, is refused until the answer is in.
    if (event.CanVeto() && IsWaitingForNetwork())
    {
        event.Veto();
        return;
    }
    // 2. Asked again while its close asks its questions (a second click read in a question's
    // loop): that close decides, unless the toolkit lets nobody refuse.
    if (m_closing)
    {
        if (event.CanVeto())
            event.Veto();
        else
            event.Skip();
        return;
    }
    // 3. A loop runs inside the main one, or a command is under way: the close waits for them.
    if (event.CanVeto() && QueuedCloseGate::HoldFrameClose(this, /*exit=*/nullptr))
    {
        event.Veto();
        return;
    }
    m_closing = true;
    // 4. A single view's frame closes with its view, which its questions may see go otherwise.
    if (IsSingleView())
    {
        VView* view = m_document ? m_document->GetCurView(this) : nullptr;
        const int viewKey = view ? m_document->GetViewKey(view) : 0;
        bool closed = view && m_document->DoCloseCurTab(wxID_CLOSE, view, nullptr,
                                                        /*force=*/!event.CanVeto());
        if (!closed && event.CanVeto() && view)
            event.Veto();
        else
        {
            if (VView* left = m_document ? m_document->FindViewByKey(viewKey) : nullptr)
                m_document->DeleteClosedView(left);  // the toolkit closes the window regardless
            DecideClose();
            event.Skip();
        }
        m_closing = false;
        QueuedCloseGate::Release();
        return;
    }
    // 5-6. The main window: no more timer work, no backup half made, the list layouts kept.
    m_shutting_down = true;
    if (!m_backupFinished)
        CloseBackup(/*success=*/false);
    SaveListColumns();
    // 7. Every view may refuse; a close the toolkit cannot refuse stores without asking.
    if (event.CanVeto())
        DoCloseMainWindow(event);
    else
        StoreViewsUnasked();
    if (event.GetVeto())
        m_shutting_down = false;
    else
    {
        if (!event.CanVeto())
            SaveMainWindowState();
        DecideClose();
        event.Skip();
        if (m_timer)
            m_timer->Stop();
        delete m_timer;
        m_timer = nullptr;
    }
    m_closing = false;
    QueuedCloseGate::Release();
}

void QVFrame::SaveListColumns()
{
    if (!VGetColDb()->WriteFile(VListColDb::GetFilePath()))
        DLog(wxT("OnExit: Problems saving column data - using default columns instead"));
}

void QVFrame::DoCloseMainWindow(wxCloseEvent& event)
{
    if (!DoCloseAllViews())
    {
        event.Veto();
        return;
    }
    SaveMainWindowState();
    VListCtrl::FreeGlobalMenus();
}

bool QVFrame::DoCloseAllViews()
{
    if (!m_document || !CanCloseAllViews())
        return !m_document;
    // 1. Every view stores what it should, last first. A refusal (a Cancel) stops the exit with
    // nothing lost: the views that stored stay open with their changes stored. A question's box
    // runs the event loop, in which a view may close: each is asked for by its key.
    const std::vector<int> views = m_document->GetViewKeys(/*lastFirst=*/true);
    for (int key : views)
    {
        VView* view = m_document->FindViewByKey(key);
        if (view && view->GetSaveOnClose() && !view->SaveBeforeClose(0))
            return false;
    }
    // 2. Then the windows of single views close; their views have stored already.
    for (int key : views)
    {
        VView* view = m_document->FindViewByKey(key);
        if (view && view->IsSingleView() && view->GetFrame())
        {
            view->SetSaveOnClose(false);
            view->GetFrame()->Close(/*force=*/true);
        }
    }
    return true;
}

bool QVFrame::CanCloseAllViews()
{
    for (int key : m_document->GetViewKeys(/*lastFirst=*/true))
    {
        VView* view = m_document->FindViewByKey(key);
        if (view && !view->CanClose(0))
            return false;
    }
    return true;
}

// The toolkit closes the window whatever happens (the desktop session ends): nobody can be asked.
// Recipe and tool views store their records as their own close commands do, without a question;
// a file tab cannot be written without asking where, so it closes unwritten, logged.
void QVFrame::StoreViewsUnasked()
{
    if (!m_document)
        return;
    for (int key : m_document->GetViewKeys(/*lastFirst=*/true))
    {
        VView* view = m_document->FindViewByKey(key);
        if (!view)
            continue;
        if (view->IsBackupTab())
            DLog(wxT("QVFrame::OnClose: file tab '%s' closed without writing its changes"),
                 view->GetGivenTitle());
        else if (view->GetSaveOnClose())
            view->SaveBeforeClose(wxID_EXIT);
    }
}

void QVFrame::SaveMainWindowState()
{
    QOpts* opts = QGetOpt();
    if (!opts)
        return;
    // The size held since the window opened goes to the file with the state, in one commit.
    const bool grouped = opts->GetSql()->BeginWrites();
    for (int id : HELD_SIZE_OPTIONS)
        opts->SetOptValue(id, opts->GetOptValue(id));
    opts->SetInt(O_WINDOW_MAXIMISED, IsMaximized() ? 1 : 0);
    opts->SetInt(O_TREE_WIDTH, m_treeWidth);
    if (grouped)
        opts->GetSql()->EndWrites(/*keep=*/true);
}
