// The equipment table: the declaration of record type "Equipment" with its code lists, aliases
// and forms, which recipes a type of equipment suits, the volumes of the boil and its losses, the
// boil-off conversion of read profiles, the BeerXML mapping, the tooltip and the HTML card.
#include "Tables/QVEquip.h"

#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VDialogTemplate.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VUnits.h"

#include <algorithm>

namespace
{
// The module's globals, shared by every database that declares the type.
QVCodeList EquipTypes({S_EQUIP_TYPE_ANY, S_WN_EXTRACT, S_WN_PARTIAL, S_WN_ALL_GRAIN,
                       S_RECIPE_TYPE_CIDER, S_RECIPE_TYPE_MEAD, S_RECIPE_TYPE_WINE},
                      {});
QVCodeList AcidModels({S_EQUIP_ACID_SIMPLE, S_EQUIP_ACID_DISSOCIATION}, {});

// Ends with 0, as do the other field id lists here. DeclareForms hands this one list to both the
// edit form and the chooser, so a field added to a form belongs here as well. F_E_PRE_TRUB_VOLUME
// and F_TIP_TEXT are in this list but not in the user list below.
const int EquipFieldIds[] = {F_E_NAME,
                             F_E_TUN_VOLUME,
                             F_E_TUN_WEIGHT,
                             F_E_TUN_HEAT,
                             F_E_TYPE,
                             F_E_HAS_BOIL,
                             F_E_ACID_MODEL,
                             F_E_LAUTER_DEADSPACE,
                             F_E_TOP_UP_KETTLE,
                             F_E_BOIL_SIZE,
                             F_E_CALC_BOIL,
                             F_E_EVAP_RATE,
                             F_E_BOIL_TIME,
                             F_E_BOIL_OFF,
                             F_E_TRUB_LOSS,
                             F_E_COOL_LOSS_PCT,
                             F_E_COOL_LOSS,
                             F_E_BATCH_SIZE,
                             F_E_TOP_UP_WATER,
                             F_E_FERMENTER_LOSS,
                             F_E_FINAL_VOLUME,
                             F_E_MASH_ADDITION,
                             F_E_ELEVATION,
                             F_E_EFFICIENCY,
                             F_E_HOP_UTIL,
                             F_E_POST_BOIL_UTIL,
                             F_E_POST_BOIL_TIME,
                             F_E_NOTES,
                             F_E_POST_BOIL_VOLUME,
                             F_E_PRE_TRUB_VOLUME,
                             F_E_ADJ_DEADSPACE,
                             F_TIP_TEXT,
                             F_E_BOIL_OFF_HOURLY,
                             F_E_TOTAL_BOIL_OFF,
                             F_E_STATUS,
                             0};
// The field list that InitEquipSchema passes to NewType with the declaration, apart from the list
// the forms use. A new stored field has to be considered for both.
const int EquipUserFieldIds[] = {F_E_NAME,
                                 F_E_TUN_VOLUME,
                                 F_E_TUN_WEIGHT,
                                 F_E_TUN_HEAT,
                                 F_E_TYPE,
                                 F_E_LAUTER_DEADSPACE,
                                 F_E_TOP_UP_KETTLE,
                                 F_E_BOIL_SIZE,
                                 F_E_CALC_BOIL,
                                 F_E_EVAP_RATE,
                                 F_E_BOIL_TIME,
                                 F_E_BOIL_OFF,
                                 F_E_TRUB_LOSS,
                                 F_E_COOL_LOSS_PCT,
                                 F_E_COOL_LOSS,
                                 F_E_BATCH_SIZE,
                                 F_E_TOP_UP_WATER,
                                 F_E_FERMENTER_LOSS,
                                 F_E_FINAL_VOLUME,
                                 F_E_MASH_ADDITION,
                                 F_E_ELEVATION,
                                 F_E_EFFICIENCY,
                                 F_E_HOP_UTIL,
                                 F_E_POST_BOIL_UTIL,
                                 F_E_POST_BOIL_TIME,
                                 F_E_NOTES,
                                 F_E_POST_BOIL_VOLUME,
                                 F_E_ADJ_DEADSPACE,
                                 F_E_BOIL_OFF_HOURLY,
                                 F_E_TOTAL_BOIL_OFF,
                                 F_E_ACID_MODEL,
                                 F_E_STATUS,
                                 0};
// Post-boil utilisation, its time and the notes weigh 1000 each: enough to tell two profiles
// apart that differ only there, too little to make a match of their own.
const int ScoreEquipFieldIds[] = {F_E_NAME,
                                  F_E_FINAL_VOLUME,
                                  F_E_BOIL_SIZE,
                                  F_E_BOIL_TIME,
                                  F_E_TUN_VOLUME,
                                  F_E_TUN_WEIGHT,
                                  F_E_TUN_HEAT,
                                  F_E_LAUTER_DEADSPACE,
                                  F_E_TOP_UP_KETTLE,
                                  F_E_CALC_BOIL,
                                  F_E_EVAP_RATE,
                                  F_E_BOIL_OFF,
                                  F_E_BOIL_OFF_HOURLY,
                                  F_E_TRUB_LOSS,
                                  F_E_COOL_LOSS_PCT,
                                  F_E_COOL_LOSS,
                                  F_E_BATCH_SIZE,
                                  F_E_TOP_UP_WATER,
                                  F_E_FERMENTER_LOSS,
                                  F_E_MASH_ADDITION,
                                  F_E_EFFICIENCY,
                                  F_E_HOP_UTIL,
                                  F_E_POST_BOIL_UTIL,
                                  F_E_POST_BOIL_TIME,
                                  F_E_NOTES,
                                  0};
// Each weight belongs to the field at the same position in ScoreEquipFieldIds, so the two arrays
// must be reordered together. The name counts most, each of the next four fields half as much as
// the one before it, then seventeen fields weigh 8000 each. The closing 0 pairs with the closing 0
// of the ids.
const int ScoreEquipWeights[] = {256000, 128000, 64000, 32000, 16000, 8000, 8000, 8000, 8000,
                                 8000,   8000,   8000,  8000,  8000,  8000, 8000, 8000, 8000,
                                 8000,   8000,   8000,  8000,  1000,  1000, 1000, 0};
// Both arrays hold int, so equal byte sizes mean equal counts, closing zeros included. This stops
// the build when a field is added without a weight, but it cannot notice two weights in the wrong
// order.
static_assert(sizeof(ScoreEquipFieldIds) == sizeof(ScoreEquipWeights),
              "one weight for each match field");
// Exactly the sum of the first five weights: 256000 + 128000 + 64000 + 32000 + 16000. All weights
// except the name's come to 379000, so no sum without the name reaches the threshold, whatever
// else agrees. Changing a weight means working this number out again.
const int EQUIP_SCORE_THRESHOLD = 496000;

// Both templates live as long as the program and start out with just their ids; DeclareForms gives
// them their fields, builders and refresh functions.
VDialogTemplate EquipTemplate(RT_EQUIPMENT);
VDialogTemplate EquipChooserTemplate(M_CHOOSE_EQUIPMENT);
}  // namespace

// ---- Declaration --------------------------------------------------------------------------------

void QVEquip::InitEquipSchema(QDb& db)
{
    // Leaving here keeps a second call for the same database from adding every field, alias and
    // form again.
    if (QVTableFrame::IsDeclared(db, RT_EQUIPMENT))
        return;
    // The id lists and the BeerXML reader go in with the type itself; the calls that follow add to
    // the schema returned here.
    QSchema* s = QVTableFrame::NewType(
        db, {RT_EQUIPMENT, L"Equipment", L"EQUIPMENT", EquipImportXMLFunc, ScoreEquipFieldIds,
             ScoreEquipWeights, EQUIP_SCORE_THRESHOLD, EquipUserFieldIds});
    // An add-on pack finds the equipment profiles it brought by the recipes it suits and name.
    QVTableFrame::SetMatchKeys(RT_EQUIPMENT, {F_E_TYPE, QVTableFrame::MATCH_NAME});
    // The import hook finishes what EquipImportXMLFunc leaves open: an evaporation rate read from
    // BeerXML becomes a boil-off there, once the boil size is known.
    s->SetImportHook(EquipImportHook);
    s->SetExportHook(EquipExportHook);
    // Stored fields come first, then the computed ones. The aliases further down point at both
    // kinds, for example at F_E_BATCH_SIZE, which is stored, and at F_E_FINAL_VOLUME, which is
    // computed.
    DeclareFields(*s);
    DeclareComputed(*s);
    s->SetIconId(RT_EQUIPMENT);
    DeclareForms(*s);
    DeclareAliases(*s);
    s->SetHtmlFunc(HtmlView);
}

void QVEquip::DeclareFields(QSchema& s)
{
    s.AddVText(F_E_NAME, QGetRes()->GetString(S_EQUIP_DEFAULT_NAME).wc_str());
    s.SetFieldCtrlSize(F_E_NAME, QVTableFrame::CharCells(40));
    // The texts of EquipTypes stand in the order of enum Type, from ANY at 0 to WINE at 6.
    // EquipmentCompatible and ShowsBoil compare the stored number with that enum, so keep the list
    // and the enum in step.
    EquipTypes.Declare(s, F_E_TYPE, ANY);
    // Has a say for cider, mead and wine equipment; ShowsBoil ignores it for the types below
    // CIDER, which is why beer profiles can leave it at 0.
    s.AddBool(F_E_HAS_BOIL, 0);
    // Volume defaults are in US fluid ounces, 128 to the gallon, so 640 is 5 gallons. Weights are
    // in ounces, so the 160 of the next line is 10 pounds.
    s.AddVolume(F_E_TUN_VOLUME, 640, O_UNIT_VOLUME);
    s.AddWeight(F_E_TUN_WEIGHT, 160, O_UNIT_WEIGHT);
    s.AddBool(F_E_BOIL_OFF_HOURLY, 1);
    s.AddDouble(F_E_TUN_HEAT, 0.3, 0);
    s.AddVolume(F_E_LAUTER_DEADSPACE, 0, O_UNIT_VOLUME);
    s.AddVolume(F_E_MASH_ADDITION, 0, O_UNIT_VOLUME);
    s.AddBool(F_E_ADJ_DEADSPACE, 0);
    s.AddBool(F_E_CALC_BOIL, 1);
    // 6 gallons, but just a starting value: F_E_CALC_BOIL is on by default, and the first
    // recalculation of an otherwise unchanged profile replaces 768 with about 730.67 (see
    // CalcBoilSize).
    s.AddVolume(F_E_BOIL_SIZE, 768, O_UNIT_VOLUME);
    s.AddDouble(F_E_BOIL_TIME, 60, 0);
    s.SetPrecision(F_E_BOIL_TIME, 0);
    // Holds the rate read from BeerXML until the import hook turns it into a boil-off. It is
    // separate from F_E_EVAP_RATE, which is computed from the boil-off and cannot be set.
    s.AddPercent(F_E_EVAP_PERCENT, 10);
    AcidModels.Declare(s, F_E_ACID_MODEL, L"F_E_ACID_MODEL", 1);
    s.AddBool(F_E_BOIL_OFF_STATE, 0);  // also -1: an evaporation rate waiting for conversion
    s.AddVolume(F_E_BOIL_OFF, 64, O_UNIT_VOLUME);
    s.AddVolume(F_E_TRUB_LOSS, 0, O_UNIT_VOLUME);
    s.AddPercent(F_E_COOL_LOSS_PCT, 4);
    s.AddVolume(F_E_TOP_UP_KETTLE, 0, O_UNIT_VOLUME);
    s.AddVolume(F_E_BATCH_SIZE, 640, O_UNIT_VOLUME);
    s.AddVolume(F_E_FERMENTER_LOSS, 0, O_UNIT_VOLUME);
    s.AddVolume(F_E_TOP_UP_WATER, 0, O_UNIT_VOLUME);
    s.AddPercent(F_E_EFFICIENCY, 72);
    s.AddPercent(F_E_HOP_UTIL, 100);
    s.AddVText(F_E_NOTES, L"");
    s.SetFieldCtrlSize(F_E_NOTES, QVTableFrame::CharCells(65, 4));
    // Stored in feet whatever the brewer reads it in.
    s.AddDouble(F_E_ELEVATION, 0, 0);
    s.SetPrecision(F_E_ELEVATION, 0);
    s.SetUnits(F_E_ELEVATION, QUT_LENGTH, QU_FT, O_UNIT_ELEVATION, O_DEC_ELEVATION);
    s.AddBool(F_E_POST_BOIL_UTIL, 0);
    s.AddInt(F_E_POST_BOIL_TIME, 0);
    QVTableFrame::AddCloudState(s);
    QVTableFrame::AddStatus(s, F_E_STATUS);
}

void QVEquip::DeclareComputed(QSchema& s)
{
    // The rate is a ratio, so it gets a fixed unit text instead of a unit that follows the
    // brewer's settings.
    s.AddDoubleFunc(F_E_EVAP_RATE, EquipEvapRate, QFMT_READONLY);
    s.SetUnits(F_E_EVAP_RATE, L"%/hour", 1);
    // These five volumes are worked out in fluid ounces from stored fields that use the same unit,
    // so one loop can give them all the same unit and display option.
    const std::pair<int, QDoubleFunc> volumes[] = {{F_E_TOTAL_BOIL_OFF, TotBoilOffFunc},
                                                   {F_E_COOL_LOSS, EquipCoolLossFunc},
                                                   {F_E_FINAL_VOLUME, EquipBottleVolFunc},
                                                   {F_E_POST_BOIL_VOLUME, PostBoilVolFunc},
                                                   {F_E_PRE_TRUB_VOLUME, PreTrubLossVolFunc}};
    for (const auto& v : volumes)
    {
        s.AddDoubleFunc(v.first, v.second, QFMT_READONLY);
        s.SetUnits(v.first, QUT_VOLUME, QU_FL_OZ, O_UNIT_VOLUME, 0);
    }
    // Unlike the other computed fields this one changes the record: reading it may store a new
    // boil size. Take care with code that reads every field of a profile in turn.
    s.AddDoubleFunc(F_RECALC, EquipRecalculate, QFMT_READONLY);
    QVTableFrame::AddTipText(s, TipFunc);
}

void QVEquip::DeclareAliases(QSchema& s)
{
    // These let code that knows just the general ingredient fields handle equipment too: both
    // names lead to the profile's name, and the amount is its batch size.
    QVTableFrame::AddKeyAliases(
        s, {{F_ING_NAME, F_E_NAME}, {F_ING_LONG_NAME, F_E_NAME}, {F_ING_AMOUNT, F_E_BATCH_SIZE}});
    s.AddTextFunc(F_ING_TYPE, L"Ing Type", EquipIngTypeFunc, 0);
    // Percentage, bitterness and price mean nothing for equipment, but a list that asks for these
    // columns still finds a field, with an empty text.
    QVTableFrame::AddBlankTexts(
        s, {{F_ING_PERCENT, L"Percent"}, {F_ING_IBU, L"IBU"}, {F_ING_PRICE, L"Price"}});
    // Report texts with the unit the brewer reads, and BeerXML's metric values under its names.
    struct Alias
    {
        int id;
        const wchar_t* name;
        int target;
        // A row uses one of the two and leaves the other 0: the display rows set a format that
        // follows the brewer's units, the BeerXML rows name a fixed metric unit.
        int format, fixedUnit;
    };
    // The unprefixed names from boil_size on are also the tags that EquipImportXMLFunc reads, in
    // the same units: litres, and kilograms for the tun weight. Changing a name or unit on one
    // side would break the round trip. display_boil_off shows the total for the boil, not the
    // stored rate per hour.
    const Alias aliases[] = {
        {F_E_DISPLAY_BOIL_SIZE, L"display_boil_size", F_E_BOIL_SIZE, QFMT_CONV_UNITS, 0},
        {F_E_DISPLAY_BATCH_SIZE, L"display_batch_size", F_E_BATCH_SIZE, QFMT_CONV_UNITS, 0},
        {F_E_DISPLAY_TUN_VOLUME, L"display_tun_volume", F_E_TUN_VOLUME, QFMT_CONV_UNITS, 0},
        {F_E_DISPLAY_TUN_WEIGHT, L"display_tun_weight", F_E_TUN_WEIGHT, QFMT_CONV_UNITS, 0},
        {F_E_DISPLAY_TOP_UP_WATER, L"display_top_up_water", F_E_TOP_UP_WATER, QFMT_CONV_UNITS, 0},
        {F_E_DISPLAY_TRUB_LOSS, L"display_trub_chiller_loss", F_E_TRUB_LOSS, QFMT_CONV_UNITS, 0},
        {F_E_DISPLAY_DEADSPACE, L"display_lauter_deadspace", F_E_LAUTER_DEADSPACE, QFMT_CONV_UNITS,
         0},
        {F_E_DISPLAY_MASH_ADDITION, L"display_mash_addition", F_E_MASH_ADDITION, QFMT_CONV_UNITS,
         0},
        {F_E_DISPLAY_TOP_UP_KETTLE, L"display_top_up_kettle", F_E_TOP_UP_KETTLE, QFMT_CONV_UNITS,
         0},
        {F_E_DISPLAY_ELEVATION, L"display_elevation", F_E_ELEVATION, QFMT_CONV_UNITS, 0},
        {F_E_DISPLAY_BOIL_OFF, L"display_boil_off", F_E_TOTAL_BOIL_OFF, QFMT_CONV_UNITS, 0},
        {F_E_DISPLAY_COOL_LOSS, L"display_cool_loss", F_E_COOL_LOSS, QFMT_CONV_UNITS, 0},
        {F_E_DISPLAY_FERMENTER_LOSS, L"display_fermenter_loss", F_E_FERMENTER_LOSS, QFMT_CONV_UNITS,
         0},
        {F_E_DISPLAY_FINAL_VOLUME, L"display_final_volume", F_E_FINAL_VOLUME, QFMT_CONV_UNITS, 0},
        {F_E_DISPLAY_POST_BOIL_VOLUME, L"display_post_boil_volume", F_E_POST_BOIL_VOLUME,
         QFMT_CONV_UNITS, 0},
        {F_E_XML_BOIL_SIZE, L"boil_size", F_E_BOIL_SIZE, 0, QU_L},
        {F_E_XML_BATCH_SIZE, L"batch_size", F_E_BATCH_SIZE, 0, QU_L},
        {F_E_XML_TUN_VOLUME, L"tun_volume", F_E_TUN_VOLUME, 0, QU_L},
        {F_E_XML_TUN_WEIGHT, L"tun_weight", F_E_TUN_WEIGHT, 0, QU_KG},
        {F_E_XML_TOP_UP_WATER, L"top_up_water", F_E_TOP_UP_WATER, 0, QU_L},
        {F_E_XML_TRUB_LOSS, L"trub_chiller_loss", F_E_TRUB_LOSS, 0, QU_L},
        {F_E_XML_DEADSPACE, L"lauter_deadspace", F_E_LAUTER_DEADSPACE, 0, QU_L},
        {F_E_XML_TOP_UP_KETTLE, L"top_up_kettle", F_E_TOP_UP_KETTLE, 0, QU_L}};
    for (const Alias& a : aliases)
        s.AddAlias(a.id, a.name, a.target, a.format, a.fixedUnit);
    // Names for fields that need neither a display format nor a fixed unit here. evap_rate leads
    // to the computed rate, while reading the tag of that name fills F_E_EVAP_PERCENT, because a
    // computed field cannot take the value.
    QVTableFrame::AddNameAliases(s, {{L"name", F_E_NAME},
                                     {L"acid_model", F_E_ACID_MODEL},
                                     {L"tun_specific_heat", F_E_TUN_HEAT},
                                     {L"evap_rate", F_E_EVAP_RATE},
                                     {L"boil_time", F_E_BOIL_TIME},
                                     {L"calc_boil_volume", F_E_CALC_BOIL},
                                     {L"hop_utilization", F_E_HOP_UTIL},
                                     {L"notes", F_E_NOTES},
                                     {L"adj_tun_deadspace", F_E_ADJ_DEADSPACE},
                                     {L"fermenter_loss", F_E_FERMENTER_LOSS},
                                     {L"final_vol", F_E_FINAL_VOLUME},
                                     {L"brewhouse_efficiency", F_E_EFFICIENCY},
                                     {L"cooling_loss_pct", F_E_COOL_LOSS_PCT},
                                     {L"cool_loss", F_E_COOL_LOSS},
                                     {L"boil_off", F_E_TOTAL_BOIL_OFF},
                                     {L"type", F_E_TYPE}});
}

void QVEquip::DeclareForms(QSchema& s)
{
    // Both templates share one field list; what differs is the function that builds the controls
    // and the one that refreshes them after a change.
    QVTableFrame::AddTemplate(s, EquipTemplate, EquipFieldIds, EquipSizerFunc, RefreshEquipDialog);
    QVTableFrame::AddTemplate(s, EquipChooserTemplate, EquipFieldIds, EquipChooserFunc,
                              RefreshEquipChooser);
    // The chooser's own buttons: the first creates a new profile, the second opens the add-ons.
    // The edit form has no such handlers.
    EquipChooserTemplate.AddHandler(M_CHOOSER_NEW_EQUIPMENT, ChooserCreateEquip);
    EquipChooserTemplate.AddHandler(M_ADDONS_EQUIPMENT, QVTableFrame::ChooserPlugin);
}

// ---- Recipes and volumes ------------------------------------------------------------------------

bool QVEquip::EquipmentCompatible(int equipmentType, int recipeType)
{
    if (equipmentType == ANY)
        return true;
    // Cider, mead and wine equipment are not told apart: a CIDER profile suits a mead recipe too.
    // Recipes of type 0 to 2 are refused.
    if (equipmentType >= CIDER)
        return recipeType >= 3;              // cider, mead, wine and seltzer recipes
    // Equipment types sit one higher than recipe types because ANY takes 0: ALL_GRAIN is 3 and
    // suits recipe type 2. A recipe of type 3 or above would need 4 or more, which was dealt with
    // above, so beer equipment refuses it.
    return equipmentType == recipeType + 1;  // extract 0, partial mash 1, all grain 2
}

bool QVEquip::IsMashType(int type)
{
    return type == ANY || type == PARTIAL_MASH || type == ALL_GRAIN;
}

bool QVEquip::ShowsBoil(QData& equipment)
{
    return equipment.GetInt(F_E_TYPE) < CIDER || equipment.GetInt(F_E_HAS_BOIL) != 0;
}

double QVEquip::TotBoilOffFunc(QData& e)
{
    const double boilOff = e.GetDouble(F_E_BOIL_OFF);
    // With the hourly flag the stored figure is a rate: 64 fl oz an hour over 90 minutes gives 96.
    // Without it the figure already covers the whole boil and the boil time plays no part.
    return e.GetInt(F_E_BOIL_OFF_HOURLY) ? boilOff * e.GetDouble(F_E_BOIL_TIME) / 60 : boilOff;
}

double QVEquip::EquipEvapRate(QData& e)
{
    // A profile without a boil size or boil time divides by 1 instead.
    double boilSize = e.GetDouble(F_E_BOIL_SIZE);
    if (boilSize <= 0)
        boilSize = 1;
    double hours = e.GetDouble(F_E_BOIL_TIME) / 60;
    if (hours == 0)
        hours = 1;
    // Dividing by the hours as well makes this a rate. 64 fl oz an hour from a 768 fl oz kettle
    // gives 8.33 % whether the boil lasts 60 minutes (64 lost) or 90 (96 lost over 1.5 hours).
    return TotBoilOffFunc(e) * 100 / (boilSize * hours);
}

double QVEquip::PostBoilVolFunc(QData& e)
{
    // Measured hot, before shrinkage: 768 less 64 leaves 704 with the default values.
    return e.GetDouble(F_E_BOIL_SIZE) - TotBoilOffFunc(e);
}

double QVEquip::EquipCoolLossFunc(QData& e)
{
    // The percentage applies to what is left after the boil, not to the boil size: 4 % of 704 is
    // 28.16. CalcBoilSize relies on the same base when it works backwards.
    return PostBoilVolFunc(e) * e.GetDouble(F_E_COOL_LOSS_PCT) / 100;
}

double QVEquip::EquipBottleVolFunc(QData& e)
{
    return e.GetDouble(F_E_BATCH_SIZE) - e.GetDouble(F_E_FERMENTER_LOSS);
}

double QVEquip::PreTrubLossVolFunc(QData& e)
{
    // The trub stays behind on the way to the fermenter, so it is added back to the batch to get
    // the volume before that loss.
    return e.GetDouble(F_E_BATCH_SIZE) + e.GetDouble(F_E_TRUB_LOSS);
}

double QVEquip::CalcBoilSize(QData& e)
{
    // A shrinkage of 100 % or more would divide by zero or turn the volume negative: 99 % at most.
    const double cooling = std::min(e.GetDouble(F_E_COOL_LOSS_PCT), 99.0);
    // The cooled volume the kettle itself must supply. Top-up water joins later and is taken off;
    // trub is left behind and is added.
    const double intoKettle =
        e.GetDouble(F_E_BATCH_SIZE) - e.GetDouble(F_E_TOP_UP_WATER) + e.GetDouble(F_E_TRUB_LOSS);
    // Runs the losses in reverse: undo the shrinkage first, then add the boil-off. The defaults
    // give 640 / 0.96 = 666.67, plus 64 is 730.67. Going forward again, 730.67 less 64 is 666.67,
    // and 4 % off that leaves the 640 of the batch. Adding the boil-off before the division would
    // inflate it as well.
    return intoKettle / (1 - cooling / 100) + TotBoilOffFunc(e);
}

void QVEquip::Recalculate(QData& equipment)
{
    // The value read is thrown away; the read is made for its side effect in EquipRecalculate.
    equipment.GetDouble(F_RECALC);
}

double QVEquip::EquipRecalculate(QData& e)
{
    // With the flag off, the boil size the brewer typed stays. CalcBoilSize does not read the old
    // boil size, so recalculating repeatedly gives the same result and does not drift.
    if (e.GetInt(F_E_CALC_BOIL))
        e.SetDouble(F_E_BOIL_SIZE, CalcBoilSize(e));
    return 0;
}

// ---- Reading and writing ------------------------------------------------------------------------

void QVEquip::EquipImportHook(QData& e)
{
    // 1. Older profiles kept the boil-off for the whole boil: it becomes a rate per hour.
    if (e.GetInt(F_E_BOIL_OFF_STATE) == 0)
    {
        // Moving the state to 1 makes the conversion happen once: a second pass through the hook
        // finds neither 0 nor -1 and changes nothing.
        e.SetInt(F_E_BOIL_OFF_STATE, 1);
        e.SetInt(F_E_BOIL_OFF_HOURLY, 1);
        const double minutes = e.GetDouble(F_E_BOIL_TIME);
        // 128 fl oz over 90 minutes becomes 85.33 an hour, and TotBoilOffFunc still gives 128 for
        // that boil. With a boil time of zero there is nothing to divide by, so the figure is kept
        // as it is.
        if (!IsZero(minutes))
            e.SetDouble(F_E_BOIL_OFF, e.GetDouble(F_E_BOIL_OFF) * 60 / minutes);
    }
    // 2. BeerXML gives a percentage of the boil size an hour.
    if (e.GetInt(F_E_BOIL_OFF_STATE) == -1)
    {
        e.SetInt(F_E_BOIL_OFF_STATE, 1);
        e.SetInt(F_E_BOIL_OFF_HOURLY, 1);
        // This waits for the hook because the result needs the boil size, and the rate's element
        // may come before it in the file. 10 % of 768 fl oz gives 76.8 an hour. It is the inverse
        // of EquipEvapRate, so a rate written and read back yields the same boil-off.
        e.SetDouble(F_E_BOIL_OFF, e.GetDouble(F_E_BOIL_SIZE) * e.GetDouble(F_E_EVAP_PERCENT) / 100);
    }
}

void QVEquip::EquipExportHook(QData& e)
{
    // If the state went out as 0, reading the profile back would convert a rate that is already
    // hourly: 64 an hour with a 90 minute boil would shrink to 42.67.
    e.SetInt(F_E_BOIL_OFF_STATE, 1);
}

bool QVEquip::EquipImportXMLFunc(QData& e, wxString& tag, wxString& value)
{
    tag.MakeLower();
    // Volumes in litres and the tun weight in kilograms, stored in fluid ounces and ounces.
    const std::pair<const wchar_t*, int> litres[] = {
        {L"boil_size", F_E_BOIL_SIZE},         {L"batch_size", F_E_BATCH_SIZE},
        {L"tun_volume", F_E_TUN_VOLUME},       {L"top_up_water", F_E_TOP_UP_WATER},
        {L"trub_chiller_loss", F_E_TRUB_LOSS}, {L"lauter_deadspace", F_E_LAUTER_DEADSPACE},
        {L"top_up_kettle", F_E_TOP_UP_KETTLE}};
    for (const auto& l : litres)
        if (tag == l.first)
        {
            // The number is parsed in the storage format rather than the brewer's, since the text
            // comes from a file.
            e.SetDouble(l.second,
                        QConvertUnits(QStringToDouble(value, QV_TEXT_STORAGE), QU_L, QU_FL_OZ));
            return true;
        }
    if (tag == wxT("name"))
        e.SetString(F_E_NAME, value);
    else if (tag == wxT("tun_weight"))
        e.SetDouble(F_E_TUN_WEIGHT,
                    QConvertUnits(QStringToDouble(value, QV_TEXT_STORAGE), QU_KG, QU_OZ));
    else if (tag == wxT("tun_specific_heat") || tag == wxT("boil_time"))
        e.SetDouble(tag == wxT("boil_time") ? F_E_BOIL_TIME : F_E_TUN_HEAT,
                    QStringToDouble(value, QV_TEXT_STORAGE));
    else if (tag == wxT("calc_boil_volume"))
        e.SetInt(F_E_CALC_BOIL, value.Lower() == wxT("true") ? 1 : 0);
    else if (tag == wxT("evap_rate"))
    {
        // Just noted here, as the boil size may not have been read yet.
        e.SetDouble(F_E_EVAP_PERCENT, QStringToDouble(value, QV_TEXT_STORAGE));
        e.SetInt(F_E_BOIL_OFF_STATE, -1);  // the import hook makes it a boil-off per hour
    }
    else if (tag != wxT("version"))
        return false;
    // Also reached for the version element, which is accepted without storing anything; returning
    // false for it would hand it back to the reader as unknown.
    return true;
}

// ---- Texts --------------------------------------------------------------------------------------

void QVEquip::EquipIngTypeFunc(QData&, wxString& text)
{
    text = QGetRes()->GetString(S_EQUIP_ING_TYPE);
}

void QVEquip::TipFunc(QData& e, wxString& text)
{
    // Unlike the other tables no key value follows the name.
    wxString notes;
    e.GetField(F_E_NOTES, notes, 0);
    // Wrapped before the name is put in front, so that the name keeps its own line whatever its
    // length.
    WrapText(notes, 50, 4);
    text = e.GetName() + wxT("\n") + notes;
}

wxString QVEquip::HtmlView(QData* e, int)
{
    // A missing or invalid record gives an empty card; everything below reads from the record
    // without checking again.
    if (!e || !e->IsValid())
        return wxEmptyString;
    const int type = e->GetInt(F_E_TYPE);
    const QVHtmlBlock rowEnd = {QVHtmlBlock::CLEAR, 0, {}};
    // The rows and blocks follow the same type and boil tests as EquipSizerFunc, so that the card
    // shows the groups the edit form shows. A field added to one usually belongs in the other.
    std::vector<int> kind = {F_E_TYPE};
    if (IsMashType(type))
        kind.push_back(F_E_EFFICIENCY);
    if (type >= CIDER)
        kind.push_back(F_E_HAS_BOIL);
    std::vector<QVHtmlBlock> blocks = {{QVHtmlBlock::COLUMN, S_EQUIP_TITLE_EQUIP, kind},
                                       {QVHtmlBlock::COLUMN,
                                        S_EQUIP_TITLE_BATCH,
                                        {F_E_BATCH_SIZE, F_E_FERMENTER_LOSS, F_E_FINAL_VOLUME}},
                                       rowEnd};
    // Cider, mead and wine equipment without a boil skips all of this and shows its type, batch
    // and notes.
    if (ShowsBoil(*e))
    {
        // Extract equipment boils but does not mash, so it gets the boil blocks below without the
        // tun and mash ones.
        if (IsMashType(type))
            blocks.insert(blocks.end(), {{QVHtmlBlock::COLUMN,
                                          S_EQUIP_TITLE_TUN,
                                          {F_E_TUN_VOLUME, F_E_TUN_WEIGHT, F_E_TUN_HEAT}},
                                         {false,
                                          S_EQUIP_TITLE_MASH,
                                          {F_E_MASH_ADDITION, F_E_LAUTER_DEADSPACE,
                                           F_E_ADJ_DEADSPACE, F_E_TOP_UP_KETTLE, F_E_ACID_MODEL}},
                                         rowEnd});
        blocks.insert(blocks.end(),
                      {{false,
                        S_EQUIP_TITLE_BOIL,
                        {F_E_BOIL_SIZE, F_E_CALC_BOIL, F_E_BOIL_TIME, F_E_BOIL_OFF,
                         F_E_BOIL_OFF_HOURLY, F_E_TOTAL_BOIL_OFF}},
                       {false,
                        S_EQUIP_TITLE_AFTER_BOIL,
                        {F_E_POST_BOIL_VOLUME, F_E_COOL_LOSS_PCT, F_E_TRUB_LOSS, F_E_TOP_UP_WATER}},
                       rowEnd,
                       {false,
                        S_EQUIP_TITLE_ELEVATION,
                        {F_E_ELEVATION, F_E_POST_BOIL_TIME, F_E_POST_BOIL_UTIL}},
                       {QVHtmlBlock::COLUMN, S_EQUIP_TITLE_HOPS, {F_E_HOP_UTIL}},
                       rowEnd});
    }
    // The notes are passed separately from the blocks, so they are part of the card for every type
    // of equipment.
    return QVTableFrame::HtmlCard(*e, blocks, F_E_NOTES);
}
