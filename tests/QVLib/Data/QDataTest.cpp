// Tests of record handles: creating records with their defaults, raw access by field id (also at
// unaligned offsets), blobs, sub-records and sub-fields, freeing with everything a record owns,
// misuse that must end in neutral results, and deep copies.
#include "QChangeCount.h"
#include "QField.h"
#include "QVTestSupport.h"
#include "RecordTestTypes.h"
#include "VGlobals.h"

#include <gtest/gtest.h>

#include <cstring>

class QDataTest : public ::testing::Test
{
protected:
    QVFixedClock clock{1750000000};
    RecordTestDb t;
};

TEST_F(QDataTest, NewRecordHasItsKeyDefaultsAndOwnSubTable)
{
    QData hop(t.db, *t.hop);
    ASSERT_TRUE(hop.IsValid());
    int key = hop.GetId();
    EXPECT_TRUE(t.db.IsValidKey(key));
    EXPECT_EQ(hop.GetInt(3502), HOP_TYPE);
    EXPECT_EQ(hop.GetPermId(), 0);
    EXPECT_EQ(hop.GetInt(3509), 0);
    wxDateTime mod;
    hop.GetDate(3504, mod);
    EXPECT_EQ(mod.GetTicks(), 1750000000);  // the time of creation

    EXPECT_EQ(hop.GetString(HOP_NAME), wxT("New hop"));
    EXPECT_DOUBLE_EQ(hop.GetDouble(HOP_ALPHA), 5.5);
    EXPECT_EQ(hop.GetInt(HOP_COUNT), 3);
    EXPECT_EQ(hop.GetString(HOP_NOTES), wxT("none"));
    wxDateTime brewed;
    hop.GetDate(HOP_BREWED, brewed);
    EXPECT_EQ(brewed.GetTicks(), 1700000000);
    EXPECT_EQ(hop.GetBlobSize(HOP_DATA), 4);
    EXPECT_STREQ(hop.GetBlob(HOP_DATA), "abc");
    EXPECT_EQ(hop.GetInt(HOP_FORM), 1);
    EXPECT_DOUBLE_EQ(hop.GetDouble(HOP_DOUBLE_ALPHA), 11.0);

    QData steps(&t.db, hop.GetObject(HOP_STEPS));
    EXPECT_TRUE(steps.IsTable());
    EXPECT_EQ(steps.TGetType(), STEP_TYPE);
    EXPECT_EQ(steps.GetInt(3538), 1);  // owns its items
    EXPECT_EQ(steps.GetInt(3537), 32);
    EXPECT_EQ(steps.TGetName(), wxT("Steps"));

    QData again(&t.db, key);
    EXPECT_EQ(again.GetString(HOP_NAME), wxT("New hop"));
    hop.Free();
    EXPECT_FALSE(hop.IsValid());
    EXPECT_EQ(t.db.GetBlockCount(), 0);
}

TEST_F(QDataTest, ValuesRoundTripAtUnalignedOffsets)
{
    // After two ints at 28 and 32 the double lies at 36 and the text pointer at 44: neither is
    // aligned, and the sanitizers fail any access that assumes it.
    QSchema* type = new QSchema(t.db, 9600, wxT("Packed"));
    type->AddInt(9601, wxT("A"), 0, 0);
    type->AddInt(9602, wxT("B"), 0, 0);
    type->AddDouble(9603, wxT("C"), 0, 0);
    type->AddVText(9604, wxT("D"), wxT(""));
    type->AddDate(9605, wxT("E"), 0, 0);
    EXPECT_EQ(type->GetFieldById(9603)->GetOffset(), 36);
    EXPECT_EQ(type->GetFieldById(9604)->GetOffset(), 44);

    QData record(t.db, *type);
    record.SetInt(9601, -5);
    record.SetInt(9602, 2147483647);
    record.SetDouble(9603, 1.0 / 3);
    record.SetString(9604, wxT("Saaz \u00e9"));
    record.SetDateTime(9605, 1234567890L);
    EXPECT_EQ(record.GetInt(9601), -5);
    EXPECT_EQ(record.GetInt(9602), 2147483647);
    EXPECT_DOUBLE_EQ(record.GetDouble(9603), 1.0 / 3);
    EXPECT_EQ(record.GetString(9604), wxT("Saaz \u00e9"));
    wxDateTime e;
    record.GetDate(9605, e);
    EXPECT_EQ(e.GetTicks(), 1234567890);
    record.Free();
}

TEST_F(QDataTest, BoundedTextsStayInsideTheirSlots)
{
    // A length of 1 gives a 4-byte slot, too small for the text pointer: it holds nothing and
    // must not touch the int after it. A length of 2 holds one character.
    QSchema* type = new QSchema(t.db, 9600, wxT("Tight"));
    type->AddFixedText(9601, wxT("One"), 1, wxT("x"));
    type->AddInt(9602, wxT("Guard"), 77, 0);
    type->AddFixedText(9603, wxT("Two"), 2, wxT(""));
    type->AddInt(9604, wxT("Guard2"), 88, 0);
    type->AddFixedText(9605, wxT("Eight"), 8, wxT(""));

    QData record(t.db, *type);
    record.SetString(9601, wxT("abc"));
    record.SetString(9603, wxT("abc"));
    record.SetString(9605, wxT("0123456789"));
    EXPECT_EQ(record.GetString(9601), wxT(""));
    EXPECT_EQ(record.GetInt(9602), 77);
    EXPECT_EQ(record.GetString(9603), wxT("a"));
    EXPECT_EQ(record.GetInt(9604), 88);
    EXPECT_EQ(record.GetString(9605), wxT("0123456"));  // declared length 8: 7 characters
    record.SetString(9605, wxT(""));
    EXPECT_EQ(record.GetString(9605), wxT(""));
    record.Free();
}

TEST_F(QDataTest, MisuseEndsInNeutralResults)
{
    QData hop(t.db, *t.hop);
    int key = hop.GetId();
    QData none(&t.db, 0), missing(&t.db, 999999), noDb(nullptr, key), unattached;
    // A blob block is no record, even when its first bytes read as a record type id.
    const int fakeType = HOP_TYPE;
    hop.SetBlob(HOP_DATA, reinterpret_cast<const char*>(&fakeType), sizeof fakeType);
    QData blob(&t.db, hop.GetBlobKey(HOP_DATA));
    for (QData* h : {&none, &missing, &noDb, &unattached, &blob})
    {
        EXPECT_FALSE(h->IsValid());
        EXPECT_EQ(h->GetInt(HOP_COUNT), 0);
        EXPECT_EQ(h->GetDouble(HOP_ALPHA), 0);
        EXPECT_EQ(h->GetString(HOP_NAME), wxT(""));
        EXPECT_EQ(h->GetBlob(HOP_DATA), nullptr);
        EXPECT_EQ(h->GetId(), 0);
        EXPECT_EQ(h->GetType(), 0);
        EXPECT_EQ(h->TGetItem(0), 0);
        EXPECT_EQ(h->TGetSize(), 0);
        h->SetInt(HOP_COUNT, 1);
        h->SetDouble(HOP_ALPHA, 1);
        h->SetString(HOP_NAME, wxT("x"));
        h->SetBlob(HOP_DATA, "x", 1);
        h->TAdd(key);
        h->TSort(wxArrayInt());
        h->Free();
    }

    // An undeclared id reads the first field (the record type id) and writes nothing.
    EXPECT_EQ(hop.GetInt(4242), HOP_TYPE);
    hop.SetInt(4242, 1);
    hop.SetDouble(4242, 1);
    hop.SetString(4242, wxT("x"));
    hop.DefaultField(4242);
    hop.SetBlob(4242, "xyz", 3);
    EXPECT_EQ(hop.GetInt(3502), HOP_TYPE);
    EXPECT_EQ(hop.GetId(), key);
    // Wrong types are ignored; computed fields take nothing.
    hop.SetInt(HOP_ALPHA, 9);
    hop.SetDouble(HOP_COUNT, 9);
    hop.SetDouble(HOP_DOUBLE_ALPHA, 9);
    EXPECT_DOUBLE_EQ(hop.GetDouble(HOP_ALPHA), 5.5);
    EXPECT_EQ(hop.GetInt(HOP_COUNT), 3);
    EXPECT_DOUBLE_EQ(hop.GetDouble(HOP_DOUBLE_ALPHA), 11.0);
    wxDateTime before, after;
    hop.GetDate(3504, before);
    clock.Set(1760000000);
    hop.TAdd(key);  // not a table: no item, and no change of "_MOD_" either
    hop.GetDate(3504, after);
    EXPECT_EQ(after, before);
    hop.SetBlob(HOP_DATA, nullptr, 5);  // no bytes for a length: nothing
    hop.GrowBlob(HOP_DATA, -1, true);   // a negative size: nothing
    EXPECT_EQ(hop.GetBlobSize(HOP_DATA), 4);

    // A freed record cannot be reached again, and freeing it twice does nothing.
    hop.Free();
    QData stale(&t.db, key);
    EXPECT_FALSE(stale.IsValid());
    stale.Free();
    EXPECT_EQ(t.db.GetBlockCount(), 0);
}

TEST_F(QDataTest, AliasesSubFieldsAndComputedInts)
{
    QData hop(t.db, *t.hop);
    hop.SetDouble(HOP_AA, 7.25);  // through the alias to its target
    EXPECT_DOUBLE_EQ(hop.GetDouble(HOP_ALPHA), 7.25);
    EXPECT_DOUBLE_EQ(hop.GetDouble(HOP_AA), 7.25);
    EXPECT_TRUE(hop.HasAlias(HOP_ALPHA));

    QData mash(t.db, *t.mash);
    QData inner(&t.db, mash.GetObject(MASH_HOP));
    ASSERT_TRUE(inner.IsValid());
    mash.SetDouble(MASH_HOP_ALPHA, 4.5);
    EXPECT_DOUBLE_EQ(inner.GetDouble(HOP_ALPHA), 4.5);
    EXPECT_DOUBLE_EQ(mash.GetDouble(MASH_HOP_ALPHA), 4.5);
    EXPECT_DOUBLE_EQ(mash.GetSubFieldDouble(MASH_HOP, HOP_ALPHA), 4.5);

    QSchema* type = new QSchema(t.db, 9600, wxT("Calc"));
    type->AddInt(9601, wxT("Holder"), 0, 0);
    type->AddIntFunc(
        9602, wxT("Seven"), [](QData&) { return 7; }, 0);
    QSchema* outer = new QSchema(t.db, 9610, wxT("Outer"));
    outer->AddObject(9611, *type, 0);
    outer->AddSubField(9612, 9611, 9601);
    QData calc(t.db, *type);
    calc.SetInt(9602, 1);
    EXPECT_EQ(calc.GetInt(9602), 7);
    QData record(t.db, *outer);
    QData sub(&t.db, record.GetObject(9611));
    sub.Free();
    record.SetInt(9611, 0);  // the object field holds nothing: the sub-field reads 0
    EXPECT_EQ(record.GetInt(9612), 0);
    record.SetInt(9612, 5);
    EXPECT_EQ(record.GetInt(9612), 0);
    for (QData* h : {&hop, &mash, &calc, &record})
        h->Free();
    EXPECT_EQ(t.db.GetBlockCount(), 0);
}

TEST_F(QDataTest, BlobsKeepTheirKeyOnlyForTheSameLength)
{
    QData hop(t.db, *t.hop);
    int key = hop.GetBlobKey(HOP_DATA);
    EXPECT_GE(key, 10000000);
    hop.SetBlob(HOP_DATA, "xyz", 4);
    EXPECT_EQ(hop.GetBlobKey(HOP_DATA), key);
    EXPECT_STREQ(hop.GetBlob(HOP_DATA), "xyz");
    hop.SetBlob(HOP_DATA, "longer", 7);
    EXPECT_NE(hop.GetBlobKey(HOP_DATA), key);
    EXPECT_FALSE(t.db.IsValidKey(key));
    hop.SetBlob(HOP_DATA, "", 0);
    EXPECT_EQ(hop.GetBlobKey(HOP_DATA), 0);
    EXPECT_EQ(hop.GetBlobSize(HOP_DATA), 0);
    EXPECT_EQ(hop.GetBlob(HOP_DATA), nullptr);

    hop.SetBlob(HOP_DATA, "01234567", 8);
    hop.GrowBlob(HOP_DATA, 16, /*keep=*/true);
    EXPECT_EQ(hop.GetBlobSize(HOP_DATA), 16);
    EXPECT_EQ(memcmp(hop.GetBlob(HOP_DATA), "01234567", 8), 0);
    hop.EmptyBlob(HOP_DATA);
    EXPECT_EQ(hop.GetBlobKey(HOP_DATA), 0);
    hop.Free();
    EXPECT_EQ(t.db.GetBlockCount(), 0);
}

TEST_F(QDataTest, DatesTakeNowForInvalidValues)
{
    QData hop(t.db, *t.hop);
    wxDateTime invalid;
    hop.SetDate(HOP_BREWED, &invalid);
    wxDateTime read;
    hop.GetDate(HOP_BREWED, read);
    EXPECT_EQ(read.GetTicks(), 1750000000);
    hop.SetDateTime(HOP_BREWED, 1600000000L);
    hop.GetDate(HOP_BREWED, read);
    EXPECT_EQ(read.GetTicks(), 1600000000);
    clock.Set(1760000000);
    hop.Touch();
    hop.GetDate(3504, read);
    EXPECT_EQ(read.GetTicks(), 1760000000);
    hop.Free();
}

TEST_F(QDataTest, FreeTakesSubRecordsSubTablesBlobsAndTexts)
{
    // A mash holds a hop, which holds a table of two steps: every key goes with the mash.
    QData mash(t.db, *t.mash);
    mash.SetString(MASH_NAME, wxT("Single infusion"));
    QData hop(&t.db, mash.GetObject(MASH_HOP));
    hop.SetString(HOP_NOTES, wxT("Late addition"));
    hop.SetBlob(HOP_DATA, "0123456789", 10);
    QData steps(&t.db, hop.GetObject(HOP_STEPS));
    std::vector<int> keys = {mash.GetId(), hop.GetId(), steps.GetId(), steps.GetBlobKey(3536),
                             hop.GetBlobKey(HOP_DATA)};
    for (int i = 0; i < 2; ++i)
    {
        QData step(t.db, *t.step);
        step.SetString(STEP_NAME, wxT("Rest"));
        keys.push_back(steps.TAdd(step.GetId()));
    }
    keys.push_back(steps.GetBlobKey(3536));  // the item list grew into a new blob
    mash.Free();
    for (int key : keys)
    {
        SCOPED_TRACE(key);
        EXPECT_FALSE(t.db.IsValidKey(key));
    }
    EXPECT_EQ(t.db.GetBlockCount(), 0);
}

// A working copy made and freed again changes no other type's records: caches that hold through
// the writes of one type (Writes() - WritesTo(type)) stay current, while the release is seen by
// those that follow every release.
TEST_F(QDataTest, FreeingARecordCountsAsAChangeOfItsTypeAlone)
{
    QChangeCount::WritesTo(STEP_TYPE);  // counted from here
    QData step(t.db, *t.step);
    step.SetString(STEP_NAME, wxT("Rest"));
    const uint64_t besideSteps = QChangeCount::Writes() - QChangeCount::WritesTo(STEP_TYPE);
    const uint64_t releases = QChangeCount::Releases();
    const uint64_t writes = QChangeCount::Writes();
    step.Free();
    EXPECT_GT(QChangeCount::Releases(), releases);
    EXPECT_GT(QChangeCount::Writes(), writes);
    EXPECT_EQ(QChangeCount::Writes() - QChangeCount::WritesTo(STEP_TYPE), besideSteps);
    // A record of another type freed is a change beside the steps.
    QData hop(t.db, *t.hop);
    const uint64_t beforeHop = QChangeCount::Writes() - QChangeCount::WritesTo(STEP_TYPE);
    hop.Free();
    EXPECT_GT(QChangeCount::Writes() - QChangeCount::WritesTo(STEP_TYPE), beforeHop);
}

TEST_F(QDataTest, MeasuredMarksAndKinds)
{
    QSchema* type = new QSchema(t.db, 9600, wxT("Reading"));
    type->AddDouble(9601, wxT("Gravity"), 1.050, 0);
    type->AddSetFlag(9601, 9602);
    QData record(t.db, *type);
    EXPECT_TRUE(record.HasSetField(9601));
    EXPECT_FALSE(record.IsMarkedSet(9601));
    record.MarkSet(9601, true);
    EXPECT_TRUE(record.IsMarkedSet(9601));
    EXPECT_TRUE(record.IsBool(9602));
    EXPECT_TRUE(record.IsDouble(9601));
    EXPECT_TRUE(record.IsNumeric(9602));
    EXPECT_TRUE(record.IsReadOnly(3501));
    EXPECT_FALSE(record.IsText(4242));
    EXPECT_EQ(record.GetNameFieldId(), 9601);
    record.Free();
}

TEST_F(QDataTest, ComputedTextsAndTheCloudStatus)
{
    QSchema* type = new QSchema(t.db, 9600, wxT("Cloudy"));
    type->AddInt(3510, wxT("_CLOUD_STATE_"), 0, 0);
    type->AddTextFunc(9601, wxT("Blank"), BlankFieldFunc, 0);
    QData record(t.db, *type);
    EXPECT_EQ(record.GetString(9601), wxT("-"));
    record.SetString(9601, wxT("x"));  // computed: nothing stored
    EXPECT_EQ(record.GetString(9601), wxT("-"));
    struct
    {
        int cloudId, state;
        const wchar_t* expected;
    } cases[] = {{0, 0, wxT("Local")}, {12, 0, wxT("Addon")}, {12, 1, wxT("Cloud")}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expected);
        record.SetInt(3509, c.cloudId);
        record.SetInt(3510, c.state);
        EXPECT_EQ(record.GetString(3513), c.expected);
    }
    record.Free();
}

TEST_F(QDataTest, CloneIsCompleteAndIndependent)
{
    QData hop(t.db, *t.hop);
    hop.SetString(HOP_NAME, wxT("Cascade"));
    QData steps(&t.db, hop.GetObject(HOP_STEPS));
    QData step(t.db, *t.step);
    step.SetString(STEP_NAME, wxT("Boil"));
    steps.TAdd(step.GetId());

    QData clone(&t.db, hop.Clone());
    ASSERT_TRUE(clone.IsValid());
    EXPECT_TRUE(hop.IsEqual(clone));
    QData cloneSteps(&t.db, clone.GetObject(HOP_STEPS));
    EXPECT_NE(cloneSteps.GetId(), steps.GetId());
    ASSERT_EQ(cloneSteps.TGetSize(), 1);
    EXPECT_NE(cloneSteps.TGetItem(0), step.GetId());
    EXPECT_NE(clone.GetBlobKey(HOP_DATA), hop.GetBlobKey(HOP_DATA));
    cloneSteps.TDeleteItem(0);
    EXPECT_TRUE(t.db.IsValidKey(step.GetId()));
    EXPECT_FALSE(hop.IsEqual(clone));  // the sub-tables differ now

    QData other(&t.db, hop.Clone());
    clock.Set(1800000000);
    other.Touch();
    EXPECT_TRUE(hop.IsEqual(other));  // "_MOD_" is not compared
    other.SetDouble(HOP_ALPHA, 6.5);
    EXPECT_FALSE(hop.IsEqual(other));

    QData mash(t.db, *t.mash);
    mash.Copy(hop);  // different record types: nothing happens
    EXPECT_EQ(mash.GetString(MASH_NAME), wxT(""));
    for (QData* h : {&hop, &clone, &other, &mash})
        h->Free();
    EXPECT_EQ(t.db.GetBlockCount(), 0);
}

TEST_F(QDataTest, CompareByKindAndDirection)
{
    QData a(t.db, *t.hop), b(t.db, *t.hop);
    const struct
    {
        double x, y;
        int expected;
    } doubles[] = {{100.0, 100.005, 0}, {100.0, 100.02, -1}, {0, 0.00005, 0}, {0, 0.001, -1}};
    for (const auto& c : doubles)
    {
        SCOPED_TRACE(c.y);
        a.SetDouble(HOP_ALPHA, c.x);
        b.SetDouble(HOP_ALPHA, c.y);
        EXPECT_EQ(a.CompareField(b, HOP_ALPHA), c.expected);
        EXPECT_EQ(a.CompareField(b, -HOP_ALPHA), -c.expected);
    }
    a.SetString(HOP_NAME, wxT("Pale"));
    b.SetString(HOP_NAME, wxT("amber"));
    EXPECT_LT(a.CompareField(b, HOP_NAME), 0);  // case-sensitive: 'P' before 'a'
    a.SetInt(HOP_COUNT, -2147483647 - 1);
    b.SetInt(HOP_COUNT, 2147483647);
    EXPECT_LT(a.CompareField(b, HOP_COUNT), 0);  // no overflow of the difference
    EXPECT_GT(a.CompareField(b, -HOP_COUNT), 0);
    a.SetInt(HOP_FORM, 0);  // "Pellet" against "Plug"
    b.SetInt(HOP_FORM, 2);
    EXPECT_LT(a.CompareField(b, HOP_FORM), 0);
    a.Free();
    b.Free();
}
