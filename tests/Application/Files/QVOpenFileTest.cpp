// Opening data files in tabs: native table files with their folders, BeerXML files by their root
// element, extensions, files that cannot be read (a message, no tab, no record left behind), and
// the remembered folder of the file dialogs.
#include "FilesTestWorld.h"

#include "Files/QVFileTabs.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "VListCtrl.h"
#include "VMessageBox.h"
#include "VView.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{
// A data file of several roots one after another, as other programs write their whole data,
// in this world's own item types.
const char* const REPEATED_ROOTS =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<HOPS>\n<Hops><Name>Cascade</Name></Hops>\n<Hops><Name>Magnum</Name></Hops>\n</HOPS>\n"
    "<RECIPES>\n<TestRecipe><Name>Bitter</Name></TestRecipe>\n</RECIPES>\n"
    "<HOPS>\n<Hops><Name>Fuggle</Name></Hops>\n</HOPS>\n";

// The text with each LF replaced by the given line end.
std::string WithLineEnds(const std::string& text, const std::string& end)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? end : std::string(1, c);
    return out;
}

class QVOpenFileTest : public testing::Test
{
protected:
    // A table of the main database owning its items, of the given item type.
    QData NewTable(int itemType, const wxString& name)
    {
        QData table(db, db->NewTable(1, itemType, name.wc_str(), /*ownData=*/true, 32));
        return table;
    }

    int NewNamed(int type, int nameField, const wxString& name)
    {
        QData record(*db, *db->GetSchema(type));
        record.SetString(nameField, name);
        return record.GetId();
    }

    // Writes a table as a native table file and frees it; the file's path.
    wxString WriteTableFile(QData& table, const wxString& fileName)
    {
        const wxString path = dir.File(fileName);
        EXPECT_TRUE(table.BaseSaveTable(path, nullptr));
        table.Free();
        return path;
    }

    static void WriteBytes(const wxString& path, const std::string& bytes)
    {
        wxFFile file(path, wxT("wb"));
        file.Write(bytes.data(), bytes.size());
    }

    // Opens the file and returns the view it opened, or null when no view was added.
    VView* Open(wxString path)
    {
        world.Frame();  // tabs live in the main frame
        const size_t before = doc.GetNViews();
        doc.OpenFileInTab(path, /*progress=*/false, /*backupTab=*/false);
        return doc.GetNViews() > before ? doc.GetView(int(doc.GetNViews()) - 1) : nullptr;
    }

    // The names of a table's records, with each record's parent folder key.
    std::map<wxString, int> NamesWithParents(int tableId, int nameField)
    {
        std::map<wxString, int> names;
        QData table(db, tableId);
        for (int i = 0; i < table.TGetSize(); ++i)
        {
            QData item(db, table.TGetItem(i));
            names[item.GetString(nameField)] = item.GetParentFolderId();
        }
        return names;
    }

    // The names of the items of the table `tableId`, in table order.
    std::vector<wxString> ItemNames(int tableId)
    {
        QData table(db, tableId);
        std::vector<wxString> names;
        for (int k = 0; k < table.TGetSize(); ++k)
            names.push_back(QData(db, table.TGetItem(k)).GetName());
        return names;
    }

    // A BeerXML file of `pairs` hop lists and as many recipe lists, one item each, in turn
    // ("Hop 0", "Brew 0", "Hop 1", ...), as a program that writes each item as a list makes it.
    static std::string EachItemAList(int pairs)
    {
        std::string file = "<?xml version=\"1.0\"?>\n";
        for (int i = 0; i < pairs; ++i)
            file += "<HOPS><Hops><Name>Hop " + std::to_string(i) +
                    "</Name></Hops></HOPS>\n<RECIPES><TestRecipe><Name>Brew " + std::to_string(i) +
                    "</Name></TestRecipe></RECIPES>\n";
        return file;
    }

    FilesWorld world;
    QVDocument& doc = world.Doc();
    QDb* db = world.Db();
    QVTempDir dir;
};

// A recipe file with two levels of folders, a recipe at the top and a hop inside a folder.
TEST_F(QVOpenFileTest, RecipeFileOpensWithItsFoldersAndWithoutOtherTypes)
{
    QData top = NewTable(RT_RECIPE, wxT("Recipes"));
    QData lagers = NewTable(RT_RECIPE, wxT("Lagers"));
    QData dark = NewTable(RT_RECIPE, wxT("Dark"));
    dark.TAdd(NewNamed(RT_RECIPE, F_RECIPE_NAME, wxT("Dunkel")));
    lagers.TAdd(NewNamed(RT_RECIPE, F_RECIPE_NAME, wxT("Pils")));
    lagers.TAdd(NewNamed(RT_HOPS, HOP_NAME, wxT("Saaz")));
    lagers.TAdd(dark.GetId());
    top.TAdd(NewNamed(RT_RECIPE, F_RECIPE_NAME, wxT("Pale")));
    top.TAdd(lagers.GetId());
    const wxString path = WriteTableFile(top, wxT("brews.qvmx"));

    VView* view = Open(path);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetId(), RT_RECIPE);
    EXPECT_EQ(view->GetPath(), path);
    EXPECT_FALSE(view->IsXml());
    ASSERT_NE(view->GetFolderTableId(), 0);
    const std::map<wxString, int> folders = NamesWithParents(view->GetFolderTableId(), F_F_NAME);
    ASSERT_EQ(folders.size(), 2u);
    ASSERT_EQ(folders.count(wxT("Lagers")), 1u);
    EXPECT_EQ(folders.at(wxT("Lagers")), 0);
    // Each folder's key is its own record id (permanent id set to it, no cloud id).
    std::map<wxString, int> keys;
    QData folderTable(db, view->GetFolderTableId());
    for (int i = 0; i < folderTable.TGetSize(); ++i)
    {
        QData folder(db, folderTable.TGetItem(i));
        EXPECT_EQ(folder.GetFolderId(), folder.GetId());
        keys[folder.GetString(F_F_NAME)] = folder.GetFolderId();
    }
    EXPECT_EQ(folders.at(wxT("Dark")), keys[wxT("Lagers")]);
    const std::map<wxString, int> recipes = NamesWithParents(view->GetDataId(), F_RECIPE_NAME);
    const std::map<wxString, int> expected = {
        {wxT("Pale"), 0}, {wxT("Pils"), keys[wxT("Lagers")]}, {wxT("Dunkel"), keys[wxT("Dark")]}};
    EXPECT_EQ(recipes, expected);  // no Saaz: a hop has no place in a recipe file
    EXPECT_FALSE(QData(db, view->GetDataId()).TIsDirty());
    EXPECT_FALSE(folderTable.TIsDirty());
}

TEST_F(QVOpenFileTest, HopFileOpensAsHopsWithoutFolders)
{
    QData hops = NewTable(RT_HOPS, wxT("Hops"));
    hops.TAdd(NewNamed(RT_HOPS, HOP_NAME, wxT("Cascade")));
    hops.TAdd(NewNamed(RT_HOPS, HOP_NAME, wxT("Magnum")));
    VView* view = Open(WriteTableFile(hops, wxT("hops.qvmx")));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetId(), RT_HOPS);
    EXPECT_EQ(view->GetFolderTableId(), 0);
    const std::map<wxString, int> names = NamesWithParents(view->GetDataId(), HOP_NAME);
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(names.count(wxT("Magnum")), 1u);
}

// Extensions decide the reader, in any case, except that only "sqlite" names a database.
TEST_F(QVOpenFileTest, ExtensionsInCapitalsOpenButSqliteOnlyInLowerCase)
{
    const std::string beerXml = "<?xml version=\"1.0\"?>\n<RECIPES>\n<TestRecipe><Name>Brew</Name>"
                                "</TestRecipe>\n</RECIPES>\n";
    struct Case
    {
        const wchar_t* name;
        bool native, opens;
    };
    const Case cases[] = {{L"a.qvmx", true, true},     {L"b.QVMX", true, true},
                          {L"c.xml", false, true},     {L"d.XML", false, true},
                          {L"e.SQLITE", false, false}, {L"f.txt", false, false},
                          {L"g", false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = dir.File(c.name);
        if (c.native)
        {
            QData recipes = NewTable(RT_RECIPE, wxT("Recipes"));
            recipes.TAdd(NewNamed(RT_RECIPE, F_RECIPE_NAME, wxT("Brew")));
            WriteTableFile(recipes, c.name);
        }
        else
            WriteBytes(path, beerXml);
        QVMessageRecorder messages;
        VView* view = Open(path);
        EXPECT_EQ(view != nullptr, c.opens);
        if (c.opens)
        {
            EXPECT_TRUE(messages.Messages().empty());
            EXPECT_EQ(NamesWithParents(view->GetDataId(), F_RECIPE_NAME).count(wxT("Brew")), 1u);
            EXPECT_EQ(view->IsXml(), !c.native);
            continue;
        }
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].title, wxT("Error Message"));
        EXPECT_NE(messages.Messages()[0].text.Find(wxT("not a recognized QuillVane file")),
                  wxNOT_FOUND);
    }
}

// Files that cannot be read in full, a later root of several too: one message, no tab, and no
// record left in the pool.
TEST_F(QVOpenFileTest, UnreadableFilesOpenNothingAndLeaveNothing)
{
    QData recipes = NewTable(RT_RECIPE, wxT("Recipes"));
    for (const wchar_t* name : {L"Pale", L"Stout", L"Porter"})
        recipes.TAdd(NewNamed(RT_RECIPE, F_RECIPE_NAME, name));
    const std::string native = QVReadFileBytes(WriteTableFile(recipes, wxT("whole.qvmx")));
    const std::string beerXml = "<?xml version=\"1.0\"?>\n<HOPS>\n<Hops><Name>Cascade</Name>"
                                "</Hops>\n<Hops><Name>Magnum</Name></Hops>\n</HOPS>\n";
    std::mt19937 random(45);  // fixed seed: the same bytes every run
    std::string noise(4096, '\0');
    for (char& byte : noise)
        byte = char(random() & 0xff);
    // "<HOPS>" in UTF-16 (little-endian, with its byte-order mark).
    const std::string utf16("\xff\xfe<\0H\0O\0P\0S\0>\0<\0/\0H\0O\0P\0S\0>\0", 28);
    struct Case
    {
        const wchar_t* name;
        std::string bytes;
    };
    const std::string severalRoots(REPEATED_ROOTS);
    const Case cases[] = {
        {L"half.qvmx", native.substr(0, native.size() / 2)},
        {L"empty.qvmx", ""},
        {L"noise.qvmx", noise},
        {L"text.qvmx", "Pale ale, 5 gallons, Cascade at 60 minutes\n"},
        {L"half.xml", beerXml.substr(0, beerXml.size() / 2)},
        {L"empty.xml", ""},
        {L"noise.xml", noise},
        {L"utf16.xml", utf16},
        // a file of several roots whose last is cut
        {L"later.xml", severalRoots.substr(0, severalRoots.find("<Name>Fuggle"))}};
    const wxString unreadable = QGetRes()->GetString(S_FILE_UNREADABLE);
    ASSERT_FALSE(unreadable.empty());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = dir.File(c.name);
        WriteBytes(path, c.bytes);
        const int blocks = db->GetBlockCount();
        QVMessageRecorder messages;
        EXPECT_EQ(Open(path), nullptr);
        EXPECT_EQ(db->GetBlockCount(), blocks);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].title, wxT("Message"));
        EXPECT_NE(messages.Messages()[0].text.Find(unreadable.Left(20)), wxNOT_FOUND);
        EXPECT_EQ(QVReadFileBytes(path), c.bytes);  // opening never writes
    }
}

// A file the reader refuses is named in its message with the element it could not close and
// the line reading stopped on, so that a brewer can mend a hand-edited file.
TEST_F(QVOpenFileTest, ARefusedFileSaysWhichElementAndLineFailed)
{
    QData hops = NewTable(RT_HOPS, wxT("Hops"));
    hops.TAdd(NewNamed(RT_HOPS, HOP_NAME, wxT("Saaz")));
    const std::string native = QVReadFileBytes(WriteTableFile(hops, wxT("hops.qvmx")));
    const size_t nameEnd = native.find("</Name>");
    ASSERT_NE(nameEnd, std::string::npos);
    std::string misnamed = native;
    misnamed.replace(nameEnd, 7, "</Alpha>");
    const std::string crossed = "<HOPS>\n<Hops><Name>Cascade</HOPS></Name></Hops>\n</HOPS>\n";
    struct Case
    {
        const wchar_t* name;
        std::string bytes;
        const wchar_t* element;
        int line;
    };
    const Case cases[] = {
        {L"misnamed.qvmx", misnamed, L"Name",
         1 + int(std::count(native.begin(), native.begin() + long(nameEnd), '\n'))},
        {L"misnamed.xml",
         "<?xml version=\"1.0\"?>\n<HOPS>\n<Hops><Name>Cascade</Name></Hops>\n"
         "<Hops><Name>Magnum</Alpha></Hops>\n</HOPS>\n",
         L"Name", 4},
        {L"cut.xml", "<HOPS>\n<Hops>\n<Name>Cascade", L"Name", 3},
        // case aside, the end tag must name the element it closes
        {L"crossed.xml", crossed, L"Name", 2},
        // the same line whichever line ends the file was saved with
        {L"crossed-crlf.xml", WithLineEnds(crossed, "\r\n"), L"Name", 2},
        {L"crossed-cr.xml", WithLineEnds(crossed, "\r"), L"Name", 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = dir.File(c.name);
        WriteBytes(path, c.bytes);
        QVMessageRecorder messages;
        EXPECT_EQ(Open(path), nullptr);
        ASSERT_EQ(messages.Messages().size(), 1u);
        const wxString where =
            wxString::Format(QGetRes()->GetString(S_FILE_UNREADABLE_AT), c.element, c.line);
        EXPECT_NE(messages.Messages()[0].text.Find(VEscapeHtml(where)), wxNOT_FOUND)
            << messages.Messages()[0].text;
    }
}

TEST_F(QVOpenFileTest, MissingFileIsNamedInItsMessage)
{
    QVMessageRecorder messages;
    EXPECT_EQ(Open(dir.File(wxT("gone & lost.qvmx"))), nullptr);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, wxT("QuillVane"));
    EXPECT_NE(messages.Messages()[0].text.Find(wxT("gone &amp; lost.qvmx")), wxNOT_FOUND);
}

// BeerXML: the root element, compared exactly, decides the item type.
TEST_F(QVOpenFileTest, BeerXmlRootDecidesTheTable)
{
    struct Case
    {
        const char* root;
        int type;
        bool folders;
        size_t items;  // a recipe table keeps only recipes; other tables keep what they read
    };
    const Case cases[] = {{"HOPS", RT_HOPS, false, 2},
                          {"RECIPES", RT_RECIPE, true, 1},
                          {"recipes", RT_RECIPE, true, 1},
                          {"BREWS", RT_RECIPE, true, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.root);
        const wxString path = dir.File(wxString(c.root) + wxT(".xml"));
        const std::string root(c.root);
        WriteBytes(path, "<?xml version=\"1.0\"?>\n<" + root +
                             ">\n<Hops><Name>Cascade</Name></Hops>\n<TestRecipe><Name>Brew</Name>"
                             "</TestRecipe>\n</" +
                             root + ">\n");
        VView* view = Open(path);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetId(), c.type);
        EXPECT_EQ(view->GetFolderTableId() != 0, c.folders);
        EXPECT_TRUE(view->IsXml());
        EXPECT_EQ(size_t(QData(db, view->GetDataId()).TGetSize()), c.items);
    }
}

// Each kind of item of such a file opens whole in a tab of its own, the kinds in the order they
// first come, each with the items of all its roots in the file's order, unchanged and titled with
// the kind of item it lists; a message tells why there are fewer tabs than lists.
TEST_F(QVOpenFileTest, BeerXmlFileOfSeveralRootsOpensATabPerKind)
{
    wxString path = dir.File(wxT("brewdata.xml"));
    WriteBytes(path, REPEATED_ROOTS);
    struct Case
    {
        int type;
        std::vector<wxString> names;  // as the file lists them
    };
    const Case cases[] = {{RT_HOPS, {wxT("Cascade"), wxT("Magnum"), wxT("Fuggle")}},
                          {RT_RECIPE, {wxT("Bitter")}}};
    world.Frame();
    const size_t before = doc.GetNViews();
    QVMessageRecorder messages;
    doc.OpenFileInTab(path, /*progress=*/false, /*backupTab=*/false);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              wxString::Format(QGetRes()->GetString(S_FILE_LISTS_MERGED), wxT("brewdata.xml"), 3));
    ASSERT_EQ(doc.GetNViews(), before + WXSIZEOF(cases));
    for (size_t i = 0; i < WXSIZEOF(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.names[0]);
        VView* view = doc.GetView(int(before + i));
        EXPECT_EQ(view->GetId(), c.type);
        EXPECT_TRUE(view->IsXml());
        EXPECT_EQ(view->GetPath(), path);
        EXPECT_EQ(view->GetFolderTableId() != 0, c.type == RT_RECIPE);
        wxString kind;
        QGetRes()->GetShortMenuName(c.type, kind);
        EXPECT_EQ(view->GetTitle(), wxT("File: brewdata.xml (") + kind + wxT(")"));
        EXPECT_FALSE(QData(db, view->GetDataId()).TIsDirty());
        EXPECT_EQ(ItemNames(view->GetDataId()), c.names);
    }
}

// A changed tab of one kind of several asks before it goes and never writes: writing it back
// would leave the file holding that kind alone.
TEST_F(QVOpenFileTest, TabOfOneRootOfSeveralIsNeverWrittenBack)
{
    wxString path = dir.File(wxT("brewdata.xml"));
    WriteBytes(path, REPEATED_ROOTS);
    world.Frame();
    const size_t before = doc.GetNViews();
    {
        QVMessageRecorder opening;
        doc.OpenFileInTab(path, /*progress=*/false, /*backupTab=*/false);
    }
    ASSERT_EQ(doc.GetNViews(), before + 2);
    VView* hops = doc.GetView(int(before));
    ASSERT_EQ(hops->GetId(), RT_HOPS);
    QData table(db, hops->GetDataId());
    table.TAdd(NewNamed(RT_HOPS, HOP_NAME, wxT("Magnum")));
    table.TSetDirty(true);
    const wxString expected = QGetRes()->GetString(S_CLOSE_PART_OF_FILE).BeforeFirst(wxT('%'));
    {
        // Cancel keeps the tab and its change.
        QVMessageRecorder messages;
        messages.Script(wxCANCEL);
        EXPECT_FALSE(hops->CanClose(0));
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_NE(messages.Messages()[0].text.Find(expected), wxNOT_FOUND);
    }
    EXPECT_TRUE(table.TIsDirty());
    QVMessageRecorder messages;
    messages.Script(wxOK);
    EXPECT_TRUE(hops->CanClose(0));
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(QVReadFileBytes(path), std::string(REPEATED_ROOTS));
}

// A file of a great many roots (as a program that writes each item as a list of its own makes)
// opens no more tabs than it has kinds of item. It opened a tab per root: 2,000 roots took
// minutes.
TEST_F(QVOpenFileTest, AFileOfManyRootsOpensATabPerKindOfItem)
{
    const int pairs = 30;
    std::vector<wxString> hopNames, recipeNames;
    for (int i = 0; i < pairs; ++i)
    {
        hopNames.push_back(wxString::Format(wxT("Hop %d"), i));
        recipeNames.push_back(wxString::Format(wxT("Brew %d"), i));
    }
    wxString path = dir.File(wxT("each-item-a-list.xml"));
    WriteBytes(path, EachItemAList(pairs));
    world.Frame();
    const size_t before = doc.GetNViews();
    QVMessageRecorder messages;
    doc.OpenFileInTab(path, /*progress=*/false, /*backupTab=*/false);
    ASSERT_EQ(doc.GetNViews(), before + 2);
    EXPECT_EQ(ItemNames(doc.GetView(int(before))->GetDataId()), hopNames);
    EXPECT_EQ(ItemNames(doc.GetView(int(before + 1))->GetDataId()), recipeNames);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              wxString::Format(QGetRes()->GetString(S_FILE_LISTS_MERGED),
                               wxT("each-item-a-list.xml"), 2 * pairs));
}

// Figures, not a timed test: it runs only when asked for (--gtest_also_run_disabled_tests
// --gtest_filter='*Benchmark*'), best in an optimised build. Files of 1,000 to 8,000 roots of
// one hop or one recipe each, opened in tabs: the time per kilobyte stays the same as the file
// grows (it grew with the number of roots, one tab each).
TEST_F(QVOpenFileTest, DISABLED_BenchmarkOpeningFilesOfManyRoots)
{
    world.Frame();
    for (int roots : {1000, 2000, 4000, 8000})
    {
        const std::string file = EachItemAList(roots / 2);
        wxString path = dir.File(wxString::Format(wxT("roots-%d.xml"), roots));
        WriteBytes(path, file);
        const size_t before = doc.GetNViews();
        QVMessageRecorder messages;
        wxStopWatch watch;
        doc.OpenFileInTab(path, /*progress=*/false, /*backupTab=*/false);
        const long ms = watch.Time();
        EXPECT_EQ(doc.GetNViews(), before + 2);
        std::printf("%d roots, %.0f KB: opened in %ld ms, %.3f ms per KB\n", roots,
                    double(file.size()) / 1024, ms, double(ms) * 1024 / double(file.size()));
    }
}

TEST_F(QVOpenFileTest, SameFileTwiceGivesTwoTabsOverTheirOwnTables)
{
    QData hops = NewTable(RT_HOPS, wxT("Hops"));
    hops.TAdd(NewNamed(RT_HOPS, HOP_NAME, wxT("Cascade")));
    const wxString path = WriteTableFile(hops, wxT("hops.qvmx"));
    VView* first = Open(path);
    VView* second = Open(path);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->GetDataId(), second->GetDataId());
    QData a(db, first->GetDataId()), b(db, second->GetDataId());
    ASSERT_EQ(a.TGetSize(), 1);
    ASSERT_EQ(b.TGetSize(), 1);
    EXPECT_NE(a.TGetItem(0), b.TGetItem(0));
}

// A changed tab asks; on Yes it writes itself back. A write that fails keeps the tab (and its
// changes) and the file as it was; one that works lets the tab close.
TEST_F(QVOpenFileTest, ChangedTabKeepsItselfWhenItsFileCannotBeWritten)
{
    QData hops = NewTable(RT_HOPS, wxT("Hops"));
    hops.TAdd(NewNamed(RT_HOPS, HOP_NAME, wxT("Cascade")));
    const wxString path = WriteTableFile(hops, wxT("hops.qvmx"));
    const std::string before = QVReadFileBytes(path);
    VView* view = Open(path);
    ASSERT_NE(view, nullptr);
    QData table(db, view->GetDataId());
    table.TAdd(NewNamed(RT_HOPS, HOP_NAME, wxT("Magnum")));
    table.TSetDirty(true);
    view->GetList()->UpdateList();  // as a change shown in the tab does
    {
        QVFullDisk full(dir.Path(), 10);
        QVMessageRecorder messages;
        messages.Script(2);  // Yes: write it back
        EXPECT_FALSE(view->CanClose(0));
        ASSERT_EQ(messages.Messages().size(), 2u);  // the question, then the failed write
        EXPECT_EQ(messages.Messages()[1].title, wxT("Message"));
    }
    EXPECT_EQ(QVReadFileBytes(path), before);
    EXPECT_TRUE(table.TIsDirty());
    QVMessageRecorder messages;
    messages.Script(2);
    EXPECT_TRUE(view->CanClose(0));
    EXPECT_EQ(messages.Messages().size(), 1u);
    // The file now holds both hops.
    QData items(db, db->NewTable(100, RT_RECIPE, wxT("Folder"), true, 32));
    QData folders(db, db->NewTable(100, RT_FOLDER, wxT("Folder"), true, 32));
    wxString written = path;
    ASSERT_TRUE(QVFileTabs(doc).ReadQVMXTable(written, items, folders, false));
    EXPECT_EQ(NamesWithParents(items.GetId(), HOP_NAME).size(), 2u);
    items.Free();
    folders.Free();
}

// A hop deleted in a file or backup tab is one undo step on the tab's own table; closing the tab
// frees that table, and the step goes with it: undo afterwards touches nothing that is gone.
TEST_F(QVOpenFileTest, ClosingATabForgetsTheStepsOnItsTable)
{
    for (bool backupTab : {false, true})
    {
        SCOPED_TRACE(backupTab);
        QData hops = NewTable(RT_HOPS, wxT("Hops"));
        hops.TAdd(NewNamed(RT_HOPS, HOP_NAME, wxT("Cascade")));
        hops.TAdd(NewNamed(RT_HOPS, HOP_NAME, wxT("Magnum")));
        wxString path = WriteTableFile(hops, wxT("hops.qvmx"));
        world.Frame();
        const size_t views = doc.GetNViews();
        doc.OpenFileInTab(path, /*progress=*/false, backupTab);
        ASSERT_EQ(doc.GetNViews(), views + 1);
        VView* view = doc.GetView(int(views));
        QData table(db, view->GetDataId());
        const size_t steps = doc.GetUndoCount();
        ASSERT_TRUE(doc.Do(QUndoOp::NewDelete(db, table.GetId(), table.TGetItem(0))));
        const int blocks = db->GetBlockCount();
        QVMessageRecorder messages(/*fallback=*/backupTab ? wxOK : wxNO);  // drop the change
        ASSERT_TRUE(doc.DoCloseCurTab(0, view, doc.GetNotebook(), /*force=*/false));
        EXPECT_EQ(doc.GetUndoCount(), steps);
        const int after = db->GetBlockCount();
        EXPECT_LT(after, blocks);  // the tab's tables and the deleted hop went
        doc.Undo();
        EXPECT_EQ(db->GetBlockCount(), after);
    }
}

// The remembered folder never names a folder that is gone; only existing folders are kept.
TEST_F(QVOpenFileTest, RememberedFolderFallsBackToDocuments)
{
    const wxString documents = QOpts::GetUserDocumentDir();
    const wxString kept = dir.File(wxT("kept"));
    ASSERT_TRUE(wxFileName::Mkdir(kept));
    QVFileTabs::SaveGDirectory(kept);
    EXPECT_EQ(QVFileTabs::SetupGDirectory(), kept);
    EXPECT_EQ(QGetOpt()->GetString(O_FILE_DIALOG_FOLDER), kept);
    QVFileTabs::SaveGDirectory(dir.File(wxT("never made")));
    EXPECT_EQ(QVFileTabs::SetupGDirectory(), kept);
    EXPECT_EQ(QGetOpt()->GetString(O_FILE_DIALOG_FOLDER), kept);
    ASSERT_TRUE(wxFileName::Rmdir(kept));
    EXPECT_EQ(QVFileTabs::SetupGDirectory(), documents);
}
}  // namespace
