// The recipe module: the record type "Recipe" with every field a recipe stores, its companion
// types, and the recipe being edited, which the ingredient choosers ask for (their add buttons
// show only while there is one). The recipe's calculations join this module.
#pragma once

#include "QField.h"

#include <utility>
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

    // Every field in the order recipe files and the database keep them (QVRecipeOrder.cpp).
    static void DeclareFields(QSchema& recipe);
    // Each declares `id` when it is one of its kind and says whether it was: stored fields with
    // their sub-records and tables (QVRecipeFields.cpp), computed fields (QVRecipeComputed.cpp)
    // and alias fields (QVRecipeAliases.cpp).
    static bool DeclareStoredField(QSchema& recipe, int id);
    static bool DeclareComputedField(QSchema& recipe, int id);
    static bool DeclareAliasField(QSchema& recipe, int id);
    // The lower-case names other files use, declared after the fields (QVRecipeNames.cpp).
    static void DeclareNameAliases(QSchema& recipe);
    static std::vector<std::pair<const wchar_t*, int>> NameAliases();

    // Computed fields whose function is not written yet, in declaration order. Each reads 0, an
    // empty text or the first second of 1970, and logs once the first time it is read.
    static std::vector<int> ComputedFieldsWithoutFunction();
    // 7330: the number of fermentation stages, one more than the aging profile's type.
    static int FermStagesFunc(QData& recipe);

    // The writers of the report tables that alias fields stand for in report templates ("hops",
    // "mash_ingredients" ...): `tables` for the ingredient lists by kind, the profiles and the
    // colour swatch, `ingredients` for the ingredients of one point of the brew day. The report
    // module sets them at start-up, before databases are opened; a recipe type declared while
    // one is unset writes those fields as plain values.
    struct ReportSpecials
    {
        QSpecialFunc tables = nullptr;
        QSpecialFunc ingredients = nullptr;
    };
    static ReportSpecials& GetReportSpecials();
};
