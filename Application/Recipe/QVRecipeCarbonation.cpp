// The recipe's carbonation: what reaches the planned level of CO2, as the keg pressure or the
// priming sugar for the planned and the measured volume, the one-line summary, and the values
// report and export templates read by name.
#include "Recipe/QVRecipe.h"

#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QVResIds.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VUnits.h"

namespace
{
constexpr int KEG = 1;  // forced carbonation; 0 and 2 are primed in bottle and cask

// `value` (in `native` units) in the unit the option holds, with 2 decimals and its label.
wxString AmountText(double value, int native, int unitOption, int unitDefault)
{
    const int unit = QReadIntOption(unitOption, unitDefault);
    wxString number;
    QStringFromDouble(QConvertUnits(value, native, unit), number, 2, 0);
    return number + wxT(" ") + QGetUnitLabel(unit);
}

// A primed beer that holds the level asked for already at its temperature (a cask bitter at
// 1.1 volumes in a cool cellar) takes no priming sugar.
bool NoPrimingNeeded(QData& recipe)
{
    return !PrimingNeeded(recipe.GetDouble(F_R_CARBONATION), recipe.GetDouble(F_R_CARB_TEMP));
}

// The summary: a prefix for the way of carbonating, the amount, and for primers their name.
void Summary(QData& recipe, int amountField, wxString& text)
{
    text.clear();
    if (IsZero(recipe.GetDouble(F_R_CARBONATION)) || IsZero(recipe.GetDouble(F_R_CARB_RATE)))
    {
        QGetResString(S_CARB_NONE, text);
        return;
    }
    wxString amount, primer;
    recipe.GetField(amountField, amount, 0);
    recipe.GetField(F_R_PRIMING_SUGAR_NAME, primer, 0);
    const int type = recipe.GetInt(F_R_CARBONATION_TYPE);
    if (type == KEG)
    {
        QGetResString(S_CARB_KEG, text);
        text += amount;
        return;
    }
    if (type != 0 && type != 2)
        return;
    QGetResString(type == 0 ? S_CARB_BOTTLE : S_CARB_CASK, text);
    if (NoPrimingNeeded(recipe))
    {
        wxString none;
        QGetResString(S_CARB_NO_PRIMER, none);
        text += none;
    }
    else
        text += amount + wxT(" ") + primer;
}
}  // namespace

void QVRecipe::CarbAmountTextVol(QData& recipe, wxString& text, double volume)
{
    text.clear();
    QData profile(recipe.GetDb(), recipe.GetObject(F_R_CARBONATION_PROFILE));
    if (!profile.IsValid())
        return;
    const double volumes = recipe.GetDouble(F_R_CARBONATION);
    const double degreesF = profile.GetDouble(F_CB_TEMP);
    if (profile.GetInt(F_CB_TYPE) == KEG)
    {
        text = AmountText(CO2_pressure(volumes, degreesF), QU_PSI, O_UNIT_PRESSURE,
                          O_UNIT_PRESSURE_DEFAULT);
        return;
    }
    if (!PrimingNeeded(volumes, degreesF))
    {
        QGetResString(S_PRIMING_NONE_NEEDED, text);
        return;
    }
    // The rate is the primer's strength against corn sugar: at 50 % twice as much is needed.
    double sugar = SugarNeeded(volumes, degreesF, volume / 128, false);
    const double rate = profile.GetDouble(F_CB_RATE);
    if (rate != 0)
        sugar /= rate / 100;
    text = AmountText(sugar, QU_OZ, O_UNIT_SMALL_WEIGHT, O_UNIT_SMALL_WEIGHT_DEFAULT);
}

void QVRecipe::CarbAmountText(QData& recipe, wxString& text)
{
    CarbAmountTextVol(recipe, text, recipe.GetDouble(F_R_BOTTLING_VOLUME));
}

void QVRecipe::CarbAmountMeasuredText(QData& recipe, wxString& text)
{
    CarbAmountTextVol(recipe, text, recipe.GetDouble(F_R_FINAL_VOL_MEASURED));
}

void QVRecipe::CarbUsedString(QData& recipe, wxString& text)
{
    Summary(recipe, F_R_CARB_AMOUNT, text);
}

void QVRecipe::CarbActualString(QData& recipe, wxString& text)
{
    Summary(recipe, F_R_CARB_ACTUAL_AMT, text);
}

void QVRecipe::CarbForcedString(QData& recipe, wxString& text)
{
    text = recipe.GetInt(F_R_CARBONATION_TYPE) == KEG ? wxT("TRUE") : wxT("FALSE");
}

double QVRecipe::CarbEquivFunc(QData& recipe)
{
    const double rate = recipe.GetDouble(F_R_CARB_RATE);
    return 100 / (rate > 1 ? rate : 1);
}

double QVRecipe::CarbKegFactor(QData&)
{
    return 0.5;
}
