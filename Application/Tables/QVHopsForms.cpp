// The forms of the hops table: the full edit form (its timing fields follow the use), the short
// form of a recipe's hop with its details button, the recipe editor's chooser, the chooser without
// a form and the inventory form, with their refresh functions.
#include "Tables/QVHops.h"

#include "QData.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"

#include <wx/stattext.h>

namespace
{
// The style that makes a field's control fill its cell (multi-line notes).
const int HOP_FILL_CELL = 0x800000;

// The timing fields of a use: a dry hop's days, start and stage; else the boil time and, for a
// whirlpool, the temperature it stands at.
std::vector<int> TimingFields(int use)
{
    if (use == QVHops::USE_DRY)
        return {F_H_DRY_TIME, F_H_DRY_START, F_H_DRY_PHASE};
    if (use == QVHops::USE_WHIRLPOOL)
        return {F_H_TIME, F_H_WHIRLPOOL_TEMP};
    return {F_H_TIME};
}

void Append(std::vector<int>& fields, const std::vector<int>& more)
{
    fields.insert(fields.end(), more.begin(), more.end());
}

// Enables the timing fields that the use has.
void EnableTiming(wxWindow* panel, QData& hop)
{
    const int use = hop.GetInt(F_H_USE);
    hop.EnableDlgField(panel, F_H_TIME, use != QVHops::USE_DRY);
    hop.EnableDlgField(panel, F_H_WHIRLPOOL_TEMP, use == QVHops::USE_WHIRLPOOL);
    for (int id : {F_H_DRY_TIME, F_H_DRY_START, F_H_DRY_PHASE})
        hop.EnableDlgField(panel, id, use == QVHops::USE_DRY);
}
}  // namespace

VSizer* QVHops::HopsSizerFunc(wxWindow* parent, QData* hop, int)
{
    VSizerFactory f(parent, *hop);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(f.GetGroup({F_H_NAME, F_H_ORIGIN}, nullptr), 0, false, 1);
    VSizer* row = VSizer::NewBoxSizer(1);
    row->Add(f.GetLabeledGroup(S_HOP_TITLE_AMOUNT, {F_H_AMOUNT, F_H_PRICE}, nullptr, false), 0,
             false, 1);
    if (hop->GetInt(F_H_IN_RECIPE))
    {
        std::vector<int> use = {F_H_USE};
        Append(use, TimingFields(hop->GetInt(F_H_USE)));
        row->Add(f.GetLabeledGroup(S_HOP_TITLE_USE, use, nullptr, false), 0, false, 1);
    }
    box->Add(row, 0, false, 1);
    row = VSizer::NewBoxSizer(1);
    row->Add(f.GetLabeledGroup(S_HOP_TITLE_KIND, {F_H_TYPE, F_H_FORM}, nullptr, false), 0, false,
             1);
    row->Add(f.GetLabeledGroup(S_HOP_TITLE_ACIDS, {F_H_ALPHA, F_H_BETA}, nullptr, false), 0, false,
             1);
    box->Add(row, 0, false, 1);
    box->Add(f.GetGroup({F_H_ALPHA_NOTE}, nullptr), 0, false, 1);
    box->Add(f.GetLabeledGroup(S_HOP_TITLE_STORAGE, {F_H_HSI}, nullptr, false), 0, false, 1);
    box->Add(f.GetField(F_H_NOTES, HOP_FILL_CELL), 1, true, 1);
    return box;
}

VSizer* QVHops::HopsEditSizerFunc(wxWindow* parent, QData* hop, int)
{
    VSizerFactory f(parent, *hop);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(f.GetTitleBar(F_H_NAME, 0), 0, true, 1);
    std::vector<int> timing = {F_H_AMOUNT, F_H_USE};
    Append(timing, TimingFields(hop->GetInt(F_H_USE)));
    VSizer* row = VSizer::NewBoxSizer(1);
    row->Add(f.GetGroup(timing, nullptr), 0, false, 1);
    row->Add(f.GetGroup({F_H_ALPHA, F_H_FORM, F_H_PRICE}, nullptr), 0, false, 1);
    box->Add(row, 0, false, 1);
    box->Add(f.GetGroup({F_H_ALPHA_NOTE}, nullptr), 0, false, 1);
    box->Add(f.GetButtonGroup({M_HOP_DETAILS}, VButtonLine::Column, 0, VButtonLook::Icon), 0, false,
             1);
    return box;
}

VSizer* QVHops::RecipeAddHopsSizerFunc(wxWindow* parent, QData* hop, int)
{
    VSizerFactory f(parent, *hop);
    VSizer* box = VSizer::NewBoxSizer(0);
    VSizer* row = VSizer::NewBoxSizer(1);
    row->Add(f.GetGroup({F_H_AMOUNT, F_H_USE, F_H_TIME, F_H_WHIRLPOOL_TEMP}, nullptr), 0, false, 1);
    row->Add(f.GetGroup({F_H_ALPHA, F_H_FORM, F_H_DRY_TIME, F_H_DRY_START, F_H_DRY_PHASE}, nullptr),
             0, false, 1);
    if (QVTableFrame::IsRecipeEdited())
    {
        row->AsSizer()->AddStretchSpacer(1);
        row->Add(f.GetButtonGroup({M_ADD_HOP_TO_RECIPE, M_CHOOSER_NEW_HOP}, VButtonLine::Column, 0,
                                  VButtonLook::Icon),
                 0, false, 1);
    }
    box->Add(row, 0, false, 1);
    return box;
}

VSizer* QVHops::HopEmptySizerFunc(wxWindow*, QData*, int)
{
    return VSizer::NewBoxSizer(0);  // the chooser shows only its list
}

VSizer* QVHops::InventoryAddHopsSizer(wxWindow* parent, QData* hop, int)
{
    VSizerFactory f(parent, *hop);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(f.GetGroup({F_H_AMOUNT, F_H_PRICE}, nullptr), 0, false, 1);
    return box;
}

void QVHops::RefreshHopDialog(wxWindow* panel, QData* hop, int changedFieldId)
{
    if (!hop || !panel)
        return;
    if (changedFieldId == F_H_USE)
        if (VPanel* form = wxDynamicCast(panel, VPanel))
            form->UpdatePanelSizerDeferred();  // the timing fields of the new use
    if (changedFieldId == F_H_FORM)
        hop->UpdateFieldUnits(*panel, F_H_AMOUNT);  // extracts are measured by volume
    if (!hop->GetInt(F_H_IN_RECIPE))
        return;
    // A whirlpool hop's time is how long it stands.
    wxStaticText* label =
        wxDynamicCast(panel->FindWindow(QData::GetFieldLabelId(F_H_TIME)), wxStaticText);
    if (!label)
        return;
    wxString text;
    if (hop->GetInt(F_H_USE) == USE_WHIRLPOOL)
        text = QGetRes()->GetString(S_HOP_STAND_TIME);
    else
        QGetRes()->GetLabel(F_H_TIME, text);
    label->SetLabel(text);
}

void QVHops::RefreshRecipeAddHops(wxWindow* panel, QData* hop, int changedFieldId)
{
    if (!hop || !panel)
        return;
    if (changedFieldId == VID_CHOOSER_LIST)
    {
        // The chosen variety, with the amount and timing typed for this addition.
        VPanel* chooser =
            QVTableFrame::TakeChosen(panel, *hop,
                                     {F_H_AMOUNT, F_H_TIME, F_H_DRY_TIME, F_H_DRY_START,
                                      F_H_DRY_PHASE, F_H_USE, F_H_WHIRLPOOL_TEMP});
        hop->UpdateFieldUnits(*panel, F_H_AMOUNT);
        if (chooser)
            chooser->UpdateData(/*save=*/false);
    }
    if (changedFieldId == F_H_FORM)
        hop->UpdateFieldUnits(*panel, F_H_AMOUNT);
    EnableTiming(panel, *hop);
}

void QVHops::RefreshInventoryAddHops(wxWindow* panel, QData* hop, int changedFieldId)
{
    if (!hop || !panel || changedFieldId != VID_CHOOSER_LIST)
        return;
    VPanel* chooser = QVTableFrame::TakeChosen(panel, *hop, {F_H_AMOUNT});
    hop->UpdateFieldUnits(*panel, F_H_AMOUNT);
    if (chooser)
        chooser->UpdateData(/*save=*/false);
}

bool QVHops::EditHopDetails(int command, wxWindow& panel, QData& hop)
{
    return QVTableFrame::EditDetails(command, panel, hop);
}
