// Tests of the resource store's icons: bundles made of whichever sizes of an icon exist, the
// icon lookups it gives buttons and static bitmaps, the frame's icon bundle, and the icons of
// the staged installation.
#include "QResource.h"
#include "QSchema.h"
#include "QDb.h"
#include "QData.h"

#include "QVResIds.h"
#include "QVResourceFiles.h"
#include "QVTestSupport.h"
#include "VButton.h"
#include "VGlobals.h"
#include "VStaticBitmap.h"

#include <wx/bitmap.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// An installation folder of the test's own: "icons/" with the files a test paints.
class QResourceIconTest : public testing::Test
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
    static unsigned char RedAt(const wxBitmap& bitmap)
    {
        return bitmap.ConvertToImage().GetRed(bitmap.GetWidth() / 2, bitmap.GetHeight() / 2);
    }

    QVTempDir m_dir;
    wxString m_install;
    bool m_hadInstall = false;
};

TEST_F(QResourceIconTest, TheFilesOfAnIconAreNamedBySize)
{
    wxString path;
    QResource::GetIconPath(path, wxT("Hop"), 64);
    EXPECT_EQ(path, m_dir.Path() + wxT("/icons/Hop32@2x.png"));
    QResource::GetIconPath(path, wxT("Hop"), 24);
    EXPECT_EQ(path, m_dir.Path() + wxT("/icons/Hop24.png"));
    QResource::GetIconPath(path, wxT("Hop"), -1);
    EXPECT_EQ(path, m_dir.Path() + wxT("/icons/Hop.png"));
}

TEST_F(QResourceIconTest, ABundleHoldsTheSizesThatExist)
{
    Paint(wxT("Hop16"), 16, 255, 0);     // red at 16 pixels
    Paint(wxT("Hop32@2x"), 64, 0, 255);  // blue at 64 pixels
    // A 24-pixel file that is no picture is skipped.
    ASSERT_TRUE(wxFile(m_dir.File(wxT("icons/Hop24.png")), wxFile::write).IsOpened());

    QResource res;
    res.AddIcon(300, wxT("Hop"));
    ASSERT_TRUE(res.HasIcon(300));
    EXPECT_EQ(res.GetIconIndex(300), 0);
    const wxBitmapBundle* bundle = res.GetIconBundle(300);
    ASSERT_NE(bundle, nullptr);
    wxBitmap small = bundle->GetBitmap(wxSize(16, 16));
    wxBitmap large = bundle->GetBitmap(wxSize(64, 64));
    EXPECT_EQ(small.GetSize(), wxSize(16, 16));
    EXPECT_EQ(RedAt(small), 255);
    EXPECT_EQ(large.GetSize(), wxSize(64, 64));
    EXPECT_EQ(RedAt(large), 0);
    // No 32-pixel file: that size is scaled from the 64-pixel picture.
    EXPECT_EQ(RedAt(bundle->GetBitmap(wxSize(32, 32))), 0);

    res.AddIcon(301, wxT("Missing"));
    EXPECT_FALSE(res.HasIcon(301));
    EXPECT_EQ(res.GetIconBundle(301), nullptr);
    EXPECT_EQ(res.GetFrameIconBundle(301), nullptr);
    EXPECT_EQ(res.GetIconBundles().size(), 1u);
}

TEST_F(QResourceIconTest, TheOpenStoreGivesButtonsAndBitmapsTheirIcons)
{
    Paint(wxT("Hop16"), 16, 255, 0);
    Paint(wxT("Hop32"), 32, 255, 0);
    ASSERT_TRUE(QVWriteResourceFile(
        m_dir.File(wxT("Resources.sqlite")),
        {{"Menu", 300, "M_HOPS", "Hops", "Hop"}, {"Menu", 302, "M_NONE", "None", ""}}));
    QResource res;
    res.InitResources(m_dir.Path() + wxT("/"));
    EXPECT_TRUE(res.HasIcon(300));
    EXPECT_FALSE(res.HasIcon(302));

    VIconBundleLookup buttons = VButton::SetIconBundleLookup(nullptr);
    VButton::SetIconBundleLookup(buttons);
    ASSERT_NE(buttons, nullptr);
    wxBitmapBundle bundle;
    EXPECT_TRUE(buttons(300, bundle));
    EXPECT_TRUE(bundle.IsOk());
    EXPECT_FALSE(buttons(302, bundle));

    VStaticIconLookup bitmaps = VStaticBitmap::SetIconLookup(nullptr);
    VStaticBitmap::SetIconLookup(bitmaps);
    ASSERT_NE(bitmaps, nullptr);
    const wxIconBundle* icons = bitmaps(300);
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->GetIcon(wxSize(32, 32)).GetWidth(), 32);
    EXPECT_EQ(bitmaps(302), nullptr);

    std::unique_ptr<wxIconBundle> frame(res.GetFrameIconBundle(300));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetIconCount(), 5u);  // 16, 24, 32, 48 and 64 pixels
}

TEST(QResourceStagedIconTest, TheInstalledArrowsHaveIcons)
{
    wxString dir;
    QGetResourceDir(dir);
    QResource res;
    res.InitResources(dir);
    EXPECT_TRUE(res.HasIcon(M_UP));
    EXPECT_TRUE(res.HasIcon(M_DOWN));
    EXPECT_EQ(res.GetUpArrowId(), M_UP);

    // A record's icon index comes from the open store, by its record type's icon id.
    QDb db;
    QSchema* type = new QSchema(db, 21690, wxT("Arrowed"));
    QData record(db, *type);
    type->SetIconId(-1);
    EXPECT_EQ(record.GetIconIndex(), -1);
    type->SetIconId(M_DOWN);
    EXPECT_EQ(record.GetIconIndex(), res.GetIconIndex(M_DOWN));
    EXPECT_GE(record.GetTextIconIndex(), 0);
    record.Free();
}
}  // namespace
