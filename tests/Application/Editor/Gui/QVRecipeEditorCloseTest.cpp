// Closing the real recipe editor with its tab's close button: a recipe opened and looked at on
// every tab is closed without a question, for each kind of recipe; a value typed into a tab asks.
#include "ControlTestSupport.h"
#include "Editor/QVEditorRules.h"
#include "EditorGuiWorld.h"
#include "QVTestSupport.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VView.h"

#include <wx/textctrl.h>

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
    ASSERT_TRUE(world.ShowTab(view, S_R_FORM_SESSION));
    VPanel* session = world.Page(view, S_R_FORM_SESSION);
    ASSERT_NE(session, nullptr);
    wxWindow* clear = session->FindWindow(M_R_CLEAR_AGE_DATA);
    ASSERT_NE(clear, nullptr);
    wxCommandEvent discard(wxEVT_MENU, M_CLOSE_NO_SAVE);  // the tool queues the editor's close
    world.Shell().FrameWindow().GetEventHandler()->ProcessEvent(discard);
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
}  // namespace
