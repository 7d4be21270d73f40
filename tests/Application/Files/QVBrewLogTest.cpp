// Copies of recipes into the brew log, from a recipe list and from the editor's path, with the
// program's recipe type: the folder made the first time (an undo step of its own), the version
// given in the copy's step, and a cloud copy uploaded after its folder. The brew-log dialog is the
// recipe editor's own, answered by clicking its buttons.
#include "StockTestWorld.h"

#include "ControlTestSupport.h"
#include "Files/QVBrewLog.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QSqlDb.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "VListCtrl.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

namespace
{
// What the brewer does with the version box (null: the dialog offers none) before OK; null
// cancels the dialog.
std::function<void(wxCheckBox* version)> g_answer;

// Runs `copy`, answering the brew-log dialog it shows as g_answer says (a test failure when it
// shows none); the copy's answer.
bool Answering(const std::function<bool()>& copy)
{
    // Shared with the answer, which may come after the copy when it shows no dialog.
    auto shown = std::make_shared<bool>(false);
    wxTheApp->CallAfter(
        [shown]
        {
            wxDialog* dialog = TopDialog();
            if (!dialog)
                return;
            *shown = true;
            if (!g_answer)
            {
                ClickButton(dialog, VID_CANCEL);
                return;
            }
            g_answer(dynamic_cast<wxCheckBox*>(dialog->FindWindow(F_NEW_VERSION)));
            ClickButton(dialog, VID_OK);
        });
    bool result = false;
    {
        QVAllowModal allow;
        result = copy();
    }
    EXPECT_TRUE(*shown) << "no brew-log dialog was shown";
    return result;
}

// The brewer confirms the name and leaves the version as it is (the box starts ticked).
void KeepVersion(wxCheckBox* version)
{
    if (version)
        version->SetValue(false);
}
void TickVersion(wxCheckBox* version)
{
    if (version)
        version->SetValue(true);
}
}  // namespace

class QVBrewLogTest : public testing::Test
{
protected:
    QVBrewLogTest() { g_answer = &KeepVersion; }
    ~QVBrewLogTest() override { g_answer = nullptr; }

    // The copy command of a recipe list, and the editor's copy (shown over the main frame).
    bool AddToBrewLog(VView* view)
    {
        return Answering([&] { return QVBrewLog(doc).DoAddToBrewLog(view, 0); });
    }
    bool CopyToBrewLog(QData& recipe)
    {
        world.Frame();
        return Answering([&] { return QVBrewLog(doc).CopyToBrewLog(recipe); });
    }

    int Recipe(int tableId, const wxString& name, double version, int cloudId = 0)
    {
        QData recipe(db, world.AddRecipe(tableId, name, 0, cloudId));
        recipe.SetDouble(F_R_VERSION, version);
        return recipe.GetId();
    }
    // The folders of a folder table named as the brew-log option says.
    std::vector<int> BrewLogFolders(int folderTable)
    {
        std::vector<int> found;
        QData folders = world.Table(folderTable);
        for (int i = 0; i < folders.TGetSize(); ++i)
        {
            QData folder(db, folders.TGetItem(i));
            if (folder.GetName() == QGetOpt()->GetString(O_BREW_LOG_FOLDER))
                found.push_back(folder.GetId());
        }
        return found;
    }
    VView* SelectedIn(int tableId, int recipeId)
    {
        VView* view = world.OpenList(tableId);
        world.Select(view, {recipeId});
        return view;
    }

    StockWorld world;
    QVDocument& doc = world.Doc();
    QDb* db = world.Db();
};

// The first copy makes the option's folder at the top level, as a step of its own before the
// copy's; a second copy finds it. Undo removes the copy first, the folder second.
TEST_F(QVBrewLogTest, FirstCopyMakesTheFolderAsItsOwnStep)
{
    QGetOpt()->SetString(O_BREW_LOG_FOLDER, wxT("Brewed 2026"));
    const int recipeId = Recipe(RT_RECIPE, wxT("Amber"), 1.0);
    VView* view = SelectedIn(RT_RECIPE, recipeId);
    ASSERT_TRUE(BrewLogFolders(RT_FOLDER).empty());
    const size_t undoBefore = doc.GetUndoCount();
    ASSERT_TRUE(AddToBrewLog(view));
    std::vector<int> folders = BrewLogFolders(RT_FOLDER);
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(QData(db, folders[0]).GetParentFolderId(), 0);
    const int key = world.Key(folders[0]);
    // The name as the dialog presets it: the recipe's name and its version as shown.
    EXPECT_EQ(world.NamesIn(RT_RECIPE, key), std::vector<wxString>{wxT("Amber 1.0")});
    EXPECT_EQ(doc.GetUndoCount(), undoBefore + 2);
    world.Select(view, {recipeId});
    ASSERT_TRUE(AddToBrewLog(view));
    EXPECT_EQ(BrewLogFolders(RT_FOLDER).size(), 1u);
    EXPECT_EQ(world.NamesIn(RT_RECIPE, key).size(), 2u);
    EXPECT_EQ(doc.GetUndoCount(), undoBefore + 3);
    doc.Undo();
    doc.Undo();
    EXPECT_TRUE(world.NamesIn(RT_RECIPE, key).empty());
    EXPECT_EQ(BrewLogFolders(RT_FOLDER).size(), 1u);
    doc.Undo();
    EXPECT_TRUE(BrewLogFolders(RT_FOLDER).empty());
    EXPECT_EQ(world.NamesIn(RT_RECIPE, 0), std::vector<wxString>{wxT("Amber")});
}

// With the version box ticked in a list the recipe takes the dialog's version (1.0 + 0.1) in the
// copy's step, while the copy keeps 1.0; the editor's path never changes the version, ticked or
// not. Cancel copies nothing.
TEST_F(QVBrewLogTest, VersionChangesOnlyFromTheListAndInTheCopysStep)
{
    const int recipeId = Recipe(RT_RECIPE, wxT("Porter"), 1.0);
    VView* view = SelectedIn(RT_RECIPE, recipeId);
    AddToBrewLog(view);  // the folder exists from here on
    const int key = world.Key(BrewLogFolders(RT_FOLDER).at(0));
    g_answer = &TickVersion;
    world.Select(view, {recipeId});
    const size_t undoBefore = doc.GetUndoCount();
    ASSERT_TRUE(AddToBrewLog(view));
    EXPECT_DOUBLE_EQ(QData(db, recipeId).GetDouble(F_R_VERSION), 1.1);
    EXPECT_EQ(doc.GetUndoCount(), undoBefore + 1);
    QData logged = world.Table(RT_RECIPE);
    int copies = 0;
    for (int i = 0; i < logged.TGetSize(); ++i)
    {
        QData copy(db, logged.TGetItem(i));
        if (copy.GetParentFolderId() == key)
        {
            ++copies;
            EXPECT_DOUBLE_EQ(copy.GetDouble(F_R_VERSION), 1.0);
        }
    }
    EXPECT_EQ(copies, 2);
    doc.Undo();
    EXPECT_DOUBLE_EQ(QData(db, recipeId).GetDouble(F_R_VERSION), 1.0);
    EXPECT_EQ(world.NamesIn(RT_RECIPE, key).size(), 1u);
    // The editor's path, with the box ticked by the brewer: no new version.
    QData working(db, QData(db, recipeId).Clone(db));
    CopyToBrewLog(working);
    EXPECT_DOUBLE_EQ(working.GetDouble(F_R_VERSION), 1.0);
    EXPECT_DOUBLE_EQ(QData(db, recipeId).GetDouble(F_R_VERSION), 1.0);
    EXPECT_EQ(world.NamesIn(RT_RECIPE, key).size(), 2u);
    working.Free();
    // Cancelled: nothing.
    g_answer = nullptr;
    const size_t undoNow = doc.GetUndoCount();
    world.Select(view, {recipeId});
    EXPECT_TRUE(AddToBrewLog(view));
    EXPECT_EQ(doc.GetUndoCount(), undoNow);
    EXPECT_EQ(world.NamesIn(RT_RECIPE, key).size(), 2u);
}

// The editor's copy answers whether it was made, for the new session that stops without it: a
// confirmed copy is stored (true); Cancel, or a database that refuses the row, stores none (false).
TEST_F(QVBrewLogTest, TheEditorsCopyAnswersWhetherItWasStored)
{
    const int recipeId = Recipe(RT_RECIPE, wxT("Mild"), 1.0);
    const wxString recipeTable = world.Table(RT_RECIPE).TGetName();
    sqlite3* connection = db->GetSql()->GetConnection();
    const wxString refuse = wxT("CREATE TRIGGER refuse BEFORE INSERT ON ") +
                            QSqlDb::QuoteName(recipeTable) +
                            wxT(" BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    struct Case
    {
        const char* what;
        bool confirmed;
        bool refused;
        bool stored;
    };
    const Case cases[] = {{"confirmed", true, false, true},
                          {"cancelled", false, false, false},
                          {"refused by the database", true, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        g_answer = c.confirmed ? &KeepVersion : std::function<void(wxCheckBox*)>();
        if (c.refused)
        {
            ASSERT_EQ(sqlite3_exec(connection, refuse.utf8_str(), nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }
        const int before = world.Table(RT_RECIPE).TGetSize();
        QVMessageRecorder messages;
        QData working(db, QData(db, recipeId).Clone(db));
        EXPECT_EQ(CopyToBrewLog(working), c.stored);
        working.Free();
        sqlite3_exec(connection, "DROP TRIGGER IF EXISTS refuse;", nullptr, nullptr, nullptr);
        EXPECT_EQ(world.Table(RT_RECIPE).TGetSize(), before + (c.stored ? 1 : 0));
        EXPECT_EQ(world.SqlRows(RT_RECIPE), before + (c.stored ? 1 : 0));
    }
}

// A copy into the cloud recipes: the folder is uploaded at once, so its cloud id is its key
// before the copy names it; the copy goes up as a new item (its own cloud id, not the source's).
TEST_F(QVBrewLogTest, CloudCopyUploadsTheFolderFirstThenANewRecipe)
{
    world.LogIn();
    // The service holds the recipe as it is here, so the list's synchronisation keeps it.
    const char* mtime = "2026-06-01 10:00:00";
    world.service->PutItem(SERVER_RECIPES, {100, 7, mtime, "\"RecipeName\":\"Saison\""});
    const int recipeId =
        world.AddCloudItem(T_CLOUD_RECIPES, F_RECIPE_NAME, wxT("Saison"), 100, 7, wxString(mtime));
    QData(db, recipeId).SetDouble(F_R_VERSION, 2.0);
    VView* view = world.OpenList(T_CLOUD_RECIPES);
    ASSERT_TRUE(world.PollIdle());
    ASSERT_TRUE(db->IsValidKey(recipeId));
    world.Select(view, {recipeId});
    ASSERT_TRUE(AddToBrewLog(view));  // the cloud box is preset in the cloud list
    std::vector<int> folders = BrewLogFolders(RT_CLOUD_FOLDER);
    ASSERT_EQ(folders.size(), 1u);
    const int folderCloudId = QData(db, folders[0]).GetInt(F_CLOUDID);
    EXPECT_GT(folderCloudId, 0);
    EXPECT_EQ(world.Key(folders[0]), folderCloudId);
    ASSERT_TRUE(world.PollIdle());
    QData recipes = world.Table(T_CLOUD_RECIPES);
    int copies = 0;
    for (int i = 0; i < recipes.TGetSize(); ++i)
    {
        QData copy(db, recipes.TGetItem(i));
        if (copy.GetParentFolderId() != folderCloudId)
            continue;
        ++copies;
        EXPECT_EQ(copy.GetName(), wxT("Saison 2.0"));
        EXPECT_GT(copy.GetInt(F_CLOUDID), 0);
        EXPECT_NE(copy.GetInt(F_CLOUDID), 100);
        EXPECT_NE(copy.GetInt(F_CLOUDID), folderCloudId);
    }
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(world.Table(RT_FOLDER).TGetSize() == 0);  // nothing among the local folders
}
