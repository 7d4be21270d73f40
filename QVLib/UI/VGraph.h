// The graph control: a custom-drawn window that plots a main series as coloured bands (mash and
// aging profiles) and, over it, up to three point series on their own scales (fermentation
// readings), with a today marker and a tooltip that reads the point series under the pointer.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dynarray.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <ctime>
#include <vector>

class wxDC;
class wxMouseEvent;
class wxPaintEvent;
class wxSizeEvent;

WX_DEFINE_ARRAY_DOUBLE(double, QArrayDouble);
WX_DECLARE_OBJARRAY(wxColour, QArrayColor);

// One axis range; `max` may equal `min` (see the mapping below).
struct VGraphRange
{
    double min;
    double max;
};

// Values below -99 are missing readings: they are left out of every range, point and tooltip.
// GUI thread only; the paint throttle and the tooltip's last pointer position are shared by all
// graphs.
class VGraph : public wxWindow
{
public:
    VGraph();
    VGraph(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
           const wxSize& size = wxDefaultSize, long style = 0);
    ~VGraph() override;

    // Main series: one Y value per X value and one colour per segment (point i to i + 1). The
    // arrays are copied; the ranges are recomputed and the graph repainted.
    void SetData(const QArrayDouble& x, const QArrayDouble& y, const QArrayColor& colours);
    // Point series over their own X values, one value per X value, -100 where none was read. The
    // colour is not used (each series has its colour by the appearance).
    void SetZData(const QArrayDouble& x, const QArrayDouble& z, const QArrayDouble& y2,
                  const QArrayDouble& y3, wxColour unused);
    void SetTitle(const wxString& title);  // repaints
    // These do not repaint: callers set them before the data.
    void SetUnits(const wxString& xUnits, const wxString& yUnits);
    void SetZUnits(const wxString& zUnits);
    void SetPopupLabels(const wxString& z, const wxString& y2, const wxString& y3);
    void SetTickInc(double x, double y);  // a negative spacing is chosen from the range
    void SetZTickInc(double z, int zDecimals);
    void SetToday(double x);  // negative: no today marker

    static bool HasActiveData(const QArrayDouble& values);  // some value above -98

    // Draws the whole graph into a rectangle of any device context (screen, bitmap, printout).
    void PaintIt(wxDC& dc, const wxRect& rect);

    // Ranges and ticks, as the drawing uses them.
    void CalcMinMax();
    static void CalcMinMaxArray(const QArrayDouble& values, double& min, double& max, bool reset);
    void GetTickInc();
    static double AutoTick(double span);
    // The multiples of `tick` strictly inside (min, max); none unless tick > 0.
    static std::vector<double> TickValues(double min, double max, double tick);
    VGraphRange GetXRange() const { return {m_xMin, m_xMax}; }
    VGraphRange GetYRange() const { return {m_yMin, m_yMax}; }
    VGraphRange GetZRange() const { return {m_zMin, m_zMax}; }
    VGraphRange GetY3Range() const { return {m_y3Min, m_y3Max}; }
    double GetXTick() const { return m_xTick; }
    double GetYTick() const { return m_yTick; }
    const wxRect& GetPlotRect() const { return m_plotRect; }

    // Pixel of (x, value) in the plot rectangle on the Y, Y3 or Z scale. A range whose span is
    // not positive puts every value in the middle of that axis.
    wxPoint ScaleValue(double x, double y, const wxRect& plot) const;
    wxPoint ScaleY3Value(double x, double y, const wxRect& plot) const;
    wxPoint ScaleZValue(double x, double z, const wxRect& plot) const;

    wxString GetXLabel(double value) const;
    wxString GetYLabel(double value) const;
    wxString GetY3Label(double value) const;
    wxString GetZLabel(double value) const;
    // A reading of the tooltip, five characters wide with `decimals` decimals in the user's
    // mark; "-" when missing.
    static wxString FormatNumber(double value, int decimals);
    // The last reading at or before x that is not missing; -100 when there is none.
    static double GetTipVal(const QArrayDouble& xs, const QArrayDouble& values, double x);
    void UpdateToolTip(const wxPoint& point);

private:
    void Init();
    static wxString FormatValue(double value, int decimals);  // in the user's decimal mark
    typedef wxPoint (VGraph::*ScaleFunc)(double, double, const wxRect&) const;
    typedef wxString (VGraph::*LabelFunc)(double) const;
    static int ScaleCoord(double value, double min, double max, int length);
    static wxString WithUnits(const wxString& number, const wxString& units);
    wxPoint ScaleOn(double x, double v, double vMin, double vMax, const wxRect& plot) const;
    void RequestRepaint();
    bool MayDrawNow();
    void PaintTitle(wxDC& dc, const wxRect& strip);
    void PaintGraph(wxDC& dc, const wxRect& area);
    void PaintXAxis(wxDC& dc, const wxRect& plot, const wxRect& strip);
    void PaintYAxis(wxDC& dc, const wxRect& plot, const wxRect& strip);
    void PaintY3Axis(wxDC& dc, const wxRect& plot);
    void PaintZAxis(wxDC& dc, const wxRect& plot, const wxRect& strip);
    void PaintSideTicks(wxDC& dc, const wxRect& plot, const wxRect& strip, VGraphRange range,
                        double tick, ScaleFunc scale, LabelFunc label, int markLeft);
    void PaintData(wxDC& dc, const wxRect& plot);
    void PaintZData(wxDC& dc, const wxRect& plot);
    void PaintPoints(wxDC& dc, const wxRect& plot, const QArrayDouble& values,
                     const wxColour& colour, ScaleFunc scale);
    void OnDraw(wxDC& dc);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLateRepaint(wxTimerEvent& event);

    wxString m_title;
    wxString m_xUnits, m_yUnits, m_zUnits;
    int m_margin;                          // pixels; spacing unit of the layout
    bool m_xFromZero;                      // the X range always includes 0
    bool m_yFromZero;                      // the Y range always includes 0
    bool m_zHeadroom;                      // the Z range gets room above its readings
    bool m_yLabels, m_xLabels, m_zLabels;  // the axis strips are sized for labels
    bool m_hasTitle;
    int m_xDecimals, m_yDecimals, m_zDecimals, m_y3Decimals;
    double m_today;  // X of the today marker; negative: none
    wxString m_zTipLabel, m_y2TipLabel, m_y3TipLabel;
    double m_xTick, m_yTick, m_zTick;  // negative: automatic (X and Y only)
    double m_y3Tick;
    QArrayDouble m_x;
    QArrayDouble m_x2;  // X values of the point series
    QArrayDouble m_y;
    QArrayDouble m_y2;             // points on the Y scale
    QArrayDouble m_y3;             // points on the Y3 scale
    QArrayDouble m_z;              // points on the Z scale
    QArrayColor m_segmentColours;  // colour of main segment i (point i to i + 1)
    wxColour m_zColour, m_y2Colour, m_y3Colour, m_textColour, m_windowColour, m_plotColour,
        m_flatLabelColour;
    double m_xMin, m_xMax, m_yMin, m_yMax, m_zMin, m_zMax, m_y3Min, m_y3Max;
    wxRect m_plotRect;  // data area of the last drawing; the tooltip maps the pointer through it
    bool m_flatLabels;  // label flat main segments with their value

    // The last drawn picture. A paint that the throttle holds back shows it again, because GTK 3
    // keeps nothing of a window between exposes; when it is stale a repaint follows later.
    wxBitmap m_picture;
    bool m_pictureStale;
    wxTimer m_lateRepaint;

    static int s_lastTipX;          // pointer x of the last tooltip, shared by all graphs
    static time_t s_lastPaintTime;  // clock second of the last drawn paint
    static int s_paintCount;        // paints asked for within that second

    wxDECLARE_DYNAMIC_CLASS(VGraph);
    wxDECLARE_EVENT_TABLE();
};
