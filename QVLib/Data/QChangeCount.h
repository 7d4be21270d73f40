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
    static void NoteRelease();  // also a write
    // For the pool: a freed or moved block of a record key is a release, of a blob key a write.
    static void NoteBlockGone(int key);
};
