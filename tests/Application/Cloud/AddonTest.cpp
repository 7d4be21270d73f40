// Tests of the add-on packs without their dialogs: the long name, ticks from group lists, the
// changes and group lists of a catalogue, the catalogue request and its failures, and the merge of
// groups into the real hops, grain and miscellaneous tables against the stand-in service, and the
// match keys of the yeast, water and mash tables.
#include "AddonTestWorld.h"

#include "Cloud/Addon.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tables/QVMash.h"
#include "Tables/QVTableFrame.h"
#include "Tables/QVWater.h"
#include "Tables/QVYeast.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace
{
class AddonTest : public testing::Test
{
protected:
    // A catalogue of groups 3, 5, 7 and 9 (5 and 9 flagged "userdefault") in a dialog record.
    QData Catalogue()
    {
        // The catalogue is the F_ADDON_LIST table inside this dialog record, so the returned list
        // is usable only while dlg's record lives. Call this once per test, because TearDown frees
        // only the record that dlg holds at the end.
        dlg = QData(world.Db(), world.Db()->New(RT_ADDON_DLG));
        QData list(world.Db(), dlg.GetObject(F_ADDON_LIST));
        for (int group : {3, 5, 7, 9})
        {
            QData addon(world.Db(), world.Db()->New(M_ADDONS));
            addon.SetInt(F_ADDON_GROUP, group);
            // The comparison is stored as 1 for groups 5 and 9 and as 0 for groups 3 and 7. Rows
            // keep the order of the loop, so index 0 is group 3 and index 2 is group 7.
            addon.SetInt(F_ADDON_USER_DEFAULT, group == 5 || group == 9);
            list.TAdd(addon.GetId());
        }
        return list;
    }
    // Collects the group numbers of the ticked rows in list order. It also expects the ticked and
    // installed flags of each row to be equal, which holds straight after SetAddonList() with a
    // reset but not once a test has changed a tick by hand.
    static std::vector<int> Ticked(QData& list)
    {
        std::vector<int> ticked;
        for (int i = 0; i < list.TGetSize(); ++i)
        {
            QData addon(list.GetDb(), list.TGetItem(i));
            EXPECT_EQ(addon.GetInt(F_ADDON_TICKED), addon.GetInt(F_ADDON_INSTALLED));
            if (addon.GetInt(F_ADDON_TICKED))
                ticked.push_back(addon.GetInt(F_ADDON_GROUP));
        }
        return ticked;
    }
    void TearDown() override
    {
        // A test that never called Catalogue() leaves dlg without a record, so there is nothing to
        // free.
        if (dlg.IsValid())
            dlg.Free();
    }

    // Members are destroyed in reverse order, so dlg goes before the world whose database it
    // refers to. TearDown has freed its record by then.
    AddonWorld world;
    QVMessageRecorder boxes;
    QData dlg;
};

TEST_F(AddonTest, TheLongNameShowsTheItemsAndALanguageOtherThanEnglish)
{
    struct NameCase
    {
        const wchar_t* language;
        const wchar_t* expected;
    };
    // The trailing space belongs to the name: it is there even when no language follows the item
    // count. Only the exact code "EN" is left out, so "DE" and "en" are both shown.
    const NameCase cases[] = {{L"DE", L"Noble Hops (14 items) DE"},
                              {L"EN", L"Noble Hops (14 items) "},
                              {L"en", L"Noble Hops (14 items) en"},  // case counts
                              {L"", L"Noble Hops (14 items) "}};
    QData addon(world.Db(), world.Db()->New(M_ADDONS));
    addon.SetString(F_ADDON_NAME, wxT("Noble Hops"));
    addon.SetInt(F_ADDON_ITEM_COUNT, 14);
    for (const NameCase& c : cases)
    {
        SCOPED_TRACE(wxString(c.language).utf8_str().data());
        addon.SetString(F_ADDON_LANGUAGE, c.language);
        // The test never sets the long name. It is read again after each change of language, so it
        // has to follow the current name, count and language fields.
        EXPECT_EQ(addon.GetString(F_ADDON_LONG_NAME), wxString(c.expected));
    }
    addon.Free();
}

TEST_F(AddonTest, GroupListsTickTheirGroupsAndSkipOtherTokens)
{
    struct TickCase
    {
        const wchar_t* groups;
        bool cloud;
        std::vector<int> ticked;
    };
    // All cases run on one list, so each needs the reset to clear the ticks before it. Without
    // that, 5 and 9 from the first case would still be ticked in the last, which expects only 3
    // and 7.
    const TickCase cases[] = {
        {L"5,,9,x", false, {5, 9}},      // the empty and the non-numeric token skipped
        {L"", true, {5, 9}},             // a cloud user who never chose has the defaults
        {L"", false, {}},                // a local table with an empty option has nothing
        {L"7,3,42,-5,0", true, {3, 7}},  // list order; a group not offered is dropped
    };
    QData list = Catalogue();
    for (const TickCase& c : cases)
    {
        SCOPED_TRACE(wxString(c.groups).utf8_str().data());
        Addon::SetAddonList(list, c.groups, c.cloud, /*reset=*/true);
        EXPECT_EQ(Ticked(list), c.ticked);
    }
    // Only the last case names 42, a group the catalogue lacks. Dropping it leaves a trace in the
    // log but does not stop the other tokens from being read.
    EXPECT_GE(world.LogCount(wxT("Addon:CheckAddon: Could not find item 42")), 1);
}

TEST_F(AddonTest, TickingAndUntickingGiveTheChangesAndTheGroupList)
{
    QData list = Catalogue();
    Addon::SetAddonList(list, wxT("3,9"), /*cloud=*/false, /*reset=*/true);
    wxArrayInt added, removed;
    // Straight after a reset the ticked groups are the installed ones, so there is nothing to add
    // or remove.
    EXPECT_EQ(Addon::GetAddonChanges(list, added, removed), 0);
    wxString groups;
    Addon::BuildGroupList(list, groups);
    EXPECT_EQ(groups, wxT("3,9"));

    // Tick 7 and untick 3, as the check list does.
    QData(world.Db(), list.TGetItem(2)).SetInt(F_ADDON_TICKED, 1);
    QData(world.Db(), list.TGetItem(0)).SetInt(F_ADDON_TICKED, 0);
    // Installed is still 3 and 9 while ticked is now 7 and 9. Group 7 is therefore added, 3
    // removed and 9 left alone, and the result is the sum of both lists, 1 + 1 = 2.
    EXPECT_EQ(Addon::GetAddonChanges(list, added, removed), 2);
    EXPECT_EQ(std::vector<int>(added.begin(), added.end()), std::vector<int>{7});
    EXPECT_EQ(std::vector<int>(removed.begin(), removed.end()), std::vector<int>{3});
    // The string still holds "3,9" from the first call, so the expected "7,9" also shows that the
    // list is replaced and not appended to.
    Addon::BuildGroupList(list, groups);
    EXPECT_EQ(groups, wxT("7,9"));  // every ticked group in list order
}

TEST_F(AddonTest, TheOptionOfALocalTableHoldsItsGroupsAndOtherTypesHaveNone)
{
    wxString groups = wxT("12,31");
    Addon::GetSetAddonOpt(groups, RT_HOPS, /*set=*/true);
    EXPECT_EQ(world.shell.Opts().GetString(O_ADDONS_HOPS), wxT("12,31"));
    wxString read;
    Addon::GetSetAddonOpt(read, RT_HOPS, /*set=*/false);
    EXPECT_EQ(read, wxT("12,31"));
    // A cloud type has no option to read, and the call must leave the caller's string as it was.
    // The marker text tells that apart from a string that was cleared.
    read = wxT("unchanged");
    Addon::GetSetAddonOpt(read, T_CLOUD_HOPS, /*set=*/false);
    EXPECT_EQ(read, wxT("unchanged"));
}

TEST_F(AddonTest, TheCatalogueArrivesWithTheGroupListOfTheService)
{
    // The first argument is the server's number for the table type, the same 1 that the request is
    // expected to carry as its filter below. The groups are put in as 31 then 12, and the
    // catalogue must keep that order.
    world.service->PutAddonGroup(1, {31, "Noble Hops", "DE", 0, {}});
    world.service->PutAddonGroup(1, {12, "American Hops", "EN", 1, {}});
    world.service->SetAddonGroupList(1, "12");
    int table = 0;
    wxString groups;
    // On success the call creates a table and hands back its id, which the caller must free. The
    // group list comes back separately as text and ticks nothing by itself.
    ASSERT_TRUE(Addon::GetAddonList(world.Doc(), RT_HOPS, table, groups));
    EXPECT_EQ(groups, wxT("12"));
    QData catalogue(world.Db(), table);
    ASSERT_EQ(catalogue.TGetSize(), 2);
    QData first(world.Db(), catalogue.TGetItem(0));
    EXPECT_EQ(first.GetInt(F_CLOUDID), 31);
    EXPECT_EQ(first.GetString(F_ADDON_LONG_NAME), wxT("Noble Hops (0 items) DE"));
    EXPECT_EQ(QData(world.Db(), catalogue.TGetItem(1)).GetInt(F_ADDON_USER_DEFAULT), 1);
    catalogue.Free();
    EXPECT_EQ(world.cloud.Requests().back().Field("filter"), "1");
    EXPECT_TRUE(boxes.Messages().empty());
}

// A group name holding a byte sequence beyond U+10FFFF (F4 90 80 80): each of its bytes becomes
// U+FFFD where the reply is decoded and the catalogue is read with the rest; it was refused whole
// after the toolkit's assertion.
TEST_F(AddonTest, ABadByteSequenceInACatalogueIsReplacedAndTheRestRead)
{
    // The space after \x80 ends the hex escape. A hex digit in its place would be read as part of
    // the escape and change the byte.
    world.service->PutAddonGroup(1, {31, "Noble \xF4\x90\x80\x80 Hops", "DE", 0, {}});
    int table = 0;
    wxString groups;
    ASSERT_TRUE(Addon::GetAddonList(world.Doc(), RT_HOPS, table, groups));
    QData catalogue(world.Db(), table);
    ASSERT_EQ(catalogue.TGetSize(), 1);
    EXPECT_EQ(QData(world.Db(), catalogue.TGetItem(0)).GetString(F_ADDON_LONG_NAME),
              wxString(L"Noble \uFFFD\uFFFD\uFFFD\uFFFD Hops (0 items) DE"));
    catalogue.Free();
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST_F(AddonTest, ABadCatalogueIsReportedAndMakesNoTable)
{
    // One bad reply with the log text it must cause. The cases show the form of a good reply: a
    // "Success" line, a line of group numbers ended by a line feed, then a JSON array.
    struct BadCase
    {
        const char* what;
        QVFakeCloud::Answer answer;
        const wchar_t* logged;
    };
    const BadCase cases[] = {
        {"server error", QVFakeCloud::Reply("Error: no add-ons today"),
         L"GetAddonList: Unable to retreive addons"},
        {"no line feed", QVFakeCloud::Reply("Success\n12,31"),
         L"GetAddonList: Parsing error in groups"},
        {"bad JSON", QVFakeCloud::Reply("Success\n12\n[{\"id\":"),
         L"GetAddonList: JSON Parsing error"},
        {"not an array", QVFakeCloud::Reply("Success\n12\n{\"id\":1}"),
         L"GetAddonList: JSON Parsing error"},
        {"dropped", QVFakeCloud::Drop(), L"GetAddonList: Unable to retreive addons"},
    };
    const wxString failed = QGetRes()->GetString(S_ADDON_LIST_FAILED);
    for (const BadCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const size_t shown = boxes.Messages().size();
        world.service->SetFault("/DGetData.php", c.answer);
        // Some cases share a log text, such as the two JSON ones, so the count is compared with
        // its value just before the call instead of with 1.
        const int before = world.LogCount(c.logged);
        int table = 0;
        // Both outputs must survive a failure. In the JSON cases the group line "12" is well
        // formed, yet the string must still read "kept", so nothing may be handed over until the
        // whole reply has been parsed.
        wxString groups = wxT("kept");
        EXPECT_FALSE(Addon::GetAddonList(world.Doc(), RT_GRAIN, table, groups));
        EXPECT_EQ(table, 0);
        EXPECT_EQ(groups, wxT("kept"));
        EXPECT_EQ(world.LogCount(c.logged), before + 1);
        ASSERT_EQ(boxes.Messages().size(), shown + 1);
        EXPECT_EQ(boxes.Messages().back().text, failed);
        EXPECT_EQ(boxes.Messages().back().title, wxT("QuillVane"));
    }
}

TEST_F(AddonTest, RemovingAGroupDeletesExactlyItsMatchingRecords)
{
    // Removal downloads the group again to learn which records belong to it, then deletes the
    // local ones with equal keys. The second argument of HopJson() is the hop type, which is one
    // of those keys.
    world.service->PutAddonGroup(
        1, {11, "Test Noble", "EN", 0, {HopJson("Qv Hallertau", 1), HopJson("Qv Tettnang", 1)}});
    QData hops = world.Table(RT_HOPS);
    const int before = hops.TGetSize();
    const int rowsBefore = world.SqlRows(RT_HOPS);
    const int fromGroup1 = world.AddHop(wxT("Qv Hallertau"), 1);
    const int fromGroup2 = world.AddHop(wxT("Qv Tettnang"), 1);
    const int otherType = world.AddHop(wxT("Qv Hallertau"), 0);  // bittering: not the pack's
    const int own = world.AddHop(wxT("Qv Cascade"), 1);
    EXPECT_TRUE(Addon::DoAddonChanges(world.Doc(), hops, RT_HOPS, {}, Groups({11})));
    // The count was taken before the four hops were added: 4 added less 2 removed leaves before +
    // 2. The SQL rows must change by the same number, as the table in memory and its stored rows
    // have to agree.
    EXPECT_EQ(hops.TGetSize(), before + 2);
    EXPECT_EQ(world.SqlRows(RT_HOPS), rowsBefore + 2);
    // An invalid key shows that the record itself is gone, not just its entry in the table.
    for (int gone : {fromGroup1, fromGroup2})
        EXPECT_FALSE(world.Db()->IsValidKey(gone));
    EXPECT_NE(hops.TFindInt(F_ID, otherType), 0);
    EXPECT_NE(hops.TFindInt(F_ID, own), 0);
}

TEST_F(AddonTest, AddedGroupsBecomePlainLocalRecordsAndAnEmptyGroupAddsNothing)
{
    world.service->PutAddonGroup(
        1, {12, "Test New World", "EN", 0, {HopJson("Qv Citra", 1), HopJson("Qv Mosaic", 2)}});
    world.service->PutAddonGroup(1, {13, "Empty", "EN", 0, {}});
    QData hops = world.Table(RT_HOPS);
    const int before = hops.TGetSize();
    const int rowsBefore = world.SqlRows(RT_HOPS);
    // A group without items is a success that changes nothing, not a failed download.
    EXPECT_TRUE(Addon::DoAddonChanges(world.Doc(), hops, RT_HOPS, Groups({13}), {}));
    EXPECT_EQ(hops.TGetSize(), before);
    EXPECT_TRUE(Addon::DoAddonChanges(world.Doc(), hops, RT_HOPS, Groups({12}), {}));
    ASSERT_EQ(hops.TGetSize(), before + 2);
    EXPECT_EQ(world.SqlRows(RT_HOPS), rowsBefore + 2);
    QData mosaic(world.Db(), hops.TFindFirstItemNamed(wxT("Qv Mosaic")));
    ASSERT_TRUE(mosaic.IsValid());
    EXPECT_EQ(mosaic.GetInt(F_H_TYPE), 2);
    // Records from a pack must not look like cloud records, so both their cloud id and their cloud
    // state are zero.
    EXPECT_EQ(mosaic.GetInt(F_CLOUDID), 0);
    EXPECT_EQ(mosaic.GetInt(F_CLOUD_STATE), 0);
    EXPECT_EQ(world.Doc().GetUndoCount(), 0u);  // not undoable
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST_F(AddonTest, AFailedSecondGroupKeepsTheFirstAndAnswersFalse)
{
    world.service->PutAddonGroup(1, {12, "First", "EN", 0, {HopJson("Qv Galaxy", 1)}});
    world.service->PutAddonGroup(1, {14, "Second", "EN", 0, {HopJson("Qv Vic Secret", 1)}});
    // Makes the download of group 14 fail while 12 still arrives. Groups are stored one after
    // another, so the first is already in the table when the second fails, and it is not rolled
    // back.
    world.service->DropGroup(14);
    world.shell.Opts().SetString(O_ADDONS_HOPS, wxT("3"));
    QData hops = world.Table(RT_HOPS);
    EXPECT_FALSE(Addon::DoAddonChanges(world.Doc(), hops, RT_HOPS, Groups({12, 14}), {}));
    EXPECT_NE(hops.TFindFirstItemNamed(wxT("Qv Galaxy")), 0);
    EXPECT_EQ(hops.TFindFirstItemNamed(wxT("Qv Vic Secret")), 0);
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].text, QGetRes()->GetString(S_ADDON_LIST_FAILED));
    // DoAddonChanges() leaves the option alone, so after a failure it still names the groups from
    // before.
    EXPECT_EQ(world.shell.Opts().GetString(O_ADDONS_HOPS), wxT("3"));
}

TEST_F(AddonTest, TwoDownloadedRecordsMatchingOneLocalRecordDeleteItOnce)
{
    world.service->PutAddonGroup(
        1, {15, "Twice", "EN", 0, {HopJson("Qv Saaz", 1), HopJson("Qv Saaz", 1)}});
    QData hops = world.Table(RT_HOPS);
    const int saaz = world.AddHop(wxT("Qv Saaz"), 1);
    // Taken after the local hop was added, so one deletion gives before - 1. Both downloaded
    // records match that same hop, and its key may enter the bulk delete only once.
    const int before = hops.TGetSize();
    EXPECT_TRUE(Addon::DoAddonChanges(world.Doc(), hops, RT_HOPS, {}, Groups({15})));
    EXPECT_EQ(hops.TGetSize(), before - 1);
    EXPECT_FALSE(world.Db()->IsValidKey(saaz));
    EXPECT_EQ(world.LogCount(wxT("DoAddonChanges: Bulk delete of items count=1")), 1);
}

TEST_F(AddonTest, GrainAndMiscMatchOnlyWhenEveryKeyIsEqual)
{
    QDb* db = world.Db();
    // Makes a grain record that is in no table and returns its id, so whoever calls it decides
    // whether a table or the test frees it.
    auto grain = [db](int type, int use, const wxString& name, const wxString& supplier)
    {
        QData record(db, db->New(RT_GRAIN));
        record.SetInt(F_G_TYPE, type);
        record.SetInt(F_G_USE, use);
        record.SetString(F_G_NAME, name);
        record.SetString(F_G_SUPPLIER, supplier);
        return record.GetId();
    };
    const int local = grain(0, 0, wxT("Pilsner"), wxT("Weyermann"));
    // The table owns its records, so freeing it at the end also frees the local grain. The
    // downloaded ones never enter it and are freed one by one in the loop.
    const int table = db->NewTable(1, RT_GRAIN, L"local", /*ownData=*/true, 8);
    QData(db, table).TAdd(local);
    const struct
    {
        const char* what;
        int id;
        bool matches;
    } cases[] = {
        {"all equal", grain(0, 0, wxT("Pilsner"), wxT("Weyermann")), true},
        {"other type", grain(1, 0, wxT("Pilsner"), wxT("Weyermann")), false},
        {"other use", grain(0, 1, wxT("Pilsner"), wxT("Weyermann")), false},
        {"name with case", grain(0, 0, wxT("pilsner"), wxT("Weyermann")), false},
        {"other supplier", grain(0, 0, wxT("Pilsner"), wxT("Dingemans")), false},
    };
    QData localTable(db, table);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        QData downloaded(db, c.id);
        // The answer is the id of the matching record in the table, or 0 when none matches.
        EXPECT_EQ(Addon::FindItemMatching(localTable, downloaded), c.matches ? local : 0);
        downloaded.Free();
    }
    // Miscellaneous items: type, use and name.
    QData misc(db, db->New(RT_MISC));
    misc.SetString(F_M_NAME, wxT("Irish Moss"));
    QData other(db, db->New(RT_MISC));
    // A full copy makes every key equal, so the changed use further down is the only difference
    // that can break the match.
    other.Copy(misc);
    EXPECT_TRUE(QVTableFrame::MatchesByKeys(misc, other));
    other.SetInt(F_M_USE, misc.GetInt(F_M_USE) + 1);
    EXPECT_FALSE(QVTableFrame::MatchesByKeys(misc, other));
    // A record of another type in the table is passed over.
    EXPECT_EQ(Addon::FindItemMatching(localTable, misc), 0);
    misc.Free();
    other.Free();
    localTable.Free();
}

// The keys of a type are set where its module declares it; the rule itself, on a type of the
// test's own: a double key within 0.0001, as the water's calcium is compared.
TEST_F(AddonTest, ADoubleKeyMatchesWithinAHundredthOfAThousandth)
{
    QDb db;
    const int typeId = 99001, calcium = 99002, name = 99003;
    QSchema* water = new QSchema(db, typeId, L"TestWater");
    water->AddVText(name, L"Name", L"");
    water->AddDouble(calcium, L"Calcium", 0.0, 0);
    // MATCH_NAME stands for the record's name, in place of a field id. The call takes no database,
    // so the keys go by type id alone, and the test uses an id of its own to leave real types
    // untouched.
    QVTableFrame::SetMatchKeys(typeId, {calcium, QVTableFrame::MATCH_NAME});
    QData a(&db, db.New(typeId)), b(&db, db.New(typeId));
    a.SetString(name, wxT("Burton"));
    b.SetString(name, wxT("Burton"));
    const struct
    {
        double difference;
        bool matches;
    } cases[] = {{0.0, true}, {0.00005, true}, {0.001, false}, {-0.001, false}};
    // The differences lie on both sides of the limit: 0.00005 is inside and 0.001 outside. The
    // negative case shows that the size of the difference counts, since a signed comparison would
    // let -0.001 pass.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.difference);
        a.SetDouble(calcium, 295.0);
        b.SetDouble(calcium, 295.0 + c.difference);
        EXPECT_EQ(QVTableFrame::MatchesByKeys(a, b), c.matches);
    }
    EXPECT_TRUE(QVTableFrame::HasMatchKeys(RT_HOPS));
    EXPECT_FALSE(QVTableFrame::HasMatchKeys(99004));
    a.Free();
    b.Free();
}

// The other tables' keys, on their real record types: yeast by type, form, name and product id,
// water by calcium (within 0.0001) and name, a mash by its number of steps and name. A copy
// matches; changing one key breaks the match, changing the notes does not.
TEST_F(AddonTest, YeastWaterAndMashMatchOnTheirOwnKeys)
{
    QDb db;
    QVYeast::InitYeastSchema(db);
    QVWater::InitWaterSchema(db);
    QVMash::InitMashSchema(db);
    // Adds one new step to the mash's own step table. It serves both to prepare the local mash and
    // as the change that breaks the match.
    auto addStep = [&db](QData& mash)
    { QData(&db, mash.GetObject(F_MH_STEPS)).TAdd(db.New(RT_MASH_STEP)); };
    // Each change is applied to a copy of the local record. The yeast type and form cases rely on
    // a new yeast not already having the value 1 in those fields.
    const struct
    {
        const char* what;
        int type, notes;
        std::function<void(QData&)> change;
        bool matches;
    } cases[] = {
        {"yeast copy", RT_YEAST, F_Y_NOTES, [](QData&) {}, true},
        {"yeast type", RT_YEAST, F_Y_NOTES, [](QData& r) { r.SetInt(F_Y_TYPE, 1); }, false},
        {"yeast form", RT_YEAST, F_Y_NOTES, [](QData& r) { r.SetInt(F_Y_FORM, 1); }, false},
        {"yeast name", RT_YEAST, F_Y_NOTES, [](QData& r) { r.SetString(F_Y_NAME, wxT("B")); },
         false},
        {"yeast product", RT_YEAST, F_Y_NOTES,
         [](QData& r) { r.SetString(F_Y_PRODUCT_ID, wxT("X2")); }, false},
        {"water calcium near", RT_WATER, F_W_NOTES,
         [](QData& r) { r.SetDouble(F_W_CALCIUM, 50.00005); }, true},
        {"water calcium off", RT_WATER, F_W_NOTES,
         [](QData& r) { r.SetDouble(F_W_CALCIUM, 50.001); }, false},
        {"water name", RT_WATER, F_W_NOTES, [](QData& r) { r.SetString(F_W_NAME, wxT("B")); },
         false},
        {"mash copy", RT_MASH, F_MH_NOTES, [](QData&) {}, true},
        {"mash one more step", RT_MASH, F_MH_NOTES, addStep, false},
    };
    // The name field differs by record type. at() throws for a type not listed here, so a case for
    // another type needs its entry too.
    const std::map<int, int> nameField = {
        {RT_YEAST, F_Y_NAME}, {RT_WATER, F_W_NAME}, {RT_MASH, F_MH_NAME}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        QData local(&db, db.New(c.type));
        local.SetString(nameField.at(c.type), wxT("A"));
        if (c.type == RT_WATER)
            local.SetDouble(F_W_CALCIUM, 50);
        if (c.type == RT_YEAST)
            local.SetString(F_Y_PRODUCT_ID, wxT("X1"));
        // The local mash starts with one step, so the copy matches at 1 and 1, and the case with
        // another step compares 1 with 2.
        if (c.type == RT_MASH)
            addStep(local);
        QData downloaded(&db, db.New(c.type));
        // The copy has to come before the notes and the change, or it would overwrite both.
        // Because the notes differ in every case, the matching cases also prove that notes are no
        // key.
        downloaded.Copy(local);
        downloaded.SetString(c.notes, wxT("notes of the pack"));
        c.change(downloaded);
        EXPECT_EQ(QVTableFrame::MatchesByKeys(local, downloaded), c.matches);
        local.Free();
        downloaded.Free();
    }
}
}  // namespace
