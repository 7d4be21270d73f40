// The add-on packs' test world.
#include "AddonTestWorld.h"

#include "QData.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Tables/QVGrain.h"
#include "Tables/QVHops.h"
#include "Tables/QVMisc.h"

AddonWorld::AddonWorld()
{
    QVSchemaSlots& slots = QVDocument::Schemas();
    slots.hops.Set(&QVHops::InitHopsSchema);
    slots.grain.Set(&QVGrain::InitGrainSchema);
    slots.misc.Set(&QVMisc::InitMiscSchema);
    LogIn();
}

int AddonWorld::AddHop(const wxString& name, int type)
{
    QDb* db = Db();
    QData table = Table(RT_HOPS);
    QData hop(db, db->New(RT_HOPS));
    hop.SetString(F_H_NAME, name);
    hop.SetInt(F_H_TYPE, type);
    QUndoOp* insert = QUndoOp::NewInsert(db, table.GetId(), hop.GetId());
    insert->Do();
    Doc().DiscardStep(insert);
    return hop.GetId();
}

std::string HopJson(const std::string& name, int type)
{
    return "\"F_H_NAME\":\"" + name + "\",\"F_H_TYPE\":" + std::to_string(type);
}

wxArrayInt Groups(std::initializer_list<int> ids)
{
    wxArrayInt groups;
    for (int id : ids)
        groups.Add(id);
    return groups;
}
