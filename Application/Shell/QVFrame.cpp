// Building the frames: the main frame's geometry from the options, its status bar, notebook,
// trees and splitters; a single-view frame around its panel; fitting windows on the display; and
// the title bar above every view.
#include "Shell/QVFrame.h"

#include "QOpts.h"
#include "QResource.h"
#include "QVResIds.h"
#include "VBusySpinner.h"
#include "Shell/QVDocument.h"
#include "Shell/QVPageFocus.h"
#include "VGlobals.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VResImages.h"
#include "VSizer.h"
#include "VToolbar.h"
#include "VTreeView.h"
#include "VScreen.h"
#include "VView.h"

#include <wx/control.h>
#include <wx/iconbndl.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(QVFrame, VFrame);

QVFrame* QVFrame::g_MainFrame = nullptr;
bool QVFrame::m_shutting_down = false;
int QVFrame::ClosingPageIndex = -1;

QVFrame::QVFrame()
{
    Init();
}

QVFrame::QVFrame(wxWindow* parent, QVDocument* document, VPanel* panel)
    : VFrame(parent, panel ? wxID_ANY : ID_MAIN_FRAME, wxT("QuillVane 4"), wxDefaultPosition,
             wxSize(1024, 800), wxDEFAULT_FRAME_STYLE, wxT("frame")),
      m_panel(panel), m_document(document)
{
    if (!panel && document)
        document->SetMainFrame(this);
    Init();
    InitMenu();
    InitToolbar();
    InitStatusBar();
    if (!panel)
        PositionFrame();  // once its bars are there: the size it keeps lies between them
    InitWindows();
    InitSplitters();
    InitHandlers();
}

QVFrame::~QVFrame()
{
    // A copy still under way when the window goes without closing is not a backup.
    if (m_backup || m_backupDb)
        CloseBackup(/*success=*/false);
    if (m_timer)
    {
        m_timer->Stop();
        delete m_timer;
        m_timer = nullptr;
    }
    if (g_MainFrame == this)
    {
        // The document keeps pointing at its main frame for message boxes and views; it must not
        // reach a frame that is gone.
        if (m_document && m_document->GetMainFrame() == this)
            m_document->SetMainFrame(nullptr);
        g_MainFrame = nullptr;
    }
}

void QVFrame::Init()
{
    if (!g_MainFrame)
        g_MainFrame = this;
    Bind(wxEVT_SYS_COLOUR_CHANGED, &QVFrame::OnColorChanged, this);
    if (wxIconBundle* icons = QGetRes()->GetFrameIconBundle(M_APP))
    {
        SetIcons(*icons);
        delete icons;
    }
    m_firstIdleDone = m_closing = m_backupFinished = false;
    m_curView = nullptr;
    SetDropTarget(new QVFileDropTarget);
}

void QVFrame::PositionFrame()
{
    QOpts* opts = QGetOpt();
    // The size kept is the inside of the window, between its menu bar and its status bar.
    const wxSize bars = GetSize() - GetClientSize();
    wxPoint pos(opts->GetInt(O_WINDOW_LEFT), opts->GetInt(O_WINDOW_TOP));
    wxSize size(opts->GetInt(O_WINDOW_WIDTH), opts->GetInt(O_WINDOW_HEIGHT));
    // A window never sized before takes most of the screen it opens on, centred.
    const bool firstSize = size.x <= 0 || size.y <= 0;
    size = firstSize ? FirstSize(VScreenArea(this)) : size + bars;
    FitOnDisplay(pos, size, /*centre=*/firstSize);
    // A window opening maximised is given its size too: it is the size the window returns to
    // when the brewer un-maximises it.
    PlaceBeforeShowing(pos, size);
    if (opts->GetInt(O_WINDOW_MAXIMISED) >= 1)
        Maximize(true);
}

void QVFrame::PlaceBeforeShowing(const wxPoint& pos, const wxSize& size)
{
    // The inside is what the desktop's frame does not change: given it last, the toolkit shows
    // the window at once, at that size and where it was put, and the size comes back to the
    // pixel. Given the outer size last, the toolkit holds the window back, realised at a stand-in
    // size of 1 pixel, until the desktop says how large its frame is. Where that differs from the
    // frame the toolkit last knew (a window closed just before can leave it at 0 pixels), it
    // resizes the window held back and GTK lays the window out at the stand-in size: a menu bar
    // there is a Gtk-CRITICAL, a form's spin controls and scroll bars a dozen warnings and
    // criticals; and the desktop may put the window in its top-left corner.
    const wxSize bars = GetSize() - GetClientSize();
    Move(pos);
    SetClientSize(size - bars);
}

wxSize QVFrame::FirstSize(const wxRect& screenArea)
{
    // On a small screen the share would cut the tool bars and the editor's tabs: the window takes
    // what it needs of the area, all of it on a screen of that least size. The desktop's frame
    // around it is not known before a first window shows; the desktop fits it in the area.
    auto part = [](int area, int least)
    { return std::min(area, std::max(area * FIRST_SIZE_PERCENT / 100, least)); };
    return wxSize(part(screenArea.width, LEAST_FIRST_WIDTH),
                  part(screenArea.height, LEAST_FIRST_HEIGHT));
}

void QVFrame::FitOnDisplay(wxPoint& pos, wxSize& size, bool centre)
{
    // 1. The main frame is never smaller than 250 x 150.
    wxRect rect(pos, size);
    if (!IsSingleView())
    {
        rect.width = std::max(rect.width, 250);
        rect.height = std::max(rect.height, 150);
    }
    // 2. The client area of the display that shows the main frame, else of display 0.
    const wxRect area =
        VScreenArea(g_MainFrame && !g_MainFrame->IsBeingDeleted() ? g_MainFrame : nullptr);
    // 3-4. No larger than the area; centred, or moved inside it.
    rect.height = std::min(rect.height, area.height);
    rect.width = std::min(rect.width, area.width);
    if (centre)
        rect = rect.CenterIn(area);
    else
    {
        if (rect.GetBottom() > area.GetBottom())
            rect.y -= rect.GetBottom() - area.GetBottom();
        if (rect.GetRight() > area.GetRight())
            rect.x -= rect.GetRight() - area.GetRight();
        rect.y = std::max(rect.y, area.y);
        rect.x = std::max(rect.x, area.x);
    }
    pos = rect.GetPosition();
    size = rect.GetSize();
}

void QVFrame::InitStatusBar()
{
    if (IsSingleView())
        return;
    m_statusBar = CreateStatusBar(5, wxSTB_DEFAULT_STYLE, 0, wxT("status_line"));
    const int widths[] = {-2, -3, -3, -2, -2};
    m_statusBar->SetStatusWidths(5, widths);
    m_statusBar->Bind(wxEVT_SIZE, &QVFrame::OnStatusSize, this);
    wxRect field;
    m_statusBar->GetFieldRect(STATUS_TOOLBAR, field);
    m_statusToolbar = CreateStatusToolbar(m_statusBar, field.GetPosition(), field.GetSize());
}

void QVFrame::SetStatus(const wxString& text, int field)
{
    if (m_statusBar)
        m_statusBar->SetStatusText(text, field);
}

void QVFrame::InitWindows()
{
    if (IsSingleView())
        return;  // the panel comes in once the window is shown (QVDocument::PlaceView)
    // The notebook and the trees are made in the splitters that hold them: a window moved into a
    // shown one (even in a frame not shown yet) stays hidden from the toolkit until the next idle
    // time, and a key typed at a window inside it before then reaches no window.
    const long style = wxSP_3D | wxSP_LIVE_UPDATE;
    m_mainSplitter = new wxSplitterWindow(this, ID_MAIN_SPLITTER, wxDefaultPosition, wxDefaultSize,
                                          style, wxT("splitter"));
    m_treeSplitter = new wxSplitterWindow(m_mainSplitter, ID_TREE_SPLITTER, wxDefaultPosition,
                                          wxDefaultSize, style, wxT("splitter"));
    m_notebook = new VNotebook(m_mainSplitter, ID_NOTEBOOK, wxDefaultPosition, wxDefaultSize,
                               wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                                   wxAUI_NB_WINDOWLIST_BUTTON | wxAUI_NB_CLOSE_ON_ALL_TABS |
                                   wxAUI_NB_MIDDLE_CLICK_CLOSE);
    m_notebook->SetImages(VResImages::GetIconBundles());
    m_notebook->SetTabChangedFunc(&QVFrame::OnActivatePage);
    m_pageFocus.reset(new QVPageFocus(m_notebook));
    m_folderTree = new VTreeView(m_treeSplitter, ID_FOLDER_TREE, wxDefaultPosition, wxDefaultSize,
                                 wxTR_HAS_BUTTONS);
    m_shortcutTree = new VTreeView(m_treeSplitter, ID_SHORTCUT_TREE, wxDefaultPosition,
                                   wxDefaultSize, wxTR_HAS_BUTTONS);
    InitShortcutTree();
    InitFileTree();
}

void QVFrame::InitSplitters()
{
    if (IsSingleView())
    {
        m_panel->Show();
        return;
    }
    for (wxSplitterWindow* splitter : {m_mainSplitter, m_treeSplitter})
    {
        splitter->SetSashGravity(0.1);
        splitter->SetMinimumPaneSize(30);
    }
    // The tree column keeps the width the brewer gave it: the notebook takes every change of the
    // window's width (see OnMainSplitterSize).
    m_mainSplitter->SetSashGravity(0);
    m_treeWidth = QGetOpt() && QGetOpt()->GetInt(O_TREE_WIDTH) > 0 ? QGetOpt()->GetInt(O_TREE_WIDTH)
                                                                   : TreeWidth();
    m_mainSplitter->SplitVertically(m_treeSplitter, m_notebook, m_treeWidth);
    m_treeSplitter->SplitHorizontally(m_folderTree, m_shortcutTree, 0);
}

// The trees need more room than 70 pixels to show their names: the column is as wide as 26
// characters.
int QVFrame::TreeWidth()
{
    return 26 * G_CharSize.GetWidth();
}

VView* QVFrame::GetCurView()
{
    // The cached view may have been closed since; a closed view is never looked at.
    if (m_curView && (!m_document || !m_document->HasView(m_curView)))
        m_curView = nullptr;
    if (IsSingleView())
        return m_curView;
    wxWindow* page = m_notebook ? m_notebook->GetCurrentPage() : nullptr;
    if (m_curView && page && m_curView->GetMainWindow() == page)
        return m_curView;
    if (!m_document)
        return nullptr;
    VView* view = page ? m_document->FindView(page) : nullptr;
    if (view)
        SetCurView(view);
    return view;
}

VPanel* QVFrame::CreateTitleWindow(wxWindow* parent, const wxString& title, int toolbarViewId,
                                   VView* view, bool withButtons, bool withActivity, int iconId)
{
    VPanel* bar = new VPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, wxT("panel"));
    // The sizer gives the title its width; a new title is cut to it rather than grown over the
    // tools beside it. Its height is the bar's from the start, for the title's font to fill.
    wxStaticText* text = new wxStaticText(
        bar, wxID_ANY, wxControl::EscapeMnemonics(title), wxDefaultPosition, wxSize(40, 32),
        wxST_ELLIPSIZE_END | wxST_NO_AUTORESIZE, wxT("staticText"));
    text->SetFont(text->GetFont().Bold().Larger());
    bar->SetTitleWindow(text);
    // The report preview's row wraps, its title among its items; other bars keep one row, their
    // tools beside the title.
    const bool wraps = toolbarViewId == M_REPORT_BAR;
    wxSizer* sizer = wraps ? GenPreviewToolbar(bar) : new wxBoxSizer(wxHORIZONTAL);
    size_t at = 0;  // the title's items go before the row's own
    const wxBitmapBundle* icon = iconId ? QGetRes()->GetIconBundle(iconId) : nullptr;
    if (icon)
        sizer->Insert(at++,
                      new wxStaticBitmap(bar, wxID_ANY, *icon, wxDefaultPosition, wxSize(32, 32), 0,
                                         wxT("staticBitmap")),
                      0, wxALL, 1);
    if (view && withButtons)
    {
        VSizer* buttons = VSizer::NewBoxSizer(/*horizontal=*/1);
        sizer->Insert(at++, buttons->AsSizer(), 0, wxALL, 1);
        view->SetTitleButtonSizer(buttons);
    }
    sizer->Insert(at++, text, 1, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    if (withActivity)
    {
        VBusySpinner* activity = new VBusySpinner(bar);
        sizer->Insert(at++, activity, 0, wxEXPAND | wxALL, 1);
        if (view)
            view->SetActivityIndicator(activity);
    }
    if (toolbarViewId && !wraps)
        sizer->Add(GenToolbar(bar, toolbarViewId, wxID_ANY), 0,
                   wxFIXED_MINSIZE | wxALIGN_CENTER_VERTICAL);
    bar->SetSizer(sizer);
    return bar;
}

bool QVFileDropTarget::OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files)
{
    QVFrame* main = QVFrame::GetMainFrame();
    if (!main || !main->GetDoc())
        return true;
    for (wxString path : files)
        main->GetDoc()->OpenFileInTab(path, /*progress=*/true, /*backupTab=*/false);
    return true;
}
