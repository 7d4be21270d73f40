// Resets of the brew session's measured values, the next brew of a recipe, and the recipe made
// the default of new recipes.
#include "Editor/QVBrewSession.h"

#include "Editor/QVFermLog.h"
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QVResIds.h"
#include "VGlobals.h"
#include "VMessageBox.h"
#include "VPanel.h"
#include "VSeams.h"
#include "VSizer.h"
#include "VSizerFactory.h"

namespace
{
// Four rows name the same field twice: these have no estimate, and ResetField gives them their
// declared default.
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

// The session's questions: an HTML box of the text `textId` under the program's caption, 60
// by 18 character cells; true when the brewer gave the answer `yes`.
bool Agreed(int textId, long buttons, int yes, wxWindow& page)
{
    // Any answer other than `yes` counts as a refusal, so `yes` must be one of the buttons asked
    // for.
    wxString text, title;
    QGetResString(textId, text);
    QGetResString(S_PROGRAM_CAPTION, title);
    return VHtmlMessageBox(text, title, buttons, &page, VTextCellSize(60, 18)) == yes;
}
}  // namespace

const QVBrewSession::Measured* QVBrewSession::MeasuredFields(int& count)
{
    // Counted from the table, so a row added there is included without a change here.
    count = int(sizeof(MEASURED) / sizeof(MEASURED[0]));
    return MEASURED;
}

void QVBrewSession::ResetField(QData& recipe, int field, int source, double value)
{
    recipe.MarkSet(field, false);
    // The default must be in place before the line below reads the source; otherwise the field
    // would be given its own old measured value again. With a different source, such as an
    // estimate of 1.048, that value is simply copied.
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

bool QVBrewSession::ResetSessionData(int id, wxWindow& page, QData& recipe)
{
    // Cancel still returns true, and nothing has been saved or reset by then.
    if (id != M_NEW_SESSION && !Agreed(S_SESSION_RESET_ASK, wxOK | wxCANCEL, wxOK, page))
        return true;
    VPanel* panel = dynamic_cast<VPanel*>(&page);
    // What is typed on the page goes into the recipe first, so the reload after the reset keeps
    // the other entries. Saving after the reset would write the old measured values back.
    if (panel)
        panel->UpdateData(/*save=*/true);
    ResetMeasured(recipe);
    if (panel)
        panel->UpdateData(/*save=*/false);  // loads and repaints the page shown
    return true;
}

bool QVBrewSession::ResetSessionField(int, wxWindow& page, QData& recipe)
{
    VPanel* panel = dynamic_cast<VPanel*>(&page);
    // The field to reset is known only from the panel's last focus, so another kind of window
    // leaves nothing to do.
    if (!panel)
        return true;
    panel->UpdateData(/*save=*/true);
    // The page is reloaded only when the focus was on a measured field.
    if (ResetOne(recipe, panel->GetLastFocusId()))
        panel->UpdateData(/*save=*/false);
    return true;
}

bool QVBrewSession::SetDefaultRecipe(int, wxWindow& page, QData& recipe)
{
    // Saved before the question, so the entries are in the working copy even when the answer is
    // No.
    if (VPanel* panel = dynamic_cast<VPanel*>(&page))
        panel->UpdateData(/*save=*/true);
    if (!Agreed(S_DEFAULT_RECIPE_ASK, wxYES_NO, wxYES, page))
        return false;
    if (!GetLinks().saveDefRecipe.IsSet())
    {
        DLog(wxT("QVBrewSession::SetDefaultRecipe: no document keeps a default recipe"));
        return false;
    }
    GetLinks().saveDefRecipe(recipe);
    return true;
}

QVBrewSession::Links& QVBrewSession::GetLinks()
{
    // Created on the first call and shared by all callers, so a hook set through this reference is
    // the one the session later calls.
    static Links links;
    return links;
}

bool QVBrewSession::StartNewSession(QData& recipe, QData& choices, wxWindow* parent)
{
    if (choices.GetInt(F_NS_COPY_TO_LOG))
    {
        // The copy comes before every reset, so that the log receives the measured values of the
        // brew just ended. An unset hook counts as success and the session goes on.
        const auto& copy = GetLinks().copyToBrewLog;
        QData clone(recipe.GetDb(), recipe.Clone());
        const bool copied = copy.IsSet() ? copy(parent, clone) : true;
        if (!copy.IsSet())
            DLog(wxT("QVBrewSession::StartNewSession: no brew log to copy into yet"));
        // The clone is temporary and is freed before the result is looked at, so a cancelled copy
        // leaves no record behind.
        clone.Free();
        if (!copied)
            return false;
    }
    if (choices.GetInt(F_NS_DATE_NOW))
        recipe.SetDateTime(F_R_DATE, static_cast<long>(QNow()));
    if (choices.GetInt(F_NS_RESET_MEASURED))
        ResetMeasured(recipe);
    if (choices.GetInt(F_NS_CLEAR_LOG))
        QVFermLog::ClearLog(recipe);
    if (choices.GetInt(F_NEW_VERSION))
        recipe.SetDouble(F_R_VERSION, choices.GetDouble(F_R_VERSION));
    return true;
}

bool QVBrewSession::NewSession(int, wxWindow& page, QData& recipe)
{
    QDb* db = recipe.GetDb();
    QData choices(db, db->New(M_NEW_SESSION));
    // Proposes the next version, 1.1 after 1.0; the recipe takes it only if F_NEW_VERSION is set.
    choices.SetDouble(F_R_VERSION, recipe.GetDouble(F_R_VERSION) + 0.1);
    wxString title;
    QGetRes()->GetMenuName(M_NEW_SESSION, title);
    // Cancel in the dialog skips StartNewSession, and the page is reloaded only when both succeed.
    if (choices.DoModalEdit(&page, M_NEW_SESSION, title, nullptr, /*closeOnly=*/false) &&
        StartNewSession(recipe, choices, &page))
    {
        if (VPanel* panel = dynamic_cast<VPanel*>(&page))
            panel->UpdateData(/*save=*/false);
    }
    // The record of choices is freed on each outcome, cancelled or not.
    choices.Free();
    return true;
}

VSizer* QVBrewSession::NewSessionSizer(wxWindow* parent, QData* choices, int)
{
    // The fields laid out here are the ones StartNewSession reads from the same record, so a new
    // choice has to be added in both.
    VSizerFactory f(parent, *choices);
    VSizer* column = VSizer::NewBoxSizer(0);
    column->Add(
        f.GetGroup({F_NS_COPY_TO_LOG, F_NS_RESET_MEASURED, F_NS_CLEAR_LOG, F_NS_DATE_NOW}, nullptr),
        0, true, 1);
    column->Add(f.GetHorzGroup({F_NEW_VERSION, F_R_VERSION}, nullptr), 0, true, 1);
    return column;
}
