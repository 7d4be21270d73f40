// Tests of the hop-record forms of the per-hop formulas: they read the hop's fields and agree with
// the value forms; a record of another type counts as no hop.
#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QDb.h"
#include "QSchema.h"
#include "Tables/QVHops.h"

#include <gtest/gtest.h>

namespace
{
// The hop fields the formulas read, declared as the hop table declares them.
struct HopRecordDb
{
    QDb db;
    QSchema* hops;
    QSchema* other;
    HopRecordDb()
    {
        hops = new QSchema(db, 7403, wxT("Hops"));
        hops->AddInt(6862, wxT("form"), HOP_FORM_PELLET, 0);
        hops->AddDouble(6863, wxT("alpha"), 5, 1);
        hops->AddDouble(6869, wxT("amount"), 0, 2);
        hops->AddDouble(6870, wxT("boil_time"), 60, 0);
        hops->AddInt(6871, wxT("use"), HOP_USE_BOIL, 0);
        hops->AddDouble(9586, wxT("whirlpool_temp"), 194.44064, 1);
        other = new QSchema(db, 7406, wxT("Grain"));
        other->AddDouble(6863, wxT("colour"), 3, 1);
    }
};
}  // namespace

TEST(HopRecordFormulaTest, RecordFormsAgreeWithValueForms)
{
    HopRecordDb t;
    QData hop(t.db, *t.hops);
    hop.SetInt(6862, HOP_FORM_LEAF);
    hop.SetInt(6871, HOP_USE_FIRST_WORT);
    hop.SetDouble(6863, 7.5);
    hop.SetDouble(6869, 2.0);
    hop.SetDouble(6870, 45);

    HopAddition values;
    ASSERT_TRUE(QVHops::HopAdditionFromRecord(hop, values));
    EXPECT_EQ(values.form, HOP_FORM_LEAF);
    EXPECT_EQ(values.use, HOP_USE_FIRST_WORT);
    EXPECT_DOUBLE_EQ(values.alpha, 7.5);
    EXPECT_DOUBLE_EQ(values.amount, 2.0);
    EXPECT_DOUBLE_EQ(values.time, 45);
    EXPECT_DOUBLE_EQ(values.whirlpoolTemp, 194.44064);

    const double gravity = 1.050, volume = 5 * 128.0;
    for (int model = 0; model <= 2; ++model)
    {
        SCOPED_TRACE(model);
        double ibu = QVHops::CalcIBU(hop, gravity, volume, 100, false, model);
        EXPECT_GT(ibu, 0);
        EXPECT_DOUBLE_EQ(ibu, CalcIBU(values, gravity, volume, 100, false, model));
    }
    EXPECT_DOUBLE_EQ(QVHops::HopAdjustments(hop, 90, false), HopAdjustments(values, 90, false));
    EXPECT_DOUBLE_EQ(QVHops::CalcAAU(hop), 2.0 * 7.5);  // first wort, 45 minutes: amount x alpha
    hop.Free();
}

TEST(HopRecordFormulaTest, OtherRecordTypesCountAsNoHop)
{
    HopRecordDb t;
    QData grain(t.db, *t.other);
    HopAddition values;
    values.amount = 9;
    EXPECT_FALSE(QVHops::HopAdditionFromRecord(grain, values));
    EXPECT_DOUBLE_EQ(values.amount, 0);
    EXPECT_DOUBLE_EQ(QVHops::CalcAAU(grain), 0);
    EXPECT_DOUBLE_EQ(QVHops::CalcIBU(grain, 1.050, 640, 100, false, 0), 0);
    EXPECT_DOUBLE_EQ(QVHops::HopAdjustments(grain, 100, false), 0);
    grain.Free();
}
