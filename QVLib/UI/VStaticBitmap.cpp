// The static bitmap control: construction for a bitmap or an icon, and its painting.
#include "VStaticBitmap.h"

#include "QResource.h"
#include "VGlobals.h"

#include <wx/dcclient.h>
#include <wx/iconbndl.h>

// Both constructors create the window through Make and then keep either a bitmap or an icon id;
// the setters replace these and ask for a repaint. OnPaint passes its device context to
// DoPainting, which looks the icon up in the installed store at each paint, so no icon is held
// here.
wxIMPLEMENT_DYNAMIC_CLASS(VStaticBitmap, wxWindow);

// clang-format off
wxBEGIN_EVENT_TABLE(VStaticBitmap, wxWindow)
    EVT_PAINT(VStaticBitmap::OnPaint)
    EVT_ERASE_BACKGROUND(VStaticBitmap::OnErase)
wxEND_EVENT_TABLE();
// clang-format on

VStaticBitmap::VStaticBitmap()
{
    QV_ASSERT(false, wxT("VStaticBitmap"));
}

VStaticBitmap::VStaticBitmap(wxWindow* parent, int id, const wxBitmap& bitmap, bool whiteBackground)
{
    Make(parent, id, whiteBackground);
    if (bitmap.IsOk())
    {
        m_bitmap = bitmap;
        // Leaves the 2 pixels at which DoPainting offsets the bitmap on every side: a 32 by 32
        // bitmap asks for 36 by 36.
        SetMinSize(wxSize(bitmap.GetWidth() + 4, bitmap.GetHeight() + 4));
    }
}

VStaticBitmap::VStaticBitmap(wxWindow* parent, int id, int iconId, int iconSize,
                             bool whiteBackground)
{
    Make(parent, id, whiteBackground);
    m_iconId = iconId;
    m_iconSize = iconSize;
    SetMinSize(wxSize(iconSize, iconSize));
}

void VStaticBitmap::Make(wxWindow* parent, int id, bool whiteBackground)
{
    m_white = whiteBackground;
    // Set before Create, so the window has this style from the start and leaves its background to
    // the paint handler.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxT("panel"));
}

void VStaticBitmap::SetBitmap(const wxBitmap& bitmap)
{
    // An invalid bitmap brings the icon back, if one is set; the minimum size stays as
    // construction left it.
    m_bitmap = bitmap;
    Refresh(/*eraseBackground=*/true);
}

void VStaticBitmap::SetIcon(int iconId)
{
    m_iconId = iconId;
    Refresh(/*eraseBackground=*/true);
}

void VStaticBitmap::OnErase(wxEraseEvent&)
{
    // Nothing: the paint covers what it draws, and erasing first would flicker.
}

void VStaticBitmap::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    DoPainting(dc, GetClientSize());
}

void VStaticBitmap::DoPainting(wxDC& dc, const wxSize& size)
{
    if (m_white)
    {
        // The context may belong to a caller, so its brush and pen are put back afterwards.
        wxBrush oldBrush = dc.GetBrush();
        wxPen oldPen = dc.GetPen();
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(wxPoint(0, 0), size);
        dc.SetBrush(oldBrush);
        dc.SetPen(oldPen);
    }
    if (m_bitmap.IsOk())
    {
        dc.DrawBitmap(m_bitmap, 2, 2, /*useMask=*/false);
        return;
    }
    // The icon of the installed resource store; none while no store is installed.
    QResource* store = QResource::GetInstalled();
    const wxIconBundle* bundle = m_iconId && store ? store->GetIconsOf(m_iconId) : nullptr;
    if (bundle)
    {
        wxIcon icon = bundle->GetIcon(wxSize(m_iconSize, m_iconSize));
        if (icon.IsOk())
            dc.DrawIcon(icon, 0, 0);
    }
}
