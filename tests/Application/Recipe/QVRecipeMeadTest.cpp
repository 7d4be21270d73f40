// Tests of the recipe's mead and wine additions against hand calculations, and of adding a
// nutrient with its undo record.
#include "RecipeRecalcWorld.h"

#include "Formulas/QuillVane4.h"
#include "QDb.h"
#include "QOpts.h"
#include "Recipe/QVRecipeUndo.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VUnits.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class QVRecipeMeadTest : public QVRecipeRecalcTest
{
protected:
    void SetUp() override
    {
        QVRecipeRecalcTest::SetUp();
        QGetOpt()->SetInt(O_ATTEN_FOLLOWS_MASH, 0);  // the yeast's attenuation as it is
        recipe.SetInt(F_R_TYPE, 0);  // no mash: the fermentables give their whole yield
        SetSizes(640, 800);
    }
    // Points per gallon of a 5-gallon batch from a fermentable of full yield.
    QData AddPoints(double points, int type, int use)
    {
        const double ounces = points * 5 * 16 / 46;
        QData item = AddGrain(wxT("Fermentable"), type, use, ounces);
        item.SetDouble(F_G_YIELD, 100);
        return item;
    }
    QData Ingredient(int index)
    {
        return QData(&db, QData(&db, recipe.GetObject(F_R_INGREDIENTS)).TGetItem(index));
    }
    double PerAddition(int method) { return recipe.GetDouble(method == 0 ? F_R_FERMO : F_R_FERMK); }
    int Count() { return QData(&db, recipe.GetObject(F_R_INGREDIENTS)).TGetSize(); }
};

TEST_F(QVRecipeMeadTest, NutrientsForTheMustAndTheYeastsNeed)
{
    // 25 Plato, medium need (0.9), 5 gal: Fermaid O 25 x 10 x 0.9 x 5 / 50 = 22.5 g, 5.625 g per
    // addition; YAN 40 x 5.625 / 18.927 l = 11.888 ppm, x 4 = 47.55. Fermaid K: / 100, 11.25 g,
    // 2.8125 per addition, 100 x 2.8125 / 18.927 = 14.860 ppm either way.
    AddPoints((ToSG(25) - 1) * 1000, QVGrain::SUGAR, QVGrain::USE_BOIL);
    // ToSG and ToPlato agree within 0.006 Plato, so the totals within a quarter of a per mille.
    ASSERT_NEAR(ToPlato(recipe.GetDouble(F_R_EST_OG)), 25, 0.006);
    recipe.SetInt(F_R_YEAST_FACTOR, 1);
    const struct
    {
        int method;
        double totalO, totalK, eachO, eachK, yan, equivalent;
    } cases[] = {{0, 22.5, 0, 5.625, 0, 11.888, 47.55}, {1, 0, 11.25, 0, 2.8125, 14.860, 14.860}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "method " << c.method);
        recipe.SetInt(F_R_MEAD_METHOD, c.method);
        EXPECT_NEAR(recipe.GetDouble(F_R_TOT_FERMO), c.totalO, 0.006);
        EXPECT_NEAR(recipe.GetDouble(F_R_TOT_FERMK), c.totalK, 0.003);
        EXPECT_NEAR(recipe.GetDouble(F_R_FERMO), c.eachO, 0.0015);
        EXPECT_NEAR(recipe.GetDouble(F_R_FERMK), c.eachK, 0.0008);
        EXPECT_NEAR(recipe.GetDouble(F_R_TOT_YAN), c.yan, 0.004);
        EXPECT_NEAR(recipe.GetDouble(F_R_TOT_YAN_EQUIV), c.equivalent, 0.015);
        wxString format, text;
        QGetResString(S_MT_NUTRIENT_FMT, format);
        recipe.GetField(F_R_NUTRIENTS, text, 0);
        EXPECT_EQ(text, wxString::Format(format, QFormatDouble(PerAddition(c.method), 1)));
        EXPECT_TRUE(text.Contains(c.method == 0 ? wxT("5.6") : wxT("2.8"))) << text;
    }
    // Low and high need: 0.75 and 1.25 of the total.
    recipe.SetInt(F_R_MEAD_METHOD, 0);
    recipe.SetInt(F_R_YEAST_FACTOR, 0);
    EXPECT_NEAR(recipe.GetDouble(F_R_TOT_FERMO), 18.75, 0.005);
    recipe.SetInt(F_R_YEAST_FACTOR, 2);
    EXPECT_NEAR(recipe.GetDouble(F_R_TOT_FERMO), 31.25, 0.008);
}

TEST_F(QVRecipeMeadTest, ShareOfHoney)
{
    EXPECT_EQ(recipe.GetDouble(F_R_PCT_HONEY), 0);  // no fermentable points: no division
    AddPoints(30, QVGrain::SUGAR, QVGrain::USE_BOIL);
    EXPECT_EQ(recipe.GetDouble(F_R_PCT_HONEY), 0);
    AddPoints(90, QVGrain::HONEY, QVGrain::USE_PRIMARY);
    EXPECT_NEAR(recipe.GetDouble(F_R_PCT_HONEY), 75, 1e-9);
    // Honey added at bottling does not ferment in the must.
    AddPoints(120, QVGrain::HONEY, 7);
    EXPECT_NEAR(recipe.GetDouble(F_R_PCT_HONEY), 75, 1e-9);
}

TEST_F(QVRecipeMeadTest, SulfiteAndSorbate)
{
    // pH 3.4: exp(2.21828 x 3.4 - 4.27809) = exp(3.264062) = 26.1556 ppm free SO2.
    recipe.SetDouble(F_R_FINAL_PH, 3.4);
    EXPECT_NEAR(recipe.GetDouble(F_R_RECOMMEND_SO2), 26.1556, 0.0001);
    // Per bottled gallon: 3.785 x ppm / 576 g of metabisulfite, 1.25 g of sorbate. A wine that
    // holds its target already needs none, and says so (above it, -0.06571 g a gallon was shown).
    const double gallons = recipe.GetDouble(F_R_BOTTLING_VOLUME) / 128;
    ASSERT_GT(gallons, 0);
    wxString none;
    QGetResString(S_SULFITE_NONE_NEEDED, none);
    const struct
    {
        double measured, target, perGallon;
        bool noneNeeded;
    } cases[] = {
        {0, 30, 0.19714, false}, {10, 30, 0.13142, false}, {30, 30, 0, true}, {40, 30, 0, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.measured << " ppm measured");
        recipe.SetDouble(F_R_FREE_SO2, c.measured);
        recipe.SetDouble(F_R_SO2_TARGET, c.target);
        EXPECT_NEAR(recipe.GetDouble(F_R_SO2_GRAMS) / gallons, c.perGallon, 0.00001);
        wxString shown;
        recipe.GetField(F_R_SO2_GRAMS, shown, 0);
        EXPECT_EQ(shown == none, c.noneNeeded) << shown;
        wxString stored;
        recipe.GetField(F_R_SO2_GRAMS, stored, QV_TEXT_STORAGE);  // files keep the number
        EXPECT_NEAR(QStringToDouble(stored, QV_TEXT_STORAGE), recipe.GetDouble(F_R_SO2_GRAMS),
                    1e-6);
    }
    EXPECT_NEAR(recipe.GetDouble(F_R_SORBATE), gallons * 1.25, 1e-9);
}

TEST_F(QVRecipeMeadTest, SugarBreaks)
{
    // OG 1.100 and a yeast that ferments everything (FG 1.000): a third gone at 1.0667, half at
    // 1.050, two thirds at 1.0333.
    AddPoints(100, QVGrain::EXTRACT, QVGrain::USE_BOIL);
    QData yeast = AddYeast(QVYeast::WINE, false);
    yeast.SetDouble(F_Y_MIN_ATTEN, 100);
    yeast.SetDouble(F_Y_MAX_ATTEN, 100);
    yeast.SetDouble(F_Y_TOLERANCE, 30);
    ASSERT_NEAR(recipe.GetDouble(F_R_EST_OG), 1.100, 1e-9);
    ASSERT_NEAR(recipe.GetDouble(F_R_EST_FG), 1.000, 1e-9);
    EXPECT_NEAR(recipe.GetDouble(F_R_ONE_THIRD_BREAK), 1.0667, 0.00005);
    EXPECT_NEAR(recipe.GetDouble(F_R_HALF_BREAK), 1.050, 1e-9);
    EXPECT_NEAR(recipe.GetDouble(F_R_TWO_THIRD_BREAK), 1.0333, 0.00005);
}

TEST_F(QVRecipeMeadTest, AddingANutrient)
{
    QVRecipeUndo undo(M_R_DUPLICATE, &db);
    ASSERT_TRUE(undo.m_items->IsValid());
    EXPECT_EQ(undo.m_items->TGetName(), wxT("Undo"));
    // 0 g adds nothing.
    QVRecipe::AddMeadNutrient(recipe, 0, 3, 1, &undo);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(undo.m_items->TGetSize(), 0);

    // No misc table holds Fermaid K: a new item as listed.
    QVRecipe::AddMeadNutrient(recipe, 2.5, 3, 1, &undo);
    ASSERT_EQ(Count(), 1);
    QData k = Ingredient(0);
    EXPECT_EQ(k.GetType(), RT_MISC);
    wxString text;
    k.GetField(F_M_NAME, text, 0);
    EXPECT_EQ(text, wxT("Fermaid K"));
    k.GetField(F_M_USE_FOR, text, 0);
    EXPECT_EQ(text, wxT("Yeast Nutrient"));
    k.GetField(F_M_NOTES, text, 0);
    EXPECT_EQ(text, wxT("Fermaid K"));
    EXPECT_EQ(k.GetInt(F_M_TYPE), 4);
    EXPECT_EQ(k.GetInt(F_M_AMOUNT_UNIT), 1);
    EXPECT_EQ(k.GetInt(F_M_USE), 2);
    EXPECT_EQ(k.GetInt(F_M_TIME_UNIT), 2);
    EXPECT_DOUBLE_EQ(k.GetDouble(F_M_AMOUNT), 2.5);
    EXPECT_DOUBLE_EQ(k.GetDouble(F_M_TIME), 3);
    EXPECT_DOUBLE_EQ(k.GetDouble(F_M_PRICE), 0);  // nobody priced it
    EXPECT_DOUBLE_EQ(k.GetDouble(F_M_BATCH_SIZE), recipe.GetDouble(F_R_BATCH_SIZE_SHOWN));
    ASSERT_EQ(undo.m_items->TGetSize(), 1);
    EXPECT_EQ(undo.m_items->TGetItem(0), k.GetId());

    // The misc table's own Fermaid O is copied, with the amount, day and uses of the addition.
    QData misc(&db, db.NewTable(RT_MISC, RT_MISC, L"Misc", true, 32));
    db.AddTopTable(misc.GetId(), RT_MISC);
    QData own(&db, db.New(RT_MISC));
    own.SetString(F_M_NAME, wxT("Fermaid O"));
    own.SetString(F_M_NOTES, wxT("From the brewer's own list"));
    own.SetInt(F_M_USE, 0);
    misc.TAdd(own.GetId());
    QVRecipe::AddMeadNutrient(recipe, 4, 7, 0, &undo);
    ASSERT_EQ(Count(), 2);
    QData o = Ingredient(1);
    EXPECT_NE(o.GetId(), own.GetId());
    o.GetField(F_M_NOTES, text, 0);
    EXPECT_EQ(text, wxT("From the brewer's own list"));
    EXPECT_EQ(o.GetInt(F_M_USE), 2);
    EXPECT_DOUBLE_EQ(o.GetDouble(F_M_AMOUNT), 4);
    EXPECT_DOUBLE_EQ(o.GetDouble(F_M_TIME), 7);
    EXPECT_EQ(undo.m_items->TGetSize(), 2);
    // Without an undo record the nutrient is still added.
    QVRecipe::AddMeadNutrient(recipe, 1, 1, 0, nullptr);
    EXPECT_EQ(Count(), 3);
    misc.Free();
}

// The undo record frees what it owns and leaves what stays in the recipe.
TEST_F(QVRecipeMeadTest, UndoRecordsFreeOnlyWhatTheyOwn)
{
    const int kept = db.New(RT_MISC);
    const int owned = db.New(RT_MISC);
    const int clone = recipe.Clone(&db);
    int listed = 0, table = 0;
    {
        QVRecipeUndo notOwning(M_R_DUPLICATE, &db);
        notOwning.m_items->TSetOwnData(false);
        notOwning.m_items->TAdd(kept);
        listed = notOwning.m_items->GetId();
    }
    EXPECT_TRUE(QData(&db, kept).IsValid());
    EXPECT_FALSE(QData(&db, listed).IsValid());
    {
        QVRecipeUndo owning(7450, &db);
        owning.m_items->TAdd(owned);
        owning.m_cloneId = clone;
        owning.m_cloneDb = &db;
        table = owning.m_items->GetId();
        EXPECT_EQ(owning.m_savedRow, 0);
        EXPECT_EQ(owning.m_itemId, 0);
    }
    EXPECT_FALSE(QData(&db, owned).IsValid());
    EXPECT_FALSE(QData(&db, clone).IsValid());
    EXPECT_FALSE(QData(&db, table).IsValid());
    QData(&db, kept).Free();
}
}  // namespace
