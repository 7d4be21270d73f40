// The fixture of the icon tests of the resource store and of the lookups the user-interface floor
// gives its controls: an installation folder of the test's own with the icon files a test paints.
#pragma once

#include "QResource.h"
#include "QVResourceFiles.h"
#include "QVTestSupport.h"

#include <wx/bitmap.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

class QResourceIconFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_hadInstall = wxGetEnv(wxT("QV_INSTALL_DIR"), &m_install);
        wxSetEnv(wxT("QV_INSTALL_DIR"), m_dir.Path() + wxT("/"));
        wxMkdir(m_dir.File(wxT("icons")));
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
    }
    void TearDown() override
    {
        if (m_hadInstall)
            wxSetEnv(wxT("QV_INSTALL_DIR"), m_install);
        else
            wxUnsetEnv(wxT("QV_INSTALL_DIR"));
    }
    // A square of one colour as icons/<file>.png.
    void Paint(const wxString& file, int size, unsigned char red, unsigned char blue)
    {
        wxImage image(size, size);
        image.SetRGB(wxRect(0, 0, size, size), red, 0, blue);
        ASSERT_TRUE(
            image.SaveFile(m_dir.File(wxT("icons/") + file + wxT(".png")), wxBITMAP_TYPE_PNG));
    }
    // Opens the store from a resource file of the test's folder with two menu rows: 300 with the
    // icon "Hop" painted at 16 and 32 pixels, 302 without an icon.
    void OpenHopStore(QResource& res)
    {
        Paint(wxT("Hop16"), 16, 255, 0);
        Paint(wxT("Hop32"), 32, 255, 0);
        ASSERT_TRUE(QVWriteResourceFile(
            m_dir.File(wxT("Resources.sqlite")),
            {{"Menu", 300, "M_HOPS", "Hops", "Hop"}, {"Menu", 302, "M_NONE", "None", ""}}));
        res.InitResources(m_dir.Path() + wxT("/"));
    }
    static unsigned char RedAt(const wxBitmap& bitmap)
    {
        return bitmap.ConvertToImage().GetRed(bitmap.GetWidth() / 2, bitmap.GetHeight() / 2);
    }

    QVTempDir m_dir;
    wxString m_install;
    bool m_hadInstall = false;
};
