// Tests of the mash form in real dialogs under Xvfb: its graph and step list (a picture for a
// person to look at), moving steps up and down at the ends of the list, deleting the first, and
// a new first step that takes the mash-in addition and shows it in the step form, and the step
// form of each step type.
#include "ControlTestSupport.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "QVResourceFiles.h"
#include "QVTestSupport.h"
#include "Tables/QVMash.h"
#include "TablesFormSupport.h"
#include "TablesTestWorld.h"
#include "VGraph.h"
#include "VListColumns.h"
#include "VListCtrl.h"
#include "VPanel.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>

namespace
{
class QVMashFormsTest : public TablesOptionsTest
{
protected:
    QVMashFormsTest()
    {
        QVMash::InitMashSchema(db);
        columns.Add(F_MS_NAME, 16, 0, nullptr);
        columns.Add(F_MS_DESCRIPTION, 40, 0, nullptr);
        VGetColDb()->AddListColumns(RT_MASH_STEP, &columns);
        frame = new wxFrame(nullptr, wxID_ANY, wxT("mash"), wxDefaultPosition, wxSize(900, 800));
        frame->Show();
        mash = QData(&db, db.New(RT_MASH));
        mash.SetString(F_MH_NAME, wxT("Protein Rest, Medium Body"));
    }
    ~QVMashFormsTest() override
    {
        frame->Destroy();
        wxTheApp->ProcessIdle();
        mash.Free();
        VGetColDb()->AddListColumns(RT_MASH_STEP, nullptr);
    }

    void AddStep(const wchar_t* name, double infusion, double temp, double time)
    {
        QData step(&db, db.New(RT_MASH_STEP));
        step.SetString(F_MS_NAME, name);
        step.SetDouble(F_MS_INFUSION, infusion);
        step.SetDouble(F_MS_TEMP, temp);
        step.SetDouble(F_MS_TIME, time);
        QData(&db, mash.GetObject(F_MH_STEPS)).TAdd(step.GetId());
    }

    // The mash form opened on the mash while `driver` acts in its loop, then cancelled.
    void InForm(const std::function<void(wxDialog*, VPanel*)>& driver)
    {
        wxTheApp->CallAfter(
            [=]
            {
                wxDialog* form = TopDialog();
                ASSERT_NE(form, nullptr);
                PumpFor(300);
                VPanel* panel = nullptr;
                for (wxWindow* child : form->GetChildren())
                    if (!panel)
                        panel = wxDynamicCast(child, VPanel);
                ASSERT_NE(panel, nullptr);
                driver(form, panel);
                ClickButton(form, VID_CANCEL);
            });
        QVAllowModal allow;
        EXPECT_FALSE(mash.DoModalEdit(frame, RT_MASH, wxT("Mash"), nullptr, false));
    }

    // The add-step button of the mash form; `check` sees the new step's form, which is then
    // confirmed.
    static void AddStepThroughForm(wxDialog* form, const std::function<void(wxDialog*)>& check)
    {
        wxTheApp->CallAfter(
            [=]
            {
                wxDialog* stepForm = TopDialog();
                ASSERT_NE(stepForm, nullptr);
                ASSERT_NE(stepForm, form);
                PumpFor(200);
                check(stepForm);
                ClickButton(stepForm, VID_OK);
            });
        ClickButton(form, M_MASH_ADD_STEP);
    }

    // The steps of the form's working copy.
    static QData StepsOf(VPanel* panel)
    {
        QData& copy = panel->GetEditData();
        return QData(copy.GetDb(), copy.GetObject(F_MH_STEPS));
    }

    // The names of the steps of the form's working copy, in order.
    static wxString StepNames(VPanel* panel)
    {
        QData steps = StepsOf(panel);
        wxString names;
        for (int i = 0; i < steps.TGetSize(); ++i)
            names += QData(steps.GetDb(), steps.TGetItem(i)).GetName() + wxT(";");
        return names;
    }

    QDb db;
    VListColumns columns;
    wxFrame* frame = nullptr;
    QData mash;
};

TEST_F(QVMashFormsTest, ShowsTheProfileAndMovesStepsWithinTheList)
{
    AddStep(L"Protein Rest", 320, 122, 30);
    AddStep(L"Saccharification", 192, 152, 60);
    AddStep(L"Mash Out", 160, 168, 10);
    InForm(
        [&](wxDialog* form, VPanel* panel)
        {
            VGraph* graph = wxDynamicCast(form->FindWindow(QVMash::GRAPH_WINDOW), VGraph);
            ASSERT_NE(graph, nullptr);
            // Grain at 72 F up to the mash out at 168 F; 2 + 30 + 4 + 60 + 4 + 10 minutes.
            EXPECT_EQ(graph->GetYRange().max >= 168, true);
            EXPECT_EQ(graph->GetXRange().max >= 110, true);
            VListCtrl* list = wxDynamicCast(form->FindWindow(F_MH_STEPS), VListCtrl);
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->GetRowCount(), 3);
            EXPECT_FALSE(form->FindWindow(M_MASH_DELETE_STEP)->IsEnabled());  // no row selected
            const wxImage picture = GrabWhenDrawn(form, HasDarkPixel);
            EXPECT_TRUE(HasDarkPixel(picture));
            SaveScreenshot(picture, wxT("mash-form"));

            const wxString order = wxT("Protein Rest;Saccharification;Mash Out;");
            list->SelectItem(0, true);
            ClickButton(form, M_MASH_STEP_UP);  // the first step cannot go up
            EXPECT_EQ(StepNames(panel), order);
            list->SelectItem(2, true);
            ClickButton(form, M_MASH_STEP_DOWN);  // nor the last down
            EXPECT_EQ(StepNames(panel), order);
            ClickButton(form, M_MASH_STEP_UP);
            EXPECT_EQ(StepNames(panel), wxT("Protein Rest;Mash Out;Saccharification;"));
            EXPECT_EQ(list->GetFirstSelectedIndex(), 1);
            list->SelectItem(0, true);
            ClickButton(form, M_MASH_DELETE_STEP);
            EXPECT_EQ(StepNames(panel), wxT("Mash Out;Saccharification;"));
            EXPECT_EQ(list->GetFirstSelectedIndex(), -1);  // no row above the first
        });
    // Cancelled: the profile is as it was.
    EXPECT_EQ(mash.GetInt(F_MH_NUM_STEPS), 3);
}

// A new first step of a mash with a mash-in addition of 1 qt takes it, and its form shows it.
TEST_F(QVMashFormsTest, NewFirstStepTakesTheMashInAddition)
{
    mash.SetDouble(F_MH_MASH_IN, 32);
    InForm(
        [&](wxDialog* form, VPanel* panel)
        {
            AddStepThroughForm(form,
                               [](wxDialog* stepForm)
                               {
                                   EXPECT_NE(stepForm->FindWindow(F_MS_MASH_IN), nullptr);
                                   SaveScreenshot(GrabWindow(stepForm), wxT("mash-step-form"));
                               });
            QData steps = StepsOf(panel);
            ASSERT_EQ(steps.TGetSize(), 1);
            QData step(steps.GetDb(), steps.TGetItem(0));
            EXPECT_DOUBLE_EQ(step.GetDouble(F_MS_MASH_IN), 32.0);
            EXPECT_DOUBLE_EQ(step.GetDouble(F_MS_TOT_INFUSION), step.GetDouble(F_MS_INFUSION) + 32);
        });
}

// A new first step of a full-volume mash starts with the whole water.
TEST_F(QVMashFormsTest, NewFirstStepOfAFullVolumeMashTakesTheWater)
{
    mash.SetInt(F_MH_FULL_VOLUME, 1);
    mash.SetDouble(F_MH_FULL_WATER, 1024);
    InForm(
        [&](wxDialog* form, VPanel* panel)
        {
            AddStepThroughForm(form, [](wxDialog*) {});
            QData steps = StepsOf(panel);
            ASSERT_EQ(steps.TGetSize(), 1);
            EXPECT_DOUBLE_EQ(QData(steps.GetDb(), steps.TGetItem(0)).GetDouble(F_MS_INFUSION),
                             1024.0);
        });
}

// The step form of a decoction: no infusion to type and no strike water; of an infusion both,
// with the strike temperature worked out from the step's copies (no water: the step's own).
TEST_F(QVMashFormsTest, StepFormFollowsTheStepType)
{
    for (int type : {QVMash::DECOCTION, QVMash::INFUSION})
    {
        SCOPED_TRACE(type);
        QData step(&db, db.New(RT_MASH_STEP));
        step.SetInt(F_MS_TYPE, type);
        step.SetDouble(F_MS_TEMP, 150);
        wxTheApp->CallAfter(
            [=]
            {
                wxDialog* form = TopDialog();
                ASSERT_NE(form, nullptr);
                PumpFor(100);
                const bool infusion = type == QVMash::INFUSION;
                EXPECT_EQ(form->FindWindow(F_MS_INFUSION)->IsEnabled(), infusion);
                EXPECT_EQ(form->FindWindow(F_MS_STRIKE_TEMP)->IsEnabled(), infusion);
                EXPECT_EQ(form->FindWindow(F_MS_MASH_IN), nullptr);  // no mash-in addition
                ClickButton(form, VID_OK);
            });
        QVAllowModal allow;
        EXPECT_TRUE(step.DoModalEdit(frame, RT_MASH_STEP, wxT("Step"), nullptr, false));
        EXPECT_EQ(step.GetDouble(F_MS_STRIKE_TEMP), 150.0);
        step.Free();
    }
}
}  // namespace
