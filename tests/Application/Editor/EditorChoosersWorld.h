// The world of the tests that open the real ingredient choosers from an editor page: the
// ingredient tables with a few items each, listed by name and amount, and the chooser context
// linked as the module list links it. A command runs while a driver acts in its open chooser.
#pragma once

#include "ControlTestSupport.h"
#include "Editor/QVEditorChoosers.h"
#include "EditorListWorld.h"
#include "QUndoOp.h"
#include "QVTestSupport.h"
#include "Tables/QVTableFrame.h"

#include <wx/app.h>

#include <functional>
#include <memory>
#include <vector>

// The document's undo, as far as a stored insert goes: while it lives, the editor's link runs each
// step and keeps it, so that a test can take it back.
class QVDocumentSteps
{
public:
    QVDocumentSteps() { QVEditorChoosers::GetLinks().doUndoable.Set(&Run); }
    ~QVDocumentSteps()
    {
        s_steps.clear();
        QVEditorChoosers::GetLinks().doUndoable.Set(nullptr);
    }
    std::vector<std::unique_ptr<QUndoOp>>& Steps() { return s_steps; }

private:
    static bool Run(QData&, QUndoOp* step)
    {
        s_steps.emplace_back(step);
        return step->Do();
    }
    inline static std::vector<std::unique_ptr<QUndoOp>> s_steps;
};

class EditorChoosersTest : public EditorListTest
{
protected:
    EditorChoosersTest()
    {
        // As the module list links it: the choosers show their add buttons while a recipe is
        // named.
        QVTableFrame::GetLinks().getCurRecipe.Set(&QVRecipe::CurrentRecipe);
        // Each chooser lists its table by name and amount.
        for (int type : {RT_HOPS, RT_GRAIN, RT_MISC, RT_YEAST, RT_WATER})
        {
            db->AddTopTable(db->NewTable(type, type, nullptr, true, 32), type);
            VGetColDb()->AddListColumns(type, &columns);
        }
        AddToTable(RT_HOPS, "Cascade");
        AddToTable(RT_HOPS, "Saaz");
        AddToTable(RT_GRAIN, "Pale");
        AddToTable(RT_MISC, "Gypsum");
        AddToTable(RT_YEAST, "Ale");
        AddToTable(RT_WATER, "Soft");
    }
    ~EditorChoosersTest() override
    {
        for (int type : {RT_HOPS, RT_GRAIN, RT_MISC, RT_YEAST, RT_WATER})
            VGetColDb()->AddListColumns(type, nullptr);
        QVTableFrame::GetLinks().getCurRecipe.Set(nullptr);
        QVRecipe::SetCurrentRecipe(nullptr, nullptr);
    }

    QData AddToTable(int type, const wxString& name)
    {
        QData item(db, db->New(type));
        item.SetString(F_ING_NAME, name);
        QData(db, db->GetTopTable(type)).TAdd(item.GetId());
        return item;
    }

    // Runs an add command while `driver` acts in the open chooser.
    bool RunAdd(VCommandFunc add, int command, const std::function<void(VPanel*)>& driver)
    {
        wxTheApp->CallAfter(
            [driver]
            {
                VPanel* chooser = VPanel::GetOpenChooserDialog();
                ASSERT_NE(chooser, nullptr);
                driver(chooser);
            });
        QVAllowModal allow;
        return add(command, *page, recipe);
    }

    static void Click(VPanel* panel, int id)
    {
        wxWindow* button = panel->FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }
};
