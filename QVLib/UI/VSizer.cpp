// Makers of the layout sizers and the ways layout code adds children to them.
#include "VSizer.h"

#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/wrapsizer.h>

VSizer* VSizer::NewBoxSizer(int horizontal)
{
    return new VSizerOf<wxBoxSizer>(horizontal ? wxHORIZONTAL : wxVERTICAL);
}

namespace
{
// A titled box that asks for the room of its title only; its sizer adds what the controls inside
// need. The toolkit's own box asks for the controls where they were last placed, so a box once
// stretched across a wide tab kept the tab that wide after the window narrowed.
class VTitledBox : public wxStaticBox
{
public:
    VTitledBox(wxWindow* parent, const wxString& label) : wxStaticBox(parent, wxID_ANY, label) {}

protected:
    wxSize DoGetBestSize() const override
    {
        int top = 0, other = 0;
        GetBordersForSizer(&top, &other);
        // Two characters for the indent of the title in the frame's line.
        return wxSize(GetTextExtent(GetLabel()).x + 2 * GetCharWidth() + 2 * other, top + other);
    }
};
}  // namespace

VSizer* VSizer::NewStaticBoxSizer(wxWindow* parent, int horizontal, const wxString& label)
{
    return new VSizerOf<wxStaticBoxSizer>(new VTitledBox(parent, label),
                                          horizontal ? wxHORIZONTAL : wxVERTICAL);
}

VSizer* VSizer::NewWrapSizer(int horizontal)
{
    return new VSizerOf<wxWrapSizer>(horizontal ? wxHORIZONTAL : wxVERTICAL);
}

VSizer* VSizer::NewFlexGridSizer(int cols)
{
    return new VSizerOf<wxFlexGridSizer>(cols, 0, 2);
}

VSizer* VSizer::NewFlexGridSizer(int rows, int cols)
{
    return new VSizerOf<wxFlexGridSizer>(rows, cols, 0, 2);
}

wxSizerItem* VSizer::Add(wxSizer* child, int proportion, bool expand, int border)
{
    return AsSizer()->Add(child, proportion, Flags(expand), border);
}

wxSizerItem* VSizer::Add(VSizer* child, int proportion, bool expand, int border)
{
    return child ? Add(child->AsSizer(), proportion, expand, border) : nullptr;
}

wxSizerItem* VSizer::Add(wxWindow* child, int proportion, bool expand, int border)
{
    return AsSizer()->Add(child, proportion, Flags(expand), border);
}

wxWindow* VSizer::GetStaticBox(wxWindow* window)
{
    wxStaticBoxSizer* boxSizer = dynamic_cast<wxStaticBoxSizer*>(AsSizer());
    return boxSizer ? boxSizer->GetStaticBox() : window;
}

wxSizerItem* VSizer::AddText(wxWindow* parent, const wchar_t* text)
{
    return Add(new wxStaticText(parent, wxID_ANY, text), 0, false, 1);
}

int VSizer::FitFlags(wxSizer* sizer, int flags)
{
    const int horizontalAlign = wxALIGN_RIGHT | wxALIGN_CENTER_HORIZONTAL;
    const int verticalAlign = wxALIGN_BOTTOM | wxALIGN_CENTER_VERTICAL;
    wxBoxSizer* box = dynamic_cast<wxBoxSizer*>(sizer);
    if (box)
    {
        bool horizontal = box->GetOrientation() == wxHORIZONTAL;
        flags &= ~(horizontal ? horizontalAlign : verticalAlign);
        if (flags & wxEXPAND)
            flags &= ~(horizontal ? verticalAlign : horizontalAlign);
    }
    else if (flags & wxEXPAND)
        flags &= ~(horizontalAlign | verticalAlign);
    return flags;
}

wxSizerItem* VSizer::AddFlags(wxWindow* child, int proportion, int flags, int border)
{
    return AsSizer()->Add(child, proportion, FitFlags(AsSizer(), flags), border);
}

wxSizerItem* VSizer::AddFlags(wxSizer* child, int proportion, int flags, int border)
{
    return AsSizer()->Add(child, proportion, FitFlags(AsSizer(), flags), border);
}
