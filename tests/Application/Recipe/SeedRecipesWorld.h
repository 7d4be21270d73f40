// What the tests of the installation's sample recipes share: the seed database copied into a fresh
// data folder and loaded with the program's record types (the tables the recipes were copied from,
// then the recipes), with the shipped options.
#pragma once

#include "RecipeTestWorld.h"

#include <vector>

// The database file at `path` loaded into `db`, which gets the program's record types, as a start
// of the program loads its data folder's tables; false when the file does not open.
inline bool LoadDataDatabase(QDb& db, const wxString& path)
{
    DeclareAllRecipeTypes(db);
    // In the order the document loads them.
    const int tables[] = {RT_WATER, RT_MISC, RT_HOPS,  RT_YEAST,     RT_GRAIN,  RT_CARBONATION,
                          RT_AGE,   RT_MASH, RT_STYLE, RT_EQUIPMENT, RT_RECIPE, -1};
    return db.OpenAndLoadSql(path, tables, nullptr, nullptr);
}

// The installation's seed database copied to `path` and loaded into `db`, which gets the program's
// record types; false when either fails.
inline bool CopySeedDatabase(QDb& db, const wxString& path)
{
    wxString folder;
    QGetResourceDir(folder);
    return wxCopyFile(folder + wxT("QuillVane.sqlite"), path) && LoadDataDatabase(db, path);
}

class SeedRecipesTest : public TablesOptionsTest
{
protected:
    QVTempDir data;
    QDb seed;
    QData recipes;

    void SetUp() override
    {
        ASSERT_TRUE(CopySeedDatabase(seed, data.File(wxT("QuillVane.sqlite"))));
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
