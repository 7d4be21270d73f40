// What the recipe's tests share: a database with the record types a recipe holds declared in the
// document's order, then the recipe, and a test of one new recipe with the shipped options.
#pragma once

#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "Tables/QVAge.h"
#include "Tables/QVCarb.h"
#include "Tables/QVEquip.h"
#include "Tables/QVGrain.h"
#include "Tables/QVHops.h"
#include "Tables/QVMash.h"
#include "Tables/QVMisc.h"
#include "Tables/QVStyle.h"
#include "Tables/QVWater.h"
#include "Tables/QVYeast.h"
#include "TablesTestWorld.h"
#include "VGlobals.h"

#include <wx/filefn.h>

// The types a recipe holds, in the order the document declares them; `withStyle` false leaves
// out the style.
inline void DeclareRecipeTypes(QDb& db, bool withStyle)
{
    QVWater::InitWaterSchema(db);
    QVMisc::InitMiscSchema(db);
    QVHops::InitHopsSchema(db);
    QVYeast::InitYeastSchema(db);
    QVGrain::InitGrainSchema(db);
    QVCarb::InitCarbSchema(db);
    QVAge::InitAgeSchema(db);
    QVMash::InitMashStepSchema(db);
    QVMash::InitMashSchema(db);
    if (withStyle)
        QVStyle::InitStyleSchema(db);
    QVEquip::InitEquipSchema(db);
    QVRecipe::InitRecipeSchema(db);
}

inline void DeclareAllRecipeTypes(QDb& db)
{
    DeclareRecipeTypes(db, true);
}

// A new item of `type` named `name`, appended to the recipe's ingredient list; the list owns it.
inline QData AddIngredient(QData& recipe, int type, int nameField, const wxString& name)
{
    QDb* db = recipe.GetDb();
    QData item(db, db->New(type));
    item.SetString(nameField, name);
    QData(db, recipe.GetObject(F_R_INGREDIENTS)).TAdd(item.GetId());
    return item;
}

// The installation's default recipe database copied into the folder `data` and loaded into
// `def`, which gets the recipe's types: its one recipe, invalid when it does not load or holds
// another count of recipes.
inline QData LoadDefaultRecipe(QDb& def, QVTempDir& data)
{
    wxString folder;
    QGetResourceDir(folder);
    const wxString path = data.File(wxT("DefRecipe.sqlite"));
    QVRecipe::InitRecipeWithItsTypes(def);
    const int tables[] = {RT_RECIPE, -1};
    if (!wxCopyFile(folder + wxT("DefRecipe.sqlite"), path) ||
        !def.OpenAndLoadSql(path, tables, nullptr, nullptr))
        return QData();
    QData top(&def, def.GetTopTable(RT_RECIPE));
    return top.TGetSize() == 1 ? QData(&def, top.TGetItem(0)) : QData();
}

class QVRecipeTest : public OneRecordTest<RT_RECIPE, &DeclareAllRecipeTypes>
{
protected:
    QData& recipe = record;
};
