// What the form tests of the table modules share: the modal dialog on top, a click on one of its
// buttons, the panel a dialog holds, and a record's form run modally while a driver acts in it.
#pragma once

#include "QData.h"
#include "QVTestSupport.h"
#include "VPanel.h"

#include <wx/app.h>
#include <wx/dialog.h>

#include <gtest/gtest.h>

#include <functional>

// The modal dialog on top, or null.
inline wxDialog* TopDialog()
{
    wxDialog* top = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(w); dialog && dialog->IsModal())
            top = dialog;
    return top;
}

inline void Click(wxWindow* within, int id)
{
    wxWindow* button = within->FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// The data panel inside `window`, or null.
inline VPanel* FindPanel(wxWindow* window)
{
    if (auto* panel = dynamic_cast<VPanel*>(window))
        return panel;
    for (wxWindow* child : window->GetChildren())
        if (VPanel* panel = FindPanel(child))
            return panel;
    return nullptr;
}

// Edits `record` in its form `templateId` over `parent`; `driver` runs in the dialog's loop with
// its panel and must end the dialog. True when the dialog was confirmed.
inline bool RunForm(wxWindow* parent, QData& record, int templateId,
                    const std::function<void(wxDialog*, VPanel*)>& driver)
{
    wxTheApp->CallAfter(
        [&]
        {
            wxDialog* dialog = TopDialog();
            VPanel* panel = dialog ? FindPanel(dialog) : nullptr;
            if (!panel)
            {
                ADD_FAILURE() << "no form";
                if (dialog)
                    dialog->EndModal(VID_CANCEL);
                return;
            }
            driver(dialog, panel);
        });
    QVAllowModal allow;
    return record.DoModalEdit(parent, templateId, wxT("Form"), nullptr, false);
}
