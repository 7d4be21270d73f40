// One undoable step: running and undoing its transactions with roll-back, the moving of records
// to re-created folders across transactions, its cloud state and its factories.
#include "QUndoOp.h"

#include "DbOp.h"
#include "DbTx.h"
#include "QDb.h"
#include "QSqlDb.h"
#include "VGlobals.h"

#include <algorithm>

QUndoOp::~QUndoOp()
{
    QV_ASSERT(IsCloudComplete(), wxT("QUndoOp"));
    for (size_t i = m_txs.size(); i-- > 0;)
        delete m_txs[i];
}

void QUndoOp::Add(DbTx* tx)
{
    if (tx)
        m_txs.push_back(tx);
}

template <typename Visit> void QUndoOp::ForEachOp(Visit visit) const
{
    for (DbTx* tx : m_txs)
        for (size_t k = 0; k < tx->GetCount(); ++k)
            visit(*tx->GetOp(k));
}

// ---- Running ----------------------------------------------------------------------------------

// After transaction `index` re-created folders, the later transactions (in the run's direction)
// follow them to their new ids.
void QUndoOp::RemapAfter(size_t index, bool forwards)
{
    DbTx* tx = m_txs[index];
    if (tx->GetOldFolderIds().IsEmpty())
        return;
    RemapParents(tx->GetOldFolderIds(), tx->GetNewFolderIds(), tx->IsCloud(),
                 forwards ? int(index) + 1 : int(index) - 1, forwards);
}

// The SQLite files of a step's databases while it runs: its writes reach each file in one
// transaction, so that a crash in the middle of a step of many operations leaves the step whole
// or absent. A step that fails has been reverted in memory by running its operations again,
// which wrote their inverses: the net writes are kept, so the rows match memory.
class QUndoOpWrites
{
public:
    explicit QUndoOpWrites(const std::vector<DbTx*>& txs)
    {
        for (DbTx* tx : txs)
        {
            QDb* db = tx->GetDb();
            QSqlDb* sql = db ? db->GetSql() : nullptr;
            if (sql && std::find(m_files.begin(), m_files.end(), db) == m_files.end() &&
                sql->BeginWrites())
                m_files.push_back(db);
        }
    }
    ~QUndoOpWrites() { Keep(); }
    QUndoOpWrites(const QUndoOpWrites&) = delete;
    QUndoOpWrites& operator=(const QUndoOpWrites&) = delete;

    // Ends the transactions; the databases whose files refused their writes (a commit that
    // failed, shown by the SQL layer) are left in `refused` with their writes held.
    void Keep(std::vector<QDb*>* refused = nullptr)
    {
        for (QDb* db : m_files)
        {
            if (db->GetSql()->EndWrites(/*keep=*/true))
                continue;
            DLog(wxT("QUndoOp: the file did not take the writes of a step"));
            if (refused)
            {
                db->HoldWrites(true);
                refused->push_back(db);
            }
        }
        m_files.clear();
    }

private:
    std::vector<QDb*> m_files;
};

bool QUndoOp::Do()
{
    ResetCloudState();
    QUndoOpWrites writes(m_txs);
    for (size_t i = 0; i < m_txs.size(); ++i)
    {
        if (!m_txs[i]->Do())
        {
            Rollback(i);
            return false;
        }
        RemapAfter(i, /*forwards=*/true);
    }
    if (!KeptInFiles(writes, /*forwards=*/true))
        return false;
    // What the inserts were lent is in their tables now.
    ForEachOp([](DbOp& op) { op.SetLent(false); });
    return true;
}

bool QUndoOp::Undo()
{
    ResetCloudState();
    QUndoOpWrites writes(m_txs);
    for (size_t i = m_txs.size(); i-- > 0;)
    {
        if (!m_txs[i]->Undo())
        {
            Rollbackundo(i);
            return false;
        }
        RemapAfter(i, /*forwards=*/false);
    }
    return KeptInFiles(writes, /*forwards=*/false);
}

// A file whose commit failed holds none of the run's writes: memory goes back to match it by
// running the operations once more (each holds its inverse), with no rows written to that file,
// which already has them as they were. Files that took their writes get the inverse written.
bool QUndoOp::KeptInFiles(QUndoOpWrites& writes, bool forwards)
{
    std::vector<QDb*> refused;
    writes.Keep(&refused);
    if (refused.empty())
        return true;
    if (forwards)
        Rollback(m_txs.size());
    else
        for (DbTx* tx : m_txs)
            tx->Do();
    for (QDb* db : refused)
        db->HoldWrites(false);
    return false;
}

void QUndoOp::Rollback(size_t failed)
{
    for (size_t i = failed; i-- > 0;)
        m_txs[i]->Undo();
}

void QUndoOp::Rollbackundo(size_t failed)
{
    for (size_t i = failed + 1; i < m_txs.size(); ++i)
        m_txs[i]->Do();
}

int QUndoOp::RemapParents(const wxArrayInt& oldIds, const wxArrayInt& newIds, bool cloud, int first,
                          bool forwards)
{
    int moved = 0;
    for (int i = first; i >= 0 && i < int(m_txs.size()); i += forwards ? 1 : -1)
    {
        DbTx* tx = m_txs[size_t(i)];
        int start = forwards ? 0 : int(tx->GetCount()) - 1;
        for (size_t n = 0; n < oldIds.GetCount() && n < newIds.GetCount(); ++n)
            moved += tx->RemapParents(oldIds[n], newIds[n], cloud, start, forwards);
    }
    return moved;
}

// ---- Cloud state ------------------------------------------------------------------------------

void QUndoOp::ResetCloudState()
{
    ForEachOp(
        [](DbOp& op)
        {
            if (op.GetCloudState() != DBOP_CLOUD_NONE)
                op.SetCloudState(DBOP_CLOUD_OUTSTANDING);
        });
}

bool QUndoOp::IsCloudComplete() const
{
    bool complete = true;
    ForEachOp([&complete](DbOp& op)
              { complete = complete && op.GetCloudState() != DBOP_CLOUD_OUTSTANDING; });
    return complete;
}

void QUndoOp::AbandonCloudRequests()
{
    ForEachOp(
        [](DbOp& op)
        {
            if (op.GetCloudState() == DBOP_CLOUD_OUTSTANDING)
                op.SetCloudState(DBOP_CLOUD_FAILED);
        });
}

void QUndoOp::LendRecords()
{
    ForEachOp(
        [](DbOp& op)
        {
            if (op.GetType() == DBOP_INSERT)
                op.SetLent(true);
        });
}

void QUndoOp::SetArchiveOp(int reason, int type)
{
    for (DbTx* tx : m_txs)
        tx->SetArchiveOp(reason, type);
}

int QUndoOp::GetLastInsertId() const
{
    if (m_txs.empty() || m_txs.front()->GetCount() == 0)
        return 0;
    return m_txs.front()->GetOp(0)->GetRecord();
}

bool QUndoOp::Names(const QDb* db, int table, const std::unordered_set<int>& records) const
{
    bool names = false;
    ForEachOp(
        [&](const DbOp& op)
        {
            if (names || op.GetDb() != db || op.GetTable() != table)
                return;
            names = records.empty() || records.count(op.GetRecord()) != 0 ||
                    (op.GetTarget() != 0 && records.count(op.GetTarget()) != 0);
        });
    return names;
}

// ---- Factories --------------------------------------------------------------------------------

QUndoOp* QUndoOp::NewEdit(QDb* db, int table, int target, int newValues)
{
    QUndoOp* step = new QUndoOp();
    step->Add(DbTx::NewEditTx(db, step, table, target, newValues));
    return step;
}

QUndoOp* QUndoOp::NewDelete(QDb* db, int table, int record)
{
    QUndoOp* step = new QUndoOp();
    step->Add(DbTx::NewDeleteTx(db, step, table, record));
    return step;
}

QUndoOp* QUndoOp::NewInsert(QDb* db, int table, int record)
{
    QUndoOp* step = new QUndoOp();
    step->Add(DbTx::NewInsertTx(db, step, table, record, nullptr));
    return step;
}

QUndoOp* QUndoOp::NewBulkInsert(QDb* db, int table, const wxArrayInt& records)
{
    QUndoOp* step = new QUndoOp();
    step->Add(DbTx::NewBulkInsert(db, step, table, records, nullptr));
    return step;
}

QUndoOp* QUndoOp::NewBulkDelete(QDb* db, int table, const wxArrayInt& records, int table2,
                                const wxArrayInt* records2)
{
    QUndoOp* step = new QUndoOp();
    step->Add(DbTx::NewBulkDelete(db, step, table, records));
    if (records2)
        step->Add(DbTx::NewBulkDelete(db, step, table2, *records2));
    return step;
}
