// The world of the ingredient-command tests: a document whose database declares the recipe and
// its types, one recipe, and an editor page (a panel holding the ingredient list 7182) shown by a
// recipe-editor view of the document, so that undo records reach the view's list as in the
// program. The view's list is freed at the end as the shell frees it when an editor closes.
#pragma once

#include "ControlTestSupport.h"
#include "Editor/QVEditorList.h"
#include "Editor/QVRecipeBindings.h"
#include "Editor/QVRecipeEditor.h"
#include "Editor/QVRecipeUndoList.h"
#include "PanelTestWorld.h"
#include "QData.h"
#include "QDocument.h"
#include "QVResIds.h"
#include "Recipe/QVRecipeTemplates.h"
#include "RecipeTestWorld.h"
#include "VListColumns.h"
#include "VListCtrl.h"
#include "VPanel.h"
#include "VView.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <vector>

// Answers the form a command opens: types `text` into field `field`, then closes with `button`.
inline void TypeAndClose(int field, const wxString& text, int button)
{
    wxTheApp->CallAfter(
        [field, text, button]
        {
            wxDialog* dialog = TopDialog();
            ASSERT_NE(dialog, nullptr);
            auto* box = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(field));
            ASSERT_NE(box, nullptr);
            box->ChangeValue(text);
            ClickButton(dialog, button);
        });
}

// Row names of a list in order, as the tests compare them.
using Names = std::vector<wxString>;

class EditorListTest : public testing::Test
{
protected:
    EditorListTest()
    {
        m_hooks = QVRecipeTemplates::Hooks();
        m_functions = QVRecipeBindings::Functions();
        QVRecipeEditor::Register();
        VView::InstallDocumentFuncs();
        db = document.GetDb();
        DeclareAllRecipeTypes(*db);
        recipe.Attach(db, db->New(RT_RECIPE));
        columns.Add(F_ING_NAME, 25, 0, nullptr);
        columns.Add(F_ING_AMOUNT, 10, 0, nullptr);
        page = OpenPage(recipe);
        view = AddView(page, M_RECIPE_EDITOR);
    }
    ~EditorListTest() override
    {
        CloseView(view);
        QVEditorList::FreeIngredientClipboard();
        world.CloseFrame();
        recipe.Free();
        QVRecipeTemplates::Hooks() = m_hooks;
        QVRecipeBindings::Functions() = m_functions;
    }

    // A page over the recipe's ingredients in list order (unsorted), in the frame.
    VPanel* OpenPage(QData& shown)
    {
        auto* panel = new VPanel(world.frame, wxID_ANY);
        QData ingredients(db, shown.GetObject(F_R_INGREDIENTS));
        auto* rows = new VListCtrl(ingredients, columns, panel, F_R_INGREDIENTS, wxDefaultPosition,
                                   wxSize(400, 300));
        rows->EnableSort(false);
        world.frame->Show();
        return panel;
    }
    VView* AddView(wxWindow* shown, int viewId)
    {
        auto* added = new VView(&document, db, viewId, VView::TYPE_DIALOG, 0);
        added->SetMainWindow(shown);
        document.AddView(added);
        return added;
    }
    // What the shell does when an editor view closes: the list goes with its records.
    void CloseView(VView* closing)
    {
        QVRecipeUndoList::FreeUndoList(closing->GetCustomData());
        closing->SetCustomData(nullptr);
        document.DeleteView(closing);
    }

    VListCtrl& List() { return *QVEditorList::FindList(*page, F_R_INGREDIENTS); }
    QVRecipeUndoArray* Undos() { return QVRecipeUndoList::ListOf(*page, recipe); }
    size_t UndoCount()
    {
        QVRecipeUndoArray* list = Undos();
        return list ? list->size() : 0;
    }
    int NewestOperation() { return Undos()->back()->m_operation; }
    bool Undo() { return QVRecipeUndoList::UndoIng(M_R_UNDO_INGREDIENT, *page, recipe); }

    // A new ingredient of `type` named `name` at the end of the recipe's list.
    QData Add(int type, const wxString& name, double amount)
    {
        QData item = AddIngredient(recipe, type, F_ING_NAME, name);
        item.SetDouble(F_ING_AMOUNT, amount);
        return item;
    }
    // The ingredient names in list order, and the names of the selected rows.
    std::vector<wxString> ListedNames()
    {
        std::vector<wxString> names;
        for (int id : QVRecipe::IngredientIds(recipe))
            names.push_back(QData(db, id).GetString(F_ING_NAME));
        return names;
    }
    std::vector<wxString> SelectedNames()
    {
        wxArrayInt keys;
        List().GetSelectedItems(keys);
        std::vector<wxString> names;
        for (int key : keys)
            names.push_back(QData(db, key).GetString(F_ING_NAME));
        return names;
    }
    void Select(std::initializer_list<int> rows)
    {
        List().UpdateList();
        List().DeSelectAll();
        for (int row : rows)
            List().SelectItem(row, /*exclusive=*/false);
    }

    QVPanelWorld world{wxT("Recipe editor"), wxSize(500, 400)};
    QDocument document;
    QDb* db = nullptr;
    QData recipe;
    VListColumns columns;
    VPanel* page = nullptr;
    VView* view = nullptr;

private:
    QVRecipeHooks m_hooks;
    QVRecipeFunctions m_functions;
};
