// The recovery dialogs and backup tabs in real windows: which automatic backups are offered, the
// OK button of the backup list, the table chooser opening ticked tables in tabs, a table that
// cannot be loaded, closing a changed tab, and tables handed over when no tab can be made. The
// file looked into never changes.
#include "FilesTestWorld.h"

#include "ControlTestSupport.h"
#include "Files/QVExport.h"
#include "Files/QVRecovery.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QResource.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "VListCtrl.h"
#include "VNotebook.h"
#include "VPanel.h"

#include <wx/app.h>
#include <wx/timer.h>
#include <wx/checklst.h>
#include <wx/dialog.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
class QVBackupTabsTest : public testing::Test
{
protected:
    static wxString BackupDir()
    {
        const wxString folder = QOpts::GetBackupDir();
        if (!wxDirExists(folder))
            wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
        return folder;
    }

    // A database of the main file's records (two recipes in a folder, one hop) under `name` in
    // the backup folder.
    wxString BackupWithRecords(const wxString& name)
    {
        const int folder = world.AddFolder(RT_FOLDER, wxT("Ales"), 0);
        world.AddRecipe(RT_RECIPE, wxT("Bitter"), world.Key(folder));
        world.AddRecipe(RT_RECIPE, wxT("Mild"), 0);
        world.AddRecipe(RT_HOPS, wxT("Fuggle"), 0);
        const wxString path = BackupDir() + name;
        EXPECT_TRUE(wxCopyFile(world.shell.DataFile(wxT("QuillVane.sqlite")), path));
        return path;
    }

    QData NewRecover() { return QData(db, db->New(M_RECOVER)); }

    // The names of the rows of a recover record's table field.
    std::set<wxString> RowNames(QData& recover, int fieldId)
    {
        std::set<wxString> names;
        QData rows(db, recover.GetObject(fieldId));
        for (int i = 0; i < rows.TGetSize(); ++i)
            names.insert(QData(db, rows.TGetItem(i)).GetString(F_REC_NAME));
        return names;
    }

    // The titles of the backup tabs now open.
    std::set<wxString> BackupTabs()
    {
        std::set<wxString> titles;
        VNotebook* notebook = doc.GetNotebook();
        for (size_t i = 0; notebook && i < notebook->GetPageCount(); ++i)
        {
            VView* view = doc.FindViewOfWindow(notebook->GetPage(i));
            if (view && view->IsBackupTab())
                titles.insert(view->GetTitle());
        }
        return titles;
    }

    static wxString ChooserTitle() { return QGetRes()->GetString(S_OLD_RECOVER_DIALOG); }

    // Ticks the chooser's rows `indexes` in the open table chooser; the check list is the one
    // the chooser's template shows.
    static std::function<void(wxDialog*)> Tick(std::vector<int> indexes)
    {
        return [indexes](wxDialog* dialog)
        {
            wxCheckListBox* checks =
                dynamic_cast<wxCheckListBox*>(dialog->FindWindow(F_REC_TABLES));
            ASSERT_NE(checks, nullptr);
            ASSERT_EQ(checks->GetCount(), 22u);
            for (int index : indexes)
                checks->Check(index);
        };
    }

    FilesWorld world;
    QVDocument& doc = world.Doc();
    QDb* db = world.Db();
};

// Entries of the backup folder named "QuillVane4-*.sqlite" are offered, folders too; the copy
// the running program writes and the main file are not, nor other names. Each row holds the
// folder, the name and the file's time.
TEST_F(QVBackupTabsTest, NumberedBackupsListedButNotTheRunningCopy)
{
    const wxString folder = BackupDir();
    struct Entry
    {
        const wchar_t* name;
        bool offered;
    };
    const Entry entries[] = {
        {L"QuillVane4-backup.sqlite", false},  {L"QuillVane4-backup1.sqlite", true},
        {L"QuillVane4-backup12.sqlite", true}, {L"QuillVane4.sqlite", false},
        {L"QuillVane4-backup2.txt", false},    {L"Other-backup3.sqlite", false},
        {L"quillvane4-backup4.sqlite", false}};
    const wxDateTime written(14, wxDateTime::Mar, 2026, 9, 30, 0);
    std::set<wxString> expected;
    for (const Entry& e : entries)
    {
        wxFFile(folder + e.name, wxT("w")).Close();
        ASSERT_TRUE(wxFileName(folder + e.name).SetTimes(nullptr, &written, nullptr));
        if (e.offered)
            expected.insert(e.name);
    }
    ASSERT_TRUE(wxFileName::Mkdir(folder + wxT("QuillVane4-folder.sqlite")));
    expected.insert(wxT("QuillVane4-folder.sqlite"));

    QData recover = NewRecover();
    ASSERT_TRUE(QVRecovery(doc).BuildRecoverFileList(recover));
    EXPECT_EQ(RowNames(recover, F_REC_FILES), expected);
    QData files(db, recover.GetObject(F_REC_FILES));
    for (int i = 0; i < files.TGetSize(); ++i)
    {
        QData row(db, files.TGetItem(i));
        SCOPED_TRACE(row.GetString(F_REC_NAME));
        EXPECT_EQ(row.GetString(F_REC_FOLDER), folder);
        EXPECT_EQ(row.GetInt(F_REC_TABLE), 0);
        wxDateTime date;
        row.GetDate(F_REC_DATE, date);
        if (row.GetString(F_REC_NAME) != wxT("QuillVane4-folder.sqlite"))
        {
            EXPECT_EQ(date, written);
        }
    }
    // Built again, the list holds each file once.
    ASSERT_TRUE(QVRecovery(doc).BuildRecoverFileList(recover));
    EXPECT_EQ(size_t(files.TGetSize()), expected.size());
    recover.Free();
}

// No backup folder: false and an empty list; a record without the file table: false.
TEST_F(QVBackupTabsTest, NoBackupFolderGivesAnEmptyList)
{
    QData recover = NewRecover();
    ASSERT_FALSE(wxDirExists(QOpts::GetBackupDir()));
    EXPECT_FALSE(QVRecovery(doc).BuildRecoverFileList(recover));
    EXPECT_EQ(QData(db, recover.GetObject(F_REC_FILES)).TGetSize(), 0);
    QData row(db, db->New(RT_REC_FILE));
    EXPECT_FALSE(QVRecovery(doc).BuildRecoverFileList(row));
    row.Free();
    recover.Free();
}

// The 22 tables in their order; a local table's row names the record type, a cloud table's its
// menu name; nothing ticked.
TEST_F(QVBackupTabsTest, TableChooserOffersTheTwentyTwoTables)
{
    QData recover = NewRecover();
    ASSERT_EQ(QVRecovery(doc).BuildRecoverSqliteList(recover), 22);
    QData rows(db, recover.GetObject(F_REC_TABLES));
    struct Case
    {
        int index, tableId;
        const wchar_t* name;  // the tests' record type names, the cloud tables' menu names
    };
    const Case cases[] = {
        {0, RT_RECIPE, L"TestRecipe"},     {2, RT_HOPS, L"Hops"},
        {10, RT_CARBONATION, nullptr},     {11, T_CLOUD_RECIPES, L"Cloud recipes"},
        {13, T_CLOUD_HOPS, L"Cloud hops"}, {21, T_CLOUD_CARBONATION, L"Cloud carbonation"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        QData row(db, rows.TGetItem(c.index));
        EXPECT_EQ(row.GetInt(F_REC_TABLE), c.tableId);
        if (c.name)
        {
            EXPECT_EQ(row.GetString(F_REC_NAME), c.name);
        }
        wxString menuName;
        QGetRes()->GetShortMenuName(c.tableId, menuName);
        EXPECT_EQ(row.GetString(F_REC_TITLE), menuName);
    }
    for (int i = 0; i < rows.TGetSize(); ++i)
        EXPECT_EQ(QData(db, rows.TGetItem(i)).GetInt(F_REC_TICKED), 0) << i;
    recover.Free();
}

// The recover command: OK stays disabled until a backup is chosen; the chosen one opens the table
// chooser; ticking hops opens a backup tab over a copy of its hops. The backup is unchanged.
TEST_F(QVBackupTabsTest, RecoverDialogEnablesOkOnlyWithAChosenBackup)
{
    world.Frame();
    const wxString path = BackupWithRecords(wxT("QuillVane4-kept2.sqlite"));
    wxFFile(BackupDir() + wxT("QuillVane4-kept1.sqlite"), wxT("w")).Close();
    const std::string before = QVReadFileBytes(path);
    QVMessageRecorder messages;
    bool okAtFirst = true, okChosen = false;
    wxString label;
    QGetRes()->GetShortMenuName(M_RECOVER, label);
    AnswerDialogTitled(
        VPanel::DialogTitle(label), VID_OK,  // "Recover", without the menu entry's ellipsis
        [&](wxDialog* dialog)
        {
            PumpFor(200);
            SaveScreenshot(GrabWindow(dialog), wxT("recover-backups"));
            okAtFirst = dialog->FindWindow(VID_OK)->IsEnabled();
            VListCtrl* list = dynamic_cast<VListCtrl*>(dialog->FindWindow(F_REC_FILES));
            ASSERT_NE(list, nullptr);
            ASSERT_GE(list->GetItemCount(), 2);  // with the idle backup's own copies
            // The row of backup 2, wherever the list sorts it.
            VPanel* panel = dynamic_cast<VPanel*>(list->GetParent());
            ASSERT_NE(panel, nullptr);
            QData shown(db, panel->GetEditData().GetObject(F_REC_FILES));
            for (int i = 0; i < shown.TGetSize(); ++i)
                if (QData(db, shown.TGetItem(i)).GetString(F_REC_NAME) ==
                    wxT("QuillVane4-kept2.sqlite"))
                    list->SelectKey(shown.TGetItem(i), /*exclusive=*/true);
            PumpFor(50);
            okChosen = dialog->FindWindow(VID_OK)->IsEnabled();
            AnswerDialogTitled(ChooserTitle(), VID_OK,
                               [](wxDialog* chooser)
                               {
                                   PumpFor(200);
                                   SaveScreenshot(GrabWindow(chooser), wxT("recover-tables"));
                                   // The chooser is big enough for its list and its buttons.
                                   wxWindow* ok = chooser->FindWindow(VID_OK);
                                   ASSERT_NE(ok, nullptr);
                                   EXPECT_LE(ok->GetScreenRect().GetBottom(),
                                             chooser->GetScreenRect().GetBottom());
                                   Tick({2})(chooser);
                               });
        });
    {
        QVAllowModal allow;
        wxCommandEvent event(wxEVT_MENU, M_RECOVER);
        EXPECT_TRUE(doc.OnEditCommand(event, M_RECOVER, nullptr, 0));
    }
    EXPECT_FALSE(okAtFirst);
    EXPECT_TRUE(okChosen);
    EXPECT_EQ(BackupTabs(), std::set<wxString>{wxT("Backup: Hops")});
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, QGetRes()->GetString(S_BACKUP_TABS_OPENED));
    EXPECT_TRUE(QVReadFileBytes(path) == before);
}

// Ticking recipes and hops opens two tabs and tells once; ticking nothing, or Cancel, opens and
// tells nothing. Recipes come with their folder, hops without folders. The file is unchanged.
TEST_F(QVBackupTabsTest, TickedTablesOpenInBackupTabs)
{
    world.Frame();
    wxString path = BackupWithRecords(wxT("QuillVane4-kept3.sqlite"));
    const std::string before = QVReadFileBytes(path);
    struct Case
    {
        std::vector<int> ticked;
        int button;
        std::set<wxString> tabs;
        size_t messages;
    };
    const Case cases[] = {{{}, VID_OK, {}, 0},
                          {{0, 2}, VID_CANCEL, {}, 0},
                          {{0, 2}, VID_OK, {wxT("Backup: Recipes"), wxT("Backup: Hops")}, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tabs.size());
        const int blocks = db->GetBlockCount();
        QVMessageRecorder messages;
        AnswerDialogTitled(ChooserTitle(), c.button, Tick(c.ticked));
        {
            QVAllowModal allow;
            EXPECT_TRUE(QVRecovery(doc).DoSqliteOpen(path, false));
        }
        EXPECT_EQ(BackupTabs(), c.tabs);
        EXPECT_EQ(messages.Messages().size(), c.messages);
        if (c.tabs.empty())
        {
            EXPECT_EQ(db->GetBlockCount(), blocks);  // the chooser's record went with its rows
        }
    }
    VView* recipes = doc.FindView(RT_RECIPE, 0);
    EXPECT_EQ(recipes, nullptr);  // backup tabs are not the document's recipe list
    EXPECT_TRUE(QVReadFileBytes(path) == before);
}

// Backup tabs: view id the table chosen, recipes with a folder table holding the copied folder,
// the recipe in it under the copy's key; hops without a folder table; everything with cloud id 0.
TEST_F(QVBackupTabsTest, BackupTabHoldsCopiesWithTheirFolders)
{
    world.Frame();
    wxString path = BackupWithRecords(wxT("QuillVane4-kept4.sqlite"));
    QVMessageRecorder messages;
    AnswerDialogTitled(ChooserTitle(), VID_OK, Tick({0, 2}));
    {
        QVAllowModal allow;
        ASSERT_TRUE(QVRecovery(doc).DoSqliteOpen(path, false));
    }
    std::map<wxString, VView*> tabs;
    VNotebook* notebook = doc.GetNotebook();
    for (size_t i = 0; i < notebook->GetPageCount(); ++i)
        if (VView* view = doc.FindViewOfWindow(notebook->GetPage(i)))
            if (view->IsBackupTab())
                tabs[view->GetTitle()] = view;
    ASSERT_EQ(tabs.size(), 2u);
    VView* recipes = tabs.at(wxT("Backup: Recipes"));
    VView* hops = tabs.at(wxT("Backup: Hops"));
    EXPECT_EQ(recipes->GetId(), RT_RECIPE);
    EXPECT_EQ(hops->GetId(), RT_HOPS);
    EXPECT_EQ(recipes->GetPath(), path);
    EXPECT_EQ(hops->GetFolderTableId(), 0);
    ASSERT_NE(recipes->GetFolderTableId(), 0);
    QData folders(db, recipes->GetFolderTableId());
    ASSERT_EQ(folders.TGetSize(), 1);
    QData folder(db, folders.TGetItem(0));
    EXPECT_EQ(folder.GetName(), wxT("Ales"));
    QData items(db, recipes->GetDataId());
    ASSERT_EQ(items.TGetSize(), 2);
    for (int i = 0; i < items.TGetSize(); ++i)
    {
        QData recipe(db, items.TGetItem(i));
        SCOPED_TRACE(recipe.GetName());
        EXPECT_EQ(recipe.GetInt(F_CLOUDID), 0);
        EXPECT_EQ(recipe.GetParentFolderId(),
                  recipe.GetName() == wxT("Bitter") ? folder.GetFolderId() : 0);
    }
    EXPECT_FALSE(items.TIsDirty());
    EXPECT_FALSE(folders.TIsDirty());
}

// A table of many slices (its load and copy give the window turns as they go) comes back whole:
// 700 recipes in three folders, in the tab in the file's order, each under its folder's copy.
TEST_F(QVBackupTabsTest, ALargeTableComesBackWholeInItsTab)
{
    world.Frame();
    const int count = 700;  // more than two slices of the loader's 256 rows
    std::vector<int> folders;
    ASSERT_TRUE(db->GetSql()->BeginWrites());  // one commit for the lot
    for (int k = 0; k < 3; ++k)
        folders.push_back(world.AddFolder(RT_FOLDER, wxString::Format(wxT("Folder %d"), k), 0));
    for (int i = 0; i < count; ++i)
        world.AddRecipe(RT_RECIPE, wxString::Format(wxT("Recipe %03d"), i),
                        world.Key(folders[size_t(i % 3)]));
    ASSERT_TRUE(db->GetSql()->EndWrites(/*keep=*/true));
    wxString path = BackupDir() + wxT("QuillVane4-large.sqlite");
    ASSERT_TRUE(wxCopyFile(world.shell.DataFile(wxT("QuillVane.sqlite")), path));
    QVMessageRecorder messages;
    AnswerDialogTitled(ChooserTitle(), VID_OK, Tick({0}));
    {
        QVAllowModal allow;
        ASSERT_TRUE(QVRecovery(doc).DoSqliteOpen(path, false));
    }
    VView* tab = nullptr;
    for (size_t i = 0; i < doc.GetNotebook()->GetPageCount(); ++i)
        if (VView* view = doc.FindViewOfWindow(doc.GetNotebook()->GetPage(i)))
            if (view->IsBackupTab())
                tab = view;
    ASSERT_NE(tab, nullptr);
    std::map<wxString, int> keys;  // the copied folders' keys by name
    QData copiedFolders(db, tab->GetFolderTableId());
    for (int k = 0; k < copiedFolders.TGetSize(); ++k)
    {
        QData folder(db, copiedFolders.TGetItem(k));
        keys[folder.GetName()] = folder.GetFolderId();
    }
    ASSERT_EQ(keys.size(), 3u);
    QData items(db, tab->GetDataId());
    ASSERT_EQ(items.TGetSize(), count);
    for (int i = 0; i < count; ++i)
    {
        QData recipe(db, items.TGetItem(i));
        ASSERT_EQ(recipe.GetName(), wxString::Format(wxT("Recipe %03d"), i));
        ASSERT_EQ(recipe.GetParentFolderId(), keys[wxString::Format(wxT("Folder %d"), i % 3)]) << i;
    }
}

// A file that is no database: message 11017 naming the table, false, no tab, nothing left in the
// pool, the file unchanged.
TEST_F(QVBackupTabsTest, TableThatCannotBeLoadedStopsWithItsName)
{
    world.Frame();
    wxString path = BackupDir() + wxT("QuillVane4-kept5.sqlite");
    {
        wxFFile out(path, wxT("wb"));
        out.Write(std::string(2048, 'q').data(), 2048);
    }
    const std::string before = QVReadFileBytes(path);
    const int blocks = db->GetBlockCount();
    QVMessageRecorder messages;
    AnswerDialogTitled(ChooserTitle(), VID_OK, Tick({2, 13}));
    {
        QVAllowModal allow;
        EXPECT_FALSE(QVRecovery(doc).DoSqliteOpen(path, false));
    }
    ASSERT_EQ(messages.Messages().size(), 1u);  // stops at the first table
    EXPECT_EQ(messages.Messages()[0].title, wxT("QuillVane"));
    EXPECT_EQ(messages.Messages()[0].text,
              wxString::Format(QGetRes()->GetString(S_TABLE_NOT_LOADED), wxT("Hops")));
    EXPECT_TRUE(BackupTabs().empty());
    EXPECT_EQ(db->GetBlockCount(), blocks);
    EXPECT_TRUE(QVReadFileBytes(path) == before);
}

// Opening a ".sqlite" file goes to the table chooser; a native file asked for as a backup tab
// opens as one ("Backup: " and its file name).
TEST_F(QVBackupTabsTest, OpenFileRoadsReachTheChooserAndBackupTabs)
{
    world.Frame();
    wxString path = BackupWithRecords(wxT("looked.sqlite"));
    {
        QVMessageRecorder messages;
        AnswerDialogTitled(ChooserTitle(), VID_OK, Tick({2}));
        QVAllowModal allow;
        doc.OpenFileInTab(path, /*progress=*/false, /*backupTab=*/false);
    }
    EXPECT_EQ(BackupTabs(), std::set<wxString>{wxT("Backup: Hops")});

    QData hops(db, db->NewTable(100, RT_HOPS, wxT("Hops"), true, 32));
    QData hop(db, db->New(RT_HOPS));
    hop.SetName(wxT("Saaz"));
    hops.TAdd(hop.GetId());
    wxString native = BackupDir() + wxT("hops.qvmx");
    ASSERT_TRUE(QVExport(doc).SaveTableToPath(hops, native));
    hops.Free();
    doc.OpenFileInTab(native, /*progress=*/false, /*backupTab=*/true);
    EXPECT_EQ(BackupTabs(), (std::set<wxString>{wxT("Backup: Hops"), wxT("Backup: hops.qvmx")}));
}

// Closing: a clean tab goes without a question; a tab with a row deleted asks 10614 with its
// title, Cancel keeps it with its tables, OK lets it go and frees them; nothing is written.
TEST_F(QVBackupTabsTest, ChangedBackupTabAsksBeforeClosing)
{
    world.Frame();
    wxString path = BackupWithRecords(wxT("QuillVane4-kept6.sqlite"));
    const std::string before = QVReadFileBytes(path);
    const int blocks = db->GetBlockCount();
    {
        QVMessageRecorder opened;
        AnswerDialogTitled(ChooserTitle(), VID_OK, Tick({0}));
        QVAllowModal allow;
        ASSERT_TRUE(QVRecovery(doc).DoSqliteOpen(path, false));
    }
    VView* view = nullptr;
    for (size_t i = 0; i < doc.GetNotebook()->GetPageCount() && !view; ++i)
    {
        VView* page = doc.FindViewOfWindow(doc.GetNotebook()->GetPage(i));
        if (page && page->IsBackupTab())
            view = page;
    }
    ASSERT_NE(view, nullptr);
    const int itemsId = view->GetDataId();
    QData items(db, itemsId);
    const int folders = view->GetFolderTableId();
    {
        QVMessageRecorder messages;
        EXPECT_TRUE(QVRecovery::CanCloseBackup(view, 0));
        EXPECT_TRUE(messages.Messages().empty());
    }
    ASSERT_TRUE(items.TDeleteItem(0));
    ASSERT_TRUE(items.TIsDirty());
    struct Case
    {
        int answer;
        bool closes;
    };
    for (Case c : {Case{wxCANCEL, false}, Case{wxOK, true}})
    {
        SCOPED_TRACE(c.answer);
        QVMessageRecorder messages;
        messages.Script(c.answer);
        EXPECT_EQ(view->CanClose(0), c.closes);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(
            messages.Messages()[0].text,
            wxString::Format(QGetRes()->GetString(S_CLOSE_BACKUP_TAB), wxT("Backup: Recipes")));
        EXPECT_TRUE(db->IsValidKey(itemsId));
        EXPECT_TRUE(db->IsValidKey(folders));
    }
    {
        QVMessageRecorder messages;
        messages.Script(wxOK);
        EXPECT_TRUE(doc.DoCloseCurTab(M_CLOSE, view, doc.GetNotebook(), false));
    }
    EXPECT_TRUE(BackupTabs().empty());
    EXPECT_FALSE(db->IsValidKey(itemsId));
    EXPECT_FALSE(db->IsValidKey(folders));
    EXPECT_EQ(db->GetBlockCount(), blocks);
    EXPECT_TRUE(QVReadFileBytes(path) == before);
}

// With no main window there is no tab: the tables handed over go at once instead of staying in
// the pool with nothing to free them.
TEST_F(QVBackupTabsTest, TablesGoWhenNoTabCanBeMade)
{
    ASSERT_EQ(doc.GetQVFrame(), nullptr);
    const int blocks = db->GetBlockCount();
    const int items = db->NewTable(100, RT_RECIPE, wxT("Folder"), true, 32);
    QData(db, items).TAdd(db->New(RT_RECIPE));
    const int folders = db->NewTable(100, RT_FOLDER, wxT("Folder"), true, 32);
    wxString name = wxT("Recipes"), path = wxT("/nowhere/QuillVane4-kept7.sqlite");
    EXPECT_EQ(QVRecovery(doc).LaunchBackupTab(items, folders, name, path, RT_RECIPE), nullptr);
    EXPECT_FALSE(db->IsValidKey(items));
    EXPECT_FALSE(db->IsValidKey(folders));
    EXPECT_EQ(db->GetBlockCount(), blocks);
}
}  // namespace
