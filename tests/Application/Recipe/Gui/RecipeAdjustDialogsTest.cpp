// Tests of the adjust commands on real dialogs under Xvfb: the gravity, bitterness and colour
// dialogs and the grain-percentage and hop-bitterness tables, what OK and Cancel change, the undo
// records and redisplays handed to the editor, the messages, and pictures of the dialogs.
#include "ControlTestSupport.h"
#include "Formulas/QuillVane4.h"
#include "PanelTestWorld.h"
#include "QData.h"
#include "QResource.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Recipe/QVRecipeTemplates.h"
#include "Recipe/QVRecipeUndo.h"
#include "RecipeTestWorld.h"
#include "Tables/QVGrain.h"
#include "VPanel.h"
#include "VMessageBox.h"
#include "VUnits.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
// What the editor was handed: whole-recipe undos (operation and the first fermentable's amount
// in the copy before), undo records pushed (operation and saved amounts), redisplays.
struct EditorCalls
{
    std::vector<std::pair<int, double>> recipeUndos;
    std::vector<std::pair<int, std::vector<double>>> pushed;
    int redisplays = 0;
    int swatchChoices = 0;
    // What RecordPush answers: true takes the undo record over, false leaves it with the tool that
    // made it.
    bool listTakes = true;
    // Owns the records taken over, so a test can look into them after the command has returned.
    std::vector<std::unique_ptr<QVRecipeUndo>> kept;
};
// The services are plain function pointers without user data, so the recorders can reach their
// results only through a global.
EditorCalls g_editor;

double FirstGrainAmount(QData& recipe)
{
    std::vector<QData> items;
    QVRecipe::ListedIngredients(recipe, items);
    for (QData& item : items)
        if (item.GetType() == RT_GRAIN)
            return item.GetDouble(F_G_AMOUNT);
    // No amount in these tests is negative, so -1 cannot be mistaken for one.
    return -1;
}

void RecordRecipeUndo(wxWindow&, QData& before, QData&, int opId)
{
    // The amount is read out during the call, so the record does not depend on how long the copy
    // from before lives.
    g_editor.recipeUndos.push_back({opId, FirstGrainAmount(before)});
}

// Copies the operation and the saved amounts before deciding on ownership, so `pushed` stays
// readable even when the tool frees the record afterwards.
bool RecordPush(QData&, wxWindow&, QVRecipeUndo* undo)
{
    g_editor.pushed.push_back({undo->m_operation, undo->m_savedValues});
    if (g_editor.listTakes)
        g_editor.kept.emplace_back(undo);
    return g_editor.listTakes;
}

void RecordRedisplay(wxWindow&, QData&)
{
    ++g_editor.redisplays;
}

// Stands in for the swatch picker of a mead and just counts, so no window opens.
bool RecordSwatchChoice(int, wxWindow&, QData&)
{
    ++g_editor.swatchChoices;
    return true;
}

// Looks at direct children alone and gives null when none is a panel, which Run turns into a
// failure.
VPanel* PanelOf(wxDialog* dialog)
{
    for (wxWindow* child : dialog->GetChildren())
        if (auto* panel = dynamic_cast<VPanel*>(child))
            return panel;
    return nullptr;
}

// A recipe in a database of its own, with the editor's services replaced by the recorders above.
// The tests fill the recipe, run a command through a real dialog, then compare the recipe and
// g_editor with what was expected.
class RecipeAdjustDialogsTest : public testing::Test
{
protected:
    RecipeAdjustDialogsTest()
    {
        QVRecipeEditorServices& s = QVRecipeTemplates::Services();
        // The recorders are assigned after this call, so nothing it sets can replace them.
        QVRecipe::InstallAdjustFunctions();
        s.addRecipeUndo = &RecordRecipeUndo;
        s.addToUndoList = &RecordPush;
        s.pushDataAllTabs = &RecordRedisplay;
        s.Set(QVRecipeFn::ChooseColorIcon, &RecordSwatchChoice);
        // Starts each test from zero, as the counts below are exact.
        g_editor = EditorCalls();
        // The types must be declared before the database can make a recipe.
        DeclareAllRecipeTypes(db);
        recipe.Attach(&db, db.New(RT_RECIPE));
        // Type 2 is all grain. The colour test changes it later to reach the mead's branch.
        recipe.SetInt(F_R_TYPE, 2);
        QData equipment(&db, recipe.GetObject(F_R_EQUIPMENT));
        equipment.SetInt(F_E_CALC_BOIL, 0);
        equipment.SetDouble(F_E_BATCH_SIZE, 640);
        equipment.SetDouble(F_E_BOIL_SIZE, 768);
        frame->Show();
    }
    ~RecipeAdjustDialogsTest() override
    {
        // The window goes before the recipe, since the commands worked on both.
        world.CloseFrame();
        recipe.Free();
        QVRecipeEditorServices& s = QVRecipeTemplates::Services();
        // The services outlive the test, so they are emptied and cannot record into g_editor for a
        // later one.
        s.addRecipeUndo = nullptr;
        s.addToUndoList = nullptr;
        s.pushDataAllTabs = nullptr;
        s.Set(QVRecipeFn::ChooseColorIcon, VCommandFunc(nullptr));
        QVRecipe::ColorAdjRangeHook() = nullptr;
        // Frees the undo records that the recorder kept.
        g_editor = EditorCalls();
    }

    QData AddFermentable(const wxString& name, double ounces, double srm, double yield)
    {
        QData grain = AddIngredient(recipe, RT_GRAIN, F_G_NAME, name);
        grain.SetInt(F_G_TYPE, QVGrain::GRAIN);
        grain.SetDouble(F_G_AMOUNT, ounces);
        grain.SetDouble(F_G_COLOR, srm);
        grain.SetDouble(F_G_YIELD, yield);
        return grain;
    }
    QData AddHop(const wxString& name, int use, double ounces, double alpha, int form)
    {
        QData hop = AddIngredient(recipe, RT_HOPS, F_H_NAME, name);
        hop.SetInt(F_H_USE, use);
        hop.SetInt(F_H_FORM, form);
        hop.SetDouble(F_H_AMOUNT, ounces);
        hop.SetDouble(F_H_ALPHA, alpha);
        // Fixed at 60 for dry hops too, so the tests differ in use, form, alpha acid and amount
        // alone.
        hop.SetDouble(F_H_TIME, 60);
        return hop;
    }
    // Reads one field of the items of one type, in the recipe's listed order. Items of zero amount
    // stay in, so positions match the order in which that type is listed.
    std::vector<double> Amounts(int type, int field)
    {
        std::vector<QData> items;
        QVRecipe::ListedIngredients(recipe, items);
        std::vector<double> amounts;
        for (QData& item : items)
            if (item.GetType() == type)
                amounts.push_back(item.GetDouble(field));
        return amounts;
    }

    // Runs `command` while the dialog it opens is answered: `edit` changes the dialog's record
    // (shown again before the answer), a screenshot named `picture` is taken when not null.
    void Run(bool (*command)(int, wxWindow&, QData&), int id, int answer,
             std::function<void(QData&)> edit, const wchar_t* picture = nullptr)
    {
        // Set by the callback just before it answers. If the command opens no dialog, or one
        // without a panel, it stays false and the check at the end fails.
        bool answered = false;
        // Queued before the command starts, because the command does not return until its dialog
        // closes. The dialog's own event loop runs the callback, while the captured locals are
        // still alive.
        wxTheApp->CallAfter(
            [&]
            {
                wxDialog* dialog = TopDialog();
                // A failed assertion here leaves the callback only, not Run or the test.
                ASSERT_NE(dialog, nullptr);
                VPanel* panel = PanelOf(dialog);
                ASSERT_NE(panel, nullptr);
                if (edit)
                {
                    // The edit works on the record the panel shows, which is how a test plays the
                    // user's typing.
                    edit(panel->GetEditData());
                    // With save false the data goes from the record to the controls, so the
                    // picture and the answer both go with the edited values.
                    panel->UpdateData(/*save=*/false);
                }
                if (picture)
                {
                    // Gives the window time to paint before it is captured.
                    PumpFor(200);
                    SaveScreenshot(GrabWindow(dialog), picture);
                }
                answered = true;
                ClickButton(dialog, answer);
            });
        {
            // Modal dialogs are let through for this one command, and the permission ends with the
            // block.
            QVAllowModal allow;
            // The command's result is not checked here; tests that care about it call the command
            // directly.
            command(id, *frame, recipe);
        }
        EXPECT_TRUE(answered);
    }

    // The order matters: the world makes the frame that the next member points to, and the recipe,
    // declared after the database, is destroyed before it.
    QVPanelWorld world{wxT("adjust"), wxSize(900, 700)};
    wxFrame* frame = world.frame;
    QDb db;
    QData recipe;
};
}  // namespace

TEST_F(RecipeAdjustDialogsTest, GravityDialogScalesOnOKOnly)
{
    // A target 1.2 times the estimate's points above water: the malt grows by that factor.
    AddFermentable(wxT("2-row"), 160, 2, 80);
    AddHop(wxT("Magnum"), HOP_USE_BOIL, 1, 12, HOP_FORM_PELLET);
    const double og = recipe.GetDouble(F_R_EST_OG);
    // Scales the part above 1, not the whole figure: an estimate of 1.050 would give 1 + 1.2 x
    // 0.050 = 1.060.
    const double target = 1 + 1.2 * (og - 1);
    Run(&QVRecipe::DoAdjustGravity, M_ADJUST_GRAVITY, VID_CANCEL,
        [&](QData& r) { r.SetDouble(F_R_TARGET_OG, target); });
    // The edit changed the dialog's record, yet after Cancel the recipe keeps its 160 oz, with no
    // undo and no redisplay.
    EXPECT_EQ(Amounts(RT_GRAIN, F_G_AMOUNT), std::vector<double>{160});
    EXPECT_TRUE(g_editor.recipeUndos.empty());
    EXPECT_EQ(g_editor.redisplays, 0);

    // The dialog opens at the estimate: OK without a change records nothing.
    Run(&QVRecipe::DoAdjustGravity, M_ADJUST_GRAVITY, VID_OK, nullptr, L"recipe-adjust-gravity");
    // OK still writes the target, here equal to the estimate, and redisplays, though there is
    // nothing to undo.
    EXPECT_NEAR(recipe.GetDouble(F_R_TARGET_OG), og, 1e-12);
    EXPECT_TRUE(g_editor.recipeUndos.empty());
    EXPECT_EQ(g_editor.redisplays, 1);

    Run(&QVRecipe::DoAdjustGravity, M_ADJUST_GRAVITY, VID_OK,
        [&](QData& r) { r.SetDouble(F_R_TARGET_OG, target); });
    // 160 x 1.2 = 192, as the gravity points follow the weight of the one malt.
    EXPECT_NEAR(Amounts(RT_GRAIN, F_G_AMOUNT)[0], 192, 1e-6);
    ASSERT_EQ(g_editor.recipeUndos.size(), 1u);
    EXPECT_EQ(g_editor.recipeUndos[0].first, M_ADJUST_GRAVITY);
    EXPECT_NEAR(g_editor.recipeUndos[0].second, 160, 1e-12);  // the copy from before
    // Two runs ended with OK and one with Cancel, which adds nothing.
    EXPECT_EQ(g_editor.redisplays, 2);
}

TEST_F(RecipeAdjustDialogsTest, BitternessDialogNeedsBitterness)
{
    AddFermentable(wxT("2-row"), 160, 2, 80);
    // Zero alpha acid leaves the recipe without bitterness, whatever the amount.
    QData hop = AddHop(wxT("Magnum"), HOP_USE_BOIL, 1, 0, HOP_FORM_PELLET);
    {
        // No alpha acid, no bitterness: the message comes before any dialog.
        QVMessageRecorder messages;
        // Called directly and not through Run, since no dialog opens for the callback to answer.
        EXPECT_FALSE(QVRecipe::DoAdjustBitterness(M_ADJUST_BITTERNESS, *frame, recipe));
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].title, wxT("Message"));
        EXPECT_TRUE(messages.Messages()[0].text.Contains(
            VEscapeHtml(QGetRes()->GetString(S_ADJ_IBU_NONE))));
    }
    std::vector<QData> items;
    QVRecipe::ListedIngredients(recipe, items);
    // Index 0 is the malt and 1 the hop. The handle reaches the recipe's own item, so the change
    // raises its bitterness.
    items[1].SetDouble(F_H_ALPHA, 12);
    const double ibu = recipe.GetDouble(F_R_IBU);
    ASSERT_GT(ibu, 0);
    Run(
        &QVRecipe::DoAdjustBitterness, M_ADJUST_BITTERNESS, VID_OK,
        [&](QData& r) { r.SetDouble(F_R_TARGET_IBU, 2 * ibu); }, L"recipe-adjust-bitterness");
    // Bitterness is proportional to the amount, so twice the target turns 1 oz into 2.
    EXPECT_NEAR(Amounts(RT_HOPS, F_H_AMOUNT)[0], 2, 1e-9);
    // An unchanged target is recorded too.
    Run(&QVRecipe::DoAdjustBitterness, M_ADJUST_BITTERNESS, VID_OK, nullptr);
    // One record from the doubling and one from the unchanged target, where the gravity dialog
    // would have recorded nothing.
    ASSERT_EQ(g_editor.recipeUndos.size(), 2u);
    EXPECT_EQ(g_editor.recipeUndos[1].first, M_ADJUST_BITTERNESS);
    {
        QVMessageRecorder messages;
        // A target of 0 is refused after OK with a message: the undo count stays 2 and the hop
        // stays at 2 oz.
        Run(&QVRecipe::DoAdjustBitterness, M_ADJUST_BITTERNESS, VID_OK,
            [&](QData& r) { r.SetDouble(F_R_TARGET_IBU, 0); });
        ASSERT_EQ(messages.Messages().size(), 1u);
    }
    EXPECT_EQ(g_editor.recipeUndos.size(), 2u);
    EXPECT_NEAR(Amounts(RT_HOPS, F_H_AMOUNT)[0], 2, 1e-9);
    // All three runs through the dialog redisplay, the refused one included; the direct call at
    // the start does not.
    EXPECT_EQ(g_editor.redisplays, 3);
}

TEST_F(RecipeAdjustDialogsTest, ColourDialogStaysWithinReach)
{
    AddFermentable(wxT("Pale ale malt"), 144, 3, 80);
    AddFermentable(wxT("Crystal 60"), 16, 60, 74);
    AddHop(wxT("Magnum"), HOP_USE_BOIL, 1, 12, HOP_FORM_PELLET);
    // Taken before the dialogs run, as the later target is set relative to it.
    const double colour = recipe.GetDouble(F_R_EST_COLOR);
    // A range kept from an earlier opening is worked out again when the dialog opens.
    recipe.SetString(F_R_COLOR_REACH, wxT("stale"));
    {
        QVMessageRecorder messages;
        Run(
            &QVRecipe::DoAdjustColor, M_ADJUST_COLOR, VID_OK,
            [&](QData& r)
            {
                // Checked while the dialog is open, which shows that the range was worked out on
                // opening and not on OK.
                EXPECT_NE(r.GetString(F_R_COLOR_REACH), wxT("stale"));
                EXPECT_TRUE(r.GetString(F_R_COLOR_REACH).Contains(wxT(" - ")));
                // Far above what these two malts can give, so OK must answer with the message.
                r.SetDouble(F_R_TARGET_COLOR, 500);
            },
            L"recipe-adjust-colour");
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].title, wxT("QuillVane"));
        EXPECT_TRUE(messages.Messages()[0].text.Contains(
            VEscapeHtml(QGetRes()->GetString(S_ADJ_COLOR_OUT_OF_REACH))));
    }
    // A target out of reach leaves both amounts alone and records no undo, while the range text
    // stays in the recipe.
    EXPECT_EQ(Amounts(RT_GRAIN, F_G_AMOUNT), (std::vector<double>{144, 16}));
    EXPECT_TRUE(g_editor.recipeUndos.empty());
    // The dialog showed the range the tool reaches and kept it.
    EXPECT_FALSE(recipe.GetString(F_R_COLOR_REACH).empty());

    Run(&QVRecipe::DoAdjustColor, M_ADJUST_COLOR, VID_OK,
        [&](QData& r) { r.SetDouble(F_R_TARGET_COLOR, colour + 3); });
    ASSERT_EQ(g_editor.recipeUndos.size(), 1u);
    EXPECT_EQ(g_editor.recipeUndos[0].first, M_ADJUST_COLOR);
    // A darker beer needs more of the dark malt, the second in the list.
    EXPECT_GT(Amounts(RT_GRAIN, F_G_AMOUNT)[1], 16);
    // The tolerance is just under 0.05, half a step of one decimal place.
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_COLOR), colour + 3, 0.049);

    // A mead picks a swatch instead: no dialog opens.
    recipe.SetInt(F_R_TYPE, 4);
    EXPECT_TRUE(QVRecipe::DoAdjustColor(M_ADJUST_COLOR, *frame, recipe));
    EXPECT_EQ(g_editor.swatchChoices, 1);
}

TEST_F(RecipeAdjustDialogsTest, GrainTableSharesOutTheWeight)
{
    {
        QVMessageRecorder messages;
        // With no fermentable there is no weight to share out: the command shows its message,
        // opens no table and still answers true.
        EXPECT_TRUE(QVRecipe::GrainPercentAdjust(M_GRAIN_PERCENT, *frame, recipe));
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_TRUE(messages.Messages()[0].text.Contains(
            VEscapeHtml(QGetRes()->GetString(S_GRAIN_ADJ_NO_WEIGHT))));
    }
    AddFermentable(wxT("Pale ale malt"), 128, 3, 80);
    AddFermentable(wxT("Munich"), 32, 9, 78);
    // Used for both runs below, so Cancel and OK are tried with the same edits. Cancel must leave
    // the amounts as they were for the first checks to hold again.
    const auto shares = [](QData& t)
    {
        EXPECT_EQ(t.GetInt(F_GA_ROWS), 2);
        EXPECT_EQ(t.GetString(3700), wxT("Pale ale malt"));
        // 128 of 160 oz is 80 percent.
        EXPECT_NEAR(t.GetDouble(3701), 80, 1e-9);
        t.SetDouble(3701, 60);
        // A row takes three fields, so the second share is at 3701 + 3 = 3704. The shares now add
        // up to 120, not 100, and are weighed against that sum.
        t.SetDouble(3704, 60);
    };
    Run(&QVRecipe::GrainPercentAdjust, M_GRAIN_PERCENT, VID_CANCEL, shares);
    EXPECT_EQ(Amounts(RT_GRAIN, F_G_AMOUNT), (std::vector<double>{128, 32}));
    EXPECT_TRUE(g_editor.pushed.empty());
    EXPECT_EQ(g_editor.redisplays, 0);
    Run(&QVRecipe::GrainPercentAdjust, M_GRAIN_PERCENT, VID_OK, shares, L"recipe-grain-table");
    // The total stays 160 oz: 160 x 60 / 120 = 80 for both malts.
    EXPECT_EQ(Amounts(RT_GRAIN, F_G_AMOUNT), (std::vector<double>{80, 80}));
    ASSERT_EQ(g_editor.pushed.size(), 1u);
    EXPECT_EQ(g_editor.pushed[0].first, M_GRAIN_PERCENT);
    // The undo holds the amounts from before the change, in row order.
    EXPECT_EQ(g_editor.pushed[0].second, (std::vector<double>{128, 32}));
    EXPECT_EQ(g_editor.redisplays, 1);
    // The undo record lists the fermentables themselves, not copies.
    std::vector<int> undone;
    // Reads the ids from the record that RecordPush kept, which it does only while listTakes is
    // true.
    g_editor.kept[0]->m_items->TGetItems(undone);
    std::vector<QData> items;
    QVRecipe::ListedIngredients(recipe, items);
    ASSERT_EQ(undone.size(), 2u);
    EXPECT_EQ(undone[0], items[0].GetId());
    EXPECT_EQ(undone[1], items[1].GetId());
}

TEST_F(RecipeAdjustDialogsTest, GrainTableListsTheFirstFortyAndFreesAnUndoNoListTakes)
{
    // 45 items of 10 oz make 450 oz, five more items than the table lists.
    for (int i = 0; i < 45; ++i)
        AddFermentable(wxString::Format(wxT("Grain %d"), i), 10, 3, 80);
    g_editor.listTakes = false;  // the record stays with the tool, which frees it
    Run(&QVRecipe::GrainPercentAdjust, M_GRAIN_PERCENT, VID_OK,
        [](QData& t)
        {
            // The edit runs inside the dialog, so this is the row count the user would see.
            EXPECT_EQ(t.GetInt(F_GA_ROWS), 40);
            EXPECT_NEAR(t.GetDouble(F_GA_TOTAL_WEIGHT), 450, 1e-9);
            t.SetDouble(3701, 0);  // the first one goes; its weight spreads over the others
        });
    const std::vector<double> amounts = Amounts(RT_GRAIN, F_G_AMOUNT);
    ASSERT_EQ(amounts.size(), 45u);
    // A share of 0 empties the item but leaves it in the recipe, so the list still has 45 entries.
    EXPECT_EQ(amounts[0], 0);
    // 450 oz over 39 rows of 100 / 45 % each: 450 x (100 / 45) / (39 x 100 / 45).
    for (int i = 1; i < 40; ++i)
        EXPECT_NEAR(amounts[size_t(i)], 450.0 / 39, 1e-9) << i;
    for (int i = 40; i < 45; ++i)
        EXPECT_EQ(amounts[size_t(i)], 10) << i;
    ASSERT_EQ(g_editor.pushed.size(), 1u);
    // One saved amount for each listed row; the five items beyond the table are not in the record.
    EXPECT_EQ(g_editor.pushed[0].second.size(), 40u);
}

TEST_F(RecipeAdjustDialogsTest, HopTableSetsAmountsByBitterness)
{
    AddFermentable(wxT("2-row"), 160, 2, 80);
    {
        QVMessageRecorder messages;
        // No hop has been added yet, so there is no bitterness to set: a message comes up, and the
        // answer is true.
        EXPECT_TRUE(QVRecipe::HopIBUAdjust(M_HOP_IBU, *frame, recipe));
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_TRUE(messages.Messages()[0].text.Contains(
            VEscapeHtml(QGetRes()->GetString(S_HOP_ADJ_NO_IBU))));
    }
    AddHop(wxT("Magnum"), HOP_USE_BOIL, 1, 12, HOP_FORM_PELLET);
    // Of the four hops, this one and the next give no bitterness, one by its use and the other by
    // its alpha acid. That leaves Magnum and the extract as rows.
    AddHop(wxT("Citra"), HOP_USE_DRY_HOP, 2, 12, HOP_FORM_PELLET);
    AddHop(wxT("Spent"), HOP_USE_BOIL, 1, 0, HOP_FORM_PELLET);
    AddHop(wxT("Isohop"), HOP_USE_BOIL, 0.1, 30, HOP_FORM_ISO_EXTRACT);
    Run(
        &QVRecipe::HopIBUAdjust, M_HOP_IBU, VID_OK,
        [](QData& t)
        {
            // The dry hop and the hop without alpha acid are not listed.
            ASSERT_EQ(t.GetInt(F_HA_ROWS), 2);
            // The amount is the third field of a row, at 3702 and 3705. Its unit goes by the hop's
            // form: ounces for pellets, millilitres for the extract.
            EXPECT_EQ(t.GetFieldDisplayUnits(3702), QU_OZ);
            EXPECT_EQ(t.GetFieldDisplayUnits(3705), QU_ML);
            // Doubles the first row's bitterness, so Magnum should go from 1 to 2 oz.
            t.SetDouble(3701, 2 * t.GetDouble(3701));
        },
        L"recipe-hop-table");
    const std::vector<double> amounts = Amounts(RT_HOPS, F_H_AMOUNT);
    const double expected[] = {2, 2, 1, 0.1};  // only the first listed row's IBU was doubled
    ASSERT_EQ(amounts.size(), 4u);
    // Covers the unlisted hops as well, which must come through untouched.
    for (size_t i = 0; i < amounts.size(); ++i)
        EXPECT_NEAR(amounts[i], expected[i], 1e-12) << i;
    ASSERT_EQ(g_editor.pushed.size(), 1u);
    EXPECT_EQ(g_editor.pushed[0].first, M_HOP_IBU);
    // The amounts before the change of the two listed hops, without the dry hop and the spent one.
    EXPECT_EQ(g_editor.pushed[0].second, (std::vector<double>{1, 0.1}));
}
