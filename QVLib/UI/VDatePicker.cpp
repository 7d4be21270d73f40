// The date control of record fields: the toolkit's picker with the program's reading of typed days
// (QReadDate) in place of the toolkit's, and a word to the brewer for a typed text that is no day.
#include "VDatePicker.h"

#include "QResource.h"
#include "QVResIds.h"
#include "VLocale.h"
#include "VMessageBox.h"

#include <wx/app.h>
#include <wx/calctrl.h>
#include <wx/combo.h>
#include <wx/dateevt.h>
#include <wx/textctrl.h>

VDatePicker::VDatePicker(wxWindow* parent, wxWindowID id, const wxDateTime& date,
                         const wxSize& size)
    : wxDatePickerCtrl(parent, id, date, wxDefaultPosition, size, wxDP_DEFAULT, wxDefaultValidator,
                       wxT("datectrl"))
{
    // The toolkit's picker on this desktop is a combo box with a text box and a calendar.
    for (wxWindow* child : GetChildren())
    {
        wxComboCtrl* combo = wxDynamicCast(child, wxComboCtrl);
        if (!combo || !combo->GetPopupControl())
            continue;
        m_text = combo->GetTextCtrl();
        m_calendar = wxDynamicCast(combo->GetPopupControl()->GetControl(), wxCalendarCtrl);
    }
    if (!m_text || !m_calendar)
        return;
    // Bound on the picker itself, this runs before the toolkit's own reading, which takes
    // "19.12.26" for the year 26 and "24.12.2" for the year 2; it takes the event.
    Bind(wxEVT_TEXT, &VDatePicker::OnText, this);
    // Bound after the toolkit's, on the same box, this runs first.
    m_text->Bind(wxEVT_KILL_FOCUS, &VDatePicker::OnTextLeft, this);
}

void VDatePicker::OnText(wxCommandEvent&)
{
    wxDateTime day;
    if (QReadDate(m_text->GetValue(), day))
        TakeDay(day);
}

void VDatePicker::OnTextLeft(wxFocusEvent& event)
{
    event.Skip();  // the toolkit's own handler then shows the picker's day in its form
    if (IsBeingDeleted())
        return;
    const wxString typed = m_text->GetValue();
    wxDateTime day;
    if (QReadDate(typed, day))
    {
        TakeDay(day);
        // Written again in the desktop's form, which the toolkit's handler reads as this day.
        SetValue(GetValue());
        return;
    }
    // Said once the focus has moved on, whether or not the picker stands then: an OK button that
    // took the focus may close the picker's dialog first.
    const wxString html =
        wxString::Format(QGetRes()->GetString(S_DATE_NOT_READ), VEscapeHtml(typed),
                         QFormatDate(GetValue()), QFormatDate(wxDateTime::Today()));
    wxTheApp->CallAfter([html] { VHtmlMessageBox(html, wxT("QuillVane"), wxOK); });
}

void VDatePicker::TakeDay(const wxDateTime& day)
{
    if (day.IsSameDate(GetValue()))
        return;
    m_calendar->SetDate(day);  // sends no event of its own
    wxDateEvent changed(this, day, wxEVT_DATE_CHANGED);
    GetEventHandler()->ProcessEvent(changed);
}
