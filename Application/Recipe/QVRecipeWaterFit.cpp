// The salts that bring a recipe's source water closest to its target water: the fit in grams per
// US gallon, the texts the water-match dialog shows, and the water agents written into the
// ingredient list when the brewer takes them.
#include "Recipe/QVRecipe.h"

#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Tables/QVMisc.h"
#include "VBrewMath.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VUnits.h"

namespace
{
constexpr int ION_COUNT = 6;
constexpr int SALT_COUNT = QVRecipe::WATER_SALT_COUNT;
constexpr int CHALK = 5, LIME = 7;
constexpr double SMALLEST_ADDITION = 0.01;  // grams; less is neither added nor kept

// Each salt by its index: its name in the additions text (cut before a bracket when asked) and
// the name of a new agent of it.
struct SaltName
{
    int textId;
    bool strip;
    int itemNameId;
};
const SaltName SALT_NAMES[SALT_COUNT] = {
    {S_AGENT_GYPSUM, true, S_AGENT_GYPSUM},  {S_AGENT_SALT, false, S_AGENT_SALT},
    {S_AGENT_EPSOM, true, S_AGENT_EPSOM},    {S_AGENT_CACL, false, S_AGENT_CACL},
    {S_AGENT_SODA, false, S_AGENT_SODA},     {S_AGENT_CHALK, false, S_AGENT_CHALK},
    {S_AGENT_MGCL, false, S_AGENT_NEW_MGCL}, {S_AGENT_LIME, false, S_AGENT_NEW_LIME}};

double Gallons(QData& recipe, int volumeField)
{
    return QConvertVolume(recipe.GetDouble(volumeField), QU_FL_OZ, QU_GAL);
}

// The strength of the source water in what the fit works on: for a recipe without a mash whose
// water is boiled, the water as it reaches the fermenter.
double SourceScale(QData& recipe)
{
    if (!QVRecipe::IsMashRecipe(recipe) && recipe.GetInt(F_R_HAS_BOIL_ING) != 0)
        return QVRecipe::BoilIonScaleFactor(recipe);
    return 1;
}

wxString SaltTextName(int index)
{
    const wxString name = QGetRes()->GetString(SALT_NAMES[index].textId);
    return SALT_NAMES[index].strip ? StripParens(name.wc_str()) : name;
}

// A fresh water agent of `name` when the Misc table has none of that name to copy; it has no
// price, which the brewer never gave.
int NewAgent(QDb* db, const wxString& name)
{
    QData agent(db, db->New(RT_MISC));
    agent.SetString(F_M_NAME, name);
    agent.SetInt(F_M_TYPE, QVMisc::WATER_AGENT);
    agent.SetString(F_M_USE_FOR, wxT("Water Agent"));
    agent.SetDouble(F_M_TIME, 60.0);
    agent.SetInt(F_M_TIME_UNIT, 0);
    agent.SetString(F_M_NOTES, name);
    return agent.GetId();
}

void SetGrams(QData& agent, double grams, double volume)
{
    agent.SetInt(F_M_AMOUNT_UNIT, QVMisc::UNIT_G);
    agent.SetDouble(F_M_AMOUNT, grams);
    agent.SetDouble(F_M_BATCH_SIZE, volume);
}
}  // namespace

void QVRecipe::CalcWaterMatch(QData& recipe, double* salts)
{
    const double scale = SourceScale(recipe);
    double diff[ION_COUNT];
    for (int k = 0; k < ION_COUNT; ++k)
        diff[k] = recipe.GetDouble(F_R_TARGET_CALCIUM + k) -
                  recipe.GetDouble(F_R_BASE_CALCIUM + k) * scale;
    const bool noChalk = recipe.GetInt(F_R_FIT_NO_CHALK) != 0;
    const bool noLime = recipe.GetInt(F_R_FIT_NO_LIME) != 0;
    CalcIdealWaterProfile(diff, salts, !noChalk, !noLime);
    if (noChalk)
        salts[CHALK] = 0;
    if (noLime)
        salts[LIME] = 0;
}

void QVRecipe::BestWaterAdditions(QData& recipe, wxString& text)
{
    CalcBestWaterAdditions(recipe, text, true);
}

void QVRecipe::BestSpargeAdditions(QData& recipe, wxString& text)
{
    CalcBestWaterAdditions(recipe, text, false);
}

void QVRecipe::CalcBestWaterAdditions(QData& recipe, wxString& text, bool mash)
{
    double gallons = !IsMashRecipe(recipe) ? Gallons(recipe, F_R_BATCH_SIZE_SHOWN)
                     : mash                ? Gallons(recipe, F_R_MASH_TOTAL_WATER)
                                           : Gallons(recipe, F_R_SPARGE_VOLUME);
    // Mash and sparge water as one: the mash takes the salts of both, the sparge none.
    if (recipe.GetInt(F_R_FIT_MASH_WITH_SPARGE) != 0)
        gallons = mash ? gallons + Gallons(recipe, F_R_SPARGE_VOLUME) : 0;
    double salts[SALT_COUNT];
    CalcWaterMatch(recipe, salts);
    text.clear();
    for (int i = 0; i < SALT_COUNT; ++i)
        text += SaltTextName(i) + wxT(": ") + QFormatDouble(salts[i] * gallons, 1, /*width=*/4) +
                (i + 1 < SALT_COUNT ? wxT(" g, ") : wxT(" g"));
}

void QVRecipe::BestFitWaterProfile(QData& recipe, wxString& text)
{
    double salts[SALT_COUNT];
    CalcWaterMatch(recipe, salts);
    const double scale = SourceScale(recipe);
    text.clear();
    for (int k = 0; k < ION_COUNT; ++k)
    {
        double ion = recipe.GetDouble(F_R_BASE_CALCIUM + k) * scale;
        for (int i = 0; i < SALT_COUNT; ++i)
            ion += salts[i] * SaltIonPpm(i, k);
        wxString label;
        recipe.GetFieldLabel(F_R_BASE_CALCIUM + k, label);
        text += label + wxT(": ") + QFormatDouble(ion, 1, /*width=*/4) +
                (k + 1 < ION_COUNT ? wxT(" ppm, ") : wxT(" ppm"));
    }
}

void QVRecipe::UpdateWaterSalts(QData& recipe)
{
    double mashGallons = Gallons(recipe, F_R_MASH_TOTAL_WATER);
    double spargeGallons = Gallons(recipe, F_R_SPARGE_VOLUME);
    bool sparge = HasSparge(recipe);
    if (!IsMashRecipe(recipe))
    {
        spargeGallons = 0;
        mashGallons = Gallons(recipe, F_R_BATCH_SIZE_SHOWN);
    }
    double salts[SALT_COUNT];
    CalcWaterMatch(recipe, salts);
    if (sparge && recipe.GetInt(F_R_FIT_MASH_WITH_SPARGE) != 0)
    {
        mashGallons += spargeGallons;
        sparge = false;
    }
    for (int i = 0; i < SALT_COUNT; ++i)
        SetWaterAddition(recipe, i + 1, salts[i] * mashGallons, SALT_NAMES[i].itemNameId, true);
    // The sparge salts take the sparge or the kettle as the recipe says; salts of other uses
    // (the brewer's own boil salts among them) stay where the brewer put them.
    if (sparge)
        for (int i = 0; i < SALT_COUNT; ++i)
            SetWaterAddition(recipe, i + 1, salts[i] * spargeGallons, SALT_NAMES[i].itemNameId,
                             false);
}

void QVRecipe::SetWaterAddition(QData& recipe, int kind, double grams, int nameId, bool mash)
{
    const bool mashes = IsMashRecipe(recipe);
    const double volume = !mashes ? recipe.GetDouble(F_R_BATCH_SIZE_SHOWN)
                          : mash  ? recipe.GetDouble(F_R_MASH_TOTAL_WATER)
                                  : recipe.GetDouble(F_R_SPARGE_VOLUME);
    int use = !mashes ? QVMisc::USE_PRIMARY : mash ? QVMisc::USE_MASH : QVMisc::USE_SPARGE;
    if (use == QVMisc::USE_SPARGE && recipe.GetInt(F_R_SPARGE_SALTS_TO_BOIL) != 0)
        use = QVMisc::USE_BOIL;
    const bool none = IsZero(grams) || grams < SMALLEST_ADDITION;

    QDb* db = recipe.GetDb();
    QData list(db, recipe.GetObject(F_R_INGREDIENTS));
    if (!list.IsValid())
        return;
    std::vector<int> items;
    list.TGetItems(items);
    for (size_t index = 0; index < items.size(); ++index)
    {
        QData item(db, items[index]);
        if (!item.IsValid() || item.GetType() != RT_MISC || item.GetInt(F_M_WATYPE) != kind ||
            item.GetInt(F_M_USE) != use)
            continue;
        if (none)
            list.TDeleteItem(int(index));
        else
            SetGrams(item, grams, volume);
        return;  // only the first agent of the kind and use
    }
    if (none)
        return;
    const wxString name = QGetRes()->GetString(nameId);
    QData stock(db, db->GetTopTable(RT_MISC));
    const int model = stock.IsValid() ? stock.TFindFirstItemNamed(name) : 0;
    QData agent(db, model != 0 ? QData(db, model).Clone() : NewAgent(db, name));
    SetGrams(agent, grams, volume);
    agent.SetInt(F_M_USE, use);
    list.TAdd(agent.GetId());
}

void QVRecipe::UpdateSpargeSalts(QData* recipe, bool toKettle)
{
    std::vector<QData> items;
    if (recipe == nullptr || !ListedIngredients(*recipe, items))
        return;
    const int from = toKettle ? QVMisc::USE_SPARGE : QVMisc::USE_BOIL;
    const int to = toKettle ? QVMisc::USE_BOIL : QVMisc::USE_SPARGE;
    for (QData& item : items)
    {
        if (IsWaterSalt(item) && item.GetInt(F_M_USE) == from)
            item.SetInt(F_M_USE, to);
    }
}
