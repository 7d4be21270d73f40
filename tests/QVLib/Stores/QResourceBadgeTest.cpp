// Tests of the badge icons the build paints into the installation's icons folder: the letters of
// a badge stand whole inside its tile at every size, three letters in a 16-pixel tile too.
#include "QVTestSupport.h"
#include "VGlobals.h"

#include <wx/image.h>

#include <gtest/gtest.h>

namespace
{
// A pixel of the painted letters: the letters are white, every tile colour is darker.
bool IsLetterPixel(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) > 200 && image.GetGreen(x, y) > 200 && image.GetBlue(x, y) > 200;
}

TEST(QResourceBadgeTest, TheLettersOfEveryBadgeStandWholeInsideItsTile)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxString dir;
    QGetResourceDir(dir);
    // Badges of one, two and three letters (resources/icons/icons.txt).
    const wxString badges[] = {wxT("Inventory"), wxT("Calendar"),  wxT("Carbonation"),
                               wxT("ToolWtVol"), wxT("Equipment"), wxT("Hops")};
    for (const wxString& badge : badges)
        for (int size : {16, 24, 32, 48})
        {
            SCOPED_TRACE(wxString::Format(wxT("%s%d"), badge, size).ToStdString());
            wxImage image(dir + wxT("icons/") + badge + wxString::Format(wxT("%d.png"), size));
            ASSERT_TRUE(image.IsOk());
            ASSERT_TRUE(image.HasAlpha());
            int left = size, right = -1;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    if (IsLetterPixel(image, x, y))
                    {
                        // On the opaque face of the tile, never on its rounded, see-through edge.
                        EXPECT_EQ(image.GetAlpha(x, y), 255) << x << "," << y;
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            ASSERT_GE(right, left);
            // A dot of margin either side: no column of a letter falls off the tile.
            EXPECT_GE(left, 1);
            EXPECT_LE(right, size - 2);
        }
}
}  // namespace
