// The screen's usable area, from the toolkit's displays or from the area a test set.
#include "VScreen.h"

#include <wx/app.h>
#include <wx/display.h>

namespace
{
wxRect g_area;  // empty: ask the displays
}

wxRect VScreenArea(const wxWindow* window)
{
    if (!g_area.IsEmpty())
        return g_area;
    int index = wxNOT_FOUND;
    if (wxTheApp && wxTheApp->GetTopWindow())
        index = wxDisplay::GetFromWindow(wxTheApp->GetTopWindow());
    if (index == wxNOT_FOUND && window)
        index = wxDisplay::GetFromWindow(window);
    return wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
}

wxRect VSetScreenArea(const wxRect& area)
{
    const wxRect previous = g_area;
    g_area = area;
    return previous;
}
