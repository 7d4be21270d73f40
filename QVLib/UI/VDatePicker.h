// The date control of a record's date field: the toolkit's date picker, showing the desktop's short
// form, that reads a day typed the desktop's way (a two-digit year too) while it is typed, and says
// so when the brewer leaves a typed text that is no date, which then gives way to the day kept.
#pragma once

#include <wx/datectrl.h>

class wxCalendarCtrlBase;
class wxFocusEvent;
class wxTextCtrl;

class VDatePicker : public wxDatePickerCtrl
{
public:
    VDatePicker(wxWindow* parent, wxWindowID id, const wxDateTime& date, const wxSize& size);

    // The box the day is typed into; null where the toolkit's picker has none of its own.
    wxTextCtrl* GetTextBox() const { return m_text; }

private:
    // Each change of the typed text: a day read from it becomes the picker's value at once (with
    // the toolkit's date event); a text that is no day yet changes nothing.
    void OnText(wxCommandEvent& event);
    // The typed text left: a day shows again in the desktop's form; a text that is no day is told
    // to the brewer, once the focus has moved on.
    void OnTextLeft(wxFocusEvent& event);
    // Makes `day` the picker's value without touching the typed text; the date event when it
    // changed.
    void TakeDay(const wxDateTime& day);

    wxTextCtrl* m_text = nullptr;              // owned by the toolkit's picker
    wxCalendarCtrlBase* m_calendar = nullptr;  // the picker's calendar, which holds its day
};
