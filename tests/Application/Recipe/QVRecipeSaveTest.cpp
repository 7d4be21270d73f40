// Tests of a recipe saved from the editor's working copy and read back by the next start of the
// program: the yeast amounts the brewer changed, by scaling or by typing, come back as saved,
// whether the yeast counts packages or a volume.
#include "QVResIds.h"
#include "SeedRecipesWorld.h"
#include "VLocale.h"
#include "VUnits.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const wchar_t* const SAMPLE = L"Cascade Pale Ale";  // 5.5 gallons, one package of a liquid yeast

// The sample of the database's recipe table; invalid when there is none.
QData Sample(QDb& db)
{
    QData recipes(&db, db.GetTopTable(RT_RECIPE));
    for (int i = 0; i < recipes.TGetSize(); ++i)
    {
        QData recipe(&db, recipes.TGetItem(i));
        if (recipe.GetName() == SAMPLE)
            return recipe;
    }
    return QData();
}

// The recipe's first yeast; invalid when it has none.
QData YeastOf(QData& recipe)
{
    std::vector<QData> items;
    QVRecipe::ListedIngredients(recipe, items);
    for (QData& item : items)
        if (item.GetType() == RT_YEAST)
            return item;
    return QData();
}

// The amount as the editor and the reports show it: "2.0 pkg", "182 ml".
wxString Shown(QData& yeast)
{
    wxString text;
    yeast.GetField(F_ING_AMOUNT, text, QV_TEXT_UNITS);
    return text;
}

// Scales the recipe onto its own equipment made 10 / 5.5 as large: a 10 gallon batch.
void ScaleToTenGallons(QData& recipe)
{
    QDb* db = recipe.GetDb();
    QData larger(db, QData(db, recipe.GetObject(F_R_EQUIPMENT)).Clone());
    for (int size : {F_E_BATCH_SIZE, F_E_BOIL_SIZE})
        larger.SetDouble(size, larger.GetDouble(size) * 10 / 5.5);
    QVRecipe::ScaleRecipe(recipe, larger, /*rebalance=*/true);
    larger.Free();
}

// As the ingredient list's amount takes a typed text; the editor's refresh then recalculates.
void TypeAmount(QData& recipe, const wchar_t* amount)
{
    YeastOf(recipe).SetField(F_ING_AMOUNT, amount, 0);
    QVRecipe::Recalculate(recipe);
}

class QVRecipeSaveTest : public TablesOptionsTest
{
protected:
    QVTempDir data;
};

// Each case starts from a data folder of its own with the shipped sample, changes the editor's
// copy of it, saves the copy over the sample as the editor's Save does, ends the program and
// loads the data folder as the next start does.
TEST_F(QVRecipeSaveTest, ChangedYeastAmountsComeBackAfterARestart)
{
    const double liquid = QConvertUnits(100, QU_ML, QU_FL_OZ);  // a volume yeast's 100 ml
    const struct
    {
        const char* what;
        bool packages;
        void (*change)(QData& recipe);
        double amount;  // in the yeast's own unit, after the change
    } cases[] = {
        // 1 package x 10 / 5.5 = 1.82, counted whole.
        {"packages, scaled", true, ScaleToTenGallons, 2},
        {"packages, typed", true, [](QData& recipe) { TypeAmount(recipe, L"3"); }, 3},
        {"packages, a part typed", true, [](QData& recipe) { TypeAmount(recipe, L"1.5"); }, 1.5},
        // 100 ml x 10 / 5.5 = 181.8 ml.
        {"a volume, scaled", false, ScaleToTenGallons, liquid * 10 / 5.5},
        {"a volume, typed", false, [](QData& recipe) { TypeAmount(recipe, L"150 ml"); },
         QConvertUnits(150, QU_ML, QU_FL_OZ)},
    };
    int folder = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString path = data.File(wxString::Format(wxT("QuillVane%d.sqlite"), ++folder));
        wxString shown;
        {
            QDb db;
            ASSERT_TRUE(CopySeedDatabase(db, path));
            QData sample = Sample(db);
            ASSERT_TRUE(sample.IsValid());
            ASSERT_DOUBLE_EQ(YeastOf(sample).GetDouble(F_Y_AMOUNT), 1);
            if (!c.packages)
            {
                QData yeast = YeastOf(sample);
                yeast.SetInt(F_Y_PACKAGES, 0);
                yeast.SetDouble(F_Y_AMOUNT, liquid);
            }
            QData copy(&db, sample.Clone());
            c.change(copy);
            QData changed = YeastOf(copy);
            ASSERT_NEAR(changed.GetDouble(F_Y_AMOUNT), c.amount, 1e-9);
            shown = Shown(changed);
            ASSERT_TRUE(db.EditNow(db.GetTopTable(RT_RECIPE), sample.GetId(), copy.GetId()));
            db.GetSql()->Close();
        }
        QDb next;
        ASSERT_TRUE(LoadDataDatabase(next, path));
        QData recipe = Sample(next);
        ASSERT_TRUE(recipe.IsValid());
        QData yeast = YeastOf(recipe);
        EXPECT_EQ(yeast.GetInt(F_Y_PACKAGES), c.packages ? 1 : 0);
        // The database keeps numbers in ingredient lists as texts of seven decimals.
        EXPECT_NEAR(yeast.GetDouble(F_Y_AMOUNT), c.amount, 1e-7);
        EXPECT_EQ(Shown(yeast).utf8_string(), shown.utf8_string());
        next.GetSql()->Close();
    }
}
}  // namespace
