// Resets of the brew session's measured values.
#include "Editor/QVBrewSession.h"

#include "QData.h"
#include "QVResIds.h"
#include "VPanel.h"

namespace
{
const QVBrewSession::Measured MEASURED[] = {
    {F_R_OG, F_R_EST_OG},
    {F_R_RUNOFF_PH, F_R_RUNOFF_PH},
    {F_R_MASH_PH, F_R_ADJ_MASH_PH},
    {F_R_RUNNING_GRAVITY, F_R_RUNNING_GRAVITY},
    {F_R_BOIL_VOL_MEASURED, F_R_BOIL_SIZE},
    {F_R_BOIL_GRAV_MEASURED, F_R_PRE_BOIL_OG},
    {F_R_MEASURED_MASH_GRAVITY, F_R_POST_MASH_OG},
    {F_R_MEASURED_VOLUME, F_R_BATCH_SIZE_SHOWN},
    {F_R_FG, F_R_EST_FG},
    {F_R_FINAL_VOL_MEASURED, F_R_BOTTLING_VOLUME},
    {F_R_OG_PRIMARY, F_R_OG_PRIMARY},
    {F_R_OG_SECONDARY, F_R_OG_SECONDARY},
};
}  // namespace

const QVBrewSession::Measured* QVBrewSession::MeasuredFields(int& count)
{
    count = int(sizeof(MEASURED) / sizeof(MEASURED[0]));
    return MEASURED;
}

void QVBrewSession::ResetField(QData& recipe, int field, int source, double value)
{
    recipe.MarkSet(field, false);
    if (field == source)
        recipe.DefaultField(field);
    recipe.SetDouble(field, source ? recipe.GetDouble(source) : value);
}

void QVBrewSession::ResetMeasured(QData& recipe)
{
    for (const Measured& m : MEASURED)
        ResetField(recipe, m.field, m.source, 0);
}

bool QVBrewSession::ResetOne(QData& recipe, int fieldId)
{
    for (const Measured& m : MEASURED)
        if (m.field == fieldId)
        {
            ResetField(recipe, m.field, m.source, 0);
            return true;
        }
    return false;
}

bool QVBrewSession::ResetSessionField(int, wxWindow& page, QData& recipe)
{
    VPanel* panel = dynamic_cast<VPanel*>(&page);
    if (!panel)
        return true;
    panel->UpdateData(/*save=*/true);
    if (ResetOne(recipe, panel->GetLastFocusId()))
        panel->UpdateData(/*save=*/false);
    return true;
}
