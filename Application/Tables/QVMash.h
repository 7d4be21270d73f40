// The mash profiles (record type "Mash") and their steps ("MashStep"): declarations, step texts,
// the water-to-grain field, the recalculation of strike, infusion and decoction for normal and
// full-volume mashes, thickness, rescaling, the temperature profile graph, the mash and step
// forms with their step commands, the chooser, the BeerXML mapping and the card.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include <vector>

class QDb;
class QData;
class QSchema;
class QStream;
class VGraph;
class VSizer;
class wxString;
class wxWindow;

// The points of a mash profile's temperature over time: minutes, temperatures in the display
// unit, the colour from each point to the next, and the axis labels.
struct QVMashGraph
{
    std::vector<double> x;
    std::vector<double> y;
    std::vector<wxColour> colours;
    wxString xUnits;
    wxString yUnits;
};

class QVMash
{
public:
    // Step type codes (field 7124).
    enum StepType
    {
        INFUSION = 0,
        DECOCTION = 1,
        TEMPERATURE = 2
    };
    // A water-to-grain ratio of 1 fl oz per oz in litres per kilogram, as the recipe's mash
    // thickness has always been worked out.
    static constexpr double LITRES_PER_KG = 1.0431928076064294;
    // Window id of the temperature profile graph in the mash form.
    static constexpr int GRAPH_WINDOW = 8053;

    // Declare record types 7432 and 7434 on the database (nothing when it has them already),
    // the step type first: the mash's step table names it.
    static void InitMashStepSchema(QDb& db);
    static void InitMashSchema(QDb& db);

    // ---- Computed fields (QVMash.cpp) -------------------------------------------------------
    static double MashStepTotInfusionFunc(QData& step);  // infusion + mash-in addition, fl oz
    static double MashTotWaterFunc(QData& mash);  // total infusion of the steps that add water
    static int MashStepsFunc(QData& mash);
    static void MashStepDescriptionFunc(QData& step, wxString& text);
    static void MashStepError(QData& step, wxString& text);
    static void MashIngTypeFunc(QData& mash, wxString& text);
    static void TipFunc(QData& mash, wxString& text);
    // Water over grain after the step: to text in the brewer's ratio unit; from text, the
    // infusion that gives the typed ratio (kept only when it is more than 1 fl oz either way).
    static void MashStepWaterGrainFunc(QData& step, wxString& text, bool toText);
    static int MashStepIconFunc(QData& step);

    // ---- BeerXML, hooks, reports (QVMash.cpp) -----------------------------------------------
    // The tag is lower-cased in place; false leaves the element to the reader.
    static bool MashStepImportXMLFunc(QData& step, wxString& tag, wxString& value);
    static bool MashImportXMLFunc(QData& mash, wxString& tag, wxString& value);
    static void MashImportHook(QData& mash);
    static void MashExportHook(QData& mash);
    // "mash_steps" in a report: the step table through the document's table export.
    static void WriteStepTable(QStream& stream, QData& mash, int fieldId);
    static wxString HtmlView(QData* mash, int);

    // ---- Recalculation (QVMashCalc.cpp) ------------------------------------------------------
    // Field 7170: works out every step (copies, water before, strike or infusion temperature,
    // decoction amount) and returns 0. Nothing is kept between reads.
    static double RecalculateMash(QData& mash);
    // Brings the mash up to date (its steps' strike temperatures, infusions and times) through the
    // recalculation field, as every reader of the mash sees it.
    static void Recalculate(QData& mash);
    static void RecalculateBIAB(QData& mash);  // the full-volume variant
    // One step's strike temperature from its own copies (the step form); returns 0.
    static double UpdateInfusionTemp(QData& step);
    // Field 9372: water over grain at the step nearest option 7537, in litres per kilogram.
    static double GetMainMashThickness(QData& mash);
    static double MashVol(double water, double grainWeight);  // fl oz of water and grain
    static double MashTunVolFunc(QData& mash);
    // The profile for a new grain weight in ounces: positive infusions scale with it (not of a
    // full-volume mash); a weight of 0 or less, or a mash without grain, only takes the weight.
    static void ScaleFromGrainWeight(QData& mash, double grainWeight);
    // The temperature over time of the profile: from the grain temperature at 0, a ramp to each
    // rest that changes the temperature, each rest for its time, and a white end point.
    static void MashGraphPoints(QData& mash, QVMashGraph& graph);
    // Those points drawn into `graph` (nothing without one).
    static void FillMashGraph(QData& mash, VGraph* graph);
    static wxColour GetStepColor(QData& step);

    // ---- Forms and step commands (QVMashForms.cpp) -----------------------------------------
    static VSizer* MashStepSizerFunc(wxWindow* parent, QData* step, int);
    static VSizer* MashSizerFunc(wxWindow* parent, QData* mash, int);
    static VSizer* MashChooserFunc(wxWindow* parent, QData* mash, int);
    static void RefreshMashStepDialog(wxWindow* panel, QData* step, int changedFieldId);
    static void RefreshMashDialog(wxWindow* panel, QData* mash, int changedFieldId);
    static void RefreshMashChooser(wxWindow* panel, QData* mash, int changedFieldId);
    // The step commands of the mash form (command id, panel, record of the form).
    static bool AddMashStep(int command, wxWindow& panel, QData& mash);
    static bool DeleteMashStep(int command, wxWindow& panel, QData& mash);
    static bool EditMashStep(int command, wxWindow& panel, QData& mash);
    static bool MashStepUpDown(int command, wxWindow& panel, QData& mash);
    static bool ChooserCreateMash(int command, wxWindow& panel, QData& mash);
    static bool ChooserPlugin(int command, wxWindow& panel, QData& mash);
    // The values of the mash a step keeps: grain weight, tun and grain temperatures, tun
    // specific heat, volume and (when the mash adjusts for it) weight. The recipe editor's own
    // step command presets its new steps with them too.
    static void CopyMashValues(QData& mash, QData& step);

private:
    static void DeclareStepFields(QSchema& schema);
    static void DeclareMashFields(QSchema& schema);
    static void DeclareMashForms(QSchema& schema);
    static double TunWeight(QData& mash);  // 0 unless the mash adjusts for the tun
};
