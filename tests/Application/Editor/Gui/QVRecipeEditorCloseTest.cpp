// Closing the real recipe editor with its tab's close button: a recipe opened and looked at on
// every tab is closed without a question, for each kind of recipe; a value typed into a tab asks.
// A close queued for the editor waits for a button's question and for a key's chooser. Escape at
// the running timer's question keeps the editor.
#include "ControlTestSupport.h"
#include "Editor/QVEditorRules.h"
#include "EditorGuiWorld.h"
#include "QData.h"
#include "QDb.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "VListCtrl.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VStopWatch.h"
#include "VView.h"

#include <wx/textctrl.h>
#include <wx/timer.h>

#include <gtest/gtest.h>

namespace
{
class QVRecipeEditorCloseTest : public ::testing::Test
{
protected:
    bool CloseButton(VView* view)
    {
        return world.Document().DoCloseCurTab(0, view, world.Document().GetNotebook(),
                                              /*force=*/false);
    }

    // The control `id` of tab `tab`, the tab shown in front; null when either is missing.
    wxWindow* ShownControl(VView* view, int tab, int id)
    {
        VPanel* page = world.ShowTab(view, tab) ? world.Page(view, tab) : nullptr;
        return page ? page->FindWindow(id) : nullptr;
    }
    // The editor's Close without saving, as its tool sends it: the editor's close is queued.
    void QueueDiscard()
    {
        wxCommandEvent discard(wxEVT_MENU, M_CLOSE_NO_SAVE);
        world.Shell().FrameWindow().GetEventHandler()->ProcessEvent(discard);
    }

    EditorGuiWorld world;
};

// Every tab shown in turn fills its controls from the working copy and reads them back; none of
// that is a change of the brewer's.
TEST_F(QVRecipeEditorCloseTest, ARecipeOnlyLookedAtClosesWithoutAQuestion)
{
    const int types[] = {QVEditorRules::ALL_GRAIN, QVEditorRules::EXTRACT,
                         QVEditorRules::PARTIAL_MASH, QVEditorRules::MEAD};
    for (int type : types)
    {
        SCOPED_TRACE(type);
        VView* view = world.Open(world.AddRecipe(wxT("Looked at"), type));
        ASSERT_NE(view, nullptr);
        VNotebook* notebook = world.Notebook(view);
        ASSERT_NE(notebook, nullptr);
        for (size_t i = 0; i < notebook->GetPageCount(); ++i)
        {
            notebook->SetSelection(i);
            PumpFor(30);
        }
        QVMessageRecorder messages(/*fallback=*/wxCANCEL);
        EXPECT_TRUE(CloseButton(view));
        EXPECT_TRUE(messages.Messages().empty());
        EXPECT_FALSE(world.Document().HasView(view));
    }
}

// A number typed into the Design tab's boil time is a change: the close asks, and Cancel keeps
// the editor with it.
TEST_F(QVRecipeEditorCloseTest, ATypedValueAsksBeforeTheEditorCloses)
{
    VView* view = world.Open(world.AddRecipe(wxT("Typed"), QVEditorRules::ALL_GRAIN));
    ASSERT_NE(view, nullptr);
    VPanel* design = world.Page(view, S_R_FORM_DESIGN);
    ASSERT_NE(design, nullptr);
    auto* boil = dynamic_cast<wxTextCtrl*>(design->FindWindow(F_R_BOIL_TIME));
    ASSERT_NE(boil, nullptr);
    boil->ChangeValue(wxT("75"));  // typed, not yet read into the working copy
    QVMessageRecorder messages(/*fallback=*/wxCANCEL);
    EXPECT_FALSE(CloseButton(view));
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(world.Document().HasView(view));
}

// The close of a recipe whose brew timer runs asks first. Escape typed into that question through
// the display backs out of it, as No does: the Close tool's saving close leaves the recipe open
// with its timer running, and stores nothing of the edit.
TEST_F(QVRecipeEditorCloseTest, EscapeAtTheRunningTimersQuestionKeepsTheRecipeOpen)
{
    QDb* db = world.Document().GetDb();
    const int recipeId = world.AddRecipe(wxT("Timed Lager"), QVEditorRules::ALL_GRAIN);
    VView* view = world.Open(recipeId);
    ASSERT_NE(view, nullptr);
    const int viewKey = world.Document().GetViewKey(view);
    VPanel* timers =
        world.ShowTab(view, S_R_FORM_TIMERS) ? world.Page(view, S_R_FORM_TIMERS) : nullptr;
    ASSERT_NE(timers, nullptr);
    auto* watch = dynamic_cast<VStopWatch*>(timers->FindWindow(F_R_STOPWATCH));
    ASSERT_NE(watch, nullptr);
    ASSERT_TRUE(ClickButton(timers, M_R_MASH_TIMER_START));
    ASSERT_TRUE(watch->IsRunning());
    const double storedBoil = QData(db, recipeId).GetDouble(F_R_BOIL_TIME);
    EditorGuiWorld::EditPanel(view)->GetEditData().SetDouble(F_R_BOIL_TIME, storedBoil + 15);
    {
        QVAllowModal allow;
        KeyIntoNextDialog brewer(X_KEY_ESCAPE);
        EXPECT_FALSE(world.Document().DoCloseCurTab(M_CLOSE_SAVE, view,
                                                    world.Document().GetNotebook(),
                                                    /*force=*/false));
        EXPECT_TRUE(brewer.Typed());
        EXPECT_EQ(brewer.Title(), wxT("Timed Lager"));
    }
    EXPECT_DOUBLE_EQ(QData(db, recipeId).GetDouble(F_R_BOIL_TIME), storedBoil);
    ASSERT_EQ(world.Document().FindViewByKey(viewKey), view);
    EXPECT_TRUE(watch->IsRunning());
    watch->Pause();
}

// The editor's Close without saving, then a button of its form that asks (the Brew Session tab's
// clearing of the log), handled in one turn: the button's question runs the event loop, where the
// queued close arrives. A button's handler is no command the window dispatches, yet the close
// waits for it all the same: the question is answered with the editor and its working copy still
// there, and the editor closes once the handler has returned, without a second question.
TEST_F(QVRecipeEditorCloseTest, AQueuedCloseWaitsForTheQuestionOfAButtonOfTheEditor)
{
    VView* view = world.Open(world.AddRecipe(wxT("Logged"), QVEditorRules::ALL_GRAIN));
    ASSERT_NE(view, nullptr);
    const int viewKey = world.Document().GetViewKey(view);
    wxWindow* clear = ShownControl(view, S_R_FORM_SESSION, M_R_CLEAR_AGE_DATA);
    ASSERT_NE(clear, nullptr);
    QueueDiscard();
    QVMessageRecorder messages(/*fallback=*/wxYES);
    messages.RunQueuedBeforeAnswer();
    wxCommandEvent click(wxEVT_BUTTON, M_R_CLEAR_AGE_DATA);
    click.SetEventObject(clear);
    clear->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(world.Document().FindViewByKey(viewKey), nullptr);
    EXPECT_TRUE(RunLoopUntil([&] { return !world.Document().FindViewByKey(viewKey); }));
    EXPECT_EQ(messages.Messages().size(), 1u);
}

// The editor's Close without saving, then Control-H typed on the Design tab, read in one turn: the
// key's hop chooser opens before the queued close runs, in a loop of its own. The close waits for
// that loop (run there, it would free the chooser with the editor's page that owns it): the
// chooser is answered with the editor still there, and the editor then closes unsaved.
TEST_F(QVRecipeEditorCloseTest, AChooserAKeyOpenedAsItsEditorClosesIsAnsweredFirst)
{
    QDb* db = world.Document().GetDb();
    QData hop(db, db->New(RT_HOPS));
    hop.SetString(F_ING_NAME, wxT("Saaz"));
    QData(db, db->GetTopTable(RT_HOPS)).TAdd(hop.GetId());
    const int recipeId = world.AddRecipe(wxT("Pilsner"), QVEditorRules::ALL_GRAIN);
    const int storedIngredients =
        QData(db, QData(db, recipeId).GetObject(F_R_INGREDIENTS)).TGetSize();
    VView* view = world.Open(recipeId);
    ASSERT_NE(view, nullptr);
    const int viewKey = world.Document().GetViewKey(view);
    wxWindow* boil = ShownControl(view, S_R_FORM_DESIGN, F_R_BOIL_TIME);
    ASSERT_NE(boil, nullptr);
    ASSERT_TRUE(FocusForTyping(boil));
    boil->SetFocus();
    ASSERT_TRUE(RunLoopUntil([&] { return HoldsTheFocus(boil); })) << "on " << FocusName();
    ShellQueuedCloseCounter closes;
    bool answered = false, openWhileUp = false;
    wxTimer look;  // the brewer at the chooser, once it is there and the close has come
    look.Bind(wxEVT_TIMER,
              [&](wxTimerEvent&)
              {
                  VPanel* chooser = VPanel::GetOpenChooserDialog();
                  if (!chooser || answered || closes.Arrivals() == 0)
                      return;
                  answered = true;
                  openWhileUp = world.Document().FindViewByKey(viewKey) != nullptr;
                  chooser->GetChooserList()->SelectItem(0, true);
                  wxWindow* ok = chooser->FindWindow(VID_OK);
                  ASSERT_NE(ok, nullptr);
                  wxCommandEvent click(wxEVT_BUTTON, VID_OK);
                  click.SetEventObject(ok);
                  ok->GetEventHandler()->ProcessEvent(click);
              });
    QVAllowModal allow;
    QueueDiscard();
    ASSERT_TRUE(TypeKey('h', /*control=*/true));
    look.Start(10);
    EXPECT_TRUE(RunLoopUntil([&] { return answered; }));
    EXPECT_TRUE(openWhileUp);
    EXPECT_TRUE(RunLoopUntil([&] { return !world.Document().FindViewByKey(viewKey); }));
    EXPECT_EQ(QData(db, QData(db, recipeId).GetObject(F_R_INGREDIENTS)).TGetSize(),
              storedIngredients);
}
}  // namespace
