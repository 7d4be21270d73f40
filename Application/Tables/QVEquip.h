// The equipment table (record type "Equipment"): a brewer's brewhouse as a profile of mash tun,
// kettle, boil, losses, batch size, efficiency and hop utilisation, and the kind of recipe it
// serves. Its declaration, the volume calculations, the boil-off conversion of read profiles, the
// BeerXML mapping, its forms and its card.
#pragma once

class QDb;
class QSchema;
class QData;
class VSizer;
class wxString;
class wxWindow;

class QVEquip
{
public:
    // Equipment types (field 9821): which recipes the profile suits.
    enum Type
    {
        ANY = 0,
        EXTRACT = 1,
        PARTIAL_MASH = 2,
        ALL_GRAIN = 3,
        CIDER = 4,
        MEAD = 5,
        WINE = 6
    };

    // Declares record type 7430 on the database (nothing when it has it already) and fills the
    // module's forms.
    static void InitEquipSchema(QDb& db);

    // Whether equipment of `equipmentType` suits a recipe of `recipeType` (0 extract, 1 partial
    // mash, 2 all grain, 3 and above cider, mead, wine, seltzer). Any type suits equipment 0.
    static bool EquipmentCompatible(int equipmentType, int recipeType);

    // Computed fields; volumes in fluid ounces. Reading 7170 (EquipRecalculate) with the
    // calculate-boil-size flag set stores the boil size the batch and losses call for; it gives 0.
    static double EquipRecalculate(QData& equipment);
    // Brings the equipment up to date through its recalculation field, as above.
    static void Recalculate(QData& equipment);
    static double TotBoilOffFunc(QData& equipment);     // for the whole boil
    static double EquipEvapRate(QData& equipment);      // % of the boil size an hour
    static double EquipCoolLossFunc(QData& equipment);  // shrinkage of the post-boil volume
    static double EquipBottleVolFunc(QData& equipment);
    static double PostBoilVolFunc(QData& equipment);
    static double PreTrubLossVolFunc(QData& equipment);
    // The boil size the batch, top-up, trub loss, cooling loss and boil-off call for.
    static double CalcBoilSize(QData& equipment);
    static void EquipIngTypeFunc(QData& equipment, wxString& text);
    static void TipFunc(QData& equipment, wxString& text);

    // Read profiles (files, cloud, older data) get their boil-off as a rate per hour; written
    // ones are marked converted so that they read back unchanged.
    static void EquipImportHook(QData& equipment);
    static void EquipExportHook(QData& equipment);
    // BeerXML: the tag is lower-cased in place; false leaves the element to the reader.
    static bool EquipImportXMLFunc(QData& equipment, wxString& tag, wxString& value);
    static wxString HtmlView(QData* equipment, int);

    // Forms (QVEquipForms.cpp).
    static VSizer* EquipSizerFunc(wxWindow* parent, QData* equipment, int);
    static VSizer* EquipChooserFunc(wxWindow* parent, QData* equipment, int);
    static void RefreshEquipDialog(wxWindow* panel, QData* equipment, int changedFieldId);
    static void RefreshEquipChooser(wxWindow* panel, QData* equipment, int changedFieldId);
    static bool ChooserCreateEquip(int command, wxWindow& panel, QData& equipment);

private:
    static bool IsMashType(int type);         // any, partial mash and all grain equipment mash
    static bool ShowsBoil(QData& equipment);  // below cider, or a cider/mead/wine boil
    static void DeclareFields(QSchema& schema);
    static void DeclareComputed(QSchema& schema);
    static void DeclareAliases(QSchema& schema);
    static void DeclareForms(QSchema& schema);
};
