// Tests of the mash profiles: the declarations, the recalculation of normal and full-volume
// mashes (strike, infusion, decoction, the water before each step and the copies it keeps), the
// step texts, thickness, rescaling, the profile graph's points, the BeerXML mapping with its
// hooks, and the seed profiles.
#include "QOpts.h"
#include "QSqlDb.h"
#include "QVResIds.h"
#include "QVResourceFiles.h"
#include "QVTestSupport.h"
#include "Tables/QVMash.h"
#include "Tables/QVTableFrame.h"
#include "TablesTestWorld.h"
#include "VUnits.h"

namespace
{
const double GAL = 128.0;  // fl oz
const double QT = 32.0;    // fl oz
const double LB = 16.0;    // oz

class QVMashTest : public TablesOptionsTest
{
protected:
    QVMashTest() { QVMash::InitMashSchema(db); }
    ~QVMashTest() override
    {
        for (int id : made)
            QData(&db, id).Free();
    }

    struct Step
    {
        int type;
        double infusion;  // fl oz
        double temp;      // F
    };

    // A mash of `grain` oz at 72 F without a tun that counts, holding the steps.
    QData Mash(double grain, std::initializer_list<Step> steps)
    {
        QData mash(&db, db.New(RT_MASH));
        made.push_back(mash.GetId());
        mash.SetDouble(F_MH_GRAIN_WEIGHT, grain);
        mash.SetInt(F_MH_ADJUST_TUN, 0);
        QData table(&db, mash.GetObject(F_MH_STEPS));
        for (const Step& s : steps)
        {
            QData step(&db, db.New(RT_MASH_STEP));
            step.SetInt(F_MS_TYPE, s.type);
            step.SetDouble(F_MS_INFUSION, s.infusion);
            step.SetDouble(F_MS_TEMP, s.temp);
            table.TAdd(step.GetId());
        }
        return mash;
    }

    QData StepOf(QData& mash, int index)
    {
        return QData(&db, QData(&db, mash.GetObject(F_MH_STEPS)).TGetItem(index));
    }

    static void Recalculate(QData& mash) { EXPECT_EQ(mash.GetDouble(F_RECALC), 0.0); }

    QDb db;
    std::vector<int> made;
};

TEST_F(QVMashTest, DeclaresTheStepTypeFirstAndTheFieldsInTheirOrder)
{
    EXPECT_LT(db.GetSchema(RT_MASH_STEP)->GetSchemaId(), db.GetSchema(RT_MASH)->GetSchemaId() + 1);
    const std::vector<int> steps = {F_MS_NAME,
                                    F_MS_TYPE,
                                    F_MS_INFUSION,
                                    F_MS_TEMP,
                                    F_MS_TIME,
                                    F_MS_RAMP,
                                    F_MS_MASH_IN,
                                    F_MS_TOT_INFUSION,
                                    F_MS_TUN_HEAT,
                                    F_MS_TUN_VOLUME,
                                    F_MS_TUN_TEMP,
                                    F_MS_TUN_WEIGHT,
                                    F_MS_PREV_TEMP,
                                    F_MS_GRAIN_TEMP,
                                    F_MS_WATER_BEFORE,
                                    F_MS_GRAIN_WEIGHT,
                                    F_MS_STRIKE_TEMP,
                                    F_MS_DECOCTION,
                                    F_MS_ERROR,
                                    F_MS_WATER_GRAIN,
                                    F_MS_DESCRIPTION,
                                    F_MS_INFUSE_AMOUNT,
                                    F_MS_STEP_TEMP_C,
                                    F_MS_END_TEMP_C,
                                    F_MS_RATIO_TEXT,
                                    F_MS_DECOCTION_TEXT,
                                    F_MS_DISPLAY_INFUSION,
                                    F_MS_INFUSE_TEMP_TEXT,
                                    F_MS_DISPLAY_TEMP};
    EXPECT_EQ(DeclaredIds(db, RT_MASH_STEP), steps);
    const std::vector<int> mashFirst = {
        F_MH_NAME,        F_MH_GRAIN_WEIGHT, F_MH_GRAIN_TEMP,   F_MH_BOIL_TEMP,   F_MH_TUN_TEMP,
        F_MH_PH,          F_MH_SPARGE_TEMP,  F_MH_BATCH_SPARGE, F_MH_BATCH_SHARE, F_MH_EVEN_BATCH,
        F_MH_DRAIN_FIRST, F_MH_EXPORTED,     F_MH_MASH_IN,      F_MH_FULL_WATER,  F_MH_FULL_VOLUME,
        F_MH_NOTES,       F_MH_STEPS,        F_CLOUD_STATE,     F_MH_STATUS,      F_MH_ADJUST_TUN,
        F_MH_TUN_VOLUME,  F_MH_TUN_WEIGHT,   F_MH_TUN_HEAT,     F_MH_MASH_VOLUME, F_MH_TOTAL_WATER,
        F_MH_NUM_STEPS,   F_RECALC,          F_MH_THICKNESS};
    std::vector<int> mash = DeclaredIds(db, RT_MASH);
    mash.resize(mashFirst.size());
    EXPECT_EQ(mash, mashFirst);
    QSchema* type = db.GetSchema(RT_MASH);
    EXPECT_EQ(type->GetFieldById(F_MH_STEPS)->m_name, wxT("steps"));
    EXPECT_EQ(db.GetSchema(RT_MASH_STEP)->GetFieldById(F_MS_DESCRIPTION)->m_name,
              wxT("description"));
    EXPECT_EQ(type->GetFieldNamed(L"mash_steps")->GetFieldId(), F_MH_STEP_LIST);
    // A second database gets the same step types, once.
    QDb other;
    QVMash::InitMashSchema(other);
    QVMash::InitMashSchema(other);
    EXPECT_EQ(other.GetSchema(RT_MASH_STEP)->GetFieldById(F_MS_TYPE)->m_choices.size(), 3u);
}

// Strike water of one infusion, worked by hand: 152 F = 66.667 C, grain at 72 F = 22.222 C,
// 10 lb = 4.5359 kg, 3 gal = 11.3562 L, grain heat 0.38 (option 7521):
// 66.667 + 0.38 x 4.5359 x (66.667 - 22.222) / 11.3562 = 73.412 C = 164.14 F.
TEST_F(QVMashTest, OneInfusionGivesThePublishedStrikeTemperature)
{
    QData mash = Mash(10 * LB, {{QVMash::INFUSION, 3 * GAL, 152}});
    Recalculate(mash);
    QData step = StepOf(mash, 0);
    EXPECT_NEAR(step.GetDouble(F_MS_STRIKE_TEMP), 164.14, 0.05);
    EXPECT_EQ(step.GetDouble(F_MS_PREV_TEMP), 0.0);
    EXPECT_EQ(step.GetDouble(F_MS_GRAIN_WEIGHT), 10 * LB);
    EXPECT_EQ(step.GetDouble(F_MS_TUN_WEIGHT), 0.0);  // the mash does not adjust for its tun
    // No water: the strike temperature is the step's.
    step.SetDouble(F_MS_INFUSION, 0);
    Recalculate(mash);
    EXPECT_DOUBLE_EQ(step.GetDouble(F_MS_STRIKE_TEMP), 152.0);
    // The step form's own update from the copies gives the same.
    step.SetDouble(F_MS_INFUSION, 3 * GAL);
    step.SetDouble(F_MS_STRIKE_TEMP, 0);
    QVMash::UpdateInfusionTemp(step);
    EXPECT_NEAR(step.GetDouble(F_MS_STRIKE_TEMP), 164.14, 0.05);
}

// The mash's named Recalculate works the steps out as reading its recalculation field does: the
// single infusion above strikes at 164.14 F.
TEST_F(QVMashTest, NamedRecalculateWorksTheStepsOut)
{
    QData mash = Mash(10 * LB, {{QVMash::INFUSION, 3 * GAL, 152}});
    QVMash::Recalculate(mash);
    EXPECT_NEAR(StepOf(mash, 0).GetDouble(F_MS_STRIKE_TEMP), 164.14, 0.05);
}

// A later infusion, worked by hand: 2 gal (7.5708 L) of it raise 3 gal (11.3562 L) and 10 lb
// from 122 F (50 C) to 152 F (66.667 C): 66.667 + 16.667 x (0.38 x 4.5359 + 11.3562) / 7.5708
// = 66.667 + 16.667 x 13.0799 / 7.5708 = 95.461 C = 203.83 F.
TEST_F(QVMashTest, LaterInfusionRaisesTheMashFromTheStepBefore)
{
    QData mash =
        Mash(10 * LB, {{QVMash::INFUSION, 3 * GAL, 122}, {QVMash::INFUSION, 2 * GAL, 152}});
    Recalculate(mash);
    QData second = StepOf(mash, 1);
    EXPECT_DOUBLE_EQ(second.GetDouble(F_MS_WATER_BEFORE), 3 * GAL);
    EXPECT_DOUBLE_EQ(second.GetDouble(F_MS_PREV_TEMP), 122.0);
    EXPECT_NEAR(second.GetDouble(F_MS_STRIKE_TEMP), 203.83, 0.05);
    EXPECT_DOUBLE_EQ(mash.GetDouble(F_MH_TOTAL_WATER), 5 * GAL);
}

TEST_F(QVMashTest, MashInAdditionGoesWithTheFirstStep)
{
    QData mash = Mash(10 * LB, {{QVMash::INFUSION, 3 * GAL, 152}, {QVMash::INFUSION, GAL, 168}});
    mash.SetDouble(F_MH_MASH_IN, QT);
    Recalculate(mash);
    QData first = StepOf(mash, 0), second = StepOf(mash, 1);
    EXPECT_DOUBLE_EQ(first.GetDouble(F_MS_MASH_IN), QT);
    EXPECT_DOUBLE_EQ(first.GetDouble(F_MS_TOT_INFUSION), 3 * GAL + QT);
    EXPECT_DOUBLE_EQ(second.GetDouble(F_MS_WATER_BEFORE), 3 * GAL + QT);
    EXPECT_EQ(second.GetDouble(F_MS_MASH_IN), 0.0);
    EXPECT_DOUBLE_EQ(mash.GetDouble(F_MH_TOTAL_WATER), 4 * GAL + QT);
}

TEST_F(QVMashTest, DecoctionsAndTemperatureSteps)
{
    // A first decoction mashes in like an infusion; its water is not counted after it.
    QData mash = Mash(10 * LB, {{QVMash::DECOCTION, 3 * GAL, 152}, {QVMash::INFUSION, GAL, 158}});
    Recalculate(mash);
    QData first = StepOf(mash, 0);
    EXPECT_NEAR(first.GetDouble(F_MS_STRIKE_TEMP), 164.14, 0.05);  // as the single infusion
    EXPECT_EQ(first.GetDouble(F_MS_DECOCTION), 0.0);
    EXPECT_EQ(StepOf(mash, 1).GetDouble(F_MS_WATER_BEFORE), 0.0);

    // A later decoction, worked by hand: 3 gal (11.3562 L) and 10 lb (4.5359 kg, 2.9574 L of
    // grain at 0.652 L/kg) from 122 F (50 C) to 152 F (66.667 C), boiling at 212 F (100 C):
    // share = 16.667 x (0.38 x 4.5359 + 11.3562) / (0.38 x 4.5359 + 11.3562) / 50 = 0.33333 of
    // the mash of 14.3136 L = 4.7712 L = 161.33 fl oz.
    QData decoct = Mash(10 * LB, {{QVMash::INFUSION, 3 * GAL, 122}, {QVMash::DECOCTION, 0, 152}});
    decoct.SetDouble(F_MH_TUN_VOLUME, 0);
    Recalculate(decoct);
    QData second = StepOf(decoct, 1);
    EXPECT_NEAR(second.GetDouble(F_MS_DECOCTION), 161.33, 0.1);
    EXPECT_EQ(second.GetDouble(F_MS_STRIKE_TEMP), 0.0);
    EXPECT_EQ(second.GetDouble(F_MS_PREV_TEMP), 0.0);  // a decoction leaves it as it was

    // A temperature step adds its water and keeps its strike temperature.
    QData heated = Mash(10 * LB, {{QVMash::INFUSION, 3 * GAL, 122},
                                  {QVMash::TEMPERATURE, QT, 152},
                                  {QVMash::INFUSION, GAL, 168}});
    StepOf(heated, 1).SetDouble(F_MS_STRIKE_TEMP, 123.0);
    Recalculate(heated);
    EXPECT_EQ(StepOf(heated, 1).GetDouble(F_MS_STRIKE_TEMP), 123.0);
    EXPECT_DOUBLE_EQ(StepOf(heated, 2).GetDouble(F_MS_WATER_BEFORE), 3 * GAL + QT);
}

// A full-volume mash of 8 gal with a second infusion of 1 gal: the first step gets the 7 gal
// left, and the water before the second is those 7 gal.
TEST_F(QVMashTest, FullVolumeMashSplitsItsWaterBackwards)
{
    QData mash = Mash(10 * LB, {{QVMash::INFUSION, 0, 152}, {QVMash::INFUSION, GAL, 168}});
    mash.SetInt(F_MH_FULL_VOLUME, 1);
    mash.SetDouble(F_MH_FULL_WATER, 8 * GAL);
    mash.SetDouble(F_MH_MASH_IN, QT);  // not used by a full-volume mash
    Recalculate(mash);
    QData first = StepOf(mash, 0), second = StepOf(mash, 1);
    EXPECT_DOUBLE_EQ(first.GetDouble(F_MS_INFUSION), 7 * GAL);
    EXPECT_EQ(first.GetDouble(F_MS_WATER_BEFORE), 0.0);
    EXPECT_EQ(first.GetDouble(F_MS_MASH_IN), 0.0);
    EXPECT_DOUBLE_EQ(second.GetDouble(F_MS_WATER_BEFORE), 7 * GAL);
    EXPECT_DOUBLE_EQ(second.GetDouble(F_MS_PREV_TEMP), 152.0);
    EXPECT_GT(first.GetDouble(F_MS_STRIKE_TEMP), 152.0);
    wxString error;
    first.GetField(F_MS_ERROR, error, 0);
    EXPECT_TRUE(error.empty());
    // Later infusions beyond the whole water leave the first step negative: its error says so.
    second.SetDouble(F_MS_INFUSION, 9 * GAL);
    Recalculate(mash);
    EXPECT_DOUBLE_EQ(first.GetDouble(F_MS_INFUSION), -GAL);
    first.GetField(F_MS_ERROR, error, 0);
    EXPECT_EQ(error, QGetRes()->GetString(S_MASH_ERR_NEGATIVE));
}

// Thickness: option 7537 at 154 F picks the 152 F step (2 F away) over the 122 F one (32 F):
// (10 qt + 6 qt) / 10 lb = 512 / 160 = 3.2 fl oz/oz x 1.0431928 = 3.33822 l/kg. Steps all 40 F
// or more away take the total water: 10 qt / 10 lb = 2 x 1.0431928 = 2.08639 l/kg.
TEST_F(QVMashTest, ThicknessIsTakenAtTheMainRest)
{
    opts.SetDouble(O_MASH_REF_TEMP, 154);
    QData mash = Mash(10 * LB, {{QVMash::INFUSION, 10 * QT, 122}, {QVMash::INFUSION, 6 * QT, 152}});
    Recalculate(mash);
    EXPECT_NEAR(mash.GetDouble(F_MH_THICKNESS), 3.33822, 1e-5);
    QData far = Mash(10 * LB, {{QVMash::INFUSION, 10 * QT, 100}, {QVMash::TEMPERATURE, 0, 200}});
    Recalculate(far);
    EXPECT_NEAR(far.GetDouble(F_MH_THICKNESS), 2.08639, 1e-5);
    QData none = Mash(0, {});
    EXPECT_EQ(none.GetDouble(F_MH_THICKNESS), 0.0);
}

// Mash volume: 5 gal of water and 10 lb of grain at 0.652 L/kg (option 7520):
// 640 + 4.5359 x 0.652 L = 640 + 2.9574 L = 640 + 100.00 fl oz.
TEST_F(QVMashTest, MashVolumeAddsTheGrain)
{
    QData mash = Mash(10 * LB, {{QVMash::INFUSION, 5 * GAL, 152}});
    EXPECT_NEAR(mash.GetDouble(F_MH_MASH_VOLUME), 740.0, 0.05);
    EXPECT_NEAR(QVMash::MashVol(0, 10 * LB), 100.0, 0.05);
}

TEST_F(QVMashTest, RescalingFollowsTheGrainWeight)
{
    QData mash = Mash(10 * LB, {{QVMash::INFUSION, 10 * QT, 122},
                                {QVMash::TEMPERATURE, 0, 152},
                                {QVMash::INFUSION, 6 * QT, 168}});
    QVMash::ScaleFromGrainWeight(mash, 15 * LB);
    EXPECT_DOUBLE_EQ(StepOf(mash, 0).GetDouble(F_MS_INFUSION), 15 * QT);
    EXPECT_EQ(StepOf(mash, 1).GetDouble(F_MS_INFUSION), 0.0);
    EXPECT_DOUBLE_EQ(StepOf(mash, 2).GetDouble(F_MS_INFUSION), 9 * QT);
    EXPECT_EQ(mash.GetDouble(F_MH_GRAIN_WEIGHT), 15 * LB);
    EXPECT_EQ(StepOf(mash, 0).GetDouble(F_MS_GRAIN_WEIGHT), 15 * LB);  // recalculated
    // To 0: the weight only.
    QVMash::ScaleFromGrainWeight(mash, 0);
    EXPECT_EQ(mash.GetDouble(F_MH_GRAIN_WEIGHT), 0.0);
    EXPECT_DOUBLE_EQ(StepOf(mash, 0).GetDouble(F_MS_INFUSION), 15 * QT);
    // A full-volume mash keeps its later amounts.
    QData full = Mash(10 * LB, {{QVMash::INFUSION, 0, 152}, {QVMash::INFUSION, GAL, 168}});
    full.SetInt(F_MH_FULL_VOLUME, 1);
    QVMash::ScaleFromGrainWeight(full, 15 * LB);
    EXPECT_DOUBLE_EQ(StepOf(full, 1).GetDouble(F_MS_INFUSION), GAL);
    EXPECT_EQ(full.GetDouble(F_MH_GRAIN_WEIGHT), 15 * LB);
}

TEST_F(QVMashTest, GraphRampsOnlyBetweenDifferentTemperatures)
{
    QData mash = Mash(10 * LB, {{QVMash::INFUSION, 3 * GAL, 152}, {QVMash::TEMPERATURE, 0, 152}});
    StepOf(mash, 0).SetDouble(F_MS_RAMP, 2);
    StepOf(mash, 0).SetDouble(F_MS_TIME, 30);
    StepOf(mash, 1).SetDouble(F_MS_TIME, 30);
    QVMashGraph g;
    QVMash::MashGraphPoints(mash, g);
    // (0, 72) ramp; (2, 152) first rest for 30; no ramp; (32, 152) second rest; end at 62.
    EXPECT_EQ(g.x, (std::vector<double>{0, 2, 32, 62}));
    EXPECT_EQ(g.y, (std::vector<double>{72, 152, 152, 152}));
    EXPECT_EQ(g.colours[0], wxColour(170, 238, 255));
    EXPECT_EQ(g.colours[1], wxColour(213, 246, 255));
    EXPECT_EQ(g.colours[2], wxColour(85, 221, 255));
    EXPECT_EQ(g.colours[3], wxColour(255, 255, 255));
    EXPECT_EQ(g.xUnits, wxT("min"));
    QData second = StepOf(mash, 1);
    EXPECT_EQ(QVMash::GetStepColor(second), wxColour(85, 221, 255));
    second.SetInt(F_MS_TYPE, QVMash::DECOCTION);
    EXPECT_EQ(QVMash::GetStepColor(second), wxColour(128, 229, 255));
    second.SetInt(F_MS_TYPE, 7);
    EXPECT_EQ(QVMash::GetStepColor(second), wxColour(170, 238, 255));

    QData empty = Mash(10 * LB, {});
    QVMashGraph none;
    QVMash::MashGraphPoints(empty, none);
    EXPECT_TRUE(none.x.empty());
    EXPECT_EQ(none.xUnits, wxT("min"));
    EXPECT_EQ(none.yUnits, wxT("\u00B0F"));  // a mash without steps still has its axis in degrees F
}

// A decoction step typed no warmer than the step before needs no mash drawn: boiled mash only
// warms the rest. Its amount is 0, never below (140 F after 154 F gave -116.8 fl oz here), and its
// description draws nothing; a warmer decoction still says how much to draw.
TEST_F(QVMashTest, ADecoctionNoWarmerThanTheStepBeforeDrawsNothing)
{
    const wxString drawWord = QGetRes()->GetString(S_MASH_DESC_REMOVE);
    const wxString noDecoction = QGetRes()->GetString(S_MASH_DESC_NO_DECOCTION);
    ASSERT_FALSE(noDecoction.empty());
    struct Case
    {
        const char* what;
        double decoctionTemp;  // F, after an infusion of 3 gal at 154 F
        bool fullVolume;
        bool draws;
    } cases[] = {
        {"colder", 140, false, false},
        {"as warm", 154, false, false},
        {"colder, full volume", 140, true, false},
        {"warmer", 158, false, true},
        {"warmer, full volume", 158, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        QData mash = Mash(
            10 * LB, {{QVMash::INFUSION, 3 * GAL, 154}, {QVMash::DECOCTION, 0, c.decoctionTemp}});
        mash.SetInt(F_MH_FULL_VOLUME, c.fullVolume ? 1 : 0);
        mash.SetDouble(F_MH_FULL_WATER, 3 * GAL);
        Recalculate(mash);
        QData decoction = StepOf(mash, 1);
        wxString text;
        decoction.GetField(F_MS_DESCRIPTION, text, 0);
        if (c.draws)
        {
            EXPECT_GT(decoction.GetDouble(F_MS_DECOCTION), 0.0);
            EXPECT_TRUE(text.StartsWith(drawWord + wxT(" "))) << text;
            continue;
        }
        EXPECT_EQ(decoction.GetDouble(F_MS_DECOCTION), 0.0);
        EXPECT_EQ(text, noDecoction);
    }
    // A step that still holds a negative amount, as the recalculation stored it before, draws
    // nothing either.
    QData kept = Mash(10 * LB, {{QVMash::INFUSION, 3 * GAL, 154}, {QVMash::DECOCTION, 0, 140}});
    Recalculate(kept);
    QData step = StepOf(kept, 1);
    step.SetDouble(F_MS_DECOCTION, -132.52);
    wxString text;
    step.GetField(F_MS_DESCRIPTION, text, 0);
    EXPECT_EQ(text, noDecoction);
}

TEST_F(QVMashTest, StepTextsAndRatio)
{
    QData mash = Mash(10 * LB, {{QVMash::INFUSION, 3 * GAL, 152},
                                {QVMash::DECOCTION, 0, 158},
                                {QVMash::TEMPERATURE, 0, 168}});
    Recalculate(mash);
    wxString text;
    StepOf(mash, 0).GetField(F_MS_DESCRIPTION, text, 0);
    EXPECT_TRUE(text.StartsWith(QGetRes()->GetString(S_MASH_DESC_ADD) + wxT(" 12.00 qt "))) << text;
    StepOf(mash, 2).GetField(F_MS_DESCRIPTION, text, 0);
    EXPECT_TRUE(text.StartsWith(QGetRes()->GetString(S_MASH_DESC_HEAT))) << text;
    // A decoction with no water in the mash says so.
    QData dry = Mash(10 * LB, {{QVMash::DECOCTION, 0, 152}});
    Recalculate(dry);
    StepOf(dry, 0).GetField(F_MS_DESCRIPTION, text, 0);
    EXPECT_EQ(text, QGetRes()->GetString(S_MASH_DESC_NO_WATER));
    // Strike water above boiling: the description and the error say so.
    QData hot = Mash(10 * LB, {{QVMash::INFUSION, 1 * QT, 152}});
    Recalculate(hot);
    StepOf(hot, 0).GetField(F_MS_DESCRIPTION, text, 0);
    EXPECT_EQ(text, QGetRes()->GetString(S_MASH_DESC_TOO_HOT));
    StepOf(hot, 0).GetField(F_MS_ERROR, text, 0);
    EXPECT_EQ(text, QGetRes()->GetString(S_MASH_ERR_TOO_HOT));

    // The ratio without the tools' converter stays in fl oz per oz: (0 + 384) / 160 = 2.4; a
    // decoction counts only the water already in.
    QData first = StepOf(mash, 0);
    first.GetField(F_MS_WATER_GRAIN, text, 0);
    EXPECT_EQ(text, wxT("2.400"));
    StepOf(mash, 1).GetField(F_MS_WATER_GRAIN, text, 0);
    EXPECT_EQ(text, wxT("2.400"));
    // Typing a ratio in qt/lb (option 7519 is quarts): 1.5 qt/lb x 2 x 160 oz = 480 fl oz.
    wxString typed = wxT("1.5");
    first.SetField(F_MS_WATER_GRAIN, typed, 0);
    EXPECT_DOUBLE_EQ(first.GetDouble(F_MS_INFUSION), 480.0);
    // A ratio that gives an infusion within an ounce of nothing leaves the amount:
    // 0.001 qt/lb x 2 x 160 oz = 0.32 fl oz.
    typed = wxT("0.001");
    first.SetField(F_MS_WATER_GRAIN, typed, 0);
    EXPECT_DOUBLE_EQ(first.GetDouble(F_MS_INFUSION), 480.0);
    // In litres per kilogram: 1 l/kg x 33.814 fl oz / 35.274 oz x 160 oz = 153.38 fl oz.
    opts.SetInt(O_UNIT_MASH_VOLUME, QU_L);
    typed = wxT("1");
    first.SetField(F_MS_WATER_GRAIN, typed, 0);
    EXPECT_NEAR(first.GetDouble(F_MS_INFUSION), 153.38, 0.01);
}

// The water-to-grain text a BeerXML file carries names the unit its figure is in: the converter
// gives both for each figure, and the brewer may have changed units since the types were declared
// (a first start set to metric). 10 qt / 10 lb = 2 fl oz/oz x 1.0431928 = 2.086 l/kg.
TEST_F(QVMashTest, TheExportedRatioNamesTheUnitOfItsFigure)
{
    QData mash = Mash(10 * LB, {{QVMash::INFUSION, 10 * QT, 152}});
    Recalculate(mash);
    QVTableFrame::GetLinks().scaleWaterGrain.Set(
        [](double ratio, wxString& label, int& precision)
        {
            label = wxT("l/kg");
            precision = 3;
            return ratio * QVMash::LITRES_PER_KG;
        });
    wxString text;
    StepOf(mash, 0).GetString(F_MS_RATIO_TEXT, text);
    QVTableFrame::GetLinks().scaleWaterGrain.Set(nullptr);
    EXPECT_EQ(text, wxT("2.086 l/kg"));
}

TEST_F(QVMashTest, ReadsBeerXmlAndKeepsItsOwnFullVolumeSteps)
{
    const wxString xml = wxT(
        "<MASHS><MASH><NAME>BIAB, Test</NAME><VERSION>1</VERSION><GRAIN_TEMP>22.2222</GRAIN_TEMP>"
        "<TUN_WEIGHT>2</TUN_WEIGHT><EQUIP_ADJUST>TRUE</EQUIP_ADJUST>"
        "<TUN_SPECIFIC_HEAT>0.12</TUN_SPECIFIC_HEAT><NOTES>Bag</NOTES><MASH_STEPS>"
        "<MASH_STEP><NAME>Rest</NAME><TYPE>Temperature</TYPE><INFUSE_AMOUNT>30</INFUSE_AMOUNT>"
        "<STEP_TEMP>66.6667</STEP_TEMP><STEP_TIME>60</STEP_TIME><RAMP_TIME>5</RAMP_TIME>"
        "<END_TEMP>60</END_TEMP></MASH_STEP></MASH_STEPS></MASH></MASHS>");
    int read = ReadText(db, RT_MASH, xml, wxT("MASH"),
                        [](QData& mash)
                        {
                            EXPECT_EQ(mash.GetName(), wxT("BIAB, Test"));
                            EXPECT_NEAR(mash.GetDouble(F_MH_GRAIN_TEMP), 72.0, 1e-3);
                            EXPECT_NEAR(mash.GetDouble(F_MH_TUN_WEIGHT), 70.548, 0.01);
                            EXPECT_EQ(mash.GetInt(F_MH_ADJUST_TUN), 1);
                            EXPECT_DOUBLE_EQ(mash.GetDouble(F_MH_TUN_HEAT), 0.12);
                            EXPECT_EQ(mash.GetString(F_MH_NOTES), wxT("Bag"));
                            QData steps(mash.GetDb(), mash.GetObject(F_MH_STEPS));
                            ASSERT_EQ(steps.TGetSize(), 1);
                            QData step(mash.GetDb(), steps.TGetItem(0));
                            EXPECT_EQ(step.GetName(), wxT("Rest"));
                            // Not full volume: the step keeps its type.
                            EXPECT_EQ(step.GetInt(F_MS_TYPE), QVMash::TEMPERATURE);
                            EXPECT_NEAR(step.GetDouble(F_MS_INFUSION), 1014.42, 0.01);
                            EXPECT_NEAR(step.GetDouble(F_MS_TEMP), 152.0, 1e-3);
                            EXPECT_EQ(step.GetDouble(F_MS_RAMP), 5.0);
                        });
    EXPECT_EQ(read, 1);

    // The hook: a full-volume "BIAB," mash from another program starts with an infusion; one
    // this program wrote keeps its first step.
    for (bool ours : {false, true})
    {
        SCOPED_TRACE(ours);
        QData mash = Mash(10 * LB, {{QVMash::TEMPERATURE, 0, 152}});
        mash.SetString(F_MH_NAME, wxT("BIAB, Medium Body"));
        mash.SetInt(F_MH_FULL_VOLUME, 1);
        if (ours)
            QVMash::MashExportHook(mash);
        QVMash::MashImportHook(mash);
        EXPECT_EQ(StepOf(mash, 0).GetInt(F_MS_TYPE), ours ? QVMash::TEMPERATURE : QVMash::INFUSION);
    }
    // Every shared fixture's mash reads.
    EXPECT_GT(ReadFixtures(db, RT_MASH, wxT("MASH"), [](QData&) {}), 0);
}

TEST_F(QVMashTest, CardShowsTheStepsAndStepReportsWaitForTheTableExport)
{
    QData mash = Mash(10 * LB, {{QVMash::INFUSION, 3 * GAL, 152}});
    mash.SetString(F_MH_NAME, wxT("<b>Mine</b>"));
    const wxString card = QVMash::HtmlView(&mash, 0);
    EXPECT_NE(card.Find(wxT("&lt;b&gt;Mine")), wxNOT_FOUND);
    EXPECT_NE(card.Find(wxT("clear: both")), wxNOT_FOUND);
    EXPECT_NE(card.Find(QGetRes()->GetString(S_MASH_TITLE_FULL)), wxNOT_FOUND);
    // Without a document there is no table export: nothing is written.
    QStream out;
    out.OpenOutputString(wxEmptyString, QSTREAM_TEXT);
    QVMash::WriteStepTable(out, mash, F_MH_STEP_LIST);
    wxString text;
    out.GetOutputString(text);
    EXPECT_TRUE(text.empty());
    wxString tip;
    mash.GetField(F_TIP_TEXT, tip, 0);
    EXPECT_TRUE(tip.StartsWith(wxT("<b>Mine</b> (1)"))) << tip;
}

// The seed profiles of a new data folder: each has steps, and the bag mash is full volume.
TEST_F(QVMashTest, SeedHoldsTheProfiles)
{
    wxString folder;
    QGetResourceDir(folder);
    QDb seed;
    QVMash::InitMashSchema(seed);
    const int tables[] = {RT_MASH, -1};
    ASSERT_TRUE(seed.OpenAndLoadSql(folder + wxT("QuillVane.sqlite"), tables, nullptr, nullptr));
    QData list(&seed, seed.GetTopTable(RT_MASH));
    ASSERT_EQ(list.TGetSize(), 14);
    for (int i = 0; i < list.TGetSize(); ++i)
    {
        QData mash(&seed, list.TGetItem(i));
        SCOPED_TRACE(mash.GetName().utf8_str().data());
        EXPECT_GT(mash.GetInt(F_MH_NUM_STEPS), 0);
        mash.GetDouble(F_RECALC);
        QData steps(&seed, mash.GetObject(F_MH_STEPS));
        // Every profile mashes in with some water, and no infusion needs water above boiling
        // (with the default tun counted).
        EXPECT_GT(QData(&seed, steps.TGetItem(0)).GetDouble(F_MS_TOT_INFUSION), 0.0);
        for (int s = 0; s < steps.TGetSize(); ++s)
        {
            QData step(&seed, steps.TGetItem(s));
            if (step.GetInt(F_MS_TYPE) == QVMash::INFUSION)
            {
                EXPECT_LT(step.GetDouble(F_MS_STRIKE_TEMP), 212.0) << step.GetName();
            }
        }
        if (mash.GetName().StartsWith(wxT("BIAB,")))
        {
            EXPECT_EQ(mash.GetInt(F_MH_FULL_VOLUME), 1);
        }
    }
    seed.GetSql()->Close();
}
}  // namespace
