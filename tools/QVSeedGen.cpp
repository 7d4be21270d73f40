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
// (a step of a mash), written as a record line. An unknown type or field, or a value that does
// not read, fails the build and nothing is written.
#include "QData.h"
#include "QDb.h"
#include "QField.h"
#include "QSchema.h"
#include "QSqlDb.h"
#include "QVResIds.h"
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
// module that declares it and the sub-table field that "+" lines fill (0 for none). A later
// table module adds its row here.
struct SeedTable
{
    const wchar_t* section;
    int tableId;
    void (*init)(QDb&);
    int itemsField;
};
const SeedTable SEED_TABLES[] = {
    {L"Misc", RT_MISC, &QVMisc::InitMiscSchema, 0},
    {L"Hops", RT_HOPS, &QVHops::InitHopsSchema, 0},
    {L"Grain", RT_GRAIN, &QVGrain::InitGrainSchema, 0},
    {L"Mash", RT_MASH, &QVMash::InitMashSchema, F_MH_STEPS},
    {L"Carbonation", RT_CARBONATION, &QVCarb::InitCarbSchema, 0},
    {L"Age", RT_AGE, &QVAge::InitAgeSchema, 0},
    {L"Equipment", RT_EQUIPMENT, &QVEquip::InitEquipSchema, 0},
    {L"Water", RT_WATER, &QVWater::InitWaterSchema, 0},
    {L"Yeast", RT_YEAST, &QVYeast::InitYeastSchema, 0},
    {L"Style", RT_STYLE, &QVStyle::InitStyleSchema, 0},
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

// Reads a number with its unit for the field: the value in the field's native unit (the unit
// given is converted here, since no option store says what the brewer reads), or false with
// the problem when the value does not read.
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
    const int kind = f.m_unitType & MEASURED;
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
    const int field = f.GetFieldId();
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

// An item of the pending record's sub-table.
void AddItem(QDb& db, Pending& pending, const wxString& line, const wxString& where)
{
    if (!pending.id || !pending.table->itemsField)
    {
        Fail(where, wxT("a \"+\" line without a record above that holds items"));
        return;
    }
    QData items(&db, QData(&db, pending.id).GetObject(pending.table->itemsField));
    QData item(&db, db.New(items.TGetType()));
    SetSeedFields(item, line, where);
    items.TAdd(item.GetId());
}

// Reads one source into the tables; records go to the table of the last section.
void ReadSource(QDb& db, const wxString& path)
{
    wxTextFile file;
    if (!wxFileExists(path) || !file.Open(path))
    {
        Fail(path, wxT("cannot be read"));
        return;
    }
    const SeedTable* table = nullptr;
    Pending pending;
    for (size_t n = 0; n < file.GetLineCount(); ++n)
    {
        const wxString line = file[n].Strip(wxString::both);
        const wxString where = wxString::Format(wxT("%s:%zu"), path, n + 1);
        if (line.empty() || line.StartsWith(wxT("#")))
            continue;
        if (line.StartsWith(wxT("+")))
        {
            AddItem(db, pending, line.Mid(1), where);
            continue;
        }
        Finish(db, pending);
        if (line.StartsWith(wxT("[")) && line.EndsWith(wxT("]")))
        {
            table = FindTable(line.Mid(1, line.length() - 2));
            if (!table)
                Fail(where, wxT("unknown record type: ") + line);
            continue;
        }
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
    for (int i = 3; i < argc; ++i)
        ReadSource(db, wxString::FromUTF8(argv[i]));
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
