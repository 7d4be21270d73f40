// Hostile input: table files, native XML, other programs' XML and JSON texts crafted to reach a
// record's bookkeeping fields, to nest without end or to overflow arithmetic with stored numbers.
// Each must read as plain data or as a refusal that changes nothing, never as memory misuse: the
// tests run under AddressSanitizer and UndefinedBehaviorSanitizer.
#include "FileTestTypes.h"
#include "RecordTestTypes.h"
#include "VLocale.h"
#include "VUnits.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

namespace
{
// A record type holding a table of its own type, and a recipe whose hop table is read through
// the aliases of another program's XML, as BeerXML is.
enum HostileIds
{
    NODE_TYPE = 9801,
    NODE_NAME = 9802,
    NODE_CHILDREN = 9803,
    HOSTILE_HOP = 9811,
    HOSTILE_HOP_NAME = 9812,
    HOSTILE_RECIPE = 9821,
    HOSTILE_RECIPE_NAME = 9822,
    HOSTILE_RECIPE_HOPS = 9823,
};

// The table file of a table named "Sheets" whose items are `items`.
wxString HostileTableFile(const wxString& items, const wxString& fields = wxEmptyString)
{
    return wxT("<Sheets><Name>Sheets</Name>\n") + fields + wxT("<Data>") + items +
           wxT("</Data>\n</Sheets>\n");
}

// `open` repeated `depth` times, then `middle`, then `close` as often as `open`.
wxString HostileNest(const wxString& open, const wxString& close, int depth,
                     const wxString& middle = wxEmptyString)
{
    wxString text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += middle;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}
}  // namespace

class QDataHostileInputTest : public ::testing::Test
{
protected:
    QVFixedClock clock{1750000000};
    FileTestDb f;
    QData table{&f.db, f.NewTable(SHEET_TYPE, wxT("Sheets"))};

    QDataHostileInputTest()
    {
        QSchema* node = new QSchema(f.db, NODE_TYPE, wxT("Node"));
        node->AddVText(NODE_NAME, wxT("Name"), wxT(""));
        node->AddTable(NODE_CHILDREN, wxT("Children"), NODE_TYPE);

        QSchema* hop = new QSchema(f.db, HOSTILE_HOP, wxT("Bx Hop"));
        hop->AddVText(HOSTILE_HOP_NAME, wxT("Name"), wxT(""));
        hop->AddNameAlias(wxT("NAME"), HOSTILE_HOP_NAME);
        f.db.AddSchemaAlias(*hop, wxT("HOP"));
        QSchema* recipe = new QSchema(f.db, HOSTILE_RECIPE, wxT("Bx Recipe"));
        recipe->AddVText(HOSTILE_RECIPE_NAME, wxT("Name"), wxT(""));
        recipe->AddTable(HOSTILE_RECIPE_HOPS, wxT("Hop Table"), HOSTILE_HOP);
        recipe->AddNameAlias(wxT("NAME"), HOSTILE_RECIPE_NAME);
        recipe->AddXMLName(HOSTILE_RECIPE_HOPS, wxT("hops"));
        f.db.AddSchemaAlias(*recipe, wxT("RECIPE"));
    }

    ~QDataHostileInputTest() override
    {
        if (table.IsValid())
            table.Free();
    }

    bool ReadTable(QData& into, const wxString& text, bool nonNative = false)
    {
        QStream in;
        in.OpenInputString(text, QSTREAM_XML);
        in.SetNonNativeXML(nonNative);
        wxString root;
        return into.ReadTable(in, root);
    }

    // Reads `text` as the storage text of field `id` of one record of `type` (whose element is
    // `tag`) both ways numbers come from outside: as the item of a table file and as that of a
    // table's local JSON; `expect` looks at each record read. Whether the log tells of the field's
    // number refused.
    bool ReadNumberBothWays(QSchema& type, const wxString& tag, int id, const wxString& text,
                            const std::function<void(QData&)>& expect)
    {
        const wxString element = type.GetFieldById(id)->GetName();
        FileTestLog log;
        QData steps(&f.db, f.NewTable(type.GetSchemaId(), wxT("Steps")));
        EXPECT_TRUE(ReadTable(steps, HostileTableFile(wxT("<") + tag + wxT("><") + element +
                                                      wxT(">") + text + wxT("</") + element +
                                                      wxT("></") + tag + wxT(">"))));
        QData fromJson(&f.db, f.NewTable(type.GetSchemaId(), wxT("Steps")));
        EXPECT_TRUE(QData::JSONParseLocalTable(
            fromJson, wxT("[{\"") + element + wxT("\":\"") + text + wxT("\"}]"),
            type.GetSchemaId()));
        for (QData* read : {&steps, &fromJson})
        {
            EXPECT_EQ(read->TGetSize(), 1);
            QData item(&f.db, read->TGetItem(0));
            if (item.IsValid())
                expect(item);
            read->Free();
        }
        return log.Text().Contains(wxT("QData::CheckReadNumbers: ") + type.GetName() + wxT(" ") +
                                   element);
    }

    // The first item of the table, which the test expects to be a table.
    QData FirstTable()
    {
        QData item(&f.db, table.TGetItem(0));
        EXPECT_TRUE(item.IsTable());
        return item;
    }
};

// ---- Bookkeeping fields ------------------------------------------------------------------------

TEST_F(QDataHostileInputTest, FilesNeverSetTheBookkeepingFieldsOfANestedTable)
{
    // A folder table inside a table file, and a sub-table inside a record, each naming the table
    // being read as its change log, with absurd sizes and counters. Freeing the table freed it
    // again from inside (use after free).
    const wxString hostile = wxString::Format(
        wxT("<Name>Inner</Name>\n<TxTable>%d</TxTable>\n<Owndata>0</Owndata>\n<Size>9</Size>\n")
            wxT("<TID>4</TID>\n<Allocinc>268435455</Allocinc>\n<TxCount>2147483647</TxCount>\n")
                wxT("<TxLog>1</TxLog>\n<Dirty>1</Dirty>\n<TxPath>/elsewhere</TxPath>\n"),
        table.GetId());
    const wxString files[] = {
        HostileTableFile(wxT("<Table>") + hostile + wxT("<Data></Data></Table>")),
        HostileTableFile(wxT("<Brew-Sheet><Name>S</Name><steps>") + hostile +
                         wxT("<Data></Data></steps></Brew-Sheet>")),
    };
    for (const wxString& file : files)
    {
        SCOPED_TRACE(file.Left(60));
        table.TEmpty(/*unlink=*/false);
        ASSERT_TRUE(ReadTable(table, file));
        ASSERT_EQ(table.TGetSize(), 1);
        QData item(&f.db, table.TGetItem(0));
        QData inner = item.IsTable() ? item : QData(&f.db, item.GetObject(SHEET_STEPS));
        ASSERT_TRUE(inner.IsTable());
        EXPECT_EQ(inner.TGetName(), wxT("Inner"));
        EXPECT_EQ(inner.GetInt(F_TXTABLE), 0);
        EXPECT_EQ(inner.GetInt(F_TOWNDATA), 1);  // as the reader made it
        EXPECT_EQ(inner.GetInt(F_TSIZE), 0);
        EXPECT_EQ(inner.GetInt(F_TALLOCINC), 32);  // the reader's own growth step
        EXPECT_EQ(inner.GetInt(F_TXCOUNT), 0);
        EXPECT_EQ(inner.GetInt(F_TXLOG), 0);
        EXPECT_EQ(inner.GetString(F_TXPATH), wxT(""));
    }
    table.Free();
    EXPECT_EQ(f.db.GetBlockCount(), 0);
}

TEST_F(QDataHostileInputTest, LocalJsonNeverSetsTheBookkeepingFieldsOfATableItem)
{
    // "_Schema_" 3530 makes the item a table; its "TxTable" named the table being filled.
    const wxString json = wxString::Format(
        wxT("[{\"_Schema_\":\"3530\",\"Name\":\"T\",\"TxTable\":\"%d\",\"Owndata\":\"0\",")
            wxT("\"Allocinc\":\"2147483647\",\"TxCount\":\"2147483647\",\"Size\":\"7\"}]"),
        table.GetId());
    ASSERT_TRUE(QData::JSONParseLocalTable(table, json, SHEET_TYPE));
    for (int i = 0; i < table.TGetSize(); ++i)
    {
        QData item(&f.db, table.TGetItem(i));
        EXPECT_EQ(item.GetInt(F_TXTABLE), 0);
        EXPECT_EQ(item.GetInt(F_TSIZE), 0);
        EXPECT_NE(item.GetInt(F_TALLOCINC), INT_MAX);
        EXPECT_EQ(item.GetInt(F_TXCOUNT), 0);
    }
    table.Free();
    EXPECT_EQ(f.db.GetBlockCount(), 0);
}

TEST_F(QDataHostileInputTest, FreeingATableThatReachesItselfFreesEachBlockOnce)
{
    // 1. A table whose change log is itself; 2. a folder whose change log is its parent.
    QData self(&f.db, f.NewTable(SHEET_TYPE, wxT("Self")));
    self.SetInt(F_TXTABLE, self.GetId());
    self.TAdd(QData(f.db, *f.sheet).GetId());
    self.Free();

    QData folder(&f.db, f.db.NewTable(1, 1, wxT("Folder"), /*ownData=*/true, 32));
    folder.SetInt(F_TXTABLE, table.GetId());
    table.TAdd(folder.GetId());
    table.TAdd(QData(f.db, *f.sheet).GetId());
    table.Free();
    EXPECT_EQ(f.db.GetBlockCount(), 0);
}

TEST_F(QDataHostileInputTest, ATableElementInAnotherProgramsRootFreesWhatItHolds)
{
    // "Table" is a record type, so another program's root may hold one as an item; the hops read
    // into it outlived it, whether the file was read whole or cut off inside it.
    const struct
    {
        const wchar_t* file;
        bool read;
    } cases[] = {
        {L"<HOPS><Table><HOP><NAME>Saaz</NAME></HOP><HOP></HOP></Table></HOPS>", true},
        {L"<H><Table><HOP></HOP>", false},
        {L"<H><Table><HOP><NAME>Saaz</NAME></HOP><Table><HOP>", false},
    };
    const int before = f.db.GetBlockCount();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        QData into(&f.db, f.NewTable(HOSTILE_HOP, wxT("Hops")));
        EXPECT_EQ(ReadTable(into, c.file, /*nonNative=*/true), c.read);
        if (c.read)
        {
            ASSERT_EQ(into.TGetSize(), 1);
            QData inner(&f.db, into.TGetItem(0));
            ASSERT_TRUE(inner.IsTable());
            EXPECT_EQ(inner.TGetSize(), 2);
        }
        into.Free();
        EXPECT_EQ(f.db.GetBlockCount(), before);
    }
}

// ---- Nesting -----------------------------------------------------------------------------------

TEST_F(QDataHostileInputTest, DeepNestingIsRefusedWithALogLineAndTheTableUnchanged)
{
    // About 200 KB each; every reader recursed once per level and died on the stack.
    struct Case
    {
        const wchar_t* what;
        wxString file;
        bool nonNative;
    };
    const Case cases[] = {
        {L"folder tables",
         HostileTableFile(HostileNest(wxT("<Table><Data>"), wxT("</Data></Table>"), 12000)), false},
        {L"a type holding a table of its own type",
         HostileTableFile(
             HostileNest(wxT("<Node><Children><Data>"), wxT("</Data></Children></Node>"), 8000)),
         false},
        {L"a recipe in a hop table through aliases",
         wxT("<RECIPES>") + HostileNest(wxT("<RECIPE><HOPS>"), wxT("</HOPS></RECIPE>"), 12000) +
             wxT("</RECIPES>"),
         true},
    };
    QData kept(f.db, *f.sheet);
    kept.SetString(SHEET_NAME, wxT("Kept"));
    table.TAdd(kept.GetId());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FileTestLog log;
        QData into(&f.db,
                   f.NewTable(c.nonNative ? int(HOSTILE_RECIPE) : int(SHEET_TYPE), wxT("Sheets")));
        into.TAdd(QData(f.db, *f.sheet).GetId());
        EXPECT_FALSE(ReadTable(into, c.file, c.nonNative));
        EXPECT_EQ(into.TGetSize(), 1);
        EXPECT_NE(log.Text().Find(wxT("nested deeper")), wxNOT_FOUND) << log.Text();
        into.Free();
    }
    EXPECT_EQ(FileTestNames(table), wxT("Kept"));
}

TEST_F(QDataHostileInputTest, DeepJsonIsRefusedWithALogLineAndTheTableUnchanged)
{
    QVMessageRecorder messages;
    table.TAdd(QData(f.db, *f.sheet).GetId());
    const wxString texts[] = {
        HostileNest(wxT("["), wxT("]"), 100000),
        wxT("[") + HostileNest(wxT("{\"a\":"), wxT("}"), 100000, wxT("1")) + wxT("]"),
        wxT("[{\"_Schema_\":\"9801\",\"Children\":") +
            HostileNest(wxT("[{\"Children\":"), wxT("}]"), 50000) + wxT("}]"),
    };
    for (const wxString& text : texts)
    {
        SCOPED_TRACE(text.Left(40));
        FileTestLog log;
        EXPECT_FALSE(QData::JSONParseLocalTable(table, text, SHEET_TYPE));
        EXPECT_EQ(table.TGetSize(), 1);
        EXPECT_NE(log.Text().Find(wxT("nested deeper")), wxNOT_FOUND) << log.Text();
    }
    QData sheet(f.db, *f.sheet);
    EXPECT_FALSE(QData::JSONParseLocalObject(
        sheet, HostileNest(wxT("{\"a\":"), wxT("}"), 100000, wxT("1"))));
    sheet.Free();
}

TEST_F(QDataHostileInputTest, RealNestingWellWithinTheLimitStillReads)
{
    // Thirty folders one in another: deeper than any brewer's folder tree.
    wxString file = HostileTableFile(
        HostileNest(wxT("<Table><Name>F</Name>\n<Data>"), wxT("</Data></Table>"), 30));
    ASSERT_TRUE(ReadTable(table, file));
    QData folder = FirstTable();
    int depth = 1;
    while (folder.TGetSize() == 1)
    {
        folder.Attach(&f.db, folder.TGetItem(0));
        ++depth;
    }
    EXPECT_EQ(depth, 30);
}

// ---- Stored numbers ----------------------------------------------------------------------------

TEST_F(QDataHostileInputTest, AbsurdGrowthStepsNeitherOverflowNorReserveGigabytes)
{
    for (int step : {INT_MAX, 268435455, -5, 0})
    {
        SCOPED_TRACE(step);
        QData grown(&f.db, f.NewTable(SHEET_TYPE, wxT("Grown")));
        grown.SetInt(F_TALLOCINC, step);
        for (int i = 0; i < 3; ++i)
            grown.TAdd(QData(f.db, *f.sheet).GetId());
        EXPECT_EQ(grown.TGetSize(), 3);
        EXPECT_LE(grown.GetBlobSize(F_TDATA), 4 * 65536);  // at most the largest step
        grown.Free();
    }
}

TEST_F(QDataHostileInputTest, CountersAtTheirLimitDoNotOverflow)
{
    // A logged table file whose row counter is at the largest int, with an item lacking its
    // permanent id and one log entry: giving the item an id overflowed the counter.
    QVTempDir dir;
    const wxString path = dir.File(wxT("counter.qvmx"));
    {
        wxFFile out(path, wxT("w"));
        out.Write(HostileTableFile(wxT("<Brew-Sheet><Name>A</Name></Brew-Sheet>"),
                                   wxT("<PermCount>2147483647</PermCount>\n")) +
                  wxT("<Tx><Type>4</Type><PermId>1</PermId><Name>B</Name></Tx>\n"));
    }
    table.TEnableTxLogging(true);
    EXPECT_TRUE(table.LoadTable(path, nullptr, false));
    EXPECT_EQ(table.TGetSize(), 1);

    // The change counter of a table at its limit.
    table.SetInt(F_TXCOUNT, INT_MAX);
    QData tx(&f.db, f.db.NewTx(table.GetId(), QData::TX_RENAME, 1, 0, 0, wxT("C")));
    EXPECT_GE(tx.GetInt(F_TX_ID), 0);
    tx.Free();
}

TEST_F(QDataHostileInputTest, DatesBeyondTheCalendarReadAsNotParsed)
{
    // Storage texts of dates are seconds; the largest 64-bit numbers overflowed the conversion
    // to milliseconds. Like any text that does not parse, they store the current moment.
    QData sheet(f.db, *f.sheet);
    for (const wchar_t* text :
         {L"9223372036854775807", L"-9223372036854775808", L"9223372036854775", L"-99999999999999"})
    {
        SCOPED_TRACE(text);
        sheet.SetField(SHEET_BREWED, text, QV_TEXT_STORAGE);
        wxDateTime date;
        sheet.GetDate(SHEET_BREWED, date);
        EXPECT_EQ(date.GetTicks(), 1750000000);
    }
    sheet.Free();
}

TEST_F(QDataHostileInputTest, NextRecordKeyFromADatabaseFileStaysInTheRecordRange)
{
    QVTempDir dir;
    const wxString path = dir.File(wxT("db.xml"));
    for (const wchar_t* key : {L"2147483647", L"9999999", L"-5", L"50"})
    {
        SCOPED_TRACE(key);
        {
            wxFFile out(path, wxT("w"));
            out.Write(wxString(wxT("<Database><_BaseKey>")) + key +
                      wxT("</_BaseKey>\n</Database>\n"));
        }
        const int before = f.db.GetLargestId();
        ASSERT_TRUE(f.db.ReadDb(path.wc_str()));
        QData made(f.db, *f.sheet);
        EXPECT_TRUE(made.IsValid());
        EXPECT_GT(made.GetId(), before);
        EXPECT_LT(made.GetId(), QPool::BLOB_KEY_BASE / 2);
        made.Free();
    }
}

// ---- Permanent-id maps -------------------------------------------------------------------------

TEST_F(QDataHostileInputTest, EveryLoggedTableLoadReplaysItsLogHoweverManyCameBefore)
{
    // A map was given to each load for good: from the 129th load on, nothing was replayed.
    QVTempDir dir;
    const wxString path = dir.File(wxT("logged.qvmx"));
    {
        wxFFile out(path, wxT("w"));
        out.Write(HostileTableFile(wxT("<Brew-Sheet><_PERMID_>1</_PERMID_>\n<Name>A</Name>")
                                       wxT("</Brew-Sheet>"),
                                   wxT("<PermCount>1</PermCount>\n")) +
                  wxT("<Tx><Type>4</Type><PermId>1</PermId><Name>B</Name></Tx>\n"));
    }
    for (int load = 1; load <= 140; ++load)
    {
        QData logged(&f.db, f.NewTable(SHEET_TYPE, wxT("Sheets")));
        logged.TEnableTxLogging(true);
        ASSERT_TRUE(logged.LoadTable(path, nullptr, false));
        ASSERT_EQ(FileTestNames(logged), wxT("B")) << "load " << load;
        logged.Free();
    }
}

// ---- Numbers no brew can hold ------------------------------------------------------------------

namespace
{
enum ReadNumberIds
{
    TIMED_TYPE = 9841,     // "Timed Step"
    TIMED_MINUTES = 9842,  // "Minutes": a time in minutes, default 40
    TIMED_HEAT = 9843,     // "Heat": a temperature in F, default 152
    TIMED_PLAIN = 9844,    // "Plain": a number of no unit, default 3
};
}  // namespace

TEST_F(QDataHostileInputTest, NumbersNoBrewCanHoldAreRefusedWhereTheyAreRead)
{
    QSchema* timed = new QSchema(f.db, TIMED_TYPE, wxT("Timed Step"));
    timed->AddDouble(TIMED_MINUTES, wxT("Minutes"), 40, 0);
    timed->SetUnits(TIMED_MINUTES, QUT_TIME, QU_MINS, 0, 0);
    timed->AddDouble(TIMED_HEAT, wxT("Heat"), 152, 0);
    timed->SetUnits(TIMED_HEAT, QUT_TEMPERATURE, QU_F, 0, 0);
    timed->AddDouble(TIMED_PLAIN, wxT("Plain"), 3, 0);
    // Ten years are 5 259 600 minutes (365.25 days of 1440); 1000 C is 1832 F; absolute zero is
    // -459.67 F; a number of no unit may be ten million either way. A refused number leaves the
    // field's default and a line in the log.
    const struct
    {
        int id;
        const wchar_t* text;
        double expected;
        bool refused;
    } cases[] = {
        {TIMED_MINUTES, L"90", 90, false},      {TIMED_MINUTES, L"5259600", 5259600, false},
        {TIMED_MINUTES, L"47483648", 40, true}, {TIMED_MINUTES, L"1e12", 40, true},
        {TIMED_MINUTES, L"-1e12", 40, true},    {TIMED_MINUTES, L"nan", 40, true},
        {TIMED_MINUTES, L"inf", 40, true},      {TIMED_HEAT, L"-459", -459, false},
        {TIMED_HEAT, L"-460", 152, true},       {TIMED_HEAT, L"1832", 1832, false},
        {TIMED_HEAT, L"1900", 152, true},       {TIMED_HEAT, L"-infinity", 152, true},
        {TIMED_PLAIN, L"1e7", 1e7, false},      {TIMED_PLAIN, L"-1.5e7", 3, true},
        {TIMED_PLAIN, L"NAN", 3, true},         {TIMED_PLAIN, L"1e400", 3, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(timed->GetFieldById(c.id)->GetName() + wxT(" ") + c.text);
        // A table file, and the local JSON of a sub-table column.
        EXPECT_EQ(ReadNumberBothWays(*timed, wxT("Timed-Step"), c.id, c.text,
                                     [&c](QData& step)
                                     { EXPECT_EQ(step.GetDouble(c.id), c.expected); }),
                  c.refused);
    }
}

TEST_F(QDataHostileInputTest, ARecordsNumbersAreCheckedWithThoseOfItsSubRecords)
{
    // The sub-record's weight set by the record after the sub-record was read (as a BeerXML
    // recipe sets its equipment's batch size) is checked with the record.
    QData sheet(f.db, *f.sheet);
    QData(&f.db, sheet.GetObject(SHEET_EXTRA)).SetDouble(EXTRA_WEIGHT, std::nan(""));
    sheet.SetDouble(SHEET_GRAVITY, HUGE_VAL);
    EXPECT_EQ(sheet.CheckReadNumbers(), 2);
    EXPECT_EQ(sheet.GetDouble(SHEET_GRAVITY), 1.050);
    EXPECT_EQ(QData(&f.db, sheet.GetObject(SHEET_EXTRA)).GetDouble(EXTRA_WEIGHT), 1.0);
    EXPECT_EQ(sheet.CheckReadNumbers(), 0);
    sheet.Free();
}

namespace
{
enum ReadWholeNumberIds
{
    COUNTED_TYPE = 9851,   // "Counted Step"
    COUNTED_KIND = 9852,   // "Kind": a list of three choices, default 1
    COUNTED_SHADE = 9853,  // "Shade": a whole number from -1 to 3200, default -1
    COUNTED_TIMES = 9854,  // "Times": a whole number of no declared range, default 5
};
}  // namespace

TEST_F(QDataHostileInputTest, WholeNumbersOutsideTheirFieldsAreRefusedWhereTheyAreRead)
{
    QSchema* counted = new QSchema(f.db, COUNTED_TYPE, wxT("Counted Step"));
    wxArrayString kinds;
    for (const wchar_t* kind : {L"One", L"Two", L"Three"})
        kinds.Add(kind);
    counted->AddList(COUNTED_KIND, wxT("Kind"), kinds, 1);
    counted->AddInt(COUNTED_SHADE, wxT("Shade"), -1, 0);
    counted->SetIntRange(COUNTED_SHADE, -1, 3200);
    counted->AddInt(COUNTED_TIMES, wxT("Times"), 5, 0);
    // A list's value is the index of a choice (0 to 2 here); the storage text of a number past
    // the largest int reads as the largest int. A refused number leaves the field's default and
    // a line in the log.
    const struct
    {
        int id;
        const wchar_t* text;
        int expected;
        bool refused;
    } cases[] = {
        {COUNTED_KIND, L"2", 2, false},
        {COUNTED_KIND, L"0", 0, false},
        {COUNTED_KIND, L"3", 1, true},
        {COUNTED_KIND, L"-1", 1, true},
        {COUNTED_KIND, L"2147483647", 1, true},
        {COUNTED_SHADE, L"3200", 3200, false},
        {COUNTED_SHADE, L"-1", -1, false},
        {COUNTED_SHADE, L"3201", -1, true},
        {COUNTED_SHADE, L"-2", -1, true},
        {COUNTED_SHADE, L"2147483648", -1, true},
        {COUNTED_TIMES, L"2147483647", INT_MAX, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(counted->GetFieldById(c.id)->GetName() + wxT(" ") + c.text);
        EXPECT_EQ(ReadNumberBothWays(*counted, wxT("Counted-Step"), c.id, c.text,
                                     [&c](QData& step)
                                     { EXPECT_EQ(step.GetInt(c.id), c.expected); }),
                  c.refused);
    }
}

TEST_F(QDataHostileInputTest, AnEndTagThatClosesNoOpenElementFailsTheRead)
{
    // A field's text closed by another field's end tag set that other field; an unknown element
    // closed by another name ran on. Each fails the read and leaves the table as it was.
    const wxString files[] = {
        HostileTableFile(wxT("<Brew-Sheet><Name>A</Name><E>2147483648</Gravity></Brew-Sheet>")),
        HostileTableFile(wxT("<Brew-Sheet><Unknown><Name>A</Name></Other></Brew-Sheet>")),
        HostileTableFile(wxT("<Brew-Sheet><Name>A</Name></Brew-Sheet>")).BeforeLast(wxT('<')) +
            wxT("</Other>\n"),
        wxT("<RECIPES><RECIPE><NAME>A</HOP></RECIPE></RECIPES>"),
    };
    QData kept(f.db, *f.sheet);
    kept.SetString(SHEET_NAME, wxT("Kept"));
    table.TAdd(kept.GetId());
    for (const wxString& file : files)
    {
        SCOPED_TRACE(file);
        FileTestLog log;
        const bool nonNative = file.StartsWith(wxT("<RECIPES>"));
        if (nonNative)
        {
            QData recipes(&f.db, f.NewTable(HOSTILE_RECIPE, wxT("Recipes")));
            EXPECT_FALSE(ReadTable(recipes, file, nonNative));
            EXPECT_EQ(recipes.TGetSize(), 0);
            recipes.Free();
        }
        else
            EXPECT_FALSE(ReadTable(table, file));
        EXPECT_NE(log.Text().Find(wxT("does not close")), wxNOT_FOUND) << log.Text();
    }
    EXPECT_EQ(FileTestNames(table), wxT("Kept"));
}
