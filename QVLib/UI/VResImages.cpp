// The pictures of the installed resource store, with empty answers while none is installed.
#include "VResImages.h"

#include "QResource.h"

bool VResImages::HasIcons()
{
    return !GetIconBundles().empty();
}

const wxVector<wxBitmapBundle>& VResImages::GetIconBundles()
{
    static const wxVector<wxBitmapBundle> none;
    const QResource* store = QResource::GetInstalled();
    return store ? store->GetIconBundles() : none;
}

int VResImages::GetIconIndex(int resId)
{
    const QResource* store = QResource::GetInstalled();
    return store && resId >= 0 ? store->GetIconIndex(resId) : -1;
}
