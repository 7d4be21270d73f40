// Tests of the kept values of computed fields: a figure read once is read again from the cache,
// and no change a brewer can make (an amount, an alpha acid, an ingredient taken out or added, a
// batch size, the bitterness formula, a stage's length, the brew day, the passing of a day)
// leaves an old figure or date showing.
#include "RecipeTestWorld.h"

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
        const wxString after = Shown(recipe, c.field);
        EXPECT_NE(after, before);
        // What a recipe never read before shows: a copy made after the change.
        QData copy(&def, recipe.Clone());
        EXPECT_EQ(after, Shown(copy, c.field));
        copy.Free();
    }
    QData(&def, takenOut).Free();
}
}  // namespace
