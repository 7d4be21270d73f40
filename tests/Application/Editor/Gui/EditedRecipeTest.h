// A recipe open in the editor of the program's main window with a change of its Brewer field not
// yet stored: the editor's commands as its menu sends them, the Recipes list, and what the next
// start reads back from the data folder. For the tests of where such a change goes when the
// recipe leaves its list or its data file refuses it.
#pragma once

#include "ControlTestSupport.h"
#include "EditorGuiWorld.h"
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "ShellTestWorld.h"
#include "VListCtrl.h"
#include "VPanel.h"
#include "VView.h"

#include <wx/app.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <vector>

// The answers of a box of buttons in the program's own words: its first, and Cancel (as Escape).
constexpr int FIRST_BUTTON = 4;
constexpr int CANCEL = 16;

// How a test ends the editor's work.
enum class Ending
{
    SAVE,   // the editor's Save
    CLOSE,  // the close button of its tab
    EXIT    // the program's Exit
};

class EditedRecipeTest
{
public:
    static constexpr const wchar_t* RECIPE = L"Amarillo Pale Ale";  // no sample recipe of the seed
    static constexpr const wchar_t* STORED_BREWER = L"Quill";
    static constexpr const wchar_t* TYPED_BREWER = L"Quilly";  // a letter typed after Brewer

protected:
    QVDocument& Doc() { return world.Document(); }
    QDb* Db() { return Doc().GetDb(); }
    QData Recipes() { return QData(Db(), Db()->GetTopTable(RT_RECIPE)); }

    // The Brewer field of the editor's Design tab; null when it has none.
    wxTextCtrl* BrewerField(VView* editor)
    {
        VPanel* design = world.Page(editor, S_R_FORM_DESIGN);
        return design ? dynamic_cast<wxTextCtrl*>(design->FindWindow(F_R_BREWER)) : nullptr;
    }

    // The Brewer field of the editor's Design tab reads `brewer`, as once the brewer has typed
    // it: the working copy reads the field when the editor saves or asks whether it changed.
    void TypeBrewer(VView* editor, const wchar_t* brewer)
    {
        wxTextCtrl* field = BrewerField(editor);
        ASSERT_NE(field, nullptr);
        field->ChangeValue(brewer);
    }

    // Lets what the last step queued run, as the event loop runs it before the brewer's next
    // step; returns once nothing is left in the queue.
    static void RunQueued()
    {
        EXPECT_TRUE(PumpUntil([] { return !wxTheApp->HasPendingEvents(); }));
    }

    // The command as the list's or the editor's menu and keys send it to the view.
    void Command(int id, int viewKey)
    {
        VView* view = Doc().FindViewByKey(viewKey);
        ASSERT_NE(view, nullptr) << id;
        wxCommandEvent event(wxEVT_MENU, id);
        Doc().OnEditCommand(event, id, view, 0);
        RunQueued();
    }

    // The recipe open in the editor, as the recipe list opens it, once its Design tab is there;
    // the editor's view key.
    int OpenEditor(int recipeId)
    {
        world.Shell().Frame();
        VView* editor = Doc().LaunchRecipe(M_RECIPE_EDITOR, recipeId, false, 0);
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return 0;
        EXPECT_TRUE(PumpUntil([&] { return BrewerField(editor) != nullptr; }));
        return Doc().GetViewKey(editor);
    }

    // The Recipes list, in front, at its top level; its view key.
    int OpenRecipeList()
    {
        world.Shell().Frame();
        VView* list = Doc().LaunchList(Db(), RT_RECIPE, /*singleView=*/false);
        EXPECT_NE(list, nullptr);
        if (!list)
            return 0;
        Doc().NavFolder(list, 0, -1);
        RunQueued();
        return Doc().GetViewKey(list);
    }

    // A new recipe named RECIPE in the editor, from the New command of the list of `listKey`,
    // once its Design tab is there; the editor's view key, 0 when none opened.
    int OpenNewRecipe(int listKey)
    {
        Command(M_NEW_RECIPE, listKey);
        VView* editor = Doc().FindView(M_NEW_RECIPE, 0);
        EXPECT_NE(editor, nullptr);
        if (!editor || !PumpUntil([&] { return BrewerField(editor) != nullptr; }))
            return 0;
        editor->GetDialog()->GetEditData().SetString(F_RECIPE_NAME, RECIPE);
        editor->GetDialog()->UpdateData(/*save=*/false);
        return Doc().GetViewKey(editor);
    }

    // A new recipe named RECIPE saved from its editor with STORED_BREWER, its adding then undone
    // from the list (Ctrl+Z) while the editor stays open with TYPED_BREWER typed; the editor's
    // view key, 0 when it could not be made so.
    int EditorOfAGoneRecipe()
    {
        const int listKey = OpenRecipeList();
        const int editorKey = listKey ? OpenNewRecipe(listKey) : 0;
        if (!editorKey)
            return 0;
        TypeBrewer(Doc().FindViewByKey(editorKey), STORED_BREWER);
        {
            QVMessageRecorder quiet(/*fallback=*/CANCEL);
            Command(M_SAVE, editorKey);
            Command(M_UNDO, listKey);
            EXPECT_TRUE(quiet.Messages().empty());
        }
        EXPECT_TRUE(Recipes().IsTable());
        EXPECT_EQ(Recipes().TFindFirstItemNamed(RECIPE), 0);  // the adding was undone
        VView* editor = Doc().FindViewByKey(editorKey);
        if (!editor)
            return 0;
        TypeBrewer(editor, TYPED_BREWER);
        return editorKey;
    }

    void SelectOnly(int listKey, int recipeId)
    {
        VListCtrl* list = Doc().FindViewByKey(listKey)->GetList();
        list->UpdateList();
        list->DeSelectAll();
        list->SelectKey(recipeId, /*exclusive=*/true);
        EXPECT_EQ(list->GetNSelected(), 1);
    }

    // The brewers of the recipes named `name` among the recipes.
    std::vector<wxString> RecipeBrewers(const wxString& name = RECIPE)
    {
        QData recipes = Recipes();
        std::vector<wxString> brewers;
        for (int i = 0; i < recipes.TGetSize(); ++i)
        {
            QData recipe(Db(), recipes.TGetItem(i));
            if (recipe.GetString(F_RECIPE_NAME) == name)
                brewers.push_back(recipe.GetString(F_R_BREWER));
        }
        return brewers;
    }

    // The same as the next start reads them from the data folder.
    std::vector<wxString> StoredBrewers(const wxString& name = RECIPE)
    {
        world.Shell().EndDocument();
        return RecipeBrewers(name);
    }

    // Ends the work of the editor of `editorKey` as `ending` says, then checks that the program
    // ended (`programEnds`) or that it takes input with the editor closed or not (`editorCloses`).
    void EndEditor(Ending ending, int editorKey, bool editorCloses, bool programEnds)
    {
        if (ending == Ending::SAVE)
            Command(M_SAVE, editorKey);
        else if (ending == Ending::CLOSE)
            Doc().DoCloseCurTab(0, Doc().FindViewByKey(editorKey), Doc().GetNotebook(),
                                /*force=*/false);
        else
            ShellSendCommand(world.Shell().FrameWindow(), M_EXIT);
        if (programEnds)
        {
            EXPECT_TRUE(PumpUntil([] { return ShellMainWindow() == nullptr; }));
            return;
        }
        EXPECT_TRUE(ShellTakesInput());
        EXPECT_EQ(Doc().FindViewByKey(editorKey) == nullptr, editorCloses);
    }

    static bool IsSaveQuestion(const QVMessageRecorder::Message& m)
    {
        return m.text.StartsWith(QGetRes()->GetString(S_SAVE_RECIPE_QUESTION)) &&
               m.text.Find(RECIPE) != wxNOT_FOUND;
    }

    static void ExpectNoDatabaseError(const QVMessageRecorder& messages)
    {
        for (const QVMessageRecorder::Message& m : messages.Messages())
        {
            EXPECT_EQ(m.text.Find(wxT("Database")), wxNOT_FOUND) << m.text.Left(120);
            EXPECT_EQ(m.text.Find(wxT("Sql=")), wxNOT_FOUND) << m.text.Left(120);
        }
    }

    EditorGuiWorld world;
};
