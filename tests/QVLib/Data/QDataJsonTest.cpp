// Tests of record JSON: the cloud and local forms of records and tables, the mash-steps forms,
// escaping (control characters included), server objects with numbers and mapped keys, JSON of
// the wrong shape, and a round trip of random records through the native XML and both JSON forms.
#include "FileTestTypes.h"
#include "RecordTestTypes.h"
#include "VLocale.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <random>

// Writes records to JSON text, reads the text into freshly created records and compares the two.
// Cloud text goes through JSONEncodeData and back through ParseObject. Local text comes from
// JSONEncodeLocalData and returns through JSONParseLocalObject or, where a sheet has mash steps,
// through ParseMashObject. A fresh record starts with its type's defaults, so the tests set values
// that differ from these or blank a field before reading. A QData is a handle on a record kept in
// the database: the record outlives the handle until Free, and a sub-table is reached through the
// id held in its parent's object field.
class QDataJsonTest : public ::testing::Test
{
protected:
    // Declared before the databases, so it is constructed before them and destroyed after them.
    QVFixedClock clock{1750000000};
    RecordTestDb t;
    FileTestDb f;

    // Reports a syntax error as a test failure and also returns false. The && keeps a document
    // that did not parse away from JSONParseObject, so false can mean bad syntax or a refusal by
    // the record code.
    static bool ParseObject(const wxString& json, QData& record)
    {
        rapidjson::Document document;
        // The UTF-8 buffer lasts until the end of this statement. That is enough, because this
        // form of Parse copies the strings into the document.
        document.Parse(json.utf8_str().data());
        EXPECT_FALSE(document.HasParseError()) << json.utf8_str().data();
        return !document.HasParseError() && QData::JSONParseObject(document, record);
    }

    // Creates the step as a record of its own and then appends its id to the table. The local
    // handle ends here but the record stays, so the returned id can still be used.
    int NewStep(QData& table, const wchar_t* name, double temp)
    {
        QData step(f.db, *f.step);
        step.SetString(MSTEP_NAME, name);
        step.SetDouble(MSTEP_TEMP, temp);
        table.BaseTAdd(step.GetId());
        return step.GetId();
    }

    // Joins the names in table order, so one comparison checks number, order and content: two
    // steps give "Rest,Sacch", an empty table gives an empty text. A name containing a comma would
    // blur the borders between items.
    static wxString StepNames(QData& table)
    {
        wxString names;
        for (int i = 0; i < table.TGetSize(); ++i)
            names += (i ? wxT(",") : wxT("")) +
                     QData(table.GetDb(), table.TGetItem(i)).GetString(MSTEP_NAME);
        return names;
    }
};

TEST_F(QDataJsonTest, CloudFormOfAHopHoldsEntitiesAndStorageTextsAndParsesBack)
{
    QData hop(t.db, *t.hop);
    hop.SetString(HOP_NAME, wxT("Cascade & Co"));
    hop.SetDouble(HOP_ALPHA, 5.5);
    hop.SetInt(HOP_COUNT, 4);
    wxString json;
    EXPECT_TRUE(hop.JSONEncodeData(&t.db, json, /*escapeText=*/true));
    // Numbers travel as quoted texts, doubles with seven decimals: 5.5 becomes "5.5000000". The
    // comparison from the start of the text also fixes the order of the fields.
    EXPECT_TRUE(json.StartsWith(wxT("{\"Name\":\"Cascade &amp; Co\",\"Alpha\":\"5.5000000\",")))
        << json;
    EXPECT_NE(json.Find(wxT("\"Count\":\"4\"")), wxNOT_FOUND);
    // Left out: system fields, "_MOD_", computed fields, objects and tables.
    for (const wchar_t* absent : {L"_PERMID_", L"_MOD_", L"DoubleAlpha", L"Steps", L"_ID_"})
        EXPECT_EQ(json.Find(absent), wxNOT_FOUND) << absent;

    // A new hop is called "New hop" and has a count of 3, so "Cascade & Co" and 4 can come only
    // from the parsed text.
    QData back(t.db, *t.hop);
    ASSERT_TRUE(ParseObject(json, back));
    EXPECT_EQ(back.GetString(HOP_NAME), wxT("Cascade & Co"));
    EXPECT_DOUBLE_EQ(back.GetDouble(HOP_ALPHA), 5.5);
    EXPECT_EQ(back.GetInt(HOP_COUNT), 4);
    back.Free();
    hop.Free();
}

TEST_F(QDataJsonTest, ServerObjectsTakeNumbersAndTheMappedKeys)
{
    QSchema* withState = new QSchema(t.db, 9050, wxT("Stated"));
    // The state starts at 1. Reading 0 after the parse therefore shows that "uid":0 was stored,
    // not skipped as an empty value.
    withState->AddInt(F_CLOUD_STATE, wxT("_CLOUD_STATE_"), 1, 0);
    withState->AddDouble(9051, wxT("Alpha"), 0, 0);
    withState->AddInt(9052, wxT("Count"), 0, 0);
    QData stated(t.db, *withState);
    // "id" and "uid" are mapped to the cloud id and state fields, the others go by field name. A
    // key without a field, such as "Unknown", does not make the parse fail.
    ASSERT_TRUE(ParseObject(wxT("{\"id\":5000,\"uid\":0,\"Alpha\":5.25,\"Count\":3,")
                                wxT("\"Unknown\":\"x\",\"_Schema_\":\"9001\",\"_ID_\":\"1\"}"),
                            stated));
    EXPECT_EQ(stated.GetInt(F_CLOUDID), 5000);
    EXPECT_EQ(stated.GetInt(F_CLOUD_STATE), 0);
    EXPECT_DOUBLE_EQ(stated.GetDouble(9051), 5.25);
    EXPECT_EQ(stated.GetInt(9052), 3);
    EXPECT_EQ(stated.GetType(), 9050);  // the type and key never come from outside

    QData hop(t.db, *t.hop);  // no "_CLOUD_STATE_": "uid" is ignored
    // Values of the wrong JSON kind are passed over one by one and the parse as a whole still
    // succeeds. 4000000000 is beyond a signed 32-bit int and must not make it fail either.
    ASSERT_TRUE(ParseObject(wxT("{\"uid\":7,\"Count\":true,\"Alpha\":null,")
                                wxT("\"Notes\":[1],\"Name\":{},\"Brewed\":4000000000}"),
                            hop));
    EXPECT_EQ(hop.GetInt(HOP_COUNT), 3);  // the declared defaults stay
    EXPECT_DOUBLE_EQ(hop.GetDouble(HOP_ALPHA), 5.5);
    EXPECT_EQ(hop.GetString(HOP_NOTES), wxT("none"));
    EXPECT_EQ(hop.GetString(HOP_NAME), wxT("New hop"));
    hop.Free();
    stated.Free();
}

// The cloud form encodes in two layers: quotes, accents and the control character 0x01 become
// entities, while line breaks, tabs and backslashes get JSON escapes. In the first case the quote
// turns into &quot; and so needs no backslash, and the line break turns into \n.
TEST_F(QDataJsonTest, TextsWithMarkupLineBreaksAndControlCharactersComeBackUnchanged)
{
    const struct
    {
        const char* what;
        wxString text;
        const wchar_t* encoded;  // a piece of the JSON text, or null
    } cases[] = {
        {"line break and quote", wxT("one\ntwo \"x\""), L"one\\ntwo &quot;x&quot;"},
        {"backslash and tab", wxT("a\\b\tc"), L"a\\\\b\\tc"},
        {"control character 0x01", wxT("a\x01z"), L"a&#1;z"},
        {"backspace and form feed", wxT("a\bb\fc"), nullptr},
        {"accents and apostrophe", wxT("caf\u00e9 l'eau"), L"caf&eacute; l&#39;eau"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        QData hop(t.db, *t.hop);
        hop.SetString(HOP_NOTES, c.text);
        wxString json;
        hop.JSONEncodeData(&t.db, json, /*escapeText=*/true);
        // A null piece means that the exact spelling is left open and the round trip alone counts.
        if (c.encoded)
        {
            EXPECT_NE(json.Find(c.encoded), wxNOT_FOUND) << json;
        }
        QData back(t.db, *t.hop);
        ASSERT_TRUE(ParseObject(json, back));
        EXPECT_EQ(back.GetString(HOP_NOTES), c.text);

        // The same json variable is used again, so this relies on the encoder replacing the cloud
        // text, not appending to it.
        hop.JSONEncodeLocalData(json, 0);
        // The cloud parse above has already filled the notes. Without blanking them, the last
        // comparison would pass even if the local parse stored nothing.
        back.SetString(HOP_NOTES, wxT(""));
        ASSERT_TRUE(QData::JSONParseLocalObject(back, json));
        EXPECT_EQ(back.GetString(HOP_NOTES), c.text);
        back.Free();
        hop.Free();
    }
}

TEST_F(QDataJsonTest, EscapeNamesTheFiveAndWritesOtherControlCharactersAsHex)
{
    wxString out;
    // The spaces in the literal also end the hex escapes: \x takes as many hex digits as follow
    // it. The slash and the accented letter must come out as they went in, since JSON allows both
    // unescaped.
    QData::JSONEscape(wxT("\\ \" \b \t \n \f \r / \x01 \x1f \u00e9"), out);
    EXPECT_EQ(out, wxT("\\\\ \\\" \\b \\t \\n \\f \\r / \\u0001 \\u001f \u00e9"));
}

TEST_F(QDataJsonTest, StepTableTextsEmptyFailOrFillTheTable)
{
    QData sheet(f.db, *f.sheet);
    // A handle on the table that the sheet already owns, which is why the test frees just the
    // sheet.
    QData steps(&f.db, sheet.GetObject(SHEET_STEPS));
    // One step to begin with, so that a table left alone can be told from one that was emptied.
    NewStep(steps, wxT("Rest"), 122);

    FileTestLog log;
    // An object without "Data" is valid JSON but holds no array of items. The parse must fail and
    // name the table type in the log.
    EXPECT_FALSE(QData::JSONParseTable(steps, wxT("{}"), STEP_KIND));
    EXPECT_NE(log.Text().Find(wxT("JSONParseTable:!IsArray():MashSteps:Parse of data failed")),
              wxNOT_FOUND);
    // Wrong shapes, broken syntax and no text at all must fail alike. The bare array [1] is
    // refused, although the empty [] further down is accepted.
    const wchar_t* wrong[] = {L"{\"Data\":5}",
                              L"{\"Data\":{\"MashStep\":{}}}",
                              L"5",
                              L"[1]",
                              L"{\"Data\":",
                              L"not json",
                              L""};
    for (const wchar_t* text : wrong)
    {
        SCOPED_TRACE(wxString(text).utf8_str().data());
        EXPECT_FALSE(QData::JSONParseTable(steps, text, STEP_KIND));
        // The old step must survive, so the table may not be emptied before the text has proved
        // usable.
        EXPECT_EQ(StepNames(steps), wxT("Rest"));
    }
    // Elements that are no objects are skipped.
    EXPECT_TRUE(QData::JSONParseTable(
        steps, wxT("{\"Data\":{\"MashStep\":[{\"Name\":\"Mash\"},7,{\"Name\":\"Out\"}]}}"),
        STEP_KIND));
    // A successful parse replaces the contents: "Rest" is gone, and the 7 between the two objects
    // has left no item behind.
    EXPECT_EQ(StepNames(steps), wxT("Mash,Out"));
    EXPECT_TRUE(QData::JSONParseTable(steps, wxT("[]"), STEP_KIND));
    EXPECT_EQ(steps.TGetSize(), 0);
    sheet.Free();
}

TEST_F(QDataJsonTest, CloudFormCarriesTheMashStepsAsAnEscapedTableObject)
{
    QData sheet(f.db, *f.sheet);
    QData steps(&f.db, sheet.GetObject(SHEET_STEPS));
    NewStep(steps, wxT("Protein \"rest\""), 122);
    NewStep(steps, wxT("Sacch"), 152);
    wxString json;
    sheet.JSONEncodeData(&f.db, json, /*escapeText=*/true);
    // The table is written as JSON and then stored as a string value, so its own quotes carry a
    // backslash.
    EXPECT_NE(json.Find(wxT("\"steps\":\"{\\\"Name\\\":")), wxNOT_FOUND) << json;
    // The quote inside the step's name was already turned into &quot;, so it differs from the
    // structural quotes around it, which are escaped with a backslash.
    EXPECT_NE(json.Find(wxT("\\\"Data\\\":{\\\"MashStep\\\":[{\\\"Name\\\":\\\"Protein &quot;")),
              wxNOT_FOUND);

    QData back(f.db, *f.sheet);
    ASSERT_TRUE(ParseObject(json, back));
    // The copy has a step table of its own, so the names below come from the parsed text and not
    // from the source's records.
    QData backSteps(&f.db, back.GetObject(SHEET_STEPS));
    EXPECT_EQ(StepNames(backSteps), wxT("Protein \"rest\",Sacch"));
    EXPECT_DOUBLE_EQ(QData(&f.db, backSteps.TGetItem(1)).GetDouble(MSTEP_TEMP), 152);
    back.Free();
    sheet.Free();
}

TEST_F(QDataJsonTest, LocalFormOfAMashIsReadBackByCuttingOutItsStepsArray)
{
    QData sheet(f.db, *f.sheet);
    sheet.SetString(SHEET_NAME, wxT("Step mash"));
    QData steps(&f.db, sheet.GetObject(SHEET_STEPS));
    NewStep(steps, wxT("Rest"), 122);
    NewStep(steps, wxT("Sacch"), 152);
    wxString json;
    ASSERT_TRUE(sheet.JSONEncodeLocalData(json, 0));
    // Unlike the cloud form, the local form begins with the record's type id.
    EXPECT_TRUE(json.StartsWith(wxT("{\"_Schema_\":\"9500\",\"Name\":\"Step mash\",")));
    // The steps array stands in quotes, but its inner quotes are not escaped.
    EXPECT_NE(json.Find(wxT(",\"steps\":\"[{\"_Schema_\":\"7432\",\"Name\":\"Rest\"")), wxNOT_FOUND)
        << json;
    EXPECT_NE(json.Find(wxT("\"9509\":\"\"")), wxNOT_FOUND);  // a sub-record: empty
    rapidjson::Document document;
    document.Parse(json.utf8_str().data());
    // In "steps":"[{"_Schema_" the string already ends after [{, and the parser then meets
    // _Schema_ where a comma or a closing brace must stand. JSON of this form therefore has to go
    // through ParseMashObject.
    EXPECT_TRUE(document.HasParseError());  // the stored form is not JSON as it stands

    QData back(f.db, *f.sheet);
    ASSERT_TRUE(QData::ParseMashObject(back, json));
    EXPECT_EQ(back.GetString(SHEET_NAME), wxT("Step mash"));
    QData backSteps(&f.db, back.GetObject(SHEET_STEPS));
    EXPECT_EQ(StepNames(backSteps), wxT("Rest,Sacch"));

    // Without steps the text is plain JSON and the table is emptied by its "[]".
    steps.TEmpty(/*unlink=*/false);
    sheet.JSONEncodeLocalData(json, 0);
    // An empty array contains no quotes, so nothing ends the string early.
    EXPECT_NE(json.Find(wxT("\"steps\":\"[]\"")), wxNOT_FOUND);
    // The record still holds the two steps read before, so a size of 0 shows that the parse
    // emptied the table. The old handle stays usable, since the table is kept and not replaced.
    ASSERT_TRUE(QData::ParseMashObject(back, json));
    EXPECT_EQ(backSteps.TGetSize(), 0);
    back.Free();
    sheet.Free();
}

TEST_F(QDataJsonTest, LocalTableTakesEachItemsTypeFromItsSchemaMember)
{
    QData table(&f.db, f.NewTable(SHEET_TYPE, wxT("Sheets")));
    ASSERT_TRUE(QData::JSONParseLocalTable(
        table, wxT("[{\"_Schema_\":\"7432\",\"Name\":\"Rest\"},{\"Name\":\"Sheet\"},3]"),
        SHEET_TYPE));
    // Three elements give two items, because the number 3 is no object. This is an ASSERT since
    // the lines below index the items.
    ASSERT_EQ(table.TGetSize(), 2);
    EXPECT_EQ(QData(&f.db, table.TGetItem(0)).GetType(), STEP_KIND);
    // An element without "_Schema_" takes the type passed to the call.
    EXPECT_EQ(QData(&f.db, table.TGetItem(1)).GetType(), SHEET_TYPE);
    EXPECT_EQ(QData(&f.db, table.TGetItem(1)).GetString(SHEET_NAME), wxT("Sheet"));

    // Supplies the error text that the failing parse looks up. The lookup is held outside the
    // test, so the previous one is kept and put back at the end, or later tests would get these
    // texts.
    QResTextLookup previous = QSetResTextLookup(
        [](int id, QResTextKind kind, wxString& out)
        {
            out = id == S_JSON_TABLE_ERROR && kind == QRES_STRING
                      ? wxT("ParseLocalTable: JSON Parse Error - continuing")
                      : wxT("");
            return !out.empty();
        });
    // Must exist before the failing call, so that the message lands here.
    QVMessageRecorder messages;
    EXPECT_FALSE(QData::JSONParseLocalTable(table, wxT("[{\"Name\":"), SHEET_TYPE));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, wxT("QuillVane"));
    EXPECT_NE(messages.Messages()[0].text.Find(wxT("ParseLocalTable: JSON Parse Error - ")
                                                   wxT("continuing")),
              wxNOT_FOUND);
    EXPECT_FALSE(QData::JSONParseLocalTable(table, wxT("{}"), SHEET_TYPE));
    EXPECT_EQ(table.TGetSize(), 2);  // unchanged by both failures
    QSetResTextLookup(previous);
    // No sheet owns this table, so it has to be freed by itself.
    table.Free();
}

TEST_F(QDataJsonTest, LocalObjectOfTheWrongShapeFailsAndChangesNothing)
{
    QData sheet(f.db, *f.sheet);
    sheet.SetString(SHEET_NAME, wxT("Kept"));
    // An empty text counts as success with nothing to read, whereas JSONParseTable refuses it.
    EXPECT_TRUE(QData::JSONParseLocalObject(sheet, wxT("")));
    // The list mixes valid JSON that is no object with broken syntax. Single quotes belong to the
    // latter, since JSON accepts double quotes alone.
    for (const wchar_t* text : {L"[]", L"5", L"\"text\"", L"{\"Name\":", L"{'Name':'x'}"})
    {
        SCOPED_TRACE(wxString(text).utf8_str().data());
        EXPECT_FALSE(QData::JSONParseLocalObject(sheet, text));
        EXPECT_EQ(sheet.GetString(SHEET_NAME), wxT("Kept"));
    }
    sheet.Free();
}

TEST_F(QDataJsonTest, FolderAndShoppingRecordsUseTheServersKeys)
{
    // Gives two field ids their resource names and reports failure for other ids and kinds.
    QResTextLookup previous = QSetResTextLookup(
        [](int id, QResTextKind kind, wxString& out)
        {
            out = id == 10481 ? wxT("F_F_NAME") : id == 10490 ? wxT("F_SH_NOTES") : wxT("");
            return kind == QRES_NAME && !out.empty();
        });
    QSchema* folderType = new QSchema(t.db, QData::FOLDER_TYPE, wxT("Folder"));
    folderType->AddVText(10481, wxT("Folder name"), wxT("Hops"));
    QSchema* inventory = new QSchema(t.db, QData::INVENTORY_TYPE, wxT("Inventory"));
    inventory->AddVText(10490, wxT("Notes"), wxT("for the stout"));
    QSchema* shopping = new QSchema(t.db, QData::SHOPPING_TYPE, wxT("Shopping"));
    shopping->AddVText(10490, wxT("Notes"), wxT("buy"));
    // Inventory and shopping share field 10490, yet it is written as "recipe" in one and "notes"
    // in the other, so the record type takes part in choosing the key. The step record shows the
    // ordinary case, with field names as keys.
    const struct
    {
        QSchema* type;
        const wchar_t* expected;
    } cases[] = {{folderType, L"{\"name\":\"Hops\"}"},
                 {inventory, L"{\"recipe\":\"for the stout\"}"},
                 {shopping, L"{\"notes\":\"buy\"}"},
                 {t.step, L"{\"Name\":\"\",\"Temp\":\"152.0000000\"}"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type->GetName().utf8_str().data());
        QData record(t.db, *c.type);
        wxString json;
        record.JSONEncodeData(&t.db, json, /*escapeText=*/true);
        // Comparing the whole text also proves that no system field slips in.
        EXPECT_EQ(json, c.expected);
        record.Free();
    }
    QSetResTextLookup(previous);
}

// ---- Round trip of random records -------------------------------------------------------------

class QDataRoundTripTest : public QDataJsonTest
{
protected:
    std::mt19937 random{20261214};  // fixed seed: a failure repeats

    wxString RandomText(int length)
    {
        // Markup, quotes, accents beyond Latin-1, tabs, line breaks and backslashes.
        static const wchar_t pieces[] = L"aZ9 &<>\"'\\/\t\n\u00e9\u00fc\u20ac\u4e2d;#-_";
        // The array size includes the terminating zero, which must not be drawn. The distribution
        // includes both its ends, hence the further count - 1 below.
        const int count = int(sizeof pieces / sizeof pieces[0]) - 1;
        wxString text;
        for (int i = 0; i < length; ++i)
            text += pieces[std::uniform_int_distribution<int>(0, count - 1)(random)];
        return text;
    }

    double RandomDouble() { return std::uniform_real_distribution<double>(-1e5, 1e5)(random); }

    // Returns the id of a record that the caller must free. The sub-record and the steps are
    // filled through handles on what the sheet already holds.
    int NewRandomSheet()
    {
        QData sheet(f.db, *f.sheet);
        sheet.SetString(SHEET_NAME, RandomText(20));
        sheet.SetString(SHEET_NOTES, RandomText(60));
        sheet.SetInt(SHEET_COUNT, std::uniform_int_distribution<int>(-100000, 100000)(random));
        sheet.SetDouble(SHEET_GRAVITY, RandomDouble());
        // Days stop at 28 so that the date exists in February too. Months run from 0 to 11 and
        // years from 1990 to 2029.
        wxDateTime day(wxDateTime::wxDateTime_t(1 + random() % 28),
                       wxDateTime::Month(random() % 12), int(1990 + random() % 40));
        sheet.SetDate(SHEET_BREWED, &day);
        // The largest value is 1899999999, which still fits a signed 32-bit time.
        wxDateTime moment(time_t(1000000000 + random() % 900000000));
        sheet.SetDate(SHEET_CHECKED, &moment);
        sheet.SetInt(SHEET_FORM, int(random() % 3));
        sheet.SetInt(SHEET_DONE, int(random() % 2));
        sheet.SetDouble(SHEET_BOIL_TIME, RandomDouble());
        QData extra(&f.db, sheet.GetObject(SHEET_EXTRA));
        extra.SetString(EXTRA_LABEL, RandomText(10));
        extra.SetDouble(EXTRA_WEIGHT, RandomDouble());
        QData steps(&f.db, sheet.GetObject(SHEET_STEPS));
        // Gives 0 to 3 steps, so empty tables take part as well.
        for (int i = int(random() % 4); i > 0; --i)
            NewStep(steps, RandomText(8).wc_str(), RandomDouble());
        return sheet.GetId();
    }

    // Equal in every stored field, the steps item by item.
    void ExpectSame(QData& a, QData& b, bool withExtra)
    {
        EXPECT_TRUE(a.IsEqual(b));
        // Starts after the system fields, in which two separate records may differ. Going field by
        // field lets a failure name the field.
        for (int i = QSchema::FIRST_FIELD_INDEX; i < f.sheet->GetNFields(); ++i)
        {
            QField* field = f.sheet->GetFieldNum(i);
            if (!field->IsVirtual())
            {
                // Doubles need not agree to the last digit: the cloud text keeps seven decimals,
                // and CompareField takes near values such as 100.0 and 100.005 as equal.
                EXPECT_EQ(a.CompareField(b, field->GetFieldId()), 0) << field->GetName();
            }
        }
        for (int field : {SHEET_NAME, SHEET_NOTES})
            EXPECT_EQ(a.GetString(field), b.GetString(field));
        // Off for the JSON forms, whose copies were handed the source's sub-record, so comparing
        // it would prove nothing about the text.
        if (withExtra)
        {
            QData ea(&f.db, a.GetObject(SHEET_EXTRA)), eb(&f.db, b.GetObject(SHEET_EXTRA));
            EXPECT_TRUE(ea.IsEqual(eb));
        }
        QData sa(&f.db, a.GetObject(SHEET_STEPS)), sb(&f.db, b.GetObject(SHEET_STEPS));
        // The loop indexes both tables by the size of the first. A failed ASSERT leaves this
        // helper only, and the calling test goes on.
        ASSERT_EQ(sa.TGetSize(), sb.TGetSize());
        for (int i = 0; i < sa.TGetSize(); ++i)
        {
            QData ia(&f.db, sa.TGetItem(i)), ib(&f.db, sb.TGetItem(i));
            EXPECT_TRUE(ia.IsEqual(ib)) << i;
            EXPECT_EQ(ia.GetString(MSTEP_NAME), ib.GetString(MSTEP_NAME));
        }
    }
};

TEST_F(QDataRoundTripTest, RandomRecordsComeBackEqualFromXMLAndBothJSONForms)
{
    for (int round = 0; round < 40; ++round)
    {
        SCOPED_TRACE(round);
        QData sheet(&f.db, NewRandomSheet());

        QData fromXml(f.db, *f.sheet);
        ASSERT_TRUE(FileTestReadXML(fromXml, FileTestXML(sheet)));
        ExpectSame(sheet, fromXml, /*withExtra=*/true);

        // The JSON forms leave sub-records out: the copies take the source's before comparing.
        wxString json;
        sheet.JSONEncodeData(&f.db, json, /*escapeText=*/true);
        QData fromCloud(f.db, *f.sheet);
        ASSERT_TRUE(ParseObject(json, fromCloud));
        // Copies into the sub-record that the new sheet already has, so both sheets keep separate
        // ones and can be freed independently.
        QData(&f.db, fromCloud.GetObject(SHEET_EXTRA)).Copy(sheet.GetObject(SHEET_EXTRA));
        ExpectSame(sheet, fromCloud, /*withExtra=*/false);

        sheet.JSONEncodeLocalData(json, 0);
        QData fromLocal(f.db, *f.sheet);
        ASSERT_TRUE(QData::ParseMashObject(fromLocal, json)) << json.utf8_str().data();
        QData(&f.db, fromLocal.GetObject(SHEET_EXTRA)).Copy(sheet.GetObject(SHEET_EXTRA));
        ExpectSame(sheet, fromLocal, /*withExtra=*/false);

        // The four sheets of a round are freed here, so records do not pile up over the 40 rounds.
        fromLocal.Free();
        fromCloud.Free();
        fromXml.Free();
        sheet.Free();
    }
}

TEST(QDataJsonFieldTest, SubTableStorageTextIsItsCloudJson)
{
    // The cloud form of a table: its items under "Data" (the form mash steps travel in).
    RecordTestDb t;
    QData hop(t.db, *t.hop);
    const wxString json = wxT("{\"Data\":{\"MashStep\":[{\"Temp\":\"122\"},{\"Temp\":\"152\"},")
        wxT("{\"Temp\":\"168\"}]}}");
    // The storage flag makes SetField read the text as the table's JSON. The items get just a
    // temperature, written as quoted text as in the cloud form.
    EXPECT_TRUE(hop.SetField(HOP_STEPS, json, QV_TEXT_STORAGE));
    QData steps(&t.db, hop.GetObject(HOP_STEPS));
    ASSERT_EQ(steps.TGetSize(), 3);
    EXPECT_DOUBLE_EQ(QData(&t.db, steps.TGetItem(2)).GetDouble(STEP_TEMP), 168.0);

    // Text that is not the table form fails and leaves the sub-table as it was; so does a
    // display text, and an empty storage text changes nothing.
    EXPECT_FALSE(hop.SetField(HOP_STEPS, wxT("{not json"), QV_TEXT_STORAGE));
    // The same text that filled the table above is refused without the storage flag.
    EXPECT_FALSE(hop.SetField(HOP_STEPS, json, 0));
    EXPECT_TRUE(hop.SetField(HOP_STEPS, wxT(""), QV_TEXT_STORAGE));
    // The handle taken after the first call still reaches the three steps, so neither the failures
    // nor the empty text replaced the table.
    EXPECT_EQ(steps.TGetSize(), 3);
    hop.Free();
}
