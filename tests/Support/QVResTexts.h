// Texts of the installed resource store as the tests compare them with what windows show: a
// title is expected to be the text the store gives, never a copy typed into the test.
#pragma once

#include "QResource.h"

#include <wx/string.h>

// The menu name of a command or record type; empty when the store has none.
inline wxString QVMenuName(int id)
{
    wxString name;
    QGetRes()->GetMenuName(id, name);
    return name;
}
