// The program's wiring once its module list has run: every hook of every floor is set, and every
// command that a menu, a tool bar, a pop-up menu, the shortcut tree or a key table names reaches
// a handler (the document's edit or navigation table, or the recipe editor's command table).
#include "ReportsWorld.h"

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

bool Listed(const QVHookBase& hook)
{
    const std::vector<const QVHookBase*>& all = QVHookBase::All();
    return std::find(all.begin(), all.end(), &hook) != all.end();
}
}  // namespace

TEST(QVWiringTest, EveryHookIsSetOnceTheModulesAreRegistered)
{
    ReportsWorld world;
    // A hook of each floor and kind is in the list the check reads.
    EXPECT_TRUE(Listed(QVDocument::Hooks().openFileInTab));
    EXPECT_TRUE(Listed(QVTableFrame::GetLinks().getCurRecipe));
    EXPECT_TRUE(Listed(QVRecipeEditor::GetLinks().genToolbar));
    EXPECT_TRUE(Listed(QVRecipeTemplates::Services().findToolData));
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
