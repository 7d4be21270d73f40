// The recipe's water and volume figures for brew day: the water the grain keeps, the sparge and
// total water, the volumes after the boil and in the bottles, the water in the mash and the tun
// room it needs, and the water added for steeping, in the kettle and in the fermenter. Volumes in
// fl oz, weights in oz.
#include "Recipe/QVRecipe.h"

#include "QData.h"
#include "QVResIds.h"
#include "Tables/QVGrain.h"
#include "Tables/QVTableFrame.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VUnits.h"

#include <algorithm>

namespace
{
constexpr int FIRST_NON_BEER = 3;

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

double QVRecipe::SpargeNeeded(QData& recipe)
{
    return recipe.GetDouble(F_R_BOIL_SIZE) + recipe.GetDouble(F_R_GRAIN_ABSORB) +
           recipe.GetDouble(F_R_SPARGE_ABSORB) - EquipmentValue(recipe, F_E_TOP_UP_KETTLE) +
           EquipmentValue(recipe, F_E_LAUTER_DEADSPACE) - recipe.GetDouble(F_R_MASH_TOTAL_WATER);
}

double QVRecipe::RecipeSpargeVolFunc(QData& recipe)
{
    // A mash with more water than the kettle needs leaves nothing to sparge with; the surplus is
    // told apart (MashWaterSurplus), never shown as a negative sparge.
    return std::max(SpargeNeeded(recipe), 0.0);
}

double QVRecipe::MashWaterSurplus(QData& recipe)
{
    return std::max(-SpargeNeeded(recipe), 0.0);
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

double QVRecipe::BoilShortfall(QData& recipe)
{
    if (recipe.GetInt(F_R_HAS_BOIL_ING) == 0)
        return 0;
    const double reaches = recipe.GetDouble(F_R_POST_BOIL_VOLUME) + recipe.GetDouble(F_R_TOP_UP);
    return std::max(recipe.GetDouble(F_R_BATCH_SIZE_SHOWN) - reaches, 0.0);
}

double QVRecipe::MashRunnings(QData& recipe)
{
    return recipe.GetDouble(F_R_MASH_TOTAL_WATER) - recipe.GetDouble(F_R_GRAIN_ABSORB) -
           recipe.GetDouble(F_R_TUN_DEADSPACE);
}

double QVRecipe::MashAvailWaterFunc(QData& recipe)
{
    // A mash that the grain and the deadspace soak up entirely gives no water, not less.
    return std::max(MashRunnings(recipe), 0.0);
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

double QVRecipe::SteepVolFunc(QData& recipe)
{
    const double room = recipe.GetDouble(F_R_BOIL_SIZE) - recipe.GetDouble(F_R_BOIL_FERM_VOL);
    const double quartsPerPound = QVTableFrame::GetOption(O_STEEP_WATER, O_STEEP_WATER_DEFAULT);
    const double quarts = quartsPerPound * recipe.GetDouble(F_R_STEEP_GRAIN_WT) / 16;
    return std::min(room, QConvertUnits(quarts, QU_QT, QU_FL_OZ));
}

double QVRecipe::BoilWaterAdd(QData& recipe)
{
    return recipe.GetDouble(F_R_BOIL_SIZE) - recipe.GetDouble(F_R_STEEP_VOL) -
           recipe.GetDouble(F_R_BOIL_FERM_VOL);
}

QVRecipe::BatchSparge QVRecipe::BatchSpargeOf(QData& recipe, QData& mash)
{
    BatchSparge b;
    b.sparge = std::max(0.0, recipe.GetDouble(F_R_SPARGE_VOLUME));
    b.absorbed = recipe.GetDouble(F_R_GRAIN_ABSORB) + recipe.GetDouble(F_R_SPARGE_ABSORB);
    const double litresPerKg = QVTableFrame::GetOption(O_GRAIN_VOLUME, O_GRAIN_VOLUME_DEFAULT);
    const double kg = QConvertUnits(mash.GetDouble(F_MH_GRAIN_WEIGHT), QU_OZ, QU_KG);
    b.grainVolume = QConvertUnits(litresPerKg * kg, QU_L, QU_FL_OZ);
    b.tunVolume = recipe.GetDouble(F_R_TUN_VOL);
    b.sharePct = mash.GetDouble(F_MH_BATCH_SHARE);
    b.mashWater = mash.GetDouble(F_MH_TOTAL_WATER);
    b.even = mash.GetInt(F_MH_EVEN_BATCH) != 0;
    b.drainFirst = mash.GetInt(F_MH_DRAIN_FIRST) != 0;
    return b;
}

double QVRecipe::BatchSpargeSize(const BatchSparge& b, int k, bool& drain)
{
    drain = false;
    double sparge = b.sparge;
    // What one batch may fill: the tun's share less grain and absorbed water, or the share alone
    // when the grain would not leave room.
    double room = b.sharePct * b.tunVolume / 100 - b.grainVolume - b.absorbed;
    if (room < 0)
        room = b.sharePct * b.tunVolume / 100;
    const double runnings = b.mashWater - b.absorbed;
    double free = room - runnings;
    if (k == 0 && (free <= 0 || b.drainFirst))
    {
        drain = true;
        return runnings;
    }
    if (b.even && !b.drainFirst)
    {
        // The fewest equal batches (at most 9) that each fit; a tun already full with the mash
        // runs off first and splits the sparge water alone.
        const bool alone = free < 0 && k > 0;
        auto batch = [&](int t) { return alone ? sparge / (t - 1) : (sparge + runnings) / t; };
        int t = 2;
        while (batch(t) > room && t < 10)
            ++t;
        if (k > 0)
            return k < t ? batch(t) : 0;
        const double topUp = batch(t) - runnings;
        if (topUp < 0)
        {
            drain = true;
            return runnings;
        }
        return topUp;
    }
    free = std::max(free, 0.0);
    if (k > 0 && !b.drainFirst && !b.even)
        sparge -= free;  // added to the mash before the first runnings
    if (k > 0 && b.even)
    {
        const double perBatch = room > 0 ? room : 1;
        const int n = int(0.99 + sparge / perBatch);
        return n < k ? 0 : sparge / n;
    }
    if (k > 0)
    {
        if (sparge < (k - 1) * room)
            return 0;
        free = sparge - (k - 1) * room;
        sparge = room;
    }
    return std::min(sparge, free);
}

double QVRecipe::GetBatchSpargeSize(QData& recipe, QData& mash, int k, bool& drain)
{
    return BatchSpargeSize(BatchSpargeOf(recipe, mash), k, drain);
}

namespace
{
// A volume in the volume unit of the settings with its decimals, `between` and the unit's label.
wxString ShownVolume(double floz, const wxChar* between)
{
    const int unit = QReadIntOption(O_UNIT_VOLUME, O_UNIT_VOLUME_DEFAULT);
    wxString number;
    QStringFromDouble(QConvertUnits(floz, QU_FL_OZ, unit), number,
                      QGetPrecisionFromOpt(O_UNIT_VOLUME), 0);
    return number + between + QGetUnitLabel(unit);
}

// Batch sizes in the volume unit of the settings, each with its label and no blank, separated
// by ", "; a mash drained first leads with that instruction. Sets the number of batches.
wxString BatchList(QData& recipe, int& count)
{
    wxString list, drainText;
    count = 0;
    QData mash(recipe.GetDb(), recipe.GetObject(F_R_MASH));
    if (!mash.IsValid())
        return list;
    const QVRecipe::BatchSparge b = QVRecipe::BatchSpargeOf(recipe, mash);
    for (int k = 0; k < 50; ++k)
    {
        bool drain = false;
        const double size = QVRecipe::BatchSpargeSize(b, k, drain);
        if (drain)
        {
            QGetResString(S_SPARGE_DRAIN_FIRST, drainText);
            drainText += wxT(" ");
            continue;
        }
        if (size <= 0)
            break;
        if (count++ > 0)
            list += wxT(", ");
        list += ShownVolume(size, wxT(""));
    }
    return drainText + list;
}
}  // namespace

void QVRecipe::SpargeStep(QData& recipe, wxString& text)
{
    text.clear();
    wxString temperature, volume, format;
    recipe.GetField(F_R_SPARGE_TEMP, temperature, QV_TEXT_UNITS);
    recipe.GetField(F_R_SPARGE_VOLUME, volume, QV_TEXT_UNITS);
    if (recipe.GetInt(F_R_TYPE) == 0 || recipe.GetInt(F_R_BIAB) != 0)
    {
        QGetResString(S_SPARGE_NONE, text);
        return;
    }
    const double surplus = MashWaterSurplus(recipe);
    if (!IsZero(surplus))
    {
        if (QGetResString(S_SPARGE_SURPLUS, format))
            text = wxString::Format(format, ShownVolume(surplus, wxT(" ")));
        return;
    }
    if (recipe.GetInt(F_R_BATCH_SPARGE) != 0)
    {
        int count = 0;
        const wxString list = BatchList(recipe, count);
        if (QGetResString(S_SPARGE_BATCH, format))
            text = wxString::Format(format, count, list, temperature);
        return;
    }
    if (QGetResString(S_SPARGE_CONTINUOUS, format))
        text = wxString::Format(format, volume, temperature);
}
