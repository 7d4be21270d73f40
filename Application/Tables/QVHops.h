// The hops table (record type "Hops"): hop varieties in the brewer's table and hop additions of
// recipes. Its declaration, the timing and phase of an addition, extracts kept by volume, costs,
// the per-hop bitterness formulas over a record, the BeerXML mapping, its forms and its card.
#pragma once

class QDb;
class QSchema;
class QData;
struct HopAddition;
class VSizer;
class wxString;
class wxWindow;

class QVHops
{
public:
    // Form codes (field 6862) and use codes (field 6871).
    enum Form
    {
        PELLET = 0,
        PLUG = 1,
        LEAF = 2,
        CO2_EXTRACT = 3,
        ISO_EXTRACT = 4
    };
    enum Use
    {
        USE_BOIL = 0,
        USE_DRY = 1,
        USE_MASH = 2,
        USE_FIRST_WORT = 3,
        USE_WHIRLPOOL = 4
    };

    // Declares record type 7403 on the database (nothing when it has it already) and fills the
    // module's forms.
    static void InitHopsSchema(QDb& db);

    // Computed fields and unit callbacks.
    static double HopTimeFunc(QData& hop);  // minutes: dry-hop days in minutes, else the boil
    // The time HopTimeFunc gives, with its unit, as the brewer reads it: a dry hop's days.
    static void HopDisplayTimeFunc(QData& hop, wxString& text);
    static int PhaseFunc(QData& hop);
    static void HopAlphaNote(QData& hop, wxString& text);
    static void HopLongNameFunc(QData& hop, wxString& text);
    static void HopIngTypeFunc(QData& hop, wxString& text);
    static void HopTipFunc(QData& hop, wxString& text);
    static double HopCostFunc(QData& hop);
    static double InventoryCostFunc(QData& hop);
    static int HopNativeUnitsFunc(QData& hop, int fieldId);
    static int HopUnitsFunc(QData& hop);

    // BeerXML: the tag is lower-cased in place; false leaves the element to the reader.
    static bool HopImportXMLFunc(QData& hop, wxString& tag, wxString& value);
    // The per-hop formulas over a hop record: its form, use, alpha, amount, time and whirlpool
    // temperature read into the number forms of Formulas/QuillVane4.h (HopAddition). A record of
    // another type reads as no hop: `out` is left empty, the functions give 0 and log an
    // assertion.
    static bool HopAdditionFromRecord(QData& hop, HopAddition& out);
    static double HopAdjustments(QData& hop, double percent, bool skipUse);
    static double CalcIBU(QData& hop, double gravity, double volume, double percent, bool skipUse,
                          int model);
    static double CalcAAU(QData& hop);
    static wxString HtmlView(QData* hop, int);

    // Forms (QVHopsForms.cpp).
    static VSizer* HopsSizerFunc(wxWindow* parent, QData* hop, int);
    static VSizer* HopsEditSizerFunc(wxWindow* parent, QData* hop, int);
    static VSizer* RecipeAddHopsSizerFunc(wxWindow* parent, QData* hop, int);
    static VSizer* HopEmptySizerFunc(wxWindow* parent, QData* hop, int);
    static VSizer* InventoryAddHopsSizer(wxWindow* parent, QData* hop, int);
    static void RefreshHopDialog(wxWindow* panel, QData* hop, int changedFieldId);
    static void RefreshRecipeAddHops(wxWindow* panel, QData* hop, int changedFieldId);
    static void RefreshInventoryAddHops(wxWindow* panel, QData* hop, int changedFieldId);
    static bool EditHopDetails(int command, wxWindow& panel, QData& hop);

private:
    static bool IsExtract(int form);  // CO2 or iso extract, kept by volume
    static void DeclareFields(QSchema& schema);
    static void DeclareForms(QSchema& schema);
};
