// Tests of record types: the system fields, block layout, lookups by id, name and alias, the
// declaration calls and their checks, and names taken from the resource store.
#include "QSchema.h"
#include "RecordTestTypes.h"
#include "VGlobals.h"

#include <gtest/gtest.h>

#if defined(QV_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
#endif

// Each test declares fields on an empty record type and reads back what the type then reports:
// offsets, formats, choices, names and block size. Declaring a stored field appends its slot at
// the current end of the block, so the order of the declaration calls decides the offsets expected
// here. Most tests share the fixture's database and type, while the last few build their own
// because they need ready-made types, a resource lookup or live records. The function here is the
// callback of a computed field, whose result no test reads.
static double QSchemaTestZero(QData&)
{
    return 0;
}

class QSchemaTest : public ::testing::Test
{
protected:
    // Must stay declared before the type: members are initialised in declaration order, and the
    // type's constructor takes this database.
    QDb db;
    QSchema* type = new QSchema(db, 9500, wxT("Sample"));  // the database deletes it
};

TEST_F(QSchemaTest, SystemFieldsOpenEveryType)
{
    EXPECT_EQ(type->GetNFields(), 7);
    EXPECT_EQ(type->GetDataSize(), 28);
    // Each offset is the sum of the sizes before it: _MOD_ takes 8 bytes (12 to 19) and the other
    // stored fields 4 each, which ends at 28. Status also reports 28, the block's end, so it takes
    // no room and the first user slot starts there too.
    const struct
    {
        int id;
        const wchar_t* name;
        int offset;
    } system[] = {{3502, wxT("_Schema_"), 0},   {3501, wxT("_ID_"), 4},
                  {3512, wxT("_PERMID_"), 8},   {3504, wxT("_MOD_"), 12},
                  {3509, wxT("_CLOUDID_"), 20}, {3514, wxT("_Extra_"), 24},
                  {3513, wxT("Status"), 28}};
    for (int i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(i);
        QField* f = type->GetFieldNum(i);
        EXPECT_EQ(f->GetFieldId(), system[i].id);
        EXPECT_EQ(f->GetName(), system[i].name);
        EXPECT_EQ(f->GetOffset(), system[i].offset);
    }
    wxArrayInt user;
    type->GetUserFields(user);
    EXPECT_TRUE(user.empty());
    EXPECT_EQ(db.GetSchema(9500), type);
    EXPECT_EQ(db.GetSchema(wxT("Sample")), type);
}

// LeakSanitizer by default looks for pointers at aligned addresses only, so a text referred to
// from byte 28 alone would count as leaked although its record still holds it.
TEST_F(QSchemaTest, ATextAtAnOddByteOfItsBlockIsNoLeakWhileItsRecordLives)
{
#if defined(QV_ADDRESS_SANITIZER)
    // The first user slot starts at byte 28: its text's pointer is not 8-byte aligned.
    type->AddFixedText(9504, wxT("Name"), 64, wxT(""));
    ASSERT_EQ(type->GetFieldById(9504)->GetOffset() % 8, 4);
    QData record(&db, db.New(*type));
    record.SetString(9504, wxT("Crème brûlée stout"));
    // Runs before the record is freed, while the text must still be reachable. This form of the
    // check returns non-zero on a leak and lets the process go on.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
    EXPECT_EQ(record.GetString(9504), wxT("Crème brûlée stout"));
    record.Free();
#else
    GTEST_SKIP() << "only a sanitizer build checks for leaks";
#endif
}

TEST_F(QSchemaTest, SlotsFollowEachOtherAndComputedFieldsTakeNoRoom)
{
    // 28 + int 4 = 32; + double 8 = 40; + the bounded text's pointer 8 = 48, although the text is
    // declared with 64 characters (4 x 64 bytes).
    type->AddInt(9501, wxT("Count"), 0, 0);
    type->AddDoubleFunc(9502, wxT("Calc"), QSchemaTestZero, 0);
    type->AddDouble(9503, wxT("Alpha"), 0, 0);
    type->AddFixedText(9504, wxT("Name"), 64, wxT(""));
    EXPECT_EQ(type->GetFieldById(9501)->GetOffset(), 28);
    // A size of 0 is why Alpha starts at 32, right after Count, as if Calc were not declared
    // between them.
    EXPECT_EQ(type->GetFieldById(9502)->GetDataSize(), 0);
    EXPECT_EQ(type->GetFieldById(9503)->GetOffset(), 32);
    EXPECT_EQ(type->GetFieldById(9504)->GetOffset(), 40);
    EXPECT_EQ(type->GetDataSize(), 48);
    // For a bounded text this is the size of the declared text, 64 x 4 bytes, not the 8 bytes its
    // slot takes in the block. One of the 64 characters is kept for the terminator, which leaves
    // 63.
    EXPECT_EQ(type->GetFieldById(9504)->GetDataSize(), 256);
    EXPECT_EQ(type->GetFieldById(9504)->GetMaxStringSize(), 63);
    EXPECT_EQ(type->GetFieldById(9502)->GetFormat() & QFMT_FUNC, QFMT_FUNC);
}

TEST_F(QSchemaTest, LookupsNeverFailByIdAndMayByName)
{
    type->AddInt(7174, wxT("Count"), 0, 0);
    // An unknown id or index gives the first field instead of null, so callers that must know
    // whether a field exists need HasField.
    EXPECT_EQ(type->GetFieldById(4242)->GetName(), wxT("_Schema_"));
    EXPECT_EQ(type->GetFieldNum(-1)->GetName(), wxT("_Schema_"));
    // With one user field after the seven system fields, the valid indices are 0 to 7, so 8 is the
    // first one past the end.
    EXPECT_EQ(type->GetFieldNum(8)->GetName(), wxT("_Schema_"));
    EXPECT_FALSE(type->HasField(4242));
    EXPECT_EQ(type->GetFieldNamed(wxT("Nothing")), nullptr);
    EXPECT_EQ(type->GetFieldNamed(nullptr), nullptr);

    // A key alias is a second id for the same field: the field found still reports 7174, and the
    // count stays at 8.
    type->AddKeyAlias(9000, 7174);
    EXPECT_EQ(type->GetFieldById(9000)->GetFieldId(), 7174);
    EXPECT_EQ(type->GetNFields(), 8);

    type->AddNameAlias(wxT("Number"), 7174);
    EXPECT_EQ(type->GetFieldNamed(wxT("Number"))->GetFieldId(), 7174);
    type->AddNameAlias(wxT("Status"), 7174);  // taken: the name keeps its field
    EXPECT_EQ(type->GetFieldNamed(wxT("Status"))->GetFieldId(), 3513);
    type->AddNameAlias(wxT("Other"), 4242);  // undeclared field: nothing
    EXPECT_FALSE(type->HasFieldNamed(wxT("Other")));

    type->AddXMLName(7174, wxT("AMOUNT"));
    type->AddXMLName(3514, wxT("AMOUNT"));  // a later mapping replaces the earlier one
    EXPECT_EQ(type->GetXMLFieldNamed(wxT("AMOUNT")), 3514);
    // XML names are matched by case, and 0 means that no field is mapped.
    EXPECT_EQ(type->GetXMLFieldNamed(wxT("amount")), 0);
}

TEST_F(QSchemaTest, ChoicesAndBoundedDefaults)
{
    type->AddBool(9501, 1);
    // The text for true is passed first, but the choices are indexed by the stored value: 0 is No
    // and 1 is Yes.
    type->SetBoolValues(9501, wxT("Yes"), wxT("No"));
    const wxArrayString& choices = type->GetFieldById(9501)->m_choices;
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0], wxT("No"));
    EXPECT_EQ(choices[1], wxT("Yes"));
    EXPECT_EQ(type->GetFieldById(9501)->GetFormat(), QFMT_BOOL);

    type->AddFixedText(9502, wxT("Code"), 5, wxT("ABCDEFG"));
    EXPECT_EQ(type->GetFieldById(9502)->m_defText, wxT("ABCD"));  // length - 1 characters

    wxArrayString forms;
    // Six characters, below the minimum of 10, so the width checked below is 10 + 2 = 12.
    forms.Add(wxT("Pellet"));
    type->AddList(9503, wxT("Form"), forms, 0);
    EXPECT_EQ(type->GetFieldById(9503)->GetFormat(), QFMT_LIST);
    // The control is as wide as the longest choice, at least 10, plus 2 characters.
    EXPECT_EQ(type->GetFieldById(9503)->m_ctrlSize.x, 12 * G_CharSize.x);
}

TEST_F(QSchemaTest, UnitListsOfTheUnitTable)
{
    type->AddUnitList(9501, 64);  // time has no list: nothing declared
    EXPECT_FALSE(type->HasField(9501));
    type->AddUnitList(9502, 128);
    // GetFieldById would answer a missing field with the first one, so the null check below needs
    // this lookup.
    QField* ri = type->FindField(9502);
    ASSERT_NE(ri, nullptr);
    EXPECT_EQ(ri->GetFormat(), QFMT_LIST | QFMT_UNIT_LIST);
    EXPECT_EQ(ri->m_defInt, 0);
    // Units in id order, Brix (31) met before RI (32), and SG after all of them.
    ASSERT_EQ(ri->m_choices.size(), 3u);
    EXPECT_EQ(ri->m_choices[0], wxT("Brix"));
    EXPECT_EQ(ri->m_choices[1], wxT("RI"));
    EXPECT_EQ(ri->m_choices[2], wxT("SG"));
    // These compare pointers: both arguments must give the very same list object, not just equal
    // texts.
    EXPECT_EQ(QSchema::GetUnitList(48), QSchema::GetUnitList(16));
    EXPECT_NE(QSchema::GetUnitList(16)->Index(wxT("oz")), wxNOT_FOUND);
    EXPECT_EQ(QSchema::GetUnitList(256), nullptr);
}

TEST_F(QSchemaTest, AliasesSharesTheSlotOfTheirTarget)
{
    type->AddDouble(9501, wxT("Alpha"), 5.5, 0);
    type->SetFixedUnits(9501, 16, 9, 8, 3);
    type->AddAlias(9502, wxT("AA"), 9501, QFMT_READONLY, 1);
    type->AddAlias(9503, wxT("Ghost"), 4242, 0, 0);  // undeclared target: nothing
    EXPECT_FALSE(type->HasField(9503));
    QField* alias = type->GetFieldById(9502);
    EXPECT_TRUE(alias->IsAlias());
    EXPECT_EQ(alias->GetOffset(), type->GetFieldById(9501)->GetOffset());
    // The alias keeps the format it was given plus the alias mark, and has its own fixed unit.
    // Only the slot is shared with the target.
    EXPECT_EQ(alias->GetFormat(), QFMT_READONLY | QFMT_ALIAS);
    EXPECT_EQ(alias->m_fixedUnit, 1);
    EXPECT_EQ(alias->m_aliasTarget, 9501);
    // The target is marked as well, so either side shows that its slot is shared.
    EXPECT_TRUE(type->GetFieldById(9501)->GetFormat() & QFMT_ALIASED);
    EXPECT_EQ(type->GetDataSize(), 36);  // the alias adds no slot
}

TEST_F(QSchemaTest, CheckedSettersIgnoreUndeclaredFields)
{
    type->AddDouble(9501, wxT("Alpha"), 0, 0);
    type->SetUnits(4242, 16, 9, 8, 0);
    type->SetPrecision(4242, 5);
    type->SetFieldFmt(4242, QFMT_GAP);
    type->AddSetFlag(4242, 9600);
    // Lookup by an unknown id falls back to this field, so a setter that skipped its check would
    // change _Schema_. Its untouched values show that none did.
    QField* first = type->GetFieldNum(0);
    EXPECT_EQ(first->m_unitType, 0);
    EXPECT_EQ(first->m_precision, 2);
    EXPECT_EQ(first->GetFormat(), QFMT_READONLY);
    EXPECT_FALSE(type->HasField(9600));

    // Declares the flag as a bool field of its own and links it to 9501. For the undeclared 4242
    // above, no flag field was made either.
    type->AddSetFlag(9501, 9600);
    EXPECT_EQ(type->GetFieldById(9501)->m_setFlagField, 9600);
    EXPECT_EQ(type->GetFieldById(9600)->GetFormat(), QFMT_BOOL);
}

TEST(QSchemaUserFieldsTest, PlainStoredAndComputedFieldsWithoutAList)
{
    // Everything from index 7 but tables, aliases, blobs and objects, in declaration order.
    RecordTestDb t;
    wxArrayInt user;
    t.hop->GetUserFields(user);
    const int expected[] = {HOP_NAME,   HOP_ALPHA, HOP_COUNT,       HOP_NOTES,
                            HOP_BREWED, HOP_FORM,  HOP_DOUBLE_ALPHA};
    // Stops the test on a wrong count, as the loop runs to the size of the result and would read
    // past the expected array if there were more.
    ASSERT_EQ(user.size(), 7u);
    for (size_t i = 0; i < user.size(); ++i)
        EXPECT_EQ(user[i], expected[i]);
}

TEST_F(QSchemaTest, UserFieldListStopsAtTheFirstNonPositiveId)
{
    // Neither 7174 nor 7175 is declared in this type: an explicit list is returned as given,
    // without a check against the fields. The 0 ends it, so 7176 is not reached.
    static const int list[] = {7174, 7175, 0, 7176};
    type->SetUserFields(list);
    wxArrayInt user;
    type->GetUserFields(user);
    ASSERT_EQ(user.size(), 2u);
    EXPECT_EQ(user[0], 7174);
    EXPECT_EQ(user[1], 7175);
}

TEST(QSchemaNamesTest, NamesComeFromTheResourceStoreOrTheId)
{
    QDb db;
    QSchema* type = new QSchema(db, 9500, wxT("Sample"));
    type->AddInt(9501, 0);  // no store installed: named by its id
    EXPECT_TRUE(type->HasFieldNamed(wxT("9501")));

    // Stands in for the resource store and knows one name only. For 9503 it returns false, so that
    // field is named by its id.
    QResTextLookup previous = QSetResTextLookup(
        [](int id, QResTextKind kind, wxString& out)
        {
            out = kind == QRES_NAME && id == 9502 ? wxT("Boil_Time") : wxT("");
            return !out.empty();
        });
    type->AddDouble(9502, 60.0, 0);
    type->AddDate(9503);
    // The lookup is global, so the earlier one is put back before the checks. The names still hold
    // because they were taken when the fields were declared.
    QSetResTextLookup(previous);
    EXPECT_TRUE(type->HasFieldNamed(wxT("Boil_Time")));
    EXPECT_TRUE(type->HasFieldNamed(wxT("9503")));
}

TEST(QSchemaLayoutTest, DeclaringAfterRecordsExistIsRefused)
{
    // Blocks made before have the old size: a new slot would lie past their end.
    RecordTestDb t;
    // Creating this record makes the first block of the type, and from then on its layout is
    // fixed.
    QData record(t.db, *t.step);
    int size = t.step->GetDataSize();
    t.step->AddInt(9299, wxT("Late"), 0, 0);
    EXPECT_FALSE(t.step->HasField(9299));
    // The refused field must leave the size alone too, or later blocks would differ in size from
    // the one already made.
    EXPECT_EQ(t.step->GetDataSize(), size);
    record.Free();
}
