// The picture source of the resource store, with empty answers while it is unset.
#include "VResImages.h"

VResImageSource VResImages::s_source;

bool VResImages::HasIcons()
{
    return !GetIconBundles().empty();
}

const wxVector<wxBitmapBundle>& VResImages::GetIconBundles()
{
    static const wxVector<wxBitmapBundle> none;
    const wxVector<wxBitmapBundle>* bundles = s_source.bundles();
    return bundles ? *bundles : none;
}

int VResImages::GetIconIndex(int resId)
{
    // Unset, the lookup's empty answer 0 would name the first picture.
    if (resId < 0 || !s_source.iconIndex.IsSet())
        return -1;
    return s_source.iconIndex(resId);
}
