// A set of files replaced as one change, with a journal that lets a later start put the old set
// back after a kill.
#include "QFileSwap.h"

#include "VFiles.h"
#include "VGlobals.h"
#include "VSeams.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace
{
// The journal: this line, then the three paths of each move, each path ended by a zero byte,
// then the end mark. Zero bytes cannot be part of a path; a journal without its end mark was cut
// short before the first rename.
const char JOURNAL_HEAD[] = "QuillVane file swap 1\n";
const char JOURNAL_END[] = "end\n";
const size_t MAX_JOURNAL_BYTES = 1 << 20;
const int MAX_REFUSED_KEPT = 100;  // refused journals kept beside the journal: ".refused-100" last
// What SQLite keeps beside a database, under the database's name and one of these, and reads when
// it next opens the database: a hot journal, rolled back into it; a write-ahead log and its index.
const wchar_t* const SQLITE_BESIDE[] = {L"-journal", L"-wal", L"-shm"};

bool Exists(const wxString& path)
{
    return wxFileName::Exists(path, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW);
}

wxString Incoming(const QFileMove& move)
{
    return move.incoming;
}

wxString FolderOf(const wxString& path)
{
    return wxFileName(path).GetPath();
}

// The folder with every link resolved; empty when it does not exist.
wxString RealFolder(const wxString& folder)
{
    char real[PATH_MAX];
    return realpath(folder.fn_str(), real) ? wxString(real, *wxConvFileName) : wxString();
}

// Whether `path` names an entry of `realFolder` (a folder with its links resolved) or of a folder
// inside it: its own folder, links resolved, lies there, and its name is not "." or "..". The
// entry itself may be a link; renames never follow it.
bool LiesInside(const wxString& path, const wxString& realFolder)
{
    const wxString name = wxFileName(path).GetFullName();
    if (realFolder.empty() || !wxFileName(path).IsAbsolute() || name.empty() || name == wxT(".") ||
        name == wxT(".."))
        return false;
    const wxString folder = RealFolder(FolderOf(path));
    return !folder.empty() &&
           (folder == realFolder || folder.StartsWith(realFolder + wxFILE_SEP_PATH));
}

// `path` with its folder's links resolved and its own name as it is: the one text of the entry
// it names, as long as no folder on the way is renamed.
wxString Resolved(const wxString& path)
{
    return RealFolder(FolderOf(path)) + wxFILE_SEP_PATH + wxFileName(path).GetFullName();
}
}  // namespace

bool QFileSwap::Rename(const wxString& from, const wxString& to)
{
    if (Exists(to) || rename(from.fn_str(), to.fn_str()) != 0)
    {
        DLog(wxT("QFileSwap: cannot move %s to %s"), from, to);
        return false;
    }
    // Both folders' entries reach the disk before the next step.
    VSyncFolder(FolderOf(from));
    if (FolderOf(to) != FolderOf(from))
        VSyncFolder(FolderOf(to));
    return true;
}

bool QFileSwap::KeepAside(const wxString& from, const wxString& to)
{
    if (!Rename(from, to))
        return false;
    DLog(wxT("QFileSwap::Recover: %s was in use; it is kept as %s"), from, to);
    return true;
}

wxString QFileSwap::AsideOf(const QFileMove& move)
{
    const wxFileName kept(move.kept);
    return kept.GetPathWithSep() + kept.GetName() + wxT("-moved-aside") +
           (kept.HasExt() ? wxT(".") + kept.GetExt() : wxString());
}

bool QFileSwap::WriteJournal(const wxString& journal, const std::vector<QFileMove>& moves)
{
    std::string bytes = JOURNAL_HEAD;
    for (const QFileMove& move : moves)
        for (const wxString* path : {&move.live, &move.incoming, &move.kept})
        {
            bytes += path->utf8_str().data();
            bytes += '\0';
        }
    bytes += JOURNAL_END;
    const int fd =
        open(journal.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        DLog(wxT("QFileSwap: cannot make the journal %s"), journal);
        return false;
    }
    bool whole = VWriteFileBytes(fd, bytes.data(), bytes.size()) && VSyncFile(fd) == 0;
    whole = close(fd) == 0 && whole;
    whole = whole && VSyncFolder(FolderOf(journal)) == 0;
    if (!whole)
        unlink(journal.fn_str());
    return whole;
}

bool QFileSwap::ReadJournal(const wxString& journal, std::vector<QFileMove>& moves)
{
    // Opened without waiting and without following a link: a pipe or a device named like the
    // journal would hold the start for as long as nothing writes to it.
    const int fd = open(journal.fn_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        DLog(wxT("QFileSwap: %s is not a plain file; nothing in it is moved"), journal);
        if (fd >= 0)
            close(fd);
        return false;
    }
    std::string bytes;
    char buffer[65536];
    ssize_t got = 0;
    while (bytes.size() < MAX_JOURNAL_BYTES && (got = read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, size_t(got));
    close(fd);
    const std::string head = JOURNAL_HEAD, end = JOURNAL_END;
    if (bytes.compare(0, head.size(), head) != 0 || bytes.size() < head.size() + end.size() ||
        bytes.compare(bytes.size() - end.size(), end.size(), end) != 0)
        return false;
    std::vector<wxString> paths;
    for (size_t at = head.size(), zero; (zero = bytes.find('\0', at)) != std::string::npos;
         at = zero + 1)
        paths.push_back(wxString::FromUTF8(bytes.data() + at, zero - at));
    for (size_t i = 0; i + 2 < paths.size(); i += 3)
        moves.push_back({paths[i], paths[i + 1], paths[i + 2]});
    return paths.size() % 3 == 0;
}

wxString QFileSwap::Outside(const wxString& folder, std::vector<QFileMove>& moves)
{
    const wxString real = RealFolder(folder);
    std::vector<QFileMove> inside;
    for (const QFileMove& move : moves)
    {
        if (!LiesInside(move.live, real) || !LiesInside(move.incoming, real) ||
            !LiesInside(move.kept, real))
            return wxString::Format(wxT("its move of %s, %s and %s leaves %s"), move.live,
                                    move.incoming, move.kept, folder);
        inside.push_back({Resolved(move.live), Resolved(move.incoming), Resolved(move.kept)});
    }
    moves.swap(inside);
    return wxString();
}

// 1. No entry may be named twice: each rename then moves a file no other move names, and never
//    moves a folder that another path goes through (a put-back that moved it, or put a link in
//    its place, would send a later move of a file inside it elsewhere, the main file included).
//    The journal counts as named: a move of it would lose the record of the swap; so does each
//    place a live file is kept aside: a move of a file there would take the kept one with it.
// 2. A kept file that is there must be a plain file: the put-back would put a folder, or a link
//    to a file anywhere, in the place of a file in use.
// 3. The put-back's own steps, played on the list of the entries there are, must end with the
//    main file in place.
// 4. Every move must be one the writer makes: a move of any other file, even inside the folder,
//    may part a file from what belongs to it (a database from its hot journal, which would then
//    open half written).
// 5. No step may move a file that has what SQLite keeps beside a database next to it, nor to a
//    place that has: the database moved would open without its journal, half written, and the
//    journal left would be rolled into the file that takes its place, which it damages. A
//    journal older than the data meets a database cut off in the middle of a save that way.
wxString QFileSwap::Refusal(const wxString& journal, const wxString& mainFile,
                            const std::vector<QFileMove>& moves, const MoveCheck& isOwnMove)
{
    std::set<wxString> named = {Resolved(journal)};
    for (const QFileMove& move : moves)
        for (const wxString* path : {&move.live, &move.incoming, &move.kept})
            if (!named.insert(*path).second)
                return wxString::Format(wxT("it names %s twice"), *path);
    for (const QFileMove& move : moves)
        if (!named.insert(AsideOf(move)).second)
            return wxString::Format(wxT("it names %s, where a file in use is kept aside"),
                                    AsideOf(move));
    for (const wxString& path : named)
    {
        const wxString below = path + wxFILE_SEP_PATH;
        const auto next = named.lower_bound(below);
        if (next != named.end() && next->StartsWith(below))
            return wxString::Format(wxT("it names %s and %s inside it"), path, *next);
    }
    for (const QFileMove& move : moves)
        if (Exists(move.kept) && !VIsPlainFile(move.kept))
            return wxString::Format(wxT("its kept file %s is no plain file"), move.kept);
    const wxString main = Resolved(mainFile);
    std::set<wxString> there;
    for (const wxString& path : named)
        if (Exists(path))
            there.insert(path);
    if (Exists(main))
        there.insert(main);
    wxString parted;  // the first step that would part a database from its journal, if any
    const MoveFunc moveInList = [&](const wxString& from, const wxString& to)
    {
        for (const wxString& end : {from, to})
            for (const wchar_t* suffix : SQLITE_BESIDE)
                if (parted.empty() && Exists(end + suffix))
                    parted = wxString::Format(
                        wxT("putting it back would move %s to %s while %s is there"), from, to,
                        end + suffix);
        there.erase(from);
        there.insert(to);
        return true;
    };
    StepsBack(
        moves, AsideOf, [&](const wxString& path) { return there.count(path) != 0; }, moveInList,
        moveInList);
    if (!there.count(main))
        return wxString::Format(wxT("putting it back would leave no %s"), mainFile);
    const size_t folder = RealFolder(FolderOf(journal)).length() + 1;
    for (const QFileMove& move : moves)
        if (!isOwnMove({move.live.Mid(folder), move.incoming.Mid(folder), move.kept.Mid(folder)}))
            return wxString::Format(wxT("its move of %s, %s and %s is none its writer makes"),
                                    move.live, move.incoming, move.kept);
    return parted;
}

bool QFileSwap::SetAside(const wxString& journal, const wxString& why)
{
    const wxString kept =
        MoveToFreeName(journal, journal + wxT(".refused"), wxString(), MAX_REFUSED_KEPT);
    if (kept.empty())
    {
        DLog(wxT("QFileSwap::Recover: %s is refused, as %s; nothing in it is moved, and it stays"),
             journal, why);
        return false;
    }
    DLog(wxT("QFileSwap::Recover: %s is refused, as %s; nothing in it is moved, and it is ")
             wxT("kept as %s"),
         journal, why, kept);
    return true;
}

wxString QFileSwap::MoveToFreeName(const wxString& from, const wxString& before,
                                   const wxString& after, int most)
{
    for (int n = 1; n <= most; ++n)
    {
        const wxString to =
            before + (n == 1 ? wxString() : wxString::Format(wxT("-%d"), n)) + after;
        if (Exists(to))
            continue;
        return Rename(from, to) ? to : wxString();
    }
    DLog(wxT("QFileSwap: no free name to move %s to"), from);
    return wxString();
}

bool QFileSwap::PutBack(const std::vector<QFileMove>& moves, const AwayFunc& away,
                        const MoveFunc& moveAway)
{
    return StepsBack(moves, away, Exists, moveAway, Rename);
}

// Each move back, newest first: the file in the live place, when it is the one moved in (the
// incoming place is empty) and nothing is yet where it goes, goes away; then the live file comes
// back from where it was kept. A step that already happened (or never did) is passed over, so a
// kill in the middle of putting back is put back by the next try.
bool QFileSwap::StepsBack(const std::vector<QFileMove>& moves, const AwayFunc& away,
                          const ExistsFunc& exists, const MoveFunc& moveAway,
                          const MoveFunc& moveBack)
{
    bool all = true;
    for (auto each = moves.rbegin(); each != moves.rend(); ++each)
    {
        const wxString awayTo = away(*each);
        if (!exists(each->incoming) && !exists(awayTo) && exists(each->live))
            all = moveAway(each->live, awayTo) && all;
        if (!exists(each->live) && exists(each->kept))
            all = moveBack(each->kept, each->live) && all;
    }
    return all;
}

bool QFileSwap::Swap(const wxString& journal, const std::vector<QFileMove>& moves, size_t& failed,
                     bool& movingOut)
{
    failed = 0;
    movingOut = true;
    if (Exists(journal) || !WriteJournal(journal, moves))
        return false;
    for (size_t i = 0; i < moves.size(); ++i)
    {
        const QFileMove& move = moves[i];
        movingOut = Exists(move.live);
        if ((movingOut && !Rename(move.live, move.kept)) || !Rename(move.incoming, move.live))
        {
            failed = i;
            movingOut = movingOut && Exists(move.live);
            // The files moved in are the incoming ones of this swap: they go back to their place.
            if (PutBack(moves, Incoming, Rename))
                unlink(journal.fn_str());
            return false;
        }
    }
    // The new set is in place: the journal goes, and with it any way back.
    unlink(journal.fn_str());
    VSyncFolder(FolderOf(journal));
    return true;
}

bool QFileSwap::Recover(const wxString& journal, const wxString& mainFile,
                        const MoveCheck& isOwnMove, wxArrayString* keptAside)
{
    if (!Exists(journal))
        return true;
    std::vector<QFileMove> moves;
    const bool complete = ReadJournal(journal, moves);
    wxString refusal = complete ? Outside(FolderOf(journal), moves) : wxString();
    if (complete && refusal.empty())
        refusal = Refusal(journal, mainFile, moves, isOwnMove);
    if (!refusal.empty())
    {
        SetAside(journal, refusal);
        return false;
    }
    // A file in a live place may be any file, not the one this swap moved in (a journal older
    // than the data, a folder copied back in the middle of a swap): it is kept aside, never put
    // where the journal's writer removes its leftovers.
    const MoveFunc keepAside = [keptAside](const wxString& from, const wxString& to)
    {
        if (!KeepAside(from, to))
            return false;
        if (keptAside)
            keptAside->Add(to);
        return true;
    };
    if (complete && !PutBack(moves, AsideOf, keepAside))
    {
        DLog(wxT("QFileSwap::Recover: %s could not be put back whole"), journal);
        return false;
    }
    DLog(wxT("QFileSwap::Recover: %s"), complete ? wxT("an unfinished swap was put back")
                                                 : wxT("a swap that never began is dropped"));
    unlink(journal.fn_str());
    VSyncFolder(FolderOf(journal));
    return true;
}
