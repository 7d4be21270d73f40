// Tests of reading the cloud service's JSON replies into records: arrays of items, the keys of
// the system fields, values of every kind, recipes in native XML, mash steps, and input of the
// wrong shape, which must neither crash nor store anything wrong.
#include "CloudTestWorld.h"

#include "Cloud/QVCloudJson.h"
#include "Cloud/QVCloudLogin.h"
#include "QData.h"
#include "QVResIds.h"
#include "VLocale.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

namespace
{
// GoogleTest builds a new fixture for every test, so each one starts with its own world and an
// empty list of recorded boxes. Both helpers turn text into a document and pass it to the reader
// with the world's database.
class CloudJsonTest : public testing::Test
{
protected:
    // The last network error is kept outside the fixture and would carry over from one test to the
    // next. Zero lets the first error of a test show its box.
    void SetUp() override { QVCloudLogin::SetLastNetworkError(0); }

    // The temporary table of a payload; 0 when it does not parse.
    int ParseArray(const wxString& text, int itemType)
    {
        // The document ends with this call. What is returned is the id of a table in the database,
        // so it stays usable afterwards.
        rapidjson::Document document;
        if (!QVCloudJson::Parse(text, document))
            return 0;
        return QVCloudJson::JSONParseArray(document, world.Db(), itemType);
    }
    // Gives the id of a single record. Text that does not parse and an array without items both
    // give 0, so a test expecting 0 cannot tell them apart.
    int ParseOne(const wxString& text, int itemType)
    {
        rapidjson::Document document;
        if (!QVCloudJson::Parse(text, document))
            return 0;
        return QVCloudJson::JSONParseItemFromArray(document, world.Db(), itemType);
    }

    // Declared before the recorder, so it is built first and destroyed last.
    CloudWorld world;
    QVMessageRecorder boxes;
};

TEST_F(CloudJsonTest, ThreeHopsGiveThreeRecordsInOrderAndAnEmptyArrayAnEmptyTable)
{
    QData table(world.Db(), ParseArray(wxT("[{\"Name\":\"Cascade\"},{\"Name\":\"Saaz\"},"
                                           "{\"Name\":\"Fuggle\"}]"),
                                       RT_HOPS));
    ASSERT_TRUE(table.IsTable());
    ASSERT_EQ(table.TGetSize(), 3);
    const wchar_t* names[] = {L"Cascade", L"Saaz", L"Fuggle"};
    for (int i = 0; i < 3; ++i)
    {
        // The table holds record ids, so each entry is wrapped in a QData to read its fields.
        QData hop(world.Db(), table.TGetItem(i));
        EXPECT_EQ(hop.GetType(), RT_HOPS);
        EXPECT_EQ(hop.GetString(HOP_NAME), names[i]);
    }
    table.Free();

    // An empty array still gives a real table, which the caller must free, whereas asking for one
    // item of it gives 0.
    QData empty(world.Db(), ParseArray(wxT("[]"), RT_HOPS));
    EXPECT_TRUE(empty.IsTable());
    EXPECT_EQ(empty.TGetSize(), 0);
    empty.Free();
    EXPECT_EQ(ParseOne(wxT("[]"), RT_HOPS), 0);
}

TEST_F(CloudJsonTest, IdUidAndMtimeSetTheCloudFields)
{
    QData hop(world.Db(), ParseOne(wxT("[{\"id\":77,\"uid\":0,\"mtime\":\"2026-12-01 10:30:00\","
                                       "\"Name\":\"Amarillo\"}]"),
                                   RT_HOPS));
    ASSERT_TRUE(hop.IsValid());
    EXPECT_EQ(hop.GetInt(F_CLOUDID), 77);
    EXPECT_EQ(hop.GetInt(F_CLOUD_STATE), 0);
    EXPECT_TRUE(hop.IsPreloaded());  // a cloud id with uid 0: an item of the service
    // Comparing the formatted text checks date and time to the second, and shows that no time zone
    // shift was applied to "mtime".
    wxDateTime modified;
    hop.GetDate(F_MOD, modified);
    EXPECT_EQ(modified.Format(wxT("%Y-%m-%d %H:%M:%S")), wxT("2026-12-01 10:30:00"));
    hop.Free();
}

TEST_F(CloudJsonTest, ValuesOfEveryKindStoreTheirRawValue)
{
    struct Case
    {
        // A whole JSON member, quotes and colon included, which the loop puts between brackets:
        // "Form":5 is parsed as [{"Form":5}].
        const wchar_t* member;
        int field;
        const wchar_t* expected;  // the storage text of the field afterwards
    };
    // 12.5 is stored as it stands (no unit conversion), whether sent as a number or a text;
    // uploads escape texts as entities, so "&amp;" is an ampersand.
    const Case cases[] = {
        {L"\"Form\":5", HOP_FORM, L"5"},
        {L"\"Alpha\":12.5", HOP_ALPHA, L"12.5000000"},
        {L"\"Alpha\":\"12.5\"", HOP_ALPHA, L"12.5000000"},
        {L"\"Notes\":\"Fish &amp; Chips\"", HOP_NOTES, L"Fish & Chips"},
        {L"\"form\":9", HOP_FORM, L"0"},  // a key differing in case names no field
        {L"\"Form\":true", HOP_FORM, L"0"},
        {L"\"Form\":null", HOP_FORM, L"0"},
        {L"\"Form\":[1,2]", HOP_FORM, L"0"},
        {L"\"Form\":{\"a\":1}", HOP_FORM, L"0"},
        {L"\"Form\":4294967296", HOP_FORM, L"0"},  // beyond 32 bits
        {L"\"Form\":1e20", HOP_FORM, L"0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.member);
        QData hop(world.Db(), ParseOne(wxString(wxT("[{")) + c.member + wxT("}]"), RT_HOPS));
        // A value that cannot be stored does not cost the record: it is still created, and the
        // field reads 0.
        ASSERT_TRUE(hop.IsValid());
        wxString text;
        hop.GetField(c.field, text, QV_TEXT_STORAGE);
        EXPECT_EQ(text, c.expected);
        hop.Free();
    }
}

TEST_F(CloudJsonTest, BadInputNeitherCrashesNorStoresAnythingWrong)
{
    // 200,000 characters of valid JSON. Code that recursed once per level could exhaust the stack
    // here.
    const wxString deep = wxString(wxT('['), 100000) + wxString(wxT(']'), 100000);
    struct Case
    {
        wxString text;
        // Tells whether the text is JSON at all, not whether it holds usable items; only the cut
        // text fails.
        bool parses;
    };
    const Case cases[] = {
        {wxT("[{\"Name\":\"Cut"), false},
        {wxT("[1,\"x\",null]"), true},
        {wxT("[{\"id\":true}]"), true},
        {wxT("[{\"id\":1e20}]"), true},
        {wxT("[{\"id\":-5.5e300}]"), true},
        {wxT("[{\"_PERMID_\":9,\"_ID_\":5,\"_EXTRA_\":3,\"_Schema_\":7406}]"), true},
        {wxT("[{\"_CLOUDID_\":9,\"_MOD_\":\"2001-01-01\",\"_CLOUD_STATE_\":4}]"), true},
        {deep, true},
        {wxT("{\"id\":5}"), true},
    };
    for (const Case& c : cases)
    {
        // Shortened because the deeply nested case would fill the trace.
        SCOPED_TRACE(c.text.Left(60));
        rapidjson::Document document;
        EXPECT_EQ(QVCloudJson::Parse(c.text, document), c.parses);
        if (!c.parses)
            continue;
        QData table(world.Db(), QVCloudJson::JSONParseArray(document, world.Db(), RT_HOPS));
        ASSERT_TRUE(table.IsTable());
        // The number of records is left open, since input such as [1,"x",null] need not give one
        // per element. Whatever was created must have clean system fields.
        for (int i = 0; i < table.TGetSize(); ++i)
        {
            QData hop(world.Db(), table.TGetItem(i));
            EXPECT_EQ(hop.GetType(), RT_HOPS);
            // The payload's "_ID_":5 must not replace the id the database gave the record.
            EXPECT_EQ(hop.GetId(), table.TGetItem(i));
            EXPECT_EQ(hop.GetPermId(), 0);
            // Holds for ids of the wrong type or range, such as true and 1e20, and for
            // "_CLOUDID_":9, because the field's internal name is no way to set it.
            EXPECT_EQ(hop.GetInt(F_CLOUDID), 0);
            EXPECT_EQ(hop.GetInt(F_CLOUD_STATE), 0);
        }
        table.Free();
    }
}

TEST_F(CloudJsonTest, MashStepsAreReplacedByAnArrayAndGrowByOneObject)
{
    QData mash(world.Db(), world.Db()->New(RT_MASH));
    // A handle on the mash's own step table. It is read again after each parse, so the steps must
    // change within this table and not in a new one.
    QData steps(world.Db(), mash.GetInt(F_MH_STEPS));
    ASSERT_TRUE(steps.IsTable());
    // The steps travel as JSON inside a JSON string, so their quotes are escaped: {"Data":5}
    // becomes {\"Data\":5}. Only quotes are handled, so the text passed in must hold no
    // backslashes.
    auto payload = [](const wxString& steps)
    {
        wxString escaped(steps);
        escaped.Replace(wxT("\""), wxT("\\\""));
        return wxT("{\"Name\":\"Step mash\",\"F_MH_STEPS\":\"") + escaped + wxT("\"}");
    };
    rapidjson::Document document;
    ASSERT_TRUE(
        QVCloudJson::Parse(payload(wxT("{\"Data\":{\"MashStep\":[{\"Name\":\"Rest\",\"Temp\":122},"
                                       "{\"Name\":\"Saccharification\",\"Temp\":152}]}}")),
                           document));
    QVCloudJson::JSONParseObject(document, mash);
    ASSERT_EQ(steps.TGetSize(), 2);
    EXPECT_EQ(QData(world.Db(), steps.TGetItem(1)).GetString(STEP_NAME), wxT("Saccharification"));

    // A single object in place of an array is added to the two steps already there, giving three.
    ASSERT_TRUE(QVCloudJson::Parse(
        payload(wxT("{\"Data\":{\"MashStep\":{\"Name\":\"Mash out\",\"Temp\":168}}}")), document));
    QVCloudJson::JSONParseObject(document, mash);
    ASSERT_EQ(steps.TGetSize(), 3);
    EXPECT_DOUBLE_EQ(QData(world.Db(), steps.TGetItem(2)).GetDouble(STEP_TEMP), 168.0);

    // Shapes the service never sends leave the steps alone: empty, a text that is no JSON, and
    // one without "Data" or "MashStep" (the last two reported).
    const wxString bad[] = {wxT(""), wxT("{cut"), wxT("{\"Data\":5}"), wxT("{\"Other\":{}}"),
                            wxT("[1]")};
    for (const wxString& text : bad)
    {
        SCOPED_TRACE(text);
        // Network errors soon after a reported one are only logged. Clearing the last one lets
        // every bad shape show its own box.
        QVCloudLogin::SetLastNetworkError(0);
        // The outer JSON is sound even for "{cut", which is just a string value at this level.
        ASSERT_TRUE(QVCloudJson::Parse(payload(text), document));
        QVCloudJson::JSONParseObject(document, mash);
        EXPECT_EQ(steps.TGetSize(), 3);
        EXPECT_EQ(mash.GetString(MASH_NAME), wxT("Step mash"));
    }
    // Five shapes give four boxes, as the empty text passes silently. The count covers the whole
    // test, so the two good payloads showed none.
    EXPECT_EQ(boxes.Messages().size(), 4u);
    mash.Free();
}

TEST_F(CloudJsonTest, ARecipeComesFromItsNativeTextInTheGivenFolder)
{
    QDb* db = world.Db();
    // Goes between quotes in the payload below as it is, so it must already be escaped for JSON.
    const wxString xml = RecipeQvmxJson(db, wxT("Dry Stout"));
    ASSERT_FALSE(xml.empty());
    const wxString text = wxT("[{\"name\":\"Pale Ale\",\"stylename\":\"IPA\",\"qvmx\":\"") + xml +
                          wxT("\",\"folderid\":12,\"id\":501,\"uid\":7,\"rating\":4.5,"
                              "\"commentcount\":3,\"private\":1}]");
    QData got(db, ParseOne(text, RT_RECIPE));
    ASSERT_TRUE(got.IsValid());
    // The payload's "name" says Pale Ale, but the name inside the native text wins. Folder, cloud
    // id, rating and the rest come from the members around it.
    EXPECT_EQ(got.GetString(F_RECIPE_NAME), wxT("Dry Stout"));
    EXPECT_EQ(got.GetInt(F_FOLDER_ID), 12);
    EXPECT_EQ(got.GetInt(F_CLOUDID), 501);
    EXPECT_EQ(got.GetInt(F_CLOUD_STATE), 7);
    EXPECT_DOUBLE_EQ(got.GetDouble(R_RATING), 4.5);
    EXPECT_EQ(got.GetInt(R_COMMENTS), 3);
    EXPECT_EQ(got.GetInt(R_PRIVATE), 1);
    got.Free();

    // Without "qvmx", or with a text that is no recipe, there is no recipe.
    EXPECT_EQ(ParseOne(wxT("[{\"name\":\"Pale Ale\",\"id\":5}]"), RT_RECIPE), 0);
    // This is valid JSON holding broken XML, so the 0 comes from reading the recipe and not from
    // Parse.
    EXPECT_EQ(ParseOne(wxT("[{\"qvmx\":\"<Recipe><cut\",\"id\":5}]"), RT_RECIPE), 0);
}
}  // namespace
