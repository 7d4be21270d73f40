// Command dispatch: every command of a frame goes to the current view's own command function,
// then to the edit table, then to the navigation table. The tables' ids are the program's fixed
// lists; the shell fills the entries it carries out itself (launching views, closing tabs, the
// preview pane, undo and redo, printing) and the modules fill the rest at start-up. Also the
// document's undo and redo stacks.
#include "Shell/QVDocument.h"

#include "QData.h"
#include "QOpts.h"
#include "QSchema.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "Shell/QVOptions.h"
#include "VGlobals.h"
#include "VListColumns.h"
#include "VListCtrl.h"
#include "VNotebook.h"
#include "VPanel.h"

#include <wx/utils.h>

#include <algorithm>
#include <iterator>
#include <unordered_set>
#include <vector>

namespace
{
// Windows of the recipe editor that the column editor looks for, and the record type whose
// fields its ingredient list offers.
const int EDITOR_NOTEBOOK = 8029, EDITOR_INGREDIENT_LIST = F_R_INGREDIENTS,
          INGREDIENT_TYPE = RT_INGRED_FIELDS;

// Record types whose id doubles as the command that opens their list. BuildNavCommands binds each
// one to OpenList, and IsCommandAvailable searches the same array to see whether the type has a
// table, so an id added here gets both. RT_ARCHIVE stays out because its table is in the archive
// database, and the recipe lists stay out because OpenRecipeList also resets their folder.
const int LIST_IDS[] = {RT_NOTES,      RT_HOPS,           RT_GRAIN,
                        RT_MISC,       RT_WATER,          RT_YEAST,
                        RT_STYLE,      RT_EQUIPMENT,      RT_MASH,
                        RT_SHOPPING,   RT_CARBONATION,    RT_AGE,
                        RT_INVENTORY,  RT_RECIPE_SEARCH,  RT_CLOUD_SEARCH,
                        T_CLOUD_WATER, T_CLOUD_HOPS,      T_CLOUD_GRAIN,
                        T_CLOUD_MISC,  T_CLOUD_YEAST,     T_CLOUD_CARBONATION,
                        T_CLOUD_AGE,   T_CLOUD_EQUIPMENT, T_CLOUD_MASH,
                        T_CLOUD_STYLE, T_CLOUD_SHOPPING,  T_CLOUD_INVENTORY};

// Ids of the tools, used in the same two places as LIST_IDS: BuildNavCommands binds them to
// OpenTool, and IsCommandAvailable requires a table for them in the main database.
const int TOOL_IDS[] = {
    RT_TOOL_HYDROMETER,     RT_TOOL_WEIGHT_VOLUME, RT_TOOL_INFUSION,     RT_TOOL_CARBONATION,
    RT_TOOL_TEMPERATURE,    RT_TOOL_GRAVITY,       RT_TOOL_PRESSURE,     RT_TOOL_WEIGHT,
    RT_TOOL_VOLUME,         RT_TOOL_DECOCTION,     RT_TOOL_MASH_ADJUST,  RT_TOOL_BOIL_OFF,
    RT_TOOL_ATTENUATION,    RT_TOOL_DILUTION,      RT_TOOL_HOP_AGE,      RT_TOOL_REFRACTOMETER,
    RT_TOOL_YEAST_STARTER,  RT_TOOL_BITTERNESS,    RT_TOOL_WATER_NEEDED, RT_TOOL_WATER_PROFILE,
    RT_TOOL_GRAVITY_ADJUST, RT_TOOL_MASH_PH,       RT_TOOL_MEAD,         RT_TOOL_SULFITE,
    RT_TOOL_BACKSWEETEN,    RT_TOOL_COLOR,         RT_TOOL_CARB_UNITS,   RT_TOOL_PARTI_GYLE,
    RT_TOOL_HOP_RATE};

// Commands of the edit table that other modules carry out.
const int MODULE_EDIT_IDS[] = {wxID_EDIT,
                               M_EDIT,
                               M_EDIT_WINDOW,
                               M_OPEN,
                               M_EXPORT_ALL,
                               M_EXPORT_SELECTED,
                               M_CUT,
                               M_COPY,
                               M_PASTE,
                               M_DELETE,
                               M_NEW_NOTE,
                               M_NEW_HOP,
                               M_NEW_GRAIN,
                               M_NEW_MISC,
                               M_NEW_WATER,
                               M_NEW_YEAST,
                               M_NEW_STYLE,
                               M_NEW_EQUIPMENT,
                               M_NEW_MASH,
                               M_NEW_RECIPE,
                               M_NEW_CARBONATION,
                               M_NEW_AGE,
                               M_RENAME,
                               M_SHOP_ADD_ITEM,
                               M_INV_ADD_HOP,
                               M_INV_ADD_GRAIN,
                               M_INV_ADD_YEAST,
                               M_INV_ADD_MISC,
                               M_SHOP_ADD_GRAIN,
                               M_SHOP_ADD_HOP,
                               M_SHOP_ADD_YEAST,
                               M_SHOP_ADD_MISC,
                               M_INV_ADD_WATER,
                               M_SHOP_ADD_WATER,
                               M_NEW_FOLDER,
                               M_SELECT_ALL,
                               M_DELETE_ALL,
                               M_REMOVE_INVENTORY,
                               M_ADD_TO_CART,
                               M_ADD_INVENTORY,
                               M_ADD_BREWLOG,
                               M_BREWSHEET,
                               M_CLOUD_SHARE,
                               M_CHANGE_USER,
                               M_CLOUD_RATE,
                               M_SAVE_REPORT_CSV,
                               M_RECOVER,
                               M_IMPORT_OLD,
                               M_BACKUP_ZIP,
                               M_RESTORE_ZIP,
                               M_ARCHIVE_RESTORE,
                               M_ARCHIVE_COPY,
                               M_INV_FROM_ING,
                               M_INVENTORY_IMPORT};

// Commands of the navigation table that other modules carry out.
const int MODULE_NAV_IDS[] = {M_CHECK_UPDATES};

// True when the command asks for a view of its own instead of a tab. The 2 is the value
// GetMouseMods gives for Shift without Control.
bool IsSingle(const QVCommand& c)
{
    return c.modifiers == 2;
}

long ExtraLong(const QVCommand& c)
{
    // The cast goes through a pointer so that an event of another class gives null, and so 0,
    // where a cast to a reference would throw.
    wxCommandEvent* command = dynamic_cast<wxCommandEvent*>(&c.event);
    return command ? command->GetExtraLong() : 0;
}

// ---- The shell's own edit commands ----

bool PathButton(QVDocument& doc, const QVCommand& c)
{
    // The button's place in the path is its distance from the first id of the range:
    // M_FOLDER_PATH_FIRST + 3 gives 3. Callers that name a folder instead of a button pass -1
    // here.
    doc.NavFolder(c.view, 0, c.id - M_FOLDER_PATH_FIRST);
    return true;
}

// Gives false when there is no view, or when the view reports that it did not print. The other two
// commands that hand their work to the view do the same.
bool Print(QVDocument&, const QVCommand& c)
{
    return c.view && c.view->OnPrint();
}

bool PrintTable(QVDocument&, const QVCommand& c)
{
    return c.view && c.view->PrintTableReport();
}

bool SavePreview(QVDocument&, const QVCommand& c)
{
    return c.view && c.view->OnSavePreview();
}

bool UndoCommand(QVDocument& doc, const QVCommand&)
{
    doc.Undo();
    return true;
}

bool RedoCommand(QVDocument& doc, const QVCommand&)
{
    doc.Redo();
    return true;
}

bool PreviewPane(QVDocument& doc, const QVCommand& c)
{
    // Only the off and below ids are tested, so any other id bound to this function would mean the
    // pane beside the list.
    int mode = c.id == M_PREVIEW_OFF     ? VView::SPLIT_NONE
               : c.id == M_PREVIEW_BELOW ? VView::SPLIT_HORIZONTAL
                                         : VView::SPLIT_VERTICAL;
    // The open views change at once; the stored option keeps the choice.
    doc.UpdatePreviewSplitters(mode);
    QGetOpt()->SetInt(O_PREVIEW_MODE, mode);
    return true;
}

// The column editor of the view's list, or of the ingredient list on the current page of a
// recipe editor.
bool EditColumns(QVDocument&, const QVCommand& c)
{
    VListCtrl* list = c.view ? c.view->GetList() : nullptr;
    int typeId = 0;
    // The record at the list's source table tells which type's fields the column editor offers.
    if (list)
        typeId = QData(c.view->GetDb(), list->GetSrcTableId()).TGetType();
    else if (c.view && c.view->IsDialog() && c.view->GetId() == M_RECIPE_EDITOR &&
             c.view->GetDialog())
    {
        // Each lookup may give null: no such window, a window of another class, or no current
        // page. The list then stays null and the command ends without opening the editor.
        VNotebook* pages =
            wxDynamicCast(c.view->GetDialog()->FindWindow(EDITOR_NOTEBOOK), VNotebook);
        wxWindow* page = pages ? pages->GetCurrentPage() : nullptr;
        list = page ? wxDynamicCast(page->FindWindow(EDITOR_INGREDIENT_LIST), VListCtrl) : nullptr;
        if (list && !list->IsColumnPopupAllowed())
            list = nullptr;
        typeId = INGREDIENT_TYPE;
    }
    // Without a list no schema is asked for, so a schema that is found also means that list and
    // view are there. The columns are refreshed only when the dialog reports a change.
    QSchema* type = list ? c.view->GetDb()->GetSchema(typeId) : nullptr;
    if (type && list->GetColumns()->DoEditDialog(list, *type, 0))
        list->RefreshColumns();
    return true;
}

// Answers true even when the view is not a recipe editor, so the command counts as dealt with.
// IsRecipeEditor has to accept a null view, because there may be no current one.
bool SaveCommand(QVDocument& doc, const QVCommand& c)
{
    if (QVDocument::IsRecipeEditor(c.view))
        doc.DoSaveChanges(c.view);
    return true;
}

bool SaveAsCommand(QVDocument& doc, const QVCommand& c)
{
    if (QVDocument::IsRecipeEditor(c.view))
        doc.DoSaveAs(c.view, c.modifiers);
    return true;
}

bool CloudSync(QVDocument& doc, const QVCommand& c)
{
    doc.DoCloudSync(c.event, c.view, c.modifiers);
    return true;
}

// The month and year commands share this function; the id is passed on and decides which way and
// how far the calendar moves.
bool CalendarMonth(QVDocument& doc, const QVCommand& c)
{
    doc.ChangeCalendarMonth(c.id, c.view);
    return true;
}

// ---- The shell's own navigation commands ----

bool OpenRecipeList(QVDocument& doc, const QVCommand& c)
{
    // The command id is also the record type of the list and the id its view is found by. The view
    // is looked up after the launch because LaunchList is not asked for it here, and it may be
    // missing.
    doc.LaunchList(doc.GetDb(), c.id, IsSingle(c));
    if (VView* view = doc.FindView(c.id, 0))
        doc.NavFolder(view, 0, -1);  // back to the top level
    return true;
}

bool OpenList(QVDocument& doc, const QVCommand& c)
{
    // The archive list is the one that reads the archive database; the others read the main one.
    doc.LaunchList(c.id == RT_ARCHIVE ? doc.GetArchiveDb() : doc.GetDb(), c.id, IsSingle(c));
    return true;
}

bool OpenFolder(QVDocument& doc, const QVCommand& c)
{
    // The folder travels in the event's extra long, with its sign choosing the list as
    // DoOpenFolder describes. An event that carries none gives 0, the top level of the recipe
    // list.
    doc.DoOpenFolder(int(ExtraLong(c)), IsSingle(c));
    return true;
}

bool OpenCalendar(QVDocument& doc, const QVCommand& c)
{
    doc.LaunchCalendar(doc.GetDb(), c.id, IsSingle(c));
    return true;
}

bool OpenTool(QVDocument& doc, const QVCommand& c)
{
    doc.LaunchTool(c.id, IsSingle(c));
    return true;
}

// The tab closes once the command that asked for it has finished. The close names the view it
// was asked for: by the time it runs another tab may be in front (a click on its title handled
// in the same turn), and that one must not close in its place. A close without saving is the
// brewer's last word on the view's edits: another close that comes first (the window's, the
// exit's) discards them too.
bool QueueClose(QVDocument& doc, const QVCommand& c)
{
    wxWindow* frame = c.frame ? c.frame : QVFrame::GetMainFrame();
    // A key of 0 means there is no open view to close. The use of c.view below relies on a null
    // view having that key.
    const int viewKey = doc.GetViewKey(c.view);
    if (!frame || !viewKey)
        return true;
    if (c.id == M_CLOSE_NO_SAVE)
        c.view->SetDiscardQueued(true);
    // QueueEvent takes ownership of the event, so it must be allocated with new and not deleted
    // here. The extra long carries the original close command and the int carries the view's key;
    // CloseTab reads both back.
    wxCommandEvent* close = new wxCommandEvent(wxEVT_MENU, M_CLOSE_TAB_DEFERRED);
    close->SetExtraLong(c.id);
    close->SetInt(viewKey);
    frame->GetEventHandler()->QueueEvent(close);
    return true;
}

// The view the close was queued for, when it is still open; nothing otherwise. A close without
// saving that the view refused (its questions answered No) leaves it as it was before.
bool CloseTab(QVDocument& doc, const QVCommand& c)
{
    wxCommandEvent* close = dynamic_cast<wxCommandEvent*>(&c.event);
    // An event of another class gives key 0, which must match no view: past the test below, close
    // is used without another check.
    const int viewKey = close ? close->GetInt() : 0;
    VView* view = doc.FindViewByKey(viewKey);
    if (!view)
    {
        DLog(wxT("CloseTab: the view the close was queued for is gone"));
        return true;
    }
    const int command = int(close->GetExtraLong());
    doc.DoCloseCurTab(command, view, doc.GetNotebook(), /*force=*/false);
    // The view is looked up by key once more because a close that went through has deleted it, and
    // the old pointer may not be touched. Finding it means the close was refused, so the discard
    // mark set by QueueClose is taken back.
    VView* kept = command == M_CLOSE_NO_SAVE ? doc.FindViewByKey(viewKey) : nullptr;
    if (kept)
        kept->SetDiscardQueued(false);
    return true;
}

bool Options(QVDocument& doc, const QVCommand&)
{
    doc.DoOptions(0);
    return true;
}

// Gives false when the document has no options object. The dialog's parent is the frame the
// command came from, or the document's frame when the command names none.
bool About(QVDocument& doc, const QVCommand& c)
{
    QVOptions* options = doc.GetOptions();
    return options && options->DoAbout(c.frame ? c.frame : doc.GetQVFrame());
}

bool WebPage(QVDocument&, const QVCommand& c)
{
    if (c.id == M_FORUM)
        QVOptions::DoForum();
    else if (c.id == M_SUPPORT)
        QVOptions::DoSupport();
    else
        QVOptions::DoVideo();
    return true;
}

bool FirstRunSettings(QVDocument& doc, const QVCommand&)
{
    doc.GetOptions()->DoStartupOpts(doc.GetQVFrame(), &doc);
    return true;
}

bool AllAddons(QVDocument& doc, const QVCommand&)
{
    // The -1 stands for no particular type, where ViewAddons passes the id of a view. With no view
    // to tell local from cloud, the stored option decides.
    doc.DoAddons(-1, QGetOpt()->GetInt(O_CLOUD_RECIPES) > 0);
    return true;
}

bool ViewAddons(QVDocument& doc, const QVCommand& c)
{
    // The type comes from the current view and not from the command id, so the add-on ids of the
    // single types can share this function. Without a view the type is 0 and the cloud flag is
    // false.
    doc.DoAddons(c.view ? c.view->GetId() : 0, c.view && c.view->IsCloudView());
    return true;
}

QVCommandMap BuildEditCommands()
{
    QVCommandMap map(L"OnEditCommand");
    // These ids are declared without a function. Until a module sets one, the table answers for
    // them but IsCommandAvailable reports them as unavailable.
    for (int id : MODULE_EDIT_IDS)
        map.Declare(id);
    const std::pair<int, QVCommandFunc> own[] = {{M_PRINT, Print},
                                                 {M_PRINT_TABLE, PrintTable},
                                                 {M_SAVE_PREVIEW, SavePreview},
                                                 {M_UNDO, UndoCommand},
                                                 {M_REDO, RedoCommand},
                                                 {M_PREVIEW_OFF, PreviewPane},
                                                 {M_PREVIEW_BELOW, PreviewPane},
                                                 {M_PREVIEW_BESIDE, PreviewPane},
                                                 {M_COLUMNS, EditColumns},
                                                 {M_CLOUD_SYNC, CloudSync},
                                                 {M_CAL_NEXT_MONTH, CalendarMonth},
                                                 {M_CAL_PREV_MONTH, CalendarMonth},
                                                 {M_CAL_THIS_MONTH, CalendarMonth},
                                                 {M_CAL_NEXT_YEAR, CalendarMonth},
                                                 {M_CAL_PREV_YEAR, CalendarMonth},
                                                 {M_SAVE, SaveCommand},
                                                 {M_SAVE_AS, SaveAsCommand}};
    for (const auto& entry : own)
    {
        map.Declare(entry.first);
        map.Set(entry.first, entry.second);
    }
    map.DeclareRange(M_FOLDER_PATH_FIRST, M_FOLDER_PATH_LAST);
    // The last id is part of the range, hence the <= here. Each button has its own id and shares
    // one function, which works out the position from the id.
    for (int id = M_FOLDER_PATH_FIRST; id <= M_FOLDER_PATH_LAST; ++id)
        map.Set(id, PathButton);
    return map;
}

QVCommandMap BuildNavCommands()
{
    QVCommandMap map(L"OnNavCommand");
    for (int id : MODULE_NAV_IDS)
        map.Declare(id);
    // Declares an id and binds its function in one step, so that the shell's own commands are
    // handled from the moment the table exists.
    auto own = [&map](int id, QVCommandFunc func)
    {
        map.Declare(id);
        map.Set(id, func);
    };
    own(RT_RECIPE, OpenRecipeList);
    own(T_CLOUD_RECIPES, OpenRecipeList);
    for (int id : LIST_IDS)
        own(id, OpenList);
    own(RT_ARCHIVE, OpenList);
    own(RT_FOLDER, OpenFolder);
    own(M_CALENDAR, OpenCalendar);
    for (int id : TOOL_IDS)
        own(id, OpenTool);
    for (int id : {M_CLOSE, M_CLOSE_SAVE, M_CLOSE_NO_SAVE})
        own(id, QueueClose);
    own(M_CLOSE_TAB_DEFERRED, CloseTab);
    for (int id : {int(wxID_PREFERENCES), M_OPTIONS})
        own(id, Options);
    own(M_FIRST_RUN, FirstRunSettings);
    for (int id : {int(wxID_ABOUT), M_ABOUT})
        own(id, About);
    for (int id : {M_FORUM, M_SUPPORT, M_VIDEO})
        own(id, WebPage);
    own(M_ADDONS, AllAddons);
    for (int id :
         {M_ADDONS_HOPS, M_ADDONS_GRAIN, M_ADDONS_WATER, M_ADDONS_YEAST, M_ADDONS_MISC,
          M_ADDONS_EQUIPMENT, M_ADDONS_STYLE, M_ADDONS_MASH, M_ADDONS_CARBONATION, M_ADDONS_AGE})
        own(id, ViewAddons);
    return map;
}
}  // namespace

// Tells whether a command can be carried out now. The edit table is asked first, as in OnCommand,
// so an id that it answers is never looked up in the navigation table.
bool QVDocument::IsCommandAvailable(int id)
{
    QVCommandMap& edit = EditCommands();
    QVCommandMap& nav = NavCommands();
    if (edit.Answers(id))
        return edit.IsHandled(id);
    if (!nav.Answers(id))
        return true;  // not a command of the tables: a view's own
    if (!nav.IsHandled(id))
        return false;
    // Lists and tools open only when their record type was declared in this build.
    if (id == RT_ARCHIVE)
        return GetArchiveDb()->GetTopTable(id) != 0;
    // A type without a top table has nothing to open. Other handled navigation commands, such as
    // the calendar or the options, need no table and count as available.
    if (id == RT_RECIPE || id == T_CLOUD_RECIPES ||
        std::find(std::begin(LIST_IDS), std::end(LIST_IDS), id) != std::end(LIST_IDS) ||
        std::find(std::begin(TOOL_IDS), std::end(TOOL_IDS), id) != std::end(TOOL_IDS))
        return GetDb()->GetTopTable(id) != 0;
    return true;
}

// The table is built on the first call and is shared by all documents. It is returned by reference
// so that modules can fill entries in the same table that dispatch runs, and the functions in it
// get the document as an argument.
QVCommandMap& QVDocument::EditCommands()
{
    static QVCommandMap map = BuildEditCommands();
    return map;
}

QVCommandMap& QVDocument::NavCommands()
{
    static QVCommandMap map = BuildNavCommands();
    return map;
}

// ---- Dispatch ---------------------------------------------------------------------------------

void QVDocument::OnCommand(QVFrame* frame, wxEvent& event, int modifiers)
{
    int id = event.GetId();
    VView* view = GetCurView(frame);
    // A dialog's own function comes first and can take a command before the tables see it. When it
    // returns false the command goes on to them like any other.
    if (view && view->IsDialog() && OnDialogCommand(event, id, view, modifiers))
        return;
    if (OnEditCommand(event, id, view, modifiers))
        return;
    OnNavCommand(frame, event, id, view, modifiers);
}

VView* QVDocument::GetCurView(QVFrame* frame)
{
    QVFrame* from = frame ? frame : GetQVFrame();
    return from ? from->GetCurView() : nullptr;
}

bool QVDocument::OnDialogCommand(wxEvent& event, int id, VView* view, int modifiers)
{
    // The test for a function must come before the call, since a view need not have one.
    return view && view->HasDialogCommandFunc() &&
           view->m_dialogCommandFunc(event, id, view, modifiers);
}

bool QVDocument::OnEditCommand(wxEvent& event, int id, VView* view, int modifiers)
{
    // Edit commands get no frame: their functions must work from the view and the document and not
    // read c.frame.
    QVCommand command{nullptr, event, id, view, modifiers};
    return EditCommands().Run(*this, command);
}

bool QVDocument::OnNavCommand(QVFrame* frame, wxEvent& event, int id, VView* view, int modifiers)
{
    QVCommand command{frame, event, id, view, modifiers};
    return NavCommands().Run(*this, command);
}

int QVDocument::GetMouseMods()
{
    wxMouseState state = wxGetMouseState();
    // Control wins when both keys are down: Control with Shift gives 1, and only Shift without
    // Control gives 2, the value IsSingle looks for.
    return state.ControlDown() ? 1 : state.ShiftDown() ? 2 : 0;
}

void QVDocument::DoOpenFolder(int folderId, bool singleView)
{
    // The sign chooses the list and the absolute value is the folder: -12 opens folder 12 of the
    // cloud recipes, 12 opens folder 12 of the brewer's own, and 0 is that list's top level. A
    // list that is already open is raised as it stands, and singleView then has no effect.
    int list = folderId < 0 ? T_CLOUD_RECIPES : RT_RECIPE;
    if (!FindAndRaiseView(list, 0))
        LaunchList(GetDb(), list, singleView);
    if (VView* view = FindView(list, 0))
        NavFolder(view, std::abs(folderId), -1);
}

bool QVDocument::DoCloseCurTab(int command, VView* view, VNotebook* notebook, bool force)
{
    // The key is taken while the view is known to exist, since later only the key can tell whether
    // the pointer still holds. True means that the view is gone, false that it stayed open or was
    // not open at all. The force flag skips CanClose only: a save that fails can still stop a
    // forced close.
    const int viewKey = GetViewKey(view);
    if (!viewKey)
        return false;
    // 1-3. The view may refuse, and saves itself when it should. Its questions run the event
    // loop, in which it may close otherwise: after each it is asked for again, and one closed
    // meanwhile counts as closed.
    if (!force && !view->CanClose(command))
        return false;
    if (!(view = FindViewAgain(viewKey, L"QVDocument::DoCloseCurTab")))
        return true;
    // This waits until the view has agreed to close, so a refusal leaves its record and its save
    // setting alone. It must also come before the save test below, because it clears the setting
    // that test reads.
    DiscardIfChosen(view, command);
    if (view->GetSaveOnClose() && !view->SaveBeforeClose(command))
        return false;
    if (!(view = FindViewAgain(viewKey, L"QVDocument::DoCloseCurTab")))
        return true;
    // 4. The view goes; then its window.
    bool single = view->IsSingleView();
    // Frame and page are read before DeleteClosedView, after which the view can no longer be asked
    // for them.
    QVFrame* frame = wxDynamicCast(view->GetFrame(), QVFrame);
    wxWindow* page = view->GetMainWindow();
    DeleteClosedView(view);
    if (single)
    {
        // A frame that is already closing, or whose close is decided, must not be closed a second
        // time from here. The decision is recorded before Close because Close(false) sends an
        // event that a handler may veto.
        if (frame && !frame->IsClosing() && !frame->IsCloseDecided() && command != wxID_CLOSE)
        {
            frame->DestroyChildren();
            frame->DecideClose();
            frame->Close(/*force=*/false);
        }
        return true;
    }
    // A page that the notebook does not hold leaves the notebook unchanged; the close still counts
    // as done because the view is gone.
    int index = notebook && page ? notebook->GetPageIndex(page) : wxNOT_FOUND;
    if (index != wxNOT_FOUND)
    {
        // A tab closed behind the one in front leaves the front one where it is.
        const bool wasInFront = notebook->GetSelection() == index;
        notebook->DeletePage(size_t(index));
        // The tab to the left comes to the front: closing tab 2 selects tab 1. Closing tab 0
        // selects the new tab 0, which was tab 1 before. After the last tab there is nothing to
        // select.
        if (wasInFront && notebook->GetPageCount() > 0)
            notebook->SetSelection(size_t(index > 0 ? index - 1 : 0));
    }
    return true;
}

void QVDocument::DiscardIfChosen(VView* view, int command)
{
    if (command != M_CLOSE_NO_SAVE && !view->IsDiscardQueued())
        return;
    // With this off, DoCloseCurTab skips SaveBeforeClose and the edits are dropped. A record that
    // the view was to delete on cancel is freed as well, provided it has an id and is still valid.
    view->SetSaveOnClose(false);
    QData record(view->GetDb(), view->GetDataId());
    if (view->GetDeleteOnCancel() && view->GetDataId() != 0 && record.IsValid())
        record.Free();
}

// To be called after anything that may run the event loop. The old pointer must then be replaced
// by the result, which is null when the view has closed.
VView* QVDocument::FindViewAgain(int viewKey, const wchar_t* caller)
{
    VView* view = FindViewByKey(viewKey);
    if (!view)
        DLog(wxT("%s: the view closed while it waited"), caller);
    return view;
}

bool QVDocument::FindRecordAgain(QData& record, QDb* db, int recordId, int type,
                                 const wchar_t* caller)
{
    record.Attach(db, recordId);
    // The type is compared as well as the id, since the id may by then stand for a record of
    // another type. A type of 0 never matches. The record stays attached to the id even when the
    // answer is false.
    const bool there = type != 0 && record.GetType() == type;
    if (!there)
        DLog(wxT("%s: record %d went while it waited"), caller, recordId);
    return there;
}

void QVDocument::UpdatePreviewSplitters(int mode)
{
    // Each direction has its own stored sash position, as a height does not serve as a width. The
    // position is read once and given to every open view.
    int sash = QGetOpt()->GetInt(mode > VView::SPLIT_HORIZONTAL ? O_PREVIEW_SASH_BESIDE
                                                                : O_PREVIEW_SASH_BELOW);
    for (size_t i = 0; i < GetNViews(); ++i)
    {
        VView* view = GetView(int(i));
        view->UpdateSplitter(mode, sash);
        view->OnFirstInit();
    }
}

// ---- Undo and redo ----------------------------------------------------------------------------

bool QVDocument::Do(QUndoOp* step)
{
    wxString held;
    const bool done = DoNamingHeldFile(step, held);
    if (!held.empty())
        TellDataFileHeld(held);
    return done;
}

bool QVDocument::DoNamingHeldFile(QUndoOp* step, wxString& heldFile)
{
    heldFile.clear();
    if (!step)
        return false;
    bool done = RunNamingHeldFile([step] { return step->Do(); }, heldFile);
    if (done)
    {
        // A new step makes the undone ones meaningless, since they were recorded against a state
        // that no longer follows. They are discarded before the redo stack is cleared, as the
        // stack holds bare pointers.
        m_undo.push_back(step);
        for (QUndoOp* dropped : m_redo)
            DiscardStep(dropped);
        m_redo.clear();
    }
    // The tree is updated from the step whether it succeeded or not, and before a failed step is
    // discarded. The name of a held file is left to the caller only after a failure; after a
    // success it is reported here and cleared, so that Do does not report it twice.
    UpdateTreeFolderFromOp(step);
    if (!done)
        DiscardStep(step);
    else if (!heldFile.empty())
    {
        // A write outside the step, made in a box's loop while it ran, met the lock.
        TellDataFileHeld(heldFile);
        heldFile.clear();
    }
    return done;
}

// Runs the step in the document that owns the record's database, so it lands on that document's
// undo stack. The step is used up in each case: deleted here when there is no document, discarded
// by Do when it fails, and otherwise kept on the stack, which lets the views still read it.
bool QVDocument::DoInDocumentOf(QData& record, QUndoOp* step)
{
    QDb* db = record.GetDb();
    QVDocument* document = db ? dynamic_cast<QVDocument*>(db->GetDocument()) : nullptr;
    if (!document)
    {
        delete step;
        return false;
    }
    if (!document->Do(step))
        return false;
    document->UpdateAllViews(-1, -1, step);
    return true;
}

void QVDocument::Undo()
{
    RunTopStep(m_undo, m_redo, /*undo=*/true);
}

void QVDocument::Redo()
{
    RunTopStep(m_redo, m_undo, /*undo=*/false);
}

void QVDocument::RunTopStep(std::vector<QUndoOp*>& from, std::vector<QUndoOp*>& to, bool undo)
{
    if (from.empty())
        return;
    // The step leaves its stack before it runs, so while it runs it is on neither, and
    // ForgetStepsNaming cannot discard it. Redo calls the step's own Do and not the document's,
    // which would clear the remaining redo steps.
    QUndoOp* step = from.back();
    from.pop_back();
    wxString held;
    const bool ran =
        RunNamingHeldFile([step, undo] { return undo ? step->Undo() : step->Do(); }, held);
    // A step that ran moves to the other stack: with A and B done, Undo takes B and leaves it for
    // Redo. One stopped by a held file goes back on top. One that failed otherwise is on no stack
    // and is discarded at the end, after the tree and the views have read it.
    if (ran)
        to.push_back(step);
    else if (!held.empty())
        from.push_back(step);  // rolled back to where it stood before: it may run again
    UpdateTreeFolderFromOp(step);
    UpdateAllViews(-1, -1, step);
    if (!held.empty())
        TellDataFileHeld(held);
    else if (!ran)
        DiscardStep(step);
}

void QVDocument::ForgetStepsNaming(QDb* db, int table, const std::vector<int>& records)
{
    // A step that names a freed record would act on an id that no longer stands for it, so both
    // stacks are searched. The set keeps each lookup quick when many records go at once.
    const std::unordered_set<int> freed(records.begin(), records.end());
    int dropped = 0;
    for (std::vector<QUndoOp*>* stack : {&m_undo, &m_redo})
    {
        std::vector<QUndoOp*> kept;
        for (QUndoOp* step : *stack)
        {
            // Steps that name none of the records keep their order: A, B, C with B naming one
            // becomes A, C.
            if (!step->Names(db, table, freed))
            {
                kept.push_back(step);
                continue;
            }
            DiscardStep(step);
            ++dropped;
        }
        stack->swap(kept);
    }
    if (dropped)
        DLog(wxT("ForgetStepsNaming: %d undo steps named freed records of table %d"), dropped,
             table);
}
