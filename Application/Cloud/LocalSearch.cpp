// The search of the brewer's own recipes: its settings record and panel, and the search itself, a
// pass over the recipes' kept texts run on every change of the panel.
#include "Cloud/LocalSearch.h"

#include "Cloud/CloudSearch.h"
#include "QData.h"
#include "QDb.h"
#include "QDocument.h"
#include "QChangeCount.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "VDialogTemplate.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"
#include "VView.h"

#include <wx/timer.h>
#include <wx/window.h>

#include <functional>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace
{
const int g_searchFieldIds[] = {F_LS_TERMS, F_LS_INGREDIENTS, F_LS_NOTES,
                                F_LS_MATCH, F_LS_MISSES,      0};

VDialogTemplate& SearchTemplate()
{
    static VDialogTemplate form(RT_SEARCH_SETTINGS);
    return form;
}

// Index 0 any term, 1 all terms but at most the misses field.
wxArrayString& MatchSearchList()
{
    static wxArrayString list;
    if (list.empty())
        for (int id : {S_LS_MATCH_ANY, S_LS_MATCH_ALL})
            list.Add(QGetRes()->GetString(id));
    return list;
}

// The one stored settings record of a database's settings table; 0 when there is none.
int StoredSettings(QDb& db)
{
    QData table(&db, db.GetTopTable(RT_SEARCH_SETTINGS));
    return table.IsValid() && table.TGetSize() > 0 ? table.TGetItem(0) : 0;
}

// The ingredient texts a term may be found in: every name, and a yeast's product id.
void ForEachIngredientText(QData& recipe, const std::function<void(const wxString&)>& take)
{
    QData ingredients(recipe.GetDb(), recipe.GetObject(F_R_INGREDIENTS));
    if (!ingredients.IsValid() || !ingredients.IsTable())
        return;
    for (int i = 0; i < ingredients.TGetSize(); ++i)
    {
        QData item(recipe.GetDb(), ingredients.TGetItem(i));
        if (!item.IsValid())
            continue;
        if (item.HasField(F_ING_NAME))
            take(item.GetString(F_ING_NAME));
        if (item.GetType() == RT_YEAST && item.HasField(F_Y_PRODUCT_ID))
            take(item.GetString(F_Y_PRODUCT_ID));
    }
}

// The writes that may touch a recipe's texts: all but those into search settings records, which
// the panel's box makes on every key typed, before the search runs.
uint64_t WritesBesideSettings()
{
    return QChangeCount::Writes() - QChangeCount::WritesTo(RT_SEARCH_SETTINGS);
}

// What the last search over a database's recipes read and found, so that a key typed into the
// terms costs little: each recipe's texts are upper-cased once (as the matching compares them),
// and a term that grew is looked for only in the recipes found before. It holds while nothing
// is written anywhere but by the search itself (its results, paths and settings).
struct SearchMemo
{
    const QDb* db = nullptr;
    uint64_t writes = 0;                // WritesBesideSettings() after the search's own writes
    std::vector<int> recipes;           // the recipe table's items the texts were read from
    std::vector<char> isRecipe;         // the item was a live recipe
    std::vector<wxString> own;          // its name and style, upper-cased, joined by NUL
    std::vector<wxString> ingredients;  // its ingredients' texts, upper-cased, joined by NUL
    wxArrayString terms;                // the terms of the last search, upper-cased
    int match = -1;                     // the last search's mode; -1: no search kept
    int misses = 0;
    int withIngredients = 0;
    std::vector<int> found;  // indices into `recipes` of the recipes the last search found
};

SearchMemo& Memo()
{
    static SearchMemo memo;
    return memo;
}

bool IsMemoCurrent(const SearchMemo& memo, QData& recipes)
{
    if (memo.db != recipes.GetDb() || memo.writes != WritesBesideSettings())
        return false;
    std::vector<int> items;
    recipes.TGetItems(items);
    return items == memo.recipes;
}

// Runs `step`, which writes no recipe nor ingredient: texts kept before stay current.
void WithoutRecipeWrites(const std::function<void()>& step)
{
    SearchMemo& memo = Memo();
    const bool current = memo.writes == WritesBesideSettings();
    step();
    if (current)
        memo.writes = WritesBesideSettings();
}

// Gives the recipe the path of its folder, in memory only (no edit of the recipe); `paths` keeps
// the paths worked out, by folder key.
void TakeFolderPath(QData& recipe, std::unordered_map<int, wxString>& paths)
{
    const int folder = recipe.GetParentFolderId();
    auto known = paths.find(folder);
    if (known == paths.end())
    {
        wxString path;
        if (QVDocument* document = dynamic_cast<QVDocument*>(recipe.GetDb()->GetDocument()))
            document->FolderPath(folder, /*cloud=*/false, path);
        known = paths.emplace(folder, path).first;
    }
    if (recipe.GetString(F_R_SEARCH_FOLDER) != known->second)
        recipe.SetString(F_R_SEARCH_FOLDER, known->second);
}

// Every recipe's texts read anew, and its folder path taken: moving a recipe or renaming a
// folder is a write, after which they are read again. No search is kept.
void ReadRecipeTexts(SearchMemo& memo, QData& recipes)
{
    QDb* db = recipes.GetDb();
    memo.db = db;
    memo.recipes.clear();
    recipes.TGetItems(memo.recipes);
    const size_t count = memo.recipes.size();
    memo.isRecipe.assign(count, 0);
    memo.own.assign(count, wxString());
    memo.ingredients.assign(count, wxString());
    // Joined in one buffer that keeps its room from recipe to recipe, then copied at their size:
    // growing 10,000 texts piece by piece costs more in the allocator than the reading.
    wxString joined;
    std::unordered_map<int, wxString> paths;  // folder key -> path
    for (size_t i = 0; i < count; ++i)
    {
        QData recipe(db, memo.recipes[i]);
        if (!recipe.IsValid() || recipe.GetType() != RT_RECIPE)
            continue;
        memo.isRecipe[i] = 1;
        joined.clear();
        joined << recipe.GetString(F_RECIPE_NAME).Upper() << wxT('\0')
               << recipe.GetString(F_R_STYLE_NAME).Upper();
        memo.own[i] = joined;
        joined.clear();
        ForEachIngredientText(recipe,
                              [&](const wxString& text) { joined << text.Upper() << wxT('\0'); });
        memo.ingredients[i] = joined;
        TakeFolderPath(recipe, paths);
    }
    memo.terms.Clear();
    memo.match = -1;
    memo.found.clear();
    memo.writes = WritesBesideSettings();
}

// Each term of `now` holds the term of `before` at its place, so that a recipe holding the new
// terms held the former ones: counts of terms found can only fall.
bool TermsNarrow(const wxArrayString& before, const wxArrayString& now)
{
    if (before.size() != now.size())
        return false;
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i].find(before[i]) == wxString::npos)
            return false;
    return true;
}

// How many different terms (upper-cased) the recipe's kept texts hold. No stored text holds a
// NUL, so a term with one holds in none (and must not match across the joints).
int CountKeptTerms(const SearchMemo& memo, size_t index, const wxArrayString& terms)
{
    int matched = 0;
    for (const wxString& term : terms)
    {
        if (term.find(wxT('\0')) != wxString::npos)
            continue;
        if (memo.own[index].find(term) != wxString::npos ||
            (memo.withIngredients && memo.ingredients[index].find(term) != wxString::npos))
            ++matched;
    }
    return matched;
}

// The search over the kept texts: `memo.found` becomes the recipes the settings accept. The texts
// are read again first when anything but the search itself wrote since they were read.
void FindRecipes(SearchMemo& memo, QData& recipes, QData& settings)
{
    // 1. The terms upper-cased once.
    wxArrayString terms;
    LocalSearch::AdvGetSearchTerms(settings.GetString(F_LS_TERMS).Upper(), terms);
    if (terms.empty())
    {
        memo.match = -1;  // nothing found, nothing to narrow
        memo.found.clear();
        return;
    }
    if (!IsMemoCurrent(memo, recipes))
        ReadRecipeTexts(memo, recipes);
    const int match = settings.GetInt(F_LS_MATCH), misses = settings.GetInt(F_LS_MISSES);
    const int withIngredients = settings.GetInt(F_LS_INGREDIENTS);
    // 2. Only the recipes found before when the same settings look for terms that grew.
    const bool narrower = memo.match == match && memo.misses == misses &&
                          memo.withIngredients == withIngredients && TermsNarrow(memo.terms, terms);
    std::vector<int> candidates;
    if (narrower)
        candidates.swap(memo.found);
    else
        for (size_t i = 0; i < memo.recipes.size(); ++i)
            if (memo.isRecipe[i])
                candidates.push_back(int(i));
    memo.terms = terms;
    memo.match = match;
    memo.misses = misses;
    memo.withIngredients = withIngredients;
    memo.found.clear();
    const int needed = int(terms.size()) - misses;
    for (int index : candidates)
    {
        // Mode 0 takes any term; the other, all terms but at most the misses.
        const int matched = CountKeptTerms(memo, size_t(index), terms);
        if (matched > 0 && (match <= 0 || matched >= needed))
            memo.found.push_back(index);
    }
}

// The record keys of the recipes the last search found, in the order they were found.
std::vector<int> FoundKeys(const SearchMemo& memo)
{
    std::vector<int> keys;
    keys.reserve(memo.found.size());
    for (int index : memo.found)
        keys.push_back(memo.recipes[size_t(index)]);
    return keys;
}

// Appends the recipes found to `results`.
void AddFound(const SearchMemo& memo, QData& results)
{
    WithoutRecipeWrites(
        [&]
        {
            for (int index : memo.found)
                results.TAdd(memo.recipes[size_t(index)]);
        });
}

// The texts of the database's recipes read before the first key typed, unless kept current.
void ReadTextsBeforeTyping(QDb& db)
{
    SearchMemo& memo = Memo();
    QData recipes(&db, db.GetTopTable(RT_RECIPE));
    if (recipes.IsValid() && !IsMemoCurrent(memo, recipes))
        ReadRecipeTexts(memo, recipes);
}

// The terms typed into a panel's box, in the stored settings in memory at once (the search reads
// them there) and written to the file once typing pauses or the panel goes: a commit on every
// key waited on the disk. One store per panel, made with its first key typed, gone with it.
class TypedTermsStore : public wxTimer
{
public:
    // The panel's `record` copied into the stored settings in memory; the file follows after
    // LocalSearch::TYPING_PAUSE_MS without another key, or when the panel is destroyed.
    static void Keep(wxWindow& panel, QData& record)
    {
        QDb* db = record.GetDb();
        QData stored(db, StoredSettings(*db));
        if (!stored.IsValid() || stored.GetId() == record.GetId())
            return;
        for (const int* id = g_searchFieldIds; *id; ++id)
            stored.CopyField(record, *id);
        TypedTermsStore*& store = Stores()[&panel];
        if (!store)
            store = new TypedTermsStore(panel, *db);
        store->m_pending = true;
        store->StartOnce(LocalSearch::TYPING_PAUSE_MS);
    }

    // The panel's settings stored at once (another field changed): nothing left to write later.
    static void Forget(wxWindow& panel)
    {
        auto found = Stores().find(&panel);
        if (found == Stores().end())
            return;
        found->second->Stop();
        found->second->m_pending = false;
    }

    void Notify() override { Write(); }

private:
    TypedTermsStore(wxWindow& panel, QDb& db) : m_db(&db), m_panel(&panel)
    {
        panel.Bind(wxEVT_DESTROY, &TypedTermsStore::OnPanelGone, this);
    }

    static std::unordered_map<const wxWindow*, TypedTermsStore*>& Stores()
    {
        static std::unordered_map<const wxWindow*, TypedTermsStore*> stores;
        return stores;
    }

    // A copy of the stored settings through the one way they reach the file, when keys typed
    // since the last write wait for it.
    void Write()
    {
        Stop();
        if (!m_pending)
            return;
        m_pending = false;
        QData stored(m_db, StoredSettings(*m_db));
        if (!stored.IsValid())
            return;
        QData copy(m_db, stored.Clone(m_db));
        LocalSearch::StoreSearchSettings(copy);
        copy.Free();
    }

    void OnPanelGone(wxWindowDestroyEvent& event)
    {
        event.Skip();
        if (event.GetEventObject() != m_panel)
            return;  // a child of the panel
        Write();
        Stores().erase(m_panel);
        delete this;
    }

    QDb* m_db;               // the panel's database, open as long as its windows
    wxWindow* m_panel;       // not owned; this store goes with it
    bool m_pending = false;  // keys typed since the last write
};

// The list of the database's results view, made to keep the order of all recipes; null without
// one.
VListCtrl* ResultsList(QDb& db)
{
    QDocument* document = db.GetDocument();
    VView* view = document ? document->FindView(RT_RECIPE_SEARCH, 0) : nullptr;
    VListCtrl* list = view ? view->GetList() : nullptr;
    if (list)
        list->SetOrderTableId(db.GetTopTable(RT_RECIPE));
    return list;
}
}  // namespace

void LocalSearch::InitSearchSchema(QDb& db)
{
    if (db.HasSchema(RT_SEARCH_SETTINGS))
        return;
    QSchema* search = new QSchema(db, RT_SEARCH_SETTINGS, L"search");
    search->AddVText(F_LS_TERMS, L"");
    search->SetFieldCtrlSize(F_LS_TERMS, wxSize(80 * G_CharSize.GetWidth(), wxDefaultCoord));
    search->AddBool(F_LS_INGREDIENTS, 1);
    search->AddBool(F_LS_NOTES, 1);
    wxString matchName;
    QGetRes()->GetResName(F_LS_MATCH, matchName);
    search->AddList(F_LS_MATCH, matchName.wc_str(), MatchSearchList(), 0);
    search->AddInt(F_LS_MISSES, 0);
    SearchTemplate().SetFieldIds(g_searchFieldIds);
    SearchTemplate().SetSizerFunc(&LocalSearch::SearchSizerFunc);
    SearchTemplate().SetRefreshCalcFunc(&LocalSearch::AdvSearchRefreshFunc);
    search->AddDialogTemplate(&SearchTemplate());
}

VSizer* LocalSearch::SearchSizerFunc(wxWindow* parent, QData* record, int id)
{
    if (!parent || !record)
        return nullptr;
    VSizerFactory factory(parent, *record);
    VSizer* box = VSizer::NewBoxSizer(0);
    if (VSizer* terms = factory.GetField(F_LS_TERMS, QFMT_SEARCH | QFMT_CHECK_LIST))
        box->Add(terms, 0, true, 2);
    box->Add(factory.GetHorzGroup({F_LS_INGREDIENTS, F_LS_NOTES, F_LS_MATCH, F_LS_MISSES}, nullptr),
             0, false, 2);
    return box;
}

void LocalSearch::AdvSearchRefreshFunc(wxWindow* panel, QData* record, int changedField)
{
    if (!panel || !record)
        return;
    // 1. The misses count only in mode 1; the value is kept while greyed.
    record->EnableDlgField(panel, F_LS_MISSES, record->GetInt(F_LS_MATCH) > 0);
    QDb* db = record->GetDb();
    if (changedField == 0)
    {
        // The recipes' texts and their order in the list made before the first key, once the
        // view that shows the panel has made its list (after the panel) and written its own.
        panel->CallAfter(
            [db]
            {
                ReadTextsBeforeTyping(*db);
                ResultsList(*db);
            });
        return;
    }
    // 2. The settings stored, the search run, and its results shown when they changed. Storing
    //    the settings and showing the results write no recipe.
    VPanel* form = dynamic_cast<VPanel*>(panel);
    WithoutRecipeWrites(
        [&]
        {
            if (!form)
                return;
            form->UpdateData(/*save=*/true);
            if (changedField == F_LS_TERMS)
            {
                TypedTermsStore::Keep(*panel, *record);
                return;
            }
            TypedTermsStore::Forget(*panel);
            StoreSearchSettings(*record);
        });
    const Results shown = RefreshAdvSearchTable(*db);
    if (shown == RESULTS_SAME)
        return;  // nothing to show again
    VListCtrl* list = ResultsList(*db);
    if (!list)
        return;
    // No recipe changed: the list drops rows from its sorted order, or cuts its order of all
    // recipes to those found, instead of sorting.
    WithoutRecipeWrites(
        [&]
        {
            if (shown == RESULTS_FEWER)
                list->UpdateListAfterRemovals();
            else if (shown == RESULTS_OTHERS)
                list->UpdateListWithinOrderTable();
            else
                list->UpdateListWithSelections();
        });
}

void LocalSearch::StoreSearchSettings(QData& settings)
{
    CloudSearch::StoreSettings(settings, RT_SEARCH_SETTINGS);
}

LocalSearch::Results LocalSearch::RefreshAdvSearchTable(QDb& db)
{
    QData results(&db, db.GetTopTable(RT_RECIPE_SEARCH));
    return results.IsValid() ? FillAdvSearch(&db, results) : RESULTS_SAME;
}

LocalSearch::Results LocalSearch::FillAdvSearch(QDb* db, QData& results)
{
    QData settings(db, StoredSettings(*db));
    QData recipes(db, db->GetTopTable(RT_RECIPE));
    const bool valid = settings.IsValid() && recipes.IsValid();
    SearchMemo& memo = Memo();
    // With nothing written since the last search, the same recipes found show the same: the
    // results and their paths are left as they are.
    const bool untouched = valid && IsMemoCurrent(memo, recipes);
    std::vector<int> before;
    results.TGetItems(before);
    if (valid)
        FindRecipes(memo, recipes, settings);
    const std::vector<int> found = FoundKeys(memo);
    if (untouched && found == before)
        return RESULTS_SAME;
    // The recipes leave the results list and stay as they were.
    WithoutRecipeWrites([&] { results.TEmpty(/*unlink=*/true); });
    if (valid)
        AddFound(memo, results);
    if (!untouched)
        return RESULTS_FILLED;
    const std::unordered_set<int> shown(before.begin(), before.end());
    const bool fewer =
        std::all_of(found.begin(), found.end(), [&](int key) { return shown.count(key) != 0; });
    return fewer ? RESULTS_FEWER : RESULTS_OTHERS;
}

void LocalSearch::AdvSearchTable(QData& recipes, QData& results, QData& settings)
{
    FindRecipes(Memo(), recipes, settings);
    AddFound(Memo(), results);
}

void LocalSearch::AdvGetSearchTerms(const wxString& text, wxArrayString& terms)
{
    terms.Clear();
    wxString piece;
    auto take = [&]
    {
        piece.Trim(/*fromRight=*/true).Trim(/*fromRight=*/false);
        if (!piece.empty())
            terms.Add(piece);
        piece.clear();
    };
    for (wxUniChar c : text)
    {
        if (c == ',')
            take();
        else
            piece += c;
    }
    take();
}

int LocalSearch::AdvancedMatch(QData& recipe, QData& settings, const wxArrayString& terms)
{
    if (!recipe.IsValid() || recipe.GetType() != RT_RECIPE || terms.empty())
        return 0;
    wxArrayInt counts;
    counts.Add(0, terms.size());
    AdvMatchSearchTerms(recipe.GetString(F_RECIPE_NAME), terms, counts);
    AdvMatchSearchTerms(recipe.GetString(F_R_STYLE_NAME), terms, counts);
    if (settings.GetInt(F_LS_INGREDIENTS))
        ForEachIngredientText(recipe, [&](const wxString& text)
                              { AdvMatchSearchTerms(text, terms, counts); });
    int matched = 0;
    for (int count : counts)
        matched += count > 0;
    return matched;
}

void LocalSearch::AdvMatchSearchTerms(const wxString& text, const wxArrayString& terms,
                                      wxArrayInt& counts)
{
    const wxString upper = text.Upper();
    for (size_t i = 0; i < terms.size() && i < counts.size(); ++i)
        if (upper.find(terms[i].Upper()) != wxString::npos)
            ++counts[i];
}
