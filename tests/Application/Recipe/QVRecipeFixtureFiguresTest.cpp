// The shared BeerXML recipes worked out by this program: each is imported, recalculated, and its
// original and final gravity, alcohol and colour compared with the figures the file carries.
// Other programs use other models, so the margins catch unit and scale faults, not model choices.
#include "QStream.h"
#include "RecipeTestWorld.h"
#include "VUnits.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include "QVTestPaths.h"

namespace
{
// The texts of the elements directly inside RECIPE that hold only text ("EST_OG" ->
// "1.049 sg"); the elements of ingredients, style and profiles are left out.
std::map<std::string, std::string> RecipeTags(const wxString& path)
{
    std::ifstream in(path.utf8_string());
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    std::map<std::string, std::string> tags;
    int depth = 0;  // 1: directly inside RECIPE
    std::string open;
    size_t openEnd = 0;
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1))
    {
        const size_t end = text.find('>', at);
        if (end == std::string::npos)
            break;
        const bool closing = text[at + 1] == '/';
        const size_t nameStart = at + (closing ? 2 : 1);
        const std::string name =
            text.substr(nameStart, text.find_first_of(" />", nameStart) - nameStart);
        if (text[at + 1] == '?' || text[at + 1] == '!' || text[end - 1] == '/')
            continue;  // declarations, comments and empty elements
        if (!closing && depth == 0)
            depth = name == "RECIPE" ? 1 : 0;
        else if (!closing && depth > 0)
        {
            open = depth == 1 ? name : std::string();
            openEnd = end + 1;
            ++depth;
        }
        else if (closing && depth > 0)
        {
            if (depth == 2 && name == open && tags.count(name) == 0)
                tags[name] = text.substr(openEnd, at - openEnd);
            open.clear();
            if (--depth == 0)
                break;  // the end of the first RECIPE
        }
    }
    return tags;
}

// The estimated figure the file gives, else its plain one; NaN when it gives neither.
double FileFigure(std::map<std::string, std::string>& tags, const std::string& name)
{
    for (const std::string& key : {"EST_" + name, name})
        if (tags.count(key))
            return std::strtod(tags[key].c_str(), nullptr);
    return NAN;
}

// Gravities are written as "1.049", "1.049 sg" or in points, "1059"; colours in SRM, or EBC
// with the unit after the number ("79 EBC").
double FileGravity(std::map<std::string, std::string>& tags, const std::string& name)
{
    const double value = FileFigure(tags, name);
    return value > 2 ? value / 1000 : value;
}

double FileColor(std::map<std::string, std::string>& tags)
{
    const double value = FileFigure(tags, "COLOR");
    const std::string text = tags.count("EST_COLOR") ? tags["EST_COLOR"] : tags["COLOR"];
    return text.find("EBC") != std::string::npos ? value / 1.97 : value;
}

enum Figure
{
    OG,
    FG,
    ABV,
    COLOR,
    N_FIGURES
};
const char* const FigureNames[N_FIGURES] = {"OG", "FG", "ABV", "colour"};

struct FixtureCase
{
    const wchar_t* file;
    // Per figure: the margin, 0 when the file's figure cannot be compared (the reason beside it).
    double margin[N_FIGURES];
    double fileColor;  // > 0: the colour to compare with instead of the file's own estimate
};

constexpr double GRAVITY = 0.006, ALCOHOL = 0.6, COLOR_SHARE = 0.15;

const FixtureCase Fixtures[] = {
    // Coffee Stout: its EST_OG fits batch plus trub (6.0 gal) at its actual 65.1 % efficiency,
    // while this program counts the 5.5 gal batch at the 70 % it names: OG and FG within 0.010.
    // Its EST_ABV of 6.23 does not follow from its own 1.049 and 1.015 (4.5 %): skipped. Its
    // EST_COLOR of 3.1 SRM contradicts its own COLOR of 37 and its black malts: 37 is used.
    {L"CoffeeStout.xml", {0.010, 0.010, 0, COLOR_SHARE}, 37},
    {L"Londonpride.xml", {GRAVITY, GRAVITY, ALCOHOL, COLOR_SHARE}, 0},
    {L"OatmealStout.xml", {GRAVITY, GRAVITY, ALCOHOL, COLOR_SHARE}, 0},
    // Simcoe IPA writes its YIELD in points per pound where BeerXML has per cent, so its
    // gravities and alcohol are not comparable; its colours are.
    {L"SimcoeIPA.xml", {0, 0, 0, COLOR_SHARE}, 0},
    // Punk IPA gives its gravities only.
    {L"punk-ipa-2010-current.xml", {GRAVITY, GRAVITY, 0, 0}, 0},
};

class QVRecipeFixtureFiguresTest : public QVRecipeTest
{
protected:
    // The recipe read from the file, recalculated: OG, FG, ABV, colour (SRM).
    bool Compute(const wxString& path, double (&figures)[N_FIGURES])
    {
        QStream in;
        if (!in.OpenFile(path, QSTREAM_READ, QSTREAM_XML))
            return false;
        const int read = ReadElements(db, RT_RECIPE, in, wxT("RECIPE"),
                                      [&](QData& r)
                                      {
                                          EXPECT_EQ(r.GetDouble(F_RECALC), 0);
                                          figures[OG] = r.GetDouble(F_R_EST_OG);
                                          figures[FG] = r.GetDouble(F_R_EST_FG);
                                          figures[ABV] = r.GetDouble(F_R_EST_ABV);
                                          figures[COLOR] = r.GetDouble(F_R_EST_COLOR);
                                      });
        return read == 1;
    }
};

TEST_F(QVRecipeFixtureFiguresTest, FiguresAgreeWithTheFiles)
{
    std::printf("%-28s %-7s %9s %9s %9s\n", "recipe", "figure", "file", "computed", "margin");
    for (const FixtureCase& c : Fixtures)
    {
        SCOPED_TRACE(wxString(c.file).utf8_string());
        const wxString path = RecipeFixturePath(c.file);
        std::map<std::string, std::string> tags = RecipeTags(path);
        ASSERT_FALSE(tags.empty());
        double computed[N_FIGURES] = {};
        ASSERT_TRUE(Compute(path, computed));
        const double file[N_FIGURES] = {FileGravity(tags, "OG"), FileGravity(tags, "FG"),
                                        FileFigure(tags, "ABV"),
                                        c.fileColor > 0 ? c.fileColor : FileColor(tags)};
        for (int f = 0; f < N_FIGURES; ++f)
        {
            const double margin = f == COLOR ? c.margin[f] * file[f] : c.margin[f];
            std::printf("%-28ls %-7s %9.4f %9.4f %9.4f%s\n", c.file, FigureNames[f], file[f],
                        computed[f], margin, c.margin[f] > 0 ? "" : " (not compared)");
            if (c.margin[f] <= 0)
                continue;
            SCOPED_TRACE(FigureNames[f]);
            ASSERT_FALSE(std::isnan(file[f]));
            EXPECT_NEAR(computed[f], file[f], margin);
        }
    }
}

// A file's mash infusions are given for the recipe's own grain and stay as written. The Coffee
// Stout's 12.42088242 L and 18.29819818 L (30.71908 L, 8.115 gal) were rescaled by the first
// recalculation from a mash of 10 lb to its 12.25 lb of grain, to 9.94 gal: more than the 8.69
// gal the brew takes, so the sparge came out at -1.25 gal.
TEST_F(QVRecipeFixtureFiguresTest, AFilesInfusionsStayAsWritten)
{
    QStream in;
    ASSERT_TRUE(in.OpenFile(RecipeFixturePath(L"CoffeeStout.xml"), QSTREAM_READ, QSTREAM_XML));
    const double written[] = {12.42088242, 18.29819818};  // litres
    const int read =
        ReadElements(db, RT_RECIPE, in, wxT("RECIPE"),
                     [&](QData& r)
                     {
                         EXPECT_EQ(r.GetDouble(F_RECALC), 0);
                         QData steps(&db, r.GetObject(F_R_MASH_STEPS));
                         ASSERT_EQ(steps.TGetSize(), 2);
                         for (int i = 0; i < 2; ++i)
                             EXPECT_NEAR(QData(&db, steps.TGetItem(i)).GetDouble(F_MS_INFUSION),
                                         QConvertUnits(written[i], QU_L, QU_FL_OZ), 1e-6)
                                 << i;
                         EXPECT_NEAR(r.GetDouble(F_R_MASH_TOTAL_WATER),
                                     QConvertUnits(written[0] + written[1], QU_L, QU_FL_OZ), 1e-6);
                         EXPECT_GT(r.GetDouble(F_R_SPARGE_VOLUME), 0);
                         EXPECT_EQ(QVRecipe::MashWaterSurplus(r), 0);
                     });
    EXPECT_EQ(read, 1);
}

// The tag reader: only the recipe's own text elements, the estimate before the plain figure,
// points and units read as the files write them.
TEST(QVRecipeFixtureTags, ReadsTheRecipesOwnFigures)
{
    std::map<std::string, std::string> coffee = RecipeTags(RecipeFixturePath(L"CoffeeStout.xml"));
    EXPECT_EQ(coffee["COLOR"], "37.0");                   // not the first malt's 3.0 further down
    EXPECT_EQ(coffee.count("AMOUNT"), 0u);                // an ingredient's
    EXPECT_NEAR(FileGravity(coffee, "OG"), 1.049, 1e-9);  // EST_OG before OG 1.04886421
    std::map<std::string, std::string> oatmeal = RecipeTags(RecipeFixturePath(L"OatmealStout.xml"));
    EXPECT_NEAR(FileGravity(oatmeal, "OG"), 1.059, 1e-9);  // "1059"
    EXPECT_NEAR(FileColor(oatmeal), 79 / 1.97, 1e-9);      // "79 EBC"
    std::map<std::string, std::string> pride = RecipeTags(RecipeFixturePath(L"Londonpride.xml"));
    EXPECT_NEAR(FileGravity(pride, "FG"), 1.015, 1e-9);  // "1.015 sg"
    EXPECT_TRUE(std::isnan(FileFigure(pride, "CARBONATION_TEMP")));
}
}  // namespace
