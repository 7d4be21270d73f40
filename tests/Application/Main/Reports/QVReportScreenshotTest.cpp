// Pictures of the reports a brewer prints most, saved in build/test/screenshots (named "-dark"
// when the desktop is dark): the recipe and the brew sheet of an all-grain beer, an extract beer
// and a mead, and the competition entry; and a figure of one of them worked out by hand.
#include "ReportsWorld.h"

#include "ControlTestSupport.h"
#include "QData.h"
#include "QReports.h"
#include "QVResIds.h"
#include "VLocale.h"

#include <wx/frame.h>
#include <wx/webview.h>

#include <gtest/gtest.h>

namespace
{
// The index of a recipe report by its name, as the report choice lists them.
int RecipeReport(QVDocument& document, const wxString& name)
{
    wxArrayString names;
    document.GetReports()->GetReports(L"Recipe", names);
    return names.Index(name);
}

class QVReportScreenshotTest : public testing::Test
{
protected:
    ReportsWorld world;

    void Shoot(int recipeId, const wxString& report, const wxString& picture)
    {
        QData recipe(world.Db(), recipeId);
        const int index = RecipeReport(world.Document(), report);
        ASSERT_GE(index, 0) << report.utf8_string();
        const wxString page = world.Expand(recipe, index);
        EXPECT_TRUE(page.Contains(recipe.GetName()));
        PumpFor(1500);  // the web view lays the page out
        const wxString name = picture + (IsDarkMode() ? wxT("-dark") : wxT(""));
        SaveScreenshot(GrabFrame(world.PreviewFrame()), name);
        // The rest of a long page, one window further down.
        wxString ignored;
        world.Preview()->GetWebView()->RunScript(wxT("window.scrollBy(0, 1000);"), &ignored);
        PumpFor(300);
        SaveScreenshot(GrabFrame(world.PreviewFrame()), name + wxT("-more"));
    }
};

TEST_F(QVReportScreenshotTest, RecipesAndBrewSheetsOfThreeKinds)
{
    const struct
    {
        int recipe;
        const wchar_t* name;
    } recipes[] = {{world.FixtureRecipe(wxT("CoffeeStout.xml")), L"allgrain"},
                   {world.ExtractRecipe(), L"extract"},
                   {world.MeadRecipe(), L"mead"}};
    for (const auto& r : recipes)
    {
        Shoot(r.recipe, wxT("Recipe"), wxString(wxT("report-recipe-")) + r.name);
        Shoot(r.recipe, wxT("Brew Steps"), wxString(wxT("report-brewsheet-")) + r.name);
    }
    Shoot(recipes[2].recipe, wxT("Competition"), wxT("report-competition-mead"));
    Shoot(recipes[0].recipe, wxT("Competition"), wxT("report-competition-allgrain"));
}
}  // namespace

namespace
{
// The colour on the extract recipe's report, worked out by hand with Morey's formula over the
// 5 gal batch: MCU = (6 lb x 3.5 L + 0.75 lb x 60 L) / 5 gal = 13.2, and
// SRM = 1.4922 x 13.2^0.6859 = 1.4922 x 5.869 = 8.76.
TEST(QVReportFigureTest, TheExtractRecipesColourIsWorkedOutByHand)
{
    ReportsWorld world;
    QData recipe(world.Db(), world.ExtractRecipe());
    EXPECT_NEAR(recipe.GetDouble(F_R_EST_COLOR), 8.758, 0.005);
    const wxString page = world.Expand(recipe, RecipeReport(world.Document(), wxT("Recipe")));
    wxString shown;
    recipe.GetTagNamed(wxT("est_color"), shown, 0);
    EXPECT_TRUE(page.Contains(shown)) << shown.utf8_string();
}
}  // namespace
