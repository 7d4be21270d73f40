// The folder record type and the folder lookups shared by the folder walks.
#include "Files/QVFolder.h"

#include "QData.h"
#include "QDb.h"
#include "QSchema.h"
#include "QVResIds.h"

#include <unordered_set>

void QVFolder::InitFolderSchema(QDb& db)
{
    if (db.HasSchema(RT_FOLDER))
        return;
    QSchema* folder = new QSchema(db, RT_FOLDER, L"Folder");
    // The name is the first user field, so GetName and SetName reach it.
    folder->AddVText(F_F_NAME, L"Name", L"");
    folder->AddInt(F_F_PARENT, L"ParentFolder", 0, 0);
    folder->AddInt(F_F_PRIVATE, L"Private", 1, 0);
    // A folder row shows its name in a recipe list's name column and wherever a table's name is
    // read.
    folder->AddAlias(F_RECIPE_NAME, L"RecipeName", F_F_NAME, 0, 0);
    folder->AddAlias(F_TNAME, L"FolderName", F_F_NAME, 0, 0);
    folder->AddNameAlias(L"name", F_F_NAME);
    folder->AddNameAlias(L"parent", F_F_PARENT);
    folder->AddNameAlias(L"private", F_F_PRIVATE);
    folder->SetIconId(RT_FOLDER);
}

int QVFolder::FindFolder(QData& folderTable, int key)
{
    if (key == 0 || !folderTable.IsValid())
        return 0;
    QDb* db = folderTable.GetDb();
    return folderTable.TFindInt(db->IsCloudTable(folderTable.GetId()) ? F_CLOUDID : F_PERMID, key);
}

bool QVFolder::ReachesTopLevel(QData& folderTable, QData& folder)
{
    std::unordered_set<int> seen;
    QData step(folder.GetDb(), folder.GetId());
    while (step.IsValid())
    {
        int parent = step.GetParentFolderId();
        if (parent == 0)
            return true;
        if (!seen.insert(step.GetId()).second)
            return false;
        int next = FindFolder(folderTable, parent);
        if (!next)
            return false;
        step.Attach(folder.GetDb(), next);
    }
    return false;
}
