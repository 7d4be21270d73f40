// Tests of the queue the HTTP workers share: first in, first out, every element taken exactly once
// when several threads push and pop at the same time.
#include "TSQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

TEST(TSQueueTest, PeekTellsWithoutTaking)
{
    TSQueue<int> queue;
    EXPECT_FALSE(queue.peek());
    queue.push(7);
    queue.push(8);
    EXPECT_TRUE(queue.peek());
    EXPECT_EQ(queue.pop(), 7);
    EXPECT_TRUE(queue.peek());
    EXPECT_EQ(queue.pop(), 8);
    EXPECT_FALSE(queue.peek());
}

TEST(TSQueueTest, ManyProducersAndConsumersLoseAndRepeatNothing)
{
    // Four producers push 0..2499 tagged with their number (tag * 10000 + i); three consumers pop
    // until they meet -1. Each element must arrive once, and each consumer must see every
    // producer's elements in the order they were pushed.
    const int producers = 4, consumers = 3, perProducer = 2500;
    const int total = producers * perProducer;
    TSQueue<int> queue;
    std::vector<std::atomic<int>> seen(producers * 10000);
    std::atomic<int> taken{0};
    std::atomic<int> outOfOrder{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < consumers; ++c)
        threads.emplace_back(
            [&]
            {
                std::vector<int> last(producers, -1);
                for (int element = queue.pop(); element >= 0; element = queue.pop())
                {
                    int tag = element / 10000, index = element % 10000;
                    if (index <= last[tag])
                        ++outOfOrder;
                    last[tag] = index;
                    ++seen[element];
                    ++taken;
                }
            });
    std::vector<std::thread> pushers;
    for (int p = 0; p < producers; ++p)
        pushers.emplace_back(
            [&queue, p]
            {
                for (int i = 0; i < perProducer; ++i)
                    queue.push(p * 10000 + i);
            });
    for (std::thread& pusher : pushers)
        pusher.join();

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (taken < total && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(taken.load(), total);
    // The markers release the consumers whatever happened above.
    for (int c = 0; c < consumers; ++c)
        queue.push(-1);
    for (std::thread& consumer : threads)
        consumer.join();

    EXPECT_EQ(outOfOrder.load(), 0);
    for (int p = 0; p < producers; ++p)
        for (int i = 0; i < perProducer; ++i)
            ASSERT_EQ(seen[p * 10000 + i].load(), 1) << "producer " << p << " element " << i;
    EXPECT_FALSE(queue.peek());
}
