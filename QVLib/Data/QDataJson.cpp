// Records and tables as JSON: the cloud form (uploads to the cloud server and the server's item
// objects) and the local form (sub-record and sub-table columns of SQLite), written as text and
// read with RapidJSON. Every value is a JSON string holding the field's storage text.
#include "QData.h"

#include "QDb.h"
#include "QField.h"
#include "QSchema.h"
#include "QStream.h"
#include "QText.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VSeams.h"

#include "QVResIds.h"

#include <rapidjson/document.h>

#include <string>
#include <string_view>

// Cloud keys of the record types whose server tables name their columns differently, by the
// resource name of the field.
struct QDataCloudKey
{
    int recordType;  // 0: any of the types sharing the row
    const wchar_t* fieldName;
    // JSONMember writes the key without escaping it, so a key in this table must contain no quote
    // or backslash.
    const wchar_t* key;
};

// CloudKey takes the first matching row. A row of type 0 serves inventory and shopping records
// alike but not folders, and a field whose key differs between those two needs one row for each:
// F_SH_NOTES becomes "recipe" for inventory and "notes" for shopping.
static const QDataCloudKey kQDataCloudKeys[] = {
    {QData::FOLDER_TYPE, L"F_F_NAME", L"name"},
    {QData::FOLDER_TYPE, L"F_F_PARENT", L"parent"},
    {QData::FOLDER_TYPE, L"F_F_PRIVATE", L"private"},
    {0, L"F_SH_NAME", L"name"},
    {0, L"F_SH_TYPE", L"type"},
    {0, L"F_SH_CLOUD_TYPE", L"ing_type"},
    {0, L"F_SH_ING_ID", L"ing_id"},
    {0, L"F_SH_BALANCE", L"balance"},
    {0, L"F_SH_AMOUNT", L"inventory"},
    {0, L"F_SH_ORD_THRESHOLD", L"ord_threshold"},
    {0, L"F_SH_DMATCH", L"d_match"},
    {0, L"F_SH_IMATCH", L"i_match"},
    {QData::INVENTORY_TYPE, L"F_SH_NOTES", L"recipe"},
    {QData::SHOPPING_TYPE, L"F_SH_NOTES", L"notes"},
    {0, L"F_SH_UNITS", L"units"},
    {0, L"F_SH_ING_CUSTOM", L"ing_custom"},
};

// Counts the JSONFillTable calls open on this thread. The bracket limit of JSONParse starts afresh
// for each text, so it cannot bound texts nested inside texts; this counter does.
thread_local int QData::s_jsonTableDepth = 0;

// ---- Writing ----------------------------------------------------------------------------------

void QData::JSONEscape(const wxString& in, wxString& out)
{
    // The two arguments must be different strings: clearing out would otherwise empty the input
    // before it is read.
    out.clear();
    out.reserve(in.length());
    for (wxUniChar c : in)
    {
        // Each pass adds one level of escaping. A quote becomes \" after one pass and \\\" after
        // two, which is how a table's text can sit in a string inside another string.
        switch (c.GetValue())
        {
        case '\\':
            out += wxT("\\\\");
            break;
        case '"':
            out += wxT("\\\"");
            break;
        case '\b':
            out += wxT("\\b");
            break;
        case '\t':
            out += wxT("\\t");
            break;
        case '\n':
            out += wxT("\\n");
            break;
        case '\f':
            out += wxT("\\f");
            break;
        case '\r':
            out += wxT("\\r");
            break;
        default:
            // Any other control character left raw would make the whole object unreadable.
            if (c.GetValue() < 0x20)
                out += wxString::Format(wxT("\\u%04x"), int(c.GetValue()));
            else
                out += c;
        }
    }
}

// Two encodings in a fixed order, entities first and JSON escapes second. Reading undoes them in
// reverse: RapidJSON resolves the escapes, then JSONSetField decodes the entities of text fields.
void QData::JSONText(const wxString& value, wxString& out)
{
    // The XML translation writes control characters as numeric entities: the reader decodes
    // entities and drops raw control characters.
    QStream xml;
    // Nothing is written to the stream; it is opened in XML mode for its Trans.
    xml.OpenOutputString(wxEmptyString, QSTREAM_XML);
    JSONEscape(xml.Trans(value), out);
}

// Appends one member to an object whose opening brace is already in out. Key and value go in as
// they are, so the caller must have escaped both. The value is quoted even when it is a number:
// key "a" with value 1 turns { into {"a":"1".
void QData::JSONMember(const wxString& key, const wxString& value, wxString& out)
{
    // A length of 1 is the opening brace alone, so the first member gets no comma.
    if (out.length() > 1)
        out += wxT(",");
    out += wxT("\"") + key + wxT("\":\"") + value + wxT("\"");
}

// Gives the key a field has in the cloud form: the table's key for folder, inventory and shopping
// records when a row matches, else the field's own name.
wxString QData::CloudKey(const QField& f) const
{
    wxString resName;
    const int type = GetType();
    if ((type == FOLDER_TYPE || type == INVENTORY_TYPE || type == SHOPPING_TYPE) &&
        QGetResName(f.m_id, resName))
    {
        for (const QDataCloudKey& entry : kQDataCloudKeys)
        {
            // Type 0 has to exclude folders here, because folder records also reach this loop.
            bool typeMatches =
                entry.recordType == type || (entry.recordType == 0 && type != FOLDER_TYPE);
            if (typeMatches && resName == entry.fieldName)
                return entry.key;
        }
    }
    // Table names go out unchanged, other names as XML labels. JSONParseObject tries a key as it
    // stands first and then through NameFromXML, so both forms are found again.
    return f.IsTable() ? f.m_name : XMLName(f.m_name);
}

// Writes the cloud form of one record. An invalid record gives {} and still returns true. With
// escapeText false, field texts and the nested step table go in unescaped.
bool QData::JSONEncodeData(QDb* db, wxString& out, bool escapeText)
{
    out = wxT("{");
    for (int i = 0; IsValid() && i < m_schema->GetNFields(); ++i)
    {
        const QField* f = m_schema->GetFieldNum(i);
        const bool steps = f->m_id == MASH_STEPS_FIELD && f->IsTable();
        // The mash's step table passes whatever its other properties. Of the remaining fields,
        // virtual ones go out only if they can be edited, and F_MOD, object fields and a table's
        // own F_TDATA are left out.
        if (!steps && ((f->IsVirtual() && !f->IsVirtualEdit()) || f->m_id == F_MOD ||
                       f->IsObject() || (IsTable() && f->m_id == F_TDATA)))
            continue;
        wxString value;
        if (steps)
        {
            // If the field's id leads to no table, value stays empty and the member is still
            // written, with an empty string.
            QData table(m_db, GetInt(f->m_id));
            if (table.IsTable())
                table.JSONEncodeTable(value, escapeText);
        }
        else
        {
            wxString text;
            GetField(f->m_id, text, QV_TEXT_STORAGE);
            if (IsText(f->m_id) && escapeText)
                JSONText(text, value);
            else
                value = text;
        }
        JSONMember(CloudKey(*f), value, out);
    }
    out += wxT("}");
    return true;
}

// Writes a table as an object of its own fields. Items are added just for a mash step table, under
// Data and MashStep, where JSONParseTable looks for them; {"a":"1"} then becomes
// {"a":"1","Data":{"MashStep":[...]}}.
void QData::JSONEncodeTable(wxString& out, bool escapeText)
{
    out.clear();
    if (!IsTable())
        return;
    wxString object;
    JSONEncodeData(m_db, object, escapeText);
    if (TGetType() == MASH_STEP_TYPE)
    {
        wxString items;
        const int count = TItemCount();
        for (int i = 0; i < count; ++i)
        {
            QData item(m_db, TGetItem(i));
            wxString itemText;
            item.JSONEncodeData(m_db, itemText, escapeText);
            items += (i ? wxT(",") : wxT("")) + itemText;
        }
        object.RemoveLast();  // the closing brace
        object += wxT(",\"Data\":{\"MashStep\":[") + items + wxT("]}}");
    }
    // The finished object goes into a string of the parent record, so it is escaped as a whole, on
    // top of the escaping its texts already have.
    if (escapeText)
        JSONEscape(object, out);
    else
        out = object;
}

// Writes the local form of one record, recursing through JSONEncodeLocalTable for its sub-tables.
// An invalid record gives {} without a type.
bool QData::JSONEncodeLocalData(wxString& out, int flags)
{
    out = wxT("{");
    if (!IsValid())
    {
        out += wxT("}");
        return true;
    }
    // The type comes first for two reasons: JSONFillTable creates an item's record from it, and
    // with a member already present the steps member is preceded by the comma that ParseMashObject
    // searches for.
    JSONMember(wxT("_Schema_"), QIntToString(GetType()), out);
    for (int i = 0; i < m_schema->GetNFields(); ++i)
    {
        const QField* f = m_schema->GetFieldNum(i);
        // Unlike the cloud form, this one leaves out editable virtual fields too.
        if (f->IsVirtual() || f->m_id == F_MOD)
            continue;
        wxString value;
        if (f->IsTable())
        {
            // A sub-table is its array as an escaped text, valid JSON at any depth. The mash's
            // steps keep the form stored databases have: the array unquoted inside the string,
            // which ParseMashObject cuts out before parsing.
            QData table(m_db, GetInt(f->m_id));
            wxString array;
            table.JSONEncodeLocalTable(array, flags);
            if (f->m_id == MASH_STEPS_FIELD)
                value = array;
            else
                JSONEscape(array, value);
        }
        else if (!f->IsObject() && f->GetType() != QFIELD_BLOB)
        {
            wxString text;
            GetField(f->m_id, text, QV_TEXT_STORAGE);
            if (IsText(f->m_id))
                JSONText(text, value);
            else
                value = text;
        }
        // Object and blob fields arrive with value still empty, so their key is written with an
        // empty string.
        JSONMember(f->IsTable() ? f->m_name : XMLName(f->m_name), value, out);
    }
    out += wxT("}");
    return true;
}

bool QData::JSONEncodeLocalTable(wxString& out, int flags)
{
    // An empty table gives [], which on reading empties the target table instead of leaving its
    // old items.
    out = wxT("[");
    const int count = TItemCount();
    for (int i = 0; i < count; ++i)
    {
        // An item that cannot be opened still writes {}, so the commas stay right; it is read back
        // as a new record of the table's default item type.
        QData item(m_db, TGetItem(i));
        wxString itemText;
        item.JSONEncodeLocalData(itemText, flags);
        out += (i ? wxT(",") : wxT("")) + itemText;
    }
    out += wxT("]");
    return true;
}

// ---- Reading ----------------------------------------------------------------------------------

bool QData::JSONDepthWithin(const char* text, size_t length, int limit)
{
    // Brackets outside strings, counted before parsing, so that no later walk of the document
    // goes deeper than the limit either.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < length; ++i)
    {
        const char c = text[i];
        if (inString)
        {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if ((c == '[' || c == '{') && ++depth > limit)
            return false;
        else if (c == ']' || c == '}')
            --depth;
    }
    // This is no check of validity: unbalanced brackets and unclosed strings are left for the
    // parser to reject. With a limit of 2, [[1]] passes and [[[1]]] fails at its third bracket.
    return true;
}

bool QData::JSONParse(const wxString& text, rapidjson::Document& document)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return JSONParse(utf8.data(), utf8.length(), document);
}

// Callers must go by the return value: when the depth check refuses a text, the document is
// untouched and reports no parse error. RapidJSON copies the strings it parses here, so the
// document may outlive the bytes.
bool QData::JSONParse(const char* utf8, size_t length, rapidjson::Document& document)
{
    if (!JSONDepthWithin(utf8, length, MAX_JSON_DEPTH))
    {
        DLog(wxT("QData::JSONParse: arrays and objects nested deeper than %d"), MAX_JSON_DEPTH);
        return false;
    }
    // The iterative parser keeps its own stack: no input can exhaust the program's.
    document.Parse<rapidjson::kParseIterativeFlag>(utf8, length);
    return !document.HasParseError();
}

// Tells an empty text from one whose conversion failed, since both give zero bytes.
// JSONParseLocalObject accepts zero bytes as success, so without this check an unconvertible
// record would pass as read.
bool QData::JSONBytes(const wxString& text, wxScopedCharBuffer& utf8)
{
    utf8 = text.utf8_str();
    if (utf8.length() > 0 || text.empty())
        return true;
    DLog(wxT("QData::JSONBytes: a text of %u characters has no UTF-8 form"),
         unsigned(text.length()));
    return false;
}

// Reads the cloud form of a table. Just the array under Data and MashStep is used; the table's own
// fields beside it are not read. A text that fails before JSONFillTable leaves the present items
// in place.
bool QData::JSONParseTable(QData& table, const wxString& text, int itemType)
{
    if (!table.IsTable())
        return false;
    if (text == wxT("[]"))
    {
        table.TEmpty(/*unlink=*/false);
        return true;
    }
    rapidjson::Document document;
    if (!JSONParse(text, document))
    {
        DLog(wxT("JSONParseTable:HasParseError: parse error"));
        return false;
    }
    if (!document.IsObject())
    {
        DLog(wxT("JSONParseTable:!IsObject: Parse of data failed"));
        return false;
    }
    auto data = document.FindMember("Data");
    const rapidjson::Value* steps = nullptr;
    if (data != document.MemberEnd() && data->value.IsObject())
    {
        auto member = data->value.FindMember("MashStep");
        if (member != data->value.MemberEnd() && member->value.IsArray())
            steps = &member->value;
    }
    if (!steps)
    {
        DLog(wxT("JSONParseTable:!IsArray():MashSteps:Parse of data failed"));
        return false;
    }
    return JSONParseArray(table, *steps, itemType);
}

bool QData::JSONParseArray(QData& table, const rapidjson::Value& array, int itemType)
{
    return JSONFillTable(table, array, itemType, /*bySchema=*/false);
}

bool QData::JSONParseLocalArray(QData& table, const rapidjson::Value& array, int itemType)
{
    return JSONFillTable(table, array, itemType, /*bySchema=*/true);
}

// Replaces the table's items with one new record per element. The checks come before the emptying,
// so refused input changes nothing. Elements that yield no record are skipped and the result is
// still true. Sub-tables recurse into this method through JSONParseObject, JSONSetField and
// JSONParseTableField.
bool QData::JSONFillTable(QData& table, const rapidjson::Value& array, int itemType, bool bySchema)
{
    if (!table.IsTable() || !array.IsArray())
        return false;
    // Sub-tables travel as JSON texts inside JSON texts; each level is read by another call.
    if (s_jsonTableDepth >= MAX_JSON_TABLE_DEPTH)
    {
        DLog(wxT("QData::JSONFillTable: sub-tables nested deeper than %d"), MAX_JSON_TABLE_DEPTH);
        return false;
    }
    // The destructor lowers the count on every way out; a count left raised would make later
    // tables on this thread be refused.
    struct DepthGuard
    {
        DepthGuard() { ++s_jsonTableDepth; }
        ~DepthGuard() { --s_jsonTableDepth; }
    } guard;
    table.TEmpty(/*unlink=*/false);
    for (const rapidjson::Value& element : array.GetArray())
    {
        int type = itemType;
        if (bySchema && element.IsObject())
        {
            // An item may name its own type, so one table can hold records of several types. The
            // type must be a string, as the writer quotes it; without one, itemType applies.
            auto schema = element.FindMember("_Schema_");
            if (schema != element.MemberEnd() && schema->value.IsString())
                type = ToInt(wxString::FromUTF8(schema->value.GetString()));
        }
        QData record(table.m_db, element.IsObject() ? table.m_db->New(type) : 0);
        if (!record.IsValid())
        {
            DLog(wxT("JSONParseArray: Can't parse object for subtable type=%d"), type);
            continue;
        }
        JSONParseObject(element, record);
        table.BaseTAdd(record.GetId());
    }
    return true;
}

// Accepts numbers as well as strings. On false, text keeps what it held, which in JSONParseObject
// is the previous member's value, so the result must be checked before text is used.
bool QData::JSONValueText(const rapidjson::Value& value, wxString& text)
{
    if (value.IsInt())
        text = QIntToString(value.GetInt());
    else if (value.IsString())
        QTextFromUTF8(value.GetString(), value.GetStringLength(), text);
    else if (value.IsNumber() && !value.IsInt64() && !value.IsUint64())
        QStringFromDouble(value.GetDouble(), text, 7, QV_TEXT_STORAGE);
    else
        return false;  // true, false, null, arrays, objects and integers beyond 32 bits
    return true;
}

// Merges the object into the record: fields it does not mention keep their values, unknown keys
// are ignored, and if a key recurs the later one is applied last.
bool QData::JSONParseObject(const rapidjson::Value& object, QData& record)
{
    if (!object.IsObject() || !record.IsValid())
        return false;
    // One key and one value text serve every member: once grown, they are filled in place.
    wxString key, text;
    for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member)
    {
        QTextFromUTF8(member->name.GetString(), member->name.GetStringLength(), key);
        // These three keys are renamed before the lookup, so a field actually named "id" could not
        // be reached by that key.
        if (key == wxT("mtime"))
            key = wxT("_MOD_");
        else if (key == wxT("uid"))
            key = wxT("_CLOUD_STATE_");
        else if (key == wxT("id"))
            key = wxT("_CLOUDID_");
        // Keys are written as XML labels: a field whose name holds blanks is found through them.
        const QField* f = record.m_schema->GetFieldNamed(key);
        if (!f)
            f = record.m_schema->GetFieldNamed(NameFromXML(key));
        if (!f || !JSONValueText(member->value, text))
            continue;
        record.JSONSetField(*f, text);
    }
    // Runs once the whole object is in. The hooks of sub-table items have run by then, since those
    // items are read inside the loop.
    record.m_schema->RunImportHook(record);
    return true;
}

void QData::JSONSetField(const QField& f, const wxString& text)
{
    const int id = f.m_id;
    if (IsBookkeepingField(GetType(), id))
        return;
    // The first test that matches decides, so a system field is set as an integer whatever else it
    // is. Entities are decoded for text fields alone; the remaining values are stored as they
    // stand.
    if (f.IsSystem())
        SetInt(id, ToInt(text));
    else if (f.IsTable())
        JSONParseTableField(id, text);
    else if (f.IsObject() || f.GetType() == QFIELD_BLOB)
        return;
    else if (IsText(id))
        SetField(id, QStream::decodeHTMLString(text), QV_TEXT_STORAGE | QV_TEXT_NO_CONVERSION);
    else
        SetField(id, text, QV_TEXT_STORAGE | QV_TEXT_NO_CONVERSION);
}

// The sub-table must already exist, or the member is dropped. The field's m_defInt gives the item
// type. Results are not passed on, so a bad sub-table does not stop the rest of the record from
// being read.
void QData::JSONParseTableField(int field, const wxString& text)
{
    QData table(m_db, GetInt(field));
    const QField* f = DeclaredField(field);
    if (!table.IsTable() || !f)
        return;
    // The local form holds a sub-table as its array inside a string, the cloud form as a table
    // object.
    if (text.StartsWith(wxT("[")))
        JSONParseLocalTable(table, text, f->m_defInt);
    else
        JSONParseTable(table, text, f->m_defInt);
}

bool QData::JSONParseLocalTable(QData& table, const wxString& text, int itemType)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return JSONParseLocalTable(table, utf8.data(), utf8.length(), itemType);
}

// A text that does not parse or is nested too deeply also shows the user a message; one that
// parses but is no array is just logged. In both cases the table keeps its items.
bool QData::JSONParseLocalTable(QData& table, const char* utf8, size_t length, int itemType)
{
    rapidjson::Document document;
    if (!JSONParse(utf8, length, document))
    {
        DLog(wxT("JSONParseLocalTable parse error"));
        DLog(wxT("JSON Parse Error: Continuing: Data=%s"), QFromUTF8Lossy(utf8, length));
        wxString message;
        QGetResString(S_JSON_TABLE_ERROR, message);
        VPresentMessage(message, wxT("QuillVane"), /*style=wxOK*/ 4);
        return false;
    }
    if (!document.IsArray())
    {
        DLog(wxT("JSONParseLocal: Parse of array data failed"));
        return false;
    }
    return JSONParseLocalArray(table, document, itemType);
}

bool QData::JSONParseLocalObject(QData& record, const wxString& text)
{
    wxScopedCharBuffer utf8;
    return JSONBytes(text, utf8) && JSONParseLocalObject(record, utf8.data(), utf8.length());
}

bool QData::JSONParseLocalObject(QData& record, const char* utf8, size_t length)
{
    // Empty stored text counts as read and leaves the record as it is.
    if (length == 0)
        return true;
    rapidjson::Document document;
    if (!JSONParse(utf8, length, document))
    {
        DLog(wxT("JSONParseLocalObject parse error"));
        return false;
    }
    if (!document.IsObject())
    {
        DLog(wxT("JSONParseLocalObject: Parsed data is not an object"));
        return false;
    }
    return JSONParseObject(document, record);
}

bool QData::ParseMashObject(QData& mash, const wxString& text)
{
    wxScopedCharBuffer utf8;
    return JSONBytes(text, utf8) && ParseMashObject(mash, utf8.data(), utf8.length());
}

bool QData::ParseMashObject(QData& mash, const char* utf8, size_t length)
{
    // The steps array sits unquoted inside the string of "steps": cut it out, parse the rest with
    // an empty array in its place (wherever the same member recurs), then parse the array into
    // the steps table. The marks are ASCII, so byte offsets cut the text where characters would.
    const std::string_view text(utf8, length);
    const size_t begin = text.find(",\"steps\":\"[{\"");
    const size_t end = text.find("\"}]\",\"");
    // Without both marks in order, the text is parsed whole. That covers an empty steps array and
    // one that is properly escaped, as [{\" does not match the first mark.
    if (begin == text.npos || end == text.npos || end < begin)
        return JSONParseLocalObject(mash, utf8, length);
    // In {"a":"1","steps":"[{"b":"2"}]","c":"3"} begin is 8 and end is 26. The array is the 11
    // bytes from 18, [{"b":"2"}], and the member is the 21 bytes from 9, up to the quote that
    // closes the string.
    const std::string_view array = text.substr(begin + 10, end - begin - 7);
    const std::string_view member = text.substr(begin + 1, end - begin + 3);
    std::string rest;
    rest.reserve(length);
    for (size_t at = 0;;)
    {
        const size_t found = text.find(member, at);
        rest.append(text.substr(at, found == text.npos ? text.npos : found - at));
        if (found == text.npos)
            break;
        rest += "\"steps\":\"[]\"";
        at = found + member.size();
    }
    // The rest goes first because its empty steps array clears the steps table; read afterwards,
    // it would wipe the steps just parsed.
    if (!JSONParseLocalObject(mash, rest.data(), rest.size()))
        return false;
    // By now the mash's other fields are set and its import hook has run, so a false result from
    // here on leaves a mash that is partly filled.
    QData steps(mash.m_db, mash.GetInt(MASH_STEPS_FIELD));
    return steps.IsTable() &&
           JSONParseLocalTable(steps, array.data(), array.size(), MASH_STEP_TYPE);
}
