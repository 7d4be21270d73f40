// The report registry: its two record types and tables, registration in sort order, the lookup
// of a report's template file with the variants of recipe types, the custom reports of
// "Reports.sqlite" and the choice remembered per record type.
#include "QReports.h"

#include "QData.h"
#include "QOpts.h"
#include "QSchema.h"
#include "VGlobals.h"

// Source of RPT_SORT: the first report registered gets 1, the next 2. Being static, the count runs
// on through every QReports object of the run, which does no harm because only the order of the
// numbers matters.
int QReports::s_registered = 0;

const wxArrayInt& QReports::GetReportSortOrder()
{
    // System reports first (descending), then registration order, name and kind.
    static const int order[] = {-SYS_REPORT, RPT_SORT, RPT_NAME, RPT_TYPE};
    static wxArrayInt fields;
    if (fields.empty())
        QFillArrayInt(fields, order, 4);
    return fields;
}

const wxArrayString& QReports::GetReportKinds()
{
    // The position in this list is the number stored in RPT_TYPE: 0 Text, 1 Web page, 2 XML File.
    // GetReportFileName tests for 1 and 2, so a new kind belongs at the end.
    static wxArrayString kinds;
    if (kinds.empty())
        for (const wchar_t* kind : {wxT("Text"), wxT("Web page"), wxT("XML File")})
            kinds.Add(kind);
    return kinds;
}

QReports::QReports()
{
    InitSchema();
}

void QReports::InitSchema()
{
    QSchema* report = new QSchema(*this, REPORT_TYPE, wxT("Report.Formats"));
    report->AddFixedText(RPT_NAME, wxT("RptName"), 80, wxT("Report1"));
    report->AddFixedText(RPT_SCHEMA_NAME, wxT("RptSchemaName"), 80, wxT(""));
    report->AddList(RPT_TYPE, wxT("RptType"), GetReportKinds(), 0);
    report->AddVText(RPT_FILE, wxT("RptFile"), wxT(""));
    report->AddInt(SYS_REPORT, wxT("SysReport"), 1, 0);
    report->AddInt(RPT_SORT, wxT("RptSort"), 1, 0);
    report->AddInt(RPT_SUBTYPE, wxT("RptSubtype"), 0, 0);
    QSchema* current = new QSchema(*this, CURRENT_TYPE, wxT("Reports.Current"));
    current->AddInt(CUR_INDEX, wxT("index"), 0, 0);
    current->AddFixedText(RPT_SCHEMA_NAME, wxT("SchemaName"), 80, wxT(""));
    // The type id is also the key of the top table, which is why GetReportTable can ask for
    // REPORT_TYPE.
    AddTopTable(NewTable(REPORT_TYPE, REPORT_TYPE, wxT("Report.Formats"), true, 32), REPORT_TYPE);
    AddTopTable(NewTable(CURRENT_TYPE, CURRENT_TYPE, wxT("Reports.Current"), true, 32),
                CURRENT_TYPE);
}

bool QReports::LoadCustomReports()
{
    // The custom table holds records of REPORT_TYPE, the registry's own type, so its rows can be
    // cloned into the report table as they are. The -1 ends the list.
    static const int tables[] = {CUSTOM_TABLE, -1};
    static const int types[] = {REPORT_TYPE};
    if (!OpenAndLoadSql(QOpts::GetAppDataDir(false) + wxT("Reports.sqlite"), tables, types,
                        wxT("CustomReports")))
        return false;
    QData custom(this, GetCustomReportTable());
    QData reports(this, GetReportTable());
    // The clones are added without sorting, so they stand in load order until the next AddReport
    // sorts the whole table.
    for (int i = 0; custom.IsValid() && i < custom.TGetSize(); ++i)
    {
        QData definition(this, custom.TGetItem(i));
        if (definition.IsValid())
            reports.TAdd(definition.Clone());
    }
    return true;
}

void QReports::AddReport(const wchar_t* name, const wchar_t* schemaName, int kind,
                         const wchar_t* file, bool system, int subtype)
{
    QData definition(this, New(REPORT_TYPE));
    QV_ASSERT(definition.IsValid(), wxT("QReports"));
    if (!definition.IsValid())
        return;
    definition.SetString(RPT_NAME, name);
    definition.SetString(RPT_SCHEMA_NAME, schemaName);
    definition.SetInt(RPT_TYPE, kind);
    definition.SetString(RPT_FILE, file);
    definition.SetInt(SYS_REPORT, system ? 1 : 0);
    // Counted only here, after the validity test, so a definition that could not be made uses up
    // no number.
    definition.SetInt(RPT_SORT, ++s_registered);
    definition.SetInt(RPT_SUBTYPE, subtype);
    QData reports(this, GetReportTable());
    reports.TAdd(definition.GetId());
    // Sorting at each registration can move reports already listed: a system report added after a
    // custom one of the same record type goes in front of it, and the custom report's index
    // changes from 0 to 1. Indexes should be taken once registration is over.
    reports.TSort(GetReportSortOrder());
}

void QReports::GetReports(const wchar_t* schemaName, wxArrayString& out)
{
    for (int i = 0; int id = FindReport(schemaName, i, /*mainOnly=*/true); ++i)
        out.Add(QData(this, id).GetString(RPT_NAME));
}

int QReports::FindReport(const wchar_t* schemaName, int index, bool mainOnly)
{
    QData reports(this, GetReportTable());
    int seen = 0;
    for (int i = 0; reports.IsValid() && i < reports.TGetSize(); ++i)
    {
        QData definition(this, reports.TGetItem(i));
        // `seen++` stands last so that only rows passing the other tests are counted. Take index 1
        // over the rows X main, Y main, X variant, X main: for main definitions of X the fourth
        // row is found, with every subtype counted the third. A negative index matches nothing and
        // gives 0.
        if (definition.IsValid() && definition.GetString(RPT_SCHEMA_NAME) == schemaName &&
            (!mainOnly || definition.GetInt(RPT_SUBTYPE) == 0) && seen++ == index)
            return definition.GetId();
    }
    return 0;
}

wxString QReports::GetReportFileName(const wchar_t* schemaName, int index, int subtype, int& kind)
{
    QData definition(this, FindReport(schemaName, index, /*mainOnly=*/true));
    if (!definition.IsValid())
    {
        if (subtype <= 0)
            return wxT("File Not Found");
        DLog(wxT("GetReportFileName: Could not find type specific report - defaulting to subtype "
                 "zero"));
        // The second call passes subtype 0, so it ends at the test above and goes no deeper.
        return GetReportFileName(schemaName, index, 0, kind);
    }
    wxString file = definition.GetString(RPT_FILE);
    int type = definition.GetInt(RPT_TYPE);
    // A stored kind other than 1 or 2 is given out as plain text. The kind comes from the main
    // definition even when a variant's file is chosen below, so a variant has to be of the same
    // kind as its main report.
    kind = type == 1 || type == 2 ? type : 0;
    if (subtype > 0 && definition.GetInt(SYS_REPORT))
        FindSubReportName(definition, subtype, definition.GetString(RPT_NAME), file);
    return file;
}

void QReports::FindSubReportName(QData& definition, int subtype, const wxString& name,
                                 wxString& file)
{
    QData reports(this, GetReportTable());
    for (int i = 0; reports.IsValid() && i < reports.TGetSize(); ++i)
    {
        QData variant(this, reports.TGetItem(i));
        // The name and the subtype are all that tie a variant to its main report, so both must be
        // registered under exactly the same name. Without a match `file` keeps the main template
        // the caller put there.
        if (variant.IsValid() && variant.GetString(RPT_NAME) == name &&
            variant.GetInt(RPT_SUBTYPE) == subtype)
        {
            file = variant.GetString(RPT_FILE);
            return;
        }
    }
}

// Variants count here, so an index into the list of GetReports does not fit this method once a
// record type has variants.
int QReports::GetReport(const wchar_t* schemaName, int index)
{
    return FindReport(schemaName, index, /*mainOnly=*/false);
}

// An existing row is changed rather than a second one added: GetCurReport stops at the first match
// and would never see the newer choice. The index is stored without a check against the report
// table.
void QReports::SetCurReport(const wchar_t* schemaName, int index)
{
    QData current(this, GetTopTable(CURRENT_TYPE));
    for (int i = 0; i < current.TGetSize(); ++i)
    {
        QData choice(this, current.TGetItem(i));
        if (choice.IsValid() && choice.GetString(RPT_SCHEMA_NAME) == schemaName)
        {
            choice.SetInt(CUR_INDEX, index);
            return;
        }
    }
    QData choice(this, New(CURRENT_TYPE));
    choice.SetString(RPT_SCHEMA_NAME, schemaName);
    choice.SetInt(CUR_INDEX, index);
    current.TAdd(choice.GetId());
}

int QReports::GetCurReport(const wchar_t* schemaName)
{
    QData current(this, GetTopTable(CURRENT_TYPE));
    for (int i = 0; i < current.TGetSize(); ++i)
    {
        QData choice(this, current.TGetItem(i));
        if (choice.IsValid() && choice.GetString(RPT_SCHEMA_NAME) == schemaName)
            return choice.GetInt(CUR_INDEX);
    }
    return 0;
}
