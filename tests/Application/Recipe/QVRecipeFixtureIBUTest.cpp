// The bitterness of the shared BeerXML fixtures: each recipe imported and brought up to date, its
// estimated IBU against the one the file carries. Programs differ in their models (the pellet
// change, the gravity of the boil, the boil size), so the tolerance only catches unit and scale
// faults; the table is printed for the record.
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "TablesTestWorld.h"

#include <wx/ffile.h>
#include <wx/regex.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "QVTestPaths.h"

namespace
{
// The IBU a file carries, the estimate over the plain value; -1 when it has none. Values are
// read up to the first character that is no part of a number ("35 IBU").
double FileIBU(const wxString& file)
{
    wxFFile in(RecipeFixturePath(file), wxT("rb"));
    wxString text;
    if (!in.IsOpened() || !in.ReadAll(&text, wxConvISO8859_1))
        return -1;
    for (const wxChar* tag : {wxT("EST_IBU"), wxT("IBU")})
    {
        wxRegEx value(wxString::Format(wxT("<%s>[[:space:]]*([^<]*)</%s>"), tag, tag));
        if (value.Matches(text))
            return std::strtod(value.GetMatch(text, 1).utf8_str().data(), nullptr);
    }
    return -1;
}

class QVRecipeFixtureIBUTest : public OneRecordTest<RT_RECIPE, &QVRecipe::InitRecipeWithItsTypes>
{
};

TEST_F(QVRecipeFixtureIBUTest, EstimatedBitternessIsNearTheFilesOwn)
{
    const double tolerance = 0.30;  // a share of the file's value
    struct Case
    {
        const wchar_t* file;
        const char* skip;  // why the file's value is not compared, or null
    } cases[] = {
        {L"Londonpride.xml", nullptr},
        // Its YIELD is in points per pound (37.7), read as per cent: its gravity comes out near
        // 1.029 instead of its 1.0756, and thin wort takes up half as much again.
        {L"SimcoeIPA.xml", "its YIELD is in points per pound, not per cent"},
        // Plain Tinseth for its own hops, sizes and gravity gives about 28.5: the 35 it carries
        // is no Tinseth value.
        {L"CoffeeStout.xml", "its IBU exceeds plain Tinseth for its own inputs"},
        {L"OatmealStout.xml", "the file carries no IBU"},
        {L"punk-ipa-2010-current.xml", "the file carries no IBU"},
    };
    std::printf("%-28s %10s %10s  %s\n", "fixture", "file IBU", "estimate", "compared");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.file).utf8_str().data());
        const double carried = FileIBU(c.file);
        QStream in;
        ASSERT_TRUE(in.OpenFile(RecipeFixturePath(c.file), QSTREAM_READ, QSTREAM_XML));
        double estimate = -1;
        const int read = ReadElements(db, RT_RECIPE, in, wxT("RECIPE"),
                                      [&](QData& r)
                                      {
                                          EXPECT_EQ(r.GetDouble(F_RECALC), 0);
                                          estimate = r.GetDouble(F_R_IBU);
                                      });
        ASSERT_EQ(read, 1);
        std::printf("%-28s %10.1f %10.1f  %s\n", wxString(c.file).utf8_str().data(), carried,
                    estimate, c.skip ? c.skip : "yes");
        // Every recipe has boil hops: an estimate of nothing is a fault whatever the file says.
        EXPECT_GT(estimate, 5);
        if (c.skip == nullptr)
        {
            ASSERT_GT(carried, 0);
            EXPECT_NEAR(estimate, carried, carried * tolerance);
        }
        else if (std::string(c.skip) == "the file carries no IBU")
        {
            EXPECT_LT(carried, 0);
        }
    }
}
}  // namespace
