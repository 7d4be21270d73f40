// The recipe's water and volume figures for brew day: the water the grain keeps, the sparge and
// total water, the volumes after the boil and in the bottles, the water in the mash and the tun
// room it needs, and the water added in the fermenter. Volumes in fl oz, weights in oz.
#include "Recipe/QVRecipe.h"

#include "QData.h"
#include "QVResIds.h"
#include "Tables/QVGrain.h"
#include "Tables/QVTableFrame.h"
#include "VUnits.h"

namespace
{
constexpr int PARTIAL_MASH = 1, ALL_GRAIN = 2, FIRST_NON_BEER = 3;

// Fluid ounces of water one ounce of grain keeps: a bag is squeezed, a tun's grain is not.
double Absorption(QData& recipe)
{
    if (recipe.GetInt(F_R_BIAB) != 0)
        return QVTableFrame::GetOption(O_BIAB_ABSORPTION, O_BIAB_ABSORPTION_DEFAULT);
    return QVTableFrame::GetOption(O_GRAIN_ABSORPTION, O_GRAIN_ABSORPTION_DEFAULT);
}

double EquipmentValue(QData& recipe, int field)
{
    QData equipment(recipe.GetDb(), recipe.GetObject(F_R_EQUIPMENT));
    return equipment.IsValid() ? equipment.GetDouble(field) : 0;
}
}  // namespace

double QVRecipe::TotSpargeGrains(QData& recipe)
{
    double weight = 0;
    for (int id : IngredientIds(recipe))
    {
        QData item(recipe.GetDb(), id);
        if (!item.IsValid() || item.GetType() != RT_GRAIN ||
            item.GetInt(F_G_USE) != QVGrain::USE_SPARGE)
            continue;
        const int type = item.GetInt(F_G_TYPE);
        if (type == QVGrain::GRAIN || type == QVGrain::ADJUNCT)
            weight += item.GetDouble(F_G_AMOUNT);
    }
    return weight;
}

double QVRecipe::RecipeGrainAbsorb(QData& recipe)
{
    return recipe.GetDouble(F_R_MASH_GRAIN_WEIGHT) * Absorption(recipe);
}

double QVRecipe::SpargeAbsorb(QData& recipe)
{
    return TotSpargeGrains(recipe) * Absorption(recipe);
}

double QVRecipe::RecipeSpargeVolFunc(QData& recipe)
{
    // Not held at 0: a mash with more water than the boil needs shows how much too much.
    return recipe.GetDouble(F_R_BOIL_SIZE) + recipe.GetDouble(F_R_GRAIN_ABSORB) +
           recipe.GetDouble(F_R_SPARGE_ABSORB) - EquipmentValue(recipe, F_E_TOP_UP_KETTLE) +
           EquipmentValue(recipe, F_E_LAUTER_DEADSPACE) - recipe.GetDouble(F_R_MASH_TOTAL_WATER);
}

double QVRecipe::RecipeBIABMashVol(QData& recipe)
{
    return recipe.GetDouble(F_R_GRAIN_ABSORB) + recipe.GetDouble(F_R_TUN_DEADSPACE) +
           recipe.GetDouble(F_R_BOIL_SIZE) - recipe.GetDouble(F_R_TOP_UP_KETTLE);
}

double QVRecipe::PostBoilVolFunc(QData& recipe)
{
    return recipe.GetDouble(F_R_BOIL_SIZE) - recipe.GetDouble(F_R_BOIL_OFF);
}

double QVRecipe::MashAvailWaterFunc(QData& recipe)
{
    return recipe.GetDouble(F_R_MASH_TOTAL_WATER) - recipe.GetDouble(F_R_GRAIN_ABSORB) -
           recipe.GetDouble(F_R_TUN_DEADSPACE);
}

double QVRecipe::RecipeTunVolNeeded(QData& recipe)
{
    QData mash(recipe.GetDb(), recipe.GetObject(F_R_MASH));
    const double mashVolume = mash.IsValid() ? mash.GetDouble(F_MH_MASH_VOLUME) : 0;
    const double litresPerKg = QVTableFrame::GetOption(O_GRAIN_VOLUME, O_GRAIN_VOLUME_DEFAULT);
    const double litres = litresPerKg * QConvertUnits(TotSpargeGrains(recipe), QU_OZ, QU_KG);
    return mashVolume + QConvertUnits(litres, QU_L, QU_FL_OZ);
}

double QVRecipe::TotalWaterFunc(QData& recipe)
{
    const int type = recipe.GetInt(F_R_TYPE);
    if (type == PARTIAL_MASH || type == ALL_GRAIN)
        return recipe.GetDouble(F_R_MASH_TOTAL_WATER) + recipe.GetDouble(F_R_SPARGE_VOLUME) +
               recipe.GetDouble(F_R_TOP_UP_KETTLE) + recipe.GetDouble(F_R_TOP_UP);
    if (recipe.GetInt(F_R_HAS_BOIL_ING) != 0)
        return recipe.GetDouble(F_R_BOIL_SIZE) + recipe.GetDouble(F_R_TOP_UP);
    return recipe.GetDouble(F_R_BATCH_SIZE_SHOWN);
}

double QVRecipe::FinalVolFunc(QData& recipe)
{
    // A starter pitched whole goes into the fermenter before what the fermenter keeps back.
    double volume = recipe.GetDouble(F_R_BATCH_SIZE_SHOWN);
    if (recipe.GetInt(F_R_STARTER_IN_BOTTLING) != 0)
    {
        volume += recipe.GetDouble(F_R_STARTER_SIZE);
        if (recipe.GetInt(F_R_STARTER2_USED) != 0)
            volume += recipe.GetDouble(F_R_STARTER2_SIZE);
    }
    return volume - recipe.GetDouble(F_R_FERMENTER_LOSS);
}

double QVRecipe::PrimaryWaterAdd(QData& recipe)
{
    const bool boils =
        recipe.GetInt(F_R_TYPE) < FIRST_NON_BEER || recipe.GetInt(F_R_HAS_BOIL_ING) != 0;
    const double postBoil = boils ? recipe.GetDouble(F_R_POST_BOIL_VOLUME) : 0;
    return recipe.GetDouble(F_R_BATCH_SIZE_SHOWN) - postBoil -
           recipe.GetDouble(F_R_PRIMARY_FERM_VOL) - recipe.GetDouble(F_R_TOP_UP);
}
