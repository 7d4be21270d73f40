// Helpers of the control tests: event loop, screen grabs and saved pictures.
#include "ControlTestSupport.h"

#include "QVTestSupport.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/stdpaths.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>

bool PumpUntil(const std::function<bool()>& condition, int milliseconds)
{
    // The test main runs no loop of its own; one is made for the wait when none is active.
    wxEventLoop own;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    std::unique_ptr<wxEventLoopActivator> activator;
    if (!loop)
    {
        activator.reset(new wxEventLoopActivator(&own));
        loop = &own;
    }
    wxStopWatch watch;
    while (!condition())
    {
        if (watch.Time() > milliseconds)
            return false;
        loop->YieldFor(wxEVT_CATEGORY_ALL);
        wxMilliSleep(5);
    }
    return true;
}

void PumpFor(int milliseconds)
{
    PumpUntil([] { return false; }, milliseconds);
}

// GTK keeps one cairo surface for the root window, and cairo keeps a snapshot of a surface once
// it has been read, so a second grab would return the first picture. Marking the surface dirty
// drops the snapshot. cairo is reached through the process's own symbols: the toolkit loaded it.
static void MarkScreenDirty(wxScreenDC& screen)
{
    typedef void* (*GetTarget)(void*);
    typedef void (*MarkDirty)(void*);
    static GetTarget getTarget =
        reinterpret_cast<GetTarget>(dlsym(RTLD_DEFAULT, "cairo_get_target"));
    static MarkDirty markDirty =
        reinterpret_cast<MarkDirty>(dlsym(RTLD_DEFAULT, "cairo_surface_mark_dirty"));
    wxGraphicsContext* context = screen.GetGraphicsContext();
    if (getTarget && markDirty && context && context->GetNativeContext())
        markDirty(getTarget(context->GetNativeContext()));
}

static wxImage GrabScreen(const wxPoint& origin, const wxSize& size)
{
    wxBitmap bitmap(size);
    {
        wxScreenDC screen;
        MarkScreenDirty(screen);
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, size.x, size.y, &screen, origin.x, origin.y);
    }
    return bitmap.ConvertToImage();
}

wxDialog* TopDialog()
{
    wxDialog* top = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(w); dialog && dialog->IsModal())
            top = dialog;
    return top;
}

wxString AnswerDialog(const std::function<void()>& action, int answer)
{
    // Shared with the answer, which may come after the action when it shows no dialog.
    auto title = std::make_shared<wxString>();
    auto shown = std::make_shared<bool>(false);
    wxTheApp->CallAfter(
        [title, shown, answer]
        {
            wxDialog* dialog = TopDialog();
            if (!dialog)
                return;
            *shown = true;
            *title = dialog->GetTitle();
            ClickButton(dialog, answer);
        });
    {
        QVAllowModal allow;
        action();
    }
    EXPECT_TRUE(*shown) << "no dialog was shown";
    return *title;
}

wxImage GrabWindow(wxWindow* window)
{
    return GrabScreen(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
}

wxImage GrabFrame(wxWindow* frame)
{
    return GrabScreen(frame->GetScreenPosition(), frame->GetSize());
}

wxImage GrabWhenDrawn(wxWindow* window, const std::function<bool(const wxImage&)>& drawn)
{
    wxImage picture;
    PumpUntil(
        [&]
        {
            picture = GrabWindow(window);
            return drawn(picture);
        });
    return picture;
}

wxString SaveScreenshot(const wxImage& image, const wxString& name)
{
    // The test program lives in build/test/tests; the pictures go beside it, in build/test.
    wxFileName folder(wxStandardPaths::Get().GetExecutablePath());
    folder.RemoveLastDir();
    folder.AppendDir(wxT("screenshots"));
    folder.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxString path = folder.GetPath(wxPATH_GET_SEPARATOR) + name + wxT(".png");
    image.SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}

wxColour Pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool ImageHas(const wxImage& image, const wxColour& colour)
{
    for (int y = 0; y < image.GetHeight(); y++)
        for (int x = 0; x < image.GetWidth(); x++)
            if (Pixel(image, x, y) == colour)
                return true;
    return false;
}

bool HasDarkPixel(const wxImage& image)
{
    for (int y = 0; y < image.GetHeight(); y++)
        for (int x = 0; x < image.GetWidth(); x++)
            if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 200)
                return true;
    return false;
}

void PrintTo(const wxColour& colour, std::ostream* out)
{
    *out << colour.GetAsString(wxC2S_CSS_SYNTAX).utf8_string();
}

void SendCharKey(wxWindow* control, int key)
{
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = key;
    event.SetId(control->GetId());
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

bool ClickButton(wxWindow* within, int id)
{
    wxWindow* button = within->FindWindow(id);
    EXPECT_NE(button, nullptr) << "no button " << id;
    if (!button)
        return false;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    return true;
}

wxString ShownText(wxWindow* within, int id)
{
    wxWindow* control = within->FindWindow(id);
    if (wxTextCtrl* box = dynamic_cast<wxTextCtrl*>(control))
        return box->GetValue();
    if (wxStaticText* label = dynamic_cast<wxStaticText*>(control))
        return label->GetLabel();
    return wxString();
}
