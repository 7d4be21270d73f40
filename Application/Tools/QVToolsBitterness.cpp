// The hop bitterness calculator: a list of hop additions taken from the hop tables, kept with the
// tool's record, and their total bitterness and alpha acid units by the recipe's own formulas.
#include "Tools/QVTools.h"

#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tables/QVHops.h"
#include "Tools/QVToolFrame.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"

namespace
{
typedef QVToolKind K;
typedef QVToolUnits U;

const int g_hopsIds[] = {F_HB_VOLUME, F_HB_BOIL_VOLUME, F_HB_GRAVITY, F_HB_FORMULA,
                         F_HB_HOPS,   F_HB_IBU,         F_HB_AAU,     0};

// The alpha acid units found by the last evaluation of the total bitterness.
double aau = 0;

VListCtrl* HopList(wxWindow& panel)
{
    return wxDynamicCast(panel.FindWindow(F_HB_HOPS), VListCtrl);
}

// The tool's hop table; an assertion when the field holds no table.
bool HopTable(QData& record, QData& table)
{
    table.Attach(record.GetDb(), record.GetObject(F_HB_HOPS));
    QV_ASSERT(table.IsTable(), wxT("QVTools"));
    return table.IsTable();
}

// Every hop in the table is a hop of this "recipe"; their amounts add up to the total.
double TotalAmount(QData& table)
{
    double total = 0;
    for (int i = 0; i < table.TGetSize(); ++i)
    {
        QData item(table.GetDb(), table.TGetItem(i));
        if (!item.IsValid())
            continue;
        item.SetInt(F_H_IN_RECIPE, 1);
        total += item.GetDouble(F_H_AMOUNT);
    }
    return total;
}

// The list filled again with `row` selected when it exists, and the buttons following.
void ShowHopsWithRow(wxWindow& panel, QData& record, VListCtrl& list, int row)
{
    QVTools::UpdateHopsList(&panel, record);
    if (row >= 0 && row < list.GetItemCount())
        list.SelectItem(row, /*exclusive=*/true);
    QVTools::HopsRefresh(&panel, &record, F_HB_HOPS);
}
}  // namespace

void QVTools::InitHBSchema(QDb& db)
{
    static const QVToolField fields[] = {
        {F_HB_GRAVITY, K::Input, U::PlainSG, 1.048},
        {F_HB_VOLUME, K::Input, U::Volume, 640},
        {F_HB_BOIL_VOLUME, K::Input, U::Volume, 768},
        {F_HB_UTILISATION, K::Input, U::Percent, 100},
        {F_HB_FORMULA, K::List, U::Plain, 0, nullptr, 0, L"F_HB_FORMULA", QVToolList::HopFormulas},
        {F_HB_IBU, K::Calc, U::Decimals1, 0, &HopIBUFunc, QVToolFrame::RESULT},
        {F_HB_AAU, K::Calc, U::Decimals1, 0, &HopAAUFunc},
    };
    QSchema* tool = QVToolFrame::NewTool(db, RT_TOOL_BITTERNESS, L"Tool.Bitterness");
    if (!tool)
        return;
    QVToolFrame::DeclareFields(*tool, fields);
    // The hops are records of the hop type owned by the tool's record and stored with it.
    tool->AddTable(F_HB_HOPS, L"Hops", M_GROUP_INGREDIENTS);
    tool->SetFieldCtrlSize(F_HB_HOPS,
                           wxSize(70 * G_CharSize.GetWidth(), 15 * G_CharSize.GetHeight()));
    QVToolFrame::RegisterTemplate(*tool, g_hopsIds, &HopsSizerFunc, &HopsRefresh);
    VDialogTemplate& form = GetTemplate(RT_TOOL_BITTERNESS);
    form.AddHandler(M_HB_ADD_HOP, &AddHops);
    form.AddHandler(M_HB_DELETE_HOP, &DeleteHops);
    form.AddHandler(M_HB_EDIT_HOP, &EditHops);
    form.AddHandler(F_HB_HOPS, &EditHops);  // a row of the list activated
}

VSizer* QVTools::HopsSizerFunc(wxWindow* parent, QData* record, int)
{
    QV_ASSERT(record && record->IsValid(), wxT("QVToolsBitterness.cpp"));
    if (!record || !record->IsValid())
        return nullptr;
    VSizerFactory factory(parent, *record);
    VSizer* inputs = VSizer::NewBoxSizer(1);
    inputs->Add(factory.GetGroup({F_HB_VOLUME, F_HB_BOIL_VOLUME, F_HB_GRAVITY}, nullptr), 0, true,
                4);
    inputs->Add(factory.GetGroup({F_HB_FORMULA, F_HB_IBU, F_HB_AAU}, nullptr), 0, true, 4);
    VSizer* hops = VSizer::NewBoxSizer(1);
    hops->Add(factory.GetField(F_HB_HOPS, 0), 1, true, 4);
    hops->Add(factory.GetButtonGroup({M_HB_ADD_HOP, M_HB_EDIT_HOP, M_HB_DELETE_HOP},
                                     VButtonLine::Column, 0, VButtonLook::Icon),
              0, false, 4);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(inputs, 0, true, 0);
    box->Add(hops, 1, true, 0);
    return box;
}

void QVTools::HopsRefresh(wxWindow* panel, QData* record, int changedFieldId)
{
    if (!panel)
        return;
    VListCtrl* list = HopList(*panel);
    wxWindow* edit = panel->FindWindow(M_HB_EDIT_HOP);
    wxWindow* remove = panel->FindWindow(M_HB_DELETE_HOP);
    if (!list || !edit || !remove)
        return;
    // The list shows each hop's own bitterness, which these inputs change: the hops take their
    // new figures now, and the list, which nothing else draws again, shows them.
    const bool bitterness = changedFieldId == F_HB_GRAVITY || changedFieldId == F_HB_VOLUME ||
                            changedFieldId == F_HB_FORMULA;
    if (bitterness && record && record->IsValid())
    {
        HopIBUFunc(*record);
        list->Refresh();
    }
    const bool selected = list->GetFirstSelectedIndex() >= 0;
    edit->Enable(selected);
    remove->Enable(selected);
    edit->Refresh();
    remove->Refresh();
}

double QVTools::HopIBUFunc(QData& record)
{
    aau = 0;
    QData table;
    if (!HopTable(record, table))
        return 0;
    const double amount = TotalAmount(table);
    if (!(amount > 0))
        return 0;
    const double gravity = record.GetDouble(F_HB_GRAVITY);
    const double volume = record.GetDouble(F_HB_VOLUME);
    const double utilisation = record.GetDouble(F_HB_UTILISATION);
    const int formula = record.GetInt(F_HB_FORMULA);
    double ibu = 0;
    for (int i = 0; i < table.TGetSize(); ++i)
    {
        QData hop(table.GetDb(), table.TGetItem(i));
        if (!hop.IsValid() || hop.GetType() != RT_HOPS)
            continue;  // counted in the amount, but no hop
        const double one =
            QVToolFrame::Finite(QVHops::CalcIBU(hop, gravity, volume, utilisation, false, formula));
        ibu += one;
        hop.SetDouble(F_H_IBU, one);
        hop.SetDouble(F_H_PERCENT, QVToolFrame::Finite(hop.GetDouble(F_H_AMOUNT) * 100 / amount));
        aau += QVToolFrame::Finite(QVHops::CalcAAU(hop));
    }
    return QVToolFrame::Finite(ibu);
}

double QVTools::HopAAUFunc(QData& record)
{
    HopIBUFunc(record);
    return QVToolFrame::Finite(aau);
}

bool QVTools::AddHops(int, wxWindow& panel, QData& record)
{
    QData table;
    if (!HopTable(record, table))
        return true;
    const int chosen = QVToolFrame::ChooseHop(panel, record, M_RECIPE_ADD_HOPS, M_HB_ADD_HOP,
                                              record.GetDouble(F_HB_VOLUME));
    if (chosen <= 0)
        return true;
    table.TAdd(chosen);
    if (VListCtrl* list = HopList(panel))
        ShowHopsWithRow(panel, record, *list, table.TGetSize() - 1);
    return true;
}

bool QVTools::EditHops(int, wxWindow& panel, QData& record)
{
    VListCtrl* list = HopList(panel);
    const int key = list ? list->GetFirstSelectedKey() : 0;
    if (key <= 0)
        return true;
    QData hop(record.GetDb(), key);
    if (!hop.IsValid())
        return true;
    wxString title;
    QGetRes()->GetShortMenuName(hop.GetType(), title);
    if (hop.DoModalEdit(&panel, hop.GetType(), title, nullptr, /*closeOnly=*/false))
    {
        UpdateHopsList(&panel, record);
        list->SelectKey(key, /*exclusive=*/true);
        HopsRefresh(&panel, &record, F_HB_HOPS);
    }
    return true;
}

bool QVTools::DeleteHops(int, wxWindow& panel, QData& record)
{
    VListCtrl* list = HopList(panel);
    const int key = list ? list->GetFirstSelectedKey() : 0;
    if (key <= 0)
        return false;
    const int row = int(list->GetFirstSelectedIndex());
    QData table;
    if (!HopTable(record, table))
        return false;
    table.TUnlinkId(key);
    // The row before the deleted one, or the new first row; the deletion cannot be undone.
    ShowHopsWithRow(panel, record, *list, row > 0 ? row - 1 : 0);
    QData(record.GetDb(), key).Free();
    return true;
}

void QVTools::UpdateHopsList(wxWindow* panel, QData&)
{
    VListCtrl* list = panel ? HopList(*panel) : nullptr;
    if (!list)
        return;
    list->UpdateListWithSelections();
    if (VPanel* form = dynamic_cast<VPanel*>(panel))
        form->RefreshCalc(F_HB_HOPS);
}
