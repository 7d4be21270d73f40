// The icon bundles of the resource store: which files of an icon exist, and their pictures decoded
// and scaled on first use.
#include "QIconFiles.h"

#include "QResource.h"
#include "VGlobals.h"

#include <wx/filename.h>
#include <wx/image.h>

#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

long QIconFiles::s_decoded = 0;

namespace
{
const int ICON_SIZES[] = {16, 24, 32, 48, 64};
}

const QIconFolder* QIconFolder::s_current = nullptr;

QIconFolder::QIconFolder()
{
    QV_ASSERT(!s_current, wxT("QIconFolder"));
    s_current = this;
    DIR* dir = opendir(QIconFiles::GetFolderPath().fn_str());
    if (!dir)
        return;
    const int fd = dirfd(dir);
    while (const dirent* entry = readdir(dir))
    {
        // A plain file needs only the read check; anything else is asked what it leads to.
        struct stat info;
        const bool file = entry->d_type == DT_REG ||
                          (entry->d_type != DT_DIR && fstatat(fd, entry->d_name, &info, 0) == 0 &&
                           S_ISREG(info.st_mode));
        if (file && faccessat(fd, entry->d_name, R_OK, 0) == 0)
            m_names.insert(wxString(entry->d_name, wxConvFile).ToStdWstring());
    }
    closedir(dir);
}

QIconFolder::~QIconFolder()
{
    if (s_current == this)
        s_current = nullptr;
}

bool QIconFolder::Holds(const wxString& fileName)
{
    if (s_current)
        return s_current->m_names.count(fileName.ToStdWstring()) > 0;
    return wxFileName::IsFileReadable(QIconFiles::GetFolderPath() + fileName);
}

wxString QIconFiles::GetFolderPath()
{
    wxString folder;
    QGetResourceDir(folder);
    return folder + wxT("icons/");
}

wxString QIconFiles::GetFileName(const wxString& name, int size)
{
    wxString file = name;
    if (size == 64)
        file += wxT("32@2x");
    else if (size >= 0)
        file += wxString::Format(wxT("%d"), size);
    return file + wxT(".png");
}

QIconFiles* QIconFiles::Find(const wxString& name)
{
    QIconFiles* icon = new QIconFiles(name);
    for (int size : ICON_SIZES)
        if (QIconFolder::Holds(GetFileName(name, size)))
            icon->m_files.push_back(File{size, wxBitmap(), false});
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
