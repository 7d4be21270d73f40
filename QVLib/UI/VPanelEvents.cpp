// The panel's event handlers: changes in controls reach the edit copy and start the template's
// recalculation; buttons, lists, hyperlinks and keys reach the template's handlers; the panel keeps
// and moves the keyboard focus.
#include "VPanel.h"

#include "QDb.h"
#include "QDocument.h"
#include "QField.h"
#include "VButton.h"
#include "VDialogTemplate.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VSlider.h"
#include "VUnits.h"
#include "VView.h"

#include <wx/aui/auibook.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dateevt.h>
#include <wx/dialog.h>
#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/srchctrl.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

void VPanel::BindPanelEvents()
{
    // Bound once per panel: binding again at every rebuild would run each handler once per copy.
    if (m_panelEventsBound)
        return;
    m_panelEventsBound = true;
    Bind(wxEVT_TEXT, &VPanel::OnTextFieldUpdated, this);
    Bind(wxEVT_CHOICE, &VPanel::OnChoiceUpdated, this);
    Bind(wxEVT_CHECKBOX, &VPanel::OnCheckUpdated, this);
    Bind(wxEVT_DATE_CHANGED, &VPanel::OnDateUpdated, this);
    Bind(wxEVT_TIME_CHANGED, &VPanel::OnDateUpdated, this);
    Bind(wxEVT_BUTTON, &VPanel::OnDialogCommand, this);
    Bind(wxEVT_TOGGLEBUTTON, &VPanel::OnDialogCommand, this);
    Bind(wxEVT_TEXT_ENTER, &VPanel::OnDialogCommand, this);
    Bind(wxEVT_SLIDER, &VPanel::OnSliderChanged, this);
    Bind(wxEVT_HYPERLINK, &VPanel::OnHyperlink, this);
    Bind(wxEVT_SPIN_UP, &VPanel::OnSpinUp, this);
    Bind(wxEVT_SPIN_DOWN, &VPanel::OnSpinDown, this);
    Bind(wxEVT_LIST_ITEM_SELECTED, &VPanel::OnListCommand, this);
    Bind(wxEVT_LIST_ITEM_DESELECTED, &VPanel::OnListCommand, this);
    Bind(wxEVT_LIST_ITEM_FOCUSED, &VPanel::OnListCommand, this);
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &VPanel::OnListItemActivated, this);
    Bind(wxEVT_UPDATE_UI, &VPanel::OnUpdateUI, this);
}

void VPanel::CaptureDialogEvents()
{
    VDialogTemplate* dialogTemplate = GetDlgTemplate();
    if (!dialogTemplate)
        return;
    dialogTemplate->OnInitDialog(this, &m_editData);
    for (int fieldId : m_fieldIds)
    {
        wxWindow* control = FindWindow(fieldId);
        if (!control)
            continue;
        const QField* f = m_editData.GetFieldRec(fieldId);
        if ((m_editData.IsNumeric(fieldId) && !f->IsFunc()) || f->IsConv())
            control->Bind(wxEVT_KILL_FOCUS, &VPanel::OnKillFocus, this);
        control->Bind(wxEVT_CHAR, &VPanel::OnKeyDown, this);
    }
    if (dialogTemplate->HasListEditHandler() && !m_listEditBound)
    {
        m_listEditBound = true;
        Bind(wxEVT_LIST_BEGIN_LABEL_EDIT, &VPanel::OnBeginListEditEvent, this);
        Bind(wxEVT_LIST_END_LABEL_EDIT, &VPanel::OnEndListEditEvent, this);
    }
    BindPanelEvents();
}

void VPanel::RefreshCalcUpdating(int fieldId)
{
    VPanelUpdating updating;
    RefreshCalc(fieldId);
}

double VPanel::SliderScale(QData& record, int sliderField)
{
    // A fine slider works in ten-thousandths, a plain one in thousandths.
    return (record.GetFieldFormat(sliderField) & QFMT_FINE) ? 10000.0 : 1000.0;
}

double VPanel::NumericValue(QData& record, int fieldId)
{
    return record.IsDouble(fieldId) ? record.GetDouble(fieldId) : record.GetInt(fieldId);
}

// ---- Change handlers ----------------------------------------------------------------------------

void VPanel::OnTextFieldUpdated(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (!IsDialog() || s_updating || !m_editData.HasField(id))
    {
        event.Skip();
        return;
    }
    const QField* f = m_editData.GetFieldRec(id);
    if (id == m_editData.GetNameFieldId() && m_editData.IsText(id))
    {
        const wxString before = m_editData.GetName();
        m_editData.GetDlgField(this, id);  // the name reaches the record at once
        if (m_editData.GetName() != before)
            RetitleView(m_editData.GetName());
    }
    if (f->IsConv())
    {
        m_editData.GetDlgField(this, id);
        RefreshCalcUpdating(id);
        return;
    }
    if (!m_editData.IsNumeric(id))
    {
        event.Skip();  // other texts reach the record when the controls are saved
        return;
    }
    double before = NumericValue(m_editData, id);
    m_editData.GetDlgField(this, id);
    if (IsZero(NumericValue(m_editData, id) - before))
        return;
    {
        VPanelUpdating updating;
        if (m_editData.IsAlias(id))
            m_editData.UpdateAliases(this, m_editData.GetAliasId(id), id);
        if (m_editData.HasAlias(id))
            m_editData.UpdateAliases(this, id, id);
    }
    RefreshCalc(id);
}

void VPanel::RetitleView(const wxString& name)
{
    // A view's edit panel is a page of a notebook that sits in a window of the view's main one.
    wxWindow* book = GetParent();
    if (!dynamic_cast<wxBookCtrlBase*>(book) && !dynamic_cast<wxAuiNotebook*>(book))
        return;
    wxWindow* holder = book->GetParent();
    QDocument* document = m_editData.GetDb() ? m_editData.GetDb()->GetDocument() : nullptr;
    VView* view = holder && document ? document->FindView(holder->GetParent()) : nullptr;
    if (!view)
        return;
    view->SetTitle(name);
    view->SetTabTitle(name);
}

void VPanel::OnSliderChanged(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (!IsDialog() || s_updating || !m_editData.HasField(id))
        return;
    wxSlider* slider = dynamic_cast<wxSlider*>(FindWindow(id));
    const int target = m_editData.GetAliasId(id);
    if (!slider || !target)
        return;
    const double scale = SliderScale(m_editData, id);
    if (slider->GetValue() == int(m_editData.GetDouble(target) * scale))
        return;
    m_editData.SetDouble(target, slider->GetValue() / scale);
    m_editData.PutDlgField(this, target);
    RefreshCalc(target);
}

void VPanel::OnChoiceUpdated(wxCommandEvent& event)
{
    const int id = event.GetId();
    event.Skip();
    if (!IsDialog() || s_updating || !m_editData.IsList(id))
        return;
    if (m_editData.HasField(id) && m_editData.IsInt(id))
    {
        int before = m_editData.GetInt(id);
        m_editData.GetDlgField(this, id);
        if (m_editData.GetInt(id) != before)
            RefreshCalc(id);
        return;
    }
    m_editData.GetDlgField(this, id);
    RefreshCalc(id);
}

void VPanel::OnCheckUpdated(wxCommandEvent& event)
{
    const int id = event.GetId();
    event.Skip();
    if (!IsDialog() || s_updating || !m_editData.HasField(id))
        return;
    int state = event.IsChecked() ? 1 : 0;
    if (state == m_editData.GetInt(id))
        return;
    m_editData.SetInt(id, state);
    RefreshCalc(id);
}

void VPanel::OnDateUpdated(wxDateEvent& event)
{
    if (!IsDialog() || s_updating)
        return;
    // A time picker carries the id of its date field + 10000.
    int id = event.GetId();
    if (!m_editData.HasField(id) && m_editData.HasField(id - QData::UNIT_ID_OFFSET))
        id -= QData::UNIT_ID_OFFSET;
    // The event rises through the panels round the control's own, which has read it. A date shown
    // on several pages (the brew date on three tabs of a recipe) has a control on each, and an
    // outer panel would read the first it finds, another page's unchanged one, over the change.
    if (wxWindow::FindWindowById(event.GetId(), this) == event.GetEventObject())
        m_editData.GetDlgField(this, id);
    RefreshCalc(0);
    event.Skip();
}

void VPanel::OnListCommand(wxListEvent& event)
{
    event.Skip();
    if (IsDialog() && !s_updating && m_editData.HasField(event.GetId()))
        RefreshCalc(event.GetId());
}

void VPanel::RefreshCalcEvent(wxCommandEvent& event)
{
    event.Skip();
    if (IsDialog() && !s_updating)
        RefreshCalc(event.GetId());
}

void VPanel::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    if (IsDialog())
        m_editData.UpdateDlgField(this, event.GetId());
}

void VPanel::OnSpinUp(wxSpinEvent& event)
{
    const int id = event.GetId() - QData::SPIN_ID_OFFSET;
    if (IsDialog() && !s_updating && m_editData.HasField(id))
        IncField(id, true);
}

void VPanel::OnSpinDown(wxSpinEvent& event)
{
    const int id = event.GetId() - QData::SPIN_ID_OFFSET;
    if (IsDialog() && !s_updating && m_editData.HasField(id))
        IncField(id, false);
}

void VPanel::IncField(int fieldId, bool up)
{
    if (!m_editData.IsNumeric(fieldId))
        return;
    m_editData.GetDlgField(this, fieldId);
    double value = 0;
    double step = 1;
    if (m_editData.IsDouble(fieldId))
    {
        value = m_editData.GetDisplayDouble(fieldId);
        switch (m_editData.GetFieldPrecision(fieldId))
        {
        case 0:
            step = 1;
            break;
        case 2:
            step = 0.01;
            break;
        case 3:
            step = 0.001;
            break;
        case 4:
            step = 0.0001;
            break;
        default:
            step = 0.1;
            break;
        }
    }
    else
        value = m_editData.GetInt(fieldId);
    value += up ? step : -step;
    wxString text;
    QStringFromDouble(value, text, 8, 0);
    m_editData.SetField(fieldId, text, 0);
    {
        VPanelUpdating updating;  // the re-shown text is not a user change
        m_editData.PutDlgField(this, fieldId);
    }
    RefreshCalc(0);
}

// ---- Commands -----------------------------------------------------------------------------------

void VPanel::OnDialogCommand(wxCommandEvent& event)
{
    const int id = event.GetId();
    VDialogTemplate* dialogTemplate = GetDlgTemplate();
    if (id == VID_OK || id == VID_CANCEL || !dialogTemplate || !dialogTemplate->HasHandler(id))
    {
        event.Skip();
        return;
    }
    const int focusId = m_lastFocusId;
    UpdateData(true);
    if (!dialogTemplate->CallHandler(id, *this, m_editData))
    {
        event.Skip();
        return;
    }
    if (focusId > 0)
    {
        wxWindow* focus = FindWindow(focusId);
        if (dynamic_cast<VButton*>(focus))
            focus = FindWindow(m_prevFocusId);
        if (focus)
            SetNextFocus(focus->GetId());
    }
}

void VPanel::OnListItemActivated(wxListEvent& event)
{
    wxWindow* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (source && !source->IsEnabled())
        return;
    VDialogTemplate* dialogTemplate = GetDlgTemplate();
    if (!dialogTemplate || !dialogTemplate->CallHandler(event.GetId(), *this, m_editData))
        event.Skip();
    Refresh();
    Update();
}

void VPanel::OnHyperlink(wxHyperlinkEvent& event)
{
    const int id = event.GetId();
    VDialogTemplate* dialogTemplate = GetDlgTemplate();
    if (id != VID_HELP && id != VID_OK && id != VID_CANCEL && dialogTemplate &&
        dialogTemplate->CallHandler(id, *this, m_editData))
    {
        SetNextFocus(id);
        return;
    }
    event.Skip();
}

void VPanel::OnBeginListEditEvent(wxListEvent& event)
{
    wxWindow* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    VDialogTemplate* dialogTemplate = GetDlgTemplate();
    if ((source && !source->IsEnabled()) || !dialogTemplate ||
        !dialogTemplate->HasListEditHandler())
    {
        event.Veto();
        return;
    }
    dialogTemplate->CallListHandler(event.GetId(), *this, m_editData, event, false);
}

void VPanel::OnEndListEditEvent(wxListEvent& event)
{
    if (VDialogTemplate* dialogTemplate = GetDlgTemplate())
        dialogTemplate->CallListHandler(event.GetId(), *this, m_editData, event, true);
}

void VPanel::OnUpdateUI(wxUpdateUIEvent& event)
{
    VDialogTemplate* dialogTemplate = GetDlgTemplate();
    if (dialogTemplate && dialogTemplate->GetUpdateFunc())
        dialogTemplate->GetUpdateFunc()(*this, m_editData, event);
}

// ---- Keys ---------------------------------------------------------------------------------------

void VPanel::TypeNewline(wxWindow* window)
{
    if (wxTextCtrl* text = dynamic_cast<wxTextCtrl*>(window))
        text->WriteText(wxT("\n"));
}

bool VPanel::EndParentDialog()
{
    wxDialog* dialog = dynamic_cast<wxDialog*>(GetParent());
    if (!dialog)
        return false;
    UpdateData(true);
    EndDialog(VID_OK);
    return true;
}

void VPanel::OnKeyDown(wxKeyEvent& event)
{
    if (!IsDialog())
    {
        event.Skip();
        return;
    }
    const int id = event.GetId();
    const int key = event.GetKeyCode();
    const bool enter = (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers();
    VDialogTemplate* dialogTemplate = GetDlgTemplate();
    wxWindow* control = dynamic_cast<wxWindow*>(event.GetEventObject());
    wxWindow* focus = wxWindow::FindFocus();
    if (id < 0)
    {
        if (enter && dynamic_cast<wxSearchCtrl*>(focus) && dialogTemplate &&
            dialogTemplate->HasHandler(focus->GetId()))
        {
            UpdateData(true);
            dialogTemplate->CallHandler(focus->GetId(), *this, m_editData);
        }
        event.Skip();
        return;
    }
    if (enter)
    {
        wxTextCtrl* focusText = dynamic_cast<wxTextCtrl*>(focus);
        wxTextCtrl* text = dynamic_cast<wxTextCtrl*>(control);
        if (id == 0 && focusText && focusText->IsMultiLine())
            TypeNewline(focusText);
        else if (text && text->IsMultiLine())
            TypeNewline(text);
        else if (dynamic_cast<wxListCtrl*>(control))
            event.Skip();
        else if (dynamic_cast<wxSearchCtrl*>(control))
        {
            if (dialogTemplate && dialogTemplate->HasHandler(id))
            {
                UpdateData(true);
                dialogTemplate->CallHandler(id, *this, m_editData);
            }
            event.Skip();
        }
        else
            EndParentDialog();
        return;
    }
    if (key != WXK_TAB && m_editData.HasField(id) && m_editData.HasSetField(id) &&
        !m_editData.IsMarkedSet(id))
    {
        m_editData.MarkSet(id, true);
        m_editData.UpdateSetField(this, control, id);
    }
    if (key == WXK_ESCAPE && !event.HasAnyModifiers())
    {
        wxCommandEvent cancel(wxEVT_MENU, VID_CANCEL);
        cancel.SetEventObject(GetParent());
        if (GetParent())
            wxPostEvent(GetParent(), cancel);
        return;
    }
    if (!dialogTemplate || !dialogTemplate->CallKeyHandler(id, *this, m_editData, event))
        event.Skip();
}

void VPanel::UpdateSlider(wxWindow* window, int fieldId)
{
    wxWindow* control = window ? window->FindWindow(fieldId) : nullptr;
    if (VSlider* painted = dynamic_cast<VSlider*>(control))
    {
        painted->RefreshTab();
        return;
    }
    wxSlider* slider = window ? dynamic_cast<wxSlider*>(window->FindWindow(fieldId)) : nullptr;
    VPanel* panel = dynamic_cast<VPanel*>(window);
    if (!slider || !panel || !panel->GetEditData().HasField(fieldId))
        return;
    QData& record = panel->GetEditData();
    const int target = record.GetAliasId(fieldId);
    record.GetDlgField(window, target);
    const double scale = SliderScale(record, fieldId);
    int position = int(record.GetDouble(target) * scale);
    if (slider->GetValue() != position)
        slider->SetValue(position);
}

// ---- Focus --------------------------------------------------------------------------------------

void VPanel::OnChildFocus(wxChildFocusEvent& event)
{
    m_prevFocusId = m_lastFocusId;
    if (IsDialog())
        SaveFocus();
    event.Skip();
}

int VPanel::SaveFocus()
{
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus || focus->GetId() == m_lastFocusId)
        return 0;
    m_lastFocusId = focus->GetId();
    return m_lastFocusId;
}

void VPanel::RestoreFocus()
{
    if (m_lastFocusId <= 0)
        return;
    if (wxWindow* window = FindWindow(m_lastFocusId))
        window->SetFocus();
}

bool VPanel::Reparent(wxWindowBase* newParent)
{
    if (!wxScrolledWindow::Reparent(newParent))
        return false;
    // GTK hides a window moved into a shown one until the next idle time, and sends the show
    // event then, while the window says it is shown all along: given the focus meanwhile, it
    // would hold the keyboard where nothing is shown, and a key typed then would reach no window.
    if (newParent && newParent->IsShown())
        m_hiddenUntilIdle = true;
    return true;
}

bool VPanel::IsShownOnScreen() const
{
    return !m_hiddenUntilIdle && wxScrolledWindow::IsShownOnScreen();
}

bool VPanel::CanBeFocused() const
{
    return !m_hiddenUntilIdle && wxScrolledWindow::CanBeFocused();
}

void VPanel::SetFocus()
{
    if (m_hiddenUntilIdle)
        m_focusWhenShown = true;
    else
        wxScrolledWindow::SetFocus();
}

void VPanel::OnShow(wxShowEvent& event)
{
    event.Skip();
    if (!event.IsShown())
        return;
    m_hiddenUntilIdle = false;
    if (m_focusWhenShown)
    {
        m_focusWhenShown = false;
        SetFocus();
    }
}

void VPanel::FocusWhenShown(int id)
{
    SetNextFocus(id);
    TakeNextFocus();
}

void VPanel::TakeNextFocus()
{
    if (!m_nextFocusId)
        return;
    wxWindow* target = FindWindow(m_nextFocusId);
    // GTK gives a hidden window the focus all the same: a key typed then reaches no window (with
    // a critical message of the toolkit), until the window is shown.
    if (target && !target->IsShownOnScreen())
        return;
    m_nextFocusId = 0;
    if (!target)
        return;
    target->SetFocus();
    wxTextCtrl* text = dynamic_cast<wxTextCtrl*>(target);
    if (text && !text->IsMultiLine())
        text->SelectAll();
}

void VPanel::SetFirstFocus()
{
    if (int id = FindFirstField())
        SetNextFocus(id);
}

int VPanel::FindFirstField()
{
    QV_ASSERT(m_templateId != 0, wxT("VPanel"));
    return m_templateId ? FindFirstFieldWindow(this) : 0;
}

int VPanel::FindFirstFieldWindow(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (dynamic_cast<wxStaticBox*>(child))
        {
            if (int id = FindFirstFieldWindow(child))
                return id;
            continue;
        }
        if (!child->IsEnabled() || child->GetId() < 1)
            continue;
        if (dynamic_cast<wxListCtrl*>(child) || dynamic_cast<wxTextCtrl*>(child) ||
            dynamic_cast<wxCheckBox*>(child) || dynamic_cast<wxChoice*>(child))
            return child->GetId();
    }
    return 0;
}
