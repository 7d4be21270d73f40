// Tests of the water-to-grain ratio as the brewer reads it: the converter of the brewing tools
// in quarts per pound or litres per kilogram with the decimals of option 7535, and the ratio of
// a mash step shown through it once the module list has linked it.
#include "QData.h"
#include "QOpts.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tables/QVMash.h"
#include "Tables/QVTableFrame.h"
#include "ToolsTestWorld.h"
#include "Tools/QVTools.h"
#include "VUnits.h"

// 1.25 fl oz per oz: x 16 oz/lb / 32 fl oz/qt = 0.625 qt/lb; x 1.0431928 = 1.30399 l/kg.
TEST_F(ToolsTest, WaterGrainRatioInTheMashWaterUnit)
{
    struct Case
    {
        int unit;
        double ratio;
        const wchar_t* label;
    };
    const Case cases[] = {{QU_QT, 0.625, L"qt/lb"},
                          {QU_GAL, 0.625, L"qt/lb"},
                          {QU_ML, 1.30399, L"l/kg"},
                          {QU_L, 1.30399, L"l/kg"}};
    Opts().SetInt(O_DEC_WATER_GRAIN, 4);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.unit);
        Opts().SetInt(O_UNIT_MASH_VOLUME, c.unit);
        wxString label;
        int precision = 0;
        EXPECT_NEAR(QVTools::ScaleWaterGrain(1.25, label, precision), c.ratio, 1e-5);
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(precision, 4);
    }
}

// A step's ratio through the linked converter: 3 gal (384 fl oz) on 10 lb (160 oz) is 2.4 fl oz
// per oz, 1.2 qt/lb or 2.50366 l/kg; the field's label and decimals follow.
TEST_F(ToolsTest, MashStepRatioGoesThroughTheConverter)
{
    QVTableFrame::GetLinks().scaleWaterGrain.Set(&QVTools::ScaleWaterGrain);
    QVMash::InitMashSchema(db);
    QData step(&db, db.New(RT_MASH_STEP));
    step.SetDouble(F_MS_GRAIN_WEIGHT, 160);
    step.SetDouble(F_MS_INFUSION, 384);
    wxString text, label;
    step.GetField(F_MS_WATER_GRAIN, text, 0);
    EXPECT_EQ(text, wxT("1.200"));
    step.GetFieldUnitLabel(F_MS_WATER_GRAIN, label);
    EXPECT_EQ(label, wxT("qt/lb"));
    Opts().SetInt(O_UNIT_MASH_VOLUME, QU_L);
    step.GetField(F_MS_WATER_GRAIN, text, 0);
    EXPECT_EQ(text, wxT("2.504"));
    step.GetFieldUnitLabel(F_MS_WATER_GRAIN, label);
    EXPECT_EQ(label, wxT("l/kg"));
    step.Free();
    QVTableFrame::GetLinks() = QVTableFrame::Links();
}
