// The share of a test program's suites that one of its processes runs (see QVTestShard.h).
#include "QVTestShard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// The index of the share each suite goes to, in the order of the program's suites.
std::vector<int> ShareOfEachSuite(const testing::UnitTest& unit, int shares)
{
    std::vector<int> order(unit.total_test_suite_count());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&unit](int a, int b) {
                         return unit.GetTestSuite(a)->total_test_count() >
                                unit.GetTestSuite(b)->total_test_count();
                     });
    std::vector<int> cases(shares, 0);
    std::vector<int> share(order.size(), 0);
    for (int suite : order)
    {
        int least = static_cast<int>(std::min_element(cases.begin(), cases.end()) - cases.begin());
        share[suite] = least;
        cases[least] += unit.GetTestSuite(suite)->total_test_count();
    }
    return share;
}
}  // namespace

bool QVTestSelectShard()
{
    const char* sharesText = getenv("QV_TEST_SHARDS");
    const char* indexText = getenv("QV_TEST_SHARD");
    if (!sharesText || !indexText)
        return true;
    int shares = atoi(sharesText);
    int index = atoi(indexText);
    if (shares < 1 || index < 0 || index >= shares)
    {
        fprintf(stderr, "QV_TEST_SHARD=%s of QV_TEST_SHARDS=%s is no share\n", indexText,
                sharesText);
        return false;
    }
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    std::vector<int> share = ShareOfEachSuite(unit, shares);
    // The other shares' suites join the filter's negative patterns.
    std::string others;
    for (size_t suite = 0; suite < share.size(); ++suite)
    {
        if (share[suite] != index)
            others +=
                std::string(others.empty() ? "" : ":") + unit.GetTestSuite(suite)->name() + ".*";
    }
    if (others.empty())
        return true;
    std::string filter = GTEST_FLAG_GET(filter);
    filter += (filter.find('-') == std::string::npos ? "-" : ":") + others;
    GTEST_FLAG_SET(filter, filter);
    return true;
}
