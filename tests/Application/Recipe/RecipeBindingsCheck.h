// Whether a recipe template's binding has its function: the services keep one pointer per role,
// and a binding names the role its control calls.
#pragma once

#include "Recipe/QVRecipeTemplates.h"

inline bool BindingFilled(const QVRecipeEditorServices::Function& f, QVRecipeRole role)
{
    switch (role)
    {
    case QVRecipeRole::LAYOUT:
        return f.layout != nullptr;
    case QVRecipeRole::REFRESH:
        return f.refresh != nullptr;
    case QVRecipeRole::COMMAND:
        return f.command != nullptr;
    case QVRecipeRole::LIST_EDIT:
        return f.listEdit != nullptr;
    case QVRecipeRole::KEY:
        return f.key != nullptr;
    case QVRecipeRole::UPDATE_UI:
        return f.update != nullptr;
    }
    return false;
}
