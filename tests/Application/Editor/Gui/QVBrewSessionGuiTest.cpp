// The brew session's commands in the running program's editor: a new session copying into the
// real brew log through the real brew-log dialog, the reset of every measured value after its
// question, the recipe made the default of new recipes, and the brew-log dialog a recipe list
// opens. Dialogs are answered by clicking their buttons, questions through the message seam.
#include "ControlTestSupport.h"
#include "Editor/QVBrewSession.h"
#include "Editor/QVEditorRules.h"
#include "Editor/QVFermLog.h"
#include "EditorGuiWorld.h"
#include "ProgramModules.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "QVResTexts.h"
#include "QVTestSupport.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VPanel.h"
#include "VView.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{
// One answer to a modal dialog: what the brewer does in it (nothing when empty), then a button.
struct Answer
{
    std::function<void(wxDialog&)> act;
    int button;
};

// Answers the modal dialogs shown, one after the other, from a timer (a dialog that has been
// answered is no longer modal, so the next one found is a new one).
class DialogAnswerer : public wxTimer
{
public:
    explicit DialogAnswerer(std::vector<Answer> answers) : m_answers(std::move(answers))
    {
        Start(20);
    }
    void Notify() override
    {
        if (m_busy || m_next >= m_answers.size())
            return;
        wxDialog* dialog = TopDialog();
        if (!dialog)
            return;
        m_busy = true;  // what the brewer does may run the event loop
        const Answer& answer = m_answers[m_next++];
        m_titles.push_back(dialog->GetTitle());
        if (answer.act)
            answer.act(*dialog);
        ClickButton(dialog, answer.button);
        m_busy = false;
    }
    size_t Answered() const { return m_next; }
    const std::vector<wxString>& Titles() const { return m_titles; }

private:
    std::vector<Answer> m_answers;
    std::vector<wxString> m_titles;
    size_t m_next = 0;
    bool m_busy = false;
};

// Runs `action`, answering the dialogs it shows one after the other; the dialogs' titles.
std::vector<wxString> AnswerDialogs(const std::function<void()>& action,
                                    std::vector<Answer> answers)
{
    const size_t expected = answers.size();
    DialogAnswerer answerer(std::move(answers));
    {
        QVAllowModal allow;
        action();
    }
    answerer.Stop();
    EXPECT_EQ(answerer.Answered(), expected) << "fewer dialogs shown than answers";
    return answerer.Titles();
}

wxString ResText(int id)
{
    wxString text;
    QGetResString(id, text);
    return text;
}

class QVBrewSessionGuiTest : public ::testing::Test
{
protected:
    QVBrewSessionGuiTest() { QGetOpt()->SetString(O_BREW_LOG_FOLDER, wxT("Brewed")); }

    bool Command(VView* view, int command)
    {
        wxCommandEvent event(wxEVT_MENU, command);
        return view->m_dialogCommandFunc(event, command, view, 0);
    }
    QDb* Db() { return world.Document().GetDb(); }
    // A stored all-grain recipe of version 1.0, brewed on 1 June 2026.
    int AddRecipe(const wxString& name)
    {
        QData recipe(Db(), world.AddRecipe(name, QVEditorRules::ALL_GRAIN));
        recipe.SetDouble(F_R_VERSION, 1.0);
        recipe.SetDateTime(F_R_DATE, 1780315200);
        return recipe.GetId();
    }
    // The working copy of an opened recipe, shown again on every page after a change.
    QData& WorkingCopy(VView* view) { return EditorGuiWorld::EditPanel(view)->GetEditData(); }
    void ShowAgain(VView* view)
    {
        QVRecipeEditor::PushDataAllTabs(*EditorGuiWorld::EditPanel(view), WorkingCopy(view));
    }
    // The recipes in the brew-log folder of the local recipes.
    std::vector<int> BrewLog()
    {
        std::vector<int> copies;
        QData folders(Db(), Db()->GetTopTable(RT_FOLDER));
        const int folder = folders.TFindFirstItemNamed(QGetOpt()->GetString(O_BREW_LOG_FOLDER));
        if (!folder)
            return copies;
        const int key = QData(Db(), folder).GetFolderId();
        QData recipes(Db(), Db()->GetTopTable(RT_RECIPE));
        for (int i = 0; i < recipes.TGetSize(); ++i)
            if (QData(Db(), recipes.TGetItem(i)).GetParentFolderId() == key)
                copies.push_back(recipes.TGetItem(i));
        return copies;
    }

    EditorGuiWorld world;
};

// With every choice of the new session ticked the recipe is copied once into the brew log
// through the brew-log dialog, which offers no version from the editor; the working copy takes
// today's date (the clock), its estimates, an empty log and version 1.1. A Cancel in the
// brew-log dialog stops the whole session.
TEST_F(QVBrewSessionGuiTest, ANewSessionCopiesOnceOrStopsWhole)
{
    struct Case
    {
        int brewLogButton;
        size_t copies;
        double version;
        long date;
        int readings;
    };
    const long today = 1781258400;  // 12 June 2026, the clock below
    const Case cases[] = {{VID_OK, 1, 1.1, today, 0}, {VID_CANCEL, 0, 1.0, 1780315200, 1}};
    QVFixedClock clock{today};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.brewLogButton);
        const int stored = AddRecipe(c.brewLogButton == VID_OK ? wxT("Copied") : wxT("Kept"));
        VView* view = world.Open(stored);
        ASSERT_NE(view, nullptr);
        QData& recipe = WorkingCopy(view);
        recipe.SetDouble(F_R_FG, 1.002);
        recipe.MarkSet(F_R_FG, true);
        QData row(Db(), Db()->New(RT_AGE_DATA));
        QVFermLog::Append(recipe, row);
        ShowAgain(view);
        const std::vector<int> before = BrewLog();
        bool versionOffered = true;
        QVMessageRecorder questions;
        const std::vector<wxString> titles = AnswerDialogs(
            [&] { EXPECT_TRUE(Command(view, M_NEW_SESSION)); },
            {{nullptr, VID_OK},
             {[&](wxDialog& d) { versionOffered = d.FindWindow(F_NEW_VERSION) != nullptr; },
              c.brewLogButton}});
        ASSERT_EQ(titles.size(), 2u);
        EXPECT_EQ(titles[1], QVMenuName(M_ADD_BREWLOG));
        EXPECT_FALSE(versionOffered);
        EXPECT_TRUE(questions.Messages().empty());  // the session's reset does not ask
        EXPECT_EQ(BrewLog().size(), before.size() + c.copies);
        EXPECT_NEAR(recipe.GetDouble(F_R_VERSION), c.version, 1e-9);
        wxDateTime brewed;
        recipe.GetDate(F_R_DATE, brewed);
        EXPECT_EQ(brewed.GetTicks(), c.date);
        EXPECT_EQ(QData(Db(), recipe.GetObject(F_R_AGE_DATA)).TGetSize(), c.readings);
        EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_FG), c.copies ? recipe.GetDouble(F_R_EST_FG) : 1.002);
        if (c.copies)
        {
            // The copy is the recipe as brewed: its old version, named with it.
            QData copy(Db(), BrewLog().back());
            EXPECT_EQ(copy.GetName(), wxT("Copied 1.0"));
            EXPECT_DOUBLE_EQ(copy.GetDouble(F_R_VERSION), 1.0);
        }
    }
}

// The brew-log dialog from the editor offers no version and its record's version flag comes back
// false; from a list it offers the version with the box ticked.
TEST_F(QVBrewSessionGuiTest, TheBrewLogDialogOffersTheVersionOnlyWhenAsked)
{
    QData recipe(Db(), AddRecipe(wxT("Offered")));
    for (bool offer : {false, true})
    {
        SCOPED_TRACE(offer);
        world.Shell().Frame();
        int dialogId = 0;
        bool shown = false;
        AnswerDialogs(
            [&]
            {
                dialogId = QVBrewSession::ShowBrewLogDialog(nullptr, recipe, offer,
                                                            /*cloud=*/true);
            },
            {{[&](wxDialog& d)
              {
                  shown = d.FindWindow(F_NEW_VERSION) != nullptr;
                  PumpFor(150);
                  SaveScreenshot(GrabWindow(&d), offer ? wxT("brewlog-dialog-from-list")
                                                       : wxT("brewlog-dialog-from-editor"));
              },
              VID_OK}});
        ASSERT_GT(dialogId, 0);
        EXPECT_EQ(shown, offer);
        QData dialog(Db(), dialogId);
        EXPECT_EQ(dialog.GetString(F_BL_NAME), wxT("Offered 1.0"));
        EXPECT_EQ(dialog.GetInt(F_BL_FIRST_OPTION), 1);
        EXPECT_EQ(dialog.GetInt(F_BL_SECOND_OPTION), offer ? 1 : 0);
        EXPECT_EQ(dialog.GetInt(F_NEW_VERSION), offer ? 1 : 0);
        EXPECT_NEAR(dialog.GetDouble(F_R_VERSION), 1.1, 1e-9);
        dialog.Free();
    }
    // Cancel leaves no record behind: 0.
    int cancelled = -1;
    AnswerDialogs([&]
                  { cancelled = QVBrewSession::ShowBrewLogDialog(nullptr, recipe, true, false); },
                  {{nullptr, VID_CANCEL}});
    EXPECT_EQ(cancelled, 0);
}

// The copy command of a recipe list shows the real dialog: the version box ticked gives the
// source recipe 1.1 in the copy's step, unticked leaves it at 1.0; the copy keeps 1.0 either way.
TEST_F(QVBrewSessionGuiTest, ACopyFromTheListGivesTheVersionTheBoxSays)
{
    for (bool tick : {true, false})
    {
        SCOPED_TRACE(tick);
        const int stored = AddRecipe(tick ? wxT("Raised") : wxT("Same"));
        world.Shell().Frame();
        VView* list = world.Document().LaunchList(Db(), RT_RECIPE, /*singleView=*/false);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->GetList(), nullptr);
        world.Document().NavFolder(list, 0, -1);
        list->GetList()->UpdateList();
        list->GetList()->DeSelectAll();
        list->GetList()->SelectKey(stored, /*exclusive=*/true);
        const size_t before = BrewLog().size();
        AnswerDialogs([&] { EXPECT_TRUE(AddToBrewLogFromList(world.Document(), list)); },
                      {{[&](wxDialog& d)
                        {
                            auto* box = dynamic_cast<wxCheckBox*>(d.FindWindow(F_NEW_VERSION));
                            ASSERT_NE(box, nullptr);
                            EXPECT_TRUE(box->GetValue());
                            box->SetValue(tick);
                        },
                        VID_OK}});
        ASSERT_EQ(BrewLog().size(), before + 1);
        EXPECT_NEAR(QData(Db(), stored).GetDouble(F_R_VERSION), tick ? 1.1 : 1.0, 1e-9);
        EXPECT_DOUBLE_EQ(QData(Db(), BrewLog().back()).GetDouble(F_R_VERSION), 1.0);
    }
}

// Reset session (9142) asks its question (9143); Cancel changes nothing, OK puts the measured
// OG back to the estimate and clears its mark.
TEST_F(QVBrewSessionGuiTest, ResetSessionAsksAndCancelKeepsTheMeasurements)
{
    VView* view = world.Open(AddRecipe(wxT("Reset Red")));
    ASSERT_NE(view, nullptr);
    QData& recipe = WorkingCopy(view);
    for (int answer : {wxCANCEL, wxOK})
    {
        SCOPED_TRACE(answer);
        recipe.SetDouble(F_R_OG, 1.099);
        recipe.MarkSet(F_R_OG, true);
        ShowAgain(view);
        QVMessageRecorder questions(answer);
        EXPECT_TRUE(Command(view, M_RESET_SESSION));
        ASSERT_EQ(questions.Messages().size(), 1u);
        EXPECT_EQ(questions.Messages()[0].text, ResText(S_SESSION_RESET_ASK));
        EXPECT_EQ(questions.Messages()[0].title, ResText(S_PROGRAM_CAPTION));
        if (answer == wxOK)
        {
            EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_OG), recipe.GetDouble(F_R_EST_OG));
            EXPECT_FALSE(recipe.IsMarkedSet(F_R_OG));
        }
        else
        {
            EXPECT_DOUBLE_EQ(recipe.GetDouble(F_R_OG), 1.099);
            EXPECT_TRUE(recipe.IsMarkedSet(F_R_OG));
        }
    }
}

// Make default (7946) asks (7966): Yes keeps the working copy as the default recipe, so a new
// recipe starts with its values, and answers true; No keeps nothing and answers false.
TEST_F(QVBrewSessionGuiTest, YesMakesTheWorkingCopyTheDefaultOfNewRecipes)
{
    VView* view = world.Open(AddRecipe(wxT("Default Dunkel")));
    ASSERT_NE(view, nullptr);
    QData& recipe = WorkingCopy(view);
    VPanel* edit = EditorGuiWorld::EditPanel(view);
    // The values a new recipe starts from: the recipe type's defaults, which the new-item command
    // copies.
    auto newRecipeVersion = [&]
    {
        QData defaults(Db(), Db()->GetSchema(RT_RECIPE)->GetDefObject());
        return defaults.IsValid() ? defaults.GetDouble(F_R_VERSION) : 0.0;
    };
    const double before = newRecipeVersion();
    ASSERT_GT(before, 0.0);  // the installation's default recipe
    ASSERT_NE(before, 4.2);
    struct Case
    {
        int answer;
        double version;  // of the working copy, then of a new recipe
        bool made;
    };
    for (const Case& c : {Case{wxNO, 3.3, false}, Case{wxYES, 4.2, true}})
    {
        SCOPED_TRACE(c.answer);
        recipe.SetDouble(F_R_VERSION, c.version);
        ShowAgain(view);
        QVMessageRecorder questions(c.answer);
        EXPECT_EQ(QVBrewSession::SetDefaultRecipe(M_DEFAULT_RECIPE, *edit, recipe), c.made);
        ASSERT_EQ(questions.Messages().size(), 1u);
        EXPECT_EQ(questions.Messages()[0].text, ResText(S_DEFAULT_RECIPE_ASK));
        EXPECT_NEAR(newRecipeVersion(), c.made ? 4.2 : before, 1e-9);
    }
    // Kept in the default-recipe database too, as its first recipe.
    QDb* defDb = world.Document().GetDefRecipeDb();
    QData stored(defDb, defDb->GetTopTable(RT_RECIPE));
    ASSERT_GT(stored.TGetSize(), 0);
    EXPECT_NEAR(QData(defDb, stored.TGetItem(0)).GetDouble(F_R_VERSION), 4.2, 1e-9);
    // The command reaches it from the editor's menu, and is the editor's whatever the answer.
    for (int answer : {wxNO, wxYES})
    {
        SCOPED_TRACE(answer);
        QVMessageRecorder questions(answer);
        EXPECT_TRUE(Command(view, M_DEFAULT_RECIPE));
        EXPECT_EQ(questions.Messages().size(), 1u);
    }
}
}  // namespace
