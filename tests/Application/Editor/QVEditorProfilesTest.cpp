// Tests of substituting an ingredient through its real chooser, saving an ingredient of the
// recipe into its table through a stored step, and the mead nutrient command, with the undo each
// leaves and the questions and notes the brewer sees.
#include "Editor/QVEditorProfiles.h"
#include "EditorChoosersWorld.h"
#include "QUndoOp.h"
#include "QVTestSupport.h"
#include "VGraph.h"

#include <map>
#include <memory>

namespace
{
TEST_F(EditorChoosersTest, ASubstitutionTakesTheChosenItemAndItsUndoEveryValueBack)
{
    QData saaz(db, db->GetTopTable(RT_HOPS));
    QData(db, saaz.TGetItem(1)).SetDouble(F_H_ALPHA, 3.5);
    QData hop = Add(RT_HOPS, "Cascade", 1);
    hop.SetDouble(F_H_ALPHA, 5.5);
    hop.SetDouble(F_H_TIME, 60);
    QData before(db, hop.Clone());
    Select({0});
    wxTheApp->CallAfter(
        []
        {
            VPanel* chooser = VPanel::GetOpenChooserDialog();
            ASSERT_NE(chooser, nullptr);
            // No recipe is named while a substitution chooses: no add-to-recipe button.
            EXPECT_EQ(QVRecipe::CurrentRecipe(), nullptr);
            EXPECT_EQ(chooser->FindWindow(M_ADD_HOP_TO_RECIPE), nullptr);
            chooser->GetChooserList()->SelectItem(1, true);  // Saaz
            Click(chooser, VID_OK);
        });
    {
        QVAllowModal allow;
        EXPECT_TRUE(QVEditorProfiles::Substitute(M_R_SUBSTITUTE, *page, recipe));
    }
    EXPECT_EQ(ListedNames(), Names{"Saaz"});
    EXPECT_EQ(QVRecipe::IngredientIds(recipe)[0], hop.GetId());  // the same record, changed
    EXPECT_DOUBLE_EQ(hop.GetDouble(F_H_ALPHA), 3.5);
    EXPECT_EQ(NewestOperation(), M_R_EDIT_INGREDIENT);
    EXPECT_TRUE(Undo());
    EXPECT_TRUE(hop.IsEqual(before));
    EXPECT_EQ(SelectedNames(), Names{"Cascade"});
    before.Free();
}

TEST_F(EditorChoosersTest, ACancelledSubstitutionChangesNothing)
{
    QData hop = Add(RT_HOPS, "Cascade", 1);
    Select({0});
    wxTheApp->CallAfter([] { Click(VPanel::GetOpenChooserDialog(), VID_CANCEL); });
    {
        QVAllowModal allow;
        EXPECT_TRUE(QVEditorProfiles::Substitute(M_R_SUBSTITUTE, *page, recipe));
    }
    EXPECT_EQ(ListedNames(), Names{"Cascade"});
    EXPECT_EQ(UndoCount(), 0u);
}

class SaveIngredientTest : public EditorChoosersTest
{
protected:
    std::vector<wxString> TableNames(int type)
    {
        std::vector<int> ids;
        QData(db, db->GetTopTable(type)).TGetItems(ids);
        std::vector<wxString> names;
        for (int id : ids)
            names.push_back(QData(db, id).GetString(F_ING_NAME));
        return names;
    }

    QVDocumentSteps steps;
    std::vector<std::unique_ptr<QUndoOp>>& stored = steps.Steps();
};

TEST_F(SaveIngredientTest, ACopyOutOfStockAndOutOfTheRecipeJoinsTheTable)
{
    QData hop = Add(RT_HOPS, "Hallertau", 2);
    hop.SetDouble(F_INV_AMOUNT, 8);
    hop.SetInt(F_H_IN_RECIPE, 1);
    Select({0});
    QVMessageRecorder messages;
    EXPECT_TRUE(QVEditorProfiles::SaveIngredient(M_R_SAVE_INGREDIENT, *page, recipe));
    EXPECT_EQ(TableNames(RT_HOPS), (Names{"Cascade", "Saaz", "Hallertau"}));
    QData saved(db, QData(db, db->GetTopTable(RT_HOPS)).TGetItem(2));
    EXPECT_NE(saved.GetId(), hop.GetId());
    EXPECT_EQ(saved.GetDouble(F_INV_AMOUNT), 0.0);
    EXPECT_EQ(saved.GetInt(F_H_IN_RECIPE), 0);
    EXPECT_DOUBLE_EQ(saved.GetDouble(F_H_AMOUNT), 2);
    EXPECT_DOUBLE_EQ(hop.GetDouble(F_INV_AMOUNT), 8);  // the recipe's ingredient stays
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(messages.Messages()[0].text.Contains(wxT("Hallertau")));
    EXPECT_EQ(UndoCount(), 0u);  // the document's undo takes it back, not the editor's
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0]->Undo());
    EXPECT_EQ(TableNames(RT_HOPS), (Names{"Cascade", "Saaz"}));
}

TEST_F(SaveIngredientTest, ANameTheTableHoldsIsAskedAbout)
{
    Add(RT_HOPS, "Saaz", 1);
    Select({0});
    for (int answer : {wxNO, wxYES})
    {
        SCOPED_TRACE(answer);
        QVMessageRecorder messages(answer);
        EXPECT_TRUE(QVEditorProfiles::SaveIngredient(M_R_SAVE_INGREDIENT, *page, recipe));
        ASSERT_FALSE(messages.Messages().empty());
        EXPECT_EQ(messages.Messages()[0].style, long(wxYES_NO));
        EXPECT_TRUE(messages.Messages()[0].text.Contains(wxT("Saaz")));
    }
    // No kept the table as it was; Yes put a second "Saaz" beside the first.
    EXPECT_EQ(TableNames(RT_HOPS), (Names{"Cascade", "Saaz", "Saaz"}));
    EXPECT_EQ(stored.size(), 1u);
}

TEST_F(SaveIngredientTest, TheNameInTheBoxesIsTextNotMarkup)
{
    Add(RT_HOPS, wxT("Saaz"), 1).SetString(F_ING_NAME, wxT("<b>Saaz</b> & Co"));
    AddToTable(RT_HOPS, wxT("<b>Saaz</b> & Co"));
    Select({0});
    QVMessageRecorder messages(wxYES);
    EXPECT_TRUE(QVEditorProfiles::SaveIngredient(M_R_SAVE_INGREDIENT, *page, recipe));
    // The question and the note after it.
    ASSERT_EQ(messages.Messages().size(), 2u);
    for (const QVMessageRecorder::Message& m : messages.Messages())
    {
        EXPECT_TRUE(m.text.Contains(wxT("&lt;b&gt;Saaz&lt;/b&gt; &amp; Co"))) << m.text;
        EXPECT_FALSE(m.text.Contains(wxT("<b>")));
    }
}

// A mead of 12 lb of honey: each method adds its nutrient on days 1, 2, 3 and 7, as much each
// time as the recipe works out per addition. Fermaid K is in the misc table (price 0.25) and is
// copied from it; Fermaid O is not and is made new, with no price, which nobody gave. One undo
// takes all four away.
TEST_F(EditorChoosersTest, ANutrientScheduleIsFourAdditionsAndOneUndo)
{
    recipe.SetInt(F_R_TYPE, 4);
    Add(RT_GRAIN, "Honey", 192).SetDouble(F_G_YIELD, 75);
    AddToTable(RT_MISC, "Fermaid K").SetDouble(F_M_PRICE, 0.25);
    struct Case
    {
        int method;
        int perAdditionField;
        const char* name;
        double price;
    };
    const Case cases[] = {{0, F_R_FERMO, "Fermaid O", 0}, {1, F_R_FERMK, "Fermaid K", 0.25}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        recipe.SetInt(F_R_MEAD_METHOD, c.method);
        const double grams = recipe.GetDouble(c.perAdditionField);
        ASSERT_GT(grams, 0.1);
        QVMessageRecorder messages;
        EXPECT_TRUE(QVEditorProfiles::AddMeadNutrients(M_R_ADD_MEAD_NUTRIENTS, *page, recipe));
        EXPECT_EQ(ListedNames(), (Names{"Honey", c.name, c.name, c.name, c.name}));
        const std::vector<int> ids = QVRecipe::IngredientIds(recipe);
        const double days[] = {1, 2, 3, 7};
        for (size_t i = 0; i < 4; ++i)
        {
            QData added(db, ids[i + 1]);
            EXPECT_DOUBLE_EQ(added.GetDouble(F_M_AMOUNT), grams) << i;
            EXPECT_DOUBLE_EQ(added.GetDouble(F_M_TIME), days[i]) << i;
            EXPECT_EQ(added.GetInt(F_M_USE), 2) << i;          // primary
            EXPECT_EQ(added.GetInt(F_M_AMOUNT_UNIT), 1) << i;  // grams
            EXPECT_EQ(added.GetInt(F_M_TIME_UNIT), 2) << i;    // days
            EXPECT_DOUBLE_EQ(added.GetDouble(F_M_PRICE), c.price) << i;
        }
        EXPECT_EQ(messages.Messages().size(), 1u);
        ASSERT_EQ(UndoCount(), 1u);
        EXPECT_TRUE(Undo());
        EXPECT_EQ(ListedNames(), Names{"Honey"});
        EXPECT_EQ(UndoCount(), 0u);
        for (size_t i = 1; i < ids.size(); ++i)
            EXPECT_FALSE(db->IsValidKey(ids[i])) << i;  // the additions are freed with their undo
    }
}

TEST_F(EditorChoosersTest, NoNutrientForAZeroAmountButTheRecordAndTheNoteCome)
{
    recipe.SetInt(F_R_TYPE, 4);
    QData equipment(db, recipe.GetObject(F_R_EQUIPMENT));
    const double batch = equipment.GetDouble(F_E_BATCH_SIZE);
    // A mead of no volume needs no nutrient: 0 g per addition. One of no honey reads a gravity of
    // 1.000 as a hair below 0 degrees Plato, so a little under 0 g: no nutrient either.
    for (double volume : {0.0, batch})
    {
        SCOPED_TRACE(volume);
        equipment.SetDouble(F_E_BATCH_SIZE, volume);
        ASSERT_LE(recipe.GetDouble(F_R_FERMO), 0.0);
        QVMessageRecorder messages;
        EXPECT_TRUE(QVEditorProfiles::AddMeadNutrients(M_R_ADD_MEAD_NUTRIENTS, *page, recipe));
        EXPECT_EQ(ListedNames(), Names{});
        EXPECT_EQ(NewestOperation(), M_R_DUPLICATE);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, QGetRes()->GetString(S_MEAD_NUTRIENTS_ADDED));
        EXPECT_EQ(messages.Messages()[0].title, QGetRes()->GetString(S_PROGRAM_CAPTION));
    }
    EXPECT_EQ(UndoCount(), 2u);
}
}  // namespace

namespace
{
// The Mash tab's step list over the recipe's mash steps A, B, C, in table order.
class MashStepsTest : public EditorListTest
{
protected:
    MashStepsTest()
    {
        stepColumns.Add(F_MS_NAME, 25, 0, nullptr);
        QData mash(db, recipe.GetObject(F_R_MASH));
        steps = QData(db, mash.GetObject(F_MH_STEPS));
        steps.TEmpty(false);
        for (const char* name : {"A", "B", "C"})
        {
            QData step(db, db->New(RT_MASH_STEP));
            step.SetString(F_MS_NAME, name);
            steps.TAdd(step.GetId());
        }
        stepList = new VListCtrl(steps, stepColumns, page, F_R_MASH_STEPS);
        stepList->EnableSort(false);
    }
    Names StepNames()
    {
        Names names;
        for (int i = 0; i < steps.TGetSize(); ++i)
            names.push_back(QData(db, steps.TGetItem(i)).GetString(F_MS_NAME));
        return names;
    }
    wxString SelectedStep()
    {
        return QData(db, stepList->GetFirstSelectedKey()).GetString(F_MS_NAME);
    }

    VListColumns stepColumns;
    QData steps;
    VListCtrl* stepList = nullptr;
};

TEST_F(MashStepsTest, StepsMoveOnePlaceAndTheEndsStay)
{
    struct Case
    {
        int row, command;
        Names after;
        const char* selected;
    };
    const Case cases[] = {
        {1, M_MASH_STEP_UP, {"B", "A", "C"}, "B"},   {1, M_MASH_STEP_DOWN, {"A", "C", "B"}, "B"},
        {0, M_MASH_STEP_UP, {"A", "B", "C"}, "A"},   {2, M_MASH_STEP_DOWN, {"A", "B", "C"}, "C"},
        {0, M_MASH_STEP_DOWN, {"B", "A", "C"}, "A"}, {2, M_MASH_STEP_UP, {"A", "C", "B"}, "C"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.row << " " << c.command);
        // Back to A, B, C.
        std::vector<int> ids;
        steps.TGetItems(ids);
        std::sort(ids.begin(), ids.end());
        steps.TEmpty(true);
        for (int id : ids)
            steps.TAdd(id);
        stepList->UpdateList();
        stepList->SelectItem(c.row, true);
        EXPECT_TRUE(QVEditorProfiles::MashStepUpDown(c.command, *page, recipe));
        EXPECT_EQ(StepNames(), c.after);
        EXPECT_EQ(SelectedStep(), c.selected);
    }
    EXPECT_EQ(UndoCount(), 0u);  // no undo records for steps
}

TEST_F(MashStepsTest, ADeletedStepGoesAndTheRowAboveIsSelected)
{
    const int b = steps.TGetItem(1);
    stepList->SelectItem(1, true);
    EXPECT_TRUE(QVEditorProfiles::DeleteMashStep(M_MASH_DELETE_STEP, *page, recipe));
    EXPECT_EQ(StepNames(), (Names{"A", "C"}));
    EXPECT_FALSE(db->IsValidKey(b));
    EXPECT_EQ(SelectedStep(), wxT("A"));
    // Without the list the commands answer false.
    auto* bare = new VPanel(world.frame, wxID_ANY);
    EXPECT_FALSE(QVEditorProfiles::DeleteMashStep(M_MASH_DELETE_STEP, *bare, recipe));
    EXPECT_FALSE(QVEditorProfiles::MashStepUpDown(M_MASH_STEP_UP, *bare, recipe));
}
}  // namespace

namespace
{
// A style table of one mead style with a swatch, listed by name.
class StyleChoiceTest : public EditorChoosersTest
{
protected:
    StyleChoiceTest()
    {
        styleColumns.Add(F_S_NAME, 25, 0, nullptr);
        VGetColDb()->AddListColumns(RT_STYLE, &styleColumns);
        QData styles(db, db->NewTable(RT_STYLE, RT_STYLE, nullptr, true, 8));
        db->AddTopTable(styles.GetId(), RT_STYLE);
        QData mead(db, db->New(RT_STYLE));
        mead.SetString(F_S_NAME, "Sack mead");
        mead.SetInt(F_S_TYPE, 3);
        mead.SetInt(F_S_GLASS, 1500);
        styles.TAdd(mead.GetId());
    }
    ~StyleChoiceTest() override { VGetColDb()->AddListColumns(RT_STYLE, nullptr); }

    VListColumns styleColumns;
};

TEST_F(StyleChoiceTest, AMeadTakesTheSwatchOfAMeadStyleAndABeerKeepsItsGlass)
{
    // Recipe type and the swatch it ends with: a mead takes 1500, a beer stays at -1.
    for (const auto& [type, swatch] : {std::pair<int, int>{4, 1500}, std::pair<int, int>{2, -1}})
    {
        SCOPED_TRACE(type);
        recipe.SetInt(F_R_TYPE, type);
        recipe.SetInt(F_R_GLASS_SWATCH, -1);
        wxTheApp->CallAfter(
            []
            {
                VPanel* chooser = VPanel::GetOpenChooserDialog();
                ASSERT_NE(chooser, nullptr);
                chooser->GetChooserList()->SelectItem(0, true);
                Click(chooser, VID_OK);
            });
        {
            QVAllowModal allow;
            EXPECT_TRUE(QVEditorProfiles::ChooseStyle(F_R_STYLE_NAME, *page, recipe));
        }
        EXPECT_EQ(QData(db, recipe.GetObject(F_R_STYLE)).GetString(F_S_NAME), wxT("Sack mead"));
        EXPECT_EQ(recipe.GetInt(F_R_GLASS_SWATCH), swatch);
    }
    // The table keeps its one style: the recipe holds a copy.
    EXPECT_EQ(QData(db, db->GetTopTable(RT_STYLE)).TGetSize(), 1);
}
}  // namespace

namespace
{
bool EditAgeNamed(VPanel& page, QData& recipe, const wxString& name, int button)
{
    TypeAndClose(F_AG_NAME, name, button);
    QVAllowModal allow;
    return QVEditorProfiles::EditProfile(M_R_EDIT_AGE, page, recipe);
}

TEST_F(EditorListTest, TheRecipesOwnProfileIsEditedInPlace)
{
    QData age(db, recipe.GetObject(F_R_AGE_PROFILE));
    const wxString before = age.GetString(F_AG_NAME);
    EXPECT_TRUE(EditAgeNamed(*page, recipe, wxT("Cold and long"), VID_CANCEL));
    EXPECT_EQ(age.GetString(F_AG_NAME), before);
    EXPECT_TRUE(EditAgeNamed(*page, recipe, wxT("Cold and long"), VID_OK));
    EXPECT_EQ(age.GetString(F_AG_NAME), wxT("Cold and long"));
    EXPECT_EQ(recipe.GetObject(F_R_AGE_PROFILE), age.GetId());  // the same record, changed
    // A command that names no profile is not handled.
    EXPECT_FALSE(QVEditorProfiles::EditProfile(M_R_DUPLICATE, *page, recipe));
}

// The mash edited on a page with the Mash tab's graph: OK redraws the graph (a tick every 30
// minutes), Cancel leaves it.
TEST_F(EditorListTest, AnEditedMashRedrawsTheMashTabsGraph)
{
    auto* graph = new VGraph(page, QVRecipeEditor::MASH_GRAPH_ID);
    for (const auto& [button, tick] : {std::pair<int, double>{VID_CANCEL, -1}, {VID_OK, 30}})
    {
        SCOPED_TRACE(button);
        graph->SetTickInc(-1, -1);
        TypeAndClose(F_MH_NAME, wxT("Step mash"), button);
        {
            QVAllowModal allow;
            EXPECT_TRUE(QVEditorProfiles::EditProfile(M_R_EDIT_MASH, *page, recipe));
        }
        EXPECT_EQ(graph->GetXTick(), tick);
    }
}
}  // namespace

namespace
{
TEST_F(MashStepsTest, AStepIsEditedInItsFormAndStaysSelected)
{
    stepList->SelectItem(2, true);
    const int c = steps.TGetItem(2);
    TypeAndClose(F_MS_NAME, wxT("Mash out"), VID_OK);
    {
        QVAllowModal allow;
        EXPECT_TRUE(QVEditorProfiles::EditMashStep(M_MASH_EDIT_STEP, *page, recipe));
    }
    EXPECT_EQ(StepNames(), (Names{"A", "B", "Mash out"}));
    EXPECT_EQ(steps.TGetItem(2), c);  // the same step, changed in place
    EXPECT_EQ(SelectedStep(), wxT("Mash out"));
}
}  // namespace

namespace
{
// The fields a new step's form opens on with their presets.
const int PresetFields[] = {F_MS_GRAIN_WEIGHT, F_MS_TUN_HEAT,   F_MS_TUN_VOLUME,
                            F_MS_TUN_TEMP,     F_MS_GRAIN_TEMP, F_MS_WATER_BEFORE,
                            F_MS_TUN_WEIGHT,   F_MS_PREV_TEMP,  F_MS_MASH_IN};

// A mash whose tun and grain values all differ, so that each preset shows where it came from.
// The presets are read as the step's form opens: once the step is added, the Mash tab's refresh
// works every step out again from the recipe and its equipment.
class AddMashStepTest : public MashStepsTest
{
protected:
    AddMashStepTest()
    {
        // The Mash tab's graph, which its refresh draws with a tick every 30 minutes.
        graph = new VGraph(page, QVRecipeEditor::MASH_GRAPH_ID);
        mash = QData(db, recipe.GetObject(F_R_MASH));
        QData(db, recipe.GetObject(F_R_EQUIPMENT)).SetDouble(F_E_TUN_VOLUME, 640);
        SetMashValues();
    }
    // Set again before each step: the refresh after an added step works them out anew.
    void SetMashValues()
    {
        mash.SetDouble(F_MH_GRAIN_WEIGHT, 160);  // the recipe's mash grain weight, oz
        mash.SetDouble(F_MH_TUN_HEAT, 0.12);
        mash.SetDouble(F_MH_TUN_VOLUME, 800);
        mash.SetDouble(F_MH_TUN_TEMP, 68);
        mash.SetDouble(F_MH_GRAIN_TEMP, 59);
        mash.SetDouble(F_MH_TUN_WEIGHT, 144);
    }
    // The steps emptied, then, when asked, one infusion of 2 gal (256 fl oz) resting at 158 F.
    void StepsOf(bool one)
    {
        steps.TEmpty(/*unlink=*/false);
        if (one)
        {
            QData step(db, db->New(RT_MASH_STEP));
            step.SetString(F_MS_NAME, "Rest");
            step.SetDouble(F_MS_INFUSION, 256);
            step.SetDouble(F_MS_TEMP, 158);
            steps.TAdd(step.GetId());
        }
        stepList->UpdateList();
    }
    bool AddStep(int button)
    {
        presets.clear();
        wxTheApp->CallAfter([this] { KeepPresets(); });
        TypeAndClose(F_MS_NAME, wxT("Added"), button);
        QVAllowModal allow;
        return QVEditorProfiles::AddMashStep(M_MASH_ADD_STEP, *page, recipe);
    }

    // What the open form holds: the step its panel edits.
    void KeepPresets()
    {
        std::vector<wxWindow*> windows = {TopDialog()};
        while (!windows.empty() && windows.back())
        {
            wxWindow* window = windows.back();
            windows.pop_back();
            for (wxWindow* child : window->GetChildren())
                windows.push_back(child);
            auto* form = dynamic_cast<VPanel*>(window);
            if (!form || !form->GetEditData().IsValid() ||
                form->GetEditData().GetType() != RT_MASH_STEP)
                continue;
            for (int field : PresetFields)
                presets[field] = form->GetEditData().GetDouble(field);
        }
    }

    QData mash;
    VGraph* graph = nullptr;
    std::map<int, double> presets;  // by field id
};

TEST_F(AddMashStepTest, ANewStepStartsFromTheMashAndTheStepBefore)
{
    struct Case
    {
        bool stepBefore;
        bool adjustTun;
        double mashIn;
        double prevTemp, mashInPreset, tunWeight, waterBefore;  // what the new step's form shows
    };
    const Case cases[] = {
        // The first step takes the mash-in addition and starts from no temperature and no water.
        {false, true, 32, 0, 32, 144, 0},
        // A later step starts from the last rest and its 256 fl oz; the mash-in went in with the
        // first step.
        {true, true, 32, 158, 0, 144, 256},
        // Without the tun adjustment the tun weighs nothing; no mash-in addition, none preset.
        {false, false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.stepBefore << c.adjustTun << c.mashIn);
        StepsOf(c.stepBefore);
        SetMashValues();
        mash.SetInt(F_MH_ADJUST_TUN, c.adjustTun ? 1 : 0);
        mash.SetDouble(F_MH_MASH_IN, c.mashIn);
        graph->SetTickInc(-1, -1);
        EXPECT_TRUE(AddStep(VID_OK));
        ASSERT_EQ(steps.TGetSize(), c.stepBefore ? 2 : 1);
        QData added(db, steps.TGetItem(steps.TGetSize() - 1));
        EXPECT_EQ(added.GetString(F_MS_NAME), wxT("Added"));
        ASSERT_EQ(presets.size(), std::size(PresetFields));
        EXPECT_DOUBLE_EQ(presets[F_MS_GRAIN_WEIGHT], 160);
        EXPECT_DOUBLE_EQ(presets[F_MS_TUN_HEAT], 0.12);
        EXPECT_DOUBLE_EQ(presets[F_MS_TUN_VOLUME], 800);
        EXPECT_DOUBLE_EQ(presets[F_MS_TUN_TEMP], 68);
        EXPECT_DOUBLE_EQ(presets[F_MS_GRAIN_TEMP], 59);
        // The water already in the mash, never the tun's 640 fl oz.
        EXPECT_DOUBLE_EQ(presets[F_MS_WATER_BEFORE], c.waterBefore);
        EXPECT_DOUBLE_EQ(presets[F_MS_TUN_WEIGHT], c.tunWeight);
        EXPECT_DOUBLE_EQ(presets[F_MS_PREV_TEMP], c.prevTemp);
        EXPECT_DOUBLE_EQ(presets[F_MS_MASH_IN], c.mashInPreset);
        // The last row is selected and the tab follows.
        EXPECT_EQ(stepList->GetItemCount(), steps.TGetSize());
        EXPECT_EQ(stepList->GetFirstSelectedKey(), added.GetId());
        EXPECT_EQ(graph->GetXTick(), 30);
    }
    EXPECT_EQ(UndoCount(), 0u);  // the step table owns its steps: no undo record
}

TEST_F(AddMashStepTest, ACancelledStepIsFreedAndAMashWithoutAStepTableAnswersFalse)
{
    // No record made for the cancelled form outlives it.
    const int blocks = db->GetBlockCount();
    graph->SetTickInc(-1, -1);
    EXPECT_TRUE(AddStep(VID_CANCEL));
    EXPECT_EQ(StepNames(), (Names{"A", "B", "C"}));
    EXPECT_EQ(db->GetBlockCount(), blocks);
    EXPECT_EQ(graph->GetXTick(), -1);
    // A steps field naming a plain step, then none: nothing is added, no form opens.
    const int table = steps.GetId();
    for (int notTable : {steps.TGetItem(0), 0})
    {
        mash.SetInt(F_MH_STEPS, notTable);
        EXPECT_FALSE(QVEditorProfiles::AddMashStep(M_MASH_ADD_STEP, *page, recipe)) << notTable;
    }
    mash.SetInt(F_MH_STEPS, table);
    EXPECT_EQ(StepNames(), (Names{"A", "B", "C"}));
}
}  // namespace
