// Tests of the Design tab on real panels under Xvfb: which rows a recipe shows, the tool bar, the
// custom-field grid, the glass picture, the colour chooser, the ingredient buttons' enabling and
// the slider clicks, with pictures of the tab and the chooser for a person to look at.
#include "EditorLayoutWorld.h"
#include "Editor/QVEditorList.h"
#include "Editor/QVEditorRules.h"
#include "QVTestSupport.h"
#include "Tables/QVGrain.h"
#include "VListCtrl.h"

#include <wx/bmpbuttn.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/panel.h>
#include <wx/toolbar.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// What the links to the frame were asked: tool bars (view, window id) and commands.
std::vector<std::pair<int, int>> g_toolbars;
std::vector<int> g_commands;

wxSizer* RecordToolbar(wxWindow* parent, int viewId, int windowId)
{
    g_toolbars.emplace_back(viewId, windowId);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(new wxToolBar(parent, windowId));
    return sizer;
}

void RecordCommand(wxWindow&, int command)
{
    g_commands.push_back(command);
}

class DesignTabTest : public EditorLayoutTest
{
protected:
    DesignTabTest()
    {
        g_toolbars.clear();
        g_commands.clear();
        QVRecipeEditor::GetLinks().genToolbar.Set(&RecordToolbar);
        QVRecipeEditor::GetLinks().sendFrameCommand.Set(&RecordCommand);
    }

    // The swatch the glass button shows: the red channel of the test's picture.
    static int ShownGlass(wxWindow* page)
    {
        auto* button = wxDynamicCast(page->FindWindow(F_R_IMAGE), wxBitmapButton);
        return button ? button->GetBitmap().ConvertToImage().GetRed(1, 1) : -1;
    }

    // The custom field records of table 8031 naming recipe fields.
    void SetCustomFields(const std::vector<int>& fieldIds)
    {
        if (!db.GetTopTable(RT_CUSTOM_FIELDS))
            db.AddTopTable(db.NewTable(RT_CUSTOM_FIELDS, RT_CUSTOM_FIELDS, nullptr, true, 8),
                           RT_CUSTOM_FIELDS);
        QData table(&db, db.GetTopTable(RT_CUSTOM_FIELDS));
        table.TEmpty(/*unlink=*/false);
        for (int field : fieldIds)
        {
            QData item(&db, db.New(RT_CUSTOM_FIELDS));
            item.SetInt(F_CF_FIELD_ID, field);
            table.TAdd(item.GetId());
        }
    }
};

// The rows follow the recipe: bitterness when something is boiled (every beer; a mead only with
// a boiled grain), colour only for a beer, the alcohol row always, the mash rows only when mashed.
// The frame's tool bar of the Design tab stands in the top row with window id 10829.
TEST_F(DesignTabTest, RowsFollowTheTypeAndTheBoil)
{
    struct Case
    {
        int type;
        bool boiledGrain;
        bool bitterness, colour, mash;
    } cases[] = {
        {QVEditorRules::ALL_GRAIN, false, true, true, true},
        {QVEditorRules::EXTRACT, false, true, true, false},
        {QVEditorRules::PARTIAL_MASH, false, true, true, true},
        {QVEditorRules::CIDER, false, false, false, false},
        {QVEditorRules::MEAD, true, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        recipe.SetInt(F_R_TYPE, c.type);
        if (c.boiledGrain)
        {
            QData honey = AddIngredient(recipe, RT_GRAIN, F_G_NAME, wxT("Honey"));
            honey.SetInt(F_G_USE, QVGrain::USE_BOIL);
        }
        ASSERT_EQ(recipe.GetInt(F_R_HAS_BOIL_ING) != 0, c.bitterness);
        g_toolbars.clear();
        VPanel* page = Open(S_R_FORM_DESIGN);
        EXPECT_EQ(Has(page, F_R_IBU_SLIDER), c.bitterness);
        EXPECT_EQ(Has(page, F_R_IBU_RANGE), c.bitterness);
        EXPECT_EQ(Has(page, F_R_COLOR_SLIDER), c.colour);
        EXPECT_EQ(Has(page, F_R_EST_COLOR), c.colour);
        EXPECT_EQ(Has(page, F_R_EQUIP_ADJUST), c.mash);
        EXPECT_EQ(Has(page, M_R_EDIT_MASH), c.mash);
        for (int always : {F_R_OG_SLIDER, F_R_ABV_SLIDER, F_R_ABV_RANGE, F_R_AGE_NAME,
                           F_R_CARB_NAME, F_R_CARBONATION, F_R_INGREDIENTS, F_RECIPE_NAME,
                           F_R_LOCKED, F_R_STYLE_NAME, M_RECIPE_ADD_WATER, M_R_TIME_DOWN})
            EXPECT_TRUE(Has(page, always)) << always;
        ASSERT_EQ(g_toolbars.size(), 1u);
        EXPECT_EQ(g_toolbars[0], std::make_pair(int(S_R_FORM_DESIGN), 10829));
        EXPECT_TRUE(Has(page, 10829));
        if (c.type == QVEditorRules::ALL_GRAIN)
        {
            PumpFor(200);
            SaveScreenshot(GrabWindow(frame), wxT("editor-design-all-grain"));
        }
        Close(page);
    }
}

// The custom-field grid has min(n, 3) columns (at least 1) and n / columns + 1 rows; the button
// that edits the custom fields takes the last cell. Each aligned column is a label and a control.
TEST_F(DesignTabTest, CustomFieldGridHasItsShape)
{
    struct Case
    {
        std::vector<int> fields;
        int columns, rows;
    } cases[] = {
        {{}, 1, 1},
        {{F_R_OG, F_R_FG}, 2, 2},
        {{F_R_OG, F_R_FG, F_R_BOIL_VOL_MEASURED, F_R_MEASURED_VOLUME}, 3, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fields.size());
        SetCustomFields(c.fields);
        VPanel* page = Open(S_R_FORM_DESIGN);
        wxWindow* button = page->FindWindow(M_R_CUSTOM_FIELDS);
        ASSERT_NE(button, nullptr);
        auto* grid = dynamic_cast<wxFlexGridSizer*>(button->GetContainingSizer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetCols(), 2 * c.columns);
        EXPECT_EQ(grid->GetEffectiveRowsCount(), c.rows);
        for (int field : c.fields)
            EXPECT_NE(grid->GetItem(page->FindWindow(field), /*recursive=*/true), nullptr) << field;
        Close(page);
    }
}

// The glass: the beer glass of the estimated colour while the swatch is -1, small; the wine glass
// of the swatch once one is chosen; the large beer glass for the colour adjustment's target; the
// estimated colour's again at the page's next refresh. Without pictures the tab has no glass
// button.
TEST_F(DesignTabTest, GlassFollowsTheSwatchAndTheColour)
{
    VPanel* page = Open(S_R_FORM_DESIGN);
    QData& edited = page->GetEditData();
    const double colour = edited.GetDouble(F_R_EST_COLOR);
    ASSERT_FALSE(GlassAsks().empty());
    EXPECT_FALSE(GlassAsks().back().wine);
    EXPECT_DOUBLE_EQ(GlassAsks().back().value, colour);
    EXPECT_FALSE(GlassAsks().back().large);
    EXPECT_EQ(ShownGlass(page), int(colour) % 256);

    edited.SetInt(F_R_GLASS_SWATCH, 1500);
    QVRecipeEditor::RefreshGlassBitmap(page, &edited, F_R_EST_COLOR);
    EXPECT_TRUE(GlassAsks().back().wine);
    EXPECT_EQ(GlassAsks().back().value, 1500);
    EXPECT_FALSE(GlassAsks().back().large);
    EXPECT_EQ(ShownGlass(page), 1500 % 256);

    edited.SetInt(F_R_GLASS_SWATCH, -1);
    edited.SetDouble(F_R_TARGET_COLOR, 17);
    QVRecipeEditor::RefreshGlassBitmap(page, &edited, F_R_TARGET_COLOR);
    EXPECT_FALSE(GlassAsks().back().wine);
    EXPECT_EQ(GlassAsks().back().value, 17);
    EXPECT_TRUE(GlassAsks().back().large);
    EXPECT_EQ(ShownGlass(page), 17);
    // The page's refresh after any change shows the estimated colour's glass again.
    page->RefreshCalc(F_R_BREWER);
    EXPECT_FALSE(GlassAsks().back().wine);
    EXPECT_DOUBLE_EQ(GlassAsks().back().value, edited.GetDouble(F_R_EST_COLOR));
    EXPECT_FALSE(GlassAsks().back().large);
    Close(page);

    QVTableFrame::GetLinks().getBeerGlass.Set(nullptr);
    page = Open(S_R_FORM_DESIGN);
    EXPECT_FALSE(Has(page, F_R_IMAGE));
    Close(page);
}

// The colour chooser starts on the recipe's swatch (code 0 for a beer's -1) and stores the
// button's code on OK: button 9770 is code (9770 - 9752) x 100 = 1800. Cancel keeps the swatch.
TEST_F(DesignTabTest, ColourChooserStoresTheChosenSwatch)
{
    struct Case
    {
        int start;
        int focused;  // the button focused when the chooser opens
        int click;    // 0: none
        int answer;
        int stored;
    } cases[] = {
        {-1, 9752, 9770, VID_OK, 1800},
        {2400, 9776, 9752, VID_CANCEL, 2400},
        {300, 9755, 9752, VID_OK, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.start);
        recipe.SetInt(F_R_GLASS_SWATCH, c.start);
        VPanel* page = Open(S_R_FORM_DESIGN);
        QData& edited = page->GetEditData();
        wxTheApp->CallAfter(
            [&]
            {
                wxDialog* dialog = TopDialog();
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->GetTitle(), wxT("Choose Color"));
                int buttons = 0;
                for (int i = 0; i < QVEditorRules::SWATCH_COUNT; ++i)
                    buttons += dialog->FindWindow(9752 + i) != nullptr;
                EXPECT_EQ(buttons, 33);
                EXPECT_TRUE(PumpUntil(
                    [&] { return wxWindow::FindFocus() == dialog->FindWindow(c.focused); }));
                if (c.start == -1)
                    SaveScreenshot(GrabWindow(dialog), wxT("editor-colour-chooser"));
                ClickButton(dialog, c.click);
                EXPECT_EQ(wxWindow::FindFocus(), dialog->FindWindow(c.click));
                ClickButton(dialog, c.answer);
            });
        {
            QVAllowModal allow;
            EXPECT_TRUE(QVRecipeEditor::ChooseColorIcon(M_R_CHOOSE_COLOR, *page, edited));
        }
        EXPECT_EQ(edited.GetInt(F_R_GLASS_SWATCH), c.stored);
        if (c.stored >= 0)
        {
            EXPECT_EQ(ShownGlass(page), c.stored % 256);
        }
        Close(page);
    }
}

// The ingredient buttons: one hop or an extract allows every one-row button and the time steps,
// a yeast or a base grain not the time steps, none selected nothing, a lock nothing at all.
// Paste follows the clipboard; delete follows its list with its label.
TEST_F(DesignTabTest, IngredientButtonsFollowTheSelection)
{
    AddIngredient(recipe, RT_HOPS, F_H_NAME, wxT("Cascade"));
    AddIngredient(recipe, RT_YEAST, F_Y_NAME, wxT("Ale yeast"));
    AddIngredient(recipe, RT_GRAIN, F_G_NAME, wxT("Pale malt"));
    QData extract = AddIngredient(recipe, RT_GRAIN, F_G_NAME, wxT("Light extract"));
    extract.SetInt(F_G_TYPE, QVGrain::EXTRACT);
    struct Case
    {
        const wchar_t* selected;  // names, "" for none
        bool locked;
        int clipboard;
        bool cut, edit, time, paste, remove;
    } cases[] = {
        {L"Cascade", false, 0, true, true, true, false, true},
        {L"Light extract", false, 2, true, true, true, true, true},
        {L"Ale yeast", false, 0, true, true, false, false, true},
        {L"Pale malt", false, 1, true, true, false, true, true},
        {L"", false, 1, false, false, false, true, false},
        {L"Cascade", true, 3, false, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format(wxT("%ls locked %d"), c.selected, c.locked));
        recipe.SetInt(F_R_LOCKED, c.locked ? 1 : 0);
        VPanel* page = Open(S_R_FORM_DESIGN);
        auto* list = dynamic_cast<VListCtrl*>(page->FindWindow(F_R_INGREDIENTS));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetRowCount(), 4);
        // The clipboard holds copies of the first rows.
        QVEditorList::FreeIngredientClipboard();
        list->DeSelectAll();
        for (int row = 0; row < c.clipboard; ++row)
            list->SelectItem(row, /*exclusive=*/false);
        if (c.clipboard)
        {
            ASSERT_TRUE(
                QVEditorList::CopyIngredients(M_R_COPY_INGREDIENTS, *page, page->GetEditData()));
        }
        ASSERT_EQ(QVEditorList::IngredientClipboardCount(), c.clipboard);
        list->DeSelectAll();
        for (int row = 0; row < list->GetRowCount(); ++row)
            if (QData(&db, list->GetRowKey(row)).GetName() == c.selected)
                list->SelectItem(row, /*exclusive=*/true);
        ASSERT_EQ(list->GetNSelected(), *c.selected ? 1 : 0);
        const std::pair<int, bool> answers[] = {
            {M_R_CUT_INGREDIENTS, c.cut},  {M_R_COPY_INGREDIENTS, c.cut},
            {M_R_DUPLICATE, c.cut},        {M_R_EDIT_INGREDIENT, c.edit},
            {M_R_AMOUNT_UP, c.edit},       {M_R_SUBSTITUTE, c.edit},
            {M_R_SAVE_INGREDIENT, c.edit}, {M_R_TIME_UP, c.time},
            {M_R_TIME_DOWN, c.time},       {M_R_PASTE_INGREDIENTS, c.paste}};
        for (const auto& [id, enabled] : answers)
        {
            wxUpdateUIEvent event(id);
            EXPECT_TRUE(QVRecipeEditor::UpdateIngButtons(*page, page->GetEditData(), event));
            EXPECT_TRUE(event.GetSetEnabled()) << id;
            EXPECT_EQ(event.GetEnabled(), enabled) << id;
        }
        wxUpdateUIEvent remove(M_R_DELETE_INGREDIENT);
        QVRecipeEditor::UpdateIngButtons(*page, page->GetEditData(), remove);
        EXPECT_FALSE(remove.GetSetEnabled());  // through the button itself
        EXPECT_EQ(page->FindWindow(M_R_DELETE_INGREDIENT)->IsEnabled(), c.remove);
        wxUpdateUIEvent other(F_R_BREWER);
        QVRecipeEditor::UpdateIngButtons(*page, page->GetEditData(), other);
        EXPECT_FALSE(other.GetSetEnabled());  // not an ingredient button: left alone
        Close(page);
    }
    QVEditorList::FreeIngredientClipboard();
}

// The delete button of the water agents follows the agent list of the Water tab.
TEST_F(DesignTabTest, AgentDeleteButtonFollowsItsList)
{
    QData salt = AddIngredient(recipe, RT_MISC, F_M_NAME, wxT("Gypsum"));
    salt.SetInt(F_M_TYPE, QVMisc::WATER_AGENT);  // a gypsum by its name
    VPanel* page = Open(S_R_FORM_WATER);
    auto* agents = dynamic_cast<VListCtrl*>(page->FindWindow(F_R_MISCING));
    ASSERT_NE(agents, nullptr);
    ASSERT_EQ(agents->GetRowCount(), 1);
    for (bool selected : {false, true, false})
    {
        SCOPED_TRACE(selected);
        if (selected)
            agents->SelectItem(0, /*exclusive=*/true);
        else
            agents->DeSelectAll();
        wxUpdateUIEvent event(M_R_DELETE_AGENT);
        QVRecipeEditor::UpdateIngButtons(*page, page->GetEditData(), event);
        EXPECT_EQ(page->FindWindow(M_R_DELETE_AGENT)->IsEnabled(), selected);
    }
    Close(page);
}

// A click on the gravity, bitterness or colour slider or on the glass becomes the adjust command
// sent to the frame: 7226 -> 7469, 7227 -> 7468, 7228 and 7257 -> 7472; the alcohol slider sends
// nothing. Clicks reach the handler through the tab's own bindings.
TEST_F(DesignTabTest, SliderClicksSendTheAdjustCommands)
{
    VPanel* page = Open(S_R_FORM_DESIGN);
    const std::pair<int, int> cases[] = {{F_R_OG_SLIDER, M_ADJUST_GRAVITY},
                                         {F_R_IBU_SLIDER, M_ADJUST_BITTERNESS},
                                         {F_R_COLOR_SLIDER, M_ADJUST_COLOR},
                                         {F_R_IMAGE, M_ADJUST_COLOR},
                                         {F_R_ABV_SLIDER, 0}};
    for (const auto& [control, command] : cases)
    {
        SCOPED_TRACE(control);
        g_commands.clear();
        wxWindow* window = page->FindWindow(control);
        ASSERT_NE(window, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, control);
        click.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(g_commands, command ? std::vector<int>{command} : std::vector<int>{});
    }
    // Without a frame to take it the click does nothing, and is still the handler's.
    QVRecipeEditor::GetLinks().sendFrameCommand.Set(nullptr);
    EXPECT_TRUE(QVRecipeEditor::OnSliderClick(F_R_OG_SLIDER, *page, page->GetEditData()));
    Close(page);
}

// The style form's glass button asks through the tables' link: the chooser opens on a scratch
// record of the asking form's database and answers the chosen code; a parent that is no form of
// a record opens nothing and answers false.
TEST_F(DesignTabTest, StyleFormsChooseTheirSwatchThroughTheLink)
{
    const auto choose = QVTableFrame::GetLinks().chooseWineSwatch.Get();
    ASSERT_EQ(choose, &QVRecipeEditor::ChooseWineSwatch);
    VPanel* form = Open(S_R_FORM_DESIGN);
    wxTheApp->CallAfter(
        [&]
        {
            wxDialog* dialog = TopDialog();
            ASSERT_NE(dialog, nullptr);
            ClickButton(dialog, QVEditorRules::SwatchButtonId(600));
            ClickButton(dialog, VID_OK);
        });
    int swatch = 2000;
    {
        QVAllowModal allow;
        EXPECT_TRUE(choose(*form, swatch));
    }
    EXPECT_EQ(swatch, 600);
    wxPanel plain(frame);
    EXPECT_FALSE(choose(plain, swatch));
    EXPECT_EQ(swatch, 600);
    Close(form);
}
}  // namespace
