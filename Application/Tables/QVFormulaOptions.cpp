// The formulas' reader of the option store: each setting looked up when a formula asks, so that
// a store opened, changed or closed later is followed without installing the reader again.
#include "Tables/QVFormulaOptions.h"

#include "Formulas/QuillVane4.h"
#include "QOpts.h"

double QVStoredFormulaOption(int optionId)
{
    QOpts* opts = QGetOpt();
    return opts && opts->FindOpt(optionId) ? opts->GetDouble(optionId)
                                           : FormulaOptionDefault(optionId);
}
