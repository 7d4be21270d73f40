// Tests of the profile tables' forms in real dialogs under Xvfb: the equipment form's groups
// follow its type and boil flag, its calculated boil size follows every change while read-only;
// the fermentation form gets one stage block a stage and draws its curve; forced carbonation
// greys out the primer; the recipe editor's profile choosers take the chosen profile. Pictures of
// the forms and of the curve are saved.
#include "ControlTestSupport.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Tables/QVAge.h"
#include "Tables/QVCarb.h"
#include "Tables/QVEquip.h"
#include "Tables/QVTableFrame.h"
#include "TablesFormSupport.h"
#include "TablesTestWorld.h"
#include "VGraph.h"
#include "VListColumns.h"
#include "VListCtrl.h"

#include <wx/frame.h>

namespace
{
class QVProfileFormsTest : public TablesTest
{
protected:
    QVProfileFormsTest()
    {
        QVEquip::InitEquipSchema(db);
        QVAge::InitAgeSchema(db);
        QVCarb::InitCarbSchema(db);
        for (const auto& t : TABLES)
        {
            db.AddTopTable(db.NewTable(t.first, t.first, nullptr, true, 8), t.first);
            columns[t.first].Add(t.second, 25, 0, nullptr);
            VGetColDb()->AddListColumns(t.first, &columns[t.first]);
        }
        frame = new wxFrame(nullptr, wxID_ANY, wxT("forms"), wxDefaultPosition, wxSize(900, 700));
        frame->Show();
    }
    ~QVProfileFormsTest() override
    {
        frame->Destroy();
        wxTheApp->ProcessIdle();
        for (const auto& t : TABLES)
            VGetColDb()->AddListColumns(t.first, nullptr);
    }

    // Sets a field of the form's edit copy as typing it would, and runs the form's refresh.
    static void Type(VPanel* panel, int fieldId, double value)
    {
        QData& edit = panel->GetEditData();
        if (edit.GetSchema()->FindField(fieldId)->GetType() == QFIELD_DOUBLE)
            edit.SetDouble(fieldId, value);
        else
            edit.SetInt(fieldId, int(value));
        edit.PutDlgField(panel, fieldId);
        panel->RefreshCalc(fieldId);
    }
    // Waits for a rebuild the refresh asked for.
    static void Rebuilt(VPanel* panel)
    {
        EXPECT_TRUE(panel->IsRebuildPending());
        EXPECT_TRUE(PumpUntil([&] { return !panel->IsRebuildPending(); }));
        PumpFor(200);
    }
    static void Picture(wxWindow* window, const wxString& name)
    {
        const wxImage picture = GrabWhenDrawn(window, HasDarkPixel);
        EXPECT_TRUE(HasDarkPixel(picture));
        SaveScreenshot(picture, name);
    }

    static const std::pair<int, int> TABLES[3];  // table and its name field
    StagedOptions options;
    QDb db;
    std::map<int, VListColumns> columns;
    wxFrame* frame = nullptr;
};
const std::pair<int, int> QVProfileFormsTest::TABLES[3] = {
    {RT_EQUIPMENT, F_E_NAME}, {RT_AGE, F_AG_NAME}, {RT_CARBONATION, F_CB_NAME}};

// All grain shows the mash tun and the boil; extract no mash tun; mead without a boil only what
// the equipment is and its batch; the boil flag brings the boil back.
TEST_F(QVProfileFormsTest, EquipmentFormShowsTheGroupsOfItsType)
{
    QData e(&db, db.New(RT_EQUIPMENT));
    e.SetString(F_E_NAME, wxT("10 gal Kettle System"));
    e.SetInt(F_E_TYPE, QVEquip::ALL_GRAIN);
    e.SetString(F_E_NOTES, wxT("Three 10-gallon kettles, fly sparged."));
    const bool confirmed = RunForm(
        frame, e, RT_EQUIPMENT,
        [&](wxDialog* form, VPanel* panel)
        {
            struct Step
            {
                int field, value;
                bool tun, boil;
                const wchar_t* picture;
            };
            const Step steps[] = {{0, 0, true, true, L"equipment-form-all-grain"},
                                  {F_E_TYPE, QVEquip::EXTRACT, false, true, nullptr},
                                  {F_E_TYPE, QVEquip::MEAD, false, false, L"equipment-form-mead"},
                                  {F_E_HAS_BOIL, 1, false, true, L"equipment-form-mead-boil"}};
            for (const Step& s : steps)
            {
                SCOPED_TRACE(s.field * 10 + s.value);
                if (s.field)
                {
                    Type(panel, s.field, s.value);
                    Rebuilt(panel);
                }
                else
                    PumpFor(300);
                EXPECT_EQ(form->FindWindow(F_E_TUN_VOLUME) != nullptr, s.tun);
                EXPECT_EQ(form->FindWindow(F_E_BOIL_SIZE) != nullptr, s.boil);
                EXPECT_EQ(form->FindWindow(F_E_ELEVATION) != nullptr, s.boil);
                EXPECT_NE(form->FindWindow(F_E_BATCH_SIZE), nullptr);
                EXPECT_NE(form->FindWindow(F_E_NOTES), nullptr);
                if (s.picture)
                    Picture(form, s.picture);
            }
            ClickButton(form, VID_OK);
        });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(e.GetInt(F_E_TYPE), QVEquip::MEAD);
    EXPECT_EQ(e.GetInt(F_E_HAS_BOIL), 1);
    e.Free();
}

// With the boil calculated, its control is read-only and shows what every change calls for.
TEST_F(QVProfileFormsTest, EquipmentBoilSizeFollowsEveryChange)
{
    QData e(&db, db.New(RT_EQUIPMENT));
    RunForm(frame, e, RT_EQUIPMENT,
            [&](wxDialog* form, VPanel* panel)
            {
                QData& edit = panel->GetEditData();
                wxWindow* boil = form->FindWindow(F_E_BOIL_SIZE);
                ASSERT_NE(boil, nullptr);
                EXPECT_FALSE(boil->IsEnabled());
                struct Change
                {
                    int field;
                    double value, boilSize;
                };
                // Batch B, fermenter top-up T, trub L, shrinkage C, boil-off O an hour for
                // an hour: (B − T + L) / (1 − C/100) + O.
                const Change changes[] = {
                    {0, 0, 640 / 0.96 + 64},                   // the defaults: 730.67
                    {F_E_BATCH_SIZE, 768, 768 / 0.96 + 64},    // 864
                    {F_E_TOP_UP_WATER, 64, 704 / 0.96 + 64},   // 797.33
                    {F_E_TRUB_LOSS, 32, 736 / 0.96 + 64},      // 830.67
                    {F_E_COOL_LOSS_PCT, 10, 736 / 0.9 + 64},   // 881.78
                    {F_E_BOIL_OFF, 96, 736 / 0.9 + 96},        // 913.78
                    {F_E_COOL_LOSS_PCT, 100, 736 / 0.01 + 96}  // 73696: 100 % acts as 99 %
                };
                for (const Change& c : changes)
                {
                    SCOPED_TRACE(c.field);
                    if (c.field)
                        Type(panel, c.field, c.value);
                    // What the control shows, read back (gallons with two decimals: within
                    // 0.005 gal, 0.64 fl oz).
                    edit.SetDouble(F_E_BOIL_SIZE, 0);
                    edit.GetDlgField(panel, F_E_BOIL_SIZE);
                    EXPECT_NEAR(edit.GetDouble(F_E_BOIL_SIZE), c.boilSize, 0.65);
                    EXPECT_FALSE(boil->IsEnabled());
                }
                // Typed by hand once the flag is off.
                Type(panel, F_E_CALC_BOIL, 0);
                EXPECT_TRUE(boil->IsEnabled());
                ClickButton(form, VID_CANCEL);
            });
    e.Free();
}

// One stage block a stage of the type, rebuilt when the type changes; the curve follows.
TEST_F(QVProfileFormsTest, FermentationFormHasABlockForEachStage)
{
    QData age(&db, db.New(RT_AGE));
    age.SetString(F_AG_NAME, wxT("Lager with Diacetyl Rest"));
    const std::pair<int, double> values[] = {
        {F_AG_PRIMARY_DAYS, 10},  {F_AG_PRIMARY_TEMP, 50},   {F_AG_PRIMARY_END, 54},
        {F_AG_SECONDARY_DAYS, 2}, {F_AG_SECONDARY_TEMP, 60}, {F_AG_SECONDARY_END, 60},
        {F_AG_TERTIARY_DAYS, 42}, {F_AG_TERTIARY_TEMP, 34},  {F_AG_TERTIARY_END, 32},
        {F_AG_AGE_DAYS, 14},      {F_AG_AGE_TEMP, 38},       {F_AG_AGE_END, 38}};
    for (const auto& v : values)
        age.SetDouble(v.first, v.second);
    age.SetInt(F_AG_TYPE, QVAge::THREE_STAGES);
    age.SetString(F_AG_NOTES, wxT("Lagered near freezing."));
    RunForm(frame, age, RT_AGE,
            [&](wxDialog* form, VPanel* panel)
            {
                PumpFor(300);
                auto* graph = dynamic_cast<VGraph*>(form->FindWindow(S_AGE_GRAPH));
                ASSERT_NE(graph, nullptr);
                // 10 + 2 + 42 + 14 days; ticks every 15 days and 25 °F.
                EXPECT_DOUBLE_EQ(graph->GetXRange().max, 68);
                EXPECT_DOUBLE_EQ(graph->GetXTick(), 15);
                EXPECT_DOUBLE_EQ(graph->GetYTick(), 25);
                Picture(form, wxT("fermentation-form"));
                Picture(graph, wxT("fermentation-graph"));
                const std::pair<int, double> types[] = {{QVAge::FOUR_STAGES, 68 + 30},
                                                        {QVAge::PRIMARY_ONLY, 10 + 14},
                                                        {QVAge::TWO_STAGES, 10 + 2 + 14}};
                for (const auto& t : types)
                {
                    SCOPED_TRACE(t.first);
                    Type(panel, F_AG_TYPE, t.first);
                    Rebuilt(panel);
                    EXPECT_EQ(form->FindWindow(F_AG_SECONDARY_DAYS) != nullptr, t.first >= 1);
                    EXPECT_EQ(form->FindWindow(F_AG_TERTIARY_DAYS) != nullptr, t.first >= 2);
                    EXPECT_EQ(form->FindWindow(F_AG_FOURTH_DAYS) != nullptr, t.first >= 3);
                    EXPECT_NE(form->FindWindow(F_AG_AGE_END), nullptr);
                    graph = dynamic_cast<VGraph*>(form->FindWindow(S_AGE_GRAPH));
                    ASSERT_NE(graph, nullptr);
                    EXPECT_DOUBLE_EQ(graph->GetXRange().max, t.second);
                }
                ClickButton(form, VID_OK);
            });
    EXPECT_EQ(age.GetInt(F_AG_TYPE), QVAge::TWO_STAGES);
    EXPECT_EQ(age.GetInt(F_AG_END_TEMPS_SET), 1);  // edited in the form: its own end temperatures
    age.Free();
}

// Forced carbonation takes no primer: the rate and the primer grey out at once, and come back.
TEST_F(QVProfileFormsTest, ForcedCarbonationGreysThePrimer)
{
    QData carb(&db, db.New(RT_CARBONATION));
    carb.SetString(F_CB_NOTES, wxT("Primed in the bottle, two weeks at room temperature."));
    RunForm(frame, carb, RT_CARBONATION,
            [&](wxDialog* form, VPanel* panel)
            {
                PumpFor(300);
                Picture(form, wxT("carbonation-form"));
                for (int type : {QVCarb::BOTTLE, QVCarb::FORCED, QVCarb::KEG_PRIMED, QVCarb::FORCED,
                                 QVCarb::BOTTLE})
                {
                    SCOPED_TRACE(type);
                    if (type != QVCarb::BOTTLE || panel->GetEditData().GetInt(F_CB_TYPE))
                        Type(panel, F_CB_TYPE, type);
                    for (int field : {F_CB_RATE, F_CB_PRIMER})
                        EXPECT_EQ(form->FindWindow(field)->IsEnabled(), type != QVCarb::FORCED);
                    EXPECT_TRUE(form->FindWindow(F_CB_TEMP)->IsEnabled());
                }
                ClickButton(form, VID_CANCEL);
            });
    carb.Free();
}

// Each profile chooser of the recipe editor copies the chosen profile whole into its record;
// the fermentation and carbonation choosers offer their new-item button.
TEST_F(QVProfileFormsTest, ProfileChoosersTakeTheChosenProfile)
{
    const int choosers[][3] = {{RT_EQUIPMENT, M_CHOOSE_EQUIPMENT, 0},
                               {RT_AGE, M_CHOOSE_AGE, M_CHOOSER_NEW_AGE},
                               {RT_CARBONATION, M_CHOOSE_CARBONATION, M_CHOOSER_NEW_CARB}};
    for (size_t i = 0; i < 3; ++i)
    {
        const int table = choosers[i][0];
        const int nameField = TABLES[i].second;
        SCOPED_TRACE(table);
        QData chosen(&db, db.New(table));
        chosen.SetString(nameField, wxT("A profile"));
        QData(&db, db.GetTopTable(table)).TAdd(chosen.GetId());
        QData receiver(&db, db.New(table));
        VPanel* panel = new VPanel(frame, wxID_ANY);
        wxTheApp->CallAfter(
            [&]
            {
                ASSERT_TRUE(PumpUntil([&] { return panel->GetChooserList() != nullptr; }));
                panel->GetChooserList()->SelectItem(0, /*exclusive=*/true);
                EXPECT_EQ(panel->GetEditData().GetName(), wxT("A profile"));
                EXPECT_EQ(panel->FindWindow(choosers[i][2]) != nullptr, choosers[i][2] != 0);
                ClickButton(panel, VID_OK);
            });
        QVAllowModal allow;
        QData items(&db, db.GetTopTable(table));
        EXPECT_EQ(panel->DoChooseModal(frame, &db, receiver.GetId(), choosers[i][1], wxT("Choose"),
                                       &items, false, nullptr, nullptr),
                  VID_OK);
        EXPECT_EQ(receiver.GetName(), wxT("A profile"));
        receiver.Free();
    }
}
}  // namespace
