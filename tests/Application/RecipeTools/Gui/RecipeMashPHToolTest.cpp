// Tests of the pH adjust tool on real windows under Xvfb: the two buttons of the mash page open
// the dialog on the recipe; from the estimated pH the acids are replaced, from a measured pH they
// are added after a question; the borrowed marker and the mash pH are put back on every way out;
// a new acid presets its concentration. A picture of the dialog for a person to look at.
#include "ControlTestSupport.h"
#include "Formulas/QuillVane4.h"
#include "PanelTestWorld.h"
#include "QData.h"
#include "QResource.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Recipe/QVRecipeTemplates.h"
#include "RecipeToolBindings.h"
#include "RecipeWaterWorld.h"
#include "VMessageBox.h"
#include "VPanel.h"
#include "RecipeTools/QVRecipeTools.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
constexpr double KG = 35.27396194958041;  // ounces in a kilogram
// 3.2168 ml of 88 % lactic acid take 5 kg mashed at 3 l/kg from pH 5.6 to 5.4 (0.2 pH at 0.079
// per mEq/l, 0.21445 ml/l).
constexpr double LACTIC_ML_PER_PH = 3.2167689 / 0.2;
constexpr int MARKER = 1;  // what field 9516 holds before the tool borrows it

// The command of a mash-page button, as the editor passes it to the page.
void Command(VPanel* panel, int id)
{
    wxCommandEvent command(wxEVT_BUTTON, id);
    command.SetEventObject(panel);
    panel->GetEventHandler()->ProcessEvent(command);
}

// The brewer picks an entry of a list field.
void Choose(wxWindow* within, int id, int entry)
{
    auto* choice = dynamic_cast<wxChoice*>(within->FindWindow(id));
    ASSERT_NE(choice, nullptr);
    choice->SetSelection(entry);
    wxCommandEvent event(wxEVT_CHOICE, id);
    event.SetEventObject(choice);
    event.SetInt(entry);
    choice->GetEventHandler()->ProcessEvent(event);
}

// The brewer types into a number field and leaves it.
void Type(wxWindow* within, int id, const wxString& text)
{
    auto* box = dynamic_cast<wxTextCtrl*>(within->FindWindow(id));
    ASSERT_NE(box, nullptr);
    box->SetValue(text);
}

struct Acid
{
    int use;
    double ml;
};

class RecipeMashPHToolTest : public testing::Test
{
protected:
    RecipeMashPHToolTest()
    {
        DeclareAllRecipeTypes(db);
        recipe.Attach(&db, db.New(RT_RECIPE));
        MakeRecipe();
    }
    ~RecipeMashPHToolTest() override
    {
        world.CloseFrame();
        recipe.Free();
    }

    // All grain: 5 kg of 3 SRM malt mashed at 3 l/kg (grist pH 5.68293), soft water (122 ppm
    // bicarbonate: 100 ppm residual alkalinity, estimated pH 5.68293 + 100 x 0.079 / 50 =
    // 5.84093), simple model, 88 % lactic acid to pH 5.4, and sparge water.
    void MakeRecipe()
    {
        recipe.SetInt(F_R_TYPE, 2);
        recipe.SetDouble(F_R_MASH_PH, 5.5);
        recipe.SetDouble(F_R_TARGET_PH, 5.4);
        recipe.SetInt(F_R_ACID, ACID_LACTIC);
        recipe.SetDouble(F_R_ACID_CONCENTRATION, 88);
        recipe.SetInt(F_R_GRAIN_USES_SET, MARKER);
        QData grain = AddIngredient(recipe, RT_GRAIN, F_G_NAME, wxT("Pale"));
        grain.SetDouble(F_G_AMOUNT, 5 * KG);
        grain.SetDouble(F_G_COLOR, 3);
        QData water = AddIngredient(recipe, RT_WATER, F_W_NAME, wxT("Soft"));
        water.SetDouble(F_W_AMOUNT, 1000);
        water.SetDouble(F_W_BICARBONATE, 122);
        water.SetDouble(F_W_PH, 8);
        QData equipment(&db, recipe.GetObject(F_R_EQUIPMENT));
        equipment.SetInt(F_E_CALC_BOIL, 0);
        equipment.SetInt(F_E_ACID_MODEL, 0);
        equipment.SetDouble(F_E_BATCH_SIZE, 640);
        equipment.SetDouble(F_E_BOIL_SIZE, 900);
        SetMashWater(recipe, 5 * KG * 3 / QVMash::LITRES_PER_KG);
        QData mash(&db, recipe.GetObject(F_R_MASH));
        mash.SetDouble(F_MH_GRAIN_WEIGHT, 5 * KG);
        mash.GetDouble(F_RECALC);
        ASSERT_NEAR(recipe.GetDouble(F_R_MASH_THICKNESS), 3, 1e-6);
        ASSERT_NEAR(recipe.GetDouble(F_R_EST_MASH_PH), 5.84093, 1e-6);
        ASSERT_TRUE(QVRecipe::HasSparge(recipe));
    }

    // Presses the button `command` of the mash page; `inDialog` runs while the dialog is open and
    // ends it with the button it returns (VID_OK or VID_CANCEL).
    void Press(VPanel* page, int command, const std::function<int(wxDialog*)>& inDialog)
    {
        wxTheApp->CallAfter(
            [&]
            {
                wxDialog* dialog = TopDialog();
                ASSERT_NE(dialog, nullptr);
                ClickButton(dialog, inDialog(dialog));
            });
        QVAllowModal allow;
        Command(page, command);
    }

    // The acid items of the page's recipe, in list order.
    std::vector<Acid> Acids(QData& edited)
    {
        std::vector<Acid> acids;
        for (int id : QVRecipe::IngredientIds(edited))
        {
            QData item(&db, id);
            if (QVRecipe::FilterMashAgents(item, nullptr))
            {
                EXPECT_EQ(item.GetType(), RT_MISC);
                EXPECT_EQ(item.GetString(F_M_NAME), wxT("Lactic Acid"));
                acids.push_back({item.GetInt(F_M_USE), item.GetDouble(F_M_AMOUNT)});
            }
        }
        return acids;
    }

    QVPanelWorld world{wxT("mash pH"), wxSize(900, 700)};
    RecipeToolBindings bindings;  // before the recipe type binds its templates
    QDb db;
    QData recipe;
};

// From the estimated pH: the dialog starts from the estimate, and OK replaces the recipe's acids
// by one mash item (5.84093 - 5.4 = 0.44093 pH: 7.0918 ml) and one sparge item, so pressing
// twice leaves one set. The mash pH and the borrowed marker are back afterwards, and Cancel
// changes nothing.
TEST_F(RecipeMashPHToolTest, EstimatedPHReplacesTheAcids)
{
    QData old = AddIngredient(recipe, RT_MISC, F_M_NAME, wxT("Lactic Acid"));
    old.SetInt(F_M_TYPE, QVMisc::WATER_AGENT);
    old.SetInt(F_M_USE, QVMisc::USE_MASH);
    old.SetDouble(F_M_AMOUNT, 1);
    VPanel* page = world.Open(db, recipe.GetId(), S_R_FORM_MASH);
    QData& edited = page->GetEditData();

    Press(page, M_R_PH_ADJUST,
          [&](wxDialog* dialog)
          {
              EXPECT_NE(dialog->FindWindow(F_R_EST_MASH_PH), nullptr);
              EXPECT_EQ(dialog->FindWindow(F_R_MASH_PH), nullptr);
              return VID_CANCEL;
          });
    ASSERT_EQ(Acids(edited).size(), 1u);
    EXPECT_EQ(edited.GetDouble(F_R_MASH_PH), 5.5);
    EXPECT_EQ(edited.GetInt(F_R_GRAIN_USES_SET), MARKER);

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        Press(page, M_R_PH_ADJUST,
              [&](wxDialog* dialog)
              {
                  EXPECT_EQ(ShownText(dialog, F_R_MASH_ACID), wxT(" 7.1 ml (0.5 tbsp)"));
                  if (round == 0)
                  {
                      PumpFor(200);
                      SaveScreenshot(GrabWindow(dialog), wxT("recipe-ph-adjust"));
                  }
                  return VID_OK;
              });
        const std::vector<Acid> acids = Acids(edited);
        ASSERT_EQ(acids.size(), 2u);
        EXPECT_EQ(acids[0].use, QVMisc::USE_MASH);
        EXPECT_NEAR(acids[0].ml, LACTIC_ML_PER_PH * 0.44093, 1e-5);
        EXPECT_EQ(acids[1].use, QVMisc::USE_SPARGE);
        edited.SetDouble(F_R_MASH_PH, edited.GetDouble(F_R_EST_MASH_PH));
        const double sparge = QVRecipe::PHAcidAmount(edited, true, false);
        edited.SetDouble(F_R_MASH_PH, 5.5);
        EXPECT_GT(sparge, 0.1);
        EXPECT_DOUBLE_EQ(acids[1].ml, sparge);
        EXPECT_EQ(edited.GetDouble(F_R_MASH_PH), 5.5);
        EXPECT_EQ(edited.GetInt(F_R_GRAIN_USES_SET), MARKER);
    }
}

// From a measured pH: the brewer types it in the dialog (5.6: 3.2168 ml for the mash), and after
// Yes the new acids are added to those listed, so pressing twice gives two sets; the typed pH
// stays. No leaves the list as it was; the marker is back on every way out.
TEST_F(RecipeMashPHToolTest, MeasuredPHAddsTheAcidsAfterAsking)
{
    VPanel* page = world.Open(db, recipe.GetId(), S_R_FORM_MASH);
    QData& edited = page->GetEditData();
    const int answers[] = {wxYES, wxNO, wxYES};
    size_t expected = 0;
    for (const int answer : answers)
    {
        SCOPED_TRACE(answer == wxYES ? "yes" : "no");
        QVMessageRecorder messages(wxNO);
        messages.Script(answer);
        Press(page, M_R_PH_ADJUST_SPARGE,
              [&](wxDialog* dialog)
              {
                  EXPECT_EQ(dialog->FindWindow(F_R_EST_MASH_PH), nullptr);
                  Type(dialog, F_R_MASH_PH, wxT("5.6"));
                  return VID_OK;
              });
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, QGetRes()->GetString(S_PH_ADD_TO_ACIDS));
        EXPECT_EQ(messages.Messages()[0].title, wxT("QuillVane"));
        if (answer == wxYES)
            expected += 2;
        const std::vector<Acid> acids = Acids(edited);
        ASSERT_EQ(acids.size(), expected);
        for (size_t k = 0; k < acids.size(); k += 2)
        {
            EXPECT_EQ(acids[k].use, QVMisc::USE_MASH);
            EXPECT_NEAR(acids[k].ml, LACTIC_ML_PER_PH * 0.2, 1e-5);
            EXPECT_EQ(acids[k + 1].use, QVMisc::USE_SPARGE);
        }
        EXPECT_NEAR(edited.GetDouble(F_R_MASH_PH), 5.6, 1e-9);
        EXPECT_EQ(edited.GetInt(F_R_GRAIN_USES_SET), MARKER);
    }
}

// Without sparge water only the mash gets its acid.
TEST_F(RecipeMashPHToolTest, WithoutSpargeWaterOnlyTheMashGetsAcid)
{
    QData equipment(&db, recipe.GetObject(F_R_EQUIPMENT));
    equipment.SetDouble(F_E_LAUTER_DEADSPACE, -900);  // the runnings give the whole boil
    ASSERT_FALSE(QVRecipe::HasSparge(recipe));
    VPanel* page = world.Open(db, recipe.GetId(), S_R_FORM_MASH);
    QData& edited = page->GetEditData();
    Press(page, M_R_PH_ADJUST, [](wxDialog*) { return VID_OK; });
    const std::vector<Acid> acids = Acids(edited);
    ASSERT_EQ(acids.size(), 1u);
    EXPECT_EQ(acids[0].use, QVMisc::USE_MASH);
    EXPECT_NEAR(acids[0].ml, LACTIC_ML_PER_PH * 0.44093, 1e-5);
}

// Acid malt goes into the mash only, in the amount the iteration gives.
TEST_F(RecipeMashPHToolTest, AcidMaltHasNoSpargeItem)
{
    recipe.SetInt(F_R_ACID, ACID_MALT);
    recipe.SetDouble(F_R_ACID_CONCENTRATION, 2);
    const double grams = QVRecipe::PhAcidMaltAmt(recipe);
    ASSERT_GT(grams, 0);
    VPanel* page = world.Open(db, recipe.GetId(), S_R_FORM_MASH);
    QData& edited = page->GetEditData();
    Press(page, M_R_PH_ADJUST, [](wxDialog*) { return VID_OK; });
    std::vector<double> malts;
    for (int id : QVRecipe::IngredientIds(edited))
    {
        QData item(&db, id);
        if (QVRecipe::FilterMashAgents(item, nullptr))
        {
            EXPECT_EQ(item.GetType(), RT_GRAIN);
            EXPECT_EQ(item.GetInt(F_G_USE), QVGrain::USE_MASH);
            malts.push_back(item.GetDouble(F_G_AMOUNT));
        }
    }
    ASSERT_EQ(malts.size(), 1u);
    EXPECT_NEAR(malts[0], grams / 28.349523125, 1e-9);  // grams per ounce
}

// In the dialog a newly chosen acid presets its usual concentration (lactic 88 %, phosphoric
// 10 %, acid malt 2 %); a value typed afterwards stays; choosing no acid changes nothing.
TEST_F(RecipeMashPHToolTest, ChosenAcidPresetsItsConcentration)
{
    recipe.SetInt(F_R_GRAIN_USES_SET, M_R_PH_ADJUST);
    VPanel* dialog = world.Open(db, recipe.GetId(), M_R_PH_ADJUST);
    QData& edited = dialog->GetEditData();
    struct Step
    {
        int acid;        // -1: type 12 % instead, then change the target pH
        double percent;  // the concentration afterwards, in the record and on screen
    } steps[] = {
        {ACID_PHOSPHORIC, 10}, {-1, 12}, {ACID_MALT, 2}, {ACID_LACTIC, 88}, {ACID_NONE, 88},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.acid);
        if (s.acid >= 0)
            Choose(dialog, F_R_ACID, s.acid);
        else
        {
            Type(dialog, F_R_ACID_CONCENTRATION, wxT("12"));
            Type(dialog, F_R_TARGET_PH, wxT("5.3"));
        }
        EXPECT_NEAR(edited.GetDouble(F_R_ACID_CONCENTRATION), s.percent, 1e-9);
        double shown = 0;
        EXPECT_TRUE(ShownText(dialog, F_R_ACID_CONCENTRATION).BeforeFirst(' ').ToCDouble(&shown));
        EXPECT_NEAR(shown, s.percent, 1e-9);
    }
}
}  // namespace
