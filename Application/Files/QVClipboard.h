// The document's clipboard: copying, cutting and pasting items and folders of the lists. The
// copied tables are held by the document (QVDocument::SetClipboard).
#pragma once

#include <wx/dynarray.h>

class QData;
class QDb;
class QUndoOp;
class QVDocument;
class VView;

class QVClipboard
{
public:
    explicit QVClipboard(QVDocument& document);

    bool DoCopy(VView* view, int mods);
    // A copy of the selection, then a delete of what was copied, once every question the
    // delete asks has been answered to go on (QVItemCommands::AskBeforeDelete).
    bool DoCut(VView* view, int mods);
    bool DoPaste(VView* view, int mods);
    // Copies those records of the view's list (each folder before its contents); archive
    // entries as their recipes. False when an archive entry could not be read.
    bool CopyRecords(VView* view, wxArrayInt& items, wxArrayInt& folders);
    void CopyToClipboard(QDb* db, VView* view, wxArrayInt& items, int itemType,
                         wxArrayInt& folders);
    bool SetupPasteFromClipboard(QUndoOp* op, QDb* db, QData& table, int itemType, int destFolder,
                                 int folderTable, int archiveKind);

private:
    QVDocument& m_doc;
};
