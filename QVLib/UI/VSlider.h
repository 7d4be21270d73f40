// The slider control: a painted, read-only gauge showing where a value lies against a low and a
// high limit (the recipe's gravity, bitterness, colour and alcohol against its style's ranges).
// A click on it acts as a button with the slider's window id.
#pragma once

#include <wx/colour.h>
#include <wx/control.h>

class QData;
class wxDC;
class wxMouseEvent;
class wxPaintEvent;

class VSlider : public wxControl
{
public:
    VSlider();
    VSlider(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE,
            const wxValidator& validator = wxDefaultValidator,
            const wxString& name = wxT("sslider"));

    // Binds the slider to a record (not owned) and its value, low-limit and high-limit fields,
    // then reads them (RefreshTab).
    void SetSliderData(QData& record, int valueField, int lowField, int highField);
    // Reads the three values and the tooltip ("low - high" with units) from the bound record and
    // repaints. Unbound, or bound to a record that is not valid: 0 to 10 with the value 5.
    void RefreshTab();
    // Shows a value against its limits directly; `tip` is the tooltip, none when empty.
    void SetSliderValues(double low, double high, double value, const wxString& tip);

    // Draws the gauge into `rect` of any device context (screen or printout).
    void DoPainting(wxDC& dc, const wxRect& rect);
    void DrawThumb(wxDC& dc, const wxRect& bar);
    // The bar of a gauge drawn into `rect`, and the thumb's x on that bar. With equal limits the
    // bar has no scale: the thumb stands in the middle for the limit itself and at the bar's left
    // or right end for a value below or above it.
    static wxRect GetBar(const wxRect& rect);
    int GetThumbX(const wxRect& bar) const;

    double GetLow() const { return m_low; }
    double GetHigh() const { return m_high; }
    double GetValue() const { return m_value; }

    void SetInitialSize(const wxSize& size = wxDefaultSize);
    wxSize GetEffectiveMinSize() const override { return m_bestSize; }
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

protected:
    wxSize DoGetBestSize() const override { return m_bestSize; }

private:
    void MyInit();
    void OnPaint(wxPaintEvent& event);
    void OnClick(wxMouseEvent& event);

    QData* m_record;  // not owned; null until bound
    int m_lowField;
    int m_highField;
    int m_valueField;
    wxColour m_outColour;   // outside the limits: red
    wxColour m_edgeColour;  // just inside them: yellow
    wxColour m_inColour;    // well inside them: green
    wxColour m_thumbColour;
    double m_low;       // low limit as last given
    double m_high;      // high limit as last given
    double m_value;     // value as last given
    wxSize m_bestSize;  // the size given at construction

    wxDECLARE_DYNAMIC_CLASS(VSlider);
    wxDECLARE_EVENT_TABLE();
};
