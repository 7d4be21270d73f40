// The miscellaneous ingredients table: the declaration of record type "Misc" with its code lists
// and forms, water agents known by name and the ions they add, amounts in the item's own unit as
// grams or fluid ounces, the conversion texts of BeerXML and reports, phases, costs, the BeerXML
// mapping with its hook and the HTML card.
#include "Tables/QVMisc.h"

#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VBrewMath.h"
#include "VDialogTemplate.h"
#include "VEquation.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VUnits.h"

#include <cmath>

namespace
{
// The unit ids of the amount unit codes 0 to 12; code 13 is "Items".
const int AMOUNT_UNITS[] = {QU_MG,   QU_G,   QU_OZ, QU_LB, QU_KG, QU_ML, QU_TSP,
                            QU_TBSP, QU_CUP, QU_PT, QU_QT, QU_L,  QU_GAL};
const int N_AMOUNT_UNITS = sizeof(AMOUNT_UNITS) / sizeof(AMOUNT_UNITS[0]);
// The unit ids of the time unit codes.
const int TIME_UNITS[] = {QU_MINS, QU_HOURS, QU_DAYS, QU_WEEKS};

wxArrayString UnitLabels(const int* ids, int count, const wchar_t* last)
{
    wxArrayString labels;
    for (int i = 0; i < count; ++i)
        labels.Add(QGetUnitLabel(ids[i]));
    if (last)
        labels.Add(last);
    return labels;
}

// The module's globals, shared by every database that declares the type.
QVCodeList MiscTypes({S_MISC_TYPE_SPICE, S_MISC_TYPE_FINING, S_MISC_TYPE_HERB, S_MISC_TYPE_FLAVOR,
                      S_MISC_TYPE_OTHER, S_MISC_TYPE_AGENT},
                     {L"Spice", L"Fining", L"Herb", L"Flavor", L"Other", L"Water Agent"});
QVCodeList MiscUses({S_MISC_USE_BOIL, S_MISC_USE_MASH, S_MISC_USE_PRIMARY, S_MISC_USE_SECONDARY,
                     S_MISC_USE_BOTTLING, S_MISC_USE_SPARGE, S_MISC_USE_WHIRLPOOL},
                    {L"Boil", L"Mash", L"Primary", L"Secondary", L"Bottling", L"Sparge",
                     L"Whirlpool"});
// The label of the last amount unit, a count, which no unit id names.
const wchar_t* const ITEMS_LABEL = L"Items";
// The imported unit (F_M_IMPORT_UNIT) of a DISPLAY_AMOUNT that counts items.
const int IMPORTED_COUNT = -1;
QVCodeList MiscUnits(UnitLabels(AMOUNT_UNITS, N_AMOUNT_UNITS, ITEMS_LABEL));
QVCodeList MiscTimes(UnitLabels(TIME_UNITS, 4, nullptr));

const int MiscFieldIds[] = {
    F_M_NAME,      F_M_TYPE,    F_M_USE_FOR,  F_M_AMOUNT,      F_M_AMOUNT_UNIT, F_M_BATCH_SIZE,
    F_M_INVENTORY, F_M_PRICE,   F_M_USE,      F_M_TIME,        F_M_TIME_UNIT,   F_M_NOTES,
    F_ING_PRICE,   F_COST,      F_INV_COST,   F_CUR_INVENTORY, F_PHASE,         F_ING_ORDER,
    F_TIP_TEXT,    F_M_INV_AMT, F_M_WATYPE,   F_M_STATUS,      F_M_CALCIUM,     F_M_MAGNESIUM,
    F_M_SODIUM,    F_M_SULFATE, F_M_CHLORIDE, F_M_BICARBONATE, F_M_ACID_CONC,   0};
const int MiscUserFieldIds[] = {F_M_NAME,        F_M_TYPE,        F_M_USE_FOR,
                                F_M_AMOUNT,      F_M_AMOUNT_UNIT, F_M_BATCH_SIZE,
                                F_CUR_INVENTORY, F_M_PRICE,       F_M_USE,
                                F_M_TIME,        F_M_TIME_UNIT,   F_M_NOTES,
                                F_M_STATUS,      F_M_CALCIUM,     F_M_MAGNESIUM,
                                F_M_SODIUM,      F_M_SULFATE,     F_M_CHLORIDE,
                                F_M_BICARBONATE, F_M_ACID_CONC,   0};
const int ScoreMiscFieldIds[] = {F_M_NAME,  F_M_TYPE, F_M_AMOUNT_UNIT, F_M_USE_FOR, F_M_USE,
                                 F_M_NOTES, 0};
const int ScoreMiscWeights[] = {256000, 128000, 64000, 32000, 16000, 8000, 0};
const int MISC_SCORE_THRESHOLD = 448000;

VDialogTemplate MiscTemplate(RT_MISC);
VDialogTemplate MiscEditTemplate(S_MISC_EDIT_FORM);
VDialogTemplate MiscChooserTemplate(M_RECIPE_ADD_MISC);
VDialogTemplate AddMiscInventoryTemplate(M_INV_ADD_MISC);

// The water agents in the order their names are tested, with the names they are known by (the
// resource text first). The two acids are also known by a name containing theirs. What a salt
// adds to the water is the solver's table of factors (SaltIonPpm).
struct WaterAgent
{
    int kind;
    int textId;
    std::vector<const wchar_t*> names;
    bool byPart;
};
const WaterAgent WATER_AGENTS[] = {
    {QVMisc::GYPSUM, S_AGENT_GYPSUM, {L"Gypsum", L"Gypsum (Calcium Sulfate)"}, false},
    {QVMisc::EPSOM_SALT, S_AGENT_EPSOM, {L"Epsom Salt", L"Epsom Salt (MgSO4)"}, false},
    {QVMisc::TABLE_SALT, S_AGENT_SALT, {L"Salt", L"Table Salt", L"NaCl"}, false},
    {QVMisc::CALCIUM_CHLORIDE, S_AGENT_CACL, {L"Calcium Chloride", L"CaCl"}, false},
    {QVMisc::BAKING_SODA, S_AGENT_SODA, {L"Baking Soda"}, false},
    {QVMisc::CHALK, S_AGENT_CHALK, {L"Chalk"}, false},
    {QVMisc::LACTIC_ACID, S_AGENT_LACTIC, {L"Lactic Acid"}, true},
    {QVMisc::PHOSPHORIC_ACID, S_AGENT_PHOSPHORIC, {L"Phosphoric Acid"}, true},
    {QVMisc::MAGNESIUM_CHLORIDE, S_AGENT_MGCL, {L"Magnesium Chloride", L"MgCl2"}, false},
    {QVMisc::PICKLING_LIME, S_AGENT_LIME, {L"Pickling Lime"}, false}};

bool IsAgentNamed(const WaterAgent& agent, const wxString& name)
{
    if (name == QGetRes()->GetString(agent.textId))
        return true;
    for (const wchar_t* known : agent.names)
        if (name == known || (agent.byPart && name.Contains(known)))
            return true;
    return false;
}

enum Ion
{
    CALCIUM,
    MAGNESIUM,
    SODIUM,
    SULFATE,
    CHLORIDE,
    BICARBONATE
};
}  // namespace

// ---- Declaration --------------------------------------------------------------------------------

void QVMisc::InitMiscSchema(QDb& db)
{
    if (QVTableFrame::IsDeclared(db, RT_MISC))
        return;
    QSchema* s =
        QVTableFrame::NewType(db, {RT_MISC, L"Misc", L"MISC", MiscImportXMLFunc, ScoreMiscFieldIds,
                                   ScoreMiscWeights, MISC_SCORE_THRESHOLD, MiscUserFieldIds});
    // An add-on pack finds the items it brought by type, use and name.
    QVTableFrame::SetMatchKeys(RT_MISC, {F_M_TYPE, F_M_USE, QVTableFrame::MATCH_NAME});
    DeclareFields(*s);
    s->SetImportHook(MiscImportHook);
    s->SetIconId(RT_MISC);
    DeclareForms(*s);
    s->SetHtmlFunc(HtmlView);
}

void QVMisc::DeclareFields(QSchema& s)
{
    s.AddVText(F_M_NAME, QGetRes()->GetString(S_MISC_NAME_FIELD).wc_str(), L"");
    s.SetFieldCtrlSize(F_M_NAME, QVTableFrame::CharCells(30));
    MiscTypes.Declare(s, F_M_TYPE, SPICE);
    s.SetFieldCtrlSize(F_M_TYPE, QVTableFrame::CharCells(21));
    s.AddFixedText(F_M_USE_FOR, 60, L"");
    s.SetFieldCtrlSize(F_M_USE_FOR, QVTableFrame::CharCells(30));
    s.AddVolume(F_M_BATCH_VOLUME, 640, O_UNIT_VOLUME);
    MiscUnits.Declare(s, F_M_AMOUNT_UNIT, UNIT_MG);
    // The amount, stock and price are in the item's own unit: the unit list is their units
    // field, shown beside the amount and as a plain label beside the others.
    s.AddDouble(F_M_AMOUNT, 1, 0);
    s.SetUnits(F_M_AMOUNT, F_M_AMOUNT_UNIT);
    s.AddVolume(F_M_BATCH_SIZE, 640, O_UNIT_VOLUME);
    s.AddDouble(F_M_INVENTORY, 0, QFMT_UNITS_LABEL);
    s.SetUnits(F_M_INVENTORY, F_M_AMOUNT_UNIT);
    s.AddAlias(F_M_INV_AMT, L"F_M_INV_AMT", F_M_INVENTORY, QFMT_UNITS_LABEL, 0);
    QVTableFrame::AddCurInventory(s);
    QVTableFrame::AddCloudState(s);
    QVTableFrame::AddStatus(s, F_M_STATUS);
    // A price per unit: labelled with the currency over the amount's unit, not the amount. None
    // until the brewer gives one, as the unit an item is measured in says nothing of its price.
    s.AddDouble(F_M_PRICE, 0, QFMT_UNITS_LABEL);
    s.SetUnits(F_M_PRICE, QUT_PRICE, 0, 0, 0);
    s.SetUnits(F_M_PRICE, F_M_AMOUNT);
    s.AddDoubleFunc(F_COST, MiscCostFunc, QFMT_READONLY);
    s.SetUnits(F_COST, QUT_CURRENCY, 0, 0, 0);
    s.AddDoubleFunc(F_INV_COST, InventoryCostFunc, QFMT_READONLY);
    s.SetUnits(F_INV_COST, QUT_CURRENCY, 0, 0, 0);
    QVTableFrame::AddTipText(s, TipFunc);
    s.AddIntFunc(F_M_WATYPE, L"WAType", WaterAgentType, QFMT_READONLY);
    MiscUses.Declare(s, F_M_USE, USE_BOIL);
    MiscTimes.Declare(s, F_M_TIME_UNIT, 0);
    s.AddDouble(F_M_TIME, 0, 0);
    s.SetPrecision(F_M_TIME, 1);
    s.SetUnits(F_M_TIME, F_M_TIME_UNIT);
    s.AddVText(F_M_NOTES, L"");
    s.SetFieldCtrlSize(F_M_NOTES, QVTableFrame::CharCells(60, 5));
    s.AddPercent(F_M_ACID_CONC, 0);
    const std::pair<int, QDoubleFunc> ions[] = {
        {F_M_CALCIUM, CalciumFunc}, {F_M_MAGNESIUM, MagnesiumFunc}, {F_M_SODIUM, SodiumFunc},
        {F_M_SULFATE, SulfateFunc}, {F_M_CHLORIDE, ChlorideFunc},   {F_M_BICARBONATE, BicarbFunc}};
    for (const auto& ion : ions)
    {
        s.AddDoubleFunc(ion.first, ion.second, QFMT_READONLY);
        s.SetUnits(ion.first, L"ppm", 1);
    }
    s.AddBool(F_M_AMOUNT_IS_WEIGHT, 1);
    s.AddInt(F_M_IMPORT_UNIT, 0);
    s.AddInt(F_ING_ORDER, 0);
    QVTableFrame::AddPhase(s, PhaseFunc);
    QVTableFrame::AddKeyAliases(s, {{F_ING_NAME, F_M_NAME},
                                    {F_ING_AMOUNT, F_M_AMOUNT},
                                    {F_ING_TYPE, F_M_TYPE},
                                    {F_INV_AMOUNT, F_M_INVENTORY},
                                    {F_ING_PRICE, F_M_PRICE},
                                    {F_ING_SUBTYPE, F_M_TYPE}});
    QVTableFrame::AddBlankTexts(s, {{F_ING_VOLUME, L"Volume"},
                                    {F_ING_PERCENT, L"Percent"},
                                    {F_ING_IBU, L"IBU"},
                                    {F_ING_COLOR, L"Color"},
                                    {F_ING_ALPHA, L"Alpha"},
                                    {F_ING_ORIGIN, L"Origin"}});
    s.AddTextFunc(F_ING_LONG_NAME, L"Long Name", MiscLongNameFunc, 0);
    s.AddIntFunc(F_M_AMOUNT_IS_WEIGHT_XML, L"amount_is_weight", AmtIsWeightFunc, QFMT_BOOL);
    QVTableFrame::AddPhaseString(s);
    s.AddAlias(F_M_DISPLAY_AMOUNT, L"display_amount", F_M_AMOUNT, QFMT_CONV_UNITS, 0);
    s.AddAlias(F_M_DISPLAY_TIME, L"display_time", F_M_TIME, QFMT_CONV_UNITS, 0);
    s.AddAlias(F_M_DISPLAY_INVENTORY, L"inventory", F_M_INVENTORY, QFMT_CONV_UNITS, 0);
    s.AddAlias(F_M_DISPLAY_BATCH, L"batch_size", F_M_BATCH_SIZE, QFMT_CONV_UNITS, 0);
    s.AddAlias(F_ING_TIME, L"boil_time", F_M_TIME, 0, QU_MINS);
    QVTableFrame::AddNameAliases(s, {{L"name", F_M_NAME},
                                     {L"type", F_M_TYPE},
                                     {L"use_for", F_M_USE_FOR},
                                     {L"use", F_M_USE},
                                     {L"notes", F_M_NOTES}});
    s.AddConvertFunc(F_M_AMOUNT_XML, L"amount", MiscAmtConverter, 0);
    s.AddConvertFunc(F_M_TIME_XML, L"time", MiscTimeConverter, 0);
}

void QVMisc::DeclareForms(QSchema& s)
{
    QVTableFrame::AddTemplate(s, MiscTemplate, MiscFieldIds, MiscSizerFunc, RefreshMiscDialog);
    QVTableFrame::AddTemplate(s, MiscEditTemplate, MiscFieldIds, MiscEditSizerFunc,
                              RefreshMiscDialog);
    MiscEditTemplate.AddHandler(M_MISC_DETAILS, EditMiscDetails);
    // The add, new-item and add-on buttons get their handlers from the recipe editor.
    QVTableFrame::AddTemplate(s, MiscChooserTemplate, MiscFieldIds, MiscChooserSizerFunc,
                              RefreshMiscChooser);
    QVTableFrame::AddTemplate(s, AddMiscInventoryTemplate, MiscFieldIds, InventoryAddMiscSizer,
                              RefreshInventoryMisc);
}

// ---- Water agents -------------------------------------------------------------------------------

int QVMisc::WaterAgentType(QData& item)
{
    if (item.GetInt(F_M_TYPE) != WATER_AGENT)
        return 0;
    const wxString name = item.GetString(F_M_NAME);
    for (const WaterAgent& agent : WATER_AGENTS)
        if (IsAgentNamed(agent, name))
            return agent.kind;
    return 0;
}

bool QVMisc::IsAcid(QData& item)
{
    const int kind = WaterAgentType(item);
    return kind == LACTIC_ACID || kind == PHOSPHORIC_ACID;
}

int QVMisc::UnitOf(QData& item)
{
    const int code = item.GetInt(F_M_AMOUNT_UNIT);
    return code >= 0 && code < N_AMOUNT_UNITS ? AMOUNT_UNITS[code] : 0;
}

double QVMisc::ToGrams(QData& item)
{
    const double amount = item.GetDouble(F_M_AMOUNT);
    switch (item.GetInt(F_M_AMOUNT_UNIT))
    {
    case UNIT_MG:
        return amount / 1000;
    case UNIT_OZ:
        return QConvertUnits(amount, QU_OZ, QU_G);
    case UNIT_LB:
        return QConvertUnits(amount, QU_LB, QU_G);
    case UNIT_KG:
        return amount * 1000;
    // A salt weighs about 0.8 g a millilitre; a teaspoon holds 4.93 ml, a tablespoon 14.78.
    case UNIT_TSP:
        return amount * 0.8 * 4.93;
    case UNIT_TBSP:
        return amount * 0.8 * 14.78;
    default:
        return amount;  // g as it is; other volumes and items unchanged
    }
}

double QVMisc::ToFluidOz(QData& item)
{
    const double amount = item.GetDouble(F_M_AMOUNT);
    double ml = 0;
    switch (item.GetInt(F_M_AMOUNT_UNIT))
    {
    case UNIT_OZ:
    case UNIT_ITEMS:
        return amount;
    case UNIT_MG:
        ml = amount / 1000;
        break;
    case UNIT_LB:
        ml = QConvertUnits(amount, QU_LB, QU_G);
        break;
    case UNIT_KG:
        ml = amount * 1000;
        break;
    case UNIT_TSP:
        ml = amount * 4.93;
        break;
    case UNIT_TBSP:
        ml = amount * 14.78;
        break;
    case UNIT_CUP:
    case UNIT_PT:
    case UNIT_QT:
    case UNIT_L:
    case UNIT_GAL:
        return QConvertUnits(amount, UnitOf(item), QU_FL_OZ);
    default:
        ml = amount;
        break;  // g and ml
    }
    return QConvertUnits(ml, QU_ML, QU_FL_OZ);
}

double QVMisc::IonPpm(QData& item, int ion)
{
    const double gallons = item.GetDouble(F_M_BATCH_VOLUME) / 128;
    const int kind = WaterAgentType(item);
    if (std::fabs(gallons) < 0.0001 || kind == 0)
        return 0;
    return ToGrams(item) / gallons * SaltIonPpm(kind - 1, ion);  // acids are no salt: 0
}

double QVMisc::CalciumFunc(QData& item)
{
    return IonPpm(item, CALCIUM);
}

double QVMisc::MagnesiumFunc(QData& item)
{
    return IonPpm(item, MAGNESIUM);
}

double QVMisc::SodiumFunc(QData& item)
{
    return IonPpm(item, SODIUM);
}

double QVMisc::SulfateFunc(QData& item)
{
    return IonPpm(item, SULFATE);
}

double QVMisc::ChlorideFunc(QData& item)
{
    return IonPpm(item, CHLORIDE);
}

double QVMisc::BicarbFunc(QData& item)
{
    return IonPpm(item, BICARBONATE);
}

// ---- Conversion texts ---------------------------------------------------------------------------

int QVMisc::AmtIsWeightFunc(QData& item)
{
    return QGetUnitType(UnitOf(item)) == QUT_WEIGHT ? 1 : 0;
}

void QVMisc::MiscAmtConverter(QData& item, wxString& text, bool toText)
{
    // BeerXML keeps weights in kilograms and volumes in litres; items stay a plain count.
    const int unit = UnitOf(item);
    const int metric = unit == 0 ? 0 : QGetUnitType(unit) == QUT_WEIGHT ? QU_KG : QU_L;
    if (toText)
    {
        const double amount = item.GetDouble(F_M_AMOUNT);
        text = wxString::FromCDouble(metric ? QConvertUnits(amount, unit, metric) : amount, 6);
        return;
    }
    const double value = QStringToDouble(text, QV_TEXT_STORAGE);
    item.SetDouble(F_M_AMOUNT, metric ? QConvertUnits(value, metric, unit) : value);
}

void QVMisc::MiscTimeConverter(QData& item, wxString& text, bool toText)
{
    const int code = item.GetInt(F_M_TIME_UNIT);
    const int unit = code >= 0 && code < 4 ? TIME_UNITS[code] : QU_MINS;
    if (toText)
    {
        text = wxString::FromCDouble(QConvertUnits(item.GetDouble(F_M_TIME), unit, QU_MINS), 2);
        return;
    }
    item.SetDouble(F_M_TIME, QConvertUnits(QStringToDouble(text, QV_TEXT_STORAGE), QU_MINS, unit));
}

// ---- Phase, costs and texts ---------------------------------------------------------------------

int QVMisc::PhaseFunc(QData& item)
{
    const int use = item.GetInt(F_M_USE);
    if (item.GetInt(F_M_TYPE) == WATER_AGENT && use == USE_MASH)
        return 2000;
    const double time = item.GetDouble(F_M_TIME);
    const int n = int(std::max(std::min(time, 1e6), -1e6));
    switch (use)
    {
    case USE_MASH:
        return 3000;
    case USE_SPARGE:
        return 3750;
    case USE_BOTTLING:
        return 10000;
    case USE_PRIMARY:
        return 7000 + std::max(n, 0);
    case USE_SECONDARY:
        return 8000 + std::max(n, 0);
    case USE_WHIRLPOOL:
        return QVTableFrame::TimedPhase(6000, time);
    default:
        return QVTableFrame::TimedPhase(5000, time);  // the boil, and uses of later versions
    }
}

double QVMisc::MiscCostFunc(QData& item)
{
    return item.GetDouble(F_M_PRICE) * item.GetDouble(F_M_AMOUNT);
}

double QVMisc::InventoryCostFunc(QData& item)
{
    return item.GetDouble(F_M_PRICE) * item.GetDouble(F_M_INVENTORY);
}

void QVMisc::MiscLongNameFunc(QData& item, wxString& text)
{
    wxString use;
    item.GetField(F_M_USE, use, 0);
    text = item.GetName() + wxT(" (") + use;
    if (item.GetDouble(F_M_TIME) != 0 && item.GetInt(F_M_TYPE) != WATER_AGENT)
    {
        wxString time;
        item.GetField(F_M_TIME, time, QV_TEXT_UNITS);
        text += wxT(" ") + time;
    }
    text += wxT(")");
}

void QVMisc::TipFunc(QData& item, wxString& text)
{
    QVTableFrame::TipText(item, F_M_TYPE, F_M_NOTES, text);
}

wxString QVMisc::HtmlView(QData* item, int)
{
    if (!item || !item->IsValid())
        return wxEmptyString;
    return QVTableFrame::HtmlCard(
        *item,
        {{true, 0, {F_M_PRICE}},
         {false, S_MISC_TITLE_USE, {F_M_TYPE, F_M_USE_FOR, F_M_USE, F_M_TIME}},
         {false, S_MISC_TITLE_AMOUNT, {F_M_AMOUNT, F_M_BATCH_SIZE}}},
        F_M_NOTES);
}

// ---- BeerXML ------------------------------------------------------------------------------------

bool QVMisc::MiscImportXMLFunc(QData& item, wxString& tag, wxString& value)
{
    tag.MakeLower();
    if (tag == wxT("name"))
        item.SetString(F_M_NAME, value);
    else if (tag == wxT("amount_is_weight"))
        item.SetInt(F_M_AMOUNT_IS_WEIGHT, value.Lower() == wxT("true") ? 1 : 0);
    else if (tag == wxT("display_amount"))
    {
        // Only its unit is kept, for the hook; the amount itself comes from "amount".
        int unit = 0;
        QCalcUnitString(value, unit);
        if (unit == 0 && wxString(value).Trim().AfterLast(wxT(' ')).CmpNoCase(ITEMS_LABEL) == 0)
            unit = IMPORTED_COUNT;
        item.SetInt(F_M_IMPORT_UNIT, unit);
    }
    else if (tag == wxT("amount"))
    {
        item.SetDouble(F_M_AMOUNT,
                       QConvertUnits(QStringToDouble(value, QV_TEXT_STORAGE), QU_KG, QU_OZ));
        item.SetInt(F_M_AMOUNT_UNIT, UNIT_OZ);
    }
    else if (tag == wxT("time"))
    {
        const double minutes = QStringToDouble(value, QV_TEXT_STORAGE);
        const bool days = minutes >= 1440;
        item.SetDouble(F_M_TIME, days ? minutes / 1440 : minutes);
        item.SetInt(F_M_TIME_UNIT, days ? 2 : 0);
    }
    else if (tag == wxT("type") || tag == wxT("use"))
    {
        value.MakeLower();
        const bool type = tag == wxT("type");
        const int code = type ? MiscTypes.FindWord(value) : MiscUses.FindWord(value);
        if (code >= 0)
            item.SetInt(type ? F_M_TYPE : F_M_USE, code);
    }
    else if (tag != wxT("version"))
        return false;
    return true;
}

void QVMisc::MiscImportHook(QData& item)
{
    // 1. A count of items, which BeerXML's amount cannot hold, is written as the number itself
    //    (as kilograms or litres to other programs): the "amount" read kept it as kilograms in
    //    ounces, which a division by the same factor undoes exactly.
    if (item.GetInt(F_M_IMPORT_UNIT) == IMPORTED_COUNT)
    {
        if (item.GetInt(F_M_AMOUNT_UNIT) == UNIT_OZ)
            item.SetDouble(F_M_AMOUNT, item.GetDouble(F_M_AMOUNT) / QConvertUnits(1, QU_KG, QU_OZ));
        item.SetInt(F_M_AMOUNT_UNIT, UNIT_ITEMS);
        item.SetInt(F_M_AMOUNT_IS_WEIGHT, 1);
        item.SetInt(F_M_IMPORT_UNIT, 0);
    }
    // 2. A BeerXML volume was read as if kilograms: litres, in fluid ounces for step 4. Without
    //    a volume unit from the file it goes into millilitres: under "oz" it would be a weight
    //    from then on, and be written back as one.
    if (!item.GetInt(F_M_AMOUNT_IS_WEIGHT))
    {
        const double litres = QConvertUnits(item.GetDouble(F_M_AMOUNT), QU_OZ, QU_KG);
        item.SetDouble(F_M_AMOUNT, QConvertUnits(litres, QU_L, QU_FL_OZ));
        item.SetInt(F_M_AMOUNT_IS_WEIGHT, 1);
        if (QGetUnitType(item.GetInt(F_M_IMPORT_UNIT)) != QUT_VOLUME)
            item.SetInt(F_M_IMPORT_UNIT, QU_ML);
    }
    // 3. Acids read without a strength get the usual one, added to the mash.
    const int kind = WaterAgentType(item);
    if ((kind == LACTIC_ACID || kind == PHOSPHORIC_ACID) && item.GetDouble(F_M_ACID_CONC) == 0)
    {
        item.SetDouble(F_M_ACID_CONC, kind == LACTIC_ACID ? 88 : 10);
        item.SetInt(F_M_USE, USE_MASH);
    }
    // 4. The unit the file showed the amount in becomes the item's unit.
    const int unit = item.GetInt(F_M_IMPORT_UNIT);
    item.SetInt(F_M_IMPORT_UNIT, 0);
    if (unit == 0 || unit == QU_OZ)
        return;
    for (int code = 0; code < N_AMOUNT_UNITS; ++code)
    {
        if (AMOUNT_UNITS[code] != unit)
            continue;
        const int from = QGetUnitType(unit) == QUT_WEIGHT ? QU_OZ : QU_FL_OZ;
        item.SetDouble(F_M_AMOUNT, QConvertUnits(item.GetDouble(F_M_AMOUNT), from, unit));
        item.SetInt(F_M_AMOUNT_UNIT, code);
        return;
    }
}
