// The report registry: every report a record type can be shown as (its name, template file and
// kind of output, with variants per recipe type), the custom reports kept in "Reports.sqlite",
// and the report last chosen per record type for the rest of the run.
#pragma once

#include "QDb.h"
#include "QVResIds.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

class QData;

class QReports : public QDb
{
public:
    // Record types, tables and fields.
    enum Ids
    {
        REPORT_TYPE = RT_REPORT_FORMATS,  // "Report.Formats": one definition; also the report table
        CURRENT_TYPE = RT_REPORTS_CUR,  // "Reports.Current": the remembered choice of a record type
        CUSTOM_TABLE = RT_CUSTOM_REPORTS,  // "CustomReports", the stored custom definitions
        RPT_NAME = F_RPT_NAME,             // shown to the user
        RPT_SCHEMA_NAME =
            F_RPT_SCHEMA,             // the record type the report is for; SchemaName of a choice
        RPT_TYPE = F_RPT_TYPE,        // 0 plain text, 1 HTML, 2 XML
        RPT_FILE = F_RPT_FILE,        // the template file name
        CUR_INDEX = F_RPT_CUR_INDEX,  // the remembered index
        SYS_REPORT = F_RPT_SYSTEM,    // 1 system report, 0 custom report
        RPT_SORT = F_RPT_SORT,        // sort key: registration order
        RPT_SUBTYPE = F_RPT_SUBTYPE,  // 0 main definition; above 0 the variant for a recipe type
    };

    QReports();
    void InitSchema();

    // Opens "Reports.sqlite" in the data folder (made when missing) and appends its custom
    // reports to the report table. False, after the database error box, when it cannot open.
    bool LoadCustomReports();
    int GetReportTable() const { return GetTopTable(REPORT_TYPE); }
    int GetCustomReportTable() const { return GetTopTable(CUSTOM_TABLE); }  // 0 before loading

    // Registers one definition and keeps the table sorted: system reports first, then by
    // registration order, name and kind.
    void AddReport(const wchar_t* name, const wchar_t* schemaName, int kind, const wchar_t* file,
                   bool system, int subtype);
    // The names of the record type's main definitions, in table order, appended to `out`.
    void GetReports(const wchar_t* schemaName, wxArrayString& out);
    // The template file of the index-th main definition (as GetReports lists them), the variant
    // for `subtype` when a system report has one; `kind` gets its kind (1 or 2, else 0). With no
    // such definition a subtype falls back to 0, else the result is "File Not Found" and `kind`
    // is left alone.
    wxString GetReportFileName(const wchar_t* schemaName, int index, int subtype, int& kind);
    // Sets `file` to the RptFile of the first definition named `name` with that subtype, when
    // there is one; `definition` is not consulted.
    void FindSubReportName(QData& definition, int subtype, const wxString& name, wxString& file);
    int GetReport(const wchar_t* schemaName, int index);  // every subtype counted; 0 when none
    void SetCurReport(const wchar_t* schemaName, int index);
    int GetCurReport(const wchar_t* schemaName);  // 0 when never set

    static const wxArrayInt& GetReportSortOrder();
    static const wxArrayString& GetReportKinds();  // "Text", "Web page", "XML File"

private:
    // The index-th definition of the record type (main definitions only, or every subtype), in
    // table order; its record id, 0 when none.
    int FindReport(const wchar_t* schemaName, int index, bool mainOnly);

    static int s_registered;  // definitions registered by AddReport in this run
};
