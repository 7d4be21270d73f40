// The sizer type of layout functions: makers of the toolkit's box, static box, wrap and flex-grid
// sizers that layout code passes around as VSizer*, and the few ways the layouts add to them.
#pragma once

#include <wx/sizer.h>

class wxStaticBoxSizer;
class wxWindow;

// A mix-in carried by every sizer the makers return: layout code holds a VSizer* and reaches the
// toolkit sizer through AsSizer(). A toolkit sizer is not a VSizer, so treating one as such would
// be undefined; the makers therefore create the toolkit classes with this mix-in added.
class VSizer
{
public:
    virtual ~VSizer() = default;
    virtual wxSizer* AsSizer() = 0;
    // The VSizer of a toolkit sizer made by these makers; null for any other sizer.
    static VSizer* From(wxSizer* sizer) { return dynamic_cast<VSizer*>(sizer); }

    static VSizer* NewBoxSizer(int horizontal);  // horizontal when not 0
    static VSizer* NewStaticBoxSizer(wxWindow* parent, int horizontal, const wxString& label);
    static VSizer* NewWrapSizer(int horizontal);  // the toolkit's default wrap flags
    static VSizer* NewFlexGridSizer(int cols);    // vertical gap 0, horizontal gap 2
    static VSizer* NewFlexGridSizer(int rows, int cols);

    // Adds the child with `proportion`, `border` pixels on all sides and wxEXPAND with expand.
    wxSizerItem* Add(wxSizer* child, int proportion, bool expand, int border);
    wxSizerItem* Add(VSizer* child, int proportion, bool expand, int border);
    wxSizerItem* Add(wxWindow* child, int proportion, bool expand, int border);
    // The box of a static box sizer, else `window`: the parent of controls put into this sizer.
    wxWindow* GetStaticBox(wxWindow* window);
    // A static text (id -1) with `text`, proportion 0, no expand, border 1.
    wxSizerItem* AddText(wxWindow* parent, const wchar_t* text);

    // Adds with the toolkit's own flags, less the alignment flags that the toolkit ignores in
    // this kind of sizer (it would assert on them): see FitFlags.
    wxSizerItem* AddFlags(wxWindow* child, int proportion, int flags, int border);
    wxSizerItem* AddFlags(wxSizer* child, int proportion, int flags, int border);
    // `flags` without the alignments a box ignores along its direction, nor those that wxEXPAND
    // overrides; the layout is the same, minus the toolkit's consistency complaints.
    static int FitFlags(wxSizer* sizer, int flags);

    static int Flags(bool expand) { return wxALL | (expand ? wxEXPAND : 0); }
};

// A toolkit sizer carrying the VSizer mix-in; deleting it through wxSizer* deletes it whole.
template <class Base> class VSizerOf : public Base, public VSizer
{
public:
    using Base::Base;
    wxSizer* AsSizer() override { return this; }
};
