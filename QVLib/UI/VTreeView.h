// The navigation tree of the main frame: command items that send a menu command when selected and
// folder items that send a command with their folder key. The tree knows nothing of what the
// commands do; it hands them to the frame that holds it.
#pragma once

#include "QVResIds.h"

#include <wx/bmpbndl.h>
#include <wx/treectrl.h>

#include <vector>

class wxImage;

class VTreeItemData : public wxTreeItemData
{
public:
    VTreeItemData(int key, bool folder) : m_key(key), m_folder(folder) {}
    int GetKey() const { return m_key; }
    bool IsFolder() const { return m_folder; }
    int GetExtra() const { return m_extra; }
    void SetExtra(int extra) { m_extra = extra; }

private:
    int m_key;        // command id sent on selection; 0 for none (root and groups)
    bool m_folder;    // a folder item
    int m_extra = 0;  // the event's extra long: a folder key (negative for cloud folders)
};

class VTreeView : public wxTreeCtrl
{
public:
    static constexpr int FOLDER_ICON_ID = RT_FOLDER;  // the folder record type's icon

    VTreeView() = default;
    // The tree shows the resource store's pictures (none while there are none); it reads only
    // those its items show.
    VTreeView(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxTR_HAS_BUTTONS,
              const wxValidator& validator = wxDefaultValidator,
              const wxString& name = wxTreeCtrlNameStr);

    // Adding items. Each sets the refreshing flag while it runs and clears it at the end, so a
    // caller making a series of changes silently sets the flag around the whole series. Id lists
    // end at the first value of 0 or below.
    wxTreeItemId DoAddRoot(int id);
    wxTreeItemId AddGroup(int id, const int* ids, bool expand);
    // The new group item; the parent itself (logged) when it is not valid.
    wxTreeItemId AddSubgroup(const wxTreeItemId& parent, int id, const int* ids);
    void AppendItemsToGroup(const wxTreeItemId& group, const int* ids);
    // The new command item; the parent itself when it is not valid.
    wxTreeItemId AddChildItem(const wxTreeItemId& parent, int id);
    wxTreeItemId AddFolder(const wxTreeItemId& parent, const wxString& text, int key, int extra);

    bool ExpandIfParent(const wxTreeItemId& item);  // false when the item has no children
    // Selects the first item at or below `start` whose extra is `id` (children also match on
    // the magnitude of their extra, so a cloud folder's negative key matches); false when none.
    bool SelectItemWithDataId(const wxTreeItemId& start, int id, bool expand);

    wxTreeItemId GetRoot() const { return m_root; }
    void SetRefreshing(bool refreshing) { m_refreshing = refreshing; }
    bool IsRefreshing() const { return m_refreshing; }

    void OnSelChanged(wxTreeEvent& event);
    void OnLeftMouse(wxMouseEvent& event);
    void OnCommand(wxCommandEvent& event);

private:
    VTreeItemData* ItemData(const wxTreeItemId& item) const;
    bool SelectMatch(const wxTreeItemId& item, bool expand);
    bool SearchChildren(const wxTreeItemId& parent, int id, bool expand);
    void ToggleExpansion(const wxTreeItemId& item);
    void SendToFrame(wxCommandEvent& event);
    static wxString ItemText(int id);
    // Takes the pictures of `id` and of `ids` (ending at 0 or below) among the tree's images.
    void UseImages(int id, const int* ids = nullptr);
    static wxImage EmptyIcon();

    wxTreeItemId m_root;                // made by DoAddRoot
    wxVector<wxBitmapBundle> m_images;  // by the store's icon index: shown ones, else an empty one
    std::vector<bool> m_shown;          // which of m_images are the store's pictures
    bool m_refreshing = false;          // selection, clicks and commands do nothing while set

    wxDECLARE_DYNAMIC_CLASS(VTreeView);
};
