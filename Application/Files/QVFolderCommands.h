// The folder commands of the recipe lists: moving through folders, their paths, the items and
// folders under a folder, orphaned items and new folders.
#pragma once

#include <wx/dynarray.h>

class QData;
class QVDocument;
class VView;
class wxString;

class QVFolderCommands
{
public:
    explicit QVFolderCommands(QVDocument& document);

    bool DoNavFolder(VView* view, int folderKey, int level);  // NavFolder's work
    void GetFolderPathFromId(int folderKey, bool cloud, wxString& path);
    int GetChildrenOf(VView* view, QData& itemTable, QData& folderTable, QData& folder,
                      wxArrayInt& items, wxArrayInt& folders, bool foldersAfterChildren);
    int DoFindOrphans(QData& itemTable, QData& folderTable, bool cloud);  // FindOrphans' work
    bool DoAddFolder(VView* view, int mods);

private:
    QVDocument& m_doc;
};
