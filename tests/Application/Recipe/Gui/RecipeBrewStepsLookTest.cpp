// The colours of the brew-day step lists follow the desktop's appearance: this test runs once as
// the desktop comes and once more under GTK_THEME=Adwaita:dark (see tests/CMakeLists.txt).
#include "QData.h"
#include "RecipeTestWorld.h"
#include "VGlobals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
// The colours of the steps of a list, in order.
std::vector<wxString> Colours(const wxString& html)
{
    std::vector<wxString> colours;
    const wxString open = wxT("<font color='");
    for (size_t at = html.find(open); at != wxString::npos; at = html.find(open, at + 1))
        colours.push_back(html.Mid(at + open.length(), 7));
    return colours;
}

TEST_F(QVRecipeTest, BrewStepColoursFollowTheAppearance)
{
    const char* theme = getenv("GTK_THEME");
    const bool dark = theme && wxString(theme).EndsWith(wxT(":dark"));
    ASSERT_EQ(IsDarkMode(), dark) << (theme ? theme : "no GTK_THEME");
    recipe.SetInt(F_R_TYPE, 2);
    QData steps(&db, QData(&db, recipe.GetObject(F_R_MASH)).GetObject(F_MH_STEPS));
    steps.TEmpty(false);
    for (double minutes : {40.0, 10.0, 5.0, 30.0})
    {
        QData step(&db, db.New(RT_MASH_STEP));
        step.SetDouble(F_MS_TIME, minutes);
        step.SetDouble(F_MS_RAMP, 0);
        steps.TAdd(step.GetId());
    }
    // At 45 minutes (steps start at 0, 40, 50 and 55): the first step done, the second in
    // progress, the third next, the fourth later.
    recipe.SetInt(F_R_STOPWATCH, 45 * 60);
    wxString html;
    recipe.GetField(F_R_MASH_STEPS_HTML, html, 0);
    // finished, in progress, next, later: light "#808080" "#0000FF" "#0000AA" "#000000"
    const std::vector<wxString> expected =
        dark ? std::vector<wxString>{L"#808080", L"#A0D2EB", L"#7AACB3", L"#E6EAF3"}
             : std::vector<wxString>{L"#808080", L"#0000FF", L"#0000AA", L"#000000"};
    EXPECT_EQ(Colours(html), expected) << html;
}
}  // namespace
