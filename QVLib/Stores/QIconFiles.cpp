// The icon bundles of the resource store: which files of an icon exist, and their pictures decoded
// and scaled on first use.
#include "QIconFiles.h"

#include "QResource.h"

#include <wx/filename.h>
#include <wx/image.h>

#include <cstring>

long QIconFiles::s_decoded = 0;

namespace
{
const int ICON_SIZES[] = {16, 24, 32, 48, 64};
}

QIconFiles* QIconFiles::Find(const wxString& name)
{
    QIconFiles* icon = new QIconFiles(name);
    for (int size : ICON_SIZES)
    {
        wxString path;
        QResource::GetIconPath(path, name, size);
        if (wxFileName::IsFileReadable(path))
            icon->m_files.push_back(File{size, wxBitmap(), false});
    }
    if (!icon->m_files.empty())
        return icon;
    delete icon;
    return nullptr;
}

wxSize QIconFiles::GetDefaultSize() const
{
    const int size = m_files.empty() ? ICON_SIZES[0] : m_files.front().size;
    return wxSize(size, size);
}

wxSize QIconFiles::GetPreferredBitmapSizeAtScale(double scale) const
{
    return DoGetPreferredSize(scale);
}

double QIconFiles::GetNextAvailableScale(size_t& index) const
{
    if (index >= m_files.size())
        return 0.0;
    return double(m_files[index++].size) / m_files.front().size;
}

const wxBitmap* QIconFiles::Decoded(File& file)
{
    if (!file.tried)
    {
        file.tried = true;
        ++s_decoded;
        // A file whose picture is not the size its name says is drawn at the named size.
        if (QResource::LoadIcon(m_name, file.size, file.image) &&
            file.image.GetSize() != wxSize(file.size, file.size))
            wxBitmap::Rescale(file.image, wxSize(file.size, file.size));
    }
    return file.image.IsOk() ? &file.image : nullptr;
}

// The picture to scale from: the smallest file larger than `size`, else the largest smaller one;
// a file that is no picture is passed over.
const wxBitmap* QIconFiles::NearestDecoded(int size)
{
    for (File& file : m_files)
        if (file.size > size)
            if (const wxBitmap* image = Decoded(file))
                return image;
    for (auto file = m_files.rbegin(); file != m_files.rend(); ++file)
        if (file->size < size)
            if (const wxBitmap* image = Decoded(*file))
                return image;
    return nullptr;
}

wxBitmap QIconFiles::GetBitmap(const wxSize& asked)
{
    const int size = asked.y > 0 ? asked.y : GetDefaultSize().y;
    for (File& file : m_files)
        if (file.size == size)
            if (const wxBitmap* image = Decoded(file))
                return *image;
    for (const Scaled& scaled : m_scaled)
        if (scaled.size == size)
            return scaled.image;
    wxBitmap made;
    if (const wxBitmap* source = NearestDecoded(size))
    {
        made = *source;
        wxBitmap::Rescale(made, wxSize(size, size));
    }
    else
    {
        // Nothing to draw from: a transparent picture keeps the controls' image lists whole.
        wxImage clear(size, size);
        clear.InitAlpha();
        std::memset(clear.GetAlpha(), 0, size_t(size) * size);
        made = wxBitmap(clear, 32);
    }
    m_scaled.push_back(Scaled{size, made});
    return made;
}
