// The attenuation calculator (alcohol, attenuation, extracts and calories from an original and a
// final gravity) and the refractometer calculator (gravities from refractometer readings with the
// calibration kept in the options).
#include "Tools/QVTools.h"

#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "Tools/QVToolFrame.h"
#include "VGlobals.h"
#include "VUnits.h"

#include <wx/window.h>

#include <algorithm>
#include <vector>

namespace
{
typedef QVToolKind K;
typedef QVToolUnits U;

const int g_attenuationIds[] = {F_AT_OG,         F_AT_FG,   F_AT_ABV,      F_AT_ABW,
                                F_AT_APPARENT,   F_AT_REAL, F_AT_CALORIES, F_AT_ALC_CALORIES,
                                F_AT_OE,         F_AT_RE,   F_AT_AE,       F_AT_CARB_CALORIES,
                                F_AT_CARB_GRAMS, 0};
const int g_refractIds[] = {F_RF_CALCULATION, F_RF_READING, F_RF_OG, F_RF_RESULT,
                            F_RF_ABV,         F_RF_ABW,     F_RF_FG, 0};

// The refractometer's calculations.
enum
{
    WORT = 0,      // the gravity of unfermented wort from one reading
    FINAL = 1,     // the final gravity from the original gravity and a final reading
    ORIGINAL = 2,  // the original gravity from the final gravity and a final reading
};

double OG(QData& record)
{
    return record.GetDouble(F_AT_OG);
}

double FG(QData& record)
{
    return record.GetDouble(F_AT_FG);
}

// A final gravity above the original counts as no fermentation for the calories.
double CalorieOG(QData& record)
{
    return std::max(OG(record), FG(record));
}

// The reading less the refractometer's reading of water, in Brix.
double Reading(QData& record)
{
    return record.GetDouble(F_RF_READING) - QVToolFrame::Option(O_REF_WATER, O_REF_WATER_DEFAULT);
}

int Calculation(QData& record)
{
    return record.GetInt(F_RF_CALCULATION);
}

double WortGravity(QData& record)
{
    const double factor = QVToolFrame::Option(O_REF_FACTOR, O_REF_FACTOR_DEFAULT);
    if (factor == 0)
        return 0;  // no correction factor: no gravity
    return QConvertHydrometer(Reading(record) / factor, QU_PLATO, QU_SG);
}

double FinalGravity(QData& record)
{
    return RefractFinalGravity(record.GetDouble(F_RF_OG), Reading(record));
}

// The refractive index of the final reading with the hydrometer's final gravity give the alcohol
// and real extract, and from them the original extract.
double OriginalGravity(QData& record)
{
    const double b = Reading(record);
    const double h = record.GetDouble(F_RF_OG);
    const double n = 1.33302 + 0.001427193 * b + 0.000005791157 * b * b;
    const double abw = 1017.5596 - 277.4 * h + n * (937.8135 * n - 1805.1288);
    const double extract = 194.5935 + 129.8 * h + n * (410.8815 * n - 790.8732);
    const double original = (2.0665 * abw + extract) / (1 + 0.010665 * abw);
    return QConvertHydrometer(original, QU_PLATO, QU_SG);
}

// The hydrometer gravity is the original gravity in the final-gravity calculation.
void LabelGravity(wxWindow* label, QData& record)
{
    if (!label)
        return;
    wxString text;
    if (Calculation(record) == FINAL)
        QGetResString(S_RF_OG_LABEL, text);
    else
        record.GetFieldLabel(F_RF_OG, text);
    label->SetLabel(text);
}

// The final gravity of the calculation lies above its original gravity: a reading or gravity is
// wrong, for no fermentation leaves more sugar than it started from.
bool FinalAboveOriginal(QData& record)
{
    const double typed = record.GetDouble(F_RF_OG);
    switch (Calculation(record))
    {
    case FINAL:
        return QVTools::RefractometerGravityFunc(record) > typed;
    case ORIGINAL:
        return typed > QVTools::RefractometerGravityFunc(record);
    default:
        return false;
    }
}

// The alcohol of the calculation by `alcohol` (CalcABV or CalcABW) of the two gravities.
double RefractAlcohol(QData& record, double (*alcohol)(double, double))
{
    switch (Calculation(record))
    {
    case WORT:
        return 0;
    case FINAL:
        return alcohol(record.GetDouble(F_RF_OG), QVTools::RefractometerGravityFunc(record));
    case ORIGINAL:
        return alcohol(QVTools::RefractometerGravityFunc(record), record.GetDouble(F_RF_OG));
    default:
        return alcohol(0, 0);
    }
}
}  // namespace

// ---- Attenuation --------------------------------------------------------------------------------

void QVTools::InitAttenuationSchema(QDb& db)
{
    const int bold = QVToolFrame::RESULT;
    static const QVToolField fields[] = {
        {F_AT_OG, K::Input, U::Gravity, 1.048},
        {F_AT_FG, K::Input, U::Gravity, 1.01},
        {F_AT_ABV, K::Calc, U::Percent1, 0, &AttenuationABV, bold},
        {F_AT_ABW, K::Calc, U::Percent1, 0, &AttenuationABW},
        {F_AT_APPARENT, K::Calc, U::Percent1, 0, &AttenuationApparent, bold},
        {F_AT_REAL, K::Calc, U::Percent1, 0, &AttenuationReal},
        {F_AT_CALORIES, K::Calc, U::Calories, 0, &AttenuationTotCal, bold},
        {F_AT_ALC_CALORIES, K::Calc, U::Calories, 0, &AttenuationAlcCal},
        {F_AT_CARB_CALORIES, K::Calc, U::Calories, 0, &CarbCalories},
        {F_AT_CARB_GRAMS, K::Calc, U::Decimals1, 0, &CarbGrams},
        {F_AT_OE, K::Calc, U::Decimals2, 0, &OriginalExtract},
        {F_AT_RE, K::Calc, U::Decimals2, 0, &CalcRealExtract},
        {F_AT_AE, K::Calc, U::Decimals2, 0, &ApparentExtract},
    };
    if (QSchema* tool = QVToolFrame::NewTool(db, RT_TOOL_ATTENUATION, L"ToolAtten"))
    {
        QVToolFrame::DeclareFields(*tool, fields);
        QVToolFrame::RegisterTemplate(*tool, g_attenuationIds, &AttenuationSizerFunc, nullptr);
    }
}

VSizer* QVTools::AttenuationSizerFunc(wxWindow* parent, QData* record, int)
{
    return QVToolFrame::Columns(
        {QVToolFrame::Column(
             parent, record,
             {{S_TG_AT_GRAVITY, {F_AT_OG, F_AT_FG}},
              {S_TG_AT_ALCOHOL, {F_AT_ABV, F_AT_ABW}},
              {S_TG_AT_CALORIES,
               {F_AT_CALORIES, F_AT_ALC_CALORIES, F_AT_CARB_CALORIES, F_AT_CARB_GRAMS}}}),
         QVToolFrame::Column(parent, record,
                             {{S_TG_AT_EXTRACT, {F_AT_OE, F_AT_AE, F_AT_RE}},
                              {S_TG_AT_ATTEN, {F_AT_APPARENT, F_AT_REAL}}})});
}

double QVTools::AttenuationABV(QData& record)
{
    return QVToolFrame::Finite(CalcABV(OG(record), FG(record)));
}

double QVTools::AttenuationABW(QData& record)
{
    return QVToolFrame::Finite(CalcABW(OG(record), FG(record)));
}

double QVTools::AttenuationApparent(QData& record)
{
    return QVToolFrame::Finite(ApparentAttenuation(OG(record), FG(record)));
}

double QVTools::AttenuationReal(QData& record)
{
    return QVToolFrame::Finite(RealAttenuation(OG(record), FG(record)));
}

double QVTools::AttenuationTotCal(QData& record)
{
    const double og = CalorieOG(record);
    return QVToolFrame::Finite(alc_calories_per_12_oz(og, FG(record)) +
                               ext_calories_per_12_oz(og, FG(record)));
}

double QVTools::AttenuationAlcCal(QData& record)
{
    return QVToolFrame::Finite(alc_calories_per_12_oz(CalorieOG(record), FG(record)));
}

double QVTools::CarbCalories(QData& record)
{
    return QVToolFrame::Finite(AttenuationTotCal(record) - AttenuationAlcCal(record));
}

double QVTools::CarbGrams(QData& record)
{
    return CarbCalories(record) / 4;  // four kcal to the gram of carbohydrate
}

double QVTools::OriginalExtract(QData& record)
{
    return QVToolFrame::Finite(ToPlato(OG(record)));
}

double QVTools::CalcRealExtract(QData& record)
{
    return QVToolFrame::Finite(RealExtract(OG(record), FG(record)));
}

double QVTools::ApparentExtract(QData& record)
{
    return QVToolFrame::Finite(ToPlato(FG(record)));
}

// ---- Refractometer ------------------------------------------------------------------------------

void QVTools::InitRefractometerSchema(QDb& db)
{
    const int bold = QVToolFrame::RESULT;
    static const QVToolField fields[] = {
        {F_RF_CALCULATION, K::List, U::Plain, 0, nullptr, 0, L"Calculation",
         QVToolList::Refractometer},
        // A beer of 1.050 read at 7 Brix once fermented: 1.0137, 4.8 % (7 Brix of wort: 1.028).
        {F_RF_READING, K::Input, U::Refractive, 7},
        {F_RF_OG, K::Input, U::Gravity, 1.05},
        {F_RF_RESULT, K::Calc, U::Gravity, 0, &RefractometerGravityFunc, bold},
        {F_RF_ABV, K::Calc, U::Percent, 0, &RefractometerABV, bold},
        {F_RF_ABW, K::Calc, U::Percent, 0, &RefractometerABW},
    };
    QSchema* tool = QVToolFrame::NewTool(db, RT_TOOL_REFRACTOMETER, L"ToolRefract");
    if (!tool)
        return;
    QVToolFrame::DeclareFields(*tool, fields);
    // Wide enough for the word they show when the readings do not fit together.
    for (int alcohol : {F_RF_ABV, F_RF_ABW})
    {
        tool->SetShownTextFunc(alcohol, &RefractAlcoholShownText);
        tool->SetFieldCtrlSize(alcohol, QVTableFrame::CharCells(12));
    }
    // The final gravity of the third calculation is the same stored gravity under its own label.
    wxString name;
    QGetResName(F_RF_FG, name);
    tool->AddAlias(F_RF_FG, name.wc_str(), F_RF_OG, 0, 0);
    QVToolFrame::RegisterTemplate(*tool, g_refractIds, &RefractometerSizerFunc,
                                  &RefreshRefractometerCalc);
    GetTemplate(RT_TOOL_REFRACTOMETER).AddHandler(M_CALIBRATE_REFRACT, &OnCalibrateRefract);
}

VSizer* QVTools::RefractometerSizerFunc(wxWindow* parent, QData* record, int)
{
    const int calculation = record && record->IsValid() ? Calculation(*record) : WORT;
    std::vector<int> reading = {F_RF_CALCULATION, F_RF_READING};
    if (calculation == FINAL)
        reading.push_back(F_RF_OG);
    else if (calculation == ORIGINAL)
        reading.push_back(F_RF_FG);
    std::vector<QVToolGroup> groups = {{S_TG_RF_READING, reading}, {S_TG_RF_RESULT, {F_RF_RESULT}}};
    if (calculation != WORT)
        groups.push_back({S_TG_RF_ALCOHOL, {F_RF_ABV, F_RF_ABW}});
    groups.push_back({0, {}, {M_CALIBRATE_REFRACT}});
    return QVToolFrame::Groups(parent, record, groups);
}

void QVTools::RefreshRefractometerCalc(wxWindow* panel, QData* record, int changedFieldId)
{
    if (!record || !record->IsValid())
        return;
    if (changedFieldId == F_RF_CALCULATION)
        QVToolFrame::Relayout(panel);
    const int calculation = Calculation(*record);
    for (int id : {F_RF_OG, F_RF_ABW, F_RF_ABV})
        EnableChild(panel, id, calculation != WORT);
    if (!panel)
        return;
    LabelGravity(panel->FindWindow(QData::GetFieldLabelId(F_RF_OG)), *record);
    panel->Layout();
}

bool QVTools::OnCalibrateRefract(int, wxWindow&, QData& record)
{
    GetLinks().doOptions(record, T_OPT_REFRACTOMETER);
    return true;
}

double QVTools::RefractometerGravityFunc(QData& record)
{
    switch (Calculation(record))
    {
    case FINAL:
        return QVToolFrame::Finite(FinalGravity(record));
    case ORIGINAL:
        return QVToolFrame::Finite(OriginalGravity(record));
    default:
        return QVToolFrame::Finite(WortGravity(record));
    }
}

double QVTools::RefractometerABV(QData& record)
{
    return QVToolFrame::Finite(RefractAlcohol(record, &CalcABV));
}

double QVTools::RefractometerABW(QData& record)
{
    return QVToolFrame::Finite(RefractAlcohol(record, &CalcABW));
}

bool QVTools::RefractAlcoholShownText(QData& record, wxString& text)
{
    return FinalAboveOriginal(record) && QGetResString(S_RF_FG_ABOVE_OG, text);
}
