// The Design tab of the recipe editor: its layout, the glass picture, which ingredient buttons are
// enabled, and the clicks on its sliders. The tool bar and the frame that takes the sliders'
// commands belong to the program's frame, which the editor reaches through its links.
#include "Editor/QVRecipeEditor.h"

#include "Editor/QVEditorKeys.h"
#include "Editor/QVEditorList.h"
#include "Editor/QVEditorRules.h"
#include "QData.h"
#include "QDb.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VSizer.h"
#include "VSizerFactory.h"
#include "VToolbar.h"

#include <wx/bmpbuttn.h>
#include <wx/event.h>

#include <vector>

namespace
{
constexpr int BOLD = 0x40000000;
// The ingredient list: expanding, several rows selectable, and a menu on its column headers.
constexpr int INGREDIENT_LIST_FLAGS = 0xa00042;

const std::vector<int> BOLD_ONE = {BOLD};
constexpr int TOOLBAR_MIN_CELLS = 16;  // the tool bar narrows to this many character cells
// The ingredient list's least width: the list and the buttons beside it fit a tab in a window
// 1024 pixels wide, so that none of them lies past the tab's right edge.
constexpr int INGREDIENT_LIST_CELLS = 36;

// A field and the small icon buttons that act on it, side by side.
VSizer* FieldWithButtons(VSizerFactory& f, int fieldId, const std::vector<int>* flags,
                         const std::vector<int>& buttons)
{
    VSizer* row = VSizer::NewBoxSizer(1);
    row->Add(f.GetHorzGroup({fieldId}, flags), 0, false, 0);
    row->AddFlags(f.GetMiniButtonGroup(buttons, 1)->AsSizer(), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                  1);
    return row;
}

// The glass, then the recipe's identity above its equipment, batch, boil and date, each on as
// many lines as the tab's width needs.
VSizer* HeaderRow(VSizerFactory& f, wxWindow* page, QData& recipe)
{
    VSizer* row = VSizer::NewBoxSizer(1);
    if (wxBitmap* glass = QVRecipeEditor::GlassPicture(recipe, F_R_EST_COLOR))
        row->Add(new wxBitmapButton(page, F_R_IMAGE, *glass), 0, false, 1);
    VSizer* right = VSizer::NewBoxSizer(0);
    const std::vector<int> identityFlags = {BOLD, 0, BOLD, 0, 0};
    right->Add(f.GetWrapGroup({F_RECIPE_NAME, F_R_BREWER, F_R_TYPE, F_R_VERSION, F_R_LOCKED},
                              &identityFlags),
               0, true, 1);
    VSizer* equipment = VSizer::NewWrapSizer(1);
    equipment->Add(
        FieldWithButtons(f, F_R_EQUIPMENT_NAME, &BOLD_ONE, {M_EDIT_EQUIPMENT, M_R_SAVE_EQUIPMENT}),
        0, false, 0);
    f.FillFieldRow(equipment, {F_R_BATCH_SIZE, F_R_BOIL_TIME, F_R_DATE}, nullptr);
    right->Add(equipment, 0, true, 1);
    row->Add(right, 1, true, 1);
    return row;
}

// The ingredient list with its command buttons and the add buttons beside it.
VSizer* IngredientRow(VSizerFactory& f)
{
    VSizer* row = VSizer::NewBoxSizer(1);
    row->Add(f.GetNarrowList(F_R_INGREDIENTS, INGREDIENT_LIST_FLAGS,
                             INGREDIENT_LIST_CELLS * G_CharSize.GetWidth()),
             1, true, 1);
    VSizer* buttons = VSizer::NewBoxSizer(0);
    buttons->Add(
        f.GetMiniButtonGroup({M_R_DELETE_INGREDIENT, 0, M_R_CUT_INGREDIENTS, M_R_COPY_INGREDIENTS,
                              M_R_PASTE_INGREDIENTS, 0, M_R_DUPLICATE, 0, M_R_UNDO_INGREDIENT},
                             1),
        0, false, 1);
    buttons->Add(f.GetMiniButtonGroup({M_R_SUBSTITUTE, M_R_SAVE_INGREDIENT, 0, M_R_AMOUNT_UP,
                                       M_R_AMOUNT_DOWN, 0, M_R_TIME_UP, M_R_TIME_DOWN},
                                      1),
                 0, false, 1);
    buttons->Add(f.GetButtonGroup({M_RECIPE_ADD_GRAIN, M_RECIPE_ADD_HOPS, M_RECIPE_ADD_MISC,
                                   M_RECIPE_ADD_YEAST, M_RECIPE_ADD_WATER},
                                  VButtonLine::Column, 0, VButtonLook::Icon),
                 0, true, 1);
    row->Add(buttons, 0, true, 1);
    return row;
}

// The style with the estimates against its ranges: gravity and alcohol always, bitterness when
// something is boiled, colour for a beer.
VSizer* StyleColumn(VSizerFactory& f, const QVDesignRows& rows)
{
    VSizer* column = VSizer::NewBoxSizer(0);
    column->Add(FieldWithButtons(f, F_R_STYLE_NAME, &BOLD_ONE, {M_R_EDIT_STYLE}), 0, false, 1);
    std::vector<int> cells = {F_R_EST_OG, F_R_OG_SLIDER, F_R_OG_RANGE};
    if (rows.bitterness)
        cells.insert(cells.end(), {F_R_IBU, F_R_IBU_SLIDER, F_R_IBU_RANGE});
    if (rows.colour)
        cells.insert(cells.end(), {F_R_EST_COLOR, F_R_COLOR_SLIDER, F_R_COLOR_RANGE});
    cells.insert(cells.end(), {F_R_EST_ABV, F_R_ABV_SLIDER, F_R_ABV_RANGE});
    f.BeginGrid(int(cells.size() / 3), 3, /*aligned=*/true);
    f.AddFieldsToGrid(cells, nullptr);
    column->Add(f.EndAlignedGrid(S_ED_STYLE_GRID), 0, false, 1);
    return column;
}

// The mash (for a mashed recipe), age and carbonation profiles with their buttons.
VSizer* ProfileGrid(VSizerFactory& f, const QVDesignRows& rows)
{
    f.BeginGrid(rows.mash ? 5 : 3, 2, /*aligned=*/true);
    if (rows.mash)
    {
        f.AddFieldToGrid(F_R_MASH_NAME, 0);
        f.AddMiniButtonsToGrid({M_R_EDIT_MASH, M_R_SAVE_MASH});
        f.AddFieldToGrid(F_R_EQUIP_ADJUST, 0);
        f.AddFieldToGrid(0, 0);
    }
    f.AddFieldToGrid(F_R_AGE_NAME, 0);
    f.AddMiniButtonsToGrid({M_R_EDIT_AGE, M_R_SAVE_AGE});
    f.AddFieldToGrid(F_R_CARB_NAME, 0);
    f.AddMiniButtonsToGrid({M_R_EDIT_CARB, M_R_SAVE_CARB});
    f.AddFieldToGrid(F_R_CARBONATION, 0);
    f.AddFieldToGrid(0, 0);
    return f.EndAlignedGrid(S_ED_PROFILE_GRID);
}

// The recipe fields the brewer chose as custom fields (table 8031), in the table's order.
std::vector<int> CustomFieldIds(QData& recipe)
{
    std::vector<int> fieldIds;
    QDb* db = recipe.GetDb();
    QData table(db, db ? db->GetTopTable(RT_CUSTOM_FIELDS) : 0);
    if (!table.IsValid())
        return fieldIds;
    std::vector<int> items;
    table.TGetItems(items);
    for (int id : items)
        fieldIds.push_back(QData(db, id).GetInt(F_CF_FIELD_ID));
    return fieldIds;
}

VSizer* CustomFieldGrid(VSizerFactory& f, QData& recipe)
{
    const std::vector<int> fieldIds = CustomFieldIds(recipe);
    const QVGridShape shape = QVEditorRules::CustomGridShape(int(fieldIds.size()));
    f.BeginGrid(shape.rows, shape.columns, /*aligned=*/true);
    f.AddFieldsToGrid(fieldIds, nullptr);
    f.AddButtonsToGrid({-M_R_CUSTOM_FIELDS});
    return f.EndAlignedGrid(S_ED_CUSTOM_GRID);
}

// The root of the editor that holds `page`: the parent of its notebook, else the page alone.
wxWindow& EditorOf(wxWindow& page)
{
    for (wxWindow* w = &page; w; w = w->GetParent())
        if (w->GetId() == QVRecipeEditor::NOTEBOOK_ID && w->GetParent())
            return *w->GetParent();
    return page;
}

int SelectedIn(wxWindow& within, int listId)
{
    const auto* list = dynamic_cast<VListCtrl*>(within.FindWindow(listId));
    return list ? list->GetNSelected() : 0;
}

// What the buttons depend on: the page's ingredient list, the editor's other lists, the one
// selected ingredient, the clipboard and the lock.
QVButtonInputs ButtonInputs(wxWindow& page, QData& recipe)
{
    QVButtonInputs inputs;
    inputs.locked = recipe.GetInt(F_R_LOCKED) == 1;
    wxWindow& editor = EditorOf(page);
    inputs.agentsSelected = SelectedIn(editor, F_R_MISCING);
    inputs.readingsSelected = SelectedIn(editor, F_R_AGE_DATA);
    inputs.stepsSelected = SelectedIn(editor, F_R_MASH_STEPS);
    if (const auto* list = dynamic_cast<VListCtrl*>(page.FindWindow(F_R_INGREDIENTS)))
    {
        inputs.ingredientsSelected = list->GetNSelected();
        QData item(recipe.GetDb(), list->GetFirstSelectedKey());
        if (inputs.ingredientsSelected == 1 && item.IsValid())
        {
            inputs.selectedRecordType = item.GetType();
            if (inputs.selectedRecordType == RT_GRAIN)
                inputs.selectedGrainType = item.GetInt(F_G_TYPE);
        }
    }
    inputs.clipboardItems = QVEditorList::IngredientClipboardCount();
    return inputs;
}
}  // namespace

VSizer* QVRecipeEditor::RecipeSizerFunc(wxWindow* page, QData* recipe, int)
{
    VSizerFactory f(page, *recipe);
    const QVDesignRows rows =
        QVEditorRules::DesignRows(recipe->GetInt(F_R_TYPE), recipe->GetInt(F_R_HAS_BOIL_ING) != 0);
    VSizer* column = VSizer::NewBoxSizer(0);
    column->Add(TabToolbarRow(page, S_R_FORM_DESIGN, TOOLBAR_ID, TOOLBAR_MIN_CELLS), 0, true, 0);
    column->Add(HeaderRow(f, page, *recipe), 0, true, 1);
    column->Add(IngredientRow(f), 1, true, 1);
    VSizer* grids = VSizer::NewWrapSizer(1);
    grids->Add(StyleColumn(f, rows), 0, false, 1);
    grids->Add(ProfileGrid(f, rows), 0, false, 1);
    column->Add(grids, 0, true, 1);
    column->Add(CustomFieldGrid(f, *recipe), 0, false, 1);
    return column;
}

VSizer* QVRecipeEditor::TabToolbarRow(wxWindow* page, int viewId, int windowId, int narrowestCells)
{
    VSizer* row = VSizer::NewBoxSizer(1);
    wxSizer* bars = GetLinks().genToolbar(page, viewId, windowId);
    if (!bars)
    {
        DLog(wxT("QVRecipeEditor::TabToolbarRow: no tool bar for tab %d"), viewId);
        return row;
    }
    // Only the widest bar narrows: the others beside it keep their tools in sight, and it has
    // the room they leave rather than an equal share (half a row hid the Design tab's Gravity).
    wxSizerItem* widest = nullptr;
    VToolbar* widestBar = nullptr;
    for (wxSizerItem* item : bars->GetChildren())
    {
        auto* bar = dynamic_cast<VToolbar*>(item->GetWindow());
        if (bar && (!widestBar || bar->GetBestSize().x > widestBar->GetBestSize().x))
        {
            widest = item;
            widestBar = bar;
        }
    }
    if (widestBar && narrowestCells > 0)
    {
        widestBar->NarrowWithOverflow(narrowestCells * G_CharSize.GetWidth());
        widest->SetProportion(1);
    }
    row->Add(bars, 1, true, 0);
    return row;
}

wxBitmap* QVRecipeEditor::GlassPicture(QData& recipe, int colourField)
{
    const QVTableFrame::Links& links = QVTableFrame::GetLinks();
    const int swatch = recipe.GetInt(F_R_GLASS_SWATCH);
    if (swatch >= 0)
        return links.getWineGlass(swatch, false);
    return links.getBeerGlass(recipe.GetDouble(colourField), colourField == F_R_TARGET_COLOR);
}

void QVRecipeEditor::RefreshGlassBitmap(wxWindow* page, QData* recipe, int colourField)
{
    auto* button =
        page && recipe ? wxDynamicCast(page->FindWindow(F_R_IMAGE), wxBitmapButton) : nullptr;
    wxBitmap* glass = button ? GlassPicture(*recipe, colourField) : nullptr;
    if (!glass)
        return;
    button->SetBitmap(*glass);
    button->Refresh();
}

bool QVRecipeEditor::UpdateIngButtons(wxWindow& page, QData& recipe, wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    // Most controls are no ingredient button: those are answered without looking at the lists.
    if (QVEditorKeys::ButtonRule(id, QVButtonInputs()) == QVButtonRule::LEAVE)
        return true;
    const QVButtonRule rule = QVEditorKeys::ButtonRule(id, ButtonInputs(page, recipe));
    switch (rule)
    {
    case QVButtonRule::LEAVE:
        break;
    case QVButtonRule::ENABLE_EVENT:
    case QVButtonRule::DISABLE_EVENT:
        event.Enable(rule == QVButtonRule::ENABLE_EVENT);
        break;
    case QVButtonRule::ENABLE_FIELD:
    case QVButtonRule::DISABLE_FIELD:
        // A delete button goes with its label, as the field it stands beside.
        recipe.EnableDlgField(&page, id, rule == QVButtonRule::ENABLE_FIELD);
        break;
    }
    return true;
}

bool QVRecipeEditor::OnSliderClick(int id, wxWindow& page, QData&)
{
    const int command = QVEditorRules::SliderCommand(id);
    if (command)
        GetLinks().sendFrameCommand(page, command);
    return true;
}
