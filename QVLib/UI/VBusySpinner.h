// The busy spinner of a view's title bar: the toolkit's activity indicator inside a small window
// that draws in a native window of its own, so that each frame of its animation repaints the
// spinner alone and not the title bar, the tabs, the splitters and the frame around it.
#pragma once

#include <wx/panel.h>

class wxActivityIndicator;

class VBusySpinner : public wxPanel
{
public:
    // Made hidden and still; Start shows nothing by itself (the caller shows the window).
    explicit VBusySpinner(wxWindow* parent);

    void Start();
    void Stop();
    bool IsRunning() const;
    // The animated control inside; owned by this window.
    wxActivityIndicator* GetIndicator() const { return m_indicator; }
    // True once the spinner draws in its own native window (false before the window exists on
    // the display, and where the windowing system gives none).
    bool HasOwnNativeWindow() const { return m_native; }
    // The colour the windows around it show, which it paints under the spinner: the first one's
    // own colour, a notebook's page background, or the frame's. The panels between paint no
    // background of their own.
    wxColour BehindColour() const;

private:
    void GTKHandleRealized() override;
    void MakeNative();
    // A native window shows nothing of the windows behind it: it paints their colour under the
    // spinner itself.
    void OnPaint(wxPaintEvent& event);

    wxActivityIndicator* m_indicator = nullptr;
    bool m_native = false;
};
