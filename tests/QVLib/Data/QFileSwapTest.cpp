// Tests of replacing a set of files as one change: a swap killed right after each moment at which
// it reaches the disk (its journal, every rename) is put back by the next start's recovery, which
// keeps aside every file it moves away, a swap that cannot finish puts everything back itself,
// and a journal cut short moves nothing.
#include "QFileSwap.h"

#include "FileTestTypes.h"
#include "QVDiskFaults.h"
#include "QVTestSupport.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
const char* const NAMES[] = {"Main", "Recipe", "Options", "Reports"};

// Four live files ("old" contents, the third missing as a store never made may be), four new ones
// in a folder of their own, and where the old ones are kept.
class QFileSwapTest : public testing::Test
{
protected:
    QFileSwapTest()
    {
        wxMkdir(dir.File(wxT("new")));
        wxMkdir(dir.File(wxT("kept")));
        for (size_t i = 0; i < 4; ++i)
        {
            const wxString name = wxString::FromUTF8(NAMES[i]);
            moves.push_back(
                {dir.File(name), dir.File(wxT("new/") + name), dir.File(wxT("kept/") + name)});
            if (i != 2)
                Write(moves[i].live, std::string("old ") + NAMES[i]);
            Write(moves[i].incoming, std::string("new ") + NAMES[i]);
        }
    }
    static void Write(const wxString& path, const std::string& bytes)
    {
        wxFFile(path, wxT("wb")).Write(bytes.data(), bytes.size());
    }
    // "old" or "new" when every live file is of that set (the third missing in the old one);
    // "mixed" otherwise.
    std::string Set()
    {
        bool old = true, fresh = true;
        for (size_t i = 0; i < 4; ++i)
        {
            const std::string bytes = QVReadFileBytes(moves[i].live);
            const bool present = wxFileName::FileExists(moves[i].live);
            old = old && (i == 2 ? !present : bytes == std::string("old ") + NAMES[i]);
            fresh = fresh && bytes == std::string("new ") + NAMES[i];
        }
        return old ? "old" : fresh ? "new" : "mixed";
    }
    wxString Journal() { return dir.File(wxT("swap.journal")); }
    // The moves of the fixture's swaps, inside its folder: a file, the new one of its name in
    // "new/", and where it is kept under its name in "kept/".
    static bool IsFixtureMove(const QFileMove& move)
    {
        return !move.live.Contains(wxT("/")) && move.incoming == wxT("new/") + move.live &&
               move.kept == wxT("kept/") + move.live;
    }
    // Every entry of the folder and of its sub-folders "new", "kept", "sub" and "gone", with what
    // it is (Describe); the journal and what it is kept as left out.
    std::vector<std::string> State()
    {
        std::vector<std::string> entries;
        for (const wxChar* sub : {wxT(""), wxT("new/"), wxT("kept/"), wxT("sub/"), wxT("gone/")})
        {
            wxDir folder(dir.File(sub));
            const int flags = wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN;
            wxString name;
            for (bool more = folder.IsOpened() && folder.GetFirst(&name, wxEmptyString, flags);
                 more; more = folder.GetNext(&name))
                if (!name.StartsWith(wxT("swap.journal")))
                    entries.push_back(std::string((sub + name).utf8_str()) + ": " +
                                      Describe(dir.File(sub + name)));
        }
        std::sort(entries.begin(), entries.end());
        return entries;
    }
    // A file's bytes, a link's target or "folder".
    static std::string Describe(const wxString& path)
    {
        struct stat info;
        if (lstat(path.fn_str(), &info) != 0)
            return "missing";
        if (S_ISDIR(info.st_mode))
            return "folder";
        if (!S_ISLNK(info.st_mode))
            return QVReadFileBytes(path);
        char target[256];
        const ssize_t length = readlink(path.fn_str(), target, sizeof target);
        return "link " + std::string(target, length > 0 ? size_t(length) : 0);
    }
    // A whole journal of `journalMoves`, as a swap writes it before its first rename.
    void WriteJournal(const std::vector<QFileMove>& journalMoves)
    {
        Write(Journal(), FileTestJournal(journalMoves));
    }

    QVTempDir dir;
    std::vector<QFileMove> moves;
};

TEST_F(QFileSwapTest, KilledAfterAnyMomentTheNextStartFindsTheOldSetOrTheNew)
{
    QVDiskFaults faults;
    const auto swap = [&](int kill)
    {
        return QVRunForked(
            [&]
            {
                faults.KillAfter(kill);
                size_t failed = 0;
                bool out = false;
                return QFileSwap::Swap(Journal(), moves, failed, out) ? faults.Moments() : 255;
            });
    };
    // Counted once whole, then put back by hand.
    const int whole = swap(0);
    ASSERT_TRUE(WIFEXITED(whole) && WEXITSTATUS(whole) < 255) << whole;
    const int moments = WEXITSTATUS(whole);
    EXPECT_EQ(Set(), "new");
    EXPECT_FALSE(wxFileName::Exists(Journal()));
    std::vector<std::string> seen;
    for (int kill = 1; kill <= moments; ++kill)
    {
        SCOPED_TRACE(kill);
        if (Set() == "new")  // back to the old set, the new one waiting
            for (const QFileMove& move : moves)
            {
                wxRenameFile(move.live, move.incoming);
                if (wxFileName::FileExists(move.kept))
                    wxRenameFile(move.kept, move.live);
            }
        ASSERT_EQ(Set(), "old");
        EXPECT_TRUE(QVWasKilled(swap(kill)));
        wxArrayString told;
        EXPECT_TRUE(QFileSwap::Recover(Journal(), moves[0].live, IsFixtureMove, &told));
        seen.push_back(Set());
        EXPECT_NE(seen.back(), "mixed");
        EXPECT_FALSE(wxFileName::Exists(Journal()));
        // The old set is whole again; each new file waits where it was or, moved in before the
        // kill, is kept aside beside its kept file, and the recovery tells where. It waits again
        // for the next kill.
        for (size_t i = 0; i < moves.size(); ++i)
        {
            const wxString aside = QFileSwap::AsideOf(moves[i]);
            const bool waiting = wxFileName::FileExists(moves[i].incoming);
            const bool keptAside = wxFileName::FileExists(aside);
            EXPECT_EQ(int(waiting) + int(keptAside), seen.back() == "old" ? 1 : 0) << aside;
            EXPECT_EQ(told.Index(aside) != wxNOT_FOUND, keptAside) << aside;
            if (keptAside)
            {
                EXPECT_EQ(QVReadFileBytes(aside), std::string("new ") + NAMES[i]);
                ASSERT_TRUE(wxRenameFile(aside, moves[i].incoming));
            }
        }
    }
    // Only the last moment, the journal's removal, leaves the new set.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "new");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), std::string("new")), 1);
}

// A swap whose third file cannot be moved out (a file is in the way of its kept name) puts the
// first two back, removes its journal and tells which move failed; a journal cut short before
// its end mark moves nothing and goes.
TEST_F(QFileSwapTest, AFailedSwapAndACutJournalLeaveTheOldSet)
{
    moves[3].kept = moves[1].kept;  // taken by the second move's file once it is kept
    size_t failed = 0;
    bool out = false;
    EXPECT_FALSE(QFileSwap::Swap(Journal(), moves, failed, out));
    EXPECT_EQ(failed, 3u);
    EXPECT_TRUE(out);
    EXPECT_EQ(Set(), "old");
    EXPECT_FALSE(wxFileName::Exists(Journal()));

    Write(Journal(), std::string("QuillVane file swap 1\n") + dir.File(wxT("Main")).ToStdString());
    EXPECT_TRUE(QFileSwap::Recover(Journal(), moves[0].live, IsFixtureMove));
    EXPECT_EQ(Set(), "old");
    EXPECT_FALSE(wxFileName::Exists(Journal()));
}

// A journal is trusted only as far as its own folder: one move naming a path elsewhere (directly,
// through "..", through a link, or bringing a file in from outside) refuses it whole. Nothing
// moves, the journal is kept aside with the reason in the log, and nothing outside changes. The
// start used to drop that move and put back the rest: the main file, swapped by the other move,
// came back from where it was kept while the file in use went into the new files' folder.
TEST_F(QFileSwapTest, AJournalMovesOnlyFilesInsideItsOwnFolder)
{
    QVTempDir outside;
    Write(outside.File(wxT("Elsewhere")), "outside");
    ASSERT_EQ(symlink(outside.File(wxT("")).fn_str(), dir.File(wxT("link")).fn_str()), 0);
    const wxString stolen = wxFileName(outside.File(wxT("stolen"))).GetFullPath();
    const struct
    {
        const char* what;
        QFileMove move;
    } cases[] = {
        {"a path outside", {moves[0].live, outside.File(wxT("stolen")), moves[0].kept}},
        {"a path through ..", {moves[0].live, dir.File(wxT("new/../../stolen")), moves[0].kept}},
        {"a path through a link", {moves[0].live, dir.File(wxT("link/stolen")), moves[0].kept}},
        {"a file brought in",
         {dir.File(wxT("Main2")), dir.File(wxT("new/Main2")), outside.File(wxT("Elsewhere"))}},
    };
    // The first move of the swap done: the old main file kept, the new one in its place.
    ASSERT_TRUE(wxRenameFile(moves[0].live, moves[0].kept));
    ASSERT_TRUE(wxRenameFile(moves[0].incoming, moves[0].live));
    const std::vector<std::string> before = State();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        FileTestLog log;
        WriteJournal({moves[0], c.move});
        const std::string journal = QVReadFileBytes(Journal());
        EXPECT_FALSE(QFileSwap::Recover(Journal(), moves[0].live, IsFixtureMove));
        EXPECT_EQ(State(), before);
        EXPECT_EQ(QVReadFileBytes(moves[0].live), "new Main");
        EXPECT_FALSE(wxFileName::Exists(Journal(), wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW));
        EXPECT_EQ(QVReadFileBytes(Journal() + wxT(".refused")), journal);
        EXPECT_FALSE(wxFileName::Exists(stolen));
        EXPECT_EQ(QVReadFileBytes(outside.File(wxT("Elsewhere"))), "outside");
        EXPECT_NE(log.Text().Find(wxT("is refused")), wxNOT_FOUND) << log.Text();
        EXPECT_NE(log.Text().Find(wxT("leaves")), wxNOT_FOUND) << log.Text();
        wxRemoveFile(Journal() + wxT(".refused"));
    }
}

// A journal built only of names inside its own folder whose put-back would lose the main file, or
// with a move its writer never makes, is refused whole: nothing moves, the journal is kept beside
// itself under a name no start replays (a second refusal takes the next free one), and the log
// says why. Each of the first five moved the main file away (into the new files' folder, which
// the start then removed as a restore's leftover, or into the kept folder), and the next start
// made a fresh one; the last moved a file that no swap moves.
TEST_F(QFileSwapTest, AJournalThatNamesAFileTwiceOrLosesTheMainFileIsRefusedWhole)
{
    // A folder that the put-back replaces by a link to the journal's own folder before it comes
    // to a path inside it, which then reaches the main file.
    ASSERT_TRUE(wxMkdir(dir.File(wxT("sub"))));
    ASSERT_EQ(symlink(".", dir.File(wxT("link")).fn_str()), 0);
    const wxString main = moves[0].live;
    const struct
    {
        const char* what;
        std::vector<QFileMove> journal;
        const char* why;  // in the log
    } cases[] = {
        {"the main file as live and kept, the new one in the new folder",
         {{main, dir.File(wxT("new/Moved")), main}},
         "twice"},
        {"the main file as live and kept, the new one in the kept folder",
         {{main, dir.File(wxT("kept/moved-away")), main}},
         "twice"},
        {"two moves onto the main file",
         {{main, dir.File(wxT("new/First")), dir.File(wxT("kept/First"))},
          {main, dir.File(wxT("new/Second")), dir.File(wxT("kept/Second"))}},
         "twice"},
        {"the main file moved out with nothing kept to come back",
         {{main, dir.File(wxT("new/Moved")), dir.File(wxT("kept/Nothing"))}},
         "would leave no"},
        {"a folder replaced by a link, then a path inside it",
         {{dir.File(wxT("sub/Main")), dir.File(wxT("new/Stolen")), dir.File(wxT("kept/Stolen"))},
          {dir.File(wxT("sub")), dir.File(wxT("gone")), dir.File(wxT("link"))}},
         "inside it"},
        {"a move of the journal itself",
         {moves[1], {Journal(), dir.File(wxT("new/Journal")), dir.File(wxT("kept/Journal"))}},
         "swap.journal twice"},
        {"a move its writer never makes, after one it makes",
         {moves[1], {moves[3].live, dir.File(wxT("new/Moved")), moves[3].kept}},
         "none its writer makes"},
        {"a move of the file where the put-back keeps another aside",
         {moves[1],
          {QFileSwap::AsideOf(moves[1]), dir.File(wxT("new/Aside")), dir.File(wxT("kept/Aside"))}},
         "kept aside"},
    };
    const std::vector<std::string> before = State();
    std::vector<wxString> asides;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        FileTestLog log;
        WriteJournal(c.journal);
        const std::string journal = QVReadFileBytes(Journal());
        EXPECT_FALSE(QFileSwap::Recover(Journal(), main, IsFixtureMove));
        EXPECT_EQ(State(), before);
        EXPECT_EQ(QVReadFileBytes(main), "old Main");
        EXPECT_FALSE(wxFileName::Exists(Journal(), wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW));
        asides.push_back(
            Journal() + wxT(".refused") +
            (asides.empty() ? wxString() : wxString::Format(wxT("-%zu"), asides.size() + 1)));
        EXPECT_EQ(QVReadFileBytes(asides.back()), journal) << asides.back();
        EXPECT_NE(log.Text().Find(wxT("is refused")), wxNOT_FOUND) << log.Text();
        EXPECT_NE(log.Text().Find(wxString::FromUTF8(c.why)), wxNOT_FOUND) << log.Text();
        // Nothing replays it at the next start.
        EXPECT_TRUE(QFileSwap::Recover(Journal(), main, IsFixtureMove));
        EXPECT_EQ(State(), before);
    }
}

// SQLite keeps a database's unfinished transaction in a file beside it (its "-journal", or its
// "-wal" with the "-shm" that indexes it) and reads it when the database next opens. A put-back
// that moved a file away from such a file, or onto the place of one belonging to another, parted
// the two: the journal was then rolled into the wrong file, and the file moved, without it, stayed
// half written. A journal whose put-back would do so is refused whole, and nothing moves.
TEST_F(QFileSwapTest, AJournalThatWouldPartAFileFromWhatSqliteKeepsBesideItIsRefusedWhole)
{
    // The first move of the swap done: the old main file kept, the new one in its place; the
    // put-back moves the new one aside and the old one back.
    ASSERT_TRUE(wxRenameFile(moves[0].live, moves[0].kept));
    ASSERT_TRUE(wxRenameFile(moves[0].incoming, moves[0].live));
    const struct
    {
        const char* what;
        wxString file;  // the file whose companion is there
    } places[] = {
        {"beside the file in use", moves[0].live},
        {"beside its kept file", moves[0].kept},
        {"where the file in use would be kept aside", QFileSwap::AsideOf(moves[0])},
    };
    for (const auto& place : places)
        for (const wxChar* suffix : {wxT("-journal"), wxT("-wal"), wxT("-shm")})
        {
            SCOPED_TRACE(std::string(place.what) + " " + wxString(suffix).ToStdString());
            const wxString companion = place.file + suffix;
            Write(companion, "an unfinished transaction");
            const std::vector<std::string> before = State();
            FileTestLog log;
            WriteJournal({moves[0]});
            const std::string journal = QVReadFileBytes(Journal());
            EXPECT_FALSE(QFileSwap::Recover(Journal(), moves[0].live, IsFixtureMove));
            EXPECT_EQ(State(), before);
            EXPECT_EQ(QVReadFileBytes(moves[0].live), "new Main");
            EXPECT_EQ(QVReadFileBytes(Journal() + wxT(".refused")), journal);
            EXPECT_NE(log.Text().Find(wxT("is refused")), wxNOT_FOUND) << log.Text();
            EXPECT_NE(log.Text().Find(companion), wxNOT_FOUND) << log.Text();
            wxRemoveFile(Journal() + wxT(".refused"));
            wxRemoveFile(companion);
        }
}

// A pipe named like the journal held the start until something wrote to it; a link named like it
// was followed. Neither is read: each is dropped with a line in the log and nothing moves.
TEST_F(QFileSwapTest, AJournalThatIsNoPlainFileIsNeverWaitedOnNorFollowed)
{
    QVTempDir outside;
    const std::vector<QFileMove> back = {moves[0]};
    const struct
    {
        const char* what;
        bool pipe;
    } cases[] = {{"a pipe", true}, {"a link to a journal", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.pipe)
        {
            ASSERT_EQ(mkfifo(Journal().fn_str(), 0600), 0);
        }
        else
        {
            // A journal elsewhere that would move the live main file out to the new folder.
            const wxString real = outside.File(wxT("swap.journal"));
            Write(real, FileTestJournal({moves[0]}));
            wxRemoveFile(moves[0].incoming);
            ASSERT_EQ(symlink(real.fn_str(), Journal().fn_str()), 0);
        }
        FileTestLog log;
        // In a process of its own that the patience's end stops: a wait for a writer would
        // otherwise hold the test for good.
        const int status = QVRunForked(
            [&]
            {
                alarm(QV_TEST_PATIENCE_MS / 1000);
                return QFileSwap::Recover(Journal(), moves[0].live, IsFixtureMove) ? 0 : 1;
            });
        ASSERT_TRUE(WIFEXITED(status)) << "the recovery waited on the journal";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(QVReadFileBytes(moves[0].live), "old Main");
        EXPECT_FALSE(wxFileName::Exists(Journal(), wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW));
        EXPECT_NE(log.Text().Find(wxT("is not a plain file")), wxNOT_FOUND) << log.Text();
    }
}
}  // namespace
