// The colour glass pictures: beer and wine colours as pictures of a filled glass, loaded once from
// the installation's icons in a small and a large size, and their addresses for HTML reports.
#include "Shell/QVDocument.h"

#include "QOpts.h"
#include "QResource.h"
#include "QVResIds.h"
#include "VCurl.h"
#include "VGlobals.h"

#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/uri.h>

namespace
{
const int BEER_GLASSES = 37;  // SRM 0 .. 36
const int WINE_GLASSES = 33;  // 6 white, 12 red, 15 of the stemmed beer set
const int SMALL_DIVISOR = 8, LARGE_DIVISOR = 4;

// [0] small, [1] large; owned here, null where a picture did not load.
wxBitmap* s_beer[2][BEER_GLASSES] = {};
wxBitmap* s_wine[2][WINE_GLASSES] = {};

const wchar_t* BeerSetName()
{
    return QGetOpt()->GetInt(O_GLASS_NSRM) != 0 ? L"NSRM" : L"SRM";
}

// Loads both sizes of one picture file of the installation.
void LoadBothSizes(const wxString& name, int number, wxBitmap*& small, wxBitmap*& large)
{
    wxString path;
    QResource::GetIconPath(path, name, number);
    small = QVDocument::LoadGlassImage(path, SMALL_DIVISOR);
    large = QVDocument::LoadGlassImage(path, LARGE_DIVISOR);
}

template <size_t N> void FreeAll(wxBitmap* (&bitmaps)[N])
{
    for (wxBitmap*& bitmap : bitmaps)
    {
        delete bitmap;
        bitmap = nullptr;
    }
}
}  // namespace

// Reports take beer glasses from the cloud service's web pages.
wxString QVDocument::CloudWebHost()
{
    wxURI server(QGetOpt()->GetString(O_CLOUD_SERVER));
    wxString host = server.GetScheme() + wxT("://") + server.GetServer();
    if (server.HasPort())
        host += wxT(":") + server.GetPort();
    if (server.HasScheme() && server.HasServer() && VCurl::IsAllowedAddress(host.utf8_string()))
        return host;
    DLog(wxT("QVDocument::CloudWebHost: cloud server %s refused, using the default"),
         server.BuildURI());
    wxURI fallback(O_CLOUD_SERVER_DEFAULT);
    return fallback.GetScheme() + wxT("://") + fallback.GetServer();
}

int QVDocument::GetBeerGlassIndex(double srm)
{
    double rounded = srm + 0.5;
    if (!(rounded >= 1))  // below 0.5, and a value that is no number
        return 0;
    return rounded >= BEER_GLASSES - 1 ? BEER_GLASSES - 1 : int(rounded);
}

int QVDocument::GetWineGlassIndex(int colour)
{
    int index = colour / 100;  // truncated toward zero: -50 is the first picture
    return index < 0 ? 0 : index >= WINE_GLASSES ? WINE_GLASSES - 1 : index;
}

void QVDocument::GetWineGlassName(int index, wxString& name, int& number)
{
    if (index < 6)
        name = wxT("WHITE"), number = index + 1;
    else if (index < 18)
        name = wxT("RED"), number = index - 5;
    else
        name = wxT("NSRM"), number = 2 * index - 35;
}

wxBitmap* QVDocument::LoadGlassImage(const wxString& path, int divisor)
{
    if (divisor <= 0 || !wxFileName::IsFileReadable(path))
        return nullptr;
    wxLogNull quiet;  // a broken file means no picture, not an error box
    wxImage image;
    if (!image.LoadFile(path, wxBITMAP_TYPE_ANY) || !image.IsOk())
        return nullptr;
    int width = image.GetWidth() / divisor, height = image.GetHeight() / divisor;
    if (width <= 0 || height <= 0)
        return nullptr;
    wxBitmap* bitmap = new wxBitmap(image.Scale(width, height, wxIMAGE_QUALITY_HIGH));
    if (bitmap->IsOk())
        return bitmap;
    delete bitmap;
    return nullptr;
}

void QVDocument::InitGlasses()
{
    CleanupGlasses();
    wxString beerSet = BeerSetName();
    for (int i = 0; i < BEER_GLASSES; ++i)
        LoadBothSizes(beerSet, i, s_beer[0][i], s_beer[1][i]);
    for (int i = 0; i < WINE_GLASSES; ++i)
    {
        wxString name;
        int number = 0;
        GetWineGlassName(i, name, number);
        LoadBothSizes(name, number, s_wine[0][i], s_wine[1][i]);
    }
    DLog(wxT("QVDocument::InitGlasses: %s set"), beerSet);
}

void QVDocument::CleanupGlasses()
{
    for (int size = 0; size < 2; ++size)
    {
        FreeAll(s_beer[size]);
        FreeAll(s_wine[size]);
    }
}

wxBitmap* QVDocument::GetBeerGlass(double srm, bool large)
{
    return s_beer[large ? 1 : 0][GetBeerGlassIndex(srm)];
}

wxBitmap* QVDocument::GetWineGlass(int colour, bool large)
{
    return s_wine[large ? 1 : 0][GetWineGlassIndex(colour)];
}

bool QVDocument::GetBeerGlassFile(double srm, wxString& reference)
{
    reference = CloudWebHost() + wxString::Format(wxT("/web/images/%s%d.png"), BeerSetName(),
                                                  GetBeerGlassIndex(srm));
    return true;
}

bool QVDocument::GetWineGlassFile(int colour, wxString& reference)
{
    wxString name, path;
    int number = 0;
    GetWineGlassName(GetWineGlassIndex(colour), name, number);
    QResource::GetIconPath(path, name, number);
    // As a URL: a folder named with a blank, "#" or a quote still makes one address in a report.
    reference = wxFileSystem::FileNameToURL(wxFileName(path));
    return true;
}
