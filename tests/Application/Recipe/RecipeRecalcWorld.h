// What the tests of the recipe's calculations share: a new recipe with helpers that add
// ingredients of each kind and set the equipment's sizes.
#pragma once

#include "RecipeTestWorld.h"

class QVRecipeRecalcTest : public QVRecipeTest
{
protected:
    QData AddGrain(const wxString& name, int type, int use, double ounces)
    {
        QData grain = AddIngredient(recipe, RT_GRAIN, F_G_NAME, name);
        grain.SetInt(F_G_TYPE, type);
        grain.SetInt(F_G_USE, use);
        grain.SetDouble(F_G_AMOUNT, ounces);
        return grain;
    }
    QData AddHop(int use, double ounces)
    {
        QData hop = AddIngredient(recipe, RT_HOPS, F_H_NAME, wxT("Cascade"));
        hop.SetInt(F_H_USE, use);
        hop.SetDouble(F_H_AMOUNT, ounces);
        return hop;
    }
    QData AddYeast(int type, bool secondary)
    {
        QData yeast = AddIngredient(recipe, RT_YEAST, F_Y_NAME, wxT("House"));
        yeast.SetInt(F_Y_TYPE, type);
        yeast.SetInt(F_Y_SECONDARY, secondary ? 1 : 0);
        return yeast;
    }
    QData Equipment() { return QData(&db, recipe.GetObject(F_R_EQUIPMENT)); }
    QData Mash() { return QData(&db, recipe.GetObject(F_R_MASH)); }
    // Fixed batch and boil sizes: the equipment does not work its boil size out.
    void SetSizes(double batch, double boil)
    {
        QData equipment = Equipment();
        equipment.SetInt(F_E_CALC_BOIL, 0);
        equipment.SetDouble(F_E_BATCH_SIZE, batch);
        equipment.SetDouble(F_E_BOIL_SIZE, boil);
    }
    void Recalculate() { EXPECT_EQ(recipe.GetDouble(F_RECALC), 0); }
    // A value the brewer measured and typed in: set, and marked as entered.
    void Measure(int field, double value)
    {
        recipe.SetDouble(field, value);
        recipe.MarkSet(field, true);
    }
};
