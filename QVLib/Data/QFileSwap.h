// Replacing a set of files by new ones as one change. A journal beside them names every move
// before the first rename, and goes once the last is done: a start after a kill at any point finds
// the journal and puts the old set back whole, so the files in use are always the old set or the
// new one, never a mixture, and none is missing.
#pragma once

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
    // journal; a journal cut short (the swap had not begun) is only removed. Only files inside
    // the journal's own folder are ever moved: a move naming any path elsewhere is ignored with a
    // line in the log, and so is a journal that is not a plain file (it is never waited on).
    // A journal that names one file twice (the journal itself included, a folder counting as
    // every file in it), whose put-back would leave no `mainFile`, or one of whose moves
    // `isOwnMove` does not know is refused whole: nothing moves, and the journal is kept beside
    // itself under a name no start replays ("<journal>.refused", then "-2", "-3" ...) for the
    // brewer, with the reason in the log. True when there was no journal or everything went
    // back; false when the journal was refused, or when a file could not be moved back (the
    // journal then stays for the next try).
    static bool Recover(const wxString& journal, const wxString& mainFile,
                        const MoveCheck& isOwnMove);

private:
    using ExistsFunc = std::function<bool(const wxString& path)>;
    using MoveFunc = std::function<bool(const wxString& from, const wxString& to)>;

    static bool WriteJournal(const wxString& journal, const std::vector<QFileMove>& moves);
    static bool ReadJournal(const wxString& journal, std::vector<QFileMove>& moves);
    // Drops (with a line in the log) every move one of whose paths lies outside `folder`, and
    // gives the paths of the others with their folders' links resolved: one text for one file.
    static void KeepMovesInside(const wxString& folder, std::vector<QFileMove>& moves);
    // Why the moves of `journal` (as KeepMovesInside left them) must not be put back: a file
    // named twice, no `mainFile` afterwards, or a move `isOwnMove` does not know; empty when
    // they may.
    static wxString Refusal(const wxString& journal, const wxString& mainFile,
                            const std::vector<QFileMove>& moves, const MoveCheck& isOwnMove);
    // Renames a refused journal to its first free "refused" name; false (logged) when none is.
    static bool SetAside(const wxString& journal, const wxString& why);
    static bool PutBack(const std::vector<QFileMove>& moves);  // true when every file went back
    // The put-back's steps, on files that `exists` tells of and that `move` renames: the same
    // steps run on a list of the files there are before they run on the disk.
    static bool StepsBack(const std::vector<QFileMove>& moves, const ExistsFunc& exists,
                          const MoveFunc& move);
    static bool Rename(const wxString& from, const wxString& to);  // never over a file; synced
};
