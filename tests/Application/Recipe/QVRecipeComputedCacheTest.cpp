// Tests of the kept values of computed fields: a figure read once is read again from the cache,
// and no change a brewer can make (an amount, an alpha acid, an ingredient taken out or added, a
// batch size, the bitterness formula, a stage's length, the brew day, the passing of a day)
// leaves an old figure or date showing.
#include "RecipeTestWorld.h"

#include "QChangeCount.h"
#include "QComputedCache.h"
#include "QVTestSupport.h"
#include "VLocale.h"

#include <functional>

namespace
{
class QVRecipeComputedCacheTest : public QVRecipeTest
{
protected:
    QDb def;
    QData recipe = LoadDefaultRecipe(def, data);

    ~QVRecipeComputedCacheTest() override
    {
        recipe.Free();
        def.GetSql()->Close();
    }

    // The shown text of a field, as a list cell reads it.
    static wxString Shown(QData& record, int field)
    {
        wxString text;
        record.GetField(field, text, QV_TEXT_UNITS);
        return text;
    }

    // After a change that moves `field` from `before`: the figure shown moved, to what a recipe
    // never read before shows (a copy made after the change).
    void ExpectMovedAsInACopy(int field, const wxString& before)
    {
        const wxString after = Shown(recipe, field);
        EXPECT_NE(after, before);
        QData copy(&def, recipe.Clone());
        EXPECT_EQ(after, Shown(copy, field));
        copy.Free();
    }

    // The first ingredient of `type` in the recipe's list; invalid when there is none.
    QData FirstOf(int type)
    {
        for (int id : QVRecipe::IngredientIds(recipe))
            if (QData(&def, id).GetType() == type)
                return QData(&def, id);
        return QData();
    }
};

TEST_F(QVRecipeComputedCacheTest, NoChangeLeavesAnOldFigureShowing)
{
    ASSERT_TRUE(recipe.IsValid());
    ASSERT_TRUE(FirstOf(RT_GRAIN).IsValid() && FirstOf(RT_HOPS).IsValid());
    recipe.GetDouble(F_RECALC);
    const time_t brewDay = 1767225600;  // 2026-01-01 00:00 UTC
    QVFixedClock clock(brewDay + 10 * 86400);
    recipe.SetDateTime(F_R_DATE, long(brewDay));
    int takenOut = 0;  // the hop taken out of the list, freed at the end
    const struct
    {
        const char* change;
        int field;  // a figure the change moves
        std::function<void()> make;
    } cases[] = {
        {"a grain's amount doubled", F_R_GRAIN_WEIGHT,
         [&]
         {
             QData grain = FirstOf(RT_GRAIN);
             grain.SetDouble(F_G_AMOUNT, 2 * grain.GetDouble(F_G_AMOUNT));
         }},
        {"the batch size halved", F_R_EST_OG,
         [&] { recipe.SetDouble(F_R_BATCH_SIZE, recipe.GetDouble(F_R_BATCH_SIZE) / 2); }},
        {"a hop's alpha acid doubled", F_R_IBU,
         [&]
         {
             QData hop = FirstOf(RT_HOPS);
             hop.SetDouble(F_H_ALPHA, 2 * hop.GetDouble(F_H_ALPHA));
         }},
        {"the bitterness formula changed", F_R_IBU,
         [&] { opts.SetInt(O_HOP_MODEL, opts.GetInt(O_HOP_MODEL) == 0 ? 1 : 0); }},
        {"a hop taken out of the list, not freed", F_R_TOTAL_HOPS,
         [&]
         {
             takenOut = FirstOf(RT_HOPS).GetId();
             QData(&def, recipe.GetObject(F_R_INGREDIENTS)).TUnlinkId(takenOut);
         }},
        {"a grain added", F_R_GRAIN_WEIGHT,
         [&]
         {
             QData munich = AddIngredient(recipe, RT_GRAIN, F_G_NAME, wxT("Munich"));
             munich.SetDouble(F_G_AMOUNT, 80);  // 5 lb in ounces
         }},
        {"the primary stage three days longer", F_R_SECONDARY_DATE,
         [&] { recipe.SetDouble(F_R_PRIMARY_AGE, recipe.GetDouble(F_R_PRIMARY_AGE) + 3); }},
        {"the brew day a week earlier", F_R_END_DATE,
         [&] { recipe.SetDateTime(F_R_DATE, long(brewDay - 7 * 86400)); }},
        {"a day passed", F_R_BATCH_AGE, [&] { clock.Set(brewDay + 11 * 86400); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        const wxString before = Shown(recipe, c.field);
        EXPECT_EQ(Shown(recipe, c.field), before);  // read again: the same figure
        c.make();
        ExpectMovedAsInACopy(c.field, before);
    }
    QData(&def, takenOut).Free();
}

// Reading a field writes no record, so one read never drops what the ones before it kept; and a
// recalculation that finds every figure as it was writes nothing either, so the kept figures stay
// kept until something really changes, and then follow it.
TEST_F(QVRecipeComputedCacheTest, ReadingFieldsAndAnUnchangedRecalculationWriteNothing)
{
    ASSERT_TRUE(recipe.IsValid());
    recipe.GetDouble(F_RECALC);
    for (int pass = 0; pass < 2; ++pass)  // the first reads work figures out, the second finds them
        for (const int* id = QVRecipe::UserFieldIds(); *id; ++id)
        {
            const uint64_t writes = QChangeCount::Writes();
            Shown(recipe, *id);
            EXPECT_EQ(QChangeCount::Writes(), writes) << "field " << *id << ", pass " << pass;
        }
    const uint64_t writes = QChangeCount::Writes();
    recipe.GetDouble(F_RECALC);
    EXPECT_EQ(QChangeCount::Writes(), writes);
    double kept = 0;
    EXPECT_TRUE(QComputedCache::Find(&def, recipe.GetId(), F_R_EST_OG, kept));
    EXPECT_GT(kept, 1.0);

    const wxString before = Shown(recipe, F_R_EST_OG);
    QData grain = FirstOf(RT_GRAIN);
    ASSERT_TRUE(grain.IsValid());
    grain.SetDouble(F_G_AMOUNT, 2 * grain.GetDouble(F_G_AMOUNT));
    recipe.GetDouble(F_RECALC);
    ExpectMovedAsInACopy(F_R_EST_OG, before);
}

// The kept water name and sparge steps are read again from the cache, and follow their inputs.
TEST_F(QVRecipeComputedCacheTest, KeptWaterNameAndSpargeStepsFollowTheirInputs)
{
    ASSERT_TRUE(recipe.IsValid());
    QData water = AddIngredient(recipe, RT_WATER, F_W_NAME, wxT("Soft"));
    recipe.SetInt(F_R_TYPE, 2);  // all grain, fly sparged: the steps name volume and temperature
    recipe.SetInt(F_R_BIAB, 0);
    recipe.SetInt(F_R_BATCH_SPARGE, 0);
    recipe.GetDouble(F_RECALC);
    const struct
    {
        const char* change;
        int field;
        std::function<void()> make;
    } cases[] = {
        {"the water renamed", F_R_WATERNAME, [&] { water.SetString(F_W_NAME, wxT("Hard")); }},
        {"a second water added", F_R_WATERNAME,
         [&] { AddIngredient(recipe, RT_WATER, F_W_NAME, wxT("Distilled")); }},
        {"the sparge water hotter", F_R_SPARGE_STEPS,
         [&] { recipe.SetDouble(F_R_SPARGE_TEMP, recipe.GetDouble(F_R_SPARGE_TEMP) + 10); }},
        {"batch sparged", F_R_SPARGE_STEPS, [&] { recipe.SetInt(F_R_BATCH_SPARGE, 1); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        const wxString before = Shown(recipe, c.field);
        wxString kept;
        EXPECT_TRUE(QComputedCache::FindText(&def, recipe.GetId(), c.field, kept));
        EXPECT_EQ(kept, before);
        c.make();
        recipe.GetDouble(F_RECALC);
        ExpectMovedAsInACopy(c.field, before);
    }
}

// The turn of the clock's second drops only the figures that follow the clock, as a batch's age
// and what is worked out from it; a gravity stays kept, and the age moves with the day.
TEST_F(QVRecipeComputedCacheTest, OnlyFiguresThatFollowTheClockAreDroppedAsItTurns)
{
    ASSERT_TRUE(recipe.IsValid());
    const time_t brewDay = 1767225600;  // 2026-01-01 00:00 UTC
    QVFixedClock clock(brewDay + 10 * 86400);
    recipe.SetDateTime(F_R_DATE, long(brewDay));
    recipe.GetDouble(F_RECALC);
    const wxString gravity = Shown(recipe, F_R_EST_OG);
    const wxString age = Shown(recipe, F_R_BATCH_AGE);
    double kept = 0;
    clock.Set(brewDay + 10 * 86400 + 1);
    EXPECT_TRUE(QComputedCache::Find(&def, recipe.GetId(), F_R_EST_OG, kept));
    EXPECT_FALSE(QComputedCache::Find(&def, recipe.GetId(), F_R_BATCH_AGE, kept));
    EXPECT_EQ(Shown(recipe, F_R_BATCH_AGE), age);  // the same day
    clock.Set(brewDay + 11 * 86400);
    EXPECT_EQ(Shown(recipe, F_R_EST_OG), gravity);
    ExpectMovedAsInACopy(F_R_BATCH_AGE, age);
}

TEST_F(QVRecipeComputedCacheTest, EachKeptIonTextFollowsItsWater)
{
    ASSERT_TRUE(recipe.IsValid());
    // A water of known ions and a gypsum in each use, so that every profile has something to
    // show and every change below reaches the one it names.
    QData water = AddIngredient(recipe, RT_WATER, F_W_NAME, wxT("Hard"));
    water.SetDouble(F_W_CALCIUM, 50);
    water.SetDouble(F_W_SULFATE, 40);
    water.SetDouble(F_W_AMOUNT, 640);  // 5 gallons in fluid ounces
    auto salt = [&](int use)
    {
        QData gypsum = AddIngredient(recipe, RT_MISC, F_M_NAME, wxT("Gypsum"));
        gypsum.SetInt(F_M_TYPE, QVMisc::WATER_AGENT);
        gypsum.SetInt(F_M_WATYPE, QVMisc::GYPSUM);
        gypsum.SetInt(F_M_USE, use);
        gypsum.SetDouble(F_M_AMOUNT, 500);  // about 10 ppm of calcium in its water
        return gypsum;
    };
    QData mashSalt = salt(QVMisc::USE_MASH);
    QData spargeSalt = salt(QVMisc::USE_SPARGE);
    QData boilSalt = salt(QVMisc::USE_BOIL);
    QData primarySalt = salt(QVMisc::USE_PRIMARY);
    recipe.GetDouble(F_RECALC);
    auto doubled = [](QData item, int field) { item.SetDouble(field, 2 * item.GetDouble(field)); };
    // A salt's ions follow its amount at the recalculation, as the editor runs after each edit.
    auto doubledSalt = [&](QData item)
    {
        doubled(item, F_M_AMOUNT);
        recipe.GetDouble(F_RECALC);
    };
    const struct
    {
        const char* change;
        int field;  // the kept text the change moves
        std::function<void()> make;
    } cases[] = {
        {"the water's calcium doubled", F_R_BASEWATERPROFILE, [&] { doubled(water, F_W_CALCIUM); }},
        {"the mash gypsum doubled", F_R_WATERPROFILE, [&] { doubledSalt(mashSalt); }},
        {"the sparge gypsum doubled", F_R_SPARGEPROFILE, [&] { doubledSalt(spargeSalt); }},
        {"the boil gypsum doubled", F_R_PBPROFILE, [&] { doubledSalt(boilSalt); }},
        {"the primary gypsum doubled", F_R_TOTPROFILE, [&] { doubledSalt(primarySalt); }},
        {"the water's sulfate doubled", F_R_TOTPROFILE, [&] { doubled(water, F_W_SULFATE); }},
    };
    const int profiles[] = {F_R_BASEWATERPROFILE, F_R_WATERPROFILE, F_R_SPARGEPROFILE,
                            F_R_PBPROFILE, F_R_TOTPROFILE};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        // Every profile read once is kept for the next read.
        for (int profile : profiles)
        {
            const wxString shown = Shown(recipe, profile);
            wxString kept;
            EXPECT_TRUE(QComputedCache::FindText(&def, recipe.GetId(), profile, kept));
            EXPECT_EQ(kept, shown);
        }
        const wxString before = Shown(recipe, c.field);
        c.make();
        // None shows what was kept before the change: each reads as in a copy made after it.
        QData copy(&def, recipe.Clone());
        for (int profile : profiles)
            EXPECT_EQ(Shown(recipe, profile), Shown(copy, profile)) << profile;
        copy.Free();
        ExpectMovedAsInACopy(c.field, before);
    }
}
}  // namespace
