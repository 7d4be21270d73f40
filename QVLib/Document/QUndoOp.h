// One undoable step: an ordered list of transactions, each a list of data operations. Running it
// changes memory, writes SQLite at once and sends the cloud requests of mirrored tables; undoing
// it runs the same operations again in reverse order, since each holds its inverse after a run.
#pragma once

#include <wx/dynarray.h>

#include <cstddef>
#include <unordered_set>
#include <vector>

class DbTx;
class QDb;
class QUndoOpWrites;
class VPanel;

class QUndoOp
{
public:
    QUndoOp() = default;
    // Deletes the transactions, last first. A step with an outstanding cloud request must not be
    // deleted: hand it to QDocument::DiscardStep instead.
    ~QUndoOp();
    QUndoOp(const QUndoOp&) = delete;
    QUndoOp& operator=(const QUndoOp&) = delete;

    void Add(DbTx* tx);  // appends; the step owns it
    size_t GetTxCount() const { return m_txs.size(); }
    DbTx* GetTx(size_t index) const { return m_txs[index]; }
    void SetDialog(VPanel* dialog) { m_dialog = dialog; }
    VPanel* GetDialog() const { return m_dialog; }

    // Runs the transactions in order (redo is Do on an undone step). When one fails, the ones
    // before it are undone again and the result is false. A step whose writes a file refuses at
    // their commit (a full disk) is false too, with memory put back as the file holds it.
    bool Do();
    // Runs the transactions in reverse order; when one fails, the later ones are run forwards
    // again and the result is false; a refused commit as for Do.
    bool Undo();
    void Rollback(size_t failed);
    void Rollbackundo(size_t failed);
    // Moves the parents named by `oldIds` to the matching `newIds` in the transactions from
    // `first` on in the given direction; returns how many records moved.
    int RemapParents(const wxArrayInt& oldIds, const wxArrayInt& newIds, bool cloud, int first,
                     bool forwards);

    // Cloud requests: every operation that ever had one is outstanding again when a run starts.
    void ResetCloudState();
    bool IsCloudComplete() const;  // no operation has a request outstanding
    // Marks every outstanding request failed: for a step whose requests can no longer complete
    // (the HTTP client has stopped).
    void AbandonCloudRequests();

    void SetArchiveOp(int reason, int type);
    // The records given to the step's inserts stay their givers' until a Do has succeeded: a
    // step that failed, deleted, frees none of them (a new recipe's editor keeps its record for
    // its next save). From that Do on the step owns them, as every step owns what it inserts.
    void LendRecords();
    int GetLastInsertId() const;  // the record of the first operation, 0 for an empty step
    // True when an operation works on table record `table` of `db` and names one of `records`
    // (the record it inserts or deletes, or the record an edit changes); with `records` empty,
    // when any operation works on that table.
    bool Names(const QDb* db, int table, const std::unordered_set<int>& records) const;

    // Factories of steps of one transaction; table and record ids are record ids of `db`.
    static QUndoOp* NewEdit(QDb* db, int table, int target, int newValues);
    static QUndoOp* NewDelete(QDb* db, int table, int record);
    static QUndoOp* NewInsert(QDb* db, int table, int record);
    static QUndoOp* NewBulkInsert(QDb* db, int table, const wxArrayInt& records);
    // One delete transaction for `table`, and a second for `table2` when `records2` is given.
    static QUndoOp* NewBulkDelete(QDb* db, int table, const wxArrayInt& records, int table2,
                                  const wxArrayInt* records2);

private:
    template <typename Visit> void ForEachOp(Visit visit) const;
    void RemapAfter(size_t index, bool forwards);
    // Ends the run's transactions; false, the run reverted in memory, when a file refused them.
    bool KeptInFiles(QUndoOpWrites& writes, bool forwards);

    std::vector<DbTx*> m_txs;    // owned
    VPanel* m_dialog = nullptr;  // not owned: the chooser that shows the changed table
};
