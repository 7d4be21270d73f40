// What the tests of the recipe tools' dialogs share: the editor's undo and redisplay calls
// recorded, a recipe of 5 gallons on a frame, and a command run while its dialog is answered.
#pragma once

#include "ControlTestSupport.h"
#include "PanelTestWorld.h"
#include "QData.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Recipe/QVRecipeTemplates.h"
#include "Recipe/QVRecipeUndo.h"
#include "RecipeTestWorld.h"
#include "RecipeToolBindings.h"
#include "Tables/QVGrain.h"
#include "VPanel.h"
#include "RecipeTools/QVRecipeTools.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// What the editor was handed: whole-recipe undos (operation and the first fermentable's amount
// in the copy before), undo records pushed (operation and saved amounts), redisplays.
struct EditorCalls
{
    // The amount is -1 when the copy holds no fermentable. It is 128 for a recipe whose first one
    // was 128 before scaling, even if the command has since doubled it to 256.
    std::vector<std::pair<int, double>> recipeUndos;
    std::vector<std::pair<int, std::vector<double>>> pushed;
    int redisplays = 0;
    int swatchChoices = 0;
    // The answer RecordPush gives its caller. A test clears it to play a list that turns the
    // record down.
    bool listTakes = true;
    // Owns the records that were taken, so they are deleted when g_editor is assigned afresh.
    std::vector<std::unique_ptr<QVRecipeUndo>> kept;
};
// The hooks take plain functions, which carry no state of their own, so the recorders below write
// to this one shared object. The fixture resets it before and after each test.
inline EditorCalls g_editor;

// Takes the first fermentable in the order ListedIngredients gives, passing over hops and other
// types.
inline double FirstGrainAmount(QData& recipe)
{
    std::vector<QData> items;
    QVRecipe::ListedIngredients(recipe, items);
    for (QData& item : items)
        if (item.GetType() == RT_GRAIN)
            return item.GetDouble(F_G_AMOUNT);
    return -1;
}

inline void RecordRecipeUndo(wxWindow&, QData& before, QData&, int opId)
{
    g_editor.recipeUndos.push_back({opId, FirstGrainAmount(before)});
}

// Operation and amounts are copied before ownership is settled, so a refused record is logged too.
// On true the record belongs to g_editor.kept; on false it stays with the caller.
inline bool RecordPush(QData&, wxWindow&, QVRecipeUndo* undo)
{
    g_editor.pushed.push_back({undo->m_operation, undo->m_savedValues});
    if (g_editor.listTakes)
        g_editor.kept.emplace_back(undo);
    return g_editor.listTakes;
}

inline void RecordRedisplay(wxWindow&, QData&)
{
    ++g_editor.redisplays;
}

inline bool RecordSwatchChoice(int, wxWindow&, QData&)
{
    ++g_editor.swatchChoices;
    return true;
}

// Looks at the dialog's direct children only and returns null if none is a panel.
inline VPanel* PanelOf(wxDialog* dialog)
{
    for (wxWindow* child : dialog->GetChildren())
        if (auto* panel = dynamic_cast<VPanel*>(child))
            return panel;
    return nullptr;
}

class RecipeToolDialogTest : public testing::Test
{
protected:
    // The hooks are set before the record types are declared and the recipe is made. The member
    // bindings already exists here, so the declaration finds the tools' layouts and commands.
    RecipeToolDialogTest()
    {
        QVRecipeHooks& s = QVRecipeTemplates::Hooks();
        QVRecipeTools::Register();
        s.addRecipeUndo.Set(&RecordRecipeUndo);
        s.addToUndoList.Set(&RecordPush);
        s.pushDataAllTabs.Set(&RecordRedisplay);
        s.chooseColorIcon.Set(&RecordSwatchChoice);
        g_editor = EditorCalls();
        DeclareAllRecipeTypes(db);
        recipe.Attach(&db, db.New(RT_RECIPE));
        recipe.SetInt(F_R_TYPE, 2);
        QData equipment(&db, recipe.GetObject(F_R_EQUIPMENT));
        // With the boil size not worked out from the batch, the 768 set below stays put until a
        // test or command changes it.
        equipment.SetInt(F_E_CALC_BOIL, 0);
        // Volumes are in fluid ounces, 128 to the gallon: 640 is 5 gallons and the boil of 768 is
        // 6.
        equipment.SetDouble(F_E_BATCH_SIZE, 640);
        equipment.SetDouble(F_E_BOIL_SIZE, 768);
        frame->Show();
    }
    ~RecipeToolDialogTest() override
    {
        // The windows go while the recipe and database still exist. Left to the members'
        // destructors, db would be destroyed before world.
        world.CloseFrame();
        recipe.Free();
        QVRecipeHooks& s = QVRecipeTemplates::Hooks();
        s.addRecipeUndo.Set(nullptr);
        s.addToUndoList.Set(nullptr);
        s.pushDataAllTabs.Set(nullptr);
        s.chooseColorIcon.Set(nullptr);
        // Also deletes the kept undo records while db is still alive.
        g_editor = EditorCalls();
    }

    // The returned handle reaches the ingredient in the recipe, so a test can go on to change its
    // type or use.
    QData AddFermentable(const wxString& name, double ounces, double srm, double yield)
    {
        QData grain = AddIngredient(recipe, RT_GRAIN, F_G_NAME, name);
        grain.SetInt(F_G_TYPE, QVGrain::GRAIN);
        grain.SetDouble(F_G_AMOUNT, ounces);
        grain.SetDouble(F_G_COLOR, srm);
        grain.SetDouble(F_G_YIELD, yield);
        return grain;
    }
    QData AddHop(const wxString& name, int use, double ounces, double alpha, int form)
    {
        QData hop = AddIngredient(recipe, RT_HOPS, F_H_NAME, name);
        hop.SetInt(F_H_USE, use);
        hop.SetInt(F_H_FORM, form);
        hop.SetDouble(F_H_AMOUNT, ounces);
        hop.SetDouble(F_H_ALPHA, alpha);
        hop.SetDouble(F_H_TIME, 60);
        return hop;
    }
    // The values come in the recipe's listing order, so tests compare them by position.
    std::vector<double> Amounts(int type, int field)
    {
        std::vector<QData> items;
        QVRecipe::ListedIngredients(recipe, items);
        std::vector<double> amounts;
        for (QData& item : items)
            if (item.GetType() == type)
                amounts.push_back(item.GetDouble(field));
        return amounts;
    }

    // Runs `command` while the dialog it opens is answered: `edit` changes the dialog's record
    // (shown again before the answer), a screenshot named `picture` is taken when not null, and
    // `look` sees the dialog last.
    void Run(bool (*command)(int, wxWindow&, QData&), int id, int answer,
             std::function<void(QData&)> edit, const wchar_t* picture = nullptr,
             std::function<void(wxDialog*)> look = nullptr)
    {
        bool answered = false;
        // Queued before the command starts, because the command does not return until its dialog
        // has closed; the dialog's own event loop runs this. The captured references stay valid
        // for that time.
        wxTheApp->CallAfter(
            [&]
            {
                wxDialog* dialog = TopDialog();
                ASSERT_NE(dialog, nullptr);
                VPanel* panel = PanelOf(dialog);
                ASSERT_NE(panel, nullptr);
                if (edit)
                {
                    edit(panel->GetEditData());
                    panel->UpdateData(/*save=*/false);
                }
                if (picture)
                {
                    PumpFor(200);
                    SaveScreenshot(GrabWindow(dialog), picture);
                }
                if (look)
                    look(dialog);
                // Set before the click that ends the dialog. A failed ASSERT above leaves only
                // this lambda, so the flag stays false and the check after the command reports it.
                answered = true;
                ClickButton(dialog, answer);
            });
        {
            QVAllowModal allow;
            command(id, *frame, recipe);
        }
        EXPECT_TRUE(answered);
    }

    // Members are built in this order and destroyed in reverse: the binding outlasts the database,
    // and recipe goes before the db it is attached to.
    RecipeToolBindings bindings;
    QVPanelWorld world{wxT("adjust"), wxSize(900, 700)};
    wxFrame* frame = world.frame;
    QDb db;
    QData recipe;
};
