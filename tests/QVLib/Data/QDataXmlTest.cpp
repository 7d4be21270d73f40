// Tests of the native XML form: the layout of records, entities, sub-records, sub-tables and
// folder tables, table files that break off, other programs' XML through record-type aliases,
// XML names and an import function (real BeerXML files), one-record files, folder keys, table
// moves and whole-database files.
#include "FileTestTypes.h"
#include "RecordTestTypes.h"
#include "VLocale.h"

#include <wx/ffile.h>
#include <wx/filefn.h>

#include <gtest/gtest.h>

#include <cstdlib>

// Writes records and tables as XML, checks the text for its exact layout, then reads it back into
// fresh records and compares the two. The helpers create hops and steps in the fixture's database
// and read or write whole files in a temporary folder, so a test can also feed in hand-made or
// shortened XML. A QData object works as a handle to a record in the database: the tests free
// records explicitly, and some compare block counts to show that a failed read leaves nothing
// behind.
class QDataXmlTest : public ::testing::Test
{
protected:
    QVFixedClock clock{1750000000};
    QVTempDir dir;
    RecordTestDb t;

    // Dates without a time of day are stored as days: the hops are brewed at midnight.
    int NewHop(const wchar_t* name, double alpha = 5.5)
    {
        QData hop(t.db, *t.hop);
        wxDateTime day(14, wxDateTime::Nov, 2023);
        hop.SetDate(HOP_BREWED, &day);
        hop.SetString(HOP_NAME, name);
        hop.SetDouble(HOP_ALPHA, alpha);
        return hop.GetId();
    }

    int NewStep(QData& table, const wchar_t* name, double temp)
    {
        QData step(t.db, *t.step);
        step.SetString(STEP_NAME, name);
        step.SetDouble(STEP_TEMP, temp);
        // The step now belongs to the table's contents; callers use the returned id but do not
        // free the step separately.
        table.BaseTAdd(step.GetId());
        return step.GetId();
    }

    static wxString ReadFile(const wxString& path)
    {
        wxString text;
        wxFFile file(path);
        file.ReadAll(&text);
        return text;
    }

    static void WriteFile(const wxString& path, const wxString& text)
    {
        wxFFile file(path, wxT("w"));
        file.Write(text);
    }
};

TEST_F(QDataXmlTest, RecordOpensWithPermIdAndModAndEscapesMarkupAndAccents)
{
    // The name holds an ampersand and both angle brackets, which would break the markup if they
    // were written as they are. The accented letter in the notes tests the named entity form.
    QData hop(&t.db, NewHop(wxT("Cascade & Co <US>")));
    hop.SetString(HOP_NOTES, wxT("\u00e9"));
    hop.SetPermId(12);
    wxString xml = FileTestXML(hop);

    EXPECT_TRUE(xml.StartsWith(wxT("<Hop><_PERMID_>12</_PERMID_>\n<_MOD_>"))) << xml;
    EXPECT_NE(xml.Find(wxT("\n<Name>Cascade &amp; Co &lt;US&gt;</Name>\n")), wxNOT_FOUND);
    EXPECT_NE(xml.Find(wxT("\n<Notes>&eacute;</Notes>\n")), wxNOT_FOUND);
    EXPECT_NE(xml.Find(wxT("\n<Alpha>5.5000000</Alpha>\n")), wxNOT_FOUND);
    EXPECT_NE(xml.Find(wxT("\n<Data></Data>\n")), wxNOT_FOUND);  // a blob has no text form
    EXPECT_TRUE(xml.EndsWith(wxT("</Hop>\n")));
    // Virtual fields stay out: system fields but "_PERMID_", computed fields, aliases.
    for (const wchar_t* absent :
         {L"<_ID_>", L"<_Schema_>", L"<Status>", L"<DoubleAlpha>", L"<AA>", L"<_CLOUDID_>"})
        EXPECT_EQ(xml.Find(absent), wxNOT_FOUND) << absent;

    // The copy starts as a new record with default values, so what matches afterwards came from
    // the text.
    QData back(t.db, *t.hop);
    ASSERT_TRUE(FileTestReadXML(back, xml));
    EXPECT_EQ(back.GetString(HOP_NAME), wxT("Cascade & Co <US>"));
    EXPECT_EQ(back.GetString(HOP_NOTES), wxT("\u00e9"));
    EXPECT_EQ(back.GetPermId(), 12);
    EXPECT_TRUE(back.IsEqual(hop));
    back.Free();
    hop.Free();
}

TEST_F(QDataXmlTest, EmptyTextIsTwoTagsOnItsOwnLineAndReadsBackEmpty)
{
    QData hop(&t.db, NewHop(wxT("Saaz")));
    hop.SetString(HOP_NOTES, wxT(""));
    wxString xml = FileTestXML(hop);
    EXPECT_NE(xml.Find(wxT("\n<Notes></Notes>\n")), wxNOT_FOUND);

    QData back(&t.db, NewHop(wxT("other")));
    // The target starts with notes of its own. A reader that skipped empty elements would leave
    // this text in place, and the check below would fail.
    back.SetString(HOP_NOTES, wxT("to be emptied"));
    ASSERT_TRUE(FileTestReadXML(back, xml));
    EXPECT_EQ(back.GetString(HOP_NOTES), wxT(""));
    back.Free();
    hop.Free();
}

TEST_F(QDataXmlTest, NamesWithBlanksAreWrittenWithDashes)
{
    FileTestDb f;
    QData sheet(f.db, *f.sheet);
    sheet.SetDouble(SHEET_BOIL_TIME, 75);
    wxString xml = FileTestXML(sheet);
    // The type name and the field name both change their blank to a dash, and the reader has to
    // find the same type and field again from the dashed form.
    EXPECT_TRUE(xml.StartsWith(wxT("<Brew-Sheet>")));
    EXPECT_NE(xml.Find(wxT("\n<Boil-Time>75.0000000</Boil-Time>\n")), wxNOT_FOUND);
    EXPECT_TRUE(xml.EndsWith(wxT("</Brew-Sheet>\n")));
    wxString label;
    sheet.GetXMLLabel(SHEET_BOIL_TIME, label);
    EXPECT_EQ(label, wxT("Boil-Time"));

    QData back(f.db, *f.sheet);
    ASSERT_TRUE(FileTestReadXML(back, xml));
    EXPECT_DOUBLE_EQ(back.GetDouble(SHEET_BOIL_TIME), 75);
    back.Free();
    sheet.Free();
}

TEST_F(QDataXmlTest, SubRecordsAndSubTablesSitInsideTheirFieldsElement)
{
    QData mash(t.db, *t.mash);
    mash.SetString(MASH_NAME, wxT("Single infusion"));
    // The sub-record and its table of steps are reached by id and filled in place. They are part
    // of the mash, so only the mash is freed at the end.
    QData sub(&t.db, mash.GetObject(MASH_HOP));
    sub.SetString(HOP_NAME, wxT("Saaz"));
    wxDateTime day(14, wxDateTime::Nov, 2023);
    sub.SetDate(HOP_BREWED, &day);
    QData steps(&t.db, sub.GetObject(HOP_STEPS));
    NewStep(steps, wxT("Rest"), 122);
    NewStep(steps, wxT("Sacch"), 152);
    wxString xml = FileTestXML(mash);

    // The sub-record's fields follow its field's tag directly, without an element of its own;
    // the sub-table writes its table fields, then its items inside "Data".
    EXPECT_NE(xml.Find(wxT("<9302><_PERMID_>0</_PERMID_>\n")), wxNOT_FOUND) << xml;
    EXPECT_NE(xml.Find(wxT("<Data><Step><_PERMID_>")), wxNOT_FOUND);
    // The hop has no element of its own, so its type name must not show up as a tag.
    EXPECT_EQ(xml.Find(wxT("<Hop>")), wxNOT_FOUND);

    QData back(t.db, *t.mash);
    ASSERT_TRUE(FileTestReadXML(back, xml));
    QData backHop(&t.db, back.GetObject(MASH_HOP));
    QData backSteps(&t.db, backHop.GetObject(HOP_STEPS));
    EXPECT_EQ(backHop.GetString(HOP_NAME), wxT("Saaz"));
    EXPECT_EQ(FileTestNames(backSteps), wxT("Rest,Sacch"));
    // The comparison covers the mash together with its nested parts, after the separate checks
    // have shown that the hop's name and the order of the steps came through.
    EXPECT_TRUE(back.IsEqual(mash));
    back.Free();
    mash.Free();
}

TEST_F(QDataXmlTest, TableFileWithAFolderTableRoundTrips)
{
    QData table(&t.db, t.db.NewTable(7000, HOP_TYPE, wxT("My Hops"), /*ownData=*/true, 16));
    table.TAdd(NewHop(wxT("Cascade"), 5.5));
    // A folder is itself a table standing among the items. It is placed between two hops, so the
    // round trip also proves that the order of hops and folders is kept.
    QData folder(&t.db, t.db.NewTable(1, 1, wxT("Table"), /*ownData=*/true, 32));
    folder.TSetName(wxT("Nobles"));
    folder.TAdd(NewHop(wxT("Saaz"), 3.5));
    folder.TAdd(NewHop(wxT("Hallertau"), 4.0));
    table.TAdd(folder.GetId());
    table.TAdd(NewHop(wxT("Simcoe"), 13));
    // Set by hand so that the check after saving shows that a successful save clears the flag.
    table.TSetDirty(true);
    const wxString path = dir.File(wxT("hops.qvmx"));
    ASSERT_TRUE(table.BaseSaveTable(path, nullptr));
    EXPECT_FALSE(table.TIsDirty());

    wxString xml = ReadFile(path);
    EXPECT_TRUE(xml.StartsWith(wxT("<My-Hops><_PERMID_>"))) << xml.Left(80);
    EXPECT_NE(xml.Find(wxT("</Hop>\n<Table><_PERMID_>")), wxNOT_FOUND);
    // The items stand where the table's "Data" field stands, among its other fields.
    EXPECT_NE(xml.Find(wxT("</Allocinc>\n<Data><Hop><_PERMID_>")), wxNOT_FOUND);
    EXPECT_TRUE(xml.EndsWith(wxT("<TxPath></TxPath>\n</My-Hops>\n")));

    QData loaded(&t.db, t.db.NewTable(7000, HOP_TYPE, wxT("Loaded"), /*ownData=*/true, 16));
    ASSERT_TRUE(loaded.LoadTable(path, nullptr, false));
    EXPECT_EQ(FileTestNames(loaded), wxT("Cascade,[Nobles:Saaz,Hallertau],Simcoe"));
    // The table was created as "Loaded"; its name is a field in the file and is replaced by the
    // stored one.
    EXPECT_EQ(loaded.TGetName(), wxT("My Hops"));
    QData loadedSaaz(&t.db, QData(&t.db, loaded.TGetItem(1)).TGetItem(0));
    EXPECT_DOUBLE_EQ(loadedSaaz.GetDouble(HOP_ALPHA), 3.5);
    EXPECT_EQ(loaded.GetInt(F_TID), 7000);  // never read from the file
    loaded.Free();
    table.Free();
}

TEST_F(QDataXmlTest, ItemsWhoseTypeNameHoldsBlanksOrDashesComeBack)
{
    FileTestDb f;
    // This type has a real dash in its name, while the sheet type has a blank. Both look alike as
    // tags, so the reader must accept a dash for either. Creating the type with the database is
    // all the load needs to find it.
    QSchema* dashed = new QSchema(f.db, 9590, wxT("Multi-Step"));
    dashed->AddVText(9591, wxT("Name"), wxT(""));
    QData table(&f.db, f.NewTable(SHEET_TYPE, wxT("Sheets")));
    QData sheet(f.db, *f.sheet);
    sheet.SetString(SHEET_NAME, wxT("Sheet"));
    table.TAdd(sheet.GetId());
    QData multi(f.db, *dashed);
    multi.SetString(9591, wxT("Multi"));
    table.TAdd(multi.GetId());
    const wxString path = dir.File(wxT("sheets.qvmx"));
    ASSERT_TRUE(table.BaseSaveTable(path, nullptr));
    EXPECT_NE(ReadFile(path).Find(wxT("<Data><Brew-Sheet><_PERMID_>")), wxNOT_FOUND);

    // The new table starts empty in the same database, where both record types are known.
    QData loaded(&f.db, f.NewTable(SHEET_TYPE, wxT("Loaded")));
    ASSERT_TRUE(loaded.LoadTable(path, nullptr, false));
    EXPECT_EQ(FileTestNames(loaded), wxT("Sheet,Multi"));
    loaded.Free();
    table.Free();
}

TEST_F(QDataXmlTest, UnknownRecordTypeInATableFileIsSkippedAndTheOtherItemsKept)
{
    const wxString path = dir.File(wxT("mixed.qvmx"));
    // The unknown element stands between two hops, so a reader that stopped there would lose Saaz.
    // The records also lack most of their fields, which does not make the load fail.
    WriteFile(path, wxT("<Hops><Name>Hops</Name>\n<Data><Hop><Name>Cascade</Name>\n</Hop>\n")
                        wxT("<Widget><Colour>red</Colour>\n</Widget>\n")
                            wxT("<Hop><Name>Saaz</Name>\n</Hop>\n</Data>\n</Hops>\n"));
    QData table(&t.db, t.db.NewTable(7000, HOP_TYPE, wxT("Hops"), /*ownData=*/true, 16));
    ASSERT_TRUE(table.LoadTable(path, nullptr, false));
    EXPECT_EQ(FileTestNames(table), wxT("Cascade,Saaz"));
    table.Free();
}

TEST_F(QDataXmlTest, FileThatBreaksOffOrDoesNotNestFailsAndChangesNothing)
{
    QData source(&t.db, t.db.NewTable(7000, HOP_TYPE, wxT("Hops"), /*ownData=*/true, 16));
    source.TAdd(NewHop(wxT("Cascade")));
    source.TAdd(NewHop(wxT("Saaz")));
    const wxString whole = dir.File(wxT("whole.qvmx"));
    ASSERT_TRUE(source.BaseSaveTable(whole, nullptr));
    const wxString xml = ReadFile(whole);
    source.Free();

    struct Case
    {
        const char* what;
        wxString text;
    };
    // The first cut keeps the name tag and the letters "Sa", the second ends within the tag at
    // "<Na". The closing root tag with its line break is 8 characters long, so dropping 12 also
    // cuts into the end tag before it. The last case has more end tags than open elements.
    const Case cases[] = {
        {"cut inside an item", xml.Left(xml.Find(wxT("<Name>Saaz")) + 8)},
        {"cut inside a tag", xml.Left(xml.Find(wxT("<Name>Saaz")) + 3)},
        {"cut before the root closes", xml.Left(xml.length() - 12)},
        {"empty", wxT("")},
        {"no element at all", wxT("just text")},
        {"end tags that close nothing", wxT("<Hops><Data></Data>\n</Other></Other2></Other3>")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString path = dir.File(wxT("cut.qvmx"));
        WriteFile(path, c.text);
        QData table(&t.db, t.db.NewTable(7000, HOP_TYPE, wxT("Before"), /*ownData=*/true, 16));
        table.TAdd(NewHop(wxT("Kept")));
        // Counted after "Kept" is in the table, so any difference after the load comes from
        // records that the failed read created.
        const int blocks = t.db.GetBlockCount();
        EXPECT_FALSE(table.LoadTable(path, nullptr, false));
        // A failed load must leave the old items and the old name, although in the first case a
        // complete hop had been read before the break.
        EXPECT_EQ(FileTestNames(table), wxT("Kept"));
        EXPECT_EQ(table.TGetName(), wxT("Before"));
        EXPECT_EQ(t.db.GetBlockCount(), blocks) << "a failed read left records behind";
        table.Free();
    }
}

TEST_F(QDataXmlTest, ReadTableWithoutAnyStartTagLogsTheIncompleteFile)
{
    // The log catcher has to exist before the read, or the message would not be captured.
    FileTestLog log;
    QStream in;
    in.OpenInputString(wxT("no tags here"), QSTREAM_XML);
    QData table(&t.db, t.db.NewTable(7000, HOP_TYPE, wxT("Hops"), /*ownData=*/true, 16));
    wxString root;
    // ReadTable is called directly on a stream over a string, so the failure comes from the parser
    // and not from opening a file.
    EXPECT_FALSE(table.ReadTable(in, root));
    EXPECT_NE(log.Text().Find(wxT("Problem reading table - starting token not found- possibly ")
                                  wxT("incomplete file")),
              wxNOT_FOUND);
    table.Free();
}

TEST_F(QDataXmlTest, OneRecordFileRoundTripsUnderTheCallersRootName)
{
    QData hop(&t.db, NewHop(wxT("Nugget"), 12.5));
    const wxString path = dir.File(wxT("one.xml"));
    // The root tag is the name the caller passes, not the record's type name, and reading must ask
    // for the same name.
    ASSERT_TRUE(hop.WriteOneItem(path, wxT("Favourite")));
    EXPECT_TRUE(ReadFile(path).StartsWith(wxT("<Favourite><_PERMID_>")));
    // An empty root name is refused before the file is harmed: the read that follows still finds
    // the first version.
    EXPECT_FALSE(hop.WriteOneItem(path, wxT("")));

    QData back(t.db, *t.hop);
    ASSERT_TRUE(back.ReadOneItem(path, wxT("Favourite")));
    EXPECT_TRUE(back.IsEqual(hop));
    // An existing file with another root name fails in the same way as a file that does not exist.
    EXPECT_FALSE(back.ReadOneItem(path, wxT("Missing")));
    EXPECT_FALSE(back.ReadOneItem(dir.File(wxT("none.xml")), wxT("Favourite")));

    // The break comes in the middle of the name, after the root was found. The record must not
    // take the partial text, so the earlier name is expected below.
    WriteFile(path, wxT("<Favourite><Name>Cut short"));
    EXPECT_FALSE(back.ReadOneItem(path, wxT("Favourite")));
    EXPECT_EQ(back.GetString(HOP_NAME), wxT("Nugget"));  // unchanged
    back.Free();
    hop.Free();
}

// A one-item file of a table: cut inside its second item it reads nothing and leaves no
// records behind; whole, its items become the table's and leave no other blocks.
TEST_F(QDataXmlTest, OneItemTableFileLeavesNoBlocksBehind)
{
    // Neither table owns its items at first, so the items live on when a table is freed. Ownership
    // is switched on just before the final Free calls, which then release the items too.
    QData table(&t.db, t.db.NewTable(7000, HOP_TYPE, wxT("Hops"), /*ownData=*/false, 16));
    table.TAdd(NewHop(wxT("Cascade")));
    table.TAdd(NewHop(wxT("Magnum")));
    const wxString path = dir.File(wxT("two.xml"));
    ASSERT_TRUE(table.WriteOneItem(path, wxT("Hops")));
    const wxString whole = ReadFile(path);
    // The cut falls right before the second hop's name, when the first hop is already complete.
    // Both the finished hop and the begun one have to be released by the failed read.
    const int cut = whole.Find(wxT("Magnum"));
    ASSERT_NE(cut, wxNOT_FOUND);
    WriteFile(path, whole.Left(size_t(cut)));
    QData back(&t.db, t.db.NewTable(7000, HOP_TYPE, wxT("Back"), /*ownData=*/false, 16));
    // The count is taken with the empty target table present, and later comparisons need that same
    // state.
    const int blocks = t.db.GetBlockCount();
    EXPECT_FALSE(back.ReadOneItem(path, wxT("Hops")));
    EXPECT_EQ(back.TGetSize(), 0);
    EXPECT_EQ(t.db.GetBlockCount(), blocks);
    // Read whole, the items are the table's and freeing them and it leaves nothing either.
    ASSERT_TRUE(table.WriteOneItem(path, wxT("Hops")));
    ASSERT_TRUE(back.ReadOneItem(path, wxT("Hops")));
    ASSERT_EQ(back.TGetSize(), 2);
    EXPECT_EQ(QData(&t.db, back.TGetItem(1)).GetString(HOP_NAME), wxT("Magnum"));
    // From here on the table owns the two hops it read, so the next line frees them together with
    // it.
    back.TSetOwnData(true);
    back.Free();
    // An empty table takes the place of the freed one, because the earlier count included one.
    // Equal counts then mean that reading and freeing left no block over.
    back.Attach(&t.db, t.db.NewTable(7000, HOP_TYPE, wxT("Back"), /*ownData=*/false, 16));
    EXPECT_EQ(t.db.GetBlockCount(), blocks);
    back.Free();
    table.TSetOwnData(true);
    table.Free();
}

TEST_F(QDataXmlTest, SaveTableReplacesAnExistingFile)
{
    QData table(&t.db, t.db.NewTable(7000, HOP_TYPE, wxT("Hops"), /*ownData=*/true, 16));
    table.TAdd(NewHop(wxT("Cascade")));
    const wxString path = dir.File(wxT("saved.qvmx"));
    // Old text at the target path shows that saving replaces the file and does not append to it.
    WriteFile(path, wxT("old content"));
    ASSERT_TRUE(table.SaveTable(path, nullptr));
    EXPECT_TRUE(ReadFile(path).StartsWith(wxT("<Hops>")));
    // No file with the added ".tmp" ending may be left beside the saved one.
    EXPECT_FALSE(wxFileExists(path + wxT(".tmp")));
    // A save without a path, or into a folder that does not exist, reports failure through its
    // return value.
    EXPECT_FALSE(table.SaveTable(wxT(""), nullptr));
    EXPECT_FALSE(table.BaseSaveTable(dir.File(wxT("no/such/folder/x.qvmx")), nullptr));
    table.Free();
}

TEST_F(QDataXmlTest, FolderKeysAndParents)
{
    QData hop(&t.db, NewHop(wxT("Cascade")));
    // The key is chosen by rank: the cloud id if there is one, else the permanent id, else the
    // record's own id. The steps below set them from the weakest to the strongest, and each new
    // one takes over.
    EXPECT_EQ(hop.GetFolderId(), hop.GetId());
    hop.SetPermId(12);
    EXPECT_EQ(hop.GetFolderId(), 12);
    hop.SetInt(F_CLOUDID, 5000);
    EXPECT_EQ(hop.GetFolderId(), 5000);
    hop.Free();

    // The type has both parent fields, so the test can tell which one is used. A record of the
    // folder type stores its parent in the folder field and leaves the item field at 0.
    QSchema* folderType = new QSchema(t.db, QData::FOLDER_TYPE, wxT("Folder"));
    folderType->AddInt(QData::FOLDER_PARENT_FIELD, wxT("Parent"), 0, 0);
    folderType->AddInt(QData::ITEM_PARENT_FIELD, wxT("Other"), 0, 0);
    QData folder(t.db, *folderType);
    folder.SetParentFolderId(44);
    EXPECT_EQ(folder.GetInt(QData::FOLDER_PARENT_FIELD), 44);
    EXPECT_EQ(folder.GetInt(QData::ITEM_PARENT_FIELD), 0);
    EXPECT_EQ(folder.GetParentFolderId(), 44);
    folder.Free();
}

TEST_F(QDataXmlTest, MoveTableTakesTheItemsInReverseOrder)
{
    QData source(&t.db, t.db.NewTable(7000, HOP_TYPE, wxT("From"), /*ownData=*/true, 16));
    QData target(&t.db, t.db.NewTable(7001, HOP_TYPE, wxT("To"), /*ownData=*/true, 16));
    for (const wchar_t* name : {L"A", L"B", L"C"})
        source.TAdd(NewHop(name));
    target.TAdd(NewHop(wxT("old")));
    // Items are taken from the end of the source, so A, B, C arrive as C, B, A. The target's
    // former item is gone and the source is left empty, so freeing both tables does not free a hop
    // twice.
    target.TMoveTable(source);
    EXPECT_EQ(FileTestNames(target), wxT("C,B,A"));
    EXPECT_EQ(source.TGetSize(), 0);
    source.Free();
    target.Free();
}

// ---- Other programs' XML ----------------------------------------------------------------------
// A small recipe type that takes BeerXML's element names: the record types through aliases
// ("RECIPE", "HOP", "STYLE"), plain fields through name aliases, the hop table and the style
// sub-record through XML names, and the alpha through an import function that also counts calls.

enum BeerXmlTestIds
{
    BX_RECIPE = 9600,
    BX_RECIPE_NAME = 9601,
    BX_RECIPE_BATCH = 9602,
    BX_RECIPE_HOPS = 9603,
    BX_RECIPE_STYLE = 9604,
    BX_HOP = 9610,
    BX_HOP_NAME = 9611,
    BX_HOP_ALPHA = 9612,
    BX_HOP_TIME = 9613,
    BX_STYLE = 9620,
    BX_STYLE_NAME = 9621,
};

// Returning true claims the element; returning false leaves it to the normal lookup by names and
// aliases. Only ALPHA is claimed here.
static bool BeerXmlTestHopImport(QData& hop, wxString& tag, wxString& value)
{
    if (tag != wxT("ALPHA"))
        return false;
    // The factor of ten shows which way the value came in: a file value of 13 is stored as 130,
    // while the plain field would hold 13.
    hop.SetDouble(BX_HOP_ALPHA, 10 * QStringToDouble(value, QV_TEXT_STORAGE));  // marks the road
    return true;
}

// Adds a second database whose record types accept the element names of BeerXML, and reads files
// or strings into tables of recipes. The types are set up once in the constructor; a read then
// goes from the root element to the recipes and from there into each recipe's hop table and style.
// Reads have to switch the stream to non-native XML first. The file helpers and the temporary
// folder come from the base fixture.
class QDataBeerXmlTest : public QDataXmlTest
{
protected:
    QDb db;

    QDataBeerXmlTest()
    {
        QSchema* hop = new QSchema(db, BX_HOP, wxT("Bx Hop"));
        hop->AddFixedText(BX_HOP_NAME, wxT("Name"), 64, wxT(""));
        hop->AddDouble(BX_HOP_ALPHA, wxT("Alpha"), 0, 0);
        hop->AddDouble(BX_HOP_TIME, wxT("Time"), 0, 0);
        hop->AddNameAlias(wxT("NAME"), BX_HOP_NAME);
        hop->AddNameAlias(wxT("TIME"), BX_HOP_TIME);
        // The function is attached to the hop type, so it is asked about elements of hops and not
        // of recipes or styles. ALPHA has no name alias and depends on it.
        hop->SetXMLImportFunc(BeerXmlTestHopImport);
        db.AddSchemaAlias(*hop, wxT("HOP"));

        // The style is created before the recipe, because the recipe's sub-record field refers to
        // it. It gets no type alias: its element is matched through the XML name of that field.
        QSchema* style = new QSchema(db, BX_STYLE, wxT("Bx Style"));
        style->AddFixedText(BX_STYLE_NAME, wxT("Name"), 64, wxT(""));
        style->AddNameAlias(wxT("NAME"), BX_STYLE_NAME);

        QSchema* recipe = new QSchema(db, BX_RECIPE, wxT("Bx Recipe"));
        recipe->AddFixedText(BX_RECIPE_NAME, wxT("Name"), 64, wxT(""));
        recipe->AddDouble(BX_RECIPE_BATCH, wxT("Batch"), 0, 0);
        recipe->AddTable(BX_RECIPE_HOPS, wxT("Hop Table"), BX_HOP);
        recipe->AddObject(BX_RECIPE_STYLE, *style, 0);
        recipe->AddNameAlias(wxT("NAME"), BX_RECIPE_NAME);
        recipe->AddNameAlias(wxT("BATCH_SIZE"), BX_RECIPE_BATCH);
        // The names are given in lower case although the elements are written in capitals, as in
        // the HOPS element of the string test below; the match does not depend on case.
        recipe->AddXMLName(BX_RECIPE_HOPS, wxT("hops"));
        recipe->AddXMLName(BX_RECIPE_STYLE, wxT("style"));
        db.AddSchemaAlias(*recipe, wxT("RECIPE"));
    }

    // The shared BeerXML fixtures; QV_FIXTURES names another folder of them.
    static wxString FixtureDir()
    {
        // The variable wins when it is set; the "beerxml" sub-folder is added in both cases.
        const char* dir = getenv("QV_FIXTURES");
        return wxString::FromUTF8(dir ? dir : "/work/shared/fixtures") + wxT("/beerxml/");
    }

    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so a machine without the files reports
        // skipped tests and not failures. It also applies to the test that reads from a string.
        if (!wxDirExists(FixtureDir()))
            GTEST_SKIP() << "no BeerXML fixtures in " << FixtureDir().utf8_str().data();
    }

    // Reads a BeerXML file into a new table of recipes; the caller frees the table.
    QData ReadRecipes(const wxString& file)
    {
        QData table(&db, db.NewTable(7000, BX_RECIPE, wxT("Recipes"), /*ownData=*/true, 16));
        QStream in;
        // EXPECT is used here because the ASSERT macros return without a value and cannot stand in
        // a function that returns one.
        EXPECT_TRUE(in.OpenFile(FixtureDir() + file, QSTREAM_READ, QSTREAM_XML));
        // Has to be set before reading, since it tells the stream that the elements come from
        // another program.
        in.SetNonNativeXML(true);
        wxString root;
        EXPECT_TRUE(table.ReadTable(in, root));
        EXPECT_EQ(root, wxT("RECIPES"));
        // Only the handle is returned. The table and its recipes stay in the database until the
        // caller frees them.
        return table;
    }
};

TEST_F(QDataBeerXmlTest, RecipesHopsAndStyleComeInThroughAliasesXMLNamesAndTheImportFunction)
{
    QData table = ReadRecipes(wxT("SimcoeIPA.xml"));
    ASSERT_EQ(table.TGetSize(), 1);
    // The root element RECIPES stands for the table, and each RECIPE in it becomes an item through
    // the type alias.
    QData recipe(&db, table.TGetItem(0));
    // The recipe's own name: the names of mash steps and other nested elements further down
    // belong to those elements, not to the recipe.
    EXPECT_EQ(recipe.GetString(BX_RECIPE_NAME), wxT("Simcoe IPA"));
    EXPECT_NEAR(recipe.GetDouble(BX_RECIPE_BATCH), 14.9902306488, 1e-9);
    QData style(&db, recipe.GetObject(BX_RECIPE_STYLE));
    EXPECT_EQ(style.GetString(BX_STYLE_NAME), wxT("American IPA"));
    QData hops(&db, recipe.GetObject(BX_RECIPE_HOPS));
    ASSERT_EQ(hops.TGetSize(), 3);  // the file's three <HOP> elements
    QData first(&db, hops.TGetItem(0));
    EXPECT_EQ(first.GetString(BX_HOP_NAME), wxT("Simcoe"));
    EXPECT_DOUBLE_EQ(first.GetDouble(BX_HOP_ALPHA), 130);  // 13 through the import function
    EXPECT_DOUBLE_EQ(first.GetDouble(BX_HOP_TIME), 30);
    table.Free();
}

// An import function sees the record's own elements only: an ALPHA inside an unknown element
// of a hop (another program's notes) would otherwise overwrite the hop's own.
TEST_F(QDataBeerXmlTest, ImportFunctionSeesOnlyTheRecordsOwnElements)
{
    // The unknown EXTRA element stands after the hop's own values. If its contents were taken for
    // the hop's, the later 99 would turn the alpha into 990 and the name into "Other".
    const wxString xml = wxT("<RECIPES><RECIPE><NAME>Own</NAME><HOPS><HOP><NAME>Simcoe</NAME>")
        wxT("<ALPHA>13</ALPHA><EXTRA><ALPHA>99</ALPHA><NAME>Other</NAME>")
            wxT("</EXTRA></HOP></HOPS></RECIPE></RECIPES>");
    QData table(&db, db.NewTable(7000, BX_RECIPE, wxT("Recipes"), /*ownData=*/true, 16));
    QStream in;
    in.OpenInputString(xml, QSTREAM_XML);
    in.SetNonNativeXML(true);
    wxString root;
    ASSERT_TRUE(table.ReadTable(in, root));
    ASSERT_EQ(table.TGetSize(), 1);
    QData recipe(&db, table.TGetItem(0));
    QData hops(&db, recipe.GetObject(BX_RECIPE_HOPS));
    ASSERT_EQ(hops.TGetSize(), 1);
    QData hop(&db, hops.TGetItem(0));
    EXPECT_DOUBLE_EQ(hop.GetDouble(BX_HOP_ALPHA), 130);  // 13 through the import function
    EXPECT_EQ(hop.GetString(BX_HOP_NAME), wxT("Simcoe"));
    // The recipe's name has to survive as well, although two more NAME elements follow at deeper
    // levels.
    EXPECT_EQ(recipe.GetString(BX_RECIPE_NAME), wxT("Own"));
    table.Free();
}

TEST_F(QDataBeerXmlTest, EveryFixtureReadsWithItsHops)
{
    // Hop counts: the number of <HOP> elements in each file (grep -c "<HOP>").
    const struct
    {
        const wchar_t* file;
        int hops;
    } cases[] = {{L"SimcoeIPA.xml", 3},
                 {L"CoffeeStout.xml", 2},
                 {L"Londonpride.xml", 2},
                 {L"OatmealStout.xml", 1},
                 {L"punk-ipa-2010-current.xml", 14}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        QData table = ReadRecipes(c.file);
        // The hops are summed over all recipes of a file, so the expected count holds however many
        // recipes it contains.
        int hops = 0;
        for (int i = 0; i < table.TGetSize(); ++i)
        {
            QData recipe(&db, table.TGetItem(i));
            EXPECT_FALSE(recipe.GetString(BX_RECIPE_NAME).empty());
            hops += QData(&db, recipe.GetObject(BX_RECIPE_HOPS)).TGetSize();
        }
        EXPECT_EQ(hops, c.hops);
        table.Free();
    }
}

// ---- Whole-database files ---------------------------------------------------------------------

TEST_F(QDataXmlTest, DatabaseFileFillsTablesByNameAndSetsTheNextRecordKey)
{
    QData hops(&t.db, t.db.NewTable(7403, HOP_TYPE, wxT("My Hops"), /*ownData=*/true, 16));
    // Registers the table as a top table of the database; ReadDb looks for its targets there and
    // fills this one without being given its id.
    t.db.AddTopTable(hops.GetId(), 7403);
    const wxString path = dir.File(wxT("db.xml"));
    // The table's element sits inside an unknown element and is still found. Its tag has a dash
    // where the table's name has a blank.
    WriteFile(path, wxT("<Database><Unknown><My-Hops><Name>My Hops</Name>\n<Data>")
                        wxT("<Hop><Name>Cascade</Name>\n</Hop>\n</Data>\n</My-Hops>\n</Unknown>\n")
                            wxT("<_BaseKey>5000</_BaseKey>\n</Database>\n"));
    ASSERT_TRUE(t.db.ReadDb(path.wc_str()));
    EXPECT_EQ(FileTestNames(hops), wxT("Cascade"));
    // The file gives 5000 as the base key, so the next new record gets 5001.
    EXPECT_EQ(t.db.New(*t.step), 5001);  // the key after _BaseKey
    EXPECT_TRUE(QData(&t.db, 5001).IsValid());
    QData(&t.db, 5001).Free();

    EXPECT_FALSE(t.db.ReadDb(static_cast<const wchar_t*>(nullptr)));
    EXPECT_FALSE(t.db.ReadDb(dir.File(wxT("missing.xml")).wc_str()));
    // A complete file fails too when its root is not Database; the last case has the right root
    // but breaks off inside a hop's name.
    WriteFile(path, wxT("<Other></Other>\n"));
    EXPECT_FALSE(t.db.ReadDb(path.wc_str()));
    WriteFile(path, wxT("<Database><My-Hops><Data><Hop><Name>Sa"));
    EXPECT_FALSE(t.db.ReadDb(path.wc_str()));
}
