// The record handle's side of dialogs: creating the controls of a field from its declaration
// (window id = field id), moving values between a record and those controls, and enabling,
// showing, colouring and re-showing them. Part of QData; GUI thread only.
#include "QData.h"

#include "QField.h"
#include "QSchema.h"
#include "VButton.h"
#include "VDatePicker.h"
#include "VDialogTemplate.h"
#include "VGlobals.h"
#include "VListColumns.h"
#include "VListCtrl.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSlider.h"
#include "VStopWatch.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/control.h>
#include <wx/datectrl.h>
#include <wx/dcclient.h>
#include <wx/html/htmlwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/timectrl.h>

// Builds the controls through which a record is edited, fills them, reads them back and restyles
// them. AddDlgField runs first and mostly leaves controls empty; PutDlgField then shows the
// record's values, and GetDlgField carries the edits back. No list of controls is kept: each call
// finds its control under the given window by the field id, and the label, unit or time picker by
// that id plus a fixed offset. The wrapping and label helpers compare before they set, so repeated
// puts cause little layout. The tip switches and the text box height are static, hence shared by
// all record handles.
bool QData::_pop_checkbox = true;
bool QData::_pop_combo = true;
bool QData::_pop_date = true;
bool QData::_pop_text = true;
// Height in pixels of a one-line text box; zero means it has not been measured yet.
int QData::s_textBoxHeight = 0;

// Bits of the style argument of AddDlgField that mean something other than in a field's format.
static constexpr int STYLE_NO_UNITS = 0x80, STYLE_RIGHT = 0x80000, STYLE_EXPAND = 0x800000;

int QData::GetTextBoxHeight(wxWindow& parent)
{
    if (s_textBoxHeight == 0)
    {
        // The height depends on the platform's theme and font, so it is taken from a real text
        // box, which is destroyed at once. Later calls return the kept number.
        wxTextCtrl* probe = new wxTextCtrl(&parent, wxID_ANY, wxT("XXX"));
        s_textBoxHeight = probe->GetSize().GetHeight();
        probe->Destroy();
    }
    return s_textBoxHeight;
}

wxWindow* QData::FindFieldWindow(wxWindow* window, int id) const
{
    // With a null parent the toolkit would search every top-level window, and another open dialog
    // may use the same field id. A null window therefore finds nothing.
    return window ? wxWindow::FindWindowById(id, window) : nullptr;
}

static void QDlgSetTip(wxWindow* control, int fieldId, bool wanted)
{
    wxString tip;
    // The field id doubles as the resource id of its tip. A field without a tip text, or with an
    // empty one, gets no tooltip at all.
    if (wanted && QGetResTip(fieldId, tip) && !tip.empty())
        control->SetToolTip(tip);
}

static void QDlgMakeBold(wxWindow* control, bool bold)
{
    if (bold)
        control->SetFont(control->GetFont().Bold());
}

// A shown text wider than the room its field declares goes onto as many lines as it needs, and
// the text grows downwards to hold them, so that none of it is cut off. Numbers, aligned to the
// right, are never that long.
static void QDlgShowWrapped(wxStaticText* shown, const wxString& text)
{
    shown->SetLabelText(text);
    // The least width is the room the field declared. Without one there is nothing to wrap to, and
    // the text stays on one line.
    const int width = shown->GetMinSize().GetWidth();
    if (width <= 0)
        return;
    // Wrapping has to fit the area inside the border, so the difference between outer and client
    // width is taken off first and added again to the height below.
    const int border = shown->GetSize().GetWidth() - shown->GetClientSize().GetWidth();
    shown->Wrap(width - border);
    wxClientDC dc(shown);
    dc.SetFont(shown->GetFont());
    // Wrap has put line breaks into the label, so the label is measured rather than the text
    // passed in. With a character height of 16 the limit is 24: one line of 16 gives -1, the
    // toolkit's own height, while two lines of 32 give 32 plus the border.
    const wxSize lines = dc.GetMultiLineTextExtent(shown->GetLabelText());
    // One line keeps the toolkit's own height; more lines take what they need.
    const int height =
        lines.GetHeight() > shown->GetCharHeight() * 3 / 2 ? lines.GetHeight() + border : -1;
    // Only a change in the number of lines moves the neighbours, so the parent is laid out again
    // just for that and not for each new text.
    if (shown->GetMinSize().GetHeight() == height)
        return;
    shown->SetMinSize(wxSize(width, height));
    shown->GetParent()->Layout();
}

// Setting a control's label has the toolkit measure and redraw it, and a best size that may have
// changed lays out every window up to the frame: a label is set only when it changes, so that
// showing a page again or refreshing it leaves alone what it already shows. A field's text shows
// as typed: an "&" in it ("Black & Tan") marks no mnemonic.
static void QDlgSetLabel(wxWindow* control, const wxString& text)
{
    // Only wxControl has the calls that take text literally and double its "&"; other windows are
    // compared and set through the plain label.
    auto* label = dynamic_cast<wxControl*>(control);
    if (!label)
    {
        if (control->GetLabel() != text)
            control->SetLabel(text);
    }
    else if (label->GetLabelText() != text)
        label->SetLabelText(text);
}

// A unit label shown again beside a number after a word stood there ("not measured"), or emptied
// for one, takes other room than the layout gave it: the window whose layout places the label lays
// it out again, else the group around the label would cut the unit off.
static void QDlgSetUnitsLabel(wxWindow* label, const wxString& text)
{
    if (label->GetLabel() == text)
        return;
    // The best size before and after tells whether the new unit needs other room. Units of equal
    // size are exchanged without any layout.
    const wxSize before = label->GetBestSize();
    label->SetLabel(text);
    if (label->GetBestSize() == before)
        return;
    // Climbs to the nearest ancestor that has a sizer, since the label's direct parent may have
    // none. The search ends at the top-level window, so a dialog never lays out the frame that
    // owns it.
    for (wxWindow* form = label->GetParent(); form;
         form = form->IsTopLevel() ? nullptr : form->GetParent())
        if (form->GetSizer())
        {
            form->Layout();
            return;
        }
}

// The text a wrapped label was last given, at its width, and the lines the label shows for it:
// its label holds the text broken into lines, which cannot be told from the text itself.
class QDlgWrappedText : public wxClientData
{
public:
    QDlgWrappedText(const wxString& text, int width, const wxString& lines)
        : m_text(text), m_width(width), m_lines(lines)
    {
    }
    // All three must agree: the same text, the same width to wrap at, and a label still holding
    // the lines made then. If other code has set the label since, the last test fails and the text
    // is wrapped afresh.
    bool Shows(const wxStaticText& shown, const wxString& text) const
    {
        return text == m_text && shown.GetMinSize().GetWidth() == m_width &&
               shown.GetLabel() == m_lines;
    }

private:
    wxString m_text;
    int m_width;
    wxString m_lines;
};

// QDlgShowWrapped, unless the label already shows the text at its width: wrapping and measuring
// look the toolkit's default font up each time, and the label would be set again.
static void QDlgShowWrappedOnce(wxStaticText* shown, const wxString& text)
{
    // A control that was never filled has no client object; the cast then gives null and the text
    // is wrapped for the first time.
    const auto* given = dynamic_cast<QDlgWrappedText*>(shown->GetClientObject());
    if (given && given->Shows(*shown, text))
        return;
    QDlgShowWrapped(shown, text);
    // The control owns its client object and deletes the previous one here, so `given` must not be
    // used after this call. Width and label are read after wrapping, because those are what the
    // next call compares.
    shown->SetClientObject(
        new QDlgWrappedText(text, shown->GetMinSize().GetWidth(), shown->GetLabel()));
}

// Creates the controls of one field and returns the sizer that holds them, or null for a field
// that cannot be shown. With a `sizer` the field is laid out as in a grid and fills exactly one
// label cell and one control cell; without one it gets a horizontal box of its own. The kinds are
// tried in order: table, check box, slider, then the general control with its companions.
VSizer* QData::AddDlgField(wxWindow& parent, int fieldId, int style, VSizer* sizer)
{
    const QField* f = DeclaredField(fieldId);
    // A table field does not use the passed sizer: it comes back in a new box, which the caller
    // has to place.
    if (f && f->IsTable())
        return AddTableField(parent, f, style);
    if (!f || f->m_type == QFIELD_NONE || f->m_type == QFIELD_OBJECT || f->m_type == QFIELD_BLOB)
        return nullptr;
    // Declared and requested bits are merged for the tests where they mean the same. Where a bit
    // has another meaning as a style, the code below tests `style` or `f->m_format` alone, and
    // those tests must not be changed to `format`.
    const int format = f->m_format | style;
    // A declared height of 0 or -1 means one line; a positive height makes the control a
    // multi-line one.
    const bool singleLine = f->m_ctrlSize.GetHeight() < 1;
    int align = 0;
    if (style & STYLE_RIGHT)
        align = wxALIGN_RIGHT;
    else if (style & QFMT_CENTRED)
        align = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL;
    if (style & STYLE_EXPAND)
        align |= wxEXPAND;

    VSizer* box = sizer ? sizer : VSizer::NewBoxSizer(1);
    if (format & QFMT_GAP)
        box->AsSizer()->AddSpacer(10);
    if (IsBool(fieldId))
    {
        wxString label;
        GetFieldLabel(fieldId, label);
        if (sizer)
            box->AsSizer()->AddSpacer(2);  // takes the label cell of the grid
        wxCheckBox* check = new wxCheckBox(&parent, fieldId, label);
        box->AddFlags(check, 0, align | wxALL | (singleLine ? wxALIGN_CENTER_VERTICAL : 0), 6);
        QDlgSetTip(check, fieldId, _pop_checkbox);
        RegFieldSizer(parent, fieldId, box);
        return box;
    }
    AddFieldLabel(parent, f, format, align, box, sizer != nullptr);
    // For a slider the two button members hold the ids of the fields with its lower and upper end.
    // Both are needed; with one missing the field gets an ordinary control.
    if ((f->m_format & QFMT_SLIDER) && f->m_button1 > 0 && f->m_button2 > 0)
        return AddSliderField(parent, f, box);

    wxString units;
    GetFieldUnitLabel(fieldId, units);
    bool hasExtra = !units.empty() || f->HasLimits() || f->m_button1 > 0 || (format & QFMT_SPIN) ||
                    (f->m_type == QFIELD_DATE && (f->m_format & QFMT_WITH_TIME));
    // In a grid the control and its companions must share one cell, or a unit would slip into the
    // next label's cell and shift every later row. They go into a row box, which is then added as
    // a single item; a control on its own is added directly.
    VSizer* row = sizer && hasExtra ? VSizer::NewBoxSizer(1) : box;
    AddFieldControl(parent, f, format, style, align, row);
    AddFieldExtras(parent, f, format, style, align, row, units);
    if (row != box)
    {
        box->AddFlags(row->AsSizer(), 0, singleLine ? wxALIGN_CENTER_VERTICAL : 0, 0);
        RegFieldSizer(parent, fieldId, row);
        return sizer;
    }
    RegFieldSizer(parent, fieldId, box);
    return box;
}

// Shows a sub-table as a check list or as a report list. The check list is created empty and
// filled by PutTableField; the report list gets its columns from the type of the table's records.
VSizer* QData::AddTableField(wxWindow& parent, const QField* f, int style)
{
    QData table(m_db, GetObject(f->m_id));
    wxWindow* control = nullptr;
    if (f->m_format == QFMT_CHECK_LIST)
        // The declared size is the list's least size, as for a list of columns below.
        control =
            new wxCheckListBox(&parent, f->m_id, wxDefaultPosition, f->m_ctrlSize, 0, nullptr, 0);
    else
    {
        VListColumns* columns =
            table.IsValid() ? VGetColDb()->GetListColumns(table.TGetType()) : nullptr;
        if (!columns)
        {
            // A list cannot show a table without columns: the field gets no control.
            DLog(wxT("QData::AddTableField: no columns for field %d"), f->m_id);
            return nullptr;
        }
        const int format = f->m_format | style;
        long listStyle = wxLC_REPORT | wxLC_VIRTUAL | wxLC_VRULES;
        // The declaration or the caller can ask for selecting several rows; otherwise one row at
        // most is selected.
        if (!(format & QFMT_FINE))
            listStyle |= wxLC_SINGLE_SEL;
        // The declared size gives the list its height in rows (a mash's steps: 8 lines).
        VListCtrl* list = new VListCtrl(table, *columns, &parent, f->m_id, wxDefaultPosition,
                                        f->m_ctrlSize, listStyle);
        if (style & QFMT_INT_SLIDER)  // the same bit asks a table's list for its header menu
            list->AllowColumnPopup(true);
        control = list;
    }
    VSizer* box = VSizer::NewBoxSizer(0);
    // Proportion 1 with wxEXPAND lets the list take all the room its box is given, beyond the
    // declared size.
    box->AddFlags(control, 1, wxEXPAND | wxALL, 2);
    RegFieldSizer(parent, f->m_id, box);
    return box;
}

// The check-state and text fields of the sub-table's items; false without a valid sub-table.
static bool QDlgCheckListFields(QData& table, int& checkField, int& textField)
{
    if (!table.IsValid())
        return false;
    VGetColDb()->GetCheckListFields(table.TGetType(), checkField, textField);
    return true;
}

void QData::PutTableField(wxWindow* control, const QField* f)
{
    QData table(m_db, GetObject(f->m_id));
    wxCheckListBox* checks = dynamic_cast<wxCheckListBox*>(control);
    if (!(f->m_format & QFMT_CHECK_LIST) || !checks)
    {
        // The list is a virtual one, which asks for its rows as it draws them, so repainting is
        // enough to show changed items.
        if (VListCtrl* list = dynamic_cast<VListCtrl*>(control))
            list->Refresh();
        return;
    }
    // Emptied before the table is checked: filling again does not double the rows, and a record
    // without a valid sub-table shows an empty list.
    checks->Clear();
    int checkField = 0, textField = 0;
    if (!QDlgCheckListFields(table, checkField, textField))
        return;
    for (int i = 0, n = table.TGetSize(); i < n; ++i)
    {
        QData item(m_db, table.TGetItem(i));
        wxString text;
        item.GetField(textField, text, 0);
        const int row = checks->Append(text);
        // Any number above zero counts as checked. GetCheckListField writes back 1 or 0, so a
        // stored 3 becomes 1 after a put and a get.
        checks->Check(unsigned(row), item.GetInt(checkField) > 0);
    }
}

// False means only that the control is no check list, so that the caller goes on with other kinds.
// A check list without a valid table counts as handled, with nothing stored.
bool QData::GetCheckListField(wxWindow* control, const QField* f)
{
    wxCheckListBox* checks = dynamic_cast<wxCheckListBox*>(control);
    if (!checks)
        return false;
    QData table(m_db, GetObject(f->m_id));
    int checkField = 0, textField = 0;
    if (!QDlgCheckListFields(table, checkField, textField))
        return true;
    // The rows were filled from the items in order; items added since have no row to read.
    const int rows = std::min(table.TGetSize(), int(checks->GetCount()));
    for (int i = 0; i < rows; ++i)
    {
        QData item(m_db, table.TGetItem(i));
        item.SetInt(checkField, checks->IsChecked(unsigned(i)) ? 1 : 0);
    }
    return true;
}

void QData::AddFieldLabel(wxWindow& parent, const QField* f, int format, int align, VSizer* box,
                          bool inGrid)
{
    wxString label;
    GetFieldLabel(f->m_id, label);
    // In a grid a field without a label still has to fill its label cell, so an empty text is
    // added there; outside a grid nothing is added.
    if (!label.empty() && !(format & QFMT_NO_LABEL))
    {
        const bool singleLine = f->m_ctrlSize.GetHeight() < 1;
        // The offset id lets ShowField and EnableDlgField find the label again and treat it
        // together with its control.
        wxStaticText* text = new wxStaticText(&parent, f->m_id + LABEL_ID_OFFSET, label);
        int flags = wxALL | (inGrid || align == wxALIGN_RIGHT ? wxALIGN_RIGHT : 0) |
                    (singleLine ? wxALIGN_CENTER_VERTICAL : 0);
        box->AddFlags(text, 0, flags, 2);
        // One bit has two meanings: a time picker for a date field, bold text for the other types.
        // Dates are therefore left out here.
        QDlgMakeBold(text, f->m_type != QFIELD_DATE && (format & QFMT_WITH_TIME));
    }
    else if (inGrid)
        box->AddFlags(new wxStaticText(&parent, wxID_ANY, wxEmptyString), 0, 0, 0);
}

VSizer* QData::AddSliderField(wxWindow& parent, const QField* f, VSizer* box)
{
    wxSize size(20 * G_CharSize.GetWidth(), int(1.5 * G_CharSize.GetHeight()));
    // The toolkit's slider holds whole numbers only, so value and ends are multiplied by this
    // scale. With a scale of 10, a value of 4.5 between 0 and 14 becomes position 45 on a range
    // from 0 to 140.
    const double scale = VPanel::SliderScale(*this, f->m_id);
    if (f->m_format & QFMT_INT_SLIDER)
    {
        int value = int(GetDouble(f->m_id) * scale);
        int low = int(GetDouble(f->m_button1) * scale);
        int high = int(GetDouble(f->m_button2) * scale);
        if (high <= low)
            high = low + 1;  // the toolkit refuses an empty range
        // The position is held within the range, so a record whose value lies outside its own
        // limits still gives a valid slider, resting at the nearer end.
        wxSlider* slider =
            new wxSlider(&parent, f->m_id, std::min(std::max(value, low), high), low, high,
                         wxDefaultPosition, size, wxSL_HORIZONTAL | wxSL_AUTOTICKS);
        // GTK 3 draws nothing of a scale lower than its own need, so it gets at least that.
        slider->SetMinSize(
            wxSize(size.GetWidth(), std::max(size.GetHeight(), slider->GetBestSize().GetHeight())));
        box->AddFlags(slider, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
        return box;
    }
    VSlider* slider = new VSlider(&parent, f->m_id, wxDefaultPosition, size, wxBORDER_NONE,
                                  wxDefaultValidator, wxT("sslider"));
    // This slider is given the record and the ids of the value and both ends instead of scaled
    // numbers.
    slider->SetSliderData(*this, f->m_id, f->m_button1, f->m_button2);
    box->AddFlags(slider, 0, wxALL, 2);
    return box;
}

// Creates the one control that carries the field's id. The order of the tests is the rule: the
// first kind that fits wins and returns, and a plain text box is what remains. A read-only date or
// list skips its picker or choice and, on a single line, becomes a static text.
void QData::AddFieldControl(wxWindow& parent, const QField* f, int format, int style, int align,
                            VSizer* row)
{
    const int id = f->m_id;
    const wxSize size = f->m_ctrlSize;
    const bool singleLine = size.GetHeight() < 1;
    // A list field stores an index but shows words, so it is not aligned to the right like a
    // number.
    const bool number = (IsNumeric(id) && !IsList(id)) || f->IsConv();
    const bool bold = (format & QFMT_WITH_TIME) != 0;
    const int placed = align | wxALL | wxALIGN_CENTER_VERTICAL;
    if (f->m_type == QFIELD_DATE && !(format & QFMT_READONLY))
    {
        wxDateTime date;
        GetDate(id, date);
        VDatePicker* picker = new VDatePicker(&parent, id, date, size);
        row->AddFlags(picker, 0, placed, 2);
        QDlgSetTip(picker, id, _pop_date);
        // Tests the declaration alone, because the same bit passed as a style asks for bold text.
        if (f->m_format & QFMT_WITH_TIME)
        {
            // The time picker takes the id that a unit label would have. The two cannot clash, as
            // AddFieldExtras adds no unit to a date, and calls that reach the unit by its offset
            // reach the time picker of a date.
            wxTimePickerCtrl* time =
                new wxTimePickerCtrl(&parent, id + UNIT_ID_OFFSET, date, wxDefaultPosition, size,
                                     wxTP_DEFAULT, wxDefaultValidator, wxT("timectrl"));
            time->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
            time->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
            row->AddFlags(time, 0, placed, 2);
        }
        return;
    }
    if (format & QFMT_BUTTON)
    {
        wxString caption;
        // The button's caption is the field's value, not its label.
        GetField(id, caption, 0);
        wxControl* button = nullptr;
        if (format & QFMT_FINE)
            button = new wxToggleButton(&parent, id, caption, wxDefaultPosition, size, 0,
                                        wxDefaultValidator, wxT("check"));
        else
            button = new VButton(&parent, id, caption, wxDefaultPosition, size, wxBU_LEFT);
        QDlgMakeBold(button, bold);
        QDlgSetTip(button, id, true);
        row->AddFlags(button, 0, align | wxALIGN_CENTER_VERTICAL, 0);
        return;
    }
    if (IsList(id) && !(format & QFMT_READONLY))
    {
        // A copy, so that cutting it short leaves the declaration whole for other dialogs. With
        // five choices and a limit of three, the last two go and the indexes 0 to 2 keep their
        // meaning; a stored 4 then shows as no selection.
        wxArrayString choices = f->m_choices;
        if ((style & QFMT_SPIN) && f->m_limitedChoices > 0)
            while (int(choices.size()) > f->m_limitedChoices)
                choices.RemoveAt(choices.size() - 1);
        wxChoice* choice = new wxChoice(&parent, id, wxDefaultPosition, size, choices, 0,
                                        wxDefaultValidator, wxT("choice"));
        QDlgSetTip(choice, id, _pop_combo);
        row->AddFlags(choice, 0, placed, 2);
        return;
    }
    const int proportion = (align & wxEXPAND) ? 1 : 0;
    // A computed field that cannot be edited is shown as static text even when it is not declared
    // read-only. A read-only field of several lines goes on to the text box below instead, where
    // long text can scroll.
    if (singleLine &&
        ((format & QFMT_READONLY) || (f->IsFunc() && !f->IsConv() && !f->IsVirtualEdit())))
    {
        long textAlign =
            number ? wxALIGN_RIGHT : ((format & QFMT_CENTRED) ? wxALIGN_CENTRE_HORIZONTAL : 0);
        // PutControlText recognizes these texts by their flags: one that does not resize itself
        // and is not aligned to the right is wrapped to its declared width. Changing the flags
        // here changes how values are shown there.
        wxStaticText* text = new wxStaticText(&parent, id, wxEmptyString, wxDefaultPosition, size,
                                              wxBORDER_STATIC | wxST_NO_AUTORESIZE | textAlign);
        // Gives the row at least the height of a text box, so that rows of shown values and rows
        // of edited ones line up.
        row->AsSizer()->SetMinSize(wxSize(0, GetTextBoxHeight(parent)));
        row->AddFlags(text, 0, placed, 2);
        QDlgSetTip(text, id, _pop_text);
        QDlgMakeBold(text, bold);
        return;
    }
    if (format & QFMT_STOPWATCH)
    {
        VStopWatch* watch = new VStopWatch(&parent, this, id, wxDefaultPosition,
                                           wxSize(180, GetTextBoxHeight(parent)),
                                           wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
        row->AddFlags(watch, 0, 0, 0);
        QDlgSetTip(watch, id, _pop_text);
        return;
    }
    if (format & QFMT_HTML)
    {
        wxHtmlWindow* html = new wxHtmlWindow(&parent, id, wxDefaultPosition, size,
                                              wxHW_SCROLLBAR_AUTO, wxT("htmlWindow"));
        row->AddFlags(html, 0, 0, 0);
        QDlgSetTip(html, id, _pop_text);
        return;
    }
    if (format & QFMT_SEARCH)
    {
        wxSearchCtrl* search =
            new wxSearchCtrl(&parent, id, wxEmptyString, wxDefaultPosition, size,
                             wxTE_PROCESS_ENTER, wxDefaultValidator, wxT("searchCtrl"));
        search->ShowSearchButton(true);
        search->ShowCancelButton(true);
        // Stretched along its row, its width is only asked for: it narrows with a page that has
        // less room rather than push the row, and the page's title bar and list, past the page.
        if (proportion)
            search->SetMinSize(wxSize(wxDefaultCoord, search->GetMinSize().y));
        // The nearest panel around the search box is told of each change of its text. Without a
        // panel among the ancestors nothing is bound.
        for (wxWindow* w = &parent; w; w = w->GetParent())
            if (VPanel* panel = dynamic_cast<VPanel*>(w))
            {
                search->Bind(wxEVT_TEXT, &VPanel::RefreshCalcEvent, panel);
                break;
            }
        row->AddFlags(search, proportion, placed, 2);
        QDlgSetTip(search, id, _pop_text);
        return;
    }
    long textStyle = (format & QFMT_READONLY) ? wxTE_READONLY : wxTE_PROCESS_ENTER;
    if (!singleLine)
        textStyle |= wxTE_MULTILINE;
    else if (format & QFMT_PASSWORD)
        textStyle |= wxTE_PASSWORD;
    if (number)
        textStyle |= wxTE_RIGHT;
    wxTextCtrl* text =
        new wxTextCtrl(&parent, id, wxEmptyString, wxDefaultPosition, size, textStyle);
    row->AddFlags(text, proportion, placed, 2);
    QDlgSetTip(text, id, _pop_text);
    QDlgMakeBold(text, bold);
    if (s_textBoxHeight == 0)
        s_textBoxHeight = text->GetSize().GetHeight();
    // The limit applies to text stored as it is typed. For converted and virtual fields the shown
    // text is not the stored one, so its length is left open.
    if (f->m_type == QFIELD_FIXED_TEXT && !f->IsConv() && !f->IsVirtual())
        text->SetMaxLength(f->GetMaxStringSize());
}

void QData::AddFieldExtras(wxWindow& parent, const QField* f, int format, int style, int align,
                           VSizer* row, const wxString& units)
{
    const int id = f->m_id;
    const bool singleLine = f->m_ctrlSize.GetHeight() < 1;
    if (f->m_type == QFIELD_DATE)
        return;  // a date's only companion is its time picker
    // Tests the merged bits, so a caller can ask for arrows on a number declared without them. On
    // lists the same bit as a style shortens the choices instead.
    if (f->m_type == QFIELD_DOUBLE && (format & QFMT_SPIN))
    {
        wxSpinButton* spin = new wxSpinButton(
            &parent, id + SPIN_ID_OFFSET, wxDefaultPosition, wxSize(-1, GetTextBoxHeight(parent)),
            wxSP_VERTICAL | wxSP_ARROW_KEYS | wxSP_WRAP, wxT("wxSpinButton"));
        // GTK 3 warns about (and clips) a spin button lower than its own need.
        spin->SetMinSize(
            wxSize(-1, std::max(GetTextBoxHeight(parent), spin->GetBestSize().GetHeight())));
        row->AddFlags(spin, 0, align | wxALL | wxALIGN_CENTER_VERTICAL, 2);
    }
    if (!units.empty() && !(style & STYLE_NO_UNITS))
    {
        // The unit is plain text unless a field of the record holds it. Such a unit field gets a
        // control of its own, under its own id and not the offset id, so that the user can change
        // the unit in place.
        if (!f->m_unitsField || (f->m_format & QFMT_UNITS_LABEL))
        {
            wxStaticText* label = new wxStaticText(&parent, id + UNIT_ID_OFFSET, units);
            row->AddFlags(label, 0,
                          wxLEFT | wxRIGHT | wxTOP | (singleLine ? wxALIGN_CENTER_VERTICAL : 0), 4);
            QDlgMakeBold(label, (format & QFMT_WITH_TIME) != 0);
        }
        else
            AddDlgField(parent, f->m_unitsField, 0, row);
    }
    // A positive number here is the id of the button placed at the end of the row.
    if (f->m_button1 > 0)
        row->AddFlags(new VButton(&parent, f->m_button1, true, true), 0, wxALIGN_CENTER_VERTICAL,
                      0);
}

void QData::RegFieldSizer(wxWindow& window, int fieldId, VSizer* sizer)
{
    // Only the nearest panel learns of the sizer; in a window outside any panel the call does
    // nothing.
    for (wxWindow* w = &window; w; w = w->GetParent())
        if (VPanel* panel = dynamic_cast<VPanel*>(w))
        {
            panel->AddFieldSizer(fieldId, sizer);
            return;
        }
}

// Shows the record's value in the field's control. False when the window has no such control, the
// field is not declared or its value cannot be read; the control then keeps what it showed.
bool QData::PutDlgField(wxWindow* window, int fieldId)
{
    wxWindow* control = FindFieldWindow(window, fieldId);
    const QField* f = DeclaredField(fieldId);
    if (!control || !f)
        return false;
    if (f->IsTable())
    {
        PutTableField(control, f);
        return true;
    }
    wxString text;
    if (!GetField(fieldId, text, 0))
        return false;
    wxChoice* choice = dynamic_cast<wxChoice*>(control);
    wxDatePickerCtrl* datePicker = dynamic_cast<wxDatePickerCtrl*>(control);
    wxCheckBox* check = dynamic_cast<wxCheckBox*>(control);
    if (IsList(fieldId) && choice)
    {
        // A stored index outside the choices shows no selection (the toolkit refuses it).
        int index = GetInt(fieldId);
        choice->SetSelection(index >= 0 && index < int(choice->GetCount()) ? index : wxNOT_FOUND);
    }
    else if (IsList(fieldId))
    {
        if (wxTextCtrl* box = dynamic_cast<wxTextCtrl*>(control))
            box->SetValue(text);
        else
            QDlgSetLabel(control, text);
    }
    else if (IsDate(fieldId) && datePicker)
    {
        wxDateTime date;
        GetDate(fieldId, date);
        datePicker->SetValue(date);
        // The picker above takes only the date part; the same value is given to the time picker
        // beside it for the clock.
        wxTimePickerCtrl* time =
            dynamic_cast<wxTimePickerCtrl*>(FindFieldWindow(window, fieldId + UNIT_ID_OFFSET));
        if ((f->m_format & QFMT_WITH_TIME) && time)
            time->SetValue(date);
    }
    else if (IsBool(fieldId) && check)
        check->SetValue(GetInt(fieldId) != 0);
    else if (!dynamic_cast<VStopWatch*>(control))  // a stopwatch shows its own time
        PutControlText(window, control, f, text);
    return true;
}

void QData::PutControlText(wxWindow* window, wxWindow* control, const QField* f,
                           const wxString& text)
{
    if (wxHtmlWindow* html = dynamic_cast<wxHtmlWindow*>(control))
    {
        html->SetPage(text);
        return;
    }
    if (wxTextCtrl* box = dynamic_cast<wxTextCtrl*>(control))
    {
        // SetValue sends a text event just as typing does, so handlers bound to the box also run
        // when a record is shown. The colours follow, as another record may have the value set or
        // unset.
        box->SetValue(text);
        if (HasSetField(f->m_id))
            UpdateSetField(window, control, f->m_id);
    }
    else if (wxSearchCtrl* search = dynamic_cast<wxSearchCtrl*>(control))
        search->SetValue(text);
    else if (auto* button = dynamic_cast<VButton*>(control))
        button->ShowLabel(text, window->GetSize());
    else if (auto* shown = dynamic_cast<wxStaticText*>(control);
             shown && shown->HasFlag(wxST_NO_AUTORESIZE) && !shown->HasFlag(wxALIGN_RIGHT))
        QDlgShowWrappedOnce(shown, text);
    else
        QDlgSetLabel(control, text);
    // A unit that depends on the record follows it; a value shown as words ("no chloride") has
    // no unit beside it.
    wxString units, words;
    GetFieldUnitLabel(f->m_id, units);
    // A unit that is an edited field of its own is not found under this id and is left to its own
    // put.
    wxWindow* unitsLabel =
        units.empty() ? nullptr : FindFieldWindow(window, f->m_id + UNIT_ID_OFFSET);
    if (unitsLabel)
        QDlgSetUnitsLabel(unitsLabel, ShownAsWords(f, words) ? wxString() : units);
}

// Stores what the control shows in the record. True also covers fields with nothing to read, such
// as read-only and computed ones, for which no control needs to exist; false means that the
// control or the field is missing or the text was not accepted.
bool QData::GetDlgField(wxWindow* window, int fieldId)
{
    const QField* f = DeclaredField(fieldId);
    if (f &&
        ((f->m_format & QFMT_READONLY) || (f->IsFunc() && !f->IsConv() && !f->IsVirtualEdit())))
        return true;
    wxWindow* control = FindFieldWindow(window, fieldId);
    if (!control || !f)
        return false;
    // The put leaves a stopwatch alone as well; its text must not be parsed back into the field.
    if (dynamic_cast<VStopWatch*>(control))
        return true;
    if (f->m_type == QFIELD_OBJECT && GetCheckListField(control, f))
        return true;
    wxChoice* choice = dynamic_cast<wxChoice*>(control);
    wxCheckBox* check = dynamic_cast<wxCheckBox*>(control);
    wxDatePickerCtrl* datePicker = dynamic_cast<wxDatePickerCtrl*>(control);
    if (IsList(fieldId) && choice)
    {
        SetInt(fieldId, choice->GetSelection());
        return true;
    }
    if (IsBool(fieldId) && check)
    {
        SetInt(fieldId, check->GetValue() ? 1 : 0);
        return true;
    }
    if (datePicker)
    {
        wxDateTime date = datePicker->GetValue();
        wxTimePickerCtrl* time =
            dynamic_cast<wxTimePickerCtrl*>(FindFieldWindow(window, fieldId + UNIT_ID_OFFSET));
        // A date picker gives no time of day, so the two are joined: 3 May from one and 14:30:15
        // from the other give 3 May 14:30:15. An empty date stays empty whatever the clock shows.
        if ((f->m_format & QFMT_WITH_TIME) && time && date.IsValid())
        {
            wxDateTime clock = time->GetValue();
            date = wxDateTime(date.GetDay(), date.GetMonth(), date.GetYear(), clock.GetHour(),
                              clock.GetMinute(), clock.GetSecond(), 0);
        }
        SetDate(fieldId, &date);
        return true;
    }
    wxString text;
    if (wxTextEntry* entry = dynamic_cast<wxTextEntry*>(control))
        text = entry->GetValue();
    else if (auto* label = dynamic_cast<wxControl*>(control))
        text = label->GetLabelText();  // as shown: the label holds an "&" of the text doubled
    else
        text = control->GetLabel();
    // Object fields other than check lists hold no text, so there is nothing to store and that
    // counts as success.
    if (f->m_type == QFIELD_OBJECT)
        return true;
    return SetField(fieldId, text, 0);
}

// Reads the control and shows the stored value again, so that a typed number appears as the record
// keeps and formats it. False for fields that are neither numeric nor converted, which are left as
// typed.
bool QData::UpdateDlgField(wxWindow* window, int fieldId)
{
    if (!IsNumeric(fieldId) && !GetFieldRec(fieldId)->IsConv())
        return false;
    // When the text could not be stored it is not replaced, so the user can go on correcting it.
    if (!GetDlgField(window, fieldId))
        return true;
    return PutDlgField(window, fieldId);
}

void QData::ShowField(wxWindow* window, int fieldId, bool show)
{
    // Offset 0 is the control itself. For a date with a time, the unit offset reaches the time
    // picker.
    for (int offset : {0, LABEL_ID_OFFSET, UNIT_ID_OFFSET})
        if (wxWindow* w = FindFieldWindow(window, fieldId + offset))
            w->Show(show);
}

void QData::EnableDlgField(wxWindow* window, int fieldId, bool enable)
{
    QV_ASSERT(IsValid() && window != nullptr, wxT("QData"));
    if (!IsValid() || !window)
        return;
    // Enabling a control as it is already has the toolkit do nothing, but a refresh would still
    // repaint it and the windows around it: the update-UI handlers enable their buttons this way
    // on every tick.
    wxWindow* control = FindFieldWindow(window, fieldId);
    // Enable returns true only when the state really changed, which is what limits the repaint.
    if (control && control->Enable(enable))
        control->Refresh();
    // The id may also be that of a plain button that is no field; it has then been enabled above
    // and has no label or unit to follow.
    if (!HasField(fieldId))
        return;
    for (int offset : {LABEL_ID_OFFSET, UNIT_ID_OFFSET})
        if (wxWindow* w = FindFieldWindow(window, fieldId + offset))
            w->Enable(enable);
}

void QData::SetFieldReadOnly(wxWindow* window, int fieldId, bool readOnly)
{
    QV_ASSERT(window != nullptr && fieldId != 0, wxT("QData"));
    wxWindow* control = window && fieldId ? FindFieldWindow(window, fieldId) : nullptr;
    if (!control)
        return;
    // Changes this one control and not the declaration, so GetDlgField still reads the field
    // afterwards.
    long style = control->GetWindowStyleFlag();
    control->SetWindowStyleFlag(readOnly ? (style | wxTE_READONLY) : (style & ~wxTE_READONLY));
    control->Enable(!readOnly);
    control->Refresh();
    control->Update();
}

// Renews the unit beside a field without touching its value, for a change that concerns the unit
// alone. The unit may stand in a text box or in a label.
void QData::UpdateFieldUnits(wxWindow& window, int fieldId)
{
    wxWindow* control = FindFieldWindow(&window, fieldId + UNIT_ID_OFFSET);
    if (!control)
        return;
    wxString units;
    GetFieldUnitLabel(fieldId, units);
    if (wxTextCtrl* box = dynamic_cast<wxTextCtrl*>(control))
        box->SetValue(units);
    else
        control->SetLabel(units);
}

void QData::UpdateSetField(wxWindow* window, wxWindow* control, int fieldId)
{
    if (!control || !HasSetField(fieldId))
        return;
    // A value marked as set has the normal window colours; one still at its default is shown in
    // the highlight colours to stand out.
    bool measured = IsMarkedSet(fieldId);
    wxColour back =
        wxSystemSettings::GetColour(measured ? wxSYS_COLOUR_WINDOW : wxSYS_COLOUR_HIGHLIGHT);
    wxColour fore = wxSystemSettings::GetColour(measured ? wxSYS_COLOUR_WINDOWTEXT
                                                         : wxSYS_COLOUR_HIGHLIGHTTEXT);
    // Both colours are always set together, so the background alone tells whether the control is
    // already in the right state.
    if (control->GetBackgroundColour() == back)
        return;
    control->SetBackgroundColour(back);
    control->SetForegroundColour(fore);
    control->Refresh();
}

void QData::GetSetFieldTip(int fieldId, wxString& tip)
{
    bool measured = IsMarkedSet(fieldId);
    // The text of the resource store comes first, which may be a translation; the built-in English
    // is used when the store has none or an empty one.
    if (QGetResString(measured ? S_TIP_MEASURED_VALUE : S_TIP_DEFAULT_VALUE, tip) && !tip.empty())
        return;
    tip = measured ? wxT("You have entered a measured value here")
                   : wxT("This field is set to its default value and a measurement has not been "
                         "entered yet");
}

// Shows a changed value again in every control that stands for the same stored field. `fieldId` is
// the target field and `exceptId` the control the change came from, which is skipped so that
// typing in it is not disturbed. If 101 and 102 are aliases of 100 and the user edits 101, then
// 102 and 100 are put again. False means that the field has no aliases.
bool QData::UpdateAliases(wxWindow* window, int fieldId, int exceptId)
{
    if (!IsValid() || !HasField(fieldId) || !HasAlias(fieldId))
        return false;
    for (int i = 0; i < m_schema->GetNFields(); ++i)
    {
        const QField* f = m_schema->GetFieldNum(i);
        // A dialog need not show all aliases, so those without a control in this window are passed
        // over.
        if (f->IsAlias() && f->m_aliasTarget == fieldId && f->m_id != exceptId &&
            FindFieldWindow(window, f->m_id))
            PutDlgField(window, f->m_id);
    }
    if (fieldId != exceptId && FindFieldWindow(window, fieldId))
        PutDlgField(window, fieldId);
    return true;
}

bool QData::IsAlias(int fieldId) const
{
    return HasField(fieldId) && GetFieldRec(fieldId)->IsAlias();
}

int QData::GetAliasId(int fieldId) const
{
    return IsAlias(fieldId) ? GetFieldRec(fieldId)->m_aliasTarget : 0;
}

bool QData::HasFieldLimits(int fieldId) const
{
    QV_ASSERT(HasField(fieldId), wxT("QData"));
    return HasField(fieldId) && GetFieldRec(fieldId)->HasLimits();
}

int QData::GetLimitsIcon(int fieldId, int& icon)
{
    const QField* f = DeclaredField(fieldId);
    // Without a limits function the result is 0 and `icon` keeps the value the caller gave it.
    return f && f->m_limitsFunc ? f->m_limitsFunc(*this, fieldId, icon) : 0;
}

int QData::GetFieldIconButton(int fieldId) const
{
    // Zero when the field is unknown or has no button. For a slider field this is the id of the
    // field with its lower end.
    return HasField(fieldId) ? GetFieldRec(fieldId)->m_button1 : 0;
}

int QData::GetFieldIconButton2(int fieldId) const
{
    return HasField(fieldId) ? GetFieldRec(fieldId)->m_button2 : 0;
}

VDialogTemplate* QData::GetDlgTemplate(int templateId) const
{
    QV_ASSERT(m_schema != nullptr, wxT("QData"));
    return m_schema ? m_schema->GetDlgTemplate(templateId) : nullptr;
}

bool QData::HasEditTemplate(int templateId) const
{
    // Answers false quietly for a handle without a schema, where GetDlgTemplate asserts; ask here
    // first when a template may be missing.
    return m_schema && m_schema->GetDlgTemplate(templateId) != nullptr;
}

VSizer* QData::GetEditSizer(wxWindow* window, int templateId, int flags)
{
    VDialogTemplate* dialogTemplate = m_schema ? m_schema->GetDlgTemplate(templateId) : nullptr;
    // Null when the type has no such template. Otherwise the template builds its controls in
    // `window` for this record.
    return dialogTemplate ? dialogTemplate->OnInitSizer(window, this, flags) : nullptr;
}

bool QData::DoModalEdit(wxWindow* parent, int templateId, const wxString& title, QData* target,
                        bool closeOnly)
{
    const bool ok = parent && templateId && IsValid();
    QV_ASSERT(ok, wxT("QData"));
    if (!ok)
        return false;
    // The panel lives on the stack and is gone when this call returns, which is possible because
    // DoModal does not return before the dialog is closed. It is hidden at once so that it does
    // not appear inside the parent.
    VPanel panel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxT("panel"));
    panel.Hide();
    // The record is handed over by database and id, not as this handle. Any answer other than OK
    // gives false.
    return panel.DoModal(parent, m_db, GetId(), templateId, title, target, closeOnly) == VID_OK;
}
