// Records from the cloud service's JSON replies: an array of item objects becomes a temporary
// table of new records, one key per field by its name. Recipes travel as native XML under "qvmx",
// a mash profile's steps as a JSON text of their own under "F_MH_STEPS".
// Replies come from outside: a value of the wrong kind skips its member with a log line, system
// fields are set only through "id", "uid" and "mtime", and no nesting can exhaust the stack.
#pragma once

#include <rapidjson/fwd.h>
#include <wx/string.h>

class QData;
class QDb;

class QVCloudJson
{
public:
    // Parses a reply's payload with the parser's own stack (deep nesting cannot overflow the
    // program's). False, with the document in error, for text that is not JSON.
    static bool Parse(const wxString& text, rapidjson::Document& document);

    // A new temporary table in `db` (owning its items, growth 32, table id and item type both
    // `itemType`) with one record per object element of the array `value`, in order; elements of
    // another kind, and recipes that do not read, are left out. Returns the table's record id;
    // a table is always made (empty when `value` is no array). The caller frees it.
    static int JSONParseArray(const rapidjson::Value& value, QDb* db, int itemType);
    // The record of the first usable element of the array, taken out of its temporary table; 0
    // when there is none. The caller owns the record.
    static int JSONParseItemFromArray(const rapidjson::Value& value, QDb* db, int itemType);
    // A recipe from one recipe object: the record read from its "qvmx" text, then its folder,
    // cloud id, uid, time and the four summary fields. 0 (logged) when the text is missing or
    // does not read.
    static int JSONParseRecipe(const rapidjson::Value& value, QDb* db);
    // Fills an existing record from one object, then runs its type's import hook; always true
    // for an object.
    static bool JSONParseObject(const rapidjson::Value& value, QData& record);
    // Sets the field named `key` from `value` in the raw native form: false, changing nothing,
    // when the record type has no such field or it is one the program keeps itself; a value of
    // the wrong kind is skipped with a log line (true).
    static bool ParseOneField(QData& record, const wxString& key, const rapidjson::Value& value);
    // Fills the step table of a mash from the text {"Data":{"MashStep": steps}}; steps is an array
    // (the steps are replaced) or one object (added). A text that does not parse, or lacks "Data"
    // or "MashStep", is reported and leaves the steps alone (false).
    static bool JSONParseMashSteps(QData& mash, const wxString& text);

    // The text that sets a field from a JSON value: a 32-bit integer in decimal, any other number
    // with seven decimals, a string as it is. False for true, false, null, arrays, objects,
    // integers beyond 32 bits, and (`integral`) a number that no 32-bit integer field holds.
    static bool ValueText(const rapidjson::Value& value, bool integral, wxString& text);

    static constexpr int RECIPE_READ_TABLE = 4533;  // table id of the table a "qvmx" text fills
};
