// Tests of the fermentation log's commands on a page holding the log list and the fermentation
// graph, as the Brew Session tab holds them: deleting the selected readings, clearing after the
// question, saving the list as CSV through the file dialog, and both imports from the brewer's
// question to the rebuilt list. Dialogs are answered through the program's seams, and the real
// questions backed out of through the display.
#include "Editor/QVFermImport.h"
#include "Editor/QVFermLog.h"
#include "Editor/QVRecipeEditor.h"
#include "RecipeTestWorld.h"
#include "TablesFormSupport.h"

#include "ControlTestSupport.h"
#include "QStream.h"
#include "QVTestSupport.h"
#include "VGraph.h"
#include "VListColumns.h"
#include "VListCtrl.h"
#include "VSeams.h"

#include <wx/dialog.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/panel.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr long BREWED = 1780315200;  // 1 June 2026, 12:00 UTC

wxString g_chosenPath;  // what the stand-in file dialog answers; empty: cancelled
std::vector<int> g_dialogCommands;

// Lets the first modal dialog show and cancels, unseen, every one that follows it, keeping their
// titles.
class OnlyTheFirstDialog : public wxModalDialogHook
{
public:
    OnlyTheFirstDialog() { Register(); }
    const std::vector<std::string>& Later() const { return m_later; }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (m_entered++ == 0)
            return wxID_NONE;
        m_later.push_back(dialog->GetTitle().utf8_string());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

private:
    int m_entered = 0;
    std::vector<std::string> m_later;
};

bool AnswerFile(int command, const wxString&, bool, wxWindow*, VFileDialogAnswer& answer,
                const wxString&)
{
    g_dialogCommands.push_back(command);
    answer.path = g_chosenPath;
    return !g_chosenPath.empty();
}

class QVFermLogCommandsTest : public QVRecipeTest
{
protected:
    QVTimeZone utc{"UTC"};
    QVFixedClock clock{BREWED + 86400};
    QVTempDir folder;
    VListColumns columns;
    wxFrame* frame = nullptr;
    wxPanel* page = nullptr;
    VListCtrl* list = nullptr;
    QVFermImport::Links saved = QVFermImport::GetLinks();

    void SetUp() override
    {
        // The recipe's templates take the functions handed over before it is declared.
        QVRecipeEditor::Register();
        QVRecipeTest::SetUp();
        QVFermImport::GetLinks().askFile.Set(&AnswerFile);
        g_chosenPath.clear();
        g_dialogCommands.clear();
        recipe.SetDateTime(F_R_DATE, BREWED);
        for (int id : {F_AD_TIME, F_AD_GRAVITY_COL})
            columns.Add(id, 12, 0, nullptr);
        for (double gravity : {1.050, 1.030, 1.012})
            AddReading(gravity);
        frame = new wxFrame(nullptr, wxID_ANY, wxT("brew session"));
        page = new wxPanel(frame, S_R_FORM_SESSION);
        QData log = Log();
        list = new VListCtrl(log, columns, page, F_R_AGE_DATA, wxDefaultPosition, wxSize(400, 200));
        new VGraph(page, S_AGE_GRAPH, wxDefaultPosition, wxSize(240, 120));
    }
    void TearDown() override
    {
        delete frame;  // now, while the list's database still stands
        QVFermImport::GetLinks() = saved;
        QVRecipeTest::TearDown();
    }
    QData Log() { return QData(&db, recipe.GetObject(F_R_AGE_DATA)); }
    void AddReading(double gravity)
    {
        QData row(&db, db.New(RT_AGE_DATA));
        row.SetDateTime(F_AD_TIME, BREWED + long(Log().TGetSize()) * 3600);
        row.SetDouble(F_AD_GRAVITY, gravity);
        row.SetInt(F_AD_OLD_FORMAT, 0);
        QVFermLog::Append(recipe, row);
    }
    std::vector<double> Gravities()
    {
        std::vector<double> g;
        for (int i = 0; i < Log().TGetSize(); ++i)
            g.push_back(QData(&db, Log().TGetItem(i)).GetDouble(F_AD_GRAVITY));
        return g;
    }
    wxString Write(const std::string& text)
    {
        const wxString path = folder.File(wxT("in.csv"));
        wxFFile file(path, wxT("wb"));
        file.Write(text.data(), text.size());
        return path;
    }
};

TEST_F(QVFermLogCommandsTest, DeleteRemovesTheSelectedReadingsAndRebuildsTheList)
{
    ASSERT_EQ(list->GetRowCount(), 3);
    list->SelectItem(1, /*exclusive=*/true);
    EXPECT_TRUE(QVFermLog::DeleteAgeData(M_R_DELETE_AGE_DATA, *page, recipe));
    EXPECT_EQ(Gravities(), (std::vector<double>{1.050, 1.012}));
    EXPECT_EQ(list->GetRowCount(), 2);
    // Nothing selected: nothing deleted.
    list->DeSelectAll();
    QVFermLog::DeleteAgeData(M_R_DELETE_AGE_DATA, *page, recipe);
    EXPECT_EQ(Log().TGetSize(), 2);
}

TEST_F(QVFermLogCommandsTest, ClearAsksFirst)
{
    {
        QVMessageRecorder messages(wxNO);
        QVFermLog::AskClearAgeData(M_R_CLEAR_AGE_DATA, *page, recipe);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(Log().TGetSize(), 3);
    }
    QVMessageRecorder messages(wxYES);
    QVFermLog::AskClearAgeData(M_R_CLEAR_AGE_DATA, *page, recipe);
    EXPECT_EQ(Log().TGetSize(), 0);
    EXPECT_EQ(list->GetRowCount(), 0);
}

// Escape typed into the question through the display backs out of it, as No does: every reading
// stays.
TEST_F(QVFermLogCommandsTest, EscapeAtTheClearQuestionKeepsEveryReading)
{
    QVAllowModal allow;
    frame->Show();
    KeyIntoNextDialog brewer(X_KEY_ESCAPE);
    QVFermLog::AskClearAgeData(M_R_CLEAR_AGE_DATA, *page, recipe);
    EXPECT_TRUE(brewer.Typed());
    EXPECT_EQ(Gravities(), (std::vector<double>{1.050, 1.030, 1.012}));
    EXPECT_EQ(list->GetRowCount(), 3);
}

TEST_F(QVFermLogCommandsTest, SaveWritesTheListAsItIsShown)
{
    g_chosenPath = folder.File(wxT("log.csv"));
    QVFermLog::SaveAgeData(M_R_SAVE_AGE_DATA, *page, recipe);
    EXPECT_EQ(g_dialogCommands, (std::vector<int>{M_EXPORT_ALL}));
    wxString text;
    QStream in;
    ASSERT_TRUE(in.OpenFile(g_chosenPath, QSTREAM_READ, QSTREAM_TEXT) && in.ReadAll(text));
    wxString time0;
    QData(&db, Log().TGetItem(0)).GetField(F_AD_TIME, time0, 0);
    EXPECT_TRUE(text.StartsWith(wxT("\"Time\",\"Gravity\",\n\"") + time0 + wxT("\",\"1.050\",\n")))
        << text;
    EXPECT_EQ(text.Freq('\n'), 4u);
    EXPECT_FALSE(wxFileExists(g_chosenPath + wxT(".tmp")));
}

TEST_F(QVFermLogCommandsTest, ImportAsksChoosesAFileAndShowsTheNewLog)
{
    const std::string csv = "Time,Temp,SG,x\n2026-06-01 12:00:00,68,1.044,x\n"
                            "2026-06-01 14:00:00,68,1.040,x\n";
    g_chosenPath = Write(csv);
    {
        QVMessageRecorder messages(wxCANCEL);  // the question cancelled: no file dialog
        QVFermImport::ImportAgeData(M_R_IMPORT_AGE_DATA, *page, recipe);
        EXPECT_TRUE(g_dialogCommands.empty());
        EXPECT_EQ(Log().TGetSize(), 3);
    }
    QVMessageRecorder messages(wxOK);
    QVFermImport::ImportAgeData(M_R_IMPORT_AGE_DATA, *page, recipe);
    EXPECT_EQ(g_dialogCommands, (std::vector<int>{M_OPEN}));
    EXPECT_EQ(Gravities(), (std::vector<double>{1.044, 1.040}));
    EXPECT_EQ(list->GetRowCount(), 2);
    // The question, then nothing more: the readings start on the brew day.
    EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST_F(QVFermLogCommandsTest, AddOpensTheEntryDialogAndAppendsTheConfirmedReading)
{
    frame->Show();
    // Cancel: the new reading is freed, the log unchanged.
    DriveTopForm([](wxDialog* dialog, VPanel*) { EXPECT_TRUE(ClickButton(dialog, VID_CANCEL)); });
    {
        QVAllowModal allow;
        QVFermLog::AddAgeData(M_R_ADD_AGE_DATA, *page, recipe);
    }
    EXPECT_EQ(Log().TGetSize(), 3);
    // OK: the reading repeats the last one (1.012), goes to the end and is the one selected.
    DriveTopForm(
        [](wxDialog* dialog, VPanel* form)
        {
            QData& row = form->GetEditData();
            EXPECT_DOUBLE_EQ(row.GetDouble(F_AD_GRAVITY), 1.012);
            // The pH was not read before: its control waits for its check box.
            wxWindow* ph = form->FindWindow(F_AD_PH);
            ASSERT_NE(ph, nullptr);
            EXPECT_EQ(ph->IsEnabled(), row.GetInt(F_AD_PH_VALID) != 0);
            PumpFor(100);
            SaveScreenshot(GrabWindow(dialog), wxT("fermlog-reading"));
            EXPECT_TRUE(ClickButton(dialog, VID_OK));
        });
    {
        QVAllowModal allow;
        QVFermLog::AddAgeData(M_R_ADD_AGE_DATA, *page, recipe);
    }
    ASSERT_EQ(Log().TGetSize(), 4);
    EXPECT_EQ(list->GetRowCount(), 4);
    EXPECT_EQ(list->GetNSelected(), 1);
    EXPECT_EQ(list->GetFirstSelectedKey(), Log().TGetItem(3));
}

TEST_F(QVFermLogCommandsTest, TiltDialogsAskTheirSettingsFirst)
{
    frame->Show();
    // The spreadsheet route: its dialog shows the link; Cancel sends nothing.
    {
        QVMessageRecorder messages(wxOK);
        DriveTopForm(
            [](wxDialog* dialog, VPanel* form)
            {
                EXPECT_NE(form->FindWindow(F_R_TILT_LINK), nullptr);
                EXPECT_NE(form->FindWindow(F_R_TILT_INTERVAL), nullptr);
                PumpFor(100);
                SaveScreenshot(GrabWindow(dialog), wxT("tilt-sheet"));
                EXPECT_TRUE(ClickButton(dialog, VID_CANCEL));
            });
        QVAllowModal allow;
        QVFermImport::ImportTiltData(M_R_IMPORT_TILT, *page, recipe);
    }
    // The file route: colour, interval and the Celsius flag; Cancel asks for no file.
    {
        QVMessageRecorder messages(wxNO);
        DriveTopForm(
            [](wxDialog* dialog, VPanel* form)
            {
                EXPECT_NE(form->FindWindow(F_R_TILT_COLOR), nullptr);
                EXPECT_NE(form->FindWindow(F_R_TILT_CELSIUS), nullptr);
                EXPECT_EQ(form->FindWindow(F_R_TILT_LINK), nullptr);
                PumpFor(100);
                SaveScreenshot(GrabWindow(dialog), wxT("tilt-csv"));
                EXPECT_TRUE(ClickButton(dialog, VID_CANCEL));
            });
        QVAllowModal allow;
        QVFermImport::ImportTiltData(M_R_IMPORT_TILT, *page, recipe);
    }
    EXPECT_TRUE(g_dialogCommands.empty());
    EXPECT_EQ(Log().TGetSize(), 3);
}

// The Tilt question's two buttons are both imports: Escape typed into it, or its close button,
// through the display, takes neither route (no settings form, no file asked for) and every
// reading stays. They took the file route.
TEST_F(QVFermLogCommandsTest, BackingOutOfTheTiltQuestionImportsNothing)
{
    frame->Show();
    for (const BackOutWay& way : BackOutWays())
    {
        SCOPED_TRACE(way.name);
        OnlyTheFirstDialog dialogs;
        QVAllowModal allow;
        IntoNextDialog brewer(way.act);
        QVFermImport::ImportTiltData(M_R_IMPORT_TILT, *page, recipe);
        EXPECT_TRUE(brewer.Done());
        EXPECT_EQ(brewer.Title(), wxT("QuillVane"));
        EXPECT_EQ(dialogs.Later(), std::vector<std::string>())
            << "a form opened after the question";
    }
    EXPECT_TRUE(g_dialogCommands.empty());
    EXPECT_EQ(Gravities(), (std::vector<double>{1.050, 1.030, 1.012}));
    EXPECT_EQ(list->GetRowCount(), 3);
}
}  // namespace
