// The recipe's mash pH: the pH of the grist from the colours of the mashed grains, the estimate
// after the mash water's residual alkalinity, the pH after the recipe's acids and acid malt, and
// the amounts of acid (or acid malt) that bring the mash and the sparge water to the target.
#include "Recipe/QVRecipe.h"

#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QDb.h"
#include "QVResIds.h"
#include "Tables/QVGrain.h"
#include "Tables/QVMisc.h"
#include "VLocale.h"
#include "VUnits.h"

#include <wx/string.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr double LACTIC_MOLAR_MASS = 0.09009;    // kg/mol
constexpr double PHOSPHORIC_MOLAR_MASS = 0.098;  // kg/mol
constexpr double DISSOCIATION_PH = 5.4;          // pH at which the model counts protons
constexpr double MAX_TABLESPOONS_SHOWN = 48;     // three cups: beyond, spoons mean nothing
constexpr int ACID_MALT_PASSES = 8;
constexpr double ACID_MALT_CLOSE_ENOUGH = 0.005;  // pH

// How much a mashed grain lowers the grist pH, from its colour in SRM: pale malts a little, the
// crystal malts in proportion to colour, roasted grain a fixed most.
double GrainAcidity(double srm)
{
    if (srm < 14)
        return srm - 1.9;
    if (srm < 200)
        return 5 + 0.453 * srm;
    return 42;
}

int PHModel(QData& recipe)
{
    return recipe.GetInt(F_R_ACID_MODEL);
}

double MashThickness(QData& recipe)
{
    return recipe.GetDouble(F_R_MASH_THICKNESS);
}

double Slope(QData& recipe)
{
    return MashRASlope(PHModel(recipe), MashThickness(recipe));
}

// Litres of water in the mash: the mashed grain in kilograms times the thickness in l/kg.
double MashWaterLitres(QData& recipe)
{
    return QConvertUnits(recipe.GetDouble(F_R_MASH_GRAIN_WEIGHT), QU_OZ, QU_KG) *
           MashThickness(recipe);
}

// The fraction of an acid's protons the pH model counts (all of them for the simple model).
double ProtonFraction(QData& recipe, int acid)
{
    return PHModel(recipe) == 1 ? AcidFraction(acid, DISSOCIATION_PH) : 1;
}

// Milliequivalents per litre of mash water that one acid item brings, 0 for an item that does
// not act on the mash.
double MashAcidMEq(QData& recipe, QData& item, double waterLitres)
{
    if (item.GetType() == RT_GRAIN)
    {
        // Acid malt counts wherever it goes: the lactic acid it holds is in the grain.
        const double share = item.GetDouble(F_G_ACID) / 100;
        const double kg = QConvertUnits(item.GetDouble(F_G_AMOUNT), QU_OZ, QU_KG);
        return 1000 * share * kg * ProtonFraction(recipe, ACID_MALT) /
               (LACTIC_MOLAR_MASS * waterLitres);
    }
    if (item.GetInt(F_M_USE) != QVMisc::USE_MASH)
        return 0;
    const bool lactic = item.GetInt(F_M_WATYPE) == QVMisc::LACTIC_ACID;
    const double s = item.GetDouble(F_M_ACID_CONC) / 100;
    const double litres = QConvertUnits(QVMisc::ToFluidOz(item), QU_FL_OZ, QU_L);
    const double density = lactic ? 1 + 0.237 * s : 0.365 * s * s + 0.49 * s + 1;
    const double molarMass = lactic ? LACTIC_MOLAR_MASS : PHOSPHORIC_MOLAR_MASS;
    const int acid = lactic ? ACID_LACTIC : ACID_PHOSPHORIC;
    return 1000 * s * density * litres * ProtonFraction(recipe, acid) / (molarMass * waterLitres);
}

// Acid per litre of sparge water, `e` in moles of protons, as millilitres of a solution of
// `percent` per cent (1 % at least).
double SpargeSolutionPerLitre(int acid, double e, double percent)
{
    const double t = std::max(percent, 1.0) / 100;
    if (acid == ACID_LACTIC)
        return LACTIC_MOLAR_MASS * (1 / t) / (1 + 0.237 * t) * e * 1000;
    if (acid == ACID_PHOSPHORIC)
        return PHOSPHORIC_MOLAR_MASS * (1 / t) / (0.365 * t * t + 0.49 * t + 1) * e * 1000;
    return 0;
}

double SpargeAcidAmount(QData& recipe, int acid)
{
    const double bicarbonate = QVRecipe::WaterBicarbPPM(recipe);
    const double waterPH = QVRecipe::WaterPhFunc(recipe);
    const double target = recipe.GetDouble(F_R_TARGET_PH);
    const double litres =
        QConvertUnits(recipe.GetDouble(F_R_MASH_TOTAL_WATER) + recipe.GetDouble(F_R_SPARGE_VOLUME),
                      QU_FL_OZ, QU_L) -
        MashWaterLitres(recipe);
    const double e = PHModel(recipe) == 1
                         ? BNWSpargeAcidification(bicarbonate, waterPH, target, acid)
                         : SpargeAcidConcentration(bicarbonate, waterPH, target);
    const double amount =
        SpargeSolutionPerLitre(acid, e, recipe.GetDouble(F_R_ACID_CONCENTRATION)) * litres;
    return amount < 0 || IsZero(amount) ? 0 : amount;
}

bool IsMashAcidItem(QData& item)
{
    if (item.GetType() == RT_GRAIN)
        return item.GetInt(F_G_USE) == QVGrain::USE_MASH;
    return item.GetInt(F_M_USE) == QVMisc::USE_MASH;
}

bool IsSpargeAcidItem(QData& item)
{
    return item.GetType() == RT_MISC && item.GetInt(F_M_USE) == QVMisc::USE_SPARGE;
}

// A copy of the first record named `name` of the database's table `tableId`; 0 when none.
int CopyOfNamed(QData& recipe, int tableId, const wxString& name)
{
    QDb* db = recipe.GetDb();
    QData table(db, db->GetTopTable(tableId));
    const int known = table.IsValid() ? table.TFindFirstItemNamed(name) : 0;
    return known ? QData(db, known).Clone(db) : 0;
}

// An acid as the misc table would hold it, for a database whose table has none of that name; it
// has no price, which the brewer never gave.
int NewAcid(QData& recipe, const wxString& name, int use)
{
    QData acid(recipe.GetDb(), recipe.GetDb()->New(RT_MISC));
    acid.SetString(F_M_NAME, name);
    acid.SetInt(F_M_TYPE, QVMisc::WATER_AGENT);
    acid.SetString(F_M_USE_FOR, wxT("Water Agent"));
    acid.SetInt(F_M_AMOUNT_UNIT, QVMisc::UNIT_ML);
    acid.SetDouble(F_M_BATCH_SIZE, 640);
    acid.SetInt(F_M_USE, use);
    acid.SetDouble(F_M_TIME, 60);
    acid.SetInt(F_M_TIME_UNIT, 0);
    acid.SetString(F_M_NOTES, name);
    return acid.GetId();
}

const wchar_t* const ACID_MALT_NAME = L"Acid Malt";

int NewAcidMalt(QData& recipe)
{
    QData malt(recipe.GetDb(), recipe.GetDb()->New(RT_GRAIN));
    malt.SetString(F_G_NAME, ACID_MALT_NAME);
    malt.SetString(F_G_ORIGIN, wxT("Germany"));
    malt.SetDouble(F_G_COLOR, 3.0);
    malt.SetInt(F_G_RECOMMEND_MASH, 1);
    malt.SetDouble(F_G_YIELD, YieldFromPotential(1.027));
    malt.SetDouble(F_G_COARSE_FINE, 1.5);
    malt.SetDouble(F_G_MOISTURE, 4.0);
    malt.SetDouble(F_G_DIASTATIC_POWER, 0);
    malt.SetDouble(F_G_PROTEIN, 6.0);
    malt.SetDouble(F_G_MAX_IN_BATCH, 10.0);
    malt.SetString(F_G_NOTES, wxT("Acid Malt is used to lower mash pH in many German beers."));
    return malt.GetId();
}

// Nothing is added for an amount of (nearly) nothing.
bool IsAmount(double amount)
{
    return amount > 0 && !IsZero(amount);
}
}  // namespace

// ---- The three pH estimates ---------------------------------------------------------------------

double QVRecipe::GetEstGristPH(QData& recipe)
{
    const double mashWeight = recipe.GetDouble(F_R_MASH_GRAIN_WEIGHT);
    if (mashWeight <= 0)
        return 7.0;
    std::vector<QData> items;
    ListedIngredients(recipe, items);
    double acidity = 0;
    for (QData& item : items)
    {
        if (item.GetType() != RT_GRAIN || item.GetInt(F_G_USE) > QVGrain::USE_MASH)
            continue;
        const int type = item.GetInt(F_G_TYPE);
        if (type != QVGrain::GRAIN && type != QVGrain::ADJUNCT)
            continue;
        acidity +=
            item.GetDouble(F_G_AMOUNT) / mashWeight * GrainAcidity(item.GetDouble(F_G_COLOR));
    }
    return 5.72 - 0.0337 * acidity;
}

double QVRecipe::GetEstMashPH(QData& recipe)
{
    return GetEstGristPH(recipe) + recipe.GetDouble(F_R_RESIDUAL_ALKALINITY) * Slope(recipe) / 50;
}

double QVRecipe::MiscAcidRA(QData& recipe)
{
    // Without mash water there is nothing for an acid to act on (and nothing to divide by).
    const double waterLitres = MashWaterLitres(recipe);
    if (waterLitres <= 0 || IsZero(waterLitres))
        return 0;
    std::vector<QData> items;
    ListedIngredients(recipe, items);
    double change = 0;
    for (QData& item : items)
        if (FilterMashAgents(item, nullptr))
            change -= MashAcidMEq(recipe, item, waterLitres);
    return change;
}

double QVRecipe::AdjustedMashPH(QData& recipe)
{
    return GetEstGristPH(recipe) +
           (recipe.GetDouble(F_R_RESIDUAL_ALKALINITY) / 50 + MiscAcidRA(recipe)) * Slope(recipe);
}

// ---- Acid amounts -------------------------------------------------------------------------------

double QVRecipe::PHAcidAmount(QData& recipe, bool sparge, bool estimated)
{
    const double start = recipe.GetDouble(estimated ? F_R_EST_MASH_PH : F_R_MASH_PH);
    const double drop = start - recipe.GetDouble(F_R_TARGET_PH);
    const int acid = recipe.GetInt(F_R_ACID);
    if (acid == ACID_NONE || drop < 0 || (acid == ACID_MALT && sparge))
        return 0;
    if (sparge)
        return SpargeAcidAmount(recipe, acid);
    // With no mash thickness the simple model's slope still stands, the other's is 0: no water.
    const double slope = Slope(recipe);
    if (slope <= 0)
        return 0;
    const double perLitre = PHAcidPerLiter(
        drop / slope, acid, recipe.GetDouble(F_R_ACID_CONCENTRATION), PHModel(recipe));
    return perLitre * MashWaterLitres(recipe);
}

void QVRecipe::AcidAmountString(QData& recipe, double amount, wxString& text)
{
    const int acid = recipe.GetInt(F_R_ACID);
    wxString number;
    if (acid == ACID_LACTIC || acid == ACID_PHOSPHORIC)
    {
        QStringFromDouble(amount, number, QGetUnitPrecision(QU_ML), 0);
        text = number + wxT(" ") + QGetUnitLabel(QU_ML);
        const double spoons = QConvertUnits(amount, QU_ML, QU_TBSP);
        if (spoons < MAX_TABLESPOONS_SHOWN)
        {
            QStringFromDouble(spoons, number, 1, 0);
            text += wxT(" (") + number + wxT(" tbsp)");
        }
    }
    else if (acid == ACID_MALT)
    {
        const int unit = QReadIntOption(O_UNIT_WEIGHT, QU_LB);
        if (unit == QU_LB)
            text = DoubleToLbsOz(QConvertUnits(amount, QU_G, QU_LB));
        else
        {
            QStringFromDouble(QConvertUnits(amount, QU_G, unit), number, QGetUnitPrecision(unit),
                              0);
            text = number + wxT(" ") + QGetUnitLabel(unit);
        }
    }
    else
        text = wxT(" - ");
    text = wxT(" ") + text;
}

void QVRecipe::PHAcidAmountBoth(QData& recipe, wxString& text, bool sparge)
{
    const bool malt = !sparge && recipe.GetInt(F_R_ACID) == ACID_MALT;
    AcidAmountString(recipe, malt ? PhAcidMaltAmt(recipe) : PHAcidAmount(recipe, sparge, false),
                     text);
}

void QVRecipe::PHAcidAmount(QData& recipe, wxString& text)
{
    PHAcidAmountBoth(recipe, text, false);
}

void QVRecipe::PHSpargeAcidAmount(QData& recipe, wxString& text)
{
    PHAcidAmountBoth(recipe, text, true);
}

// ---- The acid items of the ingredient list ------------------------------------------------------

bool QVRecipe::FindAcidItem(QData& recipe, bool sparge, QData& found)
{
    std::vector<QData> items;
    ListedIngredients(recipe, items);
    for (QData& item : items)
    {
        if (FilterMashAgents(item, nullptr) &&
            (sparge ? IsSpargeAcidItem(item) : IsMashAcidItem(item)))
        {
            found = item;
            return true;
        }
    }
    return false;
}

void QVRecipe::PHAcidIngText(QData& recipe, wxString& text, bool sparge)
{
    QData item;
    if (!FindAcidItem(recipe, sparge, item))
    {
        text = wxT(" - ");
        return;
    }
    const bool grain = item.GetType() == RT_GRAIN;
    wxString amount;
    item.GetField(grain ? F_G_AMOUNT : F_M_AMOUNT, amount, QV_TEXT_UNITS);
    text = amount + wxT(" ") + item.GetString(grain ? F_G_NAME : F_M_NAME);
}

void QVRecipe::PHMashAcidText(QData& recipe, wxString& text)
{
    PHAcidIngText(recipe, text, false);
}

void QVRecipe::PHSpargeAcidText(QData& recipe, wxString& text)
{
    PHAcidIngText(recipe, text, true);
}

void QVRecipe::RemoveAcids(QData&, QData& ingredients)
{
    for (int k = ingredients.TGetSize() - 1; k >= 0; --k)
    {
        QData item(ingredients.GetDb(), ingredients.TGetItem(k));
        if (item.IsValid() && FilterMashAgents(item, nullptr))
            ingredients.TDeleteItem(k);
    }
}

// ---- Acid malt by iteration ---------------------------------------------------------------------

double QVRecipe::PhAcidMaltAmt(QData& recipe, int* passes)
{
    QDb* db = recipe.GetDb();
    QData clone(db, recipe.Clone());
    QData ingredients(db, clone.GetObject(F_R_INGREDIENTS));
    RemoveAcids(clone, ingredients);
    double grams = 0;
    int pass = 0;
    while (pass < ACID_MALT_PASSES)
    {
        ++pass;
        clone.SetDouble(F_R_MASH_PH, clone.GetDouble(F_R_ADJ_MASH_PH));
        const double more = PHAcidAmount(clone, false, false);
        AddAcidMalt(clone, ingredients, QConvertUnits(more, QU_G, QU_OZ));
        grams += more;
        QVRecipe::Recalculate(clone);
        if (clone.GetDouble(F_R_ADJ_MASH_PH) - clone.GetDouble(F_R_TARGET_PH) <
            ACID_MALT_CLOSE_ENOUGH)
            break;
    }
    clone.Free();
    if (passes)
        *passes = pass;
    return grams;
}

void QVRecipe::AddAcid(QData& recipe, QData& ingredients, wxString& name, double millilitres,
                       bool mash)
{
    if (!IsAmount(millilitres))
        return;
    const int use = mash ? QVMisc::USE_MASH : QVMisc::USE_SPARGE;
    int id = CopyOfNamed(recipe, RT_MISC, name);
    if (!id)
        id = NewAcid(recipe, name, use);
    QData acid(recipe.GetDb(), id);
    acid.SetDouble(F_M_AMOUNT, millilitres);
    acid.SetDouble(F_M_ACID_CONC, recipe.GetDouble(F_R_ACID_CONCENTRATION));
    acid.SetInt(F_M_AMOUNT_UNIT, QVMisc::UNIT_ML);
    acid.SetInt(F_M_USE, use);
    ingredients.TAdd(id);
}

void QVRecipe::AddAcidMalt(QData& recipe, QData& ingredients, double ounces)
{
    if (!IsAmount(ounces))
        return;
    int id = CopyOfNamed(recipe, RT_GRAIN, ACID_MALT_NAME);
    if (!id)
        id = NewAcidMalt(recipe);
    QData malt(recipe.GetDb(), id);
    malt.SetDouble(F_G_AMOUNT, ounces);
    malt.SetDouble(F_G_ACID, recipe.GetDouble(F_R_ACID_CONCENTRATION));
    malt.SetInt(F_G_USE, QVGrain::USE_MASH);
    ingredients.TAdd(id);
}
