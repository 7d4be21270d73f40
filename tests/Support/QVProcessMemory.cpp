// Reading processes' memory and processor time from /proc: the smaps roll-up of each process, the
// children of each of its threads, and the command names of every process on the machine.
#include "QVProcessMemory.h"

#include "QVTestSupport.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace
{
// Reads through stream iterators until the end, since /proc files report no usable size. A file
// that cannot be opened gives an empty string, which is how the callers notice that a process has
// ended.
std::string ReadProc(pid_t pid, const std::string& file)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The callers' keys open with a newline and close with a colon, so "\nPss:" finds neither
// "SwapPss:" nor "Pss_Anon:". atol skips the blanks after the key and stops at the unit; a missing
// key counts as 0.
long SmapsValue(const std::string& text, const char* key)
{
    const size_t at = text.find(key);
    return at == std::string::npos ? 0 : std::atol(text.c_str() + at + std::strlen(key));
}

// The numeric entries of a /proc folder: processes, or the threads of one.
std::vector<long> NumberedEntries(const std::string& folder)
{
    std::vector<long> numbers;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return numbers;
    while (const dirent* entry = readdir(dir))
    {
        char* end = nullptr;
        const long number = std::strtol(entry->d_name, &end, 10);
        // The whole name must be digits: "self" leaves `end` at its start, and a name such as
        // "12x" leaves it short of the terminator.
        if (end != entry->d_name && *end == '\0')
            numbers.push_back(number);
    }
    closedir(dir);
    return numbers;
}

// The processes any thread of `pid` started.
std::vector<pid_t> ChildProcesses(pid_t pid)
{
    std::vector<pid_t> found;
    for (long task : NumberedEntries("/proc/" + std::to_string(pid) + "/task"))
    {
        // The kernel lists children under the thread that started them, so reading only the main
        // thread's file would miss helpers started from other threads.
        std::istringstream children(ReadProc(pid, "task/" + std::to_string(task) + "/children"));
        long child = 0;
        while (children >> child)
            found.push_back(pid_t(child));
    }
    return found;
}

std::string CommandName(pid_t pid)
{
    std::string name = ReadProc(pid, "comm");
    if (!name.empty() && name.back() == '\n')
        name.pop_back();
    return name;
}

// Adds the parent before descending, which puts the root first in the tree. A process without a
// readable roll-up is left out together with everything below it.
void AddTree(pid_t pid, std::vector<QVProcessFigures>& tree)
{
    const std::string rollup = ReadProc(pid, "smaps_rollup");
    if (rollup.empty())
        return;
    QVProcessFigures figures;
    figures.pid = pid;
    figures.name = CommandName(pid);
    figures.rss = SmapsValue(rollup, "\nRss:");
    figures.pss = SmapsValue(rollup, "\nPss:");
    tree.push_back(figures);
    for (pid_t child : ChildProcesses(pid))
        AddTree(child, tree);
}
}  // namespace

std::vector<QVProcessFigures> QVProcessTree(pid_t pid)
{
    std::vector<QVProcessFigures> tree;
    AddTree(pid, tree);
    return tree;
}

int QVOtherWebEngineProcesses(const std::vector<QVProcessFigures>& ours)
{
    int others = 0;
    for (long pid : NumberedEntries("/proc"))
    {
        const bool mine = std::any_of(ours.begin(), ours.end(),
                                      [&](const QVProcessFigures& p) { return p.pid == pid; });
        // Comparing only the first six characters also works for names the kernel cut to 15. A
        // process that has ended meanwhile has an empty name and is not counted.
        if (!mine && CommandName(pid_t(pid)).compare(0, 6, "WebKit") == 0)
            ++others;
    }
    return others;
}

double QVCpuSeconds(pid_t pid)
{
    const std::string text = ReadProc(pid, "stat");
    // Searching from the end also copes with a name that holds a parenthesis: in "7 (a) b) S 1"
    // the last one closes the name.
    const size_t name = text.rfind(')');  // the name may hold blanks
    if (name == std::string::npos)
        return 0;
    // Skips the parenthesis and the blank after it, so the first word read is field 3, the state.
    std::istringstream fields(text.substr(name + 2));
    std::string skip;
    // Eleven words are dropped, fields 3 to 13, which leaves fields 14 and 15, the user and system
    // time, next in the stream.
    for (int field = 3; field < 14; ++field)  // state to cmajflt
        fields >> skip;
    double user = 0, system = 0;
    fields >> user >> system;
    // Both times are in clock ticks: at 100 ticks a second, 250 user and 50 system ticks make 3
    // seconds.
    double seconds = (user + system) / double(sysconf(_SC_CLK_TCK));
    // Only children still running are added; the time of those already ended and waited for stands
    // in later fields that are not read.
    for (pid_t child : ChildProcesses(pid))
        seconds += QVCpuSeconds(child);
    return seconds;
}

std::string QVDescribeProcesses(const std::vector<QVProcessFigures>& processes,
                                const std::string& indent)
{
    std::string text;
    char line[160];
    for (const QVProcessFigures& p : processes)
    {
        std::snprintf(line, sizeof line, "%s%-15s %7d  RSS %6.1f MiB, PSS %6.1f MiB\n",
                      indent.c_str(), p.name.c_str(), int(p.pid), p.rss / 1024.0, p.pss / 1024.0);
        text += line;
    }
    return text;
}

// Sums the run by name first, so two processes of one name with 2048 and 1024 KiB add a single
// value of 3.0. A name absent from a run gets no value for it, so its series can be shorter than
// the totals.
void QVMemorySeries::Add(const std::vector<QVProcessFigures>& processes,
                         int otherWebEngineProcesses)
{
    std::map<std::string, long> rss, pss;
    long pssTotal = 0;
    for (const QVProcessFigures& p : processes)
    {
        rss[p.name] += p.rss;
        pss[p.name] += p.pss;
        pssTotal += p.pss;
    }
    // Both local maps have the same names, so m_rss and m_pss gain theirs together; Describe
    // relies on that when it looks up m_pss with at().
    for (const auto& named : rss)
    {
        m_rss[named.first].push_back(named.second / 1024.0);
        m_pss[named.first].push_back(pss[named.first] / 1024.0);
    }
    m_pssTotal.push_back(pssTotal / 1024.0);
    m_others.push_back(otherWebEngineProcesses);
}

std::string QVMemorySeries::Describe(const std::string& indent) const
{
    // Each Add appends a total, even for an empty list of processes, so an empty m_pssTotal means
    // that Add was never called.
    if (m_pssTotal.empty())
        return std::string();
    std::string text;
    char line[256];
    for (const auto& named : m_rss)
    {
        std::snprintf(line, sizeof line, "%s%-15s RSS %s, PSS %s MiB\n", indent.c_str(),
                      named.first.c_str(), QVSpread(named.second, "%.0f").c_str(),
                      QVSpread(m_pss.at(named.first), "%.0f").c_str());
        text += line;
    }
    text += indent + "PSS of them all " + QVSpread(m_pssTotal, "%.0f") +
            " MiB; other web engine processes on the machine " + QVSpread(m_others, "%.0f") + "\n";
    return text;
}
