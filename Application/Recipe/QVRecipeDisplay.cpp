// The recipe fields that exist only to be shown: the brewer's contact data and the report scale
// from the settings, the list tooltip and the glass picture. They are worked out at every read.
#include "Recipe/QVRecipe.h"

#include "QData.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VGlobals.h"

namespace
{
// A text setting; empty without a settings store (a database opened by a tool).
void TextOption(int optionId, wxString& text)
{
    text = QGetOpt() ? QGetOpt()->GetString(optionId) : wxString();
}

// The taste notes shown under a tooltip's first line: four lines of 50 characters at most.
constexpr int TIP_WIDTH = 50;
constexpr int TIP_LINES = 4;
}  // namespace

int QVRecipe::PrintScaleInt(QData&)
{
    return int(QVTableFrame::GetOption(O_PRINT_SCALE, O_PRINT_SCALE_DEFAULT));
}

void QVRecipe::ClubFunc(QData&, wxString& text)
{
    TextOption(O_BREWER_CLUB, text);
}

void QVRecipe::AddressFunc(QData&, wxString& text)
{
    TextOption(O_BREWER_ADDRESS, text);
}

void QVRecipe::PhoneFunc(QData&, wxString& text)
{
    TextOption(O_BREWER_PHONE, text);
}

void QVRecipe::EmailFunc(QData&, wxString& text)
{
    TextOption(O_BREWER_EMAIL, text);
}

void QVRecipe::TipFunc(QData& recipe, wxString& text)
{
    wxString name, type, notes;
    recipe.GetField(F_RECIPE_NAME, name, 0);
    recipe.GetField(F_R_TYPE, type, 0);
    text = wxString::Format(wxT("%s (%s)\n"), name, type);
    recipe.GetField(F_R_TASTE_NOTES, notes, 0);
    WrapText(notes, TIP_WIDTH, TIP_LINES);
    text += notes;
}

void QVRecipe::GlassFileFunc(QData& recipe, wxString& text)
{
    text.clear();
    const GlassFiles& files = GetGlassFiles();
    const int swatch = recipe.GetInt(F_R_GLASS_SWATCH);
    if (swatch < 0 && files.beer)
        files.beer(recipe.GetDouble(F_R_EST_COLOR), text);
    else if (swatch >= 0 && files.wine)
        files.wine(swatch, text);
}

QVRecipe::GlassFiles& QVRecipe::GetGlassFiles()
{
    static GlassFiles files;
    return files;
}
