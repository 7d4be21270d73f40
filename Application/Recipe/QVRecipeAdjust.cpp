// The adjust tools' scaling of a recipe: every fermentable to a target original gravity (the
// bitterness then put back where it was), and the hops to a target bitterness, dry hops and
// hopped extracts left as they are.
#include "Recipe/QVRecipe.h"

#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Tables/QVGrain.h"
#include "Tables/QVHops.h"
#include "VMessageBox.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr double TINY = 0.0001;  // amounts and IBUs closer to each other count as equal
constexpr double FULL_UTILISATION = 100;

bool IsZero(double value)
{
    return std::fabs(value) < TINY;
}

// The valid items of one record type of the ingredient list, in list order.
std::vector<QData> ItemsOf(QData& recipe, int type)
{
    std::vector<QData> items, all;
    if (QVRecipe::ListedIngredients(recipe, all))
        for (QData& item : all)
            if (item.GetType() == type)
                items.push_back(item);
    return items;
}

// The bitterness hopped extracts add, IBU: rated per pound in a gallon of batch plus trub loss.
double ExtractBitterness(QData& recipe)
{
    const double volume = recipe.GetDouble(F_R_BATCH_SIZE_SHOWN) + recipe.GetDouble(F_R_TRUB_LOSS);
    const double gallons = std::max(volume / 128, TINY);
    double ibu = 0;
    for (QData& grain : ItemsOf(recipe, RT_GRAIN))
    {
        const double rating = grain.GetDouble(F_G_IBU_GAL_LB);
        if (grain.GetInt(F_G_TYPE) == QVGrain::EXTRACT && rating > 0)
            ibu += grain.GetDouble(F_G_AMOUNT) * rating / 16 / gallons;
    }
    return ibu;
}

double HopUtilisationPercent(QData& recipe)
{
    QData equipment(recipe.GetDb(), recipe.GetObject(F_R_EQUIPMENT));
    return equipment.IsValid() ? equipment.GetDouble(F_E_HOP_UTIL) : FULL_UTILISATION;
}
}  // namespace

void QVRecipe::ScaleGravity(QData& recipe, double targetOG)
{
    const double points = 1000 * (recipe.GetDouble(F_R_EST_OG) - 1);
    const double bitterness = recipe.GetDouble(F_R_IBU);
    // A recipe without gravity has nothing to scale from.
    if (points <= 0)
        return;
    const double targetPoints = 1000 * (targetOG - 1);
    if (targetPoints <= 0)
    {
        VMessageBox(QGetRes()->GetString(S_ADJ_OG_TARGET_LOW), wxT("Message"), wxOK);
        return;
    }
    const double factor = targetPoints / points;
    for (QData& grain : ItemsOf(recipe, RT_GRAIN))
        grain.SetDouble(F_G_AMOUNT, grain.GetDouble(F_G_AMOUNT) * factor);
    // The boil gravity moved, and with it the hops' utilisation.
    ScaleBitterness(recipe, bitterness);
}

bool QVRecipe::ScaleBitterness(QData& recipe, double targetIBU)
{
    // 1. Nothing to do, or nothing to scale from or to.
    const double current = recipe.GetDouble(F_R_IBU);
    if (std::fabs(targetIBU - current) < TINY)
        return true;
    if (IsZero(current) || IsZero(targetIBU))
        return false;
    if (IsZero(recipe.GetDouble(F_R_BATCH_SIZE_SHOWN)))
        recipe.SetDouble(F_R_BATCH_SIZE_SHOWN, TINY);
    // 2. Each hop's share of the bitterness as it stands. A dry hop bitters nothing unless it is
    // isomerised extract, which counts but keeps its amount below.
    const BoilSegments segments = GetLateExtractSGs(recipe, recipe.GetDouble(F_R_BOIL_SIZE));
    std::vector<QData> hops = ItemsOf(recipe, RT_HOPS);
    std::vector<double> hopIbu(hops.size(), 0);
    for (size_t i = 0; i < hops.size(); ++i)
    {
        QData& hop = hops[i];
        if (hop.GetInt(F_H_USE) == HOP_USE_DRY_HOP && hop.GetInt(F_H_FORM) != HOP_FORM_ISO_EXTRACT)
            continue;
        const double ibu = NewHopIBU(hop, recipe, segments, -1);
        hopIbu[i] = ibu < 0 || IsZero(ibu) ? 0 : ibu;
    }
    // 3. Hopped extracts keep their bitterness: the hops make up the rest, or nothing when the
    // extracts alone pass the target.
    const double extract = ExtractBitterness(recipe);
    double fromHops = current > extract ? current - extract : current;
    const double targetFromHops = targetIBU > extract ? targetIBU - extract : 0;
    if (fromHops == 0)
        fromHops = 0.01;
    const double ratio = targetFromHops / fromHops;
    // 4. Each bittering hop gets the amount that gives its own share times the ratio.
    const double volume = recipe.GetDouble(F_R_BATCH_SIZE_SHOWN) + recipe.GetDouble(F_R_TRUB_LOSS);
    const double percent = HopUtilisationPercent(recipe);
    const bool extractRecipe = recipe.GetInt(F_R_TYPE) == EXTRACT_RECIPE;
    for (size_t i = 0; i < hops.size(); ++i)
    {
        QData& hop = hops[i];
        if (hop.GetInt(F_H_USE) == HOP_USE_DRY_HOP || IsZero(hopIbu[i]))
            continue;
        double adjustment = QVHops::HopAdjustments(hop, percent, extractRecipe);
        if (adjustment == 0)
            adjustment = 1;
        const double utilisation = HopTotalUtil(hop, recipe, segments, -1);
        const double d = hop.GetDouble(F_H_ALPHA) * utilisation * 100 * 128;
        if (d > 0)
            hop.SetDouble(F_H_AMOUNT, (hopIbu[i] / adjustment) * ratio * volume * 1.34 / d);
    }
    return true;
}
