// The recipe's ingredients by kind and by brew phase, as reports and the brew-day lists take them,
// and the report writers of those tables, the profiles and the colour swatch.
#include "QStream.h"
#include "RecipeRecalcWorld.h"
#include "Tables/QVTableFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
class QVRecipeDisplayTablesTest : public QVRecipeRecalcTest
{
protected:
    QData AddMisc(const wxString& name, int use, int type)
    {
        QData misc = AddIngredient(recipe, RT_MISC, F_M_NAME, name);
        misc.SetInt(F_M_USE, use);
        misc.SetInt(F_M_TYPE, type);
        return misc;
    }
    QData AddNamedHop(const wxString& name, int use)
    {
        QData hop = AddHop(use, 1);
        hop.SetString(F_H_NAME, name);
        return hop;
    }
    QData AddNamedYeast(const wxString& name, bool secondary)
    {
        QData yeast = AddYeast(0, secondary);
        yeast.SetString(F_Y_NAME, name);
        return yeast;
    }
    // One item for every use the phases tell apart.
    void AddEveryUse()
    {
        AddNamedHop(wxT("HopMash"), QVHops::USE_MASH);
        AddNamedHop(wxT("HopBoil"), QVHops::USE_BOIL);
        AddNamedHop(wxT("HopDry"), QVHops::USE_DRY);
        AddNamedHop(wxT("HopFW"), QVHops::USE_FIRST_WORT);
        AddNamedHop(wxT("HopWhirl"), QVHops::USE_WHIRLPOOL);
        const std::pair<const wchar_t*, int> grains[] = {
            {L"Pils", QVGrain::USE_MASH},        {L"Crystal", QVGrain::USE_STEEP},
            {L"DME", QVGrain::USE_BOIL},         {L"Honey", QVGrain::USE_WHIRLPOOL},
            {L"Sugar", QVGrain::USE_PRIMARY},    {L"Fruit", QVGrain::USE_SECONDARY},
            {L"Priming", QVGrain::USE_BOTTLING}, {L"SpargeMalt", QVGrain::USE_SPARGE},
            {L"Later", QVGrain::USE_LATER}};
        for (const auto& g : grains)
            AddGrain(g.first, QVGrain::GRAIN, g.second, 16);
        AddMisc(wxT("Moss"), QVMisc::USE_BOIL, 0);
        AddMisc(wxT("Hulls"), QVMisc::USE_MASH, 0);
        AddMisc(wxT("Gypsum"), QVMisc::USE_MASH, QVMisc::WATER_AGENT);
        AddMisc(wxT("Nutrient"), QVMisc::USE_PRIMARY, 0);
        AddMisc(wxT("Oak"), QVMisc::USE_SECONDARY, 0);
        AddMisc(wxT("Gelatin"), QVMisc::USE_BOTTLING, 0);
        AddMisc(wxT("SpargeSalt"), QVMisc::USE_SPARGE, QVMisc::WATER_AGENT);
        AddMisc(wxT("Spice"), QVMisc::USE_WHIRLPOOL, 0);
        AddIngredient(recipe, RT_WATER, F_W_NAME, wxT("Tap"));
        AddNamedYeast(wxT("Ale"), false);
        AddNamedYeast(wxT("Brett"), true);
    }
    void SetStages(int stages)
    {
        recipe.SetInt(F_R_FERMENTATION_TYPE, stages - 1);
        ASSERT_EQ(recipe.GetInt(F_R_STAGES), stages);
    }
    // The names in a selection in its order; the selection is freed.
    std::vector<wxString> NamesOf(int tableId)
    {
        QData table(&db, tableId);
        EXPECT_TRUE(table.IsTable());
        std::vector<wxString> names;
        for (int i = 0; i < table.TGetSize(); ++i)
            names.push_back(QData(&db, table.TGetItem(i)).GetName());
        table.Free();
        return names;
    }
    std::vector<wxString> Sorted(std::vector<wxString> names)
    {
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<wxString> Selection(int selector)
    {
        return Sorted(NamesOf(QVRecipe::GetSelectedIngredients(recipe, selector)));
    }
    wxString Written(int kind, void (*writer)(QStream&, QData&, int), int fieldId)
    {
        QStream out;
        out.OpenOutputString(wxEmptyString, kind);
        writer(out, recipe, fieldId);
        wxString text;
        out.GetOutputString(text);
        return text;
    }
};

using Names = std::vector<wxString>;

// Each phase's items, from the phase table of the brew day: which uses of hops, fermentables and
// misc items go where, water agents with the water, secondary items with a second stage only.
TEST_F(QVRecipeDisplayTablesTest, SelectsTheIngredientsOfEachBrewPhase)
{
    AddEveryUse();
    struct Case
    {
        int type;  // recipe type
        int stages;
        int selector;
        Names names;  // sorted
    };
    const Case cases[] = {
        {2, 2, F_R_MASH_INGREDIENTS, {L"HopMash", L"Hulls", L"Pils", L"SpargeSalt"}},
        {2, 2, F_R_SPARGE_INGREDIENTS, {L"SpargeMalt"}},
        {2, 2, F_R_STEEP_INGREDIENTS, {L"Crystal"}},
        {2, 2, F_R_BOIL_INGREDIENTS, {L"DME", L"HopBoil", L"Moss"}},
        {2, 2, F_R_STEEP_HOPS, {L"Honey", L"HopWhirl", L"Spice"}},
        {2, 2, F_R_FIRST_WORT_HOPS, {L"HopFW"}},
        {2, 2, F_R_PRIMARY_INGREDIENTS, {L"Nutrient"}},
        {2, 2, F_R_SECONDARY_INGREDIENTS, {L"Brett", L"Fruit", L"Oak"}},
        {2, 2, F_R_BOTTLING_INGREDIENTS, {L"Gelatin", L"HopDry", L"Priming"}},
        {2, 2, F_R_WATER_PREP, {L"Gypsum", L"Tap"}},
        {2, 2, F_R_FERMENT_INGREDIENTS, {L"Ale", L"Sugar"}},
        // one stage: the secondary's items go into the primary
        {2, 1, F_R_PRIMARY_INGREDIENTS, {L"Brett", L"Fruit", L"Nutrient", L"Oak"}},
        {2, 1, F_R_SECONDARY_INGREDIENTS, {}},
        {2, 1, F_R_FERMENT_INGREDIENTS, {L"Ale", L"Sugar"}},
        // partial mash has a mash; extract has none, whatever its items
        {1, 2, F_R_MASH_INGREDIENTS, {L"HopMash", L"Hulls", L"Pils", L"SpargeSalt"}},
        {0, 2, F_R_MASH_INGREDIENTS, {}},
        {0, 2, F_R_SPARGE_INGREDIENTS, {}},
        {0, 2, F_R_FIRST_WORT_HOPS, {}},
        {0, 2, F_R_STEEP_INGREDIENTS, {L"Crystal"}},
        {0, 2, F_R_WATER_PREP, {L"Gypsum", L"Tap"}},
        // not a phase
        {2, 2, F_R_HOPS, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "type " << c.type << ", " << c.stages << " stages, " << c.selector);
        recipe.SetInt(F_R_TYPE, c.type);
        SetStages(c.stages);
        EXPECT_EQ(Selection(c.selector), c.names);
    }
}

// The tables hold the list's items without owning them: freeing one leaves the recipe whole.
TEST_F(QVRecipeDisplayTablesTest, FreeingASelectionKeepsTheIngredients)
{
    AddEveryUse();
    const std::vector<int> before = QVRecipe::IngredientIds(recipe);
    QData boil(&db, QVRecipe::GetSelectedIngredients(recipe, F_R_BOIL_INGREDIENTS));
    EXPECT_EQ(boil.TGetSize(), 3);
    boil.Free();
    QData hops(&db, QVRecipe::FilterIngredients(recipe, RT_HOPS, M_GROUP_INGREDIENTS));
    EXPECT_EQ(hops.TGetSize(), 5);
    EXPECT_EQ(hops.TGetType(), M_GROUP_INGREDIENTS);
    hops.Free();
    EXPECT_EQ(QVRecipe::IngredientIds(recipe), before);
    for (int id : before)
        EXPECT_TRUE(QData(&db, id).IsValid()) << id;
}

// By kind: one record type in list position order; its table named by the kind's menu name.
TEST_F(QVRecipeDisplayTablesTest, FiltersOneKindInListOrder)
{
    AddEveryUse();
    QData(&db, QVRecipe::IngredientIds(recipe)[0]).SetInt(F_ING_ORDER, 9);  // HopMash last
    int position = 1;
    for (int id : QVRecipe::IngredientIds(recipe))
        if (QData(&db, id).GetType() == RT_HOPS && QData(&db, id).GetInt(F_ING_ORDER) == 0)
            QData(&db, id).SetInt(F_ING_ORDER, position++);
    const int id = QVRecipe::FilterIngredients(recipe, RT_HOPS, RT_HOPS);
    wxString menuName;
    QGetRes()->GetShortMenuName(RT_HOPS, menuName);
    EXPECT_EQ(QData(&db, id).TGetName(), menuName);
    EXPECT_EQ(NamesOf(id), (Names{L"HopBoil", L"HopDry", L"HopFW", L"HopWhirl", L"HopMash"}));
    EXPECT_EQ(NamesOf(QVRecipe::FilterIngredients(recipe, RT_YEAST, RT_YEAST)),
              (Names{L"Ale", L"Brett"}));
}

// Phases keep list position, then type, then the heavier first; bottling goes by type and name,
// whichever selection was sorted before it.
TEST_F(QVRecipeDisplayTablesTest, SortsBottlingByNameAndOtherPhasesByPosition)
{
    const std::pair<const wchar_t*, int> hops[] = {{L"Zeus", 1}, {L"Amarillo", 2}};
    for (const auto& h : hops)
    {
        AddNamedHop(h.first, QVHops::USE_BOIL).SetInt(F_ING_ORDER, h.second);
        AddNamedHop(h.first, QVHops::USE_DRY).SetInt(F_ING_ORDER, h.second);
    }
    AddNamedHop(wxT("Light"), QVHops::USE_BOIL).SetDouble(F_H_AMOUNT, 0.5);
    AddNamedHop(wxT("Heavy"), QVHops::USE_BOIL).SetDouble(F_H_AMOUNT, 3);
    EXPECT_EQ(NamesOf(QVRecipe::GetSelectedIngredients(recipe, F_R_BOIL_INGREDIENTS)),
              (Names{L"Heavy", L"Light", L"Zeus", L"Amarillo"}));
    EXPECT_EQ(NamesOf(QVRecipe::GetSelectedIngredients(recipe, F_R_BOTTLING_INGREDIENTS)),
              (Names{L"Amarillo", L"Zeus"}));
    EXPECT_EQ(NamesOf(QVRecipe::GetSelectedIngredients(recipe, F_R_BOIL_INGREDIENTS)),
              (Names{L"Heavy", L"Light", L"Zeus", L"Amarillo"}));
}

// A report printed without a document (a tool's database) writes no tables; the profiles and the
// colour still write their texts.
TEST_F(QVRecipeDisplayTablesTest, WritesProfileNamesAndTheColourSwatch)
{
    AddGrain(wxT("Pale"), QVGrain::GRAIN, QVGrain::USE_MASH, 160);
    recipe.SetString(F_R_STYLE_NAME, wxT("Bitter & Twisted"));
    Recalculate();
    EXPECT_EQ(Written(QSTREAM_TEXT, &QVRecipe::SpecialTableFunc, F_R_HOPS), wxString());
    EXPECT_EQ(Written(QSTREAM_HTML, &QVRecipe::SpecialTableFunc, F_R_REPORT_STYLE),
              wxT("Bitter &amp; Twisted"));
    wxString colour, rgb;
    recipe.GetField(F_R_EST_COLOR, colour, 0);
    recipe.GetField(F_R_RGB_COLOR, rgb, 0);
    ASSERT_FALSE(rgb.empty());
    EXPECT_EQ(Written(QSTREAM_TEXT, &QVRecipe::SpecialTableFunc, F_R_COLOR_SWATCH), colour);
    EXPECT_EQ(Written(QSTREAM_HTML, &QVRecipe::SpecialTableFunc, F_R_COLOR_SWATCH),
              wxT("<TABLE><TD BGCOLOR=\"") + rgb + wxT("\"><FONT COLOR=\"") + rgb +
                  wxT("\"> Color </FONT></TD></TABLE>"));
    EXPECT_EQ(Written(QSTREAM_TEXT, &QVRecipe::SpecialTableFunc, F_R_BATCH_SIZE_METRIC),
              wxString());
}
}  // namespace
