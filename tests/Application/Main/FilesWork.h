// The files module's work that the cloud client's tests set into the document's hooks, as the
// program's module list does: the cloud floor stands beside the files floor, not on it.
#pragma once

class QData;
class QVDocument;
class VView;
class wxString;

// Opens an item for editing or viewing (the editItem hook).
bool FilesEditItem(QVDocument& document, VView* view, QData& item, QData& table, int mods);
// The path of a folder key (the folderPath hook).
void FilesFolderPath(QVDocument& document, int folderKey, bool cloud, wxString& path);
