// The window world of tests that lay records out on real panels: the installed resources and the
// user-interface lookups (once a run), a fresh option store over a temporary data folder, and a
// frame whose font sets the character size the layouts are declared in, as at start-up.
#pragma once

#include "ControlTestSupport.h"
#include "QOpts.h"
#include "QResource.h"
#include "QVTestSupport.h"
#include "VGlobals.h"
#include "VInstall.h"
#include "VPanel.h"

#include <wx/app.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

class QVPanelWorld
{
public:
    QVPanelWorld(const wxString& title, const wxSize& size)
    {
        static bool installed = false;
        if (!installed)
        {
            wxString folder;
            QGetResourceDir(folder);
            installed = QGetRes()->InitResources(folder);
            VInstallUILookups();
        }
        QOpts::SetAppDataDir(m_data.Path() + wxT("/"));
        m_opts = new QOpts;
        EXPECT_TRUE(m_opts->LoadOpts());
        SetOpts(m_opts);
        frame = new wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, size);
        QInitGraphics(frame);
    }
    ~QVPanelWorld()
    {
        CloseFrame();
        SetOpts(nullptr);
        delete m_opts;
        QOpts::SetAppDataDir(wxEmptyString);
    }
    QVPanelWorld(const QVPanelWorld&) = delete;
    QVPanelWorld& operator=(const QVPanelWorld&) = delete;

    // The panels' edit copies live in the database: the windows go before the records.
    void CloseFrame()
    {
        if (!frame)
            return;
        frame->Destroy();
        wxTheApp->ProcessIdle();
        frame = nullptr;
    }

    // A panel over the record laid out by the template, fitted into the frame and shown.
    VPanel* Open(QDb& db, int recordId, int templateId)
    {
        VPanel* panel = new VPanel(frame, wxID_ANY);
        EXPECT_TRUE(panel->InitDialogMode(&db, recordId, templateId, /*inDialog=*/false, 0,
                                          /*focusFirst=*/false, /*deferLayout=*/false));
        panel->OnInitDialog();
        frame->SetClientSize(panel->GetPreferredSize() + wxSize(20, 20));
        panel->SetSize(frame->GetClientSize());
        frame->Show();
        PumpFor(100);
        return panel;
    }

    wxFrame* frame = nullptr;

private:
    QVTempDir m_data;
    QOpts* m_opts = nullptr;
};
