// The add-on packs' test world.
#include "AddonTestWorld.h"

#include "QData.h"
#include "QUndoOp.h"
#include "QVResIds.h"

AddonWorld::AddonWorld()
{
    // The program's hops, grain and misc, which the packs bring; the cloud world's other types.
    shell.StandIns() = [](QDb& db)
    {
        CloudTestTypes::MashStep(db);
        CloudTestTypes::Mash(db);
        CloudTestTypes::Recipes(db);
    };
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
