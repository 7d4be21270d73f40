// A record type: the declaration calls that turn fields into slots of the record block, the
// lookups by id, name and alias, and the type-wide settings and hooks.
#include "QSchema.h"

#include "QData.h"
#include "QDb.h"
#include "VGlobals.h"
#include "VSeams.h"
#include "VUnits.h"

#include "QVResIds.h"

#include <algorithm>
#include <map>

// Builds the description of one record type while its declarations run, then answers lookups
// against it. A declaration makes a QField through NewField or as a copy, fills in its defaults
// and hands it to AddField, which places it in the block and enters it in the id, exact-name and
// folded-name maps. Setters then find the field again by id, so they have to follow its
// declaration. m_fields owns the fields, and the maps merely point at them. Slotted fields have to
// be declared before the first record exists, because that fixes the block size.
QSchema::QSchema(QDb& db, int id, const wchar_t* name)
    : m_name(name ? name : wxT("")), m_db(&db), m_id(id)
{
    // The order here matters: the first field is what GetFieldById falls back to, and the seven
    // declarations together must agree with FIRST_FIELD_INDEX, from which user fields are counted.
    AddInt(F_SCHEMA, wxT("_Schema_"), 0, QFMT_READONLY);
    AddInt(F_ID, wxT("_ID_"), 0, QFMT_READONLY);
    AddInt(F_PERMID, wxT("_PERMID_"), 0, QFMT_READONLY);
    AddDate(F_MOD, wxT("_MOD_"), 0, QFMT_WITH_TIME);
    AddInt(F_CLOUDID, wxT("_CLOUDID_"), 0, QFMT_READONLY);
    AddInt(F_EXTRA, wxT("_Extra_"), 0, QFMT_READONLY);
    AddTextFunc(F_STATUS, wxT("Status"), QData::CloudCustomField, 0);
    // Registration comes last, so the database receives a type that already has its system fields.
    db.AddSchema(id, *this);
}

QSchema::~QSchema()
{
    // Aliases and sub-fields are QField objects of their own in this list, while key and name
    // aliases exist just in the maps. Walking the list therefore deletes a field once, however
    // many ids or names lead to it.
    for (auto it = m_fields.rbegin(); it != m_fields.rend(); ++it)
        delete *it;
}

// Linear probing: starts at the hashed slot and steps on, wrapping round, until it meets the id or
// an empty slot. The loop needs no other end, because Set keeps at least half of the slots empty.
QField* QFieldMap::Find(int id) const
{
    // Before the first Set there is no slot to probe, and m_shift is still 32, a shift that is
    // undefined for a 32-bit value in SlotOf.
    if (m_slots.empty())
        return nullptr;
    // Works as a wrap-around mask because Grow makes the size a power of two: 32 slots give mask
    // 31, so slot 31 is followed by slot 0.
    const size_t mask = m_slots.size() - 1;
    for (size_t i = SlotOf(id);; i = (i + 1) & mask)
    {
        const Slot& slot = m_slots[i];
        if (!slot.field)
            return nullptr;
        if (slot.id == id)
            return slot.field;
    }
}

void QFieldMap::Set(int id, QField* field)
{
    // A null pointer marks an empty slot, so storing one would cut the probe chains that run
    // through it.
    if (!field)
        return;
    // With 32 slots the 16th entry still fits (16 * 2 = 32), and the 17th asks for 34 and doubles
    // the table. The test must come before the probing, as growing moves entries to other slots.
    if ((m_count + 1) * 2 > m_slots.size())  // keep at most half the slots used
        Grow();
    const size_t mask = m_slots.size() - 1;
    size_t i = SlotOf(id);
    while (m_slots[i].field && m_slots[i].id != id)
        i = (i + 1) & mask;
    // Replacing the field of an id already present leaves the count as it is.
    if (!m_slots[i].field)
        ++m_count;
    m_slots[i] = {id, field};
}

// Rebuilds the table at its new size by inserting the old entries again, since their slots depend
// on m_shift. These inner Set calls cannot grow the table further: at most half of the old slots
// were used, which is a quarter of the new ones.
void QFieldMap::Grow()
{
    std::vector<Slot> old;
    old.swap(m_slots);
    // The shift leaves the top bits of the hash as slot number: 27 leaves 5 bits for 32 slots, 26
    // leaves 6 bits for 64. Size and shift have to change together, or SlotOf would point past the
    // end.
    m_shift = m_shift > 27 ? 27 : m_shift - 1;  // 32 slots first, then doubling
    m_slots.assign(size_t(1) << (32 - m_shift), Slot{0, nullptr});
    // Set counts the entries again as they go back in.
    m_count = 0;
    for (const Slot& slot : old)
        if (slot.field)
            Set(slot.id, slot.field);
}

QField* QSchema::GetFieldById(int id) const
{
    QField* field = m_fieldsById.Find(id);
    return field ? field : m_fields.front();
}

QField* QSchema::FindField(int id) const
{
    return m_fieldsById.Find(id);
}

QField* QSchema::GetFieldNamed(const wchar_t* name) const
{
    if (!name)
        return nullptr;
    auto it = m_fieldsByName.find(name);
    return it != m_fieldsByName.end() ? it->second : nullptr;
}

QField* QSchema::GetFieldNamed(const wxString& name) const
{
    auto it = m_fieldsByName.find(name);
    return it != m_fieldsByName.end() ? it->second : nullptr;
}

QField* QSchema::GetFieldNamedAnyCase(const wxString& name) const
{
    // The exact match goes first because two names may differ in case alone. With "Abc" declared
    // before "ABC", asking for "ABC" gives the second field, while "abc" gives the first through
    // the folded map.
    if (QField* exact = GetFieldNamed(name))
        return exact;
    auto it = m_fieldsByFoldedName.find(FoldName(name));
    return it != m_fieldsByFoldedName.end() ? it->second : nullptr;
}

wxString QSchema::FoldName(const wxString& name)
{
    // Only ASCII letters: field names are ASCII, and no locale may turn "I" into a dotless "ı".
    wxString folded = name;
    for (wxString::iterator it = folded.begin(); it != folded.end(); ++it)
    {
        const wxUniChar c = *it;
        // Shifts the letter by the distance between the cases: 'B' is 66, and 66 - 65 + 97 = 98 is
        // 'b'. Characters outside A to Z stay as they are.
        if (c >= 'A' && c <= 'Z')
            *it = wxUniChar(c.GetValue() - 'A' + 'a');
    }
    return folded;
}

// Enters a name in both maps under different rules: in the exact map the latest field wins, in the
// folded map the first one stays. The folded entry moves on just when it pointed at the field now
// being replaced. If "NAME" is declared, then "Name" twice, "name" still leads to the field of
// "NAME".
void QSchema::MapName(const wxString& name, QField* field)
{
    // Indexing creates a null entry for a new name, so `previous` is null on a first declaration.
    QField*& exact = m_fieldsByName[name];
    QField* previous = exact;
    exact = field;
    auto folded = m_fieldsByFoldedName.emplace(FoldName(name), field);
    if (!folded.second && previous && folded.first->second == previous)
        folded.first->second = field;  // a declaration again takes its name over in both maps
}

int QSchema::GetXMLFieldNamed(const wxString& name) const
{
    auto it = m_xmlNames.find(name);
    return it != m_xmlNames.end() ? it->second : 0;
}

void QSchema::GetUserFields(wxArrayInt& out) const
{
    out.clear();
    // A list that is set decides alone, even when its first id is 0 and the result is empty; the
    // scan below runs just when no list was given.
    if (m_userFields)
    {
        for (const int* id = m_userFields; *id > 0; ++id)
            out.Add(*id);
        return;
    }
    for (int i = FIRST_FIELD_INDEX; i < GetNFields(); ++i)
    {
        const QField* f = m_fields[i];
        if (!f->IsSystem() && !f->IsTable() && !f->IsAlias() && f->GetType() != QFIELD_BLOB &&
            !f->IsObject())
            out.Add(f->GetFieldId());
    }
}

VDialogTemplate* QSchema::GetDlgTemplate(int templateId) const
{
    auto it = m_dialogTemplates.find(templateId);
    return it != m_dialogTemplates.end() ? it->second : nullptr;
}

std::vector<int> QSchema::GetDlgTemplateIds() const
{
    std::vector<int> ids;
    for (const auto& entry : m_dialogTemplates)
        ids.push_back(entry.first);
    // The map is unordered, so without sorting the order of the ids could differ between runs or
    // after an insertion.
    std::sort(ids.begin(), ids.end());
    return ids;
}

void QSchema::RunImportHook(QData& record) const
{
    // Runs before the hook, so that the hook works on checked numbers, and also for types that
    // have no import hook.
    record.CheckReadNumbers();
    if (m_importHook)
        m_importHook(record);
}

void QSchema::RunExportHook(QData& record) const
{
    if (m_exportHook)
        m_exportHook(record);
}

// ---- Declarations -----------------------------------------------------------------------------

wxString QSchema::ResName(int id)
{
    // Until the resource store is installed a field declared without a name is named by its id,
    // so that every field keeps a name of its own.
    wxString name;
    if (!QGetResName(id, name) || name.empty())
        name = wxString::Format(wxT("%d"), id);
    return name;
}

// Reports a bad id or name through the assertion. The declarations that call it go on regardless
// and put an empty text in place of a null name.
bool QSchema::CheckIdAndName(int id, const wchar_t* name)
{
    QV_ASSERT(id != 0 && name != nullptr, wxT("QSchema"));
    return id != 0 && name != nullptr;
}

// Makes a field that is not yet part of the type: it has no offset and belongs to the caller until
// AddField takes it. A width of 0 leaves the control size at its default; a width of 7 with
// characters 8 pixels wide gives 56 pixels.
QField* QSchema::NewField(int id, const wxString& name, int type, int dataSize, int format,
                          int width)
{
    QField* f = new QField;
    f->m_id = id;
    f->m_name = name;
    f->m_type = type;
    f->m_dataSize = dataSize;
    f->m_format = format;
    if (width > 0)
        f->m_ctrlSize = wxSize(width * G_CharSize.x, wxDefaultCoord);
    return f;
}

void QSchema::AddField(QField* field, bool allocate)
{
    if (!field)
        return;
    // Aliases come without `allocate` and computed fields have data size 0, so both can still be
    // added after records exist.
    if (allocate && m_recordsMade && field->GetDataSize() > 0)
    {
        // Blocks already made have the old size; a wider layout would run past their end.
        QV_ASSERT(false, wxT("QSchema"));
        DLog(wxT("QSchema::AddField: %s: field %d declared after records exist; ignored"), m_name,
             field->GetFieldId());
        // The field was handed over, so a refusal has to free it. Callers therefore set their
        // defaults before calling AddField and do not touch the pointer afterwards.
        delete field;
        return;
    }
    if (allocate)
    {
        // A field starts where the block ended so far. With slots of 4 and then 8 bytes the
        // offsets are 0 and 4 and the block grows to 12, so changing the order of declarations
        // moves the values.
        field->m_offset = m_dataSize;
        m_dataSize += std::max(field->GetSlotSize(), 0);
    }
    // A repeated id or name adds a further field here with its own slot; the earlier one keeps its
    // index and storage but loses the mapping.
    m_fields.push_back(field);
    m_fieldsById.Set(field->GetFieldId(), field);
    MapName(field->GetName(), field);
}

void QSchema::AddInt(int id, const wchar_t* name, int def, int format)
{
    if (id == 0 || !name)
        return;
    QField* f = NewField(id, name, QFIELD_INT, 4, format, 7);
    f->m_defInt = def;
    AddField(f, true);
}

void QSchema::AddInt(int id, int def)
{
    // The temporary name lives until the end of this full expression, which is long enough because
    // NewField stores it in the field during the call.
    AddInt(id, ResName(id).wc_str(), def, 0);
}

void QSchema::AddBool(int id, int def)
{
    AddInt(id, ResName(id).wc_str(), def, QFMT_BOOL);
}

void QSchema::AddList(int id, const wchar_t* name, const wxArrayString& choices, int def)
{
    AddInt(id, name, def, QFMT_LIST);
    // Fetched by id because AddInt returns nothing and may have declined the declaration.
    QField* f = FindField(id);
    if (!f || f->GetType() != QFIELD_INT)
        return;
    f->m_choices = choices;
    // Starting at 10 gives short lists a minimum width of 12 characters; a longest choice of 15
    // gives 17.
    size_t longest = 10;
    for (const wxString& choice : choices)
        longest = std::max(longest, choice.length());
    f->m_ctrlSize = wxSize(int(longest + 2) * G_CharSize.x, wxDefaultCoord);
}

std::map<int, wxArrayString>& QSchema::UnitLists()
{
    static std::map<int, wxArrayString> lists;
    // Fills the map on the first call. Creating an empty list for the chosen types first makes the
    // map itself the filter: units of other types are not found in the loop and are passed over.
    if (lists.empty())
    {
        // One list per unit type that offers a choice of units; Brix and then SG also serve as
        // the units of refractive index.
        for (int type : {QUT_TEMPERATURE, QUT_PRESSURE, QUT_GRAVITY, QUT_COLOR, QUT_WEIGHT,
                         QUT_VOLUME, QUT_REFRACTIVE, QUT_LENGTH, QUT_CARBONATION, QUT_CALORIES,
                         QUT_WATER_GRAIN, QUT_HOP_RATE})
            lists[type];
        for (int unit = 0; unit <= N_UNIT_STRINGS; ++unit)
        {
            auto it = lists.find(QGetUnitType(unit));
            if (it != lists.end())
                it->second.Add(QGetUnitLabel(unit));
            if (unit == QU_BRIX)
                lists[QUT_REFRACTIVE].Add(QGetUnitLabel(unit));
        }
        // Added after the loop so that SG comes behind Brix whatever the order of the unit ids.
        lists[QUT_REFRACTIVE].Add(QGetUnitLabel(QU_SG));
    }
    return lists;
}

wxArrayString* QSchema::GetUnitList(int unitType)
{
    // A field that may hold a weight or a volume carries the sum of both type numbers and is
    // offered the weight units.
    if (unitType == QUT_WEIGHT + QUT_VOLUME)
        unitType = QUT_WEIGHT;
    auto it = UnitLists().find(unitType);
    // The address stays valid because map nodes do not move, but the list is shared: a change
    // through this pointer shows up for later callers too.
    return it != UnitLists().end() ? &it->second : nullptr;
}

void QSchema::AddUnitList(int id, int unitType)
{
    const wxArrayString* labels = GetUnitList(unitType);
    if (!labels)
        return;
    AddList(id, ResName(id).wc_str(), *labels, 0);
    SetFieldFmt(id, QFMT_UNIT_LIST);
}

void QSchema::AddDouble(int id, const wchar_t* name, double def, int format)
{
    QField* f = NewField(id, name ? name : wxT(""), QFIELD_DOUBLE, 8, format, 7);
    f->m_defDouble = def;
    AddField(f, true);
}

void QSchema::AddDouble(int id, double def, int format)
{
    AddDouble(id, ResName(id).wc_str(), def, format);
}

// The default is taken as already being in the native unit and is not converted: AddTemperature
// with 68 means 68 degrees Fahrenheit. SetUnits works here because AddDouble has just mapped the
// id.
void QSchema::AddUnitDouble(int id, double def, int unitType, int nativeUnit, int displayOption)
{
    AddDouble(id, def, 0);
    SetUnits(id, unitType, nativeUnit, displayOption, 0);
}

void QSchema::AddTemperature(int id, double def, int displayOption)
{
    AddUnitDouble(id, def, QUT_TEMPERATURE, QU_F, displayOption);
}

void QSchema::AddVolume(int id, double def, int displayOption)
{
    AddUnitDouble(id, def, QUT_VOLUME, QU_FL_OZ, displayOption);
}

void QSchema::AddWeight(int id, double def, int displayOption)
{
    AddUnitDouble(id, def, QUT_WEIGHT, QU_OZ, displayOption);
}

void QSchema::AddSG(int id, double def, int displayOption)
{
    AddUnitDouble(id, def, QUT_GRAVITY, QU_SG, displayOption);
}

void QSchema::AddColor(int id, double def, int displayOption)
{
    AddUnitDouble(id, def, QUT_COLOR, QU_SRM, displayOption);
}

void QSchema::AddPercent(int id, double def)
{
    AddDouble(id, def, 0);
    SetUnits(id, wxT("%"), 2);
}

void QSchema::AddFixedText(int id, const wchar_t* name, int length, const wchar_t* def)
{
    // `length` counts the terminator. A length of 20 gives an 80-byte slot, a control 10
    // characters wide and a default cut to 19 characters.
    QField* f = NewField(id, name ? name : wxT(""), QFIELD_FIXED_TEXT, 4 * std::max(length, 0), 0,
                         length / 2);
    // The lower bound of 0 keeps a length of 0 or less from turning into a huge count when cast to
    // size_t.
    f->m_defText = wxString(def ? def : wxT("")).Left(size_t(std::max(length - 1, 0)));
    AddField(f, true);
}

void QSchema::AddFixedText(int id, int length, const wchar_t* def)
{
    AddFixedText(id, ResName(id).wc_str(), length, def);
}

void QSchema::AddVText(int id, const wchar_t* name, const wchar_t* def)
{
    CheckIdAndName(id, name);
    // The slot takes 8 bytes whatever the length of the text, so the default is not cut as it is
    // in AddFixedText.
    QField* f = NewField(id, name ? name : wxT(""), QFIELD_TEXT, 8, 0, 15);
    f->m_defText = def ? def : wxT("");
    AddField(f, true);
}

void QSchema::AddVText(int id, const wchar_t* def)
{
    AddVText(id, ResName(id).wc_str(), def);
}

void QSchema::AddDate(int id, const wchar_t* name, long def, int format)
{
    CheckIdAndName(id, name);
    QField* f = NewField(id, name ? name : wxT(""), QFIELD_DATE, 8, format, 15);
    f->m_defDate = def;
    AddField(f, true);
}

void QSchema::AddDate(int id)
{
    AddDate(id, ResName(id).wc_str(), 0, 0);
}

void QSchema::AddBlob(int id, const wchar_t* name, int defSize, const char* defBytes)
{
    CheckIdAndName(id, name);
    QField* f = NewField(id, name ? name : wxT(""), QFIELD_BLOB, 8, 0, 0);
    f->m_defBlobSize = defSize;
    f->m_defBlob = defBytes;
    AddField(f, true);
}

void QSchema::AddObject(int id, QSchema& type, int option)
{
    QV_ASSERT(id != 0, wxT("QSchema"));
    QField* f = NewField(id, ResName(id), QFIELD_OBJECT, 4, 0, 0);
    // Held by address, so `type` must outlive this record type; AddSubField looks up inner fields
    // through it.
    f->m_objectType = &type;
    f->m_objectOption = option;
    AddField(f, true);
}

void QSchema::AddTable(int id, const wchar_t* name, int itemType)
{
    if (!m_db || !m_db->IsValid())
        return;
    // The table type is declared once per database, when the first table field needs it, and
    // shared by later ones.
    if (!m_db->HasSchema(QField::TABLE_MARKER))
        QData::TAddTableSchema(*m_db);
    QSchema* tableType = m_db->GetSchema(QField::TABLE_MARKER);
    if (!tableType)
        return;
    QField* f = NewField(id, name ? name : wxT(""), QFIELD_OBJECT, 4, 0, 0);
    f->m_objectType = tableType;
    f->m_tableMarker = QField::TABLE_MARKER;
    // The integer default has no other use in a table field and carries the record type of the
    // items.
    f->m_defInt = itemType;
    AddField(f, true);
}

void QSchema::AddIntFunc(int id, const wchar_t* name, QIntFunc func, int format)
{
    CheckIdAndName(id, name);
    // Data size 0 together with QFMT_FUNC makes this a computed field, which AddField accepts even
    // after records exist. The other function declarations follow the same pattern.
    QField* f = NewField(id, name ? name : wxT(""), QFIELD_INT, 0, format | QFMT_FUNC, 7);
    f->m_intFunc = func;
    AddField(f, true);
}

void QSchema::AddDoubleFunc(int id, const wchar_t* name, QDoubleFunc func, int format)
{
    CheckIdAndName(id, name);
    QField* f = NewField(id, name ? name : wxT(""), QFIELD_DOUBLE, 0, format | QFMT_FUNC, 7);
    f->m_doubleFunc = func;
    AddField(f, true);
}

void QSchema::AddDoubleFunc(int id, QDoubleFunc func, int format)
{
    AddDoubleFunc(id, ResName(id).wc_str(), func, format);
}

void QSchema::AddDoubleIdFunc(int id, QDoubleIdFunc func, int format, const wchar_t* name)
{
    wxString fieldName = name ? wxString(name) : ResName(id);
    QV_ASSERT(id != 0 && !fieldName.empty(), wxT("QSchema"));
    QField* f = NewField(id, fieldName, QFIELD_DOUBLE, 0, format | QFMT_FUNC, 7);
    f->m_doubleIdFunc = func;
    AddField(f, true);
}

void QSchema::AddDateFunc(int id, const wchar_t* name, QDateFunc func, int format)
{
    CheckIdAndName(id, name);
    QField* f =
        NewField(id, name ? name : wxT(""), QFIELD_DATE, 0, format | QFMT_FUNC | QFMT_READONLY, 11);
    f->m_defDate = QNow();
    f->m_dateFunc = func;
    AddField(f, true);
}

void QSchema::AddDateFunc(int id, QDateFunc func, int format)
{
    AddDateFunc(id, ResName(id).wc_str(), func, format);
}

void QSchema::AddTextFunc(int id, const wchar_t* name, QTextFunc func, int format)
{
    CheckIdAndName(id, name);
    QField* f = NewField(id, name ? name : wxT(""), QFIELD_FIXED_TEXT, 0, format | QFMT_FUNC, 15);
    f->m_textFunc = func;
    AddField(f, true);
}

void QSchema::AddConvertFunc(int id, const wchar_t* name, QConvertFunc func, int format)
{
    CheckIdAndName(id, name);
    // Marked with QFMT_CONV instead of QFMT_FUNC; AddAlias carries this mark over to aliases.
    QField* f = NewField(id, name ? name : wxT(""), QFIELD_FIXED_TEXT, 0, format | QFMT_CONV, 15);
    f->m_convertFunc = func;
    AddField(f, true);
}

void QSchema::AddVirtualField(int id, const wchar_t* name, QVirtualEditFunc edit,
                              QTextFunc unitLabel)
{
    if (id == 0 || !name)
        return;
    QField* f = NewField(id, name, QFIELD_FIXED_TEXT, 0, QFMT_FUNC, 7);
    f->m_virtualEditFunc = edit;
    f->m_virtualUnitLabelFunc = unitLabel;
    AddField(f, true);
}

void QSchema::AddAlias(int id, const wchar_t* name, int target, int format, int fixedUnit)
{
    CheckIdAndName(id, name);
    QField* targetField = FindField(target);
    if (!targetField)
        return;
    targetField->m_format |= QFMT_ALIASED;
    QField* f = new QField;
    // The copy brings the offset along, which is how the alias reaches the slot of its target. It
    // is a snapshot: units or choices set on the target later do not reach the alias.
    f->Copy(*targetField);
    f->m_id = id;
    f->m_name = name ? name : wxT("");
    if (fixedUnit != 0)
    {
        f->m_fixedUnit = fixedUnit;
        f->m_displaySetting = 0;
    }
    // Replaces the copied format instead of adding to it, so bits such as read-only or list have
    // to be passed in `format` again; just the conversion mark is inherited.
    f->m_format = format | QFMT_ALIAS | (targetField->IsConv() ? QFMT_CONV : 0);
    f->m_aliasTarget = target;
    AddField(f, false);
}

void QSchema::AddSubField(int id, int objectField, int subField)
{
    QField* object = FindField(objectField);
    QField* inner = object && object->IsObject() && object->m_objectType
                        ? object->m_objectType->FindField(subField)
                        : nullptr;
    QV_ASSERT(inner != nullptr, wxT("QSchema"));
    if (!inner)
        return;
    QField* f = new QField;
    f->Copy(*inner);
    f->m_id = id;
    // The value lives in the block of the sub-record, so the copied size and offset mean nothing
    // here and are cleared.
    f->m_dataSize = 0;
    f->m_offset = 0;
    f->m_subFieldObject = objectField;
    f->m_subFieldTarget = subField;
    wxString name;
    // Asks the resources directly instead of using ResName, so that without a resource name the
    // field keeps the name of the inner field and not a number.
    if (QGetResName(id, name) && !name.empty())
        f->m_name = name;
    AddField(f, true);
}

void QSchema::AddSetFlag(int field, int flagField)
{
    QField* f = CheckedField(field);
    if (!f)
        return;
    f->m_setFlagField = flagField;
    // The flag is an ordinary stored field with a slot of its own, so the pairing has to be
    // declared before the first record is made.
    AddBool(flagField, 0);
}

void QSchema::AddKeyAlias(int aliasId, int target)
{
    // Enters the same field under a second id, so GetFieldId still returns the original one. An
    // undeclared target leads to the first field.
    m_fieldsById.Set(aliasId, GetFieldById(target));
}

void QSchema::AddNameAlias(const wchar_t* name, int field)
{
    QField* f = FindField(field);
    // Compares the exact case, so an alias differing from an existing name in case alone is
    // accepted; the folded lookup then stays with the earlier field.
    bool taken = GetFieldNamed(name) != nullptr;
    QV_ASSERT(f && name && !taken, wxT("QSchema"));
    if (f && name && !taken)
        MapName(name, f);
}

void QSchema::AddXMLName(int field, const wchar_t* name)
{
    if (name)
        m_xmlNames[name] = field;
}

void QSchema::AddDialogTemplate(int templateId, VDialogTemplate* dialogTemplate)
{
    QV_ASSERT(dialogTemplate != nullptr, wxT("QSchema"));
    if (dialogTemplate)
        m_dialogTemplates[templateId] = dialogTemplate;
}

void QSchema::SetDefObject(QData& record)
{
    if (!m_db)
        return;
    if (m_defObject)
    {
        // The old default is freed before the new one is made, so `record` has to be a different
        // record.
        QData old(m_db, m_defObject);
        old.Free();
        m_defObject = 0;
    }
    // The default is an ordinary record of this type, so making it also fixes the block layout;
    // the slotted fields must be declared by then.
    QData copy(m_db, m_db->New(*this));
    copy.Copy(record);
    m_defObject = copy.GetId();
}

void QSchema::SetFieldScores(const int* ids, const int* weights, int option)
{
    m_scoreFields.clear();
    m_scoreWeights.clear();
    // The list of ids ends at 0, and `weights` needs an entry for each id before it: ids 5, 9, 0
    // with weights 3, 1 store two pairs. A null list clears the earlier scores.
    for (int i = 0; ids && weights && ids[i] != 0; ++i)
    {
        m_scoreFields.push_back(ids[i]);
        m_scoreWeights.push_back(weights[i]);
    }
    m_scoreOption = option;
}

void QSchema::GetFieldScores(wxArrayInt& ids, wxArrayInt& weights, int& option) const
{
    ids.assign(m_scoreFields.begin(), m_scoreFields.end());
    weights.assign(m_scoreWeights.begin(), m_scoreWeights.end());
    option = m_scoreOption;
}

// ---- Field setters ----------------------------------------------------------------------------

QField* QSchema::CheckedField(int id) const
{
    QField* f = FindField(id);
    QV_ASSERT(f != nullptr, wxT("QSchema"));
    return f;
}

void QSchema::SetUnits(int field, int unitType, int nativeUnit, int displaySetting,
                       int precisionOption)
{
    if (QField* f = CheckedField(field))
    {
        f->m_unitType = unitType;
        f->m_nativeUnit = nativeUnit;
        f->m_displaySetting = displaySetting;
        f->m_precisionOption = precisionOption;
    }
}

void QSchema::SetFixedUnits(int field, int unitType, int nativeUnit, int fixedUnit, int precision)
{
    if (QField* f = CheckedField(field))
    {
        f->m_unitType = unitType;
        f->m_nativeUnit = nativeUnit;
        f->m_fixedUnit = fixedUnit;
        f->m_precision = precision;
        // Fixed unit and display setting are alternatives, so choosing the one clears the other,
        // as in AddAlias.
        f->m_displaySetting = 0;
    }
}

void QSchema::SetUnits(int field, const wchar_t* label, int precision)
{
    if (QField* f = CheckedField(field))
    {
        f->m_unitsLabel = label ? label : wxT("");
        f->m_precision = precision;
    }
}

void QSchema::SetUnits(int field, int unitsField)
{
    GetFieldById(field)->m_unitsField = unitsField;
}

void QSchema::SetPrecision(int field, int decimals)
{
    if (QField* f = CheckedField(field))
        f->m_precision = decimals;
}

// Bits can be added but not taken away: a format of 1 with bits 4 becomes 5.
void QSchema::SetFieldFmt(int field, int bits)
{
    if (QField* f = CheckedField(field))
        f->m_format |= bits;
}

void QSchema::SetFormat(int field, int bits)
{
    GetFieldById(field)->m_format |= bits;
}

void QSchema::SetFieldCtrlSize(int field, wxSize size)
{
    if (QField* f = CheckedField(field))
        f->m_ctrlSize = size;
}

void QSchema::SetFieldList(int field, const wxArrayString& choices)
{
    GetFieldById(field)->m_choices = choices;
}

void QSchema::SetXMLList(int field, const wxArrayString& texts)
{
    GetFieldById(field)->m_xmlChoices = texts;
}

void QSchema::SetBoolValues(int field, const wxString& trueText, const wxString& falseText)
{
    QField* f = GetFieldById(field);
    // Appends to the choices present, so the two captions get indexes 0 and 1 just when the list
    // was empty before.
    f->m_choices.Add(falseText);
    f->m_choices.Add(trueText);
}

void QSchema::SetLimitedListChoices(int field, int count)
{
    GetFieldById(field)->m_limitedChoices = count;
}

void QSchema::SetDefaultDate(int field, wxDateTime& date)
{
    if (!date.IsValid())
        date = wxDateTime(QNow());
    // Stored as whole seconds since 1970, so fractions of a second are dropped.
    GetFieldById(field)->m_defDate = date.GetTicks();
}

void QSchema::SetSpecialFunc(int field, QSpecialFunc func)
{
    GetFieldById(field)->m_specialFunc = func;
}

void QSchema::SetUnitConvertFunc(int field, QUnitConvertFunc func)
{
    GetFieldById(field)->m_unitConvertFunc = func;
}

void QSchema::SetNativeUnitsFunc(int field, QNativeUnitsFunc func)
{
    GetFieldById(field)->m_nativeUnitsFunc = func;
}

void QSchema::SetShownTextFunc(int field, QShownTextFunc func)
{
    if (QField* f = CheckedField(field))
        f->m_shownTextFunc = func;
}

void QSchema::SetUnitsFunc(int field, QUnitsFunc func)
{
    if (QField* f = CheckedField(field))
        f->SetUnitsFunc(func);
}

void QSchema::SetLimitsFunc(int field, QLimitsFunc func)
{
    if (QField* f = CheckedField(field))
        f->m_limitsFunc = func;
}

// Stores the bounds without touching existing values; records read from outside are checked when
// RunImportHook calls CheckReadNumbers.
void QSchema::SetIntRange(int field, int lowest, int highest)
{
    if (QField* f = CheckedField(field))
    {
        f->m_lowest = lowest;
        f->m_highest = highest;
    }
}

void QSchema::SetIconButton(int field, int id)
{
    if (QField* f = CheckedField(field))
        f->m_button1 = id;
}

void QSchema::SetIconButton2(int field, int id)
{
    if (QField* f = CheckedField(field))
        f->m_button2 = id;
}
