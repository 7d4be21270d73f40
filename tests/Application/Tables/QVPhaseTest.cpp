// Tests of the names of the brew-day phases: every range of phase codes, its edges, the codes of
// 0 and below, and the computed text of a record's phase field.
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tables/QVPhase.h"
#include "VGlobals.h"

#include <gtest/gtest.h>

namespace
{
class QVPhaseTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        wxString folder;
        QGetResourceDir(folder);
        ASSERT_TRUE(QGetRes()->InitResources(folder));
    }
};

// The phase table: each range's first and last code, and the codes the tables give (2000 a water
// agent in the mash, 3000 mash, 3500 steep, 3750 sparge, 4000 first wort, 5001-5999 boil,
// 6001-6999 whirlpool, 7000 primary, 8000 secondary, 9000 later, 10000 bottling).
struct PhaseCase
{
    int phase;
    int textId;
};
const PhaseCase CASES[] = {{-5, S_PHASE_WATER},
                           {0, S_PHASE_WATER},
                           {1, S_PHASE_PREPARATION},
                           {1999, S_PHASE_PREPARATION},
                           {2000, S_PHASE_WATER},
                           {2999, S_PHASE_WATER},
                           {3000, S_PHASE_MASH},
                           {3499, S_PHASE_MASH},
                           {3500, S_PHASE_STEEP},
                           {3750, S_PHASE_STEEP},
                           {3999, S_PHASE_STEEP},
                           {4000, S_PHASE_FIRST_WORT},
                           {4999, S_PHASE_FIRST_WORT},
                           {5000, S_PHASE_BOIL},
                           {5001, S_PHASE_BOIL},
                           {5999, S_PHASE_BOIL},
                           {6000, S_PHASE_WHIRLPOOL},
                           {6999, S_PHASE_WHIRLPOOL},
                           {7000, S_PHASE_PRIMARY},
                           {7999, S_PHASE_PRIMARY},
                           {8000, S_PHASE_SECONDARY},
                           {8999, S_PHASE_SECONDARY},
                           {9000, S_PHASE_LATER},
                           {9999, S_PHASE_LATER},
                           {10000, S_PHASE_BOTTLING},
                           {10999, S_PHASE_BOTTLING},
                           {11000, S_PHASE_AFTER_BOTTLING},
                           {2000000, S_PHASE_AFTER_BOTTLING}};

TEST_F(QVPhaseTest, EachRangeOfCodesHasItsText)
{
    for (const PhaseCase& c : CASES)
    {
        SCOPED_TRACE(c.phase);
        EXPECT_EQ(QVPhase::TextId(c.phase), c.textId);
        wxString text;
        QVPhase::PhaseString(c.phase, text);
        EXPECT_EQ(text, QGetRes()->GetString(c.textId));
        EXPECT_FALSE(text.empty());
    }
}

TEST_F(QVPhaseTest, TheIdsAreTheProgramsOwn)
{
    // The text ids fixed by the program's design: 3750 (sparge) 9517, 0 and -5 8997, 1999 8996,
    // 11000 9006.
    EXPECT_EQ(QVPhase::TextId(3750), 9517);
    EXPECT_EQ(QVPhase::TextId(0), 8997);
    EXPECT_EQ(QVPhase::TextId(-5), 8997);
    EXPECT_EQ(QVPhase::TextId(1999), 8996);
    EXPECT_EQ(QVPhase::TextId(11000), 9006);
    wxString sparge;
    QVPhase::PhaseString(3750, sparge);
    EXPECT_EQ(sparge, wxT("Steep / sparge"));
}

TEST_F(QVPhaseTest, ARecordsPhaseFieldIsNamed)
{
    QDb db;
    QSchema* hops = new QSchema(db, RT_HOPS, wxT("Hops"));
    hops->AddInt(F_PHASE, wxT("Phase"), 0, 0);
    QSchema* notes = new QSchema(db, RT_NOTES, wxT("Notes"));
    notes->AddInt(6854, wxT("type"), 0, 0);
    QData hop(db, *hops);
    QData note(db, *notes);
    wxString text;
    hop.SetInt(F_PHASE, 5030);  // a boil addition of 969 minutes: 5999 - 969
    QVPhase::PhaseStringFunc(hop, text);
    EXPECT_EQ(text, QGetRes()->GetString(S_PHASE_BOIL));
    hop.SetInt(F_PHASE, 8000);
    QVPhase::PhaseStringFunc(hop, text);
    EXPECT_EQ(text, QGetRes()->GetString(S_PHASE_SECONDARY));
    // A record without a phase field counts as code 0.
    QVPhase::PhaseStringFunc(note, text);
    EXPECT_EQ(text, QGetRes()->GetString(S_PHASE_WATER));
    hop.Free();
    note.Free();
}
}  // namespace
