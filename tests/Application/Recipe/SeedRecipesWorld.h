// What the tests of the installation's sample recipes share: the seed database copied into a fresh
// data folder and loaded with the program's record types (the tables the recipes were copied from,
// then the recipes), with the shipped options.
#pragma once

#include "RecipeTestWorld.h"

#include <vector>

class SeedRecipesTest : public TablesOptionsTest
{
protected:
    QVTempDir data;
    QDb seed;
    QData recipes;

    void SetUp() override
    {
        DeclareAllRecipeTypes(seed);
        wxString folder;
        QGetResourceDir(folder);
        const wxString path = data.File(wxT("QuillVane.sqlite"));
        // In the order the document loads them.
        const int tables[] = {RT_WATER, RT_MISC, RT_HOPS,  RT_YEAST,     RT_GRAIN,  RT_CARBONATION,
                              RT_AGE,   RT_MASH, RT_STYLE, RT_EQUIPMENT, RT_RECIPE, -1};
        ASSERT_TRUE(wxCopyFile(folder + wxT("QuillVane.sqlite"), path));
        ASSERT_TRUE(seed.OpenAndLoadSql(path, tables, nullptr, nullptr));
        recipes = QData(&seed, seed.GetTopTable(RT_RECIPE));
        ASSERT_TRUE(recipes.IsValid());
    }
    void TearDown() override { seed.GetSql()->Close(); }

    std::vector<QData> Recipes()
    {
        std::vector<QData> list;
        for (int i = 0; i < recipes.TGetSize(); ++i)
            list.emplace_back(&seed, recipes.TGetItem(i));
        return list;
    }
};
