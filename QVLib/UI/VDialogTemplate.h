// A dialog template: which fields an edit form of a record type edits, how it is laid out, how it
// recalculates after a change, and which functions handle its commands, list label edits, keys and
// update-UI events. Modules keep templates as static objects and fill them with function pointers.
#pragma once

#include "QObject.h"

#include <unordered_map>

class QData;
class VSizer;
class wxKeyEvent;
class wxListEvent;
class wxUpdateUIEvent;
class wxWindow;

typedef VSizer* (*VSizerFunc)(wxWindow* parent, QData* record, int flags);
typedef void (*VInitDialogFunc)(wxWindow* panel, QData* record);
typedef void (*VRefreshCalcFunc)(wxWindow* panel, QData* record, int changedFieldId);
typedef void (*VSaveFinalizeFunc)(wxWindow* panel, QData* record);
typedef bool (*VCommandFunc)(int id, wxWindow& panel, QData& record);
typedef bool (*VListEditFunc)(int id, wxWindow& panel, QData& record, wxListEvent& event, bool end);
typedef bool (*VKeyFunc)(int id, wxWindow& panel, QData& record, wxKeyEvent& event);
typedef bool (*VUpdateFunc)(wxWindow& panel, QData& record, wxUpdateUIEvent& event);
typedef std::unordered_map<int, VCommandFunc> VDialogTemplateFuncMap;

class VDialogTemplate : public QObject
{
public:
    explicit VDialogTemplate(int id) : m_id(id) {}
    ~VDialogTemplate() override = default;
    VDialogTemplate(const VDialogTemplate&) = delete;
    VDialogTemplate& operator=(const VDialogTemplate&) = delete;

    int GetId() const { return m_id; }

    // Filling; each setter replaces what was set before.
    void SetSizerFunc(VSizerFunc func) { m_sizerFunc = func; }
    void SetFieldIds(const int* ids) { m_fieldIds = ids; }  // zero-terminated, owned by the module
    void SetRefreshCalcFunc(VRefreshCalcFunc func) { m_refreshFunc = func; }
    void SetSaveFinalizeFunc(VSaveFinalizeFunc func) { m_saveFinalizeFunc = func; }
    void AddHandler(int id, VCommandFunc func) { m_handlers[id] = func; }
    void RemoveHandler(int id) { m_handlers.erase(id); }
    void AddUIHandler(int id, VCommandFunc func) { m_uiHandlers[id] = func; }
    void AddListEditHandler(VListEditFunc func) { m_listEditFunc = func; }
    void AddKeyHandler(VKeyFunc func) { m_keyFunc = func; }
    void AddUpdateHandler(VUpdateFunc func) { m_updateFunc = func; }

    const int* GetFieldIds() const { return m_fieldIds; }  // null when none was set
    VSaveFinalizeFunc GetSaveFinalizeFunc() const { return m_saveFinalizeFunc; }
    VUpdateFunc GetUpdateFunc() const { return m_updateFunc; }
    bool HasListEditHandler() const { return m_listEditFunc != nullptr; }

    // The layout: the sizer function's, or else one two-column group of the field ids in a
    // vertical box. The caller owns the sizer.
    VSizer* OnInitSizer(wxWindow* parent, QData* record, int flags);
    // The init-dialog function (when set), then a full refresh.
    void OnInitDialog(wxWindow* panel, QData* record);
    // The refresh function, then the computed fields shown on the panel.
    void RefreshCalc(wxWindow* panel, QData* record, int changedFieldId);

    // Handlers; false when none is registered, else the handler's result.
    bool HasHandler(int id) const { return m_handlers.count(id) != 0; }
    bool CallHandler(int id, wxWindow& panel, QData& record);
    bool HasUIHandler(int id) const { return m_uiHandlers.count(id) != 0; }
    bool CallUIHandler(int id, wxWindow& panel, QData& record);
    bool CallListHandler(int id, wxWindow& panel, QData& record, wxListEvent& event, bool end);
    bool CallKeyHandler(int id, wxWindow& panel, QData& record, wxKeyEvent& event);
    bool UpdateUI(wxWindow& panel, QData& record, wxUpdateUIEvent& event);

private:
    static bool CallFrom(const VDialogTemplateFuncMap& map, int id, wxWindow& panel, QData& record);

    int m_id;
    VSizerFunc m_sizerFunc = nullptr;
    VInitDialogFunc m_initDialogFunc = nullptr;  // no setter: stays null
    VRefreshCalcFunc m_refreshFunc = nullptr;
    const int* m_fieldIds = nullptr;
    VSaveFinalizeFunc m_saveFinalizeFunc = nullptr;
    VDialogTemplateFuncMap m_handlers;
    VDialogTemplateFuncMap m_uiHandlers;
    VListEditFunc m_listEditFunc = nullptr;
    VKeyFunc m_keyFunc = nullptr;
    VUpdateFunc m_updateFunc = nullptr;
};
