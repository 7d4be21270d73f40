// Splitting a test program into processes that run side by side: the test command gives each
// process its share through the environment, and the test mains keep only that share.
#pragma once

// With QV_TEST_SHARDS=n (n > 1) and QV_TEST_SHARD=i (0 <= i < n) set, narrows GoogleTest's filter
// to the test suites of share i. Suites stay whole, so a suite's set-up runs in one process only;
// they are spread largest first onto the share with the fewest test cases so far, the same way in
// every process. Without the two variables nothing changes; false, with a message on stderr, when
// they make no share.
bool QVTestSelectShard();
