// Tests that the brewing formulas read their settings from the option store when one is open,
// and the shipped defaults when none is: the defaults of the installed resource options must be
// the formulas' own.
#include "QOpts.h"
#include "QResource.h"
#include "QVResourceFiles.h"
#include "QVTestSupport.h"
#include "Formulas/QuillVane4.h"
#include "VGlobals.h"

#include <gtest/gtest.h>

namespace
{
TEST(FormulaOptionStoreTest, TheFormulasReadTheOpenStore)
{
    const QVFormulaOpt all[] = {
        QVFormulaOpt::GrainVolume, QVFormulaOpt::GrainHeat, QVFormulaOpt::HopFirstWort,
        QVFormulaOpt::HopMash,     QVFormulaOpt::HopLeaf,   QVFormulaOpt::HopPlug,
        QVFormulaOpt::HopFormsOn,  QVFormulaOpt::HopModel,  QVFormulaOpt::HopPellet};
    std::vector<double> shipped;
    for (QVFormulaOpt option : all)
        shipped.push_back(FormulaOption(option));  // no store: the built-in defaults

    QVTempDir data;
    QResource res;
    QOpts opts;
    ASSERT_TRUE(QVOpenStagedOptions(data.Path() + wxT("/"), res, opts));
    SetOpts(&opts);
    for (size_t i = 0; i < shipped.size(); ++i)
    {
        SCOPED_TRACE(static_cast<int>(all[i]));
        EXPECT_NE(opts.FindOpt(static_cast<int>(all[i])), 0);
        EXPECT_DOUBLE_EQ(FormulaOption(all[i]), shipped[i]);
    }
    opts.SetDouble(static_cast<int>(QVFormulaOpt::GrainVolume), 0.7);
    EXPECT_DOUBLE_EQ(FormulaOption(QVFormulaOpt::GrainVolume), 0.7);

    SetOpts(nullptr);
    EXPECT_DOUBLE_EQ(FormulaOption(QVFormulaOpt::GrainVolume), shipped[0]);
    QOpts::SetAppDataDir(wxEmptyString);
}
}  // namespace
