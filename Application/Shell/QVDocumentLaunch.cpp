// Launching views: one launcher builds a view's windows by kind and places them on a new page of
// the main notebook (right after the current one) or in a frame of their own; the launchers that
// callers use raise a view already open, choose title, database, record and tables and attach the
// close callbacks. Also the list's keys, folder filter and selection handlers.
#include "Shell/QVDocument.h"

#include "Editor/QVRecipeEditor.h"
#include "QData.h"
#include "QDb.h"
#include "QFilter.h"
#include "QOpts.h"
#include "QResource.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "Shell/QVRecipeDrag.h"
#include "VGlobals.h"
#include "VListColumns.h"
#include "VListCtrl.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VPanelCalendar.h"
#include "VPanelPreview.h"
#include "VSearchCtrl.h"
#include "VTreeView.h"

#include <wx/accel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statline.h>

#include <algorithm>

namespace
{
// List views shown without a report preview.
bool HasPreview(int viewId)
{
    return viewId != RT_ARCHIVE && viewId != RT_CLOUD_SEARCH && viewId != RT_RECIPE_SEARCH &&
           viewId != RT_INVENTORY && viewId != T_CLOUD_INVENTORY;
}

bool IsRecipeList(int viewId)
{
    return viewId == RT_RECIPE || viewId == T_CLOUD_RECIPES;
}

wxString ShortName(int id)
{
    wxString name;
    QGetRes()->GetShortMenuName(id, name);
    return name;
}

// The column set of a list of `itemType`; a list without a registered set shows no columns.
VListColumns& ListColumns(int listId)
{
    static VListColumns none;
    VListColumns* columns = VGetColDb()->GetListColumns(listId);
    if (!columns)
        DLog(wxT("LaunchListView: no column set for list %d"), listId);
    return columns ? *columns : none;
}

// The record a search row edits: the first of its settings table, made (not undoably) when the
// table is empty. 0 when the settings table does not exist.
int SearchSettings(QVDocument& doc, int settingsTable)
{
    QDb* db = doc.GetDb();
    QData table(db, db->GetTopTable(settingsTable));
    if (!table.IsValid() || !db->HasSchema(settingsTable))
        return 0;
    if (table.TGetSize() == 0)
    {
        QUndoOp* insert = QUndoOp::NewInsert(db, table.GetId(), db->New(settingsTable));
        insert->Do();
        doc.DiscardStep(insert);
    }
    return table.TGetItem(0);
}
}  // namespace

VNotebook* QVDocument::GetNotebook()
{
    QVFrame* frame = GetQVFrame();
    return frame ? frame->GetNotebook() : nullptr;
}

QVFrame* QVDocument::GetQVFrame()
{
    return wxDynamicCast(GetMainFrame(), QVFrame);
}

VView* QVDocument::FindViewOfWindow(wxWindow* window)
{
    for (wxWindow* w = window; w; w = w->GetParent())
        if (VView* view = FindView(w))
            return view;
    return nullptr;
}

VView* QVDocument::LaunchView(int type, QDb* db, const wxString& name, int viewId, int dataId,
                              int templateId, bool singleView, int folderTable)
{
    DLog(wxT("LaunchView: name=%s view_id=%d"), name, viewId);
    if (!GetQVFrame())
        return nullptr;  // views live in the main frame or beside it
    // 1-3. The view and its windows.
    if (type != VView::TYPE_PREVIEW && templateId < 1)
        templateId = viewId;
    VView* view = new VView(this, db, viewId, type, 0);
    view->SetTitle(name);
    view->SetSingleView(singleView);
    view->SetDataId(dataId);
    view->SetDialogTemplateId(templateId);
    if (folderTable > 0)
        view->SetFolderTable(folderTable);
    VPanel* outer = type == VView::TYPE_DIALOG     ? LaunchDialogView(view)
                    : type == VView::TYPE_LIST     ? LaunchListView(view, HasPreview(viewId))
                    : type == VView::TYPE_PREVIEW  ? LaunchPreviewView(view)
                    : type == VView::TYPE_CALENDAR ? LaunchCalendarView(view)
                                                   : nullptr;
    if (!outer)
    {
        delete view;
        return nullptr;
    }
    // 4-6. Files dropped on any view open as on the main frame; then the view takes its place.
    outer->SetDropTarget(new QVFileDropTarget);
    PlaceView(view, outer);
    view->OnFirstInit();
    return view;
}

// A frame of its own, sized for a dialog, or a new notebook page after the current one.
void QVDocument::PlaceView(VView* view, wxWindow* outer)
{
    VPanel* dialog = view->IsDialog() ? view->GetDialog() : nullptr;
    if (view->IsSingleView())
    {
        QVFrame* frame = new QVFrame(nullptr, this, static_cast<VPanel*>(outer));
        frame->SetCurView(view);
        view->SetMainWindow(outer);
        view->SetFrame(frame);
        AddView(view);
        if (dialog)
        {
            dialog->UpdateData(/*save=*/false);
            dialog->RefreshCalc(0);
            QData record(view->GetDb(), view->GetDataId());
            frame->SetClientSize(record.IsValid() && record.GetType() == RT_RECIPE
                                     ? wxSize(1000, 800)
                                     : dialog->GetPreferredSize() + wxSize(20, 50));
            wxPoint pos(10, 10);
            wxSize size = frame->GetSize();
            frame->FitOnDisplay(pos, size, /*centre=*/true);
            frame->PlaceBeforeShowing(pos, size);
        }
        // The panel comes in once the window is shown (see NewOuterPanel), and takes the focus
        // once the toolkit shows it: shown without it, the window gave the focus to none.
        frame->Show();
        outer->Reparent(frame);
        frame->Layout();
        outer->SetFocus();
        return;
    }
    QVFrame* main = GetQVFrame();
    VNotebook* notebook = main->GetNotebook();
    VView* current = main->GetCurView();
    view->SetMainWindow(outer);
    view->SetFrame(main);
    AddView(view);
    notebook->Freeze();
    outer->Reparent(notebook);  // a form comes in from the main frame (see NewOuterPanel)
    view->SetNotebook(notebook);
    int icon = QGetRes()->GetIconIndex(view->GetId());
    int at = current ? notebook->GetPageIndex(current->GetMainWindow()) : wxNOT_FOUND;
    if (at == wxNOT_FOUND)
        notebook->AddPage(outer, view->GetGivenTitle(), /*select=*/true, icon);
    else
        notebook->InsertPage(size_t(at) + 1, outer, view->GetGivenTitle(), /*select=*/true, icon);
    if (dialog)
    {
        dialog->UpdateData(/*save=*/false);
        dialog->RefreshCalc(0);
    }
    notebook->Thaw();
}

// The outer panel of a view, a hidden, frozen child until it is placed. A list, preview or
// calendar of the main notebook is made there, where it lives, and takes the focus at once: keys
// typed the moment the window opens act in the recipe list (moved into the notebook on screen, it
// would stay hidden from the toolkit until the next idle time, while the notebook gave the focus to
// a window inside it). A form, and any view in a window of its own, is made in the main frame and
// moved into its place once built (PlaceView): the toolkit shows it at the next idle time, so it
// is laid out unseen and drawn once, and it takes no focus before then (VPanel::Reparent). Made on
// screen, a form was drawn again at each step of its layout, and a field measured at the size of
// a step was a Gtk-WARNING.
VPanel* QVDocument::NewOuterPanel(VView* view, int windowId)
{
    QVFrame* frame = GetQVFrame();
    wxWindow* parent = frame;
    if (!view->IsSingleView() && !view->IsDialog() && frame->GetNotebook())
        parent = frame->GetNotebook();
    VPanel* outer = new VPanel(parent, windowId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                               wxT("panel"));
    outer->Hide();
    outer->Freeze();
    outer->SetSizer(new wxBoxSizer(wxVERTICAL));
    return outer;
}

VPanel* QVDocument::LaunchDialogView(VView* view)
{
    VPanel* outer = NewOuterPanel(view, view->GetId());
    wxSizer* sizer = outer->GetSizer();
    VPanel* title = GetQVFrame()->CreateTitleWindow(outer, view->GetGivenTitle(), view->GetId(),
                                                    nullptr, false, false, 0);
    sizer->Add(title, 0, wxEXPAND | wxALL, 1);
    view->SetTitlebar(title);
    sizer->Add(new wxStaticLine(outer, wxID_ANY), 0, wxEXPAND | wxALL, 1);
    VPanel* edit = new VPanel(outer, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                              wxT("panel"));
    edit->InitDialogMode(view->GetDb(), view->GetDataId(), view->GetDialogTemplateId(),
                         /*inDialog=*/false, 0, /*focusFirst=*/true, /*deferLayout=*/false);
    view->SetDialog(edit);
    sizer->Add(edit, 1, wxEXPAND | wxALL, 1);
    outer->Layout();
    outer->Thaw();
    outer->Show();
    return outer;
}

VPanel* QVDocument::LaunchListView(VView* view, bool withPreview)
{
    // 1-3. The table, the outer panel and the title bar.
    QDb* db = view->GetDb();
    QData table(db, view->GetDataId());
    if (!table.IsValid() || !table.IsTable())
        return nullptr;
    bool recipes = IsRecipeList(view->GetId());
    VPanel* outer = NewOuterPanel(view, view->GetId());
    wxSizer* sizer = outer->GetSizer();
    VPanel* title =
        GetQVFrame()->CreateTitleWindow(outer, view->GetGivenTitle(), view->GetId(), view, recipes,
                                        recipes || db->IsCloudTable(view->GetDataId()), 0);
    sizer->Add(title, 0, wxEXPAND | wxALL, 1);
    view->SetTitlebar(title);
    // 4. The search row.
    VSearchCtrl* search = nullptr;
    if (view->GetId() == RT_RECIPE_SEARCH || view->GetId() == RT_CLOUD_SEARCH)
        AddSearchRow(view, outer, sizer);
    else
    {
        search = new VSearchCtrl(outer, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 0, wxDefaultValidator, wxT("searchCtrl"));
        sizer->Add(search, 0, wxEXPAND | wxALL, 1);
    }
    // 5-9. The list, in a splitter beside its preview.
    wxSplitterWindow* splitter = nullptr;
    if (withPreview)
    {
        splitter = new wxSplitterWindow(outer, QVFrame::ID_PREVIEW_SPLITTER, wxDefaultPosition,
                                        wxSize(20, 20), wxSP_3D, wxT("splitter"));
        // The preview keeps its share of the splitter through every size (the frame's
        // OnPreviewSplitterSize); a gravity would move the sash again after it.
        splitter->SetSashGravity(0);
        splitter->SetMinimumPaneSize(100);
        splitter->Bind(wxEVT_SIZE, &QVFrame::OnPreviewSplitterSize);
        sizer->Add(splitter, 1, wxEXPAND | wxALL, 1);
    }
    // The folder table and its filter are given to the list as it is made and the search box
    // passes everything while empty: the rows are sorted and filtered once.
    int listId = view->GetId() == T_CLOUD_RECIPES ? T_CLOUD_RECIPES : table.TGetType();
    int folderTable = std::max(view->GetFolderTableId(), 0);
    VListCtrl* list = new VListCtrl(
        table, ListColumns(listId), splitter ? static_cast<wxWindow*>(splitter) : outer,
        QVFrame::ID_LIST, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL,
        folderTable ? new QFilter(&QVDocument::FolderFilter, view) : nullptr, wxDefaultValidator,
        wxT("listCtrl"), folderTable);
    list->AllowColumnPopup(true);
    view->SetList(list);
    list->EnableRightMenu(true);
    if (recipes)
        AttachRecipeDropTarget(list, nullptr);
    SetListAccelerators(list);
    list->SetMinSize(wxSize(50, 50));
    // 10-11. In place; then the preview.
    if (!splitter)
        sizer->Add(list, 1, wxEXPAND | wxALL, 1);
    if (search)
        search->SetupSearchFilter(list);
    if (splitter)
    {
        VPanelPreview* preview = new VPanelPreview(this, view, splitter, QOpts::GetReportDir(),
                                                   /*withReportBar=*/true);
        preview->SetReportFolders(&m_reportPaths);
        view->SetSplitter(splitter);
        view->SetPreview(preview);
        view->SetMainSplitPanel(list);
        splitter->SplitVertically(list, preview);
        int mode = QGetOpt()->GetInt(O_PREVIEW_MODE);
        view->UpdateSplitter(mode, QGetOpt()->GetInt(mode > VView::SPLIT_HORIZONTAL
                                                         ? O_PREVIEW_SASH_BESIDE
                                                         : O_PREVIEW_SASH_BELOW));
    }
    outer->Layout();
    outer->Thaw();
    outer->Show();
    return outer;
}

// The settings panel of a recipe search above its list.
void QVDocument::AddSearchRow(VView* view, VPanel* outer, wxSizer* sizer)
{
    int settingsType =
        view->GetId() == RT_RECIPE_SEARCH ? RT_SEARCH_SETTINGS : RT_CLOUD_SEARCH_SETTINGS;
    int settings = SearchSettings(*this, settingsType);
    if (!settings)
    {
        DLog(wxT("LaunchListView: no search settings %d in this build"), settingsType);
        return;
    }
    VPanel* panel = new VPanel(outer, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                               wxT("panel"));
    panel->InitDialogMode(GetDb(), settings, settingsType, /*inDialog=*/false, 0,
                          /*focusFirst=*/true, /*deferLayout=*/false);
    panel->Layout();
    panel->SetMinSize(panel->GetVirtualSize());
    panel->UpdateData(/*save=*/false);
    sizer->Add(panel, 0, wxEXPAND | wxALL, 1);
    view->SetSearchDialog(panel);
}

VPanel* QVDocument::LaunchPreviewView(VView* view)
{
    QData record(view->GetDb(), view->GetDataId());
    VPanel* outer = NewOuterPanel(view, wxID_ANY);
    wxSizer* sizer = outer->GetSizer();
    VPanel* title =
        GetQVFrame()->CreateTitleWindow(outer, record.IsValid() ? record.GetName() : wxString(),
                                        view->GetId(), nullptr, false, false, 0);
    sizer->Add(title, 0, wxEXPAND | wxALL, 1);
    view->SetTitlebar(title);
    VPanelPreview* preview =
        new VPanelPreview(this, view, outer, QOpts::GetReportDir(), /*withReportBar=*/false);
    preview->SetReportFolders(&m_reportPaths);
    preview->SetPreview(record.IsValid() ? &record : nullptr, view->GetDialogTemplateId(),
                        /*force=*/false);
    sizer->Add(preview, 1, wxEXPAND | wxALL, 1);
    view->SetPreview(preview);
    outer->Layout();
    outer->Thaw();
    outer->Show();
    return outer;
}

VPanel* QVDocument::LaunchCalendarView(VView* view)
{
    VPanel* outer = NewOuterPanel(view, view->GetId());
    wxSizer* sizer = outer->GetSizer();
    wxString title;
    QGetRes()->GetMenuName(view->GetId(), title);
    sizer->Add(GetQVFrame()->CreateTitleWindow(outer, title, view->GetId(), view, false, false, 0),
               0, wxEXPAND | wxALL, 1);
    VPanelCalendar* calendar =
        new VPanelCalendar(outer, view, *GetDb(), &QVDocument::RefreshCalItems);
    sizer->Add(calendar, 1, wxEXPAND | wxALL, 1);
    view->SetCalendar(calendar);
    outer->Layout();
    outer->Thaw();
    outer->Show();
    return outer;
}

// ---- The launchers callers use ------------------------------------------------------------------

VView* QVDocument::LaunchList(QDb* db, int tableId, bool singleView)
{
    if (!singleView && FindAndRaiseView(tableId, 0))
        return FindView(tableId, 0);
    int table = db->GetTopTable(tableId);
    if (!table)
    {
        DLog(wxT("LaunchList: no table %d in this build"), tableId);
        return nullptr;
    }
    int folders = tableId == RT_RECIPE         ? GetDb()->GetTopTable(RT_FOLDER)
                  : tableId == T_CLOUD_RECIPES ? GetDb()->GetTopTable(RT_CLOUD_FOLDER)
                                               : 0;
    VView* view = LaunchView(VView::TYPE_LIST, db, ShortName(tableId), tableId, table, 0,
                             singleView, folders);
    if (!view)
        return nullptr;
    // While the start's ping and login are out, the sync waits for them (EndCloudCheck).
    if ((db->IsCloudTable(table) || (folders && db->IsCloudTable(folders))) && !m_cloudCheckPending)
    {
        // The sync's login dialog runs the event loop, in which the new list may close.
        const int viewKey = GetViewKey(view);
        wxCommandEvent none;
        DoCloudSync(none, view, 0);
        view = FindViewByKey(viewKey);
        if (!view)
            return nullptr;
    }
    if (view->GetList())
    {
        view->GetList()->SelectFirstItem();
        // The new tab gave the focus to the first of its windows that takes it, a tool of its
        // title bar: keys typed at once act in the list.
        if (VPanel* outer = dynamic_cast<VPanel*>(view->GetMainWindow()))
            outer->FocusWhenShown(QVFrame::ID_LIST);
    }
    return view;
}

VView* QVDocument::LaunchTool(int toolId, bool singleView)
{
    DLog(wxT("LaunchTool: tool_id=%d"), toolId);
    if (!singleView && FindAndRaiseView(toolId, 0))
        return FindView(toolId, 0);
    int record = GetToolData(toolId);
    if (!record)
        return nullptr;
    VView* view = LaunchView(VView::TYPE_DIALOG, GetDb(), ShortName(toolId), toolId, record, 0,
                             singleView, 0);
    if (view)
        view->SetSaveBeforeCloseFunc(SaveToolData);
    return view;
}

VView* QVDocument::LaunchCalendar(QDb* db, int viewId, bool singleView)
{
    if (!singleView && FindAndRaiseView(viewId, 0))
        return FindView(viewId, 0);
    return LaunchView(VView::TYPE_CALENDAR, db, ShortName(M_CALENDAR), viewId, 0, 0, singleView, 0);
}

VView* QVDocument::LaunchPreview(QDb* db, int previewId, int recordId, int reportId,
                                 bool singleView)
{
    DLog(wxT("LaunchPreview view_id=%d"), previewId);
    if (!singleView && FindAndRaiseView(previewId, recordId))
        return FindView(previewId, recordId);
    QData record(db, recordId);
    VView* view = LaunchView(VView::TYPE_PREVIEW, db, record.IsValid() ? record.GetName() : wxT(""),
                             previewId, recordId, reportId, singleView, 0);
    if (view && previewId == M_ARCHIVE_PREVIEW)
        view->SetSaveBeforeCloseFunc(FreePreviewBeforeClose);
    return view;
}

VView* QVDocument::LaunchRecipe(int viewId, int recordId, bool singleView, int itemTable)
{
    if (FindAndRaiseView(viewId, recordId))
        return FindView(viewId, recordId);
    QData recipe(GetDb(), recordId);
    wxString name = recipe.IsValid() ? recipe.GetName() : wxString();
    VView* view =
        LaunchView(VView::TYPE_DIALOG, GetDb(), name, viewId, recordId, RT_RECIPE, singleView, 0);
    DLog(wxT("LaunchRecipe: %s"), name);
    if (!view)
        return nullptr;
    view->SetSaveBeforeCloseFunc(SaveRecipeData);
    view->SetCanCloseFunc(RecipeCanClose);
    view->SetItemTable(itemTable);
    if (viewId == M_NEW_RECIPE)
        view->SetDeleteOnCancel(true);
    view->m_dialogCommandFunc = &QVRecipeEditor::RecipeCommandFunc;
    if (view->IsSingleView() && view->GetFrame())
        SetEditorAccelerators(view->GetFrame());
    KeepRecipeState(view);  // closing asks only about what changes from here
    return view;
}

VView* QVDocument::LaunchFileTab(int table, int folderTable, int viewId, const wxString& path,
                                 wxString& name, bool xml)
{
    name = QTrans(wxT("File: ")) + name;
    VView* view = LaunchView(VView::TYPE_LIST, GetDb(), name, viewId, table, 0, false, folderTable);
    if (!view)
        return nullptr;
    view->SetBackupTab(true);
    view->SetPath(path);
    view->SetFolderTable(folderTable);
    view->SetTabTitle(name);
    view->SetSaveBeforeCloseFunc(SaveFileBeforeClose);
    view->SetCanCloseFunc(CanCloseFile);
    view->SetXML(xml);
    return view;
}

bool QVDocument::FindAndRaiseView(int viewId, int dataId)
{
    VView* view = FindView(viewId, dataId);
    if (!view || !view->GetMainWindow())
        return false;
    wxWindow* window = view->GetMainWindow();
    if (view->IsSingleView())
    {
        if (wxWindow* frame = view->GetFrame())
            frame->Raise();
        window->SetFocus();
        return true;
    }
    VNotebook* notebook = view->GetNotebook();
    int page = notebook ? notebook->GetPageIndex(window) : wxNOT_FOUND;
    if (page != wxNOT_FOUND)
        notebook->ChangeSelection(size_t(page));
    window->Refresh();
    window->Update();
    return true;
}

const std::vector<QVDocument::CommandKey>& QVDocument::CommandKeys()
{
    static const std::vector<CommandKey> keys = {
        {wxACCEL_CTRL, 'Z', M_UNDO},          {wxACCEL_CTRL, 'X', M_CUT},
        {wxACCEL_CTRL, 'C', M_COPY},          {wxACCEL_CTRL, 'V', M_PASTE},
        {wxACCEL_SHIFT, WXK_INSERT, M_PASTE}, {wxACCEL_NORMAL, WXK_DELETE, M_DELETE},
        {wxACCEL_CTRL, 'A', M_SELECT_ALL},    {wxACCEL_CTRL, 'P', M_PRINT}};
    return keys;
}

namespace
{
// The keys of CommandKeys() whose commands `wanted` accepts, as the window's accelerators.
void SetCommandKeys(wxWindow* window, bool (*wanted)(int commandId))
{
    std::vector<wxAcceleratorEntry> entries;
    for (const QVDocument::CommandKey& key : QVDocument::CommandKeys())
        if (wanted(key.commandId))
            entries.emplace_back(key.flags, key.keyCode, key.commandId);
    window->SetAcceleratorTable(wxAcceleratorTable(int(entries.size()), entries.data()));
}

bool AnyCommand(int)
{
    return true;
}

// Not the Delete key: a text field of the editor takes it itself.
bool EditorCommand(int commandId)
{
    return commandId == M_UNDO || commandId == M_CUT || commandId == M_COPY || commandId == M_PASTE;
}
}  // namespace

void QVDocument::SetListAccelerators(wxWindow* list)
{
    SetCommandKeys(list, &AnyCommand);
}

void QVDocument::SetEditorAccelerators(wxWindow* window)
{
    SetCommandKeys(window, &EditorCommand);
}

bool QVDocument::FolderFilter(QData& item, void* view)
{
    return item.GetParentFolderId() == static_cast<VView*>(view)->GetCurFolder();
}

void QVDocument::AttachRecipeDropTarget(VListCtrl* list, VTreeView* tree)
{
    QVRecipeDragData* data = new QVRecipeDragData(/*withToken=*/false);
    wxDropTarget* target = Hooks().newRecipeDropTarget(*this, data, list, tree);
    wxWindow* window = list ? static_cast<wxWindow*>(list) : static_cast<wxWindow*>(tree);
    if (target && window)
        window->SetDropTarget(target);
    else
        delete data;  // the drop target owns it only once made
}

void QVDocument::OnEditClick(QVFrame* frame, wxListEvent& event)
{
    OnEditCommand(event, wxID_EDIT, GetCurView(frame), GetMouseMods());
}

void QVDocument::OnListChanged(QVFrame* frame)
{
    VView* view = GetCurView(frame);
    if (view && view->GetList())
        ShowListSelection(view);
    else if (frame && frame == GetQVFrame())
        frame->SetStatus(wxEmptyString, QVFrame::STATUS_SELECTION);  // a page with no list
}

void QVDocument::ShowListSelection(VView* view)
{
    VListCtrl* list = view ? view->GetList() : nullptr;
    if (!list)
        return;
    int selected = list->GetNSelected();
    wxString text = selected == 0 ? QGetRes()->GetString(S_NO_SELECTION)
                    : selected == 1
                        ? QGetRes()->GetString(S_ONE_SELECTED)
                        : wxString::Format(QGetRes()->GetString(S_N_SELECTED), selected);
    QVFrame* main = GetQVFrame();
    if (main && GetParentFrame(list) == main)
        main->SetStatus(text, QVFrame::STATUS_SELECTION);
    view->ShowSelectionInPreview(/*force=*/false);
}
