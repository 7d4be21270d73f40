// The adjust tools' recipe: 5 gallons into the fermenter from a 6-gallon boil, with helpers that
// add a fermentable of a colour and yield or a bittering hop. Shared by the tests of the adjust
// model and of the recipe tools' tables.
#pragma once

#include "Formulas/QuillVane4.h"
#include "QVResIds.h"
#include "RecipeRecalcWorld.h"
#include "Tables/QVGrain.h"

#include <vector>

class QVRecipeAdjustTest : public QVRecipeRecalcTest
{
protected:
    void SetUp() override
    {
        QVRecipeRecalcTest::SetUp();
        // 5 gallons into the fermenter, 6 in the kettle, no trub loss.
        SetSizes(640, 768);
    }
    // A fermentable of `srm` colour and `yield` per cent.
    QData AddFermentable(const wxString& name, int type, double ounces, double srm, double yield)
    {
        QData grain = AddGrain(name, type, QVGrain::USE_MASH, ounces);
        grain.SetDouble(F_G_COLOR, srm);
        grain.SetDouble(F_G_YIELD, yield);
        return grain;
    }
    QData AddBitteringHop(int use, double ounces, double alpha, double minutes)
    {
        QData hop = AddHop(use, ounces);
        hop.SetInt(F_H_FORM, HOP_FORM_PELLET);
        hop.SetDouble(F_H_ALPHA, alpha);
        hop.SetDouble(F_H_TIME, minutes);
        return hop;
    }
    std::vector<double> Amounts(std::vector<QData>& items, int field)
    {
        std::vector<double> amounts;
        for (QData& item : items)
            amounts.push_back(item.GetDouble(field));
        return amounts;
    }
};
