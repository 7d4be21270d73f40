// The gap watch of the restore benchmarks: turns of the event loop timed by a timer, the main
// thread's stacks sampled through a signal, and the samples inside the longest gaps named.
#include "GapWatch.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace
{
constexpr int MAX_FRAMES = 48;
constexpr long GAP_KEPT_MS = 20;  // shorter gaps are not kept

// The one stack a signal takes: written by the handler on the main thread, read by the sampler.
void* g_frames[MAX_FRAMES];
std::atomic<int> g_depth{-1};

void OnSample(int)
{
    const int saved = errno;
    g_depth.store(backtrace(g_frames, MAX_FRAMES));
    errno = saved;
}

long long NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A demangled name without its parameters or the anonymous namespace.
std::string ShortName(std::string name)
{
    const std::string anonymous = "(anonymous namespace)::";
    for (size_t at; (at = name.find(anonymous)) != std::string::npos;)
        name.erase(at, anonymous.size());
    return name.substr(0, name.find('('));
}

// This program's functions by addr2line, from the symbol table of the program's own file.
std::map<void*, std::string> ProgramNames(const std::vector<void*>& addresses, const char* base)
{
    std::map<void*, std::string> names;
    char list[] = "/tmp/gapwatch-XXXXXX";
    const int fd = mkstemp(list);
    if (fd < 0)
        return names;
    FILE* out = fdopen(fd, "w");
    for (void* address : addresses)
        fprintf(out, "%#lx\n", (unsigned long)((const char*)address - base));
    fclose(out);
    const std::string command =
        std::string("addr2line -f -C -e /proc/") + std::to_string(getpid()) + "/exe < " + list;
    if (FILE* in = popen(command.c_str(), "r"))
    {
        char function[4096], place[4096];
        for (void* address : addresses)
            if (fgets(function, sizeof function, in) && fgets(place, sizeof place, in))
                names[address] = ShortName(std::string(function, strcspn(function, "\n")));
        pclose(in);
    }
    unlink(list);
    return names;
}
}  // namespace

struct GapWatch::Sampler
{
    struct Stack
    {
        long long ms;
        std::vector<void*> frames;  // innermost first, from the interrupted function
    };

    Sampler()
    {
        void* warm[4];
        backtrace(warm, 4);  // loads the unwinder before a signal handler needs it
        struct sigaction action = {};
        action.sa_handler = OnSample;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(SIGPROF, &action, &old);
        thread = std::thread([this] { Run(); });
    }
    ~Sampler()
    {
        stop = true;
        thread.join();
        sigaction(SIGPROF, &old, nullptr);
    }

    void Run()
    {
        while (!stop)
        {
            g_depth = -1;
            pthread_kill(main, SIGPROF);
            for (int i = 0; i < 2000 && g_depth.load() < 0; ++i)
                usleep(10);
            const int depth = g_depth.load();
            // Frame 0 is the handler, frame 1 the signal's return: the stack starts after them.
            if (depth > 2)
            {
                std::lock_guard<std::mutex> hold(lock);
                stacks.push_back({NowMs(), std::vector<void*>(g_frames + 2, g_frames + depth)});
            }
            usleep(2000);
        }
    }

    // For the stacks taken from `from` to `to` (their count in `samples`): this program's
    // functions on at least a fifth of them, innermost first, each with its share of the stacks,
    // up to the innermost on nine tenths of them; then the library functions most often
    // interrupted.
    std::string Describe(long long from, long long to, int& samples)
    {
        std::vector<Stack> taken;
        {
            std::lock_guard<std::mutex> hold(lock);
            for (const Stack& stack : stacks)
                if (stack.ms >= from && stack.ms <= to)
                    taken.push_back(stack);
        }
        samples = int(taken.size());
        Dl_info self = {};
        dladdr(reinterpret_cast<void*>(&OnSample), &self);
        std::set<void*> ours;
        for (const Stack& stack : taken)
            for (void* frame : stack.frames)
                if (Dl_info info = {}; dladdr(frame, &info) && info.dli_fbase == self.dli_fbase)
                    ours.insert(frame);
        std::map<void*, std::string> names = ProgramNames(
            std::vector<void*>(ours.begin(), ours.end()), static_cast<char*>(self.dli_fbase));
        std::map<std::string, std::pair<int, long>> functions;  // stacks, sum of depths
        std::map<std::string, int> interrupted;
        for (const Stack& stack : taken)
        {
            std::set<std::string> once;
            for (size_t depth = 0; depth < stack.frames.size(); ++depth)
            {
                auto name = names.find(stack.frames[depth]);
                if (name == names.end() || name->second.empty() || name->second == "??" ||
                    !once.insert(name->second).second)
                    continue;
                functions[name->second].first += 1;
                functions[name->second].second += long(depth);
            }
            ++interrupted[LibraryFunction(stack.frames[0], names)];
        }
        std::vector<std::pair<double, std::string>> inner;  // mean depth, name
        for (const auto& function : functions)
            if (function.second.first * 5 >= samples)
                inner.emplace_back(double(function.second.second) / function.second.first,
                                   function.first);
        std::sort(inner.begin(), inner.end());
        std::string text;
        for (const auto& function : inner)
        {
            const int share = functions[function.second].first;
            text += (text.empty() ? "" : ", ") + function.second + " " +
                    std::to_string(100 * share / std::max(samples, 1)) + "%";
            if (share * 10 >= samples * 9)  // the work all of the gap was spent in
                break;
        }
        std::vector<std::pair<int, std::string>> ranked;
        for (const auto& function : interrupted)
            if (!function.first.empty())
                ranked.emplace_back(function.second, function.first);
        std::sort(ranked.rbegin(), ranked.rend());
        for (size_t i = 0; i < ranked.size() && i < 2; ++i)
            text += (i ? ", " : "; in ") + ranked[i].second + " " + std::to_string(ranked[i].first);
        return text;
    }

    // The library function of an interrupted frame, empty when it is this program's own.
    static std::string LibraryFunction(void* frame, const std::map<void*, std::string>& names)
    {
        Dl_info info = {};
        if (names.count(frame) || !dladdr(frame, &info) || !info.dli_fname)
            return std::string();
        const char* library = strrchr(info.dli_fname, '/');
        int status = 0;
        char* plain = info.dli_sname
                          ? abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status)
                          : nullptr;
        const std::string name = std::string(library ? library + 1 : info.dli_fname) + " " +
                                 ShortName(plain            ? plain
                                           : info.dli_sname ? info.dli_sname
                                                            : "?");
        free(plain);
        return name;
    }

    pthread_t main = pthread_self();
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::vector<Stack> stacks;
    struct sigaction old = {};
    std::thread thread;
};

GapWatch::GapWatch() : m_sampler(new Sampler), m_start(NowMs()), m_last(m_start)
{
    Start(10);
}

GapWatch::~GapWatch()
{
    Stop();
}

void GapWatch::Notify()
{
    const long long now = NowMs();
    if (now - m_last > GAP_KEPT_MS)
        m_gaps.emplace_back(m_last, now);
    m_last = now;
}

long GapWatch::Longest() const
{
    const std::vector<Gap> gaps = LongestGaps(1);
    return gaps.empty() ? 0 : gaps[0].ms;
}

std::vector<GapWatch::Gap> GapWatch::LongestGaps(size_t count) const
{
    std::vector<std::pair<long long, long long>> gaps = m_gaps;
    std::sort(gaps.begin(), gaps.end(),
              [](const auto& a, const auto& b) { return a.second - a.first > b.second - b.first; });
    gaps.resize(std::min(count, gaps.size()));
    std::vector<Gap> named;
    for (const auto& gap : gaps)
    {
        Gap out;
        out.ms = long(gap.second - gap.first);
        out.startMs = long(gap.first - m_start);
        out.what = m_sampler->Describe(gap.first, gap.second, out.samples);
        named.push_back(out);
    }
    return named;
}
