// Build-time generator of the resource database: reads the text sources of every resource row and
// writes "Resources.sqlite" (tables "String", "Field", "Menu" and "Option") and a C++ header that
// names every resource id and every option's default. It refuses to write anything when an id or a
// name is used twice, a row lacks a text its table requires, a text is longer than its field holds,
// or the default of a number option is no number.
//
// Source format, one row per line ("#" starts a comment line):
//   [String]                          the table the following rows belong to
//   S_NAME | 1234 | Value=Some text | Description=what it is for
// Texts may hold "\|", "\n", "\t" and "\\". A string used as a printf format declares its
// arguments with "Args=" and one letter per conversion (d integer, f floating, s text), as in
//   S_NAME | 1235 | Value=%.1f g in %d l | Args=fd
// and the generator refuses it when the conversions of its text differ; Args is not stored.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct ResField
{
    const char* name;
    int maxLength;  // characters, 0 for a text of any length
    bool required;
    bool isInt;  // stored as an integer column
};

struct ResTable
{
    const char* name;
    std::vector<ResField> fields;  // in column order, after the symbolic name and before RID
    const char* nameColumn;
};

const std::vector<ResTable>& Tables()
{
    static const std::vector<ResTable> tables = {
        {"String", {{"Value", 0, true, false}, {"Description", 80, false, false}}, "Name"},
        {"Field",
         {{"Description", 80, false, false},
          {"Label", 48, true, false},
          {"Column_Name", 48, false, false},
          {"Units", 32, false, false},
          {"Tip", 0, false, false}},
         "Name"},
        {"Menu",
         {{"Short_Name", 32, true, false},
          {"Menu_Name", 64, true, false},
          {"Icon_File", 64, false, false},
          {"Description", 80, false, false},
          {"Help_Name", 32, false, false},
          {"Tip", 0, false, false}},
         "Name"},
        {"Option",
         {{"Option_Name", 64, true, false},
          {"DefaultVal", 32, false, false},
          {"Type", 0, true, true},
          {"Description", 64, false, false}},
         "Res_Name"},
    };
    return tables;
}

struct ResRow
{
    const ResTable* table = nullptr;
    std::string name;
    int id = 0;
    std::map<std::string, std::string> texts;
    std::string where;  // file:line, for messages
    bool hasArgs = false;
    std::string args;  // declared conversions of a format text, one letter each
};

int g_errors = 0;

void Fail(const std::string& where, const std::string& what)
{
    std::fprintf(stderr, "%s: error: %s\n", where.c_str(), what.c_str());
    ++g_errors;
}

std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Splits at unescaped "|" and resolves the escapes of each part.
std::vector<std::string> SplitRow(const std::string& line)
{
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < line.size(); ++i)
    {
        char c = line[i];
        if (c == '\\' && i + 1 < line.size())
        {
            char n = line[++i];
            parts.back() += n == 'n' ? '\n' : n == 't' ? '\t' : n;
        }
        else if (c == '|')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    for (auto& p : parts)
        p = Trim(p);
    return parts;
}

size_t Utf8Length(const std::string& s)
{
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

const ResField* FindField(const ResTable& table, const std::string& name)
{
    for (const auto& f : table.fields)
        if (name == f.name)
            return &f;
    return nullptr;
}

int OptionTypeCode(const std::string& text)
{
    static const char* names[] = {"String", "Integer", "Double", "Date"};
    for (int i = 0; i < 4; ++i)
        if (text == names[i])
            return i;
    return -1;
}

bool IsIdentifier(const std::string& s)
{
    if (s.empty() || !(isalpha((unsigned char)s[0]) || s[0] == '_'))
        return false;
    for (unsigned char c : s)
        if (!(isalnum(c) || c == '_'))
            return false;
    return true;
}

// The option's type code and its default as the generated header writes it.
int OptionType(const ResRow& row)
{
    auto it = row.texts.find("Type");
    return it == row.texts.end() ? -1 : OptionTypeCode(it->second);
}

std::string OptionDefault(const ResRow& row)
{
    auto it = row.texts.find("DefaultVal");
    return it == row.texts.end() ? "" : it->second;
}

// A number of C++ literal form: an optional sign, digits, for doubles a point and an exponent.
bool IsNumberText(const std::string& text, bool integer)
{
    if (text.empty())
        return true;  // no default: 0
    char* end = nullptr;
    if (integer)
        std::strtol(text.c_str(), &end, 10);
    else
        std::strtod(text.c_str(), &end);
    return *end == '\0' && text.find_first_not_of("+-0123456789.eE") == std::string::npos;
}

bool DefaultIsValid(const ResRow& row)
{
    int type = OptionType(row);
    return (type != 1 && type != 2) || IsNumberText(OptionDefault(row), type == 1);
}

// The conversions of a printf format, one letter each: d for integers and characters, f for
// floating point, s for texts, ? for anything else; "%%" is no conversion.
std::string FormatConversions(const std::string& text)
{
    std::string letters;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
            continue;
        size_t j = text.find_first_not_of("-+ #0123456789.*hlLqjzt", i + 1);
        if (j == std::string::npos)
        {
            letters += '?';  // a conversion cut off by the end of the text
            break;
        }
        char c = text[j];
        i = j;
        if (c == '%')
            continue;
        letters += std::string("diuoxXc").find(c) != std::string::npos    ? 'd'
                   : std::string("fFeEgGaA").find(c) != std::string::npos ? 'f'
                   : c == 's'                                             ? 's'
                                                                          : '?';
    }
    return letters;
}

void CheckFormatArgs(const ResRow& row)
{
    auto value = row.texts.find("Value");
    std::string found = value == row.texts.end() ? "" : FormatConversions(value->second);
    if (found != row.args)
        Fail(row.where, "format takes '" + found + "' but Args declares '" + row.args + "'");
}

void CheckRow(ResRow& row)
{
    if (!IsIdentifier(row.name) || row.name.size() > 63)
        Fail(row.where,
             "symbolic name '" + row.name + "' is not an identifier of at most 63 characters");
    if (row.id <= 0)
        Fail(row.where, "resource id must be a positive number");
    for (const auto& f : row.table->fields)
    {
        auto it = row.texts.find(f.name);
        if (f.required && (it == row.texts.end() || it->second.empty()))
            Fail(row.where, std::string("row of table ") + row.table->name + " needs " + f.name);
        if (it == row.texts.end())
            continue;
        if (f.maxLength > 0 && Utf8Length(it->second) > size_t(f.maxLength - 1))
            Fail(row.where, std::string(f.name) + " holds at most " +
                                std::to_string(f.maxLength - 1) + " characters");
        if (f.isInt && OptionTypeCode(it->second) < 0)
            Fail(row.where, "Type must be String, Integer, Double or Date");
    }
    if (row.hasArgs)
        CheckFormatArgs(row);
    if (row.table->name == std::string("Option") && !DefaultIsValid(row))
        Fail(row.where, "DefaultVal of an Integer or Double option must be a number");
}

void ReadSource(const std::string& path, std::vector<ResRow>& rows)
{
    std::ifstream in(path);
    if (!in)
    {
        Fail(path, "cannot be read");
        return;
    }
    const ResTable* table = nullptr;
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo)
    {
        std::string where = path + ":" + std::to_string(lineNo);
        std::string t = Trim(line);
        if (t.empty() || t[0] == '#')
            continue;
        if (t.front() == '[' && t.back() == ']')
        {
            table = nullptr;
            for (const auto& candidate : Tables())
                if (t.substr(1, t.size() - 2) == candidate.name)
                    table = &candidate;
            if (!table)
                Fail(where, "unknown table " + t);
            continue;
        }
        if (!table)
        {
            Fail(where, "row before any [Table] line");
            continue;
        }
        std::vector<std::string> parts = SplitRow(t);
        ResRow row;
        row.table = table;
        row.where = where;
        row.name = parts[0];
        if (parts.size() < 2)
        {
            Fail(where, "row needs a name and an id");
            continue;
        }
        row.id = std::atoi(parts[1].c_str());
        for (size_t i = 2; i < parts.size(); ++i)
        {
            size_t eq = parts[i].find('=');
            std::string key = Trim(parts[i].substr(0, eq));
            if (eq != std::string::npos && key == "Args" && table->name == std::string("String"))
            {
                if (row.hasArgs)
                    Fail(where, "field Args given twice");
                row.hasArgs = true;
                row.args = Trim(parts[i].substr(eq + 1));
                continue;
            }
            if (eq == std::string::npos || !FindField(*table, key))
            {
                Fail(where, "'" + parts[i] + "' is not a field of table " + table->name);
                continue;
            }
            if (row.texts.count(key))
                Fail(where, "field " + key + " given twice");
            row.texts[key] = Trim(parts[i].substr(eq + 1));
        }
        CheckRow(row);
        rows.push_back(row);
    }
}

void CheckUnique(const std::vector<ResRow>& rows)
{
    std::map<int, const ResRow*> ids;
    std::map<std::string, const ResRow*> names;
    for (const auto& row : rows)
    {
        auto id = ids.emplace(row.id, &row);
        if (!id.second)
            Fail(row.where, "duplicate id " + std::to_string(row.id) + ", first used at " +
                                id.first->second->where);
        std::vector<std::string> rowNames = {row.name};
        if (row.table->name == std::string("Option"))
            rowNames.push_back(row.name + "_DEFAULT");
        for (const auto& rowName : rowNames)
        {
            auto name = names.emplace(rowName, &row);
            if (!name.second)
                Fail(row.where,
                     "duplicate name " + rowName + ", first used at " + name.first->second->where);
        }
    }
}

bool Exec(sqlite3* db, const std::string& sql)
{
    char* msg = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "QVResGen: %s: %s\n", sql.c_str(), msg ? msg : "?");
    sqlite3_free(msg);
    return false;
}

// The columns every stored table begins with, then the name, the table's fields and the id.
bool CreateTable(sqlite3* db, const ResTable& table)
{
    std::string sql = std::string("CREATE TABLE \"") + table.name +
                      "\" (_PERMID_ INTEGER PRIMARY KEY, _MOD_ TEXT DEFAULT CURRENT_TIMESTAMP, "
                      "_CLOUDID_ INT DEFAULT 0, _EXTRA_ INT DEFAULT 0, \"" +
                      table.nameColumn + "\" TEXT DEFAULT ''";
    for (const auto& f : table.fields)
        sql += std::string(", \"") + f.name + (f.isInt ? "\" INT DEFAULT 0" : "\" TEXT DEFAULT ''");
    return Exec(db, sql + ", RID INT DEFAULT 0)");
}

bool InsertRow(sqlite3* db, const ResRow& row)
{
    const ResTable& table = *row.table;
    std::string sql =
        std::string("INSERT INTO \"") + table.name + "\" (\"" + table.nameColumn + "\"";
    std::string marks = "?";
    for (const auto& f : table.fields)
    {
        sql += std::string(", \"") + f.name + "\"";
        marks += ", ?";
    }
    sql += ", RID) VALUES (" + marks + ", ?)";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    int col = 1;
    sqlite3_bind_text(stmt, col++, row.name.c_str(), -1, SQLITE_TRANSIENT);
    for (const auto& f : table.fields)
    {
        auto it = row.texts.find(f.name);
        std::string text = it == row.texts.end() ? "" : it->second;
        if (f.isInt)
            sqlite3_bind_int(stmt, col++, OptionTypeCode(text));
        else
            sqlite3_bind_text(stmt, col++, text.c_str(), -1, SQLITE_TRANSIENT);
    }
    sqlite3_bind_int(stmt, col, row.id);
    bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    return ok;
}

bool WriteDatabase(const std::string& path, const std::vector<ResRow>& rows)
{
    std::string temp = path + ".tmp";
    std::remove(temp.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(temp.c_str(), &db) != SQLITE_OK)
    {
        std::fprintf(stderr, "QVResGen: cannot create %s\n", temp.c_str());
        sqlite3_close(db);
        return false;
    }
    bool ok = Exec(db, "PRAGMA encoding = \"UTF-8\"; BEGIN");
    for (const auto& table : Tables())
        ok = ok && CreateTable(db, table);
    for (const auto& row : rows)
        ok = ok && InsertRow(db, row);
    ok = ok && Exec(db, "COMMIT");
    sqlite3_close(db);
    if (ok)
        ok = std::rename(temp.c_str(), path.c_str()) == 0;
    return ok;
}

// A wide string literal of UTF-8 text.
std::string WideLiteral(const std::string& text)
{
    std::string out = "L\"";
    for (char c : text)
    {
        if (c == '\\' || c == '"')
            out += '\\';
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out + "\"";
}

// NAME_DEFAULT: an int, a double, or a wide text for text and date options.
std::string DefaultLine(const ResRow& row)
{
    std::string text = OptionDefault(row);
    switch (OptionType(row))
    {
    case 1:
        return "constexpr int " + row.name + "_DEFAULT = " + (text.empty() ? "0" : text) + ";\n";
    case 2:
        return "constexpr double " + row.name + "_DEFAULT = " + (text.empty() ? "0" : text) + ";\n";
    default:
        return "constexpr const wchar_t* " + row.name + "_DEFAULT = " + WideLiteral(text) + ";\n";
    }
}

std::string HeaderText(const std::vector<ResRow>& rows)
{
    std::ostringstream out;
    out << "// Resource ids and option defaults of QuillVane4, generated from "
           "resources/text/*.res.\n"
        << "// Do not edit.\n"
        << "#pragma once\n";
    for (const auto& table : Tables())
    {
        out << "\n// " << table.name << "\n";
        for (const auto& row : rows)
            if (row.table == &table)
                out << "constexpr int " << row.name << " = " << row.id << ";\n";
    }
    out << "\n// Option defaults\n";
    for (const auto& row : rows)
        if (row.table->name == std::string("Option"))
            out << DefaultLine(row);
    return out.str();
}

// Leaves an unchanged header alone so that nothing that includes it is rebuilt.
bool WriteHeader(const std::string& path, const std::string& text)
{
    std::ifstream old(path);
    std::stringstream current;
    current << old.rdbuf();
    if (old && current.str() == text)
        return true;
    std::ofstream out(path, std::ios::trunc);
    out << text;
    return bool(out);
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: QVResGen Resources.sqlite QVResIds.h sources...\n");
        return 2;
    }
    std::vector<ResRow> rows;
    for (int i = 3; i < argc; ++i)
        ReadSource(argv[i], rows);
    CheckUnique(rows);
    if (g_errors)
    {
        std::fprintf(stderr, "QVResGen: %d error(s); nothing written\n", g_errors);
        return 1;
    }
    if (!WriteDatabase(argv[1], rows) || !WriteHeader(argv[2], HeaderText(rows)))
        return 1;
    return 0;
}
