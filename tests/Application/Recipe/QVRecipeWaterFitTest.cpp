// Tests of the best-fit salt additions: the texts of the water-match dialog and the water agents
// written into the ingredient list when the brewer takes them.
#include "RecipeWaterWorld.h"

#include "QDb.h"
#include "QResource.h"
#include "VBrewMath.h"

#include <vector>

namespace
{
const int SALT_KINDS = QVRecipe::WATER_SALT_COUNT;

// The source water of these tests and a target that is the source plus `grams` per gallon of one
// salt (index 0 gypsum .. 7 lime): the fit must give back exactly that salt.
const double SOURCE[6] = {20, 5, 10, 30, 25, 40};

class QVRecipeWaterFitTest : public QVRecipeWaterTest
{
protected:
    void SetTarget(int salt, double grams, double scale = 1)
    {
        for (int k = 0; k < 6; ++k)
            recipe.SetDouble(F_R_TARGET_CALCIUM + k,
                             SOURCE[k] * scale + grams * SaltIonPpm(salt, k));
    }
    void AddSource() { AddWater(wxT("Tap"), 1024, {20, 5, 10, 30, 25, 40}); }
    // The agents of the list in order: kind, use, grams.
    struct Agent
    {
        int kind, use;
        double grams;
    };
    std::vector<Agent> Agents()
    {
        std::vector<Agent> agents;
        std::vector<int> ids;
        List().TGetItems(ids);
        for (int id : ids)
        {
            QData item(&db, id);
            if (item.GetType() == RT_MISC)
                agents.push_back(
                    {item.GetInt(F_M_WATYPE), item.GetInt(F_M_USE), item.GetDouble(F_M_AMOUNT)});
        }
        return agents;
    }
    static wxString Part(int nameId, bool strip, double grams)
    {
        const wxString name = QGetRes()->GetString(nameId);
        return (strip ? StripParens(name.wc_str()) : name) +
               wxString::Format(wxT(": %4.1f g"), grams);
    }
};

// Target equal to the source: every salt 0 in the texts; confirming deletes the first mash and
// the first sparge agent of every kind it meets and adds none. A second gypsum stays.
TEST_F(QVRecipeWaterFitTest, TargetEqualToTheSourceRemovesTheFirstAgents)
{
    AllGrain(640, 384);
    AddSource();
    SetTarget(0, 0);
    AddAgent(wxT("Gypsum"), QVMisc::USE_MASH, 3, 640);
    AddAgent(wxT("Gypsum"), QVMisc::USE_MASH, 4, 640);
    AddAgent(wxT("Chalk"), QVMisc::USE_MASH, 1, 640);
    AddAgent(wxT("Gypsum"), QVMisc::USE_SPARGE, 2, 384);
    AddAgent(wxT("Lactic Acid"), QVMisc::USE_MASH, 2, 640);
    double salts[SALT_KINDS];
    QVRecipe::CalcWaterMatch(recipe, salts);
    for (double s : salts)
        EXPECT_NEAR(s, 0, 1e-9);
    wxString mashText = recipe.GetString(F_R_BESTWATERADDS);
    EXPECT_EQ(mashText.Freq(wxT(',')), 7) << mashText;
    EXPECT_EQ(mashText.Replace(wxT(":  0.0 g"), wxT("")), 8) << mashText;
    EXPECT_TRUE(recipe.GetString(F_R_BESTWATERADDS).StartsWith(Part(S_AGENT_GYPSUM, true, 0)));

    QVRecipe::UpdateWaterSalts(recipe);
    const std::vector<Agent> left = Agents();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].kind, QVMisc::GYPSUM);
    EXPECT_EQ(left[0].grams, 4);
    EXPECT_EQ(left[1].kind, QVMisc::LACTIC_ACID);
}

// Chalk and lime may be forbidden: a target that only chalk (or lime) would reach exactly gets
// none of it in the texts (the other, almost alike, stands in), and the first mash agent of it
// is removed.
TEST_F(QVRecipeWaterFitTest, ForbiddenChalkAndLime)
{
    struct Case
    {
        int flag;
        int salt;  // index
        int nameId;
    } cases[] = {{F_R_FIT_NO_CHALK, 5, S_AGENT_CHALK}, {F_R_FIT_NO_LIME, 7, S_AGENT_LIME}};
    AllGrain(640, 0);
    AddSource();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.salt);
        ClearIngredients();
        AddSource();
        AddAgent(c.salt == 5 ? wxT("Chalk") : wxT("Pickling Lime"), QVMisc::USE_MASH, 2, 640);
        SetTarget(c.salt, 1);
        recipe.SetInt(F_R_FIT_NO_CHALK, 0);
        recipe.SetInt(F_R_FIT_NO_LIME, 0);
        recipe.SetInt(c.flag, 1);
        double salts[SALT_KINDS];
        QVRecipe::CalcWaterMatch(recipe, salts);
        EXPECT_EQ(salts[c.salt], 0);
        EXPECT_TRUE(recipe.GetString(F_R_BESTWATERADDS).Contains(Part(c.nameId, false, 0)));
        QVRecipe::UpdateWaterSalts(recipe);
        for (const Agent& a : Agents())
            EXPECT_NE(a.kind, c.salt + 1);
    }
}

// 5 gal of mash water and 3 gal of sparge, a target 1 g/gal of gypsum above the source. As one
// water the mash gets 8 g and the sparge nothing (its text shows zeros, its agent is left as
// it was); apart the mash gets 5 g at use 1 and the sparge 3 g at use 5, or at use 0 when the
// sparge salts go into the kettle; the brewer's own sparge agent then stays in the sparge.
TEST_F(QVRecipeWaterFitTest, MashAndSpargeSalts)
{
    struct Case
    {
        bool asOne, toKettle;
        double mashGrams;
        std::vector<Agent> expected;  // the agents after confirming, in list order
    } cases[] = {
        {true, false, 8, {{1, QVMisc::USE_SPARGE, 7}, {1, QVMisc::USE_MASH, 8}}},
        {false, false, 5, {{1, QVMisc::USE_SPARGE, 3}, {1, QVMisc::USE_MASH, 5}}},
        {false,
         true,
         5,
         {{1, QVMisc::USE_SPARGE, 7}, {1, QVMisc::USE_MASH, 5}, {1, QVMisc::USE_BOIL, 3}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format(wxT("one %d kettle %d"), c.asOne, c.toKettle));
        AllGrain(640, 384);
        ClearIngredients();
        AddSource();
        AddAgent(wxT("Gypsum"), QVMisc::USE_SPARGE, 7, 384);
        SetTarget(0, 1);
        recipe.SetInt(F_R_FIT_MASH_WITH_SPARGE, c.asOne ? 1 : 0);
        recipe.SetInt(F_R_SPARGE_SALTS_TO_BOIL, c.toKettle ? 1 : 0);
        EXPECT_TRUE(recipe.GetString(F_R_BESTWATERADDS)
                        .StartsWith(Part(S_AGENT_GYPSUM, true, c.mashGrams)));
        EXPECT_TRUE(recipe.GetString(F_R_BESTSPARGEADDS)
                        .StartsWith(Part(S_AGENT_GYPSUM, true, c.asOne ? 0 : 3)));
        QVRecipe::UpdateWaterSalts(recipe);
        const std::vector<Agent> agents = Agents();
        ASSERT_EQ(agents.size(), c.expected.size());
        for (size_t i = 0; i < agents.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(agents[i].kind, c.expected[i].kind);
            EXPECT_EQ(agents[i].use, c.expected[i].use);
            EXPECT_NEAR(agents[i].grams, c.expected[i].grams, 1e-6);
        }
    }
}

// An extract recipe: the fit starts from the source water concentrated by the boil (832 fl oz
// boiled to 716.8), and the salts go into the fermenter: S x 5 gal of batch at use 2.
TEST_F(QVRecipeWaterFitTest, ExtractRecipeSaltsGoIntoTheFermenter)
{
    recipe.SetInt(F_R_TYPE, 0);
    SetSizes(640, 832);
    SetBoilOff(832 - 716.8);
    const double scale = 832 / 716.8;
    ASSERT_NEAR(QVRecipe::BoilIonScaleFactor(recipe), scale, 1e-12);
    AddSource();
    SetTarget(3, 0.5, scale);  // half a gram of calcium chloride a gallon
    double salts[SALT_KINDS];
    QVRecipe::CalcWaterMatch(recipe, salts);
    for (int i = 0; i < SALT_KINDS; ++i)
        EXPECT_NEAR(salts[i], i == 3 ? 0.5 : 0, 1e-6) << i;
    EXPECT_EQ(recipe.GetString(F_R_BESTPRIMARYADDS), recipe.GetString(F_R_BESTWATERADDS));
    // The fitted profile is the target again: Ca 20 x scale + 0.5 x 95.371.
    wxString label;
    recipe.GetFieldLabel(F_R_BASE_CALCIUM, label);
    EXPECT_TRUE(
        recipe.GetString(F_R_FITWATERPROFILE)
            .StartsWith(label + wxString::Format(wxT(": %4.1f ppm, "), 20 * scale + 0.5 * 95.371)));
    QVRecipe::UpdateWaterSalts(recipe);
    const std::vector<Agent> agents = Agents();
    ASSERT_EQ(agents.size(), 1u);
    EXPECT_EQ(agents[0].kind, QVMisc::CALCIUM_CHLORIDE);
    EXPECT_EQ(agents[0].use, QVMisc::USE_PRIMARY);
    EXPECT_NEAR(agents[0].grams, 2.5, 1e-6);
}

// A new agent copies the item of that name in the Misc table (its price and notes); without one
// it is a fresh water agent, with no price the brewer never gave.
TEST_F(QVRecipeWaterFitTest, NewAgentsComeFromTheMiscTable)
{
    AllGrain(640, 0);
    AddSource();
    SetTarget(0, 1);
    QVRecipe::UpdateWaterSalts(recipe);
    const wxString name = QGetRes()->GetString(S_AGENT_GYPSUM);
    std::vector<int> ids;
    List().TGetItems(ids);
    ASSERT_EQ(ids.size(), 2u);
    QData fresh(&db, ids[1]);
    EXPECT_EQ(fresh.GetString(F_M_NAME), name);
    EXPECT_EQ(fresh.GetInt(F_M_WATYPE), QVMisc::GYPSUM);
    EXPECT_EQ(fresh.GetDouble(F_M_PRICE), 0);
    EXPECT_EQ(fresh.GetString(F_M_NOTES), name);
    EXPECT_EQ(fresh.GetString(F_M_USE_FOR), wxT("Water Agent"));
    EXPECT_EQ(fresh.GetDouble(F_M_TIME), 60.0);
    EXPECT_EQ(fresh.GetDouble(F_M_BATCH_SIZE), 640);
    EXPECT_NEAR(fresh.GetDouble(F_M_AMOUNT), 5, 1e-6);

    ClearIngredients();
    AddSource();
    db.AddTopTable(db.NewTable(RT_MISC, RT_MISC, nullptr, true, 8), RT_MISC);
    QData stock(&db, db.GetTopTable(RT_MISC));
    ASSERT_TRUE(stock.IsValid());
    QData shopItem(&db, db.New(RT_MISC));
    shopItem.SetString(F_M_NAME, name);
    shopItem.SetInt(F_M_TYPE, QVMisc::WATER_AGENT);
    shopItem.SetDouble(F_M_PRICE, 2.5);
    shopItem.SetString(F_M_NOTES, wxT("From the home-brew shop"));
    stock.TAdd(shopItem.GetId());
    const double stockAmount = shopItem.GetDouble(F_M_AMOUNT);
    QVRecipe::UpdateWaterSalts(recipe);
    ids.clear();
    List().TGetItems(ids);
    ASSERT_EQ(ids.size(), 2u);
    QData copy(&db, ids[1]);
    EXPECT_NE(copy.GetId(), shopItem.GetId());
    EXPECT_EQ(copy.GetDouble(F_M_PRICE), 2.5);
    EXPECT_EQ(copy.GetString(F_M_NOTES), wxT("From the home-brew shop"));
    EXPECT_EQ(copy.GetInt(F_M_USE), QVMisc::USE_MASH);
    EXPECT_NEAR(copy.GetDouble(F_M_AMOUNT), 5, 1e-6);
    EXPECT_EQ(shopItem.GetDouble(F_M_AMOUNT), stockAmount);  // the table's own item stays
}

// Moving salts between the sparge and the kettle: salts of the one use move, acids and other
// uses stay. Confirming the match leaves the brewer's own boil salts in the kettle (it moved
// them into the sparge).
TEST_F(QVRecipeWaterFitTest, SpargeSaltsMoveToTheKettleAndBack)
{
    AllGrain(640, 384);
    QData spargeSalt = AddAgent(wxT("Gypsum"), QVMisc::USE_SPARGE, 1, 384);
    QData boilSalt = AddAgent(wxT("Salt"), QVMisc::USE_BOIL, 1, 1024);
    QData acid = AddAgent(wxT("Lactic Acid"), QVMisc::USE_SPARGE, 1, 384);
    QData mashSalt = AddAgent(wxT("Epsom Salt"), QVMisc::USE_MASH, 1, 640);
    struct Case
    {
        bool toKettle;
        int spargeSalt, boilSalt;
    } cases[] = {{true, QVMisc::USE_BOIL, QVMisc::USE_BOIL},
                 {false, QVMisc::USE_SPARGE, QVMisc::USE_SPARGE}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.toKettle);
        QVRecipe::UpdateSpargeSalts(&recipe, c.toKettle);
        EXPECT_EQ(spargeSalt.GetInt(F_M_USE), c.spargeSalt);
        EXPECT_EQ(boilSalt.GetInt(F_M_USE), c.boilSalt);
        EXPECT_EQ(acid.GetInt(F_M_USE), QVMisc::USE_SPARGE);
        EXPECT_EQ(mashSalt.GetInt(F_M_USE), QVMisc::USE_MASH);
    }
    boilSalt.SetInt(F_M_USE, QVMisc::USE_BOIL);
    AddSource();
    SetTarget(0, 0);
    QVRecipe::UpdateWaterSalts(recipe);  // removes the first gypsum and Epsom salt agents
    EXPECT_EQ(boilSalt.GetInt(F_M_USE), QVMisc::USE_BOIL);
    QVRecipe::UpdateSpargeSalts(nullptr, true);  // no recipe: nothing
}
}  // namespace
