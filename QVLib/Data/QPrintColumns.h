// The columns a table is printed with: field, width, alignment and header text of each column, and
// the sort keys. The list column sets of the user-interface library hand theirs over through a
// hook that the module list sets; the HTML, text and report template writers ask it.
#pragma once

#include "QVHook.h"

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
    // lookup knows a column set for that type; false (and `out` emptied) otherwise, also while
    // the lookup is unset.
    typedef QVHook<bool(int itemType, QPrintColumns& out)> ColumnLookup;
    static ColumnLookup& Lookup() { return s_lookup; }
    static bool Find(int itemType, QPrintColumns& out);

private:
    static ColumnLookup s_lookup;
};
