// Once the whole program's modules are registered, every function a recipe template binds has
// been handed over: a button, list or page of the editor or of a recipe dialog never calls into
// nothing.
#include "Editor/QVRecipeBindings.h"
#include "EditorGuiWorld.h"
#include "QVResIds.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// One stopwatch on the Timers tab serves the mash, boil and whirlpool steps; the boil's own
// buttons are never laid out, so their functions stay without a body.
const std::set<int> UnusedControls = {M_R_BOIL_TIMER_START, M_R_BOIL_TIMER_PAUSE,
                                      M_R_BOIL_TIMER_RESET, M_R_BOIL_TIMER_SET};

TEST(QVEditorBindingsTest, EveryBindingOfTheRecipeTemplatesIsFilledInTheProgram)
{
    EditorGuiWorld world;
    world.Document();  // the document's making runs every module's installers
    size_t count = 0;
    const QVRecipeBinding* bindings = QVRecipeBindings::Table(count);
    ASSERT_GT(count, 0u);
    size_t checked = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const QVRecipeBinding& b = bindings[i];
        if (UnusedControls.count(b.controlId))
            continue;
        SCOPED_TRACE(testing::Message() << "template " << b.templateId << ", control "
                                        << b.controlId << ", function " << int(b.fn));
        EXPECT_TRUE(QVRecipeBindings::IsFilled(b));
        ++checked;
    }
    EXPECT_EQ(checked + UnusedControls.size(), count);
}
}  // namespace
