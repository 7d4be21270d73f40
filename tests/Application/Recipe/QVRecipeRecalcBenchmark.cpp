// Speed of the recipe's calculations as a recipe list meets them: 1,000 recipes of twelve
// ingredients, each recalculated, then every field a list column may show read as display text.
// Disabled: run it from an optimised build; it prints its figures and asserts no time.
#include "QChangeCount.h"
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

    // Each round changes every recipe's batch size a little and recalculates it, which any kept
    // figure must follow, then reads every list field of each as text: the first read after that
    // recalculation, the read again of a list that repaints or scrolls over the same recipes, and
    // the read after a recalculation that changed nothing (as the editor runs after each edit).
    constexpr int ROUNDS = 5;
    std::vector<double> recalcMs, firstMs, againMs, unchangedMs;
    int fields = 0;
    size_t characters = 0;
    uint64_t readWrites = 0;  // records written while fields were read: none should be
    auto readAll = [&]() -> double
    {
        fields = 0;
        characters = 0;
        const uint64_t writesBefore = QChangeCount::Writes();
        const Clock::time_point start = Clock::now();
        for (QData& r : recipes)
        {
            wxString text;
            for (const int* id = QVRecipe::UserFieldIds(); *id; ++id, ++fields)
            {
                r.GetField(*id, text, QV_TEXT_UNITS);
                characters += text.length();
            }
        }
        const double ms = MillisecondsSince(start) / RECIPES;
        readWrites += QChangeCount::Writes() - writesBefore;
        return ms;
    };
    auto recalculateAll = [&]() -> double
    {
        const Clock::time_point start = Clock::now();
        for (QData& r : recipes)
            EXPECT_EQ(r.GetDouble(F_RECALC), 0);
        return MillisecondsSince(start) / RECIPES;
    };
    for (int round = 0; round < ROUNDS; ++round)
    {
        for (QData& r : recipes)
            r.SetDouble(F_R_BATCH_SIZE, r.GetDouble(F_R_BATCH_SIZE) * (round % 2 ? 0.99 : 1.01));
        recalcMs.push_back(recalculateAll());
        firstMs.push_back(readAll());
        againMs.push_back(readAll());
        recalculateAll();
        unchangedMs.push_back(readAll());
    }
    auto print = [](const char* what, std::vector<double>& ms)
    {
        std::sort(ms.begin(), ms.end());
        std::printf("  %s %.4f / %.4f / %.4f\n", what, ms.front(), ms[ms.size() / 2], ms.back());
    };
    std::printf("%d recipes of 12 ingredients, %d fields each, ms per recipe (min / median / max "
                "of %d rounds):\n",
                RECIPES, fields / RECIPES, ROUNDS);
    print("recalculation            ", recalcMs);
    print("fields as text, first    ", firstMs);
    print("fields as text, repeated ", againMs);
    print("after an unchanged recalculation", unchangedMs);
    std::printf("  %zu characters; %llu records written while reading\n", characters,
                static_cast<unsigned long long>(readWrites));
    EXPECT_GT(recipes.back().GetDouble(F_R_EST_OG), 1.03);  // the recipes computed something
    EXPECT_GT(characters, size_t(fields));
    for (QData& r : recipes)
        r.Free();
    def.GetSql()->Close();
}
}  // namespace
