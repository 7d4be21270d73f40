// The search of the brewer's own recipes: its settings record and panel, and the search itself, a
// linear pass over the recipe table run on every change of the panel.
#include "Cloud/LocalSearch.h"

#include "Cloud/CloudSearch.h"
#include "QData.h"
#include "QDb.h"
#include "QDocument.h"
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

namespace
{
int g_searchFieldIds[] = {F_LS_TERMS, F_LS_INGREDIENTS, F_LS_NOTES, F_LS_MATCH, F_LS_MISSES, 0};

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
void MatchIngredients(QData& recipe, const wxArrayString& terms, wxArrayInt& counts)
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
            LocalSearch::AdvMatchSearchTerms(item.GetString(F_ING_NAME), terms, counts);
        if (item.GetType() == RT_YEAST && item.HasField(F_Y_PRODUCT_ID))
            LocalSearch::AdvMatchSearchTerms(item.GetString(F_Y_PRODUCT_ID), terms, counts);
    }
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
    if (changedField == 0)
        return;
    if (VPanel* form = dynamic_cast<VPanel*>(panel))
    {
        form->UpdateData(/*save=*/true);
        StoreSearchSettings(*record);
    }
    QDb* db = record->GetDb();
    RefreshAdvSearchTable(*db);
    QDocument* document = db->GetDocument();
    VView* view = document ? document->FindView(RT_RECIPE_SEARCH, 0) : nullptr;
    if (view && view->GetList())
        view->GetList()->UpdateListWithSelections();
}

void LocalSearch::StoreSearchSettings(QData& settings)
{
    CloudSearch::StoreSettings(settings, RT_SEARCH_SETTINGS);
}

void LocalSearch::RefreshAdvSearchTable(QDb& db)
{
    QData results(&db, db.GetTopTable(RT_RECIPE_SEARCH));
    if (results.IsValid())
        FillAdvSearch(&db, results);
}

void LocalSearch::FillAdvSearch(QDb* db, QData& results)
{
    results.TEmpty(/*unlink=*/true);
    QData settings(db, StoredSettings(*db));
    QData recipes(db, db->GetTopTable(RT_RECIPE));
    if (settings.IsValid() && recipes.IsValid())
        AdvSearchTable(recipes, results, settings);
}

void LocalSearch::AdvSearchTable(QData& recipes, QData& results, QData& settings)
{
    wxArrayString terms;
    AdvGetSearchTerms(settings.GetString(F_LS_TERMS), terms);
    if (terms.empty())
        return;
    const bool allButSome = settings.GetInt(F_LS_MATCH) > 0;
    const int needed = int(terms.size()) - settings.GetInt(F_LS_MISSES);
    QDb* db = recipes.GetDb();
    QVDocument* document = dynamic_cast<QVDocument*>(db->GetDocument());
    for (int i = 0; i < recipes.TGetSize(); ++i)
    {
        QData recipe(db, recipes.TGetItem(i));
        const int matched = AdvancedMatch(recipe, settings, terms);
        if (matched == 0 || (allButSome && matched < needed))
            continue;
        wxString path;
        if (document)
            document->FolderPath(recipe.GetParentFolderId(), /*cloud=*/false, path);
        // The path of the last search that found it, in memory only: no edit of the recipe.
        recipe.SetString(F_R_SEARCH_FOLDER, path);
        results.TAdd(recipe.GetId());
    }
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
        MatchIngredients(recipe, terms, counts);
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
