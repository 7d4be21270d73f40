// What the tests of the shopping list and the inventory share: a database with the ingredient
// types, the item types and an inventory table, the shipped options, items made in a line, and
// the inventory link of the ingredient types set to the inventory look-up while a test runs.
#pragma once

#include "QVResIds.h"
#include "Tables/QVGrain.h"
#include "Tables/QVHops.h"
#include "Tables/QVMisc.h"
#include "Tables/QVShop.h"
#include "Tables/QVTableFrame.h"
#include "Tables/QVWater.h"
#include "Tables/QVYeast.h"
#include "TablesTestWorld.h"

class ShopTest : public TablesOptionsTest
{
protected:
    QDb db;
    std::vector<int> made;  // records freed after the test

    void SetUp() override
    {
        QVHops::InitHopsSchema(db);
        QVGrain::InitGrainSchema(db);
        QVMisc::InitMiscSchema(db);
        QVWater::InitWaterSchema(db);
        QVYeast::InitYeastSchema(db);
        QVShop::InitShopSchema(db);
    }
    void TearDown() override
    {
        for (int id : made)
            QData(&db, id).Free();
    }

    // A record of `typeId` freed after the test.
    QData Make(int typeId)
    {
        QData record(&db, db.New(typeId));
        made.push_back(record.GetId());
        return record;
    }
    // An item of `typeId` (shopping or inventory) for an ingredient, not freed by the test (a
    // table takes it).
    QData Item(int typeId, int ingredientType, const wxString& name, double amount, int unitKind,
               const wxString& notes = wxEmptyString)
    {
        QData item(&db, db.New(typeId));
        item.SetString(F_SHOP_NAME, name);
        item.SetInt(F_INV_ING_TYPE, ingredientType);
        item.SetDouble(F_SHOP_AMOUNT, amount);
        item.SetInt(F_SHOP_UNIT_KIND, unitKind);
        item.SetString(F_SHOP_NOTES, notes);
        return item;
    }
    // A top table of items, freed with the database.
    QData Table(int tableId, int itemType)
    {
        const int table = db.NewTable(tableId, itemType, nullptr, true, 8);
        db.AddTopTable(table, tableId);
        return QData(&db, table);
    }
    wxString Text(QData& record, int field)
    {
        wxString text;
        record.GetField(field, text, 0);
        return text;
    }
};
