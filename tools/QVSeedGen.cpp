// Build-time tool: writes the seed database that a new data folder starts with ("QuillVane.sqlite"
// of the installation) from the readable sources in resources/seed/, declaring the record types
// with the table modules themselves and writing the rows with the program's own SQL writer.
//   QVSeedGen <resource folder> <output .sqlite> <seed sources...>
//
// A source holds sections "[Type]" naming a record type, then one record a line as
// "field=value | field=value ...": fields by their stored name or lower-case alias, lists by a
// caption or BeerXML word, bools "true" or "false", numbers with "." and, for a field measured in
// units (weight, volume, colour, gravity, temperature), the unit after the number ("3.5 SRM",
// "1 lb"), and without one for a field of a fixed label ("75" for a yield in %). Lines starting
// with "#" are comments. A line starting with "+" is an item of the sub-table of the record above
// (a step of a mash), written as a record line. A record type whose items are rows of the other
// tables (a recipe) is read after every other source, and its "+" lines name the row to copy
// first, "Grain=Pale Malt (2 Row) | amount=9 lb": the copy becomes the record's profile of that
// type when it has one (a recipe's equipment, style, mash ...), else an item of its list, and the
// fields that follow are set on the copy. An unknown type, field or row, or a value that does not
// read, fails the build and nothing is written.
#include "QData.h"
#include "QDb.h"
#include "QField.h"
#include "QSchema.h"
#include "QSqlDb.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "Tables/QVAge.h"
#include "Tables/QVCarb.h"
#include "Tables/QVEquip.h"
#include "Tables/QVGrain.h"
#include "Tables/QVHops.h"
#include "Tables/QVMash.h"
#include "Tables/QVMisc.h"
#include "Tables/QVStyle.h"
#include "Tables/QVWater.h"
#include "Tables/QVYeast.h"
#include "VGlobals.h"
#include "VUnits.h"
#include "QVToolStart.h"

#include <wx/filefn.h>
#include <wx/init.h>
#include <wx/textfile.h>
#include <wx/tokenzr.h>

#include <cstdio>
#include <vector>

namespace
{
// The tables the seed may fill: a section's record type, its top table, the initialiser of the
// module that declares it, the sub-table field that "+" lines fill (0 for none), whether its rows
// are profiles (a recipe holds its own copy of one) rather than ingredients, and whether its "+"
// lines copy rows of the other tables (read once those are all read). A later table module adds
// its row here.
struct SeedTable
{
    const wchar_t* section;
    int tableId;
    void (*init)(QDb&);
    int itemsField;
    bool profile;
    bool copiesRows;
};
const SeedTable SEED_TABLES[] = {
    {L"Misc", RT_MISC, &QVMisc::InitMiscSchema, 0, false, false},
    {L"Hops", RT_HOPS, &QVHops::InitHopsSchema, 0, false, false},
    {L"Grain", RT_GRAIN, &QVGrain::InitGrainSchema, 0, false, false},
    {L"Mash", RT_MASH, &QVMash::InitMashSchema, F_MH_STEPS, true, false},
    {L"Carbonation", RT_CARBONATION, &QVCarb::InitCarbSchema, 0, true, false},
    {L"Age", RT_AGE, &QVAge::InitAgeSchema, 0, true, false},
    {L"Equipment", RT_EQUIPMENT, &QVEquip::InitEquipSchema, 0, true, false},
    {L"Water", RT_WATER, &QVWater::InitWaterSchema, 0, false, false},
    {L"Yeast", RT_YEAST, &QVYeast::InitYeastSchema, 0, false, false},
    {L"Style", RT_STYLE, &QVStyle::InitStyleSchema, 0, true, false},
    {L"Recipe", RT_RECIPE, &QVRecipe::InitRecipeWithItsTypes, F_R_INGREDIENTS, false, true},
};

// The unit kinds that a seed value must name its unit for.
const int MEASURED = QUT_WEIGHT | QUT_VOLUME | QUT_COLOR | QUT_GRAVITY | QUT_TEMPERATURE;

int g_errors = 0;

void Fail(const wxString& where, const wxString& what)
{
    std::fprintf(stderr, "%s: %s\n", static_cast<const char*>(where.utf8_str()),
                 static_cast<const char*>(what.utf8_str()));
    ++g_errors;
}

const SeedTable* FindTable(const wxString& section)
{
    for (const SeedTable& t : SEED_TABLES)
        if (section == t.section)
            return &t;
    return nullptr;
}

// The code of a list text: a caption or an XML word, compared without case; -1 for none.
int ListCode(const QField& f, const wxString& text)
{
    for (size_t i = 0; i < f.m_choices.size(); ++i)
        if (text.CmpNoCase(f.m_choices[i]) == 0 ||
            (i < f.m_xmlChoices.size() && text.CmpNoCase(f.m_xmlChoices[i]) == 0))
            return int(i);
    return -1;
}

// Reads a number with its unit for the field: the value in the record's native unit of the field
// (the unit given is converted here, since no option store says what the brewer reads), or false
// with the problem when the value does not read.
bool NumberValue(QData& record, const QField& f, const wxString& text, double& value,
                 wxString& problem)
{
    wxString number = text.BeforeFirst(wxT(' '));
    wxString unit = text.AfterFirst(wxT(' ')).Trim(false).Trim();
    if (!number.ToCDouble(&value))
    {
        problem = wxT("not a number: ") + text;
        return false;
    }
    // The unit may be of the field's declared kind or of the kind the record stores it in (a
    // juice's amount is a volume, though fermentables are weighed).
    const int field = f.GetFieldId();
    const int kind = (f.m_unitType | QGetUnitType(record.GetFieldNativeUnits(field))) & MEASURED;
    if (kind == 0)
    {
        if (!unit.empty())
            problem = wxT("a plain number is wanted: ") + text;
        return unit.empty();
    }
    const int unitId = unit.empty() ? 0 : QGetUnitIndex(unit);
    if (!unitId || !(QGetUnitType(unitId) & kind))
    {
        problem = wxT("the number needs a unit of its kind: ") + text;
        return false;
    }
    value = record.ConvertFieldUnits(value, field, unitId, record.GetFieldNativeUnits(field));
    return true;
}

// Stores one "field=value" into the record through the field-value road.
void SetSeedField(QData& record, const wxString& pair, const wxString& where)
{
    const wxString name = pair.BeforeFirst(wxT('=')).Trim(false).Trim();
    const wxString value = pair.AfterFirst(wxT('=')).Trim(false).Trim();
    QSchema* type = record.GetSchema();
    const QField* f = type->GetFieldNamed(name.wc_str());
    if (!f || !pair.Contains(wxT("=")))
    {
        Fail(where, wxT("unknown field: ") + name);
        return;
    }
    wxString text = value, problem;
    if (f->GetFormat() & QFMT_LIST)
    {
        const int code = ListCode(*f, value);
        if (code < 0)
            problem = wxT("not a choice of ") + name + wxT(": ") + value;
        text = code < 0 ? wxString() : f->m_choices[size_t(code)];
    }
    else if (f->GetFormat() & QFMT_BOOL)
    {
        if (value != wxT("true") && value != wxT("false"))
            problem = wxT("true or false is wanted: ") + value;
    }
    else if (f->GetType() == QFIELD_INT && !value.IsNumber())
        problem = wxT("a whole number is wanted: ") + value;
    else if (f->GetType() == QFIELD_DOUBLE)
    {
        double number = 0;
        if (NumberValue(record, *f, value, number, problem))
            record.SetDouble(f->GetFieldId(), number);
        if (!problem.empty())
            Fail(where, problem);
        return;
    }
    if (problem.empty() && !record.SetField(f->GetFieldId(), text, 0))
        problem = wxT("the field takes no value: ") + name;
    if (!problem.empty())
        Fail(where, problem);
}

// The record being read: it joins its table once its sub-table items (if any) are read.
struct Pending
{
    const SeedTable* table = nullptr;
    int id = 0;
    wxString where;
};

void SetSeedFields(QData& record, const wxString& line, const wxString& where)
{
    wxStringTokenizer pairs(line, wxT("|"));
    while (pairs.HasMoreTokens())
        SetSeedField(record, pairs.GetNextToken(), where);
}

void Finish(QDb& db, Pending& pending)
{
    if (!pending.id)
        return;
    QData record(&db, pending.id);
    if (record.GetName().empty())
        Fail(pending.where, wxT("a record without a name"));
    // Read from a file like any other: the type's import hook gives what follows from the
    // values (a fermentable's use by its type, an acid malt's acid).
    record.GetSchema()->RunImportHook(record);
    QData(&db, db.GetTopTable(pending.table->tableId)).TAdd(record.GetId());
    pending.id = 0;
}

// The record's object field that holds a sub-record of type `typeId` (a recipe's profile of
// that type); 0 when it has none.
int ProfileField(QData& record, int typeId)
{
    QSchema* type = record.GetSchema();
    for (int i = QSchema::FIRST_FIELD_INDEX; type && i < type->GetNFields(); ++i)
    {
        const QField* f = type->GetFieldNum(i);
        if (f->IsObject() && !f->IsTable() && f->m_objectType &&
            f->m_objectType->GetSchemaId() == typeId)
            return f->m_id;
    }
    return 0;
}

// A "+" line of a record that copies rows: the named row of the named table, copied over the
// record's own profile of its type or appended to its items, then the fields that follow.
void AddCopiedRow(QDb& db, Pending& pending, const wxString& line, const wxString& where)
{
    const wxString first = line.BeforeFirst(wxT('|'));
    const wxString rest = line.Contains(wxT("|")) ? line.AfterFirst(wxT('|')) : wxString();
    const SeedTable* source = FindTable(first.BeforeFirst(wxT('=')).Trim(false).Trim());
    const wxString name = first.AfterFirst(wxT('=')).Trim(false).Trim();
    if (!source || source->copiesRows)
    {
        Fail(where, wxT("not a table to copy a row of: ") + first);
        return;
    }
    QData row(&db, QData(&db, db.GetTopTable(source->tableId)).TFindFirstItemNamed(name));
    if (!row.IsValid())
    {
        Fail(where, wxT("no row of that name: ") + first);
        return;
    }
    QData record(&db, pending.id);
    if (const int profile = source->profile ? ProfileField(record, source->tableId) : 0)
    {
        QData own(&db, record.GetObject(profile));
        own.Copy(row);
        SetSeedFields(own, rest, where);
        return;
    }
    QData item(&db, row.Clone());
    SetSeedFields(item, rest, where);
    QData(&db, record.GetObject(pending.table->itemsField)).TAdd(item.GetId());
}

// An item of the pending record's sub-table.
void AddItem(QDb& db, Pending& pending, const wxString& line, const wxString& where)
{
    if (!pending.id || !pending.table->itemsField)
    {
        Fail(where, wxT("a \"+\" line without a record above that holds items"));
        return;
    }
    if (pending.table->copiesRows)
    {
        AddCopiedRow(db, pending, line, where);
        return;
    }
    QData items(&db, QData(&db, pending.id).GetObject(pending.table->itemsField));
    QData item(&db, db.New(items.TGetType()));
    SetSeedFields(item, line, where);
    items.TAdd(item.GetId());
}

// Reads the sections of one source that belong to this pass (the first reads the tables whose
// rows stand alone, the second those that copy rows of the others); records go to the table of
// the last section.
void ReadSource(QDb& db, const wxString& path, bool copyingPass)
{
    wxTextFile file;
    if (!wxFileExists(path) || !file.Open(path))
    {
        Fail(path, wxT("cannot be read"));
        return;
    }
    const SeedTable* table = nullptr;
    bool skipping = copyingPass;  // a record before any section is reported once, in the first
    Pending pending;
    for (size_t n = 0; n < file.GetLineCount(); ++n)
    {
        const wxString line = file[n].Strip(wxString::both);
        const wxString where = wxString::Format(wxT("%s:%zu"), path, n + 1);
        if (line.empty() || line.StartsWith(wxT("#")))
            continue;
        if (line.StartsWith(wxT("+")))
        {
            if (!skipping)
                AddItem(db, pending, line.Mid(1), where);
            continue;
        }
        Finish(db, pending);
        if (line.StartsWith(wxT("[")) && line.EndsWith(wxT("]")))
        {
            table = FindTable(line.Mid(1, line.length() - 2));
            if (!table && !copyingPass)
                Fail(where, wxT("unknown record type: ") + line);
            skipping = !table || table->copiesRows != copyingPass;
            continue;
        }
        if (skipping)
            continue;
        if (!table)
        {
            Fail(where, wxT("a record before any \"[Type]\" line"));
            continue;
        }
        QData record(&db, db.New(table->tableId));
        SetSeedFields(record, line, where);
        pending = {table, record.GetId(), where};
    }
    Finish(db, pending);
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
    {
        std::fprintf(stderr, "usage: QVSeedGen <resource folder> <output.sqlite> sources...\n");
        return 2;
    }
    wxInitializer toolkit;
    if (!QVToolLoadResources("QVSeedGen", argv[1]))
        return 1;
    // The rows go into a fresh file beside the target, renamed over it when all is written: a
    // failed run leaves no half seed.
    const wxString target = wxString::FromUTF8(argv[2]);
    const wxString scratch = QVToolScratchFile(target);
    QDb db;
    std::vector<int> tables;
    for (const SeedTable& t : SEED_TABLES)
    {
        t.init(db);
        tables.push_back(t.tableId);
    }
    tables.push_back(-1);
    if (!db.OpenAndLoadSql(scratch, tables.data(), nullptr, nullptr))
    {
        std::fprintf(stderr, "QVSeedGen: %s cannot be made\n", argv[2]);
        return 1;
    }
    for (bool copyingPass : {false, true})
        for (int i = 3; i < argc; ++i)
            ReadSource(db, wxString::FromUTF8(argv[i]), copyingPass);
    bool written = g_errors == 0;
    for (const SeedTable& t : SEED_TABLES)
        written = written && db.GetSql()->InsertTopTable(&db, t.tableId, /*emptyFirst=*/true);
    db.GetSql()->Close();
    if (!written || !wxRenameFile(scratch, target, /*overwrite=*/true))
    {
        std::fprintf(stderr, "QVSeedGen: %d error(s); %s not written\n", g_errors, argv[2]);
        wxRemoveFile(scratch);
        return 1;
    }
    return 0;
}
