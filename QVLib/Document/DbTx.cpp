// One transaction of an undo step: its factories, the run in either direction with roll-back,
// and the moving of records to a folder whose id changed when it was inserted again.
#include "DbTx.h"

#include "DbOp.h"
#include "QData.h"
#include "QDb.h"
#include "VGlobals.h"

// Runs a list of operations as a unit. Run() goes through them in either direction and relies on
// each DbOp turning into its inverse when it succeeds, so the same Do() serves for doing, undoing
// and rolling back. When a folder is inserted again under a new id, the operations still to run
// are changed to name that id before their turn comes. The order of adding therefore matters: a
// folder has to be inserted before its contents and deleted after them.
DbTx::DbTx(QDb* db, QUndoOp* step) : m_db(db), m_step(step) {}

DbTx::~DbTx()
{
    // Deleting an operation also frees the record it holds outside a table, and asserts that its
    // cloud request is over.
    for (DbOp* op : m_ops)
        delete op;
}

void DbTx::Add(DbOp* op)
{
    if (op)
        m_ops.push_back(op);
}

void DbTx::AddInsert(int table, int record, VCurlCallback callback)
{
    DbOp* op = DbOp::NewInsert(m_db, m_step, table, record);
    if (callback)
        op->SetCallback(callback);
    Add(op);
}

void DbTx::AddDelete(int table, int record)
{
    Add(DbOp::NewDelete(m_db, m_step, table, record));
}

void DbTx::AddEdit(int table, int target, int newValues)
{
    Add(DbOp::NewEdit(m_db, m_step, table, target, newValues));
}

DbTx* DbTx::NewEditTx(QDb* db, QUndoOp* step, int table, int target, int newValues)
{
    DbTx* tx = new DbTx(db, step);
    tx->AddEdit(table, target, newValues);
    return tx;
}

DbTx* DbTx::NewDeleteTx(QDb* db, QUndoOp* step, int table, int record)
{
    DbTx* tx = new DbTx(db, step);
    tx->AddDelete(table, record);
    return tx;
}

DbTx* DbTx::NewInsertTx(QDb* db, QUndoOp* step, int table, int record, VCurlCallback callback)
{
    DbTx* tx = new DbTx(db, step);
    tx->AddInsert(table, record, callback);
    return tx;
}

// The array's order is the order of the run. Since ids are passed on only to later operations, a
// parent folder belongs before its subfolders.
DbTx* DbTx::NewBulkInsert(QDb* db, QUndoOp* step, int table, const wxArrayInt& records,
                          VCurlCallback callback)
{
    DbTx* tx = new DbTx(db, step);
    for (int record : records)
        tx->AddInsert(table, record, callback);
    return tx;
}

// Here subfolders belong before their parent: undo runs backwards and then inserts the parent
// first.
DbTx* DbTx::NewBulkDelete(QDb* db, QUndoOp* step, int table, const wxArrayInt& records)
{
    DbTx* tx = new DbTx(db, step);
    for (int record : records)
        tx->AddDelete(table, record);
    return tx;
}

// ---- Running ----------------------------------------------------------------------------------

bool DbTx::InsertsFolder(DbOp* op) const
{
    return op->GetType() == DBOP_INSERT && op->IsFolderOp();
}

bool DbTx::Run(bool forwards)
{
    m_oldFolderIds.Clear();
    m_newFolderIds.Clear();
    int count = int(m_ops.size());
    for (int n = 0; n < count; ++n)
    {
        int k = forwards ? n : count - 1 - n;
        DbOp* op = m_ops[size_t(k)];
        // Read before Do(), which flips the type and may give the folder a new id. A folder
        // without an earlier id gives 0, and nothing needs remapping.
        int oldId = InsertsFolder(op) ? QData(m_db, op->GetRecord()).GetFolderId() : 0;
        if (!op->Do())
        {
            // The failed operation is left out of the roll-back, since it did not turn into its
            // inverse.
            if (forwards)
                Rollback(size_t(k));
            else
                Rollbackundo(size_t(k));
            return false;
        }
        if (oldId <= 0)
            continue;
        // The folder came back under a new row id (and cloud id): the records that the later
        // operations put into it must name the new id.
        QData folder(m_db, op->GetRecord());
        int newId = folder.GetFolderId();
        // Say operations 0 and 1 deleted two recipes and 2 their folder, with id 7. Undo starts at
        // k = 2, the folder returns as 12, and the search from k = 1 down to 0 changes the
        // recipes' parent from 7 to 12 before they are inserted.
        RemapParents(oldId, newId, op->IsCloudOp(), forwards ? k + 1 : k - 1, forwards);
        DLog(wxT("DbTx: Remap done for %s"), folder.GetString(folder.GetNameFieldId()));
        m_oldFolderIds.Add(oldId);
        m_newFolderIds.Add(newId);
    }
    return true;
}

// Each operation turned into its inverse when it ran, so running it again reverts it.
void DbTx::Rollback(size_t failed)
{
    // With failed = 2 this runs 1, then 0; with failed = 0 it runs nothing. Testing before
    // decrementing keeps the unsigned index from wrapping.
    for (size_t k = failed; k-- > 0;)
        m_ops[k]->Do();
}

void DbTx::Rollbackundo(size_t failed)
{
    for (size_t k = failed + 1; k < m_ops.size(); ++k)
        m_ops[k]->Do();
}

int DbTx::RemapOne(DbOp* op, int oldId, int newId)
{
    if (!op->IsFolderOp() && !op->IsRecipeOp())
        return 0;
    // For an edit this is the record with the values to be applied, not the target, so the new
    // parent takes effect when the edit runs.
    int id = op->GetRecord();
    if (!m_db->IsValidKey(id))
        return 0;
    QData record(m_db, id);
    if (record.GetParentFolderId() != oldId)
        return 0;
    record.SetParentFolderId(newId);
    return 1;
}

int DbTx::RemapParents(int oldId, int newId, bool cloud, int first, bool forwards)
{
    int moved = 0;
    // The start may lie just outside the list, -1 or the count, when the folder was the last
    // operation to run; the loop then does nothing.
    for (int k = first; k >= 0 && k < int(m_ops.size()); k += forwards ? 1 : -1)
    {
        DbOp* op = m_ops[size_t(k)];
        // Local and cloud folders are numbered apart, so an equal id on the other side means
        // another folder. A delete stores no parent.
        if (op->IsCloudOp() != cloud || op->GetType() == DBOP_DELETE)
            continue;
        moved += RemapOne(op, oldId, newId);
    }
    return moved;
}

void DbTx::SetArchiveOp(int reason, int type)
{
    // Reaches only operations added so far. Each one compares the type with its own record, so in
    // a mixed transaction just the matching records are archived.
    for (DbOp* op : m_ops)
        op->SetArchiveOp(reason, type);
}

bool DbTx::IsCloud() const
{
    return !m_ops.empty() && m_ops.front()->IsCloudOp();
}
