// The parti-gyle calculator, which splits the runnings of one mash into a first and a second wort
// and estimates their gravities, and the hop ageing calculator, which estimates the alpha acid
// left in stored hops and can take a hop's values from the hop tables.
#include "Tools/QVTools.h"

#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tools/QVToolFrame.h"
#include "VGlobals.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"

#include <cmath>

namespace
{
typedef QVToolKind K;
typedef QVToolUnits U;

const int g_partiIds[] = {F_PG_GRAVITY,  F_PG_VOLUME,   F_PG_SHARE,
                          F_PG_SHARE2,   F_PG_VOLUME1,  F_PG_VOLUME2,
                          F_PG_GRAVITY1, F_PG_GRAVITY2, 0};
const int g_hopAgeIds[] = {F_HA_NAME, F_HA_ALPHA,   F_HA_INDEX,     F_HA_MONTHS,
                           F_HA_TEMP, F_HA_STORAGE, F_HA_ALPHA_NOW, 0};

double FirstShare(QData& record)
{
    return record.GetDouble(F_PG_SHARE) / 100;
}

// The share of the gravity points of all the runnings that goes to the second wort: the first
// runnings are the richest, so a first wort of half the volume takes about 82 % of the points.
double SecondWortPoints(QData& record)
{
    return 0.5 * pow(0.5, 3 * FirstShare(record));
}

double RunningsPoints(QData& record)
{
    return record.GetDouble(F_PG_GRAVITY) - 1;
}
}  // namespace

// ---- Parti-gyle ---------------------------------------------------------------------------------

void QVTools::InitPartiSchema(QDb& db)
{
    static const QVToolField fields[] = {
        {F_PG_VOLUME, K::Input, U::Volume, 640},
        {F_PG_GRAVITY, K::Input, U::Gravity, 1.06},
        {F_PG_SHARE, K::Input, U::Percent, 50},
        {F_PG_SHARE2, K::Calc, U::Decimals2, 0, &PartiFrac2},
        {F_PG_VOLUME1, K::Calc, U::Volume, 0, &PartiVol1, QVToolFrame::RESULT},
        {F_PG_VOLUME2, K::Calc, U::Volume, 0, &PartiVol2, QVToolFrame::RESULT},
        {F_PG_GRAVITY1, K::Calc, U::Gravity, 0, &PartiOG1, QVToolFrame::RESULT},
        {F_PG_GRAVITY2, K::Calc, U::Gravity, 0, &PartiOG2, QVToolFrame::RESULT},
    };
    if (QSchema* tool = QVToolFrame::NewTool(db, RT_TOOL_PARTI_GYLE, L"ToolPartiGyle"))
    {
        QVToolFrame::DeclareFields(*tool, fields);
        QVToolFrame::RegisterTemplate(*tool, g_partiIds, &PartiSizerFunc, nullptr);
    }
}

VSizer* QVTools::PartiSizerFunc(wxWindow* parent, QData* record, int)
{
    return QVToolFrame::Groups(
        parent, record,
        {{S_TG_PG_RUNNINGS, {F_PG_VOLUME, F_PG_GRAVITY}},
         {S_TG_PG_SPLIT, {F_PG_SHARE, F_PG_SHARE2}},
         {S_TG_PG_WORTS, {F_PG_VOLUME1, F_PG_GRAVITY1, F_PG_VOLUME2, F_PG_GRAVITY2}}});
}

double QVTools::PartiFrac2(QData& record)
{
    return QVToolFrame::Finite(100 - record.GetDouble(F_PG_SHARE));
}

double QVTools::PartiVol1(QData& record)
{
    return QVToolFrame::Finite(record.GetDouble(F_PG_VOLUME) * FirstShare(record));
}

double QVTools::PartiVol2(QData& record)
{
    return QVToolFrame::Finite(record.GetDouble(F_PG_VOLUME) * (1 - FirstShare(record)));
}

double QVTools::PartiOG1(QData& record)
{
    return QVToolFrame::Finite(1 + (1 - SecondWortPoints(record)) * RunningsPoints(record));
}

double QVTools::PartiOG2(QData& record)
{
    return QVToolFrame::Finite(1 + SecondWortPoints(record) * RunningsPoints(record));
}

// ---- Hop ageing ---------------------------------------------------------------------------------

void QVTools::InitHopAgeSchema(QDb& db)
{
    static const QVToolField afterName[] = {
        {F_HA_ALPHA, K::Input, U::Percent, 6},
        {F_HA_INDEX, K::Input, U::Decimals1, 25},
        {F_HA_MONTHS, K::Input, U::Decimals1, 6},
        {F_HA_TEMP, K::Input, U::Temperature, 28},
        {F_HA_ALPHA_NOW, K::Calc, U::Percent, 0, &HopAgeAlphaFunc, QVToolFrame::RESULT},
    };
    QSchema* tool = QVToolFrame::NewTool(db, RT_TOOL_HOP_AGE, L"ToolHopAge");
    if (!tool)
        return;
    tool->AddList(F_HA_STORAGE, L"Storage", GetChoiceList(QVToolList::HopAge), 0);
    tool->AddFixedText(F_HA_NAME, 60, L"Hops");
    QVToolFrame::DeclareFields(*tool, afterName);
    QVToolFrame::RegisterTemplate(*tool, g_hopAgeIds, &HopAgeSizerFunc, nullptr);
    GetTemplate(RT_TOOL_HOP_AGE).AddHandler(M_ADD_HOP_TO_AGE, &AddHopToAgeTool);
}

VSizer* QVTools::HopAgeSizerFunc(wxWindow* parent, QData* record, int)
{
    return QVToolFrame::Groups(parent, record,
                               {{S_TG_HA_HOP, {F_HA_NAME, F_HA_ALPHA, F_HA_INDEX}},
                                {0, {}, {M_ADD_HOP_TO_AGE}},
                                {S_TG_HA_STORAGE, {F_HA_MONTHS, F_HA_TEMP, F_HA_STORAGE}},
                                {S_TG_HA_RESULT, {F_HA_ALPHA_NOW}}});
}

double QVTools::HopAgeAlphaFunc(QData& record)
{
    // Storage 0 open to the air, 1 sealed, 2 sealed without air: sealed hops lose less.
    const int storage = record.GetInt(F_HA_STORAGE);
    const double factor = storage == 1 ? 0.75 : storage == 2 ? 0.5 : 1;
    return QVToolFrame::Finite(HopAlpha(record.GetDouble(F_HA_ALPHA), record.GetDouble(F_HA_INDEX),
                                        record.GetDouble(F_HA_TEMP),
                                        record.GetDouble(F_HA_MONTHS) * 30, factor));
}

bool QVTools::AddHopToAgeTool(int, wxWindow& panel, QData& record)
{
    VPanel* form = dynamic_cast<VPanel*>(&panel);
    QV_ASSERT(form, wxT("QVToolsPartiGyle.cpp"));
    if (!form)
        return true;
    form->UpdateData(/*save=*/true);  // what was typed last is kept beside the chosen hop
    const int chosen = QVToolFrame::ChooseHop(panel, record, S_HOP_BLANK_CHOOSER, M_RECIPE_ADD_HOPS,
                                              /*batchVolume=*/640);
    if (chosen <= 0)
        return true;
    QData hop(record.GetDb(), chosen);
    record.SetString(F_HA_NAME, hop.GetString(F_H_NAME));
    record.SetDouble(F_HA_ALPHA, hop.GetDouble(F_H_ALPHA));
    record.SetDouble(F_HA_INDEX, hop.GetDouble(F_H_HSI));
    form->UpdateData(/*save=*/false);
    hop.Free();
    return true;
}
