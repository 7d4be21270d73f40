// The graph control: ranges and ticks of its axes, the mapping of values to pixels, the tooltip
// over the point series, and the drawing of the whole graph into any device context.
#include "VGraph.h"

#include "VGlobals.h"
#include "VLocale.h"
#include "VSeams.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <wx/arrimpl.cpp>

#include <cmath>

// Draws filled areas on the X and Y axes with up to three point series over them, and keeps the
// result as a bitmap. New data sets the ranges and tick spacings first, then marks the picture
// stale and asks for a paint. OnPaint shows the kept bitmap or has OnDraw make a new one through
// PaintIt. PaintGraph leaves the plot rectangle behind for the tooltip, which turns a mouse
// position back into an X value. The counters that limit painting are static, so graphs share
// them. In the point series a reading below -99 is missing.
WX_DEFINE_OBJARRAY(QArrayColor);

wxIMPLEMENT_DYNAMIC_CLASS(VGraph, wxWindow);

// clang-format off
wxBEGIN_EVENT_TABLE(VGraph, wxWindow)
    EVT_PAINT(VGraph::OnPaint)
    EVT_SIZE(VGraph::OnSize)
wxEND_EVENT_TABLE();
// clang-format on

int VGraph::s_lastTipX = 0;
time_t VGraph::s_lastPaintTime = 0;
int VGraph::s_paintCount = 0;

VGraph::VGraph()
{
    Init();
}

VGraph::VGraph(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style, wxT("VGraph"));
}

VGraph::~VGraph()
{
    // A late repaint must not reach a window that is being taken down.
    m_lateRepaint.Stop();
}

void VGraph::Init()
{
    // OnPaint covers the whole window, so the toolkit need not erase it first, which would
    // flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_margin = 2;
    m_xFromZero = m_yFromZero = m_zHeadroom = true;
    m_yLabels = m_xLabels = m_zLabels = true;
    m_hasTitle = false;
    m_xDecimals = m_yDecimals = 0;
    // Three decimals also make CalcMinMax give Z the range of a specific gravity, so this is more
    // than a display setting.
    m_zDecimals = 3;
    m_y3Decimals = 2;
    // Negative means no line for today.
    m_today = -1.0;
    // Negative asks GetTickInc for an automatic spacing on X and Y. It does not set Z, which has
    // no ticks until SetZTickInc gives a spacing.
    m_xTick = m_yTick = m_zTick = -1.0;
    m_y3Tick = 0.25;
    m_xMin = m_yMin = m_zMin = m_y3Min = 0.0;
    m_xMax = m_yMax = m_zMax = m_y3Max = 1.0;
    m_flatLabels = true;
    m_pictureStale = true;
    if (IsDarkMode())
    {
        m_zColour.Set(157, 231, 242);
        m_y2Colour.Set(240, 240, 240);
        m_y3Colour.Set(255, 170, 170);
        m_textColour.Set(255, 255, 255);
        m_windowColour = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
        m_plotColour = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
        m_flatLabelColour.Set(208, 208, 208);
    }
    else
    {
        m_zColour.Set(0, 71, 171);
        m_y2Colour.Set(80, 80, 80);
        m_y3Colour.Set(139, 0, 0);
        m_textColour.Set(0, 0, 0);
        m_windowColour.Set(255, 255, 255);
        m_plotColour.Set(240, 240, 240);
        m_flatLabelColour.Set(48, 48, 48);
    }
    m_lateRepaint.SetOwner(this);
    Bind(wxEVT_MOTION, &VGraph::OnMouseMove, this);
    Bind(wxEVT_TIMER, &VGraph::OnLateRepaint, this);
}

// Colour i fills the area between points i and i + 1. The ranges are worked out before the repaint
// is asked for, since drawing relies on them.
void VGraph::SetData(const QArrayDouble& x, const QArrayDouble& y, const QArrayColor& colours)
{
    m_x = x;
    m_y = y;
    m_segmentColours = colours;
    CalcMinMax();
    RequestRepaint();
}

// The three series share these X values. The y2 readings are drawn on the Y axis, while z and y3
// have ranges of their own.
void VGraph::SetZData(const QArrayDouble& x, const QArrayDouble& z, const QArrayDouble& y2,
                      const QArrayDouble& y3, wxColour)
{
    m_x2 = x;
    m_z = z;
    m_y2 = y2;
    m_y3 = y3;
    CalcMinMax();
    RequestRepaint();
}

void VGraph::SetTitle(const wxString& title)
{
    m_title = title;
    // From now on PaintIt sets aside a strip for the title, even if the text is empty.
    m_hasTitle = true;
    RequestRepaint();
}

void VGraph::SetUnits(const wxString& xUnits, const wxString& yUnits)
{
    m_xUnits = xUnits;
    m_yUnits = yUnits;
}

void VGraph::SetZUnits(const wxString& zUnits)
{
    m_zUnits = zUnits;
}

void VGraph::SetPopupLabels(const wxString& z, const wxString& y2, const wxString& y3)
{
    m_zTipLabel = z;
    m_y2TipLabel = y2;
    m_y3TipLabel = y3;
}

// Only stores the spacings. They are widened or replaced when data is next set, so call this
// before SetData.
void VGraph::SetTickInc(double x, double y)
{
    m_xTick = x;
    m_yTick = y;
}

// The decimals also choose the Z headroom, which is worked out when data is next set.
void VGraph::SetZTickInc(double z, int zDecimals)
{
    m_zTick = z;
    m_zDecimals = zDecimals;
}

void VGraph::SetToday(double x)
{
    m_today = x;
}

// False for an empty series or one with nothing above -98; PaintZAxis and PaintY3Axis then leave
// their axis out.
bool VGraph::HasActiveData(const QArrayDouble& values)
{
    for (double v : values)
        if (v > -98)
            return true;
    return false;
}

// With reset the range starts inside out, so that the first usable reading sets both ends; without
// it, the range of an earlier series is widened. Readings 20, -100 and 35 give 20 to 35.
void VGraph::CalcMinMaxArray(const QArrayDouble& values, double& min, double& max, bool reset)
{
    if (reset)
    {
        min = 1000;
        max = -100;
    }
    for (double v : values)
    {
        if (v < -99)
            continue;  // a missing reading
        min = std::min(min, v);
        max = std::max(max, v);
    }
    // Still at the starting values, so nothing usable was found, and 0 to 1 gives the axis a
    // width. A lone positive value is widened upwards instead: 20 becomes 20 to 21.
    if (min == 1000 && max == -100)
    {
        min = 0;
        max = 1;
    }
    else if (min == max)
        max = 1.05 * max;
}

void VGraph::CalcMinMax()
{
    // Both sets of X values count, so the areas and the points fit on one axis.
    CalcMinMaxArray(m_x, m_xMin, m_xMax, /*reset=*/true);
    if (!m_x2.empty())
        CalcMinMaxArray(m_x2, m_xMin, m_xMax, /*reset=*/false);
    if (m_xFromZero)
        m_xMin = std::min(m_xMin, 0.0);

    // The y2 readings join this range because they are drawn against the Y axis.
    CalcMinMaxArray(m_y, m_yMin, m_yMax, /*reset=*/true);
    if (!m_y2.empty())
        CalcMinMaxArray(m_y2, m_yMin, m_yMax, /*reset=*/false);

    if (!m_y3.empty())
    {
        CalcMinMaxArray(m_y3, m_y3Min, m_y3Max, /*reset=*/true);
        // Keeps the outermost points off the frame: 4.2 to 5.4 becomes 4.1 to 5.5.
        m_y3Min -= 0.1;
        m_y3Max += 0.1;
    }

    if (m_yFromZero)
    {
        m_yMin = std::min(m_yMin, 0.0);
        // Readings all below 0 would otherwise get a top below their highest one (1.05 x a
        // negative number is smaller): the range reaches up to 0 as well.
        m_yMax = std::max(m_yMax, 0.0);
    }
    // Headroom above the highest value. A constant 20 has already become 21 in CalcMinMaxArray and
    // ends as 22.05.
    m_yMax = 1.05 * m_yMax;

    CalcMinMaxArray(m_z, m_zMin, m_zMax, /*reset=*/true);
    if (m_zHeadroom)
    {
        if (m_zDecimals == 3)  // specific gravity: the scale reaches down to water
        {
            // Readings from 1.010 to 1.050 give a scale from 1.000 to 1.055.
            m_zMin = std::min(m_zMin, 1.0);
            m_zMax += 0.005;
        }
        else
        {
            m_zMin = std::min(m_zMin, 0.0);
            m_zMax = 1.05 * m_zMax;
        }
    }
    // Comes last because the spacings depend on the final ranges.
    GetTickInc();
}

// A span on a limit takes the larger step: 9.9 gives ticks of 1, exactly 10 gives ticks of 10.
double VGraph::AutoTick(double span)
{
    if (span < 1)
        return 0.1;
    if (span < 10)
        return 1;
    if (span < 100)
        return 10;
    if (span < 250)
        return 50;
    if (span < 1000)
        return 100;
    return 1000;
}

void VGraph::GetTickInc()
{
    double dx = m_xMax - m_xMin;
    // A set spacing is widened until the axis holds about ten ticks.
    if (m_xTick > 0 && m_xTick < dx / 10)
    {
        // For a span of 60 a spacing of 1 grows through 2 and 4 to 8. The test for a positive
        // spacing matters, since doubling 0 would never end. The wider value is stored and stays
        // for later data.
        while (m_xTick < dx / 10)
            m_xTick *= 2;
    }
    if (m_xTick < 0)
    {
        // An automatic X spacing brings an automatic Y spacing with it, replacing one set for Y.
        m_xTick = AutoTick(dx);
        m_yTick = AutoTick(m_yMax - m_yMin);
    }
    else if (m_yTick < 0)
        m_yTick = AutoTick(m_yMax - m_yMin);  // the Y axis would otherwise have no ticks
}

std::vector<double> VGraph::TickValues(double min, double max, double tick)
{
    std::vector<double> ticks;
    // Written as negations so that a NaN also gives no ticks.
    if (!(tick > 0) || !(max > min))
        return ticks;
    // Multiples, not a running sum, so that 0.1 steps do not drift; capped against a spacing
    // that is tiny beside the range.
    double first = std::floor(min / tick) + 1;
    // From 0 to 52.5 in steps of 10 this yields 10, 20, 30, 40 and 50. Both ends of the range are
    // left out.
    for (double k = first; ticks.size() < 1000; k += 1)
    {
        double value = k * tick;
        if (value >= max)
            break;
        if (value > min)
            ticks.push_back(value);
    }
    return ticks;
}

// Gives the offset in pixels from the low end, rounded to about the nearest: 25 on a range of 0 to
// 100 over 200 pixels is 50. Values outside the range are not clamped.
int VGraph::ScaleCoord(double value, double min, double max, int length)
{
    double span = max - min;
    if (!(span > 0))
        return length / 2;  // a range without width: the middle of the axis
    return static_cast<int>((value - min) / span * length + 0.49);
}

wxPoint VGraph::ScaleOn(double x, double v, double vMin, double vMax, const wxRect& plot) const
{
    int px = ScaleCoord(x, m_xMin, m_xMax, plot.width);
    int py = ScaleCoord(v, vMin, vMax, plot.height);
    // Pixel rows count downwards, so the height is taken off the bottom. The maximum lands one
    // pixel outside the rectangle; PaintGraph passes one already shrunk by a pixel, which puts it
    // on the frame.
    return wxPoint(plot.x + px, plot.GetBottom() - py);
}

// The three public scalings share X and differ in the value range. Their equal signatures let
// PaintSideTicks and PaintPoints take one as a parameter.
wxPoint VGraph::ScaleValue(double x, double y, const wxRect& plot) const
{
    return ScaleOn(x, y, m_yMin, m_yMax, plot);
}

wxPoint VGraph::ScaleY3Value(double x, double y, const wxRect& plot) const
{
    return ScaleOn(x, y, m_y3Min, m_y3Max, plot);
}

wxPoint VGraph::ScaleZValue(double x, double z, const wxRect& plot) const
{
    return ScaleOn(x, z, m_zMin, m_zMax, plot);
}

wxString VGraph::FormatValue(double value, int decimals)
{
    wxString text;
    QStringFromDouble(value, text, decimals, /*flags=*/0);
    return text;
}

wxString VGraph::WithUnits(const wxString& number, const wxString& units)
{
    return units.empty() ? number : number + wxT(" ") + units;
}

wxString VGraph::GetXLabel(double value) const
{
    return WithUnits(FormatValue(value, m_xDecimals), m_xUnits);
}

wxString VGraph::GetYLabel(double value) const
{
    return WithUnits(FormatValue(value, m_yDecimals), m_yUnits);
}

wxString VGraph::GetY3Label(double value) const
{
    return FormatValue(value, m_y3Decimals);
}

wxString VGraph::GetZLabel(double value) const
{
    return WithUnits(FormatValue(value, m_zDecimals), m_zUnits);
}

wxString VGraph::FormatNumber(double value, int decimals)
{
    // Turns GetTipVal's -100 for no reading into a dash.
    if (value < -99)
        return wxT("-");
    return QFormatDouble(value, decimals, /*width=*/5);
}

// Finds the last usable reading at or before x, which needs xs in ascending order. With readings
// 1.050, -100 and 1.012 on days 0, 3 and 7, day 5 gives 1.050, because day 3 is missing.
double VGraph::GetTipVal(const QArrayDouble& xs, const QArrayDouble& values, double x)
{
    double found = -100;
    for (size_t i = 0; i < xs.size() && i < values.size() && xs[i] <= x; i++)
        if (values[i] >= -99)
            found = values[i];
    return found;
}

void VGraph::UpdateToolTip(const wxPoint& point)
{
    // Before the first drawing the plot rectangle is empty, and no tip is set.
    if (!m_plotRect.Contains(point) || m_plotRect.width <= 0)
        return;
    // Reverses ScaleCoord: with the plot at pixel 50, 200 wide and showing 0 to 40, a mouse at 100
    // gives 10.
    double x = m_xMin + (point.x - m_plotRect.x) * (m_xMax - m_xMin) / m_plotRect.width;
    wxString z = FormatNumber(GetTipVal(m_x2, m_z, x), 3);
    wxString y2 = FormatNumber(GetTipVal(m_x2, m_y2, x), 1);
    wxString y3 = FormatNumber(GetTipVal(m_x2, m_y3, x), 2);
    SetToolTip(wxString::Format(wxT("Day %d\n%s %s\n%s %s\n%s %s"), static_cast<int>(x),
                                m_zTipLabel, z, m_y2TipLabel, y2, m_y3TipLabel, y3));
}

void VGraph::OnMouseMove(wxMouseEvent& event)
{
    if (m_y3.empty())
        return;  // no readings to show: the event ends here
    wxPoint point = event.GetPosition();
    // The tip depends on the column alone, so a movement straight up or down does not build it
    // again.
    if (point.x != s_lastTipX)
    {
        s_lastTipX = point.x;
        UpdateToolTip(point);
    }
    event.Skip();
}

void VGraph::RequestRepaint()
{
    // Refresh alone is not enough: OnPaint may answer with the old bitmap, and this flag makes it
    // plan a later drawing.
    m_pictureStale = true;
    Refresh(/*eraseBackground=*/true);
}

// At most four paints are drawn per clock second across all graphs; a held-back paint shows the
// last picture again.
bool VGraph::MayDrawNow()
{
    s_paintCount++;
    time_t now = QNow();
    DLog(wxT("VGraph: OnPaint called old_t=%ld t=%ld refresh_count=%d"),
         static_cast<long>(s_lastPaintTime), static_cast<long>(now), s_paintCount);
    // OnPaint records the time when it draws. After the first paint of a second the counts 1, 2
    // and 3 pass, and the next one is held back.
    if (now != s_lastPaintTime)
    {
        s_paintCount = 0;
        return true;
    }
    return s_paintCount <= 3;
}

void VGraph::OnPaint(wxPaintEvent&)
{
    // Created even when only the bitmap is shown, because the toolkit requires a paint DC in a
    // paint handler.
    wxPaintDC dc(this);
    bool mayDraw = MayDrawNow();
    // Without a picture of the current size there is nothing fitting to show, so the graph is
    // drawn despite the limit.
    if (!mayDraw && m_picture.IsOk() && m_picture.GetSize() == GetClientSize())
    {
        dc.DrawBitmap(m_picture, 0, 0);
        // A running timer is left alone; restarting it on each paint could put off the drawing
        // again and again.
        if (m_pictureStale && !m_lateRepaint.IsRunning())
            m_lateRepaint.StartOnce(1000);  // the data changed: draw it once the second is over
        return;
    }
    s_lastPaintTime = QNow();
    OnDraw(dc);
}

void VGraph::OnDraw(wxDC& dc)
{
    wxSize size = GetClientSize();
    // A bitmap cannot be made without a width and a height.
    if (size.x < 1 || size.y < 1)
        return;
    // A fresh bitmap each time: GTK 3 keeps a drawing surface cached on a bitmap that was drawn
    // once, so a reused one would show its first picture again.
    wxBitmap picture(size);
    {
        // The inner block ends the memory DC, releasing the bitmap before it is copied and drawn.
        wxMemoryDC memory(picture);
        // A memory DC does not take over the window's font, and the labels are measured and drawn
        // with it.
        memory.SetFont(GetFont());
        PaintIt(memory, wxRect(size));
    }
    m_picture = picture;
    m_pictureStale = false;
    dc.DrawBitmap(m_picture, 0, 0);
}

void VGraph::OnLateRepaint(wxTimerEvent&)
{
    // Goes through OnPaint again; if that paint is held back too, the picture is still stale and
    // the timer starts anew.
    Refresh(/*eraseBackground=*/false);
}

void VGraph::OnSize(wxSizeEvent& event)
{
    RequestRepaint();
    // Paints at once. The kept bitmap has the old size by now, so OnPaint draws a new one.
    Update();
    event.Skip();
}

void VGraph::PaintIt(wxDC& dc, const wxRect& rect)
{
    // The device context may belong to someone else, so what is changed here is put back at the
    // end.
    wxPen oldPen = dc.GetPen();
    wxBrush oldBrush = dc.GetBrush();
    int oldMode = dc.GetBackgroundMode();
    wxColour oldText = dc.GetTextForeground();

    dc.SetPen(wxPen(m_textColour, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(m_windowColour, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(rect);
    dc.SetBackgroundMode(wxTRANSPARENT);
    dc.SetTextForeground(m_textColour);

    wxRect area = rect;
    if (m_hasTitle)
    {
        // A tenth of the height goes to the title: of 400 pixels, 40, leaving 360 for the graph.
        wxRect strip(rect.x, rect.y, rect.width, rect.height / 10);
        area.y += strip.height;
        area.height -= strip.height;
        PaintTitle(dc, strip);
    }
    PaintGraph(dc, area);

    dc.SetPen(oldPen);
    dc.SetBrush(oldBrush);
    dc.SetBackgroundMode(oldMode);
    dc.SetTextForeground(oldText);
}

void VGraph::PaintTitle(wxDC& dc, const wxRect& strip)
{
    wxRect inner = strip;
    inner.Deflate(m_margin);
    dc.DrawLabel(m_title, inner, wxALIGN_CENTRE);
}

void VGraph::PaintGraph(wxDC& dc, const wxRect& area)
{
    // The label of the maximum sets the width of the strip: 40 pixels of text and a margin of 2
    // make 48.
    int left = m_yLabels ? dc.GetTextExtent(GetYLabel(m_yMax)).x + 4 * m_margin : m_margin;
    int right = m_zLabels ? dc.GetTextExtent(GetZLabel(m_zMax)).x + 4 * m_margin : m_margin;
    int bottom = m_xLabels ? dc.GetTextExtent(GetXLabel(m_xMax)).y + 4 * m_margin : m_margin;
    // A side label is centred on its tick, and a tick can sit at the very top: half a label's
    // height above the plot keeps it whole.
    int top = m_yLabels || m_zLabels ? (dc.GetTextExtent(GetYLabel(m_yMax)).y + 1) / 2 : 0;

    wxRect plot(area.x + left, area.y + top, area.width - left - right, area.height - bottom - top);
    // Kept for UpdateToolTip, before the rectangle is shrunk for drawing.
    m_plotRect = plot;
    // GetBottom is the last row inside the area, hence the + 1: with 300 rows and a strip of 24,
    // the plot ends at row 275 and the strip starts at 276.
    wxRect xStrip(plot.x, area.GetBottom() - bottom + 1, plot.width, bottom);
    wxRect yStrip(area.x, plot.y, left, plot.height);
    wxRect zStrip(plot.GetRight() + 1, plot.y, right, plot.height);

    dc.SetBrush(wxBrush(m_plotColour, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(plot);
    plot.Deflate(1);
    // Without the main X values only the empty plot appears, even when point series are set.
    if (m_x.empty())
        return;
    // Later steps paint over earlier ones: the areas cover the grid lines, the points lie on the
    // areas, and the Y3 labels come last because they stand inside the plot.
    PaintXAxis(dc, plot, xStrip);
    PaintYAxis(dc, plot, yStrip);
    PaintZAxis(dc, plot, zStrip);
    PaintData(dc, plot);
    PaintZData(dc, plot);
    PaintY3Axis(dc, plot);
}

void VGraph::PaintXAxis(wxDC& dc, const wxRect& plot, const wxRect& strip)
{
    dc.SetPen(wxPen(m_textColour, 1, wxPENSTYLE_SOLID));
    for (double tick : TickValues(m_xMin, m_xMax, m_xTick))
    {
        int x = ScaleValue(tick, m_yMin, plot).x;
        // One line serves as grid line and tick mark, reaching 4 pixels below the plot.
        dc.DrawLine(x, plot.y, x, plot.GetBottom() + 4);
        wxString label = GetXLabel(tick);
        wxSize extent = dc.GetTextExtent(label);
        dc.DrawText(label, x - extent.x / 2, strip.y + (strip.height - extent.y) / 2);
    }
}

void VGraph::PaintYAxis(wxDC& dc, const wxRect& plot, const wxRect& strip)
{
    PaintSideTicks(dc, plot, strip, {m_yMin, m_yMax}, m_yTick, &VGraph::ScaleValue,
                   &VGraph::GetYLabel, plot.x - 4);
}

void VGraph::PaintZAxis(wxDC& dc, const wxRect& plot, const wxRect& strip)
{
    if (!HasActiveData(m_z))
        return;
    dc.SetTextForeground(m_zColour);
    // Marks start at the right edge and point outwards; only the labels take the Z colour, which
    // is put back afterwards.
    PaintSideTicks(dc, plot, strip, {m_zMin, m_zMax}, m_zTick, &VGraph::ScaleZValue,
                   &VGraph::GetZLabel, plot.GetRight());
    dc.SetTextForeground(m_textColour);
}

// A 4-pixel mark from `markLeft` at each tick of a vertical axis, its label centred in the strip.
void VGraph::PaintSideTicks(wxDC& dc, const wxRect& plot, const wxRect& strip, VGraphRange range,
                            double tick, ScaleFunc scale, LabelFunc label, int markLeft)
{
    dc.SetPen(wxPen(m_textColour, 1, wxPENSTYLE_SOLID));
    for (double value : TickValues(range.min, range.max, tick))
    {
        // Only the height is used, so any X would do.
        int y = (this->*scale)(m_xMin, value, plot).y;
        dc.DrawLine(markLeft, y, markLeft + 4, y);
        wxString text = (this->*label)(value);
        wxSize extent = dc.GetTextExtent(text);
        dc.DrawText(text, strip.x + (strip.width - extent.x) / 2, y - extent.y / 2);
    }
}

void VGraph::PaintY3Axis(wxDC& dc, const wxRect& plot)
{
    if (!HasActiveData(m_y3))
        return;
    dc.SetPen(wxPen(m_y3Colour, 1, wxPENSTYLE_SOLID));
    dc.SetTextForeground(m_y3Colour);
    for (double tick : TickValues(m_y3Min, m_y3Max, m_y3Tick))
    {
        int y = ScaleY3Value(m_xMin, tick, plot).y;
        // The strip to the right belongs to Z, so these marks and labels stand inside the plot.
        int markLeft = plot.GetRight() - 4;
        dc.DrawLine(markLeft, y, plot.GetRight(), y);
        wxString label = GetY3Label(tick);
        wxSize extent = dc.GetTextExtent(label);
        dc.DrawText(label, markLeft - extent.x, y - extent.y / 2);
    }
    dc.SetTextForeground(m_textColour);
}

void VGraph::PaintData(wxDC& dc, const wxRect& plot)
{
    bool dark = IsDarkMode();
    // Adding 1 to i avoids taking 1 from an unsigned size, which would wrap round for an empty
    // array.
    for (size_t i = 0; i + 1 < m_x.size() && i + 1 < m_y.size(); i++)
    {
        if (m_x[i] == m_x[i + 1])
            continue;  // a step straight up or down has no area
        wxColour fill = i < m_segmentColours.size() ? m_segmentColours[i] : m_plotColour;
        // Runs from the bottom left over the two values to the bottom right, so the area stands on
        // the lower end of the Y range.
        wxPoint corners[4] = {ScaleValue(m_x[i], m_yMin, plot), ScaleValue(m_x[i], m_y[i], plot),
                              ScaleValue(m_x[i + 1], m_y[i + 1], plot),
                              ScaleValue(m_x[i + 1], m_yMin, plot)};
        dc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
        // The outline is lighter than the fill in dark mode and darker otherwise, so it stays
        // visible.
        dc.SetPen(wxPen(fill.ChangeLightness(dark ? 120 : 80), 1, wxPENSTYLE_SOLID));
        dc.DrawPolygon(4, corners);

        // A label is written only where both ends have the same value, as one number then holds
        // for the whole segment.
        if (!m_flatLabels || !IsZero(m_y[i] - m_y[i + 1]))
            continue;
        wxString label = GetYLabel(m_y[i]);
        wxSize extent = GetTextExtent(label);
        int width = corners[2].x - corners[1].x;
        // A label wider than its segment is left out, as it would run into the neighbours.
        if (width < extent.x)
            continue;
        int x = corners[1].x + (width - extent.x) / 2;
        int y = corners[1].y - m_margin - extent.y;
        if (y < plot.y)
            y = corners[1].y + m_margin;  // no room above: below the line
        dc.SetTextForeground(m_flatLabelColour);
        dc.DrawText(label, x, y);
        dc.SetTextForeground(m_textColour);
    }
}

void VGraph::PaintPoints(wxDC& dc, const wxRect& plot, const QArrayDouble& values,
                         const wxColour& colour, ScaleFunc scale)
{
    dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    bool havePrevious = false;
    wxPoint previous;
    for (size_t i = 0; i < m_x2.size() && i < values.size(); i++)
    {
        double x = m_x2[i];
        // A skipped reading does not touch the previous point, so the next line starts from the
        // last one drawn.
        if (x < m_xMin || x > m_xMax || values[i] < -99)
            continue;
        wxPoint point = (this->*scale)(x, values[i], plot);
        // A square of 4 pixels around the point.
        dc.DrawRectangle(point.x - 2, point.y - 2, 4, 4);
        if (havePrevious)
            dc.DrawLine(previous, point);  // a missing reading is bridged
        previous = point;
        havePrevious = true;
    }
}

void VGraph::PaintZData(wxDC& dc, const wxRect& plot)
{
    if (m_x2.empty())
        return;
    wxPen oldPen = dc.GetPen();
    wxBrush oldBrush = dc.GetBrush();
    PaintPoints(dc, plot, m_z, m_zColour, &VGraph::ScaleZValue);
    PaintPoints(dc, plot, m_y2, m_y2Colour, &VGraph::ScaleValue);
    PaintPoints(dc, plot, m_y3, m_y3Colour, &VGraph::ScaleY3Value);
    // A negative day hides the line, and a day beyond the axis would fall outside the plot.
    if (m_today >= 0 && m_today <= m_xMax)
    {
        dc.SetPen(wxPen(m_y3Colour, 1, wxPENSTYLE_SOLID));
        dc.DrawLine(ScaleValue(m_today, m_yMin, plot), ScaleValue(m_today, m_yMax, plot));
    }
    dc.SetBrush(oldBrush);
    dc.SetPen(oldPen);
}
