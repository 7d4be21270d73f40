// The recalculation of a mash profile: for every step the mash values it keeps, the water before
// it, the strike or infusion temperature and the decoction amount, for a mash whose water goes
// in step by step and for a full-volume mash; one step's own strike temperature; the thickness
// of the main rest; the mash volume; rescaling to a new grain weight; the profile graph.
#include "Tables/QVMash.h"

#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VGlobals.h"
#include "VGraph.h"
#include "VLocale.h"
#include "VUnits.h"

#include <cmath>
#include <vector>

namespace
{
// The steps of a mash in table order; invalid records are kept as 0 so positions still count.
std::vector<int> StepsOf(QData& mash)
{
    std::vector<int> ids;
    QData steps(mash.GetDb(), mash.GetObject(F_MH_STEPS));
    if (steps.IsTable())
        steps.TGetItems(ids);
    return ids;
}

// The first infusion (or a first decoction, which mashes in the same way): the strike water.
double FirstStrike(QData& mash, QData& step, double infusion, double tunWeight)
{
    return MashInTemp(infusion, step.GetDouble(F_MS_TEMP), step.GetDouble(F_MS_GRAIN_WEIGHT),
                      mash.GetDouble(F_MH_GRAIN_TEMP), tunWeight, mash.GetDouble(F_MH_TUN_HEAT),
                      mash.GetDouble(F_MH_TUN_VOLUME), mash.GetDouble(F_MH_TUN_TEMP));
}

// A later infusion of `infusion` raising the mash from `prevTemp`.
double LaterStrike(QData& mash, QData& step, double infusion, double prevTemp, double tunWeight)
{
    return InfuseTemp(infusion, step.GetDouble(F_MS_TEMP), step.GetDouble(F_MS_WATER_BEFORE),
                      prevTemp, step.GetDouble(F_MS_GRAIN_WEIGHT), tunWeight,
                      mash.GetDouble(F_MH_TUN_HEAT), mash.GetDouble(F_MH_TUN_VOLUME));
}

double Decoction(QData& mash, QData& step, double prevTemp, double tunWeight)
{
    return DecoctVol(step.GetDouble(F_MS_TEMP), step.GetDouble(F_MS_WATER_BEFORE), prevTemp,
                     step.GetDouble(F_MS_GRAIN_WEIGHT), tunWeight, mash.GetDouble(F_MH_TUN_HEAT),
                     mash.GetDouble(F_MH_TUN_VOLUME), mash.GetDouble(F_MH_BOIL_TEMP));
}

// The strike temperature and decoction amount of an infusion or decoction step; `add` is the
// water it adds, `prevTemp` the temperature of the step before (unused for the first).
void WorkOutStep(QData& mash, QData& step, bool first, double add, double prevTemp,
                 double tunWeight)
{
    const int type = step.GetInt(F_MS_TYPE);
    if (type == QVMash::INFUSION)
    {
        step.SetDouble(F_MS_PREV_TEMP, first ? 0 : prevTemp);
        step.SetDouble(F_MS_STRIKE_TEMP, first ? FirstStrike(mash, step, add, tunWeight)
                                               : LaterStrike(mash, step, add, prevTemp, tunWeight));
        step.SetDouble(F_MS_DECOCTION, 0);
    }
    else if (type == QVMash::DECOCTION)
    {
        step.SetDouble(F_MS_STRIKE_TEMP, first ? FirstStrike(mash, step, add, tunWeight) : 0);
        step.SetDouble(F_MS_DECOCTION, first ? 0 : Decoction(mash, step, prevTemp, tunWeight));
    }
}
}  // namespace

double QVMash::TunWeight(QData& mash)
{
    return mash.GetInt(F_MH_ADJUST_TUN) ? mash.GetDouble(F_MH_TUN_WEIGHT) : 0;
}

void QVMash::CopyMashValues(QData& mash, QData& step)
{
    step.SetDouble(F_MS_GRAIN_WEIGHT, mash.GetDouble(F_MH_GRAIN_WEIGHT));
    step.SetDouble(F_MS_TUN_HEAT, mash.GetDouble(F_MH_TUN_HEAT));
    step.SetDouble(F_MS_TUN_VOLUME, mash.GetDouble(F_MH_TUN_VOLUME));
    step.SetDouble(F_MS_TUN_TEMP, mash.GetDouble(F_MH_TUN_TEMP));
    step.SetDouble(F_MS_GRAIN_TEMP, mash.GetDouble(F_MH_GRAIN_TEMP));
    step.SetDouble(F_MS_TUN_WEIGHT, TunWeight(mash));
}

void QVMash::Recalculate(QData& mash)
{
    mash.GetDouble(F_RECALC);
}

double QVMash::RecalculateMash(QData& mash)
{
    if (mash.GetInt(F_MH_FULL_VOLUME))
    {
        RecalculateBIAB(mash);
        return 0;
    }
    const double tunWeight = TunWeight(mash);
    const double mashIn = mash.GetDouble(F_MH_MASH_IN);
    double water = 0;
    double prevTemp = 0;
    const std::vector<int> ids = StepsOf(mash);
    for (size_t i = 0; i < ids.size(); ++i)
    {
        QData step(mash.GetDb(), ids[i]);
        if (!step.IsValid())
            continue;
        const bool first = i == 0;
        CopyMashValues(mash, step);
        step.SetDouble(F_MS_WATER_BEFORE, water);
        // The mash-in addition goes in with the first step and counts as its water.
        double add = step.GetDouble(F_MS_INFUSION);
        const bool withMashIn = first && !IsZero(mashIn);
        step.SetDouble(F_MS_MASH_IN, withMashIn ? mashIn : 0);
        if (withMashIn)
            add += mashIn;
        WorkOutStep(mash, step, first, add, prevTemp, tunWeight);
        if (step.GetInt(F_MS_TYPE) != DECOCTION)
            water += add;
        prevTemp = step.GetDouble(F_MS_TEMP);
    }
    return 0;
}

void QVMash::RecalculateBIAB(QData& mash)
{
    // The whole water is given: the later steps keep the infusions the brewer typed and the
    // first step gets what is left, so the water before each step is counted back from the end.
    const double tunWeight = TunWeight(mash);
    double rest = mash.GetDouble(F_MH_FULL_WATER);
    const std::vector<int> ids = StepsOf(mash);
    for (size_t i = ids.size(); i-- > 0;)
    {
        QData step(mash.GetDb(), ids[i]);
        if (!step.IsValid())
            continue;
        const bool first = i == 0;
        step.SetDouble(F_MS_MASH_IN, 0);
        if (!first && step.GetInt(F_MS_TYPE) != DECOCTION)
            rest -= step.GetDouble(F_MS_INFUSION);
        if (first)
        {
            step.SetDouble(F_MS_INFUSION, rest);
            step.SetDouble(F_MS_WATER_BEFORE, 0);
        }
        else
            step.SetDouble(F_MS_WATER_BEFORE, rest);
        CopyMashValues(mash, step);
        double prevTemp = 0;
        if (!first)
            prevTemp = QData(mash.GetDb(), ids[i - 1]).GetDouble(F_MS_TEMP);
        WorkOutStep(mash, step, first, step.GetDouble(F_MS_INFUSION), prevTemp, tunWeight);
    }
}

double QVMash::UpdateInfusionTemp(QData& step)
{
    const double stepTemp = step.GetDouble(F_MS_TEMP);
    if (step.GetInt(F_MS_TYPE) != INFUSION)
    {
        step.SetDouble(F_MS_STRIKE_TEMP, stepTemp);
        return 0;
    }
    const double prevTemp = step.GetDouble(F_MS_PREV_TEMP);
    const double grain = step.GetDouble(F_MS_GRAIN_WEIGHT);
    const double tunWeight = step.GetDouble(F_MS_TUN_WEIGHT);
    const double tunHeat = step.GetDouble(F_MS_TUN_HEAT);
    const double tunVolume = step.GetDouble(F_MS_TUN_VOLUME);
    if (IsZero(prevTemp))
        step.SetDouble(F_MS_STRIKE_TEMP,
                       MashInTemp(step.GetDouble(F_MS_TOT_INFUSION), stepTemp, grain,
                                  step.GetDouble(F_MS_GRAIN_TEMP), tunWeight, tunHeat, tunVolume,
                                  step.GetDouble(F_MS_TUN_TEMP)));
    else
        step.SetDouble(F_MS_STRIKE_TEMP, InfuseTemp(step.GetDouble(F_MS_INFUSION), stepTemp,
                                                    step.GetDouble(F_MS_WATER_BEFORE), prevTemp,
                                                    grain, tunWeight, tunHeat, tunVolume));
    return 0;
}

double QVMash::GetMainMashThickness(QData& mash)
{
    const double target = QVTableFrame::GetOption(O_MASH_REF_TEMP, O_MASH_REF_TEMP_DEFAULT);
    double best = 40.0;  // a step further than this from the main rest is not the main rest
    double thickness = 0;
    for (int id : StepsOf(mash))
    {
        QData step(mash.GetDb(), id);
        if (!step.IsValid())
            continue;
        const double distance = std::fabs(step.GetDouble(F_MS_TEMP) - target);
        const double grain = step.GetDouble(F_MS_GRAIN_WEIGHT);
        if (grain > 0 && distance < best)
        {
            const double before = step.GetDouble(F_MS_WATER_BEFORE);
            const double water = step.GetInt(F_MS_TYPE) == DECOCTION
                                     ? before
                                     : before + step.GetDouble(F_MS_TOT_INFUSION);
            thickness = water / grain;
            best = distance;
        }
    }
    if (thickness <= 0)
    {
        const double grain = mash.GetDouble(F_MH_GRAIN_WEIGHT);
        thickness = grain == 0 ? 0 : mash.GetDouble(F_MH_TOTAL_WATER) / grain;
    }
    return thickness * LITRES_PER_KG;
}

double QVMash::MashVol(double water, double grainWeight)
{
    const double grainLitres = QConvertWeight(grainWeight, QU_OZ, QU_KG) *
                               QVTableFrame::GetOption(O_GRAIN_VOLUME, O_GRAIN_VOLUME_DEFAULT);
    return water + QConvertVolume(grainLitres, QU_L, QU_FL_OZ);
}

double QVMash::MashTunVolFunc(QData& mash)
{
    return MashVol(mash.GetDouble(F_MH_TOTAL_WATER), mash.GetDouble(F_MH_GRAIN_WEIGHT));
}

void QVMash::ScaleFromGrainWeight(QData& mash, double grainWeight)
{
    const double old = mash.GetDouble(F_MH_GRAIN_WEIGHT);
    const bool scales = grainWeight > 0 && old > 0 && old != grainWeight;
    if (scales && !mash.GetInt(F_MH_FULL_VOLUME))
    {
        for (int id : StepsOf(mash))
        {
            QData step(mash.GetDb(), id);
            const double infusion = step.GetDouble(F_MS_INFUSION);
            if (step.IsValid() && infusion > 0 && !IsZero(infusion))
                step.SetDouble(F_MS_INFUSION, infusion / old * grainWeight);
        }
    }
    mash.SetDouble(F_MH_GRAIN_WEIGHT, grainWeight);
    QVMash::Recalculate(mash);
}

wxColour QVMash::GetStepColor(QData& step)
{
    switch (step.GetInt(F_MS_TYPE))
    {
    case INFUSION:
        return wxColour(213, 246, 255);
    case DECOCTION:
        return wxColour(128, 229, 255);
    case TEMPERATURE:
        return wxColour(85, 221, 255);
    default:
        return wxColour(170, 238, 255);  // as a ramp
    }
}

void QVMash::MashGraphPoints(QData& mash, QVMashGraph& g)
{
    const wxColour ramp(170, 238, 255);
    g.xUnits = wxT("min");
    g.yUnits = QGetUnitLabel(QU_F);
    double t = 0;
    bool first = true;
    const std::vector<int> ids = StepsOf(mash);
    for (int id : ids)
    {
        QData step(mash.GetDb(), id);
        if (!step.IsValid())
            continue;
        const double temp = step.GetDisplayDouble(F_MS_TEMP);
        if (first)
        {
            g.x.push_back(0);
            g.y.push_back(mash.GetDisplayDouble(F_MH_GRAIN_TEMP));
            g.colours.push_back(ramp);
            t += step.GetDouble(F_MS_RAMP);
            step.GetFieldUnitLabel(F_MS_TIME, g.xUnits);
            step.GetFieldUnitLabel(F_MS_TEMP, g.yUnits);
        }
        else if (!IsZero(temp - g.y.back()))
        {
            // The ramp from the last rest to this one.
            g.x.push_back(t);
            g.y.push_back(g.y.back());
            g.colours.push_back(ramp);
            t += step.GetDouble(F_MS_RAMP);
        }
        g.x.push_back(t);
        g.y.push_back(temp);
        g.colours.push_back(GetStepColor(step));
        t += step.GetDouble(F_MS_TIME);
        first = false;
    }
    if (!ids.empty() && !g.y.empty())
    {
        g.x.push_back(t);
        g.y.push_back(g.y.back());
        g.colours.push_back(wxColour(255, 255, 255));
    }
}

void QVMash::FillMashGraph(QData& mash, VGraph* graph)
{
    if (!graph)
        return;
    QVMashGraph g;
    MashGraphPoints(mash, g);
    QArrayDouble x, y;
    QArrayColor colours;
    for (size_t i = 0; i < g.x.size(); ++i)
    {
        x.Add(g.x[i]);
        y.Add(g.y[i]);
        colours.Add(g.colours[i]);
    }
    graph->SetUnits(g.xUnits, g.yUnits);
    graph->SetTickInc(30, 25);
    graph->SetData(x, y, colours);
}
