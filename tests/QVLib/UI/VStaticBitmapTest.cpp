// Tests of the static bitmap control under Xvfb: sizes, and what it paints for a bitmap, an icon
// and neither.
#include "VStaticBitmap.h"

#include "ControlTestSupport.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/iconbndl.h>

#include <gtest/gtest.h>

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

const wxColour kIconBlue(20, 40, 220);
const wxColour kCanvas(255, 0, 255);

// An icon lookup that knows icon 7 only.
const wxIconBundle* LookupSeven(int iconId)
{
    static wxIconBundle bundle;
    if (bundle.IsEmpty())
    {
        wxIcon icon;
        icon.CopyFromBitmap(Filled(16, 16, kIconBlue));
        bundle.AddIcon(icon);
    }
    return iconId == 7 ? &bundle : nullptr;
}

wxImage Paint(VStaticBitmap* control, wxSize size = wxSize(24, 24))
{
    wxBitmap bitmap = Filled(size.x, size.y, kCanvas);
    {
        wxMemoryDC dc(bitmap);
        control->DoPainting(dc, size);
    }
    return bitmap.ConvertToImage();
}

class BitmapFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, wxT("Bitmap"));
        m_previous = VStaticBitmap::IconLookup().Get();
        VStaticBitmap::IconLookup().Set(&LookupSeven);
    }
    void TearDown() override
    {
        VStaticBitmap::IconLookup().Set(m_previous);
        m_frame->Destroy();
    }
    wxFrame* m_frame = nullptr;
    VStaticIconLookup::Func m_previous = nullptr;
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
    wxImage image = Paint(bare);
    EXPECT_EQ(Pixel(image, 0, 0), kCanvas);
    EXPECT_EQ(Pixel(image, 12, 12), kCanvas);

    VStaticBitmap* white = new VStaticBitmap(m_frame, wxID_ANY, wxNullBitmap, true);
    image = Paint(white);
    EXPECT_EQ(Pixel(image, 0, 0), *wxWHITE);
    EXPECT_EQ(Pixel(image, 23, 23), *wxWHITE);

    // An icon id the store has no icon for paints nothing either.
    VStaticBitmap* unknown = new VStaticBitmap(m_frame, wxID_ANY, 8, 16, false);
    EXPECT_EQ(Pixel(Paint(unknown), 4, 4), kCanvas);
}

TEST_F(BitmapFixture, IconThenBitmapWins)
{
    VStaticBitmap* control = new VStaticBitmap(m_frame, wxID_ANY, 7, 16, false);
    wxImage image = Paint(control);
    EXPECT_EQ(Pixel(image, 0, 0), kIconBlue);  // the icon at the origin
    EXPECT_EQ(Pixel(image, 15, 15), kIconBlue);
    EXPECT_EQ(Pixel(image, 20, 20), kCanvas);

    control->SetBitmap(Filled(8, 8, *wxRED));
    image = Paint(control);
    EXPECT_EQ(Pixel(image, 0, 0), kCanvas);  // the bitmap sits 2 pixels in
    EXPECT_EQ(Pixel(image, 2, 2), *wxRED);
    EXPECT_EQ(Pixel(image, 9, 9), *wxRED);
    EXPECT_EQ(Pixel(image, 12, 12), kCanvas);
}
}  // namespace
