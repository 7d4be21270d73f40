// The command button: label, picture and tool tip of a command id from the resource store.
#include "VButton.h"

#include "QResource.h"
#include "VGlobals.h"

#include <wx/bmpbndl.h>

wxIMPLEMENT_DYNAMIC_CLASS(VButton, wxButton);

const wchar_t* const VButton::DEFAULT_LABEL = wxT("Button");

VButton::VButton(wxWindow* parent, int id, const wxString& label, const wxPoint& pos,
                 const wxSize& size, long style, const wxValidator& validator, const wxString& name)
    : wxButton(parent, id, FixButtonLabel(label), pos, size, style, validator, name)
{
}

VButton::VButton(wxWindow* parent, int id, bool withIcon, bool iconOnly)
{
    long style = iconOnly ? (wxBU_EXACTFIT | wxBU_NOTEXT) : (withIcon ? wxBU_LEFT : 0);
    Create(parent, id, DEFAULT_LABEL, wxDefaultPosition, wxDefaultSize, style, wxDefaultValidator,
           DEFAULT_LABEL);
    if (!iconOnly)
    {
        wxString label;
        QGetResShortMenuName(id, label);  // empty when the id has none
        SetLabel(FixButtonLabel(label));
    }
    wxBitmapBundle bundle;
    if (withIcon && GetIconBundle(id, bundle))
    {
        SetBitmap(bundle, wxLEFT);
        if (iconOnly)
        {
            // A square of 24 pixels at least, and never less than the theme's button round the
            // picture: smaller, GTK cut the picture down to a sliver.
            wxSize least = GetBestSize();
            least.IncTo(wxSize(24, 24));
            SetMinSize(least);
        }
        else
            SetBitmapMargins(3, 3);
    }
    wxString tip;
    if (QGetResTip(id, tip) && !tip.empty())
        SetToolTip(tip);
}

wxString VButton::FixButtonLabel(const wxString& text)
{
    wxString fixed(text);
    fixed.Replace(wxT("&"), wxT("&&"));
    return fixed;
}

void VButton::ShowLabel(const wxString& text, const wxSize& room)
{
    const wxString label = FixButtonLabel(text);
    // A button first shown on the page has been laid out in it with the label it was made with.
    const bool sameRoom = room == m_labelledRoom || m_labelledRoom == wxDefaultSize;
    m_labelledRoom = room;
    if (label != GetLabel() || !sameRoom)
        SetLabel(label);
}

bool VButton::GetIconBundle(int id, wxBitmapBundle& out)
{
    QResource* store = QResource::GetInstalled();
    if (!store || !store->HasIcon(id))
        return false;
    out = *store->GetIconBundle(id);
    return out.IsOk();
}
