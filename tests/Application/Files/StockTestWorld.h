// The world of the stock and brew-log tests: the files module's world with the program's own
// ingredient, item and recipe types in their slots instead of the tests' small ones.
#pragma once

#include "FilesTestWorld.h"
#include "Recipe/QVRecipe.h"
#include "Tables/QVAge.h"
#include "Tables/QVCarb.h"
#include "Tables/QVEquip.h"
#include "Tables/QVGrain.h"
#include "Tables/QVHops.h"
#include "Tables/QVMash.h"
#include "Tables/QVMisc.h"
#include "Tables/QVShop.h"
#include "Tables/QVStyle.h"
#include "Tables/QVWater.h"
#include "Tables/QVYeast.h"

// The cloud service's type codes of recipes and hops.
constexpr int SERVER_RECIPES = 40;
constexpr int SERVER_HOPS = 1;

// The files module's world with the program's own ingredient, item and recipe types.
class StockWorld : public FilesWorld
{
public:
    StockWorld()
    {
        QVSchemaSlots& slots = QVDocument::Schemas();
        slots.water.Set(&QVWater::InitWaterSchema);
        slots.misc.Set(&QVMisc::InitMiscSchema);
        slots.hops.Set(&QVHops::InitHopsSchema);
        slots.yeast.Set(&QVYeast::InitYeastSchema);
        slots.grain.Set(&QVGrain::InitGrainSchema);
        slots.carbonation.Set(&QVCarb::InitCarbSchema);
        slots.age.Set(&QVAge::InitAgeSchema);
        slots.mashStep.Set(&QVMash::InitMashStepSchema);
        slots.mash.Set(&QVMash::InitMashSchema);
        slots.style.Set(&QVStyle::InitStyleSchema);
        slots.equipment.Set(&QVEquip::InitEquipSchema);
        slots.shop.Set(&QVShop::InitShopSchema);
        slots.recipe.Set(&QVRecipe::InitRecipeSchema);
    }
};
