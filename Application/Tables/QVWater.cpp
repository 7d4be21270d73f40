// The water table: the declaration of record type "Water" with its forms, the values computed
// from the ions (alkalinity, hardness, residual alkalinity, the sulfate-to-chloride ratio and its
// balance, the colour range the water suits), costs, the texts of lists and tooltips, and the
// HTML card, and the reading of BeerXML waters.
#include "Tables/QVWater.h"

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
// The ions in the order every water calculation takes them.
const int IONS[] = {F_W_CALCIUM, F_W_MAGNESIUM, F_W_SODIUM,
                    F_W_SULFATE, F_W_CHLORIDE,  F_W_BICARBONATE};
// The salts already in the water.
const int SALTS[] = {F_W_GYPSUM, F_W_SALT, F_W_EPSOM, F_W_CACL, F_W_SODA, F_W_CHALK};

// Every form template below gets this same list. The closing 0 marks its end, so a new field goes
// before it.
const int WaterFieldIds[] = {F_W_NAME,          F_W_AMOUNT,      F_W_PH,          F_W_CALCIUM,
                             F_W_MAGNESIUM,     F_W_SODIUM,      F_W_SULFATE,     F_W_SALT_VOLUME,
                             F_W_CHLORIDE,      F_W_BICARBONATE, F_W_GYPSUM,      F_W_SALT,
                             F_W_EPSOM,         F_W_CACL,        F_W_SODA,        F_W_CHALK,
                             F_W_NOTES,         F_ING_PRICE,     F_COST,          F_INV_COST,
                             F_PHASE,           F_ING_ORDER,     F_TIP_TEXT,      F_W_ALKALINITY,
                             F_W_HARDNESS,      F_W_RA,          F_W_BALANCE,     F_W_RATIO,
                             F_W_COLOR_RANGE,   F_W_PRICE,       F_W_INVENTORY,   F_W_INV_AMT,
                             F_W_HAS_ADDITIONS, F_W_STATUS,      F_CUR_INVENTORY, 0};
// What the brewer can pick as list columns. The amounts, the costs, the phase, the order and the
// tooltip text are left out, though the forms list them. It is zero-terminated too.
const int WaterUserFieldIds[] = {F_W_NAME,        F_W_PH,
                                 F_W_CALCIUM,     F_W_MAGNESIUM,
                                 F_W_SODIUM,      F_W_SULFATE,
                                 F_W_SALT_VOLUME, F_W_CHLORIDE,
                                 F_W_BICARBONATE, F_W_GYPSUM,
                                 F_W_SALT,        F_W_EPSOM,
                                 F_W_CACL,        F_W_SODA,
                                 F_W_CHALK,       F_W_NOTES,
                                 F_W_ALKALINITY,  F_W_HARDNESS,
                                 F_W_RA,          F_W_BALANCE,
                                 F_W_RATIO,       F_W_COLOR_RANGE,
                                 F_W_PRICE,       F_CUR_INVENTORY,
                                 F_W_STATUS,      0};

// One template object for each form, shared by all databases: DeclareForms runs again for each
// database that gets the water type and registers these same objects there.
VDialogTemplate WaterTemplate(RT_WATER);
VDialogTemplate WaterEditTemplate(S_WATER_EDIT_FORM);
VDialogTemplate WaterChooserTemplate(M_RECIPE_ADD_WATER);
VDialogTemplate WaterTgtChooserTemplate(S_WATER_TARGET_CHOOSER);
VDialogTemplate AddWaterInventoryTemplate(M_INV_ADD_WATER);

// The upper ends of the balance bands and their texts, tested in order; a ratio below 0 or above
// 18 is out of range.
const std::pair<double, int> BALANCE_BANDS[] = {
    {0.4, S_WATER_BAL_TOO_MALTY},   {0.6, S_WATER_BAL_VERY_MALTY},     {0.8, S_WATER_BAL_MALTY},
    {1.5, S_WATER_BAL_BALANCED},    {2.01, S_WATER_BAL_LITTLE_BITTER}, {6.01, S_WATER_BAL_BITTER},
    {8.01, S_WATER_BAL_VERY_BITTER}};
// The last band ends at 8.01, so a ratio from there up to and including 18 is too bitter, while
// 18.5 is out of range.
const double RATIO_LIMIT = 18;
}  // namespace

// ---- Declaration --------------------------------------------------------------------------------

void QVWater::InitWaterSchema(QDb& db)
{
    if (QVTableFrame::IsDeclared(db, RT_WATER))
        return;
    // The two nulls and the 0 mean that waters carry no match weights. Matching against an add-on
    // pack works through the keys set next instead.
    QSchema* s = QVTableFrame::NewType(db, {RT_WATER, L"Water", L"WATER", WaterImportXMLFunc,
                                            nullptr, nullptr, 0, WaterUserFieldIds});
    // An add-on pack finds the waters it brought by calcium and name.
    QVTableFrame::SetMatchKeys(RT_WATER, {F_W_CALCIUM, QVTableFrame::MATCH_NAME});
    s->SetIconId(RT_WATER);
    // Fields come before forms, because the templates refer to the fields by their ids.
    DeclareFields(*s);
    DeclareForms(*s);
    s->SetHtmlFunc(HtmlView);
}

// Declares three kinds of fields: stored ones that the brewer fills in, read-only ones worked out
// from them by the functions further down, and aliases that give a stored or computed field a
// second id or name. A new computed value needs its function here and, to be shown, its id in the
// lists above.
void QVWater::DeclareFields(QSchema& s)
{
    // The string from the resource store is a temporary that lives until the end of this
    // statement, so its pointer may be used within this call but must not be kept in a variable.
    s.AddVText(F_W_NAME, QGetRes()->GetString(S_WATER_DEFAULT_NAME).wc_str());
    s.SetFieldCtrlSize(F_W_NAME, QVTableFrame::CharCells(50));
    s.AddVolume(F_W_AMOUNT, 0, O_UNIT_VOLUME);
    s.AddBool(F_W_IN_RECIPE, 0);
    QVTableFrame::AddCloudState(s);
    QVTableFrame::AddStatus(s, F_W_STATUS);
    // A new water starts at the neutral pH of 7, while its ions and salts start at 0.
    s.AddDouble(F_W_PH, 7, 0);
    for (int ion : IONS)
    {
        s.AddDouble(ion, 0, 0);
        s.SetFieldCtrlSize(ion, QVTableFrame::CharCells(8));
    }
    for (int salt : SALTS)
        s.AddWeight(salt, 0, O_UNIT_SALT_WEIGHT);
    s.AddVolume(F_W_SALT_VOLUME, 0, O_UNIT_VOLUME);
    s.AddVText(F_W_NOTES, L"");
    s.SetFieldCtrlSize(F_W_NOTES, QVTableFrame::CharCells(50, 4));
    // The stock is a volume of its own, apart from F_W_AMOUNT; each of the two has its own cost
    // field.
    s.AddVolume(F_W_INVENTORY, 0, O_UNIT_VOLUME);
    // No price until the brewer gives one: a water nobody priced adds nothing to a cost.
    s.AddDouble(F_W_PRICE, 0, 0);
    // The price is held per fluid ounce and shown per the brewer's volume unit. The cost functions
    // rely on this: they multiply price and volume without converting.
    s.SetUnits(F_W_PRICE, QUT_PRICE, QU_FL_OZ, O_UNIT_VOLUME, 0);
    s.AddDoubleFunc(F_COST, WaterCostFunc, QFMT_READONLY);
    s.SetUnits(F_COST, QUT_CURRENCY, 0, 0, 0);
    s.AddDoubleFunc(F_INV_COST, InventoryCostFunc, QFMT_READONLY);
    s.SetUnits(F_INV_COST, QUT_CURRENCY, 0, 0, 0);
    QVTableFrame::AddTipText(s, TipFunc);
    // Stored files and reports know these values by their column names: written out here so
    // that a translation of the columns never renames them.
    const std::pair<int, QDoubleFunc> values[] = {
        {F_W_ALKALINITY, AlkalinityFunc}, {F_W_HARDNESS, HardnessFunc}, {F_W_RA, ResidAlkFunc}};
    const wchar_t* const valueNames[] = {L"Alkalinity", L"Hardness", L"RA"};
    // Values and names are paired by position, and 3 is the length of both arrays. A fourth value
    // needs its name at the same place and a higher bound.
    for (size_t i = 0; i < 3; ++i)
    {
        s.AddDoubleFunc(values[i].first, valueNames[i], values[i].second, QFMT_READONLY);
        s.SetPrecision(values[i].first, 0);
    }
    s.AddTextFunc(F_W_BALANCE, L"Balance", SulfateBalFunc, 0);
    s.AddDoubleFunc(F_W_RATIO, L"SO4/Cl", SulfateBalRatio, QFMT_READONLY);
    s.SetPrecision(F_W_RATIO, 1);
    // Without chloride the ratio computes as 0, which would read like a real result; this function
    // puts a text in its place.
    s.SetShownTextFunc(F_W_RATIO, SulfateRatioShownText);
    s.AddTextFunc(F_W_COLOR_RANGE, L"Colour range", ColorRange, 0);
    s.AddInt(F_ING_ORDER, 0);
    QVTableFrame::AddPhase(s, PhaseFunc);
    QVTableFrame::AddBlankTexts(s, {{F_ING_VOLUME, L"Volume"}});
    QVTableFrame::AddPhaseString(s);
    QVTableFrame::AddBlankTexts(
        s, {{F_ING_COLOR, L"Color"}, {F_ING_ALPHA, L"Alpha"}, {F_ING_ORIGIN, L"Origin"}});
    QVTableFrame::AddCurInventory(s);
    s.AddDoubleFunc(F_ING_TIME, ZeroDoubleFunc, QFMT_READONLY);
    s.AddTextFunc(F_ING_TYPE, L"Ing Type", WaterIngTypeFunc, 0);
    QVTableFrame::AddBlankTexts(s, {{F_ING_PERCENT, L"Percent"}, {F_ING_IBU, L"IBU"}});
    // Aliases of the two stored volumes, so there is no second value to keep in step: "amount" is
    // F_W_AMOUNT in litres, and "display_amount" is the same field with unit conversion.
    s.AddAlias(F_W_AMOUNT_L, L"amount", F_W_AMOUNT, 0, QU_L);
    s.AddAlias(F_W_DISPLAY_AMOUNT, L"display_amount", F_W_AMOUNT, QFMT_CONV_UNITS, 0);
    s.AddAlias(F_W_INV_AMT, L"F_W_INV_AMT", F_W_INVENTORY, 0, 0);
    s.AddIntFunc(F_W_HAS_ADDITIONS, L"HasAdditions", HasWaterAdditions, QFMT_READONLY);
    // Each pair is the generic key, then the water's own field. The long name is the plain name
    // again, and the subtype repeats the type, as a water has neither of its own.
    QVTableFrame::AddKeyAliases(s, {{F_ING_PRICE, F_W_PRICE},
                                    {F_INV_AMOUNT, F_W_INVENTORY},
                                    {F_ING_NAME, F_W_NAME},
                                    {F_ING_AMOUNT, F_W_AMOUNT},
                                    {F_ING_LONG_NAME, F_W_NAME},
                                    {F_ING_SUBTYPE, F_ING_TYPE}});
    // WaterImportXMLFunc lower-cases the tags so that they meet these names; an entry with a
    // capital would not be found that way. Both "calc" and "cacl" lead to the same field.
    QVTableFrame::AddNameAliases(s, {{L"name", F_W_NAME},
                                     {L"calcium", F_W_CALCIUM},
                                     {L"bicarbonate", F_W_BICARBONATE},
                                     {L"sulfate", F_W_SULFATE},
                                     {L"chloride", F_W_CHLORIDE},
                                     {L"sodium", F_W_SODIUM},
                                     {L"magnesium", F_W_MAGNESIUM},
                                     {L"ph", F_W_PH},
                                     {L"notes", F_W_NOTES},
                                     {L"gypsum", F_W_GYPSUM},
                                     {L"salt", F_W_SALT},
                                     {L"epsom", F_W_EPSOM},
                                     {L"bake", F_W_SODA},
                                     {L"chalk", F_W_CHALK},
                                     {L"calc", F_W_CACL},
                                     {L"cacl", F_W_CACL},
                                     {L"alkalinity", F_W_ALKALINITY},
                                     {L"hardness", F_W_HARDNESS},
                                     {L"residual_alkalinity", F_W_RA},
                                     {L"sulfate_chloride_ratio", F_W_RATIO},
                                     {L"sulfate_balance", F_W_BALANCE},
                                     {L"color_range", F_W_COLOR_RANGE}});
}

// Registers the five forms. The full and the short form pass no refresh function, while the two
// choosers share one and the inventory form has its own.
void QVWater::DeclareForms(QSchema& s)
{
    QVTableFrame::AddTemplate(s, WaterTemplate, WaterFieldIds, WaterSizerFunc, nullptr);
    QVTableFrame::AddTemplate(s, WaterEditTemplate, WaterFieldIds, WaterEditSizerFunc, nullptr);
    // Only the short form has the details button, so the handler is attached to this template
    // alone.
    WaterEditTemplate.AddHandler(M_WATER_DETAILS, EditWaterDetails);
    // The add, new-item and add-on buttons get their handlers from the recipe editor.
    QVTableFrame::AddTemplate(s, WaterChooserTemplate, WaterFieldIds, WaterChooserSizerFunc,
                              RefreshWaterChooser);
    QVTableFrame::AddTemplate(s, WaterTgtChooserTemplate, WaterFieldIds, WaterChooserTgtSizerFunc,
                              RefreshWaterChooser);
    QVTableFrame::AddTemplate(s, AddWaterInventoryTemplate, WaterFieldIds, InventoryAddWaterSizer,
                              RefreshInventoryWater);
}

// ---- BeerXML ------------------------------------------------------------------------------------

bool QVWater::WaterImportXMLFunc(QData& water, wxString& tag, wxString& value)
{
    // BeerXML writes its elements in capitals: lower-cased, the reader finds the fields by
    // their lower-case names. Its amount is in litres, which the reader would store as fluid
    // ounces.
    tag.MakeLower();
    // False leaves the element to the reader, which then sees the lower-cased tag because `tag` is
    // a reference. True, below, tells it that the amount is already stored.
    if (tag != wxT("amount"))
        return false;
    water.SetDouble(F_W_AMOUNT,
                    QConvertUnits(QStringToDouble(value, QV_TEXT_STORAGE), QU_L, QU_FL_OZ));
    return true;
}

// ---- Values of a water --------------------------------------------------------------------------

double QVWater::Alkalinity(double bicarbonate)
{
    // The order matters: the product with the double comes first, so the division is not done in
    // integers. Written as 50 / 61 * bicarbonate it would always be 0. A bicarbonate of 122 gives
    // 100.
    return bicarbonate * 50 / 61;
}

double QVWater::Hardness(double calcium, double magnesium)
{
    // This is the part of calcium and magnesium that is set against alkalinity, not a plain sum of
    // both. Calcium 70 and magnesium 17 give 50 + 10 = 60.
    return calcium / 1.4 + magnesium / 1.7;
}

double QVWater::SulfateRatio(double sulfate, double chloride)
{
    // The 0 only avoids a division by zero. Passed on to BalanceTextId it would count as too
    // malty, so callers that show a text test the chloride themselves.
    return IsZero(chloride) ? 0 : sulfate / chloride;
}

bool QVWater::NoRatioText(double chloride, wxString& text)
{
    // With chloride present the resource is not read, `text` stays as it was and the result is
    // false. True needs both a missing chloride and a string that was found.
    return IsZero(chloride) && QGetResString(S_WATER_NO_CHLORIDE, text);
}

void QVWater::BalanceText(double sulfate, double chloride, wxString& text)
{
    // Cleared first, so that a water without chloride ends with an empty text and not with what
    // the caller's string held before.
    text.clear();
    if (!IsZero(chloride))
        text = QGetRes()->GetString(BalanceTextId(SulfateRatio(sulfate, chloride)));
}

double QVWater::AlkalinityFunc(QData& water)
{
    return Alkalinity(water.GetDouble(F_W_BICARBONATE));
}

double QVWater::HardnessFunc(QData& water)
{
    return Hardness(water.GetDouble(F_W_CALCIUM), water.GetDouble(F_W_MAGNESIUM));
}

double QVWater::ResidAlkFunc(QData& water)
{
    // Reads the two computed fields, so it follows any change in their formulas. Alkalinity 100
    // and hardness 60 give 40; with more hardness than alkalinity the result is negative, which
    // ColorRangeText allows for.
    return water.GetDouble(F_W_ALKALINITY) - water.GetDouble(F_W_HARDNESS);
}

double QVWater::SulfateBalRatio(QData& water)
{
    return SulfateRatio(water.GetDouble(F_W_SULFATE), water.GetDouble(F_W_CHLORIDE));
}

bool QVWater::SulfateRatioShownText(QData& water, wxString& text)
{
    return NoRatioText(water.GetDouble(F_W_CHLORIDE), text);
}

int QVWater::BalanceTextId(double ratio)
{
    // Written as a negated "in range" because each comparison with a NaN is false. Testing for
    // below 0 or above 18 would let a NaN through all the bands to the last return.
    if (!(ratio >= 0 && ratio <= RATIO_LIMIT))  // also a ratio that is no number
        return S_WATER_BAL_OUT;
    // The first band whose upper end lies above the ratio wins, so the table must stay in
    // ascending order. An end belongs to the next band: 1.5 is already a little bitter. Ends such
    // as 2.01 keep a ratio of exactly 2 in the lower band.
    for (const auto& band : BALANCE_BANDS)
        if (ratio < band.first)
            return band.second;
    return S_WATER_BAL_TOO_BITTER;
}

void QVWater::SulfateBalFunc(QData& water, wxString& text)
{
    BalanceText(water.GetDouble(F_W_SULFATE), water.GetDouble(F_W_CHLORIDE), text);
}

void QVWater::ColorRange(QData& water, wxString& text)
{
    text = ColorRangeText(water.GetDouble(F_W_RA));
}

wxString QVWater::ColorRangeText(double ra)
{
    // The brewer's colour unit, or SRM when the option store holds none.
    const int unit = QReadIntOption(O_UNIT_COLOR, QU_SRM);
    // Both limits are computed in SRM and held at 0 or above before they are converted. A residual
    // alkalinity of 40 gives 8.48 and about 13.3. At -100 the lower limit would be -3 and becomes
    // 0, while the upper one is about 1.8.
    const double low = std::max(5.2 + 0.082 * ra, 0.0);
    const double high = std::max((122.4 + ra) / 12.2, 0.0);
    wxString lowText, highText;
    QStringFromDouble(QConvertUnits(low, QU_SRM, unit), lowText, 0, 0);
    QStringFromDouble(QConvertUnits(high, QU_SRM, unit), highText, 0, 0);
    return lowText + wxT("-") + highText + wxT(" ") + QGetUnitLabel(unit);
}

double QVWater::WaterCostFunc(QData& water)
{
    // Price per fluid ounce times fluid ounces, so no conversion is needed; a water without a
    // price costs 0.
    return water.GetDouble(F_W_PRICE) * water.GetDouble(F_W_AMOUNT);
}

double QVWater::InventoryCostFunc(QData& water)
{
    return water.GetDouble(F_W_INVENTORY) * water.GetDouble(F_W_PRICE);
}

int QVWater::HasWaterAdditions(QData& water)
{
    // One salt is enough, so the loop ends at the first that is not zero. IsZero has a small
    // tolerance, so a tiny rounding remainder does not count as an addition.
    for (int salt : SALTS)
        if (!IsZero(water.GetDouble(salt)))
            return 1;
    return 0;
}

int QVWater::PhaseFunc(QData&)
{
    // Below the bases 5000 and 6000 that TimedPhase uses, so sorting by phase puts the water ahead
    // of boil and whirlpool additions.
    return 2000;  // the water is there before anything else of the brew day
}

double QVWater::ZeroDoubleFunc(QData&)
{
    // Serves the generic time key: a water has no time of its own, yet code that reads F_ING_TIME
    // from it gets a number.
    return 0;
}

// ---- Texts --------------------------------------------------------------------------------------

void QVWater::WaterIngTypeFunc(QData&, wxString& text)
{
    // The same resource string is the default name of a new water, so changing it changes both.
    text = QGetRes()->GetString(S_WATER_DEFAULT_NAME);
}

// Does without QVTableFrame::TipText, which would add a key field in brackets after the name; here
// the name stands alone above the notes.
void QVWater::TipFunc(QData& water, wxString& text)
{
    // Wrapping changes the string in place, so it works on this local copy and the record's notes
    // keep their own line breaks.
    wxString notes = water.GetString(F_W_NOTES);
    WrapText(notes, 50, 4);
    text = water.GetString(F_W_NAME) + wxT("\n") + notes;
}

wxString QVWater::HtmlView(QData* water, int)
{
    // A missing or invalid record gives an empty page, and the dereference below relies on this
    // test.
    if (!water || !water->IsValid())
        return wxEmptyString;
    using B = QVHtmlBlock;
    // The notes are a titled block of their own, so the last argument is 0; with F_W_NOTES there
    // the card would show them twice. The ion column is built from IONS and follows its order.
    return QVTableFrame::HtmlCard(
        *water,
        {{B::ROW, 0, {F_W_PH, F_W_PRICE}},
         {B::COLUMN, S_WATER_TITLE_IONS, std::vector<int>(std::begin(IONS), std::end(IONS))},
         {B::COLUMN,
          S_WATER_TITLE_VALUES,
          {F_W_ALKALINITY, F_W_HARDNESS, F_W_RA, F_W_COLOR_RANGE, F_W_RATIO, F_W_BALANCE}},
         {B::NOTES, S_WATER_TITLE_NOTES, {F_W_NOTES}}},
        0);
}
