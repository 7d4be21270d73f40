// The remembered folder of the file dialogs, through the toolkit's real dialogs driven as the
// brewer drives them: every file command opens its dialog in the remembered folder and remembers
// the folder browsed to, also after Cancel (the stock import only opens there), and the next run
// opens its dialogs where this one left them.
#include "FilesTestWorld.h"

#include "Files/QVFileTabs.h"
#include "QData.h"
#include "QOpts.h"
#include "QVFileChooser.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Shell/QVFrame.h"
#include "VView.h"

#include <wx/event.h>
#include <wx/filefn.h>

#include <gtest/gtest.h>

namespace
{
class QVRememberedFolderTest : public testing::Test
{
protected:
    QVRememberedFolderTest()
    {
        EXPECT_TRUE(wxMkdir(first));
        EXPECT_TRUE(wxMkdir(second));
    }

    // Runs the command as its menu item does, on the view given.
    void Run(int command, VView* view)
    {
        wxCommandEvent event(wxEVT_MENU, command);
        world.Doc().OnEditCommand(event, command, view, 0);
    }

    FilesWorld world;
    QVTempDir dir;
    const wxString first = dir.File(wxT("first"));
    const wxString second = dir.File(wxT("second"));
};

TEST_F(QVRememberedFolderTest, EveryFileCommandOpensInTheFolderAndRemembersTheOneBrowsedTo)
{
    world.AddRecipe(RT_RECIPE, wxT("Brew day"), 0);
    VView* list = world.OpenList(RT_RECIPE);
    ASSERT_NE(list, nullptr);
    struct Case
    {
        int command;
        bool remembers;  // the stock import opens in the folder but leaves it as it was
    };
    const Case cases[] = {{M_OPEN, true},
                          {M_EXPORT_ALL, true},
                          {M_EXPORT_SELECTED, true},
                          {M_SAVE_REPORT_CSV, true},
                          {M_BACKUP_ZIP, true},
                          {M_RESTORE_ZIP, true},
                          {M_INVENTORY_IMPORT, false}};
    QVMessageRecorder messages;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        QVFileTabs::SaveGDirectory(first);
        world.Select(list, {world.Table(RT_RECIPE).TGetItem(0)});
        QVFileChooser chooser;
        chooser.Add({second, wxString(), /*ok=*/false});
        Run(c.command, list);
        ASSERT_EQ(chooser.OpenedIn().size(), 1u);
        EXPECT_EQ(chooser.OpenedIn()[0].utf8_string(), first.utf8_string());
        const wxString kept = c.remembers ? second : first;
        EXPECT_EQ(QGetOpt()->GetString(O_FILE_DIALOG_FOLDER).utf8_string(), kept.utf8_string());
        EXPECT_EQ(QVFileTabs::SetupGDirectory().utf8_string(), kept.utf8_string());
    }
    EXPECT_TRUE(messages.Messages().empty());  // Cancel asks nothing more
}

// The folder browsed to in File > Open, and cancelled there, is where the next run's File > Open
// opens: option 8242 carries it over.
TEST_F(QVRememberedFolderTest, TheNextRunOpensWhereThisOneLeftOff)
{
    QVFileTabs::SaveGDirectory(first);
    world.Frame();
    {
        QVFileChooser chooser;
        chooser.Add({second, wxString(), /*ok=*/false});
        Run(M_OPEN, nullptr);
        ASSERT_EQ(chooser.OpenedIn().size(), 1u);
        EXPECT_EQ(chooser.OpenedIn()[0].utf8_string(), first.utf8_string());
    }
    world.shell.Restart();
    world.Frame();
    QVFileChooser chooser;
    Run(M_OPEN, nullptr);
    ASSERT_EQ(chooser.OpenedIn().size(), 1u);
    EXPECT_EQ(chooser.OpenedIn()[0].utf8_string(), second.utf8_string());
}
}  // namespace
