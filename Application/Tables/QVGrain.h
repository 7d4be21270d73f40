// The fermentables table (record type "Grain"): grains, extracts, sugars, adjuncts, fruits,
// juices and honeys, in the brewer's table and as additions of recipes. Its declaration, the
// gravity points the recipe sums, default uses, phases, units of juices (kept by volume), costs,
// the BeerXML mapping, its forms and its card.
#pragma once

class QDb;
class QSchema;
class QData;
class VSizer;
class wxString;
class wxWindow;

class QVGrain
{
public:
    // Type codes (field 6875) and use codes (field 9506).
    enum Type
    {
        GRAIN = 0,
        EXTRACT = 1,
        SUGAR = 2,
        ADJUNCT = 3,
        DRY_EXTRACT = 4,
        FRUIT = 5,
        JUICE = 6,
        HONEY = 7
    };
    // The weight in ounces of one fluid ounce of water: a juice's price is per volume.
    static constexpr double OZ_PER_FL_OZ = 1.043175556;
    enum Use
    {
        USE_MASH = 0,
        USE_STEEP = 1,
        USE_BOIL = 2,
        USE_WHIRLPOOL = 3,
        USE_PRIMARY = 4,
        USE_SECONDARY = 5,
        USE_LATER = 6,
        USE_BOTTLING = 7,
        USE_SPARGE = 8
    };

    // Declares record type 7406 on the database (nothing when it has it already) and fills the
    // module's forms.
    static void InitGrainSchema(QDb& db);

    // Gravity points times gallons the item gives the wort; `efficiency` is the recipe's mash
    // efficiency in per cent (items neither mashed nor sparged use the steeping option instead).
    static double GetOGPoints(QData& grain, double efficiency);
    // The points left after fermentation; `attenuation` in per cent.
    static double GetFGPoints(QData& grain, double efficiency, double attenuation);
    // The use an item gets in a recipe of that type (0 extract ... 6 seltzer); marks it set.
    static void SetDefaultUse(QData& grain, int recipeType);
    static int IsAcidMalt(QData& grain);  // 1 or 0

    // Computed fields and unit callbacks.
    static int PhaseFunc(QData& grain);
    static void GrainLongNameFunc(QData& grain, wxString& text);
    static void TipFunc(QData& grain, wxString& text);
    static int GrainIconFunc(QData& grain);
    static double GrainCostFunc(QData& grain);
    static double GrainVolFunc(QData& grain);  // fl oz
    static int GrainUnitsFunc(QData& grain);
    static int GrainAmountUnitsFunc(QData& grain, int fieldId);
    static double GrainConvertAmount(QData& grain, int fieldId, double value, int fromUnit,
                                     int toUnit);

    // BeerXML: the import function (the tag is lower-cased in place; false leaves the element to
    // the reader) and the hook run after every record read from a file, the cloud or a table.
    // BeerXML's amount is a weight: a juice is written and read as its volume's weight through
    // the gravity of its yield, whatever the order of the amount, the type and the yield.
    static bool GrainImportXMLFunc(QData& grain, wxString& tag, wxString& value);
    static void GrainImportHook(QData& grain);
    static wxString HtmlView(QData* grain, int);

    // Forms (QVGrainForms.cpp).
    static VSizer* GrainSizerFunc(wxWindow* parent, QData* grain, int);
    static VSizer* GrainEditSizerFunc(wxWindow* parent, QData* grain, int);
    static VSizer* GrainChooserSizerFunc(wxWindow* parent, QData* grain, int);
    static VSizer* BaseGrainSizerFunc(wxWindow* parent, QData* grain, int);
    static VSizer* InventoryAddGrainSizer(wxWindow* parent, QData* grain, int);
    static void RefreshGrainDialog(wxWindow* panel, QData* grain, int changedFieldId);
    static void RefreshGrainChooser(wxWindow* panel, QData* grain, int changedFieldId);
    static void RefreshBaseGrainChooser(wxWindow* panel, QData* grain, int changedFieldId);
    static void RefreshInventoryGrain(wxWindow* panel, QData* grain, int changedFieldId);
    static bool EditGrainDetails(int command, wxWindow& panel, QData& grain);

private:
    static bool IsJuiceOrSweet(int type);  // fruit, juice or honey
    static bool IsLateSugar(int type);     // extract, sugar or dry extract
    static double JuiceSG(QData& grain);   // the yield read as Plato, as SG (0.01 at least)
    // The amount's unit rules, for the amount and its aliases (an alias takes none of them).
    static void SetAmountConversion(QSchema& schema, int fieldId);
    static double AmountInKg(QData& grain);  // a juice's volume as its weight
    static void SetAmountInKg(QData& grain, double kg);
    static void DeclareForms(QSchema& schema);
};
