// Dialog templates: the default layout of a template's field ids, the refresh after a change and
// the dispatch of commands, keys, list edits and update-UI events to the module's functions.
#include "VDialogTemplate.h"

#include "QData.h"
#include "VGlobals.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"

#include <vector>

// Turns the pointers and field ids stored in a template into a form's layout, refresh and event
// handling. OnInitSizer builds the layout, and OnInitDialog ends in RefreshCalc, which also serves
// a single changed field. The Call methods and UpdateUI pass an event on to the registered
// function and answer false when there is none.
VSizer* VDialogTemplate::OnInitSizer(wxWindow* parent, QData* record, int flags)
{
    if (m_sizerFunc)
        return m_sizerFunc(parent, record, flags);
    // The plain check after the assertion still hands the caller an empty box, not null.
    QV_ASSERT(m_fieldIds != nullptr && record != nullptr, wxT("VDialogTemplate"));
    VSizer* box = VSizer::NewBoxSizer(0);
    if (!m_fieldIds || !record)
        return box;
    std::vector<int> ids;
    for (const int* id = m_fieldIds; *id; ++id)
        ids.push_back(*id);
    VSizerFactory factory(parent, *record);
    box->Add(factory.GetGroup(ids, nullptr), 0, false, 1);
    return box;
}

void VDialogTemplate::OnInitDialog(wxWindow* panel, QData* record)
{
    if (m_initDialogFunc)
        m_initDialogFunc(panel, record);
    // Runs after the function above so that values it put into the record are shown; 0 names no
    // single field.
    RefreshCalc(panel, record, 0);
}

void VDialogTemplate::RefreshCalc(wxWindow* panel, QData* record, int changedFieldId)
{
    QV_ASSERT(panel != nullptr && record != nullptr, wxT("VDialogTemplate"));
    if (!panel || !record)
        return;
    if (m_refreshFunc)
        m_refreshFunc(panel, record, changedFieldId);
    VPanel* vpanel = dynamic_cast<VPanel*>(panel);
    if (vpanel && vpanel->IsDialog())
    {
        // A dialog panel updates its calculated fields itself; the loop below serves the other
        // windows.
        vpanel->UpdateCalculatedFields(*record, changedFieldId);
        return;
    }
    // Tolerates a null list; only fields for which IsFunc holds and IsConv does not are written.
    for (const int* id = m_fieldIds; id && *id; ++id)
        if (record->IsFunc(*id) && !record->IsConv(*id))
            record->PutDlgField(panel, *id);
}

bool VDialogTemplate::CallFrom(const VDialogTemplateFuncMap& map, int id, wxWindow& panel,
                               QData& record)
{
    // A null pointer stored under an id answers false, like an id that is absent.
    auto it = map.find(id);
    return it != map.end() && it->second && it->second(id, panel, record);
}

bool VDialogTemplate::CallHandler(int id, wxWindow& panel, QData& record)
{
    return CallFrom(m_handlers, id, panel, record);
}

bool VDialogTemplate::CallUIHandler(int id, wxWindow& panel, QData& record)
{
    return CallFrom(m_uiHandlers, id, panel, record);
}

bool VDialogTemplate::CallListHandler(int id, wxWindow& panel, QData& record, wxListEvent& event,
                                      bool end)
{
    return m_listEditFunc && m_listEditFunc(id, panel, record, event, end);
}

bool VDialogTemplate::CallKeyHandler(int id, wxWindow& panel, QData& record, wxKeyEvent& event)
{
    return m_keyFunc && m_keyFunc(id, panel, record, event);
}

bool VDialogTemplate::UpdateUI(wxWindow& panel, QData& record, wxUpdateUIEvent& event)
{
    return m_updateFunc && m_updateFunc(panel, record, event);
}
