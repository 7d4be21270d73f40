// Tests of the enabled state of commands: the rules by the current view, its selection, the
// clipboard and the undo stack, and the greying of commands that nothing in the build carries out.
#include "ShellTestWorld.h"

#include "QData.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "VListCtrl.h"
#include "VView.h"

#include <wx/event.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
bool Handled(QVDocument&, const QVCommand&)
{
    return true;
}

// Gives commands of the edit table a handler while it lives.
class HandledCommands
{
public:
    explicit HandledCommands(std::vector<int> ids) : m_ids(std::move(ids))
    {
        for (int id : m_ids)
            QVDocument::EditCommands().Set(id, Handled);
    }
    ~HandledCommands()
    {
        for (int id : m_ids)
            QVDocument::EditCommands().Set(id, nullptr);
    }

private:
    std::vector<int> m_ids;
};

class QVUpdateUITest : public ShellFrameTest
{
protected:
    // -1 when the document left the item alone, else 0 greyed or 1 enabled.
    int State(int id)
    {
        wxUpdateUIEvent event(id);
        doc.OnUpdateUI(&frame, event);
        return event.GetSetEnabled() ? int(event.GetEnabled()) : -1;
    }
};

TEST_F(QVUpdateUITest, WithoutAViewNothingChanges)
{
    for (int id : {M_UNDO, M_PASTE, M_PRINT, M_CLOSE, M_CUT, int(RT_TOOL_HYDROMETER)})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(State(id), -1);
    }
}

TEST_F(QVUpdateUITest, PasteNeedsItemsOfTheListsType)
{
    HandledCommands handled({M_PASTE});
    ASSERT_NE(doc.LaunchList(doc.GetDb(), RT_HOPS, false), nullptr);
    EXPECT_EQ(State(M_PASTE), 0);  // empty clipboard
    QDb* db = doc.GetDb();
    doc.SetClipboard(db->NewTable(100, RT_GRAIN, L"Clip", true, 4), RT_GRAIN, 0, 0);
    EXPECT_EQ(State(M_PASTE), 0);  // grains over a hops list
    doc.EmptyClipboard();
    doc.SetClipboard(db->NewTable(101, RT_HOPS, L"Clip", true, 4), RT_HOPS, 0, 0);
    EXPECT_EQ(State(M_PASTE), 1);
    doc.EmptyClipboard();
    EXPECT_EQ(State(M_PASTE), 0);
}

TEST_F(QVUpdateUITest, UndoTurnsActiveAfterTheFirstStoredChange)
{
    ASSERT_NE(doc.LaunchList(doc.GetDb(), RT_HOPS, false), nullptr);
    EXPECT_EQ(State(M_UNDO), 0);
    EXPECT_EQ(State(M_REDO), 0);
    QDb* db = doc.GetDb();
    ASSERT_TRUE(doc.Do(QUndoOp::NewInsert(db, db->GetTopTable(RT_HOPS), db->New(RT_HOPS))));
    EXPECT_EQ(State(M_UNDO), 1);
    doc.Undo();
    EXPECT_EQ(State(M_UNDO), 0);
    EXPECT_EQ(State(M_REDO), 1);
}

TEST_F(QVUpdateUITest, ARecipeListWithAFolderSelectedGreysTheCommandsOfOneRecipe)
{
    HandledCommands handled({M_ADD_BREWLOG, M_BREWSHEET, M_EDIT_WINDOW, M_NEW_FOLDER});
    int folder = world.AddRecord(RT_FOLDER, FOLDER_NAME, wxT("Stouts"));
    int recipe = world.AddRecord(RT_RECIPE, F_RECIPE_NAME, wxT("Porter"));
    VView* list = doc.LaunchList(doc.GetDb(), RT_RECIPE, false);
    ASSERT_NE(list, nullptr);
    list->GetList()->SelectKey(folder, /*exclusive=*/true);
    ASSERT_EQ(list->GetList()->GetNSelected(), 1);
    for (int id : {M_PRINT, M_BREWSHEET, M_ADD_BREWLOG, M_EDIT_WINDOW})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(State(id), 0);
    }
    EXPECT_EQ(State(M_NEW_FOLDER), 1);
    list->GetList()->SelectKey(recipe, /*exclusive=*/true);
    for (int id : {M_PRINT, M_BREWSHEET, M_ADD_BREWLOG, M_EDIT_WINDOW})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(State(id), 1);
    }
}

TEST_F(QVUpdateUITest, ListCommandsFollowTheSelection)
{
    HandledCommands handled(
        {M_CUT, M_COPY, M_DELETE, M_EDIT, M_EXPORT_ALL, M_RENAME, M_DELETE_ALL});
    world.AddRecord(RT_HOPS, HOP_NAME, wxT("Fuggle"));
    world.AddRecord(RT_HOPS, HOP_NAME, wxT("Saaz"));
    VView* hops = doc.LaunchList(doc.GetDb(), RT_HOPS, false);
    ASSERT_NE(hops, nullptr);
    hops->GetList()->DeSelectAll();
    // {id, none selected, one, two}
    const int cases[][4] = {{M_EXPORT_ALL, 1, 1, 1}, {M_CUT, 0, 1, 1},    {M_DELETE, 0, 1, 1},
                            {M_EDIT, 0, 1, 0},       {M_RENAME, 0, 1, 0}, {M_CLOSE, 1, 1, 1},
                            {M_DELETE_ALL, 0, 0, 0}};
    for (int selected = 0; selected <= 2; ++selected)
    {
        if (selected == 1)
            hops->GetList()->SelectItem(0, /*exclusive=*/true);
        if (selected == 2)
            hops->GetList()->SelectAll();
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c[0] << " with " << selected << " selected");
            EXPECT_EQ(State(c[0]), c[selected + 1]);
        }
    }
}

TEST_F(QVUpdateUITest, ACommandNothingCarriesOutIsGreyedUntilItIsRegistered)
{
    VView* tool = doc.LaunchTool(RT_TOOL_TEMPERATURE, false);
    ASSERT_NE(tool, nullptr);
    // Greyed (0), or left to the rules, which do not name these (-1).
    EXPECT_EQ(State(M_IMPORT_OLD), 0);          // no module handles it in this build
    EXPECT_EQ(State(RT_CLOUD_SEARCH), 0);       // its record type is not declared (no cloud)
    EXPECT_EQ(State(RT_GRAIN), -1);             // a declared table opens
    EXPECT_EQ(State(RT_ARCHIVE), 0);            // one no module makes (no files) does not
    EXPECT_EQ(State(RT_TOOL_TEMPERATURE), -1);  // a declared tool
    EXPECT_EQ(State(M_OPTIONS), -1);            // the shell's own
    HandledCommands handled({M_IMPORT_OLD});
    EXPECT_EQ(State(M_IMPORT_OLD), -1);
}
}  // namespace
