// The world of the recipe editor's window tests: the shell's world with the program's own
// modules and its main frame; recipes made from the installation's default recipe and opened in
// the editor as the shell opens them. What the tests change in the recipe's hooks and the
// editor's links is put back when the world goes.
#pragma once

#include "Editor/QVRecipeEditor.h"
#include "Editor/QVRecipeBindings.h"
#include "Recipe/QVRecipeTemplates.h"
#include "ShellTestWorld.h"

#include <wx/gdicmn.h>

class QData;
class VNotebook;
class VPanel;
class VView;

// While it lives, the screen of the test is `area` (a main window made meanwhile takes its size
// from it), and the character cell is the one the program measures at its start, in the font of
// its windows, instead of the test programs' fixed one.
class ScreenOfTheTest
{
public:
    explicit ScreenOfTheTest(const wxRect& area);
    ~ScreenOfTheTest();
    ScreenOfTheTest(const ScreenOfTheTest&) = delete;
    ScreenOfTheTest& operator=(const ScreenOfTheTest&) = delete;

private:
    wxRect m_previous;
    wxSize m_cell;
    double m_scale;
};

class EditorGuiWorld
{
public:
    // Registers the modules; the document is made on first use, so a test may hand the recipe
    // hooks stand-ins before that.
    EditorGuiWorld();
    ~EditorGuiWorld();
    EditorGuiWorld(const EditorGuiWorld&) = delete;
    EditorGuiWorld& operator=(const EditorGuiWorld&) = delete;

    ShellWorld& Shell() { return m_shell; }
    QVDocument& Document() { return m_shell.Document(); }
    // A stored recipe of the main database, a copy of the default recipe, of type `type`.
    int AddRecipe(const wxString& name, int type);
    // Opens the recipe in the editor as a tab of the main frame, as the recipe list does.
    VView* Open(int recipeId);

    // Answers the scaling dialog that is about to open as a brewer does: types the new batch size
    // (in its display unit) and presses OK. The caller lets the modal dialog show.
    static void AnswerScaleDialog(const wxString& batchSize);

    static VPanel* EditPanel(VView* view);  // the panel that holds the working copy
    static VNotebook* Notebook(VView* view);
    static VPanel* Page(VView* view, int templateId);  // shown or hidden
    // Shows the tab as a click on it does (the page-changed callbacks run); false when hidden.
    static bool ShowTab(VView* view, int templateId);
    // The tab's 0-based place in the notebook; -1 while it is hidden.
    static int TabIndex(VView* view, int templateId);
    // Makes the recipe's first yeast (a new one when it has none) a dry yeast, as choosing one on
    // the Design tab does.
    static void MakeFirstYeastDry(QData& recipe);

private:
    ShellWorld m_shell{false};
    QVRecipeHooks m_savedHooks;
    QVRecipeFunctions m_savedFunctions;
    QVRecipeEditor::Links m_savedLinks;
};
