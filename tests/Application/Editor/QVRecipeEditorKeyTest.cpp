// Tests of the Design tab's key handler on a real key-down event over a real ingredient list:
// each shortcut runs its action with the right control id and changes the list, the amounts, the
// times or the clipboard as that action does; a key that is no shortcut is passed on and changes
// nothing.
#include "Editor/QVRecipeBindings.h"
#include "Editor/QVRecipeEditor.h"
#include "EditorChoosersWorld.h"
#include "QData.h"
#include "QVResIds.h"
#include "Tables/QVHops.h"

#include <wx/event.h>

#include <gtest/gtest.h>

namespace
{
// Control, Shift and Alt as the toolkit sets them on a key event.
enum Mods
{
    NONE = 0,
    KEY_CTRL = 1,
    KEY_SHIFT = 2,
    KEY_ALT = 4
};

wxKeyEvent KeyDown(int keyCode, int unicode, int mods)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = keyCode;
    event.m_uniChar = unicode;
    event.SetControlDown(mods & KEY_CTRL);
    event.SetShiftDown(mods & KEY_SHIFT);
    event.SetAltDown(mods & KEY_ALT);
    return event;
}

class QVRecipeEditorKeyTest : public EditorChoosersTest
{
protected:
    // The list as each case starts: a boil hop of 1 oz for 60 minutes, selected, and a grain;
    // an empty clipboard.
    void Reset()
    {
        QData ingredients(db, recipe.GetObject(F_R_INGREDIENTS));
        ingredients.TEmpty(/*unlink=*/false);
        QVEditorList::FreeIngredientClipboard();
        hop = Add(RT_HOPS, "Fuggle", 1);
        hop.SetInt(F_H_USE, QVHops::USE_BOIL);
        hop.SetDouble(F_H_TIME, 60);
        Add(RT_GRAIN, "Pale", 160);
        Select({0});
    }
    // Presses the key on control `id`; an add shortcut's chooser takes its first item.
    bool Press(int id, int keyCode, int unicode, int mods, bool chooser)
    {
        if (chooser)
            wxTheApp->CallAfter(
                []
                {
                    VPanel* open = VPanel::GetOpenChooserDialog();
                    ASSERT_NE(open, nullptr);
                    open->GetChooserList()->SelectItem(0, true);
                    Click(open, VID_OK);
                });
        wxKeyEvent event = KeyDown(keyCode, unicode, mods);
        QVAllowModal allow;
        return QVRecipeEditor::RecipeKeyHandler(id, *page, recipe, event);
    }

    QData hop;
};

TEST_F(QVRecipeEditorKeyTest, ShortcutsRunTheirActionsWithTheirControlIds)
{
    constexpr int LIST = F_R_INGREDIENTS;
    constexpr int OTHER = 7196;  // the efficiency field
    const Names before = {"Fuggle", "Pale"};
    struct Case
    {
        const char* what;
        int id, keyCode, unicode, mods;
        bool handled, chooser;
        Names listed;
        double amount, time;  // the hop's, oz and minutes: steps of 0.25 oz and 5 minutes
        int clipboard;
    };
    const Case cases[] = {
        {"Ctrl+Backspace adds hops", OTHER, WXK_BACK, 8, KEY_CTRL, true, true,
         Names{"Fuggle", "Pale", "Cascade"}, 1, 60, 0},
        {"Ctrl+H on the list adds hops", LIST, 'H', 'H', KEY_CTRL, true, true,
         Names{"Fuggle", "Pale", "Cascade"}, 1, 60, 0},
        {"Ctrl+Return adds a misc", OTHER, WXK_RETURN, 13, KEY_CTRL, true, true,
         Names{"Fuggle", "Pale", "Gypsum"}, 1, 60, 0},
        {"Shift+plus raises the amount", LIST, '+', '+', KEY_SHIFT, true, false, before, 1.25, 60,
         0},
        {"minus lowers it", LIST, '-', '-', NONE, true, false, before, 0.75, 60, 0},
        {"Alt+minus is passed on", LIST, '-', '-', KEY_ALT, false, false, before, 1, 60, 0},
        {"] raises the time", LIST, ']', ']', NONE, true, false, before, 1, 65, 0},
        {"Backspace on the list deletes", LIST, WXK_BACK, 8, NONE, true, false, Names{"Pale"}, 1,
         60, 0},
        {"Ctrl+D duplicates", LIST, 'D', 'D', KEY_CTRL, true, false,
         Names{"Fuggle", "Pale", "Fuggle"}, 1, 60, 0},
        {"Ctrl+C copies", LIST, 'C', 'C', KEY_CTRL, true, false, before, 1, 60, 1},
        {"Ctrl+Shift+D is passed on", LIST, 'D', 'D', KEY_CTRL | KEY_SHIFT, false, false, before, 1,
         60, 0},
        {"a plain letter is passed on", OTHER, 'Q', 'q', NONE, false, false, before, 1, 60, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reset();
        EXPECT_EQ(c.handled, Press(c.id, c.keyCode, c.unicode, c.mods, c.chooser));
        EXPECT_EQ(ListedNames(), c.listed);
        EXPECT_DOUBLE_EQ(hop.GetDouble(F_ING_AMOUNT), c.amount);
        EXPECT_DOUBLE_EQ(hop.GetDouble(F_H_TIME), c.time);
        EXPECT_EQ(QVEditorList::IngredientClipboardCount(), c.clipboard);
    }
}

TEST_F(QVRecipeEditorKeyTest, RegisteringBindsTheKeyHandler)
{
    QVRecipeBindings::Functions().functions[size_t(QVRecipeFn::RecipeKeyHandler)].key = nullptr;
    QVRecipeEditor::Register();
    EXPECT_EQ(&QVRecipeEditor::RecipeKeyHandler,
              QVRecipeBindings::Functions().functions[size_t(QVRecipeFn::RecipeKeyHandler)].key);
}
}  // namespace
