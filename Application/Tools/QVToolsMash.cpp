// The mash calculators: hot water that raises a mash to a target temperature, the share of the
// mash to boil in a decoction, and the acid that brings a mash and its sparge water to a target pH.
#include "Tools/QVTools.h"

#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tools/QVToolFrame.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VSizer.h"
#include "VSizerFactory.h"
#include "VUnits.h"

namespace
{
typedef QVToolKind K;
typedef QVToolUnits U;

// The zero-terminated lists name the fields of each tool's template, the calculated ones included.
// The sizer functions below set out the groups on their own, so a new field has to be added in
// both places.
const int g_mashAdjustIds[] = {F_MA_WATER,  F_MA_GRAIN,      F_MA_TEMP, F_MA_TUN,   F_MA_TUN_HEAT,
                               F_MA_TARGET, F_MA_WATER_TEMP, F_MA_ADD,  F_MA_RATIO, 0};
const int g_decoctionIds[] = {F_DC_TARGET,   F_DC_WATER,     F_DC_GRAIN,  F_DC_TEMP,  F_DC_TUN,
                              F_DC_TUN_HEAT, F_DC_BOIL_TEMP, F_DC_VOLUME, F_DC_RATIO, 0};
const int g_mashPhIds[] = {F_PH_MASH_PH,
                           F_PH_SPARGE_HCO3,
                           F_PH_SPARGE_PH,
                           F_PH_TARGET,
                           F_PH_MODEL,
                           F_PH_ACID,
                           F_PH_STRENGTH,
                           F_PH_MASH_ACID,
                           F_PH_MASH_WATER,
                           F_PH_GRAIN,
                           F_PH_SPARGE_ACID,
                           F_PH_SPARGE_WATER,
                           0};

// The tun of the adjustment holds half as much again as the mash water; the decoction's a fifth.
const double ADJUST_TUN_SHARE = 1.5;
// Multiplied by the mash water to give the volume handed to DecoctVol: 320 fl oz gives 384, where
// the adjustment's share would give 480.
const double DECOCTION_TUN_SHARE = 1.2;

// fl oz of water per oz of grain, halved, is quarts per pound; no grain gives no ratio.
double WaterGrain(double water, double grain)
{
    return grain == 0 ? 0 : QVToolFrame::Finite(water / grain / 2);
}

// Volumes are kept in fluid ounces, while the acid formulas work per litre: the default 384 fl oz
// is about 11.36 litres.
double Litres(QData& record, int fieldId)
{
    return QConvertVolume(record.GetDouble(fieldId), QU_FL_OZ, QU_L);
}

// Millilitres of liquid acid of `strength` percent that put `moles` of acid per litre into
// `litres` of sparge water, through the acid's molar mass and the density of its solution.
double SpargeAcidMl(int acid, double strength, double moles, double litres)
{
    // Strength as a fraction, 88 percent being 0.88. Anything up to 1 percent counts as 1, which
    // keeps 1 / c at 100 or less and avoids a division by zero when no strength is given.
    const double c = (strength > 1 ? strength : 1) / 100;
    // Stays 0 for an acid other than the two below, so the result is then 0 ml.
    double perMole = 0;  // litres of solution per mole of acid
    if (acid == ACID_LACTIC)
        perMole = (1 / c) * 0.09009 / (1 + 0.237 * c);
    else if (acid == ACID_PHOSPHORIC)
        perMole = (1 / c) * 0.098 / (1 + 0.49 * c + 0.365 * c * c);
    // The factor 1000 turns litres into millilitres. Lactic acid at 88 percent takes about 0.0847
    // litres per mole, so 0.001 moles per litre in 11.36 litres of water needs about 0.96 ml.
    return perMole * moles * litres * 1000;
}

// Turns the wanted fall in pH into acid per litre, through the slope of pH against acid for this
// mash thickness, then multiplies by the mash water. The result is in grams for acid malt and in
// millilitres for the liquid acids, as AcidAmountString expects.
double MashAcid(QData& record, int acid, int model, double drop)
{
    const double water = Litres(record, F_PH_MASH_WATER);
    double grain = QConvertWeight(record.GetDouble(F_PH_GRAIN), QU_OZ, QU_KG);
    // A mash without grain is treated as holding 0.1 kg, so that the ratio of water to grain can
    // be formed.
    if (grain == 0)
        grain = 0.1;
    // The thickness is in litres per kilogram: the defaults, 384 fl oz and 160 oz, give about 2.5.
    const double slope = MashRASlope(model, water / grain);
    if (slope == 0)
        return 0;  // no mash water under the dissociation model: no bound to the acid
    const double needed = drop / slope;  // mEq per litre
    return PHAcidPerLiter(needed, acid, record.GetDouble(F_PH_STRENGTH), model) * water;
}

// Works from the sparge water's own pH and bicarbonate, not the mash pH; only the target is shared
// with the mash.
double SpargeAcid(QData& record, int acid, int model)
{
    const double hco3 = record.GetDouble(F_PH_SPARGE_HCO3);
    const double waterPh = record.GetDouble(F_PH_SPARGE_PH);
    const double target = record.GetDouble(F_PH_TARGET);
    // Model 1, the default, uses a formula that takes the kind of acid into account; the other
    // isn't given it. Either result goes to SpargeAcidMl as moles per litre.
    const double moles = model == 1 ? BNWSpargeAcidification(hco3, waterPh, target, acid)
                                    : SpargeAcidConcentration(hco3, waterPh, target);
    return SpargeAcidMl(acid, record.GetDouble(F_PH_STRENGTH), moles,
                        Litres(record, F_PH_SPARGE_WATER));
}
}  // namespace

// ---- Mash adjustment ----------------------------------------------------------------------------

void QVTools::InitMashAdjustSchema(QDb& db)
{
    static const QVToolField fields[] = {
        {F_MA_WATER, K::Input, U::MashVolume, 320},
        {F_MA_GRAIN, K::Input, U::Weight, 144},
        {F_MA_TEMP, K::Input, U::Temperature, 152},
        {F_MA_TUN, K::Input, U::Weight, 160},
        {F_MA_TUN_HEAT, K::Input, U::Plain, 0.3},
        {F_MA_TARGET, K::Input, U::Temperature, 154},
        {F_MA_WATER_TEMP, K::Input, U::Temperature, 212},
        {F_MA_ADD, K::Calc, U::MashVolume, 0, &MashAdjustVolFunc, QVToolFrame::RESULT},
        {F_MA_RATIO, K::Calc, U::WaterGrain, 0, &MashAdjustWaterGrainFunc},
    };
    if (QSchema* tool = QVToolFrame::NewTool(db, RT_TOOL_MASH_ADJUST, L"ToolMashAdj"))
    {
        QVToolFrame::DeclareFields(*tool, fields);
        QVToolFrame::RegisterTemplate(*tool, g_mashAdjustIds, &MashAdjustSizerFunc, nullptr);
    }
}

VSizer* QVTools::MashAdjustSizerFunc(wxWindow* parent, QData* record, int)
{
    return QVToolFrame::Groups(
        parent, record,
        {{S_TG_MA_TARGET, {F_MA_TARGET}},
         {S_TG_MA_MASH, {F_MA_WATER, F_MA_GRAIN, F_MA_TEMP, F_MA_TUN, F_MA_TUN_HEAT}},
         {S_TG_MA_WATER, {F_MA_WATER_TEMP, F_MA_ADD, F_MA_RATIO}}});
}

// Finds the amount of water at F_MA_WATER_TEMP that brings the mash from its present temperature
// to the target.
double QVTools::MashAdjustVolFunc(QData& record)
{
    const double water = record.GetDouble(F_MA_WATER);
    // The arguments are all plain doubles, so the compiler won't notice two of them swapped. The
    // order also differs from DecoctVol's, which starts with the target and ends with the boiling
    // temperature.
    return QVToolFrame::Finite(InfuseAmount(
        record.GetDouble(F_MA_WATER_TEMP), record.GetDouble(F_MA_TARGET), water,
        record.GetDouble(F_MA_TEMP), record.GetDouble(F_MA_GRAIN), record.GetDouble(F_MA_TUN),
        record.GetDouble(F_MA_TUN_HEAT), ADJUST_TUN_SHARE * water));
}

// The thickness after the addition, so the calculated water counts too: 320 fl oz plus 40 added on
// 144 oz of grain gives 1.25 quarts per pound. The addition is worked out again here rather than
// read from F_MA_ADD.
double QVTools::MashAdjustWaterGrainFunc(QData& record)
{
    return WaterGrain(record.GetDouble(F_MA_WATER) + MashAdjustVolFunc(record),
                      record.GetDouble(F_MA_GRAIN));
}

// ---- Decoction ----------------------------------------------------------------------------------

void QVTools::InitDecoctionSchema(QDb& db)
{
    static const QVToolField fields[] = {
        {F_DC_TARGET, K::Input, U::Temperature, 154},
        {F_DC_WATER, K::Input, U::MashVolume, 320},
        {F_DC_GRAIN, K::Input, U::Weight, 144},
        {F_DC_TEMP, K::Input, U::Temperature, 112},
        {F_DC_TUN, K::Input, U::Weight, 144},
        {F_DC_TUN_HEAT, K::Input, U::Plain, 0.18},
        {F_DC_BOIL_TEMP, K::Input, U::Temperature, 212},
        {F_DC_VOLUME, K::Calc, U::MashVolume, 0, &DecoctionMashVolFunc, QVToolFrame::RESULT},
        {F_DC_RATIO, K::Calc, U::WaterGrain, 0, &DecoctionWaterGrainFunc},
    };
    if (QSchema* tool = QVToolFrame::NewTool(db, RT_TOOL_DECOCTION, L"ToolDecoct"))
    {
        QVToolFrame::DeclareFields(*tool, fields);
        QVToolFrame::RegisterTemplate(*tool, g_decoctionIds, &DecoctionSizerFunc, nullptr);
    }
}

VSizer* QVTools::DecoctionSizerFunc(wxWindow* parent, QData* record, int)
{
    return QVToolFrame::Groups(
        parent, record,
        {{S_TG_DC_STEP, {F_DC_TARGET}},
         {S_TG_DC_MASH,
          {F_DC_WATER, F_DC_GRAIN, F_DC_TEMP, F_DC_TUN, F_DC_TUN_HEAT, F_DC_BOIL_TEMP}},
         {S_TG_DC_RESULT, {F_DC_VOLUME, F_DC_RATIO}}});
}

// The result is a volume of mash to take out and boil, not of water to add.
double QVTools::DecoctionMashVolFunc(QData& record)
{
    const double water = record.GetDouble(F_DC_WATER);
    return QVToolFrame::Finite(DecoctVol(
        record.GetDouble(F_DC_TARGET), water, record.GetDouble(F_DC_TEMP),
        record.GetDouble(F_DC_GRAIN), record.GetDouble(F_DC_TUN), record.GetDouble(F_DC_TUN_HEAT),
        DECOCTION_TUN_SHARE * water, record.GetDouble(F_DC_BOIL_TEMP)));
}

// A decoction returns to the mash it came from, so the ratio uses the mash water alone: 320 fl oz
// on 144 oz gives about 1.11, whatever DecoctionMashVolFunc finds.
double QVTools::DecoctionWaterGrainFunc(QData& record)
{
    return WaterGrain(record.GetDouble(F_DC_WATER), record.GetDouble(F_DC_GRAIN));
}

// ---- Mash pH ------------------------------------------------------------------------------------

void QVTools::InitMashPhSchema(QDb& db)
{
    // The two acid amounts are missing here because they are declared as texts below. The lists
    // start at acid 0 and model 1.
    static const QVToolField fields[] = {
        {F_PH_MASH_PH, K::Input, U::Decimals2, 5.6},
        {F_PH_MASH_WATER, K::Input, U::MashVolume, 384},
        {F_PH_SPARGE_WATER, K::Input, U::MashVolume, 384},
        {F_PH_GRAIN, K::Input, U::Weight, 160},
        {F_PH_SPARGE_HCO3, K::Input, U::Plain, 0},
        {F_PH_SPARGE_PH, K::Input, U::Decimals2, 7.5},
        {F_PH_TARGET, K::Input, U::Decimals2, 5.3},
        {F_PH_ACID, K::List, U::Plain, 0, nullptr, 0, L"F_PH_ACID", QVToolList::AcidTypes},
        {F_PH_MODEL, K::List, U::Plain, 1, nullptr, 0, L"F_PH_MODEL", QVToolList::AcidModel},
        {F_PH_STRENGTH, K::Input, U::Percent1, 88},
    };
    QSchema* tool = QVToolFrame::NewTool(db, RT_TOOL_MASH_PH, L"ToolMashPh");
    if (!tool)
        return;
    QVToolFrame::DeclareFields(*tool, fields);
    // The answers are texts, not numbers, because their unit follows the chosen acid: millilitres
    // for a liquid one, a weight for acid malt.
    QVToolFrame::AddTextAnswers(
        *tool, {{F_PH_MASH_ACID, &PHAcidAmount}, {F_PH_SPARGE_ACID, &PHSpargeAcidAmount}}, 20);
    QVToolFrame::RegisterTemplate(*tool, g_mashPhIds, &MashPhSizerFunc, &RefreshMashPh);
}

VSizer* QVTools::MashPhSizerFunc(wxWindow* parent, QData* record, int)
{
    VSizer* groups = QVToolFrame::Groups(
        parent, record,
        {{S_PH_START_BOX, {F_PH_MASH_PH, F_PH_TARGET}},
         {S_TG_PH_ACID, {F_PH_MODEL, F_PH_ACID, F_PH_STRENGTH, F_PH_MASH_ACID, F_PH_SPARGE_ACID}}});
    // This return must stay ahead of the factory, which dereferences `record`.
    if (!groups)
        return nullptr;
    // Water and grain in two grids side by side: the mash's, then the sparge's.
    VSizerFactory factory(parent, *record);
    VSizer* box = VSizer::NewBoxSizer(0);
    // The 0 fills the mash's third place, so that the sparge's three fields start a new set of
    // three.
    box->Add(factory.GetGridGroup({F_PH_MASH_WATER, F_PH_GRAIN, 0, F_PH_SPARGE_WATER,
                                   F_PH_SPARGE_PH, F_PH_SPARGE_HCO3},
                                  3, S_TG_PH_WATER),
             0, true, 4);
    box->Add(groups, 0, true, 0);
    return box;
}

// Fills in the usual strength when another acid is picked. Changes to other fields return early,
// so a strength typed by the user lasts until the acid is changed again.
void QVTools::RefreshMashPh(wxWindow* panel, QData* record, int changedFieldId)
{
    if (!record || !record->IsValid() || changedFieldId != F_PH_ACID)
        return;
    const double strength = UsualAcidStrength(record->GetInt(F_PH_ACID));
    // A strength of 0 means there is no usual one for this acid, and the present figure is kept.
    if (strength == 0)
        return;
    // The record is set first because PutDlgField shows the record's value; without a panel the
    // record is still updated.
    record->SetDouble(F_PH_STRENGTH, strength);
    if (panel)
        record->PutDlgField(panel, F_PH_STRENGTH);
}

// The number behind both answers, in millilitres for the liquid acids and grams for acid malt. The
// overload with a text parameter is the one AddTextAnswers receives.
double QVTools::PHAcidAmount(QData& record, bool sparge)
{
    const int acid = record.GetInt(F_PH_ACID);
    const int model = record.GetInt(F_PH_MODEL);
    const double drop = record.GetDouble(F_PH_MASH_PH) - record.GetDouble(F_PH_TARGET);
    // Acid can only lower the pH, so a target above the mash pH gives 0, for the sparge answer
    // too. A drop of exactly 0 goes on: the mash then needs none, but the sparge water may still
    // need acid. Acid malt is never worked out for the sparge.
    if (acid == ACID_NONE || drop < 0 || (sparge && acid == ACID_MALT))
        return 0;
    return QVToolFrame::Finite(sparge ? SpargeAcid(record, acid, model)
                                      : MashAcid(record, acid, model, drop));
}

void QVTools::PHAcidAmount(QData& record, wxString& text)
{
    PHAcidAmountBoth(record, text, /*sparge=*/false);
}

void QVTools::PHSpargeAcidAmount(QData& record, wxString& text)
{
    PHAcidAmountBoth(record, text, /*sparge=*/true);
}

// The common path of the two text answers: the number is found first, then written in the unit of
// the record's acid.
void QVTools::PHAcidAmountBoth(QData& record, wxString& text, bool sparge)
{
    AcidAmountString(record, PHAcidAmount(record, sparge), text);
}

// Takes the unit from the acid in the record, so `amount` must have been worked out for that same
// acid.
void QVTools::AcidAmountString(QData& record, double amount, wxString& text)
{
    wxString number;
    switch (record.GetInt(F_PH_ACID))
    {
    case ACID_LACTIC:
    case ACID_PHOSPHORIC:
        QStringFromDouble(amount, number, QGetUnitPrecision(QU_ML), 0);
        text = number + wxT(" ") + QGetUnitLabel(QU_ML);
        break;
    case ACID_MALT:
    {
        // Acid malt is shown in the user's chosen weight unit, converted from grams. Pounds have
        // their own branch, which writes pounds and ounces and adds no unit label here.
        const int unit = int(QVToolFrame::Option(O_UNIT_WEIGHT, O_UNIT_WEIGHT_DEFAULT));
        const double weight = QConvertWeight(amount, QU_G, unit);
        if (unit == QU_LB)
            text = DoubleToLbsOz(weight);
        else
        {
            QStringFromDouble(weight, number, QGetUnitPrecision(unit), 0);
            text = number + wxT(" ") + QGetUnitLabel(unit);
        }
        break;
    }
    // With no acid chosen the amount is ignored and a dash is shown, rather than a 0 with no unit.
    default:
        text = wxT(" - ");
        break;
    }
    // Applied after the switch, so each kind of answer gets the leading space, the dash included.
    text.Prepend(wxT(" "));
}
