// Tests of the refractometer buttons of a recipe's gravities in real windows: the calculator's
// dialog opens over a panel of the recipe or of a fermentation reading, and confirming or
// cancelling it writes the gravity back, marks it measured and shows it, or leaves everything.
#include "RecipeRefractPopupWorld.h"
#include "QVResTexts.h"
#include "RecipeTools/QVRecipeTools.h"

#include <gtest/gtest.h>

namespace
{
struct Button
{
    const char* name;
    Popup popup;
    int field;
};

const Button WORT_BUTTONS[] = {
    {"OG", &QVRecipeTools::OGRefractPopup, F_R_OG},
    {"running", &QVRecipeTools::SGRunningRefractPopup, F_R_RUNNING_GRAVITY},
    {"mash", &QVRecipeTools::SGMashRefractPopup, F_R_MEASURED_MASH_GRAVITY},
    {"boil", &QVRecipeTools::SGBoilRefractPopup, F_R_BOIL_GRAV_MEASURED},
};

TEST_F(RecipeRefractPopupTest, CancelChangesNothing)
{
    const Button buttons[] = {WORT_BUTTONS[0],
                              WORT_BUTTONS[1],
                              WORT_BUTTONS[2],
                              WORT_BUTTONS[3],
                              {"FG", &QVRecipeTools::FGRefractPopup, F_R_FG}};
    VPanel* panel = Show(recipe, RECIPE_GRAVITIES_FORM);
    QData& shown = panel->GetEditData();
    for (const Button& b : buttons)
    {
        SCOPED_TRACE(b.name);
        shown.SetDouble(b.field, 1.047);
        shown.MarkSet(b.field, false);
        shown.PutDlgField(panel, b.field);
        RunPopup(b.popup, panel,
                 [](wxDialog* dialog, VPanel* form)
                 {
                     // A new reading typed, then thrown away.
                     TypeInto(form, F_RF_READING, wxT("5"));
                     Cancel(dialog, form);
                 });
        EXPECT_DOUBLE_EQ(shown.GetDouble(b.field), 1.047);
        EXPECT_FALSE(shown.IsMarkedSet(b.field));
        EXPECT_NEAR(Shown(panel, b.field), 1.047, 1e-9);
    }
}

TEST_F(RecipeRefractPopupTest, ConfirmingWritesTheGravityBackMarkedAndShown)
{
    // Factor 1.04 and offset 0.2: a typed reading of 12.2 Brix is (12.2 - 0.2) / 1.04 = 11.538
    // Plato by the wort formula; unchanged, the pre-filled reading gives the field's gravity back
    // (the reading is shown to 0.01 Brix, about 0.00004 SG).
    QGetOpt()->SetDouble(O_REF_FACTOR, 1.04);
    QGetOpt()->SetDouble(O_REF_WATER, 0.2);
    VPanel* panel = Show(recipe, RECIPE_GRAVITIES_FORM);
    QData& shown = panel->GetEditData();
    const struct
    {
        const char* typed;  // nothing: confirmed as pre-filled
        double expected;
    } cases[] = {{"", 1.052}, {"12.2", ToSG(12.0 / 1.04)}};
    for (const Button& b : WORT_BUTTONS)
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << b.name << " typed '" << c.typed << "'");
            shown.SetDouble(b.field, 1.052);
            shown.MarkSet(b.field, false);
            const wxString typed = wxString::FromUTF8(c.typed);
            RunPopup(b.popup, panel,
                     [&](wxDialog* dialog, VPanel* form)
                     {
                         EXPECT_EQ(form->GetEditData().GetInt(F_RF_CALCULATION), 0);
                         if (!typed.empty())
                             TypeInto(form, F_RF_READING, typed);
                         Confirm(dialog, form);
                     });
            EXPECT_NEAR(shown.GetDouble(b.field), c.expected, 0.0001);
            EXPECT_TRUE(shown.IsMarkedSet(b.field));
            EXPECT_NEAR(Shown(panel, b.field), c.expected, 0.001);
        }
    EXPECT_EQ(title, QVMenuName(RT_TOOL_REFRACTOMETER));
}

TEST_F(RecipeRefractPopupTest, FinalGravityTakesTheRecipesOriginalGravity)
{
    VPanel* panel = Show(recipe, RECIPE_GRAVITIES_FORM);
    QData& shown = panel->GetEditData();
    shown.SetDouble(F_R_OG, 1.061);
    shown.SetDouble(F_R_FG, 1.014);
    shown.MarkSet(F_R_FG, false);
    // The final-gravity fit gives 1.014 from OG 1.061 at 8.10 Brix (worked out in the recipe's
    // refractometer tests); confirmed unchanged, the pop-up writes 1.014 back, where it took the
    // gravity as 3.57 Plato and wrote about 0.986.
    RunPopup(&QVRecipeTools::FGRefractPopup, panel,
             [&](wxDialog* dialog, VPanel* form)
             {
                 QData& calculator = form->GetEditData();
                 EXPECT_EQ(calculator.GetInt(F_RF_CALCULATION), 1);
                 EXPECT_DOUBLE_EQ(calculator.GetDouble(F_RF_OG), 1.061);
                 EXPECT_NEAR(calculator.GetDouble(F_RF_READING), 8.10, 0.01);
                 wxImage image = GrabWhenDrawn(dialog, HasDarkPixel);
                 EXPECT_TRUE(HasDarkPixel(image));
                 SaveScreenshot(image, wxT("refract-popup"));
                 Confirm(dialog, form);
             });
    EXPECT_NEAR(shown.GetDouble(F_R_FG), 1.014, 1e-9);
    EXPECT_TRUE(shown.IsMarkedSet(F_R_FG));
    EXPECT_DOUBLE_EQ(shown.GetDouble(F_R_OG), 1.061);
}

TEST_F(RecipeRefractPopupTest, AResultOfNothingLeavesTheFieldAndItsMark)
{
    VPanel* panel = Show(recipe, RECIPE_GRAVITIES_FORM);
    QData& shown = panel->GetEditData();
    for (bool marked : {false, true})
    {
        SCOPED_TRACE(marked ? "marked" : "estimated");
        shown.SetDouble(F_R_FG, 1.012);
        shown.MarkSet(F_R_FG, marked);
        shown.PutDlgField(panel, F_R_FG);
        // The test calculator's third calculation gives no answer.
        RunPopup(&QVRecipeTools::FGRefractPopup, panel,
                 [](wxDialog* dialog, VPanel* form)
                 {
                     auto* kind = dynamic_cast<wxChoice*>(form->FindWindow(F_RF_CALCULATION));
                     ASSERT_NE(kind, nullptr);
                     kind->SetSelection(2);
                     Confirm(dialog, form);
                 });
        EXPECT_DOUBLE_EQ(shown.GetDouble(F_R_FG), 1.012);
        EXPECT_EQ(shown.IsMarkedSet(F_R_FG), marked);
        EXPECT_NEAR(Shown(panel, F_R_FG), 1.012, 1e-9);
    }
}

TEST_F(RecipeRefractPopupTest, TheLogsFirstReadingIsWortAndLaterOnesFerment)
{
    // The log sets its starting gravity before a reading's dialog opens: 0 while it is empty.
    // Factor 1, offset 0: the wort formula, or with a starting gravity the final-gravity fit,
    // gives the reading's own gravity back when the pre-filled reading is confirmed.
    reading.Attach(&db, db.New(RT_AGE_DATA));
    reading.SetDouble(F_AD_GRAVITY, 1.030);
    VPanel* panel = Show(reading, READING_FORM);
    QData& shown = panel->GetEditData();
    const struct
    {
        double startOG;
        int calculation;
        double og, written;
    } cases[] = {{0, 0, 1.030, 1.030}, {1.048, 1, 1.048, 1.030}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "starting gravity " << c.startOG);
        shown.SetDouble(F_AD_GRAVITY, 1.030);
        g_ad_start_og = c.startOG;
        RunPopup(&QVRecipeTools::ADRefractPopup, panel,
                 [&](wxDialog* dialog, VPanel* form)
                 {
                     QData& calculator = form->GetEditData();
                     EXPECT_EQ(calculator.GetInt(F_RF_CALCULATION), c.calculation);
                     EXPECT_DOUBLE_EQ(calculator.GetDouble(F_RF_OG), c.og);
                     Confirm(dialog, form);
                 });
        EXPECT_NEAR(shown.GetDouble(F_AD_GRAVITY), c.written, 0.0001);
        EXPECT_NEAR(Shown(panel, F_AD_GRAVITY), c.written, 0.001);
    }
}

TEST_F(RecipeRefractPopupTest, WithoutTheCalculatorsRecordNoDialogOpens)
{
    // No modal dialog is allowed here: one that opened would fail the test program.
    VPanel* panel = Show(recipe, RECIPE_GRAVITIES_FORM);
    QData& shown = panel->GetEditData();
    shown.SetDouble(F_R_OG, 1.050);
    shown.MarkSet(F_R_OG, false);
    s_tool = nullptr;
    EXPECT_TRUE(QVRecipeTools::OGRefractPopup(0, *panel, shown));
    EXPECT_DOUBLE_EQ(shown.GetDouble(F_R_OG), 1.050);
    EXPECT_FALSE(shown.IsMarkedSet(F_R_OG));
}
}  // namespace
