// The forms of the water table: the full form (the amount only for a water of a recipe), the
// short form of a recipe's water with its details button, the recipe editor's choosers of a
// water and of a target profile, and the inventory form; a chooser keeps the amount typed in it.
#include "Tables/QVWater.h"

#include "QData.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"

namespace
{
// The add and new-item buttons of the choosers, while a recipe is being edited.
void AddRecipeButtons(VSizerFactory& f, VSizer* row)
{
    if (!QVTableFrame::IsRecipeEdited())
        return;
    row->AsSizer()->AddStretchSpacer(1);
    row->Add(f.GetButtonGroup({M_ADD_WATER_TO_RECIPE, M_CHOOSER_NEW_WATER}, VButtonLine::Column, 0,
                              VButtonLook::Icon),
             0, false, 1);
}
}  // namespace

VSizer* QVWater::WaterSizerFunc(wxWindow* parent, QData* water, int)
{
    VSizerFactory f(parent, *water);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(f.GetGroup({F_W_NAME}, nullptr), 0, false, 1);
    if (water->GetInt(F_W_IN_RECIPE))
        box->Add(f.GetGroup({F_W_AMOUNT}, nullptr), 0, false, 1);
    box->Add(f.GetHorzGroup({F_W_PH, F_W_PRICE}, nullptr), 0, false, 1);
    VSizer* row = VSizer::NewBoxSizer(1);
    row->Add(f.GetLabeledGroup(S_WATER_TITLE_IONS,
                               {F_W_CALCIUM, F_W_MAGNESIUM, F_W_SODIUM, F_W_SULFATE, F_W_CHLORIDE,
                                F_W_BICARBONATE},
                               nullptr, false),
             0, false, 1);
    row->Add(f.GetLabeledGroup(
                 S_WATER_TITLE_VALUES,
                 {F_W_ALKALINITY, F_W_HARDNESS, F_W_RA, F_W_COLOR_RANGE, F_W_RATIO, F_W_BALANCE},
                 nullptr, false),
             0, false, 1);
    box->Add(row, 0, false, 1);
    box->Add(f.GetField(F_W_NOTES, 0x800000), 1, true, 1);
    return box;
}

VSizer* QVWater::WaterEditSizerFunc(wxWindow* parent, QData* water, int)
{
    VSizerFactory f(parent, *water);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(f.GetTitleBar(F_W_NAME, 0), 0, true, 1);
    VSizer* row = VSizer::NewBoxSizer(1);
    row->Add(f.GetGroup({F_W_AMOUNT, F_W_PRICE}, nullptr), 0, false, 1);
    row->Add(f.GetGroup({F_W_RA, F_W_RATIO}, nullptr), 0, false, 1);
    box->Add(row, 0, false, 1);
    box->Add(f.GetButtonGroup({M_WATER_DETAILS}, VButtonLine::Column, 0, VButtonLook::Icon), 0,
             false, 1);
    return box;
}

VSizer* QVWater::WaterChooserSizerFunc(wxWindow* parent, QData* water, int)
{
    VSizerFactory f(parent, *water);
    VSizer* row = VSizer::NewBoxSizer(1);
    row->Add(f.GetGroup({F_W_AMOUNT}, nullptr), 0, false, 1);
    AddRecipeButtons(f, row);
    return row;
}

VSizer* QVWater::WaterChooserTgtSizerFunc(wxWindow* parent, QData* water, int)
{
    VSizerFactory f(parent, *water);
    VSizer* row = VSizer::NewBoxSizer(1);
    AddRecipeButtons(f, row);
    return row;
}

VSizer* QVWater::InventoryAddWaterSizer(wxWindow* parent, QData* water, int)
{
    VSizerFactory f(parent, *water);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(f.GetGroup({F_W_AMOUNT, F_W_PRICE}, nullptr), 0, false, 1);
    return box;
}

void QVWater::RefreshWaterChooser(wxWindow* panel, QData* water, int changedFieldId)
{
    if (!water || changedFieldId != VID_CHOOSER_LIST)
        return;
    if (VPanel* chooser = QVTableFrame::TakeChosen(panel, *water, {F_W_AMOUNT}))
        chooser->UpdateData(/*save=*/false);
}

void QVWater::RefreshInventoryWater(wxWindow* panel, QData* water, int changedFieldId)
{
    RefreshWaterChooser(panel, water, changedFieldId);
}

bool QVWater::EditWaterDetails(int command, wxWindow& panel, QData& water)
{
    return QVTableFrame::EditDetails(command, panel, water);
}
