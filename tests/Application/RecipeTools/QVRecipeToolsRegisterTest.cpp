// The recipe's last check before its editor: once the recipe tools registered, every computed
// field of the installation's default recipe reads a value.
#include "QData.h"
#include "QDb.h"
#include "QField.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Recipe/QVRecipe.h"
#include "RecipeTools/QVRecipeTools.h"
#include "Recipe/QVRecipeTemplates.h"
#include "RecipeTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The recipe tools as their registration leaves them, put back afterwards; the shipped resources
// and options.
class QVRecipeToolsRegisterTest : public QVRecipeTest
{
protected:
    QVRecipeToolsRegisterTest() : m_saved(QVRecipeTemplates::Hooks()) { QVRecipeTools::Register(); }
    ~QVRecipeToolsRegisterTest() override { QVRecipeTemplates::Hooks() = m_saved; }
    QVRecipeHooks m_saved;
};

// Every computed field of the default recipe (a 5 gallon all-grain pale ale) reads without the
// empty stand-in, and every number is finite.
TEST_F(QVRecipeToolsRegisterTest, EveryComputedFieldOfTheDefaultRecipeReads)
{
    QDb def;
    QData pale = LoadDefaultRecipe(def, data);
    ASSERT_TRUE(pale.IsValid());
    EXPECT_EQ(QVRecipe::ComputedFieldsWithoutFunction(), std::vector<int>());
    QSchema* type = def.GetSchema(RT_RECIPE);
    int numbers = 0;
    for (int i = QSchema::FIRST_FIELD_INDEX; i < type->GetNFields(); ++i)
    {
        const QField* f = type->GetFieldNum(i);
        if (!f->IsFunc() || f->IsAlias() || f->IsSubField() || f->m_type != QFIELD_DOUBLE)
            continue;
        SCOPED_TRACE(f->m_id);
        EXPECT_TRUE(std::isfinite(pale.GetDouble(f->m_id)));
        ++numbers;
    }
    EXPECT_GT(numbers, 100);
    // A few figures of that recipe: it has grain, bitterness and colour.
    EXPECT_GT(pale.GetDouble(F_R_EST_OG), 1.03);
    EXPECT_GT(pale.GetDouble(F_R_IBU), 10);
    EXPECT_GT(pale.GetDouble(F_R_EST_COLOR), 2);
    def.GetSql()->Close();
}
}  // namespace
