// The exchange between the settings record and the option store: the pairs of fields and options
// in the order they move, the four kinds of move (ints, doubles, texts, units and amount steps),
// the password, and what a confirmed save changes at once (number formats, tips, glasses, the
// hop price unit).
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "Shell/QVOptions.h"
#include "VListCtrl.h"
#include "VLocale.h"
#include "VMessageBox.h"
#include "VUnits.h"

#include <vector>

namespace
{
using P = QVOptionPair;

// The brewer, recipe type and equipment between a recipe and the settings record, in the
// direction `intoRecipe` gives. A value moves only when both records carry its field.
void CopyDefRecipeValues(QData& recipe, QData& settings, bool intoRecipe)
{
    QData& from = intoRecipe ? settings : recipe;
    QData& to = intoRecipe ? recipe : settings;
    // Each pair names the recipe's field, then the settings record's.
    const int brewer[2] = {F_R_BREWER, F_OPT_DEF_BREWER};
    const int type[2] = {F_R_TYPE, F_OPT_DEF_BREW_TYPE};
    const int equipment[2] = {F_R_EQUIPMENT, F_OPT_DEF_EQUIPMENT};
    const int src = intoRecipe ? 1 : 0, dst = 1 - src;
    auto both = [&](const int* pair) { return from.HasField(pair[src]) && to.HasField(pair[dst]); };
    if (both(brewer))
    {
        wxString text;
        from.GetField(brewer[src], text, 0);
        to.SetField(brewer[dst], text, 0);
    }
    if (both(type))
        to.SetInt(type[dst], from.GetInt(type[src]));
    if (!both(equipment))
        return;
    QData source(from.GetDb(), from.GetObject(equipment[src]));
    QData target(to.GetDb(), to.GetObject(equipment[dst]));
    if (source.IsValid() && target.IsValid())
        target.Copy(source);
}

// The brewer's texts, the installed files and the cloud user name.
const P TextPairs[] = {
    {F_OPT_ADDRESS, O_BREWER_ADDRESS, P::STRING, 0},
    {F_OPT_CLUB, O_BREWER_CLUB, P::STRING, 0},
    {F_OPT_EMAIL, O_BREWER_EMAIL, P::STRING, 0},
    {F_OPT_PHONE, O_BREWER_PHONE, P::STRING, 0},
    {F_OPT_LANG_FILE, O_LANGUAGE_FILE, P::STRING, 0},
    {F_OPT_ALARM_FILE, O_CUSTOM_ALARM, P::STRING, 0},
    {F_LOGIN_USER, O_CLOUD_USER, P::STRING, 0},
};
// Where recipes are kept and which the calendar shows.
const P StoragePairs[] = {
    {F_OPT_CLOUD_RECIPES, O_CLOUD_RECIPES, P::INT, 0},
    {F_OPT_CAL_RECIPES, O_CAL_RECIPES, P::INT, 0},
    {F_OPT_CAL_CLOUD, O_CAL_CLOUD, P::INT, 0},
    {F_OPT_CAL_BREWER, O_CAL_BREWER, P::INT, 0},
};
const P HopPairs[] = {
    {F_OPT_HOP_FIRST_WORT, O_HOP_FIRST_WORT, P::DOUBLE, 0},
    {F_OPT_HOP_MASH, O_HOP_MASH, P::DOUBLE, 0},
    {F_OPT_HOP_LEAF, O_HOP_LEAF, P::DOUBLE, 0},
    {F_OPT_HOP_PLUG, O_HOP_PLUG, P::DOUBLE, 0},
    {F_OPT_HOP_PELLET, O_HOP_PELLET, P::DOUBLE, 0},
    {F_OPT_HOP_MODEL, O_HOP_MODEL, P::INT, 0},
    {F_OPT_HOP_FORMS_ON, O_HOP_FORMS_ON, P::INT, 0},
    {F_OPT_CHECK_UPDATES, O_CHECK_UPDATES, P::INT, 0},
    {F_OPT_GET_NEWS, O_GET_NEWS, P::INT, 0},
};
const P AdvancedPairs[] = {
    {F_OPT_ABSORPTION, O_GRAIN_ABSORPTION, P::DOUBLE, 0},
    {F_OPT_BIAB_ABSORPTION, O_BIAB_ABSORPTION, P::DOUBLE, 0},
    {F_OPT_GRAIN_HEAT, O_GRAIN_HEAT, P::DOUBLE, 0},
    {F_OPT_STEEP_YIELD, O_STEEP_YIELD, P::DOUBLE, 0},
    {F_OPT_GRAIN_VOLUME, O_GRAIN_VOLUME, P::DOUBLE, 0},
    {F_OPT_BREW_LOG, O_BREW_LOG_FOLDER, P::STRING, 0},
    {F_OPT_ATTEN_SLOPE, O_ATTEN_SLOPE, P::DOUBLE, 0},
    {F_OPT_ATTEN_TEMP, O_MASH_REF_TEMP, P::DOUBLE, 0},
    {F_OPT_ATTEN_ON, O_ATTEN_FOLLOWS_MASH, P::INT, 0},
    {F_OPT_ARCHIVE_COUNT, O_ARCHIVE_COUNT, P::INT, 0},
};
// Display units before the gravity unit, whose decimals are checked before they are stored.
const P VolumeUnitPairs[] = {
    {F_OPT_UNIT_VOLUME, O_UNIT_VOLUME, P::UNITS, 0},
    {F_OPT_UNIT_WEIGHT, O_UNIT_WEIGHT, P::UNITS, 0},
    {F_OPT_UNIT_SMALL_WEIGHT, O_UNIT_SMALL_WEIGHT, P::UNITS, 0},
    {F_OPT_UNIT_STARTER, O_UNIT_STARTER, P::UNITS, 0},
    {F_OPT_UNIT_SMALL_VOLUME, O_UNIT_SMALL_VOLUME, P::UNITS, 0},
    {F_OPT_UNIT_CARBONATION, O_UNIT_CARBONATION, P::UNITS, 0},
    {F_OPT_UNIT_EXTRA_VOLUME, O_UNIT_EXTRA_VOLUME, P::UNITS, 0},
    {F_OPT_UNIT_YEAST_WEIGHT, O_UNIT_YEAST_WEIGHT, P::UNITS, 0},
    {F_OPT_UNIT_MASH_VOLUME, O_UNIT_MASH_VOLUME, P::UNITS, 0},
    {F_OPT_UNIT_TEMPERATURE, O_UNIT_TEMPERATURE, P::UNITS, 0},
    {F_OPT_UNIT_PRESSURE, O_UNIT_PRESSURE, P::UNITS, 0},
    {F_OPT_UNIT_WATER_GRAIN, O_UNIT_WATER_GRAIN, P::UNITS, 0},
    {F_OPT_UNIT_CALORIES, O_UNIT_CALORIES, P::UNITS, 0},
};
const P GravityUnitPairs[] = {
    {F_OPT_UNIT_GRAVITY, O_UNIT_GRAVITY, P::UNITS, 0},
    {F_OPT_UNIT_COLOR, O_UNIT_COLOR, P::UNITS, 0},
    {F_OPT_UNIT_LENGTH, O_UNIT_ELEVATION, P::UNITS, 0},
    {F_OPT_UNIT_REFRACT, O_UNIT_REFRACT, P::UNITS, 0},
    {F_OPT_UNIT_HOP_RATE, O_UNIT_HOP_RATE, P::UNITS, 0},
    {F_OPT_DEC_VOLUME, O_DEC_VOLUME, P::INT, 0},
    {F_OPT_DEC_WEIGHT, O_DEC_WEIGHT, P::INT, 0},
    {F_OPT_DEC_SMALL_WEIGHT, O_DEC_SMALL_WEIGHT, P::INT, 0},
    {F_OPT_DEC_STARTER, O_DEC_STARTER, P::INT, 0},
    {F_OPT_DEC_SMALL_VOLUME, O_DEC_SMALL_VOLUME, P::INT, 0},
    {F_OPT_DEC_YEAST_WEIGHT, O_DEC_YEAST_WEIGHT, P::INT, 0},
    {F_OPT_DEC_EXTRA_VOLUME, O_DEC_EXTRA_VOLUME, P::INT, 0},
    {F_OPT_DEC_CARBONATION, O_DEC_CARBONATION, P::INT, 0},
    {F_OPT_DEC_MASH_VOLUME, O_DEC_MASH_VOLUME, P::INT, 0},
    {F_OPT_DEC_TEMPERATURE, O_DEC_TEMPERATURE, P::INT, 0},
    {F_OPT_DEC_PRESSURE, O_DEC_PRESSURE, P::INT, 0},
    {F_OPT_DEC_GRAVITY, O_DEC_GRAVITY, P::INT, 0},
    {F_OPT_DEC_COLOR, O_DEC_COLOR, P::INT, 0},
    {F_OPT_DEC_WATER_GRAIN, O_DEC_WATER_GRAIN, P::INT, 0},
    {F_OPT_DEC_REFRACT, O_DEC_REFRACT, P::INT, 0},
    {F_OPT_DEC_HOP_RATE, O_DEC_HOP_RATE, P::INT, 0},
};
// Amount steps move after the units they are shown in have been stored.
const P StepPairs[] = {
    {F_OPT_STEP_WATER, O_STEP_WATER, P::INCREMENT, O_UNIT_VOLUME},
    {F_OPT_STEP_GRAIN, O_STEP_GRAIN, P::INCREMENT, O_UNIT_WEIGHT},
    {F_OPT_STEP_HOPS, O_STEP_HOPS, P::INCREMENT, O_UNIT_SMALL_WEIGHT},
    {F_OPT_STEP_YEAST, O_STEP_YEAST, P::INCREMENT, O_UNIT_SMALL_VOLUME},
    {F_OPT_NEW_HOP_AMOUNT, O_NEW_HOP_AMOUNT, P::DOUBLE, 0},
    {F_OPT_NEW_GRAIN_AMOUNT, O_NEW_GRAIN_AMOUNT, P::DOUBLE, 0},
};
const P LbsOzPair[] = {{F_OPT_LBS_OZ, O_LBS_OZ, P::INT, 0}};
const P HopPricePair[] = {{F_OPT_HOP_PRICE_UNIT, O_HOP_PRICE_PER_UNIT, P::INT, 0}};
const P FormatPairs[] = {
    {F_OPT_CURRENCY, O_CURRENCY_SYMBOL, P::STRING, 0},
    {F_OPT_DECIMAL, O_DECIMAL_COMMA, P::INT, 0},
    {F_OPT_CURRENCY_FIRST, O_CURRENCY_FIRST, P::INT, 0},
    {F_OPT_DATE_FORMAT, O_DATE_FORMAT, P::INT, 0},
    {F_OPT_MONEY_DECIMALS, O_CURRENCY_DECIMALS, P::INT, 0},
};
// The refractometer (the factor is computed: loading it changes nothing) and the yeasts.
const P RefractometerYeastPairs[] = {
    {F_OPT_REF_WATER, O_REF_WATER, P::DOUBLE, 0},
    {F_OPT_REF_WORT, O_REF_WORT, P::DOUBLE, 0},
    {F_OPT_REF_GRAVITY, O_REF_GRAVITY, P::DOUBLE, 0},
    {F_OPT_BRIX_FACTOR, O_REF_FACTOR, P::DOUBLE, 0},
    {F_OPT_REHYDRATE, O_REHYDRATE_WATER, P::DOUBLE, 0},
    {F_OPT_DRY_CELLS, O_DRY_CELLS, P::DOUBLE, 0},
    {F_OPT_DRY_LOSS, O_DRY_LOSS, P::DOUBLE, 0},
    {F_OPT_DRY_START, O_VIABILITY_DRY, P::DOUBLE, 0},
    {F_OPT_PITCH_ALE, O_PITCH_ALE, P::DOUBLE, 0},
    {F_OPT_PITCH_HYBRID, O_PITCH_HYBRID, P::DOUBLE, 0},
    {F_OPT_PITCH_WINE, O_PITCH_WINE, P::DOUBLE, 0},
    {F_OPT_PITCH_LAGER, O_PITCH_LAGER, P::DOUBLE, 0},
    {F_OPT_CULTURE_LOSS, O_CULTURE_LOSS, P::DOUBLE, 0},
    {F_OPT_SLURRY_DENSITY, O_SLURRY_DENSITY, P::DOUBLE, 0},
    {F_OPT_CULTURE_START, O_VIABILITY_CULTURE, P::DOUBLE, 0},
    {F_OPT_SLURRY_NONYEAST, O_SLURRY_NONYEAST, P::DOUBLE, 0},
    {F_OPT_STARTER_GROWTH, O_STARTER_GROWTH, P::DOUBLE, 0},
    {F_OPT_STIR_GROWTH, O_STIR_GROWTH, P::DOUBLE, 0},
    {F_OPT_LIQUID_LOSS, O_LIQUID_LOSS, P::DOUBLE, 0},
    {F_OPT_LIQUID_START, O_VIABILITY_LIQUID, P::DOUBLE, 0},
};
const P GlassPair[] = {{F_OPT_GLASS_NSRM, O_GLASS_NSRM, P::INT, 0}};
// The wide-tabs switch is on the Theme page beside the others, so it is kept with them too.
const P ThemePairs[] = {
    {F_OPT_SHORT_FORMS, O_SHORT_FORMS, P::INT, 0},
    {F_OPT_ASK_SAVE, O_ASK_SAVE_RECIPE, P::INT, 0},
    {F_OPT_ALWAYS_CONFIRM, O_ALWAYS_CONFIRM_DELETE, P::INT, 0},
    {F_OPT_CONFIRM_COUNT, O_CONFIRM_COUNT, P::INT, 0},
    {F_OPT_WIDE_TABS, O_WIDE_TABS, P::INT, 0},
    {F_OPT_TIPS_CHECKBOX, O_TIPS_CHECKBOX, P::INT, 0},
    {F_OPT_TIPS_LIST, O_TIPS_LIST, P::INT, 0},
    {F_OPT_TIPS_CHOICE, O_TIPS_CHOICE, P::INT, 0},
    {F_OPT_TIPS_TEXT, O_TIPS_TEXT, P::INT, 0},
};
const P PrintPair[] = {{F_OPT_PRINT_BROWSER, O_PRINT_IN_BROWSER, P::INT, 0}};

template <size_t N> void ExchangeAll(QData& record, const P (&pairs)[N], bool save)
{
    for (const P& pair : pairs)
        QVOptions::Exchange(record, pair, save);
}

template <size_t N> void AppendAll(std::vector<P>& out, const P (&pairs)[N])
{
    out.insert(out.end(), pairs, pairs + N);
}

// The unit id of a label chosen in a list of `unitType`: a unit of that type first, because a
// label can name units of two types ("g/l" is a carbonation and a hop rate); 0 when unknown.
int UnitIdOfLabel(const wxString& label, int unitType)
{
    for (int id = 1; id <= N_UNIT_STRINGS; ++id)
        if ((QGetUnitType(id) & unitType) && QGetUnitLabel(id) == label)
            return id;
    return QGetUnitIndex(label);
}
}  // namespace

const QVOptionPair* QVOptions::GetPairs()
{
    static std::vector<P> pairs;
    if (pairs.empty())
    {
        AppendAll(pairs, TextPairs);
        AppendAll(pairs, StoragePairs);
        AppendAll(pairs, HopPairs);
        AppendAll(pairs, AdvancedPairs);
        AppendAll(pairs, VolumeUnitPairs);
        AppendAll(pairs, GravityUnitPairs);
        AppendAll(pairs, StepPairs);
        AppendAll(pairs, LbsOzPair);
        AppendAll(pairs, HopPricePair);
        AppendAll(pairs, FormatPairs);
        AppendAll(pairs, RefractometerYeastPairs);
        AppendAll(pairs, GlassPair);
        AppendAll(pairs, ThemePairs);
        AppendAll(pairs, PrintPair);
        pairs.push_back({0, 0, P::INT, 0});
    }
    return pairs.data();
}

// Steps in the order the settings move.
void QVOptions::ExchangeData(bool save, QData& record)
{
    QOpts* opts = QGetOpt();
    if (!opts || !record.IsValid())
        return;
    ExchangeAll(record, TextPairs, save);
    ExchangePassword(save, record);
    ExchangeAll(record, StoragePairs, save);
    ExchangeDefRecipe(save, record);
    ExchangeAll(record, HopPairs, save);
    ExchangeAll(record, AdvancedPairs, save);
    ExchangeAll(record, VolumeUnitPairs, save);
    // Gravities in SG need three decimals to mean anything.
    if (save && record.GetInt(F_OPT_UNIT_GRAVITY) == 0 && record.GetInt(F_OPT_DEC_GRAVITY) <= 2)
        record.SetInt(F_OPT_DEC_GRAVITY, 3);
    ExchangeAll(record, GravityUnitPairs, save);
    ExchangeAll(record, StepPairs, save);
    ExchangeAll(record, LbsOzPair, save);
    if (save)
        QSetShowLbsOz(record.GetInt(F_OPT_LBS_OZ) != 0);
    else
        record.SetInt(F_OPT_LBS_OZ, QShowLbsOz() ? 1 : 0);  // the flag in force
    ExchangeAll(record, HopPricePair, save);
    if (save)
        ApplyHopPriceUnit(m_db);
    ExchangeAll(record, FormatPairs, save);
    if (save)
        ApplyNumberFormats(m_db);
    ExchangeAll(record, RefractometerYeastPairs, save);
    const int glassesBefore = opts->GetInt(O_GLASS_NSRM);
    ExchangeAll(record, GlassPair, save);
    if (opts->GetInt(O_GLASS_NSRM) != glassesBefore)
        QVDocument::InitGlasses();
    ExchangeAll(record, ThemePairs, save);
    if (save)
        ApplyTipSwitches();
    ExchangeAll(record, PrintPair, save);
    ExchangeReports(save, record);
    if (!save)
        NoteAmountUnits(record);
}

void QVOptions::Exchange(QData& record, const QVOptionPair& pair, bool save)
{
    switch (pair.kind)
    {
    case P::INT:
        ExInt(record, pair.field, pair.option, save);
        break;
    case P::DOUBLE:
        ExDouble(record, pair.field, pair.option, save);
        break;
    case P::STRING:
        ExString(record, pair.field, pair.option, save);
        break;
    case P::UNITS:
        ExUnits(record, pair.field, pair.option, save);
        break;
    case P::INCREMENT:
        ExIncrement(record, pair.field, pair.option, pair.unitOption, save);
        break;
    }
}

void QVOptions::ExInt(QData& record, int fieldId, int optionId, bool save)
{
    if (save)
        QGetOpt()->SetInt(optionId, record.GetInt(fieldId));
    else
        record.SetInt(fieldId, QGetOpt()->GetInt(optionId));
}

void QVOptions::ExDouble(QData& record, int fieldId, int optionId, bool save)
{
    if (save)
        QGetOpt()->SetDouble(optionId, record.GetDouble(fieldId));
    else if (!record.IsFunc(fieldId))  // a computed value follows its inputs
        record.SetDouble(fieldId, QGetOpt()->GetDouble(optionId));
}

void QVOptions::ExString(QData& record, int fieldId, int optionId, bool save)
{
    if (save)
        QGetOpt()->SetString(optionId, record.GetString(fieldId));
    else
        record.SetString(fieldId, QGetOpt()->GetString(optionId));
}

// The field holds the index of a label in its unit list. A unit id that is not in the list (0,
// outside the table, or of another type) shows the first unit, which a save then stores.
void QVOptions::ExUnits(QData& record, int fieldId, int optionId, bool save)
{
    const int unitType = GetUnitFieldType(fieldId);
    const wxArrayString* labels = QSchema::GetUnitList(unitType);
    if (!labels || labels->empty())
        return;
    if (save)
    {
        int index = record.GetInt(fieldId);
        if (index < 0 || index >= int(labels->size()))
            index = 0;
        QGetOpt()->SetInt(optionId, UnitIdOfLabel((*labels)[index], unitType));
        return;
    }
    SetUnits(record, fieldId, QGetOpt()->GetInt(optionId));
}

int QVOptions::UnitShown(QData& record, int fieldId)
{
    const int unitType = GetUnitFieldType(fieldId);
    const wxArrayString* labels = QSchema::GetUnitList(unitType);
    const int index = record.GetInt(fieldId);
    if (!labels || index < 0 || index >= int(labels->size()))
        return 0;
    return UnitIdOfLabel((*labels)[index], unitType);
}

void QVOptions::SetUnits(QData& record, int fieldId, int unitId)
{
    const int unitType = GetUnitFieldType(fieldId);
    const wxArrayString* labels = QSchema::GetUnitList(unitType);
    if (!labels || labels->empty())
        return;
    const wxString label = QGetUnitLabel(unitId);
    int index = label.empty() ? wxNOT_FOUND : labels->Index(label);
    if (index == wxNOT_FOUND || UnitIdOfLabel(label, unitType) != unitId)
        index = 0;
    record.SetInt(fieldId, index);
}

void QVOptions::ExIncrement(QData& record, int fieldId, int optionId, int unitOptionId, bool save)
{
    const int unit = QGetOpt()->GetInt(unitOptionId);
    if (save)
        QGetOpt()->SetDouble(optionId, QConvertUnits(record.GetDouble(fieldId), unit, QU_OZ));
    else
        record.SetDouble(fieldId, QConvertUnits(QGetOpt()->GetDouble(optionId), QU_OZ, unit));
}

// A new key is made only when the password really changed, so confirming the dialog unchanged
// leaves the key file as it was.
void QVOptions::ExchangePassword(bool save, QData& record)
{
    wxString stored;
    QGetOpt()->GetPassword(QOpts::CLOUD_KEY_OPTION, O_CLOUD_PASSWORD, stored);
    if (!save)
    {
        record.SetString(F_LOGIN_PASSWORD, stored);
        return;
    }
    wxString typed = record.GetString(F_LOGIN_PASSWORD);
    if (typed != stored)
        StoreCloudPassword(typed);
}

bool QVOptions::StoreCloudPassword(const wxString& password)
{
    wxString text(password);
    if (QGetOpt()->SetPassword(QOpts::CLOUD_KEY_OPTION, O_CLOUD_PASSWORD, text))
        return true;
    VHtmlMessageBox(QGetRes()->GetString(S_PASSWORD_NOT_STORED),
                    QGetRes()->GetString(S_CLOUD_TITLE), wxOK, nullptr, VTextCellSize(60, 18));
    return false;
}

// The default recipe is changed only when the brewer changed one of its three values: a clone
// takes them and is compared with it, so an unchanged confirmation makes no undo step.
void QVOptions::ExchangeDefRecipe(bool save, QData& record)
{
    QSchema* recipeType = m_db ? m_db->GetSchema(RT_RECIPE) : nullptr;
    if (!recipeType || !recipeType->GetDefObject())
        return;
    QData def(m_db, recipeType->GetDefObject());
    if (!save)
    {
        CopyDefRecipeValues(def, record, /*intoRecipe=*/false);
        return;
    }
    auto* doc = dynamic_cast<QVDocument*>(m_db->GetDocument());
    if (!doc)
        return;
    QData clone(m_db, def.Clone());
    CopyDefRecipeValues(clone, record, /*intoRecipe=*/true);
    if (!clone.IsEqual(def))
        doc->SaveDefRecipe(clone);
    clone.Free();
}

double QVOptions::BrixCorrection(QData& record)
{
    double plato = ToPlato(record.GetDouble(F_OPT_REF_GRAVITY));
    if (plato <= 0)
        plato = 0.001;
    return (record.GetDouble(F_OPT_REF_WORT) - record.GetDouble(F_OPT_REF_WATER)) / plato;
}

// Hop prices are per the hop price unit or per the hop weight unit; the hop table declares its
// price field the same way at start-up.
void QVOptions::ApplyHopPriceUnit(QDb* db)
{
    QSchema* hops = db ? db->GetSchema(L"Hops") : nullptr;
    if (!hops)
        return;
    const int unitOption =
        QGetOpt()->GetInt(O_HOP_PRICE_PER_UNIT) ? O_UNIT_HOP_PRICE : O_UNIT_SMALL_WEIGHT;
    hops->SetUnits(F_H_PRICE, QUT_PRICE, QU_OZ, unitOption, 0);
}

// The date format goes to this controller's own database, the document's main one, so a save
// works without a main window.
void QVOptions::ApplyNumberFormats(QDb* db)
{
    QOpts* opts = QGetOpt();
    if (db)
        db->SetDateFmt(opts->GetInt(O_DATE_FORMAT));
    const wxString symbol = opts->GetString(O_CURRENCY_SYMBOL);
    QCurrency = symbol.empty() ? wxString(L"$") : symbol;
    QDecimal = opts->GetInt(O_DECIMAL_COMMA) ? L',' : L'.';
    QP_CS_Precedes = opts->GetInt(O_CURRENCY_FIRST) > 0;
    QN_CS_Precedes = QP_CS_Precedes;
    QCurPrecision = opts->GetInt(O_CURRENCY_DECIMALS);
}

void QVOptions::ApplyTipSwitches()
{
    QOpts* opts = QGetOpt();
    QData::_pop_checkbox = opts->GetInt(O_TIPS_CHECKBOX) != 0;
    VListCtrl::_pop_list = opts->GetInt(O_TIPS_LIST) != 0;
    QData::_pop_combo = opts->GetInt(O_TIPS_CHOICE) != 0;
    QData::_pop_text = opts->GetInt(O_TIPS_TEXT) != 0;
}
