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
class wxString;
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

    // ---- Exchange texts (QVRecipeExchange.cpp) -----------------------------------------------
    // 8744 "qvmx": the recipe alone in a native XML table "Recipes" (table id 123).
    static void QVMXFunc(QData& recipe, wxString& text);
    // 10501 "json": the cloud summary, 27 keys in a fixed order, every value a JSON string.
    static void JSONFunc(QData& recipe, wxString& text);
    // 8803 "yeast_name": the long name of the first primary yeast, "None" without one.
    static void YeastNameFunc(QData& recipe, wxString& text);
    // Puts a recipe's inventory date back to 1 Feb 1992 00:00 (never taken); other records are
    // left alone. The flag is not read.
    static void ResetInvDate(QData& record, bool);
    // The record id of the first yeast of the ingredient list that is not added to secondary;
    // 0 when there is none or no ingredient list.
    static int GetFirstYeast(QData& recipe);
    // Sets 9695 (ignore the water agents) when a water of the list already has its salts and
    // salt agents stand beside it, so they are not counted twice; clears it otherwise.
    static void DefaultIgnoreWaterAgents(QData& recipe);
    // The record ids of the ingredient list in order; none when the recipe has no list.
    static std::vector<int> IngredientIds(QData& recipe);

    // ---- BeerXML (QVRecipeImport.cpp) --------------------------------------------------------
    // Every type a recipe holds, in the order the document declares them, then the recipe: a
    // database of recipes alone (the default recipe written at build time).
    static void InitRecipeWithItsTypes(QDb& db);
    // The import function and hook of the record type, and the list elements of a BeerXML
    // recipe, which all go into the ingredient list.
    static void DeclareImport(QSchema& recipe);
    // The recipe-level tags of a BeerXML RECIPE, converted to native units; false for any other.
    static bool RecipeImportXMLFunc(QData& recipe, wxString& tag, wxString& value);
    // Once per recipe read from a file or the cloud: default uses of the fermentables for the
    // recipe's type, and the water-agent choice; markers 9516 and 9709 keep a second run away.
    static void RecipeImportHook(QData& recipe);
    // A gravity as other programs write it: "1.049", "1.049 sg", or in points, "53" or "1053.0"
    // for 1.053.
    static double ImportedGravity(const wxString& value);
};
