// The recipe module: the record type "Recipe" with every field a recipe stores, its companion
// types, and the recipe being edited, which the ingredient choosers ask for (their add buttons
// show only while there is one). The recipe's calculations join this module.
#pragma once

#include <vector>

class QData;
class QDb;
class QSchema;
class wxWindow;

// The recipe the editor is working on and the editor's window, null while none is edited. The
// editor sets and clears them; GUI thread only.
extern QData* g_CurRecipe;
extern wxWindow* g_CurRecipeDlg;

class QVRecipe
{
public:
    // Declares record type 7372 "Recipe" on the database, after the ingredient and profile types
    // it holds (a missing one leaves out its object field and every field reaching into it, one
    // assertion line each). Nothing the second time for one database.
    static void InitRecipeSchema(QDb& db);
    // The companion types: the dialogs' and searches' record types and the fermentation-log
    // reading, with their templates (QVRecipeTypes.cpp). Types the database has are skipped.
    static void DeclareCompanionTypes(QDb& db);
    // The fields offered for list columns and field choosers (zero-terminated).
    static const int* UserFieldIds();

    // The list icon: locked, the wine swatch, or the beer colour (QVRecipeTemplates.cpp).
    static int RecipeIconFunc(QData& recipe);
    static int ColourIconId(double srm);

    // Fields that are not computed, in declaration order, with their sub-records and tables
    // (QVRecipeFields.cpp).
    static void DeclareFields(QSchema& recipe);
    // The lower-case names other files use, declared after the fields (QVRecipeNames.cpp). While
    // computed fields are still being added, names of fields not declared yet are left out;
    // `FieldsAwaitingNames` lists those fields (one entry per name).
    static void DeclareNameAliases(QSchema& recipe);
    static int NameAliasCount();
    static std::vector<int> FieldsAwaitingNames(const QSchema& recipe);
};
