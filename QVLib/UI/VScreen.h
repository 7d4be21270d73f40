// The screen the program fits its windows to: the part of a display that windows may take (its
// client area, without task bars and panels). Tests lay windows out for a screen of their choosing
// through the one seam here, as they stop the clock through VSeams.h.
#pragma once

#include <wx/gdicmn.h>

class wxWindow;

// The client area of the display that shows the application's main top window, else of the
// display that shows `window` (may be null), else of the first display.
wxRect VScreenArea(const wxWindow* window);

// Makes every display's client area `area` until an empty rectangle is set again, and returns the
// area set before (empty for the real displays). GUI thread only.
wxRect VSetScreenArea(const wxRect& area);
