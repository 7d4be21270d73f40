// The carbonation table: the declaration of record type "Carbonation" with its methods, aliases
// and forms, the edit form (no primer for forced carbonation), the recipe editor's chooser, the
// tooltip and the HTML card.
#include "Tables/QVCarb.h"

#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VDialogTemplate.h"
#include "VSizer.h"
#include "VSizerFactory.h"

namespace
{
// The module's globals, shared by every database that declares the type.
QVCodeList CarbTypes({S_CARB_TYPE_BOTTLE, S_CARB_TYPE_FORCED, S_CARB_TYPE_KEG}, {});

// A list closed by 0 that both the edit form and the chooser use. The tip text is here but not in
// CarbUserFieldIds, because TipFunc makes it.
const int CarbFieldIds[] = {F_CB_NAME,   F_CB_TEMP,  F_CB_TYPE,   F_CB_RATE, F_CB_NOTES,
                            F_CB_PRIMER, F_TIP_TEXT, F_CB_STATUS, 0};
const int CarbUserFieldIds[] = {F_CB_NAME,  F_CB_TEMP,   F_CB_TYPE,   F_CB_RATE,
                                F_CB_NOTES, F_CB_PRIMER, F_CB_STATUS, 0};
// Each field takes the weight at the same position in ScoreCarbWeights. Unlike the aging table,
// the notes count here; the status does not.
const int ScoreCarbFieldIds[] = {F_CB_NAME,  F_CB_TYPE,   F_CB_TEMP, F_CB_RATE,
                                 F_CB_NOTES, F_CB_PRIMER, 0};
// Each weight is half the one before, so a field outweighs all those after it together: the type's
// 128000 is more than the 120000 of the four that follow.
const int ScoreCarbWeights[] = {256000, 128000, 64000, 32000, 16000, 8000, 0};
// Compares the number of entries, 7 each with the closing 0, but cannot tell whether the order of
// the two lists agrees.
static_assert(sizeof(ScoreCarbFieldIds) == sizeof(ScoreCarbWeights),
              "one weight for each match field");
// Exactly the weights of name and type, 256000 + 128000. Measured against it, the other four
// fields cannot make up for either: all but the name give 248000, and all but the type give
// 376000.
const int CARB_SCORE_THRESHOLD = 384000;

VDialogTemplate CarbTemplate(RT_CARBONATION);
VDialogTemplate CarbChooserTemplate(M_CHOOSE_CARBONATION);
}  // namespace

void QVCarb::InitCarbSchema(QDb& db)
{
    // A database that has the type already keeps its declaration, and nothing below is added to it
    // twice.
    if (QVTableFrame::IsDeclared(db, RT_CARBONATION))
        return;
    QSchema* s = QVTableFrame::NewType(db, {RT_CARBONATION, L"Carbonation", nullptr, nullptr,
                                            ScoreCarbFieldIds, ScoreCarbWeights,
                                            CARB_SCORE_THRESHOLD, CarbUserFieldIds});
    // An add-on pack finds the carbonation profiles it brought by method and name.
    QVTableFrame::SetMatchKeys(RT_CARBONATION, {F_CB_TYPE, QVTableFrame::MATCH_NAME});
    // The forms and aliases that follow refer to these fields by id.
    DeclareFields(*s);
    s->SetIconId(RT_CARBONATION);
    QVTableFrame::AddTemplate(*s, CarbTemplate, CarbFieldIds, CarbSizerFunc, RefreshCarbDialog);
    QVTableFrame::AddTemplate(*s, CarbChooserTemplate, CarbFieldIds, CarbChooserSizerFunc,
                              RefreshCarbChooser);
    // Must be the same command id that CarbChooserSizerFunc gives to its row; otherwise the
    // new-item button would not end up here.
    CarbChooserTemplate.AddHandler(M_CHOOSER_NEW_CARB, ChooserCreateCarb);
    CarbChooserTemplate.AddHandler(M_ADDONS_CARBONATION, QVTableFrame::ChooserPlugin);
    // The general short and long ingredient names both lead to the one name a carbonation profile
    // has.
    QVTableFrame::AddKeyAliases(*s, {{F_ING_NAME, F_CB_NAME}, {F_ING_LONG_NAME, F_CB_NAME}});
    QVTableFrame::AddNameAliases(*s, {{L"name", F_CB_NAME},
                                      {L"type", F_CB_TYPE},
                                      {L"primer_name", F_CB_PRIMER},
                                      {L"notes", F_CB_NOTES}});
    // Temperature and rate get their names here and not in the list above, because these aliases
    // also ask for unit conversion while the stored value stays as it is.
    s->AddAlias(F_CB_DISPLAY_TEMP, L"temperature", F_CB_TEMP, QFMT_CONV_UNITS, 0);
    s->AddAlias(F_CB_DISPLAY_RATE, L"carb_rate", F_CB_RATE, QFMT_CONV_UNITS, 0);
    s->SetHtmlFunc(HtmlView);
}

void QVCarb::DeclareFields(QSchema& s)
{
    s.AddVText(F_CB_NAME, QGetRes()->GetString(S_CARB_DEFAULT_NAME).wc_str());
    s.SetFieldCtrlSize(F_CB_NAME, QVTableFrame::CharCells(35));
    s.AddTemperature(F_CB_TEMP, 70, O_UNIT_TEMPERATURE);  // kept in °F whatever is shown
    // A new profile starts as bottle carbonation, so RefreshCarbDialog leaves its primer and rate
    // fields enabled.
    CarbTypes.Declare(s, F_CB_TYPE, BOTTLE);
    s.AddVText(F_CB_PRIMER, QGetRes()->GetString(S_CARB_DEFAULT_PRIMER).wc_str());
    s.SetFieldCtrlSize(F_CB_PRIMER, QVTableFrame::CharCells(25));
    s.AddPercent(F_CB_RATE, 100);
    s.AddVText(F_CB_NOTES, L"");
    s.SetFieldCtrlSize(F_CB_NOTES, QVTableFrame::CharCells(50, 3));
    QVTableFrame::AddTipText(s, TipFunc);
    QVTableFrame::AddCloudState(s);
    QVTableFrame::AddStatus(s, F_CB_STATUS);
}

// ---- Texts --------------------------------------------------------------------------------------

void QVCarb::TipFunc(QData& profile, wxString& text)
{
    QVTableFrame::TipText(profile, F_CB_TYPE, F_CB_NOTES, text);
}

wxString QVCarb::HtmlView(QData* profile, int)
{
    if (!profile || !profile->IsValid())
        return wxEmptyString;
    // The card lists primer and rate for every method, forced carbonation included; only the edit
    // form treats them differently.
    return QVTableFrame::HtmlCard(
        *profile,
        {{QVHtmlBlock::COLUMN, S_CARB_TITLE, {F_CB_TYPE, F_CB_TEMP, F_CB_PRIMER, F_CB_RATE}}},
        F_CB_NOTES);
}

// ---- Forms --------------------------------------------------------------------------------------

VSizer* QVCarb::CarbSizerFunc(wxWindow* parent, QData* profile, int)
{
    // The profile is dereferenced without a test, so the caller must pass one, unlike HtmlView and
    // RefreshCarbDialog, which accept null.
    VSizerFactory f(parent, *profile);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(f.GetLabeledGroup(S_CARB_TITLE,
                               {F_CB_NAME, F_CB_TYPE, F_CB_TEMP, F_CB_PRIMER, F_CB_RATE}, nullptr,
                               false),
             0, false, 1);
    box->Add(f.GetField(F_CB_NOTES, QVTableFrame::FILL_CELL), 1, true, 1);
    return box;
}

void QVCarb::RefreshCarbDialog(wxWindow* panel, QData* profile, int)
{
    if (!profile || !panel)
        return;
    // True for bottle and keg alike; only forced carbonation turns the two fields off.
    const bool primed = profile->GetInt(F_CB_TYPE) != FORCED;
    // The call passes the state both ways, so going from forced back to bottle enables the fields
    // again. Nothing here clears their values. The id of the changed field is ignored, so the
    // state is set at each refresh, whichever field changed.
    profile->EnableDlgField(panel, F_CB_RATE, primed);
    profile->EnableDlgField(panel, F_CB_PRIMER, primed);
}

VSizer* QVCarb::CarbChooserSizerFunc(wxWindow* parent, QData* profile, int)
{
    return QVTableFrame::ProfileChooserRow(parent, *profile, M_CHOOSER_NEW_CARB);
}

void QVCarb::RefreshCarbChooser(wxWindow* panel, QData* profile, int changedFieldId)
{
    QVTableFrame::RefreshProfileChooser(panel, profile, changedFieldId);
}

bool QVCarb::ChooserCreateCarb(int, wxWindow& panel, QData& profile)
{
    // The command id is not needed, as this handler is registered for one command only. The record
    // type tells the shared helper which kind of profile to create.
    return QVTableFrame::ChooserCreate(RT_CARBONATION, panel, profile);
}
