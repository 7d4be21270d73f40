// A record type: the fields of one kind of record, declared one by one in a fixed order that lays
// out the record block, with lookups by id, name and alias, the XML-name map, dialog templates by
// id, a default record and the hooks of the kind (import, export, icons, HTML).
#pragma once

#include "QField.h"
#include "QObject.h"

#include <wx/dynarray.h>
#include <wx/string.h>

#include <map>
#include <cstdint>
#include <unordered_map>
#include <vector>

class QDb;
class QData;
class VDialogTemplate;

typedef std::vector<QField*> QFieldArray;

// Fields of a record type by id. Every value of every record is reached through this lookup, so
// it is an open-addressing table with a multiplicative hash rather than a node-based map.
class QFieldMap
{
public:
    QField* Find(int id) const;  // null when the id is not declared
    void Set(int id, QField* field);
    size_t Count() const { return m_count; }

private:
    struct Slot
    {
        int id;
        QField* field;  // null marks an empty slot
    };
    size_t SlotOf(int id) const { return (uint32_t(id) * 2654435761u) >> m_shift; }
    void Grow();

    std::vector<Slot> m_slots;
    size_t m_count = 0;
    unsigned m_shift = 32;
};
typedef std::unordered_map<wxString, QField*> QFieldNameMap;
typedef std::unordered_map<wxString, int> QFieldNameIdMap;
typedef std::unordered_map<int, VDialogTemplate*> VDialogTemplateMap;

typedef bool (*QXMLImportFunc)(QData&, wxString& tag, wxString& value);
typedef void (*QRecordHook)(QData&);
typedef wxString (*QHtmlFunc)(QData*, int);

class QSchema : public QObject
{
public:
    // Declares the seven system fields and registers the type in `db` under its id and name.
    // Record types are made with new and belong to that database, which deletes them.
    QSchema(QDb& db, int id, const wchar_t* name);
    // Deletes the fields, last declared first. The default record belongs to the database.
    ~QSchema() override;
    QSchema(const QSchema&) = delete;
    QSchema& operator=(const QSchema&) = delete;

    static constexpr int FIRST_FIELD_INDEX = 7;  // index of the first user field in every type

    // Lookups. An undeclared id (or an index out of range) yields the first field, "_Schema_",
    // never null: callers that may meet undeclared ids test HasField first.
    QField* GetFieldById(int id) const;
    QField* FindField(int id) const;      // null when undeclared
    QField* GetFieldNum(int index) const  // in the header: every record walks its fields by it
    {
        return index >= 0 && index < int(m_fields.size()) ? m_fields[size_t(index)]
                                                          : m_fields.front();
    }
    bool HasField(int id) const { return m_fieldsById.Find(id) != nullptr; }
    QField* GetFieldNamed(const wchar_t* name) const;   // null when no field has the name
    QField* GetFieldNamed(const wxString& name) const;  // the same, with no text made on the way
    bool HasFieldNamed(const wchar_t* name) const { return GetFieldNamed(name) != nullptr; }
    // The field of that exact name, else the first declared whose name (or name alias) is the
    // same but for the case of its ASCII letters: report tags are read in lower case, and many
    // field names are upper case. Null when none.
    QField* GetFieldNamedAnyCase(const wxString& name) const;
    int GetXMLFieldNamed(const wxString& name) const;  // 0 when the name is not mapped

    wxString& GetName() { return m_name; }
    QDb* GetDb() const { return m_db; }
    int GetSchemaId() const { return m_id; }
    int GetDataSize() const { return m_dataSize; }
    int GetNFields() const { return int(m_fields.size()); }  // key aliases not counted
    int GetFirstFieldIndex() const { return FIRST_FIELD_INDEX; }
    int GetDefObject() const { return m_defObject; }
    void ClearDefObject() { m_defObject = 0; }  // the database frees the record itself
    int GetSubTypeField() const { return m_subTypeField; }
    int GetVersionField() const { return m_versionField; }
    int GetTipField() const { return m_tipField; }
    int GetIconId() const { return m_iconId; }
    QIntFunc GetIconFunc() const { return m_iconFunc; }
    QXMLImportFunc GetXMLImportFunc() const { return m_xmlImportFunc; }
    QHtmlFunc GetHtmlFunc() const { return m_htmlFunc; }
    // The user field list up to its first id <= 0 when one is set; otherwise every stored, plain
    // field from index 7 (no system, table, alias, blob or object fields), in declaration order.
    void GetUserFields(wxArrayInt& out) const;
    VDialogTemplate* GetDlgTemplate(int templateId) const;  // null when none
    std::vector<int> GetDlgTemplateIds() const;             // ascending
    // After `record` was read from outside: its numbers checked (QData::CheckReadNumbers), then
    // the type's import hook.
    void RunImportHook(QData& record) const;
    void RunExportHook(QData& record) const;
    // The shared list of unit labels of a unit type (48 gives the weight list); null for a type
    // without one. The lists are process-wide and filled on first use.
    static wxArrayString* GetUnitList(int unitType);

    // Field declarations. Each appends one field, maps its id and name to it (a later declaration
    // of the same id or name takes the mapping over) and, unless stated, gives it a slot at the
    // end of the record block. Calls without a name take the id's resource name. Widths are in
    // characters of G_CharSize.
    void AddInt(int id, const wchar_t* name, int def, int format);  // nothing for id 0 or no name
    void AddInt(int id, int def);
    void AddBool(int id, int def);
    void AddList(int id, const wchar_t* name, const wxArrayString& choices, int def);
    // A list of the unit labels of one unit type (format 0x80000); nothing for a type without a
    // list.
    void AddUnitList(int id, int unitType);
    void AddDouble(int id, const wchar_t* name, double def, int format);
    void AddDouble(int id, double def, int format);
    // Doubles in a native unit: degrees Fahrenheit, fluid ounces, ounces, specific gravity, SRM.
    // `displayOption` is the display-unit setting (a unit id, or above 60 an option id).
    void AddTemperature(int id, double def, int displayOption);
    void AddVolume(int id, double def, int displayOption);
    void AddWeight(int id, double def, int displayOption);
    void AddSG(int id, double def, int displayOption);
    void AddColor(int id, double def, int displayOption);
    void AddPercent(int id, double def);
    // A text of at most length - 1 characters in a slot of 4 x length bytes; the default is cut.
    void AddFixedText(int id, const wchar_t* name, int length, const wchar_t* def);
    void AddFixedText(int id, int length, const wchar_t* def);
    void AddVText(int id, const wchar_t* name, const wchar_t* def);
    void AddVText(int id, const wchar_t* def);
    void AddDate(int id, const wchar_t* name, long def, int format);  // def 0: now when applied
    void AddDate(int id);
    void AddBlob(int id, const wchar_t* name, int defSize, const char* defBytes);
    void AddObject(int id, QSchema& type, int option);
    // An object field holding a sub-table of `itemType` records; every new record gets its own.
    void AddTable(int id, const wchar_t* name, int itemType);
    // Computed fields: no slot; the function gives the value on every read.
    void AddIntFunc(int id, const wchar_t* name, QIntFunc func, int format);
    void AddDoubleFunc(int id, const wchar_t* name, QDoubleFunc func, int format);
    void AddDoubleFunc(int id, QDoubleFunc func, int format);
    void AddDoubleIdFunc(int id, QDoubleIdFunc func, int format, const wchar_t* name);
    void AddDateFunc(int id, const wchar_t* name, QDateFunc func, int format);
    void AddDateFunc(int id, QDateFunc func, int format);
    void AddTextFunc(int id, const wchar_t* name, QTextFunc func, int format);
    void AddConvertFunc(int id, const wchar_t* name, QConvertFunc func, int format);
    void AddVirtualField(int id, const wchar_t* name, QVirtualEditFunc edit, QTextFunc unitLabel);
    // Another id and name for a declared field, sharing its slot; nothing when `target` is
    // undeclared. A non-zero `fixedUnit` becomes the alias's fixed display unit.
    void AddAlias(int id, const wchar_t* name, int target, int format, int fixedUnit);
    // A field standing for `subField` of the sub-record held in `objectField`.
    void AddSubField(int id, int objectField, int subField);
    // Pairs `field` with a new bool field `flagField` that marks its value as measured.
    void AddSetFlag(int field, int flagField);
    // The primitive of every declaration: takes ownership of `field` (made with new), appends and
    // maps it and, with `allocate`, gives it a slot of its data size. Once a record of the type
    // exists the layout is fixed: a slotted declaration is then refused (and `field` deleted).
    void AddField(QField* field, bool allocate);

    void AddKeyAlias(int aliasId, int target);          // no field added
    void AddNameAlias(const wchar_t* name, int field);  // refused when the name is taken
    void AddXMLName(int field, const wchar_t* name);    // other programs' element names
    // Registers a dialog template under its id (replacing one of the same id); not owned.
    void AddDialogTemplate(int templateId, VDialogTemplate* dialogTemplate);
    // Under the template's own id. A template, so that this floor needs only the name of the
    // form class: the caller, on the user-interface floor, knows the whole class.
    template <typename Form> void AddDialogTemplate(Form* dialogTemplate)
    {
        AddDialogTemplate(dialogTemplate ? dialogTemplate->GetId() : 0, dialogTemplate);
    }
    // Makes a copy of `record` the type's default record, freeing the previous one.
    void SetDefObject(QData& record);
    void SetUserFields(const int* ids) { m_userFields = ids; }  // zero-terminated; not owned
    void SetFieldScores(const int* ids, const int* weights, int option);
    // The match fields, their weights and the option (threshold) as declared.
    void GetFieldScores(wxArrayInt& ids, wxArrayInt& weights, int& option) const;

    void SetSubTypeField(int field) { m_subTypeField = field; }
    void SetVersionField(int field) { m_versionField = field; }
    void SetTipField(int field) { m_tipField = field; }
    void SetIconId(int id) { m_iconId = id; }
    void SetIconFunc(QIntFunc func) { m_iconFunc = func; }
    void SetXMLImportFunc(QXMLImportFunc func) { m_xmlImportFunc = func; }
    void SetImportHook(QRecordHook hook) { m_importHook = hook; }
    void SetExportHook(QRecordHook hook) { m_exportHook = hook; }
    void SetHtmlFunc(QHtmlFunc func) { m_htmlFunc = func; }

    // Field setters. These report an undeclared field through an assertion and change nothing:
    void SetUnits(int field, int unitType, int nativeUnit, int displaySetting, int precisionOption);
    void SetFixedUnits(int field, int unitType, int nativeUnit, int fixedUnit, int precision);
    void SetUnits(int field, const wchar_t* label, int precision);
    void SetPrecision(int field, int decimals);
    void SetFieldFmt(int field, int bits);  // ORs the bits into the format
    void SetFieldCtrlSize(int field, wxSize size);
    void SetUnitsFunc(int field, QUnitsFunc func);
    void SetLimitsFunc(int field, QLimitsFunc func);
    // The whole numbers an int field can hold; a value read from outside beyond them is refused
    // (QData::CheckReadNumbers). Every int until set.
    void SetIntRange(int field, int lowest, int highest);
    void SetIconButton(int field, int id);
    void SetIconButton2(int field, int id);
    // These expect a declared field (an undeclared id reaches "_Schema_"):
    void SetUnits(int field, int unitsField);
    void SetFormat(int field, int bits);  // ORs the bits into the format
    void SetFieldList(int field, const wxArrayString& choices);
    void SetXMLList(int field, const wxArrayString& texts);
    // Appends the false caption, then the true one: choice 0 is false, choice 1 true.
    void SetBoolValues(int field, const wxString& trueText, const wxString& falseText);
    void SetLimitedListChoices(int field, int count);
    void SetDefaultDate(int field, wxDateTime& date);  // an invalid date is first set to now
    void SetSpecialFunc(int field, QSpecialFunc func);
    void SetUnitConvertFunc(int field, QUnitConvertFunc func);
    void SetNativeUnitsFunc(int field, QNativeUnitsFunc func);
    // A double field whose shown text may be a word instead of its number ("not measured"):
    // texts for the user take the function's text when it gives one; stored, XML and exchanged
    // texts keep the number.
    void SetShownTextFunc(int field, QShownTextFunc func);

    // Called when a record of the type is made: the block layout is fixed from then on.
    void NoteRecordMade() { m_recordsMade = true; }

private:
    QField* NewField(int id, const wxString& name, int type, int dataSize, int format, int width);
    QField* CheckedField(int id) const;  // asserts and gives null when undeclared
    void AddUnitDouble(int id, double def, int unitType, int nativeUnit, int displayOption);
    static bool CheckIdAndName(int id, const wchar_t* name);
    static wxString ResName(int id);
    static wxString FoldName(const wxString& name);  // ASCII letters lowered, the rest kept
    void MapName(const wxString& name, QField* field);
    static std::map<int, wxArrayString>& UnitLists();

    wxString m_name;
    QDb* m_db;
    int m_dataSize = 0;
    int m_id;
    QFieldMap m_fieldsById;
    QFieldArray m_fields;
    QFieldNameMap m_fieldsByName;
    QFieldNameMap m_fieldsByFoldedName;  // names with their ASCII letters lowered; first kept
    QFieldNameIdMap m_xmlNames;
    int m_defObject = 0;
    int m_scoreOption = 1;
    std::vector<int> m_scoreFields;
    std::vector<int> m_scoreWeights;
    const int* m_userFields = nullptr;
    int m_subTypeField = 0;
    int m_versionField = 0;
    int m_tipField = 0;
    QIntFunc m_iconFunc = nullptr;
    QXMLImportFunc m_xmlImportFunc = nullptr;
    QRecordHook m_importHook = nullptr;
    QRecordHook m_exportHook = nullptr;
    QHtmlFunc m_htmlFunc = nullptr;
    VDialogTemplateMap m_dialogTemplates;
    int m_iconId = -1;
    bool m_recordsMade = false;
};
