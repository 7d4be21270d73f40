// Grain searches of the recipe conversion: fermentables of the Grain table found by exact name,
// the colour grain that goes with an extract, the steepable substitutes of grains that must be
// mashed, and the merging and dropping of fermentables after a conversion.
#include "Recipe/QVRecipe.h"

#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Tables/QVGrain.h"
#include "Tables/QVTableFrame.h"
#include "VGlobals.h"
#include "VMessageBox.h"

#include <cmath>
#include <vector>

const QVRecipe::MashSubstitute QVRecipe::MashSubstitutes[80] = {
    {L"Acid Malt", L"Pale Liquid Extract"},
    {L"Amber Malt", L"Caramel/Crystal Malt - 20L"},
    {L"Aromatic Malt", L"Caravienne Malt"},
    {L"Barley, Flaked", L"Carafoam"},
    {L"Barley, Raw", L"Carafoam"},
    {L"Barley, Torrified", L"Carafoam"},
    {L"Biscuit Malt", L"Caramel/Crystal Malt - 20L"},
    {L"Brown Malt", L"Caramel/Crystal Malt - 60L"},
    {L"Brumalt", L"Caramel/Crystal Malt - 20L"},
    {L"Caramel Wheat Malt", L"Caramel/Crystal Malt - 40L"},
    {L"Cara-Pils/Dextrine", L"Carafoam"},
    {L"Corn, Flaked", L"Sugar, Table (Sucrose)"},
    {L"Honey Malt", L"Caramel/Crystal Malt - 20L"},
    {L"Lager Malt", L"Pilsner Liquid Extract"},
    {L"Melanoiden Malt", L"Caramel/Crystal Malt - 20L"},
    {L"Mild Malt", L"Pale Liquid Extract"},
    {L"Munich Malt", L"Amber Liquid Extract"},
    {L"Munich Malt - 10L", L"Amber Liquid Extract"},
    {L"Munich Malt - 20L", L"Amber Liquid Extract"},
    {L"Oats, Flaked", L"Carafoam"},
    {L"Oats, Malted", L"Carafoam"},
    {L"Pale Malt (2 Row) Bel", L"Pale Liquid Extract"},
    {L"Pale Malt (2 Row) UK", L"Pale Liquid Extract"},
    {L"Pale Malt (2 Row) US", L"Pale Liquid Extract"},
    {L"Pale Malt (6 Row) US", L"Pale Liquid Extract"},
    {L"Pale Malt, Maris Otter", L"Pale Liquid Extract"},
    {L"Pilsner (2 Row) Bel", L"Pilsner Liquid Extract"},
    {L"Pilsner (2 Row) Ger", L"Pilsner Liquid Extract"},
    {L"Pilsner (2 Row) UK", L"Pilsner Liquid Extract"},
    {L"Rice, Flaked", L"Rice Extract Syrup"},
    {L"Special Roast", L"Caramel/Crystal Malt - 60L"},
    {L"Toasted Malt", L"Caramel/Crystal Malt - 30L"},
    {L"Victory Malt", L"Caramel/Crystal Malt - 30L"},
    {L"Vienna Malt", L"Pale Liquid Extract"},
    {L"Wheat Malt, Bel", L"Wheat Liquid Extract"},
    {L"Wheat Malt, Dark", L"Wheat Liquid Extract"},
    {L"Wheat Malt, Ger", L"Wheat Liquid Extract"},
    {L"Wheat, Flaked", L"Wheat Liquid Extract"},
    {L"Wheat, Torrified", L"Wheat Liquid Extract"},
    {L"Wheat, Roasted", L"Wheat Liquid Extract"},
    {L"White Wheat Malt", L"Wheat Liquid Extract"},
    {L"Barley, Flaked (Thomas Fawcett)", L"Carafoam"},
    {L"Maize, Flaked (Thomas Fawcett)", L"Sugar, Table (Sucrose)"},
    {L"Oats, Malted (Thomas Fawcett)", L"Carafoam"},
    {L"Pale Malt, Golden Promise (Thomas Fawcett)", L"Pale Liquid Extract"},
    {L"Pale Malt, Halcyon (Thomas Fawcett)", L"Pale Liquid Extract"},
    {L"Pale Malt, Maris Otter (Thomas Fawcett)", L"Pale Liquid Extract"},
    {L"Wheat, Torrified (Thomas Fawcett)", L"Wheat Liquid Extract"},
    {L"Acidulated (Weyermann)", L"Pale Liquid Extract"},
    {L"Melanoidin (Weyermann)", L"Carared"},
    {L"Pale Malt (Weyermann)", L"Pale Liquid Extract"},
    {L"Pilsner (Weyermann)", L"Pilsner Liquid Extract"},
    {L"Rye Malt (Weyermann)", L"Caramel Rye (Weyermann)"},
    {L"Munich I (Weyermann)", L"Amber Liquid Extract"},
    {L"Munich II (Weyermann)", L"Amber Liquid Extract"},
    {L"Vienna Malt (Weyermann)", L"Pale Liquid Extract"},
    {L"Wheat Malt, Dark (Weyermann)", L"Wheat Liquid Extract"},
    {L"Wheat Malt, Pale (Weyermann)", L"Wheat Liquid Extract"},
    {L"Melanoidin (Hoepfner)", L"Carared"},
    {L"Munich Malt (Hoepfner)", L"Amber Liquid Extract"},
    {L"Pilsner (Hoepfner)", L"Pilsner Liquid Extract"},
    {L"Vienna Malt (Hoepfner)", L"Pale Liquid Extract"},
    {L"Wheat Malt, Dark (Hoepfner)", L"Wheat Liquid Extract"},
    {L"Wheat Malt, Pale (Hoepfner)", L"Wheat Liquid Extract"},
    {L"Pale Malt, Ale (IMC)", L"Pale Liquid Extract"},
    {L"Pilsner (IMC)", L"Pilsner Liquid Extract"},
    {L"Munich Malt (IMC)", L"Amber Liquid Extract"},
    {L"Pale Malt (Barrett Burston)", L"Pale Liquid Extract"},
    {L"Pale Malt, Ale (Barrett Burston)", L"Pale Liquid Extract"},
    {L"Pale Malt, Galaxy (Barrett Burston)", L"Pale Liquid Extract"},
    {L"Wheat Malt (Barrett Burston)", L"Pale Liquid Extract"},
    {L"Pilsner, Organic (Rhoen)", L"Pilsner Liquid Extract"},
    {L"Munich, Organic (Rhoen)", L"Pilsner Liquid Extract"},
    {L"Amber Malt (Joe White)", L"Caramel/Crystal Malt - 20L"},
    {L"Munich, Dark (Joe White)", L"Amber Liquid Extract"},
    {L"Munich, Light (Joe White)", L"Amber Liquid Extract"},
    {L"Pale Malt, Traditional Ale (Joe White)", L"Pale Liquid Extract"},
    {L"Pilsner, Malt Craft Export (Joe White)", L"Pilsner Liquid Extract"},
    {L"Wheat Malt, Malt Craft (Joe White)", L"Wheat Liquid Extract"},
    {L"", L""}};

namespace
{
constexpr double TINY = 0.0001;  // amounts, yields and efficiencies below count as zero
constexpr int TEMP_TABLE = 7222;
constexpr double NEGLIGIBLE_PERCENT = 0.2;  // of the fermentable weight

// Every fermentable but grain and adjuncts gives its whole yield, whatever the mash.
bool IsFullYield(int type)
{
    return type != QVGrain::GRAIN && type != QVGrain::ADJUNCT;
}

// An adjunct never counts here, even with its mash flag set, because the type must be GRAIN as
// well.
bool MustBeMashed(QData& grain)
{
    return grain.GetInt(F_G_TYPE) == QVGrain::GRAIN && grain.GetInt(F_G_RECOMMEND_MASH) != 0;
}

// The result is invalid when the database has no Grain table, so callers test IsValid before
// listing it.
QData GrainTable(QData& recipe)
{
    QDb* db = recipe.GetDb();
    return QData(db, db->GetTopTable(RT_GRAIN));
}

// The Grain table's pale malts and caramel malts, palest first, in a table that does not own
// them; freed with the object.
class ColourCandidates
{
public:
    // Names are matched by substring, so "Pale Malt, Maris Otter" qualifies as a pale malt. Both
    // kinds share one table, which is why First filters by name again.
    ColourCandidates(QData& recipe, QData& grains)
        : m_table(recipe.GetDb(), recipe.GetDb()->NewTable(TEMP_TABLE, RT_GRAIN, L"Temp",
                                                           /*ownData=*/false, /*growth=*/32))
    {
        std::vector<int> ids;
        grains.TGetItems(ids);
        for (int id : ids)
        {
            QData grain(recipe.GetDb(), id);
            const wxString name = grain.GetString(F_G_NAME);
            if (grain.IsValid() && (name.Contains(wxT("Pale Malt")) || name.Contains(CARAMEL)))
                m_table.TAdd(id);
        }
        // First relies on this order: the first match above a colour is the nearest one only
        // because the table runs from pale to dark. The name settles ties between equal colours.
        wxArrayInt order;
        order.Add(F_G_COLOR);
        order.Add(F_G_NAME);
        m_table.TSort(order);
    }
    // Frees the temporary table only; the grains listed in it belong to the Grain table and must
    // survive.
    ~ColourCandidates() { m_table.Free(); }
    // A copy would free the same temporary table a second time.
    ColourCandidates(const ColourCandidates&) = delete;
    ColourCandidates& operator=(const ColourCandidates&) = delete;

    // The first candidate whose name holds `part` and whose colour is above `colour`; 0 if none.
    int First(const wxString& part, double colour)
    {
        std::vector<int> ids;
        m_table.TGetItems(ids);
        for (int id : ids)
        {
            QData grain(m_table.GetDb(), id);
            // The comparison is strict, so a grain of exactly the given colour is passed over.
            if (grain.GetString(F_G_NAME).Contains(part) && grain.GetDouble(F_G_COLOR) > colour)
                return id;
        }
        return 0;
    }

    static constexpr const wchar_t* CARAMEL = L"Caramel/Crystal";

private:
    QData m_table;
};

// What a new colour grain shares whether caramel or pale.
struct NewGrainFigures
{
    // Borrowed text: the pointer must stay valid until NewColourGrain has stored the name.
    const wchar_t* name;
    double colour, diastaticPower, maxInBatch, protein, yield;
    int mustMash;
};

// Creates a new record in the recipe's database, not yet part of the ingredient list, and returns
// its id. Its amount starts at zero, so it adds nothing until a weight is set.
int NewColourGrain(QData& recipe, const NewGrainFigures& figures)
{
    QDb* db = recipe.GetDb();
    QData grain(db, db->New(RT_GRAIN));
    grain.SetString(F_G_NAME, figures.name);
    grain.SetDouble(F_G_COLOR, figures.colour);
    grain.SetDouble(F_G_DIASTATIC_POWER, figures.diastaticPower);
    grain.SetDouble(F_G_COARSE_FINE, 1.5);
    grain.SetDouble(F_G_MAX_IN_BATCH, figures.maxInBatch);
    grain.SetDouble(F_G_MOISTURE, 4);
    grain.SetDouble(F_G_PROTEIN, figures.protein);
    grain.SetInt(F_G_RECOMMEND_MASH, figures.mustMash);
    grain.SetInt(F_G_IN_RECIPE, 1);
    grain.SetDouble(F_G_AMOUNT, 0);
    grain.SetDouble(F_G_YIELD, figures.yield);
    grain.SetInt(F_G_TYPE, QVGrain::GRAIN);
    return grain.GetId();
}

// A caramel grain well above the target colour: 10 SRM for a light target, else the next step
// of 20 SRM above it.
int NewCaramelGrain(QData& recipe, double target)
{
    // The division is cut to a whole number before 1 is added, so a target on a step moves to the
    // next one: 24 gives 20 * (1 + 1) = 40, and 40 gives 60, not 40. Targets from 10 up to 20 give
    // 20.
    const double colour = target < 10 ? 10 : 20 * (int(target / 20) + 1);
    const wxString name = wxString::Format(wxT("Caramel/Crystal - %dL"), int(colour));
    return NewColourGrain(recipe, {name.wc_str(), colour, 0, 20, 13, 75, 0});
}

const wchar_t* TableSubstitute(const wxString& name)
{
    // The scan stops at the first row whose grain name is empty, so new pairs must go above that
    // row. The comparison is exact, maker's suffix included.
    for (const QVRecipe::MashSubstitute* pair = QVRecipe::MashSubstitutes; *pair->grain; ++pair)
        if (name == pair->grain)
            return pair->substitute;
    return nullptr;
}

// The Grain table's record that replaces a must-mash grain: its own substitute first, then the
// fixed table's.
int SubstituteRecord(QData& recipe, QData& grain)
{
    const wxString own = grain.GetString(F_G_EXTRACT_SUBSTITUTE);
    // A substitute named by the grain but absent from the Grain table is not final: the search
    // goes on to the fixed pairs. Zero comes back only when neither name leads to a record.
    if (!own.IsEmpty())
        if (const int found = QVRecipe::FindExactGrain(recipe, own.wc_str()))
            return found;
    const wchar_t* substitute = TableSubstitute(grain.GetString(F_G_NAME));
    return substitute ? QVRecipe::FindExactGrain(recipe, substitute) : 0;
}
}  // namespace

// The entries are handles on the recipe's own records, so a change made through them changes the
// recipe. Without an ingredient list the result is empty and the callers' loops do nothing.
std::vector<QData> QVRecipe::ListedFermentables(QData& recipe)
{
    std::vector<QData> items, all;
    if (ListedIngredients(recipe, all))
        for (QData& item : all)
            if (item.GetType() == RT_GRAIN)
                items.push_back(item);
    return items;
}

QData QVRecipe::IngredientTable(QData& recipe)
{
    return QData(recipe.GetDb(), recipe.GetObject(F_R_INGREDIENTS));
}

// Case counts, and the first of several equal names in table order wins. The id is that of the
// Grain table's own record: clone or copy it before changing anything. Zero means no table or no
// match.
int QVRecipe::FindExactGrain(QData& recipe, const wchar_t* name)
{
    QData grains = GrainTable(recipe);
    if (!grains.IsValid())
        return 0;
    std::vector<int> ids;
    grains.TGetItems(ids);
    for (int id : ids)
    {
        QData grain(recipe.GetDb(), id);
        if (grain.IsValid() && grain.GetString(F_G_NAME) == name)
            return id;
    }
    return 0;
}

// Returns the id of a fresh record, either a clone of a table grain or a newly made one, so the
// caller can set its amount without touching the Grain table. Zero is returned only without a
// Grain table.
int QVRecipe::FindColorGrain(QData& recipe, QData& extract, QData& base)
{
    QData grains = GrainTable(recipe);
    if (!grains.IsValid())
    {
        QV_ASSERT(false, wxT("QVRecipe"));
        return 0;
    }
    ColourCandidates candidates(recipe, grains);
    QDb* db = recipe.GetDb();
    if (extract.GetDouble(F_G_COLOR) > base.GetDouble(F_G_COLOR))
    {
        // A dark extract: a caramel malt of three times its colour tints the pale base.
        const double target = 3 * extract.GetDouble(F_G_COLOR);
        // With an extract of colour 8 on a base of 3, the target is 24, and the palest caramel
        // malt darker than 24 is taken. If the table has none, a 40 grain is made instead.
        const int found = candidates.First(ColourCandidates::CARAMEL, target);
        return found ? QData(db, found).Clone(db) : NewCaramelGrain(recipe, target);
    }
    // Every finite colour exceeds negative infinity, so this takes the palest pale malt in the
    // table. An extract no darker than the base ends up here, equal colours included.
    const int pale = candidates.First(wxT("Pale Malt"), -HUGE_VAL);
    return pale ? QData(db, pale).Clone(db)
                : NewColourGrain(recipe, {L"Pale Malt", 3, 140, 100, 12.3, 79, 1});
}

// Sets the substitute's amount so that it yields the same gravity points as the grain. Type and
// yield are read from the substitute, so both must be in place before the call.
void QVRecipe::SetEquivWeight(QData& substitute, double efficiency, QData& grain)
{
    const double amount = grain.GetDouble(F_G_AMOUNT);
    const bool grainFull = IsFullYield(grain.GetInt(F_G_TYPE));
    const bool substituteFull = IsFullYield(substitute.GetInt(F_G_TYPE));
    const double yield = substitute.GetDouble(F_G_YIELD);
    // Without a yield, or with no efficiency where one is needed, nothing says how much more or
    // less of the substitute gives the same gravity: it keeps the grain's weight.
    const bool needsEfficiency = !grainFull || !substituteFull;
    if (std::fabs(yield) < TINY || (needsEfficiency && std::fabs(efficiency) < TINY))
    {
        substitute.SetDouble(F_G_AMOUNT, amount);
        return;
    }
    const double grainYield = grain.GetDouble(F_G_YIELD);
    // Efficiency reduces only what comes from grain and adjuncts. For 10 of a grain yielding 78 at
    // 72 percent, the points are 10 * 78 * 0.72 = 561.6; an extract that also yields 78 then needs
    // 561.6 / 78 = 7.2. Between two mashed kinds the efficiency cancels out, leaving amount times
    // the ratio of the yields.
    const double points = grainFull ? grainYield * amount : amount * grainYield * efficiency / 100;
    substitute.SetDouble(F_G_AMOUNT,
                         substituteFull ? points / yield : points / (yield * efficiency / 100));
}

// Returns the id of a new record that the caller must free, or 0 when the grain needs no mash or
// has no substitute. The grain itself is left unchanged.
int QVRecipe::ConvertNonMashGrain(QData& recipe, QData& grain)
{
    if (!MustBeMashed(grain))
        return 0;
    const int found = SubstituteRecord(recipe, grain);
    if (!found)
        return 0;
    QDb* db = recipe.GetDb();
    QData result(db, grain.Clone(db));
    // This must come before SetEquivWeight, which needs the substitute's type and yield, and whose
    // amount the copy would otherwise overwrite.
    result.Copy(found);
    result.SetInt(F_G_IN_RECIPE, 0);
    SetEquivWeight(result, recipe.GetDouble(F_R_EFFICIENCY), grain);
    return result.GetId();
}

// Grains without a replacement stay in the recipe and are named in one message at the end. The
// result is true in either case.
bool QVRecipe::ConvertNonMashables(QData& recipe)
{
    wxString report = QGetRes()->GetString(S_CONVERT_NOT_STEEPABLE) + wxT("\n");
    bool listed = false;
    const bool substitute =
        QVTableFrame::GetOption(O_CONVERT_SUBSTITUTES, O_CONVERT_SUBSTITUTES_DEFAULT) != 0;
    for (QData& item : ListedFermentables(recipe))
    {
        // Done before the mash test, so extracts, adjuncts and grains that cannot be replaced
        // leave the mash too.
        if (item.GetInt(F_G_USE) == QVGrain::USE_MASH)
            item.SetInt(F_G_USE, QVGrain::USE_STEEP);
        if (!MustBeMashed(item))
            continue;
        // With substitution switched off the id is 0 and the handle invalid, so each must-mash
        // grain falls through to the report.
        QData replacement(recipe.GetDb(), substitute ? ConvertNonMashGrain(recipe, item) : 0);
        if (replacement.IsValid())
        {
            // Overwriting the listed record in place keeps the item's position in the ingredient
            // list. The copy also brings the use of the table's record, so steeping has to be set
            // again afterwards.
            item.Copy(replacement);
            item.SetInt(F_G_USE, QVGrain::USE_STEEP);
            // The replacement was only a carrier for the figures, and its contents are now in the
            // item.
            replacement.Free();
            continue;
        }
        report += item.GetString(F_G_NAME) + wxT("\n");
        listed = true;
    }
    if (listed)
        VMessageBox(report, wxT("Message"), wxOK);
    return true;
}

// Entries merge only when name, colour and type are all equal. The earliest entry of a group
// survives with its other fields unchanged and takes the summed amount: 5, 2 and 3 of one malt
// become a single 10.
void QVRecipe::CombineGrains(QData& recipe)
{
    QData list = IngredientTable(recipe);
    std::vector<QData> grains = ListedFermentables(recipe);
    std::vector<bool> merged(grains.size(), false);
    for (size_t i = 0; i < grains.size(); ++i)
    {
        if (merged[i])
            continue;
        // The start value cannot wrap below zero, because the outer loop does not run for an empty
        // list.
        for (size_t j = grains.size() - 1; j > i; --j)
        {
            // The flag is tested first so that an entry already removed from the list is not read
            // again.
            if (merged[j] || grains[j].GetString(F_G_NAME) != grains[i].GetString(F_G_NAME) ||
                grains[j].GetDouble(F_G_COLOR) != grains[i].GetDouble(F_G_COLOR) ||
                grains[j].GetInt(F_G_TYPE) != grains[i].GetInt(F_G_TYPE))
                continue;
            grains[i].SetDouble(F_G_AMOUNT,
                                grains[i].GetDouble(F_G_AMOUNT) + grains[j].GetDouble(F_G_AMOUNT));
            merged[j] = true;
            list.TDeleteId(grains[j].GetId());
        }
    }
}

void QVRecipe::DeleteUnusedGrains(QData& recipe)
{
    QData list = IngredientTable(recipe);
    std::vector<QData> grains = ListedFermentables(recipe);
    double total = 0;
    for (QData& grain : grains)
        total += grain.GetDouble(F_G_AMOUNT);
    // Guards the division below; a recipe whose fermentables all weigh zero keeps them.
    if (total <= 0)
        return;
    // The total is taken once, before any removal, so each share is measured against the original
    // weight. Out of 20, an amount of 0.03 is 0.15 percent and goes, while 0.05 is 0.25 percent
    // and stays.
    for (size_t i = grains.size(); i-- > 0;)
        if (grains[i].GetDouble(F_G_AMOUNT) / total * 100 < NEGLIGIBLE_PERCENT)
            list.TDeleteId(grains[i].GetId());
}
