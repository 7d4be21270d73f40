// The recipe's yeast: the pitch rate recommended for its beer, the cells the batch needs and the
// cells its primary yeasts bring, the starters that make up the difference, packs, dry yeast with
// its rehydration, and the starter instruction. Growth and starter sizes come from the shared
// yeast formulas, so the recipe and the yeast starter tool agree.
#include "Recipe/QVRecipe.h"

#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VUnits.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Compared both with a yeast's own form (YeastTotGrams) and with the recipe's form field, so the
// two fields must share this coding.
constexpr int DRY_FORM = 1;
// Both ends count as non-beer. RecommendedLiquidPitch and GetPitchMinMax test the same range and
// must stay in step, or the rate and its spread would belong to different kinds of yeast.
constexpr int FIRST_NON_BEER_TYPE = 4, LAST_NON_BEER_TYPE = 6;  // mead, wine, seltzer
// Used to turn packs into grams, while the next constant turns grams into packs; changing one
// leaves the other direction as it was.
constexpr double GRAMS_PER_PACK = 11;        // a pack of dry yeast counted in packages
constexpr double GRAMS_PER_DRY_PACK = 11.5;  // the dry packs shown for the grams needed

// The primary yeasts (not added to secondary) of the ingredient list in order; false when the
// recipe has no valid list.
bool PrimaryYeasts(QData& recipe, std::vector<QData>& yeasts)
{
    std::vector<QData> items;
    if (!QVRecipe::ListedIngredients(recipe, items))
        return false;
    for (QData& item : items)
        if (item.GetType() == RT_YEAST && item.GetInt(F_Y_SECONDARY) == 0)
            yeasts.push_back(item);
    // True also for a list that holds no primary yeast, so callers that divide by the number of
    // yeasts test for an empty vector themselves.
    return true;
}

double SumOverPrimaryYeasts(QData& recipe, int field)
{
    std::vector<QData> yeasts;
    // The result can be ignored because a missing list leaves the vector empty, which makes the
    // sum 0.
    PrimaryYeasts(recipe, yeasts);
    double sum = 0;
    for (QData& yeast : yeasts)
        sum += yeast.GetDouble(field);
    return sum;
}

// A value of the first primary yeast, `none` without one; lists and flags are read as ints.
double FirstYeastValue(QData& recipe, int field, double none, bool whole = false)
{
    QData yeast(recipe.GetDb(), QVRecipe::GetFirstYeast(recipe));
    if (!yeast.IsValid())
        return none;
    // `none` comes back as given, whatever `whole` says; the flag matters just for a value read
    // from a yeast.
    return whole ? yeast.GetInt(field) : yeast.GetDouble(field);
}

double Litres(double flOz)
{
    return QConvertVolume(flOz, QU_FL_OZ, QU_L);
}

double PitchBatchLitres(QData& recipe)
{
    return Litres(recipe.GetDouble(F_R_BATCH_SIZE_SHOWN));
}

bool Stirred(QData& recipe)
{
    return recipe.GetInt(F_R_STIR_PLATE) != 0;
}

double Option(int id, double fallback)
{
    return QVTableFrame::GetOption(id, fallback);
}

// Cells over litres of starter; no starter, no inoculation.
double InoculationRate(double cells, double starterFlOz)
{
    return starterFlOz > 0 ? cells / Litres(starterFlOz) : 0;
}

double GrownCells(double cells, double rate, bool stirred)
{
    // A rate of 0 is what InoculationRate gives without a starter. The cells then pass through
    // unchanged instead of being multiplied by a growth figure for an empty starter.
    return rate > 0 ? cells * YeastGrowthRate(rate, stirred) : cells;
}

// "min-max" with `decimals` decimals and the locale's decimal mark.
void RangeText(double min, double max, int decimals, wxString& text)
{
    wxString low, high;
    QStringFromDouble(min, low, decimals, 0);
    QStringFromDouble(max, high, decimals, 0);
    text = low + wxT("-") + high;
}
}  // namespace

// ---- Pitch rates --------------------------------------------------------------------------------

double QVRecipe::RecommendedLiquidPitch(QData& recipe)
{
    const int type = recipe.GetInt(F_R_TYPE);
    // Tested before the beer type, because a mead, wine or seltzer recipe still has a beer type
    // field, which must not pick the rate here.
    if (type >= FIRST_NON_BEER_TYPE && type <= LAST_NON_BEER_TYPE)
        return Option(O_PITCH_WINE, O_PITCH_WINE_DEFAULT);
    switch (recipe.GetInt(F_R_BEER_TYPE))
    {
    case 0:
        return Option(O_PITCH_ALE, O_PITCH_ALE_DEFAULT);
    case 1:
        return Option(O_PITCH_LAGER, O_PITCH_LAGER_DEFAULT);
    case 2:
        return Option(O_PITCH_HYBRID, O_PITCH_HYBRID_DEFAULT);
    default:
        // A beer type outside 0 to 2 gets this fixed rate, which the user's options do not affect.
        return 0.75;
    }
}

void QVRecipe::GetPitchMinMax(QData& recipe, double& min, double& max)
{
    const double rate = RecommendedLiquidPitch(recipe);
    // The same range as the yeast starter tool's for the same kind of yeast.
    const int type = recipe.GetInt(F_R_TYPE);
    const bool beer = type < FIRST_NON_BEER_TYPE || type > LAST_NON_BEER_TYPE;
    // The spread is chosen by the same split as the rate: the beer type for beers, the wine kind
    // for the others. A rate of 1.5 with a spread of 0.25 would give 1.25 to 1.75.
    const double spread = PitchRateSpread(beer ? recipe.GetInt(F_R_BEER_TYPE) : PITCH_KIND_WINE);
    min = rate - spread;
    max = rate + spread;
}

double QVRecipe::MinPitchRate(QData& recipe)
{
    double min = 0, max = 0;
    GetPitchMinMax(recipe, min, max);
    return min;
}

double QVRecipe::MaxPitchRate(QData& recipe)
{
    double min = 0, max = 0;
    GetPitchMinMax(recipe, min, max);
    return max;
}

void QVRecipe::PitchRange(QData& recipe, wxString& text)
{
    double min = 0, max = 0;
    GetPitchMinMax(recipe, min, max);
    RangeText(min, max, 2, text);
}

double QVRecipe::DryMinPitchRate(QData& recipe)
{
    // A quarter of the maker's rate, rounded down and held at 5 or more: 75 gives 18.75, so 18,
    // while 16 gives 4, so 5.
    const double min = floor(recipe.GetDouble(F_R_DRY_PITCH_RATE) / 4);
    return min > 5 ? min : 5;
}

double QVRecipe::DryMaxPitchRate(QData& recipe)
{
    return recipe.GetDouble(F_R_DRY_PITCH_RATE) * 2;
}

void QVRecipe::DryPitchRange(QData& recipe, wxString& text)
{
    RangeText(DryMinPitchRate(recipe), DryMaxPitchRate(recipe), 1, text);
}

// ---- The first primary yeast --------------------------------------------------------------------

int QVRecipe::YeastForm(QData& recipe)
{
    // Without a yeast the form is 0, which is not DRY_FORM, so code that compares this value takes
    // the path for yeast that is not dry.
    return static_cast<int>(FirstYeastValue(recipe, F_Y_FORM, 0, true));
}

int QVRecipe::YeastUsePkgs(QData& recipe)
{
    return static_cast<int>(FirstYeastValue(recipe, F_Y_PACKAGES, 1, true));
}

double QVRecipe::YeastDryPitchRate(QData& recipe)
{
    // 75 stands in when the recipe has no first yeast. A yeast whose own rate is 0 still returns
    // 0, which is why YeastCellsNeeded puts a floor under the rate it divides by.
    return FirstYeastValue(recipe, F_Y_DRY_RATE, 75);
}

double QVRecipe::YeastCellsMl(QData& recipe)
{
    return FirstYeastValue(recipe, F_Y_CELLS_PER_ML, 1);
}

// ---- Cells --------------------------------------------------------------------------------------

double QVRecipe::YeastCellsNeeded(QData& recipe)
{
    if (recipe.GetInt(F_R_YEAST_FORM) == DRY_FORM && recipe.GetInt(F_R_YEAST_USE_PKGS) != 1)
    {
        // Dry yeast by weight: the maker's rate gives 7.5 billion cells per litre.
        const double wanted = std::max(recipe.GetDouble(F_R_PITCH_RATE_DRY), 0.01);
        const double maker = std::max(recipe.GetDouble(F_R_DRY_PITCH_RATE), 0.01);
        // The cells scale with the wanted rate against the maker's: 20 litres at a wanted 100 and
        // a maker's 75 need 20 * 7.5 * 100 / 75 = 200 billion. The floors of 0.01 keep the
        // division defined when a rate is 0.
        return PitchBatchLitres(recipe) * 7.5 * (wanted / maker);
    }
    // The leading :: picks the shared formula. Inside this class the plain name finds the method
    // itself, which takes one argument, and the call would not compile.
    return ::YeastCellsNeeded(recipe.GetDouble(F_R_PITCH_RATE_LIQUID),
                              recipe.GetDouble(F_R_BATCH_SIZE_SHOWN), recipe.GetDouble(F_R_EST_OG));
}

double QVRecipe::EstCellsML(QData& recipe)
{
    const double ml = QConvertVolume(recipe.GetDouble(F_R_BATCH_SIZE_SHOWN), QU_FL_OZ, QU_ML);
    // Cells needed are in billions, so the factor 1000 gives millions per millilitre: 200 billion
    // in 20000 ml are 10 million. The floor of 0.1 ml covers a batch size of 0.
    return recipe.GetDouble(F_R_CELLS_NEEDED) * 1000 / std::max(ml, 0.1);
}

double QVRecipe::YeastCellsNoStarter(QData& recipe)
{
    const bool viable = recipe.GetInt(F_R_COUNT_VIABLE_CELLS) != 0;
    // This sum is where the starter chain begins: the inoculation rate, the growth and the
    // recommended starter sizes read the field for cells without a starter, so the viable or total
    // choice carries through to them.
    return SumOverPrimaryYeasts(recipe, viable ? F_Y_VIABLE_CELLS : F_Y_TOTAL_CELLS);
}

double QVRecipe::YeastAge(QData& recipe)
{
    // The mean age in months: two packs of ten months are ten months old, not twenty.
    std::vector<QData> yeasts;
    PrimaryYeasts(recipe, yeasts);
    if (yeasts.empty())
        return 0;
    double days = 0;
    for (QData& yeast : yeasts)
        days += yeast.GetDouble(F_Y_AGE);
    // Ages are stored in days and a month counts as 30: two yeasts of 300 days give 600 / 2 / 30 =
    // 10.
    return days / yeasts.size() / 30;
}

double QVRecipe::YeastInocRate(QData& recipe)
{
    return InoculationRate(recipe.GetDouble(F_R_CELLS_NO_STARTER),
                           recipe.GetDouble(F_R_STARTER_SIZE));
}

double QVRecipe::YeastSecInocRate(QData& recipe)
{
    // The second stage is inoculated with what the first stage grew, hence the count with starter
    // here instead of the count of the packs.
    return InoculationRate(recipe.GetDouble(F_R_CELLS_WITH_STARTER),
                           recipe.GetDouble(F_R_STARTER2_SIZE));
}

double QVRecipe::YeastCellsStarter(QData& recipe)
{
    // Count and rate are read from the recipe's fields, not worked out again here, so the result
    // is as current as those two fields.
    return GrownCells(recipe.GetDouble(F_R_CELLS_NO_STARTER),
                      recipe.GetDouble(F_R_YEAST_INNOCULATION), Stirred(recipe));
}

double QVRecipe::YeastCellsSecStarter(QData& recipe)
{
    return GrownCells(recipe.GetDouble(F_R_CELLS_WITH_STARTER),
                      recipe.GetDouble(F_R_SEC_YEAST_INNOCULATION), Stirred(recipe));
}

// ---- Starters -----------------------------------------------------------------------------------

double QVRecipe::RecStarterSize(QData& recipe)
{
    return NewCalcYeastStarter(recipe.GetDouble(F_R_CELLS_NEEDED),
                               recipe.GetDouble(F_R_CELLS_NO_STARTER), Stirred(recipe));
}

double QVRecipe::YeastRec2Stage(QData& recipe, double& stage2)
{
    // Returns the first stage's size and hands back the second through `stage2`. YeastRecStage1
    // and YeastRecStage2 each run this whole calculation and keep one half, so the two sizes
    // belong together.
    return TwoStageYeastStarter(recipe.GetDouble(F_R_CELLS_NEEDED),
                                recipe.GetDouble(F_R_CELLS_NO_STARTER), Stirred(recipe), stage2);
}

double QVRecipe::YeastRecStage1(QData& recipe)
{
    double stage2 = 0;
    return YeastRec2Stage(recipe, stage2);
}

double QVRecipe::YeastRecStage2(QData& recipe)
{
    double stage2 = 0;
    YeastRec2Stage(recipe, stage2);
    return stage2;
}

double QVRecipe::RecipeStartDMEFunc(QData& recipe)
{
    return DMEStarter(recipe.GetDouble(F_R_STARTER_SIZE), recipe.GetDouble(F_R_STARTER_GRAVITY));
}

double QVRecipe::RecipeSecStartDMEFunc(QData& recipe)
{
    // An unused second stage needs no extract even if its size and gravity are still filled in.
    if (recipe.GetInt(F_R_STARTER2_USED) == 0)
        return 0;
    return DMEStarter(recipe.GetDouble(F_R_STARTER2_SIZE), recipe.GetDouble(F_R_STARTER2_GRAVITY));
}

// ---- Packs --------------------------------------------------------------------------------------

double QVRecipe::YeastAvgPackSize(QData& recipe)
{
    std::vector<QData> yeasts;
    // An invalid list gives 0, unlike a valid list without cells or amounts, which is taken as 100
    // per pack. YeastPacksNoStarter raises that 0 to 1 before it divides.
    if (!PrimaryYeasts(recipe, yeasts))
        return 0;
    const double cells = recipe.GetDouble(F_R_CELLS_NO_STARTER);
    if (cells <= 0)
        return 100;
    double amount = 0;
    for (QData& yeast : yeasts)
        amount += yeast.GetDouble(F_Y_AMOUNT);
    // Cells per unit of amount, averaged over all primary yeasts: 300 cells from an amount of 2
    // are 150 per pack.
    return IsZero(amount) ? 100 : cells / amount;
}

double QVRecipe::YeastPacksNoStarter(QData& recipe)
{
    const double needed = recipe.GetDouble(F_R_CELLS_NEEDED);
    double average = YeastAvgPackSize(recipe);
    if (average > needed)
        return 1;
    if (average <= 0)
        average = 1;
    // Adding 0.99 before cutting the decimals rounds up: 250 needed at 100 per pack is 2.5, then
    // 3.49, so 3 packs. An exact 2 becomes 2.99 and stays 2, and an excess below a hundredth of a
    // pack is dropped.
    return static_cast<int>(0.99 + needed / average);
}

double QVRecipe::YeastPacksStarter(QData& recipe)
{
    double packs = 0;
    // The pack count comes back through `packs`; the call's other result is not used.
    CalcYeastStarterNeeded(recipe.GetDouble(F_R_CELLS_NEEDED), YeastAvgPackSize(recipe),
                           Stirred(recipe), packs);
    // Shown without decimals; the tenth keeps a whole count from showing one less.
    return static_cast<int>(packs) + 0.1;
}

double QVRecipe::YeastPackCount(QData& recipe)
{
    const double sum = SumOverPrimaryYeasts(recipe, F_Y_AMOUNT);
    // Amounts that add up to 0 count as one pack, so a recipe without primary yeast shows 1.
    return sum == 0 ? 1 : sum;
}

double QVRecipe::YeastPackViability(QData& recipe)
{
    std::vector<QData> yeasts;
    PrimaryYeasts(recipe, yeasts);
    if (yeasts.empty())
        return 98;
    // A plain mean over the yeasts, not weighted by their amounts: one pack at 90 and three at 70
    // on two list entries give 80.
    return SumOverPrimaryYeasts(recipe, F_Y_VIABILITY) / yeasts.size();
}

// ---- Dry yeast ----------------------------------------------------------------------------------

double QVRecipe::YeastDryGrams(QData& recipe)
{
    if (recipe.GetInt(F_R_YEAST_USE_PKGS) != 0)
    {
        double perGram = Option(O_DRY_CELLS, O_DRY_CELLS_DEFAULT);
        if (perGram <= 0)
            perGram = 0.1;
        // Counted in packages, the weight follows from the cells needed and the cells per gram set
        // in the options, which is held above 0 for the division.
        return recipe.GetDouble(F_R_CELLS_NEEDED) / perGram;
    }
    // By weight, the rate is grams per 100 litres: 75 for 20 litres gives 15 g.
    return recipe.GetDouble(F_R_PITCH_RATE_DRY) * PitchBatchLitres(recipe) / 100;
}

double QVRecipe::YeastPacksDry(QData& recipe)
{
    // Left as a fraction: 23 g are 2 packs and 15 g about 1.3.
    return recipe.GetDouble(F_R_YEAST_DRY_GRAMS) / GRAMS_PER_DRY_PACK;
}

double QVRecipe::YeastDry5(QData& recipe)
{
    return recipe.GetDouble(F_R_YEAST_DRY_GRAMS) / 5;
}

double QVRecipe::YeastTotGrams(QData& recipe)
{
    std::vector<QData> yeasts;
    PrimaryYeasts(recipe, yeasts);
    double grams = 0;
    for (QData& yeast : yeasts)
    {
        if (yeast.GetInt(F_Y_FORM) != DRY_FORM)
            continue;
        const double amount = yeast.GetDouble(F_Y_AMOUNT);
        // The amount is a pack count or a weight in ounces depending on the yeast's packages flag:
        // 2 packs are 22 g, 2 oz about 56.7 g. Summing before this conversion would mix the two
        // units.
        grams += yeast.GetInt(F_Y_PACKAGES) != 0 ? amount * GRAMS_PER_PACK
                                                 : QConvertWeight(amount, QU_OZ, QU_G);
    }
    return grams;
}

double QVRecipe::YeastDryHydrate(QData& recipe)
{
    // Based on the dry yeast actually in the list, not on the grams the batch needs; the option is
    // millilitres of water per gram of yeast.
    const double ml = Option(O_REHYDRATE_WATER, O_REHYDRATE_WATER_DEFAULT) * YeastTotGrams(recipe);
    return QConvertVolume(ml, QU_ML, QU_FL_OZ);
}

double QVRecipe::YeastGoferm(QData& recipe)
{
    // The nutrient follows the water, so a change to the water option changes both figures.
    // Without dry yeast both are 0.
    return YeastTotGrams(recipe) * Option(O_REHYDRATE_WATER, O_REHYDRATE_WATER_DEFAULT) *
           Option(O_REHYDRATE_NUTRIENT, O_REHYDRATE_NUTRIENT_DEFAULT);
}

// ---- Instruction and presets --------------------------------------------------------------------

void QVRecipe::YeastStarterText(QData& recipe, wxString& text)
{
    // Cleared first, so that a format text that cannot be loaded leaves an empty instruction and
    // not the previous one.
    text.clear();
    wxString format;
    if (recipe.GetInt(F_R_YEAST_FORM) == DRY_FORM)
    {
        if (QGetResString(S_STARTER_DRY, format))
            text = wxString::Format(format, recipe.GetFieldText(F_R_YEAST_HYDRATE, QV_TEXT_UNITS),
                                    recipe.GetFieldText(F_R_GOFERM, QV_TEXT_UNITS));
    }
    else if (IsZero(recipe.GetDouble(F_R_STARTER_SIZE)))
        QGetResString(S_STARTER_NONE, text);
    else if (recipe.GetInt(F_R_STARTER2_USED) != 0)
    {
        // The arguments follow the placeholders of the resource text: size and extract of the
        // first stage, then of the second. A change of order here needs the same change in that
        // text.
        if (QGetResString(S_STARTER_TWO, format))
            text = wxString::Format(format, recipe.GetFieldText(F_R_STARTER_SIZE, QV_TEXT_UNITS),
                                    recipe.GetFieldText(F_R_STARTER_DME, QV_TEXT_UNITS),
                                    recipe.GetFieldText(F_R_STARTER2_SIZE, QV_TEXT_UNITS),
                                    recipe.GetFieldText(F_R_STARTER2_DME, QV_TEXT_UNITS));
    }
    else if (QGetResString(S_STARTER_ONE, format))
        text = wxString::Format(format, recipe.GetFieldText(F_R_STARTER_SIZE, QV_TEXT_UNITS),
                                recipe.GetFieldText(F_R_STARTER_DME, QV_TEXT_UNITS));
}

void QVRecipe::UpdateYeastPitch(QData& recipe, int previousBeerType)
{
    // The rate is reset just when the beer type has really changed, otherwise a pitch rate set by
    // hand would be lost. The caller must therefore pass the type from before the change.
    if (recipe.GetInt(F_R_BEER_TYPE) == previousBeerType)
        return;
    // Dry and liquid rates live in separate fields. Dry yeast goes back to the maker's rate and
    // other yeast to the recommended one; the field of the other form is left as it was.
    if (recipe.GetInt(F_R_YEAST_FORM) == DRY_FORM)
        recipe.SetDouble(F_R_PITCH_RATE_DRY, recipe.GetDouble(F_R_DRY_PITCH_RATE));
    else
        recipe.SetDouble(F_R_PITCH_RATE_LIQUID, recipe.GetDouble(F_R_REC_PITCH_RATE));
}
