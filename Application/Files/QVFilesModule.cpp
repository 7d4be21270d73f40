// The files module's hooks and commands.
#include "Files/QVFilesModule.h"

#include "Files/MyDropTarget.h"
#include "Files/QVArchive.h"
#include "Files/QVBackup.h"
#include "Files/QVClipboard.h"
#include "Files/QVDragDrop.h"
#include "Files/QVExport.h"
#include "Files/QVFileTabs.h"
#include "Files/QVFolder.h"
#include "Files/QVFolderCommands.h"
#include "Files/QVItemCommands.h"
#include "Files/QVOldData.h"
#include "Files/QVRecovery.h"
#include "Files/QVStock.h"
#include "QDb.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "Shell/QVDocument.h"
#include "Shell/QVRecipeDrag.h"
#include "Tables/QVTableFrame.h"

namespace
{
// ---- Commands ----

bool AddCommand(QVDocument& doc, const QVCommand& c)
{
    // The service object is a temporary that ends with this statement, so nothing kept in it lasts
    // to the next command. The command's id is not passed on, although twelve ids share this
    // handler; the event goes along instead.
    QVItemCommands(doc).DoAdd(c.event, c.view, c.modifiers, 0);
    // The result says that the command was handled, not that an item was added.
    return true;
}

bool EditCommand(QVDocument& doc, const QVCommand& c)
{
    // M_EDIT_WINDOW puts 2 in place of the modifiers, whatever keys were held. The other two edit
    // ids pass their modifiers through, so M_EDIT with modifiers 1 passes 1.
    QVItemCommands(doc).DoEdit(c.view, c.id == M_EDIT_WINDOW ? 2 : c.modifiers);
    return true;
}

// A command carried out by one member of a service of the document on the current view.
template <class Service, bool (Service::*Do)(VView*, int)>
bool ViewCommand(QVDocument& doc, const QVCommand& c)
{
    (Service(doc).*Do)(c.view, c.modifiers);
    // The member's own result is dropped: DoAddFolder returns false for a view without a list, yet
    // the command still counts as handled.
    return true;
}

bool DeleteCommand(QVDocument& doc, const QVCommand& c)
{
    QVItemCommands(doc).DoDelete(c.view, c.modifiers, /*isDelete=*/true);
    return true;
}

bool SelectAllCommand(QVDocument& doc, const QVCommand& c)
{
    QVItemCommands(doc).DoSelectAll(c.view);
    return true;
}

bool DeleteAllCommand(QVDocument& doc, const QVCommand& c)
{
    // The deletion depends on DoSelectAll reporting success; without this test, DoDelete would
    // also run after a select-all that returned false.
    if (QVItemCommands(doc).DoSelectAll(c.view))
        QVItemCommands(doc).DoDelete(c.view, c.modifiers, /*isDelete=*/true);
    return true;
}

// ---- Hooks ----

// Tables inside report and export streams (a mash's steps, a recipe's ingredients by kind and
// profiles) go through the document that owns the record's database.
void ExportTable(QDocument& document, QStream& out, int labelId, QData& table)
{
    // The hook passes the base class, so the cast finds out whether this is a QVDocument. For any
    // other document nothing is written to the stream.
    if (QVDocument* owner = dynamic_cast<QVDocument*>(&document))
        QVExport(*owner).ExportAnyTable(out, labelId, table);
}

// A recipe's profiles inside its BeerXML, in their own types' form.
bool SaveXMLObject(QDocument& document, QData& record, QStream& out, bool prolog)
{
    // The cast gives null for a document of another class; the && below then returns false without
    // using the pointer.
    QVDocument* owner = dynamic_cast<QVDocument*>(&document);
    return owner && QVExport(*owner).SaveXMLObject(record, out, prolog);
}

bool NavFolder(QVDocument& doc, VView* view, int folder, int pathButton)
{
    // A nonzero folder key decides the target alone, and pathButton is then ignored. With folder
    // 0, button 0 leads to the parent of the current folder and button 1 to the grandparent; a
    // negative button leads to the top level.
    return QVFolderCommands(doc).DoNavFolder(view, folder, pathButton);
}

bool EditItem(QVDocument& doc, VView* view, QData& item, QData& table, int mods)
{
    return QVItemCommands(doc).DoEditItem(view, item, table, mods);
}

void FolderPath(QVDocument& doc, int folderKey, bool cloud, wxString& path)
{
    // The old content of path is overwritten. A local folder "Ales" inside "Mine" gives
    // "/Mine/Ales/", built from the innermost name outwards, and key 0 gives "/". A missing parent
    // or a loop ends the walk with the part found so far.
    QVFolderCommands(doc).GetFolderPathFromId(folderKey, cloud, path);
}

int FindOrphans(QVDocument& doc, QData& items, QData& folders, bool cloud)
{
    // The result counts the records moved, not the orphans found: three orphans with one accepted
    // move give 1.
    return QVFolderCommands(doc).DoFindOrphans(items, folders, cloud);
}

void BeginDrag(QVDocument& doc, QVFrame* frame, wxListEvent& event)
{
    QVDragDrop(doc).OnBeginDrag(frame, event);
}

void BeginLabelEdit(QVDocument& doc, QVFrame* frame, wxListEvent& event)
{
    QVDragDrop(doc).OnListBeginLabelEdit(frame, event);
}

void OpenFileInTab(QVDocument& doc, wxString& path, bool progress, bool backupTab)
{
    QVFileTabs(doc).DoOpenFileInTab(path, progress, backupTab);
}

bool BaseSaveItems(QVDocument& doc, QDb* db, wxArrayInt& ids, int folderTable, int sourceTable,
                   wxString& path, bool /*withFolders*/, bool xml)
{
    // The folder flag of the hook's signature is not passed on, so both of its values lead to the
    // same call.
    return QVExport(doc).DoBaseSaveItems(db, ids, folderTable, sourceTable, path, xml);
}

bool ExportCommand(QVDocument& doc, const QVCommand& c)
{
    // Two ids share this handler; the flag is true for M_EXPORT_ALL and false for
    // M_EXPORT_SELECTED.
    QVExport(doc).DoExport(c.view, c.id == M_EXPORT_ALL);
    return true;
}

bool SaveCsvCommand(QVDocument& doc, const QVCommand&)
{
    // Unlike the export command above, this one hands the service's own result back to the command
    // map's caller.
    return QVExport(doc).DoSaveReportCSV();
}

void InitArchive(QVDocument& doc)
{
    QVArchive(doc).InitArchive();
}

void ArchiveData(QVDocument& doc, QData& recipe, int archiveKind)
{
    QVArchive(doc).ArchiveRecipe(recipe, archiveKind);
}

bool RestoreArchivedCommand(QVDocument& doc, const QVCommand& c)
{
    QVArchive(doc).DoRecoverRecipeArchive(c.view);
    return true;
}

bool CopyArchivedCommand(QVDocument& doc, const QVCommand& c)
{
    QVArchive(doc).DoRecoverCopy(c.view);
    return true;
}

bool OpenCommand(QVDocument& doc, const QVCommand&)
{
    return QVFileTabs(doc).DoOpen();
}

bool BackupZipCommand(QVDocument& doc, const QVCommand&)
{
    QVBackup(doc).DoBackupZip(/*beforeRestore=*/false);
    return true;
}

bool RestoreZipCommand(QVDocument& doc, const QVCommand&)
{
    QVBackup(doc).DoZipRecover();
    return true;
}

bool ImportOldCommand(QVDocument& doc, const QVCommand&)
{
    return QVOldData(doc).DoImportOld();
}

void EndLabelEdit(QVDocument& doc, QVFrame* frame, wxListEvent& event)
{
    QVDragDrop(doc).OnListEndLabelEdit(frame, event);
}

wxDropTarget* NewDropTarget(QVDocument& doc, QVRecipeDragData* data, VListCtrl* list,
                            VTreeView* tree)
{
    // The target is returned as a raw pointer, so the caller must take charge of it; wxWidgets
    // does so once it is given to a window with SetDropTarget. List, tree and document are set
    // before it is returned, so it is complete when the first drag arrives.
    MyDropTarget* target = new MyDropTarget(data);
    target->SetListCtrl(list);
    target->SetTreeCtrl(tree);
    target->SetDocument(&doc);
    return target;
}

// An id for a new kind of item has to be listed here to reach AddCommand, since the registration
// loop reads nothing else.
const int ADD_COMMANDS[] = {M_NEW_NOTE,  M_NEW_HOP,    M_NEW_GRAIN,       M_NEW_MISC,
                            M_NEW_WATER, M_NEW_YEAST,  M_NEW_STYLE,       M_NEW_EQUIPMENT,
                            M_NEW_MASH,  M_NEW_RECIPE, M_NEW_CARBONATION, M_NEW_AGE};
}  // namespace

void QVFilesModule::Register()
{
    QVDocument::Schemas().folder.Set(&QVFolder::InitFolderSchema);
    QVCommandMap& edit = QVDocument::EditCommands();
    for (int id : ADD_COMMANDS)
        edit.Set(id, &AddCommand);
    // The cast gives the braced list a single element type, which the range-for needs in order to
    // deduce it.
    for (int id : {int(wxID_EDIT), M_EDIT, M_EDIT_WINDOW})
        edit.Set(id, &EditCommand);
    // The member is a template argument, so each use makes a plain function of its own that fits
    // the command map. It must have the form bool(VView*, int); commands that need further
    // arguments, such as delete, have handlers of their own.
    edit.Set(M_RENAME, &ViewCommand<QVItemCommands, &QVItemCommands::DoRename>);
    edit.Set(M_DELETE, &DeleteCommand);
    edit.Set(M_SELECT_ALL, &SelectAllCommand);
    edit.Set(M_DELETE_ALL, &DeleteAllCommand);
    edit.Set(M_NEW_FOLDER, &ViewCommand<QVFolderCommands, &QVFolderCommands::DoAddFolder>);
    // Cut, copy and paste each build a new QVClipboard, so what a cut leaves for a later paste has
    // to be kept outside that object.
    edit.Set(M_CUT, &ViewCommand<QVClipboard, &QVClipboard::DoCut>);
    edit.Set(M_COPY, &ViewCommand<QVClipboard, &QVClipboard::DoCopy>);
    edit.Set(M_PASTE, &ViewCommand<QVClipboard, &QVClipboard::DoPaste>);
    edit.Set(M_OPEN, &OpenCommand);
    edit.Set(M_EXPORT_ALL, &ExportCommand);
    edit.Set(M_EXPORT_SELECTED, &ExportCommand);
    edit.Set(M_SAVE_REPORT_CSV, &SaveCsvCommand);
    edit.Set(M_ARCHIVE_RESTORE, &RestoreArchivedCommand);
    edit.Set(M_ARCHIVE_COPY, &CopyArchivedCommand);
    edit.Set(M_BACKUP_ZIP, &BackupZipCommand);
    edit.Set(M_RESTORE_ZIP, &RestoreZipCommand);
    edit.Set(M_IMPORT_OLD, &ImportOldCommand);
    QVDocumentHooks& hooks = QVDocument::Hooks();
    hooks.initArchive.Set(&InitArchive);
    hooks.doArchiveData.Set(&ArchiveData);
    hooks.freePreviewBeforeClose.Set(&QVArchive::FreePreviewBeforeClose);
    hooks.navFolder.Set(&NavFolder);
    hooks.editItem.Set(&EditItem);
    hooks.findOrphans.Set(&FindOrphans);
    hooks.folderPath.Set(&FolderPath);
    hooks.onBeginDrag.Set(&BeginDrag);
    hooks.onListBeginLabelEdit.Set(&BeginLabelEdit);
    hooks.onListEndLabelEdit.Set(&EndLabelEdit);
    hooks.newRecipeDropTarget.Set(&NewDropTarget);
    hooks.openFileInTab.Set(&OpenFileInTab);
    hooks.baseSaveItems.Set(&BaseSaveItems);
    QVRecovery::RegisterRecovery();
    QVStock::RegisterStock();
    // This slot and the next belong to the table frame and the recipe class, not to the document's
    // hooks. Their functions receive a plain QDocument, which is why they cast it first.
    QVTableFrame::GetLinks().exportAnyTable.Set(&ExportTable);
    QVRecipe::SaveXMLHook.Set(&SaveXMLObject);
}
