// The forms of the equipment table: the full edit form, whose groups follow the equipment type
// and its boil flag, with its refresh (a calculated boil size shown read-only), and the recipe
// editor's chooser of a profile with its new-item and add-on buttons.
#include "Tables/QVEquip.h"

#include "QData.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"

namespace
{
// Set only while the refresh asks for a rebuild, so that nothing it starts refreshes again.
bool g_rebuildGuard = false;
}  // namespace

VSizer* QVEquip::EquipSizerFunc(wxWindow* parent, QData* e, int)
{
    VSizerFactory f(parent, *e);
    const int type = e->GetInt(F_E_TYPE);
    const bool mash = IsMashType(type);
    VSizer* top = VSizer::NewBoxSizer(0);
    VSizer* grid = VSizer::NewFlexGridSizer(2);
    auto addCell = [&](std::initializer_list<VSizer*> groups, bool expand)
    {
        VSizer* cell = VSizer::NewBoxSizer(0);
        for (VSizer* group : groups)
            cell->Add(group, 0, expand, 1);
        grid->Add(cell, 0, true, 1);
    };
    // 1. What the equipment is, and its batch.
    std::vector<int> kind = {F_E_NAME, F_E_TYPE};
    if (mash)
        kind.push_back(F_E_EFFICIENCY);
    if (type >= CIDER)
        kind.push_back(F_E_HAS_BOIL);
    addCell({f.GetLabeledGroup(S_EQUIP_TITLE_EQUIP, kind, nullptr, false)}, false);
    addCell(
        {f.GetLabeledGroup(S_EQUIP_TITLE_BATCH,
                           {F_E_BATCH_SIZE, F_E_FERMENTER_LOSS, F_E_FINAL_VOLUME}, nullptr, false)},
        false);
    // 2. Mash, boil and hot wort, for equipment that boils.
    if (ShowsBoil(*e))
    {
        if (mash)
            addCell(
                {f.GetLabeledGroup(S_EQUIP_TITLE_TUN,
                                   {F_E_TUN_VOLUME, F_E_TUN_WEIGHT, F_E_TUN_HEAT}, nullptr, false),
                 f.GetTextGroup({S_EQUIP_HINT_TUN, S_EQUIP_HINT_TUN_2}, 0),
                 f.GetLabeledGroup(S_EQUIP_TITLE_MASH,
                                   {F_E_MASH_ADDITION, F_E_LAUTER_DEADSPACE, F_E_ADJ_DEADSPACE,
                                    F_E_TOP_UP_KETTLE, F_E_ACID_MODEL},
                                   nullptr, false)},
                true);
        addCell({f.GetLabeledGroup(S_EQUIP_TITLE_BOIL,
                                   {F_E_BOIL_SIZE, F_E_CALC_BOIL, F_E_BOIL_TIME, F_E_BOIL_OFF,
                                    F_E_BOIL_OFF_HOURLY, F_E_TOTAL_BOIL_OFF},
                                   nullptr, false),
                 f.GetLabeledGroup(
                     S_EQUIP_TITLE_AFTER_BOIL,
                     {F_E_POST_BOIL_VOLUME, F_E_COOL_LOSS_PCT, F_E_TRUB_LOSS, F_E_TOP_UP_WATER},
                     nullptr, false)},
                true);
        VSizer* elevation = f.GetLabeledGroup(
            S_EQUIP_TITLE_ELEVATION, {F_E_ELEVATION, F_E_POST_BOIL_TIME, F_E_POST_BOIL_UTIL},
            nullptr, false);
        VSizer* hops = f.GetLabeledGroup(S_EQUIP_TITLE_HOPS, {F_E_HOP_UTIL}, nullptr, false);
        VSizer* hint = f.GetTextGroup({S_EQUIP_HINT_HOPS}, 0);
        if (mash)
        {
            addCell({elevation}, true);
            addCell({hops, hint}, true);
        }
        else
            addCell({elevation, hops, hint}, false);
    }
    top->Add(grid, 1, false, 1);
    top->Add(f.GetField(F_E_NOTES, QVTableFrame::FILL_CELL), 0, true, 1);
    return top;
}

void QVEquip::RefreshEquipDialog(wxWindow* panel, QData* e, int changedFieldId)
{
    if (!e || !panel || g_rebuildGuard)
        return;
    const bool calculated = e->GetInt(F_E_CALC_BOIL) != 0;
    e->SetFieldReadOnly(panel, F_E_BOIL_SIZE, calculated);
    if (calculated)
    {
        EquipRecalculate(*e);
        e->PutDlgField(panel, F_E_BOIL_SIZE);
    }
    if (changedFieldId == F_E_TYPE || changedFieldId == F_E_HAS_BOIL)
        if (VPanel* form = wxDynamicCast(panel, VPanel))
        {
            g_rebuildGuard = true;
            form->UpdatePanelSizerDeferred();  // the groups the new type calls for
            g_rebuildGuard = false;
        }
}

VSizer* QVEquip::EquipChooserFunc(wxWindow* parent, QData* e, int)
{
    // The chooser shows the list of profiles and its own buttons above this row.
    return QVTableFrame::ProfileChooserRow(parent, *e, 0);
}

void QVEquip::RefreshEquipChooser(wxWindow* panel, QData* e, int changedFieldId)
{
    QVTableFrame::RefreshProfileChooser(panel, e, changedFieldId);
}

bool QVEquip::ChooserCreateEquip(int, wxWindow& panel, QData& e)
{
    return QVTableFrame::ChooserCreate(RT_EQUIPMENT, panel, e);
}
