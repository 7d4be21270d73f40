// A recipe's water: the ions of its source water (the mix of its water items), of the mash,
// sparge, kettle and finished water with the salts added to each, the mash water's alkalinity,
// hardness and balance, and the texts the water tab shows. Nothing is kept: each read walks the
// ingredient list afresh.
#include "Recipe/QVRecipe.h"

#include "QData.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Tables/QVGrain.h"
#include "Tables/QVMisc.h"
#include "Tables/QVWater.h"
#include "VGlobals.h"
#include "VLocale.h"

#include <functional>

namespace
{
constexpr int ION_COUNT = 6;
constexpr int FIRST_SALT = QVMisc::GYPSUM, LAST_SALT = QVMisc::PICKLING_LIME;

// The position of a mash-water ion id (9689 .. 9694) in the ion order; -1 for any other id.
int IonIndex(int ion)
{
    const int k = ion - F_R_MASH_CALCIUM;
    return k >= 0 && k < ION_COUNT ? k : -1;
}

// The mash water's ion `ion` as its recipe field reads it: kept with the computed figures, where
// working it out walks the ingredients for the salts. Any other id is worked out.
double MashIon(QData& recipe, int ion)
{
    return IonIndex(ion) >= 0 ? recipe.GetDouble(ion) : QVRecipe::WaterIon(recipe, ion);
}

void ForEachIngredient(QData& recipe, const std::function<void(QData&)>& visit)
{
    std::vector<QData> items;
    if (QVRecipe::ListedIngredients(recipe, items))
        for (QData& item : items)
            visit(item);
}

// The amount-weighted sum of one field over the recipe's waters, their total amount and count.
struct WaterMix
{
    double weighted = 0;
    double amount = 0;
    int count = 0;
};

WaterMix MixOf(QData& recipe, int waterField)
{
    WaterMix mix;
    ForEachIngredient(recipe,
                      [&](QData& item)
                      {
                          if (item.GetType() != RT_WATER)
                              return;
                          const double amount = item.GetDouble(F_W_AMOUNT);
                          mix.weighted += item.GetDouble(waterField) * amount;
                          mix.amount += amount;
                          ++mix.count;
                      });
    return mix;
}
}  // namespace

bool QVRecipe::IsWaterSalt(QData& item)
{
    if (item.GetType() != RT_MISC || item.GetInt(F_M_TYPE) != QVMisc::WATER_AGENT)
        return false;
    const int kind = item.GetInt(F_M_WATYPE);
    return kind >= FIRST_SALT && kind <= LAST_SALT;
}

bool QVRecipe::IsMashRecipe(QData& recipe)
{
    const int type = recipe.GetInt(F_R_TYPE);
    return type == PARTIAL_MASH || type == ALL_GRAIN;
}

bool QVRecipe::HasSparge(QData& recipe)
{
    const double sparge = recipe.GetDouble(F_R_SPARGE_VOLUME);
    return IsMashRecipe(recipe) && !IsZero(sparge) && sparge > 0;
}

// ---- Ions -------------------------------------------------------------------------------------

double QVRecipe::WaterBaseIon(QData& recipe, int field)
{
    const WaterMix mix = MixOf(recipe, F_W_CALCIUM + (field - F_R_BASE_CALCIUM));
    return IsZero(mix.amount) ? 0 : mix.weighted / mix.amount;
}

double QVRecipe::WaterIon(QData& recipe, int field)
{
    return WaterIonAdjusted(recipe, field, QVMisc::USE_MASH, true);
}

double QVRecipe::GetBaseWaterIon(QData& recipe, int ion)
{
    const int k = IonIndex(ion);
    return k < 0 ? 0 : recipe.GetDouble(F_R_BASE_CALCIUM + k);
}

double QVRecipe::GetWaterAgentContrib(QData& recipe, int ion, int use)
{
    const int k = IonIndex(ion);
    if (k < 0 || recipe.GetInt(F_R_IGNORE_WATER_AGENTS) != 0)
        return 0;
    double sum = 0;
    ForEachIngredient(recipe,
                      [&](QData& item)
                      {
                          if (IsWaterSalt(item) && item.GetInt(F_M_USE) == use)
                              sum += item.GetDouble(F_M_CALCIUM + k);
                      });
    return sum;
}

double QVRecipe::WaterIonAdjusted(QData& recipe, int ion, int use, bool withBase)
{
    return (withBase ? GetBaseWaterIon(recipe, ion) : 0) + GetWaterAgentContrib(recipe, ion, use);
}

double QVRecipe::GetTotalWaterIon(QData& recipe, int ion)
{
    const double mash = MashIon(recipe, ion);
    if (!HasSparge(recipe))
        return mash;
    const double sparge = recipe.GetDouble(F_R_SPARGE_VOLUME);
    const double water = recipe.GetDouble(F_R_MASH_TOTAL_WATER);
    if (water + sparge <= 0)
        return mash;
    const double spargeIon = WaterIonAdjusted(recipe, ion, QVMisc::USE_SPARGE, true);
    return (sparge * spargeIon + water * mash) / (water + sparge);
}

double QVRecipe::GetTotalBoilIon(QData& recipe, int ion)
{
    // Water topped up in the kettle carries no ions: it dilutes the runnings.
    const double runnings =
        recipe.GetDouble(F_R_MASH_WATER_AVAILABLE) + recipe.GetDouble(F_R_SPARGE_VOLUME);
    const double topUp = recipe.GetDouble(F_R_TOP_UP_KETTLE);
    double ionValue = GetTotalWaterIon(recipe, ion);
    if (!IsZero(topUp) && !IsZero(runnings + topUp))
        ionValue *= runnings / (runnings + topUp);
    return ionValue + WaterIonAdjusted(recipe, ion, QVMisc::USE_BOIL, false);
}

double QVRecipe::BoilIonScaleFactor(QData& recipe)
{
    const double boil = recipe.GetDouble(F_R_BOIL_SIZE);
    const double postBoil = recipe.GetDouble(F_R_POST_BOIL_VOLUME);
    if (!(boil > 0 && postBoil > 0 && recipe.GetInt(F_R_HAS_BOIL_ING) > 0))
        return 1;
    // The kettle water is concentrated from the boil size to what is left after cooling; of that
    // the fermenter gets all but the trub, mixed with top-up water at the strength the kettle
    // water had before the boil. Volumes that leave nothing to divide by change nothing.
    const double cooled = postBoil - recipe.GetDouble(F_R_COOL_LOSS);
    const double intoFermenter = cooled - recipe.GetDouble(F_R_TRUB_LOSS);
    const double topUp = recipe.GetDouble(F_R_TOP_UP);
    if (cooled <= 0 || intoFermenter + topUp <= 0)
        return 1;
    return (boil / cooled * intoFermenter + topUp) / (intoFermenter + topUp);
}

double QVRecipe::GetBeerWaterIon(QData& recipe, int ion)
{
    return BoilIonScaleFactor(recipe) * GetTotalBoilIon(recipe, ion) +
           WaterIonAdjusted(recipe, ion, QVMisc::USE_PRIMARY, false);
}

// ---- Values of the mash water -----------------------------------------------------------------

double QVRecipe::AlkalinityFunc(QData& recipe)
{
    return recipe.GetDouble(F_R_MASH_BICARBONATE) * 50 / 61;  // ppm as calcium carbonate
}

double QVRecipe::HardnessFunc(QData& recipe)
{
    return recipe.GetDouble(F_R_MASH_CALCIUM) / 1.4 + recipe.GetDouble(F_R_MASH_MAGNESIUM) / 1.7;
}

double QVRecipe::ResidAlkFunc(QData& recipe)
{
    return AlkalinityFunc(recipe) - HardnessFunc(recipe);
}

double QVRecipe::SulfiteChlorideRatio(QData& recipe)
{
    return QVWater::SulfateRatio(recipe.GetDouble(F_R_MASH_SULFATE),
                                 recipe.GetDouble(F_R_MASH_CHLORIDE));
}

bool QVRecipe::SulfateRatioShownText(QData& recipe, wxString& text)
{
    return QVWater::NoRatioText(recipe.GetDouble(F_R_MASH_CHLORIDE), text);
}

double QVRecipe::WaterPhFunc(QData& recipe)
{
    const WaterMix mix = MixOf(recipe, F_W_PH);
    return mix.count > 0 && mix.amount > 0 ? mix.weighted / mix.amount : 7.0;
}

double QVRecipe::TotalWaterIon(QData& recipe, int waterField)
{
    const WaterMix mix = MixOf(recipe, waterField);
    return mix.count > 0 && mix.amount > 0 ? mix.weighted / mix.amount : 0;
}

double QVRecipe::WaterBicarbPPM(QData& recipe)
{
    return TotalWaterIon(recipe, F_W_BICARBONATE);
}

double QVRecipe::RawTotWaterIng(QData& recipe)
{
    return MixOf(recipe, F_W_AMOUNT).amount;
}

double QVRecipe::TotWaterIngFunc(QData& recipe)
{
    const double listed = RawTotWaterIng(recipe);
    return IsZero(listed) ? recipe.GetDouble(F_R_TOTAL_WATER) : listed;
}

// ---- Texts ------------------------------------------------------------------------------------

void QVRecipe::WaterNameFunc(QData& recipe, wxString& text)
{
    const WaterMix mix = MixOf(recipe, F_W_AMOUNT);
    if (mix.count == 0)
        text = QGetRes()->GetString(S_WATER_NAME_NONE);
    else if (mix.count > 1)
        text = QGetRes()->GetString(S_WATER_NAME_MIXED);
    else
        ForEachIngredient(recipe,
                          [&](QData& item)
                          {
                              if (item.GetType() == RT_WATER)
                                  text = item.GetString(F_W_NAME);
                          });
}

void QVRecipe::SulfateBalFunc(QData& recipe, wxString& text)
{
    QVWater::BalanceText(recipe.GetDouble(F_R_MASH_SULFATE), recipe.GetDouble(F_R_MASH_CHLORIDE),
                         text);
}

void QVRecipe::ColorRange(QData& recipe, wxString& text)
{
    text = QVWater::ColorRangeText(recipe.GetDouble(F_R_RESIDUAL_ALKALINITY));
}

namespace
{
using IonValue = double (*)(QData& recipe, int ion);

// The six ions of one water in one line, each by its symbol; `valueOf` gives the ion of a
// mash-water ion id (9689 .. 9694) in the water shown.
wxString IonProfileText(QData& recipe, IonValue valueOf)
{
    wxString ppm[ION_COUNT];
    for (int k = 0; k < ION_COUNT; ++k)
        ppm[k] = QFormatDouble(valueOf(recipe, F_R_MASH_CALCIUM + k), 1);
    return wxString::Format(QGetRes()->GetString(S_WATER_ION_PROFILE), ppm[0], ppm[1], ppm[2],
                            ppm[3], ppm[4], ppm[5]);
}
}  // namespace

void QVRecipe::WaterBaseProfile(QData& recipe, wxString& text)
{
    text = IonProfileText(recipe, &GetBaseWaterIon);
}

void QVRecipe::WaterProfile(QData& recipe, wxString& text)
{
    text = IonProfileText(recipe, &MashIon);
}

void QVRecipe::SpargeWaterProfile(QData& recipe, wxString& text)
{
    text = IonProfileText(recipe, [](QData& r, int ion)
                          { return WaterIonAdjusted(r, ion, QVMisc::USE_SPARGE, true); });
}

void QVRecipe::GetTotalBoilProfile(QData& recipe, wxString& text)
{
    text = IonProfileText(recipe, &GetTotalBoilIon);
}

void QVRecipe::GetBeerWaterProfile(QData& recipe, wxString& text)
{
    text = IonProfileText(recipe, &GetBeerWaterIon);
}

// ---- List filters -----------------------------------------------------------------------------

bool QVRecipe::FilterWaters(QData& item, void*)
{
    return item.GetType() == RT_WATER;
}

bool QVRecipe::FilterWaterAgents(QData& item, void*)
{
    if (!IsWaterSalt(item))
        return false;
    const int use = item.GetInt(F_M_USE);
    return use == QVMisc::USE_BOIL || use == QVMisc::USE_MASH || use == QVMisc::USE_PRIMARY ||
           use == QVMisc::USE_SPARGE;
}

bool QVRecipe::FilterMashAgents(QData& item, void*)
{
    if (item.GetType() == RT_GRAIN)
        return QVGrain::IsAcidMalt(item) != 0;
    if (item.GetType() != RT_MISC || item.GetInt(F_M_TYPE) != QVMisc::WATER_AGENT)
        return false;
    const int kind = item.GetInt(F_M_WATYPE);
    return kind == QVMisc::LACTIC_ACID || kind == QVMisc::PHOSPHORIC_ACID;
}
