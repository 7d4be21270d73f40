// The miscellaneous ingredients table (record type "Misc"): spices, finings, herbs, flavourings,
// other additions and water agents, in the brewer's table and as additions of recipes. Amounts
// are kept in a unit the item chooses and given for a batch size; water agents (salts and acids
// known by name) add ions to the water.
#pragma once

class QDb;
class QSchema;
class QData;
class VSizer;
class wxString;
class wxWindow;

class QVMisc
{
public:
    // Type codes (field 6978), use codes (6985) and amount units (6981).
    enum Type
    {
        SPICE = 0,
        FINING = 1,
        HERB = 2,
        FLAVOR = 3,
        OTHER = 4,
        WATER_AGENT = 5
    };
    enum Use
    {
        USE_BOIL = 0,
        USE_MASH = 1,
        USE_PRIMARY = 2,
        USE_SECONDARY = 3,
        USE_BOTTLING = 4,
        USE_SPARGE = 5,
        USE_WHIRLPOOL = 6
    };
    enum AmountUnit
    {
        UNIT_MG = 0,
        UNIT_G = 1,
        UNIT_OZ = 2,
        UNIT_LB = 3,
        UNIT_KG = 4,
        UNIT_ML = 5,
        UNIT_TSP = 6,
        UNIT_TBSP = 7,
        UNIT_CUP = 8,
        UNIT_PT = 9,
        UNIT_QT = 10,
        UNIT_L = 11,
        UNIT_GAL = 12,
        UNIT_ITEMS = 13
    };
    // The water agents (field 9671); 0 for an item that is none.
    enum AgentKind
    {
        GYPSUM = 1,
        TABLE_SALT = 2,
        EPSOM_SALT = 3,
        CALCIUM_CHLORIDE = 4,
        BAKING_SODA = 5,
        CHALK = 6,
        MAGNESIUM_CHLORIDE = 7,
        PICKLING_LIME = 8,
        LACTIC_ACID = 10,
        PHOSPHORIC_ACID = 11
    };

    // Declares record type 7421 on the database (nothing when it has it already) and fills the
    // module's forms.
    static void InitMiscSchema(QDb& db);

    static int WaterAgentType(QData& item);
    static double ToGrams(QData& item);
    static double ToFluidOz(QData& item);  // oz and items come back as they are
    // The ppm that the agent adds to the batch volume (field 7254).
    static double CalciumFunc(QData& item);
    static double MagnesiumFunc(QData& item);
    static double SodiumFunc(QData& item);
    static double SulfateFunc(QData& item);
    static double ChlorideFunc(QData& item);
    static double BicarbFunc(QData& item);

    // Conversion texts of BeerXML and reports: true writes the text from the record, false
    // stores the text into it.
    static void MiscAmtConverter(QData& item, wxString& text, bool toText);
    static void MiscTimeConverter(QData& item, wxString& text, bool toText);

    static int AmtIsWeightFunc(QData& item);
    static int PhaseFunc(QData& item);
    static void MiscLongNameFunc(QData& item, wxString& text);
    static void TipFunc(QData& item, wxString& text);
    static double MiscCostFunc(QData& item);
    static double InventoryCostFunc(QData& item);
    static bool MiscImportXMLFunc(QData& item, wxString& tag, wxString& value);
    static void MiscImportHook(QData& item);
    static wxString HtmlView(QData* item, int);

    // Forms (QVMiscForms.cpp).
    static VSizer* MiscSizerFunc(wxWindow* parent, QData* item, int);
    static VSizer* MiscEditSizerFunc(wxWindow* parent, QData* item, int);
    static VSizer* MiscChooserSizerFunc(wxWindow* parent, QData* item, int);
    static VSizer* InventoryAddMiscSizer(wxWindow* parent, QData* item, int);
    static void RefreshMiscDialog(wxWindow* panel, QData* item, int changedFieldId);
    static void RefreshMiscChooser(wxWindow* panel, QData* item, int changedFieldId);
    static void RefreshInventoryMisc(wxWindow* panel, QData* item, int changedFieldId);
    static bool EditMiscDetails(int command, wxWindow& panel, QData& item);

private:
    static int UnitOf(QData& item);  // the unit id of the amount's unit code; 0 for items
    static bool IsAcid(QData& item);
    static double IonPpm(QData& item, int ion);
    static void DeclareFields(QSchema& schema);
    static void DeclareForms(QSchema& schema);
};
