// Tests of choosing an equipment profile through the real chooser: on an editor page, and from the
// real scaling and conversion dialogs into the dialog's record. Equipment made for another kind of
// recipe is kept after the warning, and the page is laid out again whether warned or not.
#include "EditorChoosersWorld.h"
#include "EditorProfilesWorld.h"
#include "Gui/RecipeToolDialogWorld.h"
#include "QOpts.h"
#include "Tables/QVEquip.h"
#include "RecipeTools/QVRecipeTools.h"

#include <wx/choice.h>
#include <wx/textctrl.h>

namespace
{
class EditorEquipmentTest : public EditorChoosersTest
{
protected:
    EquipmentTable equipment{*db};
};

TEST_F(EditorEquipmentTest, EquipmentForAnotherKindOfRecipeIsKeptAfterAWarning)
{
    // Recipe types 0-2 are beers, 3 and above cider, mead, wine and seltzer; the equipment types
    // are QVEquip's (extract 1, partial mash 2, all grain 3, cider 4, any 0).
    const int allGrain = equipment.Add(wxT("Three vessels"), QVEquip::ALL_GRAIN);
    const int extract = equipment.Add(wxT("Stove-top pot"), QVEquip::EXTRACT);
    const int cider = equipment.Add(wxT("Carboy"), QVEquip::CIDER);
    const int any = equipment.Add(wxT("Anything goes"), QVEquip::ANY);
    struct Case
    {
        int recipeType, equipment;
        const char* name;
        bool warns;
    };
    const Case cases[] = {
        {2, allGrain, "Three vessels", false},
        {2, extract, "Stove-top pot", true},
        {0, extract, "Stove-top pot", false},
        {4, cider, "Carboy", false},
        {2, cider, "Carboy", true},
        {4, allGrain, "Three vessels", true},
        {4, any, "Anything goes", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.recipeType << " " << c.name);
        recipe.SetInt(F_R_TYPE, c.recipeType);
        // The layout asked for by the case before is rebuilt at idle time.
        ASSERT_TRUE(PumpUntil([this] { return !page->IsRebuildPending(); }));
        QVMessageRecorder messages;
        EquipmentTable::PickNext(c.equipment);
        {
            QVAllowModal allow;
            EXPECT_TRUE(QVEditorProfiles::ChooseEquipment(F_R_EQUIPMENT_NAME, *page, recipe));
        }
        EXPECT_EQ(WarnedOnce(messages), c.warns);
        EXPECT_EQ(messages.Messages().size(), c.warns ? 1u : 0u);
        // Kept either way, as a copy of the table's profile.
        QData own(db, recipe.GetObject(F_R_EQUIPMENT));
        EXPECT_EQ(own.GetString(F_E_NAME), wxString(c.name));
        EXPECT_NE(own.GetId(), c.equipment);
        EXPECT_TRUE(page->IsRebuildPending());
    }
    EXPECT_EQ(QData(db, db->GetTopTable(RT_EQUIPMENT)).TGetSize(), 4);
}

TEST_F(EditorEquipmentTest, ACancelledChoiceChangesNothing)
{
    const wxString before = QData(db, recipe.GetObject(F_R_EQUIPMENT)).GetString(F_E_NAME);
    equipment.Add(wxT("Carboy"), QVEquip::CIDER);
    QVMessageRecorder messages;
    wxTheApp->CallAfter([] { ClickButton(VPanel::GetOpenChooserDialog(), VID_CANCEL); });
    {
        QVAllowModal allow;
        EXPECT_TRUE(QVEditorProfiles::ChooseEquipment(F_R_EQUIPMENT_NAME, *page, recipe));
    }
    EXPECT_EQ(QData(db, recipe.GetObject(F_R_EQUIPMENT)).GetString(F_E_NAME), before);
    EXPECT_TRUE(messages.Messages().empty());
}

class ScaleEquipmentTest : private EditorProfilesHandedOver, public RecipeToolDialogTest
{
protected:
    ScaleEquipmentTest()
    {
        QData own(&db, recipe.GetObject(F_R_EQUIPMENT));
        own.SetString(F_E_NAME, wxT("Five gallon kettle"));
        own.SetInt(F_E_TYPE, QVEquip::ALL_GRAIN);
        AddFermentable(wxT("Pale malt"), 128, 2, 80);
    }
    QData Own() { return QData(&db, recipe.GetObject(F_R_EQUIPMENT)); }

    // Clicks the dialog's equipment button while `id` is picked in the chooser it opens; the
    // dialog record's equipment name after.
    static wxString ChooseInDialog(wxDialog* dialog, int id)
    {
        VPanel* panel = PanelOf(dialog);
        EXPECT_FALSE(panel->IsRebuildPending());
        EquipmentTable::PickNext(id);
        ClickButton(dialog, F_R_EQUIPMENT_NAME);
        EXPECT_TRUE(panel->IsRebuildPending());
        QData& record = panel->GetEditData();
        return QData(record.GetDb(), record.GetObject(F_R_EQUIPMENT)).GetString(F_E_NAME);
    }

    EquipmentTable equipment{db};
};

TEST_F(ScaleEquipmentTest, TheScaleDialogsButtonChoosesIntoTheDialogsRecord)
{
    const int tenGallons = equipment.Add(wxT("Ten gallon system"), QVEquip::ALL_GRAIN);
    QData(&db, tenGallons).SetDouble(F_E_BATCH_SIZE, 1280);
    QVMessageRecorder messages;
    Run(&QVRecipeTools::DoScaleRecipe, M_SCALE_RECIPE, VID_OK, nullptr, nullptr,
        [&](wxDialog* dialog)
        {
            EXPECT_EQ(ChooseInDialog(dialog, tenGallons), wxT("Ten gallon system"));
            // Only the dialog's copy so far.
            EXPECT_EQ(Own().GetString(F_E_NAME), wxT("Five gallon kettle"));
        });
    EXPECT_TRUE(messages.Messages().empty());  // all grain equipment for an all grain recipe
    // OK scaled the recipe onto the chosen profile: twice the batch at the same efficiency takes
    // twice the malt (128 oz -> 256 oz).
    EXPECT_EQ(Own().GetString(F_E_NAME), wxT("Ten gallon system"));
    EXPECT_EQ(Own().GetDouble(F_E_BATCH_SIZE), 1280);
    ASSERT_EQ(g_editor.recipeUndos.size(), 1u);
    EXPECT_EQ(g_editor.recipeUndos[0].first, M_SCALE_RECIPE);
    EXPECT_NEAR(Amounts(RT_GRAIN, F_G_AMOUNT).at(0), 256, 1e-9);
}

TEST_F(ScaleEquipmentTest, TheNewLayoutKeepsWhatTheBrewerSetInTheDialog)
{
    // The brewer rebalances by habit (option on), clears the box for this scaling, then chooses
    // the equipment: the dialog laid out again still holds the cleared box, and OK scales without
    // rebalancing and remembers the choice.
    QGetOpt()->SetInt(O_SCALE_REBALANCE, 1);
    const int tenGallons = equipment.Add(wxT("Ten gallon system"), QVEquip::ALL_GRAIN);
    Run(
        &QVRecipeTools::DoScaleRecipe, M_SCALE_RECIPE, VID_OK,
        [](QData& r) { r.SetInt(F_R_REBALANCE, 0); }, nullptr,
        [&](wxDialog* dialog)
        {
            ChooseInDialog(dialog, tenGallons);
            VPanel* panel = PanelOf(dialog);
            EXPECT_TRUE(PumpUntil([panel] { return !panel->IsRebuildPending(); }));
            EXPECT_EQ(panel->GetEditData().GetInt(F_R_REBALANCE), 0);
        });
    EXPECT_EQ(Own().GetString(F_E_NAME), wxT("Ten gallon system"));
    EXPECT_EQ(QGetOpt()->GetInt(O_SCALE_REBALANCE), 0);
}

TEST_F(ScaleEquipmentTest, TheScaleDialogsMiniButtonEditsTheDialogsEquipment)
{
    Run(&QVRecipeTools::DoScaleRecipe, M_SCALE_RECIPE, VID_CANCEL, nullptr, nullptr,
        [](wxDialog* dialog)
        {
            wxTheApp->CallAfter(
                []
                {
                    wxDialog* form = TopDialog();
                    ASSERT_NE(form, nullptr);
                    auto* name = dynamic_cast<wxTextCtrl*>(form->FindWindow(F_E_NAME));
                    ASSERT_NE(name, nullptr);
                    name->ChangeValue(wxT("Kettle with a false bottom"));
                    ClickButton(form, VID_OK);
                });
            ClickButton(dialog, M_EDIT_EQUIPMENT);
            VPanel* panel = PanelOf(dialog);
            QData& record = panel->GetEditData();
            EXPECT_EQ(QData(record.GetDb(), record.GetObject(F_R_EQUIPMENT)).GetString(F_E_NAME),
                      wxT("Kettle with a false bottom"));
            EXPECT_TRUE(panel->IsRebuildPending());
        });
    // Cancelled with its dialog.
    EXPECT_EQ(Own().GetString(F_E_NAME), wxT("Five gallon kettle"));
}

TEST_F(ScaleEquipmentTest, TheConversionJudgesOnTheTypeTheDialogHolds)
{
    // The recipe is all grain; the conversion dialog starts with extract as its target (its
    // first choice), then the brewer may pick all grain again in the list before choosing.
    const int threeVessels = equipment.Add(wxT("Three vessels"), QVEquip::ALL_GRAIN);
    struct Case
    {
        int targetRow;  // -1: the target as the dialog presets it
        bool warns;
    };
    for (const Case& c : {Case{-1, true}, Case{2, false}})
    {
        SCOPED_TRACE(c.targetRow);
        QVMessageRecorder messages;
        Run(&QVRecipeTools::DoConvertRecipe, M_CONVERT_RECIPE, VID_CANCEL, nullptr, nullptr,
            [&](wxDialog* dialog)
            {
                auto* target = dynamic_cast<wxChoice*>(dialog->FindWindow(F_R_TYPE));
                ASSERT_NE(target, nullptr);
                if (c.targetRow >= 0)
                    target->SetSelection(c.targetRow);  // typed, not yet in the record
                EXPECT_EQ(ChooseInDialog(dialog, threeVessels), wxT("Three vessels"));
            });
        EXPECT_EQ(WarnedOnce(messages), c.warns);
        EXPECT_EQ(messages.Messages().size(), c.warns ? 1u : 0u);
        // Cancel leaves the recipe as it was.
        EXPECT_EQ(Own().GetString(F_E_NAME), wxT("Five gallon kettle"));
        EXPECT_EQ(recipe.GetInt(F_R_TYPE), 2);
    }
}
}  // namespace
