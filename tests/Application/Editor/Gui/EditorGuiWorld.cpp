// The editor's window tests' world: modules, frame, recipes and their editors.
#include "EditorGuiWorld.h"

#include "ControlTestSupport.h"
#include "ProgramModules.h"
#include "QData.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "VGlobals.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VScreen.h"
#include "VView.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

// Builds the world the editor's window tests run in and puts back the global state it changes.
// ScreenOfTheTest swaps the screen area and character cell, while EditorGuiWorld saves the hooks,
// functions and links before registering the program's modules. Recipes are then stored by
// AddRecipe and opened by Open. The static helpers walk from the view to its edit panel, its
// notebook and a page, passing null along when a step finds nothing.
ScreenOfTheTest::ScreenOfTheTest(const wxRect& area)
    : m_previous(VSetScreenArea(area)), m_cell(G_CharSize), m_scale(G_Scale)
{
    wxFrame measure(nullptr, wxID_ANY, wxT("measure"));
    QInitGraphics(&measure);
}

ScreenOfTheTest::~ScreenOfTheTest()
{
    VSetScreenArea(m_previous);
    G_CharSize = m_cell;
    G_Scale = m_scale;
}

EditorGuiWorld::EditorGuiWorld()
    : m_savedHooks(QVRecipeTemplates::Hooks()), m_savedFunctions(QVRecipeBindings::Functions()),
      m_savedLinks(QVRecipeEditor::GetLinks())
{
    RegisterProgramModules();
}

EditorGuiWorld::~EditorGuiWorld()
{
    // Ended here by hand, so the document goes while the registered hooks and links are still in
    // place; m_shell itself is destroyed only after this body.
    m_shell.EndDocument();
    QVRecipeTemplates::Hooks() = m_savedHooks;
    QVRecipeBindings::Functions() = m_savedFunctions;
    QVRecipeEditor::GetLinks() = m_savedLinks;
}

int EditorGuiWorld::AddRecipe(const wxString& name, int type)
{
    const int id = m_shell.AddRecord(RT_RECIPE, F_RECIPE_NAME, name);
    QData(Document().GetDb(), id).SetInt(F_R_TYPE, type);
    return id;
}

VView* EditorGuiWorld::Open(int recipeId)
{
    m_shell.Frame();
    VView* view = Document().LaunchRecipe(M_RECIPE_EDITOR, recipeId, false, 0);
    PumpFor(50);
    return view;
}

void EditorGuiWorld::AnswerScaleDialog(const wxString& batchSize)
{
    // Queued before the dialog exists, so it runs in the modal dialog's own event loop; the text
    // is captured by value because this function has returned by then.
    wxTheApp->CallAfter(
        [batchSize]
        {
            wxDialog* dialog = TopDialog();
            ASSERT_NE(dialog, nullptr);
            auto* batch = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(F_R_BATCH_SIZE));
            ASSERT_NE(batch, nullptr);
            batch->ChangeValue(batchSize);
            // ChangeValue sends no wxEVT_TEXT, so the event that typing would cause is sent by
            // hand before OK.
            wxCommandEvent typed(wxEVT_TEXT, F_R_BATCH_SIZE);
            typed.SetEventObject(batch);
            batch->GetEventHandler()->ProcessEvent(typed);
            ClickButton(dialog, VID_OK);
        });
}

VPanel* EditorGuiWorld::EditPanel(VView* view)
{
    return view ? view->GetDialog() : nullptr;
}

VNotebook* EditorGuiWorld::Notebook(VView* view)
{
    VPanel* edit = EditPanel(view);
    return edit ? dynamic_cast<VNotebook*>(edit->FindWindow(QVRecipeEditor::NOTEBOOK_ID)) : nullptr;
}

VPanel* EditorGuiWorld::Page(VView* view, int templateId)
{
    VNotebook* notebook = Notebook(view);
    return notebook ? notebook->FindTab(templateId) : nullptr;
}

int EditorGuiWorld::TabIndex(VView* view, int templateId)
{
    VPanel* page = Page(view, templateId);
    // A page that was found implies a notebook, so it needs no second null check.
    return page ? Notebook(view)->GetPageIndex(page) : -1;
}

bool EditorGuiWorld::ShowTab(VView* view, int templateId)
{
    const int index = TabIndex(view, templateId);
    // Must come before the cast below, which would turn -1 into a huge index.
    if (index < 0)
        return false;
    Notebook(view)->SetSelection(size_t(index));
    PumpFor(20);
    return true;
}

void EditorGuiWorld::MakeFirstYeastDry(QData& recipe)
{
    QDb* db = recipe.GetDb();
    QData yeast(db, QVRecipe::GetFirstYeast(recipe));
    if (!yeast.IsValid())
    {
        // Points the same handle at the new record, so the settings below reach whichever yeast is
        // used.
        yeast.Attach(db, db->New(RT_YEAST));
        QData(db, recipe.GetObject(F_R_INGREDIENTS)).TAdd(yeast.GetId());
    }
    yeast.SetInt(F_Y_FORM, 1);
    yeast.SetInt(F_Y_PACKAGES, 0);  // pitched by weight
}
