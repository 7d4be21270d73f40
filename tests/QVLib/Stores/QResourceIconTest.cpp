// Tests of the resource store's icons: bundles made of whichever sizes of an icon exist, each file
// read only when drawn and then once, the frame's icon bundle, the icon index records take from
// the open store, and the icons of the staged installation.
#include "QResource.h"
#include "QIconFiles.h"
#include "QSchema.h"
#include "QDb.h"
#include "QData.h"

#include "QResourceIconFixture.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "VGlobals.h"

#include <wx/file.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

namespace
{
using QResourceIconTest = QResourceIconFixture;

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
    const long decoded = QIconFiles::GetDecodedCount();
    res.AddIcon(300, wxT("Hop"));
    ASSERT_TRUE(res.HasIcon(300));
    EXPECT_EQ(res.GetIconIndex(300), 0);
    EXPECT_EQ(QIconFiles::GetDecodedCount(), decoded);  // nothing is read until drawn
    const wxBitmapBundle* bundle = res.GetIconBundle(300);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetDefaultSize(), wxSize(16, 16));
    wxBitmap small = bundle->GetBitmap(wxSize(16, 16));
    EXPECT_EQ(QIconFiles::GetDecodedCount(), decoded + 1);
    wxBitmap large = bundle->GetBitmap(wxSize(64, 64));
    EXPECT_EQ(small.GetSize(), wxSize(16, 16));
    EXPECT_EQ(RedAt(small), 255);
    EXPECT_EQ(large.GetSize(), wxSize(64, 64));
    EXPECT_EQ(RedAt(large), 0);
    // No 32-pixel file: that size is scaled down from the 64-pixel picture. The 24-pixel file is
    // no picture: that size is scaled from the 64 pixels too, not up from the 16.
    for (int size : {32, 24})
    {
        SCOPED_TRACE(size);
        wxBitmap scaled = bundle->GetBitmap(wxSize(size, size));
        EXPECT_EQ(scaled.GetSize(), wxSize(size, size));
        EXPECT_EQ(RedAt(scaled), 0);
    }
    // Each of the three files was read once, whatever was drawn again.
    bundle->GetBitmap(wxSize(16, 16));
    bundle->GetBitmap(wxSize(32, 32));
    EXPECT_EQ(QIconFiles::GetDecodedCount(), decoded + 3);

    res.AddIcon(301, wxT("Missing"));
    EXPECT_FALSE(res.HasIcon(301));
    EXPECT_EQ(res.GetIconBundle(301), nullptr);
    EXPECT_EQ(res.GetFrameIconBundle(301), nullptr);
    EXPECT_EQ(res.GetIconBundles().size(), 1u);
}

// The one read of the icon folder finds the files a check of each path finds: a readable file,
// or a link to one, and neither a folder nor a link that leads nowhere; a file made after the
// read is not in it.
TEST_F(QResourceIconTest, TheFolderReadFindsTheFilesAPathCheckFinds)
{
    Paint(wxT("Hop16"), 16, 255, 0);
    const wxString icons = m_dir.File(wxT("icons/"));
    ASSERT_TRUE(wxMkdir(icons + wxT("Hop24.png")));
    ASSERT_EQ(symlink("Hop16.png", (icons + wxT("Hop32.png")).fn_str()), 0);
    ASSERT_EQ(symlink("Gone.png", (icons + wxT("Hop48.png")).fn_str()), 0);
    ASSERT_EQ(symlink("Hop24.png", (icons + wxT("Hop32@2x.png")).fn_str()), 0);
    const struct
    {
        int size;
        bool found;
    } cases[] = {{16, true}, {24, false}, {32, true}, {48, false}, {64, false}};
    QResource res;
    {
        const QIconFolder folder;
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.size);
            wxString path;
            QResource::GetIconPath(path, wxT("Hop"), c.size);
            EXPECT_EQ(wxFileName::IsFileReadable(path), c.found);
            EXPECT_EQ(QIconFolder::Holds(QIconFiles::GetFileName(wxT("Hop"), c.size)), c.found);
        }
        EXPECT_FALSE(QIconFolder::Holds(wxT("hop16.png")));  // names are told apart by case
        res.AddIcon(300, wxT("Hop"));
        Paint(wxT("Late16"), 16, 0, 255);
        EXPECT_FALSE(QIconFolder::Holds(wxT("Late16.png")));
    }
    EXPECT_TRUE(QIconFolder::Holds(wxT("Late16.png")));  // with no read living, the file itself

    // The linked 32-pixel file is drawn from its own picture, the 16 pixels grown to 32.
    const wxBitmapBundle* bundle = res.GetIconBundle(300);
    ASSERT_NE(bundle, nullptr);
    const long decoded = QIconFiles::GetDecodedCount();
    wxBitmap linked = bundle->GetBitmap(wxSize(32, 32));
    EXPECT_EQ(QIconFiles::GetDecodedCount(), decoded + 1);
    EXPECT_EQ(linked.GetSize(), wxSize(32, 32));
    EXPECT_EQ(RedAt(linked), 255);
}

TEST_F(QResourceIconTest, TheOpenStoreKnowsItsIconsAndTheFramesBundle)
{
    QResource res;
    OpenHopStore(res);
    EXPECT_TRUE(res.HasIcon(300));
    EXPECT_FALSE(res.HasIcon(302));

    std::unique_ptr<wxIconBundle> frame(res.GetFrameIconBundle(300));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetIconCount(), 5u);  // 16, 24, 32, 48 and 64 pixels
}

TEST(QResourceStagedIconTest, TheInstalledArrowsHaveIcons)
{
    wxString dir;
    QGetResourceDir(dir);
    QResource res;
    const long decoded = QIconFiles::GetDecodedCount();
    res.InitResources(dir);
    // The store knows every icon but has read none of their files.
    EXPECT_GT(res.GetIconBundles().size(), 100u);
    EXPECT_EQ(QIconFiles::GetDecodedCount(), decoded);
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
