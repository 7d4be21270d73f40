// A first-in first-out queue shared between threads: one mutex, one condition variable and a
// double-ended queue. A push never waits; a pop waits until an element is there.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <queue>

// A waiting pop has no time-out and the queue cannot be closed: only a push releases it, so an
// owner that wants its consumers to stop pushes one marker element per consumer.
template <typename T> class TSQueue
{
public:
    void push(const T& element)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push(element);
        m_ready.notify_one();
    }

    // Takes the front element, waiting for one when the queue is empty.
    T pop()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_ready.wait(lock, [this] { return !m_queue.empty(); });
        T element = m_queue.front();
        m_queue.pop();
        return element;
    }

    // True when an element is waiting; takes nothing.
    bool peek() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return !m_queue.empty();
    }

private:
    std::queue<T, std::deque<T>> m_queue;
    mutable std::mutex m_mutex;
    std::condition_variable m_ready;
};
