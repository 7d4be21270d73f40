// Speed of the recipe's calculations as a recipe list meets them: 1,000 recipes of twelve
// ingredients, each recalculated, then every field a list column may show read as display text.
// Disabled: run it from an optimised build; it prints its figures and asserts no time.
#include "RecipeTestWorld.h"
#include "VLocale.h"

#include <wx/filefn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
class QVRecipeRecalcBenchmark : public QVRecipeTest
{
protected:
    // The installation's default recipe (three grains, three hops, a yeast, a two-step mash)
    // with two more grains, a dry hop, a water and a salt agent: twelve ingredients.
    QData TwelveIngredientRecipe(QDb& def)
    {
        wxString folder;
        QGetResourceDir(folder);
        const wxString path = data.File(wxT("DefRecipe.sqlite"));
        EXPECT_TRUE(wxCopyFile(folder + wxT("DefRecipe.sqlite"), path));
        QVRecipe::InitRecipeWithItsTypes(def);
        const int tables[] = {RT_RECIPE, -1};
        EXPECT_TRUE(def.OpenAndLoadSql(path, tables, nullptr, nullptr));
        QData top(&def, def.GetTopTable(RT_RECIPE));
        if (top.TGetSize() < 1)
            return QData();
        QData r(&def, top.TGetItem(0));
        QData munich = AddIngredient(r, RT_GRAIN, F_G_NAME, wxT("Munich"));
        munich.SetDouble(F_G_AMOUNT, 16);
        munich.SetDouble(F_G_COLOR, 9);
        QData crystal = AddIngredient(r, RT_GRAIN, F_G_NAME, wxT("Crystal 60"));
        crystal.SetDouble(F_G_AMOUNT, 8);
        crystal.SetDouble(F_G_COLOR, 60);
        QData dry = AddIngredient(r, RT_HOPS, F_H_NAME, wxT("Citra"));
        dry.SetInt(F_H_USE, 1);
        dry.SetDouble(F_H_AMOUNT, 1);
        AddIngredient(r, RT_WATER, F_W_NAME, wxT("Soft"));
        QData gypsum = AddIngredient(r, RT_MISC, F_M_NAME, wxT("Gypsum"));
        gypsum.SetInt(F_M_TYPE, 5);
        gypsum.SetInt(F_M_USE, 1);
        return r;
    }
};

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

TEST_F(QVRecipeRecalcBenchmark, DISABLED_RecalculateAndListBenchmark)
{
    constexpr int RECIPES = 1000;
    QDb def;
    QData model = TwelveIngredientRecipe(def);
    ASSERT_TRUE(model.IsValid());
    ASSERT_EQ(QVRecipe::IngredientIds(model).size(), 12u);
    std::vector<QData> recipes;
    for (int i = 0; i < RECIPES; ++i)
        recipes.emplace_back(&def, model.Clone());

    // Each round recalculates every recipe, which any cached figure must follow, then reads
    // every list field of each as text.
    constexpr int ROUNDS = 5;
    std::vector<double> recalcMs, listMs;
    int fields = 0;
    size_t characters = 0;
    for (int round = 0; round < ROUNDS; ++round)
    {
        const Clock::time_point recalcStart = Clock::now();
        for (QData& r : recipes)
            EXPECT_EQ(r.GetDouble(F_RECALC), 0);
        recalcMs.push_back(MillisecondsSince(recalcStart) / RECIPES);
        fields = 0;
        characters = 0;
        const Clock::time_point listStart = Clock::now();
        for (QData& r : recipes)
        {
            wxString text;
            for (const int* id = QVRecipe::UserFieldIds(); *id; ++id, ++fields)
            {
                r.GetField(*id, text, QV_TEXT_UNITS);
                characters += text.length();
            }
        }
        listMs.push_back(MillisecondsSince(listStart) / RECIPES);
    }
    std::sort(recalcMs.begin(), recalcMs.end());
    std::sort(listMs.begin(), listMs.end());
    std::printf("%d recipes of 12 ingredients, ms per recipe (min / median / max of %d rounds): "
                "recalculation %.4f / %.4f / %.4f; %d fields as text %.4f / %.4f / %.4f (%zu "
                "characters)\n",
                RECIPES, ROUNDS, recalcMs.front(), recalcMs[ROUNDS / 2], recalcMs.back(),
                fields / RECIPES, listMs.front(), listMs[ROUNDS / 2], listMs.back(), characters);
    EXPECT_GT(recipes.back().GetDouble(F_R_EST_OG), 1.03);  // the recipes computed something
    EXPECT_GT(characters, size_t(fields));
    for (QData& r : recipes)
        r.Free();
    def.GetSql()->Close();
}
}  // namespace
