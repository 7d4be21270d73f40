// The fuzz targets of the readers of outside data, with the record types they read into: a brew
// sheet with a field of every kind, a sub-record and a mash-step table, a node holding a table of
// its own type, and recipes, hops and styles read through other programs' element names.
#include "QVFuzzTargets.h"

#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QSchema.h"
#include "QStream.h"
#include "VEquation.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VSeams.h"

#include <wx/arrstr.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
enum QVFuzzIds
{
    SHEET_TYPE = 30100,
    SHEET_NAME = 30101,
    SHEET_NOTES = 30102,
    SHEET_COUNT = 30103,
    SHEET_GRAVITY = 30104,
    SHEET_BREWED = 30105,
    SHEET_FORM = 30106,
    SHEET_DONE = 30107,
    SHEET_EXTRA = 30108,
    SHEET_CHECKED = 30109,
    SHEET_NODES = 30110,
    STEP_TYPE = QData::MASH_STEP_TYPE,
    STEP_NAME = 30121,
    STEP_TEMP = 30122,
    EXTRA_TYPE = 30130,
    EXTRA_LABEL = 30131,
    NODE_TYPE = 30140,
    NODE_NAME = 30141,
    NODE_CHILDREN = 30142,
    HOP_TYPE = 30150,
    HOP_NAME = 30151,
    HOP_ALPHA = 30152,
    STYLE_TYPE = 30160,
    STYLE_NAME = 30161,
    RECIPE_TYPE = 30170,
    RECIPE_NAME = 30171,
    RECIPE_BATCH = 30172,
    RECIPE_HOPS = 30173,
    RECIPE_STYLE = 30174,
    TABLE_ID = 30199,
};

time_t QVFuzzClock()
{
    return 1750000000;  // a fixed moment: "now" must not differ between two readings
}

wxString& FuzzFolder()
{
    static wxString folder;
    return folder;
}

bool QVFuzzHopImport(QData& hop, wxString& tag, wxString& value)
{
    if (tag != wxT("ALPHA"))
        return false;
    hop.SetDouble(HOP_ALPHA, QStringToDouble(value, QV_TEXT_STORAGE));
    return true;
}

void QVFuzzDeclare(QDb& db)
{
    QSchema* step = new QSchema(db, STEP_TYPE, wxT("MashStep"));
    step->AddVText(STEP_NAME, wxT("Name"), wxT(""));
    step->AddDouble(STEP_TEMP, wxT("Temp"), 152.0, 0);

    QSchema* extra = new QSchema(db, EXTRA_TYPE, wxT("Extra Info"));
    extra->AddVText(EXTRA_LABEL, wxT("Label"), wxT(""));

    QSchema* node = new QSchema(db, NODE_TYPE, wxT("Node"));
    node->AddVText(NODE_NAME, wxT("Name"), wxT(""));
    node->AddTable(NODE_CHILDREN, wxT("Children"), NODE_TYPE);

    // Every kind of stored field, the mash's step table under its fixed id, and nested tables.
    wxArrayString forms;
    forms.Add(wxT("Pellet"));
    forms.Add(wxT("Leaf"));
    QSchema* sheet = new QSchema(db, SHEET_TYPE, wxT("Brew Sheet"));
    sheet->AddList(SHEET_FORM, wxT("Form"), forms, 0);
    sheet->AddFixedText(SHEET_NAME, wxT("Name"), 40, wxT("New sheet"));
    sheet->AddDate(SHEET_CHECKED, wxT("Checked"), 1700000000L, QFMT_WITH_TIME);
    sheet->AddInt(SHEET_DONE, wxT("Done"), 0, QFMT_BOOL);
    sheet->AddTable(QData::MASH_STEPS_FIELD, wxT("steps"), STEP_TYPE);
    sheet->AddDouble(SHEET_GRAVITY, wxT("Gravity"), 1.050, 0);
    sheet->AddVText(SHEET_NOTES, wxT("Notes"), wxT(""));
    sheet->AddObject(SHEET_EXTRA, *extra, 0);
    sheet->AddInt(SHEET_COUNT, wxT("Count"), 0, 0);
    sheet->AddTable(SHEET_NODES, wxT("Nodes"), NODE_TYPE);
    sheet->AddDate(SHEET_BREWED, wxT("Brewed"), 1700000000L, 0);

    QSchema* hop = new QSchema(db, HOP_TYPE, wxT("Bx Hop"));
    hop->AddFixedText(HOP_NAME, wxT("Name"), 64, wxT(""));
    hop->AddDouble(HOP_ALPHA, wxT("Alpha"), 0, 0);
    hop->AddNameAlias(wxT("NAME"), HOP_NAME);
    hop->SetXMLImportFunc(QVFuzzHopImport);
    db.AddSchemaAlias(*hop, wxT("HOP"));

    QSchema* style = new QSchema(db, STYLE_TYPE, wxT("Bx Style"));
    style->AddFixedText(STYLE_NAME, wxT("Name"), 64, wxT(""));
    style->AddNameAlias(wxT("NAME"), STYLE_NAME);

    QSchema* recipe = new QSchema(db, RECIPE_TYPE, wxT("Bx Recipe"));
    recipe->AddFixedText(RECIPE_NAME, wxT("Name"), 64, wxT(""));
    recipe->AddDouble(RECIPE_BATCH, wxT("Batch"), 0, 0);
    recipe->AddTable(RECIPE_HOPS, wxT("Hop Table"), HOP_TYPE);
    recipe->AddObject(RECIPE_STYLE, *style, 0);
    recipe->AddNameAlias(wxT("NAME"), RECIPE_NAME);
    recipe->AddNameAlias(wxT("BATCH_SIZE"), RECIPE_BATCH);
    recipe->AddXMLName(RECIPE_HOPS, wxT("hops"));
    recipe->AddXMLName(RECIPE_STYLE, wxT("style"));
    db.AddSchemaAlias(*recipe, wxT("RECIPE"));
}

int QVFuzzNewTable(QDb& db, int itemType)
{
    return db.NewTable(TABLE_ID, itemType, wxT("Sheets"), /*ownData=*/true, 16);
}

wxString QVFuzzTableXML(QData& table)
{
    QStream out;
    out.OpenOutputString(wxEmptyString, QSTREAM_XML);
    table.WriteTable(out);
    wxString text;
    out.GetOutputString(text);
    return text;
}

// A table that was read is written, read into a new table and written again: the two writings
// must be the same, and the second reading must not fail.
void QVFuzzCheckTableRoundTrip(QDb& db, QData& table)
{
    const wxString first = QVFuzzTableXML(table);
    QData again(&db, QVFuzzNewTable(db, table.TGetType()));
    QStream in;
    in.OpenInputString(first, QSTREAM_XML);
    wxString root;
    QVFuzzCheck(again.ReadTable(in, root), "a written table file does not read back");
    QVFuzzCheck(QVFuzzTableXML(again) == first, "a table file changes when read and written");
    again.Free();
}

// Every record made while reading has been freed with its table.
void QVFuzzCheckAllFreed(QDb& db)
{
    QVFuzzCheck(db.GetBlockCount() == 0, "a record outlived the table it was read into");
}

// ---- The targets ------------------------------------------------------------------------------

int QVFuzzXml(const uint8_t* data, size_t size)
{
    const wxString path = QVFuzzWriteInput(data, size, wxT("input.xml"));
    // The kinds differ in reading only by UTF-8: the raw-bytes kind takes each byte as it is.
    for (int kind : {QSTREAM_XML, QSTREAM_RAW_BYTES})
    {
        QStream in;
        QVFuzzCheck(in.OpenFile(path, QSTREAM_READ, kind), "the input file cannot be read");
        wxString tag, text;
        for (int mode = 0; in.ReadXMLToken(tag, text, mode) != QXML_EOF;)
            mode = tag == wxT("a") ? 1 : mode;  // attribute gathering in some elements
        in.Rewind();
        while (in.GetLine(text, /*decodeEntities=*/true) || !in.AtEnd())
            QStream::decodeHTMLString(text);
        in.Rewind();
        for (int n = 0; in.ReadIntStr(n, wxT(", \n"));)
        {
        }
        in.Rewind();
        QVFuzzCheck(in.ReadAll(text), "a file open for reading cannot be read whole");
    }
    return 0;
}

int QVFuzzCsv(const uint8_t* data, size_t size)
{
    QStream in;
    in.OpenFile(QVFuzzWriteInput(data, size, wxT("input.csv")), QSTREAM_READ, QSTREAM_TEXT);
    wxArrayString fields;
    while (in.ReadCSVLine(fields))
        QVFuzzCheck(!fields.IsEmpty(), "a CSV line gave no field");
    return 0;
}

int QVFuzzTable(const uint8_t* data, size_t size)
{
    const wxString path = QVFuzzWriteInput(data, size, wxT("input.qvmx"));
    {
        QDb db;
        QVFuzzDeclare(db);
        QData table(&db, QVFuzzNewTable(db, SHEET_TYPE));
        QStream in;
        in.OpenFile(path, QSTREAM_READ, QSTREAM_XML);
        wxString root;
        if (table.ReadTable(in, root))
            QVFuzzCheckTableRoundTrip(db, table);
        table.Free();
        // A table file followed by its change log, replayed.
        QData logged(&db, QVFuzzNewTable(db, SHEET_TYPE));
        logged.TEnableTxLogging(true);
        logged.LoadTable(path, nullptr, false);
        logged.Free();
        QVFuzzCheckAllFreed(db);
    }
    // The whole-database form, into the registered tables.
    QDb db;
    QVFuzzDeclare(db);
    db.AddTopTable(QVFuzzNewTable(db, SHEET_TYPE), TABLE_ID);
    db.ReadDb(path.wc_str());
    return 0;
}

int QVFuzzBeerXml(const uint8_t* data, size_t size)
{
    QDb db;
    QVFuzzDeclare(db);
    QData table(&db, QVFuzzNewTable(db, RECIPE_TYPE));
    QStream in;
    in.OpenFile(QVFuzzWriteInput(data, size, wxT("input.xml")), QSTREAM_READ, QSTREAM_XML);
    in.SetNonNativeXML(true);
    wxString root;
    table.ReadTable(in, root);
    table.Free();
    QVFuzzCheckAllFreed(db);
    return 0;
}

wxString QVFuzzLocalJSON(QData& table)
{
    wxString text;
    table.JSONEncodeLocalTable(text, 0);
    return text;
}

int QVFuzzJson(const uint8_t* data, size_t size)
{
    const wxString text = QFromUTF8Lossy(reinterpret_cast<const char*>(data), size);
    QDb db;
    QVFuzzDeclare(db);
    // The local form of a sub-table column: what is read is written, read and written again the
    // same.
    QData table(&db, QVFuzzNewTable(db, SHEET_TYPE));
    if (QData::JSONParseLocalTable(table, text, SHEET_TYPE))
    {
        const wxString first = QVFuzzLocalJSON(table);
        QData again(&db, QVFuzzNewTable(db, SHEET_TYPE));
        QVFuzzCheck(QData::JSONParseLocalTable(again, first, SHEET_TYPE),
                    "written local JSON does not read back");
        QVFuzzCheck(QVFuzzLocalJSON(again) == first, "local JSON changes when read and written");
        again.Free();
    }
    // The cloud form of a table, a record's local object and a mash with its stored steps.
    QData steps(&db, QVFuzzNewTable(db, STEP_TYPE));
    QData::JSONParseTable(steps, text, STEP_TYPE);
    QData sheet(db, *db.GetSchema(SHEET_TYPE));
    QData::JSONParseLocalObject(sheet, text);
    QData::ParseMashObject(sheet, text);
    table.Free();
    steps.Free();
    sheet.Free();
    QVFuzzCheckAllFreed(db);
    return 0;
}

int QVFuzzEquation(const uint8_t* data, size_t size)
{
    const wxString text = QFromUTF8Lossy(reinterpret_cast<const char*>(data), size);
    for (int unit : {0, 1, 8, 21, 40, 61})
        QVFuzzCheck(std::isfinite(QGetEqnString(text, unit)), "a typed quantity is not finite");
    QVFuzzCheck(std::isfinite(QCalcIt(text)), "an expression is not finite");
    return 0;
}

int QVFuzzSettings(const uint8_t* data, size_t size)
{
    // What is read is saved, read and saved again the same.
    const wxString path = QVFuzzWriteInput(data, size, wxT("QuillVane4.txt"));
    QOpts::LoadSaveAppData(/*save=*/false);
    QVFuzzCheck(QOpts::LoadSaveAppData(/*save=*/true), "the settings file cannot be saved");
    wxString first, second;
    wxFFile(path, wxT("rb")).ReadAll(&first, wxConvISO8859_1);
    QVFuzzCheck(QOpts::LoadSaveAppData(/*save=*/false), "a saved settings file does not read");
    QVFuzzCheck(QOpts::LoadSaveAppData(/*save=*/true), "the settings file cannot be saved");
    wxFFile(path, wxT("rb")).ReadAll(&second, wxConvISO8859_1);
    QVFuzzCheck(first == second, "the settings change when read and saved");
    return 0;
}

const QVFuzzTarget kQVFuzzTargets[] = {
    {"xml", QVFuzzXml},           {"csv", QVFuzzCsv},   {"table", QVFuzzTable},
    {"beerxml", QVFuzzBeerXml},   {"json", QVFuzzJson}, {"equation", QVFuzzEquation},
    {"settings", QVFuzzSettings}, {nullptr, nullptr},
};
}  // namespace

// The fuzzer keeps an input that fails a property, and the tests stop on it.
void QVFuzzCheck(bool holds, const char* what)
{
    if (holds)
        return;
    fprintf(stderr, "QVFuzz: %s\n", what);
    abort();
}

const wxString& QVFuzzFolder()
{
    return FuzzFolder();
}

// A file, so that the stream's buffered file reading is used.
wxString QVFuzzWriteInput(const uint8_t* data, size_t size, const wxString& name)
{
    const wxString path = QVFuzzFolder() + name;
    FILE* file = fopen(path.fn_str(), "wb");
    QVFuzzCheck(file != nullptr, "the input file cannot be written");
    if (size > 0)
        fwrite(data, 1, size, file);
    fclose(file);
    return path;
}

void QVFuzzSetUp()
{
    char pattern[] = "/tmp/qvfuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    QVFuzzCheck(made != nullptr, "no temporary folder");
    FuzzFolder() = wxString::FromUTF8(made) + wxT("/");
    atexit([] { wxFileName::Rmdir(QVFuzzFolder(), wxPATH_RMDIR_RECURSIVE); });
    static QOpts opts;  // names the settings file
    QOpts::SetAppDataDir(QVFuzzFolder());
    VSetClock(QVFuzzClock);
    QInitLocale();
}

const QVFuzzTarget* QVFuzzTargets()
{
    // The library's targets, then the application's.
    static const std::vector<QVFuzzTarget> all = []
    {
        std::vector<QVFuzzTarget> list;
        for (const QVFuzzTarget* t = kQVFuzzTargets; t->name; ++t)
            list.push_back(*t);
        for (const QVFuzzTarget* t = QVFuzzAppTargets(); t->name; ++t)
            list.push_back(*t);
        list.push_back({nullptr, nullptr});
        return list;
    }();
    return all.data();
}

const QVFuzzTarget* QVFuzzFind(const char* name)
{
    for (const QVFuzzTarget* target = QVFuzzTargets(); name && target->name; ++target)
        if (strcmp(target->name, name) == 0)
            return target;
    return nullptr;
}
