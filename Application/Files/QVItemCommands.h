// The item commands on the rows of a list view: new, edit, rename, delete and select all.
#pragma once

#include <wx/dynarray.h>

class QData;
class QDb;
class QUndoOp;
class QVDocument;
class VListCtrl;
class VView;
class wxEvent;

class QVItemCommands
{
public:
    explicit QVItemCommands(QVDocument& document);

    // `mods` 2 opens an editor in a window of its own.
    bool DoAdd(wxEvent& event, VView* view, int mods, int copyFrom);
    static int GetAddType(int command);  // the record type a "new" command adds; 0 for none
    bool DoCustomCopyEdit(VView* view, int recordId);
    bool DoEdit(VView* view, int mods);
    bool DoEditItem(VView* view, QData& item, QData& table, int mods);  // EditItem's work
    bool DoRename(VView* view, int mods);
    bool DoDelete(VView* view, int mods, bool isDelete);  // false: the cut wording
    // What a cut or delete of the selection of the view's list asks before anything changes, in
    // this order: the cloud check, the question the options call for, then the questions of the
    // recipe editors open on the records (those in selected folders too), every one before any
    // closes (QVDocument::CloseRecipeEditorsOf). Fills `items` and `folders` as GetSelectedItems
    // does, keeping only the records still in the list's tables once every question is answered.
    // The questions run the event loop: `view` is found again, null once the list has closed.
    // False, with every editor still open, when the brewer cancelled at any question, the list
    // closed or nothing is left to delete.
    bool AskBeforeDelete(VView*& view, bool isDelete, bool foldersAfterChildren, wxArrayInt& items,
                         wxArrayInt& folders);
    // Deletes those records of the view's list (folders after their contents) as one undo step,
    // archive entries at once, and shows the list without them.
    void DeleteFromList(VView* view, wxArrayInt& items, wxArrayInt& folders);
    // Drops from `ids` every record that is no longer an item of the table `tableId` of `db`.
    static void KeepItemsOf(QDb* db, int tableId, wxArrayInt& ids);
    bool SetupDelete(QUndoOp* op, QDb* db, wxArrayInt& items, wxArrayInt& folders, int itemTable,
                     int folderTable, int archiveKind);
    bool DoSelectAll(VView* view);
    // The selected records, and the selected folders with everything below them (each folder
    // after its contents with `foldersAfterChildren`); returns the two counts added.
    int GetSelectedItems(VView* view, VListCtrl* list, wxArrayInt& items, wxArrayInt& folders,
                         bool foldersAfterChildren);

private:
    QVDocument& m_doc;
};
