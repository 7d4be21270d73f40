// Tests of the refractometer buttons of a recipe's gravities in real windows: the calculator's
// dialog opens over a panel of the recipe or of a fermentation reading, and confirming or
// cancelling it writes the gravity back, marks it measured and shows it, or leaves everything.
#include "ControlTestSupport.h"
#include "RecipeTestWorld.h"
#include "RefractTestTool.h"
#include "Recipe/QVRecipeTemplates.h"
#include "Tools/QVTools.h"
#include "TablesFormSupport.h"
#include "VDialogTemplate.h"
#include "VDialogTestTypes.h"
#include "VInstall.h"
#include "VUnits.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/frame.h>

#include <functional>

namespace
{
// The forms of the test's own over the recipe and a fermentation reading.
enum
{
    RECIPE_GRAVITIES_FORM = 21700,
    READING_FORM = 21701
};

QData* s_tool = nullptr;  // the calculator's record the document would hand out

bool FindTestTool(QData&, int toolId, QData& tool)
{
    if (toolId != RT_TOOL_REFRACTOMETER || !s_tool)
        return false;
    tool.Attach(s_tool->GetDb(), s_tool->GetId());
    return true;
}

// The templates live as long as the program: the record types keep pointers to them.
VDialogTemplate s_toolForm{RT_TOOL_REFRACTOMETER};
const int s_toolFields[] = {F_RF_CALCULATION, F_RF_READING, F_RF_OG, F_RF_RESULT, 0};
VDialogTemplate s_recipeForm{RECIPE_GRAVITIES_FORM};
const int s_recipeFields[] = {
    F_R_OG, F_R_RUNNING_GRAVITY, F_R_MEASURED_MASH_GRAVITY, F_R_BOIL_GRAV_MEASURED, F_R_FG, 0};
VDialogTemplate s_readingForm{READING_FORM};
const int s_readingFields[] = {F_AD_GRAVITY, 0};

using Popup = bool (*)(int, wxWindow&, QData&);

class RecipeRefractPopupTest : public QVRecipeTest
{
protected:
    static void SetUpTestSuite()
    {
        QVRecipeTest::SetUpTestSuite();
        VInstallUILookups();
    }

    // The calculator's record type with its form: the test's own small one.
    virtual void DeclareTool()
    {
        QSchema* type = DeclareRefractTool(db);
        s_toolForm.SetFieldIds(s_toolFields);
        type->AddDialogTemplate(&s_toolForm);
    }

    void SetUp() override
    {
        QVRecipeTest::SetUp();
        DeclareTool();
        s_recipeForm.SetFieldIds(s_recipeFields);
        db.GetSchema(RT_RECIPE)->AddDialogTemplate(&s_recipeForm);
        s_readingForm.SetFieldIds(s_readingFields);
        db.GetSchema(RT_AGE_DATA)->AddDialogTemplate(&s_readingForm);
        tool.Attach(&db, db.New(RT_TOOL_REFRACTOMETER));
        s_tool = &tool;
        previousFind = QVRecipeTemplates::Services().findToolData;
        QVRecipeTemplates::Services().findToolData = &FindTestTool;
        QGetOpt()->SetDouble(O_REF_WATER, 0);
        QGetOpt()->SetDouble(O_REF_FACTOR, 1);
        g_ad_start_og = 0;
        frame = new wxFrame(nullptr, wxID_ANY, wxT("recipe"), wxDefaultPosition, wxSize(500, 400));
        QInitGraphics(frame);
    }

    void TearDown() override
    {
        // The panel's edit copy lives in the database: the window goes first.
        frame->Destroy();
        wxTheApp->ProcessIdle();
        g_ad_start_og = 0;
        QVRecipeTemplates::Services().findToolData = previousFind;
        s_tool = nullptr;
        tool.Free();
        if (reading.IsValid())
            reading.Free();
        QVRecipeTest::TearDown();
    }

    // A shown panel over `record` laid out by `form`.
    VPanel* Show(QData& record, int form)
    {
        VPanel* panel = new VPanel(frame, wxID_ANY);
        EXPECT_TRUE(panel->InitDialogMode(&db, record.GetId(), form, /*inDialog=*/false, 0,
                                          /*focusFirst=*/false, /*deferLayout=*/false));
        panel->OnInitDialog();
        panel->SetSize(frame->GetClientSize());
        frame->Show();
        PumpFor(50);
        return panel;
    }

    // Runs the button's handler on `panel` while `driver` acts in the calculator's dialog and
    // ends it; the dialog's title is kept.
    void RunPopup(Popup popup, VPanel* panel, const std::function<void(wxDialog*, VPanel*)>& driver)
    {
        title.clear();
        DriveTopForm(
            [&](wxDialog* dialog, VPanel* form)
            {
                title = dialog->GetTitle();
                driver(dialog, form);
            });
        QVAllowModal allow;
        EXPECT_TRUE(popup(0, *panel, panel->GetEditData()));
    }

    static void Confirm(wxDialog* dialog, VPanel*) { EXPECT_TRUE(ClickButton(dialog, VID_OK)); }
    static void Cancel(wxDialog* dialog, VPanel*) { EXPECT_TRUE(ClickButton(dialog, VID_CANCEL)); }

    double Shown(VPanel* panel, int field)
    {
        double value = 0;
        EXPECT_TRUE(ShownText(panel, field).ToCDouble(&value)) << ShownText(panel, field);
        return value;
    }

    QData tool, reading;
    wxFrame* frame = nullptr;
    wxString title;
    bool (*previousFind)(QData&, int, QData&) = nullptr;
};

struct Button
{
    const char* name;
    Popup popup;
    int field;
};

const Button WORT_BUTTONS[] = {
    {"OG", &QVRecipe::OGRefractPopup, F_R_OG},
    {"running", &QVRecipe::SGRunningRefractPopup, F_R_RUNNING_GRAVITY},
    {"mash", &QVRecipe::SGMashRefractPopup, F_R_MEASURED_MASH_GRAVITY},
    {"boil", &QVRecipe::SGBoilRefractPopup, F_R_BOIL_GRAV_MEASURED},
};
}  // namespace

TEST_F(RecipeRefractPopupTest, CancelChangesNothing)
{
    const Button buttons[] = {WORT_BUTTONS[0],
                              WORT_BUTTONS[1],
                              WORT_BUTTONS[2],
                              WORT_BUTTONS[3],
                              {"FG", &QVRecipe::FGRefractPopup, F_R_FG}};
    VPanel* panel = Show(recipe, RECIPE_GRAVITIES_FORM);
    QData& shown = panel->GetEditData();
    for (const Button& b : buttons)
    {
        SCOPED_TRACE(b.name);
        shown.SetDouble(b.field, 1.047);
        shown.MarkSet(b.field, false);
        shown.PutDlgField(panel, b.field);
        RunPopup(b.popup, panel,
                 [](wxDialog* dialog, VPanel* form)
                 {
                     // A new reading typed, then thrown away.
                     TypeInto(form, F_RF_READING, wxT("5"));
                     Cancel(dialog, form);
                 });
        EXPECT_DOUBLE_EQ(shown.GetDouble(b.field), 1.047);
        EXPECT_FALSE(shown.IsMarkedSet(b.field));
        EXPECT_NEAR(Shown(panel, b.field), 1.047, 1e-9);
    }
}

TEST_F(RecipeRefractPopupTest, ConfirmingWritesTheGravityBackMarkedAndShown)
{
    // Factor 1.04 and offset 0.2: a typed reading of 12.2 Brix is (12.2 - 0.2) / 1.04 = 11.538
    // Plato by the wort formula; unchanged, the pre-filled reading gives the field's gravity back
    // (the reading is shown to 0.01 Brix, about 0.00004 SG).
    QGetOpt()->SetDouble(O_REF_FACTOR, 1.04);
    QGetOpt()->SetDouble(O_REF_WATER, 0.2);
    VPanel* panel = Show(recipe, RECIPE_GRAVITIES_FORM);
    QData& shown = panel->GetEditData();
    const struct
    {
        const char* typed;  // nothing: confirmed as pre-filled
        double expected;
    } cases[] = {{"", 1.052}, {"12.2", ToSG(12.0 / 1.04)}};
    for (const Button& b : WORT_BUTTONS)
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << b.name << " typed '" << c.typed << "'");
            shown.SetDouble(b.field, 1.052);
            shown.MarkSet(b.field, false);
            const wxString typed = wxString::FromUTF8(c.typed);
            RunPopup(b.popup, panel,
                     [&](wxDialog* dialog, VPanel* form)
                     {
                         EXPECT_EQ(form->GetEditData().GetInt(F_RF_CALCULATION), 0);
                         if (!typed.empty())
                             TypeInto(form, F_RF_READING, typed);
                         Confirm(dialog, form);
                     });
            EXPECT_NEAR(shown.GetDouble(b.field), c.expected, 0.0001);
            EXPECT_TRUE(shown.IsMarkedSet(b.field));
            EXPECT_NEAR(Shown(panel, b.field), c.expected, 0.001);
        }
    wxString menuName;
    QGetRes()->GetMenuName(RT_TOOL_REFRACTOMETER, menuName);
    EXPECT_EQ(title, menuName);
}

TEST_F(RecipeRefractPopupTest, FinalGravityTakesTheRecipesOriginalGravity)
{
    VPanel* panel = Show(recipe, RECIPE_GRAVITIES_FORM);
    QData& shown = panel->GetEditData();
    shown.SetDouble(F_R_OG, 1.061);
    shown.SetDouble(F_R_FG, 1.014);
    shown.MarkSet(F_R_FG, false);
    // The final-gravity fit gives 1.014 from OG 1.061 at 8.10 Brix (worked out in the recipe's
    // refractometer tests); confirmed unchanged, the pop-up writes 1.014 back, where it took the
    // gravity as 3.57 Plato and wrote about 0.986.
    RunPopup(&QVRecipe::FGRefractPopup, panel,
             [&](wxDialog* dialog, VPanel* form)
             {
                 QData& calculator = form->GetEditData();
                 EXPECT_EQ(calculator.GetInt(F_RF_CALCULATION), 1);
                 EXPECT_DOUBLE_EQ(calculator.GetDouble(F_RF_OG), 1.061);
                 EXPECT_NEAR(calculator.GetDouble(F_RF_READING), 8.10, 0.01);
                 wxImage image = GrabWhenDrawn(dialog, HasDarkPixel);
                 EXPECT_TRUE(HasDarkPixel(image));
                 SaveScreenshot(image, wxT("refract-popup"));
                 Confirm(dialog, form);
             });
    EXPECT_NEAR(shown.GetDouble(F_R_FG), 1.014, 1e-9);
    EXPECT_TRUE(shown.IsMarkedSet(F_R_FG));
    EXPECT_DOUBLE_EQ(shown.GetDouble(F_R_OG), 1.061);
}

TEST_F(RecipeRefractPopupTest, AResultOfNothingLeavesTheFieldAndItsMark)
{
    VPanel* panel = Show(recipe, RECIPE_GRAVITIES_FORM);
    QData& shown = panel->GetEditData();
    for (bool marked : {false, true})
    {
        SCOPED_TRACE(marked ? "marked" : "estimated");
        shown.SetDouble(F_R_FG, 1.012);
        shown.MarkSet(F_R_FG, marked);
        shown.PutDlgField(panel, F_R_FG);
        // The test calculator's third calculation gives no answer.
        RunPopup(&QVRecipe::FGRefractPopup, panel,
                 [](wxDialog* dialog, VPanel* form)
                 {
                     auto* kind = dynamic_cast<wxChoice*>(form->FindWindow(F_RF_CALCULATION));
                     ASSERT_NE(kind, nullptr);
                     kind->SetSelection(2);
                     Confirm(dialog, form);
                 });
        EXPECT_DOUBLE_EQ(shown.GetDouble(F_R_FG), 1.012);
        EXPECT_EQ(shown.IsMarkedSet(F_R_FG), marked);
        EXPECT_NEAR(Shown(panel, F_R_FG), 1.012, 1e-9);
    }
}

TEST_F(RecipeRefractPopupTest, TheLogsFirstReadingIsWortAndLaterOnesFerment)
{
    // The log sets its starting gravity before a reading's dialog opens: 0 while it is empty.
    // Factor 1, offset 0: the wort formula, or with a starting gravity the final-gravity fit,
    // gives the reading's own gravity back when the pre-filled reading is confirmed.
    reading.Attach(&db, db.New(RT_AGE_DATA));
    reading.SetDouble(F_AD_GRAVITY, 1.030);
    VPanel* panel = Show(reading, READING_FORM);
    QData& shown = panel->GetEditData();
    const struct
    {
        double startOG;
        int calculation;
        double og, written;
    } cases[] = {{0, 0, 1.030, 1.030}, {1.048, 1, 1.048, 1.030}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "starting gravity " << c.startOG);
        shown.SetDouble(F_AD_GRAVITY, 1.030);
        g_ad_start_og = c.startOG;
        RunPopup(&QVRecipe::ADRefractPopup, panel,
                 [&](wxDialog* dialog, VPanel* form)
                 {
                     QData& calculator = form->GetEditData();
                     EXPECT_EQ(calculator.GetInt(F_RF_CALCULATION), c.calculation);
                     EXPECT_DOUBLE_EQ(calculator.GetDouble(F_RF_OG), c.og);
                     Confirm(dialog, form);
                 });
        EXPECT_NEAR(shown.GetDouble(F_AD_GRAVITY), c.written, 0.0001);
        EXPECT_NEAR(Shown(panel, F_AD_GRAVITY), c.written, 0.001);
    }
}

TEST_F(RecipeRefractPopupTest, WithoutTheCalculatorsRecordNoDialogOpens)
{
    // No modal dialog is allowed here: one that opened would fail the test program.
    VPanel* panel = Show(recipe, RECIPE_GRAVITIES_FORM);
    QData& shown = panel->GetEditData();
    shown.SetDouble(F_R_OG, 1.050);
    shown.MarkSet(F_R_OG, false);
    s_tool = nullptr;
    EXPECT_TRUE(QVRecipe::OGRefractPopup(0, *panel, shown));
    EXPECT_DOUBLE_EQ(shown.GetDouble(F_R_OG), 1.050);
    EXPECT_FALSE(shown.IsMarkedSet(F_R_OG));
}

namespace
{
// The same buttons over the program's own refractometer tool, its form and its formulas.
class RecipeRealRefractPopupTest : public RecipeRefractPopupTest
{
protected:
    void DeclareTool() override { QVTools::InitAllSchemas(db); }
};
}  // namespace

TEST_F(RecipeRealRefractPopupTest, TheWortButtonsWriteTheToolsGravityBack)
{
    // Factor 1.04 and offset 0.2: 12.2 Brix typed is (12.2 - 0.2) / 1.04 = 11.538 Plato by the
    // tool's wort calculation; the pre-filled reading gives the field's gravity back (to the
    // reading's 0.01 Brix shown).
    QGetOpt()->SetDouble(O_REF_FACTOR, 1.04);
    QGetOpt()->SetDouble(O_REF_WATER, 0.2);
    VPanel* panel = Show(recipe, RECIPE_GRAVITIES_FORM);
    QData& shown = panel->GetEditData();
    for (const char* typed : {"", "12.2"})
    {
        SCOPED_TRACE(testing::Message() << "typed '" << typed << "'");
        const double expected = *typed ? ToSG(12.0 / 1.04) : 1.052;
        shown.SetDouble(F_R_OG, 1.052);
        shown.MarkSet(F_R_OG, false);
        RunPopup(&QVRecipe::OGRefractPopup, panel,
                 [&](wxDialog* dialog, VPanel* form)
                 {
                     // The tool's own form: the wort calculation shows no hydrometer gravity.
                     EXPECT_EQ(form->GetEditData().GetInt(F_RF_CALCULATION), 0);
                     EXPECT_EQ(form->FindWindow(F_RF_OG), nullptr);
                     EXPECT_NE(form->FindWindow(M_CALIBRATE_REFRACT), nullptr);
                     if (*typed)
                         TypeInto(form, F_RF_READING, wxString::FromUTF8(typed));
                     Confirm(dialog, form);
                 });
        EXPECT_NEAR(shown.GetDouble(F_R_OG), expected, 0.0001);
        EXPECT_TRUE(shown.IsMarkedSet(F_R_OG));
        EXPECT_NEAR(Shown(panel, F_R_OG), expected, 0.001);
    }
}

TEST_F(RecipeRealRefractPopupTest, TheFinalGravityButtonUsesTheToolsFinalCalculation)
{
    // OG 1.061 is 14.9746 Plato; 6.5 Brix read less the 0.2 offset is 6.3: 1.001843
    // - 0.002318474 x 14.9746 - 0.000007775 x 14.9746^2 - 0.000000034 x 14.9746^3
    // + 0.00574 x 6.3 + 0.00003344 x 6.3^2 + 0.000000086 x 6.3^3 = 1.002778.
    // Confirmed as pre-filled (8.10 above the offset, 8.30 read), the FG stays 1.014.
    QGetOpt()->SetDouble(O_REF_WATER, 0.2);
    VPanel* panel = Show(recipe, RECIPE_GRAVITIES_FORM);
    QData& shown = panel->GetEditData();
    for (const char* typed : {"", "6.5"})
    {
        SCOPED_TRACE(testing::Message() << "typed '" << typed << "'");
        const double expected = *typed ? 1.002778 : 1.014;
        shown.SetDouble(F_R_OG, 1.061);
        shown.SetDouble(F_R_FG, 1.014);
        shown.MarkSet(F_R_FG, false);
        RunPopup(&QVRecipe::FGRefractPopup, panel,
                 [&](wxDialog* dialog, VPanel* form)
                 {
                     EXPECT_EQ(form->GetEditData().GetInt(F_RF_CALCULATION), 1);
                     EXPECT_NE(form->FindWindow(F_RF_OG), nullptr);
                     EXPECT_NE(form->FindWindow(F_RF_ABV), nullptr);
                     EXPECT_NEAR(form->GetEditData().GetDouble(F_RF_READING), 8.30, 0.01);
                     if (*typed)
                         TypeInto(form, F_RF_READING, wxString::FromUTF8(typed));
                     Confirm(dialog, form);
                 });
        EXPECT_NEAR(shown.GetDouble(F_R_FG), expected, 0.000002);
        EXPECT_TRUE(shown.IsMarkedSet(F_R_FG));
        EXPECT_DOUBLE_EQ(shown.GetDouble(F_R_OG), 1.061);
    }
}
