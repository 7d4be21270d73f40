// Tests of the Design tab's key handler on a real key-down event: the bound action runs with the
// right control id, a key that is no shortcut is passed on, and a shortcut whose action is not
// handed over yet is used up without a call.
#include "Editor/QVRecipeBindings.h"
#include "Editor/QVRecipeEditor.h"
#include "QData.h"
#include "QVResIds.h"

#include <wx/event.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// The calls the stand-in actions received: which action, with which control id.
std::vector<std::pair<QVRecipeFn, int>> g_calls;

template <QVRecipeFn fn> bool Record(int id, wxWindow&, QData&)
{
    g_calls.emplace_back(fn, id);
    return true;
}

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

class QVRecipeEditorKeyTest : public testing::Test
{
protected:
    // Stand-ins for the actions the editor's other parts will bind; the real table is restored.
    void SetUp() override
    {
        m_saved = QVRecipeBindings::Functions();
        QVRecipeFunctions& services = QVRecipeBindings::Functions();
        services.Set(QVRecipeFn::AddRecipeHops, &Record<QVRecipeFn::AddRecipeHops>);
        services.Set(QVRecipeFn::AddRecipeMisc, &Record<QVRecipeFn::AddRecipeMisc>);
        services.Set(QVRecipeFn::IncRecipeAmt, &Record<QVRecipeFn::IncRecipeAmt>);
        services.Set(QVRecipeFn::IncRecipeTime, &Record<QVRecipeFn::IncRecipeTime>);
        services.Set(QVRecipeFn::DeleteIngredient, &Record<QVRecipeFn::DeleteIngredient>);
        services.Set(QVRecipeFn::Duplicate, VCommandFunc(nullptr));
        g_calls.clear();
        m_frame = new wxFrame(nullptr, wxID_ANY, wxT("keys"));
        m_page = new wxPanel(m_frame, S_R_FORM_DESIGN);
    }
    void TearDown() override
    {
        m_frame->Destroy();
        QVRecipeBindings::Functions() = m_saved;
    }

    wxFrame* m_frame = nullptr;
    wxPanel* m_page = nullptr;
    QData m_recipe;

private:
    QVRecipeFunctions m_saved;
};

TEST_F(QVRecipeEditorKeyTest, ShortcutsRunTheirActionsWithTheirControlIds)
{
    constexpr int LIST = F_R_INGREDIENTS;
    constexpr int OTHER = 7196;  // the efficiency field
    struct Case
    {
        const char* what;
        int id, keyCode, unicode, mods;
        bool handled;
        std::vector<std::pair<QVRecipeFn, int>> calls;
    };
    const Case cases[] = {
        {"Ctrl+Backspace adds hops",
         OTHER,
         WXK_BACK,
         8,
         KEY_CTRL,
         true,
         {{QVRecipeFn::AddRecipeHops, OTHER}}},
        {"Ctrl+H on the list adds hops",
         LIST,
         'H',
         'H',
         KEY_CTRL,
         true,
         {{QVRecipeFn::AddRecipeHops, LIST}}},
        {"Ctrl+Return adds a misc",
         OTHER,
         WXK_RETURN,
         13,
         KEY_CTRL,
         true,
         {{QVRecipeFn::AddRecipeMisc, OTHER}}},
        {"Shift+plus raises the amount",
         LIST,
         '+',
         '+',
         KEY_SHIFT,
         true,
         {{QVRecipeFn::IncRecipeAmt, M_R_AMOUNT_UP}}},
        {"minus lowers it",
         LIST,
         '-',
         '-',
         NONE,
         true,
         {{QVRecipeFn::IncRecipeAmt, M_R_AMOUNT_DOWN}}},
        {"Alt+minus is passed on", LIST, '-', '-', KEY_ALT, false, {}},
        {"] raises the time",
         LIST,
         ']',
         ']',
         NONE,
         true,
         {{QVRecipeFn::IncRecipeTime, M_R_TIME_UP}}},
        {"Backspace on the list deletes",
         LIST,
         WXK_BACK,
         8,
         NONE,
         true,
         {{QVRecipeFn::DeleteIngredient, LIST}}},
        {"Ctrl+D with no duplicate built is used up", LIST, 'D', 'D', KEY_CTRL, true, {}},
        {"Ctrl+Shift+D is passed on", LIST, 'D', 'D', KEY_CTRL | KEY_SHIFT, false, {}},
        {"a plain letter is passed on", OTHER, 'Q', 'q', NONE, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        g_calls.clear();
        wxKeyEvent event = KeyDown(c.keyCode, c.unicode, c.mods);
        EXPECT_EQ(c.handled, QVRecipeEditor::RecipeKeyHandler(c.id, *m_page, m_recipe, event));
        EXPECT_EQ(c.calls, g_calls);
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
