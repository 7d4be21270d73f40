// Tests of the adjust commands on real dialogs under Xvfb: the gravity, bitterness and colour
// dialogs and the grain-percentage and hop-bitterness tables, what OK and Cancel change, the undo
// records and redisplays handed to the editor, the messages, and pictures of the dialogs.
#include "Formulas/QuillVane4.h"
#include "QResource.h"
#include "RecipeToolDialogWorld.h"
#include "VMessageBox.h"
#include "VUnits.h"
#include "RecipeTools/QVRecipeTools.h"

namespace
{
class RecipeAdjustDialogsTest : public RecipeToolDialogTest
{
};

TEST_F(RecipeAdjustDialogsTest, GravityDialogScalesOnOKOnly)
{
    // A target 1.2 times the estimate's points above water: the malt grows by that factor.
    AddFermentable(wxT("2-row"), 160, 2, 80);
    AddHop(wxT("Magnum"), HOP_USE_BOIL, 1, 12, HOP_FORM_PELLET);
    const double og = recipe.GetDouble(F_R_EST_OG);
    const double target = 1 + 1.2 * (og - 1);
    Run(&QVRecipeTools::DoAdjustGravity, M_ADJUST_GRAVITY, VID_CANCEL,
        [&](QData& r) { r.SetDouble(F_R_TARGET_OG, target); });
    EXPECT_EQ(Amounts(RT_GRAIN, F_G_AMOUNT), std::vector<double>{160});
    EXPECT_TRUE(g_editor.recipeUndos.empty());
    EXPECT_EQ(g_editor.redisplays, 0);

    // The dialog opens at the estimate: OK without a change records nothing.
    Run(&QVRecipeTools::DoAdjustGravity, M_ADJUST_GRAVITY, VID_OK, nullptr,
        L"recipe-adjust-gravity");
    EXPECT_NEAR(recipe.GetDouble(F_R_TARGET_OG), og, 1e-12);
    EXPECT_TRUE(g_editor.recipeUndos.empty());
    EXPECT_EQ(g_editor.redisplays, 1);

    Run(&QVRecipeTools::DoAdjustGravity, M_ADJUST_GRAVITY, VID_OK,
        [&](QData& r) { r.SetDouble(F_R_TARGET_OG, target); });
    EXPECT_NEAR(Amounts(RT_GRAIN, F_G_AMOUNT)[0], 192, 1e-6);
    ASSERT_EQ(g_editor.recipeUndos.size(), 1u);
    EXPECT_EQ(g_editor.recipeUndos[0].first, M_ADJUST_GRAVITY);
    EXPECT_NEAR(g_editor.recipeUndos[0].second, 160, 1e-12);  // the copy from before
    EXPECT_EQ(g_editor.redisplays, 2);
}

TEST_F(RecipeAdjustDialogsTest, BitternessDialogNeedsBitterness)
{
    AddFermentable(wxT("2-row"), 160, 2, 80);
    QData hop = AddHop(wxT("Magnum"), HOP_USE_BOIL, 1, 0, HOP_FORM_PELLET);
    {
        // No alpha acid, no bitterness: the message comes before any dialog.
        QVMessageRecorder messages;
        EXPECT_FALSE(QVRecipeTools::DoAdjustBitterness(M_ADJUST_BITTERNESS, *frame, recipe));
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].title, wxT("Message"));
        EXPECT_TRUE(messages.Messages()[0].text.Contains(
            VEscapeHtml(QGetRes()->GetString(S_ADJ_IBU_NONE))));
    }
    std::vector<QData> items;
    QVRecipe::ListedIngredients(recipe, items);
    items[1].SetDouble(F_H_ALPHA, 12);
    const double ibu = recipe.GetDouble(F_R_IBU);
    ASSERT_GT(ibu, 0);
    Run(
        &QVRecipeTools::DoAdjustBitterness, M_ADJUST_BITTERNESS, VID_OK,
        [&](QData& r) { r.SetDouble(F_R_TARGET_IBU, 2 * ibu); }, L"recipe-adjust-bitterness");
    EXPECT_NEAR(Amounts(RT_HOPS, F_H_AMOUNT)[0], 2, 1e-9);
    // An unchanged target is recorded too.
    Run(&QVRecipeTools::DoAdjustBitterness, M_ADJUST_BITTERNESS, VID_OK, nullptr);
    ASSERT_EQ(g_editor.recipeUndos.size(), 2u);
    EXPECT_EQ(g_editor.recipeUndos[1].first, M_ADJUST_BITTERNESS);
    {
        QVMessageRecorder messages;
        Run(&QVRecipeTools::DoAdjustBitterness, M_ADJUST_BITTERNESS, VID_OK,
            [&](QData& r) { r.SetDouble(F_R_TARGET_IBU, 0); });
        ASSERT_EQ(messages.Messages().size(), 1u);
    }
    EXPECT_EQ(g_editor.recipeUndos.size(), 2u);
    EXPECT_NEAR(Amounts(RT_HOPS, F_H_AMOUNT)[0], 2, 1e-9);
    EXPECT_EQ(g_editor.redisplays, 3);
}

TEST_F(RecipeAdjustDialogsTest, ColourDialogStaysWithinReach)
{
    AddFermentable(wxT("Pale ale malt"), 144, 3, 80);
    AddFermentable(wxT("Crystal 60"), 16, 60, 74);
    AddHop(wxT("Magnum"), HOP_USE_BOIL, 1, 12, HOP_FORM_PELLET);
    const double colour = recipe.GetDouble(F_R_EST_COLOR);
    // A range kept from an earlier opening is worked out again when the dialog opens.
    recipe.SetString(F_R_COLOR_REACH, wxT("stale"));
    {
        QVMessageRecorder messages;
        Run(
            &QVRecipeTools::DoAdjustColor, M_ADJUST_COLOR, VID_OK,
            [&](QData& r)
            {
                EXPECT_NE(r.GetString(F_R_COLOR_REACH), wxT("stale"));
                EXPECT_TRUE(r.GetString(F_R_COLOR_REACH).Contains(wxT(" - ")));
                r.SetDouble(F_R_TARGET_COLOR, 500);
            },
            L"recipe-adjust-colour");
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].title, wxT("QuillVane"));
        EXPECT_TRUE(messages.Messages()[0].text.Contains(
            VEscapeHtml(QGetRes()->GetString(S_ADJ_COLOR_OUT_OF_REACH))));
    }
    EXPECT_EQ(Amounts(RT_GRAIN, F_G_AMOUNT), (std::vector<double>{144, 16}));
    EXPECT_TRUE(g_editor.recipeUndos.empty());
    // The dialog showed the range the tool reaches and kept it.
    EXPECT_FALSE(recipe.GetString(F_R_COLOR_REACH).empty());

    Run(&QVRecipeTools::DoAdjustColor, M_ADJUST_COLOR, VID_OK,
        [&](QData& r) { r.SetDouble(F_R_TARGET_COLOR, colour + 3); });
    ASSERT_EQ(g_editor.recipeUndos.size(), 1u);
    EXPECT_EQ(g_editor.recipeUndos[0].first, M_ADJUST_COLOR);
    EXPECT_GT(Amounts(RT_GRAIN, F_G_AMOUNT)[1], 16);
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_COLOR), colour + 3, 0.049);

    // A mead picks a swatch instead: no dialog opens.
    recipe.SetInt(F_R_TYPE, 4);
    EXPECT_TRUE(QVRecipeTools::DoAdjustColor(M_ADJUST_COLOR, *frame, recipe));
    EXPECT_EQ(g_editor.swatchChoices, 1);
}

TEST_F(RecipeAdjustDialogsTest, GrainTableSharesOutTheWeight)
{
    {
        QVMessageRecorder messages;
        EXPECT_TRUE(QVRecipeTools::GrainPercentAdjust(M_GRAIN_PERCENT, *frame, recipe));
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_TRUE(messages.Messages()[0].text.Contains(
            VEscapeHtml(QGetRes()->GetString(S_GRAIN_ADJ_NO_WEIGHT))));
    }
    AddFermentable(wxT("Pale ale malt"), 128, 3, 80);
    AddFermentable(wxT("Munich"), 32, 9, 78);
    const auto shares = [](QData& t)
    {
        EXPECT_EQ(t.GetInt(F_GA_ROWS), 2);
        EXPECT_EQ(t.GetString(3700), wxT("Pale ale malt"));
        EXPECT_NEAR(t.GetDouble(3701), 80, 1e-9);
        t.SetDouble(3701, 60);
        t.SetDouble(3704, 60);
    };
    Run(&QVRecipeTools::GrainPercentAdjust, M_GRAIN_PERCENT, VID_CANCEL, shares);
    EXPECT_EQ(Amounts(RT_GRAIN, F_G_AMOUNT), (std::vector<double>{128, 32}));
    EXPECT_TRUE(g_editor.pushed.empty());
    EXPECT_EQ(g_editor.redisplays, 0);
    Run(&QVRecipeTools::GrainPercentAdjust, M_GRAIN_PERCENT, VID_OK, shares, L"recipe-grain-table");
    EXPECT_EQ(Amounts(RT_GRAIN, F_G_AMOUNT), (std::vector<double>{80, 80}));
    ASSERT_EQ(g_editor.pushed.size(), 1u);
    EXPECT_EQ(g_editor.pushed[0].first, M_GRAIN_PERCENT);
    EXPECT_EQ(g_editor.pushed[0].second, (std::vector<double>{128, 32}));
    EXPECT_EQ(g_editor.redisplays, 1);
    // The undo record lists the fermentables themselves, not copies.
    std::vector<int> undone;
    g_editor.kept[0]->m_items->TGetItems(undone);
    std::vector<QData> items;
    QVRecipe::ListedIngredients(recipe, items);
    ASSERT_EQ(undone.size(), 2u);
    EXPECT_EQ(undone[0], items[0].GetId());
    EXPECT_EQ(undone[1], items[1].GetId());
}

TEST_F(RecipeAdjustDialogsTest, GrainTableListsTheFirstFortyAndFreesAnUndoNoListTakes)
{
    for (int i = 0; i < 45; ++i)
        AddFermentable(wxString::Format(wxT("Grain %d"), i), 10, 3, 80);
    g_editor.listTakes = false;  // the record stays with the tool, which frees it
    Run(&QVRecipeTools::GrainPercentAdjust, M_GRAIN_PERCENT, VID_OK,
        [](QData& t)
        {
            EXPECT_EQ(t.GetInt(F_GA_ROWS), 40);
            EXPECT_NEAR(t.GetDouble(F_GA_TOTAL_WEIGHT), 450, 1e-9);
            t.SetDouble(3701, 0);  // the first one goes; its weight spreads over the others
        });
    const std::vector<double> amounts = Amounts(RT_GRAIN, F_G_AMOUNT);
    ASSERT_EQ(amounts.size(), 45u);
    EXPECT_EQ(amounts[0], 0);
    // 450 oz over 39 rows of 100 / 45 % each: 450 x (100 / 45) / (39 x 100 / 45).
    for (int i = 1; i < 40; ++i)
        EXPECT_NEAR(amounts[size_t(i)], 450.0 / 39, 1e-9) << i;
    for (int i = 40; i < 45; ++i)
        EXPECT_EQ(amounts[size_t(i)], 10) << i;
    ASSERT_EQ(g_editor.pushed.size(), 1u);
    EXPECT_EQ(g_editor.pushed[0].second.size(), 40u);
}

TEST_F(RecipeAdjustDialogsTest, HopTableSetsAmountsByBitterness)
{
    AddFermentable(wxT("2-row"), 160, 2, 80);
    {
        QVMessageRecorder messages;
        EXPECT_TRUE(QVRecipeTools::HopIBUAdjust(M_HOP_IBU, *frame, recipe));
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_TRUE(messages.Messages()[0].text.Contains(
            VEscapeHtml(QGetRes()->GetString(S_HOP_ADJ_NO_IBU))));
    }
    AddHop(wxT("Magnum"), HOP_USE_BOIL, 1, 12, HOP_FORM_PELLET);
    AddHop(wxT("Citra"), HOP_USE_DRY_HOP, 2, 12, HOP_FORM_PELLET);
    AddHop(wxT("Spent"), HOP_USE_BOIL, 1, 0, HOP_FORM_PELLET);
    AddHop(wxT("Isohop"), HOP_USE_BOIL, 0.1, 30, HOP_FORM_ISO_EXTRACT);
    Run(
        &QVRecipeTools::HopIBUAdjust, M_HOP_IBU, VID_OK,
        [](QData& t)
        {
            // The dry hop and the hop without alpha acid are not listed.
            ASSERT_EQ(t.GetInt(F_HA_ROWS), 2);
            EXPECT_EQ(t.GetFieldDisplayUnits(3702), QU_OZ);
            EXPECT_EQ(t.GetFieldDisplayUnits(3705), QU_ML);
            t.SetDouble(3701, 2 * t.GetDouble(3701));
        },
        L"recipe-hop-table");
    const std::vector<double> amounts = Amounts(RT_HOPS, F_H_AMOUNT);
    const double expected[] = {2, 2, 1, 0.1};  // only the first listed row's IBU was doubled
    ASSERT_EQ(amounts.size(), 4u);
    for (size_t i = 0; i < amounts.size(); ++i)
        EXPECT_NEAR(amounts[i], expected[i], 1e-12) << i;
    ASSERT_EQ(g_editor.pushed.size(), 1u);
    EXPECT_EQ(g_editor.pushed[0].first, M_HOP_IBU);
    EXPECT_EQ(g_editor.pushed[0].second, (std::vector<double>{1, 0.1}));
}
}  // namespace
