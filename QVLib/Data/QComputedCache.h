// The values of computed fields kept from one read to the next while nothing changes: a computed
// field works its value out from other records on every read, and the list columns of one recipe
// read the same figures over and over.
#pragma once

#include <cstdint>
#include <ctime>

class QDb;
class wxString;

class QComputedCache
{
public:
    // From now on the computed values of records of `typeId` are kept: for types whose computed
    // fields read nothing but records, options and the clock (a function that reads a value set
    // elsewhere, as a dialog's factors, would be seen stale).
    static void KeepValuesOf(int typeId);
    static bool KeepsValuesOf(int typeId);
    // Taken before a value is worked out, for Keep: the write count, the reads of the clock and
    // its second.
    struct Mark
    {
        uint64_t writes;
        uint64_t clockReads;
        time_t second;
    };
    static Mark Before();
    // The kept value of field `fieldId` of record `key` of `db`: true with `value` set when it
    // was kept since the last write to any record (QChangeCount::Writes) and, for a value whose
    // working-out read the clock (QNow), within the same second, which figures such as ages
    // follow. Main thread only, as every record.
    static bool Find(const QDb* db, int key, int fieldId, double& value);
    // Keeps a value worked out since `before`; a value whose working-out wrote anything (a
    // recalculation) is not kept.
    static void Keep(const QDb* db, int key, int fieldId, double value, const Mark& before);

    // The same for computed texts, which are kept only for the fields named here (a text of a
    // kept type may read what lies outside records, as the cloud's state of a record): from now on
    // the computed text of field `fieldId` of records of `typeId` is kept as the values are.
    static void KeepTextOf(int typeId, int fieldId);
    static bool KeepsTextOf(int typeId, int fieldId);
    static bool FindText(const QDb* db, int key, int fieldId, wxString& text);
    static void KeepText(const QDb* db, int key, int fieldId, const wxString& text,
                         const Mark& before);
};
