// Tests of the scaling and conversion commands on real dialogs under Xvfb: what OK and Cancel
// change, the question when only the sizes changed, the controls each recipe type is shown, the
// remembered rebalance choice and base fermentables, the undo records and redisplays handed to
// the editor, the base fermentable's chooser and form, and pictures of both dialogs.
#include "Formulas/QuillVane4.h"
#include "QOpts.h"
#include "QResource.h"
#include "RecipeToolDialogWorld.h"
#include "VListColumns.h"
#include "VListCtrl.h"
#include "VMessageBox.h"
#include "RecipeTools/QVRecipeTools.h"

#include <wx/choice.h>

namespace
{
constexpr int ANSWER_YES = 2, ANSWER_NO = 8;

class RecipeScaleDialogsTest : public RecipeToolDialogTest
{
protected:
    RecipeScaleDialogsTest()
    {
        Equipment().SetString(F_E_NAME, wxT("Five gallon kettle"));
        Equipment().SetDouble(F_E_EFFICIENCY, 75);
        // The Grain table's chooser lists names and colours, as the document registers it.
        static VListColumns grains;
        if (grains.GetSize() == 0)
        {
            grains.Add(F_G_NAME, 25, 0, nullptr);
            grains.Add(F_G_COLOR, 10, 0, nullptr);
        }
        VGetColDb()->AddListColumns(RT_GRAIN, &grains);
    }
    ~RecipeScaleDialogsTest() override { VGetColDb()->AddListColumns(RT_GRAIN, nullptr); }
    QData Equipment() { return QData(&db, recipe.GetObject(F_R_EQUIPMENT)); }
    // 80 % pale malt and 20 % crystal by weight, one bittering hop.
    void AllGrainRecipe()
    {
        AddFermentable(wxT("Pale malt"), 128, 2, 80);
        AddFermentable(wxT("Crystal 60"), 32, 60, 74);
        AddHop(wxT("Magnum"), HOP_USE_BOIL, 1, 12, HOP_FORM_PELLET);
    }
    // The database's Grain table with one fermentable; the table owns it.
    void Stock(const wxString& name, int type, double srm, double yield)
    {
        if (!db.GetTopTable(RT_GRAIN))
            db.AddTopTable(db.NewTable(RT_GRAIN, RT_GRAIN, L"Grain", true, 8), RT_GRAIN);
        QData grain(&db, db.New(RT_GRAIN));
        grain.SetString(F_G_NAME, name);
        grain.SetInt(F_G_TYPE, type);
        grain.SetDouble(F_G_COLOR, srm);
        grain.SetDouble(F_G_YIELD, yield);
        QData(&db, db.GetTopTable(RT_GRAIN)).TAdd(grain.GetId());
    }
    std::vector<QData> Fermentables()
    {
        std::vector<QData> items, grains;
        QVRecipe::ListedIngredients(recipe, items);
        for (QData& item : items)
            if (item.GetType() == RT_GRAIN)
                grains.push_back(item);
        return grains;
    }
    QData Named(const wxString& name)
    {
        for (QData& grain : Fermentables())
            if (grain.GetString(F_G_NAME) == name)
                return grain;
        return QData();
    }
    void ExpectAmounts(const std::vector<double>& grains, double hop)
    {
        const std::vector<double> amounts = Amounts(RT_GRAIN, F_G_AMOUNT);
        ASSERT_EQ(amounts.size(), grains.size());
        for (size_t i = 0; i < grains.size(); ++i)
            EXPECT_NEAR(amounts[i], grains[i], 1e-9) << i;
        EXPECT_NEAR(Amounts(RT_HOPS, F_H_AMOUNT).at(0), hop, 1e-9);
    }
    static QOpts& Opts() { return *QGetOpt(); }
};

bool Shows(wxDialog* dialog, int id)
{
    return dialog->FindWindow(id) != nullptr;
}

// The caption of a field shown as a button.
wxString Caption(wxDialog* dialog, int id)
{
    wxWindow* button = dialog->FindWindow(id);
    return button ? button->GetLabel() : wxString();
}

TEST_F(RecipeScaleDialogsTest, UnchangedEquipmentScalesNothing)
{
    AllGrainRecipe();
    // Cancel drops even a changed batch size.
    Run(&QVRecipeTools::DoScaleRecipe, M_SCALE_RECIPE, VID_CANCEL,
        [](QData& r) { r.SetDouble(F_R_BATCH_SIZE, 1280); });
    ExpectAmounts({128, 32}, 1);
    EXPECT_EQ(Equipment().GetDouble(F_E_BATCH_SIZE), 640);
    EXPECT_EQ(g_editor.redisplays, 0);
    // The sizes before scaling are shown read-only; OK without a change records nothing.
    Run(
        &QVRecipeTools::DoScaleRecipe, M_SCALE_RECIPE, VID_OK,
        [](QData& r)
        {
            EXPECT_EQ(r.GetDouble(F_R_NEW_BATCH_SIZE), 640);
            EXPECT_EQ(r.GetDouble(F_R_NEW_BOIL_SIZE), 768);
            EXPECT_EQ(r.GetDouble(F_R_NEW_EFFICIENCY), 75);
        },
        L"recipe-scale");
    ExpectAmounts({128, 32}, 1);
    EXPECT_TRUE(g_editor.recipeUndos.empty());
    EXPECT_EQ(g_editor.redisplays, 1);
}

TEST_F(RecipeScaleDialogsTest, SizesAloneAskBeforeScaling)
{
    AllGrainRecipe();
    const auto doubleSizes = [](QData& r)
    {
        r.SetDouble(F_R_BATCH_SIZE, 1280);
        r.SetDouble(F_R_BOIL_SIZE, 1536);
        r.SetInt(F_R_REBALANCE, 0);
    };
    {
        // No: the recipe keeps its equipment and amounts.
        QVMessageRecorder messages;
        messages.Script(ANSWER_NO);
        Run(&QVRecipeTools::DoScaleRecipe, M_SCALE_RECIPE, VID_OK, doubleSizes);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].title, wxT("QuillVane"));
        EXPECT_EQ(messages.Messages()[0].style, long(wxYES | wxNO));
        EXPECT_TRUE(messages.Messages()[0].text.Contains(
            VEscapeHtml(QGetRes()->GetString(S_SCALE_SIZES_ONLY))));
    }
    EXPECT_EQ(Equipment().GetDouble(F_E_BATCH_SIZE), 640);
    EXPECT_EQ(Equipment().GetDouble(F_E_BOIL_SIZE), 768);
    ExpectAmounts({128, 32}, 1);
    EXPECT_TRUE(g_editor.recipeUndos.empty());
    EXPECT_EQ(g_editor.redisplays, 1);
    {
        // Yes: batch ratio 2 for every amount, the efficiency is unchanged.
        QVMessageRecorder messages;
        messages.Script(ANSWER_YES);
        Run(&QVRecipeTools::DoScaleRecipe, M_SCALE_RECIPE, VID_OK, doubleSizes);
        EXPECT_EQ(messages.Messages().size(), 1u);
    }
    EXPECT_EQ(Equipment().GetDouble(F_E_BATCH_SIZE), 1280);
    ExpectAmounts({256, 64}, 2);
    ASSERT_EQ(g_editor.recipeUndos.size(), 1u);
    EXPECT_EQ(g_editor.recipeUndos[0].first, M_SCALE_RECIPE);
    EXPECT_EQ(g_editor.recipeUndos[0].second, 128);  // the whole recipe as it was
    EXPECT_EQ(Opts().GetInt(O_SCALE_REBALANCE), 0);  // the brewer's choice is kept
}

TEST_F(RecipeScaleDialogsTest, EfficiencyChangeScalesMashedGrainByBothRatios)
{
    // Batch x 2 and efficiency 75 -> 60: grain x 2 x 75 / 60 = 2.5, the hop x 2; the
    // efficiency changed too, so nothing is asked.
    AllGrainRecipe();
    QVMessageRecorder messages;
    Run(&QVRecipeTools::DoScaleRecipe, M_SCALE_RECIPE, VID_OK,
        [](QData& r)
        {
            r.SetDouble(F_R_BATCH_SIZE, 1280);
            r.SetDouble(F_R_BOIL_SIZE, 1408);
            r.SetDouble(F_R_EFFICIENCY, 60);
            r.SetInt(F_R_REBALANCE, 0);
        });
    EXPECT_TRUE(messages.Messages().empty());
    ExpectAmounts({320, 80}, 2);
    EXPECT_EQ(Equipment().GetDouble(F_E_EFFICIENCY), 60);
    ASSERT_EQ(g_editor.recipeUndos.size(), 1u);
}

// Typing a 10 gal batch into the dialog of a 5 gal recipe. An equipment that works its boil size
// out of the batch size (the default: no losses, 4 % cooling, 64 fl oz boiled off in the hour)
// boils 1280 / 0.96 + 64 = 1397.33 fl oz. One that does not shows the boil size beside the batch
// size for the brewer to set; left at 768 fl oz, the boil gives 768 - 64 = 704 fl oz for a
// 1280 fl oz batch and the brewer is told (it was scaled without a word, the boil stayed 768).
// Every amount doubles (no rebalance, the efficiency unchanged).
TEST_F(RecipeScaleDialogsTest, TheBoilSizeFollowsTheBatchOrIsTheBrewersToSet)
{
    struct Case
    {
        const char* name;
        bool calcBoil;
        double typedBoil;  // 0: not typed
        double boil;
        bool showsBoil, warns;
    } cases[] = {
        {"worked out", true, 0, 1280 / 0.96 + 64, false, false},
        {"fixed, left as it was", false, 0, 768, true, true},
        {"fixed, typed", false, 1408, 1408, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QData(&db, recipe.GetObject(F_R_INGREDIENTS)).TEmpty(false);
        AllGrainRecipe();
        Equipment().SetInt(F_E_CALC_BOIL, c.calcBoil ? 1 : 0);
        Equipment().SetDouble(F_E_BATCH_SIZE, 640);
        Equipment().SetDouble(F_E_BOIL_SIZE, 768);
        recipe.GetDouble(F_RECALC);
        g_editor = EditorCalls();
        bool showsBoil = false;
        QVMessageRecorder messages;
        messages.Script(ANSWER_YES);  // only the sizes changed: scale
        Run(
            &QVRecipeTools::DoScaleRecipe, M_SCALE_RECIPE, VID_OK,
            [&](QData& r)
            {
                r.SetDouble(F_R_BATCH_SIZE, 1280);
                if (c.typedBoil > 0)
                    r.SetDouble(F_R_BOIL_SIZE, c.typedBoil);
                r.SetInt(F_R_REBALANCE, 0);
            },
            nullptr, [&](wxDialog* dialog) { showsBoil = Shows(dialog, F_R_BOIL_SIZE); });
        EXPECT_EQ(showsBoil, c.showsBoil);
        EXPECT_NEAR(Equipment().GetDouble(F_E_BATCH_SIZE), 1280, 1e-9);
        EXPECT_NEAR(Equipment().GetDouble(F_E_BOIL_SIZE), c.boil, 1e-6);
        ExpectAmounts({256, 64}, 2);
        ASSERT_EQ(g_editor.recipeUndos.size(), 1u);
        ASSERT_EQ(messages.Messages().size(), c.warns ? 2u : 1u);
        if (c.warns)
        {
            const wxString note = messages.Messages()[1].text;
            EXPECT_TRUE(note.Contains(wxT("5.50 gal"))) << note;   // 704 fl oz
            EXPECT_TRUE(note.Contains(wxT("10.00 gal"))) << note;  // 1280 fl oz
        }
    }
}

TEST_F(RecipeScaleDialogsTest, AnotherProfileIsRebalancedToTheFormerFigures)
{
    AllGrainRecipe();
    const double og = recipe.GetDouble(F_R_EST_OG);
    const double colour = recipe.GetDouble(F_R_EST_COLOR);
    const double ibu = recipe.GetDouble(F_R_IBU);
    // The same sizes and efficiency on another profile: the equipment is replaced, the amounts
    // stay and the rebalance finds nothing to move.
    Run(&QVRecipeTools::DoScaleRecipe, M_SCALE_RECIPE, VID_OK,
        [](QData& r) { r.SetString(F_R_EQUIPMENT_NAME, wxT("Brew stand")); });
    EXPECT_EQ(Equipment().GetString(F_E_NAME), wxT("Brew stand"));
    EXPECT_EQ(g_editor.recipeUndos.size(), 1u);
    EXPECT_NEAR(Amounts(RT_GRAIN, F_G_AMOUNT)[0], 128, 0.01);
    // 10 gallons at 60 %: rebalanced within 0.001 OG, 0.05 SRM and 0.1 IBU.
    Run(&QVRecipeTools::DoScaleRecipe, M_SCALE_RECIPE, VID_OK,
        [](QData& r)
        {
            EXPECT_EQ(r.GetInt(F_R_REBALANCE), 1);
            r.SetString(F_R_EQUIPMENT_NAME, wxT("Ten gallon system"));
            r.SetDouble(F_R_BATCH_SIZE, 1280);
            r.SetDouble(F_R_BOIL_SIZE, 1408);
            r.SetDouble(F_R_EFFICIENCY, 60);
        });
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_OG), og, 0.001);
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_COLOR), colour, 0.05);
    EXPECT_NEAR(recipe.GetDouble(F_R_IBU), ibu, 0.1);
    EXPECT_EQ(g_editor.recipeUndos.size(), 2u);
    EXPECT_EQ(Opts().GetInt(O_SCALE_REBALANCE), 1);
}

TEST_F(RecipeScaleDialogsTest, EachTypeShowsItsControlsAndOnlyBeerRebalances)
{
    AddFermentable(wxT("Pale malt"), 128, 2, 80);
    AddHop(wxT("Magnum"), HOP_USE_BOIL, 1, 12, HOP_FORM_PELLET);
    struct Case
    {
        int type;
        bool efficiency, rebalance;
    } cases[] = {{0, false, true},  {1, true, true},   {2, true, true},  {3, false, false},
                 {4, false, false}, {5, false, false}, {6, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        recipe.SetInt(F_R_TYPE, c.type);
        Run(
            &QVRecipeTools::DoScaleRecipe, M_SCALE_RECIPE, VID_CANCEL,
            [&](QData& r) { EXPECT_EQ(r.GetInt(F_R_REBALANCE), c.rebalance ? 1 : 0); }, nullptr,
            [&](wxDialog* dialog)
            {
                EXPECT_EQ(Shows(dialog, F_R_EFFICIENCY), c.efficiency);
                EXPECT_EQ(Shows(dialog, F_R_NEW_EFFICIENCY), c.efficiency);
                EXPECT_EQ(Shows(dialog, F_R_REBALANCE), c.rebalance);
                EXPECT_TRUE(Shows(dialog, F_R_BATCH_SIZE));
                EXPECT_TRUE(Shows(dialog, F_R_NEW_BATCH_SIZE));
            });
    }
    // A mead doubled on another kettle: every amount exactly twice, no rebalance, and the
    // brewer's choice for beer is left as it was.
    recipe.SetInt(F_R_TYPE, 4);
    Run(&QVRecipeTools::DoScaleRecipe, M_SCALE_RECIPE, VID_OK,
        [](QData& r)
        {
            r.SetString(F_R_EQUIPMENT_NAME, wxT("Carboy"));
            r.SetDouble(F_R_BATCH_SIZE, 1280);
        });
    EXPECT_EQ(Amounts(RT_GRAIN, F_G_AMOUNT), std::vector<double>{256});
    EXPECT_EQ(Amounts(RT_HOPS, F_H_AMOUNT), std::vector<double>{2});
    EXPECT_EQ(Opts().GetInt(O_SCALE_REBALANCE), 1);
}

TEST_F(RecipeScaleDialogsTest, ConversionPresetsTheLastBaseAndGoesDown)
{
    AllGrainRecipe();
    Stock(wxT("Pilsner Liquid Extract"), QVGrain::EXTRACT, 2, 78);
    Stock(wxT("Pale Liquid Extract"), QVGrain::EXTRACT, 3, 78);
    Opts().SetString(O_CONVERT_BASE_EXTRACT, wxT("Pale Liquid Extract"));
    const double og = recipe.GetDouble(F_R_EST_OG);
    const double ibu = recipe.GetDouble(F_R_IBU);
    Run(
        &QVRecipeTools::DoConvertRecipe, M_CONVERT_RECIPE, VID_OK,
        [](QData& r)
        {
            EXPECT_EQ(r.GetInt(F_R_TYPE), 0);
            EXPECT_EQ(r.GetInt(F_R_TYPE_BEFORE), 2);
            EXPECT_EQ(r.GetDouble(F_R_NEW_EFFICIENCY), 75);
            EXPECT_EQ(r.GetString(F_R_BASE_GRAIN_NAME), wxT("Pale Liquid Extract"));
        },
        L"recipe-convert",
        [](wxDialog* dialog)
        {
            // The target list offers the three beer types only.
            auto* target = dynamic_cast<wxChoice*>(dialog->FindWindow(F_R_TYPE));
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(target->GetCount(), 3u);
            EXPECT_EQ(Caption(dialog, F_R_BASE_GRAIN_NAME), wxT("Pale Liquid Extract"));
        });
    EXPECT_EQ(recipe.GetInt(F_R_TYPE), 0);
    EXPECT_FALSE(Named(wxT("Pale malt")).IsValid());
    ASSERT_TRUE(Named(wxT("Pale Liquid Extract")).IsValid());
    EXPECT_EQ(Named(wxT("Crystal 60")).GetInt(F_G_USE), QVGrain::USE_STEEP);
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_OG), og, 0.001);
    EXPECT_NEAR(recipe.GetDouble(F_R_IBU), ibu, 0.1);
    ASSERT_EQ(g_editor.recipeUndos.size(), 1u);
    EXPECT_EQ(g_editor.recipeUndos[0].first, M_CONVERT_RECIPE);
    EXPECT_EQ(g_editor.recipeUndos[0].second, 128);
    EXPECT_EQ(g_editor.redisplays, 1);
    EXPECT_EQ(Opts().GetString(O_CONVERT_BASE_EXTRACT), wxT("Pale Liquid Extract"));
}

TEST_F(RecipeScaleDialogsTest, WheatMaltLeavesTheWheatExtractRemembered)
{
    AddFermentable(wxT("Wheat malt"), 96, 3, 80);
    AddFermentable(wxT("Pale malt"), 64, 2, 80);
    AddHop(wxT("Magnum"), HOP_USE_BOIL, 1, 12, HOP_FORM_PELLET);
    Stock(wxT("Pale Liquid Extract"), QVGrain::EXTRACT, 3, 78);
    Stock(wxT("Wheat Liquid Extract"), QVGrain::EXTRACT, 4, 78);
    Opts().SetString(O_CONVERT_BASE_EXTRACT, wxT("Pale Liquid Extract"));
    Run(&QVRecipeTools::DoConvertRecipe, M_CONVERT_RECIPE, VID_OK, nullptr);
    EXPECT_EQ(recipe.GetInt(F_R_TYPE), 0);
    EXPECT_TRUE(Named(wxT("Wheat Liquid Extract")).IsValid());
    EXPECT_EQ(Opts().GetString(O_CONVERT_BASE_EXTRACT), wxT("Wheat Liquid Extract"));
    EXPECT_EQ(Opts().GetString(O_CONVERT_BASE_GRAIN), wxT(""));
}

TEST_F(RecipeScaleDialogsTest, CancelOrNothingToConvert)
{
    AllGrainRecipe();
    Stock(wxT("Pale Liquid Extract"), QVGrain::EXTRACT, 3, 78);
    Run(&QVRecipeTools::DoConvertRecipe, M_CONVERT_RECIPE, VID_CANCEL, nullptr);
    EXPECT_EQ(recipe.GetInt(F_R_TYPE), 2);
    ExpectAmounts({128, 32}, 1);
    EXPECT_TRUE(g_editor.recipeUndos.empty());
    EXPECT_EQ(g_editor.redisplays, 0);
    EXPECT_EQ(Opts().GetString(O_CONVERT_BASE_EXTRACT), wxT(""));
    // Partial mash to partial mash, and a mead (no target preset): nothing changes, but each
    // is recorded as an undo step.
    struct Case
    {
        int type, target;
    } cases[] = {{1, 1}, {4, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        recipe.SetInt(F_R_TYPE, c.type);
        Run(&QVRecipeTools::DoConvertRecipe, M_CONVERT_RECIPE, VID_OK,
            [&](QData& r)
            {
                EXPECT_EQ(r.GetInt(F_R_TYPE), c.type == 1 ? 2 : 4);
                r.SetInt(F_R_TYPE, c.target);
            });
        EXPECT_EQ(recipe.GetInt(F_R_TYPE), c.type);
        ExpectAmounts({128, 32}, 1);
    }
    EXPECT_EQ(g_editor.recipeUndos.size(), 2u);
    EXPECT_EQ(g_editor.redisplays, 2);
}

TEST_F(RecipeScaleDialogsTest, ExtractToAllGrainMashesEverythingOnTheDefaultMash)
{
    recipe.SetInt(F_R_TYPE, 0);
    QData extract = AddFermentable(wxT("Light extract"), 96, 3, 78);
    extract.SetInt(F_G_TYPE, QVGrain::EXTRACT);
    QData dry = AddFermentable(wxT("Light dry extract"), 16, 3, 95);
    dry.SetInt(F_G_TYPE, QVGrain::DRY_EXTRACT);
    AddFermentable(wxT("Crystal 60"), 16, 60, 74).SetInt(F_G_USE, QVGrain::USE_STEEP);
    AddHop(wxT("Magnum"), HOP_USE_BOIL, 1, 12, HOP_FORM_PELLET);
    Stock(wxT("Pale Malt"), QVGrain::GRAIN, 3, 79);
    Stock(wxT("Caramel/Crystal - 40L"), QVGrain::GRAIN, 40, 74);
    db.AddTopTable(db.NewTable(RT_MASH, RT_MASH, L"Mash", true, 4), RT_MASH);
    QData mash(&db, db.New(RT_MASH));
    mash.SetString(F_MH_NAME, wxT("Single Infusion, Medium Body"));
    QData(&db, db.GetTopTable(RT_MASH)).TAdd(mash.GetId());
    Opts().SetString(O_CONVERT_BASE_GRAIN, wxT("Pale Malt"));
    Run(&QVRecipeTools::DoConvertRecipe, M_CONVERT_RECIPE, VID_OK,
        [](QData& r)
        {
            EXPECT_EQ(r.GetInt(F_R_TYPE), 2);
            EXPECT_EQ(r.GetString(F_R_BASE_GRAIN_NAME), wxT("Pale Malt"));
        });
    EXPECT_EQ(recipe.GetInt(F_R_TYPE), 2);
    for (QData& grain : Fermentables())
    {
        SCOPED_TRACE(grain.GetString(F_G_NAME).ToStdString());
        EXPECT_EQ(grain.GetInt(F_G_TYPE), QVGrain::GRAIN);
        EXPECT_EQ(grain.GetInt(F_G_USE), QVGrain::USE_MASH);
    }
    EXPECT_TRUE(Named(wxT("Pale Malt")).IsValid());
    EXPECT_EQ(QData(&db, recipe.GetObject(F_R_MASH)).GetString(F_MH_NAME),
              wxT("Single Infusion, Medium Body"));
    EXPECT_EQ(Opts().GetString(O_CONVERT_BASE_GRAIN), wxT("Pale Malt"));
    EXPECT_EQ(g_editor.recipeUndos.size(), 1u);
}

TEST_F(RecipeScaleDialogsTest, BaseFermentableIsChosenAndEdited)
{
    AllGrainRecipe();
    Stock(wxT("Pilsner Liquid Extract"), QVGrain::EXTRACT, 2, 78);
    // The button of the base opens the chooser of the Grain table; the choice shows at once.
    Run(&QVRecipeTools::DoConvertRecipe, M_CONVERT_RECIPE, VID_CANCEL, nullptr, nullptr,
        [](wxDialog* dialog)
        {
            wxTheApp->CallAfter(
                []
                {
                    ASSERT_TRUE(
                        PumpUntil([] { return VPanel::GetOpenChooserDialog() != nullptr; }));
                    VPanel* chooser = VPanel::GetOpenChooserDialog();
                    ASSERT_TRUE(PumpUntil([&] { return chooser->GetChooserList() != nullptr; }));
                    chooser->GetChooserList()->SelectItem(0, /*exclusive=*/true);
                    ClickButton(chooser, VID_OK);
                });
            ClickButton(dialog, F_R_BASE_GRAIN_NAME);
            EXPECT_EQ(Caption(dialog, F_R_BASE_GRAIN_NAME), wxT("Pilsner Liquid Extract"));
        });
    EXPECT_TRUE(g_editor.recipeUndos.empty());
    EXPECT_NE(recipe.GetString(F_R_BASE_GRAIN_NAME), wxT("Pilsner Liquid Extract"));
    // The base is edited in the fermentable's own form.
    Run(&QVRecipeTools::EditBaseGrain, M_R_EDIT_BASE_GRAIN, VID_OK,
        [](QData& base) { base.SetString(F_G_NAME, wxT("House extract")); });
    EXPECT_EQ(recipe.GetString(F_R_BASE_GRAIN_NAME), wxT("House extract"));
    Run(&QVRecipeTools::EditBaseGrain, M_R_EDIT_BASE_GRAIN, VID_CANCEL,
        [](QData& base) { base.SetString(F_G_NAME, wxT("Dropped")); });
    EXPECT_EQ(recipe.GetString(F_R_BASE_GRAIN_NAME), wxT("House extract"));
}
}  // namespace
