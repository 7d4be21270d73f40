// Writing items to files: native files with folders as nested tables, BeerXML through a template
// (numeric references only, so the bytes are what the ISO-8859-1 prolog declares), the failures
// of each writer (a message, false, and the old file kept byte for byte), and CSV quoting.
#include "FilesTestWorld.h"

#include "Files/QVExport.h"
#include "Files/QVFileTabs.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QSchema.h"
#include "QStream.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Shell/QVFrame.h"
#include "VListColumns.h"
#include "VListCtrl.h"
#include "VView.h"
#include "VLocale.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace
{
class QVExportTest : public testing::Test
{
protected:
    QVExportTest()
    {
        // The tests' recipe type ("TestRecipe") has a name only; its BeerXML template says so.
        const wxString reports = QOpts::GetAppDataDir(false) + wxT("Reports/");
        wxFileName::Mkdir(reports, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        WriteBytes(reports + wxT("TestRecipe.xml"), "<RECIPE>\n<NAME>$name</NAME>\n</RECIPE>\n");
        db->GetSchema(RT_RECIPE)->AddNameAlias(L"name", F_RECIPE_NAME);  // as real types have
    }

    int Recipe(const wxString& name, int folderKey)
    {
        return world.AddRecipe(RT_RECIPE, name, folderKey);
    }

    static void WriteBytes(const wxString& path, const std::string& bytes)
    {
        wxFFile file(path, wxT("wb"));
        file.Write(bytes.data(), bytes.size());
    }

    static std::string ReadBytes(const wxString& path)
    {
        wxFFile file(path, wxT("rb"));
        if (!file.IsOpened())
            return "(none)";
        std::string bytes(size_t(file.Length()), '\0');
        file.Read(&bytes[0], bytes.size());
        return bytes;
    }

    bool Save(std::vector<int> ids, wxString path, bool flat)
    {
        wxArrayInt array;
        for (int id : ids)
            array.Add(id);
        return QVExport(doc).DoBaseSaveItems(db, array, world.Table(RT_FOLDER).GetId(),
                                             world.Table(RT_RECIPE).GetId(), path, flat);
    }

    // Reads a native file back: recipe names with how often each occurs, and the folder names.
    void ReadBack(wxString path, std::map<wxString, int>& recipes, std::vector<wxString>& folders)
    {
        QData items(db, db->NewTable(100, RT_RECIPE, wxT("Folder"), true, 32));
        QData folderTable(db, db->NewTable(100, RT_FOLDER, wxT("Folder"), true, 32));
        ASSERT_TRUE(QVFileTabs(doc).ReadQVMXTable(path, items, folderTable, false));
        for (int i = 0; i < items.TGetSize(); ++i)
            ++recipes[QData(db, items.TGetItem(i)).GetString(F_RECIPE_NAME)];
        for (int i = 0; i < folderTable.TGetSize(); ++i)
            folders.push_back(QData(db, folderTable.TGetItem(i)).GetString(F_F_NAME));
        std::sort(folders.begin(), folders.end());
        items.Free();
        folderTable.Free();
    }

    FilesWorld world;
    QVDocument& doc = world.Doc();
    QDb* db = world.Db();
    QVTempDir dir;
};

TEST_F(QVExportTest, CsvCellsAreQuotedWithQuotesDoubled)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"Pale", L"\"Pale\","},
        {L"", L"\"\","},
        {L"a \"b\", c", L"\"a \"\"b\"\", c\","},
        {L"\"", L"\"\"\"\","}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(QStream::CSVCell(c.first), c.second);
    }
}

TEST_F(QVExportTest, ExportNeedsRowsAndForTheSelectionASelectedRow)
{
    EXPECT_FALSE(QVExport(doc).DoExport(nullptr, true));
    VView* view = world.OpenList(RT_RECIPE);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(QVExport(doc).DoExport(view, true));  // no rows
    const int pale = Recipe(wxT("Pale"), 0);
    Recipe(wxT("Stout"), 0);
    world.Select(view, {});
    EXPECT_FALSE(QVExport(doc).DoExport(view, false));  // rows, none selected
    // The selection alone is written.
    world.Select(view, {pale});
    wxString path = dir.File(wxT("pale.qvmx"));
    ASSERT_TRUE(QVExport(doc).SaveItems(view, path, /*all=*/false, /*beerXml=*/false));
    std::map<wxString, int> recipes;
    std::vector<wxString> folders;
    ReadBack(path, recipes, folders);
    EXPECT_EQ(recipes, (std::map<wxString, int>{{wxT("Pale"), 1}}));
    path = dir.File(wxT("all.qvmx"));
    ASSERT_TRUE(QVExport(doc).SaveItems(view, path, /*all=*/true, /*beerXml=*/false));
    recipes.clear();
    ReadBack(path, recipes, folders);
    EXPECT_EQ(recipes, (std::map<wxString, int>{{wxT("Pale"), 1}, {wxT("Stout"), 1}}));
}

// The file dialog of an export, and of a list's CSV report, runs the event loop, where the list
// may close (here as a forced close would): nothing is written for a list closed meanwhile, and
// nothing of it is read again.
TEST_F(QVExportTest, AListClosedWhileItsFileIsAskedForWritesNothing)
{
    Recipe(wxT("Pale"), 0);
    const struct
    {
        const char* name;
        const wchar_t* file;
        std::function<bool(VView*)> run;
    } cases[] = {
        {"an export of every row", L"pale.qvmx",
         [&](VView* view) { return QVExport(doc).DoExport(view, /*all=*/true); }},
        {"the list's CSV report", L"pale.csv",
         [&](VView*) { return QVExport(doc).DoSaveReportCSV(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        VView* view = world.OpenList(RT_RECIPE);
        ASSERT_NE(view, nullptr);
        const int viewKey = doc.GetViewKey(view);
        const wxString path = dir.File(c.file);
        FileDialogScript files;
        files.Add({path, 0, dir.Path()});
        files.BeforeAnswer([&] { world.ForceClose(viewKey); });
        EXPECT_TRUE(c.run(view));
        EXPECT_EQ(files.Requests().size(), 1u);
        EXPECT_EQ(doc.FindViewByKey(viewKey), nullptr);
        EXPECT_FALSE(wxFileName::FileExists(path));
    }
}

// The format's extension is added unless the path ends with it in any case or holds it anywhere.
TEST_F(QVExportTest, ExportPathAddsTheExtensionOnlyWhenMissing)
{
    struct Case
    {
        const wchar_t* typed;
        bool beerXml;
        const wchar_t* written;
    };
    const Case cases[] = {{L"/b/Brew", false, L"/b/Brew.qvmx"},
                          {L"/b/Brew.txt", false, L"/b/Brew.txt.qvmx"},
                          {L"/b/Brew.QVMX", false, L"/b/Brew.QVMX"},
                          {L"/b/Brew.qvmx", false, L"/b/Brew.qvmx"},
                          {L"/b/Brew", true, L"/b/Brew.xml"},
                          {L"/b/Brew.XML", true, L"/b/Brew.XML"},
                          {L"/b/Brew.qvmx", true, L"/b/Brew.qvmx.xml"},
                          {L"/b/a.xml.bak", true, L"/b/a.xml.bak"},  // holds ".xml": kept
                          {L"Brew", false, L"Brew"}};  // four characters or fewer: kept
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(QVExport::ExportPath(c.typed, c.beerXml), c.written);
    }
}

// A folder and, separately, a recipe inside it: the recipe is written twice. An empty sub-folder
// is an empty nested table natively and nothing at all in BeerXML.
TEST_F(QVExportTest, FoldersBecomeNestedTablesNativelyAndOneGroupInBeerXml)
{
    const int lagers = world.AddFolder(RT_FOLDER, wxT("Lagers"), 0);
    world.AddFolder(RT_FOLDER, wxT("Empty"), world.Key(lagers));
    const int pils = Recipe(wxT("Pils"), world.Key(lagers));
    const int pale = Recipe(wxT("Pale"), 0);
    Recipe(wxT("Elsewhere"), 0);

    const wxString native = dir.File(wxT("brews.qvmx"));
    ASSERT_TRUE(Save({lagers, pils, pale}, native, /*flat=*/false));
    std::map<wxString, int> recipes;
    std::vector<wxString> folders;
    ReadBack(native, recipes, folders);
    const std::map<wxString, int> expected = {{wxT("Pils"), 2}, {wxT("Pale"), 1}};
    EXPECT_EQ(recipes, expected);
    EXPECT_EQ(folders, (std::vector<wxString>{wxT("Empty"), wxT("Lagers")}));

    const wxString beerXml = dir.File(wxT("brews.xml"));
    ASSERT_TRUE(Save({lagers, pils, pale}, beerXml, /*flat=*/true));
    wxXmlDocument xml;
    ASSERT_TRUE(xml.Load(beerXml));
    EXPECT_EQ(xml.GetRoot()->GetName(), wxT("RECIPES"));
    std::map<wxString, int> names;
    for (wxXmlNode* node = xml.GetRoot()->GetChildren(); node; node = node->GetNext())
        if (node->GetType() == wxXML_ELEMENT_NODE)
        {
            EXPECT_EQ(node->GetName(), wxT("RECIPE"));
            ++names[node->GetChildren() ? node->GetChildren()->GetNodeContent() : wxString()];
        }
    EXPECT_EQ(names, expected);
}

// Characters above 255 (and those of 128-255) go out as numeric references: every byte is ASCII,
// and a reader that honours the declared ISO-8859-1 gets the name back exactly.
TEST_F(QVExportTest, BeerXmlBytesAreWhatThePrologDeclares)
{
    const wxString name = wxString::FromUTF8("Caf\xc3\xa9 \xe2\x82\xac <\"Dry\" & hopped>");
    const int recipe = Recipe(name, 0);
    const wxString path = dir.File(wxT("cafe.xml"));
    ASSERT_TRUE(Save({recipe}, path, true));
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", 0), 0u);
    for (unsigned char byte : bytes)
        ASSERT_LT(byte, 128u) << bytes;
    wxXmlDocument xml;
    ASSERT_TRUE(xml.Load(path));
    EXPECT_EQ(xml.GetFileEncoding().Upper(), wxT("ISO-8859-1"));
    wxXmlNode* recipeNode = xml.GetRoot()->GetChildren();
    while (recipeNode && recipeNode->GetType() != wxXML_ELEMENT_NODE)
        recipeNode = recipeNode->GetNext();
    ASSERT_NE(recipeNode, nullptr);
    wxXmlNode* nameNode = recipeNode->GetChildren();
    while (nameNode && nameNode->GetType() != wxXML_ELEMENT_NODE)
        nameNode = nameNode->GetNext();
    ASSERT_NE(nameNode, nullptr);
    EXPECT_EQ(nameNode->GetNodeContent(), name);
}

// A table inside an XML report stream is BeerXML without a prolog; an empty one writes nothing.
TEST_F(QVExportTest, TablesInsideXmlReportsAreBeerXmlWithoutProlog)
{
    QData recipes(db, db->NewTable(1, RT_RECIPE, wxT("Recipes"), false, 32));
    struct Case
    {
        bool withItem;
        const char* written;
    };
    const Case cases[] = {
        {false, ""}, {true, "<RECIPES>\n<RECIPE>\n<NAME>Pale</NAME>\n</RECIPE>\n</RECIPES>\n"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.written);
        if (c.withItem)
            recipes.TAdd(Recipe(wxT("Pale"), 0));
        QStream out;
        out.OpenOutputString(wxEmptyString, QSTREAM_XML);
        out.SetNonNativeXML(true);
        QVExport(doc).ExportAnyTable(out, 0, recipes);
        wxString text;
        out.GetOutputString(text);
        EXPECT_EQ(text, wxString::FromUTF8(c.written));
    }
    recipes.Free();  // not owning: the recipe stays in its table
}

// Each failure: false, one message, and a file already at the target kept byte for byte.
TEST_F(QVExportTest, FailedWritesKeepTheOldFile)
{
    const int pale = Recipe(wxT("Pale"), 0);
    const int empty = world.AddFolder(RT_FOLDER, wxT("Nothing here"), 0);
    const std::string old = "the file a tab came from\n";
    struct Case
    {
        const wchar_t* name;
        int id;
        const wchar_t* title;  // of the one message
        bool fullDisk;
    };
    const Case cases[] = {{L"a.qvm", 0, L"Message", false},         // was silent
                          {L"a.txt", 0, L"Message", false},         // no writer for the extension
                          {L"b.xml", -1, L"Error Message", false},  // nothing to write (7627)
                          {L"c.qvmx", 0, L"Message", true},         // disk full while writing
                          {L"d.xml", 0, L"Message", true},          // disk full while writing
                          {L"e.xml", 0, L"Error Message", false}};  // no template (removed below)
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = dir.File(c.name);
        WriteBytes(path, old);
        if (wxString(c.name) == wxT("e.xml"))
            wxRemoveFile(QOpts::GetAppDataDir(false) + wxT("Reports/TestRecipe.xml"));
        QVMessageRecorder messages;
        bool saved;
        {
            std::unique_ptr<QVFullDisk> full;
            if (c.fullDisk)
                full = std::make_unique<QVFullDisk>(dir.Path(), 10);
            // An empty folder selected alone gives an empty BeerXML group: nothing to write.
            saved = Save({c.id < 0 ? empty : pale}, path, wxString(c.name).EndsWith(wxT(".xml")));
        }
        EXPECT_FALSE(saved);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].title, c.title);
        EXPECT_EQ(ReadBytes(path), old);
        EXPECT_FALSE(wxFileExists(path + wxT(".tmp")));
    }
}

// The CSV of a list: labels, then the rows in their order; numbers with "." under a locale whose
// mark is a comma, which is back afterwards.
TEST_F(QVExportTest, CsvWritesEveryCellQuotedAndNumbersWithAPoint)
{
    QData hops(db, db->NewTable(1, RT_HOPS, wxT("Hops"), true, 32));
    for (const wchar_t* name : {L"a \"b\", c", L"Cascade"})
    {
        QData hop(*db, *db->GetSchema(RT_HOPS));
        hop.SetString(HOP_NAME, name);
        hop.SetDouble(HOP_ALPHA, 3.5);
        hops.TAdd(hop.GetId());
    }
    VListColumns columns;
    columns.Add(HOP_NAME, 20, 0, L"Name");
    columns.Add(HOP_ALPHA, 8, 0, L"Alpha \"%\"");
    VListCtrl* list = new VListCtrl(hops, columns, &world.Frame(), wxID_ANY);
    const int decimal = QDecimal;
    QDecimal = ',';
    const wxString path = dir.File(wxT("hops.csv"));
    ASSERT_TRUE(QVExport::WriteCSVFile(db, list, path));
    EXPECT_EQ(QDecimal, ',');
    QDecimal = decimal;
    list->Destroy();
    hops.Free();
    const std::string csv = ReadBytes(path);
    EXPECT_EQ(csv.rfind("\"Name\",\"Alpha \"\"%\"\"\",\n", 0), 0u) << csv;
    EXPECT_NE(csv.find("\n\"a \"\"b\"\", c\",\"3.5"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\n\"Cascade\",\"3.5"), std::string::npos) << csv;
    EXPECT_EQ(csv.find(",5"), std::string::npos) << csv;
}
}  // namespace
