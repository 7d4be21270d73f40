// Tests of the colour glass pictures: which picture a beer or wine colour takes, the pictures read
// when first shown, once for both sizes, the addresses reports get, and missing or broken
// picture files.
#include "ShellTestWorld.h"

#include "ControlTestSupport.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "VGlobals.h"

#include <wx/bitmap.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

namespace
{
wxString InstallIcon(const wxString& file)
{
    wxString folder;
    QGetResourceDir(folder);
    return folder + wxT("icons/") + file;
}
}  // namespace

// Rounded to the nearest whole SRM, limited to 0 .. 36.
TEST(QVGlassTest, BeerIndexRoundsAndLimits)
{
    const struct
    {
        double srm;
        int index;
    } cases[] = {{0.49, 0}, {0.5, 1}, {10.2, 10}, {10.5, 11},  {36.4, 36}, {80, 36},
                 {-0.4, 0}, {-3, 0},  {35.5, 36}, {1e300, 36}, {-1e300, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.srm);
        EXPECT_EQ(QVDocument::GetBeerGlassIndex(c.srm), c.index);
    }
}

// One picture per 100 of the wine colour: whites, reds, then every other stemmed beer glass.
TEST(QVGlassTest, WineIndexAndItsPicture)
{
    const struct
    {
        int colour;
        int index;
        const wchar_t* name;
        int number;
    } cases[] = {{599, 5, L"WHITE", 6},   {600, 6, L"RED", 1},    {1799, 17, L"RED", 12},
                 {1800, 18, L"NSRM", 1},  {1900, 19, L"NSRM", 3}, {3200, 32, L"NSRM", 29},
                 {9999, 32, L"NSRM", 29}, {-50, 0, L"WHITE", 1},  {-250, 0, L"WHITE", 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.colour);
        int index = QVDocument::GetWineGlassIndex(c.colour);
        EXPECT_EQ(index, c.index);
        wxString name;
        int number = 0;
        QVDocument::GetWineGlassName(index, name, number);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(number, c.number);
    }
}

// The document reads no picture at its start; a glass's file is read once, for both sizes, the
// first time either is shown. The icon files are 192 x 256 pixels.
TEST(QVGlassTest, PicturesAreReadOnceWhenFirstShownInBothSizes)
{
    ShellWorld world;
    const long before = QVDocument::GetGlassFilesDecoded();
    world.Document();
    EXPECT_EQ(QVDocument::GetGlassFilesDecoded(), before);
    ASSERT_NE(QVDocument::GetBeerGlass(10.2, /*large=*/false), nullptr);
    EXPECT_EQ(QVDocument::GetGlassFilesDecoded(), before + 1);
    ASSERT_NE(QVDocument::GetBeerGlass(10.2, /*large=*/true), nullptr);
    ASSERT_NE(QVDocument::GetBeerGlass(9.6, /*large=*/false), nullptr);  // the same glass, SRM 10
    EXPECT_EQ(QVDocument::GetGlassFilesDecoded(), before + 1);
    // A new colour set lets go of the pictures: the next glass shown is read anew.
    QVDocument::InitGlasses();
    ASSERT_NE(QVDocument::GetBeerGlass(10.2, /*large=*/true), nullptr);
    EXPECT_EQ(QVDocument::GetGlassFilesDecoded(), before + 2);
    for (double srm : {0.0, 10.2, 36.0})
    {
        SCOPED_TRACE(srm);
        wxBitmap* small = QVDocument::GetBeerGlass(srm, /*large=*/false);
        wxBitmap* large = QVDocument::GetBeerGlass(srm, /*large=*/true);
        ASSERT_TRUE(small && large);
        EXPECT_EQ(small->GetSize(), wxSize(24, 32));
        EXPECT_EQ(large->GetSize(), wxSize(48, 64));
    }
    for (int colour : {0, 700, 1800, 3200})
    {
        SCOPED_TRACE(colour);
        ASSERT_TRUE(QVDocument::GetWineGlass(colour, false) &&
                    QVDocument::GetWineGlass(colour, true));
        EXPECT_EQ(QVDocument::GetWineGlass(colour, true)->GetSize(), wxSize(48, 64));
    }
    // Darker beer, darker glass: the middle of the drink at SRM 2 against SRM 30.
    wxImage pale = QVDocument::GetBeerGlass(2, true)->ConvertToImage();
    wxImage dark = QVDocument::GetBeerGlass(30, true)->ConvertToImage();
    EXPECT_GT(pale.GetGreen(24, 30), dark.GetGreen(24, 30) + 100);
}

// Option 9829 picks the stemmed set for beer, in the pictures and in report addresses, which
// lie on the cloud service's host (here the tests' loopback address).
TEST(QVGlassTest, BeerAddressFollowsTheColourSet)
{
    ShellWorld world;
    world.Document();
    wxString host = world.Opts().GetString(O_CLOUD_SERVER);
    ASSERT_TRUE(host.StartsWith(wxT("http://127.0.0.1:")));
    wxString reference;
    world.Opts().SetInt(O_GLASS_NSRM, 1);
    EXPECT_TRUE(QVDocument::GetBeerGlassFile(10.2, reference));
    EXPECT_EQ(reference, host + wxT("/web/images/NSRM10.png"));
    world.Opts().SetInt(O_GLASS_NSRM, 0);
    EXPECT_TRUE(QVDocument::GetBeerGlassFile(10.2, reference));
    EXPECT_EQ(reference, host + wxT("/web/images/SRM10.png"));
    EXPECT_TRUE(QVDocument::GetBeerGlassFile(-3, reference));
    EXPECT_EQ(reference, host + wxT("/web/images/SRM0.png"));

    // The straight and the stemmed glass differ where the stemmed one has its stem.
    QVDocument::InitGlasses();
    wxImage straight = QVDocument::GetBeerGlass(10, true)->ConvertToImage();
    world.Opts().SetInt(O_GLASS_NSRM, 1);
    QVDocument::InitGlasses();
    wxImage stemmed = QVDocument::GetBeerGlass(10, true)->ConvertToImage();
    EXPECT_GT(straight.GetAlpha(10, 50), 200);  // the straight glass's drink reaches the side
    EXPECT_LT(stemmed.GetAlpha(10, 50), 50);    // beside the stem nothing
}

// A server address the HTTP client would not use does not go into reports either.
TEST(QVGlassTest, BeerAddressNeverTakesARefusedHost)
{
    ShellWorld world;
    world.Opts().SetInt(O_GLASS_NSRM, 0);
    const struct
    {
        const wchar_t* server;
        const wchar_t* expected;
    } cases[] = {
        {L"https://brew.example:8443/api/", L"https://brew.example:8443/web/images/SRM5.png"},
        {L"http://brew.example", L"https://cloud.quillvane.example/web/images/SRM5.png"},
        {L"not an address", L"https://cloud.quillvane.example/web/images/SRM5.png"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.server);
        world.Opts().SetString(O_CLOUD_SERVER, c.server);
        wxString reference;
        QVDocument::GetBeerGlassFile(5, reference);
        EXPECT_EQ(reference, c.expected);
    }
}

TEST(QVGlassTest, WineAddressIsTheInstalledFile)
{
    wxString folder, reference;
    QGetResourceDir(folder);
    EXPECT_TRUE(QVDocument::GetWineGlassFile(700, reference));
    EXPECT_EQ(reference, wxT("file://") + folder + wxT("icons/RED2.png"));
    EXPECT_TRUE(QVDocument::GetWineGlassFile(3200, reference));
    EXPECT_EQ(reference, wxT("file://") + folder + wxT("icons/NSRM29.png"));
}

// A folder with a blank and a "#" still gives one address that names the file.
TEST(QVGlassTest, WineAddressEscapesTheFolder)
{
    QVTempDir temp;
    wxString folder = temp.Path() + wxT("/my #1 install/");
    InstallFolder install(folder);
    wxString reference;
    QVDocument::GetWineGlassFile(700, reference);
    EXPECT_EQ(reference, wxT("file://") + temp.Path() + wxT("/my%20%231%20install/icons/RED2.png"));
}

// Missing and broken picture files leave no picture; nothing else changes.
TEST(QVGlassTest, MissingOrBrokenPicturesGiveNull)
{
    ShellWorld world;
    world.Document();
    QVTempDir install;
    ASSERT_TRUE(wxMkdir(install.File(wxT("icons"))));
    wxFFile broken(install.File(wxT("icons/SRM10.png")), wxT("wb"));
    ASSERT_TRUE(broken.IsOpened());
    broken.Write(wxString(wxT("not a picture")));
    broken.Close();
    world.Opts().SetInt(O_GLASS_NSRM, 0);
    {
        InstallFolder folder(install.Path() + wxT("/"));
        EXPECT_EQ(QVDocument::LoadGlassImage(install.File(wxT("icons/SRM10.png")), 8), nullptr);
        EXPECT_EQ(QVDocument::LoadGlassImage(install.File(wxT("icons/none.png")), 8), nullptr);
        QVDocument::InitGlasses();
        EXPECT_EQ(QVDocument::GetBeerGlass(10, false), nullptr);
        EXPECT_EQ(QVDocument::GetBeerGlass(11, true), nullptr);
        EXPECT_EQ(QVDocument::GetWineGlass(700, true), nullptr);
    }
    // A divisor that leaves no pixel, or none at all.
    EXPECT_EQ(QVDocument::LoadGlassImage(InstallIcon(wxT("SRM10.png")), 300), nullptr);
    EXPECT_EQ(QVDocument::LoadGlassImage(InstallIcon(wxT("SRM10.png")), 0), nullptr);
    wxBitmap* loaded = QVDocument::LoadGlassImage(InstallIcon(wxT("SRM10.png")), 2);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetSize(), wxSize(96, 128));
    delete loaded;
    QVDocument::InitGlasses();  // back to the installed pictures
    EXPECT_NE(QVDocument::GetBeerGlass(10, false), nullptr);
}

// The glasses as a dialog shows them, small and large, saved for a person to look at.
TEST(QVGlassTest, ScreenshotOfTheGlasses)
{
    ShellWorld world;
    world.Document();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("Glasses"));
    wxPanel* panel = new wxPanel(frame);
    panel->SetBackgroundColour(*wxWHITE);
    wxBoxSizer* rows = new wxBoxSizer(wxVERTICAL);
    auto addRow = [&](wxBitmap* (*get)(int, bool), const std::vector<int>& values, bool large)
    {
        wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
        for (int value : values)
            if (wxBitmap* bitmap = get(value, large))
                row->Add(new wxStaticBitmap(panel, wxID_ANY, *bitmap), 0, wxALL, 3);
        rows->Add(row);
    };
    auto beer = [](int srm, bool large) { return QVDocument::GetBeerGlass(srm, large); };
    const std::vector<int> srms = {1, 2, 3, 4, 6, 8, 10, 13, 17, 20, 25, 30, 36};
    world.Opts().SetInt(O_GLASS_NSRM, 0);
    QVDocument::InitGlasses();
    addRow(beer, srms, true);
    addRow(beer, srms, false);
    world.Opts().SetInt(O_GLASS_NSRM, 1);
    QVDocument::InitGlasses();
    addRow(beer, srms, true);
    addRow(&QVDocument::GetWineGlass, {0, 200, 500, 600, 900, 1200, 1500, 1700, 1800, 2500, 3200},
           true);
    panel->SetSizerAndFit(rows);
    frame->SetClientSize(panel->GetSize());
    frame->Show();
    wxImage shot = GrabWhenDrawn(panel, HasDarkPixel);
    SaveScreenshot(shot, wxT("glasses"));
    EXPECT_TRUE(HasDarkPixel(shot));
    frame->Destroy();
    PumpFor(50);
}
