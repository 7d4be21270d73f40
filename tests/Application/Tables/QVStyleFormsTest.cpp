// Tests of the style, water and yeast forms in real dialogs under Xvfb: the style form's type
// switching the glass and the colours, the water chooser keeping the typed amount, the yeast
// forms rewriting the amount when the counting or the form changes, the finishing of a
// confirmed yeast form, the yeast chooser's rules, and pictures of the three forms and the
// yeast chooser.
#include "ControlTestSupport.h"
#include "QVResIds.h"
#include "Tables/QVStyle.h"
#include "Tables/QVTableFrame.h"
#include "Tables/QVWater.h"
#include "Tables/QVYeast.h"
#include "TablesFormSupport.h"
#include "TablesTestWorld.h"
#include "VListColumns.h"
#include "VListCtrl.h"
#include "VPanel.h"
#include "VUnits.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/frame.h>

#include <functional>

namespace
{
const double ML = QConvertUnits(1, QU_ML, QU_FL_OZ);  // fl oz of a millilitre
const double GRAM = QConvertUnits(1, QU_G, QU_OZ);    // oz of a gram

class QVStyleFormsTest : public TablesOptionsTest
{
protected:
    QVStyleFormsTest()
    {
        QVStyle::InitStyleSchema(db);
        QVWater::InitWaterSchema(db);
        QVYeast::InitYeastSchema(db);
        const std::pair<int, int> tables[] = {{RT_WATER, F_W_NAME}, {RT_YEAST, F_Y_NAME}};
        for (const auto& t : tables)
        {
            db.AddTopTable(
                db.NewTable(t.first, t.first, t.first == RT_WATER ? L"Water" : L"Yeast", true, 8),
                t.first);
            columns[t.first].Add(t.second, 25, 0, nullptr);
            VGetColDb()->AddListColumns(t.first, &columns[t.first]);
        }
        frame = new wxFrame(nullptr, wxID_ANY, wxT("forms"), wxDefaultPosition, wxSize(900, 700));
        frame->Show();
    }
    ~QVStyleFormsTest() override
    {
        frame->Destroy();
        wxTheApp->ProcessIdle();
        for (int table : {RT_WATER, RT_YEAST})
            VGetColDb()->AddListColumns(table, nullptr);
        QVTableFrame::GetLinks() = QVTableFrame::Links();
    }

    int Add(int table, const std::function<void(QData&)>& fill)
    {
        QData item(&db, db.New(table));
        fill(item);
        QData(&db, db.GetTopTable(table)).TAdd(item.GetId());
        return item.GetId();
    }

    // The brewer changes a field: its control shows the new value and tells the panel.
    static void Change(VPanel* panel, int field, int value)
    {
        wxWindow* control = panel->FindWindow(field);
        ASSERT_NE(control, nullptr) << field;
        auto* box = dynamic_cast<wxCheckBox*>(control);
        if (box)
            box->SetValue(value != 0);
        else if (auto* choice = dynamic_cast<wxChoice*>(control))
            choice->SetSelection(value);
        wxCommandEvent changed(box ? wxEVT_CHECKBOX : wxEVT_CHOICE, field);
        changed.SetEventObject(control);
        changed.SetInt(value);
        control->GetEventHandler()->ProcessEvent(changed);
    }

    // Opens `record` in the form `templateId`, runs `driver` on its panel, then answers.
    bool RunForm(QData& record, int templateId, const std::function<void(VPanel*)>& driver,
                 int answer, const wxString& picture = wxEmptyString)
    {
        return ::RunForm(frame, record, templateId,
                         [&](wxDialog* form, VPanel* panel)
                         {
                             driver(panel);
                             if (!picture.empty())
                             {
                                 const wxImage image = GrabWhenDrawn(form, HasDarkPixel);
                                 EXPECT_TRUE(HasDarkPixel(image));
                                 SaveScreenshot(image, picture);
                             }
                             ClickButton(form, answer);
                         });
    }

    int Choose(int table, int templateId, int receiver, const std::function<void(VPanel*)>& driver)
    {
        return RunChooser(frame, db, table, templateId, receiver, driver);
    }

    QData NewYeast(int form, bool packages, double amount)
    {
        QData yeast(&db, db.New(RT_YEAST));
        yeast.SetString(F_Y_NAME, wxT("Test Ale"));
        yeast.SetInt(F_Y_FORM, form);
        yeast.SetInt(F_Y_PACKAGES, packages ? 1 : 0);
        yeast.SetDouble(F_Y_AMOUNT, amount);
        yeast.SetDouble(F_Y_AGE_RATE, 10);  // the form's defaults were applied before
        return yeast;
    }

    QDb db;
    std::map<int, VListColumns> columns;
    wxFrame* frame = nullptr;
};

// A pint glass of the mean colour for a beer, a wine glass of the swatch for a mead: the test's
// own pictures stand for the document's.
wxBitmap* TestGlass(const wxColour& colour)
{
    static std::map<unsigned long, wxBitmap> pictures;
    wxBitmap& picture = pictures[colour.GetRGB()];
    if (!picture.IsOk())
    {
        picture.Create(48, 64);
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(8, 8, 32, 48);
    }
    return &picture;
}

// Mead sets the wine swatch 200 and disables the colours; ale sets -1 and enables them.
TEST_F(QVStyleFormsTest, StyleTypeSwitchesTheGlass)
{
    static int beerGlasses = 0, wineGlasses = 0;
    QVTableFrame::GetLinks().getBeerGlass.Set(
        [](double, bool)
        {
            ++beerGlasses;
            return TestGlass(wxColour(0xb0, 0x60, 0x10));
        });
    QVTableFrame::GetLinks().getWineGlass.Set(
        [](int, bool)
        {
            ++wineGlasses;
            return TestGlass(wxColour(0x90, 0x10, 0x40));
        });
    QData style(&db, db.New(RT_STYLE));
    style.SetString(F_S_NAME, wxT("Best Bitter"));
    style.SetString(F_S_CAT_NUMBER, wxT("11"));
    style.SetInt(F_S_LETTER, 2);
    style.SetString(F_S_NOTES, wxT("A fuller bitter with more malt and hops."));
    EXPECT_TRUE(RunForm(
        style, RT_STYLE,
        [&](VPanel* panel)
        {
            EXPECT_NE(panel->FindWindow(M_STYLE_GLASS), nullptr);
            Change(panel, F_S_TYPE, QVStyle::MEAD);
            EXPECT_EQ(panel->GetEditData().GetInt(F_S_GLASS), 200);
            EXPECT_FALSE(panel->FindWindow(F_S_COLOR_MIN)->IsEnabled());
            EXPECT_FALSE(panel->FindWindow(F_S_COLOR_MAX)->IsEnabled());
            EXPECT_GT(wineGlasses, 0);
            const int beerBefore = beerGlasses;
            Change(panel, F_S_TYPE, QVStyle::ALE);
            EXPECT_EQ(panel->GetEditData().GetInt(F_S_GLASS), -1);
            EXPECT_TRUE(panel->FindWindow(F_S_COLOR_MIN)->IsEnabled());
            EXPECT_GT(beerGlasses, beerBefore);
        },
        VID_OK, wxT("style-form")));
    EXPECT_EQ(style.GetInt(F_S_GLASS), -1);
    style.Free();
}

// A beer style's glass follows its colours; without a colour chooser a wine's button only logs.
TEST_F(QVStyleFormsTest, StyleGlassButtonWithoutAChooserChangesNothing)
{
    QData style(&db, db.New(RT_STYLE));
    style.SetInt(F_S_GLASS, 300);
    EXPECT_TRUE(QVStyle::ChooseColorIcon(M_STYLE_GLASS, *frame, style));
    EXPECT_EQ(style.GetInt(F_S_GLASS), 300);
    QVTableFrame::GetLinks().chooseWineSwatch.Set(
        [](wxWindow&, int& swatch)
        {
            swatch = 1100;
            return true;
        });
    EXPECT_TRUE(QVStyle::ChooseColorIcon(M_STYLE_GLASS, *frame, style));
    EXPECT_EQ(style.GetInt(F_S_GLASS), 1100);
    style.SetInt(F_S_GLASS, -1);
    EXPECT_TRUE(QVStyle::ChooseColorIcon(M_STYLE_GLASS, *frame, style));
    EXPECT_EQ(style.GetInt(F_S_GLASS), -1);
    style.Free();
}

// The amount typed into the water chooser stays when another water is chosen.
TEST_F(QVStyleFormsTest, WaterChooserKeepsTheTypedAmount)
{
    Add(RT_WATER,
        [](QData& w) { w.SetString(F_W_NAME, wxT("Burton")), w.SetDouble(F_W_CALCIUM, 295); });
    Add(RT_WATER,
        [](QData& w) { w.SetString(F_W_NAME, wxT("Pilsen")), w.SetDouble(F_W_CALCIUM, 7); });
    QData receiver(&db, db.New(RT_WATER));
    EXPECT_EQ(Choose(RT_WATER, M_RECIPE_ADD_WATER, receiver.GetId(),
                     [&](VPanel* panel)
                     {
                         QData& edit = panel->GetEditData();
                         edit.SetDouble(F_W_AMOUNT, 640);
                         edit.PutDlgField(panel, F_W_AMOUNT);
                         for (int row : {0, 1})
                         {
                             panel->GetChooserList()->SelectItem(row, true);
                             EXPECT_DOUBLE_EQ(edit.GetDouble(F_W_AMOUNT), 640);
                         }
                         EXPECT_EQ(edit.GetName(), wxT("Pilsen"));
                         ClickButton(panel, VID_OK);
                     }),
              VID_OK);
    EXPECT_EQ(receiver.GetName(), wxT("Pilsen"));
    EXPECT_DOUBLE_EQ(receiver.GetDouble(F_W_CALCIUM), 7);
    EXPECT_DOUBLE_EQ(receiver.GetDouble(F_W_AMOUNT), 640);
    receiver.Free();
}

// Two packages switched off: 200 ml of liquid (100 ml a package) or 22 g of dry yeast (11 g),
// the package size taking the amount; switched on again: one package.
TEST_F(QVStyleFormsTest, YeastFormTurnsPackagesIntoAQuantity)
{
    struct Case
    {
        int form;
        double amount;
    };
    for (const Case& c : {Case{QVYeast::LIQUID, 200 * ML}, Case{QVYeast::DRY, 22 * GRAM}})
    {
        SCOPED_TRACE(c.form);
        QData yeast = NewYeast(c.form, true, 2);
        RunForm(
            yeast, RT_YEAST,
            [&](VPanel* panel)
            {
                QData& edit = panel->GetEditData();
                Change(panel, F_Y_PACKAGES, 0);
                EXPECT_NEAR(edit.GetDouble(F_Y_AMOUNT), c.amount, 1e-9);
                EXPECT_NEAR(edit.GetDouble(F_Y_PKG_SIZE), c.amount, 1e-9);
                Change(panel, F_Y_PACKAGES, 1);
                EXPECT_DOUBLE_EQ(edit.GetDouble(F_Y_AMOUNT), 1);
                EXPECT_DOUBLE_EQ(edit.GetDouble(F_Y_PKG_COUNT), 1);
            },
            VID_CANCEL);
        yeast.Free();
    }
}

// A liquid yeast of White Labs gets 70 ml at 2.14 billion a ml and loses 5 % a month; a slant
// keeps its amount and holds 0.1 billion cells a package.
TEST_F(QVStyleFormsTest, YeastFormAppliesTheDefaultsOfAForm)
{
    QData yeast = NewYeast(QVYeast::DRY, false, 5);
    yeast.SetString(F_Y_LAB, wxT("White Labs"));
    RunForm(
        yeast, RT_YEAST,
        [&](VPanel* panel)
        {
            QData& edit = panel->GetEditData();
            Change(panel, F_Y_FORM, QVYeast::LIQUID);
            EXPECT_NEAR(edit.GetDouble(F_Y_AMOUNT), 70 * ML, 1e-9);
            EXPECT_DOUBLE_EQ(edit.GetDouble(F_Y_CELLS_PER_ML), 2.14);
            EXPECT_DOUBLE_EQ(edit.GetDouble(F_Y_AGE_RATE), 5);
            Change(panel, F_Y_FORM, QVYeast::SLANT);
            EXPECT_NEAR(edit.GetDouble(F_Y_AMOUNT), 70 * ML, 1e-9);
            EXPECT_DOUBLE_EQ(edit.GetDouble(F_Y_CELLS_PER_PKG), 0.1);
            EXPECT_NEAR(edit.GetDouble(F_Y_PKG_SIZE), 70 * ML, 1e-9);
        },
        VID_CANCEL);
    yeast.Free();
}

// 150 ml at 1 billion a ml confirmed without packages: one package of 150 billion cells. In the
// table a yeast counted in packages shows no amount; in a recipe it does.
TEST_F(QVStyleFormsTest, ConfirmedYeastFormCountsOnePackageOfAllItsCells)
{
    QData yeast = NewYeast(QVYeast::LIQUID, false, 150 * ML);
    yeast.SetDouble(F_Y_CELLS_PER_ML, 1);
    yeast.SetDouble(F_Y_PKG_COUNT, 3);
    yeast.SetString(F_Y_BEST_FOR, wxT("Pale ales, bitters and porters"));
    EXPECT_TRUE(RunForm(
        yeast, RT_YEAST, [&](VPanel* panel) { EXPECT_NE(panel->FindWindow(F_Y_AMOUNT), nullptr); },
        VID_OK, wxT("yeast-form")));
    EXPECT_DOUBLE_EQ(yeast.GetDouble(F_Y_PKG_COUNT), 1);
    EXPECT_NEAR(yeast.GetDouble(F_Y_CELLS_PER_PKG), 150, 1e-9);
    yeast.SetInt(F_Y_PACKAGES, 1);
    RunForm(
        yeast, RT_YEAST, [&](VPanel* panel) { EXPECT_EQ(panel->FindWindow(F_Y_AMOUNT), nullptr); },
        VID_CANCEL);
    yeast.SetInt(F_Y_IN_RECIPE, 1);
    RunForm(
        yeast, RT_YEAST, [&](VPanel* panel) { EXPECT_NE(panel->FindWindow(F_Y_AMOUNT), nullptr); },
        VID_CANCEL);
    yeast.Free();
}

// The chooser keeps a typed amount only when the yeast before and the one chosen both count
// packages; the production date typed is always kept.
TEST_F(QVStyleFormsTest, YeastChooserKeepsWhatStillMeansTheSame)
{
    Add(RT_YEAST, [](QData& y) { y.SetString(F_Y_NAME, wxT("A Packed Ale")); });
    const int loose = Add(RT_YEAST,
                          [](QData& y)
                          {
                              y.SetString(F_Y_NAME, wxT("B Loose Ale"));
                              y.SetInt(F_Y_PACKAGES, 0);
                              y.SetDouble(F_Y_AMOUNT, 100 * ML);
                          });
    QData receiver(&db, db.New(RT_YEAST));
    wxDateTime typedDate(1, wxDateTime::Mar, 2026);
    EXPECT_EQ(Choose(RT_YEAST, M_RECIPE_ADD_YEAST, receiver.GetId(),
                     [&](VPanel* panel)
                     {
                         QData& edit = panel->GetEditData();
                         edit.SetDouble(F_Y_AMOUNT, 3);
                         edit.SetDate(F_Y_PROD_DATE, &typedDate);
                         panel->GetChooserList()->SelectItem(0, true);  // A, packages
                         EXPECT_EQ(edit.GetName(), wxT("A Packed Ale"));
                         EXPECT_DOUBLE_EQ(edit.GetDouble(F_Y_AMOUNT), 3);
                         EXPECT_TRUE(panel->FindWindow(F_Y_CELLS_PER_PKG)->IsShown());
                         EXPECT_FALSE(panel->FindWindow(F_Y_CELLS_PER_ML)->IsShown());
                         panel->GetChooserList()->SelectItem(1, true);  // B, no packages
                         EXPECT_EQ(edit.GetName(), wxT("B Loose Ale"));
                         EXPECT_NEAR(edit.GetDouble(F_Y_AMOUNT), 100 * ML, 1e-9);
                         EXPECT_TRUE(panel->FindWindow(F_Y_CELLS_PER_ML)->IsShown());
                         wxDateTime date;
                         edit.GetDate(F_Y_PROD_DATE, date);
                         EXPECT_TRUE(date.IsSameDate(typedDate));
                         PumpFor(300);
                         SaveScreenshot(GrabWindow(wxGetTopLevelParent(panel)),
                                        wxT("yeast-chooser"));
                         ClickButton(panel, VID_OK);
                     }),
              VID_OK);
    EXPECT_EQ(receiver.GetName(), wxT("B Loose Ale"));
    (void)loose;
    receiver.Free();
}

// A picture of the full water form of a recipe's water (its amount shown).
TEST_F(QVStyleFormsTest, ShowsTheWaterForm)
{
    QData water(&db, db.New(RT_WATER));
    water.SetString(F_W_NAME, wxT("Burton on Trent"));
    const std::pair<int, double> ions[] = {{F_W_CALCIUM, 295}, {F_W_MAGNESIUM, 45},
                                           {F_W_SODIUM, 55},   {F_W_SULFATE, 725},
                                           {F_W_CHLORIDE, 25}, {F_W_BICARBONATE, 300}};
    for (const auto& ion : ions)
        water.SetDouble(ion.first, ion.second);
    water.SetInt(F_W_IN_RECIPE, 1);
    water.SetDouble(F_W_AMOUNT, 640);
    water.SetString(F_W_NOTES, wxT("Very hard, high in sulfate."));
    RunForm(
        water, RT_WATER,
        [&](VPanel* panel)
        {
            EXPECT_NE(panel->FindWindow(F_W_AMOUNT), nullptr);
            EXPECT_NE(panel->FindWindow(F_W_BALANCE), nullptr);
        },
        VID_CANCEL, wxT("water-form"));
    water.SetInt(F_W_IN_RECIPE, 0);
    RunForm(
        water, RT_WATER, [&](VPanel* panel) { EXPECT_EQ(panel->FindWindow(F_W_AMOUNT), nullptr); },
        VID_CANCEL);
    water.Free();
}
}  // namespace
