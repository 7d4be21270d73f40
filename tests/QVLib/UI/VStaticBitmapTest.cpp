// Tests of the static bitmap control under Xvfb: sizes, and what it paints for a bitmap, an icon
// and neither.
#include "VStaticBitmap.h"

#include "ControlTestSupport.h"
#include "QResourceIconFixture.h"
#include "VButton.h"
#include "QVResourceFiles.h"

#include <wx/bmpbndl.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/iconbndl.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
wxBitmap Filled(int width, int height, const wxColour& colour)
{
    wxBitmap bitmap(width, height);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    return bitmap;
}

const wxColour kIconBlue(20, 0, 220);  // the fixture paints without green
const wxColour kCanvas(255, 0, 255);

wxImage PaintControl(VStaticBitmap* control, wxSize size = wxSize(24, 24))
{
    wxBitmap bitmap = Filled(size.x, size.y, kCanvas);
    {
        wxMemoryDC dc(bitmap);
        control->DoPainting(dc, size);
    }
    return bitmap.ConvertToImage();
}

// A resource store whose only icon is 7, painted blue at 16 pixels into the fixture's own
// installation folder.
class BitmapFixture : public QResourceIconFixture
{
protected:
    void SetUp() override
    {
        QResourceIconFixture::SetUp();
        m_frame = new wxFrame(nullptr, wxID_ANY, wxT("Bitmap"));
        Paint(wxT("Seven16"), 16, kIconBlue.Red(), kIconBlue.Blue());
        m_resources.reset(new QVInstalledResources({{"Menu", 7, "M_SEVEN", "Seven", "Seven"}}));
        ASSERT_TRUE(m_resources->IsOk());
    }
    void TearDown() override
    {
        m_frame->Destroy();
        m_resources.reset();
        QResourceIconFixture::TearDown();
    }
    wxFrame* m_frame = nullptr;
    std::unique_ptr<QVInstalledResources> m_resources;
};

TEST_F(BitmapFixture, MinimumSizes)
{
    VStaticBitmap* picture = new VStaticBitmap(m_frame, wxID_ANY, Filled(10, 6, *wxRED), false);
    EXPECT_EQ(picture->GetMinSize(), wxSize(14, 10));  // a 2-pixel margin all round
    VStaticBitmap* icon = new VStaticBitmap(m_frame, wxID_ANY, 7, 24, false);
    EXPECT_EQ(icon->GetMinSize(), wxSize(24, 24));
    EXPECT_FALSE(icon->AcceptsFocus());
    EXPECT_EQ(icon->GetName(), wxT("panel"));
}

TEST_F(BitmapFixture, NothingToShowPaintsNothingOrWhite)
{
    VStaticBitmap* bare = new VStaticBitmap(m_frame, wxID_ANY, wxNullBitmap, false);
    wxImage image = PaintControl(bare);
    EXPECT_EQ(Pixel(image, 0, 0), kCanvas);
    EXPECT_EQ(Pixel(image, 12, 12), kCanvas);

    VStaticBitmap* white = new VStaticBitmap(m_frame, wxID_ANY, wxNullBitmap, true);
    image = PaintControl(white);
    EXPECT_EQ(Pixel(image, 0, 0), *wxWHITE);
    EXPECT_EQ(Pixel(image, 23, 23), *wxWHITE);

    // An icon id the store has no icon for paints nothing either.
    VStaticBitmap* unknown = new VStaticBitmap(m_frame, wxID_ANY, 8, 16, false);
    EXPECT_EQ(Pixel(PaintControl(unknown), 4, 4), kCanvas);
}

TEST_F(BitmapFixture, IconThenBitmapWins)
{
    VStaticBitmap* control = new VStaticBitmap(m_frame, wxID_ANY, 7, 16, false);
    wxImage image = PaintControl(control);
    EXPECT_EQ(Pixel(image, 0, 0), kIconBlue);  // the icon at the origin
    EXPECT_EQ(Pixel(image, 15, 15), kIconBlue);
    EXPECT_EQ(Pixel(image, 20, 20), kCanvas);

    control->SetBitmap(Filled(8, 8, *wxRED));
    image = PaintControl(control);
    EXPECT_EQ(Pixel(image, 0, 0), kCanvas);  // the bitmap sits 2 pixels in
    EXPECT_EQ(Pixel(image, 2, 2), *wxRED);
    EXPECT_EQ(Pixel(image, 9, 9), *wxRED);
    EXPECT_EQ(Pixel(image, 12, 12), kCanvas);
}

// Buttons and static bitmaps take their icons from the open resource store.
using StoreIconTest = QResourceIconFixture;

TEST_F(StoreIconTest, TheOpenStoreGivesButtonsAndBitmapsTheirIcons)
{
    QResource res;
    OpenHopStore(res);

    wxBitmapBundle bundle;
    EXPECT_TRUE(VButton::GetIconBundle(300, bundle));
    EXPECT_TRUE(bundle.IsOk());
    EXPECT_FALSE(VButton::GetIconBundle(302, bundle));

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("Icons"));
    VStaticBitmap* hop = new VStaticBitmap(frame, wxID_ANY, 300, 32, false);
    EXPECT_EQ(Pixel(PaintControl(hop, wxSize(32, 32)), 31, 31), wxColour(255, 0, 0));  // 32 pixels
    VStaticBitmap* none = new VStaticBitmap(frame, wxID_ANY, 302, 32, false);
    EXPECT_EQ(Pixel(PaintControl(none, wxSize(32, 32)), 16, 16), kCanvas);
    frame->Destroy();
}
}  // namespace
