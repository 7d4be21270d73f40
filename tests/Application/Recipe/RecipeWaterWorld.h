// What the tests of a recipe's water share: waters and salt agents in the ingredient list, and
// a recipe whose mash, sparge and boil volumes are set by hand through its equipment and mash.
#pragma once

#include "RecipeRecalcWorld.h"

#include <array>

// One infusion step holding all the mash water, and no grain (a new recipe's mash holds 10 lb
// until it is recalculated).
inline void SetMashWater(QData& recipe, double floz)
{
    QDb* db = recipe.GetDb();
    QData mash(db, recipe.GetObject(F_R_MASH));
    mash.SetDouble(F_MH_GRAIN_WEIGHT, 0);
    QData steps(db, mash.GetObject(F_MH_STEPS));
    if (steps.TGetSize() == 0)
        steps.TAdd(db->New(RT_MASH_STEP));
    for (int i = 0; i < steps.TGetSize(); ++i)
    {
        QData step(db, steps.TGetItem(i));
        step.SetInt(F_MS_TYPE, QVMash::INFUSION);
        step.SetDouble(F_MS_MASH_IN, 0);
        step.SetDouble(F_MS_INFUSION, i == 0 ? floz : 0);
    }
}

class QVRecipeWaterTest : public QVRecipeRecalcTest
{
protected:
    // A water of `amount` fl oz with the ions Ca, Mg, Na, sulfate, Cl, HCO3 (ppm; missing are 0).
    QData AddWater(const wxString& name, double amount, std::array<double, 6> ions)
    {
        QData water = AddIngredient(recipe, RT_WATER, F_W_NAME, name);
        water.SetDouble(F_W_AMOUNT, amount);
        for (int k = 0; k < 6; ++k)
            water.SetDouble(F_W_CALCIUM + k, ions[k]);
        return water;
    }
    // A water agent of `grams` spread over `basis` fl oz (what the recalculation would set).
    QData AddAgent(const wxString& name, int use, double grams, double basis)
    {
        QData agent = AddIngredient(recipe, RT_MISC, F_M_NAME, name);
        agent.SetInt(F_M_TYPE, QVMisc::WATER_AGENT);
        agent.SetInt(F_M_USE, use);
        agent.SetInt(F_M_AMOUNT_UNIT, QVMisc::UNIT_G);
        agent.SetDouble(F_M_AMOUNT, grams);
        agent.SetDouble(F_M_BATCH_VOLUME, basis);
        return agent;
    }
    QData List() { return QData(&db, recipe.GetObject(F_R_INGREDIENTS)); }
    void ClearIngredients() { List().TEmpty(false); }
    void RemoveIngredient(QData& item) { List().TDeleteId(item.GetId()); }
    // An all-grain recipe without grain whose mash holds `mash` fl oz of water and whose sparge
    // is `sparge`: boiled `boil` (mash + sparge when 0) with `topUp` added in the kettle; the
    // water under the false bottom makes up the difference. Nothing boils off.
    void AllGrain(double mash, double sparge, double boil = 0, double topUp = 0)
    {
        recipe.SetInt(F_R_TYPE, 2);
        if (boil == 0)
            boil = mash + sparge + topUp;
        SetSizes(640, boil);
        QData equipment = Equipment();
        equipment.SetDouble(F_E_TOP_UP_KETTLE, topUp);
        equipment.SetDouble(F_E_LAUTER_DEADSPACE, sparge + mash + topUp - boil);
        SetBoilOff(0);
        SetMashWater(recipe, mash);
        ASSERT_NEAR(recipe.GetDouble(F_R_MASH_TOTAL_WATER), mash, 1e-9);
        ASSERT_NEAR(recipe.GetDouble(F_R_SPARGE_VOLUME), sparge, 1e-9);
    }
    // `floz` boil off, and nothing is lost in cooling.
    void SetBoilOff(double floz)
    {
        Equipment().SetDouble(F_E_COOL_LOSS_PCT, 0);
        Equipment().SetInt(F_E_BOIL_OFF_HOURLY, 0);
        Equipment().SetDouble(F_E_BOIL_OFF, floz);
    }
    void SetCoolLoss(double floz, double postBoil)
    {
        Equipment().SetDouble(F_E_COOL_LOSS_PCT, floz / postBoil * 100);
    }
};
