// Tests of column sets: the sort state behind header clicks, header texts, the column editor's
// rebuild, and "Cols.txt" as written and read through the registry, with damaged files.
#include "VListColumns.h"

#include "QDb.h"
#include "QResource.h"
#include "QVResIds.h"
#include "QPrintColumns.h"
#include "QSchema.h"
#include "QStream.h"
#include "QVResourceFiles.h"
#include "QVTestSupport.h"
#include "VGlobals.h"

#include <wx/ffile.h>
#include <wx/filefn.h>

#include <gtest/gtest.h>

namespace
{
// A column set with a character cell of 8 pixels (the library's default before the splash).
class VListColumnsTest : public ::testing::Test
{
protected:
    wxSize savedCharSize = G_CharSize;
    VListColumnsTest() { G_CharSize = wxSize(8, 16); }
    ~VListColumnsTest() override { G_CharSize = savedCharSize; }

    static wxArrayInt Ints(std::initializer_list<int> values)
    {
        wxArrayInt out;
        for (int v : values)
            out.Add(v);
        return out;
    }

    static wxString Write(VListColDb& db)
    {
        QStream stream;
        stream.OpenOutputString(wxString(), QSTREAM_TEXT);
        EXPECT_TRUE(db.Serialize(stream, /*withSortIds=*/true));
        wxString text;
        stream.GetOutputString(text);
        return text;
    }

    static bool Read(VListColDb& db, const wxString& text)
    {
        QStream stream;
        stream.OpenInputString(text, QSTREAM_TEXT);
        return db.Serialize(stream, /*withSortIds=*/true);
    }
};

// Labels in the resources: one field without a column name has a label of its own.
bool ColumnTestLabels(int id, QResTextKind kind, wxString& out)
{
    out = kind == QRES_LABEL && id == 6855 ? wxT("Priority") : wxT("");
    return !out.empty();
}

TEST_F(VListColumnsTest, FileOfTheNotesExample)
{
    // List 7391: 25 and 10 characters at 8 pixels, the second sorted descending and chosen.
    VListColumns notes;
    notes.Add(6852, 25, 0, nullptr);
    notes.Add(6854, 10, -6854, nullptr);
    notes.m_sortCol = 1;
    notes.RefreshSortList();
    VListColDb db;
    db.AddListColumns(7391, &notes);
    EXPECT_EQ(Write(db), wxT("7391,\n2,\n1,\n6852,200,6852,6854,80,-6854,\n"));

    VListColumns back;
    VListColDb other;
    other.AddListColumns(7391, &back);
    ASSERT_TRUE(Read(other, Write(db)));
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back.GetId(0), 6852);
    EXPECT_EQ(back.GetWidth(0), 200);
    EXPECT_EQ(back.GetWidth(1), 80);
    EXPECT_EQ(back.GetSortId(1), -6854);
    EXPECT_EQ(back.m_sortCol, 1);
    EXPECT_EQ(back.GetSortIds(), Ints({-6854, 6852}));
    EXPECT_FALSE(back.IsSortNormal());
}

TEST_F(VListColumnsTest, ReadingRecords)
{
    const struct
    {
        const wchar_t* file;
        bool ok;
        int count, sortCol, width0;  // of the set of list 7391 afterwards
    } cases[] = {
        {wxT("7391,\n1,\n0,\n6852,205,6852,\n"), true, 1, 0, 200},  // rounded down to characters
        {wxT("7391,\n1,\n0,\n6852,7,6852,\n"), true, 1, 0, 0},      // below one character
        {wxT("7391,\n2,\n5,\n1,80,1,2,80,2,\n"), true, 2, 0, 80},   // sort column outside
        {wxT("7391,\n2,\n-1,\n1,80,1,2,80,2,\n"), true, 2, 0, 80},
        {wxT("7391,\n0,\n0,\n\n"), true, 0, 0, -1},                        // an empty set
        {wxT("7391,\r\n1,\r\n0,\r\n6852,80,6852,\r\n"), false, 3, 2, 96},  // defaults kept
        {wxT("7391,\n2,\n0,\n6852,80,6852,\n"), false, 3, 2, 96},          // cut short
        {wxT("7391,\n1,\n0,\n6852,80,6852,"), false, 3, 2, 96},            // no last line feed
        {wxT("7391,\n1,0,\n6852,80,6852,\n"), false, 3, 2, 96},            // lines run together
        {wxT("7391,\n1,\n0,\n1,8,1,\n7391,\n1,\n0,\n2,16,2,\n"), true, 1, 0, 16},  // later wins
        {wxT("9999,\n1,\n0,\n5,8,5,\n7391,\n1,\n0,\n2,16,2,\n"), true, 1, 0, 16},  // unknown list
        {wxT(""), true, 3, 2, 96},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        VListColumns set;
        set.Add(1, 12, 0, nullptr);
        set.Add(2, 10, 0, nullptr);
        set.Add(3, 10, 0, nullptr);
        set.m_sortCol = 2;
        VListColDb db;
        db.AddListColumns(7391, &set);
        EXPECT_EQ(Read(db, c.file), c.ok);
        EXPECT_EQ(set.GetSize(), c.count);
        EXPECT_EQ(set.m_sortCol, c.sortCol);
        if (c.width0 >= 0 && set.GetSize() > 0)
        {
            EXPECT_EQ(set.GetWidth(0), c.width0);
        }
    }
}

TEST_F(VListColumnsTest, AFailedRecordStopsTheRead)
{
    VListColumns first, second;
    first.Add(1, 10, 0, nullptr);
    second.Add(2, 10, 0, nullptr);
    VListColDb db;
    db.AddListColumns(10, &first);
    db.AddListColumns(20, &second);
    EXPECT_FALSE(Read(db, wxT("10,\n1\n0,\n9,16,9,\n20,\n1,\n0,\n9,16,9,\n")));
    EXPECT_EQ(first.GetId(0), 1);
    EXPECT_EQ(second.GetId(0), 2);  // after the bad record: never reached
}

TEST_F(VListColumnsTest, EmptySetIsWrittenWithAnEmptyColumnLine)
{
    VListColumns empty;
    VListColDb db;
    db.AddListColumns(42, &empty);
    EXPECT_EQ(Write(db), wxT("42,\n0,\n0,\n\n"));
}

TEST_F(VListColumnsTest, FileIsReplacedWhole)
{
    QVTempDir dir;
    const wxString path = dir.File(wxT("Cols.txt"));
    VListColumns set;
    set.Add(6852, 25, 0, nullptr);
    VListColDb db;
    db.AddListColumns(7391, &set);
    ASSERT_TRUE(db.WriteFile(path));
    EXPECT_FALSE(wxFileExists(path + wxT(".new")));
    wxString text;
    wxFFile(path, wxT("rb")).ReadAll(&text);
    EXPECT_EQ(text, wxT("7391,\n1,\n0,\n6852,200,6852,\n"));

    set.Add(6854, 10, 0, nullptr);
    ASSERT_TRUE(db.WriteFile(path));
    set.Empty();
    ASSERT_TRUE(db.ReadFile(path));
    EXPECT_EQ(set.GetSize(), 2);

    // A folder that cannot take the new file leaves no file and reports it.
    EXPECT_FALSE(db.WriteFile(dir.File(wxT("missing/Cols.txt"))));
    EXPECT_FALSE(db.ReadFile(dir.File(wxT("missing/Cols.txt"))));
}

TEST_F(VListColumnsTest, SortClicksAndReversal)
{
    VListColumns set;
    set.Add(100, 10, 0, nullptr);
    set.Add(200, 10, -200, nullptr);  // descending by its own choice
    set.Add(300, 10, 400, nullptr);   // sorts by another field
    EXPECT_EQ(set.GetSortIds(), Ints({100, -200, 400}));

    set.m_sortCol = 1;  // clicking another column keeps its stored direction
    set.RefreshSortList();
    EXPECT_EQ(set.GetSortIds(), Ints({-200, 100, 400}));
    EXPECT_FALSE(set.IsSortNormal());
    set.ReverseSort();
    set.RefreshSortList();
    EXPECT_EQ(set.GetSortIds(), Ints({200, 100, 400}));
    set.ReverseSort();  // twice restores the first direction
    set.RefreshSortList();
    EXPECT_EQ(set.GetSortIds(), Ints({-200, 100, 400}));

    // No column's sort id matches field 300: it sorts ascending only and cannot be reversed.
    set.m_sortCol = 2;
    set.RefreshSortList();
    EXPECT_EQ(set.GetSortIds(), Ints({300, 100, -200, 400}));
    set.ReverseSort();
    set.RefreshSortList();
    EXPECT_TRUE(set.IsSortNormal());
    EXPECT_EQ(set.GetSortIds(), Ints({300, 100, -200, 400}));
}

TEST_F(VListColumnsTest, AFieldShownTwiceStillReverses)
{
    VListColumns set;
    set.Add(100, 10, 0, nullptr);
    set.Add(100, 10, -100, nullptr);
    set.RefreshSortList();
    EXPECT_EQ(set.GetSortIds()[0], 100);
    set.ReverseSort();
    set.RefreshSortList();
    EXPECT_EQ(set.GetSortIds()[0], -100);
    EXPECT_FALSE(set.IsSortNormal());
}

TEST_F(VListColumnsTest, ReplaceFindAndWidths)
{
    VListColumns set;
    set.Add(100, 10, -100, wxT("Own"));
    EXPECT_FALSE(set.Replace(999, 5));
    EXPECT_EQ(set.GetId(0), 100);
    EXPECT_TRUE(set.Replace(100, 101));
    EXPECT_EQ(set.Find(101), 0);
    EXPECT_EQ(set.Find(100), -1);
    EXPECT_EQ(set.GetSortId(0), -100);  // sort id and label stay
    set.SetWidth(0, 0);                 // a column dragged to nothing keeps its width
    EXPECT_EQ(set.GetWidth(0), 80);
    set.SetWidth(0, 33);
    EXPECT_EQ(set.GetWidth(0), 33);

    wxArrayInt ids = Ints({7}), widths;
    set.Add(102, 0, 0, nullptr);
    set.GetCurFields(ids, widths);
    EXPECT_EQ(ids, Ints({101, 102}));
    EXPECT_EQ(widths, Ints({4, 1}));  // 33 / 8, and at least one character
}

TEST_F(VListColumnsTest, HeaderTexts)
{
    QDb db;
    QSchema* type = new QSchema(db, 9500, wxT("Note"));
    type->AddVText(6852, wxT("Name"), wxT(""));
    type->AddDouble(6853, wxT("Size"), 0, 0);
    type->SetUnits(6853, wxT("%"), 1);
    type->AddInt(6854, wxT("Count"), 0, 0);
    type->AddInt(6855, wxT("Rank"), 0, 0);

    VListColumns set;
    wxArrayInt none;
    set.SetCurFields(none, *type, none, none);  // gives the set its schema
    set.Add(6852, 10, 0, nullptr);
    set.Add(6853, 10, 0, nullptr);
    set.Add(6854, 10, 0, wxT("Own"));
    set.Add(3504, 10, 0, nullptr);
    set.Add(3513, 10, 0, nullptr);
    set.Add(7777, 10, 0, nullptr);  // not a field of the type
    set.Add(6855, 10, 0, nullptr);  // no column name: its label

    {
        // Column names in the resource store: only 6852 has one.
        QVInstalledResources resources({{"Field", 6852, "F_TITLE", "", "", 0, "Title"}});
        ASSERT_TRUE(resources.IsOk());
        QResTextLookup savedTexts = QSetResTextLookup(ColumnTestLabels);
        const wchar_t* expected[] = {wxT("Title"),  wxT("%"), wxT("Own"),     wxT("Mod Date"),
                                     wxT("Status"), wxT(""),  wxT("Priority")};
        for (int i = 0; i < set.GetSize(); ++i)
        {
            SCOPED_TRACE(i);
            wxString label = wxT("old");
            set.GetLabel(i, label);
            EXPECT_EQ(label, expected[i]);
        }
        QSetResTextLookup(savedTexts);
    }
    wxString label;
    set.GetLabel(0, label);
    EXPECT_EQ(label, wxT("Name"));  // without the resources: the field's name
    label = wxT("kept");
    set.GetLabel(7, label);  // outside the set
    EXPECT_EQ(label, wxT("kept"));
}

TEST_F(VListColumnsTest, EditorRebuildKeepsFormerWidths)
{
    QDb db;
    QSchema* type = new QSchema(db, 9500, wxT("Note"));
    type->AddVText(6852, wxT("Name"), wxT(""));
    type->AddInt(6854, wxT("Count"), 0, 0);
    VListColumns set;
    set.Add(6854, 7, -6854, nullptr);
    set.m_sortCol = 0;
    wxArrayInt oldIds, oldWidths;
    set.GetCurFields(oldIds, oldWidths);
    set.SetCurFields(Ints({6852, 6854, 8000}), *type, oldIds, oldWidths);
    ASSERT_EQ(set.GetSize(), 3);
    EXPECT_EQ(set.GetWidth(0), 16 * 8);  // a new text field
    EXPECT_EQ(set.GetWidth(1), 7 * 8);   // its former width
    EXPECT_EQ(set.GetWidth(2), 10 * 8);  // unknown to the type
    EXPECT_EQ(set.GetSortIds(), Ints({6852, 6854, 8000}));
    EXPECT_EQ(set.GetSchema(), type);
}

TEST_F(VListColumnsTest, PrintColumnsOfTheIngredientTable)
{
    VListColumns display, other;
    VListColDb db;
    db.AddListColumns(8518, &display);
    db.AddListColumns(7403, &other);
    EXPECT_EQ(db.GetPrintColumns(7405), &display);
    EXPECT_EQ(db.GetPrintColumns(7403), &other);
    EXPECT_EQ(db.GetPrintColumns(1), nullptr);
    EXPECT_EQ(db.GetListColumns(7405), nullptr);

    int check = -1, text = -1;
    db.GetCheckListFields(7403, check, text);
    EXPECT_EQ(check, 0);
    EXPECT_EQ(text, 0);
    db.SetCheckListFields(7403, 11, 12);
    db.GetCheckListFields(7403, check, text);
    EXPECT_EQ(check, 11);
    EXPECT_EQ(text, 12);
    EXPECT_NE(VGetColDb(), nullptr);
    EXPECT_EQ(VGetColDb(), VGetColDb());
}

TEST_F(VListColumnsTest, TableWritersFindTheRegisteredSets)
{
    VListColumns display;
    display.Add(6852, 25, 0, wxT("Ingredient"));
    display.Add(6854, 10, -6854, nullptr);
    display.m_sortCol = 1;
    display.RefreshSortList();
    VGetColDb()->AddListColumns(8518, &display);
    QPrintColumns::ColumnLookup::Func saved = QPrintColumns::Lookup().Get();
    QPrintColumns::Lookup().Set(&VListColDb::FillPrintColumns);

    QPrintColumns columns;
    ASSERT_TRUE(QPrintColumns::Find(7405, columns));  // the ingredient table prints as 8518
    ASSERT_EQ(columns.columns.size(), 2u);
    EXPECT_EQ(columns.columns[0].fieldId, 6852);
    EXPECT_EQ(columns.columns[0].width, 200);
    EXPECT_EQ(columns.columns[0].label, wxT("Ingredient"));
    EXPECT_EQ(columns.sortIds, Ints({-6854, 6852}));
    EXPECT_FALSE(QPrintColumns::Find(12345, columns));

    QPrintColumns::Lookup().Set(saved);
    VGetColDb()->AddListColumns(8518, nullptr);
}
TEST(VListColumnsNameTest, ListHeadersTakeTheOpenStoresColumnNames)
{
    QResource res;
    wxString dir;
    QGetResourceDir(dir);
    ASSERT_TRUE(res.InitResources(dir));
    // The staged store's column names, which differ from the fields' labels ("Inventory",
    // "Diastatic power") where a column is narrower.
    EXPECT_EQ(VListColumns::GetColName(F_G_INVENTORY), wxT("Stock"));
    EXPECT_EQ(VListColumns::GetColName(F_G_DIASTATIC_POWER), wxT("DP"));
    EXPECT_TRUE(VListColumns::GetColName(M_UP).empty());  // a menu id has no column name
}
}  // namespace
