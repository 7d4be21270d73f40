// The style table (record type "Style"): the styles of the style guides with their ranges of
// gravity, bitterness, carbonation, colour and alcohol, the texts of the ranges, the icon and
// glass of a style, the BeerXML mapping, its form, chooser and card.
#pragma once

class QDb;
class QSchema;
class QData;
class VSizer;
class wxString;
class wxWindow;

class QVStyle
{
public:
    // Style types (field 7056); mead, cider and wine are no beers.
    enum Type
    {
        ALE = 0,
        LAGER = 1,
        MIXED = 2,
        MEAD = 3,
        CIDER = 4,
        WHEAT = 5,
        WINE = 6
    };

    // A glass field (the style's, and the recipe's that may take it over): the beer glass of the
    // colour, or a wine-glass swatch code (swatch index x 100) of the 33 swatches: 6 white, 12
    // red, 15 of the beer colours.
    static constexpr int BEER_GLASS = -1;
    static constexpr int LAST_SWATCH_CODE = 3200;

    // Declares record type 7428 on the database (nothing when it has it already) and fills the
    // module's forms.
    static void InitStyleSchema(QDb& db);

    static bool IsBeer(int type);

    // Computed texts: "min-max unit" of each range, the number with its letter, the tooltip.
    static void StyleOGRangeFunc(QData& style, wxString& text);
    static void StyleFGRangeFunc(QData& style, wxString& text);
    static void StyleIBURangeFunc(QData& style, wxString& text);
    static void StyleCarbRangeFunc(QData& style, wxString& text);
    static void StyleColorRangeFunc(QData& style, wxString& text);
    static void StyleABVRangeFunc(QData& style, wxString& text);
    static void StyleCategoryNumFunc(QData& style, wxString& text);
    static void StyleIngTypeFunc(QData& style, wxString& text);
    static void TipFunc(QData& style, wxString& text);
    static int StyleIconFunc(QData& style);
    static wxString HtmlView(QData* style, int);

    // BeerXML: the tag is lower-cased in place; false leaves the element to the reader.
    static bool StyleImportXMLFunc(QData& style, wxString& tag, wxString& value);
    static void ImportStyleHook(QData& style);

    // Forms (QVStyleForms.cpp).
    static VSizer* StyleSizerFunc(wxWindow* parent, QData* style, int);
    static VSizer* StyleChooserFunc(wxWindow* parent, QData* style, int);
    static void RefreshStyleDialog(wxWindow* panel, QData* style, int changedFieldId);
    static void RefreshStyleChooser(wxWindow* panel, QData* style, int changedFieldId);
    static void RefreshGlassBitmap(wxWindow* panel, QData* style, int changedFieldId);
    static bool ChooseColorIcon(int command, wxWindow& panel, QData& style);
    static bool ChooserPlugin(int command, wxWindow& panel, QData& style);
    static bool ChooserDisplayOpts(int command, wxWindow& panel, QData& style);

private:
    static void RangeText(QData& style, int minId, int maxId, wxString& text);
    static void DeclareFields(QSchema& schema);
    static void DeclareForms(QSchema& schema);
};
