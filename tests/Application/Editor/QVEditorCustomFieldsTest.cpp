// Tests of choosing the Design tab's custom fields on a real Design page over a recipe whose
// database keeps table 8031 in a real SQLite file: the choice in order in memory and in the file,
// the limit of the chooser, and a refused write that keeps the old choice everywhere.
#include "Editor/QVEditorProfiles.h"
#include "EditorLayoutWorld.h"
#include "QSqlDb.h"
#include "QVTestSupport.h"
#include "VFieldChooser.h"
#include "VNotebook.h"

#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/sizer.h>

#include <functional>
#include <vector>

namespace
{
using Ids = std::vector<int>;

// The field chooser the command opened, driven from inside its modal loop.
VFieldChooser* OpenChooser()
{
    wxWindow* list = wxWindow::FindWindowById(VFieldChooser::ID_CHOSEN);
    return list ? dynamic_cast<VFieldChooser*>(list->GetParent()) : nullptr;
}

wxListBox* ListOf(VFieldChooser& chooser, int id)
{
    return dynamic_cast<wxListBox*>(chooser.FindWindow(id));
}

// Takes every chosen field out, then adds `fieldIds` in order.
void Choose(VFieldChooser& chooser, const Ids& fieldIds)
{
    wxCommandEvent none;
    while (!chooser.GetSelections().IsEmpty())
    {
        ListOf(chooser, VFieldChooser::ID_CHOSEN)->SetSelection(0);
        chooser.DoDelete(none);
    }
    for (int field : fieldIds)
    {
        const int row = chooser.GetAvailable().Index(field);
        ASSERT_NE(row, wxNOT_FOUND) << field;
        ListOf(chooser, VFieldChooser::ID_AVAILABLE)->SetSelection(row);
        chooser.DoAdd(none);
    }
}

class CustomFieldsTest : public EditorLayoutTest
{
protected:
    CustomFieldsTest()
    {
        const int tables[] = {RT_CUSTOM_FIELDS, -1};
        EXPECT_TRUE(db.OpenAndLoadSql(Path(), tables, nullptr, nullptr));
        table = QData(&db, db.GetTopTable(RT_CUSTOM_FIELDS));
        for (int field : {F_R_OG, F_R_FG})
        {
            QData row(&db, db.New(RT_CUSTOM_FIELDS));
            row.SetInt(F_CF_FIELD_ID, field);
            EXPECT_TRUE(db.InsertStored(table, row));
        }
        // The Design page in the editor's notebook, as the view holds it, so that a change is
        // shown again on every tab.
        notebook = new VNotebook(frame, QVRecipeEditor::NOTEBOOK_ID);
        page = new VPanel(notebook, S_R_FORM_DESIGN);
        EXPECT_TRUE(page->InitDialogMode(&db, recipe.GetId(), S_R_FORM_DESIGN, /*inDialog=*/false,
                                         0, /*focusFirst=*/false, /*deferLayout=*/false));
        notebook->AddPanel(page, S_R_FORM_DESIGN);
        page->OnInitDialog();
        frame->SetClientSize(page->GetPreferredSize() + wxSize(20, 60));
        notebook->SetSize(frame->GetClientSize());
        frame->Show();
        wxTheApp->ProcessIdle();
    }
    void CloseEditor()
    {
        notebook->Destroy();
        wxTheApp->ProcessIdle();
    }
    // Gives the working copy a new brewer behind the page's back; BrewerShown is true once the
    // page's control shows it, as every tab does when the change is pushed to them.
    void ChangeBrewerUnshown()
    {
        brewer = wxString::Format(wxT("Brewer %d"), ++changes);
        page->GetEditData().SetString(F_R_BREWER, brewer);
    }
    bool BrewerShown()
    {
        auto* box = dynamic_cast<wxTextCtrl*>(page->FindWindow(F_R_BREWER));
        return box && box->GetValue() == brewer;
    }
    ~CustomFieldsTest() override { db.GetSql()->Close(); }

    wxString Path() const { return folder.File(wxT("QuillVane.sqlite")); }

    // Runs the command while `driver` acts in the open chooser and closes it with `answer`.
    void Run(const std::function<void(VFieldChooser&)>& driver, int answer)
    {
        wxTheApp->CallAfter(
            [driver, answer]
            {
                VFieldChooser* chooser = OpenChooser();
                ASSERT_NE(chooser, nullptr);
                driver(*chooser);
                chooser->EndModal(answer);
            });
        QVAllowModal allow;
        EXPECT_TRUE(
            QVEditorProfiles::EditCustFields(M_R_CUSTOM_FIELDS, *page, page->GetEditData()));
    }

    // The fields table 8031 names, in memory and in the file read by another database.
    static Ids FieldsOf(QData& shown)
    {
        Ids fields;
        std::vector<int> items;
        shown.TGetItems(items);
        for (int id : items)
            fields.push_back(QData(shown.GetDb(), id).GetInt(F_CF_FIELD_ID));
        return fields;
    }
    Ids StoredFields()
    {
        QDb reopened;
        DeclareAllRecipeTypes(reopened);
        const int tables[] = {RT_CUSTOM_FIELDS, -1};
        EXPECT_TRUE(reopened.OpenAndLoadSql(Path(), tables, nullptr, nullptr));
        QData stored(&reopened, reopened.GetTopTable(RT_CUSTOM_FIELDS));
        return FieldsOf(stored);
    }
    // The fields the page's custom grid shows once its rebuild at idle time has run.
    Ids GridFields(const Ids& candidates)
    {
        wxTheApp->ProcessIdle();
        Ids shown;
        wxWindow* button = page->FindWindow(M_R_CUSTOM_FIELDS);
        auto* grid =
            button ? dynamic_cast<wxFlexGridSizer*>(button->GetContainingSizer()) : nullptr;
        for (int field : candidates)
        {
            wxWindow* control = page->FindWindow(field);
            if (grid && control && grid->GetItem(control, /*recursive=*/true))
                shown.push_back(field);
        }
        return shown;
    }

    QVTempDir folder;
    QData table;
    VNotebook* notebook = nullptr;
    VPanel* page = nullptr;
    wxString brewer;  // the working copy's newest brewer
    int changes = 0;
};

// Four fields chosen in this order are four rows of 8031 in that order, in memory, in the file
// and on the page, which is rebuilt when idle and shown again on every tab; choosing none then
// empties the table and the block.
TEST_F(CustomFieldsTest, TheChoiceIsKeptInItsOrderEverywhere)
{
    const Ids shown = {F_R_ABV, F_R_OG, F_R_BOIL_SIZE, F_R_CALORIES, F_R_FG};
    ASSERT_EQ(GridFields(shown), (Ids{F_R_OG, F_R_FG}));
    for (const Ids& chosen : {Ids{F_R_ABV, F_R_OG, F_R_BOIL_SIZE, F_R_CALORIES}, Ids{}})
    {
        SCOPED_TRACE(chosen.size());
        ChangeBrewerUnshown();
        ASSERT_FALSE(BrewerShown());
        Run([&](VFieldChooser& chooser) { Choose(chooser, chosen); }, VID_OK);
        EXPECT_EQ(FieldsOf(table), chosen);
        EXPECT_EQ(StoredFields(), chosen);
        EXPECT_TRUE(page->IsRebuildPending());
        EXPECT_TRUE(BrewerShown());
        EXPECT_EQ(GridFields(shown), chosen);
    }
    CloseEditor();
}

// A cancelled chooser, and a choice the file refuses (a trigger stands in for a full disk),
// leave the old rows in memory and in the file and the old grid on the page.
TEST_F(CustomFieldsTest, ACancelOrARefusedWriteKeepsTheOldChoice)
{
    const Ids old = {F_R_OG, F_R_FG};
    const Ids chosen = {F_R_ABV, F_R_CALORIES};
    ASSERT_TRUE(db.GetSql()->Exec(wxT("CREATE TRIGGER refuse BEFORE INSERT ON ") +
                                  QSqlDb::QuoteName(table.TGetName()) +
                                  wxT(" BEGIN SELECT RAISE(ABORT, 'disk is full'); END;")));
    struct Case
    {
        const char* what;
        int answer;
        size_t errors;  // boxes the SQL layer shows
    };
    const Case cases[] = {{"cancel", VID_CANCEL, 0}, {"refused", VID_OK, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        QVMessageRecorder messages;
        ChangeBrewerUnshown();
        Run([&](VFieldChooser& chooser) { Choose(chooser, chosen); }, c.answer);
        EXPECT_EQ(messages.Messages().size(), c.errors);
        EXPECT_EQ(FieldsOf(table), old);
        EXPECT_EQ(StoredFields(), old);
        EXPECT_FALSE(page->IsRebuildPending());
        EXPECT_FALSE(BrewerShown());
        EXPECT_EQ(GridFields({F_R_OG, F_R_FG, F_R_ABV, F_R_CALORIES}), old);
    }
    CloseEditor();
}

// The chooser offers the recipe fields not chosen yet and takes at most 26.
TEST_F(CustomFieldsTest, TheChooserOffersTheRestAndTakesAtMostTwentySix)
{
    size_t offered = 0;
    size_t taken = 0;
    QVMessageRecorder messages;
    Run(
        [&](VFieldChooser& chooser)
        {
            offered = chooser.GetAvailable().GetCount();
            wxCommandEvent none;
            for (int i = 0; i < 30; ++i)
            {
                ListOf(chooser, VFieldChooser::ID_AVAILABLE)->SetSelection(0);
                chooser.DoAdd(none);
            }
            taken = chooser.GetSelections().GetCount();
        },
        VID_CANCEL);
    // 219 fields may be chosen; two are chosen already.
    EXPECT_EQ(offered, 217u);
    EXPECT_EQ(taken, 26u);
    EXPECT_EQ(messages.Messages().size(), 30u - 24u);  // one refusal per add past the limit
    CloseEditor();
}
}  // namespace
