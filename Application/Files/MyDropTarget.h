// Dropping dragged recipes and folders onto a folder row of a recipe list or onto the folder
// tree. The drag record stays inside the process: a drop target takes only data that carries this
// process's token while this process's own drag is under way, and it never reads an address or
// anything else from the data. It only writes where the drop landed into the drag record; the
// document carries the drop out when the drag loop returns (QVDragDrop::CompleteDrop).
#pragma once

#include <wx/dnd.h>
#include <wx/dynarray.h>

class QData;
class QDb;
class QVDocument;
class QVRecipeDragData;
class VListCtrl;
class VTreeView;
class VView;

// The one drag of the program: what is dragged and, once a drop found it, where it goes.
class MyDropData
{
public:
    MyDropData() { Clear(); }
    // Starts afresh with the selection of a recipe list view: the selected records, and the
    // selected folders with everything below them. False, with the record cleared, for any other
    // view or an empty selection.
    bool Begin(QVDocument& document, VView* view);
    void Clear();             // every field 0 or null, the highlighted row -1
    void ClearDestination();  // no destination found yet
    // False when `folder` is one of the dragged folders (which hold everything below the folders
    // the brewer dragged); `table` is not used.
    bool CanDropOnto(int table, QData& folder) const;
    bool HasDestination() const { return m_destDb && m_destTable != 0; }

    int m_srcTable;            // record id of the dragged list's source table
    QDb* m_srcDb;              // not owned
    int m_srcFolderTable;      // record id of the dragged list's folder table
    int m_srcFolder;           // folder key the drag started in
    wxArrayInt m_items;        // dragged records, and every record below the dragged folders
    wxArrayInt m_folders;      // dragged folders and those below them, parents first
    QDb* m_destDb;             // null until a drop finds a destination; not owned
    int m_destTable;           // record id of the recipe table receiving the drop; 0 none
    int m_destFolderTable;     // record id of the receiving folder table
    int m_destFolder;          // folder key of the receiving folder; 0 the top level
    VListCtrl* m_highlighted;  // list with a row highlighted during the drag; not owned
    int m_highlightedRow;      // -1 none
    bool m_dragging;           // this process's drag loop is running
};

extern MyDropData g_DropData;

class MyDropTarget : public wxDropTarget
{
public:
    explicit MyDropTarget(QVRecipeDragData* data);  // owns the data object
    void SetListCtrl(VListCtrl* list) { m_list = list; }
    void SetTreeCtrl(VTreeView* tree) { m_tree = tree; }
    void SetDocument(QVDocument* document) { m_document = document; }

    // While the pointer moves: highlights the folder under it where a drop is allowed; none
    // where it is not, and none at all while this program has no drag of its own under way.
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult suggested) override;
    bool OnDrop(wxCoord x, wxCoord y) override { return true; }
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult suggested) override;
    // OnData once the data has arrived: cancel unless it is this process's own drag and token;
    // otherwise the destination under the point goes into the drag record.
    wxDragResult TakeData(wxCoord x, wxCoord y, wxDragResult suggested);

private:
    wxDragResult DragOverTree(wxCoord x, wxCoord y, wxDragResult suggested, bool& onItem);
    wxDragResult DragOverList(wxCoord x, wxCoord y, wxDragResult suggested);
    void SetDestination(wxCoord x, wxCoord y);
    void Unhighlight(int keepRow);
    QDb* ListDb();  // the database of the list's view; null when it has none

    QVRecipeDragData* m_data;  // owned by the base class
    VListCtrl* m_list = nullptr;
    VTreeView* m_tree = nullptr;
    QVDocument* m_document = nullptr;
};
