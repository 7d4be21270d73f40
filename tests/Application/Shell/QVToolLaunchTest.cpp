// Tests of launching the brewing tools from the shell with the tools' own record types: the first
// launch stores the tool's record with its defaults off the undo stack, a tool already open is
// raised, Shift opens a second view on the same record, and every tool opens from its command.
#include "ShellTestWorld.h"

#include "ControlTestSupport.h"
#include "QData.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "Tools/QVTools.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VView.h"

#include <gtest/gtest.h>

namespace
{
class QVToolLaunchTest : public testing::Test
{
protected:
    ShellWorld world;  // puts the slots back when it goes
    // The real tools in place of the world's test type, before the document declares its types.
    bool registered = []
    {
        QVDocument::Schemas().tools.Set(&QVTools::InitAllSchemas);
        return true;
    }();
    QVDocument& doc = world.Document();
    QVFrame& frame = world.Frame();
};

TEST_F(QVToolLaunchTest, TheFirstLaunchStoresTheDefaultsOffTheUndoStack)
{
    QData table(doc.GetDb(), doc.GetDb()->GetTopTable(RT_TOOL_INFUSION));
    ASSERT_TRUE(table.IsValid());
    EXPECT_EQ(table.TGetSize(), 0);
    VView* view = doc.LaunchTool(RT_TOOL_INFUSION, false);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(table.TGetSize(), 1);
    QData record(doc.GetDb(), table.TGetItem(0));
    EXPECT_EQ(view->GetDataId(), record.GetId());
    EXPECT_DOUBLE_EQ(record.GetDouble(F_INF_WATER), 320);
    EXPECT_DOUBLE_EQ(record.GetDouble(F_INF_TARGET), 152);
    EXPECT_EQ(record.GetInt(F_INF_CALC), 0);
    EXPECT_EQ(doc.GetUndoCount(), 0u);
    ASSERT_NE(view->GetDialog(), nullptr);
    EXPECT_DOUBLE_EQ(view->GetDialog()->GetEditData().GetDouble(F_INF_WATER), 320);
}

TEST_F(QVToolLaunchTest, AnOpenToolIsRaisedAndShiftOpensASecondView)
{
    VView* first = doc.LaunchTool(RT_TOOL_MEAD, false);
    ASSERT_NE(first, nullptr);
    doc.LaunchTool(RT_TOOL_DILUTION, false);
    EXPECT_EQ(doc.LaunchTool(RT_TOOL_MEAD, false), first);
    EXPECT_EQ(doc.GetNViews(), 2u);
    VView* second = doc.LaunchTool(RT_TOOL_MEAD, true);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->IsSingleView());
    EXPECT_EQ(second->GetDataId(), first->GetDataId());  // both edit the one stored record
    QData table(doc.GetDb(), doc.GetDb()->GetTopTable(RT_TOOL_MEAD));
    EXPECT_EQ(table.TGetSize(), 1);
    EXPECT_EQ(doc.GetUndoCount(), 0u);
}

TEST_F(QVToolLaunchTest, EveryToolOpensFromItsCommand)
{
    const int tools[] = {RT_TOOL_TEMPERATURE,  RT_TOOL_GRAVITY,     RT_TOOL_PRESSURE,
                         RT_TOOL_WEIGHT,       RT_TOOL_VOLUME,      RT_TOOL_COLOR,
                         RT_TOOL_CARB_UNITS,   RT_TOOL_HOP_RATE,    RT_TOOL_HYDROMETER,
                         RT_TOOL_INFUSION,     RT_TOOL_CARBONATION, RT_TOOL_WEIGHT_VOLUME,
                         RT_TOOL_DILUTION,     RT_TOOL_BOIL_OFF,    RT_TOOL_SULFITE,
                         RT_TOOL_BACKSWEETEN,  RT_TOOL_MEAD,        RT_TOOL_GRAVITY_ADJUST,
                         RT_TOOL_WATER_NEEDED, RT_TOOL_HOP_AGE,     RT_TOOL_PARTI_GYLE};
    for (int tool : tools)
    {
        SCOPED_TRACE(tool);
        ShellSendCommand(frame, tool);
        VView* view = doc.FindView(tool, 0);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetDialog(), nullptr);
        EXPECT_NE(view->GetDialog()->GetSizer(), nullptr);
    }
    EXPECT_EQ(frame.GetNotebook()->GetPageCount(), sizeof(tools) / sizeof(tools[0]));
    EXPECT_EQ(doc.GetUndoCount(), 0u);
}
}  // namespace
