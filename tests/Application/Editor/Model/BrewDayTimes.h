// The brew day that the tests of the fermentation log and of its imports give their recipe, and
// the spans they count from it, in seconds.
#pragma once

#include <ctime>

constexpr time_t BREWED = 1780315200;  // 1 June 2026, 12:00 UTC
constexpr long HOUR = 3600, DAY = 86400;
