// The recipe's last checks before its editor: every function a recipe template binds outside the
// editor is handed over by the recipe tools' installers (the editor's own are listed as waiting),
// and every computed field of the installation's default recipe reads a value.
#include "QData.h"
#include "QDb.h"
#include "QField.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "RecipeBindingsCheck.h"
#include "Recipe/QVRecipe.h"
#include "RecipeTools/QVRecipeTools.h"
#include "Recipe/QVRecipeTemplates.h"
#include "RecipeTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{
using F = QVRecipeFn;

// The recipe editor's pages, lists, choosers, timers and logs: its own functions, handed over
// by the editor as it is built.
const std::set<F> EditorFunctions = {F::RecipeMainSizerFunc,
                                     F::RecipeSizerFunc,
                                     F::RefreshRecipeDialog,
                                     F::AddRecipeHops,
                                     F::AddRecipeGrain,
                                     F::AddRecipeMisc,
                                     F::AddRecipeYeast,
                                     F::AddRecipeWater,
                                     F::DeleteIngredient,
                                     F::CutIngredients,
                                     F::CopyIngredients,
                                     F::PasteIngredients,
                                     F::EditIngredient,
                                     F::IncRecipeAmt,
                                     F::IncRecipeTime,
                                     F::Substitute,
                                     F::Duplicate,
                                     F::UndoIng,
                                     F::SaveIngredient,
                                     F::UpdatePrices,
                                     F::OnSliderClick,
                                     F::ChooseColorIcon,
                                     F::ChooseStyle,
                                     F::ChooseEquipment,
                                     F::ChooseMash,
                                     F::EditMash,
                                     F::EditStyle,
                                     F::EditEquip,
                                     F::SaveEquipProfile,
                                     F::SaveCarbProfile,
                                     F::SaveMashProfile,
                                     F::SaveAgeProfile,
                                     F::EditCustFields,
                                     F::EditCarb,
                                     F::ChooseCarb,
                                     F::EditAge,
                                     F::ChooseAge,
                                     F::IngLabelEdit,
                                     F::RecipeKeyHandler,
                                     F::UpdateIngButtons,
                                     F::MashSizerFunc,
                                     F::RefreshMashDialog,
                                     F::AddMashStep,
                                     F::DeleteMashStep,
                                     F::EditMashStep,
                                     F::MashStepUpDown,
                                     F::RecipeYeastSizerFunc,
                                     F::RefreshYeastDialog,
                                     F::AddMeadNutrients,
                                     F::TimerSizerFunc,
                                     F::RefreshTimerDialog,
                                     F::StartMashTimer,
                                     F::PauseMashTimer,
                                     F::ResetMashTimer,
                                     F::SetMashTimer,
                                     F::StartBoilTimer,
                                     F::PauseBoilTimer,
                                     F::ResetBoilTimer,
                                     F::SetBoilTimer,
                                     F::RecipeSessionSizerFunc,
                                     F::RefreshSessionDialog,
                                     F::ResetSessionData,
                                     F::ResetSessionField,
                                     F::AddAgeData,
                                     F::DeleteAgeData,
                                     F::AskClearAgeData,
                                     F::SaveAgeData,
                                     F::ImportTiltData,
                                     F::ImportAgeData,
                                     F::EditAgeData,
                                     F::NotesSizerFunc,
                                     F::RefreshNotesDialog,
                                     F::WaterTabSizerFunc,
                                     F::ScaleChooseEquipment,
                                     F::TiltSizer,
                                     F::ImportTiltCSVSizer,
                                     F::BrewLogSizer,
                                     F::NewSessionSizer,
                                     F::AgeDataSizer,
                                     F::AgeDataRefresh,
                                     F::ChooseColorSizer,
                                     F::RefreshColorChoice,
                                     F::ChooseColorHandler};

// The refractometer pop-ups are the recipe tools', but the module list binds them beside the lookup
// of the brewing tool's record they read, which lives on a floor beside the recipe tools.
const std::set<F> ModuleListFunctions = {F::OGRefractPopup,     F::SGRunningRefractPopup,
                                         F::SGMashRefractPopup, F::SGBoilRefractPopup,
                                         F::FGRefractPopup,     F::ADRefractPopup};

// The services as the recipe's own installers leave them, put back afterwards; the shipped
// resources and options.
class QVRecipeBindingsTest : public QVRecipeTest
{
protected:
    QVRecipeBindingsTest() : m_saved(QVRecipeTemplates::Services())
    {
        QVRecipeTemplates::Services() = QVRecipeEditorServices();
        QVRecipeTools::InstallWaterFunctions();
        QVRecipeTools::InstallMashPHFunctions();
        QVRecipeTools::InstallAdjustFunctions();
        QVRecipeTools::InstallScaleFunctions();
    }
    ~QVRecipeBindingsTest() override
    {
        QVRecipeTemplates::Services() = m_saved;
        QVRecipe::ColorAdjRangeHook() = nullptr;
    }
    QVRecipeEditorServices m_saved;
};

TEST_F(QVRecipeBindingsTest, EveryBindingOutsideTheEditorIsFilled)
{
    size_t count = 0;
    const QVRecipeBinding* bindings = QVRecipeTemplates::Bindings(count);
    ASSERT_GT(count, 0u);
    const QVRecipeEditorServices& services = QVRecipeTemplates::Services();
    size_t checked = 0;
    std::set<F> waiting;
    for (size_t i = 0; i < count; ++i)
    {
        const QVRecipeBinding& b = bindings[i];
        if (EditorFunctions.count(b.fn) || ModuleListFunctions.count(b.fn))
        {
            waiting.insert(b.fn);
            continue;
        }
        SCOPED_TRACE(testing::Message() << "template " << b.templateId << ", control "
                                        << b.controlId << ", function " << int(b.fn));
        EXPECT_TRUE(BindingFilled(services.functions[size_t(b.fn)], b.role));
        ++checked;
    }
    // The tools' dialogs (gravity, bitterness, colour, scaling, conversion, grain and hop tables,
    // pH, water match and profile) are among what was checked; every listed function is bound
    // somewhere, so the lists hold no stale names.
    EXPECT_GE(checked, 25u);
    for (F fn : EditorFunctions)
        EXPECT_TRUE(waiting.count(fn)) << int(fn);
    for (F fn : ModuleListFunctions)
        EXPECT_TRUE(waiting.count(fn)) << int(fn);
}

// Every computed field of the default recipe (a 5 gallon all-grain pale ale) reads without the
// empty stand-in, and every number is finite.
TEST_F(QVRecipeBindingsTest, EveryComputedFieldOfTheDefaultRecipeReads)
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
