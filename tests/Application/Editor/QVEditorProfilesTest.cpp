// Tests of substituting an ingredient through its real chooser, saving an ingredient of the
// recipe into its table through a stored step, and the mead nutrient command, with the undo each
// leaves and the questions and notes the brewer sees.
#include "Editor/QVEditorProfiles.h"
#include "EditorChoosersWorld.h"
#include "QUndoOp.h"
#include "QVTestSupport.h"

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <memory>

namespace
{
using Names = std::vector<wxString>;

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
            EXPECT_EQ(g_CurRecipe, nullptr);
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

TEST_F(EditorChoosersTest, NoNutrientForAZeroAmountButTheRecordAndTheNoteCome)
{
    // A mead of no volume needs no nutrient: 0 g per addition.
    recipe.SetInt(F_R_TYPE, 4);
    QData(db, recipe.GetObject(F_R_EQUIPMENT)).SetDouble(F_E_BATCH_SIZE, 0);
    ASSERT_EQ(recipe.GetDouble(F_R_FERMO), 0.0);
    QVMessageRecorder messages;
    EXPECT_TRUE(QVEditorProfiles::AddMeadNutrients(M_R_ADD_MEAD_NUTRIENTS, *page, recipe));
    EXPECT_EQ(ListedNames(), Names{});
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(NewestOperation(), M_R_DUPLICATE);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, QGetRes()->GetString(S_MEAD_NUTRIENTS_ADDED));
    EXPECT_EQ(messages.Messages()[0].title, QGetRes()->GetString(S_CLOUD_TITLE));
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
// Answers the form the command opens: types `text` into field `field`, then closes with `button`.
void TypeAndClose(int field, const wxString& text, int button)
{
    wxTheApp->CallAfter(
        [field, text, button]
        {
            wxDialog* dialog = TopDialog();
            ASSERT_NE(dialog, nullptr);
            auto* box = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(field));
            ASSERT_NE(box, nullptr);
            box->ChangeValue(text);
            wxWindow* close = dialog->FindWindow(button);
            ASSERT_NE(close, nullptr);
            wxCommandEvent click(wxEVT_BUTTON, button);
            click.SetEventObject(close);
            close->GetEventHandler()->ProcessEvent(click);
        });
}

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
