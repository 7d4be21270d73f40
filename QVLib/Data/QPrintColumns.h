// The columns a table is printed with: field, width, alignment and header text of each column, and
// the sort keys. The list column sets of the user-interface library hand theirs over through a
// lookup that they install at start-up; the HTML, text and report template writers ask it.
#pragma once

#include <wx/dynarray.h>
#include <wx/string.h>

#include <vector>

struct QPrintColumn
{
    int fieldId = 0;  // the field shown
    int width = 0;    // pixels
    int format = 0;   // alignment: 1 right, anything else left
    wxString label;   // the header text as shown
};

class QPrintColumns
{
public:
    std::vector<QPrintColumn> columns;  // in display order
    wxArrayInt sortIds;  // keys of QData::TSort, first key first; a negative id sorts descending

    void Add(int fieldId, int width, int format, const wxString& label);

    // The print columns of a table of `itemType` records: fills `out` and returns true when the
    // installed lookup knows a column set for that type; false (and `out` emptied) otherwise,
    // also while no lookup is installed. SetLookup returns the lookup it replaces; null
    // uninstalls.
    typedef bool (*Lookup)(int itemType, QPrintColumns& out);
    static Lookup SetLookup(Lookup lookup);
    static bool Find(int itemType, QPrintColumns& out);

private:
    static Lookup s_lookup;
};
