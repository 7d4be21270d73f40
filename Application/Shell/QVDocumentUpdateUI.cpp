// Which commands of the menus and tool bars are enabled: the rules look only at the current view
// (a list and its selection, the record type it shows, a preview), the clipboard and the undo
// stacks. A command that nothing in this build carries out is greyed as well; a dialog view with
// a command function (the recipe editor) decides the commands it runs itself.
#include "Shell/QVDocument.h"

#include "QData.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "VListCtrl.h"
#include "VView.h"

#include <wx/event.h>

namespace
{
// What the rules read of the current view, gathered once per item.
struct ViewState
{
    VView* view;
    bool list;
    int selected;  // rows selected in its list
    int type;      // the record type its list shows; 0 for other views
    bool recipeList;
};

bool IsRecipeList(const ViewState& s)
{
    return s.type == RT_RECIPE || s.type == T_CLOUD_RECIPES;
}

// The one selected row's record key; 0 when not exactly one row is selected or its key names no
// record (a row of a folder table being refilled).
int OneSelectedKey(const ViewState& s)
{
    if (!s.list || s.selected != 1)
        return 0;
    QDb* db = s.view->GetDb();
    int key = s.view->GetList()->GetFirstSelectedKey();
    return db && db->IsValidKey(key) ? key : 0;
}

// One row selected and it is a record, not a folder: the rules that act on one recipe.
bool OneRecordSelected(const ViewState& s)
{
    int key = OneSelectedKey(s);
    return key && !QData(s.view->GetDb(), key).IsFolder();
}

bool PrintRule(const ViewState& s, int id)
{
    if (s.recipeList)
        return OneRecordSelected(s);
    if (id == M_PRINT && (s.view->IsCalendar() || s.view->IsDialog()))
        return true;
    return s.view->GetPreview() != nullptr;
}

// Rename: one row, but not a cloud item that was never synchronised.
bool RenameRule(const ViewState& s)
{
    if (!s.list || s.selected != 1)
        return false;
    int key = OneSelectedKey(s);
    if (!key)
        return true;
    QData item(s.view->GetDb(), key);
    return !(item.IsCloud() && item.HasField(F_CLOUD_STATE) && item.GetInt(F_CLOUD_STATE) == 0);
}
}  // namespace

void QVDocument::OnUpdateUI(QVFrame* frame, wxUpdateUIEvent& event)
{
    VView* view = GetCurView(frame);
    if (!view)
        return;
    int id = event.GetId();
    if (!IsCommandAvailable(id))
    {
        event.Enable(false);
        return;
    }
    // A dialog view answers for its own commands first, as it runs them first (OnCommand).
    if (view->IsDialog() && OnDialogCommand(event, id, view, /*modifiers=*/0))
        return;
    ViewState s{view, view->IsList() && view->GetList(), 0, 0, false};
    if (s.list)
    {
        s.selected = view->GetList()->GetNSelected();
        s.type = view->GetListDataType();
        s.recipeList = IsRecipeList(s);
    }
    switch (id)
    {
    case M_EXPORT_ALL:
    case M_SELECT_ALL:
    case M_PREVIEW_OFF:
    case M_PREVIEW_BESIDE:
    case M_PREVIEW_BELOW:
    case M_PRINT_TABLE:
    case M_COLUMNS:
    case M_SAVE_REPORT_CSV:
        event.Enable(s.list);
        break;
    case M_CUT:
    case M_COPY:
    case M_EXPORT_SELECTED:
    case M_DELETE:
        event.Enable(s.list && s.selected >= 1);
        break;
    case M_EDIT:
    case M_CLOUD_SHARE:
    case M_CLOUD_RATE:
    case M_INV_FROM_ING:
        event.Enable(s.list && s.selected == 1);
        break;
    case M_PRINT:
    case M_SAVE_PREVIEW:
        event.Enable(PrintRule(s, id));
        break;
    case M_PASTE:
        event.Enable(s.list && (m_clipItems > 0 || m_clipFolders > 0) && m_clipType == s.type);
        break;
    case M_UNDO:
        event.Enable(!m_undo.empty());
        break;
    case M_REDO:
        event.Enable(!m_redo.empty());
        break;
    case M_CLOSE:
        event.Enable(true);
        break;
    case M_RENAME:
        event.Enable(RenameRule(s));
        break;
    case M_NEW_FOLDER:
        event.Enable(s.recipeList);
        break;
    case M_REMOVE_INVENTORY:
    case M_ADD_TO_CART:
    case M_EDIT_WINDOW:
    case M_ADD_BREWLOG:
    case M_BREWSHEET:
        event.Enable(s.recipeList && OneRecordSelected(s));
        break;
    case M_DELETE_ALL:
    case M_ADD_INVENTORY:
        event.Enable(s.type == RT_SHOPPING || s.type == T_CLOUD_SHOPPING);
        break;
    case M_ARCHIVE_RESTORE:
        event.Enable((s.list && s.selected >= 1) || view->GetId() == M_ARCHIVE_PREVIEW);
        break;
    default:
        break;  // not the document's to decide
    }
}
