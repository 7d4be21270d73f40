// What meads and wines need beyond a beer: staggered yeast nutrients with the nitrogen they bring,
// the share of honey, sulfite and sorbate at packaging, the sugar breaks at which nutrients go in,
// and adding a nutrient to the recipe so that the editor can take it back.
#include "Recipe/QVRecipe.h"

#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QDb.h"
#include "QVResIds.h"
#include "Recipe/QVRecipeUndo.h"
#include "Tables/QVGrain.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VUnits.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr int FERMAID_O = 0, FERMAID_K = 1;
constexpr int ADDITIONS = 4;            // the nutrient is split over four staggered additions
constexpr int LAST_FERMENTING_USE = 6;  // up to the later stages: honey that ferments
// Misc values of an added nutrient: type other, unit grams, use primary, time in days.
constexpr int MISC_OTHER = 4, MISC_GRAMS = 1, MISC_PRIMARY = 2, MISC_DAYS = 2;

// Grams of the nutrient of `kind` for the whole batch, 0 when the recipe uses the other kind.
// A yeast's nitrogen need scales grams per gallon of must by its gravity.
double NutrientTotal(QData& recipe, int kind, double divisor)
{
    if (recipe.GetInt(F_R_MEAD_METHOD) != kind)
        return 0;
    const int need = recipe.GetInt(F_R_YEAST_FACTOR);
    const double factor = need == 1 ? 0.9 : need == 2 ? 1.25 : 0.75;
    const double gallons = recipe.GetDouble(F_R_BATCH_SIZE_SHOWN) / 128;
    // A must without sugar needs none: the Plato fit gives 1.000 as -0.003 degrees.
    const double plato = std::max(ToPlato(recipe.GetDouble(F_R_EST_OG)), 0.0);
    return plato * 10 * factor * gallons / divisor;
}

// The grams of one addition of the chosen nutrient.
double PerAddition(QData& recipe)
{
    return recipe.GetInt(F_R_MEAD_METHOD) == FERMAID_O ? recipe.GetDouble(F_R_FERMO)
                                                       : recipe.GetDouble(F_R_FERMK);
}

double BatchLitres(QData& recipe)
{
    return QConvertVolume(recipe.GetDouble(F_R_BATCH_SIZE_SHOWN), QU_FL_OZ, QU_L);
}

double BottledGallons(QData& recipe)
{
    return recipe.GetDouble(F_R_BOTTLING_VOLUME) / 128;
}

// The nutrient item: a copy of the misc table's item of that name, or a new one with no price,
// which the brewer never gave.
int NewNutrient(QData& recipe, const wxString& name)
{
    QDb* db = recipe.GetDb();
    QData table(db, db->GetTopTable(RT_MISC));
    const int known = table.IsValid() ? table.TFindFirstItemNamed(name) : 0;
    if (known)
        return QData(db, known).Clone(db);
    QData item(db, db->New(RT_MISC));
    item.SetString(F_M_NAME, name);
    item.SetInt(F_M_TYPE, MISC_OTHER);
    item.SetString(F_M_USE_FOR, wxT("Yeast Nutrient"));
    item.SetInt(F_M_AMOUNT_UNIT, MISC_GRAMS);
    item.SetDouble(F_M_BATCH_SIZE, recipe.GetDouble(F_R_BATCH_SIZE_SHOWN));
    item.SetInt(F_M_USE, MISC_PRIMARY);
    item.SetInt(F_M_TIME_UNIT, MISC_DAYS);
    item.SetString(F_M_NOTES, name);
    return item.GetId();
}
}  // namespace

double QVRecipe::MeadTotFermO(QData& recipe)
{
    return NutrientTotal(recipe, FERMAID_O, 50);
}

double QVRecipe::MeadTotFermK(QData& recipe)
{
    return NutrientTotal(recipe, FERMAID_K, 100);
}

double QVRecipe::MeadFermO(QData& recipe)
{
    return recipe.GetDouble(F_R_TOT_FERMO) / ADDITIONS;
}

double QVRecipe::MeadFermK(QData& recipe)
{
    return recipe.GetDouble(F_R_TOT_FERMK) / ADDITIONS;
}

double QVRecipe::MeadYANAdded(QData& recipe)
{
    return YAN(recipe.GetInt(F_R_MEAD_METHOD), PerAddition(recipe), BatchLitres(recipe));
}

double QVRecipe::MeadYANEquivalent(QData& recipe)
{
    return YANEquivalent(recipe.GetInt(F_R_MEAD_METHOD), PerAddition(recipe), BatchLitres(recipe));
}

void QVRecipe::MeadNutrients(QData& recipe, wxString& text)
{
    wxString format;
    text.clear();
    if (QGetResString(S_MT_NUTRIENT_FMT, format))
        text = wxString::Format(format, QFormatDouble(PerAddition(recipe), 1));
}

double QVRecipe::MeadPctHoney(QData& recipe)
{
    const double total = OGPointsPhase(recipe, LAST_FERMENTING_USE);
    if (IsZero(total))
        return 0;
    std::vector<QData> items;
    ListedIngredients(recipe, items);
    const double efficiency = recipe.GetDouble(F_R_EFFICIENCY);
    double honey = 0;
    for (QData& item : items)
        if (item.GetType() == RT_GRAIN && item.GetInt(F_G_TYPE) == QVGrain::HONEY &&
            item.GetInt(F_G_USE) <= LAST_FERMENTING_USE)
            honey += QVGrain::GetOGPoints(item, efficiency);
    return 100 * honey / total;
}

double QVRecipe::WineSulfiteRecommended(QData& recipe)
{
    // The free SO2 that holds 0.8 ppm as molecular SO2 at the wine's pH.
    return exp(2.21828 * recipe.GetDouble(F_R_FINAL_PH) - 4.27809);
}

double QVRecipe::WineSulfiteNeeded(QData& recipe)
{
    return MetabisulfiteGrams(BottledGallons(recipe), recipe.GetDouble(F_R_SO2_TARGET),
                              recipe.GetDouble(F_R_FREE_SO2));
}

bool QVRecipe::SulfiteShownText(QData& recipe, wxString& text)
{
    if (recipe.GetDouble(F_R_FREE_SO2) < recipe.GetDouble(F_R_SO2_TARGET))
        return false;
    return QGetResString(S_SULFITE_NONE_NEEDED, text);
}

double QVRecipe::WineSorbateNeeded(QData& recipe)
{
    return BottledGallons(recipe) * 1.25;
}

double QVRecipe::SugarBreak(QData& recipe, double fraction)
{
    const double og = recipe.GetDouble(F_R_EST_OG);
    const double fg = recipe.GetDouble(F_R_EST_FG);
    return fg + (1 - fraction) * (og - fg);
}

double QVRecipe::OneThirdSugarBreak(QData& recipe)
{
    return SugarBreak(recipe, 0.3333333333333333);
}

double QVRecipe::TwoThirdSugarBreak(QData& recipe)
{
    return SugarBreak(recipe, 0.6666666666666666);
}

double QVRecipe::HalfSugarBreak(QData& recipe)
{
    return SugarBreak(recipe, 0.5);
}

void QVRecipe::AddMeadNutrient(QData& recipe, double grams, double day, int kind,
                               QVRecipeUndo* undo)
{
    if (IsZero(grams))
        return;
    const wxString name = kind == FERMAID_O ? wxT("Fermaid O") : wxT("Fermaid K");
    QData item(recipe.GetDb(), NewNutrient(recipe, name));
    item.SetInt(F_M_USE, MISC_PRIMARY);
    item.SetInt(F_M_AMOUNT_UNIT, MISC_GRAMS);
    item.SetInt(F_M_TIME_UNIT, MISC_DAYS);
    item.SetDouble(F_M_AMOUNT, grams);
    item.SetDouble(F_M_TIME, day);
    QData(recipe.GetDb(), recipe.GetObject(F_R_INGREDIENTS)).TAdd(item.GetId());
    if (undo && undo->m_items->IsValid())
    {
        // The item stays in the recipe: the undo record lists it without owning it.
        undo->m_items->TSetOwnData(false);
        undo->m_items->TAdd(item.GetId());
    }
}
