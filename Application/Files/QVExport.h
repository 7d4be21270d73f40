// Writing items to files: native table files with their folders as nested tables, BeerXML
// through one template per record type, and the CSV text of a list.
#pragma once

#include <wx/dynarray.h>

class QData;
class QDb;
class QStream;
class QVDocument;
class VListCtrl;
class VView;
class wxString;

class QVExport
{
public:
    explicit QVExport(QVDocument& document);

    // Commands 7364 (every item) and 7369 (the selection): false, doing nothing, without a list,
    // rows or (for the selection) a selected row.
    bool DoExport(VView* view, bool all);
    // The path with the format's extension (".xml" or ".qvmx") appended unless it already ends
    // with it in any case or holds it anywhere.
    static wxString ExportPath(const wxString& path, bool beerXml);
    bool SaveItems(VView* view, wxString& path, bool all, bool beerXml);
    bool DoSaveReportCSV();  // command 8836: the current list as CSV
    // BaseSaveItems' work: the records `ids` of a source table, folders with everything under
    // them (nested tables, or one flat group with `flat`), written by the path's extension.
    // False, the brewer told why, when the file was not written; the old file is then intact.
    bool DoBaseSaveItems(QDb* db, wxArrayInt& ids, int folderTableId, int sourceTableId,
                         wxString& path, bool flat);
    void ExpandFolderForExport(QData& folder, int folderTableId, int sourceTableId, QData& dest,
                               wxArrayInt& made, bool flat);
    bool SaveTableToPath(QData& table, wxString& path);
    bool SaveBeerXMLFile(QData& table, const wxString& path);
    // A record, or a table of records, as BeerXML through the template "<type name>.xml" of the
    // report folders; false when nothing could be written.
    bool SaveXMLObject(QData& recordOrTable, QStream& out, bool prolog);
    static bool ExportBeerXMLTable(QData& table, QStream& templ, QStream& out);
    // A table written into a report or export stream by the report builders.
    void ExportAnyTable(QStream& out, int captionId, QData& table);
    // The CSV text of a list's columns and rows (records of `db`) in its displayed order, every
    // cell as QStream::CSVCell writes it.
    static void SaveCSVList(QDb* db, VListCtrl* list, QStream& out);
    static bool WriteCSVFile(QDb* db, VListCtrl* list, const wxString& path);

private:
    QVDocument& m_doc;
};
