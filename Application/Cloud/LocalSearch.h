// The search of the brewer's own recipes: comma-separated words looked for in each recipe's name
// and style, and, when asked, in its ingredients' names and yeast product ids. The settings sit
// in a panel above the results list and every change runs the search again at once.
#pragma once

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

class QData;
class QDb;
class VSizer;
class wxWindow;

class LocalSearch
{
public:
    // What a search did to the results table.
    enum Results
    {
        RESULTS_SAME,    // left untouched: they show as they did
        RESULTS_FEWER,   // only recipes left, and no recipe changed: the list's order still holds
        RESULTS_OTHERS,  // other recipes, and no recipe changed: the order of all recipes holds
        RESULTS_FILLED,  // filled anew, or recipes were written since the last search
    };

    // Declares the settings record type "search" with its form; nothing the second time for a
    // database. The match list is filled once.
    static void InitSearchSchema(QDb& db);
    static VSizer* SearchSizerFunc(wxWindow* parent, QData* record, int id);
    // After a change of a panel field (its id), or with 0 when the panel is shown: the misses
    // field follows the mode; a change is stored and the search run into the results list. Terms
    // typed reach the stored settings in memory at once and the file after TYPING_PAUSE_MS
    // without a key, when another field changes, or when the panel is destroyed.
    static constexpr int TYPING_PAUSE_MS = 700;
    static void AdvSearchRefreshFunc(wxWindow* panel, QData* record, int changedField);
    // Stores a copy of the panel's record into the one item of the settings table, off the undo
    // stack; nothing when the table is empty.
    static void StoreSearchSettings(QData& settings);
    // FillAdvSearch into the database's results table; RESULTS_SAME when it is missing.
    static Results RefreshAdvSearchTable(QDb& db);
    // Fills the results table anew (its former items stay in the recipe table) from the stored
    // settings and the recipe table of `db`. With nothing written since the last search but by
    // the search itself, the results are left untouched when they already hold the recipes
    // found, in that order (RESULTS_SAME), RESULTS_FEWER tells that the recipes found were all
    // among them, and RESULTS_OTHERS that they were other recipes.
    static Results FillAdvSearch(QDb* db, QData& results);
    // Appends to `results` every recipe of `recipes` the settings accept. Kept for the next
    // search while nothing else is written: the recipes' texts, read with each recipe given its
    // folder path, and the recipes found, the only ones looked at again when the same settings
    // look for terms that each hold the former term at their place.
    static void AdvSearchTable(QData& recipes, QData& results, QData& settings);
    // The pieces of `text` between commas, trimmed, empty ones dropped, in order.
    static void AdvGetSearchTerms(const wxString& text, wxArrayString& terms);
    // How many different terms the recipe holds (each counts once); 0 for a record that is not a
    // recipe or no terms.
    static int AdvancedMatch(QData& recipe, QData& settings, const wxArrayString& terms);
    // Adds one to the counter of every term found in `text`, without regard to case.
    static void AdvMatchSearchTerms(const wxString& text, const wxArrayString& terms,
                                    wxArrayInt& counts);
};
