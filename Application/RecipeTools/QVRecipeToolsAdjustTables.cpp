// The grain-percentage and hop-bitterness tables: the recipe's fermentables by share of the grist
// and its bittering hops by IBU, edited in a dialog of up to 40 rows, the amounts written back
// with one undo record on OK.
#include "RecipeTools/QVRecipeTools.h"

#include "Recipe/QVRecipe.h"
#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Recipe/QVRecipeTemplates.h"
#include "Recipe/QVRecipeUndo.h"
#include "VMessageBox.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"
#include "VUnits.h"

#include <algorithm>
#include <memory>

namespace
{
constexpr int MAX_ROWS = 40;
constexpr int FIRST_ROW_ID = 3700;  // row k: name 3700 + 3k, share or IBU + 1, amount + 2
constexpr int EXTRACT_AMOUNT_DECIMALS = 1;

int NameId(int row)
{
    return FIRST_ROW_ID + 3 * row;
}

// The ingredients of one record type a table lists, in list order, at most 40; `take` may
// leave some out.
template <typename Take> std::vector<QData> TableItems(QData& recipe, int type, Take take)
{
    std::vector<QData> all, items;
    QVRecipe::ListedIngredients(recipe, all);
    for (QData& item : all)
        if (item.GetType() == type && take(item) && items.size() < size_t(MAX_ROWS))
            items.push_back(item);
    return items;
}

bool GivesBitterness(QData& hop)
{
    return hop.GetDouble(F_H_IBU) > 0;
}

double SumOfRows(QData& table, int rowCountId)
{
    const int rows = std::min(table.GetInt(rowCountId), MAX_ROWS);
    double total = 0;
    for (int k = 0; k < rows; ++k)
        total += table.GetDouble(NameId(k) + 1);
    return total;
}

// Opens the table's dialog on `table`, which lists `items`. An undo record of the items' amounts
// is made first; OK hands it to the view's list and writes the amount of row k into the k-th
// item, Cancel drops it. The table record is freed.
void RunTable(int command, wxWindow& panel, QData& recipe, QData& table, std::vector<QData>& items,
              int amountField, double (*rowAmount)(QData& table, int row))
{
    auto undo = std::make_unique<QVRecipeUndo>(command, recipe.GetDb());
    undo->m_items->TSetOwnData(false);  // the items stay in the recipe
    for (QData& item : items)
    {
        undo->m_items->TAdd(item.GetId());
        undo->m_savedValues.push_back(item.GetDouble(amountField));
    }
    wxString title;
    QGetRes()->GetShortMenuName(command, title);
    if (table.DoModalEdit(&panel, command, title, nullptr, /*closeOnly=*/false))
    {
        // A list that does not take the record leaves it with us: it is freed here.
        if (QVRecipeTemplates::Hooks().addToUndoList(recipe, panel, undo.get()))
            undo.release();
        for (size_t k = 0; k < items.size(); ++k)
            items[k].SetDouble(amountField, rowAmount(table, int(k)));
        QVRecipeTemplates::Hooks().pushDataAllTabs(panel, recipe);
    }
    table.Free();
    if (VPanel* vpanel = dynamic_cast<VPanel*>(&panel))
        vpanel->SetNextFocus(F_R_INGREDIENTS);
}

double GrainRowAmount(QData& table, int row)
{
    return table.GetDouble(NameId(row) + 2);
}

double HopRowAmount(QData& table, int row)
{
    const std::vector<double>& factors = QVRecipeTools::HopIBUFactors();
    return size_t(row) < factors.size() ? factors[size_t(row)] * table.GetDouble(NameId(row) + 1)
                                        : 0;
}

// The heading row, one row of three cells per row in use, then the total row.
VSizer* TableSizer(wxWindow* parent, QData& table, int rowCountId, std::vector<int> headings,
                   int totalText, std::vector<int> totals, int amountFlags)
{
    VSizerFactory f(parent, table);
    const int rows = std::min(table.GetInt(rowCountId), MAX_ROWS);
    f.BeginGrid(3, rows + 2, /*aligned=*/false);
    f.AddTextToGrid(headings);
    for (int k = 0; k < rows; ++k)
    {
        f.AddFieldToGrid(NameId(k), QFMT_NO_LABEL | QFMT_READONLY);
        f.AddFieldToGrid(NameId(k) + 1, QFMT_NO_LABEL);
        f.AddFieldToGrid(NameId(k) + 2, QFMT_NO_LABEL | amountFlags);
    }
    f.AddTextToGrid({totalText});
    for (int id : totals)
        f.AddFieldToGrid(id, QFMT_READONLY);
    if (totals.size() < 2)
        f.AddFieldToGrid(0, 0);
    return f.EndGrid(0);
}
}  // namespace

std::vector<double>& QVRecipeTools::HopIBUFactors()
{
    static std::vector<double> factors;
    return factors;
}

double QVRecipeTools::TotGrainAdjPct(QData& table)
{
    return SumOfRows(table, F_GA_ROWS);
}

double QVRecipeTools::TotHopAdjIBU(QData& table)
{
    return SumOfRows(table, F_HA_ROWS);
}

double QVRecipeTools::GrainAdjAmount(QData& table, int fieldId)
{
    // Shares that do not add up to 100 are normalised, so the amounts keep the total weight.
    const double totalShare = table.GetDouble(F_GA_TOTAL_PCT);
    const double divisor = totalShare > 1 ? totalShare : 1;
    return table.GetDouble(F_GA_TOTAL_WEIGHT) * table.GetDouble(fieldId - 1) / divisor;
}

double QVRecipeTools::HopAdjAmount(QData& table, int fieldId)
{
    // Every row's amount is declared, but only the rows filled at the last opening have a
    // factor: the others read 0.
    return HopRowAmount(table, (fieldId - FIRST_ROW_ID - 2) / 3);
}

VSizer* QVRecipeTools::GrainAdjSizerFunc(wxWindow* parent, QData* table, int)
{
    return TableSizer(parent, *table, F_GA_ROWS,
                      {S_GRAIN_ADJ_NAME, S_GRAIN_ADJ_SHARE, S_GRAIN_ADJ_AMOUNT}, S_GRAIN_ADJ_TOTAL,
                      {F_GA_TOTAL_PCT, F_GA_TOTAL_WEIGHT}, 0);
}

VSizer* QVRecipeTools::HopAdjSizerFunc(wxWindow* parent, QData* table, int)
{
    return TableSizer(parent, *table, F_HA_ROWS, {S_HOP_ADJ_NAME, S_HOP_ADJ_IBU, S_HOP_ADJ_AMOUNT},
                      S_HOP_ADJ_TOTAL, {F_HA_TOTAL_IBU}, QFMT_READONLY);
}

bool QVRecipeTools::GrainPercentAdjust(int command, wxWindow& panel, QData& recipe)
{
    const double weight = recipe.GetDouble(F_R_GRAIN_WEIGHT);
    if (weight <= 0)
    {
        VLibError(QGetRes()->GetString(S_GRAIN_ADJ_NO_WEIGHT).wc_str(), nullptr);
        return true;
    }
    QDb* db = recipe.GetDb();
    QData table(db, db->New(M_GRAIN_PERCENT));
    std::vector<QData> grains = TableItems(recipe, RT_GRAIN, [](QData&) { return true; });
    for (size_t k = 0; k < grains.size(); ++k)
    {
        table.SetString(NameId(int(k)), grains[k].GetString(F_G_NAME));
        table.SetDouble(NameId(int(k)) + 1, grains[k].GetDouble(F_G_AMOUNT) / weight * 100);
    }
    table.SetInt(F_GA_ROWS, int(grains.size()));
    table.SetDouble(F_GA_TOTAL_WEIGHT, weight);
    RunTable(command, panel, recipe, table, grains, F_G_AMOUNT, &GrainRowAmount);
    return true;
}

bool QVRecipeTools::HopIBUAdjust(int command, wxWindow& panel, QData& recipe)
{
    std::vector<double>& factors = HopIBUFactors();
    factors.clear();
    if (recipe.GetDouble(F_R_IBU) <= 0)
    {
        VLibError(QGetRes()->GetString(S_HOP_ADJ_NO_IBU).wc_str(), nullptr);
        return true;
    }
    QDb* db = recipe.GetDb();
    QData table(db, db->New(M_HOP_IBU));
    QSchema* rows = table.GetSchema();
    // Reading the bitterness above wrote each hop's own IBU.
    std::vector<QData> hops = TableItems(recipe, RT_HOPS, &GivesBitterness);
    for (size_t k = 0; k < hops.size(); ++k)
    {
        QData& hop = hops[k];
        const double amount = hop.GetDouble(F_H_AMOUNT);
        const double ibu = hop.GetDouble(F_H_IBU);
        const int row = NameId(int(k));
        table.SetString(row, hop.GetString(F_ING_LONG_NAME));
        table.SetDouble(row + 1, ibu);
        // Extracts are measured by volume; the units stay on the type until the next opening.
        const int form = hop.GetInt(F_H_FORM);
        if (form == HOP_FORM_CO2_EXTRACT || form == HOP_FORM_ISO_EXTRACT)
            rows->SetFixedUnits(row + 2, QUT_WEIGHT, QU_OZ, QU_ML, EXTRACT_AMOUNT_DECIMALS);
        else
            rows->SetUnits(row + 2, QUT_WEIGHT, QU_OZ, O_UNIT_SMALL_WEIGHT, 0);
        factors.push_back(amount / ibu);
    }
    table.SetInt(F_HA_ROWS, int(hops.size()));
    RunTable(command, panel, recipe, table, hops, F_H_AMOUNT, &HopRowAmount);
    return true;
}
