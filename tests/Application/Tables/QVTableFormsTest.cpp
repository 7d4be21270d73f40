// Tests of the table modules' forms in real dialogs under Xvfb: the recipe editor's choosers
// (the typed amount kept, the recipe's rules applied, a miscellaneous amount scaled to the
// batch), the short form's details button (its outcome ends the short form), pictures of the hop
// form and the fermentable form, and Tab, Shift+Tab and Return typed into the hop form.
#include "ControlTestSupport.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "QVResourceFiles.h"
#include "QVTestSupport.h"
#include "Tables/QVGrain.h"
#include "Tables/QVHops.h"
#include "Tables/QVMisc.h"
#include "Tables/QVTableFrame.h"
#include "TablesFormSupport.h"
#include "TablesTestWorld.h"
#include "VListColumns.h"
#include "VListCtrl.h"
#include "VPanel.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>

#include <functional>
#include <vector>

namespace
{
class QVTableFormsTest : public TablesOptionsTest
{
protected:
    QVTableFormsTest()
    {
        QVGrain::InitGrainSchema(db);
        QVHops::InitHopsSchema(db);
        QVMisc::InitMiscSchema(db);
        for (int table : {RT_GRAIN, RT_MISC})
        {
            db.AddTopTable(
                db.NewTable(table, table, table == RT_GRAIN ? L"Grain" : L"Misc", true, 8), table);
            columns[table].Add(table == RT_GRAIN ? F_G_NAME : F_M_NAME, 25, 0, nullptr);
            VGetColDb()->AddListColumns(table, &columns[table]);
        }
        frame = new wxFrame(nullptr, wxID_ANY, wxT("forms"), wxDefaultPosition, wxSize(900, 700));
        frame->Show();
    }
    ~QVTableFormsTest() override
    {
        frame->Destroy();
        wxTheApp->ProcessIdle();
        for (int table : {RT_GRAIN, RT_MISC})
            VGetColDb()->AddListColumns(table, nullptr);
        QVTableFrame::GetLinks() = QVTableFrame::Links();
    }

    int Add(int table, int nameField, const wchar_t* name)
    {
        QData item(&db, db.New(table));
        item.SetString(nameField, name);
        QData(&db, db.GetTopTable(table)).TAdd(item.GetId());
        return item.GetId();
    }

    // Runs the chooser `templateId` of `table` into `receiver` while `driver` acts in its loop.
    int Choose(int table, int templateId, int receiver, const std::function<void(VPanel*)>& driver)
    {
        return RunChooser(frame, db, table, templateId, receiver, driver);
    }

    QDb db;
    std::map<int, VListColumns> columns;
    wxFrame* frame = nullptr;
};

// A new selection brings the chosen grain with the amount typed before; in an extract recipe a
// mashed grain is steeped.
TEST_F(QVTableFormsTest, GrainChooserKeepsTheTypedAmount)
{
    const int crystal = Add(RT_GRAIN, F_G_NAME, L"Crystal 60");
    QData(&db, crystal).SetDouble(F_G_COLOR, 60);
    Add(RT_GRAIN, F_G_NAME, L"Pale Malt");
    QVTableFrame::GetLinks().getChooserRecipeType.Set([] { return 0; });
    QData receiver(&db, db.New(RT_GRAIN));
    receiver.SetDouble(F_G_AMOUNT, 20);
    const int result = Choose(
        RT_GRAIN, M_RECIPE_ADD_GRAIN, receiver.GetId(),
        [&](VPanel* panel)
        {
            QData& edit = panel->GetEditData();
            edit.SetDouble(F_G_AMOUNT, 12);  // typed into the form
            edit.PutDlgField(panel, F_G_AMOUNT);
            panel->GetChooserList()->SelectItem(0, /*exclusive=*/true);  // by name: Crystal 60
            EXPECT_EQ(edit.GetName(), wxT("Crystal 60"));
            EXPECT_DOUBLE_EQ(edit.GetDouble(F_G_AMOUNT), 12);
            EXPECT_EQ(edit.GetInt(F_G_USE), QVGrain::USE_STEEP);
            EXPECT_EQ(panel->FindWindow(M_ADD_GRAIN_TO_RECIPE), nullptr);  // no recipe edited
            ClickButton(panel, VID_OK);
        });
    EXPECT_EQ(result, VID_OK);
    EXPECT_EQ(receiver.GetName(), wxT("Crystal 60"));
    EXPECT_DOUBLE_EQ(receiver.GetDouble(F_G_AMOUNT), 12);
    EXPECT_DOUBLE_EQ(receiver.GetDouble(F_G_COLOR), 60);
    receiver.Free();
}

// An item given for 5 gallons (640 fl oz) chosen for a 10-gallon recipe (1280 fl oz) doubles.
TEST_F(QVTableFormsTest, MiscChooserScalesTheAmountToTheBatch)
{
    QData gypsum(&db, Add(RT_MISC, F_M_NAME, L"Gypsum"));
    gypsum.SetDouble(F_M_AMOUNT, 3);
    gypsum.SetDouble(F_M_BATCH_SIZE, 640);
    QData receiver(&db, db.New(RT_MISC));
    receiver.SetDouble(F_M_BATCH_VOLUME, 1280);
    EXPECT_EQ(Choose(RT_MISC, M_RECIPE_ADD_MISC, receiver.GetId(),
                     [&](VPanel* panel)
                     {
                         panel->GetChooserList()->SelectItem(0, true);
                         EXPECT_DOUBLE_EQ(panel->GetEditData().GetDouble(F_M_AMOUNT), 6);
                         ClickButton(panel, VID_OK);
                     }),
              VID_OK);
    EXPECT_DOUBLE_EQ(receiver.GetDouble(F_M_AMOUNT), 6);
    EXPECT_DOUBLE_EQ(receiver.GetDouble(F_M_BATCH_VOLUME), 1280);
    receiver.Free();
}

// The details button of a short form opens the full form; its Cancel cancels the short form too,
// its OK confirms both.
TEST_F(QVTableFormsTest, DetailsButtonEndsTheShortFormAsTheFullFormEnded)
{
    for (int answer : {VID_CANCEL, VID_OK})
    {
        SCOPED_TRACE(answer);
        QData grain(&db, db.New(RT_GRAIN));
        grain.SetString(F_G_NAME, wxT("Munich"));
        wxTheApp->CallAfter(
            [&]
            {
                wxDialog* shortForm = TopDialog();
                ASSERT_NE(shortForm, nullptr);
                wxTheApp->CallAfter(
                    [&]
                    {
                        wxDialog* full = TopDialog();
                        ASSERT_NE(full, nullptr);
                        EXPECT_NE(full, shortForm);
                        if (VPanel* panel =
                                dynamic_cast<VPanel*>(full->FindWindow(F_G_NAME)->GetParent()))
                        {
                            panel->GetEditData().SetString(F_G_NAME, wxT("Munich II"));
                            panel->GetEditData().PutDlgField(panel, F_G_NAME);
                        }
                        ClickButton(full, answer);
                    });
                ClickButton(shortForm, M_GRAIN_DETAILS);
            });
        QVAllowModal allow;
        const bool confirmed =
            grain.DoModalEdit(frame, S_GRAIN_EDIT_FORM, wxT("Grain"), nullptr, false);
        EXPECT_EQ(confirmed, answer == VID_OK);
        EXPECT_EQ(grain.GetName(), answer == VID_OK ? wxT("Munich II") : wxT("Munich"));
        grain.Free();
    }
}

// Pictures of the full forms, for a person to look at: a whirlpool hop of a recipe (its stand
// time labelled so) and a grain.
TEST_F(QVTableFormsTest, ShowsTheHopAndGrainForms)
{
    QData hop(&db, db.New(RT_HOPS));
    hop.SetString(F_H_NAME, wxT("Citra"));
    hop.SetDouble(F_H_ALPHA, 12.5);
    hop.SetInt(F_H_IN_RECIPE, 1);
    hop.SetInt(F_H_USE, QVHops::USE_WHIRLPOOL);
    hop.SetDouble(F_H_TIME, 20);
    hop.SetString(F_H_NOTES, wxT("Tropical fruit, citrus and passion fruit."));
    QData grain(&db, db.New(RT_GRAIN));
    grain.SetString(F_G_NAME, wxT("Pale Malt (2 Row)"));
    grain.SetString(F_G_ORIGIN, wxT("US"));
    for (QData* record : {&hop, &grain})
    {
        const bool isHop = record == &hop;
        wxTheApp->CallAfter(
            [&]
            {
                wxDialog* form = TopDialog();
                ASSERT_NE(form, nullptr);
                const wxImage picture = GrabWhenDrawn(form, HasDarkPixel);
                EXPECT_TRUE(HasDarkPixel(picture));
                SaveScreenshot(picture, isHop ? wxT("hop-form") : wxT("grain-form"));
                if (isHop)
                {
                    wxWindow* label = form->FindWindow(QData::GetFieldLabelId(F_H_TIME));
                    ASSERT_NE(label, nullptr);
                    EXPECT_EQ(label->GetLabel(), QGetRes()->GetString(S_HOP_STAND_TIME));
                    EXPECT_NE(form->FindWindow(F_H_WHIRLPOOL_TEMP), nullptr);
                    EXPECT_EQ(form->FindWindow(F_H_DRY_START), nullptr);
                }
                ClickButton(form, VID_CANCEL);
            });
        QVAllowModal allow;
        EXPECT_FALSE(
            record->DoModalEdit(frame, isHop ? RT_HOPS : RT_GRAIN, wxT("Form"), nullptr, false));
    }
    hop.Free();
    grain.Free();
}

// Keys typed into the hop form, shown as a dialog, from the field that has the focus when it
// opens (the name, "Citra" selected): Tab and Shift+Tab walk its fields in order (name, origin,
// amount, price, ...), a value typed after them lands in the field they reach (the whole text of
// a field reached by a key is selected, and the typing replaces it), and Return confirms.
TEST_F(QVTableFormsTest, TabAndShiftTabWalkTheHopFormsFields)
{
    struct Case
    {
        const char* keys;
        std::vector<unsigned long> typed;
        const char* name;
        const char* origin;
        double amount;  // typed, in the unit the form shows; `untouched`: left as it was
    };
    const double untouched = -1;
    const Case cases[] = {
        {"Tab", {X_KEY_TAB, 'U', 'S'}, "Citra", "US", untouched},
        {"Tab twice", {X_KEY_TAB, X_KEY_TAB, '3'}, "Citra", "", 3},
        {"Shift+Tab",
         {X_KEY_TAB, 'U', 'S', X_KEY_SHIFT_TAB, 'S', 'a', 'a', 'z'},
         "Saaz",
         "US",
         untouched},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keys);
        QData hop(&db, db.New(RT_HOPS));
        hop.SetString(F_H_NAME, wxT("Citra"));
        const double amountBefore = hop.GetDisplayDouble(F_H_AMOUNT);
        const bool confirmed = RunForm(frame, hop, RT_HOPS,
                                       [&c](wxDialog* dialog, VPanel*)
                                       {
                                           // The form gives its first field the focus once it is on
                                           // the screen.
                                           EXPECT_TRUE(PumpUntil(
                                               []
                                               {
                                                   wxWindow* focus = wxWindow::FindFocus();
                                                   return focus && focus->GetId() == F_H_NAME;
                                               }));
                                           EXPECT_TRUE(FocusForTyping(dialog));
                                           for (unsigned long key : c.typed)
                                               TypeKey(key);
                                           TypeKey(X_KEY_RETURN);
                                           if (!PumpUntil([dialog] { return !dialog->IsModal(); }))
                                           {
                                               ADD_FAILURE() << "Return did not end the form";
                                               dialog->EndModal(VID_CANCEL);
                                           }
                                       });
        EXPECT_TRUE(confirmed);
        EXPECT_EQ(hop.GetString(F_H_NAME).utf8_string(), c.name);
        EXPECT_EQ(hop.GetString(F_H_ORIGIN).utf8_string(), c.origin);
        EXPECT_DOUBLE_EQ(hop.GetDisplayDouble(F_H_AMOUNT),
                         c.amount == untouched ? amountBefore : c.amount);
        hop.Free();
    }
}
}  // namespace
