// The yeast table: the declaration of record type "Yeast" with its code lists and forms, the
// units of the amount (packages, dry weight or liquid volume), cells, age and viability, costs,
// phases, the texts of lists and tooltips, the BeerXML mapping with its hook and the HTML card.
#include "Tables/QVYeast.h"

#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VDialogTemplate.h"
#include "VEquation.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VSeams.h"
#include "VUnits.h"

#include <wx/datetime.h>
#include <wx/wxcrt.h>

#include <algorithm>
#include <cmath>

namespace
{
// The module's globals, shared by every database that declares the type.
QVCodeList YeastTypes({S_YEAST_TYPE_ALE, S_YEAST_TYPE_LAGER, S_YEAST_TYPE_WINE,
                       S_YEAST_TYPE_CHAMPAGNE, S_YEAST_TYPE_WHEAT},
                      {L"Ale", L"Lager", L"Wine", L"Champagne", L"Wheat"});
QVCodeList YeastForm({S_YEAST_FORM_LIQUID, S_YEAST_FORM_DRY, S_YEAST_FORM_SLANT,
                      S_YEAST_FORM_CULTURE},
                     {L"Liquid", L"Dry", L"Slant", L"Culture"});
QVCodeList YeastFlocc({S_YEAST_FLOC_LOW, S_YEAST_FLOC_MEDIUM, S_YEAST_FLOC_HIGH,
                       S_YEAST_FLOC_VERY_HIGH},
                      {L"Low", L"Medium", L"High", L"Very High"});

const int YeastUserFieldIds[] = {F_Y_NAME,
                                 F_Y_LAB,
                                 F_Y_PRODUCT_ID,
                                 F_Y_TYPE,
                                 F_Y_FORM,
                                 F_Y_FLOCCULATION,
                                 F_CUR_INVENTORY,
                                 F_Y_PRICE,
                                 F_Y_MIN_ATTEN,
                                 F_Y_MAX_ATTEN,
                                 F_Y_MIN_TEMP,
                                 F_Y_MAX_TEMP,
                                 F_Y_TIMES_CULTURED,
                                 F_Y_MAX_REUSE,
                                 F_Y_CULTURE_DATE,
                                 F_Y_PROD_DATE,
                                 F_Y_CELLS_PER_PKG,
                                 F_Y_VIABLE_CELLS,
                                 F_Y_VIABILITY,
                                 F_Y_AGE_RATE,
                                 F_Y_BEST_FOR,
                                 F_Y_NOTES,
                                 F_Y_TOLERANCE,
                                 F_Y_STATUS,
                                 F_Y_PACKAGES,
                                 F_Y_CELLS_PER_ML,
                                 F_Y_DRY_RATE,
                                 F_Y_TOTAL_CELLS,
                                 F_Y_AGE,
                                 F_Y_AMOUNT,
                                 F_Y_PKG_SIZE,
                                 F_COST,
                                 0};
const int ScoreYeastFieldIds[] = {
    F_Y_NAME,          F_Y_LAB,       F_Y_PRODUCT_ID, F_Y_TYPE,     F_Y_FORM,
    F_Y_FLOCCULATION,  F_Y_MIN_ATTEN, F_Y_MAX_ATTEN,  F_Y_MIN_TEMP, F_Y_MAX_TEMP,
    F_Y_CELLS_PER_PKG, F_Y_PACKAGES,  F_Y_BEST_FOR,   F_Y_NOTES,    0};
const int ScoreYeastWeights[] = {256000, 128000, 128000, 32000, 32000, 8000, 2000, 2000,
                                 2000,   2000,   2000,   2000,  2000,  4000, 0};
// Name, laboratory, product id, type and form together.
const int YEAST_SCORE_THRESHOLD = 576000;

const wchar_t* const WHITE_LABS = L"White Labs";
// A new record's amount and package size, in its own unit (3.5273 packages).
const double DEFAULT_AMOUNT = 3.5273;
// Cells of dry yeast: a fixed 10 billion a gram (100 billion in 7.5 g of a 75 g reference).
const double DRY_CELLS_PER_GRAM = 100 * 7.5 / 75;

double Setting(int optionId, double fallback)
{
    return QVTableFrame::GetOption(optionId, fallback);
}

// The whole days from `from` to `to`, cut toward zero.
double DaysBetween(wxDateTime& from, wxDateTime& to)
{
    const long long seconds = (long long)(to.GetTicks()) - (long long)(from.GetTicks());
    return double(seconds / 86400);
}
}  // namespace

// ---- Declaration --------------------------------------------------------------------------------

void QVYeast::InitYeastSchema(QDb& db)
{
    if (QVTableFrame::IsDeclared(db, RT_YEAST))
        return;
    QSchema* s = QVTableFrame::NewType(db, {RT_YEAST, L"Yeast", L"YEAST", YeastImportXMLFunc,
                                            ScoreYeastFieldIds, ScoreYeastWeights,
                                            YEAST_SCORE_THRESHOLD, YeastUserFieldIds});
    // An add-on pack finds the yeasts it brought by type, form, name and product id.
    QVTableFrame::SetMatchKeys(RT_YEAST,
                               {F_Y_TYPE, F_Y_FORM, QVTableFrame::MATCH_NAME, F_Y_PRODUCT_ID});
    s->SetImportHook(YeastImportHook);
    s->SetIconId(RT_YEAST);
    DeclareFields(*s);
    DeclareForms(*s);
    s->SetHtmlFunc(HtmlView);
}

void QVYeast::DeclareFields(QSchema& s)
{
    s.AddVText(F_Y_NAME, QGetRes()->GetString(S_YEAST_DEFAULT_NAME).wc_str());
    s.AddFixedText(F_Y_LAB, 60, L"");
    s.AddFixedText(F_Y_PRODUCT_ID, 60, L"");
    for (int id : {F_Y_NAME, F_Y_LAB, F_Y_PRODUCT_ID})
        s.SetFieldCtrlSize(id, QVTableFrame::CharCells(30));
    YeastTypes.Declare(s, F_Y_TYPE, ALE);
    YeastForm.Declare(s, F_Y_FORM, LIQUID);
    YeastFlocc.Declare(s, F_Y_FLOCCULATION, 0);
    s.AddVolume(F_Y_VOLUME, 0, O_UNIT_SMALL_VOLUME);
    s.AddBool(F_Y_PACKAGES, 1);
    s.AddDouble(F_Y_CELLS_PER_ML, 1, 0);
    s.AddDouble(F_Y_DRY_RATE, 75, 0);
    s.AddDouble(F_Y_PKG_COUNT, 1, 0);
    s.SetPrecision(F_Y_PKG_COUNT, 1);
    // The amount and the package size are in the record's own unit: packages, ounces of dry
    // yeast or fluid ounces.
    for (int id : {F_Y_AMOUNT, F_Y_PKG_SIZE})
    {
        s.AddWeight(id, DEFAULT_AMOUNT, O_UNIT_YEAST_WEIGHT);
        SetAmountUnits(s, id);
    }
    s.AddDouble(F_Y_INVENTORY, 0, 0);
    s.SetUnits(F_Y_INVENTORY, L"pkg", 1);
    s.AddAlias(F_Y_INV_AMT, L"F_Y_INV_AMT", F_Y_INVENTORY, 0, 0);
    s.AddPercent(F_Y_TOLERANCE, 10);
    s.AddDouble(F_Y_PRICE, 7, 0);
    s.SetUnits(F_Y_PRICE, QUT_PRICE, QU_PKG, QU_PKG, 0);
    QVTableFrame::AddTipText(s, TipFunc);
    QVTableFrame::AddCloudState(s);
    QVTableFrame::AddStatus(s, F_Y_STATUS);
    s.AddInt(F_ING_ORDER, 0);
    QVTableFrame::AddPhase(s, PhaseFunc);
    s.AddDoubleFunc(F_COST, YeastCostFunc, QFMT_READONLY);
    s.SetUnits(F_COST, QUT_CURRENCY, 0, 0, 0);
    QVTableFrame::AddCurInventory(s);
    s.AddBool(F_Y_IN_RECIPE, 0);
    s.AddDate(F_Y_USE_DATE);
    s.AddDate(F_Y_PROD_DATE);
    s.AddDouble(F_Y_CELLS_PER_PKG, 100, 0);
    s.SetPrecision(F_Y_CELLS_PER_PKG, 1);
    s.AddDoubleFunc(F_Y_TOTAL_CELLS, YeastTotalCells, QFMT_READONLY);
    s.AddDoubleFunc(F_Y_AGE, AgeDays, QFMT_READONLY);
    s.AddPercent(F_Y_MIN_ATTEN, 68);
    s.AddPercent(F_Y_MAX_ATTEN, 76);
    s.AddTemperature(F_Y_MIN_TEMP, 64, O_UNIT_TEMPERATURE);
    s.AddTemperature(F_Y_MAX_TEMP, 69, O_UNIT_TEMPERATURE);
    s.AddBool(F_Y_FLAG, 0);
    s.AddBool(F_Y_SECONDARY, 0);
    s.AddInt(F_Y_TIMES_CULTURED, 0);
    s.AddInt(F_Y_MAX_REUSE, 5);
    s.AddDate(F_Y_CULTURE_DATE);
    s.AddVText(F_Y_BEST_FOR, L"");
    s.SetFieldCtrlSize(F_Y_BEST_FOR, QVTableFrame::CharCells(70, 4));
    s.AddVText(F_Y_NOTES, L"");
    s.SetFieldCtrlSize(F_Y_NOTES, QVTableFrame::CharCells(70, 8));
    s.AddPercent(F_Y_AGE_RATE, -1);
    QVTableFrame::AddPhaseString(s);
    QVTableFrame::AddBlankTexts(
        s, {{F_ING_ALPHA, L"Alpha"}, {F_ING_COLOR, L"Color"}, {F_ING_VOLUME, L"Volume"}});
    s.AddTextFunc(F_ING_TYPE, L"Ing Type", YeastIngTypeFunc, 0);
    s.AddTextFunc(F_ING_LONG_NAME, L"Long Name", YeastLongNameFunc, 0);
    QVTableFrame::AddBlankTexts(s, {{F_ING_PERCENT, L"Percent"}, {F_ING_IBU, L"IBU"}});
    s.AddTextFunc(F_Y_AMOUNT_IS_WEIGHT, L"amount_is_weight", YeastAmountIsWeightFunc, 0);
    s.AddDoubleFunc(F_ING_TIME, ZeroDoubleFunc, QFMT_READONLY);
    s.AddDoubleFunc(F_Y_VIABLE_CELLS, ViableCellsFunc, QFMT_READONLY);
    s.AddDoubleFunc(F_Y_VIABILITY, ViabilityPctFunc, QFMT_READONLY);
    s.AddDoubleFunc(F_Y_AMOUNT_L, L"amount", ExchangeAmountFunc, QFMT_READONLY);
    // An alias takes none of its target's unit functions: it is given them, to show packages,
    // grams or millilitres as the amount does.
    s.AddAlias(F_Y_DISPLAY_AMOUNT, L"display_amount", F_Y_AMOUNT, QFMT_CONV_UNITS, 0);
    SetAmountUnits(s, F_Y_DISPLAY_AMOUNT);
    s.AddAlias(F_Y_DISP_MIN_TEMP, L"disp_min_temp", F_Y_MIN_TEMP, QFMT_CONV_UNITS, 0);
    s.AddAlias(F_Y_DISP_MAX_TEMP, L"disp_max_temp", F_Y_MAX_TEMP, QFMT_CONV_UNITS, 0);
    s.AddAlias(F_Y_DISP_INVENTORY, L"inventory", F_Y_INVENTORY, QFMT_CONV_UNITS, 0);
    s.AddAlias(F_Y_MIN_TEMP_C, L"min_temperature", F_Y_MIN_TEMP, 0, QU_C);
    s.AddAlias(F_Y_MAX_TEMP_C, L"max_temperature", F_Y_MAX_TEMP, 0, QU_C);
    s.AddDoubleFunc(F_Y_ATTENUATION, L"attenuation", AvgAttenuation, QFMT_READONLY);
    QVTableFrame::AddKeyAliases(s, {{F_ING_NAME, F_Y_NAME},
                                    {F_ING_AMOUNT, F_Y_AMOUNT},
                                    {F_INV_AMOUNT, F_Y_INVENTORY},
                                    {F_ING_PRICE, F_Y_PRICE},
                                    {F_ING_ORIGIN, F_Y_LAB},
                                    {F_ING_SUBTYPE, F_Y_FORM}});
    QVTableFrame::AddNameAliases(s, {{L"name", F_Y_NAME},
                                     {L"type", F_Y_TYPE},
                                     {L"form", F_Y_FORM},
                                     {L"laboratory", F_Y_LAB},
                                     {L"product_id", F_Y_PRODUCT_ID},
                                     {L"flocculation", F_Y_FLOCCULATION},
                                     {L"best_for", F_Y_BEST_FOR},
                                     {L"notes", F_Y_NOTES},
                                     {L"max_reuse", F_Y_MAX_REUSE},
                                     {L"times_cultured", F_Y_TIMES_CULTURED},
                                     {L"add_to_secondary", F_Y_SECONDARY},
                                     {L"culture_date", F_Y_CULTURE_DATE},
                                     {L"age_rate", F_Y_AGE_RATE},
                                     {L"tolerance", F_Y_TOLERANCE}});
}

// ---- Units and cells ----------------------------------------------------------------------------

void QVYeast::SetAmountUnits(QSchema& s, int id)
{
    s.SetNativeUnitsFunc(id, YeastAmountUnitsFunc);
    s.SetUnitsFunc(id, YeastUnitsFunc);
    s.SetUnitConvertFunc(id, YeastConvertAmount);
}

int QVYeast::YeastAmountUnitsFunc(QData& yeast, int)
{
    if (yeast.GetInt(F_Y_PACKAGES))
        return QU_PKG;
    return yeast.GetInt(F_Y_FORM) == DRY ? QU_OZ : QU_FL_OZ;
}

int QVYeast::YeastUnitsFunc(QData& yeast)
{
    if (yeast.GetInt(F_Y_PACKAGES))
        return QU_PKG;
    return yeast.GetInt(F_Y_FORM) == DRY ? QReadIntOption(O_UNIT_YEAST_WEIGHT, QU_G)
                                         : QReadIntOption(O_UNIT_EXTRA_VOLUME, QU_ML);
}

double QVYeast::YeastConvertAmount(QData&, int, double value, int fromUnit, int toUnit)
{
    return toUnit == QU_PKG ? value : QConvertUnits(value, fromUnit, toUnit);
}

void QVYeast::KeepPackageCount(QData& yeast)
{
    if (yeast.GetInt(F_Y_PACKAGES))
        yeast.SetDouble(F_Y_PKG_COUNT, yeast.GetDouble(F_Y_AMOUNT));
}

double QVYeast::YeastTotalCells(QData& yeast)
{
    const double amount = yeast.GetDouble(F_Y_AMOUNT);
    if (yeast.GetInt(F_Y_PACKAGES))
        return yeast.GetDouble(F_Y_CELLS_PER_PKG) * amount;
    switch (yeast.GetInt(F_Y_FORM))
    {
    case LIQUID:
    case SLANT:
    case CULTURE:
        return yeast.GetDouble(F_Y_CELLS_PER_ML) * QConvertUnits(amount, QU_FL_OZ, QU_ML);
    case DRY:
        return QConvertUnits(amount, QU_OZ, QU_G) * DRY_CELLS_PER_GRAM;
    default:
        return 0;
    }
}

double QVYeast::AgeDays(QData& yeast)
{
    wxDateTime made, reference;
    yeast.GetDate(F_Y_PROD_DATE, made);
    if (yeast.GetInt(F_Y_IN_RECIPE))
        yeast.GetDate(F_Y_USE_DATE, reference);  // a recipe's yeast ages to its brew day
    else
        reference = wxDateTime(QNow());
    return DaysBetween(made, reference);
}

double QVYeast::DefaultAgeRate(QData& yeast)
{
    switch (yeast.GetInt(F_Y_FORM))
    {
    case DRY:
        return O_DRY_LOSS_DEFAULT;  // the brewer's setting of dry yeast's monthly loss, as shipped
    case CULTURE:
        return 25;
    default:
        return yeast.GetString(F_Y_LAB) == WHITE_LABS ? 5 : 10;
    }
}

double QVYeast::Viability(double start, double rate, double days)
{
    if (days <= 0)
        return start;
    return std::max(start * std::pow((100 - rate) / 100, days / 30), 5.0);
}

double QVYeast::ViabilityPctFunc(QData& yeast)
{
    const int form = yeast.GetInt(F_Y_FORM);
    const double start = form == DRY       ? Setting(O_VIABILITY_DRY, 90)
                         : form == CULTURE ? Setting(O_VIABILITY_CULTURE, 94)
                                           : Setting(O_VIABILITY_LIQUID, 96);
    // A yeast without an age rate is read with the one the import hook would give it; reading
    // writes nothing (the hook also rewrites amount and tolerance, which is no read's business).
    double rate = yeast.GetDouble(F_Y_AGE_RATE);
    if (rate < 0)
        rate = DefaultAgeRate(yeast);
    return Viability(start, rate, AgeDays(yeast));
}

double QVYeast::ViableCellsFunc(QData& yeast)
{
    return yeast.GetDouble(F_Y_TOTAL_CELLS) * yeast.GetDouble(F_Y_VIABILITY) / 100;
}

double QVYeast::AvgAttenuation(QData& yeast)
{
    return (yeast.GetDouble(F_Y_MIN_ATTEN) + yeast.GetDouble(F_Y_MAX_ATTEN)) / 2;
}

double QVYeast::YeastCostFunc(QData& yeast)
{
    const double price = yeast.GetDouble(F_Y_PRICE);
    // Counted in packages, the amount is the number of packages the recipe pitches.
    if (yeast.GetInt(F_Y_PACKAGES))
        return price * yeast.GetDouble(F_Y_AMOUNT);
    const double amount = yeast.GetDouble(F_Y_AMOUNT);
    if (IsZero(yeast.GetDouble(F_Y_PKG_SIZE)))
        yeast.SetDouble(F_Y_PKG_SIZE, amount);  // the whole amount is one package
    const double size = yeast.GetDouble(F_Y_PKG_SIZE);
    // No amount in no package costs nothing (0 / 0 would reach the recipe's totals as NaN).
    return IsZero(size) ? 0 : amount * price / size;
}

int QVYeast::PhaseFunc(QData& yeast)
{
    return yeast.GetInt(F_Y_SECONDARY) ? 8000 : 7000;
}

double QVYeast::ZeroDoubleFunc(QData&)
{
    return 0;
}

// ---- Texts --------------------------------------------------------------------------------------

void QVYeast::YeastIngTypeFunc(QData&, wxString& text)
{
    text = QGetRes()->GetString(S_YEAST_ING_TYPE);
}

void QVYeast::YeastLongNameFunc(QData& yeast, wxString& text)
{
    text = yeast.GetString(F_Y_NAME);
    const wxString lab = yeast.GetString(F_Y_LAB);
    if (!lab.empty())
        text += wxT(" (") + lab + wxT(" #") + yeast.GetString(F_Y_PRODUCT_ID) + wxT(")");
    if (yeast.GetDouble(F_Y_VOLUME) > 0)
    {
        wxString volume;
        yeast.GetField(F_Y_VOLUME, volume, QV_TEXT_UNITS);
        text += wxT(" [") + volume + wxT("]");
    }
    if (yeast.GetInt(F_Y_SECONDARY))
        text += wxT(" ") + QGetRes()->GetString(S_YEAST_SECONDARY);
}

void QVYeast::YeastAmountIsWeightFunc(QData& yeast, wxString& text)
{
    const bool weighed = !yeast.GetInt(F_Y_PACKAGES) && yeast.GetInt(F_Y_FORM) == DRY;
    text = weighed ? wxT("TRUE") : wxT("FALSE");
}

void QVYeast::TipFunc(QData& yeast, wxString& text)
{
    wxString notes = yeast.GetString(F_Y_NOTES);
    WrapText(notes, 50, 4);
    text = wxString::Format(wxT("%s (%s)\n"), yeast.GetString(F_Y_NAME),
                            yeast.GetString(F_Y_PRODUCT_ID)) +
           notes;
}

wxString QVYeast::HtmlView(QData* yeast, int)
{
    if (!yeast || !yeast->IsValid())
        return wxEmptyString;
    std::vector<int> cells;
    if (yeast->GetInt(F_Y_PACKAGES))
        cells = {F_Y_CELLS_PER_PKG, F_Y_PROD_DATE, F_Y_AGE_RATE, F_Y_VIABILITY};
    else if (yeast->GetInt(F_Y_FORM) == DRY)
        cells = {F_Y_PKG_SIZE, F_Y_DRY_RATE, F_Y_PROD_DATE, F_Y_AGE_RATE, F_Y_VIABILITY};
    else
        cells = {F_Y_PKG_SIZE,  F_Y_CELLS_PER_ML, F_Y_CELLS_PER_PKG,
                 F_Y_PROD_DATE, F_Y_AGE_RATE,     F_Y_VIABILITY};
    using B = QVHtmlBlock;
    return QVTableFrame::HtmlCard(
        *yeast,
        {{B::COLUMN,
          S_YEAST_TITLE_YEAST,
          {F_Y_NAME, F_Y_LAB, F_Y_PRODUCT_ID, F_Y_PRICE, F_Y_SECONDARY}},
         {B::COLUMN, S_YEAST_TITLE_CELLS, cells},
         {B::CLEAR, 0, {}},
         {B::COLUMN, S_YEAST_TITLE_KIND, {F_Y_TYPE, F_Y_FORM, F_Y_FLOCCULATION, F_Y_TOLERANCE}},
         {B::COLUMN,
          S_YEAST_TITLE_FERMENT,
          {F_Y_MIN_ATTEN, F_Y_MAX_ATTEN, F_Y_MIN_TEMP, F_Y_MAX_TEMP}},
         {B::COLUMN, S_YEAST_TITLE_CULTURE, {F_Y_TIMES_CULTURED, F_Y_MAX_REUSE, F_Y_CULTURE_DATE}},
         {B::NOTES, S_NOTES_TITLE, {F_Y_BEST_FOR}},
         {B::NOTES, 0, {F_Y_NOTES}}},
        0);
}

// ---- BeerXML ------------------------------------------------------------------------------------

// Packages and a dry yeast's weight are exchanged as weights, the other forms' volumes as
// volumes: what the record keeps is ounces or fluid ounces (or packages as the ounces they are
// written as), and a kilogram is a litre.
bool QVYeast::ExchangedAsWeight(QData& yeast)
{
    return yeast.GetInt(F_Y_PACKAGES) || yeast.GetInt(F_Y_FORM) == DRY;
}

double QVYeast::ExchangeAmountFunc(QData& yeast)
{
    const double amount = yeast.GetDouble(F_Y_AMOUNT);
    return ExchangedAsWeight(yeast) ? QConvertUnits(amount, QU_OZ, QU_KG)
                                    : QConvertUnits(amount, QU_FL_OZ, QU_L);
}

double QVYeast::FromExchange(QData& yeast, double figure)
{
    return ExchangedAsWeight(yeast) ? QConvertUnits(figure, QU_KG, QU_OZ)
                                    : QConvertUnits(figure, QU_L, QU_FL_OZ);
}

// The form or the counting changed while a file is read: the amount read so far stays the same
// quantity in the unit the record now keeps it in, whichever element comes last.
void QVYeast::SetCounting(QData& yeast, int fieldId, int value)
{
    const bool asWeight = ExchangedAsWeight(yeast);
    const double figure = ExchangeAmountFunc(yeast);
    yeast.SetInt(fieldId, value);
    if (ExchangedAsWeight(yeast) != asWeight)
        yeast.SetDouble(F_Y_AMOUNT, FromExchange(yeast, figure));
}

// DISPLAY_AMOUNT names how the yeast is counted. A weight or a volume is the amount itself. A
// count of packages goes to the number of packages, which the import hook makes the amount: the
// count shown, or the count the amount read before it stands for where the two agree to the
// decimals shown (the amount keeps more of them; another program's file may hold a package's
// real volume beside "1 pkg"). A text without a unit, or without this element, leaves the
// yeast counted in one package, as files of other programs always were.
void QVYeast::ReadShownAmount(QData& yeast, const wxString& shown)
{
    int decimals = 0, unit = 0;
    const double figure = ShownFigure(shown, decimals, unit);
    if (unit == QU_PKG)
    {
        SetCounting(yeast, F_Y_PACKAGES, 1);
        const double read = yeast.GetDouble(F_Y_AMOUNT);
        const bool agree =
            read != DEFAULT_AMOUNT && std::fabs(read - figure) <= 0.5 * std::pow(10.0, -decimals);
        // An ounce a package, written to seven decimals of a kilogram: four of a package hold.
        yeast.SetDouble(F_Y_PKG_COUNT, agree ? std::round(read * 1e4) / 1e4 : figure);
        return;
    }
    const int kind = QGetUnitType(unit);
    if (kind == QUT_WEIGHT || kind == QUT_VOLUME)
        SetCounting(yeast, F_Y_PACKAGES, 0);
}

// The figure a shown amount starts with, the decimals it shows and its unit: "2.0 pkg", "2,0 pkg"
// from a file written where the comma is the decimal mark, "3.4 fl oz" (a unit of two words).
double QVYeast::ShownFigure(const wxString& shown, int& decimals, int& unit)
{
    const wxString text = wxString(shown).Trim(/*fromRight=*/false);
    wxString digits;
    decimals = -1;  // no decimal mark yet
    size_t i = 0;
    for (; i < text.size(); ++i)
    {
        const wxUniChar c = text[i];
        if (wxIsdigit(c))
            decimals += decimals >= 0 ? 1 : 0;
        else if ((c == '.' || c == ',') && decimals < 0)
            decimals = 0;
        else
            break;
        digits += wxIsdigit(c) ? c : wxUniChar('.');
    }
    decimals = std::max(decimals, 0);
    unit = QGetUnitIndex(text.Mid(i).Trim().Trim(/*fromRight=*/false));
    if (unit == 0)
        QCalcUnitString(text, unit);  // "1 lbs 3.0 oz"
    double figure = 0;
    return digits.ToCDouble(&figure) ? figure : 0;
}

bool QVYeast::YeastImportXMLFunc(QData& yeast, wxString& tag, wxString& value)
{
    tag.MakeLower();
    const double number = QStringToDouble(value, QV_TEXT_STORAGE);
    if (tag == wxT("name"))
        yeast.SetString(F_Y_NAME, value);
    else if (tag == wxT("amount"))
        yeast.SetDouble(F_Y_AMOUNT, FromExchange(yeast, number));
    else if (tag == wxT("display_amount"))
        ReadShownAmount(yeast, value);
    else if (tag == wxT("min_temperature") || tag == wxT("max_temperature"))
        yeast.SetDouble(tag == wxT("min_temperature") ? F_Y_MIN_TEMP : F_Y_MAX_TEMP,
                        QConvertUnits(number, QU_C, QU_F));
    else if (tag == wxT("attenuation"))
    {
        yeast.SetDouble(F_Y_MIN_ATTEN, number - 2);
        yeast.SetDouble(F_Y_MAX_ATTEN, number + 2);
    }
    else if (tag == wxT("type") || tag == wxT("form") || tag == wxT("flocculation"))
    {
        // A word outside the list leaves the field as it was.
        const int field = tag == wxT("type")   ? F_Y_TYPE
                          : tag == wxT("form") ? F_Y_FORM
                                               : F_Y_FLOCCULATION;
        const QVCodeList& list = tag == wxT("type")   ? YeastTypes
                                 : tag == wxT("form") ? YeastForm
                                                      : YeastFlocc;
        const int code = list.FindWord(value);
        if (code >= 0 && field == F_Y_FORM)
            SetCounting(yeast, field, code);
        else if (code >= 0)
            yeast.SetInt(field, code);
    }
    else if (tag == wxT("add_to_secondary"))
        yeast.SetInt(F_Y_SECONDARY, value.Lower() == wxT("true") ? 1 : 0);
    else if (tag != wxT("version") && tag != wxT("amount_is_weight"))
        return false;
    return true;
}

void QVYeast::YeastImportHook(QData& yeast)
{
    if (yeast.GetDouble(F_Y_AGE_RATE) < 0)
        yeast.SetDouble(F_Y_AGE_RATE, DefaultAgeRate(yeast));
    // The default tolerance is an ale's: wine and champagne yeasts stand more.
    if (yeast.GetDouble(F_Y_TOLERANCE) == 10)
    {
        const int type = yeast.GetInt(F_Y_TYPE);
        if (type == WINE || type == CHAMPAGNE)
            yeast.SetDouble(F_Y_TOLERANCE, type == WINE ? 15 : 18);
    }
    if (yeast.GetInt(F_Y_PACKAGES) && yeast.GetDouble(F_Y_PKG_COUNT) != yeast.GetDouble(F_Y_AMOUNT))
        yeast.SetDouble(F_Y_AMOUNT, yeast.GetDouble(F_Y_PKG_COUNT));
}
