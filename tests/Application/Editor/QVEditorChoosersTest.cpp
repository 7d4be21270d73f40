// Tests of adding ingredients through the real choosers on an editor page under Xvfb: what each
// add command presets in the record that receives the choice, the chosen record added with its
// undo record, the chooser's add-to-recipe button (twice, with a typed amount, and with no recipe
// named), and the rules the grain and water-agent choosers filter by.
#include "EditorChoosersWorld.h"
#include "QVTestSupport.h"
#include "Tables/QVMisc.h"

#include <wx/datetime.h>
#include <wx/textctrl.h>

namespace
{
TEST_F(EditorChoosersTest, AChosenHopIsAddedWithAnUndoThatSelectsTheRowBefore)
{
    Add(RT_GRAIN, "Munich", 160);
    Select({0});
    EXPECT_TRUE(RunAdd(&QVEditorChoosers::AddRecipeHops, M_RECIPE_ADD_HOPS,
                       [](VPanel* chooser)
                       {
                           EXPECT_EQ(QVRecipe::CurrentRecipeWindow() != nullptr, true);
                           chooser->GetChooserList()->SelectItem(1, true);  // Saaz
                           Click(chooser, VID_OK);
                       }));
    EXPECT_EQ(QVRecipe::CurrentRecipe(), nullptr);  // the context ends with the chooser
    EXPECT_EQ(ListedNames(), (Names{"Munich", "Saaz"}));
    EXPECT_EQ(SelectedNames(), Names{"Saaz"});
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(NewestOperation(), M_R_DUPLICATE);
    EXPECT_EQ(Undos()->back()->m_savedRow, 0);
    EXPECT_TRUE(Undo());
    EXPECT_EQ(ListedNames(), Names{"Munich"});
    EXPECT_EQ(SelectedNames(), Names{"Munich"});
}

TEST_F(EditorChoosersTest, ACancelledChooserAddsNothing)
{
    EXPECT_TRUE(RunAdd(&QVEditorChoosers::AddRecipeYeast, M_RECIPE_ADD_YEAST,
                       [](VPanel* chooser) { Click(chooser, VID_CANCEL); }));
    EXPECT_EQ(ListedNames(), Names{});
    EXPECT_EQ(UndoCount(), 0u);
}

// What each kind's receiving record holds when its chooser opens: the hop and grain amounts of
// options 8618 and 8619 in their display units, a yeast made two calendar months ago, the
// recipe's total water, and the recipe's batch size for a misc ingredient.
TEST_F(EditorChoosersTest, EachKindPresetsItsReceivingRecord)
{
    QGetOpt()->SetDouble(O_NEW_HOP_AMOUNT, 2.5);
    QGetOpt()->SetDouble(O_NEW_GRAIN_AMOUNT, 7);
    QVFixedClock clock(wxDateTime(31, wxDateTime::May, 2026, 12, 0).GetTicks());
    QData(db, recipe.GetObject(F_R_EQUIPMENT)).SetDouble(F_E_BATCH_SIZE, 768);  // 6 gal
    const double totalWater = recipe.GetDouble(F_R_TOTAL_WATER);
    const double batch = recipe.GetDouble(F_R_BATCH_SIZE_SHOWN);
    EXPECT_DOUBLE_EQ(batch, 768);
    struct Case
    {
        VCommandFunc add;
        int command;
        std::function<void(QData&)> check;
    };
    const Case cases[] = {
        {&QVEditorChoosers::AddRecipeHops, M_RECIPE_ADD_HOPS,
         [](QData& r) { EXPECT_NEAR(r.GetDisplayDouble(F_H_AMOUNT), 2.5, 1e-4); }},
        {&QVEditorChoosers::AddRecipeGrain, M_RECIPE_ADD_GRAIN,
         [](QData& r) { EXPECT_NEAR(r.GetDisplayDouble(F_G_AMOUNT), 7, 1e-4); }},
        {&QVEditorChoosers::AddRecipeYeast, M_RECIPE_ADD_YEAST,
         [](QData& r)
         {
             wxDateTime made;
             r.GetDate(F_Y_PROD_DATE, made);
             EXPECT_EQ(made.FormatISODate(), wxT("2026-03-31"));
         }},
        {&QVEditorChoosers::AddRecipeWater, M_RECIPE_ADD_WATER,
         [=](QData& r) { EXPECT_DOUBLE_EQ(r.GetDouble(F_W_AMOUNT), totalWater); }},
        {&QVEditorChoosers::AddRecipeMisc, M_RECIPE_ADD_MISC,
         [=](QData& r) { EXPECT_DOUBLE_EQ(r.GetDouble(F_M_BATCH_VOLUME), batch); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        RunAdd(c.add, c.command,
               [&](VPanel* chooser)
               {
                   // The edit copy keeps what was typed for this addition over the row's.
                   c.check(chooser->GetEditData());
                   Click(chooser, VID_CANCEL);
               });
    }
    EXPECT_EQ(ListedNames(), Names{});
}

TEST_F(EditorChoosersTest, TheChoosersButtonAddsWhatItHoldsEachTime)
{
    EXPECT_TRUE(RunAdd(&QVEditorChoosers::AddRecipeHops, M_RECIPE_ADD_HOPS,
                       [](VPanel* chooser)
                       {
                           chooser->GetChooserList()->SelectItem(0, true);  // Cascade
                           Click(chooser, M_ADD_HOP_TO_RECIPE);
                           auto* amount =
                               dynamic_cast<wxTextCtrl*>(chooser->FindWindow(F_H_AMOUNT));
                           ASSERT_NE(amount, nullptr);
                           amount->ChangeValue(wxT("3 oz"));  // typed, not yet saved
                           Click(chooser, M_ADD_HOP_TO_RECIPE);
                           Click(chooser, VID_CANCEL);
                       }));
    ASSERT_EQ(ListedNames(), (Names{"Cascade", "Cascade"}));
    EXPECT_EQ(UndoCount(), 2u);
    EXPECT_DOUBLE_EQ(QData(db, QVRecipe::IngredientIds(recipe)[1]).GetDouble(F_H_AMOUNT), 3);
    EXPECT_TRUE(Undo());
    EXPECT_EQ(ListedNames(), Names{"Cascade"});
}

TEST_F(EditorChoosersTest, TheAddButtonOfAChooserWithoutARecipeDoesNothing)
{
    // A substitution opens its chooser without naming a recipe.
    QData hop(db, db->New(RT_HOPS));
    EXPECT_TRUE(QVEditorChoosers::QuickAddIngredient(M_ADD_HOP_TO_RECIPE, *page, hop));
    QVRecipe::SetCurrentRecipe(nullptr,
                               page);  // a dialog left from an earlier chooser, but no recipe
    EXPECT_TRUE(QVEditorChoosers::QuickAddIngredient(M_ADD_HOP_TO_RECIPE, *page, hop));
    EXPECT_EQ(ListedNames(), Names{});
    EXPECT_EQ(UndoCount(), 0u);
    hop.Free();
}

TEST_F(EditorChoosersTest, TheRecipeTypeOfTheChooserContext)
{
    recipe.SetInt(F_R_TYPE, 4);
    EXPECT_EQ(QVEditorChoosers::GetChooserRecipeType(), 2);  // none named
    QVRecipe::SetCurrentRecipe(&recipe, nullptr);
    EXPECT_EQ(QVEditorChoosers::GetChooserRecipeType(), 2);  // no editor page
    QVRecipe::SetCurrentRecipe(&recipe, page);
    EXPECT_EQ(QVEditorChoosers::GetChooserRecipeType(), 4);
}

TEST_F(EditorChoosersTest, OnlyTheEightBrewingSaltsPassTheAgentFilter)
{
    // A water agent's kind comes from its name (QVMisc): salts 1 to 8, acids 10 and 11.
    struct Case
    {
        int miscType;
        const char* name;
        bool passes;
    };
    const Case cases[] = {{QVMisc::WATER_AGENT, "Gypsum", true},
                          {QVMisc::WATER_AGENT, "Pickling Lime", true},
                          {QVMisc::WATER_AGENT, "Calcium Chloride", true},
                          {QVMisc::WATER_AGENT, "Lactic Acid", false},
                          {QVMisc::WATER_AGENT, "Phosphoric Acid", false},
                          {QVMisc::WATER_AGENT, "Irish Moss", false},
                          {QVMisc::FINING, "Gypsum", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QData misc(db, db->New(RT_MISC));
        misc.SetInt(F_M_TYPE, c.miscType);
        misc.SetString(F_M_NAME, c.name);
        EXPECT_EQ(QVEditorChoosers::MiscWaterAgentFilter(misc, nullptr), c.passes);
        misc.Free();
    }
    QData grain(db, db->New(RT_GRAIN));
    EXPECT_FALSE(QVEditorChoosers::MiscWaterAgentFilter(grain, nullptr));
    grain.Free();
}
}  // namespace
