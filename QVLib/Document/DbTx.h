// One transaction of an undo step: an ordered list of data operations on the tables of one
// database, run forwards to do and backwards to undo, with the folder ids that its last run
// changed so that the records of later operations follow their folder.
#pragma once

#include <wx/dynarray.h>

#include <cstddef>
#include <vector>

class DbOp;
class QDb;
class QDocument;
class QUndoOp;
class VCurlRequest;

typedef bool (*VCurlCallback)(QDocument* document, VCurlRequest* request);

class DbTx
{
public:
    DbTx(QDb* db, QUndoOp* step);
    ~DbTx();  // deletes the operations
    DbTx(const DbTx&) = delete;
    DbTx& operator=(const DbTx&) = delete;

    void Add(DbOp* op);  // appends; the transaction owns it
    size_t GetCount() const { return m_ops.size(); }
    DbOp* GetOp(size_t index) const { return m_ops[index]; }
    QDb* GetDb() const { return m_db; }
    QUndoOp* GetStep() const { return m_step; }
    void AddInsert(int table, int record, VCurlCallback callback);
    void AddDelete(int table, int record);
    void AddEdit(int table, int target, int newValues);

    static DbTx* NewEditTx(QDb* db, QUndoOp* step, int table, int target, int newValues);
    static DbTx* NewDeleteTx(QDb* db, QUndoOp* step, int table, int record);
    static DbTx* NewInsertTx(QDb* db, QUndoOp* step, int table, int record, VCurlCallback callback);
    static DbTx* NewBulkInsert(QDb* db, QUndoOp* step, int table, const wxArrayInt& records,
                               VCurlCallback callback);
    static DbTx* NewBulkDelete(QDb* db, QUndoOp* step, int table, const wxArrayInt& records);

    // Runs the operations first to last (Do) or last to first (Undo). When one fails, those that
    // ran are run again, which reverts them, and the result is false.
    bool Do() { return Run(/*forwards=*/true); }
    bool Undo() { return Run(/*forwards=*/false); }
    void Rollback(size_t failed);      // reruns the operations before `failed`, nearest first
    void Rollbackundo(size_t failed);  // reruns the operations after `failed`, in order

    // From operation `first` in the given direction, moves the parent of each folder (or else
    // recipe) record to insert or edit from `oldId` to `newId`, among operations of the same cloud
    // flag that are not deletes. Returns how many records moved.
    int RemapParents(int oldId, int newId, bool cloud, int first, bool forwards);
    void SetArchiveOp(int reason, int type);
    bool IsCloud() const;  // the first operation works on a cloud table

    // Folders the last run inserted: their folder ids before and after.
    const wxArrayInt& GetOldFolderIds() const { return m_oldFolderIds; }
    const wxArrayInt& GetNewFolderIds() const { return m_newFolderIds; }

private:
    bool Run(bool forwards);
    bool InsertsFolder(DbOp* op) const;
    int RemapOne(DbOp* op, int oldId, int newId);

    QDb* m_db;                 // not owned
    std::vector<DbOp*> m_ops;  // owned
    QUndoOp* m_step;           // not owned
    wxArrayInt m_oldFolderIds;
    wxArrayInt m_newFolderIds;
};
