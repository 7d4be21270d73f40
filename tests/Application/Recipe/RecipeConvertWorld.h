// What the tests of the recipe conversion share: a recipe with helpers for its fermentables, a
// Grain table of the database made on first use, and loose fermentable records freed at the end.
#pragma once

#include "QVResIds.h"
#include "RecipeRecalcWorld.h"
#include "Tables/QVGrain.h"

#include <vector>

class QVRecipeConvertTestBase : public QVRecipeRecalcTest
{
protected:
    // The database's Grain table, made on first use; the table owns its items.
    QData Stock()
    {
        if (!db.GetTopTable(RT_GRAIN))
            db.AddTopTable(db.NewTable(RT_GRAIN, RT_GRAIN, L"Grain", true, 32), RT_GRAIN);
        return QData(&db, db.GetTopTable(RT_GRAIN));
    }
    static void Describe(QData& grain, const wxString& name, int type, double srm, double yield)
    {
        grain.SetString(F_G_NAME, name);
        grain.SetInt(F_G_TYPE, type);
        grain.SetDouble(F_G_COLOR, srm);
        grain.SetDouble(F_G_YIELD, yield);
    }
    QData AddStock(const wxString& name, int type, double srm, double yield)
    {
        QData grain(&db, db.New(RT_GRAIN));
        Describe(grain, name, type, srm, yield);
        Stock().TAdd(grain.GetId());
        return grain;
    }
    // A fermentable of the recipe, mashed, with its colour and yield.
    QData AddRecipeGrain(const wxString& name, int type, double ounces, double srm, double yield,
                         bool mustMash)
    {
        QData grain = AddGrain(name, type, QVGrain::USE_MASH, ounces);
        grain.SetDouble(F_G_COLOR, srm);
        grain.SetDouble(F_G_YIELD, yield);
        grain.SetInt(F_G_RECOMMEND_MASH, mustMash ? 1 : 0);
        return grain;
    }
    // A loose fermentable record of `type` and `srm`, freed with the test's database.
    QData Loose(int type, double srm)
    {
        QData grain(&db, db.New(RT_GRAIN));
        grain.SetInt(F_G_TYPE, type);
        grain.SetDouble(F_G_COLOR, srm);
        loose.push_back(grain.GetId());
        return grain;
    }
    std::vector<wxString> FermentableNames()
    {
        std::vector<QData> items;
        std::vector<wxString> names;
        QVRecipe::ListedIngredients(recipe, items);
        for (QData& item : items)
            if (item.GetType() == RT_GRAIN)
                names.push_back(item.GetString(F_G_NAME));
        return names;
    }
    void TearDown() override
    {
        for (int id : loose)
            QData(&db, id).Free();
        QVRecipeRecalcTest::TearDown();
    }
    std::vector<int> loose;
};
