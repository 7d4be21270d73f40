// An older version's data: each table was a native file of its own, "<record type name>.qvmx"
// in one folder, and its ZIP backups hold those files. The tables come in as file tabs or in
// place of the live ones.
#pragma once

#include <wx/arrstr.h>

#include <vector>

class QData;
class QVDocument;
class wxString;

class QVOldData
{
public:
    explicit QVOldData(QVDocument& document);

    bool DoImportOld();  // command 9903: tells how such data come in; nothing more
    // The eleven tables of an older data folder in their order, with their file names.
    void OldDataFiles(std::vector<int>& tableIds, wxArrayString& fileNames);
    // The chooser over the files found in `folder`; the ticked tables open in tabs or replace the
    // live ones. False when the brewer cancelled.
    bool DoImportOldDirectory(const wxString& folder, bool openInTabs);
    // One row per file found (recipes and equipment ticked), then the inventory row when an
    // ingredient file was found; the row count.
    int BuildRecoverQVMXList(const wxString& folder, QData& recover);
    // The inventory amounts of every ingredient file listed in the rows, ticked or not, into a new
    // inventory table in a file tab (`openInTab`) or into the live inventory. Always true.
    bool ImportInventoryFiles(QData& rows, bool openInTab);
    // Replaces a live top table by a table file: the file is read first; then the SQL table is
    // emptied and refilled in one transaction, and only when that is kept do the records in
    // memory change. False (the reader's message shown, or the database error) with the live
    // table as it was. Recipes keep the live folders and gain copies of the file's.
    bool RestoreFullQVMXTable(const wxString& path, int tableId, bool showProgress);

private:
    QVDocument& m_doc;
};
