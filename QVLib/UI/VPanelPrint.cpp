// Printing a form as a picture of itself: each shown control of a window drawn with its current
// value onto any device context as plain boxes, lines and text; lists as tables, graphs, sliders
// and pictures painting themselves.
#include "VPanel.h"

#include "VButton.h"
#include "VGraph.h"
#include "VListColumns.h"
#include "VListCtrl.h"
#include "VLocale.h"
#include "VNotebook.h"
#include "VSlider.h"
#include "VStaticBitmap.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textwrapper.h>

// Collects the wrapper's lines into one text.
class VPanelPrintWrapper : public wxTextWrapper
{
public:
    wxString m_text;

protected:
    void OnOutputLine(const wxString& line) override { m_text += line; }
    void OnNewLine() override { m_text += wxT('\n'); }
};

wxString VPanel::WrapText(wxWindow* window, const wxString& text, int width)
{
    VPanelPrintWrapper wrapper;
    wrapper.Wrap(window, text, width);
    return wrapper.m_text;
}

bool VPanel::DrawDialog(wxWindow* window, wxDC& dc, const wxRect& origin, wxFont& font)
{
    dc.SetBackgroundMode(wxTRANSPARENT);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    wxFont windowFont;
    if (window)
        windowFont = wxClientDC(window).GetFont();
    if (!windowFont.IsOk())
        windowFont = wxSystemSettings::GetFont(wxSYS_SYSTEM_FONT);
    font.SetPointSize(windowFont.GetPointSize() - 1);
    dc.SetFont(font);
    if (window)
        DrawChildren(window, dc, origin.GetTopLeft());
    return true;
}

wxSize VPanel::DrawnSize(wxWindow* window)
{
    wxSize size(0, 0);
    for (wxWindow* child : window->GetChildren())
        if (child->IsShown() && !child->IsTopLevel())
            size.IncTo(wxSize(child->GetRect().GetRight() + 1, child->GetRect().GetBottom() + 1));
    return size;
}

void VPanel::DrawChildren(wxWindow* window, wxDC& dc, const wxPoint& origin)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (!child->IsShown())
            continue;
        DrawChild(child, dc, wxRect(child->GetPosition() + origin, child->GetSize()));
    }
}

void VPanel::DrawChild(wxWindow* child, wxDC& dc, const wxRect& rect)
{
    int align = wxALIGN_LEFT | wxALIGN_CENTRE_VERTICAL;
    if (wxTextCtrl* text = dynamic_cast<wxTextCtrl*>(child))
    {
        if (text->HasFlag(wxTE_RIGHT))
            align = wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL;
        else if (text->HasFlag(wxTE_CENTRE))
            align = wxALIGN_CENTRE;
        dc.DrawRectangle(rect);
        wxRect inner = rect.Deflate(5, 0);
        if (text->IsMultiLine())
            dc.DrawLabel(WrapText(text, text->GetValue(), inner.GetWidth()), inner,
                         wxALIGN_LEFT | wxALIGN_TOP);
        else
            dc.DrawLabel(text->GetValue(), inner, align);
    }
    else if (VStaticBitmap* picture = dynamic_cast<VStaticBitmap*>(child))
    {
        // The picture paints from its own top-left corner: move the origin there for it.
        const wxPoint saved = dc.GetDeviceOrigin();
        dc.SetDeviceOrigin(saved.x + dc.LogicalToDeviceXRel(rect.x),
                           saved.y + dc.LogicalToDeviceYRel(rect.y));
        picture->DoPainting(dc, rect.GetSize());
        dc.SetDeviceOrigin(saved.x, saved.y);
    }
    else if (dynamic_cast<wxSpinButton*>(child))
        return;
    else if (wxStaticBox* box = dynamic_cast<wxStaticBox*>(child))
    {
        dc.DrawLabel(box->GetLabel(), rect.Deflate(5, 0), wxALIGN_LEFT | wxALIGN_TOP);
        dc.DrawRectangle(rect);
        DrawChildren(box, dc, rect.GetTopLeft() + ClientOffset(box));
    }
    else if (VNotebook* notebook = dynamic_cast<VNotebook*>(child))
    {
        if (wxWindow* page = notebook->GetCurrentPage())
            DrawChildren(page, dc, rect.GetTopLeft());
    }
    else if (VGraph* graph = dynamic_cast<VGraph*>(child))
        graph->PaintIt(dc, rect);
    else if (VSlider* slider = dynamic_cast<VSlider*>(child))
    {
        // The slider leaves the drawing with no pen: the frames drawn after it need theirs back.
        slider->DoPainting(dc, rect);
        dc.SetPen(*wxBLACK_PEN);
    }
    else if (wxStaticText* label = dynamic_cast<wxStaticText*>(child))
    {
        const int id = label->GetId();
        if (label->HasFlag(wxALIGN_CENTRE_HORIZONTAL) || label->HasFlag(wxALIGN_CENTRE_VERTICAL))
            align = wxALIGN_CENTRE;
        else if (label->HasFlag(wxALIGN_RIGHT) || (id > 10000 && id <= 14999))
            align = wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL;  // units labels sit at the right
        dc.DrawLabel(label->GetLabel(), rect, align);
    }
    else if (dynamic_cast<wxCheckBox*>(child))
        DrawCheckBox(child, dc, rect);
    else if (wxDatePickerCtrl* date = dynamic_cast<wxDatePickerCtrl*>(child))
        dc.DrawLabel(QFormatDate(date->GetValue()), rect, align);
    else if (wxChoice* choice = dynamic_cast<wxChoice*>(child))
        dc.DrawLabel(choice->GetStringSelection(), rect, align);
    else if (VButton* button = dynamic_cast<VButton*>(child))
    {
        dc.DrawRectangle(rect);
        dc.DrawLabel(button->GetLabel(), rect.Deflate(3, 0), wxALIGN_CENTRE);
    }
    else if (VListCtrl* list = dynamic_cast<VListCtrl*>(child))
        DrawList(list, dc, rect);
}

wxPoint VPanel::ClientOffset(wxWindow* window)
{
    // The toolkit places a group's children below its title and inside its border, and gives
    // their positions from there; only the screen tells how far that is from the group's corner.
    wxWindow* parent = window->GetParent();
    if (!parent)
        return wxPoint(0, 0);
    const wxPoint offset =
        window->ClientToScreen(wxPoint(0, 0)) - parent->ClientToScreen(window->GetPosition());
    const wxSize size = window->GetSize();
    if (offset.x < 0 || offset.y < 0 || offset.x >= size.x || offset.y >= size.y)
        return wxPoint(0, 0);  // not on screen yet: nothing to measure
    return offset;
}

void VPanel::DrawCheckBox(wxWindow* child, wxDC& dc, const wxRect& rect)
{
    wxCheckBox* check = static_cast<wxCheckBox*>(child);
    wxRect square(rect.GetLeft(), rect.GetTop(), rect.GetHeight(), rect.GetHeight());
    square.Deflate(2);
    dc.DrawRectangle(square);
    if (check->GetValue())
    {
        dc.DrawLine(square.GetTopLeft(), square.GetBottomRight());
        dc.DrawLine(square.GetBottomLeft(), square.GetTopRight());
    }
    wxRect rest = rect;
    rest.SetLeft(square.GetRight() + 2);
    const int align = check->HasFlag(wxALIGN_RIGHT) ? wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL
                                                    : wxALIGN_LEFT | wxALIGN_CENTRE_VERTICAL;
    dc.DrawLabel(check->GetLabel(), rest, align);
}

void VPanel::DrawList(VListCtrl* list, wxDC& dc, const wxRect& rect)
{
    dc.DrawRectangle(rect);
    const int lineHeight = dc.GetTextExtent(wxT("X")).GetHeight() + 4;
    const int fitting = rect.GetHeight() / lineHeight;
    // Columns wider than the list end at its right edge, as on screen, instead of running over
    // the controls beside it; the last row may still reach one line below, where the header
    // pushed it.
    wxDCClipper clipper(dc, wxRect(rect.x, rect.y, rect.width, rect.height + lineHeight));
    VListColumns* columns = list->GetColumns();
    if (!columns)
        return;
    const int headerBottom = rect.GetTop() + lineHeight;
    dc.DrawLine(rect.GetLeft(), headerBottom, rect.GetRight(), headerBottom);
    const int count = columns->GetSize();
    int left = rect.GetLeft();
    for (int c = 0; c < count; ++c)
    {
        wxRect cell(left, rect.GetTop(), columns->GetWidth(c), lineHeight);
        wxString label;
        columns->GetLabel(c, label);
        dc.DrawLabel(label, cell, wxALIGN_CENTRE);
        left = cell.GetRight() + 1;
        if (c + 1 < count)
            dc.DrawLine(cell.GetRight(), rect.GetTop(), cell.GetRight(), rect.GetBottom());
    }
    for (int row = 0; row < fitting && row < list->GetItemCount(); ++row)
    {
        left = rect.GetLeft();
        for (int c = 0; c < count; ++c)
        {
            wxRect cell(left, headerBottom + row * lineHeight, columns->GetWidth(c), lineHeight);
            const int format = columns->GetFormat(c);
            const int align = format == 1   ? wxALIGN_RIGHT
                              : format == 2 ? wxALIGN_CENTRE_HORIZONTAL
                                            : wxALIGN_LEFT;
            dc.DrawLabel(list->GetCellText(row, c), cell, align | wxALIGN_CENTRE_VERTICAL);
            left = cell.GetRight() + 1;
        }
    }
}
