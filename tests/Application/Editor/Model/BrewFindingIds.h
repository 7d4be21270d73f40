// What the tests of the brewing checks compare: the text ids of a section's findings in order.
#pragma once

#include "Editor/QVBrewChecks.h"

#include <vector>

using Ids = std::vector<int>;

inline Ids IdsOf(const std::vector<QVBrewFinding>& findings)
{
    Ids ids;
    for (const QVBrewFinding& f : findings)
        ids.push_back(f.textId);
    return ids;
}
