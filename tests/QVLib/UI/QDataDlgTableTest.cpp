// Tests of table fields in dialogs under Xvfb: a check-list box filled from the sub-table's items
// and read back into their check marks, and a list over the sub-table with its column set.
#include "QData.h"

#include "QDb.h"
#include "QField.h"
#include "QSchema.h"
#include "VListColumns.h"
#include "VListCtrl.h"
#include "VSizer.h"

#include <wx/app.h>
#include <wx/checklst.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <gtest/gtest.h>

namespace
{
enum TableFieldIds
{
    STEP_TYPE = 9880,
    STEP_NAME = 9881,
    STEP_DONE = 9882,
    SHEET_TYPE = 9885,
    SHEET_CHECKS = 9886,  // shown as a check-list box
    SHEET_STEPS = 9887    // shown as a list
};

class TableFieldTest : public ::testing::Test
{
protected:
    TableFieldTest()
    {
        step = new QSchema(db, STEP_TYPE, wxT("Step"));
        step->AddVText(STEP_NAME, wxT("Name"), wxT(""));
        step->AddInt(STEP_DONE, wxT("Done"), 0, 0);
        QSchema* sheet = new QSchema(db, SHEET_TYPE, wxT("Sheet"));
        sheet->AddTable(SHEET_CHECKS, wxT("Checks"), STEP_TYPE);
        sheet->SetFieldFmt(SHEET_CHECKS, QFMT_CHECK_LIST);
        sheet->AddTable(SHEET_STEPS, wxT("Steps"), STEP_TYPE);
        record = QData(db, *sheet);
        columns.Add(STEP_NAME, 20, 0, nullptr);
        VGetColDb()->AddListColumns(STEP_TYPE, &columns);
        VGetColDb()->SetCheckListFields(STEP_TYPE, STEP_DONE, STEP_NAME);
        for (int table : {SHEET_CHECKS, SHEET_STEPS})
        {
            QData steps(&db, record.GetObject(table));
            for (const wchar_t* name : {wxT("Mash in"), wxT("Sparge"), wxT("Boil")})
            {
                QData item(db, *step);
                item.SetString(STEP_NAME, name);
                item.SetInt(STEP_DONE, name[0] == 'S');
                steps.TAdd(item.GetId());
            }
        }
        frame = new wxFrame(nullptr, wxID_ANY, wxT("tables"));
        panel = new wxPanel(frame);
    }
    ~TableFieldTest() override
    {
        frame->Destroy();
        wxTheApp->ProcessIdle();
        VGetColDb()->AddListColumns(STEP_TYPE, nullptr);
        VGetColDb()->SetCheckListFields(STEP_TYPE, 0, 0);
        record.Free();
    }

    QDb db;
    QSchema* step;
    QData record;
    VListColumns columns;
    wxFrame* frame;
    wxPanel* panel;
};

TEST_F(TableFieldTest, CheckListBoxShowsAndStoresTheItemsMarks)
{
    VSizer* box = record.AddDlgField(*panel, SHEET_CHECKS, 0, nullptr);
    ASSERT_NE(box, nullptr);
    auto checks = dynamic_cast<wxCheckListBox*>(panel->FindWindow(SHEET_CHECKS));
    ASSERT_NE(checks, nullptr);
    EXPECT_EQ(checks->GetCount(), 0u);  // filled by PutDlgField
    EXPECT_TRUE(record.PutDlgField(panel, SHEET_CHECKS));
    ASSERT_EQ(checks->GetCount(), 3u);
    EXPECT_EQ(checks->GetString(1), wxT("Sparge"));
    EXPECT_FALSE(checks->IsChecked(0));
    EXPECT_TRUE(checks->IsChecked(1));
    checks->Check(0, true);
    checks->Check(1, false);
    EXPECT_TRUE(record.GetDlgField(panel, SHEET_CHECKS));
    QData steps(&db, record.GetObject(SHEET_CHECKS));
    EXPECT_EQ(QData(&db, steps.TGetItem(0)).GetInt(STEP_DONE), 1);
    EXPECT_EQ(QData(&db, steps.TGetItem(1)).GetInt(STEP_DONE), 0);
    delete box;
}

// A check list takes the size its field declares as its least size, as a list of columns does; one
// without a declared size keeps the toolkit's own.
TEST_F(TableFieldTest, CheckListBoxTakesItsDeclaredSize)
{
    const wxSize declared(420, 260);  // pixels, as the schemas declare them
    QSchema* sheet = db.GetSchema(SHEET_TYPE);
    sheet->SetFieldCtrlSize(SHEET_CHECKS, declared);
    VSizer* box = record.AddDlgField(*panel, SHEET_CHECKS, 0, nullptr);
    ASSERT_NE(box, nullptr);
    wxWindow* checks = panel->FindWindow(SHEET_CHECKS);
    ASSERT_NE(checks, nullptr);
    EXPECT_EQ(checks->GetMinSize(), declared);
    panel->SetSizerAndFit(box->AsSizer());
    EXPECT_GE(checks->GetSize().x, declared.x);
    EXPECT_GE(checks->GetSize().y, declared.y);
}

TEST_F(TableFieldTest, ListShowsTheSubTableThroughItsColumnSet)
{
    struct Case
    {
        int style;
        bool single;
    };
    // The fine bit (0x200000) asks for multiple selection.
    const Case cases[] = {{0, true}, {QFMT_FINE, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.style);
        VSizer* box = record.AddDlgField(*panel, SHEET_STEPS, c.style, nullptr);
        ASSERT_NE(box, nullptr);
        auto list = dynamic_cast<VListCtrl*>(panel->FindWindow(SHEET_STEPS));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->HasFlag(wxLC_SINGLE_SEL), c.single);
        EXPECT_EQ(list->GetColumns(), &columns);
        EXPECT_TRUE(record.PutDlgField(panel, SHEET_STEPS));
        EXPECT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(list->GetItemText(0, 0), wxT("Boil"));      // sorted by name
        EXPECT_TRUE(record.GetDlgField(panel, SHEET_STEPS));  // a list stores nothing back
        list->Destroy();
        delete box;
    }
    // A record type without a column set gets no list rather than a list without columns.
    VGetColDb()->AddListColumns(STEP_TYPE, nullptr);
    EXPECT_EQ(record.AddDlgField(*panel, SHEET_STEPS, 0, nullptr), nullptr);
}
}  // namespace
