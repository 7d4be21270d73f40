// The reads of the clock that QNow (VSeams.h) counts: a cache of worked-out values tells by them
// which of its values follow the clock (a stage's age) and must be worked out again when the
// second turns.
#pragma once

#include <cstdint>
#include <ctime>

// How many times QNow was asked.
uint64_t QClockReads();
// The time as QNow gives it, not counted as a read: for such a cache's own checks.
time_t QPeekNow();
