// Tests of undo steps on a database kept in SQLite: inserts, deletes and edits done, undone and
// redone in memory and on disk at once, roll-back of failed steps, records following a folder
// that comes back under a new id, steps whose commit finds the disk full, and the step's own
// bookkeeping.
#include "DbOp.h"
#include "DbTx.h"
#include "QUndoOp.h"
#include "QVDiskFaults.h"
#include "SqlTestTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

static std::string QUndoRows(SqlPeek& peek)
{
    std::string all;
    for (const std::string& row : peek.Rows("SELECT _PERMID_, Name, Amount FROM Grain ORDER BY "
                                            "_PERMID_;"))
        all += "[" + row + "]";
    return all;
}

TEST(QUndoOpTest, InsertUndoRedoInMemoryAndOnDisk)
{
    SqlTestDb t;
    ASSERT_TRUE(t.Open());
    QData table(&t.db, t.Table(GRAIN_TABLE));
    int id = t.NewGrain(wxT("Pale"), 4.5);
    std::unique_ptr<QUndoOp> step(QUndoOp::NewInsert(&t.db, table.GetId(), id));
    EXPECT_EQ(step->GetLastInsertId(), id);
    SqlPeek peek(t.path);

    // The row is on disk as soon as Do returns: nothing waits for an exit or a save.
    ASSERT_TRUE(step->Do());
    EXPECT_EQ(table.TIdToIndex(id), 0);
    int firstRow = QData(&t.db, id).GetPermId();
    EXPECT_EQ(QUndoRows(peek), "[" + std::to_string(firstRow) + "|Pale|4.5]");
    EXPECT_TRUE(table.TIsDirty());

    ASSERT_TRUE(step->Undo());
    EXPECT_EQ(table.TGetSize(), 0);
    EXPECT_TRUE(t.db.IsValidKey(id));  // kept by the step
    EXPECT_EQ(QUndoRows(peek), "");

    // Redo: back in both, under the row id SQLite gives the new row.
    ASSERT_TRUE(step->Do());
    EXPECT_EQ(table.TIdToIndex(id), 0);
    int secondRow = QData(&t.db, id).GetPermId();
    EXPECT_NE(secondRow, 0);
    EXPECT_EQ(QUndoRows(peek), "[" + std::to_string(secondRow) + "|Pale|4.5]");
    EXPECT_TRUE(step->IsCloudComplete());
}

TEST(QUndoOpTest, EditSwapsValuesAndTouchesTheRecordEachWay)
{
    SqlTestDb t;
    ASSERT_TRUE(t.Open());
    QVFixedClock clock(1700000100);
    QData table(&t.db, t.Table(GRAIN_TABLE));
    int id = t.NewGrain(wxT("Munich"), 2);
    std::unique_ptr<QUndoOp> insert(QUndoOp::NewInsert(&t.db, table.GetId(), id));
    ASSERT_TRUE(insert->Do());
    QData target(&t.db, id);
    int row = target.GetPermId();

    QData values(&t.db, target.Clone());
    values.SetString(GRAIN_NAME, wxT("Munich II"));
    values.SetDouble(GRAIN_AMOUNT, 3.25);
    std::unique_ptr<QUndoOp> edit(QUndoOp::NewEdit(&t.db, table.GetId(), id, values.GetId()));
    clock.Set(1700000200);
    ASSERT_TRUE(edit->Do());
    SqlPeek peek(t.path);
    EXPECT_EQ(target.GetString(GRAIN_NAME), wxT("Munich II"));
    EXPECT_EQ(target.GetPermId(), row);
    EXPECT_EQ(QUndoRows(peek), "[" + std::to_string(row) + "|Munich II|3.25]");
    EXPECT_EQ(peek.One("SELECT _MOD_ FROM Grain;"), "1700000200");

    clock.Set(1700000300);
    ASSERT_TRUE(edit->Undo());
    EXPECT_EQ(target.GetString(GRAIN_NAME), wxT("Munich"));
    EXPECT_DOUBLE_EQ(target.GetDouble(GRAIN_AMOUNT), 2);
    EXPECT_EQ(QUndoRows(peek), "[" + std::to_string(row) + "|Munich|2.0]");
    // The undo is a change of its own: the record carries the time of the undo.
    wxDateTime modified;
    target.GetDate(F_MOD, modified);
    EXPECT_EQ(modified.GetTicks(), 1700000300);
    EXPECT_EQ(peek.One("SELECT _MOD_ FROM Grain;"), "1700000300");
}

TEST(QUndoOpTest, AFailedTransactionUndoesTheOnesBefore)
{
    SqlTestDb t;
    ASSERT_TRUE(t.Open());
    QData table(&t.db, t.Table(GRAIN_TABLE));
    int kept = t.NewGrain(wxT("Kept"), 1);
    std::unique_ptr<QUndoOp> setup(QUndoOp::NewInsert(&t.db, table.GetId(), kept));
    ASSERT_TRUE(setup->Do());

    // First transaction: an insert and a delete; second: an edit of a table that was closed.
    int added = t.NewGrain(wxT("Added"), 2);
    std::unique_ptr<QUndoOp> step(new QUndoOp());
    DbTx* first = new DbTx(&t.db, step.get());
    first->AddInsert(table.GetId(), added, nullptr);
    first->AddDelete(table.GetId(), kept);
    step->Add(first);
    int values = QData(&t.db, kept).Clone();
    step->Add(DbTx::NewEditTx(&t.db, step.get(), /*table=*/987654, kept, values));
    SqlPeek peek(t.path);

    // The delete was reverted by inserting "Kept" again (under a new row id); "Added" is gone.
    EXPECT_FALSE(step->Do());
    EXPECT_EQ(peek.Rows("SELECT Name, Amount FROM Grain;"), std::vector<std::string>{"Kept|1.0"});
    ASSERT_EQ(table.TGetSize(), 1);
    EXPECT_EQ(QData(&t.db, table.TGetItem(0)).GetString(GRAIN_NAME), wxT("Kept"));
    EXPECT_EQ(table.TIdToIndex(added), -1);
    // Undone, the insert holds its record again and frees it with the step (the leak check
    // of the test program would see it otherwise).
    EXPECT_EQ(first->GetOp(0)->GetType(), DBOP_INSERT);
    EXPECT_EQ(first->GetOp(1)->GetType(), DBOP_DELETE);
}

TEST(QUndoOpTest, ADeleteTheFileRefusesPutsTheRecordBackAtTheEnd)
{
    SqlTestDb t;
    ASSERT_TRUE(t.Open());
    QVMessageRecorder boxes;
    QData table(&t.db, t.Table(GRAIN_TABLE));
    wxArrayInt ids;
    for (const wchar_t* name : {wxT("A"), wxT("B"), wxT("C")})
        ids.Add(t.NewGrain(name, 1));
    std::unique_ptr<QUndoOp> insert(QUndoOp::NewBulkInsert(&t.db, table.GetId(), ids));
    ASSERT_TRUE(insert->Do());
    SqlPeek peek(t.path);
    ASSERT_TRUE(peek.Exec("CREATE TRIGGER keep BEFORE DELETE ON Grain "
                          "BEGIN SELECT RAISE(ABORT, 'kept'); END;"));
    std::unique_ptr<QUndoOp> del(QUndoOp::NewDelete(&t.db, table.GetId(), ids[0]));
    EXPECT_FALSE(del->Do());
    EXPECT_EQ(table.TIdToIndex(ids[0]), 2);
    EXPECT_EQ(peek.One("SELECT count(*) FROM Grain;"), "3");
    EXPECT_EQ(boxes.Messages().size(), 1u);
}

// A step whose writes the file refuses at their commit (the disk fills while SQLite keeps the
// pages in memory) is false, its failure shown once, and memory holds what the file holds: 150
// pasted grains are not listed, deleted grains are listed again under the row ids the file
// has, an undone insert stays. With room again, a change is stored and survives the file's close.
TEST(QUndoOpTest, AStepWhoseCommitFindsTheDiskFullIsUndoneInMemory)
{
    enum Kind
    {
        BULK_INSERT,
        BULK_DELETE,
        UNDO_INSERT
    };
    struct Case
    {
        const char* what;
        Kind kind;
        int stored;  // grains in the file (and in memory) before the step and after it
    } cases[] = {{"150 grains pasted", BULK_INSERT, 0},
                 {"3 grains deleted", BULK_DELETE, 3},
                 {"an insert undone", UNDO_INSERT, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        QVDiskFaults faults;
        SqlTestDb t;
        ASSERT_TRUE(t.Open());
        QData table(&t.db, t.Table(GRAIN_TABLE));
        wxArrayInt ids;
        for (int i = 0; i < (c.kind == BULK_INSERT ? 150 : c.stored); ++i)
            ids.Add(t.NewGrain(wxString::Format(wxT("Grain %d"), i), i));
        std::unique_ptr<QUndoOp> stored;
        if (c.kind != BULK_INSERT)
        {
            stored.reset(QUndoOp::NewBulkInsert(&t.db, table.GetId(), ids));
            ASSERT_TRUE(stored->Do());
        }
        SqlPeek peek(t.path);
        const std::string before = QUndoRows(peek);
        std::vector<int> rowIds;
        for (int id : ids)
            rowIds.push_back(QData(&t.db, id).GetPermId());

        QVMessageRecorder boxes;
        faults.SetDiskFull(true);
        std::unique_ptr<QUndoOp> step;
        bool ran = false;
        if (c.kind == BULK_INSERT)
        {
            step.reset(QUndoOp::NewBulkInsert(&t.db, table.GetId(), ids));
            ran = step->Do();
        }
        else if (c.kind == BULK_DELETE)
        {
            step.reset(QUndoOp::NewBulkDelete(&t.db, table.GetId(), ids, 0, nullptr));
            ran = step->Do();
        }
        else
            ran = stored->Undo();
        faults.SetDiskFull(false);
        EXPECT_FALSE(ran);
        EXPECT_EQ(boxes.Messages().size(), 1u);
        EXPECT_EQ(QUndoRows(peek), before);
        ASSERT_EQ(table.TGetSize(), c.stored);
        for (size_t i = 0; i < size_t(c.stored); ++i)
        {
            EXPECT_GE(table.TIdToIndex(ids[i]), 0);  // deletes come back last first
            EXPECT_EQ(QData(&t.db, ids[i]).GetPermId(), rowIds[i]);
        }

        // Room again: a grain is changed (by its row id) or added, and stays after the close.
        if (c.stored > 0)
        {
            QData values(&t.db, QData(&t.db, ids[0]).Clone());
            values.SetString(GRAIN_NAME, wxT("Later"));
            std::unique_ptr<QUndoOp> edit(
                QUndoOp::NewEdit(&t.db, table.GetId(), ids[0], values.GetId()));
            EXPECT_TRUE(edit->Do());
        }
        else
        {
            std::unique_ptr<QUndoOp> insert(
                QUndoOp::NewInsert(&t.db, table.GetId(), t.NewGrain(wxT("Later"), 1)));
            EXPECT_TRUE(insert->Do());
        }
        EXPECT_EQ(boxes.Messages().size(), 1u);
        t.db.GetSql()->Close();
        EXPECT_EQ(peek.One("SELECT count(*) FROM Grain WHERE Name='Later';"), "1");
        EXPECT_EQ(peek.One("SELECT count(*) FROM Grain;"), std::to_string(std::max(c.stored, 1)));
    }
}

// A record lent to an insert (a new recipe's editor keeps its record for a later save) stays its
// giver's when the step fails, whether the file refuses the row, another program holds the file
// or the commit finds the disk full. Once a step has stored it, the step owns it as it owns what
// any insert holds: undone, the step frees it when it goes.
TEST(QUndoOpTest, ARecordLentToAFailedInsertStaysItsGivers)
{
    enum Failure
    {
        ROW_REFUSED,
        FILE_HELD,
        DISK_FULL
    };
    const struct
    {
        const char* what;
        Failure failure;
    } cases[] = {{"the file refuses the row", ROW_REFUSED},
                 {"another program holds the file", FILE_HELD},
                 {"the commit finds the disk full", DISK_FULL}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        QVDiskFaults faults;
        SqlTestDb t;
        ASSERT_TRUE(t.Open());
        QData table(&t.db, t.Table(GRAIN_TABLE));
        const int lent = t.NewGrain(wxT("Lent"), 1);
        {
            QVMessageRecorder boxes;
            SqlPeek peek(t.path);
            ASSERT_TRUE(c.failure != ROW_REFUSED ||
                        peek.Exec("CREATE TRIGGER keep BEFORE INSERT ON Grain "
                                  "BEGIN SELECT RAISE(ABORT, 'kept'); END;"));
            std::unique_ptr<QVOtherProgramLock> other;
            if (c.failure == FILE_HELD)
                other.reset(new QVOtherProgramLock(t.path, "BEGIN IMMEDIATE;"));
            faults.SetDiskFull(c.failure == DISK_FULL);
            std::unique_ptr<QUndoOp> step(QUndoOp::NewInsert(&t.db, table.GetId(), lent));
            step->LendRecords();
            EXPECT_FALSE(step->Do());
            step.reset();
            faults.SetDiskFull(false);
            ASSERT_TRUE(c.failure != ROW_REFUSED || peek.Exec("DROP TRIGGER keep;"));
            EXPECT_EQ(boxes.Messages().size(), 1u);
        }
        ASSERT_TRUE(t.db.IsValidKey(lent));
        EXPECT_EQ(table.TIdToIndex(lent), -1);
        std::unique_ptr<QUndoOp> step(QUndoOp::NewInsert(&t.db, table.GetId(), lent));
        step->LendRecords();
        ASSERT_TRUE(step->Do());
        EXPECT_EQ(table.TIdToIndex(lent), 0);
        ASSERT_TRUE(step->Undo());
        step.reset();
        EXPECT_FALSE(t.db.IsValidKey(lent));
    }
}

// A folder "Lagers" with two recipes, deleted in one step: the second transaction deletes a recipe
// and then the folder, the first one the other recipe.
struct QUndoFolderWorld
{
    SqlTestDb t;
    int folder = 0, early = 0, late = 0;

    QUndoFolderWorld()
    {
        EXPECT_TRUE(t.Open());
        folder = Add(FOLDER_TABLE, FOLDER_NAME, wxT("Lagers"), 0);
        int folderId = QData(&t.db, folder).GetFolderId();
        early = Add(RECIPE_TABLE, RECIPE_NAME, wxT("Helles"), folderId);
        late = Add(RECIPE_TABLE, RECIPE_NAME, wxT("Dunkel"), folderId);
        // A later folder, so that SQLite cannot give "Lagers" its old row id back.
        Add(FOLDER_TABLE, FOLDER_NAME, wxT("Ales"), 0);
    }
    int Add(int tableId, int nameField, const wxString& name, int parent)
    {
        QData table(&t.db, t.Table(tableId));
        QData record(&t.db, t.db.New(table.TGetType()));
        record.SetString(nameField, name);
        record.SetParentFolderId(parent);
        std::unique_ptr<QUndoOp> step(QUndoOp::NewInsert(&t.db, table.GetId(), record.GetId()));
        EXPECT_TRUE(step->Do());
        return record.GetId();
    }
};

TEST(QUndoOpTest, UndoOfAFolderDeleteMovesItsRecordsToTheNewFolderId)
{
    QUndoFolderWorld w;
    QDb& db = w.t.db;
    int oldId = QData(&db, w.folder).GetFolderId();
    std::unique_ptr<QUndoOp> step(new QUndoOp());
    step->Add(DbTx::NewDeleteTx(&db, step.get(), w.t.Table(RECIPE_TABLE), w.early));
    DbTx* second = DbTx::NewDeleteTx(&db, step.get(), w.t.Table(RECIPE_TABLE), w.late);
    second->AddDelete(w.t.Table(FOLDER_TABLE), w.folder);
    step->Add(second);
    ASSERT_TRUE(step->Do());
    SqlPeek peek(w.t.path);
    EXPECT_EQ(peek.One("SELECT count(*) FROM Recipe;"), "0");

    // The folder goes back first, under a new row id; both recipes follow it, the one in the same
    // transaction and the one in the transaction before.
    ASSERT_TRUE(step->Undo());
    int newId = QData(&db, w.folder).GetFolderId();
    EXPECT_NE(newId, oldId);
    EXPECT_EQ(second->GetOldFolderIds().size(), 1u);
    EXPECT_EQ(second->GetNewFolderIds()[0], newId);
    EXPECT_EQ(QData(&db, w.early).GetParentFolderId(), newId);
    EXPECT_EQ(QData(&db, w.late).GetParentFolderId(), newId);
    EXPECT_EQ(peek.Rows("SELECT Name, Folder FROM Recipe ORDER BY Name;"),
              (std::vector<std::string>{"Dunkel|" + std::to_string(newId),
                                        "Helles|" + std::to_string(newId)}));
}

TEST(QUndoOpTest, RemapSkipsPendingDeletesAndOperationsOfTheOtherCloudFlag)
{
    QUndoFolderWorld w;
    QDb& db = w.t.db;
    int recipes = w.t.Table(RECIPE_TABLE);
    // A second recipe table mirrored on the cloud server.
    int cloudRecipes = db.NewTable(20927, RECIPE_TYPE, wxT("CloudRecipe"), true, 8);
    db.AddTopTable(cloudRecipes, 20927);
    static const int cloud[] = {20927, -1};
    db.SetCloudTables(cloud);

    auto recipe = [&db](int parent)
    {
        QData r(&db, db.New(RECIPE_TYPE));
        r.SetParentFolderId(parent);
        return r.GetId();
    };
    int toInsert = recipe(5), cloudInsert = recipe(5), newValues = recipe(5);
    std::unique_ptr<QUndoOp> step(new QUndoOp());
    DbTx* tx = new DbTx(&db, step.get());
    tx->AddInsert(recipes, toInsert, nullptr);
    tx->AddDelete(recipes, w.early);  // pending delete: its record stays where it is
    tx->AddEdit(recipes, w.late, newValues);
    tx->AddInsert(cloudRecipes, cloudInsert, nullptr);
    step->Add(tx);
    QData(&db, w.early).SetParentFolderId(5);

    EXPECT_EQ(tx->RemapParents(5, 9, /*cloud=*/false, 0, /*forwards=*/true), 2);
    EXPECT_EQ(QData(&db, toInsert).GetParentFolderId(), 9);
    EXPECT_EQ(QData(&db, newValues).GetParentFolderId(), 9);
    EXPECT_EQ(QData(&db, w.early).GetParentFolderId(), 5);
    EXPECT_EQ(QData(&db, cloudInsert).GetParentFolderId(), 5);
    // Backwards from the edit: the insert before it has moved already, nothing else qualifies.
    EXPECT_EQ(tx->RemapParents(9, 11, false, 2, /*forwards=*/false), 2);
    EXPECT_EQ(step->RemapParents(wxArrayInt(1, 5), wxArrayInt(1, 6), /*cloud=*/true, 0, true), 1);
    EXPECT_EQ(QData(&db, cloudInsert).GetParentFolderId(), 6);
}

TEST(QUndoOpTest, EmptyStepsAndDestroyingUnrunInserts)
{
    QUndoOp empty;
    EXPECT_EQ(empty.GetLastInsertId(), 0);
    EXPECT_TRUE(empty.IsCloudComplete());
    EXPECT_TRUE(empty.Do());
    EXPECT_TRUE(empty.Undo());

    // A step whose insert never ran frees the record; one whose insert ran leaves it in its table.
    SqlTestDb t;
    ASSERT_TRUE(t.Open());
    int table = t.Table(GRAIN_TABLE);
    int never = t.NewGrain(wxT("Never"), 1);
    delete QUndoOp::NewInsert(&t.db, table, never);
    EXPECT_FALSE(t.db.IsValidKey(never));
    int done = t.NewGrain(wxT("Done"), 1);
    QUndoOp* step = QUndoOp::NewInsert(&t.db, table, done);
    ASSERT_TRUE(step->Do());
    delete step;
    EXPECT_TRUE(t.db.IsValidKey(done));
    EXPECT_EQ(QData(&t.db, table).TIdToIndex(done), 0);
}
