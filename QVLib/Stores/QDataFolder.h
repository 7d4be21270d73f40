// The data folder's upkeep: at each start, before any database opens, a restore's swap of the
// databases that a kill cut short is put back, what interrupted backups and restores left is
// removed, and every folder and file of the program's data is made private to the brewer; a
// damaged database kept aside; and the working folders of backups and restores, made so that the
// next start can find and remove them.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

struct QFileMove;

class QDataFolder
{
public:
    // Working folders, by the prefix of their names (six random characters follow): the copies a
    // ZIP backup packs (in the backup folder), the databases a restore puts in place (in the data
    // folder), and the files a restore into tabs reads (in the recover folder).
    static constexpr const wchar_t* BACKUP_WORK = L"zip-";
    static constexpr const wchar_t* RESTORE_WORK = L"restore-";
    static constexpr const wchar_t* TABS_WORK = L"zip-";
    static constexpr const wchar_t* OLD_DATA_WORK = L"old-";

    // The names of the databases of the data folder that a backup holds and a restore replaces,
    // the main database first.
    static const wxArrayString& DatabaseNames();
    // The journal of a restore's swap of the databases (QFileSwap), in the data folder.
    static wxString SwapJournal();
    static wxString MainDatabase();  // the main database's file, in the data folder
    // The name under which a restore keeps the live database `name` (one of DatabaseNames) in
    // the backup folder, with the restore's time "YYYYMMDD-HHMMSS".
    static wxString KeptName(const wxString& name, const wxString& stamp);
    // Keeps a database of the data folder that cannot be read as one (damaged, or another file
    // put in its place) for the brewer: it is moved beside itself as
    // "<name>-damaged-<YYYYMMDD-HHMMSS>.sqlite" (the time now; "-2" ... up to DAMAGED_KEPT_MOST
    // after it when that name is taken), never over another file, the move synced, so that the
    // program may start a new one in its place. The path it is kept at; empty (logged) when it
    // could not be moved and stays where it was.
    static wxString KeepDamaged(const wxString& path);
    static constexpr int DAMAGED_KEPT_MOST = 9;

    // At start-up, once the data folder is known and before any database is opened: 1. a swap
    // its journal shows unfinished is put back, a database then in use moved aside into the
    // backup folder beside its kept copy, unless the journal names a path outside the data
    // folder, would lose the main database, names a kept database that is no plain file or any
    // move other than a restore's, or would part a database from its journal (it is then kept
    // aside, QFileSwap::Recover); 2. every working folder is removed (no backup or restore runs
    // yet), with the side file a backup made, unless the journal was not put back: its next
    // try, or the brewer reading it, then finds the files as it left them; 3. MakePrivate.
    // Returns where each database in use that the put-back moved aside is now kept, for the
    // start to tell the brewer; empty when none was.
    static wxArrayString Tidy();
    // The data folder 0700 and its regular files 0600; the program's sub-folders (reports,
    // backups, archive, recover) and everything in them likewise. Links are left alone.
    static void MakePrivate();

    // A fresh working folder "<parent><prefix>XXXXXX/" (mode 0700); empty when none can be made.
    // With `sideOf`, the folder keeps a note naming it before this returns, and SideFileOf gives
    // the file "<sideOf>.part-XXXXXX" (the folder's six characters) for CreateSideFile to create:
    // the side file of an interrupted run is then found and removed with its folder.
    static wxString MakeWorkFolder(const wxString& parent, const wchar_t* prefix,
                                   const wxString& sideOf = wxString());
    static wxString SideFileOf(const wxString& workFolder);  // empty when the folder notes none
    // Creates the side file the working folder notes (new, mode 0600, never through a link), and
    // notes which file it is before this returns: a note names any path, and only the file made
    // here is ever removed under it. The file's descriptor, for the caller to close; -1 (logged,
    // no file left) when it cannot be made or noted.
    static int CreateSideFile(const wxString& workFolder);
    // Removes a working folder (named with its closing "/"): the side file it made (when a plain
    // file is there), the files in it, then the folder. Folders inside it are not entered. A
    // folder holding the main database (one of its files, or its side file, is the file the main
    // database's place leads to) is left whole, with a line in the log.
    static void RemoveWorkFolder(const wxString& folder);
    // Removes every working folder of `prefix` in `parent`.
    static void RemoveWorkFolders(const wxString& parent, const wchar_t* prefix);

private:
    // Whether a move of a swap journal, its paths inside the data folder, is one a restore's swap
    // makes: a database of DatabaseNames, the restored one of the same name in a restore's
    // working folder, and where the live one is kept in the backup folder (KeptName).
    static bool IsRestoreMove(const QFileMove& move);
    static void MakeTreePrivate(const wxString& folder, int depth);
    static bool HoldsMainDatabase(const wxString& folder, const wxString& sideFile);
    // Whether `sideFile` is the file CreateSideFile made for the working folder.
    static bool IsItsSideFile(const wxString& folder, const wxString& sideFile);
};
