// The yeast table (record type "Yeast"): strains with their amount counted in packages, grams of
// dry yeast or millilitres of liquid yeast, their cells, age and viability, price and stock, also
// the yeasts of recipes. Its declaration, the units of the amount, the cell counts, costs, the
// BeerXML mapping with its hook, its forms, chooser and card.
#pragma once

class QDb;
class QSchema;
class QData;
class VSizer;
class wxString;
class wxWindow;

class QVYeast
{
public:
    // Form codes (field 7011) and type codes (7010).
    enum Form
    {
        LIQUID = 0,
        DRY = 1,
        SLANT = 2,
        CULTURE = 3
    };
    enum Type
    {
        ALE = 0,
        LAGER = 1,
        WINE = 2,
        CHAMPAGNE = 3,
        WHEAT = 4
    };

    // Declares record type 7426 on the database (nothing when it has it already) and fills the
    // module's forms.
    static void InitYeastSchema(QDb& db);

    // Units of the amount and the package size: packages, ounces of dry yeast, fluid ounces.
    static int YeastAmountUnitsFunc(QData& yeast, int fieldId);
    static int YeastUnitsFunc(QData& yeast);
    static double YeastConvertAmount(QData& yeast, int fieldId, double value, int fromUnit,
                                     int toUnit);

    // A yeast counted in packages holds its count twice: as the amount, which the brewer sees,
    // types and scales, and as the number of packages, from which reading the record back (the
    // import hook) takes the amount. This makes the number the amount; a yeast counted by weight
    // or volume is left as it is.
    static void KeepPackageCount(QData& yeast);

    static double YeastTotalCells(QData& yeast);  // billions
    static double ViableCellsFunc(QData& yeast);
    static double ViabilityPctFunc(QData& yeast);
    static double AgeDays(QData& yeast);
    static double AvgAttenuation(QData& yeast);
    static double YeastCostFunc(QData& yeast);
    static int PhaseFunc(QData& yeast);
    static double ZeroDoubleFunc(QData& yeast);
    static void YeastIngTypeFunc(QData& yeast, wxString& text);
    static void YeastLongNameFunc(QData& yeast, wxString& text);
    // "TRUE" for a dry yeast weighed rather than counted in packages, else "FALSE".
    static void YeastAmountIsWeightFunc(QData& yeast, wxString& text);
    static void TipFunc(QData& yeast, wxString& text);
    static wxString HtmlView(QData* yeast, int);

    // The viability in per cent after `days` of a yeast that started at `start` and loses
    // `rate` per cent a month: the start for no days, else never below 5.
    static double Viability(double start, double rate, double days);
    // The age rate a yeast gets when it has none: by its form and laboratory.
    static double DefaultAgeRate(QData& yeast);

    // BeerXML's amount, in kilograms or litres (which meet through water): a weighed dry yeast
    // by its weight, a yeast measured by volume by its volume, and packages, which BeerXML cannot
    // count, as the ounce's weight each package has always been written as.
    static double ExchangeAmountFunc(QData& yeast);
    // BeerXML: the tag is lower-cased in place; false leaves the element to the reader. The
    // amount, DISPLAY_AMOUNT (whose unit says how the yeast is counted) and the form may come in
    // any order.
    static bool YeastImportXMLFunc(QData& yeast, wxString& tag, wxString& value);
    static void YeastImportHook(QData& yeast);

    // Forms (QVYeastForms.cpp).
    static VSizer* YeastSizerFunc(wxWindow* parent, QData* yeast, int);
    static VSizer* YeastEditSizerFunc(wxWindow* parent, QData* yeast, int);
    static VSizer* YeastChooserSizerFunc(wxWindow* parent, QData* yeast, int);
    static VSizer* InventoryAddYeastSizer(wxWindow* parent, QData* yeast, int);
    static void RefreshYeastDialog(wxWindow* panel, QData* yeast, int changedFieldId);
    static void RefreshYeastChooser(wxWindow* panel, QData* yeast, int changedFieldId);
    static void RefreshInventoryYeast(wxWindow* panel, QData* yeast, int changedFieldId);
    static void FinalizeDialog(wxWindow* panel, QData* yeast);
    static bool EditYeastDetails(int command, wxWindow& panel, QData& yeast);
    // The per-form defaults a form change writes (amount, cells, age rate, package size).
    static void ApplyFormDefaults(QData& yeast);
    // Packages switched on (amount 1 of 1 package) or off (the packages as a weight or volume).
    static void SwitchPackages(QData& yeast, bool setPackageSize);
    // The density field that applies: cells per package, the dry pitch rate or cells per ml.
    static int DensityField(QData& yeast);

private:
    static void SetAmountUnits(QSchema& schema, int fieldId);
    static bool ExchangedAsWeight(QData& yeast);
    static double FromExchange(QData& yeast, double figure);
    static void SetCounting(QData& yeast, int fieldId, int value);
    static void ReadShownAmount(QData& yeast, const wxString& shown);
    static double ShownFigure(const wxString& shown, int& decimals, int& unit);
    static void DeclareFields(QSchema& schema);
    static void DeclareForms(QSchema& schema);
};
