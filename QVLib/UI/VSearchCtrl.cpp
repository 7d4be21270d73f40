// The search box: its filter over the attached list's columns, the rows filtered again on every
// change of the text (only those kept while the text grows), clearing, colours and the arrow keys
// that move the list's selection.
#include "VSearchCtrl.h"

#include "QData.h"
#include "QFilter.h"
#include "VGlobals.h"

#include <wx/settings.h>

VSearchCtrl::VSearchCtrl(wxWindow* parent, int id, const wxString& value, const wxPoint& pos,
                         const wxSize& size, long style, const wxValidator& validator,
                         const wxString& name)
    : wxSearchCtrl(parent, id, value, pos, size, style, validator, name)
{
    ShowCancelButton(true);
    Bind(wxEVT_SEARCH_CANCEL, &VSearchCtrl::DoCancelButton, this);
    Bind(wxEVT_TEXT, &VSearchCtrl::DoValueChanged, this);
    Bind(wxEVT_KEY_DOWN, &VSearchCtrl::OnKeyDown, this);
}

VSearchCtrl::~VSearchCtrl()
{
    // The list owns the filter, but the filter points at this box: it must not outlive us.
    if (m_list && m_filter)
    {
        m_list->DeleteFilter(m_filter);
        m_list->KeepSearchTexts(false);
    }
}

void VSearchCtrl::SetupSearchFilter(VListCtrl* list)
{
    QV_ASSERT(list != nullptr && m_filter == nullptr, wxT("VSearchCtrl"));
    if (!list || m_filter)
        return;
    m_list = list;
    m_listId = list->GetId();
    m_sought = GetValue().Lower();
    m_filter = new QFilter(SearchListFilter, this);
    list->KeepSearchTexts(true);
    // A tab opening over 40,000 records would otherwise look at each of them once more.
    list->PushFilter(m_filter, /*update=*/!m_sought.empty());
}

VListCtrl* VSearchCtrl::FindList() const
{
    if (m_list)
        return m_list;
    if (m_listId == 0 || !GetParent())
        return nullptr;
    return wxDynamicCast(GetParent()->FindWindow(m_listId), VListCtrl);
}

bool VSearchCtrl::SearchListFilter(QData& record, void* box)
{
    VSearchCtrl* search = static_cast<VSearchCtrl*>(box);
    VListCtrl* list = search ? search->FindList() : nullptr;
    if (!list || !list->GetColumns() || search->m_sought.empty())
        return true;
    return list->ShownTextHolds(record, search->m_sought);
}

void VSearchCtrl::DoValueChanged(wxCommandEvent& event)
{
    // The text is read once here, not once for every record the filter looks at.
    const wxString former = m_sought;
    m_sought = GetValue().Lower();
    VListCtrl* list = FindList();
    if (list && m_sought != former)
    {
        // A text that holds the former one passes only records that passed before: the rows
        // kept are filtered again rather than every record.
        const bool narrower = !former.empty() && m_sought.find(former) != wxString::npos;
        const bool changed = narrower ? list->NarrowFilteredList() : list->UpdateFilteredList();
        if (changed || !list->IsFirstRowSelectedAlone())
            list->SelectFirstItem();
    }
    UpdateColor();
}

void VSearchCtrl::ClearSearch()
{
    SetValue(wxEmptyString);  // raises the text event, which rebuilds the list
    UpdateColor();
}

void VSearchCtrl::DoCancelButton(wxCommandEvent& event)
{
    ClearSearch();
}

void VSearchCtrl::MoveSelection(int step)
{
    VListCtrl* list = FindList();
    if (!list)
        return;
    long row = list->GetFirstSelectedIndex() + step;
    if (row >= 0 && row < list->GetItemCount())
        list->SelectItem(int(row), /*exclusive=*/true);
    list->SetFocus();
}

void VSearchCtrl::OnKeyDown(wxKeyEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_ESCAPE:
        ClearSearch();
        break;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        MoveSelection(-1);
        break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        MoveSelection(+1);
        break;
    default:
        event.Skip();
    }
}

void VSearchCtrl::UpdateColor()
{
    // Most keys leave a search a search: setting the same colours and repainting the box then
    // only costs the key its frame.
    const bool searching = !GetValue().empty();
    if (searching == m_highlighted)
        return;
    m_highlighted = searching;
    SetBackgroundColour(
        wxSystemSettings::GetColour(searching ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_WINDOW));
    SetForegroundColour(wxSystemSettings::GetColour(searching ? wxSYS_COLOUR_HIGHLIGHTTEXT
                                                              : wxSYS_COLOUR_WINDOWTEXT));
    Refresh();
    Update();
}
