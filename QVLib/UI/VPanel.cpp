// The data-bound panel: binding a record through an edit copy, building and rebuilding the
// template's layout, moving values between the edit copy and the controls, and recalculating.
#include "VPanel.h"

#include "QDb.h"
#include "VDialogTemplate.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VScreen.h"
#include "VSizer.h"

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/wrapsizer.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(VPanel, wxScrolledWindow);

// clang-format off
wxBEGIN_EVENT_TABLE(VPanel, wxScrolledWindow)
    EVT_INIT_DIALOG(VPanel::OnInitDialogCmd)
    EVT_CHILD_FOCUS(VPanel::OnChildFocus)
    EVT_SIZE(VPanel::OnSize)
    EVT_IDLE(VPanel::OnIdle)
    EVT_SHOW(VPanel::OnShow)
    EVT_BUTTON(VID_OK, VPanel::OnOkCancel)
    EVT_BUTTON(VID_CANCEL, VPanel::OnOkCancel)
    EVT_BUTTON(VID_CLOSE, VPanel::OnOkCancel)
    EVT_LIST_ITEM_SELECTED(VID_CHOOSER_LIST, VPanel::ChooseItemSelected)
    EVT_LIST_ITEM_DESELECTED(VID_CHOOSER_LIST, VPanel::ChooseItemSelected)
    EVT_LIST_ITEM_ACTIVATED(VID_CHOOSER_LIST, VPanel::ChooseItemActivated)
    EVT_CHECKBOX(VID_CHOOSER_INVENTORY, VPanel::OnInventoryToggle)
    EVT_CHECKBOX(VID_CHOOSER_CLOUD, VPanel::OnCloudToggle)
    EVT_MENU(VID_CHOOSER_REFRESH, VPanel::OnChooseRefresh)
    EVT_BUTTON(VID_CHOOSER_REFRESH, VPanel::OnChooseRefresh)
wxEND_EVENT_TABLE()
    // clang-format on

    bool VPanel::s_updating = false;
bool VPanel::s_layoutBusy = false;
int VPanel::s_titlePointSize = 0;

VPanel::VPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
               const wxString& name)
    : wxScrolledWindow(parent, id, pos, size, style, name)
{
}

VPanel::~VPanel()
{
    if (IsDialog() && !m_givenEdit)
        m_editData.Free();
}

bool VPanel::InitDialogMode(QDb* db, int sourceId, int templateId, bool inDialog, int givenId,
                            bool focusFirst, bool deferLayout)
{
    if (sourceId)
        m_sourceData.Attach(db, sourceId);
    QV_ASSERT(m_sourceData.IsValid(), wxT("VPanel"));
    if (!m_sourceData.IsValid())
        return false;
    if (givenId > 0)
    {
        m_editData.Attach(db, givenId);
        m_givenEdit = true;
    }
    else
        m_editData.Attach(m_sourceData.GetDb(), m_sourceData.Clone(m_sourceData.GetDb()));
    m_templateId = templateId;
    m_inDialog = inDialog;
    if (deferLayout)
        m_layoutDeferred = true;
    else
        RefreshSizer();
    if (focusFirst)
        SetFirstFocus();
    return true;
}

bool VPanel::IsDialog()
{
    return m_templateId != 0 && m_editData.IsValid();
}

VDialogTemplate* VPanel::GetDlgTemplate()
{
    return IsDialog() ? m_editData.GetDlgTemplate(m_templateId) : nullptr;
}

wxString VPanel::GetTitle() const
{
    return m_titleWindow ? m_titleWindow->GetLabelText() : wxString();
}

void VPanel::SetTitle(const wxString& text)
{
    if (!m_titleWindow)
        return;
    m_titleWindow->SetLabelText(text);  // a name as typed: an "&" in it marks no mnemonic
    if (m_titleWindow->IsShown())
        ScaleTitle();
}

void VPanel::ScaleTitle()
{
    if (!m_titleWindow)
        return;
    wxFont font = m_titleWindow->GetFont();
    if (s_titlePointSize > 10)
    {
        font.SetPointSize(s_titlePointSize);
        m_titleWindow->SetFont(font);
        return;
    }
    wxSize client = m_titleWindow->GetClientSize();
    if (client.GetWidth() <= 4 || client.GetHeight() <= 4)
        return;
    wxClientDC dc(m_titleWindow);
    const int points = FitTitleFont(dc, font, client.GetHeight());
    // Each setting restyles the toolkit's label: once, and only for a new size.
    if (points != m_titleWindow->GetFont().GetPointSize())
        m_titleWindow->SetFont(font);
    s_titlePointSize = points;
    wxString label = m_titleWindow->GetLabelText();
    m_titleWindow->SetMinSize(dc.GetTextExtent(label.empty() ? wxString(wxT("MgMq")) : label));
}

int VPanel::FitTitleFont(wxDC& dc, wxFont& font, int height)
{
    const int least = font.GetPointSize();
    auto heightAt = [&](int points)
    {
        font.SetPointSize(points);
        dc.SetFont(font);
        return dc.GetTextExtent(wxT("MgMq")).GetHeight();
    };
    auto fills = [&](int points) { return heightAt(points) + TITLE_MARGIN_PX >= height; };
    // 1. A text's height grows about in proportion to its size: one measure at the font's own
    //    size tells the size that would fill.
    const int measured = heightAt(least);
    int points = least;
    if (measured > 0)
        points = std::max(least, least * (height - TITLE_MARGIN_PX) / measured);
    // 2. The guess corrected a size at a time: down while the size below still fills, up while
    //    this one does not (a font that stops growing stops at TITLE_MOST_POINTS).
    while (points > least && fills(points - 1))
        --points;
    while (points < TITLE_MOST_POINTS && !fills(points))
        ++points;
    font.SetPointSize(points);
    dc.SetFont(font);
    return points;
}

// ---- Layout -------------------------------------------------------------------------------------

void VPanel::RefreshSizer()
{
    SaveFocus();
    // Not frozen while the new controls are made: GTK keeps a multi-line text control made in a
    // frozen window in a state that crashes when its text is set (a rebuilt form with notes).
    // All of it runs before the next paint, so nothing half-built is seen.
    wxSizer* oldSizer = GetSizer();
    if (oldSizer)
    {
        m_fieldSizers.clear();
        m_fieldIds.clear();
    }
    wxSizer* mainSizer = nullptr;
    if (IsDialog() && m_editData.HasEditTemplate(m_templateId))
    {
        // The old controls live until the new ones exist, so the new layout can be built while
        // the old one is still shown.
        wxWindowList oldChildren;
        if (oldSizer)
            for (wxWindow* child : GetChildren())
                oldChildren.push_back(child);
        mainSizer = new wxBoxSizer(wxVERTICAL);
        m_chooserList = nullptr;  // the old one goes with the old controls
        if (m_chooserTable.IsValid())
            AddChooserHeader(mainSizer);
        VSizer* layout = m_editData.GetEditSizer(this, m_templateId, 0);
        if (layout)
            mainSizer->Add(layout->AsSizer(), 1, wxEXPAND | wxALL, 2);
        // A row the dialog holds goes with the old layout; the new one starts in the panel.
        DestroyButtonRowInDialog();
        m_buttonRow = nullptr;
        if (m_inDialog)
        {
            m_buttonRow = new wxBoxSizer(wxVERTICAL);
            m_buttonRow->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxALL, 2);
            m_buttonRow->Add(
                CreateDlgButtons(this, m_closeOnly ? wxCLOSE : (wxOK | wxCANCEL), false), 0,
                wxEXPAND | wxALL, 2);
            mainSizer->Add(m_buttonRow, 0, wxEXPAND, 0);
        }
        DestroyOldLayout(oldSizer, oldChildren);
        SetSizerForScroll(mainSizer);
        m_locked = false;  // the new controls are enabled: a lock must be applied to them again
    }
    QV_ASSERT(mainSizer != nullptr, wxT("VPanel"));
    if (!mainSizer)
        return;
    Layout();
    SetVirtualSize(mainSizer->GetMinSize());
    CaptureDialogEvents();
    RestoreFocus();
    // The new controls take the states their update-UI handlers give them before they are first
    // drawn: a button made enabled and disabled at the next update tick would be drawn twice, with
    // the theme's transition between the two.
    UpdateWindowUI(wxUPDATE_UI_RECURSE);
    Refresh();
    Update();
}

void VPanel::DestroyOldLayout(wxSizer* oldSizer, const wxWindowList& oldChildren)
{
    if (!oldSizer)
        return;
    // A static box sizer destroys its box when it goes, so the old layout's windows go with the
    // sizers that hold them; destroying the boxes again one by one freed them twice.
    if (m_titleWindow)
        oldSizer->Detach(m_titleWindow);
    oldSizer->Clear(/*delete_windows=*/true);
    // Old children that no sizer held; only pointers still among the children are touched.
    std::vector<wxWindow*> left;
    for (wxWindow* child : GetChildren())
        if (child != m_titleWindow && oldChildren.Find(child))
            left.push_back(child);
    for (wxWindow* child : left)
        child->Destroy();
}

wxSizer* VPanel::CreateDlgButtons(wxWindow* parent, long buttons, bool withLine)
{
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    if (buttons & wxHELP)
        row->Add(new wxButton(parent, VID_HELP, QTrans(wxT("Help"))), 0, wxALL, 2);
    row->AddStretchSpacer(1);
    if (buttons & wxOK)
    {
        wxButton* ok = new wxButton(parent, VID_OK, QTrans(wxT("Ok")));
        ok->SetDefault();
        row->Add(ok, 0, wxALL, 2);
    }
    if (buttons & wxCANCEL)
        row->Add(new wxButton(parent, VID_CANCEL, QTrans(wxT("Cancel"))), 0, wxALL, 2);
    if (buttons & wxCLOSE)
    {
        wxButton* close = new wxButton(parent, VID_CLOSE, QTrans(wxT("Close")));
        if (!(buttons & wxOK))
            close->SetDefault();  // Return closes a box that has nothing to confirm
        row->Add(close, 0, wxALL, 2);
    }
    if (!withLine)
        return row;
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticLine(parent, wxID_ANY), 0, wxEXPAND | wxALL, 2);
    column->Add(row, 0, wxEXPAND, 0);
    return column;
}

void VPanel::SetSizerForScroll(wxSizer* sizer)
{
    SetSizer(sizer, /*deleteOld=*/true);
    SetVirtualSize(sizer->GetMinSize());
    SetScrollRate(SCROLL_RATE, SCROLL_RATE);
}

void VPanel::AddFieldSizer(int fieldId, VSizer* sizer)
{
    m_fieldIds.push_back(fieldId);
    m_fieldSizers[fieldId] = sizer;
}

VSizer* VPanel::GetFieldSizer(int fieldId) const
{
    auto it = m_fieldSizers.find(fieldId);
    return it != m_fieldSizers.end() ? it->second : nullptr;
}

void VPanel::UpdatePanelSizer(bool save)
{
    if (s_layoutBusy)
        return;
    s_layoutBusy = true;
    if (GetSizer() && save)
        UpdateData(true);
    RefreshSizer();
    UpdateData(false);
    if (wxDialog* dialog = dynamic_cast<wxDialog*>(GetParent()))
    {
        FitDialog(*dialog, wxDefaultSize, /*centre=*/false);
        dialog->Update();
    }
    s_layoutBusy = false;
}

void VPanel::UpdateSizerOnDemand(bool save)
{
    if (!m_layoutDeferred)
        return;
    m_layoutDeferred = false;
    UpdatePanelSizer(save);
}

wxWindow* VPanel::FindChildWindow(int id)
{
    return FindWindow(id);
}

wxWindow* VPanel::GetFrame()
{
    for (wxWindow* w = GetParent(); w; w = w->GetParent())
        if (w->IsTopLevel())
            return w;
    return nullptr;
}

wxSize VPanel::GetPreferredSize()
{
    return GetSizer() ? GetSizer()->GetMinSize() : GetClientSize();
}

bool VPanel::FitOnDisplay(wxWindow* window, wxPoint& position, wxSize& size, bool centre)
{
    const wxRect area = VScreenArea(window);
    bool reduced = false;
    if (size.GetHeight() > area.GetHeight())
    {
        size.SetHeight(area.GetHeight());
        reduced = true;
    }
    if (size.GetWidth() > area.GetWidth())
    {
        size.SetWidth(area.GetWidth());
        reduced = true;
    }
    if (centre)
    {
        position.x = area.GetLeft() + (area.GetWidth() - size.GetWidth()) / 2;
        position.y = area.GetTop() + (area.GetHeight() - size.GetHeight()) / 2;
        return reduced;
    }
    position.x -= std::max(0, position.x + size.GetWidth() - area.GetRight() - 1);
    position.y -= std::max(0, position.y + size.GetHeight() - area.GetBottom() - 1);
    position.x = std::max(position.x, area.GetLeft());
    position.y = std::max(position.y, area.GetTop());
    return reduced;
}

bool VPanel::Layout()
{
    const bool laidOut = wxScrolledWindow::Layout();
    // A wrapping row knows how many lines it takes only once it was given its width.
    if (!GetSizer() || m_fittingRoom)
        return laidOut;
    wxSize room = GetBestVirtualSize();
    // A row that wraps in a panel that does not scroll sideways (a title bar) wraps at the width
    // the panel shows. The width the row asks for follows its last layout: made narrower, the
    // panel would lay the row out again in its earlier, wider room, its end out of sight.
    int unitX = 0, unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    if (unitX == 0 && dynamic_cast<wxWrapSizer*>(GetSizer()))
        room.x = GetClientSize().x;
    if (room != GetVirtualSize())
    {
        m_fittingRoom = true;
        SetVirtualSize(room);  // lays the panel out again over the new room
        m_fittingRoom = false;
    }
    return laidOut;
}

wxSize VPanel::DoGetBestSize() const
{
    // In a dialog the panel asks for its whole layout, unless the screen is too small for it.
    if (m_modal && !m_dialogScrolls)
        return wxWindow::DoGetBestSize();
    return wxScrolledWindow::DoGetBestSize();
}

// ---- Values -------------------------------------------------------------------------------------

bool VPanel::UpdateData(bool save)
{
    if (!m_editData.IsValid())
        return true;
    if (m_notebook)
    {
        VPanel* page = dynamic_cast<VPanel*>(m_notebook->GetCurrentPage());
        if (page)
            page->UpdateData(save);
        return true;
    }
    {
        VPanelUpdating updating;
        for (int fieldId : m_fieldIds)
            UpdateFieldData(fieldId, save);  // a field that takes nothing does not stop the walk
    }
    if (!save)
        RefreshCalc(0);
    Refresh();
    return true;
}

bool VPanel::UpdateFieldData(int fieldId, bool save)
{
    return save ? m_editData.GetDlgField(this, fieldId) : m_editData.PutDlgField(this, fieldId);
}

void VPanel::RefreshCalc(int fieldId)
{
    if (!IsDialog())
        return;
    VDialogTemplate* dialogTemplate = GetDlgTemplate();
    if (!dialogTemplate)
        return;
    {
        VPanelUpdating updating;
        dialogTemplate->RefreshCalc(this, &m_editData, fieldId);
    }
    UpdateChooserOk();
}

void VPanel::UpdateCalculatedFields(QData& record, int fieldId)
{
    for (int id : m_fieldIds)
    {
        if (record.HasField(id) && record.IsFunc(id) && !record.IsConv(id))
            record.PutDlgField(this, id);
    }
}

void VPanel::UpdateFieldUnits(bool apply)
{
    if (!IsDialog())
    {
        Refresh();
        return;
    }
    if (!apply)
    {
        UpdateData(true);
        return;
    }
    VDialogTemplate* dialogTemplate = GetDlgTemplate();
    if (!dialogTemplate)
        return;
    for (const int* id = dialogTemplate->GetFieldIds(); id && *id; ++id)
        m_editData.UpdateFieldUnits(*this, *id);
    UpdateData(false);
    Layout();
    Refresh();
}

void VPanel::OnInitDialog()
{
    UpdateData(false);
    RefreshCalc(0);
}

void VPanel::OnInitDialogCmd(wxInitDialogEvent& event)
{
    if (IsDialog())
        OnInitDialog();
    else
        event.Skip();
}

void VPanel::OnSize(wxSizeEvent& event)
{
    ScaleTitle();
    event.Skip();
}

void VPanel::OnIdle(wxIdleEvent& event)
{
    TakeNextFocus();
    if (m_rebuildAtIdle)
    {
        m_rebuildAtIdle = false;
        UpdatePanelSizer(true);
    }
    event.Skip();
}
