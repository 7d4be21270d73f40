// One icon of the installation as a bitmap bundle: the sizes whose files exist are known when the
// resource store opens, but a file is decoded only when a control first draws that size, so a
// start-up that shows a few dozen icons does not decode all of them in every size.
#pragma once

#include <wx/bmpbndl.h>
#include <wx/string.h>

#include <string>
#include <unordered_set>
#include <vector>

// One read of the installation's icon folder: while an object of this class lives, the icons
// found are looked up among the readable files it listed when it was made, instead of each
// size's path being checked. The store looks for five sizes of some three hundred icons when it
// opens; one read of the folder costs a small part of that many file checks. GUI thread only;
// one at a time.
class QIconFolder
{
public:
    QIconFolder();
    ~QIconFolder();
    QIconFolder(const QIconFolder&) = delete;
    QIconFolder& operator=(const QIconFolder&) = delete;

    // True when the icon folder holds a readable file of that name: as the living read listed
    // it, else as the file is now.
    static bool Holds(const wxString& fileName);

private:
    std::unordered_set<std::wstring> m_names;  // the readable files, plain or linked
    static const QIconFolder* s_current;       // the living read; null when none
};

class QIconFiles : public wxBitmapBundleImpl
{
public:
    // The sizes of `name` whose files are readable, found without reading them; null when there
    // is none. The bundle that takes the result owns it.
    static QIconFiles* Find(const wxString& name);
    // "icons/" of the resource folder, ending in a separator; the file of `name` at `size`
    // pixels in it (NAME16.png ... NAME48.png, NAME32@2x.png for 64; no size part when
    // negative).
    static wxString GetFolderPath();
    static wxString GetFileName(const wxString& name, int size);

    wxSize GetDefaultSize() const override;  // the smallest file's size
    wxSize GetPreferredBitmapSizeAtScale(double scale) const override;
    // The picture of that size: its own file, else the nearest file scaled (down from a larger
    // one when there is one). Each file is decoded at most once, each scaled size made once. A
    // file that is no picture counts as missing; when none decodes, the picture is transparent.
    wxBitmap GetBitmap(const wxSize& size) override;

    // Picture files decoded by all icons so far (for tests and benchmarks). GUI thread only.
    static long GetDecodedCount() { return s_decoded; }

protected:
    double GetNextAvailableScale(size_t& index) const override;

private:
    struct File
    {
        int size;        // pixels, square: 16, 24, 32, 48 or 64
        wxBitmap image;  // decoded; not ok until asked for, or when the file is no picture
        bool tried;      // decoded (or found broken) once already
    };
    struct Scaled
    {
        int size;
        wxBitmap image;
    };

    explicit QIconFiles(const wxString& name) : m_name(name) {}
    const wxBitmap* Decoded(File& file);  // null when the file is no picture
    const wxBitmap* NearestDecoded(int size);

    wxString m_name;
    std::vector<File> m_files;     // the existing sizes, smallest first
    std::vector<Scaled> m_scaled;  // sizes made from another file's picture

    static long s_decoded;
};
