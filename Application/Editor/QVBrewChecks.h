// The brewing checks of the recipe editor: plausibility checks over the working copy of a recipe
// (brew date, yeast, water, mash, volumes, the style's ranges, measured efficiencies no brew
// reaches), whose findings are shown sorted
// into three sections of one HTML box. The checks read the recipe's computed values; they change
// nothing.
#pragma once

#include <wx/string.h>

#include <vector>

class QData;
class wxWindow;

// What the checks read of a recipe, gathered once so that each check is a plain comparison.
// Volumes in fl oz, cells in billions, the yeast's age in months; a volume a finding names is
// also kept as the brewer reads it.
struct QVBrewCheckValues
{
    int type = 2;                // 7193: 0 extract .. 6 seltzer
    long long daysFromBrew = 0;  // whole days between now and the brew date, without sign
    double yeastAge = 0;
    bool dryYeast = false;
    double cellsNeeded = 0;
    double cellsNoStarter = 0;
    double cellsWithStarter = 0;
    double secondStarterCells = 0;
    bool secondStarterUsed = false;
    bool hasWaterProfile = false;  // a target water is named
    double listedWater = 0;        // the water ingredients' amounts
    double totalWater = 0;
    wxString totalWaterShown;    // totalWater in the brewer's volume unit, with its label
    int firstAlkalineAgent = 0;  // the agent kind (6 chalk, 8 pickling lime) of the first one
    double adjMashPh = 0;
    double targetPh = 5.2;
    double mashTotalWater = 0;
    double mashRunnings = 0;  // the mash water less what grain and deadspace keep; may be < 0
    int mashStepCount = 0;
    double mashWaterSurplus = 0;  // what the mash takes beyond the kettle's need: no sparge
    bool hasBoilIngredients = false;
    double boilSize = 0;
    double boilShortfall = 0;  // the batch size less what the boil and the top-up give
    double og = 0, ogMin = 0, ogMax = 0;
    double ibu = 0, ibuMin = 0, ibuMax = 0;
    double colour = 0, colourMin = 0, colourMax = 0;
    double abv = 0, abvMin = 0, abvMax = 0;
    double tunVolNeeded = 0, tunVol = 0;
    double mashEfficiency = 0;       // per cent, measured; 0 until the brewer enters the figures
    double brewhouseEfficiency = 0;  // per cent, likewise
};

// One finding: the resource text `textId`, a format text filled with `shown` when `formatted`: a
// figure (`number`, written in the brewer's decimal mark) or a quantity as the brewer reads it.
struct QVBrewFinding
{
    int textId;
    bool formatted;
    double number;
    wxString shown = wxString();
    bool operator==(const QVBrewFinding& other) const
    {
        return textId == other.textId && formatted == other.formatted && number == other.number &&
               shown == other.shown;
    }
};

// The three sections in the order they are shown: to put right before brewing (A), to look at
// (B), and departures from the style or the calendar (C).
struct QVBrewFindings
{
    std::vector<QVBrewFinding> fix, warn, note;
    bool Empty() const { return fix.empty() && warn.empty() && note.empty(); }
};

class QVBrewChecks
{
public:
    // The command handler of "Check the recipe": runs the checks on the editor's working copy
    // and shows the result in a box titled with the recipe's name. Always true.
    static bool CheckRecipe(int id, wxWindow& page, QData& recipe);
    // The result's HTML (emptied first).
    static void RunBrewingChecks(QData& recipe, wxString& result);

    // The values the checks read of the recipe, at the clock's present time.
    static QVBrewCheckValues ReadValues(QData& recipe);
    // The checks, in their fixed order.
    static QVBrewFindings Run(const QVBrewCheckValues& values);
    // The headed sections that are not empty, or the text of a clean recipe when all are.
    static wxString Format(const QVBrewFindings& findings);

    // True when b is a (within 0.0001) or lies less than 0.1 % of a away from it, above or below
    // (of 0.001 when a is smaller than that).
    static bool ValuesMatch(double a, double b);
    // True when a lies above b by 0.1 % of a or more (of 0.001 when a is smaller than that) and
    // not within 0.0001: the mash pH's one finding asks for acid, which only a pH above its
    // target needs.
    static bool Exceeds(double a, double b);

private:
    // a - b in per cent of a, of 0.001 when a is smaller than that; with its sign.
    static double PercentOver(double a, double b);
};
