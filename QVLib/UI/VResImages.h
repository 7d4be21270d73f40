// Pictures of the resource store as lists, notebooks and trees use them: the icon bundles in index
// order (a bundle's index is its image index in those controls), the index of a resource id's
// icon, and the ids whose icons mark a list's sorted column. They are those of the installed
// resource store (QResource::GetInstalled); while none is installed controls show no pictures.
#pragma once

#include "QVResIds.h"

#include <wx/bmpbndl.h>
#include <wx/vector.h>

class VResImages
{
public:
    static bool HasIcons();  // true when there is at least one bundle
    static const wxVector<wxBitmapBundle>& GetIconBundles();  // empty when none
    static int GetIconIndex(int resId);                       // -1 when none
    static int GetUpArrowId() { return M_UP; }
    static int GetDownArrowId() { return M_DOWN; }
};
