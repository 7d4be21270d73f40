// Tests of the recipe's refractometer buttons over the program's own refractometer tool, its
// form and its formulas: the buttons are the recipe tools', the calculator the brewing tools',
// and the shell is the floor that sees both.
#include "Gui/RecipeRefractPopupWorld.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "RecipeTools/QVRecipeTools.h"
#include "Tools/QVTools.h"
#include "VPanel.h"
#include "VUnits.h"

#include <wx/dialog.h>

#include <gtest/gtest.h>

namespace
{
// The same buttons over the program's own refractometer tool, its form and its formulas.
class RecipeRealRefractPopupTest : public RecipeRefractPopupTest
{
protected:
    void DeclareTool() override { QVTools::InitAllSchemas(db); }
};

TEST_F(RecipeRealRefractPopupTest, TheWortButtonsWriteTheToolsGravityBack)
{
    // Factor 1.04 and offset 0.2: 12.2 Brix typed is (12.2 - 0.2) / 1.04 = 11.538 Plato by the
    // tool's wort calculation; the pre-filled reading gives the field's gravity back (to the
    // reading's 0.01 Brix shown).
    QGetOpt()->SetDouble(O_REF_FACTOR, 1.04);
    QGetOpt()->SetDouble(O_REF_WATER, 0.2);
    VPanel* panel = Show(recipe, RECIPE_GRAVITIES_FORM);
    QData& shown = panel->GetEditData();
    for (const char* typed : {"", "12.2"})
    {
        SCOPED_TRACE(testing::Message() << "typed '" << typed << "'");
        const double expected = *typed ? ToSG(12.0 / 1.04) : 1.052;
        shown.SetDouble(F_R_OG, 1.052);
        shown.MarkSet(F_R_OG, false);
        RunPopup(&QVRecipeTools::OGRefractPopup, panel,
                 [&](wxDialog* dialog, VPanel* form)
                 {
                     // The tool's own form: the wort calculation shows no hydrometer gravity.
                     EXPECT_EQ(form->GetEditData().GetInt(F_RF_CALCULATION), 0);
                     EXPECT_EQ(form->FindWindow(F_RF_OG), nullptr);
                     EXPECT_NE(form->FindWindow(M_CALIBRATE_REFRACT), nullptr);
                     if (*typed)
                         TypeInto(form, F_RF_READING, wxString::FromUTF8(typed));
                     Confirm(dialog, form);
                 });
        EXPECT_NEAR(shown.GetDouble(F_R_OG), expected, 0.0001);
        EXPECT_TRUE(shown.IsMarkedSet(F_R_OG));
        EXPECT_NEAR(Shown(panel, F_R_OG), expected, 0.001);
    }
}

TEST_F(RecipeRealRefractPopupTest, TheFinalGravityButtonUsesTheToolsFinalCalculation)
{
    // OG 1.061 is 14.9746 Plato; 6.5 Brix read less the 0.2 offset is 6.3: 1.001843
    // - 0.002318474 x 14.9746 - 0.000007775 x 14.9746^2 - 0.000000034 x 14.9746^3
    // + 0.00574 x 6.3 + 0.00003344 x 6.3^2 + 0.000000086 x 6.3^3 = 1.002778.
    // Confirmed as pre-filled (8.10 above the offset, 8.30 read), the FG stays 1.014.
    QGetOpt()->SetDouble(O_REF_WATER, 0.2);
    VPanel* panel = Show(recipe, RECIPE_GRAVITIES_FORM);
    QData& shown = panel->GetEditData();
    for (const char* typed : {"", "6.5"})
    {
        SCOPED_TRACE(testing::Message() << "typed '" << typed << "'");
        const double expected = *typed ? 1.002778 : 1.014;
        shown.SetDouble(F_R_OG, 1.061);
        shown.SetDouble(F_R_FG, 1.014);
        shown.MarkSet(F_R_FG, false);
        RunPopup(&QVRecipeTools::FGRefractPopup, panel,
                 [&](wxDialog* dialog, VPanel* form)
                 {
                     EXPECT_EQ(form->GetEditData().GetInt(F_RF_CALCULATION), 1);
                     EXPECT_NE(form->FindWindow(F_RF_OG), nullptr);
                     EXPECT_NE(form->FindWindow(F_RF_ABV), nullptr);
                     EXPECT_NEAR(form->GetEditData().GetDouble(F_RF_READING), 8.30, 0.01);
                     if (*typed)
                         TypeInto(form, F_RF_READING, wxString::FromUTF8(typed));
                     Confirm(dialog, form);
                 });
        EXPECT_NEAR(shown.GetDouble(F_R_FG), expected, 0.000002);
        EXPECT_TRUE(shown.IsMarkedSet(F_R_FG));
        EXPECT_DOUBLE_EQ(shown.GetDouble(F_R_OG), 1.061);
    }
}
}  // namespace
