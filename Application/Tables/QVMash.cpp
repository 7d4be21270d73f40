// The mash profiles: the declarations of record types "MashStep" and "Mash" with their code list
// and forms, the step and mash totals, the step texts, the water-to-grain field, the BeerXML
// mapping with its import and export hooks, the report writer of the steps and the HTML card.
#include "Tables/QVMash.h"

#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QSchema.h"
#include "QStream.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VDialogTemplate.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VUnits.h"

#include <cmath>

namespace
{
// The module's globals, shared by every database that declares the types.
QVCodeList MashStepTypes({S_MASH_STEP_INFUSION, S_MASH_STEP_DECOCTION, S_MASH_STEP_TEMPERATURE},
                         {L"Infusion", L"Decoction", L"Temperature"});

// The step form's fields; 8588 once (the list names it twice).
const int MashStepFieldIds[] = {F_MS_NAME,         F_MS_TYPE,        F_MS_INFUSION,
                                F_MS_WATER_GRAIN,  F_MS_DESCRIPTION, F_MS_TEMP,
                                F_MS_TIME,         F_MS_RAMP,        F_MS_STRIKE_TEMP,
                                F_MS_DECOCTION,    F_MS_MASH_IN,     F_MS_TOT_INFUSION,
                                F_MS_ERROR,        F_MS_TUN_HEAT,    F_MS_TUN_VOLUME,
                                F_MS_TUN_WEIGHT,   F_MS_PREV_TEMP,   F_MS_TUN_TEMP,
                                F_MS_WATER_BEFORE, F_MS_GRAIN_TEMP,  0};
// Paired by position with the nine weights below, so both arrays change together. Name and type
// make 384000, exactly the threshold; all the weights without the type's come to 380000, just
// under it.
const int ScoreMashStepFieldIds[] = {F_MS_NAME,      F_MS_TYPE, F_MS_WATER_GRAIN, F_MS_DESCRIPTION,
                                     F_MS_TEMP,      F_MS_TIME, F_MS_RAMP,        F_MS_STRIKE_TEMP,
                                     F_MS_DECOCTION, 0};
const int ScoreMashStepWeights[] = {256000, 128000, 64000, 32000, 16000, 8000, 2000, 1000, 1000, 0};
const int MASH_STEP_SCORE_THRESHOLD = 384000;

// Shared by the mash form and the chooser, and ended by 0 in place of a count.
const int MashFieldIds[] = {F_MH_NAME,         F_MH_MASH_VOLUME, F_MH_GRAIN_WEIGHT,
                            F_MH_GRAIN_TEMP,   F_MH_BOIL_TEMP,   F_MH_TUN_TEMP,
                            F_MH_STEPS,        F_MH_PH,          F_MH_SPARGE_TEMP,
                            F_MH_BATCH_SPARGE, F_MH_BATCH_SHARE, F_MH_EVEN_BATCH,
                            F_MH_DRAIN_FIRST,  F_MH_NOTES,       F_MH_ADJUST_TUN,
                            F_MH_TUN_VOLUME,   F_MH_TUN_WEIGHT,  F_MH_TUN_HEAT,
                            F_MH_NUM_STEPS,    F_MH_TOTAL_WATER, F_MH_THICKNESS,
                            F_MH_FULL_VOLUME,  F_MH_FULL_WATER,  F_MH_MASH_IN,
                            F_TIP_TEXT,        F_MH_STATUS,      0};
// Leaves out the step table, the pH and the mash-in water, which the form's list above does have.
const int MashUserFieldIds[] = {F_MH_NAME,
                                F_MH_MASH_VOLUME,
                                F_MH_GRAIN_WEIGHT,
                                F_MH_GRAIN_TEMP,
                                F_MH_BOIL_TEMP,
                                F_MH_TUN_TEMP,
                                F_MH_SPARGE_TEMP,
                                F_MH_BATCH_SPARGE,
                                F_MH_BATCH_SHARE,
                                F_MH_EVEN_BATCH,
                                F_MH_DRAIN_FIRST,
                                F_MH_NOTES,
                                F_MH_ADJUST_TUN,
                                F_MH_TUN_VOLUME,
                                F_MH_TUN_WEIGHT,
                                F_MH_TUN_HEAT,
                                F_MH_NUM_STEPS,
                                F_MH_TOTAL_WATER,
                                F_MH_FULL_VOLUME,
                                F_MH_FULL_WATER,
                                F_MH_THICKNESS,
                                F_MH_STATUS,
                                0};
const int ScoreMashFieldIds[] = {F_MH_NAME,
                                 F_MH_NUM_STEPS,
                                 F_MH_BATCH_SPARGE,
                                 F_MH_GRAIN_WEIGHT,
                                 F_MH_GRAIN_TEMP,
                                 F_MH_BOIL_TEMP,
                                 F_MH_TUN_TEMP,
                                 F_MH_BATCH_SHARE,
                                 F_MH_EVEN_BATCH,
                                 F_MH_FULL_VOLUME,
                                 F_MH_DRAIN_FIRST,
                                 F_MH_NOTES,
                                 F_MH_ADJUST_TUN,
                                 F_MH_TUN_WEIGHT,
                                 F_MH_TUN_HEAT,
                                 F_MH_TOTAL_WATER,
                                 0};
// The first three weights, for name, number of steps and batch sparge, add up to exactly the
// threshold of 448000. The other thirteen bring only 13000 together, so they cannot make up for
// any of those three. The order has to match ScoreMashFieldIds.
const int ScoreMashWeights[] = {256000, 128000, 64000, 1000, 1000, 1000, 1000, 1000, 1000,
                                1000,   1000,   1000,  1000, 1000, 1000, 1000, 0};
const int MASH_SCORE_THRESHOLD = 448000;

VDialogTemplate MashStepTemplate(RT_MASH_STEP);
VDialogTemplate MashTemplate(RT_MASH);
VDialogTemplate MashChooserTemplate(S_MASH_CHOOSER);

// Resource texts and field texts joined by blanks.
wxString Words(std::initializer_list<wxString> parts)
{
    wxString text;
    // The blank is left out while the text is still empty, so an empty first part adds none. An
    // empty part further on still brings its blank.
    for (const wxString& part : parts)
        text += (text.empty() ? wxString() : wxString(wxT(" "))) + part;
    return text;
}

wxString Res(int id)
{
    return QGetRes()->GetString(id);
}

double NumberOf(const wxString& value)
{
    // Parses a copy, so the caller's element text stays unchanged. The storage format is used
    // because the number comes from a file and not from the brewer's typing.
    wxString text = value;
    return QStringToDouble(text, QV_TEXT_STORAGE);
}

// Ounces of grain and fluid ounces of water in the brewer's ratio unit: litres per kilogram
// when mash water is shown in ml or L, else quarts per pound.
bool MetricRatio()
{
    // Any unit other than millilitres or litres, gallons for example, selects quarts per pound.
    // The choice is read at each call, so a changed option applies to the next typed ratio.
    const int unit = int(QVTableFrame::GetOption(O_UNIT_MASH_VOLUME, O_UNIT_MASH_VOLUME_DEFAULT));
    return unit == QU_ML || unit == QU_L;
}
}  // namespace

// ---- Declaration --------------------------------------------------------------------------------

void QVMash::InitMashStepSchema(QDb& db)
{
    // InitMashSchema calls this function too, so the check lets the step type be declared on its
    // own first or through the mash.
    if (QVTableFrame::IsDeclared(db, RT_MASH_STEP))
        return;
    QSchema* s = QVTableFrame::NewType(
        db, {RT_MASH_STEP, L"MashStep", L"MASH_STEP", MashStepImportXMLFunc, ScoreMashStepFieldIds,
             ScoreMashStepWeights, MASH_STEP_SCORE_THRESHOLD, nullptr});
    s->SetTipField(0);  // steps have no tooltip of their own
    s->SetIconFunc(MashStepIconFunc);
    DeclareStepFields(*s);
    QVTableFrame::AddTemplate(*s, MashStepTemplate, MashStepFieldIds, MashStepSizerFunc,
                              RefreshMashStepDialog);
}

// A step holds its own figures for grain, tun and the water already in the mash. That lets the
// texts and the water-to-grain field work from the step alone, without finding the mash it belongs
// to.
void QVMash::DeclareStepFields(QSchema& s)
{
    s.AddVText(F_MS_NAME, Res(S_MASH_STEP_DEFAULT_NAME).wc_str());
    s.SetFieldCtrlSize(F_MS_NAME, QVTableFrame::CharCells(35));
    MashStepTypes.Declare(s, F_MS_TYPE, INFUSION);
    s.AddVolume(F_MS_INFUSION, 0.0, O_UNIT_MASH_VOLUME);
    s.AddTemperature(F_MS_TEMP, 154.0, O_UNIT_TEMPERATURE);
    s.AddDouble(F_MS_TIME, 40.0, 0);
    s.SetUnits(F_MS_TIME, L"min", 0);
    s.AddDouble(F_MS_RAMP, 4.0, 0);
    s.SetUnits(F_MS_RAMP, L"min", 0);
    s.AddVolume(F_MS_MASH_IN, 0.0, O_UNIT_MASH_VOLUME);
    // A sum worked out at each reading, so a change to the infusion or to the mash-in water shows
    // here without a further step.
    s.AddDoubleFunc(F_MS_TOT_INFUSION, MashStepTotInfusionFunc, QFMT_READONLY);
    s.SetUnits(F_MS_TOT_INFUSION, QUT_VOLUME, QU_FL_OZ, O_UNIT_MASH_VOLUME, 0);
    s.AddDouble(F_MS_TUN_HEAT, 0.0, 0);
    s.AddVolume(F_MS_TUN_VOLUME, 0.0, O_UNIT_VOLUME);
    s.AddTemperature(F_MS_TUN_TEMP, 72.0, O_UNIT_TEMPERATURE);
    s.AddWeight(F_MS_TUN_WEIGHT, 0.0, O_UNIT_WEIGHT);
    s.AddTemperature(F_MS_PREV_TEMP, 0.0, O_UNIT_TEMPERATURE);
    s.AddTemperature(F_MS_GRAIN_TEMP, 0.0, O_UNIT_TEMPERATURE);
    s.AddVolume(F_MS_WATER_BEFORE, 0.0, O_UNIT_MASH_VOLUME);
    s.AddWeight(F_MS_GRAIN_WEIGHT, 0.0, O_UNIT_WEIGHT);
    s.AddTemperature(F_MS_STRIKE_TEMP, 120.0, O_UNIT_TEMPERATURE);
    s.AddVolume(F_MS_DECOCTION, 0.0, O_UNIT_MASH_VOLUME);
    s.AddTextFunc(F_MS_ERROR, L"F_MS_ERROR", MashStepError, 0);
    s.SetFieldCtrlSize(F_MS_ERROR, QVTableFrame::CharCells(60));
    s.AddConvertFunc(F_MS_WATER_GRAIN, L"F_MS_WATER_GRAIN", MashStepWaterGrainFunc, 0);
    wxString label;
    int precision = 3;
    // The ratio of 1.25 is only a sample and its scaled result is dropped. The call is made for
    // the label and the precision that go with the brewer's units.
    QVTableFrame::ScaleWaterGrain(1.25, label, precision);
    s.SetUnits(F_MS_WATER_GRAIN, label.wc_str(), precision);
    s.SetFieldCtrlSize(F_MS_WATER_GRAIN, QVTableFrame::CharCells(7));
    s.AddTextFunc(F_MS_DESCRIPTION, L"description", MashStepDescriptionFunc, 0);
    s.SetFieldCtrlSize(F_MS_DESCRIPTION, QVTableFrame::CharCells(50));
    // The BeerXML names have fixed units whatever the brewer's options say: 128 fl oz go out as
    // about 3.785 L and 154 °F as about 67.8 °C. The display names below follow the options.
    s.AddAlias(F_MS_INFUSE_AMOUNT, L"infuse_amount", F_MS_INFUSION, 0, QU_L);
    s.AddAlias(F_MS_STEP_TEMP_C, L"step_temp", F_MS_TEMP, 0, QU_C);
    // Reads the same field as step_temp, since a step has one temperature. For that reason the
    // import accepts end_temp but stores nothing from it.
    s.AddAlias(F_MS_END_TEMP_C, L"end_temp", F_MS_TEMP, 0, QU_C);
    s.AddAlias(F_MS_RATIO_TEXT, L"water_grain_ratio", F_MS_WATER_GRAIN, QFMT_CONV_UNITS, 0);
    s.AddAlias(F_MS_DECOCTION_TEXT, L"decoction_amt", F_MS_DECOCTION, QFMT_CONV_UNITS, 0);
    // Shows the total with the mash-in water, while infuse_amount above is the step's infusion
    // alone.
    s.AddAlias(F_MS_DISPLAY_INFUSION, L"display_infuse_amt", F_MS_TOT_INFUSION, QFMT_CONV_UNITS, 0);
    s.AddAlias(F_MS_INFUSE_TEMP_TEXT, L"infuse_temp", F_MS_STRIKE_TEMP, QFMT_CONV_UNITS, 0);
    s.AddAlias(F_MS_DISPLAY_TEMP, L"display_step_temp", F_MS_TEMP, QFMT_CONV_UNITS, 0);
    QVTableFrame::AddNameAliases(s, {{L"name", F_MS_NAME},
                                     {L"type", F_MS_TYPE},
                                     {L"step_time", F_MS_TIME},
                                     {L"ramp_time", F_MS_RAMP}});
}

void QVMash::InitMashSchema(QDb& db)
{
    // A second call for the same database returns here, before any field or hook is declared
    // again.
    if (QVTableFrame::IsDeclared(db, RT_MASH))
        return;
    InitMashStepSchema(db);  // the step table names the step type
    QSchema* s =
        QVTableFrame::NewType(db, {RT_MASH, L"Mash", L"MASH", MashImportXMLFunc, ScoreMashFieldIds,
                                   ScoreMashWeights, MASH_SCORE_THRESHOLD, MashUserFieldIds});
    // An add-on pack finds the mash profiles it brought by number of steps and name.
    QVTableFrame::SetMatchKeys(RT_MASH, {F_MH_NUM_STEPS, QVTableFrame::MATCH_NAME});
    s->SetIconId(RT_MASH);
    // The two hooks work as a pair: the export sets a mark in the record, and the import leaves a
    // marked mash as it is.
    s->SetImportHook(MashImportHook);
    s->SetExportHook(MashExportHook);
    s->SetHtmlFunc(HtmlView);
    DeclareMashFields(*s);
}

void QVMash::DeclareMashFields(QSchema& s)
{
    s.AddVText(F_MH_NAME, Res(S_MASH_DEFAULT_NAME).wc_str());
    s.SetFieldCtrlSize(F_MH_NAME, QVTableFrame::CharCells(35));
    // Weights are stored in ounces and volumes in fluid ounces. The default of 160 oz is 10 lb of
    // grain, and the 640 fl oz used below are 5 US gallons.
    s.AddWeight(F_MH_GRAIN_WEIGHT, 160.0, O_UNIT_WEIGHT);
    s.AddTemperature(F_MH_GRAIN_TEMP, 72.0, O_UNIT_TEMPERATURE);
    s.AddTemperature(F_MH_BOIL_TEMP, 212.0, O_UNIT_TEMPERATURE);
    s.AddTemperature(F_MH_TUN_TEMP, 72.0, O_UNIT_TEMPERATURE);
    s.AddDouble(F_MH_PH, 5.2, 0);
    s.SetPrecision(F_MH_PH, 2);
    s.AddTemperature(F_MH_SPARGE_TEMP, 168.0, O_UNIT_TEMPERATURE);
    s.AddBool(F_MH_BATCH_SPARGE, 0);
    s.AddPercent(F_MH_BATCH_SHARE, 95.0);
    s.SetPrecision(F_MH_BATCH_SHARE, 2);
    s.AddBool(F_MH_EVEN_BATCH, 1);
    s.AddBool(F_MH_DRAIN_FIRST, 0);
    // Starts at 0 and is set by MashExportHook. MashImportHook reads it to tell a mash written
    // here from one of another program.
    s.AddBool(F_MH_EXPORTED, 0);
    s.AddVolume(F_MH_MASH_IN, 0.0, O_UNIT_MASH_VOLUME);
    s.AddVolume(F_MH_FULL_WATER, 640.0, O_UNIT_VOLUME);
    s.AddBool(F_MH_FULL_VOLUME, 0);
    s.AddVText(F_MH_NOTES, L"");
    s.SetFieldCtrlSize(F_MH_NOTES, QVTableFrame::CharCells(60, 4));
    // The steps are records in a table inside the mash. The totals, the import hook and the report
    // writer all reach them through this field, by position.
    s.AddTable(F_MH_STEPS, L"steps", RT_MASH_STEP);
    s.SetFieldCtrlSize(F_MH_STEPS, QVTableFrame::CharCells(50, 8));
    QVTableFrame::AddCloudState(s);
    QVTableFrame::AddStatus(s, F_MH_STATUS);
    s.AddBool(F_MH_ADJUST_TUN, 1);
    s.AddVolume(F_MH_TUN_VOLUME, 640.0, O_UNIT_MASH_VOLUME);
    s.AddWeight(F_MH_TUN_WEIGHT, 160.0, O_UNIT_WEIGHT);
    s.AddDouble(F_MH_TUN_HEAT, 0.3, 0);
    s.SetPrecision(F_MH_TUN_HEAT, 2);
    s.AddDoubleFunc(F_MH_MASH_VOLUME, MashTunVolFunc, QFMT_READONLY);
    s.SetUnits(F_MH_MASH_VOLUME, QUT_VOLUME, QU_FL_OZ, O_UNIT_VOLUME, 0);
    s.AddDoubleFunc(F_MH_TOTAL_WATER, MashTotWaterFunc, QFMT_READONLY);
    s.SetUnits(F_MH_TOTAL_WATER, QUT_VOLUME, QU_FL_OZ, O_UNIT_VOLUME, 0);
    s.AddIntFunc(F_MH_NUM_STEPS, L"F_MH_NUM_STEPS", MashStepsFunc, QFMT_READONLY);
    // Declared as a computed field, so asking for its value is what runs RecalculateMash.
    s.AddDoubleFunc(F_RECALC, RecalculateMash, QFMT_READONLY);
    s.AddDoubleFunc(F_MH_THICKNESS, GetMainMashThickness, QFMT_READONLY);
    s.SetUnits(F_MH_THICKNESS, L"l/kg", 2);
    // The forms are declared here and not in InitMashSchema, after the stored and computed fields
    // that their lists name.
    DeclareMashForms(s);
    QVTableFrame::AddTipText(s, TipFunc);
    // A mash has no longer name of its own, so both generic keys read the same field.
    QVTableFrame::AddKeyAliases(s, {{F_ING_NAME, F_MH_NAME}, {F_ING_LONG_NAME, F_MH_NAME}});
    s.AddTextFunc(F_ING_TYPE, L"Ing Type", MashIngTypeFunc, 0);
    // These keys mean nothing for a mash. Blank texts let a caller that uses the generic keys read
    // them here as well.
    QVTableFrame::AddBlankTexts(s, {{F_ING_PERCENT, L"Percent"},
                                    {F_ING_IBU, L"IBU"},
                                    {F_ING_AMOUNT, L"Amount"},
                                    {F_ING_PRICE, L"Price"}});
    // These names give fixed Celsius and kilograms for BeerXML: a sparge at 168 °F goes out as
    // about 75.6 °C and a tun of 160 oz as about 4.536 kg.
    s.AddAlias(F_MH_GRAIN_TEMP_C, L"grain_temp", F_MH_GRAIN_TEMP, 0, QU_C);
    s.AddAlias(F_MH_TUN_TEMP_C, L"tun_temp", F_MH_TUN_TEMP, 0, QU_C);
    s.AddAlias(F_MH_SPARGE_TEMP_C, L"sparge_temp", F_MH_SPARGE_TEMP, 0, QU_C);
    s.AddAlias(F_MH_TUN_WEIGHT_KG, L"tun_weight", F_MH_TUN_WEIGHT, 0, QU_KG);
    s.AddAlias(F_MH_DISPLAY_GRAIN_TEMP, L"display_grain_temp", F_MH_GRAIN_TEMP, QFMT_CONV_UNITS, 0);
    s.AddAlias(F_MH_DISPLAY_TUN_TEMP, L"display_tun_temp", F_MH_TUN_TEMP, QFMT_CONV_UNITS, 0);
    s.AddAlias(F_MH_DISPLAY_SPARGE_TEMP, L"display_sparge_temp", F_MH_SPARGE_TEMP, QFMT_CONV_UNITS,
               0);
    s.AddAlias(F_MH_DISPLAY_TUN_WEIGHT, L"display_tun_weight", F_MH_TUN_WEIGHT, QFMT_CONV_UNITS, 0);
    s.AddAlias(F_MH_DISPLAY_GRAIN_WEIGHT, L"grain_weight", F_MH_GRAIN_WEIGHT, QFMT_CONV_UNITS, 0);
    // Two names, batch_sparge_yesno and batch_sparge, read the same flag, so either one works in a
    // report.
    QVTableFrame::AddNameAliases(s, {{L"name", F_MH_NAME},
                                     {L"notes", F_MH_NOTES},
                                     {L"tun_specific_heat", F_MH_TUN_HEAT},
                                     {L"equip_adjust", F_MH_ADJUST_TUN},
                                     {L"batch_sparge_yesno", F_MH_BATCH_SPARGE},
                                     {L"batch_sparge", F_MH_BATCH_SPARGE},
                                     {L"batch_sparge_pct", F_MH_BATCH_SHARE},
                                     {L"even_batch_sparge", F_MH_EVEN_BATCH},
                                     {L"batch_drain_first", F_MH_DRAIN_FIRST},
                                     {L"num_steps", F_MH_NUM_STEPS}});
    // Last: reports write the steps through their own writer, in step order.
    s.AddAlias(F_MH_STEP_LIST, L"mash_steps", F_MH_STEPS, 0, 0);
    // The writer is bound to the alias and not to F_MH_STEPS, so the table field itself keeps its
    // normal handling.
    s.SetSpecialFunc(F_MH_STEP_LIST, WriteStepTable);
    // BeerXML's MASH_STEPS element is the step table itself (the reader reads into a table
    // field, never into an alias of one).
    s.AddXMLName(F_MH_STEPS, L"mash_steps");
}

void QVMash::DeclareMashForms(QSchema& s)
{
    QVTableFrame::AddTemplate(s, MashTemplate, MashFieldIds, MashSizerFunc, RefreshMashDialog);
    MashTemplate.AddHandler(M_MASH_ADD_STEP, AddMashStep);
    MashTemplate.AddHandler(M_MASH_DELETE_STEP, DeleteMashStep);
    MashTemplate.AddHandler(M_MASH_EDIT_STEP, EditMashStep);
    MashTemplate.AddHandler(F_MH_STEPS, EditMashStep);  // a row of the step list activated
    // Both buttons share one handler, so moving a step up or down has to be told apart by the
    // command it receives.
    MashTemplate.AddHandler(M_MASH_STEP_UP, MashStepUpDown);
    MashTemplate.AddHandler(M_MASH_STEP_DOWN, MashStepUpDown);
    QVTableFrame::AddTemplate(s, MashChooserTemplate, MashFieldIds, MashChooserFunc,
                              RefreshMashChooser);
    MashChooserTemplate.AddHandler(M_CHOOSER_NEW_MASH, ChooserCreateMash);
    MashChooserTemplate.AddHandler(M_ADDONS_MASH, ChooserPlugin);
}

// ---- Totals -------------------------------------------------------------------------------------

double QVMash::MashStepTotInfusionFunc(QData& step)
{
    // With 320 fl oz of infusion and 64 of mash-in water the step takes 384 fl oz, which is 3 US
    // gallons.
    return step.GetDouble(F_MS_INFUSION) + step.GetDouble(F_MS_MASH_IN);
}

double QVMash::MashTotWaterFunc(QData& mash)
{
    QData steps(mash.GetDb(), mash.GetObject(F_MH_STEPS));
    // The loop tests for a table again, so when the assertion does not stop the program the total
    // is simply 0.
    QV_ASSERT(steps.IsTable(), wxT("QVMash"));
    double water = 0;
    for (int i = 0; steps.IsTable() && i < steps.TGetSize(); ++i)
    {
        QData step(mash.GetDb(), steps.TGetItem(i));
        // A decoction draws from the mash and returns to it, so it brings no new water. Infusions
        // of 384 and 64 fl oz with a decoction between them total 448.
        if (step.IsValid() && step.GetInt(F_MS_TYPE) != DECOCTION)
            water += step.GetDouble(F_MS_TOT_INFUSION);
    }
    return water;
}

int QVMash::MashStepsFunc(QData& mash)
{
    QData steps(mash.GetDb(), mash.GetObject(F_MH_STEPS));
    QV_ASSERT(steps.IsTable(), wxT("QVMash"));
    // Counts every row, whatever its type and also when its record is not valid, while
    // MashTotWaterFunc passes over invalid ones. Without a table the count is 0.
    return steps.IsTable() ? steps.TGetSize() : 0;
}

// ---- Texts --------------------------------------------------------------------------------------

void QVMash::MashStepDescriptionFunc(QData& step, wxString& text)
{
    // Cleared first, because a type without a case below leaves the text as it is, and the
    // caller's old text would then remain.
    text.clear();
    switch (step.GetInt(F_MS_TYPE))
    {
    case INFUSION:
        // Temperatures are compared in Fahrenheit, as stored. Water boils at 212 °F at sea level,
        // so hotter strike water gets a message in place of an instruction.
        if (step.GetDouble(F_MS_STRIKE_TEMP) > 212)
            text = Res(S_MASH_DESC_TOO_HOT);
        else
            text = Words({Res(S_MASH_DESC_ADD), step.GetFieldText(F_MS_TOT_INFUSION, QV_TEXT_UNITS),
                          Res(S_MASH_DESC_WATER_AT),
                          step.GetFieldText(F_MS_STRIKE_TEMP, QV_TEXT_UNITS)});
        break;
    case DECOCTION:
    {
        // A step kept from before the amount was bounded at 0 may still hold a negative one.
        const double drawn = step.GetDouble(F_MS_DECOCTION);
        // Tested before the amount: with no water in the mash yet there is nothing to draw off,
        // whatever the decoction field holds.
        if (IsZero(step.GetDouble(F_MS_WATER_BEFORE)))
            text = Res(S_MASH_DESC_NO_WATER);
        else if (drawn < 0 || IsZero(drawn))
            text = Res(S_MASH_DESC_NO_DECOCTION);
        else
            text = Words({Res(S_MASH_DESC_REMOVE), step.GetFieldText(F_MS_DECOCTION, QV_TEXT_UNITS),
                          Res(S_MASH_DESC_BOIL)});
        break;
    }
    case TEMPERATURE:
        // A heated step may also add water. This part gives the opening words, with or without an
        // amount, and the line after it adds the temperature and the ramp time in both cases.
        if (!IsZero(step.GetDouble(F_MS_TOT_INFUSION)))
            text = Words({Res(S_MASH_DESC_ADD), step.GetFieldText(F_MS_TOT_INFUSION, QV_TEXT_UNITS),
                          Res(S_MASH_DESC_AND_HEAT)});
        else
            text = Res(S_MASH_DESC_HEAT);
        text = Words({text, step.GetFieldText(F_MS_TEMP, QV_TEXT_UNITS), Res(S_MASH_DESC_OVER),
                      step.GetFieldText(F_MS_RAMP, QV_TEXT_UNITS)});
        break;
    default:
        break;
    }
}

// Gives one message at most, the negative infusion before the strike temperature, and an empty
// text when neither applies. The limit of 212.1 allows a tenth of a degree for rounding.
void QVMash::MashStepError(QData& step, wxString& text)
{
    const double infusion = step.GetDouble(F_MS_INFUSION);
    // The zero test keeps a tiny negative remainder of the arithmetic from being reported as a
    // negative infusion.
    if (!IsZero(infusion) && infusion < 0)
        text = Res(S_MASH_ERR_NEGATIVE);
    else if (step.GetDouble(F_MS_STRIKE_TEMP) > 212.1)
        text = Res(S_MASH_ERR_TOO_HOT);
    else
        text.clear();
}

void QVMash::MashIngTypeFunc(QData&, wxString& text)
{
    text = Res(S_MASH_TITLE_MASH);
}

void QVMash::TipFunc(QData& mash, wxString& text)
{
    QVTableFrame::TipText(mash, F_MH_NUM_STEPS, F_MH_NOTES, text);
}

// Serves both directions. To text, it divides the water by the grain and scales the result to the
// brewer's unit; from text, it solves the same relation for the infusion and stores that. A change
// to one half needs the matching change in the other.
void QVMash::MashStepWaterGrainFunc(QData& step, wxString& text, bool toText)
{
    const double grain = step.GetDouble(F_MS_GRAIN_WEIGHT);
    const double before = step.GetDouble(F_MS_WATER_BEFORE);
    if (toText)
    {
        double ratio = 0;
        // Without grain the ratio stays 0, which avoids dividing by zero.
        if (!IsZero(grain))
        {
            // A decoction adds no water, so only what was in the mash before counts. With 160 oz
            // of grain, 100 fl oz before and an infusion of 300, the ratio is 400 / 160 = 2.5,
            // which is 1.25 quarts per pound.
            const double water = step.GetInt(F_MS_TYPE) == DECOCTION
                                     ? before
                                     : before + step.GetDouble(F_MS_INFUSION);
            ratio = water / grain;
        }
        wxString label;
        int precision = 3;
        // Changes the label and the precision as well as the ratio, so it has to run before the
        // units are set from them.
        ratio = QVTableFrame::ScaleWaterGrain(ratio, label, precision);
        // The export's text (an alias, with a copy of the label from when the type was
        // declared) names the unit of this figure too.
        if (QSchema* type = step.GetSchema())
            for (const int field : {F_MS_WATER_GRAIN, F_MS_RATIO_TEXT})
                type->SetUnits(field, label.wc_str(), precision);
        QStringFromDouble(ratio, text, 3, 0);
        return;
    }
    wxString typed = text;
    const double ratio = QStringToDouble(typed, 0);
    // Fluid ounces of water per ounce of grain for a typed ratio of 1: 32 / 16 = 2 for quarts per
    // pound, and about 33.81 / 35.27 = 0.959 for litres per kilogram.
    const double perWeight =
        MetricRatio() ? QConvertVolume(1, QU_L, QU_FL_OZ) / QConvertWeight(1, QU_KG, QU_OZ)
                      : QConvertVolume(1, QU_QT, QU_FL_OZ) / QConvertWeight(1, QU_LB, QU_OZ);
    // A typed 1.5 quarts per pound with 160 oz of grain and 100 fl oz before gives 1.5 * 2 * 160 -
    // 100 = 380 fl oz. A typed 0.25 gives -20, which is stored too, and MashStepError then shows
    // its message for a negative infusion.
    const double infusion = ratio * perWeight * grain - before;
    // An infusion within an ounce of nothing is no water the brewer meant: the amount stays.
    if (std::fabs(infusion) > 1)
        step.SetDouble(F_MS_INFUSION, infusion);
}

int QVMash::MashStepIconFunc(QData& step)
{
    switch (step.GetInt(F_MS_TYPE))
    {
    case DECOCTION:
        return RT_TOOL_DECOCTION;
    case TEMPERATURE:
        return RT_TOOL_TEMPERATURE;
    // Infusions and unknown types share the icon of the mash itself.
    default:
        return RT_MASH;
    }
}

wxString QVMash::HtmlView(QData* mash, int)
{
    // Has to come before the recalculation, which takes the record by reference.
    if (!mash || !mash->IsValid())
        return wxEmptyString;
    // The card shows the steps' strike temperatures and amounts: work them out once for it.
    QVMash::Recalculate(*mash);
    return QVTableFrame::HtmlCard(
        *mash,
        {{QVHtmlBlock::COLUMN,
          S_MASH_TITLE_TEMPS,
          {F_MH_GRAIN_TEMP, F_MH_TUN_TEMP, F_MH_SPARGE_TEMP}},
         {QVHtmlBlock::COLUMN, S_MASH_TITLE_MASH, {F_MH_GRAIN_WEIGHT, F_MH_BOIL_TEMP}},
         {QVHtmlBlock::TABLE, 0, {F_MH_STEPS}},
         {false,
          S_MASH_TITLE_SPARGE,
          {F_MH_BATCH_SPARGE, F_MH_BATCH_SHARE, F_MH_EVEN_BATCH, F_MH_DRAIN_FIRST}},
         {QVHtmlBlock::COLUMN, S_MASH_TITLE_FULL, {F_MH_FULL_VOLUME, F_MH_FULL_WATER}}},
        F_MH_NOTES);
}

// ---- BeerXML, hooks and reports -----------------------------------------------------------------

bool QVMash::MashStepImportXMLFunc(QData& step, wxString& tag, wxString& value)
{
    // BeerXML gives litres and Celsius, while the fields hold fluid ounces and Fahrenheit: 10 L
    // become about 338.1 and 67 °C become 152.6. Times are minutes on both sides and need no
    // conversion.
    tag.MakeLower();
    if (tag == wxT("name"))
        step.SetString(F_MS_NAME, value);
    else if (tag == wxT("type"))
    {
        // Lower() returns a new string, so the element's own text is not changed. An unknown word
        // gives a negative code and the step keeps its type.
        const int code = MashStepTypes.FindWord(value.Lower());
        if (code >= 0)
            step.SetInt(F_MS_TYPE, code);
    }
    else if (tag == wxT("infuse_amount"))
        step.SetDouble(F_MS_INFUSION, QConvertUnits(NumberOf(value), QU_L, QU_FL_OZ));
    else if (tag == wxT("step_temp"))
        step.SetDouble(F_MS_TEMP, QConvertUnits(NumberOf(value), QU_C, QU_F));
    else if (tag == wxT("step_time"))
        step.SetDouble(F_MS_TIME, NumberOf(value));
    else if (tag == wxT("ramp_time"))
        step.SetDouble(F_MS_RAMP, NumberOf(value));
    else if (tag != wxT("version") && tag != wxT("end_temp"))
        return false;
    // Version and end_temp also end here: they count as handled although nothing is stored.
    return true;
}

bool QVMash::MashImportXMLFunc(QData& mash, wxString& tag, wxString& value)
{
    // Handles only what needs a conversion or a word test, besides the name. Other elements, the
    // step table among them, return false. For equip_adjust any word but "true", in either case,
    // gives 0.
    tag.MakeLower();
    if (tag == wxT("name"))
        mash.SetString(F_MH_NAME, value);
    else if (tag == wxT("grain_temp") || tag == wxT("tun_temp") || tag == wxT("sparge_temp"))
        mash.SetDouble(tag == wxT("grain_temp") ? F_MH_GRAIN_TEMP
                       : tag == wxT("tun_temp") ? F_MH_TUN_TEMP
                                                : F_MH_SPARGE_TEMP,
                       QConvertUnits(NumberOf(value), QU_C, QU_F));
    else if (tag == wxT("tun_weight"))
        mash.SetDouble(F_MH_TUN_WEIGHT, QConvertUnits(NumberOf(value), QU_KG, QU_OZ));
    else if (tag == wxT("equip_adjust"))
        mash.SetInt(F_MH_ADJUST_TUN, value.Lower() == wxT("true") ? 1 : 0);
    else if (tag != wxT("version"))
        return false;
    return true;
}

void QVMash::MashExportHook(QData& mash)
{
    // Changes the mash record itself and not a copy, so the mark is still set after the export.
    mash.SetInt(F_MH_EXPORTED, 1);
}

void QVMash::MashImportHook(QData& mash)
{
    // Other programs write a bag mash as a full-volume profile whose first step is whatever they
    // keep there; ours are marked when written and keep their own first step.
    if (mash.GetInt(F_MH_EXPORTED) || !mash.GetInt(F_MH_FULL_VOLUME) ||
        !mash.GetName().StartsWith(wxT("BIAB,")))
        return;
    // The step table is opened only after the tests above, so a marked mash, one without full
    // volume or one with another name is left untouched.
    QData steps(mash.GetDb(), mash.GetObject(F_MH_STEPS));
    // An empty table has no first step to change. Only the type of item 0 is set; its amounts and
    // temperatures stay, and so do the later steps.
    if (steps.IsTable() && steps.TGetSize() > 0)
        QData(mash.GetDb(), steps.TGetItem(0)).SetInt(F_MS_TYPE, INFUSION);
}

void QVMash::WriteStepTable(QStream& stream, QData& mash, int)
{
    QData steps(mash.GetDb(), mash.GetObject(F_MH_STEPS));
    // A mash without a database has no document either. The pointer then stays null and the test
    // below returns without writing anything.
    QDocument* document = mash.GetDb() ? mash.GetDb()->GetDocument() : nullptr;
    if (!document || !steps.IsTable())
        return;
    // Passes the id of the real table field and not that of the alias the writer is bound to,
    // since the rows belong to F_MH_STEPS.
    QVTableFrame::GetLinks().exportAnyTable(*document, stream, F_MH_STEPS, steps);
}
