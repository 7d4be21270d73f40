// Reading the cloud service's JSON replies into records: arrays of item objects, recipes in
// native XML, and the steps of mash profiles.
#include "Cloud/QVCloudJson.h"

#include "Cloud/QVCloudLogin.h"
#include "QData.h"
#include "QDb.h"
#include "QField.h"
#include "QSchema.h"
#include "QStream.h"
#include "QVResIds.h"
#include "VGlobals.h"
#include "VLocale.h"

#include <rapidjson/document.h>

#include <cmath>
#include <climits>

namespace
{
// Passed to NewTable for the temporary tables that hold records while a reply is being read.
const int TEMP_TABLE_GROWTH = 32;

// Takes the length from the parser rather than looking for a terminating zero, so a name holding
// an escaped zero character is not cut short and mistaken for a known key.
wxString MemberName(const rapidjson::Value& name)
{
    return QFromUTF8Lossy(name.GetString(), name.GetStringLength());
}

// The field a key of an item object names: "id", "uid" and "mtime" stand for the cloud id, the
// item uid and the modification time; those fields, and every field the program keeps itself,
// are never named directly, so a reply cannot re-point a record at another row.
wxString ItemKeyToField(const wxString& key, bool& refused)
{
    refused = false;
    if (key == wxT("id"))
        return wxT("_CLOUDID_");
    if (key == wxT("uid"))
        return wxT("_CLOUD_STATE_");
    if (key == wxT("mtime"))
        return wxT("_MOD_");
    // Only keys that were not translated above get here: "id" comes back as the cloud id field,
    // while "_CLOUDID_" spelled out comes back unchanged with `refused` set. The caller has to
    // test the flag.
    refused = key == wxT("_CLOUDID_") || key == wxT("_CLOUD_STATE_") || key == wxT("_MOD_");
    return key;
}

// A value of another kind reads as empty text, so callers that must tell it from an empty string
// test IsString first.
wxString StringOf(const rapidjson::Value& value)
{
    return value.IsString() ? QFromUTF8Lossy(value.GetString(), value.GetStringLength())
                            : wxString();
}

void ReportBadSteps(const wchar_t* check, const wxString& text)
{
    DLog(wxT("JSONParseMashSteps:%s data=%s"), check, text);
    NetworkError(wxString(wxT("JSONParseMashSteps:")) + check,
                 wxT("Problem Parsing Data Received"));
}
}  // namespace

bool QVCloudJson::Parse(const wxString& text, rapidjson::Document& document)
{
    // The buffer has to live through the parse only: the document copies its strings, so its
    // values stay valid after this function returns.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // The iterative parser keeps its stack on the heap; the document's pool allocator frees it
    // without walking it, so no depth of nesting reaches the program's stack.
    document.Parse<rapidjson::kParseIterativeFlag>(utf8.data(), utf8.length());
    return !document.HasParseError();
}

// Leaves `text` alone when it returns false. With `integral` set, a number must also fit an int:
// 1e20 is refused for an integer field but accepted for a floating-point one.
bool QVCloudJson::ValueText(const rapidjson::Value& value, bool integral, wxString& text)
{
    // Has to come before the 64-bit test below, which small integers would satisfy too. 3000000000
    // fails here and is refused there.
    if (value.IsInt())
    {
        text = QIntToString(value.GetInt());
        return true;
    }
    if (value.IsString())
    {
        text = StringOf(value);
        return true;
    }
    if (!value.IsNumber() || value.IsInt64() || value.IsUint64())
        return false;  // true, false, null, arrays, objects, integers beyond 32 bits
    const double number = value.GetDouble();
    // The range is checked before any conversion to int, which could not hold 3e9. A fraction is
    // not refused: 2.5 passes even when `integral` is set.
    if (!std::isfinite(number) || (integral && (number < INT_MIN || number > INT_MAX)))
        return false;
    QStringFromDouble(number, text, 7, QV_TEXT_STORAGE);
    return true;
}

// False means the record has no such field or the field is closed to replies. A value of the wrong
// kind still gives true, because the key was recognised, and the field keeps what it had.
bool QVCloudJson::ParseOneField(QData& record, const wxString& key, const rapidjson::Value& value)
{
    if (!record.IsValid() || !record.HasFieldNamed(key.wc_str()))
        return false;
    const QField* field = record.GetFieldNamed(key.wc_str());
    const int id = field->GetFieldId();
    // The system fields other than the cloud id are the program's own bookkeeping.
    if ((field->IsSystem() && id != F_CLOUDID) || QData::IsBookkeepingField(record.GetType(), id))
        return false;
    // What is neither floating-point, text nor date counts as an integer field, and only such
    // fields get the int range check in ValueText.
    const bool integral = !record.IsDouble(id) && !record.IsText(id) && !record.IsDate(id);
    wxString text;
    if (!ValueText(value, integral, text))
    {
        DLog(wxT("ParseOneField: value of the wrong kind for %s skipped"), key);
        return true;
    }
    if (id == F_CLOUDID)
        record.SetInt(F_CLOUDID, ToInt(text));
    else if (record.IsText(id))
        record.SetField(id, QStream::decodeHTMLString(text),
                        QV_TEXT_STORAGE | QV_TEXT_NO_CONVERSION);
    else
        record.SetField(id, text, QV_TEXT_STORAGE | QV_TEXT_NO_CONVERSION);
    return true;
}

// False only for a value that is no object or for an invalid record; a bad member is skipped and
// the rest are still read.
bool QVCloudJson::JSONParseObject(const rapidjson::Value& value, QData& record)
{
    if (!value.IsObject() || !record.IsValid())
        return false;
    const bool mash = record.GetType() == RT_MASH;
    for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member)
    {
        const wxString name = MemberName(member->name);
        // The steps arrive as JSON text inside a string, so they need a parse of their own and
        // must not reach ParseOneField as a plain value.
        if (mash && name == wxT("F_MH_STEPS"))
        {
            wxString steps;
            if (!member->value.IsString())
                DLog(wxT("JSONParseObject: mash steps that are no text skipped"));
            else if ((steps = StringOf(member->value)).empty())
                DLog(wxT("JSONParseObject: Empty mash steps "));
            else
                JSONParseMashSteps(record, steps);
            continue;
        }
        bool refused = false;
        const wxString key = ItemKeyToField(name, refused);
        if (refused)
        {
            DLog(wxT("JSONParseObject: key %s ignored"), name);
            continue;
        }
        ParseOneField(record, key, member->value);
    }
    // Runs once, after the last member, so the hook sees the record with all accepted values in
    // place.
    record.GetSchema()->RunImportHook(record);
    return true;
}

int QVCloudJson::JSONParseRecipe(const rapidjson::Value& value, QDb* db)
{
    // FindMember needs an object; JSONParseArray has checked that before calling.
    auto qvmx = value.FindMember("qvmx");
    if (qvmx == value.MemberEnd() || !qvmx->value.IsString())
    {
        DLog(wxT("JSONParseRecipe: Recipe downloaded but has no qvmx field???"));
        return 0;
    }
    // The table owns what the XML yields, so a failed read or surplus recipes leave nothing behind
    // when it is freed.
    QData table(db, db->NewTable(RECIPE_READ_TABLE, RT_RECIPE, L"Recipe", /*ownData=*/true,
                                 TEMP_TABLE_GROWTH));
    QStream stream;
    stream.OpenInputString(StringOf(qvmx->value), QSTREAM_XML);
    wxString root;
    const bool read = table.ReadTable(stream, root);
    int recipeId = 0;
    if (read && table.TGetSize() > 0)
    {
        recipeId = table.TGetItem(0);
        // Without unlinking, freeing the table would take the recipe with it. From here the caller
        // is responsible for the record.
        table.BaseTUnlinkItem(0);
    }
    table.Free();
    if (!read)
    {
        DLog(wxT("JSONParseRecipe: Could not parse recipe qvmx"));
        return 0;
    }
    if (!recipeId)
    {
        DLog(wxT("JSONParseRecipe: Recipe downloaded but has no qvmx field???"));
        return 0;
    }
    QData recipe(db, recipeId);
    // The members beside the XML are applied after it, so they replace what it gave for the same
    // fields. Names not listed below are ignored.
    for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member)
    {
        const wxString name = MemberName(member->name);
        wxString text;
        if (name == wxT("folderid"))
        {
            // This field is set without ParseOneField, so the kind and int range are checked here;
            // a refused value leaves the folder id as the XML left it.
            if (ValueText(member->value, /*integral=*/true, text))
                recipe.SetField(F_FOLDER_ID, text, 0);
            else
                DLog(wxT("JSONParseRecipe: folderid of the wrong kind skipped"));
        }
        else if (name == wxT("mtime") || name == wxT("uid") || name == wxT("id"))
        {
            // The flag can be ignored: these three names are always translated, never refused.
            bool refused = false;
            ParseOneField(recipe, ItemKeyToField(name, refused), member->value);
        }
        else if (name == wxT("private") || name == wxT("isfolder") || name == wxT("rating") ||
                 name == wxT("commentcount"))
        {
            ParseOneField(recipe, name, member->value);
        }
    }
    recipe.GetSchema()->RunImportHook(recipe);
    return recipeId;
}

// Returns a table even when `value` is no array, then an empty one. The table owns its items and
// the caller must free it.
int QVCloudJson::JSONParseArray(const rapidjson::Value& value, QDb* db, int itemType)
{
    QData table(db, db->NewTable(itemType, itemType, nullptr, /*ownData=*/true, TEMP_TABLE_GROWTH));
    if (!value.IsArray())
    {
        DLog(wxT("JSONParseArray: not an array"));
        return table.GetId();
    }
    for (const rapidjson::Value& element : value.GetArray())
    {
        // Skipped elements leave no gap, so an item's place in the table can differ from its place
        // in the array.
        if (!element.IsObject())
            continue;
        int id = 0;
        if (itemType == RT_RECIPE)
        {
            id = JSONParseRecipe(element, db);
        }
        else
        {
            QData record(db, db->New(itemType));
            if (record.IsValid())
            {
                JSONParseObject(element, record);
                id = record.GetId();
            }
            else
            {
                DLog(wxT("JSONParseArray: no record type %d"), itemType);
            }
        }
        if (id > 0)
            table.BaseTAdd(id);
    }
    return table.GetId();
}

// Gives the first element that could be read, or 0: for [5, {...}] that is the object. The caller
// takes over the record; any further items go with the table.
int QVCloudJson::JSONParseItemFromArray(const rapidjson::Value& value, QDb* db, int itemType)
{
    QData table(db, JSONParseArray(value, db, itemType));
    int first = 0;
    if (table.TGetSize() > 0)
    {
        first = table.TGetItem(0);
        table.BaseTUnlinkItem(0);
    }
    table.Free();
    return first;
}

bool QVCloudJson::JSONParseMashSteps(QData& mash, const wxString& text)
{
    rapidjson::Document document;
    if (!Parse(text, document))
    {
        ReportBadSteps(L"HasParseError", text);
        return false;
    }
    if (!document.IsObject())
    {
        ReportBadSteps(L"!IsObject", text);
        return false;
    }
    // Expects {"Data": {"MashStep": ...}}, with an array of steps or a single step object. Each
    // level is checked to be an object before FindMember is called on it.
    auto data = document.FindMember("Data");
    const rapidjson::Value* steps = nullptr;
    if (data != document.MemberEnd() && data->value.IsObject())
    {
        auto member = data->value.FindMember("MashStep");
        if (member != data->value.MemberEnd())
            steps = &member->value;
    }
    if (!steps)
    {
        ReportBadSteps(L"!MashStep", text);
        return false;
    }
    QDb* db = mash.GetDb();
    QData stepTable(db, mash.GetInt(F_MH_STEPS));
    if (!stepTable.IsTable())
    {
        DLog(wxT("JSONParseMashSteps: the mash has no step table"));
        return false;
    }
    if (steps->IsArray())
    {
        QData downloaded(db, JSONParseArray(*steps, db, RT_MASH_STEP));
        // The old steps are dropped only once the new array has been read.
        stepTable.TEmpty(/*unlink=*/false);
        // Clones are added because the downloaded table owns its items and frees them below;
        // adding the items themselves would leave the mash with dead ids.
        for (int i = 0; i < downloaded.TGetSize(); ++i)
            stepTable.BaseTAdd(QData(db, downloaded.TGetItem(i)).Clone());
        downloaded.Free();
    }
    else if (steps->IsObject())
    {
        QData step(db, db->New(RT_MASH_STEP));
        if (step.IsValid())
        {
            JSONParseObject(*steps, step);
            stepTable.BaseTAdd(step.GetId());
        }
    }
    return true;
}
