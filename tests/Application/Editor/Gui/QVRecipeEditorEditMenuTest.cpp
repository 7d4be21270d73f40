// The Edit menu while a recipe editor is the current view: its items' states and commands take
// the road of the main frame (update-UI events and menu commands to the frame, as the menu bar
// sends them) and act in the editor: undo takes back the editor's newest change, cut, copy and
// paste go to the text field or the ingredient list that has the focus. And Control+Z typed into
// a text field of the editor through the display, as a brewer types it, in a tab of the main
// window and in a window of the editor's own, which has no menus.
#include "ControlTestSupport.h"
#include "Editor/QVEditorList.h"
#include "Editor/QVEditorRules.h"
#include "EditorGuiWorld.h"
#include "QData.h"
#include "QDb.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Recipe/QVRecipe.h"
#include "VListCtrl.h"
#include "VPanel.h"
#include "VView.h"

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

namespace
{
class QVRecipeEditorEditMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QVEditorList::FreeIngredientClipboard();
        const int stored = world.AddRecipe(wxT("Edited Amber"), QVEditorRules::ALL_GRAIN);
        QDb* db = world.Document().GetDb();
        QData ingredients(db, QData(db, stored).GetObject(F_R_INGREDIENTS));
        for (const wxChar* name : {wxT("Fuggle"), wxT("Goldings")})
        {
            QData hop(db, db->New(RT_HOPS));
            hop.SetString(F_ING_NAME, name);
            ingredients.TAdd(hop.GetId());
        }
        OpenRecipe(stored, /*alone=*/false);
    }
    void TearDown() override { QVEditorList::FreeIngredientClipboard(); }

    // Opens the recipe in a tab of the main window, or alone in a window of its own.
    void OpenRecipe(int stored, bool alone)
    {
        world.Shell().Frame();
        view = world.Document().LaunchRecipe(M_RECIPE_EDITOR, stored, alone, 0);
        ASSERT_NE(view, nullptr);
        PumpFor(50);
        design = world.Page(view, S_R_FORM_DESIGN);
        ASSERT_NE(design, nullptr);
        list = QVEditorList::FindList(*design, F_R_INGREDIENTS);
        ASSERT_NE(list, nullptr);
        name = dynamic_cast<wxTextCtrl*>(design->FindWindow(F_RECIPE_NAME));
        ASSERT_NE(name, nullptr);
        brewer = dynamic_cast<wxTextCtrl*>(design->FindWindow(F_R_BREWER));
        ASSERT_NE(brewer, nullptr);
    }

    // The window that holds the view: the main window for a tab.
    wxWindow& Frame() { return *view->GetFrame(); }
    QData& Recipe() { return world.EditPanel(view)->GetEditData(); }
    size_t Ingredients() { return QVRecipe::IngredientIds(Recipe()).size(); }

    // -1 when nothing decided the item's state, else 0 greyed or 1 enabled.
    int State(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(&Frame());
        Frame().ProcessWindowEvent(event);
        return event.GetSetEnabled() ? int(event.GetEnabled()) : -1;
    }
    void Menu(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(&Frame());
        Frame().ProcessWindowEvent(command);
    }
    // Whether the window has the keyboard focus; that of a list may rest on its rows' window.
    static bool HasFocus(wxWindow* window)
    {
        wxWindow* focus = wxWindow::FindFocus();
        return focus && (focus == window || window->IsDescendant(focus));
    }
    bool Focus(wxWindow* window)
    {
        window->SetFocus();
        return PumpUntil([window] { return HasFocus(window); });
    }
    // The field in front with the focus and the pointer over it, as after a brewer's click, ready
    // for keys typed through the display.
    bool PointInto(wxWindow* field)
    {
        wxGetTopLevelParent(field)->Raise();
        if (!Focus(field))
            return false;
        PumpFor(100);
        wxUIActionSimulator pointer;
        const wxRect place = field->GetScreenRect();
        pointer.MouseMove(place.GetLeft() + place.GetWidth() / 2,
                          place.GetTop() + place.GetHeight() / 2);
        wxYield();
        return HasFocus(field);
    }
    static void ControlZ()
    {
        wxUIActionSimulator keys;
        keys.Char('z', wxMOD_CONTROL);
        wxYield();
    }
    // Types the text into the field through the display, then Control+Z; true when the field
    // reads again as it did before the typing.
    bool TypeThenControlZ(wxTextCtrl* field, const char* text)
    {
        const wxString before = field->GetValue();
        if (!PointInto(field))
            return false;
        wxUIActionSimulator keys;
        keys.Text(text);
        wxYield();
        if (!PumpUntil([&] { return field->GetValue() == before + text; }))
        {
            ADD_FAILURE() << "the typing did not reach the field";
            return false;
        }
        ControlZ();
        return PumpUntil([&] { return field->GetValue() == before; });
    }
    // The recipe scaled in the scaling dialog from the Tools menu, to `batchSize` gallons.
    void Scale(const wxString& batchSize)
    {
        QVMessageRecorder messages;
        messages.Script(wxYES);  // only the sizes changed: scale every ingredient
        EditorGuiWorld::AnswerScaleDialog(batchSize);
        QVAllowModal allow;
        Menu(M_SCALE_RECIPE);
    }
    // One ingredient taken out of the working copy by the editor's delete, which the editor's
    // undo can take back. The delete hands the focus to the ingredient list when next idle.
    void DeleteFirstIngredient()
    {
        list->UpdateList();
        list->SelectItem(0, /*exclusive=*/true);
        wxCommandEvent command(wxEVT_MENU, M_R_DELETE_INGREDIENT);
        ASSERT_TRUE(view->m_dialogCommandFunc(command, M_R_DELETE_INGREDIENT, view, 0));
        ASSERT_TRUE(PumpUntil([this] { return HasFocus(list); }));
    }

    EditorGuiWorld world;
    VView* view = nullptr;
    VPanel* design = nullptr;
    VListCtrl* list = nullptr;
    wxTextCtrl* name = nullptr;
    wxTextCtrl* brewer = nullptr;
};
}  // namespace

// Undo takes back the editor's change from the menu wherever the focus is; the editor keeps no
// redo, and the document's undo of stored changes is not reached from an editor.
TEST_F(QVRecipeEditorEditMenuTest, UndoTakesBackTheEditorsChangeFromTheMenu)
{
    ASSERT_TRUE(Focus(name));
    EXPECT_EQ(State(M_UNDO), 0);  // nothing changed yet
    EXPECT_EQ(State(M_REDO), 0);
    const size_t before = Ingredients();
    DeleteFirstIngredient();
    ASSERT_EQ(Ingredients(), before - 1);
    ASSERT_TRUE(Focus(name));
    EXPECT_EQ(State(M_UNDO), 1);
    EXPECT_EQ(State(M_REDO), 0);
    Menu(M_UNDO);
    EXPECT_EQ(Ingredients(), before);
    EXPECT_EQ(State(M_UNDO), 0);  // the one change is taken back
    // Shown on another tab, the editor's undo still works from the menu; a locked recipe takes
    // nothing back, as its undo button shows.
    DeleteFirstIngredient();
    ASSERT_TRUE(world.ShowTab(view, S_R_FORM_NOTES));
    EXPECT_EQ(State(M_UNDO), 1);
    Recipe().SetInt(F_R_LOCKED, 1);
    EXPECT_EQ(State(M_UNDO), 0);
    Menu(M_UNDO);
    EXPECT_EQ(Ingredients(), before - 1);
    Recipe().SetInt(F_R_LOCKED, 0);
    Menu(M_UNDO);
    EXPECT_EQ(Ingredients(), before);
}

// Cut, copy and paste follow the focus: the text field's text, the ingredient list's rows, and
// nothing on a button.
TEST_F(QVRecipeEditorEditMenuTest, CutCopyAndPasteGoWhereTheFocusIs)
{
    // The recipe's name: all of it selected, copied, and pasted at its end.
    ASSERT_TRUE(Focus(name));
    name->ChangeValue(wxT("Amber"));
    name->SelectNone();
    EXPECT_EQ(State(M_COPY), 0);  // nothing selected
    EXPECT_EQ(State(M_CUT), 0);
    name->SelectAll();
    EXPECT_EQ(State(M_COPY), 1);
    EXPECT_EQ(State(M_CUT), 1);
    Menu(M_COPY);
    name->SetInsertionPointEnd();
    EXPECT_TRUE(PumpUntil([this] { return State(M_PASTE) == 1; }));
    Menu(M_PASTE);
    EXPECT_EQ(name->GetValue(), wxT("AmberAmber"));
    name->SelectAll();
    Menu(M_CUT);
    EXPECT_EQ(name->GetValue(), wxT(""));
    Menu(M_PASTE);
    EXPECT_EQ(name->GetValue(), wxT("AmberAmber"));
    // The ingredient list: its selected row cut to the ingredient clipboard and pasted back.
    const size_t before = Ingredients();
    list->UpdateList();
    list->DeSelectAll();
    ASSERT_TRUE(Focus(list));
    EXPECT_EQ(State(M_CUT), 0);    // no row selected
    EXPECT_EQ(State(M_PASTE), 0);  // an empty ingredient clipboard
    list->SelectItem(0, /*exclusive=*/true);
    EXPECT_EQ(State(M_CUT), 1);
    EXPECT_EQ(State(M_COPY), 1);
    Menu(M_CUT);
    EXPECT_EQ(Ingredients(), before - 1);
    EXPECT_EQ(QVEditorList::IngredientClipboardCount(), 1);
    ASSERT_TRUE(Focus(list));
    EXPECT_EQ(State(M_PASTE), 1);
    Menu(M_PASTE);
    EXPECT_EQ(Ingredients(), before);
    // A button takes no text and no rows.
    wxWindow* addHops = design->FindWindow(M_RECIPE_ADD_HOPS);
    ASSERT_NE(addHops, nullptr);
    ASSERT_TRUE(Focus(addHops));
    for (int id : {M_CUT, M_COPY, M_PASTE})
        EXPECT_EQ(State(id), 0) << id;
}

// Control+Z typed into the recipe's name, away from the ingredient list, goes through the menu's
// key (or, in a window of the editor's own, that window's key) to the editor's undo.
TEST_F(QVRecipeEditorEditMenuTest, ControlZInATextFieldTakesBackTheEditorsChange)
{
    const int stored = world.EditPanel(view)->GetSourceData().GetId();
    for (bool alone : {false, true})
    {
        SCOPED_TRACE(alone ? "in a window of its own" : "in a tab");
        if (alone)
        {
            ASSERT_TRUE(world.Document().DoCloseCurTab(M_CLOSE_NO_SAVE, view, view->GetNotebook(),
                                                       /*force=*/true));
            OpenRecipe(stored, /*alone=*/true);
            ASSERT_TRUE(view->IsSingleView());
        }
        const size_t before = Ingredients();
        DeleteFirstIngredient();
        ASSERT_EQ(Ingredients(), before - 1);
        ASSERT_TRUE(PointInto(name));  // away from the list, whose own keys take Control+Z
        ControlZ();
        EXPECT_TRUE(PumpUntil([&] { return Ingredients() == before; }));
    }
}

// Typing in a field is the brewer's newest change. After a scale to 10 gal, Control+Z in the
// Brewer field takes back the typing only: the recipe stays scaled, the undo of the scale stays
// on offer and the focus in the field. The next Control+Z takes the scale back.
TEST_F(QVRecipeEditorEditMenuTest, ControlZAfterAScaleTakesBackTheTypingFirst)
{
    const double batch = Recipe().GetDouble(F_R_BATCH_SIZE_SHOWN);
    Scale(wxT("10"));
    ASSERT_NEAR(Recipe().GetDouble(F_R_BATCH_SIZE_SHOWN), 1280, 1e-6);  // fl oz
    const wxString stored = brewer->GetValue();
    EXPECT_TRUE(TypeThenControlZ(brewer, " and Ann"));
    PumpFor(100);  // the focus an undo hands on is taken when idle
    EXPECT_TRUE(HasFocus(brewer));
    EXPECT_NEAR(Recipe().GetDouble(F_R_BATCH_SIZE_SHOWN), 1280, 1e-6);
    EXPECT_EQ(State(M_UNDO), 1);
    ControlZ();
    EXPECT_TRUE(PumpUntil([&] { return Recipe().GetDouble(F_R_BATCH_SIZE_SHOWN) == batch; }));
    EXPECT_EQ(brewer->GetValue(), stored);
}

// After an ingredient pasted in an editor in a window of its own, Control+Z in the Brewer field
// takes back the typing only: the pasted ingredient stays, and so does the focus.
TEST_F(QVRecipeEditorEditMenuTest, ControlZAfterAPasteTakesBackTheTypingFirst)
{
    const int stored = world.EditPanel(view)->GetSourceData().GetId();
    ASSERT_TRUE(world.Document().DoCloseCurTab(M_CLOSE_NO_SAVE, view, view->GetNotebook(),
                                               /*force=*/true));
    OpenRecipe(stored, /*alone=*/true);
    ASSERT_TRUE(view->IsSingleView());
    list->UpdateList();
    list->SelectItem(0, /*exclusive=*/true);
    ASSERT_TRUE(Focus(list));
    const size_t before = Ingredients();
    Menu(M_COPY);
    Menu(M_PASTE);
    ASSERT_EQ(Ingredients(), before + 1);
    PumpFor(100);  // the paste hands the focus to the list when idle
    EXPECT_TRUE(TypeThenControlZ(brewer, " X"));
    PumpFor(100);
    EXPECT_TRUE(HasFocus(brewer));
    EXPECT_EQ(Ingredients(), before + 1);
}

// Edit > Undo takes back typing the working copy has not taken yet, on any tab, even with no
// change of the editor's to undo. Numbers and the recipe's name go into the working copy at each
// key, as an ingredient command would find them: for them undo stays with the editor's changes.
TEST_F(QVRecipeEditorEditMenuTest, UndoFromTheMenuTakesBackTypingNotYetInTheRecipe)
{
    ASSERT_TRUE(world.ShowTab(view, S_R_FORM_NOTES));
    VPanel* notes = world.Page(view, S_R_FORM_NOTES);
    ASSERT_NE(notes, nullptr);
    const struct Case
    {
        VPanel* page;
        int field;
        bool typingUndone;
    } cases[] = {{notes, F_R_BREWER, true},
                 {notes, F_R_NOTES, true},
                 {notes, F_R_TASTE_RATING, false},
                 {design, F_RECIPE_NAME, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        ASSERT_TRUE(world.ShowTab(view, c.page == notes ? S_R_FORM_NOTES : S_R_FORM_DESIGN));
        auto* field = dynamic_cast<wxTextCtrl*>(c.page->FindWindow(c.field));
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(Focus(field));
        const wxString stored = field->GetValue();
        EXPECT_EQ(State(M_UNDO), 0);
        field->AppendText(wxT("7"));  // as a key typed at the end does
        EXPECT_EQ(State(M_UNDO), int(c.typingUndone));
        Menu(M_UNDO);
        EXPECT_EQ(field->GetValue(), c.typingUndone ? stored : stored + wxT("7"));
        EXPECT_TRUE(HasFocus(field));
    }
}
