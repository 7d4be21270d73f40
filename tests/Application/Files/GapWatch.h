// The longest times the event loop went without a turn, and what the main thread ran in them: a
// 10 ms timer marks each turn while a thread of its own takes the main thread's stack every 2 ms.
// For benchmarks only: it signals the main thread (SIGPROF) and names functions by addr2line.
#pragma once

#include <wx/timer.h>

#include <memory>
#include <string>
#include <vector>

class GapWatch : public wxTimer
{
public:
    // One gap between turns: its length and what the main thread ran in it, from the stacks
    // taken: this program's functions innermost first with their shares of the stacks, then the
    // library functions most often interrupted ("QData::TSort 60%, VListCtrl::MakeOrder 100%;
    // in libc.so.6 fsync 4").
    struct Gap
    {
        long ms = 0;       // between the two turns
        long startMs = 0;  // from the watch's start
        int samples = 0;   // stacks taken in it
        std::string what;  // as above
    };

    GapWatch();  // must be made on the main thread; watches until destroyed
    ~GapWatch() override;
    void Notify() override;
    long Longest() const;
    // The `count` longest gaps, longest first, named.
    std::vector<Gap> LongestGaps(size_t count) const;

private:
    struct Sampler;
    std::unique_ptr<Sampler> m_sampler;
    long long m_start;                                    // steady clock, ms
    long long m_last;                                     // the last turn
    std::vector<std::pair<long long, long long>> m_gaps;  // start, end of each gap over 20 ms
};
