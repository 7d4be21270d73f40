// The recipe editor: the handlers its tabs bind through the recipe's templates. The actions they
// run belong to the editor's other parts and arrive through the recipe's editor services; an
// action not handed over yet logs a line when asked for.
#pragma once

#include "Recipe/QVRecipeTemplates.h"

class QData;
class wxKeyEvent;
class wxWindow;

class QVRecipeEditor
{
public:
    // What the editor needs that no recipe template binds: selecting every ingredient of the
    // Design tab's list. Empty until the list's commands are built.
    struct Links
    {
        VCommandFunc selectAllIngredients = nullptr;
    };
    static Links& GetLinks();

    // Hands the editor's handlers to the recipe's templates; once, before a database is declared.
    static void InstallEditorFunctions();

    // The Design tab's keys: runs the shortcut's action with its control id and answers true;
    // false passes a key that is no shortcut on to the toolkit.
    static bool RecipeKeyHandler(int id, wxWindow& page, QData& recipe, wxKeyEvent& event);
};
