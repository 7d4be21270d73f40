// Tests of the options dialog in real windows: the page it opens on, values carried between pages
// and stored on OK, the unit presets, the equipment chooser, the cloud links and what a confirmed
// dialog hands to the document. Screenshots of the nine pages go to build/test/screenshots/.
#include "OptionsTestSupport.h"
#include "ShellTestWorld.h"

#include "ControlTestSupport.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QReports.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "Shell/QVOptions.h"
#include "Tables/QVEquip.h"
#include "VCurl.h"
#include "VListColumns.h"
#include "VListCtrl.h"
#include "VPanel.h"
#include "VSeams.h"
#include "VUnits.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
// The world of a dialog test: the option store, a database with the equipment table (two
// profiles, listed by name in the chooser) and the settings record over it, and a shown frame.
class QVOptionsDialogTest : public testing::Test
{
protected:
    QVOptionsDialogTest()
    {
        QVEquip::InitEquipSchema(db);
        db.AddTopTable(db.NewTable(RT_EQUIPMENT, RT_EQUIPMENT, nullptr, true, 8), RT_EQUIPMENT);
        for (const wchar_t* name : {L"Kettle A", L"Kettle B"})
        {
            QData profile(&db, db.New(RT_EQUIPMENT));
            profile.SetString(F_E_NAME, name);
            QData(&db, db.GetTopTable(RT_EQUIPMENT)).TAdd(profile.GetId());
        }
        if (!VGetColDb()->GetListColumns(RT_EQUIPMENT))
        {
            columns.Add(F_E_NAME, 25, 0, nullptr);
            VGetColDb()->AddListColumns(RT_EQUIPMENT, &columns);
            ownColumns = true;
        }
        options = new QVOptions(&db);
        frame = new wxFrame(nullptr, wxID_ANY, wxT("Options"), wxDefaultPosition, wxSize(900, 700));
        frame->Show();
    }
    ~QVOptionsDialogTest() override
    {
        delete options;
        frame->Destroy();
        wxTheApp->ProcessIdle();
        if (ownColumns)
            VGetColDb()->AddListColumns(RT_EQUIPMENT, nullptr);
    }

    // Runs the dialog on `page`; `driver` acts in it while it is open and must end it.
    bool Run(int page, const std::function<void(wxDialog*, wxNotebook*)>& driver,
             QVDocument* doc = nullptr)
    {
        wxTheApp->CallAfter(
            [&]
            {
                wxDialog* dialog = TopDialog();
                auto* book =
                    dialog ? dynamic_cast<wxNotebook*>(dialog->FindWindow(OPTS_NOTEBOOK)) : nullptr;
                if (!book)
                {
                    ADD_FAILURE() << "no options notebook";
                    if (dialog)
                        dialog->EndModal(VID_CANCEL);
                    return;
                }
                driver(dialog, book);
            });
        QVAllowModal allow;
        return options->DoOptions(frame, doc, page);
    }
    static VPanel* Page(wxNotebook* book, int templateId)
    {
        return dynamic_cast<VPanel*>(book->FindWindow(templateId));
    }
    static void TypeText(wxWindow* page, int fieldId, const wxString& text)
    {
        auto* box = dynamic_cast<wxTextCtrl*>(page->FindWindow(fieldId));
        ASSERT_NE(box, nullptr) << fieldId;
        box->ChangeValue(text);  // reaches the record when the page is saved
    }
    static wxString UnitShown(QData& record, int fieldId)
    {
        const wxArrayString* labels = QSchema::GetUnitList(QVOptions::GetUnitFieldType(fieldId));
        const int index = record.GetInt(fieldId);
        return labels && index >= 0 && index < int(labels->size()) ? (*labels)[index] : wxString();
    }

    OptionsGlobalsGuard globals;
    ShellWorld world{/*withTypes=*/false};
    QOpts& opts = world.Opts();
    QDb db;
    VListColumns columns;
    bool ownColumns = false;
    QVOptions* options = nullptr;
    wxFrame* frame = nullptr;
};

TEST_F(QVOptionsDialogTest, OpensOnTheRequestedPage)
{
    struct Case
    {
        int page;
        int selection;
    };
    const Case cases[] = {
        {T_OPT_REFRACTOMETER, 4},  // the refractometer calculator's calibration button
        {0, 0},                    // the options command: Brewing
        {T_OPT_ADVANCED, 8},       // the last page
        {F_OPT_REF_WORT, 4},       // a window inside a page selects that page
        {99999, 0},                // no such window: the first page
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page);
        int shown = -1;
        const bool confirmed = Run(c.page,
                                   [&](wxDialog* dialog, wxNotebook* book)
                                   {
                                       shown = book->GetSelection();
                                       EXPECT_EQ(book->GetPageCount(), 9u);
                                       ClickButton(dialog, VID_CANCEL);
                                   });
        EXPECT_FALSE(confirmed);
        EXPECT_EQ(shown, c.selection);
        EXPECT_EQ(QVOptions::m_show_page, c.page);
    }
}

TEST_F(QVOptionsDialogTest, ValuesCarryAcrossPagesAndOkStoresEveryPage)
{
    const bool confirmed =
        Run(0,
            [&](wxDialog* dialog, wxNotebook* book)
            {
                VPanel* brewing = Page(book, T_OPT_BREWING);
                VPanel* hops = Page(book, T_OPT_HOPS);
                ASSERT_TRUE(brewing && hops);
                TypeText(brewing, F_OPT_ADDRESS, wxT("1 Mash Lane"));
                book->SetSelection(2);  // Hops
                TypeText(hops, F_OPT_HOP_FIRST_WORT, wxT("12"));
                book->SetSelection(0);  // back to Brewing
                EXPECT_EQ(ShownText(brewing, F_OPT_ADDRESS), wxT("1 Mash Lane"));
                book->SetSelection(2);
                double shown = 0;
                EXPECT_TRUE(ShownText(hops, F_OPT_HOP_FIRST_WORT).ToCDouble(&shown));
                EXPECT_DOUBLE_EQ(shown, 12);                 // shown with the field's decimals
                TypeText(hops, F_OPT_HOP_MASH, wxT("-70"));  // typed on the page shown at OK
                ClickButton(dialog, VID_OK);
            });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(opts.GetString(O_BREWER_ADDRESS), wxT("1 Mash Lane"));
    EXPECT_DOUBLE_EQ(opts.GetDouble(O_HOP_FIRST_WORT), 12);
    EXPECT_DOUBLE_EQ(opts.GetDouble(O_HOP_MASH), -70);
}

TEST_F(QVOptionsDialogTest, CancelStoresNothing)
{
    const wxString before = opts.GetString(O_BREWER_ADDRESS);
    EXPECT_FALSE(Run(0,
                     [&](wxDialog* dialog, wxNotebook* book)
                     {
                         TypeText(Page(book, T_OPT_BREWING), F_OPT_ADDRESS, wxT("Elsewhere"));
                         ClickButton(dialog, VID_CANCEL);
                     }));
    EXPECT_EQ(opts.GetString(O_BREWER_ADDRESS), before);
}

// Each preset from the units of another, so that every unit it sets changes and every unit it
// leaves keeps a value no preset gives. The expected units are those the presets are made of, one
// system each: metric L, kg, g, ml, L, C, kPa, SG, EBC, m, Brix, g/l, kg/l, a starter in L, dry
// yeast in g, hops in g/l, kcal/500ml; US gal, lb, oz, fl oz, qt, F, psi, SG, SRM, ft, Brix, Vols,
// no water-to-grain unit, a starter in qt, dry yeast in oz, hops in oz/gal, kcal/12oz; imperial
// Imp gal, lb, oz, Imp oz, Imp qt, F, psi, SG, SRM, no length unit, Brix, Vols, qt/lb, a starter
// in Imp qt, dry yeast in oz, and no hop-rate or calorie unit.
TEST_F(QVOptionsDialogTest, UnitPresetsSetTheirUnitsAndLeaveTheRest)
{
    const int metric[] = {QU_L,    QU_KG, QU_G,   QU_ML,     QU_L,         QU_C,
                          QU_KPA,  QU_SG, QU_EBC, QU_M,      QU_BRIX,      QU_CO2_GL,
                          QU_L_KG, QU_L,  QU_G,   QU_HOP_GL, QU_KCAL_500ML};
    const int us[] = {QU_GAL, QU_LB, QU_OZ,  QU_FL_OZ,  QU_QT,       QU_F,
                      QU_PSI, QU_SG, QU_SRM, QU_FT,     QU_BRIX,     QU_VOLS,
                      0,      QU_QT, QU_OZ,  QU_OZ_GAL, QU_KCAL_12OZ};
    const int imperial[] = {QU_IMP_GAL, QU_LB,     QU_OZ,  QU_IMP_OZ, QU_IMP_QT, QU_F,
                            QU_PSI,     QU_SG,     QU_SRM, 0,         QU_BRIX,   QU_VOLS,
                            QU_QT_LB,   QU_IMP_QT, QU_OZ,  0,         0};
    const int unitOptions[] = {O_UNIT_VOLUME,       O_UNIT_WEIGHT,      O_UNIT_SMALL_WEIGHT,
                               O_UNIT_SMALL_VOLUME, O_UNIT_MASH_VOLUME, O_UNIT_TEMPERATURE,
                               O_UNIT_PRESSURE,     O_UNIT_GRAVITY,     O_UNIT_COLOR,
                               O_UNIT_ELEVATION,    O_UNIT_REFRACT,     O_UNIT_CARBONATION,
                               O_UNIT_WATER_GRAIN,  O_UNIT_STARTER,     O_UNIT_YEAST_WEIGHT,
                               O_UNIT_HOP_RATE,     O_UNIT_CALORIES};
    static_assert(std::size(metric) == std::size(unitOptions), "one unit per option");
    static_assert(std::size(us) == std::size(unitOptions), "one unit per option");
    static_assert(std::size(imperial) == std::size(unitOptions), "one unit per option");
    // The unit no preset touches, with a starting value of its own.
    const std::pair<int, int> untouched[] = {{O_UNIT_EXTRA_VOLUME, QU_QT}};
    struct Case
    {
        int command;
        const int* expected;
        const int* start;
        double hopAmount, grainAmount;
        int hopPriceUnit;
    };
    const Case cases[] = {
        {B_OPT_METRIC, metric, us, 10, 0.5, 1},
        {B_OPT_US, us, metric, 1, 1, 0},
        {B_OPT_IMPERIAL, imperial, metric, 1, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        for (size_t i = 0; i < std::size(unitOptions); ++i)
            opts.SetInt(unitOptions[i], c.start[i]);
        opts.SetInt(O_UNIT_GRAVITY, QU_PLATO);  // SG in every preset: start elsewhere
        for (const auto& u : untouched)
            opts.SetInt(u.first, u.second);
        opts.SetDouble(O_NEW_HOP_AMOUNT, 3);
        opts.SetDouble(O_NEW_GRAIN_AMOUNT, 3);
        opts.SetInt(O_HOP_PRICE_PER_UNIT, 1 - c.hopPriceUnit);
        const int decimalsBefore = opts.GetInt(O_DEC_VOLUME);
        std::vector<int> startUnits;
        for (int option : unitOptions)
            startUnits.push_back(opts.GetInt(option));

        wxString shownVolume;
        ASSERT_TRUE(Run(T_OPT_UNITS,
                        [&](wxDialog* dialog, wxNotebook* book)
                        {
                            VPanel* units = Page(book, T_OPT_UNITS);
                            ASSERT_NE(units, nullptr);
                            ClickButton(units, c.command);
                            shownVolume = UnitShown(units->GetEditData(), F_OPT_UNIT_VOLUME);
                            ClickButton(dialog, VID_OK);
                        }));
        EXPECT_EQ(shownVolume, QGetUnitLabel(c.expected[0]));
        for (size_t i = 0; i < std::size(unitOptions); ++i)
            EXPECT_EQ(opts.GetInt(unitOptions[i]), c.expected[i] ? c.expected[i] : startUnits[i])
                << "option " << unitOptions[i];
        for (const auto& u : untouched)
            EXPECT_EQ(opts.GetInt(u.first), u.second) << "option " << u.first;
        EXPECT_DOUBLE_EQ(opts.GetDouble(O_NEW_HOP_AMOUNT), c.hopAmount);
        EXPECT_DOUBLE_EQ(opts.GetDouble(O_NEW_GRAIN_AMOUNT), c.grainAmount);
        EXPECT_EQ(opts.GetInt(O_HOP_PRICE_PER_UNIT), c.hopPriceUnit);
        EXPECT_EQ(opts.GetInt(O_DEC_VOLUME), decimalsBefore);
    }
}

TEST_F(QVOptionsDialogTest, PresetKeepsATextTypedOnTheUnitsPage)
{
    ASSERT_TRUE(Run(T_OPT_UNITS,
                    [&](wxDialog* dialog, wxNotebook* book)
                    {
                        VPanel* units = Page(book, T_OPT_UNITS);
                        ASSERT_NE(units, nullptr);
                        TypeText(units, F_OPT_CURRENCY, wxT("EUR"));
                        ClickButton(units, B_OPT_METRIC);
                        EXPECT_EQ(ShownText(units, F_OPT_CURRENCY), wxT("EUR"));
                        ClickButton(dialog, VID_OK);
                    }));
    EXPECT_EQ(opts.GetString(O_CURRENCY_SYMBOL), wxT("EUR"));
}

TEST_F(QVOptionsDialogTest, EquipmentChooserCancelledOrChosen)
{
    const wxString before =
        QData(&db, options->GetRecord().GetObject(F_OPT_DEF_EQUIPMENT)).GetName();
    struct Case
    {
        int chooserAnswer;
        int dialogAnswer;
        const wchar_t* shownAfterChooser;  // null: the name the button had
        const wchar_t* keptAfterDialog;    // null: the record's name before
    };
    const Case cases[] = {
        {VID_CANCEL, VID_OK, nullptr, nullptr},
        {VID_OK, VID_CANCEL, L"Kettle B", nullptr},
        {VID_OK, VID_OK, L"Kettle B", L"Kettle B"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.chooserAnswer << " " << c.dialogAnswer);
        wxString buttonBefore, buttonAfter;
        Run(0,
            [&](wxDialog* dialog, wxNotebook* book)
            {
                VPanel* brewing = Page(book, T_OPT_BREWING);
                ASSERT_NE(brewing, nullptr);
                wxWindow* button = brewing->FindWindow(F_OPT_DEF_EQUIP_NAME);
                ASSERT_NE(button, nullptr);
                buttonBefore = button->GetLabel();
                wxTheApp->CallAfter(
                    [&]
                    {
                        VPanel* chooser = VPanel::GetOpenChooserDialog();
                        ASSERT_NE(chooser, nullptr);
                        ASSERT_TRUE(PumpUntil([&] { return chooser->GetChooserList(); }));
                        chooser->GetChooserList()->SelectItem(1, /*exclusive=*/true);
                        ClickButton(chooser, c.chooserAnswer);
                    });
                ClickButton(brewing, F_OPT_DEF_EQUIP_NAME);
                buttonAfter = button->GetLabel();
                ClickButton(dialog, c.dialogAnswer);
            });
        EXPECT_EQ(buttonAfter, c.shownAfterChooser ? wxString(c.shownAfterChooser) : buttonBefore);
        QData equipment(&db, options->GetRecord().GetObject(F_OPT_DEF_EQUIPMENT));
        EXPECT_EQ(equipment.GetName(), c.keptAfterDialog ? wxString(c.keptAfterDialog) : before);
    }
}

TEST_F(QVOptionsDialogTest, EditedEquipmentShowsOnItsButton)
{
    for (int answer : {VID_CANCEL, VID_OK})
    {
        SCOPED_TRACE(answer);
        wxString shown;
        Run(0,
            [&](wxDialog* dialog, wxNotebook* book)
            {
                VPanel* brewing = Page(book, T_OPT_BREWING);
                ASSERT_NE(brewing, nullptr);
                wxTheApp->CallAfter(
                    [&]
                    {
                        wxDialog* form = TopDialog();
                        ASSERT_TRUE(form && form != dialog);
                        auto* name = dynamic_cast<wxTextCtrl*>(form->FindWindow(F_E_NAME));
                        ASSERT_NE(name, nullptr);
                        name->ChangeValue(wxT("Brew stand"));
                        ClickButton(form, answer);
                    });
                ClickButton(brewing, M_EDIT_EQUIPMENT);
                shown = brewing->FindWindow(F_OPT_DEF_EQUIP_NAME)->GetLabel();
                ClickButton(dialog, VID_CANCEL);
            });
        EXPECT_EQ(shown == wxT("Brew stand"), answer == VID_OK) << shown;
    }
}

// The correction factor follows the readings as they are typed: 12 Brix of a wort of 1.039, whose
// true strength is 9.7519 Plato, gives 12 / 9.7519.
TEST_F(QVOptionsDialogTest, CorrectionFactorFollowsTheReadings)
{
    opts.SetInt(O_UNIT_REFRACT, QU_BRIX);
    opts.SetInt(O_UNIT_GRAVITY, QU_SG);
    opts.SetDouble(O_REF_WATER, 0);
    opts.SetDouble(O_REF_GRAVITY, 1.039);
    double factor = 0;
    Run(T_OPT_REFRACTOMETER,
        [&](wxDialog* dialog, wxNotebook* book)
        {
            VPanel* page = Page(book, T_OPT_REFRACTOMETER);
            ASSERT_NE(page, nullptr);
            auto* wort = dynamic_cast<wxTextCtrl*>(page->FindWindow(F_OPT_REF_WORT));
            ASSERT_NE(wort, nullptr);
            wort->ChangeValue(wxT("12"));
            wxCommandEvent typed(wxEVT_TEXT, F_OPT_REF_WORT);
            typed.SetEventObject(wort);
            wort->GetEventHandler()->ProcessEvent(typed);
            EXPECT_TRUE(ShownText(page, F_OPT_BRIX_FACTOR).ToCDouble(&factor));
            ClickButton(dialog, VID_CANCEL);
        });
    EXPECT_NEAR(factor, 12 / 9.7519, 0.00002);
}

// Decimals are for display: a value the brewer does not touch is stored as it was, whatever the
// decimals it is shown with, on every page.
TEST_F(QVOptionsDialogTest, OkKeepsUntouchedValuesAtFullPrecision)
{
    opts.SetInt(O_UNIT_REFRACT, QU_BRIX);
    opts.SetInt(O_DEC_REFRACT, 1);
    struct Case
    {
        int option, page;
        double value;  // shown rounded: 1.039 SG as 1.04 or 9.75 Plato, 10.25 Brix as 10.3
    } cases[] = {
        {O_REF_GRAVITY, T_OPT_REFRACTOMETER, 1.039},
        {O_REF_WORT, T_OPT_REFRACTOMETER, 10.25},
        {O_GRAIN_ABSORPTION, T_OPT_ADVANCED, 0.95834},
        {O_HOP_FIRST_WORT, T_OPT_HOPS, 12.345},
    };
    for (const Case& c : cases)
        opts.SetDouble(c.option, c.value);
    for (int gravityUnit : {QU_SG, QU_PLATO})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "unit " << gravityUnit << " option " << c.option);
            opts.SetInt(O_UNIT_GRAVITY, gravityUnit);
            opts.SetInt(O_DEC_GRAVITY, 2);  // confirming SG stores 3 decimals: 2 again
            ASSERT_TRUE(
                Run(c.page, [](wxDialog* dialog, wxNotebook*) { ClickButton(dialog, VID_OK); }));
            for (const Case& each : cases)
                EXPECT_DOUBLE_EQ(opts.GetDouble(each.option), each.value) << each.option;
        }
    // Typed anew, the value is stored as typed.
    ASSERT_TRUE(Run(T_OPT_REFRACTOMETER,
                    [](wxDialog* dialog, wxNotebook* book)
                    {
                        TypeText(Page(book, T_OPT_REFRACTOMETER), F_OPT_REF_WORT, wxT("11.04"));
                        ClickButton(dialog, VID_OK);
                    }));
    EXPECT_DOUBLE_EQ(opts.GetDouble(O_REF_WORT), 11.04);
}

// The amount steps follow their unit: a preset that changes the unit converts the step, so the
// buttons step by the same amount (0.25 lb of grain is 0.113 kg, not 0.25 kg).
TEST_F(QVOptionsDialogTest, APresetConvertsTheStepsIntoTheNewUnits)
{
    opts.SetInt(O_UNIT_WEIGHT, QU_LB);
    opts.SetInt(O_UNIT_SMALL_WEIGHT, QU_OZ);
    opts.SetInt(O_UNIT_VOLUME, QU_GAL);
    opts.SetInt(O_UNIT_SMALL_VOLUME, QU_FL_OZ);
    // Kept in ounces (volumes by the weight of the water): grain 0.25 lb = 4 oz, hops 0.25 oz,
    // water 0.5 gal = 64 fl oz = 66.7632 oz, yeast 1 fl oz = 1.0432 oz.
    const double water = QConvertUnits(0.5, QU_GAL, QU_OZ),
                 yeast = QConvertUnits(1, QU_FL_OZ, QU_OZ);
    opts.SetDouble(O_STEP_GRAIN, 4);
    opts.SetDouble(O_STEP_HOPS, 0.25);
    opts.SetDouble(O_STEP_WATER, water);
    opts.SetDouble(O_STEP_YEAST, yeast);
    struct Step
    {
        int field, option;
        double shown;  // after the metric preset: kg, g, L and ml
    } steps[] = {
        {F_OPT_STEP_GRAIN, O_STEP_GRAIN, 0.25 * 0.45359237},  // 0.1134 kg
        {F_OPT_STEP_HOPS, O_STEP_HOPS, 0.25 * 28.349523125},  // 7.087 g
        {F_OPT_STEP_WATER, O_STEP_WATER, 0.5 * 3.785411784},  // 1.8927 L
        {F_OPT_STEP_YEAST, O_STEP_YEAST, 29.5735295625},      // 29.57 ml
    };
    ASSERT_TRUE(
        Run(T_OPT_UNITS,
            [&](wxDialog* dialog, wxNotebook* book)
            {
                VPanel* units = Page(book, T_OPT_UNITS);
                ASSERT_NE(units, nullptr);
                ClickButton(units, B_OPT_METRIC);
                for (const Step& s : steps)
                    EXPECT_NEAR(units->GetEditData().GetDouble(s.field), s.shown, s.shown * 1e-6)
                        << s.field;
                ClickButton(dialog, VID_OK);
            }));
    // Kept as they were, within the unit table's and the option store's digits.
    EXPECT_NEAR(opts.GetDouble(O_STEP_GRAIN), 4, 4e-6);
    EXPECT_NEAR(opts.GetDouble(O_STEP_HOPS), 0.25, 2.5e-7);
    EXPECT_NEAR(opts.GetDouble(O_STEP_WATER), water, water * 1e-6);
    EXPECT_NEAR(opts.GetDouble(O_STEP_YEAST), yeast, yeast * 1e-6);
    // A unit chosen by hand converts the step and the amount new grain starts at: back to pounds,
    // 0.1134 kg is 0.25 lb again and the preset's 0.5 kg of new grain 1.1023 lb.
    ASSERT_TRUE(Run(T_OPT_UNITS,
                    [&](wxDialog* dialog, wxNotebook* book)
                    {
                        VPanel* units = Page(book, T_OPT_UNITS);
                        ASSERT_NE(units, nullptr);
                        const wxArrayString* weights =
                            QSchema::GetUnitList(QVOptions::GetUnitFieldType(F_OPT_UNIT_WEIGHT));
                        ASSERT_NE(weights, nullptr);
                        auto* list = dynamic_cast<wxChoice*>(units->FindWindow(F_OPT_UNIT_WEIGHT));
                        ASSERT_NE(list, nullptr);
                        list->SetSelection(weights->Index(QGetUnitLabel(QU_LB)));
                        wxCommandEvent chosen(wxEVT_CHOICE, F_OPT_UNIT_WEIGHT);
                        chosen.SetInt(list->GetSelection());
                        chosen.SetEventObject(list);
                        list->GetEventHandler()->ProcessEvent(chosen);
                        QData& shown = units->GetEditData();
                        EXPECT_NEAR(shown.GetDouble(F_OPT_STEP_GRAIN), 0.25, 2.5e-7);
                        EXPECT_NEAR(shown.GetDouble(F_OPT_NEW_GRAIN_AMOUNT), 0.5 / 0.45359237,
                                    1.1e-6);
                        ClickButton(dialog, VID_OK);
                    }));
    EXPECT_EQ(opts.GetInt(O_UNIT_WEIGHT), QU_LB);
    EXPECT_NEAR(opts.GetDouble(O_STEP_GRAIN), 4, 4e-6);
    EXPECT_NEAR(opts.GetDouble(O_NEW_GRAIN_AMOUNT), 0.5 / 0.45359237, 1.1e-6);
}

TEST_F(QVOptionsDialogTest, EquipmentHandlersNeedTheEquipmentObject)
{
    QDb bare;  // no equipment table: the settings record has no equipment
    QVOptions plain(&bare);
    wxWindow page(frame, wxID_ANY);
    EXPECT_FALSE(plain.GetRecord().HasField(F_OPT_DEF_EQUIPMENT));
    EXPECT_FALSE(QVOptions::EditEquip(M_EDIT_EQUIPMENT, page, plain.GetRecord()));
    EXPECT_FALSE(QVOptions::ChooseEquipment(F_OPT_DEF_EQUIP_NAME, page, plain.GetRecord()));
}

TEST_F(QVOptionsDialogTest, CloudLinksOpenOnTheServersHost)
{
    opts.SetString(O_CLOUD_SERVER, wxT("https://brew.example:8443/api/v2"));
    g_browsed.clear();
    VBrowserOpener previous = VSetBrowserOpener(RecordBrowser);
    std::vector<wxString> targets;
    Run(T_OPT_CLOUD,
        [&](wxDialog* dialog, wxNotebook* book)
        {
            VPanel* cloud = Page(book, T_OPT_CLOUD);
            ASSERT_NE(cloud, nullptr);
            for (int id : {S_LOGIN_LOST_PASSWORD, S_LOGIN_NEW_USER})
            {
                auto* link = dynamic_cast<wxHyperlinkCtrl*>(cloud->FindWindow(id));
                ASSERT_NE(link, nullptr) << id;
                targets.push_back(link->GetURL());
                wxHyperlinkEvent click(link, id, link->GetURL());
                link->GetEventHandler()->ProcessEvent(click);
            }
            ClickButton(dialog, VID_CANCEL);
        });
    VSetBrowserOpener(previous);
    const std::vector<wxString> expected = {wxT("https://brew.example:8443/lostpassword"),
                                            wxT("https://brew.example:8443/newuser")};
    EXPECT_EQ(targets, expected);
    EXPECT_EQ(g_browsed, expected);
}

TEST_F(QVOptionsDialogTest, ScreenshotsOfThePages)
{
    const std::pair<int, const wchar_t*> pages[] = {{T_OPT_BREWING, L"options-brewing"},
                                                    {T_OPT_UNITS, L"options-units"},
                                                    {T_OPT_HOPS, L"options-hops"},
                                                    {T_OPT_YEAST, L"options-yeast"},
                                                    {T_OPT_REFRACTOMETER, L"options-refractometer"},
                                                    {T_OPT_CLOUD, L"options-cloud"},
                                                    {T_OPT_THEME, L"options-theme"},
                                                    {T_OPT_REPORTS, L"options-reports"},
                                                    {T_OPT_ADVANCED, L"options-advanced"}};
    for (const auto& p : pages)
    {
        SCOPED_TRACE(p.second);
        Run(p.first,
            [&](wxDialog* dialog, wxNotebook*)
            {
                PumpFor(300);
                const wxImage picture = GrabWindow(dialog);
                EXPECT_TRUE(HasDarkPixel(picture));
                SaveScreenshot(picture, p.second);
                ClickButton(dialog, VID_CANCEL);
            });
    }
}

// The dialog as the options commands open it: through the document, over its main frame.
class QVOptionsDialogDocumentTest : public testing::Test
{
protected:
    bool Run(int page, const std::function<void(wxDialog*)>& driver)
    {
        wxTheApp->CallAfter(
            [&]
            {
                wxDialog* dialog = TopDialog();
                ASSERT_NE(dialog, nullptr);
                driver(dialog);
            });
        QVAllowModal allow;
        return doc.DoOptions(page);
    }
    wxString DefaultEquipment()
    {
        QDb* db = doc.GetDefRecipeDb();
        QData recipe(db, QData(db, db->GetTopTable(RT_RECIPE)).TGetItem(0));
        return QData(db, recipe.GetObject(F_R_EQUIPMENT)).GetString(F_E_NAME);
    }

    // The program's equipment table, declared first, and the small recipe that holds one.
    static void Types(QDb& db)
    {
        QVEquip::InitEquipSchema(db);
        SmallRecipeType(db);
        ShellTestTypes::All(db);
    }

    OptionsGlobalsGuard globals;
    ShellWorld world;
    bool chosen = [this]  // before the document is made
    {
        world.StandIns() = &Types;
        return true;
    }();
    QVDocument& doc = world.Document();
    QVFrame& frame = world.Frame();
};

TEST_F(QVOptionsDialogDocumentTest, OkGivesTheHttpClientTheLogin)
{
    ASSERT_TRUE(Run(T_OPT_CLOUD,
                    [&](wxDialog* dialog)
                    {
                        wxWindow* cloud = dialog->FindWindow(T_OPT_CLOUD);
                        ASSERT_NE(cloud, nullptr);
                        for (auto [id, text] :
                             {std::pair<int, const wchar_t*>{F_LOGIN_USER, L"brewer7"},
                              {F_LOGIN_PASSWORD, L"hop secret"}})
                            if (auto* box = dynamic_cast<wxTextCtrl*>(cloud->FindWindow(id)))
                                box->ChangeValue(text);
                        ClickButton(dialog, VID_OK);
                    }));
    EXPECT_EQ(doc.GetCurl()->GetUser(), wxT("brewer7"));
    EXPECT_EQ(doc.GetCurl()->GetPassword(), wxT("hop secret"));
    EXPECT_EQ(world.Opts().GetString(O_CLOUD_USER), wxT("brewer7"));
}

// A chosen equipment profile becomes the default recipe's only when the dialog is confirmed.
TEST_F(QVOptionsDialogDocumentTest, ChosenEquipmentReachesTheDefaultRecipeOnlyOnOk)
{
    const int kettle = world.AddRecord(RT_EQUIPMENT, F_E_NAME, wxT("Kettle B"));
    const wxString before = DefaultEquipment();
    ASSERT_NE(before, wxT("Kettle B"));
    for (int answer : {VID_CANCEL, VID_OK})
    {
        SCOPED_TRACE(answer);
        Run(0,
            [&](wxDialog* dialog)
            {
                wxWindow* brewing = dialog->FindWindow(T_OPT_BREWING);
                ASSERT_NE(brewing, nullptr);
                wxTheApp->CallAfter(
                    [&]
                    {
                        VPanel* chooser = VPanel::GetOpenChooserDialog();
                        ASSERT_TRUE(chooser && chooser->GetChooserList());
                        chooser->GetChooserList()->SelectKey(kettle, /*exclusive=*/true);
                        ClickButton(chooser, VID_OK);
                    });
                ClickButton(brewing, F_OPT_DEF_EQUIP_NAME);
                EXPECT_EQ(brewing->FindWindow(F_OPT_DEF_EQUIP_NAME)->GetLabel(), wxT("Kettle B"));
                ClickButton(dialog, answer);
            });
        EXPECT_EQ(DefaultEquipment(), answer == VID_OK ? wxString(wxT("Kettle B")) : before);
    }
}

// A report added or edited on the Reports page reaches the registry and "Reports.sqlite" only
// when the dialog is confirmed, while its template file is copied at once; the last report
// deleted and confirmed leaves only the program's own reports.
TEST_F(QVOptionsDialogDocumentTest, ReportsPageChangesReachTheRegistryOnConfirmation)
{
    QReports& registry = *doc.GetReports();
    const wxString stored = world.DataFile(wxT("Reports.sqlite"));
    QVTempDir outside;
    WriteAll(outside.File(wxT("brew-day.html")), wxT("<p>$name</p>"));
    const wxString copy = QOpts::GetReportDir() + wxT("brew-day.html");
    ASSERT_TRUE(wxDirExists(QOpts::GetReportDir()));  // made by the document
    ASSERT_EQ(RegistryCustomNames(registry), wxT(""));
    const int systemReports = QData(&registry, registry.GetReportTable()).TGetSize();
    struct Step
    {
        int button;            // on the Reports page
        const wchar_t* name;   // typed into the report form, which is then confirmed
        bool choose;           // the form's choose button is pressed first
        bool copyGone;         // the template's copy is removed first: the form comes twice,
                               // confirmed at once, then chosen and confirmed
        int answer;            // of the options dialog
        const wchar_t* names;  // of the custom reports afterwards, in registry and file
    };
    const Step steps[] = {
        {B_OPT_ADD_REPORT, L"Brew day", true, false, VID_CANCEL, L""},
        {B_OPT_ADD_REPORT, L"Brew day", true, false, VID_OK, L"Brew day;"},
        {B_OPT_EDIT_REPORT, L"Brew sheet", false, false, VID_CANCEL, L"Brew day;"},
        {B_OPT_EDIT_REPORT, L"Brew sheet", false, false, VID_OK, L"Brew sheet;"},
        {B_OPT_EDIT_REPORT, L"Brew notes", true, true, VID_OK, L"Brew notes;"},
        {B_OPT_DELETE_REPORT, nullptr, false, false, VID_OK, L""},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(testing::Message() << s.button << " " << s.answer);
        QVAskScript ask;
        ask.Answer(outside.File(wxT("brew-day.html")));
        QVMessageRecorder messages(wxOK);  // the replace question, once the copy is there
        if (s.copyGone)
            wxRemoveFile(copy);
        std::vector<std::function<void(wxDialog*)>> form;
        if (s.copyGone)
            form.push_back([](wxDialog* report) { ClickButton(report, VID_OK); });
        if (s.name)
            form.push_back(
                [&](wxDialog* report)
                {
                    auto* name = dynamic_cast<wxTextCtrl*>(report->FindWindow(F_CUSTOM_RPT_NAME));
                    ASSERT_NE(name, nullptr);
                    name->ChangeValue(s.name);
                    if (s.choose)
                        ClickButton(report, B_RPT_CHOOSE_FILE);
                    ClickButton(report, VID_OK);
                });
        int selected = 0;
        Run(T_OPT_REPORTS,
            [&](wxDialog* dialog)
            {
                wxWindow* page = dialog->FindWindow(T_OPT_REPORTS);
                auto* list =
                    page ? dynamic_cast<VListCtrl*>(page->FindWindow(F_OPT_REPORTS)) : nullptr;
                if (list)
                {
                    if (s.button != B_OPT_ADD_REPORT)
                        list->SelectItem(0, /*exclusive=*/true);
                    FormSteps answers(form);
                    ClickButton(page, s.button);
                    EXPECT_EQ(answers.Done(), form.size());
                    selected = list->GetSelectedItemCount();
                }
                else
                    ADD_FAILURE() << "no report list on the Reports page";
                ClickButton(dialog, s.answer);
            });
        wxString missing;
        QGetResString(S_RPT_MISSING_FILE, missing);
        EXPECT_EQ(std::count_if(messages.Messages().begin(), messages.Messages().end(),
                                [&](const QVMessageRecorder::Message& m)
                                { return m.text == missing; }),
                  s.copyGone ? 1 : 0);
        // The report added or edited is selected alone.
        EXPECT_EQ(selected, s.button == B_OPT_DELETE_REPORT ? 0 : 1);
        EXPECT_TRUE(wxFileExists(copy));  // copied at once, kept whatever the dialog did
        EXPECT_EQ(RegistryCustomNames(registry), s.names);
        EXPECT_EQ(StoredNames(stored), s.names);
        const int customs = wxString(s.names).Freq(wxT(';'));
        EXPECT_EQ(QData(&registry, registry.GetReportTable()).TGetSize(), systemReports + customs);
    }
}
}  // namespace
