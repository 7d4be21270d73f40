// The custom reports of the settings record: shown as the record's list of "Reports" records,
// stored in the report registry's custom table ("Reports.sqlite") and its report list. A save
// replaces the stored rows in one transaction, so a failure keeps every report the brewer had.
#include "QData.h"
#include "QDocument.h"
#include "QReports.h"
#include "QSqlDb.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Shell/QVOptions.h"
#include "VGlobals.h"

#include <vector>

void QVOptions::ExchangeReports(bool save, QData& record)
{
    QDocument* doc = m_db ? m_db->GetDocument() : nullptr;
    if (!doc)
        return;
    if (save)
        SaveReports(*doc->GetReports(), record);
    else
        LoadReports(*doc->GetReports(), record);
}

void QVOptions::LoadReports(QReports& registry, QData& record)
{
    QData list(m_db, record.GetObject(F_OPT_REPORTS));
    if (!list.IsValid())
        return;
    list.TEmpty(/*unlink=*/false);
    QData custom(&registry, registry.GetCustomReportTable());
    for (int i = 0; custom.IsValid() && i < custom.TGetSize(); ++i)
    {
        QData definition(&registry, custom.TGetItem(i));
        if (!definition.IsValid() || definition.GetInt(QReports::SYS_REPORT) != 0)
            continue;
        QData item(m_db, m_db->New(RT_REPORTS));
        QV_ASSERT(item.IsValid(), wxT("QVOptions"));
        if (!item.IsValid())
            break;
        item.SetString(F_CUSTOM_RPT_NAME, definition.GetString(QReports::RPT_NAME));
        item.SetString(F_CUSTOM_RPT_SCHEMA, wxT("Recipe"));
        item.SetInt(F_CUSTOM_RPT_KIND, definition.GetInt(QReports::RPT_TYPE));
        item.SetString(F_CUSTOM_RPT_FILE, definition.GetString(QReports::RPT_FILE));
        item.SetInt(F_CUSTOM_RPT_SYSTEM, 0);
        list.TAdd(item.GetId());
    }
}

namespace
{
// Sorts after every report registered by the program.
constexpr int CUSTOM_REPORT_SORT = 1000;

// New registry records made from the settings' list, their ids appended to `made`.
void MakeDefinitions(QReports& registry, QData& list, wxArrayInt& made)
{
    for (int i = 0; i < list.TGetSize(); ++i)
    {
        QData item(list.GetDb(), list.TGetItem(i));
        QData definition(&registry, registry.New(QReports::REPORT_TYPE));
        if (!item.IsValid() || !definition.IsValid())
            continue;
        definition.SetString(QReports::RPT_NAME, item.GetString(F_CUSTOM_RPT_NAME));
        definition.SetString(QReports::RPT_SCHEMA_NAME, item.GetString(F_CUSTOM_RPT_SCHEMA));
        definition.SetInt(QReports::RPT_TYPE, item.GetInt(F_CUSTOM_RPT_KIND));
        definition.SetString(QReports::RPT_FILE, item.GetString(F_CUSTOM_RPT_FILE));
        definition.SetInt(QReports::SYS_REPORT, 0);
        definition.SetInt(QReports::RPT_SORT, CUSTOM_REPORT_SORT);
        made.Add(definition.GetId());
    }
}

// Empties the stored custom rows and inserts `made` in one transaction; the inserts also append
// `made` to the custom table in memory. False, with the rows and the table as before and the
// records of `made` freed, when any write failed (the database error was shown by the write).
bool ReplaceStoredRows(QReports& registry, QData& custom, const wxArrayInt& made)
{
    QSqlDb* sql = registry.GetSql();
    if (!sql->BeginWrites())
    {
        DLog(wxT("QVOptions::SaveReports: \"Reports.sqlite\" takes no writes"));
        for (int id : made)
            QData(&registry, id).Free();
        return false;
    }
    bool ok = sql->EmptyTable(custom.TGetName());
    bool stepRan = false;
    if (ok && !made.empty())
    {
        // Not undoable: the step is deleted at once. A failed step has undone its inserts, whose
        // records it then frees.
        QUndoOp* insert = QUndoOp::NewBulkInsert(&registry, custom.GetId(), made);
        ok = insert->Do();
        stepRan = true;
        delete insert;
    }
    if (sql->EndWrites(/*keep=*/ok))
        return true;
    for (int id : made)
    {
        if (!stepRan)
            QData(&registry, id).Free();
        else if (ok)
            custom.TDeleteId(id);  // inserted in memory, but the file did not keep them
    }
    return false;
}
}  // namespace

bool QVOptions::SaveReports(QReports& registry, QData& record)
{
    QData list(m_db, record.GetObject(F_OPT_REPORTS));
    QData custom(&registry, registry.GetCustomReportTable());
    QData reports(&registry, registry.GetReportTable());
    if (!list.IsValid() || !custom.IsValid() || !reports.IsValid())
        return false;
    std::vector<int> old;
    custom.TGetItems(old);
    wxArrayInt made;
    MakeDefinitions(registry, list, made);
    if (!ReplaceStoredRows(registry, custom, made))
        return false;
    // Kept by the file: memory follows.
    for (int id : old)
        custom.TDeleteId(id);
    for (int i = reports.TGetSize(); i-- > 0;)
        if (QData(&registry, reports.TGetItem(i)).GetInt(QReports::SYS_REPORT) == 0)
            reports.TDeleteItem(i);
    for (int id : made)
        reports.TAdd(QData(&registry, id).Clone());
    reports.TSort(QReports::GetReportSortOrder());
    return true;
}
