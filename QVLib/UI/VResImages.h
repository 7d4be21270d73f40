// Pictures of the resource store as lists, notebooks and trees use them: the icon bundles in index
// order (a bundle's index is its image index in those controls), the index of a resource id's
// icon, and the ids whose icons mark a list's sorted column. The module list sets the source to
// the resource store's; until then controls show no pictures.
#pragma once

#include "QVHook.h"

#include <wx/bmpbndl.h>
#include <wx/vector.h>

struct VResImageSource
{
    // Null or empty: no pictures.
    QVHook<const wxVector<wxBitmapBundle>*()> bundles{L"VResImages::bundles"};
    QVHook<int(int resId)> iconIndex{L"VResImages::iconIndex"};  // -1 when the id has no icon
    int upArrowId = -1;                                          // the "Up" resource
    int downArrowId = -1;                                        // the "Down" resource
};

class VResImages
{
public:
    static VResImageSource& Source() { return s_source; }
    static bool HasIcons();  // true when there is at least one bundle
    static const wxVector<wxBitmapBundle>& GetIconBundles();  // empty when none
    static int GetIconIndex(int resId);                       // -1 when none
    static int GetUpArrowId() { return s_source.upArrowId; }
    static int GetDownArrowId() { return s_source.downArrowId; }

private:
    static VResImageSource s_source;
};
