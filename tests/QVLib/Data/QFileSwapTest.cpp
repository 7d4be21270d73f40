// Tests of replacing a set of files as one change: a swap killed right after each moment at which
// it reaches the disk (its journal, every rename) is put back by the next start's recovery, a
// swap that cannot finish puts everything back itself, and a journal cut short moves nothing.
#include "QFileSwap.h"

#include "QVDiskFaults.h"
#include "QVTestSupport.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <gtest/gtest.h>
#include <sys/wait.h>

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
        EXPECT_TRUE(QFileSwap::Recover(Journal()));
        seen.push_back(Set());
        EXPECT_NE(seen.back(), "mixed");
        EXPECT_FALSE(wxFileName::Exists(Journal()));
        // The old set is whole again with the new one waiting where it was.
        for (const QFileMove& move : moves)
        {
            EXPECT_EQ(wxFileName::FileExists(move.incoming), seen.back() == "old") << move.incoming;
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
    EXPECT_TRUE(QFileSwap::Recover(Journal()));
    EXPECT_EQ(Set(), "old");
    EXPECT_FALSE(wxFileName::Exists(Journal()));
}
}  // namespace
