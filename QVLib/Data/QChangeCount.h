// Counters of the changes made to the records of every database, for the caches that must notice
// any change: the kept values of computed fields, a list's handles on its records, the texts the
// search of recipes keeps.
#pragma once

#include <cstdint>

class QChangeCount
{
public:
    // Grows when a record's block leaves its key (freed, unlinked, moved, or its pool emptied): a
    // handle attached before stays good while this stands still.
    static uint64_t Releases();
    // Grows with every release and every value written into a record or a table's item list.
    static uint64_t Writes();
    static void NoteWrite();
    // A value written into a record of type `typeId`: a write, counted for that type as well.
    static void NoteWrite(int typeId);
    // The writes into records of `typeId` since the first call for that type, so that a cache
    // that holds through writes of one type compares Writes() - WritesTo(typeId).
    static uint64_t WritesTo(int typeId);
    static void NoteRelease();  // also a write
    // A record of `typeId` left its key (its release counted already): counted among the writes
    // to that type too, so that freeing a working copy of one type reads as no change to others.
    static void NoteReleaseOf(int typeId);
    // For the pool: a freed or moved block of a record key is a release, of a blob key a write.
    static void NoteBlockGone(int key);
};
