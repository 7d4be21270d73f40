// Memory and processor time of a process and of the processes it started (the web engine's
// helpers), read from /proc, for the benchmarks that print them.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

// One process's memory as its /proc/<pid>/smaps_rollup gives it.
struct QVProcessFigures
{
    pid_t pid = 0;
    std::string name;  // its command name (/proc/<pid>/comm), at most 15 characters
    long rss = 0;      // resident set, KiB
    long pss = 0;      // proportional set, KiB: shared pages divided among their users
};

// `pid` first, then every process it started, directly or further down; empty when `pid` is gone.
// A process that ends while it is read is left out.
std::vector<QVProcessFigures> QVProcessTree(pid_t pid);

// The number of web engine processes (WebKit...) on the machine that are not in `ours`. They map
// the engine's libraries too, so every one of them lowers the PSS of ours.
int QVOtherWebEngineProcesses(const std::vector<QVProcessFigures>& ours);

// The processor time, user and system, of `pid` and of the processes it started, in seconds.
double QVCpuSeconds(pid_t pid);

// One line per process: its name, pid, RSS and PSS in MiB, each line opening with `indent`.
std::string QVDescribeProcesses(const std::vector<QVProcessFigures>& processes,
                                const std::string& indent);

// The memory of the same processes over several runs, for their min, median and max. Processes
// of one name in a run count as one (their figures added).
class QVMemorySeries
{
public:
    // One run's processes and the count of the other web engine processes it saw.
    void Add(const std::vector<QVProcessFigures>& processes, int otherWebEngineProcesses);
    // One line per process name, then the other web engine processes; each line opens with
    // `indent`. Empty when nothing was added.
    std::string Describe(const std::string& indent) const;

private:
    std::map<std::string, std::vector<double>> m_rss, m_pss;  // MiB, by process name
    std::vector<double> m_pssTotal, m_others;                 // MiB; processes
};
