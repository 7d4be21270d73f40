// The recipe's fermentation schedule: the day each stage of its aging profile starts, the
// bottling and end dates, a line per stage for reports, the batch's age, and the conversion of
// fermentation-log readings written by older versions.
#include "Recipe/QVRecipe.h"

#include "QData.h"
#include "QVResIds.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VSeams.h"
#include "VUnits.h"

#include <wx/datetime.h>

#include <algorithm>
#include <cmath>

double g_ad_start_og = 0;

namespace
{
// A stage of `days` days lasts int(days + 0.1) whole calendar days, ending at the same time of
// day: 6.95 days are a week, 6.85 days six days. Stored lengths that no stage can have (no number,
// beyond ten years) are held to what the calendar and the toolkit's dates can count.
int WholeDays(double days)
{
    const double longest = QV_LONGEST_MINUTES / (24 * 60);
    const double held = std::isnan(days) ? 0.0 : std::max(-longest, std::min(days, longest));
    return static_cast<int>(held + 0.1);
}

wxDateTime AddStage(const wxDateTime& start, double days)
{
    return start + wxDateSpan::Days(WholeDays(days));
}

// The start of the stage after the one that starts on the date of `startField`: the stage's days
// when the profile has at least `stage` stages, else no time. The start is read as a field, so
// that a list showing every stage's date works each one out once.
wxDateTime NextStage(QData& recipe, int startField, int stage, int daysField)
{
    wxDateTime start;
    recipe.GetDate(startField, start);
    if (QVRecipe::FermStagesFunc(recipe) <= stage)
        return start;
    return AddStage(start, recipe.GetDouble(daysField));
}

// The step line of a stage from its four fields, or empty when the profile has fewer stages.
void StepText(QData& recipe, int stage, int format, const int (&fields)[4], wxString& text)
{
    text.clear();
    wxString pattern;
    if (QVRecipe::FermStagesFunc(recipe) < stage || !QGetResString(format, pattern))
        return;
    wxString args[4];
    for (int i = 0; i < 4; ++i)
        recipe.GetField(fields[i], args[i], QV_TEXT_UNITS);
    // The length as the calendar counts it, in whole days with the unit the profile shows.
    wxString dayUnit;
    recipe.GetFieldUnitLabel(fields[1], dayUnit);
    args[1] =
        (wxString::Format(wxT("%d "), WholeDays(recipe.GetDouble(fields[1]))) + dayUnit).Trim();
    text = wxString::Format(pattern, args[0], args[1], args[2], args[3]);
}
}  // namespace

wxDateTime QVRecipe::RecipeSecondaryDateFunc(QData& recipe)
{
    wxDateTime brewed;
    recipe.GetDate(F_R_DATE, brewed);
    return AddStage(brewed, recipe.GetDouble(F_R_PRIMARY_AGE));
}

wxDateTime QVRecipe::RecipeTertiaryDateFunc(QData& recipe)
{
    return NextStage(recipe, F_R_SECONDARY_DATE, 1, F_R_SECONDARY_AGE);
}

wxDateTime QVRecipe::RecipeBulkAgeDateFunc(QData& recipe)
{
    return NextStage(recipe, F_R_TERTIARY_DATE, 2, F_R_TERTIARY_AGE);
}

wxDateTime QVRecipe::RecipeBottleDateFunc(QData& recipe)
{
    return NextStage(recipe, F_R_BULK_AGE_DATE, 3, F_R_BULK_AGE);
}

wxDateTime QVRecipe::RecipeEndDateFunc(QData& recipe)
{
    wxDateTime bottled;
    recipe.GetDate(F_R_BOTTLING_DATE, bottled);
    return AddStage(bottled, recipe.GetDouble(F_R_AGE));
}

void QVRecipe::PrimaryStepString(QData& recipe, wxString& text)
{
    // The brew date keeps its time of day; the stage starts on its day, as the later stages do.
    StepText(recipe, 1, S_STEP_PRIMARY,
             {F_R_SHORTDATE, F_R_PRIMARY_AGE, F_R_PRIMARY_TEMP, F_R_PRIMARY_END_TEMP}, text);
}

void QVRecipe::SecondaryStepString(QData& recipe, wxString& text)
{
    StepText(recipe, 2, S_STEP_SECONDARY,
             {F_R_SECONDARY_DATE, F_R_SECONDARY_AGE, F_R_SECONDARY_TEMP, F_R_SECONDARY_END_TEMP},
             text);
}

void QVRecipe::TertiaryStepString(QData& recipe, wxString& text)
{
    StepText(recipe, 3, S_STEP_TERTIARY,
             {F_R_TERTIARY_DATE, F_R_TERTIARY_AGE, F_R_TERTIARY_TEMP, F_R_TERTIARY_END_TEMP}, text);
}

void QVRecipe::BulkAgeStepString(QData& recipe, wxString& text)
{
    StepText(recipe, 4, S_STEP_BULK_AGE,
             {F_R_BULK_AGE_DATE, F_R_BULK_AGE, F_R_BULK_TEMP, F_R_BULK_END_TEMP}, text);
}

int QVRecipe::BatchAgeDays(QData& recipe)
{
    wxDateTime brewed;
    recipe.GetDate(F_R_DATE, brewed);
    const wxDateTime now(QNow());
    if (now < brewed)
        return 0;
    return static_cast<int>((now - brewed).GetDays());
}

void QVRecipe::ConvertLegacyAgeType(QData& row)
{
    if (row.GetInt(F_AD_OLD_FORMAT) != 1)
        return;
    // Old readings had no pH, and said by their kind which of temperature and gravity they held.
    row.SetInt(F_AD_OLD_FORMAT, 0);
    row.SetInt(F_AD_PH_VALID, 0);
    switch (row.GetInt(F_AD_TYPE))
    {
    case 1:
        row.SetInt(F_AD_GRAVITY_VALID, 0);
        break;
    case 2:
        row.SetInt(F_AD_TEMP_VALID, 0);
        break;
    default:
        break;
    }
}
