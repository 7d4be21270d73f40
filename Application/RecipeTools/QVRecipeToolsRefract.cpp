// The refractometer buttons beside a recipe's measured gravities: each opens the refractometer
// calculator filled from the recipe and writes the gravity it works out back as a measured value.
#include "RecipeTools/QVRecipeTools.h"

#include "Recipe/QVRecipe.h"
#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Recipe/QVRecipeTemplates.h"
#include "Tables/QVTableFrame.h"
#include "VGlobals.h"
#include "VUnits.h"

#include <cmath>

namespace
{
constexpr int WORT = 0, ALCOHOL = 1;  // the calculator's kinds of calculation
}  // namespace

void QVRecipeTools::RefractPrefill(QData& record, QData& tool, int ogField, int field, bool alcohol,
                                   double og)
{
    const double offset = QVTableFrame::GetOption(O_REF_WATER, O_REF_WATER_DEFAULT);
    const double factor = QVTableFrame::GetOption(O_REF_FACTOR, O_REF_FACTOR_DEFAULT);
    const double original = ogField > 0 ? record.GetDouble(ogField) : og;
    const double gravity = record.GetDouble(field);
    // The reading the calculator turns back into this gravity, so that confirming it unchanged
    // keeps the value: unfermented wort by (reading - offset) / factor as Plato, fermenting beer
    // by the final-gravity fit of the reading above the offset.
    const double reading = alcohol ? RefractFinalReading(original, gravity) + offset
                                   : ToPlato(gravity) * factor + offset;
    tool.SetDouble(F_RF_OG, original);
    tool.SetDouble(F_RF_READING, reading);
    tool.SetInt(F_RF_CALCULATION, alcohol ? ALCOHOL : WORT);
}

bool QVRecipeTools::RefractWriteBack(QData& tool, QData& record, int field, wxWindow* panel)
{
    const double result = tool.GetDouble(F_RF_RESULT);
    if (std::fabs(result) < 0.0001)
        return false;
    record.SetDouble(field, result);
    record.MarkSet(field, true);
    if (panel)
        record.PutDlgField(panel, field);
    return true;
}

bool QVRecipeTools::ShowRefractPopup(wxWindow& panel, QData& record, int ogField, int field,
                                     bool alcohol, double og)
{
    QData tool;
    if (!QVRecipeTemplates::Hooks().findToolData(record, RT_TOOL_REFRACTOMETER, tool) ||
        !tool.IsValid())
        return true;
    RefractPrefill(record, tool, ogField, field, alcohol, og);
    wxString title;
    QGetRes()->GetMenuName(RT_TOOL_REFRACTOMETER, title);
    if (tool.DoModalEdit(&panel, RT_TOOL_REFRACTOMETER, title, nullptr, false))
        RefractWriteBack(tool, record, field, &panel);
    return true;
}

bool QVRecipeTools::OGRefractPopup(int, wxWindow& panel, QData& record)
{
    return ShowRefractPopup(panel, record, F_R_OG, F_R_OG, false, 1.0);
}

bool QVRecipeTools::SGRunningRefractPopup(int, wxWindow& panel, QData& record)
{
    return ShowRefractPopup(panel, record, F_R_RUNNING_GRAVITY, F_R_RUNNING_GRAVITY, false, 1.0);
}

bool QVRecipeTools::SGMashRefractPopup(int, wxWindow& panel, QData& record)
{
    return ShowRefractPopup(panel, record, F_R_MEASURED_MASH_GRAVITY, F_R_MEASURED_MASH_GRAVITY,
                            false, 1.0);
}

bool QVRecipeTools::SGBoilRefractPopup(int, wxWindow& panel, QData& record)
{
    return ShowRefractPopup(panel, record, F_R_BOIL_GRAV_MEASURED, F_R_BOIL_GRAV_MEASURED, false,
                            1.0);
}

bool QVRecipeTools::FGRefractPopup(int, wxWindow& panel, QData& record)
{
    return ShowRefractPopup(panel, record, F_R_OG, F_R_FG, true, 1.0);
}

bool QVRecipeTools::ADRefractPopup(int, wxWindow& panel, QData& record)
{
    // The first reading of the log is wort; later ones are fermenting beer of the recipe's OG.
    if (g_ad_start_og != 0)
        return ShowRefractPopup(panel, record, 0, F_AD_GRAVITY, true, g_ad_start_og);
    return ShowRefractPopup(panel, record, F_AD_GRAVITY, F_AD_GRAVITY, false, 1.0);
}
