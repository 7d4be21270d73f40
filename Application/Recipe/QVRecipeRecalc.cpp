// Bringing a recipe up to date: the recalculation run by reading field 7170, which writes the
// values the other calculations read (percentages, times, dates, volume bases, the mash copy and
// the ingredient order), and the simple totals over the ingredient list.
#include "Recipe/QVRecipe.h"

#include "QData.h"
#include "QDb.h"
#include "QVResIds.h"
#include "Tables/QVEquip.h"
#include "Tables/QVGrain.h"
#include "Tables/QVHops.h"
#include "Tables/QVMash.h"
#include "Tables/QVMisc.h"
#include "Tables/QVYeast.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VUnits.h"

#include <wx/datetime.h>
#include <wx/dynarray.h>

#include <algorithm>
#include <functional>

namespace
{
// A recipe without fermentables takes its percentages against this weight (oz).
constexpr double NO_GRAIN_WEIGHT = 0.001;
// Equipment types from this one on (cider, mead, wine, seltzer) boil only when asked to.
constexpr int FIRST_NO_BOIL_EQUIPMENT = 4;

bool Mashes(int recipeType)
{
    return recipeType == QVRecipe::PARTIAL_MASH || recipeType == QVRecipe::ALL_GRAIN;
}

// Every valid item of the ingredient list in order; false when the recipe has no valid list.
bool ForEachItem(QData& recipe, const std::function<void(QData&)>& visit)
{
    std::vector<QData> items;
    if (!QVRecipe::ListedIngredients(recipe, items))
        return false;
    for (QData& item : items)
        visit(item);
    return true;
}

// The sum of `field` over the items of one record type that `take` accepts.
double SumOver(QData& recipe, int type, int field, const std::function<bool(QData&)>& take)
{
    double sum = 0;
    ForEachItem(recipe,
                [&](QData& item)
                {
                    if (item.GetType() == type && take(item))
                        sum += item.GetDouble(field);
                });
    return sum;
}

bool AnyGrainOfUse(QData& recipe, int use)
{
    bool found = false;
    ForEachItem(recipe, [&](QData& item)
                { found = found || (item.GetType() == RT_GRAIN && item.GetInt(F_G_USE) == use); });
    return found;
}

bool IsMashedGrain(QData& grain)
{
    const int type = grain.GetInt(F_G_TYPE);
    return grain.GetInt(F_G_USE) <= QVGrain::USE_MASH &&
           (type == QVGrain::GRAIN || type == QVGrain::ADJUNCT);
}

void UpdateGrain(QData& recipe, QData& grain, double totalWeight, double& mashWeight)
{
    grain.SetInt(F_G_IN_RECIPE, 1);
    grain.SetDouble(F_G_PERCENT, grain.GetDouble(F_G_AMOUNT) * 100 / totalWeight);
    // Only what is added whole at a moment of the boil keeps its own time: extracts and sugars.
    const double late = grain.GetDouble(F_G_BOIL_TIME);
    const int type = grain.GetInt(F_G_TYPE);
    const bool lateSugar =
        type == QVGrain::EXTRACT || type == QVGrain::SUGAR || type == QVGrain::DRY_EXTRACT;
    grain.SetDouble(F_G_TIME, late > 0 && lateSugar ? late : recipe.GetDouble(F_R_BOIL_TIME));
    if (IsMashedGrain(grain))
        mashWeight += grain.GetDouble(F_G_AMOUNT);
}

// The yeast is used on the brew date; one made after it is taken as a month old, so that its age
// is never negative. Its amount may have been scaled or typed since the last pass: a count of
// packages kept beside it follows, or reading the saved recipe back would bring the old count.
void UpdateYeast(QData& recipe, QData& yeast)
{
    yeast.SetInt(F_Y_IN_RECIPE, 1);
    QVYeast::KeepPackageCount(yeast);
    wxDateTime brewed, made;
    recipe.GetDate(F_R_DATE, brewed);
    yeast.SetDate(F_Y_USE_DATE, &brewed);
    yeast.GetDate(F_Y_PROD_DATE, made);
    if (brewed.IsValid() && made.IsValid() && brewed < made)
    {
        wxDateTime monthBefore = brewed - wxDateSpan::Month();
        yeast.SetDate(F_Y_PROD_DATE, &monthBefore);
    }
}

// The water a water agent goes into, by its use.
int AgentSourceField(int use, int recipeType)
{
    if (Mashes(recipeType))
    {
        switch (use)
        {
        case QVMisc::USE_SPARGE:
            return F_R_SPARGE_VOLUME;
        case QVMisc::USE_BOIL:
            return F_R_BOIL_SIZE;
        case QVMisc::USE_MASH:
            return F_R_MASH_TOTAL_WATER;
        case QVMisc::USE_PRIMARY:
            return F_R_BATCH_SIZE_SHOWN;
        default:
            return F_R_BOTTLING_VOLUME;
        }
    }
    switch (use)
    {
    case QVMisc::USE_BOIL:
    case QVMisc::USE_MASH:
        return F_R_BOIL_SIZE;
    case QVMisc::USE_PRIMARY:
        return F_R_BATCH_SIZE_SHOWN;
    default:
        return F_R_BOTTLING_VOLUME;
    }
}

// The volume a water agent's salts are spread over. The sparge volume is not held at 0; a
// negative one spreads nothing (salts over a negative volume would give negative ppm).
double AgentVolumeBasis(QData& recipe, int use, int recipeType)
{
    return std::max(0.0, recipe.GetDouble(AgentSourceField(use, recipeType)));
}

void UpdateItem(QData& recipe, QData& item, double totalWeight, double& mashWeight)
{
    switch (item.GetType())
    {
    case RT_GRAIN:
        UpdateGrain(recipe, item, totalWeight, mashWeight);
        break;
    case RT_YEAST:
        UpdateYeast(recipe, item);
        break;
    case RT_HOPS:
        item.SetInt(F_H_IN_RECIPE, 1);
        break;
    case RT_WATER:
        item.SetInt(F_W_IN_RECIPE, 1);
        break;
    default:
        break;
    }
}

// After the mash: the sparge and mash water it reads follow the mash's grain weight.
void UpdateWaterAgents(QData& recipe, int recipeType)
{
    ForEachItem(recipe,
                [&](QData& item)
                {
                    if (item.GetType() == RT_MISC && item.GetInt(F_M_TYPE) == QVMisc::WATER_AGENT)
                        item.SetDouble(F_M_BATCH_VOLUME,
                                       AgentVolumeBasis(recipe, item.GetInt(F_M_USE), recipeType));
                });
}

// The mash takes the tun of the equipment, the water added at mash-in and the grain weight, then
// works out its steps.
void UpdateMash(QData& recipe, double mashWeight)
{
    QData mash(recipe.GetDb(), recipe.GetObject(F_R_MASH));
    if (!mash.IsValid())
        return;
    mash.SetDouble(F_MH_TUN_WEIGHT, recipe.GetDouble(F_R_TUN_MASS));
    mash.SetDouble(F_MH_TUN_HEAT, recipe.GetDouble(F_R_TUN_HC));
    mash.SetDouble(F_MH_TUN_VOLUME, recipe.GetDouble(F_R_TUN_VOL));
    double mashIn = recipe.GetDouble(F_R_MASH_ADDITION);
    if (recipe.GetInt(F_R_ADJUST_MASH_FOR_DEADSPACE) != 0)
        mashIn += recipe.GetDouble(F_R_TUN_DEADSPACE);
    mash.SetDouble(F_MH_MASH_IN, mashIn);
    if (mash.GetInt(F_MH_FULL_VOLUME) != 0)
        mash.SetDouble(F_MH_FULL_WATER, recipe.GetDouble(F_R_BIAB_MASH_VOL));
    QVMash::ScaleFromGrainWeight(mash, mashWeight);
    QVMash::Recalculate(mash);
}

double GramsPerLitreOfBatch(QData& recipe, double ounces)
{
    const double litres = QConvertUnits(recipe.GetDouble(F_R_BATCH_SIZE_SHOWN), QU_FL_OZ, QU_L);
    if (IsZero(litres))
        return 0;
    return QConvertUnits(ounces, QU_OZ, QU_G) / litres;
}
}  // namespace

bool QVRecipe::ListedIngredients(QData& recipe, std::vector<QData>& items)
{
    QData list(recipe.GetDb(), recipe.GetObject(F_R_INGREDIENTS));
    if (!list.IsValid() || !list.IsTable())
    {
        QV_ASSERT(false, wxT("QVRecipe"));
        return false;
    }
    std::vector<int> ids;
    list.TGetItems(ids);
    for (int id : ids)
    {
        QData item(recipe.GetDb(), id);
        if (item.IsValid())
            items.push_back(item);
    }
    return true;
}

double QVRecipe::RecipeRecalculate(QData& recipe)
{
    QData equipment(recipe.GetDb(), recipe.GetObject(F_R_EQUIPMENT));
    if (equipment.IsValid())
        QVEquip::Recalculate(equipment);
    const int recipeType = recipe.GetInt(F_R_TYPE);
    double totalWeight = recipe.GetDouble(F_R_GRAIN_WEIGHT);
    if (totalWeight <= 0)
        totalWeight = NO_GRAIN_WEIGHT;
    double mashWeight = 0;
    const bool hasList = ForEachItem(recipe, [&](QData& item)
                                     { UpdateItem(recipe, item, totalWeight, mashWeight); });
    if (!hasList)
        return 0;
    if (Mashes(recipeType))
        UpdateMash(recipe, mashWeight);
    UpdateWaterAgents(recipe, recipeType);
    UpdateIngredientOrder(recipe);
    UpdateAgeDays(recipe);
    // The hops' bitterness figures are set here, so that reading the recipe's bitterness after
    // the recalculation finds them as they are and writes nothing.
    NewGetEstIBU(recipe, -1);
    return 0;
}

void QVRecipe::UpdateIngredientOrder(QData& recipe)
{
    static wxArrayInt sortFields;
    if (sortFields.empty())
    {
        sortFields.Add(F_PHASE);
        sortFields.Add(F_ING_TYPE);
        sortFields.Add(-F_ING_AMOUNT);
        sortFields.Add(F_ING_NAME);
    }
    QDb* db = recipe.GetDb();
    if (!db)
        return;
    // The ids sorted apart from any record, so that working the order out writes nothing: a
    // recalculation that leaves every number as it was keeps the computed figures kept.
    std::vector<int> order = IngredientIds(recipe);
    std::stable_sort(order.begin(), order.end(),
                     [&](int first, int second)
                     { return QData(db, first).Compare(second, sortFields) < 0; });
    for (size_t index = 0; index < order.size(); ++index)
    {
        QData item(db, order[index]);
        if (item.IsValid())
            item.SetInt(F_ING_ORDER, int(index) + 1);
    }
}

void QVRecipe::DefaultMashProfile(QData& recipe)
{
    QDb* db = recipe.GetDb();
    QData mash(db, recipe.GetObject(F_R_MASH));
    if (!db || !mash.IsValid() || mash.GetInt(F_MH_NUM_STEPS) != 0)
        return;
    QData profiles(db, db->GetTopTable(RT_MASH));
    if (!profiles.IsValid() || !profiles.IsTable())
        return;
    for (int index = 0; index < profiles.TGetSize(); ++index)
    {
        QData profile(db, profiles.TGetItem(index));
        if (profile.IsValid() &&
            profile.GetString(F_MH_NAME) == wxT("Single Infusion, Medium Body"))
        {
            mash.Copy(profile);
            return;
        }
    }
}

double QVRecipe::RecipeTotGrainsFunc(QData& recipe)
{
    return SumOver(recipe, RT_GRAIN, F_G_AMOUNT, [](QData&) { return true; });
}

double QVRecipe::MashedGrainWeight(QData& recipe)
{
    return SumOver(recipe, RT_GRAIN, F_G_AMOUNT, IsMashedGrain);
}

double QVRecipe::RecipeTotHopsFunc(QData& recipe)
{
    return SumOver(recipe, RT_HOPS, F_H_AMOUNT, [](QData&) { return true; });
}

double QVRecipe::RecipeTotCostFunc(QData& recipe)
{
    double sum = 0;
    ForEachItem(recipe, [&sum](QData& item) { sum += item.GetDouble(F_COST); });
    return sum;
}

double QVRecipe::RecipeTotHopsPhase(QData& recipe, int use)
{
    return SumOver(recipe, RT_HOPS, F_H_AMOUNT,
                   [use](QData& hop)
                   {
                       const int hopUse = hop.GetInt(F_H_USE);
                       return hopUse == use ||
                              (use == QVHops::USE_BOIL && hopUse == QVHops::USE_FIRST_WORT);
                   });
}

double QVRecipe::RecipeHopRate(QData& recipe, int use)
{
    return GramsPerLitreOfBatch(recipe, RecipeTotHopsPhase(recipe, use));
}

double QVRecipe::RecipeBoilHopRate(QData& recipe)
{
    return RecipeHopRate(recipe, QVHops::USE_BOIL);
}

double QVRecipe::RecipeDryHopRate(QData& recipe)
{
    return RecipeHopRate(recipe, QVHops::USE_DRY);
}

double QVRecipe::RecipeWhirlpoolHopRate(QData& recipe)
{
    return RecipeHopRate(recipe, QVHops::USE_WHIRLPOOL);
}

double QVRecipe::RecipeMashHopRate(QData& recipe)
{
    return RecipeHopRate(recipe, QVHops::USE_MASH);
}

double QVRecipe::RecipeTotHopRate(QData& recipe)
{
    return GramsPerLitreOfBatch(recipe, recipe.GetDouble(F_R_TOTAL_HOPS));
}

double QVRecipe::HopLbsBblFunc(QData& recipe)
{
    // A barrel is 31 gallons: pounds per barrel = ounces / 16 * 31 / gallons.
    double gallons = recipe.GetDouble(F_R_BATCH_SIZE_SHOWN) / 128;
    if (gallons == 0)
        gallons = 0.01;
    return recipe.GetDouble(F_R_TOTAL_HOPS) / (0.516129032 * gallons);
}

double QVRecipe::DiastaticPower(QData& recipe)
{
    double weight = 0, power = 0;
    ForEachItem(recipe,
                [&](QData& item)
                {
                    if (item.GetType() != RT_GRAIN || item.GetInt(F_G_USE) != QVGrain::USE_MASH)
                        return;
                    const int type = item.GetInt(F_G_TYPE);
                    if (type != QVGrain::GRAIN && type != QVGrain::ADJUNCT)
                        return;
                    weight += item.GetDouble(F_G_AMOUNT);
                    power += item.GetDouble(F_G_AMOUNT) * item.GetDouble(F_G_DIASTATIC_POWER);
                });
    return weight > 0 ? power / weight : 0;
}

int QVRecipe::RecipeBeerType(QData& recipe)
{
    bool ale = false, lager = false, wheat = false;
    ForEachItem(recipe,
                [&](QData& item)
                {
                    if (item.GetType() != RT_YEAST || item.GetInt(F_Y_SECONDARY) != 0)
                        return;
                    const int type = item.GetInt(F_Y_TYPE);
                    ale = ale || type == QVYeast::ALE || type == QVYeast::WINE ||
                          type == QVYeast::CHAMPAGNE;
                    lager = lager || type == QVYeast::LAGER;
                    wheat = wheat || type == QVYeast::WHEAT;
                });
    if (wheat || (ale && lager))
        return 2;
    return lager ? 1 : 0;
}

int QVRecipe::HasBoilIngredients(QData& recipe)
{
    if (recipe.GetInt(F_R_TYPE) <= ALL_GRAIN)
        return 1;
    QData equipment(recipe.GetDb(), recipe.GetObject(F_R_EQUIPMENT));
    if (equipment.IsValid() && equipment.GetInt(F_E_TYPE) >= FIRST_NO_BOIL_EQUIPMENT &&
        equipment.GetInt(F_E_HAS_BOIL) != 0)
        return 1;
    if (recipe.GetDouble(F_R_BOIL_SIZE) <= 0 || recipe.GetDouble(F_R_POST_BOIL_VOLUME) <= 0)
        return 0;
    return AnyGrainOfUse(recipe, QVGrain::USE_BOIL) ? 1 : 0;
}

int QVRecipe::HasSteepIng(QData& recipe)
{
    return AnyGrainOfUse(recipe, QVGrain::USE_STEEP) ? 1 : 0;
}

double QVRecipe::TotalGrainUseField(QData& recipe, int use, int field)
{
    return SumOver(recipe, RT_GRAIN, field,
                   [use](QData& grain) { return grain.GetInt(F_G_USE) == use; });
}

double QVRecipe::SteepGrainWeight(QData& recipe)
{
    return TotalGrainUseField(recipe, QVGrain::USE_STEEP, F_G_AMOUNT);
}

double QVRecipe::BoilGrainWeight(QData& recipe)
{
    return TotalGrainUseField(recipe, QVGrain::USE_BOIL, F_G_AMOUNT);
}

double QVRecipe::PrimaryGrainWeight(QData& recipe)
{
    return TotalGrainUseField(recipe, QVGrain::USE_PRIMARY, F_G_AMOUNT);
}

double QVRecipe::SecondaryGrainWeight(QData& recipe)
{
    return TotalGrainUseField(recipe, QVGrain::USE_SECONDARY, F_G_AMOUNT);
}

double QVRecipe::SteepGrainVolume(QData& recipe)
{
    return TotalGrainUseField(recipe, QVGrain::USE_STEEP, F_G_VOLUME);
}

double QVRecipe::BoilGrainVolume(QData& recipe)
{
    return TotalGrainUseField(recipe, QVGrain::USE_BOIL, F_G_VOLUME);
}

double QVRecipe::PrimaryGrainVolume(QData& recipe)
{
    return TotalGrainUseField(recipe, QVGrain::USE_PRIMARY, F_G_VOLUME);
}

double QVRecipe::SecondaryGrainVolume(QData& recipe)
{
    return TotalGrainUseField(recipe, QVGrain::USE_SECONDARY, F_G_VOLUME);
}

void QVRecipe::UpdateAgeDays(QData& recipe)
{
    QData log(recipe.GetDb(), recipe.GetObject(F_R_AGE_DATA));
    if (!log.IsValid() || !log.IsTable())
        return;
    wxDateTime brewed;
    recipe.GetDate(F_R_DATE, brewed);
    for (int index = 0; index < log.TGetSize(); ++index)
    {
        QData row(recipe.GetDb(), log.TGetItem(index));
        if (!row.IsValid())
            continue;
        wxDateTime taken;
        row.GetDate(F_AD_TIME, taken);
        const double minutes = (taken - brewed).GetMinutes();
        row.SetDouble(F_AD_DAYS, std::max(0.0, minutes / 1440));
    }
}
