// The file dialogs of Open, Export and Save as CSV, answered through the program's file-dialog
// seam: their titles and file types, the folder they open in, the folder remembered after OK and
// after Cancel, and what the chosen file type and name make of the written file.
#include "FilesTestWorld.h"

#include "Files/QVExport.h"
#include "Files/QVFileTabs.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "QVResTexts.h"
#include "QVTestSupport.h"
#include "Shell/QVFrame.h"
#include "VListCtrl.h"
#include "VSeams.h"
#include "VView.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <deque>

namespace
{

class QVFileDialogTest : public testing::Test
{
protected:
    QVFileDialogTest()
    {
        // The tests' recipe type ("TestRecipe") has a name only; its BeerXML template says so.
        const wxString reports = QOpts::GetAppDataDir(false) + wxT("Reports/");
        wxFileName::Mkdir(reports, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFFile(reports + wxT("TestRecipe.xml"), wxT("w"))
            .Write(wxT("<RECIPE>\n<NAME>$name</NAME>\n</RECIPE>\n"));
        db->GetSchema(RT_RECIPE)->AddNameAlias(L"name", F_RECIPE_NAME);
        EXPECT_TRUE(wxFileName::Mkdir(first));
        EXPECT_TRUE(wxFileName::Mkdir(second));
        QVFileTabs::SaveGDirectory(first);
    }

    // The names of the files in a folder, sorted.
    static std::vector<wxString> FilesIn(const wxString& folder)
    {
        wxArrayString paths;
        wxDir::GetAllFiles(folder, &paths, wxEmptyString, wxDIR_FILES);
        std::vector<wxString> names;
        for (const wxString& path : paths)
            names.push_back(wxFileName(path).GetFullName());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The request asked the brewer the right question, in the remembered folder.
    void ExpectRequest(const VFileDialogRequest& request, int command, const wxString& wildcard,
                       bool save, const wxString& folder, wxWindow* parent)
    {
        EXPECT_EQ(request.title, QVMenuName(command));
        EXPECT_FALSE(request.title.empty());
        EXPECT_EQ(request.wildcard, wildcard);
        EXPECT_EQ(request.save, save);
        EXPECT_EQ(request.folder, folder);
        EXPECT_EQ(request.parent, parent);
    }

    // A recipe list with one recipe, shown in the main frame.
    VView* RecipeList()
    {
        world.AddRecipe(RT_RECIPE, wxT("Brew day"), 0);
        return world.OpenList(RT_RECIPE);
    }

    FilesWorld world;
    QVDocument& doc = world.Doc();
    QDb* db = world.Db();
    QVTempDir dir;
    const wxString first = dir.File(wxT("first"));
    const wxString second = dir.File(wxT("second"));
};

// Open asks in the remembered folder with its menu name and the file types it reads, and all files;
// the folder browsed to is remembered after Cancel, and the next dialog opens there; a chosen file
// opens in a tab.
TEST_F(QVFileDialogTest, OpenRemembersTheFolderAfterCancel)
{
    QVFrame& frame = world.Frame();
    QData table(db, db->NewTable(1, RT_RECIPE, L"Recipes", /*ownData=*/true, 32));
    QData recipe(*db, *db->GetSchema(RT_RECIPE));
    recipe.SetName(wxT("Opened"));
    table.BaseTAdd(recipe.GetId());
    const wxString file = second + wxT("/Opened.qvmx");
    ASSERT_TRUE(table.BaseSaveTable(file, nullptr));
    table.Free();

    FileDialogScript script;
    script.Add({wxString(), 0, second});
    const size_t views = doc.GetNViews();
    EXPECT_TRUE(QVFileTabs(doc).DoOpen());
    EXPECT_EQ(doc.GetNViews(), views);
    EXPECT_EQ(QGetOpt()->GetString(O_FILE_DIALOG_FOLDER), second);
    script.Add({file, 0, second});
    EXPECT_TRUE(QVFileTabs(doc).DoOpen());
    ASSERT_EQ(script.Requests().size(), 2u);
    const wxString types = wxT("QuillVane Files (*.qvmx)|*.qvmx|Sqlite Files (*.sqlite)|*.sqlite|")
        wxT("BeerXML Files (*.xml)|*.xml|All Files (*)|*");
    ExpectRequest(script.Requests()[0], M_OPEN, types, false, first, &frame);
    ExpectRequest(script.Requests()[1], M_OPEN, types, false, second, &frame);
    ASSERT_EQ(doc.GetNViews(), views + 1);
    VView* tab = doc.GetView(int(doc.GetNViews()) - 1);
    QData items(db, tab->GetList()->GetSrcTableId());
    ASSERT_EQ(items.TGetSize(), 1);
    EXPECT_EQ(QData(db, items.TGetItem(0)).GetName(), wxT("Opened"));
}

// The restore asks for its backup under its own menu name ("Restore from a ZIP file"), as the
// backup's dialog is titled by the backup's; it was titled "Open a data file". Cancel ends it.
TEST_F(QVFileDialogTest, TheRestoreAsksForItsBackupUnderItsOwnName)
{
    QVFrame& frame = world.Frame();
    FileDialogScript script;
    script.Add({wxString(), 0, first});
    QVMessageRecorder messages;
    {
        wxCommandEvent event(wxEVT_MENU, M_RESTORE_ZIP);
        doc.OnEditCommand(event, M_RESTORE_ZIP, nullptr, 0);
    }
    ASSERT_EQ(script.Requests().size(), 1u);
    ExpectRequest(script.Requests()[0], M_RESTORE_ZIP, QGetRes()->GetString(S_ZIP_WILDCARD),
                  /*save=*/false, first, &frame);
    EXPECT_NE(script.Requests()[0].title, QVMenuName(M_OPEN));
    EXPECT_TRUE(messages.Messages().empty());  // nothing asked after Cancel
}

// Open shows the file type last chosen, whether the dialog ended with a file or with Cancel; a
// first start shows the first type.
TEST_F(QVFileDialogTest, OpenKeepsTheLastFileType)
{
    struct Case
    {
        int chosen;  // the row the brewer picks in this dialog
        int shown;   // the row the dialog opened on: the previous dialog's choice
    };
    const Case cases[] = {{3, 0}, {2, 3}, {2, 2}, {0, 2}, {1, 0}};
    FileDialogScript script;
    for (const Case& c : cases)
        script.Add({wxString(), c.chosen, first});  // Cancel: nothing to open
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "chosen " << c.chosen);
        EXPECT_TRUE(QVFileTabs(doc).DoOpen());
        ASSERT_FALSE(script.Requests().empty());
        EXPECT_EQ(script.Requests().back().filterIndex, c.shown);
        EXPECT_EQ(QGetOpt()->GetInt(O_OPEN_FILE_TYPE), c.chosen);
    }
}

// Export: the file type chosen decides the format and the extension added; the title is the
// menu name of the command; Cancel writes nothing and remembers the folder.
TEST_F(QVFileDialogTest, ExportWritesTheChosenType)
{
    VView* list = RecipeList();
    struct Case
    {
        bool all;
        const wchar_t* typed;
        int filterIndex;
        const wchar_t* written;  // empty: Cancel
    };
    const Case cases[] = {{true, L"Brew", 0, L"Brew.qvmx"},
                          {true, L"Brew", 1, L"Brew.xml"},
                          {false, L"Brew.qvmx", 1, L"Brew.qvmx.xml"},
                          {false, L"Brew", 0, L""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed + wxString::Format(wxT(" filter %d"), c.filterIndex));
        for (const wxString& name : FilesIn(second))
            wxRemoveFile(second + wxT("/") + name);
        QVFileTabs::SaveGDirectory(first);
        world.Select(list, {world.Table(RT_RECIPE).TGetItem(0)});
        FileDialogScript script;
        const bool cancel = wxString(c.written).empty();
        script.Add({cancel ? wxString() : second + wxT("/") + c.typed, c.filterIndex, second});
        EXPECT_TRUE(QVExport(doc).DoExport(list, c.all));
        ASSERT_EQ(script.Requests().size(), 1u);
        ExpectRequest(script.Requests()[0], c.all ? M_EXPORT_ALL : M_EXPORT_SELECTED,
                      QGetRes()->GetString(S_EXPORT_WILDCARD), true, first, list->GetMainWindow());
        EXPECT_EQ(QVFileTabs::SetupGDirectory(), second);
        if (cancel)
        {
            EXPECT_TRUE(FilesIn(second).empty());
            continue;
        }
        ASSERT_EQ(FilesIn(second), std::vector<wxString>{c.written});
        const wxString text = ShellReadText(second + wxT("/") + c.written);
        const bool beerXml = c.filterIndex == 1;
        EXPECT_EQ(text.Contains(wxT("<NAME>Brew day</NAME>")), beerXml) << text;
        EXPECT_EQ(text.Contains(wxT("<TestRecipe>")), !beerXml) << text;
    }
}

// Save as CSV: the current list's rows into the chosen file, titled as the export of every item,
// with the CSV file type; Cancel writes nothing and remembers the folder.
TEST_F(QVFileDialogTest, CsvWritesTheCurrentList)
{
    RecipeList();
    const wxString path = second + wxT("/list.csv");
    {
        FileDialogScript script;
        script.Add({wxString(), 0, second});
        EXPECT_TRUE(QVExport(doc).DoSaveReportCSV());
        EXPECT_TRUE(FilesIn(second).empty());
        EXPECT_EQ(QGetOpt()->GetString(O_FILE_DIALOG_FOLDER), second);
        script.Add({path, 0, second});
        EXPECT_TRUE(QVExport(doc).DoSaveReportCSV());
        ASSERT_EQ(script.Requests().size(), 2u);
        ExpectRequest(script.Requests()[0], M_EXPORT_ALL, QGetRes()->GetString(S_CSV_WILDCARD),
                      true, first, &world.Frame());
        EXPECT_EQ(script.Requests()[1].folder, second);
    }
    EXPECT_EQ(FilesIn(second), std::vector<wxString>{wxT("list.csv")});
    EXPECT_TRUE(ShellReadText(path).Contains(wxT("\"Brew day\",")));
}
}  // namespace
