// The installed picture source of the resource store, with empty answers while there is none.
#include "VResImages.h"

VResImageSource VResImages::s_source;

bool VResImages::HasIcons()
{
    return !GetIconBundles().empty();
}

const wxVector<wxBitmapBundle>& VResImages::GetIconBundles()
{
    static const wxVector<wxBitmapBundle> none;
    const wxVector<wxBitmapBundle>* bundles = s_source.bundles ? s_source.bundles() : nullptr;
    return bundles ? *bundles : none;
}

int VResImages::GetIconIndex(int resId)
{
    if (resId < 0 || !s_source.iconIndex)
        return -1;
    return s_source.iconIndex(resId);
}
