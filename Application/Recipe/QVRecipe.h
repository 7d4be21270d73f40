// The recipe module: the record type "Recipe" with every field a recipe stores, its companion
// types, and the recipe being edited, which the ingredient choosers ask for (their add buttons
// show only while there is one). The recipe's calculations join this module.
#pragma once

#include "QField.h"
#include "QVHook.h"

#include <wx/dynarray.h>

#include <utility>
#include <vector>

class QData;
class QDb;
class QDocument;
class QStream;
class QSchema;
class QVRecipeUndo;
class wxDateTime;
class wxString;
class wxWindow;

// The original gravity a new fermentation reading starts from: 0 while the log is empty, else
// the recipe's measured OG. The log's add command sets it before the reading's dialog opens.
extern double g_ad_start_og;

// The boil in segments of one wort gravity each: gravities[i] holds from minute marks[i] before
// the end of the boil down to marks[i + 1]. Late additions of extract and sugar start a new
// segment; the last entry has the mark 0 and the gravity after every kettle addition.
struct BoilSegments
{
    std::vector<double> gravities;
    std::vector<double> marks;
};

// One late addition of extract or sugar: minutes before the end of the boil and its points x
// gallons.
struct LateAddition
{
    double minutes = 0;
    double points = 0;
};

class QVRecipe
{
public:
    // The recipe types (field 7193) that the calculations and the recipe tools tell apart.
    static constexpr int EXTRACT_RECIPE = 0, PARTIAL_MASH = 1, ALL_GRAIN = 2;
    // Declares record type 7372 "Recipe" on the database, after the ingredient and profile types
    // it holds (a missing one leaves out its object field and every field reaching into it, one
    // assertion line each). Nothing the second time for one database.
    static void InitRecipeSchema(QDb& db);
    // The companion types: the dialogs' and searches' record types and the fermentation-log
    // reading, with their templates (QVRecipeTypes.cpp). Types the database has are skipped.
    static void DeclareCompanionTypes(QDb& db);
    // The fields offered for list columns and field choosers (zero-terminated).
    static const int* UserFieldIds();

    // The list icon: locked, the wine swatch, or the beer colour (QVRecipeTemplates.cpp).
    static int RecipeIconFunc(QData& recipe);
    static int ColourIconId(double srm);

    // Every field in the order recipe files and the database keep them (QVRecipeOrder.cpp).
    static void DeclareFields(QSchema& recipe);
    // Each declares `id` when it is one of its kind and says whether it was: stored fields with
    // their sub-records and tables (QVRecipeFields.cpp), computed fields (QVRecipeComputed.cpp)
    // and alias fields (QVRecipeAliases.cpp).
    static bool DeclareStoredField(QSchema& recipe, int id);
    static bool DeclareComputedField(QSchema& recipe, int id);
    static bool DeclareAliasField(QSchema& recipe, int id);
    // The lower-case names other files use, declared after the fields (QVRecipeNames.cpp).
    static void DeclareNameAliases(QSchema& recipe);
    static std::vector<std::pair<const wchar_t*, int>> NameAliases();

    // Computed fields whose row lacks a function of its form, in declaration order: a slip in the
    // table, which leaves the field undeclared.
    static std::vector<int> ComputedFieldsWithoutFunction();
    // 7330: the number of fermentation stages, one more than the aging profile's type.
    static int FermStagesFunc(QData& recipe);

    // ---- Exchange texts (QVRecipeExchange.cpp) -----------------------------------------------
    // 8744 "qvmx": the recipe alone in a native XML table "Recipes" (table id 123).
    static void QVMXFunc(QData& recipe, wxString& text);
    // 10501 "json": the cloud summary, 27 keys in a fixed order, every value a JSON string.
    static void JSONFunc(QData& recipe, wxString& text);
    // 8803 "yeast_name": the long name of the first primary yeast, "None" without one.
    static void YeastNameFunc(QData& recipe, wxString& text);
    // 9809: who may see a cloud recipe (private, shared by its link, or public); private for a
    // recipe without a cloud id.
    static void ShareStateFunc(QData& recipe, wxString& text);
    // 9808: the recipe's page on the cloud service, "/viewrecipe/<cloud id>" on its address.
    static void CloudLinkFunc(QData& recipe, wxString& text);
    // Puts a recipe's inventory date back to 1 Feb 1992 00:00 (never taken); other records are
    // left alone. The flag is not read.
    static void ResetInvDate(QData& record, bool);
    // The record id of the first yeast of the ingredient list that is not added to secondary;
    // 0 when there is none or no ingredient list.
    static int GetFirstYeast(QData& recipe);
    // Sets 9695 (ignore the water agents) when a water of the list already has its salts and
    // salt agents stand beside it, so they are not counted twice; clears it otherwise.
    static void DefaultIgnoreWaterAgents(QData& recipe);
    // The record ids of the ingredient list in order; none when the recipe has no list.
    static std::vector<int> IngredientIds(QData& recipe);

    // ---- The recipe being edited (QVRecipe.cpp) ------------------------------------------------
    // The recipe that a chooser of the recipe editor adds to, and the editor's window: null
    // while no chooser serves a recipe. GUI thread only.
    static QData* CurrentRecipe();
    static wxWindow* CurrentRecipeWindow();
    // The editor names the recipe and its window as such a chooser opens, and clears them
    // (null, null) as it closes. Neither is owned.
    static void SetCurrentRecipe(QData* recipe, wxWindow* window);

    // ---- Recalculation and totals (QVRecipeRecalc.cpp) -----------------------------------------
    // 7170: brings the derived values of the ingredients and sub-records up to date (in-recipe
    // marks, grain percentages and times, yeast dates, volume bases of the water agents, the
    // mash's tun values and grain weight, the ingredient order) and returns 0.
    static double RecipeRecalculate(QData& recipe);
    // Brings the recipe up to date as above, through its recalculation field, so that whatever
    // the field's reading does besides (as every reader of the recipe sees it) happens too.
    static void Recalculate(QData& recipe);
    // The valid records of the ingredient list in order; false, with an assertion line, when the
    // recipe has no valid list.
    static bool ListedIngredients(QData& recipe, std::vector<QData>& items);
    // Numbers every ingredient 1, 2 ... by phase, type, heavier first, then name.
    static void UpdateIngredientOrder(QData& recipe);
    // Fills a mash without steps from the mash table's "Single Infusion, Medium Body".
    static void DefaultMashProfile(QData& recipe);
    // Each fermentation-log reading's age in days since the brew date (0 before it).
    static void UpdateAgeDays(QData& recipe);

    static double RecipeTotGrainsFunc(QData& recipe);  // oz of every fermentable
    // Oz of grain and adjunct in the mash: the weight the mash's infusions are given for.
    static double MashedGrainWeight(QData& recipe);
    static double RecipeTotHopsFunc(QData& recipe);  // oz of every hop
    static double RecipeTotCostFunc(QData& recipe);
    // Ounces of hops of one use (boil counts the first-wort hops too) and their grams per litre
    // of batch.
    static double RecipeTotHopsPhase(QData& recipe, int use);
    static double RecipeHopRate(QData& recipe, int use);
    static double RecipeBoilHopRate(QData& recipe);
    static double RecipeDryHopRate(QData& recipe);
    static double RecipeWhirlpoolHopRate(QData& recipe);
    static double RecipeMashHopRate(QData& recipe);
    static double RecipeTotHopRate(QData& recipe);
    static double HopLbsBblFunc(QData& recipe);
    static double DiastaticPower(QData& recipe);  // Lintner
    static int RecipeBeerType(QData& recipe);     // 0 ale, 1 lager, 2 mixed
    static int HasBoilIngredients(QData& recipe);
    static int HasSteepIng(QData& recipe);
    // The sum of one double field over the fermentables of one use.
    static double TotalGrainUseField(QData& recipe, int use, int field);
    static double SteepGrainWeight(QData& recipe);
    static double BoilGrainWeight(QData& recipe);
    static double PrimaryGrainWeight(QData& recipe);
    static double SecondaryGrainWeight(QData& recipe);
    static double SteepGrainVolume(QData& recipe);
    static double BoilGrainVolume(QData& recipe);
    static double PrimaryGrainVolume(QData& recipe);
    static double SecondaryGrainVolume(QData& recipe);

    // ---- Gravity and efficiency (QVRecipeRecalcGravity.cpp) -----------------------------------
    // Points x gallons of the fermentables added up to a phase (a use code), sparge always.
    static double OGPointsPhase(QData& recipe, int phase);
    // Those points over `volume` fl oz as a gravity; no volume gives 1.
    static double EstimateOG(QData& recipe, double volume, int phase);
    static double RecipeOGFunc(QData& recipe);         // 7180, up to primary
    static double RecipeVirtualOGFunc(QData& recipe);  // 10933, up to the later stages
    static double GetEstPostMashOG(QData& recipe);     // 9320, the runnings in the kettle
    static double RecipeFGFunc(QData& recipe);         // 7181
    // Points x gallons left after fermentation at `attenuation` per cent (the two are one).
    static double FGPoints(QData& recipe, double attenuation);
    static double GetTotFGPoints(QData& recipe, double attenuation);
    // The mash (mashOnly) or brewhouse efficiency in per cent that `gravity` at `volume` fl oz
    // implies; 0 for recipes that do not mash.
    static double GetEfficiency(QData& recipe, double gravity, double volume, bool mashOnly);
    static double RecipeEstMashEfficiency(QData& recipe);  // 7283
    // Measured figures are worked out only from values the brewer entered (their marks are
    // set): until then they read 0 and show "not measured". These say whether the brewer entered
    // the mash gravity and boil volume (7284), the OG and volume (7288), the OG and FG (7213,
    // 7217, 10243, 7210, 8209, 8210, 8211).
    static bool MeasuredMash(QData& recipe);
    static bool MeasuredBrewhouse(QData& recipe);
    static bool MeasuredGravities(QData& recipe);
    static double RecipeActMashEfficiency(QData& recipe);  // 7284
    static double RecipeActualEfficiency(QData& recipe);   // 7288
    // 10986 to 10991: the style's limits widened by a quarter for the adjust tools.
    static double AdjOGMinFunc(QData& recipe);
    static double AdjOGMaxFunc(QData& recipe);
    static double AdjIBUMinFunc(QData& recipe);
    static double AdjIBUMaxFunc(QData& recipe);
    static double AdjColorMinFunc(QData& recipe);
    static double AdjColorMaxFunc(QData& recipe);

    // ---- Bitterness (QVRecipeRecalcBitterness.cpp) ---------------------------------------------
    // The boil segments of the recipe's wort in `boilVolume` fl oz (0 or less: the boil size).
    static BoilSegments GetLateExtractSGs(QData& recipe, double boilVolume);
    static double RecipeOGBoilFunc(QData& recipe);  // 7188, the first segment's gravity
    // The gravity of the wort at the post-boil volume 8358, every kettle addition in; 1 when the
    // boil leaves nothing.
    static double RecipeOGPostBoilFunc(QData& recipe);
    // A hop's utilisation over the segments its time spans, plus after flame-out, as a fraction;
    // a model below 0 or above 2 means the one of the options.
    static double HopTotalUtil(QData& hop, QData& recipe, const BoilSegments& segments, int model);
    static double NewHopIBU(QData& hop, QData& recipe, const BoilSegments& segments, int model);
    // The recipe's IBU by `model` (as above), hopped extracts included; writes each hop's IBU and
    // share of the hop weight into the hop.
    static double NewGetEstIBU(QData& recipe, int model = -1);
    static double RecipeIBUFunc(QData& recipe);              // 7203, by the model of the options
    static double RecipeIBUTinseth(QData& recipe);           // 8048
    static double RecipeIBURager(QData& recipe);             // 8049
    static double RecipeIBUGaretz(QData& recipe);            // 8050
    static double RecipeAAUFunc(QData& recipe);              // 7215
    static double RecipeBitternessRatioFunc(QData& recipe);  // 7214, IBU per gravity point
    static void HopEquationUsed(QData& recipe, wxString& text);  // 8498, the model's name

    // ---- Alcohol, attenuation and calories (QVRecipeRecalcAlcohol.cpp) -----------------------
    // Estimated from the virtual OG and the estimated FG; measured from 7186 and 7187.
    static double RecipeABVFunc(QData& recipe);          // 7212
    static double RecipeABWFunc(QData& recipe);          // 7216
    static double RecipeABVMeasuredFunc(QData& recipe);  // 7213
    static double RecipeABWMeasuredFunc(QData& recipe);  // 7217
    static double UKTaxABVFunc(QData& recipe);           // 10243, by the duty table's bands
    static double RecipeCaloriesEstFunc(QData& recipe);  // 7209, kcal per 12 fl oz
    static double RecipeCaloriesEstAlcohol(QData& recipe);
    static double RecipeCaloriesEstCarbs(QData& recipe);
    static double RecipeCarbohydratesEst(QData& recipe);  // grams
    static double RecipeCaloriesMeasuredFunc(QData& recipe);
    static double RealExtractFunc(QData& recipe);  // Plato
    static double ApparentAttenFunc(QData& recipe);
    static double EstApparentAttenFunc(QData& recipe);
    static double RealAttenFunc(QData& recipe);

    // ---- Volumes and water (QVRecipeRecalcVolumes.cpp), fl oz ---------------------------------
    // Ounces of grain and adjunct added at the sparge.
    static double TotSpargeGrains(QData& recipe);
    static double RecipeGrainAbsorb(QData& recipe);  // 8195, water the mashed grain keeps
    static double SpargeAbsorb(QData& recipe);       // 10135, water the sparge grain keeps
    // The water still needed after the mash: boil size, absorption and deadspace less the kettle
    // top-up and the mash water; below 0 when the mash takes more water than the kettle needs.
    static double SpargeNeeded(QData& recipe);
    static double RecipeSpargeVolFunc(QData& recipe);  // 7274, SpargeNeeded, at least 0
    // What the mash takes beyond the water the kettle needs (no sparge is left), else 0.
    static double MashWaterSurplus(QData& recipe);
    static double RecipeBIABMashVol(QData& recipe);  // 8196
    static double PostBoilVolFunc(QData& recipe);    // 8358
    // How much less than the batch size the boil gives with the fermenter's top-up water (the
    // boil size is too small for the batch), else 0; 0 for a recipe without a boil.
    static double BoilShortfall(QData& recipe);
    // The mash water less what the grain and the deadspace keep; below 0 when they keep it all.
    static double MashRunnings(QData& recipe);
    static double MashAvailWaterFunc(QData& recipe);  // 8357, MashRunnings, at least 0
    static double RecipeTunVolNeeded(QData& recipe);  // 8055
    static double TotalWaterFunc(QData& recipe);      // 8356
    static double FinalVolFunc(QData& recipe);        // 7304, the volume bottled
    static double PrimaryWaterAdd(QData& recipe);     // 9536, water added in the fermenter
    // Batch sparging: what the tun is asked to hold (fl oz) and how the brewer splits it.
    struct BatchSparge
    {
        double sparge = 0;       // sparge water
        double absorbed = 0;     // water the mashed and sparge grain keep
        double grainVolume = 0;  // room the mashed grain takes
        double tunVolume = 0;
        double sharePct = 95;     // how full the tun may be filled
        double mashWater = 0;     // all the water of the mash
        bool even = true;         // batches of equal size
        bool drainFirst = false;  // drain the mash before the first batch
    };
    static BatchSparge BatchSpargeOf(QData& recipe, QData& mash);
    // The k-th addition of sparge water (k = 0: water added to the mash before the first
    // runnings); `drain` is set when the mash is drained first instead.
    static double BatchSpargeSize(const BatchSparge& b, int k, bool& drain);
    static double GetBatchSpargeSize(QData& recipe, QData& mash, int k, bool& drain);
    // 8202: the sparge instruction: none, continuous (volume and temperature) or the batches.
    static void SpargeStep(QData& recipe, wxString& text);
    // 9530: water for steeping: what the kettle leaves room for, at most the steeping-water
    // setting's quarts per pound of steeped fermentables.
    static double SteepVolFunc(QData& recipe);
    static double BoilWaterAdd(QData& recipe);  // 9529, kettle water besides the steeping water

    // ---- Colour (QVRecipeRecalcColor.cpp), SRM ---------------------------------------------
    // 7177: Morey's colour of every fermentable over batch and trub loss; 0 without a volume.
    static double RecipeColorFunc(QData& recipe);
    // 9787: the colour, or 1000 + the wine swatch code when a swatch is chosen.
    static double CloudColorFunc(QData& recipe);
    // 9788: the colour in the colour unit setting ("  5.1 SRM"), or the chosen wine swatch's
    // name ("White3", "Red3").
    static void DisplayColorFunc(QData& recipe, wxString& text);
    // 7673: the beer's shade as an HTML colour, "#F6F578".
    static void RGBColorString(QData& recipe, wxString& text);
    // The row of the shade table for an SRM colour: rounded, 0 below 0 and for no number, 35
    // above 35.
    static int ShadeIndex(double srm);
    // 8532: "lowest - highest" colour the colour tool reaches (GetColorAdjRange), in the colour
    // unit setting, kept in 8534 until the tool empties it.
    static void ColorAdjustRange(QData& recipe, wxString& text);

    // ---- Adjust tools: gravity and bitterness (QVRecipeAdjust.cpp) -----------------------------
    // Scales every fermentable so that the estimated OG becomes `targetOG`, then puts the
    // bitterness back. Nothing for a recipe without gravity; a target at or below 1.000 is
    // refused with a message.
    static void ScaleGravity(QData& recipe, double targetOG);
    // Rescales every hop but the dry hops so that the bitterness becomes `targetIBU`; hopped
    // extracts keep theirs. False, nothing changed, when the recipe or the target has none.
    static bool ScaleBitterness(QData& recipe, double targetIBU);
    // ---- Adjust tools: colour (QVRecipeAdjustColor.cpp), SRM -----------------------------------
    // A quick estimate of the colours single fermentables reach towards `target`; true when
    // they reach more than one. A recipe without grain weight or batch size reaches nothing.
    static bool GetColorFlexibility(QData& recipe, double& lowest, double& highest, double target);
    // One step towards `target` at the same OG, in place; returns the new colour.
    static double IterateColor(QData& recipe, double target);
    // Steps towards `target` (at most 40) and puts the bitterness back; true when the colour
    // ends within 0.049 of the target. The int is not read.
    static bool AdjustColor(QData& recipe, double target, int);
    // The colours the tool reaches aiming at 1 and at 150 SRM; true when they differ. The recipe
    // is left as it was.
    static bool GetColorAdjRange(QData& recipe, double& lowest, double& highest);
    // Ounces of the valid fermentables of a table.
    static double GetTotalGrainWeight(QData& table);
    // ---- Scaling onto other equipment (QVRecipeScale.cpp) ---------------------------------------
    // Every amount times the batch ratio, grain and adjuncts of a mashed recipe also times old /
    // new efficiency; the equipment becomes a copy of `equipment`. The same sizes and efficiency
    // only replace the equipment.
    static void OldScaleRecipe(QData& recipe, QData& equipment);
    // OldScaleRecipe, then, when asked, gravity, colour and bitterness as they were before.
    static void ScaleRecipe(QData& recipe, QData& equipment, bool rebalance);
    // Colour, gravity, colour again, then bitterness brought to the given values.
    static void Rebalance(QData& recipe, double og, double colour, double ibu);
    // ---- Conversion between extract, partial mash and all grain (QVRecipeConvert.cpp) ---------
    // Converts the recipe to `target` (0 extract, 1 partial mash, 2 all grain) on `equipment` at
    // `efficiency` (the recipe's own for extract) and rebalances it; false, nothing changed, for
    // the same type or a recipe that is not beer.
    static bool ConvertRecipe(QData& recipe, int target, QData& equipment, QData& base,
                              double efficiency);
    // Down: base malts become `base` extract (a quarter stays mashed for partial mash).
    static void BaseMaltsToExtract(QData& recipe, int target, QData& base);
    // Appends the extract of equal gravity for one base malt; a wheat malt makes `base` the
    // wheat extract when the Grain table has one.
    static void ConvertGrainToExtract(QData& recipe, QData& grain, QData& base, double totalWeight,
                                      double otherGrainWeight);
    // Up: base grain is added (partial mash) or the extracts become grain (all grain).
    static void ExtractToMalt(QData& recipe, int target, QData& base);
    // Appends the grains that replace one extract to `ingredients`; false, with message 8413,
    // when no colour grain can be had (the caller keeps the extract then).
    static bool ConvertExtract(QData& recipe, QData& extract, QData& base, QData& ingredients,
                               bool colourMatch);
    // ---- Conversion: grain searches and substitutes (QVRecipeConvertGrains.cpp) ---------------
    // The valid fermentables of the ingredient list in order, and the list itself.
    static std::vector<QData> ListedFermentables(QData& recipe);
    static QData IngredientTable(QData& recipe);
    // A grain and the steepable fermentable that stands in for it when it cannot be mashed.
    struct MashSubstitute
    {
        const wchar_t* grain;
        const wchar_t* substitute;
    };
    // The fixed substitutes, first match wins; names compare exactly. Ends with an empty entry.
    static const MashSubstitute MashSubstitutes[80];
    // The first item of the database's Grain table named exactly `name`; 0 when none or no table.
    static int FindExactGrain(QData& recipe, const wchar_t* name);
    // A new fermentable (in no table, the caller owns it) that gives `extract` its colour next to
    // `base`: a caramel grain for a dark extract, a pale malt otherwise; 0 without a Grain table.
    static int FindColorGrain(QData& recipe, QData& extract, QData& base);
    // Steeps every mashed fermentable and replaces (option 7563) or lists the grains that must
    // be mashed; the list is shown through the message seam. Returns true.
    static bool ConvertNonMashables(QData& recipe);
    // A new record (the caller frees it) that replaces one must-mash grain at equal gravity; 0
    // when the grain needs no substitute or none is found in the Grain table.
    static int ConvertNonMashGrain(QData& recipe, QData& grain);
    // Gives `substitute` the amount that adds as much gravity as `grain` at `efficiency` per cent.
    static void SetEquivWeight(QData& substitute, double efficiency, QData& grain);
    // Merges later fermentables of the same name, colour and type into the first of them.
    static void CombineGrains(QData& recipe);
    // Deletes the fermentables below 0.2 % of the fermentable weight.
    static void DeleteUnusedGrains(QData& recipe);
    // ---- Water (QVRecipeWater.cpp): ions in ppm; an ion argument is a mash-water id 9689..9694 --
    static bool IsMashRecipe(QData& recipe);  // partial mash or all grain
    // A mash recipe whose sparge volume is above zero.
    static bool HasSparge(QData& recipe);
    // A salt agent (misc type 5 of kind 1 to 8); acids are not.
    static bool IsWaterSalt(QData& item);
    static double WaterBaseIon(QData& recipe, int field);   // 9683..9688, the mix of the waters
    static double WaterIon(QData& recipe, int field);       // 9689..9694, with the mash salts
    static double GetBaseWaterIon(QData& recipe, int ion);  // 0 for an id outside the mash ions
    // The ppm the salts of one use add; 0 while the agents are ignored (9695).
    static double GetWaterAgentContrib(QData& recipe, int ion, int use);
    static double WaterIonAdjusted(QData& recipe, int ion, int use, bool withBase);
    static double GetTotalWaterIon(QData& recipe, int ion);  // mash and sparge water mixed
    static double GetTotalBoilIon(QData& recipe, int ion);   // in the kettle
    static double GetBeerWaterIon(QData& recipe, int ion);   // in the finished beer
    // How much stronger the kettle water is in the fermenter; 1 when volumes leave nothing.
    static double BoilIonScaleFactor(QData& recipe);
    static double AlkalinityFunc(QData& recipe);
    static double HardnessFunc(QData& recipe);
    static double ResidAlkFunc(QData& recipe);
    static double SulfiteChlorideRatio(QData& recipe);
    static bool SulfateRatioShownText(QData& recipe, wxString& text);  // "no chloride" then
    static double WaterPhFunc(QData& recipe);
    static double TotWaterIngFunc(QData& recipe);  // 9674: the waters' amounts, else 8356
    static double WaterBicarbPPM(QData& recipe);
    // The amount-weighted mean of one water-record field over the waters; 0 without one.
    static double TotalWaterIon(QData& recipe, int waterField);
    static double RawTotWaterIng(QData& recipe);  // fl oz of the waters
    static void WaterNameFunc(QData& recipe, wxString& text);
    static void SulfateBalFunc(QData& recipe, wxString& text);
    static void ColorRange(QData& recipe, wxString& text);
    // The six ions of the base, mash, sparge, kettle and finished water, each by its symbol in
    // one line (S_WATER_ION_PROFILE).
    static void WaterBaseProfile(QData& recipe, wxString& text);
    static void WaterProfile(QData& recipe, wxString& text);
    static void SpargeWaterProfile(QData& recipe, wxString& text);
    static void GetTotalBoilProfile(QData& recipe, wxString& text);
    static void GetBeerWaterProfile(QData& recipe, wxString& text);
    // Filters of the lists over the ingredient list.
    static bool FilterWaters(QData& item, void*);
    static bool FilterWaterAgents(QData& item, void*);
    static bool FilterMashAgents(QData& item, void*);

    // ---- Best-fit salts (QVRecipeWaterFit.cpp) ------------------------------------------------
    // Gypsum, table salt, Epsom salt, calcium chloride, baking soda, chalk, magnesium chloride,
    // pickling lime: the agent kind of a salt is its index + 1.
    static constexpr int WATER_SALT_COUNT = 8;
    // Grams per US gallon of each salt that bring the source water closest to the target.
    static void CalcWaterMatch(QData& recipe, double* salts);
    static void BestWaterAdditions(QData& recipe, wxString& text);   // 9733, 11058
    static void BestSpargeAdditions(QData& recipe, wxString& text);  // 9963
    static void CalcBestWaterAdditions(QData& recipe, wxString& text, bool mash);
    static void BestFitWaterProfile(QData& recipe, wxString& text);  // 9734
    // Writes the best additions into the ingredient list as water agents.
    static void UpdateWaterSalts(QData& recipe);
    // Sets the grams of the first agent of `kind` for the mash (or sparge) water, deletes it
    // below 0.01 g, or adds one named by the text `nameId`.
    static void SetWaterAddition(QData& recipe, int kind, double grams, int nameId, bool mash);
    // Moves the salts of the sparge into the kettle, or back; acids stay where they are.
    static void UpdateSpargeSalts(QData* recipe, bool toKettle);

    // ---- Mash pH and acid additions (QVRecipeMashPH.cpp) --------------------------------------
    static double GetEstGristPH(QData& recipe);   // 9367, 7.0 without mashed grain
    static double GetEstMashPH(QData& recipe);    // 9369, after the residual alkalinity
    static double AdjustedMashPH(QData& recipe);  // 9717, after the mash acids and acid malt
    // The change of residual alkalinity (mEq per litre of mash water, 0 or below) that the mash
    // acids and the acid malt bring; 0 while the mash holds no water.
    static double MiscAcidRA(QData& recipe);
    // Millilitres of acid (grams of acid malt) that bring the mash from the mash pH 7275 (the
    // estimate 9369 when `estimated`) to the target, or millilitres for the sparge water.
    static double PHAcidAmount(QData& recipe, bool sparge, bool estimated);
    // " 3.2 ml (0.2 tbsp)", or the weight of acid malt, or " - " without an acid.
    static void AcidAmountString(QData& recipe, double amount, wxString& text);
    static void PHAcidAmountBoth(QData& recipe, wxString& text, bool sparge);
    static void PHAcidAmount(QData& recipe, wxString& text);        // 9381
    static void PHSpargeAcidAmount(QData& recipe, wxString& text);  // 9382
    // The first acid item of the mash (or of the sparge) in the ingredient list; false for none.
    static bool FindAcidItem(QData& recipe, bool sparge, QData& item);
    // The first acid item of the mash (or of the sparge): its amount and name, " - " for none.
    static void PHAcidIngText(QData& recipe, wxString& text, bool sparge);
    static void PHMashAcidText(QData& recipe, wxString& text);    // 9441
    static void PHSpargeAcidText(QData& recipe, wxString& text);  // 9440
    // Grams of acid malt that bring the adjusted mash pH to the target, worked out on a copy of
    // the recipe without acids in at most 8 passes; `passes` (when given) says how many ran.
    static double PhAcidMaltAmt(QData& recipe, int* passes = nullptr);
    // The acid items of `ingredients`, the recipe's list: every one deleted; one appended.
    static void RemoveAcids(QData& recipe, QData& ingredients);
    static void AddAcidMalt(QData& recipe, QData& ingredients, double ounces);
    static void AddAcid(QData& recipe, QData& ingredients, wxString& name, double millilitres,
                        bool mash);

    // ---- Yeast pitching and starters (QVRecipePitch.cpp) ---------------------------------------
    // Cells in billions, rates in million cells per ml (per degree Plato for pitch rates), dry
    // rates in g per hl, starter volumes in fl oz. Only primary yeasts count.
    static double RecommendedLiquidPitch(QData& recipe);  // 10962, by beer and recipe type
    static void GetPitchMinMax(QData& recipe, double& min, double& max);
    static double MinPitchRate(QData& recipe);                 // 10444
    static double MaxPitchRate(QData& recipe);                 // 10445
    static void PitchRange(QData& recipe, wxString& text);     // 10446 "min-max"
    static double DryMinPitchRate(QData& recipe);              // 10473
    static double DryMaxPitchRate(QData& recipe);              // 10474
    static void DryPitchRange(QData& recipe, wxString& text);  // 10472
    // The first primary yeast's form, packages flag, dry rate and cell density (9551, 10466,
    // 10467, 10468), or 0, 1, 75 and 1 without one.
    static int YeastForm(QData& recipe);
    static int YeastUsePkgs(QData& recipe);
    static double YeastDryPitchRate(QData& recipe);
    static double YeastCellsMl(QData& recipe);
    static double YeastCellsNeeded(QData& recipe);      // 8151
    static double EstCellsML(QData& recipe);            // 10451, per ml of batch
    static double YeastCellsNoStarter(QData& recipe);   // 8152, viable or total cells
    static double YeastAge(QData& recipe);              // 10460, mean age in months
    static double YeastInocRate(QData& recipe);         // 8163
    static double YeastSecInocRate(QData& recipe);      // 9983
    static double YeastCellsStarter(QData& recipe);     // 8153
    static double YeastCellsSecStarter(QData& recipe);  // 9982
    static double RecStarterSize(QData& recipe);        // 8160, one stage
    // The recommended two-stage starter: returns the first stage and writes the second.
    static double YeastRec2Stage(QData& recipe, double& stage2);
    static double YeastRecStage1(QData& recipe);         // 9985
    static double YeastRecStage2(QData& recipe);         // 9986
    static double RecipeStartDMEFunc(QData& recipe);     // 9188, oz
    static double RecipeSecStartDMEFunc(QData& recipe);  // 9980, oz
    static double YeastAvgPackSize(QData& recipe);       // cells per pack
    static double YeastPacksNoStarter(QData& recipe);    // 8156
    static double YeastPacksStarter(QData& recipe);      // 8157
    static double YeastPackCount(QData& recipe);
    static double YeastPackViability(QData& recipe);              // percent
    static double YeastDryGrams(QData& recipe);                   // 9435, grams
    static double YeastPacksDry(QData& recipe);                   // 8158
    static double YeastDry5(QData& recipe);                       // 9555
    static double YeastTotGrams(QData& recipe);                   // grams of the dry yeasts listed
    static double YeastDryHydrate(QData& recipe);                 // 8159, fl oz of water
    static double YeastGoferm(QData& recipe);                     // 9554, grams
    static void YeastStarterText(QData& recipe, wxString& text);  // 8161
    // After a yeast was added: presets the pitch rate when the beer type changed from
    // `previousBeerType`.
    static void UpdateYeastPitch(QData& recipe, int previousBeerType);

    // ---- Carbonation (QVRecipeCarbonation.cpp) ------------------------------------------------
    // The keg pressure or the priming sugar that carbonates `volume` fl oz, in the units the
    // pressure and small-weight options hold; empty without a carbonation profile.
    static void CarbAmountTextVol(QData& recipe, wxString& text, double volume);
    static void CarbAmountText(QData& recipe, wxString& text);          // 7303, planned volume
    static void CarbAmountMeasuredText(QData& recipe, wxString& text);  // 9157, measured volume
    static void CarbUsedString(QData& recipe, wxString& text);          // 7340
    static void CarbActualString(QData& recipe, wxString& text);        // 9156
    static void CarbForcedString(QData& recipe, wxString& text);        // 7339 "TRUE"/"FALSE"
    static double CarbEquivFunc(QData& recipe);                         // 7337, 100 / rate
    static double CarbKegFactor(QData& recipe);                         // 7338

    // ---- Fermentation stages and dates (QVRecipeFerment.cpp) ---------------------------------
    static wxDateTime RecipeSecondaryDateFunc(QData& recipe);        // 7358
    static wxDateTime RecipeTertiaryDateFunc(QData& recipe);         // 7359
    static wxDateTime RecipeBulkAgeDateFunc(QData& recipe);          // 10002
    static wxDateTime RecipeBottleDateFunc(QData& recipe);           // 7360
    static wxDateTime RecipeEndDateFunc(QData& recipe);              // 7361
    static void PrimaryStepString(QData& recipe, wxString& text);    // 8440
    static void SecondaryStepString(QData& recipe, wxString& text);  // 8441
    static void TertiaryStepString(QData& recipe, wxString& text);   // 8442
    static void BulkAgeStepString(QData& recipe, wxString& text);    // 10007
    static int BatchAgeDays(QData& recipe);                          // 9485, 0 before brewing
    // A fermentation-log reading of an older version: clears its old-format mark and pH, and the
    // value its kind says it did not hold. Nothing for a reading already converted.
    static void ConvertLegacyAgeType(QData& row);

    // ---- Mead and wine additions (QVRecipeMead.cpp) ------------------------------------------
    // Grams of Fermaid O or K for the batch (0 for the kind not chosen) and per addition; the
    // nitrogen one addition brings (ppm) and as its inorganic equivalent.
    static double MeadTotFermO(QData& recipe);                 // 9635
    static double MeadTotFermK(QData& recipe);                 // 9636
    static double MeadFermO(QData& recipe);                    // 9637
    static double MeadFermK(QData& recipe);                    // 9638
    static double MeadYANAdded(QData& recipe);                 // 10759
    static double MeadYANEquivalent(QData& recipe);            // 10760
    static void MeadNutrients(QData& recipe, wxString& text);  // 9639
    static double MeadPctHoney(QData& recipe);            // 9647, percent of the fermenting points
    static double WineSulfiteRecommended(QData& recipe);  // 9662, free SO2 ppm for the pH
    static double WineSulfiteNeeded(QData& recipe);       // 9665, grams, 0 at or above target
    // What 9665 shows when the wine holds its target already: "none needed".
    static bool SulfiteShownText(QData& recipe, wxString& text);
    static double WineSorbateNeeded(QData& recipe);  // 9666, grams
    // The gravity once `fraction` of the sugar between OG and FG has fermented.
    static double SugarBreak(QData& recipe, double fraction);
    static double OneThirdSugarBreak(QData& recipe);  // 9789
    static double TwoThirdSugarBreak(QData& recipe);  // 9790
    static double HalfSugarBreak(QData& recipe);      // 9791
    // Adds `grams` of Fermaid O (kind 0) or K (any other) at `day` to the ingredient list, a
    // copy of the misc table's item of that name or a new item, and lists it in `undo` (which
    // may be null). Nothing for 0 g.
    static void AddMeadNutrient(QData& recipe, double grams, double day, int kind,
                                QVRecipeUndo* undo);

    // ---- Display fields (QVRecipeDisplay.cpp) -------------------------------------------------
    static int PrintScaleInt(QData& recipe);                   // 9460, the report scale option
    static void ClubFunc(QData& recipe, wxString& text);       // 7952, the brewer's club
    static void AddressFunc(QData& recipe, wxString& text);    // 7951
    static void PhoneFunc(QData& recipe, wxString& text);      // 7954
    static void EmailFunc(QData& recipe, wxString& text);      // 7953
    static void TipFunc(QData& recipe, wxString& text);        // 8543, name, type, taste notes
    static void GlassFileFunc(QData& recipe, wxString& text);  // 9011, the glass picture
    // The report flags ("has_mash" ...), which the templates' "$if_" tests to leave out what a
    // recipe does not have; declared after the name aliases.
    static void DeclareReportFlags(QSchema& recipe);
    static int HasMashFunc(QData& recipe);  // partial mash and all grain
    static int HasIngredientsFunc(QData& recipe);
    static int HasWhirlpoolFunc(QData& recipe);   // a whirlpool of a minute or more
    static int HasTertiaryFunc(QData& recipe);    // three or four fermentation stages
    static int HasBulkAgeFunc(QData& recipe);     // four stages
    static int HasMashAcidFunc(QData& recipe);    // an acid item for the mash
    static int HasSpargeAcidFunc(QData& recipe);  // an acid item for the sparge
    static int IsMeadFunc(QData& recipe);
    static int HasSweetnessFunc(QData& recipe);  // cider, mead and wine
    static int HasStyleFunc(QData& recipe);      // a style other than the blank default
    static int HasCarbLevelFunc(QData& recipe);  // cider and mead
    // The figures of the boil's end that reports name ("post_boil_og" and its volume with the
    // unit label); declared last, after the report flags.
    static void DeclareReportFigures(QSchema& recipe);
    // The picture files of the glasses, which the document finds; while unset the glass field
    // is empty.
    static QVHook<bool(double srm, wxString& reference)> BeerGlassFileHook;
    static QVHook<bool(int swatch, wxString& reference)> WineGlassFileHook;

    // ---- Report tables by kind and by brew phase (QVRecipeDisplayTables.cpp) -----------------
    // The writers of the report tags "hops" ... "color_swatch" and "mash_ingredients" ...
    // "first_wort_hops": tables through the document's table export, profiles in their own
    // form, the colour as a coloured cell in HTML.
    static void SpecialTableFunc(QStream& stream, QData& recipe, int fieldId);
    static void SpecialIngredientFunc(QStream& stream, QData& recipe, int fieldId);
    // A new table of the recipe's ingredients of record type `recordType` (id and item type
    // `itemType`), or of one brew phase (`selector`, the field of the phase's tag). The tables do
    // not own their items: the caller frees the table, the items stay in the ingredient list.
    static int FilterIngredients(QData& recipe, int recordType, int itemType);
    static int GetSelectedIngredients(QData& recipe, int selector);
    // The sort keys of those tables: list position, type, heavier first; bottling by type, name.
    static const wxArrayInt& IngSort();
    static const wxArrayInt& BottleSort();
    // Writes a record or table in its XML form (the document's export, which Files/ provides);
    // while unset the profiles are left out of XML streams.
    static QVHook<bool(QDocument& document, QData& record, QStream& stream, bool prolog)>
        SaveXMLHook;

    // ---- Brew-day steps (QVRecipeBrewSteps.cpp) ----------------------------------------------
    // 8818, 8827, 10776: the mash (or steeping), boil and whirlpool steps as HTML, the step the
    // brew stopwatch 8806 has reached in bold, those done in grey, the next one highlighted.
    static void MashStepsHtml(QData& recipe, wxString& text);
    static void SteepStepsHtml(QData& recipe, wxString& text);
    static void BoilStepsHTML(QData& recipe, wxString& text);
    static void WhirlpoolStepsHTML(QData& recipe, wxString& text);
    // A step's state: 1 in progress, 2 finished, 3 next, 0 later.
    static int StepFmt(int step, int current);
    static void AddHtmlStep(wxString& text, wxString& step, int state);
    static void AddHtmlIngredient(QData& item, wxString& text);
    // The whirlpool in whole minutes: the equipment's post-boil time or the longest whirlpool
    // addition.
    static int TotWhirlpoolTime(QData& recipe);
    // The stopwatch's alarms of a page (0 mash, 1 boil, 2 whirlpool) in seconds from its start.
    static void GetTimerTimes(QData& recipe, wxArrayInt& times, int page);

    // ---- BeerXML (QVRecipeImport.cpp) --------------------------------------------------------
    // Every type a recipe holds, each after the types it holds, in the order the document
    // declares them; a type `db` has already is left as it is.
    static void InitContainedTypes(QDb& db);
    // InitContainedTypes, then the recipe: a database of recipes alone (the default recipe, also
    // the one written at build time).
    static void InitRecipeWithItsTypes(QDb& db);
    // The import function and hook of the record type, and the list elements of a BeerXML
    // recipe, which all go into the ingredient list.
    static void DeclareImport(QSchema& recipe);
    // The recipe-level tags of a BeerXML RECIPE, converted to native units; false for any other.
    static bool RecipeImportXMLFunc(QData& recipe, wxString& tag, wxString& value);
    // Once per recipe read from a file or the cloud: default uses of the fermentables for the
    // recipe's type, the mash's grain weight (the file's infusions are for the recipe's own grain,
    // so the first recalculation must not rescale them), and the water-agent choice; markers
    // 9516 and 9709 keep a second run away. Then the recipe is recalculated, every time: its
    // report and brew sheet read the shares and places of its ingredients as stored.
    static void RecipeImportHook(QData& recipe);
    // A gravity as other programs write it: "1.049", "1.049 sg", or in points, "53" or "1053.0"
    // for 1.053.
    static double ImportedGravity(const wxString& value);
};

// The final gravity at which `og` gives `tolerance` per cent alcohol, found by halving between
// `fg` and 1.18 until within 0.04 %: a yeast stops where its alcohol tolerance is reached.
double FGFromTolerance(double og, double fg, double tolerance);

// Minutes as the brew-day steps show them: "45 min", "1:00 hour", "1:30 hours".
wxString FormatTimeMin(int minutes);

// The boil segments of a `boilTime`-minute boil: the wort starts with `boilPoints` (points x
// gallons), each late addition adds its points from its minute mark on (a mark above the boil
// time counts from the start; marks less than 0.1 minute apart share a segment), whirlpool
// fermentables join the last entry. A gravity is 1 + points x `gravityPerPoint` / 1000.
BoilSegments SplitBoil(double boilTime, double gravityPerPoint, double boilPoints,
                       std::vector<LateAddition> late, double whirlpoolPoints);

struct HopAddition;
// The total utilisation of a hop addition (a fraction) over the boil segments by `model` (0 to
// 2), boiling at `boilTempF`; with `postBoilMinutes` above 0 the utilisation gained while the wort
// stands after flame-out is added for boil, mash and first-wort hops. The parts of the segments
// combine as successive fractions of what is left.
double HopTotalUtil(const HopAddition& hop, const BoilSegments& segments, int model,
                    double boilTempF, double postBoilMinutes);
