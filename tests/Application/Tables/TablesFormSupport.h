// What the form tests of the table modules share: the modal dialog on top, the panel a dialog
// holds, a record's form and a table's chooser run modally while a driver acts in them.
#pragma once

#include "ControlTestSupport.h"
#include "QData.h"
#include "QDb.h"
#include "QVTestSupport.h"
#include "VPanel.h"

#include <wx/app.h>
#include <wx/dialog.h>

#include <gtest/gtest.h>

#include <functional>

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

// Queues `driver` to run in the next modal dialog's loop with the dialog's panel; the driver must
// end the dialog. A dialog without a panel is cancelled and fails the test.
inline void DriveTopForm(const std::function<void(wxDialog*, VPanel*)>& driver)
{
    wxTheApp->CallAfter(
        [driver]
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
}

// Edits `record` in its form `templateId` over `parent`; `driver` runs in the dialog's loop with
// its panel and must end the dialog. True when the dialog was confirmed.
inline bool RunForm(wxWindow* parent, QData& record, int templateId,
                    const std::function<void(wxDialog*, VPanel*)>& driver)
{
    DriveTopForm(driver);
    QVAllowModal allow;
    return record.DoModalEdit(parent, templateId, wxT("Form"), nullptr, false);
}

// Runs the chooser `templateId` of the top table `table` into `receiver` over `parent` while
// `driver` acts in its loop; the chooser's answer.
inline int RunChooser(wxWindow* parent, QDb& db, int table, int templateId, int receiver,
                      const std::function<void(VPanel*)>& driver)
{
    VPanel* panel = new VPanel(parent, wxID_ANY);
    wxTheApp->CallAfter([=] { driver(panel); });
    QVAllowModal allow;
    QData items(&db, db.GetTopTable(table));
    return panel->DoChooseModal(parent, &db, receiver, templateId, wxT("Choose"), &items, false,
                                nullptr, nullptr);
}
