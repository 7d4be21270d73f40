// The refractometer buttons' world: a recipe and a fermentation reading on forms of the test's
// own, the calculator's record handed out in place of the document, and the helpers that open a
// button's dialog and drive it. The calculator is the test's own small one unless a test declares
// the program's.
#pragma once

#include "ControlTestSupport.h"
#include "RecipeTestWorld.h"
#include "RefractTestTool.h"
#include "Recipe/QVRecipeTemplates.h"
#include "TablesFormSupport.h"
#include "VDialogTemplate.h"
#include "VDialogTestTypes.h"
#include "VInstall.h"
#include "VUnits.h"
#include "RecipeTools/QVRecipeTools.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/frame.h>

#include <functional>

namespace
{
// The forms of the test's own over the recipe and a fermentation reading.
enum
{
    RECIPE_GRAVITIES_FORM = 21700,
    READING_FORM = 21701
};

QData* s_tool = nullptr;  // the calculator's record the document would hand out

bool FindTestTool(QData&, int toolId, QData& tool)
{
    if (toolId != RT_TOOL_REFRACTOMETER || !s_tool)
        return false;
    tool.Attach(s_tool->GetDb(), s_tool->GetId());
    return true;
}

// The templates live as long as the program: the record types keep pointers to them.
VDialogTemplate s_toolForm{RT_TOOL_REFRACTOMETER};
const int s_toolFields[] = {F_RF_CALCULATION, F_RF_READING, F_RF_OG, F_RF_RESULT, 0};
VDialogTemplate s_recipeForm{RECIPE_GRAVITIES_FORM};
const int s_recipeFields[] = {
    F_R_OG, F_R_RUNNING_GRAVITY, F_R_MEASURED_MASH_GRAVITY, F_R_BOIL_GRAV_MEASURED, F_R_FG, 0};
VDialogTemplate s_readingForm{READING_FORM};
const int s_readingFields[] = {F_AD_GRAVITY, 0};

using Popup = bool (*)(int, wxWindow&, QData&);

class RecipeRefractPopupTest : public QVRecipeTest
{
protected:
    static void SetUpTestSuite()
    {
        QVRecipeTest::SetUpTestSuite();
        VInstallUILookups();
    }

    // The calculator's record type with its form: the test's own small one.
    virtual void DeclareTool()
    {
        QSchema* type = DeclareRefractTool(db);
        s_toolForm.SetFieldIds(s_toolFields);
        type->AddDialogTemplate(&s_toolForm);
    }

    void SetUp() override
    {
        QVRecipeTest::SetUp();
        DeclareTool();
        s_recipeForm.SetFieldIds(s_recipeFields);
        db.GetSchema(RT_RECIPE)->AddDialogTemplate(&s_recipeForm);
        s_readingForm.SetFieldIds(s_readingFields);
        db.GetSchema(RT_AGE_DATA)->AddDialogTemplate(&s_readingForm);
        tool.Attach(&db, db.New(RT_TOOL_REFRACTOMETER));
        s_tool = &tool;
        previousFind = QVRecipeTemplates::Hooks().findToolData.Get();
        QVRecipeTemplates::Hooks().findToolData.Set(&FindTestTool);
        QGetOpt()->SetDouble(O_REF_WATER, 0);
        QGetOpt()->SetDouble(O_REF_FACTOR, 1);
        g_ad_start_og = 0;
        frame = new wxFrame(nullptr, wxID_ANY, wxT("recipe"), wxDefaultPosition, wxSize(500, 400));
        QInitGraphics(frame);
    }

    void TearDown() override
    {
        // The panel's edit copy lives in the database: the window goes first.
        frame->Destroy();
        wxTheApp->ProcessIdle();
        g_ad_start_og = 0;
        QVRecipeTemplates::Hooks().findToolData.Set(previousFind);
        s_tool = nullptr;
        tool.Free();
        if (reading.IsValid())
            reading.Free();
        QVRecipeTest::TearDown();
    }

    // A shown panel over `record` laid out by `form`.
    VPanel* Show(QData& record, int form)
    {
        VPanel* panel = new VPanel(frame, wxID_ANY);
        EXPECT_TRUE(panel->InitDialogMode(&db, record.GetId(), form, /*inDialog=*/false, 0,
                                          /*focusFirst=*/false, /*deferLayout=*/false));
        panel->OnInitDialog();
        panel->SetSize(frame->GetClientSize());
        frame->Show();
        PumpFor(50);
        return panel;
    }

    // Runs the button's handler on `panel` while `driver` acts in the calculator's dialog and
    // ends it; the dialog's title is kept.
    void RunPopup(Popup popup, VPanel* panel, const std::function<void(wxDialog*, VPanel*)>& driver)
    {
        title.clear();
        DriveTopForm(
            [&](wxDialog* dialog, VPanel* form)
            {
                title = dialog->GetTitle();
                driver(dialog, form);
            });
        QVAllowModal allow;
        EXPECT_TRUE(popup(0, *panel, panel->GetEditData()));
    }

    static void Confirm(wxDialog* dialog, VPanel*) { EXPECT_TRUE(ClickButton(dialog, VID_OK)); }
    static void Cancel(wxDialog* dialog, VPanel*) { EXPECT_TRUE(ClickButton(dialog, VID_CANCEL)); }

    double Shown(VPanel* panel, int field)
    {
        double value = 0;
        EXPECT_TRUE(ShownText(panel, field).ToCDouble(&value)) << ShownText(panel, field);
        return value;
    }

    QData tool, reading;
    wxFrame* frame = nullptr;
    wxString title;
    bool (*previousFind)(QData&, int, QData&) = nullptr;
};
}  // namespace
