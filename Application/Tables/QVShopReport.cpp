// The report of a shopping or inventory item: the whole list that holds it, one table per
// ingredient kind, and the list's value.
#include "Tables/QVShop.h"

#include "QData.h"
#include "QDb.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VUnits.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{
constexpr int GROUP_GROWTH = 32;

// The kinds in the order a brewer shops them; kinds not named here follow in list order.
const int SHOP_KIND_ORDER[] = {RT_GRAIN, RT_HOPS, RT_MISC, RT_YEAST, RT_WATER};

// The tables an item can be in.
const int SHOP_LISTS[] = {RT_SHOPPING, T_CLOUD_SHOPPING, RT_INVENTORY, T_CLOUD_INVENTORY};

std::vector<int> KindsOf(QData& list)
{
    std::vector<int> kinds(std::begin(SHOP_KIND_ORDER), std::end(SHOP_KIND_ORDER));
    for (int i = 0; i < list.TGetSize(); ++i)
    {
        const int kind = QData(list.GetDb(), list.TGetItem(i)).GetInt(F_INV_ING_TYPE);
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            kinds.push_back(kind);
    }
    return kinds;
}
}  // namespace

void QVShop::DeclareReport(QSchema& type)
{
    QVTableFrame::AddBlankTexts(type, {{F_SHOP_LIST_REPORT, L"shopping_list"}});
    type.SetSpecialFunc(F_SHOP_LIST_REPORT, &ShopListReport);
    type.AddDoubleFunc(F_SHOP_LIST_TOTAL, L"list_total", &ListTotalFunc,
                       QFMT_READONLY | QFMT_CONV_UNITS);
    type.SetUnits(F_SHOP_LIST_TOTAL, QUT_CURRENCY, QU_NONE, 0, 0);
    QVTableFrame::AddReportFlags(
        type, {{F_SHOP_HAS_NOTES, L"has_notes", &QVTableFrame::HasValueFunc<F_SHOP_NOTES>}});
}

int QVShop::ListOf(QData& item)
{
    QDb* db = item.GetDb();
    for (int tableId : SHOP_LISTS)
    {
        QData list(db, db ? db->GetTopTable(tableId) : 0);
        if (!list.IsTable())
            continue;
        for (int i = 0; i < list.TGetSize(); ++i)
            if (list.TGetItem(i) == item.GetId())
                return list.GetId();
    }
    return 0;
}

void QVShop::ShopListReport(QStream& stream, QData& item, int)
{
    QDb* db = item.GetDb();
    QData list(db, ListOf(item));
    if (!list.IsTable())
        return;
    for (int kind : KindsOf(list))
    {
        // A group borrows the list's items; freeing it leaves them alone.
        QData group(db, db->NewTable(list.TGetType(), list.TGetType(), L"", /*ownData=*/false,
                                     GROUP_GROWTH));
        for (int i = 0; i < list.TGetSize(); ++i)
            if (QData(db, list.TGetItem(i)).GetInt(F_INV_ING_TYPE) == kind)
                group.TAdd(list.TGetItem(i));
        if (group.TGetSize() > 0)
        {
            wxString caption;
            QData first(db, group.TGetItem(0));
            ShopTypeName(first, caption);
            QData::WriteTableByType(stream, group, caption);
        }
        group.Free();
    }
}

double QVShop::ListTotalFunc(QData& item)
{
    QData list(item.GetDb(), ListOf(item));
    double total = 0;
    for (int i = 0; list.IsTable() && i < list.TGetSize(); ++i)
        total += QData(item.GetDb(), list.TGetItem(i)).GetDouble(F_SHOP_BALANCE);
    return total;
}
