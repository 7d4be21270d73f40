// The water table (record type "Water"): the brewer's water profiles with their ions, pH and the
// salts already in them, also the waters of recipes and the target profiles of the water tools.
// Its declaration, the values a brewer reads off a water (alkalinity, hardness, residual
// alkalinity, sulfate-to-chloride balance, the beer colours it suits), costs, forms and card.
#pragma once

class QDb;
class QSchema;
class QData;
class VSizer;
class wxString;
class wxWindow;

class QVWater
{
public:
    // Declares record type 7423 on the database (nothing when it has it already) and fills the
    // module's forms.
    static void InitWaterSchema(QDb& db);

    // The values of any water from its ions in ppm: alkalinity as calcium carbonate, hardness,
    // and the sulfate-to-chloride ratio. The water tools compute with them too.
    static double Alkalinity(double bicarbonate);
    static double Hardness(double calcium, double magnesium);
    // A water without chloride has no ratio: 0 then, which its shown text and balance replace.
    static double SulfateRatio(double sulfate, double chloride);
    // The word a ratio shows instead of its number for a water without chloride: true when it
    // wrote one into `text`.
    static bool NoRatioText(double chloride, wxString& text);
    // The balance text of a water's sulfate and chloride; empty without chloride.
    static void BalanceText(double sulfate, double chloride, wxString& text);

    static double AlkalinityFunc(QData& water);  // ppm as calcium carbonate
    static double HardnessFunc(QData& water);
    static double ResidAlkFunc(QData& water);
    static double SulfateBalRatio(QData& water);
    static bool SulfateRatioShownText(QData& water, wxString& text);
    static void SulfateBalFunc(QData& water, wxString& text);
    static void ColorRange(QData& water, wxString& text);
    // The beer colours (low-high and the colour unit's label) that water of residual alkalinity
    // `ra` suits; the recipe's mash water uses it too.
    static wxString ColorRangeText(double ra);
    static double WaterCostFunc(QData& water);
    static double InventoryCostFunc(QData& water);
    static int HasWaterAdditions(QData& water);
    static int PhaseFunc(QData& water);
    static double ZeroDoubleFunc(QData& water);
    static void WaterIngTypeFunc(QData& water, wxString& text);
    static void TipFunc(QData& water, wxString& text);
    static wxString HtmlView(QData* water, int);
    // BeerXML: the tag is lower-cased in place; only the amount (litres) is handled here, the
    // other elements are left to the reader (false).
    static bool WaterImportXMLFunc(QData& water, wxString& tag, wxString& value);
    // The resource text of the balance of a sulfate-to-chloride ratio.
    static int BalanceTextId(double ratio);

    // Forms (QVWaterForms.cpp).
    static VSizer* WaterSizerFunc(wxWindow* parent, QData* water, int);
    static VSizer* WaterEditSizerFunc(wxWindow* parent, QData* water, int);
    static VSizer* WaterChooserSizerFunc(wxWindow* parent, QData* water, int);
    static VSizer* WaterChooserTgtSizerFunc(wxWindow* parent, QData* water, int);
    static VSizer* InventoryAddWaterSizer(wxWindow* parent, QData* water, int);
    static void RefreshWaterChooser(wxWindow* panel, QData* water, int changedFieldId);
    static void RefreshInventoryWater(wxWindow* panel, QData* water, int changedFieldId);
    static bool EditWaterDetails(int command, wxWindow& panel, QData& water);

private:
    static void DeclareFields(QSchema& schema);
    static void DeclareForms(QSchema& schema);
};
