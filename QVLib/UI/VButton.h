// The push button of dialogs, panels and button bars. Built from a command id alone it reads its
// label, picture and tool tip from the resource store, so a command's buttons and menu items
// look and read alike.
#pragma once

#include <wx/button.h>

class wxBitmapBundle;

class VButton : public wxButton
{
public:
    VButton() = default;  // not yet a window: for the toolkit's dynamic creation
    // The toolkit button's own arguments; the label is passed through FixButtonLabel.
    VButton(wxWindow* parent, int id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = 0,
            const wxValidator& validator = wxDefaultValidator,
            const wxString& name = wxButtonNameStr);
    // A button of command `id`: its short menu name as label (none when iconOnly), its icon
    // bundle when withIcon, its tip as tool tip.
    VButton(wxWindow* parent, int id, bool withIcon, bool iconOnly);
    ~VButton() override = default;

    // Doubles every '&' so the toolkit shows it instead of taking it as a mnemonic mark.
    static wxString FixButtonLabel(const wxString& text);
    // Shows `text` (through FixButtonLabel) as the label of a button on a page of size `room`.
    // The toolkit lays a button out anew only when its label is set, and is left with a stale
    // size when the page changed size meanwhile; setting it again on every showing, though, has
    // the theme replay its transitions. So the label is set when it or the page's size changed.
    void ShowLabel(const wxString& text, const wxSize& room);

    // The icon bundle of command `id` in the installed resource store; false when the id has
    // none or no store is installed.
    static bool GetIconBundle(int id, wxBitmapBundle& out);

    static const wchar_t* const DEFAULT_LABEL;  // "Button": first label and window name

private:
    wxSize m_labelledRoom = wxDefaultSize;  // the page's size when the label was last shown
    wxDECLARE_DYNAMIC_CLASS(VButton);
};
