// The recipe archive: entries and their files as recipes change, file names, trimming, names
// taken only when free, refused entries, stored paths that never leave the archive folder, and
// the archive list's commands (preview, copy, put back, delete).
#include "FilesTestWorld.h"

#include "ControlTestSupport.h"
#include "DbTx.h"
#include "Files/QVArchive.h"
#include "Files/QVClipboard.h"
#include "Files/QVItemCommands.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QResource.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "VListCtrl.h"
#include "VNotebook.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// A local time as the brewer's clock shows it.
time_t LocalTime(int year, int month, int day, int hour, int minute, int second)
{
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return mktime(&t);
}

class QVArchiveTest : public testing::Test
{
protected:
    QVArchiveTest() { world.shell.Opts().SetInt(O_ARCHIVE_COUNT, 1000); }

    QDb* Archive() { return doc.GetArchiveDb(); }
    QData Entries() { return QData(Archive(), Archive()->GetTopTable(RT_ARCHIVE)); }
    int EntryCount() { return Entries().TGetSize(); }
    QData Entry(int index) { return QData(Archive(), Entries().TGetItem(index)); }
    QData EntryNamed(const wxString& name)
    {
        QData entries = Entries();
        for (int i = 0; i < entries.TGetSize(); ++i)
            if (Entry(i).GetString(F_AR_NAME) == name)
                return Entry(i);
        return QData();
    }
    wxString Folder() { return world.shell.DataFolder() + wxT("Archive/"); }
    wxString FileOf(QData entry) { return world.shell.DataFolder() + entry.GetString(F_AR_FILE); }

    // The names of the files in the archive folder, sorted.
    std::vector<wxString> Files()
    {
        std::vector<wxString> names;
        wxArrayString paths;
        if (wxDirExists(Folder()))
            wxDir::GetAllFiles(Folder(), &paths, wxEmptyString, wxDIR_FILES);
        for (const wxString& path : paths)
            names.push_back(wxFileName(path).GetFullName());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A new recipe stored by an undo step marked with the archive kind, as the editor stores one.
    int StoreRecipe(const wxString& name, int parent = 0, int kind = M_NEW_RECIPE)
    {
        QDb* db = world.Db();
        QData recipe(db, db->New(RT_RECIPE));
        recipe.SetName(name);
        recipe.SetParentFolderId(parent);
        QUndoOp* step = QUndoOp::NewInsert(db, world.Table(RT_RECIPE).GetId(), recipe.GetId());
        step->SetArchiveOp(kind, RT_RECIPE);
        EXPECT_TRUE(doc.Do(step));
        return recipe.GetId();
    }

    // An entry stored with a file path of the test's choosing.
    int StoreEntry(const wxString& name, const wxString& file)
    {
        QData entry(Archive(), Archive()->New(RT_ARCHIVE));
        entry.SetString(F_AR_NAME, name);
        entry.SetString(F_AR_FILE, file);
        QUndoOp* insert = QUndoOp::NewInsert(Archive(), Entries().GetId(), entry.GetId());
        EXPECT_TRUE(insert->Do());
        doc.DiscardStep(insert);
        return entry.GetId();
    }

    VView* OpenArchiveList()
    {
        world.Frame();
        VView* view = doc.LaunchList(Archive(), RT_ARCHIVE, /*singleView=*/false);
        EXPECT_NE(view, nullptr);
        PumpFor(20);
        return view;
    }

    // Deletes entries as the archive list's delete does, without the list.
    void DeleteEntries(const wxArrayInt& ids)
    {
        QUndoOp* op = QUndoOp::NewBulkDelete(Archive(), Entries().GetId(), ids, 0, nullptr);
        QVArchive(doc).DoArchiveDelete(op);
        doc.DiscardStep(op);
    }

    FilesWorld world;
    QVDocument& doc = world.Doc();
};

// Month counted from 0, then day, hour, minute, second and the draw, as the names are made.
TEST_F(QVArchiveTest, FileNamesCarryTheLocalTime)
{
    struct Case
    {
        int month, day, hour, minute, second, draw;
        const wchar_t* name;
    };
    const Case cases[] = {{3, 5, 14, 7, 9, 123, L"Ar-2-5-14_7-9_123.qvmx"},
                          {1, 1, 0, 0, 0, 0, L"Ar-0-1-0_0-0_0.qvmx"},
                          {12, 31, 23, 59, 59, 49998, L"Ar-11-31-23_59-59_49998.qvmx"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        time_t when = LocalTime(2026, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(QVArchive::ArchiveFileName(when, c.draw), c.name);
    }
}

// A stored recipe leaves one entry (name, time, action, folder path, file) and the file holds
// the recipe; the entry is still there when the program starts again.
TEST_F(QVArchiveTest, AStoredRecipeLeavesAnEntryAndItsFile)
{
    const time_t when = LocalTime(2026, 3, 5, 14, 7, 9);
    QVFixedClock clock(when);
    int ales = world.AddFolder(RT_FOLDER, wxT("Ales"), 0);
    StoreRecipe(wxT("Kölsch & \"Alt\""), world.Key(ales));
    ASSERT_EQ(EntryCount(), 1);
    QData entry = Entry(0);
    EXPECT_EQ(entry.GetString(F_AR_NAME), wxT("Kölsch & \"Alt\""));
    EXPECT_EQ(entry.GetString(F_AR_ACTION), wxT("New recipe"));  // short name of 7442
    EXPECT_EQ(entry.GetString(F_AR_FOLDER), wxT("/Ales/"));
    wxDateTime date;
    entry.GetDate(F_AR_DATE, date);
    EXPECT_EQ(date.GetTicks(), when);
    const wxString file = entry.GetString(F_AR_FILE);
    wxString draw;
    long drawn = -1;
    ASSERT_TRUE(file.StartsWith(wxT("Archive/Ar-2-5-14_7-9_"), &draw) &&
                draw.EndsWith(wxT(".qvmx"), &draw) && !draw.empty() &&
                draw.find_first_not_of(wxT("0123456789")) == wxString::npos && draw.ToLong(&drawn))
        << file;
    EXPECT_LT(drawn, 49999);
    EXPECT_EQ(Files().size(), 1u);
    // The file reads back as the recipe, at the top level.
    int copy = QVArchive(doc).LoadArchiveRecipe(world.Db(), entry);
    ASSERT_NE(copy, 0);
    QData recipe(world.Db(), copy);
    EXPECT_EQ(recipe.GetName(), wxT("Kölsch & \"Alt\""));
    EXPECT_EQ(recipe.GetParentFolderId(), 0);
    recipe.Free();
    // Stored: a new document reads the entry from Archive.sqlite.
    world.shell.EndDocument();
    QVDocument& again = world.shell.Document();
    QData table(again.GetArchiveDb(), again.GetArchiveDb()->GetTopTable(RT_ARCHIVE));
    ASSERT_EQ(table.TGetSize(), 1);
    EXPECT_EQ(QData(again.GetArchiveDb(), table.TGetItem(0)).GetString(F_AR_FILE), wxString(file));
}

// The action is the short menu name of the kind, or the kind's own text when it is one.
TEST_F(QVArchiveTest, TheActionNamesTheChange)
{
    const std::pair<int, const wchar_t*> kinds[] = {{M_NEW_RECIPE, L"New recipe"},
                                                    {M_RECIPE_EDITOR, L"Recipe"},
                                                    {M_PASTE, L"Paste"},
                                                    {S_DRAG_MOVE, L"Moved by dragging"}};
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.second);
        StoreRecipe(kind.second, 0, kind.first);
        EXPECT_EQ(EntryNamed(kind.second).GetString(F_AR_ACTION), kind.second);
    }
    // The delete command of a recipe list archives what it deletes.
    int doomed = world.AddRecipe(RT_RECIPE, wxT("Doomed"), 0);
    VView* list = world.OpenList(RT_RECIPE);
    world.Select(list, {doomed});
    ASSERT_TRUE(QVItemCommands(doc).DoDelete(list, 0, true));
    EXPECT_EQ(EntryNamed(wxT("Doomed")).GetString(F_AR_ACTION), wxT("Delete"));
}

// With the option at 0 nothing is written and an existing archive is left as it is.
TEST_F(QVArchiveTest, OptionZeroWritesNothing)
{
    for (int i = 0; i < 3; ++i)
        StoreRecipe(wxString::Format(wxT("Kept %d"), i));
    world.shell.Opts().SetInt(O_ARCHIVE_COUNT, 0);
    StoreRecipe(wxT("Not archived"));
    EXPECT_EQ(EntryCount(), 3);
    EXPECT_EQ(Files().size(), 3u);
    EXPECT_FALSE(EntryNamed(wxT("Not archived")).IsValid());
}

// Kept 10: 10 x 115 / 100 = 11 entries are allowed, the 12th trims to 10, the two oldest going
// with their files.
TEST_F(QVArchiveTest, TheTwelfthEntryTrimsTheTwoOldest)
{
    world.shell.Opts().SetInt(O_ARCHIVE_COUNT, 10);
    const time_t start = LocalTime(2026, 6, 1, 9, 0, 0);
    QVFixedClock clock(start);
    std::vector<wxString> firstFiles;
    for (int i = 1; i <= 11; ++i)
    {
        clock.Set(start + 60 * i);
        StoreRecipe(wxString::Format(wxT("R%d"), i));
        if (i <= 2)
            firstFiles.push_back(FileOf(EntryNamed(wxString::Format(wxT("R%d"), i))));
    }
    EXPECT_EQ(EntryCount(), 11);
    clock.Set(start + 60 * 12);
    StoreRecipe(wxT("R12"));
    EXPECT_EQ(EntryCount(), 10);
    EXPECT_FALSE(EntryNamed(wxT("R1")).IsValid());
    EXPECT_FALSE(EntryNamed(wxT("R2")).IsValid());
    for (int i = 3; i <= 12; ++i)
    {
        QData entry = EntryNamed(wxString::Format(wxT("R%d"), i));
        ASSERT_TRUE(entry.IsValid()) << i;
        EXPECT_TRUE(wxFileExists(FileOf(entry))) << i;
    }
    for (const wxString& gone : firstFiles)
        EXPECT_FALSE(wxFileExists(gone)) << gone;
    EXPECT_EQ(Files().size(), 10u);
}

// Names are drawn until one is free: 25 recipes in one second give 25 files, each its own.
TEST_F(QVArchiveTest, TwentyFiveInOneSecondGiveTwentyFiveFiles)
{
    QVFixedClock clock(LocalTime(2026, 7, 4, 12, 0, 0));
    std::srand(11);
    for (int i = 0; i < 25; ++i)
        StoreRecipe(wxString::Format(wxT("Batch %d"), i));
    EXPECT_EQ(EntryCount(), 25);
    EXPECT_EQ(Files().size(), 25u);
    for (int i = 0; i < 25; ++i)
    {
        QData entry = EntryNamed(wxString::Format(wxT("Batch %d"), i));
        ASSERT_TRUE(entry.IsValid());
        int copy = QVArchive(doc).LoadArchiveRecipe(world.Db(), entry);
        ASSERT_NE(copy, 0);
        EXPECT_EQ(QData(world.Db(), copy).GetName(), entry.GetString(F_AR_NAME));
        QData(world.Db(), copy).Free();
    }
}

// Twenty draws at most, and a name another file has is never taken: with the first 19 names of
// the draws taken the 20th is used; with all 20 taken the entry is refused and the files stay.
TEST_F(QVArchiveTest, ANameIsTakenOnlyWhenNoFileHasIt)
{
    const time_t now = LocalTime(2026, 8, 8, 8, 8, 8);
    QVFixedClock clock(now);
    ASSERT_TRUE(wxFileName::Mkdir(Folder(), 0755, wxPATH_MKDIR_FULL));
    for (int taken : {19, 20})
    {
        SCOPED_TRACE(taken);
        std::srand(5);
        std::vector<wxString> others;
        for (int i = 0; i < taken; ++i)
        {
            others.push_back(Folder() + QVArchive::ArchiveFileName(now, std::rand() % 49999));
            wxFFile(others.back(), wxT("w")).Write(wxT("another entry's file"));
        }
        const int before = EntryCount();
        std::srand(5);
        StoreRecipe(wxString::Format(wxT("Taken %d"), taken));
        const bool archived = taken < 20;
        EXPECT_EQ(EntryCount(), before + (archived ? 1 : 0));
        for (const wxString& other : others)
            EXPECT_EQ(ShellReadText(other), wxT("another entry's file")) << other;
        // The others and, when archived, the entry's own file: nothing else was made.
        EXPECT_EQ(Files().size(), others.size() + (archived ? 1 : 0));
        for (const wxString& other : others)
            wxRemoveFile(other);
    }
    EXPECT_TRUE(EntryNamed(wxT("Taken 19")).IsValid());
    EXPECT_FALSE(EntryNamed(wxT("Taken 20")).IsValid());
}

// An archive folder that cannot be made refuses the entry (logged); the recipe is still stored.
TEST_F(QVArchiveTest, AFolderThatCannotBeMadeRefusesTheEntry)
{
    wxFFile(world.shell.DataFile(wxT("Archive")), wxT("w")).Write(wxT("not a folder"));
    int recipe = StoreRecipe(wxT("Homeless"));
    EXPECT_EQ(EntryCount(), 0);
    EXPECT_EQ(ShellReadText(world.shell.DataFile(wxT("Archive"))), wxT("not a folder"));
    EXPECT_EQ(world.Table(RT_RECIPE).TFindFirstItemNamed(wxT("Homeless")), recipe);
    EXPECT_NE(world.shell.Log().Find(wxT("cannot be made")), wxNOT_FOUND);
}

// A file that cannot be written leaves neither an entry nor a file.
TEST_F(QVArchiveTest, AFileThatCannotBeWrittenLeavesNothing)
{
    ASSERT_TRUE(wxFileName::Mkdir(Folder(), 0755, wxPATH_MKDIR_FULL));
    {
        QVFullDisk disk(world.shell.DataFolder() + wxT("Archive"), 0);
        StoreRecipe(wxT("No room"));
    }
    EXPECT_EQ(EntryCount(), 0);
    EXPECT_TRUE(Files().empty());
}

// A stored path is used only as "Archive/" and a bare name: any other reads nothing (message
// 8183) and its delete removes the entry but touches no file.
TEST_F(QVArchiveTest, StoredPathsNeverLeaveTheArchiveFolder)
{
    StoreRecipe(wxT("Good"));
    const wxString good = FileOf(Entry(0));
    const wxString data = world.shell.DataFolder();
    wxCopyFile(good, data + wxT("victim.qvmx"));
    ASSERT_TRUE(wxFileName::Mkdir(Folder() + wxT("sub"), 0755, wxPATH_MKDIR_FULL));
    wxCopyFile(good, Folder() + wxT("sub/victim.qvmx"));
    const wxString stored[] = {wxT("../victim.qvmx"),
                               data + wxT("victim.qvmx"),
                               wxT("victim.qvmx"),
                               wxT("Archive/../victim.qvmx"),
                               wxT("Archive/sub/victim.qvmx"),
                               wxT("Archive/"),
                               wxT("Archive/.."),
                               wxT("archive/") + wxFileName(good).GetFullName()};
    for (const wxString& path : stored)
    {
        SCOPED_TRACE(path);
        int id = StoreEntry(wxT("Bad"), path);
        QData entry(Archive(), id);
        {
            QVMessageRecorder messages;
            EXPECT_EQ(QVArchive(doc).LoadArchiveRecipe(world.Db(), entry), 0);
            ASSERT_EQ(messages.Messages().size(), 1u);
            EXPECT_EQ(messages.Messages()[0].title, wxT("QuillVane"));
        }
        wxArrayInt ids;
        ids.Add(id);
        DeleteEntries(ids);
        EXPECT_FALSE(EntryNamed(wxT("Bad")).IsValid());
    }
    EXPECT_TRUE(wxFileExists(data + wxT("victim.qvmx")));
    EXPECT_TRUE(wxFileExists(Folder() + wxT("sub/victim.qvmx")));
    EXPECT_TRUE(wxFileExists(good));
    // The good entry still reads, and its delete takes its file.
    QData kept = Entry(0);
    int copy = QVArchive(doc).LoadArchiveRecipe(world.Db(), kept);
    EXPECT_NE(copy, 0);
    QData(world.Db(), copy).Free();
    wxArrayInt ids;
    ids.Add(Entry(0).GetId());
    DeleteEntries(ids);
    EXPECT_FALSE(wxFileExists(good));
}

// An entry whose file is gone shows 8183 when read, and its delete still removes it.
TEST_F(QVArchiveTest, AnEntryWhoseFileIsGone)
{
    StoreRecipe(wxT("Lost"));
    ASSERT_TRUE(wxRemoveFile(FileOf(Entry(0))));
    {
        QVMessageRecorder messages;
        QData lost = Entry(0);
        EXPECT_EQ(QVArchive(doc).LoadArchiveRecipe(world.Db(), lost), 0);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_NE(messages.Messages()[0].text.Find(wxT("could not be read")), wxNOT_FOUND);
    }
    wxArrayInt ids;
    ids.Add(Entry(0).GetId());
    DeleteEntries(ids);
    EXPECT_EQ(EntryCount(), 0);
}

// Three entries put back from the list are one undo step: the recipes come at the top level as
// local recipes, and undo takes the three out again.
TEST_F(QVArchiveTest, PuttingBackThreeEntriesIsOneUndoStep)
{
    int folder = world.AddFolder(RT_FOLDER, wxT("Lagers"), 0);
    for (const wchar_t* name : {L"Helles", L"Pils", L"Bock"})
        StoreRecipe(name, world.Key(folder));
    VView* list = OpenArchiveList();
    world.Select(list, {Entry(0).GetId(), Entry(1).GetId(), Entry(2).GetId()});
    const size_t undo = doc.GetUndoCount();
    const int recipes = world.Table(RT_RECIPE).TGetSize();
    {
        QVMessageRecorder messages;
        EXPECT_TRUE(QVArchive(doc).DoRecoverRecipeArchive(list));
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, QGetRes()->GetString(S_ARCHIVE_RESTORED));
    }
    EXPECT_EQ(doc.GetUndoCount(), undo + 1);
    EXPECT_EQ(world.Table(RT_RECIPE).TGetSize(), recipes + 3);
    EXPECT_EQ(world.NamesIn(RT_RECIPE, 0),
              (std::vector<wxString>{wxT("Bock"), wxT("Helles"), wxT("Pils")}));
    doc.Undo();
    EXPECT_EQ(world.Table(RT_RECIPE).TGetSize(), recipes);
    EXPECT_TRUE(world.NamesIn(RT_RECIPE, 0).empty());
}

// One unreadable entry among the selected stops the command before anything is inserted, and
// the recipes read so far do not stay behind.
TEST_F(QVArchiveTest, PuttingBackStopsAtAnUnreadableEntry)
{
    StoreRecipe(wxT("Readable"));
    StoreRecipe(wxT("Unreadable"));
    wxFFile(FileOf(EntryNamed(wxT("Unreadable"))), wxT("w")).Write(wxT("<Recipe><TestRe"));
    VView* list = OpenArchiveList();
    world.Select(list,
                 {EntryNamed(wxT("Readable")).GetId(), EntryNamed(wxT("Unreadable")).GetId()});
    const size_t undo = doc.GetUndoCount();
    const int recipes = world.Table(RT_RECIPE).TGetSize();
    const int blocks = world.Db()->GetBlockCount();
    QVMessageRecorder messages;
    EXPECT_FALSE(QVArchive(doc).DoRecoverRecipeArchive(list));
    EXPECT_EQ(messages.Messages().size(), 1u);  // 8183 only, not 10655
    EXPECT_EQ(doc.GetUndoCount(), undo);
    EXPECT_EQ(world.Table(RT_RECIPE).TGetSize(), recipes);
    EXPECT_EQ(world.Db()->GetBlockCount(), blocks);
}

// Editing an entry opens a preview of a fresh copy each time; putting back from the preview
// inserts a copy and the preview keeps its own recipe until it closes; copying puts the recipe on
// the document's clipboard.
TEST_F(QVArchiveTest, ThePreviewShowsAFreshCopy)
{
    StoreRecipe(wxT("Dubbel"));
    VView* list = OpenArchiveList();
    world.Select(list, {Entry(0).GetId()});
    PumpFor(50);
    SaveScreenshot(GrabFrame(&world.Frame()), wxT("archive-list"));
    ASSERT_TRUE(QVItemCommands(doc).DoEdit(list, 0));
    VView* first = doc.GetCurView(&world.Frame());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetId(), M_ARCHIVE_PREVIEW);
    PumpFor(50);
    SaveScreenshot(GrabFrame(&world.Frame()), wxT("archive-preview"));
    const int shown = first->GetDataId();
    EXPECT_EQ(QData(world.Db(), shown).GetName(), wxT("Dubbel"));
    world.Select(list, {Entry(0).GetId()});
    ASSERT_TRUE(QVItemCommands(doc).DoEdit(list, 0));
    VView* second = doc.GetCurView(&world.Frame());
    ASSERT_NE(second, first);
    EXPECT_NE(second->GetDataId(), shown);
    // Put back from the preview: a copy is inserted, one undo step.
    const int recipes = world.Table(RT_RECIPE).TGetSize();
    {
        QVMessageRecorder messages;
        EXPECT_TRUE(QVArchive(doc).DoRecoverRecipeArchive(first));
    }
    QData table = world.Table(RT_RECIPE);
    ASSERT_EQ(table.TGetSize(), recipes + 1);
    EXPECT_NE(table.TGetItem(recipes), shown);
    EXPECT_EQ(QData(world.Db(), table.TGetItem(recipes)).GetName(), wxT("Dubbel"));
    EXPECT_TRUE(world.Db()->IsValidKey(shown));
    // Copy from the preview.
    EXPECT_TRUE(QVArchive(doc).DoRecoverCopy(first));
    EXPECT_EQ(doc.GetClipType(), RT_RECIPE);
    QData clip(world.Db(), doc.GetClipItems());
    ASSERT_EQ(clip.TGetSize(), 1);
    EXPECT_EQ(QData(world.Db(), clip.TGetItem(0)).GetName(), wxT("Dubbel"));
    // Closing frees the preview's recipe.
    EXPECT_TRUE(doc.DoCloseCurTab(M_CLOSE, first, doc.GetNotebook(), false));
    EXPECT_FALSE(world.Db()->IsValidKey(shown));
}

// Copying entries in the list puts their recipes on the clipboard and keeps no other copies;
// an unreadable entry ends the copy with the clipboard as it was.
TEST_F(QVArchiveTest, CopyingEntriesCopiesTheirRecipes)
{
    StoreRecipe(wxT("Saison"));
    StoreRecipe(wxT("Gose"));
    VView* list = OpenArchiveList();
    world.Select(list, {Entry(0).GetId(), Entry(1).GetId()});
    const int recipes = world.Table(RT_RECIPE).TGetSize();
    ASSERT_TRUE(QVClipboard(doc).DoCopy(list, 0));
    EXPECT_EQ(doc.GetClipType(), RT_RECIPE);
    QData clip(world.Db(), doc.GetClipItems());
    ASSERT_EQ(clip.TGetSize(), 2);
    std::vector<wxString> names = {QData(world.Db(), clip.TGetItem(0)).GetName(),
                                   QData(world.Db(), clip.TGetItem(1)).GetName()};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<wxString>{wxT("Gose"), wxT("Saison")}));
    EXPECT_EQ(world.Table(RT_RECIPE).TGetSize(), recipes);
    // Pasted into the recipe list, they are the user's recipes.
    VView* recipesList = world.OpenList(RT_RECIPE);
    EXPECT_TRUE(QVClipboard(doc).DoPaste(recipesList, 0));
    EXPECT_EQ(world.Table(RT_RECIPE).TGetSize(), recipes + 2);
    // An unreadable entry: false, 8183, the clipboard unchanged, no recipes left behind.
    const int clipItems = doc.GetClipItems();
    ASSERT_TRUE(wxRemoveFile(FileOf(EntryNamed(wxT("Gose")))));
    list = OpenArchiveList();
    world.Select(list, {EntryNamed(wxT("Saison")).GetId(), EntryNamed(wxT("Gose")).GetId()});
    const int blocks = world.Db()->GetBlockCount();
    QVMessageRecorder messages;
    EXPECT_FALSE(QVClipboard(doc).DoCopy(list, 0));
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(doc.GetClipItems(), clipItems);
    EXPECT_EQ(world.Db()->GetBlockCount(), blocks);
}

// Deleting from the archive list always asks, then deletes the entries with their files, and
// cannot be undone; cancelling deletes nothing.
TEST_F(QVArchiveTest, DeletingEntriesDeletesTheirFiles)
{
    for (const wchar_t* name : {L"A", L"B", L"C", L"D"})
        StoreRecipe(name);
    std::vector<wxString> files;
    for (const wchar_t* name : {L"A", L"B", L"C", L"D"})
        files.push_back(FileOf(EntryNamed(name)));
    VView* list = OpenArchiveList();
    const size_t undo = doc.GetUndoCount();
    for (int answer : {wxCANCEL, wxOK})
    {
        SCOPED_TRACE(answer);
        world.Select(list, {EntryNamed(wxT("A")).GetId(), EntryNamed(wxT("B")).GetId(),
                            EntryNamed(wxT("C")).GetId()});
        QVMessageRecorder messages(answer);
        EXPECT_TRUE(QVItemCommands(doc).DoDelete(list, 0, true));
        ASSERT_EQ(messages.Messages().size(), 1u);  // asked although the options never ask
        EXPECT_EQ(messages.Messages()[0].text, QGetRes()->GetString(S_ARCHIVE_DELETE_ASK));
        EXPECT_EQ(EntryCount(), answer == wxOK ? 1 : 4);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(wxFileExists(files[i]), answer != wxOK) << i;
    }
    EXPECT_TRUE(EntryNamed(wxT("D")).IsValid());
    EXPECT_TRUE(wxFileExists(files[3]));
    EXPECT_EQ(doc.GetUndoCount(), undo);
    EXPECT_EQ(list->GetList()->GetItemCount(), 1);
}
}  // namespace
