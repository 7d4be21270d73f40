// The carbonation table (record type "Carbonation"): how a beer is carbonated, by its method, the
// temperature of the beer, the primer and the share of the calculated primer to use. Its
// declaration, forms, tooltip and card.
#pragma once

class QDb;
class QSchema;
class QData;
class VSizer;
class wxString;
class wxWindow;

class QVCarb
{
public:
    // Methods (field 7297); forced carbonation takes no primer.
    enum Type
    {
        BOTTLE = 0,
        FORCED = 1,
        KEG_PRIMED = 2
    };

    // Declares record type 7478 on the database (nothing when it has it already) and fills the
    // module's forms.
    static void InitCarbSchema(QDb& db);

    static void TipFunc(QData& profile, wxString& text);
    static wxString HtmlView(QData* profile, int);

    static VSizer* CarbSizerFunc(wxWindow* parent, QData* profile, int);
    static VSizer* CarbChooserSizerFunc(wxWindow* parent, QData* profile, int);
    // The rate and the primer are greyed out for forced carbonation.
    static void RefreshCarbDialog(wxWindow* panel, QData* profile, int changedFieldId);
    static void RefreshCarbChooser(wxWindow* panel, QData* profile, int changedFieldId);
    static bool ChooserCreateCarb(int command, wxWindow& panel, QData& profile);

private:
    static void DeclareFields(QSchema& schema);
};
