// Figures of the record model under load, not a timed test: it is disabled and runs only when
// asked for (--gtest_also_run_disabled_tests --gtest_filter='*Benchmark*'), best in an optimised
// build. It prints the time to create, read and free a million records of a 40-field type, and to
// sort and filter a table of 10,000 records.
#include "QFilter.h"
#include "RecordTestTypes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

static double QBenchSeconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The processor time this process has spent, which a machine busy with other work barely moves.
static double QBenchCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

// A type of 40 user fields: 12 ints, 12 doubles, 6 bounded texts, 4 texts, 4 dates, 2 lists.
static QSchema* QBenchDeclare(QDb& db)
{
    QSchema* type = new QSchema(db, 9700, wxT("Wide"));
    wxArrayString choices;
    choices.Add(wxT("One"));
    choices.Add(wxT("Two"));
    int id = 9701;
    for (int i = 0; i < 12; ++i)
        type->AddInt(id++, wxT("I"), i, 0);
    for (int i = 0; i < 12; ++i)
        type->AddDouble(id++, wxT("D"), i * 0.5, 0);
    for (int i = 0; i < 6; ++i)
        type->AddFixedText(id++, wxT("F"), 64, wxT(""));
    for (int i = 0; i < 4; ++i)
        type->AddVText(id++, wxT("T"), wxT(""));
    for (int i = 0; i < 4; ++i)
        type->AddDate(id++, wxT("W"), 1700000000L, 0);
    for (int i = 0; i < 2; ++i)
        type->AddList(id++, wxT("L"), choices, 0);
    return type;
}

TEST(QRecordBenchmark, DISABLED_MillionRecordsAndSortOfTenThousand)
{
    QDb db;
    QSchema* type = QBenchDeclare(db);
    ASSERT_EQ(type->GetNFields(), 47);
    const int count = 1000000;
    std::vector<int> ids(count);

    auto start = std::chrono::steady_clock::now();
    const double cpuStart = QBenchCpuSeconds();
    for (int i = 0; i < count; ++i)
    {
        QData record(db, *type);
        record.SetString(9725, wxT("Cascade"));  // one bounded text per record holds a name
        ids[size_t(i)] = record.GetId();
    }
    double create = QBenchSeconds(start);
    double createCpu = QBenchCpuSeconds() - cpuStart;

    start = std::chrono::steady_clock::now();
    double sum = 0;
    for (int id : ids)
    {
        QData record(&db, id);
        for (int f = 9701; f <= 9712; ++f)
            sum += record.GetInt(f);
        for (int f = 9713; f <= 9724; ++f)
            sum += record.GetDouble(f);
        sum += double(record.GetString(9725).length());
    }
    double read = QBenchSeconds(start);

    start = std::chrono::steady_clock::now();
    for (int id : ids)
        QData(&db, id).Free();
    double freed = QBenchSeconds(start);
    EXPECT_EQ(db.GetBlockCount(), 0);
    std::printf("1,000,000 records of 40 fields: create %.3f s (processor %.3f s), read 25 "
                "fields each %.3f s (checksum %.0f), free %.3f s\n",
                create, createCpu, read, sum, freed);

    QData table(&db, db.NewTable(9799, 9700, wxT("Wide"), true, 32));
    srand(7);
    for (int i = 0; i < 10000; ++i)
    {
        QData record(db, *type);
        record.SetDouble(9713, rand() % 1000 / 10.0);
        record.SetString(9725, wxString::Format(wxT("Hop %05d"), rand() % 100000));
        table.TAdd(record.GetId());
    }
    wxArrayInt keys;
    keys.Add(9713);
    keys.Add(-9725);
    start = std::chrono::steady_clock::now();
    table.TSort(keys);
    double sort = QBenchSeconds(start);
    QFilter above([](QData& r, void*) { return r.GetDouble(9713) > 50; }, nullptr);
    QData result(&db, db.NewTable(9798, 9700, wxT("Result"), false, 32));
    start = std::chrono::steady_clock::now();
    int passed = result.TFilter(table, &above, nullptr, true);
    double filter = QBenchSeconds(start);
    std::printf("10,000 records: sort by a double and a text %.1f ms, filter %.1f ms (%d passed)\n",
                sort * 1000, filter * 1000, passed);
    result.Free();
    table.Free();
}
