// Tests of the refractometer, mash pH and hop bitterness tools on real panels under Xvfb: the
// refractometer's calculation re-lays it out and relabels its gravity, the calibrate button opens
// the options page, a chosen acid shows its strength, and the hop list's add, edit and delete
// commands with their buttons; pictures of the refractometer and hop bitterness tools.
#include "ControlTestSupport.h"
#include "Formulas/QuillVane4.h"
#include "PanelTestWorld.h"
#include "QData.h"
#include "QVResIds.h"
#include "Tables/QVHops.h"
#include "TablesFormSupport.h"
#include "Tools/QVTools.h"
#include "VDialogTestTypes.h"
#include "VListColumns.h"
#include "VListCtrl.h"
#include "VPanel.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
int s_optionsPage = 0;  // the page the calibrate button asked for

void RecordOptionsPage(QData&, int page)
{
    s_optionsPage = page;
}

class ToolsCalcFormsTest : public testing::Test
{
protected:
    ToolsCalcFormsTest()
    {
        QVHops::InitHopsSchema(db);
        QVTools::InitAllSchemas(db);
        hopColumns.Add(F_H_NAME, 20, 0, nullptr);
        hopColumns.Add(F_H_AMOUNT, 8, 0, nullptr);
        hopColumns.Add(F_H_IBU, 8, 0, nullptr);
        VGetColDb()->AddListColumns(M_GROUP_INGREDIENTS, &hopColumns);
    }
    ~ToolsCalcFormsTest() override
    {
        world.CloseFrame();
        VGetColDb()->AddListColumns(M_GROUP_INGREDIENTS, nullptr);
        for (int id : records)
            QData(&db, id).Free();
    }

    VPanel* Open(int toolId, QData& record) { return world.Open(db, record.GetId(), toolId); }

    QData NewTool(int toolId)
    {
        records.push_back(db.New(toolId));
        return QData(&db, records.back());
    }

    // A hop named `name` of `oz` at 60 minutes, appended to the tool's list.
    void AddHop(QData& tool, const wchar_t* name, double oz)
    {
        QData hop(&db, db.New(RT_HOPS));
        hop.SetString(F_H_NAME, name);
        hop.SetDouble(F_H_AMOUNT, oz);
        hop.SetDouble(F_H_TIME, 60);
        QData(&db, tool.GetObject(F_HB_HOPS)).TAdd(hop.GetId());
    }

    static void Choose(VPanel* panel, int fieldId, int index)
    {
        auto* choice = dynamic_cast<wxChoice*>(panel->FindWindow(fieldId));
        ASSERT_NE(choice, nullptr) << fieldId;
        choice->SetSelection(index);
        wxCommandEvent chosen(wxEVT_CHOICE, fieldId);
        chosen.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(chosen);
        PumpUntil([panel] { return !panel->IsRebuildPending(); });
    }

    static wxString Label(VPanel* panel, int fieldId)
    {
        wxWindow* label = panel->FindWindow(QData::GetFieldLabelId(fieldId));
        return label ? label->GetLabel() : wxString();
    }

    static VListCtrl* List(VPanel* panel)
    {
        return dynamic_cast<VListCtrl*>(panel->FindWindow(F_HB_HOPS));
    }

    // The hop bitterness tool with one hop, 1 oz of Cascade, open on a panel; its hop list.
    VListCtrl* OpenWithCascade(VPanel*& panel)
    {
        QData tool = NewTool(RT_TOOL_BITTERNESS);
        AddHop(tool, L"Cascade", 1);
        panel = Open(RT_TOOL_BITTERNESS, tool);
        return List(panel);
    }

    static bool Enabled(VPanel* panel, int id)
    {
        wxWindow* window = panel->FindWindow(id);
        return window && window->IsEnabled();
    }

    void Picture(VPanel* panel, const wxString& name)
    {
        world.frame->SetClientSize(panel->GetSizer()->GetMinSize() + wxSize(10, 10));
        panel->SetSize(world.frame->GetClientSize());
        wxImage image = GrabWhenDrawn(panel, HasDarkPixel);
        EXPECT_TRUE(HasDarkPixel(image));
        SaveScreenshot(image, name);
    }

    QVPanelWorld world{wxT("tool"), wxSize(900, 800)};
    QDb db;
    VListColumns hopColumns;
    std::vector<int> records;
};

TEST_F(ToolsCalcFormsTest, EveryToolLaysOutItsTemplatesFields)
{
    // The refractometer shows its hydrometer gravity, and the alcohol, only in the calculations
    // that use them (the wort calculation, its default, leaves four out).
    const struct
    {
        int tool;
        const char* picture;
        int hidden;
    } cases[] = {{RT_TOOL_ATTENUATION, "tool-attenuation", 0},
                 {RT_TOOL_REFRACTOMETER, nullptr, 4},
                 {RT_TOOL_MASH_ADJUST, nullptr, 0},
                 {RT_TOOL_MASH_PH, "tool-mash-ph", 0},
                 {RT_TOOL_DECOCTION, nullptr, 0},
                 {RT_TOOL_BITTERNESS, nullptr, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool);
        QData tool = NewTool(c.tool);
        VPanel* panel = Open(c.tool, tool);
        int missing = 0;
        for (const int* id = QVTools::GetTemplate(c.tool).GetFieldIds(); *id; ++id)
            missing += panel->FindWindow(*id) == nullptr;
        EXPECT_EQ(missing, c.hidden);
        if (c.picture)
            Picture(panel, wxString::FromUTF8(c.picture));
        panel->Destroy();
    }
}

TEST_F(ToolsCalcFormsTest, TheRefractometersCalculationDecidesItsRows)
{
    QData tool = NewTool(RT_TOOL_REFRACTOMETER);
    VPanel* panel = Open(RT_TOOL_REFRACTOMETER, tool);
    wxString finalLabel, ownLabel, fgLabel;
    QGetResString(S_RF_OG_LABEL, finalLabel);
    tool.GetFieldLabel(F_RF_OG, ownLabel);
    tool.GetFieldLabel(F_RF_FG, fgLabel);
    ASSERT_NE(finalLabel, ownLabel);
    const struct
    {
        int calculation;
        bool og, fg, alcohol;
    } cases[] = {{1, true, false, true}, {2, false, true, true}, {0, false, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "calculation " << c.calculation);
        Choose(panel, F_RF_CALCULATION, c.calculation);
        EXPECT_EQ(panel->FindWindow(F_RF_OG) != nullptr, c.og);
        EXPECT_EQ(panel->FindWindow(F_RF_FG) != nullptr, c.fg);
        EXPECT_EQ(panel->FindWindow(F_RF_ABV) != nullptr, c.alcohol);
        EXPECT_EQ(panel->FindWindow(F_RF_ABW) != nullptr, c.alcohol);
        EXPECT_NE(panel->FindWindow(M_CALIBRATE_REFRACT), nullptr);
        if (c.og)
        {
            EXPECT_TRUE(Enabled(panel, F_RF_OG));
            EXPECT_EQ(Label(panel, F_RF_OG), finalLabel);
            Picture(panel, wxT("tool-refractometer"));
        }
        if (c.fg)
        {
            EXPECT_EQ(Label(panel, F_RF_FG), fgLabel);
        }
    }
    // A reading typed changes the answer, not the rows.
    TypeInto(panel, F_RF_READING, wxT("12"));
    EXPECT_FALSE(panel->IsRebuildPending());
    EXPECT_NEAR(panel->GetEditData().GetDouble(F_RF_RESULT), ToSG(12), 0.00001);
}

// Readings that do not fit together show "FG above OG" where the alcohol stands, with no "%"
// after the words; readings that fit show the figure with its unit.
TEST_F(ToolsCalcFormsTest, AFlaggedAlcoholHasNoUnitBesideIt)
{
    QData tool = NewTool(RT_TOOL_REFRACTOMETER);
    VPanel* panel = Open(RT_TOOL_REFRACTOMETER, tool);
    Choose(panel, F_RF_CALCULATION, 2);  // the original gravity from the final one
    const struct
    {
        const wchar_t* gravity;
        bool flagged;
    } cases[] = {{L"1.050", true}, {L"1.010", false}, {L"1.060", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "FG " << c.gravity);
        TypeInto(panel, F_RF_FG, c.gravity);
        for (int field : {F_RF_ABV, F_RF_ABW})
        {
            wxWindow* shown = panel->FindWindow(field);
            wxWindow* unit = panel->FindWindow(QData::GetFieldUnitId(field));
            ASSERT_NE(shown, nullptr);
            ASSERT_NE(unit, nullptr);
            EXPECT_EQ(shown->GetLabel() == wxT("FG above OG"), c.flagged) << shown->GetLabel();
            EXPECT_EQ(unit->GetLabel().empty(), c.flagged) << unit->GetLabel();
        }
    }
}

TEST_F(ToolsCalcFormsTest, CalibrateOpensTheRefractometerOptions)
{
    QVToolLinks saved = QVTools::GetLinks();
    QVTools::GetLinks().doOptions.Set(&RecordOptionsPage);
    s_optionsPage = 0;
    QData tool = NewTool(RT_TOOL_REFRACTOMETER);
    VPanel* panel = Open(RT_TOOL_REFRACTOMETER, tool);
    EXPECT_TRUE(ClickButton(panel, M_CALIBRATE_REFRACT));
    EXPECT_EQ(s_optionsPage, T_OPT_REFRACTOMETER);
    QVTools::GetLinks() = saved;
}

TEST_F(ToolsCalcFormsTest, AChosenAcidShowsItsStrength)
{
    QData tool = NewTool(RT_TOOL_MASH_PH);
    VPanel* panel = Open(RT_TOOL_MASH_PH, tool);
    EXPECT_EQ(ShownText(panel, F_PH_MASH_ACID), wxT("  - "));
    Choose(panel, F_PH_ACID, ACID_PHOSPHORIC);
    EXPECT_EQ(ShownText(panel, F_PH_STRENGTH), wxT("10.0"));
    EXPECT_TRUE(ShownText(panel, F_PH_MASH_ACID).EndsWith(wxT(" ml")));
    TypeInto(panel, F_PH_STRENGTH, wxT("75"));
    Choose(panel, F_PH_ACID, ACID_NONE);
    // No acid leaves the strength as typed, and its control untouched.
    EXPECT_DOUBLE_EQ(panel->GetEditData().GetDouble(F_PH_STRENGTH), 75);
    EXPECT_EQ(ShownText(panel, F_PH_STRENGTH), wxT("75"));
    EXPECT_EQ(ShownText(panel, F_PH_SPARGE_ACID), wxT("  - "));
}

TEST_F(ToolsCalcFormsTest, DeletingHopsMovesTheSelectionAndTheButtonsFollow)
{
    QData tool = NewTool(RT_TOOL_BITTERNESS);
    AddHop(tool, L"Amarillo", 1);
    AddHop(tool, L"Bramling Cross", 1);
    AddHop(tool, L"Cascade", 2);
    VPanel* panel = Open(RT_TOOL_BITTERNESS, tool);
    VListCtrl* list = List(panel);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 3);
    // Nothing selected: nothing to edit or delete.
    EXPECT_FALSE(Enabled(panel, M_HB_EDIT_HOP));
    EXPECT_FALSE(Enabled(panel, M_HB_DELETE_HOP));
    EXPECT_FALSE(QVTools::DeleteHops(M_HB_DELETE_HOP, *panel, panel->GetEditData()));
    list->SelectItem(0, true);
    PumpFor(50);
    EXPECT_TRUE(Enabled(panel, M_HB_EDIT_HOP));
    EXPECT_TRUE(Enabled(panel, M_HB_DELETE_HOP));
    Picture(panel, wxT("tool-hop-bitterness"));
    // The first row deleted: the new first row is selected. Then the last of two: the one before.
    EXPECT_TRUE(QVTools::DeleteHops(M_HB_DELETE_HOP, *panel, panel->GetEditData()));
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetFirstSelectedIndex(), 0);
    EXPECT_EQ(list->GetItemText(0, 0), wxT("Bramling Cross"));
    list->SelectItem(1, true);
    EXPECT_TRUE(QVTools::DeleteHops(M_HB_DELETE_HOP, *panel, panel->GetEditData()));
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetFirstSelectedIndex(), 0);
    // The shares follow at once: the one hop left has them all.
    QData hop(&db, list->GetFirstSelectedKey());
    EXPECT_DOUBLE_EQ(hop.GetDouble(F_H_PERCENT), 100);
    // The only row deleted: nothing is selected, and edit and delete are off.
    EXPECT_TRUE(QVTools::DeleteHops(M_HB_DELETE_HOP, *panel, panel->GetEditData()));
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->GetFirstSelectedIndex(), -1);
    EXPECT_FALSE(Enabled(panel, M_HB_EDIT_HOP));
    EXPECT_FALSE(Enabled(panel, M_HB_DELETE_HOP));
    EXPECT_EQ(ShownText(panel, F_HB_IBU), wxT("0.0"));
}

TEST_F(ToolsCalcFormsTest, EditingAHopWorksTheTotalsOutAgain)
{
    VPanel* panel = nullptr;
    VListCtrl* list = OpenWithCascade(panel);
    ASSERT_NE(list, nullptr);
    // Without a selection the command does nothing, and no form opens.
    EXPECT_TRUE(QVTools::EditHops(M_HB_EDIT_HOP, *panel, panel->GetEditData()));
    list->SelectItem(0, true);
    const int key = list->GetFirstSelectedKey();
    const wxString before = ShownText(panel, F_HB_IBU);
    for (bool confirm : {false, true})
    {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        DriveTopForm(
            [confirm](wxDialog* dialog, VPanel* form)
            {
                form->GetEditData().SetDouble(F_H_AMOUNT, 2);
                form->UpdateData(/*save=*/false);
                EXPECT_TRUE(ClickButton(dialog, confirm ? VID_OK : VID_CANCEL));
            });
        QVAllowModal allow;
        EXPECT_TRUE(QVTools::EditHops(M_HB_EDIT_HOP, *panel, panel->GetEditData()));
        EXPECT_EQ(list->GetFirstSelectedKey(), key);
    }
    EXPECT_DOUBLE_EQ(QData(&db, key).GetDouble(F_H_AMOUNT), 2);
    // Twice the hop, twice the bitterness.
    double first = 0, second = 0;
    ASSERT_TRUE(before.ToCDouble(&first));
    ASSERT_TRUE(ShownText(panel, F_HB_IBU).ToCDouble(&second));
    EXPECT_NEAR(second, 2 * first, 0.11);
}

// Each row of the hop list shows its hop's own bitterness: a new formula, gravity or volume
// changes every hop's figure, and the list is drawn again with it (it kept the old figures on the
// screen until something else drew it over).
TEST_F(ToolsCalcFormsTest, TheHopListShowsTheNewBitternessWhenTheInputsChange)
{
    VPanel* panel = nullptr;
    VListCtrl* list = OpenWithCascade(panel);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 1);
    QData hop(&db, list->GetRowKey(0));
    const struct
    {
        int field;
        const wchar_t* typed;  // null: the formula's choice below
        int choice;
    } changes[] = {
        {F_HB_FORMULA, nullptr, 1}, {F_HB_GRAVITY, L"1.060", 0}, {F_HB_VOLUME, L"6 gal", 0}};
    for (const auto& c : changes)
    {
        SCOPED_TRACE(c.field);
        wxImage before;
        ASSERT_TRUE(GrabListRowsDrawn(list, before, /*count=*/1));
        const double ibu = hop.GetDouble(F_H_IBU);
        if (c.typed)
            TypeInto(panel, c.field, c.typed);
        else
            Choose(panel, c.field, c.choice);
        EXPECT_NE(hop.GetDouble(F_H_IBU), ibu);  // the hop's figure moved
        EXPECT_TRUE(PumpUntil([&] { return !SamePixels(GrabListRows(list, 1), before); }));
    }
}
}  // namespace
