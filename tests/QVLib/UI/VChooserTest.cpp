// Tests of the panel in dialogs of its own under Xvfb: the modal edit of a record and the chooser
// of a table's items (the routes that confirm it, the OK button tied to the selection, the size
// kept between runs, the inventory box, the generic chooser's receiving record), with a
// screenshot of a chooser.
#include "VPanel.h"

#include "ControlTestSupport.h"
#include "ListTestTable.h"
#include "QOpts.h"
#include "QResource.h"
#include "QVResourceFiles.h"
#include "QVTestSupport.h"
#include "VDialogTemplate.h"
#include "VListCtrl.h"
#include "VSearchCtrl.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Runs modal choosers and record edits to their end without a user, by queuing a driver that acts
// once the dialog's own event loop is running. A run starts with a receiving record. Selecting a
// row copies it into the panel's source record, and the template's refresh carries it on into the
// edit copy and its controls. Confirming then writes the edit copy back, while cancelling drops
// it. The fixture installs its column set and option store in program-wide places, so its
// destructor has to take them out again. Tests that need extra panel settings build their own
// panel, the others go through Choose.
enum ChooserTestIds
{
    CHOOSER_TEMPLATE = 21500,
    INVENTORY_TYPE = 9570,
    INVENTORY_NAME = 9571,
    INVENTORY_ITEM_TYPE = 7248,  // the record type of the ingredient an inventory item holds
    INVENTORY_TABLE = 7488,
    MISC_TABLE_TYPE = 7421,
    MISC_BATCH_VOLUME = 7254,
    INVENTORY_OPT = 8471,  // the miscellaneous chooser's inventory box
    WIDTH_OPT = 8516,
    HEIGHT_OPT = 8517
};

// Ends with 0, which both the template and the loop in the refresh function take as the end of the
// list.
const int g_beerFields[] = {BEER_NAME, BEER_GRAVITY, 0};

// The chooser template's refresh: a chosen row reaches the edit copy, whose name is re-shown.
void ChooserTestRefresh(wxWindow* window, QData* record, int changed)
{
    // The refresh runs for other changes too, such as RefreshCalc(0); copying the row then would
    // overwrite what the user has typed since selecting it.
    VPanel* panel = dynamic_cast<VPanel*>(window);
    if (!panel || changed != VID_CHOOSER_LIST)
        return;
    // The amount the chooser lets the user set stays; everything else comes from the row.
    const double batch = record->GetDouble(MISC_BATCH_VOLUME);
    // Copy replaces the batch volume along with the other fields, so the value has to be read
    // before this line and written back after it.
    record->Copy(panel->GetSourceData());
    record->SetDouble(MISC_BATCH_VOLUME, batch);
    // Copy changes the record alone; the controls show the new row only after each field is put to
    // the panel again.
    for (const int* id = g_beerFields; *id; ++id)
        record->PutDlgField(panel, *id);
}

// Holds a three-row beer table, a chooser template over it and a fresh option store for each test.
// The constructor body fills the table before the frame is made, and the destructor undoes the
// global settings.
class ChooserTest : public ::testing::Test
{
protected:
    ChooserTest()
    {
        // The beer type gets this field so that the refresh function and the generic chooser have
        // a batch volume to read and write. It is added before the first record is made.
        beers.beer->AddDouble(MISC_BATCH_VOLUME, wxT("Batch"), 0, 0);
        chooser.SetFieldIds(g_beerFields);
        chooser.SetRefreshCalcFunc(ChooserTestRefresh);
        beers.beer->AddDialogTemplate(&chooser);
        // The rows are added out of name order on purpose of the checks: row 1 is "Pale Ale" when
        // the list sorts by name, but would be "Stout" in the order of adding.
        beers.Add(wxT("Pale Ale"), wxT("American Pale"), 1.052);
        beers.Add(wxT("Stout"), wxT("Dry Stout"), 1.045);
        beers.Add(wxT("Bock"), wxT("Lager"), 1.066);
        // The column store is global and is given the address of a fixture member, so the
        // destructor has to clear the entry before that member goes.
        VGetColDb()->AddListColumns(BEER_TYPE, &beers.columns);
        frame = new wxFrame(nullptr, wxID_ANY, wxT("chooser"), wxDefaultPosition, wxSize(700, 600));
        // Every test has a fresh option store from the installation's resources.
        EXPECT_TRUE(QVOpenStagedOptions(data.Path() + wxT("/"), res, opts));
        // The global option pointer now refers to the fixture's own member and must be reset
        // before the fixture ends.
        SetOpts(&opts);
    }
    ~ChooserTest() override
    {
        // Destroy only schedules the frame for deletion; ProcessIdle carries it out. The windows
        // are thus gone while the database, columns and options they use still exist.
        frame->Destroy();
        wxTheApp->ProcessIdle();
        VGetColDb()->AddListColumns(BEER_TYPE, nullptr);
        SetOpts(nullptr);
        QOpts::SetAppDataDir(wxEmptyString);
    }

    // Makes the record a chooser writes into and returns its id. The record stays in the database
    // after the local handle goes out of scope. The name "none" marks it as untouched, so a test
    // can tell whether anything was copied in.
    int NewReceiver()
    {
        QData record(beers.db, *beers.beer);
        record.SetString(BEER_NAME, wxT("none"));
        return record.GetId();
    }

    // Runs a chooser of the beers into a new receiving record while `driver` acts in its loop.
    int Choose(const std::function<void(VPanel*)>& driver, bool closeOnly = false,
               int* receiver = nullptr, const wxString& title = wxT("Choose a beer"))
    {
        // The panel starts as a child of the frame, but DialogOf finds a dialog as its parent
        // during the run, because DoChooseModal puts it into a dialog of its own.
        VPanel* panel = new VPanel(frame, wxID_ANY);
        panel->SetSizeOpts(WIDTH_OPT, HEIGHT_OPT);
        const int receiving = NewReceiver();
        // Handed out before the dialog opens, so the caller has the id whatever the driver does.
        if (receiver)
            *receiver = receiving;
        // Queued before the modal call, which blocks; the dialog's event loop then picks the
        // driver up. The lambda copies the driver and the panel pointer. A driver has to end the
        // dialog, or the loop goes on and the test hangs.
        wxTheApp->CallAfter([=] { driver(panel); });
        QVAllowModal allow;
        return panel->DoChooseModal(frame, &beers.db, receiving, CHOOSER_TEMPLATE, title,
                                    &beers.table, closeOnly, nullptr, nullptr);
    }

    // Sends the button event straight to the button's handler, so its effects are complete on
    // return and no pointer position matters. A failed assertion leaves this function alone, not
    // the calling test.
    static void Click(VPanel* panel, int id)
    {
        wxWindow* button = panel->FindWindow(id);
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    static void Key(wxWindow* control, int key) { SendCharKey(control, key); }

    // Gives null while the panel's parent is no dialog, as when it has just been created under the
    // frame.
    static wxDialog* DialogOf(VPanel* panel) { return dynamic_cast<wxDialog*>(panel->GetParent()); }

    // Declared first, so the character size of 8 by 16 is set before any window is made and is
    // restored after the other members are gone.
    ListTestTable beers;
    VDialogTemplate chooser{CHOOSER_TEMPLATE};
    wxFrame* frame = nullptr;
    // Members are destroyed in reverse order, so the temporary folder outlives the resource and
    // option stores declared after it.
    QVTempDir data;
    QResource res;
    QOpts opts;
};

// Puts the same selection and the same typed adjustment through each way of ending a chooser, so
// that the result and the source's name differ by the ending alone.
TEST_F(ChooserTest, EveryConfirmingRouteEndsWithOkAndCancelLeavesTheSource)
{
    struct Case
    {
        const char* route;
        bool closeOnly;
        std::function<void(VPanel*)> act;
        int expected;
    };
    // The event carries no row number, so what gets confirmed is the row selected beforehand.
    auto activateRow = [](VPanel* panel)
    {
        VListCtrl* list = panel->GetChooserList();
        wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, VID_CHOOSER_LIST);
        activated.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(activated);
    };
    // A close-only chooser is ended by VID_CLOSE, yet it reports VID_OK and keeps the adjustment
    // just as the OK button does.
    const Case cases[] = {
        {"ok", false, [](VPanel* p) { Click(p, VID_OK); }, VID_OK},
        {"close", true, [](VPanel* p) { Click(p, VID_CLOSE); }, VID_OK},
        {"enter", false, [](VPanel* p) { Key(p->FindWindow(BEER_NAME), WXK_RETURN); }, VID_OK},
        {"double click", false, activateRow, VID_OK},
        {"cancel", false, [](VPanel* p) { Click(p, VID_CANCEL); }, VID_CANCEL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.route);
        // The driver and Choose fill these through references, which stay valid because Choose
        // returns only after the dialog has ended.
        int editId = 0;
        int receiving = 0;
        const int result = Choose(
            [&](VPanel* panel)
            {
                editId = panel->GetEditData().GetId();
                EXPECT_EQ(VPanel::GetOpenChooserDialog(), panel);
                VListCtrl* list = panel->GetChooserList();
                ASSERT_NE(list, nullptr);
                ASSERT_EQ(list->GetRowCount(), 3);
                // The checks that follow read the source and the control at once, so selecting has
                // to run the copy and the refresh before it returns.
                list->SelectItem(1, /*exclusive=*/true);  // sorted by name: Bock, Pale Ale, Stout
                EXPECT_EQ(panel->GetSourceData().GetString(BEER_NAME), wxT("Pale Ale"));
                auto name = dynamic_cast<wxTextCtrl*>(panel->FindWindow(BEER_NAME));
                ASSERT_NE(name, nullptr);
                EXPECT_EQ(name->GetValue(), wxT("Pale Ale"));  // the template's refresh ran
                // ChangeValue sends no text event, so the adjustment reaches the record only when
                // confirming reads the control.
                name->ChangeValue(wxT("Pale Ale, house"));     // the user's adjustment
                c.act(panel);
            },
            c.closeOnly, &receiving);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(VPanel::GetOpenChooserDialog(), nullptr);
        EXPECT_FALSE(beers.db.IsValidKey(editId));  // the clone is freed whatever the result
        QData source(&beers.db, receiving);
        // The selection copies the chosen row into the source; only OK adds the adjustment.
        EXPECT_EQ(source.GetString(BEER_NAME),
                  c.expected == VID_OK ? wxT("Pale Ale, house") : wxT("Pale Ale"));
    }
}

// Two runs share one option store: the first changes the size and cancels, the second shows that
// the size was read back. In between, the stored numbers are checked directly.
TEST_F(ChooserTest, OkFollowsTheSelectionAndTheSizeIsKept)
{
    wxSize closedAt;
    EXPECT_EQ(Choose(
                  [&](VPanel* panel)
                  {
                      VListCtrl* list = panel->GetChooserList();
                      wxWindow* ok = panel->FindWindow(VID_OK);
                      EXPECT_TRUE(ok->IsEnabled());  // the first row starts selected
                      list->DeSelectAll();
                      // Called directly, so the check of the button does not depend on when the
                      // dialog would refresh by itself.
                      panel->RefreshCalc(0);
                      EXPECT_FALSE(ok->IsEnabled());
                      list->SelectItem(-1, /*exclusive=*/true);  // -1: the first row
                      panel->RefreshCalc(0);
                      EXPECT_TRUE(ok->IsEnabled());
                      DialogOf(panel)->SetClientSize(wxSize(640, 480));
                      DialogOf(panel)->Layout();
                      // Taken after Layout, when the panel has its new size. It is the panel's
                      // size that is stored, and the next dialog's client area is expected to
                      // match it.
                      closedAt = panel->GetSize();
                      Click(panel, VID_CANCEL);
                  }),
              VID_CANCEL);
    EXPECT_EQ(opts.GetInt(WIDTH_OPT), closedAt.GetWidth());  // kept even when cancelled
    EXPECT_EQ(opts.GetInt(HEIGHT_OPT), closedAt.GetHeight());
    wxSize reopenedAt;
    Choose(
        [&](VPanel* panel)
        {
            reopenedAt = DialogOf(panel)->GetClientSize();
            EXPECT_TRUE(DialogOf(panel)->HasFlag(wxRESIZE_BORDER));  // a chooser always resizes
            Click(panel, VID_OK);
        });
    EXPECT_EQ(reopenedAt, closedAt);
}

// Three chooser runs over one option: checked by hand, opened with the stored state, then
// unchecked. Of the three stock items only "Pale Ale" agrees with a beer in both name and record
// type, so the filtered list has one row.
TEST_F(ChooserTest, InventoryBoxListsOnlyStockedItemsAndKeepsItsState)
{
    QSchema* stock = new QSchema(beers.db, INVENTORY_TYPE, wxT("Stock"));
    stock->AddVText(INVENTORY_NAME, wxT("Name"), wxT(""));
    stock->AddInt(INVENTORY_ITEM_TYPE, wxT("Ingredient table"), 0, 0);
    QData inventory(&beers.db,
                    beers.db.NewTable(INVENTORY_TABLE, INVENTORY_TYPE, wxT("Stock"), true, 8));
    // The panel's filter is told the number INVENTORY_TABLE and not the record id, so the table is
    // entered among the database's top tables under that number.
    beers.db.AddTopTable(inventory.GetId(), INVENTORY_TABLE, false);
    struct Item
    {
        const wchar_t* name;
        int type;
    };
    // "stout" differs in case and "Bock" is stocked as another record type: neither matches.
    const Item items[] = {
        {wxT("Pale Ale"), BEER_TYPE}, {wxT("stout"), BEER_TYPE}, {wxT("Bock"), INVENTORY_TYPE}};
    for (const Item& item : items)
    {
        QData record(beers.db, *stock);
        record.SetString(INVENTORY_NAME, item.name);
        record.SetInt(INVENTORY_ITEM_TYPE, item.type);
        inventory.TAdd(record.GetId());
    }
    // Builds the panel here instead of using Choose, because the filter must be set before
    // DoChooseModal makes the controls.
    auto run = [&](bool check, int expectedRows)
    {
        VPanel* panel = new VPanel(frame, wxID_ANY);
        panel->SetInventoryFilter(INVENTORY_TABLE, 8468, INVENTORY_OPT, 7355);
        wxTheApp->CallAfter(
            [=]
            {
                auto box = dynamic_cast<wxCheckBox*>(panel->FindWindow(VID_CHOOSER_INVENTORY));
                ASSERT_NE(box, nullptr);
                // SetValue changes the box without sending an event, so the toggle has to be sent
                // by hand below.
                box->SetValue(check);
                wxCommandEvent toggled(wxEVT_CHECKBOX, VID_CHOOSER_INVENTORY);
                toggled.SetEventObject(box);
                // The event carries the new state as well, as a real click would, so a handler may
                // ask either the event or the box.
                toggled.SetInt(check);
                box->GetEventHandler()->ProcessEvent(toggled);
                EXPECT_EQ(panel->GetChooserList()->GetRowCount(), expectedRows);
                Click(panel, VID_CANCEL);
            });
        QVAllowModal allow;
        panel->DoChooseModal(frame, &beers.db, NewReceiver(), CHOOSER_TEMPLATE, wxT("Stock"),
                             &beers.table, false, nullptr, nullptr);
    };
    run(true, 1);  // only "Pale Ale"
    // The run ended with Cancel, so the box's state is stored independently of the dialog's
    // result.
    EXPECT_EQ(opts.GetInt(INVENTORY_OPT), 1);
    // The state survives: the next chooser opens checked and filtered.
    VPanel* panel = new VPanel(frame, wxID_ANY);
    panel->SetInventoryFilter(INVENTORY_TABLE, 8468, INVENTORY_OPT, 7355);
    wxTheApp->CallAfter(
        [=]
        {
            auto box = dynamic_cast<wxCheckBox*>(panel->FindWindow(VID_CHOOSER_INVENTORY));
            // The box is not touched in this run: one row here shows that the filter is applied on
            // opening and not just in answer to a toggle.
            EXPECT_TRUE(box && box->GetValue());
            EXPECT_EQ(panel->GetChooserList()->GetRowCount(), 1);
            Click(panel, VID_CANCEL);
        });
    {
        // The block ends the permission for modal dialogs before the next run takes out its own.
        QVAllowModal allow;
        panel->DoChooseModal(frame, &beers.db, NewReceiver(), CHOOSER_TEMPLATE, wxT("Stock"),
                             &beers.table, false, nullptr, nullptr);
    }
    run(false, 3);  // unchecked: everything again
    EXPECT_EQ(opts.GetInt(INVENTORY_OPT), 0);
}

// Covers the static entry point, which makes its own panel and answers with a record id instead of
// a button id. After a result of 0 the receiving record no longer exists, so a caller must not use
// its id again.
TEST_F(ChooserTest, GenericChooserHandsBackOrFreesTheReceivingRecord)
{
    for (int answer : {VID_OK, VID_CANCEL})
    {
        SCOPED_TRACE(answer);
        // Each pass needs a new receiver, because cancelling frees the one it was given.
        const int receiving = NewReceiver();
        // Starts at a value the chooser is not given, so the later comparison with 18.9 also shows
        // that the driver ran.
        double batchSeen = -1;
        wxTheApp->CallAfter(
            [&, answer]
            {
                // The panel is created inside DoChooseDialog, so the driver can reach it only
                // through the open chooser.
                VPanel* panel = VPanel::GetOpenChooserDialog();
                ASSERT_NE(panel, nullptr);
                batchSeen = panel->GetEditData().GetDouble(MISC_BATCH_VOLUME);
                // No filter was set by the test; the box comes with the table type passed to
                // DoChooseDialog.
                EXPECT_NE(panel->FindWindow(VID_CHOOSER_INVENTORY), nullptr);
                Click(panel, answer);
            });
        QVAllowModal allow;
        const int result =
            VPanel::DoChooseDialog(frame, beers.table, MISC_TABLE_TYPE, CHOOSER_TEMPLATE,
                                   wxT("Misc"), receiving, 18.9, nullptr, true, nullptr);
        EXPECT_DOUBLE_EQ(batchSeen, 18.9);  // written before the dialog opened
        EXPECT_EQ(result, answer == VID_OK ? receiving : 0);
        EXPECT_EQ(beers.db.IsValidKey(receiving), answer == VID_OK);
    }
    EXPECT_GT(opts.GetInt(WIDTH_OPT), 0);  // the generic chooser keeps its size in 8516
}

// Tries a template id of 0, a null parent window and a handle without a record. The chooser
// answers VID_CANCEL and the edit answers false, so callers see the same as after a cancelled
// dialog.
TEST_F(ChooserTest, InvalidSourceOrNoTemplateOpensNothing)
{
    VPanel* panel = new VPanel(frame, wxID_ANY);
    const int receiving = NewReceiver();
    // Without QVAllowModal a dialog would fail the test.
    EXPECT_EQ(panel->DoChooseModal(frame, &beers.db, receiving, 0, wxT("x"), &beers.table, false,
                                   nullptr, nullptr),
              VID_CANCEL);
    QData record(&beers.db, receiving);
    EXPECT_FALSE(record.DoModalEdit(nullptr, CHOOSER_TEMPLATE, wxT("x"), nullptr, false));
    EXPECT_FALSE(QData().DoModalEdit(frame, CHOOSER_TEMPLATE, wxT("x"), nullptr, false));
}

TEST_F(ChooserTest, ModalEditCopiesBackOnlyOnOk)
{
    const int sourceId = NewReceiver();
    QData source(&beers.db, sourceId);
    QData out(beers.db, *beers.beer);
    struct Case
    {
        int answer;
        // Null sends the result back into the source; otherwise the target receives it and the
        // source stays as it was.
        QData* target;
        const wchar_t* sourceAfter;
        const wchar_t* outAfter;
    };
    // The cases build on each other, so their order matters. Cancel leaves "none" and an empty
    // name; OK with a target changes only the target to "Porter"; OK without one changes the
    // source, while the target still holds "Porter" from the case before.
    const Case cases[] = {{VID_CANCEL, nullptr, wxT("none"), wxT("")},
                          {VID_OK, &out, wxT("none"), wxT("Porter")},
                          {VID_OK, nullptr, wxT("Porter"), wxT("Porter")}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answer);
        // Starts as the opposite of what is expected, so the check fails if the driver never
        // reached the dialog.
        bool resizable = true;
        wxTheApp->CallAfter(
            [&]
            {
                // DoModalEdit makes its panel itself, so the driver finds it from the name field:
                // the field's parent is the panel, and the panel's parent is the dialog.
                wxWindow* name = wxWindow::FindWindowById(BEER_NAME);
                ASSERT_NE(name, nullptr);
                auto dialog = dynamic_cast<wxDialog*>(name->GetParent()->GetParent());
                ASSERT_NE(dialog, nullptr);
                resizable = dialog->HasFlag(wxRESIZE_BORDER);
                dynamic_cast<wxTextCtrl*>(name)->ChangeValue(wxT("Porter"));
                Click(dynamic_cast<VPanel*>(name->GetParent()), c.answer);
            });
        QVAllowModal allow;
        EXPECT_EQ(source.DoModalEdit(frame, CHOOSER_TEMPLATE, wxT("Beer"), c.target, false),
                  c.answer == VID_OK);
        EXPECT_FALSE(resizable);  // a small form fits the display
        EXPECT_EQ(source.GetString(BEER_NAME), c.sourceAfter);
        EXPECT_EQ(out.GetString(BEER_NAME), c.outAfter);
    }
}

// A dialog is titled with the label it is opened with, less the ellipsis by which a menu entry
// says that a dialog follows: the options and first-start dialogs were titled "Options..." and
// "Quick settings...". Both roads to a dialog, the modal edit and the chooser, are titled alike.
TEST_F(ChooserTest, ADialogIsTitledWithoutTheEllipsisOfItsMenuEntry)
{
    const struct
    {
        const wchar_t* label;
        const wchar_t* title;
    } cases[] = {
        {L"Options...", L"Options"},
        {L"Quick settings...", L"Quick settings"},
        {L"Recover \u2026", L"Recover"},  // the one-character ellipsis, after a blank
        {L"Beer", L"Beer"},
        {L"Wait... and see", L"Wait... and see"},  // only a trailing one
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString(c.label).utf8_string());
        EXPECT_EQ(VPanel::DialogTitle(c.label), wxString(c.title));
        // Stays empty if no modal dialog is found, which no expected title is, so a driver that
        // missed the dialog fails the comparison.
        wxString edited;
        wxTheApp->CallAfter(
            [&]
            {
                // The modal dialog shown: earlier cases leave their panels, with the same
                // controls, in the frame.
                for (wxWindow* window : wxTopLevelWindows)
                {
                    auto* dialog = dynamic_cast<wxDialog*>(window);
                    if (!dialog || !dialog->IsModal())
                        continue;
                    edited = dialog->GetTitle();
                    // The form is looked for among the dialog's direct children, since the modal
                    // edit hands the test no panel pointer.
                    for (wxWindow* child : dialog->GetChildren())
                        if (auto* form = dynamic_cast<VPanel*>(child))
                            Click(form, VID_CANCEL);
                }
            });
        QData source(&beers.db, NewReceiver());
        {
            // The permission ends with this block, before Choose takes its own for the second
            // dialog.
            QVAllowModal allow;
            source.DoModalEdit(frame, CHOOSER_TEMPLATE, c.label, nullptr, false);
        }
        EXPECT_EQ(edited, wxString(c.title));
        source.Free();
        wxString chosen;
        Choose(
            [&](VPanel* panel)
            {
                chosen = DialogOf(panel)->GetTitle();
                Click(panel, VID_CANCEL);
            },
            /*closeOnly=*/false, nullptr, c.label);
        EXPECT_EQ(chosen, wxString(c.title));
    }
}

TEST_F(ChooserTest, ScreenshotOfAChooser)
{
    wxImage shot;
    Choose(
        [&](VPanel* panel)
        {
            wxDialog* dialog = DialogOf(panel);
            dialog->SetClientSize(wxSize(520, 360));
            dialog->Layout();
            // Grabbed inside the driver, while the dialog is still on screen; the checks and the
            // saving wait until it has closed.
            shot = GrabWhenDrawn(dialog, HasDarkPixel);
            Click(panel, VID_CANCEL);
        });
    ASSERT_TRUE(shot.IsOk());
    EXPECT_TRUE(HasDarkPixel(shot));
    SaveScreenshot(shot, wxT("chooser"));
}

// Opens a chooser with two tables, three local beers and one cloud beer, so the row count alone
// tells which table the list shows.
TEST_F(ChooserTest, CloudBoxSwitchesTheListToTheCloudTable)
{
    QData cloud(&beers.db, beers.db.NewTable(9511, BEER_TYPE, wxT("Cloud beers"), true, 8));
    QData shared(beers.db, *beers.beer);
    shared.SetString(BEER_NAME, wxT("Cloud Lager"));
    cloud.TAdd(shared.GetId());
    const int cloudOpt = 10529;
    // Set before the chooser opens, because the box takes its first state from this option.
    opts.SetInt(cloudOpt, 0);
    VPanel* panel = new VPanel(frame, wxID_ANY);
    panel->SetCloudToggle(10609, cloudOpt);
    wxTheApp->CallAfter(
        [=]
        {
            auto box = dynamic_cast<wxCheckBox*>(panel->FindWindow(VID_CHOOSER_CLOUD));
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(box->GetValue());  // from the option
            VListCtrl* list = panel->GetChooserList();
            EXPECT_EQ(list->GetRowCount(), 3);
            for (bool on : {true, false})
            {
                box->SetValue(on);
                // No state is put into this event, so its number is 0 in both passes. The switch
                // to one row therefore depends on the handler reading the box itself.
                wxCommandEvent toggled(wxEVT_CHECKBOX, VID_CHOOSER_CLOUD);
                toggled.SetEventObject(box);
                box->GetEventHandler()->ProcessEvent(toggled);
                EXPECT_EQ(list->GetRowCount(), on ? 1 : 3);
            }
            Click(panel, VID_CANCEL);
        });
    QVAllowModal allow;
    // The last argument is the table the box switches to; Choose passes null there, so this test
    // calls DoChooseModal itself.
    panel->DoChooseModal(frame, &beers.db, NewReceiver(), CHOOSER_TEMPLATE, wxT("Cloud"),
                         &beers.table, false, nullptr, &cloud);
    EXPECT_EQ(opts.GetInt(cloudOpt), 0);  // the general cloud setting is only read
    cloud.Free();
}

TEST_F(ChooserTest, AnEditFormTooLargeForTheDisplayStaysResizable)
{
    // Large enough to exceed an ordinary display, which makes the form scroll and the dialog keep
    // its resize border.
    beers.beer->SetFieldCtrlSize(BEER_NOTES, wxSize(4000, 3000));
    const int fields[] = {BEER_NOTES, 0};
    VDialogTemplate large(21503);
    large.SetFieldIds(fields);
    beers.beer->AddDialogTemplate(&large);
    QData record(&beers.db, NewReceiver());
    // Starts false, so the final check also shows that the driver found the dialog.
    bool resizable = false;
    wxTheApp->CallAfter(
        [&]
        {
            wxWindow* notes = wxWindow::FindWindowById(BEER_NOTES);
            ASSERT_NE(notes, nullptr);
            auto dialog = dynamic_cast<wxDialog*>(notes->GetParent()->GetParent());
            ASSERT_NE(dialog, nullptr);
            resizable = dialog->HasFlag(wxRESIZE_BORDER);
            // The form scrolls; its Cancel stays within the dialog's inside, below it.
            wxWindow* cancel = dialog->FindWindow(VID_CANCEL);
            ASSERT_NE(cancel, nullptr);
            // GetRect is relative to the button's parent, and the rectangle built from a size
            // starts at 0,0, so both are in the dialog's client coordinates when the button sits
            // directly in the dialog.
            EXPECT_TRUE(wxRect(dialog->GetClientSize()).Contains(cancel->GetRect()));
            ClickButton(dialog, VID_CANCEL);
        });
    QVAllowModal allow;
    EXPECT_FALSE(record.DoModalEdit(frame, 21503, wxT("Notes"), nullptr, false));
    EXPECT_TRUE(resizable);
}
}  // namespace
