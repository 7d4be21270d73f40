// The yeast starter tool: the cells a wort needs, the cells a pack or slurry brings after its age
// has cost it viability, and the one- or two-stage starter that makes up the difference. The
// growth and starter formulas are the recipe's own (Formulas/QuillVane4Yeast.cpp).
#include "Tools/QVTools.h"

#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "Tables/QVYeast.h"
#include "Tools/QVToolFrame.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VPanel.h"
#include "VSeams.h"
#include "VSizer.h"
#include "VSizerFactory.h"
#include "VUnits.h"

#include <wx/datetime.h>

#include <algorithm>
#include <cmath>

namespace
{
typedef QVToolKind K;
typedef QVToolUnits U;

// The closing 0 is not a field; it marks the end of the list, so a new id goes before it.
const int g_starterIds[] = {F_YS_TYPE,
                            F_YS_VOLUME,
                            F_YS_OG,
                            F_YS_DRY_AMOUNT,
                            F_YS_LIQUID_AMOUNT,
                            F_YS_VIABILITY,
                            F_YS_DATE,
                            F_YS_USE_DATE,
                            F_YS_NEEDED,
                            F_YS_DRY_MAKER,
                            F_YS_AGE,
                            F_YS_DENSITY,
                            F_YS_RATE,
                            F_YS_RATE_MIN,
                            F_YS_RATE_MAX,
                            F_YS_CELLS_ML,
                            F_YS_RANGE,
                            F_YS_DRY_RATE,
                            F_YS_DRY_MIN,
                            F_YS_DRY_MAX,
                            F_YS_DRY_RANGE,
                            F_YS_DRY_GRAMS,
                            F_YS_VIABLE,
                            F_YS_LOSS,
                            F_YS_TWO_STAGE,
                            F_YS_STIR,
                            F_YS_VOLUME1,
                            F_YS_REC_SIZE,
                            F_YS_GRAVITY1,
                            F_YS_DME1,
                            F_YS_REC_STAGE1,
                            F_YS_CELLS1,
                            F_YS_REC_STAGE2,
                            F_YS_VOLUME2,
                            F_YS_GRAVITY2,
                            F_YS_DME2,
                            F_YS_CELLS2,
                            0};

// Values of F_YS_FORM. Code that tests the form treats a value other than these two as liquid
// yeast, so a new form would take the liquid options until it gets a branch of its own.
const int DRY_FORM = 1;
const int CULTURE_FORM = 2;
const int BILLIONS_FORMAT = QFMT_CONV_UNITS | QVToolFrame::RESULT;

// The wort volume is held in US fluid ounces, whatever unit the panel shows. The default 640 is 5
// gallons, or about 18.93 litres.
double WortLitres(QData& record)
{
    return QConvertVolume(record.GetDouble(F_YS_VOLUME), QU_FL_OZ, QU_L);
}

bool IsDry(QData& record)
{
    return record.GetInt(F_YS_FORM) == DRY_FORM;
}

// Whole days since the yeast was made; negative for a date still to come.
double DaysSinceMade(QData& record)
{
    wxDateTime made;
    record.GetDate(F_YS_DATE, made);
    // Integer division drops the part day: 36 hours count as 1 day, and a date less than a day
    // ahead gives 0 rather than a negative number.
    const long long seconds = (long long)(QNow()) - (long long)(made.GetTicks());
    return double(seconds / 86400);
}

// The fresh viability of the form and the viability it loses in a month, as the brewer set them.
double FreshViability(int form)
{
    return form == DRY_FORM ? QVToolFrame::Option(O_VIABILITY_DRY, O_VIABILITY_DRY_DEFAULT)
           : form == CULTURE_FORM
               ? QVToolFrame::Option(O_VIABILITY_CULTURE, O_VIABILITY_CULTURE_DEFAULT)
               : QVToolFrame::Option(O_VIABILITY_LIQUID, O_VIABILITY_LIQUID_DEFAULT);
}

// Gives the value that RefreshYeastStarter writes into F_YS_LOSS when the form changes. The
// viability itself is worked out from that field, so the brewer can still type another loss
// afterwards.
double MonthlyLoss(int form)
{
    return form == DRY_FORM       ? QVToolFrame::Option(O_DRY_LOSS, O_DRY_LOSS_DEFAULT)
           : form == CULTURE_FORM ? QVToolFrame::Option(O_CULTURE_LOSS, O_CULTURE_LOSS_DEFAULT)
                                  : QVToolFrame::Option(O_LIQUID_LOSS, O_LIQUID_LOSS_DEFAULT);
}

// The cells that come out of a starter of `volumeField` fed `cells` billion cells.
double CellsAfterStarter(QData& record, double cells, int volumeField)
{
    // Growth depends on how densely the starter is pitched, in billions of cells per litre: 100
    // billion in 2 litres is a rate of 50, and the 100 is then multiplied by the growth factor for
    // 50. With no volume or no cells there is no rate, and the count passes through unchanged,
    // which also avoids a division by zero.
    const double litres = QConvertVolume(record.GetDouble(volumeField), QU_FL_OZ, QU_L);
    const double rate = litres > 0 ? cells / litres : 0;
    return rate > 0 ? cells * YeastGrowthRate(rate, record.GetInt(F_YS_STIR) != 0) : cells;
}

wxString Range(double low, double high, int decimals)
{
    wxString lowText, highText;
    QStringFromDouble(low, lowText, decimals, 0);
    QStringFromDouble(high, highText, decimals, 0);
    return lowText + wxT("-") + highText;
}

// Fields the frame's units do not cover: starter volumes, yeast weights and cell counts.
void DeclareStarterUnits(QSchema& tool)
{
    // The calculations below convert these volumes from fluid ounces and the dry amount from
    // ounces, so the base units given here must stay in step with them. The options decide only
    // what the brewer sees.
    for (int id : {F_YS_REC_SIZE, F_YS_VOLUME1, F_YS_REC_STAGE1, F_YS_VOLUME2, F_YS_REC_STAGE2})
        tool.SetUnits(id, QUT_VOLUME, QU_FL_OZ, O_UNIT_STARTER, 0);
    tool.SetUnits(F_YS_DRY_AMOUNT, QUT_WEIGHT, QU_OZ, O_UNIT_YEAST_WEIGHT, 0);
    tool.SetFixedUnits(F_YS_DRY_GRAMS, QUT_WEIGHT, QU_G, QU_G, 1);
    // These fields hold billions of cells, not single cells; the formulas pass them from one to
    // the next without scaling.
    for (int id : {F_YS_NEEDED, F_YS_AVAILABLE, F_YS_VIABLE, F_YS_CELLS1, F_YS_CELLS2})
        tool.SetUnits(id, L"B", 1);
    tool.SetUnits(F_YS_AGE, L"months", 1);
    for (int id : {F_YS_RANGE, F_YS_DRY_RANGE})
        tool.SetFieldCtrlSize(id, QVTableFrame::CharCells(10));
}

// A slider alias of a rate between its two computed ends.
void AddSlider(QSchema& tool, int id, const wchar_t* name, int rate, int low, int high)
{
    // The low and high arguments are the ids of the fields that hold the ends, not the ends
    // themselves. The alias works on the rate's own value, so slider and number field share one
    // stored rate.
    tool.AddAlias(id, name, rate, QFMT_SLIDER | QFMT_INT_SLIDER, 0);
    tool.SetIconButton(id, low);
    tool.SetIconButton2(id, high);
}
}  // namespace

// Declares the tool's fields, which form a chain through the record. Wort and pitch rate give
// F_YS_NEEDED; the pack gives F_YS_AVAILABLE, which viability reduces to F_YS_VIABLE. The starter
// functions take it from there: F_YS_CELLS1 grows from the viable cells and F_YS_CELLS2 from
// F_YS_CELLS1. Each function reads the results of the earlier ones as fields, so a change to one
// formula reaches everything after it.
void QVTools::InitYeastStarter(QDb& db)
{
    // Defaults are given in the base unit of their field, hence the conversions: 11 g of dry yeast
    // is stored as about 0.388 oz, and 100 ml of slurry as about 3.38 fl oz.
    static const QVToolField wort[] = {
        {F_YS_TYPE, K::List, U::Plain, 0, nullptr, 0, L"Type", QVToolList::StarterTypes},
        {F_YS_VOLUME, K::Input, U::Volume, 640},
        {F_YS_OG, K::Input, U::Gravity, 1.045},
        {F_YS_NEEDED, K::Calc, U::Plain, 0, &TotYeastCellsNeeded, BILLIONS_FORMAT, L"cells_needed"},
        {F_YS_AVAILABLE, K::Calc, U::Plain, 0, &YeastCellsAvail, BILLIONS_FORMAT, L"cells_avail"},
        {F_YS_FORM, K::List, U::Plain, 0, nullptr, 0, L"YeastForm", QVToolList::StarterForms},
        {F_YS_DENSITY, K::Input, U::Decimals1, 1},
        {F_YS_DRY_AMOUNT, K::Input, U::Plain, QConvertWeight(11, QU_G, QU_OZ)},
        {F_YS_LIQUID_AMOUNT, K::Input, U::SmallVolume, QConvertVolume(100, QU_ML, QU_FL_OZ)},
        {F_YS_DRY_MAKER, K::Input, U::Decimals1, 75},
        {F_YS_LOSS, K::Input, U::Percent, 10},
    };
    static const QVToolField viability[] = {
        {F_YS_VIABILITY, K::Calc, U::Decimals1, 0, &YeastViability},
        {F_YS_AGE, K::Calc, U::Plain, 0, &YeastAge, QFMT_CONV_UNITS, L"yeast_age"},
        {F_YS_VIABLE, K::Calc, U::Plain, 0, &ViableCells, BILLIONS_FORMAT, L"viable_cells"},
        {F_YS_RATE, K::Input, U::Decimals2, 0.75},
        {F_YS_RATE_MIN, K::Calc, U::Decimals2, 0, &MinPitchRate},
        {F_YS_RATE_MAX, K::Calc, U::Decimals2, 0, &MaxPitchRate},
        {F_YS_CELLS_ML, K::Calc, U::Decimals1, 0, &EstCellsML, QVToolFrame::RESULT},
    };
    static const QVToolField dry[] = {
        {F_YS_DRY_RATE, K::Input, U::Decimals1, 75},
        {F_YS_DRY_MIN, K::Calc, U::Decimals1, 0, &DryMinPitchRate},
        {F_YS_DRY_MAX, K::Calc, U::Decimals1, 0, &DryMaxPitchRate},
    };
    // Holds the fields of both stages, despite its name. F_YS_REC_SIZE is the advice for a single
    // starter; F_YS_REC_STAGE1 and F_YS_REC_STAGE2 are the advice for two. Both volumes start at
    // 0, so no growth is counted until the brewer enters one.
    static const QVToolField firstStarter[] = {
        {F_YS_REC_SIZE, K::Calc, U::Plain, 0, &RecStarterSize, QFMT_CONV_UNITS,
         L"recommended_starter_size"},
        {F_YS_GRAVITY1, K::Input, U::Gravity, 1.036},
        {F_YS_VOLUME1, K::Input, U::Plain, 0},
        {F_YS_DME1, K::Calc, U::SmallWeight, 0, &RecipeStartDMEFunc, QFMT_CONV_UNITS},
        {F_YS_CELLS1, K::Calc, U::Plain, 0, &YeastCellsStarter, BILLIONS_FORMAT,
         L"cells_with_starter"},
        {F_YS_REC_STAGE1, K::Calc, U::Plain, 0, &YeastRecStage1, QFMT_CONV_UNITS, L"rec_start1"},
        {F_YS_GRAVITY2, K::Input, U::Gravity, 1.036},
        {F_YS_VOLUME2, K::Input, U::Plain, 0},
        {F_YS_DME2, K::Calc, U::SmallWeight, 0, &RecipeSecStartDMEFunc, QFMT_CONV_UNITS},
        {F_YS_CELLS2, K::Calc, U::Plain, 0, &YeastCellsSecStarter, BILLIONS_FORMAT,
         L"sec_cells_starter"},
        {F_YS_REC_STAGE2, K::Calc, U::Plain, 0, &YeastRecStage2, QFMT_CONV_UNITS, L"rec_start2"},
    };
    QSchema* tool = QVToolFrame::NewTool(db, RT_TOOL_YEAST_STARTER, L"Tool.YeastStarter");
    if (!tool)
        return;
    QVToolFrame::DeclareFields(*tool, wort);
    tool->AddDate(F_YS_DATE);  // made today unless the brewer says otherwise
    tool->AddBool(F_YS_USE_DATE, 1);
    QVToolFrame::DeclareFields(*tool, viability);
    // The ranges are added outside the tables because their functions write a text instead of
    // returning a number.
    tool->AddTextFunc(F_YS_RANGE, L"yeast_pitch_range", &PitchRange, 0);
    AddSlider(*tool, F_YS_RATE_SLIDER, L"pitch_slider", F_YS_RATE, F_YS_RATE_MIN, F_YS_RATE_MAX);
    QVToolFrame::DeclareFields(*tool, dry);
    tool->AddTextFunc(F_YS_DRY_RANGE, L"yeast_dry_range", &DryPitchRange, 0);
    tool->AddDoubleFunc(F_YS_DRY_GRAMS, &YeastDryGrams, QFMT_READONLY | QFMT_CONV_UNITS);
    AddSlider(*tool, F_YS_DRY_SLIDER, L"dry_pitch_slider", F_YS_DRY_RATE, F_YS_DRY_MIN,
              F_YS_DRY_MAX);
    tool->AddBool(F_YS_STIR, 0);
    tool->AddBool(F_YS_TWO_STAGE, 0);
    QVToolFrame::DeclareFields(*tool, firstStarter);
    // Comes after the tables and the single additions, so each field it names has been declared by
    // now.
    DeclareStarterUnits(*tool);
    QVToolFrame::RegisterTemplate(*tool, g_starterIds, &YeastStarterSizerFunc,
                                  &RefreshYeastStarter);
}

// Builds the panel for the yeast form and the two-stage flag as they stand at the time of the
// call. A change to either therefore needs a new layout, which RefreshYeastStarter asks for. Any
// other field that comes to decide what is shown here must be added to its relayout test too.
VSizer* QVTools::YeastStarterSizerFunc(wxWindow* parent, QData* record, int)
{
    if (!record || !record->IsValid())
        return QVToolFrame::Groups(parent, record, {});
    // Dry yeast is measured by weight against the maker's rate, other yeast by volume and cell
    // density, so the two cases show different inputs, sliders and ranges.
    const bool dry = IsDry(*record);
    VSizer* yeast = QVToolFrame::Columns(
        {QVToolFrame::Column(parent, record, {{S_TG_YS_WORT, {F_YS_TYPE, F_YS_VOLUME, F_YS_OG}}}),
         QVToolFrame::Column(
             parent, record,
             {{S_TG_YS_YEAST,
               dry ? std::vector<int>{F_YS_FORM, F_YS_DRY_AMOUNT, F_YS_DRY_MAKER, F_YS_AVAILABLE}
                   : std::vector<int>{F_YS_FORM, F_YS_LIQUID_AMOUNT, F_YS_DENSITY,
                                      F_YS_AVAILABLE}}})});
    VSizer* pitch = QVToolFrame::Columns(
        {QVToolFrame::Column(
             parent, record,
             {{S_TG_YS_PITCH, dry ? std::vector<int>{F_YS_DRY_SLIDER, F_YS_DRY_RATE, F_YS_DRY_RANGE,
                                                     F_YS_DRY_GRAMS, F_YS_CELLS_ML, F_YS_NEEDED}
                                  : std::vector<int>{F_YS_RATE_SLIDER, F_YS_RATE, F_YS_RANGE,
                                                     F_YS_CELLS_ML, F_YS_NEEDED}}}),
         QVToolFrame::Column(
             parent, record,
             {{S_TG_YS_VIABILITY,
               {F_YS_USE_DATE, F_YS_DATE, F_YS_LOSS, F_YS_AGE, F_YS_VIABILITY, F_YS_VIABLE}}})});
    VSizerFactory factory(parent, *record);
    VSizer* flags = factory.GetHorzGroup({F_YS_TWO_STAGE, F_YS_STIR}, nullptr);
    const bool twoStage = record->GetInt(F_YS_TWO_STAGE) != 0;
    // The first column stays in both modes, but its advice changes: the first of two stages has
    // its own recommended volume, which is not the size of a single starter.
    std::vector<VSizer*> starters = {
        QVToolFrame::Column(parent, record,
                            {{S_TG_YS_STARTER,
                              {twoStage ? F_YS_REC_STAGE1 : F_YS_REC_SIZE, F_YS_VOLUME1,
                               F_YS_GRAVITY1, F_YS_DME1, F_YS_CELLS1}}})};
    if (twoStage)
        starters.push_back(QVToolFrame::Column(
            parent, record,
            {{S_TG_YS_SECOND,
              {F_YS_REC_STAGE2, F_YS_VOLUME2, F_YS_GRAVITY2, F_YS_DME2, F_YS_CELLS2}}}));
    return QVToolFrame::Stack({yeast, pitch, flags, QVToolFrame::Columns(starters)});
}

// Runs after a field has changed and brings the dependent parts of the panel into line: which
// controls are enabled, the default loss, and then either a new layout or one slider.
void QVTools::RefreshYeastStarter(wxWindow* panel, QData* record, int changedFieldId)
{
    if (!record || !record->IsValid())
        return;
    const bool useDate = record->GetInt(F_YS_USE_DATE) != 0;
    // Without the date, YeastViability gives a fixed 100, so the date and the viability have
    // nothing to say and are disabled together.
    EnableChild(panel, F_YS_DATE, useDate);
    EnableChild(panel, F_YS_VIABILITY, useDate);
    if (changedFieldId == F_YS_FORM)
    {
        // A change of form replaces the loss, including one the brewer typed, because the old
        // figure belonged to another kind of yeast. The record is updated even without a panel;
        // only the display step needs one.
        record->SetDouble(F_YS_LOSS, MonthlyLoss(record->GetInt(F_YS_FORM)));
        if (panel)
            record->PutDlgField(panel, F_YS_LOSS);
    }
    if (changedFieldId == F_YS_TYPE || changedFieldId == F_YS_FORM ||
        changedFieldId == F_YS_TWO_STAGE)
        QVToolFrame::Relayout(panel);
    else if (changedFieldId == F_YS_DRY_MAKER || changedFieldId == F_YS_DRY_RATE)
        VPanel::UpdateSlider(panel, F_YS_DRY_SLIDER);
    else if (changedFieldId == F_YS_RATE)
        VPanel::UpdateSlider(panel, F_YS_RATE_SLIDER);
}

// ---- Cells needed and pitch rates ---------------------------------------------------------------

double QVTools::TotYeastCellsNeeded(QData& record)
{
    // Dry yeast is pitched by weight, so gravity plays no part in this branch. For 18.93 litres
    // with both rates at 75 the result is about 142 billion; raising the brewer's rate to 100
    // gives about 189.
    if (IsDry(record))
    {
        // The maker's rate pitches 7.5 billion cells per litre; other rates in proportion.
        const double rate = std::max(record.GetDouble(F_YS_DRY_RATE), 0.01);
        // The lower limit keeps an empty or zero maker's rate from dividing by zero.
        const double maker = std::max(record.GetDouble(F_YS_DRY_MAKER), 0.01);
        return QVToolFrame::Finite(WortLitres(record) * 7.5 * rate / maker);
    }
    // The recipe's formula takes the volume in fluid ounces as stored, so it is not converted
    // here.
    return QVToolFrame::Finite(YeastCellsNeeded(
        record.GetDouble(F_YS_RATE), record.GetDouble(F_YS_VOLUME), record.GetDouble(F_YS_OG)));
}

// Spreads the needed cells over the wort, in millions per ml: a billion is 1000 million, so 142
// billion in 18,927 ml is about 7.5. The volume is held to at least 0.1 ml so that an empty field
// cannot divide by zero.
double QVTools::EstCellsML(QData& record)
{
    const double ml = std::max(QConvertVolume(record.GetDouble(F_YS_VOLUME), QU_FL_OZ, QU_ML), 0.1);
    return QVToolFrame::Finite(record.GetDouble(F_YS_NEEDED) * 1000 / ml);
}

// The dry rate is in grams per 100 litres: 18.93 litres at 75 need about 14.2 g.
double QVTools::YeastDryGrams(QData& record)
{
    return QVToolFrame::Finite(WortLitres(record) * record.GetDouble(F_YS_DRY_RATE) / 100);
}

// Centres the range on the rate the brewer has set for this type of beer or wine and widens it
// equally both ways by the spread of that type. A type without a case of its own is pitched as
// ale. The minimum, the maximum and the range text all come from here, so they cannot disagree.
void QVTools::GetPitchMinMax(QData& record, double& min, double& max)
{
    const int kind = record.GetInt(F_YS_TYPE);
    double rate = 0;
    switch (kind)
    {
    case PITCH_KIND_WINE:
        rate = QVToolFrame::Option(O_PITCH_WINE, O_PITCH_WINE_DEFAULT);
        break;
    case 1:
        rate = QVToolFrame::Option(O_PITCH_LAGER, O_PITCH_LAGER_DEFAULT);
        break;
    case 2:
        rate = QVToolFrame::Option(O_PITCH_HYBRID, O_PITCH_HYBRID_DEFAULT);
        break;
    default:
        rate = QVToolFrame::Option(O_PITCH_ALE, O_PITCH_ALE_DEFAULT);
        break;
    }
    min = rate - PitchRateSpread(kind);
    max = rate + PitchRateSpread(kind);
}

double QVTools::MinPitchRate(QData& record)
{
    double min = 0, max = 0;
    GetPitchMinMax(record, min, max);
    return QVToolFrame::Finite(min);
}

double QVTools::MaxPitchRate(QData& record)
{
    double min = 0, max = 0;
    GetPitchMinMax(record, min, max);
    return QVToolFrame::Finite(max);
}

void QVTools::PitchRange(QData& record, wxString& text)
{
    double min = 0, max = 0;
    GetPitchMinMax(record, min, max);
    text = Range(QVToolFrame::Finite(min), QVToolFrame::Finite(max), 2);
}

// A quarter of the maker's rate, rounded down, but not below 5: 75 gives 18, while any rate under
// 24 gives 5.
double QVTools::DryMinPitchRate(QData& record)
{
    const double low = std::floor(record.GetDouble(F_YS_DRY_MAKER) / 4);
    return QVToolFrame::Finite(low > 5 ? low : 5);
}

double QVTools::DryMaxPitchRate(QData& record)
{
    return QVToolFrame::Finite(record.GetDouble(F_YS_DRY_MAKER) * 2);
}

// Unlike PitchRange, this reads the two computed fields instead of working the limits out again.
void QVTools::DryPitchRange(QData& record, wxString& text)
{
    text = Range(record.GetDouble(F_YS_DRY_MIN), record.GetDouble(F_YS_DRY_MAX), 1);
}

// ---- Cells available, age and viability ---------------------------------------------------------

double QVTools::YeastCellsAvail(QData& record)
{
    if (IsDry(record))  // 10 billion cells a gram
    {
        // The fixed 75 is the dose in grams per 100 litres that gives 7.5 billion cells per litre.
        // An 11 g pack would dose 14.67 litres at that rate, which makes 110 billion cells. The
        // maker's rate of the record is not used here.
        const double grams = QConvertWeight(record.GetDouble(F_YS_DRY_AMOUNT), QU_OZ, QU_G);
        return QVToolFrame::Finite(grams / 75 * 100 * 7.5);
    }
    const double ml = QConvertVolume(record.GetDouble(F_YS_LIQUID_AMOUNT), QU_FL_OZ, QU_ML);
    // The density is in billions per ml, so the default 100 ml at 1 holds 100 billion cells.
    return QVToolFrame::Finite(ml * record.GetDouble(F_YS_DENSITY));
}

// Counts months of 30 days, so 45 days show as 1.5, and a date still to come shows as 0. The age
// is for display: YeastViability works from the days themselves.
double QVTools::YeastAge(QData& record)
{
    const double days = DaysSinceMade(record);
    return days > 0 ? days / 30 : 0;
}

double QVTools::YeastViability(QData& record)
{
    // With the date switched off the yeast counts as fully viable, and ViableCells then equals the
    // available cells.
    if (!record.GetInt(F_YS_USE_DATE))
        return 100;
    // A date still to come counts as made today, so it cannot produce a negative age.
    const double days = std::max(DaysSinceMade(record), 0.0);
    return QVToolFrame::Finite(QVYeast::Viability(FreshViability(record.GetInt(F_YS_FORM)),
                                                  record.GetDouble(F_YS_LOSS), days));
}

// The viability is a percentage: 100 billion cells at 80 leave 80 billion. The starter
// calculations begin from this figure, not from the cells in the pack.
double QVTools::ViableCells(QData& record)
{
    return QVToolFrame::Finite(record.GetDouble(F_YS_AVAILABLE) * record.GetDouble(F_YS_VIABILITY) /
                               100);
}

// ---- Starters -----------------------------------------------------------------------------------

double QVTools::RecStarterSize(QData& record)
{
    // The result is shown as fluid ounces, the base unit declared for F_YS_REC_SIZE.
    return QVToolFrame::Finite(NewCalcYeastStarter(record.GetDouble(F_YS_NEEDED),
                                                   record.GetDouble(F_YS_VIABLE),
                                                   record.GetInt(F_YS_STIR) != 0));
}

// The pitch into the first starter in billions of viable cells per litre, or 0 while no volume is
// entered. CellsAfterStarter works out the same rate for itself, so a change to the definition
// must be made in both.
double QVTools::YeastInocRate(QData& record)
{
    const double litres = QConvertVolume(record.GetDouble(F_YS_VOLUME1), QU_FL_OZ, QU_L);
    return litres > 0 ? QVToolFrame::Finite(record.GetDouble(F_YS_VIABLE) / litres) : 0;
}

// The second stage is pitched with everything the first one grew, so the rate starts from
// F_YS_CELLS1.
double QVTools::YeastSecInocRate(QData& record)
{
    const double litres = QConvertVolume(record.GetDouble(F_YS_VOLUME2), QU_FL_OZ, QU_L);
    return litres > 0 ? QVToolFrame::Finite(record.GetDouble(F_YS_CELLS1) / litres) : 0;
}

// While the first volume is 0 this returns the viable cells unchanged, so the panel shows no
// growth rather than no cells.
double QVTools::YeastCellsStarter(QData& record)
{
    return QVToolFrame::Finite(
        CellsAfterStarter(record, record.GetDouble(F_YS_VIABLE), F_YS_VOLUME1));
}

// Continues from the first stage's result. With 0 as the second volume it equals F_YS_CELLS1.
double QVTools::YeastCellsSecStarter(QData& record)
{
    return QVToolFrame::Finite(
        CellsAfterStarter(record, record.GetDouble(F_YS_CELLS1), F_YS_VOLUME2));
}

double QVTools::RecipeStartDMEFunc(QData& record)
{
    return QVToolFrame::Finite(
        DMEStarter(record.GetDouble(F_YS_VOLUME1), record.GetDouble(F_YS_GRAVITY1)));
}

double QVTools::RecipeSecStartDMEFunc(QData& record)
{
    // A second volume may remain in the record after the brewer returns to one stage; it must not
    // call for any malt extract then.
    if (!record.GetInt(F_YS_TWO_STAGE))
        return 0;
    return QVToolFrame::Finite(
        DMEStarter(record.GetDouble(F_YS_VOLUME2), record.GetDouble(F_YS_GRAVITY2)));
}

// One calculation yields both volumes, because the first stage has to be sized with the second in
// mind: stage 1 is returned and stage 2 is written to the reference, replacing what the caller
// passed in.
double QVTools::YeastRec2Stage(QData& record, double& stage2)
{
    const double stage1 =
        TwoStageYeastStarter(record.GetDouble(F_YS_NEEDED), record.GetDouble(F_YS_VIABLE),
                             record.GetInt(F_YS_STIR) != 0, stage2);
    stage2 = QVToolFrame::Finite(stage2);
    return QVToolFrame::Finite(stage1);
}

// A calculated field can return only one number, so each stage has its own function. Both run the
// full two-stage calculation and keep their half, which keeps the pair consistent for the same
// inputs.
double QVTools::YeastRecStage1(QData& record)
{
    double stage2 = 0;
    return YeastRec2Stage(record, stage2);
}

double QVTools::YeastRecStage2(QData& record)
{
    double stage2 = 0;
    YeastRec2Stage(record, stage2);
    return stage2;
}
