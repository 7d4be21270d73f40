// Tests of the recipe's binding table: the editor's registration fills every function a template
// names, the binding follows the functions as they are at each declaration of the recipe, and a
// range of controls shares one handler.
#include "Editor/QVRecipeBindings.h"
#include "QData.h"
#include "QDb.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "Recipe/QVRecipeTemplates.h"
#include "RecipeTestWorld.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// Functions handed over by a test: any command is taken; layouts are counted.
bool AnyCommand(int, wxWindow&, QData&)
{
    return true;
}
int g_layouts = 0;
VSizer* CountLayout(wxWindow*, QData*, int)
{
    ++g_layouts;
    return nullptr;
}

// One stopwatch on the Timers tab serves the mash, boil and whirlpool steps; the boil's own
// buttons are never laid out, so their functions stay without a body.
const std::set<QVRecipeFn> UnusedFunctions = {QVRecipeFn::StartBoilTimer,
                                              QVRecipeFn::PauseBoilTimer,
                                              QVRecipeFn::ResetBoilTimer, QVRecipeFn::SetBoilTimer};

// The functions start empty and the recipe binds through the table; both are put back after.
class QVRecipeBindingsTest : public testing::Test
{
protected:
    QVRecipeBindingsTest()
        : m_functions(QVRecipeBindings::Functions()), m_hooks(QVRecipeTemplates::Hooks())
    {
        QVRecipeBindings::Functions() = QVRecipeFunctions();
        QVRecipeTemplates::Hooks().bindFunctions.Set(&QVRecipeBindings::Bind);
    }
    ~QVRecipeBindingsTest() override
    {
        QVRecipeBindings::Functions() = m_functions;
        QVRecipeTemplates::Hooks() = m_hooks;
    }
    QDb db;
    QVRecipeFunctions m_functions;
    QVRecipeHooks m_hooks;
};

// Every row of the table has its function once the editor registered, the tools' dialogs as much
// as the editor's pages; only the boil's unused timer buttons stay empty.
TEST_F(QVRecipeBindingsTest, EveryBindingIsFilledByTheEditorsRegistration)
{
    size_t count = 0;
    const QVRecipeBinding* bindings = QVRecipeBindings::Table(count);
    ASSERT_GT(count, 0u);
    for (size_t i = 0; i < count; ++i)
        EXPECT_FALSE(QVRecipeBindings::IsFilled(bindings[i])) << i;
    QVRecipeBindings::Register();
    size_t checked = 0;
    std::set<QVRecipeFn> empty;
    for (size_t i = 0; i < count; ++i)
    {
        const QVRecipeBinding& b = bindings[i];
        if (UnusedFunctions.count(b.fn))
        {
            empty.insert(b.fn);
            EXPECT_FALSE(QVRecipeBindings::IsFilled(b));
            continue;
        }
        SCOPED_TRACE(testing::Message() << "template " << b.templateId << ", control "
                                        << b.controlId << ", function " << int(b.fn));
        EXPECT_TRUE(QVRecipeBindings::IsFilled(b));
        ++checked;
    }
    EXPECT_EQ(checked + 4, count);
    EXPECT_EQ(empty, UnusedFunctions);
}

// The chooser's 33 swatch buttons share one handler; the buttons around them are not its.
TEST_F(QVRecipeBindingsTest, AnswerTheColourChooserSwatchesOnly)
{
    QVRecipeBindings::Functions().Set(QVRecipeFn::ChooseColorHandler, &AnyCommand);
    QVRecipe::DeclareCompanionTypes(db);
    VDialogTemplate* chooser = db.GetSchema(RT_AGE_DATA)->GetDlgTemplate(M_R_CHOOSE_COLOR);
    ASSERT_NE(chooser, nullptr);
    int answered = 0;
    for (int id = 9700; id <= 9800; ++id)
        if (chooser->HasHandler(id))
        {
            EXPECT_GE(id, 9752);
            EXPECT_LE(id, 9784);
            ++answered;
        }
    EXPECT_EQ(answered, 33);
}

// What is bound follows the functions at each declaration: a function handed over later is bound
// by the next database, one taken back is unbound.
TEST_F(QVRecipeBindingsTest, BindOnlyTheFunctionsHandedOver)
{
    QVRecipeFunctions& functions = QVRecipeBindings::Functions();
    for (size_t i = 0; i < size_t(QVRecipeFn::COUNT); ++i)
    {
        functions.Set(QVRecipeFn(i), &AnyCommand);
        functions.Set(QVRecipeFn(i), &CountLayout);
    }
    DeclareAllRecipeTypes(db);
    size_t count = 0;
    const QVRecipeBinding* bindings = QVRecipeBindings::Table(count);
    std::set<int> withCommands;
    for (size_t i = 0; i < count; ++i)
        if (bindings[i].role == QVRecipeRole::COMMAND)
        {
            withCommands.insert(bindings[i].templateId);
            EXPECT_TRUE(
                QVRecipeTemplates::Find(bindings[i].templateId)->HasHandler(bindings[i].controlId))
                << bindings[i].templateId << " " << bindings[i].controlId;
        }
    // The main layout, the notes, the tools without buttons and the two Tilt imports have none.
    for (int id : {int(RT_RECIPE), int(S_R_FORM_NOTES), int(M_ADJUST_BITTERNESS),
                   int(M_R_IMPORT_TILT), int(S_R_FORM_TILT_CSV), int(M_R_PH_ADJUST)})
        EXPECT_EQ(withCommands.count(id), 0u) << id;
    EXPECT_EQ(withCommands.count(S_R_FORM_DESIGN), 1u);
    // Every function is handed over, yet the main layout answers none of the Design tab's
    // commands: bindings go to their own template only.
    for (size_t i = 0; i < count; ++i)
    {
        if (bindings[i].role == QVRecipeRole::COMMAND)
        {
            EXPECT_FALSE(QVRecipeTemplates::Find(RT_RECIPE)->HasHandler(bindings[i].controlId))
                << bindings[i].controlId;
        }
    }

    g_layouts = 0;
    QData recipe(&db, db.New(RT_RECIPE));
    QVRecipeTemplates::Find(M_R_IMPORT_TILT)->OnInitSizer(nullptr, &recipe, 0);
    EXPECT_EQ(g_layouts, 1);

    functions = QVRecipeFunctions();
    QDb second;
    DeclareAllRecipeTypes(second);
    EXPECT_FALSE(QVRecipeTemplates::Find(S_R_FORM_DESIGN)->HasHandler(M_RECIPE_ADD_HOPS));
    EXPECT_FALSE(QVRecipeTemplates::Find(M_R_CHOOSE_COLOR)->HasHandler(9752));
    recipe.Free();
}
}  // namespace
