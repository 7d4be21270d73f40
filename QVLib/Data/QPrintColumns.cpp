// The print columns of tables and the lookup through which the list column sets provide them.
#include "QPrintColumns.h"

QPrintColumns::ColumnLookup QPrintColumns::s_lookup{L"QPrintColumns::lookup"};

void QPrintColumns::Add(int fieldId, int width, int format, const wxString& label)
{
    QPrintColumn column;
    column.fieldId = fieldId;
    column.width = width;
    column.format = format;
    column.label = label;
    columns.push_back(column);
}

bool QPrintColumns::Find(int itemType, QPrintColumns& out)
{
    out.columns.clear();
    out.sortIds.Clear();
    return s_lookup(itemType, out);
}
