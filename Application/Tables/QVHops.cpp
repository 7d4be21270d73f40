// The hops table: the declaration of record type "Hops" with its code lists and forms, the time
// and brew-day phase of an addition, the units of extracts (kept by volume), costs, the texts of
// lists and tooltips, the BeerXML mapping and the HTML card.
#include "Tables/QVHops.h"

#include "Formulas/QuillVane4.h"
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
QVCodeList HopTypes({S_HOP_TYPE_BITTERING, S_HOP_TYPE_AROMA, S_HOP_TYPE_BOTH},
                    {L"Bittering", L"Aroma", L"Both"});
// The position in the list is the code stored in the field, so the order has to follow the Form
// enum: the leaf entry stands third and LEAF is 2. The first three words are also the ones the
// import accepts, so an entry put in among them changes what it reads.
QVCodeList HopForms({S_HOP_FORM_PELLET, S_HOP_FORM_PLUG, S_HOP_FORM_LEAF, S_HOP_FORM_CO2,
                     S_HOP_FORM_ISO},
                    {L"Pellet", L"Plug", L"Leaf", L"CO2Extract", L"ISOExtract"});
// In the order of the Use enum. The fifth word, "Aroma", is also the second word of HopTypes, so
// the same text means code 4 as a use and code 1 as a type.
QVCodeList HopUses({S_HOP_USE_BOIL, S_HOP_USE_DRY, S_HOP_USE_MASH, S_HOP_USE_FIRST_WORT,
                    S_HOP_USE_WHIRLPOOL},
                   {L"Boil", L"Dry Hop", L"Mash", L"First Wort", L"Aroma"});
// Has no BeerXML words, because the import handles no element for the stage. The positions are the
// cases PhaseFunc switches on: 0 is before packaging and 4 is the keg.
QVCodeList DryHopPhases({S_HOP_DRY_BEFORE_PACKAGING, S_HOP_DRY_PRIMARY, S_HOP_DRY_SECONDARY,
                         S_HOP_DRY_LATER, S_HOP_DRY_KEG},
                        {});

// The BeerXML form words the import reads: pellet, plug and leaf.
const int XML_FORM_COUNT = 3;

// Shared by all five forms, so a field added to one of their layouts belongs here too. The closing
// 0 ends the list, since no count is passed along with it.
const int HopsFieldIds[] = {F_H_NAME,      F_H_ORIGIN,      F_H_TYPE,       F_H_FORM,
                            F_H_ALPHA,     F_H_BETA,        F_H_AMOUNT,     F_H_HSI,
                            F_H_INVENTORY, F_H_PRICE,       F_H_USE,        F_H_DRY_TIME,
                            F_H_TIME,      F_H_NOTES,       F_ING_PRICE,    F_COST,
                            F_INV_COST,    F_CUR_INVENTORY, F_PHASE,        F_ING_ORDER,
                            F_TIP_TEXT,    F_H_INV_AMT,     F_H_ALPHA_NOTE, F_H_WHIRLPOOL_TEMP,
                            F_H_DRY_START, F_H_DRY_PHASE,   F_H_STATUS,     0};
// Leaves out the amount, the use and the timing fields, which describe one addition and not the
// variety.
const int HopsUserFieldIds[] = {F_H_NAME,  F_H_ORIGIN, F_H_TYPE,   F_H_FORM,
                                F_H_ALPHA, F_H_BETA,   F_H_HSI,    F_CUR_INVENTORY,
                                F_H_PRICE, F_H_NOTES,  F_H_STATUS, 0};
// Paired by position with ScoreHopsWeights: the name goes with 256000, the origin with 128000, and
// so on down to beta with 1000. Insert or move a field in both arrays together, and keep the 0 at
// the end of each.
const int ScoreHopsFieldIds[] = {F_H_NAME,  F_H_ORIGIN, F_H_TYPE, F_H_FORM, F_H_NOTES,
                                 F_H_ALPHA, F_H_HSI,    F_H_BETA, 0};
// The eight weights add up to 507000. All of them without the name's come to 251000, which is
// below the threshold of 320000, while name and type alone make exactly 320000.
const int ScoreHopsWeights[] = {256000, 128000, 64000, 32000, 16000, 8000, 2000, 1000, 0};
const int HOPS_SCORE_THRESHOLD = 320000;

VDialogTemplate HopsTemplate(RT_HOPS);
VDialogTemplate HopsEditTemplate(S_HOP_EDIT_FORM);
VDialogTemplate RecipeAddHopsTemplate(M_RECIPE_ADD_HOPS);
VDialogTemplate BlankHopTemplate(S_HOP_BLANK_CHOOSER);
VDialogTemplate AddHopInventoryTemplate(M_INV_ADD_HOP);

}  // namespace

// ---- Declaration --------------------------------------------------------------------------------

void QVHops::InitHopsSchema(QDb& db)
{
    if (QVTableFrame::IsDeclared(db, RT_HOPS))
        return;
    QSchema* s =
        QVTableFrame::NewType(db, {RT_HOPS, L"Hops", L"HOP", HopImportXMLFunc, ScoreHopsFieldIds,
                                   ScoreHopsWeights, HOPS_SCORE_THRESHOLD, HopsUserFieldIds});
    s->SetIconId(RT_HOPS);
    // An add-on pack finds the hops it brought by type and name.
    QVTableFrame::SetMatchKeys(RT_HOPS, {F_H_TYPE, QVTableFrame::MATCH_NAME});
    // The fields come before the forms, because the forms' lists refer to fields by id.
    DeclareFields(*s);
    DeclareForms(*s);
    s->SetHtmlFunc(HtmlView);
}

// Declares the stored fields with their defaults first, then the computed ones, then the aliases.
// An alias names a field declared above it, so a new alias goes below its target.
void QVHops::DeclareFields(QSchema& s)
{
    s.AddVText(F_H_NAME, QGetRes()->GetString(S_HOP_DEFAULT_NAME).wc_str());
    s.SetFieldCtrlSize(F_H_NAME, QVTableFrame::CharCells(50));
    s.AddFixedText(F_H_ORIGIN, 80, L"");
    s.SetFieldCtrlSize(F_H_ORIGIN, QVTableFrame::CharCells(50));
    HopTypes.Declare(s, F_H_TYPE, 0);
    HopForms.Declare(s, F_H_FORM, PELLET);
    s.AddPercent(F_H_ALPHA, 5.0);
    s.AddPercent(F_H_BETA, 2.0);
    s.AddPercent(F_H_PERCENT, 0.0);
    s.AddWeight(F_H_INVENTORY, 0.0, O_UNIT_SMALL_WEIGHT);
    s.SetUnitsFunc(F_H_INVENTORY, HopUnitsFunc);
    s.AddAlias(F_H_INV_AMT, L"F_H_INV_AMT", F_H_INVENTORY, 0, 0);
    s.SetUnitsFunc(F_H_INV_AMT, HopUnitsFunc);
    s.AddWeight(F_H_AMOUNT, 1.0, O_UNIT_SMALL_WEIGHT);
    s.SetUnitsFunc(F_H_AMOUNT, HopUnitsFunc);
    // The form also decides what the stored number means: ounces of weight for a pellet, fluid
    // ounces for an extract. Code that reads the amount directly has to look at the form as well.
    s.SetNativeUnitsFunc(F_H_AMOUNT, HopNativeUnitsFunc);
    s.AddPercent(F_H_HSI, 15.0);
    // Boil time is kept in minutes and dry-hop time in days, in two separate fields. HopTimeFunc
    // brings them to one unit according to the use.
    s.AddDouble(F_H_TIME, 60.0, 0);
    s.SetUnits(F_H_TIME, L"min", 1);
    s.AddDouble(F_H_DRY_TIME, 0.0, 0);
    s.SetUnits(F_H_DRY_TIME, L"days", 1);
    s.AddVText(F_H_NOTES, L"");
    s.SetFieldCtrlSize(F_H_NOTES, QVTableFrame::CharCells(60, 8));
    s.AddTemperature(F_H_WHIRLPOOL_TEMP, 194.44064, O_UNIT_TEMPERATURE);
    QVTableFrame::AddCloudState(s);
    QVTableFrame::AddStatus(s, F_H_STATUS);
    s.AddDouble(F_H_DRY_START, 3.0, 0);
    s.SetPrecision(F_H_DRY_START, 1);
    DryHopPhases.Declare(s, F_H_DRY_PHASE, 0);
    s.AddDouble(F_H_IBU, 0.0, QFMT_CONV_UNITS);
    s.SetUnits(F_H_IBU, L"IBUs", 1);
    s.AddInt(F_ING_ORDER, 0);
    QVTableFrame::AddPhase(s, PhaseFunc);
    HopUses.Declare(s, F_H_USE, USE_BOIL);
    // Starts at 0. When it is set, the full form adds its group of use and timing fields, and
    // RefreshHopDialog keeps the label of the time in step with the use.
    s.AddBool(F_H_IN_RECIPE, 0);
    // Hop prices per the small weight unit, or per the unit of option 8631 when option 8621 says
    // so at declaration (saving the options declares it again).
    s.AddDouble(F_H_PRICE, 2.0, 0);
    const bool perUnit = QVTableFrame::GetOption(O_HOP_PRICE_PER_UNIT, 0) != 0;
    // The price is stored per ounce whichever unit is picked to show it in. That lets the cost
    // functions multiply it by a stored weight without converting.
    s.SetUnits(F_H_PRICE, QUT_PRICE, QU_OZ, perUnit ? O_UNIT_HOP_PRICE : O_UNIT_SMALL_WEIGHT, 0);
    s.AddDoubleFunc(F_COST, HopCostFunc, QFMT_READONLY);
    s.SetUnits(F_COST, QUT_CURRENCY, 0, 0, 0);
    s.AddDoubleFunc(F_INV_COST, InventoryCostFunc, QFMT_READONLY);
    s.SetUnits(F_INV_COST, QUT_CURRENCY, 0, 0, 0);
    // Generic keys: "percent" and "IBU" both read the bitterness the addition gives.
    QVTableFrame::AddKeyAliases(s, {{F_ING_NAME, F_H_NAME},
                                    {F_ING_PERCENT, F_H_IBU},
                                    {F_ING_AMOUNT, F_H_AMOUNT},
                                    {F_ING_IBU, F_H_IBU},
                                    {F_INV_AMOUNT, F_H_INVENTORY},
                                    {F_ING_PRICE, F_H_PRICE},
                                    {F_ING_TIME, F_H_TIME},
                                    {F_ING_ALPHA, F_H_ALPHA},
                                    {F_ING_ORIGIN, F_H_ORIGIN},
                                    {F_ING_SUBTYPE, F_H_FORM}});
    QVTableFrame::AddBlankTexts(s, {{F_ING_VOLUME, L"Volume"}, {F_ING_COLOR, L"Color"}});
    s.AddTextFunc(F_ING_LONG_NAME, L"Long Name", HopLongNameFunc, 0);
    s.AddTextFunc(F_ING_TYPE, L"Ing Type", HopIngTypeFunc, 0);
    QVTableFrame::AddPhaseString(s);
    s.AddTextFunc(F_H_ALPHA_NOTE, L"AlphaNote", HopAlphaNote, QFMT_READONLY);
    s.SetFieldCtrlSize(F_H_ALPHA_NOTE, QVTableFrame::CharCells(60));
    QVTableFrame::AddTipText(s, HopTipFunc);
    // BeerXML gives the amount in kilograms, so 1 oz is written as about 0.02835. HopImportXMLFunc
    // makes the opposite conversion when it reads the element.
    s.AddAlias(F_H_AMOUNT_KG, L"amount", F_H_AMOUNT, 0, QU_KG);
    s.AddAlias(F_H_DISPLAY_INVENTORY, L"inventory", F_H_INVENTORY, QFMT_CONV_UNITS, 0);
    s.AddAlias(F_H_DISPLAY_AMOUNT, L"display_amount", F_H_AMOUNT, QFMT_CONV_UNITS, 0);
    // This is the time that applies to the use, in minutes for a dry hop too. The names boil_time
    // and dry_hop_time further down give the two stored fields as they are.
    s.AddDoubleFunc(F_H_ADD_TIME, L"time", HopTimeFunc, QFMT_READONLY);
    s.AddTextFunc(F_H_DISPLAY_TIME, L"display_time", HopDisplayTimeFunc, 0);
    QVTableFrame::AddCurInventory(s);
    QVTableFrame::AddNameAliases(s, {{L"price", F_H_PRICE},
                                     {L"alpha", F_H_ALPHA},
                                     {L"beta", F_H_BETA},
                                     {L"use", F_H_USE},
                                     {L"boil_time", F_H_TIME},
                                     {L"dry_hop_time", F_H_DRY_TIME},
                                     {L"dry_hop_start", F_H_DRY_START},
                                     {L"dry_hop_phase", F_H_DRY_PHASE},
                                     {L"name", F_H_NAME},
                                     {L"type", F_H_TYPE},
                                     {L"notes", F_H_NOTES},
                                     {L"origin", F_H_ORIGIN},
                                     {L"hsi", F_H_HSI},
                                     {L"form", F_H_FORM},
                                     {L"whirlpool_temp", F_H_WHIRLPOOL_TEMP}});
}

void QVHops::DeclareForms(QSchema& s)
{
    QVTableFrame::AddTemplate(s, HopsTemplate, HopsFieldIds, HopsSizerFunc, RefreshHopDialog);
    QVTableFrame::AddTemplate(s, HopsEditTemplate, HopsFieldIds, HopsEditSizerFunc,
                              RefreshHopDialog);
    // Only this form's layout has the details button, so only this template needs the handler.
    HopsEditTemplate.AddHandler(M_HOP_DETAILS, EditHopDetails);
    // The add and new-item buttons get their handlers from the recipe editor.
    QVTableFrame::AddTemplate(s, RecipeAddHopsTemplate, HopsFieldIds, RecipeAddHopsSizerFunc,
                              RefreshRecipeAddHops);
    // This chooser shows no fields of its own, but it shares the refresh of the recipe chooser, so
    // picking a row still copies the chosen hop into the record.
    QVTableFrame::AddTemplate(s, BlankHopTemplate, HopsFieldIds, HopEmptySizerFunc,
                              RefreshRecipeAddHops);
    QVTableFrame::AddTemplate(s, AddHopInventoryTemplate, HopsFieldIds, InventoryAddHopsSizer,
                              RefreshInventoryAddHops);
}

// ---- The per-hop formulas over a record -------------------------------------------------------

bool QVHops::HopAdditionFromRecord(QData& hop, HopAddition& out)
{
    // Cleared before the type check, so a caller that ignores a false result finds an empty
    // addition and not values from an earlier call.
    out = HopAddition();
    if (hop.GetType() != RT_HOPS)
    {
        QV_ASSERT(false, wxT("QVHops"));
        return false;
    }
    out.form = hop.GetInt(F_H_FORM);
    out.use = hop.GetInt(F_H_USE);
    out.alpha = hop.GetDouble(F_H_ALPHA);
    out.amount = hop.GetDouble(F_H_AMOUNT);
    out.time = hop.GetDouble(F_H_TIME);
    out.whirlpoolTemp = hop.GetDouble(F_H_WHIRLPOOL_TEMP);
    return true;
}

double QVHops::HopAdjustments(QData& hop, double percent, bool skipUse)
{
    HopAddition values;
    // The leading :: is needed. Inside the class the plain name finds this member, which takes a
    // record, and hides the formula that takes a HopAddition.
    return HopAdditionFromRecord(hop, values) ? ::HopAdjustments(values, percent, skipUse) : 0;
}

// A record of another type gives 0, the same number as a hop without bitterness. A caller that
// must tell them apart has to check the type itself.
double QVHops::CalcIBU(QData& hop, double gravity, double volume, double percent, bool skipUse,
                       int model)
{
    HopAddition values;
    return HopAdditionFromRecord(hop, values)
               ? ::CalcIBU(values, gravity, volume, percent, skipUse, model)
               : 0;
}

double QVHops::CalcAAU(QData& hop)
{
    HopAddition values;
    return HopAdditionFromRecord(hop, values) ? ::CalcAAU(values) : 0;
}

// ---- Time, phase, units and costs ---------------------------------------------------------------

bool QVHops::IsExtract(int form)
{
    return form == CO2_EXTRACT || form == ISO_EXTRACT;
}

double QVHops::HopTimeFunc(QData& hop)
{
    // Days become minutes: 3 days give 3 * 60 * 24 = 4320. A negative entry is raised to 0 below.
    const double minutes = hop.GetInt(F_H_USE) == USE_DRY ? hop.GetDouble(F_H_DRY_TIME) * 60 * 24
                                                          : hop.GetDouble(F_H_TIME);
    return std::max(minutes, 0.0);
}

void QVHops::HopDisplayTimeFunc(QData& hop, wxString& text)
{
    // A dry hop's time is its days in the fermenter; its boil time is what its form was left at.
    text =
        hop.GetFieldText(hop.GetInt(F_H_USE) == USE_DRY ? F_H_DRY_TIME : F_H_TIME, QV_TEXT_UNITS);
}

// Gives a number that grows along the brew day: mash 3000, first wort 4000, boil from base 5000,
// whirlpool from base 6000, then the dry-hop stages from 7000 to 11000. The bases lie 1000 apart,
// which leaves room for the day or time within a stage.
int QVHops::PhaseFunc(QData& hop)
{
    const int use = hop.GetInt(F_H_USE);
    if (use == USE_DRY)
    {
        // Bounded before the cast, because converting a double that does not fit an int is
        // undefined in C++.
        const double start = std::max(std::min(hop.GetDouble(F_H_DRY_START), 1e6), -1e6);
        // Adding a half before the cut rounds a positive day to the nearest whole one: 3.4 becomes
        // 3 and 3.5 becomes 4.
        const int d = int(start + 0.5);
        switch (hop.GetInt(F_H_DRY_PHASE))
        {
        case 1:
            return 7000 + d;
        case 2:
            return 8000 + d;
        case 3:
            return 9000 + d;
        case 4:
            return 11000 + d;
        // Stage 0 and any unknown code end here. Three days before packaging give 9997 and one day
        // gives 9999, so the earlier addition has the lower number and both stay below the keg's
        // 11000.
        default:
            return 10000 - d;  // days before packaging count down to it
        }
    }
    if (use == USE_MASH)
        return 3000;
    if (use == USE_FIRST_WORT)
        return 4000;
    return QVTableFrame::TimedPhase(use == USE_WHIRLPOOL ? 6000 : 5000, hop.GetDouble(F_H_TIME));
}

// Gives the unit of the stored amount, while HopUnitsFunc gives the one it is shown in. Both ask
// IsExtract, so they switch from weight to volume at the same forms.
int QVHops::HopNativeUnitsFunc(QData& hop, int)
{
    return IsExtract(hop.GetInt(F_H_FORM)) ? QU_FL_OZ : QU_OZ;
}

int QVHops::HopUnitsFunc(QData& hop)
{
    // The 0 names no special unit, which leaves other forms with the unit declared for the field.
    // As the answer depends on the form, the refresh functions update the amount's units when the
    // form changes.
    return IsExtract(hop.GetInt(F_H_FORM)) ? QU_ML : 0;
}

double QVHops::HopCostFunc(QData& hop)
{
    // Worked out at each reading and not stored. With the default price of 2.0 and amount of 1.0
    // it gives 2.0.
    return hop.GetDouble(F_H_PRICE) * hop.GetDouble(F_H_AMOUNT);
}

double QVHops::InventoryCostFunc(QData& hop)
{
    return hop.GetDouble(F_H_PRICE) * hop.GetDouble(F_H_INVENTORY);
}

// ---- Texts --------------------------------------------------------------------------------------

void QVHops::HopIngTypeFunc(QData&, wxString& text)
{
    text = QGetRes()->GetString(S_HOP_ING_TYPE);
}

void QVHops::HopAlphaNote(QData& hop, wxString& text)
{
    const int form = hop.GetInt(F_H_FORM);
    // Any form other than the two extracts, an unknown code included, gets the plain note.
    text = QGetRes()->GetString(form == CO2_EXTRACT   ? S_HOP_NOTE_CO2
                                : form == ISO_EXTRACT ? S_HOP_NOTE_ISO
                                                      : S_HOP_NOTE_PLAIN);
}

// Builds name, alpha in brackets, an extract's mark, a dash and then the timing. A boiled hop ends
// in its use and minutes, a whirlpool hop adds its temperature, and a dry hop gives its start day
// and stage.
void QVHops::HopLongNameFunc(QData& hop, wxString& text)
{
    const int form = hop.GetInt(F_H_FORM);
    const int use = hop.GetInt(F_H_USE);
    text = hop.GetName() + wxT(" [") + hop.GetFieldText(F_H_ALPHA, QV_TEXT_UNITS) + wxT("]");
    if (IsExtract(form))
        text += QGetRes()->GetString(form == CO2_EXTRACT ? S_HOP_LONG_CO2 : S_HOP_LONG_ISO);
    text += wxT(" - ");
    wxString caption;
    // A dry hop leaves out the caption of its use, since the stage that follows already tells it.
    if (use != USE_DRY)
    {
        hop.GetField(F_H_USE, caption, 0);
        text += caption + wxT(" ");
    }
    if (use == USE_DRY)
    {
        hop.GetField(F_H_DRY_PHASE, caption, 0);
        wxString start;
        hop.GetField(F_H_DRY_START, start, 0);
        text += start + wxT(" ") + caption;
        // A dry hop whose days in the beer are not set says nothing of them, not "for 0.0 days".
        if (!IsZero(hop.GetDouble(F_H_DRY_TIME)))
            text += wxT(" ") + QGetRes()->GetString(S_HOP_DRY_FOR) + wxT(" ") +
                    hop.GetFieldText(F_H_DRY_TIME, QV_TEXT_UNITS);
    }
    else if (use == USE_WHIRLPOOL)
        text += wxT(" ") + hop.GetFieldText(F_H_TIME, QV_TEXT_UNITS) + wxT(", ") +
                hop.GetFieldText(F_H_WHIRLPOOL_TEMP, QV_TEXT_UNITS);
    else
        text += hop.GetFieldText(F_H_TIME, QV_TEXT_UNITS);
}

void QVHops::HopTipFunc(QData& hop, wxString& text)
{
    QVTableFrame::TipText(hop, F_H_ALPHA, F_H_NOTES, text);
}

wxString QVHops::HtmlView(QData* hop, int)
{
    // A missing or invalid record gives an empty card, so the code below can use the pointer.
    if (!hop || !hop->IsValid())
        return wxEmptyString;
    return QVTableFrame::HtmlCard(*hop,
                                  {{false, 0, {F_H_ORIGIN}},
                                   {true, 0, {F_H_PRICE}},
                                   {false, S_HOP_TITLE_KIND, {F_H_TYPE, F_H_FORM, F_H_HSI}},
                                   {false, S_HOP_TITLE_ACIDS, {F_H_ALPHA, F_H_BETA}}},
                                  F_H_NOTES);
}

// ---- BeerXML ------------------------------------------------------------------------------------

bool QVHops::HopImportXMLFunc(QData& hop, wxString& tag, wxString& value)
{
    // BeerXML writes its element names in capitals, while the comparisons below are with
    // lower-case words.
    tag.MakeLower();
    if (tag == wxT("name"))
        hop.SetString(F_H_NAME, value);
    else if (tag == wxT("amount"))
        hop.SetDouble(F_H_AMOUNT,
                      QConvertUnits(QStringToDouble(value, QV_TEXT_STORAGE), QU_KG, QU_OZ));
    else if (tag == wxT("time"))
    {
        // BeerXML gives minutes for every use, and the use element may not have been read yet. So
        // both fields are filled, and the use picks one later: 10080 minutes become 7 days.
        const double minutes = QStringToDouble(value, QV_TEXT_STORAGE);
        hop.SetDouble(F_H_TIME, minutes);
        hop.SetDouble(F_H_DRY_TIME, minutes / 1440);
    }
    else if (tag == wxT("type") || tag == wxT("form") || tag == wxT("use"))
    {
        // Each word list is read only for its own element: "Aroma" is a type and a use.
        value.MakeLower();
        // The limit of three keeps the two extract words from matching a form element.
        const int code = tag == wxT("type")   ? HopTypes.FindWord(value)
                         : tag == wxT("form") ? HopForms.FindWord(value, XML_FORM_COUNT)
                                              : HopUses.FindWord(value);
        // An unknown word gives a negative code and leaves the field as it was, so a new record
        // keeps its default.
        if (code >= 0)
            hop.SetInt(tag == wxT("type")   ? F_H_TYPE
                       : tag == wxT("form") ? F_H_FORM
                                            : F_H_USE,
                       code);
    }
    else if (tag != wxT("version") && tag != wxT("substitutes") && tag != wxT("humulene") &&
             tag != wxT("caryphyllene") && tag != wxT("cohumulone") && tag != wxT("myrcene"))
        return false;
    // True also covers the elements named in the last test, which are recognised and dropped
    // without storing anything.
    return true;
}
