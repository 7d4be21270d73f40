// A whole-recipe copy that the adjust tools work on or keep for an undo record: a clone in the
// recipe's own database, freed when its holder goes.
#pragma once

#include "QData.h"

class QVRecipeAdjustCopy
{
public:
    explicit QVRecipeAdjustCopy(QData& recipe) : m_copy(recipe.GetDb(), recipe.Clone()) {}
    ~QVRecipeAdjustCopy() { m_copy.Free(); }
    QVRecipeAdjustCopy(const QVRecipeAdjustCopy&) = delete;
    QVRecipeAdjustCopy& operator=(const QVRecipeAdjustCopy&) = delete;
    QData& operator*() { return m_copy; }

private:
    QData m_copy;
};
