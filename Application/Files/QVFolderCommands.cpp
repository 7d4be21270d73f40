// The document's folder commands: moving a recipe list between folders with the path buttons of
// its title bar, the path text of a folder, the walk that finds everything below a folder, the
// repair of folders and recipes whose parent is gone, and new folders. Every walk stops at a
// folder it has passed before, so a damaged parent chain that loops cannot hang the program.
#include "Files/QVFolderCommands.h"

#include "DbTx.h"
#include "Files/QVFolder.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QResource.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "VButton.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VMessageBox.h"
#include "VPanel.h"
#include "VSeams.h"
#include "VSizer.h"

#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <unordered_set>

namespace
{
// The title bar holds at most this many folder buttons, besides the top level's.
const int MAX_PATH_BUTTONS = M_FOLDER_PATH_LAST - M_FOLDER_PATH_FIRST;

wxString FolderRootTitle(VView* view)
{
    if (!view->GetPath().empty())
        return wxFileName(view->GetPath()).GetFullName();
    wxString name;
    QGetRes()->GetShortMenuName(view->IsCloudView() ? T_CLOUD_RECIPES : RT_RECIPE, name);
    return name;
}

// The folder the path button `level` leads to from the folder with key `current`: `level` + 1
// steps up. 0 for the top level (also when a key is missing or the chain loops).
int FolderAbove(QData& folders, int current, int level)
{
    std::unordered_set<int> seen;
    int key = current;
    for (int step = 0; key != 0; ++step)
    {
        int id = QVFolder::FindFolder(folders, key);
        if (!id || !seen.insert(id).second)
            return 0;
        QData folder(folders.GetDb(), id);
        key = folder.GetParentFolderId();
        if (step == level)
            return QVFolder::FindFolder(folders, key);
    }
    return 0;
}

// The path buttons of the view's title bar for the folder record `target` (0: the top level,
// which has none). The buttons are destroyed and made again here, so this runs after the event
// of a path button has been handled, never inside it.
void BuildPathButtons(VView* view, int target)
{
    VSizer* buttons = view->GetTitleButtonSizer();
    VPanel* bar = view->GetTitlebar();
    if (!buttons || !bar)
        return;
    wxSizer* sizer = buttons->AsSizer();
    sizer->Clear(/*delete_windows=*/true);
    QDb* db = view->GetDb();
    if (target && db->IsValidKey(target))
    {
        QData folders(db, view->GetFolderTableId());
        wxFont font = bar->GetTitleWindow() ? bar->GetTitleWindow()->GetFont() : bar->GetFont();
        font.SetPointSize(font.GetPointSize() - 1);
        auto addButton = [&](int made, const wxString& label)
        {
            VButton* button =
                new VButton(bar, M_FOLDER_PATH_FIRST + made, label + wxT(" >"), wxDefaultPosition,
                            wxDefaultSize, wxBORDER_NONE | wxBU_EXACTFIT);
            button->SetFont(font);
            sizer->Insert(0, button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 1);
        };
        std::unordered_set<int> seen{target};
        int key = QData(db, target).GetParentFolderId(), made = 0;
        while (key >= 1 && made < MAX_PATH_BUTTONS)
        {
            int id = QVFolder::FindFolder(folders, key);
            if (!id || !seen.insert(id).second)
                break;
            QData folder(db, id);
            addButton(made++, folder.GetName());
            key = folder.GetParentFolderId();
        }
        addButton(made, FolderRootTitle(view));
    }
    bar->Layout();
    bar->Refresh();
}

// Appends the records of `itemTable` whose parent is `key` and, in the order asked, the folders
// below it with their contents; `seen` holds the folders already walked.
void AppendChildren(QData& itemTable, QData& folderTable, int key, wxArrayInt& items,
                    wxArrayInt& folders, bool foldersAfterChildren, std::unordered_set<int>& seen)
{
    QDb* db = folderTable.GetDb();
    for (int i = 0; itemTable.IsValid() && i < itemTable.TGetSize(); ++i)
    {
        QData item(itemTable.GetDb(), itemTable.TGetItem(i));
        if (item.IsValid() && item.GetParentFolderId() == key)
            items.Add(item.GetId());
    }
    for (int i = 0; folderTable.IsValid() && i < folderTable.TGetSize(); ++i)
    {
        QData folder(db, folderTable.TGetItem(i));
        if (!folder.IsValid() || folder.GetParentFolderId() != key ||
            !seen.insert(folder.GetId()).second)
            continue;
        if (!foldersAfterChildren)
            folders.Add(folder.GetId());
        AppendChildren(itemTable, folderTable, folder.GetFolderId(), items, folders,
                       foldersAfterChildren, seen);
        if (foldersAfterChildren)
            folders.Add(folder.GetId());
    }
}

// Moves one orphan to the top level when the brewer accepts; true when it was moved.
bool OfferOrphan(QVDocument& doc, QData& table, QData& record, int question)
{
    wxString html = wxString::Format(QGetRes()->GetString(question), VEscapeHtml(record.GetName()));
    if (VHtmlMessageBox(html, QGetRes()->GetString(S_PROGRAM_CAPTION), wxYES_NO, nullptr,
                        VTextCellSize(60, 18)) != wxYES)
        return false;
    QDb* db = table.GetDb();
    QData clone(db, record.Clone(db));
    clone.SetParentFolderId(0);
    return doc.Do(QUndoOp::NewEdit(db, table.GetId(), record.GetId(), clone.GetId()));
}
}  // namespace

QVFolderCommands::QVFolderCommands(QVDocument& document) : m_doc(document) {}

bool QVFolderCommands::DoNavFolder(VView* view, int folderKey, int level)
{
    VListCtrl* list = view ? view->GetList() : nullptr;
    if (!list)
        return false;
    // 1-2. The target folder in the view's folder table.
    QDb* db = view->GetDb();
    QData folders(db, view->GetFolderTableId());
    int target = 0;
    if (folderKey != 0)
        target = QVFolder::FindFolder(folders, folderKey);
    else if (level >= 0)
        target = FolderAbove(folders, view->GetCurFolder(), level);
    // 3-5. The view's folder and title; its path buttons once the current event is over.
    if (target)
    {
        QData folder(db, target);
        view->SetCurFolder(folder.GetFolderId());
        view->SetTitle(folder.GetName());
        DLog(wxT("NavFolder '%s': local did=%d folder_id=%d cloud_id=%d"), folder.GetName(), target,
             target, folder.GetInt(F_CLOUDID));
    }
    else
    {
        DLog(wxT("NavFolder ROOT folder"));
        view->SetCurFolder(0);
        view->SetTitle(FolderRootTitle(view));
    }
    if (VPanel* bar = view->GetTitlebar())
        bar->CallAfter(
            [document = &m_doc, view, target]
            {
                if (document->HasView(view))
                    BuildPathButtons(view, target);
            });
    list->UpdateList();
    list->Refresh();
    m_doc.UpdateCurFolder();
    if (target)
        list->SelectFirstItem();
    // Selecting nothing sends no event: the preview would keep the record of the folder before.
    m_doc.ShowListSelection(view);
    return true;
}

void QVFolderCommands::GetFolderPathFromId(int folderKey, bool cloud, wxString& path)
{
    path = wxT("/");
    QData folders(m_doc.GetDb(), m_doc.GetDb()->GetTopTable(cloud ? RT_CLOUD_FOLDER : RT_FOLDER));
    std::unordered_set<int> seen;
    for (int key = folderKey; key != 0;)
    {
        int id = QVFolder::FindFolder(folders, key);
        if (!id || !seen.insert(id).second)
            break;
        QData folder(m_doc.GetDb(), id);
        path = wxT("/") + folder.GetName() + path;
        key = folder.GetParentFolderId();
    }
    if (cloud)
        path = QGetRes()->GetString(S_CLOUD_PATH) + path;
}

int QVFolderCommands::GetChildrenOf(VView* view, QData& itemTable, QData& folderTable,
                                    QData& folder, wxArrayInt& items, wxArrayInt& folders,
                                    bool foldersAfterChildren)
{
    std::unordered_set<int> seen{folder.GetId()};
    size_t before = items.GetCount() + folders.GetCount();
    AppendChildren(itemTable, folderTable, folder.GetFolderId(), items, folders,
                   foldersAfterChildren, seen);
    return int(items.GetCount() + folders.GetCount() - before);
}

int QVFolderCommands::DoFindOrphans(QData& itemTable, QData& folderTable, bool cloud)
{
    // 1. Folders whose chain does not reach the top level: a missing parent, their own parent,
    // or a loop (every folder of a loop is offered, so all were found before any is moved).
    QDb* db = folderTable.GetDb();
    std::vector<int> folders, items;
    for (int i = 0; i < folderTable.TGetSize(); ++i)
    {
        QData folder(db, folderTable.TGetItem(i));
        if (folder.IsValid() && folder.GetParentFolderId() != 0 &&
            !QVFolder::ReachesTopLevel(folderTable, folder))
            folders.push_back(folder.GetId());
    }
    // 2. Items whose folder is missing.
    for (int i = 0; i < itemTable.TGetSize(); ++i)
    {
        QData item(itemTable.GetDb(), itemTable.TGetItem(i));
        int parent = item.IsValid() ? item.GetParentFolderId() : 0;
        if (parent != 0 && !QVFolder::FindFolder(folderTable, parent))
            items.push_back(item.GetId());
    }
    // 3. Each is asked about and moved on its own, as its own undo step.
    int moved = 0;
    for (int id : folders)
    {
        QData folder(db, id);
        moved += OfferOrphan(m_doc, folderTable, folder,
                             cloud ? S_ORPHAN_CLOUD_FOLDER : S_ORPHAN_LOCAL_FOLDER);
    }
    for (int id : items)
    {
        QData item(itemTable.GetDb(), id);
        moved +=
            OfferOrphan(m_doc, itemTable, item, cloud ? S_ORPHAN_CLOUD_ITEM : S_ORPHAN_LOCAL_ITEM);
    }
    if (moved > 0)
        DLog(wxT("FindOrphans: Found orphan folders/recipes - count=%d"), moved);
    return moved;
}

bool QVFolderCommands::DoAddFolder(VView* view, int mods)
{
    VListCtrl* list = view ? view->GetList() : nullptr;
    if (!list)
        return false;
    int viewId = view->GetId();
    if ((viewId != RT_RECIPE && viewId != T_CLOUD_RECIPES) || view->GetFolderTableId() <= 0)
        return true;
    // 2-4. The new folder in the current folder, named by the brewer.
    QDb* db = view->GetDb();
    QData folder(db, db->New(RT_FOLDER));
    folder.SetParentFolderId(view->GetCurFolder());
    VAskRequest ask;
    ask.kind = VAskKind::Text;
    ask.title = QGetRes()->GetString(S_PROGRAM_CAPTION);
    ask.prompt = QGetRes()->GetString(S_NAME_PROMPT);
    ask.initial = QGetRes()->GetString(S_NEW_FOLDER_NAME);
    // The box, and the wait of a cloud folder's storing, run the event loop, in which the list
    // may close: it is asked for again after each, and a name given for a list closed meanwhile
    // makes no folder.
    const wchar_t* const caller = L"QVFolderCommands::DoAddFolder";
    const int viewKey = m_doc.GetViewKey(view);
    wxString name;
    if (!VAsk(ask, name) || name.empty() || !(view = m_doc.FindViewAgain(viewKey, caller)))
    {
        folder.Free();
        return true;
    }
    // 5. Stored as one step; a cloud folder takes its cloud id from the insert's callback.
    folder.SetName(name);
    QUndoOp* op = new QUndoOp;
    op->Add(DbTx::NewInsertTx(db, op, view->GetFolderTableId(), folder.GetId(),
                              &QVDocument::DbInsertCallback));
    m_doc.Do(op);
    if ((view = m_doc.FindViewAgain(viewKey, caller)))
        view->GetList()->UpdateListWithSelections();
    if (viewId == T_CLOUD_RECIPES)
        m_doc.UpdateTreeFolders(/*cloud=*/true, /*create=*/false);
    return true;
}
