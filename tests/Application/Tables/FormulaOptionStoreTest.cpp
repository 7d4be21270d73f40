// Tests that the brewing formulas, given the program's reader of the option store, read their
// settings from the store when one is open, and the shipped defaults when none is: the defaults of
// the installed resource options must be the formulas' own. Without that reader the formulas
// never see the store.
#include "QOpts.h"
#include "QResource.h"
#include "QVResourceFiles.h"
#include "QVTestSupport.h"
#include "Formulas/QuillVane4.h"
#include "Tables/QVFormulaOptions.h"
#include "VGlobals.h"

#include <gtest/gtest.h>

namespace
{
// The store's reader installed while it lives, the one before restored after.
struct StoredFormulaOptions
{
    StoredFormulaOptions() { FormulaOptionReader().Set(&QVStoredFormulaOption); }
    ~StoredFormulaOptions() { FormulaOptionReader().Set(before); }
    QVFormulaOptionReader::Func before = FormulaOptionReader().Get();
};

TEST(FormulaOptionStoreTest, TheFormulasReadTheOpenStore)
{
    StoredFormulaOptions reader;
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

// With the reader unset the formulas take the shipped defaults whatever the store holds: only the
// reader that the module list sets brings the brewer's settings to them.
TEST(FormulaOptionStoreTest, TheFormulasOwnReaderIgnoresTheStore)
{
    const QVFormulaOptionReader::Func before = FormulaOptionReader().Get();
    FormulaOptionReader().Set(nullptr);  // unset: the shipped defaults
    QVTempDir data;
    QResource res;
    QOpts opts;
    ASSERT_TRUE(QVOpenStagedOptions(data.Path() + wxT("/"), res, opts));
    SetOpts(&opts);
    opts.SetDouble(O_GRAIN_VOLUME, 0.7);
    opts.SetInt(O_HOP_MODEL, 2);
    EXPECT_DOUBLE_EQ(FormulaOption(QVFormulaOpt::GrainVolume), O_GRAIN_VOLUME_DEFAULT);
    EXPECT_DOUBLE_EQ(FormulaOption(QVFormulaOpt::HopModel), O_HOP_MODEL_DEFAULT);
    FormulaOptionReader().Set(&QVStoredFormulaOption);
    EXPECT_DOUBLE_EQ(FormulaOption(QVFormulaOpt::GrainVolume), 0.7);
    EXPECT_DOUBLE_EQ(FormulaOption(QVFormulaOpt::HopModel), 2);

    FormulaOptionReader().Set(before);
    SetOpts(nullptr);
    QOpts::SetAppDataDir(wxEmptyString);
}
}  // namespace
