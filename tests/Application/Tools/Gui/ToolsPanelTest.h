// The fixture of the brewing tools' window tests: a database with every tool declared, panels
// over new tool records with their defaults, the choices and check boxes a person would click,
// re-layouts waited for, and pictures of a whole tool. Records go after the windows.
#pragma once

#include "ControlTestSupport.h"
#include "PanelTestWorld.h"
#include "QData.h"
#include "QDb.h"
#include "Tools/QVTools.h"
#include "VPanel.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <gtest/gtest.h>

#include <vector>

class ToolsPanelTest : public testing::Test
{
protected:
    ToolsPanelTest() { QVTools::InitAllSchemas(db); }
    ~ToolsPanelTest() override
    {
        world.CloseFrame();
        for (int id : m_records)
            QData(&db, id).Free();
    }

    // A panel over a new record of the tool with its defaults, laid out and shown.
    VPanel* Open(int toolId)
    {
        m_records.push_back(db.New(toolId));
        return world.Open(db, m_records.back(), toolId);
    }

    // Chooses entry `value` of a list field, or sets a check box, and sends the control's event
    // as a click would.
    static void Choose(VPanel* panel, int fieldId, int value)
    {
        wxWindow* control = panel->FindWindow(fieldId);
        ASSERT_NE(control, nullptr) << fieldId;
        wxCommandEvent event;
        if (wxCheckBox* box = dynamic_cast<wxCheckBox*>(control))
        {
            box->SetValue(value != 0);
            event.SetEventType(wxEVT_CHECKBOX);
        }
        else if (wxChoice* choice = dynamic_cast<wxChoice*>(control))
        {
            choice->SetSelection(value);
            event.SetEventType(wxEVT_CHOICE);
        }
        event.SetId(fieldId);
        event.SetInt(value);
        event.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(event);
    }

    static void Relaid(VPanel* panel)
    {
        EXPECT_TRUE(panel->IsRebuildPending());
        EXPECT_TRUE(PumpUntil([panel] { return !panel->IsRebuildPending(); }));
    }

    // The whole tool, in a frame fitted to its layout.
    void Picture(VPanel* panel, const wxString& name)
    {
        frame->SetClientSize(panel->GetSizer()->GetMinSize() + wxSize(10, 10));
        panel->SetSize(frame->GetClientSize());
        wxImage image = GrabWhenDrawn(panel, HasDarkPixel);
        EXPECT_TRUE(image.IsOk());
        EXPECT_TRUE(HasDarkPixel(image));
        SaveScreenshot(image, name);
    }

    QVPanelWorld world{wxT("tool"), wxSize(1200, 900)};
    wxFrame* frame = world.frame;
    QDb db;

private:
    std::vector<int> m_records;
};
