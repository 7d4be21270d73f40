// Replacing a set of files by new ones as one change. A journal beside them names every move
// before the first rename, and goes once the last is done: a start after a kill at any point finds
// the journal and puts the old set back whole, so the files in use are always the old set or the
// new one, never a mixture, and none is missing.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <vector>

struct QFileMove
{
    wxString live;      // the file in use, replaced (it may be missing)
    wxString incoming;  // the new file, complete; it takes the live file's place
    wxString kept;      // where the live file goes; nothing may be there
};

class QFileSwap
{
public:
    // Whether a move, its paths given inside the journal's folder ("sub/name"), is one the
    // journal's writer makes.
    using MoveCheck = std::function<bool(const QFileMove& inFolder)>;

    // Moves each live file to its kept path and each incoming file to its live path, in list
    // order, every rename synced to disk. True when the new set is in place and the journal is
    // gone. Otherwise every file is back where it was, `failed` is the index of the move that
    // failed and `movingOut` tells whether its live file could not be moved out (else the
    // incoming file could not be moved in); false also when a journal is there already.
    static bool Swap(const wxString& journal, const std::vector<QFileMove>& moves, size_t& failed,
                     bool& movingOut);
    // Puts back a swap that its journal shows unfinished, newest move first, then removes the
    // journal; a journal cut short (the swap had not begun) is only removed. A live file the
    // put-back moves away is never put where the journal's writer may remove it (the folder of
    // the incoming files): it is kept beside its kept file under that file's name with
    // "-moved-aside" before its extension (AsideOf), with a line in the log, and its new path is
    // added to `keptAside` when one is given. Only files inside the journal's own folder are
    // ever moved, and a journal that is not a plain file is dropped (it is never waited on). A
    // journal that names a path outside its folder (directly, through ".." or through a link),
    // that names one file twice (the journal itself and the files the put-back keeps aside
    // included, a folder counting as every file in it), one of whose kept files is there but is
    // no plain file (a folder, a link), whose put-back would leave no `mainFile`, one of whose
    // moves `isOwnMove` does not know, or whose put-back would move a file from or to a place
    // with SQLite's "-journal", "-wal" or "-shm" beside it (parting a database from its
    // unfinished transaction) is refused whole: nothing moves, and the journal is kept beside
    // itself under a name no start replays ("<journal>.refused", then "-2", "-3" ...) for the
    // brewer, with the reason in the log. True when there was no journal or everything went
    // back; false when the journal was refused, or when a file could not be moved back (the
    // journal then stays for the next try).
    static bool Recover(const wxString& journal, const wxString& mainFile,
                        const MoveCheck& isOwnMove, wxArrayString* keptAside = nullptr);
    // Where the start's put-back keeps the live file of `move` that it moves away:
    // "<folder of kept>/<name of kept>-moved-aside<extension of kept>".
    static wxString AsideOf(const QFileMove& move);
    // Moves `from` to the first free one of "<before><after>", "<before>-2<after>" ...
    // "<before>-<most><after>" (never over a file), the rename synced to disk. That path; empty
    // (logged) when every name is taken or the rename fails, `from` then staying where it was.
    static wxString MoveToFreeName(const wxString& from, const wxString& before,
                                   const wxString& after, int most);

private:
    using ExistsFunc = std::function<bool(const wxString& path)>;
    using MoveFunc = std::function<bool(const wxString& from, const wxString& to)>;
    // Where the put-back moves a live file that was moved in.
    using AwayFunc = std::function<wxString(const QFileMove& move)>;

    static bool WriteJournal(const wxString& journal, const std::vector<QFileMove>& moves);
    static bool ReadJournal(const wxString& journal, std::vector<QFileMove>& moves);
    // Why `moves` must not be followed for leaving `folder`: the first move one of whose paths
    // lies elsewhere; empty when none does, and the paths are then given with their folders'
    // links resolved: one text for one file.
    static wxString Outside(const wxString& folder, std::vector<QFileMove>& moves);
    // Why the moves of `journal` (resolved by Outside) must not be put back: a file named twice,
    // a kept file that is no plain file, no `mainFile` afterwards, a move `isOwnMove` does not
    // know, or a step that would part a database from its journal; empty when they may.
    static wxString Refusal(const wxString& journal, const wxString& mainFile,
                            const std::vector<QFileMove>& moves, const MoveCheck& isOwnMove);
    // Renames a refused journal to its first free "refused" name; false (logged) when none is.
    static bool SetAside(const wxString& journal, const wxString& why);
    // True when every file went back; `moveAway` renames the live files that were moved in.
    static bool PutBack(const std::vector<QFileMove>& moves, const AwayFunc& away,
                        const MoveFunc& moveAway);
    // The put-back's steps, on files that `exists` tells of: a live file that was moved in goes
    // to `away` of its move by `moveAway`, a kept file back to its live place by `moveBack`. The
    // same steps run on a list of the files there are before they run on the disk.
    static bool StepsBack(const std::vector<QFileMove>& moves, const AwayFunc& away,
                          const ExistsFunc& exists, const MoveFunc& moveAway,
                          const MoveFunc& moveBack);
    static bool Rename(const wxString& from, const wxString& to);  // never over a file; synced
    // Rename, for a live file the start's put-back moves aside, with a line in the log.
    static bool KeepAside(const wxString& from, const wxString& to);
};
