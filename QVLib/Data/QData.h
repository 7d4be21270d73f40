// The record handle: a short-lived view on one record (or table) of an in-memory database. It
// holds no values of its own; it reads and writes the record's block by field id according to the
// record type's declarations, creates and frees records with everything they own, copies and
// compares them, and carries the table operations (prefix T) of table records.
#pragma once

#include "QObject.h"

#include "QVResIds.h"

#include <rapidjson/fwd.h>
#include <wx/datetime.h>
#include <wx/dynarray.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class QDb;
class QField;
class QFilter;
class QPrintColumns;
class QSchema;
class QStream;
class QTextArena;
class VDialogTemplate;
class VSizer;
class wxWindow;
struct QXMLFault;

class QData : public QObject
{
public:
    // ---- Life of a handle -------------------------------------------------------------------
    QData() = default;
    // Attaches to record `id` of `db` without copying; invalid when there is no such record.
    QData(QDb* db, int id);
    // Creates a new record of `type` in `db` with the type's defaults and attaches to it.
    QData(QDb& db, QSchema& type);
    // The same for a loader that sets fields itself (QDataText.cpp): only the fields listed in
    // `defaults` (from DefaultsLeft) get their defaults; the others start empty (texts) or
    // undefined until the loader sets them or calls DefaultField.
    QData(QDb& db, QSchema& type, const std::vector<const QField*>& defaults);
    // The fields of `type` a loader leaves to their defaults, in the type's order: all but the
    // virtual ones and those loaded whole whose index is marked in `filled`.
    static std::vector<const QField*> DefaultsLeft(const QSchema& type,
                                                   const std::vector<bool>& filled);
    // A stored int, double, date or text: a value read into it replaces it whole.
    static bool IsLoadedWhole(const QField* f);
    static bool IsStoredText(const QField* f);  // a text kept in the record's own slot
    // For a loader with the field at hand: a number straight into the slot of a stored int or
    // double field that is no alias, sub-record field or computed field.
    void LoadInt(const QField* f, int value) { PokeInt(f, value); }
    void LoadDouble(const QField* f, double value) { PokeDouble(f, value); }
    // Seconds within IsDateInRange into a stored date field, as SetDate stores them.
    void LoadDate(const QField* f, int64_t seconds);
    // SetAsciiText for a loader with the field at hand (a stored text field of this record); the
    // text is cut from `arena` when one is given (QText.h).
    bool LoadAsciiText(const QField* f, const char* bytes, size_t length,
                       QTextArena* arena = nullptr);
    QData(const QData& other) = default;
    QData& operator=(const QData& other) = default;
    ~QData() override;  // the record stays

    void Attach(QDb* db, int id);
    void Detach();
    bool IsValid() override { return m_db && m_schema && m_block; }
    int GetId();      // "_ID_": the record's key in its database
    int GetPermId();  // "_PERMID_": the stored row id
    void SetPermId(int id);
    QDb* GetDb() const { return m_db; }
    QSchema* GetSchema() const { return m_schema; }
    int GetType() const;         // the record type id, 0 for an invalid handle
    int GetNameFieldId() const;  // the first user field, the record's name by convention

    // ---- Creating, resetting and deleting ---------------------------------------------------
    // A new block for a handle with a database and a type: system fields and sub-records made,
    // texts and blobs empty, other values undefined until EmptyFields gives the defaults.
    void Allocate();
    void InitBlobs();
    void EmptyFields();  // every stored user field to its default
    void Empty();        // a table loses (and frees) its items; a record gets its defaults
    void DefaultField(int field);
    // Deletes the record with its sub-records, sub-tables, blobs and texts; the handle is invalid
    // afterwards. Other handles on the record must not be used after it.
    void Free() override;
    void FreeObjects();
    void FreeBlobs();
    void FreeStrings();

    // ---- Field values as text ------------------------------------------------------------------
    // Formats any field as text; `out` is emptied first. Flags (combined freely, constants in
    // VLocale.h): QV_TEXT_UNITS (1) appends a blank and the unit label to numbers (money amounts
    // and pounds-and-ounces texts where they apply); QV_TEXT_STORAGE (2) gives the storage form:
    // native unit, doubles with 7 decimals and '.', bools and lists as integers, ISO dates;
    // QV_TEXT_NO_UNITS (0x80) cancels QV_TEXT_UNITS for doubles; QV_TEXT_XML_LIST (0x1000000) gives
    // lists their XML texts and doubles 7 decimals with '.' (still in the display unit);
    // QV_TEXT_WITH_TIME (0x40000000) adds the time to dates. Returns false for an invalid handle
    // and for objects, tables and undeclared types (empty text); true otherwise, also with an
    // empty text for an id the record type does not declare.
    bool GetField(int fieldId, wxString& out, int flags);
    wxString GetFieldText(int fieldId, int flags)  // GetField's text, empty where it gives none
    {
        wxString text;
        GetField(fieldId, text, flags);
        return text;
    }
    // Parses `text` into the field. Flags: QV_TEXT_STORAGE (2) reads the storage form (doubles as
    // plain numbers in the native unit, '.' accepted in any locale; an all-digit date is seconds
    // since 1970; a table field takes the cloud JSON form of a table); QV_TEXT_NO_CONVERSION
    // (0x10000) evaluates a double in the display unit but stores it unconverted. Text that does
    // not parse is never refused (see the field kinds). Returns true when the text was taken;
    // false for an invalid handle, an undeclared id, computed fields that take no text, blobs and
    // objects other than tables with QV_TEXT_STORAGE.
    bool SetField(int fieldId, const wxString& text, int flags);
    // After a record was read from outside (a file, a reply): every stored number of it and of
    // its sub-records (not its tables, whose items are checked as they are read) that its field
    // cannot hold is put back to its field's default, with a line in the log: a double that is no
    // number, infinite or beyond what its native unit can be (QIsPhysicalValue), a whole number
    // that names none of a list's choices or lies outside its declared range
    // (QField::HoldsWholeNumber). Returns how many were put back.
    int CheckReadNumbers();

    // The record's name: its first user field as GetField with flags 0 gives it (empty for an
    // invalid handle); SetName stores a text there through SetField with flags 0.
    wxString GetName();
    void SetName(const wxString& text);

    // ---- Units of double fields ---------------------------------------------------------------
    // The unit a double is shown in: the units callback when above 0, else the display-unit
    // setting (above 60 the unit held by that option), else the fixed display unit when above 0,
    // else the native unit. 0 means no unit. Not a double: assertion and 0.
    int GetFieldDisplayUnits(int fieldId);
    int GetFieldNativeUnits(int fieldId);  // the native units callback, else the declared unit
    // Decimals shown: the precision option, the currency decimals for prices and money, the
    // decimals of the display-unit setting, of the display unit, and last the declared ones.
    int GetFieldPrecision(int fieldId);
    static int GetUnitPrecision(int unitId);
    // The label shown after a value: a virtual field's own label, the currency symbol (with "/"
    // and the unit for a price per unit), the display unit's label, or the declared label text
    // replaced by the text of the units field when one is declared. Empty when none applies.
    void GetFieldUnitLabel(int fieldId, wxString& label);
    // The field's unit conversion callback when declared, else the unit table's conversion.
    double ConvertFieldUnits(double value, int fieldId, int fromUnit, int toUnit);
    double GetDisplayDouble(int fieldId);     // the stored double in the display unit
    bool IsPriceField(int fieldId) const;     // unit type 256: a price per unit
    bool IsCurrencyField(int fieldId) const;  // unit type 512: a money amount
    static int GetFieldUnitId(int fieldId) { return fieldId + 10000; }  // units label control

    // ---- Field controls in dialogs (QDataDlg.cpp; GUI thread only) -------------------------
    // Window ids of a field's controls: the control has the field id, its label + LABEL_ID_OFFSET,
    // its units label (or a date's time picker) + UNIT_ID_OFFSET, its spin button + SPIN_ID_OFFSET.
    static constexpr int LABEL_ID_OFFSET = 5000, UNIT_ID_OFFSET = 10000, SPIN_ID_OFFSET = 20000;
    // Creates the label, control and companions of one field in `parent`. With `sizer` (a cell
    // pair of a two-column grid) they go into it and it is returned; without one they go into a
    // new horizontal box, which is returned. `style` is ORed with the field's format. Null for
    // fields without a control (objects other than tables, blobs, type 0).
    VSizer* AddDlgField(wxWindow& parent, int fieldId, int style, VSizer* sizer);
    // Records the sizer of a field on the first VPanel at or above `window`.
    static void RegFieldSizer(wxWindow& window, int fieldId, VSizer* sizer);
    // The field's value into its control below `window`; false without a control or text.
    bool PutDlgField(wxWindow* window, int fieldId);
    // The control's value back into the record; false without a control, else true or what
    // SetField answers for typed text. Read-only and computed fields are left alone (true).
    bool GetDlgField(wxWindow* window, int fieldId);
    // Numbers and conversion fields: read back and re-shown in canonical form.
    bool UpdateDlgField(wxWindow* window, int fieldId);
    void ShowField(wxWindow* window, int fieldId, bool show);
    void EnableDlgField(wxWindow* window, int fieldId, bool enable);
    void SetFieldReadOnly(wxWindow* window, int fieldId, bool readOnly);
    void UpdateFieldUnits(wxWindow& window, int fieldId);  // the units label follows the record
    // Colours a control by the field's measured-value mark: highlighted while still a default.
    void UpdateSetField(wxWindow* window, wxWindow* control, int fieldId);
    void GetSetFieldTip(int fieldId, wxString& tip);
    // Re-shows the aliases of fieldId (and fieldId itself) except exceptId; false for a field
    // without aliases.
    bool UpdateAliases(wxWindow* window, int fieldId, int exceptId);
    bool IsAlias(int fieldId) const;
    int GetAliasId(int fieldId) const;  // the alias target, 0 for other fields
    bool HasFieldLimits(int fieldId) const;
    int GetLimitsIcon(int fieldId, int& icon);
    int GetFieldIconButton(int fieldId) const;
    int GetFieldIconButton2(int fieldId) const;
    VDialogTemplate* GetDlgTemplate(int templateId) const;  // null when the type has none
    bool HasEditTemplate(int templateId) const;
    VSizer* GetEditSizer(wxWindow* window, int templateId, int flags);  // caller owns it
    // Edits this record in a modal dialog laid out by the template: OK copies the edited clone
    // into `target` when given, else into this record. True only for OK; false, with an
    // assertion, for a null parent, template 0 or an invalid handle.
    bool DoModalEdit(wxWindow* parent, int templateId, const wxString& title, QData* target,
                     bool closeOnly);

    // Tooltip switches of field controls, set by the application from its options.
    static bool _pop_checkbox, _pop_combo, _pop_date, _pop_text;
    // Height of a single-line text box, measured once; display fields and spin buttons use it.
    static int GetTextBoxHeight(wxWindow& parent);

    // ---- Typed access by field id -----------------------------------------------------------
    // Getters give 0, empty or null for an invalid handle or a field of another type; setters
    // change nothing then, nor for an id the record type does not declare. `extra` is passed on
    // to sub-records and has no other effect.
    void SetInt(int field, int value, int extra = 0);
    int GetInt(int field, int extra = 0);  // an undeclared id reads "_Schema_"
    int GetObject(int field) { return GetInt(field); }
    void SetDouble(int field, double value, int extra = 0);
    double GetDouble(int field, int flags = 0);  // native unit
    double GetSubFieldDouble(int objectField, int field);
    void SetDate(int field, wxDateTime* date);  // null or invalid: now
    void SetDateTime(int field, long seconds);  // 0: now; outside IsDateInRange: nothing
    void GetDate(int field, wxDateTime& date);  // a stored -1 reads as now
    void GetString(int field, wxString& text);  // texts only; other fields leave `text` alone
    wxString GetString(int field);
    // Texts only. An empty text frees the stored one; a bounded text is cut to its maximum.
    void SetString(int field, const wchar_t* text);
    void SetString(int field, const wxString& text) { SetString(field, text.wc_str()); }
    // Stores UTF-8 bytes straight into a stored text field when they are all plain ASCII: the
    // value SetString gives the same characters (cut at the first NUL and at a bounded text's
    // maximum). False, changing nothing, when a byte is not ASCII or the field keeps no text of
    // its own; the caller then decodes the bytes and sets the text as usual.
    bool SetAsciiText(int field, const char* bytes, size_t length);
    void GetListText(int field, int index, wxString& text);  // empty outside the choices
    // The XML text of a choice; the list text when the field has no XML choices.
    void GetXMLListText(int field, int index, wxString& text);
    // List ints only: the first choice equal to `text` (case-sensitive), else a whole number
    // within the choices taken as the index, else choice 0.
    void SetListText(int field, const wxString& text);

    // Blobs (blob fields only).
    int GetBlobKey(int field);
    int GetBlobSize(int field);
    char* GetBlob(int field);  // null when there is none; owned by the record
    void ReleaseBlob(int field);
    void EmptyBlob(int field);
    void SetBlob(int field, const char* bytes, int length);
    // A new block of newSize bytes; with keep, the old bytes that fit are carried over and the
    // rest is left uncleared.
    void GrowBlob(int field, int newSize, bool keep);

    // Measured-value marks (a field paired with a bool flag field by QSchema::AddSetFlag).
    int GetSetField(int field);  // the flag field, 0 when none
    bool HasSetField(int field) { return GetSetField(field) != 0; }
    bool IsMarkedSet(int field);
    void MarkSet(int field, bool set);

    // Field metadata and kinds; 0 or false for an invalid handle or an undeclared field.
    QField* GetFieldRec(int field) const;  // "_Schema_" for an undeclared id
    bool HasField(int field) const;
    int GetFieldType(int field) const;
    int GetFieldFormat(int field) const;
    int GetNFields() const;
    int GetNFirstField() const;
    int GetFieldId(int index) const;
    bool IsInt(int field) const;
    bool IsDouble(int field) const;
    bool IsNumeric(int field) const { return IsInt(field) || IsDouble(field); }
    bool IsText(int field) const;
    bool IsDate(int field) const;
    bool IsObject(int field) const;
    bool IsBool(int field) const;
    bool IsList(int field) const;
    bool HasAlias(int field) const;
    bool IsReadOnly(int field) const;
    // By name, field names and name aliases matching case-sensitively; an invalid handle
    // reports an assertion and gives false or null.
    bool HasFieldNamed(const wchar_t* name) const;
    QField* GetFieldNamed(const wchar_t* name) const;
    void GetFieldName(int field, wxString& name) const;  // unchanged when undeclared
    // The label a field is shown with: its resource label, else its declared name; empty for an
    // undeclared field.
    void GetFieldLabel(int field, wxString& label) const;
    static int GetFieldLabelId(int field) { return field + 5000; }  // label control of a field
    wxSize GetFieldSize(int field) const;  // the declared control size, else wxDefaultSize
    // The record type's tip field as GetField with flags 0; false and empty without one.
    bool GetTipText(wxString& text);
    int GetIconResId();  // the icon function's id, else the type's icon id; -1 when invalid
    // The image-list index of the record's icon in the resource store; -1 when it has none.
    int GetIconIndex();
    int GetTextIconIndex() { return GetIconIndex(); }
    bool IsPreloaded() { return IsCloud() && HasField(F_CLOUD_STATE) && !GetInt(F_CLOUD_STATE); }
    // Fields only the program itself keeps: a record's type and key, a table's id, size, item
    // list, growth step, ownership, marks and change log, a change-log entry's record. Readers of
    // files, JSON and SQL never set them, whatever the input names.
    static bool IsBookkeepingField(int recordType, int field);
    // Seconds since 1970 that name a day of the years 1 to 9999; others are refused as dates.
    static bool IsDateInRange(long long seconds);
    bool IsFunc(int field) const;         // computed: no stored value of its own
    bool IsConv(int field) const;         // a text converted from and to other fields
    bool IsVirtualEdit(int field) const;  // a computed text that takes typed text

    void Touch();  // "_MOD_" (and field 3511 when declared) become now
    bool IsCloud() { return GetInt(F_CLOUDID) > 0; }
    // The computed text of "Status": "Local", "Cloud" or "Addon".
    static void CloudCustomField(QData& record, wxString& text);

    // ---- Copying and comparing ----------------------------------------------------------------
    int New();  // a new record of this record's type, 0 for an invalid handle
    // A complete copy in `db` (this database when null), owning new storage; 0 on failure.
    int Clone(QDb* db = nullptr);
    void Copy(QData& source);  // deep copy; nothing when the record types differ
    void Copy(int sourceId);
    void CopyField(QData& source, int field);
    // Sign orders this record against `other` by one field; a negative id sorts descending.
    // Tables and folders sort before records (after them descending), among themselves by name.
    int CompareField(QData& other, int field);
    int CompareField(int otherId, int field);
    int Compare(QData& other, const wxArrayInt& fields);  // the first key that differs
    int Compare(int otherId, const wxArrayInt& fields);
    // The first 16 bytes of the text `field` holds (its sign ignored), big-endian, zero-padded:
    // two records whose keys differ compare by `field` as their keys do, so a long sort compares
    // most pairs without reaching their records; equal keys say nothing. False, the key zero, for
    // a record that does not sort by such a text (an invalid handle, a table or folder, a field
    // that is no stored text).
    struct TextKey
    {
        uint64_t first = 0, second = 0;
    };
    bool GetTextSortKey(int field, TextKey& key) const;
    bool IsEqual(QData& other);  // every stored user field equal; "_MOD_" not compared

    // ---- Tables -------------------------------------------------------------------------------
    static void TAddTableSchema(QDb& db);  // record type 3530 "Table"
    static void TAddTxSchema(QDb& db);     // record type 3580 "Tx" of table change logs
    bool IsTable() const;
    bool IsFolder() const;  // the application's folder record types
    int TGetSize();         // "Size"; on a record that is not a table this reads as GetInt does
    int TGetType() { return TableInt(F_TTYPE); }
    void TSetType(int type) { SetTableInt(F_TTYPE, type); }
    wxString TGetName();
    void TSetName(const wxString& name);
    wxString TGetXMLName();
    void TSetOwnData(bool own) { SetTableInt(F_TOWNDATA, own ? 1 : 0); }
    void TSetDirty(bool dirty) { SetTableInt(F_TDIRTY, dirty ? 1 : 0); }
    bool TIsDirty() { return TableInt(F_TDIRTY) == 1; }
    bool THasTxLogging() { return TableInt(F_TXLOG) != 0; }

    int TGetItem(int index);                  // 0 outside 0 .. size - 1
    void TGetItems(std::vector<int>& items);  // appends every item id in order; none if no table
    void TSetAt(int index, int id);           // within the capacity; marks the table dirty
    int TAdd(int id);                         // appends and touches "_MOD_"; returns id
    // Appends; returns the new index (0 when not a table, -1 when the list cannot grow). The list
    // grows by the growth step, held to 2 .. MAX_GROWTH_STEP items, or by half its capacity when
    // that is more.
    int BaseTAdd(int id);
    static constexpr int MAX_GROWTH_STEP = 65536;
    // Inserts before `index` (clamped to 0; appended when at or past the end); returns the index
    // of the slot appended at the end.
    int TInsertAt(int index, int id);
    int TIdToIndex(int id);           // -1 when not an item
    bool TDeleteItem(int index);      // frees the item when the table owns its items
    bool BaseTDeleteItem(int index);  // the same without touching "_MOD_"
    bool TDeleteId(int id);
    bool BaseTDeleteId(int id);
    bool TUnlinkItem(int index);  // removes the item without freeing it
    bool BaseTUnlinkItem(int index);
    bool TUnlinkId(int id);
    void TEmpty(bool unlink);
    bool TEdit(int target, int source);  // copies record source into record target

    // Sorts the items in place by the field ids (negative: descending); not stable.
    void TSort(const wxArrayInt& fields);
    // Appends the items of `source` that pass the filter chain (all when null); returns the size.
    int TFilter(QData& source, QFilter* filter, void* data, bool empty);
    int TFindInt(int field, int value);  // first item whose field equals value, 0 when none
    int TFindFirstItemNamed(const wxString& name);  // exact GetName match; 0 when none
    // The item scoring highest against `model` (at least minimum - 1; ties go to the later item);
    // an item equal to the model wins at once.
    int TFindBestMatch(QData& model, const wxArrayInt& fields, const wxArrayInt& weights,
                       int minimum);
    int ScoreMatch(QData& other, const wxArrayInt& fields, const wxArrayInt& weights);
    static int TGetParent(QDb* db, int table, int item);  // depth-first; 0 when not below
    bool TIsChild(int table, int item) { return TGetParent(m_db, table, item) != 0; }
    int TGetTopTable(int table);  // the top recipe table when `table` lies below it

    // ---- HTML, printed tables and report templates (QDataHtml.cpp) ---------------------------
    // HTML fragments of a record's read-only view; each replaces `out`. Values are translated for
    // HTML, so that markup in a name or a note shows as text; labels and titles come from the
    // resources as they stand. Colours follow the desktop's light or dark appearance, so these
    // need the toolkit's display.
    // One field: its label (when it has one) and its display text with the unit label, in a span.
    void GetHtmlField(int fieldId, wxString& out);
    // A div with `style` (an empty one when null): the resource text `titleId` as a title (none
    // when 0), then the fields one under another (Col) or on one line (Row).
    void GetHtmlCol(const std::vector<int>& fieldIds, wxString& out, int titleId,
                    const wchar_t* style);
    void GetHtmlRow(const std::vector<int>& fieldIds, wxString& out, int titleId,
                    const wchar_t* style);
    // A notes block: the optional title, then the field's display text.
    void GetHtmlNotes(int fieldId, wxString& out, int titleId);
    // Appends a style block and a div holding `table` as an HTML table (WriteTableByType); the
    // div stays empty when the item type has no print columns.
    static void GetHtmlTable(QData& table, wxString& out);
    // Shows the record type's HTML view of this record (QSchema::SetHtmlFunc, called with
    // `viewArg`), followed by `note` in a frame when not null, in a box whose first button says
    // `otherButton` and whose second says "Ok". Returns the box's answer (4 for the first button),
    // or 0 when the record type has no HTML view. `window` and `text` are not used.
    int ShowHTMLView(wxWindow* window, const wxString& text, const wchar_t* note,
                     const wchar_t* otherButton, int viewArg);
    // Writes `table` through `columns`: HTML to an HTML stream, padded columns to an 8-bit text
    // stream, nothing to other kinds. With `sort` the table's items are first sorted in place by
    // the columns' sort keys and keep that order. False only when `table` is not a table.
    static bool WriteTable(QStream& stream, QData& table, const wxString& caption,
                           const QPrintColumns& columns, bool sort);
    // WriteTable through the print columns of the table's item type, sorted by them unless the
    // items are mash steps; false, writing nothing, when the type has no print columns.
    static bool WriteTableByType(QStream& stream, QData& table, const wxString& caption);
    // Expands the report template read from `templ` for this record into `out` (see QTemplate.h);
    // sub-tables are written as tables only with `allowTables`. False, with an assertion, when
    // `templ` is not open for reading or `out` not open for writing; true otherwise.
    bool WriteTemplate(QStream& templ, QStream& out, bool allowTables);
    // The value of a template tag `name` (lower case): "version", "print_scale", a sub-record's
    // field as "object.field", or a field of this record found by name or name alias, as display
    // text (GetField with the field's format bits and `flags`; bools in upper case). `value` is
    // emptied first. False when no field has the name, for tables and objects, and (with an
    // assertion) for an invalid handle; an unknown or missing sub-record gives true and "".
    bool GetTagNamed(const wxString& name, wxString& value, int flags);
    // The field whose value chooses between a report's template variants; 0 when none.
    int GetSubTypeField() const;

    // ---- Files and JSON texts (QDataXml.cpp, QDataTx.cpp, QDataJson.cpp) -----------------------
    // Native XML. Writers need a valid record and a stream open for writing, readers one open for
    // reading (else they assert and return false). Every value goes out as its storage text.
    // Writes the stored fields ("_PERMID_" first, then "_MOD_" and the record's own), sub-records
    // inside their field's element and a table's items inside "Data"; with ownElement wrapped in
    // the record type's element. showProgress reports this table's items to the stream's window.
    bool WriteNativeXML(QStream& stream, bool ownElement, bool showProgress);
    bool WriteTable(QStream& stream);  // the table file form
    // Table files. BaseSaveTable writes `path` itself; SaveTable writes "<path>.tmp", syncs it to
    // disk and renames it over `path`, so that a full disk or a crash keeps the old file (and no
    // temporary file is left). Both clear the dirty flag only when the whole file is on disk;
    // false when it is not. `window`: progress, or null.
    bool BaseSaveTable(const wxString& path, wxWindow* window);
    bool SaveTable(const wxString& path, wxWindow* window);
    // A one-record file, written as SaveTable writes a table file.
    bool WriteOneItem(const wxString& path, const wxString& rootName);
    void GetXMLLabel(int fieldId, wxString& label) const;  // the name with blanks as "-"
    // Reads this record's fields (a table's also its items) up to the end tag `endName` (empty:
    // the record type's name); the caller has read the start tag. A non-native stream matches
    // names through record-type aliases, XML names and the type's import function. False when the
    // input ends first or the tags do not match (the record may then hold part of the input).
    bool ReadNativeXML(QStream& stream, const wxString& endName);
    // Reads a table file's root element into this table; rootName receives the root's name, and
    // is left as it was when the input holds no further element. On failure the table is
    // unchanged.
    bool ReadTable(QStream& stream, wxString& rootName);
    bool ReadTableData(QStream& stream);  // the items of a "Data" element
    // Reads tokens up to the first start tag named `name` (any start tag when `name` is empty),
    // which lands in `tag`; false when the input ends first.
    static bool ReadToXMLStart(QStream& stream, const wxString& name, wxString& tag);
    // Reads the first element named elementName of a file into this record; unchanged on failure.
    bool ReadOneItem(const wxString& path, const wxString& elementName);

    // Folders: the key of a record as a folder or folder member, and the folder it belongs to.
    int GetFolderId();  // cloud id, else permanent id, else record id
    int GetParentFolderId();
    void SetParentFolderId(int id);
    // Empties this table, then takes the source's items last first: they arrive reversed and the
    // source ends empty without freeing them.
    void TMoveTable(QData& source);

    // Table files followed by a log of changes, addressed by permanent ids. LoadTable reads the
    // table and its log, replays the log and drops it; false (table unchanged) for a missing,
    // empty, truncated or malformed file. `flag` is passed to the progress window only. A
    // malformed file's element and line go to `fault`, when given.
    bool LoadTable(const wxString& path, wxWindow* window, bool flag, QXMLFault* fault = nullptr);
    bool BaseLoadTable(const wxString& path, wxWindow* window, bool flag,
                       QXMLFault* fault = nullptr);
    bool ReadTxData(QStream& stream);     // the "Tx" entries after the table; false when cut short
    int TDoAllTransactions();             // replays the log in order; the number of entries
    bool TDoTransaction(int txRecordId);  // false when the item concerned is not found
    void TEnableTxLogging(bool on);
    int TAllocPermId();  // the table's next permanent id; 0 for a record that is not a table
    int TGetPermCount();
    // Gives items without a permanent id the root's next one (root null: this table) and maps
    // every item, nested tables included; returns this table's "PermCount".
    int TMapPermIds(QData* root);
    int TAssignPermIds(QData* root) { return TMapPermIds(root); }
    void TEmptyPermIds();
    bool TValidatePermIds(QData* root);
    bool Rename(const wxString& name);  // the first user field, as display text

    // JSON. The cloud form (uploads and server items) and the local form (sub-record and
    // sub-table columns of SQLite). Every value is a JSON string; texts are entity-translated.
    // Cloud form of this record; texts are translated and escaped with escapeText (every caller
    // sets it). `db` is not consulted: the record's own database is used.
    bool JSONEncodeData(QDb* db, wxString& out, bool escapeText);
    // Cloud form of this table record; a table of mash steps adds its items under
    // "Data":{"MashStep":[...]}. With escapeText the whole text is escaped to sit in a string.
    void JSONEncodeTable(wxString& out, bool escapeText);
    // Local form: "_Schema_" first; sub-records empty; a table field holds its local array
    // unquoted inside its string (see ParseMashObject). `flags` is 0 in every use.
    bool JSONEncodeLocalData(wxString& out, int flags);
    bool JSONEncodeLocalTable(wxString& out, int flags);  // an array of the items' objects
    // Escapes a text for the inside of a JSON string; every control character is escaped.
    static void JSONEscape(const wxString& in, wxString& out);
    // Readers: false with a log line (and nothing changed) for text of the wrong shape. Array
    // readers empty the table, then add one record of itemType per object element (the local
    // reader takes the type from an element's "_Schema_"); other elements are skipped.
    static bool JSONParseTable(QData& table, const wxString& text, int itemType);  // "[]" empties
    static bool JSONParseArray(QData& table, const rapidjson::Value& array, int itemType);
    // Sets the fields named by the members (keys "id", "uid" and "mtime" name "_CLOUDID_",
    // "_CLOUD_STATE_" and "_MOD_"); unknown keys and values that are no string or number are
    // skipped; "_Schema_" and "_ID_" are never set. Runs the import hook.
    static bool JSONParseObject(const rapidjson::Value& object, QData& record);
    // A text that does not parse also shows a message box (through the message presenter).
    static bool JSONParseLocalTable(QData& table, const wxString& text, int itemType);
    static bool JSONParseLocalArray(QData& table, const rapidjson::Value& array, int itemType);
    static bool JSONParseLocalObject(QData& record, const wxString& text);  // "": nothing, true
    // A mash's local JSON, whose steps array sits unquoted inside the "steps" string.
    static bool ParseMashObject(QData& mash, const wxString& text);
    // The same three readers for the `length` bytes of well-formed UTF-8 (a stored column's own
    // text), read where they lie: no wide text is made of the whole.
    static bool JSONParseLocalTable(QData& table, const char* utf8, size_t length, int itemType);
    static bool JSONParseLocalObject(QData& record, const char* utf8, size_t length);
    static bool ParseMashObject(QData& mash, const char* utf8, size_t length);

    // Record types and fields of the application that the library knows by id (their rows are in
    // resources/text/tables.res).
    static constexpr int FOLDER_TYPE = RT_FOLDER, CLOUD_FOLDER_TYPE = RT_CLOUD_FOLDER;
    static constexpr int RECIPE_TYPE = RT_RECIPE;
    static constexpr int MASH_STEP_TYPE = RT_MASH_STEP;  // printed in their own order, never sorted
    static constexpr int SHOPPING_TYPE = RT_SHOPPING, INVENTORY_TYPE = RT_INVENTORY;
    static constexpr int MASH_STEPS_FIELD = F_MH_STEPS;  // the mash's step table
    static constexpr int FOLDER_PARENT_FIELD = F_F_PARENT, ITEM_PARENT_FIELD = F_FOLDER_ID;
    // Kinds of logged table changes.
    enum TxKind
    {
        TX_ADD = 1,
        TX_DELETE = 2,
        TX_EDIT = 3,
        TX_RENAME = 4,
        TX_ADD_FOLDER = 5
    };

private:
    friend int QSortFunc(const void* a, const void* b);

    // Raw slots. Slots are packed without alignment, so every access copies bytes; an access
    // that would not fit in the field's slot or the block reads as nothing and writes nothing.
    bool SlotFits(const QField* f, int bytes) const;
    int PeekInt(const QField* f, int at = 0) const;
    void PokeInt(const QField* f, int value, int at = 0);
    double PeekDouble(const QField* f) const;
    void PokeDouble(const QField* f, double value);
    int64_t PeekDate(const QField* f) const;
    void PokeDate(const QField* f, int64_t seconds);
    // Text slots (QDataText.cpp): each holds a UTF-8 block of QText.h that it owns, null for the
    // empty text.
    static bool IsPlainText(const QField* f);  // a text GetString reads from a slot as it is
    const char* PeekText(const QField* f) const;
    void PokeText(const QField* f, char* text);  // takes the block, freeing the former one
    void ClearTextSlot(const QField* f);         // null, freeing nothing: a new block's slot
    static int TextLimit(const QField* f);       // characters a text keeps; -1: all
    void StoreText(const QField* f, const wchar_t* text, size_t length);
    QField* DeclaredField(int field) const;  // null for an invalid handle or undeclared id
    QData SubRecord(const QField* f);        // the handle on a sub-field's sub-record
    int NewSubRecord(const QField* f);       // a new sub-record or sub-table for an object field
    void ClearBlobSlot(const QField* f);     // key and size 0, owning nothing
    void FreeBlobSlot(const QField* f);      // frees the blob's block first
    void DefaultFieldRec(const QField* f);

    // Field texts of each kind (QDataField.cpp).
    void IntText(const QField* f, wxString& out, int flags);
    void DoubleText(const QField* f, wxString& out, int flags);
    // True when the record's value of a number field is shown as words (`out`) instead of a
    // number, which then has no unit beside it.
    bool ShownAsWords(const QField* f, wxString& out);
    void DateText(const QField* f, wxString& out, int flags);
    void SetIntText(const QField* f, const wxString& text, int flags);
    bool KeepReadNumber(const QField& f);  // false when CheckReadNumbers put the default back
    void SetDoubleText(const QField* f, const wxString& text, int flags);
    void SetDateText(const QField* f, const wxString& text, int flags);
    // A moment written "YYYY-MM-DD hh:mm:ss" (or with 'T' between), or a day "YYYY-MM-DD" at its
    // midnight, into `out` as local time; false, `out` untouched, for any other text or a day or
    // time that does not exist.
    static bool ReadStorageMoment(const wxString& text, wxDateTime& out);
    // The value carried between the native and the display unit; prices convert the other way.
    double ToDisplayUnits(int fieldId, double value, bool toDisplay);
    int UnitOfSetting(int setting);  // a display-unit setting's unit
    wxString PriceUnitLabel(const QField* f);

    // Field controls (QDataDlg.cpp).
    void AddFieldControl(wxWindow& parent, const QField* f, int format, int style, int align,
                         VSizer* row);
    void AddFieldExtras(wxWindow& parent, const QField* f, int format, int style, int align,
                        VSizer* row, const wxString& units);
    void AddFieldLabel(wxWindow& parent, const QField* f, int format, int align, VSizer* box,
                       bool inGrid);
    VSizer* AddSliderField(wxWindow& parent, const QField* f, VSizer* box);
    // A table field: a check-list box or a list over the sub-table, in a vertical box of its own.
    VSizer* AddTableField(wxWindow& parent, const QField* f, int style);
    void PutTableField(wxWindow* control, const QField* f);
    // Check marks of a check-list box back into the sub-table's items; false for another control.
    bool GetCheckListField(wxWindow* control, const QField* f);
    void PutControlText(wxWindow* window, wxWindow* control, const QField* f, const wxString& text);
    wxWindow* FindFieldWindow(wxWindow* window, int id) const;
    static int s_textBoxHeight;

    // Tables: fields read only when the record is a table.
    int TableInt(int field);
    void SetTableInt(int field, int value);
    int TItemCount();  // "Size" of a table, 0 for anything else
    int TCapacity();
    bool TRemoveItem(int index, bool freeItem, bool touch);
    void TCopyTable(QData& source);
    bool IsTableOrFolder() const { return IsTable() || IsFolder(); }
    // The display text a comparison uses: a list int's choice, a text field's text.
    static void CompareText(QData& record, const QField* f, wxString& text);
    int CompareStored(QData& other, const QField* mine, const QField* theirs, int sign);

    // Files and JSON texts.
    static wxString XMLName(const wxString& name);     // blanks as "-"
    static wxString NameFromXML(const wxString& tag);  // "-" as blanks
    void WriteXMLValue(QStream& stream, const QField& f, bool showProgress);
    void WriteXMLItems(QStream& stream, bool showProgress);
    bool WriteTableFile(const wxString& path, wxWindow* window);  // false unless all on disk
    // A start tag inside this record: 1 read by a nested reader, 0 not read, -1 the read failed.
    int ReadXMLChild(QStream& stream, const wxString& name, bool nonNative);
    const QField* NonNativeField(const wxString& name) const;
    bool ReadXMLSubRecord(QStream& stream, const QField& f, const wxString& name);
    bool ReadXMLItem(QStream& stream, int itemId, const wxString& name);  // frees it on failure
    // The text of an end tag; ownField: the element was a direct child of this record's element.
    void SetXMLText(const wxString& name, wxString& text, bool nonNative, bool ownField);
    bool ReadTableRoot(QStream& stream, wxString& rootName);
    QData NewScratchTable();
    void CopyTableFields(QData& source);  // the table's own fields but size, items, owner, id
    void TakeTable(QData& scratch);       // fields and items of the scratch; frees the scratch
    bool ReadTxEntry(QStream& stream, QData& log);
    static bool SkipXMLElement(QStream& stream);  // after its start tag; false at the end
    void FreeTxLog();
    QData TxFolder(QData& tx);  // this table or the logged sub-folder; invalid when unknown
    bool TxAdd(QData& tx, int objectId);
    static void JSONText(const wxString& value, wxString& out);  // translated and escaped
    static void JSONMember(const wxString& key, const wxString& value, wxString& out);
    wxString CloudKey(const QField& f) const;
    // Parses with RapidJSON's iterative parser; false (logged) for text that does not parse or
    // whose arrays and objects nest deeper than MAX_JSON_DEPTH.
    static bool JSONParse(const wxString& text, rapidjson::Document& document);
    static bool JSONParse(const char* utf8, size_t length, rapidjson::Document& document);
    // The UTF-8 form of a text for the byte readers; false for a text that has none.
    static bool JSONBytes(const wxString& text, wxScopedCharBuffer& utf8);
    static bool JSONDepthWithin(const char* text, size_t length, int limit);
    static constexpr int MAX_JSON_DEPTH = 64;
    // Sub-tables in JSON texts within JSON texts, each level read by one JSONFillTable.
    static constexpr int MAX_JSON_TABLE_DEPTH = 32;
    static thread_local int s_jsonTableDepth;
    static bool JSONFillTable(QData& table, const rapidjson::Value& array, int itemType,
                              bool bySchema);
    static bool JSONValueText(const rapidjson::Value& value, wxString& text);
    void JSONSetField(const QField& f, const wxString& text);
    void JSONParseTableField(int field, const wxString& text);

    // Every block opens with the system fields: "_Schema_" at 0, "_ID_" at 4, 28 bytes in all.
    static constexpr int TYPE_OFFSET = 0, ID_OFFSET = 4, SYSTEM_BYTES = 28;

    // Sort context of TSort, saved and restored around each sort so nested sorts work.
    static QDb* s_sortDb;
    static const wxArrayInt* s_sortIds;

    QDb* m_db = nullptr;          // not owned
    QSchema* m_schema = nullptr;  // not owned
    char* m_block = nullptr;      // the record's block in the pool; not owned
};

// The comparison of TSort over the process-wide sort context.
int QSortFunc(const void* a, const void* b);
