// The two-stage starter of a recipe and of the yeast starter tool, against volumes worked out by
// hand: both size their stages by one rule, so the same cells needed and brought give the same
// two volumes on either, the growth limit of one step and the stir plate's boost included.
#include "RecipeRecalcWorld.h"

#include "Formulas/QuillVane4.h"
#include "QOpts.h"
#include "Tools/QVTools.h"
#include "VUnits.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double NEEDED = 160;         // billion cells the wort of every case needs
const double EXACTLY_NEEDED = -1;  // a yeast that brings the cells needed to the last place

class TwoStageStarterTest : public QVRecipeRecalcTest
{
protected:
    void SetUp() override
    {
        QVRecipeRecalcTest::SetUp();
        QVTools::InitYeastStarter(db);
        QGetOpt()->SetDouble(O_STIR_GROWTH, 45);
        // The recipe counts its yeast's cells as given and needs NEEDED of them.
        recipe.SetInt(F_R_COUNT_VIABLE_CELLS, 0);
        AddGrain(wxT("Corn sugar"), 2, 2, 80);
        recipe.SetDouble(F_R_PITCH_RATE_LIQUID, NEEDED /
                                                    Litres(recipe.GetDouble(F_R_BATCH_SIZE_SHOWN)) /
                                                    ToPlato(recipe.GetDouble(F_R_EST_OG)));
        yeast = AddYeast(QVYeast::ALE, /*secondary=*/false);
        yeast.SetInt(F_Y_PACKAGES, 1);
        yeast.SetDouble(F_Y_AMOUNT, 1);
        // The tool: its default wort at the pitch rate that needs as many, viability 100 %.
        tool = QData(db, *db.GetSchema(RT_TOOL_YEAST_STARTER));
        tool.SetInt(F_YS_USE_DATE, 0);
        tool.SetDouble(F_YS_RATE, NEEDED / Litres(tool.GetDouble(F_YS_VOLUME)) /
                                      ToPlato(tool.GetDouble(F_YS_OG)));
    }

    void TearDown() override
    {
        tool.Free();
        QVRecipeRecalcTest::TearDown();
    }

    static double Litres(double flOz) { return QConvertVolume(flOz, QU_FL_OZ, QU_L); }

    // The recipe's one pack and the tool's liquid yeast bring `cells` billion cells (or each
    // exactly the cells it needs); the tool's density is moved by its last places until the
    // millilitres times the density give that count.
    void Bring(double cells)
    {
        yeast.SetDouble(F_Y_CELLS_PER_PKG,
                        cells == EXACTLY_NEEDED ? recipe.GetDouble(F_R_CELLS_NEEDED) : cells);
        const double wanted = cells == EXACTLY_NEEDED ? tool.GetDouble(F_YS_NEEDED) : cells;
        double density =
            wanted / QConvertVolume(tool.GetDouble(F_YS_LIQUID_AMOUNT), QU_FL_OZ, QU_ML);
        for (int step = 0; step < 16; ++step)
        {
            tool.SetDouble(F_YS_DENSITY, density);
            const double viable = tool.GetDouble(F_YS_VIABLE);
            if (viable == wanted)
                break;
            density = std::nextafter(density, viable < wanted ? HUGE_VAL : -HUGE_VAL);
        }
        ASSERT_EQ(tool.GetDouble(F_YS_VIABLE), wanted);
        ASSERT_EQ(recipe.GetDouble(F_R_CELLS_NO_STARTER), yeast.GetDouble(F_Y_CELLS_PER_PKG));
    }

    QData yeast, tool;
};

TEST_F(TwoStageStarterTest, TheRecipeAndTheToolSizeTheSameTwoStages)
{
    // InnocRate(s) = exp(-2.1791038 ln s + 5.512221) million cells per ml, where s is the growth
    // of each stage: sqrt(needed / available), divided by the stir plate's 1.45, held to the
    // growth per step. Stage 1 = available / InnocRate(s) litres; stage 2 = available x s (x 1.45
    // stirred) / InnocRate(s) litres.
    const struct
    {
        const char* what;
        double available;  // billion cells the yeast brings
        bool stirred;
        double stepLimit;  // option O_STARTER_GROWTH
        double stage1;     // litres
        double stage2;
    } cases[] = {
        // s = sqrt(1.6) = 1.264911, InnocRate 148.4321: 100 / 148.4321, 126.4911 / 148.4321.
        {"one pack of 100", 100, false, 3, 0.673709, 0.852182},
        // s = 1.264911 / 1.45 = 0.872352, InnocRate 333.5535: 100 / 333.5535, 126.4911 / 333.5535.
        {"one pack on a stir plate", 100, true, 3, 0.299802, 0.379223},
        // s = sqrt(16) = 4, held to 3: InnocRate(3) = 22.60635; 10 / 22.60635, 30 / 22.60635.
        {"a step grows no more than 3", 10, false, 3, 0.442354, 1.327061},
        // s = 4 under the brewer's 5: InnocRate(4) = 12.07747; 10 / 12.07747, 40 / 12.07747.
        {"the brewer allows 5 a step", 10, false, 5, 0.827988, 3.311952},
        // s = 4 / 1.45 = 2.758621, InnocRate 27.14023: 10 / 27.14023, 40 / 27.14023.
        {"stirred within the limit", 10, true, 3, 0.368457, 1.473827},
        // A limit that is not positive is taken as 1.2: InnocRate(1.2) = 166.4880; 10 / 166.4880,
        // 12 / 166.4880.
        {"no growth per step", 10, false, 0, 0.060064, 0.072077},
        {"a negative growth per step", 10, false, -1, 0.060064, 0.072077},
        // No cells count as a tenth of a billion: s = 40, held to 3; 0.1 / 22.60635, 0.3
        // / 22.60635.
        {"no cells at all", 0, false, 3, 0.004424, 0.013271},
        // Cells enough, to the last place or more, need no starter, as for one stage.
        {"exactly the cells needed", EXACTLY_NEEDED, false, 3, 0, 0},
        {"more cells than needed", 200, true, 3, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        QGetOpt()->SetDouble(O_STARTER_GROWTH, c.stepLimit);
        recipe.SetInt(F_R_STIR_PLATE, c.stirred ? 1 : 0);
        tool.SetInt(F_YS_STIR, c.stirred ? 1 : 0);
        Bring(c.available);
        EXPECT_NEAR(Litres(recipe.GetDouble(F_R_REC_START1)), c.stage1, 1e-5);
        EXPECT_NEAR(Litres(recipe.GetDouble(F_R_REC_START2)), c.stage2, 1e-5);
        EXPECT_NEAR(Litres(tool.GetDouble(F_YS_REC_STAGE1)), c.stage1, 1e-5);
        EXPECT_NEAR(Litres(tool.GetDouble(F_YS_REC_STAGE2)), c.stage2, 1e-5);
        // Where a stage is 0, its one-stage neighbour asks for no starter either.
        if (c.stage1 == 0)
        {
            EXPECT_EQ(recipe.GetDouble(F_R_RECOMMENDED_STARTER_SIZE), 0);
            EXPECT_EQ(tool.GetDouble(F_YS_REC_SIZE), 0);
        }
    }
}
}  // namespace
