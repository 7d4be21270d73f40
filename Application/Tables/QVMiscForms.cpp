// The forms of the miscellaneous ingredients table: the full edit form, the short form of a
// recipe's item with its details button, the recipe editor's chooser (which scales the chosen
// item's amount to the recipe's batch) and the inventory form, with their refresh functions.
#include "Tables/QVMisc.h"

#include "QData.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"

namespace
{
// The style that makes a field's control fill its cell (multi-line notes).
const int MISC_FILL_CELL = 0x800000;
}  // namespace

VSizer* QVMisc::MiscSizerFunc(wxWindow* parent, QData* item, int)
{
    VSizerFactory f(parent, *item);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(f.GetGroup({F_M_NAME}, nullptr), 0, false, 1);
    VSizer* price = VSizer::NewBoxSizer(1);
    price->Add(f.GetGroup({F_M_PRICE}, nullptr), 0, false, 1);
    box->Add(price, 0, false, 1);
    std::vector<int> amount = {F_M_AMOUNT, F_M_BATCH_SIZE};
    if (IsAcid(*item))
        amount.push_back(F_M_ACID_CONC);
    VSizer* row = VSizer::NewBoxSizer(1);
    row->Add(f.GetLabeledGroup(S_MISC_TITLE_USE, {F_M_TYPE, F_M_USE_FOR, F_M_USE, F_M_TIME},
                               nullptr, false),
             0, false, 1);
    row->Add(f.GetLabeledGroup(S_MISC_TITLE_AMOUNT, amount, nullptr, false), 0, false, 1);
    box->Add(row, 0, false, 1);
    box->Add(f.GetField(F_M_NOTES, MISC_FILL_CELL), 1, true, 1);
    return box;
}

VSizer* QVMisc::MiscEditSizerFunc(wxWindow* parent, QData* item, int)
{
    VSizerFactory f(parent, *item);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(f.GetTitleBar(F_M_NAME, 0), 0, true, 1);
    std::vector<int> kind = {F_M_TYPE, F_M_PRICE};
    if (IsAcid(*item))
        kind.push_back(F_M_ACID_CONC);
    VSizer* row = VSizer::NewBoxSizer(1);
    row->Add(f.GetGroup({F_M_AMOUNT, F_M_USE, F_M_TIME}, nullptr), 0, false, 1);
    row->Add(f.GetGroup(kind, nullptr), 0, false, 1);
    box->Add(row, 0, false, 1);
    box->Add(f.GetButtonGroup({M_MISC_DETAILS}, VButtonLine::Column, 0, VButtonLook::Icon), 0,
             false, 1);
    return box;
}

VSizer* QVMisc::MiscChooserSizerFunc(wxWindow* parent, QData* item, int)
{
    VSizerFactory f(parent, *item);
    VSizer* box = VSizer::NewBoxSizer(1);
    box->Add(f.GetGroup({F_M_AMOUNT, F_M_USE, F_M_TIME}, nullptr), 0, false, 1);
    if (QVTableFrame::IsRecipeEdited())
    {
        box->AsSizer()->AddStretchSpacer(1);
        box->Add(f.GetButtonGroup({M_ADD_MISC_TO_RECIPE, M_CHOOSER_NEW_MISC}, VButtonLine::Column,
                                  0, VButtonLook::Icon),
                 0, false, 1);
    }
    return box;
}

VSizer* QVMisc::InventoryAddMiscSizer(wxWindow* parent, QData* item, int)
{
    VSizerFactory f(parent, *item);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(f.GetGroup({F_M_AMOUNT, F_M_PRICE}, nullptr), 0, false, 1);
    return box;
}

void QVMisc::RefreshMiscDialog(wxWindow* panel, QData* item, int)
{
    if (!item || !panel)
        return;
    // The amount's unit may have changed: the stock and the price are given in it.
    item->UpdateFieldUnits(*panel, F_M_INVENTORY);
    item->UpdateFieldUnits(*panel, F_M_PRICE);
    panel->Refresh();
}

void QVMisc::RefreshMiscChooser(wxWindow* panel, QData* item, int changedFieldId)
{
    if (!item || changedFieldId != VID_CHOOSER_LIST)
        return;
    // The item is given for its batch size; the recipe's batch (preset by the caller) stays.
    VPanel* chooser = QVTableFrame::TakeChosen(panel, *item, {F_M_BATCH_VOLUME});
    if (!chooser)
        return;
    const double batchSize = item->GetDouble(F_M_BATCH_SIZE);
    if (batchSize > 0)
        item->SetDouble(F_M_AMOUNT, item->GetDouble(F_M_AMOUNT) *
                                        item->GetDouble(F_M_BATCH_VOLUME) / batchSize);
    chooser->UpdateData(/*save=*/false);
}

void QVMisc::RefreshInventoryMisc(wxWindow* panel, QData* item, int changedFieldId)
{
    if (!item || changedFieldId != VID_CHOOSER_LIST)
        return;
    if (VPanel* chooser = QVTableFrame::TakeChosen(panel, *item, {F_M_AMOUNT}))
        chooser->UpdateData(/*save=*/false);
}

bool QVMisc::EditMiscDetails(int command, wxWindow& panel, QData& item)
{
    return QVTableFrame::EditDetails(command, panel, item);
}
