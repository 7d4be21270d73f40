// Tests of field declarations as they stand alone: the undeclared state, copies for aliases and
// sub-fields, and the default as text.
#include "QField.h"

#include <gtest/gtest.h>

// Sets the public members of stand-alone QField objects and checks what the getters, Init and Copy
// make of them. Each test builds its own fields, so the tests share no state and can run in any
// order. The two functions here only give the copy test non-null pointers to assign; no test in
// the file reads their results, "lb" and 8.
static void QFieldTestUnits(QData&, wxString& out)
{
    out = wxT("lb");
}

static int QFieldTestUnitsFunc(QData&)
{
    return 8;
}

TEST(QFieldTest, FreshFieldIsUndeclared)
{
    QField f;
    EXPECT_FALSE(f.IsValid());
    EXPECT_EQ(f.GetDataSize(), 1);
    EXPECT_EQ(f.m_precision, 2);
    EXPECT_FALSE(f.IsVirtual());
    // Moves the type, choices and precision off their initial values first, so that the checks
    // after Init show a real reset (precision 5 back to 2).
    f.m_type = QFIELD_TEXT;
    f.m_choices.Add(wxT("a"));
    f.m_precision = 5;
    f.Init();
    EXPECT_FALSE(f.IsValid());
    EXPECT_EQ(f.m_precision, 2);
    EXPECT_TRUE(f.m_choices.empty());
}

TEST(QFieldTest, MaxStringSizeAndDefaults)
{
    QField text;
    text.m_type = QFIELD_FIXED_TEXT;
    text.m_dataSize = 4 * 256;
    // 4 * 256 is 1024 bytes; at four bytes a character that is 256 characters, and the limit is
    // one less.
    EXPECT_EQ(text.GetMaxStringSize(), 255);

    // The object row fills both the integer and the text default yet expects an empty string, so
    // neither may leak into the result.
    struct Case
    {
        int type;
        int defInt;
        double defDouble;
        const wchar_t* defText;
        const wchar_t* expected;
    } cases[] = {
        {QFIELD_INT, -7, 0, wxT(""), wxT("-7")},
        {QFIELD_DOUBLE, 0, 1.5, wxT(""), wxT("1.50000000")},  // "%3.8f"
        {QFIELD_TEXT, 0, 0, wxT("Cascade"), wxT("Cascade")},
        {QFIELD_DATE, 0, 0, wxT(""), wxT("0")},
        {QFIELD_OBJECT, 5, 0, wxT("x"), wxT("")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        QField f;
        f.m_type = c.type;
        f.m_defInt = c.defInt;
        f.m_defDouble = c.defDouble;
        f.m_defText = c.defText;
        EXPECT_EQ(f.GetDefaultAsString(), c.expected);
    }
}

TEST(QFieldTest, KindsFromFormatAndId)
{
    QField conv;
    conv.m_type = QFIELD_FIXED_TEXT;
    conv.m_format = QFMT_CONV;  // a conversion field counts as computed without 0x200
    EXPECT_TRUE(conv.IsFunc());
    EXPECT_TRUE(conv.IsVirtual());

    QField mod;
    mod.m_id = 3504;  // "_MOD_" is stored and copied explicitly, not a system field
    EXPECT_FALSE(mod.IsSystem());
    for (int id : {3501, 3502, 3509, 3512, 3514})
    {
        SCOPED_TRACE(id);
        QField f;
        f.m_id = id;
        EXPECT_TRUE(f.IsSystem());
        EXPECT_TRUE(f.IsVirtual());
    }
}

TEST(QFieldTest, CopyLeavesOutTheRecordDependentFunctions)
{
    QField target;
    target.m_id = 7174;
    target.m_type = QFIELD_DOUBLE;
    target.m_name = wxT("Amount");
    target.m_offset = 44;
    target.m_precision = 3;
    target.m_choices.Add(wxT("a"));
    target.m_xmlChoices.Add(wxT("A"));
    target.m_unitsFunc = QFieldTestUnitsFunc;
    target.m_virtualUnitLabelFunc = QFieldTestUnits;
    // Non-zero here, so that the zeros expected in the alias prove these two members were skipped.
    target.m_defBlobSize = 9;
    target.m_limitedChoices = 2;

    QField alias;
    alias.Copy(target);
    EXPECT_EQ(alias.GetFieldId(), 7174);
    EXPECT_EQ(alias.GetName(), wxT("Amount"));
    EXPECT_EQ(alias.GetOffset(), 44);
    EXPECT_EQ(alias.m_precision, 3);
    EXPECT_EQ(alias.m_choices.size(), 1u);
    // The display choices are copied but their XML counterparts are not.
    EXPECT_TRUE(alias.m_xmlChoices.empty());
    EXPECT_EQ(alias.m_unitsFunc, nullptr);
    EXPECT_EQ(alias.m_virtualUnitLabelFunc, nullptr);
    EXPECT_EQ(alias.m_defBlobSize, 0);
    EXPECT_EQ(alias.m_limitedChoices, 0);
}
