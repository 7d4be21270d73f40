// Tests of the forms of the notes, the shopping list and the inventory in real dialogs under
// Xvfb: a note's dates open by its type; an item's amount, unit price and value follow what the
// brewer types; the inventory chooser lists the items in a check list, reads the ticks back and
// asks for the cloud table when its cloud box is ticked. Pictures of the forms are saved.
#include "ControlTestSupport.h"
#include "QDocument.h"
#include "QVResIds.h"
#include "ShopTestWorld.h"
#include "Tables/QVNotes.h"
#include "TablesFormSupport.h"
#include "VListColumns.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

namespace
{
class QVShopFormsTest : public ShopTest
{
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        QVNotes::InitNotesSchema(db);
        // The shell registers the check list's fields of the items.
        VGetColDb()->SetCheckListFields(RT_SHOPPING, F_SHOP_SELECTED, F_SHOP_LIST_NAME);
        VGetColDb()->SetCheckListFields(RT_INVENTORY, F_SHOP_SELECTED, F_SHOP_LIST_NAME);
        frame = new wxFrame(nullptr, wxID_ANY, wxT("forms"), wxDefaultPosition, wxSize(900, 700));
        frame->Show();
    }
    void TearDown() override
    {
        frame->Destroy();
        wxTheApp->ProcessIdle();
        ShopTest::TearDown();
    }
    static void Picture(wxWindow* window, const wxString& name)
    {
        const wxImage picture = GrabWhenDrawn(window, HasDarkPixel);
        EXPECT_TRUE(HasDarkPixel(picture));
        SaveScreenshot(picture, name);
    }
    // Types `text` into the field's text control as the brewer would (a text event follows).
    static void TypeText(wxWindow* form, int fieldId, const wxString& text)
    {
        auto* control = dynamic_cast<wxTextCtrl*>(form->FindWindow(fieldId));
        ASSERT_NE(control, nullptr) << fieldId;
        control->SetValue(text);
        PumpFor(50);
    }
    static bool Enabled(wxWindow* form, int fieldId)
    {
        wxWindow* control = form->FindWindow(fieldId);
        return control && control->IsEnabled();
    }
    wxFrame* frame = nullptr;
};

// A new note: priority 2, type 0, both dates closed; type 1 opens both, 2 and 3 the end date.
TEST_F(QVShopFormsTest, NoteDatesFollowItsType)
{
    QData note = Make(RT_NOTES);
    EXPECT_EQ(note.GetInt(F_NOTE_PRIORITY), QVNotes::DEFAULT_PRIORITY);
    EXPECT_EQ(note.GetInt(F_NOTE_TYPE), QVNotes::NO_DATE);
    note.SetString(F_NOTE_TEXT, wxT("Order more Pilsner malt before the spring lager."));
    const bool confirmed =
        RunForm(frame, note, RT_NOTES,
                [&](wxDialog* form, VPanel* panel)
                {
                    PumpFor(200);
                    const int steps[][3] = {{-1, 0, 0},
                                            {QVNotes::SPAN, 1, 1},
                                            {QVNotes::DUE, 0, 1},
                                            {QVNotes::REMINDER, 0, 1},
                                            {QVNotes::NO_DATE, 0, 0}};
                    for (const auto& s : steps)
                    {
                        SCOPED_TRACE(s[0]);
                        if (s[0] >= 0)
                        {
                            auto* choice = dynamic_cast<wxChoice*>(form->FindWindow(F_NOTE_TYPE));
                            ASSERT_NE(choice, nullptr);
                            choice->SetSelection(s[0]);
                            wxCommandEvent event(wxEVT_CHOICE, F_NOTE_TYPE);
                            event.SetEventObject(choice);
                            event.SetInt(s[0]);
                            choice->GetEventHandler()->ProcessEvent(event);
                        }
                        EXPECT_EQ(Enabled(form, F_NOTE_START), s[1] != 0);
                        EXPECT_EQ(Enabled(form, F_NOTE_END), s[2] != 0);
                        if (s[0] == QVNotes::SPAN)
                            Picture(form, wxT("note-form"));
                    }
                    EXPECT_EQ(panel->GetEditData().GetInt(F_NOTE_TYPE), QVNotes::NO_DATE);
                    ClickButton(form, VID_CANCEL);
                });
    EXPECT_FALSE(confirmed);
}

// 2 lb of Pale worth 6.00: the form opens with 3.00 a pound. A value of 10.00 makes the unit
// price 5.00; a unit price of 4.00 makes the value 8.00; 3 lb at 4.00 is 12.00; the amount never
// changes by itself. The inventory form has the order threshold, the shopping form not.
TEST_F(QVShopFormsTest, ItemFormKeepsAmountPriceAndValueTogether)
{
    for (int type : {RT_SHOPPING, RT_INVENTORY})
    {
        SCOPED_TRACE(type);
        QData item = Item(type, RT_GRAIN, wxT("Pale Malt (2 Row) US"), 32, 0, wxT("IPA"));
        made.push_back(item.GetId());
        item.SetDouble(F_SHOP_BALANCE, 6);
        const bool confirmed = RunForm(
            frame, item, type,
            [&](wxDialog* form, VPanel* panel)
            {
                PumpFor(200);
                QData& edit = panel->GetEditData();
                EXPECT_EQ(form->FindWindow(F_SHOP_THRESHOLD) != nullptr, type == RT_INVENTORY);
                EXPECT_DOUBLE_EQ(edit.GetDouble(F_SHOP_UNIT_PRICE), 3);
                struct Step
                {
                    int field;
                    const wchar_t* text;
                    double amount, unitPrice, balance;  // amount in oz as stored
                };
                const Step steps[] = {{F_SHOP_BALANCE, L"10", 32, 5, 10},
                                      {F_SHOP_UNIT_PRICE, L"4", 32, 4, 8},
                                      {F_SHOP_AMOUNT, L"3", 48, 4, 12}};
                for (const Step& s : steps)
                {
                    SCOPED_TRACE(s.field);
                    TypeText(form, s.field, s.text);
                    EXPECT_NEAR(edit.GetDouble(F_SHOP_AMOUNT), s.amount, 1e-9);
                    EXPECT_NEAR(edit.GetDouble(F_SHOP_UNIT_PRICE), s.unitPrice, 1e-9);
                    EXPECT_NEAR(edit.GetDouble(F_SHOP_BALANCE), s.balance, 1e-9);
                }
                if (type == RT_SHOPPING)
                    Picture(form, wxT("shop-item-form"));
                ClickButton(form, VID_OK);
            });
        EXPECT_TRUE(confirmed);
        EXPECT_NEAR(item.GetDouble(F_SHOP_BALANCE), 12, 1e-9);
        EXPECT_NEAR(item.GetDouble(F_SHOP_AMOUNT), 48, 1e-9);
    }
}

// A zero amount: the form opens with a unit price of 0, and a typed value leaves it 0.
TEST_F(QVShopFormsTest, ZeroAmountGivesNoPrice)
{
    QData item = Item(RT_INVENTORY, RT_HOPS, wxT("Cascade"), 0, 0);
    made.push_back(item.GetId());
    item.SetDouble(F_SHOP_BALANCE, 6);
    RunForm(frame, item, M_INVENTORY_ADD_FORM,
            [&](wxDialog* form, VPanel* panel)
            {
                PumpFor(200);
                EXPECT_NE(form->FindWindow(F_SHOP_ADD_TO_CLOUD), nullptr);
                EXPECT_DOUBLE_EQ(panel->GetEditData().GetDouble(F_SHOP_UNIT_PRICE), 0);
                TypeText(form, F_SHOP_BALANCE, wxT("9"));
                EXPECT_DOUBLE_EQ(panel->GetEditData().GetDouble(F_SHOP_UNIT_PRICE), 0);
                EXPECT_DOUBLE_EQ(panel->GetEditData().GetDouble(F_SHOP_AMOUNT), 0);
                ClickButton(form, VID_CANCEL);
            });
}

// The inventory chooser lists each item as "amount name (type)" with its tick, reads the ticks
// back on OK, shows its hint when asked, and ticking the cloud box asks for the table in 10566.
class QVShopChooserTest : public QVShopFormsTest
{
protected:
    static int s_syncs, s_tableId;
    static void Record(QDocument&, QDb*, int tableId)
    {
        ++s_syncs;
        s_tableId = tableId;
    }
    void SetUp() override
    {
        QVShopFormsTest::SetUp();
        db.SetDocument(&document);
        s_syncs = 0;
        QVShop::GetLinks().syncType.Set(&Record);
    }
    void TearDown() override
    {
        QVShop::GetLinks().syncType.Set(nullptr);
        db.SetDocument(nullptr);
        QVShopFormsTest::TearDown();
    }
    QDocument document;
};
int QVShopChooserTest::s_syncs = 0;
int QVShopChooserTest::s_tableId = 0;

TEST_F(QVShopChooserTest, PicksItemsInACheckList)
{
    QData chooser = Make(RT_CHOOSE_INVENTORY);
    chooser.SetInt(F_SHOP_CHOOSE_HINT, 1);
    chooser.SetInt(F_SHOP_SYNC_TABLE, T_CLOUD_INVENTORY);
    QData list(&db, chooser.GetObject(F_SHOP_CHOOSE_LIST));
    const wxString names[] = {wxT("Cascade"), wxT("Pale Malt (2 Row) US"), wxT("Irish Moss")};
    const int types[] = {RT_HOPS, RT_GRAIN, RT_MISC};
    for (int i = 0; i < 3; ++i)
    {
        QData item = Item(RT_INVENTORY, types[i], names[i], 16 * (i + 1), i == 2 ? 6 : 0);
        item.SetInt(F_SHOP_SELECTED, 1);
        list.TAdd(item.GetId());
    }
    const bool confirmed =
        RunForm(frame, chooser, RT_CHOOSE_INVENTORY,
                [&](wxDialog* form, VPanel*)
                {
                    PumpFor(200);
                    auto* checks =
                        dynamic_cast<wxCheckListBox*>(form->FindWindow(F_SHOP_CHOOSE_LIST));
                    ASSERT_NE(checks, nullptr);
                    ASSERT_EQ(checks->GetCount(), 3u);
                    for (unsigned i = 0; i < 3; ++i)
                    {
                        EXPECT_TRUE(checks->IsChecked(i));
                        QData item(&db, list.TGetItem(int(i)));
                        EXPECT_EQ(checks->GetString(i), Text(item, F_SHOP_LIST_NAME));
                    }
                    EXPECT_TRUE(checks->GetString(2).StartsWith(wxT("48.0")) ||
                                checks->GetString(2).StartsWith(wxT("48 ")));
                    EXPECT_NE(ShownText(form, F_R_INV_DATE), wxEmptyString);
                    checks->Check(1, false);
                    auto* cloud = dynamic_cast<wxCheckBox*>(form->FindWindow(F_SHOP_RM_CLOUD));
                    ASSERT_NE(cloud, nullptr);
                    EXPECT_EQ(form->FindWindow(F_SHOP_CHOOSE_CLOUD), nullptr);
                    cloud->SetValue(true);
                    wxCommandEvent event(wxEVT_CHECKBOX, F_SHOP_RM_CLOUD);
                    event.SetEventObject(cloud);
                    event.SetInt(1);
                    cloud->GetEventHandler()->ProcessEvent(event);
                    EXPECT_EQ(s_syncs, 1);
                    EXPECT_EQ(s_tableId, T_CLOUD_INVENTORY);
                    Picture(form, wxT("inventory-chooser"));
                    ClickButton(form, VID_OK);
                });
    EXPECT_TRUE(confirmed);
    QData taken(&db, chooser.GetObject(F_SHOP_CHOOSE_LIST));
    ASSERT_EQ(taken.TGetSize(), 3);
    const int ticks[] = {1, 0, 1};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(QData(&db, taken.TGetItem(i)).GetInt(F_SHOP_SELECTED), ticks[i]) << i;
    EXPECT_EQ(chooser.GetInt(F_SHOP_CHOOSE_CLOUD), 1);
}

// The shopping chooser: no date and no hint, the cloud box is the plain field; unticking it asks
// for nothing.
TEST_F(QVShopChooserTest, ShoppingChooserHasNoDate)
{
    QData chooser = Make(RT_CHOOSE_SHOP);
    chooser.SetInt(F_SHOP_CHOOSE_CLOUD, 1);
    RunForm(frame, chooser, RT_CHOOSE_SHOP,
            [&](wxDialog* form, VPanel*)
            {
                PumpFor(200);
                EXPECT_EQ(form->FindWindow(F_R_INV_DATE), nullptr);
                EXPECT_NE(form->FindWindow(F_SHOP_CHOOSE_LIST), nullptr);
                auto* cloud = dynamic_cast<wxCheckBox*>(form->FindWindow(F_SHOP_CHOOSE_CLOUD));
                ASSERT_NE(cloud, nullptr);
                cloud->SetValue(false);
                wxCommandEvent event(wxEVT_CHECKBOX, F_SHOP_CHOOSE_CLOUD);
                event.SetEventObject(cloud);
                event.SetInt(0);
                cloud->GetEventHandler()->ProcessEvent(event);
                EXPECT_EQ(s_syncs, 0);
                ClickButton(form, VID_CANCEL);
            });
}
}  // namespace
