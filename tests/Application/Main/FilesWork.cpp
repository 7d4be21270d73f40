// The files module's work for the tests of the floors beside it.
#include "FilesWork.h"

#include "Files/QVFolderCommands.h"
#include "Files/QVItemCommands.h"

bool FilesEditItem(QVDocument& document, VView* view, QData& item, QData& table, int mods)
{
    return QVItemCommands(document).DoEditItem(view, item, table, mods);
}

void FilesFolderPath(QVDocument& document, int folderKey, bool cloud, wxString& path)
{
    QVFolderCommands(document).GetFolderPathFromId(folderKey, cloud, path);
}
