// The panel lent to a dialog of its own: the modal edit of one record, the chooser that lists a
// table above a template's controls (search box, inventory and cloud boxes, sizes kept in
// options), and the program's generic chooser of a table's items.
#include "VPanel.h"

#include "QDb.h"
#include "QDocument.h"
#include "QFilter.h"
#include "QOpts.h"
#include "VDialogTemplate.h"
#include "VGlobals.h"
#include "VListColumns.h"
#include "VListCtrl.h"
#include "VScreen.h"
#include "VSearchCtrl.h"
#include "QVResIds.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <algorithm>

VPanel* VPanel::s_openChooser = nullptr;

// Options, labels and application ids of the generic chooser.
enum VChooserOptionId
{
    CHOOSER_WIDTH_OPT = O_CHOOSER_WIDTH,
    CHOOSER_HEIGHT_OPT = O_CHOOSER_HEIGHT,
    CHOOSER_CLOUD_LABEL = F_CLOUD_ITEMS,
    CHOOSER_CLOUD_OPT = O_CLOUD_RECIPES,
    INVENTORY_TABLE = RT_INVENTORY,
    INVENTORY_LABEL = F_INVENTORY_ONLY,
    INVENTORY_KEY_FIELD = F_INV_AMOUNT,
    INVENTORY_TYPE_FIELD = F_INV_ING_TYPE,  // the record type of an inventory item's ingredient
    MISC_TABLE_TYPE = RT_MISC,
    MISC_BATCH_VOLUME = F_M_BATCH_VOLUME
};

// ---- Options ------------------------------------------------------------------------------------

int VPanel::GetOpt(int optionId)
{
    QOpts* opts = QGetOpt();
    return opts ? opts->GetInt(optionId) : 0;
}

void VPanel::SetOpt(int optionId, int value)
{
    if (QOpts* opts = QGetOpt())
        opts->SetInt(optionId, value);
}

void VPanel::SetSizeOpts(int widthOptId, int heightOptId)
{
    m_widthOptId = widthOptId;
    m_heightOptId = heightOptId;
}

void VPanel::SetCloudToggle(int labelId, int optionId)
{
    m_cloudLabelId = labelId;
    m_cloudOptId = optionId;
}

void VPanel::SetInventoryFilter(int inventoryTableId, int labelId, int optionId,
                                int inventoryFieldId)
{
    m_inventoryTableId = inventoryTableId;
    m_inventoryLabelId = labelId;
    m_inventoryOptId = optionId;
    m_inventoryFieldId = inventoryFieldId;
}

// ---- Lending the panel to a dialog --------------------------------------------------------------

wxString VPanel::DialogTitle(const wxString& label)
{
    wxString title = label;
    title.Trim();
    for (const wxString& ellipsis : {wxString(wxT("...")), wxString(wxT("\u2026"))})
        if (title.EndsWith(ellipsis, &title))
            break;
    return title.Trim();
}

wxDialog* VPanel::LendToDialog(wxWindow* parent, const wxString& title)
{
    Hide();
    wxDialog* dialog = new wxDialog(parent, m_templateId, DialogTitle(title), wxDefaultPosition,
                                    wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    m_lentFrom = GetParent();
    Reparent(dialog);
    // The dialog judged whether its own client area takes the focus as the panel came in, hidden
    // and still without its fields: it found no child that could, and GTK kept its client area
    // in the Tab order, where Tab and Shift+Tab from any field then stopped on nothing visible.
    // The panel always brings fields or buttons that take the focus.
    dialog->SetCanFocus(false);
    // Escape presses Cancel; a dialog with Close alone is closed by it.
    if (m_closeOnly)
        dialog->SetEscapeId(VID_CLOSE);
    // The buttons of a row the dialog holds (PlaceButtonRow) are clicked there, not in the panel.
    for (int id : {VID_OK, VID_CANCEL, VID_CLOSE})
        dialog->Bind(wxEVT_BUTTON, &VPanel::OnOkCancel, this, id);
    m_inDialog = true;
    return dialog;
}

void VPanel::TakeBackFromDialog()
{
    wxWindow* dialog = GetParent();
    Hide();
    // The sizer must not keep an item for a window that leaves; a row of buttons it holds goes
    // with the dialog.
    dialog->SetSizer(nullptr);
    if (m_buttonRowInDialog)
        m_buttonRow = nullptr;
    m_buttonRowInDialog = false;
    Reparent(m_lentFrom);
    m_lentFrom = nullptr;
    dialog->Destroy();
    m_editData.Free();
}

void VPanel::FinishConfirmed(QData* out)
{
    VDialogTemplate* dialogTemplate = GetDlgTemplate();
    if (dialogTemplate && dialogTemplate->GetSaveFinalizeFunc())
        dialogTemplate->GetSaveFinalizeFunc()(this, &m_editData);
    if (out && out->IsValid())
        out->Copy(m_editData);
    else
        m_sourceData.Copy(m_editData);
}

// The window that opened the dialog, on the screen; the screen's area when none is shown.
static wxRect VPanelOpenerRect(wxDialog& dialog)
{
    wxWindow* opener = dialog.GetParent() ? wxGetTopLevelParent(dialog.GetParent()) : nullptr;
    return opener && opener->IsShown() ? opener->GetScreenRect() : VScreenArea(&dialog);
}

// Moves the windows a sizer holds, in nested sizers too, into `parent`.
static void VPanelReparentSizer(wxSizer* sizer, wxWindow* parent)
{
    for (wxSizerItem* item : sizer->GetChildren())
        if (item->IsWindow())
            item->GetWindow()->Reparent(parent);
        else if (item->IsSizer())
            VPanelReparentSizer(item->GetSizer(), parent);
}

void VPanel::PlaceButtonRow(wxDialog& dialog, bool inDialog)
{
    if (!m_buttonRow || inDialog == m_buttonRowInDialog || !GetSizer() || !dialog.GetSizer())
        return;
    wxSizer* from = inDialog ? GetSizer() : dialog.GetSizer();
    wxSizer* to = inDialog ? dialog.GetSizer() : GetSizer();
    from->Detach(m_buttonRow);
    VPanelReparentSizer(m_buttonRow, inDialog ? static_cast<wxWindow*>(&dialog) : this);
    to->Add(m_buttonRow, 0, wxEXPAND, 0);
    m_buttonRowInDialog = inDialog;
}

void VPanel::DestroyButtonRowInDialog()
{
    wxSizer* dialogSizer = m_buttonRowInDialog ? GetParent()->GetSizer() : nullptr;
    if (!dialogSizer || !m_buttonRow)
        return;
    m_buttonRow->Clear(/*delete_windows=*/true);
    dialogSizer->Remove(m_buttonRow);  // deletes the sizer
    m_buttonRow = nullptr;
    m_buttonRowInDialog = false;
}

void VPanel::FitDialog(wxDialog& dialog, const wxSize& wanted, bool centre)
{
    // 1. The whole layout with the values shown, the row of buttons wherever it sits, or the size
    // asked for when that is larger.
    m_dialogScrolls = false;
    Layout();
    wxSize layout = GetSizer() ? GetSizer()->GetMinSize() : GetClientSize();
    if (m_buttonRowInDialog)
    {
        const wxSize row = m_buttonRow->GetMinSize();
        layout.Set(std::max(layout.x, row.x), layout.y + row.y);
    }
    wxSize client = layout;
    client.IncTo(wanted);
    // 2. No larger than the screen: there the panel scrolls, and the dialog stays resizable;
    // otherwise the dialog is never made smaller than its layout.
    wxPoint position = dialog.GetPosition();
    wxSize size = dialog.ClientToWindowSize(client);
    // Taller than the screen, the panel scrolls down, and its scroll bar takes its width from
    // the layout's room: the dialog is made that much wider so that nothing scrolls sideways.
    if (size.y > VScreenArea(&dialog).GetHeight())
        size.x += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &dialog);
    m_dialogScrolls = FitOnDisplay(&dialog, position, size, /*centre=*/false);
    // 3. Centred on the window that opened it, and moved no further than onto the screen.
    if (centre)
    {
        position = wxRect(size).CentreIn(VPanelOpenerRect(dialog)).GetPosition();
        FitOnDisplay(&dialog, position, size, /*centre=*/false);
    }
    // A panel shown whole never scrolls: GTK would otherwise move it a few pixels when a control
    // takes the focus before the dialog is laid out on screen, and complain of its hidden windows.
    // A panel that scrolls leaves its buttons to the dialog, below it, where they stay in view.
    const int rate = m_dialogScrolls ? SCROLL_RATE : 0;
    SetScrollRate(rate, rate);
    PlaceButtonRow(dialog, /*inDialog=*/m_dialogScrolls);
    dialog.SetMinSize(m_dialogScrolls ? wxDefaultSize : dialog.ClientToWindowSize(layout));
    const bool sizedByBrewer = wanted.x > 0 && wanted.y > 0;
    if (m_dialogScrolls || sizedByBrewer)
        dialog.SetWindowStyleFlag(dialog.GetWindowStyleFlag() | wxRESIZE_BORDER);
    else
        dialog.SetWindowStyleFlag(dialog.GetWindowStyleFlag() & ~wxRESIZE_BORDER);
    // 4. Sized by its client area, which the layout asks for: given its whole size instead, the
    // first dialog of its look in a run waits to be shown until the window manager has told the
    // size of its frame, and GTK loses the position meanwhile (openbox put such a dialog in the
    // screen's top-left corner).
    dialog.Move(position);
    dialog.SetClientSize(dialog.WindowToClientSize(size));
    dialog.Layout();
}

void VPanel::FitShownDialog(wxDialog& dialog, const wxSize& wanted)
{
    FitDialog(dialog, wanted);
    // GTK tells the room of a titled box's frame only once the box is on screen: the dialog is
    // fitted again then, so that no box is cut off at its right or bottom edge, and centred again:
    // while the window manager frames it, the toolkit may report a place the dialog never had. A
    // size given in between (the brewer dragged the border) wins over the second fitting. Queued
    // on the panel, the call goes with it; a panel no longer in the dialog leaves the dialog alone.
    const wxSize fitted = dialog.GetClientSize();
    CallAfter(
        [this, &dialog, wanted, fitted]
        {
            if (GetParent() == &dialog && dialog.IsShown() && dialog.GetClientSize() == fitted)
                FitDialog(dialog, wanted);
        });
}

// Attaches the source and a fresh clone as the edit copy; false, with an assertion, for an
// invalid source.
static bool VPanelAttachClone(QData& source, QData& edit, QDb* db, int sourceId)
{
    if (sourceId)
        source.Attach(db, sourceId);
    QV_ASSERT(source.IsValid(), wxT("VPanel"));
    if (!source.IsValid())
        return false;
    edit.Attach(source.GetDb(), source.Clone(source.GetDb()));
    return edit.IsValid();
}

int VPanel::DoModal(wxWindow* parent, QDb* db, int sourceId, int templateId, const wxString& title,
                    QData* out, bool closeOnly)
{
    m_closeOnly = closeOnly;
    m_givenEdit = false;
    if (!VPanelAttachClone(m_sourceData, m_editData, db, sourceId))
        return VID_CANCEL;
    m_templateId = templateId;
    wxDialog* dialog = LendToDialog(parent, title);
    m_modal = true;
    RefreshSizer();
    OnInitDialog();  // the values decide how wide their texts are
    SetFirstFocus();
    wxBoxSizer* box = new wxBoxSizer(wxVERTICAL);
    box->Add(this, 1, wxEXPAND, 0);
    dialog->SetSizer(box);
    Show();  // before the fitting: a dialog lays out only its shown windows
    FitShownDialog(*dialog, wxDefaultSize);
    const int result = dialog->ShowModal() == VID_OK ? VID_OK : VID_CANCEL;
    if (result == VID_OK)
        FinishConfirmed(out);
    m_modal = false;
    TakeBackFromDialog();
    return result;
}

int VPanel::DoChooseModal(wxWindow* parent, QDb* db, int sourceId, int templateId,
                          const wxString& title, QData* chooserTable, bool closeOnly,
                          QFilter* filter, QData* cloudTable)
{
    m_closeOnly = closeOnly;
    m_givenEdit = false;
    m_chooserTable = chooserTable ? *chooserTable : QData();
    m_cloudTable = cloudTable ? *cloudTable : QData();
    if (templateId == 0 || !VPanelAttachClone(m_sourceData, m_editData, db, sourceId))
    {
        delete filter;
        return VID_CANCEL;
    }
    m_templateId = templateId;
    wxDialog* dialog = LendToDialog(parent, title);
    m_modal = true;
    RefreshSizer();
    wxBoxSizer* box = new wxBoxSizer(wxVERTICAL);
    box->Add(this, 1, wxEXPAND, 0);
    if (filter && m_chooserList)
    {
        m_chooserList->PushFilter(filter);  // owned by the list from now on
        m_chooserList->SelectFirstItem();
    }
    else
        delete filter;
    OnInitDialog();
    dialog->SetSizer(box);
    // A chooser with a list opens at the size the brewer last gave it, never below its layout.
    wxSize kept;
    if (m_chooserTable.IsValid() && m_widthOptId)
        kept = wxSize(GetOpt(m_widthOptId), GetOpt(m_heightOptId));
    Show();
    FitShownDialog(*dialog, kept);
    UpdateData(false);
    RefreshCalc(0);
    s_openChooser = this;
    const int result = dialog->ShowModal() == VID_OK ? VID_OK : VID_CANCEL;
    s_openChooser = nullptr;
    m_modal = false;
    if (result == VID_OK)
        FinishConfirmed(nullptr);
    if (m_chooserTable.IsValid() && m_widthOptId)
    {
        // The dialog's inside, the panel with a row of buttons the dialog may hold below it.
        const wxSize kept = GetParent()->GetClientSize();
        SetOpt(m_widthOptId, kept.GetWidth());
        SetOpt(m_heightOptId, kept.GetHeight());
    }
    TakeBackFromDialog();
    return result;
}

int VPanel::DoChooseDialog(wxWindow* parent, QData& table, int tableType, int templateId,
                           const wxString& title, int recordId, double batchVolume, QFilter* filter,
                           bool inventoryFilter, QData* cloudTable)
{
    // Options that keep the inventory box's state, by the listed table type.
    struct InventoryOption
    {
        int tableType;
        int optionId;
    };
    static const InventoryOption inventoryOptions[] = {{RT_HOPS, O_CHOOSER_INV_HOPS},
                                                       {RT_GRAIN, O_CHOOSER_INV_GRAIN},
                                                       {RT_MISC, O_CHOOSER_INV_MISC},
                                                       {RT_WATER, O_CHOOSER_INV_WATER},
                                                       {RT_YEAST, O_CHOOSER_INV_YEAST}};

    QDb* db = table.GetDb();
    QV_ASSERT(parent != nullptr, wxT("VPanel"));
    if (!parent)  // the chooser's panel needs a parent window: nothing was chosen
    {
        delete filter;
        FreeReceiving(db, recordId);
        return 0;
    }
    VPanel panel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxT("panel"));
    panel.Hide();
    panel.SetSizeOpts(CHOOSER_WIDTH_OPT, CHOOSER_HEIGHT_OPT);
    if (tableType == MISC_TABLE_TYPE && db && db->IsValidKey(recordId))
    {
        QData receiving(db, recordId);
        receiving.SetDouble(MISC_BATCH_VOLUME, batchVolume);
    }
    if (cloudTable)
        panel.SetCloudToggle(CHOOSER_CLOUD_LABEL, CHOOSER_CLOUD_OPT);
    for (const InventoryOption& option : inventoryOptions)
        if (inventoryFilter && option.tableType == tableType)
            panel.SetInventoryFilter(INVENTORY_TABLE, INVENTORY_LABEL, option.optionId,
                                     INVENTORY_KEY_FIELD);
    const wxWeakRef<wxWindow> opener(parent);
    const int result = panel.DoChooseModal(parent, db, recordId, templateId, title, &table,
                                           /*closeOnly=*/false, filter, cloudTable);
    if (result == VID_OK && opener)
        return recordId;
    FreeReceiving(db, recordId);
    return 0;
}

void VPanel::FreeReceiving(QDb* db, int recordId)
{
    if (!db || !db->IsValidKey(recordId))
        return;
    QData receiving(db, recordId);
    receiving.Free();
}

// ---- The chooser's header -----------------------------------------------------------------------

// A check box of the chooser's header row, labelled and checked from its resource and option.
wxCheckBox* VPanel::AddChooserBox(wxWindow* parent, wxSizer* row, int id, int labelId, int optionId)
{
    wxString label;
    QGetResLabel(labelId, label);
    wxCheckBox* box = new wxCheckBox(parent, id, label);
    box->SetValue(GetOpt(optionId) != 0);
    row->AddSpacer(10);
    row->Add(box, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    return box;
}

void VPanel::AddChooserHeader(wxSizer* mainSizer)
{
    VListColumns* columns = VGetColDb()->GetListColumns(m_chooserTable.TGetType());
    if (!columns)
        return;  // a table without a column set is chosen from the template alone
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    VSearchCtrl* search = new VSearchCtrl(this, VID_CHOOSER_SEARCH, wxEmptyString,
                                          wxDefaultPosition, wxSize(40 * G_CharSize.x, -1));
    row->Add(search, 1, wxEXPAND | wxALL, 2);
    bool showCloud = false;
    if (m_cloudTable.IsValid())
        showCloud =
            AddChooserBox(this, row, VID_CHOOSER_CLOUD, m_cloudLabelId, m_cloudOptId)->GetValue();
    if (m_inventoryLabelId && m_inventoryOptId)
        AddChooserBox(this, row, VID_CHOOSER_INVENTORY, m_inventoryLabelId, m_inventoryOptId);
    mainSizer->Add(row, 0, wxALL, 2);
    QData& listed = showCloud ? m_cloudTable : m_chooserTable;
    // The inventory filter goes in as the list is made and the empty search box filters nothing:
    // the rows are filtered once.
    QFilter* inventory = m_inventoryLabelId && m_inventoryOptId
                             ? new QFilter(&VPanel::InventoryFilterFunc, this)
                             : nullptr;
    m_chooserList =
        new VListCtrl(listed, *columns, this, VID_CHOOSER_LIST, wxDefaultPosition,
                      wxSize(40 * G_CharSize.x, 12 * G_CharSize.y),
                      wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_VRULES, inventory);
    mainSizer->Add(m_chooserList, 1, wxEXPAND | wxALL, 2);
    search->SetupSearchFilter(m_chooserList);
    if (m_chooserList->GetRowCount() > 0)
        m_chooserList->SelectItem(0, /*exclusive=*/true);
    if (showCloud)
        StartCloudSync();
}

void VPanel::StartCloudSync()
{
    QDocument* document = m_cloudTable.IsValid() ? m_cloudTable.GetDb()->GetDocument() : nullptr;
    if (document)
        document->CloudSyncDialog(this, m_cloudTable);
}

void VPanel::UpdateChooserOk()
{
    // OK is looked for in the dialog, which may hold the row of buttons itself.
    if (m_chooserList)
        EnableChild(wxGetTopLevelParent(this), VID_OK, m_chooserList->GetNSelected() > 0);
}

bool VPanel::InventoryFilterFunc(QData& record, void* data)
{
    VPanel* panel = static_cast<VPanel*>(data);
    if (!panel || !panel->m_chooserTable.IsValid() || !panel->m_inventoryTableId ||
        !panel->m_inventoryOptId || !panel->m_inventoryFieldId)
        return true;
    if (GetOpt(panel->m_inventoryOptId) == 0)
        return true;
    QDb* db = record.GetDb();
    const int inventoryId = db ? db->GetTopTable(panel->m_inventoryTableId) : 0;
    if (!inventoryId)
        return false;
    QData inventory(db, inventoryId);
    const wxString name = record.GetName();
    const int type = record.GetType();
    for (int i = 0, n = inventory.TGetSize(); i < n; ++i)
    {
        QData item(db, inventory.TGetItem(i));
        if (item.IsValid() && item.GetInt(INVENTORY_TYPE_FIELD) == type && item.GetName() == name)
            return true;
    }
    return false;
}

// ---- Handlers -----------------------------------------------------------------------------------

void VPanel::EndDialog(int code)
{
    wxDialog* dialog = dynamic_cast<wxDialog*>(GetParent());
    if (!dialog)
        Close();
    else if (dialog->IsModal())
        dialog->EndModal(code);
    else
        dialog->Destroy();
}

void VPanel::OnOkCancel(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (!IsDialog() || (id != VID_OK && id != VID_CLOSE && id != VID_CANCEL))
    {
        event.Skip();
        return;
    }
    if (id != VID_CANCEL)
        UpdateData(true);
    EndDialog(id == VID_CANCEL ? VID_CANCEL : VID_OK);
}

void VPanel::ChooseItemSelected(wxListEvent& event)
{
    event.Skip();
    if (!m_chooserList || !IsDialog())
        return;
    const int key = m_chooserList->GetFirstSelectedKey();
    if (key)
    {
        m_sourceData.Copy(key);
        RefreshCalc(VID_CHOOSER_LIST);
    }
    UpdateChooserOk();
}

void VPanel::ChooseItemActivated(wxListEvent& event)
{
    wxCommandEvent ok(wxEVT_BUTTON, VID_OK);
    ok.SetEventObject(this);
    OnOkCancel(ok);
}

void VPanel::OnInventoryToggle(wxCommandEvent& event)
{
    wxCheckBox* box = dynamic_cast<wxCheckBox*>(FindWindow(VID_CHOOSER_INVENTORY));
    if (!box || !m_inventoryOptId)
        return;
    SetOpt(m_inventoryOptId, box->GetValue() ? 1 : 0);
    if (m_chooserList)
        m_chooserList->UpdateListWithSelections();
    UpdateChooserOk();
}

void VPanel::OnCloudToggle(wxCommandEvent& event)
{
    wxCheckBox* box = dynamic_cast<wxCheckBox*>(FindWindow(VID_CHOOSER_CLOUD));
    if (!box || !m_cloudOptId || !m_cloudTable.IsValid() || !m_chooserList)
        return;
    QData& listed = box->GetValue() ? m_cloudTable : m_chooserTable;
    m_chooserList->SetSrcTableId(listed.GetId());
    m_chooserList->UpdateListWithSelections();
    UpdateChooserOk();
    if (box->GetValue())
        StartCloudSync();
}

void VPanel::OnChooseRefresh(wxCommandEvent& event)
{
    if (m_chooserList)
        m_chooserList->UpdateList();
    UpdateChooserOk();
}
