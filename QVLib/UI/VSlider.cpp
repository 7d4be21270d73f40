// The slider control: its colours, the gauge and thumb drawing shared by the screen and printouts,
// and the click that it passes on to its parent as a button command.
#include "VSlider.h"

#include "QData.h"
#include "VGlobals.h"
#include "VLocale.h"

#include <wx/dcclient.h>

// Shows where a value lies against a low and a high limit, as a thumb on a coloured bar.
// SetSliderData ties the control to three fields of a record, RefreshTab reads them, and
// SetSliderValues stores the numbers and asks for a repaint. Painting uses only these stored
// numbers, so a change in the record shows after the next RefreshTab. DoPainting takes its device
// context and rectangle from the caller and so is not bound to the window.
wxIMPLEMENT_DYNAMIC_CLASS(VSlider, wxControl);

// clang-format off
wxBEGIN_EVENT_TABLE(VSlider, wxControl)
    EVT_PAINT(VSlider::OnPaint)
    EVT_LEFT_UP(VSlider::OnClick)
wxEND_EVENT_TABLE();
// clang-format on

VSlider::VSlider()
{
    MyInit();
}

VSlider::VSlider(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                 const wxValidator& validator, const wxString& name)
{
    // Runs before Create so that the background style and the default values are set before the
    // window exists.
    MyInit();
    Create(parent, id, pos, size, style, validator, name);
    // Set after MyInit, which resets it to (-1, -1).
    m_bestSize = size;
}

void VSlider::MyInit()
{
    // With this style the toolkit does not erase the background, so OnPaint has to fill the whole
    // client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    bool dark = IsDarkMode();
    m_outColour = dark ? wxColour(173, 0, 0) : wxColour(221, 0, 0);
    m_edgeColour = dark ? wxColour(173, 173, 0) : wxColour(221, 221, 0);
    m_inColour = dark ? wxColour(0, 173, 0) : wxColour(0, 221, 0);
    m_thumbColour = dark ? wxColour(255, 255, 255) : wxColour(0, 0, 0);
    m_record = nullptr;
    m_lowField = m_highField = m_valueField = 0;
    // A neutral scale until data arrives: 5 lies midway between 0 and 10, which puts the thumb in
    // the middle of the bar.
    m_low = 0;
    m_high = 10;
    m_value = 5;
    m_bestSize = wxSize(-1, -1);
}

void VSlider::SetSliderData(QData& record, int valueField, int lowField, int highField)
{
    // Only the pointer is kept, so the record must outlive the slider or be replaced by another
    // call.
    m_record = &record;
    m_valueField = valueField;
    m_lowField = lowField;
    m_highField = highField;
    RefreshTab();
}

void VSlider::RefreshTab()
{
    if (!m_record || !m_record->IsValid())
    {
        SetSliderValues(0, 10, 5, wxEmptyString);
        return;
    }
    wxString low, high;
    m_record->GetField(m_lowField, low, QV_TEXT_UNITS);
    m_record->GetField(m_highField, high, QV_TEXT_UNITS);
    SetSliderValues(m_record->GetDouble(m_lowField), m_record->GetDouble(m_highField),
                    m_record->GetDouble(m_valueField), low + wxT(" - ") + high);
}

void VSlider::SetSliderValues(double low, double high, double value, const wxString& tip)
{
    m_low = low;
    m_high = high;
    m_value = value;
    if (tip.empty())
        UnsetToolTip();
    else
        SetToolTip(tip);
    // Values may be set before Create has made the window; then there is nothing to repaint yet.
    if (GetHandle())
        Refresh(/*eraseBackground=*/true);
}

void VSlider::SetInitialSize(const wxSize& size)
{
    m_bestSize = size;
    InvalidateBestSize();
    wxControl::SetInitialSize(size);
}

void VSlider::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    wxSize size = GetClientSize();
    wxRect client(0, 0, std::max(size.x, 3), std::max(size.y, 3));
    wxColour background = GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour();
    dc.SetPen(wxPen(background));
    dc.SetBrush(wxBrush(background));
    dc.DrawRectangle(client);
    DoPainting(dc, client);
}

// The margins leave room for the thumb: a 100 by 20 rectangle at (0, 0) gives a bar at (10, 5), 80
// wide and 10 high.
wxRect VSlider::GetBar(const wxRect& rect)
{
    int half = rect.height / 2;
    return wxRect(rect.x + half, rect.y + half / 2, rect.width - 2 * half, half);
}

void VSlider::DoPainting(wxDC& dc, const wxRect& rect)
{
    // The order of drawing matters, as each layer covers part of the one before: the out-of-range
    // colour over the whole bar, the range, the edge bands and last the thumb.
    wxRect bar = GetBar(rect);
    dc.SetPen(wxPen(m_outColour, 1));
    dc.SetBrush(wxBrush(m_outColour));
    dc.DrawRectangle(bar);

    // The limits fall on the edges of the middle half; a sixteenth on each side of them is the
    // yellow "just inside" band.
    wxRect inRange(bar.x + bar.width / 4, bar.y, bar.width / 2, bar.height);
    dc.SetPen(wxPen(m_inColour, 1));
    dc.SetBrush(wxBrush(m_inColour));
    dc.DrawRectangle(inRange);

    int edge = bar.width / 16;
    dc.SetPen(wxPen(m_edgeColour, 1));
    dc.SetBrush(wxBrush(m_edgeColour));
    dc.DrawRectangle(inRange.x - edge, bar.y, edge, bar.height);
    dc.DrawRectangle(inRange.GetRight(), bar.y, edge, bar.height);

    DrawThumb(dc, bar);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
}

int VSlider::GetThumbX(const wxRect& bar) const
{
    // The bar spans half a range below the low limit to half a range above the high one.
    double mid = (m_low + m_high) / 2;
    // With limits 20 and 40 the middle is 30 and the scale runs from 10 to 50. On a bar at x 10,
    // 80 wide, the value 40 falls at 80 * 30 / 40 + 10 = 70, the end of the middle half.
    double start = m_low - (mid - m_low);
    double end = m_high + (m_high - mid);
    // True for equal or reversed limits, and the negated form also catches limits that are not a
    // number.
    if (!(end > start))
    {
        // No scale to divide by: show on which side of the limit the value lies.
        if (IsZero(m_value - mid))
            return bar.x + bar.width / 2;
        return m_value < mid ? bar.x : bar.x + bar.width;
    }
    // A value off the scale is held at its end, so the thumb stays on the bar.
    double shown = m_value < start ? start : m_value > end ? end : m_value;
    return static_cast<int>(bar.width * (shown - start) / (end - start) + bar.x);
}

void VSlider::DrawThumb(wxDC& dc, const wxRect& bar)
{
    int x = GetThumbX(bar);
    dc.SetPen(wxPen(m_thumbColour, 2));
    dc.DrawLine(x, bar.y, x, bar.GetBottom());

    // On a bar at y 5, 10 high, the triangle reaches from y 0 down to its tip at y 10, the middle
    // of the bar.
    int h = bar.height / 2;
    wxPoint marker[3] = {wxPoint(x - h, bar.y - h), wxPoint(x + h, bar.y - h),
                         wxPoint(x, bar.y + h)};
    dc.SetPen(wxPen(m_thumbColour, 1));
    dc.SetBrush(wxBrush(m_thumbColour));
    dc.DrawPolygon(3, marker, 0, 0, wxODDEVEN_RULE);
}

void VSlider::OnClick(wxMouseEvent&)
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    // The event carries the slider's own id, so the parent handles a click like that of a button
    // with this id, and the handler has run when ProcessEvent returns.
    wxCommandEvent command(wxEVT_BUTTON, GetId());
    command.SetEventObject(this);
    parent->GetEventHandler()->ProcessEvent(command);
}
