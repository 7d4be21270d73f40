// The colour glass pictures: beer and wine colours as pictures of a filled glass, read from the
// installation's icons when first shown and kept in a small and a large size, and their addresses
// for HTML reports.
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

// One picture in both sizes, [0] small and [1] large; owned here, null where it did not load.
struct Glass
{
    wxBitmap* sizes[2] = {};
    bool tried = false;  // its file was read (or found missing) since the last InitGlasses
};
Glass s_beer[BEER_GLASSES];
Glass s_wine[WINE_GLASSES];
long s_filesDecoded = 0;

const wchar_t* BeerSetName()
{
    return QGetOpt()->GetInt(O_GLASS_NSRM) != 0 ? L"NSRM" : L"SRM";
}

// The picture file, when it is one; nothing is shown for a broken file, not even an error box.
bool DecodeGlass(const wxString& path, wxImage& image)
{
    if (!wxFileName::IsFileReadable(path))
        return false;
    wxLogNull quiet;
    ++s_filesDecoded;
    return image.LoadFile(path, wxBITMAP_TYPE_ANY) && image.IsOk();
}

// A new bitmap of the picture at 1 / `divisor` of its size; null when no pixel would be left.
wxBitmap* ScaledGlass(const wxImage& image, int divisor)
{
    int width = image.GetWidth() / divisor, height = image.GetHeight() / divisor;
    if (divisor <= 0 || width <= 0 || height <= 0)
        return nullptr;
    wxBitmap* bitmap = new wxBitmap(image.Scale(width, height, wxIMAGE_QUALITY_HIGH));
    if (bitmap->IsOk())
        return bitmap;
    delete bitmap;
    return nullptr;
}

// The glass of one picture file of the installation, its file decoded once for both sizes the
// first time either is asked for.
wxBitmap* GlassOf(Glass& glass, const wxString& name, int number, bool large)
{
    if (!glass.tried)
    {
        glass.tried = true;
        wxString path;
        QResource::GetIconPath(path, name, number);
        wxImage image;
        if (DecodeGlass(path, image))
        {
            glass.sizes[0] = ScaledGlass(image, SMALL_DIVISOR);
            glass.sizes[1] = ScaledGlass(image, LARGE_DIVISOR);
        }
    }
    return glass.sizes[large ? 1 : 0];
}

template <size_t N> void FreeAll(Glass (&glasses)[N])
{
    for (Glass& glass : glasses)
    {
        for (wxBitmap*& bitmap : glass.sizes)
        {
            delete bitmap;
            bitmap = nullptr;
        }
        glass.tried = false;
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
    wxImage image;
    return divisor > 0 && DecodeGlass(path, image) ? ScaledGlass(image, divisor) : nullptr;
}

long QVDocument::GetGlassFilesDecoded()
{
    return s_filesDecoded;
}

// The pictures themselves are read when a window first shows a glass: most starts show none.
void QVDocument::InitGlasses()
{
    CleanupGlasses();
    DLog(wxT("QVDocument::InitGlasses: %s set"), BeerSetName());
}

void QVDocument::CleanupGlasses()
{
    FreeAll(s_beer);
    FreeAll(s_wine);
}

wxBitmap* QVDocument::GetBeerGlass(double srm, bool large)
{
    const int index = GetBeerGlassIndex(srm);
    return GlassOf(s_beer[index], BeerSetName(), index, large);
}

wxBitmap* QVDocument::GetWineGlass(int colour, bool large)
{
    const int index = GetWineGlassIndex(colour);
    wxString name;
    int number = 0;
    GetWineGlassName(index, name, number);
    return GlassOf(s_wine[index], name, number, large);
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
