// The static bitmap control: a small painted window showing a bitmap with a 2-pixel margin, or a
// resource icon at a chosen size, optionally on white. It never takes the focus.
#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

class wxDC;
class wxEraseEvent;
class wxIconBundle;
class wxPaintEvent;

class VStaticBitmap : public wxWindow
{
public:
    VStaticBitmap();  // only for creation by class name; the control needs a parent
    VStaticBitmap(wxWindow* parent, int id, const wxBitmap& bitmap, bool whiteBackground);
    VStaticBitmap(wxWindow* parent, int id, int iconId, int iconSize, bool whiteBackground);

    void SetBitmap(const wxBitmap& bitmap);  // wins over an icon
    void SetIcon(int iconId);
    // Draws the control's picture at the origin of any device context within `size`.
    void DoPainting(wxDC& dc, const wxSize& size);

    bool AcceptsFocus() const override { return false; }
    bool ShouldInheritColours() const override { return true; }

private:
    void Make(wxWindow* parent, int id, bool whiteBackground);
    void OnErase(wxEraseEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxBitmap m_bitmap;     // the picture shown; not valid while an icon is shown
    int m_iconId = 0;      // resource id of the icon; 0 for none
    int m_iconSize = 16;   // pixels, width and height
    bool m_white = false;  // fill the client area with white first

    wxDECLARE_DYNAMIC_CLASS(VStaticBitmap);
    wxDECLARE_EVENT_TABLE();
};
