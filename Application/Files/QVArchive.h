// The recipe archive: each stored change of a recipe leaves a copy, a native file of the one
// recipe in the archive folder, indexed by an entry of the document's archive database. Entries
// are previewed, copied and put back from their files; the oldest go in batches.
#pragma once

#include <wx/string.h>

#include <ctime>

class QData;
class QDb;
class QUndoOp;
class QVDocument;
class VView;

class QVArchive
{
public:
    explicit QVArchive(QVDocument& document);

    // Declares the entry type and opens "Archive.sqlite" with its one table (InitArchive's work).
    void InitArchive();
    // DoArchiveData's work: the recipe as a change hands it over, with the kind of change.
    void ArchiveRecipe(QData& recipe, int archiveKind);
    // One entry and its file, when the option keeps any; false when the entry was refused (no
    // archive folder, no free name, the file or the row not written), leaving nothing behind.
    bool AddToArchive(QData& recipe, const wxString& action, const wchar_t* folderPath);
    // A new file of the archive folder, created empty and exclusively so that no other entry's
    // file is ever overwritten; false when the folder cannot be made or no free name was drawn.
    bool GetArchiveFileName(wxString& fullPath, wxString& relativePath);
    // "Ar-<month from 0>-<day>-<hour>_<minute>-<second>_<draw>.qvmx" of a local time.
    static wxString ArchiveFileName(time_t when, int draw);
    // The file of an entry: the archive folder and the bare name its stored path gives after
    // "Archive/"; empty for any other stored path, so nothing outside the folder is touched.
    static wxString ArchiveEntryPath(QData& entry);
    void GarbageCleanArchive();  // the oldest entries go once the archive holds too many
    // Deletes the files of the entries a bulk delete names, then runs its operations.
    void DoArchiveDelete(QUndoOp* op);
    // The recipe of an entry read into `db` (top level, local); its record id, or 0 after
    // message 8183 when the file is missing or unreadable.
    int LoadArchiveRecipe(QDb* db, QData& entry);
    void LaunchArchiveTab(VView* view, int entryId);               // a preview of a fresh copy
    bool DoRecoverRecipeArchive(VView* view);                      // command 10653
    bool DoRecoverCopy(VView* view);                               // command 10654
    static bool FreePreviewBeforeClose(VView* view, int command);  // frees the shown recipe

private:
    QVDocument& m_doc;
    QDb& m_archiveDb;  // the document's
};
