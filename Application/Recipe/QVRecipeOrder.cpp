// The recipe's fields declared in their stored order, the order of the recipe's field table
// (QVRecipeFieldTable.cpp): the layout of every recipe record, its SQL columns and the element
// order of its XML.
#include "Recipe/QVRecipe.h"

#include "QSchema.h"
#include "Recipe/QVRecipeFieldTable.h"
#include "VGlobals.h"

void QVRecipe::DeclareFields(QSchema& recipe)
{
    for (int id : QVRecipeFieldTable::StoredOrder())
    {
        if (recipe.HasField(id))
            continue;  // a mark, declared with its value
        const bool known = DeclareStoredField(recipe, id) || DeclareComputedField(recipe, id) ||
                           DeclareAliasField(recipe, id);
        QV_ASSERT(known, wxT("QVRecipe"));
    }
}
