// The recipe editor's view: the notebook of its eight tabs on one working copy, when each tab's
// layout is built, what showing and leaving a tab does, pushing a change to every tab, the
// rebuild after a type change, the Mash tab and the lock.
#include "Editor/QVRecipeEditor.h"

#include "Editor/QVEditorRules.h"

#include "QData.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VSizer.h"

#include <wx/menu.h>
#include <wx/sizer.h>

namespace
{
// The tabs in their order: the Design tab takes the first focus; the layouts of the tabs shown
// less often wait until they are first shown.
struct EditorTab
{
    int templateId;
    bool firstFocus;
    bool deferLayout;
};
const EditorTab Tabs[] = {{S_R_FORM_DESIGN, true, false},  {S_R_FORM_YEAST, false, true},
                          {S_R_FORM_WATER, false, true},   {S_R_FORM_MASH, false, true},
                          {S_R_FORM_TIMERS, false, false}, {S_R_FORM_SESSION, false, true},
                          {S_R_FORM_NOTES, false, false},  {S_R_FORM_WATER_DETAILS, false, true}};

constexpr int MASH_TAB_POSITION = 3;  // the fourth tab when shown again

// The lists a page may hold, redisplayed with their selections when the page is shown.
const int PageLists[] = {F_R_INGREDIENTS, F_R_MISCING, F_R_AGE_DATA, F_R_MASH_STEPS};

// The ingredient list's pop-up menu: cut, copy, paste, a separator and delete.
const int IngredientMenu[] = {
    M_R_CUT_INGREDIENTS, M_R_COPY_INGREDIENTS, M_R_PASTE_INGREDIENTS, 0, M_R_DELETE_INGREDIENT, -1};

VNotebook* EditorNotebookAbove(wxWindow* window)
{
    for (wxWindow* w = window; w; w = w->GetParent())
        if (w->GetId() == QVRecipeEditor::NOTEBOOK_ID)
            return dynamic_cast<VNotebook*>(w);
    return nullptr;
}

VNotebook* EditorNotebookIn(wxWindow& window)
{
    if (window.GetId() == QVRecipeEditor::NOTEBOOK_ID)
        return dynamic_cast<VNotebook*>(&window);
    return dynamic_cast<VNotebook*>(window.FindWindow(QVRecipeEditor::NOTEBOOK_ID));
}

void Repaint(wxWindow& window)
{
    window.Refresh();
    window.Update();
}

void GiveIngredientMenu(VPanel& design)
{
    VListCtrl* list = dynamic_cast<VListCtrl*>(design.FindWindow(F_R_INGREDIENTS));
    const auto& build = QVRecipeEditor::GetLinks().buildPopupMenu;
    if (!list || !build.IsSet())
        return;
    list->SetPopupMenu(build(IngredientMenu));
    list->EnableRightMenu(true);
}

VPanel* NewPage(VNotebook& notebook, QData& recipe, int sourceId, const EditorTab& tab)
{
    const int windowId = tab.templateId == S_R_FORM_DESIGN ? S_R_FORM_DESIGN : wxID_ANY;
    VPanel* page = new VPanel(&notebook, windowId, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL, wxT("panel"));
    page->InitDialogMode(recipe.GetDb(), sourceId, tab.templateId, /*inDialog=*/false,
                         recipe.GetId(), tab.firstFocus, tab.deferLayout);
    notebook.AddPanel(page, tab.templateId);
    // The tab ids are texts of the resources rather than menu commands: their text is the caption.
    const int index = notebook.GetPageIndex(page);
    wxString caption;
    if (index != wxNOT_FOUND && notebook.GetPageText(size_t(index)).empty() &&
        QGetResString(tab.templateId, caption))
        notebook.SetPageText(size_t(index), caption);
    return page;
}

void RedisplayLists(wxWindow& page)
{
    for (int id : PageLists)
        if (VListCtrl* list = dynamic_cast<VListCtrl*>(page.FindWindow(id)))
            list->UpdateListWithSelections();
}
}  // namespace

VSizer* QVRecipeEditor::RecipeMainSizerFunc(wxWindow* parent, QData* recipe, int)
{
    VSizer* box = VSizer::NewBoxSizer(0);
    if (!parent || !recipe || !recipe->IsValid())
        return box;
    parent->Freeze();
    parent->Hide();
    VNotebook* notebook = new VNotebook(parent, NOTEBOOK_ID, wxDefaultPosition, wxDefaultSize, 1);
    notebook->SetTabChangedFunc(&OnActivateTab);
    notebook->Freeze();
    VPanel* outer = dynamic_cast<VPanel*>(parent);
    if (outer)
        outer->SetNotebook(notebook);
    box->AsSizer()->Add(notebook, 1, wxEXPAND);
    // The pages show the working copy; the stored recipe stays their source.
    const int sourceId = outer && outer->GetSourceData().IsValid() ? outer->GetSourceData().GetId()
                                                                   : recipe->GetId();
    for (const EditorTab& tab : Tabs)
    {
        VPanel* page = NewPage(*notebook, *recipe, sourceId, tab);
        if (tab.templateId == S_R_FORM_DESIGN)
            GiveIngredientMenu(*page);
    }
    // The Design tab's first refresh ran before the Mash tab existed.
    notebook->HideTab(S_R_FORM_MASH, !QVEditorRules::IsMashed(recipe->GetInt(F_R_TYPE)),
                      MASH_TAB_POSITION);
    notebook->Thaw();
    parent->Thaw();
    parent->Show();
    return box;
}

void QVRecipeEditor::OnActivateTab(VNotebook*, wxWindow* window, int, bool activated)
{
    VPanel* page = dynamic_cast<VPanel*>(window);
    if (!page || !page->IsDialog())
        return;
    if (activated && page->IsLayoutDeferred())
        page->UpdateSizerOnDemand(false);
    else if (activated && page->FindWindow(F_R_COUNT_VIABLE_CELLS) &&
             !IsYeastLayoutCurrent(*page, page->GetEditData()))
        page->UpdatePanelSizer(false);  // the Yeast tab, whose yeast changed on another tab
    else
    {
        page->RefreshCalc(0);
        page->UpdateData(/*save=*/!activated);
    }
    if (!activated)
        return;
    RedisplayLists(*page);
    Repaint(*page);
}

void QVRecipeEditor::PushDataAllTabs(wxWindow& window, QData& recipe)
{
    QVRecipe::Recalculate(recipe);
    // The view's edit panel holds the notebook; a handler of a tab passes the tab, which it holds.
    VNotebook* notebook = EditorNotebookIn(window);
    if (!notebook)
        notebook = EditorNotebookAbove(&window);
    if (!notebook)
        return;
    for (size_t i = 0; i < notebook->GetPageCount(); ++i)
    {
        VPanel* page = dynamic_cast<VPanel*>(notebook->GetPage(i));
        if (!page)
            continue;
        page->UpdateData(false);
        Repaint(*page);
    }
}

void QVRecipeEditor::UpdateTabSizers(wxWindow* window)
{
    VNotebook* notebook = EditorNotebookAbove(window);
    if (!notebook)
        return;
    wxWindow* selected = notebook->GetCurrentPage();
    for (const EditorTab& tab : Tabs)
    {
        VPanel* page = notebook->FindTab(tab.templateId);
        if (!page || tab.templateId == S_R_FORM_TIMERS)
            continue;
        // The selected page holds the control whose change event is running: rebuilding now
        // would destroy that control under its own event, so the page is rebuilt when idle.
        if (page == selected)
            page->UpdatePanelSizerDeferred();
        else
            page->DeferLayout();
    }
}

bool QVRecipeEditor::EnableMashTab(wxWindow* window, bool show)
{
    for (wxWindow* w = window; w; w = w->GetParent())
        if (VNotebook* notebook = dynamic_cast<VNotebook*>(w))
            return notebook->HideTab(S_R_FORM_MASH, !show, MASH_TAB_POSITION);
    return false;
}

void QVRecipeEditor::LockAllFields(wxWindow* window, bool enable)
{
    VPanel* page = dynamic_cast<VPanel*>(window);
    if (!page || page->IsLocked() != enable)
        return;  // already unlocked, or already locked
    for (wxWindow* child : page->GetChildren())
        if (child->GetId() != F_R_LOCKED && child->GetId() != F_R_INGREDIENTS)
            child->Enable(enable);
    page->SetLocked(!enable);
}

void QVRecipeEditor::UpdateSlider(wxWindow* page, int fieldId)
{
    VPanel::UpdateSlider(page, fieldId);
}
