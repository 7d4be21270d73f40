// Replacing the live data from a backup while views hold work of their own: the recipe editors
// and tabs close before anything is replaced, asking about real changes, so that nothing writes
// into the restored data or keeps the program running on it at the exit that follows.
#include "FilesTestWorld.h"

#include "Files/QVBackup.h"
#include "Files/QVFileTabs.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSqlDb.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Shell/QVFrame.h"
#include "VMessageBox.h"
#include "VPanel.h"
#include "VView.h"
#include "ZipTestWriter.h"

#include <wx/ffile.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Whether a database file holds a recipe of that name, by SQLite alone.
bool HoldsRecipe(const wxString& path, const wxString& table, const wxString& name)
{
    sqlite3* db = nullptr;
    bool found = false;
    if (sqlite3_open_v2(path.utf8_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* query = nullptr;
        const wxString sql =
            wxT("SELECT COUNT(*) FROM ") + QSqlDb::QuoteName(table) + wxT(" WHERE Name = ?");
        if (sqlite3_prepare_v2(db, sql.utf8_str(), -1, &query, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(query, 1, name.utf8_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW)
            found = sqlite3_column_int(query, 0) > 0;
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return found;
}

class QVRestoreWithEditorsTest : public testing::Test
{
protected:
    QVRestoreWithEditorsTest()
    {
        world.shell.Frame(/*ownTicks=*/false);  // no idle backup writes while a test looks
        recipe = world.AddRecipe(RT_RECIPE, wxT("Bitter"), 0);
        QVFileTabs::SaveGDirectory(dir.Path());
        QVMessageRecorder quiet;
        zip = dir.File(wxT("backup.zip"));
        EXPECT_TRUE(QVBackup(doc).BackupZip(zip));
    }

    std::map<wxString, std::string> LiveBytes() { return world.LiveDataBytes(); }

    // The editor of the backup's recipe, with its name changed as typed.
    VView* ChangedEditor() { return ShellOpenChangedRecipe(doc, recipe, wxT("Bitter, hoppier")); }

    // The restore command on the backup, "Replace my data" chosen; `answers` answer the questions
    // after that one, in order.
    void Replace(const std::vector<int>& answers, QVMessageRecorder& messages)
    {
        FileDialogScript files;
        files.Add({zip, 0, dir.Path()});
        messages.Script(wxNO);  // replace
        for (int answer : answers)
            messages.Script(answer);
        wxCommandEvent event(wxEVT_MENU, M_RESTORE_ZIP);
        doc.OnEditCommand(event, M_RESTORE_ZIP, nullptr, 0);
    }

    wxString RecipeTable() { return world.Table(RT_RECIPE).TGetName(); }

    FilesWorld world;
    QVDocument& doc = world.Doc();
    QVTempDir dir;
    int recipe = 0;
    wxString zip;
};

// Cancel at the editor's question stops the restore: no backup is asked for, the live files are
// as they were and the editor is still open with its change.
TEST_F(QVRestoreWithEditorsTest, CancelAtAChangedEditorReplacesNothing)
{
    VView* view = ChangedEditor();
    ASSERT_NE(view, nullptr);
    const std::map<wxString, std::string> live = LiveBytes();
    QVMessageRecorder messages;
    Replace({wxCANCEL}, messages);
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_NE(messages.Messages()[1].text.Find(QGetRes()->GetString(S_SAVE_RECIPE_QUESTION)),
              wxNOT_FOUND);
    EXPECT_TRUE(LiveBytes() == live);
    ASSERT_TRUE(doc.HasView(view));
    EXPECT_EQ(view->GetDialog()->GetEditData().GetString(F_RECIPE_NAME), wxT("Bitter, hoppier"));
}

// Yes stores the change in the data that is then replaced (kept among the backups), the editor
// closes, and the restored data never receive it: once they are in place nothing is left to ask
// at the exit. The question tells so before the brewer answers, naming the copy that keeps the
// change: the brewer was asked only whether to save, and after the restart the change was gone.
TEST_F(QVRestoreWithEditorsTest, YesStoresTheChangeBeforeTheDataAreReplaced)
{
    QVTimeZone utc("UTC");
    QVFixedClock clock(1797309000);  // 2026-12-15 04:30:00 UTC
    VView* view = ChangedEditor();
    ASSERT_NE(view, nullptr);
    const wxString table = RecipeTable();
    const wxString kept =
        QOpts::GetBackupDir() + wxT("QuillVane4-before-restore-20261215-043000.sqlite");
    {
        QVMessageRecorder messages;
        Replace({wxYES, wxNO}, messages);  // save the change; no backup first
        ASSERT_EQ(messages.Messages().size(), 4u);
        const wxString question = messages.Messages()[1].text;
        EXPECT_TRUE(question.StartsWith(QGetRes()->GetString(S_SAVE_RECIPE_QUESTION))) << question;
        EXPECT_NE(question.Find(wxString::Format(QGetRes()->GetString(S_SAVE_BEFORE_DATA_REPLACED),
                                                 VEscapeHtml(kept))),
                  wxNOT_FOUND)
            << question;
        EXPECT_EQ(messages.Messages()[2].first, QGetRes()->GetString(S_BACKUP_FIRST));
        EXPECT_EQ(messages.Messages()[3].text, QGetRes()->GetString(S_RESTORE_DONE));
    }
    EXPECT_FALSE(doc.HasView(view));
    EXPECT_TRUE(HoldsRecipe(kept, table, wxT("Bitter, hoppier")));
    const wxString restored = world.shell.DataFolder() + wxT("QuillVane.sqlite");
    EXPECT_TRUE(HoldsRecipe(restored, table, wxT("Bitter")));
    EXPECT_FALSE(HoldsRecipe(restored, table, wxT("Bitter, hoppier")));
    QVMessageRecorder exit(/*fallback=*/wxCANCEL);
    EXPECT_TRUE(world.shell.Frame(false).CanCloseAllViews());
    EXPECT_TRUE(exit.Messages().empty());
}

// Before an older version's tables may replace the brewer's, the question tells that a table
// chosen for replacing loses the change; the note goes with the restore, not with later closes.
TEST_F(QVRestoreWithEditorsTest, TheQuestionBeforeAnOlderVersionsTablesTellsWhatIsLost)
{
    zip = dir.File(wxT("old.zip"));
    const std::string bytes = ZipTestBytes({{"Recipe.qvmx", "<x/>"}});
    wxFFile(zip, wxT("wb")).Write(bytes.data(), bytes.size());
    VView* view = ChangedEditor();
    ASSERT_NE(view, nullptr);
    {
        QVMessageRecorder messages;
        Replace({wxCANCEL}, messages);
        ASSERT_EQ(messages.Messages().size(), 2u);
        EXPECT_NE(
            messages.Messages()[1].text.Find(QGetRes()->GetString(S_SAVE_BEFORE_TABLES_REPLACED)),
            wxNOT_FOUND)
            << messages.Messages()[1].text;
    }
    ASSERT_TRUE(doc.HasView(view));
    QVMessageRecorder later;
    later.Script(wxNO);
    EXPECT_TRUE(doc.CloseEditingViews());
    ASSERT_EQ(later.Messages().size(), 1u);
    EXPECT_TRUE(later.Messages()[0].text.EndsWith(wxT("</b></p>"))) << later.Messages()[0].text;
}

// An editor opened and left alone closes without a question before the data are replaced.
TEST_F(QVRestoreWithEditorsTest, AnUnchangedEditorClosesWithoutAQuestion)
{
    VView* view = doc.LaunchRecipe(M_RECIPE_EDITOR, recipe, false, 0);
    ASSERT_NE(view, nullptr);
    QVMessageRecorder messages;
    Replace({wxNO}, messages);  // no backup first
    ASSERT_EQ(messages.Messages().size(), 3u);
    EXPECT_EQ(messages.Messages()[1].first, QGetRes()->GetString(S_BACKUP_FIRST));
    EXPECT_FALSE(doc.HasView(view));
}
}  // namespace
