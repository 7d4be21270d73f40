// The recipe's colour: the estimated colour of the beer from its fermentables (Morey), its text in
// the brewer's colour unit or the name of the wine swatch chosen instead, the HTML shade of the
// beer, the one number the cloud keeps, and the colour range the colour tool can reach.
#include "Recipe/QVRecipe.h"

#include "QData.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VUnits.h"

#include <cmath>
#include <iterator>

namespace
{
// The shade of a beer by its SRM colour rounded to a whole number, 0 to 35 (darker ones share
// the last); RGB.
const unsigned int BeerShades[] = {
    0xf8faf5, 0xf3f9c8, 0xf8f796, 0xf6f578, 0xece664, 0xe0d050, 0xd5bc32, 0xc9a732, 0xbf923b,
    0xbe8c3a, 0xbf813a, 0xbe7c37, 0xbf7138, 0xbc6733, 0xb26033, 0xa55936, 0x985336, 0x8d4c32,
    0x7c452d, 0x6b3a1e, 0x5d341a, 0x4e2a0c, 0x4a2727, 0x361f1b, 0x261716, 0x261716, 0x19100f,
    0x19100f, 0x120d0c, 0x100b0a, 0x100b0a, 0x0e0908, 0x0d0908, 0x0c0907, 0x080707, 0x080707};
constexpr int DARKEST_SHADE = int(std::size(BeerShades)) - 1;

// Wine swatch codes are the swatch index x 100: up to 5 the whites, above 17 beer colours of
// 2 x index - 35 SRM, the reds between.
constexpr int LAST_WHITE = 5, LAST_RED = 17;

int ColorUnit()
{
    return int(QVTableFrame::GetOption(O_UNIT_COLOR, O_UNIT_COLOR_DEFAULT));
}

// An SRM colour in the brewer's unit as the recipe shows it: "  5.1 SRM".
wxString ColorText(double srm)
{
    const int unit = ColorUnit();
    return QFormatDouble(QConvertUnits(srm, QU_SRM, unit), 1, /*width=*/5) + wxT(" ") +
           QGetUnitLabel(unit);
}

// One end of the colour range, with the decimals of the colour-range setting.
wxString RangeEndText(double srm, int unit, int decimals)
{
    wxString text;
    QStringFromDouble(QConvertUnits(srm, QU_SRM, unit), text, decimals, 0);
    return text + wxT(" ") + QGetUnitLabel(unit);
}
}  // namespace

double QVRecipe::RecipeColorFunc(QData& recipe)
{
    std::vector<QData> items;
    ListedIngredients(recipe, items);
    double mcu = 0;  // colour x pounds, whatever the use
    for (QData& item : items)
        if (item.GetType() == RT_GRAIN)
            mcu += item.GetDouble(F_G_COLOR) * item.GetDouble(F_G_AMOUNT) / 16;
    const double volume = recipe.GetDouble(F_R_BATCH_SIZE_SHOWN) + recipe.GetDouble(F_R_TRUB_LOSS);
    // A colour typed below 0 must not make the power of a negative number (not a number).
    if (volume <= 0 || mcu <= 0)
        return 0;
    return 1.4922 * std::pow(mcu / (volume / 128), 0.6859);
}

double QVRecipe::CloudColorFunc(QData& recipe)
{
    const int swatch = recipe.GetInt(F_R_GLASS_SWATCH);
    return swatch < 0 ? recipe.GetDouble(F_R_EST_COLOR) : 1000 + swatch;
}

void QVRecipe::DisplayColorFunc(QData& recipe, wxString& text)
{
    const int swatch = recipe.GetInt(F_R_GLASS_SWATCH);
    if (swatch < 0)
    {
        text = ColorText(recipe.GetDouble(F_R_EST_COLOR));
        return;
    }
    // The swatch names are the names of the glass pictures, not translated.
    const int index = swatch / 100;
    if (index <= LAST_WHITE)
        text = wxString::Format(wxT("White%d"), index);
    else if (index > LAST_RED)
        text = ColorText(2 * index - 35);
    else
        text = wxString::Format(wxT("Red%d"), index - LAST_WHITE);
}

int QVRecipe::ShadeIndex(double srm)
{
    if (srm > DARKEST_SHADE)
        return DARKEST_SHADE;
    const double rounded = srm + 0.5;
    // A colour that is no number (stored before files were checked) is the palest shade.
    return rounded >= 0 ? int(rounded) : 0;
}

void QVRecipe::RGBColorString(QData& recipe, wxString& text)
{
    text = wxString::Format(wxT("#%06X"), BeerShades[ShadeIndex(recipe.GetDouble(F_R_EST_COLOR))]);
}

void QVRecipe::ColorAdjustRange(QData& recipe, wxString& text)
{
    // Working the range out adjusts two copies of the recipe: the colour tool empties the stored
    // text once per opening, and every refresh of its dialog reads what was stored.
    text = recipe.GetString(F_R_COLOR_REACH);
    if (!text.empty())
        return;
    double lowest = 0, highest = 0;
    GetColorAdjRange(recipe, lowest, highest);
    const int unit = ColorUnit();
    const int decimals = int(QVTableFrame::GetOption(O_DEC_COLOR, O_DEC_COLOR_DEFAULT));
    text =
        RangeEndText(lowest, unit, decimals) + wxT(" - ") + RangeEndText(highest, unit, decimals);
    recipe.SetString(F_R_COLOR_REACH, text);
}
