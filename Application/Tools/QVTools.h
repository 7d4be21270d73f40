// The brewing tools: each calculator is a record type of its own whose one stored record keeps the
// brewer's last inputs and whose computed fields give the answers on every read. This module
// declares the record types in a fixed order with their dialog templates and choice lists, lays
// the tools out, refreshes them after a change, and computes their answers.
#pragma once

#include "QVHook.h"

class QData;
class QDb;
class QUndoOp;
class VDialogTemplate;
class VSizer;
class wxArrayString;
class wxString;
class wxWindow;

// The choice lists of the tools' list fields; the index of an entry is the stored value.
enum class QVToolList
{
    Infusion,       // first or later infusion
    Dilution,       // dilute with water or blend with a second wort
    BackAgents,     // the six sweeteners of back-sweetening
    MeadCalcs,      // Fermaid O or Fermaid K
    YeastFactors,   // low, medium or high nitrogen need
    GravityAdj,     // dry or liquid malt extract
    BrewTypes,      // extract, partial mash, all grain
    HopAge,         // how hops were kept
    Refractometer,  // wort gravity, final gravity or original gravity from readings
    AcidTypes,      // no acid, lactic, phosphoric, acid malt
    AcidModel,      // simple, or counting dissociation
    HopFormulas,    // Tinseth, Rager, Garetz
    StarterTypes,   // the kind of beer, which sets the pitch rate of the yeast starter
    StarterForms,   // liquid, dry, slurry or culture
    Count
};

// What the tools reach of the document above them, set by the module list.
struct QVToolLinks
{
    // Opens the options dialog of the document holding `record` on `page`.
    QVHook<void(QData& record, int page)> doOptions{L"QVTools::doOptions"};
    // Runs `step` through the undo stack of the document that holds `record`, which takes the
    // step over; false when the step failed or no document holds the record (the step is freed).
    QVHook<bool(QData& record, QUndoOp* step)> doUndoable{L"QVTools::doUndoable"};
};

class QVTools
{
public:
    static QVToolLinks& GetLinks();

    // Declares every tool's record type on `db`, with its dialog template, in the tools' fixed
    // order; a type `db` already holds is left as it is. Runs for every database the document
    // initialises, main or private.
    static void InitAllSchemas(QDb& db);

    // The dialog template of a tool (its id is the tool id), made on first use and kept for the
    // whole run; the tool's initialiser fills it.
    static VDialogTemplate& GetTemplate(int toolId);
    // A choice list, filled from its string resources on first use and kept for the whole run,
    // so that declaring the tools on several databases never doubles its entries.
    static const wxArrayString& GetChoiceList(QVToolList list);

    // A water-to-grain ratio in fluid ounces per ounce as the brewer reads it: litres per
    // kilogram ("l/kg") when mash water is shown in ml or L (option 7519 holding 15 or 16), else
    // quarts per pound ("qt/lb"). Returns the converted ratio, writes the label and sets
    // `precision` to the decimals of option 7535.
    static double ScaleWaterGrain(double ratio, wxString& label, int& precision);

    // ---- Unit converters (QVToolsConverters.cpp) ------------------------------------------------
    // One stored base value shown through aliases fixed to every unit of its kind.
    static void InitTemperatureSchema(QDb& db);
    static void InitSGSchema(QDb& db);
    static void InitPressureSchema(QDb& db);
    static void InitWeightSchema(QDb& db);
    static void InitVolumeSchema(QDb& db);
    static void InitColorSchema(QDb& db);
    static void InitCarbSchema(QDb& db);
    static void InitHopRateSchema(QDb& db);
    static VSizer* TemperatureSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* SGSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* PressureSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* WeightSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* VolumeSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* ColorSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* CarbSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* HopRateSizerFunc(wxWindow* parent, QData* record, int flags);

    // ---- Hydrometer, infusion, carbonation, weight to volume (QVToolsGravity.cpp) -------------
    static void InitHydrometerSchema(QDb& db);
    static void InitInfusionSchema(QDb& db);
    static void InitCarbonationSchema(QDb& db);
    static void InitWeightVolSchema(QDb& db);
    static VSizer* HydrometerSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* InfusionSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* CarbonationSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* WeightVolSizerFunc(wxWindow* parent, QData* record, int flags);
    // Re-lays the tool out when the infusion kind changed; the water already in the mash is
    // editable only for a later infusion.
    static void RefreshInfusionCalc(wxWindow* panel, QData* record, int changedFieldId);
    // Computed fields: each gives its value in its field's native unit (degrees F, fl oz, oz,
    // SG, psi, qt/lb) and 0 where the inputs give no finite answer.
    static double HydroAdjustFunc(QData& record);
    static double InfusionMashVolFunc(QData& record);
    static double InfusionTempFunc(QData& record);
    static double InfusionWaterGrainFunc(QData& record);
    static double CarbPressureFunc(QData& record);
    static double CarbKegCornFunc(QData& record);
    static double CarbDMEFunc(QData& record);
    static double CarbCornSugarFunc(QData& record);
    static double CarbTableSugarFunc(QData& record);
    // "none needed" for a sugar of beer that holds the level asked for already.
    static bool PrimingShownText(QData& record, wxString& text);
    static double WeightVolFunc(QData& record);

    // ---- Dilution, boil-off, gravity adjustment, water needed (QVToolsVolumes.cpp) ------------
    static void InitDilutionSchema(QDb& db);
    static void InitBoilOffSchema(QDb& db);
    static void InitGravityAdjSchema(QDb& db);
    static void InitWaterNeededSchema(QDb& db);
    static VSizer* DilutionSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* BoilOffSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* GravityAdjSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* WaterNeededSizerFunc(wxWindow* parent, QData* record, int flags);
    static void RefreshDilutionCalc(wxWindow* panel, QData* record, int changedFieldId);
    static void RefreshWaterNeeded(wxWindow* panel, QData* record, int changedFieldId);
    static double DilutionTotVolFunc(QData& record);
    static double DilutionFinalGravityFunc(QData& record);
    static double BoilOffVolRateFunc(QData& record);
    static double BoilOffFunc(QData& record);
    static double BoilCoolLossFunc(QData& record);
    static double BoilEndVolFunc(QData& record);
    static double BoilEndGravityFunc(QData& record);
    static double GravityAdjustFunc(QData& record);
    static double GravityAdjWaterVol(QData& record);
    static double WNGrainAbsorb(QData& record);
    static double WNSpargeWater(QData& record);
    static double WNBoilVol(QData& record);
    static double WNCoolLoss(QData& record);
    static double WNBottleVol(QData& record);
    static double WNTotalWaterVol(QData& record);
    static double WNBoilPct(QData& record);

    // ---- Wine sulfite, back-sweetening, mead nutrients (QVToolsWine.cpp) ----------------------
    static void InitWineTool(QDb& db);
    static void InitBacksweetenTool(QDb& db);
    static void InitMeadToolSchema(QDb& db);
    static VSizer* WineToolSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* BacksweetenSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* MeadToolSizerFunc(wxWindow* parent, QData* record, int flags);
    // A newly chosen sweetener brings its own sugar content and the rows that fit it.
    static void RefreshBacksweeten(wxWindow* panel, QData* record, int changedFieldId);
    static void RefreshMeadTool(wxWindow* panel, QData* record, int changedFieldId);
    static double WineSulfiteNeeded(QData& record);               // grams, 0 at or above the target
    static bool SulfiteShownText(QData& record, wxString& text);  // "none needed" then
    static double WineSorbateNeeded(QData& record);               // grams
    static double WineSulfiteRecommended(QData& record);          // ppm
    static double BackAgentVol(QData& record);
    static double BackAgentWeight(QData& record);
    static double MeadYeastGrams(QData& record);
    static double MeadGoferm(QData& record);  // grams
    static double MeadHydrate(QData& record);
    static double MeadTotFermO(QData& record);  // grams
    static double MeadTotFermK(QData& record);  // grams
    static double MeadFermK(QData& record);     // grams per addition
    static double MeadFermO(QData& record);     // grams per addition
    static double MeadYANAdded(QData& record);  // ppm
    static double MeadYANEquivalent(QData& record);
    static void MeadHydrate1(QData& record, wxString& out);
    static void MeadNutrients(QData& record, wxString& out);
    // The sugar content in degrees Brix that a sweetener brings when it is chosen.
    static double BackAgentBrix(int agent);

    // ---- Parti-gyle and hop ageing (QVToolsPartiGyle.cpp) -------------------------------------
    static void InitPartiSchema(QDb& db);
    static void InitHopAgeSchema(QDb& db);
    static VSizer* PartiSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* HopAgeSizerFunc(wxWindow* parent, QData* record, int flags);
    static double PartiFrac2(QData& record);
    static double PartiVol1(QData& record);
    static double PartiVol2(QData& record);
    static double PartiOG1(QData& record);
    static double PartiOG2(QData& record);
    static double HopAgeAlphaFunc(QData& record);
    // Command 8515 of the hop ageing tool's panel: the brewer picks a hop of the database's hop
    // tables (or its cloud hops) and the hop's name, alpha acid and storage index replace the
    // tool's in the panel's working copy; the other inputs stay. A cancelled choice, or a
    // database without a hop table, changes nothing. Always true (the command is handled).
    static bool AddHopToAgeTool(int command, wxWindow& panel, QData& record);

    // ---- Water profile (QVToolsWaterProfile.cpp) ----------------------------------------------
    // A base water, perhaps mixed with a second one, salted with eight salts and compared with a
    // target. Ions in the order Ca, Mg, Na, SO4, Cl, HCO3; salts in the solver's order.
    static void InitWaterProfileSchema(QDb& db);
    static VSizer* WaterProfileSizerFunc(wxWindow* parent, QData* record, int flags);
    // A chosen "no chalk" or "no lime" zeroes and disables its salt.
    static void WPRefreshFunc(wxWindow* panel, QData* record, int changedFieldId);
    // The ppm one salt adds to one ion, the ion totals and their differences from the target; a
    // field outside the function's block gives 0.
    static double WPGetMatrix(QData& record, int fieldId);
    static double WPGetTotals(QData& record, int fieldId);
    static double WPGetDiffs(QData& record, int fieldId);
    static double AlkalinityFunc(QData& record);  // ppm as calcium carbonate
    static double HardnessFunc(QData& record);
    static double ResidAlkFunc(QData& record);
    static double SulfateBalRatio(QData& record);
    static bool SulfateRatioShownText(QData& record, wxString& text);  // "no chloride" then
    static void SulfateBalFunc(QData& record, wxString& text);
    static void ColorRange(QData& record, wxString& text);
    // Commands: choose the base, second or target water from the water tables (7823, 7824,
    // 7825); every field back to its default; the salts that best reach the target; the salted
    // water saved as a new water, undoably. Always true (handled).
    static bool WPChooseBase(int command, wxWindow& panel, QData& record);
    static bool WPClear(int command, wxWindow& panel, QData& record);
    static bool WPCalcAdditions(int command, wxWindow& panel, QData& record);
    static bool WPSaveTotals(int command, wxWindow& panel, QData& record);

    // ---- Yeast starter (QVToolsYeastStarter.cpp) ----------------------------------------------
    // Cell counts in billions, pitch rates in million cells per ml and degree Plato, volumes in
    // fl oz; the growth and starter formulas are those of Formulas/QuillVane4.h.
    static void InitYeastStarter(QDb& db);
    static VSizer* YeastStarterSizerFunc(wxWindow* parent, QData* record, int flags);
    // Dates count only when the brewer says so; the form brings its monthly viability loss; the
    // type, form and two-stage flag re-lay the tool out; a rate moves its slider.
    static void RefreshYeastStarter(wxWindow* panel, QData* record, int changedFieldId);
    static double TotYeastCellsNeeded(QData& record);
    static double YeastCellsAvail(QData& record);
    static double YeastViability(QData& record);  // percent
    static double YeastAge(QData& record);        // months
    static double ViableCells(QData& record);
    static void GetPitchMinMax(QData& record, double& min, double& max);
    static double MinPitchRate(QData& record);
    static double MaxPitchRate(QData& record);
    static double EstCellsML(QData& record);  // million cells per ml of wort
    static void PitchRange(QData& record, wxString& text);
    static double DryMinPitchRate(QData& record);  // g per hectolitre
    static double DryMaxPitchRate(QData& record);
    static void DryPitchRange(QData& record, wxString& text);
    static double YeastDryGrams(QData& record);
    static double RecStarterSize(QData& record);
    static double YeastInocRate(QData& record);     // into the first starter
    static double YeastSecInocRate(QData& record);  // into the second starter
    static double YeastCellsStarter(QData& record);
    static double YeastCellsSecStarter(QData& record);
    static double RecipeStartDMEFunc(QData& record);     // oz
    static double RecipeSecStartDMEFunc(QData& record);  // oz
    // The recipe's two-stage starter (TwoStageYeastStarter) for the tool's viable cells: returns
    // the first volume and writes the second; both 0 when the viable cells are already enough.
    static double YeastRec2Stage(QData& record, double& stage2);
    static double YeastRecStage1(QData& record);
    static double YeastRecStage2(QData& record);

    // ---- Attenuation and refractometer (QVToolsAttenuation.cpp) -------------------------------
    static void InitAttenuationSchema(QDb& db);
    static void InitRefractometerSchema(QDb& db);
    static VSizer* AttenuationSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* RefractometerSizerFunc(wxWindow* parent, QData* record, int flags);
    // The calculation decides which inputs show and what the hydrometer gravity is called.
    static void RefreshRefractometerCalc(wxWindow* panel, QData* record, int changedFieldId);
    // Command 7978: the refractometer's calibration in the options. Always true.
    static bool OnCalibrateRefract(int command, wxWindow& panel, QData& record);
    // Alcohol in percent, calories in kcal per 12 oz, extracts in degrees Plato.
    static double AttenuationABV(QData& record);
    static double AttenuationABW(QData& record);
    static double AttenuationApparent(QData& record);
    static double AttenuationReal(QData& record);
    static double AttenuationTotCal(QData& record);
    static double AttenuationAlcCal(QData& record);
    static double CarbCalories(QData& record);
    static double CarbGrams(QData& record);
    static double OriginalExtract(QData& record);
    static double CalcRealExtract(QData& record);
    static double ApparentExtract(QData& record);
    // The gravity of the calculation chosen, as SG; the alcohol that follows, in percent.
    static double RefractometerGravityFunc(QData& record);
    static double RefractometerABV(QData& record);
    static double RefractometerABW(QData& record);
    // The word the alcohol shows instead of its number when the final gravity comes out above
    // the original: true when it wrote one.
    static bool RefractAlcoholShownText(QData& record, wxString& text);

    // ---- Mash adjustment, decoction, mash pH (QVToolsMash.cpp) --------------------------------
    static void InitMashAdjustSchema(QDb& db);
    static void InitMashPhSchema(QDb& db);
    static void InitDecoctionSchema(QDb& db);
    static VSizer* MashAdjustSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* DecoctionSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* MashPhSizerFunc(wxWindow* parent, QData* record, int flags);
    // A newly chosen acid brings its usual strength.
    static void RefreshMashPh(wxWindow* panel, QData* record, int changedFieldId);
    static double MashAdjustVolFunc(QData& record);         // fl oz
    static double MashAdjustWaterGrainFunc(QData& record);  // qt/lb
    static double DecoctionMashVolFunc(QData& record);      // fl oz
    static double DecoctionWaterGrainFunc(QData& record);   // qt/lb
    // Acid for the mash, or with `sparge` for the sparge water: ml of liquid acid, grams of acid
    // malt; 0 when no acid is needed or none can be worked out.
    static double PHAcidAmount(QData& record, bool sparge);
    static void PHAcidAmount(QData& record, wxString& text);
    static void PHSpargeAcidAmount(QData& record, wxString& text);
    static void PHAcidAmountBoth(QData& record, wxString& text, bool sparge);
    // An amount of the record's acid as the brewer reads it, with one blank in front.
    static void AcidAmountString(QData& record, double amount, wxString& text);

    // ---- Hop bitterness (QVToolsBitterness.cpp) -----------------------------------------------
    static void InitHBSchema(QDb& db);
    static VSizer* HopsSizerFunc(wxWindow* parent, QData* record, int flags);
    // The edit and delete buttons work only on a selected hop; a new gravity, volume or formula
    // shows every hop's new bitterness in the list.
    static void HopsRefresh(wxWindow* panel, QData* record, int changedFieldId);
    // The total IBU of the tool's hops; each hop's IBU and weight share are written as it goes.
    static double HopIBUFunc(QData& record);
    static double HopAAUFunc(QData& record);
    static bool AddHops(int command, wxWindow& panel, QData& record);
    static bool EditHops(int command, wxWindow& panel, QData& record);
    static bool DeleteHops(int command, wxWindow& panel, QData& record);
    // Refills the hop list keeping its selection and works the totals out again.
    static void UpdateHopsList(wxWindow* panel, QData& record);
};
