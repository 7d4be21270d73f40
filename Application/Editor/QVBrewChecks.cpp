// The brewing checks: the recipe's values gathered once, the fixed list of checks over them, and
// the HTML of the findings in their three sections.
#include "Editor/QVBrewChecks.h"

#include "Editor/QVEditorRules.h"
#include "QData.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "Tables/QVMisc.h"
#include "Tables/QVYeast.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VMessageBox.h"
#include "VSeams.h"

#include <wx/datetime.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// Dividing by this drops the remainder, so 8 days and 23 hours count as 8 whole days.
constexpr long long SECONDS_PER_DAY = 86400;

// `number` stays 0 and `shown` stays empty, so two plain findings of the same text compare equal.
QVBrewFinding Plain(int textId)
{
    return {textId, false, 0.0};
}

// A finding that names a figure, written as the brewer's other figures are.
QVBrewFinding Filled(int textId, double number, int decimals)
{
    // The raw number is kept beside its written form because the comparison of findings looks at
    // both.
    return {textId, true, number, QFormatDouble(number, decimals)};
}

// A finding that names a quantity in the unit the brewer reads it in.
QVBrewFinding Shown(int textId, const wxString& quantity)
{
    return {textId, true, 0.0, quantity};
}

// The kind of the first water agent of the mash, the sparge or the boil that raises the pH (chalk
// or pickling lime), 0 when the list has none: only the first one is reported.
int FirstAlkalineAgent(QData& recipe)
{
    QDb* db = recipe.GetDb();
    QData list(db, recipe.GetObject(F_R_INGREDIENTS));
    // An ingredients field that holds no table counts as an empty list, so the loop is skipped and
    // the answer is 0.
    const int count = list.IsTable() ? list.TGetSize() : 0;
    for (int i = 0; i < count; ++i)
    {
        QData item(db, list.TGetItem(i));
        // The record type is tested before F_M_TYPE is read, so that field is only asked of misc
        // records.
        if (!item.IsValid() || item.GetType() != RT_MISC ||
            item.GetInt(F_M_TYPE) != QVMisc::WATER_AGENT)
            continue;
        const int use = item.GetInt(F_M_USE);
        // An agent with another use is passed over rather than ending the search, so chalk in the
        // mash is still found when it stands after one.
        if (use != QVMisc::USE_BOIL && use != QVMisc::USE_MASH && use != QVMisc::USE_SPARGE)
            continue;
        const int kind = item.GetInt(F_M_WATYPE);
        if (kind == QVMisc::PICKLING_LIME || kind == QVMisc::CHALK)
            return kind;
    }
    return 0;
}

int MashStepCount(QData& recipe)
{
    QData steps(recipe.GetDb(), recipe.GetObject(F_R_MASH_STEPS));
    return steps.IsTable() ? steps.TGetSize() : 0;
}

wxString FindingText(const wxString& text, const QVBrewFinding& finding)
{
    // With `formatted` set, the resource text is a format string for exactly one string argument,
    // and a literal per cent sign in it must be doubled. Without it the text goes out as it
    // stands.
    return finding.formatted ? wxString::Format(text, finding.shown) : text;
}

bool Outside(double value, double low, double high)
{
    // Both limits belong to the range: for 1.040 to 1.050, a value of 1.050 passes and 1.051 is
    // outside.
    return value < low || value > high;
}

// 1-3: the calendar and the yeast.
void CheckDateAndYeast(const QVBrewCheckValues& v, QVBrewFindings& f)
{
    // The distance has no sign, so past and coming brew dates are treated alike. Up to 8 days
    // gives nothing, 9 to 31 a note, and 32 or more an entry in the fix section instead of the
    // note.
    if (v.daysFromBrew > 8)
    {
        if (v.daysFromBrew > 31)
            f.fix.push_back(Plain(S_CHECK_DATE_FAR));
        else
            f.note.push_back(Plain(S_CHECK_DATE_AWAY));
    }
    if (v.type == QVEditorRules::MEAD)
        f.note.push_back(Plain(S_CHECK_MEAD));
    if (v.yeastAge < 0)
        f.warn.push_back(Plain(S_CHECK_YEAST_AGE_NEGATIVE));
    // Dry yeast is allowed twice the age of other yeast. At 20 months liquid yeast is reported and
    // dry yeast is not; exactly 18 or 36 months still passes.
    if ((!v.dryYeast && v.yeastAge > 18) || (v.dryYeast && v.yeastAge > 36))
        f.warn.push_back(Filled(S_CHECK_YEAST_OLD, v.yeastAge, 1));
}

// 4-5: cells and water.
void CheckCellsAndWater(const QVBrewCheckValues& v, QVBrewFindings& f)
{
    // The count without a starter decides first: when it is zero only the missing cells are
    // reported, and the comparison with the need is left out.
    if (!IsZero(v.cellsNoStarter))
    {
        // A second starter's count replaces the first one's, they are not added. With 200 needed,
        // 150 after the first and 220 after the second, nothing is reported.
        const double have = v.secondStarterUsed ? v.secondStarterCells : v.cellsWithStarter;
        if (v.cellsNeeded > have)
            f.warn.push_back(Filled(S_CHECK_CELLS_SHORT, v.cellsNeeded, 0));
    }
    else
        f.fix.push_back(Plain(S_CHECK_NO_CELLS));
    if (v.hasWaterProfile)
        f.warn.push_back(Plain(S_CHECK_TARGET_WATER));
    // A recipe without listed water is left to the test below, so the two findings never appear
    // together. Listed 640 against a total of 600 is 6.25 % off and is reported; 100 against 99.95
    // is 0.05 % off and passes.
    if (!IsZero(v.listedWater) && !QVBrewChecks::ValuesMatch(v.listedWater, v.totalWater))
        f.warn.push_back(Shown(S_CHECK_WATER_AMOUNT, v.totalWaterShown));
    if (IsZero(v.listedWater))
        f.warn.push_back(Plain(S_CHECK_NO_WATER));
}

// 6-9: the mash of a mashed recipe.
void CheckMash(const QVBrewCheckValues& v, QVBrewFindings& f)
{
    if (v.firstAlkalineAgent == QVMisc::PICKLING_LIME)
        f.warn.push_back(Plain(S_CHECK_LIME));
    else if (v.firstAlkalineAgent == QVMisc::CHALK)
        f.warn.push_back(Plain(S_CHECK_CHALK));
    // Only a pH that is too high counts: 5.3 against 5.2 is about 1.9 % over and is reported,
    // while 5.1 gives a negative percentage and passes.
    if (QVBrewChecks::Exceeds(v.adjMashPh, v.targetPh))
        f.warn.push_back(Plain(S_CHECK_MASH_PH));
    if (v.mashTotalWater < 0 || v.mashRunnings < 0)
        f.fix.push_back(Plain(S_CHECK_MASH_WATER));
    if (v.mashStepCount == 0)
        f.fix.push_back(Plain(S_CHECK_NO_MASH_STEPS));
    if (!IsZero(v.mashWaterSurplus))
        f.fix.push_back(Plain(S_CHECK_SPARGE));
}

// 16: no mash yields more than all of its extract, so a measured efficiency above 100 % comes
// from a figure entered wrong (most often the first runnings' gravity for all the runnings').
void CheckMeasuredEfficiencies(const QVBrewCheckValues& v, QVBrewFindings& f)
{
    constexpr double WHOLE_EXTRACT = 100;  // per cent
    // Exactly 100 passes, and so does the 0 of a figure not yet entered.
    if (v.mashEfficiency > WHOLE_EXTRACT)
        f.warn.push_back(Filled(S_CHECK_MASH_EFF_HIGH, v.mashEfficiency, 1));
    if (v.brewhouseEfficiency > WHOLE_EXTRACT)
        f.warn.push_back(Filled(S_CHECK_EFF_HIGH, v.brewhouseEfficiency, 1));
}
}  // namespace

double QVBrewChecks::PercentOver(double a, double b)
{
    // The floor keeps a zero or negative `a` from dividing by zero or turning the sign of the
    // result. The measure is relative to `a`, so swapping the arguments changes its size as well:
    // 100 over 80 gives 20, 80 over 100 gives -25.
    const double divisor = a > 0.001 ? a : 0.001;
    return (a - b) * 100 / divisor;
}

bool QVBrewChecks::ValuesMatch(double a, double b)
{
    // The size of the difference, not its sign: a shortfall of water is as much a mismatch as a
    // surplus.
    return IsZero(a - b) || std::fabs(PercentOver(a, b)) < 0.1;
}

bool QVBrewChecks::Exceeds(double a, double b)
{
    // The negation of a match that keeps the sign, so that a value that is no number still
    // counts as off its target.
    return !(IsZero(a - b) || PercentOver(a, b) < 0.1);
}

QVBrewCheckValues QVBrewChecks::ReadValues(QData& recipe)
{
    // Starts from the defaults of the struct; the fields of the two conditional blocks below keep
    // them when the recipe's type skips the block.
    QVBrewCheckValues v;
    v.type = recipe.GetInt(F_R_TYPE);
    wxDateTime brewed;
    recipe.GetDate(F_R_DATE, brewed);
    // The difference is taken in seconds and made positive before the division, so the day count
    // is rounded towards zero on both sides of the brew date.
    v.daysFromBrew =
        std::llabs(static_cast<long long>(QNow()) - brewed.GetTicks()) / SECONDS_PER_DAY;
    v.yeastAge = recipe.GetDouble(F_R_YEAST_AGE);
    v.dryYeast = recipe.GetInt(F_R_YEAST_FORM) == QVYeast::DRY;
    v.cellsNeeded = recipe.GetDouble(F_R_CELLS_NEEDED);
    v.cellsNoStarter = recipe.GetDouble(F_R_CELLS_NO_STARTER);
    v.cellsWithStarter = recipe.GetDouble(F_R_CELLS_WITH_STARTER);
    v.secondStarterCells = recipe.GetDouble(F_R_SEC_CELLS_STARTER);
    v.secondStarterUsed = recipe.GetInt(F_R_STARTER2_USED) != 0;
    v.hasWaterProfile = !recipe.GetString(F_R_WATER_PROFILE).empty();
    v.listedWater = QVRecipe::RawTotWaterIng(recipe);
    v.totalWater = recipe.GetDouble(F_R_TOTAL_WATER);
    // Fetched as text with its unit here, because Run sees only the gathered values and has no
    // recipe to ask.
    recipe.GetField(F_R_TOTAL_WATER, v.totalWaterShown, QV_TEXT_UNITS);
    // A recipe that is not mashed keeps a step count of 0 here, which Run must not take for a
    // missing mash; it tests the type again for that reason.
    if (QVEditorRules::IsMashed(v.type))
    {
        v.firstAlkalineAgent = FirstAlkalineAgent(recipe);
        v.adjMashPh = recipe.GetDouble(F_R_ADJ_MASH_PH);
        v.targetPh = recipe.GetDouble(F_R_TARGET_PH);
        v.mashTotalWater = recipe.GetDouble(F_R_MASH_TOTAL_WATER);
        v.mashRunnings = QVRecipe::MashRunnings(recipe);
        v.mashStepCount = MashStepCount(recipe);
        v.mashWaterSurplus = QVRecipe::MashWaterSurplus(recipe);
        v.tunVolNeeded = recipe.GetDouble(F_R_TUN_VOL_NEEDED);
        v.tunVol = recipe.GetDouble(F_R_TUN_VOL);
        v.mashEfficiency = recipe.GetDouble(F_R_MASH_EFFICIENCY);
        v.brewhouseEfficiency = recipe.GetDouble(F_R_ACTUAL_EFFICIENCY);
    }
    v.hasBoilIngredients = recipe.GetInt(F_R_HAS_BOIL_ING) != 0;
    v.boilSize = recipe.GetDouble(F_R_BOIL_SIZE);
    v.boilShortfall = QVRecipe::BoilShortfall(recipe);
    v.og = recipe.GetDouble(F_R_EST_OG);
    v.ogMin = recipe.GetDouble(F_R_OG_MIN);
    v.ogMax = recipe.GetDouble(F_R_OG_MAX);
    if (QVEditorRules::IsBeer(v.type))
    {
        v.ibu = recipe.GetDouble(F_R_IBU);
        v.ibuMin = recipe.GetDouble(F_R_IBU_MIN);
        v.ibuMax = recipe.GetDouble(F_R_IBU_MAX);
        v.colour = recipe.GetDouble(F_R_EST_COLOR);
        v.colourMin = recipe.GetDouble(F_R_COLOR_MIN);
        v.colourMax = recipe.GetDouble(F_R_COLOR_MAX);
        v.abv = recipe.GetDouble(F_R_EST_ABV);
        v.abvMin = recipe.GetDouble(F_R_ABV_MIN);
        v.abvMax = recipe.GetDouble(F_R_ABV_MAX);
    }
    return v;
}

// Works on the values alone, without recipe or clock, so equal values give equal findings. The
// order of the calls and tests is the order of the findings within each section, so moving one
// changes what the brewer reads first.
QVBrewFindings QVBrewChecks::Run(const QVBrewCheckValues& v)
{
    QVBrewFindings f;
    const bool mashed = QVEditorRules::IsMashed(v.type);
    const bool beer = QVEditorRules::IsBeer(v.type);
    CheckDateAndYeast(v, f);
    CheckCellsAndWater(v, f);
    // Without this guard an extract recipe, whose step count stays 0, would be told that its mash
    // steps are missing.
    if (mashed)
        CheckMash(v, f);
    // Both boil tests need boil ingredients, so a recipe that boils nothing gets neither finding.
    if (v.hasBoilIngredients && v.boilSize < 0)
        f.fix.push_back(Plain(S_CHECK_BOIL_SIZE));
    if (v.hasBoilIngredients && !IsZero(v.boilShortfall))
        f.fix.push_back(Plain(S_CHECK_SHORT_BOIL));
    // The gravity range is tested for every type; the three ranges after it only for beer, the one
    // case in which ReadValues fills them.
    if (Outside(v.og, v.ogMin, v.ogMax))
        f.note.push_back(Plain(S_CHECK_STYLE_OG));
    if (beer && Outside(v.ibu, v.ibuMin, v.ibuMax))
        f.note.push_back(Plain(S_CHECK_STYLE_IBU));
    if (beer && Outside(v.colour, v.colourMin, v.colourMax))
        f.note.push_back(Plain(S_CHECK_STYLE_COLOR));
    if (beer && Outside(v.abv, v.abvMin, v.abvMax))
        f.note.push_back(Plain(S_CHECK_STYLE_ABV));
    if (mashed && v.tunVolNeeded > v.tunVol)
        f.fix.push_back(Plain(S_CHECK_TUN));
    if (mashed)
        CheckMeasuredEfficiencies(v, f);
    return f;
}

wxString QVBrewChecks::Format(const QVBrewFindings& findings)
{
    auto text = [](int id)
    {
        wxString t;
        QGetResString(id, t);
        return t;
    };
    wxString result;
    // Appends one section to `result`, and nothing at all for an empty list, so no heading stands
    // without findings.
    auto section = [&](int headingId, const std::vector<QVBrewFinding>& list)
    {
        if (list.empty())
            return;
        // Only the list element is written here; the code adds no item tags, so any must come with
        // the finding texts.
        result += text(headingId) + wxT("<ul>");
        for (const QVBrewFinding& finding : list)
            result += FindingText(text(finding.textId), finding);
        result += wxT("</ul>");
    };
    section(S_CHECK_FIX_HEADING, findings.fix);
    section(S_CHECK_WARN_HEADING, findings.warn);
    section(S_CHECK_NOTE_HEADING, findings.note);
    // No section has written anything in this case, so the assignment replaces an empty string.
    if (findings.Empty())
        result = text(S_CHECK_CLEAN);
    return result;
}

void QVBrewChecks::RunBrewingChecks(QData& recipe, wxString& result)
{
    // The three stages run in this order, and the assignment discards whatever `result` held.
    result = Format(Run(ReadValues(recipe)));
}

bool QVBrewChecks::CheckRecipe(int, wxWindow& page, QData& recipe)
{
    wxString result;
    RunBrewingChecks(recipe, result);
    VHtmlMessageBox(result, recipe.GetName(), wxOK, &page, VTextCellSize(110, 24));
    return true;
}
