// The program's wiring once its module list has run: every hook of every floor is set, every
// command that a menu, a tool bar, a pop-up menu, the shortcut tree or a key table names reaches
// a handler (the document's edit or navigation table, or the recipe editor's command table), and
// every function a recipe template or the Design tab's keys name is bound.
#include "ReportsWorld.h"

#include "Editor/QVEditorKeys.h"
#include "Editor/QVRecipeBindings.h"
#include "QResource.h"
#include "QVHook.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "Tables/QVTableFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace
{
// Ids shown that need no table's handler: the frame ends the program itself, and the root and
// group headings of the shortcut tree only open and close.
const std::set<int> NotTableCommands = {M_EXIT,
                                        M_APP,
                                        M_GROUP_LOCAL,
                                        M_GROUP_CLOUD,
                                        M_GROUP_TOOLS,
                                        M_GROUP_PROFILES,
                                        M_GROUP_INGREDIENTS,
                                        M_GROUP_UNITS,
                                        M_GROUP_HELP};

bool Handled(int id)
{
    return QVDocument::EditCommands().IsHandled(id) || QVDocument::NavCommands().IsHandled(id) ||
           QVRecipeEditor::HandlesCommand(id) || NotTableCommands.count(id) != 0;
}

// The boil's own timer buttons are never laid out: one stopwatch serves every step.
const std::set<QVRecipeFn> NeverLaidOut = {QVRecipeFn::StartBoilTimer, QVRecipeFn::PauseBoilTimer,
                                           QVRecipeFn::ResetBoilTimer, QVRecipeFn::SetBoilTimer};

bool Listed(const QVHookBase& hook)
{
    const std::vector<const QVHookBase*>& all = QVHookBase::All();
    return std::find(all.begin(), all.end(), &hook) != all.end();
}
}  // namespace

TEST(QVWiringTest, EveryHookIsSetOnceTheModulesAreRegistered)
{
    // Every hook empty first, whatever earlier tests or the test main set: what is set below is
    // what the module list sets by itself.
    QVHookBase::Emptied emptied;
    ASSERT_EQ(QVHookBase::UnsetNames().size(), QVHookBase::All().size());
    ReportsWorld world;
    // A hook of each floor and kind is in the list the check reads.
    EXPECT_TRUE(Listed(QVDocument::Hooks().openFileInTab));
    EXPECT_TRUE(Listed(QVTableFrame::GetLinks().getCurRecipe));
    EXPECT_TRUE(Listed(QVRecipeEditor::GetLinks().genToolbar));
    EXPECT_TRUE(Listed(QVRecipeTemplates::Hooks().findToolData));
    wxString unset;
    for (const wchar_t* name : QVHookBase::UnsetNames())
        unset << name << wxT("\n");
    EXPECT_TRUE(unset.empty()) << "hooks no module sets:\n" << unset;
}

TEST(QVWiringTest, EveryCommandShownOrKeyedHasAHandler)
{
    ReportsWorld world;
    std::vector<int> ids = QVFrame::GetShownCommandIds();
    for (const QVDocument::CommandKey& key : QVDocument::CommandKeys())
        ids.push_back(key.commandId);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    wxString unhandled;
    for (int id : ids)
        if (!Handled(id))
        {
            wxString name;
            QGetRes()->GetShortMenuName(id, name);
            unhandled << id << wxT(" ") << name << wxT("\n");
        }
    EXPECT_TRUE(unhandled.empty()) << "commands without a handler:\n" << unhandled;
}

TEST(QVWiringTest, EveryFunctionATemplateOrTheDesignKeysNameIsBound)
{
    ReportsWorld world;
    world.Db();  // the document's database has declared the recipe: its templates are bound
    size_t count = 0;
    const QVRecipeBinding* bindings = QVRecipeBindings::Table(count);
    ASSERT_GT(count, 0u);
    wxString unbound;
    for (size_t i = 0; i < count; ++i)
    {
        const QVRecipeBinding& b = bindings[i];
        if (NeverLaidOut.count(b.fn))
            continue;
        const VDialogTemplate* form = QVRecipeTemplates::Find(b.templateId);
        const bool bound = QVRecipeBindings::IsFilled(b) && form &&
                           (b.role != QVRecipeRole::COMMAND || form->HasHandler(b.controlId));
        if (!bound)
            unbound << wxT("template ") << b.templateId << wxT(", control ") << b.controlId
                    << wxT(", function ") << int(b.fn) << wxT("\n");
    }
    for (int a = int(QVEditorKeyAction::DELETE_INGREDIENT); a <= int(QVEditorKeyAction::ADD_YEAST);
         ++a)
        if (!QVRecipeEditor::KeyCommand(QVEditorKeyAction(a)))
            unbound << wxT("key action ") << a << wxT("\n");
    EXPECT_TRUE(unbound.empty()) << "functions without their binding:\n" << unbound;
}
