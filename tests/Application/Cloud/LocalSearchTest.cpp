// The search of the brewer's own recipes, run headless over a recipe table of the tests' own
// types: the terms of a text, the match modes, ingredients and yeast product ids, and the folder
// path each recipe found takes.
#include "Cloud/LocalSearch.h"
#include "CloudTestWorld.h"
#include "QData.h"
#include "QSchema.h"
#include "QUndoOp.h"
#include "QResource.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "ControlTestSupport.h"
#include "FilesWork.h"
#include "Recipe/QVRecipe.h"
#include "Shell/QVFrame.h"
#include "VListCtrl.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VView.h"

#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/srchctrl.h>
#include <wx/stopwatch.h>

#include <gtest/gtest.h>

#include <wx/app.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
// Ingredient types answer to the generic name id as the program's table modules declare it.
void SearchHops(QDb& db)
{
    if (QSchema* hops = NewTestType(db, RT_HOPS, L"Hops"))
    {
        hops->AddVText(F_H_NAME, L"Name", L"");
        hops->AddAlias(F_ING_NAME, L"IngName", F_H_NAME, 0, 0);
    }
}

void SearchYeast(QDb& db)
{
    if (QSchema* yeast = NewTestType(db, RT_YEAST, L"Yeast"))
    {
        yeast->AddVText(F_Y_NAME, L"Name", L"");
        yeast->AddVText(F_Y_PRODUCT_ID, L"ProductId", L"");
        yeast->AddAlias(F_ING_NAME, L"IngName", F_Y_NAME, 0, 0);
    }
}

void SearchRecipes(QDb& db)
{
    if (QSchema* recipe = NewTestType(db, RT_RECIPE, L"Recipe"))
    {
        recipe->AddVText(F_RECIPE_NAME, L"name", L"");
        recipe->AddVText(F_R_STYLE_NAME, L"stylename", L"");
        recipe->AddInt(F_FOLDER_ID, L"FolderId", 0, 0);
        recipe->AddTable(F_R_INGREDIENTS, L"Ingredients", RT_HOPS);
        recipe->AddVText(F_R_SEARCH_FOLDER, L"SearchFolder", L"");
    }
    if (QSchema* search = NewTestType(db, RT_RECIPE_SEARCH, L"Search"))
        search->AddVText(F_R_SEARCH_FOLDER, L"SearchFolder", L"");
}

class LocalSearchTest : public testing::Test
{
protected:
    LocalSearchTest()
    {
        world.shell.StandIns() = [](QDb& db)
        {
            SearchHops(db);
            SearchYeast(db);
            SearchRecipes(db);
            CloudTestTypes::All(db);
        };
        QVDocument::Hooks().folderPath.Set(&FilesFolderPath);
        world.shell.Frame();
        db = world.Db();
        QData table(db, db->GetTopTable(RT_SEARCH_SETTINGS));
        QUndoOp* insert = QUndoOp::NewInsert(db, table.GetId(), db->New(RT_SEARCH_SETTINGS));
        EXPECT_TRUE(insert->Do());
        world.Doc().DiscardStep(insert);
        settings = QData(db, table.TGetItem(0));
    }

    int AddRecipe(const wxString& name, const wxString& style = wxEmptyString, int folder = 0)
    {
        QData recipe(db, db->New(RT_RECIPE));
        recipe.SetString(F_RECIPE_NAME, name);
        recipe.SetString(F_R_STYLE_NAME, style);
        recipe.SetInt(F_FOLDER_ID, folder);
        world.Table(RT_RECIPE).BaseTAdd(recipe.GetId());
        return recipe.GetId();
    }

    void AddIngredient(int recipe, int type, const wxString& name,
                       const wxString& product = wxEmptyString)
    {
        QData item(db, db->New(type));
        item.SetString(type == RT_YEAST ? F_Y_NAME : F_H_NAME, name);
        if (type == RT_YEAST)
            item.SetString(F_Y_PRODUCT_ID, product);
        QData(db, QData(db, recipe).GetObject(F_R_INGREDIENTS)).BaseTAdd(item.GetId());
    }

    int AddFolder(const wxString& name, int parentKey)
    {
        // Stored, so that it has the permanent id local folders are found by.
        QData folder(db, world.shell.AddRecord(RT_FOLDER, FOLDER_NAME, name));
        folder.SetInt(FOLDER_PARENT, parentKey);
        return folder.GetFolderId();
    }

    // Runs the search with these settings; the names found, in table order.
    std::vector<wxString> Search(const wxString& terms, int mode = 0, int misses = 0,
                                 bool ingredients = true)
    {
        settings.SetString(F_LS_TERMS, terms);
        settings.SetInt(F_LS_MATCH, mode);
        settings.SetInt(F_LS_MISSES, misses);
        settings.SetInt(F_LS_INGREDIENTS, ingredients ? 1 : 0);
        LocalSearch::RefreshAdvSearchTable(*db);
        return Found();
    }

    // The benchmarks' 10,000 recipes of 14 hops (of 97 varieties) and a yeast each.
    void AddBenchmarkRecipes()
    {
        for (int r = 0; r < 10000; ++r)
        {
            const int recipe =
                AddRecipe(wxString::Format(wxT("Recipe %d"), r), wxT("American IPA"));
            for (int i = 0; i < 14; ++i)
                AddIngredient(recipe, RT_HOPS,
                              wxString::Format(wxT("Hop variety %d"), (r + i) % 97));
            AddIngredient(recipe, RT_YEAST, wxT("Dry ale yeast"),
                          wxString::Format(wxT("US-%d"), r));
        }
    }

    // The brewer's change (when there is one), then `typed` set into the shown box, as typing
    // does, with its text event.
    static void TypeAfter(const std::function<void()>& change, wxSearchCtrl* box,
                          const wchar_t* typed)
    {
        if (change)
            change();
        box->SetValue(typed);
        PumpFor(20);
    }

    // A key typed into the results list's box, after a change the brewer makes (may be empty),
    // and the count of rows the list then shows.
    struct ListStep
    {
        const wchar_t* typed;
        std::function<void()> before;
        size_t found;
    };

    // Opens the results list and types the steps, the list after each checked against a list
    // built anew.
    template <size_t N> void TypeIntoTheResultsList(const ListStep (&steps)[N])
    {
        VView* view = world.Doc().LaunchList(db, RT_RECIPE_SEARCH, /*singleView=*/false);
        ASSERT_NE(view, nullptr);
        VListCtrl* list = view->GetList();
        wxSearchCtrl* box =
            dynamic_cast<wxSearchCtrl*>(view->GetSearchDialog()->FindWindow(F_LS_TERMS));
        ASSERT_TRUE(list && box);
        PumpFor(50);
        for (const ListStep& step : steps)
        {
            SCOPED_TRACE(step.typed);
            TypeAfter(step.before, box, step.typed);
            ExpectListAsBuiltAnew(list, step.found);
        }
    }

    // The list shows `found` rows, those a list built anew over the results shows in that order,
    // and every recipe listed carries its folder's path.
    void ExpectListAsBuiltAnew(VListCtrl* list, size_t found)
    {
        auto rows = [](VListCtrl* of)
        {
            std::vector<int> keys;
            for (int row = 0; row < of->GetItemCount(); ++row)
                keys.push_back(of->GetRowKey(row));
            return keys;
        };
        QData results = world.Table(RT_RECIPE_SEARCH);
        VListCtrl* fresh =
            new VListCtrl(results, *list->GetColumns(), &world.shell.Frame(), wxID_ANY);
        EXPECT_EQ(rows(list), rows(fresh));
        EXPECT_EQ(rows(list).size(), found);
        fresh->Destroy();
        for (int key : rows(list))
        {
            QData recipe(db, key);
            wxString path;
            world.Doc().FolderPath(recipe.GetParentFolderId(), /*cloud=*/false, path);
            EXPECT_EQ(recipe.GetString(F_R_SEARCH_FOLDER), path) << recipe.GetName();
        }
    }

    // The names in the results table, in its order.
    std::vector<wxString> Found()
    {
        std::vector<wxString> names;
        QData results = world.Table(RT_RECIPE_SEARCH);
        for (int i = 0; i < results.TGetSize(); ++i)
            names.push_back(QData(db, results.TGetItem(i)).GetString(F_RECIPE_NAME));
        return names;
    }

    CloudWorld world;
    QDb* db = nullptr;
    QData settings;
};

typedef std::vector<wxString> Names;

TEST(LocalSearchTerms, AreThePiecesBetweenCommasTrimmedWithoutEmptyOnes)
{
    struct Case
    {
        const wchar_t* text;
        std::vector<const wchar_t*> terms;
    } cases[] = {
        {L"ipa , ,citra", {L"ipa", L"citra"}},
        {L"", {}},
        {L" , ,, ", {}},
        {L"  pale ale  ", {L"pale ale"}},
        {L"rye,", {L"rye"}},
        {L",\tsmoked\t,amber", {L"smoked", L"amber"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        wxArrayString terms;
        terms.Add(wxT("left from before"));
        LocalSearch::AdvGetSearchTerms(c.text, terms);
        ASSERT_EQ(terms.size(), c.terms.size());
        for (size_t i = 0; i < terms.size(); ++i)
            EXPECT_EQ(terms[i], c.terms[i]);
    }
}

TEST_F(LocalSearchTest, OneRecipeMatchesEachTermOnceWhateverTheCase)
{
    const int citra = AddRecipe(wxT("Citra IPA"));
    wxArrayString terms;
    LocalSearch::AdvGetSearchTerms(wxT("ipa , ,citra"), terms);
    QData recipe(db, citra);
    EXPECT_EQ(LocalSearch::AdvancedMatch(recipe, settings, terms), 2);
    // The name and two ingredients hold "citra": it still counts once.
    AddIngredient(citra, RT_HOPS, wxT("Citra"));
    AddIngredient(citra, RT_HOPS, wxT("Citra Cryo"));
    terms.Clear();
    terms.Add(wxT("CITRA"));
    EXPECT_EQ(LocalSearch::AdvancedMatch(recipe, settings, terms), 1);
    // A record that is not a recipe never matches, nor does an empty term list.
    QData hop(db, db->New(RT_HOPS));
    hop.SetString(F_H_NAME, wxT("Citra"));
    EXPECT_EQ(LocalSearch::AdvancedMatch(hop, settings, terms), 0);
    terms.Clear();
    EXPECT_EQ(LocalSearch::AdvancedMatch(recipe, settings, terms), 0);
    hop.Free();
}

TEST_F(LocalSearchTest, TheModeAndMissesDecideHowManyTermsARecipeNeeds)
{
    AddRecipe(wxT("Amber"));
    AddRecipe(wxT("Amber Rye"));
    AddRecipe(wxT("Stout"), wxT("Smoked beer"));
    AddRecipe(wxT("Smoked Amber Rye"));
    // Terms "amber", "rye", "smoked": the four recipes match 1, 2, 1 and 3 of them.
    struct Case
    {
        int mode, misses;
        Names found;
    } cases[] = {
        {0, 0, {wxT("Amber"), wxT("Amber Rye"), wxT("Stout"), wxT("Smoked Amber Rye")}},
        {0, 2, {wxT("Amber"), wxT("Amber Rye"), wxT("Stout"), wxT("Smoked Amber Rye")}},
        {1, 0, {wxT("Smoked Amber Rye")}},
        {1, 1, {wxT("Amber Rye"), wxT("Smoked Amber Rye")}},
        {1, 2, {wxT("Amber"), wxT("Amber Rye"), wxT("Stout"), wxT("Smoked Amber Rye")}},
        {1, 3, {wxT("Amber"), wxT("Amber Rye"), wxT("Stout"), wxT("Smoked Amber Rye")}},
        {1, 9, {wxT("Amber"), wxT("Amber Rye"), wxT("Stout"), wxT("Smoked Amber Rye")}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", misses " << c.misses);
        EXPECT_EQ(Search(wxT("amber, rye, smoked"), c.mode, c.misses), c.found);
    }
    // Nothing matches "porter", whatever the misses.
    EXPECT_EQ(Search(wxT("porter"), 1, 5), Names{});
}

TEST_F(LocalSearchTest, IngredientsAndYeastProductIdsCountOnlyWhenAsked)
{
    const int hoppy = AddRecipe(wxT("House Pale"));
    AddIngredient(hoppy, RT_HOPS, wxT("Nelson Sauvin"));
    const int lager = AddRecipe(wxT("Helles"));
    AddIngredient(lager, RT_YEAST, wxT("German Lager"), wxT("WLP830"));
    AddRecipe(wxT("Nelson's Stout"));
    struct Case
    {
        const wchar_t* term;
        bool ingredients;
        Names found;
    } cases[] = {
        {L"sauvin", false, {}},
        {L"sauvin", true, {wxT("House Pale")}},
        {L"nelson", false, {wxT("Nelson's Stout")}},
        {L"nelson", true, {wxT("House Pale"), wxT("Nelson's Stout")}},
        {L"wlp830", false, {}},
        {L"wlp830", true, {wxT("Helles")}},
        {L"german", true, {wxT("Helles")}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.term << (c.ingredients ? " with" : " without"));
        EXPECT_EQ(Search(c.term, 0, 0, c.ingredients), c.found);
    }
    // A hop's name is not a product id: a hop named like a yeast number is found by its name.
    AddIngredient(hoppy, RT_HOPS, wxT("WLP830 blend"));
    EXPECT_EQ(Search(wxT("wlp830")), (Names{wxT("House Pale"), wxT("Helles")}));
}

TEST_F(LocalSearchTest, AnEmptyTermTextEmptiesTheResults)
{
    // The data folder starts with the installation's sample recipes.
    const int samples = world.Table(RT_RECIPE).TGetSize();
    AddRecipe(wxT("Amber"));
    ASSERT_EQ(Search(wxT("amber")).size(), 1u);
    EXPECT_TRUE(Search(wxT(" , ")).empty());
    EXPECT_TRUE(Search(wxEmptyString).empty());
    // The results only name the recipes: the recipe table keeps them all.
    EXPECT_EQ(world.Table(RT_RECIPE).TGetSize(), samples + 1);
}

TEST_F(LocalSearchTest, ARecipeFoundTakesThePathOfItsFolder)
{
    const int a = AddFolder(wxT("A"), 0);
    const int b = AddFolder(wxT("B"), a);
    const int deep = AddRecipe(wxT("Deep Amber"), wxEmptyString, b);
    const int top = AddRecipe(wxT("Top Amber"));
    const int inA = AddRecipe(wxT("Amber in A"), wxEmptyString, a);
    ASSERT_EQ(Search(wxT("amber")).size(), 3u);
    EXPECT_EQ(QData(db, deep).GetString(F_R_SEARCH_FOLDER), wxT("/A/B/"));
    EXPECT_EQ(QData(db, top).GetString(F_R_SEARCH_FOLDER), wxT("/"));
    EXPECT_EQ(QData(db, inA).GetString(F_R_SEARCH_FOLDER), wxT("/A/"));
    // The path is written in memory only: the search is no change of the brewer's, so nothing
    // goes on the undo stack.
    EXPECT_EQ(world.Doc().GetUndoCount(), 0u);
}

TEST_F(LocalSearchTest, StoredSettingsAreWrittenOffTheUndoStack)
{
    QData copy(db, settings.Clone(db));
    copy.SetString(F_LS_TERMS, wxT("rye, amber"));
    copy.SetInt(F_LS_MATCH, 1);
    copy.SetInt(F_LS_MISSES, 1);
    LocalSearch::StoreSearchSettings(copy);
    EXPECT_EQ(settings.GetString(F_LS_TERMS), wxT("rye, amber"));
    EXPECT_EQ(settings.GetInt(F_LS_MISSES), 1);
    EXPECT_EQ(world.SqlText(RT_SEARCH_SETTINGS, settings.GetInt(F_PERMID), "F_LS_TERMS"),
              wxT("rye, amber"));
    EXPECT_EQ(world.Doc().GetUndoCount(), 0u);
    copy.Free();
}

TEST_F(LocalSearchTest, TypingInTheSearchBoxRunsTheSearchAndStoresIt)
{
    AddRecipe(wxT("Amber Ale"));
    AddRecipe(wxT("Oatmeal Stout"));
    AddRecipe(wxT("Amber Lager"));
    settings.SetInt(F_LS_MISSES, 2);
    VView* view = world.Doc().LaunchList(db, RT_RECIPE_SEARCH, /*singleView=*/false);
    ASSERT_NE(view, nullptr);
    VPanel* panel = view->GetSearchDialog();
    ASSERT_NE(panel, nullptr);
    PumpFor(50);
    wxSearchCtrl* box = dynamic_cast<wxSearchCtrl*>(panel->FindWindow(F_LS_TERMS));
    wxChoice* mode = dynamic_cast<wxChoice*>(panel->FindWindow(F_LS_MATCH));
    wxWindow* misses = panel->FindWindow(F_LS_MISSES);
    ASSERT_TRUE(box && mode && misses);
    // Shown in mode 0: the misses field is greyed.
    EXPECT_FALSE(misses->IsEnabled());
    box->SetValue(wxT("amber"));  // as typing does, with its text event
    PumpFor(50);
    EXPECT_EQ(view->GetList()->GetItemCount(), 2);
    EXPECT_EQ(settings.GetString(F_LS_TERMS), wxT("amber"));
    // Mode 1 counts the misses again (2 of the two terms may miss) and enables the field.
    box->SetValue(wxT("amber, lager"));
    mode->SetSelection(1);
    wxCommandEvent chosen(wxEVT_CHOICE, F_LS_MATCH);
    chosen.SetEventObject(mode);
    chosen.SetInt(1);
    mode->GetEventHandler()->ProcessEvent(chosen);
    PumpFor(50);
    EXPECT_TRUE(misses->IsEnabled());
    EXPECT_EQ(settings.GetInt(F_LS_MATCH), 1);
    EXPECT_EQ(settings.GetInt(F_LS_MISSES), 2);
    EXPECT_EQ(view->GetList()->GetItemCount(), 2);
    SaveScreenshot(GrabFrame(&world.shell.Frame()), wxT("local-search"));
}

// A terms field that asks for more width than its page has (80 characters of a large font on a
// small screen) narrows with the page: the field, the view's title bar with its tools and the list
// stay on the page, in the local and the cloud search alike.
TEST_F(LocalSearchTest, ASearchViewStaysOnAPageNarrowerThanItsTermsField)
{
    struct Case
    {
        int view;
        int settings;
        int terms;
    } cases[] = {
        {RT_RECIPE_SEARCH, RT_SEARCH_SETTINGS, F_LS_TERMS},
        {RT_CLOUD_SEARCH, RT_CLOUD_SEARCH_SETTINGS, F_CS_TERM},
    };
    const int asked = 3000;  // pixels: wider than any page of the frame
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.view);
        QSchema* settings = db->GetSchema(c.settings);
        ASSERT_NE(settings, nullptr);
        settings->SetFieldCtrlSize(c.terms, wxSize(asked, wxDefaultCoord));
        VView* view = world.Doc().LaunchList(db, c.view, /*singleView=*/false);
        ASSERT_NE(view, nullptr);
        VPanel* search = view->GetSearchDialog();
        wxWindow* page = view->GetMainWindow();
        ASSERT_TRUE(search && page);
        PumpFor(50);
        const int width = world.shell.Frame().GetNotebook()->GetClientSize().x;
        ASSERT_LT(width, asked);
        EXPECT_LE(page->GetSize().x, width);
        for (wxWindow* part : page->GetChildren())  // title bar, line, search panel, list
            EXPECT_LE(part->GetRect().GetRight(), page->GetClientSize().x) << part->GetName();
        wxWindow* terms = search->FindWindow(c.terms);
        ASSERT_NE(terms, nullptr);
        EXPECT_LE(terms->GetRect().GetRight(), search->GetClientSize().x);
    }
}

// Typed terms are searched at once but written to the file only when typing pauses, another field
// changes, or the panel goes: none of them is lost.
TEST_F(LocalSearchTest, TypedTermsReachTheFileWhenTypingPausesOrThePanelGoes)
{
    AddRecipe(wxT("Amber Ale"));
    VView* view = world.Doc().LaunchList(db, RT_RECIPE_SEARCH, /*singleView=*/false);
    ASSERT_NE(view, nullptr);
    VPanel* panel = view->GetSearchDialog();
    ASSERT_NE(panel, nullptr);
    wxSearchCtrl* box = dynamic_cast<wxSearchCtrl*>(panel->FindWindow(F_LS_TERMS));
    wxChoice* mode = dynamic_cast<wxChoice*>(panel->FindWindow(F_LS_MATCH));
    ASSERT_TRUE(box && mode);
    PumpFor(50);
    const int permId = settings.GetInt(F_PERMID);
    auto inFile = [&] { return world.SqlText(RT_SEARCH_SETTINGS, permId, "F_LS_TERMS"); };
    const wxString before = inFile();
    box->SetValue(wxT("amber"));
    PumpFor(20);
    EXPECT_EQ(Found(), Names{wxT("Amber Ale")});
    EXPECT_EQ(settings.GetString(F_LS_TERMS), wxT("amber"));
    EXPECT_EQ(inFile(), before);  // typing goes on: no commit yet
    PumpFor(LocalSearch::TYPING_PAUSE_MS + 300);
    EXPECT_EQ(inFile(), wxT("amber"));
    // Another field is stored at once, with the terms typed before it.
    box->SetValue(wxT("amber, ale"));
    mode->SetSelection(1);
    wxCommandEvent chosen(wxEVT_CHOICE, F_LS_MATCH);
    chosen.SetEventObject(mode);
    chosen.SetInt(1);
    mode->GetEventHandler()->ProcessEvent(chosen);
    PumpFor(20);
    EXPECT_EQ(inFile(), wxT("amber, ale"));
    EXPECT_EQ(world.SqlText(RT_SEARCH_SETTINGS, permId, "F_LS_MATCH"), wxT("1"));
    // Typed, and the panel closed before the pause.
    box->SetValue(wxT("ale"));
    PumpFor(20);
    EXPECT_EQ(inFile(), wxT("amber, ale"));
    ASSERT_TRUE(world.Doc().DoCloseCurTab(M_CLOSE, view, world.Doc().GetNotebook(), false));
    PumpFor(20);
    EXPECT_EQ(inFile(), wxT("ale"));
    EXPECT_EQ(world.Doc().GetUndoCount(), 0u);
}

// Keys typed into the shown box, one after the other, with the brewer's changes to the recipes in
// between: a text that grows looks only at the recipes found before, so each step checks that
// nothing found is missed nor kept that a fresh search would not find.
TEST_F(LocalSearchTest, TypingFindsWhatAFreshSearchFindsWhateverChangedBetweenKeys)
{
    const int amberAle = AddRecipe(wxT("Amber Ale"), wxT("American Amber"));
    AddIngredient(amberAle, RT_HOPS, wxT("Citra"));
    const int lager = AddRecipe(wxT("Amber Lager"));
    const int citraPale = AddRecipe(wxT("Citra Pale"));
    const int stout = AddRecipe(wxT("Stout"));
    VView* view = world.Doc().LaunchList(db, RT_RECIPE_SEARCH, /*singleView=*/false);
    ASSERT_NE(view, nullptr);
    wxSearchCtrl* box =
        dynamic_cast<wxSearchCtrl*>(view->GetSearchDialog()->FindWindow(F_LS_TERMS));
    ASSERT_NE(box, nullptr);
    PumpFor(50);
    const struct
    {
        const wchar_t* typed;
        std::function<void()> before;  // a change the brewer makes before the key; may be empty
        Names found;
    } steps[] = {
        {L"am", {}, {wxT("Amber Ale"), wxT("Amber Lager")}},
        {L"amb", {}, {wxT("Amber Ale"), wxT("Amber Lager")}},
        {L"ambe",
         [&] { QData(db, lager).SetString(F_RECIPE_NAME, wxT("Helles")); },
         {wxT("Amber Ale")}},  // renamed while typing
        {L"amber",
         [&] { QData(db, lager).SetString(F_RECIPE_NAME, wxT("Amber Helles")); },
         {wxT("Amber Ale"), wxT("Amber Helles")}},  // and back: found again though not kept
        {L"amber, citra", {}, {wxT("Amber Ale"), wxT("Amber Helles"), wxT("Citra Pale")}},
        {L"amber, citr", {}, {wxT("Amber Ale"), wxT("Amber Helles"), wxT("Citra Pale")}},
        {L"amber, citra",
         [&]
         {
             QData list(db, QData(db, amberAle).GetObject(F_R_INGREDIENTS));
             QData hop(db, list.TGetItem(0));
             hop.SetString(F_H_NAME, wxT("Mosaic"));
         },
         {wxT("Amber Ale"), wxT("Amber Helles"), wxT("Citra Pale")}},
        {L"citra", {}, {wxT("Citra Pale")}},  // the hop renamed: only the name holds it
        {L"ale", {}, {wxT("Amber Ale"), wxT("Citra Pale")}},
        {L"ale ",  // a space typed: the same term, looked for in the recipes found before
         [&]
         {
             settings.SetInt(F_LS_NOTES, 0);
             QData(db, citraPale).SetString(F_RECIPE_NAME, wxT("Citra Pils"));
         },
         {wxT("Amber Ale")}},  // renamed beside a write into the search settings
        {L"stout", [&] { world.Table(RT_RECIPE).TDeleteId(stout); }, {}},  // the stout deleted
        {L"", {}, {}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.typed);
        TypeAfter(step.before, box, step.typed);
        EXPECT_EQ(Found(), step.found);
        EXPECT_EQ(view->GetList()->GetItemCount(), int(step.found.size()));
    }
}

// The list after each key typed shows the rows, in the order, a list built anew over the results
// would show, and every recipe found carries its folder's path: when the typed text narrows the
// results the list only drops rows from its sorted order, and a recipe keeps the path it took
// until something is written.
TEST_F(LocalSearchTest, TheListAfterEachKeyShowsWhatAListBuiltAnewShows)
{
    const int cellar = AddFolder(wxT("Cellar"), 0);
    const int ales = AddFolder(wxT("Ales"), cellar);
    // Two recipes named alike, so that the sort by name leaves a tie.
    const int amberInCellar = AddRecipe(wxT("Xanth Amber"), wxT("American Amber"), cellar);
    const int mild = AddRecipe(wxT("Dark Mild"), wxT("Xanth Mild"), ales);
    AddRecipe(wxT("Xanth Amber"), wxT("Irish Red"));
    const int lager = AddRecipe(wxT("Xanth Amber Lager"), wxT("Vienna"), ales);
    AddIngredient(AddRecipe(wxT("Pale Ale"), wxT("Bitter"), cellar), RT_HOPS, wxT("Xanthohumol"));
    const ListStep steps[] = {
        {L"xan", {}, 5},      // by a name, a style or a hop
        {L"xanth a", {}, 3},  // the three names "Xanth Amber..."
        {L"xanth amber l", {}, 1},
        {L"xanth amber", {}, 3},  // shorter again: filled anew
        {L"xanth a", {}, 3},
        {L"xanth am", [&] { QData(db, lager).SetInt(F_FOLDER_ID, 0); }, 3},  // moved: a new path
        {L"xanth amb",
         [&] { QData(db, amberInCellar).SetString(F_RECIPE_NAME, wxT("Cellar Xanth Amber")); },
         3},  // renamed: sorted elsewhere
        {L"", [&] { QData(db, mild).SetString(F_R_STYLE_NAME, wxT("Mild")); },
         0},              // a style renamed, then the box emptied: nothing to look for
        {L"xan", {}, 4},  // the renamed style found no more
        {L"", {}, 0},
    };
    TypeIntoTheResultsList(steps);
}

// A text that finds other recipes again, with nothing written, cuts the order of all recipes the
// list keeps instead of sorting: after each key it still shows what a list built anew shows, also
// when a recipe was written, added or moved between the keys.
TEST_F(LocalSearchTest, ARecipeWrittenBetweenKeysIsSortedWhereAListBuiltAnewShowsIt)
{
    const int cellar = AddFolder(wxT("Cellar"), 0);
    const int amber = AddRecipe(wxT("Xanth Amber"), wxT("American Amber"), cellar);
    const int mild = AddRecipe(wxT("Dark Mild"), wxT("Xanth Mild"));
    AddRecipe(wxT("Xanth Amber"), wxT("Irish Red"));
    AddRecipe(wxT("Xanth Lager"), wxT("Vienna"));
    const ListStep steps[] = {
        {L"xan", {}, 4},
        {L"xanth l", {}, 1},
        {L"", {}, 0},
        {L"xan", {}, 4},  // others found again: the kept order cut
        {L"xanth a", {}, 2},
        {L"xan", [&] { QData(db, amber).SetString(F_RECIPE_NAME, wxT("Aaa Xanth")); }, 4},
        {L"xanth l", {}, 1},
        {L"xan", [&] { QData(db, mild).SetString(F_RECIPE_NAME, wxT("Zzz Mild")); }, 4},
        {L"", {}, 0},
        {L"xan", [&] { AddRecipe(wxT("Xanth Bock")); }, 5},
        {L"xanth l", {}, 1},
        {L"xanth l ", [&] { QData(db, amber).SetInt(F_FOLDER_ID, 0); }, 1},  // moved, not shown
        {L"xan", {}, 5},  // found again with its new path
    };
    TypeIntoTheResultsList(steps);
}

// The sample recipes of the installation's seed, with the program's own record types: a yeast's
// product id finds the recipe that uses it when ingredients are searched, whatever the case, and
// the yeast's long name shows its laboratory and number.
TEST(LocalSearchSeed, FindsASampleRecipeByItsYeastsProductId)
{
    wxString folder;
    QGetResourceDir(folder);
    ASSERT_TRUE(QGetRes()->InitResources(folder));
    QVTempDir data;
    const wxString path = data.File(wxT("QuillVane.sqlite"));
    ASSERT_TRUE(wxCopyFile(folder + wxT("QuillVane.sqlite"), path));
    QDb db;
    QVRecipe::InitRecipeWithItsTypes(db);
    LocalSearch::InitSearchSchema(db);
    const int tables[] = {RT_RECIPE, -1};
    ASSERT_TRUE(db.OpenAndLoadSql(path, tables, nullptr, nullptr));
    QData recipes(&db, db.GetTopTable(RT_RECIPE));
    QData settings(&db, db.New(RT_SEARCH_SETTINGS));
    auto found = [&](const wxString& term, bool ingredients)
    {
        settings.SetInt(F_LS_INGREDIENTS, ingredients ? 1 : 0);
        wxArrayString terms;
        terms.Add(term);
        Names names;
        for (int i = 0; i < recipes.TGetSize(); ++i)
        {
            QData recipe(&db, recipes.TGetItem(i));
            if (LocalSearch::AdvancedMatch(recipe, settings, terms) > 0)
                names.push_back(recipe.GetName());
        }
        return names;
    };
    EXPECT_EQ(found(wxT("WLP007"), true), Names{wxT("Ordinary Evening Bitter")});
    EXPECT_EQ(found(wxT("wlp007"), true), Names{wxT("Ordinary Evening Bitter")});
    EXPECT_EQ(found(wxT("WLP007"), false), Names{});
    const std::vector<wxString> bitter = found(wxT("Ordinary Evening Bitter"), false);
    ASSERT_EQ(bitter.size(), 1u);
    QData recipe(&db, recipes.TFindFirstItemNamed(bitter.front()));
    QData yeast(&db, QVRecipe::GetFirstYeast(recipe));
    wxString longName;
    yeast.GetField(F_ING_LONG_NAME, longName, 0);
    EXPECT_EQ(longName, wxT("Dry English Ale (White Labs #WLP007)"));
    settings.Free();
    db.GetSql()->Close();
}

// One search with ingredients over 10,000 recipes of 15 ingredients each, as each keystroke in
// the search box runs it. Run from an optimised build with --gtest_also_run_disabled_tests.
TEST_F(LocalSearchTest, DISABLED_LocalSearchBenchmark)
{
    AddBenchmarkRecipes();
    wxStopWatch watch;
    const std::vector<wxString> found = Search(wxT("variety 96, citra"), 0, 0, true);
    const long ms = watch.Time();
    EXPECT_FALSE(found.empty());
    std::printf("Local search of 10,000 recipes with 15 ingredients each: %ld ms\n", ms);
}

// The same recipes searched as a brewer types into the shown search box, key by key, each key
// timed until the results list has been redrawn: min / median / max of three rounds.
TEST_F(LocalSearchTest, DISABLED_TypingIntoTheLocalSearchBenchmark)
{
    AddBenchmarkRecipes();
    VView* view = world.Doc().LaunchList(db, RT_RECIPE_SEARCH, /*singleView=*/false);
    ASSERT_NE(view, nullptr);
    VPanel* panel = view->GetSearchDialog();
    ASSERT_NE(panel, nullptr);
    wxSearchCtrl* box = dynamic_cast<wxSearchCtrl*>(panel->FindWindow(F_LS_TERMS));
    ASSERT_NE(box, nullptr);
    PumpFor(100);
    const wxString typed = wxT("variety 42");
    const int rounds = 3;
    std::vector<std::vector<double>> keys(typed.length());
    for (int round = 0; round < rounds; ++round)
    {
        for (size_t k = 0; k < typed.length(); ++k)
        {
            auto start = std::chrono::steady_clock::now();
            box->AppendText(typed.Mid(k, 1));
            wxTheApp->ProcessIdle();
            world.shell.Frame().Update();
            keys[k].push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        // Variety 42 is among the 14 hops of the recipes r = 29 ... 42 (mod 97): 14 of 97.
        EXPECT_GT(view->GetList()->GetItemCount(), 1400);
        EXPECT_LT(view->GetList()->GetItemCount(), 1500);
        box->SetValue(wxEmptyString);
        wxTheApp->ProcessIdle();
    }
    std::printf("Typing into the local search over 10,000 recipes, ms until redrawn "
                "(min / median / max of %d):",
                rounds);
    for (size_t k = 0; k < typed.length(); ++k)
    {
        std::sort(keys[k].begin(), keys[k].end());
        std::printf(" \"%s\" %.1f / %.1f / %.1f,", typed.Left(k + 1).utf8_str().data(),
                    keys[k].front(), keys[k][keys[k].size() / 2], keys[k].back());
    }
    std::printf("\n");
}
}  // namespace
