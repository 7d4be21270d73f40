// The Mash tab's add-step button and the Design tab's custom-field button of a recipe opened in
// the editor with the program's modules: each reaches its command through the tab's bindings, the
// new step joins the working copy's mash, and the chosen field is stored in the main database.
#include "ControlTestSupport.h"
#include "Editor/QVEditorRules.h"
#include "EditorGuiWorld.h"
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QSqlDb.h"
#include "QVResIds.h"
#include "QVResTexts.h"
#include "QVTestSupport.h"
#include "VFieldChooser.h"
#include "VListCtrl.h"
#include "VPanel.h"
#include "VView.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
class QVEditorMashAndFieldsTest : public ::testing::Test
{
protected:
    QVEditorMashAndFieldsTest()
    {
        view = world.Open(world.AddRecipe(wxT("Step Mild"), QVEditorRules::ALL_GRAIN));
        recipe = view ? &world.EditPanel(view)->GetEditData() : nullptr;
    }

    EditorGuiWorld world;
    VView* view = nullptr;
    QData* recipe = nullptr;
};

TEST_F(QVEditorMashAndFieldsTest, TheMashTabsAddButtonAppendsAStepAndSelectsIt)
{
    ASSERT_NE(recipe, nullptr);
    ASSERT_TRUE(world.ShowTab(view, S_R_FORM_MASH));
    VPanel* mash = world.Page(view, S_R_FORM_MASH);
    ASSERT_NE(mash, nullptr);
    QData steps(recipe->GetDb(),
                QData(recipe->GetDb(), recipe->GetObject(F_R_MASH)).GetObject(F_MH_STEPS));
    ASSERT_TRUE(steps.IsTable());
    const int before = steps.TGetSize();
    // The step's own form opens; OK keeps the step as preset.
    const wxString title = AnswerDialog([&] { ClickButton(mash, M_MASH_ADD_STEP); }, VID_OK);
    EXPECT_EQ(title, QVMenuName(RT_MASH_STEP));
    ASSERT_EQ(steps.TGetSize(), before + 1);
    auto* list = dynamic_cast<VListCtrl*>(mash->FindWindow(F_R_MASH_STEPS));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetItemCount(), before + 1);
    EXPECT_EQ(list->GetFirstSelectedKey(), steps.TGetItem(before));
}

TEST_F(QVEditorMashAndFieldsTest, TheDesignTabsFieldButtonStoresTheChoiceAndShowsIt)
{
    ASSERT_NE(recipe, nullptr);
    VPanel* design = world.Page(view, S_R_FORM_DESIGN);
    ASSERT_NE(design, nullptr);
    QDb* db = recipe->GetDb();
    QData table(db, db->GetTopTable(RT_CUSTOM_FIELDS));
    ASSERT_TRUE(db->IsStoredTable(table.GetId()));
    int unnamed = -1;
    wxString altitude;
    wxTheApp->CallAfter(
        [&]
        {
            wxWindow* list = wxWindow::FindWindowById(VFieldChooser::ID_CHOSEN);
            auto* chooser = list ? dynamic_cast<VFieldChooser*>(list->GetParent()) : nullptr;
            ASSERT_NE(chooser, nullptr);
            wxCommandEvent none;
            while (!chooser->GetSelections().IsEmpty())
            {
                dynamic_cast<wxListBox*>(list)->SetSelection(0);
                chooser->DoDelete(none);
            }
            auto* offered =
                dynamic_cast<wxListBox*>(chooser->FindWindow(VFieldChooser::ID_AVAILABLE));
            unnamed = 0;
            for (unsigned row = 0; row < offered->GetCount(); ++row)
                unnamed += offered->GetString(row).empty() ? 1 : 0;
            const int row = chooser->GetAvailable().Index(F_R_ALTITUDE);
            altitude = offered->GetString(unsigned(row));
            offered->SetSelection(row);
            chooser->DoAdd(none);
            PumpFor(50);
            SaveScreenshot(GrabWindow(chooser), wxT("editor-custom-fields-chooser"));
            chooser->EndModal(VID_OK);
        });
    {
        QVAllowModal allow;
        ASSERT_TRUE(ClickButton(design, M_R_CUSTOM_FIELDS));
    }
    // Recipe fields head no list column: the chooser names each by its label ("Label=Altitude").
    EXPECT_EQ(unnamed, 0);
    EXPECT_EQ(altitude, wxT("Altitude"));
    ASSERT_EQ(table.TGetSize(), 1);
    EXPECT_EQ(QData(db, table.TGetItem(0)).GetInt(F_CF_FIELD_ID), F_R_ALTITUDE);
    EXPECT_EQ(db->GetSql()->GetCount(table.TGetName()), 1);
    // The page is laid out again once idle, with the field in the custom grid.
    ASSERT_TRUE(PumpUntil([&] { return design->FindWindow(F_R_ALTITUDE) != nullptr; }));
    wxWindow* button = design->FindWindow(M_R_CUSTOM_FIELDS);
    ASSERT_NE(button, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(button->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    EXPECT_NE(grid->GetItem(design->FindWindow(F_R_ALTITUDE), /*recursive=*/true), nullptr);
}
}  // namespace
