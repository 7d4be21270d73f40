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
    // Before the selection of the view's list is cut or deleted: the recipe editors open on its
    // records (those in selected folders too) close, each asking about its changes. Their
    // questions run the event loop: `view` is found again, null once the list has closed. False
    // when the list closed or the brewer cancelled an editor's close.
    bool CloseEditorsOfSelection(VView*& view);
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
