// The add-on packs' test world: the cloud client's world with the program's real hops, grain and
// miscellaneous tables (whose modules declare the keys by which pack records are matched), logged
// in, and helpers for hop records and the groups of a change.
#pragma once

#include "CloudTestWorld.h"

#include <wx/dynarray.h>

#include <initializer_list>
#include <string>

class AddonWorld : public CloudWorld
{
public:
    AddonWorld();
    // A hop of the local hops table with that name and type, stored (not undoable).
    int AddHop(const wxString& name, int type);
};

// The members of a hop object as the service sends it.
std::string HopJson(const std::string& name, int type);
wxArrayInt Groups(std::initializer_list<int> ids);
