// The refractometer calculator as the recipe's tests declare it: a small record type whose
// gravity follows the wort formula (reading - offset) / factor and the final-gravity fit of the
// reading above the offset, and no answer from the third calculation.
#pragma once

#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "VUnits.h"

#include <wx/arrstr.h>

inline double RefractResult(QData& tool)
{
    const double offset = QGetOpt()->GetDouble(O_REF_WATER);
    const double factor = QGetOpt()->GetDouble(O_REF_FACTOR);
    switch (tool.GetInt(F_RF_CALCULATION))
    {
    case 0:
        return ToSG((tool.GetDouble(F_RF_READING) - offset) / factor);
    case 1:
        return RefractFinalGravity(tool.GetDouble(F_RF_OG), tool.GetDouble(F_RF_READING) - offset);
    default:
        return 0;
    }
}

// Declares the calculator's record type on `db`, shown to four decimals of gravity.
inline QSchema* DeclareRefractTool(QDb& db)
{
    QSchema* type = new QSchema(db, RT_TOOL_REFRACTOMETER, L"ToolRefract");
    wxArrayString kinds;
    kinds.Add(wxT("Unfermented wort"));
    kinds.Add(wxT("Fermenting beer"));
    kinds.Add(wxT("Third"));
    type->AddList(F_RF_CALCULATION, L"Calculation", kinds, 0);
    type->AddDouble(F_RF_READING, L"Reading", 10, 0);
    type->SetPrecision(F_RF_READING, 2);
    type->AddDouble(F_RF_OG, L"OG", 1.02, 0);
    type->SetPrecision(F_RF_OG, 4);
    type->AddDoubleFunc(F_RF_RESULT, L"Gravity", &RefractResult, 0x800);
    type->SetPrecision(F_RF_RESULT, 4);
    return type;
}
